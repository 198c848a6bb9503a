// The Word output's progress: the pages it reaches are the paper's pages of the same report, one
// after the other up to the last (the cross-section pages less the downstream pages of the rapid
// drawdown, which Word leaves out), and a stop ends the output at once with no file and no
// message.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/base/ReportProgress.h"
#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "platform/Archive.h"
#include "platform/CInsAll3.h"
#include "platform/TextEncoding.h"
#include "tests/core/reports/ReportSamples.h"
#include "tests/platform/DocxTestSupport.h"
#include "tests/platform/WriteFaults.h"

namespace wordprogresstest {

namespace fs = std::filesystem;

// Notes each page reported; answers false from the page `stopAt` on (0: never); runs `onPage2`
// when the output reaches its second page.
class Pages : public IReportProgress {
public:
    int stopAt = 0;
    std::vector<int> seen;
    std::function<void()> onPage2;
    bool OnPage(int page) override {
        seen.push_back(page);
        if (page == 2 && onPage2) std::exchange(onPage2, nullptr)();
        return stopAt == 0 || page < stopAt;
    }
};

class WordProgress : public ::testing::Test {
protected:
    docx_test::TempFolder folder;
    CManageCore core;
    void SetUp() override {
        ASSERT_TRUE(report_samples::AssembleTemplates(folder.path));
        core.InitCore();
        ASSERT_TRUE(report_samples::LoadSample(core, report_samples::kBodies[0]));
    }
    CCase& Case() { return *core.m_CaseArray.GetActiveCase(); }
    // The folder's entries before any output: the templates.
    static std::vector<std::string> Templates() {
        std::vector<std::string> names;
        for (const wchar_t* name : report_samples::kTemplates)
            names.push_back(WideToUtf8(name) + ".docx");
        std::sort(names.begin(), names.end());
        return names;
    }
    int Word(int kind, Pages& pages, const fs::path& out) {
        core.m_Reg.m_RefPrint.m_nReportKind = kind;
        for (auto& figure : Case().m_Figures)
            figure = docx_test::MakePng(4, 3);
        return Case().StartWord(Utf8ToWide(out.string()), Utf8ToWide(folder.path.string() + "/"), &pages);
    }
};

TEST_F(WordProgress, ReachesThePapersLastPageOneByOne) {
    // Sample 1 studies the rapid drawdown (pattern 4): its downstream pages, normal and earthquake.
    const struct {
        int kind;
        int leftOut;
    } kinds[] = {{0, 2}, {1, 0}, {2, 0}, {3, 0}};
    for (const auto [kind, leftOut] : kinds) {
        SCOPED_TRACE(kind);
        CInsAll3 paper;
        report_samples::WritePaper(core, kind, paper);
        Pages pages;
        ASSERT_EQ(Word(kind, pages, folder.path / "report.docx"), 1);
        ASSERT_FALSE(pages.seen.empty());
        EXPECT_EQ(pages.seen.front(), 1);
        for (size_t i = 1; i < pages.seen.size(); ++i)
            ASSERT_LE(pages.seen[i] - pages.seen[i - 1], 1) << "page " << pages.seen[i];
        EXPECT_EQ(pages.seen.back(), paper.GetPageCount() - leftOut);
    }
}

// The pages of a written document as its own breaks make them (page breaks, paragraphs that start
// a page, the ends of sections), and its landscape sections.
struct DocumentPages {
    int pages = 1;
    int landscape = 0;
    explicit DocumentPages(const fs::path& docx) {
        std::string bytes;
        EXPECT_TRUE(ReadWholeFile(docx.string(), bytes));
        pugi::xml_document doc;
        EXPECT_TRUE(docx_test::Unzip(bytes).Parse("word/document.xml", doc));
        pages += static_cast<int>(
            doc.select_nodes("//w:br[@w:type='page'] | //w:pPr/w:sectPr | //w:pageBreakBefore").size());
        landscape = static_cast<int>(doc.select_nodes("//w:sectPr/w:pgSz[@w:orient='landscape']").size());
    }
};

// The slice tables turn to a landscape section for the summary and back: the pages still run one by
// one to the paper's last, which is the written document's last.
TEST_F(WordProgress, CountsThePagesAcrossALandscapeSection) {
    report_samples::SelectSliceTables(core, 1, 1, false);
    CInsAll3 paper;
    report_samples::WritePaper(core, 3, paper);
    ASSERT_GT(paper.GetPageCount(), 2);
    Pages pages;
    const fs::path out = folder.path / "slices.docx";
    ASSERT_EQ(Word(3, pages, out), 1);
    const DocumentPages written(out);
    ASSERT_GT(written.landscape, 0) << "the tables turn the page";
    ASSERT_FALSE(pages.seen.empty());
    for (size_t i = 1; i < pages.seen.size(); ++i)
        ASSERT_LE(pages.seen[i] - pages.seen[i - 1], 1) << "page " << pages.seen[i];
    EXPECT_EQ(pages.seen.back(), paper.GetPageCount());
    EXPECT_EQ(written.pages, paper.GetPageCount());
}

TEST_F(WordProgress, AStopEndsTheOutputWithNoFileAndNoMessage) {
    const fs::path out = folder.path / "報告書.docx";
    Pages pages;
    pages.stopAt = 3;
    EXPECT_EQ(Word(3, pages, out), 0);
    EXPECT_EQ(pages.seen.back(), 3) << "asked again after the stop";
    EXPECT_TRUE(Case().m_ReportErrors.empty());
    EXPECT_EQ(Case().GetWord(), nullptr);
    for (const auto& figure : Case().m_Figures)
        EXPECT_TRUE(figure.empty()) << "the pictures are freed";
    EXPECT_EQ(write_faults::FolderEntries(folder.path), Templates())
        << "only the templates are in the folder";
    // The case goes on: the next output is whole.
    Pages again;
    EXPECT_EQ(Word(3, again, out), 1);
    EXPECT_TRUE(fs::exists(out));
}

// A file that cannot be written is refused before the report runs: no page, no component, no
// file, and the message names the file and the reason.
TEST_F(WordProgress, ATargetThatCannotBeWrittenIsRefusedBeforeAnyPage) {
    const std::vector<write_faults::Refusal> refusals =
        write_faults::MakeRefusals(folder.path, "報告書.docx");
    const std::vector<std::string> before = write_faults::FolderEntries(folder.path);
    for (const write_faults::Refusal& r : refusals) {
        SCOPED_TRACE(r.path);
        Pages pages;
        int result = 1;
        {
            write_faults::AsOrdinaryUser user;
            result = Word(3, pages, r.path);
        }
        EXPECT_EQ(result, 0);
        EXPECT_TRUE(pages.seen.empty()) << "a page was written";
        EXPECT_EQ(Case().m_ReportErrors, std::vector<std::wstring>{r.Message()});
        EXPECT_EQ(Case().GetWord(), nullptr);
        EXPECT_EQ(write_faults::FolderEntries(folder.path), before);
        EXPECT_TRUE(write_faults::FolderEntries(folder.path / "読み取り専用").empty());
    }
}

// The folder goes away while the report runs: the message names the file and why.
TEST_F(WordProgress, AFolderThatGoesAwayOnTheWayIsNamedWithTheReason) {
    const fs::path out = folder.path / "報告" / "報告書.docx";
    fs::create_directory(out.parent_path());
    Pages pages;
    pages.onPage2 = [&] { fs::remove_all(out.parent_path()); };
    EXPECT_EQ(Word(3, pages, out), 0);
    EXPECT_GT(pages.seen.size(), 2u) << "the report ran on";
    EXPECT_EQ(Case().m_ReportErrors,
              std::vector<std::wstring>{L"「" + Utf8ToWide(out.string()) +
                                        L"」を書き込めません。フォルダーがありません。"});
    EXPECT_EQ(write_faults::FolderEntries(folder.path), Templates());
}

// The disk fills while the package is written: the message says so, the earlier file stays as it
// was and nothing is left beside it.
TEST_F(WordProgress, ADiskThatFillsOnTheWayKeepsTheEarlierFile) {
    const fs::path out = folder.path / "報告書.docx";
    ASSERT_TRUE(WriteFileAtomic(out.string(), "earlier"));
    core.m_Reg.m_RefPrint.m_nReportKind = 3;
    // Pictures that do not compress make the package larger than the disk has room for, while the
    // body's text stays well within it.
    uint32_t state = 1;
    const std::vector<uint8_t> noise = docx_test::GreyPng(1024, 1024, [&state](uint32_t, uint32_t) {
        state = state * 1664525u + 1013904223u;
        return static_cast<uint8_t>(state >> 24);
    });
    for (auto& figure : Case().m_Figures)
        figure = noise;
    Pages pages;
    int result = 1;
    {
        write_faults::FileSizeLimit limit(768 * 1024);
        result = Case().StartWord(Utf8ToWide(out.string()), Utf8ToWide(folder.path.string() + "/"), &pages);
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Case().m_ReportErrors,
              std::vector<std::wstring>{L"「" + Utf8ToWide(out.string()) +
                                        L"」を書き込めません。ファイルが大きすぎます。"});
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(out.string(), bytes));
    EXPECT_EQ(bytes, "earlier");
    std::vector<std::string> expected = Templates();
    expected.push_back("報告書.docx");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(write_faults::FolderEntries(folder.path), expected);
}

}  // namespace wordprogresstest
