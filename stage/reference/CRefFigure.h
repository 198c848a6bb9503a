#pragma once
// A figure of a reference dialog, drawn by us: the picture control that stands for one bitmap
// of the dialog templates. It knows its drawing by the bitmap id and paints it scaled to its size.
#include <QFrame>
#include <QImage>
#include <QRectF>
#include <QSize>

class QPainter;

class CRefFigure : public QFrame {
    Q_OBJECT
public:
    // controlId is the picture control's id (objectName); bitmap names the drawing.
    CRefFigure(QWidget* parent, const QString& controlId, int bitmap);

    int Bitmap() const { return m_bitmap; }
    // Whether a drawing exists for the bitmap id.
    static bool IsKnown(int bitmap);
    // The size the drawing is made for, in pixels.
    static QSize DesignSize(int bitmap);
    // Draws the figure into the area (at its design size, the area's top left).
    static void Paint(int bitmap, QPainter& p, const QRectF& area);
    // The figure on white at its design size.
    static QImage Render(int bitmap);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_bitmap;
};
