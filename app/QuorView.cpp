#include "app/QuorView.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>

CQuorView::CQuorView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("view"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setMinimumSize(200, 150);
}

void CQuorView::ZoomReset() {
    Redraw();
}

void CQuorView::Redraw() {
    ++m_redraws;
    update();
}

void CQuorView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
}

void CQuorView::contextMenuEvent(QContextMenuEvent* event) {
    if (m_contextMenu) m_contextMenu->popup(event->globalPos());
}
