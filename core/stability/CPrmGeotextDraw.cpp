// The drawing of the geotextile laying areas and sheets of a case.
#include <string>

#include "core/geometry/CViewInfo.h"
#include "core/model/CReg.h"
#include "core/model/SystemManage.h"
#include "core/stability/CPrmGeotext.h"
#include "core/stability/CSliceList.h"

namespace {

const COLORREF kAreaColour = RGB(0, 0, 192);
const COLORREF kSelectedAreaColour = RGB(0, 160, 224);

// The thick line of the areas and of the selected sheet, in logical units of the output.
int ThickWidth(const CViewInfo* view) {
    if (view->IsPreview()) return 46;
    if (view->IsPrint()) return 20;
    if (view->IsWord()) return 2;
    return 70;
}

}  // namespace

void CPrmGeotext::Draw(CViewInfo* view, CReg* reg) const {
    if (view == nullptr || view->m_pDC == nullptr || !IsCalc()) return;
    CDrawDevice* dc = view->m_pDC;
    const int thick = ThickWidth(view);
    // The font size comes from the given registry, else from the application's drawing settings.
    const int points = reg != nullptr ? reg->m_RefDraw.m_nFontSize : SystemManage::GetRefDraw().m_nFontSize;
    // Points to millimetres at 25.4/72 per point, times the text rate. At rate 1, 10 pt gives 3.53
    // mm, or 1.41 mm on preview and print after the 0.4. The font then uses 0.8 of that.
    double size = points * 25.4 / 72 * view->m_dTextRate;
    if (view->IsPreview() || view->IsPrint()) size *= 0.4;
    CFont font;
    view->StandardFont(font, size * 0.8, 0, true, FW_NORMAL);
    const CPen oldPen = dc->SelectObject(CPen(PS_SOLID, 1, RGB(0, 0, 0)));
    const CFont oldFont = dc->SelectObject(font);
    // The width and height of one digit set the offset of the sheet numbers below.
    const CSize digit = dc->GetTextExtent(L"0");

    for (int a = 0; a < m_Areas.GetSize(); ++a) {
        const CGeotextHaitiArea* area = m_Areas.GetAt(a);
        const CDPoly& range = area->m_SlopeLine;
        // Each area's line is drawn with the thick pen, the selected area in the lighter blue.
        dc->SelectObject(CPen(PS_SOLID, thick, a == m_nSelectArea ? kSelectedAreaColour : kAreaColour));
        view->PolyLineSimple(&range);
        if (!m_bShowAreaDetail) continue;
        const CDPoint ref =
            area->m_nDirection == CGeotextHaitiArea::DIRECTION_TOP ? area->m_TopPoint : area->m_BottomPoint;
        view->Circle(&ref, 1.0);
        // The negated comparison also skips the label for an undefined or NaN length.
        if (!(range.GetLength() > 0)) continue;
        double y0 = 0, y1 = 0;
        range.GetRangeY(y0, y1);
        const double y = (y0 + y1) / 2;
        // The label sits at the middle of the line's height range, at the line's x there.
        const double x = range.GetX(y);
        if (!IsValidValue(x) || !IsValidValue(y)) continue;
        const COLORREF oldColour = dc->SetTextColor(kAreaColour);
        // Right-aligned when the line rises to the right, left-aligned otherwise, with the text's
        // bottom on the point.
        const unsigned oldAlign = dc->SetTextAlign(TA_BOTTOM | (range.IsRightUpper() ? TA_RIGHT : TA_LEFT));
        const CPoint at = view->RPtoLP(x, y);
        dc->TextOut(at.x, at.y, L"  範囲 " + std::to_wstring(a + 1) + L"  ");
        dc->SetTextAlign(oldAlign);
        dc->SetTextColor(oldColour);
    }

    CGeotextArray sheets(false);
    m_Areas.GetFullAreaGeotext(&sheets);
    for (int i = 0; i < sheets.GetSize(); ++i) {
        const CGeotext* sheet = sheets.GetAt(i);
        const bool selected = sheet == m_pSelectGeotext;
        CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
        // The order decides the pen. Unused sheets are grey, thick only when selected. A used
        // selected sheet is thick black. On screen only, a sheet with nonzero status and positive
        // length is pink. Everything else is thin black.
        if (sheet->m_nUse == 0)
            pen = CPen(PS_SOLID, selected ? thick : 1, RGB(208, 208, 208));
        else if (selected)
            pen = CPen(PS_SOLID, thick, RGB(0, 0, 0));
        else if (sheet->m_nStatus != 0 && IsValidValue(sheet->m_dLength) && sheet->m_dLength > 0 &&
                 !view->IsOutput())
            pen = CPen(PS_SOLID, 1, RGB(255, 128, 128));
        dc->SelectObject(pen);
        const CDPoint& start = sheet->m_StartPoint;
        const CDPoint& end = sheet->m_EndPoint;
        // A sheet without an end point is only a circle at its start, with no number.
        if (!end.IsValid()) {
            view->Circle(&start, 1.0);
            continue;
        }
        view->Line(start, end);
        // The number beyond the inner end, away from the start.
        CPoint at = view->RPtoLP(end);
        const int dx = 2 * digit.cx, dy = digit.cy / 2;
        // Two digit widths past the end, in the direction the sheet runs. The sum is taken in long
        // long before SaturateLogicalSum turns it back into a coordinate.
        at.x = SaturateLogicalSum(static_cast<long long>(at.x) + (start.x < end.x ? dx : -dx));
        // Half a digit height: upward when printing, downward otherwise.
        at.y = SaturateLogicalSum(static_cast<long long>(at.y) + (view->IsPrint() ? -dy : dy));
        dc->TextOut(at.x, at.y, std::to_wstring(i + 1));
    }
    // Restores the font and pen that were in place before drawing, which also drops the area and
    // sheet pens.
    dc->SelectObject(oldFont);
    dc->SelectObject(oldPen);
}

void CPrmGeotext::DrawSvSlice(CViewInfo* view, CReg* reg) const {
    // Drawn only with the slice view open on a valid sheet index.
    if (view == nullptr || view->m_pDC == nullptr || !m_bSvSlice || m_nSvGeotext < 0) return;
    if (m_pSvGeotexts == nullptr || m_pSvSlices == nullptr || m_nSvGeotext >= m_pSvGeotexts->GetSize())
        return;
    const CGeotext* sheet = m_pSvGeotexts->GetAt(m_nSvGeotext);
    // The sheet must be used and already evaluated with a crossing, since the slices belong to
    // that crossing.
    if (sheet->m_nUse == 0 || !IsValidValue(sheet->m_dTheta) || !sheet->m_CrossPoint.IsValid()) return;
    CDrawDevice* dc = view->m_pDC;
    const int points = reg != nullptr ? reg->m_RefDraw.m_nFontSize : SystemManage::GetRefDraw().m_nFontSize;
    const double size = view->PTtoMM(points);
    CFont light, bold;
    view->StandardFont(light, size, 0, true, FW_EXTRALIGHT);
    // The bold font is 1.3 times the light one and marks the selected slice and row.
    view->StandardFont(bold, size * 1.3, 0, true, FW_BOLD);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const CPen oldPen = dc->SelectObject(CPen(PS_SOLID, 1, kAreaColour));
    const CFont oldFont = dc->SelectObject(light);
    const unsigned oldAlign = dc->SetTextAlign(TA_CENTER);
    const COLORREF oldColour = dc->SetTextColor(kAreaColour);
    CSliceList* slices = m_pSvSlices;
    const int count = slices->GetSliceSize();
    for (int e = 0; e < count; ++e) {
        const bool selected = e == m_nSvSelectSlice;
        dc->SelectObject(selected ? bold : light);
        dc->SetTextColor(selected ? RGB(128, 0, 0) : kAreaColour);
        // The number in the middle of the slice's middle column.
        if (e < slices->m_AltitudeMiddle.GetSize()) {
            const CSliceHeight* middle = slices->GetAltitudeMiddle(e);
            // Halfway between ground and slip at the slice's middle column.
            const double y = (middle->m_dGround + middle->m_dSlip) / 2;
            if (IsValidValue(middle->m_dX) && IsValidValue(middle->m_dGround) &&
                IsValidValue(middle->m_dSlip)) {
                const CPoint at = view->RPtoLP(middle->m_dX, y);
                dc->TextOut(at.x, at.y, std::to_wstring(e + 1));
            }
        }
        const CSlice* slice = slices->GetSlice(e);
        const CSlicePosition& pos = slice->m_Position;
        view->Line(pos.m_dLeftX, pos.m_dGroundLeft, pos.m_dLeftX, pos.m_dSlipLeft);
        // Each slice draws its left boundary and the last one also its right, so n slices give n +
        // 1 lines.
        if (e == count - 1) view->Line(pos.m_dRightX, pos.m_dGroundRight, pos.m_dRightX, pos.m_dSlipRight);
        // The stratum rows of the slice, numbered as the check's table lists them.
        for (int i = 0; i < slice->GetDetailSize(); ++i) {
            const CDPoint& at = slice->GetDetail(i)->m_Center;
            if (!at.IsValid()) continue;
            // A row is highlighted only inside the selected slice. With slice index 2 and entry 0
            // selected, the row numbered 1 of the slice numbered 3 is bold.
            const bool entry = selected && i == m_nSvSelectEntry;
            dc->SelectObject(entry ? bold : light);
            dc->SetTextColor(entry ? RGB(128, 0, 0) : kAreaColour);
            const CPoint p = view->RPtoLP(at);
            dc->TextOut(p.x, p.y, std::to_wstring(i + 1));
        }
    }
    // Restores every device setting changed above, in reverse order.
    dc->SetTextColor(oldColour);
    dc->SetTextAlign(oldAlign);
    dc->SelectObject(oldFont);
    dc->SelectObject(oldPen);
    dc->SetBkMode(oldMode);
}
