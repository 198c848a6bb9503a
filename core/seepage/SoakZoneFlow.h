#pragma once
// The flow through an inclined impermeable zone, shared by the inclined-zone body and the
// bentonite-sheet body (whose sheet stands as a virtual inclined zone): the arc through the zone
// from the reservoir surface on its upstream face to point C on its downstream face, and the
// flow term q' = k1 (h1/sin θ1 + h2/sin θ2)(h1 − h2/2)/(L + c).
#include "core/geometry/CDPoint.h"
#include "core/geometry/CDPoly.h"
#include "core/geometry/CQuadCurve.h"
#include "core/seepage/PRINTPATTERN.h"

class CRounding;

struct SoakZoneFlow {
    enum { OK = 0, NO_ARC = 1, NO_EF = 2 };

    CDPoint inflow;  // the reservoir surface on the outer upstream face
    CDPoint V;       // on the zone's upstream face
    CDPoint W;       // on the zone's downstream face
    CDPoint O;       // centre of the arc
    CDPoint arcRight;
    CDPoint C;
    CDPoint base;  // foot of the zone's downstream face
    CQuadCurve arc;
    double Bd = UNDEF_VALUE;
    double w = UNDEF_VALUE;
    double radius = UNDEF_VALUE;
    double theta1 = UNDEF_VALUE;  // degrees
    double theta2 = UNDEF_VALUE;  // degrees
    double h1 = UNDEF_VALUE;
    double h2 = UNDEF_VALUE;
    double c = UNDEF_VALUE;  // EF
    double L = UNDEF_VALUE;  // arc length V to C
    double q = UNDEF_VALUE;  // q' (cm/s × m)

    // zone: at least five points; surface from x1 to x2 at H. NO_ARC: a crossing or point C is
    // missing (the arc is set when the crossings were found); NO_EF: the perpendicular of EF
    // misses the upstream face.
    int Build(const CDPoly& upFace, const CDPoly& zone, double Bd, double H, double x1, double x2,
              int efOption, double pointCLimit, double k1, const CRounding& rounding);
    // Values 3 to 10, 12, 13 (y0 at 5 is the caller's), points 9 to 11, the flag; k1 and k2 are
    // the caller's.
    void Store(PRINTPATTERN& print) const;
};
