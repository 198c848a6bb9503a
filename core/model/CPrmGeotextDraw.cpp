// The drawing of the geotextile laying areas and sheets of a case.
#include <string>

#include "core/geometry/CViewInfo.h"
#include "core/model/CPrmGeotext.h"
#include "core/model/CReg.h"
#include "core/model/SystemManage.h"

namespace {

const COLORREF kAreaColour = RGB(0, 0, 192);
const COLORREF kSelectedAreaColour = RGB(0, 160, 224);

// The thick line of the areas and of the selected sheet, in logical units of the output.
int ThickWidth(const CViewInfo* view) {
    // Preview is tested before print, so a view that reports both gets 46.
    if (view->IsPreview()) return 46;
    if (view->IsPrint()) return 20;
    if (view->IsWord()) return 2;
    return 70;
}

}  // namespace

void CPrmGeotext::Draw(CViewInfo* view, CReg* reg) const {
    // Nothing is drawn without a device, or when IsCalc is false.
    if (view == nullptr || view->m_pDC == nullptr || !IsCalc()) return;
    CDrawDevice* dc = view->m_pDC;
    const int thick = ThickWidth(view);
    // The point size comes from the case's reference drawing settings when reg is given, otherwise
    // from the application's.
    const int points = reg != nullptr ? reg->m_RefDraw.m_nFontSize : SystemManage::GetRefDraw().m_nFontSize;
    // Points are converted to millimetres: 10 pt × 25.4 / 72 ≈ 3.53 mm, times the view's text
    // rate, of which preview and print then keep 40 percent.
    double size = points * 25.4 / 72 * view->m_dTextRate;
    if (view->IsPreview() || view->IsPrint()) size *= 0.4;
    CFont font;
    view->StandardFont(font, size * 0.8, 0, true, FW_NORMAL);
    const CPen oldPen = dc->SelectObject(CPen(PS_SOLID, 1, RGB(0, 0, 0)));
    const CFont oldFont = dc->SelectObject(font);
    // One digit's width and height serve as the offset unit for the sheet numbers below.
    const CSize digit = dc->GetTextExtent(L"0");

    for (int a = 0; a < m_Areas.GetSize(); ++a) {
        const CGeotextHaitiArea* area = m_Areas.GetAt(a);
        const CDPoly& range = area->m_SlopeLine;
        // The selected area gets the lighter blue, and every other area the darker one.
        dc->SelectObject(CPen(PS_SOLID, thick, a == m_nSelectArea ? kSelectedAreaColour : kAreaColour));
        view->PolyLineSimple(&range);
        if (!m_bShowAreaDetail) continue;
        const CDPoint ref =
            area->m_nDirection == CGeotextHaitiArea::DIRECTION_TOP ? area->m_TopPoint : area->m_BottomPoint;
        view->Circle(&ref, 1.0);
        // The label sits at the slope line's x at half its height; a line of no length, or a point
        // that is not valid, gets none.
        if (!(range.GetLength() > 0)) continue;
        double y0 = 0, y1 = 0;
        range.GetRangeY(y0, y1);
        const double y = (y0 + y1) / 2;
        const double x = range.GetX(y);
        if (!IsValidValue(x) || !IsValidValue(y)) continue;
        const COLORREF oldColour = dc->SetTextColor(kAreaColour);
        // The text's bottom meets the point, running to the side that IsRightUpper chooses.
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
        // Pens in priority order: an unused sheet is grey and thick when selected; a selected
        // sheet in use is thick black; a sheet with nonzero status and a positive length is light
        // red, on screen only; any other sheet is thin black.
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
        // A sheet without a valid end is drawn as a circle at its start and gets no number.
        if (!end.IsValid()) {
            view->Circle(&start, 1.0);
            continue;
        }
        view->Line(start, end);
        // The number beyond the inner end, away from the start.
        CPoint at = view->RPtoLP(end);
        const int dx = 2 * digit.cx, dy = digit.cy / 2;
        // The number moves two digit widths outward from the end and half a digit height
        // vertically, with the opposite sign on print; sums are saturated to stay within logical
        // coordinates.
        at.x = SaturateLogicalSum(static_cast<long long>(at.x) + (start.x < end.x ? dx : -dx));
        at.y = SaturateLogicalSum(static_cast<long long>(at.y) + (view->IsPrint() ? -dy : dy));
        dc->TextOut(at.x, at.y, std::to_wstring(i + 1));
    }
    // Font and pen are restored in the reverse order of their selection.
    dc->SelectObject(oldFont);
    dc->SelectObject(oldPen);
}
