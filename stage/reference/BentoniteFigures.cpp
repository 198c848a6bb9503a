/*
 * Draws the explanatory figures of the bentonite sheet reference pages: a body with its sheet and
 * cover soil, the virtual zone standing for the sheet, the numbering of the sheet's points, the
 * seepage path through the foundation with its blanket, and the uplift on the cover. Each figure
 * maps a small model frame onto its area through a CFigureSketch, with the foundation surface at
 * height zero and the foundation below it. Three figures share the body outline and the sheet line
 * derived from it, so moving an outline point moves the sheet, the cover and the numbered points
 * together.
 */
#include "stage/reference/BentoniteFigures.h"

#include <cmath>

#include <QFontMetricsF>
#include <QPainter>

#include "stage/reference/CFigureSketch.h"

namespace {

using S = CFigureSketch;

constexpr double kCover = 2.6;  // vertical thickness of the cover soil

// Unit vector of v; v must be nonzero, which holds for the two distinct points each caller
// subtracts.
QPointF UnitOf(const QPointF& v) {
    return v / std::hypot(v.x(), v.y());
}

// Steps one font height plus 5 between lines, in painter units, so the block keeps its pixel size
// whatever the sketch's scale.
void Lines(QPainter& p, const QPointF& topLeft, const QStringList& lines) {
    const double step = QFontMetricsF(p.font()).height() + 5;
    for (int i = 0; i < lines.size(); ++i)
        S::TextAt(p, topLeft + QPointF(0, i * step), lines[i], Qt::AlignLeft | Qt::AlignTop, S::NOTE);
}

void Begin(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    S::SetFontPixels(p, 12);
}

QPen Dotted() {
    return QPen(S::NOTE, 0.6, Qt::DotLine);
}

}  // namespace

// The body in model units, in the order upstream toe, crest left, crest right, downstream toe; the
// sheet line reads its first two points by index.
QPolygonF BentoniteBodyOutline() {
    return QPolygonF{{6, 0}, {42, 24}, {52, 24}, {84, 0}};
}

QPolygonF BentoniteSheetLine() {
    const QPolygonF body = BentoniteBodyOutline();
    const QPointF toe = body[0];
    const QPointF crest = body[1];
    // The foot lies kCover in from the toe at the slope's run per height: with toe (6, 0) and
    // crest (42, 24) that is 36 / 24 = 1.5, so foot x = 6 + 2.6 × 1.5 = 9.9, and top = (43, 21.4).
    const QPointF foot(toe.x() + kCover * (crest.x() - toe.x()) / crest.y(), 0.0);
    const QPointF top(crest.x() + 1.0, crest.y() - kCover);
    // Five points: (1, −2.4) and (8.3, −2.4) under the surface, the foot (9.9, 0), the top, and
    // (47, 21.4); the section takes indexes 2 and 3 as the sloped part.
    return QPolygonF{{toe.x() - 5.0, -2.4}, {foot.x() - 1.6, -2.4}, foot, top, {top.x() + 4.0, top.y()}};
}

// Fills go first and the sheet and body outlines last, so the lines lie over every fill; dc, the
// zone's thickness in model units, is read only when virtualZone is set.
void DrawBentoniteSection(const CFigureSketch& s, bool virtualZone, double dc) {
    const QPolygonF body = BentoniteBodyOutline();
    s.Foundation(-2, 98, 5);
    s.Polygon(body, S::BODY);
    const QPolygonF sheet = BentoniteSheetLine();
    // The cover soil: from the slope surface down to the sheet.
    QPolygonF cover{{sheet[0].x(), 0}, body[0], body[1], {sheet.last().x(), body[1].y()}};
    // The sheet goes in reverse so the polygon runs once round: along the surface and slope to the
    // crest, then back down the sheet.
    for (int i = sheet.size() - 1; i >= 0; --i)
        cover << sheet[i];
    s.Polygon(cover, S::COVER, QPen(Qt::gray, 0.6));
    if (virtualZone) {
        // The band of thickness Dc under the sloped part of the sheet.
        const QPointF a = sheet[2];
        const QPointF c = sheet[3];
        // For the sheet from (9.9, 0) to (43, 21.4) u is about (0.84, 0.54), so n = (0.54, −0.84)
        // points right and down.
        const QPointF u = UnitOf(c - a);
        const QPointF n(u.y(), -u.x());  // into the body
        s.Polygon(QPolygonF{a, c, c + n * dc, a + n * dc}, QColor(170, 200, 235),
                  QPen(S::SHEET, 0.8, Qt::DashLine));
    }
    s.Line(sheet, QPen(S::SHEET, 2.6));
    s.Line(body, QPen(Qt::black, 1));
}

void DrawBentoniteBody(QPainter& p, const QRectF& area) {
    Begin(p);
    const S s(&p, area.adjusted(4, 4, -4, -4), QRectF(-2, -5, 100, 30));
    DrawBentoniteSection(s, false);
    s.Leader(QPointF(16, 4.4), -40, -30, QStringLiteral("ベントナイトシート"), S::SHEET);
    s.Leader(QPointF(28, 15.0), -30, -40, QStringLiteral("覆土"));
    s.Text(QPointF(58, 7), QStringLiteral("堤体 (ランダム)"), Qt::AlignCenter);
}

// The section takes the left 56 percent of the area under a 24-pixel heading band; the layer
// column at A on the right is drawn straight in painter units, not through the sketch.
void DrawVirtualZone(QPainter& p, const QRectF& area) {
    Begin(p);
    // Left: the section with the zone under the sheet.
    const QRectF left(area.left() + 4, area.top() + 24, area.width() * 0.56, area.height() - 28);
    const S s(&p, left, QRectF(-2, -6, 90, 32));
    DrawBentoniteSection(s, true, 3.0);
    s.Text(QPointF(62, 7), QStringLiteral("堤体 (ランダム)"), Qt::AlignCenter);
    s.Leader(QPointF(33, 15.6), 40, -40, QStringLiteral("仮想傾斜遮水性ゾーン"));
    s.Leader(QPointF(12, 1.4), 50, 34, QStringLiteral("ベントナイトシート"), S::SHEET);
    const QPointF mark(24, 10.6);
    s.Dot(mark, S::SLIP, 3.0);
    s.Text(mark, QStringLiteral("A"), Qt::AlignLeft | Qt::AlignTop, 4, 2, S::SLIP);
    // Right: the layers across the slope at A.
    const double x0 = left.right() + 20;
    // The column is at least 60 wide and leaves 124 pixels on its right for the dimension lines
    // and their labels.
    const double w = std::max(60.0, area.right() - x0 - 124);
    const double y0 = area.top() + 30;
    // Fixed pixel heights of the cover, sheet, zone and body bands, not derived from kCover or Dc.
    const double hc = 30, hg = 8, hz = 46, hb = 28;
    auto band = [&](double top, double h, const QColor& c) {
        p.save();
        p.setPen(QPen(Qt::black, 0.8));
        p.setBrush(c);
        p.drawRect(QRectF(x0, top, w, h));
        p.restore();
    };
    S::TextAt(p, QPointF(x0, area.top() + 6), QStringLiteral("A 部 : 法面に直交する断面"),
              Qt::AlignLeft | Qt::AlignTop, S::SLIP);
    band(y0, hc, S::COVER);
    band(y0 + hc, hg, S::SHEET);
    band(y0 + hc + hg, hz, QColor(170, 200, 235));
    band(y0 + hc + hg + hz, hb, S::BODY);
    const double cx = x0 + w / 2;
    S::TextAt(p, QPointF(cx, y0 + hc / 2), QStringLiteral("覆土"), Qt::AlignCenter);
    S::TextAt(p, QPointF(cx, y0 + hc + hg + hz / 2), QStringLiteral("仮想ゾーン\nk{_vc}"), Qt::AlignCenter);
    S::TextAt(p, QPointF(cx, y0 + hc + hg + hz + hb / 2), QStringLiteral("堤体 k{_r}"), Qt::AlignCenter);
    auto dimV = [&](double top, double bottom, const QString& text) {
        const double x = x0 + w + 12;
        p.save();
        p.setPen(QPen(S::NOTE, 0.8));
        p.drawLine(QPointF(x0 + w + 2, top), QPointF(x + 4, top));
        p.drawLine(QPointF(x0 + w + 2, bottom), QPointF(x + 4, bottom));
        p.drawLine(QPointF(x, top), QPointF(x, bottom));
        p.setBrush(S::NOTE);
        // Arrow heads are 5 high, or 40 percent of a short span: for the 8-pixel sheet band 8 /
        // 2.5 = 3.2, so the two heads cannot meet.
        const double hh = std::min(5.0, (bottom - top) / 2.5);
        p.drawPolygon(QPolygonF{{x, top}, {x - 2, top + hh}, {x + 2, top + hh}});
        p.drawPolygon(QPolygonF{{x, bottom}, {x - 2, bottom - hh}, {x + 2, bottom - hh}});
        p.restore();
        S::TextAt(p, QPointF(x + 6, (top + bottom) / 2), text, Qt::AlignLeft | Qt::AlignVCenter, S::NOTE);
    };
    dimV(y0 + hc, y0 + hc + hg, QStringLiteral("D{_g} シート (k{_g})"));
    dimV(y0 + hc + hg, y0 + hc + hg + hz, QStringLiteral("D{_c}"));
    Lines(p, QPointF(x0, y0 + hc + hg + hz + hb + 10),
          {QStringLiteral("同じ水頭差で同じ流量を通す :"), QStringLiteral("k{_g} / D{_g} = k{_vc} / D{_c}"),
           QStringLiteral("k{_vc} = k{_g} × D{_c} / D{_g}")});
}

// Numbers the sheet's points, or with noPassLine the non-passing line built on them. The section
// is clipped to the inner area because the model frame, x −8 to 60 and y −9 to 26, cuts through
// the body and the foundation.
void DrawSheetNumbering(QPainter& p, const QRectF& area, bool noPassLine) {
    Begin(p);
    const QRectF inner = area.adjusted(6, 24, -6, -4);
    const S s(&p, inner, QRectF(-8, -9, 68, 35));
    p.save();
    p.setClipRect(inner);
    DrawBentoniteSection(s, false);
    p.restore();
    QPolygonF line = BentoniteSheetLine();
    if (noPassLine) {
        // On to the left edge at the depth of the first point, and up the slope to the surface.
        line.prepend(QPointF(-2, line.first().y()));
        const QPointF last = line.last();
        // The added top point rises at the slope's 1.5 run per height from the last sheet point
        // (47, 21.4) to height 24: x = 47 + 1.5 × 2.6 = 50.9; the prepended one is (−2, −2.4).
        line.append(QPointF(last.x() + 1.5 * (24.0 - last.y()), 24.0));
        s.Line(line, QPen(S::SLIP, 1.6, Qt::DashLine));
    }
    S::TextAt(p, area.topLeft() + QPointF(6, 4),
              noPassLine ? QStringLiteral("ベントナイト不通過線") : QStringLiteral("ベントナイトシート座標"),
              Qt::AlignLeft | Qt::AlignTop);
    for (int i = 0; i < line.size(); ++i) {
        // The sheet is numbered from 1; the non-passing line from 0, its added first and last
        // points labelled 左端 and 上端 in place of numbers.
        QString label = QString::number(noPassLine ? i : i + 1);
        if (noPassLine && i == 0) label = QStringLiteral("左端");
        if (noPassLine && i == line.size() - 1) label = QStringLiteral("上端");
        s.Dot(line[i], S::SLIP, 3.5);
        if (noPassLine && i == 0) {
            s.Text(line[i], label, Qt::AlignRight | Qt::AlignVCenter, -6, 0);
            continue;
        }
        // The two points on the run under the surface (indexes 0–1, or 1–2 after the prepended
        // left end) are labelled below their dots, the rest above.
        const bool below = i <= (noPassLine ? 2 : 1);
        s.Text(line[i], label, Qt::AlignHCenter | (below ? Qt::AlignTop : Qt::AlignBottom), below ? 0 : -8,
               below ? 5 : -5);
    }
}

namespace {

// The section of the embedment figures: pervious foundation of thickness d on an impermeable
// base, the body with its sheet, and the reservoir of depth h.
struct PathSection {
    double d = 12.0;
    double h = 12.0;
    QPointF K{40, 0}, crestL{60, 14}, crestR{66, 14}, G{88, 0};
};

// blanketStart is the sheet's upstream end, t = 1.6 under the foundation surface; a cover over it
// is drawn only when it starts left of K.
void DrawPathSection(const S& s, const PathSection& c, double blanketStart) {
    s.Polygon(QPolygonF{{-2, 0}, {100, 0}, {100, -c.d}, {-2, -c.d}}, S::FOUNDATION, QPen(Qt::gray, 0.8));
    s.Hatch(QPointF(-2, -c.d), QPointF(100, -c.d));
    s.Reservoir(-2, QPolygonF{c.K, c.crestL}, c.h);
    s.Polygon(QPolygonF{c.K, c.crestL, c.crestR, c.G}, S::BODY);
    // The sheet on the slope under a thin cover, embedded at the toe, and the blanket in front.
    const double t = 1.6;
    const QPointF u = UnitOf(c.crestL - c.K);
    const QPointF n(u.y(), -u.x());
    const QPointF foot = c.K + n * 1.0;
    // The sheet runs under the surface to 0.6 past K, down to the point 1 unit from K along n,
    // then parallel to the slope to 1 unit inside the crest end and 0.8 further right.
    QPolygonF sheet{{blanketStart, -t}, {c.K.x() + 0.6, -t}, foot, c.crestL + n * 1.0 + QPointF(0.8, 0)};
    if (blanketStart < c.K.x() - 1e-9)
        s.Polygon(QPolygonF{{blanketStart, 0}, {c.K.x(), 0}, {c.K.x() + 0.6, -t}, {blanketStart, -t}},
                  S::COVER, QPen(Qt::gray, 0.6));
    s.Line(sheet, QPen(S::SHEET, 2.6));
    s.Line(QPolygonF{c.K, c.crestL, c.crestR, c.G}, QPen(Qt::black, 1));
    s.WaterLevel(-2, S::AtHeight(c.K, c.crestL, c.h).x(), c.h, 4, QString());
}

void FlowArrows(const S& s, const QPolygonF& path) {
    const QPen pen(S::SEEPAGE, 1.6);
    for (int i = 1; i < path.size(); ++i) {
        if (i + 1 < path.size())
            s.Line(path[i - 1], path[i], pen);
        else
            s.Arrow(path[i - 1], path[i], pen);
    }
}

}  // namespace

void DrawArtificialBlanket(QPainter& p, const QRectF& area) {
    Begin(p);
    const S s(&p, area.adjusted(6, 6, -6, -72), QRectF(-4, -18, 108, 36));
    const PathSection c;
    const double x0 = 10.0;  // upstream end of the blanket
    DrawPathSection(s, c, x0);
    // Leakage down through the blanket and the flow under it.
    for (double x : {16.0, 24.0, 32.0})
        s.Arrow(QPointF(x, 2.0), QPointF(x, -3.2), QPen(S::SEEPAGE, 1.2));
    FlowArrows(s, QPolygonF{{4, -6}, {40, -6.5}, {64, -6.5}, {92, -3}, {95, 0.5}});
    s.Dot(c.K, Qt::white);
    s.Text(c.K, QStringLiteral("点K"), Qt::AlignHCenter | Qt::AlignTop, 0, 12);
    s.Text(QPointF(22, 9), QStringLiteral("貯水"), Qt::AlignCenter, 0, 0, S::SEEPAGE);
    s.Text(QPointF(24, 2.2), QStringLiteral("人工ブランケット (覆土 + シート)  k{_1}"),
           Qt::AlignHCenter | Qt::AlignBottom);
    s.Text(QPointF(20, -9.5), QStringLiteral("基礎地盤  k"), Qt::AlignCenter);
    s.Text(QPointF(72, -14.5), QStringLiteral("不透水層"), Qt::AlignCenter);
    s.Text(QPointF(70, 5), QStringLiteral("堤体"), Qt::AlignCenter);
    // Dimensions.
    s.Line(QPointF(x0, -1.6), QPointF(x0, 15), Dotted());
    s.Line(c.K, QPointF(c.K.x(), 15), Dotted());
    s.Line(c.G, QPointF(c.G.x(), 15), Dotted());
    s.Dimension(QPointF(x0, 15), QPointF(c.K.x(), 15), 0, QStringLiteral("x (必要ブランケット長)"));
    s.Dimension(QPointF(c.K.x(), 15), QPointF(c.G.x(), 15), 0, QStringLiteral("x{_d} (堤体の底幅)"));
    s.Dimension(QPointF(2, c.h), QPointF(2, 0), 0, QStringLiteral("h"));
    s.Dimension(QPointF(98, 0), QPointF(98, -c.d), 0, QStringLiteral("d"));
    s.Dimension(QPointF(6, 0), QPointF(6, -1.6), 0, QStringLiteral("t"));
    Lines(p, QPointF(area.left() + 8, area.bottom() - 66),
          {QStringLiteral("x{_r} = k × h × d / q{_fa} − x{_d}   (x{_r} ≦ 0 のときは照査不要)"),
           QStringLiteral("λ = √(k{_1} / (t × k × d))"),
           QStringLiteral("x = ln{(1 + λx{_r}) / (1 − λx{_r})} / (2λ)")});
}

void DrawSeepagePath(QPainter& p, const QRectF& area) {
    Begin(p);
    const S s(&p, area.adjusted(6, 6, -6, -72), QRectF(-4, -18, 108, 36));
    const PathSection c;
    DrawPathSection(s, c, c.K.x() - 3.0);
    FlowArrows(
        s, QPolygonF{{c.K.x() - 4, 0}, {c.K.x() - 1, -5}, {64, -6.5}, {c.G.x() - 1, -4}, {c.G.x() + 2, 0.5}});
    // What the blanket adds in front of the body.
    s.Line(QPolygonF{{12, -1.2}, {c.K.x() - 3.5, -1.2}}, QPen(S::SLIP, 1.4, Qt::DashLine));
    for (const QPointF& q : {c.K, c.G})
        s.Dot(q, Qt::white);
    s.Text(c.K, QStringLiteral("点K"), Qt::AlignHCenter | Qt::AlignTop, 0, 12);
    s.Text(c.G, QStringLiteral("点G"), Qt::AlignLeft | Qt::AlignBottom, 4, -2);
    s.Text(QPointF(22, 6.5), QStringLiteral("貯水"), Qt::AlignCenter, 0, 0, S::SEEPAGE);
    s.Text(QPointF(20, -9.5), QStringLiteral("基礎地盤  k"), Qt::AlignCenter);
    s.Text(QPointF(72, -14.5), QStringLiteral("不透水層"), Qt::AlignCenter);
    s.Text(QPointF(70, 5), QStringLiteral("堤体"), Qt::AlignCenter);
    s.Leader(QPointF(60, -6.5), 16, 12, QStringLiteral("シート端部を回り込む浸透"), S::SEEPAGE);
    s.Line(QPointF(12, -1.2), QPointF(12, 15), Dotted());
    s.Line(c.K, QPointF(c.K.x(), 15), Dotted());
    s.Line(c.G, QPointF(c.G.x(), 15), Dotted());
    s.Dimension(QPointF(12, 15), QPointF(c.K.x(), 15), 0, QStringLiteral("x{_r} (不足分)"));
    s.Dimension(QPointF(c.K.x(), 15), QPointF(c.G.x(), 15), 0, QStringLiteral("浸透路長 x{_d} (堤体の底幅)"));
    s.Dimension(QPointF(2, c.h), QPointF(2, 0), 0, QStringLiteral("h"));
    s.Dimension(QPointF(98, 0), QPointF(98, -c.d), 0, QStringLiteral("d"));
    Lines(p, QPointF(area.left() + 8, area.bottom() - 66),
          {QStringLiteral("基礎地盤の浸透量  q = k × h × d / (浸透路長) ≦ q{_fa}"),
           QStringLiteral("必要な浸透路長 = k × h × d / q{_fa}"),
           QStringLiteral("x{_r} = k × h × d / q{_fa} − x{_d}")});
}

void DrawCoverUplift(QPainter& p, const QRectF& area) {
    Begin(p);
    const S s(&p, area.adjusted(6, 6, -6, -30), QRectF(-2, -4, 74, 34));
    // The upstream slope with its cover soil and the sheet under it.
    const QPointF toe(6, 0), top(48, 28);
    const double cover = 3.2;
    const QPointF sheetFoot(toe.x() + cover * (top.x() - toe.x()) / top.y(), 0.0);
    const QPointF sheetTop(top.x(), top.y() - cover);
    const double hf = 24.0;  // 常時満水位
    const double hd = 10.0;  // 水位急降下時
    s.Polygon(QPolygonF{{-2, 0}, {70, 0}, {70, -4}, {-2, -4}}, S::FOUNDATION, QPen(Qt::gray, 0.8));
    s.Polygon(QPolygonF{toe, top, {70, top.y()}, {70, 0}}, S::BODY, Qt::NoPen);
    s.Polygon(QPolygonF{toe, top, sheetTop, sheetFoot}, S::COVER, QPen(Qt::gray, 0.6));
    s.Reservoir(-2, QPolygonF{toe, top}, hd);
    s.Line(QPolygonF{toe, top, {70, top.y()}}, QPen(Qt::black, 1));
    s.Line(sheetFoot, sheetTop, QPen(S::SHEET, 2.6));
    const QPointF x0 = S::AtHeight(sheetFoot, sheetTop, hd);
    // surface is the slope point straight above x0: the slope's height at x is (x − 6) × 28 / 42,
    // and for any point of the parallel sheet line the gap is the vertical cover of 3.2.
    const QPointF surface(x0.x(), (x0.x() - toe.x()) * top.y() / (top.x() - toe.x()));
    // Water levels: the reservoir lowered, the water in the body still at the full level.
    s.WaterLevel(-2, S::AtHeight(toe, top, hf).x(), hf, 8, QStringLiteral("常時満水位"), Qt::DashLine);
    s.WaterLevel(-2, S::AtHeight(toe, top, hd).x(), hd, 6, QStringLiteral("水位急降下時"));
    s.Line(S::AtHeight(sheetFoot, sheetTop, hf), QPointF(68, hf), QPen(S::SEEPAGE, 1.2, Qt::DashLine));
    s.Text(QPointF(66, hf), QStringLiteral("堤体内の水位 (残留)"), Qt::AlignRight | Qt::AlignBottom, 0, -2,
           S::SEEPAGE);
    // Uplift under the sheet and the weight of the cover.
    for (double dx : {-2.0, 0.0, 2.0}) {
        // dx shifts the height by dx × 28 / 42, about ±1.33, so the three uplift arrows spread
        // along the sheet around x0.
        const QPointF b = S::AtHeight(sheetFoot, sheetTop, hd + dx * top.y() / (top.x() - toe.x()));
        s.Arrow(b + QPointF(1.2, -3.5), b + QPointF(0.1, -0.3), QPen(S::SEEPAGE, 1.4));
    }
    s.Arrow(QPointF(surface.x() - 1.5, surface.y() + 4.5), QPointF(surface.x() - 1.5, surface.y() + 0.4),
            QPen(Qt::black, 1.4));
    s.Text(QPointF(surface.x() - 1.5, surface.y() + 4.5), QStringLiteral("W = γ{_t} × h"),
           Qt::AlignHCenter | Qt::AlignBottom, 0, -2);
    s.Text(x0 + QPointF(1.6, -3.8), QStringLiteral("揚圧力 P = ΔH × γ{_w}"), Qt::AlignLeft | Qt::AlignTop, 0,
           2, S::SEEPAGE);
    s.Dot(x0, S::SLIP, 3.0);
    // The label above the dimension's upper end: beside its middle it would run into the cover.
    s.Dimension(surface, x0, -8, QString());
    s.Text(surface, QStringLiteral("h (覆土厚)"), Qt::AlignRight | Qt::AlignBottom, -16, -1);
    s.Dimension(QPointF(0.5, hf), QPointF(0.5, hd), 0, QStringLiteral("ΔH"));
    s.Leader(S::AtHeight(sheetFoot, sheetTop, 4.0), 150, 16, QStringLiteral("ベントナイトシート"), S::SHEET);
    s.Text(QPointF(58, 14), QStringLiteral("堤体"), Qt::AlignCenter);
    Lines(p, QPointF(area.left() + 8, area.bottom() - 24),
          {QStringLiteral("γ{_t} × h ≧ F{_s} × P   より   必要覆土厚 = F{_s} × P / γ{_t}")});
}
