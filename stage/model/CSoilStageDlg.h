#pragma once
// What the soil-constant stages share (the simple model's zones, the detailed model's strata, the
// improvement regions): the case they edit with its OK and Cancel, the soil grid with its columns
// and the colours of its rows, the library button and the answer of the modal run. Enter moves
// on everywhere and Esc is Cancel unless a stage says otherwise.
#include <cstdint>
#include <vector>

#include "stage/commands/StageDialog.h"
#include "stage/model/CCaseEditDlg.h"
#include "stage/model/SoilGridParts.h"

class CSpreadGrid;
class QPushButton;

class CSoilStageDlg : public CCaseEditDlg, public IStageDialog {
    Q_OBJECT
public:
    QWidget* GetWidget() override { return this; }
    // 1 after a changed OK, and after any end once the completion settings were committed.
    int RunModal() override;

    CSpreadGrid* Grid() const { return m_grid; }
    QPushButton* LibraryButton() const { return m_library; }

protected:
    CSoilStageDlg(CManageCore* core, CCase* target, CManageStage* stage, QWidget* parent,
                  const soil_grid::SoilColumns& columns);

    // The colour of a row (1-based) as the stage keeps it, shown in the row's code and colour.
    void SetRowColor(int row, int32_t colour);

    const soil_grid::SoilColumns m_columns;
    bool m_completionCommitted = false;
    CSpreadGrid* m_grid = nullptr;
    QPushButton* m_library = nullptr;
    std::vector<int32_t> m_colors;
};
