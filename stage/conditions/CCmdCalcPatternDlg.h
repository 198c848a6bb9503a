#pragma once
// "安定計算の条件": the calculation pattern table of the active case, one dialog per design
// standard. Per design situation (the liquefaction pattern has its own stage): which states are
// calculated, the required safety factors, the share of the design seismic coefficient and the
// slope sides; under the reservoir standard also the allowable seepage flow. The table edits a
// copy of the case's calculation conditions, written back on a changed OK.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QDialog>

#include "stage/commands/StageDialog.h"

class CCase;
class CExpEdit;
class CPrmCalc;
class CSpreadGrid;
class QLabel;
class QRadioButton;

class CCmdCalcPatternDlg : public QDialog, public IStageDialog {
    Q_OBJECT
public:
    enum { COLUMN_COUNT = 8 };
    // What differs between the three dialogs.
    struct Layout {
        int set = 0;
        int resourceId = 0;
        std::vector<std::wstring> rows;              // the patterns shown, liquefaction left out
        std::vector<std::pair<int, int>> greyCells;  // (row, column) without meaning
        int completionRow = 0;                       // the row whose column 6 tells the stress; 0 none
        bool allowFlow = false;                      // the allowable seepage flow Qa
    };
    static Layout QuorLayout();
    static Layout BasinLayout();
    static Layout FilldamLayout();

    CCmdCalcPatternDlg(const StageContext& context, Layout layout);
    ~CCmdCalcPatternDlg() override;

    QWidget* GetWidget() override { return this; }
    // 1 when OK changed the case's conditions.
    int RunModal() override;

    CSpreadGrid* Grid() const { return m_grid; }
    CExpEdit* AllowFlowEdit() const { return m_allowFlow; }
    const CPrmCalc& Work() const { return *m_work; }
    bool IsGrey(int row, int col) const;

    // ---- the handlers, as the controls call them ----
    void OnChange(int col, int row);
    void OnButton(int col, int row);
    void OnDeleteKey();
    void OnReference();
    void OnDetail();
    void OnAllowFlowReference();
    void OnHelp();
    // The defaults of a fresh record written into the table ("代入").
    void WriteDefaults();

public slots:
    void accept() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Build();
    void FillGrid(const CPrmCalc& source);
    void ReadGrid();
    void UpdateLocks();

    StageContext m_context;
    CCase* m_case = nullptr;
    Layout m_layout;
    std::unique_ptr<CPrmCalc> m_work;
    bool m_filling = false;
    bool m_applied = false;
    CSpreadGrid* m_grid = nullptr;
    CExpEdit* m_allowFlow = nullptr;
    QRadioButton* m_saturated = nullptr;
    QRadioButton* m_submerged = nullptr;
    QLabel* m_note = nullptr;
    int m_lastWeight = -1;  // the radio checked last: 0 saturated, 1 submerged
};

class CCmdCalcPatternQuorDlg : public CCmdCalcPatternDlg {
public:
    explicit CCmdCalcPatternQuorDlg(const StageContext& context)
        : CCmdCalcPatternDlg(context, QuorLayout()) {}
};

class CCmdCalcPatternBasinDlg : public CCmdCalcPatternDlg {
public:
    explicit CCmdCalcPatternBasinDlg(const StageContext& context)
        : CCmdCalcPatternDlg(context, BasinLayout()) {}
};

class CCmdCalcPatternFilldamDlg : public CCmdCalcPatternDlg {
public:
    explicit CCmdCalcPatternFilldamDlg(const StageContext& context)
        : CCmdCalcPatternDlg(context, FilldamLayout()) {}
};
