#include "stage/model/CSoilStageDlg.h"

#include "stage/commands/CManageStage.h"
#include "stage/commands/StageIds.h"

CSoilStageDlg::CSoilStageDlg(CManageCore* core, CCase* target, CManageStage* stage, QWidget* parent)
    : QDialog(parent), m_core(core), m_case(target), m_stage(stage) {}

int CSoilStageDlg::RunModal() {
    const bool ok = exec() == QDialog::Accepted && m_changed;
    return ok || m_completionCommitted ? 1 : 0;
}

void CSoilStageDlg::Redraw() {
    if (m_stage) m_stage->SendMessage(StageId::UM_REDRAW);
}
