#pragma once
// ジオテキスタイル材料: the grade and design tensile strengths of every laid sheet, and
// the fill strength acting on it, taken from the stratum at the sheet or entered per sheet.
// It edits the sheets in place and puts the copy taken at opening back on Cancel.
#include <memory>
#include <string>

#include <QDialog>

#include "stage/commands/StageDialog.h"

class CCase;
class CExpStatic;
class CGeotextArray;
class CPrmGeotext;
class CSpreadGrid;
class QCheckBox;
class QPushButton;

class CCmdGeotextPropDlg : public QDialog, public IStageDialog {
public:
    explicit CCmdGeotextPropDlg(const StageContext& context);
    ~CCmdGeotextPropDlg() override;

    QWidget* GetWidget() override { return this; }
    int RunModal() override;

    // Where the catalogue dialog reads and writes; empty for the settings folder (tests).
    std::wstring m_catalogPath;
    // Whether the total-stress columns and the label show for this case.
    static bool ShowsTotalStress(const CCase& c);
    void FillGrid();
    void ReadGrid();
    // "地層から自動取得" clicked.
    void OnAutoStrata();
    // "土質代入": C′ and φ′ of a stratum into the target rows; mode 0 all rows, 1 the selected.
    void OnMassSoil();
    // Writes the chosen values into the target rows (mode 0 all, 1 the selected block).
    void AssignSoil(double c, double phi, int mode);
    // "規格代入": a grade of the catalogue into the target rows.
    void OnGrade();
    void AssignGrade(const std::wstring& grade, double ta, double taq, int mode);
    void OnLeaveCell(int newRow);
    std::wstring CopyText() const;
    void OnOK();
    void OnCancel();
    void accept() override { OnOK(); }
    void reject() override { OnCancel(); }

private:
    void RebuildSheets();
    void EndStage();
    void TargetRows(int mode, int& first, int& last) const;

    StageContext m_context;
    CCase* m_case = nullptr;
    std::unique_ptr<CPrmGeotext> m_backup;
    std::unique_ptr<CGeotextArray> m_sheets;
    int m_digitC = 1;
    int m_digitPhi = 1;
    bool m_changed = false;
    CSpreadGrid* m_grid = nullptr;
    QCheckBox* m_auto = nullptr;
    CExpStatic* m_label = nullptr;
    QPushButton* m_gradeButton = nullptr;
};
