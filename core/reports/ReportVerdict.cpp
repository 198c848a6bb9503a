#include "core/reports/ReportVerdict.h"

#include "core/case/CCase.h"
#include "core/reports/ReportCaseJudge.h"
#include "platform/CInsAll3.h"

namespace {
// Names longer than this move the ending of the verdict to its second line on paper.
constexpr size_t kVerdictLine = 35;
}  // namespace

// The verdict over slots 0 and 1, the ending on the second line when the names are long; the
// notes on a missing result follow as lines of their own.
void SetReportVerdictSlots(CCase& c, const CReportCaseJudge& judge) {
    std::wstring names;
    const std::wstring verdict = judge.Verdict(&names);
    if (!names.empty() && names.size() > kVerdictLine) {
        c.SetPrintStr(0, names);
        c.SetPrintStr(1, CReportCaseJudge::kFailEnd);
    } else {
        c.SetPrintStr(0, verdict);
        c.SetPrintStr(1, L"");
    }
}

void PrintReportVerdictNotes(CCase& c, const CReportCaseJudge& judge) {
    for (const std::wstring& note : judge.Notes()) {
        c.SetPrintStr(4, note);
        if (c.m_pInsAll != nullptr) c.m_pInsAll->SetPage(L"報告書-3.gfm", 1, L"16");
    }
}

std::wstring ReportVerdictText(const CReportCaseJudge& judge, const std::wstring& checks) {
    std::wstring text = judge.Verdict() + checks;
    for (const std::wstring& note : judge.Notes())
        text += note;
    return text;
}
