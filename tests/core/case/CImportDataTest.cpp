// The import work area: DXF drawings written with dxflib and common terrain XML read into it,
// the layers, rounding, caps and site range, and reads that must change nothing.
#include <dxflib/dl_dxf.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/case/CCase.h"
#include "core/case/CImportData.h"
#include "core/exchange/CTCmnStructure.h"
#include "core/model/SystemManage.h"
#include "platform/DxfReader.h"
#include "tests/core/exchange/ExchangeTestHelpers.h"

namespace cimportdatatest {

using Points = std::vector<std::pair<double, double>>;

struct Figure {
    std::string layer;
    Points points;
    bool line = false;  // a LINE entity (two points) rather than a polyline
};

// A DXF of the figures through dxflib: R2000 writes LWPOLYLINE, R12 POLYLINE with VERTEX.
void WriteDxf(const std::string& path, const std::vector<Figure>& figures, DL_Codes::version version) {
    DL_Dxf dxf;
    std::unique_ptr<DL_WriterA> dw(dxf.out(path.c_str(), version));
    ASSERT_NE(dw, nullptr);
    dxf.writeHeader(*dw);
    dw->sectionEnd();
    dw->sectionEntities();
    for (const Figure& f : figures) {
        const DL_Attributes attributes(f.layer, 256, -1, -1, "BYLAYER");
        if (f.line) {
            dxf.writeLine(*dw,
                          DL_LineData(f.points[0].first, f.points[0].second, 0, f.points[1].first,
                                      f.points[1].second, 0),
                          attributes);
            continue;
        }
        dxf.writePolyline(*dw, DL_PolylineData(static_cast<int>(f.points.size()), 0, 0, 0), attributes);
        for (const auto& [x, y] : f.points)
            dxf.writeVertex(*dw, DL_VertexData(x, y, 0, 0));
        dxf.writePolylineEnd(*dw);
    }
    dw->sectionEnd();
    dw->dxfEOF();
    dw->close();
}

Points PointsOf(const CDPoly& poly) {
    Points out;
    for (int i = 0; i < poly.GetSize(); ++i)
        out.emplace_back(poly.GetAt(i)->x, poly.GetAt(i)->y);
    return out;
}

// Coordinates rounded to 1 mm equal the written decimals to far below that.
void ExpectPoints(const CDPoly& poly, const Points& expected) {
    const Points actual = PointsOf(poly);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].first, expected[i].first, 1e-9) << "point " << i;
        EXPECT_NEAR(actual[i].second, expected[i].second, 1e-9) << "point " << i;
    }
}

Points Ramp(double x0, double x1, int n) {
    Points out;
    for (int i = 0; i < n; ++i)
        out.emplace_back(x0 + (x1 - x0) * i / (n - 1), 1.0);
    return out;
}

class ImportDataTest : public ExchangeFileTest {
protected:
    void SetUp() override {
        ExchangeFileTest::SetUp();
        SystemManage::SetSystemFolderForTesting(Path("SystemData"));
        m_savedLast = SystemManage::GetLastImportFile();
        SystemManage::SetLastImportFile(L"");
        target.m_PrmGrid.m_dGridPitchX = 10;
        target.m_PrmGrid.m_dGridPitchY = 5;
        work.m_pTarget = &target;
    }
    void TearDown() override {
        SystemManage::SetLastImportFile(m_savedLast);
        SystemManage::SetSystemFolderForTesting(L"");
        ExchangeFileTest::TearDown();
    }
    std::wstring Dxf(const char* name, const std::vector<Figure>& figures,
                     DL_Codes::version version = DL_Codes::AC1015) {
        WriteDxf(WideToUtf8(Path(name)), figures, version);
        return Path(name);
    }

    CCase target;
    CImportData work;
    std::wstring m_savedLast;
};

// The example site: terrain from 3.2 to 96.4 and -1.5 to 27.0 with pitches 10 and 5. Both DXF
// flavours give the same work area; the last terrain figure wins, boundaries are numbered, the
// line layer and foreign layers are left out, and every point is rounded half up to 1 mm.
TEST_F(ImportDataTest, DxfTerrainGivesTerrainBoundariesAndTheSnappedSite) {
    const std::vector<Figure> figures = {
        {"QUOR_TERRAIN", {{0, 0}, {1, 1}}},
        {"quor_terrain", {{3.2, 10}, {12.3456, -1.0004}, {50, 27.0}, {96.4, 5.00049}}},
        {"QUOR_BOUNDARY", {{3.2, -1.5}, {96.4, -1.5}}},
        {"QUOR_LINE", {{0, 100}, {200, 100}}},
        {"OTHER", {{-500, -500}, {500, 500}}},
        {"QUOR_BOUNDARY", {{10, 0}, {20, 0}}, true},
    };
    for (DL_Codes::version version : {DL_Codes::AC1015, DL_Codes::AC1009}) {
        CImportData w;
        w.m_pTarget = &target;
        std::wstring message;
        ASSERT_TRUE(w.ReadCadFile(Dxf("site.dxf", figures, version), message)) << WideToUtf8(message);
        ExpectPoints(w.m_Tikei.m_groundLine, Points{{3.2, 10}, {12.346, -1.0}, {50, 27}, {96.4, 5.0}});
        ASSERT_EQ(w.m_Tikei.m_strata.GetSize(), 2);
        EXPECT_EQ(w.m_Tikei.m_strata.GetAt(0)->m_name, L"境界線 1");
        EXPECT_EQ(w.m_Tikei.m_strata.GetAt(1)->m_name, L"境界線 2");
        ExpectPoints(w.m_Tikei.m_strata.GetAt(1)->m_line, Points{{10, 0}, {20, 0}});
        EXPECT_EQ(w.m_Line.GetSize(), 0);
        ASSERT_TRUE(w.HasSite());
        EXPECT_DOUBLE_EQ(w.m_Site.m_dXmin, 0);
        EXPECT_DOUBLE_EQ(w.m_Site.m_dXmax, 100);
        EXPECT_DOUBLE_EQ(w.m_Site.m_dYmin, -5);
        EXPECT_DOUBLE_EQ(w.m_Site.m_dYmax, 30);
        EXPECT_FALSE(w.HasLoads());
    }
}

// Seepage-line mode reads the line layer only; region-line mode the boundaries only, which
// become unnamed blocks. Neither sets a site.
TEST_F(ImportDataTest, DxfLineAndRegionModesReadTheirLayerOnly) {
    const std::wstring path = Dxf("modes.dxf", {{"QUOR_TERRAIN", {{0, 0}, {10, 10}}},
                                                {"QUOR_BOUNDARY", {{0, 0}, {5, 0}, {5, 5}}},
                                                {"QUOR_LINE", {{1, 2}, {3, 4}}},
                                                {"QUOR_LINE", {{5, 6}, {7, 8.00051}}}});
    std::wstring message;
    work.m_nSoakMode = 1;
    ASSERT_TRUE(work.ReadCadFile(path, message));
    ExpectPoints(work.m_Line, Points{{5, 6}, {7, 8.001}});
    EXPECT_EQ(work.m_Tikei.m_groundLine.GetSize(), 0);
    EXPECT_EQ(work.m_Tikei.m_strata.GetSize(), 0);
    EXPECT_FALSE(work.HasSite());

    CImportData region;
    region.m_pTarget = &target;
    region.m_nRegionMode = 1;
    ASSERT_TRUE(region.ReadCadFile(path, message));
    EXPECT_EQ(region.m_Tikei.m_groundLine.GetSize(), 0);
    EXPECT_EQ(region.m_Line.GetSize(), 0);
    region.BoundariesToBlocks();
    ASSERT_EQ(region.m_Tikei.m_blocks.GetSize(), 1);
    ExpectPoints(region.m_Tikei.m_blocks.GetAt(0)->m_outline, Points{{0, 0}, {5, 0}, {5, 5}});
    EXPECT_TRUE(region.m_Tikei.m_blocks.GetAt(0)->m_prop.m_name.empty());
}

// 1000 points are taken whole; 1001 refuse the file with a message and keep the last import.
TEST_F(ImportDataTest, FiguresBeyondTheCapAreRefusedNotCut) {
    std::wstring message;
    ASSERT_TRUE(work.ReadCadFile(Dxf("ok.dxf", {{"QUOR_TERRAIN", Ramp(0, 999, 1000)}}), message));
    EXPECT_EQ(work.m_Tikei.m_groundLine.GetSize(), 1000);
    EXPECT_FALSE(work.ReadCadFile(Dxf("long.dxf", {{"QUOR_BOUNDARY", Ramp(0, 1000, 1001)}}), message));
    EXPECT_NE(message.find(L"1000"), std::wstring::npos);
    EXPECT_EQ(work.m_Tikei.m_groundLine.GetSize(), 1000);
    EXPECT_EQ(work.m_Tikei.m_strata.GetSize(), 0);
    // A terrain layer figure over the cap in seepage-line mode is not read, so not refused.
    CImportData line;
    line.m_nSoakMode = 1;
    EXPECT_TRUE(line.ReadCadFile(
        Dxf("mixed.dxf", {{"QUOR_TERRAIN", Ramp(0, 1000, 1001)}, {"QUOR_LINE", {{0, 0}, {1, 1}}}}), message));
}

// Refusals name their reason and leave an earlier import whole: the formats without a reader,
// a drawing without our layers, bytes that are no DXF.
TEST_F(ImportDataTest, RefusedFilesChangeNothing) {
    std::wstring message;
    ASSERT_TRUE(work.ReadCadFile(Dxf("first.dxf", {{"QUOR_TERRAIN", {{1, 1}, {2, 2}}}}), message));
    struct Case {
        const char* name;
        std::string bytes;
        const wchar_t* says;
    };
    const std::vector<Case> cases = {
        {"plan.dwg", "AC1015", L"DWG 形式のファイルは読み込めません。"},
        {"plan.P21", "ISO-10303-21;", L"P21 形式のファイルは読み込めません。"},
        {"plan.sfc", "x", L"SFC 形式のファイルは読み込めません。"},
        {"empty.dxf", "", L"DXF ファイルとして読み込めません。"},
        {"odd.dxf", "0\nSECTION\n2\n", L"DXF ファイルとして読み込めません。"},
        {"nan.dxf",
         "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nQUOR_TERRAIN\n10\nnan\n20\n0\n11\n1\n21\n1\n0\nENDSEC\n",
         L"数値として読めない座標"},
        {"cut.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nQUOR_TERRAIN\n10\n0\n20\n0\n11\n1\n21\n1\n",
         L"途中で終わっています"},
        {"long_layer.dxf",
         "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n" + std::string(1100, 'L') +
             "\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDSEC\n0\nEOF\n",
         L"1023 文字を超える画層名か座標"},
        {"nolayer.dxf",
         "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nA\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDSEC\n0\nEOF\n",
         L"QUOR_TERRAIN"},
    };
    for (const Case& c : cases) {
        WriteBytes(c.name, c.bytes);
        EXPECT_FALSE(work.ReadCadFile(Path(c.name), message)) << c.name;
        EXPECT_NE(message.find(c.says), std::wstring::npos) << c.name << ": " << WideToUtf8(message);
        SCOPED_TRACE(c.name);
        ExpectPoints(work.m_Tikei.m_groundLine, Points{{1, 1}, {2, 2}});
    }
}

// dxflib reads a line of up to 1023 characters whole and never returns from a longer one: the
// reader hands it a layer name or a number of that length and refuses one a character longer.
TEST(ImportDataLongLines, ReadUpTo1023CharactersAndRefusedBeyond) {
    const auto line = [](const std::string& layer, const std::string& x) {
        return "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n" + layer + "\n10\n" + x +
               "\n20\n0\n11\n1\n21\n1\n0\nENDSEC\n0\nEOF\n";
    };
    std::vector<DxfShape> shapes;
    std::wstring message;
    ASSERT_TRUE(ReadDxfShapes(line(std::string(1023, 'L'), "2"), shapes, message)) << WideToUtf8(message);
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].layer, std::string(1023, 'L'));
    // A number written with 1022 leading zeros is still read as itself.
    ASSERT_TRUE(ReadDxfShapes(line("A", std::string(1022, '0') + "2"), shapes, message));
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].points[0].first, 2.0);
    for (const std::string& bytes :
         {line(std::string(1024, 'L'), "2"), line("A", std::string(1023, '0') + "2")}) {
        EXPECT_FALSE(ReadDxfShapes(bytes, shapes, message));
        EXPECT_TRUE(shapes.empty());
        EXPECT_NE(message.find(L"1023 文字を超える"), std::wstring::npos) << WideToUtf8(message);
    }
}

// The site range from the extremes: snapped outward, 0 kept, a flat terrain widened by a pitch,
// pitches of 0 or less counted as 1.
TEST(ImportDataRange, ExtremesSnapOutwardToThePitches) {
    struct Case {
        Points ground;
        double px, py;
        double x0, x1, y0, y1;
    };
    const Case cases[] = {
        {{{3.2, -1.5}, {96.4, 27.0}}, 10, 5, 0, 100, -5, 30}, {{{0, 2}, {35, 12}}, 10, 5, 0, 40, 0, 15},
        {{{-12, 7}, {-3, 7}}, 10, 5, -20, 0, 5, 10},          {{{20, 10}, {20, 10}}, 10, 5, 20, 30, 10, 15},
        {{{0.4, 0.4}, {2.6, 1.2}}, 0, -1, 0, 3, 0, 2},
    };
    for (const Case& c : cases) {
        CDanmenTikei terrain;
        for (const auto& [x, y] : c.ground)
            terrain.m_groundLine.AddNew(x, y);
        CPrmGrid site;
        ASSERT_TRUE(CImportData::RangeFromTerrain(terrain, c.px, c.py, site));
        EXPECT_DOUBLE_EQ(site.m_dXmin, c.x0);
        EXPECT_DOUBLE_EQ(site.m_dXmax, c.x1);
        EXPECT_DOUBLE_EQ(site.m_dYmin, c.y0);
        EXPECT_DOUBLE_EQ(site.m_dYmax, c.y1);
    }
    CDanmenTikei empty;
    CPrmGrid site;
    EXPECT_FALSE(CImportData::RangeFromTerrain(empty, 10, 5, site));
}

TEST(ImportDataRound, HalfUpToAMillimetre) {
    EXPECT_DOUBLE_EQ(CImportData::RoundMilli(5.00049), 5.0);
    EXPECT_DOUBLE_EQ(CImportData::RoundMilli(12.3456), 12.346);
    EXPECT_DOUBLE_EQ(CImportData::RoundMilli(-1.0004), -1.0);
    EXPECT_DOUBLE_EQ(CImportData::RoundMilli(-1.0005), -1.0);
    EXPECT_EQ(CImportData::RoundMilli(0.0), 0.0);
    EXPECT_EQ(CImportData::RoundMilli(UNDEF_VALUE), UNDEF_VALUE);
}

// A structure with every kind of feature the import reads, in file order.
CTCmnStructure XmlOfEveryFeature(int loads) {
    CTCmnStructure xml;
    CTCmnJobSite site;
    site.SetSiteArea(-10, 90, -20, 40);
    site.SetSiteGrid(5, 5, 10, 10);
    xml.SetSite(site);
    auto add = [&xml](CTCmnFeature& f, const Points& pts) {
        for (const auto& [x, y] : pts) {
            CTCmnShape s;
            s.SetVertexXY(x, y);
            f.AddNewShape(s);
        }
        xml.AddNewFeature(f);
    };
    CTCmnFeature g1, g2, w1, w2, s1, s2, p0, p1;
    g1.SetGround(L"地表面", 0);
    add(g1, {{0, 10}, {20.0004, 20}, {40, 10}});
    g2.SetGround(L"二つ目", 0);
    add(g2, {{0, 0}, {1, 1}});
    w1.SetWater(L"浸潤線", 0, 9.81);
    add(w1, {{0, 8.5}, {40, 2}});
    w2.SetWater(L"二本目", 0, 9.81);
    add(w2, {{5, 5}, {6, 6}});
    s1.SetStratumLine(L"砂層", 0);
    add(s1, {{0, 5}, {40, 5}});
    p0.SetStratumPolygon(L"空", L"", 0, 0);
    add(p0, {});
    p1.SetStratumPolygon(L"盛土", L"砂質土", 0x123456, 0x00FF00);
    p1.SetStratumProp(18, 19, 12.5, 30, UNDEF_VALUE, UNDEF_VALUE, false);
    add(p1, {{0, 0}, {10, 0}, {10, 0}, {10, 5}, {0, 0}});
    s2.SetStratumLine(L"粘土層", 0);
    add(s2, {{0, 3}, {40, 3}});
    for (int i = 0; i < loads; ++i) {
        CTCmnFeature l;
        l.SetLoad(L"荷重", 0);
        l.SetLoadDist(i, i + 2, 10, 10.0015);
        xml.AddNewFeature(l);
    }
    xml.MakeVertex();
    return xml;
}

// The features of an XML file: the first ground and water feature, boundaries numbered over the
// read, polygons numbered from 2 with their soils, the first ten loads averaged to 1/1000.
TEST_F(ImportDataTest, XmlFeaturesFillTheWorkArea) {
    std::wstring message;
    ASSERT_TRUE(work.ReadXmlStructure(XmlOfEveryFeature(12), message));
    ExpectPoints(work.m_Tikei.m_groundLine, Points{{0, 10}, {20.0, 20}, {40, 10}});
    ExpectPoints(work.m_Line, Points{{0, 8.5}, {40, 2}});
    ASSERT_EQ(work.m_Tikei.m_strata.GetSize(), 2);
    EXPECT_EQ(work.m_Tikei.m_strata.GetAt(0)->m_name, L"境界線 1");
    EXPECT_EQ(work.m_Tikei.m_strata.GetAt(1)->m_name, L"境界線 2");
    ExpectPoints(work.m_Tikei.m_strata.GetAt(1)->m_line, Points{{0, 3}, {40, 3}});
    ASSERT_EQ(work.m_Tikei.m_blocks.GetSize(), 1);
    const CSpBlock& block = *work.m_Tikei.m_blocks.GetAt(0);
    EXPECT_EQ(block.m_prop.m_id, L"TOVEKXML000003");
    EXPECT_EQ(block.m_prop.m_name, L"盛土");
    EXPECT_EQ(block.m_prop.m_soilName, L"砂質土");
    EXPECT_EQ(block.m_prop.m_color, 0x00FF00);
    EXPECT_EQ(block.m_prop.m_gammaT, 18);
    EXPECT_EQ(block.m_prop.m_gammaSat, 19);
    EXPECT_EQ(block.m_prop.m_cDash, 12.5);
    EXPECT_EQ(block.m_prop.m_phiDash, 30);
    // Consecutive repeats go; the closing repeat of the first point stays.
    ExpectPoints(block.m_outline, Points{{0, 0}, {10, 0}, {10, 5}, {0, 0}});
    EXPECT_TRUE(block.m_innerPoint.IsValid());
    ASSERT_TRUE(work.HasSite());
    EXPECT_EQ(work.m_Site.m_dXmin, -10);
    EXPECT_EQ(work.m_Site.m_dXmax, 90);
    EXPECT_EQ(work.m_Site.m_dYmin, -20);
    EXPECT_EQ(work.m_Site.m_dYmax, 40);
    ASSERT_TRUE(work.HasLoads());
    for (int i = 0; i < CImportData::LOAD_COUNT; ++i) {
        EXPECT_EQ(work.m_Load[i].use, 1);
        EXPECT_EQ(work.m_Load[i].x1, i);
        EXPECT_EQ(work.m_Load[i].x2, i + 2);
        EXPECT_DOUBLE_EQ(work.m_Load[i].q, 10.001);  // (10 + 10.0015) / 2 = 10.00075
    }
    // Loads the file does not fill come back not in use, their values undefined.
    CImportData few;
    ASSERT_TRUE(few.ReadXmlStructure(XmlOfEveryFeature(2), message));
    EXPECT_EQ(few.m_Load[2].use, 0);
    EXPECT_EQ(few.m_Load[2].x1, UNDEF_VALUE);
    EXPECT_EQ(few.m_Load[2].q, UNDEF_VALUE);
    EXPECT_EQ(few.m_Load[2].normal, 1);
}

// A file without a usable site range takes the range of its terrain; one with neither leaves the
// site unset, so that callers keep the case's drawing area.
TEST_F(ImportDataTest, XmlWithoutASiteNeverHandsOnAnUnsetRange) {
    CTCmnStructure xml = XmlOfEveryFeature(0);
    CTCmnJobSite site;
    site.SetSiteArea(UNDEF_VALUE, UNDEF_VALUE, UNDEF_VALUE, UNDEF_VALUE);
    xml.SetSite(site);
    std::wstring message;
    ASSERT_TRUE(work.ReadXmlStructure(xml, message));
    ASSERT_TRUE(work.HasSite());
    EXPECT_EQ(work.m_Site.m_dXmin, 0);
    EXPECT_EQ(work.m_Site.m_dXmax, 40);
    EXPECT_EQ(work.m_Site.m_dYmin, 0);
    EXPECT_EQ(work.m_Site.m_dYmax, 20);

    CTCmnStructure bare;
    bare.SetSite(site);
    CImportData none;
    ASSERT_TRUE(none.ReadXmlStructure(bare, message));
    EXPECT_FALSE(none.HasSite());
}

TEST_F(ImportDataTest, XmlLinesBeyondTheCapAreRefused) {
    CTCmnStructure xml;
    CTCmnFeature g;
    g.SetGround(L"地表面", 0);
    for (const auto& [x, y] : Ramp(0, 1000, 1001)) {
        CTCmnShape s;
        s.SetVertexXY(x, y);
        g.AddNewShape(s);
    }
    xml.AddNewFeature(g);
    xml.MakeVertex();
    std::wstring message;
    EXPECT_FALSE(work.ReadXmlStructure(xml, message));
    EXPECT_NE(message.find(L"地表面の点数が 1000 を超えています"), std::wstring::npos);
    EXPECT_FALSE(work.IsRead());
}

// Through the file selection: the chosen file becomes the remembered import file and later CAD
// selections start in its folder; Cancel changes nothing; the loads reach the case only by SetLoads.
TEST_F(ImportDataTest, XmlThroughTheFileSelectionRemembersTheFile) {
    std::wstring message;
    ASSERT_TRUE(XmlOfEveryFeature(3).WriteXmlFile(Path("site.xml"), message));
    m_host.answer.clear();
    EXPECT_FALSE(work.ReadXML());
    EXPECT_FALSE(work.IsRead());
    m_host.answer = Path("site.xml");
    ASSERT_TRUE(work.ReadXML());
    EXPECT_EQ(SystemManage::GetLastImportFile(), Path("site.xml"));
    EXPECT_EQ(target.m_PrmLoad.m_Load[0].use, 0);
    work.SetLoads();
    EXPECT_EQ(target.m_PrmLoad.m_Load[0].use, 1);
    EXPECT_EQ(target.m_PrmLoad.m_Load[2].x1, 2);

    m_host.answer = Dxf("t.dxf", {{"QUOR_TERRAIN", {{0, 0}, {5, 5}}}});
    ASSERT_TRUE(work.ReadCAD());
    ASSERT_EQ(m_host.dialogs.size(), 3u);
    EXPECT_EQ(m_host.dialogs[2].initialPath, Utf8ToWide(m_dir.string()) + L"/*.dxf");
    EXPECT_FALSE(work.HasLoads());
    // The survey program's files have no reader here.
    EXPECT_FALSE(work.ReadQKS());
    ASSERT_FALSE(m_host.messages.empty());
    EXPECT_NE(m_host.messages.back().find(L"Brevalt のファイルは、このプログラムでは読み込めません。"),
              std::wstring::npos);
}

}  // namespace cimportdatatest
