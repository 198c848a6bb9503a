/*
 * Checks CPrmSection in four groups. The first is its record: Init, Copy, IsSame, IsValid, and
 * Store and Load for each document version. The second is its point pickers. The third is
 * CreatePolygon, which turns the ground line and boundary lines into stratum blocks and carries
 * the properties of old blocks over to the new faces. The fourth is CreateDamModel, which derives
 * the slope, zone, wall and sheet lines of the body from picked points. The Section helper wraps
 * an initialised section and edits only its drawn terrain, and Poly and ExpectPoly build and
 * compare polylines from coordinate pairs. Many cases rely on the rule that a filled terrain
 * holding blocks takes over from the drawn terrain.
 */
#include "core/embankment/CPrmSection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/Archive.h"

namespace cprmsectiontest {

using Pts = std::vector<std::pair<double, double>>;

// Each pair becomes one point with a third argument of 0; the layout test reads that back as each
// point's flag.
CDPoly Poly(const Pts& pts) {
    CDPoly p;
    for (const auto& [x, y] : pts)
        p.AddNew(x, y, 0);
    return p;
}

// The count is asserted first, so a shorter polyline returns from this helper before any point
// past its end is read.
void ExpectPoly(const CDPoly& actual, const Pts& expected, double tol = 1e-9) {
    ASSERT_EQ(actual.GetSize(), static_cast<int>(expected.size()));
    for (int i = 0; i < actual.GetSize(); ++i) {
        EXPECT_NEAR(actual.GetPoint(i).x, expected[i].first, tol) << "point " << i;
        EXPECT_NEAR(actual.GetPoint(i).y, expected[i].second, tol) << "point " << i;
    }
}

// Ground, AddStratum and Blocks all work on m_DrawTikei; tests that need the filled terrain set it
// directly.
struct Section {
    CPrmSection s;
    Section() { s.Init(); }
    void Ground(const Pts& pts) { s.m_DrawTikei.m_groundLine = Poly(pts); }
    void AddStratum(const Pts& pts, const wchar_t* name = L"境界線") {
        const CDPoly line = Poly(pts);
        s.m_DrawTikei.m_strata.AddNew(&line, name);
    }
    // Init on the strata array removes every boundary line but leaves the ground line and the
    // blocks.
    void ClearStrata() { s.m_DrawTikei.m_strata.Init(); }
    CSpBlockArray& Blocks() { return s.m_DrawTikei.m_blocks; }
    CSpBlock* Block(int i) { return s.m_DrawTikei.m_blocks.GetAt(i); }
};

// The label point's height tells which stratum band a block lies in.
double InnerY(const CSpBlock* b) {
    return b->m_innerPoint.y;
}

// ---- record ----

TEST(CPrmSectionRecord, InitSetsBodyDefaultsAndClearsEverySectionItem) {
    CPrmSection s;
    s.Init();
    s.m_KeyPoints.AddNew(1.0, 2.0);
    s.m_ZonePoints.AddNew(3.0, 4.0);
    s.m_SheetLine.AddNew(5.0, 6.0);
    s.m_DrawTikei.m_groundLine.AddNew(0.0, 0.0);
    s.m_FillTikei.m_groundLine.AddNew(0.0, 0.0);
    s.m_Dam.m_nType = CPrmDam::TYPE_SHEET;
    s.m_bEditDisplay = s.m_bMatchDisplay = s.m_bSelectDisplay = true;
    s.m_pSelectLine = &s.m_KeyPoints;
    s.m_MarkPoint = CDPoint(1, 1);
    // SetModify and then Init: the modified flag must be cleared along with the content.
    s.SetModify();
    s.Init();
    EXPECT_FALSE(s.IsModify());
    EXPECT_EQ(s.m_KeyPoints.GetSize(), 0);
    EXPECT_EQ(s.m_ZonePoints.GetSize(), 0);
    EXPECT_EQ(s.m_SheetLine.GetSize(), 0) << "a reset case must not keep a stale sheet line";
    EXPECT_EQ(s.m_DrawTikei.m_groundLine.GetSize(), 0);
    EXPECT_EQ(s.m_FillTikei.m_groundLine.GetSize(), 0);
    EXPECT_EQ(s.m_Dam.m_nType, CPrmDam::TYPE_SLOPE);
    EXPECT_EQ(s.m_Dam.m_Body.nUpStage, 1);
    EXPECT_EQ(s.m_Dam.m_Body.nDownStage, 1);
    EXPECT_EQ(s.m_Dam.m_Layer.bUp, 0);
    EXPECT_EQ(s.m_Dam.m_Layer.bDown, 0);
    EXPECT_EQ(s.m_Dam.m_Block.bOn, 0);
    EXPECT_EQ(s.m_Dam.m_Sheet.nAuto, 1);
    EXPECT_FALSE(s.m_bEditDisplay || s.m_bMatchDisplay || s.m_bSelectDisplay);
    EXPECT_EQ(s.m_pSelectLine, nullptr);
    EXPECT_FALSE(s.m_MarkPoint.IsValid());
}

// A section with something in every stored item.
void Fill(CPrmSection& s) {
    s.Init();
    s.m_DrawTikei.m_groundLine = Poly({{0, 10}, {50, 10}});
    const CDPoly line = Poly({{0, 5}, {50, 5}});
    s.m_DrawTikei.m_strata.AddNew(&line, L"境界線 1");
    // The ground at 10 and the line at 5 give two blocks down to base 0. The loop then gives them
    // the constants that IsValid needs.
    ASSERT_TRUE(s.CreatePolygon(0));
    for (int i = 0; i < s.m_DrawTikei.m_blocks.GetSize(); ++i) {
        CStratumProp& p = s.m_DrawTikei.m_blocks.GetAt(i)->m_prop;
        p.m_gammaT = 18 + i;
        p.m_gammaSat = 19 + i;
        p.m_phiDash = 30;
        p.m_cDash = 5;
        p.m_kh = 0.15;
    }
    // The filled terrain starts as a copy and gets an extra ground point, so the drawn and filled
    // terrains differ in the record.
    s.m_FillTikei.Copy(&s.m_DrawTikei);
    s.m_FillTikei.m_groundLine.AddNew(60.0, 12.0);
    s.m_KeyPoints = Poly({{10, 10}, {20, 10}, {30, 10}, {40, 10}});
    s.m_ZonePoints = Poly({{12, 5}, {15, 9}, {17, 9}, {19, 5}});
    s.m_SheetLine = Poly({{1, 2}, {3, 4}, {5, 4}});
    s.m_Dam.m_nType = CPrmDam::TYPE_SHEET;
    s.m_Dam.m_Body.Hc = 12.5;
    s.m_Dam.m_dT = 0.75;
    // Distinct sheet values of 0.5, 1.0, and so on, so that a value stored in the wrong slot shows
    // up in the comparisons.
    for (int k = 0; k < DAMSHEET::VALUE_COUNT; ++k)
        s.m_Dam.m_Sheet.dVal[k] = 0.5 * (k + 1);
}

// The record bytes that Store writes for the given version.
std::vector<uint8_t> Bytes(const CPrmSection& s, int version) {
    CArchive ar;
    s.Store(ar, version);
    return ar.GetBuffer();
}

TEST(CPrmSectionRecord, CopyAndIsSameIncludeTheSheetLine) {
    CPrmSection a;
    Fill(a);
    CPrmSection b;
    b.Init();
    // The stale point in b must be replaced by Copy, not kept beside the copied line.
    b.m_SheetLine.AddNew(99.0, 99.0);
    b.Copy(&a);
    EXPECT_TRUE(b.IsSame(&a));
    ExpectPoly(b.m_SheetLine, {{1, 2}, {3, 4}, {5, 4}});

    b.m_SheetLine.GetAt(1)->y = 4.5;
    EXPECT_FALSE(b.IsSame(&a)) << "a changed sheet line must count as a change";
    b.Copy(&a);
    EXPECT_TRUE(b.IsSame(&a));

    // Each compared item on its own.
    auto differs = [&a](auto change) {
        CPrmSection c;
        c.Init();
        c.Copy(&a);
        change(c);
        return !c.IsSame(&a);
    };
    EXPECT_TRUE(differs([](CPrmSection& c) { c.m_KeyPoints.GetAt(0)->x += 1; }));
    EXPECT_TRUE(differs([](CPrmSection& c) { c.m_ZonePoints.AddNew(0.0, 0.0); }));
    EXPECT_TRUE(differs([](CPrmSection& c) { c.m_DrawTikei.m_groundLine.AddNew(70.0, 0.0); }));
    EXPECT_TRUE(differs([](CPrmSection& c) { c.m_FillTikei.m_blocks.Init(); }));
    EXPECT_TRUE(differs([](CPrmSection& c) { c.m_Dam.m_dT = 0.5; }));
    // Display state and derived lists are not part of the record.
    EXPECT_FALSE(differs([](CPrmSection& c) {
        c.m_bEditDisplay = true;
        c.m_SelectPoints.AddNew(1.0, 1.0);
        c.m_DrawTikei.m_bodyLines.AddNew();
    }));
}

TEST(CPrmSectionRecord, IsValidNeedsDefinedPickedPoints) {
    CPrmSection s;
    Fill(s);
    EXPECT_TRUE(s.IsValid());
    s.m_DrawTikei.m_blocks.GetAt(0)->m_prop.m_kh = UNDEF_VALUE;
    EXPECT_FALSE(s.IsValid());
    s.m_DrawTikei.m_blocks.GetAt(0)->m_prop.m_kh = 0.15;
    // AddNew with no arguments appends an undefined point, and that alone must make the key points
    // invalid.
    s.m_KeyPoints.AddNew();
    EXPECT_FALSE(s.IsValid());
    s.m_KeyPoints.RemoveAt(s.m_KeyPoints.GetSize() - 1);
    s.m_ZonePoints.GetAt(2)->y = UNDEF_VALUE;
    EXPECT_FALSE(s.IsValid());
    s.m_ZonePoints.GetAt(2)->y = 9;
    // A ground point with an undefined x fails validation as well.
    s.m_DrawTikei.m_groundLine.AddNew(UNDEF_VALUE, 3);
    EXPECT_FALSE(s.IsValid());
}

TEST(CPrmSectionRecord, StoredLayoutByVersion) {
    CPrmSection s;
    Fill(s);
    // Version 16 has no filled terrain, 17 adds it, 28 adds the sheet line, and 27 and 37 lie on
    // either side of that.
    for (int version : {16, 17, 27, 28, 37}) {
        SCOPED_TRACE(version);
        // The items in their stored order, each in its own record form.
        CArchive expected;
        s.m_DrawTikei.Store(expected, version);
        s.m_KeyPoints.Store(expected);
        s.m_ZonePoints.Store(expected);
        s.m_Dam.Store(expected, version);
        if (version >= 17) s.m_FillTikei.Store(expected, version);
        if (version >= 28) s.m_SheetLine.Store(expected);
        EXPECT_EQ(Bytes(s, version), expected.GetBuffer());

        CPrmSection t;
        t.Init();
        // These values are absent from older records and must survive a load of those versions.
        t.m_FillTikei.m_groundLine = Poly({{7, 7}});
        t.m_SheetLine = Poly({{8, 8}});
        CArchive in(Bytes(s, version));
        t.Load(in, version);
        // Nothing is left over, so Load reads exactly what Store wrote for that version.
        EXPECT_EQ(in.GetRemaining(), 0u);
        EXPECT_TRUE(t.m_DrawTikei.IsSame(&s.m_DrawTikei));
        EXPECT_TRUE(t.m_KeyPoints.IsSame(&s.m_KeyPoints, true));
        EXPECT_TRUE(t.m_ZonePoints.IsSame(&s.m_ZonePoints, true));
        if (version >= 17)
            EXPECT_TRUE(t.m_FillTikei.IsSame(&s.m_FillTikei));
        else
            ExpectPoly(t.m_FillTikei.m_groundLine, {{7, 7}});  // older documents keep what was there
        if (version >= 28) {
            // Read into an emptied line: never appended to what the line held.
            ExpectPoly(t.m_SheetLine, {{1, 2}, {3, 4}, {5, 4}});
            EXPECT_TRUE(t.IsSame(&s));
        } else {
            ExpectPoly(t.m_SheetLine, {{8, 8}});
        }
    }
}

TEST(CPrmSectionRecord, LoadReplacesWhatTheMembersHeld) {
    CPrmSection s;
    Fill(s);
    CPrmSection t;
    Fill(t);  // same content already present: a load that appended would double it
    CArchive in(Bytes(s, 37));
    t.Load(in, 37);
    EXPECT_TRUE(t.IsSame(&s));
    EXPECT_EQ(t.m_DrawTikei.m_blocks.GetSize(), 2);
    EXPECT_EQ(t.m_KeyPoints.GetSize(), 4);
}

TEST(CPrmSectionRecord, SheetLineIsTheLastRecordFromVersion28) {
    CPrmSection s;
    Fill(s);
    const std::vector<uint8_t> v27 = Bytes(s, 27);
    const std::vector<uint8_t> v28 = Bytes(s, 28);
    // Version 28 adds the sheet record of the body and the body's sheet line, then the sheet
    // line of the section: header, area, closed flag, count and 20 bytes a point.
    const size_t sectionSheet = 4 + 8 + 4 + 4 + 3 * 20;
    const size_t bodySheet = 8 * 8 + 4 + (4 + 8 + 4 + 4);
    ASSERT_EQ(v28.size(), v27.size() + bodySheet + sectionSheet);
    // Only the final 80 bytes are parsed, because the section's sheet line is written after
    // everything else.
    CArchive tail(std::vector<uint8_t>(v28.end() - static_cast<long>(sectionSheet), v28.end()));
    int32_t header = -1, closed = -1, count = -1, flag = -1;
    double area = -1, x = 0, y = 0;
    tail >> header >> area >> closed >> count;
    EXPECT_EQ(header, 0);
    EXPECT_EQ(closed, 0);
    ASSERT_EQ(count, 3);
    const Pts expected = {{1, 2}, {3, 4}, {5, 4}};
    for (const auto& [ex, ey] : expected) {
        // Each point is two doubles and a 4-byte flag: 20 bytes.
        tail >> x >> y >> flag;
        EXPECT_EQ(x, ex);
        EXPECT_EQ(y, ey);
        EXPECT_EQ(flag, 0);
    }
}

TEST(CPrmSectionRecord, TruncatedDocumentRaisesAndKeepsTheSheetLine) {
    CPrmSection s;
    Fill(s);
    std::vector<uint8_t> bytes = Bytes(s, 37);
    // Cutting 7 bytes leaves the last sheet point short. The load throws, and m_SheetLine must
    // keep its earlier points, so the line is replaced only once its record has been read in full.
    bytes.resize(bytes.size() - 7);
    CPrmSection t;
    t.Init();
    t.m_SheetLine = Poly({{8, 8}});
    CArchive in(bytes);
    EXPECT_THROW(t.Load(in, 37), CArchiveException);
    ExpectPoly(t.m_SheetLine, {{8, 8}});
}

TEST(CPrmSectionQueries, EditBottomAndPickers) {
    Section f;
    // With no ground line there is no bottom and nothing to pick.
    EXPECT_EQ(f.s.GetEditBottom(), UNDEF_VALUE);
    EXPECT_FALSE(f.s.GetNearPoint(CDPoint(1, 1)).IsValid());
    EXPECT_FALSE(f.s.GetNearPointSimple(CDPoint(1, 1)).IsValid());
    f.Ground({{0, 10}, {20, 10}, {40, 12}});
    // The bottom is the lowest y of the drawn lines: 10 from the ground points.
    EXPECT_DOUBLE_EQ(f.s.GetEditBottom(), 10);
    f.AddStratum({{5, 9}, {15, 3}, {30, 9}});
    EXPECT_DOUBLE_EQ(f.s.GetEditBottom(), 3) << "a stratum line below the ground sets the bottom";

    // GetNearPointSimple returns the nearest vertex: (16, 2) gives the stratum vertex (15, 3).
    const CDPoint v = f.s.GetNearPointSimple(CDPoint(16, 2));
    EXPECT_DOUBLE_EQ(v.x, 15);
    EXPECT_DOUBLE_EQ(v.y, 3);
    // GetNearPoint snaps onto a line. From (10, 11) the ground at (10, 10) is 1 away, while the
    // stratum at x = 10 is at y = 6, so the ground wins.
    const CDPoint p = f.s.GetNearPoint(CDPoint(10, 11));
    EXPECT_NEAR(p.x, 10, 1e-9);
    EXPECT_NEAR(p.y, 10, 1e-9);

    // With a filled terrain that holds blocks the pickers work on it.
    f.s.m_FillTikei.m_groundLine = Poly({{0, 20}, {40, 20}});
    CSpBlock block;
    block.m_outline = Poly({{0, 0}, {40, 0}, {40, 20}, {0, 20}, {0, 0}});
    f.s.m_FillTikei.m_blocks.AddBlock(&block);
    // The filled ground vertex (0, 20) is chosen. The nearer block corner (0, 0) is not, so block
    // outlines are not picked from.
    EXPECT_DOUBLE_EQ(f.s.GetNearPointSimple(CDPoint(16, 2)).y, 20);
    EXPECT_DOUBLE_EQ(f.s.GetEditBottom(), 3) << "the bottom is always the drawn terrain's";
}

// ---- strata recognition ----

TEST(CPrmSectionStrata, GroundAloneGivesOneBlockDownToTheBase) {
    Section f;
    f.Ground({{0, 10}, {30, 10}, {50, 20}, {100, 20}});
    ASSERT_TRUE(f.s.CreatePolygon(0));
    EXPECT_TRUE(f.s.GetError().empty());
    ASSERT_EQ(f.Blocks().GetSize(), 1);
    const CSpBlock* b = f.Block(0);
    // The first new block gets counter 1 in the padded identifier and the default name with 1.
    EXPECT_EQ(b->m_prop.m_id, L"USERSTRA000001");
    EXPECT_EQ(b->m_prop.m_name, L"地層1");
    // Trapezoid area: 100 x 10 plus the raised part 20 x 10 / 2 + 50 x 10.
    EXPECT_NEAR(std::fabs(b->m_outline.GetArea()), 1000 + 100 + 500, 1e-6);
    // A label point is always set for a new block.
    EXPECT_TRUE(b->m_innerPoint.IsValid());
}

TEST(CPrmSectionStrata, NewFacesAreOrderedTopDownAndNamed) {
    Section f;
    f.Ground({{0, 10}, {100, 10}});
    f.AddStratum({{0, 7}, {100, 7}});
    f.AddStratum({{0, 3}, {100, 3}});
    ASSERT_TRUE(f.s.CreatePolygon(0));
    ASSERT_EQ(f.Blocks().GetSize(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f.Block(i)->m_prop.m_id, L"USERSTRA00000" + std::to_wstring(i + 1));
        EXPECT_EQ(f.Block(i)->m_prop.m_name, L"地層" + std::to_wstring(i + 1));
        // New faces start with their soil constants undefined.
        EXPECT_EQ(f.Block(i)->m_prop.m_gammaT, UNDEF_VALUE);
    }
    // Blocks come top down: label heights above 7, between 3 and 7, and below 3.
    EXPECT_GT(InnerY(f.Block(0)), 7);
    EXPECT_GT(InnerY(f.Block(1)), 3);
    EXPECT_LT(InnerY(f.Block(1)), 7);
    EXPECT_LT(InnerY(f.Block(2)), 3);
}

TEST(CPrmSectionStrata, RecognisingTwiceIsStable) {
    Section f;
    f.Ground({{0, 10}, {40, 10}, {60, 16}, {100, 16}});
    f.AddStratum({{0, 6}, {100, 8}});
    f.AddStratum({{20, 6.4}, {50, 2}, {100, 2}});
    // A base of -5 puts the bottom edge below the lowest boundary line at 2.
    ASSERT_TRUE(f.s.CreatePolygon(-5));
    ASSERT_EQ(f.Blocks().GetSize(), 3);
    // The engineer enters soils and renames one stratum.
    const wchar_t* soils[] = {L"盛土", L"粘性土", L"砂礫"};
    for (int i = 0; i < 3; ++i) {
        f.Block(i)->m_prop.m_soilName = soils[i];
        f.Block(i)->m_prop.m_gammaT = 17 + i;
    }
    f.Block(1)->m_prop.m_name = L"沖積粘土";
    // A snapshot of the edited blocks that every later recognition must reproduce.
    CSpBlockArray before;
    before.Copy(&f.Blocks());

    // Two more rounds: identifiers, names, properties and outlines must not drift.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(f.s.CreatePolygon(-5));
        ASSERT_EQ(f.Blocks().GetSize(), 3);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(f.Block(i)->m_prop.m_id, before.GetAt(i)->m_prop.m_id);
            EXPECT_EQ(f.Block(i)->m_prop.m_name, before.GetAt(i)->m_prop.m_name);
            EXPECT_TRUE(f.Block(i)->m_prop.IsSame(&before.GetAt(i)->m_prop));
            EXPECT_TRUE(f.Block(i)->m_outline.IsSamePolygon(&before.GetAt(i)->m_outline));
        }
    }
}

TEST(CPrmSectionStrata, SplitStratumKeepsSoilAndGetsAFreshIdentifier) {
    Section f;
    f.Ground({{0, 10}, {100, 10}});
    f.AddStratum({{0, 6}, {100, 6}});
    ASSERT_TRUE(f.s.CreatePolygon(0));
    ASSERT_EQ(f.Blocks().GetSize(), 2);
    f.Block(0)->m_prop.m_soilName = L"盛土";
    f.Block(0)->m_prop.m_gammaT = 18;
    f.Block(1)->m_prop.m_soilName = L"基礎地盤";
    f.Block(1)->m_prop.m_gammaT = 20;

    // A new boundary line splits the lower stratum.
    f.AddStratum({{0, 3}, {100, 3}});
    ASSERT_TRUE(f.s.CreatePolygon(0));
    ASSERT_EQ(f.Blocks().GetSize(), 3);
    // The untouched top block keeps identifier 1 and its soil.
    EXPECT_EQ(f.Block(0)->m_prop.m_id, L"USERSTRA000001");
    EXPECT_EQ(f.Block(0)->m_prop.m_soilName, L"盛土");
    // Both pieces carry the old constants and name; only the first keeps the identifier.
    for (int i : {1, 2}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f.Block(i)->m_prop.m_soilName, L"基礎地盤");
        EXPECT_EQ(f.Block(i)->m_prop.m_gammaT, 20);
        EXPECT_EQ(f.Block(i)->m_prop.m_name, L"地層2");
    }
    // The upper piece keeps the old identifier 2, and the lower piece gets 3, the next one unused.
    EXPECT_GT(InnerY(f.Block(1)), InnerY(f.Block(2)));
    EXPECT_EQ(f.Block(1)->m_prop.m_id, L"USERSTRA000002");
    EXPECT_EQ(f.Block(2)->m_prop.m_id, L"USERSTRA000003");

    // Splitting the top one: its lower piece takes the first free number at or after its place.
    f.AddStratum({{0, 8}, {100, 8}});
    ASSERT_TRUE(f.s.CreatePolygon(0));
    ASSERT_EQ(f.Blocks().GetSize(), 4);
    std::vector<std::wstring> ids;
    for (int i = 0; i < 4; ++i)
        ids.push_back(f.Block(i)->m_prop.m_id);
    // The new piece at place 2 finds 2 and 3 held by the blocks below, so it gets 4.
    EXPECT_EQ(ids, (std::vector<std::wstring>{L"USERSTRA000001", L"USERSTRA000004", L"USERSTRA000002",
                                              L"USERSTRA000003"}));
    // The piece between 6 and 8 continues the top block, so it gets that block's soil.
    EXPECT_EQ(f.Block(1)->m_prop.m_soilName, L"盛土");
    EXPECT_EQ(f.Block(2)->m_prop.m_soilName, L"基礎地盤");
}

TEST(CPrmSectionStrata, RemovedLineMergesBlocksAndKeepsTheSoilThatStays) {
    Section f;
    f.Ground({{0, 10}, {100, 10}});
    f.AddStratum({{0, 3}, {100, 3}});
    ASSERT_TRUE(f.s.CreatePolygon(0));
    ASSERT_EQ(f.Blocks().GetSize(), 2);
    f.Block(0)->m_prop.m_soilName = L"粘性土";
    f.Block(0)->m_prop.m_c = 12;
    f.Block(1)->m_prop.m_soilName = L"砂";
    f.Block(1)->m_prop.m_c = 0;
    const std::wstring topId = f.Block(0)->m_prop.m_id;

    // Removing the only boundary line leaves one face, from the ground at 10 down to base 0.
    f.ClearStrata();
    ASSERT_TRUE(f.s.CreatePolygon(0));
    ASSERT_EQ(f.Blocks().GetSize(), 1);
    const CSpBlock* merged = f.Block(0);
    // The merged block's label point lies in the old upper stratum, which it continues.
    ASSERT_GT(InnerY(merged), 3);
    EXPECT_EQ(merged->m_prop.m_soilName, L"粘性土");
    EXPECT_EQ(merged->m_prop.m_c, 12);
    // The merged face keeps the upper block's identifier and drops the lower block's properties.
    EXPECT_EQ(merged->m_prop.m_id, topId);
    EXPECT_NEAR(std::fabs(merged->m_outline.GetArea()), 1000, 1e-6);
}

TEST(CPrmSectionStrata, FacesOutsideEveryOldBlockGetDefaultsAndFreeNames) {
    // The second name equals the default name that counter 2 would give, which forces the fresh
    // name on.
    for (const wchar_t* topName : {L"表土", L"地層2"}) {
        SCOPED_TRACE(topName);
        Section f;
        f.Ground({{0, 10}, {100, 10}});
        f.AddStratum({{0, 5}, {100, 5}});
        // An earlier block that covered only the upper stratum, drawn from another corner.
        CSpBlock old;
        // The outline starts at a different corner from the new face, so matching must not depend
        // on where a ring begins.
        old.m_outline = Poly({{100, 10}, {0, 10}, {0, 5}, {100, 5}, {100, 10}});
        old.m_prop.m_name = topName;
        old.m_prop.m_id = L"USERSTRA000002";
        old.m_prop.m_soilName = L"表土";
        old.m_prop.m_gammaT = 16;
        f.Blocks().AddBlock(&old);
        ASSERT_TRUE(f.s.CreatePolygon(0));
        ASSERT_EQ(f.Blocks().GetSize(), 2);
        const CStratumProp& top = f.Block(0)->m_prop;
        EXPECT_EQ(top.m_id, L"USERSTRA000002");
        EXPECT_EQ(top.m_name, topName);
        EXPECT_EQ(top.m_gammaT, 16);
        const CStratumProp& fresh = f.Block(1)->m_prop;
        // Its counter position 2 is taken by the block above: the next free number.
        EXPECT_EQ(fresh.m_id, L"USERSTRA000003");
        // The fresh default name skips one already held, so it moves from 2 to 3.
        EXPECT_EQ(fresh.m_name, std::wstring(topName) == L"地層2" ? L"地層3" : L"地層2");
        EXPECT_TRUE(fresh.m_soilName.empty());
        EXPECT_EQ(fresh.m_gammaT, UNDEF_VALUE);
        // A face with no old block gets the white colour.
        EXPECT_EQ(fresh.m_color, CStratumProp::COLOR_WHITE);
    }
}

TEST(CPrmSectionStrata, MatchedBlocksKeepTheOrderOfTheOldBlocks) {
    // The engineer's block list runs bottom up: recognising again keeps that order, not the
    // top-down order of the new faces.
    Section f;
    f.Ground({{0, 10}, {100, 10}});
    CSpBlock lower;
    lower.m_outline = Poly({{0, 0}, {100, 0}, {100, 5}, {0, 5}, {0, 0}});
    lower.m_prop.m_id = L"LOWER";
    lower.CalcInnerPoint();
    CSpBlock upper;
    upper.m_outline = Poly({{0, 5}, {100, 5}, {100, 10}, {0, 10}, {0, 5}});
    upper.m_prop.m_id = L"UPPER";
    upper.CalcInnerPoint();
    f.Blocks().AddBlock(&lower);
    f.Blocks().AddBlock(&upper);
    f.AddStratum({{0, 5}, {100, 5}});
    ASSERT_TRUE(f.s.CreatePolygon(0));
    ASSERT_EQ(f.Blocks().GetSize(), 2);
    EXPECT_EQ(f.Block(0)->m_prop.m_id, L"LOWER");
    EXPECT_EQ(f.Block(1)->m_prop.m_id, L"UPPER");
    // The label heights confirm that LOWER is still the lower face, not just renamed.
    EXPECT_LT(InnerY(f.Block(0)), InnerY(f.Block(1)));
}

TEST(CPrmSectionStrata, PiecesOfOneOldBlockFollowTheLastOldBlockAroundThem) {
    // Old blocks that overlap: the whole section, and a band over its upper half. A new line
    // splits the section; both pieces continue the first old block, the upper one with its
    // identifier. The upper piece's label point lies in the band too (a later old block), so the
    // lower piece is put first, and takes the first free identifier.
    Section f;
    f.Ground({{0, 10}, {100, 10}});
    CSpBlock whole;
    whole.m_outline = Poly({{0, 0}, {100, 0}, {100, 10}, {0, 10}, {0, 0}});
    whole.m_prop.m_id = L"USERSTRA000001";
    whole.m_prop.m_name = L"盛土";
    whole.m_prop.m_gammaT = 18;
    whole.CalcInnerPoint();
    CSpBlock band;
    band.m_outline = Poly({{0, 5}, {100, 5}, {100, 10.5}, {0, 10.5}, {0, 5}});
    band.m_prop.m_id = L"USERSTRA000007";
    band.m_prop.m_gammaT = 19;
    band.CalcInnerPoint();
    f.Blocks().AddBlock(&whole);
    f.Blocks().AddBlock(&band);
    f.AddStratum({{0, 5}, {100, 5}});
    ASSERT_TRUE(f.s.CreatePolygon(0));
    ASSERT_EQ(f.Blocks().GetSize(), 2);
    EXPECT_LT(InnerY(f.Block(0)), 5);
    EXPECT_GT(InnerY(f.Block(1)), 5);
    // The band's identifier 7 is not reused, because no piece continues the band.
    EXPECT_EQ(f.Block(0)->m_prop.m_id, L"USERSTRA000002");
    EXPECT_EQ(f.Block(1)->m_prop.m_id, L"USERSTRA000001");
    // Both pieces carry the first old block's name and 18, not the band's 19.
    for (int i : {0, 1}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(f.Block(i)->m_prop.m_name, L"盛土");
        EXPECT_EQ(f.Block(i)->m_prop.m_gammaT, 18);
    }
}

TEST(CPrmSectionStrata, ClearsTheFilledTerrainOnlyOnSuccess) {
    Section f;
    f.Ground({{0, 10}, {100, 10}});
    f.s.m_FillTikei.m_groundLine = Poly({{0, 12}, {100, 12}});
    ASSERT_TRUE(f.s.CreatePolygon(0));
    // A successful recognition empties the filled terrain's ground line.
    EXPECT_EQ(f.s.m_FillTikei.m_groundLine.GetSize(), 0);
}

TEST(CPrmSectionStrata, NoGroundLineChangesNothing) {
    Section f;
    CSpBlock block;
    block.m_outline = Poly({{0, 0}, {1, 0}, {1, 1}, {0, 0}});
    f.Blocks().AddBlock(&block);
    f.s.m_FillTikei.m_groundLine = Poly({{0, 12}, {100, 12}});
    EXPECT_FALSE(f.s.CreatePolygon(0));
    // The failure leaves its message in GetError. The old block and the filled ground line stay as
    // they were.
    EXPECT_EQ(f.s.GetError(), L"地形線がありません。");
    EXPECT_EQ(f.Blocks().GetSize(), 1);
    EXPECT_EQ(f.s.m_FillTikei.m_groundLine.GetSize(), 2);
}

TEST(CPrmSectionStrata, BadDrawingsEndWithAMessageAndChangeNothing) {
    struct Case {
        const char* what;
        Pts ground;
        std::vector<Pts> strata;
        double base;
        bool mustFail;  // otherwise the builder may make sound blocks of it
    };
    const std::vector<Case> cases = {
        {"a single ground point", {{0, 10}}, {}, 0, true},
        {"a vertical ground line", {{5, 0}, {5, 10}}, {}, -5, true},
        {"undefined base level", {{0, 10}, {100, 10}}, {}, UNDEF_VALUE, true},
        {"ground crossing itself", {{0, 10}, {50, 10}, {40, 15}, {45, 5}, {100, 10}}, {}, 0, true},
        {"overhanging ground", {{0, 10}, {50, 10}, {40, 15}, {100, 15}}, {}, 0, false},
        {"boundary line crossing itself",
         {{0, 10}, {100, 10}},
         {{{0, 5}, {60, 5}, {50, 8}, {55, 2}, {100, 5}}},
         0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Section f;
        f.Ground(c.ground);
        for (const Pts& s : c.strata)
            f.AddStratum(s);
        CSpBlock block;
        block.m_outline = Poly({{0, 0}, {1, 0}, {1, 1}, {0, 0}});
        block.m_prop.m_id = L"OLD";
        f.Blocks().AddBlock(&block);
        f.s.m_FillTikei.m_groundLine = Poly({{0, 12}, {100, 12}});
        // An undefined base must fail, like the degenerate ground lines.
        const bool ok = f.s.CreatePolygon(c.base);
        if (c.mustFail) {
            EXPECT_FALSE(ok);
        }
        if (ok) {
            // When the builder could make sense of it the blocks must be sound.
            EXPECT_TRUE(f.s.GetError().empty());
            for (int i = 0; i < f.Blocks().GetSize(); ++i)
                EXPECT_GT(f.Block(i)->m_outline.GetArea(), 0);
        } else {
            EXPECT_FALSE(f.s.GetError().empty());
            // On failure the old block and the filled ground line are left exactly as they were.
            ASSERT_EQ(f.Blocks().GetSize(), 1);
            EXPECT_EQ(f.Block(0)->m_prop.m_id, L"OLD");
            EXPECT_EQ(f.s.m_FillTikei.m_groundLine.GetSize(), 2);
        }
    }
}

TEST(CPrmSectionStrata, DanglingBoundaryLineDoesNotHangOrCrash) {
    Section f;
    f.Ground({{0, 10}, {100, 10}});
    f.AddStratum({{20, 5}, {80, 5}});  // reaches neither end
    f.AddStratum({{0, 3}, {100, 3}});
    const bool ok = f.s.CreatePolygon(0);
    // Either outcome is accepted. There were no old blocks, so a failure must leave none.
    if (ok) {
        EXPECT_GE(f.Blocks().GetSize(), 2);
    } else {
        EXPECT_FALSE(f.s.GetError().empty());
        EXPECT_EQ(f.Blocks().GetSize(), 0);
    }
}

// ---- equivalent body ----

// An embankment drawn on flat ground: upstream 1:2 from (20, 0) to the crest corner (40, 10),
// crest to (46, 10), downstream 1:1.5 to the toe (61, 0).
void DamGround(Section& f) {
    f.Ground({{0, 0}, {20, 0}, {40, 10}, {46, 10}, {61, 0}, {80, 0}});
}

TEST(CPrmSectionBody, UniformBodyFromKeyPoints) {
    Section f;
    DamGround(f);
    f.s.m_Dam.m_nType = CPrmDam::TYPE_UNIFORM;
    // Picked a little off the line, and the upstream pair right to left.
    f.s.m_KeyPoints = Poly({{40, 10.3}, {20, 0.2}, {40, 10}, {61, -0.4}});
    f.s.m_Dam.m_Body.Bb = 41;
    // A leftover block line must be cleared when the type has no block.
    f.s.m_Dam.m_Line[CPrmDam::LINE_BLOCK] = Poly({{1, 1}, {2, 2}});
    f.s.CreateDamModel(10, UNDEF_VALUE);
    const CPrmDam& dam = f.s.m_Dam;
    ExpectPoly(dam.m_Line[CPrmDam::LINE_UPSLOPE], {{20, 0}, {40, 10}});
    ExpectPoly(dam.m_Line[CPrmDam::LINE_DOWNSLOPE], {{40, 10}, {46, 10}, {61, 0}});
    EXPECT_EQ(dam.m_Line[CPrmDam::LINE_BLOCK].GetSize(), 0);
    EXPECT_EQ(dam.m_Line[CPrmDam::LINE_ZONE].GetSize(), 0);
    // Bb is reset, Hc takes the 10 passed in, and dT takes the undefined thickness passed in.
    EXPECT_EQ(dam.m_Body.Bb, UNDEF_VALUE);
    EXPECT_EQ(dam.m_Body.Hc, 10);
    EXPECT_EQ(dam.m_dT, UNDEF_VALUE);
    EXPECT_TRUE(dam.GetError().empty());

    const CDanmenTikei& t = f.s.m_DrawTikei;
    ASSERT_EQ(t.m_bodyLines.GetSize(), 1);
    // The body line is the upstream slope followed by the downstream slope, so the crest corner
    // (40, 10) appears twice.
    ExpectPoly(*t.m_bodyLines.GetAt(0), {{20, 0}, {40, 10}, {40, 10}, {46, 10}, {61, 0}});
    ASSERT_EQ(t.m_foundationLines.GetSize(), 1);
    // The foundation keeps both toes but drops the ground between them: (40, 10) and (46, 10) lie
    // under the body.
    ExpectPoly(*t.m_foundationLines.GetAt(0), {{0, 0}, {20, 0}, {61, 0}, {80, 0}});
    EXPECT_EQ(t.m_wallLines.GetSize(), 0);

    // The same with the upstream pair given left to right, and a ground drawn right to left.
    Section g;
    g.Ground({{80, 0}, {61, 0}, {46, 10}, {40, 10}, {20, 0}, {0, 0}});
    g.s.m_Dam.m_nType = CPrmDam::TYPE_UNIFORM;
    g.s.m_KeyPoints = Poly({{20, 0}, {40, 10}, {61, 0}, {40, 10}});
    g.s.CreateDamModel(10, UNDEF_VALUE);
    // Reversed picks and a ground drawn right to left must give the same slopes as before.
    EXPECT_TRUE(g.s.m_Dam.m_Line[CPrmDam::LINE_UPSLOPE].IsSame(&dam.m_Line[CPrmDam::LINE_UPSLOPE], true));
    EXPECT_TRUE(g.s.m_Dam.m_Line[CPrmDam::LINE_DOWNSLOPE].IsSame(&dam.m_Line[CPrmDam::LINE_DOWNSLOPE], true));
}

TEST(CPrmSectionBody, InclinedZoneBody) {
    Section f;
    DamGround(f);
    f.s.m_Dam.m_nType = CPrmDam::TYPE_SLOPE;
    f.s.m_KeyPoints = Poly({{20, 0}, {40, 10}, {40, 10}, {61, 0}});
    // The zone's feet are (24, 0) and (30, 0), and its top is (36, 8) to (40, 8).
    f.s.m_ZonePoints = Poly({{24, 0}, {36, 8}, {40, 8}, {30, 0}});
    f.s.CreateDamModel(10, UNDEF_VALUE);
    const CPrmDam& dam = f.s.m_Dam;
    // The zone ring starts at its upper-left corner. Bd2 is the top width, 40 - 36 = 6.
    ExpectPoly(dam.m_Line[CPrmDam::LINE_ZONE], {{36, 8}, {40, 8}, {30, 0}, {24, 0}});
    EXPECT_DOUBLE_EQ(dam.m_Zone.Bd2, 6);
    const CDanmenTikei& t = f.s.m_DrawTikei;
    ASSERT_EQ(t.m_bodyLines.GetSize(), 2);
    // The zone outline is added as a second body line.
    ExpectPoly(*t.m_bodyLines.GetAt(1), {{36, 8}, {40, 8}, {30, 0}, {24, 0}});
    ASSERT_EQ(t.m_foundationLines.GetSize(), 1);
    // The zone feet 24 and 30 are inserted into the foundation between the toes.
    ExpectPoly(*t.m_foundationLines.GetAt(0), {{0, 0}, {20, 0}, {24, 0}, {30, 0}, {61, 0}, {80, 0}});

    // Three zone points: a ring of three and no base width.
    f.s.m_ZonePoints = Poly({{24, 0}, {36, 8}, {30, 0}});
    f.s.CreateDamModel(10, UNDEF_VALUE);
    ExpectPoly(dam.m_Line[CPrmDam::LINE_ZONE], {{36, 8}, {30, 0}, {24, 0}});
    EXPECT_EQ(dam.m_Zone.Bd2, UNDEF_VALUE);
    // An undefined zone point leaves the zone line empty.
    f.s.m_ZonePoints = Poly({{24, 0}, {36, 8}, {40, UNDEF_VALUE}, {30, 0}});
    f.s.CreateDamModel(10, UNDEF_VALUE);
    EXPECT_EQ(dam.m_Line[CPrmDam::LINE_ZONE].GetSize(), 0);
    // With the zone dropped, only the main body line is left.
    EXPECT_EQ(f.s.m_DrawTikei.m_bodyLines.GetSize(), 1);
}

TEST(CPrmSectionBody, SurfaceWallFaceOnTheUpstreamSlope) {
    Section f;
    DamGround(f);
    f.s.m_Dam.m_nType = CPrmDam::TYPE_FACEBLOCK;
    f.s.m_KeyPoints = Poly({{20, 0}, {40, 10}, {40, 10}, {61, 0}});
    f.s.CreateDamModel(10, 1.0);
    // The thickness passed in is stored as dT.
    EXPECT_EQ(f.s.m_Dam.m_dT, 1.0);
    // The slope 1:2 offset by 1 m: the face runs parallel from the ground at x = 20 - sqrt 5
    // up to the crest level at x = 40 - sqrt 5, then along the crest to the corner.
    const double r5 = std::sqrt(5.0);
    const CDLineArray& wall = f.s.m_DrawTikei.m_wallLines;
    ASSERT_EQ(wall.GetSize(), 3);
    // (20 - 1/√5, 2/√5) is the toe moved 1 along the slope's normal (-1, 2)/√5. The first two
    // segments lie on one parallel line, split at that point.
    const Pts face = {{20 - r5, 0}, {20 - 1 / r5, 2 / r5}, {40 - r5, 10}, {40, 10}};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(wall.GetLine(k).GetStartPoint().x, face[k].first, 1e-9);
        EXPECT_NEAR(wall.GetLine(k).GetStartPoint().y, face[k].second, 1e-9);
        EXPECT_NEAR(wall.GetLine(k).GetEndPoint().x, face[k + 1].first, 1e-9);
        EXPECT_NEAR(wall.GetLine(k).GetEndPoint().y, face[k + 1].second, 1e-9);
    }
    // A zero or undefined thickness removes the wall.
    for (double t : {0.0, UNDEF_VALUE}) {
        f.s.CreateDamModel(10, t);
        EXPECT_EQ(f.s.m_DrawTikei.m_wallLines.GetSize(), 0);
    }
}

void ExpectWall(const CDLineArray& wall, const Pts& face) {
    // n segments must join n + 1 face points, end to end.
    ASSERT_EQ(wall.GetSize() + 1, static_cast<int>(face.size()));
    for (int k = 0; k < wall.GetSize(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(wall.GetLine(k).GetStartPoint().x, face[k].first, 1e-9);
        EXPECT_NEAR(wall.GetLine(k).GetStartPoint().y, face[k].second, 1e-9);
        EXPECT_NEAR(wall.GetLine(k).GetEndPoint().x, face[k + 1].first, 1e-9);
        EXPECT_NEAR(wall.GetLine(k).GetEndPoint().y, face[k + 1].second, 1e-9);
    }
}

TEST(CPrmSectionBody, SurfaceWallByHand) {
    // T = sqrt 5 moves the 1:2 slope by (-1, 2): the face is (19, 2) - (39, 12), which reaches
    // the crest level 10 at x = 35.
    const double t = std::sqrt(5.0);
    {
        SCOPED_TRACE("flat ground: the face is extended back down to the ground at (15, 0)");
        Section f;
        DamGround(f);
        f.s.m_Dam.m_nType = CPrmDam::TYPE_FACEBLOCK;
        f.s.m_KeyPoints = Poly({{20, 0}, {40, 10}, {40, 10}, {61, 0}});
        f.s.CreateDamModel(10, t);
        // Going down from (19, 2) at 1:2, y falls by 2 as x falls by 4, giving (15, 0).
        ExpectWall(f.s.m_DrawTikei.m_wallLines, {{15, 0}, {19, 2}, {35, 10}, {40, 10}});
    }
    {
        SCOPED_TRACE("key point 2 on the crest: the wall still ends at the crest corner");
        Section f;
        DamGround(f);
        f.s.m_Dam.m_nType = CPrmDam::TYPE_FACEBLOCK;
        f.s.m_KeyPoints = Poly({{20, 0}, {42, 10}, {42, 10}, {61, 0}});
        f.s.CreateDamModel(10, t);
        // The picked point lies on the crest, so the crest corner (40, 10) is added to the
        // upstream line before it.
        ExpectPoly(f.s.m_Dam.m_Line[CPrmDam::LINE_UPSLOPE], {{20, 0}, {40, 10}, {42, 10}});
        ExpectWall(f.s.m_DrawTikei.m_wallLines, {{15, 0}, {19, 2}, {35, 10}, {40, 10}});
    }
    {
        SCOPED_TRACE("a bump in front of the toe: the face starts where it leaves the ground");
        Section f;
        f.Ground({{0, 0}, {16, 0}, {19, 4}, {20, 0}, {40, 10}, {46, 10}, {61, 0}, {80, 0}});
        f.s.m_Dam.m_nType = CPrmDam::TYPE_FACEBLOCK;
        f.s.m_KeyPoints = Poly({{20, 0}, {40, 10}, {40, 10}, {61, 0}});
        f.s.CreateDamModel(10, t);
        // The face y = 2 + (x - 19) / 2 leaves the bump's flank y = 4 - 4 (x - 19) at x = 19 + 4/9.
        ExpectWall(f.s.m_DrawTikei.m_wallLines, {{19 + 4.0 / 9, 2 + 2.0 / 9}, {35, 10}, {40, 10}});
    }
}

TEST(CPrmSectionBody, KeyPointAboveAnOverhangKeepsItsOwnHeight) {
    Section f;
    f.Ground({{0, 0}, {10, 0}, {20, 10}, {18, 12}, {30, 12}});
    f.s.m_Dam.m_nType = CPrmDam::TYPE_UNIFORM;
    // Only the first two key points are given.
    f.s.m_KeyPoints = Poly({{5, 3}, {19, 11}});
    f.s.CreateDamModel(12, UNDEF_VALUE);
    // (5, 3) drops to the ground at (5, 0). At x = 19 the ground lies at 9, 11 and 12; (19, 11) is
    // on the overhang and keeps height 11.
    ExpectPoly(f.s.m_Dam.m_Line[CPrmDam::LINE_UPSLOPE], {{5, 0}, {10, 0}, {20, 10}, {19, 11}});
    EXPECT_EQ(f.s.m_Dam.m_Line[CPrmDam::LINE_DOWNSLOPE].GetSize(), 0) << "key points 3 and 4 missing";
    EXPECT_TRUE(f.s.m_Dam.GetError().empty()) << "missing points are the validation's to report";

    // Picked above the overhang but off the line: no slope line, and a message says why.
    f.s.m_KeyPoints = Poly({{5, 3}, {19, 11.5}});
    f.s.CreateDamModel(12, UNDEF_VALUE);
    EXPECT_EQ(f.s.m_Dam.m_Line[CPrmDam::LINE_UPSLOPE].GetSize(), 0);
    EXPECT_FALSE(f.s.m_Dam.GetError().empty());
}

TEST(CPrmSectionBody, RebuildWithItsOwnHeightAndThicknessKeepsThem) {
    Section f;
    DamGround(f);
    f.s.m_Dam.m_nType = CPrmDam::TYPE_FACEBLOCK;
    f.s.m_KeyPoints = Poly({{20, 0}, {40, 10}, {40, 10}, {61, 0}});
    f.s.CreateDamModel(10.25, 0.6);
    // Passing back the stored height and thickness must leave both unchanged, with no rounding or
    // offset added.
    f.s.CreateDamModel(f.s.m_Dam.m_Body.Hc, f.s.m_Dam.m_dT);
    EXPECT_EQ(f.s.m_Dam.m_Body.Hc, 10.25);
    EXPECT_EQ(f.s.m_Dam.m_dT, 0.6);
}

TEST(CPrmSectionBody, WorksOnTheFilledTerrainWhenItHoldsBlocks) {
    Section f;
    DamGround(f);
    // A stale body line on the drawn terrain must go once the filled terrain is used.
    f.s.m_DrawTikei.m_bodyLines.AddNew();
    f.s.m_FillTikei.m_groundLine = Poly({{0, 2}, {20, 2}, {40, 10}, {46, 10}, {61, 0}, {80, 0}});
    CSpBlock block;
    block.m_outline = Poly({{0, 0}, {80, 0}, {80, 2}, {0, 2}, {0, 0}});
    f.s.m_FillTikei.m_blocks.AddBlock(&block);
    f.s.m_Dam.m_nType = CPrmDam::TYPE_UNIFORM;
    f.s.m_KeyPoints = Poly({{20, 0}, {40, 10}, {40, 10}, {61, 0}});
    f.s.CreateDamModel(10, UNDEF_VALUE);
    // The toe snaps to the filled ground, which is 2 at x = 20.
    ExpectPoly(f.s.m_Dam.m_Line[CPrmDam::LINE_UPSLOPE], {{20, 2}, {40, 10}});
    EXPECT_EQ(f.s.m_DrawTikei.m_bodyLines.GetSize(), 0);
    EXPECT_EQ(f.s.m_FillTikei.m_bodyLines.GetSize(), 1);
}

void SheetFixture(Section& f, double z2x, double z2y) {
    DamGround(f);
    f.s.m_Dam.m_nType = CPrmDam::TYPE_SHEET;
    f.s.m_KeyPoints = Poly({{20, 0}, {40, 10}, {40, 10}, {61, 0}});
    // Z1 is fixed at (24, 2); Z2 comes from the test.
    f.s.m_ZonePoints = Poly({{24, 2}, {z2x, z2y}});
    double* r = f.s.m_Dam.m_Sheet.dVal;
    r[0] = 0.3;
    r[1] = 0.4;
    r[2] = 2;    // toe length
    r[3] = 1;    // toe depth
    r[4] = 1.5;  // toe gradient
    r[5] = 1;    // berm width
    r[6] = 1;    // sheet gradient
    r[7] = 0.5;  // top berm
    f.s.m_Dam.m_Sheet.nAuto = 1;
}

TEST(CPrmSectionBody, SheetBodyStaircaseByHand) {
    // Face gradient a = 9 / 4.5 = 2 against the sheet's 1: step height G = 1 / (2 - 1) = 1.
    Section f;
    SheetFixture(f, 33, 6.5);
    f.s.CreateDamModel(10, UNDEF_VALUE);
    // The toe runs from 24 - 1.5 × 1 - 2 = 20.5 at 2 - 1 = 1. Whole steps (berm 1, rise 1) reach y
    // = 6. A half step, s = 0.5, reaches Z2, and then comes the top berm of 0.5.
    const Pts sheet = {{20.5, 1}, {22.5, 1}, {24, 2}, {25, 2}, {26, 3},   {27, 3},   {28, 4},
                       {29, 4},   {30, 5},   {31, 5}, {32, 6}, {32.5, 6}, {33, 6.5}, {33.5, 6.5}};
    ExpectPoly(f.s.m_SheetLine, sheet);
    ExpectPoly(f.s.m_Dam.m_Line[CPrmDam::LINE_SHEET], sheet);
    // The virtual zone: a band 1 m wide along Z1-Z2.
    ExpectPoly(f.s.m_ZonePoints, {{24, 2}, {33, 6.5}, {34, 6.5}, {25, 2}});
    // The zone outline starts at Z2 and closes back to it.
    ExpectPoly(f.s.m_Dam.m_Line[CPrmDam::LINE_ZONE], {{33, 6.5}, {34, 6.5}, {25, 2}, {24, 2}, {33, 6.5}});
    EXPECT_DOUBLE_EQ(f.s.m_Dam.m_Zone.Bd2, 1);
    // Types other than 1 and 2 add no zone outline and no zone feet.
    EXPECT_EQ(f.s.m_DrawTikei.m_bodyLines.GetSize(), 1);
    ExpectPoly(*f.s.m_DrawTikei.m_foundationLines.GetAt(0), {{0, 0}, {20, 0}, {61, 0}, {80, 0}});

    // Continued horizontally to the left edge and up at 1:1 to the slope surface at (34, 7).
    CDPoly full;
    f.s.CreateBentoniteAutoLineNot(&full);
    Pts expected = {{0, 1}};
    expected.insert(expected.end(), sheet.begin(), sheet.end());
    // The 1:1 line x = 33.5 + (y - 6.5) meets the upstream face x = 20 + 2y at y = 7, which is
    // (34, 7).
    expected.push_back({34, 7});
    ExpectPoly(full, expected);
    ExpectPoly(f.s.m_SheetLine, sheet);  // the section itself is not changed
}

TEST(CPrmSectionBody, HandDrawnSheetRunsUpToTheLastCrossingAlongX) {
    // The ground drawn right to left with a hill beyond the body: the line up from the sheet's
    // end at 1:3 meets the crest at (44, 10) and the hill at (122, 36); the crossings are taken
    // left to right and the sheet runs up to the last.
    Section f;
    f.Ground({{150, 60}, {80, 0}, {61, 0}, {46, 10}, {40, 10}, {20, 0}, {0, 0}});
    f.s.m_Dam.m_nType = CPrmDam::TYPE_SHEET;
    f.s.m_Dam.m_Sheet.nAuto = 0;
    f.s.m_Dam.m_Sheet.dVal[6] = 3;
    f.s.m_SheetLine = Poly({{24, 2}, {33.5, 6.5}});
    CDPoly full;
    f.s.CreateBentoniteAutoLineNot(&full);
    // The hand-drawn line gets no toe. It is run level to x = 0 from its first point (24, 2).
    ExpectPoly(full, {{0, 2}, {24, 2}, {33.5, 6.5}, {122, 36}});
}

TEST(CPrmSectionBody, SheetWholeStepsAndShortRise) {
    Section f;
    SheetFixture(f, 34, 7);
    f.s.CreateDamModel(10, UNDEF_VALUE);
    // Z2 (34, 7): a = 10 / 5 = 2 and G = 1. Whole steps end exactly at Z2, so no zero-length part
    // step is added and the top berm follows directly.
    ExpectPoly(f.s.m_SheetLine, {{20.5, 1},
                                 {22.5, 1},
                                 {24, 2},
                                 {25, 2},
                                 {26, 3},
                                 {27, 3},
                                 {28, 4},
                                 {29, 4},
                                 {30, 5},
                                 {31, 5},
                                 {32, 6},
                                 {33, 6},
                                 {34, 7},
                                 {34.5, 7}});

    // A rise lower than one step: only the scaled step, then the top berm.
    Section g;
    SheetFixture(g, 25, 2.5);  // a = 2, G = 1, f = 0.5
    g.s.CreateDamModel(10, UNDEF_VALUE);
    // With Z2 (25, 2.5) no whole step fits, so a berm of 0.5 and a rise of 0.5 reach Z2, then the
    // top berm of 0.5.
    ExpectPoly(g.s.m_SheetLine, {{20.5, 1}, {22.5, 1}, {24, 2}, {24.5, 2}, {25, 2.5}, {25.5, 2.5}});
}

TEST(CPrmSectionBody, SheetCornersToTheLastBit) {
    // Each corner is measured from the one before: berm end x + r6, rise end x + r6 + G n.
    // Decimal values whose sums round differently when grouped otherwise.
    Section f;
    SheetFixture(f, 34.6, 7);
    f.s.m_ZonePoints = Poly({{24.1, 2}, {34.6, 7}});
    double* r = f.s.m_Dam.m_Sheet.dVal;
    r[5] = 0.7;
    r[6] = 1.1;
    f.s.CreateDamModel(10, UNDEF_VALUE);

    const double x1 = 24.1, y1 = 2, x2 = 34.6, y2 = 7;
    const double a = (x2 - x1) / (y2 - y1);
    const double g = r[5] / (a - r[6]);
    std::vector<CDPoint> expected = {CDPoint(x1 - r[4] * r[3] - r[2], y1 - r[3]),
                                     CDPoint(x1 - r[4] * r[3], y1 - r[3]), CDPoint(x1, y1)};
    double x = x1;
    double y = y1;
    // The expected corners repeat the builder's order of sums exactly, because EXPECT_EQ below
    // allows no rounding difference.
    while (y <= y2 - g) {
        expected.emplace_back(x + r[5], y);
        expected.emplace_back(x + r[5] + g * r[6], y + g);
        x = x + r[5] + g * r[6];
        y = y + g;
    }
    // s is the fraction of a step still needed to reach Z2.
    const double s = (y2 - y) / g;
    expected.emplace_back(x + s * r[5], y);
    expected.emplace_back(x + s * r[5] + s * g * r[6], y2);
    expected.emplace_back(expected.back().x + r[7], y2);
    const CDPoly& sheet = f.s.m_SheetLine;
    ASSERT_EQ(sheet.GetSize(), static_cast<int>(expected.size()));
    for (int i = 0; i < sheet.GetSize(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sheet.GetPoint(i).x, expected[i].x);
        EXPECT_EQ(sheet.GetPoint(i).y, expected[i].y);
    }
}

// No line, and the reason in the calibration stage's words.
TEST(CPrmSectionBody, SheetNotMadeWithoutAPositiveStep) {
    struct Case {
        const char* what;
        double z2x, z2y;
        int change;  // sheet value to undefine, -1 none
        double berm;
        const wchar_t* problem;
    };
    const Case cases[] = {
        {"face steeper than the sheet", 26, 6, -1, 1,  // a = 0.5 < n = 1
         L"段切り勾配 (1:n) は段切り面勾配 (1:0.500) より小さくしてください。"},
        {"face as steep as the sheet", 28, 6, -1, 1,  // a = n
         L"段切り勾配 (1:n) は段切り面勾配 (1:1.000) より小さくしてください。"},
        {"undefined top berm", 33, 6.5, 7, 1, L"自動生成には次の入力が必要です：最上段シート幅"},
        {"undefined toe length", 33, 6.5, 2, 1, L"自動生成には次の入力が必要です：根入れ長さ"},
        {"zero berm width", 33, 6.5, -1, 0, L"段切り幅は 0 より大きくしてください。"},
        {"berm far too fine", 33, 6.5, -1, 1e-300,
         L"シートの段数が多すぎるため、シート線を作成できません。小段幅と勾配を確認してください。"},
        // a = (20 - 24) / (1 - 2) = 4 would give a positive step on a face that runs down.
        {"point b under point a", 20, 1, -1, 1, L"点 b は点 a より高い位置にしてください。"},
        {"point b not given", UNDEF_VALUE, UNDEF_VALUE, -1, 1,
         L"自動生成には次の入力が必要です：仮想傾斜遮水性ゾーンの点 b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Section f;
        SheetFixture(f, c.z2x, c.z2y);
        f.s.m_Dam.m_Sheet.dVal[5] = c.berm;
        // Undefines one sheet input, by its index.
        if (c.change >= 0) f.s.m_Dam.m_Sheet.dVal[c.change] = UNDEF_VALUE;
        // A stale sheet line must be emptied when no line can be made.
        f.s.m_SheetLine = Poly({{1, 1}, {2, 2}});
        f.s.CreateDamModel(10, UNDEF_VALUE);
        EXPECT_EQ(f.s.m_SheetLine.GetSize(), 0);
        EXPECT_EQ(f.s.m_Dam.m_Line[CPrmDam::LINE_SHEET].GetSize(), 0);
        CDPoly full;
        f.s.CreateBentoniteAutoLineNot(&full);
        EXPECT_EQ(full.GetSize(), 0);
        // The reason is given by GetSheetLineProblem and must match the stage's text exactly.
        EXPECT_EQ(f.s.GetSheetLineProblem(), c.problem);
    }
    // Every input missing, in the order the stage shows them; none when the line is made.
    Section f;
    f.s.m_Dam.m_nType = CPrmDam::TYPE_SHEET;
    EXPECT_EQ(f.s.GetSheetLineProblem(),
              L"自動生成には次の入力が必要です：仮想傾斜遮水性ゾーンの点 a、仮想傾斜遮水性ゾーンの点 "
              L"b、根入れ深さ、根入れ長さ、"
              L"根入れ勾配、段切り幅、段切り勾配、最上段シート幅");
    SheetFixture(f, 33, 6.5);
    f.s.CreateDamModel(10, UNDEF_VALUE);
    EXPECT_GT(f.s.m_SheetLine.GetSize(), 0);
    // The problem text is empty once the line exists.
    EXPECT_EQ(f.s.GetSheetLineProblem(), L"");
}

TEST(CPrmSectionBody, HandDrawnSheetIsKeptWithTheSwitchOff) {
    Section f;
    SheetFixture(f, 33, 6.5);
    f.s.m_Dam.m_Sheet.nAuto = 0;
    f.s.m_Dam.m_Sheet.dVal[5] = UNDEF_VALUE;
    f.s.m_SheetLine = Poly({{22, 1}, {30, 5}});
    f.s.CreateDamModel(10, UNDEF_VALUE);
    // With automatic generation off, the hand-drawn line is kept even though the berm width is
    // undefined.
    ExpectPoly(f.s.m_SheetLine, {{22, 1}, {30, 5}});
    ExpectPoly(f.s.m_Dam.m_Line[CPrmDam::LINE_SHEET], {{22, 1}, {30, 5}});
    // Without a width the virtual zone has two undefined corners and no width.
    ASSERT_EQ(f.s.m_ZonePoints.GetSize(), 4);
    EXPECT_FALSE(f.s.m_ZonePoints.GetPoint(2).IsValid());
    EXPECT_FALSE(f.s.m_ZonePoints.GetPoint(3).IsValid());
    EXPECT_EQ(f.s.m_Dam.m_Zone.Bd2, UNDEF_VALUE);
    ExpectPoly(f.s.m_Dam.m_Line[CPrmDam::LINE_ZONE], {{33, 6.5}, {24, 2}});
}

TEST(CPrmSectionBody, BadDrawingsDoNotCrash) {
    const std::vector<Pts> grounds = {
        {},
        {{5, 5}},
        {{0, 0}, {50, 10}, {10, 10}, {60, 0}},            // crossing itself
        {{0, 0}, {20, 0}, {40, 10}, {30, 12}, {60, 12}},  // overhang
        {{10, 0}, {10, 10}},                              // vertical
    };
    for (int type = 0; type <= 4; ++type) {
        for (const Pts& g : grounds) {
            Section f;
            f.Ground(g);
            f.s.m_Dam.m_nType = type;
            f.s.m_KeyPoints = Poly({{20, 0}, {40, 10}, {40, 10}, {61, 0}});
            f.s.m_ZonePoints = Poly({{24, 0}, {36, 8}, {40, 8}, {30, 0}});
            // SheetFixture redraws the dam ground, sets the sheet type and replaces the zone
            // points, so the bad ground and the type are set again after it.
            SheetFixture(f, 33, 6.5);
            f.Ground(g);
            f.s.m_Dam.m_nType = type;
            f.s.CreateDamModel(10, 1.0);
            // Whenever no upstream slope can be made, an error must say why.
            if (f.s.m_Dam.m_Line[CPrmDam::LINE_UPSLOPE].GetSize() == 0) {
                EXPECT_FALSE(f.s.m_Dam.GetError().empty());
            }
            CDPoly full;
            f.s.CreateBentoniteAutoLineNot(&full);
            // The sheet extension is checked only for finishing without a crash.
            SUCCEED();
        }
    }
}

}  // namespace cprmsectiontest
