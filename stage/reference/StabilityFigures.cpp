/*
 * Draws the reference figures in two ways. Most of them map a world rectangle in sketch units onto
 * part of the area through a CFigureSketch, with y upward (toes at 0, crests at 24), and add their
 * shapes in painter's order so later fills cover earlier ones. DrawTensionCrack instead scales the
 * painter itself to a 300 by 200 box with y downward. Every figure starts with
 * StabilityFiguresBegin for antialiasing and the 12-pixel font, and the note lines under a figure
 * go through StabilityFiguresLines. ArcPoints and LowY give the slip circles, and LuOfFl and
 * FlLuChart are also offered to other callers.
 */
#include "stage/reference/StabilityFigures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <QFontMetricsF>
#include <QPainter>

#include "stage/reference/CFigureSketch.h"

namespace {

using StabilityFiguresS = CFigureSketch;
// Every angle below is given in degrees and multiplied by this before cos or sin; asin and atan2
// results are divided by it to turn them back into degrees.
constexpr double kStabilityFiguresDeg = std::numbers::pi / 180.0;

void StabilityFiguresBegin(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    StabilityFiguresS::SetFontPixels(p, 12);
}

void StabilityFiguresLines(QPainter& p, const QPointF& topLeft, const QStringList& lines,
                           const QColor& colour = StabilityFiguresS::NOTE) {
    // Lines stand a font height plus 5 pixels apart, so the callers leave 86 or 44 pixels under
    // their figures for four or two lines.
    const double step = QFontMetricsF(p.font()).height() + 5;
    for (int i = 0; i < lines.size(); ++i)
        StabilityFiguresS::TextAt(p, topLeft + QPointF(0, i * step), lines[i], Qt::AlignLeft | Qt::AlignTop,
                                  colour);
}

// The lower part of a circle from the angle a1 to a2 (degrees) as points.
QPolygonF ArcPoints(const QPointF& c, double r, double a1, double a2) {
    QPolygonF pts;
    // There are 61 points over 60 equal steps. a1 may exceed 360 or a2 may be below a1, and the
    // step simply follows. With y upward, angles from 180 to 360 lie below the centre.
    for (int i = 0; i <= 60; ++i) {
        const double a = (a1 + (a2 - a1) * i / 60.0) * kStabilityFiguresDeg;
        pts << QPointF(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    }
    return pts;
}

// The height of the circle's lower branch at x.
double LowY(const QPointF& c, double r, double x) {
    // The clamp keeps an x outside the circle from taking the root of a negative number, and gives
    // the centre's height there. Example with c (78, 38), r 35 and x 70: 1225 − 64 = 1161, the
    // root is 34.07 and the height is 3.93.
    return c.y() - std::sqrt(std::max(0.0, r * r - (x - c.x()) * (x - c.x())));
}

}  // namespace

void DrawDownstreamSlope(QPainter& p, const QRectF& area) {
    StabilityFiguresBegin(p);
    // The bottom 90 pixels of area stay free for the four note lines. The world spans x −2 to 104
    // and y −7 to 33.
    const StabilityFiguresS s(&p, area.adjusted(6, 6, -6, -90), QRectF(-2, -7, 106, 40));
    const QPointF toeU(8, 0), crestL(42, 24), crestR(52, 24), toeD(84, 0);
    const double H = 20.0;
    const double hd = 6.0;  // impounded water below the downstream slope
    s.Foundation(-2, 104, 5);
    s.Reservoir(-2, QPolygonF{toeU, crestL}, H);
    // wet ends the seepage line and is the left edge of the downstream water.
    const QPointF wet = StabilityFiguresS::AtHeight(crestR, toeD, hd);
    // The water goes first and without an outline, so the body drawn next covers its edge along
    // the face.
    s.Polygon(QPolygonF{wet, {104, hd}, {104, 0}, toeD}, StabilityFiguresS::WATER, Qt::NoPen);
    s.Polygon(QPolygonF{toeU, crestL, crestR, toeD}, StabilityFiguresS::BODY);
    // The seepage line from the reservoir to the water below the slope.
    const QPointF B = StabilityFiguresS::AtHeight(toeU, crestL, H);
    QPolygonF seep;
    // y falls from H at B (t 0) to hd at wet (t 1) as the root of 1 − t, so it is steepest near
    // wet. At t 0.75 it is 6 + 14 × 0.5 = 13.
    for (int i = 0; i <= 40; ++i) {
        const double t = i / 40.0;
        const double x = B.x() + (wet.x() - B.x()) * t;
        seep << QPointF(x, hd + (H - hd) * std::sqrt(1.0 - t));
    }
    // The prepended point carries the line across the reservoir at its level. It also shifts every
    // index by one, so seep[22] below is the curve's point for t 21/40, about 15.7 high.
    seep.prepend(QPointF(-2, H));
    s.Line(seep, QPen(StabilityFiguresS::SEEPAGE, 2));
    s.WaterLevel(-2, B.x(), H, 4, QStringLiteral("常時満水位"));
    s.WaterLevel(wet.x(), 104, hd, 98, QStringLiteral("下流側の湛水位"));
    // The slip circle of the downstream slope and one slice near its toe.
    const QPointF c(78, 38);
    const double r = 35.0;
    // 180° + asin(14/35) starts the arc at 38 − 14 = 24, the crest height, at x ≈ 45.9 on the
    // crest. 270° + asin(2/35) ends it at x 78 + 2 = 80, y ≈ 3.06, where the face stands 3 high.
    // The arc therefore runs from the crest out through the face near the toe.
    s.Line(ArcPoints(c, r, 180.0 + std::asin(14.0 / 35.0) / kStabilityFiguresDeg,
                     270.0 + std::asin(2.0 / 35.0) / kStabilityFiguresDeg),
           QPen(StabilityFiguresS::SLIP, 2));
    const double x1 = 70.0, x2 = 74.0;
    // The face falls 24 over 32 toward toeD, added to the height AtHeight returns for 0. With that
    // height 0, face(70) = 10.5 and face(74) = 7.5.
    auto face = [&](double x) {
        return StabilityFiguresS::AtHeight(crestR, toeD, 0).y() + (toeD.x() - x) * 24.0 / 32.0;
    };
    // The slice runs from the face down to the circle: from 10.5 to 3.93 at x 70 and from 7.5 to
    // 3.23 at x 74.
    const QPolygonF slice{{x1, face(x1)}, {x2, face(x2)}, {x2, LowY(c, r, x2)}, {x1, LowY(c, r, x1)}};
    s.Polygon(slice, QColor(255, 180, 120), QPen(StabilityFiguresS::SLIP, 1.2));
    // The leader is anchored at the slice's mid-height at x 72.
    s.Leader(QPointF(72, (face(72) + LowY(c, r, 72)) / 2.0), 50, 30, QStringLiteral("スライス"));
    s.Leader(QPointF(60, 13.7), 40, -66, QStringLiteral("すべり円"), StabilityFiguresS::SLIP);
    s.Leader(seep[22], -30, -60, QStringLiteral("浸潤線"), StabilityFiguresS::SEEPAGE);
    StabilityFiguresLines(p, QPointF(area.left() + 8, area.bottom() - 86),
                          {QStringLiteral("下流側に湛水がある場合の下流側斜面 (浸潤線以下の土) :"),
                           QStringLiteral("W : 飽和重量 (γ{_sat}) で求める → 滑動力  T = W sinα"),
                           QStringLiteral("W' : 水中重量 (γ{_sat} − γ{_w}) で求める → 法線力  N = W' cosα"),
                           QStringLiteral("S = (N − U) tanφ + c l ,   Fs = ΣS / ΣT")});
}

void DrawTotalStress(QPainter& p, const QRectF& area) {
    StabilityFiguresBegin(p);
    // Left: the body right after completion with a central impermeable zone.
    const QRectF left(area.left() + 4, area.top() + 22, area.width() * 0.58, area.height() - 70);
    StabilityFiguresS::TextAt(p, QPointF(left.left() + 2, area.top() + 4),
                              QStringLiteral("完成直後 (貯水なし)"), Qt::AlignLeft | Qt::AlignTop);
    const StabilityFiguresS s(&p, left, QRectF(-2, -6, 90, 34));
    const QPointF toeU(6, 0), crestL(36, 24), crestR(46, 24), toeD(78, 0);
    s.Foundation(-2, 88, 5);
    s.Polygon(QPolygonF{toeU, crestL, crestR, toeD}, StabilityFiguresS::BODY);
    // The core is drawn after the body so it shows over it. It is 6 wide at the crest (38 to 44)
    // and 20 wide at the base (32 to 52).
    s.Polygon(QPolygonF{{32, 0}, {38, 24}, {44, 24}, {52, 0}}, StabilityFiguresS::CORE);
    const QPointF c(30, 40);
    const double r = 33.0;
    // The arc runs from 248° to 318° of the circle centred at (30, 40), from about (17.6, 9.4) to
    // (54.5, 17.9).
    s.Line(ArcPoints(c, r, 248.0, 318.0), QPen(StabilityFiguresS::SLIP, 2));
    s.Leader(QPointF(47, 10), 40, -56, QStringLiteral("遮水性ゾーン : 施工時の\n間隙水圧が残る"));
    s.Text(QPointF(64, 6), QStringLiteral("堤体"), Qt::AlignCenter);
    // Right: the two strength lines.
    const QRectF right(left.right() + 40, area.top() + 22, area.right() - left.right() - 70,
                       area.height() - 84);
    // The chart has its own world, 10 along σ and 6 along τ, and the axis arrows span all of it.
    const StabilityFiguresS m(&p, right, QRectF(0, 0, 10, 6), false);
    m.Arrow(QPointF(0, 0), QPointF(10, 0), QPen(Qt::black, 1));
    m.Arrow(QPointF(0, 0), QPointF(0, 6), QPen(Qt::black, 1));
    m.Text(QPointF(10, 0), QStringLiteral("σ"), Qt::AlignLeft | Qt::AlignVCenter, 4, 0);
    m.Text(QPointF(0, 6), QStringLiteral("τ"), Qt::AlignRight | Qt::AlignVCenter, -4, 4);
    // The tangents of 10° and 30° are multiplied by ScaleX/ScaleY so that the drawn slopes take
    // account of the chart's different scales along x and y instead of its 10 by 6 world.
    const double cT = 2.2, tanT = std::tan(10.0 * kStabilityFiguresDeg) * m.ScaleX() / m.ScaleY();
    const double cE = 0.6, tanE = std::tan(30.0 * kStabilityFiguresDeg) * m.ScaleX() / m.ScaleY();
    // The total-stress line has the larger intercept C and the flatter slope, the effective one
    // the small C' and the steeper slope, so the two lines cross.
    m.Curve([&](double x) { return cT + tanT * x; }, 0.0, 9.5, QPen(StabilityFiguresS::SLIP, 2), 2);
    // The effective line stops at τ 5.8 or at σ 9.5, whichever comes first, staying below the
    // frame's top at 6. With equal scales, tanE ≈ 0.577 and it stops at (5.8 − 0.6)/0.577 ≈ 9.0.
    m.Curve([&](double x) { return cE + tanE * x; }, 0.0, std::min(9.5, (5.8 - cE) / tanE),
            QPen(StabilityFiguresS::SEEPAGE, 2), 2);
    m.Text(QPointF(0, cT), QStringLiteral("C"), Qt::AlignRight | Qt::AlignVCenter, -4, 0,
           StabilityFiguresS::SLIP);
    m.Text(QPointF(0, cE), QStringLiteral("C'"), Qt::AlignRight | Qt::AlignVCenter, -4, 0,
           StabilityFiguresS::SEEPAGE);
    m.Text(QPointF(9.5, cT + tanT * 9.5), QStringLiteral("全応力 (φ)"), Qt::AlignRight | Qt::AlignBottom, 0,
           -4, StabilityFiguresS::SLIP);
    // This is the same end as the curve above, so the label sits at its tip.
    const double xe = std::min(9.5, (5.8 - cE) / tanE);
    m.Text(QPointF(xe, cE + tanE * xe), QStringLiteral("有効応力 (φ')"), Qt::AlignRight | Qt::AlignBottom, -6,
           0, StabilityFiguresS::SEEPAGE);
    StabilityFiguresLines(
        p, QPointF(area.left() + 8, area.bottom() - 44),
        {QStringLiteral("全応力で計算 : 強度に全応力の C, φ を用い、間隙水圧は考えない。"),
         QStringLiteral(
             "有効応力で計算 : C', φ' と施工時の間隙水圧 U = β × W / cosα (β : 土の重量比 %) を用いる。")});
}

void DrawAnchorageSlices(QPainter& p, const QRectF& area, bool mirrored) {
    StabilityFiguresBegin(p);
    const StabilityFiguresS s(&p, area.adjusted(4, 4, -4, -4), QRectF(-1, -3, 62, 33));
    // m reflects x over the world 0 to 60, so the same coordinates draw a slope rising to the
    // left, and mp applies it to each vertex. All geometry below is worked unmirrored and passes
    // through m or mp only when drawn.
    auto m = [mirrored](const QPointF& q) { return mirrored ? QPointF(60.0 - q.x(), q.y()) : q; };
    auto mp = [&](const QPolygonF& poly) {
        QPolygonF out;
        for (const QPointF& q : poly)
            out << m(q);
        return out;
    };
    // A slope rising to the right, two fills and the sheets laid into it.
    const QPolygonF ground{{0, 2}, {10, 2}, {34, 26}, {60, 26}};
    // The slope face rises 1:1 from the toe (10, 2) to the crest edge (34, 26).
    s.Polygon(mp(QPolygonF{{0, 2}, {10, 2}, {34, 26}, {60, 26}, {60, -2}, {0, -2}}), StabilityFiguresS::BODY,
              QPen(Qt::black, 1));
    // The upper fill lies between y 20 and the surface at 26. The far slice's rows at 23 and 17
    // sit on either side of its boundary.
    s.Polygon(mp(QPolygonF{{28, 20}, {34, 26}, {60, 26}, {60, 20}}), StabilityFiguresS::COVER,
              QPen(Qt::gray, 0.8));
    const QPointF c(12, 38);
    // The circle passes through the toe (10, 2): r = √(2² + 36²) = √1300 ≈ 36.06.
    const double r = std::hypot(10.0 - c.x(), 2.0 - c.y());
    const double sheetY = 14.0;
    // The face reaches sheetY at 10 + 12 = 22.
    const double faceX = 10.0 + (sheetY - 2.0);
    // The circle's right branch reaches height 14 at 12 + √(1300 − 576) ≈ 38.9, the point P. The
    // sheet of length 28 from the face ends at ex = 50.
    const double px = c.x() + std::sqrt(r * r - (sheetY - c.y()) * (sheetY - c.y()));
    const double ex = faceX + 28.0;
    // Five sheets at heights 6 to 22 start on the face and run 28 out. The top one is 4 shorter
    // and ends at 54. The sheet at sheetY is drawn thin here and later covered by the thick
    // anchorage segment from P.
    for (double y : {6.0, 10.0, 14.0, 18.0, 22.0}) {
        const double fx = 10.0 + (y - 2.0);
        s.Line(m(QPointF(fx, y)), m(QPointF(fx + 28.0 - (y > 20 ? 4.0 : 0.0), y)),
               QPen(y == sheetY ? StabilityFiguresS::SHEET : QColor(120, 120, 150), y == sheetY ? 1.0 : 1.4));
    }
    // The slices above the anchorage part, from the slip line to the end of the sheet.
    const int n = 4;
    QList<double> xs;
    for (int i = 0; i <= n; ++i)
        xs << px + (ex - px) * i / n;
    for (int i = 0; i < n; ++i) {
        const QPolygonF slice{{xs[i], sheetY}, {xs[i + 1], sheetY}, {xs[i + 1], 26}, {xs[i], 26}};
        s.Polygon(mp(slice), QColor(255, 200, 150, 150), QPen(StabilityFiguresS::NOTE, 0.8));
    }
    s.Line(m(QPointF(px, sheetY)), m(QPointF(ex, sheetY)), QPen(StabilityFiguresS::SHEET, 3));
    // asin((26 − 38)/r) ≈ −19.4° plus 360 gives about 340.6°, where the circle reaches the surface
    // at x ≈ 46. The start, atan2 toward the toe, is about −93.2° + 360 = 266.8°, so the arc
    // climbs from the toe to the surface without passing 0°.
    const double endDeg = 360.0 + std::asin((26.0 - c.y()) / r) / kStabilityFiguresDeg;
    s.Line(mp(ArcPoints(c, r, std::atan2(2.0 - c.y(), 10.0 - c.x()) / kStabilityFiguresDeg + 360.0, endDeg)),
           QPen(StabilityFiguresS::SLIP, 2));
    // Numbers from left to right, as the slices are listed.
    QList<double> mids;
    // These are the drawn positions. Sorting them numbers the slices 1 to n from left to right in
    // both orientations.
    for (int i = 0; i < n; ++i)
        mids << m(QPointF((xs[i] + xs[i + 1]) / 2.0, 0)).x();
    std::sort(mids.begin(), mids.end());
    for (int i = 0; i < n; ++i)
        s.Text(QPointF(mids[i], 26), QString::number(i + 1), Qt::AlignHCenter | Qt::AlignBottom, 0, -2,
               StabilityFiguresS::SLIP);
    // The rows of the slice farthest from the slip line: above and below the fill boundary.
    const int far = mirrored ? 0 : n - 1;
    // The slice farthest from the slip line is at the sheet end: sorted index n − 1 unmirrored and
    // 0 mirrored. Its labels are 4-1 and 4-2, or 1-1 and 1-2.
    s.Text(QPointF(mids[far], 23), QStringLiteral("%1-1").arg(far + 1), Qt::AlignCenter, 0, 0,
           StabilityFiguresS::NOTE);
    s.Text(QPointF(mids[far], 17), QStringLiteral("%1-2").arg(far + 1), Qt::AlignCenter, 0, 0,
           StabilityFiguresS::NOTE);
    s.Dot(m(QPointF(px, sheetY)), Qt::white);
    // The alignment and offset flip with mirroring, so P is labelled on the side away from the
    // slices.
    s.Text(m(QPointF(px, sheetY)), QStringLiteral("P"),
           (mirrored ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignTop, mirrored ? 3 : -3, 2);
    s.Dimension(m(QPointF(px, sheetY)), m(QPointF(ex, sheetY)), mirrored ? 14 : -14,
                QStringLiteral("定着部 Le"));
    s.Leader(m(QPointF(faceX + 3.0, 6.0)), mirrored ? 16 : -16, 22, QStringLiteral("補強材"),
             StabilityFiguresS::SHEET);
    s.Leader(m(QPointF(20.0, LowY(c, r, 20.0))), mirrored ? -14 : 14, 16, QStringLiteral("すべり線"),
             StabilityFiguresS::SLIP);
}

void DrawAllowableSeepage(QPainter& p, const QRectF& area) {
    StabilityFiguresBegin(p);
    // The bottom 50 pixels are left for the two note lines. x −12 to 74 holds the water at −10 and
    // the back face, which is shifted 22 to the right.
    const StabilityFiguresS s(&p, area.adjusted(6, 6, -6, -50), QRectF(-12, -9, 86, 41));
    // An oblique view: z runs along the embankment axis, drawn up and to the right.
    auto at = [](double x, double y, double z) { return QPointF(x + 0.55 * z, y + 0.35 * z); };
    const double L = 40.0;  // 100 m of embankment
    const QPolygonF section{{0, 0}, {16, 10}, {22, 10}, {40, 0}};
    auto face = [&](double z) {
        QPolygonF f;
        for (const QPointF& q : section)
            f << at(q.x(), q.y(), z);
        return f;
    };
    // Upstream water, then the back face, the slopes and the front face.
    const double hw = 8.0;
    // The upstream slope, rising 10 over 16, meets the water level at 16 × 8/10 = 12.8.
    const double xw = 16.0 * hw / 10.0;
    // Drawing runs from far to near: the back water surface first, so the nearer faces cover it.
    s.Polygon(QPolygonF{at(-10, hw, 0), at(-10, hw, L), at(xw, hw, L), at(xw, hw, 0)},
              StabilityFiguresS::WATER, QPen(StabilityFiguresS::SEEPAGE, 0.8));
    s.Polygon(face(L), StabilityFiguresS::BODY);
    for (int i = 1; i < section.size(); ++i) {
        // i 1 is the upstream slope, i 2 the crest and i 3 the downstream slope in body colour.
        const QColor shade =
            i == 1 ? QColor(240, 205, 150) : (i == 2 ? QColor(255, 235, 195) : StabilityFiguresS::BODY);
        s.Polygon(
            QPolygonF{at(section[i - 1].x(), section[i - 1].y(), 0), at(section[i].x(), section[i].y(), 0),
                      at(section[i].x(), section[i].y(), L), at(section[i - 1].x(), section[i - 1].y(), L)},
            shade);
    }
    // This front section of the water is drawn before the front face, so the face covers the
    // water's diagonal edge against the slope.
    s.Polygon(QPolygonF{at(-10, hw, 0), at(xw, hw, 0), at(0, 0, 0), at(-10, 0, 0)}, StabilityFiguresS::WATER,
              QPen(StabilityFiguresS::SEEPAGE, 0.8));
    s.Polygon(face(0), StabilityFiguresS::BODY);
    // The seepage line on the front face and the water leaving at the toe along the whole length.
    QPolygonF seep;
    for (int i = 0; i <= 20; ++i) {
        const double t = i / 20.0;
        // The line falls from hw at xw to 0.4 at x 38, just inside the toe at 40. At t 0.75 it
        // stands 8 × 0.5 + 0.3 = 4.3.
        seep << at(xw + (38.0 - xw) * t, hw * std::sqrt(1.0 - t) + 0.4 * t, 0);
    }
    s.Line(seep, QPen(StabilityFiguresS::SEEPAGE, 2));
    // The outflow runs along the whole length at x 41, just beyond the toe, with four arrows at z
    // 4 to 34 pointing down and outward.
    s.Line(at(41, 0, 0), at(41, 0, L), QPen(StabilityFiguresS::SEEPAGE, 2.4));
    for (double z : {4.0, 14.0, 24.0, 34.0})
        s.Arrow(at(39.5, 0.6, z), at(44.5, -1.2, z), QPen(StabilityFiguresS::SEEPAGE, 1.4));
    s.Dimension(at(16, 10, 0), at(16, 10, L), 14, QStringLiteral("堤長 100 m"));
    s.Leader(at(44, -1, 6), -20, 26, QStringLiteral("浸透量 Q (下流側で集水)"), StabilityFiguresS::SEEPAGE);
    StabilityFiguresLines(p, QPointF(area.left() + 8, area.bottom() - 44),
                          {QStringLiteral("許容浸透量 :  堤長 100 m あたり  Q ≦ 60 (l/min)"),
                           QStringLiteral("= 60 (l/min/100m) = 1.0×10{^-5} (m{^3}/s/m)")},
                          Qt::black);
}

double LuOfFl(double fl) {
    // Both branches give 1 at FL 1, so the curve is continuous. FL 1.25 gives 1.25^−7 ≈ 0.21, and
    // FL 2.2 about 0.004.
    return fl < 1.0 ? 1.0 : std::pow(fl, -7.0);
}

CFigureSketch FlLuChart(QPainter* p, const QRectF& area) {
    // The frame is inset 74 pixels on the left, 14 at the top, 22 on the right and 60 at the
    // bottom, with FL from 0 to 2.5 and Lu from 0 to 1. DrawFlLuChart draws through this function,
    // so other callers get the same frame.
    return CFigureSketch(p, QRectF(area.left() + 74, area.top() + 14, area.width() - 96, area.height() - 74),
                         QRectF(0.0, 0.0, 2.5, 1.0), false);
}

void DrawFlLuChart(QPainter& p, const QRectF& area) {
    StabilityFiguresBegin(p);
    const StabilityFiguresS chart = FlLuChart(&p, area);
    chart.Axes(0.5, 0.25, 1, 2, QStringLiteral("液状化に対する抵抗率 FL"),
               QStringLiteral("過剰間隙水圧比 Lu"));
    // The limit above which Lu is 0 is a setting of the case (2.2 unless changed).
    const double limit = 2.2;
    // The curve runs up to the limit. A dashed drop then falls from about 0.004 to 0, and Lu 0
    // continues along the axis to 2.5.
    chart.Curve(LuOfFl, 0.0, limit, QPen(StabilityFiguresS::SEEPAGE, 2), 220);
    chart.Line(QPointF(limit, LuOfFl(limit)), QPointF(limit, 0.0),
               QPen(StabilityFiguresS::SEEPAGE, 1.2, Qt::DashLine));
    chart.Line(QPointF(limit, 0.0), QPointF(2.5, 0.0), QPen(StabilityFiguresS::SEEPAGE, 2));
    chart.Text(QPointF(1.25, LuOfFl(1.25)), QStringLiteral("Lu = FL{^-7}"), Qt::AlignLeft | Qt::AlignBottom,
               6, -2, StabilityFiguresS::SEEPAGE);
    chart.Text(QPointF(0.5, 1.0), QStringLiteral("Lu = 1.0"), Qt::AlignHCenter | Qt::AlignTop, 0, 4,
               StabilityFiguresS::SEEPAGE);
    chart.Leader(QPointF(limit, 0.02), -24, -60, QStringLiteral("FL ≧ 2.2 (設定値)\nで Lu = 0"),
                 StabilityFiguresS::NOTE);
}

void DrawTensionCrack(QPainter& p, const QRectF& area, bool depthLine) {
    StabilityFiguresBegin(p);
    StabilityFiguresS::SetFontPixels(p, 11);
    p.save();
    p.translate(area.topLeft());
    // Coordinates below lie in a 300 by 200 box with y growing downward.
    p.scale(area.width() / 300.0, area.height() / 200.0);
    // Ground: crest on the left, slope down to the right.
    const QPolygonF ground = {QPointF(10, 50), QPointF(110, 50), QPointF(230, 150), QPointF(290, 150)};
    QPolygonF body = ground;
    body << QPointF(290, 190) << QPointF(10, 190);
    p.setPen(Qt::NoPen);
    p.setBrush(StabilityFiguresS::BODY);
    p.drawPolygon(body);
    p.setPen(QPen(Qt::black, 1));
    p.drawPolyline(ground);
    // The crack depth: a constant depth below the surface, or a drawn line with its vertices.
    QPolygonF depth;
    // The constant depth lies 25 below the surface: 75 under the crest at 50, and at x 170, where
    // the slope's surface is at 100, at 125.
    if (depthLine)
        depth = {QPointF(10, 68), QPointF(60, 82), QPointF(120, 76), QPointF(170, 110)};
    else
        depth = {QPointF(10, 75), QPointF(110, 75), QPointF(170, 125)};
    p.setPen(QPen(StabilityFiguresS::CONSTRUCT, 1.5, Qt::DashLine));
    p.drawPolyline(depth);
    if (depthLine) {
        p.setBrush(StabilityFiguresS::CONSTRUCT);
        for (const QPointF& v : depth)
            p.drawEllipse(v, 2.5, 2.5);
    }
    // The slip circle from where it leaves the slope up to the crack depth, then the crack face.
    auto along = [](const QPolygonF& line, double x) {
        for (int k = 1; k < line.size(); ++k)
            if (x >= line[k - 1].x() && x <= line[k].x())
                return line[k - 1].y() + (line[k].y() - line[k - 1].y()) * (x - line[k - 1].x()) /
                                             (line[k].x() - line[k - 1].x());
        return x < line.first().x() ? line.first().y() : line.last().y();
    };
    const QPointF centre(160, 20);
    const double radius = 135.0;
    QPolygonF arc;
    double crackX = 0.0;
    // Steps of 0.5° cover 0° to 180°, from the right of the centre down and round to the left.
    // Points above the ground are skipped, so the arc begins where it enters the slope. It stops
    // at the first point left of the centre that rises to the depth line, and that x becomes
    // crackX. With the constant depth this is y 75 at about 156°, x ≈ 36.7.
    for (int i = 0; i <= 360; ++i) {
        const double a = i * 0.5 * kStabilityFiguresDeg;  // from the right, below the centre
        const QPointF pt(centre.x() + radius * std::cos(a), centre.y() + radius * std::sin(a));
        if (arc.isEmpty() && pt.y() < along(ground, pt.x())) continue;
        arc << pt;
        if (pt.x() < centre.x() && pt.y() <= along(depth, pt.x())) {
            crackX = pt.x();
            break;
        }
    }
    p.setPen(QPen(StabilityFiguresS::SLIP, 2));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(arc);
    // The crack face rises vertically from the arc's end to the crest surface at y 50. The guard
    // covers an arc that never entered the ground and so has no last point.
    if (!arc.isEmpty()) p.drawLine(QPointF(crackX, arc.last().y()), QPointF(crackX, 50));
    StabilityFiguresS::TextAt(p, QPointF(crackX + 4, 32), QStringLiteral("テンションクラック"),
                              Qt::AlignLeft | Qt::AlignVCenter);
    StabilityFiguresS::TextAt(p, QPointF(14, depthLine ? 94 : 88),
                              depthLine ? QStringLiteral("深さライン") : QStringLiteral("地表からの深さ"),
                              Qt::AlignLeft | Qt::AlignVCenter, StabilityFiguresS::CONSTRUCT);
    p.restore();
}
