/*
 * Implements point storage and the unit vector, plus free helpers for distances, angles, direction
 * vectors and the crossing of two segments. CrossLL is the central piece. It rejects identical or
 * parallel pairs, reports a shared endpoint directly, and otherwise intersects the two lines
 * through slope and intercept. It then encodes which of the two segments actually contains the
 * crossing.
 */
#include "core/geometry/CDPoint.h"

#include <cmath>

#include "platform/Archive.h"

void CDPoint::Store(CArchive& ar) const {
    ar << x << y << static_cast<int32_t>(flag);
}

void CDPoint::Load(CArchive& ar) {
    int32_t f = 0;
    // The flag is stored and read back unchanged.
    ar >> x >> y >> f;
    // No record has a place for a coordinate that is no number: it reads as not set.
    if (!std::isfinite(x)) x = UNDEF_VALUE;
    if (!std::isfinite(y)) y = UNDEF_VALUE;
    flag = f;
}

CDPoint CDPoint::GetVecUnit() const {
    // An undefined or near-zero vector gives the undefined point; the result always has flag 0.
    if (!IsValid()) return CDPoint();
    const double len = std::sqrt(x * x + y * y);
    if (len < 1e-9) return CDPoint();
    return CDPoint(x / len, y / len);
}

double NEAREQUAL() {
    return 1e-9;
}

double GetDistance(const CDPoint& p, const CDPoint& q) {
    // An undefined point measures as distance 0, the same as coinciding points.
    if (!p.IsValid() || !q.IsValid()) return 0.0;
    const double dx = std::fabs(p.x - q.x);
    const double dy = std::fabs(p.y - q.y);
    const double d = std::sqrt(dx * dx + dy * dy);
    return d < 1e-9 ? 0.0 : d;
}

double GetDistance(const CDPoint* p, const CDPoint* q) {
    return GetDistance(*p, *q);
}

double MyAtan(const CDPoint& p, const CDPoint& q) {
    // The angle of the direction from p to q, in -π..π.
    return std::atan2(q.y - p.y, q.x - p.x);
}

double GetSubAngle(const CDPoint& p, const CDPoint& q, const CDPoint& r) {
    // The turn from direction p→r to direction p→q, brought into 0..2π. With p at the origin, q
    // (0,1) and r (1,0) it is π/2; exchanging q and r gives -π/2 + 2π = 3π/2.
    double a = std::atan2(q.y - p.y, q.x - p.x) - std::atan2(r.y - p.y, r.x - p.x);
    if (a < 0.0) a += 6.283185307179586;
    return a;
}

CDPoint GetAngleVec(double angle) {
    double c = std::cos(angle);
    double s = std::sin(angle);
    // Snapping tiny values makes GetAngleVec(π/2) exactly (0,1) rather than a residue of about
    // 6e-17 in x.
    if (std::fabs(c) < 1e-13) c = 0.0;
    if (std::fabs(s) < 1e-13) s = 0.0;
    return CDPoint(c, s);
}

namespace {
bool OnSegment(double tolerance, const CDPoint& c, const CDPoint& p1, const CDPoint& p2) {
    // Ends within the tolerance count. Otherwise c is tested only along the segment's longer axis,
    // strictly between the ends, so c is taken to lie on the line already.
    if (c.Dist(p1) < tolerance || c.Dist(p2) < tolerance) return true;
    if (std::fabs(p1.x - p2.x) > std::fabs(p1.y - p2.y)) {
        const double lo = std::fmin(p1.x, p2.x), hi = std::fmax(p1.x, p2.x);
        return c.x > lo && c.x < hi;
    }
    const double lo = std::fmin(p1.y, p2.y), hi = std::fmax(p1.y, p2.y);
    return c.y > lo && c.y < hi;
}
}  // namespace

int CrossLL(double tolerance, const CDPoint* a1, const CDPoint* a2, const CDPoint* b1, const CDPoint* b2,
            CDPoint& cross) {
    // The same segment in either direction gives -1; == here means within 1e-5.
    if ((*a1 == *b1 && *a2 == *b2) || (*a1 == *b2 && *a2 == *b1)) return -1;
    const bool aSteep = std::fabs(a1->x - a2->x) < 1e-8;
    const bool bSteep = std::fabs(b1->x - b2->x) < 1e-8;
    const bool aFlat = std::fabs(a1->y - a2->y) < 1e-8;
    const bool bFlat = std::fabs(b1->y - b2->y) < 1e-8;
    // Two near-vertical or two near-horizontal segments give -1 even when they overlap.
    if ((aSteep && bSteep) || (aFlat && bFlat)) return -1;

    // A shared endpoint is returned as the crossing without computing it: 3 when a tolerance is
    // given, 0 when it is 0.
    if (*a1 == *b1 || *a1 == *b2) {
        cross = *a1;
        return tolerance != 0.0 ? 3 : 0;
    }
    if (*a2 == *b1 || *a2 == *b2) {
        cross = *a2;
        return tolerance != 0.0 ? 3 : 0;
    }

    if (aSteep) {
        // Only a is vertical here, since both vertical returned earlier; the x comes from a and
        // the y from b's line equation.
        const double m2 = (b2->y - b1->y) / (b2->x - b1->x);
        cross.x = a1->x;
        cross.y = b1->y - b1->x * m2 + cross.x * m2;
    } else if (bSteep) {
        const double m1 = (a2->y - a1->y) / (a2->x - a1->x);
        const double c1 = a1->y - a1->x * m1;
        cross.x = b1->x;
        cross.y = cross.x * m1 + c1;
    } else {
        const double m1 = (a2->y - a1->y) / (a2->x - a1->x);
        const double c1 = a1->y - a1->x * m1;
        const double m2 = (b2->y - b1->y) / (b2->x - b1->x);
        const double c2 = b1->y - b1->x * m2;
        // Slopes of nearly equal size and the same sign count as parallel. Example: a (0,0)-(2,2)
        // has m1 = 1, c1 = 0; b (0,2)-(2,0) has m2 = -1, c2 = 2; so x = 2/2 = 1 and y = 1, inside
        // both, giving 3.
        if (std::fabs(std::fabs(m1) - std::fabs(m2)) < 1e-6 && m1 * m2 > 0.0) return -1;
        cross.x = (c2 - c1) / (m1 - m2);
        // A horizontal segment supplies its own y exactly instead of a value recomputed from a
        // slope.
        if (aFlat)
            cross.y = a1->y;
        else if (bFlat)
            cross.y = b1->y;
        else
            cross.y = cross.x * m1 + c1;
    }

    const bool onA = OnSegment(tolerance, cross, *a1, *a2);
    const bool onB = OnSegment(tolerance, cross, *b1, *b2);
    // Bit 1 means the crossing lies on a and bit 2 that it lies on b; 0 means the lines cross
    // outside both.
    return (onA ? 1 : 0) + (onB ? 2 : 0);
}
