#include "stage/results/CCmdResultBentoniteInternalDlg.h"

#include <algorithm>

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/results/CPrmResult.h"
#include "stage/controls/CExpButton.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/StageHelpers.h"
#include "stage/controls/UiService.h"
#include "stage/results/CCmdResultChildDlg.h"
#include "stage/results/CCmdResultDlg.h"
#include "stage/results/CResultListGrid.h"
#include "stage/results/ResultDialogParts.h"

namespace {
constexpr int SET = CPrmResult::SET_INTERNAL;
}  // namespace

CCmdResultBentoniteInternalDlg::CCmdResultBentoniteInternalDlg(CManageCore* core, CCase* activeCase,
                                                               ResultMessageSender send, QWidget* parent)
    : QDialog(parent), m_core(core), m_case(activeCase), m_send(std::move(send)) {
    if (m_case == nullptr && core != nullptr) m_case = core->m_CaseArray.GetActiveCase();
    setWindowTitle(QStringLiteral("計算結果 (ベントナイトシート覆土照査・円弧すべり)"));
    setObjectName(QStringLiteral("7055"));
    Build();
    InitDialog();
}

CCmdResultBentoniteInternalDlg::~CCmdResultBentoniteInternalDlg() = default;

CPrmResult& CCmdResultBentoniteInternalDlg::Result() const {
    return m_case->m_PrmResult;
}

void CCmdResultBentoniteInternalDlg::Send(int message, uintptr_t wParam, intptr_t lParam) const {
    if (m_send) m_send(message, wParam, lParam);
}

QPushButton* CCmdResultBentoniteInternalDlg::Button(int id) const {
    return findChild<QPushButton*>(QString::number(id));
}

QRadioButton* CCmdResultBentoniteInternalDlg::Radio(int id) const {
    return id >= 7215 && id <= 7217 ? m_display[id - 7215] : nullptr;
}

CCmdResultChildDlg* CCmdResultBentoniteInternalDlg::GetPage(int pattern) const {
    return pattern >= 0 && pattern < GetPageCount() ? m_pages[static_cast<size_t>(pattern)] : nullptr;
}

void CCmdResultBentoniteInternalDlg::Build() {
    auto* root = new QVBoxLayout(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("7176"));
    root->addWidget(m_tabs, 1);

    auto* choices = new QHBoxLayout;
    auto* displayBox = new QGroupBox(QStringLiteral("選択・表示"), this);
    auto* displayLayout = new QVBoxLayout(displayBox);
    const QString displayTexts[3] = {QStringLiteral("選択円弧のみ表示"), QStringLiteral("すべり面を全表示"),
                                     QStringLiteral("半径線も全表示")};
    auto* displayGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        m_display[i] = new QRadioButton(displayTexts[i], displayBox);
        m_display[i]->setObjectName(QString::number(7215 + i));
        displayGroup->addButton(m_display[i], i);
        displayLayout->addWidget(m_display[i]);
    }
    choices->addWidget(displayBox);

    auto* drawBox = new QGroupBox(QStringLiteral("描画条件"), this);
    auto* drawLayout = new QHBoxLayout(drawBox);
    m_normal = new CExpButton(QStringLiteral("常時"), drawBox);
    m_normal->setObjectName(QStringLiteral("7201"));
    m_quake = new CExpButton(QStringLiteral("地震"), drawBox);
    m_quake->setObjectName(QStringLiteral("7202"));
    for (CExpButton* b : {m_normal, m_quake}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(56);
        b->toggle = true;
        drawLayout->addWidget(b);
    }
    choices->addWidget(drawBox, 0, Qt::AlignTop);

    auto* commands = new QVBoxLayout;
    commands->addWidget(MakeResultButton(this, QStringLiteral("表示条件"), 7172));
    auto* contour = MakeResultButton(this, QStringLiteral("等値線設定"), 7173);
    contour->hide();  // the cover soil has no contours of its own
    commands->addWidget(contour);
    commands->addWidget(MakeResultButton(this, QStringLiteral("MinFs選択"), 7219));
    commands->addStretch(1);
    choices->addLayout(commands);
    choices->addStretch(1);
    root->addLayout(choices);

    auto* bottom = new QHBoxLayout;
    m_slice = MakeResultButton(this, QStringLiteral("スライス情報"), 7174);
    bottom->addWidget(m_slice);
    auto* copy = MakeResultCopyButton(this);
    bottom->addWidget(copy);
    bottom->addStretch(1);
    auto* close = MakeResultButton(this, QStringLiteral("閉じる"), 1);
    bottom->addWidget(close);
    root->addLayout(bottom);

    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (!m_initialising) OnTabChange(index);
    });
    connect(m_normal, &QPushButton::clicked, this, [this] { OnDrawMode(0); });
    connect(m_quake, &QPushButton::clicked, this, [this] { OnDrawMode(1); });
    connect(displayGroup, &QButtonGroup::idClicked, this, [this](int) {
        int checked = -1;
        for (int i = 0; i < 3; ++i) {
            if (m_display[i]->isChecked()) checked = i;
        }
        OnCircleDisplay(checked);
    });
    connect(Button(7172), &QPushButton::clicked, this, &CCmdResultBentoniteInternalDlg::OnShowCondition);
    connect(contour, &QPushButton::clicked, this, &CCmdResultBentoniteInternalDlg::OnContourSetting);
    connect(Button(7219), &QPushButton::clicked, this, &CCmdResultBentoniteInternalDlg::OnMinFs);
    connect(m_slice, &QPushButton::clicked, this, &CCmdResultBentoniteInternalDlg::OnSliceInfo);
    connect(copy, &QPushButton::clicked, this, &CCmdResultBentoniteInternalDlg::OnCopy);
    connect(close, &QPushButton::clicked, this, &CCmdResultBentoniteInternalDlg::accept);
}

void CCmdResultBentoniteInternalDlg::InitDialog() {
    m_initialising = true;
    if (m_case == nullptr) return;
    CPrmResult& r = Result();
    r.SetPointSlide(nullptr, nullptr);
    const int standard = m_case->m_PrmReference.m_nStandard;
    const int patterns = std::min(m_case->m_PrmReference.GetCalcPatternSize(), int(CRepPoint::PATTERN_COUNT));
    const int pageCount = std::max(patterns - 1, 0);
    r.m_ShowKey.side = SET;
    const int display = r.m_ShowKeyBentonite.allCircles;
    if (display >= 0 && display < 3) m_display[display]->setChecked(true);

    for (int i = 0; i < pageCount; ++i) {
        CCmdResultChildDlg* page = MakeResultPage(m_tabs, m_core, m_case, i, standard, m_send);
        m_tabs->addTab(page, QString::fromStdWString(GetCaseTitle(standard, i)));
        m_pages.push_back(page);
    }

    if (r.m_nShowTab >= 0 && pageCount > 0) {
        int shown = std::min(r.m_nShowTab, patterns - 1);
        if (shown >= pageCount) shown = 0;
        m_tabs->setCurrentIndex(shown);
        m_currentPattern = shown;
        r.m_ShowKey.pattern = shown;
        r.m_ShowKeyBentonite.pattern = shown;
        Send(ResultMessage::UM_RESULT_CONDITION, static_cast<uintptr_t>(shown));
        Send(ResultMessage::UM_REDRAW);
    }

    RefreshPages();
    ShowCurrentPage();
    UpdateDrawModeButtons();

    if (m_currentPattern < pageCount) {
        const CRepPointSerial& list = r.GetRepMesh(SET)->lists[m_currentPattern];
        if (list.GetSize() > 0) {
            CRepPoint* first = list.GetAt(0);
            r.SetPointSlide(first, &first->slipLines[m_currentPattern]);
        }
    }
    Send(ResultMessage::UM_REDRAW);

    // Only the height follows the engineer; the width stays as opened.
    resize(std::max(sizeHint().width(), 900), std::max(sizeHint().height(), 520));
    setMinimumSize(size());
    setMaximumSize(size().width(), size().height() + 1000);
    m_initialising = false;
}

void CCmdResultBentoniteInternalDlg::RefreshPages() {
    if (m_case == nullptr) return;
    RefreshResultPages(Result(), m_pages, true);
}

void CCmdResultBentoniteInternalDlg::ShowCurrentPage() {
    if (m_currentPattern >= 0 && m_currentPattern < m_tabs->count() &&
        m_tabs->currentIndex() != m_currentPattern) {
        const bool initialising = m_initialising;
        m_initialising = true;
        m_tabs->setCurrentIndex(m_currentPattern);
        m_initialising = initialising;
    }
    const CCmdResultChildDlg* page = GetPage(m_currentPattern);
    m_slice->setEnabled(page != nullptr && page->Grid()->GetMaxRows() > 0);
}

void CCmdResultBentoniteInternalDlg::UpdateDrawModeButtons() {
    const bool normal = Result().m_ShowKeyBentonite.GetDrawMode() == 0;
    m_normal->latched = normal;
    m_quake->latched = !normal;
    m_normal->update();
    m_quake->update();
}

int CCmdResultBentoniteInternalDlg::ActiveRow() const {
    const CCmdResultChildDlg* page = GetPage(m_currentPattern);
    return page != nullptr ? page->Grid()->GetActiveRow() : 0;
}

void CCmdResultBentoniteInternalDlg::SyncSelectedCircle(bool keep) {
    const int n = SelectListCircle(Result(), SET, m_currentPattern, GetPage(m_currentPattern), keep);
    if (!keep) Send(ResultMessage::UM_REDRAW);
    m_slice->setEnabled(n > 0);
}

void CCmdResultBentoniteInternalDlg::OnTabChange(int pattern) {
    if (pattern == m_currentPattern || pattern < 0 || pattern >= GetPageCount()) return;
    CPrmResult& r = Result();
    m_currentPattern = pattern;
    r.m_ShowKeyBentonite.pattern = pattern;
    // The pages read the pattern of the normal key when they sort.
    r.m_ShowKey.pattern = pattern;
    ShowCurrentPage();
    SyncSelectedCircle(false);
    m_case->m_PrmCalc.m_nShowPattern = pattern;
    Send(ResultMessage::UM_RESULT_CONDITION, static_cast<uintptr_t>(pattern));
    Send(ResultMessage::UM_REDRAW);
}

void CCmdResultBentoniteInternalDlg::OnDrawMode(int mode) {
    Result().m_ShowKey.SetDrawMode(mode);
    Result().m_ShowKeyBentonite.SetDrawMode(mode);
    UpdateDrawModeButtons();
    Send(ResultMessage::UM_REDRAW);
}

void CCmdResultBentoniteInternalDlg::OnCircleDisplay(int mode) {
    Result().m_ShowKeyBentonite.allCircles = mode;
    Send(ResultMessage::UM_REDRAW);
}

void CCmdResultBentoniteInternalDlg::OnMinFs() {
    Result().GetMinFsResetInternal();
    RefreshPages();
}

void CCmdResultBentoniteInternalDlg::OnShowCondition() {
    const ResultSubDialogRunner& run = CCmdResultDlg::GetSubDialog(ResultSubDialog::ShowCondition);
    if (!run || m_case == nullptr) return;
    const int answer =
        run({m_core, m_case, SET, ActiveRow(), Result().m_ShowKeyBentonite.GetDrawMode(), this, m_send});
    if (answer != 1) return;
    RefreshPages();
    SyncSelectedCircle(true);
    Result().CreateAllContour();
    Send(ResultMessage::UM_STATUS_TEXT, 0, 0);
    m_contoursChanged = true;
    Send(ResultMessage::UM_REDRAW);
}

void CCmdResultBentoniteInternalDlg::OnContourSetting() {
    const ResultSubDialogRunner& run = CCmdResultDlg::GetSubDialog(ResultSubDialog::Contour);
    if (!run || m_case == nullptr) return;
    const int answer =
        run({m_core, m_case, SET, ActiveRow(), Result().m_ShowKeyBentonite.GetDrawMode(), this, m_send});
    if (answer == 0) return;
    if (answer != 2) {
        Result().CreateAllContour();
        Send(ResultMessage::UM_STATUS_TEXT, 0, 0);
    }
    m_contoursChanged = true;
    Send(ResultMessage::UM_REDRAW);
}

void CCmdResultBentoniteInternalDlg::OnSliceInfo() {
    if (m_case == nullptr) return;
    const CCompoundLine* line = Result().m_pShowLine;
    if (line == nullptr || line->GetSize() < 2) {
        GetUiService().MessageBox(this, QStringLiteral("すべり線情報が存在しません。"),
                                  QStringLiteral("スライス情報"), IUiService::Icon::Information);
        return;
    }
    const ResultSubDialogRunner& run = CCmdResultDlg::GetSubDialog(ResultSubDialog::SliceInfo);
    if (!run) return;
    Result().m_ShowKey.pattern = m_currentPattern;
    run({m_core, m_case, SET, ActiveRow(), Result().m_ShowKey.GetDrawMode(), this, m_send});
}

void CCmdResultBentoniteInternalDlg::OnCopy() {
    if (const CCmdResultChildDlg* page = GetPage(m_currentPattern)) CopyToClipboard(page->GetClipboardText());
}

void CCmdResultBentoniteInternalDlg::Close() {
    if (m_closed) return;
    m_closed = true;
    if (m_case != nullptr) {
        CPrmResult& r = Result();
        StoreResultPageSorts(r, r.m_Reference.m_nStandard, m_pages);
        r.m_nShowTab = m_currentPattern;
        r.SetPointSlide(nullptr, nullptr);
    }
    Send(ResultMessage::UM_REDRAW);
    QDialog::accept();
}

void CCmdResultBentoniteInternalDlg::accept() {
    Close();
}

void CCmdResultBentoniteInternalDlg::reject() {
    // The close box keeps the choices as the close button does.
    Close();
}

void CCmdResultBentoniteInternalDlg::keyPressEvent(QKeyEvent* event) {
    // Esc is no dialog key here.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

int CCmdResultBentoniteInternalDlg::RunModal() {
    exec();
    return 1;
}
