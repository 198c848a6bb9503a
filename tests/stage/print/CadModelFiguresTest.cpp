// The section in the CAD drawing, read back from the written DXF.
#include <array>
#include <cmath>

#include "core/base/NumericValues.h"
#include "core/geometry/CDimensionLine.h"
#include "tests/core/results/SearchReferenceCase.h"
#include "tests/stage/print/CadFigureFixture.h"

namespace cadmodelfigurestest {

CSpBlock* AddBlock(CSpBlockArray& blocks, std::initializer_list<std::pair<double, double>> points,
                   const std::wstring& name, int color) {
    CSpBlock block;
    for (auto [x, y] : points)
        block.m_outline.AddNew(x, y);
    block.m_prop.m_name = name;
    block.m_prop.m_color = color;
    return blocks.AddBlock(&block);
}

double Length(const std::vector<CadPoint>& points) {
    double total = 0.0;
    for (size_t i = 1; i < points.size(); ++i)
        total += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
    return total;
}

using ModelFigures = CadFigureTest;

TEST_F(ModelFigures, BlocksNamesTerrainAndBoundaries) {
    CSpBlockArray& blocks = c->m_Danmen.m_blocks;
    CSpBlock* ground = AddBlock(blocks, {{0, 0}, {100, 0}, {100, 10}, {0, 10}}, L"基礎地盤", 0x00FF00);
    ground->m_innerPoint = CDPoint(50, 5);
    AddBlock(blocks, {{0, 10}, {100, 10}, {100, 12}, {0, 12}}, L"盛土", 0x0000FF);
    cad.m_Layer[cadrow::BLOCK].m_nOutput = 1;
    const CadReadBack r = BuildAndRead();

    // Each block a closed outline over a solid fill of its colour.
    const auto fills = r.Polys("D-BGD-BNDF");
    ASSERT_EQ(fills.size(), 2u);
    ExpectPoints(fills[0].points, {{0, 0}, {100, 0}, {100, 10}, {0, 10}, {0, 0}});
    ExpectPoints(fills[1].points, {{0, 10}, {100, 10}, {100, 12}, {0, 12}, {0, 10}});
    EXPECT_EQ(r.Hatches("D-BGD-BNDF"), 2);
    // The fill is reset after the blocks: nothing else is filled but the soil table's swatches.
    for (const CadFigure& f : d.figures) {
        if (f.layer != 3 && f.layer != 17) {
            EXPECT_EQ(f.fill, -1) << f.layer;
        }
    }

    // Names centred on their label points; the second block's is found inside it. (The soil
    // table on the same layer hangs its texts from their tops.)
    std::vector<CadReadBack::Text> names;
    for (const auto& t : r.Texts("D-BGD-TXT"))
        if (t.v == 2) names.push_back(t);
    ASSERT_EQ(names.size(), 2u);
    EXPECT_EQ(names[0].text, L"基礎地盤");
    EXPECT_DOUBLE_EQ(names[0].x, 50.0);
    EXPECT_DOUBLE_EQ(names[0].y, 5.0);
    EXPECT_EQ(names[0].h, 1);
    EXPECT_EQ(names[0].v, 2);
    EXPECT_DOUBLE_EQ(names[0].height, 3.5 * 0.5);
    EXPECT_EQ(names[1].text, L"盛土");
    EXPECT_GT(names[1].x, 0.0);
    EXPECT_LT(names[1].x, 100.0);
    EXPECT_GT(names[1].y, 10.0);
    EXPECT_LT(names[1].y, 12.0);

    // The terrain on "D-BGD" as it is.
    const auto terrain = r.Polys("D-BGD");
    ASSERT_EQ(terrain.size(), 1u);
    ExpectPoints(terrain[0].points, {{0, 12.3}, {30, 12.3}, {50, 22}, {60, 22}, {80, 15.7}, {100, 15.7}});

    // The boundaries: both outlines with their shared edge once, 220 + 204 - 100 m.
    double total = 0.0;
    int shared = 0;
    for (const auto& piece : r.Polys("D-BGD-BNDR")) {
        total += Length(piece.points);
        for (size_t i = 1; i < piece.points.size(); ++i)
            if (piece.points[i].y == 10.0 && piece.points[i - 1].y == 10.0) ++shared;
    }
    EXPECT_NEAR(total, 324.0, 1e-9);
    EXPECT_EQ(shared, 1);
}

TEST_F(ModelFigures, DetailedStrataAndSeparateBoundaries) {
    c->m_PrmReference.m_nTerrainModel = CPrmReference::MODEL_DETAIL;
    CDanmenTikei* terrain = c->GetCurrentCaseDanmen();
    ASSERT_NE(terrain, nullptr);
    terrain->m_groundLine.AddNew(0, 10);
    terrain->m_groundLine.AddNew(50, 10);
    CDPoly stratum;
    stratum.AddNew(0, 5);
    stratum.AddNew(50, 4);
    terrain->m_strata.AddNew(&stratum, L"境界1");
    terrain->m_wallLines.AddLine(CDPoint(20, 10), CDPoint(21, 6));
    const CadReadBack r = BuildAndRead();
    const auto lines = r.Polys("D-BGD-BNDR");
    ASSERT_EQ(lines.size(), 2u);
    ExpectPoints(lines[0].points, {{0, 5}, {50, 4}});
    ExpectPoints(lines[1].points, {{20, 10}, {21, 6}});
}

TEST_F(ModelFigures, LoadsAreRaisedWithStrokes) {
    // A level load of 3 m on the crest and one of 1 m on the slope, shorter than 2.5 mm on paper.
    tagLOAD& a = c->m_Danmen.m_loads[0].m_load;
    a.use = 1;
    c->m_Danmen.m_loads[0].m_line.AddNew(50, 22);
    c->m_Danmen.m_loads[0].m_line.AddNew(53, 22);
    c->m_Danmen.m_loads[1].m_load.use = 1;
    c->m_Danmen.m_loads[1].m_line.AddNew(40, 17.15);
    c->m_Danmen.m_loads[1].m_line.AddNew(41, 17.635);
    // A load that does not act in the shown pattern 0.
    c->m_Danmen.m_loads[2].m_load.use = 1;
    c->m_Danmen.m_loads[2].m_load.pattern0[0] = 0;
    c->m_Danmen.m_loads[2].m_line.AddNew(60, 22);
    c->m_Danmen.m_loads[2].m_line.AddNew(70, 18.85);
    cad.m_Layer[cadrow::LOAD].m_nOutput = 1;
    const CadReadBack r = BuildAndRead();

    // 2.5 mm at 1:500 is 1.25 m: strokes at 50, 51.25, 52.5 and the end 53.
    const auto loads = r.Polys("D-WORK-KAJU");
    ASSERT_EQ(loads.size(), 1u + 4u + 1u + 2u);
    ExpectPoints(loads[0].points, {{50, 23.25}, {53, 23.25}});
    const double xs[] = {50.0, 51.25, 52.5, 53.0};
    for (int i = 0; i < 4; ++i)
        ExpectPoints(loads[1 + i].points, {{xs[i], 23.25}, {xs[i], 22.0}});
    ExpectPoints(loads[5].points, {{40, 18.4}, {41, 18.885}});
    ExpectPoints(loads[6].points, {{40, 18.4}, {40, 17.15}}, 1e-12);
    ExpectPoints(loads[7].points, {{41, 18.885}, {41, 17.635}}, 1e-12);

    // Shown pattern 1: the third load acts too.
    c->m_PrmResult.m_ShowKey.pattern = 1;
    c->m_Danmen.m_loads[2].m_load.pattern0[1] = 1;
    EXPECT_GT(BuildAndRead().Polys("D-WORK-KAJU").size(), loads.size());
}

TEST_F(ModelFigures, SeepageLineAndDrawdownWithTheWaterPen) {
    const double points[][2] = {{0, 20}, {40, 18}, {100, 14}};
    for (int p : {0, 3}) {
        CDPolyString* line = c->m_PrmCalc.GetSoakLine(0, p);
        ASSERT_NE(line, nullptr);
        for (const auto xy : points)
            line->AddNew(xy[0], xy[1], L"");
    }
    c->m_PrmCalc.GetPattern(0, 3)->m_dWaterLevel = 16.0;
    c->m_PrmResult.m_ShowKey.pattern = 3;
    const CadReadBack r = BuildAndRead();
    // Terrain, seepage line and the drawdown from the line's left end to where it falls through
    // the level 16: x = 40 + 2 / (4 / 60) = 70.
    const auto bgd = r.Polys("D-BGD");
    ASSERT_EQ(bgd.size(), 3u);
    ExpectPoints(bgd[1].points, {{0, 20}, {40, 18}, {100, 14}});
    ExpectPoints(bgd[2].points, {{0, 16}, {70, 16}}, 1e-9);
    // The seepage line takes the layer's pen; the drawdown row 5's own blue.
    EXPECT_EQ(bgd[1].color, -1);
    EXPECT_EQ(bgd[2].color, 0x0000FF);
    const auto lines = On(1, CadFigure::Polyline);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].pen, pens.water);

    // Pattern 0 has no drawdown.
    c->m_PrmResult.m_ShowKey.pattern = 0;
    EXPECT_EQ(BuildAndRead().Polys("D-BGD").size(), 2u);
}

TEST_F(ModelFigures, CountermeasuresWithNumbersAndNames) {
    // Counterweight fill: drawn as a measure only while the fill is calculated.
    AddBlock(c->m_Danmen.m_blocks, {{80, 15.7}, {90, 15.7}, {90, 17}, {82, 17}}, L"押え盛土", 0x00FFFF)
        ->m_prop.m_id = L"MORIDO001";
    // Ground improvement.
    CSpBlock* region =
        AddBlock(c->m_PrmSoilImprove.m_Regions, {{10, 0}, {20, 0}, {20, 5}, {10, 5}}, L"改良体", 0xFF);
    region->m_innerPoint = CDPoint(15, 2.5);
    c->m_PrmSoilImprove.m_nUse = 1;
    // Geotextile: three sheets, the second of length 0.
    c->m_PrmGeotext.m_nCalc = 1;
    c->m_PrmGeotext.m_Areas.ResetSize(1, 0);
    CGeotextHaitiArea* area = c->m_PrmGeotext.m_Areas.GetAt(0);
    area->m_TopPoint = CDPoint(60, 22);
    auto sheet = [&](double x1, double y1, double x2, double y2, double length) {
        auto* s = new CGeotext;
        s->m_StartPoint = CDPoint(x1, y1);
        s->m_EndPoint = CDPoint(x2, y2);
        s->m_dLength = length;
        area->m_Geotexts.Add(s);
    };
    sheet(60, 22, 70, 22, 10.0);
    sheet(60, 21, 60, 21, 0.0);
    sheet(60, 20, 52, 20, 8.0);

    CadReadBack r = BuildAndRead();
    EXPECT_EQ(r.polylines.count("D-STR") ? r.Polys("D-STR").size() : 0u, 3u);  // improvement, 2 sheets
    c->m_PrmBank.m_Bank[1].m_nUse = 1;
    r = BuildAndRead();
    const auto measures = r.Polys("D-STR");
    ASSERT_EQ(measures.size(), 4u);
    ExpectPoints(measures[0].points, {{80, 15.7}, {90, 15.7}, {90, 17}, {82, 17}, {80, 15.7}});
    ExpectPoints(measures[1].points, {{10, 0}, {20, 0}, {20, 5}, {10, 5}, {10, 0}});
    ExpectPoints(measures[2].points, {{60, 22}, {70, 22}});
    ExpectPoints(measures[3].points, {{60, 20}, {52, 20}});
    EXPECT_EQ(r.Hatches("D-STR"), 2);

    // Numbers an eighth of a text height (1.75 m / 8) beyond the end, away from the start; the
    // sheet of length 0 keeps its number 2.
    std::vector<CadReadBack::Text> texts;  // besides the quantity tables' texts, which hang from their tops
    for (const auto& t : r.Texts("D-STR-TXT"))
        if (t.v == 2) texts.push_back(t);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].text, L"改良体");
    EXPECT_DOUBLE_EQ(texts[0].x, 15.0);
    EXPECT_DOUBLE_EQ(texts[0].y, 2.5);
    EXPECT_EQ(texts[1].text, L"1");
    EXPECT_DOUBLE_EQ(texts[1].x, 70.21875);
    EXPECT_EQ(texts[1].h, 0);
    EXPECT_EQ(texts[1].v, 2);
    EXPECT_EQ(texts[2].text, L"3");
    EXPECT_DOUBLE_EQ(texts[2].x, 52 - 0.21875);
    EXPECT_DOUBLE_EQ(texts[2].y, 20.0);
    EXPECT_EQ(texts[2].h, 2);

    // All three rows off: nothing of the measures.
    cad.m_Layer[cadrow::MEASURE].m_nOutput = 0;
    cad.m_Layer[cadrow::MEASURE_TEXT].m_nOutput = 0;
    cad.m_Layer[cadrow::MEASURE_FLAG].m_nOutput = 0;
    r = BuildAndRead();
    EXPECT_EQ(r.polylines.count("D-STR"), 0u);
    EXPECT_EQ(r.texts.count("D-STR-TXT"), 0u);
}

TEST(CadModelDimensions, PointOrderFollowsTheExtensionLines) {
    auto c = MakeSearchReferenceCase(3, 1);
    CReg reg;
    reg.Default();
    CCadSetting cad;
    cad.m_Layer[cadrow::DIMENSION].m_nOutput = 1;
    CadDrawing d;
    // The snapshot of a run on the detailed model: no dimensions.
    c->m_PrmResult.m_Reference.m_nTerrainModel = CPrmReference::MODEL_DETAIL;
    CCadDrawingBuild(d, cad, reg, *c).Build(true);
    EXPECT_TRUE(d.LogOf(38).empty());

    c->m_PrmResult.m_Reference.m_nTerrainModel = CPrmReference::MODEL_SIMPLE;
    CCadDrawingBuild(d, cad, reg, *c).Build(true);
    CDimensionArray dims;
    c->m_PrmDam.PrepareUniform(&c->m_ViewInfo, &reg, &c->m_Danmen, &dims);
    std::vector<std::array<CadPoint, 4>> expected(static_cast<size_t>(dims.GetSize()));
    std::vector<std::wstring> ratios;
    size_t n = 0;
    for (int i = 0; i < dims.GetSize(); ++i) {
        const CDimensionLine& m = *dims.GetAt(i);
        if (!m.m_ptBase.IsValid()) continue;
        for (const std::wstring* t : {&m.m_strText1, &m.m_strText2})
            if (t->find(L':') != std::wstring::npos) ratios.push_back(*t);
        if (!(m.m_dLength > 0) || !m.m_bDrawLine) continue;
        const double gx = std::cos(m.m_dAngle), gy = std::sin(m.m_dAngle), fx = -gy, fy = gx;
        const CadPoint D{m.m_ptBase.x + gx * m.m_dLength / 2, m.m_ptBase.y + gy * m.m_dLength / 2};
        const CadPoint C{m.m_ptBase.x - gx * m.m_dLength / 2, m.m_ptBase.y - gy * m.m_dLength / 2};
        const CadPoint A{C.x + fx * m.m_dExt1Plus, C.y + fy * m.m_dExt1Plus};
        const CadPoint A2{C.x - fx * m.m_dExt1Minus, C.y - fy * m.m_dExt1Minus};
        const CadPoint B{D.x + fx * m.m_dExt2Plus, D.y + fy * m.m_dExt2Plus};
        const CadPoint B2{D.x - fx * m.m_dExt2Minus, D.y - fy * m.m_dExt2Minus};
        const bool swap =
            std::fabs(A.y - D.y) > std::fabs(A2.y - D.y) && std::fabs(A.y - A2.y) > std::fabs(A.x - A2.x);
        expected[n][0] = swap ? A2 : A;
        expected[n][1] = swap ? B2 : B;
        expected[n][2] = swap ? A : A2;
        expected[n][3] = swap ? B : B2;
        ++n;
    }
    std::vector<CadFigure> found;
    for (const CadFigure& f : d.figures)
        if (f.kind == CadFigure::Dimension) found.push_back(f);
    ASSERT_GT(n, 3u);
    ASSERT_EQ(found.size(), n);
    for (size_t i = 0; i < n; ++i)
        for (int k = 0; k < 4; ++k) {
            EXPECT_NEAR(found[i].points[k].x, expected[i][k].x, 1e-9) << i << " " << k;
            EXPECT_NEAR(found[i].points[k].y, expected[i][k].y, 1e-9) << i << " " << k;
        }
    // The slope ratios as texts beside their dimensions.
    std::vector<std::wstring> texts;
    for (const CadFigure& f : d.figures)
        if (f.kind == CadFigure::Text && f.layer == cad.m_Layer[cadrow::DIMENSION].m_nLayerID[0])
            texts.push_back(f.text);
    EXPECT_FALSE(ratios.empty());
    EXPECT_EQ(texts, ratios);
}

}  // namespace cadmodelfigurestest
