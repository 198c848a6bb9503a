/*
 * Maps a figure frame with y pointing up onto a pixel rectangle and draws the shared sketch
 * elements through that mapping. The constructor fixes the scales and the pixel origin once, and
 * every drawing method converts world points with At. Positions and lengths in figure units
 * therefore scale with the area, while pen widths, arrowheads, hatch strokes and text offsets stay
 * in pixels. Each method that changes the pen or brush saves and restores the painter around it.
 * All labels go through TextAt, which splits markup into normal, subscript and superscript runs
 * and lays out the lines itself.
 */
#include "stage/reference/CFigureSketch.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "stage/controls/MarkupText.h"
#include "stage/controls/NumberText.h"

const QColor CFigureSketch::BODY(255, 226, 176);
const QColor CFigureSketch::CORE(196, 150, 108);
const QColor CFigureSketch::COVER(222, 200, 140);
const QColor CFigureSketch::FOUNDATION(214, 214, 196);
const QColor CFigureSketch::WATER(204, 230, 255);
const QColor CFigureSketch::SEEPAGE(0, 70, 230);
const QColor CFigureSketch::CONSTRUCT(0, 130, 60);
const QColor CFigureSketch::SLIP(210, 0, 0);
const QColor CFigureSketch::SHEET(20, 20, 120);
const QColor CFigureSketch::NOTE(60, 60, 60);

namespace {

// A tick value as every number is shown: a step that lands a hair below zero reads 0, not -0.
QString SketchAxisLabel(double value, int decimals) {
    return QString::fromStdWString(FormatFixed(value, decimals));
}

constexpr double kDeg = std::numbers::pi / 180.0;

// Script runs are drawn in a font of 3/4 the height, raised or lowered.
QFont ScriptFont(const QFont& font) {
    QFont small = font;
    if (font.pixelSize() > 0)
        small.setPixelSize(std::max(6, font.pixelSize() * 3 / 4));
    else
        small.setPointSizeF(font.pointSizeF() * 0.75);
    return small;
}

}  // namespace

// Example: a 400x300 area with a 40x15 world gives sx 10 and sy 20. In uniform mode both become
// 10, and the world is centred with (300 - 150) / 2 = 75 pixels added at the top.
CFigureSketch::CFigureSketch(QPainter* painter, const QRectF& area, const QRectF& world, bool uniform)
    : m_p(painter), m_area(area), m_world(world) {
    m_sx = area.width() / world.width();
    m_sy = area.height() / world.height();
    double left = area.left();
    double top = area.top();
    if (uniform) {
        const double s = std::min(m_sx, m_sy);
        left += (area.width() - s * world.width()) / 2.0;
        top += (area.height() - s * world.height()) / 2.0;
        m_sx = s;
        m_sy = s;
    }
    // world.bottom() is the largest y, so it maps to the top pixel of the drawn frame. With world
    // (0, -3, 40, 15) and sy 10, y 12 lands at the top and y -3 lands 150 pixels lower.
    m_ox = left - world.left() * m_sx;
    m_oy = top + world.bottom() * m_sy;  // world.bottom() is the largest y
}

// y is subtracted because world y grows upwards while screen y grows downwards.
QPointF CFigureSketch::At(double x, double y) const {
    return QPointF(m_ox + x * m_sx, m_oy - y * m_sy);
}

QPolygonF CFigureSketch::At(const QPolygonF& w) const {
    QPolygonF out;
    out.reserve(w.size());
    for (const QPointF& p : w)
        out << At(p);
    return out;
}

void CFigureSketch::SetFontPixels(QPainter& p, int pixels) {
    QFont f = p.font();
    f.setPixelSize(pixels);
    p.setFont(f);
}

void CFigureSketch::Polygon(const QPolygonF& w, const QColor& fill, const QPen& outline) const {
    m_p->save();
    m_p->setPen(outline);
    // A default-constructed, invalid QColor means no fill, so the same call draws outline-only
    // shapes.
    m_p->setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
    m_p->drawPolygon(At(w));
    m_p->restore();
}

void CFigureSketch::Line(const QPolygonF& w, const QPen& pen) const {
    m_p->save();
    m_p->setPen(pen);
    m_p->setBrush(Qt::NoBrush);
    m_p->drawPolyline(At(w));
    m_p->restore();
}

// steps + 1 samples are taken evenly from x1 to x2 (81 by default). Samples where f is not finite
// are dropped, and Line joins the remaining points, so a dropped stretch is spanned by one
// straight segment.
void CFigureSketch::Curve(const std::function<double(double)>& f, double x1, double x2, const QPen& pen,
                          int steps) const {
    QPolygonF pts;
    for (int i = 0; i <= steps; ++i) {
        const double x = x1 + (x2 - x1) * i / steps;
        const double y = f(x);
        if (std::isfinite(y)) pts << QPointF(x, y);
    }
    Line(pts, pen);
}

void CFigureSketch::Arc(const QPointF& centre, double radius, double fromDeg, double toDeg,
                        const QPen& pen) const {
    QPolygonF pts;
    // One segment per 2 degrees, with at least 8: a 90° arc gets 45 segments and a 10° arc gets 8.
    const int steps = std::max(8, static_cast<int>(std::abs(toDeg - fromDeg) / 2.0));
    for (int i = 0; i <= steps; ++i) {
        // Angles are measured in the y-up world, so they turn counter-clockwise on screen as well
        // after At flips y.
        const double a = (fromDeg + (toDeg - fromDeg) * i / steps) * kDeg;
        pts << QPointF(centre.x() + radius * std::cos(a), centre.y() + radius * std::sin(a));
    }
    Line(pts, pen);
}

void CFigureSketch::Foundation(double x1, double x2, double depth) const {
    Polygon(QPolygonF{{x1, 0}, {x2, 0}, {x2, -depth}, {x1, -depth}}, FOUNDATION, QPen(Qt::gray, 0.8));
}

// Linear interpolation along a→b. For a (4, 0), b (17, 10) and y 5, t is 0.5 and the point is
// (10.5, 5).
QPointF CFigureSketch::AtHeight(const QPointF& a, const QPointF& b, double y) {
    const double t = (y - a.y()) / (b.y() - a.y());
    return a + (b - a) * t;
}

// The polygon runs from (x1, level) down to x1 at the face's first height, then along the face
// points at or below the level. It ends at the point where the face crosses the level and closes
// back to the start. If no face point is above the level, every face point is used and the last
// one closes straight back to (x1, level).
void CFigureSketch::Reservoir(double x1, const QPolygonF& face, double level) const {
    QPolygonF water{{x1, level}, {x1, face.isEmpty() ? 0.0 : face.first().y()}};
    for (int i = 0; i < face.size(); ++i) {
        if (face[i].y() > level) {
            if (i > 0) water << AtHeight(face[i - 1], face[i], level);
            break;
        }
        water << face[i];
    }
    Polygon(water, WATER, Qt::NoPen);
}

void CFigureSketch::Hatch(const QPointF& a, const QPointF& b) const {
    const QPointF pa = At(a);
    const QPointF pb = At(b);
    // The length is measured in pixels; a line shorter than 1 pixel draws nothing.
    const double len = std::hypot(pb.x() - pa.x(), pb.y() - pa.y());
    if (len < 1.0) return;
    m_p->save();
    m_p->setPen(QPen(Qt::black, 1));
    m_p->drawLine(pa, pb);
    // One stroke per 7 pixels, including both ends: a 70-pixel line gets n = 10 and 11 strokes. A
    // line under 7 pixels gets n = 0 and a single stroke at a, and max(1, n) keeps the division
    // defined.
    const int n = static_cast<int>(len / 7.0);
    for (int i = 0; i <= n; ++i) {
        const QPointF q = pa + (pb - pa) * (i / static_cast<double>(std::max(1, n)));
        // Every stroke runs 5 pixels left and 6 pixels down from the line, whatever the line's
        // direction.
        m_p->drawLine(q, q + QPointF(-5, 6));
    }
    m_p->restore();
}

void CFigureSketch::WaterLevel(double x1, double x2, double level, double markX, const QString& name,
                               Qt::PenStyle style) const {
    Line(QPointF(x1, level), QPointF(x2, level), QPen(SEEPAGE, 1.2, style));
    const QPointF m = At(markX, level);
    // The mark is a downward triangle with its tip on the water surface and its base 9 pixels
    // above. Two shrinking dashes under the tip complete the level sign.
    QPolygonF tri{m + QPointF(-5, -9), m + QPointF(5, -9), m};
    m_p->save();
    m_p->setPen(QPen(SEEPAGE, 1));
    m_p->setBrush(Qt::white);
    m_p->drawPolygon(tri);
    m_p->drawLine(m + QPointF(-3, 3), m + QPointF(3, 3));
    m_p->drawLine(m + QPointF(-1.5, 6), m + QPointF(1.5, 6));
    m_p->restore();
    // The name's bottom edge sits 11 pixels above the water line, just over the triangle.
    if (!name.isEmpty()) TextAt(*m_p, m + QPointF(0, -11), name, Qt::AlignHCenter | Qt::AlignBottom, SEEPAGE);
}

void CFigureSketch::Arrow(const QPointF& a, const QPointF& b, const QPen& pen) const {
    const QPointF pa = At(a);
    const QPointF pb = At(b);
    // The angle is taken in screen pixels. The two head sides are 7 pixels long, at ±0.35 rad from
    // the shaft.
    const double ang = std::atan2(pb.y() - pa.y(), pb.x() - pa.x());
    m_p->save();
    m_p->setPen(pen);
    m_p->drawLine(pa, pb);
    m_p->setBrush(pen.color());
    const double h = 7.0;
    QPolygonF head{pb, pb - QPointF(h * std::cos(ang - 0.35), h * std::sin(ang - 0.35)),
                   pb - QPointF(h * std::cos(ang + 0.35), h * std::sin(ang + 0.35))};
    // The head is outlined with a 1-pixel pen so that a wide shaft pen does not blunt its tip.
    m_p->setPen(QPen(pen.color(), 1));
    m_p->drawPolygon(head);
    m_p->restore();
}

void CFigureSketch::Dimension(const QPointF& a, const QPointF& b, double offset, const QString& text) const {
    const QPointF pa = At(a);
    const QPointF pb = At(b);
    const double len = std::hypot(pb.x() - pa.x(), pb.y() - pa.y());
    // Coincident end points give no direction, so nothing is drawn.
    if (len < 1e-9) return;
    const QPointF u = (pb - pa) / len;
    // For a→b pointing right on screen, u is (1, 0) and n is (0, -1), which points up; a positive
    // offset then places the dimension line above the object.
    const QPointF n(u.y(), -u.x());  // to the left of a→b on screen
    const QPointF da = pa + n * offset;
    const QPointF db = pb + n * offset;
    m_p->save();
    m_p->setPen(QPen(NOTE, 0.8));
    const double sign = offset >= 0 ? 1.0 : -1.0;
    // Each extension line starts 2 pixels off the measured point and runs 3 pixels past the
    // dimension line, on the offset side.
    m_p->drawLine(pa + n * (sign * 2.0), da + n * (sign * 3.0));
    m_p->drawLine(pb + n * (sign * 2.0), db + n * (sign * 3.0));
    m_p->drawLine(da, db);
    m_p->setBrush(NOTE);
    // Heads are 6 pixels long, cut to a third of the length for short dimensions: a 12-pixel
    // dimension gets 4-pixel heads.
    const double h = std::min(6.0, len / 3.0);
    // The tip sits at each end of the dimension line, and its base lies h pixels toward the
    // middle.
    for (const auto& [tip, dir] : {std::pair{da, u}, std::pair{db, -u}}) {
        const QPointF side(dir.y() * h * 0.35, -dir.x() * h * 0.35);
        m_p->drawPolygon(QPolygonF{tip, tip + dir * h + side, tip + dir * h - side});
    }
    m_p->restore();
    // The text beside the middle of the line, on the far side from the object.
    const QPointF mid = (da + db) / 2.0 + n * (sign * 3.0);
    Qt::Alignment align;
    // A mostly vertical normal puts the text above or below the line, otherwise left or right.
    // Example: a horizontal a→b with a positive offset has n.y = -1 and gets AlignBottom, so the
    // text sits above the line.
    if (std::abs(n.y()) >= std::abs(n.x()))
        align = Qt::AlignHCenter | (n.y() * sign < 0 ? Qt::AlignBottom : Qt::AlignTop);
    else
        align = Qt::AlignVCenter | (n.x() * sign < 0 ? Qt::AlignRight : Qt::AlignLeft);
    TextAt(*m_p, mid, text, align, NOTE);
}

void CFigureSketch::Angle(const QPointF& vertex, double fromDeg, double toDeg, double radius,
                          const QString& text) const {
    Arc(vertex, radius, fromDeg, toDeg, QPen(NOTE, 0.8));
    const double mid = (fromDeg + toDeg) / 2.0 * kDeg;
    const QPointF at(vertex.x() + radius * std::cos(mid), vertex.y() + radius * std::sin(mid));
    // This is the mid-angle direction in screen terms, with y negated to match At.
    const QPointF dir(std::cos(mid), -std::sin(mid));  // on screen
    Qt::Alignment align = Qt::AlignCenter;
    if (std::abs(dir.x()) > 0.5) align = Qt::AlignVCenter | (dir.x() > 0 ? Qt::AlignLeft : Qt::AlignRight);
    // This test runs second, so it wins when both hold. At 45°, dir is (0.707, -0.707): the first
    // test gives AlignLeft, then 0.707 > 0.7 replaces it with AlignHCenter | AlignBottom.
    if (std::abs(dir.y()) > 0.7) align = Qt::AlignHCenter | (dir.y() > 0 ? Qt::AlignTop : Qt::AlignBottom);
    TextAt(*m_p, At(at) + dir * 2.0, text, align, NOTE);
}

void CFigureSketch::Dot(const QPointF& w, const QColor& colour, double radius) const {
    m_p->save();
    m_p->setPen(QPen(Qt::black, 0.8));
    m_p->setBrush(colour);
    m_p->drawEllipse(At(w), radius, radius);
    m_p->restore();
}

void CFigureSketch::Text(const QPointF& w, const QString& text, Qt::Alignment align, double dx, double dy,
                         const QColor& colour) const {
    TextAt(*m_p, At(w) + QPointF(dx, dy), text, align, colour);
}

void CFigureSketch::Leader(const QPointF& w, double dx, double dy, const QString& text,
                           const QColor& colour) const {
    const QPointF from = At(w);
    const QPointF to = from + QPointF(dx, dy);
    m_p->save();
    m_p->setPen(QPen(NOTE, 0.8));
    m_p->drawLine(from, to);
    m_p->restore();
    // The text is aligned away from the point, so a leader going left ends at the text's right
    // edge.
    const Qt::Alignment align = Qt::AlignVCenter | (dx >= 0 ? Qt::AlignLeft : Qt::AlignRight);
    TextAt(*m_p, to + QPointF(dx >= 0 ? 2 : -2, 0), text, align, colour);
}

double CFigureSketch::TextWidth(const QPainter& p, const QString& text) {
    const QFontMetricsF normal(p.font());
    const QFontMetricsF script(ScriptFont(p.font()));
    double w = 0.0;
    for (const MarkupRun& run : SplitMarkupRuns(text.toStdWString())) {
        const QString t = QString::fromStdWString(run.text);
        // Script runs are measured in the smaller font they are drawn in, so the width matches
        // what TextAt lays out.
        w += run.kind == MarkupRun::Normal ? normal.horizontalAdvance(t) : script.horizontalAdvance(t);
    }
    return w;
}

void CFigureSketch::TextAt(QPainter& p, const QPointF& anchor, const QString& text, Qt::Alignment align,
                           const QColor& colour) {
    // Lines split only at '\n'. Each line takes the height of the normal font, with or without
    // scripts.
    const QStringList lines = text.split(QLatin1Char('\n'));
    const QFontMetricsF normal(p.font());
    const QFont small = ScriptFont(p.font());
    const double lineHeight = normal.height();
    const double total = lineHeight * lines.size();
    // The text block is centred on the anchor unless AlignTop starts it there or AlignBottom ends
    // it there. Two 16-pixel lines centred at y 100 start at y 84.
    double top = anchor.y() - total / 2.0;
    if (align & Qt::AlignTop) top = anchor.y();
    if (align & Qt::AlignBottom) top = anchor.y() - total;
    p.save();
    p.setPen(colour);
    const QFont base = p.font();
    for (const QString& line : lines) {
        const double width = TextWidth(p, line);
        double x = anchor.x() - width / 2.0;
        if (align & Qt::AlignLeft) x = anchor.x();
        if (align & Qt::AlignRight) x = anchor.x() - width;
        // All runs of a line share this baseline; script runs are shifted from it.
        const double baseline = top + normal.ascent();
        for (const MarkupRun& run : SplitMarkupRuns(line.toStdWString())) {
            const QString t = QString::fromStdWString(run.text);
            if (run.kind == MarkupRun::Normal) {
                // The base font is set again for each normal run because a preceding script run
                // left the small font on the painter.
                p.setFont(base);
                p.drawText(QPointF(x, baseline), t);
                x += normal.horizontalAdvance(t);
            } else {
                p.setFont(small);
                const double shift =
                    run.kind == MarkupRun::Subscript ? normal.ascent() * 0.3 : -normal.ascent() * 0.45;
                p.drawText(QPointF(x, baseline + shift), t);
                x += QFontMetricsF(small).horizontalAdvance(t);
            }
        }
        top += lineHeight;
    }
    p.restore();
}

void CFigureSketch::Axes(double xStep, double yStep, int xDecimals, int yDecimals, const QString& xTitle,
                         const QString& yTitle) const {
    // The world's left/bottom (largest y) maps to the plot's top-left pixel, so normalized() gives
    // the frame rectangle.
    const QRectF plot(At(m_world.left(), m_world.bottom()), At(m_world.right(), m_world.top()));
    m_p->save();
    m_p->setPen(QPen(QColor(205, 205, 205), 1));
    const double eps = 1e-9;
    // Grid lines start one step in and stop eps short of the far edge, so the frame is not drawn
    // twice. The eps also absorbs rounding as the step accumulates.
    for (double x = m_world.left() + xStep; x < m_world.right() - eps; x += xStep)
        m_p->drawLine(At(x, m_world.top()), At(x, m_world.bottom()));
    for (double y = m_world.top() + yStep; y < m_world.bottom() - eps; y += yStep)
        m_p->drawLine(At(m_world.left(), y), At(m_world.right(), y));
    m_p->setPen(QPen(Qt::black, 1));
    m_p->setBrush(Qt::NoBrush);
    m_p->drawRect(plot.normalized());
    m_p->restore();
    // Tick labels include both edges. The eps lets the last one count even when repeated additions
    // leave it a hair over, such as 0.1 added ten times.
    for (double x = m_world.left(); x <= m_world.right() + eps; x += xStep)
        TextAt(*m_p, At(x, m_world.top()) + QPointF(0, 4), SketchAxisLabel(x, xDecimals),
               Qt::AlignHCenter | Qt::AlignTop);
    for (double y = m_world.top(); y <= m_world.bottom() + eps; y += yStep)
        TextAt(*m_p, At(m_world.left(), y) + QPointF(-5, 0), SketchAxisLabel(y, yDecimals),
               Qt::AlignRight | Qt::AlignVCenter);
    const QFontMetricsF fm(m_p->font());
    // The x title sits one line height plus 6 pixels below the axis, under the tick labels that
    // start 4 pixels below it.
    TextAt(*m_p, At(m_world.center().x(), m_world.top()) + QPointF(0, 6 + fm.height()), xTitle,
           Qt::AlignHCenter | Qt::AlignTop);
    // The y title reads upwards beside the tick labels.
    m_p->save();
    const QPointF c = At(m_world.left(), m_world.center().y());
    double widest = 0.0;
    // The widest y tick label decides how far left the rotated title goes, so the two never
    // overlap.
    for (double y = m_world.top(); y <= m_world.bottom() + eps; y += yStep)
        widest = std::max(widest, TextWidth(*m_p, SketchAxisLabel(y, yDecimals)));
    // Translating to the title's centre and rotating by -90 makes the text read bottom to top. The
    // centre sits 12 pixels plus half a line height left of the widest tick label.
    m_p->translate(c.x() - widest - 12 - fm.height() / 2.0, c.y());
    m_p->rotate(-90);
    TextAt(*m_p, QPointF(0, 0), yTitle, Qt::AlignCenter);
    m_p->restore();
}
