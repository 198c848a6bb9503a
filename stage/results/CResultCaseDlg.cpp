/*
 * Shared base of the result dialogs: it resolves the case, falls back to the core's active one,
 * forwards messages through an optional sender and filters keys so that Esc never closes the
 * dialog and Enter can move the focus.
 */
#include "stage/results/CResultCaseDlg.h"

#include <QKeyEvent>
#include <QPushButton>

#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/results/CPrmResult.h"

CResultCaseDlg::CResultCaseDlg(CManageCore* core, CCase* activeCase, ResultMessageSender send,
                               QWidget* parent, Keys keys)
    : QDialog(parent), m_core(core), m_case(activeCase), m_send(std::move(send)), m_keys(keys) {
    // A case given by the caller wins; otherwise the core's active case is used.
    if (m_case == nullptr && core != nullptr) m_case = core->m_CaseArray.GetActiveCase();
}

// m_case must be non-null here: the reference is taken without a check.
CPrmResult& CResultCaseDlg::Result() const {
    return m_case->m_PrmResult;
}

void CResultCaseDlg::Send(int message, uintptr_t wParam, intptr_t lParam) const {
    if (m_send) m_send(message, wParam, lParam);
}

void CResultCaseDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    // Enter skips to the next control only when no push button has focus, so a focused button
    // still acts on Enter.
    if (m_keys == Keys::EnterNext && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        qobject_cast<QPushButton*>(focusWidget()) == nullptr) {
        focusNextChild();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
