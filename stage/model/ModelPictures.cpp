#include "stage/model/ModelPictures.h"

#include <algorithm>
#include <functional>

#include <QPainter>
#include <QPainterPath>

#include "core/embankment/CPrmDam.h"
#include "core/geometry/CViewInfo.h"
#include "core/model/CDanmenTikei.h"
#include "core/model/CPrmSoil.h"
#include "platform/qt/QtDrawDevice.h"

void PrepareSampleView(CViewInfo& view, CDrawDevice& dc, QSize size, double margin, double x1, double y1,
                       double x2, double y2) {
    view.m_rcClient = CRect(0, 0, size.width(), size.height());
    view.m_pDC = &dc;
    dc.SetMapMode(MM_HIMETRIC);
    dc.SetBkMode(TRANSPARENT);
    view.m_dMargin = margin;
    view.SetRange(x1, y1, x2, y2);
    CPoint corners[2] = {CPoint(0, 0), CPoint(size.width(), size.height())};
    dc.DPtoLP(corners, 2);
    view.m_rcLogical = CRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
    view.SetStandardRect();
    view.SetGridRect();
}

namespace {

QImage WhiteImage(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    // Millimetre sizes as on a screen of 96 dpi.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    return image;
}

using ModelSketchPoint = std::function<QPointF(double, double)>;

// A white picture of the size drawn on with antialiasing, where at(x, y) is the point at the
// fractions x of the width and y of the height from the bottom. An empty size stays empty.
QImage ModelSketch(QSize size, const std::function<void(QPainter&, const ModelSketchPoint&)>& draw) {
    QImage image = WhiteImage(size);
    if (size.isEmpty()) return image;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double w = size.width();
    const double h = size.height();
    draw(p, [w, h](double x, double y) { return QPointF(x * w, (1.0 - y) * h); });
    return image;
}

// The surface from the upstream toe (back at the height of the ground on the left) up to its first
// highest point, berms included.
CDPoly UpstreamFace(const CDPoly& surface) {
    CDPoly face;
    const int n = surface.GetSize();
    if (n < 2) return face;
    int crest = 0;
    for (int i = 1; i < n; ++i)
        if (surface.GetAt(i)->y > surface.GetAt(crest)->y) crest = i;
    const double ground = surface.GetAt(0)->y;
    int toe = crest;
    while (toe > 0 && surface.GetAt(toe)->y > ground && surface.GetAt(toe - 1)->y <= surface.GetAt(toe)->y)
        --toe;
    for (int i = toe; i <= crest; ++i)
        face.AddNew(*surface.GetAt(i));
    return face;
}

}  // namespace

QImage DrawBodyTypePicture(int type, QSize size) {
    QImage image = WhiteImage(size);
    if (size.isEmpty()) return image;
    // The sheet is laid on the upstream face of a homogeneous body: no sample of its own.
    const bool sheet = type == CPrmDam::TYPE_SHEET;
    CPrmDam body;
    CDanmenTikei section;
    body.CreateSample(sheet ? CPrmDam::TYPE_UNIFORM : type, 0, 0, &section);
    CPrmSoil soil;
    soil.SetSoilColor(&section);
    CDPoint left, right, top, bottom;
    section.GetRangePoint(left, right, top, bottom);
    if (!left.IsValid() || !top.IsValid()) return image;
    // The sample ground lies on y 0 at the bottom of the drawing area.
    const double y0 = std::min(0.0, bottom.y);
    {
        CQtDrawDevice dc(&image);
        CViewInfo view;
        PrepareSampleView(view, dc, size, 0.04, left.x, y0, right.x, top.y + 1.0);
        section.Draw(&view, nullptr, 0, 0);
        dc.SelectObject(CPen(PS_SOLID, 2, RGB(0, 0, 0)));
        view.PolyLine(&section.m_groundLine, COLOR_NONE);
        if (sheet) {
            // About 2 px wide: pens are in hundredths of a millimetre here.
            const CDPoly face = UpstreamFace(section.m_groundLine);
            dc.SelectObject(CPen(PS_SOLID, 60, RGB(0, 96, 192)));
            view.PolyLine(&face, COLOR_NONE);
        }
        view.m_pDC = nullptr;
    }
    return image;
}

QImage DrawTerrainModelPicture(bool detailed, QSize size) {
    if (!detailed) return DrawBodyTypePicture(CPrmDam::TYPE_UNIFORM, size);
    return ModelSketch(size, [](QPainter& p, const ModelSketchPoint& at) {
        // An old embankment on surveyed ground, with strata that follow no simple rule.
        const QPointF surface[] = {at(0.0, 0.42),  at(0.18, 0.44), at(0.36, 0.82), at(0.46, 0.84),
                                   at(0.66, 0.47), at(0.80, 0.40), at(1.0, 0.43)};
        const QPointF boundary1[] = {at(0.0, 0.30), at(0.25, 0.34), at(0.55, 0.28), at(0.75, 0.33),
                                     at(1.0, 0.27)};
        const QPointF boundary2[] = {at(0.0, 0.14), at(0.30, 0.10), at(0.60, 0.17), at(1.0, 0.12)};
        auto band = [&](const QPointF* upper, int nu, const QPointF* lower, int nl, QColor colour) {
            QPainterPath path;
            path.moveTo(upper[0]);
            for (int i = 1; i < nu; ++i)
                path.lineTo(upper[i]);
            for (int i = nl - 1; i >= 0; --i)
                path.lineTo(lower[i]);
            path.closeSubpath();
            p.setPen(QPen(Qt::black, 1));
            p.setBrush(colour);
            p.drawPath(path);
        };
        const QPointF bottom[] = {at(0.0, 0.0), at(1.0, 0.0)};
        band(surface, 7, boundary1, 5, QColor(236, 214, 160));
        band(boundary1, 5, boundary2, 4, QColor(196, 220, 160));
        band(boundary2, 4, bottom, 2, QColor(180, 196, 220));
        // An old body inside the embankment.
        const QPointF core[] = {at(0.33, 0.40), at(0.41, 0.70), at(0.47, 0.70), at(0.58, 0.38)};
        p.setBrush(QColor(214, 180, 130));
        p.drawPolygon(core, 4);
    });
}

QImage DrawGroundPicture(QSize size) {
    const double h = size.height();
    return ModelSketch(size, [h](QPainter& p, const ModelSketchPoint& at) {
        QFont font = p.font();
        font.setPixelSize(std::max(9, static_cast<int>(h / 14)));
        p.setFont(font);
        const double xl = 0.10, xr = 0.90, x0 = 0.30, xm = 0.62;
        // Body sketched over the base point, dashed: it is the next stage's.
        p.setPen(QPen(QColor(128, 128, 128), 1, Qt::DashLine));
        const QPointF body[] = {at(x0, 0.66), at(0.42, 0.90), at(0.50, 0.90), at(0.66, 0.655)};
        p.drawPolyline(body, 4);
        // The three boundaries from the top, the first with an intermediate point.
        const QColor colours[] = {QColor(200, 0, 0), QColor(0, 120, 0), QColor(0, 0, 200)};
        const double leftY[] = {0.66, 0.44, 0.24};
        const double rightY[] = {0.64, 0.38, 0.22};
        for (int i = 0; i < 3; ++i) {
            p.setPen(QPen(colours[i], 2));
            if (i == 0) {
                const QPointF line[] = {at(xl, leftY[0]), at(xm, 0.60), at(xr, rightY[0])};
                p.drawPolyline(line, 3);
            } else {
                p.drawLine(at(xl, leftY[i]), at(xr, rightY[i]));
            }
            p.drawText(at(xr + 0.01, rightY[i] - 0.02), QString::number(i + 1));
        }
        p.setPen(QPen(Qt::black, 1, Qt::DotLine));
        for (double x : {xl, xr})
            p.drawLine(at(x, 0.95), at(x, 0.10));
        p.setPen(Qt::black);
        p.drawText(at(xl - 0.08, 0.04), QStringLiteral("左端X"));
        p.drawText(at(xr - 0.08, 0.04), QStringLiteral("右端X"));
        // The base point on the surface.
        p.setBrush(Qt::black);
        p.drawEllipse(at(x0, 0.6575), 3, 3);
        p.drawText(at(x0 - 0.12, 0.74), QStringLiteral("(X0,Y0)"));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(at(xm, 0.60), 3, 3);
        p.drawText(at(xm - 0.02, 0.52), QStringLiteral("途中点"));
    });
}
