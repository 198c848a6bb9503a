// The report of a bentonite-sheet body: the case table of the cover soil over the sheet (its
// circular slip and the straight slip along the sheet) with the verdict and the uplift and
// embedment sentences, and the selected circles of the cover soil with their figures.
#include <string>

#include "core/base/NumericValues.h"
#include "core/base/TextHelpers.h"
#include "core/case/CCase.h"
#include "core/reports/ReportCaseJudge.h"
#include "core/reports/ReportFigures.h"
#include "core/reports/ReportVerdict.h"
#include "platform/CInsAll3.h"
#include "platform/WordComponent.h"

namespace {

const wchar_t* const kReportInternalTableForm = L"報告書共通_検討ケース2.gfm";
const wchar_t* const kReportInternalTableForm3 = L"報告書-3.gfm";

// Picks the selected cover-soil circle of pattern p and state s from the internal set. Callers
// treat null as no circle.
const CRepPoint* Internal(const CPrmResult& r, int p, int s) {
    return r.GetRepMesh(CPrmResult::SET_INTERNAL)->GetSelect(p, s);
}

// The states of the listed patterns that are calculated.
int FlaggedStates(const CReportCaseJudge& judge) {
    int n = 0;
    for (int j = 0; j < judge.PatternCount(); ++j) {
        if (!judge.IsListed(j)) continue;
        // For example, three listed patterns with both states calculated give 6.
        n += (judge.IsNormal(j) ? 1 : 0) + (judge.IsQuake(j) ? 1 : 0);
    }
    return n;
}

}  // namespace

// Returns at once without a print engine. Unlike the main case table, this one always begins on a
// new page.
void CCase::CalcListInternalReportPrint() {
    CInsAll3* engine = m_pInsAll;
    if (engine == nullptr) return;
    const CPrmResult& r = m_PrmResult;
    const CReportCaseJudge judge(r, true);
    const std::wstring none = L"-   ";
    bool started = false;
    for (const CReportCaseJudge::Row& row : judge.Rows()) {
        if (!started) {
            engine->SetReturn();
            SetReportVerdictSlots(*this, judge);
            // Slots 2 and 3 carry the cover-soil and embedment check sentences, set before the
            // verdict pages 10 and 12 that print them.
            SetPrintStr(2, r.m_Calc.GetCheckStrCoverSoil(judge.Standard()));
            SetPrintStr(3, r.m_Calc.GetCheckStrNeire(judge.Standard()));
            engine->SetPage(kReportInternalTableForm3, 1, L"10");
            engine->SetPage(kReportInternalTableForm3, 1, L"12");
            PrintReportVerdictNotes(*this, judge);
            engine->SetPage(kReportInternalTableForm, 1, L"5");
            started = true;
        }
        judge.SetRowSlots(*this, row.p, none);
        engine->SetPage(kReportInternalTableForm, 1, row.Pick(L"6", L"7", L"8"));
    }
    // The table is closed only when rows were printed. Blocks 3 and 13 that follow are printed in
    // every case.
    if (started) engine->SetPage(kReportInternalTableForm, 1, L"9");
    engine->SetPage(L"Gyokan.gfm", 1, L"3");
    engine->SetPage(kReportInternalTableForm3, 1, L"13");

    // The circles of the cover soil: one or two figure rows on the table's page, three later.
    int budget = FlaggedStates(judge) >= 7 ? 2 : 1;
    int number = 1;
    for (int j = 0; j < judge.PatternCount(); ++j) {
        // Unlisted patterns print nothing and take no number.
        if (!judge.IsListed(j)) continue;
        // The page check comes at the start of a listed pattern. Resetting budget to 0 lets three
        // patterns fit on each later page: 0→1, 1→2, 2→3, then the next break.
        if (budget >= 3) {
            engine->SetReturn();
            engine->SetPage(L"Gyokan.gfm", 1, L"0");
            budget = 0;
        }
        SetPrintStr(40, GetCircledNumber(number) + L"解析ケース：" + judge.Name(j));
        bool entry[2] = {false, false};
        for (int s = 0; s < 2; ++s) {
            // The normal state writes slots 42 to 47 and the earthquake state slots 50 to 55. Both
            // are reset to a dash for every pattern before its circles are read.
            const int base = s == 0 ? 42 : 50;
            for (int k = 0; k < 6; ++k)
                SetPrintStr(base + k, L"-  ");
            const CRepPoint* circle = Internal(r, j, s);
            if (circle == nullptr) continue;
            const double resist = circle->values[CRepPoint::VALUE_R][j][s];
            const double drive = circle->values[CRepPoint::VALUE_T][j][s];
            if (!IsValidValue(resist) && !IsValidValue(drive)) continue;
            // The state label goes to slot 41 for the normal state and to slot 49 for the
            // earthquake state.
            SetPrintStr(s == 0 ? 41 : 49, s == 0 ? L"常時" : L"地震時");
            SetPrintStr(base, DoubleToStr(circle->centre.x, 3));
            SetPrintStr(base + 1, DoubleToStr(circle->centre.y, 3));
            SetPrintStr(base + 2, DoubleToStr(circle->radius[j], 3));
            // The safety factor is always read from the judge's first column, since the cover soil
            // has a single set of circles.
            SetPrintStr(base + 3, DoubleToStr(judge.ColumnFs(0, j, s), judge.FsDecimals()));
            SetPrintStr(base + 4, DoubleToStr(resist, 2));
            SetPrintStr(base + 5, DoubleToStr(drive, 2));
            entry[s] = true;
        }
        // A pattern with no usable circle in either state prints no block, takes no number and
        // leaves budget unchanged.
        if (!entry[0] && !entry[1]) continue;
        engine->SetPage(L"Gyokan.gfm", 1, L"1");
        // Block 11 is used when both states are filled, 12 for the normal state only, and 13 for
        // the earthquake state only.
        engine->SetPage(kReportInternalTableForm, 1,
                        entry[0] && entry[1] ? L"11" : (entry[0] ? L"12" : L"13"));
        ++budget;
        ++number;
        // Both state figures are placed for every printed pattern, whichever states were filled.
        SetGraphNameExtent(engine, L"計算書・内的円弧常時_", GetResultLabel(judge.Standard(), 0, 0, j));
        SetGraphNameExtent(engine, L"計算書・内的円弧地震時_", GetResultLabel(judge.Standard(), 0, 1, j));
    }
    // When the page already holds three rows, the closing block 14 starts a new page. Otherwise it
    // follows on the same page, and the chapter always ends on a new page.
    if (budget >= 3) {
        engine->SetReturn();
        engine->SetPage(L"Gyokan.gfm", 1, L"0");
    } else {
        engine->SetPage(L"Gyokan.gfm", 1, L"1");
    }
    engine->SetPage(kReportInternalTableForm, 1, L"14");
    engine->SetReturn();
    engine->SetPage(L"Gyokan.gfm", 1, L"0");
}

namespace {

// The values and pictures of the cover soil's circles of one pattern and its row block.
void CaseFsWordInternal(CCase& c, const CReportCaseJudge& judge, int pattern) {
    T_Word* word = c.GetWord();
    // Here the first index is the state: 0 is normal, 1 is earthquake. The safety factor is fourth
    // in each row.
    const wchar_t* const fields[2][6] = {{L"ＮＸ", L"ＮＹ", L"ＮＲ", L"ＮＦｓ", L"Ｎ抵抗力", L"Ｎ滑動力"},
                                         {L"ＱＸ", L"ＱＹ", L"ＱＲ", L"ＱＦｓ", L"Ｑ抵抗力", L"Ｑ滑動力"}};
    // All twelve fields are reset to a dash, so a state without a circle shows dashes.
    for (const auto& state : fields)
        for (const wchar_t* field : state)
            word->SetText(field, L"―  ");
    for (int s = 0; s < 2; ++s) {
        const CRepPoint* circle = Internal(c.m_PrmResult, pattern, s);
        if (circle == nullptr) continue;
        word->SetText(fields[s][0], DoubleToStr(circle->centre.x, 3));
        word->SetText(fields[s][1], DoubleToStr(circle->centre.y, 3));
        word->SetText(fields[s][2], DoubleToStr(circle->radius[pattern], 3));
        word->SetText(fields[s][3], DoubleToStr(judge.ColumnFs(0, pattern, s), judge.FsDecimals()));
        word->SetText(fields[s][4], DoubleToStr(circle->values[CRepPoint::VALUE_R][pattern][s], 2));
        word->SetText(fields[s][5], DoubleToStr(circle->values[CRepPoint::VALUE_T][pattern][s], 2));
        // A picture is placed only for a state with a circle. Side 2 selects the cover soil's
        // figure slots, and taking a figure empties its slot.
        word->SetPicture(GetCaseLabelInternal(s, pattern), c.TakeFigure(GetCaseFigureSlot(pattern, 2, s)));
    }
    // One row block per pattern, named by the pattern's full-width number.
    word->OutputBlock(L"Ｒｅｐｏｒｔ＿７＿" + GetFullWidthNumber(pattern) + L"＿２Ｉｎ");
}

}  // namespace

void CCase::CalcListInternalReportWord() {
    T_Word* word = GetWord();
    if (word == nullptr) return;
    const CPrmResult& r = m_PrmResult;
    const CReportCaseJudge judge(r, true);
    const std::wstring none = L"-　　";
    // The cover-soil and embedment sentences are joined and handed to the verdict sentence.
    const std::wstring checks =
        r.m_Calc.GetCheckStrCoverSoil(judge.Standard()) + r.m_Calc.GetCheckStrNeire(judge.Standard());
    word->SetText(L"安全率を上回るかどうか", ReportVerdictText(judge, checks));
    bool started = false;
    for (const CReportCaseJudge::Row& row : judge.Rows()) {
        if (!started) {
            word->OutputBlock(T_Word::kPageBreak);
            word->OutputBlock(L"Ｒｅｐｏｒｔ＿５＿ＭＡＩＮ");
            word->OutputBlock(L"Ｒｅｐｏｒｔ＿５＿ＨＥＡＤ１");
            started = true;
        }
        judge.SetRowFields(*word, row.p, none);
        word->OutputBlock(
            row.Pick(L"Ｒｅｐｏｒｔ＿５＿１", L"Ｒｅｐｏｒｔ＿５＿２", L"Ｒｅｐｏｒｔ＿５＿３"));
    }
    // The table is closed only when rows were printed. The detail heading 6In below is printed in
    // every case.
    if (started) word->OutputBlock(L"Ｇｙｏｋａｎ＿３");

    int budget = FlaggedStates(judge) >= 7 ? 2 : 1;
    word->OutputBlock(L"Ｒｅｐｏｒｔ＿６Ｉｎ");
    int number = 1;
    for (int j = 0; j < judge.PatternCount(); ++j) {
        if (!judge.IsListed(j)) continue;
        word->SetText(L"ケース名", GetCircledNumber(number) + L"解析ケース：" + judge.Name(j));
        // Only states the judge marks as calculated count. A pattern is printed when at least one
        // of them has a valid safety factor.
        const double normalFs = judge.IsNormal(j) ? judge.ColumnFs(0, j, 0) : UNDEF_VALUE;
        const double quakeFs = judge.IsQuake(j) ? judge.ColumnFs(0, j, 1) : UNDEF_VALUE;
        if (!IsValidValue(normalFs) && !IsValidValue(quakeFs)) continue;
        // The page is broken before the pattern's block when the budget is spent, so each later
        // page holds three patterns.
        if (budget >= 3) {
            word->OutputBlock(T_Word::kPageBreak);
            budget = 0;
        }
        word->OutputBlock(L"Ｒｅｐｏｒｔ＿６＿２");
        CaseFsWordInternal(*this, judge, j);
        ++number;
        ++budget;
    }
    // The straight slip along the sheet is placed after all circles, and its figure slot is
    // emptied.
    word->SetPicture(L"堤体形状内的直線図", TakeFigure(FIGURE_SLOT_STRAIGHT));
    if (budget >= 3) word->OutputBlock(T_Word::kPageBreak);
    word->OutputBlock(L"Ｒｅｐｏｒｔ＿７＿ＳｌｉｄｅＬｉｎｅ");
    // The chapter always ends with a page break.
    word->OutputBlock(T_Word::kPageBreak);
}
