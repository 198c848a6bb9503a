// The cover, the point table of a polyline (one to three column pairs of number, X and Y) and the
// adopted cross-section figure of the countermeasure part, for paper and for Word.
#include <string>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/geometry/CDPoly.h"
#include "core/reports/ReportFigures.h"
#include "platform/CInsAll3.h"
#include "platform/WordComponent.h"

namespace {

// Column pairs of a page with m vertices still to print.
int PairsFor(int m, int rows) {
    // Example with 20 rows: 45 vertices left give 3 pairs, 30 give 2, and 20 or fewer give 1. Zero
    // or a negative count also gives 1.
    if (m > 2 * rows) return 3;
    return m > rows ? 2 : 1;
}

std::wstring CoordText(double v) {
    // Coordinates are always shown with three decimals on both outputs.
    return DoubleToStr(v, 3);
}

}  // namespace

void CCase::CoverPrint() {
    if (m_pInsAll == nullptr) return;
    SetPrintStr(1, m_PrmJobsite.m_strSite);
    SetPrintStr(2, m_PrmJobsite.m_strLine);
    SetPrintStr(3, m_PrmJobsite.m_strCase);
    m_pInsAll->SetPage(L"0_表紙.gfm", 1, L"0");
    // The flag tells later chapters that a page already exists, so AnteiPrint starts its chapter
    // with a new page.
    m_bChapterPrinted = true;
}

void CCase::CoverWord() {
    T_Word* word = GetWord();
    if (word == nullptr) return;
    // The writer escapes every text itself: escaping here would print the entities.
    word->SetText(L"現場名", m_PrmJobsite.m_strSite);
    word->SetText(L"測線名", m_PrmJobsite.m_strLine);
    word->SetText(L"ケース名", m_PrmJobsite.m_strCase);
    word->OutputBlock(L"Ｑｕｏｒ＿０");
    // Same flag as in CoverPrint, read by AnteiWord to decide on a page break.
    m_bChapterPrinted = true;
}

void CCase::PolyOutputPrint(const CDPoly* poly, int rows) {
    // rows must be positive: with zero, first would never advance and the loop would not end.
    if (m_pInsAll == nullptr || rows <= 0) return;
    // Header and row blocks are chosen by pair count: index 0 is one pair, 2 is three pairs.
    static const wchar_t* const kHeader[3] = {L"0", L"2", L"4"};
    static const wchar_t* const kRow[3] = {L"1", L"3", L"5"};
    // A null polyline counts as zero vertices. One page with its header and closing blocks is
    // still printed, with no rows.
    const int n = poly != nullptr ? poly->GetSize() : 0;
    const std::wstring form = L"複数表.gfm";
    int first = 0;
    while (true) {
        // Each page reads down its columns. The vertex at row j of pair p is first + j + p*rows.
        // With 20 rows and 45 vertices, page 1 holds vertices 1-20, 21-40 and 41-45. first then
        // becomes 60 and the loop stops.
        const int pairs = PairsFor(n - first, rows);
        m_pInsAll->SetPage(form, 1, kHeader[pairs - 1]);
        for (int j = 0; j < rows && first + j < n; ++j) {
            const int k = first + j;
            for (int pair = 0; pair < pairs; ++pair) {
                const int v = k + pair * rows;
                const CDPoint p = poly->GetPoint(v);
                // The number goes to slot 0, 1 or 2 by pair, and X and Y to slots 10+2p and 11+2p.
                // Rows past the last vertex get a blank number.
                SetPrintStr(pair, v < n ? IntToStr(v + 1) : std::wstring());
                SetPrintStr(10 + 2 * pair, CoordText(p.x));
                SetPrintStr(11 + 2 * pair, CoordText(p.y));
            }
            m_pInsAll->SetPage(form, 1, kRow[pairs - 1]);
        }
        // Closing blocks: 7 with two or more pairs, 8 only with three, then 6 on every page.
        if (pairs >= 2) m_pInsAll->SetPage(form, 1, L"7");
        if (pairs == 3) m_pInsAll->SetPage(form, 1, L"8");
        m_pInsAll->SetPage(form, 1, L"6");
        first += rows * pairs;
        if (first >= n) break;
        // Each further chunk of vertices starts on a new page, after the top spacer.
        m_pInsAll->SetReturn();
        m_pInsAll->SetPage(L"Gyokan.gfm", 1, L"0");
    }
}

void CCase::PolyOutputWord(const CDPoly* poly, int rows) {
    T_Word* word = GetWord();
    if (word == nullptr || rows <= 0) return;
    static const wchar_t* const kHeader[3] = {L"表１", L"表２", L"表３"};
    static const wchar_t* const kRow[3] = {L"表１＿１", L"表２＿１", L"表３＿１"};
    // The first pair's Word fields have no suffix. The second and third pairs use full-width 2 and
    // 3.
    static const wchar_t* const kSuffix[3] = {L"", L"２", L"３"};
    const int n = poly != nullptr ? poly->GetSize() : 0;
    int first = 0;
    while (true) {
        const int pairs = PairsFor(n - first, rows);
        word->OutputBlock(kHeader[pairs - 1]);
        for (int j = 0; j < rows && first + j < n; ++j) {
            const int k = first + j;
            for (int pair = 0; pair < pairs; ++pair) {
                const int v = k + pair * rows;
                const CDPoint p = poly->GetPoint(v);
                const std::wstring suffix = kSuffix[pair];
                word->SetText(L"番号" + suffix, v < n ? IntToStr(v + 1) : std::wstring());
                word->SetText(L"Ｘ" + suffix, CoordText(p.x));
                word->SetText(L"Ｙ" + suffix, CoordText(p.y));
            }
            word->OutputBlock(kRow[pairs - 1]);
        }
        first += rows * pairs;
        if (first >= n) break;
        // Word chunks are only separated by a page break; no closing blocks are output.
        word->OutputBlock(T_Word::kPageBreak);
    }
}

void CCase::SaiyoDanmenPrint() {
    if (m_pInsAll == nullptr) return;
    SetPrintStr(90, L"採用した断面図");
    // The figure with its caption takes 17 lines below what the fill or improvement pages used.
    if (m_nPageLineUsed + 17 < m_nPageLineMax) {
        // The figure stays on the current page after spacer "3". Otherwise it goes to a new page
        // with the top spacer.
        m_pInsAll->SetPage(L"Gyokan.gfm", 1, L"3");
    } else {
        m_pInsAll->SetReturn();
        m_pInsAll->SetPage(L"Gyokan.gfm", 1, L"0");
    }
    m_pInsAll->SetPage(L"Others.gfm", 1, L"0");
}

void CCase::SaiyoDanmenWord() {
    T_Word* word = GetWord();
    if (word == nullptr) return;
    // Word needs one more line of room than paper: the figure stays on the page only when used +
    // 18 < max.
    word->OutputBlock(m_nPageLineUsed + 18 < m_nPageLineMax ? L"Ｇｙｏｋａｎ＿３" : T_Word::kPageBreak);
    // The picture is set before the block that shows it, together with its caption text.
    word->SetPicture(L"堤体純粋形状図", TakeFigure(FIGURE_SLOT_PURE2));
    word->SetText(L"説明", L"採用した断面図");
    word->OutputBlock(L"ＴａｉｓａｋｕＦｉｇ");
}
