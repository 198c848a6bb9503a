#include "stage/print/CCadPreview.h"

#include <QPainter>

#include "platform/CadDrawing.h"
#include "stage/print/CadPainter.h"

CCadPreview::CCadPreview(const CadDrawing* drawing, QWidget* parent) : QWidget(parent), m_drawing(drawing) {
    setMinimumSize(240, 180);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void CCadPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // A grey desk around the paper; a disabled preview (while saving) is dimmed.
    painter.fillRect(rect(), isEnabled() ? QColor(128, 128, 128) : QColor(176, 176, 176));
    if (m_drawing == nullptr) return;
    PaintCadDrawing(painter, *m_drawing, QRectF(rect()).adjusted(8, 8, -8, -8));
}
