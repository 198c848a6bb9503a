// The drawing of the detailed section in each display of the stages, and its overlay.
#include <gtest/gtest.h>

#include "core/embankment/CPrmSection.h"
#include "core/model/CPrmSoilImprove.h"
#include "core/model/CReg.h"
#include "tests/core/model/DrawTestView.h"
#include "tests/core/model/ModelTestHelpers.h"

namespace cprmsectiondrawtest {

constexpr CPen kGroundPen(PS_SOLID, 1, RGB(60, 100, 30));
constexpr CPen kStratumPen(PS_SOLID, 1, RGB(90, 60, 40));
constexpr CPen kBlack(PS_SOLID, 1, RGB(0, 0, 0));

struct SectionDraw : ::testing::Test, DrawTestView {
    CPrmSection s;
    CReg reg;
    CPrmSoilImprove improve;

    void SetUp() override {
        s.Init();
        reg.m_RefDraw.Default(true);
        reg.m_RefDraw.m_nFontSize = 10;
        s.m_DrawTikei.m_groundLine = MakePoly({{0, 10}, {50, 20}, {100, 10}});
        const CDPoly stratum = MakePoly({{0, 5}, {100, 5}});
        s.m_DrawTikei.m_strata.AddNew(&stratum, L"境界線 1");
    }
    std::vector<CPen> Pens() const {
        std::vector<CPen> out;
        for (const auto& c : dc.Calls("SelectPen"))
            out.push_back(PenOf(c));
        return out;
    }
    static CSpBlock Block(const wchar_t* name, COLORREF color, CDPoly outline) {
        CSpBlock b;
        b.m_outline = outline;
        b.m_prop.m_name = name;
        b.m_prop.m_color = static_cast<int32_t>(color);
        b.CalcInnerPoint();
        return b;
    }
    static void Add(CSpBlockArray& blocks, const CSpBlock& b) { blocks.AddBlock(&b); }
};

// In the edit display the overlay is not drawn; the selected stratum line and the selected point
// get their own marks.
TEST_F(SectionDraw, EditorShowsTheDrawnLinesWithVerticesAndTheSelection) {
    s.m_bEditDisplay = true;
    s.m_pSelectLine = &s.m_DrawTikei.m_strata.GetAt(0)->m_line;
    s.m_SelectPoints = MakePoly({{100, 5}});
    s.m_pBlockList = &improve;  // no overlay while editing
    Add(improve.m_Regions, Block(L"改良", RGB(1, 2, 3), MakeRing({{10, 0}, {20, 0}, {20, 4}})));
    s.Draw(&view, &reg);

    // The black pen is selected before each line. The selected stratum keeps its colour but is
    // drawn 100 units wide, in place of the thin stratum pen. The default CPen comes last.
    EXPECT_EQ(Pens(), (std::vector<CPen>{kBlack, kGroundPen, kBlack, CPen(PS_SOLID, 100, RGB(90, 60, 40)),
                                         kBlack, CPen()}));
    auto lines = dc.Calls("Polyline");
    ASSERT_EQ(lines.size(), 2u);
    // One model unit maps to 100 logical units, so the ground (0, 10), (50, 20), (100, 10) becomes
    // 0, 1000, 5000, 2000, 10000, 1000.
    EXPECT_EQ(lines[0].args, (std::vector<int>{0, 1000, 5000, 2000, 10000, 1000}));
    EXPECT_EQ(lines[1].args, (std::vector<int>{0, 500, 10000, 500}));
    auto marks = dc.Calls("Rectangle");
    // Three ground vertices and two stratum vertices of 0.8 mm, then the selected point of 1.5 mm.
    ASSERT_EQ(marks.size(), 6u);
    // The second mark is the ground vertex (50, 20) at (5000, 2000), with a half-size of 80 units.
    EXPECT_EQ(marks[1].args, (std::vector<int>{5000 - 80, 2000 - 80, 5000 + 80, 2000 + 80}));
    // The last mark is the selected point (100, 5) at (10000, 500), with the larger half-size of
    // 150 units.
    EXPECT_EQ(marks[5].args, (std::vector<int>{10000 - 150, 500 - 150, 10000 + 150, 500 + 150}));
    // Setting m_pBlockList alone draws no polygon, because the edit display skips the improvement
    // regions.
    EXPECT_EQ(dc.Count("Polygon"), 0);
    EXPECT_EQ(dc.GetCurrentPen(), CPen());
}

// Outside the editor, with no blocks, only the ground and stratum lines are drawn, with no vertex
// marks.
TEST_F(SectionDraw, WithoutBlocksTheLinesAloneWithoutVertices) {
    s.Draw(&view, &reg);
    EXPECT_EQ(Pens(), (std::vector<CPen>{kBlack, kGroundPen, kBlack, kStratumPen, kBlack, CPen()}));
    EXPECT_EQ(dc.Count("Polyline"), 2);
    EXPECT_EQ(dc.Count("Rectangle"), 0);
}

TEST_F(SectionDraw, BlocksOfTheCurrentTerrainWithNamesBySetting) {
    Add(s.m_DrawTikei.m_blocks, Block(L"盛土", RGB(200, 0, 0), MakeRing({{0, 5}, {100, 5}, {50, 20}})));
    s.Draw(&view, &reg);
    ASSERT_EQ(dc.Count("Polygon"), 1);
    // The second argument of the recorded SelectBrush call is the brush colour, which is the
    // block's own colour.
    EXPECT_EQ(dc.Calls("SelectBrush")[0].args[1], static_cast<int>(RGB(200, 0, 0)));
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"盛土"}));
    EXPECT_EQ(dc.Count("Polyline"), 0);  // neither the ground nor the strata lines

    // A filled terrain with blocks is the one drawn; the stratum-name switch off hides the names.
    Add(s.m_FillTikei.m_blocks, Block(L"押え盛土", RGB(0, 200, 0), MakeRing({{60, 5}, {90, 5}, {90, 9}})));
    reg.m_RefDraw.m_nShowStratumName = 0;
    // Clear drops the recorded calls, so the second draw is counted on its own.
    dc.Clear();
    s.Draw(&view, &reg);
    // Still one polygon: the filled terrain's block is drawn in place of the drawn terrain's
    // block, not added to it.
    ASSERT_EQ(dc.Count("Polygon"), 1);
    EXPECT_EQ(dc.Calls("SelectBrush")[0].args[1], static_cast<int>(RGB(0, 200, 0)));
    EXPECT_EQ(dc.Count("TextOut"), 0);
}

TEST_F(SectionDraw, ImprovementRegionsOverTheSection) {
    Add(s.m_DrawTikei.m_blocks, Block(L"盛土", RGB(200, 0, 0), MakeRing({{0, 5}, {100, 5}, {50, 20}})));
    Add(improve.m_Regions, Block(L"改良1", RGB(1, 2, 3), MakeRing({{10, 0}, {20, 0}, {20, 4}})));
    Add(improve.m_Regions, Block(L"改良2", RGB(4, 5, 6), MakeRing({{30, 0}, {40, 0}, {40, 4}})));
    s.m_pBlockList = &improve;
    s.m_pSelectLine = &improve.m_Regions.GetAt(1)->m_outline;
    s.Draw(&view, &reg);
    // The section's block, then the first region filled and the selected one as a plain line.
    auto polygons = dc.Calls("Polygon");
    ASSERT_EQ(polygons.size(), 2u);
    // 1000 is x = 10 scaled: the first region's first corner, drawn filled.
    EXPECT_EQ(polygons[1].args[0], 1000);
    auto lines = dc.Calls("Polyline");
    ASSERT_EQ(lines.size(), 1u);
    // 3000 is x = 30: the second region's first corner, drawn as a polyline because it is the
    // selected line.
    EXPECT_EQ(lines[0].args[0], 3000);
    // The selected region still gets its name.
    EXPECT_EQ(Texts(), (std::vector<std::wstring>{L"盛土", L"改良1", L"改良2"}));
    auto texts = dc.Calls("TextOut");
    const CPoint at = view.RPtoLP(improve.m_Regions.GetAt(0)->GetInnerPoint());
    EXPECT_EQ(texts[1].args[0], at.x);
    EXPECT_EQ(texts[1].args[1], at.y);
    // Each region name is centred on its inner point, and the baseline sits on that point.
    EXPECT_EQ(texts[1].args[2], static_cast<int>(TA_CENTER | TA_BASELINE));

    // The selection display: the selected line thick and black, with its vertices and points.
    dc.Clear();
    // With no block list and the select display on, Draw2add draws just the selected line, with
    // one pen before the default is restored.
    s.m_pBlockList = nullptr;
    s.m_bSelectDisplay = true;
    s.m_SelectPoints = MakePoly({{30, 0}});
    s.Draw2add(&view, &reg);
    EXPECT_EQ(Pens(), (std::vector<CPen>{CPen(PS_SOLID, 100, RGB(0, 0, 0)), CPen()}));
    EXPECT_EQ(dc.Count("Polyline"), 1);
    // Four marks for the selected ring's vertices and one for the selected point (30, 0).
    EXPECT_EQ(dc.Count("Rectangle"), 4 + 1);
}

TEST_F(SectionDraw, MatchingShowsSlopesKeyPointsAndTheZone) {
    s.m_bMatchDisplay = true;
    s.m_Dam.m_nType = CPrmDam::TYPE_SLOPE;
    s.m_Dam.m_Line[CPrmDam::LINE_UPSLOPE] = MakePoly({{10, 10}, {40, 20}});
    s.m_Dam.m_Line[CPrmDam::LINE_DOWNSLOPE] = MakePoly({{60, 20}, {90, 10}});
    s.m_KeyPoints = MakePoly({{10, 10}, {40, 20}, {60, 20}, {90, 10}});
    // The fourth zone point has an undefined x and must be skipped, not drawn.
    s.m_ZonePoints = MakePoly({{30, 10}, {42, 20}, {45, 20}, {UNDEF_VALUE, 10}});
    s.m_pSelectLine = &s.m_ZonePoints;
    s.m_SelectPoints = MakePoly({{42, 20}});
    s.Draw(&view, &reg);

    const CPen up(PS_SOLID, 100, RGB(255, 176, 128)), down(PS_SOLID, 100, RGB(255, 176, 208));
    const CPen zone(PS_SOLID, 100, RGB(176, 255, 128));
    auto pens = Pens();
    ASSERT_GE(pens.size(), 4u);
    // Only the end of the pen list is checked: upstream, downstream and zone pens, each 100 wide,
    // then the default pen.
    EXPECT_EQ(std::vector<CPen>(pens.end() - 4, pens.end()), (std::vector<CPen>{up, down, zone, CPen()}));
    // Both slope lines, then the zone joined around, skipping the undefined corner.
    auto segs = dc.Segments();
    // Each segment is (x1, y1, x2, y2) in logical units. The zone chain runs (30, 10) to (42, 20)
    // to (45, 20) and stops there; no segment reaches the undefined corner.
    const std::vector<CRect> tail{{1000, 1000, 4000, 2000},
                                  {6000, 2000, 9000, 1000},
                                  {3000, 1000, 4200, 2000},
                                  {4200, 2000, 4500, 2000}};
    ASSERT_GE(segs.size(), 4u);
    EXPECT_EQ(std::vector<CRect>(segs.end() - 4, segs.end()), tail);
    // Four key points, three defined zone points of 1 mm, and the selected zone point of 1.7 mm.
    auto marks = dc.Calls("Rectangle");
    ASSERT_EQ(marks.size(), 4u + 3u + 1u);
    // The last mark is the selected zone point (42, 20), with a half-size of 170 units.
    EXPECT_EQ(marks.back().args, (std::vector<int>{4200 - 170, 2000 - 170, 4200 + 170, 2000 + 170}));
}

TEST_F(SectionDraw, MatchingOfTheSheetTypeShowsTheSheetAndVirtualZone) {
    s.m_bMatchDisplay = true;
    s.m_Dam.m_nType = CPrmDam::TYPE_SHEET;
    s.m_SheetLine = MakePoly({{20, 10}, {45, 20}});
    s.m_MarkPoint = CDPoint(45, 20);
    s.m_ZonePoints = MakePoly({{25, 10}, {47, 20}});
    s.Draw(&view, &reg);
    const CPen sheet(PS_SOLID, 100, RGB(128, 224, 255)), zone(PS_SOLID, 100, RGB(176, 255, 128));
    auto pens = Pens();
    EXPECT_EQ(std::vector<CPen>(pens.end() - 3, pens.end()), (std::vector<CPen>{sheet, zone, CPen()}));
    auto segs = dc.Segments();
    // The virtual zone (25, 10) to (47, 20) is the last segment drawn.
    EXPECT_EQ(segs.back(), CRect(2500, 1000, 4700, 2000));
    auto marks = dc.Calls("Rectangle");
    ASSERT_EQ(marks.size(), 3u);  // the marked point, then both zone points
    // The mark point (45, 20) is drawn first and at the selected size, ahead of the zone points.
    EXPECT_EQ(marks[0].args, (std::vector<int>{4500 - 170, 2000 - 170, 4500 + 170, 2000 + 170}));

    // Types 0 and 3 show the slopes and key points only.
    for (int type : {CPrmDam::TYPE_UNIFORM, CPrmDam::TYPE_FACEBLOCK}) {
        dc.Clear();
        s.m_Dam.m_nType = type;
        s.Draw(&view, &reg);
        EXPECT_EQ(dc.Count("Rectangle"), 0) << type;
    }
}

}  // namespace cprmsectiondrawtest
