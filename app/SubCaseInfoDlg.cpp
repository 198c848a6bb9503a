/*
 * Builds the case-information dialog: a grid with one row per case for site, line and case names,
 * terrain model, verdict and a check box. Buttons move cases up or down and delete the results of
 * checked cases. Edits go straight into the case array: a name edit is read back on each grid
 * Change, and moves and deletions act at once. The constructor first copies all cases into
 * m_backup so reject can put them back, and accept records the case on the active row in
 * m_activate.
 */
#include "app/SubCaseInfoDlg.h"

#include <algorithm>

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "app/AppIdentity.h"
#include "app/FrameDialogs.h"
#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/model/SystemManage.h"
#include "stage/controls/CExpButton.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"

namespace {

constexpr int kRows = CCaseArray::CASE_COUNT;
const QColor kDetailed(176, 80, 255);
const QColor kPass(0, 0, 255);
const QColor kOut(255, 0, 0);

std::wstring Trimmed(const std::wstring& text) {
    return QString::fromStdWString(text).trimmed().toStdWString();
}

// A case counts as holding results when it has slope results; this decides the verdict text and
// which checked rows lose results.
bool HoldsResults(const CCase* c) {
    return c->m_PrmResult.IsExistSlopeResult();
}

}  // namespace

CSubCaseInfoDlg::CSubCaseInfoDlg(QWidget* parent, CCaseArray* cases, IFrameDialogs& dialogs,
                                 MessageSender send)
    : QDialog(parent), m_cases(cases), m_dialogs(dialogs) {
    setObjectName(QStringLiteral("dialog341"));
    setWindowTitle(QStringLiteral("ケース情報"));
    auto* layout = new QVBoxLayout(this);
    m_grid = new CSpreadGrid(this);
    m_grid->setObjectName(QStringLiteral("1031"));
    m_grid->SetMaxCols(6);
    m_grid->SetMaxRows(kRows);
    const wchar_t* headers[] = {L"現場名", L"測線名", L"ケース名", L"地形モデル", L"判定", L"選択"};
    for (int c = 1; c <= 6; ++c)
        GridSetText(m_grid, c, CSpreadGrid::HEADER, headers[c - 1]);
    // Only the three name columns take text edits; the check column holds check boxes.
    for (int c = COL_SITE; c <= COL_CASE; ++c) {
        m_grid->Col = c;
        m_grid->Row = CSpreadGrid::ALL;
        m_grid->SetTypeEdit();
    }
    m_grid->Col = COL_CHECK;
    m_grid->Row = CSpreadGrid::ALL;
    m_grid->SetTypeCheck();
    m_grid->SetShadowColor(QColor(219, 255, 255));
    m_grid->SetLockBackColor(QColor(255, 255, 184));
    // Block mode applies SetLock to the rectangle from the model column to the verdict column over
    // all case rows, so those two columns cannot be edited.
    m_grid->BlockMode = true;
    m_grid->Col = COL_MODEL;
    m_grid->Row = 1;
    m_grid->Col2 = COL_VERDICT;
    m_grid->Row2 = kRows;
    m_grid->SetLock(true);
    m_grid->BlockMode = false;
    m_grid->SetColWidth(COL_SITE, 20);
    m_grid->SetColWidth(COL_LINE, 16);
    m_grid->SetColWidth(COL_CASE, 28);
    m_grid->SetColWidth(COL_MODEL, 12);
    m_grid->SetColWidth(COL_VERDICT, 7);
    m_grid->SetColWidth(COL_CHECK, 6);
    m_grid->setMinimumSize(720, 460);
    layout->addWidget(m_grid, 1);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("並べ替え："), this));
    m_up = new CExpButton(QStringLiteral("▲上へ"), this);
    m_up->setObjectName(QStringLiteral("1032"));
    m_down = new CExpButton(QStringLiteral("▼下へ"), this);
    m_down->setObjectName(QStringLiteral("1033"));
    m_delete = new CExpButton(QStringLiteral("結果の削除"), this);
    m_delete->setObjectName(QStringLiteral("1034"));
    m_delete->setToolTip(QStringLiteral("チェックをつけたケースの計算結果を削除します"));
    row->addWidget(m_up);
    row->addWidget(m_down);
    row->addSpacing(24);
    row->addWidget(m_delete);
    row->addStretch(1);
    auto* ok = new CExpButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("IDOK"));
    ok->setDefault(true);
    auto* cancel = new CExpButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName(QStringLiteral("IDCANCEL"));
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);

    connect(m_up, &QPushButton::clicked, this, [this] { MoveUp(); });
    connect(m_down, &QPushButton::clicked, this, [this] { MoveDown(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { DeleteResults(); });
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_grid, &CSpreadGrid::Change, this, [this](int, int r) { ReadRow(r); });
    connect(m_grid, &CSpreadGrid::Click, this, [this](int, int r) { SetMoveButtons(r); });
    connect(m_grid, &CSpreadGrid::LeaveCell, this,
            [this](int, int, int, int newRow, bool*) { SetMoveButtons(newRow); });
    connect(m_grid, &CSpreadGrid::KeyDown, this, [this](int* key, int) {
        // Delete inside an open editor on a name column stays with the editor. Otherwise it clears
        // the unlocked cells of the selection, reads every row back into the cases and consumes
        // the key by setting it to 0.
        if (*key != Qt::Key_Delete) return;
        if (m_grid->IsEditMode() && m_grid->GetActiveCol() < COL_MODEL) return;
        int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
        GridGetSelectBlock(m_grid, c1, r1, c2, r2, true);
        GridClearUnlocked(m_grid, c1, r1, c2, r2);
        ReadAllRows();
        *key = 0;
    });
    // Enter moves on from any control but OK; the grid takes its own.
    for (QWidget* w : {static_cast<QWidget*>(m_up), static_cast<QWidget*>(m_down),
                       static_cast<QWidget*>(m_delete), static_cast<QWidget*>(cancel)})
        w->installEventFilter(this);

    // The backup, made without touching the program-wide rounding.
    const CRounding rounding = SystemManage::GetRounding();
    // Creating the backup cases changes the program-wide rounding, so it is saved before and set
    // back after.
    m_backup.CreateCase();
    SystemManage::SetRounding(rounding);
    for (int i = 0; i < kRows; ++i)
        m_backup.GetCase(i)->Copy(m_cases->GetCase(i), false);
    if (send) send(UM_STATUS_TEXT, 0, 0);

    const int active = m_cases->GetActiveID();
    // Grid rows are one-based, so active case index 0 puts the cursor on row 1.
    GridSetActiveCell(m_grid, COL_SITE, active + 1);
    m_activate = active;
    FillGrid();
    // The move buttons follow the active row: up is off for the first case and down for the last.
    m_up->setEnabled(active > 0);
    m_down->setEnabled(active < kRows - 1);
}

void CSubCaseInfoDlg::FillGrid() {
    // Refills every column except the check column, so check marks stay on their rows unless Move
    // swaps them.
    for (int r = 1; r <= kRows; ++r) {
        const CCase* c = m_cases->GetCase(r - 1);
        GridSetText(m_grid, COL_SITE, r, c->m_PrmJobsite.m_strSite);
        GridSetText(m_grid, COL_LINE, r, c->m_PrmJobsite.m_strLine);
        GridSetText(m_grid, COL_CASE, r, c->m_PrmJobsite.m_strCase);
        const bool detailed = c->m_PrmReference.m_nTerrainModel == CPrmReference::MODEL_DETAIL;
        m_grid->Col = COL_MODEL;
        m_grid->Row = r;
        m_grid->SetForeColor(detailed ? kDetailed : QColor(Qt::black));
        m_grid->SetText(detailed ? L"詳細" : L"簡易");
        m_grid->Col = COL_VERDICT;
        // The verdict is "-" without results, "OK" in blue when IsSatisfyAllFs holds, and "OUT" in
        // red otherwise.
        if (!HoldsResults(c)) {
            m_grid->SetForeColor(Qt::black);
            m_grid->SetText(L"-");
        } else if (c->m_PrmResult.IsSatisfyAllFs()) {
            m_grid->SetForeColor(kPass);
            m_grid->SetText(L"OK");
        } else {
            m_grid->SetForeColor(kOut);
            m_grid->SetText(L"OUT");
        }
    }
}

// Names are trimmed before they are stored. The case is marked modified only when a trimmed name
// differs, though all three names are written back each time.
void CSubCaseInfoDlg::ReadRow(int row) {
    if (row < 1 || row > kRows) return;
    CCase* c = m_cases->GetCase(row - 1);
    CPrmJobsite& site = c->m_PrmJobsite;
    const std::wstring texts[3] = {Trimmed(GridGetText(m_grid, COL_SITE, row)),
                                   Trimmed(GridGetText(m_grid, COL_LINE, row)),
                                   Trimmed(GridGetText(m_grid, COL_CASE, row))};
    if (texts[0] != site.m_strSite || texts[1] != site.m_strLine || texts[2] != site.m_strCase)
        site.SetModify();
    site.m_strSite = texts[0];
    site.m_strLine = texts[1];
    site.m_strCase = texts[2];
}

void CSubCaseInfoDlg::ReadAllRows() {
    for (int r = 1; r <= kRows; ++r)
        ReadRow(r);
}

void CSubCaseInfoDlg::SetMoveButtons(int row) {
    // Rows below 1 are ignored; row 1 turns up off and row kRows turns down off.
    if (row <= 0) return;
    m_up->setEnabled(row > 1);
    m_down->setEnabled(row < kRows);
}

int CSubCaseInfoDlg::GetCheck(int row) const {
    m_grid->Col = COL_CHECK;
    m_grid->Row = row;
    std::wstring text = m_grid->GetValue();
    // Commas are removed before parsing, and an empty value counts as unchecked (0).
    text.erase(std::remove(text.begin(), text.end(), L','), text.end());
    return text.empty() ? 0 : StrToInt(text, 0);
}

void CSubCaseInfoDlg::SetCheck(int row, int value) {
    m_grid->Col = COL_CHECK;
    m_grid->Row = row;
    m_grid->SetValue(std::to_wstring(value));
}

void CSubCaseInfoDlg::Move(int step) {
    const int c = m_grid->GetActiveCol();
    const int r = m_grid->GetActiveRow();
    // For example, active row 3 with step -1 gives other 2: the cases at indexes 2 and 1 are
    // swapped and the cursor moves to row 2 in the same column. An edge row with no neighbour does
    // nothing.
    const int other = r + step;
    if (other < 1 || other > kRows || r < 1) return;
    // The checks are read before FillGrid and written back crosswise afterwards, so each check
    // follows its case.
    const int checkHere = GetCheck(r);
    const int checkThere = GetCheck(other);
    GridSetActiveCell(m_grid, c, other);
    m_up->setEnabled(other > 1);
    m_down->setEnabled(other < kRows);
    m_cases->SwapCases(r - 1, other - 1);
    // Both cases are marked modified since their places changed.
    m_cases->GetCase(r - 1)->m_PrmJobsite.SetModify();
    m_cases->GetCase(other - 1)->m_PrmJobsite.SetModify();
    FillGrid();
    SetCheck(r, checkThere);
    SetCheck(other, checkHere);
}

void CSubCaseInfoDlg::MoveUp() {
    Move(-1);
}

void CSubCaseInfoDlg::MoveDown() {
    Move(1);
}

void CSubCaseInfoDlg::DeleteResults() {
    bool any = false;
    // A first pass asks for confirmation only when some checked row holds results; rows without
    // results are skipped in both passes.
    for (int r = 1; r <= kRows; ++r)
        if (GetCheck(r) != 0 && HoldsResults(m_cases->GetCase(r - 1))) any = true;
    if (!any) return;
    if (!m_dialogs.AskOkCancel(
            this, QString::fromStdWString(GetProductTitle()),
            QStringLiteral("チェックをつけたケースの計算結果を\nクリアしてよろしいですか？")))
        return;
    for (int r = 1; r <= kRows; ++r) {
        CCase* c = m_cases->GetCase(r - 1);
        if (GetCheck(r) == 0 || !HoldsResults(c)) continue;
        // Results are cleared at once. m_resultsDeleted tells reject to restore the backup even
        // when the compared cases look unchanged.
        c->ClearResult(true);
        m_resultsDeleted = true;
        m_grid->Col = COL_VERDICT;
        m_grid->Row = r;
        m_grid->SetForeColor(Qt::black);
        m_grid->SetText(L"-");
    }
}

void CSubCaseInfoDlg::accept() {
    ReadAllRows();
    // m_activate becomes the zero-based index of the case on the active row.
    m_activate = m_grid->GetActiveRow() - 1;
    QDialog::accept();
}

void CSubCaseInfoDlg::reject() {
    // The comparison of cases leaves results aside: deleted results are put back all the same.
    bool changed = m_resultsDeleted;
    for (int i = 0; i < kRows; ++i)
        if (!m_cases->GetCase(i)->IsSame(m_backup.GetCase(i))) changed = true;
    // Every case is restored from m_backup when anything changed, whether names, order or deleted
    // results.
    if (changed) {
        for (int i = 0; i < kRows; ++i)
            m_cases->GetCase(i)->Copy(m_backup.GetCase(i), true);
    }
    QDialog::reject();
}

bool CSubCaseInfoDlg::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter on a filtered button moves focus to the next control and is consumed. OK is not
        // filtered, so Enter there still accepts.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
