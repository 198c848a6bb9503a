#pragma once
// The result list pages of one case, as the result stage and the cover-soil results of a
// bentonite sheet both show them: a tab per calculation pattern, "常時"/"地震" for the drawn
// state, which circles the view draws, the display conditions, the contours, the slice
// information of the selected circle and "CP". Each dialog says which set of lists its pages show
// and which display key they follow. The sub-dialogs are registered here, so that tests and
// the program can put their own in; a dialog's button stays disabled until it is registered.
#include <functional>
#include <vector>

#include "stage/results/CResultCaseDlg.h"

class CCmdResultChildDlg;
class CExpButton;
class CResultShowKey;
class QBoxLayout;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTabWidget;

enum class ResultSubDialog { ShowCondition, Contour, SliceInfo, GeotextDetail, Print, Cad, Count };

struct ResultSubDialogContext {
    CManageCore* core = nullptr;
    CCase* activeCase = nullptr;
    int side = 0;      // the set of lists the dialog shows
    int row = 0;       // the active row of the current list (1-based; 0 none)
    int drawMode = 0;  // the display key's state
    QWidget* parent = nullptr;
    ResultMessageSender send;  // to the main window
};
// Runs the dialog modally: 1 for OK; for the contour settings 2 when only the numbers or the
// state changed.
using ResultSubDialogRunner = std::function<int(const ResultSubDialogContext&)>;

class CResultPagesDlg : public CResultCaseDlg {
public:
    static void SetSubDialog(ResultSubDialog kind, ResultSubDialogRunner runner);
    // The registered dialog; empty when none.
    static const ResultSubDialogRunner& GetSubDialog(ResultSubDialog kind);

    // ---- the handlers, as the controls call them ----
    void OnTabChange(int pattern);
    void OnDrawMode(int mode);
    void OnCircleDisplay(int mode);
    void OnShowCondition();
    void OnContourSetting();
    virtual void OnMinFs() = 0;
    virtual void OnSliceInfo() = 0;
    void OnCopy();
    // The selected circle from the current page: its active row, or with keep the circle
    // selected so far when the list still holds it.
    void SyncSelectedCircle(bool keep);

    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    int GetCurrentPattern() const { return m_currentPattern; }
    CCmdResultChildDlg* GetPage(int pattern) const;
    QTabWidget* Tabs() const { return m_tabs; }
    QPushButton* Button(int id) const;

    // The close button and the close box both keep the choices made; nothing closes the dialog
    // under a run.
    void accept() override;
    void reject() override;

protected:
    using CResultCaseDlg::CResultCaseDlg;

    // The display key whose drawn state, circle display and pattern the dialog sets.
    virtual CResultShowKey& ShownKey() const = 0;
    // The set of lists the pages show.
    virtual int ListSide() const = 0;
    // The slice information can open (or not) for the selected circle.
    virtual void SetSliceAvailable(bool available) = 0;
    // Refills every page, filtering anew, and what the dialog shows beside them.
    virtual void RefreshPages() = 0;
    // Stores the choices made into the result record and closes, once.
    virtual void Close() = 0;

    // The tabs of the pages, taking the room left in the root.
    void AddTabs(QBoxLayout* root);
    // "描画条件" with "常時" and "地震", latched as the display key's state.
    QGroupBox* MakeDrawModeBox();
    // The three choices of the circles the view draws, made in parent and added to the layout.
    void AddCircleDisplay(QWidget* parent, QBoxLayout* layout);
    // "表示条件", "等値線設定" and "MinFs選択".
    void AddConditionButtons(QBoxLayout* layout);
    // "スライス情報" and "CP".
    void AddSliceAndCopy(QBoxLayout* row);
    // The page of the pattern, saved sorts of the standard, as a new tab.
    CCmdResultChildDlg* AddPage(int pattern, int standard);
    // The tab of the pattern shown as the dialog opens.
    void OpenAtTab(int shown);
    // The first circle of the current list selected, if it has any.
    void SelectFirstCircle();
    void ShowCurrentPage();
    void UpdateDrawModeButtons();
    int ActiveRow() const;
    ResultSubDialogContext SubDialogContext(int row, int drawMode);
    // The slip line of the selected circle is shown; otherwise a message under the caption.
    bool IsLineShown(const QString& caption);
    // The sorts of the pages under the standard and the shown tab go to the result record.
    void StorePageChoices(int standard);

    QTabWidget* m_tabs = nullptr;
    QRadioButton* m_display[3] = {};
    CExpButton* m_normal = nullptr;
    CExpButton* m_quake = nullptr;
    QPushButton* m_slice = nullptr;
    std::vector<CCmdResultChildDlg*> m_pages;
    int m_currentPattern = 0;
    bool m_changed = false;
    bool m_initialising = true;
    bool m_running = false;
    bool m_closed = false;
};
