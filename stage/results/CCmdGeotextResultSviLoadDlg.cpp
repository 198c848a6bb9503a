/*
 * Builds the surcharge table behind the anchorage vertical-stress table. For each sheet of the
 * case's geotextile snapshot it shows one row per load on each slice of the sheet's anchorage,
 * with the slice width b, the load intensity q and the surcharge Qv. Slice lists come from the
 * drivers for the given pattern and state, as in the vertical-stress table. The grid is filled
 * once, in the constructor.
 */
#include "stage/results/CCmdGeotextResultSviLoadDlg.h"

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/stability/CCalcDriver.h"
#include "core/stability/CSliceList.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/results/CCmdGeotextResultSviDlg.h"
#include "stage/results/CCmdResultChildDlg.h"

CCmdGeotextResultSviLoadDlg::CCmdGeotextResultSviLoadDlg(CCase* activeCase, CCalcDriverArray* drivers,
                                                         int pattern, int state, QWidget* parent)
    : CSliceTableDlg(QStringLiteral("定着部鉛直力 σvi 算出時の上載荷重集計表"), 7053, 7246, Keys::EnterNext,
                     9999, parent),
      m_case(activeCase),
      m_drivers(drivers),
      m_pattern(pattern),
      m_state(state) {
    SetUpGrid(COLUMN_COUNT);
    SetCornerText(QStringLiteral("No"));
    SetHeader(1, L"スライス\n番号");
    SetHeader(2, L"定着部\nスライス幅\nb (m)");
    SetHeader(3, L"荷重強度\nq (kN/m2)");
    SetHeader(4, L"上載荷重\nQv (kN/m)");
    FillGrid();
    FinishOpening();
}

// Returns null for an unused sheet, a sheet without a valid crossing point, or one with no driver;
// each such sheet gets a single dash row.
CSliceList* CCmdGeotextResultSviLoadDlg::SheetList(const CGeotext& sheet, int index) const {
    if (sheet.m_nUse == 0 || !sheet.m_CrossPoint.IsValid() || m_drivers == nullptr ||
        index >= m_drivers->GetSize())
        return nullptr;
    return m_drivers->GetAt(index)->GetSliceList(m_pattern, m_state);
}

void CCmdGeotextResultSviLoadDlg::FillGrid() {
    CSpreadGrid* grid = Grid();
    PrepareRows(0);
    if (m_case == nullptr) return;
    CGeotextArray sheets(false);
    m_case->m_PrmResult.m_Geotext.m_Areas.GetFullAreaGeotext(&sheets);

    // Counts the rows written below. A slice with two or more loads also takes a total row, one
    // with a single load takes just that row, and one without loads takes none. Slices with 1, 3
    // and 0 loads give 1 + 4 + 0 = 5 rows.
    int rows = 0;
    for (int i = 0; i < sheets.GetSize(); ++i) {
        const CSliceList* list = SheetList(*sheets.GetAt(i), i);
        if (list == nullptr || !list->IsLoadExist()) {
            ++rows;
            continue;
        }
        for (int j = 0; j < list->GetSliceSize(); ++j) {
            const int loads = list->GetSlice(j)->GetLoadSize();
            rows += loads >= 2 ? loads + 1 : loads;
        }
    }
    PrepareRows(rows);

    int row = 0;
    for (int i = 0; i < sheets.GetSize(); ++i) {
        const int first = row + 1;
        const CSliceList* list = SheetList(*sheets.GetAt(i), i);
        if (list == nullptr || !list->IsLoadExist()) {
            ++row;
            for (int c = 1; c <= COLUMN_COUNT; ++c)
                GridSetCellType(grid, c, row, L"-", 1);
        } else {
            for (int j = 0; j < list->GetSliceSize(); ++j) {
                const CSlice& slice = *list->GetSlice(j);
                // Every load row of slice j carries the same label, j + 1 followed by "-0".
                const std::wstring number = std::to_wstring(j + 1) + L"-0";
                const int loads = slice.GetLoadSize();
                for (int k = 0; k < loads; ++k) {
                    const CLoadDetail& load = *slice.GetLoadDetail(k);
                    ++row;
                    GridSetText(grid, 1, row, number);
                    GridSetText(grid, 2, row, SliceValueText(slice.m_dB, 3));
                    GridSetText(grid, 3, row, SliceValueText(load.m_dQ, 2));
                    GridSetText(grid, 4, row, SliceValueText(load.m_dQv, 2));
                }
                // A single load is its own total, so only slices with two or more loads get the
                // coloured total row showing the slice's summed Qv.
                if (loads < 2) continue;
                ++row;
                GridSetText(grid, 1, row, L"計" + number);
                GridSetText(grid, 4, row, SliceValueText(slice.m_dQvTotal, 2));
                GridSetBlockBackColor(grid, 1, row, COLUMN_COUNT, row,
                                      ResultColour(CCmdGeotextResultSviDlg::TOTAL_COLOUR));
            }
        }
        for (int r = first; r <= row; ++r)
            SetRowHeader(r, r == first ? L"補強材 " + std::to_wstring(i + 1) : L" ");
    }
}

// The heading names the four columns; RowsText supplies the grid rows.
std::wstring CCmdGeotextResultSviLoadDlg::GetCopyText() const {
    const std::wstring text =
        L"No. \t スライス No. \t スライス幅 b(m) \t 荷重強度 q(kN/m2) \t 上載荷重 Qv (kN/m) \n";
    return text + RowsText(COLUMN_COUNT);
}
