/*
 * Forwards the frame's stage commands and mouse input to the owned CManageStage. It also answers
 * the stage's calls back for the current section and the active view from the document core.
 */
#include "app/StageBinding.h"

#include "app/DocumentCore.h"

CStageCommandsBinding::CStageCommandsBinding(IDocumentCore& core) : m_core(core) {
    // The stage calls back through this object. Each RunCommand hands it the core's current manage
    // core again before running.
    m_stage.SetStageDocument(this);
    m_stage.SetManageCore(m_core.GetManageCore());
}

long CStageCommandsBinding::RunCommand(int id, uintptr_t wParam, QWidget* frame) {
    // The document object stays the same when a file is read, but look again all the same.
    m_stage.SetManageCore(m_core.GetManageCore());
    return m_stage.RunCommand(id, wParam, frame);
}

void CStageCommandsBinding::SetMessageSender(MessageSender send) {
    m_stage.SetMessageSender(std::move(send));
}

void CStageCommandsBinding::ReceiveClickPosition(double x, double y, unsigned shift, unsigned ctrl) {
    m_stage.ReceiveClickPosition(x, y, shift, ctrl);
}

CDPoint CStageCommandsBinding::GetEditMousePos(const CDPoint& point, unsigned flags) {
    return m_stage.GetEditMousePos(point, flags);
}

void CStageCommandsBinding::DrawMouseMove(const CDPoint& point) {
    m_stage.DrawMouseMove(point);
}

CDanmenTikei* CStageCommandsBinding::GetCurrentCaseDanmen() {
    return m_core.GetCurrentCaseDanmen();
}

CViewInfo* CStageCommandsBinding::GetActiveViewInfo() {
    return &m_core.GetActiveViewInfo();
}
