#pragma once
// What the frame calls of the stage command object: one entry per stage command message and
// per stage menu command. The application binds it to the stage library's command object;
// until a stage is built its command is reported missing and its menu item stays disabled.
#include <cstdint>

class QWidget;

class IStageCommands {
public:
    virtual ~IStageCommands() = default;
    // Whether the stage library has the command of this message number or menu command.
    virtual bool HasCommand(int id) const = 0;
    // Runs it: modal and open commands get the frame as parent, close commands get wParam as
    // their accepted flag. A close deletes its dialog later, never inside the dialog's handler.
    virtual long RunCommand(int id, uintptr_t wParam, QWidget* frame) = 0;
    // True while a modeless stage is open.
    virtual bool IsDialogExist() const = 0;
};

// The stand-in of the stage library before its stages exist: no command is available.
class CNoStageCommands : public IStageCommands {
public:
    bool HasCommand(int) const override { return false; }
    long RunCommand(int, uintptr_t, QWidget*) override { return 0; }
    bool IsDialogExist() const override { return false; }
};
