/*
 * Tests CResultBank, one fill result with dimensions, an outline, a block and a section, and the
 * storage, copying and comparison of CResultBankArray. SampleResult fills every stored field, and
 * ExpectSameResult compares those fields. FillArray builds lists whose areas count up from 40 so
 * each row can be told apart. The tests check the byte layout against hand-written archives, the
 * round trip, that truncated bytes or an impossible count leave the target as it was, and that
 * Copy and IsSame deal with the result list and the adoption index but not with the side,
 * definition or base section.
 */
#include "core/results/CResultBank.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/results/CResultBankArray.h"
#include "tests/core/model/ModelTestHelpers.h"
#include "tests/core/model/RecordArchiveHelpers.h"

namespace cresultbanktest {

// A built result as the study leaves it, with something in every stored field.
CResultBank SampleResult(double area) {
    CResultBank r;
    r.m_nValid = 1;
    r.m_dCrestWidth = 4.0;
    r.m_dCrestHeight = 6.0;
    r.m_dGradient = 3.0;
    r.m_dSlopeHeight = 2.0;
    r.m_dArea = area;
    r.m_outline = MakePoly({{38, 6}, {42, 6}, {60, 0}});
    r.m_block.m_outline = MakeRing({{38, 6}, {50, 0}, {60, 0}, {42, 6}});
    r.m_block.m_innerPoint = CDPoint(45, 2);
    r.m_block.m_holes.AddNew()->Copy(MakeRing({{44, 1}, {45, 1}, {45, 2}}));
    r.m_block.m_prop.m_id = L"MORIDO001";
    r.m_block.m_prop.m_name = L"下流側盛土";
    r.m_block.m_prop.m_gammaT = 18.0;
    // The work field is reset by Init but is not among the fields ExpectSameResult compares.
    r.m_block.m_matched = 5;  // a work field, never stored
    r.m_danmen.m_groundLine = MakePoly({{0, 0}, {38, 6}, {42, 6}, {60, 0}, {70, 0}});
    // A stratum with only a name is enough to make the section's strata non-empty.
    r.m_danmen.m_strata.AddNew(nullptr, L"盛土境界");
    r.m_danmen.m_blocks.AddBlock(&r.m_block);
    return r;
}

void ExpectSameResult(const CResultBank& a, const CResultBank& b) {
    EXPECT_EQ(a.m_nValid, b.m_nValid);
    EXPECT_EQ(a.m_dCrestWidth, b.m_dCrestWidth);
    EXPECT_EQ(a.m_dCrestHeight, b.m_dCrestHeight);
    EXPECT_EQ(a.m_dGradient, b.m_dGradient);
    EXPECT_EQ(a.m_dSlopeHeight, b.m_dSlopeHeight);
    EXPECT_EQ(a.m_dArea, b.m_dArea);
    EXPECT_TRUE(a.m_outline.IsSame(&b.m_outline));
    EXPECT_TRUE(a.m_block.IsSame(&b.m_block));
    EXPECT_TRUE(a.m_danmen.IsSame(&b.m_danmen));
}

void FillArray(CResultBankArray& a, int count) {
    // The list is emptied first, so the count is exact even when the array already held rows.
    a.InitArray();
    for (int i = 0; i < count; ++i) {
        // r ends with each pass, yet rows are read later, so the test relies on Add keeping its
        // own copy.
        const CResultBank r = SampleResult(40.0 + i);
        a.Add(&r);
    }
}

TEST(CResultBank, InitAndCopy) {
    CResultBank r = SampleResult(42.0);
    CResultBank copy;
    copy.Copy(&r);
    ExpectSameResult(copy, r);
    // Deep: the copy lives on when the original is reset.
    r.Init();
    EXPECT_EQ(r.m_nValid, 0);
    EXPECT_EQ(r.m_dArea, UNDEF_VALUE);
    EXPECT_EQ(r.m_dCrestWidth, UNDEF_VALUE);
    EXPECT_EQ(r.m_outline.GetSize(), 0);
    EXPECT_EQ(r.m_block.m_outline.GetSize(), 0);
    // After Init the block outline is still closed, even though it is empty.
    EXPECT_EQ(r.m_block.m_outline.closed, 1);
    EXPECT_FALSE(r.m_block.m_innerPoint.IsValid());
    EXPECT_EQ(r.m_block.m_matched, 0);
    EXPECT_EQ(r.m_danmen.m_groundLine.GetSize(), 0);
    EXPECT_EQ(copy.m_danmen.m_blocks.GetSize(), 1);
    EXPECT_EQ(copy.m_block.m_prop.m_id, L"MORIDO001");

    // InitPoly keeps the dimensions.
    copy.InitPoly();
    EXPECT_EQ(copy.m_dArea, 42.0);
    EXPECT_EQ(copy.m_nValid, 1);
    EXPECT_EQ(copy.m_outline.GetSize(), 0);
    EXPECT_EQ(copy.m_danmen.m_blocks.GetSize(), 0);
}

TEST(CResultBank, StoredLayout) {
    const CResultBank r = SampleResult(42.0);
    for (int version : {17, 30, 37}) {
        CArchive w;
        // A result opens with validity as int32, then crest width, crest height, gradient, step
        // height and area, followed by the geometry in this order.
        w << int32_t(1) << 4.0 << 6.0 << 3.0 << 2.0 << 42.0;
        r.m_outline.Store(w);
        r.m_block.m_outline.Store(w);
        r.m_block.m_innerPoint.Store(w);
        r.m_block.m_holes.Store(w);
        r.m_block.m_prop.Store(w, version);
        r.m_danmen.Store(w, version);
        EXPECT_EQ(StoreRecord(r, version), w.GetBuffer()) << version;
        CResultBank back;
        LoadRecord(back, w.GetBuffer(), version);
        ExpectSameResult(back, r);
    }
    // The loaders' count check relies on no stored result being shorter than this.
    EXPECT_GE(StoreRecord(CResultBank(), 17).size(), 236u);
}

TEST(CResultBankArray, StoredLayoutAndVersions) {
    CResultBankArray a;
    FillArray(a, 2);
    a.m_nSelect = 1;
    for (int version : {17, 37}) {
        CArchive w;
        // The array header is the adopted index, then the count, both int32.
        w << int32_t(1) << int32_t(2);
        a.GetAt(0)->Store(w, version);
        a.GetAt(1)->Store(w, version);
        EXPECT_EQ(StoreRecord(a, version), w.GetBuffer()) << version;

        CResultBankArray back;
        const CResultBank stale = SampleResult(1.0);
        // A stale row shows that Load replaces the list instead of appending to it.
        back.Add(&stale);
        LoadRecord(back, w.GetBuffer(), version);
        ASSERT_EQ(back.GetSize(), 2);
        EXPECT_EQ(back.m_nSelect, 1);
        ExpectSameResult(*back.GetAt(0), *a.GetAt(0));
        EXPECT_EQ(back.GetAt(1)->m_dArea, 41.0);
    }

    // Up to version 16 there is nothing in the document, and the loaded side has no results.
    EXPECT_TRUE(StoreRecord(a, 16).empty());
    CResultBankArray old;
    FillArray(old, 1);
    old.m_nSelect = 0;
    LoadRecord(old, {}, 16);
    EXPECT_EQ(old.GetSize(), 0);
    EXPECT_EQ(old.m_nSelect, -1);
}

TEST(CResultBankArray, DamagedRecordsChangeNothing) {
    CResultBankArray a;
    FillArray(a, 2);
    a.m_nSelect = 1;
    const std::vector<uint8_t> bytes = StoreRecord(a, 37);

    CResultBankArray target;
    FillArray(target, 1);
    target.m_nSelect = 0;
    auto expectUnchanged = [&target]() {
        ASSERT_EQ(target.GetSize(), 1);
        EXPECT_EQ(target.m_nSelect, 0);
        EXPECT_EQ(target.GetAt(0)->m_dArea, 40.0);
    };

    // Cut anywhere: inside the second result, inside the first, inside the header.
    for (size_t keep : {bytes.size() - 1, bytes.size() / 2, size_t(20), size_t(6)}) {
        CArchive ar(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(keep)));
        EXPECT_THROW(target.Load(ar, 37), CArchiveException) << keep;
        expectUnchanged();
    }

    // A count that the remaining bytes cannot hold is refused before anything is made.
    for (int32_t count : {-1, 1000, 0x7fffffff}) {
        std::vector<uint8_t> damaged = bytes;
        // The count's raw bytes overwrite the second header field, at bytes 4–7.
        const auto* raw = reinterpret_cast<const uint8_t*>(&count);
        std::copy(raw, raw + 4, damaged.begin() + 4);
        CArchive ar(damaged);
        try {
            target.Load(ar, 37);
            ADD_FAILURE() << count;
        } catch (const CArchiveException& e) {
            // Each bad count must be refused as BadCount, not as a general read failure.
            EXPECT_EQ(e.GetCause(), CArchiveException::BadCount) << count;
        }
        expectUnchanged();
    }
}

TEST(CResultBankArray, AdoptionOutsideTheListAdoptsNothing) {
    CResultBankArray a;
    FillArray(a, 2);
    // 2 equals the size, so every index here lies outside the two rows.
    for (int32_t select : {2, -2, 100}) {
        a.m_nSelect = select;
        CResultBankArray back;
        LoadRecord(back, StoreRecord(a, 37), 37);
        EXPECT_EQ(back.GetSize(), 2);
        EXPECT_EQ(back.m_nSelect, -1) << select;
    }
}

TEST(CResultBankArray, CopyAndIsSame) {
    CResultBankArray a;
    a.m_nSide = 1;
    a.m_Bank.Init(1);
    a.m_Bank.m_nUse = 1;
    a.m_baseDanmen.m_groundLine = MakePoly({{0, 0}, {10, 0}});
    FillArray(a, 3);
    a.m_nSelect = 2;

    CResultBankArray b;
    FillArray(b, 1);
    b.Copy(&a);
    ASSERT_EQ(b.GetSize(), 3);
    EXPECT_EQ(b.m_nSelect, 2);
    for (int i = 0; i < 3; ++i) {
        // Different addresses show that Copy made new rows.
        EXPECT_NE(b.GetAt(i), a.GetAt(i));
        ExpectSameResult(*b.GetAt(i), *a.GetAt(i));
    }
    // Side, definition and base section stay as they were.
    EXPECT_EQ(b.m_nSide, 0);
    EXPECT_EQ(b.m_Bank.m_nUse, 0);
    EXPECT_EQ(b.m_baseDanmen.m_groundLine.GetSize(), 0);

    // Only the adoption counts as an edit.
    EXPECT_TRUE(b.IsSame(&a));
    b.GetAt(0)->m_dArea = 1.0;
    b.InitArray();
    b.m_nSelect = 2;
    EXPECT_TRUE(b.IsSame(&a));
    b.m_nSelect = 1;
    EXPECT_FALSE(b.IsSame(&a));
    EXPECT_FALSE(b.IsSame(nullptr));

    // Copying onto itself keeps the index at 1.
    b.Copy(&b);
    EXPECT_EQ(b.m_nSelect, 1);
}

}  // namespace cresultbanktest
