/*
 * Tests the drawing settings record CRefDraw. A fresh object holds zeros until Default fills it.
 * Default(true) also resets the slice information switches, while Default(false) leaves them as
 * they are. IsSame compares only a chosen set of fields and ignores the others.
 */
#include "core/model/CRefDraw.h"

#include <gtest/gtest.h>

#include <functional>

namespace crefdrawtest {

// A default-constructed CRefDraw is all zeros, so any value a user would see comes only from
// Default.
TEST(CRefDraw, ZeroUntilDefault) {
    CRefDraw d;
    EXPECT_EQ(d.m_nFontSize, 0);
    EXPECT_EQ(d.m_dTextAway, 0.0);
    EXPECT_EQ(d.m_nSliceInfo[0], 0);
}

TEST(CRefDraw, Defaults) {
    CRefDraw d;
    d.Default(true);
    EXPECT_EQ(d.m_nDrawDanmen, 1);
    EXPECT_EQ(d.m_nColorLine, 0x888888);
    EXPECT_EQ(d.m_nColorMeshGrid, 0x808080);
    EXPECT_EQ(d.m_nColorPassLine, 0x149614);     // RGB(20, 150, 20), red in the low byte
    EXPECT_EQ(d.m_nColorNotPassLine, 0x141496);  // RGB(150, 20, 20)
    EXPECT_EQ(d.m_nFontSize, 9);
    EXPECT_EQ(d.m_nFontSizeFs, 9);
    EXPECT_EQ(d.m_dTextAway, 1.3);
    EXPECT_EQ(d.m_nArcMesh[1], 1);
    EXPECT_EQ(d.m_nArcCurve[0], 1);
    EXPECT_EQ(d.m_nShowText, 1);
    EXPECT_EQ(d.m_nShowPointNum, 0);
    EXPECT_EQ(d.m_nAutoZoom, 1);
    EXPECT_EQ(d.m_nSliceInfo[0], 1);
    for (int i = 1; i < CRefDraw::SLICE_INFO_COUNT; ++i)
        EXPECT_EQ(d.m_nSliceInfo[i], 0);
    // The font size converts at 25.4 mm per inch over 72 points per inch, so 9 gives 9 * 25.4 / 72
    // = 3.175 mm.
    EXPECT_DOUBLE_EQ(d.GetFontSizeMM(), 9 * 25.4 / 72);
    // The Fs font size uses the same 25.4 / 72 factor: 12 gives about 4.2333 mm.
    d.m_nFontSizeFs = 12;
    EXPECT_DOUBLE_EQ(d.GetFontSizeMM_Fs(), 12 * 25.4 / 72);

    // Without "all" the slice information switches stay as they are.
    for (int& v : d.m_nSliceInfo)
        v = 1;
    d.m_nFontSize = 20;
    d.Default(false);
    EXPECT_EQ(d.m_nFontSize, 9);
    EXPECT_EQ(d.m_nSliceInfo[5], 1);
}

TEST(CRefDraw, IsSameComparesWhatTheDialogShows) {
    CRefDraw base;
    base.Default(true);
    // Each lambda changes a single field that IsSame must notice. Applying each one to a fresh
    // copy of the defaults isolates that field, and the index in the failure message tells which
    // change IsSame missed.
    const std::function<void(CRefDraw&)> shown[] = {
        [](CRefDraw& d) { d.m_nDrawDanmen = 0; },      [](CRefDraw& d) { d.m_nColorLine = 1; },
        [](CRefDraw& d) { d.m_nColorText = 1; },       [](CRefDraw& d) { d.m_nFontSize = 10; },
        [](CRefDraw& d) { d.m_nShowStratumName = 0; }, [](CRefDraw& d) { d.m_nArcMesh[1] = 0; },
        [](CRefDraw& d) { d.m_nArcCurve[0] = 0; },     [](CRefDraw& d) { d.m_nColorMeshGrid = 1; },
        [](CRefDraw& d) { d.m_nFontSizeFs = 10; },     [](CRefDraw& d) { d.m_nThickSlide = 2; },
        [](CRefDraw& d) { d.m_nThickWater = 2; },      [](CRefDraw& d) { d.m_nSideStraParam = 1; },
        [](CRefDraw& d) { d.m_nColorPassLine = 1; },   [](CRefDraw& d) { d.m_nColorNotPassLine = 1; },
        [](CRefDraw& d) { d.m_nThickPassLine = 2; },   [](CRefDraw& d) { d.m_nSliceInfo[10] = 1; },
        [](CRefDraw& d) { d.m_nShowText = 0; },        [](CRefDraw& d) { d.m_nShowPointNum = 1; },
        [](CRefDraw& d) { d.m_nShowStraParam = 1; },
    };
    for (size_t i = 0; i < std::size(shown); ++i) {
        CRefDraw d = base;
        shown[i](d);
        EXPECT_FALSE(d.IsSame(&base)) << "field " << i;
    }
    // These three fields differ from the base, yet IsSame still reports true, so they lie outside
    // its comparison.
    CRefDraw d = base;
    d.m_dTextAway = 5.0;
    d.m_nAutoZoom = 0;
    d.m_nShowCriticalSlices = 1;
    EXPECT_TRUE(d.IsSame(&base));
}

}  // namespace crefdrawtest
