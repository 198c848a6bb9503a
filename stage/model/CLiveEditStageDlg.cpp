/*
 * Cancel restores the backup into the case, and RunModal returns 1 only when the dialog is
 * accepted after a change.
 */
#include "stage/model/CLiveEditStageDlg.h"

#include <QPushButton>

void CLiveEditStageDlg::Revert() {
    if (m_case != nullptr) m_backup.Restore(*m_case);
}

int CLiveEditStageDlg::RunModal() {
    return exec() == QDialog::Accepted && m_changed ? 1 : 0;
}

bool CLiveEditStageDlg::EnterMovesOn() const {
    return focusWidget() == m_ok;
}
