/*
 * Tests the cover-soil check formulas against hand-worked values: the two-wedge sums, quadratic
 * coefficients and factor of safety built from wedge slices, the rounding helpers, the required
 * cover thickness, and the blanket shortfall, decay and length. The three-slice cover from
 * HandSlices feeds the wedge tests, where the normal state has e = 0 and the earthquake state has
 * a seismic e. Each group also checks that a missing or undefined input yields UNDEF_VALUE for
 * every value formed from it, rather than zero, infinity or NaN.
 */
#include "core/results/BentoniteCoverChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace bentonitecovercheckstest {

// Degrees to radians (π / 180), so the hand formulas can use std::sin, std::cos and std::tan.
constexpr double kDeg = 0.017453292519943295;

// Three slices of a cover worked by hand: one flat slice, two on a sheet of 30°.
//   flat:   l 2, c 5, W 40   -> A = 40,                      C = 10
//   sloped: l 4, c 5, W 100  -> A = r2(86.60254...) = 86.60, C = 20
//   sloped: l 4, c 5, W 60   -> A = r2(51.96152...) = 51.96, C = 20
std::vector<WedgeSlice> HandSlices(double phiLast) {
    // Each slice is {alpha, phi, l, c, w}. phiLast sets only the last slice's φ, so passing 25
    // gives slices with different friction angles.
    return {{0.0, 30.0, 2.0, 5.0, 40.0}, {30.0, 30.0, 4.0, 5.0, 100.0}, {30.0, phiLast, 4.0, 5.0, 60.0}};
}

// Larger root of a·x² + b·x + c = 0. The tests use it as the expected factor of safety.
double Root(double a, double b, double c) {
    return (std::sqrt(b * b - 4.0 * a * c) - b) / (2.0 * a);
}

TEST(TwoWedge, CommonPhiNormalStateMatchesHandSumsAndBothForms) {
    const TwoWedgeResult r = CalcTwoWedge(HandSlices(30.0), 0.0);
    EXPECT_DOUBLE_EQ(r.sumWa, 160.0);
    EXPECT_DOUBLE_EQ(r.sumWp, 40.0);
    EXPECT_NEAR(r.sumNa, 138.56, 1e-12);  // 86.60 + 51.96: no seismic part in the normal state
    EXPECT_DOUBLE_EQ(r.sumCa, 40.0);
    EXPECT_DOUBLE_EQ(r.sumCp, 10.0);
    EXPECT_DOUBLE_EQ(r.theta, 30.0);
    EXPECT_DOUBLE_EQ(r.phi, 30.0);

    const double S = 0.5, C = std::cos(30.0 * kDeg), t = std::tan(30.0 * kDeg);
    // S, C and t stand for sin θ, cos θ and tan φ at θ = φ = 30°. z is (ΣNa·tanφ + ΣCa)·cosθ =
    // (138.56·t + 40)·C, the sloped slices' resisting force.
    const double z = (138.56 * t + 40.0) * C;
    const double a = 138.56 * S * C;  // e = 0: a = value 3 × S × Cθ
    // The last term is the flat slice's resistance: its W 40 gives 40·t, plus its C 10.
    const double b = -(138.56 * S) * S * t - z * C - (40.0 * t + 10.0) * C;
    const double c = z * S * t;
    EXPECT_NEAR(r.a, a, 1e-9);
    EXPECT_NEAR(r.b, b, 1e-9);
    EXPECT_NEAR(r.c, c, 1e-9);
    // Summed slice by slice the same coefficients come out.
    EXPECT_NEAR(r.sliceB, r.b, 1e-9);
    EXPECT_NEAR(r.sliceC, r.c, 1e-9);
    EXPECT_NEAR(r.fs, Root(a, b, c), 1e-12);
    EXPECT_NEAR(r.fs, 2.0694, 1e-4);  // the larger root, worked on paper
}

TEST(TwoWedge, SlicesOfDifferentPhiInTheEarthquakeStateSumSliceBySlice) {
    const double e = 0.1;
    const TwoWedgeResult r = CalcTwoWedge(HandSlices(25.0), e);
    // B = r2(sin 30° × W × e): 5 and 3, taken off the normal forces 86.60 and 51.96.
    EXPECT_NEAR(r.sumNa, 81.60 + 48.96, 1e-12);
    // The slices carry φ 30 and 25, so there is no single φ to report.
    EXPECT_EQ(r.phi, UNDEF_VALUE);

    const double S = 0.5, C = std::cos(30.0 * kDeg);
    const double t30 = std::tan(30.0 * kDeg), t25 = std::tan(25.0 * kDeg);
    // With φ differing, each sloped slice keeps its own z, built from its own Na, tan φ and C 20.
    const double z2 = (81.60 * t30 + 20.0) * C, z3 = (48.96 * t25 + 20.0) * C;
    const double K = z2 * S * t30 + z3 * S * t25;
    const double L = -(40.0 * t30 + 10.0) * C                      // the flat slice
                     - (81.60 * S + 100.0 * e) * S * t30 - z2 * C  // sloped, φ 30°
                     - (48.96 * S + 60.0 * e) * S * t25 - z3 * C;  // sloped, φ 25°
    // 130.56 is ΣNa = 81.60 + 48.96. The seismic terms use ΣWa 160 and ΣWp 40.
    const double a = (e * 160.0 + S * 130.56 + e * 40.0) * C;
    EXPECT_NEAR(r.a, a, 1e-9);
    EXPECT_NEAR(r.b, L, 1e-9);
    EXPECT_NEAR(r.c, K, 1e-9);
    // The whole-sum and slice-by-slice forms must agree exactly here, not just within a tolerance.
    EXPECT_EQ(r.b, r.sliceB);
    EXPECT_EQ(r.c, r.sliceC);
    EXPECT_NEAR(r.fs, Root(a, L, K), 1e-12);
}

TEST(TwoWedge, InclinationIsThatOfTheLastSlopedSlice) {
    std::vector<WedgeSlice> slices = HandSlices(30.0);
    slices[1].alpha = 40.0;
    // Slice 1 now slopes at 40°, but θ comes from the last sloped slice (30°). The 0.0009° slice
    // counts as flat, so its W 10 raises ΣWp from 40 to 50.
    slices.push_back({0.0009, 30.0, 1.0, 5.0, 10.0});  // flat: below 0.001°
    const TwoWedgeResult r = CalcTwoWedge(slices, 0.0);
    EXPECT_DOUBLE_EQ(r.theta, 30.0);
    EXPECT_DOUBLE_EQ(r.sumWp, 50.0);
}

TEST(TwoWedge, NoSlicesGiveZeroSumsAndNoRoot) {
    for (double e : {0.0, 0.075}) {
        const TwoWedgeResult r = CalcTwoWedge({}, e);
        for (double v : {r.sumWa, r.sumWp, r.sumNa, r.sumCa, r.sumCp, r.theta, r.a, r.b, r.c})
            EXPECT_EQ(v, 0.0);
        EXPECT_EQ(r.phi, UNDEF_VALUE);
        EXPECT_EQ(r.fs, UNDEF_VALUE);
    }
}

// An undefined W on a sloped slice spoils ΣWa, ΣNa and fs, but leaves the flat-slice sum ΣWp
// intact.
TEST(TwoWedge, AnUndefinedInputLeavesWhatIsFormedFromItUndefined) {
    std::vector<WedgeSlice> slices = HandSlices(30.0);
    slices[2].w = UNDEF_VALUE;
    TwoWedgeResult r = CalcTwoWedge(slices, 0.0);
    EXPECT_EQ(r.sumWa, UNDEF_VALUE);
    EXPECT_EQ(r.sumNa, UNDEF_VALUE);
    EXPECT_DOUBLE_EQ(r.sumWp, 40.0);
    EXPECT_EQ(r.fs, UNDEF_VALUE);

    // An earthquake state without a seismic coefficient has no equation.
    r = CalcTwoWedge(HandSlices(30.0), UNDEF_VALUE);
    EXPECT_EQ(r.a, UNDEF_VALUE);
    EXPECT_EQ(r.fs, UNDEF_VALUE);

    slices = HandSlices(30.0);
    // An undefined α cannot be sorted into flat or sloped, so θ and ΣWa both become undefined.
    slices[0].alpha = UNDEF_VALUE;
    r = CalcTwoWedge(slices, 0.0);
    EXPECT_EQ(r.theta, UNDEF_VALUE);
    EXPECT_EQ(r.sumWa, UNDEF_VALUE);
    EXPECT_EQ(r.fs, UNDEF_VALUE);
}

TEST(TwoWedge, RoundingOfTheSliceTerms) {
    EXPECT_DOUBLE_EQ(RoundHundredth(86.60254), 86.60);
    EXPECT_DOUBLE_EQ(RoundHundredth(1.236), 1.24);
    EXPECT_DOUBLE_EQ(RoundHundredth(-1.234), -1.23);
    EXPECT_DOUBLE_EQ(RoundThousandth(12.3456), 12.346);
    EXPECT_EQ(RoundHundredth(0.0), 0.0);
    EXPECT_EQ(RoundThousandth(UNDEF_VALUE), UNDEF_VALUE);
}

struct ThicknessCase {
    const char* name;
    double fs, p, gammaT, expected;
};

class RequiredThicknessTest : public ::testing::TestWithParam<ThicknessCase> {};

// Expected value is Fs × p / γt, raised to the next 0.001. An excess of 1.4e-9 still raises 0.3 to
// 0.301, but 9e-10 does not. For example, 1.2 × 40 / 18 = 2.6666… becomes 2.667. A γt of 0 gives
// UNDEF_VALUE.
TEST_P(RequiredThicknessTest, RaisedToTheNextMillimetreAfterTheTolerance) {
    const ThicknessCase& tc = GetParam();
    EXPECT_EQ(RequiredCoverThickness(tc.fs, tc.p, tc.gammaT), tc.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RequiredThicknessTest,
    ::testing::Values(ThicknessCase{"above_by_1_4e_9", 1.0, 0.3000000014, 1.0, 0.301},
                      ThicknessCase{"above_by_9e_10", 1.0, 0.3000000009, 1.0, 0.3},
                      ThicknessCase{"exact", 1.0, 0.3, 1.0, 0.3},
                      ThicknessCase{"fs_1_2_p_40_gamma_18", 1.2, 40.0, 18.0, 2.667},  // 2.6666...
                      ThicknessCase{"fs_1_2_p_30_gamma_18", 1.2, 30.0, 18.0, 2.0},
                      ThicknessCase{"gamma_zero", 1.2, 30.0, 0.0, UNDEF_VALUE},
                      ThicknessCase{"pressure_undefined", 1.2, UNDEF_VALUE, 18.0, UNDEF_VALUE},
                      ThicknessCase{"fs_undefined", UNDEF_VALUE, 30.0, 18.0, UNDEF_VALUE}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Blanket, ShortfallOfTheSeepagePath) {
    // (1e-3 / 100) × 10 × 5 / 1e-4 − 2 = 5 − 2.
    EXPECT_NEAR(BlanketShortfall(1e-3, 10.0, 5.0, 1e-4, 2.0), 3.0, 1e-12);
    // With k1 = 1e-3 the path is (1e-3/100)·10·5/1e-3 = 0.5, so the shortfall is 0.5 − 2 = −1.5. A
    // zero or negative k1 gives no value.
    EXPECT_NEAR(BlanketShortfall(1e-3, 10.0, 5.0, 1e-3, 2.0), -1.5, 1e-12);
    EXPECT_EQ(BlanketShortfall(1e-3, 10.0, 5.0, 0.0, 2.0), UNDEF_VALUE);
    EXPECT_EQ(BlanketShortfall(1e-3, 10.0, 5.0, -1e-4, 2.0), UNDEF_VALUE);
    EXPECT_EQ(BlanketShortfall(1e-3, UNDEF_VALUE, 5.0, 1e-4, 2.0), UNDEF_VALUE);
    EXPECT_EQ(BlanketShortfall(1e-3, 10.0, 5.0, 1e-4, UNDEF_VALUE), UNDEF_VALUE);
}

TEST(Blanket, DecayOfTheFlowUnderTheBlanket) {
    // √((1e-4 / 100) / (2 × (1e-3 / 100) × 5)) = √0.01.
    EXPECT_NEAR(BlanketLambda(1e-4, 1e-3, 2.0, 5.0), 0.1, 1e-15);
    // The third argument multiplies the denominator: (100/100) / (1 × (100/100) × 4) = 0.25, whose
    // root is 0.5.
    EXPECT_DOUBLE_EQ(BlanketLambda(100.0, 100.0, 1.0, 4.0), 0.5);
    // Nothing to divide by, or a negative radicand: no decay rather than an infinity or NaN.
    EXPECT_EQ(BlanketLambda(1e-4, 1e-3, 0.0, 5.0), UNDEF_VALUE);
    EXPECT_EQ(BlanketLambda(1e-4, 0.0, 2.0, 5.0), UNDEF_VALUE);
    EXPECT_EQ(BlanketLambda(0.0, 1e-3, 0.0, 5.0), UNDEF_VALUE);
    EXPECT_EQ(BlanketLambda(1e-4, 1e-3, -2.0, 5.0), UNDEF_VALUE);
    EXPECT_EQ(BlanketLambda(UNDEF_VALUE, 1e-3, 2.0, 5.0), UNDEF_VALUE);
}

TEST(Blanket, LengthOfTheBlanket) {
    // ln(1.3 / 0.7) / 0.2 = 3.0951960..., raised to 3.096.
    EXPECT_DOUBLE_EQ(BlanketLength(0.1, 3.0), 3.096);
    // ln(1.5 / 0.5) / 1 = ln 3 = 1.0986122..., raised to 1.099.
    EXPECT_DOUBLE_EQ(BlanketLength(0.5, 1.0), 1.099);
    EXPECT_EQ(BlanketLength(0.5, 2.0), UNDEF_VALUE);  // λ·xr = 1: no solution
    // λ·xr = 1.5 also gives no solution, and λ = 0 leaves nothing to divide by.
    EXPECT_EQ(BlanketLength(0.5, 3.0), UNDEF_VALUE);
    EXPECT_EQ(BlanketLength(0.0, 3.0), UNDEF_VALUE);
    EXPECT_EQ(BlanketLength(UNDEF_VALUE, 3.0), UNDEF_VALUE);
}

}  // namespace bentonitecovercheckstest
