/*
 * The shared base of the soil-constant stages, which keeps their fixed grid columns, turns the
 * modal run into 1 or 0 and records each row's colour.
 */
#include "stage/model/CSoilStageDlg.h"

CSoilStageDlg::CSoilStageDlg(CManageCore* core, CCase* target, CManageStage* stage, QWidget* parent,
                             const soil_grid::SoilColumns& columns)
    : CCaseEditDlg(core, target, stage, parent), m_columns(columns) {}

int CSoilStageDlg::RunModal() {
    const bool ok = exec() == QDialog::Accepted && m_changed;
    return ok || m_completionCommitted ? 1 : 0;
}

void CSoilStageDlg::SetRowColor(int row, int32_t colour) {
    // The row is 1-based, so m_colors must already hold at least row entries before this is
    // called.
    m_colors[static_cast<size_t>(row - 1)] = colour;
    soil_grid::ShowRowColor(m_grid, m_columns, row, colour);
}
