/*
 * Checks how geotextile sheet records are stored, loaded, compared and copied: one sheet's
 * results, a whole sheet, and a list of sheets. Numbered and SampleSheet build known values.
 * HandWritten lays out the expected bytes by hand so StoreRecord output can be compared byte for
 * byte, and LoadRecord reads them back. Documents before version 31 carry neither c and φ nor the
 * ninth result value, and those must stay UNDEF_VALUE after loading. A cut or damaged record must
 * throw CArchiveException and leave the target as it was.
 */
#include "core/stability/CGeotext.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/Archive.h"
#include "tests/core/model/RecordArchiveHelpers.h"

namespace cgeotexttest {

// Each of the nine values gets base plus its position 1 to 9, so no two fields hold the same
// number and a swapped storage order shows up; Numbered(10) gives m_dTr 11 through m_dSigmaV 19.
tagRESULTGEOTEXT Numbered(double base) {
    tagRESULTGEOTEXT r;
    r.m_dTr = base + 1;
    r.m_dDrive = base + 2;
    r.m_dTrSum = base + 3;
    r.m_dTerm4 = base + 4;
    r.m_dTA = base + 5;
    r.m_dPullOut = base + 6;
    r.m_dTavail = base + 7;
    r.m_dAnchorage = base + 8;
    r.m_dSigmaV = base + 9;
    return r;
}

// Use 0, area 2 and direction 0 all differ from a fresh sheet's 1, -1 and 1 (checked below), so a
// load that skipped one of them would be caught.
CGeotext SampleSheet() {
    CGeotext s;
    s.m_nUse = 0;
    s.m_nEvaluated = 1;
    s.m_StartPoint = CDPoint(1.5, 10.0, 3);
    s.m_EndPoint = CDPoint(6.5, 10.0, 0);
    s.m_CrossPoint = CDPoint(4.0, 10.0, 1);
    s.m_dTheta = 12.5;
    s.m_dLength = 5.0;
    s.m_dPhiCross = 30.0;
    s.m_dC = 10.0;
    s.m_dPhi = 25.0;
    s.m_nArea = 2;
    s.m_nDirection = 0;
    s.m_dDistance = 1.25;
    s.m_dSpacing = 0.75;
    s.m_Element.m_strProduct = L"テンサー";
    s.m_Element.m_strGrade = L"SR-35";
    s.m_Element.m_dTmax = 36.0;
    s.m_Result[0] = Numbered(0);
    s.m_Result[1] = Numbered(10);
    return s;
}

// The sheet as a version-31 document holds it, or as older documents without c, φ and σv.
std::vector<uint8_t> HandWritten(const CGeotext& s, bool withOwnStrength) {
    // Order: two ints, three points as x, y and an int flag, then angle, length and φ at the
    // crossing, optional c and φ, area, direction, distance and spacing, the element, and each
    // result's values.
    CArchive w;
    w << int32_t(s.m_nUse) << int32_t(s.m_nEvaluated);
    for (const CDPoint* p : {&s.m_StartPoint, &s.m_EndPoint, &s.m_CrossPoint})
        w << p->x << p->y << int32_t(p->flag);
    w << s.m_dTheta << s.m_dLength << s.m_dPhiCross;
    if (withOwnStrength) w << s.m_dC << s.m_dPhi;
    w << int32_t(s.m_nArea) << int32_t(s.m_nDirection) << s.m_dDistance << s.m_dSpacing;
    // The element is written at version 0, yet this must match StoreRecord at versions 27 to 37,
    // so the element's stored form cannot differ across those versions.
    s.m_Element.Store(w, 0);
    for (const tagRESULTGEOTEXT& r : s.m_Result) {
        const double v[] = {r.m_dTr,      r.m_dDrive,  r.m_dTrSum,     r.m_dTerm4, r.m_dTA,
                            r.m_dPullOut, r.m_dTavail, r.m_dAnchorage, r.m_dSigmaV};
        // σv is the last entry of v, so stopping at 8 drops only it from the older layout.
        for (int i = 0; i < (withOwnStrength ? 9 : 8); ++i)
            w << v[i];
    }
    return w.GetBuffer();
}

TEST(tagRESULTGEOTEXT, ResetsAndStoredForm) {
    tagRESULTGEOTEXT r = Numbered(0);
    r.Init0();
    // After Init0 the values are all zero; Numbered(-1) starts at 0 but continues 1 to 8, so the
    // two must differ.
    EXPECT_TRUE(r.IsSame(Numbered(-1)) == false);
    tagRESULTGEOTEXT zero;
    zero.Init(0.0);
    EXPECT_TRUE(r.IsSame(zero));
    r.Init();
    EXPECT_TRUE(r.IsSame(tagRESULTGEOTEXT()));
    // A default-built result and one after Init() compare equal, with the values left at
    // UNDEF_VALUE.
    EXPECT_EQ(r.m_dSigmaV, UNDEF_VALUE);
    r.Init(2.5);
    EXPECT_EQ(r.m_dTr, 2.5);
    EXPECT_EQ(r.m_dSigmaV, 2.5);

    const tagRESULTGEOTEXT n = Numbered(0);
    // Eight doubles of 8 bytes give 64 at version 30; the ninth, σv, makes 72 from version 31.
    EXPECT_EQ(StoreRecord(n, 30).size(), 64u);
    EXPECT_EQ(StoreRecord(n, 31).size(), 72u);
    tagRESULTGEOTEXT old;
    LoadRecord(old, StoreRecord(n, 30), 30);
    EXPECT_EQ(old.m_dAnchorage, 8.0);
    EXPECT_EQ(old.m_dSigmaV, UNDEF_VALUE);  // not in version-30 documents
    // Shifting one field at a time by 0.5 proves that each of the nine entries of VALUES takes
    // part in IsSame.
    for (int k = 0; k < 9; ++k) {
        tagRESULTGEOTEXT other = n;
        other.*tagRESULTGEOTEXT::VALUES[k] += 0.5;
        EXPECT_FALSE(other.IsSame(n)) << k;
    }
}

TEST(CGeotext, StoredFormByVersion) {
    const CGeotext s = SampleSheet();
    // c, φ and the ninth result values from version 31; what is written reads back.
    for (int version : {27, 30, 31, 37}) {
        EXPECT_EQ(StoreRecord(s, version), HandWritten(s, version >= 31)) << version;
        CGeotext again;
        LoadRecord(again, StoreRecord(s, version), version);
        EXPECT_EQ(again.m_dSpacing, 0.75);
    }
    CGeotext back;
    // The version-31 layout loaded as 37 must give back the whole sheet, so the layout stays the
    // same from 31 on.
    LoadRecord(back, HandWritten(s, true), 37);
    EXPECT_TRUE(back.IsSame(s));

    // Older documents have no c, φ or σv: they stay undefined.
    CGeotext old;
    LoadRecord(old, HandWritten(s, false), 30);
    EXPECT_EQ(old.m_dC, UNDEF_VALUE);
    EXPECT_EQ(old.m_dPhi, UNDEF_VALUE);
    EXPECT_EQ(old.m_Result[0].m_dSigmaV, UNDEF_VALUE);
    // Result 1 came from Numbered(10), so its anchorage is 10 + 8 = 18.
    EXPECT_EQ(old.m_Result[1].m_dAnchorage, 18.0);
    EXPECT_EQ(old.m_nArea, 2);
    EXPECT_EQ(old.m_dSpacing, 0.75);
    EXPECT_EQ(old.m_Element.m_strGrade, L"SR-35");

    // A cut record raises and leaves the sheet as it was.
    const std::vector<uint8_t> bytes = HandWritten(s, true);
    // n starts at 0 and stays below the full size, so every prefix is shorter than a whole record
    // and each load must fail.
    for (size_t n = 0; n < bytes.size(); n += 13) {
        CGeotext kept;
        CArchive ar(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n)));
        EXPECT_THROW(kept.Load(ar, 37), CArchiveException);
        // Matching a default sheet shows that no partly read field was kept.
        EXPECT_TRUE(kept.IsSame(CGeotext()));
    }
}

TEST(CGeotext, InitialValuesAndComparison) {
    const CGeotext fresh;
    EXPECT_EQ(fresh.m_nUse, 1);
    EXPECT_EQ(fresh.m_nEvaluated, 1);
    EXPECT_EQ(fresh.m_nArea, -1);
    EXPECT_EQ(fresh.m_nDirection, 1);
    EXPECT_FALSE(fresh.m_StartPoint.IsValid());
    EXPECT_EQ(fresh.m_nStatus, 0);
    EXPECT_TRUE(fresh.m_Result[1].IsSame(tagRESULTGEOTEXT()));

    const CGeotext s = SampleSheet();
    CGeotext t;
    // Copy from null must leave t untouched, so it still matches s afterwards.
    t.Copy(&s);
    t.Copy(nullptr);  // nothing
    EXPECT_TRUE(t.IsSame(s));
    t.m_nStatus = 2;  // not compared, but copied
    EXPECT_TRUE(t.IsSame(s));
    CGeotext u(t);
    EXPECT_EQ(u.m_nStatus, 2);
    // 5e-6 is within the 1e-5 tolerance; adding another 1e-5 gives 1.5e-5, which is outside it.
    t.m_StartPoint.x += 5e-6;  // points within 1e-5 are the same
    EXPECT_TRUE(t.IsSame(s));
    t.m_StartPoint.x += 1e-5;
    EXPECT_FALSE(t.IsSame(s));

    // Each of the eight copies changes one group (flag, point, angle, own strength, int, spacing,
    // element, result), and each must break IsSame.
    std::vector<CGeotext> changed(8, s);
    changed[0].m_nEvaluated = 0;
    changed[1].m_CrossPoint = CDPoint();
    changed[2].m_dTheta = 12.6;
    changed[3].m_dC = 10.1;
    changed[4].m_nArea = 3;
    changed[5].m_dSpacing = 0.7;
    changed[6].m_Element.m_dTmax = 37.0;
    changed[7].m_Result[1].m_dSigmaV = 0.0;
    for (size_t i = 0; i < changed.size(); ++i)
        EXPECT_FALSE(changed[i].IsSame(s)) << i;
    EXPECT_FALSE(s.IsSame(nullptr));
}

TEST(CGeotextArray, StoreLoadAndDamagedCounts) {
    CGeotextArray list;
    for (int i = 0; i < 3; ++i) {
        auto* s = new CGeotext(SampleSheet());
        s->m_dDistance = i;
        list.Add(s);
    }
    const std::vector<uint8_t> bytes = StoreRecord(list, 37);
    CGeotextArray back;
    // This sheet must be thrown away, so that back ends with exactly the three loaded sheets.
    back.Add(new CGeotext);  // emptied by the load
    LoadRecord(back, bytes, 37);
    EXPECT_TRUE(back.IsSame(&list));

    // A count the remaining bytes cannot hold, a negative count, or a cut record: the
    // archive error, and the list as it was.
    for (int32_t count : {-1, 4, 1000000, INT32_MAX}) {
        std::vector<uint8_t> damaged = bytes;
        std::memcpy(damaged.data(), &count, 4);
        CGeotextArray kept;
        kept.Add(new CGeotext(SampleSheet()));
        CArchive ar(damaged);
        EXPECT_THROW(kept.Load(ar, 37), CArchiveException) << count;
        ASSERT_EQ(kept.GetSize(), 1);
        EXPECT_TRUE(kept.GetAt(0)->IsSame(SampleSheet()));
    }
    CGeotextArray kept;
    // Only the last byte is missing, so every sheet but the last can be read; kept must still end
    // empty, which means sheets are not added while reading.
    CArchive cut(std::vector<uint8_t>(bytes.begin(), bytes.end() - 1));
    EXPECT_THROW(kept.Load(cut, 37), CArchiveException);
    EXPECT_EQ(kept.GetSize(), 0);
}

TEST(CGeotextArray, CopyOwnershipAndRanges) {
    CGeotextArray owning;
    for (int area : {0, 0, 2, 2, 2, 5}) {
        auto* s = new CGeotext;
        s->m_nArea = area;
        owning.Add(s);
    }
    // An owning source is copied into new sheets, a view as the same pointers.
    CGeotextArray deep(false);
    deep.Copy(&owning);
    EXPECT_TRUE(deep.IsOwning());
    EXPECT_NE(deep.GetAt(0), owning.GetAt(0));
    EXPECT_TRUE(deep.IsSame(&owning));
    CGeotextArray view(false);
    view.Add(owning.GetAt(1));
    view.Add(owning.GetAt(4));
    CGeotextArray viewCopy;
    viewCopy.Copy(&view);
    EXPECT_FALSE(viewCopy.IsOwning());
    EXPECT_EQ(viewCopy.GetAt(1), owning.GetAt(4));
    // Init on a view drops its pointers without deleting the sheets, which owning still holds and
    // reads below.
    viewCopy.Init();  // forgets only
    EXPECT_EQ(owning.GetAt(4)->m_nArea, 2);

    struct Case {
        int area, first, last;
    };
    // Areas at indices 0 to 5 are 0,0,2,2,2,5: area 0 spans 0..1, area 2 spans 2..4 and area 5 is
    // 5..5. Areas 1 and -1 have no sheet and give -1,-1. Starting from 7 shows both outputs are
    // always written.
    for (const Case& c : {Case{0, 0, 1}, Case{2, 2, 4}, Case{5, 5, 5}, Case{1, -1, -1}, Case{-1, -1, -1}}) {
        int first = 7, last = 7;
        owning.GetGeotextRange(c.area, first, last);
        EXPECT_EQ(first, c.first) << c.area;
        EXPECT_EQ(last, c.last) << c.area;
    }
    CGeotextArray empty;
    int first = 0, last = 0;
    empty.GetGeotextRange(0, first, last);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(last, -1);

    EXPECT_EQ(owning.Find(owning.GetAt(3)), 3);
    EXPECT_EQ(owning.Find(nullptr), -1);
    owning.RemoveAt(5);
    EXPECT_EQ(owning.GetSize(), 5);
    // Five sheets remain, so index 5 is past the end.
    EXPECT_THROW(owning.RemoveAt(5), std::out_of_range);
    EXPECT_FALSE(owning.IsSame(&deep));
}

}  // namespace cgeotexttest
