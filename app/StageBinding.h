#pragma once
// The stage library's command object behind the frame's interface. The mouse routing is bound;
// the commands report missing until their stages are built.
#include "app/StageCommands.h"
#include "stage/commands/CManageStage.h"

class IDocumentCore;

class CStageCommandsBinding : public IStageCommands, private IStageDocument {
public:
    explicit CStageCommandsBinding(IDocumentCore& core);
    CStageCommandsBinding(const CStageCommandsBinding&) = delete;
    CStageCommandsBinding& operator=(const CStageCommandsBinding&) = delete;

    CManageStage& GetManageStage() { return m_stage; }

    bool HasCommand(int) const override { return false; }
    long RunCommand(int, uintptr_t, QWidget*) override { return 0; }
    bool IsDialogExist() const override { return false; }
    void ReceiveClickPosition(double x, double y, unsigned shift, unsigned ctrl) override;
    CDPoint GetEditMousePos(const CDPoint& point, unsigned flags) override;
    void DrawMouseMove(const CDPoint& point) override;

private:
    CDanmenTikei* GetCurrentCaseDanmen() override;
    CViewInfo* GetActiveViewInfo() override;

    IDocumentCore& m_core;
    CManageStage m_stage;
};
