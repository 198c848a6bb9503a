#pragma once
// The figure painter of the report pages and the Word pictures: decodes a figure name and draws
// the figure of the case's result snapshot with a QPainter, or into a 960 × 560 picture held by
// the case as PNG bytes.
#include <cstdint>
#include <string>
#include <vector>

#include <QImage>

#include "platform/qt/PageRenderer.h"
#include "stage/print/PrintReport.h"

class CCase;
class CDrawDevice;
class CReg;
class QPainter;

inline constexpr int kWordFigureWidth = 960;
inline constexpr int kWordFigureHeight = 560;

// Paints the figure a box of a paper page names (nothing for a name no rule matches): in print
// output for printing, in screen output at the paper's scale for the preview.
void PaintReportFigure(QPainter& painter, const CPageFigureBox& box, CCase& c, const CReg& reg,
                       PageOutput output);
// The same on a device whose device units are those of the box's rectangle.
void PaintReportFigure(CDrawDevice& dc, const CPageFigureBox& box, CCase& c, const CReg& reg,
                       PageOutput output);
// The Word picture of a render name: white, framed, 960 × 560.
QImage RenderReportWordFigure(CCase& c, const CReg& reg, const std::wstring& name);
// The same on a device of the picture's size, one unit a pixel.
void PaintReportWordFigure(CDrawDevice& dc, CCase& c, const CReg& reg, const std::wstring& name);
// Renders every picture the Word report of the print selection needs into the case's slots.
void RenderReportWordFigures(CCase& c, const CReg& reg);
// PNG bytes of an image (empty for a null image).
std::vector<uint8_t> EncodePng(const QImage& image);
