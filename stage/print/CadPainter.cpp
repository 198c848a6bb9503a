/*
 * Turns a CadDrawing into QPainter calls for an on-screen preview. PaintCadDrawing fits the paper
 * into the target with CadPaperRect and hands it to a short-lived Painter. The Painter's
 * constructor derives pixels per paper millimetre and per drawing metre. Paint then fills the
 * sheet black, clips to it and draws the figures in their stored order. Each figure goes through
 * Figure, which takes its pen from the drawing's pen table and sends every label through Text. Map
 * is the single conversion from world to pixels, shared by every figure kind.
 */
#include "stage/print/CadPainter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/CadDrawing.h"
#include "platform/DxfWriter.h"
#include "platform/qt/QtDrawDevice.h"

namespace {

// The int holds red in its lowest byte and blue in its third, e.g. 0x00FF8040 gives red 0x40,
// green 0x80 and blue 0xFF. Callers pass only values of 0 or more, since -1 means no colour.
QColor CadQColor(int bgr) {
    const unsigned c = static_cast<unsigned>(bgr);
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>((c >> 16) & 0xFF));
}

class Painter {
public:
    // Example: halfWidth 210 gives 420 mm of paper; on 840 px that is 2 px/mm, and at 0.5 metres
    // per mm it is 4 px per metre. A zero width or scale falls back to a factor of 1 instead of
    // dividing by zero.
    Painter(QPainter& p, const CadDrawing& d, const QRectF& paper) : m_p(p), m_d(d), m_paper(paper) {
        const double widthMm = 2.0 * d.halfWidth;
        m_pxPerMm = widthMm > 0.0 ? paper.width() / widthMm : 1.0;
        const double s = d.MetresPerMm();
        m_pxPerMetre = s > 0.0 ? m_pxPerMm / s : m_pxPerMm;
    }

    // The drawing's centre lands on the paper's centre, and y is negated because screen y grows
    // downward.
    QPointF Map(const CadPoint& p) const {
        return {m_paper.center().x() + (p.x - m_d.centerX) * m_pxPerMetre,
                m_paper.center().y() - (p.y - m_d.centerY) * m_pxPerMetre};
    }

    void Paint() {
        // Save and restore keep the antialiasing and the clip from leaking into the caller's
        // painter.
        m_p.save();
        m_p.setRenderHint(QPainter::Antialiasing, true);
        m_p.fillRect(m_paper, Qt::black);
        m_p.setClipRect(m_paper);
        for (const CadFigure& f : m_d.figures)
            Figure(f);
        m_p.restore();
    }

private:
    // Without a pen entry the figure is white, 0.13 mm wide and solid. A negative screen colour
    // also keeps white, line types outside 1 to 4 stay solid, and the weight code's value is
    // divided by 100 to give millimetres.
    QPen PenOf(const CadFigure& f) const {
        const CadPen* pen = m_d.PenOf(f);
        QColor colour = Qt::white;
        double widthMm = 0.13;
        Qt::PenStyle style = Qt::SolidLine;
        if (pen != nullptr) {
            if (pen->screenColor >= 0) colour = CadQColor(pen->screenColor);
            widthMm = DxfLineWeight(pen->widthCode) / 100.0;
            switch (pen->lineType) {
                case 1:
                    style = Qt::DashLine;
                    break;
                case 2:
                    style = Qt::DotLine;
                    break;
                case 3:
                    style = Qt::DashDotLine;
                    break;
                case 4:
                    style = Qt::DashDotDotLine;
                    break;
                default:
                    break;
            }
        }
        // The width is at least half a pixel, so thin lines stay visible in a small preview.
        QPen qpen(colour, std::max(widthMm * m_pxPerMm, 0.5), style, Qt::FlatCap, Qt::MiterJoin);
        return qpen;
    }

    void Figure(const CadFigure& f) {
        const QPen pen = PenOf(f);
        m_p.setPen(pen);
        m_p.setBrush(Qt::NoBrush);
        switch (f.kind) {
            case CadFigure::Polyline: {
                QPolygonF polygon;
                for (const CadPoint& p : f.points)
                    polygon << Map(p);
                // A fill of 0 or more closes the points into a filled polygon; a negative fill
                // leaves an open polyline.
                if (f.fill >= 0) {
                    m_p.setBrush(CadQColor(f.fill));
                    m_p.drawPolygon(polygon);
                } else {
                    m_p.drawPolyline(polygon);
                }
                // A polyline's own text sits by its last segment, left-aligned on the baseline
                // (align 8). It starts a quarter of the text height, converted to metres, right of
                // the segment's smaller x and above its higher end.
                if (!f.text.empty() && f.points.size() >= 2) {
                    const CadPoint& q = f.points[f.points.size() - 2];
                    const CadPoint& r = f.points.back();
                    const double quarter = f.height * m_d.MetresPerMm() / 4.0;
                    Text(f.text, {std::min(q.x, r.x) + quarter, std::max(q.y, r.y) + quarter}, f.height, 0.0,
                         8, pen.color());
                }
                break;
            }
            case CadFigure::Circle: {
                const QPointF c = Map(f.points[0]);
                const double r = f.r * m_pxPerMetre;
                if (f.fill >= 0) m_p.setBrush(CadQColor(f.fill));
                m_p.drawEllipse(c, r, r);
                break;
            }
            case CadFigure::Arc: {
                const QPointF c = Map(f.points[0]);
                const double r = f.r * m_pxPerMetre;
                // Example: start π/2 and end 0 give span -π/2, which is raised to 3π/2, so Qt
                // receives start 1440 and span 4320.
                double span = f.end - f.start;
                while (span < 0)
                    span += 2 * std::numbers::pi;
                // Qt counts sixteenths of a degree, counter-clockwise on screen as in the world.
                m_p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r),
                            static_cast<int>(std::lround(f.start * 180 / std::numbers::pi * 16)),
                            static_cast<int>(std::lround(span * 180 / std::numbers::pi * 16)));
                break;
            }
            case CadFigure::Text:
                Text(f.text, f.points[0], f.height, f.angle, f.align, pen.color());
                break;
            case CadFigure::Dimension: {
                const auto& p = f.points;
                // Points 0 and 1 are the ends of the dimension line, and 2 and 3 are the far ends
                // of its extension lines.
                m_p.drawLine(Map(p[2]), Map(p[0]));
                m_p.drawLine(Map(p[3]), Map(p[1]));
                m_p.drawLine(Map(p[0]), Map(p[1]));
                const double length = std::hypot(p[1].x - p[0].x, p[1].y - p[0].y);
                double angle = std::atan2(p[1].y - p[0].y, p[1].x - p[0].x);
                // The angle is folded into about -π/2 to π/2 so the length never reads upside
                // down, e.g. 3π/4 becomes -π/4. The length is written with three decimals, centred
                // on the midpoint along its baseline (align 14), at 2.5 mm when no text size is
                // set.
                if (angle > std::numbers::pi / 2 + 1e-9 || angle < -std::numbers::pi / 2 - 1e-9)
                    angle += angle > 0 ? -std::numbers::pi : std::numbers::pi;
                Text(QString::number(length, 'f', 3).toStdWString(),
                     {(p[0].x + p[1].x) / 2, (p[0].y + p[1].y) / 2}, f.textSize > 0 ? f.textSize : 2.5, angle,
                     14, pen.color());
                break;
            }
        }
    }

    void Text(const std::wstring& text, const CadPoint& at, double heightMm, double angle, int align,
              const QColor& colour) {
        const double px = heightMm * m_pxPerMm;
        if (px < 0.5) return;  // too small to read at this size of the preview
        QFont font(CQtDrawDevice::FamilyForFace(L"ＭＳ ゴシック"));
        // Rounded to whole pixels, and never below one.
        font.setPixelSize(std::max(1, static_cast<int>(std::lround(px))));
        const QString s = QString::fromStdWString(text);
        const QFontMetricsF metrics(font);
        const double w = metrics.horizontalAdvance(s);
        const double h = metrics.ascent();
        double x = 0.0, y = 0.0;
        // The low three bits set the horizontal place: 2 right-aligns, 6 centres and anything else
        // left-aligns. Bits 8 and 16 set the vertical place: 8 puts the baseline on the point, 16
        // the middle of the ascent, and anything else the top.
        switch (align & 7) {
            case 2:
                x = -w;
                break;
            case 6:
                x = -w / 2;
                break;
            default:
                x = 0.0;
        }
        switch (align & 24) {
            case 8:
                y = 0.0;
                break;
            case 16:
                y = h / 2;
                break;
            default:
                y = h;
        }
        m_p.save();
        m_p.setFont(font);
        m_p.setPen(colour);
        // Translating before rotating makes the alignment offsets run along the text's own
        // direction; the angle is negated because Map flips y.
        m_p.translate(Map(at));
        m_p.rotate(-angle * 180.0 / std::numbers::pi);
        m_p.drawText(QPointF(x, y), s);
        m_p.restore();
    }

    QPainter& m_p;
    const CadDrawing& m_d;
    QRectF m_paper;
    double m_pxPerMm = 1.0;
    double m_pxPerMetre = 1.0;
};

}  // namespace

QRectF CadPaperRect(const CadDrawing& drawing, const QRectF& target) {
    const double w = 2.0 * drawing.halfWidth, h = 2.0 * drawing.halfHeight;
    if (!(w > 0.0) || !(h > 0.0) || target.isEmpty()) return target;
    // Example: a 420 by 297 mm paper in an 800 by 600 target gives k = min(1.905, 2.020) = 1.905,
    // an 800 by about 566 rectangle centred in the target. An empty target or a non-positive paper
    // size returns the target unchanged.
    const double k = std::min(target.width() / w, target.height() / h);
    QRectF paper(0, 0, w * k, h * k);
    paper.moveCenter(target.center());
    return paper;
}

void PaintCadDrawing(QPainter& painter, const CadDrawing& drawing, const QRectF& target) {
    Painter(painter, drawing, CadPaperRect(drawing, target)).Paint();
}
