// The tables and leader labels of the CAD drawing, read back from the written DXF. Sheet of the
// fixture: A1 at 1:500 centred on (50, 25), inner frame x -150.25 … 250.25 with its top at 163.5;
// texts of 3.5 mm, N = 1.75 m.
#include <cmath>

#include "core/base/NumericValues.h"
#include "core/model/SystemManage.h"
#include "tests/stage/print/CadFigureFixture.h"

namespace cadtablefigurestest {

constexpr double N = 1.75;
constexpr double kTitleY = 163.5 - 3 * N;   // 158.25
constexpr double kTop = kTitleY - 1.5 * N;  // 155.625
constexpr double kLeft = -150.25 + 2 * N;   // -146.75
constexpr double kRight = 250.25 - 2 * N;   // 246.75

CSpBlock* AddBlock(CSpBlockArray& blocks, std::initializer_list<std::pair<double, double>> points,
                   const std::wstring& name, int color) {
    CSpBlock block;
    for (auto [x, y] : points)
        block.m_outline.AddNew(x, y);
    block.m_prop.m_name = name;
    block.m_prop.m_color = color;
    return blocks.AddBlock(&block);
}

void ExpectText(const CadReadBack::Text& t, double x, double y, int h, int v) {
    EXPECT_NEAR(t.x, x, 1e-9) << WideToUtf8(t.text);
    EXPECT_NEAR(t.y, y, 1e-9) << WideToUtf8(t.text);
    EXPECT_EQ(t.h, h) << WideToUtf8(t.text);
    EXPECT_EQ(t.v, v) << WideToUtf8(t.text);
}

// The one text of the layer that reads so.
CadReadBack::Text One(const CadReadBack& r, const std::string& layer, const std::wstring& text) {
    const auto found = r.TextsOf(layer, text);
    EXPECT_EQ(found.size(), 1u) << WideToUtf8(text);
    return found.empty() ? CadReadBack::Text() : found[0];
}

class TableFigures : public CadFigureTest {
protected:
    void SetUp() override {
        CadFigureTest::SetUp();
        c->m_PrmReference.m_nTerrainModel = CPrmReference::MODEL_DETAIL;
        terrain = c->GetCurrentCaseDanmen();
        terrain->m_groundLine.Copy(&c->m_Danmen.m_groundLine);
    }
    void AddSoil(const std::wstring& name, int color, double gammaT, double gammaSat, double cDash,
                 double phiDash) {
        CSpBlock* b = AddBlock(terrain->m_blocks, {{0, 0}, {100, 0}, {100, 10}, {0, 10}}, name, color);
        b->m_prop.m_gammaT = gammaT;
        b->m_prop.m_gammaSat = gammaSat;
        b->m_prop.m_cDash = cDash;
        b->m_prop.m_phiDash = phiDash;
        b->m_prop.m_c = 2 * cDash;
        b->m_prop.m_phi = 2 * phiDash;
    }
    CDanmenTikei* terrain = nullptr;
};

TEST_F(TableFigures, SoilTableEdgesRowsAndSides) {
    AddSoil(L"基礎地盤", 0x00FF00, 18.0, 19.0, 10.0, 25.0);
    AddSoil(L"盛土", 0x0000FF, 17.5, 18.25, 5.0, 30.0);
    c->m_PrmResult.m_ShowKey.pattern = 1;
    CadReadBack r = BuildAndRead();
    const CRounding rounding = SystemManage::GetRounding();

    // Names of at most 5 characters: edges x0, +2.5N, +(5 + 3)N, then 5N each.
    const double e[7] = {kLeft,
                         kLeft + 2.5 * N,
                         kLeft + 10.5 * N,
                         kLeft + 15.5 * N,
                         kLeft + 20.5 * N,
                         kLeft + 25.5 * N,
                         kLeft + 30.5 * N};
    ExpectText(One(r, "D-BGD-TXT", L"土質の特性値"), (e[0] + e[6]) / 2, kTitleY, 1, 3);
    ExpectText(One(r, "D-BGD-TXT", L"γsat"), (e[3] + e[4]) / 2, kTop - 0.25 * N, 1, 3);
    ExpectText(One(r, "D-BGD-TXT", L"(kN/m2)"), (e[4] + e[5]) / 2, kTop - 1.25 * N, 1, 3);
    EXPECT_EQ(r.TextsOf("D-BGD-TXT", L"C'").size(), 1u);
    EXPECT_EQ(r.TextsOf("D-BGD-TXT", L"φ'").size(), 1u);

    // Lines: the top, the header's bottom and both rows' bottoms; seven edges top to bottom.
    const double bottom = kTop - 2.5 * N - 2 * 1.5 * N;
    std::vector<CadReadBack::Poly> lines;
    for (const auto& poly : r.Polys("D-BGD-TXT"))
        if (poly.points.size() == 2) lines.push_back(poly);
    ASSERT_EQ(lines.size(), 4u + 7u);
    ExpectPoints(lines[0].points, {{e[0], kTop}, {e[6], kTop}});
    ExpectPoints(lines[1].points, {{e[0], kTop - 2.5 * N}, {e[6], kTop - 2.5 * N}});
    ExpectPoints(lines[3].points, {{e[0], bottom}, {e[6], bottom}});
    for (int k = 0; k < 7; ++k)
        ExpectPoints(lines[static_cast<size_t>(4 + k)].points, {{e[k], kTop}, {e[k], bottom}});

    // Row 2: number, swatch filled with the soil's colour, name, values right-aligned N/8 inside.
    const double rowTop = kTop - 2.5 * N - 1.5 * N, y = rowTop - 0.25 * N;
    ExpectText(One(r, "D-BGD-TXT", L"2"), (e[0] + e[1]) / 2, y, 1, 3);
    ExpectText(One(r, "D-BGD-TXT", L"盛土"), e[1] + N + N / 8, y, 0, 3);
    ExpectText(One(r, "D-BGD-TXT", L"18.25"), e[4] - N / 8, y, 2, 3);
    ExpectText(One(r, "D-BGD-TXT", DoubleToStr(5.0, rounding.Digit(131))), e[5] - N / 8, y, 2, 3);
    ExpectText(One(r, "D-BGD-TXT", DoubleToStr(30.0, rounding.Digit(161))), e[6] - N / 8, y, 2, 3);
    std::vector<CadFigure> swatches;
    for (const CadFigure& f : On(17, CadFigure::Polyline))
        if (f.fill != -1) swatches.push_back(f);
    ASSERT_EQ(swatches.size(), 2u);
    EXPECT_EQ(swatches[1].fill, 0x0000FF);
    ExpectPoints(swatches[1].points, {{e[1], rowTop},
                                      {e[1] + N, rowTop},
                                      {e[1] + N, rowTop - 1.5 * N},
                                      {e[1], rowTop - 1.5 * N},
                                      {e[1], rowTop}});

    // The completion pattern with the total-stress flag: C and φ with the total-stress values.
    c->m_PrmResult.m_ShowKey.pattern = 0;
    c->m_PrmSoil.m_nTotalStress = 1;
    r = BuildAndRead();
    EXPECT_EQ(r.TextsOf("D-BGD-TXT", L"C").size(), 1u);
    EXPECT_EQ(r.TextsOf("D-BGD-TXT", L"φ").size(), 1u);
    EXPECT_EQ(r.TextsOf("D-BGD-TXT", DoubleToStr(60.0, rounding.Digit(161))).size(), 1u);

    // A name of 12 characters widens the name column to 15N; the downstream side ends 2N inside.
    terrain->m_blocks.GetAt(1)->m_prop.m_name = L"砂質土砂質土砂質土砂質土";
    cad.m_nSideStraParam = 1;
    r = BuildAndRead();
    const double shiftedLeft = kRight - (2.5 + 15 + 20) * N;
    ExpectText(One(r, "D-BGD-TXT", L"土質の特性値"), (shiftedLeft + kRight) / 2, kTitleY, 1, 3);
    ExpectText(One(r, "D-BGD-TXT", L"砂質土砂質土砂質土砂質土"), shiftedLeft + 2.5 * N + N + N / 8, y, 0, 3);
}

// In the detailed model a calculated ground improvement adds its soils after the strata, numbered
// on; an improvement not calculated, or the simple model, lists the strata alone.
TEST_F(TableFigures, SoilTableListsTheImprovementSoilsWhileTheyAreCalculated) {
    AddSoil(L"基礎地盤", 0x00FF00, 18.0, 19.0, 10.0, 25.0);
    CSpBlock* improved =
        AddBlock(c->m_PrmSoilImprove.m_Regions, {{10, 0}, {20, 0}, {20, 5}, {10, 5}}, L"改良体", 0xFF);
    improved->m_prop.m_gammaT = 19.5;
    improved->m_prop.m_gammaSat = 20.5;
    c->m_PrmSoilImprove.m_nUse = 1;
    c->m_PrmResult.m_ShowKey.pattern = 1;
    CadReadBack r = BuildAndRead();
    const double rowTop = kTop - 2.5 * N - 1.5 * N, y = rowTop - 0.25 * N;
    ExpectText(One(r, "D-BGD-TXT", L"2"), kLeft + 1.25 * N, y, 1, 3);
    ExpectText(One(r, "D-BGD-TXT", L"改良体"), kLeft + 2.5 * N + N + N / 8, y, 0, 3);
    ExpectText(One(r, "D-BGD-TXT", L"20.50"), kLeft + 20.5 * N - N / 8, y, 2, 3);
    std::size_t rowLines = 0;
    for (const auto& poly : r.Polys("D-BGD-TXT"))
        if (poly.points.size() == 2 && poly.points[0].y == poly.points[1].y) ++rowLines;
    EXPECT_EQ(rowLines, 2u + 2u);  // top, header bottom, two rows

    c->m_PrmSoilImprove.m_nUse = 0;
    r = BuildAndRead();
    EXPECT_TRUE(r.TextsOf("D-BGD-TXT", L"改良体").empty());
    c->m_PrmSoilImprove.m_nUse = 1;
    c->m_PrmReference.m_nTerrainModel = CPrmReference::MODEL_SIMPLE;
    r = BuildAndRead();
    EXPECT_TRUE(r.TextsOf("D-BGD-TXT", L"改良体").empty());
}

class QuantityTables : public TableFigures {
protected:
    void SetUp() override {
        TableFigures::SetUp();
        // The body: upstream face 9.7 m high ending at x 50, downstream face starting at x 60.
        CPrmDam& body = c->m_PrmSection.m_Dam;
        body.m_Line[CPrmDam::LINE_UPSLOPE].AddNew(30, 12.3);
        body.m_Line[CPrmDam::LINE_UPSLOPE].AddNew(50, 22);
        body.m_Line[CPrmDam::LINE_DOWNSLOPE].AddNew(60, 22);
        body.m_Line[CPrmDam::LINE_DOWNSLOPE].AddNew(80, 15.7);
        // A downstream counterweight fill of 11.70 m2.
        c->m_PrmBank.m_Bank[1].m_nUse = 1;
        CResultBank fill;
        for (auto [x, y] : {std::pair{80.0, 15.7}, {90.0, 15.7}, {90.0, 17.0}, {82.0, 17.0}})
            fill.m_block.m_outline.AddNew(x, y);
        fill.m_dArea = 11.7;
        c->m_ResultBank[1].Add(&fill);
        c->m_ResultBank[1].m_nSelect = 0;
        // A ground improvement of 10 x 5 m.
        AddBlock(c->m_PrmSoilImprove.m_Regions, {{10, 0}, {20, 0}, {20, 5}, {10, 5}}, L"改良体", 0xFF)
            ->m_innerPoint = CDPoint(15, 2.5);
        c->m_PrmSoilImprove.m_nUse = 1;
    }
};

TEST_F(QuantityTables, LeaderLabelsWithAndWithoutTheTrailingSpace) {
    const double h = 9.7;
    const CadReadBack r = BuildAndRead();
    // The label keeps its trailing space in the file.
    EXPECT_EQ(r.TextsOf("D-STR-HTXT", L"押え盛土 (下流側) ").size(), 1u);
    const auto leaders = On(8, CadFigure::Polyline);
    ASSERT_EQ(leaders.size(), 2u);
    // The fill: from the right end (90, 17) of its top edge up and right by 0.75 H, then along
    // (18 bytes / 2 + 0.5) N.
    EXPECT_EQ(leaders[0].text, L"押え盛土 (下流側) ");
    EXPECT_DOUBLE_EQ(leaders[0].height, 3.5);
    ExpectPoints(leaders[0].points,
                 {{90, 17}, {90 + 0.75 * h, 17 + 0.75 * h}, {90 + 0.75 * h + 9.5 * N, 17 + 0.75 * h}});
    // The improvement: the line from (15, 2.5) down and left leaves the block at (12.5, 0), whose
    // nearest vertex is (10, 0); the label of 20 bytes runs to the left.
    EXPECT_EQ(leaders[1].text, L"地盤改良 (改良体[1])");
    ExpectPoints(leaders[1].points,
                 {{10, 0}, {10 - 0.75 * h, -0.75 * h}, {10 - 0.75 * h - 10.5 * N, -0.75 * h}});
    // Second lines half a text height below: at Q for a leader to the right, at R + N/2 to the left.
    const auto seconds = On(8, CadFigure::Text);
    ASSERT_EQ(seconds.size(), 2u);
    EXPECT_EQ(seconds[0].text, L"A=11.70 (m2)");
    ExpectPoints(seconds[0].points, {{90 + 0.75 * h, 17 + 0.75 * h - N / 2}});
    EXPECT_EQ(seconds[1].text, L"A=50.00 (m2)");
    ExpectPoints(seconds[1].points, {{10 - 0.75 * h - 10.5 * N + N / 2, -0.75 * h - N / 2}});
    EXPECT_EQ(seconds[1].align, 0);
    // The operation sequence: the label, then its leader.
    const auto at = std::find(d.log.begin(), d.log.end(), "25 \"押え盛土 (下流側) \" 3.5 3.5 0");
    ASSERT_NE(at, d.log.end());
    EXPECT_EQ(*(at + 1), "7");
}

TEST_F(QuantityTables, TablesStandOnTheSideTheSoilTableLeaves) {
    // Soil table upstream: from the right, the improvement breakdown ending 2N inside, then the
    // quantity table 1.5N to its left.
    CadReadBack r = BuildAndRead();
    const double impLeft = kRight - 12 * N, qRight = impLeft - 1.5 * N, qLeft = qRight - 29.5 * N;
    ExpectText(One(r, "D-STR-TXT", L"数量表"), qLeft + N, kTitleY, 0, 3);
    ExpectText(One(r, "D-STR-TXT", L"(施工延長1m当り)"), qRight - N / 2, kTitleY, 2, 3);
    ExpectText(One(r, "D-STR-TXT", L"単位"), qLeft + 13.5 * N, kTop - 0.25 * N, 1, 3);
    // Rows in the order of the measures; the item without the label's trailing space.
    const double row1 = kTop - 1.5 * N - 0.25 * N;
    ExpectText(One(r, "D-STR-TXT", L"押え盛土 (下流側)"), qLeft + N, row1, 0, 3);
    ExpectText(One(r, "D-STR-TXT", L"11.70"), qLeft + 20 * N - N / 2, row1, 2, 3);
    ExpectText(One(r, "D-STR-TXT", L"A=11.70(m2)"), qLeft + 21.5 * N, row1, 0, 3);
    ExpectText(One(r, "D-STR-TXT", L"ΣA=50.00(m2)"), qLeft + 21.5 * N, row1 - 1.5 * N, 0, 3);
    EXPECT_EQ(r.TextsOf("D-STR-TXT", L"m3").size(), 2u);

    // The improvement breakdown: title, block row, sum row, the inner line only to the blocks.
    ExpectText(One(r, "D-STR-TXT", L"地盤改良 内訳表"), impLeft + 6 * N, kTitleY, 1, 3);
    ExpectText(One(r, "D-STR-TXT", L"(m2)"), impLeft + 9.5 * N, kTop - 1.25 * N, 1, 3);
    const double block1 = kTop - 2.5 * N - 0.25 * N;
    ExpectText(One(r, "D-STR-TXT", L"改良体[1]"), impLeft + 3.5 * N, block1, 1, 3);
    // 50.00 stands in the quantity table, the block row and the sum row.
    const auto fifty = r.TextsOf("D-STR-TXT", L"50.00");
    ASSERT_EQ(fifty.size(), 3u);
    ExpectText(fifty[1], kRight - N / 8, block1, 2, 3);
    ExpectText(fifty[2], kRight - N / 8, block1 - 1.5 * N, 2, 3);
    ExpectText(One(r, "D-STR-TXT", L"ΣA="), impLeft + 7 * N - N / 4, block1 - 1.5 * N, 2, 3);
    std::vector<CadReadBack::Poly> verticals;
    for (const auto& poly : r.Polys("D-STR-TXT"))
        if (poly.points.size() == 2 && poly.points[0].x == poly.points[1].x &&
            poly.points[0].x >= impLeft - 1e-9)
            verticals.push_back(poly);
    ASSERT_EQ(verticals.size(), 3u);
    const double blocksBottom = kTop - 2.5 * N - 1.5 * N, lastBottom = blocksBottom - 1.5 * N;
    ExpectPoints(verticals[0].points, {{impLeft, kTop}, {impLeft, lastBottom}});
    ExpectPoints(verticals[1].points, {{impLeft + 7 * N, kTop}, {impLeft + 7 * N, blocksBottom}});
    ExpectPoints(verticals[2].points, {{kRight, kTop}, {kRight, lastBottom}});

    // Soil table downstream: from the left, the quantity table first.
    cad.m_nSideStraParam = 1;
    r = BuildAndRead();
    ExpectText(One(r, "D-STR-TXT", L"数量表"), kLeft + N, kTitleY, 0, 3);
    ExpectText(One(r, "D-STR-TXT", L"地盤改良 内訳表"), kLeft + 31 * N + 6 * N, kTitleY, 1, 3);

    // Row 8 off: the labels stay, the tables go.
    cad.m_Layer[cadrow::MEASURE_TEXT].m_nOutput = 0;
    r = BuildAndRead();
    EXPECT_TRUE(r.TextsOf("D-STR-TXT", L"数量表").empty());
    EXPECT_EQ(On(8, CadFigure::Polyline).size(), 2u);
}

TEST_F(QuantityTables, BentoniteSheetHalfwayAlongItsLine) {
    c->m_PrmSoilImprove.m_nUse = 0;
    c->m_PrmBank.m_Bank[1].m_nUse = 0;
    CPrmDam& computed = c->m_PrmResult.m_Dam;
    computed.m_nType = CPrmDam::TYPE_SHEET;
    computed.m_Line[CPrmDam::LINE_SHEET].AddNew(30, 12.3);
    computed.m_Line[CPrmDam::LINE_SHEET].AddNew(36, 20.3);  // 10 m long
    const CadReadBack r = BuildAndRead();
    // The sheet itself on row 7, its leader from the point 5 m along, right and down by 0.5 H.
    ASSERT_EQ(r.Polys("D-STR").size(), 1u);
    ExpectPoints(r.Polys("D-STR")[0].points, {{30, 12.3}, {36, 20.3}});
    const auto leaders = On(8, CadFigure::Polyline);
    ASSERT_EQ(leaders.size(), 1u);
    EXPECT_EQ(leaders[0].text, L"ベントナイトシート");
    ExpectPoints(leaders[0].points,
                 {{33, 16.3}, {33 + 4.85, 16.3 - 4.85}, {33 + 4.85 + 9.5 * N, 16.3 - 4.85}}, 1e-9);
    EXPECT_EQ(On(8, CadFigure::Text).at(0).text, L"L=10.00 (m)");
    EXPECT_EQ(r.TextsOf("D-STR-TXT", L"L=10.00(m)").size(), 1u);
    EXPECT_EQ(r.TextsOf("D-STR-TXT", L"ベントナイトシート").size(), 1u);
}

TEST_F(QuantityTables, GeotextileBreakdownAndTheSimpleModelsBody) {
    c->m_PrmSoilImprove.m_nUse = 0;
    c->m_PrmBank.m_Bank[1].m_nUse = 0;
    c->m_PrmGeotext.m_nCalc = 1;
    c->m_PrmGeotext.m_Areas.ResetSize(1, 0);
    CGeotextHaitiArea* area = c->m_PrmGeotext.m_Areas.GetAt(0);
    area->m_TopPoint = CDPoint(60, 22);
    auto sheet = [&](double y, double length, double spacing) {
        auto* s = new CGeotext;
        s->m_StartPoint = CDPoint(62, y);
        s->m_EndPoint = CDPoint(62 + length, y);
        s->m_dLength = length;
        s->m_dSpacing = spacing;
        s->m_nArea = 0;
        s->m_Element.m_strGrade = L"GX-100";
        area->m_Geotexts.Add(s);
    };
    sheet(21, 6.5, UNDEF_VALUE);
    sheet(20, 7.25, 1.0);
    CadReadBack r = BuildAndRead();
    // w = 5 (names of 6 bytes): width 2.5 + 7 + 4.5 + 4.5 + 6 = 24.5 N, ending 2N inside.
    const double left = kRight - 24.5 * N;
    const double e[6] = {left, left + 2.5 * N, left + 9.5 * N, left + 14 * N, left + 18.5 * N, kRight};
    ExpectText(One(r, "D-STR-TXT", L"ジオテキスタイル 内訳表"), (left + kRight) / 2, kTitleY, 1, 3);
    const double row1 = kTop - 2.75 * N;
    ExpectText(r.TextsOf("D-STR-TXT", L"1").back(), (e[0] + e[1]) / 2, row1, 1, 3);
    ExpectText(One(r, "D-STR-TXT", L"6.50"), e[3] - N / 2, row1, 2, 3);
    ExpectText(One(r, "D-STR-TXT", L"-  "), e[4] - N / 2, row1, 2, 3);
    ExpectText(One(r, "D-STR-TXT", L"1.00"), e[4] - N / 2, row1 - 1.5 * N, 2, 3);
    EXPECT_EQ(r.TextsOf("D-STR-TXT", L"[範囲 1]").size(), 2u);
    ExpectText(One(r, "D-STR-TXT", L"ΣL="), e[2] - N, row1 - 3 * N, 2, 3);
    const auto sum = r.TextsOf("D-STR-TXT", L"13.75");  // the quantity table's, then the breakdown's
    ASSERT_EQ(sum.size(), 2u);
    ExpectText(sum[1], e[3] - N / 2, row1 - 3 * N, 2, 3);
    EXPECT_EQ(r.TextsOf("D-STR-TXT", L"ΣL=13.75(m)").size(), 1u);
    // The leader of the area's first sheet, to the right of the body's middle (55).
    const auto leaders = On(8, CadFigure::Polyline);
    ASSERT_EQ(leaders.size(), 1u);
    EXPECT_EQ(leaders[0].text, L"ジオテキスタイル (GX-100)");
    ExpectPoints(leaders[0].points, {{62, 21},
                                     {62 + 0.75 * 9.7, 21 + 0.75 * 9.7},
                                     {62 + 0.75 * 9.7 + (25 / 2.0 + 0.5) * N, 21 + 0.75 * 9.7}});

    // In the simple model the case's own body measures the leaders, even when the detailed
    // section has none: here it has no lines, so no leaders.
    c->m_PrmReference.m_nTerrainModel = CPrmReference::MODEL_SIMPLE;
    Build();
    EXPECT_TRUE(On(8, CadFigure::Polyline).empty());
    c->m_PrmDam.m_Line[CPrmDam::LINE_UPSLOPE].Copy(&c->m_PrmSection.m_Dam.m_Line[CPrmDam::LINE_UPSLOPE]);
    c->m_PrmDam.m_Line[CPrmDam::LINE_DOWNSLOPE].Copy(&c->m_PrmSection.m_Dam.m_Line[CPrmDam::LINE_DOWNSLOPE]);
    c->m_PrmSection.m_Dam.m_Line[CPrmDam::LINE_UPSLOPE].Init();
    Build();
    EXPECT_EQ(On(8, CadFigure::Polyline).size(), 1u);
}

}  // namespace cadtablefigurestest
