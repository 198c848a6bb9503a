#pragma once
// "印刷項目" of the slice tables: which tables of one slip circle print. "プレビュー" switches the
// print selection to the slice mode, stores the nine choices and runs the preview as the report
// selection does; the dialog stays open until "キャンセル".
#include <QDialog>

#include "stage/print/PrintSelection.h"

class CCase;
class CManageCore;
class QCheckBox;
class QPushButton;

class CPrintEntryDlg : public QDialog {
    Q_OBJECT
public:
    // side 0 upstream, 1 downstream, 2 cover soil; circle the 1-based row in the side's list of the
    // pattern the result display shows.
    CPrintEntryDlg(CManageCore* core, CCase* c, int side, int circle, PrintMessageSender send,
                   QWidget* parent = nullptr);

    // The box of slot 81 + i (0 to 8).
    QCheckBox* Box(int i) const { return m_boxes[i]; }
    bool IsLiquidMode() const { return m_liquid; }
    bool HasNormalLoads() const { return m_loads[0]; }
    bool HasQuakeLoads() const { return m_loads[1]; }
    void LoadSelection();
    void StoreSelection();
    void OnAllNormalOn();
    void OnAllQuakeOn();
    void OnAllOff();
    bool IsNothingChosen() const { return m_nothing; }

public slots:
    // "プレビュー".
    void accept() override;

private:
    void PrepareChecks();

    CManageCore* m_core = nullptr;
    CCase* m_case = nullptr;
    int m_side = 0;
    int m_circle = 0;
    PrintMessageSender m_send;
    bool m_loads[2] = {false, false};
    bool m_liquid = false;
    bool m_nothing = true;
    QCheckBox* m_boxes[9] = {};
    QPushButton* m_normalOn = nullptr;
};
