/*
 * Builds the page for one circle-search kind of one side of a CPrmArc record. The left grid holds
 * the centre range as start, end and pitch of X and Y, or for kind 3 two pass points. The right
 * grid holds a radius or depth range, one pass point, or two pass points with a radius pitch.
 * RefreshControls writes the set into the grids with their events off, StoreControls reads them
 * back and each grid change stores and redraws through the stage. View picks arrive through
 * SetCmdPos, which writes into the grid chosen by the kind and by m_target.
 */
#include "stage/conditions/CCmdArcTypeDlg.h"

#include <utility>

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/model/CRounding.h"
#include "core/stability/CPrmArc.h"
#include "stage/conditions/CCmdArcDlg.h"
#include "stage/conditions/CCmdArcMeshSecondDlg.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"

namespace {

const QColor kArcTypeHeader(0xDB, 0xFF, 0xFF);  // 0xFFFFDB as blue, green, red

// Columns and rows come from the two lists; every cell takes a float with 4 decimals within plus
// or minus 99999.9999.
CSpreadGrid* MakeGrid(QWidget* parent, int id, std::initializer_list<const wchar_t*> cols,
                      std::initializer_list<const wchar_t*> rows) {
    auto* grid = new CSpreadGrid(parent);
    grid->setObjectName(QString::number(id));
    grid->SetMaxCols(static_cast<int>(cols.size()));
    grid->SetMaxRows(static_cast<int>(rows.size()));
    int c = 1;
    for (const wchar_t* text : cols) {
        grid->Col = c++;
        grid->Row = CSpreadGrid::HEADER;
        grid->SetText(text);
    }
    int r = 1;
    for (const wchar_t* text : rows) {
        grid->Col = CSpreadGrid::HEADER;
        grid->Row = r++;
        grid->SetText(text);
    }
    grid->Col = CSpreadGrid::ALL;
    grid->Row = CSpreadGrid::ALL;
    grid->SetTypeFloat(4, -99999.9999, 99999.9999);
    grid->SetShadowColor(kArcTypeHeader);
    for (int i = 1; i <= grid->GetMaxCols(); ++i)
        grid->SetColWidth(i, 10);
    FitSmallGrid(grid);
    return grid;
}

QWidget* Labelled(QWidget* parent, const wchar_t* label, QWidget* grid) {
    auto* box = new QWidget(parent);
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QString::fromWCharArray(label), box));
    layout->addWidget(grid);
    layout->addStretch();
    return box;
}

// An empty cell is the undefined value; a start above its end is stored exchanged.
void ReadOrdered(CSpreadGrid* grid, int row, int col, double& start, double& end) {
    start = GridGetDoubleOrUndefined(grid, col, row);
    end = GridGetDoubleOrUndefined(grid, col + 1, row);
    // A start of 20 and an end of 5 are stored as 5 and 20; if either is empty, neither is
    // swapped.
    if (IsValidValue(start) && IsValidValue(end) && end < start) std::swap(start, end);
}

}  // namespace

// Scroll bars are off and the size is fixed to hold every cell: a 40-pixel row header, a 1-pixel
// frame and three 70-pixel columns give a width of 40 + 2 + 210 = 252.
void FitSmallGrid(CSpreadGrid* grid) {
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    int width = grid->verticalHeader()->sizeHint().width() + 2 * grid->frameWidth();
    for (int c = 0; c < grid->columnCount(); ++c)
        width += grid->columnWidth(c);
    int height = grid->horizontalHeader()->sizeHint().height() + 2 * grid->frameWidth();
    for (int r = 0; r < grid->rowCount(); ++r)
        height += grid->rowHeight(r);
    grid->setFixedSize(width, height);
}

CCmdArcTypeDlg::CCmdArcTypeDlg(int kind, CCmdArcDlg* stage, CPrmArc* arc, QWidget* parent)
    : QWidget(parent), m_kind(kind), m_stage(stage), m_arc(arc) {
    setObjectName(QString::number(5040 + kind));
    auto* layout = new QVBoxLayout(this);
    auto* grids = new QHBoxLayout;
    layout->addLayout(grids);
    // Kind 3 has no centre grid; its left grid holds the two pass points, one per column, X in row
    // 1 and Y in row 2.
    if (kind == 3) {
        m_left = MakeGrid(this, 5235, {L"通過点 1", L"通過点 2"}, {L"X座標", L"Y座標"});
        grids->addWidget(Labelled(this, L"円弧通過点（画面上でマウス入力できます）", m_left));
    } else {
        BuildLeftCentre();
        grids->addWidget(Labelled(this, L"円弧中心範囲（画面上でマウス入力できます）", m_left));
    }
    BuildRight();
    const wchar_t* rightLabel = L"";
    // Kinds above 3 fall into the default: two pass points and a radius pitch.
    switch (kind) {
        case 0:
        case 3:
            rightLabel = L"円弧半径の範囲";
            break;
        case 1:
            rightLabel = L"円弧深度の範囲";
            break;
        case 2:
            rightLabel = L"円弧通過点(画面上でマウス入力できます)";
            break;
        default:
            rightLabel = L"円弧通過範囲 (画面上でマウス入力できます)";
            break;
    }
    grids->addWidget(Labelled(this, rightLabel, m_right));
    grids->addStretch();

    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    // Without these controls m_usePolygon and m_polygon stay null, and RefreshControls and
    // StoreControls skip the polygon flag.
    if (HasPolygon()) {
        m_usePolygon = new QCheckBox(QStringLiteral("中心範囲を多角形で規制"), this);
        m_usePolygon->setObjectName(QStringLiteral("5232"));
        m_polygon = new QPushButton(QStringLiteral("多角形入力"), this);
        m_polygon->setObjectName(QStringLiteral("5230"));
        m_polygon->setAutoDefault(false);
        buttons->addWidget(m_usePolygon);
        buttons->addWidget(m_polygon);
        connect(m_usePolygon, &QCheckBox::clicked, this, [this] {
            // The polygon button is enabled only while the box is checked and the stage has a
            // polygon stage.
            m_polygon->setEnabled(m_usePolygon->isChecked() && m_stage->HasPolygonStage());
            StoreControls();
            m_stage->Redraw();
        });
        connect(m_polygon, &QPushButton::clicked, this, [this] { OnPolygon(); });
        // The second search refines a centre grid; the kind without one has none.
        m_second = new QPushButton(QStringLiteral("２次追跡の設定..."), this);
        m_second->setObjectName(QStringLiteral("5234"));
        m_second->setAutoDefault(false);
        buttons->addSpacing(16);
        buttons->addWidget(m_second);
        connect(m_second, &QPushButton::clicked, this, [this] { OpenSecondSearch(); });
    }
    buttons->addStretch();
    layout->addStretch();

    for (CSpreadGrid* grid : {m_left, m_right}) {
        connect(grid, &CSpreadGrid::Change, this, [this](int, int) { Changed(); });
        connect(grid, &CSpreadGrid::KeyDown, this, [this, grid](int* key, int) {
            if (*key == Qt::Key_Delete) DeleteKey(grid);
        });
        // The filter lets a grid that gains focus take the view picks.
        grid->installEventFilter(this);
    }
    if (HasTarget()) {
        connect(m_left, &CSpreadGrid::Click, this, [this](int, int) { m_target = 0; });
        connect(m_right, &CSpreadGrid::Click, this, [this](int, int) { m_target = 1; });
    }
    // Kind 3's grids stay hidden until the first RefreshControls shows them.
    if (kind == 3) {
        m_left->hide();
        m_right->hide();
    }
}

void CCmdArcTypeDlg::BuildLeftCentre() {
    m_left = MakeGrid(this, 5228, {L"開始", L"終了", L"ピッチ"}, {L"X座標", L"Y座標"});
}

void CCmdArcTypeDlg::BuildRight() {
    switch (m_kind) {
        case 0:
        case 3:
            m_right = MakeGrid(this, 5233, {L"開始", L"終了", L"ピッチ"}, {L"半径"});
            break;
        case 1:
            m_right = MakeGrid(this, 5251, {L"開始", L"終了", L"ピッチ"}, {L"深度"});
            break;
        case 2:
            m_right = MakeGrid(this, 5252, {L"通過点"}, {L"X座標", L"Y座標"});
            break;
        default:
            m_right = MakeGrid(this, 5235, {L"通過点 1", L"通過点 2", L"半径ピッチ"}, {L"X座標", L"Y座標"});
            // Only the radius pitch has a second row.
            m_right->Col = 3;
            m_right->Row = 2;
            m_right->SetLock(true);
            m_right->SetBackColor(QColor(0xCF, 0xCF, 0xCF));
            break;
    }
}

// The set depends on the page's side and kind; with a null set, refresh and store do nothing.
CArcSet* CCmdArcTypeDlg::Set() const {
    return m_arc->GetRange(m_side, m_kind);
}

void CCmdArcTypeDlg::RefreshControls() {
    const CArcSet* set = Set();
    if (set == nullptr) return;
    auto put = [](CSpreadGrid* grid, int col, int row, double v) {
        GridSetDouble(grid, col, row, 4, L"", v);
    };
    // With events off, the writes below fire no Change, which would otherwise store a half-filled
    // grid back into the set.
    for (CSpreadGrid* grid : {m_left, m_right})
        grid->SetEventsEnabled(false);
    if (m_kind == 3) {
        put(m_left, 1, 1, set->m_Point1.x);
        put(m_left, 1, 2, set->m_Point1.y);
        put(m_left, 2, 1, set->m_Point2.x);
        put(m_left, 2, 2, set->m_Point2.y);
    } else {
        put(m_left, 1, 1, set->m_dStartX);
        put(m_left, 2, 1, set->m_dEndX);
        put(m_left, 3, 1, set->m_dPitchX);
        put(m_left, 1, 2, set->m_dStartY);
        put(m_left, 2, 2, set->m_dEndY);
        put(m_left, 3, 2, set->m_dPitchY);
    }
    // Kind 1's depth row uses the same start, end and pitch fields as the radius.
    switch (m_kind) {
        case 0:
        case 1:
        case 3:
            put(m_right, 1, 1, set->m_dStartR);
            put(m_right, 2, 1, set->m_dEndR);
            put(m_right, 3, 1, set->m_dPitchR);
            break;
        case 2:
            put(m_right, 1, 1, set->m_Point1.x);
            put(m_right, 1, 2, set->m_Point1.y);
            break;
        default:
            put(m_right, 1, 1, set->m_Point1.x);
            put(m_right, 1, 2, set->m_Point1.y);
            put(m_right, 2, 1, set->m_Point2.x);
            put(m_right, 2, 2, set->m_Point2.y);
            put(m_right, 3, 1, set->m_dPitchR);
            break;
    }
    for (CSpreadGrid* grid : {m_left, m_right})
        grid->SetEventsEnabled(true);
    if (m_usePolygon != nullptr) {
        m_usePolygon->setChecked(set->m_nUsePolygon != 0);
        m_polygon->setEnabled(m_usePolygon->isChecked() && m_stage->HasPolygonStage());
    }
    if (m_kind == 3 && !m_shown) {
        m_shown = true;
        m_left->show();
        m_right->show();
    }
}

// The inverse of RefreshControls; an empty cell is stored as the undefined value.
void CCmdArcTypeDlg::StoreControls() {
    CArcSet* set = Set();
    if (set == nullptr) return;
    auto get = [](CSpreadGrid* grid, int col, int row) { return GridGetDoubleOrUndefined(grid, col, row); };
    if (m_kind == 3) {
        set->m_Point1 = CDPoint(get(m_left, 1, 1), get(m_left, 1, 2));
        set->m_Point2 = CDPoint(get(m_left, 2, 1), get(m_left, 2, 2));
    } else {
        ReadOrdered(m_left, 1, 1, set->m_dStartX, set->m_dEndX);
        set->m_dPitchX = get(m_left, 3, 1);
        ReadOrdered(m_left, 2, 1, set->m_dStartY, set->m_dEndY);
        set->m_dPitchY = get(m_left, 3, 2);
    }
    switch (m_kind) {
        case 0:
        case 1:
        case 3:
            ReadOrdered(m_right, 1, 1, set->m_dStartR, set->m_dEndR);
            set->m_dPitchR = get(m_right, 3, 1);
            break;
        case 2:
            set->m_Point1 = CDPoint(get(m_right, 1, 1), get(m_right, 1, 2));
            break;
        default:
            set->m_Point1 = CDPoint(get(m_right, 1, 1), get(m_right, 1, 2));
            set->m_Point2 = CDPoint(get(m_right, 2, 1), get(m_right, 2, 2));
            set->m_dPitchR = get(m_right, 3, 1);
            break;
    }
    if (m_usePolygon != nullptr) set->m_nUsePolygon = m_usePolygon->isChecked() ? 1 : 0;
}

void CCmdArcTypeDlg::Changed() {
    StoreControls();
    m_stage->Redraw();
}

void CCmdArcTypeDlg::DeleteKey(CSpreadGrid* grid) {
    int col = 0, row = 0, col2 = 0, row2 = 0;
    GridGetSelectBlock(grid, col, row, col2, row2, false);
    // Locked cells, such as the unused radius-pitch cell, keep their contents.
    GridClearUnlocked(grid, col, row, col2, row2);
    // The stage's StoreControls is called here, not the page's own.
    m_stage->StoreControls();
    m_stage->Redraw();
}

void CCmdArcTypeDlg::OnPolygon() {
    m_arc->GetAreaSet(m_side);
    m_stage->OpenPolygon(m_side, m_kind);
}

void CCmdArcTypeDlg::OpenSecondSearch() {
    CArcSet* set = Set();
    // The button exists only when HasPolygon is true; the check also covers a call without it.
    if (set == nullptr || !HasPolygon()) return;
    CCmdArcMeshSecondDlg dialog(this);
    dialog.SetArcSet(set);
    // The dialog writes its two values into the set itself on OK; a Cancel changes nothing and
    // sends no redraw.
    if (dialog.exec() == QDialog::Accepted) m_stage->Redraw();
}

void CCmdArcTypeDlg::SetCmdPos(double x, double y) {
    // Kinds 0 and 1 always send picks to the centre grid; kinds with a target do so only while the
    // left grid is the target.
    const bool centre = m_kind == 0 || m_kind == 1 || (HasTarget() && m_target == 0);
    CSpreadGrid* grid = centre ? m_left : (m_kind == 3 ? m_left : m_right);
    grid->SetEventsEnabled(false);
    const int col = grid->GetActiveCol();
    bool written = false;
    if (centre) {
        // Whole metres by default: the decimals of the mesh picks' quantity code.
        const double rx = m_stage->RoundPick(x, RoundCode::MESH);
        const double ry = m_stage->RoundPick(y, RoundCode::MESH);
        // Only start and end take a point: X goes to row 1 and Y to row 2 of that column, then the
        // active cell jumps to the other column, so picks alternate between start and end.
        if (col == 1 || col == 2) {
            GridSetDouble(grid, col, 1, 3, L"", rx);
            GridSetDouble(grid, col, 2, 3, L"", ry);
            grid->SetActiveCell(col == 1 ? 2 : 1, 1);
            written = true;
        }
    } else {
        const double rx = m_stage->RoundPick(x, RoundCode::Decimals(3));
        const double ry = m_stage->RoundPick(y, RoundCode::Decimals(3));
        if (m_kind == 2) {
            GridSetDouble(grid, 1, 1, 3, L"", rx);
            GridSetDouble(grid, 1, 2, 3, L"", ry);
            written = true;
        } else if (m_kind == 3 ? col >= 1 : (col == 1 || col == 2)) {
            // Kind 3 sends column 2 and beyond to point 2; the default kind accepts only columns 1
            // and 2, leaving the radius-pitch column unpicked.
            const int target = m_kind == 3 ? (col >= 2 ? 2 : 1) : col;
            GridSetDouble(grid, target, 1, 3, L"", rx);
            GridSetDouble(grid, target, 2, 3, L"", ry);
            grid->SetActiveCell(target == 1 ? 2 : 1, 1);
            written = true;
        }
    }
    grid->SetEventsEnabled(true);
    // Events were off while writing, so the set is stored once here; picks outside an accepted
    // column change nothing.
    if (written) StoreControls();
}

bool CCmdArcTypeDlg::eventFilter(QObject* watched, QEvent* event) {
    // The grid that has the focus and is not editing a cell takes the picks.
    if (HasTarget() && event->type() == QEvent::FocusIn) {
        // A grid that gains focus while a cell is being edited leaves the target as it is; the
        // event always goes on to the base filter.
        if (watched == m_left && !m_left->IsEditMode()) m_target = 0;
        if (watched == m_right && !m_right->IsEditMode()) m_target = 1;
    }
    return QWidget::eventFilter(watched, event);
}
