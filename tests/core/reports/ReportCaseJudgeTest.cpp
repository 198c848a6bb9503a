// What the report's slope table says of a case whose slopes were never calculated: the circles of
// the cover-soil check are not results of the slopes, so the table says there are none, once,
// rather than one "no circle found" line for every pattern and state.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/case/CCase.h"
#include "core/case/CDocumentFile.h"
#include "core/case/CManageCore.h"
#include "core/reports/ReportCaseJudge.h"
#include "platform/TextEncoding.h"
#include "tests/core/reports/ReportSamples.h"

namespace reportcasejudgetest {

TEST(ReportCaseJudge, TheCoverSoilCheckAloneGivesTheSlopesNoResult) {
    CManageCore core;
    std::wstring message;
    ASSERT_TRUE(CDocumentFile::Read(
        Utf8ToWide((report_samples::SampleFolder() / "サンプル6_ベントナイトシート型.quo3").string()), core,
        message))
        << WideToUtf8(message);
    CCase& c = *core.m_CaseArray.GetActiveCase();
    // As the cover-soil stage runs its check: the inputs handed to the results, then the check.
    c.SendDataInputToResult();
    c.m_PrmResult.SetRounding(core.GetRoundBase());
    ASSERT_TRUE(c.m_PrmResult.StartCalcInternal());

    const CReportCaseJudge slopes(c.m_PrmResult, false);
    EXPECT_EQ(slopes.Notes(),
              std::vector<std::wstring>{L"計算結果がないため、安全率の求まった円弧がありません。"});
    // The cover soil has its own results.
    const CReportCaseJudge cover(c.m_PrmResult, true);
    for (const std::wstring& note : cover.Notes())
        EXPECT_EQ(note.find(L"計算結果がないため"), std::wstring::npos) << WideToUtf8(note);

    // Once the slopes are calculated, they have results of their own.
    ASSERT_TRUE(c.StartCalc());
    for (const std::wstring& note : CReportCaseJudge(c.m_PrmResult, false).Notes())
        EXPECT_EQ(note.find(L"計算結果がないため"), std::wstring::npos) << WideToUtf8(note);
}

}  // namespace reportcasejudgetest
