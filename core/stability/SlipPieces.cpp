#include "core/stability/SlipPieces.h"

#include <cmath>

SlipPieces::SlipPieces(const CCompoundLine& slip) : m_slip(slip) {
    m_count = std::max(0, std::min(slip.GetSize(), slip.GetCurves().GetSize()) - 1);
    for (int i = 0; i < m_count && i < kKept; ++i) {
        m_kept[static_cast<size_t>(i)] = Make(i);
        FindRange(i, m_findLo[static_cast<size_t>(i)], m_findHi[static_cast<size_t>(i)]);
    }
    // Every piece that can cross anything has a say; a piece of another kind leaves no bound.
    double floor = HUGE_VAL, ceiling = -HUGE_VAL;
    for (int i = 0; i < m_count; ++i) {
        const Piece s = Get(i);
        if (!s.valid) continue;
        floor =
            s.clearable ? std::min(floor, s.cy - s.r - (2e-6 + 1e-12 * (s.r + std::fabs(s.cy)))) : -HUGE_VAL;
        ceiling = s.side == 2 && s.top == s.top ? std::max(ceiling, s.top) : HUGE_VAL;
    }
    m_floor = floor;
    m_ceiling = ceiling;
    if (m_count == 1) {
        const Piece& s = m_kept[0];
        m_lone = s.valid && s.clearable;
        m_loneInner = s.clearInner;
    }
}

SlipPieces::Piece SlipPieces::Make(int i) const {
    Piece s;
    const CDPoint* p = m_slip.GetPoly().GetAt(i);
    const CDPoint* q = m_slip.GetPoly().GetAt(i + 1);
    s.curve = m_slip.GetCurve(i);
    s.valid = p->IsValid() && q->IsValid();
    s.px = p->x;
    s.py = p->y;
    s.qx = q->x;
    s.qy = q->y;
    s.lo = std::min(p->x, q->x) - kCrossTol;
    s.hi = std::max(p->x, q->x) + kCrossTol;
    const CQuadCurve& c = *s.curve;
    if (c.kind != CQuadCurve::KIND_CIRCLE) return s;
    s.circle = true;
    c.GetCircleInfo(s.cx, s.cy, s.r);
    s.clearable = std::isfinite(s.cx) && std::isfinite(s.cy) && s.r > kCircleClear && std::isfinite(s.r);
    s.clearInner = (s.r - kCircleClear) * (s.r - kCircleClear);
    s.clearOuter = (s.r + kCircleClear) * (s.r + kCircleClear);
    s.plain = c.A == 1.0 && c.B == 1.0 && c.C == 0.0 && std::isfinite(c.D) && std::isfinite(c.E) &&
              std::isfinite(c.F) && IsValidValue(c.D) && IsValidValue(c.E) && IsValidValue(c.F);
    if (!(c.A == 1.0 && c.B == 1.0 && c.C == 0.0) || (c.branch != 1 && c.branch != 2) ||
        !std::isfinite(s.cx) || !std::isfinite(s.cy) || !std::isfinite(s.r) || !std::isfinite(s.lo) ||
        !std::isfinite(s.hi) || !std::isfinite(c.F))
        return s;
    // A crossing c passes the curve's test: |Value(c)| < 3.2e-7 as rounded, so the square of its
    // distance from the centre is within v of r² (v takes in every rounding: of Value, of r and
    // of what follows), and |c.x − cx| <= dx: it lies at least depth from the centre's height.
    // The test's angle lets a point stray past that height by less than slack (the rounding of
    // acos near 0), which a depth of twice as much rules out.
    const double size =
        1.0 + std::fabs(s.cx) + std::fabs(s.cy) + s.r + std::max(std::fabs(s.lo), std::fabs(s.hi));
    const double v = 1e-6 + 1e-12 * size * size;
    const double dx = std::max(std::fabs(s.lo - kTol - s.cx), std::fabs(s.hi + kTol - s.cx));
    const double rise = s.r * s.r - v - dx * dx;
    const double slack = 1e-7 * (size + 1.0);
    const double depth = rise > 0.0 ? std::sqrt(rise) : 0.0;
    const double away = depth > 2.0 * slack ? depth - 2e-9 * size : -slack;
    s.side = c.branch;
    s.top = c.branch == 2 ? s.cy - away : s.cy + away;
    // GetY solves y² + E y + (x² + D x + F) = 0: its discriminant, 4 (r² - (x - cx)²), is rounded
    // by less than 1e-13 size², and snapped to 0 below 1e-13, so the lower root strays by less
    // than 4e-7 size. A point inside the circle by 2 gap lies over the piece by more than gap / 2
    // (the vertical distance to the arc is at least half the radial one), one under the centre
    // outside it by 2 gap and within xin of the centre's x under it by as much; the squared
    // distances are rounded by far less than gap r. A circle small beside size has no gap.
    const double gap = 1e-6 * size;
    if (c.branch == 2 && s.r > 1e-4 * size && s.r > 8.0 * gap) {
        s.gap = gap;
        s.inner = (s.r - 2.0 * gap) * (s.r - 2.0 * gap);
        s.outer = (s.r + 2.0 * gap) * (s.r + 2.0 * gap);
        s.xin = s.r - 2.0 * gap;
    }
    return s;
}
