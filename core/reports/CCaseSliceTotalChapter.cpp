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

// Spacer form, used between sections and at the top of new pages.
const wchar_t* const kSliceTotalGyokan = L"Gyokan.gfm";
// Text of the geometry columns in a section's sum row.
const wchar_t* const kSliceTotalDash = L"-  ";

// Where a value goes: its paper slot and its Word field.
struct Column {
    // Index passed to CCase::SetPrintStr.
    int slot;
    // Field name passed to T_Word::SetTableText.
    const wchar_t* field;
};

// Section header, paper slots 0 to 9 and 31.
struct SectionTexts {
    // values 0 to 6 are centre x and y, radius, start x and y, and end x and y; 7 is c, 8 is φ and
    // 9 is tan φ.
    std::wstring number, values[10];
};

// Geometry takes 3 decimals. c, φ and tan φ take theirs from rounding settings 131, 161 and 162.
SectionTexts SectionValues(const CRounding& rounding, const CSliceRange& range, int k) {
    SectionTexts s;
    s.number = IntToStr(k);
    const double phi = range.m_dPhi;
    // φ is taken in degrees, so 30 gives tan 0.5774. An undefined φ leaves tan φ undefined rather
    // than taking the tangent of the placeholder.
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

// A sum row dashes h1, h2, α and hw but prints the width, length and forces of the section total.
// q 1 adds We, Ne and Te. Without completion, N − U goes to slot 25. Cells are listed in this
// order, not by slot.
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

// For example, no completion with q 1 gives header 13, rows 14 and rule 15.
TotalBlocks SliceTotalPaperBlocks(bool completion, int q) {
    if (completion) return q == 0 ? TotalBlocks{L"3", L"4", L"5"} : TotalBlocks{L"7", L"8", L"9"};
    return q == 0 ? TotalBlocks{L"10", L"11", L"12"} : TotalBlocks{L"13", L"14", L"15"};
}

// For example, q 1 with no completion and W′ gives Ｓｌｉｃｅ＿４＿２＿Ｗ.
std::wstring WordTableBlock(const CSliceTableInfo& info, int q) {
    std::wstring name = q == 0 ? L"Ｓｌｉｃｅ＿３" : L"Ｓｌｉｃｅ＿４";
    if (!info.completion) name += L"＿２";
    if (info.wdash) name += L"＿Ｗ";
    return name;
}

// The page plan of a state's summary table, the same on paper and in Word: a section that does
// not fit what is left of the page (ten lines with its header and sum) starts the next page, and
// a section longer than the page goes on over the break.
class CSliceTotalTable {
public:
    virtual ~CSliceTotalTable() = default;
    // The calls come in this order: BetweenSections (never before the first section), then
    // Section, then Slice for each slice with PageBreak as needed, then Sum. lines starts at 2,
    // the lines already used at the top of the page.
    void Walk(const CSliceRangeInfo& ranges) {
        int lines = 2;
        for (int k = 0; k < ranges.GetSize(); ++k) {
            const CSliceRange& range = *ranges.GetAt(k);
            if (lines > 2) {
                const bool newPage = range.m_nLast - range.m_nFirst + 10 + lines > 30;
                BetweenSections(newPage);
                if (newPage) lines = 2;
            }
            Section(range, k + 1);
            // The section header counts 4 lines; each slice and the sum count 1.
            lines += 4;
            for (int i = range.m_nFirst; i <= range.m_nLast; ++i) {
                // Checked before each slice, so only a section longer than a page breaks inside
                // itself.
                if (lines > 30) {
                    PageBreak();
                    lines = 2;
                }
                Slice(i);
                ++lines;
            }
            Sum(range);
            ++lines;
        }
    }

protected:
    // Before a section other than the page's first: a new page, or the gap between two sections.
    virtual void BetweenSections(bool newPage) = 0;
    virtual void Section(const CSliceRange& range, int number) = 0;
    // Within a section's slices: its table closed and opened again on the next page.
    virtual void PageBreak() = 0;
    virtual void Slice(int i) = 0;
    virtual void Sum(const CSliceRange& range) = 0;
};

class CSliceTotalPaper : public CSliceTotalTable {
public:
    // Keeps references to the case, info, list and form, so the walker must not outlive them.
    CSliceTotalPaper(CCase& c, const CSliceTableInfo& info, const CSliceList& list, int q,
                     const std::wstring& form)
        : m_c(c),
          m_info(info),
          m_list(list),
          m_q(q),
          m_b(SliceTotalPaperBlocks(info.completion, q)),
          m_form(form) {}

private:
    void Page(const std::wstring& form, const wchar_t* block) { m_c.m_pInsAll->SetPage(form, 1, block); }
    // A new page is marked landscape and starts with the spacer. A gap between sections is the
    // spacer alone.
    void BetweenSections(bool newPage) override {
        if (newPage) m_c.m_pInsAll->SetReturn();
        Page(kSliceTotalGyokan, L"0");
        if (newPage) MarkPageLandscape(m_c);
    }
    // Slot 0 takes the section label, slots 1 to 9 the geometry, c and φ, and slot 31 tan φ. Block
    // 1 and the column header follow.
    void Section(const CSliceRange& range, int number) override {
        const SectionTexts sec = SectionValues(m_c.m_PrmResult.m_Rounding, range, number);
        m_c.SetPrintStr(0, L"区間 " + sec.number);
        for (int i = 0; i < 7; ++i)
            m_c.SetPrintStr(i + 1, sec.values[i]);
        m_c.SetPrintStr(8, sec.values[7]);
        m_c.SetPrintStr(9, sec.values[8]);
        m_c.SetPrintStr(31, sec.values[9]);
        Page(m_form, L"1");
        Page(m_form, m_b.header);
    }
    // The rule closes the table before the new landscape page, which repeats the column header.
    void PageBreak() override {
        Page(m_form, m_b.rule);
        m_c.m_pInsAll->SetReturn();
        Page(kSliceTotalGyokan, L"0");
        MarkPageLandscape(m_c);
        Page(m_form, m_b.header);
    }
    void Slice(int i) override {
        for (const auto& [col, text] :
             RowValues(*m_list.GetSlice(i), IntToStr(i + 1), false, m_q, m_info.completion).cells)
            m_c.SetPrintStr(col.slot, text);
        Page(m_form, m_b.row);
    }
    // The sum row stands between two rules.
    void Sum(const CSliceRange& range) override {
        for (const auto& [col, text] : RowValues(range.m_Total, L"小計", true, m_q, m_info.completion).cells)
            m_c.SetPrintStr(col.slot, text);
        Page(m_form, m_b.rule);
        Page(m_form, m_b.row);
        Page(m_form, m_b.rule);
    }

    CCase& m_c;
    const CSliceTableInfo& m_info;
    const CSliceList& m_list;
    int m_q;
    TotalBlocks m_b;
    // A reference: PrintSliceTotals passes its local form, which lives through the Walk call.
    const std::wstring& m_form;
};

// Rows go into the fields of the Word table block by row index. The whole block is output at a
// page break or at the section's sum, and ClearRows then blanks every row for the next table.
class CSliceTotalWord : public CSliceTotalTable {
public:
    CSliceTotalWord(CCase& c, T_Word& word, const CSliceTableInfo& info, const CSliceList& list, int q)
        : m_c(c), m_word(word), m_info(info), m_list(list), m_q(q), m_table(WordTableBlock(info, q)) {}
    // Whether any section header was output.
    bool Sections() const { return m_sections; }

private:
    void ClearRows() { m_word.SetTableText(L"all", -1, L""); }
    void BetweenSections(bool newPage) override {
        if (newPage) {
            m_word.OutputBlock(T_Word::kPageBreak);
            // The rows are cleared again so the table of the new page starts empty.
            ClearRows();
        } else {
            m_word.OutputBlock(L"Ｇｙｏｋａｎ＿３");
            m_word.OutputBlock(L"Ｇｙｏｋａｎ＿２");
        }
    }
    void Section(const CSliceRange& range, int number) override {
        const SectionTexts sec = SectionValues(m_c.m_PrmResult.m_Rounding, range, number);
        const wchar_t* fields[] = {L"中心Ｘ", L"中心Ｙ", L"Ｒ", L"始点Ｘ", L"始点Ｙ",
                                   L"終点Ｘ", L"終点Ｙ", L"Ｃ", L"φ",      L"ｔａｎ"};
        m_word.SetText(L"区間", sec.number);
        for (int i = 0; i < 10; ++i)
            m_word.SetText(fields[i], sec.values[i]);
        m_word.OutputBlock(L"Ｓｌｉｃｅ＿２");
        m_sections = true;
    }
    void PageBreak() override {
        m_word.OutputBlock(m_table);
        m_word.OutputBlock(T_Word::kPageBreak);
        ClearRows();
        m_row = 0;
    }
    void Slice(int i) override {
        // N − U is a column of every pattern's slice rows in Word.
        for (const auto& [col, text] :
             RowValues(*m_list.GetSlice(i), IntToStr(i + 1), false, m_q, false).cells)
            m_word.SetTableText(col.field, m_row, text);
        ++m_row;
    }
    void Sum(const CSliceRange& range) override {
        for (const auto& [col, text] : RowValues(range.m_Total, L"小計", true, m_q, m_info.completion).cells)
            m_word.SetTableText(col.field, m_row, text);
        m_word.OutputBlock(m_table);
        ClearRows();
        m_row = 0;
        // Marks slice output on the case after each section.
        m_c.m_bSlicePagePrinted = true;
    }

    CCase& m_c;
    T_Word& m_word;
    const CSliceTableInfo& m_info;
    const CSliceList& m_list;
    int m_q;
    std::wstring m_table;
    int m_row = 0;
    bool m_sections = false;
};

}  // namespace

// For each state: heading slot 30 and circle slots 32 to 34, then a landscape page with the slice
// figure, then a landscape page with the summary table. The form is the underwater variant when
// info.wdash is set.
void PrintSliceTotals(CCase& c, const CSliceTableInfo& info, const SliceLists& lists) {
    CInsAll3* e = c.m_pInsAll;
    if (e == nullptr) return;
    const std::wstring form = info.wdash ? L"スライス集計表_水中.gfm" : L"スライス集計表.gfm";
    for (int t = 0; t < 2; ++t) {
        const CSliceList* list = lists[static_cast<size_t>(t)];
        if (list == nullptr) continue;
        const int q = info.ColumnState(t);
        auto page = [&](const std::wstring& f, const wchar_t* block) { e->SetPage(f, 1, block); };
        auto spacer = [&] { page(kSliceTotalGyokan, L"0"); };

        c.SetPrintStr(30, info.PaperHeading(t));
        // The figure of the slices on a page of its own, headed by the case and the circle.
        c.SetPrintStr(32, SliceNum(info.centreX, 3));
        c.SetPrintStr(33, SliceNum(info.centreY, 3));
        c.SetPrintStr(34, SliceNum(info.radius, 3));
        // The figure starts on a new page only when the case already has slice pages printed.
        if (c.m_bSlicePagePrinted) e->SetReturn();
        spacer();
        page(L"断面図.gfm", L"3");
        c.SetGraphNameExtent(e, L"スライス図_",
                             GetResultLabel(info.standard, info.calcSide, t, info.pattern));
        MarkPageLandscape(c);

        // The table always starts on a new page after the figure.
        e->SetReturn();
        page(form, L"0");
        MarkPageLandscape(c);
        CSliceTotalPaper(c, info, *list, q, form).Walk(list->m_Ranges);
        c.m_bSlicePagePrinted = true;
        MarkPageLandscape(c);
    }
}

// Here settings 81 and 82, each on when equal to 1, choose the states.
void CCase::OnlySliceTotalPrint() {
    if (m_pPrintReg == nullptr) return;
    const CRefPrint& p = m_pPrintReg->m_RefPrint;
    CSliceTableFrame frame(*this);
    if (!frame.Begin()) return;
    PrintSliceTotals(*this, frame.Info(), frame.RebuildStates(p.Get(81) == 1, p.Get(82) == 1));
}

// The standard is not used. The closing block's name joins pattern, side and state as full-width
// numbers, the last two with no separator between them.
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

// A page break comes before each state's figure except the first listed, and between the figure
// and the table. Unless totalsOnly is set, a landscape block follows when any section printed, and
// the document is marked as at a fresh page.
void WriteSliceTotals(CCase& c, const CSliceTableInfo& info, const SliceLists& lists, bool totalsOnly) {
    T_Word* word = c.GetWord();
    if (word == nullptr) return;
    c.m_bSlicePagePrinted = false;
    bool first = true;
    bool sections = false;
    for (int t = 0; t < 2; ++t) {
        const CSliceList* list = lists[static_cast<size_t>(t)];
        if (list == nullptr) continue;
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
        CSliceTotalWord table(c, *word, info, *list, info.ColumnState(t));
        table.Walk(list->m_Ranges);
        // Gathered over both states.
        sections = sections || table.Sections();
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
    // Uses the same settings 81 and 82 as the paper output.
    WriteSliceTotals(*this, frame.Info(), frame.RebuildStates(p.Get(81) == 1, p.Get(82) == 1), totalsOnly);
}
