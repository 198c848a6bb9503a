/*
 * Base for the modeless stage dialogs: it keeps the context it was built with and reports back to
 * the owning CManageStage through SendMessage, both for redraw requests and for close messages
 * that carry the accepted flag.
 */
#include "stage/commands/CModelessStageDlg.h"

#include <QKeyEvent>

#include "stage/commands/StageIds.h"

CModelessStageDlg::CModelessStageDlg(const StageContext& context)
    : COwnAnswerDlg(context.parent), m_context(context) {}

void CModelessStageDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QWidget* focus = focusWidget();
        // Enter moves the focus to the next child unless the focus is on EnterKeeper or a widget
        // named "1".
        if (focus != nullptr && focus != EnterKeeper() && focus->objectName() != QStringLiteral("1")) {
            focusNextChild();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

void CModelessStageDlg::Redraw() const {
    if (m_context.stage) m_context.stage->SendMessage(StageId::UM_REDRAW, 0, 0);
}

void CModelessStageDlg::SendClose(int message, int accepted, intptr_t lParam) {
    m_closed = true;
    if (m_context.stage) m_context.stage->SendMessage(message, static_cast<uintptr_t>(accepted), lParam);
}
