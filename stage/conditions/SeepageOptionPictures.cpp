#include "stage/conditions/SeepageOptionPictures.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include "platform/qt/QtDrawDevice.h"

namespace {

// Sketches are laid out on a sheet of 320 × 200 units, y up, and scaled to the picture.
constexpr double kSheetW = 320.0;
constexpr double kSheetH = 200.0;

struct P {
    double x, y;
};

P operator+(P a, P b) {
    return {a.x + b.x, a.y + b.y};
}
P operator-(P a, P b) {
    return {a.x - b.x, a.y - b.y};
}
P operator*(P a, double k) {
    return {a.x * k, a.y * k};
}

// x of the line through a and b at height y.
double XAt(P a, P b, double y) {
    return a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y);
}
P OnLine(P a, P b, double y) {
    return {XAt(a, b, y), y};
}

// Crossing of the lines a + t·da and b + s·db (they are never parallel in these sketches).
P Cross(P a, P da, P b, P db) {
    const double det = da.x * (-db.y) - da.y * (-db.x);
    const double t = ((b.x - a.x) * (-db.y) - (b.y - a.y) * (-db.x)) / det;
    return a + da * t;
}

const QColor kBody(236, 214, 160);
const QColor kZone(176, 150, 120);
const QColor kGround(200, 200, 200);
const QColor kWater(196, 224, 255);
const QColor kWaterLine(0, 90, 200);
const QColor kSeepage(0, 90, 200);
const QColor kChosen(220, 0, 0);
const QColor kConstruct(90, 90, 90);

class Sketch {
public:
    explicit Sketch(QImage& image) : m_p(&image) {
        m_sx = image.width() / kSheetW;
        m_sy = image.height() / kSheetH;
        m_p.setRenderHint(QPainter::Antialiasing);
        m_p.setRenderHint(QPainter::TextAntialiasing);
        QFont font(CQtDrawDevice::FamilyForFace(L"ＭＳ ゴシック"));
        font.setPixelSize(std::max(9, static_cast<int>(std::lround(11.0 * std::min(m_sx, m_sy)))));
        m_p.setFont(font);
    }

    QPointF At(P a) const { return QPointF(a.x * m_sx, (kSheetH - a.y) * m_sy); }

    QPainterPath Path(const std::vector<P>& points, bool closed) const {
        QPainterPath path;
        path.moveTo(At(points.front()));
        for (size_t i = 1; i < points.size(); ++i)
            path.lineTo(At(points[i]));
        if (closed) path.closeSubpath();
        return path;
    }

    void Fill(const std::vector<P>& points, QColor colour) {
        m_p.setPen(QPen(Qt::black, 1));
        m_p.setBrush(colour);
        m_p.drawPath(Path(points, true));
        m_p.setBrush(Qt::NoBrush);
    }

    void Line(const std::vector<P>& points, QColor colour, double width, Qt::PenStyle style = Qt::SolidLine) {
        QPen pen(colour, width * std::min(m_sx, m_sy), style);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        m_p.setPen(pen);
        m_p.drawPath(Path(points, false));
    }

    void Curve(const QPainterPath& path, QColor colour, double width, Qt::PenStyle style = Qt::SolidLine) {
        QPen pen(colour, width * std::min(m_sx, m_sy), style);
        pen.setCapStyle(Qt::RoundCap);
        m_p.setPen(pen);
        m_p.drawPath(path);
    }

    // Text anchored at a sheet point: horizontal alignment -1 left, 0 centre, 1 right; centred
    // vertically on the point.
    void Text(P at, const QString& text, int align = 0, QColor colour = Qt::black) {
        const QFontMetricsF m(m_p.font());
        const double w = m.horizontalAdvance(text);
        const QPointF q = At(at);
        const double left = align < 0 ? q.x() : (align > 0 ? q.x() - w : q.x() - w / 2);
        m_p.setPen(colour);
        m_p.drawText(QPointF(left, q.y() + (m.ascent() - m.descent()) / 2), text);
    }

    void Dot(P at, QColor colour = Qt::black) {
        m_p.setPen(Qt::NoPen);
        m_p.setBrush(colour);
        const double r = 2.2 * std::min(m_sx, m_sy);
        m_p.drawEllipse(At(at), r, r);
        m_p.setBrush(Qt::NoBrush);
    }

    // A horizontal dimension from x1 to x2 at height y, with ticks and arrows.
    void Dimension(double x1, double x2, double y, QColor colour) {
        Line({{x1, y}, {x2, y}}, colour, 1.0);
        for (double x : {x1, x2})
            Line({{x, y - 4}, {x, y + 4}}, colour, 1.0);
        const double a = x1 < x2 ? 4.0 : -4.0;
        Line({{x1 + a, y + 2.5}, {x1, y}, {x1 + a, y - 2.5}}, colour, 1.0);
        Line({{x2 - a, y + 2.5}, {x2, y}, {x2 - a, y - 2.5}}, colour, 1.0);
    }

    // An angle mark at the vertex from direction a0 to a1 (degrees, counter-clockwise).
    void Angle(P vertex, double a0, double a1, double radius, const QString& label) {
        std::vector<P> arc;
        for (int i = 0; i <= 12; ++i) {
            const double a = (a0 + (a1 - a0) * i / 12.0) * std::numbers::pi / 180.0;
            arc.push_back(vertex + P{std::cos(a), std::sin(a)} * radius);
        }
        Line(arc, Qt::black, 1.0);
        const double mid = (a0 + a1) / 2 * std::numbers::pi / 180.0;
        Text(vertex + P{std::cos(mid), std::sin(mid)} * (radius + 9), label);
    }

    // The water of the reservoir from the left edge up the face to its level, with the level mark.
    void Reservoir(double left, P face, P toe, const QString& label) {
        Fill({{left, toe.y}, {left, face.y}, face, toe}, kWater);
        Line({{left, face.y}, face}, kWaterLine, 1.5);
        const double x = left + 14;
        Line({{x - 4, face.y + 6}, {x + 4, face.y + 6}, {x, face.y}, {x - 4, face.y + 6}}, kWaterLine, 1.0);
        if (!label.isEmpty()) Text({x + 8, face.y + 7}, label, -1, kWaterLine);
    }

    QPainter& Painter() { return m_p; }

private:
    QPainter m_p;
    double m_sx = 1.0, m_sy = 1.0;
};

// The inclined impermeable zone of the EF pictures: an upstream surface layer over a zone whose
// front face is parallel to the slope and whose back face is steeper.
struct InclinedBody {
    P upToe{16, 28}, crestL{150, 168}, crestR{184, 168}, downToe{308, 28};
    P zoneFoot{44, 28};    // foot of the front face
    P zoneTopL{0, 156};    // top of the front face
    P zoneTopR{180, 156};  // top of the back face
    P e{118, 28};          // foot of the back face, E
    // left: x of the upstream toe; narrow: horizontal scale of the body.
    explicit InclinedBody(double left = 16, double narrow = 1.0) {
        zoneTopL = OnLine(zoneFoot, zoneFoot + (crestL - upToe), 156);
        for (P* p : {&upToe, &crestL, &crestR, &downToe, &zoneFoot, &zoneTopL, &zoneTopR, &e})
            p->x = left + (p->x - 16) * narrow;
    }
    // The middle of the zone at a height, where its label points.
    P ZoneAt(double y) const { return (OnLine(zoneFoot, zoneTopL, y) + OnLine(e, zoneTopR, y)) * 0.5; }
    void Draw(Sketch& s) const {
        s.Fill({{4, 28}, {316, 28}, {316, 10}, {4, 10}}, kGround);
        s.Fill({upToe, crestL, crestR, downToe}, kBody);
        s.Fill({zoneFoot, zoneTopL, zoneTopR, e}, kZone);
        s.Text({62, 168}, QStringLiteral("遮水性ゾーン"), 0);
        s.Line({{84, 162}, ZoneAt(130)}, Qt::black, 0.8);
    }
};

void DrawEf(Sketch& s, bool formula) {
    const InclinedBody b;
    b.Draw(s);
    const P front = b.zoneTopL - b.zoneFoot;
    const P back = b.zoneTopR - b.e;
    const P f = Cross(b.e, P{-back.y, back.x}, b.zoneFoot, front);
    s.Text(OnLine(b.zoneFoot, b.zoneTopL, 112) + P{-6, 4}, QStringLiteral("前面"), 1);
    s.Text(OnLine(b.e, b.zoneTopR, 112) + P{6, 0}, QStringLiteral("背面"), -1);
    s.Dot(b.e);
    s.Text(b.e + P{6, -8}, QStringLiteral("E"), -1);
    if (!formula) {
        // The perpendicular to the back face through E, up to the front face at F.
        s.Line({b.e, f}, kChosen, 2.2);
        const double n = std::hypot(back.x, back.y);
        const P u = back * (7.0 / n), v = P{-back.y, back.x} * (7.0 / n);
        s.Line({b.e + u, b.e + u + v, b.e + v}, Qt::black, 0.8);
        s.Dot(f);
        s.Text(f + P{-6, 4}, QStringLiteral("F"), 1);
        s.Text((b.e + f) * 0.5 + P{4, 12}, QStringLiteral("EF"), 0, kChosen);
        s.Text({246, 188}, QStringLiteral("E から背面に垂線を立て"), 0);
        s.Text({246, 174}, QStringLiteral("前面との交点 F まで"), 0);
    } else {
        // The base width and the two face angles that the formula takes.
        s.Dimension(b.zoneFoot.x, b.e.x, 18, kChosen);
        s.Text({(b.zoneFoot.x + b.e.x) / 2, 4}, QStringLiteral("Bd"), 0, kChosen);
        s.Angle(b.zoneFoot, 0, std::atan2(front.y, front.x) * 180 / std::numbers::pi, 18,
                QStringLiteral("θ1"));
        s.Angle(b.e, 0, std::atan2(back.y, back.x) * 180 / std::numbers::pi, 18, QStringLiteral("θ2"));
        s.Line({b.e, f}, kConstruct, 1.0, Qt::DashLine);
        s.Text(f + P{-6, 4}, QStringLiteral("F"), 1);
        s.Text({246, 188}, QStringLiteral("EF = Bd・sinθ1"), 0, kChosen);
        s.Text({260, 174}, QStringLiteral("/ cos(θ2－θ1)"), 0, kChosen);
    }
}

// The homogeneous body on ground that falls downstream, or the central core on a sloping base:
// l1 is measured from the (extended) upstream face at the height of the downstream foot A, or
// from the foot of that face.
void DrawL1(Sketch& s, bool core, bool extended) {
    const P upToe = core ? P{60, 70} : P{84, 64};
    const P crestL = core ? P{140, 172} : P{150, 168};
    const P crestR = core ? P{176, 172} : P{178, 168};
    const P downToe = core ? P{290, 24} : P{262, 30};
    s.Fill({{4, upToe.y}, upToe, downToe, {316, downToe.y}, {316, 8}, {4, 8}}, kGround);
    s.Fill({upToe, crestL, crestR, downToe}, kBody);
    const double level = 140;
    P faceFoot = upToe, faceTop = crestL, focus = downToe;
    if (core) {
        // The core stands on the sloping base; its back face runs down to its focus A.
        auto baseAt = [&](double x) {
            return P{x, upToe.y + (downToe.y - upToe.y) * (x - upToe.x) / (downToe.x - upToe.x)};
        };
        faceFoot = baseAt(112);
        faceTop = {144, 160};
        focus = baseAt(206);
        s.Fill({faceFoot, faceTop, {166, 160}, focus}, kZone);
        s.Text({250, 188}, QStringLiteral("遮水性ゾーン"), 0);
        s.Line({{232, 182}, {162, 150}}, Qt::black, 0.8);
    }
    const P b = OnLine(faceFoot, faceTop, level);
    const P inflow = OnLine(upToe, crestL, level);
    s.Reservoir(4, inflow, upToe, QStringLiteral("貯水位"));
    if (core) s.Line({inflow, b}, kWaterLine, 1.0, Qt::DashLine);
    // A seepage line for orientation.
    QPainterPath seep;
    seep.moveTo(s.At(b));
    seep.cubicTo(s.At(b + P{30, -8}), s.At(focus + P{-40, 40}), s.At(focus));
    s.Curve(seep, kSeepage, 1.2, Qt::DashLine);
    s.Dot(b);
    s.Text(b + P{8, 6}, QStringLiteral("B"), -1);
    s.Dot(focus);
    s.Text(focus + (core ? P{6, -7} : P{-5, 8}), QStringLiteral("A"), core ? -1 : 1);

    P base = faceFoot;
    if (extended) {
        // The upstream face carried down to the height of A.
        base = OnLine(faceFoot, faceTop, focus.y);
        s.Line({faceFoot, base}, kChosen, 1.2, Qt::DashLine);
        s.Line({base, focus}, kConstruct, 1.0, Qt::DashLine);
        s.Text({((core ? b.x : base.x) + focus.x) / 2, focus.y + (core ? -7 : 7)},
               core ? QStringLiteral("A の高さ") : QStringLiteral("下流側法尻高"), 0, kConstruct);
        s.Text(base + P{-4, 8}, core ? QStringLiteral("前面の延長") : QStringLiteral("延長線"), 1, kChosen);
    } else if (core) {
        s.Text(faceFoot + P{-5, 7}, QStringLiteral("前面の下端"), 1, kChosen);
    } else {
        s.Text(upToe + P{-5, 14}, QStringLiteral("上流側"), 1, kChosen);
        s.Text(upToe + P{-5, 3}, QStringLiteral("法尻"), 1, kChosen);
        s.Text(downToe + P{5, 22}, QStringLiteral("下流側"), -1);
        s.Text(downToe + P{5, 11}, QStringLiteral("法尻"), -1);
    }
    s.Dot(base, kChosen);
    const double dimY = 14;
    for (P at : {base, b, focus})
        s.Line({at, {at.x, dimY - 4}}, kConstruct, 0.6, Qt::DotLine);
    s.Dimension(base.x, b.x, dimY, kChosen);
    s.Dimension(b.x, focus.x, dimY, Qt::black);
    s.Text({(base.x + b.x) / 2, dimY + 7}, QStringLiteral("l1"), 0, kChosen);
    s.Text({(b.x + focus.x) / 2, dimY + 7}, QStringLiteral("l2"), 0);
}

// The drawdown of an inclined-zone body: the lowered reservoir, the line of the full reservoir
// and the piece that joins them.
void DrawDive(Sketch& s, int position) {
    // Narrowed and moved right, so that the lowered reservoir has room for its label.
    const InclinedBody b(44, 0.9);
    b.Draw(s);
    const double full = 132, low = 62;
    const P inflow = OnLine(b.upToe, b.crestL, full);
    const P v = OnLine(b.zoneFoot, b.zoneTopL, full);
    const P se = OnLine(b.upToe, b.crestL, low);
    const P kz = OnLine(b.zoneFoot, b.zoneTopL, low);
    const P c = OnLine(b.e, b.zoneTopR, 84);
    // The full-water line: through the zone in an arc, then down to the toe.
    QPainterPath rest;
    rest.moveTo(s.At(v));
    rest.quadTo(s.At(P{v.x + 4, 100}), s.At(c));
    rest.cubicTo(s.At(c + P{50, -10}), s.At(b.downToe + P{-60, 22}), s.At(b.downToe));
    s.Line({{4, full}, inflow}, kWaterLine, 1.0, Qt::DashLine);
    s.Text({8, full + 8}, QStringLiteral("常時満水位"), -1, kWaterLine);
    s.Reservoir(4, se, b.upToe, QStringLiteral("低下水位"));
    s.Line({inflow, v}, kSeepage, 1.2, Qt::DashLine);
    s.Curve(rest, kSeepage, 1.2, Qt::DashLine);
    // The drawdown line: the chosen join, then the full-water line.
    std::vector<P> join;
    QString note;
    switch (position) {
        case 0:
            join = {se, inflow, v};
            note = QStringLiteral("堤体の表面に沿う");
            break;
        case 1:
            join = {se, kz, v};
            note = QStringLiteral("遮水性ゾーン前面に沿う");
            break;
        default:
            join = {se, v};
            note = QStringLiteral("表面から直線で結ぶ");
            break;
    }
    s.Line(join, kChosen, 2.2);
    s.Curve(rest, kChosen, 2.2);
    s.Dot(se, kChosen);
    s.Dot(v, kChosen);
    s.Text({232, 186}, note, 0, kChosen);
}

}  // namespace

QImage DrawSeepageOptionPicture(int picture, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    if (size.isEmpty()) return image;
    Sketch s(image);
    switch (picture) {
        case PICTURE_DIVE_SURFACE:
        case PICTURE_DIVE_ZONE:
        case PICTURE_DIVE_STRAIGHT:
            DrawDive(s, picture - PICTURE_DIVE_SURFACE);
            break;
        case PICTURE_EF_PERPENDICULAR:
        case PICTURE_EF_FORMULA:
            DrawEf(s, picture == PICTURE_EF_FORMULA);
            break;
        case PICTURE_L1_EXTENDED:
        case PICTURE_L1_TOES:
            DrawL1(s, false, picture == PICTURE_L1_EXTENDED);
            break;
        case PICTURE_L1_CORE_EXTENDED:
        case PICTURE_L1_CORE_FOOT:
            DrawL1(s, true, picture == PICTURE_L1_CORE_EXTENDED);
            break;
        default:
            break;
    }
    return image;
}
