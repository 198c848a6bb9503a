// The section view of a case: its layers in order, the soil-property table beside the section
// and the framing of one slip line or slice list.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/geometry/CCompoundLine.h"
#include "core/model/CReg.h"
#include "core/model/SystemManage.h"
#include "core/stability/CCalcDriver.h"
#include "core/stability/CSliceList.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
// Red is the colour of every slip pen from GetSlipPen and of the dotted cover-check line.
constexpr COLORREF kRed = RGB(255, 0, 0);

// Grows a box by a point; undefined points leave it alone.
struct Box {
    // The corners keep x1 <= x2 and y1 <= y2 once a point is added; they mean nothing while empty
    // is true.
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool empty = true;
    void Add(const CDPoint& p) {
        if (!p.IsValid()) return;
        // The first valid point sets both corners, so min and max start from real data rather than
        // from the zero defaults: points all at x > 100 would otherwise stretch the box back to x
        // = 0.
        if (empty) {
            x1 = x2 = p.x;
            y1 = y2 = p.y;
            empty = false;
            return;
        }
        x1 = std::min(x1, p.x);
        x2 = std::max(x2, p.x);
        y1 = std::min(y1, p.y);
        y2 = std::max(y2, p.y);
    }
    // Only vertices are added, so an arc that sags below both of its ends is missed; LowestPoint
    // supplies that bottom for slip lines.
    void Add(const CDPoly& poly) {
        for (int i = 0; i < poly.GetSize(); ++i)
            Add(poly.GetPoint(i));
    }
};

// The lowest point of a slip line: a vertex, or the bottom of one of its arcs.
CDPoint LowestPoint(const CCompoundLine& line) {
    CDPoint low;
    // low starts as a default point; take accepts any valid point while low is not valid, and
    // after that only a point with a smaller y.
    auto take = [&low](const CDPoint& p) {
        if (p.IsValid() && (!low.IsValid() || p.y < low.y)) low = p;
    };
    for (int i = 0; i < line.GetSize(); ++i)
        take(line.GetPoint(i));
    for (int i = 0; i + 1 < line.GetSize(); ++i) {
        const CQuadCurve* curve = line.GetCurve(i);
        // Only circle segments are checked, because the lowest point of a straight segment is
        // always one of its vertices, which the loop above already took.
        if (curve == nullptr || curve->kind != CQuadCurve::KIND_CIRCLE) continue;
        // -D/2 is taken as the x of the circle's centre, where its bottom lies; with D = -20, cx =
        // 10, and between vertices at x 4 and 16 the point (10, GetY(10)) becomes a candidate.
        const double cx = -curve->D / 2;
        const double xa = std::min(line.GetPoint(i).x, line.GetPoint(i + 1).x);
        const double xb = std::max(line.GetPoint(i).x, line.GetPoint(i + 1).x);
        // The strict bounds skip a centre at a segment end, since that vertex was already taken.
        if (cx > xa && cx < xb) take(CDPoint(cx, line.GetY(cx, false)));
    }
    return low;
}

}  // namespace

// ---- the section view ----

void CCase::Draw(CReg* reg) {
    CViewInfo* view = &m_ViewInfo;
    CDrawDevice* dc = view->m_pDC;
    // Nothing is drawn, and no device state is changed, without a device or with a client area of
    // zero width or height.
    if (dc == nullptr || view->m_rcClient.Width() == 0 || view->m_rcClient.Height() == 0) return;

    // MM_HIMETRIC makes one logical unit 0.01 mm; the map mode, background mode and pen saved here
    // are restored at the end, in reverse order.
    const int oldMapMode = dc->SetMapMode(MM_HIMETRIC);
    const int oldBkMode = dc->SetBkMode(TRANSPARENT);
    const CPen oldPen = dc->GetCurrentPen();

    view->SetRange(m_PrmGrid.m_dXmin, m_PrmGrid.m_dYmin, m_PrmGrid.m_dXmax, m_PrmGrid.m_dYmax);
    const CRect& client = view->m_rcClient;
    CPoint corners[2] = {CPoint(client.left, client.top), CPoint(client.right, client.bottom)};
    // The client corners are turned into logical units so that m_rcLogical holds the drawing area
    // in the same units as everything drawn below.
    dc->DPtoLP(corners, 2);
    view->m_rcLogical = CRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
    view->SetStandardRect();
    view->SetGridRect();

    const CRect& area = view->m_rcLogical;
    dc->SelectObject(CPen(PS_SOLID, 1, RGB(255, 255, 255)));
    dc->Rectangle(area.left, area.top, area.right, area.bottom);

    const CPen blackPen(PS_SOLID, 1, kBlack);
    dc->SelectObject(blackPen);
    // The grid goes first so that the section, results and table are drawn over it.
    m_PrmGrid.Draw(view, reg, 0);

    const bool showNames = reg != nullptr && reg->m_RefDraw.m_nShowStratumName != 0;
    switch (m_PrmReference.m_nTerrainModel) {
        case CPrmReference::MODEL_SIMPLE:
            (m_pShowDanmen != nullptr ? m_pShowDanmen : &m_Danmen)->Draw(view, reg, 0, -2);
            m_PrmGround.DrawBasePoint(view, &m_Danmen, reg);
            if (reg != nullptr && reg->m_RefDraw.m_nDrawDanmen != 0) m_PrmDam.Draw(view, reg, &m_Danmen);
            DrawSoakLines(view, reg, &m_PrmDam, &m_Danmen);
            break;
        case CPrmReference::MODEL_DETAIL:
            if (m_pShowDanmen != nullptr) {
                m_pShowDanmen->Draw(view, reg, showNames ? 1 : 0, -2);
            } else {
                // m_pBlockList points at the improvement regions only when they are used, and
                // stays set until after the soil table, which adds their rows.
                if (m_PrmSoilImprove.m_nUse == 1) m_PrmSection.m_pBlockList = &m_PrmSoilImprove;
                m_PrmSection.Draw(view, reg);
                DrawGeotext(view, reg);
            }
            // The seepage lines follow the section's body and the current case terrain even when a
            // shown terrain replaced the section.
            DrawSoakLines(view, reg, &m_PrmSection.m_Dam, GetCurrentCaseDanmen());
            break;
        default:
            break;
    }

    // Overlays come before results so that slip lines and slices lie on top of the extra blocks.
    DrawOverlays(view, reg);
    DrawResults(view, reg);

    if (reg != nullptr && reg->m_RefDraw.m_nShowText != 0) DrawSideLabels(view);

    // The soil table shows the constants the run will take.
    if (m_PrmReference.m_nTerrainModel == CPrmReference::MODEL_SIMPLE) {
        if (m_pShowDanmen != nullptr) {
            DrawDosituPropTable(view, reg, m_pShowDanmen, -1);
        } else {
            // The table reads a local terrain built from m_Danmen with the soil stage's parameters
            // laid onto it, not m_Danmen as drawn.
            CDanmenTikei withSoils(&m_Danmen);
            m_PrmSoil.CreateSoilParameter(&withSoils);
            DrawDosituPropTable(view, reg, &withSoils, -1);
        }
    } else if (m_PrmReference.m_nTerrainModel == CPrmReference::MODEL_DETAIL) {
        // The pattern -1 lets the table take the result view's tab.
        DrawDosituPropTable(view, reg, m_pShowDanmen != nullptr ? m_pShowDanmen : GetCurrentCaseDanmen(), -1);
    }
    // Reset after the table so that m_pBlockList is set only for the length of this call.
    m_PrmSection.m_pBlockList = nullptr;

    dc->SelectObject(oldPen);
    dc->SetBkMode(oldBkMode);
    dc->SetMapMode(oldMapMode);
}

CPen CCase::GetSlipPen(const CReg* reg) const {
    // Without settings the slip pen is a red hairline; otherwise the width is m_nThickSlide steps
    // of 35 units (0.35 mm).
    if (reg == nullptr) return CPen(PS_SOLID, 1, kRed);
    const int thick = reg->m_RefDraw.m_nThickSlide;
    // A single chosen line is one step thicker: thick 1 gives 70 units, while the general pen for
    // thick 1 stays at width 1 and thick 2 gives 70.
    if (m_PrmResult.m_pShowLine != nullptr) return CPen(PS_SOLID, (thick + 1) * 35, kRed);
    return CPen(PS_SOLID, thick > 1 ? thick * 35 : 1, kRed);
}

void CCase::DrawSoakLines(CViewInfo* view, CReg* reg, CPrmDam* body, CDanmenTikei* terrain) {
    m_PrmCalc.Draw(view, reg, &m_PrmReference, body, terrain, false);
}

void CCase::DrawGeotext(CViewInfo* view, CReg* reg) {
    // While the result detail shows an anchorage check, its sheets and slices are those of the
    // snapshot the run laid against the slip line, not the case's record as edited since.
    const CPrmGeotext* shown = m_PrmGeotext.IsCalc() ? &m_PrmGeotext : nullptr;
    if (m_PrmResult.IsExistResult() && m_PrmResult.m_Geotext.m_bSvSlice) shown = &m_PrmResult.m_Geotext;
    // Nothing is drawn in the section's edit display, nor when the record is not calculated and
    // the result holds no slice snapshot.
    if (shown == nullptr || m_PrmSection.m_bEditDisplay) return;
    shown->Draw(view, reg);
    // Slices are drawn after the sheets so that they sit over them.
    shown->DrawSvSlice(view, reg);
}

void CCase::DrawOverlays(CViewInfo* view, CReg* reg) {
    CDrawDevice* dc = view->m_pDC;
    for (CSpBlock* block : m_pShowBlock) {
        // Null entries in m_pShowBlock are skipped.
        if (block == nullptr) continue;
        view->PolyLine(&block->m_outline, static_cast<COLORREF>(block->m_prop.m_color));
        if (reg == nullptr || reg->m_RefDraw.m_nShowStratumName == 0) continue;
        const CDPoint at = block->GetInnerPoint();
        // A block whose inner point is undefined keeps its outline but gets no name.
        if (!at.IsValid()) continue;
        CFont font;
        // The font is built for each named block from the point size in the settings, and the
        // alignment and font are put back before the next block.
        view->StandardFont(font, view->PTtoMM(reg->m_RefDraw.m_nFontSize), 0, true, FW_NORMAL);
        const CFont oldFont = dc->SelectObject(font);
        const unsigned oldAlign = dc->SetTextAlign(TA_CENTER | TA_BASELINE);
        const CPoint p = view->RPtoLP(at);
        dc->TextOut(p.x, p.y, block->m_prop.m_name);
        dc->SetTextAlign(oldAlign);
        dc->SelectObject(oldFont);
    }
    // The extra lines are drawn with a dotted black pen, which is restored after the loop.
    const CPen old = dc->SelectObject(CPen(PS_DOT, 1, kBlack));
    for (CDPoly* line : m_pShowLine)
        if (line != nullptr) view->PolyLine(line, COLOR_NONE);
    dc->SelectObject(old);
}

void CCase::DrawResults(CViewInfo* view, CReg* reg) {
    CDrawDevice* dc = view->m_pDC;
    const CPen slipPen = GetSlipPen(reg);
    const bool search = m_PrmArc.m_bStageOpen;
    const bool bentonite = m_PrmArc.m_bBentoniteMode;
    const bool coverCircle = m_PrmArc.m_bShowInternalArc;
    const bool coverCheck = m_PrmArc.m_bShowInternalCheck;
    const bool seepage = m_PrmCalc.m_bEditing;
    // The range switch is on when either of the two arc-mesh flags is set; it picks both the
    // contour with settings and the Draw2 search area below.
    const bool rangeSwitch =
        reg != nullptr && (reg->m_RefDraw.m_nArcMesh[0] != 0 || reg->m_RefDraw.m_nArcMesh[1] != 0);
    CCompoundLine* single = m_PrmResult.m_pShowLine;

    // Contours are not drawn in bentonite mode; during a search they are drawn without settings.
    if (!bentonite) {
        if (search)
            m_PrmResult.DrawContour(view, nullptr);
        else if (rangeSwitch)
            m_PrmResult.DrawContour(view, reg);
    }
    // A slice list in the result takes the place of all circles; otherwise every circle is drawn
    // unless seepage is being edited, a search is open, or bentonite mode shows only the cover
    // check.
    if (m_PrmResult.m_pSliceInfo != nullptr) {
        m_PrmResult.DrawSliceInfo(view, reg);
    } else if (!seepage && !search && !(bentonite && !coverCircle && coverCheck)) {
        m_PrmResult.DrawAllEnko(view, reg);
    }

    if (bentonite) {
        const CPen old = dc->SelectObject(slipPen);
        if (coverCheck) {
            // Only the first straight slip line with at least two points is drawn.
            for (const CCompoundLine& line : m_PrmResult.m_StraightResult.slipLines) {
                if (line.GetSize() > 1) {
                    line.Draw(view, false);
                    break;
                }
            }
            // Where the cover soil is checked: up from the zone's fourth corner to the surface.
            const CDPoint corner = m_PrmSection.m_Dam.m_Line[CPrmDam::LINE_ZONE].GetPoint(3);
            const CDanmenTikei* terrain = GetCurrentCaseDanmen();
            if (corner.IsValid() && terrain != nullptr) {
                const double top = terrain->m_groundLine.GetYmax(corner.x);
                if (IsValidValue(top)) {
                    const CPen dotted = dc->SelectObject(CPen(PS_DOT, 1, kRed));
                    view->Line(corner.x, corner.y, corner.x, top);
                    dc->SelectObject(dotted);
                }
            }
        }
        if (coverCircle) {
            const int p = m_PrmCalc.m_nShowPattern;
            const int state = m_PrmResult.m_ShowKey.drawMode;
            if (single != nullptr) {
                single->Draw(view, false);
            } else if (p >= 0 && p < CRepPoint::PATTERN_COUNT && state >= 0 &&
                       state < CRepPoint::STATE_COUNT) {
                const CRepPoint* critical = m_PrmResult.m_Mesh[CPrmResult::SET_INTERNAL].GetSelect(p, state);
                if (critical != nullptr) critical->slipLines[p].Draw(view, false);
            }
        }
        dc->SelectObject(old);
    }

    if (single != nullptr) {
        // In bentonite mode with the circle shown, the single line was already drawn above, so it
        // is not drawn a second time.
        if (!(bentonite && coverCircle)) {
            const CPen old = dc->SelectObject(slipPen);
            single->Draw(view, false);
            dc->SelectObject(old);
        }
    }
    if (single == nullptr && !seepage && !bentonite && reg != nullptr) {
        const int state = m_PrmResult.m_ShowKey.drawMode;
        const int shown = m_PrmCalc.m_nShowPattern;
        const CPen old = dc->SelectObject(slipPen);
        // The state test sits in the loop condition, so an out-of-range state draws no critical
        // circle at all; a shown pattern of -1 draws every pattern.
        for (int p = 0; p < CRepPoint::PATTERN_COUNT && state >= 0 && state < CRepPoint::STATE_COUNT; ++p) {
            if (shown != -1 && shown != p) continue;
            // Each side from SET_UPPER through SET_LOWER is drawn only when its m_nArcCurve flag
            // is set and its mesh has a selected point.
            for (int side = CPrmResult::SET_UPPER; side <= CPrmResult::SET_LOWER; ++side) {
                if (reg->m_RefDraw.m_nArcCurve[side] == 0) continue;
                const CRepPoint* critical = m_PrmResult.m_Mesh[side].GetSelect(p, state);
                if (critical == nullptr) continue;
                critical->slipLines[p].Draw(view, false);
                if (reg->m_RefDraw.m_nShowCriticalSlices != 0)
                    DrawCriticalSlices(view, reg, *critical, p, state, side);
            }
        }
        dc->SelectObject(old);
    }

    if (search) {
        m_PrmArc.Draw(view, nullptr);
    } else if (rangeSwitch) {
        // A run shows the area of the side it is calculating; otherwise the side the results show.
        const CPrmResult& r = m_PrmResult;
        // While a run is calculating a side of 0 or more, the area of that side is drawn;
        // otherwise the side of the shown results is used.
        m_PrmArc.Draw2(view, reg, r.m_bCalculating && r.m_nCalcSide >= 0 ? r.m_nCalcSide : r.m_ShowKey.side);
    }
}

void CCase::DrawCriticalSlices(CViewInfo* view, CReg* reg, const CRepPoint& critical, int pattern, int state,
                               int side) {
    // The grid keeps only the circle; its slices are cut again as the run cut them.
    CCalcDriver driver;
    // The driver gets the critical circle of this pattern and its centre, then cuts slices and
    // computes Fs before they are drawn.
    driver.SetData(&m_PrmResult, &critical.slipLines[pattern], side, critical.centre, 0);
    driver.CreateSliceList(pattern, state);
    CSliceList* list = driver.GetSliceList(pattern, state);
    // When no slice list comes back, nothing is drawn and m_pSliceInfo is left as it was.
    if (list == nullptr) return;
    driver.KeisanFs(pattern, state);
    CSliceList* const previous = m_PrmResult.m_pSliceInfo;
    m_PrmResult.SetSliceInfo(list);
    m_PrmResult.DrawSliceInfo(view, reg);
    // The earlier slice list is put back, so m_pSliceInfo never keeps a list taken from this local
    // driver.
    m_PrmResult.SetSliceInfo(previous);
}

void CCase::DrawSideLabels(CViewInfo* view) {
    CDrawDevice* dc = view->m_pDC;
    CFont font;
    view->StandardFont(font, 6.0, 0, true, FW_NORMAL);
    const CFont oldFont = dc->SelectObject(font);
    // The labels are placed in widths of one character in the 6 mm font, the same one the soil
    // table measures to leave room for them.
    const CSize side = dc->GetTextExtent(L"側");
    const CRect& area = view->m_rcLogical;
    const int y = area.top - side.cy / 2;
    dc->TextOut(area.left + side.cx / 2, y, L"上流側");
    // The downstream label has three characters and starts 3.5 widths from the right edge, so it
    // ends half a width inside it, as the upstream label starts half a width inside the left; with
    // a width of 600 that is right - 2100.
    dc->TextOut(area.right - 7 * side.cx / 2, y, L"下流側");
    dc->SelectObject(oldFont);
}

// ---- the soil-property table ----

void CCase::DrawDosituPropTable(CViewInfo* view, CReg* reg, CDanmenTikei* terrain, int pattern) {
    if (view == nullptr) view = &m_ViewInfo;
    CDrawDevice* dc = view->m_pDC;
    // Without a device, terrain or settings, with the table switched off, or with no terrain
    // blocks, no table is drawn, even when improvement regions exist.
    if (dc == nullptr || terrain == nullptr || reg == nullptr) return;
    if (reg->m_RefDraw.m_nShowStraParam == 0 || terrain->m_blocks.GetSize() == 0) return;

    std::vector<const CSpBlock*> rows;
    // Rows list the terrain's blocks first, then the improvement regions while Draw has
    // m_pBlockList set.
    for (int i = 0; i < terrain->m_blocks.GetSize(); ++i)
        rows.push_back(terrain->m_blocks.GetAt(i));
    if (m_PrmSection.m_pBlockList != nullptr) {
        const CSpBlockArray& regions = m_PrmSection.m_pBlockList->m_Regions;
        for (int i = 0; i < regions.GetSize(); ++i)
            rows.push_back(regions.GetAt(i));
    }

    // The construction-end pattern shows the total-stress pair when the soil stage asks for it.
    if (pattern == -1) pattern = m_PrmResult.m_nShowTab;
    const int standard = m_PrmReference.m_nStandard;
    // Total stress is shown only when the soil stage asks for it and the pattern is 0 under the
    // reservoir standard or 4 under the fill-dam standard.
    const bool total =
        m_PrmSoil.m_nTotalStress != 0 && ((standard == CPrmReference::STANDARD_RESERVOIR && pattern == 0) ||
                                          (standard == CPrmReference::STANDARD_FILLDAM && pattern == 4));
    const CRounding rounding = SystemManage::GetRounding();
    const int digitsC = rounding.Digit(RoundCode::COHESION);
    const int digitsPhi = rounding.Digit(RoundCode::FRICTION);

    const std::vector<std::wstring> headings{total ? L"C" : L"C'", total ? L"φ" : L"φ'"};
    struct Column {
        std::wstring heading;
        std::wstring unit;
        std::vector<std::wstring> values;
        int width = 0;
    };
    std::vector<Column> columns(4);
    columns[0].heading = L"γt";
    columns[1].heading = L"γsat";
    columns[2].heading = headings[0];
    columns[3].heading = headings[1];
    columns[0].unit = columns[1].unit = L"(kN/m3)";
    columns[2].unit = L"(kN/m2)";
    columns[3].unit = L"(°)";
    // longestName starts at 5, so the name column is at least six widths of "土" wide; size()
    // counts wide characters, not glyph widths.
    size_t longestName = 5;
    for (const CSpBlock* b : rows) {
        const CStratumProp& p = b->m_prop;
        // Unit weights always show two decimals; the strength values use the system's rounding
        // digits.
        columns[0].values.push_back(DoubleToStr(p.m_gammaT, 2));
        columns[1].values.push_back(DoubleToStr(p.m_gammaSat, 2));
        columns[2].values.push_back(DoubleToStr(total ? p.m_c : p.m_cDash, digitsC));
        columns[3].values.push_back(DoubleToStr(total ? p.m_phi : p.m_phiDash, digitsPhi));
        longestName = std::max(longestName, p.m_name.size());
    }

    const CFont oldFont = dc->GetCurrentFont();
    const CPen oldPen = dc->GetCurrentPen();
    const unsigned oldAlign = dc->GetTextAlign();
    const COLORREF oldTextColor = dc->GetTextColor();

    CFont measure;
    view->StandardFont(measure, 6.0, 0, true, FW_NORMAL);
    dc->SelectObject(measure);
    // margin, the width of "0" in the 6 mm font, pads each column and sets the table's distance
    // from the edge.
    const int margin = dc->GetTextExtent(L"0").cx;
    // The side labels stand in the same 6 mm font at the top; the table goes below them.
    const int labels = reg->m_RefDraw.m_nShowText != 0 ? 3 * dc->GetTextExtent(L"側").cy / 2 : 0;
    CFont font;
    view->StandardFont(font, view->PTtoMM(reg->m_RefDraw.m_nFontSize), 0, true, FW_NORMAL);
    dc->SelectObject(font);
    const CSize soil = dc->GetTextExtent(L"土");
    // Each row is 1.25 character heights high; with cy = 400 a row is 500 and textGap is (500 -
    // 400) / 2 = 50.
    const int rowHeight = soil.cy + soil.cy / 4;
    const int swatchWidth = dc->GetTextExtent(L"■").cx + margin;
    const int nameWidth = static_cast<int>(longestName + 1) * soil.cx;
    int width = swatchWidth + nameWidth;
    for (Column& c : columns) {
        // A column is as wide as the widest of its heading, unit and values, plus one margin.
        c.width = std::max(dc->GetTextExtent(c.heading).cx, dc->GetTextExtent(c.unit).cx);
        for (const std::wstring& v : c.values)
            c.width = std::max(c.width, dc->GetTextExtent(v).cx);
        c.width += margin;
        width += c.width;
    }

    // Logical y grows upward on the screen and downward in pictures: "down" follows the area.
    const CRect& area = view->m_rcLogical;
    // down is -1 when top lies above bottom in logical y, so every top + down * offset moves
    // toward the bottom of the area.
    const int down = area.top > area.bottom ? -1 : 1;
    // Paper, printed or previewed, and Word pictures.
    const bool output = view->IsOutput();
    // The setting m_nSideStraParam puts the table at the right edge instead of the left.
    const int left = reg->m_RefDraw.m_nSideStraParam != 0 ? area.right - margin - width : area.left + margin;
    // On output the table starts at the top of the standard rectangle; on screen it starts below
    // the labels and a margin.
    const int top = output ? view->m_rcStandard.top : area.top + down * (labels + margin);
    const int headerHeight = 2 * rowHeight;
    const int height = headerHeight + static_cast<int>(rows.size()) * rowHeight;
    if (output) {
        dc->SetTextAlign(TA_LEFT | TA_TOP);
        // The title is written only on output, one row above the table.
        dc->TextOut(left, top - down * rowHeight, L"土質の特性値");
    }

    dc->SelectStockObject(WHITE_PEN);
    // The white-pen rectangle covers the table's area before the text and lines are drawn.
    dc->Rectangle(left, top, left + width, top + down * height);

    // Headings over their units; the swatch column has none.
    const int textGap = (rowHeight - soil.cy) / 2;
    dc->SetTextAlign(TA_CENTER | TA_TOP);
    int x = left + swatchWidth;
    // The name heading is centred across both header rows, while each other column puts its
    // heading over its unit.
    dc->TextOut(x + nameWidth / 2, top + down * (rowHeight / 2 + textGap), L"地層名");
    x += nameWidth;
    for (const Column& c : columns) {
        dc->TextOut(x + c.width / 2, top + down * textGap, c.heading);
        dc->TextOut(x + c.width / 2, top + down * (rowHeight + textGap), c.unit);
        x += c.width;
    }
    for (size_t r = 0; r < rows.size(); ++r) {
        const int y = top + down * (headerHeight + static_cast<int>(r) * rowHeight + textGap);
        dc->SetTextAlign(TA_LEFT | TA_TOP);
        // The swatch takes the stratum's colour, and the text colour is reset before the name.
        dc->SetTextColor(static_cast<COLORREF>(rows[r]->m_prop.m_color));
        dc->TextOut(left + margin / 2, y, L"■");
        dc->SetTextColor(oldTextColor);
        dc->TextOut(left + swatchWidth, y, rows[r]->m_prop.m_name);
        dc->SetTextAlign(TA_RIGHT | TA_TOP);
        x = left + swatchWidth + nameWidth;
        for (const Column& c : columns) {
            x += c.width;
            // Values are right-aligned half a margin inside each column's right edge.
            dc->TextOut(x - margin / 2, y, c.values[r]);
        }
    }

    dc->SelectStockObject(BLACK_PEN);
    auto hline = [&](int offset) {
        dc->MoveTo(left, top + down * offset);
        dc->LineTo(left + width, top + down * offset);
    };
    auto vline = [&](int at) {
        dc->MoveTo(at, top);
        dc->LineTo(at, top + down * height);
    };
    hline(0);
    for (size_t r = 0; r < rows.size(); ++r)
        hline(headerHeight + static_cast<int>(r) * rowHeight);
    hline(height);
    vline(left);
    x = left + swatchWidth + nameWidth;
    // No line is drawn between the swatch and the name, and none between a heading and its unit.
    vline(x);
    for (const Column& c : columns) {
        x += c.width;
        vline(x);
    }

    dc->SetTextAlign(oldAlign);
    dc->SetTextColor(oldTextColor);
    dc->SelectObject(oldPen);
    dc->SelectObject(oldFont);
}

// ---- framing one slip line ----

namespace {

// Centres the target on the box and zooms so that the box fills the world range, with a little
// room on paper (printed or previewed) and in Word pictures.
void FrameBox(const Box& box, CViewInfo* target) {
    // An empty box leaves the target as it was copied.
    if (box.empty) return;
    const double k = target->IsOutput() ? 1.15 : 1.0;
    const double worldX = target->WidthX();
    const double worldY = target->WidthY();
    // The zoom follows the axis that needs more room: a 30 by 10 box in a 100 by 50 world gives
    // rates 0.3 and 0.2, so the rate is 0.3 and the zoom becomes 3.33 on screen or 1.15 / 0.3 =
    // 3.83 on output.
    const double rate = std::max(worldX > 0 ? (box.x2 - box.x1) / worldX : 0.0,
                                 worldY > 0 ? (box.y2 - box.y1) / worldY : 0.0);
    // The centre moves to the box's middle even when the zoom is kept.
    target->m_ptScroll = CDPoint((box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2, 0);
    // A box without extent, a single point, keeps the zoom: it has nothing to fill the view.
    if (rate > 0 && std::isfinite(rate)) target->m_dZoom = k / rate;
}

}  // namespace

void CCase::GetSliceZoomViewInfo(const CCompoundLine* line, const CDPolyArray* polygons, CViewInfo* target,
                                 const CViewInfo* source) {
    if (target == nullptr) return;
    // The target always starts as a copy of the source, or of the case view, so with no line and
    // no polygons it is just that copy.
    target->Copy(source != nullptr ? source : &m_ViewInfo);
    Box box;
    if (line != nullptr) {
        box.Add(line->GetStartPoint());
        box.Add(line->GetEndPoint());
        // The lowest point adds the bottom of an arc, which the vertices alone would miss.
        box.Add(LowestPoint(*line));
        box.Add(line->GetPoly());
    }
    if (polygons != nullptr) {
        // Every vertex of each polygon widens the box.
        for (int i = 0; i < polygons->GetSize(); ++i)
            box.Add(*polygons->GetAt(i));
    }
    FrameBox(box, target);
}

void CCase::GetSliceZoomViewInfo(const CSliceList* slices, CViewInfo* target, const CViewInfo* source) {
    if (target == nullptr) return;
    target->Copy(source != nullptr ? source : &m_ViewInfo);
    // Null slices leave the target as the plain copy.
    if (slices == nullptr) return;
    Box box;
    for (int i = 0; i < slices->GetSliceSize(); ++i) {
        const CSlicePosition& s = slices->GetSlice(i)->m_Position;
        // Only the left x is tested; a slice without one adds none of its corners.
        if (!IsValidValue(s.m_dLeftX)) continue;
        // Each slice adds its ground and slip points at both edges, so the box holds everything
        // between the surface and the slip line.
        box.Add(CDPoint(s.m_dLeftX, s.m_dGroundLeft));
        box.Add(CDPoint(s.m_dLeftX, s.m_dSlipLeft));
        box.Add(CDPoint(s.m_dRightX, s.m_dGroundRight));
        box.Add(CDPoint(s.m_dRightX, s.m_dSlipRight));
    }
    FrameBox(box, target);
}
