// The drawing of the seepage lines of the pattern set in force, with the water-level marks, the
// drawdown line, the tension-crack line and what the seepage-line stage shows while it edits.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "core/embankment/CPrmDam.h"
#include "core/geometry/CDLine.h"
#include "core/geometry/CViewInfo.h"
#include "core/geometry/Crossings.h"
#include "core/model/CDanmenTikei.h"
#include "core/model/CPrmReference.h"
#include "core/model/CReg.h"
#include "core/seepage/CPrmCalc.h"

namespace {

// Good seepage lines and the point-number text use this colour; kFailedColour replaces it for an
// automatic line whose construction is marked failed.
const COLORREF kLineColour = RGB(0, 64, 255);
const COLORREF kFailedColour = RGB(255, 0, 0);

// The line split at its first crossing with the upstream face, taken left to right: the part
// before it and the part from it on (empty without a crossing).
void SplitAtFace(const CDPoly& line, const CDPoly& face, CDPoly& left, CDPoly& right) {
    // Both outputs are cleared first, so when there is no crossing, right stays empty and left
    // holds the whole line, ordered left to right.
    left.Init();
    right.Init();
    CDPoly ordered(line);
    ordered.LeftToRight();
    CDPoly crossings;
    CrossPointAry(&ordered, &face, &crossings, 0);
    // Sorting by ascending x makes point 0 the leftmost crossing, which is the only one used.
    crossings.SortArrayX(true);
    if (crossings.GetSize() == 0) {
        left.Copy(&ordered, true);
        return;
    }
    const CDPoint x = crossings.GetPoint(0);
    const int n = ordered.GetSize();
    // The first segment whose x-range holds the crossing (within 1e-9) and that has the crossing
    // on it gives k. If none matches, k ends at the last point.
    int k = 0;  // the segment k to k + 1 holds the crossing
    for (; k + 1 < n; ++k) {
        const CDPoint a = ordered.GetPoint(k), b = ordered.GetPoint(k + 1);
        if (x.x >= std::min(a.x, b.x) - 1e-9 && x.x <= std::max(a.x, b.x) + 1e-9 &&
            CDLine(a, b).IsOnline(x, 1e-9))
            break;
    }
    // Left takes points 0..k and then the crossing, and right starts at the crossing, so the two
    // drawn parts meet. Example: points at x = 0, 10, 20 with a crossing at x = 15 give k = 1,
    // left 0, 10, 15 and right 15, 20.
    for (int i = 0; i <= std::min(k, n - 1); ++i)
        left.AddNew(ordered.GetPoint(i), 0);
    left.AddNew(x, 0);
    right.AddNew(x, 0);
    for (int i = k + 1; i < n; ++i)
        right.AddNew(ordered.GetPoint(i), 0);
}

}  // namespace

void CPrmCalc::Draw(CViewInfo* view, CReg* reg, const CPrmReference* reference, const CPrmDam* dam,
                    const CDanmenTikei* terrain, bool allPatterns) const {
    // Nothing is drawn without a device or a reference. reg, dam and terrain may each be null, and
    // every use of them is guarded.
    if (view == nullptr || view->m_pDC == nullptr || reference == nullptr) return;
    CDrawDevice* dc = view->m_pDC;
    const int set = reference->m_nStandard;
    const int count = GetPatternCount(set);

    // Widths in logical units of the view.
    const int clientHeight = view->m_rcClient.Height();
    // The width for the edited pattern is twice the integer ratio of the standard rectangle's
    // height to the client height. Example: 3000 over 600 gives 10. A standard height below the
    // client height gives 0.
    int wSel = clientHeight == 0 ? 0 : std::abs(2 * (view->m_rcStandard.Height() / clientHeight));
    int w = 1;
    // Without reg the thickness is 1. A thickness of 1 or less leaves w at 1 and wSel as computed.
    const int t = reg != nullptr ? reg->m_RefDraw.m_nThickWater : 1;
    if (t > 1) {
        if (m_bEditing) {
            w = std::max(35 * t, wSel);
            // While editing, wSel is kept at least 35 wider than w, so the edited line stands out.
            // Example: t = 2 and wSel = 10 give w = 70 and wSel = 105.
            wSel = std::max(wSel, 35 * t + 35);
        } else if (view->IsPreview()) {
            w = 23 * t;
        } else if (view->IsPrint()) {
            w = 20 * t - 20;
        } else if (view->IsWord()) {
            w = t;
        } else {
            w = 35 * t;
        }
    }

    // The previous pen, font and text colour are kept here and restored at the end of the method.
    const CPen oldPen = dc->SelectObject(CPen(PS_SOLID, w, kLineColour));
    const CFont oldFont = dc->GetCurrentFont();
    const COLORREF oldText = dc->GetTextColor();

    // The tension crack of the liquefaction pattern.
    if (m_nCrackMode == 2 && count > 0 && m_nShowPattern == count - 1) {
        dc->SelectObject(CPen(PS_DASH, 1, RGB(128, 0, 255)));
        view->PolyLineSimple(&m_CrackLine);
    }

    // Index 3 in set 0 and index 5 in set 2 take the dive line. In any other set no index matches.
    const int drawdown = set == 0 ? 3 : set == 2 ? 5 : -1;
    for (int i = 0; i < count; ++i) {
        // With allPatterns false and a pattern chosen in m_nShowPattern, every other pattern is
        // skipped.
        if (!allPatterns && m_nShowPattern != -1 && m_nShowPattern != i) continue;
        const CALCPATTERN* pattern = GetPattern(set, i);
        const CDPolyString* line = GetSoakLine(set, i);
        if (pattern == nullptr || line == nullptr) continue;
        const bool edited = i == m_nEditPattern;

        if (m_bEditing && pattern->m_nAutoLine != 0) {
            dc->SelectObject(CPen(PS_DOT, w, RGB(128, 0, 255)));
            pattern->m_Line1.Draw(view, false);
            pattern->m_Line2.Draw(view, false);
        }
        // While editing a pattern that has a valid level but no line of two points, a horizontal
        // at that level spans the ground from its start x to its end x.
        if (m_bEditing && line->GetSize() < 2 && IsValidValue(pattern->m_dWaterLevel) && terrain != nullptr &&
            terrain->m_groundLine.GetSize() > 0) {
            dc->SelectObject(CPen(PS_SOLID, edited ? wSel : 1, RGB(0, 192, 192)));
            view->Line(terrain->m_groundLine.GetStartPoint().x, pattern->m_dWaterLevel,
                       terrain->m_groundLine.GetEndPoint().x, pattern->m_dWaterLevel);
        }
        if (i == drawdown && pattern->m_nAutoLine != 0 && line->GetSize() >= 2) {
            CDPoly dive;
            GetDiveDotLine(pattern, line, dive);
            dc->SelectObject(CPen(PS_DOT, w, RGB(0, 0, 255)));
            view->PolyLine(&dive, COLOR_NONE);
        }

        // The part before the upstream face is drawn solid and the part from it on dash-dot.
        // Without a dam the whole line is the solid part.
        CDPoly left, right;
        if (dam != nullptr)
            SplitAtFace(*line, dam->m_Line[CPrmDam::LINE_UPSLOPE], left, right);
        else
            left.Copy(line, true);
        // A constructed line that failed is a fallback, never to be taken for a good line.
        const bool failed = pattern->m_nAutoLine != 0 && IsSoakLineFailed(set, i);
        const COLORREF colour = failed ? kFailedColour : kLineColour;
        const CPen linePen(failed ? PS_DASH : PS_SOLID, edited ? wSel : w, colour);
        dc->SelectObject(linePen);
        view->PolyLine(&left, COLOR_NONE);

        // The water-level mark at the line's left end, or at the reservoir surface's.
        CDPoint anchor = line->Left();
        // For a type-3 dam with water shown, and a level off the line's left end by 1e-13 or more,
        // the reservoir surface is drawn and the mark moves to its left end.
        if (m_nWaterShow != 0 && dam != nullptr && dam->m_nType == 3 &&
            !(std::fabs(pattern->m_dWaterLevel - anchor.y) < 1e-13)) {
            CDPoly surface;
            GetWaterSurfaceLine(pattern, terrain, dam, surface);
            view->PolyLine(&surface, COLOR_NONE);
            anchor = surface.Left();
        }
        if (anchor.IsValid()) {
            // The mark is scaled to a hundredth of the view width and sits half a size right of
            // the anchor. It is a triangle with its apex at the level, above three bars s, 0.6s
            // and 0.2s wide at 0.25s steps. Example: a width of 200 gives s = 2 and bars 2, 1.2
            // and 0.4.
            const double s = view->WidthX() / 100, o = s / 2;
            const double x0 = anchor.x + o, y0 = anchor.y;
            CDPoly mark;
            mark.AddNew(x0 + 0.5 * s, y0);
            mark.AddNew(x0 + s, y0 + s);
            mark.AddNew(x0, y0 + s);
            mark.AddNew(x0 + 0.5 * s, y0);
            view->PolyLineSimple(&mark);
            view->Line(x0, y0 - 0.25 * s, x0 + s, y0 - 0.25 * s);
            view->Line(x0 + 0.2 * s, y0 - 0.5 * s, x0 + 0.8 * s, y0 - 0.5 * s);
            view->Line(x0 + 0.4 * s, y0 - 0.75 * s, x0 + 0.6 * s, y0 - 0.75 * s);
        }

        dc->SelectObject(CPen(failed ? PS_DASH : PS_DASHDOT, edited ? wSel : w, colour));
        view->PolyLine(&right, COLOR_NONE);

        if (m_bEditing && edited && m_HighlightPoint.IsValid()) view->Point(&m_HighlightPoint, 1.5);

        // Point numbers appear when reg asks for them, and while editing only on the edited
        // pattern.
        if (reg != nullptr && reg->m_RefDraw.m_nShowPointNum != 0 && (!m_bEditing || edited)) {
            CFont font;
            view->StandardFont(font, view->PTtoMM(reg->m_RefDraw.m_nFontSizeFs), 0, true, FW_NORMAL);
            dc->SelectObject(font);
            dc->SetTextColor(kLineColour);
            // Each 1-based label sits 2 mm (in real units) from its vertex, turned a quarter turn
            // clockwise from the line's angle at that vertex. Example: an angle of 0 places it
            // straight below. An undefined angle counts as 0.
            const double away = 2 * view->Get1mmRP();
            for (int k = 0; k < line->GetSize(); ++k) {
                const CDPoint v = line->GetPoint(k);
                if (!v.IsValid()) continue;
                double angle = line->GetAngle(v);
                if (!IsValidValue(angle)) angle = 0;
                angle -= std::numbers::pi / 2;
                const CPoint at = view->RPtoLP(v.x + away * std::cos(angle), v.y + away * std::sin(angle));
                dc->TextOut(at.x, at.y, std::to_wstring(k + 1));
            }
        }
    }
    dc->SetTextColor(oldText);
    dc->SelectObject(oldFont);
    dc->SelectObject(oldPen);
}
