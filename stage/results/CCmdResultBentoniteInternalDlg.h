#pragma once
// The slip circles found inside the cover soil of a bentonite sheet, one list page per pattern
// but the last, with the choices of what the view draws and which circle is selected. The
// cover-soil counterpart of the result stage: the same pages and sub-dialogs, without summary,
// side choice, run, print or CAD. It always closes with OK, so that its opener keeps the
// display choices made here.
#include <vector>

#include <QDialog>

#include "stage/results/ResultMessages.h"

class CCase;
class CCmdResultChildDlg;
class CExpButton;
class CManageCore;
class CPrmResult;
class QPushButton;
class QRadioButton;
class QTabWidget;

class CCmdResultBentoniteInternalDlg : public QDialog {
    Q_OBJECT
public:
    CCmdResultBentoniteInternalDlg(CManageCore* core, CCase* activeCase, ResultMessageSender send,
                                   QWidget* parent = nullptr);
    ~CCmdResultBentoniteInternalDlg() override;

    int RunModal();

    // ---- the handlers, as the controls call them ----
    void OnTabChange(int pattern);
    void OnDrawMode(int mode);
    void OnCircleDisplay(int mode);
    void OnMinFs();
    void OnShowCondition();
    void OnContourSetting();
    void OnSliceInfo();
    void OnCopy();
    void RefreshPages();

    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    int GetCurrentPattern() const { return m_currentPattern; }
    CCmdResultChildDlg* GetPage(int pattern) const;
    QTabWidget* Tabs() const { return m_tabs; }
    QPushButton* Button(int id) const;
    QRadioButton* Radio(int id) const;
    bool IsContoursChanged() const { return m_contoursChanged; }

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
    // The selected circle from the current page: its active row, or with keep the circle
    // selected so far when the list still holds it.
    void SyncSelectedCircle(bool keep);
    int ActiveRow() const;
    void Close();

    CManageCore* m_core;
    CCase* m_case;
    ResultMessageSender m_send;
    QTabWidget* m_tabs = nullptr;
    QRadioButton* m_display[3] = {};
    CExpButton* m_normal = nullptr;
    CExpButton* m_quake = nullptr;
    QPushButton* m_slice = nullptr;
    std::vector<CCmdResultChildDlg*> m_pages;
    int m_currentPattern = 0;
    bool m_contoursChanged = false;
    bool m_initialising = true;
    bool m_closed = false;
};
