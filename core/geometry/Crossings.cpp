/*
 * Finds where straight segments and polylines cross, within a tolerance, and builds the small
 * rectangle and axis-parallel line shapes. Each polyline search walks segment pairs and skips
 * pairs whose tolerance-widened boxes are disjoint. It intersects the unbounded lines with
 * GetLineCross and keeps a point only when SnapOnto accepts it for both segments, which may move
 * it onto a segment end. Results are appended to the output polyline, which then gets a
 * DeleteSamePoint pass. The self-crossing search uses fixed tolerances instead of the parameter.
 */
#include "core/geometry/Crossings.h"

#include <algorithm>
#include <cmath>

namespace {
// X lies on the segment, or is moved onto one of its ends when within the tolerance of it.
bool SnapOnto(const CDLine& line, CDPoint& x, double tolerance) {
    // A point already within the tolerance is kept unmoved. Otherwise it is moved onto an end
    // within reach; when both ends qualify, as on a segment shorter than the tolerance, the end
    // point wins because it is tested last.
    if (line.IsOnline(x, tolerance)) return true;
    if (!x.IsValid()) return false;
    bool on = false;
    const CDPoint s = line.GetStartPoint();
    if (s.IsValid() && x.Dist(s) <= tolerance) {
        x.x = s.x;
        x.y = s.y;
        on = true;
    }
    const CDPoint e = line.GetEndPoint();
    if (e.IsValid() && x.Dist(e) <= tolerance) {
        x.x = e.x;
        x.y = e.y;
        on = true;
    }
    return on;
}

bool Usable(const CDLine& line) {
    // A segment of no length, or with an undefined start or vector, has no direction to cross
    // with.
    return line.start.IsValid() && line.vector.IsValid() && line.GetLength() > 0.0;
}

CDLine Segment(const CDPoly& p, int i) {
    CDLine line;
    line.SetLinePoint(p.GetPoint(i), p.GetPoint(i + 1));
    return line;
}

// The extent of a segment widened so that every point that IsOnline accepts lies inside it (the
// tolerance is a parameter difference for slanted segments), plus one more tolerance for a
// crossing that is then moved onto an end of the other segment.
struct CrossingsBox {
    double x0, x1, y0, y1;
};

CrossingsBox Widened(const CDLine& l, double tolerance) {
    // The margin grows with the vector's coordinates: tolerance 1e-9 and vector (3, 4) give m =
    // 3e-9 × 8 = 2.4e-8 on each side.
    const double m = (2.0 * tolerance + 1e-9) * (1.0 + std::fabs(l.vector.x) + std::fabs(l.vector.y));
    const double ex = l.start.x + l.vector.x, ey = l.start.y + l.vector.y;
    return {std::min(l.start.x, ex) - m, std::max(l.start.x, ex) + m, std::min(l.start.y, ey) - m,
            std::max(l.start.y, ey) + m};
}

bool Apart(const CrossingsBox& a, const CrossingsBox& b) {
    // Boxes that only touch at an edge are not apart, so their segments are still examined.
    return a.x1 < b.x0 || b.x1 < a.x0 || a.y1 < b.y0 || b.y1 < a.y0;
}

// The crossings of the segments of a with one segment lb, appended to out.
void CollectWith(const CDPoly& a, const CDLine& lb, CDPoly* out, double tolerance) {
    const int na = a.GetSize();
    // An undefined lb gets no box, so every segment of a goes on to GetLineCross, which returns an
    // undefined point for it.
    const bool boxed = lb.start.IsValid() && lb.vector.IsValid();
    const CrossingsBox boxB = boxed ? Widened(lb, tolerance) : CrossingsBox{};
    for (int i = 0; i + 1 < na; ++i) {
        const CDLine la = Segment(a, i);
        // A crossing must lie in both widened extents; far segments are skipped unexamined, before
        // the length of the segment is asked for.
        if (boxed && Apart(boxB, Widened(la, tolerance))) continue;
        if (!Usable(la)) continue;
        CDPoint x = GetLineCross(&lb, &la);
        if (!x.IsValid()) continue;
        // Both snaps must succeed, and their order matters: a crossing moved onto an end of lb is
        // then tested at that end against la.
        if (!SnapOnto(lb, x, tolerance)) continue;
        if (!SnapOnto(la, x, tolerance)) continue;
        out->AddNew(x.x, x.y, 0);
    }
}
}  // namespace

void RectanglePoly(const CDPoint& p, const CDPoint& q, CDPoly* out) {
    if (out == nullptr) return;
    out->Init();
    // With equal x, q becomes s. For p (2, 5) and q (0, 1), the ring runs (0, 1), (2, 1), (2, 5),
    // (0, 5), (0, 1).
    const CDPoint& s = p.x < q.x ? p : q;
    const CDPoint& t = p.x < q.x ? q : p;
    const double sx = s.x, sy = s.y, tx = t.x, ty = t.y;
    out->AddNew(sx, sy, 0);
    out->AddNew(tx, sy, 0);
    out->AddNew(tx, ty, 0);
    out->AddNew(sx, ty, 0);
    out->AddNew(sx, sy, 0);
}

void RectanglePoly(const CDPoint& centre, double width, double height, CDPoly* out) {
    RectanglePoly(CDPoint(centre.x - width / 2, centre.y - height / 2),
                  CDPoint(centre.x + width / 2, centre.y + height / 2), out);
}

void LinePolyY(double y, double x1, double x2, CDPoly* out) {
    if (out == nullptr || !IsValidValue(y) || !IsValidValue(x1) || !IsValidValue(x2)) return;
    out->Init();
    out->AddNew(std::min(x1, x2), y, 0);
    out->AddNew(std::max(x1, x2), y, 0);
}

void LinePolyY(double y, double x1, double x2, CDLine* out) {
    if (out == nullptr) return;
    CDPoly p;
    LinePolyY(y, x1, x2, &p);
    *out = p.GetLine(0);
}

void LinePolyX(double x, double y1, double y2, CDPoly* out) {
    if (out == nullptr || !IsValidValue(x) || !IsValidValue(y1) || !IsValidValue(y2)) return;
    out->Init();
    out->AddNew(x, std::max(y1, y2), 0);
    out->AddNew(x, std::min(y1, y2), 0);
}

void LinePolyX(double x, double y1, double y2, CDLine* out) {
    if (out == nullptr) return;
    CDPoly p;
    LinePolyX(x, y1, y2, &p);
    *out = p.GetLine(0);
}

double Det(const CDPoint& a, const CDPoint& b) {
    if (!IsValidValue(a.x) || !IsValidValue(a.y) || !IsValidValue(b.x) || !IsValidValue(b.y)) return UNDEF_VALUE;
    const double d = a.x * b.y - a.y * b.x;
    return std::fabs(d) < 1e-13 ? 0.0 : d;
}

CDPoint GetLineCross(const CDLine* line1, const CDLine* line2) {
    if (line1 == nullptr || line2 == nullptr) return CDPoint();
    const CDPoint& s1 = line1->start;
    const CDPoint& v1 = line1->vector;
    const CDPoint& s2 = line2->start;
    const CDPoint& v2 = line2->vector;
    if (!v1.IsValid() || !v2.IsValid() || !s1.IsValid() || !s2.IsValid()) return CDPoint();
    // t solves s1 + t·v1 = s2 + u·v2 by crossing both sides with v2. For s1 (0, 0), v1 (2, 0), s2
    // (1, -1), v2 (0, 2): det = -4, t = -2 / -4 = 0.5, giving (1, 0). t is not held to [0, 1].
    const double det = v2.x * v1.y - v2.y * v1.x;
    if (std::fabs(det) < 1e-13) return CDPoint();
    const double wx = s2.x - s1.x;
    const double wy = s2.y - s1.y;
    const double t = (v2.x * wy - v2.y * wx) / det;
    return CDPoint(s1.x + t * v1.x, s1.y + t * v1.y);
}

bool SegmentsApart(const CDLine& a, const CDLine& b, double tolerance) {
    if (tolerance == 0.0) tolerance = 1e-9;
    return Usable(a) && Usable(b) && Apart(Widened(a, tolerance), Widened(b, tolerance));
}

void CrossPointAry(const CDPoly* a, const CDPoly* b, CDPoly* out, double tolerance) {
    if (out == nullptr) return;
    out->Init();
    if (a == nullptr || b == nullptr) return;
    if (tolerance == 0.0) tolerance = 1e-9;
    const int nb = b->GetSize();
    // b's segments form the outer loop, which orders the output along b. A crossing at a vertex
    // shared by consecutive segments is found from each of them before the DeleteSamePoint pass.
    for (int j = 0; j + 1 < nb; ++j)
        CollectWith(*a, Segment(*b, j), out, tolerance);
    out->DeleteSamePoint(tolerance);
}

void CrossPointAry(const CDPoly* poly, const CDLine* line, CDPoly* out, double tolerance) {
    if (out == nullptr) return;
    out->Init();
    if (poly == nullptr || line == nullptr) return;
    if (tolerance == 0.0) tolerance = 1e-9;
    // The line stands for a two-point polyline from its start to its end point.
    CDLine lb;
    lb.SetLinePoint(line->GetStartPoint(), line->GetEndPoint());
    CollectWith(*poly, lb, out, tolerance);
    out->DeleteSamePoint(tolerance);
}

void CrossPointSelf(const CDPoly* poly, CDPoly* out) {
    if (out == nullptr) return;
    out->Init();
    if (poly == nullptr) return;
    const int n = poly->GetSize();
    // Fewer than four points make at most two segments, and those are adjacent.
    if (n < 4) return;
    for (int i = 0; i + 1 < n; ++i) {
        const CDLine li = Segment(*poly, i);
        if (!Usable(li)) continue;
        // Starting at i + 2 leaves out segment i's neighbour. A closed ring's first and last
        // segments are still paired, and the end check below drops their shared point.
        for (int j = i + 2; j + 1 < n; ++j) {
            const CDLine lj = Segment(*poly, j);
            if (!Usable(lj)) continue;
            const CDPoint x = GetLineCross(&li, &lj);
            if (!x.IsValid()) continue;
            if (!li.IsOnline(x, 1e-9) || !lj.IsOnline(x, 1e-9)) continue;
            // Only the ends of lj are excluded. For points (0, 0), (2, 2), (2, 0), (0, 2), the
            // first and last segments cross at (1, 1), and that point is kept.
            if (x.Dist(lj.GetStartPoint()) < 1e-5 || x.Dist(lj.GetEndPoint()) < 1e-5) continue;
            out->AddNew(x.x, x.y, 0);
        }
    }
    out->DeleteSamePoint(1e-9);
}
