#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "core/results/CPrmResult.h"
#include "tests/core/results/SheetBodyCase.h"

namespace cprmresultbentonitetest {

using namespace sheet_body;

std::unique_ptr<CPrmResult> MakeSheetBody(int standard = 0) {
    auto r = std::make_unique<CPrmResult>();
    FillSheetBody(*r, standard);
    return r;
}

const tagSHEETCHECK& Check(const CPrmResult& r, int p, int s) {
    return const_cast<CPrmResult&>(r).m_Calc.GetPattern(r.m_Reference.m_nStandard, p)->m_Check[s];
}

double Root(double a, double b, double c) {
    return (std::sqrt(b * b - 4.0 * a * c) - b) / (2.0 * a);
}

TEST(SheetStraightSlip, LineRunsAlongTheFootAndUpTheSheetToTheSurface) {
    auto r = MakeSheetBody();
    r->CalcAnteiFixBentonite();
    const CRepPoint& straight = r->m_StraightResult;
    for (int p = 0; p < CRepPoint::PATTERN_COUNT; ++p) {
        const CCompoundLine& line = straight.slipLines[p];
        ASSERT_EQ(line.GetSize(), 4) << p;
        EXPECT_TRUE(line.GetPoint(0) == CDPoint(12, 1));
        EXPECT_TRUE(line.GetPoint(1) == CDPoint(14, 1));
        EXPECT_TRUE(line.GetPoint(2) == CDPoint(28, 8));
        EXPECT_TRUE(line.GetPoint(3) == CDPoint(28, 9));
        EXPECT_EQ(straight.radius[p], 10.0);
        EXPECT_EQ(straight.depth[p], 5.0);
    }
    EXPECT_TRUE(straight.centre == CDPoint(31, 8));  // the end of the sheet line
    EXPECT_EQ(straight.centre.flag, 0);
    EXPECT_EQ(r->m_pShowPoint, nullptr);
    EXPECT_EQ(r->m_pShowLine, nullptr);
}

TEST(SheetStraightSlip, WithoutACrossingTheLineStartsAtTheUpstreamToe) {
    auto r = MakeSheetBody();
    // A sheet foot below the level foundation left of the toe.
    r->m_Dam.m_Line[CPrmDam::LINE_ZONE] = Poly({{28, 8}, {30, 8}, {16, -1}, {14, -1}});
    r->CalcAnteiFixBentonite();
    const CCompoundLine& line = r->m_StraightResult.slipLines[0];
    ASSERT_EQ(line.GetSize(), 5);
    EXPECT_TRUE(line.GetPoint(0) == CDPoint(10, 0));
    EXPECT_TRUE(line.GetPoint(1) == CDPoint(10, -1));
    EXPECT_TRUE(line.GetPoint(2) == CDPoint(14, -1));
}

struct StateCase {
    const char* name;
    int state;
    double e;      // seismic coefficient of the state: 50 % of kh 0.15 in the earthquake
    double sumNa;  // by hand: r2(cos θ × 252) less r2(sin θ × 252 × e)
};

class SheetStraightSlipStateTest : public ::testing::TestWithParam<StateCase> {};

// One flat slice (W 18, l 2) and one sloped slice (W 252, l 15.6525) of the cover soil.
TEST_P(SheetStraightSlipStateTest, ValuesOfTheCheckRecordAreTheTwoWedgesByHand) {
    const StateCase& tc = GetParam();
    auto r = MakeSheetBody();
    r->CalcAnteiFixBentonite();
    const double* v = Check(*r, 0, tc.state).m_dValue;
    const double sumCa = std::floor(1000.0 * kSloped * kCover.c + 0.5) / 1000.0;  // 156.525
    EXPECT_NEAR(v[0], 252.0, 1e-9);
    EXPECT_NEAR(v[1], 18.0, 1e-9);
    EXPECT_NEAR(v[2], tc.sumNa, 1e-9);
    EXPECT_NEAR(v[3], sumCa, 1e-9);
    EXPECT_NEAR(v[4], 20.0, 1e-9);
    EXPECT_NEAR(v[5], kTheta, 1e-9);
    EXPECT_EQ(v[6], 30.0);

    const double S = std::sin(kTheta * kDeg), C = std::cos(kTheta * kDeg), t = std::tan(30.0 * kDeg);
    const double e = tc.e;
    const double z = (tc.sumNa * t + sumCa) * C;
    const double a = (e * 252.0 + S * tc.sumNa + e * 18.0) * C;
    const double b = -(tc.sumNa * S + e * 252.0) * S * t - z * C - (18.0 * t + 20.0) * C;
    const double c = z * S * t;
    EXPECT_NEAR(v[7], a, 1e-9);
    EXPECT_NEAR(v[8], b, 1e-9);
    EXPECT_NEAR(v[9], c, 1e-9);
    EXPECT_NEAR(v[10], Root(a, b, c), 1e-9);
    // The embedment and uplift values of a reset record.
    for (int i = 11; i < tagSHEETCHECK::VALUE_COUNT; ++i)
        EXPECT_EQ(Check(*r, 0, tc.state).m_dValue[i], UNDEF_VALUE) << i + 1;

    // The result record carries the list's totals, with the two-wedge factor in place of the
    // Fellenius one.
    const CRepPoint& straight = r->m_StraightResult;
    EXPECT_NEAR(straight.values[CRepPoint::VALUE_W][0][tc.state], 270.0, 1e-9);
    EXPECT_NE(straight.values[CRepPoint::VALUE_R][0][tc.state], UNDEF_VALUE);
    EXPECT_NE(straight.values[CRepPoint::VALUE_T][0][tc.state], UNDEF_VALUE);
    EXPECT_EQ(straight.values[CRepPoint::VALUE_FS][0][tc.state], v[10]);
}

INSTANTIATE_TEST_SUITE_P(States, SheetStraightSlipStateTest,
                         ::testing::Values(StateCase{"normal", 0, 0.0, 225.40},
                                           // r2(0.4472136 × 252 × 0.075) = r2(8.4523) = 8.45
                                           StateCase{"earthquake", 1, 0.075, 225.40 - 8.45}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SheetStraightSlip, SurchargeCountsWithTheWeightOfItsSlice) {
    auto r = MakeSheetBody();
    tagLOAD& load = r->m_Load.m_Load[0];
    load.use = 1;
    load.x1 = 20.0;
    load.x2 = 24.0;
    load.q = 10.0;
    r->CalcAnteiFixBentonite();
    // Cuts at the load's ends: sloped slices of W 108, 72 + Qv 40 and 72.
    const double* v = Check(*r, 0, 0).m_dValue;
    EXPECT_NEAR(v[0], 252.0 + 40.0, 1e-9);
    EXPECT_NEAR(v[2], 96.60 + 100.18 + 64.40, 1e-9);
}

struct SheetPolygonCase {
    const char* name;
    std::vector<CDPoint> ring;
};

class SheetPolygonWithoutCornersTest : public ::testing::TestWithParam<SheetPolygonCase> {};

// A polygon without the corners 0 and 3 gives no line: the states are cut from an empty line.
TEST_P(SheetPolygonWithoutCornersTest, GivesAnEmptyLineAndNoRoot) {
    auto r = MakeSheetBody();
    CDPoly& ring = r->m_Dam.m_Line[CPrmDam::LINE_ZONE];
    ring.Init();
    for (const CDPoint& p : GetParam().ring)
        ring.AddNew(p.x, p.y, 0);
    r->m_StraightResult.values[CRepPoint::VALUE_FS][1][0] = 1.5;
    r->CalcAnteiFixBentonite();
    const CRepPoint& straight = r->m_StraightResult;
    for (int p = 0; p < CRepPoint::PATTERN_COUNT; ++p) {
        EXPECT_EQ(straight.slipLines[p].GetSize(), 0);
        EXPECT_EQ(straight.radius[p], 10.0);
    }
    for (int p = 0; p < 5; ++p) {
        for (int s = 0; s < 2; ++s) {
            const double* v = Check(*r, p, s).m_dValue;
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(v[i], 0.0) << p << s << i + 1;
            EXPECT_EQ(v[6], UNDEF_VALUE);
            EXPECT_EQ(v[7], 0.0);
            EXPECT_EQ(v[8], 0.0);
            EXPECT_EQ(v[9], 0.0);
            EXPECT_EQ(v[10], UNDEF_VALUE);
            EXPECT_EQ(straight.values[CRepPoint::VALUE_FS][p][s], UNDEF_VALUE);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Polygons, SheetPolygonWithoutCornersTest,
                         ::testing::Values(SheetPolygonCase{"two_points", {{28, 8}, {14, 1}}},
                                           SheetPolygonCase{"three_points", {{28, 8}, {30, 8}, {16, 1}}},
                                           SheetPolygonCase{"corner_3_undefined",
                                                            {{28, 8}, {30, 8}, {16, 1}, CDPoint()}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SheetStraightSlip, AStateWithoutASliceListKeepsItsRecord) {
    auto r = MakeSheetBody();
    CALCPATTERN* off = r->m_Calc.GetPattern(0, 2);
    off->m_nUpper = 0;  // the check runs on the upstream side only
    off->m_Check[0].m_dValue[0] = 7.0;
    off->m_nQuake = 0;
    off->m_Check[1].m_dValue[0] = 8.0;
    // A factor of an earlier run must not stay beside the new ones.
    r->m_StraightResult.values[CRepPoint::VALUE_FS][2][0] = 1.5;
    r->CalcAnteiFixBentonite();
    EXPECT_EQ(off->m_Check[0].m_dValue[0], 7.0);
    EXPECT_EQ(off->m_Check[1].m_dValue[0], 8.0);
    EXPECT_EQ(r->m_StraightResult.values[CRepPoint::VALUE_FS][2][0], UNDEF_VALUE);
    EXPECT_NE(r->m_StraightResult.values[CRepPoint::VALUE_FS][1][0], UNDEF_VALUE);
}

// A pattern with a reservoir level whose seepage line is missing, or whose construction failed,
// is cut without the water it stands for: the wedges would give the factor of the empty
// reservoir. It gets no factor and no terms; a line that stands keeps its factor.
TEST(SheetStraightSlip, APatternWithoutItsSeepageLineHasNoFactor) {
    auto r = MakeSheetBody();
    CPrmCalc& calc = r->m_Calc;
    for (int p = 1; p <= 3; ++p) {
        calc.GetPattern(0, p)->m_dWaterLevel = 5.0;
        calc.GetPattern(0, p)->m_nAutoLine = 1;
    }
    // Pattern 1: a line from the reservoir through the body; pattern 2: none; pattern 3: a
    // fallback line kept for drawing only.
    for (int p : {1, 3}) {
        CDPolyString& line = *calc.GetSoakLine(0, p);
        line.AddNew(0.0, 5.0, L"");
        line.AddNew(50.0, 5.0, L"");
    }
    calc.SetSoakLineFailed(0, 3, true);
    for (int p : {2, 3})
        for (int s = 0; s < 2; ++s)
            calc.GetPattern(0, p)->m_Check[s].m_dValue[0] = 7.0;
    r->CalcAnteiFixBentonite();
    const CRepPoint& straight = r->m_StraightResult;
    for (int s = 0; s < 2; ++s) {
        SCOPED_TRACE(s);
        EXPECT_NE(straight.values[CRepPoint::VALUE_FS][0][s], UNDEF_VALUE);
        EXPECT_NE(straight.values[CRepPoint::VALUE_FS][1][s], UNDEF_VALUE);
        // The water in the cover changes the factor of the empty reservoir.
        EXPECT_NE(straight.values[CRepPoint::VALUE_FS][1][s], straight.values[CRepPoint::VALUE_FS][0][s]);
        for (int p : {2, 3}) {
            for (int kind = 0; kind < CRepPoint::KIND_COUNT; ++kind)
                EXPECT_EQ(straight.values[kind][p][s], UNDEF_VALUE) << p << ", " << kind;
            // The straight slip's values 1 to 11 (the uplift check writes the drawdown pattern's
            // later values after it).
            for (int i = 0; i <= tagSHEETCHECK::SLIP_FS; ++i)
                EXPECT_EQ(Check(*r, p, s).m_dValue[i], UNDEF_VALUE) << p << ", " << i + 1;
        }
    }
}

// ---- uplift at rapid drawdown ----

struct UpliftCase {
    const char* name;
    int standard;
    double drawdownLevel;
    double fs;
    double ground;    // the surface where the slip line reaches the drawdown level
    double required;  // Fs × 10 × ΔH / 18, raised to 0.001
    const wchar_t* sentence;
};

class SheetUpliftTest : public ::testing::TestWithParam<UpliftCase> {};

TEST_P(SheetUpliftTest, CoverThicknessAgainstTheNeededOne) {
    const UpliftCase& tc = GetParam();
    auto r = MakeSheetBody(tc.standard);
    const int full = tc.standard == 0 ? 1 : 2, drawdown = tc.standard == 0 ? 3 : 5;
    r->m_Calc.GetPattern(tc.standard, full)->m_dWaterLevel = 9.0;
    r->m_Calc.GetPattern(tc.standard, drawdown)->m_dWaterLevel = tc.drawdownLevel;
    r->m_Calc.m_dUpliftFs = tc.fs;
    r->CalcAnteiFixBentonite();
    const double* v = Check(*r, drawdown, 0).m_dValue;
    const double dh = 9.0 - tc.drawdownLevel;
    EXPECT_DOUBLE_EQ(v[11], dh);
    EXPECT_DOUBLE_EQ(v[12], dh * 10.0);
    EXPECT_DOUBLE_EQ(v[13], tc.ground);
    EXPECT_DOUBLE_EQ(v[14], tc.ground - tc.drawdownLevel);
    EXPECT_EQ(v[15], kCover.gammaT);
    EXPECT_DOUBLE_EQ(v[16], tc.required);
    EXPECT_EQ(r->m_Calc.GetCheckStrCoverSoil(tc.standard), tc.sentence);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SheetUpliftTest,
    ::testing::Values(
        // Level 5 meets the sheet at x0 = 22 under the surface at 6: 1 m of cover.
        UpliftCase{"short", 0, 5.0, 1.2, 6.0, 2.667,
                   L"浮き上がり照査を行った結果、必要な覆土厚を満たしていない。"},
        UpliftCase{"enough", 0, 5.0, 0.4, 6.0, 0.889,
                   L"浮き上がり照査を行った結果、必要な覆土厚を満たしている。"},
        // Level 8.5 meets the vertical end of the line at x0 = 28 under the surface at 9.
        UpliftCase{"vertical_end", 0, 8.5, 1.2, 9.0, 0.334,
                   L"浮き上がり照査を行った結果、必要な覆土厚を満たしている。"},
        UpliftCase{"standard_2", 2, 5.0, 1.2, 6.0, 2.667,
                   L"浮き上がり照査を行った結果、必要な覆土厚を満たしていない。"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SheetUplift, StandardTwoLeavesItsOtherPatternsAlone) {
    auto r = MakeSheetBody(2);
    r->m_Calc.GetPattern(2, 2)->m_dWaterLevel = 9.0;
    r->m_Calc.GetPattern(2, 5)->m_dWaterLevel = 5.0;
    r->m_Calc.GetPattern(2, 1)->m_dWaterLevel = 3.0;  // not the full-water pattern of this set
    r->CalcAnteiFixBentonite();
    EXPECT_DOUBLE_EQ(Check(*r, 5, 0).m_dValue[11], 4.0);
    EXPECT_EQ(Check(*r, 3, 0).m_dValue[11], UNDEF_VALUE);
    EXPECT_EQ(Check(*r, 5, 1).m_dValue[11], UNDEF_VALUE);  // record 1 only
}

TEST(SheetUplift, NoDrawdownOrNoLineGivesNoCheck) {
    auto r = MakeSheetBody(1);  // this set has no drawdown pattern
    r->CalcAnteiFixBentonite();
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(Check(*r, p, 0).m_dValue[16], UNDEF_VALUE);
    EXPECT_EQ(r->m_Calc.GetCheckStrCoverSoil(1), L"浮き上がり照査は行っていない。");

    r = MakeSheetBody(0);
    r->m_Calc.GetPattern(0, 1)->m_dWaterLevel = 9.0;
    r->m_Calc.GetPattern(0, 3)->m_dWaterLevel = 5.0;
    r->m_Dam.m_Line[CPrmDam::LINE_ZONE] = Poly({{28, 8}, {14, 1}});
    r->CalcAnteiFixBentonite();
    const double* v = Check(*r, 3, 0).m_dValue;
    EXPECT_DOUBLE_EQ(v[11], 4.0);  // ΔH and P need no line
    EXPECT_DOUBLE_EQ(v[12], 40.0);
    for (int i = 13; i < 17; ++i)
        EXPECT_EQ(v[i], UNDEF_VALUE) << i + 1;
    EXPECT_EQ(r->m_Calc.GetCheckStrCoverSoil(0), L"浮き上がり照査は行っていない。");
}

TEST(SheetUplift, CoverThicknessIsRoundedWhenRoundingIsOn) {
    auto r = MakeSheetBody();
    r->m_Calc.GetPattern(0, 1)->m_dWaterLevel = 9.0;
    // Level 8.50004 meets the vertical end of the line under the surface at 9.
    r->m_Calc.GetPattern(0, 3)->m_dWaterLevel = 8.50004;
    r->CalcAnteiFixBentonite();
    EXPECT_NEAR(Check(*r, 3, 0).m_dValue[14], 0.49996, 1e-12);
    r->m_Rounding.m_nEnableRound = 1;
    r->m_Rounding.m_nRoundType = CRounding::ROUND_HALFUP;
    r->CalcAnteiFixBentonite();
    EXPECT_DOUBLE_EQ(Check(*r, 3, 0).m_dValue[14], 0.5);
}

// ---- embedment by the artificial-blanket method ----

// H 10 of the check pattern, k 1e-3, d 5, L 2, D 2, k1 1e-4: xr = 5e-4 / qfa − 2, λ = 0.1.
std::unique_ptr<CPrmResult> MakeEmbedment(double qfa) {
    auto r = MakeSheetBody();
    CPrmCalc& calc = r->m_Calc;
    calc.m_nNeireCheck = 1;
    calc.m_nCheckPattern = 2;
    calc.GetPattern(0, 2)->m_Print.m_dValue[9] = 10.0;
    calc.m_dFoundationK = 1e-3;
    calc.m_dImpermDistance = 5.0;
    calc.m_dAllowLeak = qfa;
    calc.m_dCoverKv = 1e-4;
    return r;
}

// Values exact in binary: k 100, H 2, d 4: xr = 8 / qfa − L; k1 100, D 1: λ = √0.25 = 0.5.
std::unique_ptr<CPrmResult> MakeExactEmbedment(double qfa, double sheetL) {
    auto r = MakeEmbedment(qfa);
    CPrmCalc& calc = r->m_Calc;
    calc.GetPattern(0, 2)->m_Print.m_dValue[9] = 2.0;
    calc.m_dFoundationK = 100.0;
    calc.m_dImpermDistance = 4.0;
    calc.m_dCoverKv = 100.0;
    r->m_Dam.m_Sheet.dVal[0] = sheetL;
    r->m_Dam.m_Sheet.dVal[3] = 1.0;
    return r;
}

TEST(SheetEmbedment, BlanketAndEmbedmentLengthsByHand) {
    auto r = MakeEmbedment(1e-4);
    r->CalcAnteiFixBentonite();
    const tagSHEETCHECK& check = Check(*r, 2, 0);
    const double* v = check.m_dValue;
    EXPECT_NEAR(v[17], 0.1, 1e-12);  // λ
    EXPECT_NEAR(v[18], 3.0, 1e-12);  // xr = 5 − 2
    EXPECT_EQ(v[19], 3.096);         // x = ln(1.3 / 0.7) / 0.2 = 3.0952, raised
    EXPECT_EQ(v[20], 2.5);           // from the toe (10, 0) to the sheet's point (12.5, -2)
    EXPECT_DOUBLE_EQ(v[21], 5.596);
    EXPECT_TRUE(check.m_Point[0] == CDPoint(10, 0));
    EXPECT_TRUE(check.m_Point[1] == CDPoint(12.5, -2));
    EXPECT_EQ(r->m_Calc.GetCheckStrNeire(0),
              L"根入れ長さ照査の結果、5.596m 以上の長さを確保する必要がある。");
    // Only record 1 of the check pattern takes the check.
    EXPECT_EQ(Check(*r, 2, 1).m_dValue[18], UNDEF_VALUE);
    EXPECT_EQ(Check(*r, 1, 0).m_dValue[18], UNDEF_VALUE);

    // A given point K.
    r->m_Calc.m_nPointKOption = 1;
    r->m_Calc.m_PointK = CDPoint(6.0, 0.0);
    r->CalcAnteiFixBentonite();
    EXPECT_EQ(Check(*r, 2, 0).m_dValue[20], 6.5);
    EXPECT_TRUE(Check(*r, 2, 0).m_Point[0] == CDPoint(6, 0));
}

TEST(SheetEmbedment, NoSolutionStillGivesTheDistanceToPointK) {
    // xr = 12.5 − 2 = 10.5, λ·xr = 1.05.
    auto r = MakeEmbedment(4e-5);
    r->CalcAnteiFixBentonite();
    const double* v = Check(*r, 2, 0).m_dValue;
    EXPECT_NEAR(v[18], 10.5, 1e-9);
    EXPECT_EQ(v[19], UNDEF_VALUE);
    EXPECT_EQ(v[20], 2.5);
    EXPECT_EQ(v[21], UNDEF_VALUE);
    EXPECT_EQ(r->m_Calc.GetCheckStrNeire(0), L"根入れ長さ照査については、解なしのため長さ照査できない。");
}

TEST(SheetEmbedment, ExactlyUnitLambdaXrHasNoSolution) {
    auto r = MakeExactEmbedment(0.5, 14.0);  // xr = 16 − 14 = 2, λ·xr = 1
    r->CalcAnteiFixBentonite();
    const double* v = Check(*r, 2, 0).m_dValue;
    EXPECT_EQ(v[17], 0.5);
    EXPECT_EQ(v[18], 2.0);
    EXPECT_EQ(v[19], UNDEF_VALUE);
    EXPECT_EQ(v[20], 2.5);
    EXPECT_EQ(v[21], UNDEF_VALUE);
}

struct NoBlanketCase {
    const char* name;
    double qfa;
    double sheetL;
    double xr;
    const wchar_t* sentence;
};

class SheetNoBlanketTest : public ::testing::TestWithParam<NoBlanketCase> {};

TEST_P(SheetNoBlanketTest, StoresOnlyTheShortfall) {
    const NoBlanketCase& tc = GetParam();
    auto r = MakeExactEmbedment(tc.qfa, tc.sheetL);
    r->CalcAnteiFixBentonite();
    const tagSHEETCHECK& check = Check(*r, 2, 0);
    EXPECT_EQ(check.m_dValue[18], tc.xr);
    for (int i : {17, 19, 20, 21})
        EXPECT_EQ(check.m_dValue[i], UNDEF_VALUE) << i + 1;
    EXPECT_FALSE(check.m_Point[0].IsValid());
    EXPECT_FALSE(check.m_Point[1].IsValid());
    EXPECT_EQ(r->m_Calc.GetCheckStrNeire(0), tc.sentence);
}

INSTANTIATE_TEST_SUITE_P(Cases, SheetNoBlanketTest,
                         ::testing::Values(NoBlanketCase{"path_long_enough", 0.5, 16.0, 0.0,
                                                         L"根入れ長さ照査については、照査は不要である。"},
                                           NoBlanketCase{"path_longer", 0.5, 17.0, -1.0,
                                                         L"根入れ長さ照査については、照査は不要である。"},
                                           NoBlanketCase{"no_allowed_leakage", 0.0, 16.0, UNDEF_VALUE,
                                                         L"根入れ長さ照査は行っていない。"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SheetEmbedment, ShortfallIsRoundedWhenRoundingIsOn) {
    auto r = MakeEmbedment(3e-4);  // 5e-4 / 3e-4 with L 0: 1.6666...
    r->m_Dam.m_Sheet.dVal[0] = 0.0;
    r->CalcAnteiFixBentonite();
    EXPECT_NEAR(Check(*r, 2, 0).m_dValue[18], 5.0 / 3.0, 1e-12);
    r->m_Rounding.m_nEnableRound = 1;
    r->m_Rounding.m_nRoundType = CRounding::ROUND_HALFUP;
    r->CalcAnteiFixBentonite();
    EXPECT_DOUBLE_EQ(Check(*r, 2, 0).m_dValue[18], 1.667);
}

TEST(SheetEmbedment, OtherOptionsLeaveTheCheckOut) {
    for (int option : {0, 2, 3}) {
        auto r = MakeEmbedment(1e-4);
        r->m_Calc.m_nNeireCheck = option;
        r->CalcAnteiFixBentonite();
        EXPECT_EQ(Check(*r, 2, 0).m_dValue[18], UNDEF_VALUE) << option;
        EXPECT_EQ(r->m_Calc.GetCheckStrNeire(0),
                  option == 0
                      ? L"根入れ長さ照査については、本堤体では省略する。"
                      : L"根入れ長さ照査については、本堤体では不透水性地盤にシートを挿入するため行わない。");
    }
}

TEST(SheetStraightSlip, TheCoverSoilRunChecksTheSheetWithTheUpstreamSlopeOff) {
    auto r = MakeSheetBody();
    for (int p = 0; p < CPrmCalc::GetPatternCount(0); ++p)
        r->m_Calc.GetPattern(0, p)->m_nUpper = 0;
    ASSERT_FALSE(r->m_Calc.IsCalcUpper(0));
    EXPECT_TRUE(r->StartCalcInternal());
    // No circles of their own, but the straight slip along the sheet is still laid out.
    EXPECT_EQ(r->m_Mesh[CPrmResult::SET_INTERNAL].centres.GetSize(), 0);
    EXPECT_EQ(r->m_StraightResult.slipLines[0].GetSize(), 4);
    EXPECT_TRUE(r->m_StraightResult.centre == CDPoint(31, 8));
}

}  // namespace cprmresultbentonitetest
