/*
 * Routes the section view's mouse input to the modeless stages registered in m_stages: clicks,
 * pointer snapping and rubber-band drawing. Each call looks the stages up again, and a stage takes
 * part only while it is registered and visible. ReceiveClickPosition walks kClickOrder and hands
 * one click to every open stage, and to the terrain editor only while its mouse input is on.
 * GetEditMousePos snaps the pointer to the ground line or to the section's lines, depending on
 * which stages are open. DrawMouseMove draws the bands of the first open line stage.
 */
#include "stage/commands/CManageStage.h"

#include "core/geometry/CViewInfo.h"
#include "core/model/CDanmenTikei.h"

namespace {

// The order in which the open stages receive one click; the slope aid takes none.
constexpr MouseStage kClickOrder[] = {
    MouseStage::Load,           MouseStage::Arc,         MouseStage::ArcAreaPolygon, MouseStage::ArcPassline,
    MouseStage::ArcPasslineNot, MouseStage::EditShape,   MouseStage::Calibrate,      MouseStage::WaterSoak,
    MouseStage::CrackLine,      MouseStage::EditImprove, MouseStage::GeotextHaiti,
};

// The stages that snap to any line of the section with Shift or Ctrl.
constexpr MouseStage kLineSnapStages[] = {
    MouseStage::EditShape, MouseStage::ArcPassline, MouseStage::ArcPasslineNot, MouseStage::WaterSoak,
    MouseStage::CrackLine, MouseStage::EditImprove, MouseStage::GeotextHaiti,
};

// Undefined when either coordinate equals the UNDEF_VALUE marker exactly.
bool IsUndefined(double x, double y) {
    return x == UNDEF_VALUE || y == UNDEF_VALUE;
}

}  // namespace

// With 3 rows and current 0 there is no previous, next is rows[1] and mark is rows[0]; with
// current 2 there is no next. A current outside the rows leaves all three at their defaults.
MouseBand BandFromRows(const std::vector<CDPoint>& rows, int current) {
    MouseBand band;
    const int count = static_cast<int>(rows.size());
    if (current < 0 || current >= count) return band;
    if (current > 0) band.previous = rows[static_cast<size_t>(current - 1)];
    if (current < count - 1) band.next = rows[static_cast<size_t>(current + 1)];
    band.mark = rows[static_cast<size_t>(current)];
    return band;
}

void CManageStage::SetMouseStage(MouseStage kind, IMouseStage* stage) {
    // Count names no stage and would index past the array.
    if (kind == MouseStage::Count) return;
    m_stages[static_cast<size_t>(kind)] = stage;
}

IMouseStage* CManageStage::GetMouseStage(MouseStage kind) const {
    if (kind == MouseStage::Count) return nullptr;
    return m_stages[static_cast<size_t>(kind)];
}

bool CManageStage::IsOpenForMouse(MouseStage kind) const {
    const IMouseStage* stage = GetMouseStage(kind);
    // A stage that is registered but hidden takes no clicks and gives no snapping.
    return stage != nullptr && stage->IsStageVisible();
}

void CManageStage::Forward(MouseStage kind, double x, double y, unsigned shift, unsigned ctrl) {
    // Clicks outside the defined area are dropped before any stage sees them.
    if (IsUndefined(x, y)) return;
    IMouseStage* stage = GetMouseStage(kind);
    if (stage == nullptr) return;
    // The stages take the flags as bit values, not as true or false.
    stage->SetCmdPos(x, y, shift ? MK_SHIFT : 0u, ctrl ? MK_CONTROL : 0u);
}

// The load and calibration stages never receive ctrl; the slip-circle and centre-polygon stages
// receive neither flag.
void CManageStage::SetCmdPosLoadDlg(double x, double y, unsigned shift) {
    Forward(MouseStage::Load, x, y, shift, 0);
}
void CManageStage::SetCmdPosArcDlg(double x, double y) {
    Forward(MouseStage::Arc, x, y, 0, 0);
}
void CManageStage::SetCmdPosArcPolygonDlg(double x, double y) {
    Forward(MouseStage::ArcAreaPolygon, x, y, 0, 0);
}
void CManageStage::SetCmdPosArcPasslineDlg(double x, double y, unsigned shift, unsigned ctrl) {
    Forward(MouseStage::ArcPassline, x, y, shift, ctrl);
}
void CManageStage::SetCmdPosArcPasslineNotDlg(double x, double y, unsigned shift, unsigned ctrl) {
    Forward(MouseStage::ArcPasslineNot, x, y, shift, ctrl);
}
void CManageStage::SetCmdEditShapeDlg(double x, double y, unsigned shift, unsigned ctrl) {
    Forward(MouseStage::EditShape, x, y, shift, ctrl);
}
void CManageStage::SetCmdCalibrateDlg(double x, double y, unsigned shift) {
    Forward(MouseStage::Calibrate, x, y, shift, 0);
}
void CManageStage::SetCmdWaterSoakDlg(double x, double y, unsigned shift, unsigned ctrl) {
    Forward(MouseStage::WaterSoak, x, y, shift, ctrl);
}
void CManageStage::SetCmdCrackLineDlg(double x, double y, unsigned shift, unsigned ctrl) {
    Forward(MouseStage::CrackLine, x, y, shift, ctrl);
}
void CManageStage::SetCmdEditImproveDlg(double x, double y, unsigned shift, unsigned ctrl) {
    Forward(MouseStage::EditImprove, x, y, shift, ctrl);
}
void CManageStage::SetCmdGeotextHaitiDlg(double x, double y, unsigned shift, unsigned ctrl) {
    Forward(MouseStage::GeotextHaiti, x, y, shift, ctrl);
}

void CManageStage::ReceiveClickPosition(double x, double y, unsigned shift, unsigned ctrl) {
    if (IsUndefined(x, y)) return;
    // Several open stages may take the same click.
    for (MouseStage kind : kClickOrder) {
        // EditSlope is not in kClickOrder, so it never receives a click.
        if (!IsOpenForMouse(kind)) continue;
        switch (kind) {
            case MouseStage::Load:
                SetCmdPosLoadDlg(x, y, shift);
                break;
            case MouseStage::Arc:
                SetCmdPosArcDlg(x, y);
                break;
            case MouseStage::ArcAreaPolygon:
                SetCmdPosArcPolygonDlg(x, y);
                break;
            case MouseStage::Calibrate:
                SetCmdCalibrateDlg(x, y, shift);
                break;
            case MouseStage::EditShape:
                // The terrain editor takes the click only while its mouse input is on.
                if (GetMouseStage(kind)->IsMouseInputOn()) Forward(kind, x, y, shift, ctrl);
                break;
            default:
                Forward(kind, x, y, shift, ctrl);
                break;
        }
    }
}

// An invalid pointer, or no current section, comes back unchanged.
CDPoint CManageStage::GetEditMousePos(const CDPoint& point, unsigned flags) const {
    if (!point.IsValid()) return point;
    const CDanmenTikei* section = m_document ? m_document->GetCurrentCaseDanmen() : nullptr;
    if (section == nullptr) return point;
    const bool shift = (flags & MK_SHIFT) != 0;
    const bool ctrl = (flags & MK_CONTROL) != 0;
    CDPoint snapped;
    // While the load stage is open, only Shift snaps, to the ground line alone, even when a line
    // stage is also open.
    if (IsOpenForMouse(MouseStage::Load)) {
        if (shift) snapped = section->m_groundLine.GetNearPointSimple(point);
    } else {
        bool lineStage = false;
        for (MouseStage kind : kLineSnapStages)
            lineStage = lineStage || IsOpenForMouse(kind);
        // Shift takes the simple nearest point and wins over Ctrl when both are held; Ctrl alone
        // uses GetNearPoint.
        if (lineStage) {
            if (shift)
                snapped = section->GetNearPointSimple(point);
            else if (ctrl)
                snapped = section->GetNearPoint(point);
        } else if (IsOpenForMouse(MouseStage::Calibrate) && shift) {
            snapped = section->GetNearPointSimple(point);
        }
    }
    // With no snap, or a snap that found nothing, the pointer is used as it came; otherwise only
    // the x and y of the snapped point are kept.
    return snapped.IsValid() ? CDPoint(snapped.x, snapped.y) : point;
}

void CManageStage::DrawMouseMove(const CDPoint& point) {
    CViewInfo* view = m_document ? m_document->GetActiveViewInfo() : nullptr;
    if (view == nullptr || view->m_pDC == nullptr) return;
    CDrawDevice* dc = view->m_pDC;
    // The old mapping and background modes are restored at the end, so the view's own drawing is
    // not affected.
    const int oldMap = dc->SetMapMode(MM_HIMETRIC);
    const int oldBk = dc->SetBkMode(TRANSPARENT);

    MouseBand band;
    bool lineStage = true;
    // Only one band is drawn: the pass line wins over the no-pass line, and both win over the
    // terrain editor.
    if (IsOpenForMouse(MouseStage::ArcPassline)) {
        band = GetMouseStage(MouseStage::ArcPassline)->GetRubberBand();
    } else if (IsOpenForMouse(MouseStage::ArcPasslineNot)) {
        band = GetMouseStage(MouseStage::ArcPasslineNot)->GetRubberBand();
    } else if (IsOpenForMouse(MouseStage::EditShape)) {
        const IMouseStage* editor = GetMouseStage(MouseStage::EditShape);
        if (editor->IsMouseInputOn()) {
            band = editor->GetRubberBand();
            // The terrain editor's band is drawn without its mark.
            band.mark = CDPoint();
        }
    } else {
        // With no line stage open, nothing is drawn.
        lineStage = false;
    }

    if (lineStage) {
        const COLORREF grey = RGB(128, 128, 128);
        const CPen oldPen = dc->SelectObject(CPen(PS_SOLID, 1, grey));
        // Drawn with NOTXOR, so drawing the same grey lines again at the same place erases them.
        const int oldRop = dc->SetROP2(R2_NOTXORPEN);
        if (point.IsValid()) {
            if (band.previous.IsValid()) view->Line(point, band.previous);
            if (band.next.IsValid()) view->Line(point, band.next);
        }
        dc->SelectObject(CPen(PS_SOLID, 1, RGB(0, 0, 0)));
        const CBrush oldBrush = dc->SelectObject(CBrush(grey));
        // The raster operation is restored before the mark, so the circle is painted plainly with
        // a black outline and a grey fill.
        dc->SetROP2(oldRop);
        if (band.mark.IsValid()) view->Circle(&band.mark, 1.5);
        // The pen and the brush that were selected before are put back.
        dc->SelectObject(oldPen);
        dc->SelectObject(oldBrush);
    }
    dc->SetMapMode(oldMap);
    dc->SetBkMode(oldBk);
}
