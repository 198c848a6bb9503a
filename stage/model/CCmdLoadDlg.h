#pragma once
// "分布荷重": up to ten distributed surcharge loads on the ground surface of the case's current
// section, each with its x range, intensity, states and the calculation patterns of the case's
// design standard. Edits go into the case's loads at once and the view follows; Cancel puts
// back the loads of the opening and rebuilds the load pieces and the seepage lines.
#include <memory>
#include <string>

#include "core/model/CPrmLoad.h"
#include "stage/commands/CManageStage.h"
#include "stage/commands/COwnAnswerDlg.h"
#include "stage/commands/StageDialog.h"

class CDanmenTikei;
class CSpreadGrid;
class QCheckBox;

class CCmdLoadDlg : public COwnAnswerDlg<CCmdLoadDlg>, public IStageDialog, public IMouseStage {
public:
    static constexpr int kRows = CPrmLoad::LOAD_COUNT;

    explicit CCmdLoadDlg(const StageContext& context);
    ~CCmdLoadDlg() override;

    QWidget* GetWidget() override { return this; }
    void ShowStage() override;
    bool IsStageVisible() const override { return isVisible(); }
    // A click in the view; Shift snaps x to the nearest ground-line vertex.
    void SetCmdPos(double x, double y, unsigned shift, unsigned ctrl) override;
    void ReceiveClickPosition(double x, double y, bool snap);

    CSpreadGrid* GetGrid() const { return m_grid; }
    int GetPatternCount() const { return m_patterns; }
    // The table as the "CP" button copies it.
    std::wstring CopyText() const;

    // Grid events as the grid raises them.
    void OnChange();
    void OnCheckClicked(int col, int row);
    void OnDeleteKey();
    // 選択行 ON / OFF.
    void SwitchSelectedRows(bool on);
    void OnOK();
    void OnCancel();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildGrid();
    void FillGrid();
    void SetRowLocks(int row);
    void ReadGrid();
    void UpdateView();
    void Close(int accepted);
    bool IsLiquefactionOn() const;

    StageContext m_context;
    CPrmLoad* m_loads = nullptr;
    CPrmLoad m_backup;
    std::unique_ptr<CDanmenTikei> m_work;
    int m_standard = 0;
    int m_patterns = 0;
    bool m_writing = false;
    bool m_closed = false;

    CSpreadGrid* m_grid = nullptr;
    QCheckBox* m_mouse = nullptr;
};
