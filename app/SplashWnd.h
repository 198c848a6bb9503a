#pragma once
// The window shown while the program starts: one picture, at most one window.
#include <QPixmap>
#include <QWidget>

class CSplashWnd : public QWidget {
public:
    // Set from the command line before the window is asked for; off means no window.
    static bool c_bShowSplashWnd;

    // Shows the window unless the flag is off or one is shown; nothing when the picture is missing.
    static void ShowSplashScreen(QWidget* parent);
    static void HideSplashScreen();
    // The window shown, null when none.
    static CSplashWnd* GetSplashWnd();
    // The picture of the window; a null pixmap when it cannot be loaded.
    static QPixmap LoadSplashBitmap();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    explicit CSplashWnd(const QPixmap& bitmap, QWidget* parent);
    ~CSplashWnd() override;

    QPixmap m_bitmap;
};
