#pragma once
// "土質の特性値" of the simple model: the soil constants of the nine zones, edited on a copy and
// committed on a changed OK. The soil table beside the section follows the copy while the
// dialog is open. Opens the soil library and the completion settings of the design standard.
#include <array>

#include "core/model/CDanmenTikei.h"
#include "core/model/CPrmSoil.h"
#include "stage/model/CSoilStageDlg.h"

class CCmdSoilDlg : public CSoilStageDlg {
    Q_OBJECT
public:
    enum Col {
        COL_NAME = 1,
        COL_CODE,
        COL_COLOR,
        COL_GAMMA_T,
        COL_GAMMA_SAT,
        COL_C_DASH,
        COL_PHI_DASH,
        COL_KH,
        COL_K,
        COL_COUNT = COL_K
    };

    CCmdSoilDlg(CManageCore* core, CCase* target, CManageStage* stage, QWidget* parent = nullptr);
    explicit CCmdSoilDlg(const StageContext& context);
    ~CCmdSoilDlg() override;

    QPushButton* CompleteButton() const { return m_complete; }
    const CPrmSoil& SoilCopy() const { return m_soil; }
    const CDanmenTikei& SectionCopy() const { return m_section; }
    bool IsRowLocked(int row) const { return !m_inUse[static_cast<size_t>(row - 1)]; }
    bool IsCompletionCommitted() const { return m_completionCommitted; }

    // The grid's events, as the user's edits raise them.
    void OnCellChanged(int col, int row);
    void OnCellClicked(int col, int row);
    void OnCellEntered(int col, int row);
    void OnDeleteKey();
    void OnLibrary();
    void OnComplete();

private:
    void BuildControls();
    void InitDialog();
    void FillRow(int row);
    void Fill();
    void Read();
    void EndOverride();
    Commit CommitEdits() override;
    void Revert() override;

    CPrmSoil m_soil;
    CDanmenTikei m_section;
    std::array<bool, soil_grid::kZoneCount> m_inUse{};
    QPushButton* m_complete = nullptr;
};
