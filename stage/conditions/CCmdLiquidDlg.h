#pragma once
// "液状化時の設定": how the liquefaction case of the active case is calculated — the required
// safety factor and slopes of the liquefaction pattern, the tension crack, the method of the
// excess pore-water pressure (RL, FL or Lu) and, per zone (simple model) or stratum (detailed
// model), whether it liquefies with its value. A modeless stage: edits go into the case, the
// records of the opening are kept for Cancel.
#include <memory>
#include <vector>

#include "stage/commands/COwnAnswerDlg.h"
#include "stage/commands/StageDialog.h"

class CCase;
class CExpEdit;
class CPrmCalc;
class CPrmSection;
class CPrmSoil;
class CPrmSoilImprove;
class CSpreadGrid;
class CStratumProp;
class QLabel;
class QPushButton;
class QRadioButton;

class CCmdLiquidDlg : public COwnAnswerDlg<CCmdLiquidDlg>, public IStageDialog {
    Q_OBJECT
public:
    // The simple model's stage (the nine zones).
    explicit CCmdLiquidDlg(const StageContext& context);
    ~CCmdLiquidDlg() override;

    QWidget* GetWidget() override { return this; }
    void ShowStage() override;

    CSpreadGrid* PatternGrid() const { return m_pattern; }
    CSpreadGrid* ZoneGrid() const { return m_zones; }
    QRadioButton* CrackRadio(int mode) const { return m_crack[mode]; }
    QRadioButton* MethodRadio(int method) const { return m_method[method]; }
    CExpEdit* KhgEdit() const { return m_khg; }
    CExpEdit* DepthEdit() const { return m_depth; }
    CExpEdit* FlLimitEdit() const { return m_flLimit; }
    // The grid column of the target box and of the first value (RL).
    int TargetColumn() const { return m_detailed ? 3 : 2; }
    int ValueColumn(int method) const { return TargetColumn() + 1 + method; }
    // A zone the body of the simple model does not have.
    bool IsUnavailable(int row) const;

    // ---- the handlers, as the controls call them ----
    void OnCrackMode(int mode);
    void OnMethod();
    void OnCrackLine();
    void OnKhgReference();
    void OnFsReference();
    void OnTargetClicked(int col, int row);
    void OnDeleteKey();
    void UpdateEnabling();
    void StoreControls();
    void OnOK();
    void OnCancel();

protected:
    CCmdLiquidDlg(const StageContext& context, bool detailed);
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Build();
    void RefreshControls();
    int CheckedIndex(QRadioButton* const* radios) const;
    void Close(int accepted);
    void Redraw() const;
    std::vector<CStratumProp*> Strata() const;

    StageContext m_context;
    CCase* m_case = nullptr;
    bool m_detailed = false;
    bool m_initialising = true;
    bool m_closed = false;
    std::unique_ptr<CPrmCalc> m_calcBackup;
    std::unique_ptr<CPrmSoil> m_soilBackup;
    std::unique_ptr<CPrmSection> m_sectionBackup;
    std::unique_ptr<CPrmSoilImprove> m_improveBackup;
    std::vector<bool> m_unavailable;

    CSpreadGrid* m_pattern = nullptr;
    CSpreadGrid* m_zones = nullptr;
    QRadioButton* m_crack[3] = {};
    QRadioButton* m_method[3] = {};
    CExpEdit* m_khg = nullptr;
    CExpEdit* m_depth = nullptr;
    CExpEdit* m_flLimit = nullptr;
    QLabel* m_khgLabel = nullptr;
    QLabel* m_depthLabel = nullptr;
    QLabel* m_depthUnit = nullptr;
    QLabel* m_flLabel = nullptr;
    QLabel* m_flLabel2 = nullptr;
    QPushButton* m_crackLine = nullptr;
    QPushButton* m_khgReference = nullptr;
};

// The detailed model's stage (the strata of the section).
class CCmdLiquidGeneralDlg : public CCmdLiquidDlg {
public:
    explicit CCmdLiquidGeneralDlg(const StageContext& context) : CCmdLiquidDlg(context, true) {}
};
