// The report's closing chapter: the case table of every calculated pattern with the safety
// factors of both slopes and OK or OUT, the verdict sentence, and the selected circle of each
// pattern, state and slope with its figure.
#include <string>
#include <vector>

#include "core/base/NumericValues.h"
#include "core/base/TextHelpers.h"
#include "core/case/CCase.h"
#include "core/reports/ReportCaseJudge.h"
#include "core/reports/ReportFigures.h"
#include "core/reports/ReportVerdict.h"
#include "platform/CInsAll3.h"
#include "platform/WordComponent.h"

namespace {

const wchar_t* const kCaseForm = L"報告書共通_検討ケース.gfm";
const wchar_t* const kReportCaseTableForm2 = L"報告書-2.gfm";
const wchar_t* const kReportCaseTableForm3 = L"報告書-3.gfm";

const CRepPoint* Selected(const CPrmResult& r, int side, int p, int s) {
    return r.GetRepMesh(side == 0 ? CPrmResult::SET_UPPER : CPrmResult::SET_LOWER)->GetSelect(p, s);
}

std::wstring DetailStateText(const CReportCaseJudge& judge, int p, int s) {
    if (s == 0) return L"常時";
    return p == judge.LiquidPattern() ? L"液状化時" : L"地震時";
}

}  // namespace

// Returns at once when there is no print engine. The table pages are laid down only when the judge
// yields at least one row; the circle detail that follows is printed in either case.
void CCase::CalcListReportPrint() {
    CInsAll3* engine = m_pInsAll;
    if (engine == nullptr) return;
    const CPrmResult& r = m_PrmResult;
    const CReportCaseJudge judge(r, false);
    const bool sheet = r.m_Dam.m_nType == CPrmDam::TYPE_SHEET;
    // Placeholder handed to SetRowSlots for the table cells of a row. The Word version uses
    // full-width spaces instead.
    const std::wstring none = L"-   ";
    // Slot 5 is written for every body type, empty unless the body is a sheet, so the annotation
    // shows only for a sheet body.
    SetPrintStr(5, sheet ? L"(堤体照査)" : L"");
    bool started = false;
    for (const CReportCaseJudge::Row& row : judge.Rows()) {
        // The chapter opening is deferred to the first row. With no rows, neither the opening
        // pages nor the closing block 15 are printed.
        if (!started) {
            if (!sheet) engine->SetReturn();
            // The verdict slots are filled before the verdict pages 10 and 11 that print them, and
            // the notes follow page 11.
            SetReportVerdictSlots(*this, judge);
            if (sheet)
                engine->SetPage(L"Gyokan.gfm", 1, L"1");
            else
                engine->SetPage(kReportCaseTableForm3, 1, L"10");
            engine->SetPage(kReportCaseTableForm3, 1, L"11");
            PrintReportVerdictNotes(*this, judge);
            engine->SetPage(kCaseForm, 1, L"5");
            started = true;
        }
        // The row's slots are filled first; then the row's own Pick chooses which of the three row
        // blocks carries them.
        judge.SetRowSlots(*this, row.p, none);
        engine->SetPage(kCaseForm, 1, row.Pick(L"6", L"7", L"8"));
    }
    if (started) engine->SetPage(kCaseForm, 1, L"15");

    // The selected circles: two rows of figures on the table's page (one when a fill dam's table
    // reaches below a third of it), three on every later page.
    int budget = 2;
    // budget counts figure rows already used on the current page. A circle arriving while budget
    // is above 3 starts a new page and resets budget to 1. Starting at 2 leaves room for two rows:
    // 2→3, 3→4, then a break. Starting at 3 leaves room for one: 3→4, then a break.
    if (judge.Standard() == 2 && GetCurrentPositionRate() > 1.0 / 3.0) budget = 3;
    // Patterns that print no circle do not use up a circled number, so the numbers stay
    // consecutive.
    int number = 1;
    bool emitted = false;
    for (int j = 0; j < judge.PatternCount(); ++j) {
        SetPrintStr(40, GetCircledNumber(number) + L"解析ケース：" + judge.Name(j));
        // headingPending makes block 7 appear once before a pattern's first circle. headed records
        // that the pattern printed anything, and so decides whether number advances.
        bool headingPending = true;
        bool headed = false;
        for (int s = 0; s < 2; ++s) {
            bool filled[2] = {false, false};
            for (int side = 0; side < 2; ++side) {
                const CRepPoint* circle = Selected(r, side, j, s);
                if (circle == nullptr) continue;
                // The first circle of the whole chapter opens the detail pages, including the
                // heading block 7. No budget check is made for it.
                if (!emitted) {
                    engine->SetPage(L"Gyokan.gfm", 1, L"2");
                    engine->SetPage(kReportCaseTableForm2, 1, L"6");
                    engine->SetPage(kReportCaseTableForm2, 1, L"7");
                    emitted = true;
                } else if (budget > 3) {
                    engine->SetReturn();
                    engine->SetPage(L"Gyokan.gfm", 1, L"0");
                    engine->SetPage(kReportCaseTableForm2, 1, L"7");
                    budget = 1;
                } else if (headingPending) {
                    engine->SetPage(kReportCaseTableForm2, 1, L"7");
                }
                // Both flags are set before the value check below. A selected circle whose
                // resisting and driving values are both invalid still marks the pattern as headed,
                // though it fills no slot.
                headingPending = false;
                headed = true;
                const double resist = circle->values[CRepPoint::VALUE_R][j][s];
                const double drive = circle->values[CRepPoint::VALUE_T][j][s];
                if (!IsValidValue(resist) && !IsValidValue(drive)) continue;
                // The upper slope writes slots 42 to 47 and the lower slope slots 50 to 55. The
                // state text in slot 41 is shared by both.
                const int base = side == 0 ? 42 : 50;
                SetPrintStr(41, DetailStateText(judge, j, s));
                SetPrintStr(base, DoubleToStr(circle->centre.x, 3));
                SetPrintStr(base + 1, DoubleToStr(circle->centre.y, 3));
                SetPrintStr(base + 2, DoubleToStr(circle->radius[j], 3));
                // The safety factor comes from the judge's column, not from the circle, and is
                // printed with the judge's number of decimals.
                SetPrintStr(base + 3, DoubleToStr(judge.ColumnFs(side, j, s), judge.FsDecimals()));
                SetPrintStr(base + 4, DoubleToStr(resist, 2));
                SetPrintStr(base + 5, DoubleToStr(drive, 2));
                filled[side] = true;
            }
            // When neither slope filled its slots, no row block is printed and budget is left
            // unchanged.
            if (!filled[0] && !filled[1]) continue;
            ++budget;
            // Block 8 is used when both slopes are filled, 9 when only the upper one is, and 10
            // when only the lower one is.
            engine->SetPage(kReportCaseTableForm2, 1, filled[0] ? (filled[1] ? L"8" : L"9") : L"10");
            // Each filled slope gets its figure extent, labelled by standard, side, state and
            // pattern.
            if (filled[0])
                SetGraphNameExtent(engine, L"報告書・上流側円弧範囲_",
                                   GetResultLabel(judge.Standard(), 0, s, j));
            if (filled[1])
                SetGraphNameExtent(engine, L"報告書・下流側円弧範囲_",
                                   GetResultLabel(judge.Standard(), 1, s, j));
        }
        if (headed) ++number;
    }
}

namespace {

// One state of a pattern in the detail: the values and pictures of both slopes and the row block.
// first: nothing of the pattern printed yet; answers whether that is still so.
bool CaseFsWord(CCase& c, const CReportCaseJudge& judge, int state, int pattern, bool first, int& budget,
                bool& headingPending) {
    T_Word* word = c.GetWord();
    const CPrmResult& r = c.m_PrmResult;
    // The first index is the slope: 0 is upper, 1 is lower. The six fields are the safety factor,
    // centre X, centre Y, radius, resisting force and driving force.
    const wchar_t* const fields[2][6] = {{L"上Ｆｓ", L"上Ｘ", L"上Ｙ", L"上Ｒ", L"上抵抗力", L"上滑動力"},
                                         {L"下Ｆｓ", L"下Ｘ", L"下Ｙ", L"下Ｒ", L"下抵抗力", L"下滑動力"}};
    bool printed = false;
    for (int side = 0; side < 2; ++side) {
        // All six fields of a slope are reset to a dash first, so a slope without a selected
        // circle shows dashes rather than the previous state's values.
        for (const wchar_t* field : fields[side])
            word->SetText(field, L"―  ");
        if (const CRepPoint* circle = Selected(r, side, pattern, state)) {
            word->SetText(fields[side][0],
                          DoubleToStr(judge.ColumnFs(side, pattern, state), judge.FsDecimals()));
            word->SetText(fields[side][1], DoubleToStr(circle->centre.x, 3));
            word->SetText(fields[side][2], DoubleToStr(circle->centre.y, 3));
            word->SetText(fields[side][3], DoubleToStr(circle->radius[pattern], 3));
            word->SetText(fields[side][4],
                          DoubleToStr(circle->values[CRepPoint::VALUE_R][pattern][state], 2));
            word->SetText(fields[side][5],
                          DoubleToStr(circle->values[CRepPoint::VALUE_T][pattern][state], 2));
            // headingPending is shared by reference across every pattern of the chapter, so block
            // 6 is printed once, before the chapter's first circle.
            if (headingPending) word->OutputBlock(L"Ｒｅｐｏｒｔ＿６");
            // The pattern's case block 6_1 is printed here only if the page has room for one more
            // row. Otherwise the page break below prints it at the top of the new page. For
            // example, budget 3 skips it, then rises to 4 and triggers the break.
            if (first && budget + 1 <= 3) word->OutputBlock(L"Ｒｅｐｏｒｔ＿６＿１");
            first = false;
            headingPending = false;
            printed = true;
        }
        // The picture goes over whether or not the slope has a circle: its slot is emptied.
        word->SetPicture(GetCaseLabel(side, state, pattern),
                         c.TakeFigure(GetCaseFigureSlot(pattern, side, state)));
    }
    // Only a state that printed a circle counts against the page budget and prints its row block.
    if (printed) {
        ++budget;
        if (budget > 3) {
            word->OutputBlock(T_Word::kPageBreak);
            word->OutputBlock(L"Ｒｅｐｏｒｔ＿６＿１");
            budget = 1;
        }
        // Both state words are always set. The block chosen by pattern and state decides which one
        // appears.
        word->SetText(L"計算時", L"常時");
        word->SetText(L"計算時２", pattern == judge.LiquidPattern() ? L"液状化時" : L"地震時");
        word->OutputBlock(L"Ｒｅｐｏｒｔ＿７＿" + GetFullWidthNumber(pattern) + L"＿" +
                          GetFullWidthNumber(state));
    }
    // first is still true only when this state printed nothing and the caller passed true.
    return first;
}

}  // namespace

void CCase::CalcListReportWord() {
    T_Word* word = GetWord();
    if (word == nullptr) return;
    const CPrmResult& r = m_PrmResult;
    const CReportCaseJudge judge(r, false);
    const bool sheet = r.m_Dam.m_nType == CPrmDam::TYPE_SHEET;
    const std::wstring none = L"-　　";
    // The Word verdict sentence gets no extra text here, unlike the internal report, which appends
    // its check sentences.
    word->SetText(L"安全率を上回るかどうか", ReportVerdictText(judge, L""));
    // The field is cleared first, so only a sheet body carries the annotation.
    word->SetText(L"付帯", L"");
    if (sheet) word->SetText(L"付帯", L"(堤体照査)");
    bool started = false;
    int flagged = 0;
    for (const CReportCaseJudge::Row& row : judge.Rows()) {
        // Counts the normal and earthquake flags of every row. For example, five rows with both
        // flags set give 10.
        flagged += (row.normal ? 1 : 0) + (row.quake ? 1 : 0);
        if (!started) {
            if (!sheet) {
                word->OutputBlock(T_Word::kPageBreak);
                word->OutputBlock(L"Ｒｅｐｏｒｔ＿５＿ＭＡＩＮ");
            } else {
                word->OutputBlock(L"Ｇｙｏｋａｎ＿１");
            }
            word->OutputBlock(L"Ｒｅｐｏｒｔ＿５＿ＨＥＡＤ０");
            started = true;
        }
        judge.SetRowFields(*word, row.p, none);
        word->OutputBlock(
            row.Pick(L"Ｒｅｐｏｒｔ＿５＿１", L"Ｒｅｐｏｒｔ＿５＿２", L"Ｒｅｐｏｒｔ＿５＿３"));
    }
    if (started) word->OutputBlock(L"Ｇｙｏｋａｎ＿２");

    // With 10 or more flagged states the table leaves room for one detail row, otherwise two. For
    // example, starting from 2: 2→3, then 3→4 breaks the page. Later pages hold three rows, at
    // budget 1, 2 and 3.
    int budget = flagged >= 10 ? 2 : 1;
    bool headingPending = true;
    int number = 1;
    for (int j = 0; j < judge.PatternCount(); ++j) {
        word->SetText(L"ケース名", GetCircledNumber(number) + L"解析ケース：" + judge.Name(j));
        // The normal state's result is passed on as first, so the case block 6_1 appears at most
        // once per pattern on the same page.
        const bool r0 = CaseFsWord(*this, judge, 0, j, true, budget, headingPending);
        const bool r1 = CaseFsWord(*this, judge, 1, j, r0, budget, headingPending);
        // r1 stays true only if both states printed nothing. In that case the pattern uses no
        // circled number.
        if (!(r0 && r1)) ++number;
    }
}
