// The seepage line of the inclined impermeable zone: a circular arc through the zone from where
// the reservoir meets its upstream face to its downstream face (point C), then a basic parabola
// in the random fill whose size follows from the flow through the zone.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "core/base/Angles.h"
#include "core/embankment/CPrmDam.h"
#include "core/geometry/Crossings.h"
#include "core/geometry/CurveCrossings.h"
#include "core/model/CDanmenTikei.h"
#include "core/model/CPrmReference.h"
#include "core/model/SystemManage.h"
#include "core/seepage/CPrmCalc.h"
#include "core/seepage/SoakZoneFlow.h"

namespace {

// Finds the leftmost crossing of the segment with the curve and copies it with flag 0, so it
// enters the line unmarked. With no crossing it returns a default point, which callers test with
// IsValid.
CDPoint SoakSlopeFirstByX(const CDLine& segment, const CQuadCurve& curve) {
    CDPoly hits;
    CrossPointAry(&segment, &curve, &hits, 0);
    if (hits.GetSize() == 0) return CDPoint();
    hits.SortArrayX(true);
    return CDPoint(hits.GetPoint(0).x, hits.GetPoint(0).y, 0);
}

// Defined and strictly positive; zero, negative and undefined values all give false.
bool SoakSlopePositive(double v) {
    return IsValidValue(v) && v > 0.0;
}
}  // namespace

// Fills the compound line from the left ground end at reservoir level, through the zone arc, to
// the right end. Returns true only when the parabola part reached a discharge end and the ground
// beyond.
bool CPrmCalc::CreateSoakSlope(const CPrmReference* reference, CALCPATTERN* pattern, const CPrmDam* dam,
                               const CDanmenTikei* terrain, CCompoundLine& line, double k1, double k2) {
    ZoneSoakStart ends;
    // A value means the case is already settled, by refusal, missing input or the homogeneous
    // construction. Only std::nullopt lets this construction go on with the ends filled in.
    if (const std::optional<bool> done = StartZoneSoak(reference, pattern, dam, terrain, line, k1, k2, ends))
        return *done;
    PRINTPATTERN& print = pattern->m_Print;
    const CRounding rounding = SystemManage::GetRounding();
    const int standard = reference->m_nStandard;
    const CDPoly& ground = ends.ground;
    const CDPoint lg = ground.Left();
    const CDPoly& downLine = GetDownstreamLine(dam);
    const CDPoly& upFace = dam->m_Line[CPrmDam::LINE_UPSLOPE];
    const CDPoly& zone = dam->m_Line[CPrmDam::LINE_ZONE];
    const double H = ends.level;
    CDPoint& right = ends.right;
    CDPoint& focus = ends.focus;
    const bool focusAtWater = ends.focusAtWater;

    // 4 to 8: the arc through the zone and the flow through it.
    SoakZoneFlow z;
    // The arc goes into the first record line whenever it is a curve, even if Build then reports a
    // failure.
    const int built =
        z.Build(upFace, zone, dam->m_Zone.Bd2, H, lg.x, right.x, m_nEFOption, m_dPointCLimit, k1, rounding);
    if (z.arc.IsCurve()) {
        pattern->m_Line1.AddData(z.arcRight, z.arc, 0);
        pattern->m_Line1.AddData(z.V, 0);
    }
    // Without an arc, the line stays as StartZoneSoak cleared it: empty.
    if (built == SoakZoneFlow::NO_ARC) return false;
    // In the rebuild the flags become point texts: 512 is one of the named marks, and 2 gives the
    // letter B.
    line.AddData(CDPoint(lg.x, H), 0);
    line.AddData(z.inflow, 512);
    line.AddData(z.V, z.arc, 2);
    // The line keeps its three points, but the pattern is marked failed.
    if (built == SoakZoneFlow::NO_EF) {
        MarkSoakFailed(pattern, true);
        return false;
    }
    const CDPoint C = z.C;
    const CDPoint O = z.O;
    const double flow = z.q;
    const double h2 = z.h2;

    // The lambda lets each step return early while the record steps below still run.
    bool ok = false;
    double y0 = UNDEF_VALUE;
    CDPoint vertex;
    [&] {
        // 9: the discharge line.
        if (downLine.GetSize() < 2) return;
        CDLine discharge;
        if (m_nFocusOption != 0) {
            // Dividing by kRadianToDegree gives radians, and the discharge line is a 100-unit
            // segment ending at the focus. For example, 30° gives theta −π/6, a line falling to
            // the right into the focus.
            const double theta = -m_dFocusAngle / kRadianToDegree;
            discharge = CDLine(focus - CDPoint(std::cos(theta), std::sin(theta)) * 100.0, focus);
        } else if (focusAtWater) {
            discharge = downLine.GetLine(focus);
        } else {
            const int last = downLine.GetSize() - 1;
            discharge = CDLine(downLine.GetPoint(last), downLine.GetPoint(last - 1));
        }
        // 10, 11: the parabola's size and focus.
        y0 = standard == 2 ? h2 * k1 / k2 : flow / k2;
        y0 = rounding.Round(y0, RoundCode::SLICE_WIDTH);
        // An infinite or undefined y0 leaves vertex unset and ends the parabola part.
        if (!std::isfinite(y0) || !IsValidValue(y0)) return;
        vertex = CDPoint(focus.x + y0 / 2.0, focus.y, 0);

        // 12: a focus above C leaves the line level from C.
        if (focus.y - C.y > 1e-13) {
            line.AddData(C, 3);
            double level = C.y;
            if (m_nDownWaterOption != 0) {
                const double x = ground.GetXmax(C.y);
                if (IsValidValue(x) && x > C.x) line.AddData(CDPoint(x, C.y, 0), 0);
                level = m_DownWaterPoint.y;
            }
            line.AddData(CDPoint(right.x, level, 0), 0);
            return;
        }

        // 13: from C onto the downstream parabola.
        CQuadCurve parabola;
        // Same form as the homogeneous basic parabola, with 2p = 2·y0.
        parabola.SetParabolaX(2.0 * y0, vertex.x, vertex.y, false, 1);
        // The ray runs 2000 units from C, a quarter turn clockwise from O→C; its first crossing
        // with the parabola is X.
        const double tangent = CDLine(O, C).GetAngle() - std::numbers::pi / 2.0;
        CDPoint X = SoakSlopeFirstByX(CDLine(C, C + GetAngleVec(tangent) * 2000.0), parabola);
        bool horizontal = false;
        if (!X.IsValid()) {
            X = SoakSlopeFirstByX(CDLine(C, CDPoint(right.x, C.y)), parabola);
            horizontal = true;
        }
        if (!X.IsValid()) return;
        // The ground is cut at C's height between C and the vertex. If its rightmost crossing G is
        // at or left of X, the line stops on the ground at G; otherwise it follows the parabola
        // from X.
        if (horizontal) {
            CDPoly hits;
            const CDLine level(C, CDPoint(vertex.x, C.y));
            CrossPointAry(&ground, &level, &hits, 0);
            line.AddData(C, 3);
            if (hits.GetSize() > 0) {
                hits.SortArrayX(true);
                const CDPoint G = hits.GetPoint(hits.GetSize() - 1);
                if (G.x <= X.x) {
                    line.AddData(CDPoint(G.x, G.y, 0), 0);
                } else {
                    line.AddData(X, parabola, 0);
                }
            } else {
                line.AddData(X, parabola, 0);
            }
        } else {
            // E lies |CX| further right than X, and the arc from C is tangent to the parabola at
            // E. A distance under 1e-9 is zeroed, so a C lying on the parabola gives E = X.
            double cx = C.Dist(X);
            if (cx < 1e-9) cx = 0.0;
            CDPoint E(X.x + cx, 0.0, 0);
            E.y = parabola.GetY(E.x, true);
            line.AddData(C, GetCircle(E, parabola.GetAngle(E.x, true), C, 2), 3);
            line.AddData(E, parabola, 256);
        }
        pattern->m_Line2.AddData(CDPoint(C.x, parabola.GetY(C.x, true), 0), parabola, 0);

        // 14: the discharge end and the ground to the right end.
        CDPoly meets;
        CrossPointAry(&discharge, &parabola, &meets, 0);
        const double groundAtX = ground.GetY(X.x);
        // The discharge crossing is added only where the ground stands above the parabola at X.
        const bool groundAbove = IsValidValue(groundAtX) && groundAtX > X.y;
        if (m_nFocusOption != 0) {
            // The parabola never reaches the discharge line: the line has no end in the body.
            if (meets.GetSize() == 0) return;
            if (groundAbove) line.AddData(meets.GetPoint(0), 0);
            line.AddData(focus, 7);
            AddDownstreamGround(line, ground, focus, right);
            ok = true;
            return;
        }
        // With no discharge crossing, the line goes to the first ground crossing at or beyond its
        // current end. The focus is added only if it lies further right.
        if (meets.GetSize() == 0) {
            CDPoly hits;
            CrossPointAry(&ground, &parabola, &hits, 0);
            hits.SortArrayX(true);
            double after = line.GetEndPoint().x;
            for (int i = 0; i < hits.GetSize(); ++i) {
                if (hits.GetPoint(i).x >= line.GetEndPoint().x) {
                    line.AddData(CDPoint(hits.GetPoint(i).x, hits.GetPoint(i).y, 0), 0);
                    after = hits.GetPoint(i).x;
                    break;
                }
            }
            if (focus.x > after) line.AddData(focus, 7);
        } else {
            if (groundAbove) line.AddData(meets.GetPoint(0), 0);
            line.AddData(focus, 7);
        }
        AddDownstreamGround(line, ground, line.GetEndPoint(), right);
        ok = true;
    }();

    // 15, 16.
    pattern->m_Line2.AddData(vertex, 0);
    // The record is filled whether or not the line was completed; the flow is stored divided by
    // 100.
    z.Store(print);
    print.m_dValue[PRINTPATTERN::V_ZONE_Y0] = y0;
    print.m_dValue[PRINTPATTERN::V_K1] = k1;
    print.m_dValue[PRINTPATTERN::V_K2] = k2;
    print.m_nFlag = 1;
    print.m_Point[PRINTPATTERN::PT_ZONE_FOCUS] = CDPoint(focus.x, focus.y, 0);
    if (IsValidValue(flow)) SetSoakFlow(print, flow / 100.0);
    if (!ok) MarkSoakFailed(pattern, true);
    return ok;
}

// Clears the line, settles refusals and the homogeneous case, and fills start with the ground,
// level, right end and focus.
std::optional<bool> CPrmCalc::StartZoneSoak(const CPrmReference* reference, CALCPATTERN* pattern,
                                            const CPrmDam* dam, const CDanmenTikei* terrain,
                                            CCompoundLine& line, double k1, double k2, ZoneSoakStart& start) {
    line.Init();
    if (pattern == nullptr) return false;
    // Refusal is checked before the ratio, so a zero or negative permeability never reaches the
    // homogeneous case. For example, k1 1e-5 and k2 5e-5 give a ratio of 5, so the homogeneous
    // line with k1 is built.
    if (RefuseZonePermeability(pattern, k1, k2)) return false;
    // A ratio below 10 is treated as a homogeneous body of k1.
    if (IsValidValue(k1) && IsValidValue(k2) && k2 / k1 < 10.0)
        return CreateSoakUniform(reference, pattern, dam, terrain, line, k1);
    pattern->m_Print.InitPoint();
    MarkSoakFailed(pattern, false);
    if (reference == nullptr || dam == nullptr || terrain == nullptr) return false;
    start.ground = GetGroundLeftToRight(terrain);
    const int nz = dam->m_Line[CPrmDam::LINE_ZONE].GetSize();
    // An undefined permeability ends here, as does a zone line with four points or fewer.
    if (terrain->m_blocks.GetSize() == 0 || !IsValidValue(k1) || !IsValidValue(k2) || nz <= 4) return false;
    start.level = pattern->m_dWaterLevel;
    if (!IsValidValue(start.level)) return false;
    if (!GetSoakEnds(start.level, start.ground, GetDownstreamLine(dam), start.right, start.focus,
                     start.focusAtWater))
        return false;
    return std::nullopt;
}

// Refuses only a value that is defined yet not positive. kInner 0 refuses and marks the pattern
// failed, while an undefined kInner with kOuter 1e-4 gives false.
bool CPrmCalc::RefuseZonePermeability(CALCPATTERN* pattern, double kInner, double kOuter) {
    if (!(IsValidValue(kInner) && !SoakSlopePositive(kInner)) &&
        !(IsValidValue(kOuter) && !SoakSlopePositive(kOuter)))
        return false;
    pattern->m_Print.InitPoint();
    MarkSoakFailed(pattern, true);
    return true;
}
