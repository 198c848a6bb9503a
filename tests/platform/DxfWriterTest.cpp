/*
 * Tests that a CadDrawing saved as DXF reads back through dxflib with the expected layers, pen
 * colours, line weights, entities and Shift_JIS texts. It also tests the two helper conversions
 * for line weights and colour indexes. Each test gets a fresh temporary folder from SetUp. Fixture
 * fills a drawing with a small sheet; the test saves it and parses the file with Read into a
 * ReadBack, which tallies what dxflib reports. Some tests also search the raw bytes from Bytes.
 * The failure cases check that Save returns 0 with a Japanese message and leaves earlier files as
 * they were.
 */
#include "platform/DxfWriter.h"

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/CadDrawing.h"
#include "platform/TextEncoding.h"
#include "tests/platform/WriteFaults.h"

namespace dxfwritertest {

namespace fs = std::filesystem;

// What dxflib's reader finds in a written file.
struct ReadBack : DL_CreationAdapter {
    // Pen settings dxflib reported for one layer. addLayer overwrites all four fields, so the
    // defaults only show for a name looked up with operator[] that the file never defined.
    struct Layer {
        int color = 0;
        int color24 = -1;
        int width = 0;
        std::string linetype;
    };
    // Keyed by the name exactly as read from the file, so Japanese names are Shift_JIS bytes, not
    // UTF-8.
    std::map<std::string, Layer> layers;
    std::map<std::string, int> counts;       // entity kind → count
    std::map<std::string, int> layerCounts;  // layer → entities
    // Parallel to textAttributes: addText pushes to both, so the same index gives a text and the
    // attributes it was read with.
    std::vector<DL_TextData> texts;
    std::vector<DL_Attributes> textAttributes;
    std::vector<std::vector<std::pair<double, double>>> polylines;
    std::vector<DL_Attributes> polylineAttributes;
    std::vector<DL_ArcData> arcs;
    std::vector<DL_CircleData> circles;

    // attributes is the adapter's record of the entity dxflib is currently reporting, so each
    // counted entity is charged to the layer it was read on. Vertices and layers are not counted.
    void Count(const std::string& kind) {
        ++counts[kind];
        ++layerCounts[attributes.getLayer()];
    }
    // A layer's colour, 24-bit colour, width and linetype arrive through attributes, not
    // DL_LayerData. A repeated name keeps the last values read.
    void addLayer(const DL_LayerData& data) override {
        layers[data.name] = {attributes.getColor(), attributes.getColor24(), attributes.getWidth(),
                             attributes.getLinetype()};
    }
    void addLine(const DL_LineData&) override { Count("LINE"); }
    void addArc(const DL_ArcData& data) override {
        Count("ARC");
        arcs.push_back(data);
    }
    void addCircle(const DL_CircleData& data) override {
        Count("CIRCLE");
        circles.push_back(data);
    }
    // Each POLYLINE opens an empty vertex list that addVertex then fills. polylineAttributes stays
    // index-aligned with polylines.
    void addPolyline(const DL_PolylineData&) override {
        Count("POLYLINE");
        polylines.emplace_back();
        polylineAttributes.push_back(attributes);
    }
    // Appends to the polyline most recently opened by addPolyline.
    void addVertex(const DL_VertexData& data) override { polylines.back().emplace_back(data.x, data.y); }
    void addText(const DL_TextData& data) override {
        Count("TEXT");
        texts.push_back(data);
        textAttributes.push_back(attributes);
    }
    void addHatch(const DL_HatchData&) override { Count("HATCH"); }
    std::map<std::string, std::string> styleFonts;  // text style → its font file
    // A style read twice under the same name keeps the last font file.
    void addTextStyle(const DL_StyleData& data) override { styleFonts[data.name] = data.primaryFontFile; }
};

class DxfWriterTest : public ::testing::Test {
protected:
    // The folder name joins the process id and the test name, so concurrent runs and separate
    // tests never share a folder. remove_all first clears anything a killed earlier run left.
    void SetUp() override {
        dir = fs::temp_directory_path() / ("quor-dxf-" + std::to_string(getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path dir;

    // CadDrawing takes wide-character paths, so the UTF-8 filesystem path is widened.
    std::wstring PathOf(const std::string& name) const { return Utf8ToWide((dir / name).string()); }

    // Returns whatever DL_Dxf::in reports; the tests assert on it before looking at the reader.
    static bool Read(const std::wstring& path, ReadBack& reader) {
        DL_Dxf dxf;
        return dxf.in(WideToUtf8(path), &reader);
    }

    // The whole file as raw bytes, so tests can search header variables with their group codes and
    // line breaks exactly.
    static std::string Bytes(const std::wstring& path) {
        std::ifstream in(WideToUtf8(path), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // A small sheet: three layers of which two carry the same pen colours as rows of the build do,
    // a frame, a filled block, an arc, a circle, a dimension, a leader and Japanese texts.
    static void Fixture(CadDrawing& d) {
        d.Clear();
        d.SetPaper(3, 1, 10.0, 0.0, 0.0);
        d.PlacePaper(1, 210.0, 148.5, 50.0, 20.0);
        d.SetScale(200);
        d.ApplyScale();
        d.DefineLayer(1, L"D-BGD", L"D-BGD");
        // The read-back shows this pen's third argument becoming the layer width through
        // DxfLineWeight: 1 gives 13, 5 gives 50 and 8 gives 140.
        const int p1 = d.DefinePen(L"D-BGD", 0, 1, 0, 0xFFFFFF);
        d.BindLayerPen(1, p1);
        d.DefineLayer(2, L"D-STR-STR2", L"D-STR-STR2");
        const int p2 = d.DefinePen(L"D-STR-STR2", 0, 5, 0xFF00FF, 0xFF00FF);
        d.BindLayerPen(2, p2);
        d.DefineLayer(3, L"D-TTL", L"D-TTL");
        // 0x00FFFF is yellow in the drawing's 0x00BBGGRR order. The read-back expects index 2 and
        // the 24-bit value 0xFFFF00, because DXF stores 0xRRGGBB.
        const int p3 = d.DefinePen(L"D-TTL", 0, 8, 0x00FFFF, 0x00FFFF);
        d.BindLayerPen(3, p3);
        // This pen is bound to no layer; it is selected later by the returned number for the
        // radius line, which reads back dotted, magenta and 13.
        const int radius = d.DefinePen(L"D-WORK-ARCR", 2, 1, 0xFF00FF, 0xFF00FF);

        d.SetLayer(3);
        // Pen -1 lets the entities follow their layer, which reads back as colour 256.
        d.SetPen(-1);
        d.BeginPolyline();
        for (auto [x, y] : {std::pair{92.0, 49.7}, {8.0, 49.7}, {8.0, -9.7}, {92.0, -9.7}, {92.0, 49.7}})
            d.AddVertex(x, y);
        d.EndFigure();
        // A height of 5.0 paper millimetres at 1:200 is 1000 mm, which reads back as 1.0 in
        // metres. The final 6 reads back as horizontal justification 1 and vertical 3.
        d.Text(L"標準断面図", 50.0, 45.0, 5.0, 5.0, 0.0, 0.0, 6);
        d.EndFigure();

        d.SetLayer(1);
        d.SetPen(-1);
        // A fill colour makes the closed polyline come with one HATCH. Turning the fill off with
        // -1 right after keeps the following text and figures unfilled.
        d.SetFillColor(0x80C0FF);
        d.BeginPolyline();
        for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 5.0}, {0.0, 0.0}})
            d.AddVertex(x, y);
        d.EndFigure();
        d.SetFillColor(-1);
        d.Text(L"盛土", 5.0, 2.0, 2.5, 2.5, 0.0, 0.0, 22);
        d.EndFigure();

        d.SetLayer(2);
        d.SetPen(-1);
        // Angles are in radians; dxflib reads them back in degrees, so 3.5 becomes about 200.54.
        d.Arc(30.0, 40.0, 25.0, 3.5, 5.5);
        d.SetPen(radius);
        d.BeginPolyline();
        d.AddVertex(30.0, 40.0);
        d.AddVertex(30.0, 15.0);
        d.EndFigure();
        d.Circle(30.0, 40.0, 0.1);

        // The dimension reads back as five LINEs and one TEXT, "10.000", the 10-unit distance
        // between the first two points.
        const CadPoint dim[4] = {{0.0, 8.0}, {10.0, 8.0}, {0.0, 6.0}, {10.0, 6.0}};
        d.SetLayer(1);
        d.SetPen(-1);
        d.Dimension(dim, 2, 3, 67, 1.0, 2.0, 1.0, 10.0, 2.5);
        // The trailing space is part of the expected read-back text and must survive writing.
        d.LeaderLabel(L"押え盛土 (上流側) ", 2.5, 2.5, 0.0);
        d.BeginPolyline();
        d.AddVertex(2.0, 3.0);
        d.AddVertex(1.0, 4.0);
        d.AddVertex(-5.0, 4.0);
        d.EndFigure();
    }
};

// Codes outside 1 … 9 take the nearest end of the table: 0 gives 13 and 12 gives 200.
TEST_F(DxfWriterTest, LineWeightsAndColourIndexes) {
    const int expected[9] = {13, 18, 25, 35, 50, 70, 100, 140, 200};
    for (int code = 1; code <= 9; ++code)
        EXPECT_EQ(DxfLineWeight(code), expected[code - 1]) << code;
    EXPECT_EQ(DxfLineWeight(0), 13);
    EXPECT_EQ(DxfLineWeight(12), 200);
    // 0x00BBGGRR: pure red, yellow, green, cyan, blue, magenta are indexes 1 … 6.
    EXPECT_EQ(DxfColorIndex(0x0000FF), 1);
    EXPECT_EQ(DxfColorIndex(0x00FFFF), 2);
    EXPECT_EQ(DxfColorIndex(0x00FF00), 3);
    EXPECT_EQ(DxfColorIndex(0xFFFF00), 4);
    EXPECT_EQ(DxfColorIndex(0xFF0000), 5);
    EXPECT_EQ(DxfColorIndex(0xFF00FF), 6);
    EXPECT_EQ(DxfColorIndex(0xFFFFFF), 7);
    // Black maps to index 7 like white.
    EXPECT_EQ(DxfColorIndex(0x000000), 7);
}

TEST_F(DxfWriterTest, WrittenSheetReadsBackWithLayersEntitiesAndTexts) {
    CadDrawing d;
    Fixture(d);
    const std::wstring path = PathOf("sheet.dxf");
    // Save returns 1 on success; on failure, LastError is printed to explain it.
    ASSERT_EQ(d.Save(path), 1) << WideToUtf8(d.LastError());
    ReadBack r;
    ASSERT_TRUE(Read(path, r));

    // Four layers: the default layer "0" plus the three defined in Fixture.
    ASSERT_EQ(r.layers.size(), 4u);  // "0" and the three
    EXPECT_EQ(r.layers["D-BGD"].color, 7);
    EXPECT_EQ(r.layers["D-BGD"].width, 13);
    EXPECT_EQ(r.layers["D-STR-STR2"].color, 6);
    EXPECT_EQ(r.layers["D-STR-STR2"].color24, 0xFF00FF);
    EXPECT_EQ(r.layers["D-STR-STR2"].width, 50);
    EXPECT_EQ(r.layers["D-TTL"].color, 2);
    EXPECT_EQ(r.layers["D-TTL"].color24, 0xFFFF00);  // 24-bit colours are 0xRRGGBB in DXF
    EXPECT_EQ(r.layers["D-TTL"].width, 140);

    // Polylines: frame, block, radius line, leader; the dimension is five lines.
    EXPECT_EQ(r.counts["POLYLINE"], 4);
    // The only HATCH is the fill of the block drawn with SetFillColor.
    EXPECT_EQ(r.counts["HATCH"], 1);
    EXPECT_EQ(r.counts["ARC"], 1);
    EXPECT_EQ(r.counts["CIRCLE"], 1);
    EXPECT_EQ(r.counts["LINE"], 5);
    EXPECT_EQ(r.counts["TEXT"], 4);  // title, soil name, dimension, leader label
    // D-TTL holds the frame and the title text. D-STR-STR2 holds the arc, the radius line and the
    // circle.
    EXPECT_EQ(r.layerCounts["D-TTL"], 2);
    EXPECT_EQ(r.layerCounts["D-STR-STR2"], 3);

    // The frame is polyline 0 because it was drawn first. At the default unit its coordinates come
    // back unchanged.
    ASSERT_EQ(r.polylines[0].size(), 5u);
    EXPECT_DOUBLE_EQ(r.polylines[0][0].first, 92.0);
    EXPECT_DOUBLE_EQ(r.polylines[0][0].second, 49.7);
    // The radius line has its own pen: dotted, magenta, 0.13 mm.
    EXPECT_EQ(r.polylineAttributes[2].getLinetype(), "DOT");
    EXPECT_EQ(r.polylineAttributes[2].getWidth(), 13);
    EXPECT_EQ(r.polylineAttributes[2].getColor(), 6);
    // The others follow their layer.
    EXPECT_EQ(r.polylineAttributes[0].getColor(), 256);

    // Texts in Shift_JIS; heights are paper mm at 1:200 in metres.
    EXPECT_EQ(Cp932ToWide(r.texts[0].text).value_or(L"?"), L"標準断面図");
    // 5.0 paper mm × 200 = 1000 mm = 1.0 m.
    EXPECT_NEAR(r.texts[0].height, 1.0, 1e-12);
    EXPECT_EQ(r.texts[0].hJustification, 1);
    EXPECT_EQ(r.texts[0].vJustification, 3);
    EXPECT_EQ(Cp932ToWide(r.texts[1].text).value_or(L"?"), L"盛土");
    EXPECT_EQ(r.texts[1].vJustification, 2);
    // Comparing as UTF-8 keeps the check readable for a plain ASCII number.
    EXPECT_EQ(WideToUtf8(Cp932ToWide(r.texts[2].text).value_or(L"?")), "10.000");
    EXPECT_EQ(Cp932ToWide(r.texts[3].text).value_or(L"?"), L"押え盛土 (上流側) ");
    EXPECT_NEAR(r.arcs[0].angle1, 3.5 * 180.0 / M_PI, 1e-9);

    // Every text takes the style that Windows CAD programs draw in MS Gothic and LibreCAD in its
    // Japanese font "Unicode" (LibreCAD takes the font of a text from its style's name).
    EXPECT_EQ(r.styleFonts["Standard"], "msgothic.ttc");
    EXPECT_EQ(r.styleFonts["Unicode"], "msgothic.ttc");
    for (const DL_TextData& text : r.texts)
        EXPECT_EQ(text.style, "Unicode");

    // The header must declare the Shift_JIS code page, the DXF version and INSUNITS 6 (metres).
    // Each is searched with its group code and padding exactly as written.
    const std::string bytes = Bytes(path);
    EXPECT_NE(bytes.find("$DWGCODEPAGE\n  3\nANSI_932"), std::string::npos);
    EXPECT_NE(bytes.find("$ACADVER\n  1\nAC1015"), std::string::npos);
    EXPECT_NE(bytes.find("$INSUNITS\n 70\n6"), std::string::npos);
}

// The same sheet in millimetres: coordinates and text heights grow by 1000 (92 becomes 92000,
// height 1 becomes 1000), and INSUNITS changes to 4.
TEST_F(DxfWriterTest, MillimetreUnitScalesTheDrawing) {
    CadDrawing d;
    Fixture(d);
    d.SetUnit(1.0);
    const std::wstring path = PathOf("mm.dxf");
    ASSERT_EQ(d.Save(path), 1);
    ReadBack r;
    ASSERT_TRUE(Read(path, r));
    EXPECT_DOUBLE_EQ(r.polylines[0][0].first, 92000.0);
    EXPECT_NEAR(r.texts[0].height, 1000.0, 1e-9);
    EXPECT_NE(Bytes(path).find("$INSUNITS\n 70\n4"), std::string::npos);
}

// Each refusal must return 0, set a message naming the file and the reason, and create nothing.
// The cases run in order in one shared folder, and the final listing checks all of them together.
TEST_F(DxfWriterTest, FailedSaveLeavesTheExistingFileWhole) {
    CadDrawing d;
    Fixture(d);
    // Another format than DXF cannot be written.
    EXPECT_EQ(d.Save(PathOf("sheet.dwg")), 0);
    EXPECT_FALSE(d.LastError().empty());
    EXPECT_FALSE(fs::exists(dir / "sheet.dwg"));
    // A folder that does not exist.
    EXPECT_EQ(d.Save(PathOf("missing/sheet.dxf")), 0);
    EXPECT_EQ(d.LastError(),
              L"「" + PathOf("missing/sheet.dxf") + L"」を書き込めません。フォルダーがありません。");

    // A target that cannot be replaced keeps its bytes, and no temporary file stays behind.
    const fs::path target = dir / "taken.dxf";
    // A directory under the target's name makes the file impossible to put in place.
    fs::create_directories(target);
    EXPECT_EQ(d.Save(PathOf("taken.dxf")), 0);
    EXPECT_EQ(d.LastError(),
              L"「" + PathOf("taken.dxf") + L"」を書き込めません。同じ名前のフォルダーがあります。");
    EXPECT_TRUE(fs::is_directory(target));

    const fs::path old = dir / "old.dxf";
    std::ofstream(old) << "old";
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    // With the folder made read-only, neither a temporary file nor a replacement can be created in
    // it. The ordinary-user scope is held only around the Save call.
    fs::permissions(dir, readOnly);
    int saved = 1;
    {
        write_faults::AsOrdinaryUser user;
        saved = d.Save(PathOf("old.dxf"));
    }
    // Owner permissions come back before the checks, so TearDown can remove the folder even if an
    // expectation fails.
    fs::permissions(dir, fs::perms::owner_all);
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(d.LastError(),
              L"「" + PathOf("old.dxf") + L"」を書き込めません。フォルダーに書き込む権限がありません。");
    std::ifstream in(old);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "old");
    // Only the two entries this test made remain: no temporary file, no sheet.dwg and no partial
    // output.
    EXPECT_EQ(write_faults::FolderEntries(dir), (std::vector<std::string>{"old.dxf", "taken.dxf"}));

    // Upper-case extensions are DXF as well.
    EXPECT_EQ(d.Save(PathOf("upper.DXF")), 1);
}

TEST_F(DxfWriterTest, CharactersOutsideShiftJisAndForbiddenLayerCharacters) {
    CadDrawing d;
    d.Clear();
    d.DefineLayer(1, L"A/B表", L"A/B表");
    d.BindLayerPen(1, d.DefinePen(L"A/B表", 0, 3, 0, 0xFFFFFF));
    d.SetLayer(1);
    d.SetPen(1);  // the layer's own pen, selected by number
    // The emoji has no Shift_JIS form and the newline is not kept in a DXF text; the read-back
    // expects "?と 改行".
    d.Text(L"😀と\n改行", 0.0, 0.0, 2.5, 2.5, 0.0, 0.0, 0);
    d.EndFigure();
    const std::wstring path = PathOf("odd.dxf");
    ASSERT_EQ(d.Save(path), 1);
    ReadBack r;
    ASSERT_TRUE(Read(path, r));
    // "表" ends in byte 0x5C in Shift_JIS and stays whole; the slash becomes "_".
    const std::string layer = *WideToCp932(L"A_B表");
    EXPECT_EQ(r.layers.count(layer), 1u);
    ASSERT_EQ(r.texts.size(), 1u);
    EXPECT_EQ(Cp932ToWide(r.texts[0].text).value_or(L"!"), L"?と 改行");
    EXPECT_EQ(r.textAttributes[0].getLayer(), layer);
    // 256 colour and -1 lineweight are DXF's by-layer values, so selecting the layer's pen by
    // number still writes a by-layer entity.
    EXPECT_EQ(r.textAttributes[0].getColor(), 256);
    EXPECT_EQ(r.textAttributes[0].getWidth(), -1);
}

// DXF layer names are case-insensitive, so the second definition merges into the first. The first
// definition's width (code 1, giving 13) wins over code 9's 200.
TEST_F(DxfWriterTest, LayerNamesDifferingInCaseShareOneLayer) {
    CadDrawing d;
    d.Clear();
    d.DefineLayer(1, L"D-BGD", L"D-BGD");
    d.BindLayerPen(1, d.DefinePen(L"D-BGD", 0, 1, 0, 0xFFFFFF));
    d.DefineLayer(2, L"d-bgd", L"d-bgd");
    d.BindLayerPen(2, d.DefinePen(L"d-bgd", 0, 9, 0, 0xFFFFFF));
    d.SetLayer(2);
    d.SetPen(-1);
    d.BeginPolyline();
    d.AddVertex(0, 0);
    d.AddVertex(1, 1);
    d.EndFigure();
    const std::wstring path = PathOf("case.dxf");
    ASSERT_EQ(d.Save(path), 1);
    ReadBack r;
    ASSERT_TRUE(Read(path, r));
    // "0" plus the single merged layer.
    EXPECT_EQ(r.layers.size(), 2u);
    EXPECT_EQ(r.layers["D-BGD"].width, 13);
    EXPECT_EQ(r.polylineAttributes.at(0).getLayer(), "D-BGD");
}

}  // namespace dxfwritertest
