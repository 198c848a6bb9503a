// The slice coordinate table of the chosen circle: at every slice boundary the heights of the
// ground, slip surface, water surface and the stratum boundaries between them, with the centroid
// of the slice that starts there.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/model/CReg.h"
#include "core/reports/SliceTables.h"
#include "platform/CInsAll3.h"
#include "platform/WordComponent.h"

namespace {

// For each of up to two slice lists, writes one table row per slice boundary, so n slices give n +
// 1 rows. Each further stratum boundary in a column adds a continuation row. MakeBoundary turns a
// boundary into strings, and SetPaperSlots or SetWordFields places them. A line counter breaks the
// page and repeats the column header. m_bSlicePagePrinted, shared with the other slice chapters,
// decides whether a table starts on a new page; Word also checks m_bWordFreshPage.
const wchar_t* const kSliceGridForm = L"スライス座標一覧表.gfm";
// A boundary whose column cannot be found prints this in the column's places.
const wchar_t* const kMissing = L"-";

// The values of one boundary (paper slots 0, 1, 2, 5, 4, 6, 7) and its stratum boundaries.
struct Boundary {
    std::wstring number, x, ground, slip, water, cx, cy;
    std::vector<std::wstring> strata;
};

// An entry whose integer is a valid block index is named by that block. Any other entry, negative
// or out of range, uses its own text.
std::wstring StratumName(const CSliceList& list, const CSliceHeight::Entry& entry) {
    const CSliceSection& section = list.GetSection();
    if (entry.integer >= 0 && entry.integer < section.GetBlockCount())
        return section.GetBlockName(entry.integer);
    return entry.Text();
}

// j runs from 0 to n. For example, with n = 3, j = 0 to 2 are the left edges of slices 1 to 3, and
// j = 3 is the right edge of slice 3. That last boundary has no number or centroid: Word shows "-"
// there and paper leaves it blank.
Boundary MakeBoundary(CSliceList& list, int j, bool word) {
    const int n = list.GetSliceSize();
    const bool last = j == n;
    const CSlice& slice = *list.GetSlice(last ? n - 1 : j);
    const double x = last ? slice.m_Position.m_dRightX : slice.m_Position.m_dLeftX;
    Boundary b;
    const std::wstring none = word ? L"-" : L"";
    b.number = last ? none : IntToStr(j + 1);
    b.cx = last ? none : SliceNum(slice.m_Center.x, 3);
    b.cy = last ? none : SliceNum(slice.m_Center.y, 3);
    const CSliceHeight* column = list.GetAltitudeFromPos(x);
    // With no column at x, the raw x prints and the other columns show kMissing. One strata entry
    // is pushed so the row still prints as a single line.
    if (column == nullptr) {
        b.x = SliceNum(x, 3);
        b.ground = b.slip = b.water = kMissing;
        b.strata.push_back(kMissing);
        return b;
    }
    b.x = SliceNum(column->m_dX, 3);
    b.ground = SliceNum(column->m_dGround, 3);
    b.slip = SliceNum(column->m_dSlip, 3);
    const double w = column->m_dWater;
    const double lo = std::min(column->m_dGround, column->m_dSlip);
    const double hi = std::max(column->m_dGround, column->m_dSlip);
    // The water level prints only when it lies between ground and slip surface, with a 1e-13
    // tolerance. Otherwise b.water stays empty.
    if (IsValidValue(w) && IsValidValue(lo) && w >= lo - 1e-13 && w <= hi + 1e-13) b.water = SliceNum(w, 3);
    // Stratum boundaries inside the column: a change of stratum, or within one stratum the limits
    // of a dry band below the water surface.
    const int size = column->GetSize();
    if (size > 0) {
        std::wstring running = StratumName(list, *column->GetAt(0));
        // The first entry only seeds the running stratum name, and the last entry is never listed.
        // Only entries 1 to size − 2 can add boundaries.
        for (int i = 1; i + 1 < size; ++i) {
            const CSliceHeight::Entry& entry = *column->GetAt(i);
            const std::wstring name = StratumName(list, entry);
            if (name != running) {
                b.strata.push_back(SliceNum(entry.value, 3));
                running = name;
            } else if (column->IsNotWaterZone() && !(std::fabs(entry.value - w) < 1e-13)) {
                b.strata.push_back(SliceNum(entry.value, 3));
            }
        }
    }
    return b;
}

void SetPaperSlots(CCase& c, const Boundary& b) {
    c.SetPrintStr(0, b.number);
    c.SetPrintStr(1, b.x);
    c.SetPrintStr(2, b.ground);
    c.SetPrintStr(5, b.slip);
    c.SetPrintStr(4, b.water);
    c.SetPrintStr(6, b.cx);
    c.SetPrintStr(7, b.cy);
}

void SetWordFields(T_Word& word, const Boundary& b) {
    word.SetText(L"番号", b.number);
    word.SetText(L"Ｘ", b.x);
    word.SetText(L"地形", b.ground);
    word.SetText(L"すべり面", b.slip);
    word.SetText(L"水位面", b.water);
    word.SetText(L"重心Ｘ", b.cx);
    word.SetText(L"重心Ｙ", b.cy);
}

}  // namespace

// Lists that are null or have no slices are skipped. Each printed list gets its heading in slot 20
// and a page return when any slice page came before.
void PrintSliceGrid(CCase& c, const CSliceTableInfo& info, const SliceLists& lists) {
    CInsAll3* e = c.m_pInsAll;
    if (e == nullptr) return;
    for (int t = 0; t < 2; ++t) {
        CSliceList* list = lists[static_cast<size_t>(t)];
        if (list == nullptr || list->GetSliceSize() == 0) continue;
        c.SetPrintStr(20, info.PaperHeading(t));
        if (c.m_bSlicePagePrinted) e->SetReturn();
        e->SetPage(kSliceGridForm, 1, L"0");
        e->SetPage(kSliceGridForm, 1, L"1");
        int lines = 0;
        bool firstPage = true;
        // The first page holds 35 lines and later pages 39. Once the count is over the limit, for
        // example at 36 on the first page, the next row first closes the page, returns, and
        // reprints the Gyokan and column headers.
        auto pageTest = [&](const wchar_t* closing) {
            if (lines <= (firstPage ? 35 : 39)) return;
            e->SetPage(kSliceGridForm, 1, closing);
            e->SetReturn();
            e->SetPage(L"Gyokan.gfm", 1, L"0");
            e->SetPage(kSliceGridForm, 1, L"1");
            lines = 0;
            firstPage = false;
        };
        for (int j = 0; j <= list->GetSliceSize(); ++j) {
            const Boundary b = MakeBoundary(*list, j, false);
            SetPaperSlots(c, b);
            // A boundary without strata prints one row with slot 3 blank.
            if (b.strata.empty()) {
                c.SetPrintStr(3, L"");
                pageTest(L"6");
                e->SetPage(kSliceGridForm, 0, L"5");
                e->SetPage(kSliceGridForm, 1, L"2");
                ++lines;
                continue;
            }
            for (size_t k = 0; k < b.strata.size(); ++k) {
                c.SetPrintStr(3, b.strata[k]);
                // The first two rows of a boundary close a full page with block 6, and later
                // continuation rows close it with block 4.
                pageTest(k <= 1 ? L"6" : L"4");
                // Only a boundary's first row prints the block 0 part and row block 2; its further
                // strata use continuation block 3.
                if (k == 0) {
                    e->SetPage(kSliceGridForm, 0, L"5");
                    e->SetPage(kSliceGridForm, 1, L"2");
                } else {
                    e->SetPage(kSliceGridForm, 1, L"3");
                }
                ++lines;
            }
        }
        // Block 4 closes the table, and the flag makes the next slice table start a new page.
        e->SetPage(kSliceGridForm, 1, L"4");
        c.m_bSlicePagePrinted = true;
    }
}

void CCase::SliceGridPrint() {
    if (m_pPrintReg == nullptr) return;
    const CRefPrint& p = m_pPrintReg->m_RefPrint;
    CSliceTableFrame frame(*this);
    if (!frame.Begin()) return;
    // Begin must succeed before RebuildStates. Print settings 86 and 87, each compared with 1, are
    // passed to RebuildStates for the two lists.
    PrintSliceGrid(*this, frame.Info(), frame.RebuildStates(p.Get(86) == 1, p.Get(87) == 1));
}

void WriteSliceGrid(CCase& c, const CSliceTableInfo& info, const SliceLists& lists) {
    T_Word* word = c.GetWord();
    if (word == nullptr) return;
    for (int t = 0; t < 2; ++t) {
        CSliceList* list = lists[static_cast<size_t>(t)];
        if (list == nullptr || list->GetSliceSize() == 0) continue;
        // A page break comes only after an earlier slice page, when the Word page is not fresh,
        // and only for the second list or a liquefaction table.
        if (c.m_bSlicePagePrinted && !c.m_bWordFreshPage && (t == 1 || info.liquid))
            word->OutputBlock(T_Word::kPageBreak);
        c.m_bWordFreshPage = false;
        c.m_bSlicePagePrinted = true;
        info.SetWordHeading(*word, t);
        word->OutputBlock(L"ＳｌｉｃｅＧｒｉｄ＿１");
        word->OutputBlock(L"ＳｌｉｃｅＧｒｉｄ＿１＿１");
        int lines = 0;
        // Word pages hold 44 lines throughout. Above that, block 1_4 closes the table and block
        // 1_1 reopens it after the break.
        auto pageTest = [&] {
            if (lines <= 44) return;
            word->OutputBlock(L"ＳｌｉｃｅＧｒｉｄ＿１＿４");
            word->OutputBlock(T_Word::kPageBreak);
            word->OutputBlock(L"ＳｌｉｃｅＧｒｉｄ＿１＿１");
            lines = 0;
        };
        for (int j = 0; j <= list->GetSliceSize(); ++j) {
            const Boundary b = MakeBoundary(*list, j, true);
            SetWordFields(*word, b);
            if (b.strata.empty()) {
                word->SetText(L"地層境界", L"");
                pageTest();
                word->OutputBlock(L"ＳｌｉｃｅＧｒｉｄ＿１＿２");
                ++lines;
                continue;
            }
            for (size_t k = 0; k < b.strata.size(); ++k) {
                word->SetText(L"地層境界", b.strata[k]);
                pageTest();
                word->OutputBlock(k == 0 ? L"ＳｌｉｃｅＧｒｉｄ＿１＿２" : L"ＳｌｉｃｅＧｒｉｄ＿１＿３");
                ++lines;
            }
        }
        word->OutputBlock(L"ＳｌｉｃｅＧｒｉｄ＿１＿４");
    }
}

void CCase::SliceGridWord() {
    if (m_pPrintReg == nullptr) return;
    const CRefPrint& p = m_pPrintReg->m_RefPrint;
    CSliceTableFrame frame(*this);
    if (!frame.Begin()) return;
    WriteSliceGrid(*this, frame.Info(), frame.RebuildStates(p.Get(86) == 1, p.Get(87) == 1));
}
