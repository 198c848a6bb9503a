#pragma once
// The stage command table: every command of the stage command object with the message or menu
// command that starts it and the dialogs it opens.
#include <cstdint>

class CManageStage;
class QWidget;

enum class StageCommandKind {
    Modal,     // runs a dialog; nonzero when the case changed
    Open,      // opens a modeless stage
    Close,     // closes it; wParam is the accepted flag
    SubOpen,   // opens a sub-stage inside an open stage
    SubClose,  // closes it
    Notify,    // tells an open stage something; no dialog of its own
    Import,    // reads terrain into the active case
    Export,    // writes the active case out
};

struct StageCommandEntry {
    int id;            // message number (WM_APP + n) or menu command
    const char* name;  // the command object's method
    StageCommandKind kind;
    // Resource ids of the dialogs the command may open; it is available when any of them is
    // registered. All zero: it needs none and is always available.
    int dialogs[3];
    long (*run)(CManageStage& stage, uintptr_t wParam, QWidget* parent);
};

// In number order of id; null for an id that carries no stage command.
const StageCommandEntry* FindStageCommand(int id);
const StageCommandEntry* GetStageCommands(int* count);
