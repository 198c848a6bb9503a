// The drawing of the results of a case: contours, Fs numbers and the circles of the shown list.
#include "core/base/NumericValues.h"
#include "core/geometry/CViewInfo.h"
#include "core/model/CReg.h"
#include "core/model/SystemManage.h"
#include "core/results/CPrmResult.h"

namespace {

// Checks both indexes before the per-pattern, per-state arrays (contours, typical, values) are
// read with them.
bool IsPatternState(int p, int s) {
    return p >= 0 && p < CRepPoint::PATTERN_COUNT && s >= 0 && s < CRepPoint::STATE_COUNT;
}

// The side's search-range switch of the drawing settings; without settings every side shows.
bool IsRangeShown(const CReg* reg, int side) {
    // Side 1 reads the second search-range switch, and any other side number reads the first.
    return reg == nullptr || reg->m_RefDraw.m_nArcMesh[side == 1 ? 1 : 0] != 0;
}

}  // namespace

// Contour lines of both slopes are drawn before the Fs numbers, so the numbers lie on top of the
// lines. The pattern comes from key.pattern and the state from key.drawMode.
void CPrmResult::DrawContour(CViewInfo* view, CReg* reg) const {
    if (view == nullptr || view->m_pDC == nullptr) return;
    if (!m_Mesh[SET_UPPER].IsSetUp() && !m_Mesh[SET_LOWER].IsSetUp()) return;
    const CResultShowKey& key = m_ShowKey;
    // Only a showContours of exactly 1 draws lines. A side whose contour array was never made for
    // this pattern and state is skipped at the null check below.
    if (key.showContours == 1 && IsPatternState(key.pattern, key.drawMode)) {
        for (int side = SET_UPPER; side <= SET_LOWER; ++side) {
            if (!IsRangeShown(reg, side)) continue;
            const CRepContourArray* contours = m_Mesh[side].contours[key.pattern][key.drawMode].get();
            if (contours != nullptr) contours->Draw(view);
        }
    }
    // DrawContourNum checks the pattern, the state and the side's range switch itself, so nothing
    // is checked here.
    if (key.showNumbers == 1) {
        DrawContourNum(view, reg, SET_UPPER, key.pattern, key.drawMode);
        DrawContourNum(view, reg, SET_LOWER, key.pattern, key.drawMode);
    }
}

void CPrmResult::DrawContourNum(CViewInfo* view, CReg* reg, int side, int p, int s) const {
    if (view == nullptr || view->m_pDC == nullptr || !IsPatternState(p, s)) return;
    if (!IsRangeShown(reg, side)) return;
    // With drawing settings the font size is their point size converted to millimetres. Without
    // them the system settings give it, and a size below 1 point falls back to 3.5 mm.
    double size = 0;
    if (reg != nullptr) {
        size = view->PTtoMM(reg->m_RefDraw.m_nFontSizeFs);
    } else {
        const int points = SystemManage::GetRefDraw().m_nFontSizeFs;
        size = points < 1 ? 3.5 : view->PTtoMM(points);
    }
    CFont font;
    view->StandardFont(font, size, 0, true, FW_NORMAL);
    CDrawDevice* dc = view->m_pDC;
    // The old font and text colour are put back at the end, so later drawing on the same device is
    // unchanged.
    const CFont oldFont = dc->SelectObject(font);
    const COLORREF oldColour = dc->SetTextColor(RGB(0, 0, 0));
    const int decimals = m_Rounding.Digit(RoundCode::SAFETY_FACTOR);
    const double mm = view->Get1mmRP();
    const CRepMesh* mesh = GetRepMesh(side);
    // Each centre is labelled with its least-Fs circle for p and s, as set by ResultShowSub. A
    // centre with no such circle gets no number.
    for (int i = 0; i < mesh->centres.GetSize(); ++i) {
        const CRepPointArray* centre = mesh->centres.GetAt(i);
        const CRepPoint* circle = centre->typical[p][s];
        if (circle == nullptr) continue;
        // The offset is 1.5 mm in drawing units, so the text moves off the centre point by the
        // same visible distance at any scale.
        const CPoint at = view->RPtoLP(centre->centre.x + 1.5 * mm, centre->centre.y - 1.5 * mm);
        dc->TextOut(at.x, at.y, DoubleToStr(circle->values[CRepPoint::VALUE_FS][p][s], decimals));
    }
    dc->SetTextColor(oldColour);
    dc->SelectObject(oldFont);
}

// For the internal side, the allCircles switch comes from m_ShowKeyBentonite, but the pattern
// always comes from m_ShowKey. A side of -1 draws both slopes, each behind its own arc-curve
// switch, and draws nothing without drawing settings.
void CPrmResult::DrawAllEnko(CViewInfo* view, CReg* reg) const {
    if (view == nullptr || view->m_pDC == nullptr || m_bCalculating) return;
    const int side = m_ShowKey.side;
    const CResultShowKey& key = side == SET_INTERNAL ? m_ShowKeyBentonite : m_ShowKey;
    if (key.allCircles == 0) return;
    const int p = m_ShowKey.pattern;
    if (p < 0 || p >= CRepPoint::PATTERN_COUNT) return;
    if (side == -1) {
        if (reg == nullptr) return;
        if (reg->m_RefDraw.m_nArcCurve[0] != 0) DrawAllEnko(view, reg, &m_Mesh[SET_UPPER].lists[p]);
        if (reg->m_RefDraw.m_nArcCurve[1] != 0) DrawAllEnko(view, reg, &m_Mesh[SET_LOWER].lists[p]);
        return;
    }
    if (side >= SET_UPPER && side <= SET_INTERNAL) DrawAllEnko(view, reg, &m_Mesh[side].lists[p]);
}

// An allCircles of 1 draws arcs only. Any other non-zero value passes false to Draw.
void CPrmResult::DrawAllEnko(CViewInfo* view, CReg* reg, const CRepPointSerial* circles) const {
    if (view == nullptr || view->m_pDC == nullptr || circles == nullptr) return;
    const int p = m_ShowKey.pattern, s = m_ShowKey.drawMode;
    if (!IsPatternState(p, s)) return;
    const CResultShowKey& lineKey = m_ShowKey.side == SET_INTERNAL ? m_ShowKeyBentonite : m_ShowKey;
    const bool arcOnly = lineKey.allCircles == 1;
    int width = 1;
    // A slide thickness above 1 is scaled by 35, for example 3 gives a width of 105. Otherwise the
    // width stays 1.
    if (reg != nullptr && reg->m_RefDraw.m_nThickSlide > 1) width = reg->m_RefDraw.m_nThickSlide * 35;
    CDrawDevice* dc = view->m_pDC;
    // From the last to the first, so that the first lies on top.
    for (int i = circles->GetSize() - 1; i >= 0; --i) {
        const CRepPoint* circle = circles->GetAt(i);
        if (circle == nullptr) continue;
        // Circles with no valid Fs for this pattern and state are not drawn. The pen colour comes
        // from the Fs through GetColor.
        const double fs = circle->values[CRepPoint::VALUE_FS][p][s];
        if (!IsValidValue(fs)) continue;
        const CPen old = dc->SelectObject(CPen(PS_SOLID, width, m_ShowKey.GetColor(fs)));
        circle->slipLines[p].Draw(view, arcOnly);
        // The pen is restored after each circle, before the next pen is selected.
        dc->SelectObject(old);
    }
}
