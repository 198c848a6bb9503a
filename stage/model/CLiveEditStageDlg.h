#pragma once
// The live-edit stages of the simple model (the ground and the body): every entry goes into the
// case at once and the section is rebuilt so that the view follows; Cancel puts back the case
// of the opening whole. Esc does nothing and Enter stays put, but on OK it moves on rather than
// answer the dialog.
#include "stage/commands/StageDialog.h"
#include "stage/model/CCaseEditDlg.h"
#include "stage/model/CLiveEditBackup.h"

class QPushButton;

class CLiveEditStageDlg : public CCaseEditDlg, public IStageDialog {
    Q_OBJECT
public:
    QWidget* GetWidget() override { return this; }
    // 1 after a changed OK, 0 otherwise.
    int RunModal() override;

    QPushButton* OkButton() const { return m_ok; }

protected:
    using CCaseEditDlg::CCaseEditDlg;

    void Revert() override;
    bool EnterMovesOn() const override;
    bool EscapeCancels() const override { return false; }

    CLiveEditBackup m_backup;  // everything the live edit touches, for Cancel
    // What the last build of the section gave.
    int m_lastResult = 0;
    QPushButton* m_ok = nullptr;
};
