#pragma once
// A window that answers for itself: QDialog's accept and reject (the dialog keys, a button box)
// and the title bar's close go to the window's own OnOK and OnCancel instead of ending the
// dialog, since those send the stage's close message and the close command deletes the window.
// Each window keeps its own dialog keys.
#include <QCloseEvent>
#include <QDialog>

template <class Window>
class COwnAnswerDlg : public QDialog {
protected:
    using QDialog::QDialog;

    void closeEvent(QCloseEvent* event) override {
        event->ignore();
        static_cast<Window*>(this)->OnCancel();
    }
    void reject() override { static_cast<Window*>(this)->OnCancel(); }
    void accept() override { static_cast<Window*>(this)->OnOK(); }
};
