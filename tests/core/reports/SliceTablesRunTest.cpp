// The slice tables of a calculated circle through the report runs: the paper pages against a
// recorded dump, the Word run into the shipped templates, and the liquefaction table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "core/case/CCase.h"
#include "core/model/CReg.h"
#include "platform/CInsAll3.h"
#include "platform/DocxWriter.h"
#include "platform/PrintForm.h"
#include "platform/RecordingWord.h"
#include "platform/TextEncoding.h"
#include "tests/core/reports/ChapterTestSupport.h"
#include "tests/core/results/SearchReferenceCase.h"
#include "tests/platform/DocxTestSupport.h"

namespace slicetablesruntest {

namespace fs = std::filesystem;

// The recorded dumps; QUOR_UPDATE_GOLDEN=1 writes them anew (read them before committing).
std::string Golden(const std::string& name, const std::string& actual) {
    const fs::path path = fs::path(QUOR_TEST_DATA_DIR) / "reports" / name;
    if (const char* update = std::getenv("QUOR_UPDATE_GOLDEN");
        update != nullptr && std::string(update) == "1") {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << actual;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

T_Word* g_target = nullptr;
// What the writer had to say before the run closed it.
std::vector<std::wstring> g_writerErrors;

// Hands the calls of the run to a component the test keeps.
class Forwarding : public T_Word {
public:
    void Close() override {
        if (auto* writer = dynamic_cast<CDocxWriter*>(g_target)) g_writerErrors = writer->GetErrors();
        g_target->Close();
    }
    void SetText(const std::wstring& f, const std::wstring& t) override { g_target->SetText(f, t); }
    void SetTableText(const std::wstring& f, int32_t r, const std::wstring& t) override {
        g_target->SetTableText(f, r, t);
    }
    void OpenTemplate(const std::wstring& p, bool n) override { g_target->OpenTemplate(p, n); }
    void OutputBlock(const std::wstring& n) override { g_target->OutputBlock(n); }
    void SetPicture(const std::wstring& n, std::vector<uint8_t> png) override {
        g_target->SetPicture(n, std::move(png));
    }
    int32_t SaveDocument(const std::wstring& p) override { return g_target->SaveDocument(p); }
};

std::unique_ptr<T_Word> MakeForwarding() {
    return std::make_unique<Forwarding>();
}

// The reference body calculated on one circle a side; the slice mode on the downstream circle of
// the shown pattern with every table chosen.
struct SliceRun : ::testing::Test {
    std::unique_ptr<CCase> c = MakeSearchReferenceCase(1, 1);
    CReg reg;
    docx_test::TempFolder scratch;  // where a recorded run's file may go; nothing is written there

    void SetUp() override {
        ASSERT_TRUE(c->m_PrmResult.StartCalc());
        reg.Default();
        CRefPrint& p = reg.m_RefPrint;
        p.m_nSliceDetail = 1;
        for (int i = 81; i <= 89; ++i)
            p.Set(i, 1);
        Show(1, 1);
        SetPrintFormFolderForTesting(Utf8ToWide(QUOR_FORMS_DIR));
    }
    void TearDown() override {
        SetPrintFormFolderForTesting(L"");
        CCase::SetWordFactory(nullptr);
        g_target = nullptr;
    }
    void Show(int pattern, int side) {
        c->m_PrmResult.m_ShowKey.pattern = pattern;
        ASSERT_GT(c->m_PrmResult.m_Mesh[side].lists[pattern].GetSize(), 0);
        c->SetPrintFlag(&reg, side, 1);
    }
    std::wstring Paper(CInsAll3& engine) {
        c->SetInsAll(&engine);
        c->StartPrint();
        for (int page = 1; page <= engine.GetPageCount(); ++page)
            if (c->m_arrPageOrientation[static_cast<size_t>(page)] == 2)
                engine.SetOrientation(page, PRINT_LANDSCAPE);
        c->SetInsAll(nullptr);
        EXPECT_TRUE(c->m_ReportErrors.empty());
        EXPECT_EQ(engine.GetSafetyBreaks(), 0);
        EXPECT_TRUE(engine.GetErrors().empty());
        return engine.Dump();
    }
};

TEST_F(SliceRun, EveryTableOfTheCircleOnPaper) {
    CInsAll3 engine;
    const std::wstring dump = Paper(engine);
    EXPECT_NE(dump.find(L"30: ( 常時満水位 - 下流側 - 地震時 )"), std::wstring::npos);
    EXPECT_NE(dump.find(L"figure: スライス図_P下常1"), std::wstring::npos);
    // The summary's pages are landscape, the others portrait.
    EXPECT_EQ(engine.GetOrientation(1), PRINT_LANDSCAPE);
    EXPECT_EQ(engine.GetOrientation(engine.GetPageCount()), PRINT_PORTRAIT);
    // Not the liquefaction pattern: no liquefaction table even though it is chosen.
    EXPECT_EQ(dump.find(L"液状化考慮分集計表"), std::wstring::npos);
    const std::string text = WideToUtf8(dump);
    EXPECT_EQ(text, Golden("slice_tables_pattern1_downstream.txt", text));
}

// The page of the slice figure says whose slices they are: the case, slope and state, and the
// circle's centre and radius (those of its one arc in the summary table that follows).
TEST_F(SliceRun, TheFigurePageNamesTheCaseAndTheCircle) {
    CInsAll3 engine;
    Paper(engine);
    const std::vector<std::wstring> lines = chapter_test::PageLines(engine);
    const std::vector<std::wstring> first(lines.begin(), std::find(lines.begin(), lines.end(), L"--"));
    EXPECT_EQ(first,
              (std::vector<std::wstring>{L"スライス図 ( 常時満水位 - 下流側 - 常時 )",
                                         L"中心 X (m) 中心 Y (m) 半径 R (m)", L"26.880 14.849 8.726"}));
    const auto quake = std::find(lines.begin(), lines.end(), L"スライス図 ( 常時満水位 - 下流側 - 地震時 )");
    ASSERT_NE(quake, lines.end());
    EXPECT_EQ(*(quake + 2), L"26.880 14.849 8.726");

    CRecordingWord recording;
    g_target = &recording;
    CCase::SetWordFactory(&MakeForwarding);
    ASSERT_EQ(c->StartWord(Utf8ToWide((scratch.path / "a.docx").string()), L"/forms/"), 1);
    int figures = 0;
    for (const CWordBlockRecord& b : recording.blocks) {
        if (b.name != L"Ｓｌｉｃｅ＿８共通") continue;
        ++figures;
        EXPECT_EQ(b.fields.at(L"ケース名"), L"常時満水位");
        EXPECT_EQ(b.fields.at(L"円中心Ｘ"), L"26.880");
        EXPECT_EQ(b.fields.at(L"円中心Ｙ"), L"14.849");
        EXPECT_EQ(b.fields.at(L"円半径"), L"8.726");
    }
    EXPECT_EQ(figures, 2);
    chapter_test::ExpectBlocksFilled(recording.blocks, "Slice");
}

TEST_F(SliceRun, TheLiquefactionPatternPrintsItsShareTable) {
    Show(4, 0);
    CInsAll3 engine;
    const std::wstring dump = Paper(engine);
    // The case's input mode is FL: blocks 13, 14, 15.
    EXPECT_NE(dump.find(L"液状化考慮分集計表.gfm#13"), std::wstring::npos);
    EXPECT_NE(dump.find(L"液状化考慮分集計表.gfm#15"), std::wstring::npos);
    EXPECT_NE(dump.find(L"20: ( 上流側 )"), std::wstring::npos);
    EXPECT_NE(dump.find(L"30: ( 液状化時 - 上流側 )"), std::wstring::npos);
    const std::string text = WideToUtf8(dump);
    EXPECT_EQ(text, Golden("slice_tables_pattern4_upstream.txt", text));
}

TEST_F(SliceRun, WordTemplatesAndTheWrittenDocument) {
    // Summary alone: SliceTotalOnly.docx and no landscape turn; with other tables Slice.docx.
    CRecordingWord recording;
    g_target = &recording;
    CCase::SetWordFactory(&MakeForwarding);
    for (int i = 83; i <= 89; ++i)
        reg.m_RefPrint.Set(i, 0);
    ASSERT_EQ(c->StartWord(Utf8ToWide((scratch.path / "a.docx").string()), L"/forms/"), 1);
    EXPECT_EQ(recording.templates, std::vector<std::wstring>{L"/forms/SliceTotalOnly.docx"});
    std::vector<std::wstring> names = recording.Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), L"ＳｅｔＹｏｋｏ"), 0);
    EXPECT_NE(std::find(names.begin(), names.end(), L"Ｓｌｉｃｅ＿８＿１＿１１"), names.end());

    recording = CRecordingWord();
    for (int i = 83; i <= 89; ++i)
        reg.m_RefPrint.Set(i, 1);
    ASSERT_EQ(c->StartWord(Utf8ToWide((scratch.path / "b.docx").string()), L"/forms/"), 1);
    EXPECT_EQ(recording.templates, std::vector<std::wstring>{L"/forms/Slice.docx"});
    names = recording.Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), L"ＳｅｔＹｏｋｏ"), 1);
    EXPECT_NE(std::find(names.begin(), names.end(), L"ＳｌｉｃｅＧｒｉｄ＿１"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), L"ＳｌｉｃｅＩｎｆｏ＿４"), names.end());

    // The real writer into the shipped templates: every block the tables use exists.
    docx_test::TempFolder folder;
    for (const char* name : {"Slice", "SliceTotalOnly"}) {
        std::string bytes, error;
        ASSERT_TRUE(AssembleDocxTemplate((docx_test::kWordSources / name).string(),
                                         (docx_test::kWordSources / "styles.xml").string(), bytes, &error))
            << error;
        std::ofstream(folder.path / (std::string(name) + ".docx"), std::ios::binary) << bytes;
    }
    CDocxWriter writer;
    g_target = &writer;
    const std::wstring out = Utf8ToWide((folder.path / "slices.docx").string());
    ASSERT_EQ(c->StartWord(out, Utf8ToWide(folder.path.string() + "/")), 1);
    std::string errors;
    for (const std::wstring& e : g_writerErrors)
        errors += WideToUtf8(e) + "\n";
    EXPECT_TRUE(g_writerErrors.empty()) << errors;
    EXPECT_TRUE(fs::file_size(folder.path / "slices.docx") > 0);
}

}  // namespace slicetablesruntest
