#include "app/StageBinding.h"

#include "app/DocumentCore.h"

CStageCommandsBinding::CStageCommandsBinding(IDocumentCore& core) : m_core(core) {
    m_stage.SetStageDocument(this);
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
