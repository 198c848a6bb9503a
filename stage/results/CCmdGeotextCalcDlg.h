#pragma once
// 設計条件: the design conditions of the geotextile reinforcement of the active case. It edits
// the case's record in place and puts the copy taken at opening back on Cancel.
#include <memory>
#include <string>

#include <QDialog>

#include "stage/commands/StageDialog.h"

class CCase;
class CExpEdit;
class CPrmGeotext;
class CSpreadGrid;
class QCheckBox;
class QPushButton;
class QRadioButton;

class CCmdGeotextCalcDlg : public QDialog, public IStageDialog {
public:
    explicit CCmdGeotextCalcDlg(const StageContext& context);
    ~CCmdGeotextCalcDlg() override;

    QWidget* GetWidget() override { return this; }
    // 1 when OK changed the case.
    int RunModal() override;

    void ApplyEnabling();
    // "補正係数を使用しない" clicked.
    void OnNoAlpha();
    // "参考値" beside α1 / beside the safety factors.
    void OnReferenceAlpha();
    void OnReferenceFs();
    // Writes the controls into the case; refuses (message, false) α1 or α2 left empty while
    // the design is on and the factors are used.
    bool OnOK();
    void OnCancel();
    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }
    // The refusal's text for the missing factors, empty when both are given.
    static std::wstring MissingAlphaMessage(double alpha1, double alpha2);

private:
    void FillLoads();
    int InUseLoads() const;
    bool IsLiquefactionOn() const;

    CCase* m_case = nullptr;
    std::unique_ptr<CPrmGeotext> m_backup;
    int m_patterns = 0;
    bool m_changed = false;
    QCheckBox* m_design = nullptr;
    QRadioButton* m_formula[2] = {nullptr, nullptr};
    QCheckBox* m_noAlpha = nullptr;
    CExpEdit* m_alpha1 = nullptr;
    CExpEdit* m_alpha2 = nullptr;
    CExpEdit* m_fsNormal = nullptr;
    CExpEdit* m_fsQuake = nullptr;
    QCheckBox* m_noLoads = nullptr;
    CSpreadGrid* m_grid = nullptr;
    QPushButton* m_refAlpha = nullptr;
    QPushButton* m_refFs = nullptr;
};
