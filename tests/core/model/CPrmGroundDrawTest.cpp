// The label of the base point.
#include <gtest/gtest.h>

#include "core/model/CDanmenTikei.h"
#include "core/model/CPrmGround.h"
#include "core/model/CReg.h"
#include "tests/core/model/DrawTestView.h"

namespace cprmgrounddrawtest {

struct BasePointDraw : ::testing::Test, DrawTestView {
    CPrmGround ground;
    CDanmenTikei terrain;
    CReg reg;
    void SetUp() override {
        reg.m_RefDraw.Default(true);
        reg.m_RefDraw.m_nFontSize = 10;
        // A ground from (0, 8) to (80, 12): the base point at x 40 stands at 10.
        ground.m_dLeftX = 0;
        ground.m_dRightX = 80;
        ground.m_dBaseX = 40;
        ground.m_Row[0].leftY = 8;
        ground.m_Row[0].rightY = 12;
        ASSERT_TRUE(ground.CreateGround(&terrain));
        ASSERT_DOUBLE_EQ(ground.m_dBaseY, 10.0);
    }
};

TEST_F(BasePointDraw, LabelHalfwayBetweenBaseAndALowerGroundStart) {
    ground.DrawBasePoint(&view, &terrain, &reg);
    auto texts = dc.Calls("TextOut");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, L"基準点");
    // The ground starts 2 m lower: d = 1, the label at (40 - 0.5, 10 - 1).
    const CPoint at = view.RPtoLP(39.5, 9.0);
    EXPECT_EQ(texts[0].args[0], at.x);
    EXPECT_EQ(texts[0].args[1], at.y);
    EXPECT_EQ(texts[0].args[2], static_cast<int>(TA_RIGHT | TA_TOP));
    // 10 pt x 25.4 / 72 x 1.25 = 4.409... mm, normal weight, no turn.
    auto fonts = dc.Calls("SelectFont");
    ASSERT_EQ(fonts.size(), 2u);
    EXPECT_EQ(fonts[0].args[0], 440);
    EXPECT_EQ(fonts[0].args[1], 220);
    EXPECT_EQ(fonts[0].args[2], 0);
    EXPECT_EQ(fonts[0].args[4], FW_NORMAL);
    // A light grey pen for the duration, nothing stroked, everything put back.
    EXPECT_EQ(PenOf(dc.Calls("SelectPen")[0]), CPen(PS_SOLID, 1, RGB(192, 192, 192)));
    EXPECT_TRUE(dc.Segments().empty());
    EXPECT_EQ(dc.GetCurrentPen(), CPen());
    EXPECT_EQ(dc.GetCurrentFont(), CFont());
    EXPECT_EQ(dc.GetTextAlign(), TA_LEFT | TA_TOP);
}

TEST_F(BasePointDraw, GroundStartingHigherPutsTheLabelTwoMillimetresDown) {
    ground.m_Row[0].leftY = 12;
    ground.m_Row[0].rightY = 8;
    ASSERT_TRUE(ground.CreateGround(&terrain));
    view.m_nMode = 1;  // paper: 1 mm of output is 0.25 m here, the font 0.4 of the screen's
    ground.DrawBasePoint(&view, &terrain, &reg);
    auto texts = dc.Calls("TextOut");
    ASSERT_EQ(texts.size(), 1u);
    const CPoint at = view.RPtoLP(40 - 0.25, 10 - 0.5);
    EXPECT_EQ(texts[0].args[0], at.x);
    EXPECT_EQ(texts[0].args[1], at.y);
    EXPECT_EQ(dc.Calls("SelectFont")[0].args[0], 176);  // 4.409... x 0.4 = 1.7638 mm
}

TEST_F(BasePointDraw, NothingWithoutBasePointGroundOrSwitch) {
    struct Case {
        const char* what;
        void (*change)(BasePointDraw&);
    };
    const Case cases[] = {
        {"switch off", [](BasePointDraw& t) { t.reg.m_RefDraw.m_nDrawDanmen = 0; }},
        {"base on the left end",
         [](BasePointDraw& t) {
             t.ground.m_dBaseX = 0;
             t.ground.CreateGround(&t.terrain);
         }},
        {"no foundation lines", [](BasePointDraw& t) { t.terrain.m_foundationLines.Init(); }},
    };
    for (const Case& c : cases) {
        SetUp();
        c.change(*this);
        dc.Clear();
        ground.DrawBasePoint(&view, &terrain, &reg);
        EXPECT_TRUE(dc.calls.empty()) << c.what;
    }
    ground.DrawBasePoint(&view, &terrain, nullptr);
    EXPECT_TRUE(dc.calls.empty());
}

}  // namespace cprmgrounddrawtest
