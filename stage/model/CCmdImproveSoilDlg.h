#pragma once
// "地盤改良領域の土質特性値": the soil constants of the ground-improvement regions, one row per
// region, with the completion columns the case's soil options call for. Edits go into the
// case's regions at once; Cancel puts the regions of the opening back.
#include <vector>

#include "core/model/CPrmSoilImprove.h"
#include "stage/model/CSoilStageDlg.h"

class CExpStatic;

class CCmdImproveSoilDlg : public CSoilStageDlg {
    Q_OBJECT
public:
    enum Col {
        COL_NAME = 1,
        COL_SOIL,
        COL_CODE,
        COL_COLOR,
        COL_GAMMA_T,
        COL_GAMMA_SAT,
        COL_C_DASH,
        COL_PHI_DASH,
        COL_AREA,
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

public slots:
    void accept() override;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void InitDialog();
    void Fill();
    void Read();
    void SetRowColor(int row, int32_t colour);
    int Rows() const;

    CPrmSoilImprove m_backup;
    std::vector<int32_t> m_colors;
    CExpStatic* m_label = nullptr;
};
