#include "app/AppHost.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include "app/MainFrame.h"
#include "app/Messages.h"
#include "app/QuorView.h"

void CAppHost::RedrawNow() {
    m_frame->SendMessage(UM_REDRAW);
    if (CQuorView* view = m_frame->GetView()) view->repaint();
}

void CAppHost::PumpWaitingMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void CAppHost::SetProgressText(const std::wstring& text) {
    m_frame->SendMessage(UM_STATUS_TEXT, 99, reinterpret_cast<intptr_t>(&text));
}

void CAppHost::SetStatusText(const std::wstring& text) {
    m_frame->SendMessage(UM_STATUS_TEXT, 98, reinterpret_cast<intptr_t>(&text));
}

void CAppHost::SelectDrawPattern(int pattern) {
    m_frame->SendMessage(UM_DRAW_CONDITION, static_cast<uintptr_t>(pattern), 0);
}

void CAppHost::BeginWaitCursor() {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void CAppHost::EndWaitCursor() {
    QGuiApplication::restoreOverrideCursor();
}
