#pragma once
// The drawing kit of the reference figures: a frame in figure units (x to the right, y up) laid
// on a rectangle of the painter, and the elements that the engineering sketches and charts share:
// zones, ground and water, dimension lines, angle marks, curves, axes and labels with
// sub- and superscripts ("y{_0}", "10{^-5}").
#include <functional>

#include <QColor>
#include <QPen>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>

class QPainter;

class CFigureSketch {
public:
    // Colours shared by the figures.
    static const QColor BODY;        // random fill of the body
    static const QColor CORE;        // impermeable zone
    static const QColor COVER;       // cover soil of the bentonite sheet
    static const QColor FOUNDATION;  // foundation ground
    static const QColor WATER;       // reservoir water
    static const QColor SEEPAGE;     // seepage line
    static const QColor CONSTRUCT;   // construction lines
    static const QColor SLIP;        // slip lines
    static const QColor SHEET;       // bentonite sheet, reinforcement
    static const QColor NOTE;        // dimensions and notes

    // uniform: one scale for x and y, the world centred in the area; otherwise the world fills
    // the area (charts). The painter may be null when only the mapping is wanted.
    CFigureSketch(QPainter* painter, const QRectF& area, const QRectF& world, bool uniform = true);

    QPointF At(double x, double y) const;
    QPointF At(const QPointF& w) const { return At(w.x(), w.y()); }
    QPolygonF At(const QPolygonF& w) const;
    // Pixels per figure unit.
    double ScaleX() const { return m_sx; }
    double ScaleY() const { return m_sy; }
    QPainter& Painter() const { return *m_p; }

    void Polygon(const QPolygonF& w, const QColor& fill, const QPen& outline = QPen(Qt::black, 1)) const;
    void Line(const QPolygonF& w, const QPen& pen) const;
    void Line(const QPointF& a, const QPointF& b, const QPen& pen) const { Line(QPolygonF{a, b}, pen); }
    // y = f(x) sampled from x1 to x2.
    void Curve(const std::function<double(double)>& f, double x1, double x2, const QPen& pen,
               int steps = 80) const;
    // An arc about the centre, angles in degrees counter-clockwise from the x axis.
    void Arc(const QPointF& centre, double radius, double fromDeg, double toDeg, const QPen& pen) const;
    // The foundation ground from x1 to x2 under y 0.
    void Foundation(double x1, double x2, double depth) const;
    // The reservoir water from x1 to the upstream face (listed upwards) at the level.
    void Reservoir(double x1, const QPolygonF& face, double level) const;
    // The point of the line a→b at the height y.
    static QPointF AtHeight(const QPointF& a, const QPointF& b, double y);
    // Short slanted strokes under the line: fixed ground, impermeable base.
    void Hatch(const QPointF& a, const QPointF& b) const;
    // A water surface from x1 to x2 with the level mark "▽" and its name above it at markX.
    void WaterLevel(double x1, double x2, double level, double markX, const QString& name,
                    Qt::PenStyle style = Qt::SolidLine) const;
    // A dimension between a and b, drawn offset pixels to the left of a→b (on screen), with
    // extension lines, arrows and the text at the middle.
    void Dimension(const QPointF& a, const QPointF& b, double offset, const QString& text) const;
    // An arrow from a to b (head at b), in figure units.
    void Arrow(const QPointF& a, const QPointF& b, const QPen& pen) const;
    // An angle mark at the vertex between two directions (degrees), with its text.
    void Angle(const QPointF& vertex, double fromDeg, double toDeg, double radius, const QString& text) const;
    // A point mark.
    void Dot(const QPointF& w, const QColor& colour = Qt::black, double radius = 2.5) const;
    // A label with markup: anchored at the point shifted by (dx, dy) pixels; align says which
    // side of the text sits at the anchor.
    void Text(const QPointF& w, const QString& text, Qt::Alignment align = Qt::AlignCenter, double dx = 0,
              double dy = 0, const QColor& colour = Qt::black) const;
    // A label at a pixel point of the painter.
    static void TextAt(QPainter& p, const QPointF& anchor, const QString& text, Qt::Alignment align,
                       const QColor& colour = Qt::black);
    // Width of a label with markup in the painter's font.
    static double TextWidth(const QPainter& p, const QString& text);
    // A label with a leader line from the point to the text placed (dx, dy) pixels away.
    void Leader(const QPointF& w, double dx, double dy, const QString& text,
                const QColor& colour = Qt::black) const;

    // Charts (frame not uniform): frame, grid lines and tick labels at the given steps.
    void Axes(double xStep, double yStep, int xDecimals, int yDecimals, const QString& xTitle,
              const QString& yTitle) const;

    // The painter's font set to the pixel size.
    static void SetFontPixels(QPainter& p, int pixels);

private:
    QPainter* m_p;
    QRectF m_area;
    QRectF m_world;
    double m_sx = 1.0;
    double m_sy = 1.0;
    double m_ox = 0.0;  // pixel x of world x = 0
    double m_oy = 0.0;  // pixel y of world y = 0
};
