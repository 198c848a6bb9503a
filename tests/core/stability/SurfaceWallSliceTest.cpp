// Slices of a surface-wall body worked by hand from the rules of cutting and weighing.
//
// The section: ground (0, 0), (10, 0), (30, 10), (50, 10); a wall 1 m thick (measured
// vertically) on the 1:2 upstream face, between the face y = (x - 10) / 2 and its back
// y = (x - 12) / 2; the body behind it up to the crest at 10; the foundation below 0. The
// reservoir stands at 6: the seepage line of the surface wall is the reservoir surface from the
// left end of the section to the face, (0, 6) to (22, 6), and nothing inside the body.
//
// The slip line is straight, y = 1 + (x - 12) / 4, from the face at (12, 1) to the crest at
// (48, 10). It leaves the wall's back at (16, 2). Boundaries: the two ends 12 and 48, the
// crossing with the wall's back 16, the seepage line's end 22 (above the slip line there), the
// crest corners 30 and 32 (above it). So the slices are 12-16, 16-22, 22-30, 30-32 and 32-48.
//
// The second slice, 16 to 22, lies under the reservoir: at its middle x = 19 the column is the
// wall from the face 4.5 down to its back 3.5, then the body down to the slip line at 2.75. The
// middle's water height is the seepage line's, 6, so both rows lie under water (water - y > 0 at
// their middles), and on the upstream side a row under water weighs γsat - γw for W and W'.
//   wall: h1 = 3 - 2 = 1 at x = 16, h2 = 6 - 5 = 1 at x = 22, A = 6 × (1 + 1) / 2 = 6;
//   body: at x = 16 the slip line meets the wall's back, so the left column has no body band and
//         is built again 1e-6 to the right: there the band is (2 + 0.5e-6) - (2 + 0.25e-6) =
//         0.25e-6 high; at x = 22 it is 5 - 3.5 = 1.5; A = 6 × (0.25e-6 + 1.5) / 2.
// The third slice, 22 to 30, has no seepage line over its middle x = 26, so its rows are dry,
// the body's too although it lies below the reservoir level there (7 down to 4.5):
//   wall: h1 = 6 - 5 = 1, h2 = 10 - 9 = 1, A = 8 × 1 = 8, W = 21 × 8;
//   body: h1 = 5 - 3.5 = 1.5, h2 = 9 - 5.5 = 3.5, A = 8 × 2.5 = 20, W = 18 × 20.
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
    const auto y = [](double x) { return 1.0 + (x - 12.0) / 4.0; };
    line.AddData(CDPoint(11.0, y(11.0)), 0);  // above the face: the mass starts at (12, 1)
    line.AddData(CDPoint(52.0, y(52.0)), 0);
    return line;
}

void ExpectRow(const CSliceDetail& row, const wchar_t* key, int underWater, double gamma, double area) {
    EXPECT_EQ(row.m_strKey, key);
    EXPECT_EQ(row.m_nUnderWater, underWater) << row.m_strKey;
    EXPECT_NEAR(row.m_dGammaW, gamma, 1e-12) << row.m_strKey;
    EXPECT_NEAR(row.m_dA, area, 1e-9) << row.m_strKey;
    EXPECT_NEAR(row.m_dW, gamma * area, 1e-9) << row.m_strKey;
}

TEST(SurfaceWallSlice, RowsWeighByTheSeepageLineOverTheirMiddle) {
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
    const double edges[] = {12, 16, 22, 30, 32, 48};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(list->GetSlice(i)->m_Position.m_dLeftX, edges[i], 1e-9) << i;
        EXPECT_NEAR(list->GetSlice(i)->m_Position.m_dRightX, edges[i + 1], 1e-9) << i;
    }

    // Under the reservoir, upstream: γsat - γw for W and W'.
    const CSlice& second = *list->GetSlice(1);
    ASSERT_EQ(second.GetDetailSize(), 2);
    const double wallArea = 6.0, bodyArea = 6.0 * (0.25e-6 + 1.5) / 2.0;
    ExpectRow(*second.GetDetail(0), L"WALL", 1, 22.0 - kGammaW, wallArea);
    ExpectRow(*second.GetDetail(1), L"BODY", 1, 19.0 - kGammaW, bodyArea);
    EXPECT_NEAR(second.GetDetail(1)->m_dGammaWDash, 19.0 - kGammaW, 1e-12);
    EXPECT_NEAR(second.m_dW, (22.0 - kGammaW) * wallArea + (19.0 - kGammaW) * bodyArea, 1e-9);

    // Beyond the end of the seepage line: dry, below the reservoir level or not.
    const CSlice& third = *list->GetSlice(2);
    ASSERT_EQ(third.GetDetailSize(), 2);
    ExpectRow(*third.GetDetail(0), L"WALL", 0, 21.0, 8.0);
    ExpectRow(*third.GetDetail(1), L"BODY", 0, 18.0, 20.0);
    EXPECT_NEAR(third.m_dW, 21.0 * 8.0 + 18.0 * 20.0, 1e-9);
}

}  // namespace surfacewallslicetest
