/*
 * The result stage of a case: a tab page per design pattern listing its slip circles, a read-only
 * summary of the selected safety factor for each pattern, slope and state, the choice of slope,
 * and the buttons that run the calculation and open the registered sub-dialogs. Build creates the
 * controls and InitDialog then adds the pages and fills everything from the case's result record.
 * That record and its display key are the state shared with the pages and the drawing: the side,
 * the shown circle and the pattern are written into it before each redraw or sub-dialog.
 * RefreshLists rebuilds the pages before the summary and the notes are refreshed.
 */
#include "stage/results/CCmdResultDlg.h"

#include <algorithm>
#include <vector>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/base/HostInterface.h"
#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/results/CPrmResult.h"
#include "stage/commands/CErrorListDlg.h"
#include "stage/commands/CManageStage.h"
#include "stage/controls/CExpButton.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/CWaitCursor.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/StageHelpers.h"
#include "stage/controls/UiService.h"
#include "stage/results/CCalcRun.h"
#include "stage/results/CCmdResultChildDlg.h"
#include "stage/results/CGroupHeader.h"
#include "stage/results/CResultListGrid.h"
#include "stage/results/ResultDialogParts.h"

namespace {
// One code serves both the digits of the summary grid and the rounding of each value, so the pass
// judgement is made on the number the engineer sees.
constexpr int RESULT_FS_CODE = 163;
constexpr double RESULT_FS_TOLERANCE = 1e-13;
constexpr int RESULT_SUMMARY_COLUMN_WIDTH = 72;  // pixels of a pattern column as designed

// Short names of the summary columns per design standard.
std::vector<std::wstring> ShortNames(int standard) {
    // Standard 0 has five patterns, 1 four and 2 seven; any other standard yields no names, and
    // the headers stay blank.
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

CCmdResultDlg::CCmdResultDlg(CManageCore* core, CCase* activeCase, ResultMessageSender send, QWidget* parent)
    : CResultPagesDlg(core, activeCase, std::move(send), parent) {
    setWindowTitle(QStringLiteral("計算結果"));
    setObjectName(QStringLiteral("7015"));
    Build();
    InitDialog();
}

// With no stage in the context every message is dropped and answers 0.
CCmdResultDlg::CCmdResultDlg(const StageContext& context)
    : CCmdResultDlg(
          context.core, context.activeCase,
          [stage = context.stage](int m, uintptr_t w, intptr_t l) -> intptr_t {
              return stage != nullptr ? stage->SendMessage(m, w, l) : 0;
          },
          context.parent) {}

CCmdResultDlg::~CCmdResultDlg() = default;

CResultShowKey& CCmdResultDlg::ShownKey() const {
    return Result().m_ShowKey;
}

void CCmdResultDlg::SetSliceAvailable(bool available) {
    m_sliceAvailable = available;
    UpdateSubDialogButtons();
}

void CCmdResultDlg::Build() {
    auto* root = new QVBoxLayout(this);
    AddTabs(root);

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

    choices->addWidget(MakeDrawModeBox());

    auto* displayLayout = new QVBoxLayout;
    AddCircleDisplay(this, displayLayout);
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
    AddConditionButtons(commands);
    commands->addStretch(1);
    root->addLayout(commands);

    auto* bottom = new QHBoxLayout;
    AddSliceAndCopy(bottom);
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
    connect(m_geotext, &QPushButton::clicked, this, &CCmdResultDlg::OnGeotextDetail);
    connect(Button(7101), &QPushButton::clicked, this, &CCmdResultDlg::OnPrintButton);
    connect(Button(7175), &QPushButton::clicked, this, &CCmdResultDlg::OnCadExport);
    connect(close, &QPushButton::clicked, this, &CCmdResultDlg::accept);
}

// Runs once after Build. Pages are added and the lists filled before the current page is shown and
// the first circle selected, since both read the filled lists.
void CCmdResultDlg::InitDialog() {
    m_initialising = true;
    if (m_case == nullptr) return;
    CPrmResult& r = Result();
    // Clears the circle shown from an earlier visit, so nothing is drawn until a row is chosen.
    r.SetPointSlide(nullptr, nullptr);
    const int standard = m_case->m_PrmReference.m_nStandard;
    // Capped at PATTERN_COUNT, the number of lists each circle holds, so a larger pattern count
    // cannot index past them.
    m_patternCount =
        std::min(m_case->m_PrmReference.GetCalcPatternSize(), static_cast<int>(CRepPoint::PATTERN_COUNT));
    const int digits = m_core != nullptr ? m_core->GetRoundBase()->Digit(RESULT_FS_CODE) : 3;

    // Summary: one column per pattern, four rows of slope and state, read-only.
    m_summary->SetShadowColor(ResultColour(HEADER_COLOUR));
    m_summary->SetMaxCols(m_patternCount);
    // Col and Row set to ALL before the float type and lock, so both apply to every cell of the
    // summary.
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

    // The stage always opens on the upstream slope, and the display key is told so.
    m_sideUp->setChecked(true);
    m_currentSide = 0;
    r.m_ShowKey.side = 0;
    // A value outside 0 to 2 leaves every display choice unchecked.
    if (r.m_ShowKey.allCircles >= 0 && r.m_ShowKey.allCircles < 3)
        m_display[r.m_ShowKey.allCircles]->setChecked(true);

    // Shown only for the detailed terrain model when the geotextile is calculated.
    m_geotext->setVisible(m_case->m_PrmReference.m_nTerrainModel == CPrmReference::MODEL_DETAIL &&
                          m_case->m_PrmGeotext.IsCalc());

    // Seven patterns take narrower columns.
    const int width = standard == 2 ? RESULT_SUMMARY_COLUMN_WIDTH * 3 / 4 : RESULT_SUMMARY_COLUMN_WIDTH;
    const std::vector<std::wstring> names = ShortNames(standard);
    for (int i = 0; i < m_patternCount; ++i) {
        m_summary->setColumnWidth(i, width);
        GridSetText(m_summary, i + 1, CSpreadGrid::HEADER,
                    i < static_cast<int>(names.size()) ? names[static_cast<size_t>(i)] : L"");
        // A check box on any page refills the summary and the notes.
        connect(AddPage(i, standard), &CCmdResultChildDlg::CircleChecked, this,
                &CCmdResultDlg::OnCircleCheck);
    }
    const int height = FixSummaryHeight(m_summary);

    // A saved tab past the last pattern opens the last one; a negative one keeps the default tab.
    if (r.m_nShowTab >= 0 && m_patternCount > 0) OpenAtTab(std::min(r.m_nShowTab, m_patternCount - 1));

    RefreshLists(true);
    ShowCurrentPage();
    UpdateDrawModeButtons();
    SelectFirstCircle();
    UpdateSubDialogButtons();
    UpdateRunMarks();
    Send(ResultMessage::UM_REDRAW);

    // Only the height follows the engineer; the width stays as opened.
    adjustSize();
    // Five columns of 72 give 580, seven of 54 give 598: both are raised to the floor of 980
    // pixels.
    resize(std::max(width * m_patternCount + 220, 980), std::max(height + 440, 600));
    setMinimumSize(size());
    setMaximumSize(width > 0 ? size().width() : QWIDGETSIZE_MAX, size().height() + 1000);
    m_initialising = false;
}

// The pages are refilled first, so the summary and the notes read selections the pages have
// already checked.
void CCmdResultDlg::RefreshLists(bool refilter) {
    if (m_case == nullptr) return;
    RefreshResultPages(Result(), m_pages, refilter);
    FillSelectedGrid();
    UpdateRunMarks();
}

void CCmdResultDlg::FillSelectedGrid() {
    if (m_case == nullptr) return;
    CPrmResult& r = Result();
    // Writing the empty text with Col and Row at ALL clears the whole grid, so values of an
    // earlier fill never linger in a cell that now has none.
    m_summary->BlockMode = false;
    m_summary->Col = CSpreadGrid::ALL;
    m_summary->Row = CSpreadGrid::ALL;
    m_summary->SetText(std::wstring());
    const bool stopped = r.IsStopped();
    for (int p = 0; p < m_patternCount; ++p) {
        const CALCPATTERN* pattern = r.m_Calc.GetPattern(r.m_Reference.m_nStandard, p);
        for (int row = 1; row <= 4; ++row) {
            // Rows 1 and 2 are the upstream slope and 3 and 4 downstream; odd rows are normal and
            // even rows earthquake, so row 3 gives side 1 and state 0.
            const int side = row <= 2 ? 0 : 1;
            const int s = (row - 1) % 2;
            const CRepMesh& mesh = *r.GetRepMesh(side);
            // A cell is white only when the pattern exists, the side's mesh is set up and the
            // pattern calculates that side and that state; otherwise it is grey.
            bool available = pattern != nullptr && mesh.IsSetUp();
            if (available) available = side == 0 ? pattern->m_nUpper != 0 : pattern->m_nLower != 0;
            if (available) available = s == 0 ? pattern->m_nNormal != 0 : pattern->m_nQuake != 0;
            GridSetBackColor(m_summary, p + 1, row, ResultColour(available ? VALUE_COLOUR : GREY));
            const double fs = mesh.selectedFs[p][s];
            // A cell without a selected safety factor keeps its colour and stays empty.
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

void CCmdResultDlg::UpdateSubDialogButtons() {
    // Each button is disabled during a run and whenever no runner of its kind is registered; the
    // slice button also needs a circle list to open.
    auto registered = [](ResultSubDialog kind) { return static_cast<bool>(GetSubDialog(kind)); };
    const bool idle = !m_running;
    m_calc->setEnabled(idle);
    Button(7172)->setEnabled(idle && registered(ResultSubDialog::ShowCondition));
    Button(7173)->setEnabled(idle && registered(ResultSubDialog::Contour));
    m_slice->setEnabled(idle && m_sliceAvailable && registered(ResultSubDialog::SliceInfo));
    m_geotext->setEnabled(idle && registered(ResultSubDialog::GeotextDetail));
    Button(7101)->setEnabled(idle && registered(ResultSubDialog::Print));
    Button(7175)->setEnabled(idle && registered(ResultSubDialog::Cad));
}

// An empty note hides the label; otherwise each missing result takes a line of its own.
std::wstring CCmdResultDlg::GetResultNote() const {
    if (m_case == nullptr) return {};
    const CPrmResult& r = Result();
    // Before a run every pattern lacks its circle, which is no finding: the note says so once.
    if (!r.HasSlopeRun()) return L"まだ計算していません。「計算開始」で安全率を計算します。";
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
    const std::wstring note = GetResultNote();
    m_missingText->setText(QString::fromStdWString(note));
    m_missingText->setVisible(!note.empty());
}

void CCmdResultDlg::OnCalcStart() {
    // Refused during a run of this stage or of any other CCalcRun; an invalid case shows its error
    // list and starts nothing.
    if (m_case == nullptr || m_running || CCalcRun::IsRunning()) return;
    CErrorListDlg errors(this);
    if (!m_case->IsAllValid(errors.messages)) {
        errors.exec();
        return;
    }
    CPrmResult& r = Result();
    CCalcRun run(r, parentWidget() != nullptr ? parentWidget()->window() : this);
    // Covers the span of Run, so every command button stays disabled until the calculation
    // returns.
    m_running = true;
    UpdateSubDialogButtons();
    run.Run([this, &r] {
        // The core's rounding is set before the calculation, so its results are rounded as the
        // summary shows them.
        if (m_core != nullptr) r.SetRounding(m_core->GetRoundBase());
        m_case->StartCalc();
    });
    m_running = false;

    // The lists of a large search take a while: the program says it is busy, and the view shows at
    // once the pattern of the stage's tab rather than the last one the run calculated.
    CWaitCursor wait;
    m_case->m_PrmCalc.m_nShowPattern = m_currentPattern;
    Send(ResultMessage::UM_RESULT_CONDITION, static_cast<uintptr_t>(m_currentPattern));
    GetQuorHost().RedrawNow();
    RefreshLists(true);
    r.SetPointSlide(nullptr, nullptr);
    const CRepPointSerial& list = r.GetRepMesh(m_currentSide)->lists[m_currentPattern];
    m_sliceAvailable = list.GetSize() > 0;
    if (m_sliceAvailable) {
        // The row the list marks is the circle shown and opened: the first when the cursor
        // stands on none of the new rows.
        int row = ActiveRow();
        // A list of three rows with the cursor on row 5 shows row 1; the list counts from 1 and
        // GetAt from 0.
        if (row < 1 || row > list.GetSize()) row = 1;
        CRepPoint* circle = list.GetAt(row - 1);
        r.SetPointSlide(circle, &circle->slipLines[m_currentPattern]);
        if (CCmdResultChildDlg* page = GetPage(m_currentPattern)) page->ShowRow(row);
    }
    UpdateSubDialogButtons();
    m_changed = true;
    r.SetModify();
    // Sent again once the circle is chosen, after the one sent before the lists were rebuilt.
    Send(ResultMessage::UM_RESULT_CONDITION, static_cast<uintptr_t>(m_currentPattern));
    raise();
    activateWindow();
    Send(ResultMessage::UM_REDRAW);
    // A close of the program asked during the run closes the stage first; RunModal runs the stored
    // action once exec has returned.
    if (run.IsCloseRequested()) {
        m_afterClose = run.TakeAfterClose();
        Close();
    }
}

void CCmdResultDlg::OnSideChange(int side) {
    if (side == m_currentSide) return;
    m_currentSide = side;
    Result().m_ShowKey.side = side;
    // The lists are not rebuilt: the other side's lists are shown as they stand, and the circle
    // selected so far is kept while its list holds it.
    RefreshLists(false);
    SyncSelectedCircle(true);
    Send(ResultMessage::UM_REDRAW);
}

void CCmdResultDlg::OnMinFs() {
    // The lists are rebuilt after the reset, since the minima they were filtered and sorted by are
    // gone.
    Result().GetMinFsReset();
    RefreshLists(true);
}

void CCmdResultDlg::OnSliceInfo() {
    const ResultSubDialogRunner& run = GetSubDialog(ResultSubDialog::SliceInfo);
    if (!run) return;
    // The circle of the row the list marks, even when nothing was shown yet.
    if (Result().m_pShowLine == nullptr && ActiveRow() >= 1) SyncSelectedCircle(false);
    if (!IsLineShown(QStringLiteral("スライス情報"))) return;
    Result().m_ShowKey.pattern = m_currentPattern;
    // The slice dialog takes the row counting from 1, the geotextile dialog the index counting
    // from 0.
    run(SubDialogContext(ActiveRow(), Result().m_ShowKey.GetDrawMode()));
}

void CCmdResultDlg::OnGeotextDetail() {
    const ResultSubDialogRunner& run = GetSubDialog(ResultSubDialog::GeotextDetail);
    if (!run) return;
    if (!IsLineShown(QStringLiteral("ジオテキスタイル詳細"))) return;
    Result().m_ShowKey.pattern = m_currentPattern;
    run(SubDialogContext(ActiveRow() - 1, Result().m_ShowKey.GetDrawMode()));
}

void CCmdResultDlg::PrepareInputResults() {
    // Only when the record holds no result: the input is carried into it, so printing and export
    // work before any run.
    CPrmResult& r = Result();
    if (r.IsExistResult()) return;
    r.InitBeforeCalc();
    m_case->SendDataInputToResult();
}

void CCmdResultDlg::OnPrintButton() {
    const ResultSubDialogRunner& run = GetSubDialog(ResultSubDialog::Print);
    if (!run) return;
    PrepareInputResults();
    CPrmResult& r = Result();
    r.m_ShowKey.pattern = m_currentPattern;
    // Only for the detailed terrain model with a sheet dam.
    if (m_case->m_PrmReference.m_nTerrainModel == CPrmReference::MODEL_DETAIL &&
        m_case->m_PrmSection.m_Dam.m_nType == CPrmDam::TYPE_SHEET)
        r.CalcAnteiFixBentonite();
    run(SubDialogContext(ActiveRow(), r.m_ShowKey.GetDrawMode()));
}

void CCmdResultDlg::OnCadExport() {
    const ResultSubDialogRunner& run = GetSubDialog(ResultSubDialog::Cad);
    if (!run) return;
    PrepareInputResults();
    run(SubDialogContext(ActiveRow(), Result().m_ShowKey.GetDrawMode()));
}

void CCmdResultDlg::OnCircleCheck() {
    FillSelectedGrid();
    UpdateRunMarks();
}

void CCmdResultDlg::Close() {
    // A second call does nothing; the first stores each page's sort under the standard and clears
    // the side and the circle, so the view stops drawing results.
    if (m_closed) return;
    m_closed = true;
    if (m_case != nullptr) {
        StorePageChoices(m_case->m_PrmReference.m_nStandard);
        Result().m_ShowKey.side = -1;
        Result().SetPointSlide(nullptr, nullptr);
    }
    Send(ResultMessage::UM_REDRAW);
    QDialog::accept();
}

// Answers 1 when a calculation ran during the stage, else 0. The stored close action goes through
// a zero timer, so it runs only after the stage's exec has returned.
int CCmdResultDlg::RunModal() {
    exec();
    if (m_afterClose) {
        // Once the stage is gone: the program's close that was asked during the run.
        QTimer::singleShot(0, m_afterClose);
        m_afterClose = nullptr;
    }
    return m_changed ? 1 : 0;
}
