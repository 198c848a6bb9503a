#pragma once
// The result stage: runs the stability calculation of the active case behind the progress window
// and shows its results, one list page per calculation pattern, a summary of the critical
// circles of every pattern, slope and state, and the choices of what the view draws. It draws
// nothing itself: it writes the case's result record and asks the main window to redraw.
#include <functional>
#include <string>

#include "stage/commands/StageDialog.h"
#include "stage/results/CResultPagesDlg.h"

class CSpreadGrid;
class QLabel;

class CCmdResultDlg : public CResultPagesDlg, public IStageDialog {
    Q_OBJECT
public:
    // The colours of the summary, 0xBBGGRR.
    enum : unsigned { HEADER_COLOUR = 0xFFFFDB, GREY = 0xCFCFCF, VALUE_COLOUR = 0xB8FFFF };

    // The case is the core's active case unless given.
    CCmdResultDlg(CManageCore* core, CCase* activeCase, ResultMessageSender send, QWidget* parent = nullptr);
    // Opened by the stage command on the active case; messages go through the command object.
    explicit CCmdResultDlg(const StageContext& context);
    ~CCmdResultDlg() override;

    QWidget* GetWidget() override { return this; }
    // Runs the stage; 1 when results or their display changed. A close of the program asked
    // during a run is carried on once the stage is gone.
    int RunModal() override;
    bool IsResultsChanged() const { return m_changed; }

    // ---- the handlers, as the controls call them ----
    void OnCalcStart();
    void OnSideChange(int side);
    void OnMinFs() override;
    void OnSliceInfo() override;
    void OnGeotextDetail();
    void OnPrintButton();
    void OnCadExport();
    void OnCircleCheck();

    // Refills every page (re-filtering when asked) and the summary.
    void RefreshLists(bool refilter);
    void FillSelectedGrid();

    int GetPatternCount() const { return m_patternCount; }
    int GetCurrentSide() const { return m_currentSide; }
    CSpreadGrid* SummaryGrid() const { return m_summary; }
    QLabel* StoppedMark() const { return m_stoppedMark; }
    // The note under the summary (GetResultNote), hidden when it is empty.
    QLabel* MissingText() const { return m_missingText; }
    // That the slopes are not calculated yet; after a run, the sentences of the patterns and
    // states that lack their critical circle.
    std::wstring GetResultNote() const;

private:
    CResultShowKey& ShownKey() const override;
    int ListSide() const override { return m_currentSide; }
    void SetSliceAvailable(bool available) override;
    void RefreshPages() override { RefreshLists(true); }
    void Close() override;
    void Build();
    void InitDialog();
    void UpdateSubDialogButtons();
    void UpdateRunMarks();
    // Inputs only when there are no results, so that reports and drawings can be made.
    void PrepareInputResults();

    CSpreadGrid* m_summary = nullptr;
    QRadioButton* m_sideUp = nullptr;
    QRadioButton* m_sideDown = nullptr;
    QPushButton* m_calc = nullptr;
    QPushButton* m_geotext = nullptr;
    QLabel* m_stoppedMark = nullptr;
    QLabel* m_missingText = nullptr;
    int m_currentSide = 0;
    int m_patternCount = 0;
    bool m_sliceAvailable = false;
    std::function<void()> m_afterClose;
};
