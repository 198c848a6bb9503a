/*
 * Builds slip lines as compound lines: a vertical leg from 2000 above the centre's level down to
 * the circle's left end, the arc over to its right end, and a leg back up. CreateSlideArc2 puts
 * the given point in place of one arc end.
 */
#include "core/geometry/SlideArc.h"

namespace {
constexpr double kLegHeight = 2000.0;

CQuadCurve LowerHalf(const CDPoint& centre, double radius) {
    CQuadCurve arc;
    arc.SetCircle(centre.x, centre.y, radius, 2);
    return arc;
}
}  // namespace

void CreateSlideArc(const CDPoint& centre, double radius, CCompoundLine* out) {
    if (!out) return;
    out->Init();
    const CQuadCurve arc = LowerHalf(centre, radius);
    out->AddData(CDPoint(centre.x - radius, centre.y + kLegHeight), 0);
    // The arc is attached to the vertex where it begins and runs to the next vertex added.
    out->AddData(CDPoint(centre.x - radius, centre.y), arc, 0);
    out->AddData(CDPoint(centre.x + radius, centre.y), 0);
    out->AddData(CDPoint(centre.x + radius, centre.y + kLegHeight), 0);
}

void CreateSlideArc2(const CDPoint& centre, double radius, const CDPoint& p, bool pIsLeftEnd,
                     CCompoundLine* out) {
    if (!out) return;
    out->Init();
    const CQuadCurve arc = LowerHalf(centre, radius);
    if (pIsLeftEnd) {
        out->AddData(CDPoint(p.x, p.y + kLegHeight), 0);
        // The arc begins at p, so the curve rides on p's vertex, and this leg stands above p
        // rather than above the circle's end.
        out->AddData(p, arc, 0);
        out->AddData(CDPoint(centre.x + radius, centre.y), 0);
        out->AddData(CDPoint(centre.x + radius, centre.y + kLegHeight), 0);
    } else {
        out->AddData(CDPoint(centre.x - radius, centre.y + kLegHeight), 0);
        out->AddData(CDPoint(centre.x - radius, centre.y), arc, 0);
        out->AddData(p, 0);
        out->AddData(CDPoint(p.x, p.y + kLegHeight), 0);
    }
}
