#pragma once
// The geotextile result detail: how every sheet of the results' geotextile snapshot reinforces
// one slip circle of the result lists. The reinforcement is worked out again by the core for both
// states at opening; the table shows one state at a time with the sum of the restraining effect.
// The anchorage slices of every sheet stay in one driver per sheet until the dialog closes.
#include <functional>
#include <string>

#include "core/stability/CCalcDriver.h"
#include "stage/results/CSliceTableDlg.h"
#include "stage/results/ResultMessages.h"

class CCase;
class CCompoundLine;
class CManageCore;
class CPrmResult;
class QLabel;
class QRadioButton;

// What the anchorage vertical-stress table is handed.
struct GeotextAnchorageContext {
    CManageCore* core = nullptr;
    CCase* activeCase = nullptr;
    const CCompoundLine* slipLine = nullptr;
    CCalcDriverArray* drivers = nullptr;
    int pattern = 0;  // the pattern the drivers were worked for
    int state = 0;
    QWidget* parent = nullptr;
    ResultMessageSender send;
};
using GeotextAnchorageRunner = std::function<void(const GeotextAnchorageContext&)>;

class CCmdGeotextResultDetailDlg : public CSliceTableDlg {
    Q_OBJECT
public:
    enum { COLUMN_COUNT = 14 };

    // index: the zero-based position of the circle in the side's list of the shown pattern; state:
    // the display key's draw mode. The case is the core's active case unless given.
    CCmdGeotextResultDetailDlg(CManageCore* core, CCase* activeCase, int side, int index, int state,
                               ResultMessageSender send, QWidget* parent = nullptr);
    ~CCmdGeotextResultDetailDlg() override;

    // What "σvi 集計表" runs: the anchorage vertical-stress table unless replaced (tests); an
    // empty runner leaves the button disabled.
    static void SetAnchorageTable(GeotextAnchorageRunner runner);

    // ---- the handlers, as the controls call them ----
    void OnState();
    void OnAnchorageTable();
    std::wstring GetCopyText() const override;

    CSpreadGrid* TotalGrid() const { return m_total; }
    QRadioButton* StateRadio(int state) const { return state == 0 ? m_stateNormal : m_stateQuake; }
    QLabel* FormulaNote() const { return m_note; }
    QPushButton* AnchorageButton() const { return m_anchorage; }
    CCalcDriverArray& Drivers() { return m_drivers; }
    const CCompoundLine* SlipLine() const { return m_slipLine; }
    int GetState() const { return m_state; }

protected:
    void done(int result) override;

private:
    void Build();
    void InitDialog();
    void Calculate();
    void FillGrid();
    void Close();
    void Send(int message) const;
    CPrmResult& Result() const;

    CManageCore* m_core;
    CCase* m_case = nullptr;
    ResultMessageSender m_send;
    CSpreadGrid* m_total = nullptr;
    QLabel* m_note = nullptr;
    QPushButton* m_anchorage = nullptr;
    QRadioButton* m_stateNormal = nullptr;
    QRadioButton* m_stateQuake = nullptr;
    CCalcDriverArray m_drivers;
    const CCompoundLine* m_slipLine = nullptr;
    int m_side = 0;
    int m_index = -1;
    int m_pattern = 0;
    int m_state = 0;
    bool m_closed = false;
};
