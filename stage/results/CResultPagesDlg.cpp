/*
 * Builds the controls shared by the result list pages and routes their clicks: the tabs, the
 * drawn-state buttons, the circle display choices and the buttons that open sub-dialogs. The
 * sub-dialogs live in one static table of runners, built on first use and replaceable through
 * SetSubDialog. Each handler fetches its runner, builds a context from the current pattern and
 * active row, and acts only on the runner's answer. The current pattern is kept in
 * m_currentPattern, copied into both the normal display key and the shown key, and then announced
 * to the main window with UM_RESULT_CONDITION and UM_REDRAW. m_initialising mutes tab changes
 * while the tabs are built or switched by the code itself, and m_running blocks closing.
 */
#include "stage/results/CResultPagesDlg.h"

#include <array>

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "core/case/CCase.h"
#include "core/results/CPrmResult.h"
#include "stage/controls/CExpButton.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/StageHelpers.h"
#include "stage/controls/UiService.h"
#include "stage/print/CCadExportDlg.h"
#include "stage/print/CPrintEntryDlg.h"
#include "stage/print/CPrintResultEntryDlg.h"
#include "stage/results/CCmdGeotextResultDetailDlg.h"
#include "stage/results/CCmdResultChildDlg.h"
#include "stage/results/CCmdResultContourDlg.h"
#include "stage/results/CCmdResultShowInfoDlg.h"
#include "stage/results/CCmdSliceDlg.h"
#include "stage/results/CResultListGrid.h"
#include "stage/results/ResultDialogParts.h"

namespace {
using ResultSubDialogRunners = std::array<ResultSubDialogRunner, static_cast<size_t>(ResultSubDialog::Count)>;

// The table is built once by the lambda below on the first call, so every later caller reads and
// may overwrite the same six runners.
ResultSubDialogRunners& SubDialogs() {
    static ResultSubDialogRunners runners = [] {
        ResultSubDialogRunners built;
        // The dialogs that exist; the others are registered as they come.
        built[static_cast<size_t>(ResultSubDialog::Cad)] = [](const ResultSubDialogContext& c) {
            CCadExportDlg dlg(c.core, c.activeCase, c.parent);
            return dlg.RunModal();
        };
        built[static_cast<size_t>(ResultSubDialog::Print)] = [](const ResultSubDialogContext& c) {
            CPrintResultEntryDlg dlg(c.core, c.activeCase, c.side, c.row, c.send, c.parent);
            return dlg.RunModal();
        };
        built[static_cast<size_t>(ResultSubDialog::ShowCondition)] = [](const ResultSubDialogContext& c) {
            // The show-condition dialog receives only a bool saying whether this dialog's list
            // side is the internal set.
            CCmdResultShowInfoDlg dlg(c.activeCase, c.side == CPrmResult::SET_INTERNAL, c.send, c.parent);
            return dlg.RunModal();
        };
        built[static_cast<size_t>(ResultSubDialog::Contour)] = [](const ResultSubDialogContext& c) {
            CCmdResultContourDlg dlg(c.activeCase, c.send, c.parent);
            return dlg.RunModal();
        };
        built[static_cast<size_t>(ResultSubDialog::SliceInfo)] = [](const ResultSubDialogContext& c) {
            // Its "印刷" opens the slice-table print selection, which asks the main window to print.
            CCmdSliceDlg::SetSlicePrint([send = c.send](const SlicePrintContext& p) {
                // The print callback is installed just for the life of this slice dialog and
                // cleared once exec returns, so a print request made outside that window finds no
                // callback.
                CPrintEntryDlg print(p.core, p.activeCase, p.side, p.position, send, p.parent);
                print.exec();
            });
            CCmdSliceDlg dlg(c.core, c.activeCase, c.side, c.row, c.drawMode, c.send, c.parent);
            // Accepted maps to 1, the same OK code the other runners use; any other outcome gives
            // 0.
            const int result = dlg.exec() == QDialog::Accepted ? 1 : 0;
            CCmdSliceDlg::SetSlicePrint(nullptr);
            return result;
        };
        built[static_cast<size_t>(ResultSubDialog::GeotextDetail)] = [](const ResultSubDialogContext& c) {
            // The stage hands over the zero-based position of the circle.
            CCmdGeotextResultDetailDlg dlg(c.core, c.activeCase, c.side, c.row, c.drawMode, c.send, c.parent);
            // The position is passed through as the context holds it, with no conversion.
            return dlg.exec() == QDialog::Accepted ? 1 : 0;
        };
        return built;
    }();
    return runners;
}
}  // namespace

// Count is not a slot. Asking for it returns a static empty runner instead of reading past the
// array, so callers can still test the result with operator bool.
const ResultSubDialogRunner& CResultPagesDlg::GetSubDialog(ResultSubDialog kind) {
    static const ResultSubDialogRunner none;
    return kind == ResultSubDialog::Count ? none : SubDialogs()[static_cast<size_t>(kind)];
}

// Count is ignored for the same reason. An empty runner can be stored; the handlers that check
// their runner then do nothing.
void CResultPagesDlg::SetSubDialog(ResultSubDialog kind, ResultSubDialogRunner runner) {
    if (kind == ResultSubDialog::Count) return;
    SubDialogs()[static_cast<size_t>(kind)] = std::move(runner);
}

// Buttons are named by their numeric id, so this returns the QPushButton child whose object name
// is that number, or null.
QPushButton* CResultPagesDlg::Button(int id) const {
    return findChild<QPushButton*>(QString::number(id));
}

// Looks the page up by its position in m_pages, which is the order AddPage added them; an
// out-of-range pattern gives null.
CCmdResultChildDlg* CResultPagesDlg::GetPage(int pattern) const {
    return pattern >= 0 && pattern < GetPageCount() ? m_pages[static_cast<size_t>(pattern)] : nullptr;
}

void CResultPagesDlg::AddTabs(QBoxLayout* root) {
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("7176"));
    root->addWidget(m_tabs, 1);
    // Tab changes are dropped while m_initialising is set, so building the tabs and the switch
    // made by ShowCurrentPage do not run OnTabChange.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int index) {
        if (!m_initialising) OnTabChange(index);
    });
}

QGroupBox* CResultPagesDlg::MakeDrawModeBox() {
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
    // Each button passes its fixed mode to OnDrawMode: 0 for the first and 1 for the second.
    connect(m_normal, &QPushButton::clicked, this, [this] { OnDrawMode(0); });
    connect(m_quake, &QPushButton::clicked, this, [this] { OnDrawMode(1); });
    return drawBox;
}

void CResultPagesDlg::AddCircleDisplay(QWidget* parent, QBoxLayout* layout) {
    const QString displayTexts[3] = {QStringLiteral("選択円弧のみ表示"), QStringLiteral("すべり面を全表示"),
                                     QStringLiteral("半径線も全表示")};
    auto* displayGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        m_display[i] = new QRadioButton(displayTexts[i], parent);
        m_display[i]->setObjectName(QString::number(7215 + i));
        displayGroup->addButton(m_display[i], i);
        layout->addWidget(m_display[i]);
    }
    // The clicked id is ignored. The checked button is found by scanning instead, which gives -1
    // when none is checked.
    connect(displayGroup, &QButtonGroup::idClicked, this, [this](int) {
        int checked = -1;
        for (int i = 0; i < 3; ++i) {
            if (m_display[i]->isChecked()) checked = i;
        }
        OnCircleDisplay(checked);
    });
}

void CResultPagesDlg::AddConditionButtons(QBoxLayout* layout) {
    QPushButton* condition = MakeResultButton(this, QStringLiteral("表示条件"), 7172);
    QPushButton* contour = MakeResultButton(this, QStringLiteral("等値線設定"), 7173);
    QPushButton* minFs = MakeResultButton(this, QStringLiteral("MinFs選択"), 7219);
    for (QPushButton* b : {condition, contour, minFs})
        layout->addWidget(b);
    connect(condition, &QPushButton::clicked, this, &CResultPagesDlg::OnShowCondition);
    connect(contour, &QPushButton::clicked, this, &CResultPagesDlg::OnContourSetting);
    connect(minFs, &QPushButton::clicked, this, [this] { OnMinFs(); });
}

void CResultPagesDlg::AddSliceAndCopy(QBoxLayout* row) {
    m_slice = MakeResultButton(this, QStringLiteral("スライス情報"), 7174);
    row->addWidget(m_slice);
    CExpButton* copy = MakeResultCopyButton(this);
    row->addWidget(copy);
    connect(m_slice, &QPushButton::clicked, this, [this] { OnSliceInfo(); });
    connect(copy, &QPushButton::clicked, this, &CResultPagesDlg::OnCopy);
}

CCmdResultChildDlg* CResultPagesDlg::AddPage(int pattern, int standard) {
    CCmdResultChildDlg* page = MakeResultPage(m_tabs, m_core, m_case, pattern, standard, m_send);
    m_tabs->addTab(page, QString::fromStdWString(GetCaseTitle(standard, pattern)));
    m_pages.push_back(page);
    return page;
}

// m_currentPattern is set directly here rather than through the tab signal, because that signal is
// muted while initialising; the main window is then told the condition and asked to redraw.
void CResultPagesDlg::OpenAtTab(int shown) {
    m_tabs->setCurrentIndex(shown);
    m_currentPattern = shown;
    // The pages read the pattern of the normal key when they sort.
    Result().m_ShowKey.pattern = shown;
    ShownKey().pattern = shown;
    Send(ResultMessage::UM_RESULT_CONDITION, static_cast<uintptr_t>(shown));
    Send(ResultMessage::UM_REDRAW);
}

void CResultPagesDlg::SelectFirstCircle() {
    CPrmResult& r = Result();
    // The list of the current pattern on this dialog's side. Its first circle is selected together
    // with its slip line under the same pattern.
    const CRepPointSerial& list = r.GetRepMesh(ListSide())->lists[m_currentPattern];
    if (list.GetSize() > 0) {
        CRepPoint* first = list.GetAt(0);
        r.SetPointSlide(first, &first->slipLines[m_currentPattern]);
    }
}

// Switches the tab only when it differs, with m_initialising raised meanwhile so the switch does
// not re-enter OnTabChange. The earlier flag is restored afterwards, so this works both during
// set-up and after it.
void CResultPagesDlg::ShowCurrentPage() {
    if (m_currentPattern >= 0 && m_currentPattern < m_tabs->count() &&
        m_tabs->currentIndex() != m_currentPattern) {
        const bool initialising = m_initialising;
        m_initialising = true;
        m_tabs->setCurrentIndex(m_currentPattern);
        m_initialising = initialising;
    }
    const CCmdResultChildDlg* page = GetPage(m_currentPattern);
    // Slice information is offered only when the current page exists and its grid lists at least
    // one circle.
    SetSliceAvailable(page != nullptr && page->Grid()->GetMaxRows() > 0);
}

void CResultPagesDlg::UpdateDrawModeButtons() {
    const bool normal = ShownKey().GetDrawMode() == 0;
    m_normal->latched = normal;
    m_quake->latched = !normal;
    m_normal->update();
    m_quake->update();
}

// Gives the 1-based active row of the current page, or 0 when there is no page. An invalid current
// index also gives 0, since -1 + 1 = 0.
int CResultPagesDlg::ActiveRow() const {
    const CCmdResultChildDlg* page = GetPage(m_currentPattern);
    return page != nullptr ? page->Grid()->GetActiveRow() : 0;
}

ResultSubDialogContext CResultPagesDlg::SubDialogContext(int row, int drawMode) {
    return {m_core, m_case, ListSide(), row, drawMode, this, m_send};
}

// A line counts as shown only when it has at least two points; otherwise the user sees a message
// under the given caption and the result is false.
bool CResultPagesDlg::IsLineShown(const QString& caption) {
    const CCompoundLine* line = Result().m_pShowLine;
    if (line != nullptr && line->GetSize() >= 2) return true;
    GetUiService().MessageBox(this, QStringLiteral("すべり線情報が存在しません。"), caption,
                              IUiService::Icon::Information);
    return false;
}

void CResultPagesDlg::StorePageChoices(int standard) {
    CPrmResult& r = Result();
    StoreResultPageSorts(r, standard, m_pages);
    r.m_nShowTab = m_currentPattern;
}

void CResultPagesDlg::SyncSelectedCircle(bool keep) {
    // With keep set, no redraw is sent here; with keep false, one is. The count returned by
    // SelectListCircle decides whether slice information is available.
    const int n = SelectListCircle(Result(), ListSide(), m_currentPattern, GetPage(m_currentPattern), keep);
    if (!keep) Send(ResultMessage::UM_REDRAW);
    SetSliceAvailable(n > 0);
}

void CResultPagesDlg::OnTabChange(int pattern) {
    // Ignores a repeat of the current pattern and any index outside the pages. The pattern reaches
    // both keys before ShowCurrentPage and SyncSelectedCircle read m_currentPattern, and reaches
    // the case's calculation record before the main window is told.
    if (pattern == m_currentPattern || pattern < 0 || pattern >= GetPageCount()) return;
    m_currentPattern = pattern;
    Result().m_ShowKey.pattern = pattern;
    ShownKey().pattern = pattern;
    ShowCurrentPage();
    SyncSelectedCircle(false);
    m_case->m_PrmCalc.m_nShowPattern = pattern;
    Send(ResultMessage::UM_RESULT_CONDITION, static_cast<uintptr_t>(pattern));
    Send(ResultMessage::UM_REDRAW);
}

void CResultPagesDlg::OnDrawMode(int mode) {
    // The normal key follows too: the view draws the state of either.
    Result().m_ShowKey.SetDrawMode(mode);
    ShownKey().SetDrawMode(mode);
    UpdateDrawModeButtons();
    Send(ResultMessage::UM_REDRAW);
}

void CResultPagesDlg::OnCircleDisplay(int mode) {
    ShownKey().allCircles = mode;
    Send(ResultMessage::UM_REDRAW);
}

void CResultPagesDlg::OnShowCondition() {
    const ResultSubDialogRunner& run = GetSubDialog(ResultSubDialog::ShowCondition);
    if (!run || m_case == nullptr) return;
    // Only an answer of 1 goes on. The pages are refilled, the circle selected so far is kept if
    // the list still holds it, the contours are rebuilt and a status-text message is sent before
    // the redraw.
    if (run(SubDialogContext(ActiveRow(), ShownKey().GetDrawMode())) != 1) return;
    RefreshPages();
    SyncSelectedCircle(true);
    Result().CreateAllContour();
    Send(ResultMessage::UM_STATUS_TEXT, 0, 0);
    // Marks that the display conditions changed during this dialog.
    m_changed = true;
    Send(ResultMessage::UM_REDRAW);
}

void CResultPagesDlg::OnContourSetting() {
    const ResultSubDialogRunner& run = GetSubDialog(ResultSubDialog::Contour);
    if (!run || m_case == nullptr) return;
    const int answer = run(SubDialogContext(ActiveRow(), ShownKey().GetDrawMode()));
    // An answer of 0 ends here with nothing marked. An answer of 2 (only numbers or state changed)
    // skips rebuilding the contours but still marks the change and redraws; any other non-zero
    // answer rebuilds them.
    if (answer == 0) return;
    if (answer != 2) {
        Result().CreateAllContour();
        Send(ResultMessage::UM_STATUS_TEXT, 0, 0);
    }
    m_changed = true;
    Send(ResultMessage::UM_REDRAW);
}

void CResultPagesDlg::OnCopy() {
    // Without a current page nothing is copied.
    if (const CCmdResultChildDlg* page = GetPage(m_currentPattern)) CopyToClipboard(page->GetClipboardText());
}

void CResultPagesDlg::accept() {
    // Both closing paths refuse while m_running is set; otherwise they go through Close, which
    // stores the choices.
    if (m_running) return;
    Close();
}

void CResultPagesDlg::reject() {
    if (m_running) return;
    Close();
}
