#pragma once
// The stage panels of the work-flow pane: each page shows its steps as large buttons that send
// one message to the main window; the last chosen step of a panel stays marked.
#include <vector>

#include <QWidget>

#include "app/Messages.h"

class CExpButton;
class QGroupBox;
class QVBoxLayout;

// One step of a panel: button id, text, the message it sends and its wParam.
struct FlowStep {
    int id;
    const char* text;
    int message;
    uintptr_t wParam;
};

class CFlowStagePanel : public QWidget {
public:
    // notify: told of every click before the step's message goes (the pane's button-down).
    CFlowStagePanel(QWidget* parent, MessageSender send, std::function<void()> notify);

    CExpButton* GetButton(int id) const;
    // The buttons of the checked-mark group, in array order.
    const std::vector<CExpButton*>& GetSteps() const { return m_steps; }

protected:
    // A step of the checked-mark group, or (branch) one outside it that changes no marks.
    CExpButton* AddStep(QVBoxLayout* layout, const FlowStep& step, bool branch = false);
    // The down arrow between two steps.
    QWidget* AddArrow(QVBoxLayout* layout, const QString& label = QString());
    QGroupBox* AddGroup(QVBoxLayout* layout, int id, const QString& title, QVBoxLayout** inner);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnStep(CExpButton* button, const FlowStep& step, bool branch);

    MessageSender m_send;
    std::function<void()> m_notify;
    std::vector<CExpButton*> m_steps;
    std::vector<CExpButton*> m_all;
};

// "1: 共通情報"
class CFlowStage1Dlg : public CFlowStagePanel {
public:
    CFlowStage1Dlg(QWidget* parent, MessageSender send, std::function<void()> notify);
};

// "2: 地形モデル (簡易)"
class CFlowStage2Dlg : public CFlowStagePanel {
public:
    CFlowStage2Dlg(QWidget* parent, MessageSender send, std::function<void()> notify);
};

// "2: 地形モデル (詳細)", with the branch to the countermeasures or the body model.
class CFlowStage3Dlg : public CFlowStagePanel {
public:
    CFlowStage3Dlg(QWidget* parent, MessageSender send, std::function<void()> notify);
};

// "3: 対策工設定"
class CFlowStage5Dlg : public CFlowStagePanel {
public:
    CFlowStage5Dlg(QWidget* parent, MessageSender send, std::function<void()> notify);
};

// "4: 堤体モデル"
class CFlowStage6Dlg : public CFlowStagePanel {
public:
    CFlowStage6Dlg(QWidget* parent, MessageSender send, std::function<void()> notify);
};

// The stability page; the cover-soil check of a bentonite sheet shows in the detailed model.
class CFlowStage4Dlg : public CFlowStagePanel {
public:
    CFlowStage4Dlg(QWidget* parent, MessageSender send, std::function<void()> notify);
    void SetBentoniteMode(bool on);
    bool IsBentoniteMode() const { return m_bentonite; }

private:
    QGroupBox* m_coverGroup = nullptr;  // 1062
    QGroupBox* m_bodyGroup = nullptr;   // 1061
    QVBoxLayout* m_bodyLayout = nullptr;
    QWidget* m_plain = nullptr;  // holds the body steps while the groups are hidden
    QVBoxLayout* m_plainLayout = nullptr;
    std::vector<QWidget*> m_bodyItems;  // 1092, its arrow 1064, 1093
    bool m_bentonite = true;
};
