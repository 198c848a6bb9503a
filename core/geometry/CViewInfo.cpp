/*
 * Maps drawing coordinates in real units to logical and device coordinates, and draws points,
 * lines, polylines and curves on the device context in m_pDC. The view shrinks the logical
 * rectangle by the margin into the standard rectangle, then fits the real range's aspect into it
 * as the grid rectangle. Scroll and zoom are applied about the range's centre. SetRange, the
 * logical rectangle, SetStandardRect and SetGridRect must be set in that order before any
 * conversion or drawing, since each step reads the one before. Every drawing call returns at once
 * while no device context is set.
 */
#include "core/geometry/CViewInfo.h"

#include <climits>
#include <cmath>

#include "core/geometry/CDLine.h"
#include "core/geometry/CDPoly.h"
#include "core/geometry/CQuadCurve.h"

namespace {

// Integer halving of a rectangle's two sides, truncated toward zero, without overflow.
int MidInt(int a, int b) {
    return static_cast<int>((static_cast<long long>(a) + b) / 2);
}

}  // namespace

CViewInfo::CViewInfo() {
    // Init resets neither the logical nor the grid rectangle, so they are cleared here.
    m_rcClient = CRect();
    m_rcLogical = CRect();
    m_rcStandard = CRect();
    m_rcGrid = CRect();
    m_ptScroll = CDPoint();
    Init();
}

void CViewInfo::Init() {
    m_rcClient = CRect();
    m_dMargin = 0.075;
    m_rcStandard = CRect();
    m_x1 = m_y1 = m_x2 = m_y2 = 0;
    m_ptScroll = CDPoint();
    m_dZoom = 1.0;
    m_nMode = 0;
    m_bPreview = false;
    m_dTextRate = 1.0;
    m_pDC = nullptr;
    m_pWnd = nullptr;
}

void CViewInfo::Copy(const CViewInfo* source) {
    // Device context, window and text rate stay the receiver's own.
    if (source == nullptr || source == this) return;
    m_rcClient = source->m_rcClient;
    m_rcLogical = source->m_rcLogical;
    m_dMargin = source->m_dMargin;
    m_rcStandard = source->m_rcStandard;
    m_rcGrid = source->m_rcGrid;
    m_x1 = source->m_x1;
    m_y1 = source->m_y1;
    m_x2 = source->m_x2;
    m_y2 = source->m_y2;
    m_ptScroll = source->m_ptScroll;
    m_dZoom = source->m_dZoom;
    m_nMode = source->m_nMode;
    m_bPreview = source->m_bPreview;
}

void CViewInfo::ResetPosition() {
    m_ptScroll = CDPoint();
    m_dZoom = 1.0;
}

void CViewInfo::SetRange(double x1, double y1, double x2, double y2) {
    m_x1 = x1;
    m_y1 = y1;
    m_x2 = x2;
    m_y2 = y2;
}

void CViewInfo::SetStandardRect() {
    const double m = m_dMargin;
    const double L = m_rcLogical.left, T = m_rcLogical.top, R = m_rcLogical.right, B = m_rcLogical.bottom;
    // Each side moves inward by the margin share; with L 0, R 1000 and margin 0.075, left is 75
    // and right 925.
    m_rcStandard.left = SaturateLogical(L * (1 - m) + R * m);
    m_rcStandard.top = SaturateLogical(T * (1 - m) + B * m);
    m_rcStandard.right = SaturateLogical(R * (1 - m) + L * m);
    m_rcStandard.bottom = SaturateLogical(B * (1 - m) + T * m);
}

void CViewInfo::SetGridRect() {
    const CRect& s = m_rcStandard;
    const double a = GetAspect();
    const double r =
        std::fabs((static_cast<double>(s.bottom) - s.top) / (static_cast<double>(s.right) - s.left));
    // a is the range's height over width and r the standard rectangle's: a taller range narrows
    // the grid in x, a wider one lowers it in y.
    if (a > r) {
        // E.g. a 1000 × 500 standard rectangle (r 0.5) and a square range (a 1) give a width of
        // 500, centred.
        double w = (static_cast<double>(s.right) - s.left) * r / a;
        int cx = MidInt(s.right, s.left);
        m_rcGrid =
            CRect(SaturateLogicalSum(static_cast<long long>(cx) - SaturateLogical(0.5 * w)), s.top,
                  SaturateLogicalSum(static_cast<long long>(cx) - SaturateLogical(-0.5 * w)), s.bottom);
    } else {
        double h = (static_cast<double>(s.top) - s.bottom) * a / r;
        int cy = MidInt(s.bottom, s.top);
        m_rcGrid = CRect(s.left, SaturateLogicalSum(static_cast<long long>(cy) - SaturateLogical(-0.5 * h)),
                         s.right, SaturateLogicalSum(static_cast<long long>(cy) - SaturateLogical(0.5 * h)));
    }
}

double CViewInfo::GetAspect() const {
    double w = std::fabs(m_x2 - m_x1);
    // A zero-width range counts as square rather than dividing by zero.
    return w == 0 ? 1.0 : std::fabs(m_y2 - m_y1) / w;
}

double CViewInfo::WidthX() const {
    return std::fabs(m_x2 - m_x1);
}
double CViewInfo::WidthY() const {
    return std::fabs(m_y2 - m_y1);
}
CDPoint CViewInfo::Center() const {
    return CDPoint((m_x1 + m_x2) * 0.5, (m_y1 + m_y2) * 0.5, 0);
}

double CViewInfo::EffectiveWidthX() const {
    return m_dZoom != 1.0 ? WidthX() / m_dZoom : WidthX();
}
double CViewInfo::EffectiveWidthY() const {
    return m_dZoom != 1.0 ? WidthY() / m_dZoom : WidthY();
}

CPoint CViewInfo::RPtoLP(const CDPoint& point) const {
    double x = point.x, y = point.y;
    // A set scroll point shifts the view so that point sits where the range's centre would.
    if (m_ptScroll.x != UNDEF_VALUE && m_ptScroll.y != UNDEF_VALUE) {
        CDPoint c = Center();
        x += c.x - m_ptScroll.x;
        y += c.y - m_ptScroll.y;
    }
    const CRect& g = m_rcGrid;
    const long long cx = (static_cast<long long>(g.right) + g.left) / 2;
    const long long cy = (static_cast<long long>(g.bottom) + g.top) / 2;
    double ex = static_cast<double>(static_cast<long long>(g.right) - g.left);
    double ey = static_cast<double>(static_cast<long long>(g.top) - g.bottom);
    if (m_dZoom != 1.0) {
        // Zoom scales the grid extents, truncated to whole logical units, around the grid centre.
        ex = std::trunc(ex * m_dZoom);
        ey = std::trunc(ey * m_dZoom);
    }
    // The range fraction less 0.5 is the offset from the centre; x at m_x1 gives −0.5, the grid's
    // left edge at zoom 1.
    const int dx = SaturateLogical(((x - m_x1) / std::fabs(m_x2 - m_x1) - 0.5) * ex);
    const int dy = SaturateLogical(((y - m_y1) / std::fabs(m_y2 - m_y1) - 0.5) * ey);
    return CPoint(SaturateLogicalSum(dx + cx), SaturateLogicalSum(dy + cy));
}

int CViewInfo::RPtoLP(double length) const {
    // Mapping a length as the difference of two mapped points cancels scroll and centre.
    return SaturateLogicalSum(static_cast<long long>(RPtoLP(length, 0.0).x) - RPtoLP(0.0, 0.0).x);
}

CDPoint CViewInfo::LPtoRP(CPoint point) const {
    const CRect& g = m_rcGrid;
    const double tx = (static_cast<double>(point.x) - g.left) / (static_cast<double>(g.right) - g.left);
    // Fractions across the grid from its left and bottom edges, inverting RPtoLP.
    const double ty = (static_cast<double>(point.y) - g.bottom) / (static_cast<double>(g.top) - g.bottom);
    const CDPoint c = Center();
    CDPoint result;
    result.x = (tx - 0.5) * EffectiveWidthX() + c.x;
    result.y = (ty - 0.5) * EffectiveWidthY() + c.y;
    if (m_ptScroll.x != UNDEF_VALUE && m_ptScroll.y != UNDEF_VALUE) {
        result.x += m_ptScroll.x - c.x;
        result.y += m_ptScroll.y - c.y;
    }
    // The result carries flag 0.
    result.flag = 0;
    return result;
}

CDPoint CViewInfo::DPtoRP(CPoint p) const {
    // A zero-width grid has not been set up, so no point can be mapped.
    if (m_rcGrid.right == m_rcGrid.left) return CDPoint();
    const CRect& c = m_rcClient;
    const CRect& l = m_rcLogical;
    // Device fractions across the client rectangle are carried onto the logical rectangle, then
    // mapped to real units.
    const double fx = (static_cast<double>(p.x) - c.left) / (static_cast<double>(c.right) - c.left);
    const double fy = (static_cast<double>(p.y) - c.bottom) / (static_cast<double>(c.top) - c.bottom);
    const int X = SaturateLogicalSum(
        static_cast<long long>(SaturateLogical(fx * (static_cast<double>(l.right) - l.left))) + l.left);
    const int Y = SaturateLogicalSum(
        static_cast<long long>(SaturateLogical(fy * (static_cast<double>(l.top) - l.bottom))) + l.bottom);
    return LPtoRP(CPoint(X, Y));
}

double CViewInfo::Get1mmRP() const {
    // Real units per logical unit times 100; Word output rescales by 25.4 and print or preview by
    // 0.25.
    double d = EffectiveWidthX() / (static_cast<double>(m_rcGrid.right) - m_rcGrid.left) * 100;
    if (IsWord()) return d / 25.4;
    if (IsPrint() || IsPreview()) return d * 0.25;
    return d;
}

double CViewInfo::PTtoMM(int points) const {
    // A point is 25.4/72 mm, scaled by the text rate.
    double mm = points * 0.35277777777777775 * m_dTextRate;
    if (IsPrint() || IsPreview()) mm *= 0.4;
    return mm;
}

void CViewInfo::StandardFont(CFont& font, double size, double angle, bool gothic, int weight) const {
    if (IsWord()) {
        size /= 25.4;
        // Word output takes sizes in inches and the angle mirrored.
        angle = 360 - angle;
    }
    // Height is 100 logical units per size unit and width half that.
    int height = SaturateLogical(size * 100);
    int width = SaturateLogical(size * 50);
    // The escapement is in tenths of a degree.
    const int escapement = SaturateLogical(angle * 10);
    if (width == 0) {
        // A size that rounds to zero width still yields a drawable font.
        width = 1;
        height = 2;
    }
    font.CreateFont(height, width, escapement, 0, weight, false, false, false, SHIFTJIS_CHARSET,
                    OUT_RASTER_PRECIS, CLIP_LH_ANGLES | CLIP_TT_ALWAYS, PROOF_QUALITY, FF_ROMAN | FIXED_PITCH,
                    gothic ? L"ＭＳ ゴシック" : L"ＭＳ 明朝");
}

// ---- primitives ----

void CViewInfo::Point(const CDPoint* point, double size) {
    if (m_pDC == nullptr || point == nullptr || !IsValidValue(point->x) || !IsValidValue(point->y)) return;
    // Half the marker's side in logical units, from size taken as millimetres through Get1mmRP.
    const int d =
        SaturateLogicalSum(static_cast<long long>(RPtoLP(Get1mmRP() * size, 0.0).x) - RPtoLP(0.0, 0.0).x);
    const CPoint p = RPtoLP(point);
    m_pDC->Rectangle(SaturateLogicalSum(static_cast<long long>(p.x) - d),
                     SaturateLogicalSum(static_cast<long long>(p.y) - d),
                     SaturateLogicalSum(static_cast<long long>(p.x) + d),
                     SaturateLogicalSum(static_cast<long long>(p.y) + d));
}

void CViewInfo::Point(const CDPoly* poly, double size) {
    if (poly == nullptr) return;
    for (int i = 0; i < poly->GetSize(); ++i) {
        const CDPoint p = poly->GetPoint(i);
        // Undefined vertices are skipped; the rest are drawn one by one.
        if (IsValidValue(p.x) && IsValidValue(p.y)) Point(&p, size);
    }
}

void CViewInfo::Circle(const CDPoint* point, double size) {
    if (m_pDC == nullptr || point == nullptr || !IsValidValue(point->x) || !IsValidValue(point->y)) return;
    const int d =
        SaturateLogicalSum(static_cast<long long>(RPtoLP(Get1mmRP() * size, 0.0).x) - RPtoLP(0.0, 0.0).x);
    const CPoint p = RPtoLP(point);
    m_pDC->Ellipse(SaturateLogicalSum(static_cast<long long>(p.x) - d),
                   SaturateLogicalSum(static_cast<long long>(p.y) - d),
                   SaturateLogicalSum(static_cast<long long>(p.x) + d),
                   SaturateLogicalSum(static_cast<long long>(p.y) + d));
}

void CViewInfo::Line(double x1, double y1, double x2, double y2) {
    if (m_pDC == nullptr) return;
    if (!IsValidValue(x1) || !IsValidValue(y1) || !IsValidValue(x2) || !IsValidValue(y2)) return;
    // Undefined ends draw nothing rather than a line to a stray point.
    m_pDC->MoveTo(RPtoLP(x1, y1));
    m_pDC->LineTo(RPtoLP(x2, y2));
}

void CViewInfo::Line(const CDLine* line) {
    if (line == nullptr) return;
    Line(line->GetStartPoint(), line->GetEndPoint());
}

void CViewInfo::Rectangle(CDPoint a, CDPoint b, bool fill) {
    // Five corners close the outline by returning to the first.
    const std::vector<CDPoint> corners{CDPoint(b.x, a.y), CDPoint(b.x, b.y), CDPoint(a.x, b.y),
                                       CDPoint(a.x, a.y), CDPoint(b.x, a.y)};
    if (fill)
        DrawPolyLine(corners, true, RGB(255, 255, 255));
    else
        DrawPolyLineSimple(corners);
}

void CViewInfo::PolyLine(const CDPoly* poly, COLORREF fillColor) {
    if (poly == nullptr) return;
    std::vector<CDPoint> points;
    points.reserve(static_cast<size_t>(poly->GetSize()));
    for (int i = 0; i < poly->GetSize(); ++i)
        points.push_back(poly->GetPoint(i));
    // The polyline's closed flag picks between a filled polygon and open runs.
    DrawPolyLine(points, poly->closed != 0, fillColor);
}

void CViewInfo::PolyLineSimple(const CDPoly* poly) {
    if (poly == nullptr) return;
    std::vector<CDPoint> points;
    points.reserve(static_cast<size_t>(poly->GetSize()));
    for (int i = 0; i < poly->GetSize(); ++i)
        points.push_back(poly->GetPoint(i));
    DrawPolyLineSimple(points);
}

void CViewInfo::DrawPolyLine(const std::vector<CDPoint>& points, bool closed, COLORREF fillColor) {
    if (m_pDC == nullptr || points.empty()) return;
    if (closed && fillColor != COLOR_NONE) {
        std::vector<CPoint> lp;
        lp.reserve(points.size() + 1);
        for (const CDPoint& p : points)
            lp.push_back(RPtoLP(p));
        // The first point is added again only when the ends lie 1e-5 or more apart.
        if (points.front().Dist(points.back()) >= 1e-5) lp.push_back(lp.front());
        // The previous brush is selected back after the polygon so later drawing keeps it.
        const CBrush old = m_pDC->SelectObject(CBrush(fillColor));
        m_pDC->Polygon(lp.data(), static_cast<int>(lp.size()));
        m_pDC->SelectObject(old);
        return;
    }
    // Open polyline: undefined vertices break it into runs.
    std::vector<CDPoint> run;
    for (const CDPoint& p : points) {
        if (IsValidValue(p.x) && IsValidValue(p.y)) {
            run.push_back(p);
            continue;
        }
        // A run of one point draws nothing, so isolated defined vertices vanish.
        if (run.size() > 1) DrawPolyLineSimple(run);
        run.clear();
    }
    if (run.size() > 1) DrawPolyLineSimple(run);
}

void CViewInfo::DrawPolyLineSimple(const std::vector<CDPoint>& points) {
    if (m_pDC == nullptr || points.empty()) return;
    std::vector<CPoint> lp;
    lp.reserve(points.size());
    for (const CDPoint& p : points)
        lp.push_back(RPtoLP(p));
    m_pDC->Polyline(lp.data(), static_cast<int>(lp.size()));
}

void CViewInfo::CurveLine(const CQuadCurve* curve, CDPoint from, CDPoint to, bool arcOnly) {
    if (curve == nullptr || m_pDC == nullptr) return;
    switch (curve->kind) {
        case CQuadCurve::KIND_INVALID:
        case CQuadCurve::KIND_NONE:
            // A segment without a usable curve is drawn straight.
            Line(from, to);
            break;
        case CQuadCurve::KIND_PARABOLA: {
            const double xa = std::min(from.x, to.x), xb = std::max(from.x, to.x);
            if (!IsValidValue(xa) || !IsValidValue(xb)) break;
            // Steps are at least 0.1 real units, so a parabola is cut into at most about 100
            // pieces.
            const double step = std::max(0.1, (xb - xa) / 100);
            for (double x = xa; x < xb - 1e-9; x += step) {
                if (x + step <= x) break;  // step lost in the magnitude of x
                const double x2 = std::min(x + step, xb);
                // The first root is asked for, so a branch of 0 draws the +√ half.
                const double y1 = curve->GetY(x, true), y2 = curve->GetY(x2, true);
                if (IsValidValue(x) && IsValidValue(x2) && IsValidValue(y1) && IsValidValue(y2))
                    Line(x, y1, x2, y2);
            }
            break;
        }
        case CQuadCurve::KIND_CIRCLE: {
            if (!from.IsValid() || !to.IsValid() || !IsValidValue(curve->D) || !IsValidValue(curve->E) ||
                !IsValidValue(curve->F))
                break;
            const CDPoint centre(-curve->D / 2, -curve->E / 2);
            // The radius of the circle, the square root of D²/4 + E²/4 − F, checked below for
            // being finite.
            const double r = std::sqrt(curve->D * curve->D / 4 + curve->E * curve->E / 4 - curve->F);
            if (!std::isfinite(r)) break;
            const CPoint lo = RPtoLP(centre - CDPoint(r, r));
            const CPoint hi = RPtoLP(centre + CDPoint(r, r));
            const CPoint a = RPtoLP(from), b = RPtoLP(to);
            m_pDC->MoveTo(a);
            // The arc is drawn within the circle's bounding box from the start end to the finish
            // end.
            m_pDC->ArcTo(lo.x, lo.y, hi.x, hi.y, a.x, a.y, b.x, b.y);
            if (!arcOnly) {
                // Dotted radii to both ends use the current pen's colour, and the old pen is
                // restored after.
                const CPen old = m_pDC->SelectObject(CPen(PS_DOT, 1, m_pDC->GetCurrentPen().color));
                const CDLine r1(centre, from), r2(centre, to);
                Line(&r1);
                Line(&r2);
                m_pDC->SelectObject(old);
            }
            break;
        }
        default:
            // An ellipse or any other kind draws nothing.
            break;
    }
}
