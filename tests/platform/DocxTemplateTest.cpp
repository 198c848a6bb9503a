// The Word templates: the assembler of their sources, the shipped sources, and the reader over
// the damaged templates of tests/data/damaged/docx_template (the seed corpus of DocxTemplateFuzz).
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>

#include <pugixml.hpp>

#include "fuzz/DocxTemplateHarness.h"
#include "platform/Archive.h"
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

}  // namespace docxtemplatetest
