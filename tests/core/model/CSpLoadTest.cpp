/*
 * Checks that CSpLoad resets, copies and compares both its line and its load record, and that it
 * writes and reads a different byte layout for each archive version. For each version, the
 * expected bytes are built by hand and compared with what Store writes. They are then loaded back
 * into an object filled beforehand, which shows what Load restores and what it leaves at defaults.
 */
#include <gtest/gtest.h>

#include "core/model/CSpLoad.h"
#include "core/model/ModelTestHelpers.h"

namespace csploadtest {

CSpLoad SampleLoad() {
    CSpLoad l;
    l.m_line = MakePoly({{2, 5}, {4, 6}, {6, 6}});
    l.m_load.use = 1;
    l.m_load.x1 = 2;
    l.m_load.x2 = 6;
    l.m_load.q = 10;
    l.m_load.normal = 0;
    l.m_load.seismic = 1;
    l.m_load.pattern2[3] = 0;
    return l;
}

TEST(CSpLoad, InitCopyIsSame) {
    CSpLoad a = SampleLoad();
    CSpLoad b;
    b.Copy(&a);
    EXPECT_TRUE(b.IsSame(&a));
    b.m_load.pattern2[3] = 1;
    EXPECT_FALSE(b.IsSame(&a));
    b.Copy(&a);
    b.m_line.GetAt(1)->y = 6.5;
    EXPECT_FALSE(b.IsSame(&a));
    b.Init();
    EXPECT_EQ(b.m_line.GetSize(), 0);
    EXPECT_TRUE(b.m_load.IsSame(tagLOAD()));
}

TEST(CSpLoad, VersionGates) {
    const CSpLoad a = SampleLoad();
    struct Gate {
        int version;
        bool stateFlags;  // the two state switches alone
        bool record;      // the whole load record
    } gates[] = {
        {11, false, false}, {12, true, false}, {24, true, false}, {25, false, true}, {37, false, true}};
    // Versions below 12 write only the line; 12 to 24 add normal and then seismic; 25 and later
    // write the whole record through tagLOAD::Store with the same version.
    for (const Gate& g : gates) {
        CArchive hand;
        a.m_line.Store(hand);
        if (g.stateFlags) hand << a.m_load.normal << a.m_load.seismic;
        if (g.record) a.m_load.Store(hand, g.version);
        EXPECT_EQ(StoreBytes(a, g.version), hand.GetBuffer()) << g.version;

        CSpLoad b = SampleLoad();  // Load resets before reading
        // use is set to 1 so that, for versions without the record, finding it back at 0 shows
        // Load cleared it rather than keeping it.
        b.m_load.use = 1;
        CArchive ar(hand.GetBuffer());
        b.Load(ar, g.version);
        EXPECT_EQ(ar.GetRemaining(), 0u);
        EXPECT_TRUE(b.m_line.IsSame(&a.m_line, true)) << g.version;
        if (g.record) {
            EXPECT_TRUE(b.m_load.IsSame(a.m_load)) << g.version;
        } else {
            tagLOAD expected;
            if (g.stateFlags) {
                expected.normal = 0;
                expected.seismic = 1;
            }
            EXPECT_TRUE(b.m_load.IsSame(expected)) << g.version;
            EXPECT_EQ(b.m_load.use, 0);
        }
    }
}

}  // namespace csploadtest
