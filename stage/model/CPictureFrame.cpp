/*
 * Draws an option picture into the label's pixmap and redraws whenever the picture, the selection
 * or the size changes. It emits clicked on a left release inside the frame.
 */
#include "stage/model/CPictureFrame.h"

#include <QMouseEvent>
#include <QPainter>

#include "stage/controls/StageHelpers.h"

CPictureFrame::CPictureFrame(QWidget* parent) : QLabel(parent) {
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
    // The owner gives the frame its size; the picture is drawn to it.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void CPictureFrame::SetPicture(const QImage& picture) {
    m_picture = picture;
    Redraw();
}

void CPictureFrame::SetSelected(bool selected) {
    m_selected = selected;
    Redraw();
}

QImage CPictureFrame::Rendered() const {
    // A frame with no size yet shows a null image.
    if (size().isEmpty()) return {};
    // The inner picture is 2 pixels smaller in each direction, which leaves one pixel on each side
    // for the border: a 100×60 frame gets a 98×58 picture.
    QImage inner(size() - QSize(2, 2), QImage::Format_RGB32);
    inner.fill(Qt::white);
    if (!m_picture.isNull())
        inner = m_picture.scaled(inner.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // The bitmap sits inside the border; the shared routine dims it when not chosen.
    QImage out = RenderOptionImage(size(), inner, nullptr, m_selected, 1);
    QPainter p(&out);
    p.setPen(QColor(0, 0, 0));
    // The − 1 keeps the right and bottom edges of the outline inside the image.
    p.drawRect(0, 0, out.width() - 1, out.height() - 1);
    return out;
}

void CPictureFrame::Redraw() {
    setPixmap(QPixmap::fromImage(Rendered()));
}

void CPictureFrame::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // A release outside the frame does not count, so dragging off the frame cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}

void CPictureFrame::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    Redraw();
}
