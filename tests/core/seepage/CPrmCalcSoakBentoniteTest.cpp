#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/embankment/CPrmSection.h"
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

// A sheet body drawn in the detailed model: ground (-40, 0) (-20, 0) (0, 8) (4, 8) (20, 0) (60, 0)
// over one stratum, slopes 1:2.5 and 1:2. The virtual zone runs from a = (-14.5, 1.2) to
// b = (0, 7), 1 m under the upstream slope, with the bench width 1 m as its width; the sheet
// climbs it in benches of 1 m and risers of 0.5 m at 1:0.5. kvc = 5e-9 × 1 / 0.0064 cm/s,
// kr = kf = 1e-4 cm/s, L = 40 m, embedment depth 1.5 m: a sheet leaky enough against the body
// that the curve stands above the reservoir where the surface meets the sheet.
struct DetailedSheet {
    CPrmReference reference;
    CPrmSection section;
    CPrmCalc calc;
    static constexpr double kvc = 5e-9 / 0.0064;
    static constexpr double kr = 1e-4;

    static CDPoly Poly(std::initializer_list<CDPoint> points) {
        CDPoly poly;
        for (const CDPoint& p : points)
            poly.AddNew(p.x, p.y, 0);
        return poly;
    }
    DetailedSheet() {
        reference.m_nStandard = 0;
        reference.m_nTerrainModel = CPrmReference::MODEL_DETAIL;
        section.Init();
        section.m_DrawTikei.m_groundLine = Poly({{-40, 0}, {-20, 0}, {0, 8}, {4, 8}, {20, 0}, {60, 0}});
        const CDPoly base = Poly({{-40, -5}, {60, -5}});
        section.m_DrawTikei.m_strata.AddNew(&base, L"基盤");
        section.CreatePolygon(-12.0);
        section.m_KeyPoints = Poly({{0, 8}, {-20, 0}, {4, 8}, {20, 0}});
        section.m_ZonePoints = Poly({{-14.5, 1.2}, {0, 7}});
        section.m_Dam.m_nType = CPrmDam::TYPE_SHEET;
        const double values[] = {40.0, 0.0064, 3.0, 1.5, 1.0, 1.0, 0.5, 0.5};
        std::copy(std::begin(values), std::end(values), section.m_Dam.m_Sheet.dVal);
        section.m_Dam.m_Sheet.nAuto = 1;
        section.CreateDamModel(8.0, UNDEF_VALUE);
        const double levels[] = {0.0, 6.0, 6.6, 4.5, 6.0};
        for (int p = 0; p < 5; ++p) {
            CALCPATTERN* pattern = calc.GetPattern(0, p);
            pattern->m_dWaterLevel = levels[p];
            pattern->m_dKf = 1e-4;
            pattern->m_nAutoLine = 1;
        }
    }
    void Build() { calc.CreateSoak(&reference, &section.m_Dam, section.GetCurrentDanmen(), kvc, kr); }
};

// The construction of DetailedSheet at the water level H, worked by hand with rounding off.
// The zone is a band of horizontal width w = 1 between faces of slope α = atan(0.4): V on its
// upstream face at H, the arc of radius (Bd + w) / 2 = 1 about O = V − 1 along the face, whose
// higher crossing with the downstream face (w sin α away) lies α round from V, so L = α,
// h2 = h1 − sin α, and c (EF, across the band) = sin α.
struct SheetByHand {
    double h1, h2, q, y0, s, f, R, kL, kavg, qf, yf;
    explicit SheetByHand(double H) {
        const double a = std::atan(0.4), sa = std::sin(a);
        h1 = H - 1.2;
        h2 = h1 - sa;
        q = DetailedSheet::kvc * (h1 / sa + h2 / sa) * (h1 - h2 / 2.0) / (a + sa);
        y0 = q / DetailedSheet::kr;
        s = std::log10(DetailedSheet::kr / DetailedSheet::kvc);  // 2.107: formula kind 2
        f = std::pow(0.448 - 0.026 * s, 2.0 - s);
        const double kvcM = DetailedSheet::kvc / 100.0, krM = 1e-6, kfM = 1e-6;
        R = std::pow(std::fabs(std::log10(kvcM)), 2.82) /
            (std::pow(std::fabs(std::log10(krM)), 2.16) * std::pow(std::fabs(std::log10(kfM)), 2.35));
        const double hc = std::min(1.5, h1 / 2.0);
        kL = 40.0 / (39.0 / kfM + 1.0 / kvcM);
        kavg = ((h1 / 2.0 - hc) * kfM + kL * hc) / (h1 / 2.0);
        qf = kavg * h1 * h1 / 80.0;
        yf = qf * R / krM;
    }
    // Both parabolas about the downstream toe (20, 0).
    double Curve(double x) const {
        return std::sqrt(2.0 * yf * (20.0 + yf / 2.0 - x)) + f * std::sqrt(2.0 * y0 * (20.0 + y0 / 2.0 - x));
    }
};

// Full water 6.0 and design flood 6.6: the surface enters the slope at x = -20 + 2.5 H and meets
// the sheet on a riser, x = -2.25 + 0.25 × 0.6 at 6.0 and -1.0 + 0.25 × 0.8 at 6.6. There the
// curve stands above the level, so the line keeps the level until the curve falls to it, follows
// the curve out through the downstream face to the toe and runs along the ground.
TEST(CPrmCalcSoakBentonite, DetailedSheetBodyWorkedByHand) {
    const SoakRounding off(0);
    DetailedSheet d;
    ASSERT_EQ(d.section.m_Dam.m_Line[CPrmDam::LINE_ZONE].GetSize(), 5);
    d.Build();
    const struct {
        int pattern;
        double H, xs;
    } cases[] = {{1, 6.0, -2.1}, {2, 6.6, -0.8}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.pattern);
        const SheetByHand hand(k.H);
        EXPECT_FALSE(d.calc.IsSoakLineFailed(0, k.pattern));
        const CALCPATTERN& p = *d.calc.GetPattern(0, k.pattern);
        const PRINTPATTERN& pr = p.m_Print;
        EXPECT_NEAR(pr.m_dValue[PRINTPATTERN::V_ZONE_L], std::atan(0.4), 1e-9);
        EXPECT_NEAR(pr.m_dValue[PRINTPATTERN::V_ZONE_C], std::sin(std::atan(0.4)), 1e-9);
        EXPECT_NEAR(pr.m_dValue[PRINTPATTERN::V_ZONE_H2], hand.h2, 1e-9);
        EXPECT_NEAR(pr.m_dValue[PRINTPATTERN::V_ZONE_H1], hand.h1, 1e-12);  // the embedment's h
        EXPECT_NEAR(pr.m_dValue[PRINTPATTERN::V_ZONE_Q], hand.q, 1e-15);
        EXPECT_NEAR(pr.m_dValue[PRINTPATTERN::V_ZONE_Y0], hand.y0, 1e-9);
        EXPECT_EQ(p.m_Factor.m_nFormula, 2);
        EXPECT_NEAR(p.m_Factor.m_dYf, hand.yf, 1e-9);
        EXPECT_NEAR(p.m_SheetCurve.factor, hand.f, 1e-12);
        EXPECT_GT(hand.Curve(k.xs), k.H + 0.5);

        const CDPolyString& L = *d.calc.GetSoakLine(0, k.pattern);
        ASSERT_GE(L.GetSize(), 6);
        EXPECT_EQ(L.GetPoint(0), CDPoint(-40.0, k.H));
        EXPECT_EQ(L.GetAtStr(1), L"流入");
        EXPECT_NEAR(L.GetPoint(1).x, -20.0 + 2.5 * k.H, 1e-9);
        EXPECT_EQ(L.GetAtStr(2), L"点B");
        EXPECT_NEAR(L.GetPoint(2).x, k.xs, 1e-9);
        EXPECT_DOUBLE_EQ(L.GetPoint(2).y, k.H);
        // The connection: on the level, where the curve worked by hand reaches it.
        const CDPoint join = L.GetPoint(3);
        EXPECT_EQ(L.GetAtStr(3), L"接続");
        EXPECT_DOUBLE_EQ(join.y, k.H);
        EXPECT_NEAR(hand.Curve(join.x), k.H, 1e-9);
        EXPECT_EQ(p.m_SheetCurve.startPoint, join);
        // Past it the curve at the pitch, under the ground, never above the level.
        for (int i = 4; i < L.GetSize(); ++i) {
            const CDPoint q = L.GetPoint(i);
            EXPECT_LE(q.y, k.H + 1e-12) << q.x;
            if (q.x < 20.0 - 1e-9) {
                const double ground = 8.0 - 0.5 * (q.x - 4.0);
                EXPECT_NEAR(q.y, std::min(hand.Curve(q.x), ground), 1e-9) << q.x;
            }
        }
        EXPECT_NEAR(L.GetPoint(4).x, join.x + 0.5, 1e-9);
        EXPECT_EQ(L.GetPoint(L.GetSize() - 2), CDPoint(20.0, 0.0));
        EXPECT_EQ(L.GetEndPoint(), CDPoint(60.0, 0.0));
    }

    // The vertical drop from the sheet would climb to the curve here: it keeps the level as well.
    DetailedSheet v;
    v.calc.m_nSheetJoin = 1;
    v.Build();
    for (const auto& k : cases) {
        SCOPED_TRACE(k.pattern);
        const CDPolyString& L = *v.calc.GetSoakLine(0, k.pattern);
        ASSERT_GE(L.GetSize(), 4);
        EXPECT_NEAR(L.GetPoint(2).x, k.xs, 1e-9);
        EXPECT_EQ(L.GetAtStr(3), L"接続");
        EXPECT_DOUBLE_EQ(L.GetPoint(3).y, k.H);
        EXPECT_NEAR(SheetByHand(k.H).Curve(L.GetPoint(3).x), k.H, 1e-9);
        EXPECT_FALSE(v.calc.IsSoakLineFailed(0, k.pattern));
    }

    // The drawdown to 4.5 with the line up the sheet (composition 1): the lowered surface to the
    // slope at -8.75, the sheet from its riser at 4.5 (x = -6.0 + 0.25 × 0.6) up to where the
    // full-water line leaves it at (-2.1, 6), then that line from its connection on.
    d.calc.m_nDiveOption = 1;
    d.Build();
    const CDPolyString& full = *d.calc.GetSoakLine(0, 1);
    const CDPolyString& D = *d.calc.GetSoakLine(0, 3);
    const CDPoint expected[] = {{-40, 4.5},  {-8.75, 4.5}, {-5.85, 4.5}, {-5.75, 4.7}, {-4.75, 4.7},
                                {-4.5, 5.2}, {-3.5, 5.2},  {-3.25, 5.7}, {-2.25, 5.7}, {-2.1, 6.0}};
    ASSERT_EQ(D.GetSize(), 10 + full.GetSize() - 3);
    for (int i = 0; i < 10; ++i) {
        EXPECT_NEAR(D.GetPoint(i).x, expected[i].x, 1e-9) << i;
        EXPECT_NEAR(D.GetPoint(i).y, expected[i].y, 1e-9) << i;
    }
    for (int i = 3; i < full.GetSize(); ++i)
        EXPECT_EQ(D.GetPoint(10 + i - 3), full.GetPoint(i)) << i;
}

}  // namespace cprmcalcsoakbentonitetest
