/*
 * Shows the circular slips found inside the cover soil, with one list page per pattern except the
 * last, radios for which circles the view draws, the condition buttons, slice information and a
 * close button. The constructor builds the widgets, then InitDialog reads the case's result record
 * to add pages, pick the opening tab and check a radio. The handlers work through the shared page
 * base and the record's bentonite display key. Close stores the page choices, clears the point
 * slide and asks for a redraw, and RunModal reports 1 whatever exec returns.
 */
#include "stage/results/CCmdResultBentoniteInternalDlg.h"

#include <algorithm>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/case/CCase.h"
#include "core/results/CPrmResult.h"
#include "stage/results/CCmdResultChildDlg.h"
#include "stage/results/ResultDialogParts.h"

namespace {
// The list side of this dialog: InitDialog writes it into the general show key, and ListSide hands
// it to the page base.
constexpr int SET = CPrmResult::SET_INTERNAL;
}  // namespace

CCmdResultBentoniteInternalDlg::CCmdResultBentoniteInternalDlg(CManageCore* core, CCase* activeCase,
                                                               ResultMessageSender send, QWidget* parent)
    : CResultPagesDlg(core, activeCase, std::move(send), parent) {
    setWindowTitle(QStringLiteral("計算結果 (ベントナイトシート覆土照査・円弧すべり)"));
    setObjectName(QStringLiteral("7055"));
    Build();
    InitDialog();
}

CCmdResultBentoniteInternalDlg::~CCmdResultBentoniteInternalDlg() = default;

// Returns the bentonite key, not the general one, so the display choices made here are written to
// m_ShowKeyBentonite.
CResultShowKey& CCmdResultBentoniteInternalDlg::ShownKey() const {
    return Result().m_ShowKeyBentonite;
}

int CCmdResultBentoniteInternalDlg::ListSide() const {
    return SET;
}

void CCmdResultBentoniteInternalDlg::SetSliceAvailable(bool available) {
    m_slice->setEnabled(available);
}

// Ids 7215 to 7217 map in order onto the three display radios; any other id gives null.
QRadioButton* CCmdResultBentoniteInternalDlg::Radio(int id) const {
    return id >= 7215 && id <= 7217 ? m_display[id - 7215] : nullptr;
}

void CCmdResultBentoniteInternalDlg::Build() {
    auto* root = new QVBoxLayout(this);
    AddTabs(root);

    auto* choices = new QHBoxLayout;
    auto* displayBox = new QGroupBox(QStringLiteral("選択・表示"), this);
    auto* displayLayout = new QVBoxLayout(displayBox);
    AddCircleDisplay(displayBox, displayLayout);
    choices->addWidget(displayBox);
    choices->addWidget(MakeDrawModeBox(), 0, Qt::AlignTop);

    auto* commands = new QVBoxLayout;
    AddConditionButtons(commands);
    Button(7173)->hide();  // the cover soil has no contours of its own
    commands->addStretch(1);
    choices->addLayout(commands);
    choices->addStretch(1);
    root->addLayout(choices);

    auto* bottom = new QHBoxLayout;
    AddSliceAndCopy(bottom);
    bottom->addStretch(1);
    auto* close = MakeResultButton(this, QStringLiteral("閉じる"), 1);
    bottom->addWidget(close);
    root->addLayout(bottom);
    connect(close, &QPushButton::clicked, this, &CCmdResultBentoniteInternalDlg::accept);
}

void CCmdResultBentoniteInternalDlg::InitDialog() {
    m_initialising = true;
    // Without a case no pages are added and nothing is selected or sized.
    if (m_case == nullptr) return;
    CPrmResult& r = Result();
    // Drops any point slide left from an earlier view before the pages are built.
    r.SetPointSlide(nullptr, nullptr);
    const int standard = m_case->m_PrmReference.m_nStandard;
    // The pattern count is capped at CRepPoint::PATTERN_COUNT, and the pages are one fewer, never
    // negative: 5 patterns give 4 pages, and 0 patterns give 0 pages.
    const int patterns = std::min(m_case->m_PrmReference.GetCalcPatternSize(), int(CRepPoint::PATTERN_COUNT));
    const int pageCount = std::max(patterns - 1, 0);
    r.m_ShowKey.side = SET;
    // Stored values 0 to 2 pick the radio; any other value leaves the radios as built.
    const int display = r.m_ShowKeyBentonite.allCircles;
    if (display >= 0 && display < 3) m_display[display]->setChecked(true);

    for (int i = 0; i < pageCount; ++i)
        AddPage(i, standard);

    if (r.m_nShowTab >= 0 && pageCount > 0) {
        // The remembered tab is clamped to the last pattern, and that pattern has no page, so it
        // falls back to page 0: with 5 patterns, tab 7 becomes 4, which is not below 4, so page 0
        // opens; tab 2 opens page 2.
        const int shown = std::min(r.m_nShowTab, patterns - 1);
        OpenAtTab(shown < pageCount ? shown : 0);
    }

    RefreshPages();
    ShowCurrentPage();
    UpdateDrawModeButtons();
    // A first circle is selected only when the current pattern has a page of its own.
    if (m_currentPattern < pageCount) SelectFirstCircle();
    Send(ResultMessage::UM_REDRAW);

    // Only the height follows the engineer; the width stays as opened.
    resize(std::max(sizeHint().width(), 900), std::max(sizeHint().height(), 520));
    // With the minimum equal to the opened size and the maximum width the same, the width is fixed
    // while the height can grow by up to 1000 pixels.
    setMinimumSize(size());
    setMaximumSize(size().width(), size().height() + 1000);
    m_initialising = false;
}

void CCmdResultBentoniteInternalDlg::RefreshPages() {
    if (m_case == nullptr) return;
    RefreshResultPages(Result(), m_pages, true);
}

void CCmdResultBentoniteInternalDlg::OnMinFs() {
    // Has the result record reset its internal selection, then rebuilds the pages so the lists
    // show that selection.
    Result().GetMinFsResetInternal();
    RefreshPages();
}

void CCmdResultBentoniteInternalDlg::OnSliceInfo() {
    if (m_case == nullptr) return;
    if (!IsLineShown(QStringLiteral("スライス情報"))) return;
    const ResultSubDialogRunner& run = GetSubDialog(ResultSubDialog::SliceInfo);
    if (!run) return;
    // The current pattern goes into the general show key first, because the slice sub-dialog works
    // from that key.
    Result().m_ShowKey.pattern = m_currentPattern;
    run(SubDialogContext(ActiveRow(), Result().m_ShowKey.GetDrawMode()));
}

void CCmdResultBentoniteInternalDlg::Close() {
    // m_closed makes the close work run once, however many paths reach it.
    if (m_closed) return;
    m_closed = true;
    if (m_case != nullptr) {
        // Page choices are stored under the standard of the record's reference settings.
        StorePageChoices(Result().m_Reference.m_nStandard);
        Result().SetPointSlide(nullptr, nullptr);
    }
    Send(ResultMessage::UM_REDRAW);
    QDialog::accept();
}

int CCmdResultBentoniteInternalDlg::RunModal() {
    exec();
    // The result of exec is ignored, so the opener always sees 1 and keeps the display choices
    // made here.
    return 1;
}
