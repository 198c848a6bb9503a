/*
 * Shows the slice table of one pattern's straight slip in the normal or seismic state, splitting
 * the slices into passive and active wedges by their base angle. InitDialog backs up the view
 * information and draw mode, reads the pattern from the bentonite show key, and has its own
 * CCalcDriver rebuild both states' slice lists and safety factors from the snapshot's slip line.
 * Fill then writes one grid per state, with a row per slice and the passive and active totals.
 * ShowState shows one grid and hands the driver's list to the result record for drawing. Close
 * clears that list and restores the view and draw mode, and it runs from done or, failing that,
 * from the destructor.
 */
#include "stage/results/CCmdResultBentoniteSliceDlg.h"

#include <algorithm>
#include <cmath>

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/base/NumericValues.h"
#include "core/base/TextHelpers.h"
#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/results/CPrmResult.h"
#include "core/stability/CCalcDriver.h"
#include "stage/controls/CExpButton.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/NumberText.h"
#include "stage/controls/StageHelpers.h"
#include "stage/results/CCmdResultBentonitePointDlg.h"
#include "stage/results/CCmdResultChildDlg.h"
#include "stage/results/CGroupHeader.h"

namespace {
constexpr double PI = 3.14159265358979323846;
constexpr double FLAT = 0.001;  // degrees: a flatter base belongs to the passive wedge

// Indexed by grid column minus 1; the twelfth caption, Ne, is used only in the seismic grid.
const wchar_t* const kHeaders[12] = {L"土塊",
                                     L"高さ\n左側\nh (m)",
                                     L"高さ\n右側\nh (m)",
                                     L"スライス\n幅\nb (m)",
                                     L"すべり長\nl (m)",
                                     L"すべり角\nα (°)",
                                     L"水位高\nhw (m)",
                                     L"粘着力\nC'\n(kN/m2)",
                                     L"内部\n摩擦角\nφ' (°)",
                                     L"土塊重量\nW\n(kN/m)",
                                     L"垂直抗力\nN\n(kN/m)",
                                     L"Ne\n(kN/m)"};

const wchar_t* const kResultBentoniteSliceNames[5] = {L"完成直後", L"常時満水位", L"設計洪水位",
                                                      L"水位急降下時", L"液状化時"};

// Weight plus surcharge, as the wedge check takes it.
double SliceWeight(const CSlice& slice) {
    return IsValidValue(slice.m_dW) && IsValidValue(slice.m_dQvTotal) ? slice.m_dW + slice.m_dQvTotal
                                                                      : UNDEF_VALUE;
}

// Rounds to hundredths with halves going up: 12.345 becomes floor(1234.5 + 0.5)/100 = 12.35, and
// −1.235 becomes −1.23. Zero and undefined values pass through unchanged.
double Hundredth(double x) {
    if (!IsValidValue(x) || x == 0.0) return x;
    return std::floor(x * 100.0 + 0.5) / 100.0;
}

std::wstring ResultBentoniteSliceNumber(double value, int decimals) {
    return IsValidValue(value) ? FormatFixed(value, decimals) : std::wstring();
}

// Undefined values are skipped rather than spoiling the sum, so a sum with only undefined terms
// stays 0.
void AddDefined(double& sum, double value) {
    if (IsValidValue(value)) sum += value;
}

CSpreadGrid* ResultBentoniteSliceMakeGrid(QWidget* parent, int id, int columns) {
    auto* grid = new CSpreadGrid(parent);
    grid->setObjectName(QString::number(id));
    grid->setHorizontalHeader(new CGroupHeader(grid));
    grid->SetMaxCols(columns);
    // The grid starts with no rows; Fill sets the count.
    grid->SetMaxRows(0);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->SetShadowColor(ResultColour(CCmdResultBentoniteSliceDlg::HEADER_COLOUR));
    return grid;
}
}  // namespace

// N = W·cos α with α in degrees, rounded to hundredths: W 100 with α 60 gives 50.00.
double CCmdResultBentoniteSliceDlg::NormalForce(double w, double alpha) {
    if (!IsValidValue(w) || !IsValidValue(alpha)) return UNDEF_VALUE;
    return Hundredth(w * std::cos(alpha * PI / 180.0));
}

// Ne = W·sin α·k, rounded to hundredths: W 100, α 30 and k 0.1 give 5.00.
double CCmdResultBentoniteSliceDlg::SeismicNormalForce(double w, double alpha, double k) {
    if (!IsValidValue(w) || !IsValidValue(alpha) || !IsValidValue(k)) return UNDEF_VALUE;
    return Hundredth(w * std::sin(alpha * PI / 180.0) * k);
}

// A slice whose base angle is at least 0.001° in either direction belongs to the active wedge: −5°
// is active, while 0.0005° or an undefined angle is passive.
bool CCmdResultBentoniteSliceDlg::IsActive(double alpha) {
    return IsValidValue(alpha) && std::fabs(alpha) >= FLAT;
}

// Each sum adds the same hundredth-rounded N and Ne that the cells show, so the totals agree with
// the rows. The surcharge flag is set as soon as any slice has a positive Qv.
WedgeSums CCmdResultBentoniteSliceDlg::SumWedges(const CSliceList& list, double k) {
    WedgeSums sums;
    for (int j = 0; j < list.GetSliceSize(); ++j) {
        const CSlice& slice = *list.GetSlice(j);
        const double w = SliceWeight(slice);
        const double n = NormalForce(w, slice.m_dAlpha);
        const double ne = SeismicNormalForce(w, slice.m_dAlpha, k);
        if (IsActive(slice.m_dAlpha)) {
            AddDefined(sums.activeW, w);
            AddDefined(sums.activeN, n);
            AddDefined(sums.activeNe, ne);
        } else {
            AddDefined(sums.passiveB, slice.m_dB);
            AddDefined(sums.passiveL, slice.m_dL);
            AddDefined(sums.passiveW, w);
            AddDefined(sums.passiveN, n);
            AddDefined(sums.passiveNe, ne);
        }
        if (IsValidValue(slice.m_dQvTotal) && slice.m_dQvTotal > 0.0) sums.surcharge = true;
    }
    return sums;
}

CCmdResultBentoniteSliceDlg::CCmdResultBentoniteSliceDlg(CManageCore* core, CCase* activeCase, int row,
                                                         int state, ResultMessageSender send, QWidget* parent)
    : CResultCaseDlg(core, activeCase, std::move(send), parent),
      m_driver(std::make_unique<CCalcDriver>()),
      m_row(row),
      m_stateIn(state == 1 ? 1 : 0) {
    setObjectName(QStringLiteral("7057"));
    Build();
    InitDialog();
}

CCmdResultBentoniteSliceDlg::~CCmdResultBentoniteSliceDlg() {
    // The result record never keeps a list of ours.
    if (!m_closed && m_case != nullptr) Close();
}

CSpreadGrid* CCmdResultBentoniteSliceDlg::ShownGrid() const {
    // The normal grid is shown unless it is hidden.
    return m_normal->isHidden() ? m_quake : m_normal;
}

void CCmdResultBentoniteSliceDlg::Build() {
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* stateBox = new QGroupBox(QStringLiteral("表示"), this);
    auto* stateLayout = new QHBoxLayout(stateBox);
    auto* group = new QButtonGroup(this);
    const QString texts[2] = {QStringLiteral("常時"), QStringLiteral("地震時")};
    for (int s = 0; s < 2; ++s) {
        m_state[s] = new QRadioButton(texts[s], stateBox);
        m_state[s]->setObjectName(QString::number(7110 + s));
        group->addButton(m_state[s], s);
        stateLayout->addWidget(m_state[s]);
    }
    top->addWidget(stateBox);
    m_note = new QLabel(QStringLiteral("※ Wは分布荷重を含む"), this);
    m_note->setObjectName(QStringLiteral("7261"));
    top->addWidget(m_note, 0, Qt::AlignBottom);
    top->addStretch(1);
    root->addLayout(top);

    m_normal = ResultBentoniteSliceMakeGrid(this, 7107, 11);
    m_quake = ResultBentoniteSliceMakeGrid(this, 7112, 12);
    root->addWidget(m_normal, 1);
    root->addWidget(m_quake, 1);

    auto* bottom = new QHBoxLayout;
    auto* copy = new CExpButton(QStringLiteral("CP"), this);
    copy->setObjectName(QStringLiteral("7106"));
    copy->setAutoDefault(false);
    copy->setToolTip(QStringLiteral("クリップボードへコピー"));
    copy->setFixedWidth(40);
    bottom->addWidget(copy);
    bottom->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("閉じる"), this);
    close->setObjectName(QStringLiteral("1"));
    close->setAutoDefault(false);
    bottom->addWidget(close);
    root->addLayout(bottom);

    connect(group, &QButtonGroup::idClicked, this, [this](int) {
        // The checked radio gives the state, and −1 when none is checked.
        OnStateChange(m_state[0]->isChecked() ? 0 : m_state[1]->isChecked() ? 1 : -1);
    });
    connect(copy, &QPushButton::clicked, this, &CCmdResultBentoniteSliceDlg::OnCopy);
    // Close goes through accept to done, which runs Close and ends the dialog as accepted.
    connect(close, &QPushButton::clicked, this, &CCmdResultBentoniteSliceDlg::accept);
}

bool CCmdResultBentoniteSliceDlg::IsQuakeWithoutNe() const {
    const CPrmResult& r = Result();
    const CALCPATTERN* pattern = r.m_Calc.GetPattern(r.m_Reference.m_nStandard, m_pattern);
    // Seismic settings 2 and 3 produce a seismic table without the Ne column.
    return pattern != nullptr && (pattern->m_nQuake == 2 || pattern->m_nQuake == 3);
}

double CCmdResultBentoniteSliceDlg::SeismicCoefficient() const {
    const CPrmResult& r = Result();
    const CALCPATTERN* pattern = r.m_Calc.GetPattern(r.m_Reference.m_nStandard, m_pattern);
    if (pattern == nullptr || pattern->m_nQuakeRate == UNDEF_INT || !IsValidValue(r.m_Reference.m_dKh))
        return UNDEF_VALUE;
    // The pattern's share in percent times the reference Kh: 50 and 0.2 give 0.1. Undefined when
    // either is missing.
    return pattern->m_nQuakeRate / 100.0 * r.m_Reference.m_dKh;
}

void CCmdResultBentoniteSliceDlg::InitDialog() {
    if (m_case == nullptr) return;
    CPrmResult& r = Result();
    // Both backups are put back by Close.
    m_viewBackup.Copy(&m_case->m_ViewInfo);
    m_drawModeBackup = r.m_ShowKeyBentonite.GetDrawMode();
    // The note stays hidden until Fill finds a surcharge.
    m_note->hide();

    // The digits come from the core's rounding base when there is a core, else from the snapshot,
    // and are kept as grid properties for Fill.
    const int digitsC = m_core != nullptr ? m_core->GetRoundBase()->Digit(131) : r.m_Rounding.Digit(131);
    const int digitsPhi = m_core != nullptr ? m_core->GetRoundBase()->Digit(161) : r.m_Rounding.Digit(161);
    for (CSpreadGrid* grid : {m_normal, m_quake}) {
        for (int c = 1; c <= grid->GetMaxCols(); ++c)
            GridSetText(grid, c, CSpreadGrid::HEADER, kHeaders[c - 1]);
        grid->setProperty("digitsC", digitsC);
        grid->setProperty("digitsPhi", digitsPhi);
    }
    // The seismic grid starts with N and Ne under one group spanning sections 10 and 11; Fill(1)
    // redoes this to match the pattern.
    GridSetText(m_quake, 11, CSpreadGrid::HEADER, L"N\n(kN/m)");
    static_cast<CGroupHeader*>(m_quake->horizontalHeader())->SetGroups({{10, 2, QStringLiteral("垂直抗力")}});

    const int standard = r.m_Reference.m_nStandard;
    m_pattern = r.m_ShowKeyBentonite.pattern;
    // For the liquefaction pattern the normal grid is never filled.
    m_liquefaction = m_pattern == GetLiquefyCaseIndex(standard);
    m_state[m_stateIn]->setChecked(true);
    m_stateShown = m_stateIn;
    // The draw mode follows the opening state, so the view draws the slices of the table shown.
    r.m_ShowKeyBentonite.SetDrawMode(m_stateIn);
    const std::wstring name = standard == 0 && m_pattern >= 0 && m_pattern < 5
                                  ? std::wstring(kResultBentoniteSliceNames[m_pattern])
                                  : GetCaseTitle(standard, m_pattern);
    setWindowTitle(QStringLiteral("スライス情報 (") + QString::fromStdWString(name) + QStringLiteral(")"));

    // The range check guards the index into slipLines; after it, the driver holds a slice list and
    // a safety factor for each state.
    if (m_pattern >= 0 && m_pattern < CRepPoint::PATTERN_COUNT) {
        m_driver->SetData(&r, &r.m_StraightResult.slipLines[m_pattern], 0, r.m_StraightResult.centre, 0);
        for (int s = 0; s < 2; ++s) {
            m_driver->CreateSliceList(m_pattern, s);
            m_driver->KeisanFs(m_pattern, s);
        }
    }
    // A negative row leaves both grids with no rows, although the driver's lists are still built.
    if (m_row < 0) {
        m_normal->SetMaxRows(0);
        m_quake->SetMaxRows(0);
    } else {
        if (!m_liquefaction) Fill(0);
        Fill(1);
    }
    ShowState();

    for (CSpreadGrid* grid : {m_normal, m_quake}) {
        grid->resizeColumnsToContents();
        grid->resizeRowsToContents();
    }
    // Wide enough for every column of the earthquake layout; the height follows the engineer.
    int width = m_quake->verticalHeader()->sizeHint().width() + 2 * m_quake->frameWidth() + 24;
    for (int c = 0; c < m_quake->columnCount(); ++c)
        width += m_quake->columnWidth(c);
    resize(std::max(width + 24, sizeHint().width()), std::max(sizeHint().height(), 420));
    setMinimumSize(size());
    setMaximumSize(size().width(), size().height() + 9999);
    Send(ResultMessage::UM_REDRAW);
}

void CCmdResultBentoniteSliceDlg::Fill(int s) {
    CPrmResult& r = Result();
    CSpreadGrid* grid = s == 0 ? m_normal : m_quake;
    // Ne appears only in the seismic state and only outside settings 2 and 3.
    const bool withNe = s == 1 && !IsQuakeWithoutNe();
    if (s == 1) {
        m_quake->Col = 12;
        m_quake->Row = CSpreadGrid::ALL;
        m_quake->SetColHidden(!withNe);
        // Without Ne the normal force stands alone, under its full caption.
        GridSetText(m_quake, 11, CSpreadGrid::HEADER, withNe ? L"N\n(kN/m)" : kHeaders[10]);
        static_cast<CGroupHeader*>(m_quake->horizontalHeader())
            ->SetGroups(withNe ? std::vector<CGroupHeader::Group>{{10, 2, QStringLiteral("垂直抗力")}}
                               : std::vector<CGroupHeader::Group>{});
    }
    // With no list from the driver the grid is emptied and nothing more is written.
    const CSliceList* list = m_driver->GetSliceList(m_pattern, s);
    if (list == nullptr) {
        grid->SetMaxRows(0);
        return;
    }
    const int n = list->GetSliceSize();
    const int columns = withNe ? 12 : 11;
    // n slice rows, then the passive total at row n+1 and the active total at row n+2.
    grid->SetMaxRows(n + 2);
    grid->BlockMode = false;
    grid->Col = CSpreadGrid::ALL;
    grid->Row = CSpreadGrid::ALL;
    grid->SetTypeStatic();
    grid->SetText(std::wstring());
    grid->SetBackColor(ResultColour(VALUE_COLOUR));
    grid->SetLock(true);

    // Without Ne, k is 0, and the Ne sums are not shown.
    const double k = withNe ? SeismicCoefficient() : 0.0;
    const int digitsC = grid->property("digitsC").toInt();
    const int digitsPhi = grid->property("digitsPhi").toInt();
    for (int j = 0; j < n; ++j) {
        const CSlice& slice = *list->GetSlice(j);
        const int row = j + 1;
        const double w = SliceWeight(slice);
        GridSetText(grid, CSpreadGrid::HEADER, row, std::to_wstring(row));
        GridSetText(grid, 1, row, IsActive(slice.m_dAlpha) ? L"主働" : L"受働");
        GridSetText(grid, 2, row, ResultBentoniteSliceNumber(slice.m_Position.m_dH1, 3));
        GridSetText(grid, 3, row, ResultBentoniteSliceNumber(slice.m_Position.m_dH2, 3));
        GridSetText(grid, 4, row, ResultBentoniteSliceNumber(slice.m_dB, 3));
        GridSetText(grid, 5, row, ResultBentoniteSliceNumber(slice.m_dL, 3));
        GridSetText(grid, 6, row, ResultBentoniteSliceNumber(slice.m_dAlpha, 3));
        GridSetText(grid, 7, row, ResultBentoniteSliceNumber(slice.GetHw(), 3));
        // C' and φ' skip the record's rounding (code 0) and only get the half-up step to their
        // configured digits.
        GridSetText(grid, 8, row, CCmdResultBentonitePointDlg::ShownValue(r, slice.m_dC, 0, digitsC));
        GridSetText(grid, 9, row, CCmdResultBentonitePointDlg::ShownValue(r, slice.m_dPhi, 0, digitsPhi));
        GridSetText(grid, 10, row, ResultBentoniteSliceNumber(w, 2));
        GridSetText(grid, 11, row, ResultBentoniteSliceNumber(NormalForce(w, slice.m_dAlpha), 2));
        if (withNe)
            GridSetText(grid, 12, row,
                        ResultBentoniteSliceNumber(SeismicNormalForce(w, slice.m_dAlpha, k), 2));
    }

    const WedgeSums sums = SumWedges(*list, k);
    const int passive = n + 1;
    const int active = n + 2;
    GridSetText(grid, CSpreadGrid::HEADER, passive, L"計");
    GridSetText(grid, CSpreadGrid::HEADER, active, L"計");
    GridSetText(grid, 1, passive, L"受働");
    GridSetText(grid, 1, active, L"主働");
    // Heights, angle, water level, C' and φ' have no total, so their total cells are greyed.
    for (int row : {passive, active}) {
        for (int c : {2, 3, 6, 7, 8, 9})
            GridSetBackColor(grid, c, row, ResultColour(GREY));
    }
    // When every passive sum is exactly zero (for example, when all slices are active), the
    // passive row shows dashes instead of zeros.
    const bool nonePassive = sums.passiveB == 0.0 && sums.passiveL == 0.0 && sums.passiveW == 0.0 &&
                             sums.passiveN == 0.0 && sums.passiveNe == 0.0;
    const double passiveValues[5] = {sums.passiveB, sums.passiveL, sums.passiveW, sums.passiveN,
                                     sums.passiveNe};
    const int sumColumns[5] = {4, 5, 10, 11, 12};
    for (int i = 0; i < 5; ++i) {
        // Column 12 is skipped when there is no Ne.
        if (sumColumns[i] > columns) continue;
        GridSetText(grid, sumColumns[i], passive,
                    nonePassive ? std::wstring(L"－") : FormatFixed(passiveValues[i], i < 2 ? 3 : 2));
    }
    const CSlice* total = m_driver->GetTotalData(m_pattern, s);
    // The active width and length are the driver's totals minus the passive sums: a total B of
    // 10.0 with a passive B of 2.5 shows 7.500. A missing total leaves the cell empty.
    const double width =
        total != nullptr && IsValidValue(total->m_dB) ? total->m_dB - sums.passiveB : UNDEF_VALUE;
    const double length =
        total != nullptr && IsValidValue(total->m_dL) ? total->m_dL - sums.passiveL : UNDEF_VALUE;
    GridSetText(grid, 4, active, ResultBentoniteSliceNumber(width, 3));
    GridSetText(grid, 5, active, ResultBentoniteSliceNumber(length, 3));
    GridSetText(grid, 10, active, FormatFixed(sums.activeW, 2));
    GridSetText(grid, 11, active, FormatFixed(sums.activeN, 2));
    if (withNe) GridSetText(grid, 12, active, FormatFixed(sums.activeNe, 2));
    // The note is shown once either state has a surcharge, and it is not hidden again here.
    if (sums.surcharge) m_note->show();
}

void CCmdResultBentoniteSliceDlg::ShowState() {
    // With no radio checked the state is −1, which shows the seismic grid and gives the record no
    // list.
    const int state = m_state[0]->isChecked() ? 0 : m_state[1]->isChecked() ? 1 : -1;
    m_normal->setVisible(state == 0);
    m_quake->setVisible(state != 0);
    CPrmResult& r = Result();
    // The list belongs to m_driver, so the record must let go of it before the driver does; Close
    // does that.
    r.SetSliceInfo(state >= 0 && m_row >= 0 ? m_driver->GetSliceList(m_pattern, state) : nullptr);
}

void CCmdResultBentoniteSliceDlg::OnStateChange(int state) {
    // A repeated state or a missing case does nothing; with a negative row only the draw mode
    // changes.
    if (state == m_stateShown || m_case == nullptr) return;
    m_stateShown = state;
    Result().m_ShowKeyBentonite.SetDrawMode(state);
    if (m_row < 0) return;
    ShowState();
    Send(ResultMessage::UM_REDRAW);
}

std::wstring CCmdResultBentoniteSliceDlg::GetClipboardText() const {
    const bool quake = m_stateShown != 0 && !m_liquefaction;
    // Ne columns are copied only when the seismic grid is chosen and its pattern has Ne.
    const bool e = quake && !IsQuakeWithoutNe();
    std::wstring text = L"No\t土塊\t高さ\t高さ\tスライス幅\tすべり長\tすべり角\t水位高\tC'\tφ'";
    text += L"\t土塊重量";
    text += e ? L"\t垂直抗力\t" : L"\t垂直抗力";
    text += L"\n \t \t左側(m)\t右側(m)\tb (m)\tl (m)\tα (°)\thw (m)\t(kN/m2)\t(°)";
    text += L"\tW (kN/m)";
    text += e ? L"\tN (kN/m)\tNe (kN/m)" : L"\tN (kN/m)";
    text += L"\n";
    CSpreadGrid* grid = quake ? m_quake : m_normal;
    const int rows = grid->GetMaxRows();
    const int columns = e ? 12 : 11;
    for (int i = 1; i <= rows; ++i) {
        // With 3 slices, rows 1 to 3 are numbered, row 4, the passive total, is labelled 合計, and
        // row 5, the active total, has no label.
        text += i == rows - 1 ? std::wstring(L"合計") : i == rows ? std::wstring() : std::to_wstring(i);
        for (int c = 1; c <= columns; ++c) {
            std::wstring cell = GridGetText(grid, c, i);
            // An empty water-level cell in a slice row is copied as "-"; in the total rows it
            // stays empty.
            if (c == 7 && cell.empty() && i < rows - 1) cell = L"-";
            text += L"\t" + cell;
        }
        text += L"\n";
    }
    return text;
}

void CCmdResultBentoniteSliceDlg::OnCopy() {
    CopyToClipboard(GetClipboardText());
}

void CCmdResultBentoniteSliceDlg::Close() {
    // m_closed makes the restore run once, whether it comes from done or from the destructor.
    if (m_closed) return;
    m_closed = true;
    if (m_case == nullptr) return;
    CPrmResult& r = Result();
    r.SetSliceInfo(nullptr);
    // The view information and draw mode return to what they were when the dialog opened.
    m_case->m_ViewInfo.Copy(&m_viewBackup);
    r.m_ShowKeyBentonite.SetDrawMode(m_drawModeBackup);
    Send(ResultMessage::UM_REDRAW);
}

// Whatever code arrives, Close runs first and the dialog always ends as accepted.
void CCmdResultBentoniteSliceDlg::done(int) {
    Close();
    QDialog::done(QDialog::Accepted);
}
