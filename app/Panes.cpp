#include "app/Panes.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/DocumentCore.h"
#include "app/Messages.h"
#include "core/geometry/TextHelpers.h"

namespace {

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

}  // namespace

CPaneFlow::CPaneFlow(QWidget* parent, MessageSender send)
    : QDockWidget(QStringLiteral("フロー"), parent), m_send(std::move(send)) {
    setObjectName(QStringLiteral("pane241"));
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    m_label = new QLabel(body);
    m_label->setWordWrap(true);
    m_label->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    layout->addWidget(m_label, 1);
    setWidget(body);
    setMinimumWidth(200);
    ShowPage(0);
}

void CPaneFlow::SetTerrainModel(int model) {
    m_model = model;
    ShowPage(m_page);
}

void CPaneFlow::ShowPage(int page) {
    m_page = page;
    m_label->setText(m_model == 0 ? QStringLiteral("簡易地形モデル") : QStringLiteral("詳細地形モデル"));
}

CPaneCase::CPaneCase(QWidget* parent, MessageSender send)
    : QDockWidget(QStringLiteral("ケース"), parent), m_send(std::move(send)) {
    setObjectName(QStringLiteral("pane242"));
    m_list = new QListWidget(this);
    for (int i = 0; i < IDocumentCore::kCaseCount; ++i)
        m_list->addItem(QStringLiteral("ケース%1").arg(i + 1));
    m_list->setCurrentRow(0);
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (m_send) m_send(UM_CASE_SELECT, static_cast<uintptr_t>(m_list->row(item)), 0);
    });
    setWidget(m_list);
    setMinimumWidth(200);
}

void CPaneCase::SetCaseTitles(const IDocumentCore& doc) {
    for (int i = 0; i < IDocumentCore::kCaseCount; ++i) {
        const QString title = QString::fromStdWString(doc.GetCaseTitle(i));
        QString text = QStringLiteral("ケース%1").arg(i + 1);
        if (!title.isEmpty()) text += QStringLiteral("  ") + title;
        m_list->item(i)->setText(text);
    }
}

void CPaneCase::MarkUsedCases(const IDocumentCore& doc) {
    for (int i = 0; i < IDocumentCore::kCaseCount; ++i) {
        QFont font = m_list->item(i)->font();
        font.setBold(doc.IsCaseUsed(i));
        m_list->item(i)->setFont(font);
    }
}

void CPaneCase::SelectCase(int index) {
    if (index >= 0 && index < m_list->count()) m_list->setCurrentRow(index);
}

int CPaneCase::GetSelectedCase() const {
    return m_list->currentRow();
}

CPaneInfo::CPaneInfo(QWidget* parent, MessageSender send)
    : QDockWidget(QStringLiteral("情報"), parent), m_send(std::move(send)) {
    setObjectName(QStringLiteral("pane240"));
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    auto* body = new QWidget(this);
    auto* layout = new QHBoxLayout(body);
    layout->setContentsMargins(4, 2, 4, 2);
    m_patterns = new QComboBox(body);
    m_patterns->setMinimumWidth(160);
    connect(m_patterns, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!m_filling && index >= 0 && m_send) m_send(UM_DRAW_CONDITION, static_cast<uintptr_t>(index), 0);
    });
    layout->addWidget(m_patterns);
    m_normal = new QToolButton(body);
    m_normal->setText(QStringLiteral("常時"));
    m_normal->setCheckable(true);
    m_quake = new QToolButton(body);
    m_quake->setText(QStringLiteral("地震時"));
    m_quake->setCheckable(true);
    connect(m_normal, &QToolButton::clicked, this, [this] {
        SetDrawMode(0);
        if (m_send) m_send(UM_RESULT_DRAW_MODE, 0, 0);
    });
    connect(m_quake, &QToolButton::clicked, this, [this] {
        SetDrawMode(1);
        if (m_send) m_send(UM_RESULT_DRAW_MODE, 0, 1);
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
    layout->addWidget(m_status, 1);
    setWidget(body);
    SetDrawMode(0);
}

void CPaneInfo::Refresh(const IDocumentCore& doc) {
    m_filling = true;
    m_patterns->clear();
    const int standard = doc.GetDesignStandard();
    for (int i = 0; i < PatternCount(standard); ++i)
        m_patterns->addItem(QString::fromStdWString(GetWaterCaseName(standard, i)));
    m_filling = false;
    SelectPattern(doc.GetShownPattern());
}

void CPaneInfo::SelectPattern(int index) {
    const int count = m_patterns->count();
    if (count == 0) return;
    m_filling = true;
    m_patterns->setCurrentIndex(std::clamp(index, 0, count - 1));
    m_filling = false;
}

int CPaneInfo::GetSelectedPattern() const {
    return m_patterns->currentIndex();
}

void CPaneInfo::SetDrawMode(int mode) {
    m_drawMode = mode;
    m_normal->setChecked(mode == 0);
    m_quake->setChecked(mode == 1);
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
