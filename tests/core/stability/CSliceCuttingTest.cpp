#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "SliceSectionFixture.h"
#include "core/geometry/SlideArc.h"
#include "core/stability/CCalcDriver.h"
#include "tests/core/results/SearchReferenceCase.h"

namespace cslicecuttingtest {

std::vector<double> BoundaryXs(const CSliceList* list) {
    std::vector<double> xs;
    for (int i = 0; i < list->m_Altitude.GetSize(); ++i)
        xs.push_back(list->m_Altitude.GetAt(i)->m_dX);
    return xs;
}

bool AllFinite(const CSliceList* list) {
    for (int i = 0; i < list->GetSliceSize(); ++i) {
        const CSlice* s = list->GetSlice(i);
        for (double x : {s->m_dW, s->m_dWDash, s->m_dN, s->m_dU, s->m_dS, s->m_dT, s->m_dA, s->m_dB, s->m_dL})
            if (!std::isfinite(x)) return false;
    }
    const CSlice& t = list->m_Total;
    for (double x : {t.m_dW, t.m_dN, t.m_dS, t.m_dT, t.m_dTe, list->m_dFs})
        if (!std::isfinite(x)) return false;
    return true;
}

// A ridge (0, 0) - (20, 10) - (40, 0) over one large block whose corners lie far outside the mass.
std::unique_ptr<CPrmResult> MakeRidge() {
    auto data = MakeSlope();
    data->m_Tikei.m_groundLine.Init();
    data->m_Tikei.m_groundLine.AddNew(0.0, 0.0);
    data->m_Tikei.m_groundLine.AddNew(20.0, 10.0);
    data->m_Tikei.m_groundLine.AddNew(40.0, 0.0);
    data->m_Tikei.m_blocks.Init();
    const CSpBlock block =
        MakeBlock({CDPoint(-100, 50), CDPoint(100, 50), CDPoint(100, -50), CDPoint(-100, -50)},
                  L"TEITAI_MAIN", SlopeSoil());
    data->m_Tikei.m_blocks.AddBlock(&block);
    return data;
}

TEST(SliceCuttingTest, OneStraightSegmentWithNothingInsideMakesTwoSlices) {
    auto data = MakeRidge();
    // y = 3 + 0.1 x meets the ridge at x = 7.5 and x = 85 / 3.
    CCompoundLine slip;
    slip.AddData(CDPoint(0.0, 3.0), 0);
    slip.AddData(CDPoint(40.0, 7.0), 0);
    CCalcDriver driver;
    driver.SetData(data.get(), &slip, 0, CDPoint(), 0);
    driver.CreateSliceList(0, 0);
    const std::vector<double> xs = BoundaryXs(driver.GetSliceList(0, 0));
    ASSERT_EQ(3u, xs.size());
    EXPECT_NEAR(7.5, xs[0], 1e-9);
    EXPECT_NEAR((7.5 + 85.0 / 3.0) / 2.0, xs[1], 1e-9);
    EXPECT_NEAR(85.0 / 3.0, xs[2], 1e-9);
    ASSERT_TRUE(driver.KeisanFs(0, 0));
    EXPECT_EQ(2, driver.GetSliceList(0, 0)->GetSliceSize());
}

TEST(SliceCuttingTest, LoadEndsMergeBelow1e9AndOtherwiseGiveNoSliceWhereTooNarrow) {
    struct Case {
        double offset;
        int patternFlag;
        size_t boundaries;
    };
    // Straight slip: boundaries at 14, 30 (crest corner), 40; the load adds 30 + offset and 35.
    for (const Case c : {Case{5e-10, 1, 4}, Case{2e-9, 1, 5}, Case{2e-9, 0, 3}}) {
        auto data = MakeSlope();
        tagLOAD& load = data->m_Load.m_Load[0];
        load.use = 1;
        load.x1 = 30.0 + c.offset;
        load.x2 = 35.0;
        load.q = 10.0;
        load.pattern0[0] = c.patternFlag;
        const CCompoundLine slip = StraightSlip();
        CCalcDriver driver;
        driver.SetData(data.get(), &slip, 0, CDPoint(), 0);
        driver.CreateSliceList(0, 0);
        ASSERT_TRUE(driver.KeisanFs(0, 0));
        const CSliceList* list = driver.GetSliceList(0, 0);
        EXPECT_EQ(c.boundaries, BoundaryXs(list).size()) << c.offset << " " << c.patternFlag;
        // The sliver between 30 and 30 + 2e-9 has an invalid middle and no slice.
        EXPECT_EQ(c.patternFlag == 1 ? 3 : 2, list->GetSliceSize());
        if (c.boundaries == 5) {
            EXPECT_FALSE(list->m_AltitudeMiddle.GetAt(1)->m_bValid);
        }
        // Load details: q b on the slices between 30 and 35 only.
        double qv = 0.0;
        for (int i = 0; i < list->GetSliceSize(); ++i)
            qv += list->GetSlice(i)->m_dQvTotal;
        EXPECT_NEAR(c.patternFlag == 1 ? 10.0 * (5.0 - c.offset) : 0.0, qv, 1e-6);
        EXPECT_EQ(c.patternFlag == 1, list->IsLoadExist());
    }
}

TEST(SliceCuttingTest, SlidingDirectionFromGroundEnds) {
    struct Case {
        std::vector<CDPoint> ground;
        double yLeft, yRight;  // slip line from x = 0 to x = 30
        int direction;
    };
    const std::vector<CDPoint> dip = {CDPoint(0, 10), CDPoint(10, 10), CDPoint(15, 5), CDPoint(20, 10),
                                      CDPoint(30, 10)};
    const std::vector<Case> cases = {
        // Equal ends: a symmetric dip ties (rising), a longer fall gives 0.
        {dip, 7.0, 7.0, 1},
        {{CDPoint(0, 10), CDPoint(10, 10), CDPoint(16, 4), CDPoint(20, 10), CDPoint(30, 10)}, 7.0, 7.0, 0},
        // Unequal ends: by which end is higher.
        {dip, 9.0, 6.0, 0},
        {dip, 6.0, 9.0, 1},
    };
    for (const Case& c : cases) {
        auto data = MakeRidge();
        data->m_Tikei.m_groundLine.Init();
        for (const CDPoint& p : c.ground)
            data->m_Tikei.m_groundLine.AddNew(p.x, p.y);
        CCompoundLine slip;
        slip.AddData(CDPoint(0.0, c.yLeft), 0);
        slip.AddData(CDPoint(30.0, c.yRight), 0);
        CCalcDriver driver;
        driver.SetData(data.get(), &slip, 0, CDPoint(), 0);
        driver.CreateSliceList(0, 0);
        const CSliceList* list = driver.GetSliceList(0, 0);
        ASSERT_NE(nullptr, list);
        ASSERT_GE(list->m_Altitude.GetSize(), 2);
        EXPECT_EQ(c.direction, list->m_nDirection) << c.ground[2].x << " " << c.yLeft << " " << c.yRight;
    }
}

TEST(SliceCuttingTest, ArcPortionsAreCutToTheMaximumWidthWithTheRemainderLast) {
    auto data = MakeSlope();
    data->m_Calc.m_dSliceWidth = 0.7;
    CCompoundLine slip;
    CreateSlideArc(CDPoint(18.0, 24.0), 26.0, &slip);
    CCalcDriver driver;
    driver.SetData(data.get(), &slip, 0, CDPoint(18.0, 24.0), 0);
    driver.CreateSliceList(0, 0);
    const std::vector<double> xs = BoundaryXs(driver.GetSliceList(0, 0));
    // The portion from the toe corner (10) to the centre (18): 0.7 steps, the last 0.3 wide.
    size_t at10 = 0;
    while (at10 < xs.size() && std::fabs(xs[at10] - 10.0) > 1e-9)
        ++at10;
    ASSERT_LT(at10 + 12, xs.size());
    for (size_t k = 1; k <= 11; ++k)
        EXPECT_NEAR(10.0 + 0.7 * static_cast<double>(k), xs[at10 + k], 1e-9);
    EXPECT_NEAR(18.0, xs[at10 + 12], 1e-12);
    for (size_t k = 0; k + 1 < xs.size(); ++k)
        EXPECT_LE(xs[k + 1] - xs[k], 0.7 + 1e-9);
}

TEST(SliceCuttingTest, WidthNotAboveZeroNeverSubdivides) {
    for (double w : {0.0, -0.5, UNDEF_VALUE}) {
        auto data = MakeSlope();
        data->m_Calc.m_dSliceWidth = w;
        CCompoundLine slip;
        CreateSlideArc(CDPoint(18.0, 24.0), 26.0, &slip);
        CCalcDriver driver;
        driver.SetData(data.get(), &slip, 0, CDPoint(18.0, 24.0), 0);
        driver.CreateSliceList(0, 0);
        // Ends, toe corner, centre and crest corner only.
        EXPECT_EQ(5u, BoundaryXs(driver.GetSliceList(0, 0)).size()) << w;
    }
}

TEST(SliceCuttingTest, ColumnWhereTheSlipLineHasNoHeightIsInvalid) {
    auto data = MakeSlope();
    const CCompoundLine slip = StraightSlip();
    CCalcDriver driver;
    driver.SetData(data.get(), &slip, 0, CDPoint(), 0);
    driver.CreateSliceList(0, 0);
    CSliceList* list = driver.GetSliceList(0, 0);
    CSliceHeight column;
    data->CreateAltitude(60.0, list, &slip, &column);
    EXPECT_FALSE(column.m_bValid);
    EXPECT_EQ(0, column.GetSize());
    // Inside: the ground boundary, then the slip surface.
    data->CreateAltitude(35.0, list, &slip, &column);
    ASSERT_TRUE(column.m_bValid);
    ASSERT_EQ(2, column.GetSize());
    EXPECT_DOUBLE_EQ(10.0, column.GetAt(0)->value);
    EXPECT_EQ(L"TEITAI_MAIN", column.GetAt(0)->Text());
    EXPECT_EQ(L"[SUBERI]", column.GetAt(1)->Text());
}

TEST(SliceCuttingTest, RapidDrawdownLevelCutsWhereItCrossesTheSeepageAndSlipLines) {
    auto data = MakeSlope();
    CALCPATTERN* pattern = data->m_Calc.GetPattern(0, 3);
    pattern->m_dWaterLevel = 5.0;
    CDPolyString* soak = data->m_Calc.GetSoakLine(0, 3);
    soak->AddNew(CDPoint(0.0, 12.0), L"");
    soak->AddNew(CDPoint(20.0, 12.0), L"");
    soak->AddNew(CDPoint(50.0, 3.0), L"");
    const CCompoundLine slip = StraightSlip();
    CCalcDriver driver;
    driver.SetData(data.get(), &slip, 0, CDPoint(), 0);
    driver.CreateSliceList(3, 0);
    const std::vector<double> xs = BoundaryXs(driver.GetSliceList(3, 0));
    const auto has = [&xs](double x) {
        for (double v : xs)
            if (std::fabs(v - x) < 1e-9) return true;
        return false;
    };
    // The lowered level 5 meets the slip line at x = 23.75; the seepage line falls to 5 at
    // x = 20 + 7 / 0.3, outside the mass, and meets the slip line where
    // 12 - 0.3 (x - 20) = 2 + (x - 14) 8 / 26.
    EXPECT_TRUE(has(14.0 + 3.0 * 26.0 / 8.0));
    EXPECT_FALSE(has(20.0 + 7.0 / 0.3));
    EXPECT_TRUE(has((18.0 - 2.0 + 14.0 * 8.0 / 26.0) / (0.3 + 8.0 / 26.0)));
    ASSERT_TRUE(driver.KeisanFs(3, 0));
    const CSliceList* list = driver.GetSliceList(3, 0);
    EXPECT_FALSE(list->IsFailed());
    // Rows under water and above the lowered level take γsat for W; below it γsat - γw.
    bool above = false, below = false;
    for (int i = 0; i < list->GetSliceSize(); ++i) {
        for (int k = 0; k < list->GetSlice(i)->GetDetailSize(); ++k) {
            const CSliceDetail* row = list->GetSlice(i)->GetDetail(k);
            if (row->m_nUnderWater == 0) continue;
            if (row->m_nUnderDive == 0) {
                above = true;
                EXPECT_EQ(20.0, row->m_dGammaW);
            } else {
                below = true;
                EXPECT_EQ(10.0, row->m_dGammaW);
            }
            EXPECT_EQ(10.0, row->m_dGammaWDash);
        }
    }
    EXPECT_TRUE(above);
    EXPECT_TRUE(below);
}

TEST(SliceCuttingTest, BaseInNoBlockFailsTheListCleanly) {
    auto data = MakeSlope();
    // The block ends at x = 25: the slices right of it have no soil at all.
    data->m_Tikei.m_blocks.Init();
    const CSpBlock block =
        MakeBlock({CDPoint(0, 0), CDPoint(10, 0), CDPoint(25, 7.5), CDPoint(25, -20), CDPoint(0, -20)},
                  L"TEITAI_MAIN", SlopeSoil());
    data->m_Tikei.m_blocks.AddBlock(&block);
    const CCompoundLine slip = StraightSlip();
    CCalcDriver driver;
    driver.SetData(data.get(), &slip, 0, CDPoint(), 0);
    driver.CreateSliceList(0, 0);
    ASSERT_TRUE(driver.KeisanFs(0, 0));
    const CSliceList* list = driver.GetSliceList(0, 0);
    EXPECT_TRUE(list->IsFailed());
    EXPECT_EQ(UNDEF_VALUE, driver.GetFs(0, 0));
    EXPECT_EQ(UNDEF_VALUE, list->m_Total.m_dS);
    EXPECT_EQ(UNDEF_VALUE, list->m_Total.m_dT);
    // The soil left of 25 still weighs: the triangle (14, 2), (25, 7.5), (25, 5.385) of γt 18.
    const double slip25 = 2.0 + 11.0 * 8.0 / 26.0;
    EXPECT_NEAR(18.0 * 0.5 * 11.0 * (7.5 - slip25), list->m_Total.m_dW, 1e-9);
    EXPECT_TRUE(std::isfinite(list->m_Total.m_dW));
}

// Also for a search, which evaluates the slices into plain values, and for the earthquake state
// that takes the normal state's slices over.
TEST(SliceCuttingTest, UndefinedSoilValuesGiveAnUndefinedFsAndNoNaN) {
    struct Case {
        double gammaT, c, phi, kh;
        int state;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Case c : {Case{UNDEF_VALUE, 10, 30, 0.15, 0}, Case{18, UNDEF_VALUE, 30, 0.15, 0},
                         Case{18, 10, UNDEF_VALUE, 0.15, 0}, Case{18, 10, 30, UNDEF_VALUE, 1},
                         Case{nan, 10, 30, 0.15, 0}, Case{nan, 10, 30, 0.15, 1}, Case{18, 10, 30, nan, 1}}) {
        for (const bool valuesOnly : {false, true}) {
            SlopeSoil soil;
            soil.gammaT = c.gammaT;
            soil.c = c.c;
            soil.phi = c.phi;
            soil.kh = c.kh;
            auto data = MakeSlope(soil);
            const CCompoundLine slip = StraightSlip();
            CCalcDriver driver;
            driver.SetData(data.get(), &slip, 0, CDPoint(), 0);
            driver.SetValuesOnly(valuesOnly);
            for (int state = 0; state <= c.state; ++state) {
                driver.CreateSliceList(0, state);
                ASSERT_TRUE(driver.KeisanFs(0, state));
            }
            const CSliceList* list = driver.GetSliceList(0, c.state);
            EXPECT_TRUE(list->IsFailed()) << c.gammaT << " " << c.kh << " " << c.state << " " << valuesOnly;
            EXPECT_EQ(UNDEF_VALUE, list->m_dFs);
            EXPECT_TRUE(AllFinite(list));
        }
    }
}

TEST(SliceCuttingTest, RoundingFollowsTheQuantityCodes) {
    auto data = MakeSlope();
    data->m_Rounding.m_nEnableRound = 1;
    CCompoundLine slip;
    CreateSlideArc(CDPoint(18.3, 24.1), 26.05, &slip);
    CCalcDriver driver;
    driver.SetData(data.get(), &slip, 0, CDPoint(18.3, 24.1), 0);
    driver.CreateSliceList(0, 0);
    ASSERT_TRUE(driver.KeisanFs(0, 0));
    const CSliceList* list = driver.GetSliceList(0, 0);
    ASSERT_GT(list->GetSliceSize(), 10);
    const auto onPitch = [](double x, double pitch) {
        const double k = x / pitch;
        return std::fabs(k - std::round(k)) < 1e-6;
    };
    const auto halfUp = [](double x, double pitch) { return std::floor((x + 1e-9) / pitch + 0.5) * pitch; };
    for (int i = 0; i < list->GetSliceSize(); ++i) {
        const CSlice* s = list->GetSlice(i);
        const CSlicePosition& p = s->m_Position;
        EXPECT_NEAR(halfUp(p.m_dRightX - p.m_dLeftX, 0.001), s->m_dB, 1e-9);  // 141
        EXPECT_TRUE(onPitch(s->m_dL, 0.001));                                 // 221
        EXPECT_TRUE(onPitch(s->m_dW, 0.01));                                  // 331
        EXPECT_TRUE(onPitch(s->m_dN, 0.01));                                  // 241
        EXPECT_TRUE(onPitch(s->m_dT, 0.01));                                  // 301
        EXPECT_TRUE(onPitch(s->m_dS, 0.01));                                  // 291
        for (int k = 0; k < s->GetDetailSize(); ++k) {
            const CSliceDetail* row = s->GetDetail(k);
            EXPECT_TRUE(onPitch(row->m_dH1, 0.001));  // 181
            EXPECT_TRUE(onPitch(row->m_dA, 0.01));    // 111
            if (row->m_nArc == 0) {
                EXPECT_NEAR(halfUp(s->m_dB * (row->m_dH1 + row->m_dH2) / 2.0, 0.01), row->m_dA, 1e-9);
            }
            EXPECT_NEAR(halfUp(row->m_dGammaW * row->m_dA, 0.01), row->m_dW, 1e-9);
        }
        const double a = s->m_dAlpha * 0.017453292519943295;
        EXPECT_NEAR(halfUp(s->m_dWDash * std::cos(a), 0.01), s->m_dN, 1e-9);
        EXPECT_NEAR(halfUp(s->m_dW * std::sin(a), 0.01), s->m_dT, 1e-9);
    }
}

// Entries compare by their interned keys: equal keys exactly where the texts are equal, also for
// two blocks of one key and a block whose key reads like an empty band.
TEST(SliceCuttingTest, ColumnKeysAreEqualExactlyWhereTheirTextsAre) {
    auto data = MakeSlope();
    data->m_Tikei.m_groundLine.Init();
    data->m_Tikei.m_groundLine.AddNew(0.0, 10.0);
    data->m_Tikei.m_groundLine.AddNew(40.0, 10.0);
    data->m_Tikei.m_blocks.Init();
    const SlopeSoil soil;
    const CSpBlock blocks[] = {
        MakeBlock({CDPoint(0, 10), CDPoint(20, 10), CDPoint(20, 5), CDPoint(0, 5)}, L"A", soil),
        MakeBlock({CDPoint(0, 5), CDPoint(40, 5), CDPoint(40, 0), CDPoint(0, 0)}, L"B", soil),
        MakeBlock({CDPoint(20, 10), CDPoint(40, 10), CDPoint(40, 5), CDPoint(20, 5)}, L"A", soil),
        MakeBlock({CDPoint(0, 0), CDPoint(22, 0), CDPoint(22, -20), CDPoint(0, -20)}, L"[EMPTY]", soil),
    };
    for (const CSpBlock& b : blocks)
        data->m_Tikei.m_blocks.AddBlock(&b);
    // The texts as the model names what lies below a boundary.
    const std::map<int, std::wstring> text = {{0, L"A"},       {1, L"B"},        {2, L"A"},
                                              {3, L"[EMPTY]"}, {-1, L"[EMPTY]"}, {-2, L"[SUBERI]"}};
    // A V from (0, 12) down to (20, -5) and up to (40, 12).
    CCompoundLine slip;
    slip.AddData(CDPoint(0.0, 12.0), 0);
    slip.AddData(CDPoint(20.0, -5.0), 0);
    slip.AddData(CDPoint(40.0, 12.0), 0);
    CCalcDriver driver;
    driver.SetData(data.get(), &slip, 0, CDPoint(), 0);
    driver.CreateSliceList(0, 0);
    CSliceList* list = driver.GetSliceList(0, 0);
    ASSERT_NE(nullptr, list);

    std::vector<CSliceHeight> columns;
    for (double x = 0.5; x < 40.0; x += 0.5) {
        columns.emplace_back();
        data->CreateAltitude(x, list, &slip, &columns.back());
    }
    std::vector<CSliceHeight::Entry> entries;
    for (const CSliceHeight& c : columns) {
        for (int k = 0; k < c.GetSize(); ++k) {
            const CSliceHeight::Entry& e = *c.GetAt(k);
            ASSERT_EQ(1u, text.count(e.integer)) << c.m_dX;
            EXPECT_EQ(text.at(e.integer), e.Text()) << c.m_dX << " " << k;
            entries.push_back(e);
        }
    }
    std::map<int, int> seen;
    for (const CSliceHeight::Entry& e : entries)
        ++seen[e.integer];
    EXPECT_EQ(6u, seen.size());  // every block, an empty band and the slip surface
    for (const CSliceHeight::Entry& a : entries) {
        for (const CSliceHeight::Entry& b : entries)
            ASSERT_EQ(a.Text() == b.Text(), a.key == b.key) << a.integer << " " << b.integer;
    }

    // At x = 19 and 21 the columns hold A, B, the block named like an empty band and the slip
    // surface, at x = 23 A, B, an empty band and the slip surface: the same structure, though
    // the first band and the third are other blocks.
    const CSliceHeight& left = columns[37];
    const CSliceHeight& right = columns[41];
    const CSliceHeight& beyond = columns[45];
    ASSERT_EQ(19.0, left.m_dX);
    ASSERT_EQ(21.0, right.m_dX);
    ASSERT_EQ(23.0, beyond.m_dX);
    ASSERT_EQ(4, left.GetSize());
    ASSERT_EQ(4, beyond.GetSize());
    EXPECT_EQ(0, left.GetAt(0)->integer);
    EXPECT_EQ(2, right.GetAt(0)->integer);
    EXPECT_EQ(3, right.GetAt(2)->integer);
    EXPECT_EQ(CSliceHeight::ENTRY_EMPTY, beyond.GetAt(2)->integer);
    EXPECT_EQ(CSliceHeight::KeyEmpty(), left.GetAt(2)->key);
    EXPECT_TRUE(left.IsSameStructure(&right));
    EXPECT_TRUE(right.IsSameStructure(&beyond));
    EXPECT_FALSE(left.IsSameStructure(&columns[20]));  // x = 10.5: the slip surface above y = 0
}

TEST(SliceCuttingTest, InternedTextsAreOneObjectPerText) {
    EXPECT_EQ(CSliceHeight::KeyEmpty(), CSliceHeight::Intern(L"[EMPTY]"));
    EXPECT_EQ(CSliceHeight::KeySlip(), CSliceHeight::Intern(std::wstring(L"[SUBERI]")));
    EXPECT_NE(CSliceHeight::KeyEmpty(), CSliceHeight::KeySlip());
    EXPECT_EQ(L"盛土", *CSliceHeight::Intern(L"盛土"));
    EXPECT_NE(CSliceHeight::Intern(L"盛土"), CSliceHeight::Intern(L"盛土 "));
    EXPECT_EQ(CSliceHeight::Intern(L""), CSliceHeight::Intern(std::wstring()));
    // From several threads at once, the same text gives the same object.
    std::vector<const std::wstring*> found(8 * 50);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&found, t] {
            for (int i = 0; i < 50; ++i)
                found[static_cast<size_t>(t * 50 + i)] = CSliceHeight::Intern(L"K" + std::to_wstring(i));
        });
    }
    for (std::thread& th : threads)
        th.join();
    for (int t = 1; t < 8; ++t) {
        for (int i = 0; i < 50; ++i)
            EXPECT_EQ(found[static_cast<size_t>(i)], found[static_cast<size_t>(t * 50 + i)]);
    }
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(L"K" + std::to_wstring(i), *found[static_cast<size_t>(i)]);
}

// A column's water test is the plain one written out: asked, with water, under the surface
// within 1e-13 and not in the dry band above its bottom. Near each surface and band, at the
// infinities and NaN, and for water heights that are an infinity or NaN; a column without water,
// or not asked, passes no height.
TEST(SliceCuttingTest, WaterTestIsThePlainOneForEveryHeight) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double none = UNDEF_VALUE;
    const auto plain = [](const CSliceHeight& c, bool asked, double y) {
        if (!asked || c.m_dWater == UNDEF_VALUE || !(c.m_dWater - y > -1e-13)) return false;
        if (c.m_dDry1 == UNDEF_VALUE || c.m_dDry2 == UNDEF_VALUE || !(y - c.m_dDry2 >= 1e-13)) return true;
        const double lo = std::min(c.m_dDry1, c.m_dDry2), hi = std::max(c.m_dDry1, c.m_dDry2);
        return !(lo - y <= 1e-13 && y - hi <= 1e-13);
    };
    struct Case {
        double water, dry1, dry2;
    };
    const Case cases[] = {
        {none, none, none}, {5.0, none, none},  {-3.25, none, none}, {0.0, none, none},
        {1e6, none, none},  {5.0, 4.0, 2.0},    {5.0, 2.0, 4.0},     {none, 4.0, 2.0},
        {inf, none, none},  {-inf, none, none}, {nan, none, none},   {inf, 4.0, 2.0},
    };
    int passed = 0, failed = 0, withoutWater = 0;
    for (const Case& k : cases) {
        CSliceHeight c;
        c.m_dWater = k.water;
        c.m_dDry1 = k.dry1;
        c.m_dDry2 = k.dry2;
        std::vector<double> heights = {-inf, -1e300, -10.0, 0.0, -0.0, 1.0, 2.0,
                                       3.0,  4.0,    1e300, inf, nan,  none};
        for (const double at : {k.water, k.dry1, k.dry2}) {
            if (!std::isfinite(at) || at == none) continue;
            for (const double d : {-2e-13, -1e-13, -5e-14, 0.0, 5e-14, 1e-13, 2e-13}) {
                const double y = at + d;
                heights.insert(heights.end(), {y, std::nextafter(y, -inf), std::nextafter(y, inf)});
            }
        }
        for (const bool asked : {true, false}) {
            const CSliceHeight::Water water(c, asked);
            for (const double y : heights) {
                const bool expected = plain(c, asked, y);
                ASSERT_EQ(expected, water(y)) << k.water << " " << k.dry1 << " " << asked << " " << y;
                if (asked) {
                    ASSERT_EQ(expected, c.IsWater(y)) << k.water << " " << y;
                }
                ++(expected ? passed : failed);
                if (!asked || k.water == none) withoutWater += expected ? 1000 : 1;
            }
        }
    }
    EXPECT_GT(passed, 100);
    EXPECT_GT(failed, 100);
    EXPECT_GT(withoutWater, 100);
    EXPECT_LT(withoutWater, 1000);
}

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Two columns alike to the bit: every boundary's height and what lies below it, and the ground,
// slip, water and lowered heights.
::testing::AssertionResult SameColumn(const CSliceHeight& a, const CSliceHeight& b) {
    if (a.m_bValid != b.m_bValid || a.GetSize() != b.GetSize())
        return ::testing::AssertionFailure() << "sizes " << a.GetSize() << " " << b.GetSize();
    for (double CSliceHeight::*field :
         {&CSliceHeight::m_dX, &CSliceHeight::m_dGround, &CSliceHeight::m_dSlip, &CSliceHeight::m_dWater,
          &CSliceHeight::m_dDive, &CSliceHeight::m_dDry1, &CSliceHeight::m_dDry2}) {
        if (!SameBits(a.*field, b.*field)) return ::testing::AssertionFailure() << "column heights";
    }
    for (int k = 0; k < a.GetSize(); ++k) {
        const CSliceHeight::Entry &p = *a.GetAt(k), &q = *b.GetAt(k);
        if (!SameBits(p.value, q.value) || p.integer != q.integer || p.key != q.key)
            return ::testing::AssertionFailure() << "entry " << k << ": " << p.value << " " << p.integer
                                                 << " / " << q.value << " " << q.integer;
    }
    return ::testing::AssertionSuccess();
}

// Every slice list of the cuts through either slope: centres over a quarter, half and three
// quarters of it, half the body's height over the crest, the radii given in heights, every
// pattern. fn gets the list, its section with the slab table and a copy without it; the list's
// own section is put back after it. Stops at a fatal failure.
template <class Fn>
void ForEachCutList(CPrmResult& data, std::initializer_list<double> radii, Fn&& fn) {
    const search_reference::BodyFrame f = search_reference::FrameOf(data.m_Tikei.m_groundLine);
    for (int side = 0; side < 2; ++side) {
        const CDPoint toe = side == 0 ? f.upToe : f.downToe;
        const double crestX = side == 0 ? f.crestLeft : f.crestRight;
        const double height = f.crestY - toe.y;
        for (int i = 0; i < 3; ++i) {
            const CDPoint centre(toe.x + (0.25 + 0.25 * i) * (crestX - toe.x), f.crestY + 0.5 * height);
            for (const double radius : radii) {
                CCompoundLine slip;
                CreateSlideArc(centre, radius * height, &slip);
                CCalcDriver driver;
                driver.SetData(&data, &slip, side, centre, 0);
                for (int p = 0; p < CPrmCalc::GetPatternCount(data.m_Reference.m_nStandard); ++p) {
                    driver.CreateSliceList(p, 0);
                    CSliceList* list = driver.GetSliceList(p, 0);
                    if (list == nullptr) continue;
                    const CSliceSection* own = &list->GetSection();
                    const CSliceSection table = *own;
                    CSliceSection plain = table;
                    plain.WithoutSlabTable();
                    std::ostringstream where;
                    where << "side " << side << " circle " << i << " radius " << radius << " pattern " << p;
                    fn(*list, slip, table, plain, where.str());
                    list->SetSection(own, data.m_Tikei, 0);
                    if (::testing::Test::HasFatalFailure()) return;
                }
            }
        }
    }
}

// The columns that the slab table gives are those of the edge index and a ray cast per band, bit
// for bit: at every boundary and middle of many cuts, at the outline vertices' x's, and a rounding,
// 1e-10 to 1e-6 beside each, as the edge columns of a slice are taken; with water, lowered levels,
// cores and the detailed model's strata.
TEST(SliceCuttingTest, TableColumnsAreTheRayCastsToTheBit) {
    struct Model {
        const char* name;
        int body;
        bool detailed;
    };
    for (const Model& m :
         {Model{"uniform", CPrmDam::TYPE_UNIFORM, false}, Model{"sloping core", CPrmDam::TYPE_SLOPE, false},
          Model{"central core", CPrmDam::TYPE_CENTER, false},
          Model{"detailed", CPrmDam::TYPE_UNIFORM, true}}) {
        std::unique_ptr<CCase> c =
            m.detailed ? MakeSearchDetailedCase(1, 1) : MakeSearchReferenceCase(1, 1, m.body);
        ASSERT_NE(c, nullptr) << m.name;
        CPrmResult& data = c->m_PrmResult;
        int columns = 0, answered = 0;
        ForEachCutList(
            data, {1.6, 2.1},
            [&](CSliceList& list, const CCompoundLine& slip, const CSliceSection& table,
                const CSliceSection& plain, const std::string& where) {
                if (list.m_Altitude.GetSize() < 2) return;
                std::vector<double> xs;
                for (int b = 0; b < list.m_Altitude.GetSize(); ++b)
                    xs.push_back(list.m_Altitude.GetAt(b)->m_dX);
                for (int b = 0; b < list.m_AltitudeMiddle.GetSize(); ++b)
                    xs.push_back(list.m_AltitudeMiddle.GetAt(b)->m_dX);
                const double lo = xs.front(), hi = list.m_Altitude.GetAt(list.m_Altitude.GetSize() - 1)->m_dX;
                for (const CSliceSection::Segment& e : table.GetEdges()) {
                    if (e.ax > lo && e.ax < hi) xs.push_back(e.ax);
                }
                std::vector<double> probes;
                for (double x : xs) {
                    for (double d : {0.0, 1e-6, -1e-6, 2e-8, -2e-8, 1e-8, -1e-8, 1e-9, -1e-9, 1e-10, -1e-10})
                        probes.push_back(x + d);
                    probes.push_back(std::nextafter(x, HUGE_VAL));
                    probes.push_back(std::nextafter(x, -HUGE_VAL));
                }
                CSliceHeight a, b;
                CSliceSection::Column probe;
                for (double x : probes) {
                    list.SetSection(&table, data.m_Tikei, 0);
                    data.CreateAltitude(x, &list, &slip, &a);
                    list.SetSection(&plain, data.m_Tikei, 0);
                    data.CreateAltitude(x, &list, &slip, &b);
                    ASSERT_TRUE(SameColumn(a, b)) << m.name << " " << where << " x " << x;
                    ++columns;
                    if (a.m_bValid && table.ColumnAt(x, probe)) ++answered;
                }
            });
        // Most columns were the table's.
        EXPECT_GT(columns, 2000) << m.name;
        EXPECT_GT(answered, columns / 2) << m.name;
    }
}

// A column does not depend on where its look-ups start: the edge columns of every slice, 1e-6
// inside it, and its middle, each made after the look-ups were left at stops of other columns,
// of the slice's own middle and beside them, and far beyond the table, are those of the edge
// index and a ray cast per band, bit for bit, and their water height is the seepage line's.
TEST(SliceCuttingTest, ColumnsAreTheSameWhereverTheirLookUpsStart) {
    std::unique_ptr<CCase> c = MakeSearchDetailedCase(1, 1);
    ASSERT_NE(c, nullptr);
    CPrmResult& data = c->m_PrmResult;
    int columns = 0, moved = 0;
    ForEachCutList(
        data, {2.1},
        [&](CSliceList& list, const CCompoundLine& slip, const CSliceSection& table,
            const CSliceSection& plain, const std::string& where) {
            if (list.m_AltitudeMiddle.GetSize() < 2) return;
            const int slices = list.m_AltitudeMiddle.GetSize();
            const CSliceHeight first = *list.m_AltitudeMiddle.GetAt(0);
            const CSliceHeight last = *list.m_AltitudeMiddle.GetAt(slices - 1);
            CSliceHeight a, b;
            for (int s = 0; s < slices; ++s) {
                const CSliceHeight m = *list.m_AltitudeMiddle.GetAt(s);
                const double xl = list.m_Altitude.GetAt(s)->m_dX, xr = list.m_Altitude.GetAt(s + 1)->m_dX;
                struct Start {
                    size_t slab, seepage;
                };
                const size_t mSlab = m.m_nSlabHint, mSeep = m.m_nSeepageHint;
                const Start starts[] = {{0, 0},
                                        {1, 1},
                                        {mSlab, mSeep},
                                        {mSlab + 1, mSeep + 1},
                                        {mSlab - 1, mSeep - 1},
                                        {first.m_nSlabHint, first.m_nSeepageHint},
                                        {last.m_nSlabHint, last.m_nSeepageHint},
                                        {UINT16_MAX, UINT16_MAX},
                                        {SIZE_MAX, SIZE_MAX}};
                for (const double x : {xl + 1e-6, xr - 1e-6, m.m_dX}) {
                    list.SetSection(&plain, data.m_Tikei, 0);
                    list.BlockScratch().column.StartAt(0, 0);
                    data.CreateAltitude(x, &list, &slip, &b);
                    for (const Start& start : starts) {
                        list.SetSection(&table, data.m_Tikei, 0);
                        list.BlockScratch().column.StartAt(start.slab, start.seepage);
                        data.CreateAltitude(x, &list, &slip, &a);
                        ASSERT_TRUE(SameColumn(a, b)) << where << " slice " << s << " x " << x << " from "
                                                      << start.slab << "," << start.seepage;
                        if (list.m_pSoakLine != nullptr && !list.m_bOverHang) {
                            EXPECT_TRUE(SameBits(table.SeepageY(x), a.m_dWater)) << "x " << x;
                        }
                        ++columns;
                    }
                    moved += mSlab != 0 ? 1 : 0;
                }
            }
        });
    EXPECT_GT(columns, 10000);
    // Most middles' look-ups stopped inside the table (nine starts are tried at each x).
    EXPECT_GT(moved, columns / 9 / 2);
}

// Strata made to meet the corners of a column inside a slab: a water surface and a lowered level
// on a stratum boundary, a stratum one rounding thick (its middle rounds onto a boundary), a
// sloping pair of boundaries a rounding or two apart, two boundaries 5e-10 apart and two 1.98e-9
// apart (each within reach of the other's middle), two 1e-6 apart (clear of it), an overhanging
// seepage line. Every column and middle base block is that of the edge index and a ray cast per
// band, bit for bit.
TEST(SliceCuttingTest, SlabColumnsWithWaterOnBoundariesAndThinStrataAreTheRayCasts) {
    constexpr double B = 1000.0;  // a rounding there is 1.1e-13: the thin strata keep their bands
    const double up = std::nextafter(B + 4.0, HUGE_VAL);
    struct Edge {
        double left, right;  // heights at x = 0 and x = 50
    };
    const std::vector<Edge> edges = {{B + 12.0, B + 12.0},
                                     {B + 6.0, B + 6.0},
                                     {up, up},
                                     {B + 4.0, B + 4.0},
                                     {B + 3.0, B + 3.5},
                                     {std::nextafter(B + 3.0, 0.0), std::nextafter(B + 3.5, 0.0)},
                                     {B + 2.0 + 5e-10, B + 2.0 + 5e-10},
                                     {B + 2.0, B + 2.0},
                                     {B + 1.0 + 1.98e-9, B + 1.0 + 1.98e-9},
                                     {B + 1.0, B + 1.0},
                                     {B + 0.5 + 1e-6, B + 0.5 + 1e-6},
                                     {B + 0.5, B + 0.5},
                                     {B - 20.0, B - 20.0}};
    struct Water {
        const char* name;
        std::vector<CDPoint> soak;  // none: no seepage line
        double level;
    };
    const std::vector<Water> waters = {
        {"surface on a boundary", {CDPoint(0, B + 6.0), CDPoint(50, B + 6.0)}, B + 4.0},
        {"surface one rounding up", {CDPoint(0, up), CDPoint(50, up)}, B + 2.0},
        {"sloping surface", {CDPoint(0, B + 9.0), CDPoint(50, B + 1.0)}, B + 3.0},
        {"overhanging surface",
         {CDPoint(0, B + 8.0), CDPoint(30, B + 8.0), CDPoint(20, B + 5.0), CDPoint(50, B + 5.0)},
         B + 4.0},
        {"lowered level alone", {}, B + 2.0 + 5e-10}};
    int columns = 0, inSlab = 0, roundedMiddles = 0, nearMiddles = 0, onBoundary = 0, dry = 0;
    // The strata from the top, from the bottom (the two edges on a boundary come in either order),
    // and from the bottom with the lowest improved (the blocks are then looked up from the last).
    for (int order = 0; order < 3; ++order) {
        for (const Water& water : waters) {
            auto data = MakeSlope();
            CDPoly& ground = data->m_Tikei.m_groundLine;
            ground.Init();
            for (const CDPoint& g : {CDPoint(0, B), CDPoint(10, B), CDPoint(30, B + 10), CDPoint(50, B + 10)})
                ground.AddNew(g.x, g.y);
            data->m_Tikei.m_blocks.Init();
            for (size_t k = 0; k + 1 < edges.size(); ++k) {
                const size_t i = order != 0 ? edges.size() - 2 - k : k;
                const Edge &a = edges[i], &b = edges[i + 1];
                CSpBlock block = MakeBlock(
                    {CDPoint(0, a.left), CDPoint(50, a.right), CDPoint(50, b.right), CDPoint(0, b.left)},
                    (L"S" + std::to_wstring(i)).c_str(), SlopeSoil());
                if (order == 2 && i + 2 == edges.size()) block.m_prop.m_improve = 1;
                data->m_Tikei.m_blocks.AddBlock(&block);
            }
            data->m_Calc.GetPattern(0, 3)->m_dWaterLevel = water.level;
            CDPolyString* soak = data->m_Calc.GetSoakLine(0, 3);
            for (const CDPoint& w : water.soak)
                soak->AddNew(w, L"");
            std::vector<CCompoundLine> slips;
            for (double radius : {12.0, 15.0, 20.0}) {
                CCompoundLine arc;
                CreateSlideArc(CDPoint(30.0, B + radius - 0.5), radius, &arc);
                slips.push_back(arc);
            }
            CCompoundLine straight;
            straight.AddData(CDPoint(5.0, B - 1.0), 0);
            straight.AddData(CDPoint(50.0, B + 10.0 - 1e-3), 0);
            slips.push_back(straight);
            for (const CCompoundLine& slip : slips) {
                CCalcDriver driver;
                driver.SetData(data.get(), &slip, 0, CDPoint(30.0, B + 20.0), 0);
                driver.CreateSliceList(3, 0);
                CSliceList* list = driver.GetSliceList(3, 0);
                ASSERT_NE(list, nullptr) << water.name;
                ASSERT_GE(list->m_Altitude.GetSize(), 2) << water.name;
                const CSliceSection* own = &list->GetSection();
                const CSliceSection table = *own;
                CSliceSection plain = table;
                plain.WithoutSlabTable();
                std::vector<double> probes;
                for (double x = 0.05; x < 50.0; x += 0.0973)
                    probes.push_back(x);
                for (const std::vector<double>& xs :
                     {BoundaryXs(list), std::vector<double>{20.0, 22.0, 25.0, 30.0}}) {
                    for (double x : xs) {
                        for (double d : {0.0, 1e-6, -1e-6, 2e-8, -2e-8, 1e-10})
                            probes.push_back(x + d);
                    }
                }
                CSliceHeight a, b;
                CSliceSection::Column probe;
                for (double x : probes) {
                    list->SetSection(&table, data->m_Tikei, 0);
                    data->CreateAltitude(x, list, &slip, &a, true);
                    list->SetSection(&plain, data->m_Tikei, 0);
                    data->CreateAltitude(x, list, &slip, &b, true);
                    ASSERT_TRUE(SameColumn(a, b)) << water.name << " x " << x;
                    EXPECT_EQ(a.m_nBaseBlock[0], b.m_nBaseBlock[0]) << water.name << " x " << x;
                    EXPECT_EQ(a.m_nBaseBlock[1], b.m_nBaseBlock[1]) << water.name << " x " << x;
                    ++columns;
                    if (!a.m_bValid) continue;
                    if (table.ColumnAt(x, probe) && table.SortedCrossings(probe)) ++inSlab;
                    for (int k = 0; k + 1 < a.GetSize(); ++k) {
                        const double upper = a.GetAt(k)->value, lower = a.GetAt(k + 1)->value;
                        if ((upper + lower) / 2.0 == upper) ++roundedMiddles;
                        if (upper - lower < 2e-9) ++nearMiddles;
                        if (upper == a.m_dWater || upper == a.m_dDive) ++onBoundary;
                    }
                    if (IsValidValue(a.m_dDry1)) ++dry;
                }
                list->SetSection(own, data->m_Tikei, 0);
            }
        }
    }
    // The corners were met, most columns inside a slab.
    EXPECT_GT(inSlab, columns / 2);
    EXPECT_GT(roundedMiddles, 1000);
    EXPECT_GT(nearMiddles, 1000);
    EXPECT_GT(onBoundary, 1000);
    EXPECT_GT(dry, 100);
}

// A column's entry as worked out by hand (its height and block, or the empty or slip code), and
// a stratum of a level model.
struct SlabEntry {
    double value;
    int integer;
};
struct SlabStratum {
    double top, bottom;
};

// The columns at three x's inside the one slab of a level ground at 20 over the strata (block k
// strata[k]), the slip surface level at slipY through the middle and the water surface at water
// (a NaN: dry): each as entries gives it (none: not worked out by hand), and that of the edge
// index and a ray cast per band to the bit.
void ExpectSlabColumns(const char* name, const std::vector<SlabStratum>& strata, double slipY, double water,
                       const std::vector<SlabEntry>& entries) {
    auto data = MakeSlope();
    CDPoly& ground = data->m_Tikei.m_groundLine;
    ground.Init();
    ground.AddNew(0.0, 20.0);
    ground.AddNew(50.0, 20.0);
    data->m_Tikei.m_blocks.Init();
    for (size_t k = 0; k < strata.size(); ++k) {
        const SlabStratum& s = strata[k];
        const CSpBlock block =
            MakeBlock({CDPoint(0, s.top), CDPoint(50, s.top), CDPoint(50, s.bottom), CDPoint(0, s.bottom)},
                      (L"S" + std::to_wstring(k)).c_str(), SlopeSoil());
        data->m_Tikei.m_blocks.AddBlock(&block);
    }
    data->m_Calc.GetPattern(0, 3)->m_dWaterLevel = -100.0;
    if (!std::isnan(water)) {
        CDPolyString* soak = data->m_Calc.GetSoakLine(0, 3);
        soak->AddNew(CDPoint(0, water), L"");
        soak->AddNew(CDPoint(50, water), L"");
    }
    // Level along the middle, so that the slip surface there is that height itself.
    CCompoundLine slip;
    slip.AddData(CDPoint(1.0, 21.0), 0);
    slip.AddData(CDPoint(15.0, slipY), 0);
    slip.AddData(CDPoint(45.0, slipY), 0);
    slip.AddData(CDPoint(49.0, 21.0), 0);
    CCalcDriver driver;
    driver.SetData(data.get(), &slip, 0, CDPoint(25.0, 40.0), 0);
    driver.CreateSliceList(3, 0);
    CSliceList* list = driver.GetSliceList(3, 0);
    ASSERT_NE(list, nullptr) << name;
    const CSliceSection* own = &list->GetSection();
    const CSliceSection table = *own;
    CSliceSection plain = table;
    plain.WithoutSlabTable();
    CSliceHeight a, b;
    CSliceSection::Column probe;
    for (double x : {20.0, 27.3, 38.9}) {
        list->SetSection(&table, data->m_Tikei, 0);
        data->CreateAltitude(x, list, &slip, &a, true);
        ASSERT_TRUE(table.ColumnAt(x, probe)) << name;
        ASSERT_TRUE(table.SortedCrossings(probe)) << name;
        if (!entries.empty()) {
            ASSERT_EQ(a.GetSize(), static_cast<int>(entries.size())) << name << " x " << x;
            for (int k = 0; k < a.GetSize(); ++k) {
                EXPECT_TRUE(SameBits(a.GetAt(k)->value, entries[static_cast<size_t>(k)].value))
                    << name << " x " << x << " entry " << k << ": " << a.GetAt(k)->value;
                EXPECT_EQ(a.GetAt(k)->integer, entries[static_cast<size_t>(k)].integer)
                    << name << " x " << x << " entry " << k;
            }
        }
        list->SetSection(&plain, data->m_Tikei, 0);
        data->CreateAltitude(x, list, &slip, &b, true);
        ASSERT_TRUE(SameColumn(a, b)) << name << " x " << x;
        EXPECT_EQ(a.m_nBaseBlock[0], b.m_nBaseBlock[0]) << name << " x " << x;
        EXPECT_EQ(a.m_nBaseBlock[1], b.m_nBaseBlock[1]) << name << " x " << x;
    }
    list->SetSection(own, data->m_Tikei, 0);
}

// A column inside a slab with one level over the slip surface and at most one water height: the
// level on, a rounding from and a rounding under the slip surface, bands 5e-7 and 5e-14 thick, and
// the water surface between, on, just over and just under the level and the slip surface. Every
// column is as worked out by hand, and that of the edge index and a ray cast per band to the bit.
TEST(SliceCuttingTest, SlabColumnsOfOneLevelAreWorkedOutByHandAndAreTheRayCasts) {
    constexpr double L = 15.0;  // the stratum's top, under the ground at 20
    constexpr double none = std::numeric_limits<double>::quiet_NaN();
    constexpr int S = 0, E = CSliceHeight::ENTRY_EMPTY, SLIP = CSliceHeight::ENTRY_SLIP;
    using Entry = SlabEntry;
    struct Case {
        const char* name;
        double slip, water;  // heights of the slip surface in the middle and the water surface
        std::vector<Entry> entries;
    };
    const std::vector<Case> cases = {
        {"thick band, dry", 11.0, none, {{L, S}, {11.0, SLIP}}},
        {"band 5e-7 thick, dry", L - 5e-7, none, {{L, S}, {L - 5e-7, SLIP}}},
        {"band 5e-14 thick, dry", L - 5e-14, none, {{L - 5e-14, SLIP}}},
        {"level on the slip surface", L, none, {{L, SLIP}}},
        {"level 2e-13 under the slip surface", L + 2e-13, none, {{L + 2e-13, SLIP}}},
        {"water between", 11.0, 13.0, {{L, S}, {13.0, S}, {11.0, SLIP}}},
        {"water 5e-7 under the level", 11.0, L - 5e-7, {{L, S}, {L - 5e-7, S}, {11.0, SLIP}}},
        {"water 5e-7 over the slip surface", 11.0, 11.0 + 5e-7, {{L, S}, {11.0 + 5e-7, S}, {11.0, SLIP}}},
        {"water on the level", 11.0, L, {{L, S}, {11.0, SLIP}}},
        {"water on the slip surface", 11.0, 11.0, {{L, S}, {11.0, SLIP}}},
        {"water 5e-14 under the level", 11.0, L - 5e-14, {{L - 5e-14, S}, {11.0, SLIP}}},
        {"water 5e-14 over the level", 11.0, L + 5e-14, {{L, S}, {11.0, SLIP}}},
        {"water over the level", 11.0, 17.0, {{17.0, E}, {L, S}, {11.0, SLIP}}},
    };
    for (const Case& c : cases)
        ExpectSlabColumns(c.name, {{L, -10.0}}, c.slip, c.water, c.entries);
}

// A column inside a slab with several strata over the slip surface, with and without water: the
// bands 1e-6 thick or more, bands 5e-7 thick among them, at a water height and over the slip
// surface, two such in one column, one 5e-14 thick, a gap in no block and two strata 1e-9 apart
// (the middle of the band between within reach of both). Every column is as worked out by hand
// where given, and that of the edge index and a ray cast per band to the bit.
TEST(SliceCuttingTest, SlabColumnsOfManyStrataAreWorkedOutByHandAndAreTheRayCasts) {
    constexpr double none = std::numeric_limits<double>::quiet_NaN();
    constexpr int E = CSliceHeight::ENTRY_EMPTY, SLIP = CSliceHeight::ENTRY_SLIP;
    using Entry = SlabEntry;
    using Stratum = SlabStratum;
    struct Case {
        const char* name;
        std::vector<Stratum> strata;  // block k is strata[k]
        double slip, water;
        std::vector<Entry> entries;  // empty: the ray casts alone
    };
    const double t = 5e-7;
    const std::vector<Stratum> three = {{15.0, 12.0}, {12.0, 9.0}, {9.0, -10.0}};
    const std::vector<Case> cases = {
        {"thick bands, dry", three, 5.0, none, {{15.0, 0}, {12.0, 1}, {9.0, 2}, {5.0, SLIP}}},
        {"thick bands, water between",
         three,
         5.0,
         10.0,
         {{15.0, 0}, {12.0, 1}, {10.0, 1}, {9.0, 2}, {5.0, SLIP}}},
        {"thin stratum between thick ones",
         {{15.0, 12.0}, {12.0, 12.0 - t}, {12.0 - t, -10.0}},
         5.0,
         none,
         {{15.0, 0}, {12.0, 1}, {12.0 - t, 2}, {5.0, SLIP}}},
        {"thin band over the slip surface",
         three,
         9.0 - t,
         none,
         {{15.0, 0}, {12.0, 1}, {9.0, 2}, {9.0 - t, SLIP}}},
        {"thin band at a water height",
         three,
         5.0,
         12.0 - t,
         {{15.0, 0}, {12.0, 1}, {12.0 - t, 1}, {9.0, 2}, {5.0, SLIP}}},
        {"two thin strata",
         {{15.0, 15.0 - t}, {15.0 - t, 12.0}, {12.0, 12.0 - t}, {12.0 - t, -10.0}},
         5.0,
         10.0,
         {{15.0, 0}, {15.0 - t, 1}, {12.0, 2}, {12.0 - t, 3}, {10.0, 3}, {5.0, SLIP}}},
        {"band 5e-14 thick",
         {{15.0, 15.0 - 5e-14}, {15.0 - 5e-14, -10.0}},
         5.0,
         none,
         {{15.0 - 5e-14, 1}, {5.0, SLIP}}},
        {"gap in no block",
         {{15.0, 12.0}, {9.0, -10.0}},
         5.0,
         none,
         {{15.0, 0}, {12.0, E}, {9.0, 1}, {5.0, SLIP}}},
        {"gap in no block, water in it",
         {{15.0, 12.0}, {9.0, -10.0}},
         5.0,
         10.0,
         {{15.0, 0}, {12.0, E}, {10.0, E}, {9.0, 1}, {5.0, SLIP}}},
        {"strata 1e-9 apart", {{15.0, 12.0}, {12.0, 12.0 - 1e-9}, {12.0 - 1e-9, -10.0}}, 5.0, none, {}},
        {"strata 1e-9 apart, water under",
         {{15.0, 12.0}, {12.0, 12.0 - 1e-9}, {12.0 - 1e-9, -10.0}},
         5.0,
         10.0,
         {}},
    };
    for (const Case& c : cases)
        ExpectSlabColumns(c.name, c.strata, c.slip, c.water, c.entries);
}

// A column inside a slab with a band thinner than 1e-6 by a level: its middle within reach of the
// level above or below it (the point then lies on that level's edge, in both of its blocks, the
// first in search order taken), just out of reach, at a water height and over the slip surface.
// Block 0 is the upper stratum in "over", the lower in "under". Every column is as worked out by
// hand, and that of the edge index and a ray cast per band to the bit.
TEST(SliceCuttingTest, ThinSlabBandsByALevelAreWorkedOutByHandAndAreTheRayCasts) {
    constexpr double none = std::numeric_limits<double>::quiet_NaN();
    constexpr int SLIP = CSliceHeight::ENTRY_SLIP;
    using Entry = SlabEntry;
    using Stratum = SlabStratum;
    const std::vector<Stratum> over = {{15.0, 12.0}, {12.0, -10.0}};
    const std::vector<Stratum> under = {{12.0, -10.0}, {15.0, 12.0}};
    struct Case {
        const char* name;
        std::vector<Stratum> strata;
        double slip, water;
        std::vector<Entry> entries;
    };
    const std::vector<Case> cases = {
        {"water 1.5e-9 under a level",
         over,
         5.0,
         12.0 - 1.5e-9,
         {{15.0, 0}, {12.0, 0}, {12.0 - 1.5e-9, 1}, {5.0, SLIP}}},
        {"water 1.9e-9 under a level",
         over,
         5.0,
         12.0 - 1.9e-9,
         {{15.0, 0}, {12.0, 0}, {12.0 - 1.9e-9, 1}, {5.0, SLIP}}},
        {"water 2.1e-9 under a level",
         over,
         5.0,
         12.0 - 2.1e-9,
         {{15.0, 0}, {12.0, 1}, {12.0 - 2.1e-9, 1}, {5.0, SLIP}}},
        {"water 1.5e-9 over a level",
         under,
         5.0,
         12.0 + 1.5e-9,
         {{15.0, 1}, {12.0 + 1.5e-9, 0}, {12.0, 0}, {5.0, SLIP}}},
        {"water 2.1e-9 over a level",
         under,
         5.0,
         12.0 + 2.1e-9,
         {{15.0, 1}, {12.0 + 2.1e-9, 1}, {12.0, 0}, {5.0, SLIP}}},
        {"slip surface 1.5e-9 under a level",
         over,
         12.0 - 1.5e-9,
         none,
         {{15.0, 0}, {12.0, 0}, {12.0 - 1.5e-9, SLIP}}},
        {"slip surface 2.1e-9 under a level",
         over,
         12.0 - 2.1e-9,
         none,
         {{15.0, 0}, {12.0, 1}, {12.0 - 2.1e-9, SLIP}}},
    };
    for (const Case& c : cases)
        ExpectSlabColumns(c.name, c.strata, c.slip, c.water, c.entries);
}

TEST(SliceDriverTest, SwitchedOffPatternsLeaveTheirSlotsEmpty) {
    auto data = MakeSlope();
    data->m_Calc.GetPattern(0, 2)->m_nQuake = 0;
    data->m_Calc.GetPattern(0, 4)->m_nUpper = 0;
    const CCompoundLine slip = StraightSlip();
    CCalcDriver driver;
    driver.SetData(data.get(), &slip, 0, CDPoint(), 0);
    driver.CreateSliceList();
    EXPECT_TRUE(driver.KeisanFs());
    EXPECT_NE(nullptr, driver.GetSliceList(2, 0));
    EXPECT_EQ(nullptr, driver.GetSliceList(2, 1));
    EXPECT_EQ(UNDEF_VALUE, driver.GetFs(2, 1));
    EXPECT_EQ(nullptr, driver.GetTotalData(4, 0));
    EXPECT_FALSE(driver.KeisanFs(4, 0));
    EXPECT_FALSE(driver.KeisanFs(5, 0));
    EXPECT_NE(UNDEF_VALUE, driver.GetFs(0, 0));

    // Standard 1 has four patterns: at most eight lists.
    data->m_Reference.m_nStandard = 1;
    CCalcDriver second;
    second.SetData(data.get(), &slip, 0, CDPoint(), 0);
    second.CreateSliceList();
    int lists = 0;
    for (int p = 0; p < 7; ++p)
        for (int s = 0; s < 2; ++s)
            lists += second.GetSliceList(p, s) != nullptr ? 1 : 0;
    EXPECT_EQ(8, lists);
}

TEST(SliceDriverTest, ReusedListsGiveTheSameDigitsAsFreshOnes) {
    auto data = MakeSlope();
    CCompoundLine a, b;
    CreateSlideArc(CDPoint(18.0, 24.0), 26.0, &a);
    CreateSlideArc(CDPoint(20.0, 30.0), 31.0, &b);
    const auto fresh = [&](const CCompoundLine& line, const CDPoint& c) {
        CCalcDriver d;
        d.SetData(data.get(), &line, 0, c, 0);
        d.CreateSliceList(0, 1);
        d.KeisanFs(0, 1);
        return d.GetFs(0, 1);
    };
    CCalcDriver reused;
    double fs[3];
    const CCompoundLine* lines[3] = {&a, &b, &a};
    const CDPoint centres[3] = {CDPoint(18.0, 24.0), CDPoint(20.0, 30.0), CDPoint(18.0, 24.0)};
    for (int k = 0; k < 3; ++k) {
        reused.SetData(data.get(), lines[k], 0, centres[k], 0);
        reused.CreateSliceList(0, 1);
        reused.KeisanFs(0, 1);
        fs[k] = reused.GetFs(0, 1);
    }
    EXPECT_EQ(fresh(a, centres[0]), fs[0]);
    EXPECT_EQ(fresh(b, centres[1]), fs[1]);
    EXPECT_EQ(fs[0], fs[2]);
    EXPECT_NE(fs[0], fs[1]);

    // Calculating the same cut twice gives the same slices, not twice as many.
    const int slices = reused.GetSliceList(0, 1)->GetSliceSize();
    ASSERT_TRUE(reused.KeisanFs(0, 1));
    EXPECT_EQ(slices, reused.GetSliceList(0, 1)->GetSliceSize());
    EXPECT_EQ(fs[2], reused.GetFs(0, 1));
}

}  // namespace cslicecuttingtest
