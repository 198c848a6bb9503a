// The drawing of the search areas of a case.
#include "core/geometry/CViewInfo.h"
#include "core/model/CReg.h"
#include "core/stability/CPrmArc.h"

namespace {

// All switches start on, which is the state used when no registry is given.
struct Switches {
    bool upper = true;
    bool lower = true;
    bool text = true;
};

// "DRAW_ARCMESH" (upstream, downstream) and "DRAW_SHOWTEXT"; without settings all on.
Switches SwitchesOf(const CReg* reg) {
    Switches s;
    if (reg != nullptr) {
        // Index 0 of m_nArcMesh governs upstream and index 1 downstream; any nonzero value shows
        // the area.
        s.upper = reg->m_RefDraw.m_nArcMesh[0] != 0;
        s.lower = reg->m_RefDraw.m_nArcMesh[1] != 0;
        s.text = reg->m_RefDraw.m_nShowText != 0;
    }
    return s;
}

}  // namespace

void CPrmArc::Draw(CViewInfo* view, CReg* reg) const {
    if (view == nullptr || view->m_pDC == nullptr) return;
    const Switches on = SwitchesOf(reg);
    // In bentonite mode only the cover-soil area is drawn, and it follows the upstream switch
    // rather than a switch of its own.
    if (m_bBentoniteMode) {
        const CArcPack& area = m_Area[SIDE_INTERNAL];
        if (on.upper) {
            area.DrawMesh(view, reg);
            area.DrawPassLines(view, reg);
            area.DrawCustomLines(view, reg);
            if (on.text) area.DrawInfoText(view, reg, L"覆土内");
        }
        if (m_MarkPoint.IsValid()) {
            CDrawDevice* dc = view->m_pDC;
            // A temporary black outline pen and grey brush are selected for the dot; both old
            // objects are put back afterwards, so the caller's selection is unchanged.
            const CPen oldPen = dc->SelectObject(CPen(PS_SOLID, 1, RGB(0, 0, 0)));
            const CBrush oldBrush = dc->SelectObject(CBrush(RGB(128, 128, 128)));
            view->Circle(&m_MarkPoint, 1.5);
            dc->SelectObject(oldBrush);
            dc->SelectObject(oldPen);
        }
        return;
    }
    // Outside bentonite mode this is Draw2 with side -1, so both slopes get their pass lines.
    Draw2(view, reg, -1);
}

void CPrmArc::Draw2(CViewInfo* view, CReg* reg, int side) const {
    if (view == nullptr || view->m_pDC == nullptr) return;
    const Switches on = SwitchesOf(reg);
    // In bentonite mode the side argument is ignored and the pass lines are always drawn.
    if (m_bBentoniteMode) {
        if (on.upper) {
            const CArcPack& area = m_Area[SIDE_INTERNAL];
            area.DrawMesh(view, reg);
            area.DrawPassLines(view, reg);
            area.DrawCustomLines(view, reg);
            if (on.text) area.DrawInfoText(view, reg, L"覆土内");
        }
        return;
    }
    if (on.upper) {
        const CArcPack& area = m_Area[SIDE_UPPER];
        area.DrawMesh(view, reg);
        // Mesh and caption are drawn for any side; only the pass lines follow it, so side 1 draws
        // the upstream mesh without its pass lines.
        if (side == 0 || side == -1) area.DrawPassLines(view, reg);
        if (on.text) area.DrawInfoText(view, reg, L"上流側");
    }
    if (on.lower) {
        const CArcPack& area = m_Area[SIDE_LOWER];
        area.DrawMesh(view, reg);
        if (side == 1 || side == -1) area.DrawPassLines(view, reg);
        if (on.text) area.DrawInfoText(view, reg, L"下流側");
    }
}
