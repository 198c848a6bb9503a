#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SliceSectionFixture.h"
#include "core/geometry/SlideArc.h"
#include "core/stability/CCalcDriver.h"
#include "core/stability/CCalcFellenius.h"

namespace ccalcfelleniustest {

constexpr double kPi = 3.14159265358979323846;

// The mass of the straight slip: area 40, base from (14, 2) to (40, 10).
constexpr double kArea = 40.0;
const double kAlpha = std::atan2(8.0, 26.0);
const double kLength = std::sqrt(26.0 * 26.0 + 8.0 * 8.0);

void ExpectRel(double expected, double actual, const char* what) {
    EXPECT_NEAR(expected, actual, 1e-9 * std::max(1.0, std::fabs(expected))) << what;
}

struct StraightCase {
    const char* name;
    int pattern;
    int state;
    int side;
    bool submerged;  // a water surface at 12 over the whole mass
    bool beta;       // construction pore pressure with β = 20 %
};

class StraightSlipTest : public ::testing::TestWithParam<StraightCase> {};

// W, α and L of the mass are exact whatever the slicing, so the totals follow by hand.
TEST_P(StraightSlipTest, TotalsAndFsMatchHandValues) {
    const StraightCase& tc = GetParam();
    SlopeSoil soil;
    auto data = MakeSlope(soil);
    if (tc.submerged) {
        CDPolyString* soak = data->m_Calc.GetSoakLine(0, tc.pattern);
        soak->AddNew(CDPoint(0.0, 12.0), L"");
        soak->AddNew(CDPoint(60.0, 12.0), L"");
    }
    data->m_Soil.m_nBeta = tc.beta ? 1 : 0;
    const CCompoundLine slip = StraightSlip();
    CCalcDriver driver;
    driver.SetData(data.get(), &slip, tc.side, CDPoint(), 0);
    driver.CreateSliceList(tc.pattern, tc.state);
    ASSERT_TRUE(driver.KeisanFs(tc.pattern, tc.state));
    const CSliceList* list = driver.GetSliceList(tc.pattern, tc.state);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(1, list->m_nDirection);
    EXPECT_FALSE(list->IsFailed());
    ASSERT_EQ(2, list->GetSliceSize());

    const double gw = 10.0;
    double gW = soil.gammaT, gWd = soil.gammaT, gWe = soil.gammaT;
    if (tc.submerged) {
        gW = gWd = soil.gammaSat - gw;
        gWe = soil.gammaSat;
        if (tc.side == 1) gW = soil.gammaSat;
    }
    const double w = gW * kArea, wd = gWd * kArea;
    const double tanPhi = std::tan(soil.phi * kPi / 180.0);
    const double n = wd * std::cos(kAlpha);
    const double u = tc.beta ? 0.2 * w / std::cos(kAlpha) : 0.0;
    const double t = w * std::sin(kAlpha);
    double s = (n - u) * tanPhi + soil.c * kLength;
    double ne = 0.0, te = 0.0;
    if (tc.state == 1) {
        const double we = kArea * gWe * 0.5 * soil.kh;
        ne = we * std::sin(kAlpha);
        te = we * std::cos(kAlpha);
        s = (n - u - ne) * tanPhi + soil.c * kLength;
        ExpectRel(we, list->m_Total.m_dWe, "We");
    }
    const CSlice& total = list->m_Total;
    ExpectRel(kArea, total.m_dA, "A");
    ExpectRel(w, total.m_dW, "W");
    ExpectRel(wd, total.m_dWDash, "W'");
    ExpectRel(n, total.m_dN, "N");
    ExpectRel(u, total.m_dU, "U");
    ExpectRel(t, total.m_dT, "T");
    ExpectRel(s, total.m_dS, "S");
    ExpectRel(kLength, total.m_dL, "l");
    ExpectRel(26.0, total.m_dB, "b");
    ExpectRel(ne, total.m_dNe, "Ne");
    ExpectRel(te, total.m_dTe, "Te");
    EXPECT_EQ(0.0, total.m_dDeltaU);
    ExpectRel(s / (t + te), list->m_dFs, "Fs");
    for (int i = 0; i < list->GetSliceSize(); ++i)
        ExpectRel(kAlpha * 180.0 / kPi, list->GetSlice(i)->m_dAlpha, "alpha");
}

INSTANTIATE_TEST_SUITE_P(Cases, StraightSlipTest,
                         ::testing::Values(StraightCase{"normal", 0, 0, 0, false, false},
                                           StraightCase{"quake_mode1", 0, 1, 0, false, false},
                                           StraightCase{"submerged_upstream", 1, 0, 0, true, false},
                                           StraightCase{"submerged_downstream", 1, 0, 1, true, false},
                                           StraightCase{"construction_pore_pressure", 0, 0, 0, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The plain recipe of the method for an arc through a homogeneous slope, written from the
// formulas: cut at the ends, the crest corner, the centre and every 0.5 m of arc; each slice
// is the trapezoid under the ground over its chord plus the circular segment under the chord.
TEST(FelleniusArcTest, MatchesPlainEvaluationOfTheRecipe) {
    SlopeSoil soil;
    auto data = MakeSlope(soil);
    const double cx = 18.0, cy = 24.0, r = 26.0;
    CCompoundLine slip;
    CreateSlideArc(CDPoint(cx, cy), r, &slip);
    CCalcDriver driver;
    driver.SetData(data.get(), &slip, 0, CDPoint(cx, cy), 0);
    driver.CreateSliceList(0, 0);
    ASSERT_TRUE(driver.KeisanFs(0, 0));
    const CSliceList* list = driver.GetSliceList(0, 0);

    const auto ground = [](double x) { return x <= 10.0 ? 0.0 : (x <= 30.0 ? (x - 10.0) / 2.0 : 10.0); };
    const auto arcY = [&](double x) { return cy - std::sqrt(r * r - (x - cx) * (x - cx)); };
    // Ends: the arc meets the flat toe ground (y = 0) on the left and the crest (y = 10) on the right.
    const double xl = cx - std::sqrt(r * r - cy * cy);
    const double xr = cx + std::sqrt(r * r - (cy - 10.0) * (cy - 10.0));
    ASSERT_LT(xl, 10.0);
    ASSERT_GT(xr, 30.0);
    std::vector<double> cuts = {xl, 10.0, cx, 30.0, xr};
    std::vector<double> all;
    for (size_t k = 0; k + 1 < cuts.size(); ++k) {
        for (double x = cuts[k]; x < cuts[k + 1] - 1e-9; x += 0.5)
            all.push_back(x);
    }
    all.push_back(xr);
    ASSERT_EQ(static_cast<int>(all.size()) - 1, list->GetSliceSize());

    const double tanPhi = std::tan(soil.phi * kPi / 180.0);
    double sumS = 0.0, sumT = 0.0, sumW = 0.0, sumN = 0.0;
    for (size_t i = 0; i + 1 < all.size(); ++i) {
        const double a = all[i], b = all[i + 1];
        const double ya = arcY(a), yb = arcY(b);
        // Trapezoid between ground and chord; the ground may bend at a slice edge only.
        const double h1 = ground(a) - ya, h2 = ground(b) - yb;
        const double trap = (b - a) * (h1 + h2) / 2.0;
        const double theta = 2.0 * std::asin(std::hypot(b - a, yb - ya) / (2.0 * r));
        const double seg = r * r * (theta - std::sin(theta)) / 2.0;
        // Centroids: trapezoid by its two triangles, the segment on the bisector of its chord.
        const double tx = (h1 * (a + a + b) + h2 * (a + b + b)) / (3.0 * (h1 + h2));
        const double ty =
            (h1 * (ya + ground(a) + ground(b)) + h2 * (ya + ground(b) + yb)) / (3.0 * (h1 + h2));
        const double mid = (std::atan2(ya - cy, a - cx) + std::atan2(yb - cy, b - cx)) / 2.0;
        const double s3 = r * std::sin(theta / 2.0);
        const double dist = 2.0 * s3 * s3 * s3 / (3.0 * seg);
        const double sx = cx + dist * std::cos(mid);
        const double w1 = soil.gammaT * trap, w2 = soil.gammaT * seg;
        const double gx = (w1 * tx + w2 * sx) / (w1 + w2);
        (void)ty;
        // Inclination of the arc at the centroid's x; the mass slides towards smaller x.
        const double alpha = std::atan((gx - cx) / std::sqrt(r * r - (gx - cx) * (gx - cx)));
        const double w = w1 + w2;
        const double len = r * theta;
        const double n = w * std::cos(alpha);
        sumW += w;
        sumN += n;
        sumT += w * std::sin(alpha);
        sumS += n * tanPhi + soil.c * len;
        const CSlice* slice = list->GetSlice(static_cast<int>(i));
        ExpectRel(w, slice->m_dW, "slice W");
        ExpectRel(alpha * 180.0 / kPi, slice->m_dAlpha, "slice alpha");
    }
    ExpectRel(sumW, list->m_Total.m_dW, "W");
    ExpectRel(sumN, list->m_Total.m_dN, "N");
    ExpectRel(sumT, list->m_Total.m_dT, "T");
    ExpectRel(sumS, list->m_Total.m_dS, "S");
    ExpectRel(sumS / sumT, list->m_dFs, "Fs");
    // One run of equal strength, with the circle of the arc.
    ASSERT_EQ(1, list->m_Ranges.GetSize());
    const CSliceRange* range = list->m_Ranges.GetAt(0);
    EXPECT_EQ(0, range->m_nFirst);
    EXPECT_EQ(list->GetSliceSize() - 1, range->m_nLast);
    EXPECT_NEAR(r, range->m_dRadius, 1e-9);
    EXPECT_NEAR(cx, range->m_Center.x, 1e-9);
    ExpectRel(sumS, range->m_Total.m_dS, "range S");
}

// Excess pore pressure of liquefaction on the straight slip under water: the liquefaction
// pattern (4 of standard 0), method 2 (Lu given as 0.3), modes 2 and 3.
TEST(FelleniusLiquefactionTest, ExcessPorePressureMatchesHandValues) {
    for (int mode : {2, 3}) {
        SlopeSoil soil;
        auto data = MakeSlope(soil);
        data->m_Calc.m_nLiquidMethod = 2;
        data->m_Calc.GetPattern(0, 4)->m_nQuake = mode;
        CSpBlock* block = data->m_Tikei.m_blocks.GetAt(0);
        block->m_prop.m_liquefy = 1;
        block->m_prop.m_lu = 0.3;
        CDPolyString* soak = data->m_Calc.GetSoakLine(0, 4);
        soak->AddNew(CDPoint(0.0, 12.0), L"");
        soak->AddNew(CDPoint(60.0, 12.0), L"");
        const CCompoundLine slip = StraightSlip();
        CCalcDriver driver;
        driver.SetData(data.get(), &slip, 0, CDPoint(), 0);
        driver.CreateSliceList(4, 1);
        ASSERT_TRUE(driver.KeisanFs(4, 1));
        const CSliceList* list = driver.GetSliceList(4, 1);
        ASSERT_EQ(2, list->GetSliceSize());

        // Under water and under excess pore pressure W takes γsat, W' γsat - γw.
        const double w = 20.0 * kArea, wd = 10.0 * kArea;
        const double tanPhi = std::tan(soil.phi * kPi / 180.0);
        const double n = wd * std::cos(kAlpha);
        const double du = 0.3 * n;
        const double t = w * std::sin(kAlpha);
        double s = (n - du) * tanPhi + soil.c * kLength;
        double te = 0.0;
        if (mode == 3) {
            const double we = kArea * 20.0 * 0.5 * soil.kh;
            s = (n - du - we * std::sin(kAlpha)) * tanPhi + soil.c * kLength;
            te = we * std::cos(kAlpha);
            ExpectRel(we * std::sin(kAlpha), list->m_Total.m_dNe, "Ne");
        } else {
            EXPECT_EQ(UNDEF_VALUE, list->GetSlice(0)->m_dNe);
            EXPECT_EQ(UNDEF_VALUE, list->GetSlice(0)->m_dTe);
        }
        ExpectRel(w, list->m_Total.m_dW, "W");
        ExpectRel(n, list->m_Total.m_dN, "N");
        ExpectRel(du, list->m_Total.m_dDeltaU, "dU");
        ExpectRel(t, list->m_Total.m_dT, "T");
        ExpectRel(s, list->m_Total.m_dS, "S");
        ExpectRel(te, list->m_Total.m_dTe, "Te");
        ExpectRel(s / (t + te), list->m_dFs, "Fs");

        // Overburden at the centroid of the first slice, the triangle (14, 2), (30, 10), (30, 6.92).
        const CSlice* first = list->GetSlice(0);
        const double xc = (14.0 + 30.0 + 30.0) / 3.0;
        const double thickness = (10.0 - (2.0 + 16.0 * 8.0 / 26.0)) * (xc - 14.0) / 16.0;
        const CSliceLiquid* liquid = first->GetSliceLiquidInfo();
        ASSERT_NE(nullptr, liquid);
        EXPECT_NEAR(thickness, liquid->m_dX, 1e-9);
        EXPECT_NEAR(20.0 * thickness, liquid->m_dSigmaV, 1e-9);
        EXPECT_NEAR(10.0 * thickness, liquid->m_dSigmaVDash, 1e-9);
        EXPECT_EQ(0.3, liquid->m_dLu);
    }
}

struct LiquidCase {
    int kind;
    double x, sigmaV, sigmaVDash, rl, fl, lu, khg, limit;
    double expectFL, expectLu;
};

TEST(SliceLiquidTest, LuFromTheGivenRatioOrFactor) {
    const double rd = 1.0 - 0.015 * 4.0;
    const double l = rd * 0.2 * 80.0 / 50.0;
    const LiquidCase cases[] = {
        {1, 4, 80, 50, UNDEF_VALUE, 0.8, UNDEF_VALUE, 0.2, 2.2, 0.8, 1.0},
        {1, 4, 80, 50, UNDEF_VALUE, 1.5, UNDEF_VALUE, 0.2, 2.2, 1.5, std::pow(1.5, -7.0)},
        {1, 4, 80, 50, UNDEF_VALUE, 2.2, UNDEF_VALUE, 0.2, 2.2, 2.2, 0.0},
        {1, 4, 80, 50, UNDEF_VALUE, 2.5, UNDEF_VALUE, 0.2, UNDEF_VALUE, 2.5, std::pow(2.5, -7.0)},
        {0, 4, 80, 50, 0.3, UNDEF_VALUE, UNDEF_VALUE, 0.2, 2.2, 0.3 / l, 1.0},
        {0, 4, 80, 50, 0.45, UNDEF_VALUE, UNDEF_VALUE, 0.2, 2.2, 0.45 / l, std::pow(0.45 / l, -7.0)},
        // No effective overburden: no L, no FL, Lu stays as it was.
        {0, 4, 80, 0, 0.3, UNDEF_VALUE, UNDEF_VALUE, 0.2, 2.2, UNDEF_VALUE, UNDEF_VALUE},
        {2, 4, 80, 50, UNDEF_VALUE, 0.5, 0.4, 0.2, 2.2, UNDEF_VALUE, 0.4},
    };
    for (const LiquidCase& c : cases) {
        CSliceLiquid liquid;
        liquid.m_nKind = c.kind;
        liquid.m_dX = c.x;
        liquid.m_dSigmaV = c.sigmaV;
        liquid.m_dSigmaVDash = c.sigmaVDash;
        liquid.m_dRL = c.rl;
        liquid.m_dFL = c.fl;
        liquid.m_dLu = c.lu;
        liquid.CalcLiquid(nullptr, c.khg, c.limit);
        if (c.expectFL == UNDEF_VALUE)
            EXPECT_EQ(UNDEF_VALUE, liquid.m_dFL) << c.kind;
        else
            EXPECT_NEAR(c.expectFL, liquid.m_dFL, 1e-12) << c.kind;
        if (c.expectLu == UNDEF_VALUE)
            EXPECT_EQ(UNDEF_VALUE, liquid.m_dLu) << c.kind;
        else
            EXPECT_NEAR(c.expectLu, liquid.m_dLu, 1e-12) << c.kind << " " << c.fl;
        if (c.kind != 0) {
            EXPECT_EQ(UNDEF_VALUE, liquid.m_dCw);
        }
    }
    EXPECT_NEAR(0.0585, std::pow(1.5, -7.0), 5e-5);
    // Rounded with code 993 (three decimals) when the rounding is on.
    CRounding rounding;
    rounding.m_nEnableRound = 1;
    CSliceLiquid liquid;
    liquid.m_nKind = 1;
    liquid.m_dFL = 1.5;
    liquid.CalcLiquid(&rounding, 0.2, 2.2);
    EXPECT_NEAR(0.059, liquid.m_dLu, 1e-12);
}

// A unit weight of water that is not a number fails every list whose rows lie under water: in the
// normal state, and in the earthquake state that weighs the rows it takes over by their keys, in
// the records and in a search's values. Each state's list says so for itself, also where the
// weights stay numbers: over a thin mass (its largest slice 0.56 m2, from x 14.1 to the crest's
// corner at 30) the undefined weight less the soil's, times the area, stays below the undefined
// value.
TEST(FelleniusWaterWeightTest, UndefinedWaterWeightFailsBothStatesOfTheCut) {
    struct Case {
        double gammaW;
        bool thin;
        bool failed;
    };
    const double nan = std::nan("");
    const Case cases[] = {{10.0, false, false}, {UNDEF_VALUE, false, true}, {nan, false, true},
                          {10.0, true, false},  {UNDEF_VALUE, true, true},  {nan, true, true}};
    for (const Case& c : cases) {
        for (const bool valuesOnly : {false, true}) {
            SlopeSoil soil;
            auto data = MakeSlope(soil);
            CDPolyString* soak = data->m_Calc.GetSoakLine(0, 1);
            soak->AddNew(CDPoint(0.0, 12.0), L"");
            soak->AddNew(CDPoint(60.0, 12.0), L"");
            data->m_Calc.m_dGammaW = c.gammaW;
            // The thin mass: into the face just left of x 14.1, 0.02 under the face there and 0.05
            // under the crest's corner, run out over the crest.
            CCompoundLine slip = StraightSlip();
            if (c.thin) {
                const double slope = (9.95 - 2.03) / (30.0 - 14.1);
                slip = CCompoundLine();
                slip.AddData(CDPoint(13.5, 4.0), 0);
                slip.AddData(CDPoint(14.1, 2.03), 0);
                slip.AddData(CDPoint(44.0, 9.95 + 14.0 * slope), 0);
            }
            CCalcDriver driver;
            driver.SetData(data.get(), &slip, 0, CDPoint(), 0);
            driver.SetValuesOnly(valuesOnly);
            for (int state = 0; state < 2; ++state) {
                driver.CreateSliceList(1, state);
                ASSERT_TRUE(driver.KeisanFs(1, state));
                const CSliceList* list = driver.GetSliceList(1, state);
                ASSERT_NE(list, nullptr);
                const std::string at = std::to_string(c.gammaW) + (c.thin ? " thin" : " straight") +
                                       " state " + std::to_string(state) +
                                       (valuesOnly ? " values" : " records");
                EXPECT_EQ(c.failed, list->IsFailed()) << at;
                if (c.failed)
                    EXPECT_EQ(UNDEF_VALUE, list->m_dFs) << at;
                else
                    EXPECT_NE(UNDEF_VALUE, list->m_dFs) << at;
                if (c.thin && c.gammaW == 10.0 && !valuesOnly) {
                    ASSERT_EQ(3, list->GetSliceSize()) << at;
                    EXPECT_NEAR(15.9 * (0.02 + 0.05) / 2.0, list->m_Total.m_dA, 0.01) << at;
                }
            }
        }
    }
}

struct TotalCase {
    double s, t, te;
    bool failed;
    double fs;
};

TEST(SliceListTotalTest, FsGuardsAndClamps) {
    const TotalCase cases[] = {
        {1.0, 5e-6, 0.0, false, UNDEF_VALUE}, {500.0, 0.01, 0.0, false, 9999.0},
        {-500.0, 0.01, 0.0, false, -9999.0},  {0.0, 0.0, 0.0, false, UNDEF_VALUE},
        {30.0, 10.0, 5.0, false, 2.0},        {30.0, 10.0, 5.0, true, UNDEF_VALUE},
    };
    for (const TotalCase& c : cases) {
        CSliceList list;
        CSlice slice;
        slice.Set0();
        slice.m_dS = c.s / 2.0;
        slice.m_dT = c.t / 2.0;
        slice.m_dTe = c.te / 2.0;
        slice.m_dW = 7.0;
        list.AddSlice(&slice);
        list.AddSlice(&slice);
        list.m_bFailed = c.failed;
        list.CalcTotalSlice();
        EXPECT_EQ(c.fs, list.m_dFs) << c.s << " " << c.t;
        EXPECT_EQ(14.0, list.m_Total.m_dW);
        if (c.failed) {
            EXPECT_EQ(UNDEF_VALUE, list.m_Total.m_dS);
            EXPECT_EQ(UNDEF_VALUE, list.m_Total.m_dTe);
        }
        if (c.s == 0.0 && c.t == 0.0) {
            EXPECT_EQ(UNDEF_VALUE, list.m_Total.m_dS);
            EXPECT_EQ(0.0, list.m_Total.m_dTe);
        }
    }
}

}  // namespace ccalcfelleniustest
