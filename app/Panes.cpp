/*
 * Builds the three dock panes, flow, case list and information, which turn clicks into messages
 * through the MessageSender they are given, while the frame pushes state back through setters.
 * CPaneFlow only docks a CPaneFlowDlg and forwards model, page and step calls to it. CPaneCase
 * docks a CPaneCaseDlg that holds one button per case. CPaneInfo shows the site and line names,
 * the design standard, the drawing-pattern combo, the normal and quake buttons and the coordinate
 * and status texts. Document content arrives through IDocumentCore in Refresh, SetCaseTitles and
 * MarkUsedCases.
 */
#include "app/Panes.h"

#include <algorithm>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/DocumentCore.h"
#include "app/FlowStagePanels.h"
#include "app/Messages.h"
#include "app/PaneFlowDlg.h"
#include "core/base/TextHelpers.h"
#include "core/model/SystemManage.h"
#include "platform/qt/QtDrawDevice.h"
#include "stage/controls/CExpButton.h"
#include "stage/controls/CExpStatic.h"

namespace {

// Gives the number of entries in the pattern combo for each design standard; an unknown standard
// gives 0 and so an empty combo. Standard 2 gives seven entries, named by GetWaterCaseName(2, 0)
// to (2, 6).
int PatternCount(int standard) {
    switch (standard) {
        case 0:
            return 5;
        case 1:
            return 4;
        case 2:
            return 7;
        default:
            return 0;
    }
}

// A small picture of one character for the bitmap buttons; pushed shows it shifted and darker.
QPixmap GlyphPixmap(const QString& glyph, const QColor& colour, bool down) {
    QPixmap pixmap(24, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour.darker(150), 1));
    p.setBrush(down ? colour.lighter(130) : colour.lighter(170));
    const int d = down ? 1 : 0;
    p.drawRoundedRect(QRectF(1 + d, 1 + d, 21, 21), 4, 4);
    // The face name passes through FamilyForFace to get the family that Qt draws with.
    QFont font(CQtDrawDevice::FamilyForFace(L"ＭＳ ゴシック"));
    font.setPixelSize(14);
    font.setBold(true);
    p.setFont(font);
    p.setPen(colour.darker(200));
    p.drawText(QRect(d, d, 24, 24), Qt::AlignCenter, glyph);
    return pixmap;
}

// Name of a design standard as the information pane shows it.
QString StandardName(int standard) {
    // Any other standard gives an empty name.
    switch (standard) {
        case 0:
            return QStringLiteral("ため池基準");
        case 1:
            return QStringLiteral("防災調整池");
        case 2:
            return QStringLiteral("フィルダム");
        default:
            return QString();
    }
}

}  // namespace

CPaneFlow::CPaneFlow(QWidget* parent, MessageSender send)
    : QDockWidget(QStringLiteral("フロー"), parent), m_send(std::move(send)) {
    setObjectName(QStringLiteral("pane241"));
    // m_buttonDown is read at each call, so it may be assigned after construction; the flow dialog
    // calls this before any message goes.
    m_dlg = new CPaneFlowDlg(this, m_send, [this] {
        if (m_buttonDown) m_buttonDown();
    });
    setWidget(m_dlg);
    setMinimumWidth(200);
}

void CPaneFlow::SetTerrainModel(int model) {
    m_dlg->SetTerrainModel(model);
}

int CPaneFlow::GetTerrainModel() const {
    return m_dlg->GetTerrainModel();
}

void CPaneFlow::ShowPage(int page) {
    m_dlg->SelectPage(page);
}

int CPaneFlow::GetCurrentPage() const {
    return m_dlg->GetCurrentPage();
}

void CPaneFlow::SetStepStates(bool liquid, bool bentonite, bool geotext,
                              const std::function<bool(int)>& available) {
    // First pass: each step is enabled by available applied to its flowMessage property, or
    // enabled outright when available is empty.
    for (CFlowStagePanel* panel : m_dlg->GetPanels())
        for (CExpButton* b : panel->GetSteps())
            b->setEnabled(!available || available(b->property("flowMessage").toInt()));
    CFlowStagePanel* calc = m_dlg->GetCalcPanel();
    CFlowStagePanel* measures = m_dlg->GetPanel(2);
    const std::pair<CExpButton*, bool> rules[] = {
        {calc->GetButton(1091), liquid},      {calc->GetButton(1085), bentonite},
        {calc->GetButton(1086), bentonite},   {measures->GetButton(1056), geotext},
        {measures->GetButton(1057), geotext},
    };
    // The rules can only disable. With liquid false, button 1091 of the calculation panel is off
    // whatever available said; with liquid true, it keeps the state from the first pass.
    for (const auto& [button, on] : rules)
        if (!on) button->setEnabled(false);
}

CPaneCase::CPaneCase(QWidget* parent, MessageSender send, std::function<bool(const QString&)> ask)
    : QDockWidget(QStringLiteral("ケース"), parent) {
    setObjectName(QStringLiteral("pane242"));
    m_dlg = new CPaneCaseDlg(this, std::move(send), std::move(ask));
    setWidget(m_dlg);
    setMinimumWidth(200);
}

CPaneCaseDlg::CPaneCaseDlg(QWidget* parent, MessageSender send, std::function<bool(const QString&)> ask)
    : QWidget(parent), m_send(std::move(send)), m_ask(std::move(ask)) {
    QWidget* body = this;
    body->setObjectName(QStringLiteral("dialog333"));
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);

    auto* top = new QHBoxLayout;
    auto* label = new CExpStatic(body);
    label->setText(QStringLiteral("一覧"));
    label->setFrameShape(QFrame::Box);
    label->setAutoFillBackground(true);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, QColor(175, 200, 226));
    label->setPalette(pal);
    top->addWidget(label, 1);
    // Builds one bitmap button in the top row; its size is fixed to that of the 24 by 24 glyph
    // picture.
    auto tool = [body, top](const QString& glyph, const QString& tip, QColor colour) {
        auto* b = new CExpButton(body);
        b->style = 7;
        b->toggle = false;
        b->useDisabledBitmap = false;
        b->bitmapNormal = GlyphPixmap(glyph, colour, false);
        b->bitmapDown = GlyphPixmap(glyph, colour, true);
        b->setFixedSize(b->bitmapNormal.size());
        b->setToolTip(tip);
        top->addWidget(b);
        return b;
    };
    m_info = tool(QStringLiteral("情"), QStringLiteral("ケース情報"), QColor(70, 130, 180));
    m_copy = tool(QStringLiteral("複"), QStringLiteral("ケースのコピー"), QColor(90, 150, 90));
    m_clear = tool(QStringLiteral("消"), QStringLiteral("ケースのクリア"), QColor(190, 90, 70));
    layout->addLayout(top);
    auto* line = new QFrame(body);
    line->setObjectName(QStringLiteral("line1025"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);

    // The case buttons sit in a scroll area whose widget resizes with it, so the list scrolls once
    // the pane is shorter than the buttons.
    auto* scroll = new QScrollArea(body);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget(scroll);
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // One button per case, labelled from 1 and named case1201 upward; the zero-based index i
    // travels in wParam.
    for (int i = 0; i < IDocumentCore::kCaseCount; ++i) {
        auto* b = new CExpButton(QStringLiteral("%1: ケース").arg(i + 1), list);
        b->setObjectName(QStringLiteral("case%1").arg(1201 + i));
        b->style = 5;
        b->toggle = true;
        b->hAlign = 0;
        b->faceColour = QColor(235, 249, 248);
        b->faceColour2 = QColor(128, 128, 128);
        b->latchedFaceColour = QColor(165, 253, 237);
        b->hotColour = QColor(255, 180, 50);
        b->highlightColour = QColor(255, 255, 255);
        b->lightColour = QColor(255, 255, 255);
        b->shadowColour = QColor(122, 122, 122);
        b->darkShadowColour = QColor(128, 128, 128);
        b->setFixedHeight(24);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setToolTip(b->text());
        // The frame makes the case active and then checks the button through SelectCase.
        connect(b, &QPushButton::clicked, this, [this, i] {
            if (m_send) m_send(UM_CASE_SELECT, static_cast<uintptr_t>(i), 0);
        });
        column->addWidget(b);
        m_cases.push_back(b);
    }
    column->addStretch(1);
    scroll->setWidget(list);
    layout->addWidget(scroll, 1);
    // The first case shows as selected before the frame sends any selection.
    m_cases[0]->latched = true;

    connect(m_info, &QPushButton::clicked, this, [this] {
        if (m_send) m_send(UM_CASE_INFO, 0, 0);
    });
    connect(m_copy, &QPushButton::clicked, this, [this] {
        if (m_send) m_send(UM_CASE_COPY, 0, 0);
    });
    connect(m_clear, &QPushButton::clicked, this, [this] { OnClear(); });
}

// Out-of-range indexes give null.
CExpButton* CPaneCaseDlg::GetCaseButton(int index) const {
    if (index < 0 || index >= static_cast<int>(m_cases.size())) return nullptr;
    return m_cases[static_cast<size_t>(index)];
}

void CPaneCaseDlg::OnClear() {
    // Without an ask callback, the case is cleared without confirmation; a refusal sends nothing.
    if (m_ask && !m_ask(QStringLiteral("現在選択されているケースをクリアしますか？"))) return;
    if (m_send) m_send(UM_CASE_CLEAR, 0, 0);
}

void CPaneCaseDlg::SetCaseTitles(const IDocumentCore& doc) {
    for (int i = 0; i < IDocumentCore::kCaseCount; ++i) {
        CExpButton* b = m_cases[static_cast<size_t>(i)];
        // Each title is the case number plus the document's case name.
        b->setText(QStringLiteral("%1: ").arg(i + 1) + QString::fromStdWString(doc.GetCaseName(i)));
        b->setToolTip(b->text());
    }
}

void CPaneCaseDlg::MarkUsedCases(IDocumentCore& doc) {
    for (int i = 0; i < IDocumentCore::kCaseCount; ++i) {
        CExpButton* b = m_cases[static_cast<size_t>(i)];
        // UpdateCaseUsed is called for each case, which is why the document is taken non-const.
        // The hot flag marks used cases, and only buttons whose flag changed repaint.
        const bool used = doc.UpdateCaseUsed(i);
        if (b->hot != used) {
            b->hot = used;
            b->update();
        }
    }
}

void CPaneCaseDlg::SelectCase(int index) {
    // Reselecting the current case, or passing an out-of-range index, sends nothing, so
    // UM_INFO_REFRESH goes once per real change, with the index in wParam.
    if (index == m_selected || index < 0 || index >= static_cast<int>(m_cases.size())) return;
    m_selected = index;
    for (int i = 0; i < static_cast<int>(m_cases.size()); ++i) {
        CExpButton* b = m_cases[static_cast<size_t>(i)];
        if (b->latched != (i == index)) {
            b->latched = i == index;
            b->update();
        }
    }
    if (m_send) m_send(UM_INFO_REFRESH, static_cast<uintptr_t>(index), 0);
}

CPaneInfo::CPaneInfo(QWidget* parent, MessageSender send)
    : QDockWidget(QStringLiteral("情報"), parent), m_send(std::move(send)) {
    setObjectName(QStringLiteral("pane240"));
    // Movable and floatable only, so the pane has no close button.
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    auto* body = new QWidget(this);
    auto* layout = new QHBoxLayout(body);
    layout->setContentsMargins(4, 2, 4, 2);
    m_picture = new QLabel(body);
    m_picture->setObjectName(QStringLiteral("picture1049"));
    layout->addWidget(m_picture);
    // Shows standard 1's name until the first Refresh.
    m_standardName = new QLabel(StandardName(1), body);
    m_standardName->setObjectName(QStringLiteral("name1050"));
    m_standardName->setAlignment(Qt::AlignCenter);
    m_standardName->setMinimumWidth(80);
    layout->addWidget(m_standardName);
    auto* names = new QVBoxLayout;
    m_site = new QLabel(body);
    m_line = new QLabel(body);
    names->addWidget(m_site);
    names->addWidget(m_line);
    layout->addLayout(names);
    layout->addWidget(new QLabel(QStringLiteral("描画条件:"), body));
    m_patterns = new QComboBox(body);
    m_patterns->setMinimumWidth(160);
    // The chosen pattern goes to the view, which shows it.
    connect(m_patterns, &QComboBox::currentIndexChanged, this, [this](int index) {
        // m_filling silences programmatic fills and selections; index -1 appears when the combo is
        // cleared.
        if (!m_filling && index >= 0 && m_patternTarget) m_patternTarget(index);
    });
    layout->addWidget(m_patterns);
    m_normal = new QToolButton(body);
    m_normal->setText(QStringLiteral("常時"));
    m_normal->setCheckable(true);
    m_quake = new QToolButton(body);
    m_quake->setText(QStringLiteral("地震"));
    m_quake->setCheckable(true);
    // The buttons tell the frame and mark themselves; the application-wide mode follows when
    // the frame sets it.
    connect(m_normal, &QToolButton::clicked, this, [this] {
        if (m_send) m_send(UM_RESULT_DRAW_MODE, 0, 0);
        CheckDrawButtons(0);
    });
    connect(m_quake, &QToolButton::clicked, this, [this] {
        if (m_send) m_send(UM_RESULT_DRAW_MODE, 0, 1);
        CheckDrawButtons(1);
    });
    layout->addWidget(m_normal);
    layout->addWidget(m_quake);
    auto* settings = new QToolButton(body);
    m_settings = settings;
    settings->setText(QStringLiteral("描画設定"));
    connect(settings, &QToolButton::clicked, this, [this] {
        if (m_send) m_send(UM_DRAW_SETTINGS, 0, 0);
    });
    layout->addWidget(settings);
    auto* help = new QToolButton(body);
    help->setObjectName(QStringLiteral("mouseHelpButton"));
    help->setText(QStringLiteral("?"));
    connect(help, &QToolButton::clicked, this, [this] {
        if (m_send) m_send(UM_MOUSE_HELP, 0, 0);
    });
    layout->addWidget(help);
    m_coordinate = new QLabel(body);
    m_coordinate->setMinimumWidth(180);
    m_coordinate->setFrameShape(QFrame::StyledPanel);
    layout->addWidget(m_coordinate);
    m_status = new QLabel(body);
    m_status->setFrameShape(QFrame::StyledPanel);
    // The rest of the pane, whatever the text: a long progress text would otherwise widen the
    // pane and with it the main window.
    m_status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(m_status, 1);
    setWidget(body);
    // "地震" is checked at creation; the application-wide mode is not touched.
    CheckDrawButtons(1);
}

// Names come from the document each time, and every refresh rebuilds the pattern list and sends
// the shown pattern to the target again.
void CPaneInfo::Refresh(const IDocumentCore& doc) {
    m_site->setText(QStringLiteral("現場名：") + QString::fromStdWString(doc.GetSiteName()));
    m_line->setText(QStringLiteral("測線名：") + QString::fromStdWString(doc.GetLineName()));
    FillPatternCombo(doc.GetDesignStandard(), doc.GetShownPattern());
}

// Example: standard 1 with pattern 9 fills four entries and clamps the pattern to 3. It selects
// that entry quietly, then passes 3 to the target directly, because the combo's own signal was
// silenced.
void CPaneInfo::FillPatternCombo(int standard, int pattern) {
    m_filling = true;
    m_patterns->clear();
    for (int i = 0; i < PatternCount(standard); ++i)
        m_patterns->addItem(QString::fromStdWString(GetWaterCaseName(standard, i)));
    m_filling = false;
    m_standardName->setText(StandardName(standard));
    // Standards 1 and 2 have glyphs of their own; 0 and any unknown standard share the last one.
    m_picture->setPixmap(GlyphPixmap(standard == 1   ? QStringLiteral("調")
                                     : standard == 2 ? QStringLiteral("ダ")
                                                     : QStringLiteral("池"),
                                     QColor(70, 130, 180), false));
    const int count = m_patterns->count();
    // A standard without patterns leaves the shown pattern alone.
    if (count == 0) return;
    const int selection = std::clamp(pattern, 0, count - 1);
    SelectPattern(selection);
    if (m_patternTarget) m_patternTarget(selection);
}

QString CPaneInfo::GetSiteText() const {
    return m_site->text();
}

QString CPaneInfo::GetLineText() const {
    return m_line->text();
}

QString CPaneInfo::GetStandardName() const {
    return m_standardName->text();
}

void CPaneInfo::SelectPattern(int index) {
    // Selects without notifying the pattern target; an empty combo is left as it is, and indexes
    // are clamped into range.
    const int count = m_patterns->count();
    if (count == 0) return;
    m_filling = true;
    m_patterns->setCurrentIndex(std::clamp(index, 0, count - 1));
    m_filling = false;
}

int CPaneInfo::GetSelectedPattern() const {
    return m_patterns->currentIndex();
}

void CPaneInfo::CheckDrawButtons(int mode) {
    // Any nonzero mode counts as 1. The two buttons are kept exclusive here, not by a button
    // group.
    m_drawMode = mode == 0 ? 0 : 1;
    m_normal->setChecked(mode == 0);
    m_quake->setChecked(mode != 0);
}

void CPaneInfo::SetDrawMode(int mode) {
    CheckDrawButtons(mode);
    // Only here does the application-wide mode change; CheckDrawButtons alone just marks the
    // buttons.
    SystemManage::SetDrawMode(mode);
}

void CPaneInfo::SetSettingsEnabled(bool enabled) {
    m_settings->setEnabled(enabled);
}

void CPaneInfo::SetStatusText(const QString& text) {
    m_status->setText(text);
}

QString CPaneInfo::GetStatusText() const {
    return m_status->text();
}

void CPaneInfo::SetCoordinateText(const QString& text) {
    m_coordinate->setText(text);
}

QString CPaneInfo::GetCoordinateText() const {
    return m_coordinate->text();
}
