/*
 * Enter moves focus on or is swallowed; Esc is swallowed unless EscapeCancels; other keys go to
 * QDialog.
 */
#include "stage/commands/CEnterMovesOnDlg.h"

#include <QKeyEvent>

void CEnterMovesOnDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && !EscapeCancels()) return;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (EnterMovesOn()) focusNextChild();
        return;
    }
    QDialog::keyPressEvent(event);
}
