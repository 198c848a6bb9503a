#pragma once
// "土質の特性値" of the detailed model: the constants of each stratum (soil block) of the drawn
// section, edited on a working copy that the soil table beside the section follows. Strata can
// be renamed and reordered, take constants from the soil library, and get their completion
// settings. A changed OK commits the section and refreshes the adopted counterweight fills.
#include <vector>

#include <QDialog>

#include "core/model/CDanmenTikei.h"
#include "stage/commands/StageDialog.h"

class CCase;
class CManageCore;
class CManageStage;
class CSpreadGrid;
class QPushButton;

class CCmdGeneralSoilDlg : public QDialog, public IStageDialog {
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
        COL_KH,
        COL_COUNT = COL_KH
    };

    CCmdGeneralSoilDlg(CManageCore* core, CCase* target, CManageStage* stage, QWidget* parent = nullptr);
    explicit CCmdGeneralSoilDlg(const StageContext& context);
    ~CCmdGeneralSoilDlg() override;

    QWidget* GetWidget() override { return this; }
    // 1 after a changed OK, and after any end once the completion settings were committed.
    int RunModal() override;

    // The fill results of both sides recomputed on the case's detailed section, the adopted
    // candidates kept, and the section with the fills rebuilt from them.
    static void RefreshFillResults(CCase& target);

    CSpreadGrid* Grid() const { return m_grid; }
    QPushButton* CompleteButton() const { return m_complete; }
    QPushButton* UpButton() const { return m_up; }
    QPushButton* DownButton() const { return m_down; }
    QPushButton* LibraryButton() const { return m_library; }
    const CDanmenTikei& Working() const { return m_section; }
    CDanmenTikei& Working() { return m_section; }

    void OnCellChanged(int col, int row);
    void OnCellClicked(int col, int row);
    void OnCellEntered(int col, int row);
    void OnDeleteKey();
    void OnLibrary();
    void OnComplete();
    void OnMove(bool up);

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
    void EndOverride();

    CManageCore* m_core;
    CCase* m_case;
    CManageStage* m_stage;
    CDanmenTikei m_section;
    std::vector<int32_t> m_colors;
    bool m_changed = false;
    bool m_completionCommitted = false;
    CSpreadGrid* m_grid = nullptr;
    QPushButton* m_complete = nullptr;
    QPushButton* m_up = nullptr;
    QPushButton* m_down = nullptr;
    QPushButton* m_library = nullptr;
};
