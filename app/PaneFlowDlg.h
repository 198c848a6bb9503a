#pragma once
// The body of the work-flow pane: a header button per page, stacked above and below the page
// shown, and the current page's panel in a scrolled viewport. Three pages in the simple terrain
// model, five in the detailed one.
#include <array>
#include <functional>
#include <vector>

#include <QWidget>

#include "app/Messages.h"

class CExpButton;
class CFlowStagePanel;
class CFlowStage4Dlg;
class QScrollBar;

class CPaneFlowDlg : public QWidget {
public:
    static constexpr int kSlots = 5;

    // notify: the pane's button-down notification, before any message goes.
    CPaneFlowDlg(QWidget* parent, MessageSender send, std::function<void()> notify = {});

    // 0 simple, 1 detailed.
    void SetTerrainModel(int kind);
    int GetTerrainModel() const { return m_detailed ? 1 : 0; }
    // Remembers the scroll position of the current page and shows the slot; sends nothing.
    void SelectPage(int slot);
    int GetCurrentPage() const { return m_current; }
    const std::vector<int>& GetPageList() const { return m_pages; }

    CExpButton* GetHeader(int slot) const { return m_headers[static_cast<size_t>(slot)]; }
    CFlowStagePanel* GetPanel(int slot) const;
    // All six panels, both terrain-model panels included.
    std::vector<CFlowStagePanel*> GetPanels() const;
    CFlowStagePanel* GetSimplePanel() const { return m_simple; }
    CFlowStagePanel* GetDetailedPanel() const { return m_detail; }
    CFlowStage4Dlg* GetCalcPanel() const { return m_calc; }
    // A step button of any panel by id (ids repeat between panels: the first visible one, else
    // the first one).
    CExpButton* FindStep(int slot, int id) const;
    QScrollBar* GetScrollBar() const { return m_scroll; }
    QWidget* GetViewport() const { return m_viewport; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildPageList();
    void LayoutHeaders();
    void ShowCurrentPage();
    void ScrollPage(int position);
    void OnHeader(int slot);
    int PanelHeight(int slot) const;

    MessageSender m_send;
    std::function<void()> m_notify;
    std::array<CExpButton*, kSlots> m_headers{};
    std::array<int, kSlots> m_scrollPos{};
    QScrollBar* m_scroll = nullptr;
    QWidget* m_viewport = nullptr;
    CFlowStagePanel* m_common = nullptr;
    CFlowStagePanel* m_simple = nullptr;
    CFlowStagePanel* m_detail = nullptr;
    CFlowStagePanel* m_measures = nullptr;
    CFlowStagePanel* m_body = nullptr;
    CFlowStage4Dlg* m_calc = nullptr;
    std::vector<int> m_pages;
    int m_current = 0;
    bool m_detailed = false;
};
