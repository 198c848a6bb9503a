/*
 * Carries out the host calls by forwarding them to the main frame. Redraw, status and draw-pattern
 * requests become frame messages, and the wait cursor uses Qt's override-cursor stack. Messages go
 * to the UI service as warning boxes. File prompts turn the core's filter text into Qt's filter
 * form before asking the UI service.
 */
#include "app/AppHost.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QStringList>

#include "app/MainFrame.h"
#include "app/Messages.h"
#include "app/QuorView.h"
#include "stage/controls/UiService.h"

void CAppHost::RedrawNow() {
    // The frame gets UM_REDRAW first, and then repaint paints the view at once instead of queuing
    // an update; a frame without a view skips the paint.
    m_frame->SendMessage(UM_REDRAW);
    if (CQuorView* view = m_frame->GetView()) view->repaint();
}

void CAppHost::PumpWaitingMessages() {
    // Handles the events that are already waiting and returns without blocking.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void CAppHost::SetProgressText(const std::wstring& text) {
    // Slot 99 of UM_STATUS_TEXT takes progress text and slot 98 takes status text. Only the
    // address of the caller's string travels in the message, so it is valid only while that string
    // lives.
    m_frame->SendMessage(UM_STATUS_TEXT, 99, reinterpret_cast<intptr_t>(&text));
}

void CAppHost::SetStatusText(const std::wstring& text) {
    m_frame->SendMessage(UM_STATUS_TEXT, 98, reinterpret_cast<intptr_t>(&text));
}

void CAppHost::SelectDrawPattern(int pattern) {
    m_frame->SendMessage(UM_DRAW_CONDITION, static_cast<uintptr_t>(pattern), 0);
}

void CAppHost::BeginWaitCursor() {
    // Qt stacks override cursors, so every BeginWaitCursor needs a matching EndWaitCursor.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void CAppHost::EndWaitCursor() {
    QGuiApplication::restoreOverrideCursor();
}

void CAppHost::ShowMessage(const std::wstring& text) {
    GetUiService().MessageBox(m_frame, QString::fromStdWString(text), QStringLiteral("クオル"),
                              IUiService::Icon::Warning);
}

bool CAppHost::AskFileName(const QuorFileDialog& dialog, std::wstring& path) {
    // "説明|パターン|" pairs: Qt wants the descriptions, which carry their patterns.
    const QStringList parts = QString::fromStdWString(dialog.filter).split(QLatin1Char('|'));
    QStringList filters;
    // Example: "Docs (*.quo3)|*.quo3|All (*.*)|*.*|" splits into five parts; i = 0 and 2 take the
    // descriptions, the empty trailing part has no partner, and the result is "Docs (*.quo3);;All
    // (*.*)".
    for (int i = 0; i + 1 < parts.size(); i += 2)
        filters << parts[i];
    const QString filter = filters.join(QStringLiteral(";;"));
    QString start = QString::fromStdWString(dialog.initialPath);
    // A wildcard name only says which files to list: start in its folder.
    if (start.contains(QLatin1Char('*'))) start = QFileInfo(start).path();
    // A parent that is given is taken to be a widget; otherwise the main frame owns the dialog.
    QWidget* owner = dialog.parent ? static_cast<QWidget*>(dialog.parent) : m_frame;
    // A save dialog adds the default extension itself, so that it asks before replacing that file.
    const QString chosen = dialog.save
                               ? GetUiService().GetSaveFileName(owner, QString(), start, filter,
                                                                QString::fromStdWString(dialog.defaultExt))
                               : GetUiService().GetOpenFileName(owner, QString(), start, filter);
    // An empty answer means the user cancelled, and path is left unchanged.
    if (chosen.isEmpty()) return false;
    path = chosen.toStdWString();
    return true;
}
