/*
 * Builds the flow pane's stage panels. Each panel stacks CExpButton steps joined by drawn down
 * arrows, some of them inside titled groups, on a pale green background. A click runs the notify
 * callback, latches the clicked step among the panel's ordinary steps, and sends that step's
 * message through the sender. Buttons can be found again by the flowId property that AddStep
 * stores, and the panel filters their enter and leave events to keep the hot state current. Stage
 * 4 can move its body-stability steps between a group and a plain container, depending on whether
 * the bentonite cover check is shown.
 */
#include "app/FlowStagePanels.h"

#include <iterator>

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "stage/controls/CExpButton.h"

namespace {

// Set as the Window colour of each panel's palette, with auto-fill on so that it paints.
const QColor kPanelColour(234, 255, 234);

// Ordinary steps toggle and get the green face; the latched, hot and frame colours are the same
// ones that branch buttons use.
void StyleStep(CExpButton* b) {
    b->style = 3;
    b->toggle = true;
    b->textColour = QColor(0, 48, 0);
    b->faceColour = QColor(237, 255, 154);
    b->faceColour2 = QColor(53, 138, 72);
    b->latchedFaceColour = QColor(255, 226, 239);
    b->hotColour = QColor(249, 255, 207);
    b->highlightColour = QColor(208, 208, 208);
    b->lightColour = QColor(255, 255, 255);
    b->shadowColour = QColor(145, 167, 180);
    b->darkShadowColour = QColor(128, 128, 128);
}

// Branch buttons differ from steps only in their grey face and dark yellow text.
void StyleBranch(CExpButton* b) {
    b->style = 3;
    b->toggle = true;
    b->textColour = QColor(48, 48, 0);
    b->faceColour = QColor(224, 224, 224);
    b->faceColour2 = QColor(192, 192, 192);
    b->latchedFaceColour = QColor(255, 226, 239);
    b->hotColour = QColor(248, 248, 224);
    b->highlightColour = QColor(208, 208, 208);
    b->lightColour = QColor(255, 255, 255);
    b->shadowColour = QColor(145, 167, 180);
    b->darkShadowColour = QColor(128, 128, 128);
}

// A down arrow drawn in the step buttons' frame colour.
class CFlowArrow : public QWidget {
public:
    // The height is fixed to the arrow length, and the width follows the layout.
    explicit CFlowArrow(QWidget* parent, int length = 18) : QWidget(parent), m_length(length) {
        setFixedHeight(length);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QColor c(53, 138, 72);
        const int x = width() / 2;
        p.setPen(QPen(c, 3));
        // With length 18 the shaft runs from y = 1 to 11 and the head from y = 10 to 17; with 24
        // they are 1 to 17 and 16 to 23, both centred at half the width.
        p.drawLine(x, 1, x, m_length - 7);
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        const QPoint tip[] = {{x - 6, m_length - 8}, {x + 6, m_length - 8}, {x, m_length - 1}};
        p.drawPolygon(tip, 3);
    }

private:
    int m_length;
};

}  // namespace

CFlowStagePanel::CFlowStagePanel(QWidget* parent, MessageSender send, std::function<void()> notify)
    : QWidget(parent), m_send(std::move(send)), m_notify(std::move(notify)) {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, kPanelColour);
    setPalette(pal);
}

CExpButton* CFlowStagePanel::GetButton(int id) const {
    // The first button that carries the id is returned, or null when no button has it.
    for (CExpButton* b : m_all)
        if (b->property("flowId").toInt() == id) return b;
    return nullptr;
}

CExpButton* CFlowStagePanel::AddStep(QVBoxLayout* layout, const FlowStep& step, bool branch) {
    auto* b = new CExpButton(QString::fromUtf8(step.text), this);
    b->setObjectName(QStringLiteral("button%1").arg(step.id));
    b->setProperty("flowId", step.id);
    b->setProperty("flowMessage", step.message);
    b->multiline = true;
    // A two-line label gets 48 px and a one-line label gets 34; a null text counts as one line.
    b->setMinimumHeight(step.text && QString::fromUtf8(step.text).contains(QLatin1Char('\n')) ? 48 : 34);
    branch ? StyleBranch(b) : StyleStep(b);
    // The panel filters the button's events so that it can set the hot state on enter and leave.
    b->installEventFilter(this);
    b->setMouseTracking(true);
    layout->addWidget(b);
    m_all.push_back(b);
    // Only ordinary steps join m_steps, so branch buttons take no part in the latching in OnStep.
    if (!branch) m_steps.push_back(b);
    // The step is copied into the lambda because callers often pass a braced temporary or an
    // element of a local array.
    const FlowStep copy = step;
    connect(b, &QPushButton::clicked, this, [this, b, copy, branch] { OnStep(b, copy, branch); });
    return b;
}

// With no label this returns the 18 px arrow itself. With a label it returns a row holding a 30 px
// wide, 24 px arrow and the label, and callers name whatever is returned.
QWidget* CFlowStagePanel::AddArrow(QVBoxLayout* layout, const QString& label) {
    if (label.isEmpty()) {
        auto* arrow = new CFlowArrow(this);
        layout->addWidget(arrow);
        return arrow;
    }
    auto* row = new QWidget(this);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    auto* arrow = new CFlowArrow(row, 24);
    arrow->setFixedWidth(30);
    auto* text = new QLabel(label, row);
    h->addWidget(arrow);
    h->addWidget(text, 1);
    layout->addWidget(row);
    return row;
}

// inner must point to a writable pointer; it receives the group's layout, into which the caller
// puts the steps.
QGroupBox* CFlowStagePanel::AddGroup(QVBoxLayout* layout, int id, const QString& title, QVBoxLayout** inner) {
    auto* group = new QGroupBox(title, this);
    group->setObjectName(QStringLiteral("group%1").arg(id));
    *inner = new QVBoxLayout(group);
    (*inner)->setContentsMargins(6, 4, 6, 6);
    (*inner)->setSpacing(2);
    layout->addWidget(group);
    return group;
}

bool CFlowStagePanel::eventFilter(QObject* watched, QEvent* event) {
    auto* b = qobject_cast<CExpButton*>(watched);
    // Only enter and leave on step buttons are handled, and a repaint happens only when the hot
    // state actually changes.
    if (b && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        const bool over = event->type() == QEvent::Enter;
        if (b->hot != over) {
            b->hot = over;
            b->update();
        }
        b->setCursor(over ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    // The event is not consumed here; the base filter decides whether it goes on.
    return QWidget::eventFilter(watched, event);
}

void CFlowStagePanel::OnStep(CExpButton* button, const FlowStep& step, bool branch) {
    // The notify callback runs before the latching and before the message is sent.
    if (m_notify) m_notify();
    if (!branch) {
        for (CExpButton* b : m_steps) {
            // Latched and checked are set together on every ordinary step, so only the clicked one
            // stays on. A branch click unlatches only itself and leaves the other steps as they
            // were.
            b->latched = b == button;
            b->setChecked(b == button);
            b->update();
        }
    } else {
        button->latched = false;
        button->update();
    }
    // The second argument is always 0; the stage 3 branches, for example, send UM_FLOW_PAGE with 2
    // or 3.
    if (m_send) m_send(step.message, step.wParam, 0);
}

namespace {

// Every panel uses 10 px margins with 2 px spacing between its items.
QVBoxLayout* PanelLayout(QWidget* panel) {
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(2);
    return layout;
}

}  // namespace

CFlowStage1Dlg::CFlowStage1Dlg(QWidget* parent, MessageSender send, std::function<void()> notify)
    : CFlowStagePanel(parent, std::move(send), std::move(notify)) {
    setObjectName(QStringLiteral("dialog291"));
    QVBoxLayout* l = PanelLayout(this);
    const FlowStep steps[] = {
        {1002, "現場の設定", UM_CMD_COMMON_JOBSITE, 0},
        {1017, "設計基準", UM_CMD_COMMON_REFERENCE, 0},
        {1041, "設計震度", UM_CMD_COMMON_QUAKE, 0},
        {1040, "地形モデルの選択", UM_CMD_COMMON_MODEL_SELECT, 0},
    };
    // Arrows go only between steps, so n steps get n - 1 arrows.
    for (size_t i = 0; i < std::size(steps); ++i) {
        if (i > 0) AddArrow(l);
        AddStep(l, steps[i]);
    }
    l->addStretch(1);
}

CFlowStage2Dlg::CFlowStage2Dlg(QWidget* parent, MessageSender send, std::function<void()> notify)
    : CFlowStagePanel(parent, std::move(send), std::move(notify)) {
    setObjectName(QStringLiteral("dialog292"));
    QVBoxLayout* l = PanelLayout(this);
    const FlowStep steps[] = {
        {1003, "基礎地盤", UM_CMD_SIMPLE_GROUND, 0},   {1010, "堤体の選択", UM_CMD_SIMPLE_DAM_TYPE, 0},
        {1013, "堤体形状", UM_CMD_SIMPLE_DAM_BODY, 0}, {1004, "土質の特性値", UM_CMD_SIMPLE_SOIL, 0},
        {1014, "荷重", UM_CMD_SIMPLE_LOAD_OPEN, 0},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        if (i > 0) AddArrow(l);
        AddStep(l, steps[i]);
    }
    // After the five steps, one more arrow leads into the seepage-line group.
    AddArrow(l);
    QVBoxLayout* inner = nullptr;
    AddGroup(l, 1036, QStringLiteral("浸潤線編集"), &inner);
    AddStep(inner, {1006, "透水係数", UM_CMD_SIMPLE_SOAK_COEF, 0});
    AddArrow(inner);
    AddStep(inner, {1005, "水位と浸潤線", UM_CMD_SIMPLE_WATER_SOAK_OPEN, 0});
    l->addStretch(1);
}

CFlowStage3Dlg::CFlowStage3Dlg(QWidget* parent, MessageSender send, std::function<void()> notify)
    : CFlowStagePanel(parent, std::move(send), std::move(notify)) {
    setObjectName(QStringLiteral("dialog293"));
    QVBoxLayout* l = PanelLayout(this);
    const FlowStep steps[] = {
        {1038, "地形編集", UM_CMD_GENERAL_EDIT_TOPO_OPEN, 0},
        {1039, "地層認識", UM_CMD_GENERAL_POLYGON, 0},
        {1004, "土質の特性値", UM_CMD_GENERAL_SOIL, 0},
        {1014, "荷重", UM_CMD_GENERAL_LOAD_OPEN, 0},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        if (i > 0) AddArrow(l);
        AddStep(l, steps[i]);
    }
    // The labelled arrows name the two choices, and each branch button below them sends
    // UM_FLOW_PAGE with its page index.
    AddArrow(l, QStringLiteral("対策工する"))->setObjectName(QStringLiteral("label1072"));
    AddStep(l, {1066, "3: 対策工設定へ", UM_FLOW_PAGE, 2}, true);
    AddArrow(l, QStringLiteral("対策工しない"))->setObjectName(QStringLiteral("label1073"));
    AddStep(l, {1067, "4: 堤体モデルへ", UM_FLOW_PAGE, 3}, true);
    l->addStretch(1);
}

CFlowStage5Dlg::CFlowStage5Dlg(QWidget* parent, MessageSender send, std::function<void()> notify)
    : CFlowStagePanel(parent, std::move(send), std::move(notify)) {
    setObjectName(QStringLiteral("dialog352"));
    QVBoxLayout* l = PanelLayout(this);
    QVBoxLayout* inner = nullptr;
    AddGroup(l, 1052, QStringLiteral("盛土"), &inner);
    AddStep(inner, {1094, "地形設定", UM_CMD_GENERAL_BANK, 0});
    // The same inner pointer is reused for each group, since AddGroup overwrites it.
    AddGroup(l, 1068, QStringLiteral("地盤改良"), &inner);
    AddStep(inner, {1053, "領域設定", UM_CMD_GENERAL_IMPROVE_OPEN, 0});
    AddArrow(inner);
    AddStep(inner, {1054, "土質設定", UM_CMD_GENERAL_IMPROVE_SOIL, 0});
    AddGroup(l, 1069, QStringLiteral("ジオテキスタイル"), &inner);
    AddStep(inner, {1055, "設計条件", UM_CMD_GENERAL_GEOTEXT_CALC, 0});
    AddArrow(inner);
    AddStep(inner, {1056, "配置", UM_CMD_GENERAL_GEOTEXT_HAITI_OPEN, 0});
    AddArrow(inner);
    AddStep(inner, {1057, "材料設定", UM_CMD_GENERAL_GEOTEXT_PROP, 0});
    auto* note = new QLabel(QStringLiteral("※ベントナイトシートは\n    [4:堤体モデル] で設定"), this);
    note->setObjectName(QStringLiteral("label1073"));
    l->addWidget(note);
    l->addStretch(1);
}

CFlowStage6Dlg::CFlowStage6Dlg(QWidget* parent, MessageSender send, std::function<void()> notify)
    : CFlowStagePanel(parent, std::move(send), std::move(notify)) {
    setObjectName(QStringLiteral("dialog353"));
    QVBoxLayout* l = PanelLayout(this);
    AddStep(l, {1011, "基本堤体モデル\nとの対応", UM_CMD_GENERAL_CALIBRATE_OPEN, 0});
    AddArrow(l);
    AddStep(l, {1006, "透水係数", UM_CMD_DAM_SOAK_COEF, 0});
    AddArrow(l);
    AddStep(l, {1005, "水位と浸潤線", UM_CMD_DAM_WATER_SOAK_OPEN, 0});
    l->addStretch(1);
}

CFlowStage4Dlg::CFlowStage4Dlg(QWidget* parent, MessageSender send, std::function<void()> notify)
    : CFlowStagePanel(parent, std::move(send), std::move(notify)) {
    setObjectName(QStringLiteral("dialog294"));
    QVBoxLayout* l = PanelLayout(this);
    AddStep(l, {1090, "安定計算の条件", UM_CMD_CALC_PATTERN, 0});
    AddArrow(l);
    AddStep(l, {1091, "液状化時の設定", UM_CMD_CALC_LIQUID_OPEN, 0});
    AddArrow(l);
    QVBoxLayout* cover = nullptr;
    // The cover group is added first, so it sits above the body group in the layout.
    m_coverGroup = AddGroup(l, 1062, QStringLiteral("ベントナイト覆土照査"), &cover);
    m_bodyGroup = AddGroup(l, 1061, QStringLiteral("堤体安定性"), &m_bodyLayout);
    // m_plain holds the body steps without a group frame when the cover check is off.
    m_plain = new QWidget(this);
    m_plainLayout = new QVBoxLayout(m_plain);
    m_plainLayout->setContentsMargins(0, 0, 0, 0);
    m_plainLayout->setSpacing(2);
    l->addWidget(m_plain);
    // Array order 1090, 1091, 1092, 1093, 1085, 1086.
    m_bodyItems.push_back(AddStep(m_bodyLayout, {1092, "円弧すべり条件", UM_CMD_CALC_ARC_OPEN, 0}));
    m_bodyItems.push_back(AddArrow(m_bodyLayout));
    m_bodyItems.back()->setObjectName(QStringLiteral("picture1064"));
    m_bodyItems.push_back(AddStep(m_bodyLayout, {1093, "計算結果", UM_CMD_CALC_RESULT, 0}));
    AddStep(cover, {1085, "円弧すべり条件", UM_CMD_CALC_ARC_BENTONITE_OPEN, 0});
    AddArrow(cover)->setObjectName(QStringLiteral("picture1063"));
    AddStep(cover, {1086, "計算結果", UM_CMD_CALC_RESULT_BENTONITE, 0});
    l->addStretch(1);
    SetBentoniteMode(false);
}

void CFlowStage4Dlg::SetBentoniteMode(bool on) {
    // Calling again with the current mode changes nothing.
    if (on == m_bentonite) return;
    m_bentonite = on;
    // Without the cover-soil check the body steps move up into the place of the groups.
    QVBoxLayout* target = on ? m_bodyLayout : m_plainLayout;
    for (QWidget* w : m_bodyItems) {
        // The widget is reparented before it is added to the target layout, and it needs show()
        // because setParent hides it.
        w->setParent(on ? static_cast<QWidget*>(m_bodyGroup) : m_plain);
        target->addWidget(w);
        w->show();
    }
    // The two groups show only in bentonite mode, and the plain container shows only outside it.
    m_coverGroup->setVisible(on);
    m_bodyGroup->setVisible(on);
    m_plain->setVisible(!on);
}
