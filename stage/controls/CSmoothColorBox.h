#pragma once
// The colour scale of five stops: CSmoothColorBox paints a vertical gradient through them, and
// each stop is shown and chosen by a CColorButton, a small arrow pointing at the box.
#include <QColor>
#include <QPushButton>

class CColorButton;
class QPainter;

class CSmoothColorBox : public QPushButton {
    Q_OBJECT
public:
    explicit CSmoothColorBox(QWidget* parent = nullptr);

    // Indexes outside 0..4 are ignored.
    void AttachSelectButton(int index, CColorButton* button);
    void SetColor(int index, const QColor& colour);
    QColor GetColor(int index) const;
    // Takes each stop's colour from its button.
    void SetColorByAttachedButton();
    // Stops 1..3 from stops 0 and 4; their buttons follow.
    void ColorAverages();
    // Draws the gradient into the rectangle and has the buttons drawn again.
    void Paint(const QRect& rect, QPainter& painter);
    CColorButton* GetButton(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_stops[5];
    CColorButton* m_buttons[5] = {};  // not owned
};

class CColorButton : public QPushButton {
    Q_OBJECT
public:
    explicit CColorButton(QWidget* parent = nullptr);

    QColor colour = Qt::white;
    CSmoothColorBox* owner = nullptr;  // not owned

    // Opens the colour dialog; on OK the button and its box take the chosen colour.
    void ChooseColour();

protected:
    void paintEvent(QPaintEvent* event) override;
};
