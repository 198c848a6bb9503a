#pragma once
// The owner-drawn push button of the dialogs and panels, in eight drawing styles: 0 flat, 1 tab,
// 2 gradient, 3 flat with hover mark, 4 slanted tab, 5 slanted tab with indicator, 6 gradient
// with frame, 7 bitmap. A toggle button of style 0 or 7 latches on each click.
#include <QColor>
#include <QPixmap>
#include <QPushButton>

class CExpButton : public QPushButton {
    Q_OBJECT
public:
    explicit CExpButton(QWidget* parent = nullptr);
    explicit CExpButton(const QString& text, QWidget* parent = nullptr);

    int style = 0;
    bool toggle = false;   // a double click counts as a second click; styles 0 and 7 latch
    bool latched = false;  // shows pushed
    bool hot = false;      // hover mark, set by the owner
    bool useDisabledBitmap = false;
    int hAlign = 1;  // 0 left, 1 centre, 2 right
    int vAlign = 4;  // 0 top, 4 centre, 8 bottom
    bool multiline = false;
    QColor textColour;
    QColor faceColour;
    QColor faceColour2;
    QColor latchedFaceColour;
    QColor hotColour;
    QColor highlightColour;
    QColor lightColour;
    QColor shadowColour;
    QColor darkShadowColour;
    QPixmap bitmapNormal;
    QPixmap bitmapDown;
    QPixmap bitmapDisabled;

    // The picture that style 7 shows in the present state.
    const QPixmap& CurrentBitmap() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void InitColours();
    void DrawCaption(QPainter& p, QRect area, bool shifted) const;
    void DrawBevel(QPainter& p, QRect r, bool sunken, bool twoLines) const;
};
