/*
 * Lays out tables of point coordinates, with up to four point lists side by side per table, on
 * paper and in Word. CornerGroups cuts the column list into runs of four, and CornerRows sizes
 * each run by its longest list. PrintCornerTables and WriteCornerRows share a caller-held line
 * counter checked against a budget. When the counter reaches the budget, they close the current
 * table, break the page and reopen the table with its header. CornerTableBlock picks the Word
 * table block for a run's column count.
 */
#include "core/reports/CornerTables.h"

#include <algorithm>
#include <cstddef>

#include "core/base/NumericValues.h"
#include "core/base/TextHelpers.h"
#include "core/case/CCase.h"
#include "core/geometry/CDPoly.h"
#include "platform/CInsAll3.h"
#include "platform/WordComponent.h"

namespace {

const wchar_t* const kCornerForm = L"1_4_断面座標と断面図.gfm";

}  // namespace

// Ten columns give groups of 4, 4 and 2. An empty list gives no groups.
std::vector<std::vector<CornerColumn>> CornerGroups(const std::vector<CornerColumn>& columns) {
    std::vector<std::vector<CornerColumn>> groups;
    for (size_t i = 0; i < columns.size(); i += 4)
        groups.emplace_back(columns.begin() + static_cast<std::ptrdiff_t>(i),
                            columns.begin() + static_cast<std::ptrdiff_t>(std::min(i + 4, columns.size())));
    return groups;
}

// The longest point list in the group, or 0 for an empty group.
int CornerRows(const std::vector<CornerColumn>& group) {
    int rows = 0;
    for (const CornerColumn& column : group)
        rows = std::max(rows, column.points->GetSize());
    return rows;
}

// lines carries over between calls and groups. The form pages are indexed by q-1, which
// CornerGroups keeps between 0 and 3.
void PrintCornerTables(CCase& c, const std::vector<CornerColumn>& columns, int budget, int& lines) {
    CInsAll3& e = *c.m_pInsAll;
    static const wchar_t* const kHeader[4] = {L"5", L"6", L"9", L"12"};
    static const wchar_t* const kRow[4] = {L"2", L"7", L"10", L"13"};
    static const wchar_t* const kClose[4] = {L"3", L"8", L"11", L"14"};
    for (const std::vector<CornerColumn>& group : CornerGroups(columns)) {
        const size_t q = group.size();
        for (size_t k = 0; k < q; ++k)
            c.SetPrintStr(20 + static_cast<int>(k), group[k].name);
        // Two lines are counted for the spacer and the header. If that reaches the budget, the
        // table is closed and a new page started before the header.
        lines += 2;
        if (lines >= budget) {
            e.SetPage(kCornerForm, 1, kClose[q - 1]);
            e.SetReturn();
            e.SetPage(L"Gyokan.gfm", 1, L"0");
            lines = 0;
        } else {
            e.SetPage(L"Gyokan.gfm", 1, L"1");
        }
        e.SetPage(kCornerForm, 1, kHeader[q - 1]);
        const int rows = CornerRows(group);
        for (int j = 0; j < rows; ++j) {
            if (lines >= budget) {
                e.SetPage(kCornerForm, 1, kClose[q - 1]);
                e.SetReturn();
                e.SetPage(L"Gyokan.gfm", 1, L"0");
                e.SetPage(kCornerForm, 1, kHeader[q - 1]);
                lines = 0;
            }
            // Row numbers start at 1. Column k writes x to slot 10+2k and y to 11+2k with three
            // decimals, so the third column uses 14 and 15.
            c.SetPrintStr(0, IntToStr(j + 1));
            for (size_t k = 0; k < q; ++k) {
                const CDPoint p = group[k].points->GetPoint(j);
                c.SetPrintStr(10 + 2 * static_cast<int>(k), DoubleToStr(p.x, 3));
                c.SetPrintStr(11 + 2 * static_cast<int>(k), DoubleToStr(p.y, 3));
            }
            e.SetPage(kCornerForm, 1, kRow[q - 1]);
            ++lines;
        }
        e.SetPage(kCornerForm, 1, kClose[q - 1]);
    }
}

// columns must be 1 to 4; 0 would index before the table.
const wchar_t* CornerTableBlock(size_t columns) {
    static const wchar_t* const kTable[4] = {L"Ｑｕｏｒ＿１＿１＿３任意形状", L"Ｑｕｏｒ＿１＿１＿４任意形状",
                                             L"Ｑｕｏｒ＿１＿１＿５任意形状",
                                             L"Ｑｕｏｒ＿１＿１＿６任意形状"};
    return kTable[columns - 1];
}

void WriteCornerRows(T_Word& w, const std::vector<CornerColumn>& group, int budget, int& lines) {
    const size_t q = group.size();
    const int rows = CornerRows(group);
    int r = 0;
    for (int j = 0; j < rows; ++j) {
        // A full page outputs the filled table block, breaks the page and clears every cell. The
        // counter restarts at 2 for the new table's header, while r restarts the row index within
        // the table.
        if (lines >= budget) {
            w.OutputBlock(CornerTableBlock(q));
            w.OutputBlock(T_Word::kPageBreak);
            w.SetTableText(L"all", -1, L"");
            lines = 2;
            r = 0;
        }
        w.SetTableText(L"番号", r, IntToStr(j + 1));
        for (size_t k = 0; k < q; ++k) {
            const CDPoint p = group[k].points->GetPoint(j);
            const std::wstring col = GetFullWidthNumber(static_cast<int>(k) + 1);
            w.SetTableText(L"Ｘ" + col, r, DoubleToStr(p.x, 3));
            w.SetTableText(L"Ｙ" + col, r, DoubleToStr(p.y, 3));
        }
        // Rows filled after the last break are not output here; they remain set in the table when
        // the function returns.
        ++r;
        ++lines;
    }
}
