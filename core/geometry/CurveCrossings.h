#pragma once
// Crossings of straight lines and polylines with conic curves, and the circle through two
// points with a given tangent at the first. Inputs are never changed; outputs are reset first
// and computed points carry flag 0. A crossing tolerance of 0 means 1e-9.
#include <vector>

#include "core/geometry/CDLine.h"
#include "core/geometry/CDPoint.h"
#include "core/geometry/CDPoly.h"
#include "core/geometry/CQuadCurve.h"

// The two crossings of the unbounded line with the conic, in the order of the roots; a point
// off the curve's branch (when it has one) is left undefined.
void GetLineCross(const CDLine* line, const CQuadCurve* curve, CDPoint& p1, CDPoint& p2);
// The same before the branch is asked: the points where the line meets the whole conic (both
// undefined where it does not), for callers that ask the branch last.
void GetLineRoots(const CDLine* line, const CQuadCurve* curve, CDPoint& p1, CDPoint& p2);

// A circle x² + y² + D x + E y + F = 0 and the box about it that holds every crossing that
// GetLineCross, GetLineRoots and CrossPointAry find with a segment, up to a margin far wider than
// their rounding (the roots of a near tangent stray by about 1e-7 of the coordinates' size) and
// the tolerance with which a point counts as on the segment: a segment clear of that box gives no
// crossing. Other curves have no box.
class CircleReach {
public:
    explicit CircleReach(const CQuadCurve& curve);
    // The segment from start over vector lies clear of the box, for crossings on it within the
    // tolerance.
    bool Clear(const CDLine& segment, double tolerance) const;

private:
    bool m_boxed = false;
    double m_cx = 0.0, m_cy = 0.0, m_r = 0.0, m_size = 0.0;
};

// Crossings of the polyline's segments with the curve, in the polyline's order. For a circle,
// points within 1e-5 of a key point (right, left, top, bottom) snap onto it.
void CrossPointAry(const CDPoly* poly, const CQuadCurve* curve, CDPoly* out, double tolerance);
void CrossPointAry(const CDLine* line, const CQuadCurve* curve, CDPoly* out, double tolerance);
// The same into a plain list, for callers that cut many lines and keep the list's storage.
void CrossPointAry(const CDPoly* poly, const CQuadCurve* curve, std::vector<CDPoint>& out, double tolerance);

// Drops each point that lies closer than the tolerance (1e-9 when 0) to the point before it.
void MergeConsecutive(std::vector<CDPoint>& points, double tolerance);

// The circle tangent at p1 to the direction angle (radians) that passes through p2, with the
// given branch. Without such a circle (p2 on the tangent, coincident or undefined points) the
// answer is a curve of kind -1.
CQuadCurve GetCircle(const CDPoint& p1, double angle, const CDPoint& p2, int branch);
