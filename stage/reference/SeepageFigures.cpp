/*
 * Draws the reference sketches of seepage lines through dam bodies with QPainter: one routine per
 * body type, plus the point C threshold figure and the bentonite factor figure. Each routine
 * builds a CFigureSketch that maps a fixed data rectangle onto the given area and lays out the
 * section. It then constructs the seepage line from basic parabolas about a focus, numerical root
 * searches and cubic joins, and finally adds dots, labels, dimensions and formula text. Root
 * searches go through FirstRoot, which scans for a sign change and refines it with Root; callers
 * substitute a fixed parameter whenever it returns NaN. DrawSeepageConstruction picks the routine
 * by body type, and BentoniteCurveFactor supplies the factor plotted in the bentonite chart.
 */
#include "stage/reference/SeepageFigures.h"

#include <cmath>
#include <functional>
#include <limits>
#include <numbers>

#include <QPainter>

#include "core/seepage/CPrmCalc.h"
#include "stage/reference/BentoniteFigures.h"
#include "stage/reference/CFigureSketch.h"

namespace {

using SeepageFiguresS = CFigureSketch;
// Converts degrees to radians; Unit and every angle conversion below multiply or divide by it.
constexpr double kSeepageFiguresDeg = std::numbers::pi / 180.0;
// Marks heights where a parabola has no real value; FirstRoot never treats a sample that is not
// finite as a crossing.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A basic parabola with its focus, opening upstream: (y − yf)² = 2 y0 (xv − x), xv = xf + y0 / 2.
struct Parabola {
    // The curve is symmetric about the horizontal line through the focus, and only the upper
    // branch is ever evaluated by Y.
    QPointF focus;
    // Height of the curve above the focus at the focus's own x, since Y(focus.x) = focus.y + y0.
    // With focus (84, 0) and y0 = 2, Xv is 85 and Y(84) = √(2·2·1) = 2.
    double y0 = 1.0;
    // The vertex lies half of y0 downstream of the focus, and Y is real only for x ≤ Xv.
    double Xv() const { return focus.x() + y0 / 2.0; }
    double Y(double x) const {
        // For x past the vertex the radicand is negative and NaN is returned instead of a height.
        const double r = 2.0 * y0 * (Xv() - x);
        return r >= 0.0 ? focus.y() + std::sqrt(r) : kNaN;
    }
    // Inverse of Y on either branch; unlike Y it is defined for every height.
    double X(double y) const {
        const double dy = y - focus.y();
        return Xv() - dy * dy / (2.0 * y0);
    }
    // Unit direction along the curve towards the focus side (x growing).
    QPointF Dir(double x) const {
        // The slope comes from differentiating the equation: dy/dx = −y0 / (y − yf).
        const double dy = Y(x) - focus.y();
        // At the vertex the slope is unbounded, and past it Y is NaN; in both cases the test fails
        // and a steep fixed slope of −50 is used.
        const QPointF d(1.0, dy > 1e-9 ? -y0 / dy : -50.0);
        // Normalised, because Join scales each direction by a third of the chord and needs unit
        // vectors for that spacing to hold.
        return d / std::hypot(d.x(), d.y());
    }
};

// Unit vector at an angle in degrees, measured counterclockwise from +x.
QPointF Unit(double deg) {
    return QPointF(std::cos(deg * kSeepageFiguresDeg), std::sin(deg * kSeepageFiguresDeg));
}

double Length(const QPointF& v) {
    return std::hypot(v.x(), v.y());
}

// The root of g between t0 and t1 (g changes its sign there), by halving.
double Root(const std::function<double(double)>& g, double t0, double t1) {
    // Bisection. It keeps the half whose ends differ in sign and tracks g at the left end; 60
    // halvings shrink the bracket by 2⁶⁰. The bracket must straddle a sign change, or the result
    // slides to one end.
    double g0 = g(t0);
    for (int i = 0; i < 60; ++i) {
        const double tm = (t0 + t1) / 2.0;
        const double gm = g(tm);
        if ((gm < 0.0) == (g0 < 0.0)) {
            t0 = tm;
            g0 = gm;
        } else {
            t1 = tm;
        }
    }
    return (t0 + t1) / 2.0;
}

// The first t in [t0, t1] where g changes its sign, or NaN.
double FirstRoot(const std::function<double(double)>& g, double t0, double t1, int steps = 400) {
    // Samples g at steps + 1 evenly spaced points and hands the first bracketing interval to Root,
    // so with several crossings the one nearest t0 wins.
    double prev = g(t0);
    for (int i = 1; i <= steps; ++i) {
        const double a = t0 + (t1 - t0) * (i - 1) / steps;
        const double b = t0 + (t1 - t0) * i / steps;
        const double cur = g(b);
        // An interval with a non-finite end, such as a parabola height past the vertex, is
        // skipped. A zero counts with the non-positive side.
        if (std::isfinite(prev) && std::isfinite(cur) && (prev <= 0.0) != (cur <= 0.0)) return Root(g, a, b);
        prev = cur;
    }
    // Every caller tests for NaN and falls back to a fixed parameter.
    return kNaN;
}

// A smooth join from a (leaving along dirA) to b (arriving along dirB), as a cubic curve.
QPolygonF Join(const QPointF& a, const QPointF& dirA, const QPointF& b, const QPointF& dirB) {
    // The control points sit a third of the chord along each direction, so the curve leaves a
    // tangent to dirA and reaches b tangent to dirB.
    const double k = Length(b - a) / 3.0;
    const QPointF c1 = a + dirA * k;
    const QPointF c2 = b - dirB * k;
    QPolygonF pts;
    // 25 samples from t = 0 to 1 in steps of 1/24, both ends included, so the join meets the
    // neighbouring polylines exactly.
    for (int i = 0; i <= 24; ++i) {
        const double t = i / 24.0;
        const double u = 1.0 - t;
        pts << a * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + b * (t * t * t);
    }
    return pts;
}

// The parabola from x1 to x2 as points.
QPolygonF ParabolaPoints(const Parabola& par, double x1, double x2, int steps = 60) {
    // Points where Y is NaN are dropped, so a range running past the vertex ends at the last real
    // sample.
    QPolygonF pts;
    for (int i = 0; i <= steps; ++i) {
        const double x = x1 + (x2 - x1) * i / steps;
        const double y = par.Y(x);
        if (std::isfinite(y)) pts << QPointF(x, y);
    }
    return pts;
}

// The basic parabola from the height y1 down to its vertex, dashed.
void DashedParabola(const SeepageFiguresS& s, const Parabola& par, double y1) {
    // Samples by height rather than x, because X is defined everywhere. i = 0 gives y1, and i = 80
    // gives the focus height, where X returns the vertex.
    QPolygonF pts;
    for (int i = 0; i <= 80; ++i) {
        const double y = par.focus.y() + (y1 - par.focus.y()) * (1.0 - i / 80.0);
        pts << QPointF(par.X(y), y);
    }
    s.Line(pts, QPen(SeepageFiguresS::CONSTRUCT, 1, Qt::DashLine));
}

// The foundation, the reservoir up to the level on the upstream face, the body and its zone.
void Section(const SeepageFiguresS& s, const QPolygonF& outline, const QPolygonF& zone, double level) {
    // Parts are painted in this order, so the body covers the reservoir where they overlap and the
    // zone is painted over the body.
    s.Foundation(0, 98, 5);
    // The first two outline points are taken as the upstream face the water stands against.
    s.Reservoir(0, QPolygonF{outline[0], outline[1]}, level);
    s.Polygon(outline, SeepageFiguresS::BODY);
    // An empty zone polygon draws a section with no separate zone.
    if (!zone.isEmpty()) s.Polygon(zone, SeepageFiguresS::CORE);
}

QPen SeepagePen() {
    return QPen(SeepageFiguresS::SEEPAGE, 2.2);
}

void Formulas(QPainter& p, const QPointF& topLeft, const QStringList& lines) {
    // The line pitch is the font height plus 5 pixels, so the lines cannot overlap at any font
    // size.
    const double step = QFontMetricsF(p.font()).height() + 5;
    for (int i = 0; i < lines.size(); ++i)
        SeepageFiguresS::TextAt(p, topLeft + QPointF(0, i * step), lines[i], Qt::AlignLeft | Qt::AlignTop,
                                SeepageFiguresS::NOTE);
}

// ---- 均一型 ----

void Uniform(QPainter& p, const QRectF& area) {
    // Every section uses the data rectangle x −2 to 102, y −24 to 36, so the coordinates below
    // share units across figures.
    const SeepageFiguresS s(&p, area, QRectF(-2, -24, 104, 60));
    const QPointF toeU(10, 0), crestL(42, 24), crestR(52, 24), A(82, 0);
    const double H = 20.0;
    Section(s, QPolygonF{toeU, crestL, crestR, A}, QPolygonF(), H);
    const QPointF B = SeepageFiguresS::AtHeight(toeU, crestL, H);
    // l1 is the horizontal span from the upstream toe to B, and l2 the span from B to the focus A
    // at the downstream toe.
    const double l1 = B.x() - toeU.x();
    const double l2 = A.x() - B.x();
    const double d = 0.3 * l1 + l2;
    const double h = H - A.y();
    // This y0 makes the parabola about A pass through (A.x − d, h), since substituting gives h² =
    // y0² + 2·y0·d. For example, d = 40 and h = 20 give y0 = √2000 − 40 ≈ 4.72.
    Parabola par{A, std::sqrt(d * d + h * h) - d};
    // The start point lies 0.3·l1 upstream of B at the reservoir level, so d is measured from it
    // to A.
    const QPointF start(B.x() - 0.3 * l1, H);
    // Discharge face and its angle.
    const double alpha = std::atan2(crestR.y() - A.y(), A.x() - crestR.x());
    const QPointF up = (crestR - A) / Length(crestR - A);  // up the face from the focus
    // Distance from the focus along the face to where the parabola crosses it, from the parabola's
    // polar form about the focus. P below is that crossing.
    const double aDa = par.y0 / (1.0 - std::cos(alpha));
    double c = CPrmCalc::GetC(alpha);
    // A non-finite result, or one outside [0, 1], becomes 0.3, so C stays on the face between A
    // and P.
    if (!std::isfinite(c) || c < 0.0 || c > 1.0) c = 0.3;
    const double da = c * aDa;
    const QPointF P = A + up * aDa;
    // C lies Δa = c·(a + Δa) below P along the face.
    const QPointF C = A + up * (aDa - da);
    // Entrance: perpendicular to the upstream face, joining the parabola at E.
    const double faceDeg = std::atan2(crestL.y() - toeU.y(), crestL.x() - toeU.x()) / kSeepageFiguresDeg;
    // Rotating the upstream face direction by −90° gives the normal pointing into the body, along
    // which the line enters at B.
    const QPointF inDir = Unit(faceDeg - 90.0);
    // Walks along that normal for the first point whose x reaches the parabola's x at the same
    // height. If none is found within 20 units, 2 units is used.
    const double tD =
        FirstRoot([&](double t) { return (B + inDir * t).x() - par.X((B + inDir * t).y()); }, 0.0, 20.0);
    const QPointF D = B + inDir * (std::isfinite(tD) ? tD : 2.0);
    // E is placed downstream of D by the length BD, giving the join from B room to bend onto the
    // parabola.
    const double ex = D.x() + Length(D - B);
    const QPointF E(ex, par.Y(ex));
    // T is taken da short of P's x; from T the line leaves the parabola and bends into C along the
    // face.
    const double tx = P.x() - da;
    const QPointF T(tx, par.Y(tx));
    DashedParabola(s, par, H);
    // The points follow this order: reservoir level, B, join to E, parabola to T, join arriving at
    // C down the face, then A and along the base to x = 96.
    QPolygonF line{{0, H}, B};
    line << Join(B, inDir, E, par.Dir(E.x())) << ParabolaPoints(par, E.x(), T.x())
         << Join(T, par.Dir(T.x()), C, -up) << A << QPointF(96, 0);
    s.Line(line, SeepagePen());
    s.WaterLevel(0, B.x(), H, 5, QStringLiteral("H"));
    // Points.
    for (const QPointF& q : {B, A, C, start, P})
        s.Dot(q, q == P || q == start ? SeepageFiguresS::CONSTRUCT : Qt::white);
    s.Text(B, QStringLiteral("点B"), Qt::AlignRight | Qt::AlignTop, -4, 3);
    s.Text(A, QStringLiteral("点A (焦点)"), Qt::AlignLeft | Qt::AlignTop, 3, 3);
    s.Text(C, QStringLiteral("点C"), Qt::AlignRight | Qt::AlignVCenter, -7, 0);
    s.Leader(QPointF(par.X(8.0), 8.0), -70, 34, QStringLiteral("基本放物線"), SeepageFiguresS::CONSTRUCT);
    s.Leader(QPointF(60, par.Y(60)), 30, -44, QStringLiteral("浸潤線"), SeepageFiguresS::SEEPAGE);
    // Dimensions.
    s.Dimension(start, B, 12, QStringLiteral("0.3 l{_1}"));
    // Dimension rows sit at y = 29 above the crest and y = −9 below the base.
    const double yd = 29.0;
    s.Line(QPointF(A.x(), A.y()), QPointF(A.x(), yd), QPen(SeepageFiguresS::NOTE, 0.6, Qt::DotLine));
    s.Line(start, QPointF(start.x(), yd), QPen(SeepageFiguresS::NOTE, 0.6, Qt::DotLine));
    s.Dimension(QPointF(start.x(), yd), QPointF(A.x(), yd), 0, QStringLiteral("d = 0.3 l{_1} + l{_2}"));
    const double yl = -9.0;
    s.Line(B, QPointF(B.x(), yl), QPen(SeepageFiguresS::NOTE, 0.6, Qt::DotLine));
    s.Line(toeU, QPointF(toeU.x(), yl), QPen(SeepageFiguresS::NOTE, 0.6, Qt::DotLine));
    s.Line(A, QPointF(A.x(), yl), QPen(SeepageFiguresS::NOTE, 0.6, Qt::DotLine));
    s.Dimension(QPointF(toeU.x(), yl), QPointF(B.x(), yl), 0, QStringLiteral("l{_1}"));
    s.Dimension(QPointF(B.x(), yl), QPointF(A.x(), yl), 0, QStringLiteral("l{_2}"));
    s.Line(QPointF(B.x(), H), QPointF(94, H), QPen(SeepageFiguresS::NOTE, 0.6, Qt::DotLine));
    s.Dimension(QPointF(92, H), QPointF(92, 0), 0, QStringLiteral("h"));
    // Marks y0 as the parabola's height above the focus at A's x.
    s.Line(QPointF(A.x(), par.y0), QPointF(88, par.y0), QPen(SeepageFiguresS::NOTE, 0.6, Qt::DotLine));
    s.Dimension(QPointF(87, par.y0), QPointF(87, 0), 0, QStringLiteral("y{_0}"));
    s.Dimension(A, C, -8, QStringLiteral("a"));
    s.Dimension(C, P, -8, QStringLiteral("Δa"));
    // The arc runs from the face direction, 180° − α, to the base direction, 180°.
    s.Angle(A, 180.0 - alpha / kSeepageFiguresDeg, 180.0, 7.0, QStringLiteral("α"));
    Formulas(p, s.At(0, -12),
             {QStringLiteral("y{_0} = √(d{^2} + h{^2}) − d ,   α ≧ 30° : a + Δa = y{_0} / (1 − cos α)"),
              QStringLiteral("α < 30° : a = d / cos α − √(d{^2} / cos{^2}α − h{^2} / sin{^2}α)")});
}

// ---- 傾斜遮水ゾーン型 ----

void Inclined(QPainter& p, const QRectF& area, bool fillDam) {
    const SeepageFiguresS s(&p, area, QRectF(-2, -24, 104, 60));
    const QPointF toeU(6, 0), crestL(44, 24), crestR(52, 24), G(84, 0);
    // Corners of the impermeable zone; zd and zdTop form its downstream face.
    const QPointF zu(16, 0), zuTop(46, 21), zdTop(51, 21), zd(36, 0);
    const double H = 18.0;
    Section(s, QPolygonF{toeU, crestL, crestR, G}, QPolygonF{zu, zuTop, zdTop, zd}, H);
    const QPointF inflow = SeepageFiguresS::AtHeight(toeU, crestL, H);
    const QPointF V = SeepageFiguresS::AtHeight(zu, zuTop, H);
    const QPointF W = SeepageFiguresS::AtHeight(zd, zdTop, H);
    // Bd is the zone's base width and w its width at the level H, and R is their mean. Here Bd is
    // 20, so w = 6 would give R = 13.
    const double Bd = zd.x() - zu.x();
    const double w = W.x() - V.x();
    const double R = (Bd + w) / 2.0;
    const QPointF uUp = (zuTop - zu) / Length(zuTop - zu);
    // O lies R back down the zone's upstream face from V, so the arc about O starts at V.
    const QPointF O = V - uUp * R;
    // Point C: the highest crossing of the arc with the zone's downstream face.
    const double tc = FirstRoot(
        [&](double t) {
            const QPointF q = zdTop + (zd - zdTop) * t;
            return Length(q - O) - R;
        },
        0.0, 1.0);
    const QPointF C = zdTop + (zd - zdTop) * (std::isfinite(tc) ? tc : 0.5);
    // Angles of V and C about O, in degrees; the arc below is sampled linearly between them.
    const double degV = std::atan2(V.y() - O.y(), V.x() - O.x()) / kSeepageFiguresDeg;
    const double degC = std::atan2(C.y() - O.y(), C.x() - O.x()) / kSeepageFiguresDeg;
    // The downstream parabola and the join from C.
    const Parabola par{G, 1.0};
    // With degV above degC the arc runs clockwise, so degC − 90° is its direction on leaving C.
    const QPointF tanC = Unit(degC - 90.0);
    // Follows that tangent up to 30 units to where it drops onto the parabola. Without a crossing,
    // X falls back to the parabola point at C's height.
    const double tx =
        FirstRoot([&](double t) { return (C + tanC * t).y() - par.Y((C + tanC * t).x()); }, 0.0, 30.0);
    QPolygonF line{{0, H}, inflow, V};
    for (int i = 0; i <= 30; ++i) {
        const double a = (degV + (degC - degV) * i / 30.0) * kSeepageFiguresDeg;
        line << O + QPointF(std::cos(a), std::sin(a)) * R;
    }
    const QPointF X = std::isfinite(tx) ? C + tanC * tx : QPointF(par.X(C.y()), C.y());
    // Same spacing as the uniform case: E lies the length CX past X.
    const double ex = X.x() + Length(X - C);
    const QPointF E(ex, par.Y(ex));
    // Finds where the parabola meets the downstream face between E and G. The face's x is
    // interpolated from y = 0 at G to crestR.y at crestR, so the base must lie at y = 0.
    const double xExit = FirstRoot(
        [&](double x) {
            const double y = par.Y(x);
            return x - (crestR.x() + (G.x() - crestR.x()) * (crestR.y() - y) / crestR.y());
        },
        E.x(), G.x());
    line << Join(C, tanC, E, par.Dir(E.x()));
    // Without a crossing, the parabola runs on to G itself.
    const double xEnd = std::isfinite(xExit) ? xExit : G.x();
    line << ParabolaPoints(par, E.x(), xEnd) << G << QPointF(96, 0);
    // Construction: radius lines, the perpendicular EF.
    const QPen construct(SeepageFiguresS::CONSTRUCT, 1, Qt::DashLine);
    s.Line(QPolygonF{V, O, C}, construct);
    // nDown points up the zone's downstream face, and perp is that direction turned a quarter
    // counterclockwise, pointing upstream into the zone.
    const QPointF nDown = (zdTop - zd) / Length(zdTop - zd);
    const QPointF perp(-nDown.y(), nDown.x());
    // The first point along perp from zd, within 40 units, that reaches the zone's upstream face
    // gives F. If none is found, F is 10 units out; zd–F is the length labelled c.
    const double tf = FirstRoot(
        [&](double t) {
            const QPointF q = zd + perp * t;
            return q.x() - SeepageFiguresS::AtHeight(zu, zuTop, q.y()).x();
        },
        0.0, 40.0);
    const QPointF F = zd + perp * (std::isfinite(tf) ? tf : 10.0);
    s.Line(zd, F, construct);
    // Construction parabola drawn from 12 units before X to its vertex at G.x + y0 / 2.
    s.Line(ParabolaPoints(par, X.x() - 12, G.x() + par.y0 / 2.0),
           QPen(SeepageFiguresS::CONSTRUCT, 1, Qt::DashLine));
    s.Line(line, SeepagePen());
    s.WaterLevel(0, inflow.x(), H, 5, QStringLiteral("H"));
    // O is a construction point; the others are white.
    for (const QPointF& q : {inflow, V, C, G, O})
        s.Dot(q, q == O ? SeepageFiguresS::CONSTRUCT : Qt::white);
    s.Text(inflow, QStringLiteral("流入"), Qt::AlignRight | Qt::AlignBottom, -3, -3);
    // V carries the label 点B and zd the label E; the point E computed above gets no label.
    s.Text(V, QStringLiteral("点B"), Qt::AlignRight | Qt::AlignBottom, -4, -3);
    s.Text(C, QStringLiteral("点C"), Qt::AlignLeft | Qt::AlignVCenter, 6, -4);
    s.Text(G, QStringLiteral("点G"), Qt::AlignLeft | Qt::AlignTop, 3, 3);
    s.Text(O, QStringLiteral("O"), Qt::AlignRight | Qt::AlignTop, -3, 2);
    s.Text((O + V) / 2.0, QStringLiteral("R"), Qt::AlignRight | Qt::AlignBottom, -2, -1,
           SeepageFiguresS::CONSTRUCT);
    // The L label sits just outside the arc at its mid-angle.
    s.Text(O + Unit((degV + degC) / 2.0) * (R + 0.5), QStringLiteral("L"), Qt::AlignLeft | Qt::AlignVCenter,
           3, 0, SeepageFiguresS::SEEPAGE);
    s.Text(zd, QStringLiteral("E"), Qt::AlignLeft | Qt::AlignTop, 2, 2, SeepageFiguresS::CONSTRUCT);
    s.Text(F, QStringLiteral("F"), Qt::AlignRight | Qt::AlignBottom, -2, -1, SeepageFiguresS::CONSTRUCT);
    s.Text((zd + F) / 2.0, QStringLiteral("c"), Qt::AlignLeft | Qt::AlignBottom, 2, -2,
           SeepageFiguresS::CONSTRUCT);
    s.Leader(QPointF(30, 2.5), -60, 22, QStringLiteral("遮水性ゾーン"));
    s.Text(QPointF(68, 2.5), QStringLiteral("堤体 (ランダム)"), Qt::AlignCenter);
    // θ1 and θ2 run from the horizontal to the zone's upstream and downstream faces.
    s.Angle(zu, 0.0, std::atan2(uUp.y(), uUp.x()) / kSeepageFiguresDeg, 6.0, QStringLiteral("θ{_1}"));
    s.Angle(zd, 0.0, std::atan2(nDown.y(), nDown.x()) / kSeepageFiguresDeg, 4.0, QStringLiteral("θ{_2}"));
    // Dimensions.
    const double yl = -9.0;
    for (const QPointF& q : {zu, zd})
        s.Line(q, QPointF(q.x(), yl), QPen(SeepageFiguresS::NOTE, 0.6, Qt::DotLine));
    s.Dimension(QPointF(zu.x(), yl), QPointF(zd.x(), yl), 0, QStringLiteral("B{_d}"));
    s.Dimension(V, W, 30, QStringLiteral("w"));
    s.Line(W, QPointF(92, H), QPen(SeepageFiguresS::NOTE, 0.6, Qt::DotLine));
    s.Line(C, QPointF(88, C.y()), QPen(SeepageFiguresS::NOTE, 0.6, Qt::DotLine));
    s.Dimension(QPointF(91, H), QPointF(91, 0), 0, QStringLiteral("h{_1}"));
    s.Dimension(QPointF(87, C.y()), QPointF(87, 0), 0, QStringLiteral("h{_2}"));
    // fillDam changes only the second formula line; the drawn geometry is the same either way.
    Formulas(
        p, s.At(0, -12),
        {QStringLiteral("R = (B{_d} + w) / 2 ,   q' = k{_1} (h{_1} / sinθ{_1} + h{_2} / sinθ{_2}) (h{_1} − "
                        "h{_2} / 2) / (L + c)"),
         fillDam ? QStringLiteral("下流側の基本放物線 :  y{_0} = h{_2} × k{_1} / k{_2}   (焦点 点G)")
                 : QStringLiteral("下流側の基本放物線 :  y{_0} = q' / k{_2}   (焦点 点G)")});
}

// ---- 中心遮水ゾーン型 ----

void Central(QPainter& p, const QRectF& area) {
    const SeepageFiguresS s(&p, area, QRectF(-2, -24, 104, 60));
    const QPointF toeU(8, 0), crestL(44, 24), crestR(54, 24), D(86, 0);
    const QPointF cu(38, 0), cuTop(46, 24), cdTop(52, 24), M(60, 0);
    const double H = 20.0;
    Section(s, QPolygonF{toeU, crestL, crestR, D}, QPolygonF{cu, cuTop, cdTop, M}, H);
    const QPointF inflow = SeepageFiguresS::AtHeight(toeU, crestL, H);
    // B lies on the core's upstream face. l1, l2, d and h follow the uniform construction, with
    // the core's toe M as the focus.
    const QPointF B = SeepageFiguresS::AtHeight(cu, cuTop, H);
    const double l1 = B.x() - cu.x();
    const double l2 = M.x() - B.x();
    const double d = 0.3 * l1 + l2;
    const double h = H - M.y();
    const Parabola core{M, std::sqrt(d * d + h * h) - d};
    const double alpha = std::atan2(cdTop.y() - M.y(), M.x() - cdTop.x());
    const QPointF up = (cdTop - M) / Length(cdTop - M);
    const double aDa = core.y0 / (1.0 - std::cos(alpha));
    double c = CPrmCalc::GetC(alpha);
    // Same clamp as the uniform case, but with 0.2 as the fallback.
    if (!std::isfinite(c) || c < 0.0 || c > 1.0) c = 0.2;
    const QPointF P = M + up * aDa;
    // C sits c·(a + Δa) below P along the core's downstream face.
    const QPointF C = M + up * (aDa * (1.0 - c));
    const double faceDeg = std::atan2(cuTop.y() - cu.y(), cuTop.x() - cu.x()) / kSeepageFiguresDeg;
    const QPointF inDir = Unit(faceDeg - 90.0);
    const double tD =
        FirstRoot([&](double t) { return (B + inDir * t).x() - core.X((B + inDir * t).y()); }, 0.0, 10.0);
    const QPointF Dp = B + inDir * (std::isfinite(tD) ? tD : 1.0);
    // E is capped half a unit short of P's x, so it stays on the parabola ahead of the exit.
    const double ex = std::min(Dp.x() + Length(Dp - B), P.x() - 0.5);
    const QPointF E(ex, core.Y(ex));
    // T never lies before E. When they coincide, the parabola segment below is skipped and the two
    // joins meet at one point.
    const double tx = std::max(E.x(), P.x() - c * aDa);
    const QPointF T(tx, core.Y(tx));
    // The downstream parabola: y0' = (k1 / k2) y0, here for k2 / k1 = 10.
    const Parabola down{D, core.y0 / 10.0};
    // Steps down the core face from C until it meets the downstream parabola. If none is found
    // within 30 units, 1 unit down the face is used.
    const double tr = FirstRoot(
        [&](double t) {
            const QPointF q = C - up * t;
            return q.y() - down.Y(q.x());
        },
        0.0, 30.0);
    const QPointF R1 = C - up * (std::isfinite(tr) ? tr : 1.0);
    // E2 lies 3 units downstream of R1 on the downstream parabola.
    const double e2x = R1.x() + 3.0;
    const QPointF E2(e2x, down.Y(e2x));
    DashedParabola(s, core, H);
    s.Line(ParabolaPoints(down, R1.x() - 6, down.Xv()), QPen(SeepageFiguresS::CONSTRUCT, 1, Qt::DashLine));
    QPolygonF line{{0, H}, inflow, B};
    line << Join(B, inDir, E, core.Dir(E.x()));
    if (T.x() > E.x()) line << ParabolaPoints(core, E.x(), T.x());
    line << Join(T, core.Dir(T.x()), C, -up);
    // From C the line runs straight down the core face to R1, joins the downstream parabola at E2,
    // then reaches D and runs along the base.
    line << R1 << Join(R1, -up, E2, down.Dir(E2.x())) << ParabolaPoints(down, E2.x(), D.x()) << D
         << QPointF(96, 0);
    s.Line(line, SeepagePen());
    s.WaterLevel(0, inflow.x(), H, 5, QStringLiteral("H"));
    for (const QPointF& q : {inflow, B, C, D, M})
        s.Dot(q, Qt::white);
    s.Text(inflow, QStringLiteral("流入"), Qt::AlignRight | Qt::AlignBottom, -3, -3);
    s.Text(B, QStringLiteral("点B"), Qt::AlignRight | Qt::AlignTop, -8, 2);
    s.Text(C, QStringLiteral("点C"), Qt::AlignLeft | Qt::AlignBottom, 5, -2);
    s.Text(D, QStringLiteral("点D"), Qt::AlignLeft | Qt::AlignTop, 3, 3);
    s.Text(M, QStringLiteral("焦点"), Qt::AlignRight | Qt::AlignTop, -3, 3);
    s.Text(QPointF(49, 4), QStringLiteral("遮水性\nゾーン"), Qt::AlignCenter);
    s.Text(QPointF(24, 3), QStringLiteral("堤体 (ランダム)"), Qt::AlignCenter);
    s.Leader(QPointF(core.X(6.0), 6.0), -120, 44, QStringLiteral("遮水性ゾーン内の基本放物線 (y{_0})"),
             SeepageFiguresS::CONSTRUCT);
    s.Leader(QPointF(80, down.Y(80)), -6, -112, QStringLiteral("下流側の基本放物線 (y{_0}')"),
             SeepageFiguresS::CONSTRUCT);
    const double yl = -9.0;
    for (const QPointF& q : {cu, B, M})
        s.Line(q, QPointF(q.x(), yl), QPen(SeepageFiguresS::NOTE, 0.6, Qt::DotLine));
    s.Dimension(QPointF(cu.x(), yl), QPointF(B.x(), yl), 0, QStringLiteral("l{_1}"));
    s.Dimension(QPointF(B.x(), yl), QPointF(M.x(), yl), 0, QStringLiteral("l{_2}"));
    s.Line(QPointF(B.x(), H), QPointF(94, H), QPen(SeepageFiguresS::NOTE, 0.6, Qt::DotLine));
    s.Dimension(QPointF(93, H), QPointF(93, 0), 0, QStringLiteral("h"));
    s.Angle(M, 180.0 - alpha / kSeepageFiguresDeg, 180.0, 4.0, QStringLiteral("α"));
    Formulas(p, s.At(0, -12),
             {QStringLiteral("遮水性ゾーン内は均一型と同じ方法 :  d = 0.3 l{_1} + l{_2} ,  y{_0} = √(d{^2} + "
                             "h{^2}) − d"),
              QStringLiteral("下流側の基本放物線 :  y{_0}' = (k{_1} / k{_2}) × y{_0}   (焦点 点D)")});
}

// ---- 表面遮水壁型 ----

void FaceWall(QPainter& p, const QRectF& area) {
    const SeepageFiguresS s(&p, area, QRectF(-2, -24, 104, 60));
    const QPointF toeU(12, 0), crestL(44, 24), crestR(54, 24), toeD(84, 0);
    const double H = 20.0;
    Section(s, QPolygonF{toeU, crestL, crestR, toeD}, QPolygonF(), H);
    // The wall on the upstream face, drawn thick.
    const QPointF n = Unit(std::atan2(24.0, 32.0) / kSeepageFiguresDeg - 90.0);
    // The wall is a band 1.2 units thick laid along the face.
    s.Polygon(QPolygonF{toeU, crestL, crestL + n * 1.2, toeU + n * 1.2}, QColor(90, 90, 90),
              QPen(Qt::black, 0.8));
    const QPointF B = SeepageFiguresS::AtHeight(toeU, crestL, H);
    // The seepage line stops at B; nothing is drawn inside the body.
    s.Line(QPolygonF{{0, H}, B}, SeepagePen());
    s.WaterLevel(0, B.x(), H, 5, QStringLiteral("H"));
    s.Dot(B, Qt::white);
    s.Leader(QPointF(22, 7.5), -20, -100, QStringLiteral("表面遮水壁"));
    s.Leader(B, 6, -46, QStringLiteral("浸潤線は貯水面を上流側法面 (遮水壁) まで"), SeepageFiguresS::SEEPAGE);
    s.Text(QPointF(56, 8), QStringLiteral("堤体内に浸潤線は生じない"), Qt::AlignCenter);
    Formulas(p, s.At(0, -10),
             {QStringLiteral("表面遮水壁型では、遮水壁より下流側の堤体内に浸潤線を引かない。")});
}

}  // namespace

// ---- ベントナイトシート工法 ----

namespace {

void Bentonite(QPainter& p, const QRectF& area) {
    const SeepageFiguresS s(&p, area, QRectF(-2, -24, 104, 60));
    // body[0]–body[1] is taken as the face the reservoir meets, body[3] as the focus G, and
    // sheet[2]–sheet[3] as the sheet segment the line crosses at H.
    const QPolygonF body = BentoniteBodyOutline();
    const double H = 19.0;
    s.Reservoir(0, QPolygonF{body[0], body[1]}, H);
    DrawBentoniteSection(s, true);
    const QPolygonF sheet = BentoniteSheetLine();
    const QPointF inflow = SeepageFiguresS::AtHeight(body[0], body[1], H);
    const QPointF Bp = SeepageFiguresS::AtHeight(sheet[2], sheet[3], H);
    const QPointF G = body[3];
    const Parabola pa{G, 0.9};
    const Parabola pb{G, 0.45};
    // A fixed factor for the drawing; BentoniteCurveFactor gives f from s.
    const double f = 0.6;
    // Computes y_B + f (y_A − y_G). At x = G.x this is G.y + 0.45 + 0.6·0.9 = G.y + 0.99, and the
    // line then drops to G.
    auto curve = [&](double x) { return pb.Y(x) + f * (pa.Y(x) - G.y()); };
    const double slope = (sheet[3].y() - sheet[2].y()) / (sheet[3].x() - sheet[2].x());
    // Finds the first x, from half a unit past sheet[2], where the curve meets the line through
    // the sheet segment. J is where the seepage line leaves the sheet.
    const double xj =
        FirstRoot([&](double x) { return curve(x) - (sheet[2].y() + (x - sheet[2].x()) * slope); },
                  sheet[2].x() + 0.5, G.x());
    const QPointF J(xj, curve(xj));
    s.Line(ParabolaPoints(pa, J.x() - 4, pa.Xv()), QPen(SeepageFiguresS::CONSTRUCT, 1, Qt::DashLine));
    s.Line(ParabolaPoints(pb, J.x() - 4, pb.Xv()), QPen(SeepageFiguresS::CONSTRUCT, 1, Qt::DotLine));
    // Straight from the reservoir level through the inflow and Bp to J, then the curve is sampled
    // in 60 steps to G.
    QPolygonF line{{0, H}, inflow, Bp, J};
    for (int i = 1; i <= 60; ++i) {
        const double x = J.x() + (G.x() - J.x()) * i / 60.0;
        line << QPointF(x, curve(x));
    }
    line << G << QPointF(96, 0);
    s.Line(line, SeepagePen());
    s.WaterLevel(0, inflow.x(), H, 4, QStringLiteral("H"));
    for (const QPointF& q : {inflow, Bp, J, G})
        s.Dot(q, Qt::white);
    s.Text(inflow, QStringLiteral("流入"), Qt::AlignRight | Qt::AlignBottom, -3, -3);
    s.Text(Bp, QStringLiteral("点B"), Qt::AlignLeft | Qt::AlignBottom, 4, -2);
    s.Text(J, QStringLiteral("接続"), Qt::AlignRight | Qt::AlignBottom, -4, -2);
    s.Text(G, QStringLiteral("点G"), Qt::AlignLeft | Qt::AlignTop, 3, 3);
    s.Leader(QPointF(12, 1.5), 40, 36, QStringLiteral("ベントナイトシート"), SeepageFiguresS::SHEET);
    s.Leader(QPointF(31, 13.2), 150, -52, QStringLiteral("仮想傾斜遮水性ゾーン (厚さ D{_c})"));
    s.Leader(QPointF(70, curve(70)), 10, -58, QStringLiteral("合成曲線"), SeepageFiguresS::SEEPAGE);
    s.Text(QPointF(64, 2.5), QStringLiteral("堤体 (ランダム) k{_r}"), Qt::AlignCenter);
    Formulas(p, s.At(0, -10),
             {QStringLiteral(
                  "シートを仮想傾斜遮水性ゾーン (k{_vc}) に置き換え、傾斜遮水ゾーン型と同様に流量を求める。"),
              QStringLiteral("下流側 :  y = y{_B} + f (y{_A} − y{_G})   (y{_A} : ゾーン流量の放物線, y{_B} : "
                             "基礎地盤を通る流量の放物線)")});
}

}  // namespace

// Two fitted branches meet at s = 2, where the exponent 2 − s is zero and both give 1. s = 1 gives
// 0.488, s = 3 gives 0.370⁻¹ ≈ 2.703, and s = 4 gives 0.344⁻² ≈ 8.45.
double BentoniteCurveFactor(double s) {
    // Within 1e-13 of 2 the result is exactly 1, without a pow call.
    if (std::abs(s - 2.0) <= 1e-13) return 1.0;
    if (s < 2.0) return std::pow(0.057 * s + 0.431, 2.0 - s);
    return std::pow(0.448 - 0.026 * s, 2.0 - s);
}

// Leaves antialiasing and the 12-pixel font set on the painter. Any bodyType other than 1 to 4,
// including 0, draws the uniform section.
void DrawSeepageConstruction(QPainter& p, const QRectF& area, int bodyType, bool fillDam) {
    p.setRenderHint(QPainter::Antialiasing);
    SeepageFiguresS::SetFontPixels(p, 12);
    switch (bodyType) {
        case 1:
            Inclined(p, area, fillDam);
            break;
        case 2:
            Central(p, area);
            break;
        case 3:
            FaceWall(p, area);
            break;
        case 4:
            Bentonite(p, area);
            break;
        default:
            Uniform(p, area);
            break;
    }
}

void DrawPointCThreshold(QPainter& p, const QRectF& area) {
    p.setRenderHint(QPainter::Antialiasing);
    SeepageFiguresS::SetFontPixels(p, 12);
    // The area is inset 6 pixels on each side, and the data range is x 0 to 92, y −4 to 40.
    const SeepageFiguresS s(&p, area.adjusted(6, 6, -6, -6), QRectF(0, -4, 92, 44));
    // A zone whose arc stops short of its downstream face (the gap drawn larger than it is).
    const QPointF zu(14, 0), zuTop(44, 30), zdTop(56, 30), zd(42, 0);
    s.Polygon(QPolygonF{{0, 0}, {92, 0}, {92, -4}, {0, -4}}, SeepageFiguresS::FOUNDATION,
              QPen(Qt::gray, 0.8));
    s.Polygon(QPolygonF{{0, 0}, {0, 36}, {92, 36}, {92, 0}}, SeepageFiguresS::BODY, Qt::NoPen);
    s.Polygon(QPolygonF{zu, zuTop, zdTop, zd}, SeepageFiguresS::CORE);
    // With O and R fixed, V at 45° is about (36.49, 22.49), which also sets the water level H.
    const QPointF O(28, 14);
    const double R = 12.0;
    const QPointF V = O + Unit(45.0) * R;
    const QPointF right(O.x() + R, O.y());
    const double H = V.y();
    s.Line(QPointF(0, H), V, SeepagePen());
    s.WaterLevel(0, V.x(), H, 6, QString());
    // The solid arc from 45° ends at right = (40, 14); the dashed part down to −40° shows where it
    // would continue.
    s.Arc(O, R, 45.0, 0.0, SeepagePen());
    s.Arc(O, R, 0.0, -40.0, QPen(SeepageFiguresS::CONSTRUCT, 1, Qt::DashLine));
    s.Line(QPolygonF{V, O, right}, QPen(SeepageFiguresS::CONSTRUCT, 1, Qt::DashLine));
    // The foot of the perpendicular from the arc's right end to the downstream face.
    const QPointF u = (zdTop - zd) / Length(zdTop - zd);
    // Projects right onto the downstream face line through zd. The distance right–foot is the
    // threshold that is dimensioned.
    const QPointF foot = zd + u * QPointF::dotProduct(right - zd, u);
    s.Dimension(right, foot, 0, QString());
    s.Dot(V, Qt::white);
    s.Dot(O, SeepageFiguresS::CONSTRUCT);
    s.Dot(right, SeepageFiguresS::SLIP, 3.5);
    s.Text(V, QStringLiteral("点B"), Qt::AlignRight | Qt::AlignBottom, -4, -2);
    s.Text(O, QStringLiteral("O"), Qt::AlignRight | Qt::AlignTop, -3, 2);
    s.Text((O + right) / 2.0, QStringLiteral("R"), Qt::AlignHCenter | Qt::AlignBottom, 0, -2,
           SeepageFiguresS::CONSTRUCT);
    s.Leader(right, 60, 52, QStringLiteral("円弧右端 → 点C とみなす"), SeepageFiguresS::SLIP);
    s.Leader((right + foot) / 2.0, 70, -16, QStringLiteral("しきい距離"));
    s.Leader(zd + u * 27.0, 24, 0, QStringLiteral("下流側のゾーン斜面"));
    s.Text(QPointF(26, 4), QStringLiteral("遮水性ゾーン"), Qt::AlignCenter);
    s.Text(QPointF(2, 37), QStringLiteral("円弧が下流側のゾーン斜面に届かない場合"),
           Qt::AlignLeft | Qt::AlignVCenter);
}

namespace {

// The right half of the figure, 58 pixels past the centre and 24 below the top.
// BentoniteFactorChart and the clip in DrawBentoniteFormula both use it, so they cover the same
// rectangle.
QRectF FactorChartArea(const QRectF& area) {
    return QRectF(area.left() + area.width() * 0.5 + 58, area.top() + 24, area.width() * 0.5 - 76,
                  area.height() - 128);
}

}  // namespace

CFigureSketch BentoniteFactorChart(QPainter* p, const QRectF& area) {
    // Maps s from 1 to 4 across and f from 0 to 9 upward.
    return CFigureSketch(p, FactorChartArea(area), QRectF(1.0, 0.0, 3.0, 9.0), false);
}

void DrawBentoniteFormula(QPainter& p, const QRectF& area) {
    p.setRenderHint(QPainter::Antialiasing);
    SeepageFiguresS::SetFontPixels(p, 12);
    // Left: the two parabolas from the focus and the combined curve.
    const QRectF left(area.left() + 6, area.top() + 6, area.width() * 0.5 - 12, area.height() - 12);
    // Leaves 20 pixels above for the title and 70 below for the formulas; the data range is x 26
    // to 90, y −2 to 18.
    const SeepageFiguresS s(&p, left.adjusted(0, 20, 0, -70), QRectF(26, -2, 64, 20));
    SeepageFiguresS::TextAt(p, left.topLeft(), QStringLiteral("下流側の浸潤線 (合成曲線)"),
                            Qt::AlignLeft | Qt::AlignTop);
    const QPointF G(84, 0);
    const Parabola pa{G, 2.0};
    const Parabola pb{G, 1.0};
    const double f = 0.6;
    s.Line(QPolygonF{{30, 0}, {90, 0}}, QPen(Qt::black, 1));
    s.Line(ParabolaPoints(pa, 44, pa.Xv()), QPen(SeepageFiguresS::CONSTRUCT, 1.2, Qt::DashLine));
    s.Line(ParabolaPoints(pb, 44, pb.Xv()), QPen(SeepageFiguresS::CONSTRUCT, 1.2, Qt::DotLine));
    s.Curve([&](double x) { return pb.Y(x) + f * (pa.Y(x) - G.y()); }, 47, G.x(), SeepagePen());
    s.Dot(G, Qt::white);
    s.Text(G, QStringLiteral("点G (焦点)"), Qt::AlignRight | Qt::AlignTop, 2, 4);
    // At xm = 62, ya = √92 ≈ 9.59 and yb = √45 ≈ 6.71, so the combined height is 6.71 + 0.6·9.59 ≈
    // 12.46.
    const double xm = 62.0;
    const double ya = pa.Y(xm);
    const double yb = pb.Y(xm);
    // G.y is 0, so f·ya equals the labelled f (y_A − y_G).
    s.Line(QPointF(xm, 0), QPointF(xm, yb + f * ya), QPen(SeepageFiguresS::NOTE, 0.6, Qt::DotLine));
    s.Dimension(QPointF(xm, yb), QPointF(xm, 0), 0, QStringLiteral("y{_B}"));
    s.Dimension(QPointF(xm, yb), QPointF(xm, yb + f * ya), 0, QStringLiteral("f (y{_A} − y{_G})"));
    s.Text(QPointF(44, pa.Y(44)), QStringLiteral("A (y{_0})"), Qt::AlignRight | Qt::AlignVCenter, -3, 0,
           SeepageFiguresS::CONSTRUCT);
    s.Text(QPointF(44, pb.Y(44)), QStringLiteral("B (y{_f})"), Qt::AlignRight | Qt::AlignVCenter, -3, 0,
           SeepageFiguresS::CONSTRUCT);
    s.Text(QPointF(47, pb.Y(47) + f * pa.Y(47)), QStringLiteral("合成曲線"),
           Qt::AlignRight | Qt::AlignVCenter, -3, 0, SeepageFiguresS::SEEPAGE);
    Formulas(p, QPointF(left.left(), left.bottom() - 62),
             {QStringLiteral("y = y{_B} + f (y{_A} − y{_G})"),
              QStringLiteral("A : 仮想傾斜遮水性ゾーンを通る流量の放物線"),
              QStringLiteral("B : シート下の基礎地盤を通る流量の放物線")});
    // Right: the factor f over s.
    const SeepageFiguresS chart = BentoniteFactorChart(&p, area);
    SeepageFiguresS::TextAt(p, QPointF(area.left() + area.width() * 0.5 + 4, area.top() + 6),
                            QStringLiteral("係数 f"), Qt::AlignLeft | Qt::AlignTop);
    chart.Axes(0.5, 1.0, 1, 0, QStringLiteral("s = log{_10}(k{_r} / k{_vc})"), QStringLiteral("f"));
    // The clip is confined between save and restore, so later text on the chart is not cut by it.
    p.save();
    p.setClipRect(FactorChartArea(area));
    chart.Curve(BentoniteCurveFactor, 1.0, 4.0, QPen(SeepageFiguresS::SEEPAGE, 2), 240);
    p.restore();
    // Marks s = 1, 2 and 3 and prints f to three decimals: 0.488, 1.000 and 2.703.
    for (double sv : {1.0, 2.0, 3.0}) {
        const double fv = BentoniteCurveFactor(sv);
        chart.Dot(QPointF(sv, fv), Qt::white, 3.0);
        chart.Text(QPointF(sv, fv), QString::number(fv, 'f', 3), Qt::AlignLeft | Qt::AlignBottom, 4, -3);
    }
    Formulas(p, QPointF(area.left() + area.width() * 0.5 + 4, area.bottom() - 66),
             {QStringLiteral("s < 2 :  f = (0.057 s + 0.431){^2 − s}"), QStringLiteral("s = 2 :  f = 1.0"),
              QStringLiteral("s > 2 :  f = (0.448 − 0.026 s){^2 − s}")});
}
