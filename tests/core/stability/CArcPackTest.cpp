/*
 * Tests the stored form and the rules of an arc-search area, which holds five centre sets (one per
 * kind), pass and not-pass polylines, not-pass polygon names, range bounds and a custom line.
 * FilledArea builds one sample with every field set, most of them away from their defaults, so a
 * load that skips a field shows up. PutSet, PutTail and OldDocumentArea write the expected bytes
 * by hand. The tests either compare those bytes with StoreRecord output or feed them to LoadRecord
 * to act as documents of older versions. Further cases cover copy and comparison, validity,
 * filtering of names against blocks, and refusal of truncated or damaged records, where the area
 * must stay unchanged.
 */
#include "core/stability/CArcPack.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "core/model/CSpBlock.h"
#include "tests/core/model/ModelTestHelpers.h"
#include "tests/core/model/RecordArchiveHelpers.h"

namespace carcpacktest {

// Sets only the centre grid of a set: start, end and pitch along x, then the same along y.
void SetGrid(CArcSet& s, double x0, double x1, double dx, double y0, double y1, double dy) {
    s.m_dStartX = x0;
    s.m_dEndX = x1;
    s.m_dPitchX = dx;
    s.m_dStartY = y0;
    s.m_dEndY = y1;
    s.m_dPitchY = dy;
}

// Sets only the radius range: start, end and pitch.
void SetRange(CArcSet& s, double r0, double r1, double dr) {
    s.m_dStartR = r0;
    s.m_dEndR = r1;
    s.m_dPitchR = dr;
}

// An area with every kind filled, lines, names, ranges and a custom line.
CArcPack FilledArea() {
    CArcPack a;
    // Kind 3 is chosen, not the default 0, so a version that does not store the kind is visible as
    // 0 after loading.
    a.m_nChoiceKind = 3;
    SetGrid(a.m_SetRadius, 0.0, 10.0, 2.0, 20.0, 30.0, 1.0);
    SetRange(a.m_SetRadius, 10.0, 15.0, 0.5);
    a.m_SetRadius.m_nHalfMesh = 1;
    a.m_SetRadius.m_nOuterTrack = -1;
    a.m_SetRadius.m_nUsePolygon = 1;
    a.m_SetRadius.m_AreaPolygon = MakeRing({{0, 20}, {10, 20}, {5, 30}});
    SetGrid(a.m_SetDepth, 1.0, 2.0, 0.5, 3.0, 4.0, 0.5);
    SetRange(a.m_SetDepth, 1.0, 3.0, 1.0);
    SetGrid(a.m_SetPass1, -5.0, 5.0, 1.0, 12.0, 18.0, 2.0);
    a.m_SetPass1.m_Point1 = CDPoint(3.25, 7.5);
    a.m_SetPass2.m_Point1 = CDPoint(0.0, 0.0);
    a.m_SetPass2.m_Point2 = CDPoint(10.0, 0.0);
    SetRange(a.m_SetPass2, 4.0, 8.0, 1.0);
    SetGrid(a.m_SetLine, 0.0, 4.0, 1.0, 10.0, 12.0, 1.0);
    a.m_SetLine.m_Point1 = CDPoint(1.0, 2.0);
    a.m_SetLine.m_Point2 = CDPoint(6.0, -1.0);
    a.m_SetLine.m_dPitchR = 0.25;
    *a.m_PassLines.AddNew() = MakePoly({{0, 0}, {1, 1}, {2, 0.5}});
    *a.m_NotPassLines.AddNew() = MakePoly({{5, 5}, {6, 6}});
    *a.m_NotPassLines.AddNew() = MakePoly({{7, 5}, {8, 4}});
    // Both modes are the reverse of their defaults (pass 1, not-pass 0), so the version tests can
    // tell whether the modes were read or reset.
    a.m_nPassMode = 0;
    a.m_nNotPassMode = 1;
    a.m_NotPassPolygons = {L"CUTWATER", L"USERSTRA000003"};
    a.m_nRangeX = 1;
    a.m_nRangeY = 1;
    a.m_dLowerX = -20.0;
    a.m_dUpperX = 40.0;
    // m_dUpperY is left undefined, so the tail also carries one undefined bound.
    a.m_dLowerY = 90.0;
    // 0 is the reverse of the default 1. The flag is stored only from version 32, so older
    // versions load it back as 1.
    a.m_nInternal = 0;
    // The round-trip tests show the custom line is not stored, and CopyAndIsSame shows it is
    // copied but not compared.
    a.m_CustomLine = MakePoly({{0, 1}, {2, 3}});
    return a;
}

// Writes one set in stored order: nine doubles, the two points as bare x and y with no flag, three
// 32-bit ints, then the area polygon. Without the polygon, that is 13 × 8 + 3 × 4 = 116 bytes. The
// offset in ImplausibleNameCountsAreRefused adds 20 bytes for an empty area polygon.
void PutSet(CArchive& w, const CArcSet& s) {
    w << s.m_dStartX << s.m_dEndX << s.m_dPitchX << s.m_dStartY << s.m_dEndY << s.m_dPitchY;
    w << s.m_dStartR << s.m_dEndR << s.m_dPitchR;
    w << s.m_Point1.x << s.m_Point1.y << s.m_Point2.x << s.m_Point2.y;
    w << int32_t(s.m_nHalfMesh) << int32_t(s.m_nOuterTrack) << int32_t(s.m_nUsePolygon);
    s.m_AreaPolygon.Store(w);
}

// The tail after the line lists: names, range switches, bounds and (from 32) the internal flag.
void PutTail(CArchive& w, const CArcPack& a, int version) {
    // The not-pass names are written as a 32-bit count followed by each wide string.
    w << int32_t(a.m_NotPassPolygons.size());
    for (const auto& id : a.m_NotPassPolygons)
        w << id;
    // The four bounds include the undefined m_dUpperY, which is written like any other double.
    w << int32_t(a.m_nRangeX) << int32_t(a.m_nRangeY) << a.m_dLowerX << a.m_dUpperX << a.m_dLowerY
      << a.m_dUpperY;
    // The internal flag closes the record only from version 32. Below that, the record ends with
    // the bounds.
    if (version >= 32) w << int32_t(a.m_nInternal);
}

// An old document's area: sets, then two line lists, each segment as its start and its vector.
std::vector<uint8_t> OldDocumentArea(const CArcPack& a, int version,
                                     const std::vector<std::pair<CDPoint, CDPoint>>& pass,
                                     const std::vector<std::pair<CDPoint, CDPoint>>& notPass) {
    CArchive w;
    // Below version 5 there is no leading kind, and the record starts straight with the first set.
    if (version >= 5) w << int32_t(a.m_nChoiceKind);
    for (int k = 0; k < 5; ++k)
        PutSet(w, *a.GetArcSet(k));
    // In this old layout, each segment is written as its start x and y, an int 0, the vector q −
    // p, and another int 0. For example, (0,0)-(10,5) becomes 0, 0, 0, 10, 5, 0, and the loader
    // must rebuild the end as start plus vector.
    for (const auto* list : {&pass, &notPass}) {
        w << int32_t(list->size());
        for (const auto& [p, q] : *list)
            w << p.x << p.y << int32_t(0) << q.x - p.x << q.y - p.y << int32_t(0);
    }
    PutTail(w, a, version);
    return w.GetBuffer();
}

TEST(CArcPack, Defaults) {
    CArcPack a;
    EXPECT_EQ(a.m_nChoiceKind, 0);
    EXPECT_EQ(a.m_nPassMode, 1);
    EXPECT_EQ(a.m_nNotPassMode, 0);
    EXPECT_EQ(a.m_nInternal, 1);
    // An internal flag of 1 on its own does not count as internal mode.
    EXPECT_FALSE(a.IsInternalMode());
    EXPECT_EQ(a.m_dLowerX, UNDEF_VALUE);
    EXPECT_EQ(a.m_dUpperY, UNDEF_VALUE);
    EXPECT_TRUE(a.IsValid());
    for (int k = 0; k < 5; ++k) {
        const CArcSet* s = a.GetArcSet(k);
        ASSERT_NE(s, nullptr);
        // The index into GetArcSet is the kind: 0 radius, 1 depth, 2 first pass set, 3 second pass
        // set, 4 line. This matches GetChoiceArc, which returns m_SetLine for kind 4.
        EXPECT_EQ(s->WhatKind(), k);
        EXPECT_EQ(s->m_dPitchR, UNDEF_VALUE);
        EXPECT_FALSE(s->m_Point1.IsValid());
        EXPECT_FALSE(s->IsValid());
    }
    // Indices outside 0 to 4 give nullptr rather than a set.
    EXPECT_EQ(a.GetArcSet(-1), nullptr);
    EXPECT_EQ(a.GetArcSet(5), nullptr);
    a.m_nChoiceKind = 4;
    EXPECT_EQ(a.GetChoiceArc(), &a.m_SetLine);
    // The base set has kind −1, counts as valid with nothing entered, and has no label point.
    const CArcSet base;
    EXPECT_EQ(base.WhatKind(), -1);
    EXPECT_TRUE(base.IsValid());
    EXPECT_FALSE(base.IsPitchZero());
    EXPECT_FALSE(base.GetTextPoint().IsValid());
}

TEST(CArcPack, ValidityRulesOfTheKinds) {
    CArcPack a = FilledArea();
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE(a.GetArcSet(k)->IsValid()) << k;
    // Each kind needs its own fields only.
    a.m_SetPass1.m_dPitchR = UNDEF_VALUE;  // range unused by kind 2
    a.m_SetPass2.m_dStartX = UNDEF_VALUE;  // grid unused by kind 3
    a.m_SetLine.m_dStartR = UNDEF_VALUE;   // kind 4 reads only the range pitch
    a.m_SetRadius.m_Point1 = CDPoint();    // no points for kind 0
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE(a.GetArcSet(k)->IsValid()) << k;
    // Each case pairs a kind with a pointer to one of its double fields, so the loop can clear
    // exactly one field that the kind needs.
    struct Case {
        int kind;
        double CArcSet::*field;
    };
    const Case cases[] = {{0, &CArcSet::m_dPitchY}, {0, &CArcSet::m_dEndR}, {1, &CArcSet::m_dStartX},
                          {1, &CArcSet::m_dPitchR}, {2, &CArcSet::m_dEndY}, {3, &CArcSet::m_dPitchR},
                          {4, &CArcSet::m_dPitchR}, {4, &CArcSet::m_dEndX}};
    for (const Case& c : cases) {
        // Each case starts from a fresh filled area, so only the one cleared field is undefined
        // when validity is checked.
        CArcPack b = FilledArea();
        b.GetArcSet(c.kind)->*c.field = UNDEF_VALUE;
        EXPECT_FALSE(b.GetArcSet(c.kind)->IsValid()) << c.kind;
    }
    // Point rules: the first pass set needs its first point, and the second pass set and the line
    // set each need their second point. Clearing a single coordinate is enough to fail.
    CArcPack b = FilledArea();
    b.m_SetPass1.m_Point1.y = UNDEF_VALUE;
    b.m_SetPass2.m_Point2.x = UNDEF_VALUE;
    b.m_SetLine.m_Point2.y = UNDEF_VALUE;
    EXPECT_FALSE(b.m_SetPass1.IsValid());
    EXPECT_FALSE(b.m_SetPass2.IsValid());
    EXPECT_FALSE(b.m_SetLine.IsValid());
}

TEST(CArcPack, ZeroPitchRules) {
    CArcSetRadius r;
    SetGrid(r, 5.0, 5.0, 0.0, 10.0, 20.0, 1.0);  // one column needs no pitch
    SetRange(r, 10.0, 12.0, 0.5);
    EXPECT_FALSE(r.IsPitchZero());
    r.m_dPitchR = 0.0;
    EXPECT_TRUE(r.IsPitchZero());
    r.m_dPitchR = 0.5;
    r.m_dEndX = 6.0;  // two columns without a pitch
    EXPECT_TRUE(r.IsPitchZero());
    r.m_dPitchX = 1.0;
    // A pitch of 5e-14 counts as zero, so the zero test uses a tolerance and not an exact compare.
    r.m_dPitchY = 5e-14;
    EXPECT_TRUE(r.IsPitchZero());
    // A zero range pitch is refused even for a single radius.
    SetGrid(r, 0.0, 1.0, 1.0, 0.0, 1.0, 1.0);
    SetRange(r, 10.0, 10.0, 0.0);
    EXPECT_TRUE(r.IsPitchZero());

    CArcSetPass1 p1;  // grid only
    SetGrid(p1, 0.0, 1.0, 1.0, 0.0, 1.0, 1.0);
    // The first pass set reads only its grid, so a zero range pitch is not refused.
    p1.m_dPitchR = 0.0;
    EXPECT_FALSE(p1.IsPitchZero());
    p1.m_dPitchY = 0.0;
    // A zero y pitch across the span 0 to 1 is refused.
    EXPECT_TRUE(p1.IsPitchZero());

    CArcSetPass2 p2;  // range only
    // For the second pass set, zero grid pitches across non-empty spans are ignored, because only
    // the range counts.
    SetGrid(p2, 0.0, 1.0, 0.0, 0.0, 1.0, 0.0);
    p2.m_dPitchR = 1.0;
    EXPECT_FALSE(p2.IsPitchZero());
    p2.m_dPitchR = 0.0;
    EXPECT_TRUE(p2.IsPitchZero());

    CArcSetLine ln;
    SetGrid(ln, 0.0, 1.0, 1.0, 0.0, 1.0, 1.0);
    ln.m_dPitchR = 0.0;
    // The line set reads the range pitch, so a zero radius pitch is refused even though its grid
    // is good.
    EXPECT_TRUE(ln.IsPitchZero());
    CArcSetDepth d;
    SetGrid(d, 0.0, 1.0, 1.0, 0.0, 1.0, 1.0);
    SetRange(d, 1.0, 2.0, 1.0);
    EXPECT_FALSE(d.IsPitchZero());
}

TEST(CArcPack, StoredLayoutFromVersion32) {
    const CArcPack a = FilledArea();
    for (int version : {32, 37}) {
        CArchive w;
        // The expected bytes are built by hand: the chosen kind 3, the five sets, both polyline
        // lists in their own stored form, the pass and not-pass modes 0 and 1 from FilledArea,
        // then the tail.
        w << int32_t(3);
        for (int k = 0; k < 5; ++k)
            PutSet(w, *a.GetArcSet(k));
        a.m_PassLines.Store(w);
        a.m_NotPassLines.Store(w);
        w << int32_t(0) << int32_t(1);
        PutTail(w, a, version);
        // The stored record must match these bytes exactly for both versions, so any change to the
        // field order breaks this test.
        EXPECT_EQ(StoreRecord(a, version), w.GetBuffer()) << version;
        CArcPack back;
        LoadRecord(back, w.GetBuffer(), version);
        EXPECT_TRUE(back.IsSame(&a)) << version;
        EXPECT_EQ(back.m_CustomLine.GetSize(), 0);  // the custom line is not stored
    }
}

TEST(CArcPack, RoundTripByVersion) {
    const CArcPack a = FilledArea();
    for (int version : {4, 5, 19, 20, 24, 25, 27, 31, 32, 37}) {
        CArcPack back;
        LoadRecord(back, StoreRecord(a, version), version);
        // The kind survives only from version 5 and the internal flag only from 32. Below those
        // versions the fresh area's defaults 0 and 1 remain.
        EXPECT_EQ(back.m_nChoiceKind, version >= 5 ? 3 : 0) << version;
        EXPECT_EQ(back.m_nInternal, version >= 32 ? 0 : 1) << version;
        // Polylines and the pass mode survive only from version 25. Below it, the stored lists are
        // empty and the mode comes back as 1.
        EXPECT_EQ(back.m_PassLines.GetSize(), version >= 25 ? 1 : 0) << version;
        EXPECT_EQ(back.m_nPassMode, version >= 25 ? 0 : 1) << version;
        // The names, the second pass set and the lower y bound come back unchanged in every listed
        // version.
        EXPECT_EQ(back.m_NotPassPolygons, a.m_NotPassPolygons) << version;
        EXPECT_TRUE(back.m_SetPass2.IsSame(&a.m_SetPass2)) << version;
        EXPECT_EQ(back.m_dLowerY, 90.0);
    }
    // Below 25 the place of the polylines holds two empty line lists.
    const std::vector<uint8_t> v24 = StoreRecord(a, 24);
    const std::vector<uint8_t> v25 = StoreRecord(a, 25);
    // Even two empty lists take room, so version 24 is shorter but its record still differs from
    // version 25 in more than the lists.
    EXPECT_LT(v24.size(), v25.size());
}

TEST(CArcPack, Version19LinesBecomePassPolylines) {
    CArcPack source = FilledArea();
    const std::vector<uint8_t> bytes =
        OldDocumentArea(source, 19, {{CDPoint(0, 0), CDPoint(10, 5)}, {CDPoint(1, 1), CDPoint(2, 3)}},
                        {{CDPoint(-3, 4), CDPoint(-1, 7)}});
    CArcPack a;
    *a.m_PassLines.AddNew() = MakePoly({{50, 50}, {60, 60}});  // emptied by the conversion
    // Both modes are set away from their defaults to show that a version-19 load resets them to 1
    // and 0.
    a.m_nPassMode = 0;
    a.m_nNotPassMode = 1;
    LoadRecord(a, bytes, 19);
    // Each stored segment becomes a polyline of two points, start and start plus vector. The
    // polyline already held is dropped, leaving only the two converted ones.
    ASSERT_EQ(a.m_PassLines.GetSize(), 2);
    ASSERT_EQ(a.m_NotPassLines.GetSize(), 1);
    const CDPoly* first = a.m_PassLines.GetAt(0);
    ASSERT_EQ(first->GetSize(), 2);
    EXPECT_EQ(first->GetPoint(0), CDPoint(0, 0));
    EXPECT_EQ(first->GetPoint(1), CDPoint(10, 5));
    EXPECT_EQ(a.m_PassLines.GetAt(1)->GetPoint(1), CDPoint(2, 3));
    EXPECT_EQ(a.m_NotPassLines.GetAt(0)->GetPoint(0), CDPoint(-3, 4));
    EXPECT_EQ(a.m_NotPassLines.GetAt(0)->GetPoint(1), CDPoint(-1, 7));
    EXPECT_EQ(a.m_nPassMode, 1);
    EXPECT_EQ(a.m_nNotPassMode, 0);
    // Version 19 is above 5, so the leading kind is read.
    EXPECT_EQ(a.m_nChoiceKind, 3);
}

TEST(CArcPack, Versions20To24DropTheirLines) {
    const CArcPack source = FilledArea();
    // In versions 20 to 24, the line lists are read past and thrown away.
    for (int version : {20, 22, 24}) {
        const std::vector<uint8_t> bytes = OldDocumentArea(source, version, {{CDPoint(0, 0), CDPoint(10, 5)}},
                                                           {{CDPoint(1, 1), CDPoint(2, 2)}});
        CArcPack fresh;
        LoadRecord(fresh, bytes, version);
        EXPECT_EQ(fresh.m_PassLines.GetSize(), 0) << version;
        EXPECT_EQ(fresh.m_NotPassLines.GetSize(), 0) << version;
        EXPECT_EQ(fresh.m_nPassMode, 1) << version;
        // What the area held before loading stays.
        CArcPack held;
        *held.m_PassLines.AddNew() = MakePoly({{50, 50}, {60, 60}});
        held.m_nNotPassMode = 1;
        LoadRecord(held, bytes, version);
        EXPECT_EQ(held.m_PassLines.GetSize(), 1) << version;
        EXPECT_EQ(held.m_nNotPassMode, 1) << version;
        // The set read after the line lists still matches, so the skipped lists were consumed at
        // their full size.
        EXPECT_TRUE(held.m_SetLine.IsSame(&source.m_SetLine)) << version;
    }
}

TEST(CArcPack, Version4KeepsKindZero) {
    const CArcPack source = FilledArea();
    // With no lines and no leading kind, the first set starts at the first byte. Reading it back
    // intact shows that no kind was expected.
    const std::vector<uint8_t> bytes = OldDocumentArea(source, 4, {}, {});
    CArcPack a;
    LoadRecord(a, bytes, 4);
    EXPECT_EQ(a.m_nChoiceKind, 0);
    EXPECT_TRUE(a.m_SetRadius.IsSame(&source.m_SetRadius));
}

TEST(CArcPack, PointFlagsAreNotStored) {
    CArcPack a = FilledArea();
    a.m_SetPass1.m_Point1.flag = 7;
    CArcPack back;
    back.m_SetPass1.m_Point1.flag = 3;
    LoadRecord(back, StoreRecord(a, 37), 37);
    // The stored layout has no point flags, so the loaded point keeps its own flag 3 while x is
    // read in.
    EXPECT_EQ(back.m_SetPass1.m_Point1.flag, 3);
    EXPECT_EQ(back.m_SetPass1.m_Point1.x, 3.25);
}

TEST(CArcPack, LoadAppendsPolylinesAndReplacesNames) {
    const CArcPack source = FilledArea();
    CArcPack a;
    *a.m_PassLines.AddNew() = MakePoly({{50, 50}, {60, 60}});
    a.m_NotPassPolygons = {L"OLD1", L"OLD2", L"OLD3"};
    LoadRecord(a, StoreRecord(source, 37), 37);
    // Load adds the stored polyline after the one already held, giving 1 + 1 = 2, but it replaces
    // the whole name list: three old names give way to the two stored ones.
    EXPECT_EQ(a.m_PassLines.GetSize(), 2);
    EXPECT_EQ(a.m_NotPassPolygons, source.m_NotPassPolygons);
}

TEST(CArcPack, CopyAndIsSame) {
    const CArcPack a = FilledArea();
    CArcPack b;
    b.SetModify();
    b.Copy(&a);
    // The target was marked modified before the copy, and it is still modified after it.
    EXPECT_TRUE(b.IsModify());
    EXPECT_TRUE(b.IsSame(&a));
    EXPECT_TRUE(b.m_CustomLine.IsSame(&a.m_CustomLine, true));  // copied though not compared
    b.m_CustomLine.Init();
    // A set's modified mark and the custom line both play no part in IsSame.
    b.m_SetDepth.SetModify();
    EXPECT_TRUE(b.IsSame(&a));
    b.m_SetPass1.m_Point1.x += 1e-6;  // points compare within 1e-5
    EXPECT_TRUE(b.IsSame(&a));
    b.m_SetPass1.m_Point1.x += 1e-4;
    EXPECT_FALSE(b.IsSame(&a));
    // Every one of the nine doubles compares exactly.
    double CArcSet::*const doubles[] = {&CArcSet::m_dStartX, &CArcSet::m_dEndX, &CArcSet::m_dPitchX,
                                        &CArcSet::m_dStartY, &CArcSet::m_dEndY, &CArcSet::m_dPitchY,
                                        &CArcSet::m_dStartR, &CArcSet::m_dEndR, &CArcSet::m_dPitchR};
    for (auto field : doubles) {
        b.Copy(&a);
        // nextafter toward 1e9 moves the field up by one representable step, the smallest possible
        // change, and that is still detected.
        b.m_SetRadius.*field = std::nextafter(b.m_SetRadius.*field, 1e9);
        EXPECT_FALSE(b.IsSame(&a));
    }
    b.Copy(&a);
    // Only the case differs, and that is enough to make the areas unequal.
    b.m_NotPassPolygons[1] = L"userstra000003";  // case-sensitive
    EXPECT_FALSE(b.IsSame(&a));
    b.Copy(&a);
    b.m_SetRadius.m_AreaPolygon.GetAt(1)->x += 1e-6;  // the polygon compares within 1e-13
    EXPECT_FALSE(b.IsSame(&a));
    b.Copy(&a);
    b.m_NotPassLines.GetAt(1)->GetAt(0)->y = 4.5;
    EXPECT_FALSE(b.IsSame(&a));
    // Each int field is raised by one from a fresh copy, so only that field differs.
    for (int CArcPack::*field : {&CArcPack::m_nChoiceKind, &CArcPack::m_nPassMode, &CArcPack::m_nNotPassMode,
                                 &CArcPack::m_nRangeX, &CArcPack::m_nInternal}) {
        b.Copy(&a);
        b.*field += 1;
        EXPECT_FALSE(b.IsSame(&a));
    }
    b.Copy(&a);
    // A bound that is off by 1e-7 makes the areas unequal, so bounds get no tolerance.
    b.m_dUpperX = 40.0000001;
    EXPECT_FALSE(b.IsSame(&a));
    // The copy is deep.
    b.Copy(&a);
    CArcPack c;
    c.Copy(&b);
    // Changing b's polyline and polygon after c was copied from it leaves c equal to a, so no
    // storage is shared.
    b.m_PassLines.GetAt(0)->GetAt(0)->x = 99.0;
    b.m_SetRadius.m_AreaPolygon.GetAt(0)->y = 99.0;
    EXPECT_TRUE(c.IsSame(&a));
}

TEST(CArcPack, ValidityLooksAtTheLinesOnly) {
    CArcPack a = FilledArea();
    EXPECT_TRUE(a.IsValid());
    // An undefined vertex coordinate in either polyline list makes the area invalid. Undefined
    // sets do not.
    a.m_PassLines.GetAt(0)->GetAt(1)->y = UNDEF_VALUE;
    EXPECT_FALSE(a.IsValid());
    a = FilledArea();
    a.m_NotPassLines.GetAt(1)->GetAt(1)->x = UNDEF_VALUE;
    EXPECT_FALSE(a.IsValid());
    CArcPack empty;  // unset sets do not matter
    EXPECT_TRUE(empty.IsValid());
}

TEST(CArcPack, NotPassPolygonsOfExistingBlocks) {
    CArcPack a;
    a.m_NotPassPolygons = {L"USERSTRA000001", L"USERSTRA000002", L"CUTWATER"};
    CSpBlockArray blocks;
    CSpBlock block;
    block.m_prop.m_id = L"CUTWATER";
    blocks.AddBlock(&block);
    block.m_prop.m_id = L"USERSTRA000001";
    blocks.AddBlock(&block);
    std::vector<std::wstring> out = {L"stale"};
    // Output keeps only the names that match a block id, in the order of m_NotPassPolygons and not
    // the order of the blocks. Its old content is replaced, and the name list itself keeps all
    // three names.
    a.MakeRealListNotPassPolygons(blocks, out);
    EXPECT_EQ(out, (std::vector<std::wstring>{L"USERSTRA000001", L"CUTWATER"}));
    EXPECT_EQ(a.m_NotPassPolygons.size(), 3u);
    EXPECT_TRUE(a.IsExistNotpassPolygon(L"USERSTRA000002"));
    // Name lookup is case-sensitive.
    EXPECT_FALSE(a.IsExistNotpassPolygon(L"cutwater"));
    a.ResetNotpassPolygon();
    EXPECT_FALSE(a.IsExistNotpassPolygon(L"CUTWATER"));
}

TEST(CArcPack, DamagedRecordRaisesAndChangesNothing) {
    const CArcPack source = FilledArea();
    const std::vector<uint8_t> bytes = StoreRecord(source, 37);
    // Cuts the record every 7 bytes from 0 upward. Every cut is shorter than the full record, so
    // each load must throw, and the area must still equal its copy from before.
    for (size_t cut = 0; cut < bytes.size(); cut += 7) {
        CArcPack target;
        target.m_nChoiceKind = 2;
        target.m_NotPassPolygons = {L"KEEP"};
        const CArcPack before = target;
        CArchive ar(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(cut)));
        EXPECT_THROW(target.Load(ar, 37), CArchiveException) << cut;
        EXPECT_TRUE(target.IsSame(&before)) << cut;
    }
}

// The chosen kind leads the record; one outside the five sets is refused, the area kept.
TEST(CArcPack, ImpossibleChosenKindIsRefused) {
    const std::vector<uint8_t> bytes = StoreRecord(FilledArea(), 37);
    for (int32_t kind : {-1, 5, 7, std::numeric_limits<int32_t>::max()}) {
        std::vector<uint8_t> damaged = bytes;
        // For version 37 the kind is the first 4 bytes. It is overwritten in native byte order
        // with values outside 0 to 4, from −1 up to INT32_MAX.
        std::memcpy(damaged.data(), &kind, 4);
        CArcPack target;
        target.m_nChoiceKind = 2;
        CArchive ar(damaged);
        try {
            target.Load(ar, 37);
            ADD_FAILURE() << kind;
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.GetCause(), CArchiveException::BadFormat) << kind;
        }
        // A refused kind leaves the chosen kind at 2, the value set before loading.
        EXPECT_EQ(target.m_nChoiceKind, 2) << kind;
    }
    // Each kind below KIND_COUNT, written the same way, loads and becomes the chosen kind.
    for (int32_t kind = 0; kind < CArcSet::KIND_COUNT; ++kind) {
        std::vector<uint8_t> sound = bytes;
        std::memcpy(sound.data(), &kind, 4);
        CArcPack target;
        LoadRecord(target, sound, 37);
        EXPECT_EQ(target.m_nChoiceKind, kind);
    }
}

TEST(CArcPack, ImplausibleNameCountsAreRefused) {
    CArcPack source;
    source.m_NotPassPolygons = {L"A"};
    std::vector<uint8_t> bytes = StoreRecord(source, 37);
    // The count of names follows the five sets, two empty polyline lists and the modes.
    const size_t at = 4 + 5 * (13 * 8 + 3 * 4 + 20) + 4 + 4 + 8;
    // A negative count, or one far beyond the bytes left for a single name, is refused with
    // BadCount, and no names are added.
    for (int32_t count : {-1, 1000000, std::numeric_limits<int32_t>::max()}) {
        std::vector<uint8_t> damaged = bytes;
        std::memcpy(damaged.data() + at, &count, 4);
        CArcPack target;
        CArchive ar(damaged);
        try {
            target.Load(ar, 37);
            ADD_FAILURE() << count;
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.GetCause(), CArchiveException::BadCount) << count;
        }
        EXPECT_TRUE(target.m_NotPassPolygons.empty());
    }
}

}  // namespace carcpacktest
