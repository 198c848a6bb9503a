/*
 * Runs the fill-terrain dialog for both slope sides of the active case. Each side has a parameter
 * page, a generate button and a grid of computed candidates, and the grid's check column marks the
 * adopted candidate. InitDialog backs up the case's bank parameters, results and selections, then
 * points the case's display aids (section, blocks, outlines) at this stage's records. Generate,
 * PointAt and OnAdoptClicked move those aids and ask the stage to redraw. accept rebuilds the
 * adopted candidates, upstream first and downstream on top of it, stores the fill section and
 * recalculates. reject restores the backups.
 */
#include "stage/model/CCmdBankDlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include "core/case/CCase.h"
#include "core/case/StageReason.h"
#include "stage/commands/CManageStage.h"
#include "stage/commands/CShowPolygonDlg.h"
#include "stage/commands/StageIds.h"
#include "stage/controls/CExpButton.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/NumberText.h"
#include "stage/controls/StageHelpers.h"
#include "stage/controls/UiService.h"
#include "stage/model/CCmdBankSubDlg.h"
#include "stage/reference/CRefDialog.h"

namespace {

const QString kCaption = QStringLiteral("盛土地形設定");
const QColor kBankShadow(219, 255, 255);
const QColor kBankDerived(255, 255, 184);
// The shadow and derived colours apply while a side is in use; when it is not, every non-header
// cell turns kBankOff.
const QColor kBankOff(207, 207, 207);
// Grid columns 1 to 7: adopt check, crest width, crest height, slope height, gradient, fill
// height, fill volume.
constexpr int kColumns = 7;

// A candidate whose area is UNDEF_VALUE has failed: its fill height and volume show as dashes, and
// Adopted never returns it.
bool Failed(const CResultBank& r) {
    return r.m_dArea == UNDEF_VALUE;
}

// Undefined values are shown as a dash rather than as a number.
std::wstring Value(double v, int decimals) {
    return v == UNDEF_VALUE ? std::wstring(L"－") : FormatFixed(v, decimals);
}

}  // namespace

CCmdBankDlg::CCmdBankDlg(CManageCore* core, CCase* target, CManageStage* stage, int sideRequest,
                         QWidget* parent)
    : QDialog(parent), m_core(core), m_case(target), m_stage(stage), m_request(sideRequest) {
    BuildControls();
    InitDialog();
}

CCmdBankDlg::CCmdBankDlg(const StageContext& context)
    : CCmdBankDlg(context.core, context.activeCase, context.stage, context.argument, context.parent) {}

CCmdBankDlg::~CCmdBankDlg() {
    if (m_case == nullptr) return;
    // The aids point into this stage's records: never leave them behind.
    if (m_case->m_pShowDanmen == &m_case->m_PrmSection.m_DrawTikei) ClearAids();
}

void CCmdBankDlg::BuildControls() {
    setObjectName(QStringLiteral("6023"));
    setWindowTitle(kCaption);
    auto* top = new QVBoxLayout(this);
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("6227"));
    m_tabs->addTab(QStringLiteral("上流側"));
    m_tabs->addTab(QStringLiteral("下流側"));
    top->addWidget(m_tabs);
    m_frame = new QStackedWidget(this);
    m_frame->setObjectName(QStringLiteral("6191"));
    m_frame->setFrameShape(QFrame::StyledPanel);
    top->addWidget(m_frame);
    // The tab bar and the stacked pages are kept in step; an index outside the two sides is
    // ignored.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int i) {
        if (i >= 0 && i < 2) m_frame->setCurrentIndex(i);
    });

    auto* results = new QHBoxLayout;
    const char* sideNames[] = {"地形作成(上流側)", "地形作成(下流側)"};
    for (int side = 0; side < 2; ++side) {
        auto* column = new QVBoxLayout;
        m_generate[side] = new QPushButton(QString::fromUtf8(sideNames[side]), this);
        m_generate[side]->setObjectName(QString::number(6225 + side));
        // Not auto-default, so Enter does not press the button when it has focus.
        m_generate[side]->setAutoDefault(false);
        connect(m_generate[side], &QPushButton::clicked, this, [this, side] { Generate(side); });
        column->addWidget(m_generate[side], 0, Qt::AlignLeft);
        CSpreadGrid* grid = new CSpreadGrid(this);
        m_grids[side] = grid;
        grid->setObjectName(QString::number(6166 + side));
        grid->SetMaxCols(kColumns);
        // Rows come only from the computed candidates, so each grid starts empty.
        grid->SetMaxRows(0);
        grid->SetShadowColor(kBankShadow);
        grid->SetLockBackColor(kBankDerived);
        const wchar_t* heads[kColumns] = {L"採用",          L"天端幅\n(m)", L"天端高\nY(m)",  L"法高\n(m)",
                                          L"法勾配\n(1:n)", L"盛土高\n(m)", L"盛土量\n(m3/m)"};
        for (int c = 1; c <= kColumns; ++c)
            GridSetText(grid, c, CSpreadGrid::HEADER, heads[c - 1]);
        CRefDialog::SetGridCorner(grid, side == 0 ? QStringLiteral("上流") : QStringLiteral("下流"));
        grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        grid->setMinimumSize(400, 200);
        column->addWidget(grid, 1);
        results->addLayout(column);
        // Only the check column, column 1, reacts to button clicks, and it changes the adoption.
        connect(grid, &CSpreadGrid::ButtonClicked, this, [this, side](int col, int row, int) {
            if (col == 1) OnAdoptClicked(side, row);
        });
        // A click outside the check column, or a move to another row, shows that candidate's
        // outline without changing the adoption.
        connect(grid, &CSpreadGrid::Click, this, [this, side](int col, int row) {
            if (col != 1 && row > 0) PointAt(side, row);
        });
        connect(grid, &CSpreadGrid::LeaveCell, this, [this, side](int, int, int, int newRow, bool*) {
            if (newRow > 0) PointAt(side, newRow);
        });
    }
    top->addLayout(results, 1);

    auto* bottom = new QHBoxLayout;
    m_copy = new CExpButton(QStringLiteral("CP"), this);
    m_copy->setObjectName(QStringLiteral("6101"));
    m_copy->setToolTip(QStringLiteral("結果をクリップボードへコピー"));
    m_copy->setAutoDefault(false);
    m_copy->setFixedWidth(40);
    connect(m_copy, &QPushButton::clicked, this, [this] { CopyToClipboard(CopyText()); });
    bottom->addWidget(m_copy);
    m_polygon = new QPushButton(QStringLiteral("ポリゴン情報"), this);
    m_polygon->setObjectName(QStringLiteral("6165"));
    m_polygon->setAutoDefault(false);
    // Stays hidden until InitDialog finds a case.
    m_polygon->hide();
    connect(m_polygon, &QPushButton::clicked, this, &CCmdBankDlg::OnPolygonInfo);
    bottom->addWidget(m_polygon);
    bottom->addStretch();
    AddOkCancel(this, bottom);
    top->addLayout(bottom);
}

void CCmdBankDlg::InitDialog() {
    // Without a case no pages are created and the polygon button stays hidden.
    if (m_case == nullptr) return;
    CCase& c = *m_case;
    // Aids left from elsewhere are cleared before this stage's terrain section is shown.
    ClearAids();
    c.m_pShowDanmen = &c.m_PrmSection.m_DrawTikei;
    Redraw();
    // These backups are what reject restores, and what accept compares against to recognise an
    // unchanged OK.
    m_bankBackup.Copy(&c.m_PrmBank);
    for (int side = 0; side < 2; ++side) {
        CResultBankArray& results = c.m_ResultBank[side];
        m_resultBackup[side].Copy(&results);
        m_selectBackup[side] = results.m_nSelect;
        // The snapshot holds the parameters that the current candidates were computed with; accept
        // warns when a used side's parameters differ from it.
        m_snapshot[side] = c.m_PrmBank.m_Bank[side];
        results.m_nSide = side;
        results.m_Bank = c.m_PrmBank.m_Bank[side];
        // Each result array is given its side, the current parameters and the drawn terrain before
        // the pages and grids read them.
        results.m_baseDanmen.Copy(&c.m_PrmSection.m_DrawTikei);
    }
    m_polygon->show();
    for (int side = 0; side < 2; ++side) {
        // Each page edits the case's own bank record for its side, so reject has to copy the
        // backup back over it.
        m_pages[side] = new CCmdBankSubDlg(side, m_core, m_case, &c.m_PrmBank.m_Bank[side], m_frame);
        m_frame->addWidget(m_pages[side]);
        connect(m_pages[side], &CCmdBankSubDlg::studyToggled, this, &CCmdBankDlg::OnStudyToggled);
        connect(m_pages[side], &CCmdBankSubDlg::fillSoilChanged, this, &CCmdBankDlg::OnFillSoilChanged);
    }
    for (int side = 0; side < 2; ++side) {
        m_pages[side]->ShowSide();
        FillGrid(side);
        // A stored, valid adoption is shown at once: its block, and its outline at grid row
        // adopted + 1, because rows count from 1.
        const int adopted = c.m_ResultBank[side].m_nSelect;
        if (adopted >= 0 && adopted < c.m_ResultBank[side].GetSize()) {
            CResultBank* r = c.m_ResultBank[side].GetAt(adopted);
            c.m_pShowBlock[side] = &r->m_block;
            c.m_pShowLine[side] = const_cast<CDPoly*>(OutlineOf(side, adopted + 1));
        }
    }
    ShowTab(0);
    adjustSize();
    // Taller for more candidates, never wider.
    setFixedWidth(width());
    setMinimumHeight(height());
    // Adding 9999 to the height lets the dialog grow downward almost without limit.
    setMaximumHeight(height() + 9999);
    // Request 1 means upstream and 2 means downstream; the soil opens from the event loop once the
    // dialog is running. Any other value opens nothing.
    if (m_request == 1 || m_request == 2) {
        const int side = m_request - 1;
        QTimer::singleShot(0, this, [this, side] { ShowSoilOfSide(side); });
    }
    Redraw();
}

// Returns 1 only when OK committed a change; an unchanged OK goes through reject and gives 0.
int CCmdBankDlg::RunModal() {
    return exec() == QDialog::Accepted && m_changed ? 1 : 0;
}

void CCmdBankDlg::ShowTab(int side) {
    m_tabs->setCurrentIndex(side);
    m_frame->setCurrentIndex(side);
}

void CCmdBankDlg::ShowSoilOfSide(int side) {
    show();
    if (side == 0 || side == 1) {
        ShowTab(side);
        m_pages[side]->OpenSoil();
    }
    // The request is used once and then marked as handled.
    m_request = -1;
}

// Rows count from 1, and a row outside 1 to size gives null. A failed candidate gives its own
// outline, any other candidate the outline of its block.
const CDPoly* CCmdBankDlg::OutlineOf(int side, int row) const {
    const CResultBankArray& results = m_case->m_ResultBank[side];
    if (row < 1 || row > results.GetSize()) return nullptr;
    const CResultBank* r = results.GetAt(row - 1);
    return Failed(*r) ? &r->m_outline : &r->m_block.m_outline;
}

void CCmdBankDlg::FillGrid(int side) {
    CSpreadGrid* grid = m_grids[side];
    const CResultBankArray& results = m_case->m_ResultBank[side];
    const bool events = grid->GetEventsEnabled();
    // Events are held while the grid is refilled, so setting the checks and texts triggers no
    // adopt or point handlers; the previous event state is restored afterwards.
    grid->SetEventsEnabled(false);
    const int n = results.GetSize();
    grid->SetMaxRows(n);
    // Col and Row set to ALL make the static type and the lock apply to every cell; column 1 then
    // becomes a check column.
    grid->Col = CSpreadGrid::ALL;
    grid->Row = CSpreadGrid::ALL;
    grid->SetTypeStatic();
    grid->SetLock(true);
    grid->Col = 1;
    grid->SetTypeCheck();
    const int kind = results.m_Bank.m_nChangeKind;
    // Change kinds 0 and 1 show crest width and crest height, and kinds 2 and 3 show crest height
    // and slope height. These are view indices 1 and 3, that is grid columns 2 and 4.
    grid->setColumnHidden(1, kind == 2 || kind == 3);
    grid->setColumnHidden(3, kind == 0 || kind == 1);
    for (int r = 1; r <= n; ++r) {
        const CResultBank& b = *results.GetAt(r - 1);
        GridSetText(grid, CSpreadGrid::HEADER, r, std::to_wstring(r));
        // Only the stored selection is checked, so a selection of -1 leaves every row unchecked.
        GridSetCheck(grid, 1, r, r - 1 == results.m_nSelect ? 1 : 0);
        GridSetText(grid, 2, r, Value(b.m_dCrestWidth, 4));
        GridSetText(grid, 3, r, Value(b.m_dCrestHeight, 4));
        GridSetText(grid, 4, r, Value(b.m_dSlopeHeight, 4));
        GridSetText(grid, 5, r, Value(b.m_dGradient, 4));
        // The fill height is the height of the candidate block's outline, shown with 3 decimals.
        GridSetText(grid, 6, r, Failed(b) ? std::wstring(L"－") : Value(b.m_block.m_outline.GetHeight(), 3));
        GridSetText(grid, 7, r, Failed(b) ? std::wstring(L"－") : Value(b.m_dArea, 2));
    }
    ColourGrid(side);
    grid->SetEventsEnabled(events);
}

void CCmdBankDlg::ColourGrid(int side) {
    CSpreadGrid* grid = m_grids[side];
    // Once the pages exist, the page's study check decides, even before it is saved; until then
    // the stored m_nUse decides.
    const bool on = m_pages[side] != nullptr ? m_pages[side]->StudyCheck()->isChecked()
                                             : m_case->m_PrmBank.m_Bank[side].m_nUse != 0;
    grid->SetShadowColor(on ? kBankShadow : kBankOff);
    const CResultBankArray& results = m_case->m_ResultBank[side];
    for (int r = 1; r <= grid->GetMaxRows(); ++r) {
        // A row beyond the stored results counts as not failed.
        const bool failed = r <= results.GetSize() && Failed(*results.GetAt(r - 1));
        const bool open = on && !failed;
        grid->Col = 1;
        grid->Row = r;
        // Only the check cell of a used, computed candidate is unlocked and white. Columns 2 to 7
        // stay locked from FillGrid and only change colour.
        grid->SetLock(!open);
        grid->SetBackColor(open ? QColor(Qt::white) : kBankOff);
        GridSetBlockBackColor(grid, 2, r, kColumns, r, on ? kBankDerived : kBankOff);
    }
}

void CCmdBankDlg::ClearAids() {
    // Every caller checks m_case for null before calling this.
    CCase& c = *m_case;
    c.m_pShowDanmen = nullptr;
    for (int i = 0; i < 2; ++i) {
        c.m_pShowBlock[i] = nullptr;
        c.m_pShowLine[i] = nullptr;
    }
}

void CCmdBankDlg::Redraw() {
    if (m_stage) m_stage->SendMessage(StageId::UM_REDRAW);
}

bool CCmdBankDlg::Generate(int side) {
    if (m_case == nullptr) return false;
    CCase& c = *m_case;
    // Both pages are read, not only this side's, so the case holds every value typed on either
    // page.
    m_pages[0]->ReadSide();
    m_pages[1]->ReadSide();
    // This side's aids are dropped before CalcArea rebuilds the candidates they may point into.
    c.m_pShowBlock[side] = nullptr;
    c.m_pShowLine[side] = nullptr;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    CResultBankArray& results = c.m_ResultBank[side];
    results.m_nSide = side;
    results.m_Bank = c.m_PrmBank.m_Bank[side];
    results.m_baseDanmen.Copy(&c.m_PrmSection.m_DrawTikei);
    const bool ok = results.CalcArea();
    // The wait cursor is restored before any message box can appear.
    QApplication::restoreOverrideCursor();
    // Even after a failed calculation the snapshot and the grid below are still refreshed.
    if (!ok) {
        GetUiService().MessageBox(this,
                                  QStringLiteral("設定されていないパラメータがあります。 ") +
                                      (side == 0 ? QStringLiteral("(上流側)") : QStringLiteral("(下流側)")),
                                  kCaption, IUiService::Icon::Warning);
    }
    // The snapshot now records the parameters just calculated, so accept does not warn about them.
    m_snapshot[side] = c.m_PrmBank.m_Bank[side];
    FillGrid(side);
    // After a generation the first candidate's outline is the one shown.
    c.m_pShowLine[side] = results.GetSize() == 0 ? nullptr : const_cast<CDPoly*>(OutlineOf(side, 1));
    Redraw();
    return ok;
}

void CCmdBankDlg::PointAt(int side, int row) {
    if (m_case == nullptr || row < 1 || row > m_case->m_ResultBank[side].GetSize()) return;
    m_case->m_pShowLine[side] = const_cast<CDPoly*>(OutlineOf(side, row));
    Redraw();
}

void CCmdBankDlg::OnAdoptClicked(int side, int row) {
    CSpreadGrid* grid = m_grids[side];
    CResultBankArray& results = m_case->m_ResultBank[side];
    if (row < 1 || row > results.GetSize()) return;
    // Events stay off while the other rows are unchecked, so clearing them triggers no further
    // adopt clicks.
    grid->SetEventsEnabled(false);
    grid->Col = 1;
    grid->Row = row;
    // The row's check value decides: "1" makes it the only checked row and shows its block;
    // otherwise no block is shown. Either way its outline is shown. The case's m_nSelect is
    // written only in accept.
    const bool on = grid->GetValue() == L"1";
    if (on) {
        for (int r = 1; r <= grid->GetMaxRows(); ++r)
            if (r != row) GridSetCheck(grid, 1, r, 0);
        m_case->m_pShowBlock[side] = &results.GetAt(row - 1)->m_block;
    } else {
        m_case->m_pShowBlock[side] = nullptr;
    }
    m_case->m_pShowLine[side] = const_cast<CDPoly*>(OutlineOf(side, row));
    grid->SetEventsEnabled(true);
    Redraw();
}

int CCmdBankDlg::Adopted(int side) const {
    // Until accept, the grid holds the adoption rather than m_nSelect. A side whose study check is
    // off has none (-1), a failed checked row is skipped, and the first valid checked row wins.
    if (m_pages[side] == nullptr || !m_pages[side]->StudyCheck()->isChecked()) return -1;
    const CResultBankArray& results = m_case->m_ResultBank[side];
    CSpreadGrid* grid = m_grids[side];
    for (int r = 1; r <= std::min(grid->GetMaxRows(), results.GetSize()); ++r) {
        grid->Col = 1;
        grid->Row = r;
        if (grid->GetValue() == L"1" && !Failed(*results.GetAt(r - 1))) return r - 1;
    }
    return -1;
}

void CCmdBankDlg::OnStudyToggled(int side, bool) {
    ColourGrid(side);
}

void CCmdBankDlg::OnFillSoilChanged(int side) {
    CCase& c = *m_case;
    CResultBankArray& results = c.m_ResultBank[side];
    // A soil change alone leaves nothing unreflected.
    results.m_Bank.m_Soil = c.m_PrmBank.m_Bank[side].m_Soil;
    m_snapshot[side].m_Soil = c.m_PrmBank.m_Bank[side].m_Soil;
    for (int i = 0; i < results.GetSize(); ++i)
        results.CalcArea_Single(results.GetAt(i));
    Redraw();
}

std::wstring CCmdBankDlg::CopyText() const {
    std::wstring text;
    for (int side = 0; side < 2; ++side) {
        text += side == 0 ? L"(上流側)\n" : L"\n(下流側)\n";
        const CResultBankArray& results = m_case->m_ResultBank[side];
        const int kind = results.m_Bank.m_nChangeKind;
        // The header names only the two middle columns that FillGrid leaves visible for the change
        // kind, so the header and the values line up. An adopted row starts with "○"; any other
        // row starts with an empty field.
        const bool crest = kind == 0 || kind == 1;
        text += crest ? L"採用\t天端幅(m)\t天端高 Y(m)\t" : L"採用\t天端高 Y(m)\t法高(m)\t";
        text += L"法勾配(1:n)\t盛土高(m)\t盛土量(m3/m)\n";
        CSpreadGrid* grid = m_grids[side];
        for (int r = 1; r <= grid->GetMaxRows(); ++r) {
            grid->Col = 1;
            grid->Row = r;
            text += grid->GetValue() == L"1" ? L"○" : L"";
            for (int c = 2; c <= kColumns; ++c) {
                if (grid->isColumnHidden(c - 1)) continue;
                text += L"\t" + GridGetText(grid, c, r);
            }
            text += L"\n";
        }
    }
    return text;
}

bool CCmdBankDlg::BuildFillTerrain(CDanmenTikei& result) const {
    const CCase& c = *m_case;
    // Upstream is built on the drawn terrain and downstream on the upstream result, so with both
    // sides adopted the result carries both fills. With no adopted side, the result is left
    // initialised and false is returned.
    const int u = Adopted(0);
    const int d = Adopted(1);
    result.Init();
    if (u < 0 && d < 0) return false;
    // Temporary copies: the candidates of the stage stay as they are.
    CResultBankArray work[2];
    for (int side = 0; side < 2; ++side) {
        work[side].Copy(&c.m_ResultBank[side]);
        work[side].m_nSide = side;
        work[side].m_Bank = c.m_ResultBank[side].m_Bank;
    }
    CResultBank* last = nullptr;
    if (u >= 0) {
        work[0].m_baseDanmen.Copy(&c.m_PrmSection.m_DrawTikei);
        last = work[0].GetAt(u);
        work[0].CalcArea_Single(last);
    }
    if (d >= 0) {
        work[1].m_baseDanmen.Copy(u >= 0 ? &last->m_danmen : &c.m_PrmSection.m_DrawTikei);
        last = work[1].GetAt(d);
        work[1].CalcArea_Single(last);
    }
    result.Copy(&last->m_danmen);
    result.SetDanmenVertexRound(0.001);
    return true;
}

void CCmdBankDlg::OnPolygonInfo() {
    // Both pages are read first, so the preview uses what is currently typed; with no adopted side
    // the polygon dialog receives null.
    m_pages[0]->ReadSide();
    m_pages[1]->ReadSide();
    CDanmenTikei terrain;
    const bool any = BuildFillTerrain(terrain);
    CShowPolygonDlg dlg(this);
    dlg.terrain = any ? &terrain : nullptr;
    dlg.exec();
}

void CCmdBankDlg::accept() {
    m_changed = false;
    if (m_case == nullptr) {
        QDialog::reject();
        return;
    }
    CCase& c = *m_case;
    m_pages[0]->ReadSide();
    m_pages[1]->ReadSide();
    // One warning covers both sides. The first used side whose parameters differ from the snapshot
    // asks; Cancel keeps the dialog open, and OK closes it without asking about the other side.
    for (int side = 0; side < 2; ++side) {
        const tagBANK& b = c.m_PrmBank.m_Bank[side];
        if (b.m_nUse == 0 || b.IsSame(m_snapshot[side])) continue;
        const int answer = GetUiService().MessageBox(
            this,
            QStringLiteral(
                "盛土計算にまだ反映されていないパラメータがあります。\nこのままダイアログを閉じますか？"),
            kCaption, IUiService::Icon::Warning, IUiService::OkCancel);
        if (answer != IUiService::AnswerOk) return;
        break;
    }
    const int adopted[2] = {Adopted(0), Adopted(1)};
    // Unchanged: nothing is rebuilt, the fill section stays as it was.
    if (c.m_PrmBank.IsSame(&m_bankBackup) && adopted[0] == m_selectBackup[0] &&
        adopted[1] == m_selectBackup[1]) {
        // An unchanged OK goes through reject, which restores the backups and clears the aids, so
        // RunModal returns 0.
        reject();
        return;
    }
    CDanmenTikei terrain;
    const bool any = BuildFillTerrain(terrain);
    for (int side = 0; side < 2; ++side)
        c.m_ResultBank[side].m_nSelect = adopted[side];
    if (any) {
        // The stored candidates carry the sections they were rebuilt on.
        const int u = adopted[0];
        const int d = adopted[1];
        // The stored candidates are recalculated in the same order as in BuildFillTerrain:
        // upstream on the drawn terrain, downstream on the upstream section when there is one.
        if (u >= 0) {
            c.m_ResultBank[0].m_baseDanmen.Copy(&c.m_PrmSection.m_DrawTikei);
            c.m_ResultBank[0].CalcArea_Single(c.m_ResultBank[0].GetAt(u));
        }
        if (d >= 0) {
            c.m_ResultBank[1].m_baseDanmen.Copy(u >= 0 ? &c.m_ResultBank[0].GetAt(u)->m_danmen
                                                       : &c.m_PrmSection.m_DrawTikei);
            c.m_ResultBank[1].CalcArea_Single(c.m_ResultBank[1].GetAt(d));
        }
        c.m_PrmSection.m_FillTikei.Copy(&terrain);
    } else {
        // With no adopted side the fill section is cleared.
        c.m_PrmSection.m_FillTikei.Init();
    }
    ClearAids();
    Redraw();
    // The aids are cleared before the case recalculates its parameters for the changed fill.
    c.RecalcParameters(StageReason::UM_CMD_GENERAL_BANK);
    m_changed = true;
    QDialog::accept();
}

void CCmdBankDlg::reject() {
    if (m_case != nullptr) {
        CCase& c = *m_case;
        // Restores the parameters, the results and the selections from the InitDialog backups.
        // This undoes what the pages wrote into the case and any generation, and the case then
        // recalculates. Without a case only the dialog closes.
        c.m_PrmBank.Copy(&m_bankBackup);
        for (int side = 0; side < 2; ++side) {
            c.m_ResultBank[side].Copy(&m_resultBackup[side]);
            c.m_ResultBank[side].m_nSelect = m_selectBackup[side];
        }
        ClearAids();
        Redraw();
        c.RecalcParameters(StageReason::LOAD_CHANGED);
    }
    m_changed = false;
    QDialog::reject();
}
