#pragma once
// The result stage: runs the stability calculation of the active case behind the progress window
// and shows its results, one list page per calculation pattern, a summary of the critical
// circles of every pattern, slope and state, and the choices of what the view draws. It draws
// nothing itself: it writes the case's result record and asks the main window to redraw.
#include <functional>
#include <string>
#include <vector>

#include <QDialog>

#include "stage/commands/StageDialog.h"
#include "stage/results/ResultMessages.h"

class CCase;
class CCmdResultChildDlg;
class CExpButton;
class CManageCore;
class CPrmResult;
class CSpreadGrid;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;

// The dialogs the stage opens, built apart from it; a button stays disabled until its dialog is
// registered (CCmdResultDlg::SetSubDialog).
enum class ResultSubDialog { ShowCondition, Contour, SliceInfo, GeotextDetail, Print, Cad, Count };

struct ResultSubDialogContext {
    CManageCore* core = nullptr;
    CCase* activeCase = nullptr;
    int side = 0;      // the slope the stage lists
    int row = 0;       // the active row of the current list (1-based; 0 none)
    int drawMode = 0;  // the display key's state
    QWidget* parent = nullptr;
    ResultMessageSender send;  // to the main window
};
// Runs the dialog modally: 1 for OK; for the contour settings 2 when only the numbers or the
// state changed.
using ResultSubDialogRunner = std::function<int(const ResultSubDialogContext&)>;

class CCmdResultDlg : public QDialog, public IStageDialog {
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
    bool IsResultsChanged() const { return m_resultsChanged; }

    static void SetSubDialog(ResultSubDialog kind, ResultSubDialogRunner runner);
    // The registered dialog, for the cover-soil results that share them; empty when none.
    static const ResultSubDialogRunner& GetSubDialog(ResultSubDialog kind);

    // ---- the handlers, as the controls call them ----
    void OnCalcStart();
    void OnSideChange(int side);
    void OnTabChange(int pattern);
    void OnDrawMode(int mode);
    void OnCircleDisplay(int mode);
    void OnMinFs();
    void OnShowCondition();
    void OnContourSetting();
    void OnSliceInfo();
    void OnGeotextDetail();
    void OnPrintButton();
    void OnCadExport();
    void OnCopy();
    void OnCircleCheck();

    // Refills every page (re-filtering when asked) and the summary.
    void RefreshLists(bool refilter);
    void FillSelectedGrid();
    void SyncSelectedCircle(bool keep);

    int GetPatternCount() const { return m_patternCount; }
    int GetCurrentPattern() const { return m_currentPattern; }
    int GetCurrentSide() const { return m_currentSide; }
    CCmdResultChildDlg* GetPage(int pattern) const;
    CSpreadGrid* SummaryGrid() const { return m_summary; }
    QTabWidget* Tabs() const { return m_tabs; }
    QPushButton* Button(int id) const;
    QLabel* StoppedMark() const { return m_stoppedMark; }
    QLabel* MissingText() const { return m_missingText; }
    // The sentences of the patterns and states that lack their critical circle.
    std::wstring GetMissingSentences() const;

public slots:
    void accept() override;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Build();
    void InitDialog();
    void Send(int message, uintptr_t wParam = 0, intptr_t lParam = 0) const;
    CPrmResult& Result() const;
    void ShowCurrentPage();
    void UpdateDrawModeButtons();
    void UpdateSubDialogButtons();
    void UpdateRunMarks();
    // Inputs only when there are no results, so that reports and drawings can be made.
    void PrepareInputResults();
    void Close();
    int ActiveRow() const;

    CManageCore* m_core;
    CCase* m_case;
    ResultMessageSender m_send;
    CSpreadGrid* m_summary = nullptr;
    QTabWidget* m_tabs = nullptr;
    QRadioButton* m_sideUp = nullptr;
    QRadioButton* m_sideDown = nullptr;
    QRadioButton* m_display[3] = {};
    CExpButton* m_copy = nullptr;
    CExpButton* m_normal = nullptr;
    CExpButton* m_quake = nullptr;
    QPushButton* m_calc = nullptr;
    QPushButton* m_slice = nullptr;
    QPushButton* m_geotext = nullptr;
    QLabel* m_stoppedMark = nullptr;
    QLabel* m_missingText = nullptr;
    std::vector<CCmdResultChildDlg*> m_pages;
    int m_currentPattern = 0;
    int m_currentSide = 0;
    int m_patternCount = 0;
    bool m_resultsChanged = false;
    bool m_initialising = true;
    bool m_running = false;
    bool m_closed = false;
    bool m_sliceAvailable = false;
    std::function<void()> m_afterClose;
};
