#pragma once
// The private messages through which panes, the view, the stages and the calculation reach the
// main frame. The numbers are also the stage reason codes of the case's rebuild.
#include <cstdint>
#include <functional>

inline constexpr int WM_APP = 0x8000;

// How panes and the view send a message to the frame (or another target).
using MessageSender = std::function<intptr_t(int message, uintptr_t wParam, intptr_t lParam)>;

enum QuorMessage : int {
    UM_REDRAW = WM_APP + 1000,
    UM_PRINT = WM_APP + 1002,
    UM_WORD_EXPORT = WM_APP + 1003,
    UM_STATUS_TEXT = WM_APP + 1006,
    UM_DRAW_CONDITION = WM_APP + 1007,
    UM_RESULT_CONDITION = WM_APP + 1008,
    UM_MOUSE_HELP = WM_APP + 1009,
    UM_FLOW_PAGE = WM_APP + 1010,
    UM_ZOOM_RESET = WM_APP + 1011,
    UM_DRAW_SETTINGS = WM_APP + 1013,
    UM_RESULT_DRAW_MODE = WM_APP + 1014,
    UM_INFO_REFRESH = WM_APP + 1020,
    UM_CASE_SELECT = WM_APP + 1021,
    UM_CASE_CLEAR = WM_APP + 1022,
    UM_CASE_COPY = WM_APP + 1023,
    UM_CASE_INFO = WM_APP + 1025,
    UM_FLOW_GROUP_COMMON = WM_APP + 1100,
    UM_FLOW_GROUP_SIMPLE = WM_APP + 1200,
    UM_FLOW_GROUP_GENERAL = WM_APP + 1300,
    UM_FLOW_GROUP_CALC = WM_APP + 1400,

    UM_CMD_COMMON_JOBSITE = WM_APP + 1101,
    UM_CMD_COMMON_REFERENCE = WM_APP + 1102,
    UM_CMD_COMMON_QUAKE = WM_APP + 1103,
    UM_CMD_COMMON_MODEL_SELECT = WM_APP + 1104,
    UM_CMD_SIMPLE_GROUND = WM_APP + 1201,
    UM_CMD_SIMPLE_DAM_TYPE = WM_APP + 1202,
    UM_CMD_SIMPLE_DAM_BODY = WM_APP + 1203,
    UM_CMD_SIMPLE_SOIL = WM_APP + 1204,
    UM_CMD_SIMPLE_LOAD_OPEN = WM_APP + 1205,
    UM_CMD_SIMPLE_LOAD_CLOSE = WM_APP + 1206,
    UM_CMD_SIMPLE_SOAK_COEF = WM_APP + 1207,
    UM_CMD_SIMPLE_WATER_SOAK_OPEN = WM_APP + 1208,
    UM_CMD_SIMPLE_WATER_SOAK_CLOSE = WM_APP + 1209,
    UM_CMD_GENERAL_EDIT_TOPO_OPEN = WM_APP + 1301,
    UM_CMD_GENERAL_EDIT_TOPO_CLOSE = WM_APP + 1302,
    UM_CMD_GENERAL_EDIT_SLOPE_OPEN = WM_APP + 1303,
    UM_CMD_GENERAL_EDIT_SLOPE_CLOSE = WM_APP + 1304,
    UM_CMD_GENERAL_EDIT_SLOPE_BASE_RESET = WM_APP + 1307,
    UM_CMD_GENERAL_POLYGON = WM_APP + 1310,
    UM_CMD_GENERAL_SOIL = WM_APP + 1311,
    UM_CMD_GENERAL_LOAD_OPEN = WM_APP + 1312,
    UM_CMD_GENERAL_BANK = WM_APP + 1320,
    UM_CMD_GENERAL_IMPROVE_OPEN = WM_APP + 1324,
    UM_CMD_GENERAL_IMPROVE_CLOSE = WM_APP + 1325,
    UM_CMD_GENERAL_IMPROVE_SOIL = WM_APP + 1326,
    UM_CMD_GENERAL_GEOTEXT_CALC = WM_APP + 1327,
    UM_CMD_GENERAL_GEOTEXT_HAITI_OPEN = WM_APP + 1328,
    UM_GEOTEXT_HAITI_CLOSE = WM_APP + 1329,
    UM_CMD_GENERAL_GEOTEXT_PROP = WM_APP + 1330,
    UM_CMD_GENERAL_CALIBRATE_OPEN = WM_APP + 1340,
    UM_CMD_GENERAL_CALIBRATE_CLOSE = WM_APP + 1341,
    UM_CMD_DAM_SOAK_COEF = WM_APP + 1342,
    UM_CMD_DAM_WATER_SOAK_OPEN = WM_APP + 1343,
    UM_CMD_CALC_PATTERN = WM_APP + 1401,
    UM_CMD_CALC_LIQUID_OPEN = WM_APP + 1403,
    UM_CMD_CALC_LIQUID_CLOSE = WM_APP + 1404,
    UM_CMD_CRACK_LINE_OPEN = WM_APP + 1405,
    UM_CMD_CRACK_LINE_CLOSE = WM_APP + 1406,
    UM_CMD_CALC_ARC_OPEN = WM_APP + 1407,
    UM_CMD_CALC_ARC_CLOSE = WM_APP + 1408,
    UM_CMD_SUB_CALC_ARC_PASSLINE_OPEN = WM_APP + 1409,
    UM_CMD_SUB_CALC_ARC_PASSLINE_CLOSE = WM_APP + 1410,
    UM_CMD_SUB_CALC_ARC_PASSLINE_NOT_OPEN = WM_APP + 1411,
    UM_CMD_SUB_CALC_ARC_PASSLINE_NOT_CLOSE = WM_APP + 1412,
    UM_CMD_SUB_CALC_ARC_AREA_POLYGON_OPEN = WM_APP + 1413,
    UM_CMD_SUB_CALC_ARC_AREA_POLYGON_CLOSE = WM_APP + 1414,
    UM_CMD_CALC_ARC_BENTONITE_OPEN = WM_APP + 1416,
    UM_CMD_CALC_RESULT_BENTONITE = WM_APP + 1420,
    UM_CMD_CALC_RESULT = WM_APP + 1430,
};

// What the frame does around one stage command message.
enum class StageKind {
    Modal,            // the command runs a dialog; "after" applies when it returns nonzero
    Open,             // a modeless stage opens: disable the bars
    OpenIfZero,       // opens; the bars are disabled only when the command returns 0
    OpenKeepBars,     // opens inside an open stage; the bars are already disabled
    Close,            // a top-level stage closes: "after" on nonzero, then enable the bars
    SubClose,         // a sub-stage closes: enable the bars only when lParam is 0
    CloseKeepBars,    // closes inside an open stage; nothing more
    ResultNormal,     // 1430
    ResultBentonite,  // 1420
};

enum StageAfter : unsigned {
    AfterNothing = 0,
    AfterRedraw = 1,        // UM_REDRAW on nonzero
    AfterRefreshPanes = 2,  // refresh the case and information panes on nonzero
    AfterFlowButtons = 4,   // refresh the flow buttons on nonzero
    AfterRedrawAlways = 8,  // UM_REDRAW whatever the command returned
};

struct StageMessage {
    int message;
    StageKind kind;
    unsigned after;
    const char* command;  // the stage command object's method
};

// The stage command messages in number order; null when the number carries no stage command.
const StageMessage* FindStageMessage(int message);
const StageMessage* GetStageMessages(int* count);
