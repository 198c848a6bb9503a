/*
 * Tests CPrmGround, a ground section made of a base point, a left and right x extent, a stratum
 * count and three rows of boundary heights. The tests cover the byte layout it stores, IsSame and
 * Copy, the validity rules and how the base point and bottom position are derived. OneStratum
 * builds the shared fixture with only row 0 filled, and each test edits the public fields of its
 * own copy.
 */
#include "core/model/CPrmGround.h"

#include <gtest/gtest.h>

#include "core/model/CPrmGrid.h"
#include "tests/core/model/RecordArchiveHelpers.h"

namespace cprmgroundtest {

// One stratum: (0, 10) to (100, 12), base point at x 40.
CPrmGround OneStratum() {
    CPrmGround g;
    g.m_dBaseX = 40;
    // 10.8 is the stratum line's height at x 40: 10 + (12 − 10) × 40 / 100.
    g.m_dBaseY = 10.8;
    g.m_dLeftX = 0;
    g.m_dRightX = 100;
    g.m_Row[0].leftY = 10;
    g.m_Row[0].rightY = 12;
    return g;
}

TEST(CPrmGround, StoredLayout) {
    CPrmGround g = OneStratum();
    g.m_nStrata = 1;
    g.m_Row[1] = {5, 6, 50, 4};
    g.m_Row[2].middleX = 77;  // unused rows are still stored

    CArchive w;
    // Base x, base y, left x, right x and the stratum count as int32 come first. Each row's four
    // doubles follow in the order leftY, rightY, middleX, middleY, as row 1's initializer shows.
    w << 40.0 << 10.8 << 0.0 << 100.0 << int32_t(1);
    w << 10.0 << 12.0 << UNDEF_VALUE << UNDEF_VALUE;
    w << 5.0 << 6.0 << 50.0 << 4.0;
    w << UNDEF_VALUE << UNDEF_VALUE << 77.0 << UNDEF_VALUE;
    for (int version : {1, 37}) {
        EXPECT_EQ(StoreRecord(g, version), w.GetBuffer());
        CPrmGround back;
        LoadRecord(back, w.GetBuffer(), version);
        EXPECT_TRUE(back.IsSame(&g));
        EXPECT_EQ(back.m_dBaseY, 10.8);  // stored as derived, not recomputed
    }
}

TEST(CPrmGround, IsSameCoversUnusedRows) {
    const CPrmGround a = OneStratum();
    CPrmGround b = OneStratum();
    // The modify flag plays no part in IsSame.
    b.SetModify();
    EXPECT_TRUE(a.IsSame(&b));
    b.m_Row[2].middleY = 1.0;
    EXPECT_FALSE(a.IsSame(&b));
    CPrmGround c;
    c.Copy(&b);
    // A fresh target does not take the source's modify flag through Copy.
    EXPECT_FALSE(c.IsModify());
    EXPECT_TRUE(c.IsSame(&b));
    c.m_nStrata = 2;
    EXPECT_FALSE(c.IsSame(&b));
}

TEST(CPrmGround, Validity) {
    CPrmGround fresh;
    EXPECT_FALSE(fresh.IsValid());
    CPrmGround g = OneStratum();
    EXPECT_TRUE(g.IsValid());  // middle point optional
    g.m_dBaseY = UNDEF_VALUE;  // base point outside the section
    EXPECT_FALSE(g.IsValid());

    g = OneStratum();
    g.m_nStrata = 1;
    EXPECT_FALSE(g.IsValid());  // row 2 now used and empty
    g.m_Row[1].leftY = 5;
    EXPECT_FALSE(g.IsValid());
    g.m_Row[1].rightY = 5;
    EXPECT_TRUE(g.IsValid());

    // An out-of-range count fails validation, yet GetUsedRowCount stays within 1 to 3, so indexing
    // m_Row with it stays in bounds.
    for (int bad : {-1, 3, UNDEF_INT}) {
        g.m_nStrata = bad;
        EXPECT_FALSE(g.IsValid()) << bad;
        EXPECT_GE(g.GetUsedRowCount(), 1);
        EXPECT_LE(g.GetUsedRowCount(), 3);
    }
}

TEST(CPrmGround, BasePointAndBottom) {
    CPrmGround g = OneStratum();
    EXPECT_TRUE(g.IsBasePointValid());
    EXPECT_EQ(g.GetBasePoint().x, 40);
    EXPECT_EQ(g.GetBasePoint().y, 10.8);
    g.m_dBaseY = UNDEF_VALUE;
    EXPECT_FALSE(g.IsBasePointValid());

    CPrmGrid grid;  // y min 0
    g.m_nStrata = 1;
    g.m_Row[1] = {-5, -4, UNDEF_VALUE, UNDEF_VALUE};
    // The result is the lowest y over the used rows, taken together with the grid's y min.
    EXPECT_EQ(g.GetBottomPosition(&grid), -5);
    g.m_Row[1].middleY = -6;  // a middle y counts even without its x
    EXPECT_EQ(g.GetBottomPosition(&grid), -6);
    g.m_nStrata = 0;  // row 2 unused
    // With only row 0 used, its lowest y of 10 is above the grid's 0, so 0 wins.
    EXPECT_EQ(g.GetBottomPosition(&grid), 0);
    grid.m_dYmin = 20;
    // At a y min of 20, row 0's 10 is lowest; with no grid, the rows alone decide.
    EXPECT_EQ(g.GetBottomPosition(&grid), 10);
    EXPECT_EQ(g.GetBottomPosition(nullptr), 10);
}

}  // namespace cprmgroundtest
