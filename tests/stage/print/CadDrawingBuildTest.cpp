#include "stage/print/CadDrawingBuild.h"

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/model/CCadSetting.h"
#include "core/model/CReg.h"
#include "platform/CadDrawing.h"
#include "platform/TextEncoding.h"

namespace caddrawingbuildtest {

// A simple-model case whose terrain runs from x 0 to 100 between elevations 12.3 and 22, with the
// default drawing area 0 … 100 × 0 … 50 and label pitches of 10.
class CadDrawingBuildTest : public ::testing::Test {
protected:
    void SetUp() override {
        c = std::make_unique<CCase>();
        c->m_nUse = 1;
        c->m_PrmReference.m_nTerrainModel = CPrmReference::MODEL_SIMPLE;
        CDPoly& ground = c->m_Danmen.m_groundLine;
        for (auto [x, y] :
             {std::pair{0.0, 12.3}, {30.0, 12.3}, {50.0, 22.0}, {60.0, 22.0}, {80.0, 15.7}, {100.0, 15.7}})
            ground.AddNew(x, y);
        reg.m_RefDraw.Default(true);  // drawing font 9 pt: texts of 3.5 mm
    }

    void Build(bool full = true) {
        CCadDrawingBuild build(d, cad, reg, *c);
        build.Build(full);
        pens = build.Pens();
    }

    // The figures drawn on a layer number.
    std::vector<CadFigure> On(int layer, CadFigure::Kind kind) const {
        std::vector<CadFigure> found;
        for (const CadFigure& f : d.figures)
            if (f.layer == layer && f.kind == kind) found.push_back(f);
        return found;
    }

    static void ExpectPoints(const CadFigure& f, std::vector<CadPoint> expected) {
        ASSERT_EQ(f.points.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(f.points[i].x, expected[i].x, 1e-9) << i;
            EXPECT_NEAR(f.points[i].y, expected[i].y, 1e-9) << i;
        }
    }

    std::unique_ptr<CCase> c;
    CReg reg;
    CCadSetting cad;
    CadDrawing d;
    CadRunPens pens;
};

TEST_F(CadDrawingBuildTest, SheetLayersAndPensInTheirOrder) {
    Build();
    // Paper A1 at 1:500 on the automatic centre (50, 25) of the drawing area.
    const std::vector<std::string> head = {
        "56",    "9 1 1 10 0 0",      "28 1 420.5 297 50 25",     "13 500",
        "10",    "63 \"D-BGD\" =999", "12 1 \"D-BGD\" \"D-BGD\"", "29 \"D-BGD\" 0 1 0 16777215 =1",
        "37 1 1"};
    ASSERT_GE(d.log.size(), head.size());
    EXPECT_EQ(std::vector<std::string>(d.log.begin(), d.log.begin() + head.size()), head);

    // 24 rows, of which 3 reuse an earlier row's name: 21 layers with a pen each.
    EXPECT_EQ(d.LogOf(12).size(), 21u);
    EXPECT_EQ(d.LogOf(37).size(), 21u);
    const int expectedIds[25][2] = {{-1, -1}, {1, 1},   {2, 2},   {3, 3},   {4, 4},   {1, -1},  {5, 5},
                                    {6, 6},   {7, 7},   {8, 8},   {9, 9},   {10, 10}, {11, 11}, {12, 12},
                                    {13, 13}, {14, 14}, {15, 15}, {16, 16}, {17, 17}, {18, 18}, {19, 19},
                                    {20, 20}, {16, -1}, {20, -1}, {21, 21}};
    for (int row = 1; row <= 24; ++row) {
        EXPECT_EQ(cad.m_Layer[row].m_nLayerID[0], expectedIds[row][0]) << row;
        EXPECT_EQ(cad.m_Layer[row].m_nLayerID[1], expectedIds[row][1]) << row;
    }
    // White becomes black on paper; colours stay; width index + 1.
    const auto penLines = d.LogOf(29);
    ASSERT_EQ(penLines.size(), 21u + 8u);
    EXPECT_EQ(penLines[3], "29 \"D-STR-STR2\" 0 5 16711935 16711935 =4");
    EXPECT_EQ(penLines[17], "29 \"D-BMK\" 0 3 65535 65535 =18");
    EXPECT_EQ(penLines[20], "29 \"D-TTL\" 0 8 65535 65535 =21");
    // The run-time pens follow: radius, water line (row 5's colour and width), five contour colours
    // of the result display, area label.
    const std::vector<std::string> run(penLines.begin() + 21, penLines.end());
    const std::vector<std::string> expectedRun = {
        "29 \"D-WORK-ARCR\" 2 1 16711935 16711935 =22",    "29 \"D-WORK-WL\" 0 5 16711680 16711680 =23",
        "29 \"D-WORK-CONTOUR\" 0 1 255 255 =24",           "29 \"D-WORK-CONTOUR\" 0 1 65535 65535 =25",
        "29 \"D-WORK-CONTOUR\" 0 1 65535 65535 =26",       "29 \"D-WORK-CONTOUR\" 0 1 65535 65535 =27",
        "29 \"D-WORK-CONTOUR\" 0 1 16711680 16711680 =28", "29 \"D-WORK-ARCAREA\" 0 1 -1 -1 =29"};
    EXPECT_EQ(run, expectedRun);
    EXPECT_EQ(pens.radius, 22);
    EXPECT_EQ(pens.water, 23);
    EXPECT_EQ(pens.contour[4], 28);
    EXPECT_EQ(pens.areaLabel, 29);

    // The paper frame draws first, on the scale's layer (row 23 shares "D-TTL-LINE" with row 21)
    // with that layer's pen, top-right first.
    const auto first = std::find(d.log.begin(), d.log.end(), "29 \"D-WORK-ARCAREA\" 0 1 -1 -1 =29");
    ASSERT_NE(first, d.log.end());
    const std::vector<std::string> frame = {
        "15 20",           "14 -1",          "7", "3 260.25 173.5", "3 -160.25 173.5", "3 -160.25 -123.5",
        "3 260.25 -123.5", "3 260.25 173.5", "4", "15 21",          "14 21",           "7"};
    EXPECT_EQ(std::vector<std::string>(first + 1, first + 1 + frame.size()), frame);
    const auto inner = On(21, CadFigure::Polyline);
    ASSERT_EQ(inner.size(), 1u);
    ExpectPoints(inner[0],
                 {{250.25, 163.5}, {-150.25, 163.5}, {-150.25, -113.5}, {250.25, -113.5}, {250.25, 163.5}});
    EXPECT_EQ(d.log.back(), "55");
}

TEST_F(CadDrawingBuildTest, TitleAndScaleNote) {
    Build();
    const auto texts = On(16, CadFigure::Text);  // "D-TTL-TXT": title and scale labels
    ASSERT_GE(texts.size(), 2u);
    const CadFigure& title = texts[0];
    EXPECT_EQ(title.text, L"標準断面図");
    // Row 17's real value 1000 on A1 gives 10 mm; its note half of that, 5 mm.
    EXPECT_DOUBLE_EQ(title.height, 10.0);
    EXPECT_DOUBLE_EQ(title.width, 10.0);
    EXPECT_EQ(title.align, 6);
    ExpectPoints(title, {{50.0, 163.5 - 0.5 * 20.0}});
    const CadFigure& note = texts[1];
    EXPECT_EQ(note.text, L"(A1)S=1:500");
    EXPECT_DOUBLE_EQ(note.height, 5.0);
    // Ten bytes of title: x = cx + (10 / 4)·T·s + 4·T·s.
    ExpectPoints(note, {{50.0 + 2.5 * 10.0 * 0.5 + 4.0 * 10.0 * 0.5, 163.5 - (5.0 + 20.0) * 0.5}});
    // Each text is followed by the end of its figure.
    const auto at = std::find(d.log.begin(), d.log.end(), "30 \"(A1)S=1:500\" 82.5 151 5 5 0 0 6");
    ASSERT_NE(at, d.log.end());
    EXPECT_EQ(*(at + 1), "4");

    // A0 snaps 14.14 mm to 14, A3 4.99 mm to 5.
    const std::pair<int, double> sizes[] = {{0, 14.0}, {1, 10.0}, {3, 5.0}, {4, 3.5}};
    for (auto [paper, size] : sizes) {
        cad.m_nPaper = paper;
        Build();
        EXPECT_DOUBLE_EQ(On(16, CadFigure::Text).at(0).height, size) << paper;
    }
    // A document's stored value is drawn as it stands: 350 on A1 gives 3.5 mm.
    cad.m_nPaper = 1;
    cad.m_Layer[17].m_dValue = 350.0;
    Build();
    EXPECT_DOUBLE_EQ(On(16, CadFigure::Text).at(0).height, 3.5);
}

TEST_F(CadDrawingBuildTest, DatumMarksAtTheStoredDatumAndNoneWhenUndefined) {
    // Off by default: nothing.
    cad.m_dDL = 10.0;
    Build();
    EXPECT_TRUE(On(18, CadFigure::Polyline).empty());
    cad.m_Layer[19].m_nOutput = 1;
    cad.m_Layer[20].m_nOutput = 1;
    Build();
    const auto marks = On(18, CadFigure::Polyline);
    ASSERT_EQ(marks.size(), 2u);
    const double e = 3.5 * 0.5;
    ExpectPoints(marks[0], {{0.0, 10.0}, {7 * e, 10.0}});
    ExpectPoints(marks[1], {{100.0, 10.0}, {100.0 - 7 * e, 10.0}});
    const auto labels = On(19, CadFigure::Text);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].text, L"DL＝10.00");
    EXPECT_EQ(labels[0].align, 14);
    ExpectPoints(labels[0], {{3.5 * e, 10.0}});
    ExpectPoints(labels[1], {{100.0 - 3.5 * e, 10.0}});

    cad.m_dDL = -2.345;
    Build();
    EXPECT_EQ(On(19, CadFigure::Text).at(0).text, L"DL＝-2.35");
    // An emptied datum: no marks and no labels, though the automatic datum exists.
    cad.m_dDL = UNDEF_VALUE;
    EXPECT_DOUBLE_EQ(CCadDrawingBuild::AutoDL(*c), 10.0);
    Build();
    EXPECT_TRUE(On(18, CadFigure::Polyline).empty());
    EXPECT_TRUE(On(19, CadFigure::Text).empty());
    for (const std::string& line : d.log)
        EXPECT_EQ(line.find("-9e+32"), std::string::npos) << line;
    // A case without terrain draws no marks.
    cad.m_dDL = 10.0;
    c->m_Danmen.m_groundLine.Init();
    Build();
    EXPECT_TRUE(On(18, CadFigure::Polyline).empty());
    EXPECT_TRUE(On(19, CadFigure::Text).empty());
}

TEST_F(CadDrawingBuildTest, CoordinateScaleTicksAndLabels) {
    Build();
    // Axes, 11 x ticks and 6 y ticks on "D-TTL-LINE" besides the paper frame.
    const auto lines = On(20, CadFigure::Polyline);
    ASSERT_EQ(lines.size(), 1u + 1u + 11u + 6u);
    ExpectPoints(lines[1], {{0.0, 50.0}, {0.0, 0.0}, {100.0, 0.0}});
    ExpectPoints(lines[2], {{0.0, 0.0}, {0.0, -1.5}});
    ExpectPoints(lines[13], {{0.0, 0.0}, {-1.5, 0.0}});
    std::vector<CadFigure> labels = On(16, CadFigure::Text);
    labels.erase(labels.begin(), labels.begin() + 2);  // title and note
    ASSERT_EQ(labels.size(), 17u);
    EXPECT_EQ(labels[0].text, L"0");
    EXPECT_EQ(labels[10].text, L"100");
    EXPECT_NEAR(labels[10].angle, M_PI / 2, 1e-15);
    EXPECT_EQ(labels[10].align, 18);
    ExpectPoints(labels[10], {{100.0, -2.0}});
    EXPECT_EQ(labels[16].text, L"50");
    EXPECT_EQ(labels[16].angle, 0.0);
    ExpectPoints(labels[16], {{-2.0, 50.0}});
    // Each tick and each label selects its row again.
    const auto tick = std::find(d.log.begin(), d.log.end(), "3 10 0");
    ASSERT_NE(tick, d.log.end());
    EXPECT_EQ(*(tick - 3), "15 20");
    EXPECT_EQ(*(tick - 2), "14 20");

    // A pitch of 2.5 on y gives one decimal on both axes; a pitch of 0 on x draws no x ticks, and
    // the build ends.
    c->m_PrmGrid.m_dLabelPitchY = 2.5;
    c->m_PrmGrid.m_dLabelPitchX = 0.0;
    Build();
    labels = On(16, CadFigure::Text);
    labels.erase(labels.begin(), labels.begin() + 2);
    ASSERT_EQ(labels.size(), 21u);
    EXPECT_EQ(labels[0].text, L"0.0");
    EXPECT_EQ(labels[1].text, L"2.5");
    EXPECT_EQ(On(20, CadFigure::Polyline).size(), 1u + 1u + 21u);
    c->m_PrmGrid.m_dLabelPitchX = -5.0;
    c->m_PrmGrid.m_dLabelPitchY = UNDEF_VALUE;
    Build();
    EXPECT_EQ(On(20, CadFigure::Polyline).size(), 2u);

    // Both rows off: no axes.
    cad.m_Layer[21].m_nOutput = 0;
    cad.m_Layer[22].m_nOutput = 0;
    Build();
    EXPECT_EQ(On(20, CadFigure::Polyline).size(), 1u);  // the paper frame only
}

TEST_F(CadDrawingBuildTest, RenamedRowsMergeAndCentreAndRebuild) {
    // Row 24 renamed to the terrain's layer draws there with that layer's pen; its own colour and
    // width are ignored.
    cad.m_Layer[24].m_strLayer = L"D-BGD";
    cad.m_Layer[24].m_nColor = 0x123456;
    cad.m_dCenterX = 10.0;
    cad.m_dCenterY = UNDEF_VALUE;  // the automatic centre's y
    cad.m_nScale = 4;              // 1:200
    Build(false);
    EXPECT_EQ(cad.m_Layer[24].m_nLayerID[0], 1);
    EXPECT_EQ(cad.m_Layer[24].m_nLayerID[1], -1);
    EXPECT_EQ(d.LogOf(12).size(), 20u);
    for (const std::string& line : d.LogOf(29))
        EXPECT_EQ(line.find(std::to_string(0x123456)), std::string::npos) << line;
    EXPECT_EQ(d.log[2], "28 1 420.5 297 10 25");
    EXPECT_EQ(d.log[3], "13 200");
    // The inner frame, then the terrain of the section.
    const auto inner = On(1, CadFigure::Polyline);
    ASSERT_EQ(inner.size(), 2u);
    EXPECT_NEAR(inner[0].points[0].x, 10.0 + 0.2 * 400.5, 1e-9);
    // Without the full flag the view is not reset.
    EXPECT_NE(d.log.back(), "55");
    // A rebuild starts from a clear drawing.
    const size_t figures = d.figures.size();
    Build(false);
    EXPECT_EQ(d.figures.size(), figures);
    EXPECT_EQ(d.log.front(), "56");
}

// The sheet of the fixture written as DXF and read back through dxflib.
struct SheetReader : DL_CreationAdapter {
    std::map<std::string, int> layerWidths;
    std::map<std::string, int> perLayer;
    std::vector<std::wstring> texts;
    void addLayer(const DL_LayerData& data) override { layerWidths[data.name] = attributes.getWidth(); }
    void addPolyline(const DL_PolylineData&) override { ++perLayer[attributes.getLayer()]; }
    void addText(const DL_TextData& data) override {
        ++perLayer[attributes.getLayer()];
        texts.push_back(Cp932ToWide(data.text).value_or(L"?"));
    }
};

TEST_F(CadDrawingBuildTest, WrittenSheetReadsBack) {
    cad.m_Layer[19].m_nOutput = 1;
    cad.m_Layer[20].m_nOutput = 1;
    cad.m_dDL = 10.0;  // as the dialog sets an undefined datum on opening
    Build();
    const auto path = std::filesystem::temp_directory_path() /
                      ("quor-cad-build-sheet-" + std::to_string(getpid()) + ".dxf");
    ASSERT_EQ(d.Save(Utf8ToWide(path.string())), 1) << WideToUtf8(d.LastError());
    SheetReader r;
    DL_Dxf dxf;
    ASSERT_TRUE(dxf.in(path.string(), &r));
    std::filesystem::remove(path);
    // "0" and the 21 layers of the default rows, with the widths of their first rows.
    EXPECT_EQ(r.layerWidths.size(), 22u);
    EXPECT_EQ(r.layerWidths["D-TTL"], 140);
    EXPECT_EQ(r.layerWidths["D-STR-STR2"], 50);
    EXPECT_EQ(r.layerWidths["D-BGD"], 13);
    // Paper frame, axes, 11 + 6 ticks; the inner frame; two datum marks.
    EXPECT_EQ(r.perLayer["D-TTL-LINE"], 19);
    EXPECT_EQ(r.perLayer["D-TTL"], 1);
    EXPECT_EQ(r.perLayer["D-BMK"], 2);
    EXPECT_EQ(r.perLayer["D-BMK-TXT"], 2);
    // Title, scale note and 17 labels.
    EXPECT_EQ(r.perLayer["D-TTL-TXT"], 19);
    ASSERT_GE(r.texts.size(), 2u);
    EXPECT_EQ(r.texts[0], L"標準断面図");
    EXPECT_EQ(r.texts[1], L"(A1)S=1:500");
    EXPECT_EQ(r.texts[2], L"DL＝10.00");
    EXPECT_EQ(r.texts.back(), L"50");
}

}  // namespace caddrawingbuildtest
