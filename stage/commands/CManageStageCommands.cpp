// The stage commands of CManageStage: the modal, modeless and sub-stage protocols on the active
// case, and the import and export commands.
#include <cmath>

#include <QObject>
#include <QWidget>

#include "core/case/CCase.h"
#include "core/case/CCaseArray.h"
#include "core/case/CManageCore.h"
#include "core/case/StageReason.h"
#include "core/model/SystemManage.h"
#include "stage/commands/CManageStage.h"
#include "stage/commands/StageCommandTable.h"
#include "stage/commands/StageIds.h"
#include "stage/controls/UiService.h"

using namespace StageId;

namespace {

// Turns a stage kind into its index in m_open. Only real kinds may be passed; GetStage keeps Count
// away from here.
constexpr size_t Slot(ModelessStage kind) {
    return static_cast<size_t>(kind);
}

// The mouse routing's name of a modeless stage; Count for those that take no mouse input.
MouseStage MouseKind(ModelessStage kind) {
    switch (kind) {
        case ModelessStage::Load:
            return MouseStage::Load;
        case ModelessStage::Arc:
            return MouseStage::Arc;
        case ModelessStage::ArcPassline:
            return MouseStage::ArcPassline;
        case ModelessStage::ArcPasslineNot:
            return MouseStage::ArcPasslineNot;
        case ModelessStage::ArcAreaPolygon:
            return MouseStage::ArcAreaPolygon;
        case ModelessStage::WaterSoak:
            return MouseStage::WaterSoak;
        case ModelessStage::EditShape:
            return MouseStage::EditShape;
        case ModelessStage::EditSlope:
            return MouseStage::EditSlope;
        case ModelessStage::EditImprove:
            return MouseStage::EditImprove;
        case ModelessStage::GeotextHaiti:
            return MouseStage::GeotextHaiti;
        case ModelessStage::Calibrate:
            return MouseStage::Calibrate;
        case ModelessStage::CrackLine:
            return MouseStage::CrackLine;
        // Liquid, LiquidGeneral and every other unlisted kind end here, so they are never handed
        // to SetMouseStage.
        default:
            return MouseStage::Count;
    }
}

// True for the detailed terrain model. Several commands refuse to run or pick a different dialog
// unless this holds.
bool IsDetailed(const CCase& c) {
    return c.m_PrmReference.m_nTerrainModel == CPrmReference::MODEL_DETAIL;
}

// True when the dam body is of the sheet type; this selects the bentonite variants of soak
// coefficients, arc lines and printing.
bool IsSheetBody(const CCase& c) {
    return c.m_PrmSection.m_Dam.m_nType == CPrmDam::TYPE_SHEET;
}

// Shows a one-button notice under the fixed caption; the answer is thrown away.
void Inform(QWidget* owner, const wchar_t* text, IUiService::Icon icon) {
    GetUiService().MessageBox(owner, QString::fromWCharArray(text), QStringLiteral("クオル"), icon);
}

// The editing aids of the detailed section: the line under edit and the work polyline.
void ClearEditAids(CPrmSection& section) {
    // Both aids are dropped so a closed editor leaves no stale selection or half-drawn polyline
    // behind for the next stage.
    section.m_pSelectLine = nullptr;
    section.m_SelectPoints.Init();
}

}  // namespace

// Default show for a stage; a stage that has no widget is simply not shown.
void IStageDialog::ShowStage() {
    if (QWidget* w = GetWidget()) w->show();
}

// Delegates with the built-in dialog table, so the default object can create every dialog id
// registered there.
CManageStage::CManageStage() : CManageStage(CStageDialogTable::BuiltIn()) {}

// m_watch is the context object of every destroyed-signal connection made in OpenStage, so
// deleting it cuts all of them at once.
CManageStage::CManageStage(CStageDialogTable dialogs)
    : m_dialogs(std::move(dialogs)), m_watch(std::make_unique<QObject>()) {}

CManageStage::~CManageStage() {
    // The watcher goes first: once its connections are cut, the windows deleted in the loop below
    // cannot run the OpenStage handler against a half-destroyed m_open.
    m_watch.reset();
    // Sub-stages first: a parent stage's window takes its children with it.
    for (size_t i = m_open.size(); i-- > 0;) {
        const auto kind = static_cast<ModelessStage>(i);
        // The mouse routing drops the stage before it is deleted, so no mouse event can reach a
        // freed stage.
        if (MouseKind(kind) != MouseStage::Count) SetMouseStage(MouseKind(kind), nullptr);
        m_open[i].reset();
    }
}

// Forwards to the installed m_send callback, or returns 0 when none is installed.
intptr_t CManageStage::SendMessage(int message, uintptr_t wParam, intptr_t lParam) const {
    return m_send ? m_send(message, wParam, lParam) : 0;
}

void CManageStage::Redraw() const {
    SendMessage(UM_REDRAW);
}

// Returns null when there is no core or the active index is outside the array. For example, an
// active ID of -1 or one equal to GetSize() yields null.
CCase* CManageStage::GetActiveCase() const {
    if (m_core == nullptr) return nullptr;
    CCaseArray& cases = m_core->m_CaseArray;
    const int index = cases.GetActiveID();
    // An index outside the cases is ignored: it must never throw through an event handler.
    if (index < 0 || index >= cases.GetSize()) return nullptr;
    return cases.GetCase(index);
}

// Unlike GetActiveCase, this does not check the index against the array, and it gives 0 when there
// is no core.
int CManageStage::GetActiveIndex() const {
    return m_core ? m_core->m_CaseArray.GetActiveID() : 0;
}

// True while any modeless stage is held in a slot. Some modal soil dialogs are refused while one
// is open.
bool CManageStage::IsDialogExist() const {
    for (const auto& stage : m_open)
        if (stage) return true;
    return false;
}

// Count maps to null instead of indexing past the end of m_open.
IStageDialog* CManageStage::GetStage(ModelessStage kind) const {
    return kind == ModelessStage::Count ? nullptr : m_open[Slot(kind)].get();
}

// Builds a snapshot of the core, active case, index and section for one dialog. The stage pointer
// lets the dialog send messages back here, which is why const is cast away.
StageContext CManageStage::MakeContext(QWidget* parent) const {
    StageContext context;
    context.core = m_core;
    context.activeCase = GetActiveCase();
    context.caseIndex = GetActiveIndex();
    context.stage = const_cast<CManageStage*>(this);
    // With no explicit parent, the dialog is owned by the main window.
    context.parent = parent ? parent : m_mainWindow;
    if (context.activeCase) context.section = context.activeCase->GetCurrentCaseDanmen();
    return context;
}

// A dialog id with no factory in the table yields 0, the same value as a cancel, so callers treat
// it as "nothing changed".
int CManageStage::RunModalDialog(int dialog, StageContext context) {
    std::unique_ptr<IStageDialog> stage = m_dialogs.Create(dialog, context);
    if (!stage) return 0;
    return stage->RunModal();
}

// Shared path for dialogs that edit case input: a nonzero answer clears the case's results and
// yields 1. When redrawAlways is set, the view is refreshed even after a cancel.
long CManageStage::ModalClearing(int dialog, bool redrawAlways) {
    CCase* c = GetActiveCase();
    if (c == nullptr) return 0;
    long result = 0;
    if (RunModalDialog(dialog, MakeContext(nullptr)) != 0) {
        c->ClearResult(true);
        result = 1;
    }
    if (redrawAlways || result != 0) Redraw();
    return result;
}

// Returns false and leaves the slot alone when the table cannot create the dialog. Otherwise the
// new stage takes the slot, and any stage already held there is deleted by the unique_ptr
// assignment.
bool CManageStage::OpenStage(ModelessStage kind, int dialog, const StageContext& context) {
    std::unique_ptr<IStageDialog> stage = m_dialogs.Create(dialog, context);
    if (!stage) return false;
    const size_t slot = Slot(kind);
    m_open[slot] = std::move(stage);
    IStageDialog* open = m_open[slot].get();
    if (QWidget* w = open->GetWidget()) {
        // A window deleted with its owner (the frame at exit) is no longer ours to delete.
        QObject::connect(w, &QObject::destroyed, m_watch.get(), [this, slot, open] {
            if (m_open[slot].get() == open) {
                (void)m_open[slot].release();
                if (MouseKind(static_cast<ModelessStage>(slot)) != MouseStage::Count)
                    SetMouseStage(MouseKind(static_cast<ModelessStage>(slot)), nullptr);
            }
        });
    }
    if (MouseKind(kind) != MouseStage::Count)
        SetMouseStage(MouseKind(kind), dynamic_cast<IMouseStage*>(open));
    // Shown only after the slot and the mouse routing are set, so the stage's first events find it
    // registered.
    open->ShowStage();
    return true;
}

void CManageStage::CloseStage(ModelessStage kind) {
    const size_t slot = Slot(kind);
    // The routing is cleared even when the slot is already empty, so a stage whose window Qt
    // deleted leaves no routing behind.
    if (MouseKind(kind) != MouseStage::Count) SetMouseStage(MouseKind(kind), nullptr);
    IStageDialog* stage = m_open[slot].release();
    if (stage == nullptr) return;
    QWidget* w = stage->GetWidget();
    if (w == nullptr) {
        // A stage without a window can be deleted at once, because nothing in the event loop can
        // still refer to it.
        delete stage;
        return;
    }
    // The close message may come from inside the dialog's own handler: the window goes once
    // control is back in the event loop.
    QObject::disconnect(w, &QObject::destroyed, m_watch.get(), nullptr);
    w->hide();
    w->deleteLater();
}

// Rebuilds the custom line of area 0 from the section for sheet bodies and empties it for every
// other body type. The code assumes area 0 exists.
void CManageStage::UpdateBentoniteLineNot(CCase& target) const {
    CDPoly& line = target.m_PrmArc.m_Area[0].m_CustomLine;
    if (IsSheetBody(target))
        target.m_PrmSection.CreateBentoniteAutoLineNot(&line);
    else
        line.Init();
}

// Fills the results from the current input only when none exist yet, so results that are already
// computed are kept. The exports call this before they run.
void CManageStage::PrepareResults(CCase& target) const {
    if (target.m_PrmResult.IsExistResult()) return;
    target.m_PrmResult.InitBeforeCalc();
    target.SendDataInputToResult();
}

// ---- Modal commands ----

long CManageStage::CmdCommonJobsite() {
    // The jobsite dialog leaves the results in place. It only redraws, and only after an OK.
    CCase* c = GetActiveCase();
    if (c == nullptr) return 0;
    if (RunModalDialog(DLG_JOBSITE, MakeContext(nullptr)) == 0) return 0;
    Redraw();
    return 1;
}

// Each of these simple wrappers clears the results after an OK and redraws after either answer.
long CManageStage::CmdCommonReference() {
    return ModalClearing(DLG_REFERENCE, true);
}
long CManageStage::CmdCommonQuake() {
    return ModalClearing(DLG_QUAKE, true);
}
long CManageStage::CmdCommonModelSelect() {
    return ModalClearing(DLG_DAM_SELECT, true);
}
long CManageStage::CmdSimpleGround() {
    return ModalClearing(DLG_GROUND, true);
}
long CManageStage::CmdSimpleDamType() {
    return ModalClearing(DLG_DAM_TYPE, true);
}
long CManageStage::CmdSimpleDamBody() {
    return ModalClearing(DLG_DAM_BODY, true);
}

long CManageStage::CmdSimpleSoil() {
    // Refused while any modeless stage is open, since those stages work on the same case.
    if (IsDialogExist()) return 0;
    return ModalClearing(DLG_SOIL, true);
}

long CManageStage::CmdSimpleSoakCoef() {
    CCase* c = GetActiveCase();
    if (c == nullptr) return 0;
    // Sheet bodies get the bentonite coefficient dialog; every other body type gets the plain one.
    return ModalClearing(IsSheetBody(*c) ? DLG_SOAK_COEF_BENTONITE : DLG_SOAK_COEF, true);
}

long CManageStage::CmdGeneralSoil() {
    CCase* c = GetActiveCase();
    if (c == nullptr || IsDialogExist()) return 0;
    const CDanmenTikei* section = c->m_PrmSection.GetCurrentDanmen();
    // Without a current section, or with a section that has no blocks, there are no strata to set,
    // so the user is told and nothing opens.
    if (section == nullptr || section->m_blocks.GetSize() == 0) {
        Inform(m_mainWindow, L"設定可能な地層が存在しません。", IUiService::Icon::None);
        return 0;
    }
    return ModalClearing(DLG_GENERAL_SOIL, true);
}

// The side is passed through context.argument. Only the detailed model has bank terrain, and the
// bank record is marked modified on top of the usual clearing.
long CManageStage::CmdGeneralBank(int side) {
    CCase* c = GetActiveCase();
    if (c == nullptr) return 0;
    if (!IsDetailed(*c)) {
        Inform(m_mainWindow, L"盛土地形設定は「詳細地形モデル」のみ可能です。", IUiService::Icon::None);
        return 0;
    }
    StageContext context = MakeContext(nullptr);
    context.argument = side;
    long result = 0;
    if (RunModalDialog(DLG_BANK, context) != 0) {
        c->m_PrmBank.SetModify();
        c->ClearResult(true);
        result = 1;
    }
    Redraw();
    return result;
}

long CManageStage::CmdGeneralImproveSoil() {
    CCase* c = GetActiveCase();
    if (c == nullptr || IsDialogExist()) return 0;
    long result = 0;
    // Refused while a modeless stage is open. On OK the soil-improvement record is marked modified
    // and the results are cleared.
    if (RunModalDialog(DLG_IMPROVE_SOIL, MakeContext(nullptr)) != 0) {
        c->m_PrmSoilImprove.SetModify();
        c->ClearResult(true);
        result = 1;
    }
    Redraw();
    return result;
}

// Unlike ModalClearing, this does not redraw after a cancel. On OK the geotextile record is marked
// and the results are cleared.
long CManageStage::ModalGeotext(int dialog) {
    CCase* c = GetActiveCase();
    if (c == nullptr || RunModalDialog(dialog, MakeContext(nullptr)) == 0) return 0;
    c->m_PrmGeotext.SetModify();
    c->ClearResult(true);
    Redraw();
    return 1;
}

long CManageStage::CmdGeneralGeotextCalc() {
    return ModalGeotext(DLG_GEOTEXT_CALC);
}

long CManageStage::CmdGeneralGeotextProp() {
    return ModalGeotext(DLG_GEOTEXT_PROP);
}

long CManageStage::CmdCalcPattern() {
    CCase* c = GetActiveCase();
    if (c == nullptr) return 0;
    // Design standards 0, 1 and 2 each have their own pattern dialog. Any other value opens
    // nothing and returns 0.
    switch (c->m_PrmReference.m_nStandard) {
        case 0:
            return ModalClearing(DLG_CALC_PATTERN_QUOR, true);
        case 1:
            return ModalClearing(DLG_CALC_PATTERN_BASIN, true);
        case 2:
            return ModalClearing(DLG_CALC_PATTERN_FILLDAM, true);
        default:
            return 0;
    }
}

long CManageStage::CmdCalcResultBentonite() {
    CCase* c = GetActiveCase();
    if (c == nullptr) return 0;
    // The bentonite line is rebuilt before the dialog reads it. The fixed stability value is
    // recomputed afterwards whatever the user answers.
    UpdateBentoniteLineNot(*c);
    const long result = RunModalDialog(DLG_RESULT_BENTONITE, MakeContext(nullptr)) != 0 ? 1 : 0;
    c->m_PrmResult.CalcAnteiFixBentonite();
    return result;
}

long CManageStage::CmdCalcResult() {
    if (GetActiveCase() == nullptr) return 0;
    // Returns the dialog's raw answer rather than normalising it to 0 or 1.
    return RunModalDialog(DLG_RESULT, MakeContext(nullptr));
}

long CManageStage::CmdGeneralPolygon() {
    CCase* c = GetActiveCase();
    if (c == nullptr) return 0;
    CPrmSection& section = c->m_PrmSection;
    // The lower of the edit bottom and the grid minimum, floored unless it is 0 or undefined. For
    // example, min(-3.4, -2.0) = -3.4, which floors to -4.0.
    double bottom = std::min(section.GetEditBottom(), c->m_PrmGrid.m_dYmin);
    if (bottom != 0.0 && bottom != UNDEF_VALUE) bottom = std::floor(bottom);
    if (section.CreatePolygon(bottom)) {
        const CDanmenTikei* current = section.GetCurrentDanmen();
        const int count = current ? current->m_blocks.GetSize() : 0;
        // The message reports how many blocks the new polygon produced in the current section.
        GetUiService().MessageBox(m_mainWindow,
                                  QString::number(count) + QStringLiteral("個の地層を認識しました。"),
                                  QStringLiteral("クオル"), IUiService::Icon::Information);
        c->RecalcParameters(StageReason::UM_CMD_GENERAL_POLYGON);
        section.SetModify();
        Redraw();
    } else if (section.m_DrawTikei.m_groundLine.GetSize() == 0) {
        Inform(m_mainWindow, L"地形線がありません。", IUiService::Icon::Information);
    }
    return 0;
}

// Needs a core but not an active case. On OK the core's drawing settings are copied into
// SystemManage before ManageWriting is called, and no redraw follows.
long CManageStage::ModalDrawSettings(int dialog) {
    if (m_core == nullptr || RunModalDialog(dialog, MakeContext(nullptr)) == 0) return 0;
    SystemManage::SetRefDraw(m_core->m_Reg.m_RefDraw);
    SystemManage::ManageWriting();
    return 1;
}

long CManageStage::CmdSetDrawCondition() {
    return ModalDrawSettings(DLG_DRAW_CONDITION);
}

long CManageStage::CmdSetSliceInfo() {
    return ModalDrawSettings(DLG_SLICE_INFO);
}

long CManageStage::CmdSetRounding() {
    CCase* c = GetActiveCase();
    if (c == nullptr || RunModalDialog(DLG_ROUNDING, MakeContext(nullptr)) == 0) return 0;
    // Even an unchanged OK counts: the document is then modified.
    c->m_PrmJobsite.SetModify();
    // m_core is set here, because GetActiveCase only returns a case when a core exists.
    SystemManage::SetRounding(m_core->m_CaseArray.m_Rounding);
    return 1;
}

long CManageStage::CmdGeneralEditSlopeBaseReset() {
    // Does nothing when the slope aid is not open.
    if (IStageDialog* aid = GetStage(ModelessStage::EditSlope)) aid->ResetBasePos();
    return 0;
}

// ---- Modeless stages ----

long CManageStage::OpenOnCase(ModelessStage kind, int dialog, QWidget* parent) {
    // Returns 0 whether or not the stage opened; the close command reports the outcome instead.
    if (GetActiveCase() == nullptr) return 0;
    OpenStage(kind, dialog, MakeContext(parent));
    return 0;
}

// Raises the given section display flag for the stage's lifetime. If no stage could be created the
// flag is lowered again, and the close command's onClose lowers it after a normal run.
long CManageStage::OpenShowing(ModelessStage kind, int dialog, QWidget* parent, bool CPrmSection::*shown) {
    CCase* c = GetActiveCase();
    if (c == nullptr) return 0;
    c->m_PrmSection.*shown = true;
    if (!OpenStage(kind, dialog, MakeContext(parent))) c->m_PrmSection.*shown = false;
    return 0;
}

long CManageStage::CloseModeless(std::initializer_list<ModelessStage> kinds, bool accepted,
                                 const std::function<void(CCase&)>& onAccept,
                                 const std::function<void(CCase&)>& onClose) {
    // The case is fetched before any stage is closed. Stages close in list order, so callers list
    // sub-stages before their parents.
    CCase* c = GetActiveCase();
    for (ModelessStage kind : kinds)
        CloseStage(kind);
    long result = 0;
    // onAccept runs only after an accept, while onClose runs after either answer. Both need an
    // active case, and the result is 1 only when onAccept ran.
    if (c) {
        if (accepted) {
            onAccept(*c);
            result = 1;
        }
        if (onClose) onClose(*c);
    }
    Redraw();
    return result;
}

// Sub-stages touch neither the case nor the view. Only an accepted value of exactly 1 yields 1.
long CManageStage::CloseSubStage(ModelessStage kind, unsigned accepted) {
    CloseStage(kind);
    return accepted == 1 ? 1 : 0;
}

namespace {

// The accepted stage changed one input record of the case: it is marked and the results go.
template <auto Record>
void ModifyAndClear(CCase& c) {
    (c.*Record).SetModify();
    c.ClearResult(true);
}

// Adapter with the callback signature that CloseModeless expects.
void ClearResults(CCase& c) {
    c.ClearResult(true);
}

}  // namespace

long CManageStage::CmdSimpleLoadOpen(QWidget* parent) {
    return OpenOnCase(ModelessStage::Load, DLG_LOAD, parent);
}

long CManageStage::CmdSimpleLoadClose(unsigned accepted) {
    // Only an accepted value of exactly 1 counts as OK; any other value acts as a cancel. After a
    // change the loads also trigger a parameter recalculation.
    return CloseModeless({ModelessStage::Load}, accepted == 1, [](CCase& c) {
        ModifyAndClear<&CCase::m_PrmLoad>(c);
        c.RecalcParameters(StageReason::LOAD_CHANGED);
    });
}

long CManageStage::CmdSimpleWaterSoakOpen(QWidget* parent) {
    CCase* c = GetActiveCase();
    if (c == nullptr) return 0;
    // The match display is used only by the detailed model, so only that model raises it, and only
    // that model lowers it on close.
    if (IsDetailed(*c)) c->m_PrmSection.m_bMatchDisplay = true;
    if (!OpenStage(ModelessStage::WaterSoak, DLG_WATER_SOAK, MakeContext(parent)))
        c->m_PrmSection.m_bMatchDisplay = false;
    return 0;
}

long CManageStage::CmdSimpleWaterSoakClose(unsigned accepted) {
    return CloseModeless({ModelessStage::WaterSoak}, accepted == 1, ClearResults, [](CCase& c) {
        if (IsDetailed(c)) c.m_PrmSection.m_bMatchDisplay = false;
    });
}

long CManageStage::CmdGeneralEditTopoOpen(QWidget* parent) {
    return OpenShowing(ModelessStage::EditShape, DLG_EDIT_SHAPE, parent, &CPrmSection::m_bEditDisplay);
}

long CManageStage::CmdGeneralEditTopoClose(unsigned accepted) {
    // The slope aid is a child of the terrain editor, so it closes first. The base position is
    // reset and the edit aids are cleared whatever the user answered.
    return CloseModeless({ModelessStage::EditSlope, ModelessStage::EditShape}, accepted == 1, ClearResults,
                         [](CCase& c) {
                             SystemManage::SetBasePos(CDPoint());
                             c.m_PrmSection.m_bEditDisplay = false;
                             ClearEditAids(c.m_PrmSection);
                         });
}

long CManageStage::CmdGeneralEditSlopeOpen(QWidget* parent) {
    if (GetActiveCase() == nullptr) return 0;
    StageContext context = MakeContext(parent);
    // The aid belongs to the terrain editor while that is open.
    if (IStageDialog* editor = GetStage(ModelessStage::EditShape)) {
        context.parentStage = editor;
        if (editor->GetWidget()) context.parent = editor->GetWidget();
    }
    OpenStage(ModelessStage::EditSlope, DLG_EDIT_SLOPE, context);
    return 0;
}

long CManageStage::CmdGeneralEditSlopeClose(unsigned accepted) {
    return CloseSubStage(ModelessStage::EditSlope, accepted);
}

long CManageStage::CmdGeneralImproveOpen(QWidget* parent) {
    return OpenShowing(ModelessStage::EditImprove, DLG_EDIT_IMPROVE, parent, &CPrmSection::m_bSelectDisplay);
}

long CManageStage::CmdGeneralImproveClose(unsigned accepted) {
    return CloseModeless({ModelessStage::EditImprove}, accepted == 1,
                         ModifyAndClear<&CCase::m_PrmSoilImprove>, [](CCase& c) {
                             c.m_PrmSection.m_bSelectDisplay = false;
                             ClearEditAids(c.m_PrmSection);
                         });
}

long CManageStage::CmdGeneralGeotextHaitiOpen(QWidget* parent) {
    return OpenOnCase(ModelessStage::GeotextHaiti, DLG_GEOTEXT_HAITI, parent);
}

long CManageStage::CmdGeneralGeotextHaitiClose(unsigned accepted) {
    return CloseModeless({ModelessStage::GeotextHaiti}, accepted == 1, ModifyAndClear<&CCase::m_PrmGeotext>);
}

long CManageStage::CmdGeneralCalibrateOpen(QWidget* parent) {
    return OpenShowing(ModelessStage::Calibrate, DLG_CALIBRATE, parent, &CPrmSection::m_bMatchDisplay);
}

long CManageStage::CmdGeneralCalibrateClose(unsigned accepted) {
    const IStageDialog* stage = GetStage(ModelessStage::Calibrate);
    // A cancel still counts as applied when the dialog reports a change it already applied. The
    // stage is queried before CloseModeless releases it.
    const bool applied = accepted == 1 || (stage && stage->IsAppliedInside());
    return CloseModeless(
        {ModelessStage::Calibrate}, applied,
        [this](CCase& c) {
            c.ClearResult(true);
            // The rebuilt terrain also rebuilds the bentonite custom line of area 0.
            UpdateBentoniteLineNot(c);
        },
        [](CCase& c) {
            c.m_PrmSection.m_bMatchDisplay = false;
            ClearEditAids(c.m_PrmSection);
        });
}

long CManageStage::CmdCalcLiquidOpen(QWidget* parent) {
    CCase* c = GetActiveCase();
    if (c == nullptr) return 0;
    // The liquefaction pattern of the case's own design standard.
    int pattern = -1;
    // The pattern is fixed by the design standard; standard 1, for example, stores and sends 3. An
    // unknown standard stores and sends -1.
    switch (c->m_PrmReference.m_nStandard) {
        case 0:
            pattern = 4;
            break;
        case 1:
            pattern = 3;
            break;
        case 2:
            pattern = 6;
            break;
        default:
            break;
    }
    c->m_PrmResult.m_ShowKey.pattern = pattern;
    SendMessage(UM_DRAW_CONDITION, static_cast<uintptr_t>(pattern), 0);
    Redraw();
    // The detailed model opens the general liquefaction stage, while the simple model opens the
    // plain one.
    return IsDetailed(*c) ? CmdCalcLiquidGeneralOpen(parent) : CmdCalcLiquidSimpleOpen(parent);
}

long CManageStage::CmdCalcLiquidClose(unsigned accepted) {
    CCase* c = GetActiveCase();
    // Without a case the model cannot choose a variant, so both liquefaction slots are closed and
    // 0 is returned.
    if (c == nullptr) {
        CloseStage(ModelessStage::Liquid);
        CloseStage(ModelessStage::LiquidGeneral);
        return 0;
    }
    return IsDetailed(*c) ? CmdCalcLiquidGeneralClose(accepted) : CmdCalcLiquidSimpleClose(accepted);
}

long CManageStage::CmdCalcLiquidSimpleOpen(QWidget* parent) {
    OpenStage(ModelessStage::Liquid, DLG_LIQUID, MakeContext(parent));
    return 0;
}

long CManageStage::CmdCalcLiquidGeneralOpen(QWidget* parent) {
    OpenStage(ModelessStage::LiquidGeneral, DLG_LIQUID_GENERAL, MakeContext(parent));
    return 0;
}

long CManageStage::CmdCalcLiquidSimpleClose(unsigned accepted) {
    // The crack-line stage is a child of the liquefaction stage and closes first. On OK the
    // calculation record is marked and the results are cleared.
    return CloseModeless({ModelessStage::CrackLine, ModelessStage::Liquid}, accepted == 1,
                         ModifyAndClear<&CCase::m_PrmCalc>);
}

long CManageStage::CmdCalcLiquidGeneralClose(unsigned accepted) {
    return CloseModeless({ModelessStage::CrackLine, ModelessStage::LiquidGeneral}, accepted == 1,
                         ModifyAndClear<&CCase::m_PrmCalc>);
}

long CManageStage::CmdCrackLineOpen(QWidget* parent) {
    if (GetActiveCase() == nullptr) return 0;
    // The crack-line stage hangs under the simple liquefaction stage when that is open, otherwise
    // under the general one, and otherwise under none.
    IStageDialog* liquid = GetStage(ModelessStage::Liquid);
    if (liquid == nullptr) liquid = GetStage(ModelessStage::LiquidGeneral);
    StageContext context = MakeContext(parent);
    context.parentStage = liquid;
    // The liquefaction window is hidden only when the crack-line stage actually opened, so a
    // failed open never leaves it hidden.
    if (OpenStage(ModelessStage::CrackLine, DLG_CRACK_LINE, context) && liquid && liquid->GetWidget())
        liquid->GetWidget()->hide();
    return 0;
}

long CManageStage::CmdCrackLineClose(unsigned accepted) {
    CloseStage(ModelessStage::CrackLine);
    IStageDialog* liquid = GetStage(ModelessStage::Liquid);
    if (liquid == nullptr) liquid = GetStage(ModelessStage::LiquidGeneral);
    // Brings back the liquefaction window that CmdCrackLineOpen hid.
    if (liquid && liquid->GetWidget()) liquid->GetWidget()->show();
    return accepted == 1 ? 1 : 0;
}

long CManageStage::CmdCalcArcOpen(QWidget* parent) {
    return OpenOnCase(ModelessStage::Arc, DLG_ARC, parent);
}

// Shares the Arc slot and dialog with the plain arc stage; context.bentonite switches the dialog's
// mode, and the line is refreshed before the dialog opens.
long CManageStage::CmdCalcArcBentoniteOpen(QWidget* parent) {
    CCase* c = GetActiveCase();
    if (c == nullptr) return 0;
    UpdateBentoniteLineNot(*c);
    StageContext context = MakeContext(parent);
    context.bentonite = true;
    OpenStage(ModelessStage::Arc, DLG_ARC, context);
    return 0;
}

long CManageStage::CmdCalcArcClose(unsigned accepted) {
    const IStageDialog* stage = GetStage(ModelessStage::Arc);
    // The mode is read before the stage is closed and released.
    const bool bentonite = stage && stage->IsBentoniteMode();
    return CloseModeless({ModelessStage::ArcPassline, ModelessStage::ArcPasslineNot,
                          ModelessStage::ArcAreaPolygon, ModelessStage::Arc},
                         accepted == 1, [bentonite](CCase& c) {
                             c.m_PrmArc.SetModify();
                             // The bentonite mode clears only the internal results; plain arcs
                             // call ClearResult with false, unlike every other close path.
                             if (bentonite)
                                 c.ClearResultInternal();
                             else
                                 c.ClearResult(false);
                         });
}

void CManageStage::OpenArcSubStage(QWidget* parent, ModelessStage kind, int dialog) {
    if (GetActiveCase() == nullptr) return;
    StageContext context = MakeContext(parent);
    // The parent stage is null when no arc stage is open.
    context.parentStage = GetStage(ModelessStage::Arc);
    OpenStage(kind, dialog, context);
}

long CManageStage::CmdSubCalcArcPasslineOpen(QWidget* parent) {
    OpenArcSubStage(parent, ModelessStage::ArcPassline, DLG_ARC_PASSLINE);
    return 0;
}

long CManageStage::CmdSubCalcArcPasslineClose(unsigned accepted) {
    return CloseSubStage(ModelessStage::ArcPassline, accepted);
}

long CManageStage::CmdSubCalcArcPasslineNotOpen(QWidget* parent) {
    OpenArcSubStage(parent, ModelessStage::ArcPasslineNot, DLG_ARC_PASSLINE_NOT);
    return 0;
}

long CManageStage::CmdSubCalcArcPasslineNotClose(unsigned accepted) {
    return CloseSubStage(ModelessStage::ArcPasslineNot, accepted);
}

long CManageStage::CmdSubCalcArcAreaPolygonOpen(QWidget* parent) {
    OpenArcSubStage(parent, ModelessStage::ArcAreaPolygon, DLG_ARC_AREA_POLYGON);
    return 0;
}

long CManageStage::CmdSubCalcArcAreaPolygonClose(unsigned accepted) {
    return CloseSubStage(ModelessStage::ArcAreaPolygon, accepted);
}

// ---- Import and export ----

void CManageStage::CmdCommonImport(int kind) {
    CCase* c = GetActiveCase();
    if (c == nullptr) return;
    const StageContext context = MakeContext(nullptr);
    std::unique_ptr<IStageImport> work = m_dialogs.CreateImport(context);
    if (!work) return;
    // Brevalt files cannot be read: the refusal comes before the question about the terrain.
    if (kind == 0) {
        work->Read(kind, m_mainWindow);
        return;
    }
    if (c->m_PrmSection.m_DrawTikei.IsPolyDataExist()) {
        QString title = QString::fromStdWString(c->m_PrmJobsite.m_strCase);
        // An unnamed case is shown by its one-based number. For example, caseIndex 0 appears as
        // case 1.
        if (title.isEmpty()) title = QStringLiteral("ケース%1").arg(context.caseIndex + 1);
        const QString question =
            QStringLiteral("編集中のケース「%1」の地形内容が消去されます。\nよろしいですか？").arg(title);
        if (GetUiService().MessageBox(m_mainWindow, question, QStringLiteral("クオル"),
                                      IUiService::Icon::Question,
                                      IUiService::OkCancel) != IUiService::AnswerOk)
            return;
    }
    // After a failed read, including a read after the user agreed to lose the terrain, the case is
    // left unchanged.
    if (!work->Read(kind, m_mainWindow)) return;
    CPrmGrid& grid = c->m_PrmGrid;
    // The imported extent replaces the grid range before the terrain itself is copied in.
    work->GetRange(grid.m_dXmin, grid.m_dYmin, grid.m_dXmax, grid.m_dYmax);
    c->m_PrmSection.m_DrawTikei.Copy(&work->GetSection());
    // Kind 2 also carries loads, and these are rebuilt against the new current section.
    if (kind == 2) {
        work->SetLoads(*c);
        c->m_PrmLoad.CreateLoad(c->GetCurrentCaseDanmen());
    }
    // Parameters are recomputed for the new terrain and stale results are dropped; the case is
    // then marked modified and in use.
    c->RecalcParameters(StageReason::UM_CMD_GENERAL_EDIT_TOPO_OPEN);
    c->ClearResult(true);
    grid.SetModify();
    c->m_nUse = 1;
    Redraw();
}

void CManageStage::CmdExportCAD() {
    CCase* c = GetActiveCase();
    // Does nothing unless the CAD export dialog is registered. Results are prepared first, so the
    // dialog always has something to export.
    if (c == nullptr || !m_dialogs.Has(DLG_CAD_EXPORT)) return;
    PrepareResults(*c);
    RunModalDialog(DLG_CAD_EXPORT, MakeContext(nullptr));
}

void CManageStage::CmdExportXML() {
    if (CCase* c = GetActiveCase()) c->StartXml();
}

void CManageStage::CmdExportPrint() {
    CCase* c = GetActiveCase();
    if (c == nullptr || !m_dialogs.Has(DLG_PRINT_RESULT_ENTRY)) return;
    PrepareResults(*c);
    // Only a detailed sheet body needs the fixed bentonite stability value before printing.
    if (IsDetailed(*c) && IsSheetBody(*c)) c->m_PrmResult.CalcAnteiFixBentonite();
    // The results' slope-side selection of the moment, in the print mode 0.
    StageContext context = MakeContext(nullptr);
    context.argument = c->m_PrmResult.m_ShowKey.side;
    RunModalDialog(DLG_PRINT_RESULT_ENTRY, context);
}
