#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/core/seepage/SoakSections.h"

namespace cprmcalcsoakbentonitetest {

std::vector<int> Marks(const CCompoundLine& line) {
    std::vector<int> marks;
    for (int i = 0; i < line.GetSize(); ++i)
        marks.push_back(line.GetPoint(i).flag);
    return marks;
}

// The virtual zone of the sheet in the section of SoakSection: upstream face 1:2 from (12, 0) to
// (30, 9), downstream face 1:1.5 from (31.5, 9) down to (18, 0), Bd = 6; the sheet line from
// (12, 0) over (25, 6.5) to (30, 9); L = 20 m, embedment 2 m; kf = 1e-6 cm/s in every pattern.
void SetSheet(SoakSection& s) {
    s.dam.m_nType = CPrmDam::TYPE_SHEET;
    CDPoly& z = s.dam.m_Line[CPrmDam::LINE_ZONE];
    z.Init();
    for (const auto& p :
         {CDPoint(30, 9), CDPoint(31.5, 9), CDPoint(18, 0), CDPoint(16, -1), CDPoint(12, 0), CDPoint(30, 9)})
        z.AddNew(p.x, p.y);
    s.dam.m_Zone.Bd2 = 6.0;
    CDPoly& sheet = s.dam.m_Line[CPrmDam::LINE_SHEET];
    sheet.Init();
    sheet.AddNew(12.0, 0.0);
    sheet.AddNew(25.0, 6.5);
    sheet.AddNew(30.0, 9.0);
    s.dam.m_Sheet.dVal[0] = 20.0;
    s.dam.m_Sheet.dVal[3] = 2.0;
    for (int i = 0; i < 5; ++i)
        s.calc.GetPattern(0, i)->m_dKf = 1e-6;
}

bool Build(SoakSection& s, CCompoundLine& line, double kvc, double kr) {
    return s.calc.CreateSoakBentonite(&s.reference, s.Full(), &s.dam, &s.terrain, line, kvc, kr);
}

// The flow through the virtual zone, worked as for the inclined zone (the same zone).
double ZoneFlow(double k1) {
    const double r5 = std::sqrt(5.0);
    const double Ox = 28.0 - 8.0 / r5, Oy = 8.0 - 4.0 / r5;
    const double n = std::sqrt(3.25), dx = 1.5 / n, dy = 1.0 / n;
    const double along = (Ox - 18.0) * dx + Oy * dy;
    const double fx = 18.0 + along * dx, fy = along * dy;
    const double half = std::sqrt(16.0 - ((Ox - fx) * (Ox - fx) + (Oy - fy) * (Oy - fy)));
    const double Cx = fx + half * dx, Cy = fy + half * dy;
    const double t1 = std::atan(0.5), t2 = std::atan(1.0 / 1.5);
    const double L = 4.0 * (t1 - std::atan2(Cy - Oy, Cx - Ox));
    return k1 * (8.0 / std::sin(t1) + Cy / std::sin(t2)) * (8.0 - 0.5 * Cy) / (L + std::sqrt(7.3125));
}

// kvc = 1e-7, kr = 1e-5: s = 2, the factor formula of kind 1, f = 1. By hand with k' = k / 100:
// R = |log kvc'|^2.82 / (|log kr'|^2.16 |log kf'|^2.35) = 9^2.82 / (7^2.16 × 8^2.35);
// hw = 8, hc = min(2, 4) = 2; kL' = 20 / (14 / kf' + 6 / kvc'); kavg' = (2 kf' + 2 kL') / 4;
// qf = kavg' × 64 / 40; yf = qf R / kr'.
TEST(CPrmCalcSoakBentonite, SheetWorkedByHand) {
    const SoakRounding off(0);
    SoakSection s(2.0);
    SetSheet(s);
    s.calc.m_nSheetJoin = 1;
    CCompoundLine line;
    ASSERT_TRUE(Build(s, line, 1e-7, 1e-5));
    EXPECT_FALSE(s.calc.IsSoakLineFailed(0, 1));

    const double R = std::pow(9.0, 2.82) / (std::pow(7.0, 2.16) * std::pow(8.0, 2.35));
    const double kf = 1e-8, kvc = 1e-9, kr = 1e-7;
    const double kL = 20.0 / (14.0 / kf + 6.0 / kvc);
    const double kavg = (2.0 * kf + 2.0 * kL) / 4.0;
    const double qf = kavg * 64.0 / 40.0;
    const double yf = qf * R / kr;
    const tagSHEETFACTOR& f = s.Full()->m_Factor;
    EXPECT_NEAR(f.m_dS, 2.0, 1e-12);
    EXPECT_EQ(f.m_nFormula, 1);
    EXPECT_NEAR(f.m_dR, R, 1e-12);
    EXPECT_NEAR(f.m_dKL, 100.0 * kL, 1e-18);
    EXPECT_NEAR(f.m_dKavg, 100.0 * kavg, 1e-18);
    EXPECT_NEAR(f.m_dQf, qf, 1e-20);
    EXPECT_NEAR(f.m_dYf, yf, 1e-12);
    EXPECT_DOUBLE_EQ(f.m_dBd, 6.0);
    EXPECT_DOUBLE_EQ(f.m_dHc, 2.0);

    const double q = ZoneFlow(1e-7);
    const double y0 = q / 1e-5;
    const PRINTPATTERN& pr = s.Full()->m_Print;
    EXPECT_NEAR(pr.m_dValue[4], y0, 1e-9);
    EXPECT_NEAR(pr.m_dValue[5], q, 1e-18);
    EXPECT_DOUBLE_EQ(pr.m_dValue[18], 1e-7);
    EXPECT_DOUBLE_EQ(pr.m_dValue[19], 1e-5);
    EXPECT_NEAR(pr.m_dQ, q / 100.0, 1e-20);

    // The curve y = yB + f (yA − 0) with both parabolas on the focus (54, 0).
    const CQuadCurveBentonite& c = s.Full()->m_SheetCurve;
    EXPECT_DOUBLE_EQ(c.factor, 1.0);
    EXPECT_EQ(c.basePoint, CDPoint(54.0, 0.0));
    const auto curveY = [&](double x) {
        return std::sqrt(2.0 * yf * (54.0 + yf / 2.0 - x)) + std::sqrt(2.0 * y0 * (54.0 + y0 / 2.0 - x));
    };
    // Dropped vertically where the sheet meets the water surface (28, 8) to the curve.
    EXPECT_EQ(Marks(line), (std::vector<int>{0, 512, 2, 1024, 7, 0}));
    EXPECT_EQ(line.GetPoint(2), CDPoint(28.0, 8.0));
    EXPECT_NEAR(line.GetPoint(3).x, 28.0, 1e-12);
    EXPECT_NEAR(line.GetPoint(3).y, curveY(28.0), 1e-9);
    EXPECT_EQ(c.startPoint, line.GetPoint(3));

    // The rebuild samples the segment from the connection along the curve at the pitch, kept
    // under the ground: on the downstream face from where the curve leaves through it.
    s.calc.CreateSoak(&s.reference, 1, &s.dam, &s.terrain, 1e-7, 1e-5);
    const CDPolyString& L = *s.calc.GetSoakLine(0, 1);
    int sampled = 0;
    for (int i = 0; i < L.GetSize(); ++i) {
        const CDPoint p = L.GetPoint(i);
        if (p.x > 28.0 + 1e-9 && p.x < 54.0 - 1e-9) {
            const double ground = s.terrain.m_groundLine.GetY(p.x);
            EXPECT_NEAR(p.y, std::min(curveY(p.x), ground), 1e-9) << p.x;
            const double steps = (p.x - 28.0) / 0.5;
            if (std::fabs(steps - std::round(steps)) < 1e-9) ++sampled;
        }
    }
    EXPECT_EQ(sampled, 44);  // 28.5, 29.0, … 50.0, below the face
    EXPECT_EQ(L.GetAtStr(3), L"接続");
}

TEST(CPrmCalcSoakBentonite, AlongTheSheetAndFactorKinds) {
    const SoakRounding off(0);
    {
        // Along the sheet: its vertex (25, 6.5) below the water, then the curve's crossing.
        SoakSection s(2.0);
        SetSheet(s);
        CCompoundLine line;
        ASSERT_TRUE(Build(s, line, 1e-7, 1e-5));
        EXPECT_EQ(Marks(line), (std::vector<int>{0, 512, 2, 0, 1024, 7, 0}));
        EXPECT_EQ(line.GetPoint(3), CDPoint(25.0, 6.5));
        const CDPoint join = line.GetPoint(4);
        EXPECT_NEAR(join.y, (join.x - 12.0) / 2.0, 1e-6);  // on the sheet
        EXPECT_NEAR(s.Full()->m_SheetCurve.GetY(join.x, true), join.y, 2e-3);
        EXPECT_LT(join.x, 25.0);
    }
    // s = 1: (0.057 + 0.431)^1; s = 3: (0.448 − 0.078)^−1.
    const struct {
        double kr;
        int kind;
        double factor;
    } cases[] = {{1e-6, 0, 0.488}, {1e-5, 1, 1.0}, {1e-4, 2, 1.0 / 0.37}};
    for (const auto& k : cases) {
        SoakSection s(2.0);
        SetSheet(s);
        CCompoundLine line;
        Build(s, line, 1e-7, k.kr);
        EXPECT_EQ(s.Full()->m_Factor.m_nFormula, k.kind) << k.kr;
        EXPECT_NEAR(s.Full()->m_SheetCurve.factor, k.factor, 1e-12) << k.kr;
    }
    {
        // An embedment deeper than hw / 2 counts as hw / 2.
        SoakSection s(2.0);
        SetSheet(s);
        s.dam.m_Sheet.dVal[3] = 5.0;
        CCompoundLine line;
        Build(s, line, 1e-7, 1e-5);
        EXPECT_DOUBLE_EQ(s.Full()->m_Factor.m_dHc, 4.0);
    }
}

TEST(CPrmCalcSoakBentonite, UniformTreatmentAndFailures) {
    const SoakRounding off(0);
    {
        // kr / kvc just below 10: the homogeneous line with kvc, the factor record reset.
        SoakSection s(2.0);
        SetSheet(s);
        s.Full()->m_Factor.m_nFormula = 1;
        s.Full()->m_SheetCurve.factor = 3.0;
        CCompoundLine line;
        EXPECT_TRUE(Build(s, line, 1e-7, 9.99e-7));
        EXPECT_EQ(s.Full()->m_Factor.m_nFormula, -1);
        EXPECT_EQ(s.Full()->m_SheetCurve.factor, 0.0);
        EXPECT_DOUBLE_EQ(s.Full()->m_Print.m_dValue[18], 1e-7);
        EXPECT_EQ(line.GetPoint(1).flag, 2);
    }
    for (double kf : {0.0, -1e-6, UNDEF_VALUE}) {
        SoakSection s(2.0);
        SetSheet(s);
        s.Full()->m_dKf = kf;
        CCompoundLine line;
        EXPECT_FALSE(Build(s, line, 1e-7, 1e-5));
        EXPECT_EQ(line.GetSize(), 0);
    }
    for (double bad : {0.0, -1e-7}) {
        SoakSection s(2.0);
        SetSheet(s);
        CCompoundLine line;
        EXPECT_FALSE(Build(s, line, bad, 1e-5));
        EXPECT_FALSE(Build(s, line, 1e-7, bad));
        EXPECT_EQ(line.GetSize(), 0);
    }
    {
        // A focus above C: from the water surface on the sheet straight to the right end.
        SoakSection s(2.0);
        SetSheet(s);
        s.calc.m_nFocusOption = 1;
        s.calc.m_FocusPoint = CDPoint(45.0, 7.5);
        s.calc.m_dFocusAngle = 30.0;
        CCompoundLine line;
        EXPECT_FALSE(Build(s, line, 1e-7, 1e-5));
        EXPECT_EQ(Marks(line), (std::vector<int>{0, 512, 2, 0}));
        EXPECT_EQ(line.GetEndPoint(), CDPoint(70.0, 8.0));
        EXPECT_TRUE(s.calc.IsSoakLineFailed(0, 1));
    }
    {
        // Point K given but not valid; L missing.
        SoakSection s(2.0);
        SetSheet(s);
        s.calc.m_nPointKOption = 1;
        CCompoundLine line;
        EXPECT_FALSE(Build(s, line, 1e-7, 1e-5));
        s.calc.m_nPointKOption = 0;
        s.dam.m_Sheet.dVal[0] = UNDEF_VALUE;
        EXPECT_FALSE(Build(s, line, 1e-7, 1e-5));
        EXPECT_EQ(line.GetSize(), 0);
    }
}

// The drawdown of the sheet body. Composition 0: the lowered surface (0, 3)-(16, 3), up the
// upstream face to where the full-water line enters the body (26, 8), then that line.
// Composition 1 with the vertical connection: up the sheet from the drawdown level (18, 3) to its
// highest crossing with the full-water line (28, 8), then the full-water line from its connection
// point on.
TEST(CPrmCalcSoakBentonite, Drawdown) {
    SoakSection s(2.0);
    SetSheet(s);
    s.calc.m_nSheetJoin = 1;
    CALCPATTERN* down = s.calc.GetPattern(0, 3);
    down->m_dWaterLevel = 3.0;
    s.calc.CreateSoak(&s.reference, 1, &s.dam, &s.terrain, 1e-7, 1e-5);
    const CDPoint jf = s.Full()->m_SheetCurve.startPoint;
    ASSERT_TRUE(jf.IsValid());
    const CDPolyString& D = *s.calc.GetSoakLine(0, 3);
    ASSERT_GE(D.GetSize(), 4);
    EXPECT_EQ(D.GetPoint(0), CDPoint(0.0, 3.0));
    EXPECT_EQ(D.GetPoint(1), CDPoint(16.0, 3.0));
    EXPECT_EQ(D.GetPoint(2), CDPoint(26.0, 8.0));
    EXPECT_EQ(D.GetEndPoint(), CDPoint(70.0, 0.0));
    EXPECT_EQ(down->m_Factor.m_nFormula, -1);
    EXPECT_EQ(down->m_SheetCurve.factor, 0.0);
    EXPECT_DOUBLE_EQ(down->m_Print.m_dValue[9], 3.0);  // level − zone base (18, 0)
    EXPECT_EQ(down->m_Print.m_dValue[0], 0.0);

    s.calc.m_nDiveOption = 1;
    s.calc.CreateSoak(&s.reference, 3, &s.dam, &s.terrain, 1e-7, 1e-5);
    ASSERT_GE(D.GetSize(), 7);
    EXPECT_EQ(D.GetPoint(2), CDPoint(18.0, 3.0));
    EXPECT_EQ(D.GetPoint(3), CDPoint(25.0, 6.5));
    EXPECT_EQ(D.GetPoint(4), CDPoint(28.0, 8.0));
    EXPECT_EQ(D.GetPoint(5), jf);
    EXPECT_EQ(D.GetAtStr(5), L"接続");
    EXPECT_EQ(D.GetEndPoint(), CDPoint(70.0, 0.0));
}

}  // namespace cprmcalcsoakbentonitetest
