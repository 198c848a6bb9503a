#pragma once
// The three dockable panes of the main frame: the work flow, the cases and the information.
// They never change data themselves: each button sends one message to the frame.
#include <cstdint>
#include <functional>
#include <vector>

#include <QDockWidget>

#include "app/Messages.h"

class IDocumentCore;
class CPaneFlowDlg;
class QComboBox;
class QLabel;
class CExpButton;
class QToolButton;

// "フロー": the stage pages of the work flow.
class CPaneFlow : public QDockWidget {
public:
    CPaneFlow(QWidget* parent, MessageSender send);
    // 0 simple, 1 detailed terrain model.
    void SetTerrainModel(int model);
    int GetTerrainModel() const;
    void ShowPage(int page);
    int GetCurrentPage() const;
    // The steps that depend on the active case: liquefaction (1091), the cover-soil check of a
    // bentonite sheet (1085, 1086) and the geotextile layout and material (1056, 1057).
    // available: whether the stage of a step's message is in the program (all when empty).
    void SetStepStates(bool liquid, bool bentonite, bool geotext,
                       const std::function<bool(int)>& available = {});
    CPaneFlowDlg* GetFlowDlg() const { return m_dlg; }
    // Button-downs inside the pane (the frame's focus follows them); zero until set.
    void SetButtonDownHandler(std::function<void()> handler) { m_buttonDown = std::move(handler); }

private:
    MessageSender m_send;
    CPaneFlowDlg* m_dlg = nullptr;
    std::function<void()> m_buttonDown;
};

// "ケース": the twenty cases as a column of buttons: the checked one is active, an orange
// indicator marks a case that holds data. Only the used flags are written here.
class CPaneCaseDlg : public QWidget {
public:
    // ask: the OK/Cancel question before a case is cleared.
    CPaneCaseDlg(QWidget* parent, MessageSender send, std::function<bool(const QString&)> ask);
    // "n: " and the case name on each button, and the tooltips anew.
    void SetCaseTitles(const IDocumentCore& doc);
    // Each case compared with a fresh one: the used flag and the indicator follow.
    void MarkUsedCases(IDocumentCore& doc);
    // Checks the case the frame made active and tells the frame; nothing when it already is.
    void SelectCase(int index);
    int GetSelectedCase() const { return m_selected; }
    CExpButton* GetCaseButton(int index) const;
    CExpButton* GetInfoButton() const { return m_info; }
    CExpButton* GetCopyButton() const { return m_copy; }
    CExpButton* GetClearButton() const { return m_clear; }

private:
    void OnClear();

    MessageSender m_send;
    std::function<bool(const QString&)> m_ask;
    std::vector<CExpButton*> m_cases;
    CExpButton* m_info = nullptr;
    CExpButton* m_copy = nullptr;
    CExpButton* m_clear = nullptr;
    int m_selected = 0;
};

// The dockable pane that holds the case list.
class CPaneCase : public QDockWidget {
public:
    // ask: the OK/Cancel question before a case is cleared.
    CPaneCase(QWidget* parent, MessageSender send, std::function<bool(const QString&)> ask);
    CPaneCaseDlg* GetCaseDlg() const { return m_dlg; }

private:
    CPaneCaseDlg* m_dlg = nullptr;
};

// "情報": the shown water-level pattern, normal or earthquake state, coordinates and status.
class CPaneInfo : public QDockWidget {
public:
    CPaneInfo(QWidget* parent, MessageSender send);
    // Site and survey-line names, the design standard and its patterns of the active case.
    void Refresh(const IDocumentCore& doc);
    // The patterns of the standard; the selection is the pattern limited to the list and is
    // sent to the pattern target (the view).
    void FillPatternCombo(int standard, int pattern);
    void SetPatternTarget(std::function<void(int)> target) { m_patternTarget = std::move(target); }
    // Selects the pattern, limited to the entries of the list, without telling anyone.
    void SelectPattern(int index);
    QComboBox* GetPatternCombo() const { return m_patterns; }
    QString GetSiteText() const;
    QString GetLineText() const;
    QString GetStandardName() const;
    int GetSelectedPattern() const;
    // Checks "常時" for mode 0, else "地震", and makes the mode the application-wide one.
    void SetDrawMode(int mode);
    int GetDrawMode() const { return m_drawMode; }
    QToolButton* GetNormalButton() const { return m_normal; }
    QToolButton* GetQuakeButton() const { return m_quake; }
    // The settings button works only while the drawing-condition stage exists.
    void SetSettingsEnabled(bool enabled);
    void SetStatusText(const QString& text);
    QString GetStatusText() const;
    void SetCoordinateText(const QString& text);
    QString GetCoordinateText() const;

private:
    void CheckDrawButtons(int mode);

    MessageSender m_send;
    std::function<void(int)> m_patternTarget;
    QComboBox* m_patterns = nullptr;
    QLabel* m_picture = nullptr;
    QLabel* m_standardName = nullptr;
    QLabel* m_site = nullptr;
    QLabel* m_line = nullptr;
    QToolButton* m_normal = nullptr;
    QToolButton* m_quake = nullptr;
    QToolButton* m_settings = nullptr;
    QLabel* m_coordinate = nullptr;
    QLabel* m_status = nullptr;
    int m_drawMode = 0;
    bool m_filling = false;
};
