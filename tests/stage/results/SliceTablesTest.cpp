// The detailed slice tables on hand-made slice lists: rows, spans, multi-line cells, hidden
// columns, the texts of undefined values and every copied text.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QPushButton>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/stability/CSliceList.h"
#include "stage/controls/CExpStatic.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/NumberText.h"
#include "stage/results/CCmdResultChildDlg.h"
#include "stage/results/CCmdSliceGridDlg.h"
#include "stage/results/CCmdSliceInfoDlg.h"
#include "stage/results/CCmdSliceLiquidDlg.h"
#include "stage/results/CCmdSliceLoadDlg.h"
#include "stage/results/CGroupHeader.h"

namespace results_slicetablestest {

// Appends a slice from AddNewSlice with its left and right x and sets the width m_dB to xr - xl.
// Every call in these tests spans one unit, so each width shows as "1.000".
CSlice* AddSlice(CSliceList& list, double xl, double xr) {
    CSlice* s = list.AddNewSlice();
    s->m_Position.m_dLeftX = xl;
    s->m_Position.m_dRightX = xr;
    s->m_dB = xr - xl;
    return s;
}

// Appends one height column at x with its ground, slip-surface and water levels. The level entries
// are added afterwards with AddNew, from the ground down to the slip surface.
CSliceHeight* AddColumn(CSliceList& list, double x, double ground, double slip, double water) {
    CSliceHeight* c = list.m_Altitude.AddNew();
    c->m_dX = x;
    c->m_dGround = ground;
    c->m_dSlip = slip;
    c->m_dWater = water;
    return c;
}

// Takes the column first and the row second. CSpreadGrid::HEADER in place of the column reads a
// row header, and in place of the row reads a column caption.
std::wstring Text(CSpreadGrid* grid, int col, int row) {
    return GridGetText(grid, col, row);
}

// Three boundaries: water above the ground, three stratum changes, and strata split only at
// water levels.
TEST(CCmdSliceGridDlg, BoundaryRowsListStrataAndWaterAsTheRulesSay) {
    // Rows follow the height columns, not the slices. Three columns over two slices give three
    // rows, and the row at x = 2 has no slice to its right.
    CSliceList list;
    // The third column's entry at 5.0 lies on this level, and it is the one ListedBoundaries keeps
    // once a dry zone is set.
    list.m_dDiveLevel = 5.0;
    CSlice* s1 = AddSlice(list, 0.0, 1.0);
    // The centre's x and y show in columns 6 and 7 with three decimals: 0.5 and 7.25 become
    // "0.500" and "7.250".
    s1->m_Center.SetData(0.5, 7.25, 0);
    CSlice* s2 = AddSlice(list, 1.0, 2.0);
    s2->m_Center.SetData(1.5, 6.125, 0);
    // x = 0: the water surface lies above the ground and is not shown.
    CSliceHeight* c0 = AddColumn(list, 0.0, 10.0, 4.0, 11.0);
    // The water level 11.0 lies above the ground level 10.0, so the water cell of row 1 stays
    // blank.
    c0->AddNew(10.0, L"A", 0);
    c0->AddNew(4.0, CSliceHeight::TEXT_SLIP, CSliceHeight::ENTRY_SLIP);
    // x = 1: three stratum changes between ground and slip surface.
    CSliceHeight* c1 = AddColumn(list, 1.0, 10.0, 2.0, 9.0);
    // The entry at ground level is not listed. B, C and D at 8, 6 and 4 fill one three-line cell,
    // which makes row 2 taller.
    c1->AddNew(10.0, L"A", 0);
    c1->AddNew(8.0, L"B", 1);
    c1->AddNew(6.0, L"C", 2);
    c1->AddNew(4.0, L"D", 3);
    c1->AddNew(2.0, CSliceHeight::TEXT_SLIP, CSliceHeight::ENTRY_SLIP);
    // x = 2: one stratum split at the water surface and at the drawdown level: neither is a
    // boundary without a dry zone.
    CSliceHeight* c2 = AddColumn(list, 2.0, 10.0, 3.0, 7.0);
    // Entries at 7.0 and 5.0 keep the stratum name A, at the water level and the dive level.
    // Without a dry zone, row 3 lists no boundary.
    c2->AddNew(10.0, L"A", 0);
    c2->AddNew(7.0, L"A", 0);
    c2->AddNew(5.0, L"A", 0);
    c2->AddNew(3.0, CSliceHeight::TEXT_SLIP, CSliceHeight::ENTRY_SLIP);

    CCmdSliceGridDlg dlg(nullptr, nullptr, &list);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("スライス座標情報"));
    CSpreadGrid* grid = dlg.Grid();
    // "標高 (m)" over columns 2 to 5 and "重心 (m)" over 6 and 7, above their own captions.
    auto* header = qobject_cast<CGroupHeader*>(grid->horizontalHeader());
    ASSERT_NE(header, nullptr);
    ASSERT_EQ(header->GetGroups().size(), 2u);
    EXPECT_EQ(header->GetGroups()[0].first, 1);
    EXPECT_EQ(header->GetGroups()[0].count, 4);
    EXPECT_EQ(header->GetGroups()[0].caption, QStringLiteral("標高 (m)"));
    EXPECT_EQ(header->GetGroups()[1].first, 5);
    EXPECT_EQ(header->GetGroups()[1].caption, QStringLiteral("重心 (m)"));
    EXPECT_EQ(Text(grid, 2, CSpreadGrid::HEADER), L"地形");
    // One row per height column, so 3 here.
    ASSERT_EQ(grid->GetMaxRows(), 3);
    EXPECT_EQ(Text(grid, CSpreadGrid::HEADER, 1), L"1");
    EXPECT_EQ(Text(grid, CSpreadGrid::HEADER, 3), L"-");
    EXPECT_EQ(Text(grid, 1, 1), L"0.000");
    EXPECT_EQ(Text(grid, 2, 1), L"10.000");
    EXPECT_EQ(Text(grid, 4, 1), L"");  // above the ground
    EXPECT_EQ(Text(grid, 5, 1), L"4.000");
    EXPECT_EQ(Text(grid, 6, 1), L"0.500");
    EXPECT_EQ(Text(grid, 7, 1), L"7.250");
    EXPECT_EQ(Text(grid, 3, 2), L"8.000\n6.000\n4.000");
    EXPECT_EQ(Text(grid, 4, 2), L"9.000");
    // Qt row indexes count from 0, so index 1 is data row 2, the three-line cell. It is about 2.6
    // default heights tall, with a tolerance of one pixel.
    EXPECT_NEAR(grid->rowHeight(1), 2.6 * dlg.DefaultRowHeight(), 1.0);
    EXPECT_EQ(grid->rowHeight(0), dlg.DefaultRowHeight());
    // This is the x = 2 row: its A entries at 7.0 and 5.0 give an empty boundary cell.
    EXPECT_EQ(Text(grid, 3, 3), L"");
    EXPECT_EQ(Text(grid, 4, 3), L"7.000");
    // A row without a slice shows a padded dash for both centroid values.
    EXPECT_EQ(Text(grid, 6, 3), L"-      ");
    EXPECT_EQ(Text(grid, 7, 3), L"-      ");
    // The first line puts the group captions without units over their first column. Extra lines of
    // a multi-line cell carry only the first five fields. The row without a slice copies a bare
    // "-" for its number and centroid, with no padding.
    EXPECT_EQ(dlg.GetCopyText(),
              L"\t\t標高\t\t\t\t重心\n"
              L"No\tX座標(m)\t地形(m)\t地層境界(m)\t水位面(m)\tすべり面(m)\tX座標(m)\tY座標(m)\n"
              L"1\t0.000\t10.000\t\t\t4.000\t0.500\t7.250\n"
              L"2\t1.000\t10.000\t8.000\t9.000\t2.000\t1.500\t6.125\n"
              L"\t\t\t6.000\t\n"
              L"\t\t\t4.000\t\n"
              L"-\t2.000\t10.000\t\t7.000\t3.000\t-\t-\n");

    // With a dry zone the split at the drawdown level counts, the one at the water surface not.
    c2->m_dDry1 = 6.0;
    c2->m_dDry2 = 6.5;
    EXPECT_EQ(CCmdSliceGridDlg::ListedBoundaries(list, 3), std::vector<double>{5.0});
}

TEST(CCmdSliceGridDlg, NoListGivesNoRowsAndNoCopy) {
    // A null list and a list without slices both give zero rows, and the null list copies an empty
    // text.
    CCmdSliceGridDlg none(nullptr, nullptr, nullptr);
    EXPECT_EQ(none.Grid()->GetMaxRows(), 0);
    EXPECT_EQ(none.GetCopyText(), L"");
    CSliceList empty;
    CCmdSliceGridDlg noSlices(nullptr, nullptr, &empty);
    EXPECT_EQ(noSlices.Grid()->GetMaxRows(), 0);
}

// Three slices with 2, 1 and 3 stratum rows.
void FillWeights(CSliceList& list) {
    // Each slice gets its detail rows plus one total row: 2+1, 1+1 and 3+1 give the 9 rows checked
    // below.
    const int rows[3] = {2, 1, 3};
    for (int k = 0; k < 3; ++k) {
        CSlice* s = AddSlice(list, k, k + 1.0);
        // The slice's own heights, 1+k and 2+k, show only in its total row, as "1.000" and "2.000"
        // for the first slice.
        s->m_Position.m_dH1 = 1.0 + k;
        s->m_Position.m_dH2 = 2.0 + k;
        for (int d = 0; d < rows[k]; ++d) {
            CSliceDetail detail;
            detail.m_strStratumName = L"層" + std::to_wstring(d + 1);
            detail.m_strSoilName = L"砂質土";
            detail.m_dH1 = 0.5;
            detail.m_dH2 = 0.25;
            detail.m_dA = 0.375;
            detail.m_dGammaW = 18.0;
            detail.m_dGammaWDash = 8.0;
            detail.m_dGammaWe = 19.0;
            // W = 18 × 0.375 = 6.75, W' = 8 × 0.375 = 3.0, and We = 19 × 0.375 × 0.15 ≈ 1.069,
            // which shows as "1.07".
            detail.m_dW = 18.0 * 0.375;
            detail.m_dWDash = 8.0 * 0.375;
            detail.m_dWe = 19.0 * 0.375 * 0.15;
            s->AddDetail(&detail);
        }
        // Runs after all details are added, so the totals sum every row. For two rows, the area is
        // 0.75, W is 13.50 and W' is 6.00.
        s->CalcDetailTotal();
    }
}

TEST(CCmdSliceInfoDlg, StratumRowsTotalsSpansAndSwitches) {
    CManageCore core;
    // InitCore runs first so that GetActiveCase has a case whose standard can be set.
    core.InitCore();
    CCase* c = core.m_CaseArray.GetActiveCase();
    c->m_PrmResult.m_Reference.m_nStandard = 0;
    CSliceList list;
    FillWeights(list);
    struct Case {
        int pattern;
        int state;
        bool liquefaction;
        bool wdash;
        bool we;
    };
    // Pattern 0 needs no W'; pattern 3 (drawdown) does.
    for (const Case& t :
         {Case{3, 1, false, true, true}, Case{0, 0, false, false, false}, Case{4, 1, true, true, false}}) {
        list.m_nPattern = t.pattern;
        CCmdSliceInfoDlg dlg(&core, &list, t.state, 0, t.liquefaction, nullptr);
        CSpreadGrid* grid = dlg.Grid();
        ASSERT_EQ(grid->GetMaxRows(), 9);
        // Spans start at each slice's first row: 1, 4 and 6. Each covers its detail rows and its
        // total row.
        EXPECT_EQ(dlg.GetRowHeaderSpan(1), 3);
        EXPECT_EQ(dlg.GetRowHeaderSpan(4), 2);
        EXPECT_EQ(dlg.GetRowHeaderSpan(6), 4);
        EXPECT_EQ(Text(grid, CSpreadGrid::HEADER, 4), L"2");
        EXPECT_EQ(Text(grid, CSpreadGrid::HEADER, 5), L"");
        EXPECT_EQ(Text(grid, 1, 1), L"層1");
        // Detail rows show a padded dash in the width column. Only the total row shows the slice
        // width.
        EXPECT_EQ(Text(grid, 5, 1), L"-      ");
        EXPECT_EQ(Text(grid, 6, 1), L"0.38");
        EXPECT_EQ(Text(grid, 10, 1), L"6.75");
        EXPECT_EQ(Text(grid, 1, 3), L"集計");
        EXPECT_EQ(Text(grid, 2, 3), L"           -");
        EXPECT_EQ(Text(grid, 3, 3), L"1.000");
        EXPECT_EQ(Text(grid, 5, 3), L"1.000");
        EXPECT_EQ(Text(grid, 6, 3), L"0.75");  // 2 x 0.375
        // Unit weights do not add up, so the total row shows a dash in the γ column.
        EXPECT_EQ(Text(grid, 7, 3), L"-   ");
        EXPECT_EQ(Text(grid, 10, 3), L"13.50");
        EXPECT_EQ(Text(grid, 8, 1), t.wdash ? L"8.00" : L"");
        EXPECT_EQ(Text(grid, 11, 3), t.wdash ? L"6.00" : L"");
        EXPECT_EQ(Text(grid, 9, 3), t.we ? L"-   " : L"");
        EXPECT_EQ(Text(grid, 12, 1), t.we ? L"1.07" : L"");  // 19 x 0.375 x 0.15
        // GetColHidden reads the current column, so Col has to be set before each check.
        grid->Col = 8;
        EXPECT_EQ(grid->GetColHidden(), !t.wdash);
        grid->Col = 11;
        EXPECT_EQ(grid->GetColHidden(), !t.wdash);
        // Row 5 is the second slice's total row. Column 12 is grey for state 0 and white
        // otherwise.
        EXPECT_EQ(GridGetBackColor(grid, 12, 5), ResultColour(t.state == 0 ? 0xCFCFCF : 0xFFFFFF));
        const std::wstring copy = dlg.GetCopyText();
        EXPECT_EQ(copy.find(L"(We用)") != std::wstring::npos, t.we);
        EXPECT_EQ(copy.find(L"(W'用)") != std::wstring::npos, t.wdash);
        // Stays "0.00" in all three cases.
        EXPECT_EQ(dlg.TotalArea()->text(), QStringLiteral("0.00"));  // no driver
    }
}

TEST(CCmdSliceInfoDlg, CopyWithoutWdashAndWe) {
    CManageCore core;
    core.InitCore();
    CSliceList list;
    FillWeights(list);
    list.m_nPattern = 0;
    // Pattern 0 with state 0 copies only the W columns: nine fields in each line.
    CCmdSliceInfoDlg dlg(&core, &list, 0, 0, false, nullptr);
    std::wstring expected =
        L"No\t地層名\t土質名\t左側高さ\t右側高さ\tスライス幅\t面積\t単位体積重量(W用)\tスライス重量\n"
        L" \t \t \th1 (m)\th2 (m)\tb (m)\tA (m2)\tγ (kN/m3)\tW (kN/m)\n";
    const int rows[3] = {2, 1, 3};
    for (int k = 0; k < 3; ++k) {
        for (int d = 0; d < rows[k]; ++d)
            expected += (d == 0 ? std::to_wstring(k + 1) : L"") + L"\t層" + std::to_wstring(d + 1) +
                        L"\t砂質土\t0.500\t0.250\t-      \t0.38\t18.00\t6.75\n";
        expected += std::wstring(L"\t集計\t           -\t") + FormatFixed(1.0 + k, 3) + L"\t" +
                    FormatFixed(2.0 + k, 3) + L"\t1.000\t" + FormatFixed(0.375 * rows[k], 2) + L"\t-   \t" +
                    FormatFixed(6.75 * rows[k], 2) + L"\n";
    }
    EXPECT_EQ(dlg.GetCopyText(), expected);
}

// Slice 1 without liquefaction values, slice 2 with RL values under a surcharge, slice 3 with
// Lu undefined.
void FillLiquid(CSliceList& list) {
    // For each slice, N is 100+k, U is 20 and ⊿U is 0, so N − U is 80, 81 and 82. Only slices 2
    // and 3 get σv, σ'v and depth values in their strata.
    for (int k = 0; k < 3; ++k) {
        CSlice* s = AddSlice(list, k, k + 1.0);
        s->m_dN = 100.0 + k;
        s->m_dU = 20.0;
        s->m_dDeltaU = 0.0;
        for (int d = 0; d < 3; ++d) {
            CSliceDetail detail;
            detail.m_strStratumName = L"層" + std::to_wstring(d + 1);
            if (k > 0) {
                detail.m_Liquid.m_dX = 1.5 * (d + 1);
                detail.m_Liquid.m_dSigmaV = 27.0 * (d + 1);
                detail.m_Liquid.m_dSigmaVDash = 17.0 * (d + 1);
            }
            s->AddDetail(&detail);
        }
    }
    // Only the second slice gets liquefaction results. The third keeps the values these tests show
    // as undefined.
    CSlice* s2 = list.GetSlice(1);
    s2->m_dSurcharge = 10.0;
    CSliceLiquid& l2 = *s2->GetSliceLiquidInfo();
    l2.m_dRd = 0.955;
    l2.m_dRL = 0.25;
    l2.m_dCw = 1.0;
    l2.m_dR = 0.25;
    l2.m_dL = 0.125;
    l2.m_dFL = 2.0;
    l2.m_dLu = 0.5;
    // ⊿U = (101 − 20) × 0.5 = 40.5. This gives the "40.50" cells and leaves N − U − ⊿U = 81 − 40.5
    // = 40.50.
    s2->m_dDeltaU = (101.0 - 20.0) * 0.5;
}

TEST(CCmdSliceLiquidDlg, SlicesWithAndWithoutLiquefactionValues) {
    CManageCore core;
    core.InitCore();
    CCase* c = core.m_CaseArray.GetActiveCase();
    CSliceList list;
    FillLiquid(list);
    for (int method : {0, 1}) {
        c->m_PrmResult.m_Calc.m_nLiquidMethod = method;
        CCmdSliceLiquidDlg dlg(&core, c, &list);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("液状化考慮分集計表"));
        // The button is shown only for method 0.
        EXPECT_EQ(dlg.OverburdenButton()->isHidden(), method != 0);
        CSpreadGrid* grid = dlg.Grid();
        ASSERT_EQ(grid->GetMaxRows(), 3);
        // Slice 1 has only N - U and N - U - ⊿U.
        for (int col = 1; col <= 9; ++col)
            EXPECT_EQ(Text(grid, col, 1), L"") << col;
        EXPECT_EQ(Text(grid, 11, 1), L"");
        // Slice 1 has no liquefaction values but still gets N − U = 100 − 20 = 80.00. With ⊿U 0, N
        // − U − ⊿U is also 80.00.
        EXPECT_EQ(Text(grid, 10, 1), L"80.00");
        EXPECT_EQ(Text(grid, 12, 1), L"80.00");
        // 81.00 and 51.00 equal the third stratum's σv 27×3 and σ'v 17×3. Method 1 shows "－ "
        // instead.
        EXPECT_EQ(Text(grid, 1, 2), method == 0 ? L"81.00" : L"－ ");
        EXPECT_EQ(Text(grid, 2, 2), method == 0 ? L"51.00" : L"－ ");
        EXPECT_EQ(Text(grid, 9, 2), L"0.500");
        EXPECT_EQ(Text(grid, 11, 2), L"40.50");
        EXPECT_EQ(Text(grid, 12, 2), L"40.50");
        // Slice 3: Lu undefined.
        EXPECT_EQ(Text(grid, 3, 3), L"－ ");
        EXPECT_EQ(Text(grid, 9, 3), L"－ ");
        EXPECT_EQ(Text(grid, 11, 3), L"－ ");
        // The copied text is checked only for method 0.
        if (method != 0) continue;
        EXPECT_EQ(
            dlg.GetCopyText(),
            L"No\t全上載圧\t有効上載圧\t深さ方向低減\t繰り返し三軸強度比\t地震動特定補正\t動的せん断強度比\t"
            L"地震せん断応力比\t液状化抵抗率\t過剰間隙水圧比\t\t過剰間隙水圧(計算)\t\n"
            L" \tσv (kN/m2)\tσ'v (kN/m2)\trd\tRL\tCw\tR\tL\tFL\tLu\tN-U (kN/m)\t⊿U (kN/m)\tN-U-⊿U (kN/m)\n"
            L"1\t\t\t\t\t\t\t\t\t\t80.00\t\t80.00\n"
            L"2\t81.00\t51.00\t0.955\t0.250\t1.000\t0.250\t0.125\t2.000\t0.500\t81.00\t40.50\t40.50\n"
            L"3\t81.00\t51.00\t－ \t－ \t1.000\t－ \t－ \t－ \t－ \t82.00\t－ \t82.00\n");
    }
}

TEST(CCmdSliceLiquidSubDlg, OverburdenRowsPerStratumWithTheSurchargeFirst) {
    CManageCore core;
    core.InitCore();
    CCase* c = core.m_CaseArray.GetActiveCase();
    CSliceList list;
    FillLiquid(list);
    CCmdSliceLiquidSubDlg dlg(&core, c, &list);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("液状化考慮分集計表 (上載圧集計)"));
    CSpreadGrid* grid = dlg.Grid();
    // Slice 1 is left out; slice 2 has the surcharge row and three strata, slice 3 three strata.
    ASSERT_EQ(grid->GetMaxRows(), 7);
    EXPECT_EQ(dlg.GetRowHeaderSpan(1), 4);
    EXPECT_EQ(dlg.GetRowHeaderSpan(5), 3);
    EXPECT_EQ(Text(grid, CSpreadGrid::HEADER, 1), L"2");
    EXPECT_EQ(Text(grid, CSpreadGrid::HEADER, 5), L"3");
    EXPECT_EQ(Text(grid, 1, 1), L"(荷重)");
    // The surcharge row sits at depth 0. Its total and effective pressures both equal the
    // surcharge of 10.
    EXPECT_EQ(Text(grid, 2, 1), L"0.000");
    EXPECT_EQ(Text(grid, 3, 1), L"10.00");
    EXPECT_EQ(Text(grid, 4, 1), L"10.00");
    EXPECT_EQ(GridGetBackColor(grid, 2, 1), ResultColour(0xDCFFFF));
    EXPECT_EQ(GridGetBackColor(grid, 2, 3), ResultColour(0xDCFFFF));
    // Row 4, slice 2's last stratum, takes a different colour from rows 1 and 3.
    EXPECT_EQ(GridGetBackColor(grid, 2, 4), ResultColour(0xB8FFFF));
    std::wstring expected =
        L"No\t地層名\t地表面からの深度\t全上載圧\t有効上載圧\n"
        L" \t \tx (m)\tσv (kN/m2)\tσ'v (kN/m2)\n"
        L"2\t(荷重)\t0.000\t10.00\t10.00\n";
    for (int k = 2; k <= 3; ++k)
        for (int d = 1; d <= 3; ++d)
            expected += (d == 1 && k == 3 ? L"3" : L"") + std::wstring(L"\t層") + std::to_wstring(d) + L"\t" +
                        FormatFixed(1.5 * d, 3) + L"\t" + FormatFixed(27.0 * d, 2) + L"\t" +
                        FormatFixed(17.0 * d, 2) + L"\n";
    EXPECT_EQ(dlg.GetCopyText(), expected);
}

TEST(CCmdSliceLoadDlg, LoadRowsTotalsAndSkippedSlices) {
    CSliceList list;
    for (int k = 0; k < 4; ++k) {
        CSlice* s = AddSlice(list, k, k + 1.0);
        // The slip-surface angle is 10k, so slices 3 and 4 show 20.000 and 30.000.
        s->m_dAlpha = 10.0 * k;
        s->ClearLoadArray();
    }
    // The third slice carries two loads, the fourth one.
    CSlice* s3 = list.GetSlice(2);
    // The arguments fill q, Qh, Qv, QN and QT in that order, as the copied row shows.
    // CalcLoadTotal runs after the last load.
    s3->AddLoadDetail(10.0, 1.0, 10.0, 9.5, 2.5);
    s3->AddLoadDetail(5.0, 0.5, 5.0, 4.75, 1.25);
    s3->CalcLoadTotal();
    CSlice* s4 = list.GetSlice(3);
    s4->AddLoadDetail(20.0, 2.0, 20.0, 19.0, 5.0);
    s4->CalcLoadTotal();
    CCmdSliceLoadDlg dlg(nullptr, nullptr, &list);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("上載荷重集計表"));
    CSpreadGrid* grid = dlg.Grid();
    // Slices without loads are skipped. Slice 3 gives two load rows plus a total row (span 3);
    // slice 4 has one load and no total row (span 1).
    ASSERT_EQ(grid->GetMaxRows(), 4);
    EXPECT_EQ(dlg.GetRowHeaderSpan(1), 3);
    EXPECT_EQ(dlg.GetRowHeaderSpan(4), 1);
    EXPECT_EQ(dlg.GetCopyText(),
              L"No\tスライス幅\tすべり面\t分布荷重\t荷重分力\n"
              L"\t \t傾斜角\t\t水平方向\t鉛直方向\t法線方向\t接線方向\n"
              L" \tb(m)\tα(°)\tq(kN/m2)\tQh(kN/m)\tQv(kN/m)\tQN(kN/m)\tQT(kN/m)\n"
              L"3\t1.000\t20.000\t10.00\t1.00\t10.00\t9.50\t2.50\n"
              L"\t\t\t5.00\t0.50\t5.00\t4.75\t1.25\n"
              L"\t集計\t－\t－\t1.50\t15.00\t14.25\t3.75\n"
              L"4\t1.000\t30.000\t20.00\t2.00\t20.00\t19.00\t5.00\n");
    CCmdSliceLoadDlg none(nullptr, nullptr, nullptr);
    EXPECT_EQ(none.Grid()->GetMaxRows(), 0);
    // Without a list, the copy holds only the three header lines. Its length equals the position
    // of the first data row in the full copy.
    EXPECT_EQ(none.GetCopyText().size(), dlg.GetCopyText().find(L"3\t1.000"));
}

}  // namespace results_slicetablestest
