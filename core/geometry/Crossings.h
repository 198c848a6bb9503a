#pragma once
// Crossings of straight lines and polylines, and the small builders they use. Inputs are never
// changed; outputs are reset first (the polyline forms of LinePolyY and LinePolyX excepted) and
// computed points carry flag 0. A tolerance of 0 means 1e-9.
#include "core/geometry/CDLine.h"
#include "core/geometry/CDPoint.h"
#include "core/geometry/CDPoly.h"

// The closed five-point ring of the rectangle with corners p and q.
void RectanglePoly(const CDPoint& p, const CDPoint& q, CDPoly* out);
void RectanglePoly(const CDPoint& centre, double width, double height, CDPoly* out);

// Horizontal line at y from the smaller to the larger x; untouched when an argument is undefined.
void LinePolyY(double y, double x1, double x2, CDPoly* out);
void LinePolyY(double y, double x1, double x2, CDLine* out);
// Vertical line at x from the larger to the smaller y; untouched when an argument is undefined.
void LinePolyX(double x, double y1, double y2, CDPoly* out);
void LinePolyX(double x, double y1, double y2, CDLine* out);

// a.x * b.y - a.y * b.x, 0 below 1e-13, -9e32 with an undefined coordinate.
double Det(const CDPoint& a, const CDPoint& b);

// The crossing of the two unbounded lines; undefined for parallel lines or undefined vectors.
CDPoint GetLineCross(const CDLine* line1, const CDLine* line2);
inline CDPoint GetLineCross(const CDLine& line1, const CDLine& line2) {
    return GetLineCross(&line1, &line2);
}

// Crossings of two polylines in the order of b. Parallel segments never cross, even overlapping.
void CrossPointAry(const CDPoly* a, const CDPoly* b, CDPoly* out, double tolerance);
// Crossings of a polyline with one segment.
void CrossPointAry(const CDPoly* poly, const CDLine* line, CDPoly* out, double tolerance);
// The segments lie so far apart that the searches above pass them over unexamined: each
// widened by what the tolerance (1e-9 when 0) lets a crossing stray from it, their boxes do not
// meet. False when either is undefined or of no length.
bool SegmentsApart(const CDLine& a, const CDLine& b, double tolerance);
// Where a polyline crosses itself; adjacent segments never count.
void CrossPointSelf(const CDPoly* poly, CDPoly* out);
