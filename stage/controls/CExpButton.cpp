/*
 * Draws a QPushButton itself in one of the looks chosen by the public style field, with colours
 * and alignment that the owner may change after construction. Both constructors take the colours
 * from the palette through InitColours. paintEvent picks a shape for the style and uses DrawBevel
 * for the 3D edges and DrawCaption for the text. The mouse handlers keep latched for toggle
 * buttons and clear the hover mark on a press in style 3. The bitmap style shows only the picture
 * chosen by CurrentBitmap.
 */
#include "stage/controls/CExpButton.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

CExpButton::CExpButton(QWidget* parent) : QPushButton(parent) {
    InitColours();
}

CExpButton::CExpButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    InitColours();
}

// The colours are copied from the palette once, here, so a later palette change does not reach
// them unless the owner sets the fields again; faceColour2 and hotColour start as white, the
// gradient top and the hover face.
void CExpButton::InitColours() {
    const QPalette pal = palette();
    textColour = pal.color(QPalette::ButtonText);
    faceColour = pal.color(QPalette::Button);
    faceColour2 = Qt::white;
    latchedFaceColour = pal.color(QPalette::Button);
    hotColour = Qt::white;
    highlightColour = pal.color(QPalette::Light);
    lightColour = pal.color(QPalette::Midlight);
    shadowColour = pal.color(QPalette::Dark);
    darkShadowColour = pal.color(QPalette::Shadow);
}

// The disabled picture is used only when useDisabledBitmap is set; otherwise a disabled button
// shows the down or normal picture like an enabled one.
const QPixmap& CExpButton::CurrentBitmap() const {
    if (!isEnabled() && useDisabledBitmap) return bitmapDisabled;
    if (isDown() || latched) return bitmapDown;
    return bitmapNormal;
}

void CExpButton::mousePressEvent(QMouseEvent* event) {
    // A left press on a style 3 button clears the hover mark; only the owner sets it again.
    if (style == 3 && hot && event->button() == Qt::LeftButton) hot = false;
    QPushButton::mousePressEvent(event);
}

void CExpButton::mouseDoubleClickEvent(QMouseEvent* event) {
    // For a toggle button the second click of a double click goes through the press path, so its
    // release flips latched a second time.
    if (toggle) {
        mousePressEvent(event);
        return;
    }
    QPushButton::mouseDoubleClickEvent(event);
}

void CExpButton::mouseReleaseEvent(QMouseEvent* event) {
    // Only a left release inside the button latches, and only in styles 0 and 7; latched flips
    // before the base handler runs, so handlers of clicked already see the new state.
    if (toggle && (style == 0 || style == 7) && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint())) {
        latched = !latched;
        update();
    }
    QPushButton::mouseReleaseEvent(event);
}

// A raised bevel is light at the top and left and dark at the bottom and right; sunken swaps the
// pairs, and twoLines adds a second ring one pixel inside.
void CExpButton::DrawBevel(QPainter& p, QRect r, bool sunken, bool twoLines) const {
    const QColor outerTL = sunken ? darkShadowColour : highlightColour;
    const QColor innerTL = sunken ? shadowColour : lightColour;
    const QColor outerBR = sunken ? highlightColour : darkShadowColour;
    const QColor innerBR = sunken ? lightColour : shadowColour;
    auto edge = [&p](QRect q, const QColor& tl, const QColor& br) {
        p.setPen(tl);
        p.drawLine(q.left(), q.bottom(), q.left(), q.top());
        p.drawLine(q.left(), q.top(), q.right(), q.top());
        p.setPen(br);
        p.drawLine(q.right(), q.top(), q.right(), q.bottom());
        p.drawLine(q.right(), q.bottom(), q.left(), q.bottom());
    };
    edge(r, outerTL, outerBR);
    if (twoLines) edge(r.adjusted(1, 1, -1, -1), innerTL, innerBR);
}

// shifted moves the text one pixel down and right so it looks pressed.
void CExpButton::DrawCaption(QPainter& p, QRect area, bool shifted) const {
    if (shifted) area.translate(1, 1);
    int flags = hAlign == 0 ? Qt::AlignLeft : (hAlign == 2 ? Qt::AlignRight : Qt::AlignHCenter);
    // Wrapped text is placed by measuring its wrapped height, moving the top of the area and then
    // aligning to the top; for example, an area 40 high with text 16 high and vAlign 4 gets its
    // top moved down by 12. A vAlign other than 4 or 8 leaves the top as it is.
    if (multiline) {
        flags |= Qt::TextWordWrap;
        const QRect need = p.fontMetrics().boundingRect(area, flags, text());
        if (vAlign == 4)
            area.setTop(area.top() + (area.height() - need.height()) / 2);
        else if (vAlign == 8)
            area.setTop(area.bottom() - need.height());
        flags |= Qt::AlignTop;
    } else {
        // On one line, any vAlign other than 0 or 8 centres the text.
        flags |= vAlign == 0 ? Qt::AlignTop : (vAlign == 8 ? Qt::AlignBottom : Qt::AlignVCenter);
    }
    if (isEnabled()) {
        p.setPen(textColour);
        p.drawText(area, flags, text());
    } else {
        // Disabled text is drawn twice, a light copy one pixel down and right under a shadow copy,
        // so it looks embossed.
        p.setPen(lightColour);
        p.drawText(area.translated(1, 1), flags, text());
        p.setPen(shadowColour);
        p.drawText(area, flags, text());
    }
}

void CExpButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    // pushed holds only while the mouse is down; state also counts a latched button.
    const bool pushed = isDown();
    const bool state = pushed || latched;
    switch (style) {
        case 7: {
            const QPixmap& pix = CurrentBitmap();
            if (!pix.isNull()) {
                // The picture is centred and clipped to the button; a picture larger than the
                // button gets a negative offset and is cut at the edges. Nothing else is drawn in
                // this style, not even a focus mark.
                const QPoint at((r.width() - pix.width()) / 2, (r.height() - pix.height()) / 2);
                p.setClipRect(r);
                p.drawPixmap(at, pix);
            }
            return;
        }
        case 1: {
            // The two top corners are cut by c pixels; the inner outline runs one pixel inside the
            // outer one.
            const int c = 3;
            QPolygon outer({QPoint(r.left(), r.bottom()), QPoint(r.left(), r.top() + c),
                            QPoint(r.left() + c, r.top()), QPoint(r.right() - c, r.top()),
                            QPoint(r.right(), r.top() + c), QPoint(r.right(), r.bottom())});
            p.setPen(darkShadowColour);
            p.setBrush(state ? latchedFaceColour : faceColour);
            p.drawPolygon(outer);
            p.setPen(shadowColour);
            p.setBrush(Qt::NoBrush);
            p.drawPolygon(
                QPolygon({QPoint(r.left() + 1, r.bottom()), QPoint(r.left() + 1, r.top() + c + 1),
                          QPoint(r.left() + c + 1, r.top() + 1), QPoint(r.right() - c - 1, r.top() + 1),
                          QPoint(r.right() - 1, r.top() + c + 1), QPoint(r.right() - 1, r.bottom())}));
            DrawCaption(p, r.adjusted(4, 4, -4, -4), state);
            break;
        }
        case 2:
        case 6: {
            QLinearGradient g(r.topLeft(), r.bottomLeft());
            // Style 2 shows the latch by changing the gradient colours; style 6 keeps its gradient
            // and draws two highlight frames instead.
            const bool latchedFace = style == 2 && latched;
            g.setColorAt(0, latchedFace ? hotColour : faceColour2);
            g.setColorAt(1, latchedFace ? latchedFaceColour : faceColour);
            p.fillRect(r, g);
            DrawBevel(p, r, pushed, false);
            if (style == 6 && latched) {
                p.setPen(highlightColour);
                p.setBrush(Qt::NoBrush);
                p.drawRect(r.adjusted(1, 1, -2, -2));
                p.drawRect(r.adjusted(2, 2, -3, -3));
            }
            DrawCaption(p, r.adjusted(4, 4, -4, -4), false);
            break;
        }
        case 3: {
            const QColor face = !isEnabled() ? highlightColour : (hot ? hotColour : faceColour);
            p.fillRect(r, face);
            p.setPen(isEnabled() ? faceColour2 : darkShadowColour);
            p.setBrush(Qt::NoBrush);
            p.drawRect(r.adjusted(0, 0, -1, -1));
            if (latched) DrawBevel(p, r.adjusted(1, 1, -1, -1), true, true);
            // A pushed style 3 button moves its caption two pixels down and right by widening the
            // top-left inset from 4 to 6.
            DrawCaption(p, pushed ? r.adjusted(6, 6, -4, -4) : r.adjusted(4, 4, -4, -4), false);
            break;
        }
        case 4:
        case 5: {
            // The right edge slants in by half the height at the bottom; for a height of 20, the
            // bottom right corner sits 10 pixels left of the top right one.
            const int half = r.height() / 2;
            QPolygon quad({QPoint(r.left(), r.top()), QPoint(r.right(), r.top()),
                           QPoint(r.right() - half, r.bottom()), QPoint(r.left(), r.bottom())});
            p.setPen(shadowColour);
            p.setBrush(latched ? latchedFaceColour : faceColour);
            p.drawPolygon(quad);
            p.setPen(pushed ? shadowColour : lightColour);
            p.drawLine(r.left(), r.bottom(), r.left(), r.top());
            p.drawLine(r.left(), r.top(), r.right(), r.top());
            QRect caption = r.adjusted(4, 0, -(half + 4), 0);
            if (style == 5) {
                // Style 5 adds an 8-pixel indicator bar at the left, in the hover colour while
                // hot, and starts the caption after it at 15 pixels.
                const QRect bar(r.left() + 3, r.top() + 3, 8, r.height() - 6);
                p.setPen(darkShadowColour);
                p.setBrush(hot ? hotColour : faceColour2);
                p.drawRect(bar);
                caption.setLeft(r.left() + 15);
            }
            DrawCaption(p, caption, false);
            break;
        }
        default: {
            // Style 0 and any unlisted number fall here: a flat face with a double bevel that
            // sinks when pushed or latched.
            p.fillRect(r, faceColour);
            DrawBevel(p, r, state, true);
            DrawCaption(p, r.adjusted(2, 2, -2, -2), state);
            if (hasFocus()) {
                QPen pen(textColour, 1, Qt::DotLine);
                p.setPen(pen);
                p.setBrush(Qt::NoBrush);
                p.drawRect(r.adjusted(4, 4, -5, -5));
            }
            break;
        }
    }
    // Style 1 gets its focus frame only after the switch, drawn over the face and the caption.
    if (style == 1 && hasFocus()) {
        p.setPen(QPen(textColour, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(r.adjusted(4, 4, -5, -5));
    }
}
