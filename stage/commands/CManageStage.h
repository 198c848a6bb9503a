#pragma once
// The stage command object as far as the section view needs it: which open stage receives a
// click, how the moving pointer snaps to the section, and the rubber bands of the line stages.
// The modeless stages register themselves while they are open; the routing keeps no state of
// its own and looks at the open stages on every call.
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "core/geometry/CDPoint.h"
#include "stage/commands/StageDialog.h"

class CCase;
class CDanmenTikei;
class CManageCore;
class CPrmSection;
class CViewInfo;
class QObject;
class QWidget;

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

// The modeless stages; at most one dialog of each kind is open.
enum class ModelessStage : int {
    Load,            // surcharge loads
    Arc,             // slip-circle search
    ArcPassline,     // pass line (sub-stage of the slip circles)
    ArcPasslineNot,  // no-pass line (sub-stage of the slip circles)
    ArcAreaPolygon,  // centre-area polygon (sub-stage of the slip circles)
    WaterSoak,       // water levels and seepage line
    EditShape,       // terrain and strata editor
    EditSlope,       // slope input aid (sub-stage of the terrain editor)
    EditImprove,     // improvement regions
    GeotextHaiti,    // geotextile layout
    Calibrate,       // calibration against the body model
    Liquid,          // liquefaction, simple terrain model
    LiquidGeneral,   // liquefaction, detailed terrain model
    CrackLine,       // tension-crack line (inside the liquefaction stage)
    Count
};

// How the commands reach the main window: message, wParam, lParam; sent, not posted.
using StageMessageSender = std::function<intptr_t(int, uintptr_t, intptr_t)>;

// Runs every input, calculation, result, import and export stage on the active case and routes
// the mouse to the open stages. The commands and the dialogs they need are listed in
// StageCommandTable.cpp; the dialogs register in StageDialogTable.cpp.
class CManageStage {
public:
    // With the program's dialogs (the built-in dialog table).
    CManageStage();
    explicit CManageStage(CStageDialogTable dialogs);
    CManageStage(const CManageStage&) = delete;
    CManageStage& operator=(const CManageStage&) = delete;
    // Deletes the stages still open, without applying or restoring anything.
    ~CManageStage();

    void SetManageCore(CManageCore* core) { m_core = core; }
    CManageCore* GetManageCore() const { return m_core; }
    void SetMessageSender(StageMessageSender send) { m_send = std::move(send); }
    // To the main window; 0 without one.
    intptr_t SendMessage(int message, uintptr_t wParam = 0, intptr_t lParam = 0) const;
    // The main window, parent of the modal stages.
    void SetMainWindow(QWidget* window) { m_mainWindow = window; }
    CStageDialogTable& GetDialogTable() { return m_dialogs; }

    // The case at the core's active index; null when there is no core or the index lies outside
    // the cases, and every command then does nothing.
    CCase* GetActiveCase() const;
    int GetActiveIndex() const;
    // True while any modeless stage is open.
    bool IsDialogExist() const;
    IStageDialog* GetStage(ModelessStage kind) const;

    // By message number or menu command: whether the command and a dialog it opens exist.
    bool HasCommand(int id) const;
    // Runs it: wParam is the accepted flag of a close command and the side of the fill stage;
    // parent is the main window. Unknown or missing commands return 0.
    long RunCommand(int id, uintptr_t wParam, QWidget* parent);

    // Modal commands: nonzero when the case changed.
    long CmdCommonJobsite();
    long CmdCommonReference();
    long CmdCommonQuake();
    long CmdCommonModelSelect();
    long CmdSimpleGround();
    long CmdSimpleDamType();
    long CmdSimpleDamBody();
    long CmdSimpleSoil();
    long CmdSimpleSoakCoef();
    long CmdGeneralSoil();
    long CmdGeneralBank(int side);
    long CmdGeneralImproveSoil();
    long CmdGeneralGeotextCalc();
    long CmdGeneralGeotextProp();
    long CmdCalcPattern();
    long CmdCalcResultBentonite();
    long CmdCalcResult();
    long CmdGeneralPolygon();
    long CmdSetDrawCondition();
    long CmdSetSliceInfo();
    long CmdSetRounding();
    long CmdGeneralEditSlopeBaseReset();

    // Modeless stages: Open returns 0; Close returns 1 when the stage was accepted.
    long CmdSimpleLoadOpen(QWidget* parent);
    long CmdSimpleLoadClose(unsigned accepted);
    long CmdSimpleWaterSoakOpen(QWidget* parent);
    long CmdSimpleWaterSoakClose(unsigned accepted);
    long CmdGeneralEditTopoOpen(QWidget* parent);
    long CmdGeneralEditTopoClose(unsigned accepted);
    long CmdGeneralEditSlopeOpen(QWidget* parent);
    long CmdGeneralEditSlopeClose(unsigned accepted);
    long CmdGeneralImproveOpen(QWidget* parent);
    long CmdGeneralImproveClose(unsigned accepted);
    long CmdGeneralGeotextHaitiOpen(QWidget* parent);
    long CmdGeneralGeotextHaitiClose(unsigned accepted);
    long CmdGeneralCalibrateOpen(QWidget* parent);
    long CmdGeneralCalibrateClose(unsigned accepted);
    long CmdCalcLiquidOpen(QWidget* parent);
    long CmdCalcLiquidClose(unsigned accepted);
    long CmdCalcLiquidSimpleOpen(QWidget* parent);
    long CmdCalcLiquidSimpleClose(unsigned accepted);
    long CmdCalcLiquidGeneralOpen(QWidget* parent);
    long CmdCalcLiquidGeneralClose(unsigned accepted);
    long CmdCrackLineOpen(QWidget* parent);
    long CmdCrackLineClose(unsigned accepted);
    long CmdCalcArcOpen(QWidget* parent);
    long CmdCalcArcBentoniteOpen(QWidget* parent);
    long CmdCalcArcClose(unsigned accepted);
    long CmdSubCalcArcPasslineOpen(QWidget* parent);
    long CmdSubCalcArcPasslineClose(unsigned accepted);
    long CmdSubCalcArcPasslineNotOpen(QWidget* parent);
    long CmdSubCalcArcPasslineNotClose(unsigned accepted);
    long CmdSubCalcArcAreaPolygonOpen(QWidget* parent);
    long CmdSubCalcArcAreaPolygonClose(unsigned accepted);

    // Import (kind 0 survey file, 1 CAD drawing, 2 common terrain XML) and export.
    void CmdImportQKS() { CmdCommonImport(0); }
    void CmdImportCAD() { CmdCommonImport(1); }
    void CmdImportXML() { CmdCommonImport(2); }
    void CmdCommonImport(int kind);
    void CmdExportCAD();
    void CmdExportXML();
    void CmdExportPrint();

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

    StageContext MakeContext(QWidget* parent) const;
    // A modal dialog run on the active case: its answer, or 0 when it is not registered.
    int RunModalDialog(int dialog, StageContext context);
    // The common end of the modal stages whose OK clears the results.
    long ModalClearing(int dialog, bool redrawAlways);
    // A geotextile stage: its OK marks the geotextile record and clears the results.
    long ModalGeotext(int dialog);
    // A drawing-settings stage: its OK hands the settings to the drawing and stores them.
    long ModalDrawSettings(int dialog);
    // Creates, stores and shows a modeless stage; false when its dialog is not registered.
    bool OpenStage(ModelessStage kind, int dialog, const StageContext& context);
    // A sub-stage of the open slip-circle stage (pass lines, no-pass lines, centre polygon).
    void OpenArcSubStage(QWidget* parent, ModelessStage kind, int dialog);
    // Takes the stage out, hides it and deletes it once control is back in the event loop.
    void CloseStage(ModelessStage kind);
    // The modeless stage on the active case; nothing without one.
    long OpenOnCase(ModelessStage kind, int dialog, QWidget* parent);
    // The same with one of the section's display flags raised while it is open; the flag drops
    // again when the stage cannot open.
    long OpenShowing(ModelessStage kind, int dialog, QWidget* parent, bool CPrmSection::*shown);
    // The common close of the modeless stages: the stages go in the order given, then on the
    // active case onAccept runs when the user accepted and onClose always; the view is redrawn.
    // 1 when accepted on a case.
    long CloseModeless(std::initializer_list<ModelessStage> kinds, bool accepted,
                       const std::function<void(CCase&)>& onAccept,
                       const std::function<void(CCase&)>& onClose = {});
    // A sub-stage's close leaves the case to its owner: the user's answer is the result.
    long CloseSubStage(ModelessStage kind, unsigned accepted);
    // The bentonite sheet's automatic no-pass line of the slip circles, rebuilt or emptied.
    void UpdateBentoniteLineNot(CCase& target) const;
    // No cover-soil results yet: an input snapshot for drawings and reports.
    void PrepareResults(CCase& target) const;
    void Redraw() const;

    CStageDialogTable m_dialogs;
    CManageCore* m_core = nullptr;
    StageMessageSender m_send;
    QWidget* m_mainWindow = nullptr;
    std::array<std::unique_ptr<IStageDialog>, static_cast<size_t>(ModelessStage::Count)> m_open;
    // Receiver of the open stages' destroyed signals; goes first, with its connections.
    std::unique_ptr<QObject> m_watch;
    IStageDocument* m_document = nullptr;
    std::array<IMouseStage*, static_cast<size_t>(MouseStage::Count)> m_stages{};
};
