/*
 * Tests CPrmLoad, a fixed array of tagLOAD entries. The tests cover validity, the stored layout
 * before and from version 25, all-or-nothing loading, Copy/IsSame and GetTotalq. GetTotalq sums
 * the intensities of the loads covering an x, once for the normal state and once for the seismic
 * state.
 */
#include "core/model/CPrmLoad.h"

#include <gtest/gtest.h>

#include "tests/core/model/RecordArchiveHelpers.h"

namespace cprmloadtest {

// Builds a load that is switched on; the pattern flags keep the values a fresh tagLOAD holds.
tagLOAD MakeLoad(double x1, double x2, double q, int normal = 1, int seismic = 1) {
    tagLOAD l;
    l.use = 1;
    l.x1 = x1;
    l.x2 = x2;
    l.q = q;
    l.normal = normal;
    l.seismic = seismic;
    return l;
}

TEST(CPrmLoad, FreshSetIsValid) {
    CPrmLoad p;
    EXPECT_TRUE(p.IsValid());
    // A load without an intensity is accepted when it acts in neither state.
    p.m_Load[3] = MakeLoad(0, 10, UNDEF_VALUE, 0, 0);  // acts in neither state
    EXPECT_TRUE(p.IsValid());
    p.m_Load[9] = MakeLoad(0, UNDEF_VALUE, 10, 1, 0);
    EXPECT_FALSE(p.IsValid());
}

TEST(CPrmLoad, StoredLayoutByVersion) {
    CPrmLoad p;
    p.m_Load[0] = MakeLoad(1, 5, 10);
    p.m_Load[0].pattern2[6] = 0;
    p.m_Load[7] = MakeLoad(-3, -8, 12.5, 0, 1);
    for (int version : {24, 25, 37}) {
        CArchive w;
        for (const tagLOAD& l : p.m_Load) {
            // Each load stores use, x1, x2, q, normal and seismic. From version 25, its three
            // pattern flag arrays follow in order.
            w << l.use << l.x1 << l.x2 << l.q << l.normal << l.seismic;
            if (version >= 25) {
                for (int32_t f : l.pattern0)
                    w << f;
                for (int32_t f : l.pattern1)
                    w << f;
                for (int32_t f : l.pattern2)
                    w << f;
            }
        }
        EXPECT_EQ(StoreRecord(p, version), w.GetBuffer()) << version;
        CPrmLoad back;
        LoadRecord(back, w.GetBuffer(), version);
        if (version >= 25) {
            EXPECT_TRUE(back.IsSame(&p));
        } else {
            // Older documents: every load acts in every pattern of every standard.
            EXPECT_FALSE(back.IsSame(&p));
            // Patterns below the standard's count are switched on: 5 for standard 0, 4 for
            // standard 1 and 7 for standard 2.
            for (int standard = 0; standard < 3; ++standard)
                for (int pattern = 0; pattern < 7; ++pattern)
                    EXPECT_EQ(back.m_Load[0].IsPatternLoad(standard, pattern),
                              pattern < (standard == 0   ? 5
                                         : standard == 1 ? 4
                                                         : 7));
            back.m_Load[0].pattern2[6] = 0;
            EXPECT_TRUE(back.IsSame(&p));
        }
    }
}

TEST(CPrmLoad, TruncatedLoadChangesNothing) {
    CPrmLoad p;
    p.m_Load[9] = MakeLoad(1, 2, 3);
    std::vector<uint8_t> bytes = StoreRecord(p, 37);
    // Losing the last byte makes Load throw and leave the target equal to a fresh set.
    bytes.pop_back();
    CPrmLoad target;
    CArchive ar(bytes);
    EXPECT_THROW(target.Load(ar, 37), CArchiveException);
    const CPrmLoad fresh;
    EXPECT_TRUE(target.IsSame(&fresh));
}

TEST(CPrmLoad, CopyAndIsSame) {
    CPrmLoad a;
    a.m_Load[4] = MakeLoad(1, 2, 3);
    CPrmLoad b;
    b.SetModify();
    // b still holds a fresh set, so it differs from a.
    EXPECT_FALSE(b.IsSame(&a));
    b.Copy(&a);
    // Copy keeps b's own modify flag.
    EXPECT_TRUE(b.IsModify());
    EXPECT_TRUE(b.IsSame(&a));
    b.m_Load[4].pattern1[3] = 0;
    EXPECT_FALSE(b.IsSame(&a));
}

TEST(CPrmLoad, TotalIntensityAtPosition) {
    CPrmLoad p;
    p.m_Load[0] = MakeLoad(10, 20, 5);
    p.m_Load[1] = MakeLoad(25, 15, 3, 1, 0);  // entered right to left
    p.m_Load[2] = MakeLoad(0, 100, 7, 0, 1);
    p.m_Load[3] = MakeLoad(0, 100, UNDEF_VALUE);  // no intensity
    p.m_Load[4] = MakeLoad(0, 100, 11);
    p.m_Load[4].use = 0;
    p.m_Load[5] = MakeLoad(UNDEF_VALUE, 100, 13);  // no range
    p.m_Load[6] = MakeLoad(UNDEF_VALUE, UNDEF_VALUE, 17);

    struct Case {
        double x;
        double normal;
        double seismic;
    } cases[] = {{10, 5, 12}, {10 - 1e-12, 0, 7}, {10 - 1e-14, 5, 12}, {17, 8, 12},
                 {25, 3, 7},  {25 + 1e-12, 0, 7}, {-1, 0, 0},          {UNDEF_VALUE, 0, 0}};
    for (const Case& c : cases) {
        // The outputs start at −1, so every case also checks that GetTotalq overwrites them.
        double n = -1;
        double s = -1;
        p.GetTotalq(c.x, n, s);
        EXPECT_DOUBLE_EQ(n, c.normal) << c.x;
        EXPECT_DOUBLE_EQ(s, c.seismic) << c.x;
    }
}

}  // namespace cprmloadtest
