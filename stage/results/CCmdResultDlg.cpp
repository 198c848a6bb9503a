#include "stage/results/CCmdResultDlg.h"

#include <algorithm>
#include <array>

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/results/CPrmResult.h"
#include "stage/commands/CErrorListDlg.h"
#include "stage/commands/CManageStage.h"
#include "stage/controls/CExpButton.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/StageHelpers.h"
#include "stage/controls/UiService.h"
#include "stage/print/CCadExportDlg.h"
#include "stage/print/CPrintEntryDlg.h"
#include "stage/print/CPrintResultEntryDlg.h"
#include "stage/results/CCalcRun.h"
#include "stage/results/CCmdGeotextResultDetailDlg.h"
#include "stage/results/CCmdResultChildDlg.h"
#include "stage/results/CCmdResultContourDlg.h"
#include "stage/results/CCmdResultShowInfoDlg.h"
#include "stage/results/CCmdSliceDlg.h"
#include "stage/results/CGroupHeader.h"
#include "stage/results/CResultListGrid.h"
#include "stage/results/ResultDialogParts.h"

namespace {
constexpr int RESULT_FS_CODE = 163;
constexpr double RESULT_FS_TOLERANCE = 1e-13;
constexpr int RESULT_SUMMARY_COLUMN_WIDTH = 72;  // pixels of a pattern column as designed

std::array<ResultSubDialogRunner, static_cast<size_t>(ResultSubDialog::Count)>& SubDialogs() {
    static std::array<ResultSubDialogRunner, static_cast<size_t>(ResultSubDialog::Count)> runners = [] {
        std::array<ResultSubDialogRunner, static_cast<size_t>(ResultSubDialog::Count)> built;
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
                CPrintEntryDlg print(p.core, p.activeCase, p.side, p.position, send, p.parent);
                print.exec();
            });
            CCmdSliceDlg dlg(c.core, c.activeCase, c.side, c.row, c.drawMode, c.send, c.parent);
            const int result = dlg.exec() == QDialog::Accepted ? 1 : 0;
            CCmdSliceDlg::SetSlicePrint(nullptr);
            return result;
        };
        built[static_cast<size_t>(ResultSubDialog::GeotextDetail)] = [](const ResultSubDialogContext& c) {
            // The stage hands over the zero-based position of the circle.
            CCmdGeotextResultDetailDlg dlg(c.core, c.activeCase, c.side, c.row, c.drawMode, c.send, c.parent);
            return dlg.exec() == QDialog::Accepted ? 1 : 0;
        };
        return built;
    }();
    return runners;
}

const ResultSubDialogRunner& RunnerOf(ResultSubDialog kind) {
    return SubDialogs()[static_cast<size_t>(kind)];
}

// Short names of the summary columns per design standard.
std::vector<std::wstring> ShortNames(int standard) {
    switch (standard) {
        case 0:
            return {L"完成直後", L"常時\n満水位", L"設計\n洪水位", L"水位\n急降下時", L"液状化時"};
        case 1:
            return {L"建設後\n満水時", L"建設後\n常時(空虚)", L"建設直後\n(空虚)", L"液状化時"};
        case 2:
            return {L"設計\n洪水位", L"サーチ\nャージ", L"常時\n満水位", L"中間\n水位",
                    L"完成\n直後",   L"水位\n急降下",   L"液状化\n時"};
        default:
            return {};
    }
}
}  // namespace

const ResultSubDialogRunner& CCmdResultDlg::GetSubDialog(ResultSubDialog kind) {
    static const ResultSubDialogRunner none;
    return kind == ResultSubDialog::Count ? none : RunnerOf(kind);
}

void CCmdResultDlg::SetSubDialog(ResultSubDialog kind, ResultSubDialogRunner runner) {
    if (kind == ResultSubDialog::Count) return;
    SubDialogs()[static_cast<size_t>(kind)] = std::move(runner);
}

CCmdResultDlg::CCmdResultDlg(CManageCore* core, CCase* activeCase, ResultMessageSender send, QWidget* parent)
    : QDialog(parent), m_core(core), m_case(activeCase), m_send(std::move(send)) {
    if (m_case == nullptr && core != nullptr) m_case = core->m_CaseArray.GetActiveCase();
    setWindowTitle(QStringLiteral("計算結果"));
    setObjectName(QStringLiteral("7015"));
    Build();
    InitDialog();
}

CCmdResultDlg::CCmdResultDlg(const StageContext& context)
    : CCmdResultDlg(
          context.core, context.activeCase,
          [stage = context.stage](int m, uintptr_t w, intptr_t l) -> intptr_t {
              return stage != nullptr ? stage->SendMessage(m, w, l) : 0;
          },
          context.parent) {}

CCmdResultDlg::~CCmdResultDlg() = default;

CPrmResult& CCmdResultDlg::Result() const {
    return m_case->m_PrmResult;
}

void CCmdResultDlg::Send(int message, uintptr_t wParam, intptr_t lParam) const {
    if (m_send) m_send(message, wParam, lParam);
}

QPushButton* CCmdResultDlg::Button(int id) const {
    return findChild<QPushButton*>(QString::number(id));
}

CCmdResultChildDlg* CCmdResultDlg::GetPage(int pattern) const {
    return pattern >= 0 && pattern < static_cast<int>(m_pages.size()) ? m_pages[static_cast<size_t>(pattern)]
                                                                      : nullptr;
}

void CCmdResultDlg::Build() {
    auto* root = new QVBoxLayout(this);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("7176"));
    root->addWidget(m_tabs, 1);

    auto* choices = new QHBoxLayout;
    auto* sideBox = new QGroupBox(QStringLiteral("堤体選択"), this);
    auto* sideLayout = new QHBoxLayout(sideBox);
    m_sideUp = new QRadioButton(QStringLiteral("上流側"), sideBox);
    m_sideUp->setObjectName(QStringLiteral("7169"));
    m_sideDown = new QRadioButton(QStringLiteral("下流側"), sideBox);
    m_sideDown->setObjectName(QStringLiteral("7170"));
    sideLayout->addWidget(m_sideUp);
    sideLayout->addWidget(m_sideDown);
    choices->addWidget(sideBox);

    auto* drawBox = new QGroupBox(QStringLiteral("描画条件"), this);
    auto* drawLayout = new QHBoxLayout(drawBox);
    m_normal = new CExpButton(QStringLiteral("常時"), drawBox);
    m_normal->setObjectName(QStringLiteral("7201"));
    m_quake = new CExpButton(QStringLiteral("地震"), drawBox);
    m_quake->setObjectName(QStringLiteral("7202"));
    for (CExpButton* b : {m_normal, m_quake}) {
        b->setAutoDefault(false);
        b->setMinimumWidth(56);
        drawLayout->addWidget(b);
    }
    choices->addWidget(drawBox);

    auto* displayLayout = new QVBoxLayout;
    const QString displayTexts[3] = {QStringLiteral("選択円弧のみ表示"), QStringLiteral("すべり面を全表示"),
                                     QStringLiteral("半径線も全表示")};
    auto* displayGroup = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        m_display[i] = new QRadioButton(displayTexts[i], this);
        m_display[i]->setObjectName(QString::number(7215 + i));
        displayGroup->addButton(m_display[i], i);
        displayLayout->addWidget(m_display[i]);
    }
    choices->addLayout(displayLayout);
    choices->addStretch(1);
    root->addLayout(choices);

    m_summary = new CSpreadGrid(this);
    m_summary->setObjectName(QStringLiteral("7177"));
    m_summary->SetMaxRows(4);
    m_summary->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_summary->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    root->addWidget(m_summary);

    m_stoppedMark = MakeStoppedMark(this);
    root->addWidget(m_stoppedMark);
    m_missingText = new QLabel(this);
    m_missingText->setObjectName(QStringLiteral("missingText"));
    m_missingText->setWordWrap(true);
    m_missingText->hide();
    root->addWidget(m_missingText);

    auto* commands = new QHBoxLayout;
    m_calc = MakeResultButton(this, QStringLiteral("計算開始"), 7171);
    commands->addWidget(m_calc);
    commands->addWidget(MakeResultButton(this, QStringLiteral("表示条件"), 7172));
    commands->addWidget(MakeResultButton(this, QStringLiteral("等値線設定"), 7173));
    commands->addWidget(MakeResultButton(this, QStringLiteral("MinFs選択"), 7219));
    commands->addStretch(1);
    root->addLayout(commands);

    auto* bottom = new QHBoxLayout;
    m_slice = MakeResultButton(this, QStringLiteral("スライス情報"), 7174);
    bottom->addWidget(m_slice);
    m_copy = MakeResultCopyButton(this);
    bottom->addWidget(m_copy);
    m_geotext = MakeResultButton(this, QStringLiteral("ジオテキスタイル詳細"), 7166);
    bottom->addWidget(m_geotext);
    bottom->addWidget(MakeResultButton(this, QStringLiteral("印刷"), 7101));
    bottom->addWidget(MakeResultButton(this, QStringLiteral("CAD に出力"), 7175));
    bottom->addStretch(1);
    auto* close = MakeResultButton(this, QStringLiteral("閉じる"), 1);
    close->setDefault(true);
    bottom->addWidget(close);
    root->addLayout(bottom);

    connect(m_calc, &QPushButton::clicked, this, &CCmdResultDlg::OnCalcStart);
    connect(m_sideUp, &QRadioButton::clicked, this, [this] { OnSideChange(0); });
    connect(m_sideDown, &QRadioButton::clicked, this, [this] { OnSideChange(1); });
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
    connect(Button(7219), &QPushButton::clicked, this, &CCmdResultDlg::OnMinFs);
    connect(Button(7172), &QPushButton::clicked, this, &CCmdResultDlg::OnShowCondition);
    connect(Button(7173), &QPushButton::clicked, this, &CCmdResultDlg::OnContourSetting);
    connect(m_slice, &QPushButton::clicked, this, &CCmdResultDlg::OnSliceInfo);
    connect(m_geotext, &QPushButton::clicked, this, &CCmdResultDlg::OnGeotextDetail);
    connect(Button(7101), &QPushButton::clicked, this, &CCmdResultDlg::OnPrintButton);
    connect(Button(7175), &QPushButton::clicked, this, &CCmdResultDlg::OnCadExport);
    connect(m_copy, &QPushButton::clicked, this, &CCmdResultDlg::OnCopy);
    connect(close, &QPushButton::clicked, this, &CCmdResultDlg::accept);
}

void CCmdResultDlg::InitDialog() {
    m_initialising = true;
    if (m_case == nullptr) return;
    CPrmResult& r = Result();
    r.SetPointSlide(nullptr, nullptr);
    const int standard = m_case->m_PrmReference.m_nStandard;
    m_patternCount =
        std::min(m_case->m_PrmReference.GetCalcPatternSize(), static_cast<int>(CRepPoint::PATTERN_COUNT));
    const int digits = m_core != nullptr ? m_core->GetRoundBase()->Digit(RESULT_FS_CODE) : 3;

    // Summary: one column per pattern, four rows of slope and state, read-only.
    m_summary->SetShadowColor(ResultColour(HEADER_COLOUR));
    m_summary->SetMaxCols(m_patternCount);
    m_summary->Col = CSpreadGrid::ALL;
    m_summary->Row = CSpreadGrid::ALL;
    m_summary->SetTypeFloat(digits, -9999.0, 9999.0);
    m_summary->SetLock(true);
    const wchar_t* rowNames[4] = {L"上流側 常時", L"上流側 地震時", L"下流側 常時", L"下流側 地震時"};
    for (int row = 1; row <= 4; ++row)
        GridSetText(m_summary, CSpreadGrid::HEADER, row, rowNames[row - 1]);
    SetCornerCaption(m_summary, QStringLiteral("選択結果"));
    m_summary->verticalHeader()->setMinimumWidth(
        QFontMetrics(font()).horizontalAdvance(QStringLiteral("下流側 地震時")) + 16);

    m_sideUp->setChecked(true);
    m_currentSide = 0;
    r.m_ShowKey.side = 0;
    if (r.m_ShowKey.allCircles >= 0 && r.m_ShowKey.allCircles < 3)
        m_display[r.m_ShowKey.allCircles]->setChecked(true);

    m_normal->toggle = true;
    m_quake->toggle = true;

    m_geotext->setVisible(m_case->m_PrmReference.m_nTerrainModel == CPrmReference::MODEL_DETAIL &&
                          m_case->m_PrmGeotext.IsCalc());

    // Seven patterns take narrower columns.
    const int width = standard == 2 ? RESULT_SUMMARY_COLUMN_WIDTH * 3 / 4 : RESULT_SUMMARY_COLUMN_WIDTH;
    const std::vector<std::wstring> names = ShortNames(standard);
    for (int i = 0; i < m_patternCount; ++i) {
        m_summary->setColumnWidth(i, width);
        GridSetText(m_summary, i + 1, CSpreadGrid::HEADER,
                    i < static_cast<int>(names.size()) ? names[static_cast<size_t>(i)] : L"");
        CCmdResultChildDlg* page = MakeResultPage(m_tabs, m_core, m_case, i, standard, m_send);
        connect(page, &CCmdResultChildDlg::CircleChecked, this, &CCmdResultDlg::OnCircleCheck);
        m_tabs->addTab(page, QString::fromStdWString(GetCaseTitle(standard, i)));
        m_pages.push_back(page);
    }
    const int height = FixSummaryHeight(m_summary);

    if (r.m_nShowTab >= 0 && m_patternCount > 0) {
        const int shown = std::min(r.m_nShowTab, m_patternCount - 1);
        m_tabs->setCurrentIndex(shown);
        m_currentPattern = shown;
        r.m_ShowKey.pattern = shown;
        Send(ResultMessage::UM_RESULT_CONDITION, static_cast<uintptr_t>(shown));
        Send(ResultMessage::UM_REDRAW);
    }

    RefreshLists(true);
    ShowCurrentPage();
    UpdateDrawModeButtons();

    const CRepPointSerial& list = r.GetRepMesh(m_currentSide)->lists[m_currentPattern];
    if (list.GetSize() > 0) {
        CRepPoint* first = list.GetAt(0);
        r.SetPointSlide(first, &first->slipLines[m_currentPattern]);
    }
    UpdateSubDialogButtons();
    UpdateRunMarks();
    Send(ResultMessage::UM_REDRAW);

    // Only the height follows the engineer; the width stays as opened.
    adjustSize();
    resize(std::max(width * m_patternCount + 220, 980), std::max(height + 440, 600));
    setMinimumSize(size());
    setMaximumSize(width > 0 ? size().width() : QWIDGETSIZE_MAX, size().height() + 1000);
    m_initialising = false;
}

void CCmdResultDlg::RefreshLists(bool refilter) {
    if (m_case == nullptr) return;
    RefreshResultPages(Result(), m_pages, refilter);
    FillSelectedGrid();
    UpdateRunMarks();
}

void CCmdResultDlg::FillSelectedGrid() {
    if (m_case == nullptr) return;
    CPrmResult& r = Result();
    m_summary->BlockMode = false;
    m_summary->Col = CSpreadGrid::ALL;
    m_summary->Row = CSpreadGrid::ALL;
    m_summary->SetText(std::wstring());
    const bool stopped = r.IsStopped();
    for (int p = 0; p < m_patternCount; ++p) {
        const CALCPATTERN* pattern = r.m_Calc.GetPattern(r.m_Reference.m_nStandard, p);
        for (int row = 1; row <= 4; ++row) {
            const int side = row <= 2 ? 0 : 1;
            const int s = (row - 1) % 2;
            const CRepMesh& mesh = *r.GetRepMesh(side);
            bool available = pattern != nullptr && mesh.IsSetUp();
            if (available) available = side == 0 ? pattern->m_nUpper != 0 : pattern->m_nLower != 0;
            if (available) available = s == 0 ? pattern->m_nNormal != 0 : pattern->m_nQuake != 0;
            GridSetBackColor(m_summary, p + 1, row, ResultColour(available ? VALUE_COLOUR : GREY));
            const double fs = mesh.selectedFs[p][s];
            if (fs == UNDEF_VALUE) continue;
            const double shown = r.m_Rounding.Round(fs, RESULT_FS_CODE);
            const double required = pattern == nullptr ? UNDEF_VALUE
                                    : s == 0           ? pattern->m_dFsNormal
                                                       : pattern->m_dFsQuake;
            const bool fails = required != UNDEF_VALUE && required - shown > RESULT_FS_TOLERANCE;
            // A stopped run is never shown as passing.
            m_summary->SetForeColor(ResultColour(fails ? 0x0000FFu : stopped ? 0x000000u : 0xFF0000u));
            GridSetDouble(m_summary, p + 1, row, m_summary->GetTypeFloatDecimals(), L"", shown);
        }
    }
}

int CCmdResultDlg::ActiveRow() const {
    const CCmdResultChildDlg* page = GetPage(m_currentPattern);
    return page != nullptr ? page->Grid()->GetActiveRow() : 0;
}

void CCmdResultDlg::SyncSelectedCircle(bool keep) {
    const int n =
        SelectListCircle(Result(), m_currentSide, m_currentPattern, GetPage(m_currentPattern), keep);
    if (!keep) Send(ResultMessage::UM_REDRAW);
    m_sliceAvailable = n > 0;
    UpdateSubDialogButtons();
}

void CCmdResultDlg::ShowCurrentPage() {
    if (m_currentPattern >= 0 && m_currentPattern < m_tabs->count() &&
        m_tabs->currentIndex() != m_currentPattern) {
        const bool initialising = m_initialising;
        m_initialising = true;
        m_tabs->setCurrentIndex(m_currentPattern);
        m_initialising = initialising;
    }
    const CCmdResultChildDlg* page = GetPage(m_currentPattern);
    m_sliceAvailable = page != nullptr && page->Grid()->GetMaxRows() > 0;
    UpdateSubDialogButtons();
}

void CCmdResultDlg::UpdateDrawModeButtons() {
    const bool normal = Result().m_ShowKey.GetDrawMode() == 0;
    m_normal->latched = normal;
    m_quake->latched = !normal;
    m_normal->update();
    m_quake->update();
}

void CCmdResultDlg::UpdateSubDialogButtons() {
    auto registered = [](ResultSubDialog kind) { return static_cast<bool>(RunnerOf(kind)); };
    const bool idle = !m_running;
    m_calc->setEnabled(idle);
    Button(7172)->setEnabled(idle && registered(ResultSubDialog::ShowCondition));
    Button(7173)->setEnabled(idle && registered(ResultSubDialog::Contour));
    m_slice->setEnabled(idle && m_sliceAvailable && registered(ResultSubDialog::SliceInfo));
    m_geotext->setEnabled(idle && registered(ResultSubDialog::GeotextDetail));
    Button(7101)->setEnabled(idle && registered(ResultSubDialog::Print));
    Button(7175)->setEnabled(idle && registered(ResultSubDialog::Cad));
}

std::wstring CCmdResultDlg::GetMissingSentences() const {
    if (m_case == nullptr) return {};
    const CPrmResult& r = Result();
    if (!r.IsExistResult()) return {};
    std::wstring text;
    for (const CResultMissing& missing : r.GetMissingResult()) {
        if (!text.empty()) text += L"\n";
        text += r.GetMissingResultText(missing);
    }
    return text;
}

void CCmdResultDlg::UpdateRunMarks() {
    const bool stopped = m_case != nullptr && Result().IsStopped();
    m_stoppedMark->setText(
        stopped ? QStringLiteral(
                      "計算は中止されました。結果は中止までに計算した円弧のみのもので、判定には使えません。")
                : QString());
    m_stoppedMark->setVisible(stopped);
    const std::wstring missing = GetMissingSentences();
    m_missingText->setText(QString::fromStdWString(missing));
    m_missingText->setVisible(!missing.empty());
}

void CCmdResultDlg::OnCalcStart() {
    if (m_case == nullptr || m_running || CCalcRun::IsRunning()) return;
    CErrorListDlg errors(this);
    if (!m_case->IsAllValid(errors.messages)) {
        errors.exec();
        return;
    }
    CPrmResult& r = Result();
    CCalcRun run(r, parentWidget() != nullptr ? parentWidget()->window() : this);
    m_running = true;
    UpdateSubDialogButtons();
    run.Run([this, &r] {
        if (m_core != nullptr) r.SetRounding(m_core->GetRoundBase());
        m_case->StartCalc();
    });
    m_running = false;

    RefreshLists(true);
    r.SetPointSlide(nullptr, nullptr);
    const CRepPointSerial& list = r.GetRepMesh(m_currentSide)->lists[m_currentPattern];
    m_sliceAvailable = list.GetSize() > 0;
    if (m_sliceAvailable) {
        // The row the list marks is the circle shown and opened: the first when the cursor
        // stands on none of the new rows.
        int row = ActiveRow();
        if (row < 1 || row > list.GetSize()) row = 1;
        CRepPoint* circle = list.GetAt(row - 1);
        r.SetPointSlide(circle, &circle->slipLines[m_currentPattern]);
        if (CCmdResultChildDlg* page = GetPage(m_currentPattern)) page->ShowRow(row);
    }
    UpdateSubDialogButtons();
    m_resultsChanged = true;
    r.SetModify();
    Send(ResultMessage::UM_RESULT_CONDITION, static_cast<uintptr_t>(m_currentPattern));
    raise();
    activateWindow();
    Send(ResultMessage::UM_REDRAW);
    if (run.IsCloseRequested()) {
        m_afterClose = run.TakeAfterClose();
        Close();
    }
}

void CCmdResultDlg::OnSideChange(int side) {
    if (side == m_currentSide) return;
    m_currentSide = side;
    Result().m_ShowKey.side = side;
    RefreshLists(false);
    SyncSelectedCircle(true);
    Send(ResultMessage::UM_REDRAW);
}

void CCmdResultDlg::OnTabChange(int pattern) {
    if (pattern == m_currentPattern || pattern < 0 || pattern >= m_patternCount) return;
    m_currentPattern = pattern;
    Result().m_ShowKey.pattern = pattern;
    ShowCurrentPage();
    SyncSelectedCircle(false);
    m_case->m_PrmCalc.m_nShowPattern = pattern;
    Send(ResultMessage::UM_RESULT_CONDITION, static_cast<uintptr_t>(pattern));
    Send(ResultMessage::UM_REDRAW);
}

void CCmdResultDlg::OnDrawMode(int mode) {
    Result().m_ShowKey.SetDrawMode(mode);
    UpdateDrawModeButtons();
    Send(ResultMessage::UM_REDRAW);
}

void CCmdResultDlg::OnCircleDisplay(int mode) {
    Result().m_ShowKey.allCircles = mode;
    Send(ResultMessage::UM_REDRAW);
}

void CCmdResultDlg::OnMinFs() {
    Result().GetMinFsReset();
    RefreshLists(true);
}

void CCmdResultDlg::OnShowCondition() {
    const ResultSubDialogRunner& run = RunnerOf(ResultSubDialog::ShowCondition);
    if (!run) return;
    ResultSubDialogContext context{
        m_core, m_case, m_currentSide, ActiveRow(), Result().m_ShowKey.GetDrawMode(), this, m_send};
    if (run(context) != 1) return;
    RefreshLists(true);
    SyncSelectedCircle(true);
    Result().CreateAllContour();
    Send(ResultMessage::UM_STATUS_TEXT, 0, 0);
    m_resultsChanged = true;
    Send(ResultMessage::UM_REDRAW);
}

void CCmdResultDlg::OnContourSetting() {
    const ResultSubDialogRunner& run = RunnerOf(ResultSubDialog::Contour);
    if (!run) return;
    ResultSubDialogContext context{
        m_core, m_case, m_currentSide, ActiveRow(), Result().m_ShowKey.GetDrawMode(), this, m_send};
    const int answer = run(context);
    if (answer == 0) return;
    if (answer != 2) {
        Result().CreateAllContour();
        Send(ResultMessage::UM_STATUS_TEXT, 0, 0);
    }
    m_resultsChanged = true;
    Send(ResultMessage::UM_REDRAW);
}

void CCmdResultDlg::OnSliceInfo() {
    const ResultSubDialogRunner& run = RunnerOf(ResultSubDialog::SliceInfo);
    if (!run) return;
    // The circle of the row the list marks, even when nothing was shown yet.
    if (Result().m_pShowLine == nullptr && ActiveRow() >= 1) SyncSelectedCircle(false);
    const CCompoundLine* line = Result().m_pShowLine;
    if (line == nullptr || line->GetSize() < 2) {
        GetUiService().MessageBox(this, QStringLiteral("すべり線情報が存在しません。"),
                                  QStringLiteral("スライス情報"), IUiService::Icon::Information);
        return;
    }
    Result().m_ShowKey.pattern = m_currentPattern;
    run({m_core, m_case, m_currentSide, ActiveRow(), Result().m_ShowKey.GetDrawMode(), this, m_send});
}

void CCmdResultDlg::OnGeotextDetail() {
    const ResultSubDialogRunner& run = RunnerOf(ResultSubDialog::GeotextDetail);
    if (!run) return;
    const CCompoundLine* line = Result().m_pShowLine;
    if (line == nullptr || line->GetSize() < 2) {
        GetUiService().MessageBox(this, QStringLiteral("すべり線情報が存在しません。"),
                                  QStringLiteral("ジオテキスタイル詳細"), IUiService::Icon::Information);
        return;
    }
    Result().m_ShowKey.pattern = m_currentPattern;
    run({m_core, m_case, m_currentSide, ActiveRow() - 1, Result().m_ShowKey.GetDrawMode(), this, m_send});
}

void CCmdResultDlg::PrepareInputResults() {
    CPrmResult& r = Result();
    if (r.IsExistResult()) return;
    r.InitBeforeCalc();
    m_case->SendDataInputToResult();
}

void CCmdResultDlg::OnPrintButton() {
    const ResultSubDialogRunner& run = RunnerOf(ResultSubDialog::Print);
    if (!run) return;
    PrepareInputResults();
    CPrmResult& r = Result();
    r.m_ShowKey.pattern = m_currentPattern;
    if (m_case->m_PrmReference.m_nTerrainModel == CPrmReference::MODEL_DETAIL &&
        m_case->m_PrmSection.m_Dam.m_nType == CPrmDam::TYPE_SHEET)
        r.CalcAnteiFixBentonite();
    run({m_core, m_case, m_currentSide, ActiveRow(), r.m_ShowKey.GetDrawMode(), this, m_send});
}

void CCmdResultDlg::OnCadExport() {
    const ResultSubDialogRunner& run = RunnerOf(ResultSubDialog::Cad);
    if (!run) return;
    PrepareInputResults();
    run({m_core, m_case, m_currentSide, ActiveRow(), Result().m_ShowKey.GetDrawMode(), this, m_send});
}

void CCmdResultDlg::OnCopy() {
    if (const CCmdResultChildDlg* page = GetPage(m_currentPattern)) CopyToClipboard(page->GetClipboardText());
}

void CCmdResultDlg::OnCircleCheck() {
    FillSelectedGrid();
    UpdateRunMarks();
}

void CCmdResultDlg::Close() {
    if (m_closed) return;
    m_closed = true;
    if (m_case != nullptr) {
        CPrmResult& r = Result();
        StoreResultPageSorts(r, m_case->m_PrmReference.m_nStandard, m_pages);
        r.m_nShowTab = m_currentPattern;
        r.m_ShowKey.side = -1;
        r.SetPointSlide(nullptr, nullptr);
    }
    Send(ResultMessage::UM_REDRAW);
    QDialog::accept();
}

void CCmdResultDlg::accept() {
    // Nothing closes the stage under a run; the progress window holds the input anyway.
    if (m_running) return;
    Close();
}

void CCmdResultDlg::reject() {
    if (m_running) return;
    Close();
}

void CCmdResultDlg::keyPressEvent(QKeyEvent* event) {
    // Esc is no dialog key here.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

int CCmdResultDlg::RunModal() {
    exec();
    if (m_afterClose) {
        // Once the stage is gone: the program's close that was asked during the run.
        QTimer::singleShot(0, m_afterClose);
        m_afterClose = nullptr;
    }
    return m_resultsChanged ? 1 : 0;
}
