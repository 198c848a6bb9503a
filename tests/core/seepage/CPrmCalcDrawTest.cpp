// The drawing of the seepage lines, pinned through the recording device.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "core/embankment/CPrmDam.h"
#include "core/geometry/CViewInfo.h"
#include "core/model/CDanmenTikei.h"
#include "core/model/CPrmReference.h"
#include "core/model/CReg.h"
#include "core/seepage/CPrmCalc.h"
#include "platform/RecordingDevice.h"

namespace cprmcalcdrawtest {

const int kBlue = int(RGB(0, 64, 255));

// 1 m = 100 logical units from the origin, y up; 1 mm of output is 1 m of world. The upstream
// face rises from (0, 0) to (20, 10); the ground runs from x = -10 to 60.
struct SeepDraw : ::testing::Test {
    CRecordingDevice dc;
    CViewInfo view;
    CReg reg;
    CPrmCalc calc;
    CPrmReference reference;
    CPrmDam dam;
    CDanmenTikei terrain;
    void SetUp() override {
        view.SetRange(0, 0, 100, 100);
        view.m_rcClient = CRect(0, 0, 800, 500);
        view.m_rcStandard = CRect(0, 10000, 10000, 0);
        view.m_rcGrid = CRect(0, 10000, 10000, 0);
        view.m_pDC = &dc;
        reg.Default();
        reference.m_nStandard = 0;
        dam.m_nType = 0;
        dam.m_Line[CPrmDam::LINE_UPSLOPE].AddNew(0.0, 0.0);
        dam.m_Line[CPrmDam::LINE_UPSLOPE].AddNew(20.0, 10.0);
        terrain.m_groundLine.AddNew(-10.0, 0.0);
        terrain.m_groundLine.AddNew(60.0, 0.0);
        calc.m_nShowPattern = 1;
        Line(1, 8);
    }
    // A line from (-10, y) level to (30, y), falling to (50, 2); it meets the face at x = 2 y.
    void Line(int i, double y) {
        CDPolyString* line = calc.GetSoakLine(0, i);
        line->Init();
        line->AddNew(-10.0, y, L"");
        line->AddNew(30.0, y, L"");
        line->AddNew(50.0, 2.0, L"");
        calc.GetPattern(0, i)->m_dWaterLevel = y;
    }
    void Draw(bool all = false) { calc.Draw(&view, &reg, &reference, &dam, &terrain, all); }
    // Each Polyline with the pen in force.
    std::vector<std::pair<std::vector<int>, std::vector<int>>> PenPolylines() const {
        std::vector<std::pair<std::vector<int>, std::vector<int>>> out;
        std::vector<int> pen;
        for (const auto& c : dc.calls) {
            if (c.name == "SelectPen") pen = c.args;
            if (c.name == "Polyline") out.emplace_back(pen, c.args);
        }
        return out;
    }
    std::vector<int> Lp(std::initializer_list<std::pair<double, double>> points) const {
        std::vector<int> out;
        for (auto [x, y] : points) {
            const CPoint p = view.RPtoLP(x, y);
            out.push_back(p.x);
            out.push_back(p.y);
        }
        return out;
    }
};

TEST_F(SeepDraw, SolidToTheFaceDashDotBeyondWithTheWaterMark) {
    Draw();
    const auto lines = PenPolylines();
    ASSERT_EQ(lines.size(), 3u);
    // Left part to the crossing with the upstream face at (16, 8), solid.
    EXPECT_EQ(lines[0].first, (std::vector<int>{PS_SOLID, 1, kBlue}));
    EXPECT_EQ(lines[0].second, Lp({{-10, 8}, {16, 8}}));
    // The mark's triangle at the left end: s = 1 m (a hundredth of the world's width), o = s / 2.
    EXPECT_EQ(lines[1].second, Lp({{-9, 8}, {-8.5, 9}, {-9.5, 9}, {-9, 8}}));
    // The rest, dash-dot.
    EXPECT_EQ(lines[2].first, (std::vector<int>{PS_DASHDOT, 1, kBlue}));
    EXPECT_EQ(lines[2].second, Lp({{16, 8}, {30, 8}, {50, 2}}));
    // The three strokes under the triangle.
    const auto segs = dc.Segments();
    const std::vector<std::pair<double, double>> strokes{{-9.5, -8.5}, {-9.3, -8.7}, {-9.1, -8.9}};
    int k = 0;
    for (const CRect& seg : segs) {
        if (seg.top != seg.bottom || seg.top >= 800) continue;
        ASSERT_LT(k, 3);
        const double y = 8 - 0.25 * (k + 1);
        EXPECT_EQ(seg, CRect(view.RPtoLP(strokes[k].first, y).x, view.RPtoLP(0.0, y).y,
                             view.RPtoLP(strokes[k].second, y).x, view.RPtoLP(0.0, y).y));
        ++k;
    }
    EXPECT_EQ(k, 3);
    EXPECT_EQ(dc.GetCurrentPen(), CPen());
}

TEST_F(SeepDraw, LineWidthPerOutput) {
    struct Case {
        int thick;
        int mode;
        bool preview;
        int width;
    };
    for (const Case c : {Case{2, 0, false, 70}, Case{2, 0, true, 46}, Case{2, 1, false, 20},
                         Case{2, 2, false, 2}, Case{1, 0, false, 1}, Case{1, 1, false, 1}}) {
        dc.Clear();
        reg.m_RefDraw.m_nThickWater = c.thick;
        view.m_nMode = c.mode;
        view.m_bPreview = c.preview;
        Draw();
        const auto lines = PenPolylines();
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0].first[1], c.width) << c.thick << " " << c.mode << c.preview;
        EXPECT_EQ(lines[2].first[1], c.width);
    }
    // Without settings: width 1.
    dc.Clear();
    view.ModeDraw();
    calc.Draw(&view, nullptr, &reference, &dam, &terrain, false);
    EXPECT_EQ(PenPolylines()[0].first[1], 1);
}

TEST_F(SeepDraw, OnlyTheShownPatternAndTheCrackOfTheLiquefaction) {
    Line(2, 6);
    calc.m_nCrackMode = 2;
    calc.m_CrackLine.AddNew(0.0, 5.0);
    calc.m_CrackLine.AddNew(20.0, 5.0);
    calc.m_nShowPattern = 2;
    Draw();
    auto lines = PenPolylines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].second, Lp({{-10, 6}, {12, 6}}));

    dc.Clear();
    Line(4, 7);
    calc.m_nShowPattern = 4;
    Draw();
    lines = PenPolylines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].first, (std::vector<int>{PS_DASH, 1, int(RGB(128, 0, 255))}));
    EXPECT_EQ(lines[0].second, Lp({{0, 5}, {20, 5}}));

    // Every pattern with a line: shown -1, or the all flag.
    dc.Clear();
    calc.m_nShowPattern = -1;
    Draw();
    EXPECT_EQ(PenPolylines().size(), 9u);
    dc.Clear();
    calc.m_nShowPattern = 2;
    Draw(true);
    EXPECT_EQ(PenPolylines().size(), 9u);
}

TEST_F(SeepDraw, LineWithoutCrossingIsSolidThroughout) {
    CDPolyString* line = calc.GetSoakLine(0, 1);
    line->Init();
    line->AddNew(30.0, 8.0, L"");
    line->AddNew(50.0, 2.0, L"");
    Draw();
    const auto lines = PenPolylines();
    ASSERT_EQ(lines.size(), 2u);  // the line and the mark
    EXPECT_EQ(lines[0].first[0], PS_SOLID);
    EXPECT_EQ(lines[0].second, Lp({{30, 8}, {50, 2}}));
}

TEST_F(SeepDraw, SurfaceWallDrawsTheReservoirSurfaceAndMarksItsEnd) {
    dam.m_nType = 3;
    calc.m_nWaterShow = 1;
    calc.GetPattern(0, 1)->m_dWaterLevel = 9;
    Draw();
    const auto lines = PenPolylines();
    ASSERT_EQ(lines.size(), 4u);
    // The surface from the ground's left end to the face, then the mark at its left end.
    EXPECT_EQ(lines[1].second, Lp({{-10, 9}, {18, 9}}));
    EXPECT_EQ(lines[2].second, Lp({{-9, 9}, {-8.5, 10}, {-9.5, 10}, {-9, 9}}));

    // Without the setting the mark sits on the line's own end.
    dc.Clear();
    calc.m_nWaterShow = 0;
    Draw();
    EXPECT_EQ(PenPolylines()[1].second, Lp({{-9, 8}, {-8.5, 9}, {-9.5, 9}, {-9, 8}}));
}

TEST_F(SeepDraw, DrawdownDottedToWhereTheLineFallsThroughTheLevel) {
    Line(3, 8);
    calc.GetPattern(0, 3)->m_dWaterLevel = 5;
    calc.GetPattern(0, 3)->m_nAutoLine = 1;
    calc.m_nShowPattern = 3;
    Draw();
    const auto lines = PenPolylines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].first, (std::vector<int>{PS_DOT, 1, int(RGB(0, 0, 255))}));
    EXPECT_EQ(lines[0].second, Lp({{-10, 5}, {40, 5}}));
}

TEST_F(SeepDraw, VertexNumbersBelowTheLine) {
    reg.m_RefDraw.m_nShowPointNum = 1;
    Draw();
    const auto texts = dc.Calls("TextOut");
    ASSERT_EQ(texts.size(), 3u);
    // 2 mm (2 m here) towards the direction minus 90 degrees: below a level stretch.
    const CPoint first = view.RPtoLP(-10.0, 6.0);
    EXPECT_EQ(texts[0].text, L"1");
    EXPECT_EQ(texts[0].args[0], first.x);
    EXPECT_EQ(texts[0].args[1], first.y);
    EXPECT_EQ(texts[2].text, L"3");
    const double a = std::atan2(-6.0, 20.0) - std::numbers::pi / 2;
    const CPoint last = view.RPtoLP(50 + 2 * std::cos(a), 2 + 2 * std::sin(a));
    EXPECT_NEAR(texts[2].args[0], last.x, 1);
    EXPECT_NEAR(texts[2].args[1], last.y, 1);
    EXPECT_EQ(dc.Calls("SetTextColor")[0].args[0], kBlue);
    EXPECT_EQ(dc.Calls("SelectFont")[0].args[0], int(9 * 25.4 / 72 * 100));
    EXPECT_EQ(dc.GetCurrentFont(), CFont());
}

TEST_F(SeepDraw, EditingShowsConstructionLevelHighlightAndWiderPens) {
    reg.m_RefDraw.m_nThickWater = 2;
    reg.m_RefDraw.m_nShowPointNum = 1;
    calc.m_bEditing = true;
    calc.m_nShowPattern = -1;
    calc.m_nEditPattern = 1;
    calc.m_HighlightPoint = CDPoint(30, 8);
    CALCPATTERN* edited = calc.GetPattern(0, 1);
    edited->m_nAutoLine = 1;
    edited->m_Line1.AddData(CDPoint(0, 0), 0);
    edited->m_Line1.AddData(CDPoint(10, 10), 0);
    calc.GetPattern(0, 2)->m_dWaterLevel = 4;  // no line yet: its level
    Draw();
    // w_sel = |2 × (standard height ÷ client height)| = 40; with thickness 2 the line pen is
    // max(70, 40) and the edited pen max(40, 105).
    const auto lines = PenPolylines();
    std::vector<int> widths;
    for (const auto& [pen, points] : lines)
        if (pen[2] == kBlue) widths.push_back(pen[1]);
    EXPECT_EQ(widths.front(), 105);
    // The construction line, dotted.
    bool construction = false, level = false;
    std::vector<int> pen;
    for (const auto& c : dc.calls) {
        if (c.name == "SelectPen") pen = c.args;
        if (c.name == "LineTo" && pen == std::vector<int>{PS_DOT, 70, int(RGB(128, 0, 255))})
            construction = true;
        if (c.name == "LineTo" && pen == std::vector<int>{PS_SOLID, 1, int(RGB(0, 192, 192))}) {
            level = true;
            EXPECT_EQ(c.args, (std::vector<int>{view.RPtoLP(60.0, 4.0).x, view.RPtoLP(60.0, 4.0).y}));
        }
    }
    EXPECT_TRUE(construction);
    EXPECT_TRUE(level);
    // The highlighted vertex, and numbers on the edited pattern only.
    EXPECT_EQ(dc.Count("Rectangle"), 1);
    EXPECT_EQ(dc.Count("TextOut"), 3);
}

TEST_F(SeepDraw, AFailedConstructedLineIsDashedRed) {
    calc.GetPattern(0, 1)->m_nAutoLine = 1;
    calc.SetSoakLineFailed(0, 1, true);
    Draw();
    const auto lines = PenPolylines();
    ASSERT_EQ(lines.size(), 3u);
    const int red = int(RGB(255, 0, 0));
    EXPECT_EQ(lines[0].first, (std::vector<int>{PS_DASH, 1, red}));
    EXPECT_EQ(lines[2].first, (std::vector<int>{PS_DASH, 1, red}));
    // A hand-made line is the engineer's: drawn as it is, whatever the flag says.
    dc.Clear();
    calc.GetPattern(0, 1)->m_nAutoLine = 0;
    Draw();
    EXPECT_EQ(PenPolylines()[0].first, (std::vector<int>{PS_SOLID, 1, kBlue}));
}

}  // namespace cprmcalcdrawtest
