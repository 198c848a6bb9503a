/*
 * Tests CPrmLoad::CreateLoad, which fills a CDanmenTikei's m_loads slots with the same index as
 * m_Load. A usable load gets a polyline along the ground line over its x range, plus a copy of its
 * values. Any other slot is cleared. The Terrain fixture supplies the ground line
 * (0,0)-(10,0)-(20,5)-(30,5) and puts leftover points and a use flag in every slot.
 */
#include <gtest/gtest.h>

#include "core/model/CDanmenTikei.h"
#include "core/model/CPrmLoad.h"

namespace cprmloadbuildtest {

tagLOAD MakeLoad(double x1, double x2, double q, int normal = 1, int seismic = 1) {
    tagLOAD l;
    l.use = 1;
    l.x1 = x1;
    l.x2 = x2;
    l.q = q;
    l.normal = normal;
    l.seismic = seismic;
    return l;
}

struct Terrain : ::testing::Test {
    CDanmenTikei t;
    void SetUp() override {
        for (CDPoint p : {CDPoint(0, 0), CDPoint(10, 0), CDPoint(20, 5), CDPoint(30, 5)})
            t.m_groundLine.AddNew(p);
        // Leftovers of an earlier build must go.
        for (CSpLoad& slot : t.m_loads) {
            slot.m_line.AddNew(1, 1);
            slot.m_line.AddNew(2, 2);
            slot.m_load.use = 1;
        }
    }
};

TEST_F(Terrain, FreshSetLeavesEverySlotEmpty) {
    CPrmLoad p;
    p.CreateLoad(&t);
    for (const CSpLoad& slot : t.m_loads) {
        EXPECT_EQ(slot.m_line.GetSize(), 0);
        EXPECT_EQ(slot.m_load.use, 0);
    }
}

TEST_F(Terrain, SlotsFollowTheirLoads) {
    CPrmLoad p;
    p.m_Load[1] = MakeLoad(15, 25, 10);
    p.m_Load[3] = MakeLoad(5, 8, 10);
    p.m_Load[3].use = 0;                                // not in use
    p.m_Load[4] = MakeLoad(12, 14, UNDEF_VALUE, 0, 0);  // valid without intensity
    p.m_Load[6] = MakeLoad(40, 50, 10);                 // off the ground line
    p.m_Load[8] = MakeLoad(5, UNDEF_VALUE, 10);         // invalid
    p.m_Load[9] = MakeLoad(8, 2, 7.5, 0, 1);            // right to left
    p.CreateLoad(&t);

    const CSpLoad& a = t.m_loads[1];
    // From 15 to 25: x 15 lies on the rising segment at 0 + 5 × (15 − 10) / 10 = 2.5. The vertex
    // (20,5) is kept, and the line ends at (25,5), giving 3 points.
    ASSERT_EQ(a.m_line.GetSize(), 3);
    EXPECT_DOUBLE_EQ(a.m_line.GetPoint(0).x, 15);
    EXPECT_DOUBLE_EQ(a.m_line.GetPoint(0).y, 2.5);
    EXPECT_DOUBLE_EQ(a.m_line.GetPoint(1).x, 20);
    EXPECT_DOUBLE_EQ(a.m_line.GetPoint(1).y, 5);
    EXPECT_DOUBLE_EQ(a.m_line.GetPoint(2).x, 25);
    EXPECT_DOUBLE_EQ(a.m_line.GetPoint(2).y, 5);
    EXPECT_TRUE(a.m_load.IsSame(p.m_Load[1]));

    // The range from 12 to 14 stays inside one segment, so the line has two points. The load gets
    // one even with no intensity and neither state set.
    EXPECT_EQ(t.m_loads[4].m_line.GetSize(), 2);
    EXPECT_TRUE(t.m_loads[4].m_load.IsSame(p.m_Load[4]));

    const CSpLoad& r = t.m_loads[9];
    // A range entered right to left still gets its line.
    ASSERT_EQ(r.m_line.GetSize(), 2);
    EXPECT_TRUE(r.m_load.IsSame(p.m_Load[9]));

    // Slots 0, 2, 5 and 7 hold no load; 3 is switched off, 6 lies beyond x 30 and 8 lacks x2. All
    // of them lose their leftovers.
    for (int i : {0, 2, 3, 5, 6, 7, 8}) {
        EXPECT_EQ(t.m_loads[i].m_line.GetSize(), 0) << i;
        EXPECT_EQ(t.m_loads[i].m_load.use, 0) << i;
    }
}

}  // namespace cprmloadbuildtest
