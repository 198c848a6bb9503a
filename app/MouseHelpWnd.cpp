/*
 * Keeps at most one mouse-help dialog alive through a file-level pointer that Show fills and that
 * OnClose and the destructor clear. Toggle reads that pointer to choose between closing the dialog
 * and making and showing a new one. The close button, Esc through reject and the window's close
 * box all end in OnClose.
 */
#include "app/MouseHelpWnd.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The live dialog, or null. It is cleared as soon as a dialog starts closing, so a Show after that
// builds a fresh dialog.
CRefMouseUseDlg* g_mouseHelp = nullptr;
}

CRefMouseUseDlg::CRefMouseUseDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("マウスの操作方法"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("picture3009"));
    picture->setFrameShape(QFrame::Box);
    picture->setMargin(12);
    picture->setTextFormat(Qt::RichText);
    picture->setText(
        QStringLiteral("<table cellspacing='6'>"
                       "<tr><td><b>ホイール（前）</b></td><td>拡大</td></tr>"
                       "<tr><td><b>ホイール（後）</b></td><td>縮小</td></tr>"
                       "<tr><td><b>中ボタンでドラッグ</b></td><td>断面図の移動</td></tr>"
                       "<tr><td><b>左クリック</b></td><td>座標の入力</td></tr>"
                       "<tr><td><b>Shift＋左クリック</b></td><td>近くの頂点を入力</td></tr>"
                       "<tr><td><b>Ctrl＋左クリック</b></td><td>近くの線上の点を入力</td></tr>"
                       "<tr><td><b>ダブルクリック</b></td><td>土質の特性値などの設定</td></tr>"
                       "<tr><td><b>右クリック</b></td><td>編集メニュー</td></tr>"
                       "</table>"));
    layout->addWidget(picture);
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setObjectName(QStringLiteral("button1"));
    connect(close, &QPushButton::clicked, this, [this] { OnClose(); });
    layout->addWidget(close, 0, Qt::AlignHCenter);
}

CRefMouseUseDlg::~CRefMouseUseDlg() {
    // Covers deletion without OnClose, such as by the parent; the check keeps a dying dialog from
    // clearing the pointer to a newer one.
    if (g_mouseHelp == this) g_mouseHelp = nullptr;
}

CRefMouseUseDlg* CRefMouseUseDlg::Show(QWidget* parent) {
    if (g_mouseHelp == nullptr) g_mouseHelp = new CRefMouseUseDlg(parent);
    return g_mouseHelp;
}

CRefMouseUseDlg* CRefMouseUseDlg::GetInstance() {
    return g_mouseHelp;
}

void CRefMouseUseDlg::Toggle(QWidget* parent) {
    // Read before Show, which would create a dialog and so make the test always true.
    const bool existed = g_mouseHelp != nullptr;
    CRefMouseUseDlg* dlg = Show(parent);
    if (existed)
        dlg->OnClose();
    else
        dlg->show();
}

void CRefMouseUseDlg::OnClose() {
    if (g_mouseHelp == this) g_mouseHelp = nullptr;
    hide();
    deleteLater();
}

void CRefMouseUseDlg::closeEvent(QCloseEvent* event) {
    event->accept();
    OnClose();
}
