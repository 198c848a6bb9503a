#pragma once
// What the frame calls of the stage command object: one entry per stage command message and
// per stage menu command. The application binds it to the stage library's command object;
// until a stage is built its command is reported missing and its menu item stays disabled.
#include <cstdint>

#include "app/Messages.h"
#include "core/geometry/CDPoint.h"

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
    // How the stages reach the main window (sent, not posted).
    virtual void SetMessageSender(MessageSender /*send*/) {}

    // Mouse input of the open stages, in section metres; shift and ctrl are the mouse flags'
    // bit values (4, 8). Without a stage that takes mouse input nothing happens.
    virtual void ReceiveClickPosition(double /*x*/, double /*y*/, unsigned /*shift*/, unsigned /*ctrl*/) {}
    // The pointer snapped to the section as the open stage and the flags ask.
    virtual CDPoint GetEditMousePos(const CDPoint& point, unsigned /*flags*/) { return point; }
    // Rubber bands onto the active case's drawing device, after the document was drawn.
    virtual void DrawMouseMove(const CDPoint& /*point*/) {}
};

// The stand-in of the stage library before its stages exist: no command is available.
class CNoStageCommands : public IStageCommands {
public:
    bool HasCommand(int) const override { return false; }
    long RunCommand(int, uintptr_t, QWidget*) override { return 0; }
    bool IsDialogExist() const override { return false; }
};
