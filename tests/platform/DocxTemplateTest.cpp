// The Word templates: the assembler of their sources, the shipped sources, and the reader over
// the damaged templates of tests/data/damaged/docx_template (the seed corpus of DocxTemplateFuzz).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "fuzz/DocxTemplateHarness.h"
#include "platform/Archive.h"
#include "platform/DocxAssembler.h"
#include "platform/DocxTemplate.h"
#include "platform/ZipPackage.h"
#include "tests/platform/DocxTestSupport.h"

namespace docxtemplatetest {

using namespace docx_test;

TEST(DocxTemplate, DamagedTemplatesAreRefusedWithAMessageAndNeverBreakTheWriter) {
    const fs::path folder = fs::path(QUOR_TEST_DATA_DIR) / "damaged" / "docx_template";
    // Whether the reader accepts each one.
    const std::map<std::string, bool> expected = {
        {"bad_checksum.docx", false}, {"deep.docx", false},        {"document_not_xml.docx", false},
        {"empty.docx", false},        {"no_body.docx", false},     {"no_content_types.docx", false},
        {"no_document.docx", false},  {"odd_controls.docx", true}, {"outside_target.docx", false},
        {"random.bin", false},        {"truncated.docx", false}};
    std::map<std::string, bool> seen;
    for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
        std::string bytes;
        ASSERT_TRUE(ReadWholeFile(e.path().string(), bytes));
        bool readable = false;
        EXPECT_TRUE(docx_fuzz::CheckTemplate(bytes, &readable)) << e.path().filename();
        seen[e.path().filename().string()] = readable;
    }
    EXPECT_EQ(seen, expected);
}

TEST(DocxTemplate, TheTestTemplateHasItsBlocksAndPassesTheChecks) {
    const std::string bytes = AssembleTestTemplate();
    CDocxTemplate t;
    std::wstring error;
    ASSERT_TRUE(t.Read(bytes, &error)) << WideToUtf8(error);
    EXPECT_EQ(t.BlockNames(),
              (std::vector<std::wstring>{L"テスト＿図", L"テスト＿結合表", L"テスト＿表", L"テスト＿表紙"}));
    EXPECT_TRUE(docx_fuzz::CheckTemplate(bytes));
    // The same sources give the same bytes.
    EXPECT_EQ(AssembleTestTemplate(), bytes);
}

TEST(DocxTemplate, TheShippedSourcesAssemble) {
    for (const char* name : {"Quor", "Danmen", "Report", "SimpleReport", "Slice", "SliceTotalOnly"}) {
        std::string bytes, error;
        ASSERT_TRUE(AssembleDocxTemplate((kWordSources / name).string(),
                                         (kWordSources / "styles.xml").string(), bytes, &error))
            << name << ": " << error;
        CDocxTemplate t;
        EXPECT_TRUE(t.Read(bytes)) << name;
        EXPECT_TRUE(docx_fuzz::CheckTemplate(bytes)) << name;
    }
}

// Every face the templates ask for is described in the font table with a stand-in, so that a
// reader without the face sets the text in one of the same build rather than a Latin default.
TEST(DocxTemplate, TheShippedTemplatesDescribeEveryFaceTheyUse) {
    for (const char* name : {"Quor", "Danmen", "Report", "SimpleReport", "Slice", "SliceTotalOnly"}) {
        SCOPED_TRACE(name);
        std::string bytes, error;
        ASSERT_TRUE(AssembleDocxTemplate((kWordSources / name).string(),
                                         (kWordSources / "styles.xml").string(), bytes, &error))
            << error;
        std::vector<CZipEntry> parts;
        ASSERT_TRUE(ReadZip(bytes, parts));
        std::map<std::string, std::string> text;
        for (const CZipEntry& e : parts)
            text[e.name] = e.data;
        ASSERT_TRUE(text.count("word/fontTable.xml"));
        EXPECT_NE(text["word/_rels/document.xml.rels"].find("Target=\"fontTable.xml\""), std::string::npos);
        EXPECT_NE(text["[Content_Types].xml"].find("/word/fontTable.xml"), std::string::npos);
        pugi::xml_document fonts;
        ASSERT_TRUE(fonts.load_string(text["word/fontTable.xml"].c_str()));
        std::map<std::string, std::string> standIn;
        for (pugi::xml_node f : fonts.child("w:fonts").children("w:font"))
            standIn[f.attribute("w:name").value()] = f.child("w:altName").attribute("w:val").value();
        std::set<std::string> faces;
        for (const char* part : {"word/styles.xml", "word/document.xml"}) {
            pugi::xml_document doc;
            ASSERT_TRUE(doc.load_string(text[part].c_str())) << part;
            doc.find_node([&](pugi::xml_node n) {
                if (std::string(n.name()) == "w:rFonts")
                    for (pugi::xml_attribute a : n.attributes())
                        faces.insert(a.value());
                return false;
            });
        }
        EXPECT_EQ(faces, (std::set<std::string>{"IPAex明朝", "IPAexゴシック"}));
        for (const std::string& face : faces) {
            ASSERT_TRUE(standIn.count(face)) << face;
            EXPECT_FALSE(standIn[face].empty()) << face;
            EXPECT_TRUE(standIn.count(standIn[face])) << standIn[face];
        }
        EXPECT_EQ(standIn["IPAex明朝"], "ＭＳ 明朝");
        EXPECT_EQ(standIn["IPAexゴシック"], "ＭＳ ゴシック");
    }
}

TEST(DocxTemplate, FaultySourcesAreRefusedNamingTheFile) {
    const std::string fragment =
        R"(<fragment xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)";
    struct Case {
        std::string source, fault;
    };
    const std::vector<Case> cases = {
        {fragment + "<block name=\"Ａ\"/><block name=\"Ａ\"/></fragment>", "defined twice"},
        {fragment + "<block name=\"Ａ\"><table/></block></fragment>", "<table>"},
        {fragment + "<block name=\"Ａ\"><field name=\"x\"/></block></fragment>", "<field>"},
        {fragment + "<block name=\"Ａ\"><p><field/></p></block></fragment>", "without a name"},
        {fragment + "<block name=\"Ａ\">loose text</block></fragment>", "text outside"},
        {fragment + "<block name=\"ＳｅｔＲｅｔｕｒｎ\"/></fragment>", "is a command"},
        {fragment + "<block name=\"F:x\"/></fragment>", "looks like a tag"},
        {fragment + "<page/><page/></fragment>", "a second <page>"},
        {"<blocks/>", "<fragment>"},
        {fragment + "<block name=\"Ａ\">", "10_chapter.xml: "},
        {fragment + "<block name=\"Ａ\" line=\"0\"/></fragment>", "bad line height"},
        {fragment + "<block name=\"Ａ\" line=\"6\"/></fragment>", "bad line height"},
        {fragment + "<block name=\"Ａ\"><picture name=\"x\" height=\"high\"/></block></fragment>",
         "bad height"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        std::ofstream(folder.path / "10_chapter.xml") << c.source;
        std::string bytes, error;
        EXPECT_FALSE(AssembleDocxTemplate(folder.path.string(), "", bytes, &error)) << c.source;
        EXPECT_NE(error.find("10_chapter.xml"), std::string::npos) << error;
        EXPECT_NE(error.find(c.fault), std::string::npos) << error;
    }
}

// The document part of a template assembled from one fragment with the shipped styles.
pugi::xml_document AssembleFragment(const std::string& fragment) {
    TempFolder folder;
    std::ofstream(folder.path / "10_chapter.xml") << fragment;
    std::string bytes, error;
    pugi::xml_document doc;
    EXPECT_TRUE(
        AssembleDocxTemplate(folder.path.string(), (kWordSources / "styles.xml").string(), bytes, &error))
        << error;
    EXPECT_TRUE(Unzip(bytes).Parse("word/document.xml", doc));
    return doc;
}

long TwipsOf(double mm) {
    return std::lround(mm * 1440.0 / 25.4);
}

// Rows of 5 mm form lines (or the block's shorter line), text centred between the rules, an
// aligned text with 2 mm of room to its rule, header cells in the Gothic header style; what the
// fragment states itself is kept.
TEST(DocxTemplate, TablesStandAtThePaperFormsMeasure) {
    const std::string cell = R"(<w:tc><w:tcPr><w:tcW w:w="1500" w:type="dxa"/></w:tcPr>)";
    const std::string table =
        R"(<w:tbl><w:tblPr><w:tblStyle w:val="TableGrid"/><w:tblW w:w="4500" w:type="dxa"/>)"
        R"(</w:tblPr><w:tblGrid><w:gridCol w:w="1500"/><w:gridCol w:w="1500"/>)"
        R"(<w:gridCol w:w="1500"/></w:tblGrid>)";
    const pugi::xml_document doc = AssembleFragment(
        R"(<fragment xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
        R"(<block name="表">)" +
        table + "<w:tr>" + cell + R"(<p style="TableText">No.</p></w:tc>)" + cell +
        R"(<p style="TableText">X<br/>(m)</p></w:tc>)" + cell +
        R"(<p style="TableText">備考</p></w:tc></w:tr>)" + "<rows><w:tr>" + cell +
        R"(<p style="TableText" align="right"><cell name="番号"/></p></w:tc>)" + cell +
        R"(<p style="TableText" align="right"><cell name="Ｘ"/></p></w:tc>)" + cell +
        R"(<p style="TableText" align="left"><cell name="備考"/></p></w:tc></w:tr></rows>)"
        // a row of its own measure: height, margins, alignment and look
        R"(<w:tr><w:trPr><w:trHeight w:val="850"/></w:trPr>)"
        R"(<w:tc><w:tcPr><w:tcW w:w="4500" w:type="dxa"/><w:gridSpan w:val="3"/><w:tcMar><w:left w:w="40" )"
        R"(w:type="dxa"/><w:right w:w="40" w:type="dxa"/></w:tcMar><w:vAlign w:val="bottom"/></w:tcPr>)"
        R"(<p style="Heading2" align="right">計</p></w:tc></w:tr></w:tbl>)"
        // a table that marks its header: its other rows of captions are rows of values
        + table + R"(<w:tr><w:trPr><w:tblHeader/></w:trPr>)" + cell +
        R"(<p style="TableText">Fs</p></w:tc>)" + cell + R"(<p style="TableText">率</p></w:tc>)" + cell +
        R"(<p style="TableText">-</p></w:tc></w:tr><w:tr>)" + cell +
        R"(<p style="TableText">0.8</p></w:tc>)" + cell + R"(<p style="TableText">0.25</p></w:tc>)" + cell +
        R"(<p style="TableText">-</p></w:tc></w:tr></w:tbl></block>)"
        R"(<block name="短" line="3.5">)" +
        table + "<w:tr>" + cell + R"(<p style="TableText" align="right"><field name="番号"/></p></w:tc>)" +
        cell + R"(<p style="TableText"><field name="Ｘ"/></p></w:tc>)" + cell +
        R"(<p style="TableText"><field name="Ｙ"/></p></w:tc></w:tr></w:tbl></block></fragment>)");

    std::vector<pugi::xml_node> rows;
    for (pugi::xpath_node r : doc.select_nodes("//w:tr"))
        rows.push_back(r.node());
    ASSERT_EQ(rows.size(), 6u);
    auto height = [](pugi::xml_node tr) { return tr.child("w:trPr").child("w:trHeight"); };
    auto styles = [](pugi::xml_node tr) {
        std::vector<std::string> out;
        for (pugi::xpath_node p : tr.select_nodes("w:tc/w:p"))
            out.push_back(p.node().child("w:pPr").child("w:pStyle").attribute("w:val").value());
        return out;
    };
    // Heights: a form line (5 mm) for each line of text, at least; the block's own line; the row's own.
    const std::vector<long> heights = {TwipsOf(10), TwipsOf(5), 850, TwipsOf(5), TwipsOf(5), TwipsOf(3.5)};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(height(rows[i]).attribute("w:val").as_int(), heights[i]);
        EXPECT_STREQ(height(rows[i]).attribute("w:hRule").value(), i == 2 ? "" : "atLeast");
        for (pugi::xpath_node tc : rows[i].select_nodes("w:tc"))
            EXPECT_STREQ(tc.node().child("w:tcPr").child("w:vAlign").attribute("w:val").value(),
                         i == 2 ? "bottom" : "center");
    }
    // Header cells: the captions of the first table, the marked row of the second.
    using Styles = std::vector<std::string>;
    EXPECT_EQ(styles(rows[0]), (Styles{"TableHeader", "TableHeader", "TableHeader"}));
    EXPECT_EQ(styles(rows[1]), (Styles{"TableText", "TableText", "TableText"}));
    EXPECT_EQ(styles(rows[2]), (Styles{"Heading2"}));
    EXPECT_EQ(styles(rows[3]), (Styles{"TableHeader", "TableHeader", "TableHeader"}));
    EXPECT_EQ(styles(rows[4]), (Styles{"TableText", "TableText", "TableText"}));

    // Margins: 2 mm on the side of an aligned text, the rest of the table style's margins (1 mm a side)
    // on the other; a centred text keeps the style's; the block of short lines leaves none above and below.
    auto margin = [](pugi::xml_node tr, size_t column, const char* side) {
        pugi::xml_node tc = tr.select_nodes("w:tc")[column].node();
        pugi::xml_node m = tc.child("w:tcPr").child("w:tcMar").child(side);
        return m ? m.attribute("w:w").as_int() : -1;
    };
    const long room = TwipsOf(2), sides = 2 * 57;
    EXPECT_EQ(margin(rows[1], 0, "w:right"), room);
    EXPECT_EQ(margin(rows[1], 0, "w:left"), sides - room);
    EXPECT_EQ(margin(rows[1], 2, "w:left"), room);
    EXPECT_EQ(margin(rows[1], 2, "w:right"), sides - room);
    EXPECT_EQ(margin(rows[0], 1, "w:left"), -1);
    EXPECT_EQ(margin(rows[2], 0, "w:left"), 40);
    EXPECT_EQ(margin(rows[2], 0, "w:right"), 40);
    EXPECT_EQ(margin(rows[5], 0, "w:right"), room);
    for (size_t column : {0u, 1u, 2u}) {
        EXPECT_EQ(margin(rows[5], column, "w:top"), 0);
        EXPECT_EQ(margin(rows[5], column, "w:bottom"), 0);
    }
    EXPECT_EQ(margin(rows[5], 1, "w:left"), 57);
    EXPECT_EQ(margin(rows[5], 1, "w:right"), 57);
    // Each element where the schema wants it: margins before the alignment, the sides in order.
    for (pugi::xpath_node tcPr : doc.select_nodes("//w:tcPr[w:tcMar]")) {
        std::vector<std::string> names;
        for (pugi::xml_node c : tcPr.node().children())
            names.push_back(c.name());
        EXPECT_LT(std::find(names.begin(), names.end(), "w:tcMar"),
                  std::find(names.begin(), names.end(), "w:vAlign"));
    }
    for (pugi::xpath_node mar : doc.select_nodes("//w:tcMar[w:top]")) {
        std::string order;
        for (pugi::xml_node c : mar.node().children())
            order += std::string(c.name()) + " ";
        EXPECT_EQ(order, "w:top w:left w:bottom w:right ");
    }
}

// Paragraphs outside tables stand on the form grid: each line exactly 5 mm (a heading's 10 mm, a
// text too large for one line more), nothing before or after, the text raised from the baseline of
// such a line (four fifths down) to midway between its ideographs' tops (0.83 of the size above the
// baseline) and its brackets' feet (0.2 below): by 0.3 of the line's height less 0.315 of the size,
// in half points. What the fragment states itself is kept; cells, pictures and a block of shorter
// lines are left alone.
TEST(DocxTemplate, FreeParagraphsStandOnTheFormGridWithTheirTextMidway) {
    const pugi::xml_document doc = AssembleFragment(
        R"(<fragment xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
        R"(<block name="本文"><p style="Heading1">見出し</p><p style="Heading2">小見出し</p>)"
        R"(<p>注記 <field name="値"/> m<sup>3</sup></p><p style="Label">表題</p><p></p>)"
        R"(<p size="28">表紙</p>)"
        R"(<p><w:pPr><w:pStyle w:val="Heading1"/><w:spacing w:before="1021"/></w:pPr>前空き</p>)"
        R"(<p><w:pPr><w:spacing w:line="113" w:lineRule="exact"/></w:pPr>線</p>)"
        R"(<w:tbl><w:tblPr><w:tblStyle w:val="TableGrid"/><w:tblW w:w="1500" w:type="dxa"/></w:tblPr>)"
        R"(<w:tblGrid><w:gridCol w:w="1500"/></w:tblGrid><w:tr><w:tc><w:tcPr><w:tcW w:w="1500" )"
        R"(w:type="dxa"/></w:tcPr><p>升目</p></w:tc></w:tr></w:tbl><picture name="図"/></block>)"
        R"(<block name="短" line="3.5"><p>短い行</p></block></fragment>)");

    struct Case {
        const char* text;  // the paragraph's first text, as assembled
        int line;          // twips; 0: no spacing of its own
        int before;        // twips; -1: none stated
        int after;
        int raise;  // half points
    };
    // 10.5 pt text on 5 mm (14.17 pt): 0.3 × 14.17 − 0.315 × 10.5 = 0.94 pt; 14 pt on 10 mm: 4.09 pt;
    // 12 pt on 10 mm: 4.72 pt; 28 pt on 15 mm (28 × 1.1 > 28.35 pt): 3.94 pt.
    const Case cases[] = {
        {"見出し", 567, 0, 0, 8}, {"小見出し", 567, 0, 0, 9}, {"注記 ", 283, 0, 0, 2},
        {"表題", 283, 0, 0, 2},   {"表紙", 850, 0, 0, 8},     {"前空き", 567, 1021, 0, 8},
        {"線", 113, -1, -1, 0},   {"升目", 0, -1, -1, 0},     {"短い行", 0, -1, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const pugi::xpath_node t =
            doc.select_node(("//w:p[w:r/w:t[text()='" + std::string(c.text) + "']]").c_str());
        ASSERT_TRUE(t);
        const pugi::xml_node p = t.node();
        const pugi::xml_node spacing = p.child("w:pPr").child("w:spacing");
        EXPECT_EQ(spacing.attribute("w:line").as_int(0), c.line);
        EXPECT_STREQ(spacing.attribute("w:lineRule").value(), c.line != 0 ? "exact" : "");
        EXPECT_EQ(spacing.attribute("w:before").as_int(-1), c.before);
        EXPECT_EQ(spacing.attribute("w:after").as_int(-1), c.after);
        // Every run raised alike, the field's too, but for a superscript, which stands as it is.
        for (pugi::xpath_node r : p.select_nodes(".//w:r")) {
            const pugi::xml_node rPr = r.node().child("w:rPr");
            EXPECT_EQ(rPr.child("w:position").attribute("w:val").as_int(0),
                      rPr.child("w:vertAlign") ? 0 : c.raise);
        }
    }
    // A blank line is a form line too.
    const pugi::xpath_node blank =
        doc.select_node("//w:p[not(w:r) and not(.//w:drawing) and not(ancestor::w:tc)]");
    ASSERT_TRUE(blank);
    EXPECT_EQ(blank.node().child("w:pPr").child("w:spacing").attribute("w:line").as_int(), 283);
    // The picture's paragraph keeps the picture's own height.
    const pugi::xpath_node picture = doc.select_node("//w:sdt[w:sdtPr/w:tag[@w:val='P:図']]//w:p");
    ASSERT_TRUE(picture);
    EXPECT_FALSE(picture.node().child("w:pPr").child("w:spacing"));
    // The spacing where the schema wants it: after the style, before the alignment.
    for (pugi::xpath_node pPr : doc.select_nodes("//w:pPr[w:spacing]")) {
        std::vector<std::string> names;
        for (pugi::xml_node c : pPr.node().children())
            names.push_back(c.name());
        const auto at = std::find(names.begin(), names.end(), "w:spacing");
        EXPECT_EQ(std::find(at, names.end(), "w:pStyle"), names.end());
        EXPECT_EQ(std::find(names.begin(), at, "w:jc"), at);
    }
}

// A table without a style of its own (a list without rules) takes the default table style's
// margins, as Word does: its aligned texts keep the paper's 2 mm, the rest on the other side.
TEST(DocxTemplate, AListWithoutATableStyleSharesOutTheDefaultStylesMargins) {
    const pugi::xml_document doc = AssembleFragment(
        R"(<fragment xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
        R"(<block name="一覧"><w:tbl><w:tblPr><w:tblW w:w="3000" w:type="dxa"/></w:tblPr>)"
        R"(<w:tblGrid><w:gridCol w:w="1500"/><w:gridCol w:w="1500"/></w:tblGrid><w:tr>)"
        R"(<w:tc><w:tcPr><w:tcW w:w="1500" w:type="dxa"/></w:tcPr><p align="left">堤体高 H</p></w:tc>)"
        R"(<w:tc><w:tcPr><w:tcW w:w="1500" w:type="dxa"/></w:tcPr><p align="right"><field name="Ｈ"/></p>)"
        R"(</w:tc></w:tr></w:tbl></block></fragment>)");
    const pugi::xpath_node_set margins = doc.select_nodes("//w:tc/w:tcPr/w:tcMar");
    ASSERT_EQ(margins.size(), 2u);
    auto side = [&](size_t cell, const char* name) {
        return margins[cell].node().child(name).attribute("w:w").as_int(-1);
    };
    const int room = TwipsOf(2), sides = 2 * 57;  // TableNormal: 1 mm a side
    EXPECT_EQ(side(0, "w:left"), room);
    EXPECT_EQ(side(0, "w:right"), sides - room);
    EXPECT_EQ(side(1, "w:right"), room);
    EXPECT_EQ(side(1, "w:left"), sides - room);
}

// A table that is not centred is moved in by its cell margin, so that its left rule stands where
// the fragment puts it (the text margin, or its own indent) and not a cell margin to the left of
// it; a list without a table style has the default style's side margins written out, so that
// LibreOffice measures it as Word does.
TEST(DocxTemplate, ATableStandsWithItsRuleWhereTheFragmentPutsIt) {
    const std::string grid = R"(<w:tblGrid><w:gridCol w:w="1500"/></w:tblGrid><w:tr><w:tc><w:tcPr>)"
                             R"(<w:tcW w:w="1500" w:type="dxa"/></w:tcPr><p>A</p></w:tc></w:tr></w:tbl>)";
    const pugi::xml_document doc = AssembleFragment(
        R"(<fragment xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><block name="表">)"
        R"(<w:tbl><w:tblPr><w:tblStyle w:val="TableGrid"/><w:tblW w:w="1500" w:type="dxa"/></w:tblPr>)" +
        grid +
        R"(<w:tbl><w:tblPr><w:tblStyle w:val="TableGrid"/><w:tblW w:w="1500" w:type="dxa"/>)"
        R"(<w:tblInd w:w="283" w:type="dxa"/><w:tblLayout w:type="fixed"/></w:tblPr>)" +
        grid +
        R"(<w:tbl><w:tblPr><w:tblStyle w:val="TableGrid"/><w:tblW w:w="1500" w:type="dxa"/>)"
        R"(<w:jc w:val="center"/></w:tblPr>)" +
        grid + R"(<w:tbl><w:tblPr><w:tblW w:w="1500" w:type="dxa"/><w:tblLayout w:type="fixed"/></w:tblPr>)" +
        grid + R"(</block></fragment>)");
    const pugi::xpath_node_set tables = doc.select_nodes("//w:tbl/w:tblPr");
    ASSERT_EQ(tables.size(), 4u);
    auto indent = [&](size_t i) { return tables[i].node().child("w:tblInd").attribute("w:w").as_int(-1); };
    const int margin = 57;  // TableNormal's side margin (1 mm), which TableGrid is based on
    EXPECT_EQ(indent(0), margin);
    EXPECT_EQ(indent(1), 283 + margin);
    EXPECT_EQ(indent(2), -1) << "a centred table keeps its place";
    EXPECT_EQ(indent(3), margin);
    for (size_t i = 0; i < 4; ++i) {
        if (pugi::xml_node ind = tables[i].node().child("w:tblInd")) {
            EXPECT_STREQ(ind.attribute("w:type").value(), "dxa");
        }
    }
    // The list's margins written out, the properties in the schema's order.
    const pugi::xml_node mar = tables[3].node().child("w:tblCellMar");
    EXPECT_EQ(mar.child("w:left").attribute("w:w").as_int(), margin);
    EXPECT_EQ(mar.child("w:right").attribute("w:w").as_int(), margin);
    EXPECT_FALSE(tables[0].node().child("w:tblCellMar")) << "a styled table takes its style's";
    std::string order;
    for (pugi::xml_node c : tables[3].node().children())
        order += std::string(c.name()) + " ";
    EXPECT_EQ(order, "w:tblW w:tblInd w:tblLayout w:tblCellMar ");
    order.clear();
    for (pugi::xml_node c : tables[1].node().children())
        order += std::string(c.name()) + " ";
    EXPECT_EQ(order, "w:tblStyle w:tblW w:tblInd w:tblLayout ");
}

// A text of a single space between two fields stays, as Word writes one; the indentation of the
// sources between elements does not become text.
TEST(DocxTemplate, ASpaceBetweenTwoFieldsStays) {
    const pugi::xml_document doc = AssembleFragment(
        R"(<fragment xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><block name="水位">)"
        "\n  <p><field name=\"水位\"/><w:r><w:t xml:space=\"preserve\"> </w:t></w:r><field "
        "name=\"単位\"/></p>\n"
        R"(</block></fragment>)");
    EXPECT_EQ(docx_test::ParagraphText(doc.select_node("//w:p").node()), " ");
    EXPECT_EQ(doc.select_nodes("//w:t").size(), 3u);
}

}  // namespace docxtemplatetest
