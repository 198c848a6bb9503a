// The safety-factor list: for every pattern and state the minimum circle of the upstream and the
// downstream slope side by side, eight rows a page.
#include <string>

#include "core/base/NumericValues.h"
#include "core/base/TextHelpers.h"
#include "core/case/CCase.h"
#include "core/reports/ReportMinimumCircle.h"
#include "core/reports/ReportPatterns.h"
#include "platform/CInsAll3.h"
#include "platform/WordComponent.h"

namespace {

// The form holds every block of the list: "0" the chapter heading, "1" a pattern's header with its
// name, "2", "6" and "7" the rows, and "3" the close of a pattern.
constexpr const wchar_t* kFsListForm = L"2_最小安全率一覧表.gfm";
// Rows are counted across patterns, so a page holds eight rows in all, not eight per pattern.
constexpr int kFsListRowsPage = 8;

// The minimum of one side, pattern and state as the list prints it: a side with a minimum or a
// circle takes part in the row's headings.
bool TakesPart(const CMinimumCircleTexts& m) {
    // A side that takes part but has no sums still draws the heading and the header, yet adds no
    // values to the row.
    return IsValidValue(m.fs) || m.circle != nullptr;
}

// Side 0 is the upstream slope and side 1 the downstream one; the mesh that GetRepMesh returns is
// dereferenced, so it must exist for both sides.
CMinimumCircleTexts GetSideMin(const CPrmResult& r, int side, int i, int s) {
    return GetMinimumCircleTexts(r, *r.GetRepMesh(side), i, s);
}

// The liquefaction pattern gets its own label in both states; every other pattern prints state 0
// as normal and state 1 as earthquake.
std::wstring StateLabel(int standard, int i, int s) {
    if (i == GetLiquefyCaseIndex(standard)) return L"液状化時";
    return s == 0 ? L"常時" : L"地震時";
}

}  // namespace

void CCase::FsPrint() {
    if (m_pInsAll == nullptr) return;
    CInsAll3* e = m_pInsAll;
    auto page = [e](const wchar_t* form, const wchar_t* block) { e->SetPage(form, 1, block); };
    const CPrmResult& r = m_PrmResult;
    // n is the count of printed patterns and liquefy the index of the liquefaction pattern among
    // them.
    const auto [standard, n, liquefy] = GetPrintedPatterns(*this);
    const CALCPATTERN* liquefyPattern = r.m_Calc.GetPatternLiquid(standard);
    const bool liquefyNormal = liquefyPattern != nullptr && liquefyPattern->m_nNormal != 0;
    // The heading waits for the first side that takes part, so a case without any minimum prints
    // no chapter.
    bool headingPending = true;
    int rows = 0;
    // The page return goes with the spacer block, and the row count starts again from zero.
    auto breakPage = [&] {
        e->SetReturn();
        page(L"Gyokan.gfm", L"0");
        rows = 0;
    };
    auto heading = [&] {
        if (!headingPending) return;
        // When another chapter is already printed, the heading starts on a new page.
        if (m_bChapterPrinted) e->SetReturn();
        page(kFsListForm, L"0");
        headingPending = false;
    };

    for (int i = 0; i < n; ++i) {
        // A full page always breaks, also before the liquefaction pattern, whose single row
        // would otherwise become a ninth row on the page. The break waits for the pattern's first
        // block, so that a pattern without results leaves no empty page.
        bool breakPending = rows >= kFsListRowsPage;
        // Moving rows up to 7 makes the liquefaction row the page's eighth, so the pattern after
        // it starts on a new page: rows 3 becomes 7, a single row makes 8, and the next pattern's
        // breakPending is true.
        if (!breakPending && i == liquefy && !liquefyNormal) rows = 7;
        // Slot 100 carries the pattern's name into header block "1", so it is set before any
        // header can print.
        SetPrintStr(100, GetWaterCaseName(standard, i));
        bool headerPending = true;
        bool hadRows = false;
        // The header prints the pattern's deferred page break first and then block "1", once per
        // pattern.
        auto header = [&] {
            if (!headerPending) return;
            if (breakPending) {
                breakPage();
                breakPending = false;
            }
            page(kFsListForm, L"1");
            headerPending = false;
        };
        for (int s = 0; s < 2; ++s) {
            // Slots 103 to 108 hold the upstream texts and 110 to 115 the downstream ones;
            // clearing them for each state leaves a side without sums blank instead of showing the
            // previous state's values.
            for (int slot = 103; slot <= 115; ++slot)
                if (slot != 109) SetPrintStr(slot, L"");
            const CMinimumCircleTexts up = GetSideMin(r, 0, i, s);
            bool upPart = false, downPart = false;
            if (TakesPart(up)) {
                heading();
                header();
                if (up.sums) {
                    SetPrintStr(101, StateLabel(standard, i, s));
                    for (int k = 0; k < 6; ++k)
                        SetPrintStr(103 + k, up.text[k]);
                    upPart = true;
                }
            }
            const CMinimumCircleTexts down = GetSideMin(r, 1, i, s);
            if (TakesPart(down)) {
                heading();
                // Inside a pattern only the downstream side checks for a full page; the row's
                // upstream texts are already in their slots, so the whole row moves to the new
                // page under a repeated header.
                if (!headerPending && rows >= kFsListRowsPage) {
                    breakPage();
                    page(kFsListForm, L"1");
                } else {
                    header();
                }
                if (down.sums) {
                    SetPrintStr(101, StateLabel(standard, i, s));
                    for (int k = 0; k < 6; ++k)
                        SetPrintStr(110 + k, down.text[k]);
                    downPart = true;
                }
            }
            if (upPart || downPart) {
                ++rows;
                // "2" prints both sides, "6" only the upstream side and "7" only the downstream
                // side.
                page(kFsListForm, upPart ? (downPart ? L"2" : L"6") : L"7");
                hadRows = true;
            }
        }
        // A pattern whose sides took part only without sums gets a header but no closing block.
        if (hadRows) page(kFsListForm, L"3");
    }
    m_bChapterPrinted = true;
}

void CCase::FsWord() {
    T_Word* w = GetWord();
    if (w == nullptr) return;
    auto out = [w](const std::wstring& name) { w->OutputBlock(name); };
    const CPrmResult& r = m_PrmResult;
    const auto [standard, n, liquefy] = GetPrintedPatterns(*this);
    // The six field names of each side follow the order of the text array of CMinimumCircleTexts.
    static const wchar_t* const kUp[6] = {L"Ｘ", L"Ｙ", L"Ｒ", L"Ｆｓ", L"抵抗力", L"滑動力"};
    static const wchar_t* const kDown[6] = {L"Ｘ２", L"Ｙ２", L"Ｒ２", L"Ｆｓ２", L"抵抗力２", L"滑動力２"};
    bool headingPending = true;
    int rows = 0;
    for (int i = 0; i < n; ++i) {
        // As on paper, the break waits for the pattern's first block.
        bool breakPending = rows >= kFsListRowsPage;
        bool headerPending = true;
        for (int s = 0; s < 2; ++s) {
            for (int k = 0; k < 6; ++k) {
                w->SetText(kUp[k], L"");
                w->SetText(kDown[k], L"");
            }
            // 計算 holds the state label, and clearing it keeps a state without sums from showing
            // the previous label.
            w->SetText(L"計算", L"");
            bool parts[2] = {false, false};
            for (int side = 0; side < 2; ++side) {
                const CMinimumCircleTexts m = GetSideMin(r, side, i, s);
                if (!TakesPart(m)) continue;
                if (headingPending) {
                    if (m_bChapterPrinted) out(T_Word::kPageBreak);
                    out(L"Ｑｕｏｒ＿２");
                    headingPending = false;
                }
                if (headerPending) {
                    if (breakPending) {
                        out(T_Word::kPageBreak);
                        rows = 0;
                        breakPending = false;
                    }
                    w->SetText(L"ケース名", GetWaterCaseName(standard, i));
                    out(L"Ｑｕｏｒ＿２＿１");
                    headerPending = false;
                }
                // A side without sums has already drawn the header but fills no fields.
                if (!m.sums) continue;
                const wchar_t* const* fields = side == 0 ? kUp : kDown;
                for (int k = 0; k < 6; ++k)
                    w->SetText(fields[k], m.text[k]);
                w->SetText(L"計算", StateLabel(standard, i, s));
                parts[side] = true;
            }
            if (parts[0] || parts[1]) {
                ++rows;
                out(parts[0] ? (parts[1] ? L"Ｑｕｏｒ＿２＿２" : L"Ｑｕｏｒ＿２＿３") : L"Ｑｕｏｒ＿２＿４");
            }
        }
        // A spacer separates patterns that printed a header; the last pattern gets none.
        if (!headerPending && i != n - 1) out(L"Ｇｙｏｋａｎ＿２");
    }
    m_bChapterPrinted = true;
}
