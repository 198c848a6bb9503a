#pragma once
// Envelopes of polylines: the lower and upper envelope of two lines over their common x range,
// the part of one line that does not lie on another, and the single-valued form of a line that
// overhangs. Inputs are never changed; outputs are reset first.
#include "core/geometry/CDPoly.h"

// The lower envelope of a and b where both exist, a elsewhere.
void GetMinPointArray(const CDPoly* a, const CDPoly* b, CDPoly* out);
// The upper envelope of a and b where both exist, a elsewhere.
void GetMaxPointArray(const CDPoly* a, const CDPoly* b, CDPoly* out);
// The segments of a that do not lie on b, as one polyline; empty when a and b never cross.
void GetDifferentPoly(const CDPoly* a, const CDPoly* b, CDPoly* out);
// The line seen from above: one height per x, climbing vertically where the line arrives low.
void GetBuryHang(const CDPoly* p, CDPoly* out);
