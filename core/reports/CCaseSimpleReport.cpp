// The simple report: the names of the case, the soil characteristic table and the table of the
// calculated patterns with the required and obtained safety factors.
#include <string>

#include "core/case/CCase.h"
#include "core/reports/ReportCaseJudge.h"
#include "core/reports/ReportFigures.h"
#include "core/reports/ReportSoilTable.h"
#include "platform/CInsAll3.h"
#include "platform/WordComponent.h"

namespace {

// Writes the simple report on paper and in Word. First come the case names and the soil table,
// then one block per row of CReportCaseJudge. A header block comes before the first row, so an
// empty judge prints no case table. IsTotalStressLayout picks the total-stress variants of the
// header and row blocks in both outputs. The soil-table line count decides whether the case table
// starts on a new page.
const wchar_t* const kSimpleReportCaseForm = L"報告書共通_検討ケース.gfm";

// The total-stress layout of the soil table also lays out the case table.
bool IsTotalStressLayout(const CPrmResult& r) {
    // Standard 1 never uses the total-stress layout, whatever the soil setting is.
    return r.m_Reference.m_nStandard != 1 && r.m_Soil.m_nTotalStress != 0;
}

}  // namespace

void CCase::SimpleReportPrint() {
    CInsAll3* engine = m_pInsAll;
    if (engine == nullptr) return;
    SetPrintStr(1, m_PrmJobsite.m_strSite);
    SetPrintStr(2, m_PrmJobsite.m_strLine);
    SetPrintStr(3, m_PrmJobsite.m_strCase);
    engine->SetPage(L"簡易報告書.gfm", 1, L"0");
    const int lines = PrintSoilTable(*this, 24);
    // If the soil table ran past 32 lines, the case table moves to a new page behind a Gyokan
    // header. In Word the limit is 39, and below it a Gyokan_3 block is output instead.
    if (lines > 32) {
        engine->SetReturn();
        engine->SetPage(L"Gyokan.gfm", 1, L"3");
    }

    const CReportCaseJudge judge(m_PrmResult, false);
    const bool total = IsTotalStressLayout(m_PrmResult);
    // This text fills the cells that have no value; paper and Word use different dash strings.
    const std::wstring none = L"-   ";
    bool started = false;
    for (const CReportCaseJudge::Row& row : judge.Rows()) {
        // The header block follows the row's slots being set only once, for the first row, so an
        // empty judge prints neither header nor closing block.
        if (!started) engine->SetPage(kSimpleReportCaseForm, 1, total ? L"10" : L"0");
        started = true;
        judge.SetRowSlots(*this, row.p, none);
        const wchar_t* block = total ? row.Pick(L"11", L"12", L"13") : row.Pick(L"1", L"2", L"3");
        engine->SetPage(kSimpleReportCaseForm, 1, block);
    }
    // The closing block 14 prints only when at least one row was printed; Word has no closing
    // block.
    if (started) engine->SetPage(kSimpleReportCaseForm, 1, L"14");
}

void CCase::SimpleReportWord() {
    T_Word* word = GetWord();
    if (word == nullptr) return;
    word->SetText(L"現場名", m_PrmJobsite.m_strSite);
    word->SetText(L"測線名", m_PrmJobsite.m_strLine);
    word->SetText(L"ケース名", m_PrmJobsite.m_strCase);
    // The section figure goes into the picture field before block 0, which carries that field.
    word->SetPicture(L"堤体形状図差し込み画像", TakeFigure(FIGURE_SLOT_SECTION));
    word->OutputBlock(L"ＳＲｅｐｏｒｔ＿０");
    const int lines = WordSoilTable(*this, 30, false);
    // A long soil table ends the page; a short one is followed by the Gyokan_3 block instead.
    word->OutputBlock(lines > 39 ? T_Word::kPageBreak : L"Ｇｙｏｋａｎ＿３");

    const CReportCaseJudge judge(m_PrmResult, false);
    const bool total = IsTotalStressLayout(m_PrmResult);
    const std::wstring none = L"―  ";
    bool started = false;
    for (const CReportCaseJudge::Row& row : judge.Rows()) {
        if (!started) word->OutputBlock(total ? L"ＳＲｅｐｏｒｔ＿２＿全" : L"ＳＲｅｐｏｒｔ＿２");
        started = true;
        judge.SetRowFields(*word, row.p, none);
        const wchar_t* block =
            total ? row.Pick(L"ＳＲｅｐｏｒｔ＿２＿全＿１", L"ＳＲｅｐｏｒｔ＿２＿全＿２",
                             L"ＳＲｅｐｏｒｔ＿２＿全＿３")
                  : row.Pick(L"ＳＲｅｐｏｒｔ＿２＿１", L"ＳＲｅｐｏｒｔ＿２＿２", L"ＳＲｅｐｏｒｔ＿２＿３");
        word->OutputBlock(block);
    }
}
