// The drawing of the slices of one list: boundaries and slice numbers.
#include <algorithm>
#include <cmath>
#include <string>

#include "core/geometry/CViewInfo.h"
#include "core/model/CReg.h"
#include "core/stability/CSliceList.h"

namespace {

// A boundary from the ground down to the slip line, when both heights are there and apart.
void SliceListDrawBoundary(CViewInfo* view, double x, double ground, double slip) {
    if (!IsValidValue(x) || !IsValidValue(ground) || !IsValidValue(slip)) return;
    if (CDPoint(x, ground).Dist(CDPoint(x, slip)) < 1e-5) return;
    view->Line(x, ground, x, slip);
}

}  // namespace

void CSliceList::DrawSliceLine(CViewInfo* view, CReg* reg) const {
    if (view == nullptr || view->m_pDC == nullptr) return;
    CDrawDevice* dc = view->m_pDC;
    const CPen oldPen = dc->SelectObject(CPen(PS_SOLID, 1, RGB(0, 0, 0)));
    for (int i = 0; i < GetSliceSize(); ++i) {
        const CSlicePosition& pos = GetSlice(i)->m_Position;
        if (i == 0) SliceListDrawBoundary(view, pos.m_dLeftX, pos.m_dGroundLeft, pos.m_dSlipLeft);
        SliceListDrawBoundary(view, pos.m_dRightX, pos.m_dGroundRight, pos.m_dSlipRight);
        if (reg == nullptr) continue;

        const double h = view->PTtoMM(reg->m_RefDraw.m_nFontSizeFs);
        CFont font;
        view->StandardFont(font, h, 0, true, FW_NORMAL);
        const CFont oldFont = dc->SelectObject(font);
        const unsigned oldAlign = dc->SetTextAlign(TA_CENTER);
        const COLORREF oldColour = dc->SetTextColor(RGB(0, 128, 192));
        // Above the ground of the middle column, lifted over the lower of the two edges' rises.
        const double gm = pos.m_dGroundMiddle;
        const double dl = std::fabs(pos.m_dGroundLeft - gm), dr = std::fabs(pos.m_dGroundRight - gm);
        double base = std::fabs(dl - dr) >= 1e-4 ? gm + std::min(dl, dr) : gm;
        const double factor = view->IsPrint() ? 4 : view->IsPreview() ? 3.3 : view->IsWord() ? 0.9 : 1;
        base += h * view->Get1mmRP() * 1.05 * factor;
        const double xm = (pos.m_dLeftX + pos.m_dRightX) / 2;
        if (IsValidValue(pos.m_dLeftX) && IsValidValue(pos.m_dRightX) && IsValidValue(gm)) {
            const CPoint at = view->RPtoLP(xm, base);
            dc->TextOut(at.x, at.y, std::to_wstring(i + 1));
        }
        dc->SetTextColor(oldColour);
        dc->SetTextAlign(oldAlign);
        dc->SelectObject(oldFont);
    }
    dc->SelectObject(oldPen);
}
