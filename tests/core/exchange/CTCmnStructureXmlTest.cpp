/*
 * Tests CTCmnStructure's XML export and import end to end. A structure is built in memory and
 * written with WriteXMLDirect into the fixture's folder. The result is then either compared byte
 * for byte with pinned CP932 text, or read back with ReadXMLDirect and compared field by field.
 * Hand-written files, as another program might produce them, pin the reader's version rules, list
 * parsing, vertex number mapping and refusals. The fixture's m_host records every message and file
 * dialog, so tests also check that a refusal reports exactly one message and leaves the structure,
 * its remembered path and any existing file as they were.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ExchangeTestHelpers.h"
#include "core/exchange/CTCmnStructure.h"
#include "core/model/CXmlNode.h"
#include "tests/platform/WriteFaults.h"

namespace ctcmnstructurexmltest {

// Unset marker. The writer mostly leaves an empty item for it or drops the element, and the reader
// yields it for absent or unreadable items, so tests compare fields with U to show a value was not
// read.
constexpr double U = UNDEF_VALUE;
// Exact text of the single message shown for a file refused as not being this format; it is
// compared verbatim, so it must match the reader's wording character for character.
const std::wstring kNotTerrain = L"トヴェク共通地形データ(XML形式) に対応したデータではありません。";

// A failed conversion records a non-fatal test failure and returns an empty string, so the
// comparison that follows fails visibly instead of crashing.
std::string Cp932(const std::wstring& text) {
    auto bytes = WideToCp932(text);
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or(std::string());
}

// Expected file bytes: the Shift_JIS declaration, then every line (the last one included) ended by
// CRLF, all encoded as CP932, which is the layout the writer produces.
std::string Lines(const std::vector<std::wstring>& lines) {
    std::wstring text = L"<?xml version=\"1.0\" encoding=\"Shift_JIS\" ?>\r\n";
    for (const auto& l : lines)
        text += l + L"\r\n";
    return Cp932(text);
}

// Only the coordinates are set; the point gets its vertex number when MakeVertex runs over the
// whole structure.
CTCmnShape PointAt(double x, double y) {
    CTCmnShape s;
    s.SetVertexXY(x, y);
    return s;
}

// Adds one point shape per pair, in the order given, so shape indices follow the list.
void AddPoints(CTCmnFeature& f, std::initializer_list<std::pair<double, double>> pts) {
    for (const auto& [x, y] : pts)
        f.AddNewShape(PointAt(x, y));
}

// A case's section as the export of a case fills it.
CTCmnStructure SampleCase() {
    // Features are added in a fixed order (ground, stratum line, stratum polygon, water, load) at
    // indices 0 to 4; the round-trip test appends after them and addresses features by index.
    CTCmnStructure st;
    st.SetApp(L"Quor", L"3.01", L"");
    CTCmnJobSite site;
    site.SetSiteName(L"○○ため池");
    site.SetLineName(L"No.1");
    site.SetCaseName(L"ケース1");
    // The comment holds & and <, which the file must escape and the reader must restore; the
    // read-back check below expects it unchanged.
    site.SetComment(0, L"R&D <試算>");
    site.SetSiteArea(0, 100, 0, 50);
    site.SetSiteGrid(10, 10, 10, 10);
    site.SetSiteAutoGrid(0, 10);
    st.SetSite(site);

    CTCmnFeature ground;
    ground.SetGround(L"地表面", 0);
    AddPoints(ground, {{0, 10}, {20, 10}, {30, 15.5}, {50, 15.5}});
    st.AddNewFeature(ground);
    CTCmnFeature line;
    line.SetStratumLine(L"盛土", 0);
    AddPoints(line, {{20, 10}, {50, 10}});
    st.AddNewFeature(line);
    CTCmnFeature polygon;
    polygon.SetStratumPolygon(L"盛土", L"砂質土", 0, RGB(255, 200, 0));
    // Arguments are gammaT, gammaS, strengthC, strengthPhi, masatuN, masatuTaup, taupOnly; the two
    // U values drop MASATU_N and MASATU_TAUP from the file.
    polygon.SetStratumProp(19, 20, 10, 30, U, U, false);
    // The ring closes on its first point, so its fifth shape shares vertex number 1 with the
    // first.
    AddPoints(polygon, {{20, 10}, {30, 15.5}, {50, 15.5}, {50, 10}, {20, 10}});
    st.AddNewFeature(polygon);
    CTCmnFeature water;
    water.SetWater(L"浸潤線", 0xff0000, 9.81);
    AddPoints(water, {{0, 12.345}, {25, 11}});
    st.AddNewFeature(water);
    CTCmnFeature load;
    load.SetLoad(L"荷重1", 0x00ff00);
    // All four distributed values are set, which the writer needs before it writes LOAD_DIST;
    // IsLoadDist holds after reading back.
    load.SetLoadDist(30, 40, 10, 10);
    load.SetLoadModel(true, false, true);
    st.AddNewFeature(load);
    // Must run after every feature is added. Points with equal coordinates share a number in
    // first-seen order, giving 7 vertices: (0,10)=0, (20,10)=1, (30,15.5)=2, (50,15.5)=3,
    // (50,10)=4, (0,12.345)=5, (25,11)=6.
    st.MakeVertex();
    return st;
}

using TerrainXmlFile = ExchangeFileTest;

// A default structure still writes every section: empty text elements, unset area, grid and
// factor-of-safety items as bare commas, an empty vertex list and no FEATURE element.
TEST_F(TerrainXmlFile, ResetStructureWritesThePinnedBytes) {
    CTCmnStructure st;
    ASSERT_TRUE(st.WriteXMLDirect(Path("reset.xml")));
    std::vector<std::wstring> lines = {L"<TOVEK_APP_COMMON_DATASTRUCTURE>",
                                       L" <FILE_VERSION>1.42</FILE_VERSION>",
                                       L" <APPLICATION>",
                                       L"  <APP_NAME></APP_NAME>",
                                       L"  <APP_VER></APP_VER>",
                                       L"  <NOTE></NOTE>",
                                       L" </APPLICATION>",
                                       L" <SITE>",
                                       L"  <SITE_NAME></SITE_NAME>",
                                       L"  <LINE_NAME></LINE_NAME>",
                                       L"  <CASE_NAME></CASE_NAME>",
                                       L"  <NOTE></NOTE>",
                                       L"  <COMMENT_LIST>"};
    // Ten comment slots are written whether or not they hold text.
    for (int i = 0; i < 10; ++i)
        lines.push_back(L"   <COMMENT></COMMENT>");
    for (const wchar_t* l :
         {L"  </COMMENT_LIST>", L"  <AREA>,,,</AREA>", L"  <GRID>,,,</GRID>", L"  <AUTOAREA>0</AUTOAREA>",
          L" </SITE>", L" <VERTEX_LIST>", L" </VERTEX_LIST>", L" <COND>", L"  <QUAKEFLAG>0</QUAKEFLAG>",
          L"  <FSP>,</FSP>", L"  <RRMETHOD>0</RRMETHOD>", L" </COND>",
          L"</TOVEK_APP_COMMON_DATASTRUCTURE>"}) {
        lines.push_back(l);
    }
    // Byte-exact: the declaration, one space of indent per level and CRLF endings all count.
    EXPECT_EQ(ReadBytes("reset.xml"), Lines(lines));
    // A successful write makes the written path the remembered file.
    EXPECT_EQ(st.GetXmlFile(), Path("reset.xml"));
    EXPECT_TRUE(m_host.messages.empty());
}

// The pinned file lives in the test data folder; any intended change to the writer's layout or
// number formats must update it together with this test.
TEST_F(TerrainXmlFile, SampleCaseWritesThePinnedCp932File) {
    CTCmnStructure st = SampleCase();
    ASSERT_TRUE(st.WriteXMLDirect(Path("case.xml")));
    std::string pinned;
    ASSERT_TRUE(ReadWholeFile(std::string(QUOR_TEST_DATA_DIR) + "/exchange/sample_case.xml", pinned));
    const std::string written = ReadBytes("case.xml");
    EXPECT_EQ(written, pinned);
    // 地表面 in CP932: the second byte of 表 is a backslash, which must pass unchanged.
    EXPECT_NE(written.find("<NAME>\x92\x6e\x95\x5c\x96\xca</NAME>"), std::string::npos);

    // And it reads back into the same structure.
    CTCmnStructure back;
    ASSERT_TRUE(back.ReadXMLDirect(Path("case.xml")));
    EXPECT_EQ(back.site.GetComment(0), L"R&D <試算>");
    // Seven vertices, as traced where SampleCase calls MakeVertex.
    EXPECT_EQ(back.GetSizeVertex(), 7);
    EXPECT_EQ(back.GetSizeFeature(), 5);
    // Vertex 5 is the water line's first point (0,12.345); its Y keeps all three decimals.
    EXPECT_EQ(back.GetAtVertex(5)->GetY(), 12.345);
    // The polygon's closing point (20,10) is the same vertex as its first.
    EXPECT_EQ(back.GetAtFeature(2)->GetAtShape(4)->GetVertexNum(), 1);
    EXPECT_EQ(back.GetAtFeature(2)->paintColor, RGB(255, 200, 0));
    EXPECT_TRUE(back.GetAtFeature(4)->IsLoadDist());
}

// Each fragment pins one formatting rule of the writer; neighbouring elements are included so
// their order is checked too.
TEST_F(TerrainXmlFile, ValueFormats) {
    CTCmnStructure st;
    CTCmnVertex v;
    // SetXY takes number, X, Y; number 7 with X unset writes "7,,2.500", Y with three decimals.
    v.SetXY(7, U, 2.5);
    st.AddNewVertex(v);
    v.SetXY(-1, 1, 1);  // never written
    st.AddNewVertex(v);
    CTCmnFeature red;
    // A line colour of 255 is written as six lowercase hex digits "0000ff" and white as "ffffff";
    // the empty geology still writes an empty GEOLOGY_NAME.
    red.SetStratumPolygonHara(L"a", L"", 255, RGB(255, 255, 255));
    // Precision differs per property: 18.0005 is written 18.000 (three decimals), 35.12345 as
    // 35.1234 (four), 12.5 as 12 (none). The U values drop GAMMA_T, STRENGTH_C and MASATU_TAUP,
    // and true writes TAUP_ONLY 1.
    red.SetStratumProp(U, 18.0005, U, 35.12345, 12.5, U, true);
    st.AddNewFeature(red);
    CTCmnFeature unknown;
    // An unknown type writes an empty PROPERTY, so the line colour set below does not reach the
    // file.
    unknown.featureType = L"FT_OTHER";
    unknown.lineColor = 0x123456;
    st.AddNewFeature(unknown);
    CTCmnFeature concent;
    concent.SetLoad(L"p", 0);
    // X is written with three decimals, Q with two, and the angle type 2 as ANGLE_TYPE; the model
    // flags were never set and come out 1,1,1.
    concent.SetLoadConcent(1.5, 20, 2, U);
    concent.SetLoadCalcAdd(false, true);
    st.AddNewFeature(concent);
    CTCmnFeature missing;  // a distributed load short of one value writes neither load element
    missing.SetLoad(L"q", 0);
    // Being one value short, this load writes only ANGLE_TYPE 3 and the model flags.
    missing.SetLoadDist(1, 2, 3, U);
    st.AddNewFeature(missing);
    CTCmnFeature circle;
    circle.SetCartoon(L"c", 0);
    circle.SetCartoonCircle(1, 2, 3);
    CTCmnShape arc;
    arc.SetVertex(7, 0, 0);
    // SetType takes arc type then strength type; with no angles set the ARC holds only
    // CENTER_RADIUS.
    arc.SetType(2, 0);
    arc.SetArc(1, 2, 3.25);
    arc.SetText(L"t");
    circle.AddNewShape(arc);
    // Angles are written with five decimals, 0.123456 as 0.12346; types of -1 and an empty text
    // drop ARC_TYPE, STRENGTH_TYPE and TEXT for this point.
    arc.SetArc(1, 2, 3.25, 0.123456, -1);
    arc.SetType(-1, -1);
    arc.SetText(L"");
    circle.AddNewShape(arc);
    arc.SetVertexNum(-1);  // writes no group
    circle.AddNewShape(arc);
    st.AddNewFeature(circle);
    CTCmnCondition cond;
    // A quake flag of 2 and the rrMethod of 5 below are both written as 1; only fsp is set, so FSP
    // ends with an empty second item, and kh gets three decimals.
    cond.SetQuake(2);
    cond.SetFsp(1.2);
    cond.SetKh(0.15);
    cond.SetRRMethod(5);
    st.SetCond(cond);
    CTCmnJobSite site;
    // Area items get three decimals (12.34567 as 12.346), grid items one (0.25 as 0.2); the
    // autoArea of 3 below is written 1 and deltaY 2.25 as 2.2.
    site.SetSiteArea(U, 12.34567, -5, U);
    site.SetSiteGrid(5, U, 0.25, 10);
    site.SetSiteAutoGrid(3, 2.25);
    st.SetSite(site);
    ASSERT_TRUE(st.WriteXMLDirect(Path("f.xml")));
    const std::string w = ReadBytes("f.xml");

    for (const char* expected : {
             "  <VERTEX>7,,2.500</VERTEX>\r\n </VERTEX_LIST>",
             "<LINE_COLOR>0000ff</LINE_COLOR>\r\n   <PAINT_COLOR>ffffff</PAINT_COLOR>\r\n"
             "   <GAMMA_S>18.000</GAMMA_S>\r\n   <STRENGTH_PHI>35.1234</STRENGTH_PHI>\r\n"
             "   <MASATU_N>12</MASATU_N>\r\n   <TAUP_ONLY>1</TAUP_ONLY>\r\n   <GEOLOGY_NAME></GEOLOGY_NAME>",
             "<FEATURE_TYPE>FT_OTHER</FEATURE_TYPE>\r\n  <PROPERTY>\r\n  </PROPERTY>\r\n </FEATURE>",
             "<ANGLE_TYPE>2</ANGLE_TYPE>\r\n   <LOAD_CONCENT>1.500,"
             "-900000000000000066309858349023232.0,20.00</LOAD_CONCENT>\r\n"
             "   <LOAD_MODEL>1,1,1</LOAD_MODEL>\r\n   <LOAD_CALCADD>0,1</LOAD_CALCADD>",
             "<NAME>q</NAME>\r\n  <FEATURE_TYPE>FT_LOAD</FEATURE_TYPE>\r\n  <PROPERTY>\r\n"
             "   <LINE_COLOR>000000</LINE_COLOR>\r\n   <ANGLE_TYPE>3</ANGLE_TYPE>\r\n   <LOAD_MODEL>",
             "<CARTOON_CIRCLE>1.000,2.000,3.000</CARTOON_CIRCLE>\r\n  </PROPERTY>\r\n  <SHAPE>\r\n"
             "   <VERTEX_NUM>7</VERTEX_NUM>\r\n   <ARC_TYPE>2</ARC_TYPE>\r\n   "
             "<STRENGTH_TYPE>0</STRENGTH_TYPE>\r\n"
             "   <ARC>\r\n    <CENTER_RADIUS>1.000,2.000,3.250</CENTER_RADIUS>\r\n   </ARC>\r\n"
             "   <TEXT>t</TEXT>\r\n   <VERTEX_NUM>7</VERTEX_NUM>\r\n   <ARC>\r\n"
             "    <CENTER_RADIUS>1.000,2.000,3.250</CENTER_RADIUS>\r\n    <ANGLE>0.12346,-1.00000</ANGLE>\r\n"
             "   </ARC>\r\n  </SHAPE>\r\n </FEATURE>",
             "<AREA>,12.346,-5.000,</AREA>\r\n  <GRID>5.0,,0.2,10.0</GRID>\r\n  <AUTOAREA>1</AUTOAREA>\r\n"
             "  <DELTAY>2.2</DELTAY>",
             "<QUAKEFLAG>1</QUAKEFLAG>\r\n  <FSP>1.200,</FSP>\r\n  <KH>0.150</KH>\r\n  "
             "<RRMETHOD>1</RRMETHOD>",
         }) {
        // Fragments may lie anywhere in the file; a failing fragment is printed with the failure.
        EXPECT_NE(w.find(expected), std::string::npos) << expected;
    }
    // U values and the short distributed load leave these elements out entirely.
    EXPECT_EQ(w.find("<GAMMA_T>"), std::string::npos);
    EXPECT_EQ(w.find("<MASATU_TAUP>"), std::string::npos);
    EXPECT_EQ(w.find("<LOAD_DIST>"), std::string::npos);
    // The vertex numbered -1 at (1,1) must not appear in the list.
    EXPECT_EQ(w.find(",1.000,1.000"), std::string::npos);
}

// Every value that survives the writer's precision must read back equal; values that lose digits
// are checked against their rounded form.
TEST_F(TerrainXmlFile, WriteThenReadGivesTheSameStructure) {
    CTCmnStructure st = SampleCase();
    // The app name holds & and < as text and must be escaped on write.
    st.SetApp(L"他社 & <App>", L"2.0", L"note");
    CTCmnJobSite site;
    st.GetSite(site);
    // The note holds a closing and an opening tag as text. Written unescaped, it would end NOTE
    // early and add a second SITE_NAME, which the end of this test counts.
    site.SetSiteNote(L"</NOTE><SITE_NAME>x</SITE_NAME>");
    for (int i = 0; i < 10; ++i)
        site.SetComment(i, L"c" + std::to_wstring(i) + L" &amp; &lt;");
    // gridX 2.25 and gridY 0.04 lose digits at one decimal; see the checks after reading.
    site.SetSiteGrid(2.25, 0.04, 5, 5);
    st.SetSite(site);
    CTCmnCondition cond;
    cond.SetQuake(1);
    cond.SetFsp(1.2);
    cond.SetFspQ(1.0);
    cond.SetKh(0.15);
    cond.SetRRMethod(1);
    st.SetCond(cond);

    CTCmnFeature hara;
    hara.SetGroundHara(L"原", 0x010203);
    AddPoints(hara, {{0, 10}, {1.23449, 2}});
    st.AddNewFeature(hara);
    CTCmnFeature poly;
    // Name and geology hold <, > and &, which must survive the round trip.
    poly.SetStratumPolygonHara(L"基礎<1>", L"粘性土&砂", 0x0a0b0c, 0x112233);
    poly.SetStratumProp(17.5, 18.25, 12.3456, 28.12345, 3, 4.5, true);
    AddPoints(poly, {{0, 10}, {5, 5}, {0, 10}});
    st.AddNewFeature(poly);
    // Adds one slide and one teikyaku feature through member pointers, with the same name, colour
    // and points; they become features 7 and 8.
    for (auto setter : {&CTCmnFeature::SetSlide, &CTCmnFeature::SetTeikyaku}) {
        CTCmnFeature f;
        (f.*setter)(L"線", 0xabcdef);
        AddPoints(f, {{3, 3}, {4, 4}});
        st.AddNewFeature(f);
    }
    CTCmnFeature concent;
    concent.SetLoad(L"集中", 0x00ff00);
    // Arguments are x1, q1, angle type, angle; their rounding is checked on feature 9 after
    // reading.
    concent.SetLoadConcent(12.3456, 50.555, 1, 30.25);
    concent.SetLoadModel(false, true, false);
    concent.SetLoadCalcAdd(true, false);
    st.AddNewFeature(concent);
    CTCmnFeature mark;
    mark.SetCartoon(L"印", 0);
    mark.SetCartoonLine();
    CTCmnShape s = PointAt(4, 4);
    s.SetType(1, 2);
    // Center, radius and two angles; the angles keep five decimals, so 3.14159265 comes back as
    // 3.14159.
    s.SetArc(1.5, 2.5, 3.5, 0.123456, 3.14159265);
    s.SetText(L"点A<&>");
    mark.AddNewShape(s);
    st.AddNewFeature(mark);
    // A feature with no shapes reads back with zero shapes, as feature 11.
    CTCmnFeature empty;
    empty.SetGround(L"空", 0);
    st.AddNewFeature(empty);
    // Runs last so the points of the features added here also get numbers.
    st.MakeVertex();

    ASSERT_TRUE(st.WriteXMLDirect(Path("rt.xml")));
    CTCmnStructure back;
    ASSERT_TRUE(back.ReadXMLDirect(Path("rt.xml")));
    EXPECT_TRUE(m_host.messages.empty());
    EXPECT_EQ(back.GetXmlFile(), Path("rt.xml"));
    // FILE_VERSION 1.42 as written reads as 142.
    EXPECT_EQ(back.GetReadVersion(), 142);
    EXPECT_EQ(back.appName, st.appName);
    EXPECT_EQ(back.appVer, st.appVer);
    EXPECT_EQ(back.appNote, st.appNote);

    const CTCmnJobSite& a = st.site;
    const CTCmnJobSite& b = back.site;
    EXPECT_EQ(b.siteName, a.siteName);
    EXPECT_EQ(b.lineName, a.lineName);
    EXPECT_EQ(b.caseName, a.caseName);
    EXPECT_EQ(b.siteNote, a.siteNote);
    EXPECT_EQ(b.comments, a.comments);
    EXPECT_EQ(b.autoArea, a.autoArea);
    EXPECT_EQ(b.deltaY, a.deltaY);
    EXPECT_EQ(b.areaX2, a.areaX2);
    EXPECT_EQ(b.gridX, 2.2);  // one decimal: 2.25 is written "2.2" (ties to even)
    // 0.04 written with one decimal reads back as 0.0.
    EXPECT_EQ(b.gridY, 0.0);
    EXPECT_EQ(b.labelY, 5.0);

    EXPECT_EQ(back.cond.quake, 1);
    EXPECT_EQ(back.cond.fsp, 1.2);
    EXPECT_EQ(back.cond.fspQ, 1.0);
    EXPECT_EQ(back.cond.kh, 0.15);
    EXPECT_EQ(back.cond.rrMethod, 1);

    ASSERT_EQ(back.GetSizeVertex(), st.GetSizeVertex());
    for (int i = 0; i < st.GetSizeVertex(); ++i) {
        // After reading, each vertex number equals its position in the list.
        EXPECT_EQ(back.GetAtVertex(i)->GetNum(), i);
        EXPECT_EQ(back.GetAtVertex(i)->GetX(), st.GetAtVertex(i)->GetX());
        EXPECT_EQ(back.GetAtVertex(i)->GetY(), st.GetAtVertex(i)->GetY());
    }
    ASSERT_EQ(back.GetSizeFeature(), st.GetSizeFeature());
    for (int i = 0; i < st.GetSizeFeature(); ++i) {
        const CTCmnFeature& f = *st.GetAtFeature(i);
        const CTCmnFeature& g = *back.GetAtFeature(i);
        SCOPED_TRACE(i);
        EXPECT_EQ(g.name, f.name);
        EXPECT_EQ(g.featureType, f.featureType);
        EXPECT_EQ(g.lineColor, f.lineColor);
        // Only stratum polygons are compared for geology and paint colour.
        if (f.IsStratumPolygon() || f.IsStratumPolygonHara()) {
            EXPECT_EQ(g.geology, f.geology);
            EXPECT_EQ(g.paintColor, f.paintColor);
        }
        ASSERT_EQ(g.GetSizeShape(), f.GetSizeShape());
        for (int k = 0; k < f.GetSizeShape(); ++k) {
            EXPECT_EQ(g.GetAtShape(k)->GetVertexNum(), f.GetAtShape(k)->GetVertexNum());
            EXPECT_EQ(g.GetAtShape(k)->GetVertexX(), U);  // points carry only their number
        }
    }
    const CTCmnFeature& p = *back.GetAtFeature(6);
    EXPECT_EQ(p.gammaT, 17.5);
    EXPECT_EQ(p.gammaS, 18.25);
    // strengthC keeps three decimals: 12.3456 reads back as 12.346.
    EXPECT_EQ(p.strengthC, 12.346);
    EXPECT_EQ(p.strengthPhi, 28.1234);  // 28.12345 lies just below the tie
    EXPECT_EQ(p.masatuN, 3.0);
    EXPECT_EQ(p.masatuTaup, 4.5);
    EXPECT_TRUE(p.taupOnly);
    // The water feature from SampleCase keeps gammaW 9.81.
    EXPECT_EQ(back.GetAtFeature(3)->gammaW, 9.81);
    const CTCmnFeature& c = *back.GetAtFeature(9);
    EXPECT_TRUE(c.IsLoadConcent());
    // X1 keeps three decimals and the angle one; 30.25 is exact in binary and ties to even as
    // 30.2.
    EXPECT_EQ(c.loadX1, 12.346);
    EXPECT_EQ(c.loadQ1, 50.55);  // 50.555 is just below the tie in binary
    EXPECT_EQ(c.loadAngle, 30.2);
    EXPECT_EQ(c.angleType, 1);
    EXPECT_EQ(c.loadModel, (std::array<bool, 3>{false, true, false}));
    EXPECT_EQ(c.loadCalcAdd, (std::array<bool, 2>{true, false}));
    const CTCmnFeature& m = *back.GetAtFeature(10);
    EXPECT_TRUE(m.IsCartoonLine());
    const CTCmnShape& ms = *m.GetAtShape(0);
    EXPECT_EQ(ms.arcType, 1);
    EXPECT_EQ(ms.strengthType, 2);
    EXPECT_EQ(ms.arcCenterX, 1.5);
    EXPECT_EQ(ms.arcRadius, 3.5);
    EXPECT_EQ(ms.arcAngle1, 0.12346);
    EXPECT_EQ(ms.arcAngle2, 3.14159);
    EXPECT_EQ(ms.text, L"点A<&>");
    EXPECT_EQ(back.GetAtFeature(11)->GetSizeShape(), 0);

    // The escaped texts never made elements of their own.
    CXmlNode root;
    // OpenXml returns 1 on success; the file is parsed as a bare XML tree so elements can be
    // counted directly.
    ASSERT_EQ(root.OpenXml(Path("rt.xml")), 1);
    int sites = 0;
    // Walks from the first SITE_NAME through GetTagBrother; exactly one means the note's tag text
    // stayed text.
    for (CXmlNode* n = root.FindTag(L"SITE_NAME"); n != nullptr; n = n->GetTagBrother())
        ++sites;
    EXPECT_EQ(sites, 1);
}

// Vertices and points numbered -1 are skipped on write, so the file holds one of each, and reading
// it raises no missing-vertex error.
TEST_F(TerrainXmlFile, UnnumberedVerticesAndPointsAreLeftOut) {
    CTCmnStructure st;
    CTCmnVertex v;
    // Numbers are set directly through SetXY and SetVertex; MakeVertex is not called.
    v.SetXY(0, 1, 2);
    st.AddNewVertex(v);
    v.SetXY(-1, 3, 4);
    st.AddNewVertex(v);
    CTCmnFeature f;
    f.SetGround(L"g", 0);
    CTCmnShape s;
    s.SetVertex(0, 1, 2);
    f.AddNewShape(s);
    s.SetVertex(-1, 3, 4);
    f.AddNewShape(s);
    st.AddNewFeature(f);
    ASSERT_TRUE(st.WriteXMLDirect(Path("u.xml")));
    CTCmnStructure back;
    ASSERT_TRUE(back.ReadXMLDirect(Path("u.xml")));
    EXPECT_EQ(back.GetSizeVertex(), 1);
    ASSERT_EQ(back.GetAtFeature(0)->GetSizeShape(), 1);
    EXPECT_EQ(back.GetAtFeature(0)->GetAtShape(0)->GetVertexNum(), 0);
}

// ---------------------------------------------------------------------------------------------
// Reading other programs' files.

std::vector<std::wstring> VersionFile(const std::wstring& version) {
    // An empty version leaves an empty line instead of a FILE_VERSION element. The site gives both
    // LINE_NAME and CASE_NAME, and the polygon's NAME differs from its GEOLOGY_NAME, so the table
    // can tell which element each version reads.
    return {L"<TOVEK_APP_COMMON_DATASTRUCTURE>",
            version.empty() ? L"" : L"<FILE_VERSION>" + version + L"</FILE_VERSION>",
            L"<SITE><LINE_NAME>測線A</LINE_NAME><CASE_NAME>ケースB</CASE_NAME></SITE>",
            L"<FEATURE><NAME>粘土層</NAME><FEATURE_TYPE>FT_STRATUM_POLYGON</FEATURE_TYPE>",
            L"<PROPERTY><GEOLOGY_NAME>粘性土</GEOLOGY_NAME></PROPERTY></FEATURE>",
            L"<FEATURE><NAME>砂層</NAME><FEATURE_TYPE>FT_GROUND</FEATURE_TYPE></FEATURE>",
            L"</TOVEK_APP_COMMON_DATASTRUCTURE>"};
}

// The version text times 100, truncated, is the read version: "0.999" gives 99. Missing,
// non-numeric and overflowing texts fall back to 142; a leading blank and trailing letters are
// ignored, so " 1.0abc" gives 100.
TEST_F(TerrainXmlFile, VersionRules) {
    struct Case {
        const wchar_t* version;
        int read;
        const wchar_t* caseName;
        const wchar_t* geology0;
        const wchar_t* geology1;
    };
    // Version 100 takes the case name from LINE_NAME while 99 and 119 take CASE_NAME. Below 120
    // each feature's geology comes from its NAME; from 120 on it comes from GEOLOGY_NAME, which
    // the ground feature lacks.
    const Case cases[] = {
        {L"1.00", 100, L"測線A", L"粘土層", L"砂層"},    {L"1.19", 119, L"ケースB", L"粘土層", L"砂層"},
        {L"1.20", 120, L"ケースB", L"粘性土", L""},      {L"1.42", 142, L"ケースB", L"粘性土", L""},
        {L"0.999", 99, L"ケースB", L"粘土層", L"砂層"},  {L"", 142, L"ケースB", L"粘性土", L""},
        {L"版", 142, L"ケースB", L"粘性土", L""},        {L"1e300", 142, L"ケースB", L"粘性土", L""},
        {L" 1.0abc", 100, L"測線A", L"粘土層", L"砂層"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(WideToUtf8(k.version));
        CTCmnStructure st;
        ASSERT_TRUE(st.ReadXMLDirect(WriteLines("v.xml", VersionFile(k.version))));
        EXPECT_EQ(st.GetReadVersion(), k.read);
        EXPECT_EQ(st.site.caseName, k.caseName);
        ASSERT_EQ(st.GetSizeFeature(), 2);
        EXPECT_EQ(st.GetAtFeature(0)->geology, k.geology0);
        EXPECT_EQ(st.GetAtFeature(1)->geology, k.geology1);
    }
}

// Lists with extra items use the leading ones, short lists leave the rest unset, unknown children
// are skipped, and unreadable numbers stay unset.
TEST_F(TerrainXmlFile, ListValuesTakeTheLeadingItems) {
    CTCmnStructure st;
    ASSERT_TRUE(st.ReadXMLDirect(WriteLines(
        "l.xml",
        {L"<TOVEK_APP_COMMON_DATASTRUCTURE>",
         L"<SITE><AREA>1,2,3,4,5,6</AREA><GRID>7,8</GRID><AUTOAREA>2</AUTOAREA>",
         L"<COMMENT_LIST><COMMENT>a</COMMENT><OTHER>x</OTHER><COMMENT>b</COMMENT></COMMENT_LIST></SITE>",
         L"<VERTEX_LIST><VERTEX>5,,1.5</VERTEX><OTHER>1,1,1</OTHER><VERTEX>6, 2.5,x</VERTEX></VERTEX_LIST>",
         L"<FEATURE><NAME>L</NAME><FEATURE_TYPE>FT_LOAD</FEATURE_TYPE><PROPERTY>",
         L"<LINE_COLOR>0000ff</LINE_COLOR><ANGLE_TYPE>x</ANGLE_TYPE><LOAD_CONCENT>1,,2,9</LOAD_CONCENT>",
         L"<LOAD_MODEL>1,2,x,0</LOAD_MODEL><LOAD_CALCADD>0</LOAD_CALCADD></PROPERTY></FEATURE>",
         L"<FEATURE><NAME>P</NAME><FEATURE_TYPE>FT_STRATUM_POLYGON</FEATURE_TYPE><PROPERTY>",
         L"<PAINT_COLOR>0x1A2b3C</PAINT_COLOR><GAMMA_T>abc</GAMMA_T><GAMMA_S>18.5kN</GAMMA_S>",
         L"<TAUP_ONLY>2</TAUP_ONLY></PROPERTY></FEATURE>",
         L"<COND><FSP>1.5</FSP><QUAKEFLAG>1</QUAKEFLAG></COND>", L"</TOVEK_APP_COMMON_DATASTRUCTURE>"})));
    // AREA takes four of six items; GRID's two items fill gridX and gridY, leaving labelX unset.
    EXPECT_EQ(st.site.areaX1, 1.0);
    EXPECT_EQ(st.site.areaY2, 4.0);
    EXPECT_EQ(st.site.gridX, 7.0);
    EXPECT_EQ(st.site.gridY, 8.0);
    EXPECT_EQ(st.site.labelX, U);
    // AUTOAREA 2 is kept as read, although the writer wrote an autoArea of 3 as 1.
    EXPECT_EQ(st.site.autoArea, 2);
    // COMMENT elements fill slots in order, skipping OTHER; the remaining slots stay empty.
    EXPECT_EQ(st.site.GetComment(0), L"a");
    EXPECT_EQ(st.site.GetComment(1), L"b");
    EXPECT_EQ(st.site.GetComment(2), L"");
    // The file's numbers 5 and 6 become positions 0 and 1.
    ASSERT_EQ(st.GetSizeVertex(), 2);
    EXPECT_EQ(st.GetAtVertex(0)->GetNum(), 0);
    EXPECT_EQ(st.GetAtVertex(0)->GetX(), U);
    EXPECT_EQ(st.GetAtVertex(0)->GetY(), 1.5);
    EXPECT_EQ(st.GetAtVertex(1)->GetX(), 2.5);  // sscanf skips the leading blank
    // The Y text "x" is unreadable.
    EXPECT_EQ(st.GetAtVertex(1)->GetY(), U);
    const CTCmnFeature& load = *st.GetAtFeature(0);
    // The hex LINE_COLOR 0000ff reads as 255.
    EXPECT_EQ(load.lineColor, 255u);
    // The unreadable ANGLE_TYPE leaves angleType at 3.
    EXPECT_EQ(load.angleType, 3);
    EXPECT_TRUE(load.IsLoadConcent());
    // LOAD_CONCENT reads x1, angle, q1 in that order from the first three of its four items; the
    // empty angle stays U.
    EXPECT_EQ(load.loadX1, 1.0);
    EXPECT_EQ(load.loadAngle, U);
    EXPECT_EQ(load.loadQ1, 2.0);
    // LOAD_MODEL reads 1 as true, 2 as false and x as true, and ignores the fourth item;
    // LOAD_CALCADD has a single item, and the second flag comes out true.
    EXPECT_EQ(load.loadModel, (std::array<bool, 3>{true, false, true}));
    EXPECT_EQ(load.loadCalcAdd, (std::array<bool, 2>{false, true}));
    const CTCmnFeature& poly = *st.GetAtFeature(1);
    // A 0x prefix and mixed-case digits are accepted.
    EXPECT_EQ(poly.paintColor, 0x1a2b3cu);
    // "abc" stays U, "18.5kN" reads 18.5 by ignoring trailing text, and TAUP_ONLY 2 reads false.
    EXPECT_EQ(poly.gammaT, U);
    EXPECT_EQ(poly.gammaS, 18.5);
    EXPECT_FALSE(poly.taupOnly);
    // FSP with one item leaves fspQ unset; COND children may come in any order.
    EXPECT_EQ(st.cond.fsp, 1.5);
    EXPECT_EQ(st.cond.fspQ, U);
    EXPECT_EQ(st.cond.GetQuake(), 1);
}

// Reads single VERTEX nodes without a file. A number that is missing, not an integer, or beyond
// int range gives -1, but the coordinates are still read; "3.9" gives 3; infinities, NaN and
// overflowing values such as 1e999 stay unset.
TEST(CTCmnVertexXml, ItemsOfOneVertex) {
    struct Case {
        const wchar_t* text;
        int num;
        double x, y;
    };
    const Case cases[] = {
        {L"5,,1.5", 5, U, 1.5},  {L"7,1.25", 7, 1.25, U}, {L"", -1, U, U},
        {L",,", -1, U, U},       {L"x,1,2", -1, 1, 2},    {L"3.9,1e2,-0", 3, 100, -0.0},
        {L"1,inf,nan", 1, U, U}, {L"2,1e999,3", 2, U, 3}, {L"99999999999,1,1", -1, 1, 1},
    };
    for (const Case& k : cases) {
        CXmlNode node;
        // AddNodeData adds a VERTEX child holding the text, which GetFirstChild returns.
        node.AddNodeData(L"VERTEX", k.text);
        CTCmnVertex v;
        v.ReadXML(node.GetFirstChild());
        EXPECT_EQ(v.GetNum(), k.num) << WideToUtf8(k.text);
        EXPECT_EQ(v.GetX(), k.x) << WideToUtf8(k.text);
        EXPECT_EQ(v.GetY(), k.y) << WideToUtf8(k.text);
    }
}

// Inside SHAPE each VERTEX_NUM starts a new point, and the elements up to the next VERTEX_NUM
// belong to it; elements before the first one (the leading TEXT) are dropped and OTHER is ignored.
TEST_F(TerrainXmlFile, ShapeGroupsStartAtVertexNum) {
    CTCmnStructure st;
    ASSERT_TRUE(st.ReadXMLDirect(WriteLines(
        "s.xml",
        {L"<TOVEK_APP_COMMON_DATASTRUCTURE><VERTEX_LIST><VERTEX>3,1,1</VERTEX><VERTEX>4,2,2</VERTEX>",
         L"</VERTEX_LIST><FEATURE><NAME>a</NAME><SHAPE>",
         L"<TEXT>lead</TEXT><VERTEX_NUM>3</VERTEX_NUM><OTHER>1</OTHER><TEXT>second</TEXT>",
         L"<VERTEX_NUM>4</VERTEX_NUM><ARC><ANGLE>1,2</ANGLE></ARC><ARC_TYPE>5</ARC_TYPE>",
         L"</SHAPE></FEATURE></TOVEK_APP_COMMON_DATASTRUCTURE>"})));
    const CTCmnFeature& f = *st.GetAtFeature(0);
    ASSERT_EQ(f.GetSizeShape(), 2);
    // Vertex numbers 3 and 4 map to positions 0 and 1.
    EXPECT_EQ(f.GetAtShape(0)->GetVertexNum(), 0);
    EXPECT_EQ(f.GetAtShape(0)->text, L"second");
    // The first point never got an ARC_TYPE, so it stays -1.
    EXPECT_EQ(f.GetAtShape(0)->arcType, -1);
    EXPECT_EQ(f.GetAtShape(1)->GetVertexNum(), 1);
    EXPECT_EQ(f.GetAtShape(1)->arcType, 5);
    // An ARC with only ANGLE sets the angles and leaves the radius unset; the ARC_TYPE after the
    // ARC still belongs to the second point.
    EXPECT_EQ(f.GetAtShape(1)->arcAngle2, 2.0);
    EXPECT_EQ(f.GetAtShape(1)->arcRadius, U);
    EXPECT_TRUE(f.GetAtShape(1)->text.empty());
}

// COND is merged: values missing from the file keep what the structure held, while the site and
// everything else are replaced on every read.
TEST_F(TerrainXmlFile, ConditionKeepsWhatTheFileLacks) {
    CTCmnStructure st;
    ASSERT_TRUE(st.ReadXMLDirect(WriteLines(
        "c1.xml", {L"<TOVEK_APP_COMMON_DATASTRUCTURE><COND><QUAKEFLAG>1</QUAKEFLAG><FSP>1.2,1.0</FSP>",
                   L"<KH>0.15</KH><RRMETHOD>1</RRMETHOD></COND></TOVEK_APP_COMMON_DATASTRUCTURE>"})));
    // This file has no COND at all, so quake and kh from the first file remain.
    ASSERT_TRUE(st.ReadXMLDirect(
        WriteLines("c2.xml", {L"<TOVEK_APP_COMMON_DATASTRUCTURE><SITE><SITE_NAME>x</SITE_NAME></SITE>",
                              L"</TOVEK_APP_COMMON_DATASTRUCTURE>"})));
    EXPECT_EQ(st.cond.GetQuake(), 1);
    EXPECT_EQ(st.cond.GetKh(), 0.15);
    EXPECT_EQ(st.site.siteName, L"x");
    // QUAKEFLAG 0 overrides 1. The empty first FSP item keeps fsp 1.2 while the second sets fspQ;
    // KH and RRMETHOD are absent and keep their values.
    ASSERT_TRUE(st.ReadXMLDirect(WriteLines(
        "c3.xml", {L"<TOVEK_APP_COMMON_DATASTRUCTURE><COND><QUAKEFLAG>0</QUAKEFLAG><FSP>,1.1</FSP></COND>",
                   L"</TOVEK_APP_COMMON_DATASTRUCTURE>"})));
    EXPECT_EQ(st.cond.GetQuake(), 0);
    EXPECT_EQ(st.cond.GetFsp(), 1.2);
    EXPECT_EQ(st.cond.GetFspQ(), 1.1);
    EXPECT_EQ(st.cond.GetKh(), 0.15);
    EXPECT_EQ(st.cond.GetRRMethod(), 1);
    EXPECT_TRUE(st.site.siteName.empty());  // everything else is read afresh
}

// ---------------------------------------------------------------------------------------------
// Refused files: a message, false, and the structure exactly as it was.

TEST_F(TerrainXmlFile, RefusedFilesLeaveTheStructureUnchanged) {
    // Written once; these bytes are the reference for "unchanged" in every case.
    CTCmnStructure st = SampleCase();
    ASSERT_TRUE(st.WriteXMLDirect(Path("good.xml")));
    const std::string before = ReadBytes("good.xml");

    struct Case {
        const char* name;
        std::string bytes;
        std::wstring message;
    };
    const std::wstring root = L"<TOVEK_APP_COMMON_DATASTRUCTURE>";
    const std::wstring end = L"</TOVEK_APP_COMMON_DATASTRUCTURE>";
    // Cases: another root element; the root in lower case, since tag names must match exactly; the
    // good file cut in half; plain text; an empty file; a byte that is not valid CP932 text; a
    // duplicated vertex number; a point number with no vertex; a point number that is not a
    // number, reported with a fixed word in its place; and extreme int values, reported as
    // written.
    const Case cases[] = {
        {"root.xml", Lines({L"<OTHER_DATA><SITE><SITE_NAME>x</SITE_NAME></SITE></OTHER_DATA>"}), kNotTerrain},
        {"lower.xml", Lines({L"<tovek_app_common_datastructure></tovek_app_common_datastructure>"}),
         kNotTerrain},
        {"cut.xml", before.substr(0, before.size() / 2), kNotTerrain},
        {"plain.xml", "not xml at all", kNotTerrain},
        {"empty.xml", "", kNotTerrain},
        {"sjis.xml", "<?xml?>\r\n<TOVEK_APP_COMMON_DATASTRUCTURE><SITE><SITE_NAME>\x81</SITE_NAME></SITE>",
         kNotTerrain},
        {"dup.xml",
         Lines({root, L"<VERTEX_LIST><VERTEX>1,0,0</VERTEX><VERTEX>1,5,5</VERTEX></VERTEX_LIST>", end}),
         L"頂点番号 1 が重複しているため、トヴェク共通地形データを読み込めません。"},
        {"dangling.xml",
         Lines({root, L"<VERTEX_LIST><VERTEX>0,0,0</VERTEX></VERTEX_LIST>",
                L"<FEATURE><NAME>地表面</NAME><SHAPE><VERTEX_NUM>0</VERTEX_NUM><VERTEX_NUM>1</VERTEX_NUM>",
                L"</SHAPE></FEATURE>", end}),
         L"「地表面」の形状点の頂点番号 1 "
         L"に対応する頂点がないため、トヴェク共通地形データを読み込めません。"},
        {"unnumbered.xml",
         Lines({root, L"<VERTEX_LIST><VERTEX>0,0,0</VERTEX></VERTEX_LIST>",
                L"<FEATURE><NAME>a</NAME><SHAPE><VERTEX_NUM>abc</VERTEX_NUM></SHAPE></FEATURE>", end}),
         L"「a」の形状点の頂点番号 (なし) "
         L"に対応する頂点がないため、トヴェク共通地形データを読み込めません。"},
        {"huge.xml",
         Lines({root, L"<VERTEX_LIST><VERTEX>2147483647,0,0</VERTEX></VERTEX_LIST>",
                L"<FEATURE><NAME>a</NAME><SHAPE><VERTEX_NUM>-2147483648</VERTEX_NUM></SHAPE></FEATURE>",
                end}),
         L"「a」の形状点の頂点番号 -2147483648 "
         L"に対応する頂点がないため、トヴェク共通地形データを読み込めません。"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        WriteBytes(k.name, k.bytes);
        m_host.messages.clear();
        // A refused read returns false and reports exactly one message.
        EXPECT_FALSE(st.ReadXMLDirect(Path(k.name)));
        ASSERT_EQ(m_host.messages.size(), 1u);
        EXPECT_EQ(m_host.messages[0], k.message);
        // Unchanged: it writes the same file and remembers the same path.
        EXPECT_EQ(st.GetXmlFile(), Path("good.xml"));
        // Writing again.xml must give the original bytes. It also moves the remembered path, so
        // good.xml is written again to restore it before the next case checks GetXmlFile.
        ASSERT_TRUE(st.WriteXMLDirect(Path("again.xml")));
        EXPECT_EQ(ReadBytes("again.xml"), before);
        ASSERT_TRUE(st.WriteXMLDirect(Path("good.xml")));
    }

    m_host.messages.clear();
    // A missing file gives the open-failure message with the path and keeps all five features.
    EXPECT_FALSE(st.ReadXMLDirect(Path("missing.xml")));
    ASSERT_EQ(m_host.messages.size(), 1u);
    EXPECT_EQ(m_host.messages[0], L"ファイル「" + Path("missing.xml") + L"」を開けませんでした。");
    EXPECT_EQ(st.GetSizeFeature(), 5);
}

// Another program's numbers need not start at 0 or run contiguously. Vertices keep file order and
// become 0, 1, 2 (30, 10, -7); -1 marks an unnumbered vertex and is dropped while -7 is kept. Each
// point's number goes through the same map, so 10, -7, 30, 10 become 1, 2, 0, 1.
TEST_F(TerrainXmlFile, ForeignVertexNumbersAreMappedToPositions) {
    CTCmnStructure st;
    ASSERT_TRUE(st.ReadXMLDirect(WriteLines(
        "m.xml", {L"<TOVEK_APP_COMMON_DATASTRUCTURE><VERTEX_LIST>", L"<VERTEX>30,3,3</VERTEX>",
                  L"<VERTEX>-1,9,9</VERTEX>", L"<VERTEX>10,1,1</VERTEX>", L"<VERTEX>-7,2,2</VERTEX>",
                  L"</VERTEX_LIST><FEATURE><NAME>a</NAME><SHAPE><VERTEX_NUM>10</VERTEX_NUM>",
                  L"<VERTEX_NUM>-7</VERTEX_NUM><VERTEX_NUM>30</VERTEX_NUM><VERTEX_NUM>10</VERTEX_NUM>",
                  L"</SHAPE></FEATURE></TOVEK_APP_COMMON_DATASTRUCTURE>"})));
    ASSERT_EQ(st.GetSizeVertex(), 3);
    const double xs[] = {3, 1, 2};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(st.GetAtVertex(i)->GetNum(), i);
        EXPECT_EQ(st.GetAtVertex(i)->GetX(), xs[i]);
    }
    const CTCmnFeature& f = *st.GetAtFeature(0);
    const int nums[] = {1, 2, 0, 1};
    for (int k = 0; k < 4; ++k) {
        const int n = f.GetAtShape(k)->GetVertexNum();
        EXPECT_EQ(n, nums[k]);
        // Every point's number finds its place through the list.
        EXPECT_EQ(st.GetAtVertex(n)->GetX(), k == 2 ? 3.0 : (k == 1 ? 2.0 : 1.0));
    }
}

// A write either replaces the file completely or leaves it untouched.
TEST_F(TerrainXmlFile, FailedWritesKeepTheExistingFile) {
    CTCmnStructure st = SampleCase();
    ASSERT_TRUE(st.WriteXMLDirect(Path("keep.xml")));
    const std::string before = ReadBytes("keep.xml");

    CTCmnStructure bad = SampleCase();
    // The emoji has no CP932 form, so encoding fails before the existing file is touched.
    bad.site.siteName = L"絵文字\U0001F600";  // no CP932 form
    EXPECT_FALSE(bad.WriteXMLDirect(Path("keep.xml")));
    EXPECT_EQ(ReadBytes("keep.xml"), before);
    // bad never wrote successfully, so it remembers no path.
    EXPECT_TRUE(bad.GetXmlFile().empty());
    ASSERT_EQ(m_host.messages.size(), 1u);
    // Only the start of the message is pinned: the save-failure text with the path, then a
    // newline; the detail after it may vary.
    EXPECT_EQ(m_host.messages[0].rfind(L"ファイル「" + Path("keep.xml") + L"」を保存できませんでした。\n", 0),
              0u);

    // An unwritable folder fails too, keeps the earlier remembered path and adds a second message.
    EXPECT_FALSE(st.WriteXMLDirect(Path("no/such/folder.xml")));
    EXPECT_EQ(st.GetXmlFile(), Path("keep.xml"));
    EXPECT_EQ(m_host.messages.size(), 2u);
    // Nothing of the temporary file is left beside it.
    EXPECT_EQ(write_faults::FolderEntries(m_dir), std::vector<std::string>{"keep.xml"});
}

// ReadXML and WriteXML ask m_host for a path through a dialog; with no answer set the dialog
// counts as cancelled, giving false, no message and no change.
TEST_F(TerrainXmlFile, DialogsStartInTheFolderAndCancelChangesNothing) {
    CTCmnStructure st = SampleCase();
    const std::wstring folder = Utf8ToWide(m_dir.string());
    EXPECT_FALSE(st.ReadXML(folder));
    EXPECT_FALSE(st.WriteXML(folder, L"ケース/1"));
    EXPECT_FALSE(st.WriteXML(L"C:\\data"));
    EXPECT_TRUE(st.GetXmlFile().empty());
    EXPECT_EQ(st.GetSizeFeature(), 5);
    EXPECT_TRUE(m_host.messages.empty());
    ASSERT_EQ(m_host.dialogs.size(), 3u);
    const QuorFileDialog& open = m_host.dialogs[0];
    EXPECT_FALSE(open.save);
    // The open dialog starts at the folder joined with "*.xml".
    EXPECT_EQ(open.initialPath, folder + L"/*.xml");
    EXPECT_EQ(open.filter, L"トヴェク共通地形データ(XML形式) (*.xml)|*.xml|");
    EXPECT_EQ(open.defaultExt, L"xml");
    EXPECT_TRUE(open.hideReadOnly);
    // The save dialog asks before overwriting, and its suggested name is the given name with "/"
    // replaced and ".xml" added.
    const QuorFileDialog& save = m_host.dialogs[1];
    EXPECT_TRUE(save.save);
    EXPECT_TRUE(save.promptOverwrite);
    EXPECT_EQ(save.initialPath, folder + L"/ケース_1.xml");  // a name never leads to another folder
    // With only a folder given, the save dialog starts at its "*.xml", joined here with a
    // backslash.
    EXPECT_EQ(m_host.dialogs[2].initialPath, L"C:\\data\\*.xml");

    // Once an answer is set every later dialog returns it; an empty name suggests just ".xml".
    m_host.answer = Path("chosen.xml");
    EXPECT_TRUE(st.WriteXML(folder, L""));
    EXPECT_EQ(m_host.dialogs[3].initialPath, folder + L"/.xml");
    EXPECT_EQ(st.GetXmlFile(), Path("chosen.xml"));
    CTCmnStructure back;
    // ReadXML gets the same answer and reads chosen.xml back.
    EXPECT_TRUE(back.ReadXML(folder));
    EXPECT_EQ(back.GetXmlFile(), Path("chosen.xml"));
    EXPECT_EQ(back.GetSizeFeature(), 5);
}

// An unknown type keyword is kept and so is its shape, but its properties are lost because the
// written PROPERTY is empty.
TEST_F(TerrainXmlFile, UnknownTypesKeepTheirKeywordAndNoProperty) {
    CTCmnStructure st;
    CTCmnFeature f;
    f.featureType = L"FT_NEW_KIND";
    f.name = L"新";
    f.lineColor = 0x123456;
    f.gammaW = 9.8;
    f.AddNewShape(PointAt(1, 2));
    st.AddNewFeature(f);
    st.MakeVertex();
    ASSERT_TRUE(st.WriteXMLDirect(Path("n.xml")));
    CTCmnStructure back;
    ASSERT_TRUE(back.ReadXMLDirect(Path("n.xml")));
    const CTCmnFeature& g = *back.GetAtFeature(0);
    EXPECT_EQ(g.featureType, L"FT_NEW_KIND");
    EXPECT_EQ(g.name, L"新");
    // Nothing was written under PROPERTY, so the colour reads 0 and gammaW stays unset.
    EXPECT_EQ(g.lineColor, 0u);
    EXPECT_EQ(g.gammaW, U);
    EXPECT_EQ(g.GetSizeShape(), 1);
}

}  // namespace ctcmnstructurexmltest
