#pragma once
// "土質の特性値" of the detailed model: the constants of each stratum (soil block) of the drawn
// section, edited on a working copy that the soil table beside the section follows. Strata can
// be renamed and reordered, take constants from the soil library, and get their completion
// settings. A changed OK commits the section and refreshes the adopted counterweight fills.
#include "core/model/CDanmenTikei.h"
#include "stage/model/CSoilStageDlg.h"

class CCmdGeneralSoilDlg : public CSoilStageDlg, public soil_grid::StratumGridColumns {
    Q_OBJECT
public:
    enum Col { COL_KH = COL_PHI_DASH + 1, COL_COUNT = COL_KH };

    CCmdGeneralSoilDlg(CManageCore* core, CCase* target, CManageStage* stage, QWidget* parent = nullptr);
    explicit CCmdGeneralSoilDlg(const StageContext& context);
    ~CCmdGeneralSoilDlg() override;

    // The fill results of both sides recomputed on the case's detailed section, the adopted
    // candidates kept, and the section with the fills rebuilt from them.
    static void RefreshFillResults(CCase& target);

    QPushButton* CompleteButton() const { return m_complete; }
    QPushButton* UpButton() const { return m_up; }
    QPushButton* DownButton() const { return m_down; }
    const CDanmenTikei& Working() const { return m_section; }
    CDanmenTikei& Working() { return m_section; }

    void OnCellChanged(int col, int row);
    void OnCellClicked(int col, int row);
    void OnCellEntered(int col, int row);
    void OnDeleteKey();
    void OnLibrary();
    void OnComplete();
    void OnMove(bool up);

private:
    void BuildControls();
    void InitDialog();
    void Fill();
    void Read();
    void EndOverride();
    Commit CommitEdits() override;
    void Revert() override;

    CDanmenTikei m_section;
    QPushButton* m_complete = nullptr;
    QPushButton* m_up = nullptr;
    QPushButton* m_down = nullptr;
};
