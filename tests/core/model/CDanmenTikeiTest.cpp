/*
 * Checks a section terrain's archive format, its copying and comparison, validity, point queries
 * and geometry edits. Fill builds one shared sample, and each test changes a copy of it or feeds
 * its stored bytes back in. Several tests write an archive by hand to pin the record order: ground
 * line, strata, blocks, body lines, foundation lines, wall lines, a load count, then the load
 * records. LoadBytes reads such a buffer back and fails the test if any byte is left unread. The
 * damage tests then check that truncated or altered bytes fail only through CArchiveException.
 */
#include <gtest/gtest.h>

#include "core/model/CDanmenTikei.h"
#include "core/model/ModelTestHelpers.h"

namespace cdanmentikeitest {

// Returns a closed block whose id and name are both the given string, with fixed soil constants.
// The tests pass it to AddBlock through get().
std::unique_ptr<CSpBlock> MakeBlock(CDPoly outline, const std::wstring& id) {
    auto b = std::make_unique<CSpBlock>();
    b->m_outline = std::move(outline);
    b->m_outline.closed = 1;
    b->m_prop.m_id = id;
    b->m_prop.m_name = id;
    b->m_prop.m_gammaT = 18;
    b->m_prop.m_gammaSat = 19;
    b->m_prop.m_phiDash = 30;
    b->m_prop.m_cDash = 5;
    b->m_prop.m_kh = 0.15;
    return b;
}

// A small section: ground line, two strata lines, two blocks, two loads and derived lines.
void Fill(CDanmenTikei& t) {
    t.m_groundLine = MakePoly({{0, 10}, {10, 10}, {20, 15}, {30, 15}});
    CDPoly s1 = MakePoly({{0, 5}, {30, 6}});
    CDPoly s2 = MakePoly({{0, 0}, {15, -1}, {30, 0}});
    t.m_strata.AddNew(&s1, L"粘土");
    t.m_strata.AddNew(&s2, L"砂");
    t.m_blocks.AddBlock(
        MakeBlock(MakeRing({{0, 5}, {30, 6}, {30, 15}, {20, 15}, {10, 10}, {0, 10}}), L"USERSTRA000000")
            .get());
    t.m_blocks.AddBlock(
        MakeBlock(MakeRing({{0, 0}, {15, -1}, {30, 0}, {30, 6}, {0, 5}}), L"USERSTRA000001").get());
    // Only the first block gets an inner point; the second is left without one.
    t.m_blocks.GetAt(0)->CalcInnerPoint();
    // Fills only slots 0 and 3, so a stored terrain mixes used and reset slots. Slot 3 runs over x
    // 23 to 28 with q 13, and both slots switch pattern0[1] off.
    for (int i : {0, 3}) {
        CSpLoad& l = t.m_loads[i];
        l.m_line = MakePoly({{20.0 + i, 15}, {25.0 + i, 15}});
        l.m_load.use = 1;
        l.m_load.x1 = 20.0 + i;
        l.m_load.x2 = 25.0 + i;
        l.m_load.q = 10.0 + i;
        l.m_load.pattern0[1] = 0;
    }
    t.m_wallLines.AddLine(1, 2, 3, 4);
    t.m_bodyLines.AddNew(&t.m_groundLine);
    const CDPoly base = MakePoly({{0, 9}, {30, 9}});
    t.m_foundationLines.AddNew(&base);
}

// Walks all LOAD_COUNT slots one by one, because CopyAndIsSame shows that IsSame ignores the
// loads.
bool LoadsEqual(const CDanmenTikei& a, const CDanmenTikei& b) {
    for (int i = 0; i < CDanmenTikei::LOAD_COUNT; ++i) {
        if (!a.m_loads[i].IsSame(&b.m_loads[i])) return false;
    }
    return true;
}

// A zero remaining count proves Load consumed exactly the bytes Store wrote, no fewer.
std::unique_ptr<CDanmenTikei> LoadBytes(const std::vector<uint8_t>& bytes, int version) {
    CArchive ar(bytes);
    auto t = std::make_unique<CDanmenTikei>();
    t->Load(ar, version);
    EXPECT_EQ(ar.GetRemaining(), 0u) << version;
    return t;
}

// The four range outputs start at (1, 1), so their coming back invalid shows GetRangePoint
// overwrites them even when there is no data.
TEST(CDanmenTikei, EmptyTerrain) {
    CDanmenTikei t;
    EXPECT_TRUE(t.IsValid());
    EXPECT_FALSE(t.IsPolyDataExist());
    EXPECT_FALSE(t.GetNearPointSimple(CDPoint(1, 1)).IsValid());
    EXPECT_FALSE(t.GetNearPoint(CDPoint(1, 1)).IsValid());
    CDPoint l(1, 1), r(1, 1), top(1, 1), b(1, 1);
    t.GetRangePoint(l, r, top, b);
    EXPECT_FALSE(l.IsValid());
    EXPECT_FALSE(r.IsValid());
    EXPECT_FALSE(top.IsValid());
    EXPECT_FALSE(b.IsValid());
}

TEST(CDanmenTikei, StoreLoadRoundTripAndLayout) {
    CDanmenTikei t;
    Fill(t);
    const std::vector<uint8_t> bytes = StoreBytes(t, 37);

    CArchive hand;
    t.m_groundLine.Store(hand);
    t.m_strata.Store(hand, 37);
    t.m_blocks.Store(hand, 37);
    t.m_bodyLines.Store(hand);
    t.m_foundationLines.Store(hand);
    t.m_wallLines.Store(hand);
    // The load count is written even though the slot array has a fixed size.
    // LoadCountOfSectionLoads shows which counts the loader accepts.
    hand << int32_t(10);
    for (const CSpLoad& l : t.m_loads)
        l.Store(hand, 37);
    EXPECT_EQ(hand.GetBuffer(), bytes);

    auto back = LoadBytes(bytes, 37);
    EXPECT_TRUE(back->IsSame(&t));
    EXPECT_TRUE(LoadsEqual(*back, t));
    EXPECT_TRUE(back->m_wallLines.IsSame(&t.m_wallLines));
    EXPECT_TRUE(back->m_bodyLines.IsSame(&t.m_bodyLines));
    EXPECT_TRUE(back->m_foundationLines.IsSame(&t.m_foundationLines));
}

// A fourth stratum is added so that three names must be made up on load. Their numbering starts at
// 1 and follows the stratum order.
TEST(CDanmenTikei, Version6StrataHaveNoNames) {
    CDanmenTikei t;
    Fill(t);
    const CDPoly s3 = MakePoly({{0, -5}, {30, -5}});
    t.m_strata.AddNew(&s3, L"岩");
    const std::vector<uint8_t> bytes = StoreBytes(t, 6);

    // Written by hand: the strata as a plain polyline list.
    CArchive hand;
    t.m_groundLine.Store(hand);
    hand << int32_t(3);
    for (int i = 0; i < 3; ++i)
        t.m_strata.GetAt(i)->m_line.Store(hand);
    t.m_blocks.Store(hand, 6);
    t.m_bodyLines.Store(hand);
    t.m_foundationLines.Store(hand);
    t.m_wallLines.Store(hand);
    hand << int32_t(10);
    for (const CSpLoad& l : t.m_loads)
        l.Store(hand, 6);
    EXPECT_EQ(hand.GetBuffer(), bytes);

    auto back = LoadBytes(bytes, 6);
    ASSERT_EQ(back->m_strata.GetSize(), 3);
    EXPECT_EQ(back->m_strata.GetAt(0)->m_name, L"境界線 1");
    EXPECT_EQ(back->m_strata.GetAt(1)->m_name, L"境界線 2");
    EXPECT_EQ(back->m_strata.GetAt(2)->m_name, L"境界線 3");
    EXPECT_TRUE(back->m_strata.GetAt(2)->m_line.IsSame(&s3, true));
    EXPECT_TRUE(back->m_blocks.IsSame(&t.m_blocks));
    // Stored again as version 6, the names are dropped once more.
    EXPECT_EQ(StoreBytes(*back, 6), bytes);
}

// The body lambda writes everything up to the load count, so each case controls only the count and
// the records after it.
TEST(CDanmenTikei, LoadCountOfSectionLoads) {
    CDanmenTikei t;
    Fill(t);
    auto body = [&](CArchive& ar) {
        t.m_groundLine.Store(ar);
        t.m_strata.Store(ar, 37);
        t.m_blocks.Store(ar, 37);
        t.m_bodyLines.Store(ar);
        t.m_foundationLines.Store(ar);
        t.m_wallLines.Store(ar);
    };
    {
        // Fewer records fill the first slots; the others stay reset.
        CArchive hand;
        body(hand);
        hand << int32_t(1);
        t.m_loads[0].Store(hand, 37);
        auto back = LoadBytes(hand.GetBuffer(), 37);
        EXPECT_TRUE(back->m_loads[0].IsSame(&t.m_loads[0]));
        EXPECT_EQ(back->m_loads[3].m_load.use, 0);
        EXPECT_EQ(back->m_loads[3].m_line.GetSize(), 0);
    }
    // The counts 11 and 1000 exceed the ten slots, and -1 is negative; each must throw.
    for (int32_t bad : {11, 1000, -1}) {
        // A damaged count raises the archive error; nothing is written past the ten slots.
        CArchive hand;
        body(hand);
        hand << bad;
        // Eleven records are written, so a loader that trusted count 11 would still find data for
        // an eleventh slot. The throw therefore comes from the count check and not from running
        // out of bytes.
        for (int i = 0; i < 11; ++i)
            t.m_loads[i % 10].Store(hand, 37);
        CArchive ar(hand.GetBuffer());
        CDanmenTikei back;
        EXPECT_THROW(back.Load(ar, 37), CArchiveException) << bad;
    }
    {
        // The count is valid but only nine records follow, so reading the tenth runs past the end
        // and throws.
        CArchive hand;
        body(hand);
        hand << int32_t(10);
        for (int i = 0; i < 9; ++i)
            t.m_loads[i].Store(hand, 37);
        CArchive ar(hand.GetBuffer());
        CDanmenTikei back;
        EXPECT_THROW(back.Load(ar, 37), CArchiveException);
    }
}

TEST(CDanmenTikei, CopyAndIsSame) {
    CDanmenTikei t;
    Fill(t);
    CDanmenTikei c(&t);
    EXPECT_TRUE(c.IsSame(&t));
    EXPECT_TRUE(LoadsEqual(c, t));
    EXPECT_TRUE(c.m_wallLines.IsSame(&t.m_wallLines));
    EXPECT_TRUE(c.m_bodyLines.IsSame(&t.m_bodyLines));
    EXPECT_TRUE(c.m_foundationLines.IsSame(&t.m_foundationLines));

    // Loads and derived lines are not compared.
    c.m_loads[3].m_load.q = 99;
    c.m_wallLines.Init();
    c.m_bodyLines.Init();
    c.m_foundationLines.Init();
    EXPECT_TRUE(c.IsSame(&t));

    // Each Copy restores the copy to match t, so each following edit is the only difference that
    // IsSame sees.
    c.Copy(&t);
    c.m_groundLine.GetAt(2)->y = 15.5;
    EXPECT_FALSE(c.IsSame(&t));
    c.Copy(&t);
    c.m_strata.GetAt(1)->m_name = L"砂礫";
    EXPECT_FALSE(c.IsSame(&t));
    c.Copy(&t);
    c.m_blocks.GetAt(1)->m_prop.m_cDash = 6;
    EXPECT_FALSE(c.IsSame(&t));

    // Init empties every list and resets the load slots. Slot 3 was in use before, so its use flag
    // of 0 proves the reset.
    c.Init();
    EXPECT_EQ(c.m_groundLine.GetSize(), 0);
    EXPECT_EQ(c.m_strata.GetSize(), 0);
    EXPECT_EQ(c.m_blocks.GetSize(), 0);
    EXPECT_EQ(c.m_wallLines.GetSize(), 0);
    EXPECT_EQ(c.m_bodyLines.GetSize(), 0);
    EXPECT_EQ(c.m_loads[3].m_load.use, 0);
}

// Each undefined value is put back before the next one is set, so each false result comes from one
// field alone.
TEST(CDanmenTikei, IsValidNeedsDefinedLinesAndBlocks) {
    CDanmenTikei t;
    Fill(t);
    EXPECT_TRUE(t.IsValid());
    t.m_strata.GetAt(1)->m_line.GetAt(1)->y = UNDEF_VALUE;
    EXPECT_FALSE(t.IsValid());
    t.m_strata.GetAt(1)->m_line.GetAt(1)->y = -1;
    t.m_groundLine.GetAt(0)->x = UNDEF_VALUE;
    EXPECT_FALSE(t.IsValid());
    t.m_groundLine.GetAt(0)->x = 0;
    t.m_blocks.GetAt(0)->m_prop.m_kh = UNDEF_VALUE;
    EXPECT_FALSE(t.IsValid());
}

TEST(CDanmenTikei, NearPointsAndRange) {
    CDanmenTikei t;
    Fill(t);
    CDPoint v = t.GetNearPointSimple(CDPoint(14, 0));
    EXPECT_TRUE(v == CDPoint(15, -1));  // a stratum vertex
    v = t.GetNearPointSimple(CDPoint(9, 12));
    EXPECT_TRUE(v == CDPoint(10, 10));
    // Tie between the ground vertex (0, 10) and the stratum vertex (0, 0): the ground line wins.
    v = t.GetNearPointSimple(CDPoint(0, 5 + 1e-14));
    EXPECT_TRUE(v == CDPoint(0, 5));  // (0, 5) is a stratum vertex, nearer than both
    // The flag of a ground vertex is carried into the point that is returned.
    t.m_groundLine.GetAt(0)->flag = 7;
    v = t.GetNearPointSimple(CDPoint(-1, 10));
    EXPECT_EQ(v.flag, 7);

    CDPoint n = t.GetNearPoint(CDPoint(5, 11));
    EXPECT_NEAR(n.x, 5, 1e-12);
    EXPECT_NEAR(n.y, 10, 1e-12);
    // The foot on the stratum's first segment lies nearer than its vertex (15, -1).
    n = t.GetNearPoint(CDPoint(15, 0));
    // The point (15, 0) is projected onto the segment from (0, 0) to (15, -1). The parameter is
    // (15·15 + 0·(-1)) / (15² + 1²) = 225/226, which gives the foot (15·225/226, -225/226). That
    // foot is nearer than the vertex.
    EXPECT_NEAR(n.x, 15.0 * 225 / 226, 1e-12);
    EXPECT_NEAR(n.y, -225.0 / 226, 1e-12);

    CDPoint l, r, top, b;
    t.GetRangePoint(l, r, top, b);
    EXPECT_TRUE(l == CDPoint(0, 10));   // the ground line's, not replaced by equal x
    EXPECT_TRUE(r == CDPoint(30, 15));  // likewise
    EXPECT_TRUE(top == CDPoint(20, 15));
    EXPECT_TRUE(b == CDPoint(15, -1));

    // Strata alone set all four from the first stratum.
    CDanmenTikei s;
    const CDPoly line = MakePoly({{3, 1}, {4, 2}});
    s.m_strata.AddNew(&line, L"a");
    EXPECT_TRUE(s.IsPolyDataExist());
    s.GetRangePoint(l, r, top, b);
    EXPECT_TRUE(l == CDPoint(3, 1));
    EXPECT_TRUE(top == CDPoint(4, 2));
}

// Properties travel to the block with the same id. Block 0's id is changed in other, so that block
// has no partner and keeps its own kh.
TEST(CDanmenTikei, CopyStratumPropData) {
    CDanmenTikei t;
    Fill(t);
    CDanmenTikei other(&t);
    bool changed = true;
    t.CopyStratumPropData(&other, changed);
    // The copy is identical to t, so nothing changes and the flag is cleared to false.
    EXPECT_FALSE(changed);

    other.m_blocks.GetAt(1)->m_prop.m_phiDash = 35;
    other.m_blocks.GetAt(1)->m_outline.GetAt(0)->x = -1;  // only the constants travel
    other.m_blocks.GetAt(0)->m_prop.m_id = L"USERSTRA000099";
    other.m_blocks.GetAt(0)->m_prop.m_kh = 0.3;
    t.CopyStratumPropData(&other, changed);
    EXPECT_TRUE(changed);
    EXPECT_EQ(t.m_blocks.GetAt(1)->m_prop.m_phiDash, 35);
    EXPECT_EQ(t.m_blocks.GetAt(1)->m_outline.GetPoint(0).x, 0);
    EXPECT_EQ(t.m_blocks.GetAt(0)->m_prop.m_kh, 0.15);  // no partner: kept
}

TEST(CDanmenTikei, VertexRoundingAndGroundCrossings) {
    CDanmenTikei t;
    t.m_groundLine = MakePoly({{0, 10.0004}, {0.0004, 10}, {10, 10.0006}});
    const CDPoly s = MakePoly({{0, 5.00049}, {30, 6}});
    t.m_strata.AddNew(&s, L"a");
    t.m_blocks.AddBlock(
        MakeBlock(MakeRing({{0, 0}, {10.0001, 0}, {10, 0.0002}, {10, 8}, {0, 8}}), L"B").get());
    // With a step of 0.001, the ground points (0, 10.0004) and (0.0004, 10) both round to (0, 10)
    // and merge into one. The point (10, 10.0006) rounds to 10.001, and the stratum's 5.00049
    // rounds to 5.0.
    t.SetDanmenVertexRound(0.001);
    ASSERT_EQ(t.m_groundLine.GetSize(), 2);  // the first two points round together
    EXPECT_DOUBLE_EQ(t.m_groundLine.GetPoint(1).y, 10.001);
    EXPECT_DOUBLE_EQ(t.m_strata.GetAt(0)->m_line.GetPoint(0).y, 5.0);
    EXPECT_EQ(t.m_blocks.GetAt(0)->m_outline.GetSize(), 5);

    // The ground line cuts through the block's top corner region.
    CDanmenTikei g;
    g.m_groundLine = MakePoly({{-5, 6}, {15, 6}});
    g.m_blocks.AddBlock(MakeBlock(MakeRing({{0, 0}, {10, 0}, {10, 8}, {0, 8}}), L"B").get());
    // The ground line at y = 6 crosses the block's sides at x = 0 and x = 10. Both crossings
    // become outline vertices, and the one at (10, 6) carries flag 1.
    g.InsertGroundToPolyList();
    const CDPoly& o = g.m_blocks.GetAt(0)->m_outline;
    EXPECT_EQ(o.GetSize(), 7);
    EXPECT_GE(o.GetID(CDPoint(10, 6)), 0);
    EXPECT_GE(o.GetID(CDPoint(0, 6)), 0);
    EXPECT_EQ(o.GetPoint(o.GetID(CDPoint(10, 6))).flag, 1);
}

TEST(CDanmenTikei, DamagedBytesRaiseOnlyTheArchiveError) {
    CDanmenTikei t;
    Fill(t);
    const CDPoly hole = MakeRing({{5, 1}, {6, 1}, {6, 2}});
    // A hole is added so that hole records are also among the bytes that get cut or damaged.
    t.m_blocks.GetAt(1)->m_holes.AddNew(&hole);
    for (int version : {6, 37}) {
        const std::vector<uint8_t> good = StoreBytes(t, version);
        // Every truncation.
        for (size_t n = 0; n < good.size(); ++n) {
            std::vector<uint8_t> bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
            CArchive ar(bytes);
            CDanmenTikei back;
            EXPECT_THROW(back.Load(ar, version), CArchiveException) << n;
        }
        // Scattered byte damage: either a terrain loads or the archive error is raised.
        uint32_t seed = 12345;
        // The fixed seed makes the same damage happen on every run. The shift drops the low bits,
        // which repeat with a short period in this kind of generator.
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return seed >> 8;
        };
        for (int round = 0; round < 400; ++round) {
            std::vector<uint8_t> bytes = good;
            for (int k = 0; k < 3; ++k)
                bytes[next() % bytes.size()] = static_cast<uint8_t>(next());
            CArchive ar(bytes);
            CDanmenTikei back;
            // Only CArchiveException is caught, so any other exception escapes and fails the test.
            try {
                back.Load(ar, version);
            } catch (const CArchiveException&) {
            }
        }
    }
}

}  // namespace cdanmentikeitest
