// The Word output's progress: the pages it reaches are the paper's pages of the same report, one
// after the other up to the last (the cross-section pages less the downstream pages of the rapid
// drawdown, which Word leaves out), and a stop ends the output at once with no file and no
// message.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/base/ReportProgress.h"
#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "platform/CInsAll3.h"
#include "platform/TextEncoding.h"
#include "tests/core/reports/ReportSamples.h"
#include "tests/platform/DocxTestSupport.h"

namespace wordprogresstest {

namespace fs = std::filesystem;

// Notes each page reported; answers false from the page `stopAt` on (0: never).
class Pages : public IReportProgress {
public:
    int stopAt = 0;
    std::vector<int> seen;
    bool OnPage(int page) override {
        seen.push_back(page);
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
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator()),
              std::size(report_samples::kTemplates))
        << "only the templates are in the folder";
    // The case goes on: the next output is whole.
    Pages again;
    EXPECT_EQ(Word(3, again, out), 1);
    EXPECT_TRUE(fs::exists(out));
}

}  // namespace wordprogresstest
