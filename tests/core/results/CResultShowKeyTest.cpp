/*
 * Tests the display key used for result tables and plots: its defaults, the colour mixed for a
 * safety factor, the level and range lookups, contour rounding, the Fs, T and depth filters and
 * their printed and on-screen texts, copying and comparing, the shared draw mode, and the stored
 * layout. Edited fills most stored fields with chosen values. HandWritten writes the layout
 * expected for a version field by field, so StoreRecord and LoadRecord can be checked byte for
 * byte. The last tests feed cut or altered records and expect CArchiveException with the key left
 * equal to a fresh one.
 */
#include "core/results/CResultShowKey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/model/SystemManage.h"
#include "tests/core/model/RecordArchiveHelpers.h"

namespace cresultshowkeytest {

// Source key for the copy, round-trip and damaged-record tests; only the third level/colour pair
// is changed, so a pair read into the wrong slot shows up. tOpen keeps its default.
CResultShowKey Edited() {
    CResultShowKey k;
    k.fsMax = 1.5;
    k.tMin = 10.0;
    k.depthMin = 0.5;
    k.fsMin = 0.8;
    k.tMax = 900.0;
    k.depthMax = 12.0;
    k.fsOpen = 1;
    k.depthOpen = 1;
    k.filterFs = 1;
    k.filterT = 1;
    k.filterDepth = 1;
    k.filterSeepage = 1;
    k.filterOverhang = 0;
    k.filterInvalid = 0;
    k.minOnly = 1;
    k.contourStep = 0.05;
    k.showNumbers = 1;
    k.showContours = 0;
    k.drawMode = 0;
    k.paint = 0;
    k.levels[2] = 1.12;
    k.colours[2] = RGB(0, 128, 0);
    return k;
}

// The stored form written out field by field.
std::vector<uint8_t> HandWritten(const CResultShowKey& k, int version, int pairs) {
    // Layout: fsMax, tMin and depthMin as doubles, six int32 filter flags, contourStep, four int32
    // display flags, then an int32 pair count and that many level/colour pairs. Versions from 16
    // add filterSeepage, and from 25 add fsMin, tMax, depthMax and the three open flags.
    CArchive w;
    w << k.fsMax << k.tMin << k.depthMin;
    for (int v : {k.filterFs, k.filterT, k.filterDepth, k.filterOverhang, k.filterInvalid, k.minOnly})
        w << int32_t(v);
    w << k.contourStep;
    for (int v : {k.showNumbers, k.showContours, k.drawMode, k.paint})
        w << int32_t(v);
    w << int32_t(pairs);
    for (int i = 0; i < pairs; ++i)
        w << (i < 5 ? k.levels[i] : 7.0 + i) << int32_t(i < 5 ? k.colours[i] : 0x123456);
    if (version >= 16) w << int32_t(k.filterSeepage);
    if (version >= 25) {
        w << k.fsMin << k.tMax << k.depthMax;
        w << int32_t(k.fsOpen) << int32_t(k.tOpen) << int32_t(k.depthOpen);
    }
    return w.GetBuffer();
}

// COLORREF keeps red in the low byte, green at shift 8 and blue at shift 16.
int Channel(COLORREF c, int shift) {
    return static_cast<int>((c >> shift) & 0xFF);
}

TEST(CResultShowKey, Defaults) {
    const CResultShowKey k;
    EXPECT_FALSE(k.IsModify());
    EXPECT_EQ(k.side, -1);
    EXPECT_EQ(k.fsMax, UNDEF_VALUE);
    EXPECT_EQ(k.filterOverhang, 1);
    EXPECT_EQ(k.filterInvalid, 1);
    EXPECT_EQ(k.contourStep, 0.01);
    EXPECT_EQ(k.drawMode, 1);
    EXPECT_EQ(k.paint, 1);
    EXPECT_EQ(k.levels[4], 1.2);
    EXPECT_EQ(k.colours[0], 0x0000FFu);
    EXPECT_EQ(k.colours[1], 0x00FFFFu);
    EXPECT_EQ(k.colours[4], 0xFF0000u);
    EXPECT_TRUE(k.IsValid());
    CResultShowKey e = Edited();
    // DefColor resets only the colours: colours[2] goes back to yellow while levels[2] keeps 1.12.
    e.DefColor();
    EXPECT_EQ(e.colours[2], RGB(255, 255, 0));
    EXPECT_EQ(e.levels[2], 1.12);  // levels stay
    e.contourStep = UNDEF_VALUE;
    // One undefined contour step is enough to make the key invalid.
    EXPECT_FALSE(e.IsValid());
}

TEST(CResultShowKey, ColourOfASafetyFactor) {
    const CResultShowKey k;
    struct Case {
        double fs;
        int r, g, b;
    };
    // The default levels are 1.0, 1.05, 1.1, 1.15 and 1.2. Within an interval the two end colours
    // are mixed and each channel truncated: 1.025 is halfway from red (255,0,0) to yellow
    // (255,255,0), giving 255, trunc(127.5) = 127, 0. Values outside 1.0–1.2 take the end colour.
    const Case cases[] = {{1.0, 255, 0, 0}, {1.025, 255, 127, 0}, {1.1, 255, 255, 0}, {1.17, 153, 153, 102},
                          {1.2, 0, 0, 255}, {0.5, 255, 0, 0},     {3.0, 0, 0, 255},   {1.07, 255, 255, 0}};
    for (const Case& c : cases) {
        const COLORREF got = k.GetColor(c.fs);
        EXPECT_EQ(Channel(got, 0), c.r) << c.fs;
        EXPECT_EQ(Channel(got, 8), c.g) << c.fs;
        EXPECT_EQ(Channel(got, 16), c.b) << c.fs;
    }
    // The mix of a plain formula on a key of other colours.
    CResultShowKey o;
    o.colours[1] = RGB(10, 200, 30);
    o.colours[2] = RGB(250, 0, 90);
    const double fs = 1.08;
    // For 1.08, t = 0.6, so red is trunc(10 × 0.4 + 250 × 0.6) = 154. The truncation is part of
    // what is checked.
    const double t = (fs - 1.05) / (1.1 - 1.05);
    const COLORREF got = o.GetColor(fs);
    EXPECT_EQ(Channel(got, 0), static_cast<int>(std::trunc(10 * (1.0 - t) + 250 * t)));
    EXPECT_EQ(Channel(got, 8), static_cast<int>(std::trunc(200 * (1.0 - t) + 0 * t)));
    EXPECT_EQ(Channel(got, 16), static_cast<int>(std::trunc(30 * (1.0 - t) + 90 * t)));
    // All levels equal: no interval mixes.
    CResultShowKey flat;
    // Zero-width intervals must not be mixed. A value at the shared level, within a tiny margin
    // above it, or below it, gets colours[0]. One clearly above gets colours[4].
    for (double& l : flat.levels)
        l = 1.1;
    flat.colours[0] = RGB(1, 2, 3);
    EXPECT_EQ(flat.GetColor(1.1 + 5e-14), RGB(1, 2, 3));
    EXPECT_EQ(flat.GetColor(1.0), RGB(1, 2, 3));
    EXPECT_EQ(flat.GetColor(1.2), flat.colours[4]);
}

TEST(CResultShowKey, LevelsAndRanges) {
    CResultShowKey k;
    // Below levels[0] gives -1, and 1.0 - 5e-14 still counts as level 0. A value on a boundary
    // such as 1.05 goes to the lower interval, and one above the last level gives 4.
    EXPECT_EQ(k.GetColorLevel(0.9), -1);
    EXPECT_EQ(k.GetColorLevel(1.0 - 5e-14), 0);
    EXPECT_EQ(k.GetColorLevel(1.05), 0);  // the first interval that holds it
    EXPECT_EQ(k.GetColorLevel(1.07), 1);
    EXPECT_EQ(k.GetColorLevel(1.19), 3);
    EXPECT_EQ(k.GetColorLevel(1.3), 4);
    // -1 is below the range, 0 inside it with both ends included, 1 above. Reversing the levels
    // swaps the signs, so "below" follows the order of the levels rather than numeric order.
    EXPECT_EQ(k.IsOutOfRange(0.99), -1);
    EXPECT_EQ(k.IsOutOfRange(1.0), 0);
    EXPECT_EQ(k.IsOutOfRange(1.21), 1);
    std::reverse(k.levels, k.levels + 5);  // descending levels
    EXPECT_EQ(k.IsOutOfRange(1.21), -1);
    EXPECT_EQ(k.IsOutOfRange(0.99), 1);
    EXPECT_EQ(k.IsOutOfRange(1.1), 0);
}

TEST(CResultShowKey, RoundForContour) {
    CResultShowKey k;
    k.contourStep = 0.05;
    EXPECT_NEAR(k.RoundForContour(1.15), 1.15, 1e-12);  // the factor lifts 1.1499999... to 23 steps
    // The value is rounded down to a multiple of the step rather than toward zero: -0.07 / 0.05 =
    // -1.4 becomes -2 steps, giving -0.10 rather than -0.05.
    EXPECT_NEAR(k.RoundForContour(-0.07), -0.10, 1e-12);
    // 1.19 / 0.05 = 23.8, which is truncated to 23 steps, giving 1.15.
    EXPECT_NEAR(k.RoundForContour(1.19), 1.15, 1e-12);
    // Exact equality pins the 1.0000001 factor and the order of the operations for positive
    // values.
    EXPECT_EQ(k.RoundForContour(1.15), std::trunc(1.15 * 1.0000001 / 0.05) * 0.05);
}

TEST(CResultShowKey, FsAndTFilters) {
    CResultShowKey k;
    EXPECT_TRUE(k.IsFilt_Fs(0.1, 0.1));  // filter off
    k.filterFs = 1;
    k.fsMin = 1.0;
    // 0.9999999995 is 5e-10 under the bound and passes. 0.999999998 is 2e-9 under and fails.
    EXPECT_TRUE(k.IsFilt_Fs(0.9999999995, UNDEF_VALUE));  // inclusive, within 1e-9
    EXPECT_FALSE(k.IsFilt_Fs(0.999999998, UNDEF_VALUE));
    k.fsOpen = 1;
    // With an open bound, a value within 1e-9 of fsMin counts as equal and is refused.
    EXPECT_FALSE(k.IsFilt_Fs(1.0000000005, UNDEF_VALUE));
    EXPECT_TRUE(k.IsFilt_Fs(1.1, UNDEF_VALUE));
    EXPECT_TRUE(k.IsFilt_Fs(UNDEF_VALUE, UNDEF_VALUE));  // nothing to test
    // Either value may pass either bound.
    k.fsOpen = 0;
    k.fsMax = 1.2;
    // Each bound needs one of the two values to meet it. 0.9 meets the upper bound 1.2 and 1.3
    // meets the lower bound 1.0, so the pair passes. An undefined value meets neither bound.
    EXPECT_TRUE(k.IsFilt_Fs(0.9, 1.3));
    EXPECT_FALSE(k.IsFilt_Fs(0.9, 0.95));
    EXPECT_FALSE(k.IsFilt_Fs(1.3, 1.25));
    EXPECT_FALSE(k.IsFilt_Fs(0.9, UNDEF_VALUE));
    k.filterT = 1;
    k.tMax = 100.0;
    EXPECT_TRUE(k.IsFilt_T(-5.0, 50.0));
    EXPECT_FALSE(k.IsFilt_T(150.0, UNDEF_VALUE));
    k.tOpen = 1;
    EXPECT_FALSE(k.IsFilt_T(100.0, UNDEF_VALUE));
    // The argument picks the bound, 0 for lower and 1 for upper. It is true only when the filter
    // is on and that bound is defined: T has only tMax here.
    EXPECT_TRUE(k.IsValid_Fs(0));
    EXPECT_TRUE(k.IsValid_Fs(1));
    EXPECT_FALSE(k.IsValid_T(0));
    EXPECT_TRUE(k.IsValid_T(1));
    k.filterFs = 0;
    EXPECT_FALSE(k.IsValid_Fs(1));
}

TEST(CResultShowKey, DepthFilter) {
    CResultShowKey k;
    k.filterDepth = 1;
    k.depthMax = 5.0;
    EXPECT_TRUE(k.IsFilt_Depth(UNDEF_VALUE));
    EXPECT_TRUE(k.IsFilt_Depth(5.0));  // inclusive
    EXPECT_FALSE(k.IsFilt_Depth(5.1));
    k.depthOpen = 1;
    EXPECT_FALSE(k.IsFilt_Depth(5.0));
    k.depthMin = 1.0;
    EXPECT_FALSE(k.IsFilt_Depth(UNDEF_VALUE));
    EXPECT_TRUE(k.IsFilt_Depth(2.0));
    EXPECT_FALSE(k.IsFilt_Depth(1.0));
    EXPECT_TRUE(k.IsValid_Depth(0));
    k.filterDepth = 0;
    EXPECT_TRUE(k.IsFilt_Depth(100.0));
}

TEST(CResultShowKey, FilterTexts) {
    struct Case {
        double low, high;
        int open;
        const wchar_t *fsPrint, *fsScreen, *depthPrint, *depthScreen, *tScreen;
    };
    const Case cases[] = {
        {1.0, 1.2, 0, L"1.000 以上、1.200 以下", L"1.000≦Fs≦1.200", L"1.0 以上、1.2 以下", L"1.0≦深度≦1.2",
         L"1.0≦T≦1.2"},
        {1.0, 1.2, 1, L"1.000 より大きく、1.200 より小さい", L"1.000＜Fs＜1.200",
         L"1.0 より深く、1.2 より浅い", L"1.0＜深度＜1.2", L"1.0＜T＜1.2"},
        {1.0, UNDEF_VALUE, 0, L"1.000 以上", L"1.000≦Fs", L"1.0 以上", L"1.0≦深度", L"1.0≦T"},
        {1.0, UNDEF_VALUE, 1, L"1.000 より大きい", L"1.000＜Fs", L"1.0 より深い", L"1.0＜深度", L"1.0＜T"},
        {UNDEF_VALUE, 1.2, 0, L"1.200 以下", L"Fs≦1.200", L"1.2 以下", L"深度≦1.2", L"T≦1.2"},
        {UNDEF_VALUE, 1.2, 1, L"1.200 より小さい", L"Fs＜1.200", L"1.2 より浅い", L"深度＜1.2", L"T＜1.2"},
        {UNDEF_VALUE, UNDEF_VALUE, 1, L"全て出力", L"", L"全て出力", L"", L""},
    };
    // Fs bounds are written with three decimals, and depth and T bounds with one. Either bound
    // alone gives a one-sided text. With no bounds, or with the filter off, the print text is the
    // "all" wording and the screen text is empty.
    for (const Case& c : cases) {
        CResultShowKey k;
        k.filterFs = k.filterT = k.filterDepth = 1;
        k.fsMin = k.tMin = k.depthMin = c.low;
        k.fsMax = k.tMax = k.depthMax = c.high;
        k.fsOpen = k.tOpen = k.depthOpen = c.open;
        EXPECT_EQ(k.GetPrintMoji_Fs(), c.fsPrint);
        EXPECT_EQ(k.GetHyouji_Fs(), c.fsScreen);
        EXPECT_EQ(k.GetPrintMoji_Depth(), c.depthPrint);
        EXPECT_EQ(k.GetHyouji_Depth(), c.depthScreen);
        EXPECT_EQ(k.GetHyouji_T(), c.tScreen);
        k.filterFs = 0;
        EXPECT_EQ(k.GetPrintMoji_Fs(), L"全て出力");
        EXPECT_EQ(k.GetHyouji_Fs(), L"");
    }
    CResultShowKey t;
    t.filterT = 1;
    t.tMin = 12.345;
    t.tMax = 99.96;
    // One-decimal rounding: 12.345 becomes 12.3 and 99.96 becomes 100.0.
    EXPECT_EQ(t.GetPrintMoji_T(), L"12.3 以上、100.0 以下");
}

TEST(CResultShowKey, CopyAndCompare) {
    const CResultShowKey a = Edited();
    CResultShowKey b;
    b.modified = true;
    b.pattern = 3;
    b.side = 1;
    // Copy takes the display settings but keeps the target's modified, pattern and side.
    b.Copy(&a);
    EXPECT_TRUE(b.modified);
    EXPECT_EQ(b.pattern, 3);
    EXPECT_EQ(b.side, 1);
    EXPECT_TRUE(b.IsSame(&a));
    // allCircles is not compared.
    b.allCircles = 2;
    EXPECT_TRUE(b.IsSame(&a));
    // showNumbers and drawMode are compared by IsSame but not by IsSameWithoutNQnum.
    b.showNumbers = 0;
    EXPECT_FALSE(b.IsSame(&a));
    EXPECT_TRUE(b.IsSameWithoutNQnum(&a));
    b.Copy(&a);
    b.drawMode = 1;
    EXPECT_FALSE(b.IsSame(&a));
    EXPECT_TRUE(b.IsSameWithoutNQnum(&a));
    int CResultShowKey::*const ints[] = {
        &CResultShowKey::fsOpen,        &CResultShowKey::tOpen,          &CResultShowKey::depthOpen,
        &CResultShowKey::filterFs,      &CResultShowKey::filterT,        &CResultShowKey::filterDepth,
        &CResultShowKey::filterSeepage, &CResultShowKey::filterOverhang, &CResultShowKey::filterInvalid,
        &CResultShowKey::minOnly,       &CResultShowKey::showContours,   &CResultShowKey::paint};
    // Every listed field, and every double moved by a single ulp below, must break
    // IsSameWithoutNQnum, so these fields are compared exactly with no tolerance.
    for (auto field : ints) {
        b.Copy(&a);
        b.*field += 1;
        EXPECT_FALSE(b.IsSameWithoutNQnum(&a));
    }
    double CResultShowKey::*const doubles[] = {&CResultShowKey::fsMax,      &CResultShowKey::tMin,
                                               &CResultShowKey::depthMin,   &CResultShowKey::fsMin,
                                               &CResultShowKey::tMax,       &CResultShowKey::depthMax,
                                               &CResultShowKey::contourStep};
    for (auto field : doubles) {
        b.Copy(&a);
        b.*field = std::nextafter(b.*field, 1e9);
        EXPECT_FALSE(b.IsSameWithoutNQnum(&a));
    }
    b.Copy(&a);
    // Levels and colours are compared by IsSame.
    b.levels[4] = std::nextafter(1.2, 2.0);
    EXPECT_FALSE(b.IsSame(&a));
    b.Copy(&a);
    b.colours[3] = RGB(255, 255, 1);
    EXPECT_FALSE(b.IsSame(&a));
    CResultShowKey c;
    c = a;  // every field
    EXPECT_EQ(c.showNumbers, 1);
    EXPECT_TRUE(c.IsSame(&a));
}

TEST(CResultShowKey, DrawModeIsApplicationWide) {
    const int before = SystemManage::GetDrawMode();
    CResultShowKey k;
    k.SetDrawMode(0);
    EXPECT_EQ(k.GetDrawMode(), 0);
    EXPECT_EQ(SystemManage::GetDrawMode(), 0);
    k.SetDrawMode(1);
    EXPECT_EQ(SystemManage::GetDrawMode(), 1);
    SystemManage::SetDrawMode(before);
}

TEST(CResultShowKey, StoredLayoutByVersion) {
    const CResultShowKey k = Edited();
    // These versions fall on both sides of the 16 and 25 thresholds.
    for (int version : {15, 16, 24, 25, 37}) {
        const std::vector<uint8_t> bytes = HandWritten(k, version, 5);
        // StoreRecord must produce exactly the hand-written bytes.
        EXPECT_EQ(StoreRecord(k, version), bytes) << version;
        CResultShowKey back;
        LoadRecord(back, bytes, version);
        if (version >= 25) {
            EXPECT_TRUE(back.IsSame(&k)) << version;
        } else {
            // Older keys: only an upper Fs, a lower T and a lower depth bound, all strict.
            EXPECT_EQ(back.fsMin, UNDEF_VALUE);
            EXPECT_EQ(back.tMax, UNDEF_VALUE);
            EXPECT_EQ(back.depthMax, UNDEF_VALUE);
            EXPECT_EQ(back.fsOpen, 1);
            EXPECT_EQ(back.tOpen, 1);
            EXPECT_EQ(back.depthOpen, 1);
            EXPECT_EQ(back.fsMax, 1.5);
            EXPECT_EQ(back.GetHyouji_Fs(), L"Fs＜1.500");
            // A version 15 record has no seepage flag, so it loads as 0.
            EXPECT_EQ(back.filterSeepage, version >= 16 ? 1 : 0);
        }
        EXPECT_EQ(back.levels[2], 1.12);
        EXPECT_EQ(back.colours[2], RGB(0, 128, 0));
    }
}

TEST(CResultShowKey, LevelPairsOtherThanFive) {
    const CResultShowKey k = Edited();
    // Fewer pairs: the rest keep their values.
    CResultShowKey few;
    // With three pairs, levels[3] keeps its default 1.15, and the fields after the pairs (fsMin)
    // are still read from the right place.
    LoadRecord(few, HandWritten(k, 37, 3), 37);
    EXPECT_EQ(few.levels[2], 1.12);
    EXPECT_EQ(few.levels[3], 1.15);
    EXPECT_EQ(few.fsMin, 0.8);
    // More pairs: the first five are kept and every byte is read.
    CResultShowKey many;
    // The three extra pairs are read and dropped, so the key matches the source exactly.
    LoadRecord(many, HandWritten(k, 37, 8), 37);
    EXPECT_TRUE(many.IsSame(&k));
}

TEST(CResultShowKey, DamagedKeyRaisesAndChangesNothing) {
    const CResultShowKey source = Edited();
    const std::vector<uint8_t> bytes = StoreRecord(source, 37);
    const CResultShowKey fresh;
    // Every proper prefix, from empty to one byte short, must raise the error and leave the key as
    // new.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        CResultShowKey target;
        CArchive ar(std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<long>(cut)));
        EXPECT_THROW(target.Load(ar, 37), CArchiveException) << cut;
        EXPECT_TRUE(target.IsSame(&fresh)) << cut;
    }
    // Offset of the pair count: three doubles (24), six int32 (24), contourStep (8), four int32
    // (16), which is 72.
    const size_t countAt = 3 * 8 + 6 * 4 + 8 + 4 * 4;
    // -1 and 1 << 28 are impossible counts. A count of 6 makes the pairs eat the first 12 of the
    // 40 tail bytes, so the record ends early.
    for (int32_t count : {-1, 6, 1 << 28}) {
        std::vector<uint8_t> damaged = bytes;
        std::memcpy(damaged.data() + countAt, &count, 4);
        CResultShowKey target;
        CArchive ar(damaged);
        EXPECT_THROW(target.Load(ar, 37), CArchiveException) << count;
        EXPECT_TRUE(target.IsSame(&fresh)) << count;
    }
}

}  // namespace cresultshowkeytest
