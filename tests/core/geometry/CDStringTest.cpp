/*
 * Tests CDString, a value paired with a text and an integer, and CDStringArray, a list of them. A
 * default CDString is undefined: UNDEF_VALUE, an empty text and integer 0. IsSame compares the
 * value within a small tolerance and the text and integer exactly. An array record is an int32
 * count followed by each entry's value, text and integer. Load appends, sets the loaded integers
 * to 0 and leaves the list unchanged when the record is damaged.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/geometry/CDString.h"
#include "platform/Archive.h"
#include "platform/IndexError.h"

namespace cdstringtest {

std::vector<double> Values(const CDStringArray& a) {
    std::vector<double> v;
    for (int i = 0; i < a.GetSize(); ++i)
        v.push_back(a.GetValue(i));
    return v;
}

// Each value goes in through AddNew without a text.
CDStringArray Of(std::initializer_list<double> values) {
    CDStringArray a;
    for (double v : values)
        a.AddNew(v);
    return a;
}

TEST(CDString, StatesAndComparison) {
    CDString s;
    EXPECT_EQ(s.value, UNDEF_VALUE);
    EXPECT_TRUE(s.text.empty());
    EXPECT_EQ(s.integer, 0);
    EXPECT_FALSE(s.IsValid());
    s.Set0();
    EXPECT_EQ(s.value, 0.0);
    EXPECT_TRUE(s.IsValid());
    s.SetValueText(1.5, L"地表面");
    s.integer = 7;
    CDString t(s);
    EXPECT_TRUE(t.IsSame(s));
    // 5e-14 lies inside the value tolerance, so the copy still matches.
    t.value += 5e-14;
    EXPECT_TRUE(t.IsSame(s));
    t.integer = 8;
    EXPECT_FALSE(t.IsSame(s));
    t = s;
    t.text = L"地表";
    EXPECT_FALSE(t.IsSame(s));
    t.Init();
    EXPECT_TRUE(t.IsSame(CDString()));
}

// A record is the double value, the text and then the integer as int32.
TEST(CDString, RecordLayout) {
    CDString s;
    s.SetValueText(2.25, L"浸潤線");
    s.integer = -3;
    CArchive out;
    s.Store(out);
    CArchive hand;
    hand << 2.25 << std::wstring(L"浸潤線") << int32_t(-3);
    EXPECT_EQ(out.GetBuffer(), hand.GetBuffer());
    CArchive in(out.GetBuffer());
    CDString back;
    back.Load(in);
    EXPECT_TRUE(back.IsSame(s));
}

// GetValue, GetPoint and DeletePoint accept any index and return undefined or do nothing outside
// the list; GetAt is the call that throws.
TEST(CDStringArray, AccessOutsideTheList) {
    CDStringArray a = Of({1, 2});
    EXPECT_EQ(a.GetValue(-1), UNDEF_VALUE);
    EXPECT_EQ(a.GetValue(2), UNDEF_VALUE);
    EXPECT_FALSE(a.GetPoint(5).IsValid());
    a.DeletePoint(5);
    a.DeletePoint(-1);
    EXPECT_EQ(a.GetSize(), 2);
    a.DeletePoint(0);
    EXPECT_EQ(Values(a), std::vector<double>({2}));
    EXPECT_THROW(a.GetAt(1), CIndexError);
}

TEST(CDStringArray, SortReverseAndThin) {
    CDStringArray a = Of({3, 1, 2});
    a.Sort(false);
    EXPECT_EQ(Values(a), std::vector<double>({3, 2, 1}));
    a.Sort(true);
    EXPECT_EQ(Values(a), std::vector<double>({1, 2, 3}));

    CDStringArray b = Of({1.000, 1.005, 2.0});
    // 1.005 is within 0.01 of 1.000 and is removed; 2.0 stays.
    b.DelSameValue(0.01);
    EXPECT_EQ(Values(b), std::vector<double>({1.000, 2.0}));

    // A run of near-equal values keeps its first; the default tolerance is 1e-9.
    CDStringArray c = Of({1.0, 1.0 + 5e-10, 1.0 + 9e-10, 1.0 + 5e-9});
    // 1 + 5e-9 lies outside 1e-9 of the kept value and survives.
    c.DelSameValue(0);
    EXPECT_EQ(Values(c), std::vector<double>({1.0, 1.0 + 5e-9}));

    // Undefined values are never thinned.
    CDStringArray d = Of({UNDEF_VALUE, UNDEF_VALUE, 0.0});
    d.DelSameValue(0.1);
    EXPECT_EQ(d.GetSize(), 3);

    // Values within 1e-13 are never exchanged with each other, only with others.
    CDStringArray e;
    e.AddNew(1.0, L"a");
    e.AddNew(1.0 + 5e-14, L"b");
    e.AddNew(0.5, L"c");
    e.Sort(true);
    // The result c, b, a shows that a and b change places through their exchanges with c, so the
    // order of near-equal values is not kept.
    EXPECT_EQ(e.GetPoint(0).text, L"c");
    EXPECT_EQ(e.GetPoint(1).text, L"b");
    EXPECT_EQ(e.GetPoint(2).text, L"a");
}

TEST(CDStringArray, CopyCompareAndStore) {
    CDStringArray a;
    a.AddNew(1.5, L"地盤1");
    a.AddNew(2.5, L"荷重");
    a.GetAt(1)->integer = 9;
    EXPECT_TRUE(a.IsValid());

    CDStringArray b(a);  // copies carry integer 0
    EXPECT_EQ(b.GetAt(1)->integer, 0);
    // IsSame also compares integers, so the copy differs until a's integer is 0 as well.
    EXPECT_FALSE(b.IsSame(a));
    a.GetAt(1)->integer = 0;
    EXPECT_TRUE(b.IsSame(a));

    a.GetAt(0)->integer = 4;
    CArchive out;
    a.Store(out);
    CArchive hand;
    hand << int32_t(2) << 1.5 << std::wstring(L"地盤1") << int32_t(4) << 2.5 << std::wstring(L"荷重")
         << int32_t(0);
    EXPECT_EQ(out.GetBuffer(), hand.GetBuffer());

    CDStringArray c;
    c.AddNew(0.0);
    CArchive in(out.GetBuffer());
    c.Load(in);  // appends, integers dropped
    // The existing 0.0 entry stays first, so the loaded entries sit at 1 and 2.
    ASSERT_EQ(c.GetSize(), 3);
    EXPECT_EQ(c.GetPoint(1).text, L"地盤1");
    EXPECT_EQ(c.GetPoint(1).integer, 0);
    c.DeletePoint(0);
    // With the 0.0 entry gone, c matches b, whose integers are also 0.
    EXPECT_TRUE(c.IsSame(b));

    c.AddNew(UNDEF_VALUE);
    // One undefined value makes the array invalid, while an empty array is valid.
    EXPECT_FALSE(c.IsValid());
    EXPECT_TRUE(CDStringArray().IsValid());
    EXPECT_FALSE(c.IsSame(b));

    CArchive bad;
    // A count of 500 with one double behind it cannot be read, so Load throws.
    bad << int32_t(500) << 1.0;
    CArchive inBad(bad.GetBuffer());
    CDStringArray d;
    EXPECT_THROW(d.Load(inBad), CArchiveException);
}

// Every prefix of a valid record, from empty to one byte short, must throw and leave the single
// existing entry with its value 9.0.
TEST(CDStringArray, DamagedRecordChangesNothing) {
    CDStringArray a;
    a.AddNew(1.5, L"地盤1");
    a.AddNew(2.5, L"荷重");
    CArchive out;
    a.Store(out);
    const std::vector<uint8_t>& bytes = out.GetBuffer();
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        CArchive in(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)));
        CDStringArray target;
        target.AddNew(9.0, L"x");
        EXPECT_THROW(target.Load(in), CArchiveException) << cut;
        ASSERT_EQ(target.GetSize(), 1) << cut;
        EXPECT_EQ(target.GetValue(0), 9.0);
    }
}

}  // namespace cdstringtest
