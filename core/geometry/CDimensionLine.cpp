/*
 * Draws dimension marks through a CViewInfo. Each line is laid out from its middle point, length
 * and angle, with extension lines across both ends, two-stroke arrowheads, and up to two texts set
 * on either side in a font turned to the line's angle. The array holds its own copies of the lines
 * and draws them all with one pen and text colour, then restores the device's previous ones. Lines
 * go through view->Line, texts straight to the device, which must be set for them.
 */
#include "core/geometry/CDimensionLine.h"

#include <cmath>
#include <numbers>

#include "core/geometry/CViewInfo.h"
#include "platform/IndexError.h"

namespace {

// Unit vector at a radians.
CDPoint Dir(double a) {
    return CDPoint(std::cos(a), std::sin(a));
}

}  // namespace

void CDimensionLine::SetTextData(const std::wstring& text1, const std::wstring& text2, double size,
                                 double distance) {
    m_strText1 = text1;
    m_strText2 = text2;
    m_dTextSize = size;
    m_dTextDistance = distance;
}

void CDimensionLine::SetTextData(const CDPoint& base, double angle, const std::wstring& text1,
                                 const std::wstring& text2, double size, double distance) {
    m_ptBase = base;
    m_dAngle = angle;
    SetTextData(text1, text2, size, distance);
}

void CDimensionLine::SetPositionData(const CDPoint& base, double length, double angle, double ext1Plus,
                                     double ext1Minus, double ext2Plus, double ext2Minus, double arrow) {
    m_ptBase = base;
    m_dLength = length;
    m_dAngle = angle;
    m_dExt1Plus = ext1Plus;
    m_dExt1Minus = ext1Minus;
    m_dExt2Plus = ext2Plus;
    m_dExt2Minus = ext2Minus;
    m_dArrow = arrow;
}

void CDimensionLine::Draw(CViewInfo* view) const {
    // Nothing is drawn for an unset base point.
    if (view == nullptr || !IsValidValue(m_ptBase.x) || !IsValidValue(m_ptBase.y)) return;
    const CDPoint u = GetAngleVec(m_dAngle);
    // n is u turned 90° counter-clockwise: the side of text 1 and of the plus extensions.
    const CDPoint n = GetAngleVec(m_dAngle + std::numbers::pi / 2);
    const CDPoint base(m_ptBase.x, m_ptBase.y);

    if (m_bDrawLine && m_dLength > 0) {
        // The base is the middle: base (10,0), length 4 and angle 0 give S = (8,0) and E = (12,0).
        const CDPoint S = base - u * (m_dLength / 2);
        const CDPoint E = base + u * (m_dLength / 2);
        const double d = m_dArrow;
        // Runs from plus along n to minus against it; when both are zero, a == b and no line is
        // drawn.
        auto extension = [&](const CDPoint& end, double plus, double minus) {
            const CDPoint a = end + n * plus, b = end - n * minus;
            if (a != b) view->Line(a, b);
        };
        // The outer style leaves the space between the ends empty and draws leaders of
        // m_dOuterLength outward from both ends.
        if (!m_bOuter) view->Line(S, E);
        extension(S, m_dExt1Plus, m_dExt1Minus);
        extension(E, m_dExt2Plus, m_dExt2Minus);
        if (m_bOuter && m_dOuterLength != 0) {
            view->Line(E, E + u * m_dOuterLength);
            view->Line(S, S - u * m_dOuterLength);
        }
        if (d != 0) {
            const double deg30 = std::numbers::pi / 6, deg150 = 5 * std::numbers::pi / 6;
            // Normal style: heads at the ends pointing outward; outer style: outside, pointing in.
            const double atE = m_bOuter ? deg30 : deg150;
            const double atS = m_bOuter ? deg150 : deg30;
            // Each head is two strokes of length d at ± the chosen angle from the line's
            // direction. At E, ±150° bends them back toward S, so the tip points outward; ±30°
            // sends them on past E, so it points inward.
            view->Line(E, E + Dir(m_dAngle + atE) * d);
            view->Line(E, E + Dir(m_dAngle - atE) * d);
            view->Line(S, S + Dir(m_dAngle + atS) * d);
            view->Line(S, S + Dir(m_dAngle - atS) * d);
        }
    }

    CDrawDevice* dc = view->m_pDC;
    if (dc == nullptr || (m_strText1.empty() && m_strText2.empty())) return;
    CFont font;
    // The font angle is m_dAngle converted from radians to degrees and negated.
    view->StandardFont(font, m_dTextSize, m_dAngle * -57.29577951308232, true, FW_NORMAL);
    const CFont oldFont = dc->SelectObject(font);
    const unsigned oldAlign = dc->GetTextAlign();
    // Get1mmRP turns the text gap in mm into drawing units.
    const double t = m_dTextDistance * view->Get1mmRP();
    if (!m_strText1.empty()) {
        // Bottom-aligned at a point on the +n side, so text 1 stays clear of the line; text 2 is
        // top-aligned on the other side.
        dc->SetTextAlign(TA_CENTER | TA_BOTTOM);
        const CPoint p = view->RPtoLP(base + n * t);
        dc->TextOut(p.x, p.y, m_strText1);
    }
    if (!m_strText2.empty()) {
        dc->SetTextAlign(TA_CENTER | TA_TOP);
        const CPoint p = view->RPtoLP(base - n * t);
        dc->TextOut(p.x, p.y, m_strText2);
    }
    // Restores alignment and font, so the device is left as it was found.
    dc->SetTextAlign(oldAlign);
    dc->SelectObject(oldFont);
}

void CDimensionArray::AddNew(const CDimensionLine* line) {
    if (line == nullptr) return;
    // Stores a copy, so later changes to the caller's line do not reach the list.
    m_lines.push_back(std::make_unique<CDimensionLine>(*line));
}

CDimensionLine* CDimensionArray::GetAt(int i) {
    return CheckedAt(m_lines, i).get();
}
const CDimensionLine* CDimensionArray::GetAt(int i) const {
    return CheckedAt(m_lines, i).get();
}

void CDimensionArray::Draw(CViewInfo* view, COLORREF lineColor, COLORREF textColor) const {
    if (view == nullptr || view->m_pDC == nullptr) return;
    CDrawDevice* dc = view->m_pDC;
    // Pen and text colour are set once for all the lines, which draw with the device's current
    // ones.
    const CPen oldPen = dc->SelectObject(CPen(PS_SOLID, 1, lineColor));
    const COLORREF oldText = dc->SetTextColor(textColor);
    for (const auto& line : m_lines)
        line->Draw(view);
    dc->SetTextColor(oldText);
    dc->SelectObject(oldPen);
}
