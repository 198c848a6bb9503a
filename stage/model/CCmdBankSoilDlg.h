#pragma once
// "盛土地形の土質特性値": the soil constants of one side's counterweight fill in a single row,
// with the completion columns the case's soil options call for. The side's soil changes only
// on a changed OK.
#include "core/model/CStratumProp.h"
#include "stage/commands/CEnterMovesOnDlg.h"

class CCase;
class CExpStatic;
class CManageCore;
class CSpreadGrid;
class QPushButton;

class CCmdBankSoilDlg : public CEnterMovesOnDlg {
    Q_OBJECT
public:
    enum Col {
        COL_NAME = 1,
        COL_SOIL,
        COL_COLOR,
        COL_GAMMA_T,
        COL_GAMMA_SAT,
        COL_C_DASH,
        COL_PHI_DASH,
        COL_KH,
        COL_SEPARATOR,
        COL_C,
        COL_PHI,
        COL_BETA,
        COL_COUNT = COL_BETA
    };

    // side 0 upstream, 1 downstream; soil: the side's fill soil, edited in place on OK.
    CCmdBankSoilDlg(CManageCore* core, const CCase* target, int side, CStratumProp* soil,
                    QWidget* parent = nullptr);

    CSpreadGrid* Grid() const { return m_grid; }
    CExpStatic* CompletionLabel() const { return m_label; }
    QPushButton* LibraryButton() const { return m_library; }
    bool IsColumnHidden(int col) const;
    bool IsChanged() const { return m_changed; }

    void OnCellClicked(int col, int row);
    void OnCellEntered(int col, int row);
    void OnDeleteKey();
    void OnLibrary();
    // The row into the soil.
    void ReadSoil();

public slots:
    void accept() override;

protected:
    // Enter stays in the grid, where it ends the cell's editing.
    bool EnterMovesOn() const override;

private:
    void BuildControls();
    void Arrange();
    void Fill();

    CManageCore* m_core;
    const CCase* m_case;
    int m_side;
    CStratumProp* m_soil;
    CStratumProp m_backup;
    int32_t m_color = CStratumProp::COLOR_WHITE;
    bool m_changed = false;
    CSpreadGrid* m_grid = nullptr;
    CExpStatic* m_label = nullptr;
    QPushButton* m_library = nullptr;
};
