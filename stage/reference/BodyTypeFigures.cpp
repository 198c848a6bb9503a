/*
 * Draws one small embankment section per body type: a foundation band, the trapezoid body, the
 * sealing part the type picks, and then the body's outline. RenderBodyTypeSketch paints the same
 * sketch onto a white image of the given size.
 */
#include "stage/reference/BodyTypeFigures.h"

#include <QPainter>

#include "stage/reference/CFigureSketch.h"

void DrawBodyTypeSketch(QPainter& p, const QRectF& area, BodyTypeSketch type) {
    using S = CFigureSketch;
    p.setRenderHint(QPainter::Antialiasing);
    // The frame is x 0 to 40 and y -3 to 12, with one scale for both axes and a 3-pixel inset. The
    // 3-unit foundation sits below y 0 and the 10-unit-high crest leaves 2 units of headroom.
    const S s(&p, area.adjusted(3, 3, -3, -3), QRectF(0, -3, 40, 15));
    const QPointF toeU(4, 0), crestL(17, 10), crestR(23, 10), toeD(36, 0);
    s.Foundation(0, 40, 3);
    s.Polygon(QPolygonF{toeU, crestL, crestR, toeD}, S::BODY);
    switch (type) {
        case BodyTypeSketch::InclinedZone:
            s.Polygon(QPolygonF{{10, 0}, {19, 9.2}, {21, 9.2}, {15, 0}}, S::CORE);
            break;
        case BodyTypeSketch::CentralZone:
            s.Polygon(QPolygonF{{16, 0}, {19, 10}, {21, 10}, {24, 0}}, S::CORE);
            break;
        case BodyTypeSketch::Sheet:
            s.Line(toeU, crestL, QPen(S::SHEET, 2.2));
            break;
        case BodyTypeSketch::Asphalt:
            s.Line(toeU, crestL, QPen(QColor(40, 40, 40), 3.4));
            break;
        case BodyTypeSketch::Grout: {
            // The grouted curtain under the crest, down into the foundation.
            const QPolygonF curtain{{19.2, 10}, {20.8, 10}, {20.8, -2.4}, {19.2, -2.4}};
            s.Polygon(curtain, QColor(150, 150, 170), QPen(QColor(60, 60, 90), 0.8));
            // The strokes start at y -2.0 and step by 1.6 while y stays below 10, so there are 8
            // of them, from -2.0 to 9.2. Each rises 1.0 across the 1.6-wide curtain.
            for (double y = -2.0; y < 10.0; y += 1.6)
                s.Line(QPointF(19.2, y), QPointF(20.8, y + 1.0), QPen(QColor(60, 60, 90), 0.6));
            break;
        }
        // The uniform body has no sealing part, so only the body fill and its outline show.
        case BodyTypeSketch::Uniform:
            break;
    }
    // The outline goes last so that no zone, sheet or curtain fill covers the body's edge.
    s.Line(QPolygonF{toeU, crestL, crestR, toeD}, QPen(Qt::black, 1));
}

QImage RenderBodyTypeSketch(BodyTypeSketch type, QSize size) {
    // Format_RGB32 has no alpha channel, so the white fill is the whole background the sketch is
    // painted on.
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    DrawBodyTypeSketch(p, QRectF(QPointF(0, 0), QSizeF(size)), type);
    return image;
}
