/*
 * Declares the binding that adapts the stage library's command object to the frame's command
 * interface while serving as that object's document.
 */
#pragma once
// The stage library's command object behind the frame's interface: a command is available
// when its dialog is registered in the stage library.
#include "app/StageCommands.h"
#include "stage/commands/CManageStage.h"

class IDocumentCore;

// IStageDocument is inherited privately, so only the stage, which gets this object as its
// document, reaches those two methods.
class CStageCommandsBinding : public IStageCommands, private IStageDocument {
public:
    explicit CStageCommandsBinding(IDocumentCore& core);
    // Copying is deleted because the stage keeps a pointer to this object, set in the constructor.
    CStageCommandsBinding(const CStageCommandsBinding&) = delete;
    CStageCommandsBinding& operator=(const CStageCommandsBinding&) = delete;

    CManageStage& GetManageStage() { return m_stage; }

    bool HasCommand(int id) const override { return m_stage.HasCommand(id); }
    long RunCommand(int id, uintptr_t wParam, QWidget* frame) override;
    bool IsDialogExist() const override { return m_stage.IsDialogExist(); }
    void SetMessageSender(MessageSender send) override;
    void ReceiveClickPosition(double x, double y, unsigned shift, unsigned ctrl) override;
    CDPoint GetEditMousePos(const CDPoint& point, unsigned flags) override;
    void DrawMouseMove(const CDPoint& point) override;

private:
    CDanmenTikei* GetCurrentCaseDanmen() override;
    CViewInfo* GetActiveViewInfo() override;

    // The core must outlive the binding.
    IDocumentCore& m_core;
    CManageStage m_stage;
};
