/*
 * Lists every surcharge load on every slice of the given list, one grid row per load, with an
 * extra total row under any slice that carries two or more loads. The constructor lays out the
 * seven columns and puts one shared caption over the load component columns. It then fills the
 * grid and finishes opening, in that order. GetCopyText puts a three-line tab-separated header,
 * matching those captions, in front of the grid rows.
 */
#include "stage/results/CCmdSliceLoadDlg.h"

#include "core/base/NumericValues.h"
#include "core/stability/CSliceList.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"

// The slice tables open alike; this one reads only the list.
CCmdSliceLoadDlg::CCmdSliceLoadDlg(CManageCore*, CCase*, CSliceList* list, QWidget* parent)
    : CSliceTableDlg(QStringLiteral("上載荷重集計表"), 7002, 7113, Keys::EscIgnored, 9999, parent),
      m_list(list) {
    SetUpGrid(COLUMN_COUNT);
    SetHeader(1, L"スライス\n幅\nb (m)");
    SetHeader(2, L"すべり面\n傾斜角\nα (°)");
    SetHeader(3, L"分布荷重\nq (kN/m2)");
    SetHeader(4, L"水平方向\nQh (kN/m)");
    SetHeader(5, L"鉛直方向\nQv (kN/m)");
    SetHeader(6, L"法線方向\nQN (kN/m)");
    SetHeader(7, L"接線方向\nQT (kN/m)");
    SetGroup(4, 4, QStringLiteral("荷重分力"));
    SetCornerText(QStringLiteral("No"));
    FillGrid();
    FinishOpening();
}

void CCmdSliceLoadDlg::FillGrid() {
    CSpreadGrid* grid = Grid();
    // A null list gives zero slices, so the grid opens empty.
    const int n = m_list != nullptr ? m_list->GetSliceSize() : 0;
    int rows = 0;
    for (int k = 0; k < n; ++k) {
        const int loads = m_list->GetSlice(k)->GetLoadSize();
        // Example: loads 0, 1 and 3 on three slices need 0 + 1 + 4 = 5 rows, since only a slice
        // with two or more loads takes a total row.
        rows += loads >= 2 ? loads + 1 : loads;
    }
    PrepareRows(rows);
    int row = 1;
    for (int k = 0; k < n; ++k) {
        const CSlice& s = *m_list->GetSlice(k);
        const int loads = s.GetLoadSize();
        if (loads == 0) continue;
        // Slices without loads are left out; the numbers still count them.
        SpanRowHeader(row, loads >= 2 ? loads + 1 : 1, std::to_wstring(k + 1));
        // Width and slip angle go only on the slice's first row; the span row header covers the
        // rest.
        GridSetDouble(grid, 1, row, 3, L"", s.m_dB);
        GridSetDouble(grid, 2, row, 3, L"", s.m_dAlpha);
        for (int i = 0; i < loads; ++i, ++row) {
            const CLoadDetail& load = *s.GetLoadDetail(i);
            GridSetDouble(grid, 3, row, 2, L"", load.m_dQ);
            GridSetDouble(grid, 4, row, 2, L"", load.m_dQh);
            GridSetDouble(grid, 5, row, 2, L"", load.m_dQv);
            GridSetDouble(grid, 6, row, 2, L"", load.m_dQN);
            GridSetDouble(grid, 7, row, 2, L"", load.m_dQT);
        }
        // The load loop has already moved row past the last load, so a single-load slice needs no
        // further step.
        if (loads < 2) continue;
        // The total row has no width, angle or intensity: columns 1 to 3 get dashes, then column 1
        // is overwritten with the total caption.
        for (int c = 1; c <= 3; ++c)
            GridSetDash(grid, c, row);
        GridSetText(grid, 1, row, L"集計");
        GridSetDouble(grid, 4, row, 2, L"", s.m_dQhTotal);
        GridSetDouble(grid, 5, row, 2, L"", s.m_dQvTotal);
        GridSetDouble(grid, 6, row, 2, L"", s.m_dQNTotal);
        GridSetDouble(grid, 7, row, 2, L"", s.m_dQTTotal);
        // This steps past the total row, which the load loop did not count.
        ++row;
    }
    // The placeholder cells are centred.
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= 3; ++c)
            if (QTableWidgetItem* item = grid->item(r - 1, c - 1);
                item != nullptr && item->text() == QStringLiteral("－"))
                item->setTextAlignment(Qt::AlignCenter);
}

std::wstring CCmdSliceLoadDlg::GetCopyText() const {
    std::wstring text =
        L"No\tスライス幅\tすべり面\t分布荷重\t荷重分力\n"
        L"\t \t傾斜角\t\t水平方向\t鉛直方向\t法線方向\t接線方向\n"
        L" \tb(m)\tα(°)\tq(kN/m2)\tQh(kN/m)\tQv(kN/m)\tQN(kN/m)\tQT(kN/m)\n";
    // The three header lines match the grid's captions: the group caption sits above its four
    // component columns and the units come last.
    return text + RowsText(COLUMN_COUNT);
}
