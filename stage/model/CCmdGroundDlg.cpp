/*
 * Edits the case's foundation ground live: the extent grid holds the left end, base point and
 * right end, the row grid holds up to three boundary polylines, and the radios choose how many of
 * those rows are editable. Each cell change or radio click runs ReadGrids, which writes the grids
 * into the case's m_PrmGround and recomputes Y0 through SurfaceY. It then runs Rebuild, which
 * rebuilds the section into the case, shows any build error and redraws. InitDialog must follow
 * BuildControls, since it fills and locks the grids that BuildControls creates.
 */
#include "stage/model/CCmdGroundDlg.h"

#include <algorithm>
#include <vector>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/case/CCase.h"
#include "core/case/StageReason.h"
#include "stage/controls/CExpStatic.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/StageHelpers.h"
#include "stage/model/ModelPictures.h"

namespace {

// kGroundShadow fills both grids' headings, kGroundDerived backs the locked Y0 cell, and
// kLockedRow backs the rows beyond the chosen layer count.
const QColor kGroundShadow(219, 255, 255);
const QColor kGroundDerived(255, 255, 184);
const QColor kLockedRow(207, 207, 207);

// UNDEF_VALUE marks an empty cell or unset coordinate; SurfaceY and ReadGrids test every value
// through this comparison.
bool GroundDefined(double v) {
    return v != UNDEF_VALUE;
}

// Col and Row are set to ALL before SetTypeFloat, so every cell takes three decimals within
// ±9999.999; with scroll bars off, GridFitHeight must size each grid to its rows.
void SetUpGrid(CSpreadGrid* grid, int rows) {
    grid->SetMaxCols(4);
    grid->SetMaxRows(rows);
    grid->SetShadowColor(kGroundShadow);
    grid->Col = CSpreadGrid::ALL;
    grid->Row = CSpreadGrid::ALL;
    grid->SetTypeFloat(3, -9999.999, 9999.999);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

}  // namespace

CCmdGroundDlg::CCmdGroundDlg(CManageCore* core, CCase* target, CManageStage* stage, QWidget* parent)
    : CLiveEditStageDlg(core, target, stage, parent) {
    BuildControls();
    InitDialog();
}

CCmdGroundDlg::CCmdGroundDlg(const StageContext& context)
    : CCmdGroundDlg(context.core, context.activeCase, context.stage, context.parent) {}

void CCmdGroundDlg::BuildControls() {
    setObjectName(QStringLiteral("4033"));
    setWindowTitle(QStringLiteral("基礎地盤"));
    auto* top = new QVBoxLayout(this);

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("4064"));
    const QSize pictureSize(440, 170);
    picture->setPixmap(QPixmap::fromImage(DrawGroundPicture(pictureSize)));
    picture->setFrameShape(QFrame::Box);
    top->addWidget(picture, 0, Qt::AlignHCenter);

    // One row holding left X, base X0, base Y0 and right X in grid columns 1 to 4.
    m_extent = new CSpreadGrid(this);
    m_extent->setObjectName(QStringLiteral("4156"));
    SetUpGrid(m_extent, 1);
    m_extent->SetLockBackColor(kGroundDerived);
    const wchar_t* extentHead[][2] = {
        {L"左端", L"X (m)"}, {L"堤体の基準点", L"X0 (m)"}, {L"堤体の基準点", L"Y0 (m)"}, {L"右端", L"X (m)"}};
    for (int c = 0; c < 4; ++c) {
        GridSetText(m_extent, c + 1, CSpreadGrid::HEADER, extentHead[c][0]);
        GridSetText(m_extent, c + 1, CSpreadGrid::HEADER2, extentHead[c][1]);
    }
    GridSetText(m_extent, CSpreadGrid::HEADER, 1, L"地盤の範囲");
    // Y0 is derived from the surface.
    m_extent->Col = 3;
    m_extent->Row = 1;
    // Only column 3 of row 1 is locked, so the user cannot type over the Y0 that ReadGrids
    // computes, and OnDeleteKey's clear skips it.
    m_extent->SetLock(true);
    GridFitHeight(m_extent);
    top->addWidget(m_extent);

    auto* layerBox = new QGroupBox(QStringLiteral("基礎地盤の地層数"), this);
    auto* layerLayout = new QHBoxLayout(layerBox);
    const char* layerNames[] = {"1層", "2層", "3層"};
    // Radio index i stands for i+1 layers; m_nStrata stores the index, so 0 means one layer.
    for (int i = 0; i < 3; ++i) {
        m_layers[i] = new QRadioButton(QString::fromUtf8(layerNames[i]), layerBox);
        m_layers[i]->setObjectName(QString::number(4240 + i));
        layerLayout->addWidget(m_layers[i]);
        connect(m_layers[i], &QRadioButton::clicked, this, [this] { OnLayerClicked(); });
    }
    layerLayout->addStretch();
    top->addWidget(layerBox);

    m_rows = new CSpreadGrid(this);
    m_rows->setObjectName(QStringLiteral("4157"));
    // ROW_COUNT rows, one per boundary; ApplyRowLock unlocks only as many as the chosen layer
    // count.
    SetUpGrid(m_rows, CPrmGround::ROW_COUNT);
    m_rows->SetLockBackColor(kLockedRow);
    const wchar_t* rowHead[][2] = {
        {L"左端", L"Y (m)"}, {L"途中点", L"X (m)"}, {L"途中点", L"Y (m)"}, {L"右端", L"Y (m)"}};
    for (int c = 0; c < 4; ++c) {
        GridSetText(m_rows, c + 1, CSpreadGrid::HEADER, rowHead[c][0]);
        GridSetText(m_rows, c + 1, CSpreadGrid::HEADER2, rowHead[c][1]);
    }
    const wchar_t* rowNames[] = {L"基礎地盤 1 (上部)", L"基礎地盤 2 (中部)", L"基礎地盤 3 (下部)"};
    for (int r = 0; r < 3; ++r)
        GridSetText(m_rows, CSpreadGrid::HEADER, r + 1, rowNames[r]);
    GridFitHeight(m_rows);
    top->addWidget(m_rows);
    // Both vertical headers take the wider width so that the four data columns of the two grids
    // line up.
    const int headWidth = std::max(m_rows->verticalHeader()->sizeHint().width(),
                                   m_extent->verticalHeader()->sizeHint().width());
    m_rows->verticalHeader()->setFixedWidth(headWidth);
    m_extent->verticalHeader()->setFixedWidth(headWidth);

    m_message = new CExpStatic(QStringLiteral("Error"), this);
    m_message->setObjectName(QStringLiteral("4139"));
    m_message->textColour = QColor(255, 64, 64);
    m_message->setWordWrap(true);
    top->addWidget(m_message);

    // Enter never presses a button here: it ends the cell edit or moves on.
    const OkCancelButtons buttons = AddOkCancel(this, top);
    m_ok = buttons.ok;
    buttons.cancel->setProperty("controlId", 2);
    setMinimumWidth(480);

    for (CSpreadGrid* grid : {m_extent, m_rows}) {
        connect(grid, &CSpreadGrid::Change, this, [this](int, int) { OnCellChanged(); });
        // Delete outside cell editing is consumed by setting *key to 0, so the grid does not act
        // on it, and becomes a clear of the selected unlocked cells.
        connect(grid, &CSpreadGrid::KeyDown, this, [this, grid](int* key, int) {
            if (*key != Qt::Key_Delete || grid->IsEditMode()) return;
            *key = 0;
            OnDeleteKey(grid);
        });
    }
}

void CCmdGroundDlg::InitDialog() {
    // Without a case nothing is backed up, filled or locked.
    if (m_case == nullptr) return;
    CCase& c = *m_case;
    // The backup is taken before any change so that Cancel can restore the opening ground.
    m_backup.Take(c);
    // The ground is built from a copy; its success (1) or failure (0) seeds m_lastResult, which
    // Rebuild compares with the next build's result.
    CPrmGround second;
    second.Copy(&c.m_PrmGround);
    m_lastResult = second.CreateGround(&c.m_Danmen) ? 1 : 0;
    c.RecalcParameters(StageReason::UM_CMD_SIMPLE_GROUND);
    const int strata = c.m_PrmGround.m_nStrata;
    // Only the radio whose index equals m_nStrata is checked; a value outside 0 to 2 checks none,
    // and ApplyRowLock then keeps every row locked.
    for (int i = 0; i < 3; ++i)
        m_layers[i]->setChecked(i == strata);
    // At the opening Y0 is computed only when both ends are complete, so a partly entered ground
    // opens with Y0 undefined.
    c.m_PrmGround.m_dBaseY = SurfaceY(c.m_PrmGround, true);
    m_message->hide();
    FillGrids();
    ApplyRowLock();
    Redraw();
}

double CCmdGroundDlg::SurfaceY(const CPrmGround& g, bool opening) {
    const CPrmGround::GROUNDROW& row = g.m_Row[0];
    if (opening && !(GroundDefined(g.m_dLeftX) && GroundDefined(g.m_dRightX) && GroundDefined(row.leftY) &&
                     GroundDefined(row.rightY)))
        return UNDEF_VALUE;
    std::vector<CDPoint> points;
    if (GroundDefined(g.m_dLeftX) && GroundDefined(row.leftY)) points.emplace_back(g.m_dLeftX, row.leftY);
    if (GroundDefined(row.middleX) && GroundDefined(row.middleY))
        points.emplace_back(row.middleX, row.middleY);
    if (GroundDefined(g.m_dRightX) && GroundDefined(row.rightY)) points.emplace_back(g.m_dRightX, row.rightY);
    const double x0 = g.m_dBaseX;
    if (points.size() < 2 || !GroundDefined(x0) || !GroundDefined(g.m_dLeftX) || !GroundDefined(g.m_dRightX))
        return UNDEF_VALUE;
    // The 1e-13 margin rejects a base point on or outside an end. Example: left (0, 10), no
    // intermediate point, right (20, 30) and X0 = 5 give 10 + 20 × 5 / 20 = 15; X0 = 20 gives
    // undefined.
    if (!(x0 - g.m_dLeftX > 1e-13 && g.m_dRightX - x0 > 1e-13)) return UNDEF_VALUE;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const CDPoint& a = points[i];
        const CDPoint& b = points[i + 1];
        if (x0 < std::min(a.x, b.x) || x0 > std::max(a.x, b.x)) continue;
        // A vertical segment would divide by zero, so its first point's Y is taken.
        if (b.x == a.x) return a.y;
        return a.y + (b.y - a.y) * (x0 - a.x) / (b.x - a.x);
    }
    // Reached when X0 lies past the last point, e.g. the right Y is empty and X0 is beyond the
    // intermediate point.
    return UNDEF_VALUE;
}

// Writes the case's ground into both grids with three decimals, including the derived Y0 and the
// locked rows.
void CCmdGroundDlg::FillGrids() {
    const CPrmGround& g = m_case->m_PrmGround;
    const double extent[] = {g.m_dLeftX, g.m_dBaseX, g.m_dBaseY, g.m_dRightX};
    for (int c = 0; c < 4; ++c)
        GridSetDouble(m_extent, c + 1, 1, 3, L"", extent[c]);
    for (int r = 0; r < CPrmGround::ROW_COUNT; ++r) {
        const CPrmGround::GROUNDROW& row = g.m_Row[r];
        const double values[] = {row.leftY, row.middleX, row.middleY, row.rightY};
        for (int c = 0; c < 4; ++c)
            GridSetDouble(m_rows, c + 1, r + 1, 3, L"", values[c]);
    }
}

// The last checked radio gives the index, and rows 1 to index+1 are unlocked while Col is still
// ALL, so whole rows unlock. Example: index 1 leaves rows 1 and 2 editable and row 3 locked.
void CCmdGroundDlg::ApplyRowLock() {
    int count = -1;
    for (int i = 0; i < 3; ++i)
        if (m_layers[i]->isChecked()) count = i;
    m_rows->Col = CSpreadGrid::ALL;
    m_rows->Row = CSpreadGrid::ALL;
    m_rows->SetLock(true);
    for (int r = 1; r <= std::min(count + 1, CPrmGround::ROW_COUNT); ++r) {
        m_rows->Row = r;
        m_rows->SetLock(false);
    }
}

// All rows are read, locked ones included, so values beyond the layer count are kept; extent
// column 3 is skipped because Y0 is computed.
void CCmdGroundDlg::ReadGrids() {
    CPrmGround& g = m_case->m_PrmGround;
    g.m_dLeftX = GridGetDoubleOrUndefined(m_extent, 1, 1);
    g.m_dBaseX = GridGetDoubleOrUndefined(m_extent, 2, 1);
    g.m_dRightX = GridGetDoubleOrUndefined(m_extent, 4, 1);
    for (int r = 0; r < CPrmGround::ROW_COUNT; ++r) {
        CPrmGround::GROUNDROW& row = g.m_Row[r];
        row.leftY = GridGetDoubleOrUndefined(m_rows, 1, r + 1);
        row.middleX = GridGetDoubleOrUndefined(m_rows, 2, r + 1);
        row.middleY = GridGetDoubleOrUndefined(m_rows, 3, r + 1);
        row.rightY = GridGetDoubleOrUndefined(m_rows, 4, r + 1);
    }
    int count = -1;
    for (int i = 0; i < 3; ++i)
        if (m_layers[i]->isChecked()) count = i;
    g.m_nStrata = count;
    // Without the opening rule, Y0 may follow a partial polyline such as the left end and
    // intermediate point alone.
    g.m_dBaseY = SurfaceY(g, false);
    const CPrmGround::GROUNDROW& first = g.m_Row[0];
    // This counts the same defined points that SurfaceY needs; with two or more the grids are
    // rewritten so the new Y0 shows, and with fewer the typed cells stay as they are.
    const int points = (GroundDefined(g.m_dLeftX) && GroundDefined(first.leftY)) +
                       (GroundDefined(first.middleX) && GroundDefined(first.middleY)) +
                       (GroundDefined(g.m_dRightX) && GroundDefined(first.rightY));
    if (points >= 2) FillGrids();
}

// clearing is true only for Delete, and then the error message stays hidden and the grids are not
// rewritten.
void CCmdGroundDlg::Rebuild(bool clearing) {
    CCase& c = *m_case;
    CDanmenTikei section;
    // The message is the one this build leaves.
    c.m_PrmDam.SetError(L"");
    const int result = c.m_PrmDam.CreateDanmen(&c.m_PrmGround, &c.m_PrmGrid, &section);
    m_message->hide();
    const bool due = !clearing && !c.m_PrmDam.GetError().empty();
    if (due) {
        m_message->setText(QString::fromStdWString(c.m_PrmDam.GetError()));
        m_message->show();
    }
    const int previous = m_lastResult;
    m_lastResult = result;
    c.m_Danmen.Copy(&section);
    // When the build reports an error and scores below the previous build, the grids are rewritten
    // from the case's ground.
    if (due && result < previous) FillGrids();
    Redraw();
    c.RecalcParameters(StageReason::UM_CMD_SIMPLE_GROUND);
}

void CCmdGroundDlg::OnCellChanged() {
    ReadGrids();
    Rebuild(false);
}

// The lock is applied first so that it matches the new layer count before ReadGrids stores the
// strata index.
void CCmdGroundDlg::OnLayerClicked() {
    ApplyRowLock();
    ReadGrids();
    Rebuild(false);
}

void CCmdGroundDlg::OnDeleteKey(CSpreadGrid* grid) {
    int col = 0, row = 0, col2 = 0, row2 = 0;
    GridGetSelectBlock(grid, col, row, col2, row2, false);
    // A selection reaching a heading, or no selection, clears nothing.
    if (row < 1 || col < 1) return;
    GridClearUnlocked(grid, col, row, col2, row2);
    ReadGrids();
    Rebuild(true);
}

CCmdGroundDlg::Commit CCmdGroundDlg::CommitEdits() {
    ReadGrids();
    CCase& c = *m_case;
    // When the ground equals the opening one, the case keeps what the live edits left and no
    // rebuild runs; otherwise the section is rebuilt straight into the case and Done is returned
    // whatever the build gives, with no message shown.
    if (c.m_PrmGround.IsSame(&m_backup.Ground())) return Commit::Unchanged;
    c.m_PrmDam.SetError(L"");
    c.m_PrmDam.CreateDanmen(&c.m_PrmGround, &c.m_PrmGrid, &c.m_Danmen);
    c.m_PrmGround.SetModify();
    c.RecalcParameters(StageReason::UM_CMD_SIMPLE_GROUND);
    return Commit::Done;
}
