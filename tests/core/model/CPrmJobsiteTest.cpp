/*
 * Tests CPrmJobsite, the site, line and case texts followed by COMMENT_COUNT comment texts. The
 * tests cover the per-version byte layout, all-or-nothing loading and Copy/IsSame. Versions 25 to
 * 29 carry one extra text after the case, which Store writes empty and Load reads and drops.
 */
#include "core/model/CPrmJobsite.h"

#include <gtest/gtest.h>

#include "tests/core/model/RecordArchiveHelpers.h"

namespace cprmjobsitetest {

CPrmJobsite Sample() {
    CPrmJobsite r;
    r.Init();
    r.m_strSite = L"○○ため池";
    r.m_strLine = L"No.3";
    r.m_strCase = L"現況";
    for (int i = 0; i < CPrmJobsite::COMMENT_COUNT; ++i)
        r.m_strComment[i] = L"備考" + std::to_wstring(i);
    return r;
}

std::vector<uint8_t> HandWritten(bool spare) {
    const CPrmJobsite s = Sample();
    CArchive w;
    w << s.m_strSite << s.m_strLine << s.m_strCase;
    // This is the slot that only versions 25 to 29 hold.
    if (spare) w << std::wstring();
    for (const std::wstring& c : s.m_strComment)
        w << c;
    return w.GetBuffer();
}

TEST(CPrmJobsite, SpareTextOnlyInVersions25To29) {
    const CPrmJobsite s = Sample();
    for (int version : {1, 24, 25, 26, 29, 30, 37}) {
        const bool spare = version >= 25 && version <= 29;
        EXPECT_EQ(StoreRecord(s, version), HandWritten(spare)) << version;
        CPrmJobsite back;
        back.Init();
        LoadRecord(back, HandWritten(spare), version);
        EXPECT_TRUE(back.IsSame(&s)) << version;
    }
}

TEST(CPrmJobsite, SpareTextIsDiscarded) {
    const CPrmJobsite s = Sample();
    CArchive w;
    w << s.m_strSite << s.m_strLine << s.m_strCase << std::wstring(L"古い欄");
    for (const std::wstring& c : s.m_strComment)
        w << c;
    CPrmJobsite back;
    LoadRecord(back, w.GetBuffer(), 26);
    EXPECT_TRUE(back.IsSame(&s));
}

TEST(CPrmJobsite, TruncatedLoadChangesNothing) {
    std::vector<uint8_t> bytes = HandWritten(false);
    // Cutting into the last comment makes Load throw, and Load must then leave every field as it
    // was.
    bytes.resize(bytes.size() - 3);
    CPrmJobsite r;
    r.Init();
    r.m_strSite = L"既存";
    CArchive ar(bytes);
    EXPECT_THROW(r.Load(ar, 37), CArchiveException);
    EXPECT_EQ(r.m_strSite, L"既存");
}

TEST(CPrmJobsite, CopyIsSameAndModifyFlag) {
    const CPrmJobsite s = Sample();
    CPrmJobsite c;
    c.Init();
    c.SetModify();
    c.Copy(&s);
    EXPECT_TRUE(c.IsModify());  // Copy leaves the flag
    EXPECT_TRUE(c.IsSame(&s));
    // A trailing space is enough to differ, since texts are compared exactly.
    c.m_strComment[9] = L"備考9 ";
    EXPECT_FALSE(c.IsSame(&s));
    c.Copy(&s);
    // An ideographic space counts as a difference as well.
    c.m_strCase = L"現況\u3000";
    EXPECT_FALSE(c.IsSame(&s));
    c.Init();
    EXPECT_TRUE(c.m_strSite.empty() && c.m_strComment[0].empty());
    // Init clears every text, and an all-empty record still passes IsValid.
    EXPECT_TRUE(c.IsValid());
}

}  // namespace cprmjobsitetest
