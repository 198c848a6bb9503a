#pragma once
// "地盤改良領域の土質特性値": the soil constants of the ground-improvement regions, one row per
// region, with the completion columns the case's soil options call for. Edits go into the
// case's regions at once; Cancel puts the regions of the opening back.
#include <vector>

#include <QDialog>

#include "core/model/CPrmSoilImprove.h"
#include "stage/commands/StageDialog.h"

class CCase;
class CExpStatic;
class CManageCore;
class CManageStage;
class CSpreadGrid;
class QPushButton;

class CCmdImproveSoilDlg : public QDialog, public IStageDialog {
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

    QWidget* GetWidget() override { return this; }
    // 1 after a changed OK, 0 otherwise.
    int RunModal() override;

    CSpreadGrid* Grid() const { return m_grid; }
    CExpStatic* CompletionLabel() const { return m_label; }
    QPushButton* LibraryButton() const { return m_library; }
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
    void Redraw();
    int Rows() const;

    CManageCore* m_core;
    CCase* m_case;
    CManageStage* m_stage;
    CPrmSoilImprove m_backup;
    std::vector<int32_t> m_colors;
    bool m_changed = false;
    CSpreadGrid* m_grid = nullptr;
    CExpStatic* m_label = nullptr;
    QPushButton* m_library = nullptr;
};
