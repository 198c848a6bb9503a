// The .docx writer: blocks of the test template filled, written and read back from the package.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/Archive.h"
#include "platform/DocxAssembler.h"
#include "platform/DocxWriter.h"
#include "platform/RecordingWord.h"
#include "platform/TextEncoding.h"
#include "tests/platform/DocxTestSupport.h"

namespace docxwritertest {

using namespace docx_test;

class DocxWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.path.empty());
        templatePath = folder.path / "Test.docx";
        ASSERT_TRUE(WriteFileAtomic(templatePath.string(), AssembleTestTemplate()));
    }

    // Saves the writer's document and reads back its main part.
    Package Save(CDocxWriter& writer, pugi::xml_document& document) {
        std::string bytes;
        EXPECT_TRUE(writer.SaveToBytes(bytes));
        Package package = Unzip(bytes);
        EXPECT_TRUE(package.Parse("word/document.xml", document));
        return package;
    }

    void Open(CDocxWriter& writer) {
        writer.OpenTemplate(Utf8ToWide(templatePath.string()));
        ASSERT_TRUE(writer.GetErrors().empty());
    }

    TempFolder folder;
    fs::path templatePath;
};

pugi::xml_node Body(const pugi::xml_document& doc) {
    return doc.child("w:document").child("w:body");
}

int Count(const pugi::xml_document& doc, const char* xpath) {
    return static_cast<int>(doc.select_nodes(xpath).size());
}

TEST_F(DocxWriterTest, BlocksShowTheFieldsRowsAndPicturesOfTheirMoment) {
    CDocxWriter writer;
    Open(writer);
    writer.SetText(L"地区名", L"A&B <東> \"池\"");
    writer.SetText(L"断面名", L"No.1");
    writer.SetText(L"番号", L"１");
    writer.OutputBlock(L"テスト＿表紙");
    for (int i = 0; i < 3; ++i) {
        writer.SetTableText(L"土質名", i, L"盛土" + std::to_wstring(i));
        writer.SetTableText(L"単位体積重量", i, std::to_wstring(18 + i) + L".0");
    }
    writer.SetText(L"備考", L"一行目\n二行目\tタブ");
    writer.OutputBlock(L"テスト＿表");
    writer.OutputBlock(T_Word::kPageBreak);
    writer.SetText(L"図題", L"堤体形状");
    writer.SetPicture(L"堤体形状図", MakePng(960, 560));
    writer.SetPicture(L"スライス図_上常0", MakePng(960, 560, 30));
    writer.OutputBlock(L"テスト＿図");
    writer.OutputBlock(T_Word::kLandscape);
    writer.SetText(L"番号", L"２");  // the other fields stay as they were set
    writer.OutputBlock(L"テスト＿表紙");
    writer.OutputBlock(T_Word::kEnd);
    EXPECT_TRUE(writer.GetErrors().empty());

    pugi::xml_document doc;
    const Package package = Save(writer, doc);
    EXPECT_EQ(Count(doc, "//w:sdt"), 0);

    const std::vector<std::string> expected = {
        "計算書",
        "地区名：A&B <東> \"池\"",
        "断面：No.1（１）",  // cover
        "１．土質定数",
        "土質名",
        "γt (kN/m³)",
        "盛土0",
        "18.0",
        "盛土1",
        "19.0",
        "盛土2",
        "20.0",
        "備考：一行目\n二行目\tタブ",  // table
        "２．堤体形状",
        "",
        "",
        "",  // figures, and the paragraph that ends the section after the table
        "計算書",
        "地区名：A&B <東> \"池\"",
        "断面：No.1（２）"};  // cover again
    EXPECT_EQ(BodyTexts(doc), expected);
    // The special characters are escaped by the XML library, not spliced.
    const std::string& raw = *package.Find("word/document.xml");
    EXPECT_NE(raw.find("A&amp;B &lt;東&gt;"), std::string::npos);

    // The field kept the look of its placeholder.
    EXPECT_EQ(Count(doc, "//w:r[w:rPr/w:b and w:t='No.1']"), 2);
    // Header row and three rows.
    EXPECT_EQ(Count(doc, "//w:tbl[w:tblGrid/w:gridCol/@w:w='2000']/w:tr"), 4);

    // The page break falls on the heading of the figures.
    pugi::xpath_node_set breaks = doc.select_nodes("//w:p[w:pPr/w:pageBreakBefore]");
    ASSERT_EQ(breaks.size(), 1u);
    EXPECT_EQ(ParagraphText(breaks.first().node()), "２．堤体形状");

    // The landscape turn ends the portrait section with a paragraph after the table of the figures.
    pugi::xpath_node_set sections = doc.select_nodes("//w:p/w:pPr/w:sectPr");
    ASSERT_EQ(sections.size(), 1u);
    EXPECT_STREQ(sections.first().node().child("w:pgSz").attribute("w:w").value(), "11906");
    pugi::xml_node last = Body(doc).last_child();
    ASSERT_STREQ(last.name(), "w:sectPr");
    EXPECT_STREQ(last.child("w:pgSz").attribute("w:w").value(), "16838");
    EXPECT_STREQ(last.child("w:pgSz").attribute("w:orient").value(), "landscape");

    // Two pictures, each its own part, scaled to the text width and to the cell.
    pugi::xpath_node_set drawings = doc.select_nodes("//wp:inline");
    ASSERT_EQ(drawings.size(), 2u);
    pugi::xml_document rels, types;
    ASSERT_TRUE(package.Parse("word/_rels/document.xml.rels", rels));
    ASSERT_TRUE(package.Parse("[Content_Types].xml", types));
    EXPECT_TRUE(types.select_node("//Default[@Extension='png' and @ContentType='image/png']"));
    auto bytesOf = [](const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); };
    const std::set<std::string> pngs = {bytesOf(MakePng(960, 560)), bytesOf(MakePng(960, 560, 30))};
    std::set<std::string> ids, media;
    for (pugi::xpath_node d : drawings) {
        ids.insert(d.node().child("wp:docPr").attribute("id").value());
        const std::string rid = d.node().select_node(".//a:blip").node().attribute("r:embed").value();
        pugi::xml_node rel = rels.child("Relationships").find_child_by_attribute("Id", rid.c_str());
        ASSERT_TRUE(rel) << rid;
        const std::string part = std::string("word/") + rel.attribute("Target").value();
        ASSERT_TRUE(package.Find(part)) << part;
        media.insert(*package.Find(part));
    }
    EXPECT_EQ(ids.size(), 2u);
    EXPECT_EQ(media, pngs);
    // Each framed by a rule of 0.2 mm (36000 EMU a mm), half of which lies outside the picture: the
    // picture and its frame fill the text width 210 - 25 - 20 mm in twips (635 EMU a twip), or the
    // cell less its margins of 57 twips each; height by the picture's proportion.
    const long long frame = 7200;
    const long long cx = (11906 - 1417 - 1134) * 635LL - frame;
    EXPECT_EQ(drawings[0].node().child("wp:extent").attribute("cx").as_llong(), cx);
    EXPECT_EQ(drawings[0].node().child("wp:extent").attribute("cy").as_llong(), cx * 560 / 960);
    EXPECT_EQ(drawings[1].node().child("wp:extent").attribute("cx").as_llong(), (4000 - 114) * 635LL - frame);
    for (pugi::xpath_node d : drawings) {
        for (const char* side : {"l", "t", "r", "b"})
            EXPECT_EQ(d.node().child("wp:effectExtent").attribute(side).as_llong(), frame / 2) << side;
        pugi::xml_node line = d.node().select_node(".//pic:spPr/a:ln").node();
        EXPECT_EQ(line.attribute("w").as_llong(), frame);
        EXPECT_STREQ(line.select_node("a:solidFill/a:srgbClr").node().attribute("val").value(), "000000");
    }
}

TEST_F(DocxWriterTest, TableBlocksConsumeTheirRowsAndAllClearsThem) {
    CDocxWriter writer;
    Open(writer);
    writer.SetTableText(L"土質名", 1, L"基礎");  // row 0 left empty
    writer.OutputBlock(L"テスト＿表");
    writer.OutputBlock(L"テスト＿表");  // its rows were used up: header only
    writer.SetTableText(L"土質名", 0, L"盛土");
    writer.SetTableText(L"all", -1, L"");
    writer.OutputBlock(L"テスト＿表");
    writer.SetTableText(L"土質名", -2, L"x");
    writer.SetTableText(L"土質名", CDocxWriter::kMaxRow + 1, L"x");
    EXPECT_EQ(writer.GetErrors().size(), 2u);

    pugi::xml_document doc;
    Save(writer, doc);
    pugi::xpath_node_set tables = doc.select_nodes("//w:tbl");
    ASSERT_EQ(tables.size(), 3u);
    EXPECT_EQ(tables[0].node().select_nodes("w:tr").size(), 3u);
    EXPECT_EQ(ParagraphText(tables[0].node().select_node("w:tr[2]/w:tc[1]/w:p").node()), "");
    EXPECT_EQ(ParagraphText(tables[0].node().select_node("w:tr[3]/w:tc[1]/w:p").node()), "基礎");
    EXPECT_EQ(tables[1].node().select_nodes("w:tr").size(), 1u);
    EXPECT_EQ(tables[2].node().select_nodes("w:tr").size(), 1u);
}

// A table whose heading spans columns and rows repeats only its row of fields; the merged heading,
// its raised unit and lowered index stay as they are.
TEST_F(DocxWriterTest, MergedHeadingsStayWhileTheRowsRepeat) {
    CDocxWriter writer;
    Open(writer);
    const wchar_t* const fs[] = {L"1.833", L"12.345", L"0.999"};
    for (int i = 0; i < 3; ++i) {
        writer.SetTableText(L"状態", i, i == 2 ? L"液状化時" : L"常時");
        writer.SetTableText(L"重量", i, L"18.00");
        writer.SetTableText(L"Ｆｓ", i, fs[i]);
    }
    writer.SetText(L"単位", L"m");
    writer.SetText(L"乗", L"3");
    writer.OutputBlock(L"テスト＿結合表");
    EXPECT_TRUE(writer.GetErrors().empty());

    pugi::xml_document doc;
    Save(writer, doc);
    pugi::xml_node table = doc.select_node("//w:tbl").node();
    ASSERT_TRUE(table);
    ASSERT_EQ(table.select_nodes("w:tr").size(), 5u);
    pugi::xml_node head = table.select_node("w:tr[1]").node();
    ASSERT_EQ(head.select_nodes("w:tc").size(), 2u);
    EXPECT_STREQ(head.select_node("w:tc[1]/w:tcPr/w:vMerge").node().attribute("w:val").value(), "restart");
    EXPECT_EQ(head.select_node("w:tc[2]/w:tcPr/w:gridSpan").node().attribute("w:val").as_int(), 2);
    EXPECT_EQ(ParagraphText(head.select_node("w:tc[2]/w:p").node()), "上流側");
    pugi::xml_node units = table.select_node("w:tr[2]").node();
    EXPECT_TRUE(units.select_node("w:tc[1]/w:tcPr/w:vMerge").node());
    EXPECT_FALSE(units.select_node("w:tc[1]/w:tcPr/w:vMerge").node().attribute("w:val"));
    EXPECT_EQ(ParagraphText(units.select_node("w:tc[2]/w:p").node()), "γt (kN/m3)");
    EXPECT_STREQ(
        units.select_node("w:tc[2]/w:p/w:r[w:t='3']/w:rPr/w:vertAlign").node().attribute("w:val").value(),
        "superscript");
    EXPECT_STREQ(
        units.select_node("w:tc[2]/w:p/w:r[w:t='t']/w:rPr/w:vertAlign").node().attribute("w:val").value(),
        "subscript");
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        pugi::xml_node row = table.select_nodes("w:tr")[static_cast<size_t>(2 + i)].node();
        ASSERT_EQ(row.select_nodes("w:tc").size(), 3u);
        EXPECT_FALSE(row.select_node(".//w:vMerge").node());
        EXPECT_FALSE(row.select_node(".//w:gridSpan").node());
        EXPECT_EQ(ParagraphText(row.select_node("w:tc[1]/w:p").node()), i == 2 ? "液状化時" : "常時");
        EXPECT_EQ(ParagraphText(row.select_node("w:tc[3]/w:p").node()), WideToUtf8(fs[i]));
    }
    // A raised field raises the text it is given: the unit m³, not m3.
    pugi::xml_node unit = doc.select_node("//w:body/w:p[w:r/w:t='3']").node();
    EXPECT_EQ(ParagraphText(unit), "数量 (m3)");
    EXPECT_STREQ(unit.select_node("w:r[w:t='3']/w:rPr/w:vertAlign").node().attribute("w:val").value(),
                 "superscript");
    EXPECT_FALSE(unit.select_node("w:r[w:t='m']/w:rPr/w:vertAlign").node());
}

TEST_F(DocxWriterTest, PicturesAreOwnedByTheWriterAndEmbeddedOnce) {
    CDocxWriter writer;
    Open(writer);
    std::vector<uint8_t> png = MakePng(40, 20);
    writer.SetPicture(L"堤体形状図", std::move(png));
    writer.SetPicture(L"スライス図_上常0", {});  // an empty picture leaves its place empty
    writer.OutputBlock(L"テスト＿図");
    writer.OutputBlock(L"テスト＿図");  // the same picture again: the same part
    writer.SetPicture(L"堤体形状図", MakePng(20, 40));
    writer.OutputBlock(L"テスト＿図");
    writer.SetPicture(L"堤体形状図", std::vector<uint8_t>{'n', 'o', 't', ' ', 'p', 'n', 'g'});
    writer.OutputBlock(L"テスト＿図");
    ASSERT_EQ(writer.GetErrors().size(), 1u);
    EXPECT_NE(writer.GetErrors()[0].find(L"堤体形状図"), std::wstring::npos);

    pugi::xml_document doc;
    const Package package = Save(writer, doc);
    pugi::xpath_node_set drawings = doc.select_nodes("//wp:inline");
    ASSERT_EQ(drawings.size(), 3u);
    auto embed = [&](size_t i) {
        return std::string(drawings[i].node().select_node(".//a:blip").node().attribute("r:embed").value());
    };
    EXPECT_EQ(embed(0), embed(1));
    EXPECT_NE(embed(1), embed(2));
    int images = 0;
    for (const CZipEntry& e : package.parts)
        images += e.name.rfind("word/media/", 0) == 0;
    EXPECT_EQ(images, 2);
    std::set<std::string> ids;
    for (pugi::xpath_node d : drawings)
        ids.insert(d.node().child("wp:docPr").attribute("id").value());
    EXPECT_EQ(ids.size(), 3u);
    // A tall picture with its frame (0.2 mm) is limited by the height of the page's text.
    const long long maxCy = (16838 - 1134 - 1134) * 635LL - 7200;
    EXPECT_EQ(drawings[2].node().child("wp:extent").attribute("cy").as_llong(), maxCy);
    EXPECT_EQ(drawings[2].node().child("wp:extent").attribute("cx").as_llong(), maxCy / 2);
}

// A picture place that gives a height keeps its picture within it, whatever the picture's shape;
// without one the picture fills the text width.
TEST_F(DocxWriterTest, APictureStaysWithinTheHeightOfItsPlace) {
    TempFolder sources;
    std::ofstream(sources.path / "10_figure.xml")
        << R"(<fragment xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
           R"(<page orientation="portrait" top="15" bottom="15" left="20" right="15"/>)"
           R"(<block name="図"><picture name="浸潤線" height="40"/><picture name="断面"/></block></fragment>)";
    std::string bytes, error;
    ASSERT_TRUE(AssembleDocxTemplate(sources.path.string(), "", bytes, &error)) << error;
    CDocxWriter writer;
    ASSERT_TRUE(writer.OpenTemplateBytes(bytes));
    writer.SetPicture(L"浸潤線", MakePng(400, 300));
    writer.SetPicture(L"断面", MakePng(400, 100));
    writer.OutputBlock(L"図");
    ASSERT_TRUE(writer.GetErrors().empty());
    pugi::xml_document doc;
    Save(writer, doc);
    pugi::xpath_node_set drawings = doc.select_nodes("//wp:inline");
    ASSERT_EQ(drawings.size(), 2u);
    auto extent = [&](size_t i, const char* axis) {
        return drawings[i].node().child("wp:extent").attribute(axis).as_llong();
    };
    // The picture and its frame of 0.2 mm (7200 EMU) keep within the height or the text width.
    const long long frame = 7200, fortyMm = std::llround(40 * 1440 / 25.4) * 635LL,
                    textWidth = (11906 - 1134 - 850) * 635LL;
    EXPECT_EQ(extent(0, "cy"), fortyMm - frame);
    EXPECT_EQ(extent(0, "cx"), (fortyMm - frame) * 4 / 3);
    EXPECT_EQ(extent(1, "cx"), textWidth - frame);
    EXPECT_EQ(extent(1, "cy"), (textWidth - frame) / 4);
}

TEST_F(DocxWriterTest, WithoutATemplateTheDocumentIsValidAndEmpty) {
    for (bool openMissing : {false, true}) {
        CDocxWriter writer;
        if (openMissing) writer.OpenTemplate(Utf8ToWide((folder.path / "無い.docx").string()));
        writer.SetText(L"地区名", L"x");
        writer.OutputBlock(L"テスト＿表紙");
        writer.OutputBlock(T_Word::kPageBreak);
        writer.OutputBlock(T_Word::kEnd);
        writer.OutputBlock(L"テスト＿表紙");  // after the end
        EXPECT_EQ(writer.GetErrors().size(), openMissing ? 3u : 2u);
        const fs::path out = folder.path / "空.docx";
        ASSERT_EQ(writer.SaveDocument(Utf8ToWide(out.string())), 1);
        std::string bytes;
        ASSERT_TRUE(ReadWholeFile(out.string(), bytes));
        pugi::xml_document doc;
        ASSERT_TRUE(Unzip(bytes).Parse("word/document.xml", doc));
        pugi::xml_node body = Body(doc);
        ASSERT_TRUE(body);
        EXPECT_STREQ(body.first_child().name(), "w:sectPr");
        EXPECT_EQ(body.first_child(), body.last_child());
    }
}

TEST_F(DocxWriterTest, MissingBlocksAreReportedAndTheRestIsWritten) {
    CDocxWriter writer;
    Open(writer);
    writer.OutputBlock(L"Ｑｕｏｒ＿９９");
    writer.OutputBlock(L"テスト＿表紙");
    ASSERT_EQ(writer.GetErrors().size(), 1u);
    EXPECT_NE(writer.GetErrors()[0].find(L"Ｑｕｏｒ＿９９"), std::wstring::npos);
    pugi::xml_document doc;
    Save(writer, doc);
    EXPECT_EQ(BodyTexts(doc).front(), "計算書");
    // Close forgets everything: the template, the fields and the messages.
    writer.Close();
    EXPECT_TRUE(writer.GetErrors().empty());
    writer.OutputBlock(L"テスト＿表紙");
    EXPECT_EQ(writer.GetErrors().size(), 1u);
}

TEST_F(DocxWriterTest, TextsWithoutAnXmlFormAreLeftOut) {
    CDocxWriter writer;
    Open(writer);
    std::wstring text = L"a";
    text += wchar_t(0x01);
    text += L"b\r\nc";
    text += wchar_t(0xFFFF);
    writer.SetText(L"地区名", text);
    writer.OutputBlock(L"テスト＿表紙");
    pugi::xml_document doc;
    Save(writer, doc);
    EXPECT_EQ(BodyTexts(doc)[1], "地区名：ab\nc");
}

TEST_F(DocxWriterTest, LandscapeAtTheStartTurnsTheFirstSection) {
    CDocxWriter writer;
    Open(writer);
    writer.OutputBlock(T_Word::kLandscape);
    writer.OutputBlock(L"テスト＿表紙");
    writer.OutputBlock(T_Word::kLandscape);  // already landscape: a new landscape section
    writer.OutputBlock(L"テスト＿表紙");
    pugi::xml_document doc;
    Save(writer, doc);
    pugi::xpath_node_set sections = doc.select_nodes("//w:sectPr");
    ASSERT_EQ(sections.size(), 2u);
    for (pugi::xpath_node s : sections)
        EXPECT_STREQ(s.node().child("w:pgSz").attribute("w:orient").value(), "landscape");
}

// The body leaves memory block by block; a package made on the way holds what came so far, and
// the document goes on after it into its file.
TEST_F(DocxWriterTest, ADocumentPackedOnTheWayGoesOnWhole) {
    CDocxWriter writer;
    Open(writer);
    writer.SetText(L"地区名", L"一");
    writer.OutputBlock(L"テスト＿表紙");
    pugi::xml_document early;
    Save(writer, early);
    writer.SetText(L"地区名", L"二");
    writer.OutputBlock(T_Word::kPageBreak);
    writer.OutputBlock(L"テスト＿表紙");
    writer.OutputBlock(T_Word::kLandscape);
    writer.SetText(L"地区名", L"三");
    writer.OutputBlock(L"テスト＿表紙");
    writer.OutputBlock(T_Word::kEnd);
    const fs::path file = folder.path / "報告書.docx";
    ASSERT_EQ(writer.SaveDocument(Utf8ToWide(file.string())), 1);
    std::string bytes, fileBytes;
    ASSERT_TRUE(writer.SaveToBytes(bytes));
    ASSERT_TRUE(ReadWholeFile(file.string(), fileBytes));
    EXPECT_EQ(fileBytes, bytes);

    pugi::xml_document whole;
    ASSERT_TRUE(Unzip(bytes).Parse("word/document.xml", whole));
    const std::vector<std::string> first = BodyTexts(early), all = BodyTexts(whole);
    ASSERT_EQ(all.size(), 3 * first.size());
    EXPECT_TRUE(std::equal(first.begin(), first.end(), all.begin()));
    EXPECT_EQ(Count(whole, "//w:p[w:pPr/w:pageBreakBefore]"), 1);
    // The portrait section ends with the second cover; the landscape one closes the body.
    EXPECT_EQ(Count(whole, "//w:body/w:p/w:pPr/w:sectPr"), 1);
    EXPECT_STREQ(Body(whole).last_child().child("w:pgSz").attribute("w:orient").value(), "landscape");
    EXPECT_EQ(Count(early, "//w:sectPr"), 1);
}

// A report of thousands of pages holds no more in memory than one of a page: after each block only
// that block and the section properties are left of the body.
TEST_F(DocxWriterTest, AfterEachBlockOnlyThatBlockStaysInMemory) {
    CDocxWriter writer;
    Open(writer);
    writer.OutputBlock(L"テスト＿表紙");
    const size_t held = writer.HeldBodyElements();
    ASSERT_GT(held, 1u);
    pugi::xml_document one;
    Save(writer, one);
    const size_t texts = BodyTexts(one).size();
    for (int i = 0; i < 300; ++i) {
        writer.SetText(L"地区名", std::to_wstring(i));
        if (i % 2 == 0) writer.OutputBlock(T_Word::kPageBreak);
        writer.OutputBlock(L"テスト＿表紙");
        ASSERT_EQ(writer.HeldBodyElements(), held) << "after block " << i;
    }
    pugi::xml_document document;
    Save(writer, document);
    EXPECT_EQ(BodyTexts(document).size(), 301 * texts) << "every block is in the document";
}

TEST_F(DocxWriterTest, AFailedSaveReturnsZeroAndLeavesTheFileWhole) {
    const fs::path target = folder.path / "報告書.docx";
    ASSERT_TRUE(WriteFileAtomic(target.string(), "keep"));
    // The temporary file cannot be made where it must go.
    fs::create_directory(target.string() + ".tmp" + std::to_string(::getpid()));
    CDocxWriter writer;
    Open(writer);
    writer.OutputBlock(L"テスト＿表紙");
    EXPECT_EQ(writer.SaveDocument(Utf8ToWide(target.string())), 0);
    EXPECT_EQ(writer.SaveError(),
              L"「" + Utf8ToWide(target.string()) +
                  L"」を書き込めません。書き込み用の一時ファイルと同じ名前のものがあります。");
    const std::wstring missing = Utf8ToWide((folder.path / "無い" / "x.docx").string());
    EXPECT_EQ(writer.SaveDocument(missing), 0);
    EXPECT_EQ(writer.SaveError(), L"「" + missing + L"」を書き込めません。フォルダーがありません。");
    EXPECT_EQ(writer.SaveDocument(L""), 0);
    EXPECT_EQ(writer.GetErrors().size(), 3u);
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(target.string(), bytes));
    EXPECT_EQ(bytes, "keep");
    // Once the way is clear the save goes through and has nothing to say.
    fs::remove(target.string() + ".tmp" + std::to_string(::getpid()));
    EXPECT_EQ(writer.SaveDocument(Utf8ToWide(target.string())), 1);
    EXPECT_TRUE(writer.SaveError().empty());
}

// A picture in a cell takes the cell's width less the margins that Word gives the cell: its own,
// else its table's, else its table style's or the style that one is based on, else the default
// table style's. The picture and its frame of 0.2 mm (7200 EMU) fill what is left.
TEST_F(DocxWriterTest, APictureInACellKeepsWithinTheCellsMargins) {
    const fs::path sources = folder.path / "cells";
    fs::create_directories(sources);
    const fs::path styles = folder.path / "styles.xml";
    std::ofstream(styles)
        << R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">
<w:style w:type="table" w:default="1" w:styleId="Plain"><w:tblPr><w:tblCellMar>
<w:left w:w="100" w:type="dxa"/><w:right w:w="150" w:type="dxa"/></w:tblCellMar></w:tblPr></w:style>
<w:style w:type="table" w:styleId="Wide"><w:tblPr><w:tblCellMar>
<w:left w:w="400" w:type="dxa"/><w:right w:w="300" w:type="dxa"/></w:tblCellMar></w:tblPr></w:style>
<w:style w:type="table" w:styleId="Ruled"><w:basedOn w:val="Wide"/><w:tblPr><w:tblCellMar>
<w:right w:w="200" w:type="dxa"/></w:tblCellMar></w:tblPr></w:style></w:styles>)";
    struct Case {
        const char* tblPr;  // besides the width
        const char* tcPr;   // besides the width
        long long margins;  // twips, left and right
    };
    const Case cases[] = {
        {"", "", 100 + 150},                                                              // default style
        {R"(<w:tblStyle w:val="Wide"/>)", "", 400 + 300},                                 // its style
        {R"(<w:tblStyle w:val="Ruled"/>)", "", 400 + 200},                                // based on another
        {R"(<w:tblCellMar><w:left w:w="0" w:type="dxa"/></w:tblCellMar>)", "", 0 + 150},  // its table
        {R"(<w:tblStyle w:val="Wide"/>)", R"(<w:tcMar><w:start w:w="50" w:type="dxa"/></w:tcMar>)",
         50 + 300},  // the cell's own
    };
    std::ofstream fragment(sources / "10_cells.xml");
    fragment << R"(<fragment xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)";
    for (size_t i = 0; i < std::size(cases); ++i)
        fragment
            << "<block name=\"b" << i << "\"><w:tbl><w:tblPr>" << cases[i].tblPr
            << R"(<w:tblW w:w="4000" w:type="dxa"/></w:tblPr><w:tblGrid><w:gridCol w:w="4000"/></w:tblGrid>)"
            << R"(<w:tr><w:tc><w:tcPr><w:tcW w:w="4000" w:type="dxa"/>)" << cases[i].tcPr
            << R"(</w:tcPr><picture name="図"/></w:tc></w:tr></w:tbl></block>)";
    fragment << "</fragment>";
    fragment.close();
    std::string bytes, error;
    ASSERT_TRUE(AssembleDocxTemplate(sources.string(), styles.string(), bytes, &error)) << error;
    CDocxWriter writer;
    ASSERT_TRUE(writer.OpenTemplateBytes(bytes));
    writer.SetPicture(L"図", MakePng(960, 560));
    for (size_t i = 0; i < std::size(cases); ++i)
        writer.OutputBlock(L"b" + std::to_wstring(i));
    pugi::xml_document doc;
    Save(writer, doc);
    const pugi::xpath_node_set drawings = doc.select_nodes("//wp:inline");
    ASSERT_EQ(drawings.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(drawings[i].node().child("wp:extent").attribute("cx").as_llong(),
                  (4000 - cases[i].margins) * 635 - 7200)
            << "case " << i;
}

TEST(RecordingWord, RecordsEachBlockWithTheStateOfItsMoment) {
    CRecordingWord word;
    word.OpenTemplate(L"Quor.docx", true);
    word.SetText(L"a", L"1");
    word.SetTableText(L"t", 2, L"x");
    word.SetPicture(L"図", MakePng(2, 2));
    word.OutputBlock(L"Ｂ１");
    word.SetText(L"a", L"2");
    word.SetTableText(L"all", -1, L"");
    word.OutputBlock(T_Word::kEnd);
    EXPECT_EQ(word.SaveDocument(L"out.docx"), 1);
    word.Close();
    EXPECT_EQ(word.Names(), (std::vector<std::wstring>{L"Ｂ１", L"Ｅｎｄ"}));
    EXPECT_EQ(word.blocks[0].fields.at(L"a"), L"1");
    EXPECT_EQ(word.blocks[0].rows.at(L"t").at(2), L"x");
    EXPECT_EQ(word.blocks[0].pictures.at(L"図"), MakePng(2, 2).size());
    EXPECT_EQ(word.blocks[1].fields.at(L"a"), L"2");
    EXPECT_TRUE(word.blocks[1].rows.empty());
    EXPECT_EQ(word.templates, std::vector<std::wstring>{L"Quor.docx"});
    EXPECT_EQ(word.closed, 1);
}

}  // namespace docxwritertest
