#pragma once
// "ベントナイトシート座標": the small modeless editor of the bentonite-sheet line of the detailed
// section, opened by the calibration stage. The line is either generated from the zone points
// and the sheet layout ("自動生成") or entered point by point; edits go into the section at
// once and Cancel puts back the line and mode of the opening. It reports OK and Cancel to its
// owner, which hides and deletes it.
#include "core/geometry/CDPoly.h"
#include "stage/commands/COwnAnswerDlg.h"
#include "stage/commands/StageDialog.h"

class CCase;
class CCmdCalibrateDlg;
class CPointGridPage;
class QCheckBox;
class QLabel;

class CRefBentonite3Dlg : public COwnAnswerDlg<CRefBentonite3Dlg> {
public:
    CRefBentonite3Dlg(CCmdCalibrateDlg* owner, const StageContext& context);

    // Takes the active case and backs up its sheet mode and line.
    void SetManageCore(CCase* activeCase);
    // A pick passed on by the owner, already snapped and rounded.
    void SetClickPoint(double x, double y);
    void OnOK();
    void OnCancel();
    // "自動生成" clicked.
    void OnAutoClicked();

    CPointGridPage* GetTable() const { return m_table; }
    QCheckBox* GetAutoBox() const { return m_auto; }
    QCheckBox* GetMouseBox() const { return m_mouse; }
    // The grid and the mode into the case.
    void ReadLine();
    // The owner rebuilt the section: an automatic line is shown again.
    void OnSectionChanged();
    // What the automatic line lacks, under the list; hidden while there is a line.
    QLabel* GetProblemLabel() const { return m_problem; }

    // Read by the owner after the report.
    bool m_bChanged = false;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowLine();
    void ShowProblem();
    void ApplyMode();
    void SetMarkerRow(int row);
    bool IsAuto() const;
    void Redraw() const;
    void Report();

    CCmdCalibrateDlg* m_owner;
    StageContext m_context;
    CCase* m_case = nullptr;
    int m_backupMode = 1;
    CDPoly m_backupLine;
    bool m_reported = false;

    CPointGridPage* m_table = nullptr;
    QCheckBox* m_auto = nullptr;
    QCheckBox* m_mouse = nullptr;
    QLabel* m_problem = nullptr;
};
