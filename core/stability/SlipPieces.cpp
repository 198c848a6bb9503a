#include "core/stability/SlipPieces.h"

#include <cmath>

SlipPieces::SlipPieces(const CCompoundLine& slip) : m_slip(slip) {
    m_count = std::max(0, std::min(slip.GetSize(), slip.GetCurves().GetSize()) - 1);
    for (int i = 0; i < m_count && i < kKept; ++i)
        m_kept[static_cast<size_t>(i)] = Make(i);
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
    if (!(c.A == 1.0 && c.B == 1.0 && c.C == 0.0) || (c.branch != 1 && c.branch != 2) || !std::isfinite(s.cx) ||
        !std::isfinite(s.cy) || !std::isfinite(s.r) || !std::isfinite(s.lo) || !std::isfinite(s.hi) ||
        !std::isfinite(c.F))
        return s;
    // A crossing c passes the curve's test: |Value(c)| < 3.2e-7 as rounded, so the square of its
    // distance from the centre is within v of r² (v takes in every rounding: of Value, of r and
    // of what follows), and |c.x − cx| <= dx: it lies at least depth from the centre's height.
    // The test's angle lets a point stray past that height by less than slack (the rounding of
    // acos near 0), which a depth of twice as much rules out.
    const double size = 1.0 + std::fabs(s.cx) + std::fabs(s.cy) + s.r + std::max(std::fabs(s.lo), std::fabs(s.hi));
    const double v = 1e-6 + 1e-12 * size * size;
    const double dx = std::max(std::fabs(s.lo - kTol - s.cx), std::fabs(s.hi + kTol - s.cx));
    const double rise = s.r * s.r - v - dx * dx;
    const double slack = 1e-7 * (size + 1.0);
    const double depth = rise > 0.0 ? std::sqrt(rise) : 0.0;
    const double away = depth > 2.0 * slack ? depth - 2e-9 * size : -slack;
    s.side = c.branch;
    s.top = c.branch == 2 ? s.cy - away : s.cy + away;
    return s;
}
