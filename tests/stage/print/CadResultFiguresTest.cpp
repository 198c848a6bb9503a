// The results in the CAD drawing, read back from the written DXF.
#include <cmath>

#include "core/base/NumericValues.h"
#include "core/case/CManageCore.h"
#include "core/embankment/CPrmDam.h"
#include "core/stability/CCalcDriver.h"
#include "core/stability/CSliceList.h"
#include "tests/core/results/SearchReferenceCase.h"
#include "tests/stage/print/CadFigureFixture.h"
#include "tools/samples/SampleDocuments.h"

namespace cadresultfigurestest {

constexpr double kDeg = 180.0 / 3.14159265358979323846;

// A slip line along the circle (50, 40) r 25 from (30, 25) to (65, 20), then straight to (70, 20).
CCompoundLine HandSlipLine() {
    CQuadCurve circle;
    circle.SetCircle(50, 40, 25, 2);
    CCompoundLine line;
    line.AddData(CDPoint(30, 25), circle, 0);
    line.AddData(CDPoint(65, 20), CQuadCurve(), 0);
    line.AddData(CDPoint(70, 20), CQuadCurve(), 0);
    return line;
}

class ResultFigures : public CadFigureTest {
protected:
    // A circle at a new centre of the side's grid, with its slip line for every pattern and its
    // Fs in the shown pattern 0 of both states.
    CRepPoint* AddCircle(int side, const CCompoundLine& line, double fs) {
        CRepMesh& mesh = c->m_PrmResult.m_Mesh[side];
        CRepPointArray* centre = mesh.AddCenter(CDPoint(50, 40));
        CRepPoint source;
        for (CCompoundLine& l : source.slipLines)
            l.Copy(line);
        CRepPoint* circle = centre->SetRepPointData(&source);
        circle->centre = CDPoint(50, 40);
        circle->values[CRepPoint::VALUE_FS][0][0] = fs;
        circle->values[CRepPoint::VALUE_FS][0][1] = fs;
        return circle;
    }
};

TEST_F(ResultFigures, SelectedCircleAsArcWithRadiusLines) {
    const CCompoundLine line = HandSlipLine();
    CRepPoint* circle = AddCircle(0, line, 1.3);
    const int s = c->m_PrmResult.m_ShowKey.drawMode;
    c->m_PrmResult.m_Mesh[0].SetSelect(0, s, circle);
    const CadReadBack r = BuildAndRead();

    // Angles on the lower half: (30, 25) at 180° + atan(15 / 20), (65, 20) at 360° - atan(20 / 15).
    const auto arcs = r.arcs.at("D-STR-STR2");
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_DOUBLE_EQ(arcs[0].cx, 50.0);
    EXPECT_DOUBLE_EQ(arcs[0].cy, 40.0);
    EXPECT_DOUBLE_EQ(arcs[0].radius, 25.0);
    EXPECT_NEAR(arcs[0].angle1, 180.0 + std::atan(0.75) * kDeg, 1e-9);
    EXPECT_NEAR(arcs[0].angle2, 360.0 - std::atan(4.0 / 3.0) * kDeg, 1e-9);
    // The radius lines in the radius pen's magenta, then the straight piece in the layer's pen.
    const auto lines = r.Polys("D-STR-STR2");
    ASSERT_EQ(lines.size(), 3u);
    ExpectPoints(lines[0].points, {{50, 40}, {30, 25}});
    ExpectPoints(lines[1].points, {{50, 40}, {65, 20}});
    EXPECT_EQ(lines[0].color, 0xFF00FF);
    ExpectPoints(lines[2].points, {{65, 20}, {70, 20}});
    EXPECT_EQ(lines[2].color, -1);

    // Row 4 off: no circles.
    cad.m_Layer[cadrow::SLIP].m_nOutput = 0;
    EXPECT_EQ(BuildAndRead().arcs.count("D-STR-STR2"), 0u);
}

TEST_F(ResultFigures, ArcEndsAtTheCircleExtremes) {
    // From the left extreme (25, 40) to the right extreme (75, 40): the whole lower half.
    CQuadCurve circle;
    circle.SetCircle(50, 40, 25, 2);
    CCompoundLine line;
    line.AddData(CDPoint(25, 40), circle, 0);
    line.AddData(CDPoint(75, 40), CQuadCurve(), 0);
    const int s = c->m_PrmResult.m_ShowKey.drawMode;
    c->m_PrmResult.m_Mesh[1].SetSelect(0, s, AddCircle(1, line, 1.3));
    const auto arcs = BuildAndRead().arcs.at("D-STR-STR2");
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_DOUBLE_EQ(arcs[0].angle1, 180.0);
    EXPECT_DOUBLE_EQ(arcs[0].angle2, 360.0);
}

TEST_F(ResultFigures, DisplayModesSideFilterAndLevelPens) {
    const CCompoundLine line = HandSlipLine();
    CResultShowKey& key = c->m_PrmResult.m_ShowKey;
    const int s = key.drawMode;
    // Upstream: a circle of Fs 1.02 and one without Fs; downstream: one of Fs 1.3, selected.
    CRepPoint* a = AddCircle(0, line, 1.02);
    CRepPoint* b = AddCircle(0, line, UNDEF_VALUE);
    CRepPoint* down = AddCircle(1, line, 1.3);
    c->m_PrmResult.m_Mesh[0].lists[0].Add(a);
    c->m_PrmResult.m_Mesh[0].lists[0].Add(b);
    c->m_PrmResult.m_Mesh[1].lists[0].Add(down);
    c->m_PrmResult.m_Mesh[1].SetSelect(0, s, down);

    // Mode 0: only the selected circle, with its radius lines.
    key.allCircles = 0;
    Build();
    EXPECT_EQ(On(4, CadFigure::Arc).size(), 1u);
    EXPECT_EQ(On(4, CadFigure::Polyline).size(), 3u);

    // Mode 2 for both sides: the list from the last to the first, each with radius lines in the
    // pen of its level; the circle without Fs in row 4's pen.
    key.allCircles = 2;
    key.side = -1;
    Build();
    auto arcs = On(4, CadFigure::Arc);
    ASSERT_EQ(arcs.size(), 4u);
    EXPECT_EQ(arcs[0].pen, cad.m_Layer[cadrow::SLIP].m_nLayerID[1]);
    EXPECT_EQ(arcs[1].pen, pens.contour[key.GetColorLevel(1.02)]);
    EXPECT_EQ(arcs[2].pen, pens.contour[key.GetColorLevel(1.3)]);
    EXPECT_EQ(arcs[3].pen, cad.m_Layer[cadrow::SLIP].m_nLayerID[1]);
    auto lines = On(4, CadFigure::Polyline);
    ASSERT_EQ(lines.size(), 4u * 3u);
    EXPECT_EQ(lines[0].pen, pens.radius);  // row 4's pen: the radius lines take the radius pen
    EXPECT_EQ(lines[3].pen, pens.contour[key.GetColorLevel(1.02)]);

    // Mode 1 with the side filter 0: the upstream list without radius lines; downstream only
    // the selected circle.
    key.allCircles = 1;
    key.side = 0;
    Build();
    arcs = On(4, CadFigure::Arc);
    ASSERT_EQ(arcs.size(), 3u);
    lines = On(4, CadFigure::Polyline);
    EXPECT_EQ(lines.size(), 2u + 3u);
}

TEST_F(ResultFigures, CentreAreasWithGridAndLabels) {
    CArcSet& set = *c->m_PrmArc.GetCurrentKindRange(0);
    set.m_dStartX = 10;
    set.m_dEndX = 20;
    set.m_dPitchX = 5;
    set.m_dStartY = 30;
    set.m_dEndY = 36;
    set.m_dPitchY = 3;
    // The downstream area has no x2: nothing.
    cad.m_Layer[cadrow::ARC_AREA].m_nOutput = 1;
    const CadReadBack r = BuildAndRead();
    const auto lines = r.Polys("D-WORK-AREA");
    ASSERT_EQ(lines.size(), 5u);
    ExpectPoints(lines[0].points, {{10, 30}, {20, 30}, {20, 36}, {10, 36}, {10, 30}});
    ExpectPoints(lines[1].points, {{10, 30}, {10, 36}});
    ExpectPoints(lines[2].points, {{15, 30}, {15, 36}});
    ExpectPoints(lines[3].points, {{10, 30}, {20, 30}});
    ExpectPoints(lines[4].points, {{10, 33}, {20, 33}});
    // "上流側" left-bottom at y2 + (3.5 + 1) mm of paper.
    const auto labels = r.Texts("D-WORK-AREA");
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, L"上流側");
    EXPECT_DOUBLE_EQ(labels[0].x, 10.0);
    EXPECT_DOUBLE_EQ(labels[0].y, 36.0 + 4.5 * 0.5);
    EXPECT_EQ(labels[0].h, 0);
    EXPECT_EQ(labels[0].v, 1);
    EXPECT_EQ(On(10, CadFigure::Text).at(0).pen, pens.areaLabel);
}

TEST_F(ResultFigures, PaintedContoursTakeOnePenEachAndNumbers) {
    CResultShowKey& key = c->m_PrmResult.m_ShowKey;
    const int s = key.drawMode;
    CRepMesh& mesh = c->m_PrmResult.m_Mesh[0];
    mesh.contours[0][s] = std::make_unique<CRepContourArray>();
    auto band = [&](double x, COLORREF colour, double level) {
        auto contour = std::make_unique<CRepContour>();
        contour->AddNew(x, 30);
        contour->AddNew(x + 5, 30);
        contour->AddNew(x + 5, 35);
        contour->colour = colour;
        contour->level = level;
        mesh.contours[0][s]->Add(std::move(contour));
    };
    band(10, 0x0000FF, 1.0);
    band(20, 0xFF0000, 1.2);
    // A circle of Fs 1.2345 at a centre (12, 31): its number stands 1 mm of paper above.
    CRepPoint* circle = AddCircle(0, HandSlipLine(), 1.2345);
    circle->centre = CDPoint(12, 31);
    mesh.centres.GetAt(0)->typical[0][s] = circle;
    key.showContours = 1;
    key.showNumbers = 1;
    key.paint = 1;
    cad.m_Layer[cadrow::CONTOUR].m_nOutput = 1;
    const size_t runPens = 21 + 8;
    CadReadBack r = BuildAndRead();
    // One pen "D-WORK-CONTOUR" without colours for each band, after the build's own pens.
    const auto penLines = d.LogOf(29);
    ASSERT_EQ(penLines.size(), runPens + 2);
    EXPECT_EQ(penLines[runPens], "29 \"D-WORK-CONTOUR\" 0 1 -1 -1 =30");
    EXPECT_EQ(penLines[runPens + 1], "29 \"D-WORK-CONTOUR\" 0 1 -1 -1 =31");
    const auto bands = r.Polys("D-WORK-CONTOUR");
    ASSERT_EQ(bands.size(), 2u);
    ExpectPoints(bands[0].points, {{10, 30}, {15, 30}, {15, 35}, {10, 30}});
    EXPECT_EQ(r.Hatches("D-WORK-CONTOUR"), 2);
    const auto bandFigures = On(11, CadFigure::Polyline);
    EXPECT_EQ(bandFigures[0].fill, 0x0000FF);
    EXPECT_EQ(bandFigures[1].pen, 31);
    // The fill is reset after the contours.
    const auto reset = std::find(d.log.begin(), d.log.end(), "45 -1");
    EXPECT_NE(reset, d.log.end());
    const auto numbers = r.Texts("D-WORK-CONTOUR");
    ASSERT_EQ(numbers.size(), 1u);
    EXPECT_EQ(numbers[0].text, DoubleToStr(1.2345, c->m_PrmResult.m_Rounding.Digit(163)));
    EXPECT_DOUBLE_EQ(numbers[0].x, 12.0);
    EXPECT_DOUBLE_EQ(numbers[0].y, 31.5);

    // Lines: the pen of each level, nothing filled; level 1.0 takes the first pen.
    key.paint = 0;
    key.showNumbers = 0;
    r = BuildAndRead();
    EXPECT_EQ(d.LogOf(29).size(), runPens);
    EXPECT_EQ(r.Hatches("D-WORK-CONTOUR"), 0);
    const auto contourLines = On(11, CadFigure::Polyline);
    ASSERT_EQ(contourLines.size(), 2u);
    EXPECT_EQ(contourLines[0].pen, pens.contour[std::max(0, key.GetColorLevel(1.0))]);
    EXPECT_EQ(contourLines[1].pen, pens.contour[std::min(4, key.GetColorLevel(1.2))]);
    EXPECT_EQ(contourLines[0].points.size(), 3u);
    EXPECT_TRUE(r.Texts("D-WORK-CONTOUR").empty());
}

// The reference case searched on 3 x 3 centres with one radius.
class SearchedCadCase : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        searched = MakeSearchReferenceCase(3, 1).release();
        searched->m_PrmResult.StartCalc();
    }
    static void TearDownTestSuite() {
        delete searched;
        searched = nullptr;
    }
    void SetUp() override {
        reg.Default();
        for (int row = 1; row <= cadrow::COUNT; ++row)
            cad.m_Layer[row].m_nOutput = 1;
        key().pattern = 1;
        key().drawMode = 0;
    }
    static CResultShowKey& key() { return searched->m_PrmResult.m_ShowKey; }
    void Build() { CCadDrawingBuild(d, cad, reg, *searched).Build(true); }
    std::vector<CadFigure> On(int row, CadFigure::Kind kind) const {
        std::vector<CadFigure> found;
        for (const CadFigure& f : d.figures)
            if (f.layer == cad.m_Layer[row].m_nLayerID[0] && f.kind == kind) found.push_back(f);
        return found;
    }
    // The slices of the side's selected circle, cut here as the run cuts them.
    CSliceList* Cut(int side, CCalcDriver& driver) const {
        const CRepPoint* selected =
            searched->m_PrmResult.m_Mesh[side].GetSelect(key().pattern, key().drawMode);
        if (selected == nullptr) return nullptr;
        driver.SetData(&searched->m_PrmResult, &selected->slipLines[key().pattern], side, selected->centre,
                       0);
        driver.CreateSliceList(key().pattern, key().drawMode);
        driver.KeisanFs(key().pattern, key().drawMode);
        return driver.GetSliceList(key().pattern, key().drawMode);
    }

    static CCase* searched;
    CReg reg;
    CCadSetting cad;
    CadDrawing d;
};
CCase* SearchedCadCase::searched = nullptr;

TEST_F(SearchedCadCase, SliceBoundariesAndNumbers) {
    reg.m_RefDraw.m_nSliceInfo[0] = 1;
    Build();
    CCalcDriver driver;
    CSliceList* list = Cut(0, driver);
    ASSERT_NE(list, nullptr);
    const int n = list->GetSliceSize();
    ASSERT_GT(n, 3);
    const auto bounds = On(cadrow::SLICE_UP, CadFigure::Polyline);
    ASSERT_EQ(bounds.size(), static_cast<size_t>(n + 1));
    const CSlicePosition& first = list->GetSlice(0)->m_Position;
    EXPECT_DOUBLE_EQ(bounds[0].points[0].x, first.m_dLeftX);
    EXPECT_DOUBLE_EQ(bounds[0].points[0].y, first.m_dGroundLeft);
    EXPECT_DOUBLE_EQ(bounds[0].points[1].y, first.m_dSlipLeft);
    const CSlicePosition& last = list->GetSlice(n - 1)->m_Position;
    EXPECT_DOUBLE_EQ(bounds[static_cast<size_t>(n)].points[0].x, last.m_dRightX);
    const auto numbers = On(cadrow::SLICE_UP, CadFigure::Text);
    ASSERT_EQ(numbers.size(), static_cast<size_t>(n));
    EXPECT_EQ(numbers[1].text, L"2");
    const CSlicePosition& second = list->GetSlice(1)->m_Position;
    EXPECT_DOUBLE_EQ(numbers[1].points[0].x, (second.m_dLeftX + second.m_dRightX) / 2);
    EXPECT_DOUBLE_EQ(numbers[1].points[0].y, second.m_dGroundMiddle);
    EXPECT_EQ(numbers[1].align, 14);
    // The downstream slices on their own layer.
    EXPECT_FALSE(On(cadrow::SLICE_DOWN, CadFigure::Polyline).empty());
}

TEST_F(SearchedCadCase, SliceInformationTextsAndLeaders) {
    int* info = reg.m_RefDraw.m_nSliceInfo;
    for (int i = 0; i < 11; ++i)
        info[i] = 0;
    info[1] = 1;  // area
    info[6] = 1;  // cohesion
    info[8] = 1;  // slip angle
    cad.m_Layer[cadrow::SLICE_INFO_DOWN].m_nOutput = 0;
    Build();
    CCalcDriver driver;
    CSliceList* list = Cut(0, driver);
    ASSERT_NE(list, nullptr);
    const double o = 3.5 * 0.5;  // 9 pt: 3.5 mm at 1:500
    const auto texts = On(cadrow::SLICE_INFO_UP, CadFigure::Text);
    const auto leaders = On(cadrow::SLICE_INFO_UP, CadFigure::Polyline);
    ASSERT_EQ(leaders.size(), static_cast<size_t>(list->GetSliceSize()));
    EXPECT_TRUE(On(cadrow::SLICE_INFO_DOWN, CadFigure::Text).empty());

    // The first slice: one area text per stratum row, then C and α beside the slip line.
    const CSlice* slice = list->GetSlice(0);
    const int rows = slice->GetDetailSize();
    ASSERT_GE(texts.size(), static_cast<size_t>(rows + 2));
    for (int k = 0; k < rows; ++k) {
        const CSliceDetail* detail = slice->GetDetail(k);
        EXPECT_EQ(texts[static_cast<size_t>(k)].text, L"A " + DoubleToStr(detail->m_dA, 2));
        EXPECT_DOUBLE_EQ(texts[static_cast<size_t>(k)].points[0].x, detail->m_Center.x);
        EXPECT_DOUBLE_EQ(texts[static_cast<size_t>(k)].points[0].y, detail->m_Center.y - 0.25 * o);
        EXPECT_EQ(texts[static_cast<size_t>(k)].align, 0);
    }
    const double x = slice->m_Center.x, y = list->m_pSlipLine->GetY(x, false);
    const CadFigure& cText = texts[static_cast<size_t>(rows)];
    EXPECT_EQ(cText.text, L"C " + DoubleToStr(slice->m_dC, 3));
    EXPECT_DOUBLE_EQ(cText.points[0].x, x + 3 * (o / 2));
    EXPECT_DOUBLE_EQ(cText.points[0].y, y - (1 + 0 + 1) * o);
    const CadFigure& alpha = texts[static_cast<size_t>(rows + 1)];
    EXPECT_EQ(alpha.text, L"α" + DoubleToStr(slice->m_dAlpha, 3));
    EXPECT_DOUBLE_EQ(alpha.points[0].y, y - (1 + 1 + 1) * o);
    // Leader: (x, y) → (x + o, y - (k + n + 1)·o) → (x + 5.5·o, same).
    ASSERT_EQ(leaders[0].points.size(), 3u);
    EXPECT_DOUBLE_EQ(leaders[0].points[0].x, x);
    EXPECT_DOUBLE_EQ(leaders[0].points[0].y, y);
    EXPECT_DOUBLE_EQ(leaders[0].points[1].x, x + o);
    EXPECT_DOUBLE_EQ(leaders[0].points[1].y, y - 4 * o);
    EXPECT_DOUBLE_EQ(leaders[0].points[2].x, x + 5.5 * o);
    EXPECT_DOUBLE_EQ(leaders[0].points[2].y, y - 4 * o);

    // Pore pressure alone outside the completion pattern: no U text and no leaders.
    info[6] = info[8] = 0;
    info[10] = 1;
    Build();
    EXPECT_TRUE(On(cadrow::SLICE_INFO_UP, CadFigure::Polyline).empty());
    for (const CadFigure& t : On(cadrow::SLICE_INFO_UP, CadFigure::Text))
        EXPECT_NE(t.text.rfind(L"U ", 0), 0u) << WideToUtf8(t.text);
    // In the completion pattern 0 each slice writes its U with a leader.
    key().pattern = 0;
    Build();
    CCalcDriver driver0;
    CSliceList* list0 = Cut(0, driver0);
    ASSERT_NE(list0, nullptr);
    EXPECT_EQ(On(cadrow::SLICE_INFO_UP, CadFigure::Polyline).size(),
              static_cast<size_t>(list0->GetSliceSize()));
}

TEST_F(SearchedCadCase, CoordinatesAndCentroids) {
    int* info = reg.m_RefDraw.m_nSliceInfo;
    for (int i = 0; i < 11; ++i)
        info[i] = 0;
    info[4] = 1;
    info[5] = 1;
    Build();
    CCalcDriver driver;
    CSliceList* list = Cut(0, driver);
    ASSERT_NE(list, nullptr);
    const auto texts = On(cadrow::SLICE_INFO_UP, CadFigure::Text);
    ASSERT_FALSE(texts.empty());
    const double x0 = list->GetSlice(0)->m_Position.m_dLeftX;
    const CSliceHeight* column = list->GetAltitudeFromPos(x0);
    ASSERT_NE(column, nullptr);
    const double y0 = column->GetAt(0)->value;
    // "X%8.3f" and "Y%8.3f", one text height apart.
    std::wstring xText = DoubleToStr(x0, 3), yText = DoubleToStr(y0, 3);
    xText.insert(0, 8 - std::min<size_t>(8, xText.size()), L' ');
    yText.insert(0, 8 - std::min<size_t>(8, yText.size()), L' ');
    EXPECT_EQ(texts[0].text, L"X" + xText);
    EXPECT_DOUBLE_EQ(texts[0].points[0].y, y0);
    EXPECT_EQ(texts[1].text, L"Y" + yText);
    EXPECT_DOUBLE_EQ(texts[1].points[0].y, y0 - 3.5 * 0.5);
    // The last slice's right column with "X %.3f".
    const double xr = list->GetSlice(list->GetSliceSize() - 1)->m_Position.m_dRightX;
    EXPECT_EQ(texts.back().text.rfind(L"Y ", 0), 0u);
    EXPECT_DOUBLE_EQ(texts.back().points[0].x, xr);
    // Circles of 0.05 at each row's centroid and 0.1 at the slice's.
    size_t rows = 0;
    for (int i = 0; i < list->GetSliceSize(); ++i)
        rows += static_cast<size_t>(list->GetSlice(i)->GetDetailSize());
    const auto circles = On(cadrow::SLICE_INFO_UP, CadFigure::Circle);
    ASSERT_EQ(circles.size(), rows + static_cast<size_t>(list->GetSliceSize()));
    const CSlice* first = list->GetSlice(0);
    const CadFigure& centroid = circles[static_cast<size_t>(first->GetDetailSize())];
    EXPECT_DOUBLE_EQ(centroid.r, 0.1);
    EXPECT_DOUBLE_EQ(centroid.points[0].x, first->m_Center.x);
    EXPECT_DOUBLE_EQ(circles[0].r, 0.05);
}

TEST_F(SearchedCadCase, WholeDrawingReadsBack) {
    key().allCircles = 2;
    key().showNumbers = 1;
    reg.m_RefDraw.m_nSliceInfo[0] = 1;
    Build();
    const auto path =
        std::filesystem::temp_directory_path() / ("quor-cad-searched-" + std::to_string(getpid()) + ".dxf");
    ASSERT_EQ(d.Save(Utf8ToWide(path.string())), 1) << WideToUtf8(d.LastError());
    CadReader reader;
    DL_Dxf dxf;
    ASSERT_TRUE(dxf.in(path.string(), &reader));
    std::filesystem::remove(path);
    const CadReadBack& r = reader.r;
    // Every circle of both lists and both selected circles as arcs.
    const CPrmResult& result = searched->m_PrmResult;
    const size_t listed =
        static_cast<size_t>(result.m_Mesh[0].lists[1].GetSize() + result.m_Mesh[1].lists[1].GetSize());
    ASSERT_GT(listed, 0u);
    EXPECT_GE(r.arcs.at("D-STR-STR2").size(), listed + 2);
    EXPECT_FALSE(r.Polys("D-BGD-BNDF").empty());
    EXPECT_FALSE(r.Polys("D-BGD-BNDR").empty());
    EXPECT_FALSE(r.Polys("D-WORK-AREA").empty());
    EXPECT_FALSE(r.Polys("D-WORK-SLICE1").empty());
    EXPECT_FALSE(r.Polys("D-WORK-SLICE2").empty());
    EXPECT_FALSE(r.Texts("D-WORK-CONTOUR").empty());
    EXPECT_FALSE(r.Texts("D-BGD-TXT").empty());
    EXPECT_EQ(r.TextsOf("D-WORK-AREA", L"下流側").size(), 1u);
    // Nothing undefined reached the file.
    for (const auto& [layer, polys] : r.polylines)
        for (const auto& poly : polys)
            for (const CadPoint& p : poly.points)
                EXPECT_LT(std::fabs(p.x) + std::fabs(p.y), 1e6) << layer;
}

// A sample document searched as the program does, every layer row and every slice-information
// switch on: both slice-information layers of the written DXF carry the texts of the selected
// circles' slices.
TEST(SampleCadCase, SliceInformationOfBothSidesFillsItsLayers) {
    std::vector<SampleDocument> docs = MakeSampleDocuments();
    CManageCore& core = *docs[CPrmDam::TYPE_UNIFORM].core;
    CCase& c = *core.m_CaseArray.GetCase(0);
    ASSERT_TRUE(c.StartCalc());
    CReg reg = core.m_Reg;
    for (int& on : reg.m_RefDraw.m_nSliceInfo)
        on = 1;
    CCadSetting& cad = core.m_Reg.m_CadSetting;
    for (int row = 1; row <= cadrow::COUNT; ++row)
        cad.m_Layer[row].m_nOutput = 1;
    CadDrawing d;
    CCadDrawingBuild(d, cad, reg, c).Build(true);
    const auto path =
        std::filesystem::temp_directory_path() / ("quor-cad-sample-" + std::to_string(getpid()) + ".dxf");
    ASSERT_EQ(d.Save(Utf8ToWide(path.string())), 1) << WideToUtf8(d.LastError());
    CadReader reader;
    DL_Dxf dxf;
    ASSERT_TRUE(dxf.in(path.string(), &reader));
    std::filesystem::remove(path);
    for (const char* layer : {"D-WORK-SLICEINFO1", "D-WORK-SLICEINFO2"}) {
        SCOPED_TRACE(layer);
        const auto texts = reader.r.Texts(layer);
        EXPECT_FALSE(texts.empty());
        EXPECT_FALSE(reader.r.Polys(layer).empty());  // the leaders
        int areas = 0;
        for (const CadReadBack::Text& t : texts)
            areas += t.text.rfind(L"A ", 0) == 0 ? 1 : 0;
        EXPECT_GT(areas, 0);
    }
}

}  // namespace cadresultfigurestest
