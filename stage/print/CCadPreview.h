#pragma once
// The live preview of the CAD export: the drawing on its paper, fitted into the widget.
#include <QWidget>

class CadDrawing;

class CCadPreview : public QWidget {
    Q_OBJECT
public:
    // The drawing is the dialog's; the preview only paints it.
    explicit CCadPreview(const CadDrawing* drawing, QWidget* parent = nullptr);
    QSize sizeHint() const override { return {560, 420}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const CadDrawing* m_drawing;
};
