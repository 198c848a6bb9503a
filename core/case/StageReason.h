#pragma once
// The stage reason codes with which a case rebuilds its derived data: the numbers of the stage
// command messages whose input was just confirmed (WM_APP + n).
namespace StageReason {
inline constexpr int UM_CMD_COMMON_QUAKE = 0x844F;             // design seismic coefficient
inline constexpr int UM_CMD_COMMON_MODEL_SELECT = 0x8450;      // choice of terrain model
inline constexpr int UM_CMD_SIMPLE_GROUND = 0x84B1;            // foundation ground
inline constexpr int UM_CMD_SIMPLE_DAM_TYPE = 0x84B2;          // body type
inline constexpr int UM_CMD_SIMPLE_DAM_BODY = 0x84B3;          // body dimensions
inline constexpr int UM_CMD_SIMPLE_SOAK_COEF = 0x84B7;         // permeabilities, water and seepage
inline constexpr int UM_CMD_GENERAL_EDIT_TOPO_OPEN = 0x8515;   // terrain editor confirmed, import
inline constexpr int UM_CMD_GENERAL_EDIT_TOPO_CLOSE = 0x8516;  // terrain editor cancelled
inline constexpr int UM_CMD_GENERAL_POLYGON = 0x851E;          // strata recognition
inline constexpr int UM_CMD_GENERAL_BANK = 0x8528;             // counterweight fill
inline constexpr int UM_CMD_GENERAL_CALIBRATE_OPEN = 0x853C;   // model matching
inline constexpr int LOAD_CHANGED = 0x85DC;                    // surcharge loads, no stage message of its own
}  // namespace StageReason
