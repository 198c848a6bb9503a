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

const wchar_t* const kCaseForm = L"報告書共通_検討ケース.gfm";

// The total-stress layout of the soil table also lays out the case table.
bool IsTotalStressLayout(const CPrmResult& r) {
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
    if (lines > 32) {
        engine->SetReturn();
        engine->SetPage(L"Gyokan.gfm", 1, L"3");
    }

    const CReportCaseJudge judge(m_PrmResult, false);
    const bool total = IsTotalStressLayout(m_PrmResult);
    const std::wstring none = L"-   ";
    bool started = false;
    for (int j = 0; j < judge.PatternCount(); ++j) {
        const bool normal = judge.IsNormal(j);
        const bool quake = judge.IsQuake(j);
        if (!normal && !quake) continue;
        if (!started) engine->SetPage(kCaseForm, 1, total ? L"10" : L"0");
        started = true;
        SetPrintStr(20, judge.Name(j));
        SetPrintStr(21, judge.WaterText(j));
        SetPrintStr(24, judge.QuakeRateText(j));
        SetPrintStr(32, judge.StressText(j));
        if (normal) {
            SetPrintStr(22, L"常時");
            SetPrintStr(23, judge.RequiredText(j, 0));
            SetPrintStr(25, judge.FsText(judge.ColumnFs(0, j, 0), none));
            SetPrintStr(26, judge.FsText(judge.ColumnFs(1, j, 0), none));
        }
        if (quake) {
            SetPrintStr(28, judge.QuakeStateText(j));
            SetPrintStr(29, judge.RequiredText(j, 1));
            SetPrintStr(30, judge.FsText(judge.ColumnFs(0, j, 1), none));
            SetPrintStr(31, judge.FsText(judge.ColumnFs(1, j, 1), none));
        }
        SetPrintStr(27, judge.IsRowOut(j) ? L"OUT" : L"OK");
        const wchar_t* block = normal && quake ? (total ? L"13" : L"3")
                               : normal        ? (total ? L"11" : L"1")
                                               : (total ? L"12" : L"2");
        engine->SetPage(kCaseForm, 1, block);
    }
    if (started) engine->SetPage(kCaseForm, 1, L"14");
}

void CCase::SimpleReportWord() {
    T_Word* word = GetWord();
    if (word == nullptr) return;
    word->SetText(L"現場名", m_PrmJobsite.m_strSite);
    word->SetText(L"測線名", m_PrmJobsite.m_strLine);
    word->SetText(L"ケース名", m_PrmJobsite.m_strCase);
    word->SetPicture(L"堤体形状図差し込み画像", TakeFigure(FIGURE_SLOT_SECTION));
    word->OutputBlock(L"ＳＲｅｐｏｒｔ＿０");
    const int lines = WordSoilTable(*this, 30, false);
    word->OutputBlock(lines > 39 ? T_Word::kPageBreak : L"Ｇｙｏｋａｎ＿３");

    const CReportCaseJudge judge(m_PrmResult, false);
    const bool total = IsTotalStressLayout(m_PrmResult);
    const std::wstring none = L"―  ";
    bool started = false;
    for (int j = 0; j < judge.PatternCount(); ++j) {
        const bool normal = judge.IsNormal(j);
        const bool quake = judge.IsQuake(j);
        if (!normal && !quake) continue;
        if (!started) word->OutputBlock(total ? L"ＳＲｅｐｏｒｔ＿２＿全" : L"ＳＲｅｐｏｒｔ＿２");
        started = true;
        word->SetText(L"ケース名", judge.Name(j));
        word->SetText(L"水位", judge.WaterText(j));
        word->SetText(L"震度", judge.QuakeRateText(j));
        word->SetText(L"応力表示", judge.StressText(j));
        if (normal) {
            word->SetText(L"状態", L"常時");
            word->SetText(L"安全率", judge.RequiredText(j, 0));
            word->SetText(L"上流", judge.FsText(judge.ColumnFs(0, j, 0), none));
            word->SetText(L"下流", judge.FsText(judge.ColumnFs(1, j, 0), none));
        }
        if (quake) {
            word->SetText(L"地震時状態", judge.QuakeStateText(j));
            word->SetText(L"地震時安全率", judge.RequiredText(j, 1));
            word->SetText(L"地震時上流", judge.FsText(judge.ColumnFs(0, j, 1), none));
            word->SetText(L"地震時下流", judge.FsText(judge.ColumnFs(1, j, 1), none));
        }
        word->SetText(L"判定", judge.IsRowOut(j) ? L"OUT" : L"OK");
        const wchar_t* block = normal && quake
                                   ? (total ? L"ＳＲｅｐｏｒｔ＿２＿全＿３" : L"ＳＲｅｐｏｒｔ＿２＿３")
                               : normal ? (total ? L"ＳＲｅｐｏｒｔ＿２＿全＿１" : L"ＳＲｅｐｏｒｔ＿２＿１")
                                        : (total ? L"ＳＲｅｐｏｒｔ＿２＿全＿２" : L"ＳＲｅｐｏｒｔ＿２＿２");
        word->OutputBlock(block);
    }
}
