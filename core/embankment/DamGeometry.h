#pragma once
// Small geometry steps shared by the body-line and zone-polygon builders.
#include "core/geometry/CDPoint.h"
#include "core/geometry/CDPoly.h"

// Slopes, faces and layer boundaries are laid as rays of this length.
inline constexpr double DAM_RAY_LENGTH = 2000.0;

// The far end of the ray from a point going down at gradient 1:N, to the right or the left.
CDPoint DamRayEnd(const CDPoint& from, double n, bool toRight);

// The first crossing of the segment a-b with the line (crossing tolerance 0); false when none.
bool DamRayCross(const CDPoly& line, const CDPoint& a, const CDPoint& b, CDPoint& cross);

// Where a point lies along a polyline: the segment that holds it (nearest segment) and the
// distance from that segment's start. -1 for an empty line.
struct DamPathPos {
    int segment = -1;
    double along = 0;
    bool operator<(const DamPathPos& o) const {
        return segment < o.segment || (segment == o.segment && along < o.along);
    }
};
DamPathPos DamLocate(const CDPoly& path, const CDPoint& p);

// Appends to out the piece of the path from a to b (both on it) in the path's direction,
// a and b included. When b lies before a the piece runs backwards along the path.
void DamAppendPiece(const CDPoly& path, const CDPoint& a, const CDPoint& b, CDPoly& out);
