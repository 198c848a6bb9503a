#pragma once
// "地盤改良領域の土質特性値": the soil constants of the ground-improvement regions, one row per
// region, with the completion columns the case's soil options call for. Edits go into the
// case's regions at once; Cancel puts the regions of the opening back.
#include "core/model/CPrmSoilImprove.h"
#include "stage/model/CSoilStageDlg.h"

class CExpStatic;

class CCmdImproveSoilDlg : public CSoilStageDlg, public soil_grid::StratumGridColumns {
    Q_OBJECT
public:
    enum Col {
        COL_AREA = COL_PHI_DASH + 1,
        COL_KH,
        COL_SEPARATOR,
        COL_C,
        COL_PHI,
        COL_BETA,
        COL_COUNT = COL_BETA
    };

    CCmdImproveSoilDlg(CManageCore* core, CCase* target, CManageStage* stage, QWidget* parent = nullptr);
    explicit CCmdImproveSoilDlg(const StageContext& context);

    CExpStatic* CompletionLabel() const { return m_label; }
    bool IsColumnHidden(int col) const;

    void OnCellChanged(int col, int row);
    void OnCellClicked(int col, int row);
    void OnCellEntered(int col, int row);
    void OnDeleteKey();
    void OnLibrary();

protected:
    // Enter stays in the grid, where it ends the cell's editing; Esc does nothing.
    bool EnterMovesOn() const override;
    bool EscapeCancels() const override { return false; }

private:
    void BuildControls();
    void InitDialog();
    void Fill();
    void Read();
    int Rows() const;
    Commit CommitEdits() override;
    void Revert() override;

    CPrmSoilImprove m_backup;
    CExpStatic* m_label = nullptr;
};
