// The list page of one pattern on a few circles made by hand: fill, colours, sort with its ties
// and marks, the selection check boxes and the clipboard text.
#include <gtest/gtest.h>

#include <memory>

#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/results/CPrmResult.h"
#include "stage/results/CCmdResultChildDlg.h"
#include "stage/results/CResultListGrid.h"
#include "tests/stage/results/ResultStageFixture.h"

namespace ccmdresultchilddlgtest {

using namespace result_stage;

constexpr int P = 1;  // 常時満水位 of standard 0

struct Circle {
    double x, y, r, depth;
    double rN, tN, fsN;
    double rQ, tQ, fsQ;
};

// Five circles on each slope: two share the least normal Fs, two more tie on another value.
const Circle kCircles[] = {
    {10.0, 30.0, 20.0, 3.5, 500.0, 400.0, 1.25, 450.0, 420.0, 1.0714},
    {8.0, 31.0, 21.0, 4.0, 480.0, 400.0, 1.2, 440.0, 430.0, 1.0233},
    {8.0, 30.0, 22.0, 4.25, 480.0, 400.0, 1.2, 430.0, 440.0, 0.9773},
    {12.0, 29.0, 19.5, 2.0, 520.0, 380.0, 1.3684, 470.0, 410.0, 1.1463},
    {9.0, 30.0, 20.5, 3.0, 300.0, 260.0, 1.1538, 290.0, 300.0, UNDEF_VALUE},
};

// Builds a case in which only pattern P is filled: five circles on each slope, each on its own
// centre. The second circle of slope 0 is selected, and the page is filled once for slope 0, so
// every test starts from the centres' order.
struct PageFixture {
    CManageCore core;
    std::unique_ptr<CCase> theCase = std::make_unique<CCase>();
    SentMessages messages;
    CCmdResultChildDlg page;
    std::vector<CRepPoint*> circles[2];

    // With quake false the pattern has no earthquake state, which the grey-column test relies on.
    explicit PageFixture(bool quake = true) {
        core.InitCore();
        CCase& c = *theCase;
        c.m_nUse = 1;
        c.m_PrmReference.m_nStandard = 0;
        CALCPATTERN& pattern = *c.m_PrmCalc.GetPattern(0, P);
        pattern.m_nNormal = 1;
        pattern.m_nQuake = quake ? 1 : 0;
        // Required Fs for the colour checks: 1.2 for normal and 1.0 for earthquake. Circle 1's
        // normal 1.2 therefore equals its requirement, and circle 2's earthquake 0.9773 falls
        // below its own.
        pattern.m_dFsNormal = 1.2;
        pattern.m_dFsQuake = 1.0;
        CPrmResult& r = c.m_PrmResult;
        r.SetRounding(core.GetRoundBase());
        for (int side = 0; side < 2; ++side) {
            for (const Circle& k : kCircles) {
                // Slope 1's centres are shifted 100 in x, so the same table gives the two slopes
                // distinct circles.
                CRepPointArray* centre = r.m_Mesh[side].AddCenter(CDPoint(k.x + side * 100.0, k.y));
                CRepPoint source;
                source.radius[P] = k.r;
                source.depth[P] = k.depth;
                // The pointer returned here is the circle that the list, the selection and the
                // fixture's own vector all refer to afterwards.
                CRepPoint* circle = centre->SetRepPointData(&source);
                circle->centre = CDPoint(k.x + side * 100.0, k.y);
                circle->values[CRepPoint::VALUE_R][P][0] = k.rN;
                circle->values[CRepPoint::VALUE_T][P][0] = k.tN;
                circle->values[CRepPoint::VALUE_FS][P][0] = k.fsN;
                circle->values[CRepPoint::VALUE_R][P][1] = k.rQ;
                circle->values[CRepPoint::VALUE_T][P][1] = k.tQ;
                circle->values[CRepPoint::VALUE_FS][P][1] = k.fsQ;
                // Circles go into list P in table order, so an unsorted list reads 0, 1, 2, 3, 4.
                r.m_Mesh[side].lists[P].Add(circle);
                circles[side].push_back(circle);
            }
        }
        // The selection is set twice: on the mesh for pattern P, state 0, and on the circle's own
        // flag. Row 2's check box reads "1" from this.
        r.m_Mesh[0].SetSelect(P, 0, circles[0][1]);
        circles[0][1]->selected[P][0] = 1;
        r.m_ShowKey.pattern = P;
        r.m_ShowKey.side = 0;
        // The page gets its case and core before InitDialog and the first fill.
        page.SetCase(&c);
        page.SetManageCore(&core, P, messages.Sender());
        page.InitDialog();
        page.UpdateList(false);
    }
    CPrmResult& Result() { return theCase->m_PrmResult; }
    // The circles of the slope's list as indices into the table above.
    std::vector<int> Order(int side) {
        std::vector<int> out;
        for (CRepPoint* c : Result().m_Mesh[side].lists[P].GetData())
            out.push_back(static_cast<int>(std::find(circles[side].begin(), circles[side].end(), c) -
                                           circles[side].begin()));
        return out;
    }
    // Rows count from 1. Columns follow the clipboard header: 1 and 2 are the check boxes, 3 to 6
    // are X, Y, R and depth, 7 to 9 are normal R, T and Fs, and 10 to 12 are the same for
    // earthquake.
    CResultListModel& Table() { return *page.Grid()->Model(); }
    std::wstring Text(int col, int row) { return Table().GetCellText(col, row); }
    QColor Fore(int col, int row) { return Table().GetForeColor(col, row); }
    QColor Back(int col, int row) { return Table().GetBackColor(col, row); }
};

TEST(CCmdResultChildDlg, FillsTheRowsWithTheirDecimalsColoursAndMinimum) {
    PageFixture f;
    ASSERT_EQ(f.page.Grid()->GetMaxRows(), 5);
    // Coordinates and radius are shown with 3 decimals, depth with 4, forces with 2 and Fs with 3.
    // Row 5's earthquake Fs is undefined, so its cell is empty.
    EXPECT_EQ(f.Text(3, 1), L"10.000");
    EXPECT_EQ(f.Text(4, 1), L"30.000");
    EXPECT_EQ(f.Text(5, 1), L"20.000");
    EXPECT_EQ(f.Text(6, 1), L"3.5000");
    EXPECT_EQ(f.Text(7, 1), L"500.00");
    EXPECT_EQ(f.Text(8, 1), L"400.00");
    EXPECT_EQ(f.Text(9, 1), L"1.250");
    EXPECT_EQ(f.Text(12, 3), L"0.977");
    EXPECT_EQ(f.Text(12, 5), L"");  // undefined
    // Below the required value red, else blue; 1.2 against 1.2 passes.
    EXPECT_EQ(f.Fore(9, 5), ResultColour(0x0000FF));
    EXPECT_EQ(f.Fore(9, 2), ResultColour(0xFF0000));
    EXPECT_EQ(f.Fore(12, 3), ResultColour(0x0000FF));
    // The least Fs is marked on every row that reaches it.
    EXPECT_EQ(f.Back(9, 5), ResultColour(0x40E6C8));
    EXPECT_EQ(f.Back(9, 2), ResultColour(0xFFFFFF));
    EXPECT_EQ(f.Back(12, 3), ResultColour(0x40E6C8));
    // The selected circle is checked.
    EXPECT_EQ(f.Text(1, 2), L"1");
    EXPECT_EQ(f.Table().GetHeaderText(9, 1), L"常時");
}

TEST(CCmdResultChildDlg, WithoutEarthquakeItsColumnsAreGreyLockedAndEmpty) {
    PageFixture f(false);
    // Column 2 is the earthquake check box, which reads "0"; columns 10 to 12 are its values,
    // which are empty.
    for (int col : {2, 10, 11, 12}) {
        EXPECT_EQ(f.Back(col, 1), ResultColour(0xCFCFCF)) << col;
        EXPECT_EQ(f.Text(col, 1), col == 2 ? L"0" : L"") << col;
    }
    EXPECT_TRUE(f.Table().GetColumnLock(2));
    EXPECT_EQ(f.Back(9, 1), ResultColour(0xFFFFFF));
}

TEST(CCmdResultChildDlg, HeaderClicksSortAscendingThenDescendingWithTiesByPosition) {
    PageFixture f;
    f.page.OnHeaderClick(9, 0);
    EXPECT_EQ(f.page.GetSortMark(9), L"▲");
    EXPECT_EQ(f.page.GetSortMark(12), L" ");
    // 1.1538, then the tie 1.2 of (8, 30) before (8, 31), then 1.25, 1.3684.
    EXPECT_EQ(f.Order(0), (std::vector<int>{4, 2, 1, 0, 3}));
    // The other slope is sorted alike.
    EXPECT_EQ(f.Order(1), (std::vector<int>{4, 2, 1, 0, 3}));
    EXPECT_EQ(f.Text(3, 2), L"8.000");
    EXPECT_EQ(f.Text(4, 2), L"30.000");
    f.page.OnHeaderClick(9, 0);
    EXPECT_EQ(f.page.GetSortMark(9), L"▼");
    // Descending is the exact reverse of ascending, tie included: 1.3684, 1.25, then (8, 31)
    // before (8, 30), then 1.1538.
    EXPECT_EQ(f.Order(0), (std::vector<int>{3, 0, 1, 2, 4}));
    // Another column, then the first again: ascending again.
    f.page.OnHeaderClick(3, 0);
    EXPECT_EQ(f.page.GetSortMark(3), L"▲");
    EXPECT_EQ(f.page.GetSortMark(9), L" ");
    // Sorting by X puts x = 8 first, with the tie broken by y (30 before 31), then 9, 10 and 12.
    EXPECT_EQ(f.Order(0), (std::vector<int>{2, 1, 4, 0, 3}));
    // Going back to a column after another one starts again at ascending, not at the direction it
    // last had.
    f.page.OnHeaderClick(9, 0);
    EXPECT_EQ(f.page.GetSortMark(9), L"▲");
    EXPECT_EQ(f.Order(0), (std::vector<int>{4, 2, 1, 0, 3}));
    EXPECT_EQ(f.page.GetSortColumn(), 9);
    // The status line tells which slope is being sorted, then clears.
    EXPECT_GE(f.messages.Count(ResultMessage::UM_STATUS_TEXT), 3);
    EXPECT_GE(f.messages.Count(ResultMessage::UM_REDRAW), 1);
}

TEST(CCmdResultChildDlg, TheCornerRemovesTheSort) {
    PageFixture f;
    // With filterInvalid at 0, the list keeps all five circles, including circle 4, whose
    // earthquake Fs is undefined.
    f.Result().m_ShowKey.filterInvalid = 0;
    f.page.OnHeaderClick(9, 0);
    // Column 0 is the corner; clicking it sets the sort column to 0 and clears every mark.
    f.page.OnHeaderClick(0, 0);
    EXPECT_EQ(f.page.GetSortColumn(), 0);
    for (int col = 1; col <= 12; ++col)
        EXPECT_EQ(f.page.GetSortMark(col), L" ") << col;
    // The list in the order the filter builds it: the centres' order.
    EXPECT_EQ(f.Order(0), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(CCmdResultChildDlg, ARowMoveSelectsItsCircle) {
    PageFixture f;
    // Moving from row 1 to row 4 in the unsorted list shows circle 3 and its slip line for pattern
    // P.
    f.page.OnLeaveCell(3, 1, 3, 4);
    EXPECT_EQ(f.Result().m_pShowPoint, f.circles[0][3]);
    EXPECT_EQ(f.Result().m_pShowLine, &f.circles[0][3]->slipLines[P]);
    // Moving to row 0, the header, leaves the shown circle unchanged.
    f.page.OnLeaveCell(3, 4, 3, 0);
    EXPECT_EQ(f.Result().m_pShowPoint, f.circles[0][3]);
}

TEST(CCmdResultChildDlg, ClipboardTextHasTheHeaderLinesAndTheShownTexts) {
    PageFixture f;
    // The selected normal circle shows as ○ in the first field, and an undefined Fs as an empty
    // last field.
    EXPECT_EQ(
        f.page.GetClipboardText(),
        L"選択\t\t \t\t\t\t常時\t\t\t地震時\t\t\t\n"
        L"常時\t地震時\t中心 X(m)\t中心 Y(m)\t半径 R(m)\t深度 (m)\t抵抗力 (kN/m)\t滑動力 (kN/m)\t安全率 Fs\t"
        L"抵抗力 (kN/m)\t滑動力 (kN/m)\t安全率 Fs\n"
        L"\t\t10.000\t30.000\t20.000\t3.5000\t500.00\t400.00\t1.250\t450.00\t420.00\t1.071\n"
        L"○\t\t8.000\t31.000\t21.000\t4.0000\t480.00\t400.00\t1.200\t440.00\t430.00\t1.023\n"
        L"\t\t8.000\t30.000\t22.000\t4.2500\t480.00\t400.00\t1.200\t430.00\t440.00\t0.977\n"
        L"\t\t12.000\t29.000\t19.500\t2.0000\t520.00\t380.00\t1.368\t470.00\t410.00\t1.146\n"
        L"\t\t9.000\t30.000\t20.500\t3.0000\t300.00\t260.00\t1.154\t290.00\t300.00\t\n");
    // An empty list: the two header lines alone.
    f.Result().m_Mesh[0].lists[P].RemoveAll();
    // Refilling after RemoveAll gives no rows, so only the two header lines, each ending in a
    // newline, remain.
    f.page.UpdateList(false);
    EXPECT_EQ(f.page.Grid()->GetMaxRows(), 0);
    const std::wstring text = f.page.GetClipboardText();
    EXPECT_EQ(std::count(text.begin(), text.end(), L'\n'), 2);
}

TEST(CCmdResultChildDlg, TheLiquefactionPatternHasItsOwnHeaders) {
    PageFixture f;
    // Pattern 4 gets no circles from the fixture, so this page has only headers. With normal off,
    // columns 7 to 9 read "－", and the earthquake heading becomes 液状化時 on the clipboard.
    CALCPATTERN& liquefaction = *f.theCase->m_PrmCalc.GetPattern(0, 4);
    liquefaction.m_nNormal = 0;
    liquefaction.m_nQuake = 3;
    f.Result().m_ShowKey.pattern = 4;
    f.page.UpdateList(false);
    EXPECT_EQ(f.Table().GetHeaderText(1, 2).substr(0, 1), L"－");
    EXPECT_EQ(f.Table().GetHeaderText(7, 1), L"－");
    EXPECT_EQ(f.Table().GetHeaderText(10, 1), L"地震時");
    EXPECT_EQ(f.page.GetClipboardText(),
              L"選択\t\t \t\t\t\t\t\t\t液状化時\t\t\t\n"
              L"-\t液状化時\t中心 X(m)\t中心 Y(m)\t半径 R(m)\t深度 (m)\t-\t-\t-\t抵抗力 (kN/m)\t滑動力 "
              L"(kN/m)\t安全率 Fs\n");
}

}  // namespace ccmdresultchilddlgtest
