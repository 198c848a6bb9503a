/*
 * Tests for tagLOAD: the values Init sets, the byte layout Store writes for each version, and
 * round trips through CArchive. Version 25 adds 16 pattern flags, and reading version 24 switches
 * every pattern on. A truncated record throws, IsSame compares every field, IsValid checks the
 * values that must be defined, and IsPatternLoad returns false for indexes out of range.
 */
#include <gtest/gtest.h>

#include "core/model/tagLOAD.h"
#include "platform/Archive.h"

namespace tagloadtest {

// Every scalar field gets a value other than its Init default, and one flag in each pattern array
// is cleared, so a round trip or IsSame that drops a field shows it.
tagLOAD SampleLoad() {
    tagLOAD l;
    l.use = 1;
    l.x1 = 1.5;
    l.x2 = 7.25;
    l.q = 10.0;
    l.normal = 1;
    l.seismic = 0;
    l.pattern0[2] = 0;
    l.pattern1[3] = 0;
    l.pattern2[6] = 0;
    return l;
}

// The record is read back from the same bytes at the same version; zero remaining bytes proves
// that Load reads exactly what Store wrote.
tagLOAD RoundTrip(const tagLOAD& in, int version) {
    CArchive out;
    in.Store(out, version);
    CArchive ar(out.GetBuffer());
    tagLOAD back;
    back.Load(ar, version);
    EXPECT_EQ(ar.GetRemaining(), 0u);
    return back;
}

TEST(tagLOAD, InitDefaults) {
    tagLOAD l = SampleLoad();
    l.Init();
    EXPECT_EQ(l.use, 0);
    EXPECT_EQ(l.x1, UNDEF_VALUE);
    EXPECT_EQ(l.x2, UNDEF_VALUE);
    EXPECT_EQ(l.q, UNDEF_VALUE);
    EXPECT_EQ(l.normal, 1);
    EXPECT_EQ(l.seismic, 1);
    for (int s = 0; s < 3; ++s)
        for (int p = 0; p < 7; ++p)
            EXPECT_EQ(l.IsPatternLoad(s, p), p < (s == 0 ? 5 : s == 1 ? 4 : 7));
}

TEST(tagLOAD, StoredLayoutFromVersion25) {
    tagLOAD l = SampleLoad();
    CArchive ar;
    // The sizes follow from 4 bytes of use, 3 doubles of 8 bytes and 2 four-byte ints, which give
    // 36 bytes; version 25 adds 16 flags of 4 bytes each (64).
    l.Store(ar, 25);
    // in use, 3 reals, 2 ints, 16 pattern flags
    EXPECT_EQ(ar.GetBuffer().size(), 4u + 24u + 8u + 64u);
    CArchive ar24;
    l.Store(ar24, 24);
    EXPECT_EQ(ar24.GetBuffer().size(), 4u + 24u + 8u);

    tagLOAD back = RoundTrip(l, 25);
    EXPECT_TRUE(back.IsSame(l));
    EXPECT_FALSE(back.IsPatternLoad(0, 2));
    EXPECT_FALSE(back.IsPatternLoad(1, 3));
    EXPECT_FALSE(back.IsPatternLoad(2, 6));
}

TEST(tagLOAD, Version24LoadsActInEveryPattern) {
    // Written by hand as an old document holds it.
    CArchive out;
    // The fields are in Store's order, with no pattern flags after them.
    out << int32_t(1) << 2.0 << 4.0 << 9.5 << int32_t(0) << int32_t(1);
    tagLOAD l = SampleLoad();  // pattern flags already cleared in places
    CArchive ar(out.GetBuffer());
    // Loading version 24 must turn back on the flags that SampleLoad cleared.
    l.Load(ar, 24);
    EXPECT_EQ(ar.GetRemaining(), 0u);
    EXPECT_EQ(l.use, 1);
    EXPECT_EQ(l.x1, 2.0);
    EXPECT_EQ(l.x2, 4.0);
    EXPECT_EQ(l.q, 9.5);
    EXPECT_EQ(l.normal, 0);
    EXPECT_EQ(l.seismic, 1);
    for (int p = 0; p < 5; ++p)
        EXPECT_TRUE(l.IsPatternLoad(0, p));
    for (int p = 0; p < 4; ++p)
        EXPECT_TRUE(l.IsPatternLoad(1, p));
    for (int p = 0; p < 7; ++p)
        EXPECT_TRUE(l.IsPatternLoad(2, p));
}

TEST(tagLOAD, TruncatedRecordRaises) {
    CArchive out;
    SampleLoad().Store(out, 25);
    std::vector<uint8_t> bytes = out.GetBuffer();
    // Cutting off 2 bytes leaves the last flag incomplete, so Load must throw rather than read
    // past the end.
    bytes.resize(bytes.size() - 2);
    CArchive ar(bytes);
    tagLOAD l;
    EXPECT_THROW(l.Load(ar, 25), CArchiveException);
}

TEST(tagLOAD, IsSameSeesEveryField) {
    const tagLOAD a = SampleLoad();
    std::vector<void (*)(tagLOAD&)> changes = {
        [](tagLOAD& l) { l.use = 0; },         [](tagLOAD& l) { l.x1 += 1e-12; },
        [](tagLOAD& l) { l.x2 = 0; },          [](tagLOAD& l) { l.q = 11; },
        [](tagLOAD& l) { l.normal = 0; },      [](tagLOAD& l) { l.seismic = 1; },
        [](tagLOAD& l) { l.pattern0[4] = 0; }, [](tagLOAD& l) { l.pattern1[0] = 0; },
        [](tagLOAD& l) { l.pattern2[5] = 0; },
    };
    EXPECT_TRUE(a.IsSame(SampleLoad()));
    for (size_t i = 0; i < changes.size(); ++i) {
        tagLOAD b = a;
        changes[i](b);
        EXPECT_FALSE(a.IsSame(b)) << "change " << i;
    }
}

// q is needed only when the load acts in the normal or seismic state, and the last case shows that
// a q of 0 counts as defined.
TEST(tagLOAD, IsValid) {
    struct Case {
        int use, normal, seismic;
        double x1, x2, q;
        bool valid;
    } cases[] = {
        {0, 1, 1, UNDEF_VALUE, UNDEF_VALUE, UNDEF_VALUE, true},  // not in use
        {1, 0, 0, 1.0, 2.0, UNDEF_VALUE, true},                  // acts in neither state
        {1, 1, 0, 1.0, UNDEF_VALUE, 5.0, false},                 // x2 missing
        {1, 0, 1, UNDEF_VALUE, 2.0, 5.0, false},                 // x1 missing
        {1, 1, 1, 1.0, 2.0, UNDEF_VALUE, false},                 // q missing
        {1, 1, 1, 1.0, 2.0, 0.0, true},
    };
    for (const Case& c : cases) {
        tagLOAD l;
        l.use = c.use;
        l.normal = c.normal;
        l.seismic = c.seismic;
        l.x1 = c.x1;
        l.x2 = c.x2;
        l.q = c.q;
        EXPECT_EQ(l.IsValid(), c.valid) << c.use << c.normal << c.seismic;
    }
}

TEST(tagLOAD, IsPatternLoadBounds) {
    tagLOAD l;
    l.pattern1[3] = 0;
    EXPECT_FALSE(l.IsPatternLoad(1, 3));
    l.pattern1[3] = 1;
    EXPECT_TRUE(l.IsPatternLoad(1, 3));
    // A set index outside 0..2, or a pattern index outside a set's count, returns false.
    EXPECT_FALSE(l.IsPatternLoad(3, 0));
    EXPECT_FALSE(l.IsPatternLoad(-1, 0));
    EXPECT_FALSE(l.IsPatternLoad(0, 5));
    EXPECT_FALSE(l.IsPatternLoad(1, 4));
    EXPECT_FALSE(l.IsPatternLoad(2, 7));
    EXPECT_FALSE(l.IsPatternLoad(0, -1));
    l.pattern2[0] = 2;  // only 1 switches a load on
    EXPECT_FALSE(l.IsPatternLoad(2, 0));
}

}  // namespace tagloadtest
