// The drawing of circle sets and search areas, pinned through the recording device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

#include "core/geometry/CViewInfo.h"
#include "core/model/CReg.h"
#include "core/stability/CArcPack.h"
#include "core/stability/CPrmArc.h"
#include "platform/RecordingDevice.h"

namespace carcsetdrawtest {

// 1 m = 100 logical units from the origin, y up; 1 mm of output is 1 m of world.
struct ArcDraw : ::testing::Test {
    CRecordingDevice dc;
    CViewInfo view;
    CReg reg;
    void SetUp() override {
        view.SetRange(0, 0, 100, 100);
        view.m_rcGrid = CRect(0, 10000, 10000, 0);
        view.m_pDC = &dc;
        reg.Default();
    }
    static void Grid(CArcSet& set, double x0, double x1, double px, double y0, double y1, double py) {
        set.m_dStartX = x0;
        set.m_dEndX = x1;
        set.m_dPitchX = px;
        set.m_dStartY = y0;
        set.m_dEndY = y1;
        set.m_dPitchY = py;
    }
    // Segments in world metres, each from its lower-left end.
    std::vector<CRect> Segs() const {
        std::vector<CRect> out;
        for (CRect s : dc.Segments()) {
            if (s.right < s.left || (s.right == s.left && s.bottom < s.top))
                s = CRect(s.right, s.bottom, s.left, s.top);
            out.emplace_back(s.left / 100, s.top / 100, s.right / 100, s.bottom / 100);
        }
        std::sort(out.begin(), out.end(), [](const CRect& a, const CRect& b) {
            return std::tie(a.left, a.top, a.right, a.bottom) < std::tie(b.left, b.top, b.right, b.bottom);
        });
        return out;
    }
    std::vector<std::vector<int>> Pens() const {
        std::vector<std::vector<int>> out;
        for (const auto& c : dc.Calls("SelectPen"))
            out.push_back(c.args);
        return out;
    }
};

const int kGrey = int(RGB(128, 128, 128));
const int kGreen = int(RGB(0, 150, 0));

TEST_F(ArcDraw, RectangularMeshWithANarrowerLastColumn) {
    CArcPack pack;
    pack.m_nChoiceKind = CArcSet::KIND_RADIUS;
    Grid(pack.m_SetRadius, 0, 10, 3, 0, 6, 3);
    pack.DrawMesh(&view, &reg);
    // The grey pen of the area, the mesh pen of the set, then both restored.
    ASSERT_EQ(Pens().size(), 4u);
    EXPECT_EQ(Pens()[0], (std::vector<int>{PS_SOLID, 1, kGrey}));
    EXPECT_EQ(Pens()[1], (std::vector<int>{PS_SOLID, 1, reg.m_RefDraw.m_nColorMeshGrid}));
    const std::vector<CRect> want{
        {0, 0, 0, 6}, {0, 0, 10, 0}, {0, 3, 10, 3}, {0, 6, 10, 6},
        {3, 0, 3, 6}, {6, 0, 6, 6},  {9, 0, 9, 6},  {10, 0, 10, 6},
    };
    EXPECT_EQ(Segs(), want);
    EXPECT_EQ(dc.GetCurrentPen(), CPen());

    // A set not entered yet draws no rectangle at all.
    dc.Clear();
    CArcPack empty;
    empty.DrawMesh(&view, &reg);
    EXPECT_TRUE(dc.Segments().empty());
}

TEST_F(ArcDraw, CentreAreaPolygonKeepsTheCellsInside) {
    CArcSetDepth set;
    Grid(set, 0, 10, 3, 0, 6, 3);
    set.m_nUsePolygon = 1;
    set.m_AreaPolygon.AddNew(0.0, 0.0);
    set.m_AreaPolygon.AddNew(10.0, 0.0);
    set.m_AreaPolygon.AddNew(0.0, 6.0);
    set.Draw(&view, &reg.m_RefDraw, PS_DOT);
    const auto polys = dc.Calls("Polyline");
    ASSERT_EQ(polys.size(), 2u);
    // The triangle closed with its first vertex, then the one cell whose corners all lie inside.
    EXPECT_EQ(polys[0].args, (std::vector<int>{0, 0, 1000, 0, 0, 600, 0, 0}));
    EXPECT_EQ(polys[1].args, (std::vector<int>{0, 0, 300, 0, 300, 300, 0, 300, 0, 0}));
    EXPECT_EQ(Pens()[0], (std::vector<int>{PS_DOT, 1, reg.m_RefDraw.m_nColorMeshGrid}));

    // A polygon of one vertex does not limit the grid.
    dc.Clear();
    set.m_AreaPolygon.Init();
    set.m_AreaPolygon.AddNew(1.0, 1.0);
    set.Draw(&view, &reg.m_RefDraw, PS_SOLID);
    EXPECT_EQ(dc.Segments().size(), 8u);
}

TEST_F(ArcDraw, PassPointsChordAndBisector) {
    CArcSetPass2 set;
    set.m_Point1 = CDPoint(0, 0);
    set.m_Point2 = CDPoint(10, 0);
    set.m_dStartR = 4;
    set.m_dEndR = 8;
    set.m_dPitchR = 1;
    set.Draw(&view, &reg.m_RefDraw, PS_SOLID);
    // Discs of 1.5 mm at both points, green, dotted outline.
    const auto discs = dc.Calls("Ellipse");
    ASSERT_EQ(discs.size(), 2u);
    EXPECT_EQ(discs[0].args, (std::vector<int>{-150, -150, 150, 150}));
    EXPECT_EQ(discs[1].args, (std::vector<int>{850, -150, 1150, 150}));
    EXPECT_EQ(dc.Calls("SelectBrush")[0].args, (std::vector<int>{BS_SOLID, kGreen}));
    EXPECT_EQ(Pens()[0], (std::vector<int>{PS_DOT, 1, kGreen}));
    // The chord, and the bisector from the smallest circle's centre (r = 4 cannot reach: the
    // middle of the chord) to the largest one's at sqrt(64 - 25) above it.
    const auto segs = dc.Segments();
    ASSERT_EQ(segs.size(), 2u);
    EXPECT_EQ(segs[0], CRect(0, 0, 1000, 0));
    EXPECT_EQ(segs[1], CRect(500, 0, 500, view.RPtoLP(5.0, std::sqrt(64.0 - 25.0)).y));
    EXPECT_NEAR(segs[1].bottom, 624.5, 1);

    // Reversed points still put the centres above the chord.
    dc.Clear();
    std::swap(set.m_Point1, set.m_Point2);
    set.Draw(&view, &reg.m_RefDraw, PS_SOLID);
    EXPECT_GT(dc.Segments()[1].bottom, 0);

    // Without the second point only the first disc.
    dc.Clear();
    set.m_Point2 = CDPoint();
    set.Draw(&view, &reg.m_RefDraw, PS_SOLID);
    EXPECT_EQ(dc.Count("Ellipse"), 1);
    EXPECT_TRUE(dc.Segments().empty());
}

TEST_F(ArcDraw, PassAndLineKindsDrawTheirPoints) {
    CArcSetPass1 one;
    Grid(one, 0, 6, 3, 0, 3, 3);
    one.m_Point1 = CDPoint(20, 20);
    one.Draw(&view, &reg.m_RefDraw, PS_SOLID);
    EXPECT_EQ(dc.Count("Ellipse"), 1);
    EXPECT_EQ(dc.Segments().size(), 5u);  // rectangle and one vertical line

    dc.Clear();
    CArcSetLine line;
    Grid(line, 0, 6, 3, 0, 3, 3);
    line.m_Point1 = CDPoint(20, 20);
    line.m_Point2 = CDPoint(30, 20);
    line.Draw(&view, &reg.m_RefDraw, PS_SOLID);
    EXPECT_EQ(dc.Count("Ellipse"), 2);
    EXPECT_EQ(dc.Segments().back(), CRect(2000, 2000, 3000, 2000));  // the pass range
}

TEST_F(ArcDraw, PassLinesOnTheScreenOnly) {
    CArcPack pack;
    CDPoly pass;
    pass.AddNew(0.0, 0.0);
    pass.AddNew(5.0, 5.0);
    pack.m_PassLines.Add(std::make_unique<CDPoly>(pass));
    pack.m_NotPassLines.Add(std::make_unique<CDPoly>(pass));
    struct Case {
        int width;
        int mode;
        bool preview;
        int expected;  // pen width, 0 for nothing drawn
    };
    for (const Case c : {Case{3, 0, false, 105}, Case{1, 0, false, 1}, Case{3, 1, false, 0},
                         Case{3, 2, false, 0}, Case{3, 0, true, 0}}) {
        dc.Clear();
        reg.m_RefDraw.m_nThickPassLine = c.width;
        view.m_nMode = c.mode;
        view.m_bPreview = c.preview;
        pack.DrawPassLines(&view, &reg);
        if (c.expected == 0) {
            EXPECT_TRUE(dc.calls.empty()) << c.mode;
            continue;
        }
        ASSERT_EQ(Pens().size(), 3u);
        EXPECT_EQ(Pens()[0], (std::vector<int>{PS_SOLID, c.expected, int(RGB(20, 150, 20))}));
        EXPECT_EQ(Pens()[1], (std::vector<int>{PS_SOLID, c.expected, int(RGB(150, 20, 20))}));
        EXPECT_EQ(dc.Count("Polyline"), 2);
    }
}

TEST_F(ArcDraw, CustomLineSolidInTheMiddleDashedAtItsEnds) {
    CArcPack pack;
    for (double x : {0.0, 10.0, 20.0, 30.0})
        pack.m_CustomLine.AddNew(x, x == 0 || x == 30 ? 10.0 : 0.0);
    reg.m_RefDraw.m_nThickPassLine = 3;
    pack.DrawCustomLines(&view, &reg);
    EXPECT_EQ(Pens()[0], (std::vector<int>{PS_SOLID, 105, int(RGB(128, 224, 255))}));
    EXPECT_EQ(Pens()[1], (std::vector<int>{PS_USERSTYLE, 105, int(RGB(102, 208, 255)), 105, 210}));
    EXPECT_EQ(dc.Calls("Polyline")[0].args, (std::vector<int>{1000, 0, 2000, 0}));
    const auto segs = dc.Segments();
    ASSERT_EQ(segs.size(), 3u);
    EXPECT_EQ(segs[1], CRect(0, 1000, 1000, 0));
    EXPECT_EQ(segs[2], CRect(2000, 0, 3000, 1000));

    // Width 1: dotted ends. Three vertices: no solid part.
    dc.Clear();
    reg.m_RefDraw.m_nThickPassLine = 1;
    pack.m_CustomLine.RemoveAt(3);
    pack.DrawCustomLines(&view, &reg);
    EXPECT_EQ(dc.Count("Polyline"), 0);
    EXPECT_EQ(Pens()[1], (std::vector<int>{PS_DOT, 1, int(RGB(102, 208, 255))}));
    EXPECT_EQ(dc.Segments().size(), 2u);

    dc.Clear();
    view.ModePrint();
    pack.DrawCustomLines(&view, &reg);
    EXPECT_TRUE(dc.calls.empty());
}

TEST_F(ArcDraw, CaseAreasFollowTheSwitches) {
    CPrmArc arc;
    for (int side = 0; side < 2; ++side) {
        arc.m_Area[side].m_nChoiceKind = CArcSet::KIND_RADIUS;
        Grid(arc.m_Area[side].m_SetRadius, side * 20, side * 20 + 10, 10, 0, 10, 10);
    }
    arc.Draw(&view, &reg);
    EXPECT_EQ(dc.Count("Polyline"), 2);
    dc.Clear();
    reg.m_RefDraw.m_nArcMesh[1] = 0;  // "10"
    arc.Draw(&view, &reg);
    ASSERT_EQ(dc.Count("Polyline"), 1);
    EXPECT_EQ(dc.Calls("Polyline")[0].args[0], 1000);  // the upstream rectangle
    dc.Clear();
    arc.Draw(&view, nullptr);  // every switch on
    EXPECT_EQ(dc.Count("Polyline"), 2);

    // Bentonite mode: the cover-soil area, and the marked point only when it is defined.
    dc.Clear();
    arc.m_bBentoniteMode = true;
    arc.m_Area[2].m_nChoiceKind = CArcSet::KIND_RADIUS;
    Grid(arc.m_Area[2].m_SetRadius, 50, 60, 10, 0, 10, 10);
    arc.Draw(&view, &reg);
    EXPECT_EQ(dc.Count("Polyline"), 1);
    EXPECT_EQ(dc.Count("Ellipse"), 0);
    arc.m_MarkPoint = CDPoint(5, 5);
    dc.Clear();
    arc.Draw(&view, &reg);
    ASSERT_EQ(dc.Count("Ellipse"), 1);
    EXPECT_EQ(dc.Calls("Ellipse")[0].args, (std::vector<int>{350, 350, 650, 650}));
    EXPECT_EQ(dc.Calls("SelectBrush")[0].args, (std::vector<int>{BS_SOLID, kGrey}));
    dc.Clear();
    arc.Draw2(&view, &reg, 0);
    EXPECT_EQ(dc.Count("Ellipse"), 0);
}

TEST_F(ArcDraw, Draw2ShowsThePassLinesOfTheSideOnly) {
    CPrmArc arc;
    CDPoly pass;
    pass.AddNew(0.0, 0.0);
    pass.AddNew(5.0, 5.0);
    arc.m_Area[0].m_PassLines.Add(std::make_unique<CDPoly>(pass));
    pass.Move(50, 0);
    arc.m_Area[1].m_PassLines.Add(std::make_unique<CDPoly>(pass));
    for (const auto& [side, xs] :
         std::vector<std::pair<int, std::vector<int>>>{{0, {0}}, {1, {5000}}, {-1, {0, 5000}}}) {
        dc.Clear();
        arc.Draw2(&view, &reg, side);
        std::vector<int> got;
        for (const auto& c : dc.Calls("Polyline"))
            got.push_back(c.args[0]);
        EXPECT_EQ(got, xs) << side;
    }
}

TEST_F(ArcDraw, LabelStandsOnTheLabelPoint) {
    CPrmArc arc;
    arc.m_Area[0].m_nChoiceKind = CArcSet::KIND_RADIUS;
    Grid(arc.m_Area[0].m_SetRadius, 10, 0, 10, 5, 20, 5);  // label point (0, 20)
    arc.Draw(&view, &reg);
    auto texts = dc.Calls("TextOut");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, L"上流側");
    // Raised by 4.5 mm, top left at that point; 4.5 mm high and 2.25 mm wide.
    EXPECT_EQ(texts[0].args, (std::vector<int>{0, 2450, int(TA_LEFT | TA_TOP), 0, 450}));
    const auto font = dc.Calls("SelectFont")[0];
    EXPECT_EQ(font.args[1], 225);
    EXPECT_EQ(font.text, L"ＭＳ ゴシック");
    EXPECT_EQ(dc.Calls("SetTextColor")[0].args[0], 0);
    EXPECT_EQ(dc.GetCurrentFont(), CFont());

    // Word pictures: 0.17716535433070868 inch and an escapement of 360 degrees.
    dc.Clear();
    view.ModeWord();
    arc.Draw(&view, &reg);
    texts = dc.Calls("TextOut");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].args[3], 3600);
    EXPECT_EQ(texts[0].args[4], 17);

    // The texts switched off, or a set without its label point: no label.
    dc.Clear();
    view.ModeDraw();
    reg.m_RefDraw.m_nShowText = 0;
    arc.Draw(&view, &reg);
    EXPECT_EQ(dc.Count("TextOut"), 0);
    reg.m_RefDraw.m_nShowText = 1;
    arc.m_Area[0].m_nChoiceKind = CArcSet::KIND_PASS2;
    arc.Draw(&view, &reg);
    EXPECT_EQ(dc.Count("TextOut"), 0);
}

}  // namespace carcsetdrawtest
