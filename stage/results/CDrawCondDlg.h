#pragma once
// The drawing conditions of the document: what the section view, the printed figures and the CAD
// drawing show, with which colours, line widths and text sizes (CDrawCondDlg), and which slice
// values the view writes beside a shown slip circle's slices (CDrawSliceInfoDlg). Both edit the
// core's drawing settings; the command stores them as the program's defaults after OK.
#include <QDialog>

#include "core/model/CRefDraw.h"
#include "stage/commands/StageDialog.h"
#include "stage/results/ResultMessages.h"

class CExpButton;
class CExpEdit;
class CManageCore;
class QCheckBox;
class QLabel;
class QRadioButton;

class CDrawCondDlg : public QDialog, public IStageDialog {
    Q_OBJECT
public:
    CDrawCondDlg(CManageCore* core, ResultMessageSender send, QWidget* parent = nullptr);
    explicit CDrawCondDlg(const StageContext& context);

    QWidget* GetWidget() override { return this; }
    // 1 when OK changed the settings; an unchanged OK, like Cancel, restores them and gives 0.
    int RunModal() override;

    // ---- the handlers, as the controls call them ----
    void OnDimensionCheck();
    void OnControlChange();
    void OnColorButton(int id);
    void OnReset();
    void OnOK();

    QCheckBox* Check(int id) const;
    QRadioButton* Radio(int id) const;
    CExpEdit* Edit(int id) const;
    CExpButton* ColourButton(int id) const;
    QLabel* Label(int id) const;

public slots:
    void reject() override;

private:
    void Build();
    void FillControls();
    void ReadControls();
    void Send(int message) const;
    int* ColourField(int id);

    CManageCore* m_core;
    ResultMessageSender m_send;
    CRefDraw m_backup;
    bool m_initialising = true;
    bool m_changedOK = false;
};

class CDrawSliceInfoDlg : public QDialog, public IStageDialog {
    Q_OBJECT
public:
    // The check boxes in the order of the stored switches.
    static constexpr int SWITCH_IDS[CRefDraw::SLICE_INFO_COUNT] = {3219, 3209, 3211, 3212, 3213, 3215,
                                                                   3210, 3214, 3216, 3217, 3218};

    explicit CDrawSliceInfoDlg(CManageCore* core, QWidget* parent = nullptr);
    explicit CDrawSliceInfoDlg(const StageContext& context);

    QWidget* GetWidget() override { return this; }
    // 1 after OK, also when nothing changed.
    int RunModal() override { return exec() == QDialog::Accepted ? 1 : 0; }

    void OnAllOn();
    void OnAllOff();
    void OnReset();
    void OnOK();
    QCheckBox* Check(int id) const;

private:
    void Build();

    CManageCore* m_core;
};
