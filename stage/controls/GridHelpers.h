#pragma once
// The grid functions of the dialogs: each positions the grid's current cell (row first) and reads
// or writes one property. Columns and rows are 1-based, -1 means all, -1000 and -999 the header
// lines. An empty cell is the undefined value: -9e32 for reals, INT_MIN for integers.
#include <string>

#include <QColor>

#include "stage/controls/NumberText.h"

class CSpreadGrid;

void GridSetActiveCell(CSpreadGrid* grid, int col, int row);
std::wstring GridGetValue(CSpreadGrid* grid);
std::wstring GridGetText(CSpreadGrid* grid);
std::wstring GridGetText(CSpreadGrid* grid, int col, int row);
double GridGetDoubleOrUndefined(CSpreadGrid* grid, int col, int row);
double GridGetDouble(CSpreadGrid* grid, int col, int row, double fallback);
// Thousands separators are dropped: "1,234" reads 1234.
int GridGetInt(CSpreadGrid* grid, int col, int row);
int GridGetIntDefault(CSpreadGrid* grid, int col, int row, int fallback);
void GridSetDouble(CSpreadGrid* grid, int col, int row, int decimals, const std::wstring& undefinedText,
                   double value);
void GridSetText(CSpreadGrid* grid, int col, int row, const std::wstring& text);
void GridSetInt(CSpreadGrid* grid, int col, int row, int value, const std::wstring& undefinedText);
void GridSetIntOrText(CSpreadGrid* grid, int col, int row, int value, const std::wstring& undefinedText);
void GridSetCheck(CSpreadGrid* grid, int col, int row, int on);
bool GridClearIfUnlocked(CSpreadGrid* grid, int col, int row);
void GridClearUnlocked(CSpreadGrid* grid, int col, int row, int col2, int row2);
// Fixes the grid's height to its header and all its rows, so that it never scrolls.
void GridFitHeight(CSpreadGrid* grid);
QColor GridGetBackColor(CSpreadGrid* grid, int col, int row);
void GridSetBackColor(CSpreadGrid* grid, int col, int row, const QColor& colour);
void GridSetBlockBackColor(CSpreadGrid* grid, int col, int row, int col2, int row2, const QColor& colour);
// Fore colour, then the value with exactly 4 decimals.
void GridSetDoubleWithColor(CSpreadGrid* grid, int col, int row, const QColor& colour,
                            const std::wstring& undefinedText, double value);
void GridSetTextDefaultColor(CSpreadGrid* grid, int col, int row, const std::wstring& text);
// A fixed cell with the text: type 0 a caption, 1 a "-" placeholder in a number column.
void GridSetCellType(CSpreadGrid* grid, int col, int row, const std::wstring& text, int type);
// A fixed "－" placeholder in black.
void GridSetDash(CSpreadGrid* grid, int col, int row);
// The first selected block, whole rows or columns resolved unless keepRaw, corners ordered.
void GridGetSelectBlock(CSpreadGrid* grid, int& col, int& row, int& col2, int& row2, bool keepRaw);
// Columns widened or narrowed together to fill 98 % of the grid, unless they fill 98-100 %.
void GridFitColumnWidth(CSpreadGrid* grid, bool resetRowHeights);
// Columns and rows sized to their contents, and the grid at least large enough to show them all
// with its headers and frame.
void GridFitMinimumSize(CSpreadGrid* grid);

// Puts the text on the clipboard; false with a message when that fails.
bool CopyToClipboard(const std::wstring& text);
