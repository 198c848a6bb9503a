/*
 * Holds five colour stops. Each stop can have a CColorButton, which the box does not own. Colours
 * flow both ways. SetColor and ColorAverages push the stops into the bound buttons. A colour
 * chosen on a button is pulled back into every stop through SetColorByAttachedButton. The box
 * paints its gradient one pixel row at a time, with each row's colour from GradientRowColour, and
 * then has its buttons repainted.
 */
#include "stage/controls/CSmoothColorBox.h"

#include <QPainter>
#include <QPolygon>

#include "stage/controls/ColorScale.h"
#include "stage/controls/UiService.h"

CSmoothColorBox::CSmoothColorBox(QWidget* parent) : QPushButton(parent) {
    for (QColor& c : m_stops)
        c = Qt::white;
}

void CSmoothColorBox::AttachSelectButton(int index, CColorButton* button) {
    // The unsigned cast rejects negative indexes and indexes above 4 in one test: -1 becomes a
    // huge value.
    if (static_cast<unsigned>(index) > 4u) return;
    m_buttons[index] = button;
    // The back link lets the button update this box after a colour is chosen.
    if (button != nullptr) button->owner = this;
}

void CSmoothColorBox::SetColor(int index, const QColor& colour) {
    if (static_cast<unsigned>(index) > 4u) return;
    m_stops[index] = colour;
    if (m_buttons[index] != nullptr) m_buttons[index]->colour = colour;
}

QColor CSmoothColorBox::GetColor(int index) const {
    if (static_cast<unsigned>(index) > 4u) return QColor();
    return m_stops[index];
}

CColorButton* CSmoothColorBox::GetButton(int index) const {
    if (static_cast<unsigned>(index) > 4u) return nullptr;
    return m_buttons[index];
}

void CSmoothColorBox::SetColorByAttachedButton() {
    // An unbound stop keeps its colour.
    for (int i = 0; i < 5; ++i)
        if (m_buttons[i] != nullptr) m_stops[i] = m_buttons[i]->colour;
}

void CSmoothColorBox::ColorAverages() {
    for (int i = 1; i <= 3; ++i) {
        // Only the inner stops 1 to 3 are replaced; AverageStop works each one out from the two
        // end stops and its index.
        m_stops[i] = AverageStop(m_stops[0], m_stops[4], i);
        if (m_buttons[i] != nullptr) m_buttons[i]->colour = m_stops[i];
    }
    update();
}

void CSmoothColorBox::Paint(const QRect& rect, QPainter& painter) {
    // Rows from top to bottom inclusive, each from the left up to (not including) the right edge.
    const int left = rect.left();
    const int right = rect.left() + rect.width();
    const int top = rect.top();
    const int bottom = rect.top() + rect.height();
    for (int y = top; y <= bottom; ++y) {
        painter.setPen(GradientRowColour(m_stops, top, bottom, y));
        // A zero width makes right - 1 fall below left, so no line is drawn.
        if (right - 1 >= left) painter.drawLine(left, y, right - 1, y);
    }
    for (CColorButton* b : m_buttons)
        if (b != nullptr) b->update();
}

void CSmoothColorBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    Paint(rect(), p);
}

CColorButton::CColorButton(QWidget* parent) : QPushButton(parent) {
    connect(this, &QPushButton::clicked, this, &CColorButton::ChooseColour);
}

void CColorButton::ChooseColour() {
    QColor chosen;
    // The current colour is offered as the start. False means the dialog was cancelled, and
    // nothing changes.
    if (!GetUiService().ChooseColor(nullptr, colour, chosen)) return;
    colour = chosen;
    if (owner != nullptr) {
        // This takes the colours of all bound buttons, not only of this one.
        owner->SetColorByAttachedButton();
        owner->update();
    }
    update();
}

void CColorButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // A pressed button is drawn one pixel right and down.
    int shift = isDown() ? 1 : 0;
    const int l = shift;
    const int t = shift;
    const int r = width() + shift;
    const int b = height() + shift;
    // The arrow's tip is at the left edge, at height m, and its base runs down the right edge.
    const int m = (t + b) / 2;
    const QColor dark(100, 80, 80);
    const bool pushed = isDown();
    p.setPen(palette().color(QPalette::WindowText));
    p.setBrush(colour);
    p.drawPolygon(
        QPolygon({QPoint(r + 1, t + 1), QPoint(l - 1, m - 1), QPoint(l - 1, m), QPoint(r + 1, b - 1)}));
    // The lower edge is 2 px wide, dark when raised and white when pressed. The other two edges
    // take the opposite colours, which gives the raised or sunken look.
    p.setPen(QPen(pushed ? QColor(Qt::white) : dark, 2));
    p.drawLine(l - 1, m, r + 1, b - 1);
    p.setPen(QPen(pushed ? dark : QColor(Qt::white), 1));
    p.drawLine(r + 1, t + 1, l - 1, m - 1);
    p.drawLine(r + 1, b - 1, r + 1, t + 1);
}
