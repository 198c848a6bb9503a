/*
 * Shows the slice table of one circle from the representative list of a slope side, for the normal
 * or the earthquake state. InitDialog saves the view and draw mode; BuildSlices recalculates the
 * circle's slices for both states in the dialog's own CCalcDriver; FillSliceTable writes slices
 * and totals into the normal table or the wider earthquake table. ShowState picks the table, hands
 * the shown slice list to the result record for drawing and zooms if asked; Close restores the
 * view, draw mode and slice pointer. Printing goes through a runner shared by all instances.
 */
#include "stage/results/CCmdSliceDlg.h"

#include <algorithm>

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/results/CPrmResult.h"
#include "core/stability/CCalcDriver.h"
#include "stage/controls/CExpButton.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/results/CCmdResultChildDlg.h"
#include "stage/results/CCmdSliceGridDlg.h"
#include "stage/results/CCmdSliceInfoDlg.h"
#include "stage/results/CCmdSliceLiquidDlg.h"
#include "stage/results/CCmdSliceLoadDlg.h"
#include "stage/results/CGroupHeader.h"
#include "stage/results/ResultDialogParts.h"

namespace {
// Codes given to the rounding table for the decimals of the C and φ columns.
constexpr int SLICE_C_CODE = 131;
constexpr int SLICE_PHI_CODE = 161;

// One runner shared by every slice dialog; while it is empty, the print button stays disabled and
// OnPrint does nothing.
SlicePrintRunner& SlicePrint() {
    static SlicePrintRunner runner;
    return runner;
}

// An undefined operand gives UNDEF_VALUE instead of a difference, e.g. N undefined and U 3.0 give
// UNDEF_VALUE in the N-U column.
double Difference(double a, double b) {
    return a == UNDEF_VALUE || b == UNDEF_VALUE ? UNDEF_VALUE : a - b;
}

// Tables start with no rows and read-only cells; the CGroupHeader lets a caption span several
// columns.
CSpreadGrid* MakeTable(int id, int columns, QWidget* parent) {
    auto* grid = new CSpreadGrid(parent);
    grid->setObjectName(QString::number(id));
    grid->setHorizontalHeader(new CGroupHeader(grid));
    grid->SetMaxCols(columns);
    grid->SetMaxRows(0);
    grid->SetShadowColor(ResultColour(CCmdSliceDlg::HEADER_COLOUR));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    return grid;
}
}  // namespace

// Replaces the runner for every instance, including dialogs already open.
void CCmdSliceDlg::SetSlicePrint(SlicePrintRunner runner) {
    SlicePrint() = std::move(runner);
}

// row is 1-based, so row 1 gives index 0; InitDialog turns 0 or an out-of-range row into -1.
CCmdSliceDlg::CCmdSliceDlg(CManageCore* core, CCase* activeCase, int side, int row, int state,
                           ResultMessageSender send, QWidget* parent)
    : CResultCaseDlg(core, activeCase, std::move(send), parent),
      m_driver(std::make_unique<CCalcDriver>()),
      m_circleIndex(row - 1),
      m_side(side),
      m_stateIn(state) {
    setWindowTitle(QStringLiteral("スライス情報"));
    setObjectName(QStringLiteral("7001"));
    Build();
    InitDialog();
}

// Runs only when Close has not, and clears the record's pointer only when it is one of the two
// lists of m_driver, which goes with this dialog.
CCmdSliceDlg::~CCmdSliceDlg() {
    // The result record never keeps a list of ours.
    if (!m_closed && m_case != nullptr && Result().m_pSliceInfo != nullptr &&
        (Result().m_pSliceInfo == m_driver->GetSliceList(m_pattern, 0) ||
         Result().m_pSliceInfo == m_driver->GetSliceList(m_pattern, 1)))
        Result().SetSliceInfo(nullptr);
}

// The internal side shows cover-soil results, so its draw mode lives in the bentonite key.
CResultShowKey& CCmdSliceDlg::ShowKey() const {
    return m_side == CPrmResult::SET_INTERNAL ? Result().m_ShowKeyBentonite : Result().m_ShowKey;
}

bool CCmdSliceDlg::IsLiquefaction() const {
    return Result().m_Reference.IsLiquid(m_pattern);
}

QPushButton* CCmdSliceDlg::Button(int id) const {
    return findChild<QPushButton*>(QString::number(id));
}

// The close button has object name 1; the four detail buttons, the print button and the copy
// button are found later by their numbers.
void CCmdSliceDlg::Build() {
    auto* root = new QVBoxLayout(this);
    m_normalTable = MakeTable(7107, NORMAL_COLUMNS, this);
    m_quakeTable = MakeTable(7112, QUAKE_COLUMNS, this);
    root->addWidget(m_normalTable, 1);
    root->addWidget(m_quakeTable, 1);

    auto* middle = new QHBoxLayout;
    middle->addWidget(MakeStateChoice(this, m_stateNormal, m_stateQuake));
    middle->addWidget(MakeResultButton(this, QStringLiteral("スライス座標情報"), 7102));
    middle->addWidget(MakeResultButton(this, QStringLiteral("スライス詳細集計表"), 7103));
    middle->addWidget(MakeResultButton(this, QStringLiteral("上載荷重集計表"), 7104));
    middle->addWidget(MakeResultButton(this, QStringLiteral("液状化考慮分集計表"), 7105));
    middle->addStretch(1);
    root->addLayout(middle);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(MakeResultButton(this, QStringLiteral("印刷"), 7101));
    m_copy = new CExpButton(QStringLiteral("CP"), this);
    m_copy->setObjectName(QStringLiteral("7106"));
    m_copy->setAutoDefault(false);
    m_copy->setToolTip(QStringLiteral("クリップボードへコピー"));
    m_copy->setFixedWidth(40);
    bottom->addWidget(m_copy);
    m_zoom = new QCheckBox(QStringLiteral("円弧の自動拡大"), this);
    m_zoom->setObjectName(QStringLiteral("7205"));
    bottom->addWidget(m_zoom);
    bottom->addStretch(1);
    auto* close = MakeResultButton(this, QStringLiteral("閉じる"), 1);
    close->setDefault(true);
    bottom->addWidget(close);
    root->addLayout(bottom);

    connect(m_stateNormal, &QRadioButton::clicked, this, &CCmdSliceDlg::OnStateChange);
    connect(m_stateQuake, &QRadioButton::clicked, this, &CCmdSliceDlg::OnStateChange);
    connect(m_zoom, &QCheckBox::clicked, this, &CCmdSliceDlg::OnAutoZoom);
    connect(m_copy, &QPushButton::clicked, this, &CCmdSliceDlg::CopySliceTable);
    connect(Button(7102), &QPushButton::clicked, this, &CCmdSliceDlg::OnSliceGrid);
    connect(Button(7103), &QPushButton::clicked, this, &CCmdSliceDlg::OnSliceDetail);
    connect(Button(7104), &QPushButton::clicked, this, &CCmdSliceDlg::OnSliceLoad);
    connect(Button(7105), &QPushButton::clicked, this, &CCmdSliceDlg::OnSliceLiquid);
    connect(Button(7101), &QPushButton::clicked, this, &CCmdSliceDlg::OnPrint);
    connect(close, &QPushButton::clicked, this, &CCmdSliceDlg::accept);
}

// Columns 1 to 10 read the same in both tables; from 11 on the earthquake table adds We, Ne and
// Te.
void CCmdSliceDlg::InitSliceTables() {
    const wchar_t* common[10] = {L"高さ\n左側\nh (m)",  L"高さ\n右側\nh (m)",   L"スライス\n幅\nb (m)",
                                 L"すべり長\nl (m)",    L"すべり角\nα (°)",     L"水位高\nhw (m)",
                                 L"粘着力\nC\n(kN/m2)", L"内部\n摩擦角\nφ (°)", L"重量\nW\n(kN/m)",
                                 L"重量\nW'\n(kN/m)"};
    for (int c = 1; c <= 10; ++c) {
        GridSetText(m_normalTable, c, CSpreadGrid::HEADER, common[c - 1]);
        GridSetText(m_quakeTable, c, CSpreadGrid::HEADER, common[c - 1]);
    }
    const wchar_t* normal[5] = {L"N-U\n(kN/m)", L"法線力\nN\n(kN/m)", L"間隙\n水圧\nU\n(kN/m)",
                                L"抵抗力\nS\n(kN/m)", L"滑動力\nT\n(kN/m)"};
    for (int c = 11; c <= 15; ++c)
        GridSetText(m_normalTable, c, CSpreadGrid::HEADER, normal[c - 11]);
    const wchar_t* quake[8] = {
        L"地震\n慣性力\nWe\n(kN/m)", L"N-U\n(kN/m)",       L"法線力\nN\n(kN/m)", L"垂直\n分力\nNe\n(kN/m)",
        L"間隙\n水圧\nU\n(kN/m)",    L"抵抗力\nS\n(kN/m)", L"T\n(kN/m)",         L"Te\n(kN/m)"};
    for (int c = 11; c <= 18; ++c)
        GridSetText(m_quakeTable, c, CSpreadGrid::HEADER, quake[c - 11]);
    // "滑動力" stands over T and Te.
    if (auto* header = qobject_cast<CGroupHeader*>(m_quakeTable->horizontalHeader()))
        header->SetGroups({{16, 2, QStringLiteral("滑動力")}});
}

void CCmdSliceDlg::InitDialog() {
    m_initialising = true;
    InitSliceTables();
    if (m_case == nullptr) {
        m_initialising = false;
        return;
    }
    CPrmResult& r = Result();
    CResultShowKey& key = ShowKey();
    // The pattern always comes from the normal key, even when m_side makes ShowKey the cover-soil
    // key.
    m_pattern = r.m_ShowKey.pattern;
    // Kept for Close, and the view is also the base that ZoomToSlices zooms from.
    m_savedView.Copy(&m_case->m_ViewInfo);
    m_savedDrawMode = key.GetDrawMode();

    // What the pattern does not use is hidden: N - U after completion, N and U otherwise, W'
    // where the weight is not split.
    const bool complete = r.m_Reference.IsComplete(m_pattern);
    const bool wdash = r.m_Reference.IsWdashNeed(m_pattern, m_side, r.m_Calc.m_nDownWeight);
    auto hide = [](CSpreadGrid* grid, int column, bool hidden) {
        grid->Col = column;
        grid->SetColHidden(hidden);
    };
    // In the earthquake table 11 is We, so N-U sits at 12 and N, U at 13 and 15, while Ne at 14
    // always shows.
    hide(m_normalTable, 11, complete);
    hide(m_quakeTable, 12, complete);
    for (int c : {12, 13})
        hide(m_normalTable, c, !complete);
    for (int c : {13, 15})
        hide(m_quakeTable, c, !complete);
    hide(m_normalTable, 10, !wdash);
    hide(m_quakeTable, 10, !wdash);

    m_shownState = m_stateIn;
    (m_shownState == 0 ? m_stateNormal : m_stateQuake)->setChecked(true);
    // The draw mode follows the shown state, so the view draws that state's slices.
    key.SetDrawMode(m_shownState);
    m_zoom->setChecked(m_core != nullptr && m_core->m_Reg.m_RefDraw.m_nAutoZoom != 0);

    const CRepPointSerial& list = r.GetRepMesh(m_side)->lists[m_pattern];
    // An out-of-range row, e.g. one past the list size, leaves both tables empty, and ShowState
    // then disables every detail button.
    if (m_circleIndex < 0 || m_circleIndex >= list.GetSize()) m_circleIndex = -1;
    if (m_circleIndex < 0) {
        m_normalTable->SetMaxRows(0);
        m_quakeTable->SetMaxRows(0);
    } else {
        BuildSlices();
        // A liquefaction pattern fills only state 1; its normal state has no rows to show.
        if (!IsLiquefaction()) FillSliceTable(0);
        FillSliceTable(1);
    }
    // No redraw from ShowState here; InitDialog sends a single one at its end.
    ShowState(m_shownState, false);
    // Printing needs both a runner and a circle.
    Button(7101)->setEnabled(static_cast<bool>(SlicePrint()) && m_circleIndex >= 0);
    FitWindow();
    m_initialising = false;
    Send(ResultMessage::UM_REDRAW);
}

void CCmdSliceDlg::FitWindow() {
    // Wide enough for the wider table's values; then only the height may change.
    int width = 0;
    for (CSpreadGrid* grid : {m_normalTable, m_quakeTable}) {
        grid->resizeColumnsToContents();
        // The row header, the frame on both sides, the vertical scroll bar and 8 pixels of slack,
        // plus every visible column.
        int sum = grid->verticalHeader()->sizeHint().width() + 2 * grid->frameWidth() +
                  grid->verticalScrollBar()->sizeHint().width() + 8;
        for (int c = 0; c < grid->columnCount(); ++c)
            if (!grid->isColumnHidden(c)) sum += grid->columnWidth(c);
        width = std::max(width, sum);
    }
    const QMargins margins = layout()->contentsMargins();
    adjustSize();
    // Starts 420 high; the width is then fixed, while the height may only grow beyond its start.
    resize(std::max(width + margins.left() + margins.right(), sizeHint().width()), 420);
    setMinimumSize(size());
    setMaximumSize(size().width(), size().height() + 9999);
}

// Both states are calculated at once, so switching state only switches tables; each list must be
// created before KeisanFs works on it.
void CCmdSliceDlg::BuildSlices() {
    CPrmResult& r = Result();
    CRepPoint* circle = r.GetRepMesh(m_side)->lists[m_pattern].GetAt(m_circleIndex);
    // The cover soil is cut as an upstream slope.
    m_driver->SetData(&r, &circle->slipLines[m_pattern], m_side == CPrmResult::SET_INTERNAL ? 0 : m_side,
                      circle->centre, 0);
    for (int state = 0; state < 2; ++state) {
        m_driver->CreateSliceList(m_pattern, state);
        m_driver->KeisanFs(m_pattern, state);
    }
}

// State 0 always takes the normal table; a pattern that cannot be found gives the earthquake
// table.
CSpreadGrid* CCmdSliceDlg::TableOf(int state) const {
    if (state == 0) return m_normalTable;
    const CALCPATTERN* pattern = Result().m_Calc.GetPattern(Result().m_Reference.m_nStandard, m_pattern);
    // Excess pore pressure has no inertia forces: its earthquake state takes the normal table.
    if (pattern != nullptr && (pattern->m_nQuake == 2 || pattern->m_nQuake == 3)) return m_normalTable;
    return m_quakeTable;
}

void CCmdSliceDlg::FillSliceTable(int state) {
    // The table is emptied before the list is checked, so a missing list leaves it with no rows.
    CSpreadGrid* grid = TableOf(state);
    const bool wide = grid == m_quakeTable;
    CSliceList* list = m_driver->GetSliceList(m_pattern, state);
    // A placeholder for the dialog's start; ShowState sets the shown list again afterwards.
    m_shown = list;
    grid->SetMaxRows(0);
    if (list == nullptr) return;
    const int n = list->GetSliceSize();
    grid->SetMaxRows(n + 1);
    GridSetBlockBackColor(grid, 1, 1, grid->GetMaxCols(), n + 1, ResultColour(VALUE_COLOUR));
    // The core's rounding is used when there is a core, else the result record's own.
    const CRounding* rounding = m_core != nullptr ? m_core->GetRoundBase() : &Result().m_Rounding;
    const int cDigits = rounding->Digit(SLICE_C_CODE);
    const int phiDigits = rounding->Digit(SLICE_PHI_CODE);
    // The columns after W', by table.
    const int we = 11, nu = wide ? 12 : 11, nCol = wide ? 13 : 12, ne = 14, u = wide ? 15 : 13,
              s = wide ? 16 : 14, t = wide ? 17 : 15, te = 18;
    // Columns 9 and 10 are W and W'; the same lambda fills the slice rows and the total row, and
    // writes We, Ne and Te only in the wide table.
    auto forces = [&](int row, const CSlice& slice) {
        GridSetDouble(grid, 9, row, 2, L"", slice.m_dW);
        GridSetDouble(grid, 10, row, 2, L"", slice.m_dWDash);
        GridSetDouble(grid, nu, row, 2, L"", Difference(slice.m_dN, slice.m_dU));
        GridSetDouble(grid, nCol, row, 2, L"", slice.m_dN);
        GridSetDouble(grid, u, row, 2, L"", slice.m_dU);
        GridSetDouble(grid, s, row, 2, L"", slice.m_dS);
        GridSetDouble(grid, t, row, 2, L"", slice.m_dT);
        if (wide) {
            GridSetDouble(grid, we, row, 2, L"", slice.m_dWe);
            GridSetDouble(grid, ne, row, 2, L"", slice.m_dNe);
            GridSetDouble(grid, te, row, 2, L"", slice.m_dTe);
        }
    };
    for (int k = 1; k <= n; ++k) {
        const CSlice& slice = *list->GetSlice(k - 1);
        // Rows 1 to n carry 1-based slice numbers; row n+1 holds the totals.
        GridSetText(grid, CSpreadGrid::HEADER, k, std::to_wstring(k));
        GridSetDouble(grid, 1, k, 3, L"", slice.m_Position.m_dH1);
        GridSetDouble(grid, 2, k, 3, L"", slice.m_Position.m_dH2);
        GridSetDouble(grid, 3, k, 3, L"", slice.m_dB);
        GridSetDouble(grid, 4, k, 3, L"", slice.m_dL);
        GridSetDouble(grid, 5, k, 3, L"", slice.m_dAlpha);
        GridSetDouble(grid, 6, k, 3, L"", slice.GetHw());
        GridSetDouble(grid, 7, k, cDigits, L"", slice.m_dC);
        GridSetDouble(grid, 8, k, phiDigits, L"", slice.m_dPhi);
        forces(k, slice);
    }
    const int last = n + 1;
    GridSetText(grid, CSpreadGrid::HEADER, last, L"計");
    // Heights, angle, water height, C and φ have no total, so their total cells are greyed and
    // left blank.
    for (int c : {1, 2, 5, 6, 7, 8})
        GridSetBackColor(grid, c, last, ResultColour(GREY));
    // Without total data the total row keeps only its label and grey cells.
    if (const CSlice* total = m_driver->GetTotalData(m_pattern, state)) {
        GridSetDouble(grid, 3, last, 3, L"", total->m_dB);
        GridSetDouble(grid, 4, last, 3, L"", total->m_dL);
        forces(last, *total);
    }
}

void CCmdSliceDlg::OnStateChange() {
    const int state = m_stateQuake->isChecked() ? 1 : 0;
    ShowState(state, true);
}

// A user click on the state already shown does nothing; on the dialog's start, byUser is false so
// the draw mode is not written again.
void CCmdSliceDlg::ShowState(int state, bool byUser) {
    if (byUser) {
        if (state == m_shownState) return;
        m_shownState = state;
        ShowKey().SetDrawMode(state);
    }
    const bool hasCircle = m_circleIndex >= 0 && m_case != nullptr;
    const bool liquefaction = m_case != nullptr && IsLiquefaction();
    if (!hasCircle) {
        m_normalTable->setVisible(true);
        m_quakeTable->setVisible(false);
        for (int id : {7102, 7103, 7104, 7105})
            Button(id)->setEnabled(false);
        m_shown = nullptr;
        if (byUser) Send(ResultMessage::UM_REDRAW);
        return;
    }
    // The liquefaction details exist only in the earthquake state.
    Button(7105)->setEnabled(m_shownState == 1 && liquefaction);
    if (liquefaction) {
        // This pattern has only an earthquake calculation, shown in the normal table.
        m_normalTable->setVisible(true);
        m_quakeTable->setVisible(false);
        // The loop also covers the total row, so the normal state of a liquefaction pattern shows
        // an empty table under its headers.
        for (int r = 1; r <= m_normalTable->GetMaxRows(); ++r) {
            m_normalTable->Row = r;
            m_normalTable->SetRowHidden(m_shownState == 0);
        }
    } else {
        CSpreadGrid* shown = TableOf(m_shownState);
        m_normalTable->setVisible(shown == m_normalTable);
        m_quakeTable->setVisible(shown == m_quakeTable);
        // Before the first show, showEvent does this fitting instead.
        if (m_fitted && shown->isVisible()) GridFitColumnWidth(shown, false);
    }
    m_shown = m_driver->GetSliceList(m_pattern, m_shownState);
    // The record draws from this list; a missing list sets it to null.
    Result().SetSliceInfo(m_shown);
    ZoomToSlices();
    const bool slices = m_shown != nullptr && m_shown->GetSliceSize() > 0;
    Button(7102)->setEnabled(slices);
    Button(7103)->setEnabled(slices);
    // The load table also needs loads on the slices.
    Button(7104)->setEnabled(slices && m_shown->IsLoadExist());
    if (byUser) Send(ResultMessage::UM_REDRAW);
}

// Zooms from the view saved at start, not the current one, so switching state again and again does
// not zoom further each time.
void CCmdSliceDlg::ZoomToSlices() {
    if (m_shown == nullptr || m_core == nullptr || m_core->m_Reg.m_RefDraw.m_nAutoZoom == 0) return;
    CViewInfo zoomed;
    m_case->GetSliceZoomViewInfo(m_shown, &zoomed, &m_savedView);
    m_case->m_ViewInfo.Copy(&zoomed);
}

// The choice is written to the core's drawing settings, so it is kept beyond this dialog; turning
// it off puts back the saved view.
void CCmdSliceDlg::OnAutoZoom() {
    if (m_core == nullptr || m_case == nullptr) return;
    const bool on = m_zoom->isChecked();
    m_core->m_Reg.m_RefDraw.m_nAutoZoom = on ? 1 : 0;
    if (on)
        ZoomToSlices();
    else
        m_case->m_ViewInfo.Copy(&m_savedView);
    Send(ResultMessage::UM_REDRAW);
}

// Two header lines, then one line per row, with the same columns the tables hide or show, e.g. a
// normal table with completion and W' gives the cells 9, 10, 12, 13, 14 and 15.
std::wstring CCmdSliceDlg::GetCopyText() const {
    if (m_case == nullptr) return {};
    const bool complete = Result().m_Reference.IsComplete(m_pattern);
    const bool noWdash = !Result().m_Reference.IsWdashNeed(m_pattern, m_side, Result().m_Calc.m_nDownWeight);
    const bool liquefaction = IsLiquefaction();
    CSpreadGrid* grid = TableOf(m_shownState);
    const bool wide = m_shownState == 1 && !liquefaction && grid == m_quakeTable;

    std::wstring text = L"No\tすべり高さ\tすべり高さ\tスライス幅\tすべり長\tすべり角\t水位高\tC\tφ";
    if (wide) {
        text += noWdash ? L"\t重量\t地震慣性力" : L"\t重量\t重量\t地震慣性力";
        text += complete ? L"\t法線力\t垂直分力\t間隙水圧" : L"\tN-U\t垂直分力";
        text += L"\t抵抗力\t滑動力\t ";
    } else {
        text += noWdash ? L"\t重量" : L"\t重量\t重量";
        text += complete ? L"\t法線力\t間隙水圧" : L"\tN-U";
        text += L"\t抵抗力\t滑動力";
    }
    text += L"\n";
    text += L" \t左側(m)\t右側(m)\tb (m)\tl (m)\tα (°)\thw (m)\t(kN/m2)\t(°)";
    if (wide) {
        text += noWdash ? L"\tW (kN/m)\tWe (kN/m)" : L"\tW (kN/m)\tW' (kN/m)\tWe (kN/m)";
        text += complete ? L"\tN (kN/m)\tNe (kN/m)\tU (kN/m)" : L"\t(kN/m)\tNe (kN/m)";
        text += L"\tS (kN/m)\tT (kN/m)\tTe (kN/m)";
    } else {
        text += noWdash ? L"\tW (kN/m)" : L"\tW (kN/m)\tW' (kN/m)";
        text += complete ? L"\tN (kN/m)\tU (kN/m)" : L"\t(kN/m)";
        text += L"\tS (kN/m)\tT (kN/m)";
    }
    text += L"\n";
    // The liquefaction pattern has no normal state to copy.
    if (liquefaction && m_shownState == 0) return text;

    const int rows = grid->GetMaxRows();
    for (int r = 1; r <= rows; ++r) {
        const bool last = r == rows;
        auto cell = [&](int c) { return L"\t" + GridGetText(grid, c, r); };
        text += last ? std::wstring(L"合計") : std::to_wstring(r);
        for (int c = 1; c <= 5; ++c)
            text += cell(c);
        const std::wstring hw = GridGetText(grid, 6, r);
        // An empty water height reads as "-" on a slice row, but the total row keeps it empty.
        text += L"\t" + (hw.empty() && !last ? std::wstring(L"-") : hw);
        text += cell(7) + cell(8);
        if (wide) {
            text += cell(9);
            if (!noWdash) text += cell(10);
            text += cell(11);
            // Complete gives N, Ne and U; otherwise N-U and Ne.
            text += complete ? cell(13) + cell(14) + cell(15) : cell(12) + cell(14);
            text += cell(16) + cell(17) + cell(18);
        } else {
            text += cell(9);
            if (!noWdash) text += cell(10);
            text += complete ? cell(12) + cell(13) : cell(11);
            text += cell(14) + cell(15);
        }
        text += L"\n";
    }
    return text;
}

void CCmdSliceDlg::CopySliceTable() {
    CopyToClipboard(GetCopyText());
}

// Each detail dialog works on the list shown at the moment, so it follows the chosen state.
void CCmdSliceDlg::OnSliceGrid() {
    if (m_circleIndex < 0) return;
    CCmdSliceGridDlg dlg(m_core, m_case, m_shown, this);
    dlg.exec();
}

void CCmdSliceDlg::OnSliceDetail() {
    if (m_circleIndex < 0) return;
    CCmdSliceInfoDlg dlg(m_core, m_shown, m_shownState, m_side, IsLiquefaction(), m_driver.get(), this);
    dlg.exec();
}

void CCmdSliceDlg::OnSliceLoad() {
    if (m_circleIndex < 0) return;
    CCmdSliceLoadDlg dlg(m_core, m_case, m_shown, this);
    dlg.exec();
}

void CCmdSliceDlg::OnSliceLiquid() {
    if (m_circleIndex < 0) return;
    CCmdSliceLiquidDlg dlg(m_core, m_case, m_shown, this);
    dlg.exec();
}

void CCmdSliceDlg::OnPrint() {
    const SlicePrintRunner& run = SlicePrint();
    if (!run || m_case == nullptr || m_circleIndex < 0) return;
    // The runner gets the 1-based row again, as the constructor received it.
    run({m_core, m_case, m_side, m_circleIndex + 1, this});
}

void CCmdSliceDlg::Close() {
    // Runs once, whether reached from done or not; the destructor then finds m_closed set and
    // leaves the record alone.
    if (m_closed) return;
    m_closed = true;
    if (m_case != nullptr) {
        Result().SetSliceInfo(nullptr);
        m_case->m_ViewInfo.Copy(&m_savedView);
        ShowKey().SetDrawMode(m_savedDrawMode);
    }
    Send(ResultMessage::UM_REDRAW);
}

// accept, reject and the window's close all end in done, so the view, draw mode and slice pointer
// are restored before the dialog hides.
void CCmdSliceDlg::done(int result) {
    Close();
    QDialog::done(result);
}

// Only the first show fits the columns, and only of the visible table, to the width FitWindow
// chose.
void CCmdSliceDlg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (m_fitted) return;
    m_fitted = true;
    // The window was made as wide as the values; the shown table fills it.
    for (CSpreadGrid* grid : {m_normalTable, m_quakeTable})
        if (grid->isVisible()) GridFitColumnWidth(grid, false);
}
