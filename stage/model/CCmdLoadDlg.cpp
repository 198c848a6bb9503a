/*
 * Edits the active case's loads in place: each grid edit is read straight into the case's load
 * table, the load pieces are rebuilt on a working section copy, and the stage is redrawn and
 * recalculated. A backup of the loads taken on opening lets Cancel restore them, and OK with no
 * difference from the backup goes the same way. The grid has a use column, start, end and
 * intensity, the 常時 and 地震時 states, then one column per calculation pattern of the case's
 * standard. m_writing marks writes made by the dialog itself, so the click handler ignores the
 * events they raise.
 */
#include "stage/model/CCmdLoadDlg.h"

#include <algorithm>

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/case/CCase.h"
#include "core/case/StageReason.h"
#include "core/model/CDanmenTikei.h"
#include "core/model/CPrmReference.h"
#include "core/model/SystemManage.h"
#include "core/seepage/CALCPATTERN.h"
#include "core/seepage/CPrmCalc.h"
#include "stage/commands/CPointGridPage.h"
#include "stage/commands/StageIds.h"
#include "stage/controls/CExpButton.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/StageButtons.h"
#include "stage/controls/StageHelpers.h"

namespace {

// Header shading and the back colour of locked cells.
const QColor kLoadHeader(219, 255, 255);
const QColor kLoadLocked(0xCF, 0xCF, 0xCF);

// Lower headings of the pattern columns per standard; BuildGrid reads the first m_patterns
// entries, and each table ends with its liquefaction pattern.
const wchar_t* const kPatternHeads0[] = {L"完成\n直後", L"常時\n満水位", L"設計\n洪水位", L"水位\n急降下",
                                         L"液状化\n時"};
const wchar_t* const kPatternHeads1[] = {L"建設後\n満水時", L"建設後\n常時", L"建設\n直後", L"液状化\n時"};
const wchar_t* const kPatternHeads2[] = {L"設計\n洪水位", L"サーチ\nャージ", L"常時\n満水位", L"中間\n水位",
                                         L"完成\n直後",   L"水位\n急降下",   L"液状化\n時"};

// Null for any other standard; FillGrid and ReadGrid then skip the pattern flags.
int32_t* PatternFlags(tagLOAD& load, int standard) {
    switch (standard) {
        case 0:
            return load.pattern0;
        case 1:
            return load.pattern1;
        case 2:
            return load.pattern2;
        default:
            return nullptr;
    }
}

// The figure beside the grid: a load block on the ground with its start, end and intensity.
QPixmap LoadPicture() {
    QPixmap pixmap(200, 110);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    // Ground sloping up to y 70, then flat; the block from x 80 to 160 sits on it, with arrows at
    // x 90, 110, 130 and 150.
    p.drawLine(QPointF(8, 90), QPointF(60, 70));
    p.drawLine(QPointF(60, 70), QPointF(192, 70));
    p.setBrush(QColor(0xFF, 0xE0, 0xC0));
    p.drawRect(QRectF(80, 40, 80, 30));
    p.setPen(QPen(QColor(0xC0, 0, 0), 1.2));
    for (int x = 90; x <= 150; x += 20) {
        p.drawLine(QPointF(x, 44), QPointF(x, 66));
        p.drawLine(QPointF(x, 66), QPointF(x - 3, 60));
        p.drawLine(QPointF(x, 66), QPointF(x + 3, 60));
    }
    p.setPen(Qt::black);
    p.drawText(QRectF(60, 74, 40, 16), Qt::AlignCenter, QStringLiteral("始点"));
    p.drawText(QRectF(140, 74, 40, 16), Qt::AlignCenter, QStringLiteral("終点"));
    p.drawText(QRectF(80, 18, 80, 18), Qt::AlignCenter, QStringLiteral("q (kN/m2)"));
    p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
    p.drawLine(QPointF(80, 70), QPointF(80, 100));
    p.drawLine(QPointF(160, 70), QPointF(160, 100));
    return pixmap;
}

}  // namespace

// Without an active case, m_loads stays null and m_patterns stays 0, so the grid has only its six
// fixed columns and is never filled or read.
CCmdLoadDlg::CCmdLoadDlg(const StageContext& context) : COwnAnswerDlg(context.parent), m_context(context) {
    setObjectName(QString::number(StageId::DLG_LOAD));
    setWindowTitle(QStringLiteral("分布荷重"));
    if (context.activeCase) {
        m_loads = &context.activeCase->m_PrmLoad;
        m_standard = context.activeCase->m_PrmReference.m_nStandard;
        m_patterns = context.activeCase->m_PrmReference.GetCalcPatternSize();
    }

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_grid = new CSpreadGrid(this);
    m_grid->setObjectName(QStringLiteral("4237"));
    top->addWidget(m_grid, 1);
    auto* side = new QVBoxLayout;
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("4017"));
    picture->setPixmap(LoadPicture());
    picture->setFrameShape(QFrame::Box);
    side->addWidget(picture);
    side->addStretch();
    top->addLayout(side);
    layout->addLayout(top, 1);

    auto* bottom = new QHBoxLayout;
    m_mouse = new QCheckBox(QStringLiteral("マウス入力 (+Shiftで節点選択)"), this);
    m_mouse->setObjectName(QStringLiteral("4133"));
    bottom->addWidget(m_mouse);
    auto* on = StageButton(this, QStringLiteral("選択行 ON"), 4259);
    auto* off = StageButton(this, QStringLiteral("選択行 OFF"), 4260);
    bottom->addWidget(on);
    bottom->addWidget(off);
    auto* copy = new CExpButton(QStringLiteral("CP"), this);
    copy->setObjectName(QStringLiteral("4152"));
    copy->setAutoDefault(false);
    copy->setToolTip(QStringLiteral("入力条件をクリップボードへコピー"));
    copy->setFixedWidth(40);
    bottom->addWidget(copy);
    bottom->addStretch();
    AddNonDefaultOkCancel(this, bottom);
    layout->addLayout(bottom);

    connect(on, &QPushButton::clicked, this, [this] { SwitchSelectedRows(true); });
    connect(off, &QPushButton::clicked, this, [this] { SwitchSelectedRows(false); });
    connect(copy, &QPushButton::clicked, this, [this] { CopyToClipboard(CopyText()); });
    // The checkbox drives the application-wide mouse-input flag; Close sets it back to 0.
    connect(m_mouse, &QCheckBox::clicked, this,
            [](bool checked) { SystemManage::SetMouseInput(checked ? 1 : 0); });
    connect(m_grid, &CSpreadGrid::Change, this, [this](int, int) { OnChange(); });
    connect(m_grid, &CSpreadGrid::ButtonClicked, this,
            [this](int col, int row, int) { OnCheckClicked(col, row); });
    connect(m_grid, &CSpreadGrid::KeyDown, this, [this](int* key, int) {
        // While a cell is being edited, Delete stays with the cell editor.
        if (*key != Qt::Key_Delete || m_grid->IsEditMode()) return;
        // Taken here: the grid's own Delete would empty the 常時 just switched back on.
        *key = 0;
        OnDeleteKey();
    });

    // Opening: the copy Cancel restores, the working section, the grid from the ten loads.
    if (m_loads) m_backup.Copy(m_loads);
    // The working section receives the rebuilt load pieces and is copied back to the context's
    // section only on a changed OK.
    if (context.section)
        m_work = std::make_unique<CDanmenTikei>(context.section);
    else
        m_work = std::make_unique<CDanmenTikei>();
    // Column types must exist before FillGrid writes checks and floats into them.
    BuildGrid();
    FillGrid();
    m_mouse->setChecked(true);
    SystemManage::SetMouseInput(1);
}

CCmdLoadDlg::~CCmdLoadDlg() = default;

void CCmdLoadDlg::ShowStage() {
    // Columns as wide as their headers and values, the grid as wide as its columns and as
    // high as its ten rows.
    GridFitMinimumSize(m_grid);
    adjustSize();
    show();
    raise();
    // Redraws so the view shows the loads with the dialog open.
    if (m_context.stage) m_context.stage->SendMessage(StageId::UM_REDRAW, 0, 0);
}

void CCmdLoadDlg::BuildGrid() {
    CSpreadGrid* g = m_grid;
    // Six fixed columns plus one per pattern: standard 0 with five patterns gives 11 columns,
    // patterns in 7 to 11.
    g->SetMaxCols(6 + m_patterns);
    g->SetMaxRows(kRows);
    g->SetShadowColor(kLoadHeader);
    g->SetLockBackColor(kLoadLocked);
    // The upper header row is cleared first so columns without a group heading show blank.
    for (int c = 1; c <= 6 + m_patterns; ++c)
        GridSetText(g, c, CSpreadGrid::HEADER, L"");
    GridSetText(g, 1, CSpreadGrid::HEADER2, L"使用");
    GridSetText(g, 2, CSpreadGrid::HEADER, L"X座標 (m)");
    GridSetText(g, 2, CSpreadGrid::HEADER2, L"始点");
    GridSetText(g, 3, CSpreadGrid::HEADER2, L"終点");
    GridSetText(g, 4, CSpreadGrid::HEADER2, L"荷重強度\nq (kN/m2)");
    GridSetText(g, 5, CSpreadGrid::HEADER, L"載荷条件");
    GridSetText(g, 5, CSpreadGrid::HEADER2, L"常時");
    GridSetText(g, 6, CSpreadGrid::HEADER2, L"地震時");
    const wchar_t* const* heads = m_standard == 0   ? kPatternHeads0
                                  : m_standard == 1 ? kPatternHeads1
                                                    : kPatternHeads2;
    for (int i = 0; i < m_patterns; ++i) {
        // The group heading sits only above the first pattern column.
        if (i == 0) GridSetText(g, 7, CSpreadGrid::HEADER, L"検討ケース別条件");
        GridSetText(g, 7 + i, CSpreadGrid::HEADER2, heads[i]);
    }
    for (int c = 1; c <= 6 + m_patterns; ++c) {
        g->Col = c;
        g->Row = CSpreadGrid::ALL;
        // Start, end and q take three decimals within ±99999.999; every other column is a check
        // box.
        if (c >= 2 && c <= 4)
            g->SetTypeFloat(3, -99999.999, 99999.999);
        else
            g->SetTypeCheck();
        g->SetColWidth(c, c >= 2 && c <= 4 ? 9 : 5);
    }
}

void CCmdLoadDlg::FillGrid() {
    if (m_loads == nullptr) return;
    // Events off and m_writing on, so filling raises no Change that would read a half-filled grid
    // back into the case; the caller's event state is restored.
    const bool events = m_grid->GetEventsEnabled();
    m_grid->SetEventsEnabled(false);
    m_writing = true;
    for (int r = 1; r <= kRows; ++r) {
        tagLOAD& load = m_loads->m_Load[r - 1];
        GridSetCheck(m_grid, 1, r, load.use != 0 ? 1 : 0);
        GridSetDouble(m_grid, 2, r, 3, L"", load.x1);
        GridSetDouble(m_grid, 3, r, 3, L"", load.x2);
        GridSetDouble(m_grid, 4, r, 3, L"", load.q);
        GridSetCheck(m_grid, 5, r, load.normal != 0 ? 1 : 0);
        GridSetCheck(m_grid, 6, r, load.seismic != 0 ? 1 : 0);
        if (const int32_t* flags = PatternFlags(load, m_standard))
            for (int i = 0; i < m_patterns; ++i)
                GridSetCheck(m_grid, 7 + i, r, flags[i] != 0 ? 1 : 0);
        // Locks are set after the row's use check is written, since SetRowLocks reads it.
        SetRowLocks(r);
    }
    m_writing = false;
    m_grid->SetEventsEnabled(events);
}

bool CCmdLoadDlg::IsLiquefactionOn() const {
    if (m_context.activeCase == nullptr) return false;
    // The case's own design standard decides which liquefaction pattern counts.
    const CALCPATTERN* liquid = m_context.activeCase->m_PrmCalc.GetPatternLiquid(m_standard);
    return liquid != nullptr && liquid->m_nQuake != 0;
}

// Column 1 is never locked so a row can be switched on again. With use off, columns 2 up to the
// one before the last are locked; the last pattern column (liquefaction) is also locked while that
// pattern has no quake. Example: standard 1 with four patterns gives last 10, so 2 to 9 follow use
// and 10 needs use and liquefaction.
void CCmdLoadDlg::SetRowLocks(int row) {
    const bool use = GridGetIntDefault(m_grid, 1, row, 0) == 1;
    const int last = 6 + m_patterns;
    for (int c = 2; c < last; ++c) {
        m_grid->Col = c;
        m_grid->Row = row;
        m_grid->SetLock(!use);
    }
    if (m_patterns > 0) {
        m_grid->Col = last;
        m_grid->Row = row;
        m_grid->SetLock(!use || !IsLiquefactionOn());
    }
}

// Writes straight into the case's loads.
void CCmdLoadDlg::ReadGrid() {
    if (m_loads == nullptr) return;
    for (int r = 1; r <= kRows; ++r) {
        tagLOAD& load = m_loads->m_Load[r - 1];
        load.use = GridGetIntDefault(m_grid, 1, r, 0) == 1 ? 1 : 0;
        // An empty cell is the undefined value, smaller than any coordinate.
        const double a = GridGetDoubleOrUndefined(m_grid, 2, r);
        const double b = GridGetDoubleOrUndefined(m_grid, 3, r);
        load.x1 = std::min(a, b);
        load.x2 = std::max(a, b);
        load.q = GridGetDoubleOrUndefined(m_grid, 4, r);
        load.normal = GridGetIntDefault(m_grid, 5, r, 0) == 1 ? 1 : 0;
        load.seismic = GridGetIntDefault(m_grid, 6, r, 0) == 1 ? 1 : 0;
        if (int32_t* flags = PatternFlags(load, m_standard))
            for (int i = 0; i < m_patterns; ++i)
                flags[i] = GridGetIntDefault(m_grid, 7 + i, r, 0) == 1 ? 1 : 0;
    }
}

// Rebuilds the load pieces before the redraw so the view draws the new ones.
void CCmdLoadDlg::UpdateView() {
    if (m_loads) m_loads->CreateLoad(m_work.get());
    if (m_context.stage) m_context.stage->SendMessage(StageId::UM_REDRAW, 0, 0);
    if (m_context.activeCase) m_context.activeCase->RecalcParameters(StageReason::LOAD_CHANGED);
}

void CCmdLoadDlg::OnChange() {
    ReadGrid();
    UpdateView();
}

void CCmdLoadDlg::OnCheckClicked(int col, int row) {
    // Ignores clicks raised by the dialog's own writes and clicks outside the ten rows.
    if (m_writing || row < 1 || row > kRows) return;
    if (col == 1 || col >= 7) SetRowLocks(row);
    if (col == 5 || col == 6) {
        // At least one state stays on: the last one switched off comes back.
        if (GridGetIntDefault(m_grid, 5, row, 0) != 1 && GridGetIntDefault(m_grid, 6, row, 0) != 1) {
            m_writing = true;
            GridSetCheck(m_grid, col == 5 ? 6 : 5, row, 1);
            m_writing = false;
        }
    }
    ReadGrid();
    UpdateView();
}

void CCmdLoadDlg::OnDeleteKey() {
    int col = 0, row = 0, col2 = 0, row2 = 0;
    // A row below 1 means nothing is selected.
    GridGetSelectBlock(m_grid, col, row, col2, row2, false);
    if (row < 1) return;
    m_writing = true;
    // Locked cells keep their values; the rows are then given 常時 back where both states ended
    // empty, and their locks follow the possibly cleared use column.
    GridClearUnlocked(m_grid, col, row, col2, row2);
    for (int r = row; r <= row2 && r <= kRows; ++r) {
        if (GridGetIntDefault(m_grid, 5, r, 0) != 1 && GridGetIntDefault(m_grid, 6, r, 0) != 1)
            GridSetCheck(m_grid, 5, r, 1);
        SetRowLocks(r);
    }
    m_writing = false;
    ReadGrid();
    UpdateView();
}

// ON sets use, both states and every pattern; OFF clears use and the patterns but leaves the
// states as they were.
void CCmdLoadDlg::SwitchSelectedRows(bool on) {
    int col = 0, row = 0, col2 = 0, row2 = 0;
    GridGetSelectBlock(m_grid, col, row, col2, row2, false);
    if (row < 1) return;
    m_writing = true;
    for (int r = row; r <= row2 && r <= kRows; ++r) {
        GridSetCheck(m_grid, 1, r, on ? 1 : 0);
        if (on) {
            GridSetCheck(m_grid, 5, r, 1);
            GridSetCheck(m_grid, 6, r, 1);
        }
        for (int i = 0; i < m_patterns; ++i)
            GridSetCheck(m_grid, 7 + i, r, on ? 1 : 0);
        SetRowLocks(r);
    }
    m_writing = false;
    ReadGrid();
    UpdateView();
}

void CCmdLoadDlg::SetCmdPos(double x, double y, unsigned shift, unsigned) {
    // Ctrl is not used; any Shift state snaps.
    ReceiveClickPosition(x, y, shift != 0);
}

void CCmdLoadDlg::ReceiveClickPosition(double x, double y, bool snap) {
    (void)y;
    // Snaps x to the ground-line point nearest the click, when one is found; y serves only this
    // search.
    if (snap && m_context.section) {
        const CDPoint near = m_context.section->m_groundLine.GetNearPointSimple(CDPoint(x, y));
        if (near.IsValid()) x = near.x;
    }
    const int row = m_grid->GetActiveRow();
    if (row < 1 || row > kRows) return;
    x = CPointGridPage::RoundPick(x);
    // Only a row in use takes the x; otherwise the grid is read back unchanged.
    if (GridGetIntDefault(m_grid, 1, row, 0) == 1) {
        const bool events = m_grid->GetEventsEnabled();
        m_grid->SetEventsEnabled(false);
        // Two clicks give a load: with the end column active x goes to the end and the cursor
        // moves to the next row's start (held at the last row), otherwise x goes to the start and
        // the cursor moves to the end.
        if (m_grid->GetActiveCol() == 3) {
            GridSetDouble(m_grid, 3, row, 3, L"", x);
            m_grid->SetActiveCell(2, std::min(row + 1, kRows));
        } else {
            GridSetDouble(m_grid, 2, row, 3, L"", x);
            m_grid->SetActiveCell(3, row);
        }
        m_grid->SetEventsEnabled(events);
    }
    // Events were off during the write, so the case is updated here.
    ReadGrid();
    UpdateView();
}

std::wstring CCmdLoadDlg::CopyText() const {
    auto mark = [this](int col, int row) {
        // Checked cells copy as ○, others empty, each followed by a tab.
        return GridGetIntDefault(m_grid, col, row, 0) == 1 ? std::wstring(L"○\t") : std::wstring(L"\t");
    };
    // The tab after 地震時 leaves an empty column between the states and the patterns, matching the
    // empty cell each row adds at 436; pattern titles come from GetCaseTitle, not from the heading
    // tables.
    std::wstring text = L"\tX座標(m)\t\t荷重強度\t載荷条件\t\t\t検討ケース別条件\n";
    text += L"使用\t始点\t終点\tq(kN/m2)\t常時\t地震時\t\t";
    for (int i = 0; i < m_patterns; ++i)
        text += GetCaseTitle(m_standard, i) + L"\t";
    text += L"\n";
    for (int r = 1; r <= kRows; ++r) {
        text += mark(1, r);
        for (int c = 2; c <= 4; ++c)
            text += GridGetText(m_grid, c, r) + L"\t";
        text += mark(5, r) + mark(6, r) + L"\t";
        for (int i = 0; i < m_patterns; ++i)
            text += mark(7 + i, r);
        text += L"\n";
    }
    return text;
}

void CCmdLoadDlg::OnOK() {
    // After Close, further OK or Cancel calls do nothing.
    if (m_closed) return;
    ReadGrid();
    // Loads equal to the opening backup close as a Cancel with answer 0.
    if (m_loads == nullptr || m_loads->IsSame(&m_backup)) {
        OnCancel();
        return;
    }
    m_loads->SetModify();
    // The pieces were built on the working copy, so the section takes them only now.
    if (m_context.section) m_context.section->Copy(m_work.get());
    if (m_context.activeCase) m_context.activeCase->RecalcParameters(StageReason::LOAD_CHANGED);
    Close(1);
}

void CCmdLoadDlg::OnCancel() {
    if (m_closed) return;
    // Edits already went into the case, so the backup is copied back and both the loads and the
    // soak coefficients are recalculated.
    if (m_loads) m_loads->Copy(&m_backup);
    if (m_context.activeCase) {
        m_context.activeCase->RecalcParameters(StageReason::LOAD_CHANGED);
        m_context.activeCase->RecalcParameters(StageReason::UM_CMD_SIMPLE_SOAK_COEF);
    }
    Close(0);
}

// The dialog does not hide itself; the stage gets the answer with the close message.
void CCmdLoadDlg::Close(int accepted) {
    m_closed = true;
    SystemManage::SetMouseInput(0);
    if (m_context.stage)
        m_context.stage->SendMessage(StageId::CMD_SIMPLE_LOAD_CLOSE, static_cast<uintptr_t>(accepted), 0);
}

void CCmdLoadDlg::keyPressEvent(QKeyEvent* event) {
    // Escape is swallowed so QDialog's default handling, which would reject the dialog, never
    // runs.
    if (event->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(event);
}
