// The drawing of a section terrain: blocks or strata, wall faces and the loads in force.
#include <gtest/gtest.h>

#include "core/model/CDanmenTikei.h"
#include "core/model/CReg.h"
#include "core/model/SystemManage.h"
#include "tests/core/model/DrawTestView.h"
#include "tests/core/model/ModelTestHelpers.h"

namespace cdanmentikeidrawtest {

constexpr CPen kGreen(PS_SOLID, 1, RGB(0, 192, 0));

struct TerrainDraw : ::testing::Test, DrawTestView {
    CDanmenTikei terrain;
    CReg reg;
    int savedDrawMode = 0;

    void SetUp() override {
        savedDrawMode = SystemManage::GetDrawMode();
        reg.m_RefDraw.Default(true);
        reg.m_RefDraw.m_nFontSize = 10;
    }
    void TearDown() override { SystemManage::SetDrawMode(savedDrawMode); }

    void AddBlock(const wchar_t* name, COLORREF color, CDPoly outline, bool inner = true) {
        CSpBlock b;
        b.m_outline = outline;
        b.m_prop.m_name = name;
        b.m_prop.m_color = static_cast<int32_t>(color);
        if (inner) b.CalcInnerPoint();
        terrain.m_blocks.AddBlock(&b);
    }
    // Load i over x from 10 i to 10 i + 5 on the level 0.
    tagLOAD& AddLoad(int i) {
        CSpLoad& l = terrain.m_loads[i];
        l.m_line = MakePoly({{10.0 * i, 0}, {10.0 * i + 5, 0}});
        l.m_load.use = 1;
        return l.m_load;
    }
    // The loads drawn, by the x of the first point of each raised line.
    std::vector<int> DrawnLoads() const {
        std::vector<int> out;
        for (const auto& c : dc.Calls("Polyline"))
            out.push_back(c.args[0] / 1000);
        return out;
    }
};

TEST_F(TerrainDraw, BlocksFromTheLastWithTheirColoursAndNames) {
    AddBlock(L"上", RGB(255, 0, 0), MakeRing({{0, 10}, {20, 10}, {20, 20}, {0, 20}}));
    AddBlock(L"下", RGB(0, 0, 255), MakeRing({{0, 0}, {20, 0}, {20, 10}, {0, 10}}));
    AddBlock(L"名無し", RGB(0, 255, 0), MakeRing({{30, 0}, {40, 0}, {40, 10}}), false);
    terrain.m_strata.AddNew(nullptr, L"境界");  // not drawn while there are blocks
    terrain.m_strata.GetAt(0)->m_line = MakePoly({{0, 10}, {20, 10}});
    terrain.Draw(&view, &reg, 1, 9);

    auto polygons = dc.Calls("Polygon");
    ASSERT_EQ(polygons.size(), 3u);
    auto brushes = dc.Calls("SelectBrush");
    ASSERT_EQ(brushes.size(), 6u);  // each fill selected and put back
    EXPECT_EQ(brushes[0].args[1], static_cast<int>(RGB(0, 255, 0)));
    EXPECT_EQ(brushes[2].args[1], static_cast<int>(RGB(0, 0, 255)));
    EXPECT_EQ(brushes[4].args[1], static_cast<int>(RGB(255, 0, 0)));
    EXPECT_EQ(polygons[2].args[0], 0);
    EXPECT_EQ(polygons[2].args[1], 1000);
    EXPECT_EQ(dc.Count("Polyline"), 0);

    // Names last to first; the block without an inner point gets none.
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"下", L"上"}));
    auto texts = dc.Calls("TextOut");
    const CPoint at = view.RPtoLP(terrain.m_blocks.GetAt(1)->GetInnerPoint());
    EXPECT_EQ(texts[0].args[0], at.x);
    EXPECT_EQ(texts[0].args[1], at.y);
    EXPECT_EQ(texts[0].args[2], static_cast<int>(TA_CENTER | TA_BASELINE));
    auto fonts = dc.Calls("SelectFont");
    ASSERT_EQ(fonts.size(), 2u);
    EXPECT_EQ(fonts[0].args[0], 352);  // 10 pt = 3.527 mm
    EXPECT_EQ(fonts[0].args[1], 176);
    EXPECT_EQ(fonts[0].args[8], SHIFTJIS_CHARSET);
    EXPECT_EQ(fonts[0].text, L"ＭＳ ゴシック");

    // A black pen of width 1 for the drawing, then the previous one again.
    auto pens = dc.Calls("SelectPen");
    EXPECT_EQ(PenOf(pens.front()), CPen(PS_SOLID, 1, RGB(0, 0, 0)));
    EXPECT_EQ(dc.GetCurrentPen(), CPen());
    EXPECT_EQ(dc.GetTextAlign(), TA_LEFT | TA_TOP);

    dc.Clear();
    terrain.Draw(&view, &reg, 0, 9);
    EXPECT_EQ(dc.Count("TextOut"), 0);
    terrain.Draw(&view, nullptr, 1, 9);
    EXPECT_EQ(dc.Count("TextOut"), 0);
}

TEST_F(TerrainDraw, WithoutBlocksStrataLinesUnfilledAndWallFaces) {
    terrain.m_strata.AddNew(nullptr, L"境界線 1");
    terrain.m_strata.GetAt(0)->m_line = MakePoly({{0, 10}, {20, 10}, {UNDEF_VALUE, 0}, {30, 5}, {40, 5}}, 1);
    terrain.m_wallLines.AddLine(CDPoint(5, 5), CDPoint(6, 8));
    terrain.m_wallLines.AddLine(CDPoint(7, 5), CDPoint());
    terrain.Draw(&view, &reg, 1, 9);
    auto lines = dc.Calls("Polyline");
    ASSERT_EQ(lines.size(), 2u);  // broken at the undefined vertex, never filled
    EXPECT_EQ(lines[0].args, (std::vector<int>{0, 1000, 2000, 1000}));
    EXPECT_EQ(dc.Count("Polygon"), 0);
    auto segs = dc.Segments();
    ASSERT_EQ(segs.size(), 3u);
    EXPECT_EQ(segs[2], CRect(500, 500, 600, 800));
}

TEST_F(TerrainDraw, LoadsOfTheStateAndPatternInForce) {
    AddLoad(0);                  // both states
    AddLoad(1).seismic = 0;      // normal only
    AddLoad(2).normal = 0;       // earthquake only
    AddLoad(3).pattern1[2] = 0;  // off in pattern 2 of standard 1
    AddLoad(4).pattern0[0] = 2;  // only 1 switches a pattern on

    struct Case {
        int mode;
        int drawMode;
        CReg* reg;
        int standard;
        int pattern;
        std::vector<int> drawn;
    };
    const Case cases[] = {
        {0, 0, nullptr, 0, 0, {0, 1, 3, 4}},
        {1, 0, nullptr, 0, 0, {0, 2, 3, 4}},
        {2, 0, nullptr, 0, 0, {0, 1, 2, 3, 4}},
        {-2, 1, nullptr, 0, 0, {0, 2, 3, 4}},  // the application's draw mode
        {9, 0, &reg, 0, 0, {0, 1, 2, 3}},
        {9, 0, &reg, 1, 2, {0, 1, 2, 4}},
        {9, 0, &reg, 3, 0, {}},  // no such standard
    };
    for (const Case& c : cases) {
        dc.Clear();
        SystemManage::SetDrawMode(c.drawMode);
        reg.ResetCurrentView(c.standard, c.pattern);
        terrain.Draw(&view, c.reg, 0, c.mode);
        EXPECT_EQ(DrawnLoads(), c.drawn) << c.mode << " " << c.standard << " " << c.pattern;
    }
    // Each drawn load with its own green pen.
    int green = 0;
    dc.Clear();
    terrain.Draw(&view, nullptr, 0, 2);
    for (const auto& p : dc.Calls("SelectPen"))
        green += PenOf(p) == kGreen;
    EXPECT_EQ(green, 5);
}

}  // namespace cdanmentikeidrawtest
