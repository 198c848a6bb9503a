#pragma once
// "マウスの操作方法": the modeless window of the mouse operations that the "?" button of the
// information pane opens and closes. At most one exists.
#include <QDialog>

class CRefMouseUseDlg : public QDialog {
public:
    // Makes the window (hidden) when none exists; returns it.
    static CRefMouseUseDlg* Show(QWidget* parent);
    // The window, null when none exists.
    static CRefMouseUseDlg* GetInstance();
    // Closes the window when it exists, else makes and shows it; the "?" button's toggle.
    static void Toggle(QWidget* parent);

    // Both "閉じる" and Esc: the window goes away (deleted later, outside its own handler).
    void OnClose();

protected:
    void reject() override { OnClose(); }
    void closeEvent(QCloseEvent* event) override;

private:
    explicit CRefMouseUseDlg(QWidget* parent);
    ~CRefMouseUseDlg() override;
};
