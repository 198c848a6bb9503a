// The seepage line of the central impermeable zone: inside the core the basic parabola of the
// homogeneous body, with the core's faces as entrance and discharge faces; downstream of the
// core a second basic parabola in the fill, sized by continuity of flow (y0' = k1 / k2 × y0).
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

namespace {

CQuadCurve SoakCenterBasicParabola(const CDPoint& vertex, double twoP) {
    CQuadCurve curve;
    curve.SetParabolaX(twoP, vertex.x, vertex.y, false, 1);
    return curve;
}

CDPoint Flag0(const CDPoint& p) {
    return CDPoint(p.x, p.y, 0);
}

CDPoint LeftCrossing(const CDPoly& poly, const CDLine& across) {
    CDPoly hits;
    CrossPointAry(&poly, &across, &hits, 0);
    if (hits.GetSize() == 0) return CDPoint();
    hits.SortArrayX(true);
    return Flag0(hits.GetPoint(0));
}

CDPoint FirstByX(const CDLine& segment, const CQuadCurve& curve) {
    CDPoly hits;
    CrossPointAry(&segment, &curve, &hits, 0);
    if (hits.GetSize() == 0) return CDPoint();
    hits.SortArrayX(true);
    return Flag0(hits.GetPoint(0));
}

bool SoakCenterFinite(double v) {
    return std::isfinite(v) && IsValidValue(v);
}

}  // namespace

// StartZoneSoak either settles the result itself, in which case that value is returned unchanged,
// or fills ends with the ground, the water level, the right end and the downstream focus that the
// rest of this method reads.
bool CPrmCalc::CreateSoakCenter(const CPrmReference* reference, CALCPATTERN* pattern, const CPrmDam* dam,
                                const CDanmenTikei* terrain, CCompoundLine& line, double k1, double k2) {
    ZoneSoakStart ends;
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
    const int nz = zone.GetSize();
    const double H = ends.level;
    CDPoint& right = ends.right;
    CDPoint& focus = ends.focus;

    // 3: the base point of l1.
    const CDLine coreDown(zone.GetPoint(1), zone.GetPoint(2));          // down to the core foot M
    const CDLine coreUp(zone.GetPoint(nz - 2), zone.GetPoint(nz - 1));  // up from its foot
    const CDPoint M = Flag0(zone.GetPoint(2));
    CDPoint base = Flag0(zone.GetPoint(nz - 2));
    // With option 0 the base of l1 moves from the upstream foot to where the upstream face line,
    // extended if needed, reaches M's height, rounded as a seepage x; an invalid result keeps the
    // foot.
    if (m_nL1L2Option == 0) {
        const double x = rounding.Round(coreUp.GetX(M.y), RoundCode::SEEPAGE_X);
        if (IsValidValue(x)) base = CDPoint(x, M.y, 0);
    }

    // 4, 5: inflow, B and the entrance line.
    const CDLine surface(CDPoint(lg.x, H), CDPoint(right.x, H));
    // inflow is the leftmost crossing of the upstream slope with the water surface and B the
    // leftmost crossing of the core's upstream face with it; without both there is no entrance, so
    // the method fails before adding anything past this point.
    const CDPoint inflow = LeftCrossing(upFace, surface);
    CDPoly coreUpPoly;
    coreUpPoly.LineToPoly(coreUp);
    const CDPoint B = LeftCrossing(coreUpPoly, surface);
    if (!inflow.IsValid() || !B.IsValid()) return false;
    // The entrance line starts at B and runs 2000 long at the upstream face's angle turned by a
    // right angle, so it crosses the core parabola if they meet.
    const CDLine entranceLine(B, B + GetAngleVec(coreUp.GetAngle() - std::numbers::pi / 2.0) * 2000.0);
    line.AddData(CDPoint(lg.x, H), 0);
    line.AddData(inflow, 512);

    // 6: the core parabola.
    const double l1raw = B.x - base.x;
    const double l1 = std::max(l1raw, 0.0);
    const double l2 = std::max(M.x - B.x, 0.0);
    // start lies 0.3 l1 upstream of B, so d is its horizontal distance to M: with l1 = 10 and l2 =
    // 9, d = 3 + 9 = 12.
    const CDPoint start(base.x + 0.7 * l1, H, 0);
    const double d = 0.3 * l1 + l2;
    const double h = H - M.y;
    // y0 = sqrt(d² + h²) − d; with d = 12 and h = 5 it is 13 − 12 = 1.
    const double y0 = rounding.Round(std::sqrt(d * d + h * h) - d, RoundCode::SEEPAGE_HEIGHT);
    double alphaDeg =
        rounding.Round(std::fabs(coreDown.GetAngle()) * kRadianToDegree, RoundCode::Decimals(2));
    // The test allows 1e-9 below 30 degrees, and the max in the next line lifts such values to
    // exactly 30, so the large-angle case never uses less than 30.
    const bool small = alphaDeg < 30.0 - 1e-9;
    if (!small) alphaDeg = std::max(alphaDeg, 30.0);
    const double alpha = alphaDeg / kRadianToDegree;
    // u points from zone point 1 down to M, so M − u·a lies a distance a back up the downstream
    // face.
    const CDPoint u = coreDown.vector.GetVecUnit();
    CDPoly coreDownPoly;
    coreDownPoly.LineToPoly(coreDown);

    bool failed = false;
    bool smallFailed = false;
    double a = UNDEF_VALUE, deltaA = UNDEF_VALUE, aSin = UNDEF_VALUE, twoP = UNDEF_VALUE;
    CDPoint vertex, C, P;
    // On failure of the small-angle solution C is reset, and the default parabola is used below in
    // place of the core curve.
    if (small) {
        if (!SmallAngleParabola(standard, d, h, alpha, M, coreDown, rounding, a, aSin, vertex, twoP, C))
            smallFailed = true;
        if (smallFailed) C = CDPoint();
    } else {
        // The focus is M and twoP is 2·y0, so the vertex sits y0/2 downstream of M.
        vertex = CDPoint(M.x + y0 / 2.0, M.y, 0);
        twoP = 2.0 * y0;
        // total = a + Δa = y0 / (1 − cos α); with y0 = 1 and α = 60°, total = 1 / 0.5 = 2, and Δa
        // is GetC(α) of that.
        const double total = y0 / (1.0 - std::cos(alpha));
        deltaA = GetC(alpha) * total;
        a = total - deltaA;
        C = Flag0(M - u * a);
        P = Flag0(M - u * total);
        if (!SoakCenterFinite(total) || !SoakCenterFinite(deltaA) || !u.IsValid()) smallFailed = true;
    }
    const CQuadCurve core = smallFailed ? CQuadCurve() : SoakCenterBasicParabola(vertex, twoP);
    // For small angles P is the crossing of the face and parabola with the greatest x lying
    // strictly inside (B.x, C.x) with a 0.001 margin; none leaves P unset.
    if (small && !smallFailed) {
        CDPoly hits;
        CrossPointAry(&coreDownPoly, &core, &hits, 0);
        hits.SortArrayX(true);
        for (int i = hits.GetSize() - 1; i >= 0; --i) {
            const CDPoint q = hits.GetPoint(i);
            if (q.x > B.x + 0.001 && q.x < C.x - 0.001) {
                P = Flag0(q);
                break;
            }
        }
    }
    pattern->m_Line1.AddData(start, core, 0);
    pattern->m_Line1.AddData(smallFailed ? CDPoint() : vertex, 0);

    // 7: entrance and discharge inside the core.
    if (smallFailed) {
        failed = true;
        line.AddData(B, 2);
        line.AddData(M, 1);
    } else {
        // D is the leftmost meeting of the parabola with the entrance normal, else with the chord
        // B–M.
        CDPoint D = FirstByX(entranceLine, core);
        if (!D.IsValid()) D = FirstByX(CDLine(B, M), core);
        // With no D, C becomes the face crossing of the entrance line with the greatest x other
        // than B, and the line goes straight there.
        if (!D.IsValid()) {
            failed = true;
            CDPoly hits;
            CrossPointAry(&coreDownPoly, &entranceLine, &hits, 0);
            hits.SortArrayX(true);
            CDPoint last;
            for (int i = 0; i < hits.GetSize(); ++i)
                if (hits.GetPoint(i) != B) last = Flag0(hits.GetPoint(i));
            line.AddData(B, 2);
            if (last.IsValid()) line.AddData(last, 0);
            C = last;
        } else {
            // E is the point |BD| to the right of D, held back to P, or else to C, when one lies
            // between B and it; with B = (0, 10) and D = (3, 14), bd = 5 and E.x = 8, and P.x = 6
            // makes it 6.
            double bd = B.Dist(D);
            if (bd < 1e-9) bd = 0.0;
            CDPoint E(D.x + bd, 0.0, 0);
            if (P.IsValid() && B.x < P.x && P.x < E.x)
                E.x = P.x;
            else if (B.x < C.x && C.x < E.x)
                E.x = C.x;
            // The core parabola reaching the downstream face before E: E moves onto the face and
            // the line runs straight from there.
            bool onParabola = true;
            {
                // The rightmost crossing of the parabola with the downstream face, if it falls
                // between B and E, replaces E.
                CDPoly hits;
                CrossPointAry(&coreDownPoly, &core, &hits, 0);
                hits.SortArrayX(true);
                if (hits.GetSize() > 0) {
                    const CDPoint q = hits.GetPoint(hits.GetSize() - 1);
                    if (q.x > B.x && q.x < E.x) {
                        E = Flag0(q);
                        onParabola = false;
                    }
                }
            }
            if (onParabola) E.y = core.GetY(E.x, true);
            // branch picks which of GetCircle's two circles joins B to E tangent to the parabola
            // at E, by whether the chord BE is steeper than that tangent.
            const double tangent = core.GetAngle(E.x, true);
            const int branch = CDLine(B, E).GetAngle() > tangent ? 1 : 2;
            const CQuadCurve arc = GetCircle(E, tangent, B, branch);
            const double yAtB = core.GetY(B.x, true);
            // When the parabola already lies above B there, no arc is needed and the line follows
            // the parabola or goes straight from B.
            if (IsValidValue(yAtB) && yAtB > B.y) {
                if (onParabola)
                    line.AddData(B, core, 2);
                else
                    line.AddData(B, 2);
            } else {
                line.AddData(B, arc, 2);
                if (onParabola)
                    line.AddData(E, core, 256);
                else
                    line.AddData(E, 256);
            }
            if (onParabola) {
                if (small) {
                    if (P.IsValid()) line.AddData(P, 256);
                } else {
                    CDPoint T;
                    // T is Δa left of P but never left of the line's current end, so the line does
                    // not turn back.
                    T.x = std::max(P.x - deltaA, line.GetEndPoint().x);
                    T.y = core.GetY(T.x, true);
                    const double faceAngle = coreDown.GetAngle();
                    // A circle from T reaches C along the face's direction turned by π, unless the
                    // chord TC is already within 0.001 rad of the face, when a straight step is
                    // enough.
                    if (std::fabs(CDLine(T, C).GetAngle() - faceAngle) > 0.001)
                        line.AddData(T, GetCircle(C, faceAngle + std::numbers::pi, T, 1), 256);
                    else
                        line.AddData(T, 256);
                }
            }
        }
    }

    // 8, 9: the downstream parabola in the fill.
    CDPoly discharge;
    // With the focus option the discharge face is a 100-long line ending at the focus, at minus
    // m_dFocusAngle degrees; otherwise it copies the downstream line.
    if (m_nFocusOption != 0) {
        const double theta = -m_dFocusAngle / kRadianToDegree;
        discharge.LineToPoly(CDLine(focus - CDPoint(std::cos(theta), std::sin(theta)) * 100.0, focus));
    } else {
        discharge.Copy(&downLine, true);
    }
    // Equal flow through core and fill gives y0' = k1/k2 · y0: with k1/k2 = 10 and y0 = 1, y0' =
    // 10, the vertex lies 5 right of the focus and twoP is 20.
    const double y0f = k1 / k2 * y0;
    const CDPoint vertexF(focus.x + y0f / 2.0, focus.y, 0);
    const CQuadCurve fill = SoakCenterBasicParabola(vertexF, 2.0 * y0f);

    // 10: from C onto the downstream parabola.
    const double yAtC = C.IsValid() ? fill.GetY(C.x, true) : UNDEF_VALUE;
    // When the fill parabola stands above C, the line runs level from C; it meets the parabola at
    // height C.y unless the ground is crossed first or C is not above the vertex, in which case it
    // stops on the rightmost ground crossing.
    if (IsValidValue(yAtC) && yAtC > C.y) {
        CDPoly hits;
        const CDLine level(C, CDPoint(vertexF.x, C.y));
        CrossPointAry(&ground, &level, &hits, 0);
        hits.SortArrayX(true);
        const double xX = fill.GetX(C.y, true);
        line.AddData(C, 3);
        const bool meetsBefore = hits.GetSize() > 0 && hits.GetPoint(hits.GetSize() - 1).x <= xX;
        if (C.y > vertexF.y && IsValidValue(xX) && !meetsBefore)
            line.AddData(CDPoint(xX, C.y, 0), fill, 0);
        else if (hits.GetSize() > 0)
            line.AddData(Flag0(hits.GetPoint(hits.GetSize() - 1)), 0);
    } else {
        // The path follows the core's downstream face through M and on 2000 face lengths beyond
        // it, so the fill parabola is sought both on the face and below M.
        const CDPoint z2 = zone.GetPoint(1), z3 = zone.GetPoint(2);
        CDPoly path;
        path.AddNew(z2.x, z2.y);
        path.AddNew(z3.x, z3.y);
        path.AddNew(z3 + (z3 - z2) * 2000.0);
        CDPoly hits;
        CrossPointAry(&path, &fill, &hits, 0);
        hits.SortArrayX(true);
        const auto add = [&](const CDPoint& p, const CQuadCurve* curve, int mark) {
            if (!p.IsValid()) return;
            if (curve != nullptr)
                line.AddData(p, *curve, mark);
            else
                line.AddData(p, mark);
        };
        // With no crossing the line goes straight from C to M.
        if (hits.GetSize() == 0) {
            add(C, nullptr, 3);
            add(M, nullptr, 0);
        } else {
            const CDPoint L1 = Flag0(hits.GetPoint(0));
            const CDPoint R1 = Flag0(hits.GetPoint(hits.GetSize() - 1));
            // L1 above M means the fill parabola meets the face itself between C and M.
            if (L1.y - M.y > 1e-13) {
                if (failed) {
                    add(R1, &fill, 0);
                } else {
                    // E lies |C R1| right of R1 on the fill parabola; an arc from C tangent to the
                    // parabola at E is used only when the focus is right of E and the tangent
                    // exceeds the chord angle by more than 0.001.
                    double cr = C.Dist(R1);
                    if (cr < 1e-9) cr = 0.0;
                    CDPoint E(R1.x + cr, 0.0, 0);
                    E.y = fill.GetY(E.x, true);
                    if (!(focus.x > E.x)) {
                        add(C, nullptr, 3);
                    } else if (fill.GetAngle(E.x, true) - CDLine(C, E).GetAngle() > 0.001) {
                        line.AddData(C, GetCircle(E, fill.GetAngle(E.x, true), C, 2), 3);
                        line.AddData(E, fill, 256);
                    } else {
                        add(C, nullptr, 3);
                        add(R1, &fill, 0);
                    }
                }
            } else {
                // The parabola meets only the extension below M, so the line drops straight from C
                // to M and bends from M onto the parabola.
                add(C, nullptr, 3);
                if (failed) {
                    add(R1, &fill, 0);
                } else {
                    double mr = M.Dist(R1);
                    if (mr < 1e-9) mr = 0.0;
                    CDPoint E(R1.x + mr, 0.0, 0);
                    E.y = fill.GetY(E.x, true);
                    if (focus.x > E.x) {
                        line.AddData(M, GetCircle(E, fill.GetAngle(E.x, true), M, 2), 0);
                        line.AddData(E, fill, 256);
                    } else {
                        add(M, nullptr, 0);
                    }
                }
            }
        }
    }
    // 11: the downstream parabola from C to its vertex into construction line 2.
    if (C.IsValid()) {
        pattern->m_Line2.AddData(CDPoint(C.x, fill.GetY(C.x, true), 0), fill, 0);
        pattern->m_Line2.AddData(vertexF, 0);
    }

    // 12 to 14: out through the discharge face, the focus and the ground to the right end.
    {
        CDPoly hits;
        CrossPointAry(&discharge, &fill, &hits, 0);
        if (hits.GetSize() > 0 && C.IsValid()) {
            // W is taken as the first crossing returned, unsorted, and added only below C and
            // right of the line's end.
            const CDPoint W = Flag0(hits.GetPoint(0));
            if (C.y - W.y > 1e-13 && W.x - line.GetEndPoint().x > 1e-13) line.AddData(W, 0);
        }
    }
    // The focus is added with mark 4 only when C stands above it.
    if (C.IsValid() && C.y - focus.y > 1e-13) line.AddData(Flag0(focus), 4);
    AddDownstreamGround(line, ground, CDPoint(line.GetEndPoint().x, focus.y, 0), right);
    line.AddData(right, 0);

    // 15, 16.
    if (l1raw > -1e-9) {
        print.m_dValue[PRINTPATTERN::V_L1] = l1;
        print.m_dValue[PRINTPATTERN::V_L2] = l2;
        print.m_dValue[PRINTPATTERN::V_Y0] = y0;
        print.m_dValue[PRINTPATTERN::V_H] = h;
        print.m_dValue[PRINTPATTERN::V_CORE_Y0] = y0;
        print.m_dValue[PRINTPATTERN::V_DOWN_Y0] = y0f;
        print.m_dValue[PRINTPATTERN::V_ALPHA] = alphaDeg;
        print.m_dValue[PRINTPATTERN::V_C_FACTOR] = GetC(alpha);
        print.m_dValue[PRINTPATTERN::V_A] = a;
        if (small) {
            print.m_dValue[PRINTPATTERN::V_A_SIN] = aSin;
        } else {
            print.m_dValue[PRINTPATTERN::V_DELTA_A] = deltaA;
        }
        print.m_dValue[PRINTPATTERN::V_K1] = k1;
        print.m_dValue[PRINTPATTERN::V_K2] = k2;
        print.m_nFlag = 1;
        print.m_nFlag2 = 1;
        print.m_nFlag3 = failed ? 1 : 0;
        print.m_Point[PRINTPATTERN::PT_FOCUS] = M;
        print.m_Point[PRINTPATTERN::PT_VERTEX] =
            smallFailed ? CDPoint() : CDPoint(rounding.Round(vertex.x, RoundCode::SEEPAGE_X), vertex.y, 0);
        print.m_Point[PRINTPATTERN::PT_B] = B;
        print.m_Point[PRINTPATTERN::PT_START] = start;
        print.m_Point[PRINTPATTERN::PT_C] = C;
        print.m_Point[PRINTPATTERN::PT_P] = P;
        print.m_Point[PRINTPATTERN::PT_DOWN_FOCUS] = Flag0(focus);
        print.m_Point[PRINTPATTERN::PT_BASE] = base;
    }
    // The flow is k1/100 times a·sin²α for standard 1 or a·sinα·tanα otherwise for small angles,
    // and times y0 otherwise; with k1 = 2 and y0 = 1 it is 0.02.
    const double kk = k1 / 100.0;
    double q = UNDEF_VALUE;
    if (small && SoakCenterFinite(a)) {
        const double ar = rounding.Round(a, RoundCode::Decimals(3));
        q = standard == 1 ? kk * ar * std::sin(alpha) * std::sin(alpha)
                          : kk * ar * std::sin(alpha) * std::tan(alpha);
    } else if (!small && SoakCenterFinite(y0)) {
        q = kk * y0;
    }
    SetSoakFlow(print, q);
    // A failure inside the core leaves a line that only looks complete.
    if (failed) MarkSoakFailed(pattern, true);
    return !failed;
}
