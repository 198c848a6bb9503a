/*
 * Implements one calculation-pattern table for three design standards: a Layout value gives the
 * pattern set, the row names, the grey cells, the completion row and whether the allowable-flow
 * box exists. The constructor copies the case's record into m_work, builds the grid and the side
 * controls, fills the grid from the copy and locks the factor cells of unticked states. Edits
 * travel grid → ReadGrid → m_work → FillGrid, so the table always shows what the copy holds.
 * accept writes the copy into the case only when it differs, and m_filling keeps the button
 * handler out while the grid is being written or read.
 */
#include "stage/conditions/CCmdCalcPatternDlg.h"

#include <algorithm>

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/seepage/CPrmCalc.h"
#include "stage/commands/CManageStage.h"
#include "stage/commands/StageIds.h"
#include "stage/conditions/CCmdCalcCondDlg.h"
#include "stage/controls/CExpButton.h"
#include "stage/controls/CExpEdit.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/InputRangeControls.h"
#include "stage/controls/StageButtons.h"
#include "stage/reference/RefExplainDlgs.h"
#include "stage/reference/RefPatternDlgs.h"
#include "stage/reference/RefValueDlgs.h"
#include "stage/results/CGroupHeader.h"

namespace {
// Unpacks a colour kept with red in the lowest byte and blue in the highest; for example 0x0000FF
// gives pure red.
QColor Bgr(unsigned bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}
const QColor kGrey = Bgr(0xCFCFCF);
const QColor kValue = Bgr(0xB8FFFF);

// A check cell counts as ticked only when it reads exactly 1; an empty cell reads as the default
// 0.
bool Checked(CSpreadGrid* grid, int col, int row) {
    return GridGetIntDefault(grid, col, row, 0) == 1;
}
}  // namespace

CCmdCalcPatternDlg::Layout CCmdCalcPatternDlg::QuorLayout() {
    Layout l;
    // set selects the record's pattern group for GetPattern; grid row r is pattern r − 1 of that
    // group, in the order of rows.
    l.set = 0;
    l.resourceId = StageId::DLG_CALC_PATTERN_QUOR;
    l.rows = {L"完成直後", L"常時満水位", L"設計洪水位", L"水位急降下時"};
    // Pairs are (row, column): the fourth row's downstream-side column is grey.
    l.greyCells = {{4, 8}};
    // Only row 1 can show 全応力 in column 6, and only when its stored strength is 1.
    l.completionRow = 1;
    l.allowFlow = true;
    return l;
}

CCmdCalcPatternDlg::Layout CCmdCalcPatternDlg::BasinLayout() {
    Layout l;
    l.set = 1;
    l.resourceId = StageId::DLG_CALC_PATTERN_BASIN;
    l.rows = {L"建設後満水時", L"建設後常時(空虚)", L"建設直後（空虚）"};
    // No completionRow here, so ReadGrid forces every basin pattern's m_nStrength to 0 and column
    // 6 always reads 有効応力.
    l.greyCells = {{1, 7}, {3, 7}};
    return l;
}

CCmdCalcPatternDlg::Layout CCmdCalcPatternDlg::FilldamLayout() {
    Layout l;
    l.set = 2;
    l.resourceId = StageId::DLG_CALC_PATTERN_FILLDAM;
    l.rows = {L"設計洪水位", L"サーチャージ水位", L"常時満水位", L"中間水位", L"完成直後", L"水位急降下時"};
    l.greyCells = {{4, 8}, {6, 8}};
    l.completionRow = 5;
    return l;
}

CCmdCalcPatternDlg::CCmdCalcPatternDlg(const StageContext& context, Layout layout)
    : QDialog(context.parent),
      m_context(context),
      m_case(context.activeCase),
      m_layout(std::move(layout)),
      m_work(std::make_unique<CPrmCalc>()) {
    setObjectName(QString::number(m_layout.resourceId));
    setWindowTitle(QStringLiteral("安定計算の条件"));
    // Without an active case m_work stays a fresh record, the table shows it, and accept only
    // rejects.
    if (m_case != nullptr) m_work->Copy(&m_case->m_PrmCalc);
    Build();
    FillGrid(*m_work);
    // Runs after FillGrid because it reads the ticks the fill has just written.
    UpdateLocks();
    if (m_allowFlow != nullptr) m_allowFlow->SetDouble(m_work->m_dAllowFlow);
    if (m_context.stage) m_context.stage->SendMessage(StageId::UM_REDRAW, 0, 0);
}

CCmdCalcPatternDlg::~CCmdCalcPatternDlg() = default;

bool CCmdCalcPatternDlg::IsGrey(int row, int col) const {
    // A linear search over a handful of pairs; note the (row, col) order, the reverse of the grid
    // helpers' (col, row).
    return std::find(m_layout.greyCells.begin(), m_layout.greyCells.end(), std::make_pair(row, col)) !=
           m_layout.greyCells.end();
}

void CCmdCalcPatternDlg::Build() {
    auto* layout = new QVBoxLayout(this);

    m_grid = new CSpreadGrid(this);
    m_grid->setObjectName(QStringLiteral("7186"));
    auto* header = new CGroupHeader(m_grid);
    m_grid->setHorizontalHeader(header);
    const int rows = static_cast<int>(m_layout.rows.size());
    m_grid->SetMaxCols(COLUMN_COUNT);
    m_grid->SetMaxRows(rows);
    m_grid->SetShadowColor(Bgr(0xFFFFDB));
    m_grid->SetLockBackColor(kGrey);
    const wchar_t* headers[COLUMN_COUNT] = {L"常時",   L"地震時", L"常時",  L"地震時", L"設計水平\n震度 (%)",
                                            L"完成時", L"上流側", L"下流側"};
    for (int c = 1; c <= COLUMN_COUNT; ++c)
        GridSetText(m_grid, c, CSpreadGrid::HEADER, headers[c - 1]);
    // Groups are (first column counted from 0, span, caption), matching the 0-based setColumnWidth
    // below: {2, 2} spans grid columns 3 and 4, the two safety factors.
    header->SetGroups({{0, 2, QStringLiteral("計算対象")},
                       {2, 2, QStringLiteral("計画安全率")},
                       {5, 1, QStringLiteral("応力表示")},
                       {6, 2, QStringLiteral("計算斜面")}});
    SetCornerCaption(m_grid, QStringLiteral("検討ケース"));
    m_grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    for (int r = 1; r <= rows; ++r)
        GridSetText(m_grid, CSpreadGrid::HEADER, r, m_layout.rows[static_cast<size_t>(r - 1)]);
    // Col and Row are a cursor that each typed setter acts on; Row = ALL makes the following calls
    // apply to whole columns.
    m_grid->Row = CSpreadGrid::ALL;
    for (int c : {1, 2, 7, 8}) {
        m_grid->Col = c;
        m_grid->SetTypeCheck();
    }
    // The required safety factors take the bounds of the check before a run.
    for (int c : {3, 4})
        ApplyInputRangeColumn(*m_grid, c, InputField::RequiredFs, 2);
    // The seismic coefficient share is a whole number from 0 to 100.
    m_grid->Col = 5;
    m_grid->SetTypeInteger(0, 100);
    m_grid->Col = 6;
    // The stress column is a locked label that only FillGrid writes, from the completion row and
    // m_nStrength.
    m_grid->SetTypeStatic();
    m_grid->SetLock(true);
    for (int r = 1; r <= rows; ++r)
        GridSetBackColor(m_grid, 6, r, kValue);
    // Cells without meaning for their pattern are grey and take nothing.
    for (const auto& [row, col] : m_layout.greyCells) {
        m_grid->Col = col;
        m_grid->Row = row;
        m_grid->SetTypeStatic();
        m_grid->SetLock(true);
        GridSetBackColor(m_grid, col, row, kGrey);
    }
    // Every column and row in view: the row names decide the header's width.
    int nameWidth = m_grid->fontMetrics().horizontalAdvance(QStringLiteral("検討ケース"));
    for (const std::wstring& name : m_layout.rows)
        nameWidth =
            std::max(nameWidth, m_grid->fontMetrics().horizontalAdvance(QString::fromStdWString(name)));
    // The 16 pixels leave a margin around the widest name or the corner caption.
    m_grid->verticalHeader()->setMinimumWidth(nameWidth + 16);
    const int widths[COLUMN_COUNT] = {48, 56, 56, 56, 76, 72, 56, 56};
    int total = 0;
    for (int c = 0; c < COLUMN_COUNT; ++c) {
        m_grid->setColumnWidth(c, widths[c]);
        total += widths[c];
    }
    // The eight widths sum to 476, so the minimum is 476 plus the name width, its 16-pixel margin,
    // both frame edges and 4 pixels, leaving every column in view.
    m_grid->setMinimumWidth(total + nameWidth + 16 + 2 * m_grid->frameWidth() + 4);
    // Header height plus one section per row and one spare section.
    m_grid->setMinimumHeight(m_grid->horizontalHeader()->sizeHint().height() +
                             (rows + 1) * m_grid->verticalHeader()->defaultSectionSize());
    layout->addWidget(m_grid, 1);

    auto* tools = new QHBoxLayout;
    auto* help = new CExpButton(QStringLiteral("？"), this);
    help->setObjectName(QStringLiteral("7232"));
    help->setAutoDefault(false);
    help->setFixedWidth(32);
    auto* reference = new QPushButton(QStringLiteral("参考値"), this);
    reference->setObjectName(QStringLiteral("7183"));
    reference->setAutoDefault(false);
    auto* detail = new QPushButton(QStringLiteral("詳細設定"), this);
    detail->setObjectName(QStringLiteral("7184"));
    detail->setAutoDefault(false);
    tools->addWidget(help);
    tools->addStretch(1);
    tools->addWidget(reference);
    tools->addWidget(detail);
    layout->addLayout(tools);

    // The sliding force of the downstream calculation: kept as stored, never shown.
    auto* weightGroup = new QGroupBox(QStringLiteral("下流側安定計算の滑動力"), this);
    weightGroup->setObjectName(QStringLiteral("7245"));
    auto* weightLayout = new QVBoxLayout(weightGroup);
    m_saturated = new QRadioButton(QStringLiteral("飽和重量 (γsat)"), weightGroup);
    m_saturated->setObjectName(QStringLiteral("7230"));
    m_submerged = new QRadioButton(QStringLiteral("水中重量 (γsat - γw)"), weightGroup);
    m_submerged->setObjectName(QStringLiteral("7231"));
    auto* weights = new QButtonGroup(this);
    weights->addButton(m_saturated);
    weights->addButton(m_submerged);
    m_note =
        new QLabel(QStringLiteral("※ 下流側に湛水を設定していますが、水中重量を考慮しません。"), weightGroup);
    m_note->setObjectName(QStringLiteral("7244"));
    m_note->setStyleSheet(QStringLiteral("color: red"));
    weightLayout->addWidget(m_saturated);
    weightLayout->addWidget(m_submerged);
    weightLayout->addWidget(m_note);
    layout->addWidget(weightGroup);
    // The group stays hidden, yet FillGrid still sets its radios and ReadGrid still writes
    // m_nDownWeight from m_lastWeight, so a stored 0 or 1 survives an OK; any other stored value
    // comes back as 0.
    weightGroup->hide();
    m_note->hide();

    QPushButton* allowReference = nullptr;
    if (m_layout.allowFlow) {
        auto* flowGroup = new QGroupBox(QStringLiteral("許容浸透量"), this);
        auto* flowLayout = new QHBoxLayout(flowGroup);
        flowLayout->addWidget(new QLabel(QStringLiteral("許容浸透量 Qa ="), flowGroup));
        m_allowFlow = new CExpEdit(flowGroup);
        m_allowFlow->setObjectName(QStringLiteral("7187"));
        // The flow edit is bounded to 0–999.9 with one decimal; its width fits the text "0000.00"
        // plus 12 pixels.
        m_allowFlow->mode = 2;
        m_allowFlow->decimals = 1;
        m_allowFlow->minValue = 0.0;
        m_allowFlow->maxValue = 999.9;
        m_allowFlow->textLimit = 5;
        m_allowFlow->setAlignment(Qt::AlignRight);
        m_allowFlow->setFixedWidth(m_allowFlow->fontMetrics().horizontalAdvance(QStringLiteral("0000.00")) +
                                   12);
        flowLayout->addWidget(m_allowFlow);
        flowLayout->addWidget(new QLabel(QStringLiteral("(l/min/100m)"), flowGroup));
        flowLayout->addStretch(1);
        allowReference = new QPushButton(QStringLiteral("参考値"), flowGroup);
        allowReference->setObjectName(QStringLiteral("7185"));
        allowReference->setAutoDefault(false);
        flowLayout->addWidget(allowReference);
        layout->addWidget(flowGroup);
    }

    AddOkCancelRow(this, layout).ok->setDefault(true);

    connect(help, &QPushButton::clicked, this, &CCmdCalcPatternDlg::OnHelp);
    connect(reference, &QPushButton::clicked, this, &CCmdCalcPatternDlg::OnReference);
    connect(detail, &QPushButton::clicked, this, &CCmdCalcPatternDlg::OnDetail);
    if (allowReference != nullptr)
        connect(allowReference, &QPushButton::clicked, this, &CCmdCalcPatternDlg::OnAllowFlowReference);
    // ReadGrid reads m_lastWeight, not the radios, so each click records its choice here.
    connect(m_saturated, &QRadioButton::clicked, this, [this] {
        m_lastWeight = 0;
        m_note->hide();
    });
    connect(m_submerged, &QRadioButton::clicked, this, [this] {
        m_lastWeight = 1;
        m_note->hide();
    });
    connect(m_grid, &CSpreadGrid::Change, this, &CCmdCalcPatternDlg::OnChange);
    // Clicks on check cells go through OnButton, which also recomputes the locks before the round
    // trip.
    connect(m_grid, &CSpreadGrid::ButtonClicked, this, [this](int col, int row, int) { OnButton(col, row); });
    // Delete outside cell editing clears the selected block; the key code, passed by pointer, is
    // zeroed after the handler.
    connect(m_grid, &CSpreadGrid::KeyDown, this, [this](int* key, int) {
        if (*key == Qt::Key_Delete && !m_grid->IsEditMode()) {
            OnDeleteKey();
            *key = 0;
        }
    });
}

// Skips grey cells so they stay blank. m_filling is raised for the whole fill, so OnButton ignores
// any ButtonClicked the check writes raise.
void CCmdCalcPatternDlg::FillGrid(const CPrmCalc& source) {
    m_filling = true;
    const int rows = static_cast<int>(m_layout.rows.size());
    for (int r = 1; r <= rows; ++r) {
        const CALCPATTERN* p = source.GetPattern(m_layout.set, r - 1);
        // A set with fewer patterns than rows leaves those rows as they were.
        if (p == nullptr) continue;
        const auto put = [this, r](int col, auto write) {
            if (!IsGrey(r, col)) write();
        };
        // The normal state and both slope sides tick only on exactly 1, while the seismic state
        // ticks on any non-zero value.
        put(1, [&] { GridSetCheck(m_grid, 1, r, p->m_nNormal == 1 ? 1 : 0); });
        put(2, [&] { GridSetCheck(m_grid, 2, r, p->m_nQuake != 0 ? 1 : 0); });
        put(3, [&] { GridSetDouble(m_grid, 3, r, 2, L"", p->m_dFsNormal); });
        put(4, [&] { GridSetDouble(m_grid, 4, r, 2, L"", p->m_dFsQuake); });
        put(5, [&] { GridSetInt(m_grid, 5, r, p->m_nQuakeRate, L""); });
        // Written for every row, grey or not: only the completion row with strength 1 reads 全応力;
        // in the fill-dam layout row 5 with strength 1 shows 全応力, and every other row shows 有効応力
        // whatever its strength.
        const bool total = r == m_layout.completionRow && p->m_nStrength == 1;
        GridSetText(m_grid, 6, r, total ? L"全応力" : L"有効応力");
        put(7, [&] { GridSetCheck(m_grid, 7, r, p->m_nUpper == 1 ? 1 : 0); });
        put(8, [&] { GridSetCheck(m_grid, 8, r, p->m_nLower == 1 ? 1 : 0); });
    }
    m_saturated->setChecked(source.m_nDownWeight == 0);
    m_submerged->setChecked(source.m_nDownWeight == 1);
    // A stored weight other than 0 or 1 leaves both radios unchecked and m_lastWeight at -1.
    m_lastWeight = source.m_nDownWeight == 0 || source.m_nDownWeight == 1 ? source.m_nDownWeight : -1;
    m_note->hide();
    m_filling = false;
}

// Copies the grid into this set's patterns in m_work. Grey cells store 0 or 0.0 whatever they
// hold, and the two safety factors go through GridGetDoubleOrUndefined. The stress field is left
// alone except under a layout without a completion row.
void CCmdCalcPatternDlg::ReadGrid() {
    m_filling = true;
    const int rows = static_cast<int>(m_layout.rows.size());
    for (int r = 1; r <= rows; ++r) {
        CALCPATTERN* p = m_work->GetPattern(m_layout.set, r - 1);
        if (p == nullptr) continue;
        const auto check = [this, r](int col) {
            return IsGrey(r, col) ? 0 : Checked(m_grid, col, r) ? 1 : 0;
        };
        p->m_nNormal = check(1);
        p->m_nQuake = check(2);
        p->m_dFsNormal = IsGrey(r, 3) ? 0.0 : GridGetDoubleOrUndefined(m_grid, 3, r);
        p->m_dFsQuake = IsGrey(r, 4) ? 0.0 : GridGetDoubleOrUndefined(m_grid, 4, r);
        p->m_nQuakeRate = IsGrey(r, 5) ? 0 : GridGetInt(m_grid, 5, r);
        p->m_nUpper = check(7);
        p->m_nLower = check(8);
        // The basin standard knows no total-stress stage.
        if (m_layout.completionRow == 0) p->m_nStrength = 0;
    }
    // -1 (no radio ever checked) is stored as 0.
    m_work->m_nDownWeight = m_lastWeight == 1 ? 1 : 0;
    if (m_allowFlow != nullptr)
        m_work->m_dAllowFlow = m_allowFlow->text().isEmpty() ? UNDEF_VALUE : m_allowFlow->GetDouble();
    m_filling = false;
}

// Locks each row's normal safety factor while its normal state is unticked, and its seismic factor
// and share while its seismic state is unticked. Grey cells are skipped, so they stay locked
// whatever the ticks.
void CCmdCalcPatternDlg::UpdateLocks() {
    const int rows = static_cast<int>(m_layout.rows.size());
    for (int r = 1; r <= rows; ++r) {
        const bool normal = Checked(m_grid, 1, r);
        const bool quake = Checked(m_grid, 2, r);
        const auto lock = [this, r](int col, bool locked) {
            if (IsGrey(r, col)) return;
            m_grid->Col = col;
            m_grid->Row = r;
            m_grid->SetLock(locked);
        };
        lock(3, !normal);
        lock(4, !quake);
        lock(5, !quake);
    }
}

// The round trip makes the table show what the copy holds: grey cells are blanked and column 6
// recomputed. It neither checks m_filling nor updates the locks.
void CCmdCalcPatternDlg::OnChange(int, int) {
    ReadGrid();
    FillGrid(*m_work);
}

void CCmdCalcPatternDlg::OnButton(int, int) {
    // Ignored while FillGrid or ReadGrid run, so the refill below cannot re-enter this handler
    // through its own check writes.
    if (m_filling) return;
    // Locks come first, from the ticks now in the grid, then the grid goes through the copy and
    // back.
    UpdateLocks();
    ReadGrid();
    FillGrid(*m_work);
}

// Clears unlocked cells of the selected block in columns 3 to 5 only, skipping the check columns
// and the stress label. A block reaching the headers, with row or column below 1, is ignored. Only
// ReadGrid follows, so the copy takes whatever the cleared cells read as, with no refill.
void CCmdCalcPatternDlg::OnDeleteKey() {
    int col = 0, row = 0, col2 = 0, row2 = 0;
    GridGetSelectBlock(m_grid, col, row, col2, row2, false);
    if (row < 1 || col < 1) return;
    for (int c = col; c <= col2; ++c) {
        if (c == 1 || c == 2 || c == 6 || c == 7 || c == 8) continue;
        for (int r = row; r <= row2; ++r)
            GridClearIfUnlocked(m_grid, c, r);
    }
    ReadGrid();
}

void CCmdCalcPatternDlg::WriteDefaults() {
    // Only this layout's rows of the fresh record reach the grid; its slice width, N − U handling
    // and allowable flow are not used, and m_work changes only at the next ReadGrid, on a grid
    // change or OK.
    CPrmCalc fresh;
    fresh.Init();
    // The reference table sets the patterns only: the hidden downstream-weight choice, which
    // the user can neither see nor set again here, is carried over.
    fresh.m_nDownWeight = m_lastWeight;
    FillGrid(fresh);
    // The new ticks decide the locks again.
    UpdateLocks();
}

void CCmdCalcPatternDlg::OnReference() {
    std::unique_ptr<CRefPatternDlg> ref;
    // Sets 0 and 1 each have their own reference table; any other set falls to the fill-dam one.
    switch (m_layout.set) {
        case 0:
            ref = std::make_unique<CRefPatternQuorDlg>(this);
            break;
        case 1:
            ref = std::make_unique<CRefPatternBasinDlg>(this);
            break;
        default:
            ref = std::make_unique<CRefPatternFilldamDlg>(this);
            break;
    }
    if (ref->exec() == QDialog::Accepted) WriteDefaults();
}

void CCmdCalcPatternDlg::OnDetail() {
    if (m_case == nullptr) return;
    // Same context with this dialog as parent, so the detail dialog opens over the table and edits
    // the same case.
    StageContext context = m_context;
    context.parent = this;
    CCmdCalcCondDlg detail(context);
    // A cancelled or unchanged detail dialog leaves m_work as it was.
    if (detail.RunModal() != 0) {
        // The detailed conditions are in the case already; a later OK must not undo them.
        m_work->m_dSliceWidth = m_case->m_PrmCalc.m_dSliceWidth;
        m_work->m_nMinusNU = m_case->m_PrmCalc.m_nMinusNU;
    }
}

void CCmdCalcPatternDlg::OnAllowFlowReference() {
    if (m_allowFlow == nullptr) return;
    // The two arguments are passed through as given; on OK the reference's m_dValue replaces the
    // edit's value.
    CRefSoakAllowDlg ref(this, 0, 60.0);
    if (ref.exec() == QDialog::Accepted) m_allowFlow->SetDouble(ref.m_dValue);
}

void CCmdCalcPatternDlg::OnHelp() {
    CRefCalcLowerSideDlg help(this);
    help.exec();
}

// Reads the grid one last time, then compares the whole copy with the case. An unchanged table
// closes as a reject, so RunModal returns 0. A changed one is copied whole, including the slice
// width and N − U taken over from the detail dialog, and marked modified; unlike the detail
// dialog, this path does not clear results.
void CCmdCalcPatternDlg::accept() {
    if (m_case == nullptr) {
        reject();
        return;
    }
    ReadGrid();
    if (m_work->IsSame(&m_case->m_PrmCalc)) {
        reject();
        return;
    }
    m_case->m_PrmCalc.Copy(m_work.get());
    m_case->m_PrmCalc.SetModify();
    m_applied = true;
    QDialog::accept();
}

int CCmdCalcPatternDlg::RunModal() {
    return exec() == QDialog::Accepted && m_applied ? 1 : 0;
}

void CCmdCalcPatternDlg::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Escape is swallowed and never reaches QDialog, which would otherwise reject.
    if (key == Qt::Key_Escape) return;
    // With focus in the grid, Return is always swallowed. Elsewhere it moves focus to the next
    // control, unless a grid cell is being edited or the focused widget is named "1"; those cases
    // fall through to QDialog.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        QWidget* focus = focusWidget();
        if (focus != nullptr && focus != m_grid && !m_grid->IsEditMode() &&
            focus->objectName() != QStringLiteral("1")) {
            focusNextChild();
            return;
        }
        if (focus == m_grid) return;
    }
    QDialog::keyPressEvent(event);
}
