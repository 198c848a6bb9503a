#pragma once
// Writes a CAD drawing as a DXF file (AutoCAD 2000 format) through dxflib: layers with their
// colour, line type and line weight, texts in Shift_JIS (code page ANSI_932), the unit of the
// drawing, and the figures in model space.
#include <string>

class CadDrawing;

// The text style of every text: MS Gothic for Windows CAD programs, and by its name the font
// LibreCAD draws Japanese with.
inline constexpr const char* kDxfTextStyle = "Unicode";

// The DXF line weight (1/100 mm) of a width code 1 … 9; codes outside take the nearest end.
int DxfLineWeight(int widthCode);
// The AutoCAD colour index nearest to a 0x00BBGGRR colour (1 … 255; 7 for white and black).
int DxfColorIndex(int color);

// Writes through a temporary file beside the target and renames it, so that a failed write leaves
// an existing file whole. False with a Japanese message on failure.
bool WriteDxf(const CadDrawing& drawing, const std::wstring& path, std::wstring* error);
