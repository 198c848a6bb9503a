#include "stage/print/ReportFigurePainter.h"

#include <QBuffer>
#include <QPainter>

#include "core/case/CCase.h"
#include "core/geometry/CViewInfo.h"
#include "core/model/CReg.h"
#include "core/reports/ReportFigurePaint.h"
#include "core/stability/CCalcDriver.h"
#include "platform/DrawDevice.h"
#include "platform/qt/QtDrawDevice.h"

namespace {

// A view over the device's area: paper boxes in MM_HIMETRIC, Word pictures in MM_TEXT (one unit
// a pixel, so that a pen's width is its width in pixels); logical area from the device rectangle.
void SetUpView(CViewInfo& view, CDrawDevice& dc, const QRect& area, int mapMode) {
    dc.SetMapMode(mapMode);
    // The last pixel row and column are inside: the frame drawn on the area's edge shows.
    CPoint corners[2] = {CPoint(area.left(), area.top()), CPoint(area.right(), area.bottom())};
    dc.DPtoLP(corners, 2);
    view.m_rcClient = CRect(area.left(), area.top(), area.right() + 1, area.bottom() + 1);
    view.m_rcLogical = CRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
    view.m_pDC = &dc;
}

// Whether the chosen circle of the slice pages has slices in each state.
void SliceAvailability(CCase& c, int pattern, bool available[2]) {
    available[0] = available[1] = false;
    if (pattern < 0 || pattern >= CRepPoint::PATTERN_COUNT) return;
    const CRepPoint* circle = c.GetPrintCircle(pattern);
    if (circle == nullptr) return;
    for (int state = 0; state < 2; ++state) {
        CCalcDriver driver;
        driver.SetData(&c.m_PrmResult, &circle->slipLines[pattern], c.m_nPrintSide == 1 ? 1 : 0,
                       circle->centre, 0);
        driver.CreateSliceList(pattern, state);
        const CSliceList* list = driver.GetSliceList(pattern, state);
        available[state] = list != nullptr;
    }
}

}  // namespace

void PaintReportFigure(QPainter& painter, const CPageFigureBox& box, CCase& c, const CReg& reg,
                       PageOutput output) {
    painter.save();
    {
        CQtDrawDevice dc(&painter);
        PaintReportFigure(dc, box, c, reg, output);
    }
    painter.restore();
}

void PaintReportFigure(CDrawDevice& dc, const CPageFigureBox& box, CCase& c, const CReg& reg,
                       PageOutput output) {
    const CFigureName figure = DecodePaperFigureName(box.name, reg.m_RefPrint.m_nReportKind);
    if (figure.kind == FigureKind::None) return;
    CViewInfo view;
    // A fresh view for each figure: print output on paper; the preview stays in screen output
    // and takes the paper's scale from its flag.
    if (output == PageOutput::Print)
        view.ModePrint();
    else
        view.m_bPreview = true;
    SetUpView(view, dc, box.rect.toAlignedRect(), MM_HIMETRIC);
    DrawReportFigure(c, reg, view, figure, false);
    view.m_pDC = nullptr;
}

void PaintReportWordFigure(CDrawDevice& dc, CCase& c, const CReg& reg, const std::wstring& name) {
    const CFigureName figure = DecodeWordFigureName(name);
    CViewInfo view;
    view.ModeWord();
    SetUpView(view, dc, QRect(0, 0, kWordFigureWidth, kWordFigureHeight), MM_TEXT);
    if (figure.kind != FigureKind::None) {
        DrawReportFigure(c, reg, view, figure, true);
    } else {
        dc.Rectangle(view.m_rcLogical.left, view.m_rcLogical.top, view.m_rcLogical.right,
                     view.m_rcLogical.bottom);
    }
    view.m_pDC = nullptr;
}

QImage RenderReportWordFigure(CCase& c, const CReg& reg, const std::wstring& name) {
    QImage image(kWordFigureWidth, kWordFigureHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        CQtDrawDevice dc(&image);
        PaintReportWordFigure(dc, c, reg, name);
    }
    return image;
}

void RenderReportWordFigures(CCase& c, const CReg& reg) {
    const CRefPrint& print = reg.m_RefPrint;
    const int shown = c.m_PrmResult.m_ShowKey.pattern;
    bool slices[2] = {false, false};
    if (print.m_nSliceDetail != 0) SliceAvailability(c, shown, slices);
    for (const std::wstring& name : GetWordFigureNames(print, c.GetPrintStandard(), c.GetPrintPatternCount(),
                                                       c.m_nPrintSide, shown, slices)) {
        const int slot = GetWordFigureSlot(name);
        if (slot < 0 || slot >= CCase::FIGURE_COUNT) continue;
        c.m_Figures[static_cast<size_t>(slot)] = EncodePng(RenderReportWordFigure(c, reg, name));
    }
}

std::vector<uint8_t> EncodePng(const QImage& image) {
    if (image.isNull()) return {};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}
