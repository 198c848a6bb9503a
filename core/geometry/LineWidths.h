#pragma once
// Widths of the lines whose thickness the drawing settings give: the setting is a count of
// thin lines, drawn in the logical units of each output.
class CViewInfo;

// A setting below 2 draws one logical unit; otherwise 23 w in the print preview, 20 w - 20 on
// paper, w in a Word picture and 35 w on the screen.
int GetSettingLineWidth(const CViewInfo* view, int setting);
