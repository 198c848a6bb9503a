// The seepage line of the homogeneous body: Casagrande's basic parabola from the reservoir
// surface to the discharge face, with the entrance arc at the upstream face and the discharge
// correction (the small-angle formula below 30°, the correction factor C from 30° up).
#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/base/Angles.h"
#include "core/embankment/CPrmDam.h"
#include "core/geometry/Crossings.h"
#include "core/geometry/CurveCrossings.h"
#include "core/model/CDanmenTikei.h"
#include "core/model/CPrmReference.h"
#include "core/model/SystemManage.h"
#include "core/seepage/CPrmCalc.h"

namespace {

// (y − yv)² = 2p (xv − x), opening towards the reservoir; the horizontal line y = yv when 2p is 0.
CQuadCurve SoakUniformBasicParabola(const CDPoint& vertex, double twoP) {
    CQuadCurve curve;
    curve.SetParabolaX(twoP, vertex.x, vertex.y, false, 1);
    return curve;
}

// The first crossing by x of the curve with a segment; undefined when there is none.
CDPoint FirstCrossing(const CDLine& segment, const CQuadCurve& curve) {
    CDPoly hits;
    CrossPointAry(&segment, &curve, &hits, 0);
    if (hits.GetSize() == 0) return CDPoint();
    hits.SortArrayX(true);
    return hits.GetPoint(0);
}

// True only when the value is both finite and defined; used for every computed length and
// coordinate below.
bool SoakUniformFinite(double v) {
    return std::isfinite(v) && IsValidValue(v);
}
}  // namespace

// Builds the line from the left ground end at reservoir level through B, the entrance arc, the
// basic parabola, C and the focus, then along the ground to the right end. Returns true only when
// the parabola was sized and entered; the step-11 flow is stored even for a failed line.
bool CPrmCalc::CreateSoakUniform(const CPrmReference* reference, CALCPATTERN* pattern, const CPrmDam* dam,
                                 const CDanmenTikei* terrain, CCompoundLine& line, double k) {
    line.Init();
    if (pattern == nullptr) return false;
    PRINTPATTERN& print = pattern->m_Print;
    // The record and failure mark are reset first, so an early return leaves no values from an
    // earlier run.
    print.InitPoint();
    MarkSoakFailed(pattern, false);
    if (reference == nullptr || dam == nullptr || terrain == nullptr) return false;
    const CRounding rounding = SystemManage::GetRounding();
    const int standard = reference->m_nStandard;

    // 1, 2: ground, downstream line, right end.
    const CDPoly ground = GetGroundLeftToRight(terrain);
    const CDPoint lg = ground.Left();
    const CDPoint rg = ground.Right();
    const CDPoly& downLine = GetDownstreamLine(dam);
    const CDPoly& upFace = dam->m_Line[CPrmDam::LINE_UPSLOPE];
    const double H = pattern->m_dWaterLevel;
    if (terrain->m_blocks.GetSize() == 0 || !IsValidValue(H)) return false;

    // 3: focus.
    CDPoint right, focus;
    bool focusAtWater = false;
    if (!GetSoakEnds(H, ground, downLine, right, focus, focusAtWater)) return false;

    // 4: the point l1 is measured from.
    CDPoint base = upFace.GetStartPoint();
    // With option 0, l1 is measured from the face at the focus height. A height outside the face's
    // range extends the first face segment instead, and an undefined x keeps the face's start
    // point.
    if (m_nL1L2Option == 0) {
        double ymin, ymax;
        upFace.GetRangeY(ymin, ymax);
        double x = UNDEF_VALUE;
        if (IsInRange(ymin, ymax, focus.y))
            x = upFace.GetX(focus.y);
        else
            x = upFace.GetLine(0).GetX(focus.y);
        x = rounding.Round(x, RoundCode::SEEPAGE_X);
        if (IsValidValue(x)) base = CDPoint(x, focus.y, 0);
    }

    // 5: point B and the entrance direction.
    CDPoly hits;
    // B is the leftmost crossing of the reservoir surface with the upstream face.
    const CDLine surface(CDPoint(lg.x, H), CDPoint(rg.x, H));
    CrossPointAry(&upFace, &surface, &hits, 0);
    if (hits.GetSize() == 0 || !IsValidValue(lg.x)) return false;
    hits.SortArrayX(true);
    const CDPoint B(hits.GetPoint(0).x, hits.GetPoint(0).y, 0);
    double beta = ground.GetAngle(B);
    // B on the face but off the ground line (a face under a surface layer): the face's own direction.
    if (!IsValidValue(beta)) beta = upFace.GetAngle(B);
    // The entrance runs square to the face; on a face steeper than 60° it is lowered to the
    // downstream chord's angle. For example, β 70° gives −20°, and a chord at −30° makes it −30°.
    double entrance = beta - std::numbers::pi / 2.0;
    if (beta > std::numbers::pi / 3.0) {
        const double chord = CDLine(downLine.GetStartPoint(), downLine.GetEndPoint()).GetAngle();
        if (entrance > chord) entrance = chord;
    }
    const CDLine entranceLine(B, B + GetAngleVec(entrance) * 2000.0);

    // 6: the first vertex and the lengths of the parabola.
    line.AddData(CDPoint(lg.x, H), 0);
    // For example, l1 20 and l2 50 put the start 14 right of base and give d = 0.3·20 + 50 = 56.
    // With h 30, the steep case gives y0 = √(56²+30²) − 56 ≈ 7.53.
    const double l1 = std::max(B.x - base.x, 0.0);
    const double l2 = std::max(focus.x - B.x, 0.0);
    const CDPoint start(base.x + 0.7 * l1, H, 0);
    const double d = 0.3 * l1 + l2;
    const double h = H - focus.y;

    // 7: discharge face and its angle.
    const bool flowOnly = downLine.GetSize() < 2;
    CDLine face;
    // Under option 1 the face is a set angle through the focus. When the focus sits at the tail
    // water it is the downstream segment through the focus; otherwise it is the last downstream
    // segment.
    if (m_nFocusOption == 1) {
        const double theta = -m_dFocusAngle / kRadianToDegree;
        face = CDLine(focus - CDPoint(std::cos(theta), std::sin(theta)) * 100.0, focus);
    } else if (m_nFocusOption == 0 && m_nDownWaterOption == 1 && focusAtWater) {
        face = downLine.GetLine(focus);
    } else {
        face = downLine.GetLine(downLine.GetLineCount() - 1);
    }
    double alphaDeg = rounding.Round(std::fabs(face.GetAngle()) * kRadianToDegree, RoundCode::Decimals(2));
    // A face entered as 30° comes back from its direction a hair off; it is still 30°.
    const bool small = alphaDeg < 30.0 - 1e-9;
    if (!small) alphaDeg = std::max(alphaDeg, 30.0);
    const double alpha = alphaDeg / kRadianToDegree;

    double a = UNDEF_VALUE;
    double y0 = UNDEF_VALUE;
    if (flowOnly) {
        // 11 finds nothing defined: no parabola was sized.
        return false;
    }

    // 8: the basic parabola.
    bool failed = false;
    CDPoint vertex;
    double twoP = UNDEF_VALUE;
    double factorC = UNDEF_VALUE;
    double deltaA = UNDEF_VALUE;
    double aSin = UNDEF_VALUE;
    CDPoint C, P;
    // C and P are found by stepping back along this unit direction from the focus, by a and by a +
    // Δa.
    const CDPoint u = face.vector.GetVecUnit();
    if (small) {
        if (!SmallAngleParabola(standard, d, h, alpha, focus, face, rounding, a, aSin, vertex, twoP, C))
            failed = true;
    } else {
        y0 = rounding.Round(std::sqrt(d * d + h * h) - d, RoundCode::SEEPAGE_HEIGHT);
        vertex = CDPoint(focus.x + y0 / 2.0, focus.y, 0);
        twoP = 2.0 * y0;
        // total is a + Δa = y0/(1 − cos α), and Δa = C·total; at α 45° and y0 7.53, total ≈ 25.7.
        const double total = y0 / (1.0 - std::cos(alpha));
        factorC = GetC(alpha);
        deltaA = factorC * total;
        a = total - deltaA;
        C = focus - u * a;
        P = focus - u * total;
        if (!SoakUniformFinite(total) || !SoakUniformFinite(deltaA) || !u.IsValid()) failed = true;
        // P lying left of B, upstream of the entrance, counts as failed.
        if (!failed && B.x - P.x > 1e-13) failed = true;
    }
    const CQuadCurve parabola = failed && small ? CQuadCurve() : SoakUniformBasicParabola(vertex, twoP);
    // P is the rightmost crossing of the downstream line with the parabola that lies strictly
    // between B and C, more than 0.001 from each; with none, P stays invalid.
    if (small && !failed) {
        CDPoly crossings;
        CrossPointAry(&downLine, &parabola, &crossings, 0);
        crossings.SortArrayX(true);
        for (int i = crossings.GetSize() - 1; i >= 0; --i) {
            const CDPoint q = crossings.GetPoint(i);
            if (q.x > B.x + 0.001 && q.x < C.x - 0.001) {
                P = CDPoint(q.x, q.y, 0);
                break;
            }
        }
    }

    // 9: the basic-parabola record.
    pattern->m_Line1.AddData(start, parabola, 0);
    pattern->m_Line1.AddData(failed && small ? CDPoint() : vertex, 0);

    // 10: entrance.
    CDPoint D;
    // D is tried along the entrance ray, then toward the focus, then level toward the vertex; if
    // all three miss, the line is failed.
    if (!failed) {
        D = FirstCrossing(entranceLine, parabola);
        if (!D.IsValid()) D = FirstCrossing(CDLine(B, focus), parabola);
        if (!D.IsValid()) D = FirstCrossing(CDLine(B, CDPoint(vertex.x, B.y)), parabola);
        if (!D.IsValid()) failed = true;
    }
    bool built = false;
    // A failed line runs straight from B to the focus to the right end; in the rebuild, flags 2
    // and 1 become the texts 点B and 点A.
    if (failed) {
        line.AddData(B, 2);
        line.AddData(focus, 1);
        line.AddData(right, 0);
        MarkSoakFailed(pattern, true);
    } else {
        double bd = B.Dist(D);
        if (bd < 1e-9) bd = 0.0;  // B on the parabola: no entrance arc to speak of
        CDPoint E;
        // E lies |BD| beyond D, pulled back to P, or else to C, when it falls between B and there.
        // The arc meets the parabola tangentially at E, on the branch chosen by whether B→E is
        // steeper than the tangent.
        E.x = D.x + bd;
        if (P.IsValid() && B.x < P.x && P.x < E.x)
            E.x = P.x;
        else if (B.x < C.x && C.x < E.x)
            E.x = C.x;
        E.y = parabola.GetY(E.x, true);
        const double tangent = parabola.GetAngle(E.x, true);
        const int branch = CDLine(B, E).GetAngle() > tangent ? 1 : 2;
        const CQuadCurve arc = GetCircle(E, tangent, B, branch);
        const double yAtB = parabola.GetY(B.x, true);
        // Where the parabola already stands above B at B's x, no arc is used.
        if (IsValidValue(yAtB) && yAtB > B.y) {
            line.AddData(B, parabola, 2);
        } else {
            line.AddData(B, arc, 2);
            line.AddData(E, parabola, 256);
        }

        if (small) {
            if (P.IsValid()) line.AddData(P, 256);
        } else {
            // T sits Δa left of P, but not left of the line's end. A circle tangent to the face at
            // C joins T to C unless T→C already lies within 0.001 rad of the face.
            CDPoint T;
            T.x = std::max(P.x - deltaA, line.GetEndPoint().x);
            T.y = parabola.GetY(T.x, true);
            const double faceAngle = face.GetAngle();
            if (std::fabs(CDLine(T, C).GetAngle() - faceAngle) > 0.001)
                line.AddData(T, GetCircle(C, faceAngle + std::numbers::pi, T, 1), 256);
            else
                line.AddData(T, 256);
        }
        const CDPoint last = line.GetEndPoint();
        // C is appended only when it lies more than 0.001 right of the end; if the end is C
        // itself, that point just takes flag 3.
        if (C.x - last.x > 0.001)
            line.AddData(C, 3);
        else if (last == C)
            line.SetFlag(line.GetSize() - 1, 3);
        line.AddData(focus, 1);
        AddDownstreamGround(line, ground, focus, right);

        print.m_dValue[PRINTPATTERN::V_L1] = l1;
        print.m_dValue[PRINTPATTERN::V_L2] = l2;
        print.m_dValue[PRINTPATTERN::V_H] = h;
        print.m_dValue[PRINTPATTERN::V_ALPHA] = alphaDeg;
        print.m_dValue[PRINTPATTERN::V_C_FACTOR] = GetC(alpha);
        print.m_dValue[PRINTPATTERN::V_A] = a;
        print.m_dValue[PRINTPATTERN::V_K1] = k;
        if (small) {
            print.m_dValue[PRINTPATTERN::V_A_SIN] = aSin;
        } else {
            print.m_dValue[PRINTPATTERN::V_Y0] = y0;
            print.m_dValue[PRINTPATTERN::V_DELTA_A] = deltaA;
        }
        print.m_nFlag = 1;
        print.m_Point[PRINTPATTERN::PT_FOCUS] = CDPoint(focus.x, focus.y, 0);
        print.m_Point[PRINTPATTERN::PT_VERTEX] =
            CDPoint(rounding.Round(vertex.x, RoundCode::SEEPAGE_X), vertex.y, 0);
        print.m_Point[PRINTPATTERN::PT_B] = B;
        print.m_Point[PRINTPATTERN::PT_START] = start;
        print.m_Point[PRINTPATTERN::PT_C] = C;
        print.m_Point[PRINTPATTERN::PT_P] = P;
        print.m_Point[PRINTPATTERN::PT_BASE] = CDPoint(base.x, base.y, 0);
        built = true;
    }

    // 11: seepage flow per metre; an unknown permeability gives none.
    if (IsValidValue(k)) {
        const double kk = k / 100.0;
        double q = UNDEF_VALUE;
        if (small && SoakUniformFinite(a)) {
            const double ar = rounding.Round(a, RoundCode::Decimals(3));
            q = standard == 1 ? kk * ar * std::sin(alpha) * std::sin(alpha)
                              : kk * ar * std::sin(alpha) * std::tan(alpha);
        } else if (!small && SoakUniformFinite(y0)) {
            q = kk * y0;
        }
        SetSoakFlow(print, q);
    }
    return built;
}

// Solves the small-angle length a from d, h and α, then the vertex, 2p and C up the face at height
// focus.y + a·sinα.
bool CPrmCalc::SmallAngleParabola(int standard, double d, double h, double alpha, const CDPoint& focus,
                                  const CDLine& face, const CRounding& rounding, double& a, double& aSin,
                                  CDPoint& vertex, double& twoP, CDPoint& C) {
    const double sinA = std::sin(alpha);
    const double cosA = std::cos(alpha);
    const double tanA = std::tan(alpha);
    // A face without slope has no small-angle solution: the formulas would divide by zero.
    double radicand = -1.0;
    if (sinA > 1e-9)
        radicand = standard == 1 ? d * d - h * h * (cosA * cosA) / (sinA * sinA)
                                 : d * d / (cosA * cosA) - h * h / (sinA * sinA);
    // A negative radicand has no real a. For example, standard 1 with d 56, h 30 and α 20° gives
    // 3136 − 900·0.883/0.117, about −3660, so the result is false.
    if (!(radicand >= 0.0) || !std::isfinite(radicand)) return false;
    a = standard == 1 ? std::sqrt(d * d + h * h) - std::sqrt(radicand) : d / cosA - std::sqrt(radicand);
    a = rounding.Round(a, RoundCode::Decimals(3));
    aSin = rounding.Round(a * sinA, RoundCode::SEEPAGE_HEIGHT);
    vertex = CDPoint(focus.x - aSin / (2.0 * tanA), focus.y, 0);
    twoP = 2.0 * aSin * tanA;
    C = CDPoint(face.GetX(focus.y + aSin), focus.y + aSin, 0);
    return SoakUniformFinite(a) && SoakUniformFinite(vertex.x) && SoakUniformFinite(twoP) && C.IsValid();
}
