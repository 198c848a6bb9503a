/*
 * Carries out the shared OK and Cancel course; each subclass supplies only CommitEdits and Revert.
 */
#include "stage/model/CCaseEditDlg.h"

#include "stage/commands/CManageStage.h"
#include "stage/commands/StageIds.h"

CCaseEditDlg::CCaseEditDlg(CManageCore* core, CCase* target, CManageStage* stage, QWidget* parent)
    : CEnterMovesOnDlg(parent), m_core(core), m_case(target), m_stage(stage) {}

void CCaseEditDlg::accept() {
    // Cleared first, so a refused or unchanged OK never reports a change.
    m_changed = false;
    if (m_case == nullptr) {
        // The base reject is called directly, because without a case Revert has nothing to undo.
        QDialog::reject();
        return;
    }
    switch (CommitEdits()) {
        case Commit::Refused:
            return;
        case Commit::Unchanged:
            // An unchanged OK goes through this class's reject, so Revert still takes back
            // anything the dialog put into the case.
            reject();
            return;
        case Commit::Done:
            m_changed = true;
            QDialog::accept();
            return;
    }
}

void CCaseEditDlg::reject() {
    Revert();
    m_changed = false;
    QDialog::reject();
}

void CCaseEditDlg::Redraw() {
    if (m_stage) m_stage->SendMessage(StageId::UM_REDRAW);
}
