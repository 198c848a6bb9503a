#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/base/TextHelpers.h"
#include "tests/core/seepage/SoakSections.h"

namespace cprmcalcsoakslopetest {

constexpr double kPi = 3.14159265358979323846;

std::vector<int> Marks(const CCompoundLine& line) {
    std::vector<int> marks;
    for (int i = 0; i < line.GetSize(); ++i)
        marks.push_back(line.GetPoint(i).flag);
    return marks;
}

// The section of SoakSection (faces 1:2, toe (54, 0)) with an inclined zone: upstream face 1:2
// from its foot (12, 0) to (30, 9), downstream face 1:1.5 from (31.5, 9) down to its foot (18, 0);
// Bd = 6. H = 8.
void SetSlopeZone(SoakSection& s) {
    s.dam.m_nType = CPrmDam::TYPE_SLOPE;
    CDPoly& z = s.dam.m_Line[CPrmDam::LINE_ZONE];
    z.Init();
    for (const auto& p :
         {CDPoint(30, 9), CDPoint(31.5, 9), CDPoint(18, 0), CDPoint(16, -1), CDPoint(12, 0), CDPoint(30, 9)})
        z.AddNew(p.x, p.y);
    s.dam.m_Zone.Bd2 = 6.0;
}

// The zone worked by hand. V = (28, 8) on the upstream zone face, W = (30, 8) on the downstream
// one: w = 2, R = (Bd + w) / 2 = 4, O = V − 4 (2, 1)/√5. C is the higher crossing of the circle
// with x − 1.5 y = 18. θ1 = atan(1/2), θ2 = atan(1/1.5); h1 = 8; h2 = C.y; EF by the
// perpendicular through (18, 0) meets x − 2y = 12 at (16.5, 2.25), c = √7.3125.
struct ZoneByHand {
    double Ox, Oy, Cx, Cy, theta1, theta2, L, c, q;
    explicit ZoneByHand(double k1) {
        const double r5 = std::sqrt(5.0);
        Ox = 28.0 - 8.0 / r5;
        Oy = 8.0 - 4.0 / r5;
        const double n = std::sqrt(1.0 + 2.25);
        const double dx = 1.5 / n, dy = 1.0 / n;
        const double along = (Ox - 18.0) * dx + Oy * dy;
        const double fx = 18.0 + along * dx, fy = along * dy;
        const double t2 = (Ox - fx) * (Ox - fx) + (Oy - fy) * (Oy - fy);
        const double half = std::sqrt(16.0 - t2);
        Cx = fx + half * dx;
        Cy = fy + half * dy;
        theta1 = std::atan(0.5);
        theta2 = std::atan(1.0 / 1.5);
        L = 4.0 * (theta1 - std::atan2(Cy - Oy, Cx - Ox));
        c = std::sqrt(7.3125);
        q = k1 * (8.0 / std::sin(theta1) + Cy / std::sin(theta2)) * (8.0 - 0.5 * Cy) / (L + c);
    }
};

TEST(CPrmCalcSoakSlope, ZoneWorkedByHand) {
    const SoakRounding off(0);
    for (int standard : {0, 1, 2}) {
        SoakSection s(2.0, standard);
        SetSlopeZone(s);
        const double k1 = 1e-5, k2 = 1e-3;
        const ZoneByHand z(k1);
        EXPECT_NEAR(z.Cx, 28.36122, 1e-5);
        EXPECT_NEAR(z.Cy, 6.90748, 1e-5);
        CCompoundLine line;
        ASSERT_TRUE(s.calc.CreateSoakSlope(&s.reference, s.Full(), &s.dam, &s.terrain, line, k1, k2));
        EXPECT_FALSE(s.calc.IsSoakLineFailed(standard, standard == 2 ? 2 : 1));

        const PRINTPATTERN& pr = s.Full()->m_Print;
        const double y0 = standard == 2 ? z.Cy * k1 / k2 : z.q / k2;
        EXPECT_EQ(pr.m_nFlag, 1);
        EXPECT_DOUBLE_EQ(pr.m_dValue[2], 6.0);
        EXPECT_NEAR(pr.m_dValue[3], 2.0, 1e-12);
        EXPECT_NEAR(pr.m_dValue[4], y0, 1e-9);
        EXPECT_NEAR(pr.m_dValue[5], z.q, 1e-15);
        EXPECT_NEAR(pr.m_dValue[6], z.L, 1e-9);
        EXPECT_NEAR(pr.m_dValue[7], z.c, 1e-9);
        EXPECT_NEAR(pr.m_dValue[8], z.Cy, 1e-9);
        EXPECT_DOUBLE_EQ(pr.m_dValue[9], 8.0);
        EXPECT_NEAR(pr.m_dValue[11], z.theta1 * 180.0 / kPi, 1e-9);
        EXPECT_NEAR(pr.m_dValue[12], z.theta2 * 180.0 / kPi, 1e-9);
        EXPECT_DOUBLE_EQ(pr.m_dValue[18], k1);
        EXPECT_DOUBLE_EQ(pr.m_dValue[19], k2);
        EXPECT_EQ(pr.m_Point[6], CDPoint(54.0, 0.0));
        EXPECT_EQ(pr.m_Point[8], CDPoint(28.0, 8.0));
        EXPECT_NEAR(pr.m_Point[9].x, z.Cx, 1e-9);
        EXPECT_NEAR(pr.m_Point[9].y, z.Cy, 1e-9);
        EXPECT_NEAR(pr.m_Point[10].x, z.Ox, 1e-12);
        EXPECT_NEAR(pr.m_Point[10].y, z.Oy, 1e-12);
        EXPECT_NEAR(pr.m_dQ, z.q / 100.0, 1e-18);

        // Surface, inflow on the outer face (26, 8), V, C with the arc to E, the parabola to
        // where it leaves through the downstream face, the focus, the ground.
        EXPECT_EQ(Marks(line), (std::vector<int>{0, 512, 2, 3, 256, 0, 7, 0})) << standard;
        EXPECT_EQ(line.GetPoint(1), CDPoint(26.0, 8.0));
        EXPECT_EQ(line.GetPoint(2), CDPoint(28.0, 8.0));
        EXPECT_EQ(line.GetCurve(2)->kind, CQuadCurve::KIND_CIRCLE);
        EXPECT_EQ(line.GetEndPoint(), CDPoint(70.0, 0.0));
        // The parabola's exit on the face x = 54 − 2y: y² = 2 y0 (54 + y0/2 − 54 + 2y).
        const CDPoint exit = line.GetPoint(5);
        const double ye = y0 * 2.0 + std::sqrt(4.0 * y0 * y0 + y0 * y0);
        EXPECT_NEAR(exit.y, ye, 1e-7) << standard;
        EXPECT_NEAR(exit.x, 54.0 - 2.0 * ye, 1e-6) << standard;
        // The records: the zone arc and the downstream parabola.
        ASSERT_EQ(s.Full()->m_Line1.GetSize(), 2);
        EXPECT_NEAR(s.Full()->m_Line1.GetPoint(0).x, z.Ox + 4.0, 1e-12);
        ASSERT_EQ(s.Full()->m_Line2.GetSize(), 2);
        EXPECT_NEAR(s.Full()->m_Line2.GetPoint(1).x, 54.0 + y0 / 2.0, 1e-12);
    }
}

TEST(CPrmCalcSoakSlope, EFOptionsAndRatioThreshold) {
    const SoakRounding off(0);
    const ZoneByHand z(1e-5);
    // EF by formula: Bd sin θ1 / cos(θ2 − θ1), the same length here; any other option: R.
    const struct {
        int option;
        double c;
    } cases[] = {
        {0, z.c}, {1, 6.0 * std::sin(z.theta1) / std::cos(z.theta2 - z.theta1)}, {2, 4.0}, {-1, 4.0}};
    for (const auto& k : cases) {
        SoakSection s(2.0);
        SetSlopeZone(s);
        s.calc.m_nEFOption = k.option;
        CCompoundLine line;
        EXPECT_TRUE(s.calc.CreateSoakSlope(&s.reference, s.Full(), &s.dam, &s.terrain, line, 1e-5, 1e-3));
        EXPECT_NEAR(s.Full()->m_Print.m_dValue[7], k.c, 1e-9) << k.option;
    }
    // k2 / k1 of exactly 10 is zoned; 9.99 is the homogeneous line with k1.
    for (double ratio : {10.0, 9.99}) {
        SoakSection s(2.0);
        SetSlopeZone(s);
        CCompoundLine line;
        EXPECT_TRUE(
            s.calc.CreateSoakSlope(&s.reference, s.Full(), &s.dam, &s.terrain, line, 1e-5, 1e-5 * ratio));
        const PRINTPATTERN& pr = s.Full()->m_Print;
        EXPECT_DOUBLE_EQ(pr.m_dValue[18], 1e-5) << ratio;
        EXPECT_EQ(IsValidValue(pr.m_dValue[2]), ratio == 10.0);
        EXPECT_EQ(line.GetPoint(1).flag, ratio == 10.0 ? 512 : 2) << ratio;
    }
}

TEST(CPrmCalcSoakSlope, Failures) {
    const SoakRounding off(0);
    {
        // A permeability of 0 or below never reaches the ratio or a division.
        for (double k1 : {0.0, -1e-5}) {
            SoakSection s(2.0);
            SetSlopeZone(s);
            CCompoundLine line;
            EXPECT_FALSE(s.calc.CreateSoakSlope(&s.reference, s.Full(), &s.dam, &s.terrain, line, k1, 1e-3));
            EXPECT_EQ(line.GetSize(), 0);
            EXPECT_FALSE(s.calc.CreateSoakSlope(&s.reference, s.Full(), &s.dam, &s.terrain, line, 1e-3, k1));
            EXPECT_EQ(line.GetSize(), 0);
        }
    }
    {
        // Input short: no line.
        SoakSection s(2.0);
        SetSlopeZone(s);
        CCompoundLine line;
        EXPECT_FALSE(
            s.calc.CreateSoakSlope(&s.reference, s.Full(), &s.dam, &s.terrain, line, UNDEF_VALUE, 1e-3));
        EXPECT_EQ(line.GetSize(), 0);
        s.dam.m_Line[CPrmDam::LINE_ZONE].RemoveAt(3);
        s.dam.m_Line[CPrmDam::LINE_ZONE].RemoveAt(3);
        EXPECT_FALSE(s.calc.CreateSoakSlope(&s.reference, s.Full(), &s.dam, &s.terrain, line, 1e-5, 1e-3));
        EXPECT_EQ(line.GetSize(), 0);
    }
    {
        // A focus above C: the line runs level from C to the right end, and has failed.
        SoakSection s(2.0);
        SetSlopeZone(s);
        s.calc.m_nFocusOption = 1;
        s.calc.m_FocusPoint = CDPoint(45.0, 7.5);
        s.calc.m_dFocusAngle = 30.0;
        CCompoundLine line;
        EXPECT_FALSE(s.calc.CreateSoakSlope(&s.reference, s.Full(), &s.dam, &s.terrain, line, 1e-5, 1e-3));
        EXPECT_EQ(Marks(line), (std::vector<int>{0, 512, 2, 3, 0}));
        EXPECT_NEAR(line.GetEndPoint().x, 70.0, 1e-12);
        EXPECT_NEAR(line.GetEndPoint().y, ZoneByHand(1e-5).Cy, 1e-9);
        EXPECT_TRUE(s.calc.IsSoakLineFailed(0, 1));
        EXPECT_EQ(s.Full()->m_Print.m_nFlag, 1);  // the zone quantities stay for the report
        EXPECT_TRUE(IsValidValue(s.Full()->m_Print.m_dQ));
    }
    {
        // A given discharge face along the parabola's axis never meets it: the line stops at E,
        // which is a failed construction, not a line.
        SoakSection s(2.0);
        SetSlopeZone(s);
        s.calc.m_nFocusOption = 1;
        s.calc.m_FocusPoint = CDPoint(54.0, 0.0);
        s.calc.m_dFocusAngle = 0.0;
        CCompoundLine line;
        EXPECT_FALSE(s.calc.CreateSoakSlope(&s.reference, s.Full(), &s.dam, &s.terrain, line, 1e-5, 1e-3));
        EXPECT_EQ(Marks(line), (std::vector<int>{0, 512, 2, 3, 256}));
        EXPECT_TRUE(s.calc.IsSoakLineFailed(0, 1));
        std::wstring name;
        s.calc.CreateSoak(&s.reference, 1, &s.dam, &s.terrain, 1e-5, 1e-3);
        EXPECT_FALSE(s.calc.IsValidSoakLine(0, 1, true, name));
        EXPECT_EQ(name, GetWaterCaseName(0, 1));
    }
    {
        // The reservoir surface misses the zone.
        SoakSection s(2.0);
        SetSlopeZone(s);
        s.Full()->m_dWaterLevel = 9.5;
        CCompoundLine line;
        EXPECT_FALSE(s.calc.CreateSoakSlope(&s.reference, s.Full(), &s.dam, &s.terrain, line, 1e-5, 1e-3));
        EXPECT_EQ(line.GetSize(), 0);
    }
}

// With Bd = 0 the arc has radius w / 2 = 1 about O = V − (2, 1)/√5 and misses the downstream
// face, whose line passes 0.6787 m from the arc's rightmost point (O.x + 1, O.y). Within the
// point-C threshold that point is C; outside it there is no line.
TEST(CPrmCalcSoakSlope, PointCThreshold) {
    const SoakRounding off(0);
    const double Ox = 28.0 - 2.0 / std::sqrt(5.0), Oy = 8.0 - 1.0 / std::sqrt(5.0);
    const double gap = std::fabs(Ox + 1.0 - 1.5 * Oy - 18.0) / std::sqrt(3.25);
    EXPECT_NEAR(gap, 0.6787, 1e-4);
    for (double limit : {0.05, gap - 1e-6, gap + 1e-6, 1.0}) {
        SoakSection s(2.0);
        SetSlopeZone(s);
        s.dam.m_Zone.Bd2 = 0.0;
        s.calc.m_dPointCLimit = limit;
        CCompoundLine line;
        s.calc.CreateSoakSlope(&s.reference, s.Full(), &s.dam, &s.terrain, line, 1e-5, 1e-3);
        const CDPoint C = s.Full()->m_Print.m_Point[9];
        if (limit > gap) {
            EXPECT_NEAR(C.x, Ox + 1.0, 1e-12) << limit;
            EXPECT_NEAR(C.y, Oy, 1e-12) << limit;
            EXPECT_GT(line.GetSize(), 3) << limit;
        } else {
            EXPECT_FALSE(C.IsValid()) << limit;
            EXPECT_EQ(line.GetSize(), 0) << limit;
        }
    }
}

}  // namespace cprmcalcsoakslopetest
