/*
 * Builds the inclined-zone flow in one pass and stores the results. The reservoir surface at H is
 * crossed with the outer face and both zone faces, and an arc is fitted from V. Point C is found
 * on the downstream face, and the angles, heads, EF and arc length are formed, most of them
 * rounded, before q'. Each early return leaves the members set up to the step that failed, and
 * Store copies them into a PRINTPATTERN's zone slots.
 */
#include "core/seepage/SoakZoneFlow.h"

#include <cmath>
#include <numbers>

#include "core/base/Angles.h"
#include "core/geometry/CDLine.h"
#include "core/geometry/Crossings.h"
#include "core/geometry/CurveCrossings.h"
#include "core/model/CRounding.h"

namespace {

// Takes the crossing with the smallest x, or a default point when the two do not meet, which Build
// then rejects through IsValid.
CDPoint SoakZoneFlowLeftCrossing(const CDPoly& poly, const CDLine& across) {
    CDPoly hits;
    CrossPointAry(&poly, &across, &hits, 0);
    if (hits.GetSize() == 0) return CDPoint();
    hits.SortArrayX(true);
    return CDPoint(hits.GetPoint(0).x, hits.GetPoint(0).y, 0);
}
}  // namespace

int SoakZoneFlow::Build(const CDPoly& upFace, const CDPoly& zone, double bd, double H, double x1, double x2,
                        int efOption, double pointCLimit, double k1, const CRounding& rounding) {
    const int nz = zone.GetSize();
    if (nz <= 4) return NO_ARC;
    Bd = bd;
    const CDLine downFace(zone.GetPoint(1), zone.GetPoint(2));              // from its top down to its foot
    const CDLine upZoneFace(zone.GetPoint(nz - 2), zone.GetPoint(nz - 1));  // up from its foot
    CDPoly down, up;
    down.LineToPoly(downFace);
    up.LineToPoly(upZoneFace);
    base = CDPoint(zone.GetPoint(2).x, zone.GetPoint(2).y, 0);
    const CDLine surface(CDPoint(x1, H), CDPoint(x2, H));
    inflow = SoakZoneFlowLeftCrossing(upFace, surface);
    V = SoakZoneFlowLeftCrossing(up, surface);
    W = SoakZoneFlowLeftCrossing(down, surface);
    if (!inflow.IsValid() || !V.IsValid() || !W.IsValid()) return NO_ARC;

    // Example: Bd = 2 and a zone 4 wide at the water level give a radius of 3. O then lies 3 back
    // along the upstream zone face from V, towards its foot.
    w = W.x - V.x;
    radius = (Bd + w) / 2.0;
    O = V - upZoneFace.vector.GetVecUnit() * radius;
    O.flag = 0;
    if (!IsValidValue(radius) || !(radius > 0.0) || !O.IsValid()) return NO_ARC;
    arc.SetCircle(O.x, O.y, radius, 1);
    arcRight = CDPoint(O.x + radius, O.y, 0);

    CDPoly hits;
    CrossPointAry(&down, &arc, &hits, 0);
    // When the arc meets the downstream face, C is the first crossing after SortArrayY(false).
    // Otherwise the arc's rightmost point stands in for C, but only if the face passes within
    // pointCLimit of it.
    if (hits.GetSize() > 0) {
        hits.SortArrayY(false);
        C = CDPoint(hits.GetPoint(0).x, hits.GetPoint(0).y, 0);
    } else {
        int at = 0;
        double distance = UNDEF_VALUE;
        down.GetNearPoint(arcRight, at, distance);
        if (IsValidValue(distance) && pointCLimit > distance) C = arcRight;
    }
    if (!C.IsValid()) return NO_ARC;

    theta1 = rounding.Round(upZoneFace.GetAngle() * kRadianToDegree, RoundCode::Decimals(2));
    // downFace runs from the zone top down, so adding π turns its angle upward; q then uses the
    // rounded degrees, matching what is printed.
    theta2 =
        rounding.Round((downFace.GetAngle() + std::numbers::pi) * kRadianToDegree, RoundCode::Decimals(2));
    const double t1 = theta1 / kRadianToDegree;
    const double t2 = theta2 / kRadianToDegree;
    h2 = rounding.Round(C.y - base.y, RoundCode::Decimals(3));
    h1 = H - base.y;
    if (efOption == 0) {
        const CDLine normal(base, base + GetAngleVec(downFace.GetAngle() + std::numbers::pi / 2.0));
        const CDPoint F = GetLineCross(normal, upZoneFace);
        if (!F.IsValid()) return NO_EF;
        c = base.Dist(F);
        if (c < 1e-9) c = 0.0;
    } else if (efOption == 1) {
        c = Bd * std::sin(t1) / std::cos(t2 - t1);
    } else {
        c = radius;
    }
    c = rounding.Round(c, RoundCode::Decimals(3));
    L = rounding.Round(arc.GetLength(V, C), RoundCode::Decimals(3));
    // Example: k1 = 1e-5, θ1 = θ2 = 90°, h1 = 10, h2 = 4 and L + c = 14 give 1e-5 × 14 × 8 / 14 =
    // 8e-5. A zero L + c or a zero sine makes q undefined just below.
    q = k1 * (h1 / std::sin(t1) + h2 / std::sin(t2)) * (h1 - 0.5 * h2) / (L + c);
    if (!std::isfinite(q)) q = UNDEF_VALUE;
    return OK;
}

void SoakZoneFlow::Store(PRINTPATTERN& print) const {
    // Writes what Build left, whatever Build returned; slot 4 (y0) is not touched here.
    print.m_dValue[PRINTPATTERN::V_ZONE_BD] = Bd;
    print.m_dValue[PRINTPATTERN::V_ZONE_W] = w;
    print.m_dValue[PRINTPATTERN::V_ZONE_Q] = q;
    print.m_dValue[PRINTPATTERN::V_ZONE_L] = L;
    print.m_dValue[PRINTPATTERN::V_ZONE_C] = c;
    print.m_dValue[PRINTPATTERN::V_ZONE_H2] = h2;
    print.m_dValue[PRINTPATTERN::V_ZONE_H1] = h1;
    print.m_dValue[PRINTPATTERN::V_ZONE_THETA1] = theta1;
    print.m_dValue[PRINTPATTERN::V_ZONE_THETA2] = theta2;
    print.m_nFlag = 1;
    print.m_Point[PRINTPATTERN::PT_ZONE_V] = V;
    print.m_Point[PRINTPATTERN::PT_ZONE_C] = C;
    print.m_Point[PRINTPATTERN::PT_ZONE_O] = O;
}
