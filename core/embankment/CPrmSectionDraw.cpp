// The drawing of the detailed section: the terrain editor's lines, the blocks, the improvement
// regions over them and the points of the model matching stage.
#include "core/embankment/CPrmSection.h"
#include "core/geometry/CViewInfo.h"
#include "core/model/CPrmSoilImprove.h"
#include "core/model/CReg.h"

namespace {

constexpr COLORREF kGroundColor = RGB(60, 100, 30);
constexpr COLORREF kStratumColor = RGB(90, 60, 40);

bool SectionDrawAllDefined(const CDPoly& poly) {
    return poly.GetSize() > 0 && poly.IsValid();
}

}  // namespace

void CPrmSection::Draw(CViewInfo* view, CReg* reg) {
    // Nothing is drawn without a view and its device; the thin black pen selected next is the one
    // the block and plain-line branches draw with.
    if (view == nullptr || view->m_pDC == nullptr) return;
    CDrawDevice* dc = view->m_pDC;
    const CPen oldPen = dc->SelectObject(CPen(PS_SOLID, 1, RGB(0, 0, 0)));

    // One line of the drawing in its colour; the editor shows the selected one thick.
    auto drawLine = [&](const CDPoly& line, COLORREF color, bool markers) {
        if (line.GetSize() == 0) return;
        // The selected line is recognised by address, so only that very polyline is drawn thick,
        // and only in the editor, which asks for markers.
        const int width = markers && m_pSelectLine == &line ? 100 : 1;
        const CPen old = dc->SelectObject(CPen(PS_SOLID, width, color));
        view->PolyLineSimple(&line);
        if (markers) view->Point(&line, 0.8);
        dc->SelectObject(old);
    };
    auto drawDrawnLines = [&](bool markers) {
        drawLine(m_DrawTikei.m_groundLine, kGroundColor, markers);
        for (int i = 0; i < m_DrawTikei.m_strata.GetSize(); ++i)
            drawLine(m_DrawTikei.m_strata.GetAt(i)->m_line, kStratumColor, markers);
    };

    // Three displays: the editor shows the drawn lines with vertex markers and the picked points;
    // once the drawn terrain has blocks, the current terrain draws its blocks; otherwise the drawn
    // lines are shown plain.
    if (m_bEditDisplay) {
        drawDrawnLines(true);
        if (SectionDrawAllDefined(m_SelectPoints)) view->Point(&m_SelectPoints, 1.5);
    } else if (m_DrawTikei.m_blocks.GetSize() > 0) {
        // Stratum names are shown only when reg asks for them; without reg they are hidden.
        const int labels = reg != nullptr ? reg->m_RefDraw.m_nShowStratumName : 0;
        GetCurrentDanmen()->Draw(view, reg, labels, -2);
    } else {
        drawDrawnLines(false);
    }

    // Draw2add returns at once in the editor, so the improvement regions and the selection appear
    // only over the blocks or the plain lines.
    Draw2add(view, reg);

    if (m_bMatchDisplay) {
        const CPen upPen(PS_SOLID, 100, RGB(255, 176, 128));
        const CPen downPen(PS_SOLID, 100, RGB(255, 176, 208));
        const CPen zonePen(PS_SOLID, 100, RGB(176, 255, 128));
        const CPen sheetPen(PS_SOLID, 100, RGB(128, 224, 255));

        dc->SelectObject(upPen);
        const CDPoly& up = m_Dam.m_Line[CPrmDam::LINE_UPSLOPE];
        if (up.GetSize() > 0) view->PolyLineSimple(&up);
        // The key points are marked even when the slope line derived from them is empty.
        view->Point(m_KeyPoints.GetPoint(0), 1);
        view->Point(m_KeyPoints.GetPoint(1), 1);

        dc->SelectObject(downPen);
        const CDPoly& down = m_Dam.m_Line[CPrmDam::LINE_DOWNSLOPE];
        if (down.GetSize() > 0) view->PolyLineSimple(&down);
        view->Point(m_KeyPoints.GetPoint(2), 1);
        view->Point(m_KeyPoints.GetPoint(3), 1);

        const int type = m_Dam.m_nType;
        // The zone polygon is closed by wrapping the index: for n = 4 the sides run 0-1, 1-2, 2-3
        // and 3-0.
        if (type == CPrmDam::TYPE_SLOPE || type == CPrmDam::TYPE_CENTER) {
            dc->SelectObject(zonePen);
            const int n = m_ZonePoints.GetSize();
            for (int i = 0; i < n; ++i) {
                view->Point(m_ZonePoints.GetPoint(i), 1);
                view->Line(m_ZonePoints.GetPoint(i), m_ZonePoints.GetPoint((i + 1) % n));
            }
            if (m_pSelectLine == &m_ZonePoints && SectionDrawAllDefined(m_SelectPoints))
                view->Point(&m_SelectPoints, 1.7);
        } else if (type == CPrmDam::TYPE_SHEET) {
            dc->SelectObject(sheetPen);
            if (m_SheetLine.GetSize() > 0) view->PolyLineSimple(&m_SheetLine);
            view->Point(m_MarkPoint, 1.7);
            dc->SelectObject(zonePen);
            view->Line(m_ZonePoints.GetPoint(0), m_ZonePoints.GetPoint(1));
            view->Point(m_ZonePoints.GetPoint(0), 1);
            view->Point(m_ZonePoints.GetPoint(1), 1);
        }
    }

    // Restores the pen that was selected before Draw began, undoing every pen change the branches
    // made.
    dc->SelectObject(oldPen);
}

void CPrmSection::Draw2add(CViewInfo* view, CReg* reg) {
    if (view == nullptr || view->m_pDC == nullptr || m_bEditDisplay) return;
    CDrawDevice* dc = view->m_pDC;

    // An outline that is the selected line is drawn with the current pen, so the selection overlay
    // stands out from the other regions, which are drawn in their own colour.
    if (m_pBlockList != nullptr) {
        CSpBlockArray& regions = m_pBlockList->m_Regions;
        for (int i = 0; i < regions.GetSize(); ++i) {
            const CSpBlock* b = regions.GetAt(i);
            if (m_pSelectLine == &b->m_outline)
                view->PolyLineSimple(&b->m_outline);
            else
                view->PolyLine(&b->m_outline, static_cast<COLORREF>(b->m_prop.m_color));
        }
        // The font size is converted from points with PTtoMM; each label is centred on its
        // baseline at the region's inner point, and a region without a valid inner point gets no
        // label.
        if (reg != nullptr && reg->m_RefDraw.m_nShowStratumName != 0) {
            CFont font;
            view->StandardFont(font, view->PTtoMM(reg->m_RefDraw.m_nFontSize), 0, true, FW_NORMAL);
            const CFont oldFont = dc->SelectObject(font);
            const unsigned oldAlign = dc->SetTextAlign(TA_CENTER | TA_BASELINE);
            for (int i = 0; i < regions.GetSize(); ++i) {
                const CSpBlock* b = regions.GetAt(i);
                const CDPoint at = b->GetInnerPoint();
                if (!at.IsValid()) continue;
                const CPoint p = view->RPtoLP(at);
                dc->TextOut(p.x, p.y, b->m_prop.m_name);
            }
            // Alignment and font go back to what they were, so later text on this device is not
            // affected.
            dc->SetTextAlign(oldAlign);
            dc->SelectObject(oldFont);
        }
    }

    // The selection overlay draws the selected line thick and black with small vertex marks, then
    // the picked points larger over it.
    if (m_bSelectDisplay && m_pSelectLine != nullptr) {
        const CPen old = dc->SelectObject(CPen(PS_SOLID, 100, RGB(0, 0, 0)));
        if (m_pSelectLine->GetSize() > 0) view->PolyLineSimple(m_pSelectLine);
        view->Point(m_pSelectLine, 0.8);
        view->Point(&m_SelectPoints, 1.5);
        dc->SelectObject(old);
    }
}
