// The slice detail table of the chosen circle: slice by slice the stratum rows that make it up
// (names, thicknesses, area, unit weights and weights) and a sum line per slice.
#include <algorithm>
#include <string>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/model/CReg.h"
#include "core/reports/SliceTables.h"
#include "platform/CInsAll3.h"
#include "platform/WordComponent.h"

namespace {

// For each slice list, writes a row for every detail of each slice followed by a sum line for that
// slice. ColumnState q chooses the column set, and q == 1 adds the We columns. wdash chooses the
// underwater form on paper and the _W block variants in Word. Both outputs break the page after 44
// counted lines and set m_bSlicePagePrinted. A closing block follows after the lists.
const wchar_t* const kDash = L"-  ";

struct InfoBlocks {
    const wchar_t* header;
    const wchar_t* first;
    const wchar_t* further;
    const wchar_t* sum;
    const wchar_t* rule;
};

// Block order is header, first row, further row, sum line, rule. q == 0 uses blocks 1 to 5, and
// any other q uses 7 to 11.
InfoBlocks PaperBlocks(int q) {
    return q == 0 ? InfoBlocks{L"1", L"2", L"3", L"4", L"5"} : InfoBlocks{L"7", L"8", L"9", L"10", L"11"};
}

struct WordBlocks {
    std::wstring header, first, further, sum, rule;
};

// For example, q = 1 with wdash gives a header of ＳｌｉｃｅＩｎｆｏ＿３＿Ｗ and a first row of
// ＳｌｉｃｅＩｎｆｏ＿３＿１＿Ｗ.
WordBlocks MakeWordBlocks(int q, bool wdash) {
    const std::wstring base = q == 0 ? L"ＳｌｉｃｅＩｎｆｏ＿２" : L"ＳｌｉｃｅＩｎｆｏ＿３";
    const std::wstring x = wdash ? L"＿Ｗ" : L"";
    return {base + x, base + L"＿１" + x, base + L"＿２" + x, base + L"＿３" + x, base + L"＿４" + x};
}

// Extra lines a wrapped name takes in the Word table.
int WrappedLines(const std::wstring& name, int q) {
    // The length is in multibyte units. For q == 0, 26 bytes give 26 / 13 = 2 extra lines and 12
    // bytes give none. For other q, 22 bytes give 2.
    const int bytes = MultiByteLength(name);
    if (q == 0) return bytes > 12 ? bytes / 13 : 0;
    return bytes > 10 ? bytes / 11 : 0;
}

}  // namespace

// Unlike the grid table, an empty but non-null list still prints its heading, header and rule.
void PrintSliceInfo(CCase& c, const CSliceTableInfo& info, const SliceLists& lists) {
    CInsAll3* e = c.m_pInsAll;
    if (e == nullptr) return;
    const std::wstring form = info.wdash ? L"スライス詳細集計表_水中.gfm" : L"スライス詳細集計表.gfm";
    for (int t = 0; t < 2; ++t) {
        const CSliceList* list = lists[static_cast<size_t>(t)];
        if (list == nullptr) continue;
        const int q = info.ColumnState(t);
        const InfoBlocks b = PaperBlocks(q);
        c.SetPrintStr(20, info.PaperHeading(t));
        if (c.m_bSlicePagePrinted) e->SetReturn();
        e->SetPage(form, 1, L"0");
        e->SetPage(form, 1, b.header);
        int lines = 0;
        for (int i = 0; i < list->GetSliceSize(); ++i) {
            const CSlice& s = *list->GetSlice(i);
            c.SetPrintStr(0, IntToStr(i + 1));
            for (int j = 0; j < s.GetDetailSize(); ++j) {
                // The page test runs only before detail rows. A sum line is written without it, so
                // it stays on the page of its slice.
                if (lines > 44) {
                    e->SetPage(form, 1, b.rule);
                    e->SetReturn();
                    e->SetPage(L"Gyokan.gfm", 1, L"0");
                    e->SetPage(form, 1, b.header);
                    lines = 0;
                }
                const CSliceDetail& row = *s.GetDetail(j);
                c.SetPrintStr(1, row.m_strStratumName);
                c.SetPrintStr(2, row.m_strSoilName);
                c.SetPrintStr(3, SliceNum(row.m_dH1, 3));
                c.SetPrintStr(4, SliceNum(row.m_dH2, 3));
                // Detail rows show a fixed dash in the width slot, and only the sum line carries
                // the slice width m_dB.
                c.SetPrintStr(5, L"-    ");
                c.SetPrintStr(6, SliceNum(row.m_dA, 2));
                c.SetPrintStr(7, SliceNum(row.m_dGammaW, 2));
                c.SetPrintStr(11, SliceNum(row.m_dGammaWDash, 2));
                c.SetPrintStr(8, SliceNum(row.m_dW, 2));
                c.SetPrintStr(12, SliceNum(row.m_dWDash, 2));
                if (q == 1) {
                    c.SetPrintStr(10, SliceNum(row.m_dGammaWe, 2));
                    c.SetPrintStr(9, SliceNum(row.m_dWe, 2));
                }
                e->SetPage(form, 1, j == 0 ? b.first : b.further);
                ++lines;
            }
            // Slot 0 holds the slice number set once per slice and is cleared for the sum line.
            // The next slice sets it again.
            c.SetPrintStr(0, L"");
            c.SetPrintStr(1, L"集計");
            c.SetPrintStr(2, L"       -");
            c.SetPrintStr(3, SliceNum(s.m_Position.m_dH1, 3));
            c.SetPrintStr(4, SliceNum(s.m_Position.m_dH2, 3));
            c.SetPrintStr(5, SliceNum(s.m_dB, 3));
            c.SetPrintStr(6, SliceNum(s.m_DetailTotal.m_dA, 2));
            c.SetPrintStr(7, kDash);
            c.SetPrintStr(11, kDash);
            c.SetPrintStr(8, SliceNum(s.m_DetailTotal.m_dW, 2));
            c.SetPrintStr(12, SliceNum(s.m_DetailTotal.m_dWDash, 2));
            if (q == 1) {
                c.SetPrintStr(10, kDash);
                c.SetPrintStr(9, SliceNum(s.m_DetailTotal.m_dWe, 2));
            }
            e->SetPage(form, 1, b.sum);
            ++lines;
        }
        e->SetPage(form, 1, b.rule);
        c.m_bSlicePagePrinted = true;
    }
    // This depends on any slice page so far, including earlier chapters. It always uses block 13
    // of the plain form, whatever wdash is.
    if (c.m_bSlicePagePrinted) {
        e->SetReturn();
        e->SetPage(L"スライス詳細集計表.gfm", 1, L"13");
    }
}

void CCase::SliceInfoPrint() {
    if (m_pPrintReg == nullptr) return;
    const CRefPrint& p = m_pPrintReg->m_RefPrint;
    CSliceTableFrame frame(*this);
    if (!frame.Begin()) return;
    // Print settings 88 and 89 choose the rebuilt states here, where the grid table uses 86 and
    // 87.
    PrintSliceInfo(*this, frame.Info(), frame.RebuildStates(p.Get(88) == 1, p.Get(89) == 1));
}

void WriteSliceInfo(CCase& c, const CSliceTableInfo& info, const SliceLists& lists) {
    T_Word* word = c.GetWord();
    if (word == nullptr) return;
    bool earlier = false;
    for (int t = 0; t < 2; ++t) {
        const CSliceList* list = lists[static_cast<size_t>(t)];
        if (list == nullptr) continue;
        const int q = info.ColumnState(t);
        const WordBlocks b = MakeWordBlocks(q, info.wdash);
        info.SetWordHeading(*word, t);
        // earlier forces a break between the two lists of this call. The first list breaks only
        // after a slice page from before when the Word page is not fresh.
        if ((c.m_bSlicePagePrinted && !c.m_bWordFreshPage) || earlier) word->OutputBlock(T_Word::kPageBreak);
        earlier = true;
        word->OutputBlock(L"ＳｌｉｃｅＩｎｆｏ＿１");
        c.m_bWordFreshPage = false;
        word->OutputBlock(b.header);
        int lines = 0;
        for (int i = 0; i < list->GetSliceSize(); ++i) {
            const CSlice& s = *list->GetSlice(i);
            word->SetText(L"番号", IntToStr(i + 1));
            for (int j = 0; j < s.GetDetailSize(); ++j) {
                if (lines > 44) {
                    word->OutputBlock(b.rule);
                    word->OutputBlock(T_Word::kPageBreak);
                    word->OutputBlock(b.header);
                    lines = 0;
                }
                const CSliceDetail& row = *s.GetDetail(j);
                word->SetText(L"地層名", row.m_strStratumName);
                word->SetText(L"土質名", row.m_strSoilName);
                word->SetText(L"ｈ１", SliceNum(row.m_dH1, 3));
                word->SetText(L"ｈ２", SliceNum(row.m_dH2, 3));
                word->SetText(L"ｂ", L"-    ");
                word->SetText(L"Ａ", SliceNum(row.m_dA, 2));
                word->SetText(L"γ", SliceNum(row.m_dGammaW, 2));
                word->SetText(L"γＤ", SliceNum(row.m_dGammaWDash, 2));
                word->SetText(L"Ｗ", SliceNum(row.m_dW, 2));
                word->SetText(L"ＷＤ", SliceNum(row.m_dWDash, 2));
                if (q == 1) {
                    word->SetText(L"γＱ", SliceNum(row.m_dGammaWe, 2));
                    word->SetText(L"Ｗｅ", SliceNum(row.m_dWe, 2));
                }
                // Long names wrap in their cells and take lines of the page.
                lines += std::max(WrappedLines(row.m_strStratumName, q), WrappedLines(row.m_strSoilName, q));
                word->OutputBlock(j == 0 ? b.first : b.further);
                ++lines;
            }
            // The sum line reuses the ｂ field, and each next detail row resets it to the dash.
            word->SetText(L"ｈＬ", SliceNum(s.m_Position.m_dH1, 3));
            word->SetText(L"ｈＲ", SliceNum(s.m_Position.m_dH2, 3));
            word->SetText(L"ｂ", SliceNum(s.m_dB, 3));
            word->SetText(L"Ａ", SliceNum(s.m_DetailTotal.m_dA, 2));
            word->SetText(L"Ｗ", SliceNum(s.m_DetailTotal.m_dW, 2));
            word->SetText(L"ＷＤ", SliceNum(s.m_DetailTotal.m_dWDash, 2));
            if (q == 1) word->SetText(L"Ｗｅ", SliceNum(s.m_DetailTotal.m_dWe, 2));
            word->OutputBlock(b.sum);
            ++lines;
        }
        word->OutputBlock(b.rule);
        c.m_bWordFreshPage = false;
    }
    // This break, the closing block and the flag come even when both lists were null.
    word->OutputBlock(T_Word::kPageBreak);
    word->OutputBlock(L"ＳｌｉｃｅＩｎｆｏ＿４");
    c.m_bSlicePagePrinted = true;
}

void CCase::SliceInfoWord() {
    if (m_pPrintReg == nullptr) return;
    const CRefPrint& p = m_pPrintReg->m_RefPrint;
    CSliceTableFrame frame(*this);
    if (!frame.Begin()) return;
    WriteSliceInfo(*this, frame.Info(), frame.RebuildStates(p.Get(88) == 1, p.Get(89) == 1));
}
