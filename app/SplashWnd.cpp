/*
 * Shows at most one frameless splash window at a time, tracked by the file-level pointer g_splash.
 * ShowSplashScreen loads the picture, writes the product title and version onto it, centres the
 * window on the parent's screen or the primary screen and paints it at once. HideSplashScreen
 * hides it and defers its deletion.
 */
#include "app/SplashWnd.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include "app/AppIdentity.h"
#include "platform/qt/QtDrawDevice.h"

bool CSplashWnd::c_bShowSplashWnd = true;

namespace {
CSplashWnd* g_splash = nullptr;
}

CSplashWnd::CSplashWnd(const QPixmap& bitmap, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint), m_bitmap(bitmap) {
    // With WA_DeleteOnClose a closed window frees itself, and the destructor then resets g_splash.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::ArrowCursor);
    // The pixmap's logical size keeps a high-density picture from showing enlarged.
    setFixedSize(m_bitmap.deviceIndependentSize().toSize());
}

CSplashWnd::~CSplashWnd() {
    if (g_splash == this) g_splash = nullptr;
}

QPixmap CSplashWnd::LoadSplashBitmap() {
    QPixmap pixmap(QStringLiteral(":/quor/splash.png"));
    if (pixmap.isNull()) return pixmap;
    // The version is written on the picture, so that it never disagrees with the program.
    QPainter p(&pixmap);
    QFont font(CQtDrawDevice::FamilyForFace(L"ＭＳ ゴシック"));
    font.setPixelSize(40);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(20, 50, 110));
    p.drawText(QRect(0, 28, pixmap.width(), 60), Qt::AlignHCenter,
               QString::fromStdWString(GetProductTitle()));
    font.setPixelSize(18);
    font.setBold(false);
    p.setFont(font);
    p.drawText(QRect(0, 86, pixmap.width(), 30), Qt::AlignHCenter,
               QStringLiteral("Version ") + QString::fromStdWString(GetVersionText(2)));
    return pixmap;
}

void CSplashWnd::ShowSplashScreen(QWidget* parent) {
    if (!c_bShowSplashWnd || g_splash != nullptr) return;
    const QPixmap bitmap = LoadSplashBitmap();
    if (bitmap.isNull()) return;
    g_splash = new CSplashWnd(bitmap, parent);
    if (QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        g_splash->move(area.center() - g_splash->rect().center());
    }
    g_splash->show();
    // repaint paints straight away, so the picture shows before control returns to the event loop.
    g_splash->repaint();
}

void CSplashWnd::HideSplashScreen() {
    if (g_splash == nullptr) return;
    CSplashWnd* splash = g_splash;
    // The pointer is cleared before the deferred delete, so GetSplashWnd reports none and a new
    // splash can be shown at once.
    g_splash = nullptr;
    splash->hide();
    splash->deleteLater();
}

CSplashWnd* CSplashWnd::GetSplashWnd() {
    return g_splash;
}

void CSplashWnd::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, m_bitmap);
}
