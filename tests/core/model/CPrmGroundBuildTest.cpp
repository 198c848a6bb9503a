/*
 * Tests how CPrmGround turns its rows of stratum elevations into the foundation lines of a
 * CDanmenTikei, how it sets the base point's elevation from the first line, and its two checks
 * that the lines neither overhang nor cross. OneStratum gives one straight line from (0, 10) to
 * (100, 12) with the base point at x 40; the other tests add rows to it or build lines directly
 * with SetLines.
 */
#include <gtest/gtest.h>

#include "core/model/CDanmenTikei.h"
#include "core/model/CPrmGround.h"

namespace cprmgroundbuildtest {

CPrmGround OneStratum() {
    CPrmGround g;
    g.m_dBaseX = 40;
    g.m_dLeftX = 0;
    g.m_dRightX = 100;
    g.m_Row[0].leftY = 10;
    g.m_Row[0].rightY = 12;
    return g;
}

// Compares the point count first, then each point exactly.
void ExpectLine(const CDPoly* line, std::initializer_list<CDPoint> points) {
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->GetSize(), static_cast<int>(points.size()));
    int i = 0;
    for (const CDPoint& p : points) {
        EXPECT_EQ(line->GetPoint(i).x, p.x) << i;
        EXPECT_EQ(line->GetPoint(i).y, p.y) << i;
        ++i;
    }
}

// Terrain whose foundation lines are the given point lists.
void SetLines(CDanmenTikei& t, std::initializer_list<std::initializer_list<CDPoint>> lines) {
    // Init clears the old lines, so each call replaces the whole set.
    t.m_foundationLines.Init();
    for (const auto& points : lines) {
        CDPoly* line = t.m_foundationLines.AddNew();
        for (const CDPoint& p : points)
            line->AddNew(p);
    }
}

TEST(CPrmGroundBuild, OneStraightLine) {
    CPrmGround g = OneStratum();
    CDanmenTikei t;
    ASSERT_TRUE(g.CreateGround(&t));
    ASSERT_EQ(t.m_foundationLines.GetSize(), 1);
    ExpectLine(t.m_foundationLines.GetAt(0), {CDPoint(0, 10), CDPoint(100, 12)});
    // The base y is interpolated on the first line: 10 + (12 - 10) x 40 / 100 = 10.8.
    EXPECT_NEAR(g.m_dBaseY, 10.8, 1e-12);
    EXPECT_TRUE(g.IsValid());
}

TEST(CPrmGroundBuild, BasePointOnTheEndStaysUndefined) {
    // A base x on or beyond either end gets no elevation, yet the build still succeeds; the old
    // base y is replaced by UNDEF_VALUE, which makes the record invalid.
    for (double baseX : {0.0, 100.0, -5.0, 120.0}) {
        CPrmGround g = OneStratum();
        g.m_dBaseX = baseX;
        g.m_dBaseY = 3.0;  // an old value is cleared
        CDanmenTikei t;
        EXPECT_TRUE(g.CreateGround(&t)) << baseX;
        EXPECT_EQ(g.m_dBaseY, UNDEF_VALUE) << baseX;
        EXPECT_FALSE(g.IsValid());
    }
}

TEST(CPrmGroundBuild, MiddlePointsAndRows) {
    CPrmGround g = OneStratum();
    g.m_nStrata = 2;
    g.m_Row[0].middleX = 50;
    g.m_Row[0].middleY = 5;
    // A row is {left y, right y, middle x, middle y}; with m_nStrata at 2 rows 0 to 2 are built,
    // one line more than the count.
    g.m_Row[1] = {0, 2, 60, UNDEF_VALUE};                      // middle without y: left out
    // A row with only its left y gives a line of that single point.
    g.m_Row[2] = {-5, UNDEF_VALUE, UNDEF_VALUE, UNDEF_VALUE};  // a shorter line
    CDanmenTikei t;
    ASSERT_TRUE(g.CreateGround(&t));
    ASSERT_EQ(t.m_foundationLines.GetSize(), 3);
    ExpectLine(t.m_foundationLines.GetAt(0), {CDPoint(0, 10), CDPoint(50, 5), CDPoint(100, 12)});
    ExpectLine(t.m_foundationLines.GetAt(1), {CDPoint(0, 0), CDPoint(100, 2)});
    ExpectLine(t.m_foundationLines.GetAt(2), {CDPoint(0, -5)});
    EXPECT_NEAR(g.m_dBaseY, 6.0, 1e-12);  // on the first line between (0, 10) and (50, 5)

    // Rows beyond the strata count give no lines.
    g.m_nStrata = 0;
    ASSERT_TRUE(g.CreateGround(&t));
    // At m_nStrata 0 only row 0 is built.
    EXPECT_EQ(t.m_foundationLines.GetSize(), 1);
}

TEST(CPrmGroundBuild, IncompleteInputBuildsNothing) {
    CDanmenTikei t;
    SetLines(t, {{CDPoint(0, 0), CDPoint(1, 1)}});
    CPrmGround g = OneStratum();
    g.m_dRightX = UNDEF_VALUE;
    // A missing right x fails the build, and the lines that were there are cleared rather than
    // kept.
    EXPECT_FALSE(g.CreateGround(&t));
    EXPECT_EQ(t.m_foundationLines.GetSize(), 0);

    CPrmGround empty = OneStratum();
    empty.m_Row[0] = CPrmGround::GROUNDROW();
    SetLines(t, {{CDPoint(0, 0), CDPoint(1, 1)}});
    // A default row has no elevations: the build fails, clears the lines and leaves the base y
    // undefined; a null terrain fails as well.
    EXPECT_FALSE(empty.CreateGround(&t));
    EXPECT_EQ(t.m_foundationLines.GetSize(), 0);
    EXPECT_EQ(empty.m_dBaseY, UNDEF_VALUE);
    EXPECT_FALSE(empty.CreateGround(nullptr));
}

TEST(CPrmGroundBuild, OverHang) {
    CPrmGround g;
    CDanmenTikei t;
    // With no lines there is nothing to overhang.
    EXPECT_TRUE(g.IsNotOverHang(&t));
    SetLines(t, {{CDPoint(0, 10), CDPoint(0, 5), CDPoint(100, 12)}});  // middle x on the left end
    // A middle point at the same x as an end is a vertical step and counts as overhang.
    EXPECT_FALSE(g.IsNotOverHang(&t));
    SetLines(t, {{CDPoint(100, 12), CDPoint(50, 5), CDPoint(0, 10)}});  // entered right to left
    // The entry direction does not matter while x keeps running one way.
    EXPECT_TRUE(g.IsNotOverHang(&t));
    SetLines(t, {{CDPoint(0, 10), CDPoint(60, 5), CDPoint(50, 12), CDPoint(100, 12)}});
    // x runs 0, 60, 50 and turns back.
    EXPECT_FALSE(g.IsNotOverHang(&t));
    SetLines(t,
             {{CDPoint(0, 10), CDPoint(0.0001, 5), CDPoint(100, 12)}, {CDPoint(0, 1), CDPoint(0.00005, 1)}});
    // x steps of 0.0001 and 0.00005 fail together, while a step of 0.0002 alone passes.
    EXPECT_FALSE(g.IsNotOverHang(&t));
    SetLines(t, {{CDPoint(0, 10), CDPoint(0.0002, 5), CDPoint(100, 12)}});
    EXPECT_TRUE(g.IsNotOverHang(&t));
}

TEST(CPrmGroundBuild, GroundCross) {
    CPrmGround g;
    CDanmenTikei t;
    // Two strata that share the left elevation.
    SetLines(t, {{CDPoint(0, 10), CDPoint(100, 12)}, {CDPoint(0, 10), CDPoint(100, 0)}});
    // Lines that only touch at a shared end elevation are not taken as crossing.
    EXPECT_TRUE(g.IsNotGroundCross(&t));
    // ... or the right one.
    SetLines(t, {{CDPoint(0, 10), CDPoint(100, 12)}, {CDPoint(0, 0), CDPoint(100, 12)}});
    EXPECT_TRUE(g.IsNotGroundCross(&t));
    // Crossing in the middle.
    SetLines(t, {{CDPoint(0, 10), CDPoint(100, 12)}, {CDPoint(0, 12), CDPoint(100, 8)}});
    EXPECT_FALSE(g.IsNotGroundCross(&t));
    // The third line crosses the first through a middle point.
    SetLines(t, {{CDPoint(0, 10), CDPoint(100, 10)},
                 {CDPoint(0, 5), CDPoint(100, 5)},
                 {CDPoint(0, 0), CDPoint(50, 20), CDPoint(100, 0)}});
    EXPECT_FALSE(g.IsNotGroundCross(&t));
    // A line that crosses itself.
    SetLines(t, {{CDPoint(0, 0), CDPoint(10, 10), CDPoint(10, 0), CDPoint(0, 10)}});
    EXPECT_FALSE(g.IsNotGroundCross(&t));
}

TEST(CPrmGroundBuild, BuiltLinesPassTheChecks) {
    CPrmGround g = OneStratum();
    g.m_nStrata = 1;
    // Row 1 starts at y 10 like row 0 and dips to -3 at x 50, so it touches row 0 only at the left
    // end.
    g.m_Row[1] = {10, 0, 50, -3};  // shares the left elevation with row 1
    CDanmenTikei t;
    ASSERT_TRUE(g.CreateGround(&t));
    EXPECT_TRUE(g.IsNotOverHang(&t));
    EXPECT_TRUE(g.IsNotGroundCross(&t));
    g.m_Row[1] = {5, 20, UNDEF_VALUE, UNDEF_VALUE};
    ASSERT_TRUE(g.CreateGround(&t));
    // Rising from 5 to 20, row 1 crosses row 0's line from 10 to 12; the build itself succeeds and
    // IsNotGroundCross reports the crossing.
    EXPECT_FALSE(g.IsNotGroundCross(&t));
}

}  // namespace cprmgroundbuildtest
