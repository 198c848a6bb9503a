#include "core/geometry/CurveCrossings.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/geometry/Crossings.h"

namespace {
bool CurveCrossingsUsable(const CDLine& line) {
    return line.start.IsValid() && line.vector.IsValid() && line.GetLength() > 0.0;
}

bool CurveCrossingsAllDefined(const CQuadCurve& c) {
    return IsValidValue(c.A) && IsValidValue(c.B) && IsValidValue(c.C) && IsValidValue(c.D) &&
           IsValidValue(c.E) && IsValidValue(c.F);
}

// The crossings of one segment with the curve, appended to out.
void CollectSegment(const CDLine& line, const CQuadCurve& curve, const CDPoint* keys, double tolerance,
                    std::vector<CDPoint>& out) {
    CDPoint p[2];
    GetLineCross(&line, &curve, p[0], p[1]);
    for (CDPoint& x : p) {
        if (!x.IsValid() || !line.IsOnline(x, tolerance)) continue;
        if (keys) {
            for (int k = 0; k < 4; ++k) {
                if (x.Dist(keys[k]) < 1e-5) x = keys[k];
            }
        }
        out.emplace_back(x.x, x.y);
    }
    if (keys && !p[0].IsValid() && !p[1].IsValid()) {
        // A segment that only touches the circle at a key point may have lost the double root
        // to rounding. Only key points on the curve's branch count: the top of a lower half
        // circle is no crossing of it.
        for (int k = 0; k < 4; ++k) {
            if (line.IsOnline(keys[k], tolerance) && curve.IsOnline(keys[k]))
                out.emplace_back(keys[k].x, keys[k].y);
        }
    }
}
}  // namespace

CircleReach::CircleReach(const CQuadCurve& curve) {
    if (curve.kind != CQuadCurve::KIND_CIRCLE || !(curve.A == 1.0 && curve.B == 1.0 && curve.C == 0.0))
        return;
    curve.GetCircleInfo(m_cx, m_cy, m_r);
    // A circle of no radius, or one whose coefficients are not all numbers, has no box.
    if (!(m_r > 0.0) || !std::isfinite(m_r) || !std::isfinite(m_cx) || !std::isfinite(m_cy) ||
        !std::isfinite(curve.F))
        return;
    // The centre is exact; r² = cx² + cy² - F is rounded by less than 1e-15 size², so r is off by
    // less than 1e-7 size.
    m_size = std::fabs(m_cx) + std::fabs(m_cy) + m_r + std::sqrt(std::fabs(curve.F));
    m_boxed = true;
}

bool CircleReach::Clear(const CDLine& segment, double tolerance) const {
    if (!m_boxed) return false;
    const double sx = segment.start.x, sy = segment.start.y, vx = segment.vector.x, vy = segment.vector.y;
    const double ex = sx + vx, ey = sy + vy;
    if (!((sx - sx) + (sy - sy) + (ex - ex) + (ey - ey) == 0.0)) return false;
    const double len = std::max(std::fabs(vx), std::fabs(vy));
    if (!(len > 0.0)) return false;
    const double big =
        std::max(std::max(std::fabs(sx), std::fabs(sy)), std::max(std::fabs(ex), std::fabs(ey)));
    // Roots: the discriminant's rounding (below 1e-13 (size + big)² over the squared length) and
    // its snap to 0 below 1e-13 move a crossing by less than 4e-7 (size + big) + 2e-7 / length;
    // a point on the segment lies within the tolerance over its length of its box.
    const double m = 1e-5 * (1.0 + big + m_size) + 1e-6 / len +
                     (2.0 * std::fabs(tolerance) + 1e-9) * (1.0 + std::fabs(vx) + std::fabs(vy));
    if (!std::isfinite(m)) return false;
    const double reach = m_r + m;
    return std::max(sx, ex) < m_cx - reach || std::min(sx, ex) > m_cx + reach ||
           std::max(sy, ey) < m_cy - reach || std::min(sy, ey) > m_cy + reach;
}

void GetLineCross(const CDLine* line, const CQuadCurve* curve, CDPoint& p1, CDPoint& p2) {
    GetLineRoots(line, curve, p1, p2);
    if (curve == nullptr || curve->branch == 0 || (!p1.IsValid() && !p2.IsValid())) return;
    if (!curve->IsOnline(p1)) p1 = CDPoint();
    if (!curve->IsOnline(p2)) p2 = CDPoint();
}

void GetLineRoots(const CDLine* line, const CQuadCurve* curve, CDPoint& p1, CDPoint& p2) {
    p1 = CDPoint();
    p2 = CDPoint();
    if (!line || !curve || !line->start.IsValid() || !line->vector.IsValid() ||
        !CurveCrossingsAllDefined(*curve))
        return;
    const double sx = line->start.x, sy = line->start.y;
    const double vx = line->vector.x, vy = line->vector.y;
    const CQuadCurve& c = *curve;
    const double a2 = c.A * vx * vx + c.B * vy * vy + c.C * vx * vy;
    const double a1 = 2.0 * (c.A * sx * vx + c.B * sy * vy) + c.C * (sx * vy + sy * vx) + c.D * vx + c.E * vy;
    const double a0 = c.A * sx * sx + c.B * sy * sy + c.C * sx * sy + c.D * sx + c.E * sy + c.F;
    double t1, t2;
    SolveQuadratic(a2, a1, a0, t1, t2);
    if (!IsValidValue(t1)) return;
    p1 = CDPoint(sx + t1 * vx, sy + t1 * vy);
    p2 = CDPoint(sx + t2 * vx, sy + t2 * vy);
}

void MergeConsecutive(std::vector<CDPoint>& points, double tolerance) {
    if (tolerance == 0.0) tolerance = 1e-9;
    if (points.size() < 2) return;
    // Each point is compared with its original predecessor, as a backward deletion does.
    CDPoint prev = points[0];
    size_t kept = 1;
    for (size_t k = 1; k < points.size(); ++k) {
        const CDPoint p = points[k];
        const bool same = p.IsValid() && prev.IsValid() && p.Dist(prev) < tolerance;
        if (!same) points[kept++] = p;
        prev = p;
    }
    points.resize(kept);
}

void CrossPointAry(const CDPoly* poly, const CQuadCurve* curve, std::vector<CDPoint>& out, double tolerance) {
    out.clear();
    if (!poly || !curve || !curve->IsCurve()) return;
    if (tolerance == 0.0) tolerance = 1e-9;
    CDPoint keys[4];
    const CDPoint* keyPtr = nullptr;
    if (curve->kind == CQuadCurve::KIND_CIRCLE) {
        double cx, cy, r;
        curve->GetCircleInfo(cx, cy, r);
        keys[0] = CDPoint(cx + r, cy);
        keys[1] = CDPoint(cx - r, cy);
        keys[2] = CDPoint(cx, cy + r);
        keys[3] = CDPoint(cx, cy - r);
        keyPtr = keys;
    }
    const CircleReach reach(*curve);
    const int n = poly->GetSize();
    for (int i = 0; i + 1 < n; ++i) {
        const CDLine line(poly->GetPoint(i), poly->GetPoint(i + 1));
        if (!CurveCrossingsUsable(line) || reach.Clear(line, tolerance)) continue;
        CollectSegment(line, *curve, keyPtr, tolerance, out);
    }
    MergeConsecutive(out, tolerance);
}

void CrossPointAry(const CDPoly* poly, const CQuadCurve* curve, CDPoly* out, double tolerance) {
    if (!out) return;
    out->Init();
    std::vector<CDPoint> points;
    CrossPointAry(poly, curve, points, tolerance);
    for (const CDPoint& p : points)
        out->AddNew(p.x, p.y, 0);
}

void CrossPointAry(const CDLine* line, const CQuadCurve* curve, CDPoly* out, double tolerance) {
    if (!out) return;
    out->Init();
    if (!line) return;
    CDPoly two;
    two.AddNew(line->GetStartPoint(), 0);
    two.AddNew(line->GetEndPoint(), 0);
    CrossPointAry(&two, curve, out, tolerance);
}

CQuadCurve GetCircle(const CDPoint& p1, double angle, const CDPoint& p2, int branch) {
    CQuadCurve result;
    CDLine normal;
    normal.SetLineVector(CDPoint(p1.x, p1.y), GetAngleVec(angle + std::numbers::pi / 2.0) * 2000.0);
    const CDLine chord(p1, p2);
    const CDLine bisector = chord.GetNormalLines(chord.GetMiddlePoint());
    const CDPoint o = GetLineCross(&normal, &bisector);
    // p2 on the tangent through p1: the normal and the bisector never meet. Rounding can make
    // them meet far away, so the distance of p2 from the tangent decides (1e-9 counts as 0).
    const double offTangent = p2.IsValid() && p1.IsValid() && IsValidValue(angle)
                                  ? -std::sin(angle) * (p2.x - p1.x) + std::cos(angle) * (p2.y - p1.y)
                                  : 0.0;
    if (!o.IsValid() || std::fabs(offTangent) < 1e-9) {
        result.kind = CQuadCurve::KIND_INVALID;
        return result;
    }
    double r = std::sqrt((p1.x - o.x) * (p1.x - o.x) + (p1.y - o.y) * (p1.y - o.y));
    if (r < 1e-9) r = 0.0;
    result.SetCircle(o.x, o.y, r, branch);
    return result;
}
