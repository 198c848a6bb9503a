// The drawing of the circle sets and of the search area of a slope side: centre grids, pass
// points, pass and not-pass lines, the custom line of the cover fill and the area's label.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <vector>

#include "core/geometry/CViewInfo.h"
#include "core/geometry/LineWidths.h"
#include "core/model/CReg.h"
#include "core/model/SystemManage.h"
#include "core/stability/CArcPack.h"
#include "core/stability/CArcSet.h"
#include "core/stability/CRepGridInfo.h"

namespace {

const COLORREF kPassPointColour = RGB(0, 150, 0);
const COLORREF kCustomSolidColour = RGB(128, 224, 255);
const COLORREF kCustomEndColour = RGB(102, 208, 255);

// The disc that marks a pass point: 1.5 mm of output, dotted outline, filled.
void DrawPassPoint(CViewInfo* view, const CDPoint& p) {
    if (!p.IsValid()) return;
    CDrawDevice* dc = view->m_pDC;
    const CPen oldPen = dc->SelectObject(CPen(PS_DOT, 1, kPassPointColour));
    const CBrush oldBrush = dc->SelectObject(CBrush(kPassPointColour));
    view->Circle(&p, 1.5);
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}

// The dotted chord between the two points of a set.
void DrawChord(CViewInfo* view, const CDPoint& a, const CDPoint& b) {
    CDrawDevice* dc = view->m_pDC;
    const CPen old = dc->SelectObject(CPen(PS_DOT, 1, kPassPointColour));
    view->Line(a, b);
    dc->SelectObject(old);
}

void DrawPoints(CViewInfo* view, const std::vector<CDPoint>& points) {
    CDPoly poly;
    for (const CDPoint& p : points)
        poly.AddNew(p.x, p.y, 0);
    view->PolyLineSimple(&poly);
}

// The mesh of the centre grid, as the grid of centres lies: limited by the centre-area polygon
// when that is in use, else the whole rectangle with its inner grid lines.
void DrawGridMesh(const CArcSet& set, CViewInfo* view) {
    const double xs = set.m_dStartX, xe = set.m_dEndX, xp = set.m_dPitchX;
    const double ys = set.m_dStartY, ye = set.m_dEndY, yp = set.m_dPitchY;
    if (set.m_nUsePolygon != 0 && set.m_AreaPolygon.GetSize() > 1) {
        const CDPoly& area = set.m_AreaPolygon;
        CDPoly outline(area);
        if (area.GetStartPoint().Dist(area.GetEndPoint()) >= 1e-5) outline.AddNew(area.GetStartPoint(), 0);
        view->PolyLine(&outline, COLOR_NONE);

        // The nodes as the search places its centres; a cell is drawn when all four have one.
        CDPoly centres;
        CRepGridInfo grid;
        set.CreateCenterPoint(&centres, &grid);
        for (int r = 0; r + 1 < grid.ny; ++r) {
            for (int c = 0; c + 1 < grid.nx; ++c) {
                const int ids[4] = {grid.GetID(c, r), grid.GetID(c + 1, r), grid.GetID(c + 1, r + 1),
                                    grid.GetID(c, r + 1)};
                if (std::any_of(std::begin(ids), std::end(ids), [](int id) { return id < 0; })) continue;
                DrawPoints(view,
                           {centres.GetPoint(ids[0]), centres.GetPoint(ids[1]), centres.GetPoint(ids[2]),
                            centres.GetPoint(ids[3]), centres.GetPoint(ids[0])});
            }
        }
        return;
    }
    // A rectangle not yet entered has nothing to show.
    if (!IsFiniteValue(xs) || !IsFiniteValue(xe) || !IsFiniteValue(ys) || !IsFiniteValue(ye)) return;
    view->Rectangle(CDPoint(xs, ys), CDPoint(xe, ye), false);
    if (IsFiniteValue(xp) && xp > 0) {
        for (int k = 1; k <= ARC_MAX_STEPS && k - 1 < (xe - xs) / xp; ++k) {
            const double x = xs + k * xp;
            if (x < xe) view->Line(x, ys, x, ye);
        }
    }
    if (IsFiniteValue(yp) && yp > 0) {
        for (int k = 1; k <= ARC_MAX_STEPS && k - 1 < (ye - ys) / yp; ++k) {
            const double y = ys + k * yp;
            if (y < ye) view->Line(xs, y, xe, y);
        }
    }
}

// Draws with a pen of the style, width 1 and the search-area colour, restored afterwards.
template <typename F>
void WithMeshPen(CViewInfo* view, const CRefDraw* draw, int penStyle, F&& f) {
    const COLORREF colour =
        draw != nullptr ? static_cast<COLORREF>(draw->m_nColorMeshGrid) : RGB(128, 128, 128);
    const CPen old = view->m_pDC->SelectObject(CPen(penStyle, 1, colour));
    f();
    view->m_pDC->SelectObject(old);
}

bool CanDraw(const CViewInfo* view) {
    return view != nullptr && view->m_pDC != nullptr;
}

}  // namespace

void CArcSetRadius::Draw(CViewInfo* view, CRefDraw* draw, int penStyle) const {
    if (!CanDraw(view)) return;
    WithMeshPen(view, draw, penStyle, [&] { DrawGridMesh(*this, view); });
}

void CArcSetDepth::Draw(CViewInfo* view, CRefDraw* draw, int penStyle) const {
    if (!CanDraw(view)) return;
    WithMeshPen(view, draw, penStyle, [&] { DrawGridMesh(*this, view); });
}

void CArcSetPass1::Draw(CViewInfo* view, CRefDraw* draw, int penStyle) const {
    if (!CanDraw(view)) return;
    WithMeshPen(view, draw, penStyle, [&] { DrawGridMesh(*this, view); });
    DrawPassPoint(view, m_Point1);
}

void CArcSetPass2::Draw(CViewInfo* view, CRefDraw* draw, int penStyle) const {
    if (!CanDraw(view)) return;
    DrawPassPoint(view, m_Point1);
    if (!m_Point1.IsValid() || !m_Point2.IsValid()) return;
    DrawChord(view, m_Point1, m_Point2);
    DrawPassPoint(view, m_Point2);
    // The line on which the centres lie: the upward bisector, from the centre of the smallest
    // circle to that of the largest.
    const double dx = m_Point2.x - m_Point1.x, dy = m_Point2.y - m_Point1.y;
    double c = std::sqrt(dx * dx + dy * dy);
    if (c < 1e-9 || !IsFiniteValue(m_dStartR) || !IsFiniteValue(m_dEndR)) return;
    double nx = -dy / c, ny = dx / c;
    if (ny < 0) {
        nx = -nx;
        ny = -ny;
    }
    const CDPoint m((m_Point1.x + m_Point2.x) / 2, (m_Point1.y + m_Point2.y) / 2);
    const double t1 = std::sqrt(std::max(0.0, m_dStartR * m_dStartR - c * c / 4));
    const double t2 = std::sqrt(std::max(0.0, m_dEndR * m_dEndR - c * c / 4));
    WithMeshPen(view, draw, penStyle,
                [&] { view->Line(m.x + nx * t1, m.y + ny * t1, m.x + nx * t2, m.y + ny * t2); });
}

void CArcSetLine::Draw(CViewInfo* view, CRefDraw* draw, int penStyle) const {
    if (!CanDraw(view)) return;
    WithMeshPen(view, draw, penStyle, [&] { DrawGridMesh(*this, view); });
    DrawPassPoint(view, m_Point1);
    if (!m_Point1.IsValid() || !m_Point2.IsValid()) return;
    DrawChord(view, m_Point1, m_Point2);
    DrawPassPoint(view, m_Point2);
}

// ---- the search area ----

namespace {

// The caller's drawing settings, or the application's when there are none.
CRefDraw RefDrawOf(const CReg* reg) {
    return reg != nullptr ? reg->m_RefDraw : SystemManage::GetRefDraw();
}

}  // namespace

void CArcPack::DrawMesh(CViewInfo* view, CReg* reg) const {
    if (!CanDraw(view)) return;
    const CArcSet* set = GetChoiceArc();
    if (set == nullptr) return;
    CRefDraw draw = RefDrawOf(reg);
    const CPen old = view->m_pDC->SelectObject(CPen(PS_SOLID, 1, RGB(128, 128, 128)));
    set->Draw(view, &draw, PS_SOLID);
    view->m_pDC->SelectObject(old);
}

void CArcPack::DrawPassLines(CViewInfo* view, CReg* reg) const {
    // Pass and not-pass lines are an aid of the screen only.
    if (!CanDraw(view) || view->IsOutput()) return;
    const CRefDraw draw = RefDrawOf(reg);
    const int width = GetSettingLineWidth(view, draw.m_nThickPassLine);
    CDrawDevice* dc = view->m_pDC;
    const CPen old = dc->SelectObject(CPen(PS_SOLID, width, static_cast<COLORREF>(draw.m_nColorPassLine)));
    for (int i = 0; i < m_PassLines.GetSize(); ++i)
        view->PolyLine(m_PassLines.GetAt(i), COLOR_NONE);
    dc->SelectObject(CPen(PS_SOLID, width, static_cast<COLORREF>(draw.m_nColorNotPassLine)));
    for (int i = 0; i < m_NotPassLines.GetSize(); ++i)
        view->PolyLine(m_NotPassLines.GetAt(i), COLOR_NONE);
    dc->SelectObject(old);
}

void CArcPack::DrawCustomLines(CViewInfo* view, CReg* reg) const {
    if (!CanDraw(view) || view->IsOutput()) return;
    const int n = m_CustomLine.GetSize();
    if (n < 2) return;
    const CRefDraw draw = RefDrawOf(reg);
    const int width = GetSettingLineWidth(view, draw.m_nThickPassLine);
    CDrawDevice* dc = view->m_pDC;
    const CPen old = dc->SelectObject(CPen(PS_SOLID, width, kCustomSolidColour));
    if (n >= 4) {
        CDPoly middle;
        for (int i = 1; i <= n - 2; ++i)
            middle.AddNew(m_CustomLine.GetPoint(i), 0);
        view->PolyLine(&middle, COLOR_NONE);
    }
    // The outer segments run on towards the ground: dashed, a dash as long as the line is wide
    // and a gap twice that.
    if (width == 1)
        dc->SelectObject(CPen(PS_DOT, 1, kCustomEndColour));
    else
        dc->SelectObject(CPen(width, kCustomEndColour, {width, 2 * width}));
    view->Line(m_CustomLine.GetPoint(0), m_CustomLine.GetPoint(1));
    if (n > 2) view->Line(m_CustomLine.GetPoint(n - 2), m_CustomLine.GetPoint(n - 1));
    dc->SelectObject(old);
}

void CArcPack::DrawInfoText(CViewInfo* view, CReg* /*reg*/, const std::wstring& text) const {
    if (!CanDraw(view)) return;
    const CArcSet* set = GetChoiceArc();
    if (set == nullptr) return;
    const CDPoint at = set->GetTextPoint();
    if (!IsValidValue(at.x) || !IsValidValue(at.y)) return;
    CDrawDevice* dc = view->m_pDC;
    CFont font;
    view->StandardFont(font, 4.5, 0, true, FW_NORMAL);
    const CFont oldFont = dc->SelectObject(font);
    const COLORREF oldColour = dc->SetTextColor(RGB(0, 0, 0));
    const unsigned oldAlign = dc->SetTextAlign(TA_LEFT | TA_TOP);
    // Raised by the text's height, so that the text stands on the label point.
    const CPoint p = view->RPtoLP(at.x, at.y + 4.5 * view->Get1mmRP());
    dc->TextOut(p.x, p.y, text);
    dc->SetTextAlign(oldAlign);
    dc->SetTextColor(oldColour);
    dc->SelectObject(oldFont);
}

void CArcPack::Draw(CViewInfo* view, CReg* reg) const {
    DrawMesh(view, reg);
    DrawPassLines(view, reg);
}
