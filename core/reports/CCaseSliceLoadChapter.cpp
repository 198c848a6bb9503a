// The surcharge loads on the slices of the chosen circle: one line per load of a loaded slice,
// with a sum line for a slice that carries more than one.
#include <string>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/model/CReg.h"
#include "core/reports/SliceTables.h"
#include "platform/CInsAll3.h"
#include "platform/WordComponent.h"

namespace {

// Form of every paper block of the load table; the block id passed with it selects the part.
const wchar_t* const kSliceLoadForm = L"上載荷重集計表.gfm";

// An undefined value counts as no load, the same as zero.
bool IsNonZero(double v) {
    return IsValidValue(v) && v != 0.0;
}

// Only a slice with at least one non-zero load sum gets lines. The others are skipped but keep
// their place in the numbering.
bool IsLoaded(const CSlice& s) {
    return IsNonZero(s.m_dQhTotal) || IsNonZero(s.m_dQvTotal) || IsNonZero(s.m_dQNTotal) ||
           IsNonZero(s.m_dQTTotal);
}

// With liquefaction, both states read as the liquefaction state. Otherwise state 0 is the normal
// state and 1 the seismic one.
const wchar_t* StateWord(const CSliceTableInfo& info, int t) {
    if (info.liquid) return L"液状化時";
    return t == 0 ? L"常時" : L"地震時";
}

// The values of a line: paper slot and Word field.
struct SliceLoadCell {
    int slot;
    const wchar_t* field;
    std::wstring text;
};

// Number, width and base angle, written once per slice on its first load line; the number is
// 1-based, so slice 0 prints as 1.
std::vector<SliceLoadCell> FirstLineCells(const CSlice& s, int i) {
    return {{0, L"番号", IntToStr(i + 1)},
            {1, L"ｂ", SliceNum(s.m_dB, 3)},
            {2, L"すべり面", SliceNum(s.m_dAlpha, 3)}};
}

std::vector<SliceLoadCell> LoadCells(const CLoadDetail& d) {
    return {{3, L"分布荷重", SliceNum(d.m_dQ, 2)},
            {4, L"Ｑｈ", SliceNum(d.m_dQh, 2)},
            {5, L"Ｑｖ", SliceNum(d.m_dQv, 2)},
            {6, L"ＱＮ", SliceNum(d.m_dQN, 2)},
            {7, L"ＱＴ", SliceNum(d.m_dQT, 2)}};
}

// In Word the sums use the same field names as a load line, so they overwrite the last load's
// values just before the sum block reads them.
std::vector<SliceLoadCell> SumCells(const CSlice& s) {
    return {{10, L"Ｑｈ", SliceNum(s.m_dQhTotal, 2)},
            {11, L"Ｑｖ", SliceNum(s.m_dQvTotal, 2)},
            {12, L"ＱＮ", SliceNum(s.m_dQNTotal, 2)},
            {13, L"ＱＴ", SliceNum(s.m_dQTTotal, 2)}};
}

}  // namespace

// Paper output of up to two state lists. lines counts the lines of the current page, and 0 means
// this state's table is not opened yet. A page takes lines up to 41 before pageBreak starts the
// next one.
void PrintSliceLoads(CCase& c, const CSliceTableInfo& info, const SliceLists& lists) {
    CInsAll3* e = c.m_pInsAll;
    if (e == nullptr) return;
    auto set = [&c](const std::vector<SliceLoadCell>& cells) {
        for (const SliceLoadCell& cell : cells)
            c.SetPrintStr(cell.slot, cell.text);
    };
    // Set once any slice of either state has printed and never reset between states. It decides
    // the closing blocks below.
    bool printed = false;
    for (int t = 0; t < 2; ++t) {
        const CSliceList* list = lists[static_cast<size_t>(t)];
        if (list == nullptr) continue;
        c.SetPrintStr(20, std::wstring(L"上載荷重集計表 ( ") + StateWord(info, t) + L" )");
        int lines = 0;
        // Closes the page with block 5, then starts a new one with the spacer and the column
        // header, which count as 3 lines.
        auto pageBreak = [&] {
            e->SetPage(kSliceLoadForm, 1, L"5");
            e->SetReturn();
            e->SetPage(L"Gyokan.gfm", 1, L"0");
            e->SetPage(kSliceLoadForm, 1, L"1");
            lines = 3;
        };
        const int n = list->GetSliceSize();
        for (int i = 0; i < n; ++i) {
            if (lines > 41) pageBreak();
            const CSlice& s = *list->GetSlice(i);
            if (!IsLoaded(s)) continue;
            set(FirstLineCells(s, i));
            const int loads = s.GetLoadSize();
            // The first loaded slice opens the table. It takes a new page first when the case
            // marks slice pages as printed, then the heading and column blocks, counted as 5
            // lines.
            if (loads > 0 && lines == 0) {
                if (c.m_bSlicePagePrinted) e->SetReturn();
                e->SetPage(kSliceLoadForm, 1, L"0");
                e->SetPage(kSliceLoadForm, 1, L"1");
                lines = 5;
            }
            for (int j = 0; j < loads; ++j) {
                // Later loads of a slice blank the number, width and angle, so these show only on
                // its first line.
                if (j > 0) set({{0, L"", L""}, {1, L"", L""}, {2, L"", L""}});
                // Checked for each load, so a slice with many loads goes on over a page break.
                if (lines > 41) pageBreak();
                set(LoadCells(*s.GetLoadDetail(j)));
                e->SetPage(kSliceLoadForm, 1, L"2");
                ++lines;
            }
            // A full page breaks before the slice's closing or sum block, except for the list's
            // last slice.
            if (lines > 41 && i != n - 1) pageBreak();
            // One load needs no sum, so block 4 just closes it. More loads add a sum line: a slice
            // with 3 loads takes 4 lines.
            if (loads == 1) {
                e->SetPage(kSliceLoadForm, 1, L"4");
            } else {
                set(SumCells(s));
                e->SetPage(kSliceLoadForm, 1, L"3");
                e->SetPage(kSliceLoadForm, 1, L"4");
                ++lines;
            }
            printed = true;
            // Shared with the case, so the second state's table opens on a new page at the check
            // above.
            c.m_bSlicePagePrinted = true;
        }
        // Closes with block 5 only once something has printed in this call.
        if (n > 0 && c.m_bSlicePagePrinted && printed) e->SetPage(kSliceLoadForm, 1, L"5");
    }
    // After both states, the output goes on to a new page with block 7.
    if (c.m_bSlicePagePrinted && printed) {
        e->SetReturn();
        e->SetPage(kSliceLoadForm, 1, L"7");
    }
}

// Settings 83 and 84 of the print register, each on when equal to 1, choose which states
// RebuildStates lists. A failed frame Begin prints nothing.
void CCase::SliceLoadPrint() {
    if (m_pPrintReg == nullptr) return;
    const CRefPrint& p = m_pPrintReg->m_RefPrint;
    CSliceTableFrame frame(*this);
    if (!frame.Begin()) return;
    PrintSliceLoads(*this, frame.Info(), frame.RebuildStates(p.Get(83) == 1, p.Get(84) == 1));
}

// The same walk as PrintSliceLoads, into Word blocks, with up to 47 lines to a page.
void WriteSliceLoads(CCase& c, const CSliceTableInfo& info, const SliceLists& lists) {
    T_Word* word = c.GetWord();
    if (word == nullptr) return;
    auto set = [word](const std::vector<SliceLoadCell>& cells) {
        for (const SliceLoadCell& cell : cells)
            word->SetText(cell.field, cell.text);
    };
    bool printed = false;
    for (int t = 0; t < 2; ++t) {
        const CSliceList* list = lists[static_cast<size_t>(t)];
        if (list == nullptr) continue;
        word->SetText(L"時", StateWord(info, t));
        int lines = 0;
        auto pageBreak = [&] {
            word->OutputBlock(L"Ｓｌｉｃｅ＿６＿４");
            word->OutputBlock(T_Word::kPageBreak);
            word->OutputBlock(L"Ｓｌｉｃｅ＿６");
            lines = 3;
        };
        const int n = list->GetSliceSize();
        for (int i = 0; i < n; ++i) {
            if (lines > 47) pageBreak();
            const CSlice& s = *list->GetSlice(i);
            if (!IsLoaded(s)) continue;
            set(FirstLineCells(s, i));
            const int loads = s.GetLoadSize();
            if (loads > 0 && lines == 0) {
                // No break when m_bWordFreshPage marks the document as already at a new page.
                if (c.m_bSlicePagePrinted && !c.m_bWordFreshPage) word->OutputBlock(T_Word::kPageBreak);
                word->OutputBlock(L"Ｓｌｉｃｅ＿５");
                word->OutputBlock(L"Ｓｌｉｃｅ＿６");
                lines = 5;
            }
            for (int j = 0; j < loads; ++j) {
                if (j > 0) set({{0, L"番号", L""}, {1, L"ｂ", L""}, {2, L"すべり面", L""}});
                // Unlike paper, no break comes before a slice's last load line.
                if (lines > 47 && j + 1 < loads) pageBreak();
                set(LoadCells(*s.GetLoadDetail(j)));
                // A single load uses block _6_2, which ends the slice. Several loads use _6_1 and
                // end with the sum block _6_3.
                word->OutputBlock(loads == 1 ? L"Ｓｌｉｃｅ＿６＿２" : L"Ｓｌｉｃｅ＿６＿１");
                ++lines;
            }
            if (lines > 47 && i != n - 1) pageBreak();
            if (loads != 1) {
                set(SumCells(s));
                word->OutputBlock(L"Ｓｌｉｃｅ＿６＿３");
                ++lines;
            }
            printed = true;
            c.m_bSlicePagePrinted = true;
        }
    }
    if (c.m_bSlicePagePrinted && printed) {
        word->OutputBlock(T_Word::kPageBreak);
        word->OutputBlock(L"Ｓｌｉｃｅ＿７");
    }
    // Unlike the paper path, the flag is set even when no slice printed.
    c.m_bSlicePagePrinted = true;
}

void CCase::SliceLoadWord() {
    if (m_pPrintReg == nullptr) return;
    const CRefPrint& p = m_pPrintReg->m_RefPrint;
    CSliceTableFrame frame(*this);
    if (!frame.Begin()) return;
    WriteSliceLoads(*this, frame.Info(), frame.RebuildStates(p.Get(83) == 1, p.Get(84) == 1));
}
