// Centres of the circle sets and the grid map the result grid keeps of them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/stability/CArcSet.h"
#include "core/stability/CRepGridInfo.h"
#include "tests/core/model/ModelTestHelpers.h"

namespace carcsetcentertest {

// Sets the grid and also a fixed radius range from 5 to 10 in steps of 1, so kinds that read a
// range are complete as well.
void SetGrid(CArcSet& set, double xs, double xe, double xp, double ys, double ye, double yp) {
    set.m_dStartX = xs;
    set.m_dEndX = xe;
    set.m_dPitchX = xp;
    set.m_dStartY = ys;
    set.m_dEndY = ye;
    set.m_dPitchY = yp;
    set.m_dStartR = 5.0;
    set.m_dEndR = 10.0;
    set.m_dPitchR = 1.0;
}

// Collects the x coordinates of the centres in their generated order.
std::vector<double> Xs(const CDPoly& centres) {
    std::vector<double> xs;
    for (int i = 0; i < centres.GetSize(); ++i)
        xs.push_back(centres.GetPoint(i).x);
    return xs;
}

// Builds a second pass set from two points and a radius range, leaving its grid unset.
CArcSetPass2 TwoPoints(CDPoint p1, CDPoint p2, double rs, double re, double rp) {
    CArcSetPass2 set;
    set.m_Point1 = p1;
    set.m_Point2 = p2;
    set.m_dStartR = rs;
    set.m_dEndR = re;
    set.m_dPitchR = rp;
    return set;
}

TEST(CArcSetCenter, ColumnsOfAGridRow) {
    struct Case {
        double s, e, p;
        std::vector<double> xs;
    };
    // Columns are start + i × pitch, with the last one capped at the end. For example, 0 to 10
    // step 3 gives 0, 3, 6, 9 and then 10. An overrun of 1e-10 adds nothing, but 1e-5 adds a final
    // column at the end. In the 0.1 case, 3 × 0.1 slightly exceeds 0.3 and is capped to 0.3.
    const Case cases[] = {
        {0.0, 10.0, 2.0, {0, 2, 4, 6, 8, 10}},
        {0.0, 10.0, 3.0, {0, 3, 6, 9, 10}},
        {0.0, 10.0000000001, 2.0, {0, 2, 4, 6, 8, 10}},
        {0.0, 10.00001, 2.0, {0, 2, 4, 6, 8, 10, 10.00001}},
        {4.5, 4.5, 0.0, {4.5}},
        {0.0, 0.3, 0.1, {0.0, 1 * 0.1, 2 * 0.1, std::min(0.3, 3 * 0.1)}},
    };
    for (const Case& c : cases) {
        CArcSetRadius set;
        SetGrid(set, c.s, c.e, c.p, 30.0, 30.0, 0.0);
        CDPoly centres;
        CRepGridInfo grid;
        set.CreateCenterPoint(&centres, &grid);
        EXPECT_EQ(Xs(centres), c.xs) << c.s << " " << c.e << " " << c.p;
        // A single row gives nx equal to the column count and ny 1, with ids 0, 1, 2 and so on
        // along the row.
        EXPECT_EQ(grid.nx, static_cast<int>(c.xs.size()));
        EXPECT_EQ(grid.ny, 1);
        for (int j = 0; j < grid.nx; ++j) {
            EXPECT_EQ(grid.GetID(j, 0), j);
            EXPECT_EQ(centres.GetPoint(j).y, 30.0);
            EXPECT_EQ(centres.GetPoint(j).flag, 0);
        }
    }
}

TEST(CArcSetCenter, EveryGridKindNumbersItsCentresRowByRowFromTheBottom) {
    CArcSetRadius radius;
    CArcSetDepth depth;
    CArcSetPass1 pass1;
    CArcSetLine line;
    for (CArcSet* set : std::vector<CArcSet*>{&radius, &depth, &pass1, &line}) {
        SetGrid(*set, 0.0, 2.0, 1.0, 10.0, 11.0, 0.5);
        CDPoly centres;
        centres.AddNew(99.0, 99.0);  // replaced
        CRepGridInfo grid;
        // The grid size set beforehand is replaced, just as the stray centre is.
        grid.SetSize(7, 7);
        set->CreateCenterPoint(&centres, &grid);
        ASSERT_EQ(centres.GetSize(), 9) << set->WhatKind();
        EXPECT_EQ(grid.nx, 3);
        EXPECT_EQ(grid.ny, 3);
        // Ids run row by row from the lowest y, so id = row × 3 + column. Point 5 is column 2 of
        // row 1, at (2, 10.5).
        EXPECT_EQ(grid.ids, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
        EXPECT_EQ(centres.GetPoint(0).x, 0.0);
        EXPECT_EQ(centres.GetPoint(0).y, 10.0);
        EXPECT_EQ(centres.GetPoint(5).x, 2.0);
        EXPECT_EQ(centres.GetPoint(5).y, 10.5);
        EXPECT_EQ(centres.GetPoint(8).y, 11.0);
    }
}

TEST(CArcSetCenter, TheCentreAreaPolygonLeavesNodesOut) {
    // A notch from the top reaches down round the middle node of a 3 × 3 grid.
    const CDPoly notched = MakeRing({{-0.5, -0.5},
                                     {2.5, -0.5},
                                     {2.5, 2.5},
                                     {1.6, 2.5},
                                     {1.6, 0.6},
                                     {0.6, 0.6},
                                     {0.6, 1.4},
                                     {1.4, 1.4},
                                     {1.4, 2.5},
                                     {-0.5, 2.5}});
    CArcSetPass1 set;
    SetGrid(set, 0.0, 2.0, 1.0, 0.0, 2.0, 1.0);
    set.m_nUsePolygon = 1;
    set.m_AreaPolygon = notched;
    CDPoly centres;
    CRepGridInfo grid;
    set.CreateCenterPoint(&centres, &grid);
    // The middle node (1,1) lies in the notch and gets id −1. Later ids close up, so (2,1) takes
    // id 4 instead of 5.
    EXPECT_EQ(centres.GetSize(), 8);
    EXPECT_EQ(grid.GetID(1, 1), -1);
    EXPECT_EQ(grid.GetID(2, 1), 4);
    EXPECT_EQ(grid.GetID(2, 2), 7);
    EXPECT_EQ(centres.GetPoint(4).x, 2.0);
    EXPECT_EQ(centres.GetPoint(4).y, 1.0);

    // Switched off, or a polygon of one vertex: no limit.
    set.m_nUsePolygon = 0;
    set.CreateCenterPoint(&centres, &grid);
    EXPECT_EQ(centres.GetSize(), 9);
    set.m_nUsePolygon = 1;
    // A polygon of one vertex is not applied, so all 9 nodes return and (1,1) gets id 4 again.
    set.m_AreaPolygon = MakePoly({{100.0, 100.0}});
    set.CreateCenterPoint(&centres, &grid);
    EXPECT_EQ(centres.GetSize(), 9);
    EXPECT_EQ(grid.GetID(1, 1), 4);
}

TEST(CArcSetCenter, TwoPassPointsPutTheCentresOnTheBisectorAboveTheChord) {
    for (const bool reversed : {false, true}) {
        const CDPoint a(0.0, 0.0), b(10.0, 0.0);
        // Either order of the two points puts the centres above a level chord.
        const CArcSetPass2 set = TwoPoints(reversed ? b : a, reversed ? a : b, 4.0, 8.0, 1.0);
        CDPoly centres;
        CRepGridInfo grid;
        grid.SetSize(2, 2);
        set.CreateCenterPoint(&centres, &grid);
        ASSERT_EQ(centres.GetSize(), 4);  // radius 4 cannot reach both points
        const double r[] = {5.0, 6.0, 7.0, 8.0};
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(centres.GetPoint(k).x, 5.0, 1e-12);
            // The half chord is 5, so each centre sits sqrt(r² − 25) above the midpoint (5,0). For
            // r = 6 that is sqrt(11), about 3.3166.
            EXPECT_NEAR(centres.GetPoint(k).y, std::sqrt(r[k] * r[k] - 25.0), 1e-12);
            EXPECT_EQ(centres.GetPoint(k).flag, 0);
        }
        EXPECT_NEAR(centres.GetPoint(1).y, 3.3166247903554, 1e-12);
        // The second pass set produces no grid and empties the 2 × 2 grid it was given.
        EXPECT_EQ(grid.nx, 0);
        EXPECT_EQ(grid.ny, 0);
        EXPECT_TRUE(grid.ids.empty());
    }
    // A slanted chord: each centre lies at the radius from both points.
    const CArcSetPass2 slanted = TwoPoints(CDPoint(2.0, 1.0), CDPoint(8.0, -3.0), 5.0, 9.0, 2.0);
    CDPoly centres;
    CRepGridInfo grid;
    slanted.CreateCenterPoint(&centres, &grid);
    ASSERT_EQ(centres.GetSize(), 3);
    for (int k = 0; k < 3; ++k) {
        const CDPoint c = centres.GetPoint(k);
        EXPECT_NEAR(GetDistance(c, CDPoint(2.0, 1.0)), 5.0 + 2.0 * k, 1e-9);
        EXPECT_NEAR(GetDistance(c, CDPoint(8.0, -3.0)), 5.0 + 2.0 * k, 1e-9);
        EXPECT_GT(c.y, -1.0);  // above the chord's middle
    }
    // A vertical chord keeps the normal as it turns: to the left of an upward chord.
    TwoPoints(CDPoint(0.0, 0.0), CDPoint(0.0, 10.0), 13.0, 13.0, 1.0).CreateCenterPoint(&centres, &grid);
    ASSERT_EQ(centres.GetSize(), 1);
    EXPECT_NEAR(centres.GetPoint(0).x, -12.0, 1e-12);
    EXPECT_NEAR(centres.GetPoint(0).y, 5.0, 1e-12);
}

TEST(CArcSetCenter, LabelPoints) {
    CArcSetRadius radius;
    SetGrid(radius, 10.0, 0.0, 2.0, 5.0, 20.0, 5.0);
    // Here the label sits at (0, 20), the end x and end y.
    EXPECT_EQ(radius.GetTextPoint().x, 0.0);
    EXPECT_EQ(radius.GetTextPoint().y, 20.0);
    radius.m_nUsePolygon = 1;
    radius.m_AreaPolygon = MakePoly({{3.0, 4.0}, {6.0, 4.0}, {6.0, 8.0}});
    radius.m_AreaPolygon.GetAt(0)->flag = 7;
    // With the polygon on, the label is the polygon's first vertex, flag included.
    EXPECT_EQ(radius.GetTextPoint().x, 3.0);
    EXPECT_EQ(radius.GetTextPoint().flag, 7);
    CArcSetDepth depth;
    EXPECT_FALSE(depth.GetTextPoint().IsValid());  // nothing entered yet

    // With radii 8 down to 4, the label uses radius 8: sqrt(64 − 25) = sqrt(39) above the chord's
    // middle.
    const CDPoint top = TwoPoints(CDPoint(10.0, 0.0), CDPoint(0.0, 0.0), 8.0, 4.0, 1.0).GetTextPoint();
    EXPECT_NEAR(top.x, 5.0, 1e-12);
    EXPECT_NEAR(top.y, std::sqrt(39.0), 1e-12);
    // Radii too short for the chord put the label on the chord's middle.
    const CDPoint middle = TwoPoints(CDPoint(0.0, 0.0), CDPoint(10.0, 0.0), 1.0, 2.0, 1.0).GetTextPoint();
    EXPECT_NEAR(middle.x, 5.0, 1e-12);
    EXPECT_NEAR(middle.y, 0.0, 1e-12);
    // An undefined point or an undefined radius gives no label.
    EXPECT_FALSE(TwoPoints(CDPoint(), CDPoint(10.0, 0.0), 4.0, 8.0, 1.0).GetTextPoint().IsValid());
    EXPECT_FALSE(
        TwoPoints(CDPoint(0.0, 0.0), CDPoint(10.0, 0.0), UNDEF_VALUE, 8.0, 1.0).GetTextPoint().IsValid());
    EXPECT_FALSE(CArcSet().GetTextPoint().IsValid());
}

TEST(CArcSetCenter, SetsThatCannotBeSteppedThroughGenerateNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double xs, xe, xp, ys, ye, yp;
    };
    const Case refused[] = {
        {0.0, 10.0, -2.0, 0.0, 1.0, 1.0},         // negative pitch
        {10.0, 0.0, 2.0, 0.0, 1.0, 1.0},          // start above end
        {0.0, 10.0, 2.0, 5.0, 1.0, 1.0},          //
        {0.0, 10.0, 0.0, 0.0, 1.0, 1.0},          // zero pitch across a range
        {UNDEF_VALUE, 10.0, 2.0, 0.0, 1.0, 1.0},  // undefined
        {0.0, 10.0, 2.0, 0.0, 1.0, UNDEF_VALUE},  //
        {0.0, nan, 2.0, 0.0, 1.0, 1.0},           // damaged
        {0.0, 1000.0, 0.01, 0.0, 1000.0, 0.01},   // 10^10 nodes
    };
    for (const Case& c : refused) {
        CArcSetLine set;
        SetGrid(set, c.xs, c.xe, c.xp, c.ys, c.ye, c.yp);
        CDPoly centres;
        centres.AddNew(1.0, 1.0);
        CRepGridInfo grid;
        grid.SetSize(2, 2);
        set.CreateCenterPoint(&centres, &grid);
        // A refused set clears both the centres and the grid, rather than leaving the stray centre
        // and the 2 × 2 size.
        EXPECT_EQ(centres.GetSize(), 0) << c.xs << " " << c.xe << " " << c.xp << " " << c.ys << " " << c.ye;
        EXPECT_EQ(grid.nx, 0);
        EXPECT_EQ(grid.ny, 0);
        EXPECT_TRUE(grid.ids.empty());
    }
    // Refused here are a negative pitch, a start radius above the end radius (which a label still
    // accepts), a zero pitch, coincident points and an undefined point.
    for (const CArcSetPass2& set : {TwoPoints(CDPoint(0, 0), CDPoint(10, 0), 4.0, 8.0, -1.0),
                                    TwoPoints(CDPoint(0, 0), CDPoint(10, 0), 8.0, 4.0, 1.0),
                                    TwoPoints(CDPoint(0, 0), CDPoint(10, 0), 4.0, 8.0, 0.0),
                                    TwoPoints(CDPoint(3, 3), CDPoint(3, 3), 4.0, 8.0, 1.0),
                                    TwoPoints(CDPoint(), CDPoint(10, 0), 4.0, 8.0, 1.0)}) {
        CDPoly centres;
        centres.AddNew(1.0, 1.0);
        CRepGridInfo grid;
        set.CreateCenterPoint(&centres, &grid);
        EXPECT_EQ(centres.GetSize(), 0);
    }
    // The base class leaves its arguments alone.
    CDPoly centres;
    centres.AddNew(1.0, 1.0);
    // The base class accepts a null grid.
    CArcSet().CreateCenterPoint(&centres, nullptr);
    EXPECT_EQ(centres.GetSize(), 1);
}

TEST(CArcSetCenter, ValidationNamesAGridTooLargeToSearch) {
    CArcSetRadius set;
    SetGrid(set, 0.0, 1000.0, 0.01, 0.0, 1000.0, 0.01);
    std::vector<std::wstring> messages;
    EXPECT_FALSE(set.IsValidOrder(L"下流側", &messages));
    // The message ends with the side name that was passed in, in parentheses.
    EXPECT_EQ(messages, std::vector<std::wstring>{L"「円弧すべり条件」の円弧中心の数が多すぎます。(下流側)"});
    // 1001 × 1001 nodes exceed the limit, while 1000 × 1000 is exactly ARC_MAX_STEPS and passes.
    SetGrid(set, 0.0, 100.0, 0.1, 0.0, 100.0, 0.1);  // 1001 × 1001 nodes
    EXPECT_FALSE(set.IsValidOrder(L"下流側", nullptr));
    SetGrid(set, 0.0, 99.9, 0.1, 0.0, 99.9, 0.1);  // 1000 × 1000 nodes
    EXPECT_TRUE(set.IsValidOrder(L"下流側", nullptr));
    int nx = 0, ny = 0;
    EXPECT_TRUE(set.GetGridSize(nx, ny));
    EXPECT_EQ(nx * ny, ARC_MAX_STEPS);
}

TEST(CArcSetCenter, ValidationNamesTwoPassPointsInOnePlace) {
    // Points 1e-10 apart count as one place, while points 0.001 apart pass.
    CArcSetPass2 set = TwoPoints(CDPoint(3.0, 3.0), CDPoint(3.0, 3.0 + 1e-10), 4.0, 8.0, 1.0);
    std::vector<std::wstring> messages;
    EXPECT_FALSE(set.IsValidOrder(L"上流側", &messages));
    EXPECT_EQ(messages, std::vector<std::wstring>{L"「円弧すべり条件」の通過点が同じ位置です。(上流側)"});
    set.m_Point2 = CDPoint(3.0, 3.001);
    EXPECT_TRUE(set.IsValidOrder(L"上流側", nullptr));
    set.m_Point2 = CDPoint();  // left to the check of missing input
    EXPECT_TRUE(set.IsValidOrder(L"上流側", nullptr));
}

}  // namespace carcsetcentertest
