/*
 * Tests CRepPoint, a circle result holding eight kinds of value for each of seven patterns and two
 * sides, plus a selection mark, a slip line, a radius and a depth per pattern, and one centre.
 * Filled gives every slot a distinct value, and HandWritten writes the byte layout that each
 * stored version is expected to have. The tests compare StoreRecord against that layout, load it
 * back, and check which fields each version restores. They also cover Init, IsEmpty, the table
 * columns of GetValue, the least stored size, loads from truncated bytes and deep copying.
 */
#include "core/results/CRepPoint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/core/model/RecordArchiveHelpers.h"

namespace creppointtest {

// A circle with a distinct value in every slot and a slip line per pattern.
CRepPoint Filled() {
    CRepPoint c;
    // Each slot gets 1000·k + 10·p + s + 0.5, so values[4][3][0] is 4030.5 and a misplaced index
    // shows up in the failing number.
    for (int k = 0; k < 8; ++k)
        for (int p = 0; p < 7; ++p)
            for (int s = 0; s < 2; ++s)
                c.values[k][p][s] = 1000.0 * k + 10.0 * p + s + 0.5;
    for (int p = 0; p < 7; ++p) {
        // The marks alternate between patterns: pattern 3 has selected[3][0] = 1 and
        // selected[3][1] = 0.
        c.selected[p][0] = p % 2;
        c.selected[p][1] = 1 - p % 2;
        c.radius[p] = 20.0 + p;
        c.depth[p] = 3.0 + p;
        CQuadCurve arc;
        // The arc is centred on the circle's centre set below, with a radius of 20 + p that
        // matches radius[p].
        arc.SetCircle(10.0, 120.0, 20.0 + p, 2);
        c.slipLines[p].AddData(CDPoint(-5.0 - p, 100.0), arc, 0);
        c.slipLines[p].AddData(CDPoint(25.0 + p, 100.0), 0);
    }
    // Flag 4 must survive the round trip, as the test below checks.
    c.centre = CDPoint(10.0, 120.0, 4);
    return c;
}

void WritePoint(CArchive& w, const CDPoint& p) {
    // A point is stored as x and y doubles followed by the flag as int32.
    w << p.x << p.y << int32_t(p.flag);
}

std::vector<uint8_t> HandWritten(const CRepPoint& c, int version) {
    CArchive w;
    // The record opens with two doubles written as 0.0, and StoreRecord must match this byte for
    // byte.
    w << 0.0 << 0.0;
    // Versions 1–4 store 4 patterns, 5–16 store 5, and 17 on store all 7.
    const int patterns = version < 5 ? 4 : version <= 16 ? 5 : 7;
    for (int p = 0; p < patterns; ++p) {
        for (int s = 0; s < 2; ++s) {
            for (int k = 0; k < 5; ++k)
                w << c.values[k][p][s];
            // The mark is written from version 2 on, and value kinds 5–7 only from version 27,
            // after the mark.
            if (version >= 2) w << int32_t(c.selected[p][s]);
            if (version >= 27) w << c.values[5][p][s] << c.values[6][p][s] << c.values[7][p][s];
        }
    }
    WritePoint(w, c.centre);
    // Versions up to 8 store one slip line, 9–16 store five and 17 on store seven.
    const int lines = version < 9 ? 1 : version <= 16 ? 5 : 7;
    for (int p = 0; p < lines; ++p) {
        // Each line is stored as its polyline, then its curves, then radius and depth.
        c.slipLines[p].GetPoly().Store(w);
        c.slipLines[p].GetCurves().Store(w);
        w << c.radius[p] << c.depth[p];
    }
    return w.GetBuffer();
}

TEST(CRepPoint, InitLeavesEverythingUndefined) {
    CRepPoint c = Filled();
    c.Init();
    for (int p = 0; p < 7; ++p) {
        for (int s = 0; s < 2; ++s) {
            for (int k = 0; k < 8; ++k)
                EXPECT_EQ(c.values[k][p][s], UNDEF_VALUE);
            EXPECT_EQ(c.selected[p][s], 0);
        }
        EXPECT_EQ(c.radius[p], UNDEF_VALUE);
        EXPECT_EQ(c.depth[p], UNDEF_VALUE);
        EXPECT_EQ(c.slipLines[p].GetSize(), 0);
        EXPECT_TRUE(c.IsEmpty(p));
    }
    EXPECT_FALSE(c.centre.IsValid());
    EXPECT_EQ(c.centre.flag, 0);
    EXPECT_TRUE(c.IsSame(nullptr));
    EXPECT_TRUE(c.IsValid());
    EXPECT_FALSE(c.IsModify());
}

TEST(CRepPoint, EmptyMeansNoResistingDrivingOrFs) {
    CRepPoint c;
    c.values[CRepPoint::VALUE_W][2][0] = 500.0;
    c.values[CRepPoint::VALUE_N][2][1] = 400.0;
    c.values[CRepPoint::VALUE_FS_PLAIN][2][1] = 1.3;
    EXPECT_TRUE(c.IsEmpty(2));
    for (int kind : {CRepPoint::VALUE_R, CRepPoint::VALUE_T, CRepPoint::VALUE_FS}) {
        for (int s = 0; s < 2; ++s) {
            CRepPoint d = c;
            d.values[kind][2][s] = 1.0;
            EXPECT_FALSE(d.IsEmpty(2)) << kind << " " << s;
            EXPECT_TRUE(d.IsEmpty(3));
        }
    }
}

TEST(CRepPoint, ValuesOfTheTableColumns) {
    const CRepPoint c = Filled();
    const int p = 3;
    // For pattern 3 the columns are selected[3][0] = 1 and selected[3][1] = 0, centre 10 and 120,
    // radius 23, depth 6, then values 4, 2 and 3 for side 0 (4030.5, 2030.5, 3030.5) and the same
    // for side 1.
    const double expected[] = {1.0,    0.0,    10.0,   120.0,  23.0,   6.0,
                               4030.5, 2030.5, 3030.5, 4031.5, 2031.5, 3031.5};
    for (int type = 0; type < 12; ++type)
        EXPECT_EQ(c.GetValue(p, type), expected[type]) << type;
    // A type outside 0–11, or pattern 7, past the last pattern, reads as undefined.
    EXPECT_EQ(c.GetValue(p, -1), UNDEF_VALUE);
    EXPECT_EQ(c.GetValue(p, 12), UNDEF_VALUE);
    EXPECT_EQ(c.GetValue(7, 2), UNDEF_VALUE);

    CRepPoint marked;
    marked.selected[0][1] = 5;  // any mark reads as 1
    EXPECT_EQ(marked.GetValue(0, 1), 1.0);
    EXPECT_EQ(marked.GetValue(0, 0), 0.0);

    // The key packs centre x, centre y, radius and depth at 1e12, 1e8, 1e4 and 1: 10e12 + 120e8 +
    // 23e4 + 6.
    EXPECT_EQ(c.GetUniqueKey(p), 10.0 * 1e12 + 120.0 * 1e8 + 23.0 * 1e4 + 6.0);
}

TEST(CRepPoint, StoredLayoutByVersion) {
    const CRepPoint c = Filled();
    // These versions sit on each side of every layout boundary in HandWritten.
    for (int version : {1, 2, 4, 5, 8, 9, 16, 17, 26, 27, 37}) {
        const std::vector<uint8_t> bytes = HandWritten(c, version);
        EXPECT_EQ(StoreRecord(c, version), bytes) << version;
        EXPECT_GE(bytes.size(), CRepPoint::GetMinStoredSize(version));

        CRepPoint back;
        LoadRecord(back, bytes, version);
        const int patterns = version < 5 ? 4 : version <= 16 ? 5 : 7;
        const int lines = version < 9 ? 1 : version <= 16 ? 5 : 7;
        for (int p = 0; p < 7; ++p) {
            for (int s = 0; s < 2; ++s) {
                for (int k = 0; k < 8; ++k) {
                    // A value comes back only if its pattern was stored and its kind is below 5 or
                    // the version is 27 or later.
                    const bool stored = p < patterns && (k < 5 || version >= 27);
                    EXPECT_EQ(back.values[k][p][s], stored ? c.values[k][p][s] : UNDEF_VALUE)
                        << version << " " << k << p << s;
                }
                EXPECT_EQ(back.selected[p][s], p < patterns && version >= 2 ? c.selected[p][s] : 0);
            }
            // Up to version 8 every pattern takes the one stored line.
            const int from = version <= 8 ? 0 : p;
            if (p < lines || version <= 8) {
                EXPECT_TRUE(back.slipLines[p].IsSame(c.slipLines[from])) << version << " " << p;
                EXPECT_EQ(back.radius[p], c.radius[from]);
                EXPECT_EQ(back.depth[p], c.depth[from]);
            } else {
                EXPECT_EQ(back.slipLines[p].GetSize(), 0) << version << " " << p;
                EXPECT_EQ(back.radius[p], UNDEF_VALUE);
            }
        }
        EXPECT_TRUE(back.centre == c.centre);
        EXPECT_EQ(back.centre.flag, 4);
    }
}

TEST(CRepPoint, LeastStoredSizeIsThatOfAnEmptyCircle) {
    // The count check of the loaders must never refuse a sound document.
    const CRepPoint empty;
    // An empty circle must store exactly the minimum, so that no real record can be shorter.
    for (int version = 1; version <= 37; ++version)
        EXPECT_EQ(StoreRecord(empty, version).size(), CRepPoint::GetMinStoredSize(version)) << version;
}

TEST(CRepPoint, DamagedRecordChangesNothing) {
    const std::vector<uint8_t> bytes = HandWritten(Filled(), 37);
    // The cuts fall after the first double, about a third in, and one byte short of the end.
    for (size_t cut : {size_t(8), bytes.size() / 3, bytes.size() - 1}) {
        CRepPoint target;
        // A preset radius shows whether a failed load wrote anything.
        target.radius[0] = 7.0;
        CArchive ar(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(cut)));
        EXPECT_THROW(target.Load(ar, 37), CArchiveException) << cut;
        EXPECT_EQ(target.radius[0], 7.0);
        EXPECT_EQ(target.values[0][0][0], UNDEF_VALUE);
        EXPECT_EQ(target.slipLines[0].GetSize(), 0);
    }
}

TEST(CRepPoint, CopyIsDeep) {
    const CRepPoint source = Filled();
    CRepPoint copy;
    copy.Copy(&source);
    EXPECT_EQ(HandWritten(copy, 37), HandWritten(source, 37));
    // Clearing the copy's line leaves the source's two points, so the lines are not shared.
    copy.slipLines[1].Init();
    EXPECT_EQ(source.slipLines[1].GetSize(), 2);
}

}  // namespace creppointtest
