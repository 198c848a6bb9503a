/*
 * Holds the area, pitches and axis mode of the drawing grid, stores it in an archive, and draws
 * the axes, grid lines, ticks and labels for that area. Load reads into a fresh CPrmGrid and hands
 * it to Copy, which takes every field except m_bModify. GetStepPositions yields the positions from
 * RoundPitch of the lower bound up to the upper bound, and Draw uses it for both grid lines and
 * labelled ticks.
 */
#include "core/model/CPrmGrid.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/base/NumericValues.h"
#include "core/geometry/CViewInfo.h"
#include "platform/Archive.h"

// The default area runs from 0 to 100 across and 0 to 50 up, with every pitch at 10, no auto
// adjust and axes only.
void CPrmGrid::Init() {
    m_dXmin = 0.0;
    m_dYmin = 0.0;
    m_dXmax = 100.0;
    m_dYmax = 50.0;
    m_dGridPitchX = 10.0;
    m_dGridPitchY = 10.0;
    m_dLabelPitchX = 10.0;
    m_dLabelPitchY = 10.0;
    m_nAutoAdjust = 0;
    m_dMarginY = 10.0;
    m_nAxisMode = AXIS_ONLY;
}

// The version is unused, so every version has the same layout; Load must read in this order.
void CPrmGrid::Store(CArchive& ar, int /*version*/) const {
    ar << m_dXmin << m_dYmin << m_dXmax << m_dYmax << m_dGridPitchX << m_dGridPitchY << m_dLabelPitchX
       << m_dLabelPitchY;
    ar << static_cast<int32_t>(m_nAutoAdjust) << m_dMarginY << static_cast<int32_t>(m_nAxisMode);
}

void CPrmGrid::Load(CArchive& ar, int /*version*/) {
    CPrmGrid read;
    int32_t autoAdjust = 0;
    int32_t axisMode = 0;
    ar >> read.m_dXmin >> read.m_dYmin >> read.m_dXmax >> read.m_dYmax >> read.m_dGridPitchX >>
        read.m_dGridPitchY >> read.m_dLabelPitchX >> read.m_dLabelPitchY;
    ar >> autoAdjust >> read.m_dMarginY >> axisMode;
    read.m_nAutoAdjust = autoAdjust;
    read.m_nAxisMode = axisMode;
    // Reading into a local means Copy receives a complete record, and m_bModify keeps its value.
    Copy(&read);
}

void CPrmGrid::Copy(const CPrmGrid* other) {
    if (other == nullptr || other == this) return;
    const bool modify = m_bModify;
    *this = *other;
    m_bModify = modify;
}

bool CPrmGrid::IsSame(const CPrmGrid* other) const {
    if (other == nullptr) return false;
    return m_dXmin == other->m_dXmin && m_dYmin == other->m_dYmin && m_dXmax == other->m_dXmax &&
           m_dYmax == other->m_dYmax && m_dGridPitchX == other->m_dGridPitchX &&
           m_dGridPitchY == other->m_dGridPitchY && m_dLabelPitchX == other->m_dLabelPitchX &&
           m_dLabelPitchY == other->m_dLabelPitchY && m_nAutoAdjust == other->m_nAutoAdjust &&
           m_dMarginY == other->m_dMarginY && m_nAxisMode == other->m_nAxisMode;
}

bool CPrmGrid::IsValid() const {
    if (m_dXmin == UNDEF_VALUE || m_dYmin == UNDEF_VALUE || m_dXmax == UNDEF_VALUE ||
        m_dYmax == UNDEF_VALUE) {
        return false;
    }
    // The margin is needed only when auto adjust is on.
    if (m_nAutoAdjust != 0 && m_dMarginY == UNDEF_VALUE) return false;
    // NaN fails these tests too.
    for (double pitch : {m_dGridPitchX, m_dGridPitchY, m_dLabelPitchX, m_dLabelPitchY}) {
        if (!(pitch > 0.0)) return false;
    }
    return true;
}

void CPrmGrid::Normalize() {
    // Swaps reversed bounds so that each minimum is no larger than its maximum.
    if (m_dXmin > m_dXmax) std::swap(m_dXmin, m_dXmax);
    if (m_dYmin > m_dYmax) std::swap(m_dYmin, m_dYmax);
}

double CPrmGrid::GetDistX() const {
    return std::fabs(m_dXmax - m_dXmin);
}

double CPrmGrid::GetDistY() const {
    return std::fabs(m_dYmax - m_dYmin);
}

double CPrmGrid::GetMaxDistXY() const {
    return std::max(GetDistX(), GetDistY());
}

double CPrmGrid::GetAspectXY() const {
    const double dx = GetDistX();
    // A zero-width area returns 0 instead of dividing by zero.
    if (dx == 0.0) return 0.0;
    return GetDistY() / dx;
}

CDPoint CPrmGrid::GetCenter() const {
    return CDPoint((m_dXmin + m_dXmax) / 2.0, (m_dYmin + m_dYmax) / 2.0);
}

std::vector<double> CPrmGrid::GetStepPositions(double lo, double hi, double pitch) {
    std::vector<double> positions;
    // A non-positive or NaN pitch, or an undefined or non-finite bound, gives no positions.
    if (!(pitch > 0.0) || lo == UNDEF_VALUE || hi == UNDEF_VALUE) return positions;
    if (!std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(pitch)) return positions;
    // A bound on the lines keeps a tiny pitch over a wide area from exhausting memory.
    constexpr size_t kMaxPositions = 100000;
    // Stepping starts at RoundPitch of lo and skips positions below lo, so only values from lo up
    // to hi plus 1e-9 are kept.
    double v = RoundPitch(lo, pitch);
    const double end = hi + 1e-9;
    while (v < end) {
        if (v >= lo) {
            if (positions.size() >= kMaxPositions) break;
            positions.push_back(v);
        }
        const double next = v + pitch;
        // Stops when adding the pitch no longer changes v, as when the pitch is below v's
        // precision: 1e16 + 1 equals 1e16.
        if (!(next > v)) break;
        v = next;
    }
    return positions;
}

void CPrmGrid::Draw(CViewInfo* view, CReg* /*reg*/, int textRate) {
    if (view == nullptr || view->m_pDC == nullptr) return;
    // Any other axis mode draws nothing, not even the axes.
    if (m_nAxisMode != AXIS_ONLY && m_nAxisMode != AXIS_GRID) return;
    CDrawDevice* dc = view->m_pDC;

    // Paper and the preview print small; Word pictures are scaled once more by the report.
    double s = 1.0;
    if (view->IsPrint() || view->IsPreview())
        s = 1.0 / 3.0;
    else if (view->IsWord())
        s = 2.0 / 3.0;
    double fontSize = 4.5;
    // The text rate applies only to output views with a nonzero textRate; for example, print with
    // textRate 0 gives 4.5 × 1/3 = 1.5.
    if (textRate != 0 && view->IsOutput()) fontSize *= view->m_dTextRate;
    fontSize *= s;

    const COLORREF grey = RGB(192, 192, 192);
    // The current pen, font and alignment are saved here and restored at the end.
    const CPen oldPen = dc->GetCurrentPen();
    const CFont oldFont = dc->GetCurrentFont();
    const unsigned oldAlign = dc->GetTextAlign();

    if (m_nAxisMode == AXIS_GRID) {
        dc->SelectObject(CPen(PS_DOT, 1, grey));
        for (double x : GetStepPositions(m_dXmin, m_dXmax, m_dGridPitchX))
            view->Line(x, m_dYmin, x, m_dYmax);
        for (double y : GetStepPositions(m_dYmin, m_dYmax, m_dGridPitchY))
            view->Line(m_dXmin, y, m_dXmax, y);
    }

    dc->SelectObject(CPen(PS_SOLID, 1, grey));
    view->Line(m_dXmin, m_dYmin, m_dXmax, m_dYmin);
    view->Line(m_dXmin, m_dYmin, m_dXmin, m_dYmax);

    // The tick is 3 mm in real units, scaled like the font, and labels sit 1.25 tick lengths from
    // the axis.
    const double t = 3.0 * view->Get1mmRP() * s;
    CFont horizontal;
    CFont turned;
    view->StandardFont(horizontal, fontSize, 0, true, FW_NORMAL);
    view->StandardFont(turned, fontSize, 270, true, FW_NORMAL);
    dc->SetTextAlign(TA_RIGHT | TA_TOP);
    dc->SelectObject(horizontal);
    const CSize zero = dc->GetTextExtent(L"0");

    // The y ticks hang left of x minimum, so they need it to be defined.
    if (IsValidValue(m_dXmin)) {
        for (double y : GetStepPositions(m_dYmin, m_dYmax, m_dLabelPitchY)) {
            view->Line(m_dXmin - t, y, m_dXmin, y);
            CPoint p = view->RPtoLP(m_dXmin - 1.25 * t, y);
            // Centres the text on its tick; Word pictures run y downward.
            p.y = SaturateLogicalSum(static_cast<long long>(p.y) +
                                     (view->IsWord() ? -zero.cy / 2 : zero.cy / 2));
            dc->TextOut(p.x, p.y, DoubleToStr(y, 0));
        }
    }
    dc->SelectObject(turned);
    // The x ticks hang below y minimum and use the turned font.
    if (IsValidValue(m_dYmin)) {
        for (double x : GetStepPositions(m_dXmin, m_dXmax, m_dLabelPitchX)) {
            view->Line(x, m_dYmin - t, x, m_dYmin);
            CPoint p = view->RPtoLP(x, m_dYmin - 1.25 * t);
            // The turned label moves one digit width back along logical x from its tick.
            p.x = SaturateLogicalSum(static_cast<long long>(p.x) - zero.cx);
            dc->TextOut(p.x, p.y, DoubleToStr(x, 0));
        }
    }

    dc->SelectObject(oldPen);
    dc->SelectObject(oldFont);
    dc->SetTextAlign(oldAlign);
}
