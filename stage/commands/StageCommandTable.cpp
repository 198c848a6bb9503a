/*
 * Holds the stage commands as one constant table sorted by id and answers lookups on it by binary
 * search. Each entry has its kind, up to three dialog ids and an adapter that calls the
 * CManageStage method. CManageStage::HasCommand counts a command available when one of its dialogs
 * is registered in m_dialogs or when it lists none. RunCommand looks the id up, remembers the
 * parent window and calls the adapter, letting only the closes through when there is no active
 * case. Several ids share one method, such as the load open, the water-soak open and the soak
 * coefficient.
 */
#include "stage/commands/StageCommandTable.h"

#include <algorithm>
#include <iterator>

#include "stage/commands/CManageStage.h"
#include "stage/commands/StageIds.h"

using namespace StageId;

namespace {

using K = StageCommandKind;

// The adapters from the table's one signature to the commands' own.
#define QUOR_MODAL(method) [](CManageStage& s, uintptr_t, QWidget*) -> long { return s.method(); }
// Like the modal adapter above, which ignores both arguments and returns the method's result,
// except that the parent widget is passed on; wParam is still ignored.
#define QUOR_OPEN(method) [](CManageStage& s, uintptr_t, QWidget* p) -> long { return s.method(p); }
// Close commands take wParam as the accepted flag, narrowed to unsigned before the method sees it.
#define QUOR_CLOSE(method) \
    [](CManageStage& s, uintptr_t w, QWidget*) -> long { return s.method(static_cast<unsigned>(w)); }
// For methods without a result: the command always reports 0, so an import or export never signals
// a change through its return value.
#define QUOR_VOID(method)                              \
    [](CManageStage& s, uintptr_t, QWidget*) -> long { \
        s.method();                                    \
        return 0;                                      \
    }

// One line per command, in number order. A command becomes available as soon as one of its
// dialogs is registered in StageDialogTable.cpp; nothing here changes when a dialog lands.
constexpr StageCommandEntry kCommands[] = {
    {MENU_DRAW_CONDITION,
     "CmdSetDrawCondition",
     K::Modal,
     {DLG_DRAW_CONDITION},
     QUOR_MODAL(CmdSetDrawCondition)},
    {MENU_EXPORT_PRINT, "CmdExportPrint", K::Export, {DLG_PRINT_RESULT_ENTRY}, QUOR_VOID(CmdExportPrint)},
    {MENU_EXPORT_CAD, "CmdExportCAD", K::Export, {DLG_CAD_EXPORT}, QUOR_VOID(CmdExportCAD)},
    {MENU_EXPORT_XML, "CmdExportXML", K::Export, {}, QUOR_VOID(CmdExportXML)},
    {MENU_SET_ROUNDING, "CmdSetRounding", K::Modal, {DLG_ROUNDING}, QUOR_MODAL(CmdSetRounding)},
    {MENU_IMPORT_XML, "CmdImportXML", K::Import, {DLG_IMPORT_DATA}, QUOR_VOID(CmdImportXML)},
    {MENU_IMPORT_QKS, "CmdImportQKS", K::Import, {DLG_IMPORT_DATA}, QUOR_VOID(CmdImportQKS)},
    {MENU_IMPORT_CAD, "CmdImportCAD", K::Import, {DLG_IMPORT_DATA}, QUOR_VOID(CmdImportCAD)},
    {MENU_SLICE_INFO, "CmdSetSliceInfo", K::Modal, {DLG_SLICE_INFO}, QUOR_MODAL(CmdSetSliceInfo)},
    {CMD_COMMON_JOBSITE, "CmdCommonJobsite", K::Modal, {DLG_JOBSITE}, QUOR_MODAL(CmdCommonJobsite)},
    {CMD_COMMON_REFERENCE, "CmdCommonReference", K::Modal, {DLG_REFERENCE}, QUOR_MODAL(CmdCommonReference)},
    {CMD_COMMON_QUAKE, "CmdCommonQuake", K::Modal, {DLG_QUAKE}, QUOR_MODAL(CmdCommonQuake)},
    {CMD_COMMON_MODEL_SELECT,
     "CmdCommonModelSelect",
     K::Modal,
     {DLG_DAM_SELECT},
     QUOR_MODAL(CmdCommonModelSelect)},
    {CMD_SIMPLE_GROUND, "CmdSimpleGround", K::Modal, {DLG_GROUND}, QUOR_MODAL(CmdSimpleGround)},
    {CMD_SIMPLE_DAM_TYPE, "CmdSimpleDamType", K::Modal, {DLG_DAM_TYPE}, QUOR_MODAL(CmdSimpleDamType)},
    {CMD_SIMPLE_DAM_BODY, "CmdSimpleDamBody", K::Modal, {DLG_DAM_BODY}, QUOR_MODAL(CmdSimpleDamBody)},
    {CMD_SIMPLE_SOIL, "CmdSimpleSoil", K::Modal, {DLG_SOIL}, QUOR_MODAL(CmdSimpleSoil)},
    {CMD_SIMPLE_LOAD_OPEN, "CmdSimpleLoadOpen", K::Open, {DLG_LOAD}, QUOR_OPEN(CmdSimpleLoadOpen)},
    {CMD_SIMPLE_LOAD_CLOSE, "CmdSimpleLoadClose", K::Close, {DLG_LOAD}, QUOR_CLOSE(CmdSimpleLoadClose)},
    {CMD_SIMPLE_SOAK_COEF,
     "CmdSimpleSoakCoef",
     K::Modal,
     {DLG_SOAK_COEF, DLG_SOAK_COEF_BENTONITE},
     QUOR_MODAL(CmdSimpleSoakCoef)},
    {CMD_SIMPLE_WATER_SOAK_OPEN,
     "CmdSimpleWaterSoakOpen",
     K::Open,
     {DLG_WATER_SOAK},
     QUOR_OPEN(CmdSimpleWaterSoakOpen)},
    {CMD_SIMPLE_WATER_SOAK_CLOSE,
     "CmdSimpleWaterSoakClose",
     K::Close,
     {DLG_WATER_SOAK},
     QUOR_CLOSE(CmdSimpleWaterSoakClose)},
    {CMD_GENERAL_EDIT_TOPO_OPEN,
     "CmdGeneralEditTopoOpen",
     K::Open,
     {DLG_EDIT_SHAPE},
     QUOR_OPEN(CmdGeneralEditTopoOpen)},
    {CMD_GENERAL_EDIT_TOPO_CLOSE,
     "CmdGeneralEditTopoClose",
     K::Close,
     {DLG_EDIT_SHAPE},
     QUOR_CLOSE(CmdGeneralEditTopoClose)},
    {CMD_GENERAL_EDIT_SLOPE_OPEN,
     "CmdGeneralEditSlopeOpen",
     K::SubOpen,
     {DLG_EDIT_SLOPE},
     QUOR_OPEN(CmdGeneralEditSlopeOpen)},
    {CMD_GENERAL_EDIT_SLOPE_CLOSE,
     "CmdGeneralEditSlopeClose",
     K::SubClose,
     {DLG_EDIT_SLOPE},
     QUOR_CLOSE(CmdGeneralEditSlopeClose)},
    {CMD_GENERAL_EDIT_SLOPE_BASE_RESET,
     "CmdGeneralEditSlopeBaseReset",
     K::Notify,
     {DLG_EDIT_SLOPE},
     QUOR_MODAL(CmdGeneralEditSlopeBaseReset)},
    {CMD_GENERAL_POLYGON, "CmdGeneralPolygon", K::Modal, {}, QUOR_MODAL(CmdGeneralPolygon)},
    {CMD_GENERAL_SOIL, "CmdGeneralSoil", K::Modal, {DLG_GENERAL_SOIL}, QUOR_MODAL(CmdGeneralSoil)},
    {CMD_GENERAL_LOAD_OPEN, "CmdSimpleLoadOpen", K::Open, {DLG_LOAD}, QUOR_OPEN(CmdSimpleLoadOpen)},
    {CMD_GENERAL_BANK,
     "CmdGeneralBank",
     K::Modal,
     {DLG_BANK},
     [](CManageStage& s, uintptr_t w, QWidget*) -> long { return s.CmdGeneralBank(static_cast<int>(w)); }},
    {CMD_GENERAL_IMPROVE_OPEN,
     "CmdGeneralImproveOpen",
     K::Open,
     {DLG_EDIT_IMPROVE},
     QUOR_OPEN(CmdGeneralImproveOpen)},
    {CMD_GENERAL_IMPROVE_CLOSE,
     "CmdGeneralImproveClose",
     K::Close,
     {DLG_EDIT_IMPROVE},
     QUOR_CLOSE(CmdGeneralImproveClose)},
    {CMD_GENERAL_IMPROVE_SOIL,
     "CmdGeneralImproveSoil",
     K::Modal,
     {DLG_IMPROVE_SOIL},
     QUOR_MODAL(CmdGeneralImproveSoil)},
    {CMD_GENERAL_GEOTEXT_CALC,
     "CmdGeneralGeotextCalc",
     K::Modal,
     {DLG_GEOTEXT_CALC},
     QUOR_MODAL(CmdGeneralGeotextCalc)},
    {CMD_GENERAL_GEOTEXT_HAITI_OPEN,
     "CmdGeneralGeotextHaitiOpen",
     K::Open,
     {DLG_GEOTEXT_HAITI},
     QUOR_OPEN(CmdGeneralGeotextHaitiOpen)},
    {CMD_GENERAL_GEOTEXT_HAITI_CLOSE,
     "CmdGeneralGeotextHaitiClose",
     K::Close,
     {DLG_GEOTEXT_HAITI},
     QUOR_CLOSE(CmdGeneralGeotextHaitiClose)},
    {CMD_GENERAL_GEOTEXT_PROP,
     "CmdGeneralGeotextProp",
     K::Modal,
     {DLG_GEOTEXT_PROP},
     QUOR_MODAL(CmdGeneralGeotextProp)},
    {CMD_GENERAL_CALIBRATE_OPEN,
     "CmdGeneralCalibrateOpen",
     K::Open,
     {DLG_CALIBRATE},
     QUOR_OPEN(CmdGeneralCalibrateOpen)},
    {CMD_GENERAL_CALIBRATE_CLOSE,
     "CmdGeneralCalibrateClose",
     K::Close,
     {DLG_CALIBRATE},
     QUOR_CLOSE(CmdGeneralCalibrateClose)},
    {CMD_DAM_SOAK_COEF,
     "CmdSimpleSoakCoef",
     K::Modal,
     {DLG_SOAK_COEF, DLG_SOAK_COEF_BENTONITE},
     QUOR_MODAL(CmdSimpleSoakCoef)},
    {CMD_DAM_WATER_SOAK_OPEN,
     "CmdSimpleWaterSoakOpen",
     K::Open,
     {DLG_WATER_SOAK},
     QUOR_OPEN(CmdSimpleWaterSoakOpen)},
    {CMD_CALC_PATTERN,
     "CmdCalcPattern",
     K::Modal,
     {DLG_CALC_PATTERN_QUOR, DLG_CALC_PATTERN_BASIN, DLG_CALC_PATTERN_FILLDAM},
     QUOR_MODAL(CmdCalcPattern)},
    {CMD_CALC_LIQUID_OPEN,
     "CmdCalcLiquidOpen",
     K::Open,
     {DLG_LIQUID, DLG_LIQUID_GENERAL},
     QUOR_OPEN(CmdCalcLiquidOpen)},
    {CMD_CALC_LIQUID_CLOSE,
     "CmdCalcLiquidClose",
     K::Close,
     {DLG_LIQUID, DLG_LIQUID_GENERAL},
     QUOR_CLOSE(CmdCalcLiquidClose)},
    {CMD_CRACK_LINE_OPEN, "CmdCrackLineOpen", K::SubOpen, {DLG_CRACK_LINE}, QUOR_OPEN(CmdCrackLineOpen)},
    {CMD_CRACK_LINE_CLOSE, "CmdCrackLineClose", K::SubClose, {DLG_CRACK_LINE}, QUOR_CLOSE(CmdCrackLineClose)},
    {CMD_CALC_ARC_OPEN, "CmdCalcArcOpen", K::Open, {DLG_ARC}, QUOR_OPEN(CmdCalcArcOpen)},
    {CMD_CALC_ARC_CLOSE, "CmdCalcArcClose", K::Close, {DLG_ARC}, QUOR_CLOSE(CmdCalcArcClose)},
    {CMD_SUB_CALC_ARC_PASSLINE_OPEN,
     "CmdSubCalcArcPasslineOpen",
     K::SubOpen,
     {DLG_ARC_PASSLINE},
     QUOR_OPEN(CmdSubCalcArcPasslineOpen)},
    {CMD_SUB_CALC_ARC_PASSLINE_CLOSE,
     "CmdSubCalcArcPasslineClose",
     K::SubClose,
     {DLG_ARC_PASSLINE},
     QUOR_CLOSE(CmdSubCalcArcPasslineClose)},
    {CMD_SUB_CALC_ARC_PASSLINE_NOT_OPEN,
     "CmdSubCalcArcPasslineNotOpen",
     K::SubOpen,
     {DLG_ARC_PASSLINE_NOT},
     QUOR_OPEN(CmdSubCalcArcPasslineNotOpen)},
    {CMD_SUB_CALC_ARC_PASSLINE_NOT_CLOSE,
     "CmdSubCalcArcPasslineNotClose",
     K::SubClose,
     {DLG_ARC_PASSLINE_NOT},
     QUOR_CLOSE(CmdSubCalcArcPasslineNotClose)},
    {CMD_SUB_CALC_ARC_AREA_POLYGON_OPEN,
     "CmdSubCalcArcAreaPolygonOpen",
     K::SubOpen,
     {DLG_ARC_AREA_POLYGON},
     QUOR_OPEN(CmdSubCalcArcAreaPolygonOpen)},
    {CMD_SUB_CALC_ARC_AREA_POLYGON_CLOSE,
     "CmdSubCalcArcAreaPolygonClose",
     K::SubClose,
     {DLG_ARC_AREA_POLYGON},
     QUOR_CLOSE(CmdSubCalcArcAreaPolygonClose)},
    {CMD_CALC_ARC_BENTONITE_OPEN,
     "CmdCalcArcBentoniteOpen",
     K::Open,
     {DLG_ARC},
     QUOR_OPEN(CmdCalcArcBentoniteOpen)},
    {CMD_CALC_RESULT_BENTONITE,
     "CmdCalcResultBentonite",
     K::Modal,
     {DLG_RESULT_BENTONITE},
     QUOR_MODAL(CmdCalcResultBentonite)},
    {CMD_CALC_RESULT, "CmdCalcResult", K::Modal, {DLG_RESULT}, QUOR_MODAL(CmdCalcResult)},
};

#undef QUOR_MODAL
#undef QUOR_OPEN
#undef QUOR_CLOSE
#undef QUOR_VOID

}  // namespace

// lower_bound needs kCommands in ascending id order. An entry placed out of order can be missed by
// the search even though it is in the table.
const StageCommandEntry* FindStageCommand(int id) {
    const auto* end = std::end(kCommands);
    // Finds the first entry whose id is not below the one asked for.
    const auto* it = std::lower_bound(std::begin(kCommands), end, id,
                                      [](const StageCommandEntry& e, int n) { return e.id < n; });
    // That entry matches only when its id is equal. An id falling between two entries, or past the
    // last one, gives null.
    return it != end && it->id == id ? it : nullptr;
}

// count is optional. The pointer is to a namespace-scope array, so it stays valid for the whole
// run of the program.
const StageCommandEntry* GetStageCommands(int* count) {
    if (count) *count = static_cast<int>(std::size(kCommands));
    return kCommands;
}

bool CManageStage::HasCommand(int id) const {
    const StageCommandEntry* entry = FindStageCommand(id);
    if (entry == nullptr) return false;
    bool needsDialog = false;
    // Zero slots are unfilled, because a braced list shorter than three pads with zeros. The
    // soak-coefficient command, with its two dialogs, is available when either one is registered.
    for (int dialog : entry->dialogs) {
        if (dialog == 0) continue;
        needsDialog = true;
        if (m_dialogs.Has(dialog)) return true;
    }
    // Reached only when no listed dialog is registered. It returns true only when every slot was
    // zero, as for the XML export and the polygon command, so those are always available.
    return !needsDialog;
}

long CManageStage::RunCommand(int id, uintptr_t wParam, QWidget* parent) {
    const StageCommandEntry* entry = FindStageCommand(id);
    // An unknown id runs nothing and returns 0, the same as an unchanged modal command.
    if (entry == nullptr) return 0;
    // A null parent keeps the window remembered from an earlier command.
    if (parent) m_mainWindow = parent;
    // The close adapter's own result is dropped here, and 0 is returned whatever it did.
    if (GetActiveCase() == nullptr) {
        // Without a valid active case only the closes run, so that their windows still go.
        if (entry->kind == StageCommandKind::Close || entry->kind == StageCommandKind::SubClose)
            entry->run(*this, wParam, parent);
        return 0;
    }
    // The adapter's result: for a modal command, nonzero means the case changed. Open and close
    // adapters return their method's value; import and export return 0.
    return entry->run(*this, wParam, parent);
}
