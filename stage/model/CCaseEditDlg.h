#pragma once
// What the model dialogs that edit the active case share: the core, the case and the stage
// manager they work for, the redraw of the view, and the course of OK and Cancel. OK without a
// case just closes; otherwise the dialog commits what it edits, and an entry it refuses keeps it
// open, an unchanged one is a Cancel and a commit closes it as changed. Cancel undoes what the
// dialog put into the case while it was open.
#include "stage/commands/CEnterMovesOnDlg.h"

class CCase;
class CManageCore;
class CManageStage;

class CCaseEditDlg : public CEnterMovesOnDlg {
    Q_OBJECT
public:
    // Whether the OK committed a change.
    bool IsChanged() const { return m_changed; }

public slots:
    void accept() override;
    void reject() override;

protected:
    enum class Commit { Refused, Unchanged, Done };

    CCaseEditDlg(CManageCore* core, CCase* target, CManageStage* stage, QWidget* parent);

    // The dialog's values into the case, on an OK with a case.
    virtual Commit CommitEdits() = 0;
    // What the dialog put into the case while it was open taken back; nothing by default.
    virtual void Revert() {}
    void Redraw();

    CManageCore* m_core;
    CCase* m_case;
    CManageStage* m_stage;
    bool m_changed = false;
};
