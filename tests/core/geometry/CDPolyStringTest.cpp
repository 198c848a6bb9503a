/*
 * Tests a polyline that carries one text per point. The tests check that the point list and the
 * text list stay the same length through adds, inserts, removals, resizes and clears. They also
 * check that copies, reversals, merges of repeated points and text matching by position carry each
 * text with its point. A record is the plain polyline record followed by a text count and the
 * texts. The load tests build such records by hand with Record, give counts that do not fit the
 * points or are cut short, and expect a failed load to leave the target as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/geometry/CDPolyString.h"
#include "platform/Archive.h"
#include "platform/IndexError.h"

namespace cdpolystringtest {

// Appends each point together with its text through AddNew, so the text list grows in step with
// the points.
CDPolyString Line(std::initializer_list<std::pair<CDPoint, const wchar_t*>> pts) {
    CDPolyString l;
    for (const auto& [p, t] : pts)
        l.AddNew(p, t);
    return l;
}

// Reads every text by index up to GetStrSize, giving a vector that EXPECT_EQ can compare as a
// whole.
std::vector<std::wstring> Texts(const CDPolyString& l) {
    std::vector<std::wstring> v;
    for (int i = 0; i < l.GetStrSize(); ++i)
        v.push_back(l.GetAtStr(i));
    return v;
}

// A record by hand: polyline header, points, then the text count and texts.
std::vector<uint8_t> Record(int points, std::initializer_list<const wchar_t*> texts) {
    // Writes header 0, area 0.0, closed 0 and the point count in the order CDPoly::Store uses,
    // then the points, so the text count that follows can be chosen apart from the point count.
    CArchive ar;
    ar << int32_t(0) << 0.0 << int32_t(0) << int32_t(points);
    for (int i = 0; i < points; ++i)
        CDPoint(i, i * 2.0, 0).Store(ar);
    ar << int32_t(texts.size());
    for (const wchar_t* t : texts)
        ar << std::wstring(t);
    return ar.GetBuffer();
}

// Each edit of the points is mirrored in the texts: AddNew without a text gives an empty one,
// InsertAtNew clamps indices outside the list to the front or the back, and a bad index throws
// without changing the size.
TEST(CDPolyString, KeepsTextsInStep) {
    CDPolyString l;
    l.header = 5;
    l.AddNew(0, 0, L"A");
    l.AddNew()->SetData(1, 0);
    // When a text is given the third coordinate 9 is not kept as the flag: the point goes in with
    // flag 0.
    l.AddNew(CDPoint(2, 0, 9), L"C");
    EXPECT_EQ(l.GetPoint(2).flag, 0);
    EXPECT_EQ(Texts(l), (std::vector<std::wstring>{L"A", L"", L"C"}));
    // Inserting at 1 puts x 0.5 after A, -4 clamps to the front and 99 to the end, each with an
    // empty text, giving '', A, '', '', C, ''.
    l.InsertAtNew(1)->SetData(0.5, 0);
    l.InsertAtNew(-4)->SetData(-1, 0);
    l.InsertAtNew(99)->SetData(3, 0);
    EXPECT_EQ(Texts(l), (std::vector<std::wstring>{L"", L"A", L"", L"", L"C", L""}));
    EXPECT_EQ(l.GetPoint(0).x, -1);
    EXPECT_EQ(l.GetPoint(2).x, 0.5);
    l.SetAtStr(3, L"点B");
    EXPECT_EQ(l.GetAtStr(3), L"点B");
    // Removing index 0 also drops its text, so A moves back to slot 0.
    l.RemoveAt(0);
    EXPECT_EQ(l.GetAtStr(0), L"A");
    EXPECT_EQ(l.GetSize(), l.GetStrSize());
    // Five points remain (indices 0 to 4), so 5 and -1 are out of range for reading, setting and
    // removing, and each call throws CIndexError.
    EXPECT_THROW(l.GetAtStr(5), CIndexError);
    EXPECT_THROW(l.SetAtStr(-1, L"x"), CIndexError);
    EXPECT_THROW(l.RemoveAt(5), CIndexError);
    EXPECT_EQ(l.GetSize(), 5);
    // Clearing keeps all five slots but empties every text.
    l.SetAllStrClear();
    EXPECT_EQ(Texts(l), std::vector<std::wstring>(5));
    // Growing to 7 grows the texts too; the two new empty slots are filled with SetAtNew.
    l.SetSize(7);
    l.SetAtNew(5)->SetData(4, 0);
    l.SetAtNew(6)->SetData(5, 0);
    EXPECT_EQ(l.GetStrSize(), 7);
    l.Init();
    EXPECT_EQ(l.GetSize(), 0);
    EXPECT_EQ(l.GetStrSize(), 0);
    EXPECT_EQ(l.header, 5);  // the header stays
}

// Copy takes points and texts, IsSame compares texts unless passed false, and CopyRev reverses
// both lists, also when source and target are the same object.
TEST(CDPolyString, CopiesAndComparison) {
    const CDPolyString a = Line({{{0, 0}, L"A"}, {{1, 1}, L""}, {{2, 0}, L"C"}});
    CDPolyString b;
    b.Copy(&a);
    EXPECT_TRUE(b.IsSame(&a));
    b.SetAtStr(1, L"B");
    EXPECT_FALSE(b.IsSame(&a));
    EXPECT_TRUE(b.IsSame(&a, false));
    b.CopyRev(&a);
    EXPECT_EQ(Texts(b), (std::vector<std::wstring>{L"C", L"", L"A"}));
    EXPECT_EQ(b.GetPoint(0).x, 2);
    // The CopyRev from a has already replaced the B text, so reversing in place gives back exactly
    // a.
    b.CopyRev(&b);  // in place
    EXPECT_TRUE(b.IsSame(&a));

    CDPoly plain;
    plain.AddNew(5, 5, 1);
    plain.AddNew(6, 5, 1);
    // Copying from a plain CDPoly replaces the three points with its two and gives each an empty
    // text.
    b.CopySimplePoly(&plain);
    EXPECT_EQ(b.GetSize(), 2);
    EXPECT_EQ(Texts(b), std::vector<std::wstring>(2));
    // A null argument compares as different instead of failing.
    EXPECT_FALSE(b.IsSame(nullptr));
}

// Store must write the base record, the text count and the texts, byte for byte. Load reads that
// back, and it pads or trims the texts to the point count when a record holds a different number.
TEST(CDPolyString, RecordRoundTripAndFitting) {
    const CDPolyString a = Line({{{0, 0}, L"点A"}, {{1, 1}, L""}, {{2, 0}, L"流入"}});
    CArchive out;
    a.Store(out);
    CArchive hand;
    // The cast calls CDPoly's Store on the same object, which gives only the base part of the
    // record.
    static_cast<const CDPoly&>(a).Store(hand);
    hand << int32_t(3) << std::wstring(L"点A") << std::wstring(L"") << std::wstring(L"流入");
    EXPECT_EQ(out.GetBuffer(), hand.GetBuffer());
    CArchive in(out.GetBuffer());
    CDPolyString back;
    back.Load(in);
    EXPECT_TRUE(back.IsSame(&a));

    // In each case, the loaded text list ends up as long as the point list: short lists get empty
    // texts and long ones are cut.
    struct Case {
        std::vector<uint8_t> bytes;
        std::vector<std::wstring> texts;
    } cases[] = {
        {Record(3, {L"a", L"b"}), {L"a", L"b", L""}},               // too few texts: extended
        {Record(3, {L"a", L"b", L"c", L"d"}), {L"a", L"b", L"c"}},  // too many: cut
        {Record(0, {L"a"}), {}},
    };
    for (const auto& c : cases) {
        CArchive ar(c.bytes);
        CDPolyString l;
        l.Load(ar);
        EXPECT_EQ(Texts(l), c.texts);
    }
    // A one-point record with no texts ends with its text count, so the last byte belongs to that
    // count.
    CArchive bad(Record(1, {}));
    std::vector<uint8_t> b = bad.GetBuffer();
    ASSERT_FALSE(b.empty());
    // Whatever the count now reads, nothing follows it in the buffer, so Load must throw
    // CArchiveException.
    b.at(b.size() - 1) = 0x7f;  // an impossible text count
    CArchive badIn(b);
    CDPolyString l;
    EXPECT_THROW(l.Load(badIn), CArchiveException);
}

// Merging a run of equal points keeps the first non-empty text of the run, or an empty text when
// all are empty; points with distinct positions keep their own texts.
TEST(CDPolyString, DeleteSamePointKeepsTheFirstText) {
    struct Case {
        CDPolyString in;
        std::vector<std::wstring> texts;
        int size;
    } cases[] = {
        {Line({{{0, 0}, L"A"}, {{0, 0}, L""}, {{1, 0}, L"C"}}), {L"A", L"C"}, 2},
        {Line({{{0, 0}, L""}, {{0, 0}, L"B"}}), {L"B"}, 1},
        {Line({{{0, 0}, L""}, {{0, 0}, L"X"}, {{0, 0}, L"Y"}}), {L"X"}, 1},
        {Line({{{0, 0}, L"A"}, {{0, 0}, L"B"}}), {L"A"}, 1},
        {Line({{{0, 0}, L"A"}, {{1, 0}, L"B"}}), {L"A", L"B"}, 2},
        {Line({{{0, 0}, L"A"}}), {L"A"}, 1},
    };
    for (auto& c : cases) {
        c.in.DeleteSamePoint(0);
        EXPECT_EQ(c.in.GetSize(), c.size);
        EXPECT_EQ(Texts(c.in), c.texts);
    }
    // With tolerance 0.1, x 0 and 0.05 merge and W survives, while the point at x 1 stays
    // separate.
    CDPolyString wide = Line({{{0, 0}, L""}, {{0.05, 0}, L"W"}, {{1, 0}, L""}});
    wide.DeleteSamePoint(0.1);
    EXPECT_EQ(Texts(wide), (std::vector<std::wstring>{L"W", L""}));
    // Two default points are both undefined, and they stay separate even at tolerance 0.
    CDPolyString undef;
    undef.AddNew();
    undef.AddNew();
    undef.DeleteSamePoint(0);
    EXPECT_EQ(undef.GetSize(), 2);  // undefined points are never merged
}

// RegistString copies each mark's text onto the line point at the same place. (2, 5e-6) still
// counts as (2, 0) and overwrites old; (1, 1.1) is too far from (1, 1), so keep stays; the order
// of the marks does not matter.
TEST(CDPolyString, RegistStringTakesTextsAtTheSamePlace) {
    CDPolyString l = Line({{{0, 0}, L""}, {{1, 1}, L"keep"}, {{2, 0}, L"old"}});
    const CDPolyString marks = Line({{{2, 5e-6}, L"点C"}, {{1, 1.1}, L"far"}, {{0, 0}, L"点A"}});
    l.RegistString(&marks);
    EXPECT_EQ(Texts(l), (std::vector<std::wstring>{L"点A", L"keep", L"点C"}));
    // A null or an empty source leaves the texts as they are.
    l.RegistString(nullptr);
    const CDPolyString empty;
    l.RegistString(&empty);
    EXPECT_EQ(l.GetAtStr(0), L"点A");
}

// Every strict prefix of a valid record, from 0 bytes up to one byte short, is fed to Load, and
// each must throw and leave the target as it was.
TEST(CDPolyString, DamagedRecordChangesNothing) {
    const CDPolyString a = Line({{{0, 0}, L"点A"}, {{1, 1}, L""}, {{2, 0}, L"流入"}});
    CArchive out;
    a.Store(out);
    const std::vector<uint8_t>& bytes = out.GetBuffer();
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        CArchive in(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)));
        CDPolyString target = Line({{{5, 5}, L"元"}});
        target.header = 3;
        // Keeping the point's address lets the test check that Load did not replace the object
        // itself, not only its value.
        const CDPoint* kept = target.GetAt(0);
        EXPECT_THROW(target.Load(in), CArchiveException) << cut;
        ASSERT_EQ(target.GetSize(), 1) << cut;
        EXPECT_EQ(target.GetAt(0), kept);  // the point object itself stays
        EXPECT_EQ(Texts(target), std::vector<std::wstring>{L"元"});
        EXPECT_EQ(target.header, 3);
    }
}

}  // namespace cdpolystringtest
