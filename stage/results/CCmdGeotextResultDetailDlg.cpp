/*
 * Shows, for one slip circle of a result, each geotextile sheet's position, anchorage, pull-out
 * resistance and restraining effect Tr, plus the total, for the normal or the seismic state. The
 * constructor builds the extra widgets and then runs InitDialog. InitDialog finds the circle from
 * the side, the shown pattern and the index, computes every sheet for both states into m_drivers
 * through Calculate, and fills the grid. Switching state only refills the grid from results
 * already computed. The σvi button passes the slip line and drivers to a replaceable runner, which
 * by default opens the anchorage table. Close releases the drivers on done, or from the destructor
 * if done never ran.
 */
#include "stage/results/CCmdGeotextResultDetailDlg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/results/CPrmResult.h"
#include "stage/controls/CExpButton.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/results/CCmdGeotextResultSviDlg.h"
#include "stage/results/CCmdResultChildDlg.h"
#include "stage/results/ResultDialogParts.h"

namespace {
// Rounding codes looked up in the rounding table for the digits of C and φ.
constexpr int C_CODE = 131;
constexpr int PHI_CODE = 161;

GeotextAnchorageRunner& AnchorageTable() {
    // A function-local static, so a runner installed with SetAnchorageTable applies to every
    // dialog created afterwards. The default runner opens the table modally.
    static GeotextAnchorageRunner runner = [](const GeotextAnchorageContext& context) {
        CCmdGeotextResultSviDlg dlg(context);
        dlg.exec();
    };
    return runner;
}

// Puts a fixed "-" in the cell where a number would have no meaning.
void SetDash(CSpreadGrid* grid, int col, int row) {
    GridSetCellType(grid, col, row, L"-", 1);
}
}  // namespace

// If the runner installed here is empty, the σvi button of any later dialog opens disabled.
void CCmdGeotextResultDetailDlg::SetAnchorageTable(GeotextAnchorageRunner runner) {
    AnchorageTable() = std::move(runner);
}

CCmdGeotextResultDetailDlg::CCmdGeotextResultDetailDlg(CManageCore* core, CCase* activeCase, int side,
                                                       int index, int state, ResultMessageSender send,
                                                       QWidget* parent)
    : CSliceTableDlg(QStringLiteral("ジオテキスタイル補強材詳細"), 7050, 7246, Keys::Plain, 9999, parent),
      m_core(core),
      m_case(activeCase),
      m_send(std::move(send)),
      m_side(side),
      m_index(index),
      m_state(state == 1 ? 1 : 0) {
    // Without a given case, the core's active case is used. If both are null, the table stays
    // empty.
    if (m_case == nullptr && core != nullptr) m_case = core->m_CaseArray.GetActiveCase();
    Build();
    InitDialog();
}

CCmdGeotextResultDetailDlg::~CCmdGeotextResultDetailDlg() {
    if (!m_closed) Close();
}

// Precondition: m_case is not null; every caller checks it first.
CPrmResult& CCmdGeotextResultDetailDlg::Result() const {
    return m_case->m_PrmResult;
}

void CCmdGeotextResultDetailDlg::Send(int message) const {
    if (m_send) m_send(message, 0, 0);
}

void CCmdGeotextResultDetailDlg::Build() {
    SetUpGrid(COLUMN_COUNT);
    SetCornerText(QStringLiteral("No"));
    const wchar_t* headers[COLUMN_COUNT] = {L"使\n用",
                                            L"規格名",
                                            L"配置\n座標\nY (m)",
                                            L"敷設長\nLi (m)",
                                            L"定着長\nLei (m)",
                                            L"定着部\n鉛直力\nσvi\n(kN/m2)",
                                            L"内部摩擦角\nφ(°)",
                                            L"粘着力\nC (kN/m2)",
                                            L"引抜\n抵抗力\nTp(kN/m)",
                                            L"設計\n引張強さ\nTA\n(kN/m)",
                                            L"引張強さ\nTavail\n(kN/m)",
                                            L"ジオテキと\nすべり面\nθ(°)",
                                            L"すべり面\n摩擦角\nφ(°)",
                                            L"抑止効果\nTr (kN/m)"};
    for (int c = 1; c <= COLUMN_COUNT; ++c)
        SetHeader(c, headers[c - 1]);
    // Columns 7 and 8 share the fill-material caption.
    SetGroup(7, 2, QStringLiteral("盛土材料"));

    // One row: "合計" and the sum of the restraining effect.
    m_total = new CSpreadGrid(this);
    m_total->setObjectName(QStringLiteral("7247"));
    m_total->SetMaxCols(2);
    m_total->SetMaxRows(1);
    m_total->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_total->horizontalHeader()->hide();
    m_total->verticalHeader()->hide();
    m_total->SetShadowColor(ResultColour(HEADER_COLOUR));
    m_total->SetLockBackColor(ResultColour(VALUE_COLOUR));
    GridSetText(m_total, 1, 1, L"合計");
    GridSetBackColor(m_total, 2, 1, ResultColour(VALUE_COLOUR));
    m_total->Col = 2;
    m_total->Row = 1;
    m_total->SetLock(true);
    // One row high plus frames, and two 96-pixel columns wide, so the total shows without scroll
    // bars.
    m_total->setFixedHeight(m_total->verticalHeader()->defaultSectionSize() + 2 * m_total->frameWidth() + 2);
    m_total->setFixedWidth(2 * 96 + 2 * m_total->frameWidth() + 2);
    m_total->setColumnWidth(0, 96);
    m_total->setColumnWidth(1, 96);
    m_total->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_total->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* totalRow = new QHBoxLayout;
    totalRow->addStretch(1);
    totalRow->addWidget(m_total);
    // Inserting at indices 1 and then 2 puts the total row before the note and state row.
    m_root->insertLayout(1, totalRow);

    auto* middle = new QHBoxLayout;
    m_note = new QLabel(this);
    m_note->setObjectName(QStringLiteral("7249"));
    middle->addWidget(m_note);
    middle->addStretch(1);
    middle->addWidget(MakeStateChoice(this, m_stateNormal, m_stateQuake));
    m_anchorage = new QPushButton(QStringLiteral("σvi 集計表"), this);
    m_anchorage->setObjectName(QStringLiteral("7248"));
    m_anchorage->setAutoDefault(false);
    middle->addWidget(m_anchorage);
    m_root->insertLayout(2, middle);

    connect(m_stateNormal, &QRadioButton::clicked, this, &CCmdGeotextResultDetailDlg::OnState);
    connect(m_stateQuake, &QRadioButton::clicked, this, &CCmdGeotextResultDetailDlg::OnState);
    connect(m_anchorage, &QPushButton::clicked, this, &CCmdGeotextResultDetailDlg::OnAnchorageTable);
}

void CCmdGeotextResultDetailDlg::InitDialog() {
    bool formulaWithAngles = true;
    // The note shows which Tr formula the result uses. With no case, the form with angles is
    // shown.
    if (m_case != nullptr) formulaWithAngles = Result().m_Geotext.IsTrWithAngles();
    m_note->setText(formulaWithAngles ? QStringLiteral("※ Tr = Tavail(cosθ+sinθ･tanφ)")
                                      : QStringLiteral("※ Tr = Tavail"));
    if (m_case != nullptr) {
        // The pattern comes from the result's show key, so the table follows the pattern on
        // display.
        m_pattern = Result().m_ShowKey.pattern;
        Calculate();
    }
    (m_state == 0 ? m_stateNormal : m_stateQuake)->setChecked(true);
    FillGrid();
    // The button works only when a runner exists and Calculate found a slip line.
    m_anchorage->setEnabled(static_cast<bool>(AnchorageTable()) && m_slipLine != nullptr);
    FinishOpening();
}

void CCmdGeotextResultDetailDlg::Calculate() {
    CPrmResult& r = Result();
    CPrmGeotext& geotext = r.m_Geotext;
    CGeotextArray sheets(false);
    geotext.m_Areas.GetFullAreaGeotext(&sheets);
    // The driver slots are sized to the sheet count before any early return.
    m_drivers.SetCalcSize(sheets.GetSize());

    const CRepMesh* mesh = r.GetRepMesh(m_side);
    // Returns without a slip line when the side has no mesh, the pattern is out of range or the
    // index misses the list. FillGrid then shows whatever results the sheets already hold.
    if (mesh == nullptr || m_pattern < 0 || m_pattern >= CRepPoint::PATTERN_COUNT) return;
    const CRepPointSerial& list = mesh->lists[m_pattern];
    if (m_index < 0 || m_index >= list.GetSize()) return;
    CRepPoint* circle = list.GetAt(m_index);
    m_slipLine = &circle->slipLines[m_pattern];
    // The sheets are refreshed against this slip line before the driver computes them.
    geotext.RefreshAllGeotext(m_slipLine);
    CCalcDriver driver;
    // The cover soil is cut as an upstream slope.
    driver.SetData(&r, m_slipLine, m_side == CPrmResult::SET_INTERNAL ? 0 : m_side, circle->centre, 0);
    // Both states are computed here, so switching the radio button needs no recalculation.
    for (int state = 0; state < 2; ++state)
        driver.KeisanFsGeotext(m_pattern, state, &m_drivers, geotext);
}

void CCmdGeotextResultDetailDlg::FillGrid() {
    CSpreadGrid* grid = Grid();
    // The rows and the total are cleared first, so a null case leaves an empty table.
    PrepareRows(0);
    GridSetText(m_total, 2, 1, L"");
    if (m_case == nullptr) return;
    CPrmResult& r = Result();
    CPrmGeotext& geotext = r.m_Geotext;
    CGeotextArray sheets(false);
    geotext.m_Areas.GetFullAreaGeotext(&sheets);
    const int n = sheets.GetSize();
    PrepareRows(n);
    const CALCPATTERN* pattern = r.m_Calc.GetPattern(r.m_Reference.m_nStandard, m_pattern);
    // Passed to GetGeotextCFai to choose which C and φ it returns for columns 7 and 8. It is true
    // when the pattern's strength setting is 1.
    const bool completion = pattern != nullptr && pattern->m_nStrength == 1;
    // Uses the core's rounding when a core exists, and the result's own otherwise.
    const CRounding* rounding = m_core != nullptr ? m_core->GetRoundBase() : &r.m_Rounding;
    const int s = m_state;
    for (int i = 0; i < n; ++i) {
        const int row = i + 1;
        const CGeotext& sheet = *sheets.GetAt(i);
        const tagRESULTGEOTEXT& res = sheet.m_Result[s];
        SetRowHeader(row, std::to_wstring(row));
        grid->Col = 1;
        grid->Row = row;
        grid->SetTypeCheck();
        GridSetCheck(grid, 1, row, sheet.m_nUse != 0 ? 1 : 0);
        GridSetText(grid, 2, row, sheet.m_Element.m_strGrade);
        GridSetText(grid, 3, row,
                    SliceValueText(sheet.m_StartPoint.IsValid() ? sheet.m_StartPoint.y : UNDEF_VALUE, 3));
        GridSetText(grid, 4, row, SliceValueText(sheet.m_dLength, 2));
        GridSetText(grid, 5, row, SliceValueText(res.m_dAnchorage, 3));
        // No anchorage length leaves no mean stress: "-", never a quotient by zero.
        if (IsValidValue(res.m_dTavail) && (!IsValidValue(res.m_dAnchorage) || res.m_dAnchorage == 0.0))
            SetDash(grid, 6, row);
        else
            GridSetText(grid, 6, row, SliceValueText(res.m_dSigmaV, 3));
        double c = UNDEF_VALUE, phi = UNDEF_VALUE;
        geotext.GetGeotextCFai(&r.m_Tikei.m_blocks, &sheet, c, phi, completion);
        GridSetText(grid, 7, row, SliceValueText(phi, rounding->Digit(PHI_CODE)));
        GridSetText(grid, 8, row, SliceValueText(c, rounding->Digit(C_CODE)));
        GridSetText(grid, 9, row, SliceValueText(res.m_dPullOut, 3));
        GridSetText(grid, 10, row, SliceValueText(res.m_dTA, 1));
        GridSetText(grid, 11, row, SliceValueText(res.m_dTavail, 3));
        // With a valid Tavail, the angles and Tr are shown. A sheet in use without one gets "-" in
        // every computed column, and an unused sheet leaves them blank.
        if (IsValidValue(res.m_dTavail)) {
            GridSetText(grid, 12, row, SliceValueText(sheet.m_dTheta, 2));
            GridSetText(grid, 13, row, SliceValueText(sheet.m_dPhiCross, r.m_Rounding.Digit(PHI_CODE)));
            GridSetText(grid, 14, row, SliceValueText(res.m_dTr, 2));
        } else if (sheet.m_nUse != 0) {
            for (int col : {5, 6, 9, 11, 12, 13, 14})
                SetDash(grid, col, row);
        }
    }
    // The total is read from the geotext result for the state, not summed from the rows here.
    GridSetText(m_total, 2, 1, SliceValueText(geotext.m_Result[s].m_dTr, 2));
}

void CCmdGeotextResultDetailDlg::OnState() {
    const int state = m_stateQuake->isChecked() ? 1 : 0;
    // Clicking the state already shown refills nothing.
    if (state == m_state) return;
    m_state = state;
    FillGrid();
}

void CCmdGeotextResultDetailDlg::OnAnchorageTable() {
    const GeotextAnchorageRunner& run = AnchorageTable();
    if (!run || m_slipLine == nullptr) return;
    // The runner gets the drivers from this dialog's Calculate, and the state currently checked.
    run({m_core, m_case, m_slipLine, &m_drivers, m_pattern, m_stateQuake->isChecked() ? 1 : 0, this, m_send});
    if (m_core != nullptr) m_core->m_Reg.m_RefDraw.m_nAutoZoom = 0;
    Send(ResultMessage::UM_REDRAW);
}

std::wstring CCmdGeotextResultDetailDlg::GetCopyText() const {
    CSpreadGrid* grid = Grid();
    std::wstring text =
        L"No. \t 使用 \t 規格名 \t 配置位置 Y(m) \t 敷設長 Li(m) \t 定着長 Lei(m) \t"
        L" 定着部鉛直力 σvi(kN/m2) \t"
        L" 盛土材料の摩擦角 内部摩擦角φ(°) \t"
        L" 粘着力 C(kN/m2) \t"
        L" 引張抵抗力 Tp(kN/m) \t"
        L" 設計引張強さ TA(kN/m) \t"
        L" 引張強さ Tavail(kN/m) \t"
        L" ジオテキとすべり面θ(°) \t"
        L" すべり面摩擦角 φ(°) \t"
        L" ジオテキ抑止効果 Tr(kN/m) \n";
    for (int row = 1; row <= grid->GetMaxRows(); ++row) {
        text += std::to_wstring(row) + L"\t";
        // The use column is ○ when checked. Columns 2 to 14 then follow, joined by tabs.
        text += GridGetInt(grid, 1, row) == 1 ? L"○\t" : L"\t";
        for (int col = 2; col <= COLUMN_COUNT; ++col) {
            if (col > 2) text += L"\t";
            text += GridGetText(grid, col, row);
        }
        text += L"\n";
    }
    // Thirteen tab-separated blanks put 合計 in field 14, under column 13, so the sum falls under Tr
    // in field 15.
    text += L" \t \t \t \t \t \t \t \t \t \t \t \t \t 合計 \t";
    text += GridGetText(m_total, 2, 1);
    text += L"\t";
    return text;
}

void CCmdGeotextResultDetailDlg::Close() {
    // Also clears the case's print pointer.
    m_closed = true;
    m_drivers.ClearArray();
    if (m_case != nullptr) m_case->m_pPrintGeotext = nullptr;
}

// However the dialog ends, Close runs before the base class finishes.
void CCmdGeotextResultDetailDlg::done(int result) {
    Close();
    QDialog::done(result);
}
