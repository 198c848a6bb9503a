/*
 * Lays the flow pane out as an accordion: the headers of the pages up to the current one stack
 * from the top, later ones stack from the bottom, and the gap holds the current panel in a
 * viewport beside its own scroll bar. All six panels are built once. Slot 1 maps to the simple or
 * the detailed panel by m_detailed, and m_pages lists the slots shown: 0, 1 and 4, or 0 to 4.
 * Every change runs LayoutHeaders before ShowCurrentPage, since the scroll range depends on the
 * viewport height that LayoutHeaders sets; m_scrollPos keeps one position per slot.
 */
#include "app/PaneFlowDlg.h"

#include <algorithm>

#include <QResizeEvent>
#include <QScrollBar>

#include "app/FlowStagePanels.h"
#include "stage/controls/CExpButton.h"

namespace {

// These ids only name the headers: slot 0's header becomes header1095 and slot 2's becomes
// header1098.
constexpr int kHeaderIds[CPaneFlowDlg::kSlots] = {1095, 1096, 1098, 1099, 1097};

// The simple model hides slots 2 and 3, so its calculation page is numbered 3 instead of 5.
QString HeaderText(int slot, bool detailed) {
    switch (slot) {
        case 0:
            return QStringLiteral("1: 共通情報");
        case 1:
            return detailed ? QStringLiteral("2: 地形モデル (詳細)") : QStringLiteral("2: 地形モデル (簡易)");
        case 2:
            return QStringLiteral("3: 対策工設定");
        case 3:
            return QStringLiteral("4: 堤体モデル");
        default:
            return detailed ? QStringLiteral("5: 安定計算") : QStringLiteral("3: 安定計算");
    }
}

// Slots 2 and 3 exist only in the detailed model, so they send the general group, as slot 1 does
// in that model.
int HeaderMessage(int slot, bool detailed) {
    switch (slot) {
        case 0:
            return UM_FLOW_GROUP_COMMON;
        case 1:
            return detailed ? UM_FLOW_GROUP_GENERAL : UM_FLOW_GROUP_SIMPLE;
        case 2:
        case 3:
            return UM_FLOW_GROUP_GENERAL;
        default:
            return UM_FLOW_GROUP_CALC;
    }
}

}  // namespace

CPaneFlowDlg::CPaneFlowDlg(QWidget* parent, MessageSender send, std::function<void()> notify)
    : QWidget(parent), m_send(std::move(send)), m_notify(std::move(notify)) {
    setObjectName(QStringLiteral("dialog322"));
    for (int slot = 0; slot < kSlots; ++slot) {
        auto* h = new CExpButton(HeaderText(slot, false), this);
        h->setObjectName(QStringLiteral("header%1").arg(kHeaderIds[slot]));
        h->style = 2;
        h->toggle = true;
        h->hAlign = 0;
        h->faceColour = QColor(255, 255, 255);
        h->faceColour2 = QColor(190, 190, 190);
        h->latchedFaceColour = QColor(255, 255, 255);
        h->hotColour = QColor(96, 160, 255);
        h->lightColour = QColor(250, 250, 250);
        h->shadowColour = QColor(150, 157, 157);
        h->setFocusPolicy(Qt::NoFocus);
        connect(h, &QPushButton::clicked, this, [this, slot] { OnHeader(slot); });
        m_headers[static_cast<size_t>(slot)] = h;
    }
    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->setObjectName(QStringLiteral("scroll1001"));
    m_viewport = new QWidget(this);
    m_viewport->setObjectName(QStringLiteral("static1000"));
    connect(m_scroll, &QScrollBar::valueChanged, this, [this](int v) { ScrollPage(v); });

    // m_notify is tested at each call, so the panels always get a callable even when none was
    // given.
    auto notifyPane = [this] {
        if (m_notify) m_notify();
    };
    m_common = new CFlowStage1Dlg(m_viewport, m_send, notifyPane);
    m_simple = new CFlowStage2Dlg(m_viewport, m_send, notifyPane);
    m_detail = new CFlowStage3Dlg(m_viewport, m_send, notifyPane);
    m_measures = new CFlowStage5Dlg(m_viewport, m_send, notifyPane);
    m_body = new CFlowStage6Dlg(m_viewport, m_send, notifyPane);
    m_calc = new CFlowStage4Dlg(m_viewport, m_send, notifyPane);
    for (QWidget* p :
         {static_cast<QWidget*>(m_common), static_cast<QWidget*>(m_simple), static_cast<QWidget*>(m_detail),
          static_cast<QWidget*>(m_measures), static_cast<QWidget*>(m_body), static_cast<QWidget*>(m_calc)})
        p->hide();
    resize(200, 600);
    BuildPageList();
    LayoutHeaders();
    ShowCurrentPage();
}

CFlowStagePanel* CPaneFlowDlg::GetPanel(int slot) const {
    switch (slot) {
        case 0:
            return m_common;
        case 1:
            return m_detailed ? m_detail : m_simple;
        case 2:
            return m_measures;
        case 3:
            return m_body;
        case 4:
            return m_calc;
        default:
            return nullptr;
    }
}

std::vector<CFlowStagePanel*> CPaneFlowDlg::GetPanels() const {
    return {m_common, m_simple, m_detail, m_measures, m_body, m_calc};
}

CExpButton* CPaneFlowDlg::FindStep(int slot, int id) const {
    const CFlowStagePanel* panel = GetPanel(slot);
    return panel ? panel->GetButton(id) : nullptr;
}

void CPaneFlowDlg::SetTerrainModel(int kind) {
    const bool detailed = kind == 1;
    m_detailed = detailed;
    m_headers[1]->setText(HeaderText(1, detailed));
    m_headers[4]->setText(HeaderText(4, detailed));
    m_calc->SetBentoniteMode(detailed);
    // With slot 1 shown, both model panels are hidden, so the newly mapped one appears only after
    // ShowCurrentPage has placed it.
    if (m_current == 1) {
        m_simple->hide();
        m_detail->hide();
    }
    BuildPageList();
    LayoutHeaders();
    ShowCurrentPage();
}

void CPaneFlowDlg::SelectPage(int slot) {
    if (slot < 0 || slot >= kSlots) return;
    m_scrollPos[static_cast<size_t>(m_current)] = m_scroll->value();
    m_current = slot;
    LayoutHeaders();
    ShowCurrentPage();
}

void CPaneFlowDlg::BuildPageList() {
    // The old model is read from the list length. On the first call the list is empty, which
    // counts as not three.
    const bool wasThree = m_pages.size() == 3;
    m_pages.clear();
    if (!m_detailed) {
        m_pages = {0, 1, 4};
        // Leaving the detailed model with slot 2 or 3 current falls back to slot 0, since those
        // slots have no page in the simple model.
        if (!wasThree && (m_current == 2 || m_current == 3)) m_current = 0;
    } else {
        m_pages = {0, 1, 2, 3, 4};
        // Switching from the simple model while a later page shows starts again at page 0.
        if (wasThree && m_current > 1) m_current = 0;
    }
}

// Example with three pages, h of 30 and H of 600: with slot 0 current, header 0 sits at y 0 and
// slots 1 and 4 sit at 540 and 570, so the viewport spans 30 to 540. With slot 4 current, the
// headers sit at 0, 30 and 60 and the viewport spans 90 to 600.
void CPaneFlowDlg::LayoutHeaders() {
    const int W = width();
    const int H = height();
    const int h = m_headers[0]->sizeHint().height() + 6;
    const int n = static_cast<int>(m_pages.size());
    const auto it = std::find(m_pages.begin(), m_pages.end(), m_current);
    // A current slot that is missing from the list is laid out as if it were at index 0.
    const int i = it == m_pages.end() ? 0 : static_cast<int>(it - m_pages.begin());
    for (int k = 0; k < n; ++k) {
        CExpButton* header = m_headers[static_cast<size_t>(m_pages[static_cast<size_t>(k)])];
        if (k <= i)
            header->setGeometry(0, k * h, W, h);
        else
            header->setGeometry(0, H - (n - k) * h, W, h);
    }
    const int s = m_scroll->sizeHint().width();
    const int top = (i + 1) * h;
    const int bottom = H - (n - i - 1) * h;
    m_scroll->setGeometry(W - s, top, s, std::max(0, bottom - top));
    m_viewport->setGeometry(0, top, std::max(0, W - s), std::max(0, bottom - top));
    m_viewport->update();
}

int CPaneFlowDlg::PanelHeight(int slot) const {
    const CFlowStagePanel* panel = GetPanel(slot);
    return panel ? panel->sizeHint().height() : 0;
}

void CPaneFlowDlg::ShowCurrentPage() {
    m_headers[2]->setVisible(m_detailed);
    m_headers[3]->setVisible(m_detailed);
    CFlowStagePanel* current = GetPanel(m_current);
    for (CFlowStagePanel* p :
         {m_common, m_simple, m_detail, m_measures, m_body, static_cast<CFlowStagePanel*>(m_calc)})
        if (p != current) p->hide();
    for (int slot = 0; slot < kSlots; ++slot) {
        CExpButton* header = m_headers[static_cast<size_t>(slot)];
        header->latched = slot == m_current;
        header->update();
    }
    // page is the visible part of the panel, and panelHeight - page is the largest offset.
    // Example: an 800-high panel in a 510 viewport gives a range of 0 to 290, so a remembered 400
    // is cut to 290. A panel shorter than the viewport gets range 0.
    const int panelHeight = PanelHeight(m_current);
    const int page = std::min(panelHeight, m_viewport->height());
    int& remembered = m_scrollPos[static_cast<size_t>(m_current)];
    remembered = std::min(remembered, std::max(0, panelHeight - page));
    {
        // Blocking valueChanged keeps setRange and setValue from calling ScrollPage midway.
        // ScrollPage then runs once below, even when the value did not change.
        const QSignalBlocker block(m_scroll);
        m_scroll->setRange(0, std::max(0, panelHeight - page));
        m_scroll->setPageStep(std::max(1, page));
        m_scroll->setSingleStep(1);
        m_scroll->setValue(remembered);
    }
    ScrollPage(remembered);
    if (current) current->show();
}

void CPaneFlowDlg::ScrollPage(int position) {
    CFlowStagePanel* current = GetPanel(m_current);
    if (current == nullptr) return;
    m_scrollPos[static_cast<size_t>(m_current)] = position;
    // The panel is at least the viewport height plus the offset tall, so scrolling never uncovers
    // the bottom of the viewport.
    const int height = std::max(current->sizeHint().height(), m_viewport->height() + position);
    current->setGeometry(0, -position, m_viewport->width(), height);
    // Both model panels follow this geometry, so the other one is already in place when the model
    // switches.
    if (m_current == 1) {
        m_simple->setGeometry(current->geometry());
        m_detail->setGeometry(current->geometry());
    }
}

void CPaneFlowDlg::OnHeader(int slot) {
    if (m_notify) m_notify();
    // A click on the page that is already open re-latches its header and sends nothing.
    if (slot == m_current) {
        m_headers[static_cast<size_t>(slot)]->latched = true;
        m_headers[static_cast<size_t>(slot)]->update();
        return;
    }
    m_scrollPos[static_cast<size_t>(m_current)] = m_scroll->value();
    m_current = slot;
    LayoutHeaders();
    ShowCurrentPage();
    // Unlike SelectPage, a header click tells the frame which group opened.
    if (m_send) m_send(HeaderMessage(slot, m_detailed), 0, 0);
}

void CPaneFlowDlg::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    LayoutHeaders();
    ShowCurrentPage();
}
