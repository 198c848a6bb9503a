/*
 * Keeps one calculation pattern's seepage line in step with a point table on a page of the
 * water-level stage. FillTable fills the table from the case's line, and StoreTable writes it back
 * after every accepted edit, so the line held by the case stays the master. When the pattern's
 * automatic flag is on, RecreateSoakLine rebuilds the line through the calculation and the table
 * is locked. Otherwise the engineer types, picks, imports or mirrors points. The owning stage
 * supplies the case, the standard, the permeabilities and the redraw, and a change to the
 * full-water line calls back into it so the drawdown pattern follows.
 */
#include "stage/conditions/CCmdWaterSoakChildDlg.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/NumericValues.h"
#include "core/base/TextHelpers.h"
#include "core/case/CCase.h"
#include "core/embankment/CPrmDam.h"
#include "core/geometry/CDPolyString.h"
#include "core/seepage/CPrmCalc.h"
#include "stage/commands/CPointGridPage.h"
#include "stage/conditions/CCmdWaterSoakDlg.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/UiService.h"
#include "stage/model/CCmdDataConvDlg.h"

// m_initialising stays true until the end of the constructor, so the first fill neither writes
// back through OnTableChanged nor asks the owner for a drawdown rebuild from StoreTable.
CCmdWaterSoakChildDlg::CCmdWaterSoakChildDlg(CCmdWaterSoakDlg* owner, int pattern, QWidget* parent)
    : QWidget(parent), m_owner(owner), m_pattern(pattern) {
    setObjectName(QStringLiteral("5096"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("浸潤線座標"), this));
    m_auto = new QCheckBox(QStringLiteral("自動生成"), this);
    m_auto->setObjectName(QStringLiteral("5346"));
    m_import = new QPushButton(QStringLiteral("データ互換"), this);
    m_import->setObjectName(QStringLiteral("5386"));
    m_mirror = new QPushButton(QStringLiteral("反転"), this);
    m_mirror->setObjectName(QStringLiteral("5388"));
    m_import->setAutoDefault(false);
    m_mirror->setAutoDefault(false);
    row->addWidget(m_auto);
    row->addStretch();
    row->addWidget(m_import);
    row->addWidget(m_mirror);
    layout->addLayout(row);

    m_table = new CPointGridPage(this, 1000);
    m_table->setObjectName(QStringLiteral("5218"));
    CSpreadGrid* grid = m_table->GetGrid();
    grid->setObjectName(QStringLiteral("5218"));
    // Columns 1 and 2 hold X and Y. Column 3 holds the point's remark, which StoreTable keeps with
    // the line as that point's string.
    grid->SetMaxCols(3);
    GridSetText(grid, 3, CSpreadGrid::HEADER, L"備考");
    grid->Col = 3;
    grid->Row = CSpreadGrid::ALL;
    grid->SetTypeEdit();
    grid->SetColWidth(3, 8);
    grid->SetLockBackColor(QColor(0xFF, 0xFF, 0xB8));  // 0xB8FFFF
    m_table->SetCaption(QStringLiteral("水位と浸潤線"));
    layout->addWidget(m_table, 1);

    // The red label under the table for the calculation's problem text. UpdateFailure shows it
    // only when there is a text.
    m_failure = new QLabel(this);
    m_failure->setObjectName(QStringLiteral("soakFailure"));
    m_failure->setWordWrap(true);
    m_failure->setStyleSheet(QStringLiteral("color: #FF0000;"));
    m_failure->hide();
    layout->addWidget(m_failure);

    connect(m_auto, &QCheckBox::clicked, this, [this] { OnAutoClicked(); });
    connect(m_mirror, &QPushButton::clicked, this, [this] { OnMirror(); });
    connect(m_import, &QPushButton::clicked, this, [this] { OnImport(); });
    m_table->SetChangeHandler([this] { OnTableChanged(); });
    // Any click in the table makes this page's line the mouse target again, instead of the focus
    // or point K.
    connect(grid, &CSpreadGrid::Click, this, [this](int, int) { m_owner->OnPageChanged(); });
    // A move to another row highlights that row's point in the drawing. A move more than one row
    // past the last point is cancelled. With 3 points, row 4 is allowed because 3 < 3 is false,
    // and row 5 is refused because 3 < 4, so points are entered without gaps. A missing line
    // cancels every move, and header rows (newRow < 1) pass through untouched.
    connect(grid, &CSpreadGrid::LeaveCell, this, [this](int, int, int, int newRow, bool* cancel) {
        if (*cancel || newRow < 1) return;
        const CDPolyString* line = Line();
        if (line == nullptr || line->GetSize() < newRow - 1) {
            *cancel = true;
            return;
        }
        CSpreadGrid* g = GetGrid();
        m_owner->GetCalc()->m_HighlightPoint =
            CDPoint(GridGetDoubleOrUndefined(g, 1, newRow), GridGetDoubleOrUndefined(g, 2, newRow));
        m_owner->SendRedraw();
    });

    FillTable();
    LockTable();
    // From here on, table edits write back into the line and may trigger the drawdown rebuild.
    m_initialising = false;
}

CSpreadGrid* CCmdWaterSoakChildDlg::GetGrid() const {
    return m_table->GetGrid();
}

CALCPATTERN* CCmdWaterSoakChildDlg::Pattern() const {
    return m_owner->GetCalc()->GetPattern(m_owner->GetStandard(), m_pattern);
}

CDPolyString* CCmdWaterSoakChildDlg::Line() const {
    return m_owner->GetCalc()->GetSoakLine(m_owner->GetStandard(), m_pattern);
}

bool CCmdWaterSoakChildDlg::IsFullWaterPattern() const {
    return m_pattern == CCmdWaterSoakDlg::GetFullWaterPattern(m_owner->GetStandard());
}

// Grid events are off during the rewrite, so the half-filled table never reaches OnTableChanged
// and is never stored back into the line.
void CCmdWaterSoakChildDlg::FillTable() {
    const CALCPATTERN* p = Pattern();
    const CDPolyString* line = Line();
    if (p == nullptr || line == nullptr) return;
    CSpreadGrid* grid = GetGrid();
    const bool events = grid->GetEventsEnabled();
    grid->SetEventsEnabled(false);
    grid->Col = CSpreadGrid::ALL;
    grid->Row = CSpreadGrid::ALL;
    // All cells are unlocked before the clear. LockTable at the end sets the lock again from the
    // automatic flag.
    grid->SetLock(false);
    GridClearUnlocked(grid, 1, 1, 3, grid->GetMaxRows());
    const bool automatic = p->m_nAutoLine != 0;
    m_auto->setChecked(automatic);
    m_import->setEnabled(!automatic);
    m_mirror->setEnabled(!automatic);
    // Points past the grid's row limit are not shown. Only the first GetStrSize points have a
    // remark, and the rest get an empty column 3.
    const int n = std::min(line->GetSize(), grid->GetMaxRows());
    for (int i = 0; i < n; ++i) {
        const CDPoint pt = line->GetPoint(i);
        GridSetDouble(grid, 1, i + 1, 3, L"", pt.x);
        GridSetDouble(grid, 2, i + 1, 3, L"", pt.y);
        GridSetText(grid, 3, i + 1, i < line->GetStrSize() ? line->GetAtStr(i) : std::wstring());
    }
    grid->SetEventsEnabled(events);
    LockTable();
    // A face-block body is never offered the automatic check.
    if (m_owner->GetBodyType() == CPrmDam::TYPE_FACEBLOCK) m_auto->hide();
}

// Rebuilds the line from scratch from rows 1 to GetDataRowCnt. An empty X or Y cell becomes an
// undefined coordinate and does not end the line.
void CCmdWaterSoakChildDlg::StoreTable() {
    CALCPATTERN* p = Pattern();
    CDPolyString* line = Line();
    if (p == nullptr || line == nullptr) return;
    // After ResetView the grid has no rows, so a store would leave the line empty.
    if (m_reset) return;
    p->m_nAutoLine = m_auto->isChecked() ? 1 : 0;
    CSpreadGrid* grid = GetGrid();
    line->Init();
    const int rows = grid->GetDataRowCnt();
    for (int r = 1; r <= rows; ++r) {
        line->AddNew(GridGetDoubleOrUndefined(grid, 1, r), GridGetDoubleOrUndefined(grid, 2, r),
                     GridGetText(grid, 3, r));
    }
    // Only a hand-made full-water line needs the drawdown rebuilt here. An automatic line reaches
    // OnDiveUpdate through RecreateSoakLine instead, and the constructor's own fill is excluded.
    if (p->m_nAutoLine == 0 && IsFullWaterPattern() && !m_initialising) m_owner->OnDiveUpdate();
}

void CCmdWaterSoakChildDlg::LockTable() {
    const CALCPATTERN* p = Pattern();
    // The table is locked for a pattern without reservoir water, and whenever its line is
    // constructed.
    m_table->SetLocked(m_reset || (p != nullptr && p->m_nAutoLine != 0));
}

// The order matters. StoreTable runs while m_reset is still false, so the check's value (on for
// every body except face-block) goes into the pattern's automatic flag. After that the reset
// blocks later stores and the row count drops to zero, which IsAutoGenerate treats as automatic.
void CCmdWaterSoakChildDlg::ResetView() {
    m_reset = false;
    m_auto->setChecked(m_owner->GetBodyType() != CPrmDam::TYPE_FACEBLOCK);
    m_auto->hide();
    m_import->hide();
    m_mirror->hide();
    StoreTable();
    m_reset = true;
    LockTable();
    GetGrid()->SetMaxRows(0);
}

bool CCmdWaterSoakChildDlg::IsAutoGenerate() const {
    // A page without rows counts as automatic, so the stage keeps mouse input away from it.
    return GetGrid()->GetMaxRows() == 0 || m_auto->isChecked();
}

void CCmdWaterSoakChildDlg::RecreateSoakLine() {
    CALCPATTERN* p = Pattern();
    // With the automatic flag off, the engineer's line is left as it is and only the failure text
    // is refreshed.
    if (p == nullptr || p->m_nAutoLine == 0) {
        UpdateFailure();
        return;
    }
    double a = 0.0, b = 0.0;
    // For the sheet body a is the equivalent permeability kvc; for every other body it is k1. b is
    // always k2.
    m_owner->GetPermeability(a, b);
    CCase* c = m_owner->GetCase();
    m_owner->GetCalc()->CreateSoak(&c->m_PrmReference, m_pattern, m_owner->GetDam(), m_owner->GetSection(), a,
                                   b);
    // A reset page has no rows to refill.
    if (!m_reset) FillTable();
    UpdateFailure();
    m_owner->SendRedraw();
    // A rebuilt full-water line is followed by a rebuild of the drawdown pattern.
    if (IsFullWaterPattern()) m_owner->OnDiveUpdate();
}

// Only pages with water ask the calculation for a problem text, so a reset page always hides the
// label. The text is prefixed with the pattern's case name in 「」.
void CCmdWaterSoakChildDlg::UpdateFailure() {
    const int standard = m_owner->GetStandard();
    std::wstring why;
    if (!m_reset) {
        double a = 0.0, b = 0.0;
        m_owner->GetPermeability(a, b);
        why = m_owner->GetCalc()->GetSoakLineProblem(standard, m_pattern, m_owner->GetDam(), a, b);
    }
    if (!why.empty())
        m_failure->setText(
            QString::fromStdWString(L"「" + GetWaterCaseName(standard, m_pattern) + L"」の" + why));
    m_failure->setVisible(!why.empty());
}

CDPoint CCmdWaterSoakChildDlg::GetCurrentPoint() const {
    CSpreadGrid* grid = GetGrid();
    const int row = grid->GetActiveRow();
    // An active row outside the grid gives a default-constructed point.
    if (row < 1 || row > grid->GetMaxRows()) return CDPoint();
    return CDPoint(GridGetDoubleOrUndefined(grid, 1, row), GridGetDoubleOrUndefined(grid, 2, row));
}

void CCmdWaterSoakChildDlg::SetPickedPoint(double x, double y) {
    // Undefined coordinates and a page without rows are ignored. Otherwise the grid page places
    // the picked point.
    if (x == UNDEF_VALUE || y == UNDEF_VALUE || GetGrid()->GetMaxRows() == 0) return;
    m_table->PickPoint(x, y);
}

void CCmdWaterSoakChildDlg::OnTableChanged() {
    if (m_initialising) return;
    // A row with only one coordinate does not join the line yet.
    CSpreadGrid* grid = GetGrid();
    const int row = grid->GetActiveRow();
    const CDPolyString* line = Line();
    // Only a new row past the line's end waits for both coordinates. For example, X typed alone
    // into row 4 of a 3-point line is not stored yet, while a half-cleared existing row is still
    // stored.
    if (row >= 1 && line != nullptr && row > line->GetSize()) {
        const bool hasX = !GridGetText(grid, 1, row).empty();
        const bool hasY = !GridGetText(grid, 2, row).empty();
        if (hasX != hasY) return;
    }
    StoreTable();
    // After the store, the drawing's highlight follows the active row.
    m_owner->GetCalc()->m_HighlightPoint = GetCurrentPoint();
    m_owner->SendRedraw();
}

void CCmdWaterSoakChildDlg::OnAutoClicked() {
    const bool on = m_auto->isChecked();
    // The check's new state goes into the pattern's flag first, so RecreateSoakLine sees it. With
    // the check on, the line is built; with it off, the line is kept.
    StoreTable();
    RecreateSoakLine();
    LockTable();
    m_import->setEnabled(!on);
    m_mirror->setEnabled(!on);
    if (!on) {
        // The last constructed line stays as the start of a hand-made one, without its marks.
        if (CDPolyString* line = Line()) line->SetAllStrClear();
        // The refill shows the kept line without its marks, and the store writes it back so table
        // and line match.
        FillTable();
        StoreTable();
    }
    UpdateFailure();
    // Clicking the check makes this page the mouse target again.
    m_owner->OnPageChanged();
    m_owner->SendRedraw();
}

// After the question, only defined X values change sign. Undefined X values and every Y stay as
// they were. The line is changed directly and the table is refilled from it.
void CCmdWaterSoakChildDlg::OnMirror() {
    const int answer = GetUiService().MessageBox(
        this, QStringLiteral("この処理は、X座標の符合を逆にします。よろしいですか？"),
        QStringLiteral("地形編集"), IUiService::Icon::Question, IUiService::OkCancel);
    if (answer != IUiService::AnswerOk) return;
    CDPolyString* line = Line();
    if (line == nullptr) return;
    for (int i = 0; i < line->GetSize(); ++i) {
        CDPoint* p = line->GetAt(i);
        if (p->x != UNDEF_VALUE) p->x = -p->x;
    }
    FillTable();
    m_owner->SendRedraw();
}

void CCmdWaterSoakChildDlg::OnImport() {
    // Nothing happens without a case, or when the conversion dialog is cancelled.
    if (m_owner->GetCase() == nullptr) return;
    CCmdDataConvDlg dialog(m_owner->GetCase(), CCmdDataConvDlg::MODE_SOAK, this);
    if (dialog.exec() != QDialog::Accepted) return;
    ApplyImport(dialog.GetData());
}

void CCmdWaterSoakChildDlg::ApplyImport(const CImportData& work) {
    const CALCPATTERN* p = Pattern();
    CDPolyString* line = Line();
    // A constructed line is never replaced behind the check's back.
    if (!work.IsRead() || p == nullptr || line == nullptr || p->m_nAutoLine != 0 || m_reset) return;
    // The line is replaced by the imported one and the table is refilled from it.
    line->Copy(&work.m_Line, true);
    FillTable();
    // As after a typed edit, the drawdown follows a new full-water line.
    if (IsFullWaterPattern()) m_owner->OnDiveUpdate();
    m_owner->SendRedraw();
}
