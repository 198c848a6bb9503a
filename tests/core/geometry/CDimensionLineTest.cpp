/*
 * Tests how CDimensionLine and CDimensionArray draw onto a recording device through CViewInfo. The
 * fixture maps world coordinates onto logical units and turns each recorded segment back into
 * world coordinates, so tests can look for strokes by their end points. The checks cover the
 * strokes of the normal and outer arrow styles and what is left out when length, arrows, an
 * extension or the base point is missing. They also cover where the two texts stand, the fonts
 * they select, and that the array sets its pen and text colour and restores the pen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/geometry/CDimensionLine.h"
#include "core/geometry/CViewInfo.h"
#include "platform/IndexError.h"
#include "platform/RecordingDevice.h"

namespace cdimensionlinetest {

// One recorded stroke, with both ends in world coordinates.
struct Seg {
    CDPoint a, b;
};

// 1 m = 2000 logical units (y up) and 1 mm of screen = 0.05 m.
struct DimensionFixture : ::testing::Test {
    CRecordingDevice dc;
    CViewInfo view;
    void SetUp() override {
        view.SetRange(0, 0, 100, 100);
        view.m_rcGrid = CRect(0, 200000, 200000, 0);
        view.m_pDC = &dc;
    }
    // The recorded strokes in world coordinates.
    std::vector<Seg> Strokes() const {
        std::vector<Seg> out;
        // Each recorded segment comes back as a rectangle whose corners are its two ends in
        // logical units.
        for (const CRect& r : dc.Segments())
            out.push_back({view.LPtoRP(CPoint(r.left, r.top)), view.LPtoRP(CPoint(r.right, r.bottom))});
        return out;
    }
    // Matches a stroke only in its recorded direction, allowing 2e-3 m at each end for rounding to
    // whole logical units.
    static bool Has(const std::vector<Seg>& strokes, CDPoint a, CDPoint b) {
        return std::any_of(strokes.begin(), strokes.end(),
                           [&](const Seg& s) { return s.a.Dist(a) < 2e-3 && s.b.Dist(b) < 2e-3; });
    }
    // As the strokes show, a 4 m line from (8, 5) to (12, 5) with 1 m extension lines and 0.5 m
    // arrow heads, and no text.
    static CDimensionLine Sample() {
        CDimensionLine d;
        d.SetPositionData(CDPoint(10, 5), 4, 0, 1, 0, 1, 0, 0.5);
        return d;
    }
};

TEST_F(DimensionFixture, NormalStyleStrokes) {
    Sample().Draw(&view);
    auto s = Strokes();
    ASSERT_EQ(s.size(), 7u);
    EXPECT_TRUE(Has(s, CDPoint(8, 5), CDPoint(12, 5)));
    EXPECT_TRUE(Has(s, CDPoint(8, 6), CDPoint(8, 5)));
    EXPECT_TRUE(Has(s, CDPoint(12, 6), CDPoint(12, 5)));
    EXPECT_TRUE(Has(s, CDPoint(12, 5), CDPoint(11.567, 5.25)));
    EXPECT_TRUE(Has(s, CDPoint(12, 5), CDPoint(11.567, 4.75)));
    EXPECT_TRUE(Has(s, CDPoint(8, 5), CDPoint(8.433, 5.25)));
    EXPECT_TRUE(Has(s, CDPoint(8, 5), CDPoint(8.433, 4.75)));
    // No texts were set, so no text or font calls are made.
    EXPECT_EQ(dc.Count("TextOut"), 0);
    EXPECT_EQ(dc.Count("SelectFont"), 0);
}

// In the outer style the line between the extensions is gone, 1 m tails run outwards from each
// end, and the heads open outwards: 2 tails, 2 extensions and 4 head strokes make 8.
TEST_F(DimensionFixture, OuterStyleStrokes) {
    CDimensionLine d = Sample();
    d.SetOuterDimension(1);
    d.Draw(&view);
    auto s = Strokes();
    ASSERT_EQ(s.size(), 8u);
    EXPECT_FALSE(Has(s, CDPoint(8, 5), CDPoint(12, 5)));
    EXPECT_TRUE(Has(s, CDPoint(12, 5), CDPoint(13, 5)));
    EXPECT_TRUE(Has(s, CDPoint(8, 5), CDPoint(7, 5)));
    EXPECT_TRUE(Has(s, CDPoint(12, 5), CDPoint(12.433, 5.25)));
    EXPECT_TRUE(Has(s, CDPoint(12, 5), CDPoint(12.433, 4.75)));
    EXPECT_TRUE(Has(s, CDPoint(8, 5), CDPoint(7.567, 5.25)));
    EXPECT_TRUE(Has(s, CDPoint(8, 5), CDPoint(7.567, 4.75)));
}

// Each case starts from the sample with one text, removes one part and counts the strokes left.
TEST_F(DimensionFixture, WhatIsLeftOut) {
    struct Case {
        const char* name;
        void (*change)(CDimensionLine&);
        size_t strokes;
    } cases[] = {
        {"length 0", [](CDimensionLine& d) { d.m_dLength = 0; }, 0},
        {"line off", [](CDimensionLine& d) { d.SetDrawLine(false); }, 0},
        {"no arrows", [](CDimensionLine& d) { d.m_dArrow = 0; }, 3},
        {"no first extension", [](CDimensionLine& d) { d.m_dExt1Plus = 0; }, 6},
        {"undefined base", [](CDimensionLine& d) { d.m_ptBase.y = UNDEF_VALUE; }, 0},
    };
    for (const Case& c : cases) {
        dc.Clear();
        CDimensionLine d = Sample();
        d.SetTextData(L"4.000", L"", 3, 1);
        c.change(d);
        d.Draw(&view);
        EXPECT_EQ(Strokes().size(), c.strokes) << c.name;
        // The text is still written in every case except the undefined base point, so zero length
        // or a hidden line removes only strokes.
        EXPECT_EQ(dc.Count("TextOut"), d.m_ptBase.IsValid() ? 1 : 0) << c.name;
    }
}

// Text 1 stands above the line and text 2 below, each offset by the 2 mm gap; the device's font
// and alignment are checked to be unchanged afterwards.
TEST_F(DimensionFixture, TextsStandAcrossTheLine) {
    CDimensionLine d;
    d.SetTextData(CDPoint(10, 5), 0, L"上", L"下", 3.0, 2.0);
    dc.SetTextAlign(TA_RIGHT);
    dc.Clear();
    d.Draw(&view);
    auto texts = dc.Calls("TextOut");
    ASSERT_EQ(texts.size(), 2u);
    // 2 mm at 0.05 m per mm: 0.1 m above and below the base point.
    EXPECT_EQ(texts[0].text, L"上");
    // (10, 5.1) in world coordinates is (20000, 10200) in logical units, and the third argument is
    // the alignment.
    EXPECT_EQ((std::vector<int>(texts[0].args.begin(), texts[0].args.begin() + 3)),
              (std::vector<int>{20000, 10200, static_cast<int>(TA_CENTER | TA_BOTTOM)}));
    EXPECT_EQ(texts[1].text, L"下");
    EXPECT_EQ((std::vector<int>(texts[1].args.begin(), texts[1].args.begin() + 3)),
              (std::vector<int>{20000, 9800, static_cast<int>(TA_CENTER | TA_TOP)}));
    auto fonts = dc.Calls("SelectFont");
    // Two font selections are recorded here for two texts, and the next test records two for one
    // text.
    ASSERT_EQ(fonts.size(), 2u);
    EXPECT_EQ(fonts[0].text, L"ＭＳ ゴシック");
    // height, width, escapement, orientation, weight ... charset
    EXPECT_EQ(fonts[0].args[0], 300);
    EXPECT_EQ(fonts[0].args[1], 150);
    EXPECT_EQ(fonts[0].args[4], FW_NORMAL);
    EXPECT_EQ(fonts[0].args[8], SHIFTJIS_CHARSET);
    // The device's font and alignment are as before.
    EXPECT_EQ(dc.GetCurrentFont(), CFont());
    EXPECT_EQ(dc.GetTextAlign(), TA_RIGHT);

    // Vertical line: text 1 stands to the left of the direction.
    dc.Clear();
    // At pi/2 the line points up, so left of it is towards -x, and the text sits 0.1 m left at
    // (9.9, 5).
    d.SetTextData(CDPoint(10, 5), std::numbers::pi / 2, L"左", L"", 3.0, 2.0);
    d.Draw(&view);
    texts = dc.Calls("TextOut");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].args[0], view.RPtoLP(9.9, 5.0).x);
    EXPECT_EQ(texts[0].args[1], view.RPtoLP(9.9, 5.0).y);
    // -900 is -90 degrees in the tenths of a degree that fonts use.
    EXPECT_EQ(texts[0].args[3], -900);
}

// Escapement and font size depend on view.m_nMode: modes 0 and 1 agree, while mode 2 gives another
// escapement and a height of 10 and width of 5.
TEST_F(DimensionFixture, EscapementAndSizeByOutput) {
    CDimensionLine d;
    d.SetTextData(CDPoint(10, 5), std::numbers::pi / 6, L"1:2.0", L"", 2.54, 0);
    struct Case {
        int mode;
        int escapement, height, width;
    };
    // -30 degrees comes out as -29.999999999999996 and truncates to -299.
    const Case cases[] = {{0, -299, 254, 127}, {1, -299, 254, 127}, {2, 3900, 10, 5}};
    for (const Case& c : cases) {
        dc.Clear();
        view.m_nMode = c.mode;
        d.Draw(&view);
        auto fonts = dc.Calls("SelectFont");
        ASSERT_EQ(fonts.size(), 2u);
        EXPECT_EQ(fonts[0].args[2], c.escapement) << c.mode;
        EXPECT_EQ(fonts[0].args[0], c.height) << c.mode;
        EXPECT_EQ(fonts[0].args[1], c.width) << c.mode;
    }
}

TEST_F(DimensionFixture, ArrayDrawsWithItsPenAndRestores) {
    CDimensionArray list;
    CDimensionLine d = Sample();
    list.AddNew(&d);
    // The second line gets its text before its copy goes in; the first copy has none, so one
    // TextOut results.
    d.SetTextData(CDPoint(20, 5), 0, L"2.000", L"", 3, 1);
    d.m_dLength = 2;
    list.AddNew(&d);
    d.m_dLength = 99;  // the list keeps its own copies
    ASSERT_EQ(list.GetSize(), 2);
    EXPECT_EQ(list.GetAt(1)->m_dLength, 2);
    EXPECT_THROW(list.GetAt(2), CIndexError);
    EXPECT_THROW(list.GetAt(-1), CIndexError);

    const CPen before = dc.GetCurrentPen();
    list.Draw(&view, RGB(0, 0, 255), RGB(255, 0, 0));
    ASSERT_GE(dc.calls.size(), 4u);
    EXPECT_EQ(dc.calls[0].name, "SelectPen");
    // The pen is solid, 1 wide and in the first colour; the text colour is the second one.
    EXPECT_EQ(dc.calls[0].args, (std::vector<int>{PS_SOLID, 1, static_cast<int>(RGB(0, 0, 255))}));
    EXPECT_EQ(dc.calls[1].name, "SetTextColor");
    EXPECT_EQ(dc.calls[1].args[0], static_cast<int>(RGB(255, 0, 0)));
    // Both lines use the normal style, so each draws seven strokes.
    EXPECT_EQ(Strokes().size(), 14u);
    EXPECT_EQ(dc.Count("TextOut"), 1);
    EXPECT_EQ(dc.GetCurrentPen(), before);
    // Afterwards the pen is the one held before, and the text colour reads black.
    EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));

    list.Init();
    EXPECT_EQ(list.GetSize(), 0);
}

}  // namespace cdimensionlinetest
