/*
 * Tests CPrmReference, the design standard, the seismic coefficient kh and the options that steer
 * it. The tests cover the layout before and from version 7, Copy/IsSame/IsValid and ResetQuakeK's
 * lookup of kh in a CRefQuake table. They also cover the pattern count and special patterns each
 * standard gives, and the IsWdashNeed answer for each pattern and side.
 */
#include "core/model/CPrmReference.h"

#include <gtest/gtest.h>

#include "core/base/NumericValues.h"
#include "core/model/CRefQuake.h"
#include "tests/core/model/RecordArchiveHelpers.h"

namespace cprmreferencetest {

CPrmReference Sample() {
    CPrmReference r;
    r.m_nStandard = 1;
    r.m_nKhManual = 1;
    r.m_dKh = 0.175;
    r.m_nQuakeZone = 2;
    r.m_nBodyKind = 1;
    r.m_nFoundation = 1;
    r.m_nTableColumn = 1;
    r.m_nTerrainModel = 0;
    return r;
}

TEST(CPrmReference, StoredLayoutByVersion) {
    const CPrmReference r = Sample();
    CArchive v6;
    // The stored order is standard, manual-kh flag, kh as a double, quake zone, body kind,
    // foundation and table column. Version 7 appends the terrain model.
    v6 << int32_t(1) << int32_t(1) << 0.175 << int32_t(2) << int32_t(1) << int32_t(1) << int32_t(1);
    CArchive v7(v6);
    v7 << int32_t(0);
    EXPECT_EQ(StoreRecord(r, 6), v6.GetBuffer());
    EXPECT_EQ(StoreRecord(r, 7), v7.GetBuffer());
    EXPECT_EQ(StoreRecord(r, 37), v7.GetBuffer());

    CPrmReference back;
    LoadRecord(back, v7.GetBuffer(), 37);
    EXPECT_TRUE(back.IsSame(&r));

    // An older document keeps the detailed model the fresh case holds.
    CPrmReference old;
    LoadRecord(old, v6.GetBuffer(), 6);
    // A version 6 document has no terrain model, so it keeps the constructor's value.
    EXPECT_EQ(old.m_nTerrainModel, CPrmReference::MODEL_DETAIL);
    EXPECT_EQ(old.m_dKh, 0.175);
    EXPECT_EQ(old.m_nTableColumn, 1);
}

TEST(CPrmReference, CopyIsSameValid) {
    const CPrmReference r = Sample();
    CPrmReference c;
    EXPECT_FALSE(c.IsSame(&r));
    c.SetModify();
    c.Copy(&r);
    EXPECT_TRUE(c.IsModify());
    EXPECT_TRUE(c.IsSame(&r));
    // A one-ulp change in kh already breaks IsSame, so kh is compared exactly.
    c.m_dKh = 0.17500000000000002;
    EXPECT_FALSE(c.IsSame(&r));
    EXPECT_TRUE(c.IsValid());
    c.m_dKh = UNDEF_VALUE;
    EXPECT_FALSE(c.IsValid());
}

TEST(CPrmReference, ResetQuakeK) {
    const CRefQuake quake;
    CPrmReference r;
    r.m_nQuakeZone = 1;
    r.m_nBodyKind = 1;
    r.ResetQuakeK(&quake);
    // With the manual flag left at 0, kh is looked up in the default CRefQuake table from the
    // current standard, zone, body kind, foundation and table column.
    EXPECT_EQ(r.m_dKh, 0.12);
    r.m_nStandard = 1;
    r.m_nFoundation = 1;
    r.m_nTableColumn = 1;
    r.ResetQuakeK(&quake);
    EXPECT_EQ(r.m_dKh, 0.18);
    r.m_nStandard = 2;
    r.m_nQuakeZone = 2;
    r.ResetQuakeK(&quake);
    EXPECT_EQ(r.m_dKh, 0.10);
    r.m_nStandard = 3;
    r.m_nQuakeZone = 0;
    r.ResetQuakeK(&quake);
    EXPECT_EQ(r.m_dKh, 0.10);

    // A typed value stays even when the zone changes.
    r.m_nStandard = 0;
    r.m_nKhManual = 1;
    r.m_dKh = 0.22;
    r.m_nQuakeZone = 2;
    r.ResetQuakeK(&quake);
    EXPECT_EQ(r.m_dKh, 0.22);

    // A table index from outside gives an undefined kh, which validation then rejects.
    r.m_nKhManual = 0;
    // Zone 7 lies outside the table.
    r.m_nQuakeZone = 7;
    r.ResetQuakeK(&quake);
    EXPECT_FALSE(r.IsValid());
}

TEST(CPrmReference, PatternSets) {
    struct Case {
        int standard;
        int size;
        int complete;
        int liquid;
    } cases[] = {{0, 5, 0, 4}, {1, 4, 2, 3}, {2, 7, 4, 6}, {3, 0, -100, -100}, {-1, 0, -100, -100}};
    for (const Case& c : cases) {
        CPrmReference r;
        r.m_nStandard = c.standard;
        EXPECT_EQ(r.GetCalcPatternSize(), c.size);
        for (int p = -1; p < 8; ++p) {
            EXPECT_EQ(r.IsComplete(p), p == c.complete) << c.standard << " " << p;
            EXPECT_EQ(r.IsLiquid(p), p == c.liquid) << c.standard << " " << p;
        }
    }
}

TEST(CPrmReference, WdashNeed) {
    // Expected for side 0 (any option), side 1 option 0, side 1 option 1, side 2, per pattern.
    struct Case {
        int standard;
        const char* upstream;
        const char* downSaturated;
        const char* downSubmerged;
        const char* noSide;
    } cases[] = {
        {0, "00011", "01111", "00011", "01111"},
        {1, "0001", "1001", "0001", "1001"},
        {2, "0000011", "1111011", "0000011", "1111011"},
        {3, "11111", "11111", "11111", "11111"},
    };
    // Side 0 with option 0 or 1 gives the same answer.
    for (const Case& c : cases) {
        CPrmReference r;
        r.m_nStandard = c.standard;
        // All strings in a case share the length of the upstream string, which sets how many
        // patterns are checked.
        const int n = static_cast<int>(std::char_traits<char>::length(c.upstream));
        for (int p = 0; p < n; ++p) {
            EXPECT_EQ(r.IsWdashNeed(p, 0, 0), c.upstream[p] == '1') << c.standard << " p" << p;
            EXPECT_EQ(r.IsWdashNeed(p, 0, 1), c.upstream[p] == '1') << c.standard << " p" << p;
            // The call takes the pattern, the side and an option. For standard 0 pattern 1, side 1
            // needs it with option 0 but not with option 1.
            EXPECT_EQ(r.IsWdashNeed(p, 1, 0), c.downSaturated[p] == '1') << c.standard << " p" << p;
            EXPECT_EQ(r.IsWdashNeed(p, 1, 1), c.downSubmerged[p] == '1') << c.standard << " p" << p;
            // Side 2 is checked with option 1 only.
            EXPECT_EQ(r.IsWdashNeed(p, 2, 1), c.noSide[p] == '1') << c.standard << " p" << p;
        }
    }
}

}  // namespace cprmreferencetest
