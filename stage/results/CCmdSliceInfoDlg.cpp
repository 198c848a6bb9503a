/*
 * Fills the slice weight table: each slice gets one row per detail, then a total row, under a row
 * header spanning them all. The constructor decides whether the W' columns (8 and 11) are shown.
 * It asks the active case's reference whether W' is needed for the list's pattern, the side and
 * the down-weight setting. The We values are written only when IsWeShown holds, that is, in state
 * 1 without liquefaction. The total area comes from the driver's total for the list's pattern and
 * this state. GetCopyText writes its own headings and reads the cells back, leaving out the
 * columns that are not shown.
 */
#include "stage/results/CCmdSliceInfoDlg.h"

#include <QHBoxLayout>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/stability/CCalcDriver.h"
#include "core/stability/CSliceList.h"
#include "stage/controls/CExpStatic.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/NumberText.h"
#include "stage/results/CCmdResultChildDlg.h"

namespace {
// Key into the case's rounding settings for the digits of the total area.
constexpr int AREA_CODE = 111;
}

CCmdSliceInfoDlg::CCmdSliceInfoDlg(CManageCore* core, CSliceList* list, int state, int side,
                                   bool liquefaction, CCalcDriver* driver, QWidget* parent)
    : CSliceTableDlg(QStringLiteral("スライス詳細集計表"), 7004, 7107, Keys::EscIgnored, 1000, parent),
      m_core(core),
      m_list(list),
      m_driver(driver),
      m_state(state),
      m_side(side),
      m_liquefaction(liquefaction) {
    // The case is always the core's active case. Without a core, m_case stays null, W' stays shown
    // and the total area keeps its initial "0.00".
    if (core != nullptr) m_case = core->m_CaseArray.GetActiveCase();
    if (m_case != nullptr && m_list != nullptr) {
        const CPrmResult& r = m_case->m_PrmResult;
        m_withoutWdash = !r.m_Reference.IsWdashNeed(m_list->m_nPattern, m_side, r.m_Calc.m_nDownWeight);
    }

    SetUpGrid(COLUMN_COUNT);
    SetHeader(1, L"地層名");
    SetHeader(2, L"土質名");
    SetHeader(3, L"左側\n高さ\nh1 (m)");
    SetHeader(4, L"右側\n高さ\nh2 (m)");
    SetHeader(5, L"スライス\n幅\nb (m)");
    SetHeader(6, L"面積\nA (m2)");
    SetHeader(7, L"W 用");
    SetHeader(8, L"W' 用");
    SetHeader(9, L"We 用");
    SetGroup(7, 3, QStringLiteral("単位体積重量 γ(kN/m3)"));
    // Without W' the weight stands alone under a caption of its own.
    SetHeader(10, m_withoutWdash ? L"スライス\n重量\nW (kN/m)" : L"W (kN/m)");
    SetHeader(11, L"W' (kN/m)");
    // The caption over columns 10 and 11 exists only when W' is shown; otherwise column 10 carries
    // its own three-line caption.
    if (!m_withoutWdash) SetGroup(10, 2, QStringLiteral("スライス重量"));
    SetCornerText(QStringLiteral("No"));
    SetHeader(12, L"地震\n慣性力\nWe (kN/m)");
    CSpreadGrid* grid = Grid();
    // Col selects the column that SetColHidden then acts on, so both statements are needed for
    // each of the two columns.
    for (int c : {8, 11}) {
        grid->Col = c;
        grid->SetColHidden(m_withoutWdash);
    }

    // The total area beside the copy button.
    m_totalArea = new CExpStatic(QStringLiteral("0.00"), this);
    m_totalArea->setObjectName(QStringLiteral("7203"));
    m_totalArea->frame = true;
    m_totalArea->backgroundBrush = ResultColour(VALUE_COLOUR);
    m_totalArea->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_totalArea->setMinimumWidth(80);
    auto* label = new CExpStatic(QStringLiteral("(面積 計)"), this);
    label->setObjectName(QStringLiteral("7204"));
    label->frame = true;
    label->backgroundBrush = ResultColour(HEADER_COLOUR);
    // Positions 1 and 2 put the value and then its caption right after the first widget of the
    // bottom row.
    m_bottom->insertWidget(1, m_totalArea);
    m_bottom->insertWidget(2, label);

    FillGrid();
    FinishOpening();
}

void CCmdSliceInfoDlg::FillGrid() {
    CSpreadGrid* grid = Grid();
    const int n = m_list != nullptr ? m_list->GetSliceSize() : 0;
    // Each slice takes its detail rows plus one total row. For example, slices with 3 and 2
    // details need 4 + 3 = 7 rows.
    int rows = 0;
    for (int k = 0; k < n; ++k)
        rows += m_list->GetSlice(k)->GetDetailSize() + 1;
    PrepareRows(rows);
    // The seismic column only carries values in the earthquake state.
    if (rows > 0) GridSetBlockBackColor(grid, 12, 1, 12, rows, ResultColour(m_state == 0 ? GREY : 0xFFFFFFu));
    if (n == 0) return;
    const bool wdash = IsWdashShown();
    const bool we = IsWeShown();
    int row = 1;
    for (int k = 0; k < n; ++k) {
        const CSlice& s = *m_list->GetSlice(k);
        const int details = s.GetDetailSize();
        // The slice number labels the block from its first detail row through its total row.
        SpanRowHeader(row, details + 1, std::to_wstring(k + 1));
        // row advances with d, so after the loop it points at the slice's total row.
        for (int d = 0; d < details; ++d, ++row) {
            const CSliceDetail& detail = *s.GetDetail(d);
            GridSetText(grid, 1, row, detail.m_strStratumName);
            GridSetText(grid, 2, row, detail.m_strSoilName);
            GridSetDouble(grid, 3, row, 3, L"", detail.m_dH1);
            GridSetDouble(grid, 4, row, 3, L"", detail.m_dH2);
            // Width is a property of the whole slice, so detail rows show a dash and only the
            // total row has b.
            GridSetText(grid, 5, row, L"-      ");
            GridSetDouble(grid, 6, row, 2, L"", detail.m_dA);
            GridSetDouble(grid, 7, row, 2, L"", detail.m_dGammaW);
            // When W' or We is not shown, those cells are left empty rather than filled.
            if (wdash) GridSetDouble(grid, 8, row, 2, L"", detail.m_dGammaWDash);
            if (we) GridSetDouble(grid, 9, row, 2, L"", detail.m_dGammaWe);
            GridSetDouble(grid, 10, row, 2, L"", detail.m_dW);
            if (wdash) GridSetDouble(grid, 11, row, 2, L"", detail.m_dWDash);
            if (we) GridSetDouble(grid, 12, row, 2, L"", detail.m_dWe);
        }
        const CSliceDetail& total = s.m_DetailTotal;
        GridSetText(grid, 1, row, L"集計");
        GridSetText(grid, 2, row, L"           -");
        // The total row takes its heights and width from the slice itself, and its area and
        // weights from m_DetailTotal.
        GridSetDouble(grid, 3, row, 3, L"", s.m_Position.m_dH1);
        GridSetDouble(grid, 4, row, 3, L"", s.m_Position.m_dH2);
        GridSetDouble(grid, 5, row, 3, L"", s.m_dB);
        GridSetDouble(grid, 6, row, 2, L"", total.m_dA);
        GridSetText(grid, 7, row, L"-   ");
        if (wdash) GridSetText(grid, 8, row, L"-   ");
        if (we) GridSetText(grid, 9, row, L"-   ");
        GridSetDouble(grid, 10, row, 2, L"", total.m_dW);
        if (wdash) GridSetDouble(grid, 11, row, 2, L"", total.m_dWDash);
        if (we) GridSetDouble(grid, 12, row, 2, L"", total.m_dWe);
        ++row;
    }

    // Without a driver, a case or a total for this pattern and state, the total area keeps its
    // earlier text.
    if (m_driver != nullptr && m_case != nullptr) {
        const CSlice* total = m_driver->GetTotalData(m_list->m_nPattern, m_state);
        if (total != nullptr) {
            const int digits = m_case->m_PrmResult.m_Rounding.Digit(AREA_CODE);
            m_totalArea->setText(QString::fromStdWString(SliceValueText(total->m_dA, digits)));
        }
    }
    update();
}

// The headings follow the same W' and We conditions as the rows below, so the header and data
// columns line up.
std::wstring CCmdSliceInfoDlg::GetCopyText() const {
    const bool wdash = IsWdashShown();
    const bool we = IsWeShown();
    std::wstring text = L"No\t地層名\t土質名\t左側高さ\t右側高さ\tスライス幅\t面積\t単位体積重量(W用)";
    if (wdash) text += L"\t(W'用)";
    if (we)
        text += std::wstring(L"\t(We用)\tスライス重量") + (wdash ? L"\t" : L"") + L"\t地震慣性力";
    else
        text += std::wstring(L"\tスライス重量") + (wdash ? L"\t" : L"");
    text += L"\n";
    text += L" \t \t \th1 (m)\th2 (m)\tb (m)\tA (m2)\tγ (kN/m3)";
    if (wdash) text += L"\tγ (kN/m3)";
    if (we)
        text += std::wstring(L"\tγ (kN/m3)\tW (kN/m)") + (wdash ? L"\tW' (kN/m)" : L"") + L"\tWe (kN/m)";
    else
        text += std::wstring(L"\tW (kN/m)") + (wdash ? L"\tW' (kN/m)" : L"");
    text += L"\n";
    CSpreadGrid* grid = Grid();
    for (int r = 1; r <= grid->GetMaxRows(); ++r) {
        // Each line starts with the grid's row header text, followed by columns 1 to 7 and then
        // only the weight columns that are shown.
        text += GridGetText(grid, CSpreadGrid::HEADER, r);
        for (int c = 1; c <= 7; ++c)
            text += L"\t" + GridGetText(grid, c, r);
        if (wdash) text += L"\t" + GridGetText(grid, 8, r);
        if (we) text += L"\t" + GridGetText(grid, 9, r);
        text += L"\t" + GridGetText(grid, 10, r);
        if (wdash) text += L"\t" + GridGetText(grid, 11, r);
        if (we) text += L"\t" + GridGetText(grid, 12, r);
        text += L"\n";
    }
    return text;
}
