#include "core/results/CResultBankArray.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/IndexError.h"
#include "tests/core/model/ModelTestHelpers.h"

namespace cresultbankarraytest {

using Points = std::vector<std::pair<double, double>>;

// A body on flat ground: the upstream slope 1:1 from (10, 0) to (20, 10), the crown at 10 up to
// x = 30 and the downstream slope 1:2 down to (50, 0). The body is one block.
constexpr double kWidth = 70.0;  // the section runs from x = 0 to 70

Points Ground() {
    return {{0, 0}, {10, 0}, {20, 10}, {30, 10}, {50, 0}, {70, 0}};
}

// The same section seen from the other side, so that the downstream slope becomes the upstream one.
Points Mirrored(const Points& pts) {
    Points m;
    for (auto it = pts.rbegin(); it != pts.rend(); ++it)
        m.push_back({kWidth - it->first, it->second});
    return m;
}

CDPoly Poly(const Points& pts, int closed = 0) {
    CDPoly p;
    for (const auto& [x, y] : pts)
        p.AddNew(x, y, 0);
    p.closed = closed;
    return p;
}

Points PointsOf(const CDPoly& p) {
    Points pts;
    for (int i = 0; i < p.GetSize(); ++i)
        pts.push_back({p.GetPoint(i).x, p.GetPoint(i).y});
    return pts;
}

void ExpectPoints(const CDPoly& actual, const Points& expected, const char* what) {
    ASSERT_EQ(actual.GetSize(), static_cast<int>(expected.size())) << what;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual.GetPoint(static_cast<int>(i)).x, expected[i].first, 1e-9) << what << " " << i;
        EXPECT_NEAR(actual.GetPoint(static_cast<int>(i)).y, expected[i].second, 1e-9) << what << " " << i;
    }
}

// The study of one side on the sample section: crest given, one step of s below the crest.
class BankStudy : public ::testing::Test {
protected:
    void SetUp() override { Prepare(CResultBankArray::SIDE_LOWER, Ground()); }

    void Prepare(int side, const Points& ground) {
        bank.Init();
        bank.m_nSide = side;
        bank.m_baseDanmen.Init();
        bank.m_baseDanmen.m_groundLine = Poly(ground);
        CSpBlock body;
        body.m_outline = side == CResultBankArray::SIDE_LOWER
                             ? MakeRing({{10, 0}, {50, 0}, {30, 10}, {20, 10}})
                             : MakeRing({{20, 0}, {60, 0}, {50, 10}, {40, 10}});
        body.m_prop.m_id = L"TEITAI_MAIN";
        bank.m_baseDanmen.m_blocks.AddBlock(&body);

        tagBANK& d = bank.m_Bank;
        d.Init(side);
        d.m_nUse = 1;
        d.m_nChangeKind = tagBANK::CHANGE_CREST_HEIGHT;
        d.m_dCrestWidth[0] = 4.0;
        d.m_dCrestHeight[0] = 6.0;
        d.m_dCrestHeight[1] = 6.0;
        d.m_dCrestHeight[2] = 0.0;
        d.m_dGradient[0] = 3.0;
        d.m_dGradient[1] = 3.0;
        d.m_dGradient[2] = 0.0;
        d.m_dSlopeHeight[0] = 10.0;
        d.m_dBermWidth = 0.0;
        d.m_Soil.m_gammaT = 18.0;
    }

    // Toe given on the downstream flat ground; steps of 2 m at 1:3 with benches of 1 m.
    void ToeStudy(int kind) {
        tagBANK& d = bank.m_Bank;
        d.m_nChangeKind = kind;
        d.m_dGradient[0] = d.m_dGradient[1] = 3.0;
        d.m_dSlopeHeight[0] = 2.0;
        d.m_dSlopeHeight[1] = 2.0;
        d.m_dSlopeHeight[2] = 0.0;
        d.m_dBermWidth = 1.0;
        d.m_ToePoint = bank.m_nSide == CResultBankArray::SIDE_LOWER ? CDPoint(60.0, 0.5) : CDPoint(10.0, 0.5);
    }

    CResultBankArray bank;
};

// The fill of one step below a crest of width W at elevation h on the 1:2 slope: a trapezoid of
// height h with the crest on top and the foot at 1:n on the flat ground.
double CrestFillArea(double w, double h, double n) {
    const double top = w;
    const double bottom = w + n * h - 2.0 * h;
    return (top + bottom) / 2.0 * h;
}

TEST_F(BankStudy, TrapezoidFromTheCrest) {
    ASSERT_TRUE(bank.CalcArea());
    ASSERT_EQ(bank.GetSize(), 1);
    const CResultBank& r = *bank.GetAt(0);
    EXPECT_EQ(r.m_nValid, 1);
    EXPECT_EQ(r.m_dCrestWidth, 4.0);
    EXPECT_EQ(r.m_dCrestHeight, 6.0);
    EXPECT_EQ(r.m_dGradient, 3.0);
    EXPECT_EQ(r.m_dSlopeHeight, 10.0);
    // Crest from (38, 6) where the 1:2 slope is at 6, 4 m wide, then 1:3 down to the ground at
    // x = 60: parallel sides 4 and 10, height 6.
    EXPECT_NEAR(r.m_dArea, (4.0 + 10.0) / 2.0 * 6.0, 1e-9);
    ExpectPoints(r.m_outline, {{38, 6}, {42, 6}, {72, -4}}, "outline");

    ExpectPoints(r.m_block.m_outline, {{38, 6}, {50, 0}, {60, 0}, {42, 6}, {38, 6}}, "fill polygon");
    EXPECT_EQ(r.m_block.m_prop.m_id, L"MORIDO001");
    EXPECT_EQ(r.m_block.m_prop.m_name, L"下流側盛土");
    EXPECT_EQ(r.m_block.m_prop.m_gammaT, 18.0);
    EXPECT_TRUE(r.m_block.m_innerPoint.IsValid());
    EXPECT_GT(r.m_block.m_innerPoint.x, 38.0);
    EXPECT_LT(r.m_block.m_innerPoint.x, 60.0);
    EXPECT_GT(r.m_block.m_innerPoint.y, 0.0);
    EXPECT_LT(r.m_block.m_innerPoint.y, 6.0);

    // The section with the fill in place.
    const CDanmenTikei& t = r.m_danmen;
    ExpectPoints(t.m_groundLine, {{0, 0}, {10, 0}, {20, 10}, {30, 10}, {38, 6}, {42, 6}, {60, 0}, {70, 0}},
                 "new ground");
    ASSERT_EQ(t.m_strata.GetSize(), 1);
    EXPECT_EQ(t.m_strata.GetAt(0)->m_name, L"盛土境界");
    ExpectPoints(t.m_strata.GetAt(0)->m_line, {{38, 6}, {50, 0}, {60, 0}}, "fill boundary");
    ASSERT_EQ(t.m_blocks.GetSize(), 2);
    EXPECT_EQ(t.m_blocks.GetAt(1)->m_prop.m_id, L"MORIDO001");
    // The body's outline gains the corner where the fill meets the slope.
    ExpectPoints(t.m_blocks.GetAt(0)->m_outline, {{10, 0}, {50, 0}, {38, 6}, {30, 10}, {20, 10}, {10, 0}},
                 "body");
    // The base section is untouched.
    ExpectPoints(bank.m_baseDanmen.m_groundLine, {{0, 0}, {10, 0}, {20, 10}, {30, 10}, {50, 0}, {70, 0}},
                 "base ground");
    EXPECT_EQ(bank.m_baseDanmen.m_blocks.GetSize(), 1);
}

TEST_F(BankStudy, CrestElevationsByGradientsElevationMajor) {
    tagBANK& d = bank.m_Bank;
    d.m_dCrestHeight[0] = 4.0;
    d.m_dCrestHeight[1] = 8.0;
    d.m_dCrestHeight[2] = 2.0;
    d.m_dGradient[0] = 2.0;
    d.m_dGradient[1] = 3.0;
    d.m_dGradient[2] = 1.0;
    bank.m_nSelect = 3;
    ASSERT_TRUE(bank.CalcArea());
    EXPECT_EQ(bank.m_nSelect, -1);
    ASSERT_EQ(bank.GetSize(), 6);
    const double expected[6][2] = {{4, 2}, {4, 3}, {6, 2}, {6, 3}, {8, 2}, {8, 3}};
    for (int i = 0; i < 6; ++i) {
        const CResultBank& r = *bank.GetAt(i);
        const double h = expected[i][0], n = expected[i][1];
        EXPECT_EQ(r.m_dCrestHeight, h) << i;
        EXPECT_EQ(r.m_dGradient, n) << i;
        EXPECT_EQ(r.m_dCrestWidth, 4.0) << i;
        EXPECT_EQ(r.m_dSlopeHeight, 10.0) << i;
        EXPECT_EQ(r.m_nValid, 1) << i;
        EXPECT_NEAR(r.m_dArea, CrestFillArea(4.0, h, n), 1e-9) << i;
    }
}

TEST_F(BankStudy, CrestWidthsVary) {
    tagBANK& d = bank.m_Bank;
    d.m_nChangeKind = tagBANK::CHANGE_CREST_WIDTH;
    d.m_dCrestWidth[0] = 2.0;
    d.m_dCrestWidth[1] = 4.0;
    d.m_dCrestWidth[2] = 1.0;
    d.m_dCrestHeight[1] = UNDEF_VALUE;  // only the start is read
    ASSERT_TRUE(bank.CalcArea());
    ASSERT_EQ(bank.GetSize(), 3);
    for (int i = 0; i < 3; ++i) {
        const CResultBank& r = *bank.GetAt(i);
        EXPECT_EQ(r.m_dCrestWidth, 2.0 + i);
        EXPECT_EQ(r.m_dCrestHeight, 6.0);
        EXPECT_NEAR(r.m_dArea, CrestFillArea(2.0 + i, 6.0, 3.0), 1e-9) << i;
    }
}

TEST_F(BankStudy, BenchedFillFromTheCrest) {
    // Steps of 2 m at 1:2 with 1 m benches below a 4 m crest at 6: every step ends above the
    // slope until the last lands on the flat ground at x = 56.
    tagBANK& d = bank.m_Bank;
    d.m_dGradient[0] = d.m_dGradient[1] = 2.0;
    d.m_dSlopeHeight[0] = 2.0;
    d.m_dBermWidth = 1.0;
    ASSERT_TRUE(bank.CalcArea());
    const CResultBank& r = *bank.GetAt(0);
    ASSERT_EQ(r.m_nValid, 1);
    ExpectPoints(r.m_outline, {{38, 6}, {42, 6}, {46, 4}, {47, 4}, {51, 2}, {52, 2}, {56, 0}, {57, 0}},
                 "outline");
    // Under the fill's top: 4 x 6 + 4 x 5 + 1 x 4 + 4 x 3 + 1 x 2 + 4 x 1; under the ground from
    // 38 to 50: 12 x 3.
    EXPECT_NEAR(r.m_dArea, 66.0 - 36.0, 1e-9);
}

TEST_F(BankStudy, FromTheToe) {
    ToeStudy(tagBANK::CHANGE_GRADIENT);
    ASSERT_TRUE(bank.CalcArea());
    ASSERT_EQ(bank.GetSize(), 1);
    const CResultBank& r = *bank.GetAt(0);
    ASSERT_EQ(r.m_nValid, 1);
    EXPECT_EQ(r.m_dCrestWidth, UNDEF_VALUE);
    // The fourth step meets the 1:2 slope at (36, 7): 6 + (39 - x) / 3 = 10 - (x - 30) / 2.
    EXPECT_NEAR(r.m_dCrestHeight, 7.0, 1e-9);
    EXPECT_EQ(r.m_dGradient, 3.0);
    EXPECT_EQ(r.m_dSlopeHeight, 2.0);
    // Steps from the foot (60, 0) inward until the outline is above the crown.
    ExpectPoints(r.m_outline,
                 {{60, 0},
                  {54, 2},
                  {53, 2},
                  {47, 4},
                  {46, 4},
                  {40, 6},
                  {39, 6},
                  {33, 8},
                  {32, 8},
                  {26, 10},
                  {25, 10},
                  {19, 12},
                  {18, 12}},
                 "outline");
    // Under the fill's top from 36 to 60: 3 x 6.5 + 1 x 6 + 6 x 5 + 1 x 4 + 6 x 3 + 1 x 2 + 6 x 1;
    // under the ground: 14 x 3.5.
    EXPECT_NEAR(r.m_dArea, 85.5 - 49.0, 1e-9);
    ExpectPoints(r.m_block.m_outline,
                 {{36, 7}, {50, 0}, {60, 0}, {54, 2}, {53, 2}, {47, 4}, {46, 4}, {40, 6}, {39, 6}, {36, 7}},
                 "fill polygon");
}

TEST_F(BankStudy, StepHeightsVaryFromTheToe) {
    ToeStudy(tagBANK::CHANGE_SLOPE_HEIGHT);
    tagBANK& d = bank.m_Bank;
    d.m_dSlopeHeight[0] = 1.0;
    d.m_dSlopeHeight[1] = 3.0;
    d.m_dSlopeHeight[2] = 1.0;
    d.m_dGradient[1] = d.m_dGradient[2] = UNDEF_VALUE;  // not read for this kind
    ASSERT_TRUE(bank.CalcArea());
    ASSERT_EQ(bank.GetSize(), 3);
    for (int i = 0; i < 3; ++i) {
        const CResultBank& r = *bank.GetAt(i);
        EXPECT_EQ(r.m_dSlopeHeight, 1.0 + i);
        EXPECT_EQ(r.m_dGradient, 3.0);
        EXPECT_EQ(r.m_nValid, 1) << i;
        EXPECT_EQ(r.m_outline.GetPoint(0).x, 60.0);
        EXPECT_NEAR(r.m_outline.GetPoint(1).x, 60.0 - 3.0 * (1.0 + i), 1e-12);
    }
    EXPECT_NEAR(bank.GetAt(1)->m_dArea, 36.5, 1e-9);
}

// Every build of the downstream side, laid on the mirrored section as the upstream side, gives
// the mirrored outline and the same area.
TEST_F(BankStudy, UpstreamMirrorsDownstream) {
    struct Case {
        int kind;
        double gradient, stepHeight, bench;
    };
    const Case cases[] = {
        {tagBANK::CHANGE_CREST_HEIGHT, 3.0, 10.0, 0.0}, {tagBANK::CHANGE_CREST_HEIGHT, 2.0, 2.0, 1.0},
        {tagBANK::CHANGE_CREST_WIDTH, 2.5, 1.5, 0.5},   {tagBANK::CHANGE_GRADIENT, 3.0, 2.0, 1.0},
        {tagBANK::CHANGE_SLOPE_HEIGHT, 4.0, 1.5, 2.0},
    };
    for (const Case& c : cases) {
        double areas[2] = {0, 0};
        Points outlines[2];
        for (int side : {CResultBankArray::SIDE_LOWER, CResultBankArray::SIDE_UPPER}) {
            Prepare(side, side == CResultBankArray::SIDE_LOWER ? Ground() : Mirrored(Ground()));
            if (c.kind >= tagBANK::CHANGE_SLOPE_HEIGHT) ToeStudy(c.kind);
            tagBANK& d = bank.m_Bank;
            d.m_nChangeKind = c.kind;
            d.m_dCrestWidth[1] = d.m_dCrestWidth[0];
            d.m_dCrestWidth[2] = 0.0;
            d.m_dGradient[0] = d.m_dGradient[1] = c.gradient;
            d.m_dSlopeHeight[0] = d.m_dSlopeHeight[1] = c.stepHeight;
            d.m_dBermWidth = c.bench;
            ASSERT_TRUE(bank.CalcArea());
            ASSERT_EQ(bank.GetSize(), 1);
            ASSERT_EQ(bank.GetAt(0)->m_nValid, 1) << c.kind << " side " << side;
            areas[side] = bank.GetAt(0)->m_dArea;
            outlines[side] = PointsOf(bank.GetAt(0)->m_outline);
        }
        EXPECT_NEAR(areas[0], areas[1], 1e-9) << c.kind;
        ASSERT_EQ(outlines[0].size(), outlines[1].size()) << c.kind;
        for (size_t i = 0; i < outlines[0].size(); ++i) {
            EXPECT_NEAR(outlines[0][i].first, kWidth - outlines[1][i].first, 1e-9) << c.kind << " " << i;
            EXPECT_NEAR(outlines[0][i].second, outlines[1][i].second, 1e-9) << c.kind << " " << i;
        }
    }
}

TEST_F(BankStudy, FillsThatCannotBeBuiltStayInvalid) {
    tagBANK& d = bank.m_Bank;
    // Crest elevations 9, 10.5 and 12: the ground reaches 10 at most.
    d.m_dCrestHeight[0] = 9.0;
    d.m_dCrestHeight[1] = 12.0;
    d.m_dCrestHeight[2] = 1.5;
    ASSERT_TRUE(bank.CalcArea());
    ASSERT_EQ(bank.GetSize(), 3);
    EXPECT_EQ(bank.GetAt(0)->m_nValid, 1);
    for (int i = 1; i < 3; ++i) {
        const CResultBank& r = *bank.GetAt(i);
        EXPECT_EQ(r.m_nValid, 0) << i;
        EXPECT_EQ(r.m_dArea, UNDEF_VALUE) << i;
        EXPECT_EQ(r.m_outline.GetSize(), 0) << i;
        EXPECT_EQ(r.m_danmen.m_groundLine.GetSize(), 0) << i;
        EXPECT_EQ(r.m_dCrestHeight, i == 1 ? 10.5 : 12.0);
    }

    // No crest and steps of 1:1 on the 1:2 slope: the fill runs into the ground and never
    // comes out again.
    d.m_dCrestHeight[0] = d.m_dCrestHeight[1] = 6.0;
    d.m_dCrestWidth[0] = 0.0;
    d.m_dGradient[0] = d.m_dGradient[1] = 1.0;
    d.m_dSlopeHeight[0] = 2.0;
    d.m_dBermWidth = 1.0;
    ASSERT_TRUE(bank.CalcArea());
    ASSERT_EQ(bank.GetSize(), 1);
    EXPECT_EQ(bank.GetAt(0)->m_nValid, 0);
    EXPECT_EQ(bank.GetAt(0)->m_dArea, UNDEF_VALUE);
    ExpectPoints(bank.GetAt(0)->m_outline, {{38, 6}, {40, 4}, {41, 4}, {43, 2}, {44, 2}, {46, 0}, {47, 0}},
                 "outline in the ground");

    // A toe on the 1:2 slope with steps of 1:3: the first step runs into the ground.
    ToeStudy(tagBANK::CHANGE_GRADIENT);
    d.m_dSlopeHeight[0] = 1.0;
    d.m_ToePoint = CDPoint(40.0, 5.0);
    ASSERT_TRUE(bank.CalcArea());
    ASSERT_EQ(bank.GetSize(), 1);
    const CResultBank& r = *bank.GetAt(0);
    EXPECT_EQ(r.m_nValid, 0);
    EXPECT_EQ(r.m_dArea, UNDEF_VALUE);
    EXPECT_EQ(r.m_dCrestHeight, UNDEF_VALUE);
    EXPECT_EQ(r.m_outline.GetPoint(1).x, 37.0);
    EXPECT_EQ(r.m_danmen.m_blocks.GetSize(), 0);
}

TEST_F(BankStudy, FillTakesTheFirstFreeNumber) {
    CSpBlock taken;
    taken.m_outline = MakeRing({{60, -5}, {70, -5}, {70, -1}});
    taken.m_prop.m_id = L"MORIDO001";
    bank.m_baseDanmen.m_blocks.AddBlock(&taken);
    ASSERT_TRUE(bank.CalcArea());
    const CResultBank& r = *bank.GetAt(0);
    EXPECT_EQ(r.m_block.m_prop.m_id, L"MORIDO002");
    ASSERT_EQ(r.m_danmen.m_blocks.GetSize(), 3);
    EXPECT_EQ(r.m_danmen.m_blocks.GetAt(2)->m_prop.m_id, L"MORIDO002");
}

TEST_F(BankStudy, FillBlockVerticesAreRounded) {
    // Crest at 6.0001 starts at x = 37.9998; the block keeps millimetres, the area does not.
    bank.m_Bank.m_dCrestHeight[0] = bank.m_Bank.m_dCrestHeight[1] = 6.0001;
    ASSERT_TRUE(bank.CalcArea());
    const CResultBank& r = *bank.GetAt(0);
    ASSERT_EQ(r.m_nValid, 1);
    EXPECT_EQ(r.m_block.m_outline.GetPoint(0).x, 38.0);
    EXPECT_EQ(r.m_block.m_outline.GetPoint(0).y, 6.0);
    EXPECT_NEAR(r.m_danmen.m_blocks.GetAt(1)->m_outline.GetPoint(0).x, 37.9998, 1e-9);
    const double h = 6.0001;
    EXPECT_NEAR(r.m_dArea, CrestFillArea(4.0, h, 3.0), 1e-9);
}

TEST_F(BankStudy, StudiesThatBuildNothing) {
    // Not in use: nothing to study, and that is no fault.
    bank.m_Bank.m_nUse = 0;
    bank.m_nSelect = 0;
    EXPECT_TRUE(bank.CalcArea());
    EXPECT_EQ(bank.GetSize(), 0);
    EXPECT_EQ(bank.m_nSelect, -1);

    // Incomplete or unsound definitions give no results and false, whatever was there before.
    const std::vector<void (*)(tagBANK&)> faults = {
        [](tagBANK& d) { d.m_dBermWidth = UNDEF_VALUE; },
        [](tagBANK& d) { d.m_dCrestHeight[2] = -1.0; },
        [](tagBANK& d) { d.m_dSlopeHeight[0] = -2.0; },
        [](tagBANK& d) { d.m_dGradient[2] = -0.5; },
        [](tagBANK& d) {
            d.m_dCrestHeight[0] = 8.0;  // start above the end
            d.m_dCrestHeight[2] = 1.0;
        },
        [](tagBANK& d) {
            d.m_dSlopeHeight[0] = 0.0;
            d.m_dBermWidth = 0.0;
        },
    };
    for (auto fault : faults) {
        SetUp();
        ASSERT_TRUE(bank.CalcArea());
        ASSERT_EQ(bank.GetSize(), 1);
        bank.m_nSelect = 0;
        fault(bank.m_Bank);
        EXPECT_FALSE(bank.CalcArea());
        EXPECT_EQ(bank.GetSize(), 0);
        EXPECT_EQ(bank.m_nSelect, -1);
    }

    // A change kind the study does not know builds nothing.
    SetUp();
    bank.m_Bank.m_nChangeKind = 7;
    EXPECT_TRUE(bank.CalcArea());
    EXPECT_EQ(bank.GetSize(), 0);

    // No ground: every fill is invalid.
    SetUp();
    bank.m_baseDanmen.m_groundLine.Init();
    EXPECT_TRUE(bank.CalcArea());
    ASSERT_EQ(bank.GetSize(), 1);
    EXPECT_EQ(bank.GetAt(0)->m_nValid, 0);
}

TEST_F(BankStudy, SingleBuildsEnd) {
    // Called without the validation in front: values that would never move the outline on,
    // or move it on by a hair, give no fill rather than a build without end.
    struct Case {
        int kind;
        double gradient, stepHeight, bench;
    };
    const Case cases[] = {
        {tagBANK::CHANGE_CREST_HEIGHT, 3.0, 0.0, 0.0},   {tagBANK::CHANGE_CREST_HEIGHT, 3.0, -2.0, 1.0},
        {tagBANK::CHANGE_CREST_HEIGHT, -3.0, 2.0, 1.0},  {tagBANK::CHANGE_CREST_HEIGHT, 3.0, 2.0, -1.0},
        {tagBANK::CHANGE_CREST_HEIGHT, 0.0, 1e-12, 0.0}, {tagBANK::CHANGE_GRADIENT, 3.0, 0.0, 0.0},
        {tagBANK::CHANGE_GRADIENT, 3.0, -2.0, 6.0},      {tagBANK::CHANGE_GRADIENT, 0.0, 1e-12, 0.0},
        {tagBANK::CHANGE_GRADIENT, 3.0, 0.0, 1e-12},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.kind == tagBANK::CHANGE_GRADIENT) ToeStudy(c.kind);
        bank.m_Bank.m_dBermWidth = c.bench;
        CResultBank r;
        r.m_dCrestWidth = 4.0;
        r.m_dCrestHeight = 6.0;
        r.m_dGradient = c.gradient;
        r.m_dSlopeHeight = c.stepHeight;
        EXPECT_TRUE(bank.CalcArea_Single(&r));
        EXPECT_EQ(r.m_nValid, 0) << c.kind << " " << c.gradient << " " << c.stepHeight << " " << c.bench;
        EXPECT_EQ(r.m_dArea, UNDEF_VALUE);
    }
}

TEST_F(BankStudy, SingleRebuildsOneRow) {
    ASSERT_TRUE(bank.CalcArea());
    CResultBank row;
    row.Copy(bank.GetAt(0));
    row.m_dGradient = 4.0;
    row.m_dCrestHeight = 4.0;
    EXPECT_TRUE(bank.CalcArea_Single(&row));
    EXPECT_EQ(row.m_nValid, 1);
    EXPECT_NEAR(row.m_dArea, CrestFillArea(4.0, 4.0, 4.0), 1e-9);
    EXPECT_TRUE(bank.CalcChangeWidth_Single(&row));
    EXPECT_NEAR(row.m_dArea, CrestFillArea(4.0, 4.0, 4.0), 1e-9);

    // From the toe, whatever the crest held; the crest elevation comes out of the build.
    ToeStudy(tagBANK::CHANGE_GRADIENT);
    EXPECT_TRUE(bank.CalcArea_Single(&row));
    EXPECT_EQ(row.m_nValid, 1);
    EXPECT_EQ(row.m_dCrestWidth, UNDEF_VALUE);
    row.m_dGradient = 3.0;
    row.m_dSlopeHeight = 2.0;
    EXPECT_TRUE(bank.CalcChangeSlopeUnit_Single(&row));
    EXPECT_NEAR(row.m_dArea, 36.5, 1e-9);
    EXPECT_NEAR(row.m_dCrestHeight, 7.0, 1e-9);

    // A kind the study does not know leaves the row alone.
    bank.m_Bank.m_nChangeKind = -1;
    row.m_dGradient = 9.0;
    EXPECT_TRUE(bank.CalcArea_Single(&row));
    EXPECT_EQ(row.m_nValid, 1);
    EXPECT_NEAR(row.m_dArea, 36.5, 1e-9);
    EXPECT_FALSE(bank.CalcArea_Single(nullptr));
}

TEST(CResultBankArray, InitResetsTheDefinition) {
    CResultBankArray a;
    a.m_nSide = 1;
    a.m_Bank.Init(1);
    a.m_Bank.m_nUse = 1;
    a.m_Bank.m_nChangeKind = 3;
    a.m_Bank.m_nToeChoice = 1;
    a.m_Bank.m_dBermWidth = 2.0;
    a.m_Bank.m_ToePoint = CDPoint(1, 2);
    a.m_Bank.m_Soil.m_gammaT = 18.0;
    a.m_baseDanmen.m_groundLine = Poly(Ground());
    a.Add(nullptr);
    a.m_nSelect = 0;
    a.Init();
    EXPECT_EQ(a.m_nSide, 0);
    EXPECT_EQ(a.m_Bank.m_nUse, 0);
    EXPECT_EQ(a.m_Bank.m_nChangeKind, 0);
    EXPECT_EQ(a.m_Bank.m_nToeChoice, 0);
    for (const double* r :
         {a.m_Bank.m_dCrestWidth, a.m_Bank.m_dCrestHeight, a.m_Bank.m_dGradient, a.m_Bank.m_dSlopeHeight}) {
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(r[i], UNDEF_VALUE);
    }
    EXPECT_EQ(a.m_Bank.m_dBermWidth, UNDEF_VALUE);
    EXPECT_FALSE(a.m_Bank.m_ToePoint.IsValid());
    EXPECT_EQ(a.m_Bank.m_Soil.m_id, L"MORIDO000DUMMY");
    EXPECT_EQ(a.m_Bank.m_Soil.m_kh, 0.0);
    EXPECT_EQ(a.m_Bank.m_Soil.m_gammaT, UNDEF_VALUE);
    EXPECT_TRUE(a.m_Bank.m_Soil.m_name.empty());
    EXPECT_EQ(a.m_baseDanmen.m_groundLine.GetSize(), 0);
    EXPECT_EQ(a.GetSize(), 0);
    EXPECT_EQ(a.m_nSelect, -1);
    EXPECT_THROW(a.GetAt(0), CIndexError);
}

// The ground line may run either way; the fills do not depend on it.
TEST_F(BankStudy, GroundRunningRightToLeft) {
    for (int kind : {tagBANK::CHANGE_CREST_HEIGHT, tagBANK::CHANGE_GRADIENT}) {
        double areas[2] = {0, 0};
        CDPoly grounds[2];
        for (int reversed = 0; reversed < 2; ++reversed) {
            Points ground = Ground();
            if (reversed) std::reverse(ground.begin(), ground.end());
            Prepare(CResultBankArray::SIDE_LOWER, ground);
            if (kind == tagBANK::CHANGE_GRADIENT) ToeStudy(kind);
            ASSERT_TRUE(bank.CalcArea());
            ASSERT_EQ(bank.GetAt(0)->m_nValid, 1) << kind << " " << reversed;
            areas[reversed] = bank.GetAt(0)->m_dArea;
            grounds[reversed] = bank.GetAt(0)->m_danmen.m_groundLine;
        }
        EXPECT_NEAR(areas[0], kind == tagBANK::CHANGE_GRADIENT ? 36.5 : 42.0, 1e-9);
        EXPECT_NEAR(areas[1], areas[0], 1e-9);
        ExpectPoints(grounds[1], PointsOf(grounds[0]), "new ground");
    }
}

}  // namespace cresultbankarraytest
