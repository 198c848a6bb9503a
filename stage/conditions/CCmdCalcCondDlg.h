#pragma once
// 計算条件の詳細設定: the largest slice width and what becomes of a negative N − U, opened from
// the calculation pattern dialogs. It works on a copy of the case's calculation record and
// writes the case only on an OK that changed something; such a change clears the results,
// which the new slices make stale. The pattern dialog then takes the two values into its own
// copy.
#include <memory>

#include <QDialog>

#include "stage/commands/StageDialog.h"

class CCase;
class CExpEdit;
class CPrmCalc;
class QRadioButton;

class CCmdCalcCondDlg : public QDialog, public IStageDialog {
public:
    explicit CCmdCalcCondDlg(const StageContext& context);
    ~CCmdCalcCondDlg() override;

    QWidget* GetWidget() override { return this; }
    // 1 when OK changed the case, 0 for Cancel and for an unchanged OK.
    int RunModal() override;

    // The width and handling from the controls; a width the edit's check refuses is reported
    // and keeps the dialog open.
    void accept() override;
    bool IsApplied() const { return m_applied; }

private:
    CCase* m_case;
    std::unique_ptr<CPrmCalc> m_work;
    bool m_applied = false;
    CExpEdit* m_width = nullptr;
    QRadioButton* m_keep = nullptr;
    QRadioButton* m_zero = nullptr;
};
