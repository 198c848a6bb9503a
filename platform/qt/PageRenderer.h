#pragma once
// Paints the pages of the page engine with a QPainter: the screen preview, a printer or a PDF
// file. Texts in the Mincho and Gothic report faces with "{^…}"/"{_…}" scripts, rules and boxes; for each
// figure box the caller's figure painter draws the figure.
#include <functional>
#include <string>

#include <QRectF>

class CInsAll3;
struct CPrintFormItem;
class QPagedPaintDevice;
class QPainter;

struct CPageFigureBox {
    std::wstring name;  // the figure name, extent included
    QRectF rectMm;      // on the paper, mm from its top left corner
    // In the painter's coordinates at the call: one unit is one pixel of the device's logical
    // resolution on the paper (1/dpi inch), origin at the paper's top left, y down. A
    // CQtDrawDevice on the painter therefore draws MM_HIMETRIC in hundredths of a paper mm.
    QRectF rect;
};
// Draws one figure; the painter is clipped to the box and restored afterwards.
using PageFigurePainter = std::function<void(QPainter& painter, const CPageFigureBox& box)>;

// The natural width in mm of a text in the look of a form item, before any narrowing to its box;
// markup: "{^…}"/"{_…}" are scripts.
double PrintTextWidth(const CPrintFormItem& style, const std::wstring& text, bool markup);

// Paints page `page` (1-based) of the engine. The painter's transform maps paper millimetres
// (origin at the paper's top left, y down) to the device; the paper itself is not filled. With a
// figure painter, each figure box is framed after its figure is drawn.
// `dpi` is the resolution of the figures' units (see CPageFigureBox::rect).
void PaintPrintPage(QPainter& painter, const CInsAll3& engine, int page, const PageFigurePainter& figures,
                    double dpi);

// Told after each page printed: how many of how many pages are done. False stops the job: the
// painter ends at once, so a printer that is to drop the pages drawn must be aborted before.
using PrintPageProgress = std::function<bool(int done, int total)>;

// Prints pages first..last (clamped to the run) on a printer or PDF writer, each page with its own
// paper orientation and no margins. False when the device cannot start or there is no page (the
// device then holds no page), and when the progress stopped the job.
bool PrintPrintPages(QPagedPaintDevice& device, const CInsAll3& engine, int first, int last,
                     const PageFigurePainter& figures, const PrintPageProgress& progress = {});
