#pragma once
// "印刷項目": the report of the active case — its kind, the chapters of the calculation document and
// per pattern, slope and state whether its result pages print. "プレビュー" stores the choice in
// the document's print selection, makes it the application default, hands it to the case and runs
// the print preview; the dialog stays open until "キャンセル".
#include <QDialog>

#include "stage/commands/StageDialog.h"
#include "stage/print/PrintSelection.h"

class CCase;
class CManageCore;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;

class CPrintResultEntryDlg : public QDialog, public IStageDialog {
    Q_OBJECT
public:
    static constexpr int ITEM_COUNT = 14;

    // side and circle (1-based row, 0 none) go to CCase::SetPrintFlag; send reaches the main window.
    CPrintResultEntryDlg(CManageCore* core, CCase* c, int side, int circle, PrintMessageSender send,
                         QWidget* parent = nullptr);
    // As the print command makes it: the side kept from the last run, no circle.
    explicit CPrintResultEntryDlg(const StageContext& context);

    QWidget* GetWidget() override { return this; }
    // The case is not changed: always 0.
    int RunModal() override;

    // 0 断面図, 1 報告書, 2 簡易報告書, 3 計算書, -1 none.
    int GetReportKind() const;
    void LoadSelection();
    void StoreSelection();
    void UpdateControls();
    void SetAllItems(bool on);
    // 0 全OFF, 1 全ON, 2 全ON (常時), 3 全ON (地震).
    void SetCaseCells(int mode);
    bool IsNoCase() const { return m_noCase; }
    bool IsNoItem() const { return m_noItem; }
    // The visible case grid (by design standard) and the liquefaction grid.
    QTableWidget* CaseGrid() const;
    QTableWidget* LiquidGrid() const { return m_liquid; }

public slots:
    // "プレビュー".
    void accept() override;

private:
    void BuildControls();
    void InitGrids();
    int Standard() const;
    int Patterns() const;
    bool IsLocked(int pattern, int side, int state) const;

    CManageCore* m_core = nullptr;
    CCase* m_case = nullptr;
    int m_side = 0;
    int m_circle = 0;
    PrintMessageSender m_send;
    bool m_noCase = true;
    bool m_noItem = true;

    QRadioButton* m_kind[4] = {};         // by report kind
    QCheckBox* m_items[ITEM_COUNT] = {};  // slots 3 to 16
    QPushButton* m_allOn = nullptr;
    QPushButton* m_allOff = nullptr;
    QLabel* m_target = nullptr;
    QTableWidget* m_grids[3] = {};  // per design standard
    QTableWidget* m_liquid = nullptr;
    QPushButton* m_caseButtons[4] = {};  // 3168 全OFF, 3167 全ON, 3237 全ON (常時), 3238 全ON (地震)
};
