#pragma once
// The anchorage vertical-stress table of the geotextile result detail: for every sheet the slices
// of its anchorage behind the slip line, by stratum row, with the surcharge on each slice when
// surcharges count, and the total row with Le, W and σvi = W / Le. While it is open the view is
// zoomed to the slip line and the sheets, and the anchorage of the row under the cursor is
// highlighted; closing restores both.
#include <functional>
#include <string>
#include <vector>

#include "core/geometry/CViewInfo.h"
#include "core/stability/CGeotext.h"
#include "stage/results/CCmdGeotextResultDetailDlg.h"
#include "stage/results/CSliceTableDlg.h"

class CExpStatic;
class CSliceList;

class CCmdGeotextResultSviDlg : public CSliceTableDlg {
    Q_OBJECT
public:
    enum { COLUMN_COUNT = 14 };
    // The colour of a sheet's total row, 0xBBGGRR.
    enum : unsigned { TOTAL_COLOUR = 0xFFFFE0 };

    explicit CCmdGeotextResultSviDlg(const GeotextAnchorageContext& context);
    ~CCmdGeotextResultSviDlg() override;

    // What "上載荷重集計表" runs with the table it made; exec() unless replaced (tests).
    using SurchargeRunner = std::function<void(QDialog&)>;
    static void SetSurchargeRunner(SurchargeRunner runner);

    // ---- the handlers, as the controls call them ----
    void OnLeaveCell(int col, int row, int newCol, int newRow);
    void OnSurchargeTable();
    void OnExplanation();
    std::wstring GetCopyText() const override;

    // The row maps: sheet, slice and stratum-row index and slice list of a table row.
    int RowSheet(int row) const { return m_rowSheet.at(static_cast<size_t>(row)); }
    int RowSlice(int row) const { return m_rowSlice.at(static_cast<size_t>(row)); }
    int RowEntry(int row) const { return m_rowEntry.at(static_cast<size_t>(row)); }
    CSliceList* RowList(int row) const { return m_rowList.at(static_cast<size_t>(row)); }
    CGeotextArray* Sheets() { return &m_sheets; }
    CExpStatic* GammaW() const { return m_gammaW; }

public slots:
    void accept() override;
    void reject() override;

private:
    void Build();
    void FillGrid();
    void Zoom();
    void Close();
    void Send(int message) const;
    CSliceList* SheetList(int sheet) const;
    void MapRow(int sheet, int slice, int entry, CSliceList* list);

    GeotextAnchorageContext m_context;
    CViewInfo m_savedView;
    CGeotextArray m_sheets{false};
    std::vector<int> m_rowSheet, m_rowSlice, m_rowEntry;
    std::vector<CSliceList*> m_rowList;
    CExpStatic* m_gammaW = nullptr;
    bool m_closed = false;
};
