/*
 * Geometry steps for the body builders: the far end of a ray at a gradient, the first crossing of
 * a segment with a polyline, where a point lies along a polyline, and the piece of a polyline
 * between two points on it. DamLocate supplies the positions that DamAppendPiece compares to
 * choose the direction of its walk.
 */
#include "core/embankment/DamGeometry.h"

#include <cmath>

#include "core/geometry/CDLine.h"
#include "core/geometry/Crossings.h"

// The ray always drops DAM_RAY_LENGTH and runs n times that sideways; for n = 2 to the right the
// end is from + (4000, -2000).
CDPoint DamRayEnd(const CDPoint& from, double n, bool toRight) {
    const double dx = DAM_RAY_LENGTH * n;
    return from + CDPoint(toRight ? dx : -dx, -DAM_RAY_LENGTH);
}

bool DamRayCross(const CDPoly& line, const CDPoint& a, const CDPoint& b, CDPoint& cross) {
    if (!a.IsValid() || !b.IsValid() || line.GetSize() < 2) return false;
    const CDLine ray(a, b);
    CDPoly hits;
    CrossPointAry(&line, &ray, &hits, 0);
    if (hits.GetSize() == 0) return false;
    cross = hits.GetPoint(0);
    // The crossing's flag is cleared so the point handed back carries no mark from the crossing
    // search.
    cross.flag = 0;
    return true;
}

DamPathPos DamLocate(const CDPoly& path, const CDPoint& p) {
    DamPathPos best;
    double bestDist = 0;
    const int n = path.GetSize();
    // A one-point path is placed on segment 0 at distance 0 without measuring anything.
    if (n == 1) {
        best.segment = 0;
        return best;
    }
    for (int i = 0; i + 1 < n; ++i) {
        const CDPoint a = path.GetPoint(i);
        const CDPoint b = path.GetPoint(i + 1);
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double len2 = dx * dx + dy * dy;
        double t = 0;
        // t is the projection of p onto the segment, clamped to 0..1 so the foot stays on the
        // segment; a zero-length segment keeps t = 0, its start point.
        if (len2 > 0) t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2;
        t = std::fmax(0.0, std::fmin(1.0, t));
        const double fx = a.x + t * dx - p.x, fy = a.y + t * dy - p.y;
        const double d = std::sqrt(fx * fx + fy * fy);
        // A later segment must be closer by more than 1e-12 to win, so on a tie, such as a shared
        // vertex, the earlier segment keeps p.
        if (best.segment < 0 || d < bestDist - 1e-12) {
            best.segment = i;
            best.along = t * std::sqrt(len2);
            bestDist = d;
        }
    }
    return best;
}

void DamAppendPiece(const CDPoly& path, const CDPoint& a, const CDPoint& b, CDPoly& out) {
    if (path.GetSize() == 0) return;
    const DamPathPos pa = DamLocate(path, a);
    const DamPathPos pb = DamLocate(path, b);
    out.AddNew(a);
    // Forward, the vertices after a's segment start up to the start of b's segment are added; with
    // a on segment 1 and b on segment 3 this gives a, P2, P3, b. Backward, with a on segment 3 and
    // b on segment 1, i runs 3 then 2, giving a, P3, P2, b.
    if (!(pb < pa)) {
        for (int i = pa.segment + 1; i <= pb.segment; ++i)
            out.AddNew(path.GetPoint(i));
    } else {
        for (int i = pa.segment; i > pb.segment; --i)
            out.AddNew(path.GetPoint(i));
    }
    out.AddNew(b);
}
