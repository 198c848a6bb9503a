#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "core/geometry/CurveCrossings.h"
#include "tests/core/seepage/SoakSections.h"

namespace cprmcalcsoakuniformtest {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;

std::vector<int> Marks(const CCompoundLine& line) {
    std::vector<int> marks;
    for (int i = 0; i < line.GetSize(); ++i)
        marks.push_back(line.GetPoint(i).flag);
    return marks;
}

void ExpectPoint(const CDPoint& p, double x, double y, double tol, const char* what) {
    EXPECT_NEAR(p.x, x, tol) << what;
    EXPECT_NEAR(p.y, y, tol) << what;
}

// Every vertex of a line is a number: no failure may leave NaN or infinity in it.
bool AllFinite(const CCompoundLine& line) {
    for (int i = 0; i < line.GetSize(); ++i)
        if (!std::isfinite(line.GetPoint(i).x) || !std::isfinite(line.GetPoint(i).y)) return false;
    return true;
}

// Downstream face 1:0.5, α = atan 2 = 63.43°, H = 8, toe (39, 0). By hand:
// B = (26, 8); base = (10, 0); l1 = 16, l2 = 13; d = 0.3 l1 + l2 = 17.8; h = 8;
// y0 = √(d² + h²) − d = √380.84 − 17.8 = 1.71512; C = 0.32 − (α − 60)/30 × 0.07 = 0.31198;
// a + Δa = y0 / (1 − cos α) = 3.10269; Δa = 0.96799; a = 2.13469;
// point C = toe − a u and P = toe − (a + Δa) u with u = (1, −2)/√5 down the face;
// q = k/100 × y0 = 1.71512e-6 m³/s, printed 1.715E-6, daily 1.715e-6 × 86400.
TEST(CPrmCalcSoakUniform, SteepDischargeFaceByTheCorrectionFactor) {
    const SoakRounding off(0);
    SoakSection s(0.5);
    CCompoundLine line;
    ASSERT_TRUE(s.Uniform(line, 1e-4));

    const double alpha = std::atan(2.0);
    const double d = 17.8, h = 8.0;
    const double y0 = std::sqrt(d * d + h * h) - d;
    const double c = 0.32 - (alpha / kDeg - 60.0) / 30.0 * 0.07;
    const double total = y0 / (1.0 - std::cos(alpha));
    const double da = c * total;
    const double a = total - da;
    const double ux = 1.0 / std::sqrt(5.0), uy = -2.0 / std::sqrt(5.0);
    EXPECT_NEAR(y0, 1.71512, 1e-5);
    EXPECT_NEAR(a, 2.13469, 1e-5);

    const PRINTPATTERN& pr = s.Full()->m_Print;
    EXPECT_EQ(pr.m_nFlag, 1);
    EXPECT_NEAR(pr.m_dValue[0], 16.0, 1e-12);  // l1
    EXPECT_NEAR(pr.m_dValue[1], 13.0, 1e-12);  // l2
    EXPECT_NEAR(pr.m_dValue[4], y0, 1e-12);
    EXPECT_NEAR(pr.m_dValue[8], 8.0, 1e-12);  // h
    EXPECT_NEAR(pr.m_dValue[13], alpha / kDeg, 1e-9);
    EXPECT_NEAR(pr.m_dValue[14], c, 1e-9);
    EXPECT_NEAR(pr.m_dValue[15], a, 1e-9);
    EXPECT_NEAR(pr.m_dValue[16], da, 1e-9);
    EXPECT_FALSE(IsValidValue(pr.m_dValue[17]));  // a sin α belongs to the small angles
    EXPECT_DOUBLE_EQ(pr.m_dValue[18], 1e-4);
    ExpectPoint(pr.m_Point[0], 39.0, 0.0, 1e-12, "focus");
    ExpectPoint(pr.m_Point[1], 39.0 + y0 / 2.0, 0.0, 1e-12, "vertex");
    ExpectPoint(pr.m_Point[2], 26.0, 8.0, 1e-12, "B");
    ExpectPoint(pr.m_Point[3], 21.2, 8.0, 1e-12, "start");
    ExpectPoint(pr.m_Point[4], 39.0 - a * ux, -a * uy, 1e-9, "C");
    ExpectPoint(pr.m_Point[5], 39.0 - total * ux, -total * uy, 1e-9, "P");
    ExpectPoint(pr.m_Point[7], 10.0, 0.0, 1e-12, "base");
    EXPECT_NEAR(pr.m_dQ, 1e-6 * y0, 1e-18);
    EXPECT_NEAR(pr.m_dQDay, 1.715e-6 * 86400.0, 1e-12);

    // Reservoir surface, entrance arc, parabola, discharge arc, C, focus, ground to the right end.
    EXPECT_EQ(Marks(line), (std::vector<int>{0, 2, 256, 256, 3, 1, 0}));
    ExpectPoint(line.GetPoint(0), 0.0, 8.0, 1e-12, "left end");
    ExpectPoint(line.GetPoint(1), 26.0, 8.0, 1e-12, "B");
    ExpectPoint(line.GetPoint(5), 39.0, 0.0, 1e-12, "focus");
    ExpectPoint(line.GetPoint(6), 70.0, 0.0, 1e-12, "right end");

    // The basic parabola passes through its start point and has its vertex y0/2 beyond the focus.
    ASSERT_EQ(s.Full()->m_Line1.GetSize(), 2);
    const CQuadCurve& parabola = *s.Full()->m_Line1.GetCurve(0);
    EXPECT_EQ(parabola.kind, CQuadCurve::KIND_PARABOLA);
    EXPECT_NEAR(parabola.GetY(21.2, true), 8.0, 1e-9);
    EXPECT_NEAR(parabola.GetY(39.0, true), y0, 1e-9);

    // Entrance: D where the normal of the face through B meets the parabola,
    // (8 + t sin θ)² = 2 y0 (xv − 26 − t cos θ) with θ = atan 0.5 − 90°; E.x = D.x + |BD|.
    const double th = std::atan(0.5) - kPi / 2.0;
    const double xv = 39.0 + y0 / 2.0;
    const double qa = std::sin(th) * std::sin(th);
    const double qb = 16.0 * std::sin(th) + 2.0 * y0 * std::cos(th);
    const double qc = 64.0 - 2.0 * y0 * (xv - 26.0);
    const double t = (-qb - std::sqrt(qb * qb - 4.0 * qa * qc)) / (2.0 * qa);  // the nearer root
    const double ex = 26.0 + t * std::cos(th) + t;
    const CDPoint E = line.GetPoint(2);
    EXPECT_NEAR(E.x, ex, 1e-6);
    EXPECT_NEAR(E.y, std::sqrt(2.0 * y0 * (xv - ex)), 1e-6);
    const CQuadCurve& entrance = *line.GetCurve(1);
    EXPECT_EQ(entrance.kind, CQuadCurve::KIND_CIRCLE);
    EXPECT_NEAR(entrance.Value(26.0, 8.0), 0.0, 1e-6);
    EXPECT_NEAR(entrance.Value(E.x, E.y), 0.0, 1e-6);
    EXPECT_NEAR(entrance.GetAngle(E.x, true), parabola.GetAngle(E.x, true), 1e-6);

    // Discharge: T = P.x − Δa on the parabola, then the arc tangent to the face at C.
    const CDPoint T = line.GetPoint(3);
    EXPECT_NEAR(T.x, 39.0 - total * ux - da, 1e-9);
    EXPECT_NEAR(T.y, std::sqrt(2.0 * y0 * (xv - T.x)), 1e-9);
    const CQuadCurve& discharge = *line.GetCurve(3);
    EXPECT_EQ(discharge.kind, CQuadCurve::KIND_CIRCLE);
    EXPECT_NEAR(discharge.Value(T.x, T.y), 0.0, 1e-6);
    const CDPoint C = line.GetPoint(4);
    EXPECT_NEAR(discharge.Value(C.x, C.y), 0.0, 1e-6);
    EXPECT_FALSE(s.calc.IsSoakLineFailed(0, 1));
}

// Downstream face 1:2, α = atan 0.5 = 26.57°, H = 8, toe (54, 0). By hand:
// l1 = 16, l2 = 28, d = 32.8, h = 8, sin α = 1/√5, cos α = 2/√5, tan α = 0.5;
// standards 0 and 2: a = d/cos α − √(d²/cos²α − h²/sin²α) = 36.67151 − √1024.8 = 4.65902;
// standard 1: a = √(d² + h²) − √(d² − h² cot²α) = √1139.84 − √819.84 = 5.12867;
// s = a sin α; vertex (54 − s/(2 tan α), 0); 2p = 2 s tan α; C = (54 − 2 s, s);
// q = k' a sin α tan α (standards 0, 2) or k' a sin²α (standard 1).
TEST(CPrmCalcSoakUniform, FlatDischargeFaceBySmallAngleFormulaOfEachStandard) {
    const SoakRounding off(0);
    const double d = 32.8, h = 8.0;
    const double sn = 1.0 / std::sqrt(5.0), cs = 2.0 / std::sqrt(5.0), tn = 0.5;
    const struct {
        int standard;
        double a;
    } cases[] = {
        {0, d / cs - std::sqrt(d * d / (cs * cs) - h * h / (sn * sn))},
        {1, std::sqrt(d * d + h * h) - std::sqrt(d * d - h * h * 4.0)},
        {2, d / cs - std::sqrt(d * d / (cs * cs) - h * h / (sn * sn))},
    };
    EXPECT_NEAR(cases[0].a, 4.65902, 1e-5);
    EXPECT_NEAR(cases[1].a, 5.12867, 1e-5);
    for (const auto& k : cases) {
        SoakSection s(2.0, k.standard);
        CCompoundLine line;
        ASSERT_TRUE(s.Uniform(line, 1e-4)) << k.standard;
        const double sa = k.a * sn;
        const double xv = 54.0 - sa / (2.0 * tn);
        const PRINTPATTERN& pr = s.Full()->m_Print;
        EXPECT_NEAR(pr.m_dValue[15], k.a, 1e-9) << k.standard;
        EXPECT_NEAR(pr.m_dValue[17], sa, 1e-9) << k.standard;
        EXPECT_FALSE(IsValidValue(pr.m_dValue[4])) << k.standard;   // y0 belongs to the steep faces
        EXPECT_FALSE(IsValidValue(pr.m_dValue[14])) << k.standard;  // no factor C below 30°
        EXPECT_NEAR(pr.m_dValue[13], std::atan(0.5) / kDeg, 1e-9);
        ExpectPoint(pr.m_Point[1], xv, 0.0, 1e-9, "vertex");
        ExpectPoint(pr.m_Point[4], 54.0 - 2.0 * sa, sa, 1e-9, "C");
        EXPECT_FALSE(pr.m_Point[5].IsValid()) << "the parabola only touches the face at C";
        const double q = k.standard == 1 ? 1e-6 * k.a * sn * sn : 1e-6 * k.a * sn * tn;
        EXPECT_NEAR(pr.m_dQ, q, 1e-18) << k.standard;
        EXPECT_NEAR(pr.m_dQDay, StrToDoubleExp(DoubleToExpStr(q), 3) * 86400.0, 1e-15);

        // The parabola touches the face at C and, for the standards 0 and 2, runs through its start.
        const CQuadCurve& parabola = *s.Full()->m_Line1.GetCurve(0);
        EXPECT_NEAR(parabola.GetY(54.0 - 2.0 * sa, true), sa, 1e-9);
        EXPECT_NEAR(parabola.GetAngle(54.0 - 2.0 * sa, true), -std::atan(0.5), 1e-9);
        if (k.standard != 1) {
            EXPECT_NEAR(parabola.GetY(21.2, true), 8.0, 1e-9);
        }
        EXPECT_EQ(Marks(line), (std::vector<int>{0, 2, 256, 3, 1, 0})) << k.standard;
        ExpectPoint(line.GetPoint(3), 54.0 - 2.0 * sa, sa, 1e-9, "C on the line");
    }
}

// The same steep section with rounding on: α to 2 decimals, y0 and C to 3, the vertex x to 3.
TEST(CPrmCalcSoakUniform, RoundingOfTheIntermediateValues) {
    const SoakRounding on(1);
    SoakSection s(0.5);
    CCompoundLine line;
    ASSERT_TRUE(s.Uniform(line, 1e-4));
    const double alphaDeg = RoundTo(std::atan(2.0) / kDeg, 2);  // 63.43
    const double alpha = alphaDeg * kDeg;
    const double y0 = RoundTo(std::sqrt(17.8 * 17.8 + 64.0) - 17.8, 3);   // 1.715
    const double c = RoundTo(0.32 - (alphaDeg - 60.0) / 30.0 * 0.07, 3);  // 0.312
    const double total = y0 / (1.0 - std::cos(alpha));
    const PRINTPATTERN& pr = s.Full()->m_Print;
    EXPECT_DOUBLE_EQ(pr.m_dValue[13], 63.43);
    EXPECT_DOUBLE_EQ(pr.m_dValue[4], 1.715);
    EXPECT_DOUBLE_EQ(pr.m_dValue[14], 0.312);
    EXPECT_NEAR(pr.m_dValue[16], c * total, 1e-9);
    EXPECT_NEAR(pr.m_dValue[15], total - c * total, 1e-9);
    EXPECT_DOUBLE_EQ(pr.m_Point[1].x, 39.858);  // 39 + 1.715 / 2 = 39.8575, half up
    EXPECT_NEAR(pr.m_dQ, 1.715e-6, 1e-18);

    // Small angles: a to 3 decimals, a sin α to 3.
    SoakSection f(2.0);
    ASSERT_TRUE(f.Uniform(line, 1e-4));
    const double fa = RoundTo(26.57, 2) * kDeg;
    const double d = 32.8, h = 8.0;
    const double a = RoundTo(
        d / std::cos(fa) - std::sqrt(d * d / std::pow(std::cos(fa), 2) - h * h / std::pow(std::sin(fa), 2)),
        3);
    EXPECT_DOUBLE_EQ(f.Full()->m_Print.m_dValue[13], 26.57);
    EXPECT_DOUBLE_EQ(f.Full()->m_Print.m_dValue[15], a);
    EXPECT_DOUBLE_EQ(f.Full()->m_Print.m_dValue[17], RoundTo(a * std::sin(fa), 3));
}

// A given focus with its discharge-face angle θ: the face runs from focus − 100 (cos −θ, sin −θ).
TEST(CPrmCalcSoakUniform, GivenFocusAndFaceAngle) {
    const SoakRounding off(0);
    {
        // Vertical face at (37, 0): α = 90°, C = 0.25, a + Δa = y0; d = 4.8 + 11 = 15.8.
        SoakSection s(0.5);
        s.calc.m_nFocusOption = 1;
        s.calc.m_FocusPoint = CDPoint(37.0, 0.0);
        s.calc.m_dFocusAngle = 90.0;
        CCompoundLine line;
        ASSERT_TRUE(s.Uniform(line));
        const double y0 = std::sqrt(15.8 * 15.8 + 64.0) - 15.8;
        const PRINTPATTERN& pr = s.Full()->m_Print;
        EXPECT_NEAR(pr.m_dValue[14], 0.25, 1e-12);
        ExpectPoint(pr.m_Point[4], 37.0, 0.75 * y0, 1e-9, "C");
        ExpectPoint(pr.m_Point[5], 37.0, y0, 1e-9, "P");
        // Focus, then the horizontal to the ground at the toe and on to the right end.
        const int n = line.GetSize();
        ASSERT_GE(n, 3);
        ExpectPoint(line.GetPoint(n - 3), 37.0, 0.0, 1e-12, "focus");
        EXPECT_EQ(line.GetPoint(n - 3).flag, 1);
        ExpectPoint(line.GetPoint(n - 2), 39.0, 0.0, 1e-9, "toe");
        ExpectPoint(line.GetPoint(n - 1), 70.0, 0.0, 1e-12, "right end");
    }
    // Exactly 30° takes the correction factor, just below it the small-angle formula.
    const struct {
        double theta;
        bool factor;
    } angles[] = {{30.0, true}, {29.99, false}};
    for (const auto& k : angles) {
        SoakSection s(0.5);
        s.calc.m_nFocusOption = 1;
        s.calc.m_FocusPoint = CDPoint(45.0, 0.0);
        s.calc.m_dFocusAngle = k.theta;
        CCompoundLine line;
        ASSERT_TRUE(s.Uniform(line)) << k.theta;
        const PRINTPATTERN& pr = s.Full()->m_Print;
        EXPECT_EQ(IsValidValue(pr.m_dValue[4]), k.factor) << k.theta;
        EXPECT_EQ(IsValidValue(pr.m_dValue[17]), !k.factor) << k.theta;
        if (k.factor) {
            EXPECT_NEAR(pr.m_dValue[14], 0.36, 1e-12);
        }
    }
}

// Tail water 2 m above the toe: the focus moves up the face to (50, 2) and the line ends at the
// right end at that level; within 1e-4 of the toe the toe stays the focus.
TEST(CPrmCalcSoakUniform, TailWater) {
    const SoakRounding off(0);
    for (int option : {0, 1}) {
        SoakSection s(2.0);
        s.calc.m_nDownWaterOption = 1;
        s.calc.m_DownWaterPoint = CDPoint(UNDEF_VALUE, 2.0);
        s.calc.m_nL1L2Option = option;
        CCompoundLine line;
        ASSERT_TRUE(s.Uniform(line)) << option;
        EXPECT_DOUBLE_EQ(s.calc.m_DownWaterPoint.x, 70.0);
        const PRINTPATTERN& pr = s.Full()->m_Print;
        ExpectPoint(pr.m_Point[0], 50.0, 2.0, 1e-12, "focus");
        EXPECT_NEAR(pr.m_dValue[8], 6.0, 1e-12);  // h
        // l1 from the face at the focus elevation (14, 2), or from the upstream toe (10, 0).
        EXPECT_NEAR(pr.m_dValue[0], option == 0 ? 12.0 : 16.0, 1e-12);
        EXPECT_NEAR(pr.m_dValue[1], 24.0, 1e-12);
        ExpectPoint(line.GetEndPoint(), 70.0, 2.0, 1e-12, "right end at the tail water");
    }
    SoakSection s(2.0);
    s.calc.m_nDownWaterOption = 1;
    s.calc.m_DownWaterPoint = CDPoint(UNDEF_VALUE, 0.00005);
    CCompoundLine line;
    ASSERT_TRUE(s.Uniform(line));
    ExpectPoint(s.Full()->m_Print.m_Point[0], 54.0, 0.0, 1e-12, "toe stays the focus");
}

// The ground may be given right to left; the line still runs from the left end to the right end.
// With the block facing on, the line behind the facing is the downstream line.
TEST(CPrmCalcSoakUniform, GroundDirectionAndBlockFacing) {
    const SoakRounding off(0);
    SoakSection a(0.5);
    SoakSection b(0.5);
    b.terrain.m_groundLine.Reverse();
    CCompoundLine la, lb;
    ASSERT_TRUE(a.Uniform(la));
    ASSERT_TRUE(b.Uniform(lb));
    EXPECT_TRUE(la.IsSame(lb));

    SoakSection f(0.5);
    f.dam.m_Block.bOn = 1;
    CDPoly& rear = f.dam.m_Line[CPrmDam::LINE_BLOCKREAR];
    rear.AddNew(35.0, 8.0);
    rear.AddNew(37.0, 0.0);
    CCompoundLine lf;
    ASSERT_TRUE(f.Uniform(lf));
    ExpectPoint(f.Full()->m_Print.m_Point[0], 37.0, 0.0, 1e-12, "focus at the rear line's end");
}

// Input that allows no line leaves none; a construction that fails leaves the fallback line
// B - focus - right end, marked failed.
TEST(CPrmCalcSoakUniform, FailuresAndTheirLines) {
    const SoakRounding off(0);
    const struct {
        const char* what;
        void (*change)(SoakSection&);
        int vertices;  // 0 none, 1 first only, 4 the fallback line
        bool flow;     // a flow was written
    } cases[] = {
        {"no soil blocks", [](SoakSection& s) { s.terrain.m_blocks.Init(); }, 0, false},
        {"no water level", [](SoakSection& s) { s.Full()->m_dWaterLevel = UNDEF_VALUE; }, 0, false},
        {"water above the face", [](SoakSection& s) { s.Full()->m_dWaterLevel = 12.0; }, 0, false},
        {"tail water above H",
         [](SoakSection& s) {
             s.calc.m_nDownWaterOption = 1;
             s.calc.m_DownWaterPoint = CDPoint(0.0, 9.0);
         },
         0, false},
        {"tail water level missing", [](SoakSection& s) { s.calc.m_nDownWaterOption = 1; }, 0, false},
        {"given focus without angle",
         [](SoakSection& s) {
             s.calc.m_nFocusOption = 1;
             s.calc.m_FocusPoint = CDPoint(37.0, 0.0);
         },
         0, false},
        {"focus above H",
         [](SoakSection& s) {
             s.calc.m_nFocusOption = 1;
             s.calc.m_FocusPoint = CDPoint(37.0, 9.0);
             s.calc.m_dFocusAngle = 90.0;
         },
         0, false},
        {"downstream line of one point",
         [](SoakSection& s) { s.dam.m_Line[CPrmDam::LINE_DOWNSLOPE].RemoveAt(0); }, 1, false},
        // h / d = 8 / 8.8 exceeds tan 5°: the small-angle radicand is negative.
        {"negative radicand",
         [](SoakSection& s) {
             s.calc.m_nFocusOption = 1;
             s.calc.m_FocusPoint = CDPoint(30.0, 0.0);
             s.calc.m_dFocusAngle = 5.0;
         },
         4, false},
        {"face angle 0",
         [](SoakSection& s) {
             s.calc.m_nFocusOption = 1;
             s.calc.m_FocusPoint = CDPoint(45.0, 0.0);
             s.calc.m_dFocusAngle = 0.0;
         },
         4, false},
        // Face 60° at (27, 0): y0 = √(5.8² + 64) − 5.8, P.x = 27 − y0 (a + Δa = 2 y0) < B.x.
        {"P upstream of B",
         [](SoakSection& s) {
             s.calc.m_nFocusOption = 1;
             s.calc.m_FocusPoint = CDPoint(27.0, 0.0);
             s.calc.m_dFocusAngle = 60.0;
         },
         4, true},
    };
    for (const auto& k : cases) {
        SoakSection s(0.5);
        k.change(s);
        s.calc.SetSoakLineFailed(0, 1, true);  // left from an earlier build
        CCompoundLine line;
        EXPECT_FALSE(s.Uniform(line)) << k.what;
        EXPECT_EQ(line.GetSize(), k.vertices) << k.what;
        EXPECT_TRUE(AllFinite(line)) << k.what;
        const PRINTPATTERN& pr = s.Full()->m_Print;
        EXPECT_EQ(pr.m_nFlag, 0) << k.what;
        EXPECT_FALSE(pr.m_Point[0].IsValid()) << k.what;
        EXPECT_EQ(IsValidValue(pr.m_dQ), k.flow) << k.what;
        EXPECT_EQ(s.calc.IsSoakLineFailed(0, 1), k.vertices == 4) << k.what;
        if (k.vertices == 4) {
            EXPECT_EQ(Marks(line), (std::vector<int>{0, 2, 1, 0})) << k.what;
            ExpectPoint(line.GetPoint(1), 26.0, 8.0, 1e-12, k.what);
            ExpectPoint(line.GetPoint(2), s.calc.m_FocusPoint.x, 0.0, 1e-12, k.what);
            ExpectPoint(line.GetPoint(3), 70.0, 0.0, 1e-12, k.what);
            EXPECT_EQ(s.Full()->m_Line1.GetSize(), 2) << "the basic-parabola record is kept: " << k.what;
        }
    }
    // The fallback line of the third case: flow from y0 = √(5.8² + 64) − 5.8.
    SoakSection s(0.5);
    s.calc.m_nFocusOption = 1;
    s.calc.m_FocusPoint = CDPoint(27.0, 0.0);
    s.calc.m_dFocusAngle = 60.0;
    CCompoundLine line;
    s.Uniform(line, 1e-3);
    EXPECT_NEAR(s.Full()->m_Print.m_dQ, 1e-5 * (std::sqrt(5.8 * 5.8 + 64.0) - 5.8), 1e-17);
}

// A failed line must not pass for a built one: the checks before a calculation refuse it by the
// pattern's name, unless the engineer entered that line by hand.
TEST(CPrmCalcSoakUniform, FailedLineIsRefusedByTheChecks) {
    const SoakRounding off(0);
    SoakSection s(0.5);
    s.calc.m_nFocusOption = 1;
    s.calc.m_FocusPoint = CDPoint(27.0, 0.0);
    s.calc.m_dFocusAngle = 60.0;
    CCompoundLine line;
    ASSERT_FALSE(s.Uniform(line));
    // The stored line as the rebuild leaves it: enough points to look usable.
    CDPolyString* stored = s.calc.GetSoakLine(0, 1);
    for (int i = 0; i < line.GetSize(); ++i)
        stored->AddNew(line.GetPoint(i), L"");
    for (int i : {0, 2, 3, 4}) {
        s.calc.GetPattern(0, i)->m_nNormal = 0;
        s.calc.GetPattern(0, i)->m_nQuake = 0;
    }
    std::wstring name;
    EXPECT_FALSE(s.calc.IsValidSoakLine(0, 0, true, name));
    EXPECT_EQ(name, L"常時満水位");
    std::vector<std::wstring> messages;
    s.calc.GetValueMessages(0, 0, 1e-4, 1e-4, messages);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(
        messages[0],
        L"「常時満水位」の浸潤線を作図できませんでした。堤体形状、水位、浸潤線の条件を確認してください。");

    s.calc.GetPattern(0, 1)->m_nAutoLine = 0;  // entered by hand
    EXPECT_TRUE(s.calc.IsValidSoakLine(0, 0, true, name));
    messages.clear();
    s.calc.GetValueMessages(0, 0, 1e-4, 1e-4, messages);
    EXPECT_TRUE(messages.empty());

    // A successful rebuild clears the mark.
    s.calc.GetPattern(0, 1)->m_nAutoLine = 1;
    s.calc.m_nFocusOption = 0;
    ASSERT_TRUE(s.Uniform(line));
    EXPECT_FALSE(s.calc.IsSoakLineFailed(0, 1));
}

// h = 0 (focus at the water level): y0 = 0 and the parabola is the horizontal line through the focus.
TEST(CPrmCalcSoakUniform, FocusAtTheWaterLevel) {
    const SoakRounding off(0);
    SoakSection s(0.5);
    s.calc.m_nFocusOption = 1;
    s.calc.m_FocusPoint = CDPoint(36.0, 8.0);
    s.calc.m_dFocusAngle = 90.0;
    CCompoundLine line;
    s.Uniform(line);
    const CQuadCurve& parabola = *s.Full()->m_Line1.GetCurve(0);
    EXPECT_EQ(parabola.kind, CQuadCurve::KIND_PARABOLA);
    EXPECT_DOUBLE_EQ(parabola.A, 0.0);
    EXPECT_DOUBLE_EQ(parabola.B, 0.0);
    EXPECT_DOUBLE_EQ(parabola.D, 0.0);
    EXPECT_DOUBLE_EQ(parabola.E, 1.0);
    EXPECT_DOUBLE_EQ(parabola.F, -8.0);
    EXPECT_DOUBLE_EQ(s.Full()->m_Print.m_dQ, 0.0);
    EXPECT_TRUE(AllFinite(line));
    // C = P = focus: the discharge start T lands on C, which is relabelled rather than repeated.
    EXPECT_EQ(Marks(line), (std::vector<int>{0, 2, 256, 3, 1, 0}));
    ExpectPoint(line.GetPoint(3), 36.0, 8.0, 1e-12, "T = C");
}

// An upstream face steeper than 60° (here 1:0.2, β = 78.7°): its normal at B points flatter than
// the downstream chord (34,10)-(39,0), so the entrance line takes the chord's direction
// θ = atan2(−10, 5). B = (11.6, 8), l1 = 1.6, l2 = 27.4, d = 27.88, y0 = √(d² + 64) − d.
TEST(CPrmCalcSoakUniform, SteepUpstreamFaceTurnsTheEntrance) {
    const SoakRounding off(0);
    SoakSection s(0.5);
    CDPoly& up = s.dam.m_Line[CPrmDam::LINE_UPSLOPE];
    up.GetAt(1)->x = 12.0;
    s.terrain.m_groundLine.GetAt(2)->x = 12.0;
    CCompoundLine line;
    ASSERT_TRUE(s.Uniform(line));
    const double d = 0.3 * 1.6 + 27.4;
    const double y0 = std::sqrt(d * d + 64.0) - d;
    const double xv = 39.0 + y0 / 2.0;
    const double th = std::atan2(-10.0, 5.0);
    const double qa = std::sin(th) * std::sin(th);
    const double qb = 16.0 * std::sin(th) + 2.0 * y0 * std::cos(th);
    const double qc = 64.0 - 2.0 * y0 * (xv - 11.6);
    const double t = (-qb - std::sqrt(qb * qb - 4.0 * qa * qc)) / (2.0 * qa);
    ASSERT_EQ(line.GetPoint(2).flag, 256);
    EXPECT_NEAR(line.GetPoint(2).x, 11.6 + t * std::cos(th) + t, 1e-6);
    EXPECT_NEAR(s.Full()->m_Print.m_dValue[4], y0, 1e-12);
}

// A berm at y 4 from x 38 to 46 on the downstream slope, whose last leg (46,4)-(54,0) keeps 1:2:
// the parabola of the flat-face test (s = a sin α, vertex 54 − s, 2p = s) leaves the body over
// the berm and comes back in. P is its last crossing before C, at 2p (xv − x) = 16, that is
// x = 54 − s − 16 / s; the line runs straight from P to C.
TEST(CPrmCalcSoakUniform, SmallAngleParabolaCutWhereItLastLeavesTheSlope) {
    const SoakRounding off(0);
    SoakSection s(2.0);
    CDPoly& down = s.dam.m_Line[CPrmDam::LINE_DOWNSLOPE];
    down.Init();
    CDPoly& g = s.terrain.m_groundLine;
    g.Init();
    for (const auto& [x, y] : {std::pair{0.0, 0.0},
                               {10.0, 0.0},
                               {30.0, 10.0},
                               {34.0, 10.0},
                               {38.0, 4.0},
                               {46.0, 4.0},
                               {54.0, 0.0},
                               {70.0, 0.0}}) {
        g.AddNew(x, y);
        if (x >= 34.0 && x <= 54.0) down.AddNew(x, y);
    }
    CCompoundLine line;
    ASSERT_TRUE(s.Uniform(line));
    const double d = 32.8, h = 8.0, sn = 1.0 / std::sqrt(5.0), cs = 2.0 / std::sqrt(5.0);
    const double a = d / cs - std::sqrt(d * d / (cs * cs) - h * h / (sn * sn));
    const double sa = a * sn;
    const double px = 54.0 - sa - 16.0 / sa;
    ExpectPoint(s.Full()->m_Print.m_Point[5], px, 4.0, 1e-9, "P");
    EXPECT_EQ(Marks(line), (std::vector<int>{0, 2, 256, 256, 3, 1, 0}));
    ExpectPoint(line.GetPoint(3), px, 4.0, 1e-9, "P on the line");
    EXPECT_FALSE(line.GetCurve(3)->IsCurve());  // straight from P to C
    ExpectPoint(line.GetPoint(4), 54.0 - 2.0 * sa, sa, 1e-9, "C");
}

}  // namespace cprmcalcsoakuniformtest
