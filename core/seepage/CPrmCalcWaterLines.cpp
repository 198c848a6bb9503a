// The reservoir water surface of a pattern and the dotted lowered level of a rapid drawdown.
#include <algorithm>

#include "core/embankment/CPrmDam.h"
#include "core/geometry/Crossings.h"
#include "core/model/CDanmenTikei.h"
#include "core/seepage/CPrmCalc.h"

// out stays empty unless every input is present, the level is defined and it meets the upstream
// face. Otherwise out holds two points at level H, from the ground's left x to the leftmost
// crossing.
void CPrmCalc::GetWaterSurfaceLine(const CALCPATTERN* pattern, const CDanmenTikei* terrain,
                                   const CPrmDam* dam, CDPoly& out) {
    out.Init();
    if (pattern == nullptr || terrain == nullptr || dam == nullptr) return;
    const double H = pattern->m_dWaterLevel;
    if (!IsValidValue(H)) return;
    double xmin, xmax;
    terrain->m_groundLine.GetRangeX(xmin, xmax);
    const CDLine surface(CDPoint(xmin, H), CDPoint(xmax, H));
    if (!surface.IsValid()) return;
    CDPoly hits;
    CrossPointAry(&dam->m_Line[CPrmDam::LINE_UPSLOPE], &surface, &hits, 0);
    if (hits.GetSize() == 0) return;
    hits.SortArrayX(true);
    out.AddNew(xmin, H, 0);
    out.AddNew(hits.GetPoint(0).x, hits.GetPoint(0).y, 0);
}

// Runs from the line's left end at level H to the rightmost crossing where the line's angle is not
// positive; with no such crossing, out stays empty.
void CPrmCalc::GetDiveDotLine(const CALCPATTERN* pattern, const CDPolyString* line, CDPoly& out) {
    out.Init();
    if (pattern == nullptr || line == nullptr) return;
    const CDPoint L = line->Left();
    const CDPoint R = line->Right();
    const double H = pattern->m_dWaterLevel;
    if (!IsValidValue(L.x) || !IsValidValue(R.x) || !IsValidValue(H)) return;
    const CDLine probe(CDPoint(std::min(L.x, R.x), H), CDPoint(std::max(L.x, R.x), H));
    CDPoly hits;
    CrossPointAry(line, &probe, &hits, 0);
    hits.SortArrayX(true);
    // Only where the line falls through the level (or runs level) does the lowered water end.
    CDPoint last;
    for (int i = 0; i < hits.GetSize(); ++i) {
        const CDPoint p = hits.GetPoint(i);
        // An undefined angle is kept, the same as a falling one.
        const double angle = line->GetAngle(p);
        if (IsValidValue(angle) && angle > 0.0) continue;
        last = p;
    }
    if (!last.IsValid()) return;
    out.AddNew(L.x, H, 0);
    out.AddNew(last.x, last.y, 0);
}
