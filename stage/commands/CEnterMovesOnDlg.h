#pragma once
// A dialog filled in from control to control: Enter moves on to the next control instead of
// answering the dialog. Where Enter stays put instead (it is swallowed there), and whether Esc is
// Cancel, each dialog says; the other keys are QDialog's.
#include <QDialog>

class CEnterMovesOnDlg : public QDialog {
    Q_OBJECT
protected:
    using QDialog::QDialog;

    void keyPressEvent(QKeyEvent* event) override;
    // Whether Enter moves on from where the focus is now; everywhere by default.
    virtual bool EnterMovesOn() const { return true; }
    // Whether Esc is Cancel (QDialog's Esc); by default it is.
    virtual bool EscapeCancels() const { return true; }
};
