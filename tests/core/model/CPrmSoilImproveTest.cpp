/*
 * Tests CPrmSoilImprove, a use switch plus a set of block regions. The tests cover its layout,
 * which is stored from version 26 only, all-or-nothing loading, Copy/IsSame/IsValid/IsCalc, the
 * nearest-point queries and whether a region stays below a ground line. AddRegion adds rectangles
 * with enough constants to pass validation, and Ground gives a level surface at y 10 from x −100
 * to 100.
 */
#include "core/model/CPrmSoilImprove.h"

#include <gtest/gtest.h>

#include "core/geometry/CDPoly.h"
#include "tests/core/model/RecordArchiveHelpers.h"

namespace cprmsoilimprovetest {

// A closed rectangle region with complete constants.
void AddRegion(CPrmSoilImprove& r, double x1, double y1, double x2, double y2,
               const wchar_t* id = L"JIBANKAIRYO1") {
    CSpBlock b;
    for (CDPoint p : {CDPoint(x1, y1), CDPoint(x2, y1), CDPoint(x2, y2), CDPoint(x1, y2), CDPoint(x1, y1)})
        b.m_outline.AddNew(p);
    b.m_prop.m_id = id;
    b.m_prop.m_name = L"改良体";
    b.m_prop.m_gammaT = 18;
    b.m_prop.m_gammaSat = 19;
    b.m_prop.m_cDash = 50;
    b.m_prop.m_phiDash = 0;
    b.m_prop.m_kh = 0.15;
    r.m_Regions.AddBlock(&b);
}

CDPoly Ground() {
    CDPoly g;
    g.AddNew(-100, 10);
    g.AddNew(100, 10);
    return g;
}

TEST(CPrmSoilImprove, StoredLayoutByVersion) {
    CPrmSoilImprove r;
    r.m_nUse = 1;
    AddRegion(r, 0, 0, 5, 5);
    AddRegion(r, 10, 0, 15, 5, L"JIBANKAIRYO2");

    // Version 25 and earlier write nothing at all.
    EXPECT_TRUE(StoreRecord(r, 25).empty());
    for (int version : {26, 30, 31, 37}) {
        CArchive w;
        // The use flag as int32 is followed by the region set's own layout for that version.
        w << int32_t(1);
        r.m_Regions.Store(w, version);
        EXPECT_EQ(StoreRecord(r, version), w.GetBuffer()) << version;
        CPrmSoilImprove back;
        LoadRecord(back, w.GetBuffer(), version);
        EXPECT_TRUE(back.IsSame(&r)) << version;
    }

    CPrmSoilImprove old;
    // Loading an older version reads nothing and leaves the switch off and no regions.
    LoadRecord(old, {}, 25);
    EXPECT_EQ(old.m_nUse, 0);
    EXPECT_EQ(old.m_Regions.GetSize(), 0);
}

TEST(CPrmSoilImprove, TruncatedLoadChangesNothing) {
    CPrmSoilImprove r;
    r.m_nUse = 1;
    AddRegion(r, 0, 0, 5, 5);
    std::vector<uint8_t> bytes = StoreRecord(r, 37);
    bytes.resize(bytes.size() - 4);
    CPrmSoilImprove target;
    AddRegion(target, 1, 1, 2, 2);
    CArchive ar(bytes);
    EXPECT_THROW(target.Load(ar, 37), CArchiveException);
    // Load throws and leaves the target's switch and its one region as they were.
    EXPECT_EQ(target.m_nUse, 0);
    EXPECT_EQ(target.m_Regions.GetSize(), 1);
}

TEST(CPrmSoilImprove, CopyIsSameValid) {
    CPrmSoilImprove a;
    a.m_nUse = 1;
    AddRegion(a, 0, 0, 5, 5);
    CPrmSoilImprove b;
    b.SetModify();
    b.Copy(&a);
    EXPECT_TRUE(b.IsModify());
    EXPECT_TRUE(b.IsSame(&a));
    EXPECT_TRUE(b.IsCalc());
    EXPECT_TRUE(b.IsValid());
    b.m_Regions.GetAt(0)->m_prop.m_cDash = 60;
    EXPECT_FALSE(b.IsSame(&a));
    b.m_Regions.GetAt(0)->m_prop.m_gammaT = UNDEF_VALUE;
    EXPECT_FALSE(b.IsValid());
    b.m_nUse = 0;
    EXPECT_TRUE(b.IsValid());  // switched off: regions are not checked
    // IsCalc needs a use value of exactly 1; both 0 and 2 give false.
    EXPECT_FALSE(b.IsCalc());
    b.m_nUse = 2;
    EXPECT_FALSE(b.IsCalc());

    b.SetSoilParamKh(0.2);
    EXPECT_EQ(b.m_Regions.GetAt(0)->m_prop.m_kh, 0.2);
    // Init empties the region set.
    b.Init();
    EXPECT_EQ(b.m_Regions.GetSize(), 0);
}

TEST(CPrmSoilImprove, NearestPoints) {
    CPrmSoilImprove r;
    AddRegion(r, 0, 0, 4, 4);
    AddRegion(r, 8, 0, 12, 4, L"JIBANKAIRYO2");
    const CDPoint probe(6, 2);  // equally near both regions

    // Only the simple query honours the switch. GetNearPoint still projects onto the edge x 4, at
    // distance 2.
    EXPECT_FALSE(r.GetNearPointSimple(probe).IsValid());  // switch off
    CDPoint edge = r.GetNearPoint(probe);
    EXPECT_DOUBLE_EQ(edge.x, 4);
    EXPECT_DOUBLE_EQ(edge.y, 2);

    r.m_nUse = 1;
    // All four inner corners lie √8 away. In the outline order, (4,0) comes before (4,4).
    const CDPoint vertex = r.GetNearPointSimple(probe);
    EXPECT_DOUBLE_EQ(vertex.x, 4);  // the first region wins a tie
    EXPECT_DOUBLE_EQ(vertex.y, 0);
    // (8,4) is about 1.12 away, against about 3.01 for (4,4).
    const CDPoint right = r.GetNearPointSimple(CDPoint(7, 3.5));
    EXPECT_DOUBLE_EQ(right.x, 8);
    EXPECT_DOUBLE_EQ(right.y, 4);

    CPrmSoilImprove none;
    none.m_nUse = 1;
    // With no regions, both queries return an invalid point.
    EXPECT_FALSE(none.GetNearPointSimple(probe).IsValid());
    EXPECT_FALSE(none.GetNearPoint(probe).IsValid());
}

TEST(CPrmSoilImprove, RegionAgainstGround) {
    const CDPoly ground = Ground();
    CPrmSoilImprove r;
    AddRegion(r, 0, 0, 5, 10.0005);  // within the 0.001 m margin
    AddRegion(r, 0, 0, 5, 10.002);
    AddRegion(r, 0, 5, 5, 12);  // crosses the surface
    AddRegion(r, 0, 0, 5, 10);  // top on the surface
    // Region 0's top lies 0.0005 above the surface, inside the margin. Region 1 is 0.002 above it,
    // which fails.
    EXPECT_TRUE(r.IsImproveAreaUpperGround(0, &ground));
    EXPECT_FALSE(r.IsImproveAreaUpperGround(1, &ground));
    EXPECT_FALSE(r.IsImproveAreaUpperGround(2, &ground));
    EXPECT_TRUE(r.IsImproveAreaUpperGround(3, &ground));
    // Indexes 4 and −1 name no region, and the answer for them is true.
    EXPECT_TRUE(r.IsImproveAreaUpperGround(4, &ground));
    EXPECT_TRUE(r.IsImproveAreaUpperGround(-1, &ground));

    // Beyond the ground line's extent nothing is above it.
    AddRegion(r, 200, 50, 210, 60);
    // The check passes for this region, which lies beyond the ground line's x range.
    EXPECT_TRUE(r.IsImproveAreaUpperGround(5, &ground));
}

}  // namespace cprmsoilimprovetest
