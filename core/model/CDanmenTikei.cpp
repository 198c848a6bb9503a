/*
 * Holds a cross section's terrain: a ground line, named strata lines, soil blocks, a fixed set of
 * ten loads, and wall, body and foundation lines. Store and Load handle these parts in one fixed
 * order, and the document version picks the format of the strata. The nearest-point, range and
 * existence queries look only at the ground line and the strata. Draw paints the blocks (or bare
 * strata lines when there are none), then the walls, then the loads that the draw mode and the
 * view pattern select; in report output, FittedLabelPoint places each block's name.
 */
#include "core/model/CDanmenTikei.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "core/geometry/CViewInfo.h"
#include "core/model/CReg.h"
#include "core/model/SystemManage.h"
#include "platform/Archive.h"
#include "platform/DrawDevice.h"

namespace {
constexpr int VERSION_STRATUM_NAMES = 7;  // strata stored with names from here on
constexpr size_t MIN_LOAD_BYTES = 20;     // an empty line record

// Where a block's name is written, centred on its baseline, in a figure of a report: at the
// block's inner point when the name stands whole inside the figure there; otherwise at the
// nearest point inside both the block and the figure where it does, so that a figure zoomed to
// part of the section (the slices) neither cuts a name at its edge nor loses it. Where no such
// point is found, at the inner point as before.
CPoint FittedLabelPoint(const CViewInfo& view, const CDrawDevice& dc, CSpBlock& block,
                        const std::wstring& name) {
    const CPoint at = view.RPtoLP(block.GetInnerPoint());
    const CSize extent = dc.GetTextExtent(name);
    // Logical coordinates turned so that u grows upward on the figure.
    const int up = view.RPtoLP(0.0, 1.0).y < view.RPtoLP(0.0, 0.0).y ? -1 : 1;
    const CRect& area = view.m_rcLogical;
    // The box of baseline positions where the whole name fits: half the text width in from each
    // side, the full text height below the top and a quarter of it above the bottom for the part
    // under the baseline. For example, a figure 0 to 1000 wide and a name 200 wide allow x from
    // 100 to 900.
    const double left = std::min(area.left, area.right) + extent.cx / 2.0;
    const double right = std::max(area.left, area.right) - extent.cx / 2.0;
    const double top = std::max(area.top * up, area.bottom * up) - extent.cy;
    const double bottom = std::min(area.top * up, area.bottom * up) + extent.cy / 4.0;
    // A name larger than the figure fits nowhere, so it stays at the inner point.
    if (left > right || bottom > top) return at;
    const double u = static_cast<double>(at.y) * up;
    if (at.x >= left && at.x <= right && u >= bottom && u <= top) return at;
    // Turns a candidate from u back into logical y and accepts it only where it maps into the
    // block.
    const auto inside = [&](double x, double v) {
        const CPoint p(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(v * up)));
        return block.IsInside(view.LPtoRP(p)) ? std::optional<CPoint>(p) : std::nullopt;
    };
    // The nearest fitting spot to the inner point is its clamp into the box; when that lies
    // outside the block, the box is sampled on a 25 by 25 grid.
    if (auto p = inside(std::clamp<double>(at.x, left, right), std::clamp(u, bottom, top))) return *p;
    constexpr int kSteps = 24;
    std::optional<CPoint> best;
    double bestDistance = 0;
    for (int i = 0; i <= kSteps; ++i)
        for (int j = 0; j <= kSteps; ++j) {
            const double x = left + (right - left) * i / kSteps, v = bottom + (top - bottom) * j / kSteps;
            const double distance = std::hypot(x - at.x, v - u);
            // A point no nearer than the best so far skips the inside test, so among equally near
            // points the first found stays.
            if (best && distance >= bestDistance) continue;
            if (auto p = inside(x, v)) {
                best = p;
                bestDistance = distance;
            }
        }
    return best.value_or(at);
}
}  // namespace

void CDanmenTikei::Init() {
    m_groundLine.Init();
    m_strata.Init();
    m_blocks.Init();
    for (CSpLoad& l : m_loads)
        l.Init();
    m_wallLines.Init();
    m_bodyLines.Init();
    m_foundationLines.Init();
}

void CDanmenTikei::Store(CArchive& ar, int version) const {
    m_groundLine.Store(ar);
    // Documents before version 7 hold the strata as plain polylines, so they are converted and
    // written without names.
    if (version < VERSION_STRATUM_NAMES) {
        CDPolyArray lines;
        m_strata.ConvertPolyArray(&lines);
        lines.Store(ar);
    } else {
        m_strata.Store(ar, version);
    }
    m_blocks.Store(ar, version);
    m_bodyLines.Store(ar);
    m_foundationLines.Store(ar);
    m_wallLines.Store(ar);
    ar << static_cast<int32_t>(LOAD_COUNT);
    for (const CSpLoad& l : m_loads)
        l.Store(ar, version);
}

void CDanmenTikei::Load(CArchive& ar, int version) {
    // The parts must be read in the order Store writes them.
    m_groundLine.Load(ar);
    if (version < VERSION_STRATUM_NAMES) {
        CDPolyArray lines;
        lines.Load(ar);
        m_strata.ConvertStratumArray(&lines);
    } else {
        m_strata.Load(ar, version);
    }
    m_blocks.Load(ar, version);
    m_bodyLines.Load(ar);
    m_foundationLines.Load(ar);
    m_wallLines.Load(ar);
    int32_t count = 0;
    ar >> count;
    // The set is fixed at ten; more can only come from a damaged document.
    if (count > LOAD_COUNT)
        throw CArchiveException(CArchiveException::BadCount, "too many section loads in document");
    ar.CheckCount(count, MIN_LOAD_BYTES);
    // Loads at or past the stored count are not reset here and keep what they held.
    for (int32_t i = 0; i < count; ++i)
        m_loads[i].Load(ar, version);
}

void CDanmenTikei::Copy(const CDanmenTikei* other) {
    // The self check must come before Init, which would otherwise clear the source as well; a null
    // source leaves this section empty.
    if (other == this) return;
    Init();
    if (other == nullptr) return;
    m_groundLine.Copy(&other->m_groundLine, true);
    m_strata.Copy(&other->m_strata);
    m_blocks.Copy(&other->m_blocks);
    for (int i = 0; i < LOAD_COUNT; ++i)
        m_loads[i].Copy(&other->m_loads[i]);
    m_wallLines.Copy(&other->m_wallLines);
    m_bodyLines.Copy(&other->m_bodyLines);
    m_foundationLines.Copy(&other->m_foundationLines);
}

bool CDanmenTikei::IsSame(const CDanmenTikei* other) const {
    // Only the ground line, strata and blocks are compared; the loads and the wall, body and
    // foundation lines take no part.
    if (other == nullptr) return false;
    return m_groundLine.IsSame(&other->m_groundLine, true) && m_strata.IsSame(&other->m_strata) &&
           m_blocks.IsSame(&other->m_blocks);
}

bool CDanmenTikei::IsValid() const {
    return m_groundLine.IsValid() && m_strata.IsValid() && m_blocks.IsValid();
}

CDPoint CDanmenTikei::GetNearPointSimple(const CDPoint& p) const {
    CDPoint result;
    bool found = false;
    // Keeps the nearest vertex of the ground line and all strata lines, skipping undefined
    // coordinates; at equal distance the earlier vertex stays, and with no vertex at all the
    // default-constructed point is returned.
    auto visit = [&](const CDPoly& line) {
        for (int i = 0; i < line.GetSize(); ++i) {
            const CDPoint* v = line.GetAt(i);
            if (v == nullptr || !IsValidValue(v->x) || !IsValidValue(v->y)) continue;
            if (!found || v->Dist(p) < result.Dist(p)) {
                result = *v;
                found = true;
            }
        }
    };
    visit(m_groundLine);
    for (int i = 0; i < m_strata.GetSize(); ++i)
        visit(m_strata.GetAt(i)->m_line);
    return result;
}

CDPoint CDanmenTikei::GetNearPoint(const CDPoint& p) const {
    CDPoint result;
    bool found = false;
    auto visit = [&](const CDPoly& line) {
        int index = -1;
        double distance = 0.0;
        // Each line's own nearest point competes; a line whose answer is undefined is skipped.
        const CDPoint c = line.GetNearPoint(p, index, distance);
        if (!IsValidValue(c.x) || !IsValidValue(c.y)) return;
        if (!found || c.Dist(p) < result.Dist(p)) {
            result = c;
            found = true;
        }
    };
    visit(m_groundLine);
    for (int i = 0; i < m_strata.GetSize(); ++i)
        visit(m_strata.GetAt(i)->m_line);
    return result;
}

void CDanmenTikei::GetRangePoint(CDPoint& left, CDPoint& right, CDPoint& top, CDPoint& bottom) const {
    left.Init();
    right.Init();
    top.Init();
    bottom.Init();
    auto range = [](const CDPoly& line, CDPoint& l, CDPoint& r, CDPoint& t, CDPoint& b) {
        if (line.GetSize() == 0) return false;
        line.GetRangePoint(l, r, t, b);
        return l.IsValid();
    };
    {
        CDPoint l, r, t, b;
        if (range(m_groundLine, l, r, t, b)) {
            left = l;
            right = r;
            top = t;
            bottom = b;
        }
    }
    // The ground line's range seeds the result; when it has none, the first stratum with a range
    // does.
    for (int i = 0; i < m_strata.GetSize(); ++i) {
        CDPoint l, r, t, b;
        if (!range(m_strata.GetAt(i)->m_line, l, r, t, b)) continue;
        if (!left.IsValid()) {
            left = l;
            right = r;
            top = t;
            bottom = b;
            continue;
        }
        // An extreme moves only when the stratum passes it by more than 1e-13, so equal extremes
        // keep the earlier line's point; blocks play no part.
        if (left.x - l.x > 1e-13) left = l;
        if (r.x - right.x > 1e-13) right = r;
        if (t.y - top.y > 1e-13) top = t;
        if (bottom.y - b.y > 1e-13) bottom = b;
    }
}

bool CDanmenTikei::IsPolyDataExist() const {
    // Blocks are not checked; only a vertex on the ground line or on a stratum counts.
    if (m_groundLine.GetSize() > 0) return true;
    for (int i = 0; i < m_strata.GetSize(); ++i) {
        if (m_strata.GetAt(i)->m_line.GetSize() > 0) return true;
    }
    return false;
}

void CDanmenTikei::InsertGroundToPolyList() {
    for (int i = 0; i < m_blocks.GetSize(); ++i)
        m_blocks.GetAt(i)->m_outline.InsertCrossPoint(&m_groundLine, true);
}

void CDanmenTikei::SetDanmenVertexRound(double pitch) {
    // Rounding can bring neighbouring vertices onto one spot, as 10.004 and 10.001 both become
    // 10.00 at pitch 0.01, so duplicates are removed right after.
    auto round = [pitch](CDPoly& line) {
        line.SetVertexRound(pitch);
        line.DeleteSamePoint(0.0);
    };
    round(m_groundLine);
    for (int i = 0; i < m_strata.GetSize(); ++i)
        round(m_strata.GetAt(i)->m_line);
    for (int i = 0; i < m_blocks.GetSize(); ++i)
        round(m_blocks.GetAt(i)->m_outline);
}

void CDanmenTikei::CopyStratumPropData(const CDanmenTikei* other, bool& changed) {
    changed = false;
    if (other == nullptr || other == this) return;
    // Blocks are paired by property id, and a block without a partner keeps its properties;
    // changed turns true once any paired block's properties differ.
    for (int i = 0; i < m_blocks.GetSize(); ++i) {
        CSpBlock* block = m_blocks.GetAt(i);
        const CSpBlock* partner = other->m_blocks.GetBlock(block->m_prop.m_id);
        if (partner == nullptr) continue;
        if (!block->m_prop.IsSame(&partner->m_prop)) changed = true;
        block->m_prop = partner->m_prop;
    }
}

void CDanmenTikei::Draw(CViewInfo* view, CReg* reg, int labels, int loadMode) {
    if (view == nullptr || view->m_pDC == nullptr) return;
    CDrawDevice* dc = view->m_pDC;
    const CPen oldPen = dc->SelectObject(CPen(PS_SOLID, 1, RGB(0, 0, 0)));

    const int blocks = m_blocks.GetSize();
    if (blocks > 0) {
        // From the last block, so that earlier blocks paint over later ones.
        for (int i = blocks - 1; i >= 0; --i) {
            const CSpBlock* b = m_blocks.GetAt(i);
            view->PolyLine(&b->m_outline, static_cast<COLORREF>(b->m_prop.m_color));
        }
        // Names are drawn only when labels are asked for and a registry supplies the font size,
        // given in points and turned into millimetres.
        if (labels != 0 && reg != nullptr) {
            CFont font;
            view->StandardFont(font, view->PTtoMM(reg->m_RefDraw.m_nFontSize), 0, true, FW_NORMAL);
            const CFont oldFont = dc->SelectObject(font);
            // Centring on the baseline matches the box that FittedLabelPoint fits the name into.
            const unsigned oldAlign = dc->SetTextAlign(TA_CENTER | TA_BASELINE);
            for (int i = blocks - 1; i >= 0; --i) {
                CSpBlock* b = m_blocks.GetAt(i);
                const CDPoint at = b->GetInnerPoint();
                if (!IsValidValue(at.x) || !IsValidValue(at.y) || b->m_prop.m_name.empty()) continue;
                // Only output figures, which may show just part of the section, get the fitted
                // position; the screen uses the inner point.
                const CPoint p =
                    view->IsOutput() ? FittedLabelPoint(*view, *dc, *b, b->m_prop.m_name) : view->RPtoLP(at);
                dc->TextOut(p.x, p.y, b->m_prop.m_name);
            }
            dc->SetTextAlign(oldAlign);
            dc->SelectObject(oldFont);
        }
    } else {
        // Without blocks, the strata are drawn as bare lines.
        for (int i = 0; i < m_strata.GetSize(); ++i)
            view->PolyLine(&m_strata.GetAt(i)->m_line, COLOR_NONE);
    }

    for (int i = 0; i < m_wallLines.GetSize(); ++i) {
        const CDLine seg = m_wallLines.GetLine(i);
        view->Line(&seg);
    }

    // A loadMode of -2 takes the system draw mode; mode 0 hides loads without the normal flag,
    // mode 1 those without the seismic flag, and any other mode hides none by flag.
    const int mode = loadMode == -2 ? SystemManage::GetDrawMode() : loadMode;
    for (const CSpLoad& load : m_loads) {
        if (mode == 0 && load.m_load.normal == 0) continue;
        if (mode == 1 && load.m_load.seismic == 0) continue;
        // With a registry, only the loads that act in its current view pattern are drawn.
        if (reg != nullptr &&
            !load.m_load.IsPatternLoad(reg->m_ViewCondition.m_nStandard, reg->m_ViewCondition.m_nPattern))
            continue;
        load.Draw(view);
    }

    dc->SelectObject(oldPen);
}
