/*
 * Holds, for each stage command message, what the frame does around it: the stage kind, the
 * after-flags and the name of the stage command method, in one constant table sorted by message
 * number. FindStageMessage answers a single number by binary search and returns the matching entry
 * or null. GetStageMessages hands out the whole table with its length, for callers that walk every
 * entry. The entries are constants with static storage, so the pointers both functions return stay
 * valid for the whole run.
 */
#include "app/Messages.h"

#include <algorithm>
#include <iterator>

namespace {

// Redraw plus pane refresh, both only on a nonzero command result: 1 | 2 gives 3. Most modal and
// top-level close entries share it.
constexpr unsigned kRedrawPanes = AfterRedraw | AfterRefreshPanes;
// The same with the flow buttons refreshed too: 1 | 4 | 2 gives 7.
constexpr unsigned kRedrawFlowPanes = AfterRedraw | AfterFlowButtons | AfterRefreshPanes;

// In number order, so that a lookup can halve.
constexpr StageMessage kStageMessages[] = {
    {UM_CMD_COMMON_JOBSITE, StageKind::Modal, kRedrawPanes, "CmdCommonJobsite"},
    {UM_CMD_COMMON_REFERENCE, StageKind::Modal, kRedrawFlowPanes, "CmdCommonReference"},
    {UM_CMD_COMMON_QUAKE, StageKind::Modal, kRedrawPanes, "CmdCommonQuake"},
    {UM_CMD_COMMON_MODEL_SELECT, StageKind::Modal, kRedrawFlowPanes, "CmdCommonModelSelect"},
    {UM_CMD_SIMPLE_GROUND, StageKind::Modal, kRedrawPanes, "CmdSimpleGround"},
    {UM_CMD_SIMPLE_DAM_TYPE, StageKind::Modal, kRedrawPanes, "CmdSimpleDamType"},
    {UM_CMD_SIMPLE_DAM_BODY, StageKind::Modal, kRedrawPanes, "CmdSimpleDamBody"},
    {UM_CMD_SIMPLE_SOIL, StageKind::Modal, kRedrawPanes, "CmdSimpleSoil"},
    {UM_CMD_SIMPLE_LOAD_OPEN, StageKind::Open, AfterNothing, "CmdSimpleLoadOpen"},
    {UM_CMD_SIMPLE_LOAD_CLOSE, StageKind::Close, kRedrawPanes, "CmdSimpleLoadClose"},
    {UM_CMD_SIMPLE_SOAK_COEF, StageKind::Modal, kRedrawPanes, "CmdSimpleSoakCoef"},
    {UM_CMD_SIMPLE_WATER_SOAK_OPEN, StageKind::Open, AfterNothing, "CmdSimpleWaterSoakOpen"},
    {UM_CMD_SIMPLE_WATER_SOAK_CLOSE, StageKind::Close, kRedrawPanes, "CmdSimpleWaterSoakClose"},
    {UM_CMD_GENERAL_EDIT_TOPO_OPEN, StageKind::Open, AfterNothing, "CmdGeneralEditTopoOpen"},
    {UM_CMD_GENERAL_EDIT_TOPO_CLOSE, StageKind::Close, AfterRefreshPanes | AfterRedrawAlways,
     "CmdGeneralEditTopoClose"},
    {UM_CMD_GENERAL_EDIT_SLOPE_OPEN, StageKind::Open, AfterNothing, "CmdGeneralEditSlopeOpen"},
    {UM_CMD_GENERAL_EDIT_SLOPE_CLOSE, StageKind::SubClose, AfterNothing, "CmdGeneralEditSlopeClose"},
    {UM_CMD_GENERAL_EDIT_SLOPE_BASE_RESET, StageKind::Modal, AfterNothing, "CmdGeneralEditSlopeBaseReset"},
    {UM_CMD_GENERAL_POLYGON, StageKind::Modal, kRedrawPanes, "CmdGeneralPolygon"},
    {UM_CMD_GENERAL_SOIL, StageKind::Modal, kRedrawPanes, "CmdGeneralSoil"},
    {UM_CMD_GENERAL_LOAD_OPEN, StageKind::Open, AfterNothing, "CmdSimpleLoadOpen"},
    {UM_CMD_GENERAL_BANK, StageKind::Modal, AfterNothing, "CmdGeneralBank"},
    {UM_CMD_GENERAL_IMPROVE_OPEN, StageKind::OpenIfZero, AfterNothing, "CmdGeneralImproveOpen"},
    {UM_CMD_GENERAL_IMPROVE_CLOSE, StageKind::Close, AfterNothing, "CmdGeneralImproveClose"},
    {UM_CMD_GENERAL_IMPROVE_SOIL, StageKind::Modal, AfterNothing, "CmdGeneralImproveSoil"},
    {UM_CMD_GENERAL_GEOTEXT_CALC, StageKind::Modal, AfterFlowButtons, "CmdGeneralGeotextCalc"},
    {UM_CMD_GENERAL_GEOTEXT_HAITI_OPEN, StageKind::OpenIfZero, AfterNothing, "CmdGeneralGeotextHaitiOpen"},
    {UM_GEOTEXT_HAITI_CLOSE, StageKind::Close, AfterNothing, "CmdGeneralGeotextHaitiClose"},
    {UM_CMD_GENERAL_GEOTEXT_PROP, StageKind::Modal, AfterNothing, "CmdGeneralGeotextProp"},
    {UM_CMD_GENERAL_CALIBRATE_OPEN, StageKind::Open, AfterNothing, "CmdGeneralCalibrateOpen"},
    {UM_CMD_GENERAL_CALIBRATE_CLOSE, StageKind::Close,
     AfterRefreshPanes | AfterFlowButtons | AfterRedrawAlways, "CmdGeneralCalibrateClose"},
    {UM_CMD_DAM_SOAK_COEF, StageKind::Modal, kRedrawPanes, "CmdSimpleSoakCoef"},
    {UM_CMD_DAM_WATER_SOAK_OPEN, StageKind::Open, AfterNothing, "CmdSimpleWaterSoakOpen"},
    {UM_CMD_CALC_PATTERN, StageKind::Modal, kRedrawPanes, "CmdCalcPattern"},
    {UM_CMD_CALC_LIQUID_OPEN, StageKind::Open, AfterNothing, "CmdCalcLiquidOpen"},
    {UM_CMD_CALC_LIQUID_CLOSE, StageKind::Close, kRedrawPanes, "CmdCalcLiquidClose"},
    {UM_CMD_CRACK_LINE_OPEN, StageKind::OpenKeepBars, AfterNothing, "CmdCrackLineOpen"},
    {UM_CMD_CRACK_LINE_CLOSE, StageKind::CloseKeepBars, AfterNothing, "CmdCrackLineClose"},
    {UM_CMD_CALC_ARC_OPEN, StageKind::Open, AfterNothing, "CmdCalcArcOpen"},
    {UM_CMD_CALC_ARC_CLOSE, StageKind::Close, kRedrawPanes, "CmdCalcArcClose"},
    {UM_CMD_SUB_CALC_ARC_PASSLINE_OPEN, StageKind::Open, AfterNothing, "CmdSubCalcArcPasslineOpen"},
    {UM_CMD_SUB_CALC_ARC_PASSLINE_CLOSE, StageKind::SubClose, AfterNothing, "CmdSubCalcArcPasslineClose"},
    {UM_CMD_SUB_CALC_ARC_PASSLINE_NOT_OPEN, StageKind::Open, AfterNothing, "CmdSubCalcArcPasslineNotOpen"},
    {UM_CMD_SUB_CALC_ARC_PASSLINE_NOT_CLOSE, StageKind::SubClose, AfterNothing,
     "CmdSubCalcArcPasslineNotClose"},
    {UM_CMD_SUB_CALC_ARC_AREA_POLYGON_OPEN, StageKind::Open, AfterNothing, "CmdSubCalcArcAreaPolygonOpen"},
    {UM_CMD_SUB_CALC_ARC_AREA_POLYGON_CLOSE, StageKind::SubClose, AfterNothing,
     "CmdSubCalcArcAreaPolygonClose"},
    {UM_CMD_CALC_ARC_BENTONITE_OPEN, StageKind::Open, AfterNothing, "CmdCalcArcBentoniteOpen"},
    {UM_CMD_CALC_RESULT_BENTONITE, StageKind::ResultBentonite, AfterRedraw, "CmdCalcResultBentonite"},
    {UM_CMD_CALC_RESULT, StageKind::ResultNormal, kRedrawPanes, "CmdCalcResult"},
};

}  // namespace

// lower_bound, with a less-than on message numbers, finds the first entry whose number is not
// below the one asked for. This only works while the table ascends; an entry placed out of order
// would make some lookups miss. Example: WM_APP + 1305 falls between the 1304 and 1307 entries, so
// lower_bound stops at the 1307 entry.
const StageMessage* FindStageMessage(int message) {
    const auto* end = std::end(kStageMessages);
    const auto* it = std::lower_bound(std::begin(kStageMessages), end, message,
                                      [](const StageMessage& m, int n) { return m.message < n; });
    // The equality test turns a gap, or a number above WM_APP + 1430 where lower_bound gives end,
    // into null. Should two entries ever share a number, the first of them is returned.
    return it != end && it->message == message ? it : nullptr;
}

// count may be null when only the table is wanted; the length comes from the array itself, so
// adding an entry needs no other change.
const StageMessage* GetStageMessages(int* count) {
    if (count) *count = static_cast<int>(std::size(kStageMessages));
    return kStageMessages;
}
