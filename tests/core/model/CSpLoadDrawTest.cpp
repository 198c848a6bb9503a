// The load symbol.
#include <gtest/gtest.h>

#include "core/model/CSpLoad.h"
#include "tests/core/model/DrawTestView.h"
#include "tests/core/model/ModelTestHelpers.h"

namespace csploaddrawtest {

constexpr CPen kGreen(PS_SOLID, 1, RGB(0, 192, 0));

struct LoadDraw : ::testing::Test, DrawTestView {
    CSpLoad load;
};

TEST_F(LoadDraw, RaisedLineWithTicksEveryTwoAndAHalfMillimetres) {
    // 1 mm of output is 1 m here: d = 2.5 m.
    load.m_line = MakePoly({{10, 5}, {20, 5}});
    load.Draw(&view);
    auto pens = dc.Calls("SelectPen");
    ASSERT_EQ(pens.size(), 2u);
    EXPECT_EQ(PenOf(pens[0]), kGreen);
    EXPECT_EQ(dc.GetCurrentPen(), CPen());

    auto raised = dc.Calls("Polyline");
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].args, (std::vector<int>{1000, 750, 2000, 750}));
    EXPECT_EQ(dc.Count("Polygon"), 0);
    auto segs = dc.Segments();
    // The raised line, then ticks at 10, 12.5, 15, 17.5 and the end 20, each down to the ground.
    const std::vector<CRect> ticks{{1000, 750, 1000, 500},
                                   {1250, 750, 1250, 500},
                                   {1500, 750, 1500, 500},
                                   {1750, 750, 1750, 500},
                                   {2000, 750, 2000, 500}};
    EXPECT_EQ(std::vector<CRect>(segs.begin() + 1, segs.end()), ticks);
}

TEST_F(LoadDraw, TicksFollowASlopingGround) {
    load.m_line = MakePoly({{0, 0}, {10, 10}});
    load.Draw(&view);
    auto segs = dc.Segments();
    ASSERT_EQ(segs.size(), 1u + 5u);
    // At x 2.5 the raised line stands at 5 and the tick ends on the ground at 2.5.
    EXPECT_EQ(segs[2], CRect(250, 500, 250, 250));
    EXPECT_EQ(segs[5], CRect(1000, 1250, 1000, 1000));
}

TEST_F(LoadDraw, ShortLoadGetsTicksAtBothEndsOnly) {
    load.m_line = MakePoly({{10, 5}, {11, 5}});
    load.Draw(&view);
    auto segs = dc.Segments();
    ASSERT_EQ(segs.size(), 3u);
    EXPECT_EQ(segs[1], CRect(1000, 750, 1000, 500));
    EXPECT_EQ(segs[2], CRect(1100, 750, 1100, 500));
}

TEST_F(LoadDraw, EmptyOrUndefinedLineDrawsNothing) {
    load.Draw(&view);
    load.m_line = MakePoly({{10, 5}, {UNDEF_VALUE, 5}, {20, 5}});
    load.Draw(&view);
    EXPECT_TRUE(dc.calls.empty());
    // A view of no extent has no millimetre to step by; the drawing still ends.
    load.m_line = MakePoly({{10, 5}, {20, 5}});
    view.m_rcGrid = CRect();
    load.Draw(&view);
    EXPECT_EQ(dc.Count("LineTo"), 0);
}

}  // namespace csploaddrawtest
