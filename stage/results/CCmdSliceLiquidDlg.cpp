/*
 * Two liquefaction tables for the shown slice list. The main table has one row per slice: N - U
 * and N - U - ⊿U are worked out from the slice's own values, and the check factors appear only
 * where LiquidOf finds values. σv and σ'v are shown only under liquefaction method 0, which is
 * also the only method that shows the overburden button. That button opens the sub-table modally
 * on the same list. For each slice with liquefaction values, the sub-table lists an optional
 * surcharge row and then one row per detail, giving depth and overburden. Both tables copy out as
 * tab-separated text.
 */
#include "stage/results/CCmdSliceLiquidDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/stability/CSliceList.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/results/CCmdResultChildDlg.h"

namespace {
// Passed to GridSetDouble in both tables of this file, where the other slice tables pass an empty
// string.
const std::wstring UNDEFINED_TEXT = L"－ ";

// Undefined if either operand is undefined. For example, N = 120 and U = 30 give 90; an undefined
// U gives UNDEF_VALUE.
double SliceLiquidDifference(double a, double b) {
    return a == UNDEF_VALUE || b == UNDEF_VALUE ? UNDEF_VALUE : a - b;
}
}  // namespace

// An undefined σv marks a slice without liquefaction values, so it is treated the same as having
// no info at all.
const CSliceLiquid* CCmdSliceLiquidDlg::LiquidOf(const CSlice& slice) {
    const CSliceLiquid* liquid = slice.GetSliceLiquidInfo();
    return liquid != nullptr && liquid->m_dSigmaV != UNDEF_VALUE ? liquid : nullptr;
}

CCmdSliceLiquidDlg::CCmdSliceLiquidDlg(CManageCore* core, CCase* activeCase, CSliceList* list,
                                       QWidget* parent)
    : CSliceTableDlg(QStringLiteral("液状化考慮分集計表"), 7003, 7117, Keys::EnterNext, 9999, parent),
      m_core(core),
      m_case(activeCase),
      m_list(list) {
    // Without a case the method stays 0, so the button is shown and the σv columns are filled.
    if (m_case != nullptr) m_method = m_case->m_PrmResult.m_Calc.m_nLiquidMethod;
    SetUpGrid(COLUMN_COUNT);
    SetHeader(1, L"全\n上載圧\nσv\n(kN/m2)");
    SetHeader(2, L"有効\n上載圧\nσ'v\n(kN/m2)");
    SetHeader(3, L"深さ方向\n低減\nrd");
    SetHeader(4, L"繰り返し\n三軸\n強度比\nRL");
    SetHeader(5, L"地震動\n特定\n補正\nCw");
    SetHeader(6, L"動的\nせん断\n強度比\nR");
    SetHeader(7, L"地震\nせん断\n応力比\nL");
    SetHeader(8, L"液状化\n抵抗率\nFL");
    SetHeader(9, L"比\nLu");
    SetHeader(10, L"N-U\n(kN/m)");
    SetHeader(11, L"⊿U\n(kN/m)");
    // Columns 9 to 11 (Lu, N - U and ⊿U) are grouped under the excess pore water pressure caption.
    SetGroup(9, 3, QStringLiteral("過剰間隙水圧"));
    SetHeader(12, L"N-U-⊿U\n(kN/m)");

    m_overburden = new QPushButton(QStringLiteral("上載圧集計"), this);
    m_overburden->setObjectName(QStringLiteral("7207"));
    m_overburden->setAutoDefault(false);
    // Only the method from RL works the overburden out.
    m_overburden->setVisible(m_method == 0);
    auto* note = new QLabel(QStringLiteral("※ ⊿U = (N-U)・Lu"), this);
    note->setObjectName(QStringLiteral("7209"));
    m_bottom->insertWidget(1, m_overburden);
    m_bottom->insertWidget(2, note);
    connect(m_overburden, &QPushButton::clicked, this, &CCmdSliceLiquidDlg::OnOverburden);

    FillGrid();
    FinishOpening();
}

void CCmdSliceLiquidDlg::FillGrid() {
    CSpreadGrid* grid = Grid();
    const int n = m_list != nullptr ? m_list->GetSliceSize() : 0;
    PrepareRows(n);
    for (int i = 1; i <= n; ++i) {
        const CSlice& s = *m_list->GetSlice(i - 1);
        // The N - U columns are written before the liquefaction check, so slices without
        // liquefaction values still show them.
        const double nu = SliceLiquidDifference(s.m_dN, s.m_dU);
        GridSetDouble(grid, 10, i, 2, UNDEFINED_TEXT, nu);
        // For example, N - U = 90 and ⊿U = 20 give 70. An undefined N - U carries through as
        // undefined.
        GridSetDouble(grid, 12, i, 2, UNDEFINED_TEXT, SliceLiquidDifference(nu, s.m_dDeltaU));
        const CSliceLiquid* liquid = LiquidOf(s);
        if (liquid == nullptr) continue;
        // Under any method other than 0, both overburden columns show as undefined.
        GridSetDouble(grid, 1, i, 2, UNDEFINED_TEXT, m_method == 0 ? liquid->m_dSigmaV : UNDEF_VALUE);
        GridSetDouble(grid, 2, i, 2, UNDEFINED_TEXT, m_method == 0 ? liquid->m_dSigmaVDash : UNDEF_VALUE);
        GridSetDouble(grid, 3, i, 3, UNDEFINED_TEXT, liquid->m_dRd);
        GridSetDouble(grid, 4, i, 3, UNDEFINED_TEXT, liquid->m_dRL);
        GridSetDouble(grid, 5, i, 3, UNDEFINED_TEXT, liquid->m_dCw);
        GridSetDouble(grid, 6, i, 3, UNDEFINED_TEXT, liquid->m_dR);
        GridSetDouble(grid, 7, i, 3, UNDEFINED_TEXT, liquid->m_dL);
        GridSetDouble(grid, 8, i, 3, UNDEFINED_TEXT, liquid->m_dFL);
        GridSetDouble(grid, 9, i, 3, UNDEFINED_TEXT, liquid->m_dLu);
        // ⊿U is shown only beside a defined Lu, matching the note ⊿U = (N-U)・Lu.
        GridSetDouble(grid, 11, i, 2, UNDEFINED_TEXT,
                      liquid->m_dLu != UNDEF_VALUE ? s.m_dDeltaU : UNDEF_VALUE);
    }
}

std::wstring CCmdSliceLiquidDlg::GetCopyText() const {
    std::wstring text =
        L"No\t全上載圧\t有効上載圧\t深さ方向低減\t"
        L"繰り返し三軸強度比\t地震動特定補正\t動的せん断強度比\t地震せん断応力比\t液状化抵抗率\t"
        L"過剰間隙水圧比\t\t過剰間隙水圧(計算)\t\n"
        L" \tσv (kN/m2)\tσ'v (kN/m2)\trd\tRL\tCw\tR\tL\tFL\tLu\tN-U (kN/m)\t⊿U (kN/m)\tN-U-⊿U (kN/m)\n";
    CSpreadGrid* grid = Grid();
    for (int i = 1; i <= grid->GetMaxRows(); ++i) {
        // FillGrid writes one row per slice, so the row index is also the slice number.
        text += std::to_wstring(i);
        for (int c = 1; c <= COLUMN_COUNT; ++c)
            text += L"\t" + GridGetText(grid, c, i);
        text += L"\n";
    }
    return text;
}

void CCmdSliceLiquidDlg::OnOverburden() {
    // The sub-table gets the same core, case and list, and blocks this dialog until it is closed.
    CCmdSliceLiquidSubDlg dlg(m_core, m_case, m_list, this);
    dlg.exec();
}

// The slice tables open alike; this one reads only the list.
CCmdSliceLiquidSubDlg::CCmdSliceLiquidSubDlg(CManageCore*, CCase*, CSliceList* list, QWidget* parent)
    : CSliceTableDlg(QStringLiteral("液状化考慮分集計表 (上載圧集計)"), 7031, 7117, Keys::EnterNext, 9999,
                     parent),
      m_list(list) {
    // Four columns: stratum name, depth from the ground surface, σv and σ'v.
    SetUpGrid(COLUMN_COUNT);
    SetHeader(1, L"地層名");
    SetHeader(2, L"地表面\nからの\n深度\nx (m)");
    SetHeader(3, L"全\n上載圧\nσv\n(kN/m2)");
    SetHeader(4, L"有効\n上載圧\nσ'v\n(kN/m2)");
    FillGrid();
    FinishOpening();
}

void CCmdSliceLiquidSubDlg::FillGrid() {
    CSpreadGrid* grid = Grid();
    const int n = m_list != nullptr ? m_list->GetSliceSize() : 0;
    // The first pass only counts rows so PrepareRows can size the grid. It must skip and count
    // exactly as the filling pass below does, or the rows will not fit.
    int rows = 0;
    for (int k = 0; k < n; ++k) {
        const CSlice& s = *m_list->GetSlice(k);
        if (CCmdSliceLiquidDlg::LiquidOf(s) == nullptr) continue;
        // For example, 3 details plus a surcharge take 4 rows.
        rows += s.GetDetailSize() + (s.m_dSurcharge != UNDEF_VALUE ? 1 : 0);
    }
    PrepareRows(rows);
    int row = 1;
    for (int k = 0; k < n; ++k) {
        const CSlice& s = *m_list->GetSlice(k);
        if (CCmdSliceLiquidDlg::LiquidOf(s) == nullptr) continue;
        const bool surcharge = s.m_dSurcharge != UNDEF_VALUE;
        const int details = s.GetDetailSize();
        const int count = details + (surcharge ? 1 : 0);
        // A slice with neither details nor a surcharge gets no rows and no header.
        if (count == 0) continue;
        // Slice numbers count every slice, also those left out here.
        SpanRowHeader(row, count, std::to_wstring(k + 1));
        // The surcharge row sits at depth 0, with the surcharge value as both σv and σ'v.
        if (surcharge) {
            GridSetText(grid, 1, row, L"(荷重)");
            GridSetDouble(grid, 2, row, 3, UNDEFINED_TEXT, 0.0);
            GridSetDouble(grid, 3, row, 2, UNDEFINED_TEXT, s.m_dSurcharge);
            GridSetDouble(grid, 4, row, 2, UNDEFINED_TEXT, s.m_dSurcharge);
            GridSetBlockBackColor(grid, 1, row, COLUMN_COUNT, row, ResultColour(UPPER_ROW_COLOUR));
            ++row;
        }
        for (int d = 0; d < details; ++d, ++row) {
            const CSliceDetail& detail = *s.GetDetail(d);
            GridSetText(grid, 1, row, detail.m_strStratumName);
            GridSetDouble(grid, 2, row, 3, UNDEFINED_TEXT, detail.m_Liquid.m_dX);
            GridSetDouble(grid, 3, row, 2, UNDEFINED_TEXT, detail.m_Liquid.m_dSigmaV);
            GridSetDouble(grid, 4, row, 2, UNDEFINED_TEXT, detail.m_Liquid.m_dSigmaVDash);
            // Each slice's last detail row takes VALUE_COLOUR and the rows above take
            // UPPER_ROW_COLOUR. With 3 details, rows d = 0 and 1 are upper-coloured and d = 2 is
            // value-coloured.
            GridSetBlockBackColor(grid, 1, row, COLUMN_COUNT, row,
                                  ResultColour(d + 1 < details ? static_cast<unsigned>(UPPER_ROW_COLOUR)
                                                               : static_cast<unsigned>(VALUE_COLOUR)));
        }
    }
}

std::wstring CCmdSliceLiquidSubDlg::GetCopyText() const {
    std::wstring text =
        L"No\t地層名\t地表面からの深度\t全上載圧\t有効上載圧\n"
        L" \t \tx (m)\tσv (kN/m2)\tσ'v (kN/m2)\n";
    // The two heading lines match the four columns; the rows come from the grid through RowsText.
    return text + RowsText(COLUMN_COUNT);
}
