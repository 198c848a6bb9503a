#pragma once
// What the dialogs on one case's results share: the case they show (the core's active case unless
// given), the sender of their messages to the main window and the dialog keys. Esc never closes
// them; where asked, Enter moves the focus on unless a push button has it, so that a value typed
// and confirmed never closes the dialog.
#include <cstdint>

#include <QDialog>

#include "stage/results/ResultMessages.h"

class CCase;
class CManageCore;
class CPrmResult;

class CResultCaseDlg : public QDialog {
public:
    enum class Keys { EscIgnored, EnterNext };

protected:
    CResultCaseDlg(CManageCore* core, CCase* activeCase, ResultMessageSender send, QWidget* parent,
                   Keys keys = Keys::EscIgnored);

    CPrmResult& Result() const;
    void Send(int message, uintptr_t wParam = 0, intptr_t lParam = 0) const;
    void keyPressEvent(QKeyEvent* event) override;

    CManageCore* m_core;
    CCase* m_case;
    ResultMessageSender m_send;

private:
    Keys m_keys;
};
