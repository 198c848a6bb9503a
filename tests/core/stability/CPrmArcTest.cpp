/*
 * Tests the arc-slip search record, which holds three side areas, and covers their defaults and
 * lookups, the stored layout by version, copying, comparison, validity, pitch and order checks,
 * and damaged input. The stored form is a leading int followed by each area's own stored form; the
 * third area is present only from version 28, and its mode only from version 32. Filled gives the
 * areas distinct ranges and gives the third area a chosen set and one pass line.
 */
#include "core/stability/CPrmArc.h"

#include <gtest/gtest.h>

#include "tests/core/model/ModelTestHelpers.h"
#include "tests/core/model/RecordArchiveHelpers.h"

namespace cprmarctest {

// Start is below end on all three axes with pitch 1: x spans 10, y runs 20 to 25 and r runs 10 to
// 20, so these ranges pass both the pitch check and the order check.
void FillRadius(CArcSet& s, double x0) {
    s.m_dStartX = x0;
    s.m_dEndX = x0 + 10.0;
    s.m_dPitchX = 1.0;
    s.m_dStartY = 20.0;
    s.m_dEndY = 25.0;
    s.m_dPitchY = 1.0;
    s.m_dStartR = 10.0;
    s.m_dEndR = 20.0;
    s.m_dPitchR = 1.0;
}

// The validity and order tests below show that choice kind 2 makes m_SetPass1 the third area's
// chosen set.
CPrmArc Filled() {
    CPrmArc r;
    FillRadius(r.m_Area[0].m_SetRadius, -30.0);
    FillRadius(r.m_Area[1].m_SetRadius, 30.0);
    r.m_Area[1].m_NotPassPolygons = {L"CUTWATER"};
    r.m_Area[2].m_nChoiceKind = 2;
    FillRadius(r.m_Area[2].m_SetPass1, 0.0);
    r.m_Area[2].m_SetPass1.m_Point1 = CDPoint(1.0, 2.0);
    *r.m_Area[2].m_PassLines.AddNew() = MakePoly({{0, 0}, {3, 1}});
    return r;
}

TEST(CPrmArc, DefaultsAndSides) {
    CPrmArc r;
    EXPECT_FALSE(r.m_Area[0].IsInternalMode());
    EXPECT_FALSE(r.m_Area[1].IsInternalMode());
    EXPECT_TRUE(r.m_Area[2].IsInternalMode());
    EXPECT_FALSE(r.m_MarkPoint.IsValid());
    // A side outside 0 to 2, as with 5 or -1, falls back to the first area.
    EXPECT_EQ(r.GetAreaSet(5), &r.m_Area[0]);
    EXPECT_EQ(r.GetAreaSet(-1), &r.m_Area[0]);
    EXPECT_EQ(r.GetAreaSet(1), &r.m_Area[1]);
    EXPECT_EQ(r.GetAreaSet(2), &r.m_Area[2]);
    // GetRange takes a side and a kind: kind 4 gives m_SetLine, kind 1 gives m_SetDepth, and kind
    // 7 gives null.
    EXPECT_EQ(r.GetRange(0, 4), &r.m_Area[0].m_SetLine);
    EXPECT_EQ(r.GetRange(2, 1), &r.m_Area[2].m_SetDepth);
    EXPECT_EQ(r.GetRange(0, 7), nullptr);
    r.m_Area[1].m_nChoiceKind = 3;
    EXPECT_EQ(r.GetCurrentKindRange(1), &r.m_Area[1].m_SetPass2);
    EXPECT_EQ(r.GetSideName(0), L"上流側");
    EXPECT_EQ(r.GetSideName(1), L"下流側");
    EXPECT_EQ(r.GetSideName(2), L"ベントナイトシート");
    // Init puts back the switches and the internal mode.
    r.m_bStageOpen = r.m_bBentoniteMode = r.m_bShowInternalArc = r.m_bShowInternalCheck = true;
    r.m_MarkPoint = CDPoint(1, 1);
    r.m_Area[2].m_nInternal = 1;
    // Init clears the switches and the mark point, sets the choice kind back to 0 and restores the
    // third area's internal mode.
    r.Init();
    EXPECT_FALSE(r.m_bStageOpen || r.m_bBentoniteMode || r.m_bShowInternalArc || r.m_bShowInternalCheck);
    EXPECT_FALSE(r.m_MarkPoint.IsValid());
    EXPECT_TRUE(r.m_Area[2].IsInternalMode());
    EXPECT_EQ(r.m_Area[1].m_nChoiceKind, 0);
}

TEST(CPrmArc, StoredLayoutByVersion) {
    const CPrmArc r = Filled();
    // 27 is older than the third area; 28, 32 and 37 include it.
    for (int version : {27, 28, 32, 37}) {
        CArchive w;
        // The leading int, which loads into m_nReserved, is written as 0.
        w << int32_t(0);
        r.m_Area[0].Store(w, version);
        r.m_Area[1].Store(w, version);
        if (version >= 28) r.m_Area[2].Store(w, version);
        EXPECT_EQ(StoreRecord(r, version), w.GetBuffer()) << version;
    }
    // The reserved int is skipped whatever it holds.
    CArchive w;
    w << int32_t(77);
    r.m_Area[0].Store(w, 37);
    r.m_Area[1].Store(w, 37);
    r.m_Area[2].Store(w, 37);
    CPrmArc back;
    LoadRecord(back, w.GetBuffer(), 37);
    EXPECT_TRUE(back.IsSame(&r));
    // 77 was written in the reserved slot, yet the loaded value is 0, so that int is read and
    // dropped.
    EXPECT_EQ(back.m_nReserved, 0);
}

TEST(CPrmArc, CoverSoilAreaByVersion) {
    const CPrmArc r = Filled();
    CPrmArc v27;
    // A version-27 load leaves the third area at its defaults: kind 0, no pass lines and internal
    // mode.
    LoadRecord(v27, StoreRecord(r, 27), 27);
    EXPECT_TRUE(v27.m_Area[0].IsSame(&r.m_Area[0]));
    EXPECT_EQ(v27.m_Area[2].m_nChoiceKind, 0);
    EXPECT_EQ(v27.m_Area[2].m_PassLines.GetSize(), 0);
    EXPECT_TRUE(v27.m_Area[2].IsInternalMode());
    // Version 30 stores the area but not its mode: it still ends in internal mode.
    CPrmArc v30;
    LoadRecord(v30, StoreRecord(r, 30), 30);
    EXPECT_EQ(v30.m_Area[2].m_nChoiceKind, 2);
    EXPECT_EQ(v30.m_Area[2].m_PassLines.GetSize(), 1);
    EXPECT_TRUE(v30.m_Area[2].IsInternalMode());
    EXPECT_FALSE(v30.m_Area[0].IsInternalMode());
    // From 32 the stored mode holds.
    CPrmArc outer = Filled();
    // An m_nInternal of 1 turns off internal mode, and a version-32 load keeps that.
    outer.m_Area[2].m_nInternal = 1;
    CPrmArc v32;
    LoadRecord(v32, StoreRecord(outer, 32), 32);
    EXPECT_FALSE(v32.m_Area[2].IsInternalMode());
}

TEST(CPrmArc, CopyAndIsSame) {
    const CPrmArc a = Filled();
    CPrmArc b;
    b.m_bStageOpen = true;
    b.m_MarkPoint = CDPoint(4, 4);
    // Copy leaves the modify flag as it was, and keeps b's own switches and mark point.
    b.SetModify();
    b.Copy(&a);
    EXPECT_TRUE(b.IsSame(&a));
    EXPECT_TRUE(b.IsModify());
    EXPECT_TRUE(b.m_bStageOpen);  // switches are not copied
    EXPECT_EQ(b.m_MarkPoint, CDPoint(4, 4));
    b.m_bBentoniteMode = true;
    EXPECT_TRUE(b.IsSame(&a));
    // The loop changes one area at a time, showing that each of the three areas takes part in
    // IsSame.
    for (int side = 0; side < 3; ++side) {
        b.Copy(&a);
        b.m_Area[side].m_dLowerX = 1.0;
        EXPECT_FALSE(b.IsSame(&a)) << side;
    }
}

TEST(CPrmArc, ValidityOfTheAreasAndTheChosenSets) {
    CPrmArc r = Filled();
    EXPECT_TRUE(r.IsValid());
    EXPECT_TRUE(r.IsValidUpper());
    EXPECT_TRUE(r.IsValidLower());
    EXPECT_TRUE(r.IsValidInternal());
    // The cover-soil area's set does not count for the whole record, its lines do.
    r.m_Area[2].m_SetPass1.m_Point1 = CDPoint();
    EXPECT_TRUE(r.IsValid());
    EXPECT_FALSE(r.IsValidInternal());
    r.m_Area[2].m_PassLines.GetAt(0)->GetAt(0)->y = UNDEF_VALUE;
    EXPECT_FALSE(r.IsValid());
    r = Filled();
    r.m_Area[1].m_SetRadius.m_dEndR = UNDEF_VALUE;
    EXPECT_FALSE(r.IsValid());
    EXPECT_TRUE(r.IsValidUpper());
    EXPECT_FALSE(r.IsValidLower());
    r = Filled();
    // Kind 1 selects m_SetDepth, which Filled never sets.
    r.m_Area[0].m_nChoiceKind = 1;  // an unfilled kind
    EXPECT_FALSE(r.IsValidUpper());
    // Kind 9 maps to no range, so the upper check and the pitch check fail and GetCurrentKindRange
    // returns null.
    r.m_Area[0].m_nChoiceKind = 9;  // only a damaged document holds it
    EXPECT_FALSE(r.IsValidUpper());
    EXPECT_FALSE(r.IsValidPitch(0));
    EXPECT_EQ(r.GetCurrentKindRange(0), nullptr);
}

TEST(CPrmArc, PitchAndOrderChecksBySide) {
    CPrmArc r = Filled();
    // Sides -1 and 3 are accepted. After area 1's radius pitch drops to 0, side 3 still passes, so
    // side 3 does not cover area 1's chosen set.
    for (int side : {-1, 0, 1, 2, 3})
        EXPECT_TRUE(r.IsValidPitch(side)) << side;
    r.m_Area[1].m_SetRadius.m_dPitchR = 0.0;
    EXPECT_FALSE(r.IsValidPitch(1));
    EXPECT_TRUE(r.IsValidPitch(3));
    r.m_Area[2].m_SetPass1.m_dPitchY = 0.0;
    EXPECT_FALSE(r.IsValidPitch(2));

    r = Filled();
    std::vector<std::wstring> messages;
    for (int side = 0; side < 3; ++side)
        EXPECT_TRUE(r.IsValidOrder(side, &messages));
    EXPECT_TRUE(messages.empty());
    // Start 25 above end 20 and a negative X pitch each add one message naming the side, in call
    // order. Area 0's depth set is not its chosen kind, so its negative pitch raises nothing.
    r.m_Area[1].m_SetRadius.m_dStartR = 25.0;
    r.m_Area[2].m_SetPass1.m_dPitchX = -1.0;
    r.m_Area[0].m_SetDepth.m_dPitchR = -1.0;  // not the chosen kind
    EXPECT_TRUE(r.IsValidOrder(0, &messages));
    EXPECT_FALSE(r.IsValidOrder(1, &messages));
    EXPECT_FALSE(r.IsValidOrder(2, &messages));
    EXPECT_EQ(messages,
              (std::vector<std::wstring>{
                  L"「円弧すべり条件」の円弧半径の範囲で開始が終了より大きくなっています。(下流側)",
                  L"「円弧すべり条件」の円弧中心範囲 X座標のピッチが負の値です。(ベントナイトシート)",
              }));
}

TEST(CPrmArc, DamagedRecordChangesNothing) {
    const CPrmArc source = Filled();
    const std::vector<uint8_t> bytes = StoreRecord(source, 37);
    // Prefixes of 0, 13, 26, and so on are all shorter than the record. The target's changed kind
    // 4 must survive each failed load, and so must every other field.
    for (size_t cut = 0; cut < bytes.size(); cut += 13) {
        CPrmArc target;
        target.m_Area[1].m_nChoiceKind = 4;
        CArchive ar(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(cut)));
        EXPECT_THROW(target.Load(ar, 37), CArchiveException) << cut;
        CPrmArc expected;
        expected.m_Area[1].m_nChoiceKind = 4;
        EXPECT_TRUE(target.IsSame(&expected)) << cut;
    }
}

}  // namespace cprmarctest
