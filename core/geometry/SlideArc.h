#pragma once
// Slip lines of slip circles: the lower half circle, run from left to right, with vertical legs
// rising 2000 m above the centre's level so that they clear any terrain.
#include "core/geometry/CCompoundLine.h"
#include "core/geometry/CDPoint.h"

void CreateSlideArc(const CDPoint& centre, double radius, CCompoundLine* out);
// The same line with one end of the arc moved to the point p of the circle.
void CreateSlideArc2(const CDPoint& centre, double radius, const CDPoint& p, bool pIsLeftEnd,
                     CCompoundLine* out);
