// The slice summary of the chosen circle: for each state a landscape page with the slice figure,
// then the table of its sections (circle, ends, strength) and slices with the section sums.
#include <cmath>

#include "core/base/NumericValues.h"
#include "core/base/TextHelpers.h"
#include "core/case/CCase.h"
#include "core/model/CReg.h"
#include "core/reports/ReportFigures.h"
#include "core/reports/SliceTables.h"
#include "platform/CInsAll3.h"
#include "platform/WordComponent.h"

namespace {

const wchar_t* const kSliceTotalGyokan = L"Gyokan.gfm";
const wchar_t* const kSliceTotalDash = L"-  ";

// Where a value goes: its paper slot and its Word field.
struct Column {
    int slot;
    const wchar_t* field;
};

// Section header, paper slots 0 to 9 and 31.
struct SectionTexts {
    std::wstring number, values[10];
};

SectionTexts SectionValues(const CRounding& rounding, const CSliceRange& range, int k) {
    SectionTexts s;
    s.number = IntToStr(k);
    const double phi = range.m_dPhi;
    const double tanPhi = IsValidValue(phi) ? std::tan(phi * 0.017453292519943295) : UNDEF_VALUE;
    const double v[] = {range.m_Center.x, range.m_Center.y, range.m_dRadius, range.m_Start.x,
                        range.m_Start.y,  range.m_End.x,    range.m_End.y};
    for (int i = 0; i < 7; ++i)
        s.values[i] = SliceNum(v[i], 3);
    s.values[7] = SliceNum(range.m_dC, rounding.Digit(131));
    s.values[8] = SliceNum(phi, rounding.Digit(161));
    s.values[9] = SliceNum(tanPhi, rounding.Digit(162));
    return s;
}

// One row of the table: a slice, or the sum row of a section (geometry columns dashed).
struct RowTexts {
    std::vector<std::pair<Column, std::wstring>> cells;
};

RowTexts RowValues(const CSlice& s, const std::wstring& number, bool sum, int q, bool completion) {
    RowTexts row;
    auto add = [&row](int slot, const wchar_t* field, const std::wstring& text) {
        row.cells.push_back({{slot, field}, text});
    };
    add(10, L"番号", number);
    add(11, L"ｈ１", sum ? kSliceTotalDash : SliceNum(s.m_Position.m_dH1, 3));
    add(12, L"ｈ２", sum ? kSliceTotalDash : SliceNum(s.m_Position.m_dH2, 3));
    add(13, L"ｂ", SliceNum(s.m_dB, 3));
    add(14, L"ｌ", SliceNum(s.m_dL, 3));
    add(15, L"α", sum ? kSliceTotalDash : SliceNum(s.m_dAlpha, 3));
    add(16, L"ｈｗ", sum ? kSliceTotalDash : SliceNum(s.GetHw(), 3));
    add(17, L"Ｗ", SliceNum(s.m_dW, 2));
    add(26, L"ＷＤ", SliceNum(s.m_dWDash, 2));
    add(19, L"Ｎ", SliceNum(s.m_dN, 2));
    add(21, L"Ｕ", SliceNum(s.m_dU, 2));
    add(22, L"Ｓ", SliceNum(s.m_dS, 2));
    add(23, L"Ｔ", SliceNum(s.m_dT, 2));
    if (q == 1) {
        add(18, L"Ｗｅ", SliceNum(s.m_dWe, 2));
        add(20, L"Ｎｅ", SliceNum(s.m_dNe, 2));
        add(24, L"Ｔｅ", SliceNum(s.m_dTe, 2));
    }
    if (!completion) add(25, L"ＮＵ", SliceNum(SliceDiff(s.m_dN, s.m_dU), 2));
    return row;
}

// Blocks of the summary form by pattern class and column state.
struct TotalBlocks {
    const wchar_t* header;
    const wchar_t* row;
    const wchar_t* rule;
};

TotalBlocks SliceTotalPaperBlocks(bool completion, int q) {
    if (completion) return q == 0 ? TotalBlocks{L"3", L"4", L"5"} : TotalBlocks{L"7", L"8", L"9"};
    return q == 0 ? TotalBlocks{L"10", L"11", L"12"} : TotalBlocks{L"13", L"14", L"15"};
}

std::wstring WordTableBlock(const CSliceTableInfo& info, int q) {
    std::wstring name = q == 0 ? L"Ｓｌｉｃｅ＿３" : L"Ｓｌｉｃｅ＿４";
    if (!info.completion) name += L"＿２";
    if (info.wdash) name += L"＿Ｗ";
    return name;
}

}  // namespace

void PrintSliceTotals(CCase& c, const CSliceTableInfo& info, const SliceLists& lists) {
    CInsAll3* e = c.m_pInsAll;
    if (e == nullptr) return;
    const CRounding& rounding = c.m_PrmResult.m_Rounding;
    const std::wstring form = info.wdash ? L"スライス集計表_水中.gfm" : L"スライス集計表.gfm";
    for (int t = 0; t < 2; ++t) {
        const CSliceList* list = lists[static_cast<size_t>(t)];
        if (list == nullptr) continue;
        const int q = info.ColumnState(t);
        const TotalBlocks b = SliceTotalPaperBlocks(info.completion, q);
        auto page = [&](const std::wstring& f, const wchar_t* block) { e->SetPage(f, 1, block); };
        auto spacer = [&] { page(kSliceTotalGyokan, L"0"); };

        c.SetPrintStr(30, info.PaperHeading(t));
        // The figure of the slices on a page of its own, headed by the case and the circle.
        c.SetPrintStr(32, SliceNum(info.centreX, 3));
        c.SetPrintStr(33, SliceNum(info.centreY, 3));
        c.SetPrintStr(34, SliceNum(info.radius, 3));
        if (c.m_bSlicePagePrinted) e->SetReturn();
        spacer();
        page(L"断面図.gfm", L"3");
        c.SetGraphNameExtent(e, L"スライス図_",
                             GetResultLabel(info.standard, info.calcSide, t, info.pattern));
        MarkPageLandscape(c);

        e->SetReturn();
        page(form, L"0");
        MarkPageLandscape(c);
        int lines = 2;
        const CSliceRangeInfo& ranges = list->m_Ranges;
        for (int k = 0; k < ranges.GetSize(); ++k) {
            const CSliceRange& range = *ranges.GetAt(k);
            const int n = range.m_nLast - range.m_nFirst;
            if (lines > 2) {
                // A section that does not fit what is left of the page starts the next one.
                if (n + 10 + lines > 30) {
                    e->SetReturn();
                    spacer();
                    MarkPageLandscape(c);
                    lines = 2;
                } else {
                    spacer();
                }
            }
            const SectionTexts sec = SectionValues(rounding, range, k + 1);
            c.SetPrintStr(0, L"区間 " + sec.number);
            for (int i = 0; i < 7; ++i)
                c.SetPrintStr(i + 1, sec.values[i]);
            c.SetPrintStr(8, sec.values[7]);
            c.SetPrintStr(9, sec.values[8]);
            c.SetPrintStr(31, sec.values[9]);
            page(form, L"1");
            lines += 4;
            page(form, b.header);
            for (int i = range.m_nFirst; i <= range.m_nLast; ++i) {
                if (lines > 30) {
                    page(form, b.rule);
                    e->SetReturn();
                    spacer();
                    MarkPageLandscape(c);
                    page(form, b.header);
                    lines = 2;
                }
                for (const auto& [col, text] :
                     RowValues(*list->GetSlice(i), IntToStr(i + 1), false, q, info.completion).cells)
                    c.SetPrintStr(col.slot, text);
                page(form, b.row);
                ++lines;
            }
            for (const auto& [col, text] : RowValues(range.m_Total, L"小計", true, q, info.completion).cells)
                c.SetPrintStr(col.slot, text);
            page(form, b.rule);
            page(form, b.row);
            page(form, b.rule);
            ++lines;
        }
        c.m_bSlicePagePrinted = true;
        MarkPageLandscape(c);
    }
}

void CCase::OnlySliceTotalPrint() {
    if (m_pPrintReg == nullptr) return;
    const CRefPrint& p = m_pPrintReg->m_RefPrint;
    CSliceTableFrame frame(*this);
    if (!frame.Begin()) return;
    PrintSliceTotals(*this, frame.Info(), frame.RebuildStates(p.Get(81) == 1, p.Get(82) == 1));
}

void CCase::MakeBitmapSliceFigure(int /*standard*/, int pattern, int side, int state) {
    T_Word* word = GetWord();
    if (word == nullptr) return;
    const std::wstring picture = GetCaseLabel(side, state, pattern);
    // The picture goes to the component: the case keeps no copy.
    std::vector<uint8_t> png = TakeFigure(GetCaseFigureSlot(pattern, side, state));
    word->OutputBlock(L"Ｓｌｉｃｅ＿８共通");
    word->SetPicture(picture, std::move(png));
    word->OutputBlock(L"Ｓｌｉｃｅ＿８＿" + GetFullWidthNumber(pattern) + L"＿" + GetFullWidthNumber(side) +
                      GetFullWidthNumber(state));
}

void WriteSliceTotals(CCase& c, const CSliceTableInfo& info, const SliceLists& lists, bool totalsOnly) {
    T_Word* word = c.GetWord();
    if (word == nullptr) return;
    const CRounding& rounding = c.m_PrmResult.m_Rounding;
    c.m_bSlicePagePrinted = false;
    bool first = true;
    bool sections = false;
    auto clearRows = [word] { word->SetTableText(L"all", -1, L""); };
    for (int t = 0; t < 2; ++t) {
        const CSliceList* list = lists[static_cast<size_t>(t)];
        if (list == nullptr) continue;
        const int q = info.ColumnState(t);
        const std::wstring table = WordTableBlock(info, q);
        info.SetWordHeading(*word, t);
        if (!first) word->OutputBlock(T_Word::kPageBreak);
        first = false;
        info.SetWordHeading(*word, t);
        word->SetText(L"円中心Ｘ", SliceNum(info.centreX, 3));
        word->SetText(L"円中心Ｙ", SliceNum(info.centreY, 3));
        word->SetText(L"円半径", SliceNum(info.radius, 3));
        c.MakeBitmapSliceFigure(info.standard, info.pattern, info.calcSide, t);

        word->OutputBlock(T_Word::kPageBreak);
        word->OutputBlock(L"Ｓｌｉｃｅ＿１");
        c.m_bSlicePagePrinted = true;
        int lines = 2;
        int row = 0;
        const CSliceRangeInfo& ranges = list->m_Ranges;
        for (int k = 0; k < ranges.GetSize(); ++k) {
            const CSliceRange& range = *ranges.GetAt(k);
            const int n = range.m_nLast - range.m_nFirst;
            if (lines > 2) {
                if (n + 10 + lines > 30) {
                    word->OutputBlock(T_Word::kPageBreak);
                    clearRows();
                    lines = 2;
                } else {
                    word->OutputBlock(L"Ｇｙｏｋａｎ＿３");
                    word->OutputBlock(L"Ｇｙｏｋａｎ＿２");
                }
            }
            const SectionTexts sec = SectionValues(rounding, range, k + 1);
            const wchar_t* fields[] = {L"中心Ｘ", L"中心Ｙ", L"Ｒ", L"始点Ｘ", L"始点Ｙ",
                                       L"終点Ｘ", L"終点Ｙ", L"Ｃ", L"φ",      L"ｔａｎ"};
            word->SetText(L"区間", sec.number);
            for (int i = 0; i < 10; ++i)
                word->SetText(fields[i], sec.values[i]);
            word->OutputBlock(L"Ｓｌｉｃｅ＿２");
            sections = true;
            lines += 4;
            for (int i = range.m_nFirst; i <= range.m_nLast; ++i) {
                if (lines > 30) {
                    word->OutputBlock(table);
                    word->OutputBlock(T_Word::kPageBreak);
                    clearRows();
                    lines = 2;
                    row = 0;
                }
                // N − U is a column of every pattern's slice rows in Word.
                RowTexts cells = RowValues(*list->GetSlice(i), IntToStr(i + 1), false, q, false);
                for (const auto& [col, text] : cells.cells)
                    word->SetTableText(col.field, row, text);
                ++row;
                ++lines;
            }
            for (const auto& [col, text] : RowValues(range.m_Total, L"小計", true, q, info.completion).cells)
                word->SetTableText(col.field, row, text);
            word->OutputBlock(table);
            clearRows();
            ++lines;
            row = 0;
            c.m_bSlicePagePrinted = true;
        }
    }
    if (!totalsOnly) {
        if (sections) word->OutputBlock(T_Word::kLandscape);
        c.m_bSlicePagePrinted = true;
        c.m_bWordFreshPage = true;
    }
}

void CCase::OnlySliceTotalWord(bool totalsOnly) {
    if (m_pPrintReg == nullptr) return;
    const CRefPrint& p = m_pPrintReg->m_RefPrint;
    CSliceTableFrame frame(*this);
    if (!frame.Begin()) return;
    WriteSliceTotals(*this, frame.Info(), frame.RebuildStates(p.Get(81) == 1, p.Get(82) == 1), totalsOnly);
}
