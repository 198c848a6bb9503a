// The Word templates: the assembler of their sources, the shipped sources, and the reader over
// the damaged templates of tests/data/damaged/docx_template (the seed corpus of DocxTemplateFuzz).
#include <gtest/gtest.h>

#include <fstream>
#include <map>

#include "fuzz/DocxTemplateHarness.h"
#include "platform/Archive.h"
#include "platform/DocxTemplate.h"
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
    EXPECT_EQ(t.BlockNames(), (std::vector<std::wstring>{L"テスト＿図", L"テスト＿表", L"テスト＿表紙"}));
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
