#pragma once
// The slice information of one slip circle of the result lists: the circle's slices are cut
// again from the results' input snapshot for the shown pattern and both states, shown in the
// normal or the earthquake table with their totals, and opened in the detailed tables. While the
// dialog is open the view draws the shown slices and may zoom to them; closing restores the view.
#include <functional>
#include <memory>
#include <string>

#include "core/geometry/CViewInfo.h"
#include "stage/results/CResultCaseDlg.h"

class CCalcDriver;
class CCase;
class CExpButton;
class CManageCore;
class CPrmResult;
class CResultShowKey;
class CSliceList;
class CSpreadGrid;
class QCheckBox;
class QPushButton;
class QRadioButton;

// What the slice-table print selection is handed.
struct SlicePrintContext {
    CManageCore* core = nullptr;
    CCase* activeCase = nullptr;
    int side = 0;
    int position = 0;  // the circle's 1-based position in the list
    QWidget* parent = nullptr;
};
using SlicePrintRunner = std::function<void(const SlicePrintContext&)>;

class CCmdSliceDlg : public CResultCaseDlg {
    Q_OBJECT
public:
    enum { NORMAL_COLUMNS = 15, QUAKE_COLUMNS = 18 };
    enum : unsigned { HEADER_COLOUR = 0xFFFFDB, VALUE_COLOUR = 0xB8FFFF, GREY = 0xCFCFCF };

    // side 0 upstream, 1 downstream, 2 cover soil; row: the 1-based row of the list page; state:
    // the display key's draw mode.
    // The case is the core's active case unless given.
    CCmdSliceDlg(CManageCore* core, CCase* activeCase, int side, int row, int state, ResultMessageSender send,
                 QWidget* parent = nullptr);
    ~CCmdSliceDlg() override;

    // The slice-table print selection, registered where it is built; "印刷" stays disabled until.
    static void SetSlicePrint(SlicePrintRunner runner);

    // ---- the handlers, as the controls call them ----
    void OnStateChange();
    void OnAutoZoom();
    void CopySliceTable();
    std::wstring GetCopyText() const;
    void OnSliceGrid();
    void OnSliceDetail();
    void OnSliceLoad();
    void OnSliceLiquid();
    void OnPrint();

    CSpreadGrid* NormalTable() const { return m_normalTable; }
    CSpreadGrid* QuakeTable() const { return m_quakeTable; }
    QPushButton* Button(int id) const;
    QRadioButton* StateRadio(int state) const { return state == 0 ? m_stateNormal : m_stateQuake; }
    QCheckBox* ZoomCheck() const { return m_zoom; }
    CCalcDriver* Driver() const { return m_driver.get(); }
    CSliceList* ShownList() const { return m_shown; }
    int GetShownState() const { return m_shownState; }
    int GetPattern() const { return m_pattern; }

protected:
    void done(int result) override;
    void showEvent(QShowEvent* event) override;

private:
    void Build();
    void InitDialog();
    void InitSliceTables();
    void BuildSlices();
    void FitWindow();
    void FillSliceTable(int state);
    void ShowState(int state, bool byUser);
    void ZoomToSlices();
    void Close();
    CResultShowKey& ShowKey() const;
    bool IsLiquefaction() const;
    // The table a state's list is written into.
    CSpreadGrid* TableOf(int state) const;

    CSpreadGrid* m_normalTable = nullptr;
    CSpreadGrid* m_quakeTable = nullptr;
    QRadioButton* m_stateNormal = nullptr;
    QRadioButton* m_stateQuake = nullptr;
    CExpButton* m_copy = nullptr;
    QCheckBox* m_zoom = nullptr;
    std::unique_ptr<CCalcDriver> m_driver;
    CSliceList* m_shown = nullptr;
    CViewInfo m_savedView;
    int m_circleIndex = -1;
    int m_side = 0;
    int m_pattern = 0;
    int m_shownState = 0;
    int m_stateIn = 0;
    int m_savedDrawMode = 0;
    bool m_initialising = true;
    bool m_closed = false;
    bool m_fitted = false;
};
