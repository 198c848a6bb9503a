/*
 * Paints the page engine's pages with a QPainter, taking the painter's transform to be paper
 * millimetres. PaintPrintPage goes over a page's items twice. The first pass paints texts, rules
 * and boxes in hundredths of a millimetre, then the page number. The second pass gives each figure
 * box to the caller's figure painter in device-pixel units, clipped to the box, and then frames
 * the box in millimetres. PrintPrintPages sets each page's A4 layout and orientation, starts a new
 * page between pages, scales the painter from the device's logical DPI and reports progress.
 * PrintTextWidth measures text with the same fonts and run split that PaintText uses, so measured
 * and painted widths agree.
 */
#include "platform/qt/PageRenderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QTransform>

#include "platform/CInsAll3.h"
#include "platform/qt/QtDrawDevice.h"

namespace {

// The text of a page is painted in hundredths of a millimetre, so that font sizes are whole
// pixel sizes of the painter.
constexpr double kUnit = 100.0;
// Size of a script run's font relative to the normal one: a 3.5 mm style gives 350 painter pixels
// for normal text and 280 for scripts.
constexpr double kScriptRate = 0.8;
// The frame of a figure box, mm: the forms' rule.
constexpr double kFigureFrameWidth = 0.2;

// One stretch of text painted in a single font and at a single vertical offset.
struct Run {
    int kind = 0;  // 0 normal, 1 superscript, 2 subscript
    QString text;
};

// "{^…}" superscript, "{_…}" subscript; a missing "}" runs to the end; no nesting.
std::vector<Run> SplitRuns(const std::wstring& text, bool markup) {
    // Without markup the whole text is one normal run. For example, "H{_2}O" splits into "H"
    // normal, "2" subscript and "O" normal, and "x{^2" splits into "x" and a superscript "2".
    std::vector<Run> runs;
    if (!markup) {
        runs.push_back({0, QString::fromStdWString(text)});
        return runs;
    }
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t sup = text.find(L"{^", pos);
        const size_t sub = text.find(L"{_", pos);
        // npos is the largest size_t, so the minimum picks whichever opener comes first and is
        // npos only when neither is found.
        const size_t open = std::min(sup, sub);
        if (open == std::wstring::npos) {
            runs.push_back({0, QString::fromStdWString(text.substr(pos))});
            break;
        }
        if (open > pos) runs.push_back({0, QString::fromStdWString(text.substr(pos, open - pos))});
        const int kind = open == sup ? 1 : 2;
        const size_t close = text.find(L'}', open + 2);
        const size_t end = close == std::wstring::npos ? text.size() : close;
        runs.push_back({kind, QString::fromStdWString(text.substr(open + 2, end - open - 2))});
        pos = close == std::wstring::npos ? text.size() : close + 1;
    }
    return runs;
}

// Rounds to the nearest whole pixel size, at least 1. Hinting is off so that advances follow the
// outlines; this keeps PrintTextWidth proportional to the painted width.
QFont TextFont(const CPrintFormItem& style, double rate) {
    QFont font(
        CQtDrawDevice::FamilyForFace(style.font == PRINT_FONT_GOTHIC ? L"ＭＳ ゴシック" : L"ＭＳ 明朝"));
    font.setPixelSize(std::max(1, static_cast<int>(style.size * kUnit * rate + 0.5)));
    font.setBold(style.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferOutline);
    return font;
}

// The sum of advances in painter units, hundredths of a millimetre: each normal run is measured
// with the normal font and each script run with the script font.
double RunsWidth(const std::vector<Run>& runs, const QFontMetricsF& mn, const QFontMetricsF& ms) {
    double width = 0;
    for (const Run& r : runs)
        width += (r.kind == 0 ? mn : ms).horizontalAdvance(r.text);
    return width;
}

// Measures the runs, fits them to the item's box, aligns them horizontally, centres the baseline
// vertically, then paints run by run. save/restore undoes the clip, translation and squeeze.
void PaintText(QPainter& painter, const CPrintItem& item, bool markup) {
    if (item.text.empty()) return;
    const CPrintFormItem& style = *item.style;
    const std::vector<Run> runs = SplitRuns(item.text, markup);
    const QFont normal = TextFont(style, 1.0);
    const QFont script = TextFont(style, kScriptRate);
    const QFontMetricsF mn(normal), ms(script);
    const double width = RunsWidth(runs, mn, ms);
    const QRectF box(item.x * kUnit, item.y * kUnit, item.w * kUnit, item.h * kUnit);
    double squeeze = 1.0;
    painter.save();
    // Text wider than its box is squeezed horizontally when the style allows it, otherwise clipped
    // to the box. For example, a width of 6000 in a 5000 box gives a squeeze of about 0.833.
    if (width > box.width() && box.width() > 0) {
        if (style.shrink)
            squeeze = box.width() / width;
        else
            painter.setClipRect(box, Qt::IntersectClip);
    }
    const double shown = width * squeeze;
    double x = box.left();
    if (style.align == PRINT_ALIGN_CENTER)
        x = box.left() + (box.width() - shown) / 2;
    else if (style.align == PRINT_ALIGN_RIGHT)
        x = box.right() - shown;
    // Centres the normal font's ascent-over-descent span in the box height. For example, a height
    // of 500 with ascent 300 and descent 80 puts the baseline 360 below the top.
    const double baseline = box.top() + (box.height() + mn.ascent() - mn.descent()) / 2;
    const double size = style.size * kUnit;
    painter.translate(x, baseline);
    painter.scale(squeeze, 1.0);
    double at = 0;
    for (const Run& r : runs) {
        painter.setFont(r.kind == 0 ? normal : script);
        // Script offsets scale with the style's normal size: at size 350 a superscript rises 122.5
        // and a subscript drops 70.
        const double dy = r.kind == 1 ? -0.35 * size : r.kind == 2 ? 0.2 * size : 0.0;
        painter.drawText(QPointF(at, dy), r.text);
        // Advances are unsqueezed widths because the painter's scale already narrows them, which
        // keeps them in step with RunsWidth.
        at += (r.kind == 0 ? mn : ms).horizontalAdvance(r.text);
    }
    painter.restore();
}

// The frame of a figure box, painted after its figure and outside the figure's clip, so that the
// figure never covers it: a rule of the forms' width, but never thinner than one device pixel at
// the painter's scale (the preview at its smallest zoom), lying wholly inside the box. Without
// antialiasing, so that each side fills whole pixels rather than two half-tones.
void PaintFigureFrame(QPainter& painter, const QRectF& boxMm) {
    // The lengths of the transformed unit axes give device pixels per mm, and the smaller one
    // decides. At 2 px/mm the minimum is 0.5 mm, so the rule is 0.5 mm rather than 0.2.
    const QTransform t = painter.combinedTransform();
    const double pixelsPerMm = std::min(std::hypot(t.m11(), t.m12()), std::hypot(t.m21(), t.m22()));
    const double width = pixelsPerMm > 0 ? std::max(kFigureFrameWidth, 1.0 / pixelsPerMm) : kFigureFrameWidth;
    // A box no wider or taller than the rule has no inside left to frame.
    if (boxMm.width() <= width || boxMm.height() <= width) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(Qt::black);
    pen.setWidthF(width);
    pen.setCapStyle(Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    const double half = width / 2;
    // Insetting by half the width keeps the whole stroke inside the box.
    painter.drawRect(boxMm.adjusted(half, half, -half, -half));
    painter.restore();
}

}  // namespace

// Converted from painter units back to mm by dividing by kUnit.
double PrintTextWidth(const CPrintFormItem& style, const std::wstring& text, bool markup) {
    const QFontMetricsF mn(TextFont(style, 1.0)), ms(TextFont(style, kScriptRate));
    return RunsWidth(SplitRuns(text, markup), mn, ms) / kUnit;
}

void PaintPrintPage(QPainter& painter, const CInsAll3& engine, int page, const PageFigurePainter& figures,
                    double dpi) {
    const CPrintPage* p = engine.GetPage(page);
    if (p == nullptr) return;
    // The engine's flag decides for every text item on the page whether the script markup is
    // parsed.
    const bool markup = engine.GetSoejiFlag() != 0;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // From here on, one unit is a hundredth of a mm on top of the caller's mm transform.
    painter.scale(1.0 / kUnit, 1.0 / kUnit);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(Qt::black);
    // Figure items reach the default branch here and are handled in the second pass below.
    for (const CPrintItem& item : p->items) {
        switch (item.kind) {
            case PRINT_ITEM_LABEL:
            case PRINT_ITEM_SLOT:
                painter.setPen(Qt::black);
                PaintText(painter, item, markup);
                break;
            case PRINT_ITEM_LINE:
            case PRINT_ITEM_BOX: {
                QPen pen(Qt::black);
                pen.setWidthF(item.style->lineWidth * kUnit);
                pen.setCapStyle(Qt::SquareCap);
                pen.setJoinStyle(Qt::MiterJoin);
                painter.setPen(pen);
                if (item.kind == PRINT_ITEM_LINE)
                    painter.drawLine(QPointF(item.x * kUnit, item.y * kUnit),
                                     QPointF((item.x + item.w) * kUnit, (item.y + item.h) * kUnit));
                else
                    painter.drawRect(QRectF(item.x * kUnit, item.y * kUnit, item.w * kUnit, item.h * kUnit));
                break;
            }
            default:
                break;
        }
    }
    // The page number uses a default-constructed style at a fixed spot near the top left margin.
    if (engine.GetPrintPageNum()) {
        CPrintFormItem style;
        CPrintItem number;
        number.kind = PRINT_ITEM_LABEL;
        number.style = &style;
        number.text = std::to_wstring(page);
        number.x = PRINT_MARGIN_LEFT;
        number.y = 5.0;
        number.w = 30.0;
        number.h = PRINT_LINE_PITCH;
        painter.setPen(Qt::black);
        PaintText(painter, number, false);
    }
    painter.restore();

    // The figure pass runs after the restore, so the painter is back in plain mm.
    if (!figures) return;
    // For example, 600 dpi gives about 23.62 figure units per mm.
    const double pixelsPerMm = dpi / 25.4;
    for (const CPrintItem& item : p->items) {
        if (item.kind != PRINT_ITEM_FIGURE) continue;
        CPageFigureBox box;
        box.name = item.text;
        box.rectMm = QRectF(item.x, item.y, item.w, item.h);
        box.rect =
            QRectF(item.x * pixelsPerMm, item.y * pixelsPerMm, item.w * pixelsPerMm, item.h * pixelsPerMm);
        painter.save();
        // Switches to the device-pixel units that box.rect is given in, so the clip and the figure
        // painter share them.
        painter.scale(1.0 / pixelsPerMm, 1.0 / pixelsPerMm);
        painter.setClipRect(box.rect, Qt::IntersectClip);
        figures(painter, box);
        painter.restore();
        // Painted after the restore, so the frame lies outside the figure's clip and is measured
        // in mm.
        PaintFigureFrame(painter, box.rectMm);
    }
}

bool PrintPrintPages(QPagedPaintDevice& device, const CInsAll3& engine, int first, int last,
                     const PageFigurePainter& figures, const PrintPageProgress& progress) {
    // Clamps the range to the engine's pages; an empty or inverted range fails before the painter
    // begins, so the device gets no page.
    first = std::max(first, 1);
    last = std::min(last, engine.GetPageCount());
    if (first > last) return false;
    // Every page is A4 with zero margins, so paper mm map directly to the painter; only the
    // orientation follows the engine.
    auto layoutOf = [&](int page) {
        const auto o =
            engine.GetOrientation(page) == PRINT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait;
        return QPageLayout(QPageSize(QPageSize::A4), o, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    };
    // The first page's layout must be set before begin, because begin starts that page.
    if (!device.setPageLayout(layoutOf(first))) return false;
    QPainter painter;
    if (!painter.begin(&device)) return false;
    for (int page = first; page <= last; ++page) {
        // Each later page takes its own layout before newPage, so a landscape page can follow a
        // portrait one.
        if (page > first) {
            device.setPageLayout(layoutOf(page));
            if (!device.newPage()) {
                painter.end();
                return false;
            }
        }
        const double dpiX = device.logicalDpiX(), dpiY = device.logicalDpiY();
        // The transform is rebuilt for each page so that nothing carries over. At 300 dpi one mm
        // is about 11.81 device units.
        painter.resetTransform();
        painter.scale(dpiX / 25.4, dpiY / 25.4);
        PaintPrintPage(painter, engine, page, figures, dpiX);
        // Pages are counted from the first page printed: printing 3..7 reports 1 of 5 through 5 of
        // 5.
        if (progress && !progress(page - first + 1, last - first + 1)) {
            painter.end();
            return false;
        }
    }
    return painter.end();
}
