#pragma once
// The drawing context every model object draws through: the transform from section metres to the
// logical units of the device (screen, paper figure or Word picture) and the drawing primitives.
#include <cstdint>
#include <vector>

#include "core/geometry/CDPoint.h"
#include "platform/DrawDevice.h"

class CDPoly;
class CDLine;
class CQuadCurve;

class CViewInfo {
public:
    CRect m_rcClient;                               // output area, device units
    CRect m_rcLogical;                              // the same area, logical units
    double m_dMargin = 0.075;                       // share of the logical area left free on each side
    CRect m_rcStandard;                             // logical area inset by the margin
    CRect m_rcGrid;                                 // where the world range maps at zoom 1
    double m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;  // world range, m
    CDPoint m_ptScroll;  // world point at the grid centre; undefined when not scrolled
    double m_dZoom = 1.0;
    int32_t m_nMode = 0;           // 0 screen, 1 paper, 2 Word picture
    bool m_bPreview = false;       // print preview: paper scaling on screen
    double m_dTextRate = 1.0;      // factor on font sizes
    CDrawDevice* m_pDC = nullptr;  // not owned
    void* m_pWnd = nullptr;        // the window drawn into, not owned

    CViewInfo();
    void Init();
    // Everything but the text rate, the device and the window.
    void Copy(const CViewInfo* source);
    void ResetPosition();
    void ResetTextRate() { m_dTextRate = 1.0; }

    void ModeDraw() { m_nMode = 0; }
    void ModePrint() { m_nMode = 1; }
    void ModeWord() { m_nMode = 2; }
    bool IsDraw() const { return m_nMode == 0; }
    bool IsPrint() const { return m_nMode == 1; }
    bool IsWord() const { return m_nMode == 2; }
    bool IsPreview() const { return m_bPreview; }
    bool IsOutput() const { return m_nMode != 0 || m_bPreview; }

    void SetRange(double x1, double y1, double x2, double y2);
    void SetStandardRect();
    void SetGridRect();
    double GetAspect() const;
    double WidthX() const;
    double WidthY() const;
    CDPoint Center() const;

    // World to logical; undefined or far coordinates saturate at the logical range.
    CPoint RPtoLP(const CDPoint& point) const;
    CPoint RPtoLP(const CDPoint* point) const { return RPtoLP(*point); }
    CPoint RPtoLP(double x, double y) const { return RPtoLP(CDPoint(x, y)); }
    // A world length in logical units along x (signed).
    int RPtoLP(double length) const;
    CDPoint LPtoRP(CPoint point) const;
    CDPoint DPtoRP(CPoint devicePoint) const;
    double Get1mmRP() const;
    double PTtoMM(int points) const;
    // size in mm of output; angle in degrees as the escapement takes it (it turns from +x towards
    // logical -y, so a positive angle turns clockwise as seen: callers negate it for slope texts).
    void StandardFont(CFont& font, double size, double angle, bool gothic, int weight) const;

    void Point(const CDPoint* point, double size);
    void Point(CDPoint point, double size) { Point(&point, size); }
    void Point(const CDPoly* poly, double size);
    void Circle(const CDPoint* point, double size);
    void Line(double x1, double y1, double x2, double y2);
    void Line(CDPoint a, CDPoint b) { Line(a.x, a.y, b.x, b.y); }
    void Line(const CDLine* line);
    void Rectangle(CDPoint a, CDPoint b, bool fill);
    void PolyLine(const CDPoly* poly, COLORREF fillColor);
    void PolyLineSimple(const CDPoly* poly);
    void CurveLine(const CQuadCurve* curve, CDPoint from, CDPoint to, bool arcOnly);

private:
    double EffectiveWidthX() const;
    double EffectiveWidthY() const;
    void DrawPolyLine(const std::vector<CDPoint>& points, bool closed, COLORREF fillColor);
    void DrawPolyLineSimple(const std::vector<CDPoint>& points);
};
