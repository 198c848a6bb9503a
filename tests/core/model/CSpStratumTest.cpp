/*
 * Tests CSpStratumArray, a list of named lines, covering the archive round trip and its byte
 * layout, and appending on load with count checks and failure handling. It also covers copying,
 * comparison, validity, deletion and the index it returns, exact name matching, conversion to and
 * from a plain CDPolyArray, and deep value copies.
 */
#include <gtest/gtest.h>

#include "core/geometry/CDPolyArray.h"
#include "core/model/CSpStratum.h"
#include "core/model/ModelTestHelpers.h"
#include "platform/IndexError.h"

namespace cspstratumtest {

// Three lines of two, three and two points with distinct names; later checks rely on index 1
// having three points.
void Fill(CSpStratumArray& a) {
    CDPoly l1 = MakePoly({{0, 0}, {10, 1}});
    CDPoly l2 = MakePoly({{0, -3}, {5, -2.5}, {10, -3}});
    CDPoly l3 = MakePoly({{0, -6}, {10, -6.5}});
    a.AddNew(&l1, L"粘土層上面");
    a.AddNew(&l2, L"砂層上面");
    a.AddNew(&l3, L"岩盤線");
}

TEST(CSpStratum, StoreLoadRoundTrip) {
    CSpStratumArray a;
    Fill(a);
    std::vector<uint8_t> bytes = StoreBytes(a, 37);
    CArchive ar(bytes);
    CSpStratumArray b;
    b.Load(ar, 37);
    EXPECT_EQ(ar.GetRemaining(), 0u);
    ASSERT_EQ(b.GetSize(), 3);
    EXPECT_TRUE(b.IsSame(&a));
    EXPECT_EQ(b.GetAt(1)->m_name, L"砂層上面");
    EXPECT_EQ(b.GetAt(1)->m_line.GetSize(), 3);

    // Layout: count, then per stratum the line record and the name.
    CArchive hand;
    hand << int32_t(3);
    for (int i = 0; i < 3; ++i) {
        a.GetAt(i)->m_line.Store(hand);
        hand << a.GetAt(i)->m_name;
    }
    EXPECT_EQ(hand.GetBuffer(), bytes);
}

TEST(CSpStratum, LoadAppendsAndChecksCount) {
    CSpStratumArray a;
    Fill(a);
    std::vector<uint8_t> bytes = StoreBytes(a, 37);
    {
        CArchive ar(bytes);
        CSpStratumArray b;
        Fill(b);
        // Load appends to the three strata already present instead of replacing them, giving six.
        b.Load(ar, 37);
        EXPECT_EQ(b.GetSize(), 6);
    }
    // A negative count or one far beyond what the stream holds throws CArchiveException and leaves
    // the list empty.
    for (int32_t bad : {-1, 1000000, INT32_MAX}) {
        CArchive hand;
        hand << bad;
        CArchive ar(hand.GetBuffer());
        CSpStratumArray b;
        EXPECT_THROW(b.Load(ar, 37), CArchiveException) << bad;
        EXPECT_EQ(b.GetSize(), 0);
    }
    // A truncated last record leaves the list as it was.
    bytes.resize(bytes.size() - 1);
    CArchive ar(bytes);
    CSpStratumArray b;
    Fill(b);
    EXPECT_THROW(b.Load(ar, 37), CArchiveException);
    // Three, not six: the two complete records read before the failure are not kept either.
    EXPECT_EQ(b.GetSize(), 3);
}

TEST(CSpStratum, CopyIsSameIsValid) {
    CSpStratumArray a;
    Fill(a);
    CSpStratumArray b;
    b.Copy(&a);
    EXPECT_TRUE(b.IsSame(&a));
    EXPECT_TRUE(b.IsValid());

    b.GetAt(2)->m_name = L"岩盤";
    EXPECT_FALSE(b.IsSame(&a));
    b.Copy(&a);
    b.GetAt(0)->m_line.GetAt(1)->y += 0.01;
    EXPECT_FALSE(b.IsSame(&a));
    b.Copy(&a);
    b.Delete(2);
    EXPECT_FALSE(b.IsSame(&a));

    CSpStratumArray empty;
    EXPECT_TRUE(empty.IsValid());
    b.Copy(&a);
    // An empty list is valid, but one undefined coordinate in any line makes the whole list
    // invalid.
    b.GetAt(1)->m_line.GetAt(2)->x = UNDEF_VALUE;
    EXPECT_FALSE(b.IsValid());
}

TEST(CSpStratum, AddNewDeleteAndNames) {
    CSpStratumArray a;
    // Delete returns -1 for an index outside the list; otherwise it returns the index to select
    // next, which is the same index or the new last one when the last was removed.
    EXPECT_EQ(a.Delete(0), -1);
    CSpStratum* s = a.AddNew(nullptr, L"線");
    EXPECT_EQ(s->m_line.GetSize(), 0);
    EXPECT_TRUE(a.IsNameDuplication(L"線"));
    EXPECT_FALSE(a.IsNameDuplication(L"線 "));
    // Removing the only stratum succeeds but returns -1, since nothing is left to select.
    EXPECT_EQ(a.Delete(0), -1);
    EXPECT_EQ(a.GetSize(), 0);

    Fill(a);
    EXPECT_EQ(a.Delete(3), -1);
    EXPECT_EQ(a.Delete(-1), -1);
    EXPECT_EQ(a.GetSize(), 3);
    EXPECT_EQ(a.Delete(2), 1);  // the last: select the new last
    EXPECT_EQ(a.Delete(0), 0);
    EXPECT_EQ(a.GetAt(0)->m_name, L"砂層上面");
    EXPECT_THROW(a.GetAt(1), CIndexError);
}

TEST(CSpStratum, ConvertBetweenNamedAndPlainLines) {
    CSpStratumArray a;
    Fill(a);
    CDPolyArray lines;
    lines.AddNew();  // replaced, not appended to
    a.ConvertPolyArray(&lines);
    ASSERT_EQ(lines.GetSize(), 3);
    EXPECT_TRUE(lines.GetAt(1)->IsSame(&a.GetAt(1)->m_line, true));

    CSpStratumArray b;
    Fill(b);
    // Existing strata are replaced and each gets a generated name numbered from 1 in list order,
    // so the original names are lost.
    b.ConvertStratumArray(&lines);
    ASSERT_EQ(b.GetSize(), 3);
    EXPECT_EQ(b.GetAt(0)->m_name, L"境界線 1");
    EXPECT_EQ(b.GetAt(1)->m_name, L"境界線 2");
    EXPECT_EQ(b.GetAt(2)->m_name, L"境界線 3");
    EXPECT_TRUE(b.GetAt(2)->m_line.IsSame(&a.GetAt(2)->m_line, true));
}

TEST(CSpStratum, ValueCopiesAreDeep) {
    CSpStratumArray a;
    Fill(a);
    CSpStratumArray b(a);
    EXPECT_TRUE(b.IsSame(&a));
    // Different element pointers show the copy constructor duplicates each stratum rather than
    // sharing it.
    EXPECT_NE(b.GetAt(0), a.GetAt(0));
    b.GetAt(0)->m_name = L"別名";
    EXPECT_FALSE(b.IsSame(&a));
    b = a;
    EXPECT_TRUE(b.IsSame(&a));
}

}  // namespace cspstratumtest
