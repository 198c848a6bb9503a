// One slice of a surface-wall body worked by hand from the rules of cutting and weighing.
//
// The section: ground (0, 0), (10, 0), (30, 10), (50, 10); a wall 1 m thick (measured
// vertically) on the 1:2 upstream face, between the face y = (x - 10) / 2 and its back
// y = (x - 12) / 2; the body behind it up to the crest at 10; the foundation below 0. The
// reservoir stands at 6: the seepage line of the surface wall is the reservoir surface from the
// left end of the section to the face, (0, 6) to (22, 6), and nothing inside the body.
//
// The slip line is straight, y = 3 + (x - 16) / 4, from the face at (16, 3) to the crest at
// (44, 10). It leaves the wall's back at (20, 4). Boundaries: the two ends 16 and 44, the
// crossing with the wall's back 20, the seepage line's end 22 (above the slip line there), the
// crest corners 30 and 32 (above it). So the slices are 16-20, 20-22, 22-30, 30-32 and 32-44.
//
// The second slice, 20 to 22, is the one the body enters: at its middle x = 21 the column is the
// wall from the face 5.5 down to its back 4.5, then the body down to the slip line at 4.25. The
// middle's water height is the seepage line's, 6, so both rows lie under water (water - y > 0 at
// their middles 5.0 and 4.375), and on the upstream side a row under water weighs
// γsat - γw for W and W'.
//   wall: h1 = 5 - 4 = 1 at x = 20, h2 = 6 - 5 = 1 at x = 22, A = 2 × (1 + 1) / 2 = 2;
//   body: at x = 20 the slip line meets the wall's back, so the left column has no body band and
//         is built again 1e-6 to the right: there the band is (4 + 0.5e-6) - (4 + 0.25e-6) =
//         0.25e-6 high; at x = 22 it is 5 - 4.5 = 0.5; A = 2 × (0.25e-6 + 0.5) / 2.
// The third slice, 22 to 30, has no seepage line over it: its rows are dry (γt).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "SliceSectionFixture.h"
#include "core/stability/CCalcDriver.h"
#include "core/stability/CCalcFellenius.h"

namespace surfacewallslicetest {

const SlopeSoil kWall{21.0, 22.0, 50.0, 35.0, 0.15};
const SlopeSoil kBody{18.0, 19.0, 10.0, 25.0, 0.15};
const SlopeSoil kBase{19.0, 20.0, 15.0, 30.0, 0.15};
constexpr double kGammaW = 9.81;

// The slope of the slice fixture, whose ground this is, with the wall, body and foundation
// in place of its one block and the reservoir's seepage line in the full-water pattern.
std::unique_ptr<CPrmResult> MakeSurfaceWall() {
    auto data = MakeSlope();
    data->m_Calc.m_dGammaW = kGammaW;
    CSpBlockArray& blocks = data->m_Tikei.m_blocks;
    blocks.Init();
    const CSpBlock wall =
        MakeBlock({CDPoint(10, 0), CDPoint(30, 10), CDPoint(32, 10), CDPoint(12, 0)}, L"WALL", kWall);
    const CSpBlock body =
        MakeBlock({CDPoint(12, 0), CDPoint(32, 10), CDPoint(50, 10), CDPoint(50, 0)}, L"BODY", kBody);
    const CSpBlock base = MakeBlock(
        {CDPoint(0, 0), CDPoint(10, 0), CDPoint(12, 0), CDPoint(50, 0), CDPoint(50, -20), CDPoint(0, -20)},
        L"BASE", kBase);
    blocks.AddBlock(&wall);
    blocks.AddBlock(&body);
    blocks.AddBlock(&base);
    CDPolyString* soak = data->m_Calc.GetSoakLine(0, 1);  // 常時満水位
    soak->AddNew(CDPoint(0.0, 6.0), L"");
    soak->AddNew(CDPoint(22.0, 6.0), L"");
    return data;
}

CCompoundLine Slip() {
    CCompoundLine line;
    const auto y = [](double x) { return 3.0 + (x - 16.0) / 4.0; };
    line.AddData(CDPoint(12.0, y(12.0)), 0);
    line.AddData(CDPoint(48.0, y(48.0)), 0);
    return line;
}

TEST(SurfaceWallSlice, RowsBelowTheReservoirLevelWeighAsTheRulesSay) {
    auto data = MakeSurfaceWall();
    const CCompoundLine slip = Slip();
    CCalcDriver driver;
    driver.SetData(data.get(), &slip, 0, CDPoint(), 0);
    driver.CreateSliceList(1, 0);
    ASSERT_TRUE(driver.KeisanFs(1, 0));
    const CSliceList* list = driver.GetSliceList(1, 0);
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->IsFailed());
    ASSERT_EQ(list->GetSliceSize(), 5);
    const double edges[] = {16, 20, 22, 30, 32, 44};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(list->GetSlice(i)->m_Position.m_dLeftX, edges[i], 1e-9) << i;
        EXPECT_NEAR(list->GetSlice(i)->m_Position.m_dRightX, edges[i + 1], 1e-9) << i;
    }

    const CSlice& second = *list->GetSlice(1);
    ASSERT_EQ(second.GetDetailSize(), 2);
    const CSliceDetail& wallRow = *second.GetDetail(0);
    const CSliceDetail& bodyRow = *second.GetDetail(1);
    EXPECT_EQ(wallRow.m_strKey, L"WALL");
    EXPECT_EQ(bodyRow.m_strKey, L"BODY");
    EXPECT_EQ(wallRow.m_nUnderWater, 1);
    EXPECT_EQ(bodyRow.m_nUnderWater, 1);
    const double wallArea = 2.0;
    const double bodyArea = 2.0 * (0.25e-6 + 0.5) / 2.0;
    EXPECT_NEAR(wallRow.m_dA, wallArea, 1e-9);
    EXPECT_NEAR(bodyRow.m_dA, bodyArea, 1e-9);
    // Upstream, under water: γsat - γw for W and W', γsat for We.
    EXPECT_NEAR(wallRow.m_dGammaW, 22.0 - kGammaW, 1e-12);
    EXPECT_NEAR(bodyRow.m_dGammaW, 19.0 - kGammaW, 1e-12);
    EXPECT_NEAR(bodyRow.m_dGammaWDash, 19.0 - kGammaW, 1e-12);
    EXPECT_NEAR(bodyRow.m_dW, (19.0 - kGammaW) * bodyArea, 1e-9);
    EXPECT_NEAR(second.m_dW, (22.0 - kGammaW) * wallArea + (19.0 - kGammaW) * bodyArea, 1e-9);

    // Beyond the end of the seepage line the rows are dry.
    const CSlice& third = *list->GetSlice(2);
    ASSERT_GE(third.GetDetailSize(), 1);
    for (int k = 0; k < third.GetDetailSize(); ++k) {
        EXPECT_EQ(third.GetDetail(k)->m_nUnderWater, 0) << k;
        EXPECT_EQ(third.GetDetail(k)->m_dGammaW, third.GetDetail(k)->m_strKey == L"WALL" ? 21.0 : 18.0) << k;
    }
}

}  // namespace surfacewallslicetest
