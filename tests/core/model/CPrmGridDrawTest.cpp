// The axes, numbers and grid lines of the drawing area.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/model/CPrmGrid.h"
#include "tests/core/model/DrawTestView.h"

namespace cprmgriddrawtest {

constexpr COLORREF kGrey = RGB(192, 192, 192);

struct GridDraw : ::testing::Test, DrawTestView {
    CPrmGrid grid;
};

std::vector<std::wstring> Numbers(int from, int to, int step) {
    std::vector<std::wstring> out;
    for (int v = from; v <= to; v += step)
        out.push_back(std::to_wstring(v));
    return out;
}

TEST_F(GridDraw, FreshRecordLabelsBothAxesUpToTheUpperEnds) {
    grid.Draw(&view, nullptr, 0);
    // y numbers first, then x numbers; the ends 50 and 100 come in through the 1e-9 margin.
    std::vector<std::wstring> expected = Numbers(0, 50, 10);
    for (const auto& t : Numbers(0, 100, 10))
        expected.push_back(t);
    EXPECT_EQ(Texts(), expected);

    // Only the solid grey pen: axis display 1 has no grid lines.
    auto pens = dc.Calls("SelectPen");
    ASSERT_EQ(pens.size(), 2u);
    EXPECT_EQ(PenOf(pens[0]), CPen(PS_SOLID, 1, kGrey));
    EXPECT_EQ(PenOf(pens[1]), CPen());  // the previous pen comes back

    // 4.5 mm on screen: height 450, width 225; "0" measures 225 by 450 on the recording device.
    auto fonts = dc.Calls("SelectFont");
    ASSERT_EQ(fonts.size(), 3u);
    EXPECT_EQ(fonts[0].args[0], 450);
    EXPECT_EQ(fonts[0].args[1], 225);
    EXPECT_EQ(fonts[0].args[2], 0);
    EXPECT_EQ(fonts[1].args[2], 2700);
    EXPECT_EQ(fonts[0].text, L"ＭＳ ゴシック");
    EXPECT_EQ(fonts[0].args[8], SHIFTJIS_CHARSET);

    // Tick t = 3 mm = 3 m, numbers at 1.25 t = 3.75 m from the axis.
    auto texts = dc.Calls("TextOut");
    // y = 20: at (-375, 2000 + 450 / 2), right-aligned at the top.
    EXPECT_EQ(texts[2].args[0], -375);
    EXPECT_EQ(texts[2].args[1], 2225);
    EXPECT_EQ(texts[2].args[2], static_cast<int>(TA_RIGHT | TA_TOP));
    // x = 30: at (3000 - 225, -375).
    EXPECT_EQ(texts[9].args[0], 2775);
    EXPECT_EQ(texts[9].args[1], -375);

    auto segs = dc.Segments();
    // The two axes, then a tick per number.
    ASSERT_EQ(segs.size(), 2u + 6u + 11u);
    EXPECT_EQ(segs[0], CRect(0, 0, 10000, 0));
    EXPECT_EQ(segs[1], CRect(0, 0, 0, 5000));
    EXPECT_EQ(segs[4], CRect(-300, 2000, 0, 2000));
    EXPECT_EQ(segs[8 + 3], CRect(3000, -300, 3000, 0));

    // Pen, font and alignment as they were.
    EXPECT_EQ(dc.GetCurrentPen(), CPen());
    EXPECT_EQ(dc.GetCurrentFont(), CFont());
    EXPECT_EQ(dc.GetTextAlign(), TA_LEFT | TA_TOP);
}

TEST_F(GridDraw, NumbersBelowTheLowerEdgeAreSkipped) {
    for (double xmin : {3.0, 7.0}) {
        dc.Clear();
        grid.m_dXmin = xmin;
        grid.Draw(&view, nullptr, 0);
        auto texts = Texts();
        ASSERT_EQ(texts.size(), 6u + 10u) << xmin;
        EXPECT_EQ(texts[6], L"10") << xmin;
    }
}

TEST_F(GridDraw, GridLinesDottedBeforeTheAxes) {
    grid.m_nAxisMode = CPrmGrid::AXIS_GRID;
    grid.m_dGridPitchX = 25;
    grid.Draw(&view, nullptr, 0);
    auto pens = dc.Calls("SelectPen");
    ASSERT_EQ(pens.size(), 3u);
    EXPECT_EQ(PenOf(pens[0]), CPen(PS_DOT, 1, kGrey));
    EXPECT_EQ(PenOf(pens[1]), CPen(PS_SOLID, 1, kGrey));
    auto segs = dc.Segments();
    // Vertical lines at 0, 25, 50, 75, 100, horizontal ones at 0, 10, ..., 50.
    ASSERT_GE(segs.size(), 11u);
    EXPECT_EQ(segs[0], CRect(0, 0, 0, 5000));
    EXPECT_EQ(segs[4], CRect(10000, 0, 10000, 5000));
    EXPECT_EQ(segs[5], CRect(0, 0, 10000, 0));
    EXPECT_EQ(segs[10], CRect(0, 5000, 10000, 5000));
    EXPECT_EQ(segs.size(), 11u + 2u + 6u + 11u);
}

TEST_F(GridDraw, PitchesThatCannotAdvanceDrawNoLinesOrNumbers) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (double pitch : {0.0, -10.0, nan}) {
        dc.Clear();
        grid.m_nAxisMode = CPrmGrid::AXIS_GRID;
        grid.m_dGridPitchX = grid.m_dGridPitchY = grid.m_dLabelPitchX = grid.m_dLabelPitchY = pitch;
        grid.Draw(&view, nullptr, 0);
        EXPECT_EQ(dc.Count("TextOut"), 0) << pitch;
        EXPECT_EQ(dc.Segments().size(), 2u) << pitch;  // the axes alone
    }
}

TEST_F(GridDraw, AxisDisplayZeroDrawsNothing) {
    grid.m_nAxisMode = CPrmGrid::AXIS_NONE;
    grid.Draw(&view, nullptr, 0);
    EXPECT_TRUE(dc.calls.empty());
}

TEST_F(GridDraw, UndefinedEdgesDropTheirAxisAndNumbers) {
    grid.m_dXmin = UNDEF_VALUE;
    grid.Draw(&view, nullptr, 0);
    // No y axis, no y numbers, no x numbers (their range starts undefined); the x axis too
    // needs x min.
    EXPECT_EQ(dc.Count("TextOut"), 0);
    EXPECT_TRUE(dc.Segments().empty());
}

TEST_F(GridDraw, PaperAndWordScaleTheFontAndTicks) {
    struct Case {
        int mode;
        bool preview;
        int rateFlag;
        int height;
        int width;
        int escapeY;
        int escapeX;
    };
    // Paper: 4.5 x 1.5 (text rate) / 3 = 2.25 mm; preview without the flag: 1.5 mm;
    // Word: 4.5 x 2/3 / 25.4 inch, angles 360 - a.
    const Case cases[] = {
        {1, false, 1, 225, 112, 0, 2700},
        {0, true, 0, 150, 75, 0, 2700},
        {2, false, 0, 11, 5, 3600, 900},
    };
    for (const Case& c : cases) {
        dc.Clear();
        view.m_nMode = c.mode;
        view.m_bPreview = c.preview;
        view.m_dTextRate = 1.5;
        grid.Draw(&view, nullptr, c.rateFlag);
        auto fonts = dc.Calls("SelectFont");
        ASSERT_EQ(fonts.size(), 3u);
        EXPECT_EQ(fonts[0].args[0], c.height) << c.mode;
        EXPECT_EQ(fonts[0].args[1], c.width) << c.mode;
        EXPECT_EQ(fonts[0].args[2], c.escapeY) << c.mode;
        EXPECT_EQ(fonts[1].args[2], c.escapeX) << c.mode;
    }
    // Word: 1 mm is 1/25.4 m, t = 3 x that x 2/3; the y text moves up by h / 2 (y runs down).
    const double t = 3.0 / 25.4 * 2.0 / 3.0;
    auto texts = dc.Calls("TextOut");
    EXPECT_EQ(texts[1].args[0], static_cast<int>(std::trunc(-1.25 * t * 100)));
    EXPECT_EQ(texts[1].args[1], 1000 - 11 / 2);
}

}  // namespace cprmgriddrawtest
