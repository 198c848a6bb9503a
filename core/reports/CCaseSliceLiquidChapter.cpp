// The liquefaction share of the slices of the chosen circle (earthquake state of the
// liquefaction pattern): the liquefaction values of each slice's base row, N − U, the excess
// pore-water force ⊿U and the adopted N − U − ⊿U. The columns follow the case's input mode.
#include <string>
#include <vector>

#include "core/base/NumericValues.h"
#include "core/base/TextHelpers.h"
#include "core/case/CCase.h"
#include "core/model/CReg.h"
#include "core/reports/SliceTables.h"
#include "platform/CInsAll3.h"
#include "platform/WordComponent.h"

namespace {

// Prints one line per slice of the earthquake list of the liquefaction pattern. It prints only
// when the printed side shows that pattern, the frame begins, and print setting 85 is 1. LineCells
// builds each line once as cells that carry both a paper slot and a Word field. The input mode
// m_nLiquidMethod (0, 1 or 2) chooses the columns and blocks; any other mode prints only the
// heading.
const wchar_t* const kSliceLiquidForm = L"液状化考慮分集計表.gfm";
// An undefined value of this table.
const wchar_t* const kSliceLiquidDash = L"-   ";

std::wstring Value(double v, int decimals) {
    return IsValidValue(v) ? DoubleToStr(v, decimals) : kSliceLiquidDash;
}

struct Cell {
    int slot;
    const wchar_t* field;
    std::wstring text;
};

// The line of a slice for the input mode; paper marks the cells Word leaves out in the Lu mode.
std::vector<Cell> LineCells(const CSlice& s, int i, int mode, bool paper) {
    // Values come from the slice's last detail row. Both callers skip slices without details
    // before calling, so the index is never −1.
    const CSliceLiquid& l = s.GetDetail(s.GetDetailSize() - 1)->m_Liquid;
    std::vector<Cell> cells{{0, L"番号", IntToStr(i + 1)}};
    // Only mode 0 adds the seven cells from total overburden pressure to L.
    if (mode == 0) {
        cells.push_back({2, L"全上載圧", Value(l.m_dSigmaV, 2)});
        cells.push_back({3, L"有効上載圧", Value(l.m_dSigmaVDash, 2)});
        cells.push_back({4, L"ｒｄ", Value(l.m_dRd, 3)});
        cells.push_back({5, L"ＲＬ", Value(l.m_dRL, 3)});
        cells.push_back({6, L"Ｃｗ", Value(l.m_dCw, 3)});
        cells.push_back({7, L"Ｒ", Value(l.m_dR, 3)});
        cells.push_back({8, L"Ｌ", Value(l.m_dL, 3)});
    }
    if (mode != 2 || paper) cells.push_back({9, L"ＦＬ", Value(l.m_dFL, 3)});
    cells.push_back({13, L"Ｌｕ", Value(l.m_dLu, 3)});
    cells.push_back({10, L"ＮＵ", SliceNum(SliceDiff(s.m_dN, s.m_dU), 2)});
    // The ⊿U cell needs Lu as well as ⊿U, while the adopted value below needs only ⊿U.
    const bool deltaU = IsValidValue(l.m_dLu) && IsValidValue(s.m_dDeltaU);
    cells.push_back({11, L"Ｕ", deltaU ? SliceNum(s.m_dDeltaU, 2) : kSliceLiquidDash});
    // Without ⊿U there is nothing to take off: no number made of the undefined value.
    const double adopted = SliceDiff(SliceDiff(s.m_dN, s.m_dU), s.m_dDeltaU);
    cells.push_back({14, L"採用", IsValidValue(s.m_dDeltaU) ? SliceNum(adopted, 2) : kSliceLiquidDash});
    return cells;
}

struct LiquidBlocks {
    const wchar_t* header;
    const wchar_t* line;
    const wchar_t* rule;
};

LiquidBlocks SliceLiquidPaperBlocks(int mode) {
    if (mode == 0) return {L"10", L"11", L"12"};
    if (mode == 1) return {L"13", L"14", L"15"};
    // Any mode other than 0 or 1 takes blocks 6 to 8. IsMode lets only mode 2 reach here.
    return {L"6", L"7", L"8"};
}

const wchar_t* WordTable(int mode) {
    if (mode == 0) return L"Ｓｌｉｃｅ＿Ｌｉｑｕｉｄ＿２";
    if (mode == 1) return L"Ｓｌｉｃｅ＿Ｌｉｑｕｉｄ＿３";
    return L"Ｓｌｉｃｅ＿Ｌｉｑｕｉｄ＿４";
}

bool IsMode(int mode) {
    return mode >= 0 && mode <= 2;
}

// The earthquake list of the liquefaction pattern, when the table prints.
CSliceList* LiquidList(CCase& c, CSliceTableFrame& frame) {
    const CPrmResult& r = c.m_PrmResult;
    // m_nPrintSide 1 selects the lower set, 2 the internal set, and any other value the upper set.
    const int set = c.m_nPrintSide == 1
                        ? CPrmResult::SET_LOWER
                        : (c.m_nPrintSide == 2 ? CPrmResult::SET_INTERNAL : CPrmResult::SET_UPPER);
    if (r.GetShowKey(set)->pattern != GetLiquefyCaseIndex(r.m_Reference.m_nStandard)) return nullptr;
    if (!frame.Begin()) return nullptr;
    if (c.m_pPrintReg == nullptr || c.m_pPrintReg->m_RefPrint.Get(85) != 1) return nullptr;
    // A null or empty rebuilt list yields nullptr, so neither output writes anything.
    CSliceList* list = frame.Rebuild(1, c.m_nPrintSide);
    return list != nullptr && list->GetSliceSize() > 0 ? list : nullptr;
}

}  // namespace

void PrintSliceLiquid(CCase& c, const CSliceTableInfo& info, const CSliceList& list, int mode) {
    CInsAll3* e = c.m_pInsAll;
    if (e == nullptr) return;
    if (c.m_bSlicePagePrinted) e->SetReturn();
    // Side 0 takes the first heading, and any other side the second.
    c.SetPrintStr(20, info.side == 0 ? L"( 上流側 )" : L"( 下流側 )");
    e->SetPage(kSliceLiquidForm, 1, L"0");
    // For an unknown mode, only the heading block 0 prints, with no table.
    if (!IsMode(mode)) return;
    const LiquidBlocks b = SliceLiquidPaperBlocks(mode);
    e->SetPage(kSliceLiquidForm, 1, b.header);
    // The count starts at 5 for the heading lines and restarts at 4 after a break. Above 48, for
    // example after 44 slice lines on the first page, the table closes and a new page repeats its
    // header.
    int lines = 5;
    for (int i = 0; i < list.GetSliceSize(); ++i) {
        if (lines > 48) {
            e->SetPage(kSliceLiquidForm, 1, b.rule);
            e->SetReturn();
            e->SetPage(L"Gyokan.gfm", 1, L"0");
            e->SetPage(kSliceLiquidForm, 1, b.header);
            lines = 4;
        }
        const CSlice& s = *list.GetSlice(i);
        // A slice without details is skipped but was still counted in the page test above.
        if (s.GetDetailSize() == 0) continue;
        for (const Cell& cell : LineCells(s, i, mode, true))
            c.SetPrintStr(cell.slot, cell.text);
        e->SetPage(kSliceLiquidForm, 1, b.line);
        ++lines;
    }
    e->SetPage(kSliceLiquidForm, 1, b.rule);
}

void CCase::SliceLiquidPrint() {
    CSliceTableFrame frame(*this);
    if (const CSliceList* list = LiquidList(*this, frame))
        PrintSliceLiquid(*this, frame.Info(), *list, m_PrmCalc.m_nLiquidMethod);
}

void WriteSliceLiquid(CCase& c, const CSliceTableInfo& info, const CSliceList& list, int mode) {
    T_Word* word = c.GetWord();
    if (word == nullptr) return;
    if (c.m_bSlicePagePrinted && !c.m_bWordFreshPage) word->OutputBlock(T_Word::kPageBreak);
    word->SetText(L"堤体", info.side == 0 ? L"上流側" : L"下流側");
    word->OutputBlock(L"Ｓｌｉｃｅ＿Ｌｉｑｕｉｄ＿１");
    if (IsMode(mode)) {
        const wchar_t* table = WordTable(mode);
        // Word counts 8 heading lines at first. Rows fill the table by index and are output as one
        // block; row resets and all cells are cleared after each output, so the next page refills
        // from row 0.
        int lines = 8;
        int row = 0;
        for (int i = 0; i < list.GetSliceSize(); ++i) {
            if (lines > 48) {
                word->OutputBlock(table);
                word->OutputBlock(T_Word::kPageBreak);
                word->SetTableText(L"all", -1, L"");
                lines = 4;
                row = 0;
            }
            const CSlice& s = *list.GetSlice(i);
            if (s.GetDetailSize() == 0) continue;
            for (const Cell& cell : LineCells(s, i, mode, false))
                word->SetTableText(cell.field, row, cell.text);
            ++row;
            ++lines;
        }
        word->OutputBlock(table);
        word->SetTableText(L"all", -1, L"");
    }
    // The flag is set even when the mode is unknown and no table was written.
    c.m_bSlicePagePrinted = true;
}

void CCase::SliceLiquidWord() {
    CSliceTableFrame frame(*this);
    if (const CSliceList* list = LiquidList(*this, frame))
        WriteSliceLiquid(*this, frame.Info(), *list, m_PrmCalc.m_nLiquidMethod);
}
