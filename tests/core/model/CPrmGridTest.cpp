/*
 * Tests CPrmGrid, the record of the drawing area's edges, pitches and axis settings: its byte
 * layout, IsSame and Copy, validity, the area measures, and GetStepPositions, which lists the
 * positions of lines or labels. The layout is pinned by writing the expected values into a
 * CArchive by hand.
 */
#include "core/model/CPrmGrid.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/core/model/RecordArchiveHelpers.h"

namespace cprmgridtest {

TEST(CPrmGrid, DefaultsAndStoredLayout) {
    CPrmGrid g;
    g.Init();
    EXPECT_TRUE(g.IsValid());
    g.m_dXmin = -12.5;
    g.m_dYmax = 80.25;
    g.m_nAutoAdjust = 1;
    g.m_dMarginY = 7.5;
    g.m_nAxisMode = 2;

    CArchive w;
    // Nine doubles then two 32-bit integers: x min, y min, x max, y max, the four pitches, the
    // auto-adjust flag, the y margin and the axis mode; versions 1 and 37 give the same bytes.
    w << -12.5 << 0.0 << 100.0 << 80.25 << 10.0 << 10.0 << 10.0 << 10.0 << int32_t(1) << 7.5 << int32_t(2);
    for (int version : {1, 37}) {
        EXPECT_EQ(StoreRecord(g, version), w.GetBuffer());
        CPrmGrid back;
        LoadRecord(back, w.GetBuffer(), version);
        EXPECT_TRUE(back.IsSame(&g));
    }
}

TEST(CPrmGrid, IsSameIgnoresFlagButNotTinyDifferences) {
    CPrmGrid a;
    CPrmGrid b;
    b.SetModify();
    EXPECT_TRUE(a.IsSame(&b));
    double CPrmGrid::*reals[] = {
        &CPrmGrid::m_dXmin,        &CPrmGrid::m_dYmin,        &CPrmGrid::m_dXmax,
        &CPrmGrid::m_dYmax,        &CPrmGrid::m_dGridPitchX,  &CPrmGrid::m_dGridPitchY,
        &CPrmGrid::m_dLabelPitchX, &CPrmGrid::m_dLabelPitchY, &CPrmGrid::m_dMarginY};
    for (auto field : reals) {
        CPrmGrid c;
        // Each real field moves to its next representable value: any such change breaks IsSame,
        // and Copy restores equality while leaving b's modified flag set.
        c.*field = std::nextafter(c.*field, 1e9);
        EXPECT_FALSE(c.IsSame(&a));
        b.Copy(&c);
        EXPECT_TRUE(b.IsSame(&c));
        EXPECT_TRUE(b.IsModify());
    }
    CPrmGrid c;
    // The axis mode is compared as well.
    c.m_nAxisMode = 0;
    EXPECT_FALSE(c.IsSame(&a));
}

TEST(CPrmGrid, Validity) {
    CPrmGrid g;
    g.m_dMarginY = UNDEF_VALUE;
    // The y margin is checked only once auto adjust is switched on.
    EXPECT_TRUE(g.IsValid());  // margin not switched on
    g.m_nAutoAdjust = 1;
    EXPECT_FALSE(g.IsValid());

    double CPrmGrid::*needed[] = {&CPrmGrid::m_dXmin, &CPrmGrid::m_dYmin, &CPrmGrid::m_dXmax,
                                  &CPrmGrid::m_dYmax};
    for (auto field : needed) {
        CPrmGrid c;
        c.*field = UNDEF_VALUE;
        EXPECT_FALSE(c.IsValid());
    }
    double CPrmGrid::*pitches[] = {&CPrmGrid::m_dGridPitchX, &CPrmGrid::m_dGridPitchY,
                                   &CPrmGrid::m_dLabelPitchX, &CPrmGrid::m_dLabelPitchY};
    for (auto field : pitches) {
        // A pitch must be defined and positive; zero, negative, undefined and NaN are refused, and
        // 0.1 passes.
        for (double bad : {0.0, -1.0, UNDEF_VALUE, std::nan("")}) {
            CPrmGrid c;
            c.*field = bad;
            EXPECT_FALSE(c.IsValid()) << bad;
        }
        CPrmGrid c;
        c.*field = 0.1;
        EXPECT_TRUE(c.IsValid());
    }
}

TEST(CPrmGrid, AreaMeasures) {
    CPrmGrid g;
    g.m_dXmin = 100;
    g.m_dXmax = 0;
    // GetDistX gives the width as a positive value even before Normalize; Normalize swaps each
    // reversed pair and leaves ordered ones alone.
    EXPECT_DOUBLE_EQ(g.GetDistX(), 100);
    g.Normalize();
    EXPECT_EQ(g.m_dXmin, 0);
    EXPECT_EQ(g.m_dXmax, 100);
    g.m_dYmin = 50;
    g.m_dYmax = -30;
    g.Normalize();
    EXPECT_EQ(g.m_dYmin, -30);
    EXPECT_EQ(g.m_dYmax, 50);
    g.Normalize();  // ordered: left alone
    EXPECT_EQ(g.m_dXmin, 0);
    EXPECT_EQ(g.m_dYmax, 50);

    EXPECT_DOUBLE_EQ(g.GetDistY(), 80);
    EXPECT_DOUBLE_EQ(g.GetMaxDistXY(), 100);
    // GetAspectXY is GetDistY / GetDistX = 80 / 100; a zero width gives 0 instead of a division by
    // zero.
    EXPECT_DOUBLE_EQ(g.GetAspectXY(), 0.8);
    const CDPoint c = g.GetCenter();
    EXPECT_DOUBLE_EQ(c.x, 50);
    EXPECT_DOUBLE_EQ(c.y, 10);
    g.m_dXmax = g.m_dXmin;
    EXPECT_EQ(g.GetAspectXY(), 0.0);
}

TEST(CPrmGrid, StepPositions) {
    using V = std::vector<double>;
    // Positions are multiples of the pitch from the first one at or above the lower end, up to and
    // including the upper end: from 3 in steps of 10 the first is 10.
    EXPECT_EQ(CPrmGrid::GetStepPositions(0, 50, 10), (V{0, 10, 20, 30, 40, 50}));  // upper end included
    EXPECT_EQ(CPrmGrid::GetStepPositions(3, 30, 10), (V{10, 20, 30}));             // 0 lies below the area
    EXPECT_EQ(CPrmGrid::GetStepPositions(7, 30, 10), (V{10, 20, 30}));
    EXPECT_EQ(CPrmGrid::GetStepPositions(-25, 5, 10), (V{-20, -10, 0}));
    const V fine = CPrmGrid::GetStepPositions(0, 1, 0.1);
    ASSERT_EQ(fine.size(), 11u);
    EXPECT_NEAR(fine.back(), 1.0, 1e-12);

    // Pitches and areas that would never end a stepping loop.
    EXPECT_TRUE(CPrmGrid::GetStepPositions(0, 50, 0).empty());
    EXPECT_TRUE(CPrmGrid::GetStepPositions(0, 50, -10).empty());
    EXPECT_TRUE(CPrmGrid::GetStepPositions(0, 50, std::nan("")).empty());
    EXPECT_TRUE(CPrmGrid::GetStepPositions(UNDEF_VALUE, 50, 10).empty());
    EXPECT_TRUE(CPrmGrid::GetStepPositions(0, UNDEF_VALUE, 10).empty());
    // Huge spans and tiny pitches give at most 100000 positions rather than looping on.
    EXPECT_LE(CPrmGrid::GetStepPositions(1e15, 1e15 + 1e6, 1e-3).size(), 100000u);
    EXPECT_LE(CPrmGrid::GetStepPositions(0, 1e9, 1e-9).size(), 100000u);
    // A lower end above the upper one gives nothing.
    EXPECT_TRUE(CPrmGrid::GetStepPositions(50, 0, 10).empty());
}

}  // namespace cprmgridtest
