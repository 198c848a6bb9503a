#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/base/TextHelpers.h"
#include "tests/core/seepage/SoakSections.h"

namespace cprmcalcsoakcentertest {

constexpr double kPi = 3.14159265358979323846;

std::vector<int> Marks(const CCompoundLine& line) {
    std::vector<int> marks;
    for (int i = 0; i < line.GetSize(); ++i)
        marks.push_back(line.GetPoint(i).flag);
    return marks;
}

// A core in the section of SoakSection (faces 1:2, toe (54, 0)): upstream face from its foot
// (28, 0) up to (31, 9), downstream face from (33, 9) down to its foot M = (36, 0), both 1:1/3.
void SetCore(SoakSection& s) {
    s.dam.m_nType = CPrmDam::TYPE_CENTER;
    CDPoly& z = s.dam.m_Line[CPrmDam::LINE_ZONE];
    z.Init();
    for (const auto& p :
         {CDPoint(31, 9), CDPoint(33, 9), CDPoint(36, 0), CDPoint(32, -1), CDPoint(28, 0), CDPoint(31, 9)})
        z.AddNew(p.x, p.y);
    s.dam.m_Zone.Bd2 = 8.0;
}

// By hand, H = 8: B = (28 + 8/3, 8); base (28, 0); l1 = 8/3, l2 = 36 − B.x; d = 0.3 l1 + l2;
// h = 8; y0 = √(d² + h²) − d; α = atan 3 = 71.57°, C = 0.32 − (α − 60)/30 × 0.07;
// a + Δa = y0 / (1 − cos α); point C = M − a u with u = (1, −3)/√10. Downstream: y0' = k1/k2 y0.
TEST(CPrmCalcSoakCenter, CoreWorkedByHand) {
    const SoakRounding off(0);
    SoakSection s(2.0);
    SetCore(s);
    const double k1 = 1e-6, k2 = 1e-4;
    CCompoundLine line;
    ASSERT_TRUE(s.calc.CreateSoakCenter(&s.reference, s.Full(), &s.dam, &s.terrain, line, k1, k2));
    EXPECT_FALSE(s.calc.IsSoakLineFailed(0, 1));

    const double Bx = 28.0 + 8.0 / 3.0;
    const double l1 = 8.0 / 3.0, l2 = 36.0 - Bx;
    const double d = 0.3 * l1 + l2;
    const double y0 = std::sqrt(d * d + 64.0) - d;
    const double alpha = std::atan(3.0);
    const double c = 0.32 - (alpha * 180.0 / kPi - 60.0) / 30.0 * 0.07;
    const double total = y0 / (1.0 - std::cos(alpha));
    const double da = c * total, a = total - da;
    const double ux = 1.0 / std::sqrt(10.0), uy = -3.0 / std::sqrt(10.0);
    EXPECT_NEAR(y0, 3.9473, 1e-4);

    const PRINTPATTERN& pr = s.Full()->m_Print;
    EXPECT_EQ(pr.m_nFlag, 1);
    EXPECT_EQ(pr.m_nFlag2, 1);
    EXPECT_EQ(pr.m_nFlag3, 0);
    EXPECT_NEAR(pr.m_dValue[0], l1, 1e-12);
    EXPECT_NEAR(pr.m_dValue[1], l2, 1e-12);
    EXPECT_NEAR(pr.m_dValue[4], y0, 1e-12);
    EXPECT_NEAR(pr.m_dValue[8], 8.0, 1e-12);
    EXPECT_NEAR(pr.m_dValue[9], y0, 1e-12);
    EXPECT_NEAR(pr.m_dValue[10], y0 * k1 / k2, 1e-12);
    EXPECT_NEAR(pr.m_dValue[13], alpha * 180.0 / kPi, 1e-9);
    EXPECT_NEAR(pr.m_dValue[14], c, 1e-9);
    EXPECT_NEAR(pr.m_dValue[15], a, 1e-9);
    EXPECT_NEAR(pr.m_dValue[16], da, 1e-9);
    EXPECT_DOUBLE_EQ(pr.m_dValue[18], k1);
    EXPECT_DOUBLE_EQ(pr.m_dValue[19], k2);
    EXPECT_EQ(pr.m_Point[0], CDPoint(36.0, 0.0));
    EXPECT_NEAR(pr.m_Point[1].x, 36.0 + y0 / 2.0, 1e-12);
    EXPECT_NEAR(pr.m_Point[2].x, Bx, 1e-12);
    EXPECT_NEAR(pr.m_Point[3].x, 28.0 + 0.7 * l1, 1e-12);
    EXPECT_NEAR(pr.m_Point[4].x, 36.0 - a * ux, 1e-9);
    EXPECT_NEAR(pr.m_Point[4].y, -a * uy, 1e-9);
    EXPECT_NEAR(pr.m_Point[5].x, 36.0 - total * ux, 1e-9);
    EXPECT_EQ(pr.m_Point[6], CDPoint(54.0, 0.0));
    EXPECT_EQ(pr.m_Point[7], CDPoint(28.0, 0.0));
    EXPECT_NEAR(pr.m_dQ, k1 / 100.0 * y0, 1e-20);

    // Surface, inflow, B with the entrance arc, E and T on the core parabola, C with the arc onto
    // the downstream parabola at E, out through the downstream face, the focus (点D), the ground.
    EXPECT_EQ(Marks(line), (std::vector<int>{0, 512, 2, 256, 256, 3, 256, 0, 4, 0, 0}));
    // The downstream parabola leaves through the face x = 54 − 2y: y² = y0'² + 4 y0' y.
    const double y0f = y0 * k1 / k2;
    const double ye = (2.0 + std::sqrt(5.0)) * y0f;
    EXPECT_NEAR(line.GetPoint(7).x, 54.0 - 2.0 * ye, 1e-6);
    EXPECT_NEAR(line.GetPoint(7).y, ye, 1e-6);
    EXPECT_EQ(line.GetEndPoint(), CDPoint(70.0, 0.0));
    ASSERT_EQ(s.Full()->m_Line2.GetSize(), 2);
    EXPECT_NEAR(s.Full()->m_Line2.GetPoint(1).x, 54.0 + y0f / 2.0, 1e-12);
}

TEST(CPrmCalcSoakCenter, RatioAndPermeabilities) {
    const SoakRounding off(0);
    for (double ratio : {10.0, 9.99}) {
        SoakSection s(2.0);
        SetCore(s);
        CCompoundLine line;
        EXPECT_TRUE(
            s.calc.CreateSoakCenter(&s.reference, s.Full(), &s.dam, &s.terrain, line, 1e-6, 1e-6 * ratio));
        EXPECT_EQ(s.Full()->m_Print.m_nFlag2, ratio == 10.0 ? 1 : 0) << ratio;
        EXPECT_EQ(line.GetPoint(1).flag, ratio == 10.0 ? 512 : 2) << ratio;
    }
    for (double bad : {0.0, -1e-6}) {
        SoakSection s(2.0);
        SetCore(s);
        CCompoundLine line;
        EXPECT_FALSE(s.calc.CreateSoakCenter(&s.reference, s.Full(), &s.dam, &s.terrain, line, bad, 1e-4));
        EXPECT_FALSE(s.calc.CreateSoakCenter(&s.reference, s.Full(), &s.dam, &s.terrain, line, 1e-6, bad));
        EXPECT_EQ(line.GetSize(), 0);
    }
    {
        SoakSection s(2.0);
        SetCore(s);
        s.Full()->m_dWaterLevel = 9.5;  // above the core
        CCompoundLine line;
        EXPECT_FALSE(s.calc.CreateSoakCenter(&s.reference, s.Full(), &s.dam, &s.terrain, line, 1e-6, 1e-4));
        EXPECT_EQ(line.GetSize(), 0);
    }
}

// Through the dispatcher the core line is resampled and stands under the ground.
TEST(CPrmCalcSoakCenter, RebuiltLine) {
    SoakSection s(2.0);
    SetCore(s);
    s.calc.CreateSoak(&s.reference, 1, &s.dam, &s.terrain, 1e-6, 1e-4);
    const CDPolyString& L = *s.calc.GetSoakLine(0, 1);
    ASSERT_GT(L.GetSize(), 8);
    EXPECT_EQ(L.GetStartPoint(), CDPoint(0.0, 8.0));
    EXPECT_EQ(L.GetEndPoint(), CDPoint(70.0, 0.0));
    int texts = 0;
    for (int i = 0; i < L.GetSize(); ++i) {
        const CDPoint p = L.GetPoint(i);
        if (p.x > 26.0) {
            EXPECT_LE(p.y, s.terrain.m_groundLine.GetYmin(p.x) + 1e-9) << i;
        }
        if (L.GetAtStr(i) == L"点D" || L.GetAtStr(i) == L"点C" || L.GetAtStr(i) == L"点B") ++texts;
    }
    EXPECT_EQ(texts, 3);
}

// k2 / k1 = 10: y0' = y0 / 10 puts C below the downstream parabola; the line runs level from C
// to where the parabola reaches C's height, x = 54 + y0'/2 − C.y² / (2 y0'), and on along it.
TEST(CPrmCalcSoakCenter, PointCBelowTheDownstreamParabola) {
    const SoakRounding off(0);
    SoakSection s(2.0);
    SetCore(s);
    CCompoundLine line;
    ASSERT_TRUE(s.calc.CreateSoakCenter(&s.reference, s.Full(), &s.dam, &s.terrain, line, 1e-5, 1e-4));
    const PRINTPATTERN& pr = s.Full()->m_Print;
    const double y0f = pr.m_dValue[10];
    const CDPoint C = pr.m_Point[4];
    EXPECT_NEAR(y0f, pr.m_dValue[4] / 10.0, 1e-15);
    int at = -1;
    for (int i = 0; i < line.GetSize(); ++i)
        if (line.GetPoint(i).flag == 3) at = i;
    ASSERT_GT(at, 0);
    ASSERT_LT(at + 1, line.GetSize());
    EXPECT_EQ(line.GetPoint(at), C);
    const CDPoint X = line.GetPoint(at + 1);
    EXPECT_NEAR(X.y, C.y, 1e-12);
    EXPECT_NEAR(X.x, 54.0 + y0f / 2.0 - C.y * C.y / (2.0 * y0f), 1e-9);
    EXPECT_EQ(line.GetCurve(at + 1)->kind, CQuadCurve::KIND_PARABOLA);
}

// A core whose parabola has no small-angle solution (α = atan(4/11) < 30°, h / d above tan α):
// B, the core foot M as 点A, then the downstream part. The construction used to report success;
// it is a failed line, refused by the checks, with flag 3 of the report values set.
TEST(CPrmCalcSoakCenter, FailureInsideTheCoreIsAFailedLine) {
    const SoakRounding off(0);
    SoakSection s(2.0);
    SetCore(s);
    CDPoly& z = s.dam.m_Line[CPrmDam::LINE_ZONE];
    z.Init();
    for (const auto& p :
         {CDPoint(31, 9), CDPoint(20, 4), CDPoint(31, 0), CDPoint(30, -1), CDPoint(28, 0), CDPoint(31, 9)})
        z.AddNew(p.x, p.y);
    CCompoundLine line;
    EXPECT_FALSE(s.calc.CreateSoakCenter(&s.reference, s.Full(), &s.dam, &s.terrain, line, 1e-6, 1e-4));
    EXPECT_TRUE(s.calc.IsSoakLineFailed(0, 1));
    ASSERT_GE(line.GetSize(), 4);
    EXPECT_EQ(line.GetPoint(2).flag, 2);
    EXPECT_EQ(line.GetPoint(3).flag, 1);
    EXPECT_EQ(line.GetPoint(3), CDPoint(31.0, 0.0));
    for (int i = 0; i < line.GetSize(); ++i) {
        EXPECT_TRUE(std::isfinite(line.GetPoint(i).x) && std::isfinite(line.GetPoint(i).y)) << i;
        EXPECT_TRUE(line.GetPoint(i).IsValid()) << i;
    }
    EXPECT_EQ(s.Full()->m_Print.m_nFlag3, 1);
    EXPECT_EQ(line.GetEndPoint(), CDPoint(70.0, 0.0));

    s.calc.CreateSoak(&s.reference, 1, &s.dam, &s.terrain, 1e-6, 1e-4);
    std::wstring name;
    EXPECT_FALSE(s.calc.IsValidSoakLine(0, 2, true, name));
    EXPECT_EQ(name, GetWaterCaseName(0, 1));
}

// A core whose upstream face leans back puts B (29.33, 8) left of the base point (32, 0): the
// line is built, the report values stay undefined.
TEST(CPrmCalcSoakCenter, BLeftOfTheBasePointLeavesTheReportValues) {
    const SoakRounding off(0);
    SoakSection s(2.0);
    SetCore(s);
    CDPoly& z = s.dam.m_Line[CPrmDam::LINE_ZONE];
    z.Init();
    for (const auto& p :
         {CDPoint(29, 9), CDPoint(33, 9), CDPoint(36, 0), CDPoint(34, -1), CDPoint(32, 0), CDPoint(29, 9)})
        z.AddNew(p.x, p.y);
    CCompoundLine line;
    s.calc.CreateSoakCenter(&s.reference, s.Full(), &s.dam, &s.terrain, line, 1e-6, 1e-4);
    EXPECT_GT(line.GetSize(), 4);
    const PRINTPATTERN& pr = s.Full()->m_Print;
    EXPECT_EQ(pr.m_nFlag, 0);
    EXPECT_EQ(pr.m_nFlag2, 0);
    EXPECT_FALSE(IsValidValue(pr.m_dValue[0]));
    EXPECT_FALSE(pr.m_Point[2].IsValid());
    EXPECT_TRUE(IsValidValue(pr.m_dQ));  // the flow is written all the same
}

}  // namespace cprmcalcsoakcentertest
