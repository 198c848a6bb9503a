#pragma once
// The stage command object as far as the section view needs it: which open stage receives a
// click, how the moving pointer snaps to the section, and the rubber bands of the line stages.
// The modeless stages register themselves while they are open; the routing keeps no state of
// its own and looks at the open stages on every call.
#include <array>
#include <vector>

#include "core/geometry/CDPoint.h"

class CDanmenTikei;
class CViewInfo;

// Mouse-message flags as the window system passes them.
inline constexpr unsigned MK_SHIFT = 0x0004;
inline constexpr unsigned MK_CONTROL = 0x0008;

// The modeless stages that take part in mouse input.
enum class MouseStage : int {
    Load,            // surcharge loads
    Arc,             // slip-circle search
    ArcAreaPolygon,  // centre-area polygon (inside the slip-circle stage)
    ArcPassline,     // pass line (inside the slip-circle stage)
    ArcPasslineNot,  // no-pass line (inside the slip-circle stage)
    EditShape,       // terrain and strata editor
    EditSlope,       // slope input aid (inside the terrain editor); takes no clicks
    Calibrate,       // calibration against the body model
    WaterSoak,       // water levels and seepage line
    CrackLine,       // tension-crack line
    EditImprove,     // improvement regions
    GeotextHaiti,    // geotextile layout
    Count
};

// Anchors of the rubber bands from the pointer and the marked point; undefined when absent.
struct MouseBand {
    CDPoint previous;
    CDPoint next;
    CDPoint mark;
};

// The anchors of a point table: the rows before and after the current one and the current one.
MouseBand BandFromRows(const std::vector<CDPoint>& rows, int current);

// A modeless stage as the routing sees it. Its dialog implements this and registers itself with
// CManageStage::SetMouseStage while it is open.
class IMouseStage {
public:
    virtual ~IMouseStage() = default;
    virtual bool IsStageVisible() const = 0;
    // One click in section metres; shift is MK_SHIFT or 0, ctrl MK_CONTROL or 0.
    virtual void SetCmdPos(double x, double y, unsigned shift, unsigned ctrl) = 0;
    // The terrain editor: its mouse-input check box is on and it has a current editing page.
    virtual bool IsMouseInputOn() const { return true; }
    virtual MouseBand GetRubberBand() const { return {}; }
};

// What the routing needs of the document: the active case's current section and its transform.
class IStageDocument {
public:
    virtual ~IStageDocument() = default;
    virtual CDanmenTikei* GetCurrentCaseDanmen() = 0;
    virtual CViewInfo* GetActiveViewInfo() = 0;
};

class CManageStage {
public:
    CManageStage() = default;
    CManageStage(const CManageStage&) = delete;
    CManageStage& operator=(const CManageStage&) = delete;

    void SetStageDocument(IStageDocument* document) { m_document = document; }
    IStageDocument* GetStageDocument() const { return m_document; }

    // Registered by a stage's open command, null again at its close.
    void SetMouseStage(MouseStage kind, IMouseStage* stage);
    IMouseStage* GetMouseStage(MouseStage kind) const;
    // Registered and visible.
    bool IsOpenForMouse(MouseStage kind) const;

    // A left click in section metres; shift and ctrl as the mouse flags carry them.
    void ReceiveClickPosition(double x, double y, unsigned shift, unsigned ctrl);
    // The moving pointer snapped to the section by the open stages and the flags; not rounded.
    CDPoint GetEditMousePos(const CDPoint& point, unsigned flags) const;
    // Rubber bands and mark onto the active case's drawing device, after the document was drawn.
    void DrawMouseMove(const CDPoint& point);

    bool IsLoadDlg() const { return IsOpenForMouse(MouseStage::Load); }
    bool IsArcDlg() const { return IsOpenForMouse(MouseStage::Arc); }
    bool IsArcPolygonDlg() const { return IsOpenForMouse(MouseStage::ArcAreaPolygon); }
    bool IsArcPasslineDlg() const { return IsOpenForMouse(MouseStage::ArcPassline); }
    bool IsArcPasslineNotDlg() const { return IsOpenForMouse(MouseStage::ArcPasslineNot); }
    bool IsEditShapeDlg() const { return IsOpenForMouse(MouseStage::EditShape); }
    bool IsEditSlopeDlg() const { return IsOpenForMouse(MouseStage::EditSlope); }
    bool IsCalibrateDlg() const { return IsOpenForMouse(MouseStage::Calibrate); }
    bool IsWaterSoakDlg() const { return IsOpenForMouse(MouseStage::WaterSoak); }
    bool IsCrackLineDlg() const { return IsOpenForMouse(MouseStage::CrackLine); }
    bool IsEditImproveDlg() const { return IsOpenForMouse(MouseStage::EditImprove); }
    bool IsGeotextHaitiDlg() const { return IsOpenForMouse(MouseStage::GeotextHaiti); }

    // One click to that stage alone, without looking at its visibility.
    void SetCmdPosLoadDlg(double x, double y, unsigned shift);
    void SetCmdPosArcDlg(double x, double y);
    void SetCmdPosArcPolygonDlg(double x, double y);
    void SetCmdPosArcPasslineDlg(double x, double y, unsigned shift, unsigned ctrl);
    void SetCmdPosArcPasslineNotDlg(double x, double y, unsigned shift, unsigned ctrl);
    void SetCmdEditShapeDlg(double x, double y, unsigned shift, unsigned ctrl);
    void SetCmdCalibrateDlg(double x, double y, unsigned shift);
    void SetCmdWaterSoakDlg(double x, double y, unsigned shift, unsigned ctrl);
    void SetCmdCrackLineDlg(double x, double y, unsigned shift, unsigned ctrl);
    void SetCmdEditImproveDlg(double x, double y, unsigned shift, unsigned ctrl);
    void SetCmdGeotextHaitiDlg(double x, double y, unsigned shift, unsigned ctrl);

private:
    void Forward(MouseStage kind, double x, double y, unsigned shift, unsigned ctrl);

    IStageDocument* m_document = nullptr;
    std::array<IMouseStage*, static_cast<size_t>(MouseStage::Count)> m_stages{};
};
