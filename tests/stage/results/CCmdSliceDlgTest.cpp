// The slice information dialog on a hand-worked circle: the straight slip through the 1:2 slope
// of the slice tests cuts a triangle of area 40 into two slices, whose values follow by hand.
#include <gtest/gtest.h>

#include <cmath>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/stability/CCalcDriver.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/NumberText.h"
#include "stage/results/CCmdResultDlg.h"
#include "stage/results/CCmdSliceDlg.h"
#include "tests/core/stability/SliceSectionFixture.h"
#include "tests/stage/results/ResultStageFixture.h"

namespace ccmdslicedlgtest {

using namespace result_stage;

// Used both to turn the soil angle from degrees into radians in HandForces and to turn the slope
// angle into degrees for the α column.
constexpr double kPi = 3.14159265358979323846;

// One circle (the straight slip) listed for every pattern of the upstream and downstream slope.
struct SliceDocument {
    CManageCore core;
    CCase* theCase = nullptr;
    CRepPoint circle;
    SentMessages messages;
    explicit SliceDocument(int pattern, int liquefactionQuake = 1) {
        core.InitCore();
        theCase = core.m_CaseArray.GetActiveCase();
        std::unique_ptr<CPrmResult> data = MakeSlope();
        // Pattern 4 of the first set gets its quake setting before the data is copied into the
        // case; the liquefaction test passes 2 here, and every other test keeps the default 1.
        data->m_Calc.GetPattern(0, 4)->m_nQuake = liquefactionQuake;
        theCase->m_PrmResult.Copy(data.get());
        const CCompoundLine slip = StraightSlip();
        // The same slip is given to every pattern, so the circle has it whatever pattern is shown.
        for (int p = 0; p < CRepPoint::PATTERN_COUNT; ++p)
            circle.slipLines[p].Copy(&slip);
        // The circle goes into both sides' lists for the chosen pattern only, which lets a dialog
        // opened on side 0 or side 1 find it.
        for (int side = 0; side < 2; ++side)
            theCase->m_PrmResult.m_Mesh[side].lists[pattern].Add(&circle);
        // The dialog reads the shown pattern from this key, so it must match the list the circle
        // was added to.
        theCase->m_PrmResult.m_ShowKey.pattern = pattern;
    }
    // The body runs before the members circle and core are destroyed, so every list of both sides
    // is emptied first and core's teardown meets none of the entries added from circle.
    ~SliceDocument() {
        for (auto& mesh : theCase->m_PrmResult.m_Mesh)
            for (auto& list : mesh.lists)
                list.RemoveAll();
    }
};

// The hand values of the two slices (b 16 and 10, heights 0 - 40/13 - 0) and of their total.
struct Hand {
    double b, h1, h2, a;
};
// The slip falls 8 over 26 across a triangle of height 40/13 at x = 16, so its area is 0.5 × 26 ×
// 40/13 = 40. Slice 1 is 0.5 × 16 × 40/13 = 320/13 and slice 2 is 0.5 × 10 × 40/13 = 200/13, which
// sum back to 40.
const Hand kSlices[2] = {{16.0, 0.0, 40.0 / 13.0, 320.0 / 13.0}, {10.0, 40.0 / 13.0, 0.0, 200.0 / 13.0}};
// The total row keeps only the width and the area; its heights are zero here and are never
// compared, since that row shows them blank.
const Hand kTotal = {26.0, 0.0, 0.0, 40.0};

struct Forces {
    double l, w, n, t, s, we, ne, te, sq;
};
// Works out the expected values of one slice on the slip angle α = atan(8/26). The slip length is
// l = b / cos α, so the whole slip is sqrt(26² + 8²) ≈ 27.203. W is split into N and T, and the
// shear S is N tanφ + c l. The quake values split We the other way, with Ne taken off N in sq.
Forces HandForces(const Hand& h) {
    SlopeSoil soil;
    const double alpha = std::atan2(8.0, 26.0);
    const double tanPhi = std::tan(soil.phi * kPi / 180.0);
    Forces f;
    f.l = h.b / std::cos(alpha);
    f.w = soil.gammaT * h.a;
    f.n = f.w * std::cos(alpha);
    f.t = f.w * std::sin(alpha);
    f.s = f.n * tanPhi + soil.c * f.l;
    f.we = h.a * soil.gammaT * 0.5 * soil.kh;
    f.ne = f.we * std::sin(alpha);
    f.te = f.we * std::cos(alpha);
    f.sq = (f.n - f.ne) * tanPhi + soil.c * f.l;
    return f;
}

std::wstring F(double v, int decimals) {
    return FormatFixed(v, decimals);
}

// Sets the grid's current column as a side effect, because GetColHidden reports on that column.
bool Hidden(CSpreadGrid* grid, int column) {
    grid->Col = column;
    return grid->GetColHidden();
}

TEST(CCmdSliceDlg, TablesShowTheHandWorkedSlicesAndTotals) {
    SliceDocument doc(1);
    // The arguments after the parent are the side, the position and the initial state, as the
    // print and zoom tests bear out.
    CCmdSliceDlg dlg(&doc.core, nullptr, 0, 1, 0, doc.messages.Sender());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("スライス情報"));
    CSpreadGrid* normal = dlg.NormalTable();
    CSpreadGrid* quake = dlg.QuakeTable();
    // Three rows: the two slices and the total.
    ASSERT_EQ(normal->GetMaxRows(), 3);
    ASSERT_EQ(quake->GetMaxRows(), 3);
    EXPECT_TRUE(dlg.StateRadio(0)->isChecked());
    EXPECT_FALSE(normal->isHidden());
    EXPECT_TRUE(quake->isHidden());
    // atan2(8, 26) is about 17.10°, and it is the same for both slices because the slip is
    // straight.
    const double alphaDeg = std::atan2(8.0, 26.0) * 180.0 / kPi;
    for (int k = 0; k < 3; ++k) {
        const int row = k + 1;
        const Hand& h = k < 2 ? kSlices[k] : kTotal;
        const Forces f = HandForces(h);
        if (k < 2) {
            EXPECT_EQ(GridGetText(normal, CSpreadGrid::HEADER, row), std::to_wstring(row));
            EXPECT_EQ(GridGetText(normal, 1, row), F(h.h1, 3));
            EXPECT_EQ(GridGetText(normal, 2, row), F(h.h2, 3));
            EXPECT_EQ(GridGetText(normal, 5, row), F(alphaDeg, 3));
            EXPECT_EQ(GridGetText(normal, 6, row), L"");  // no water
            EXPECT_EQ(GridGetText(normal, 7, row), L"10.00");
            EXPECT_EQ(GridGetText(normal, 8, row), L"30.0");
        } else {
            // The total row leaves every per-slice column empty and greys it with 0xCF.
            EXPECT_EQ(GridGetText(normal, CSpreadGrid::HEADER, row), L"計");
            for (int c : {1, 2, 5, 6, 7, 8}) {
                EXPECT_EQ(GridGetText(normal, c, row), L"") << c;
                EXPECT_EQ(GridGetBackColor(normal, c, row), QColor(0xCF, 0xCF, 0xCF)) << c;
            }
        }
        // Width, slip length and the force columns are filled for the total row as well. They are
        // sums of the slices; for example the widths give 16 + 10 = 26.
        EXPECT_EQ(GridGetText(normal, 3, row), F(h.b, 3));
        EXPECT_EQ(GridGetText(normal, 4, row), F(f.l, 3));
        EXPECT_EQ(GridGetText(normal, 9, row), F(f.w, 2));
        EXPECT_EQ(GridGetText(normal, 11, row), F(f.n, 2));  // N - U with U = 0
        EXPECT_EQ(GridGetText(normal, 14, row), F(f.s, 2));
        EXPECT_EQ(GridGetText(normal, 15, row), F(f.t, 2));
        // In the earthquake table We takes column 11, which pushes N - U to 12. Its S at 16 uses
        // sq, whose normal force has Ne removed.
        EXPECT_EQ(GridGetText(quake, 11, row), F(f.we, 2));
        EXPECT_EQ(GridGetText(quake, 14, row), F(f.ne, 2));
        EXPECT_EQ(GridGetText(quake, 16, row), F(f.sq, 2));
        EXPECT_EQ(GridGetText(quake, 17, row), F(f.t, 2));
        EXPECT_EQ(GridGetText(quake, 18, row), F(f.te, 2));
    }
    // Not the completion pattern: N - U shown, N and U hidden; no W' upstream at full water.
    EXPECT_FALSE(Hidden(normal, 11));
    EXPECT_TRUE(Hidden(normal, 12));
    EXPECT_TRUE(Hidden(normal, 13));
    EXPECT_TRUE(Hidden(normal, 10));
    // These are the earthquake table's own columns: N - U at 12, N at 13 and U at 15.
    EXPECT_FALSE(Hidden(quake, 12));
    EXPECT_TRUE(Hidden(quake, 13));
    EXPECT_TRUE(Hidden(quake, 15));
    EXPECT_TRUE(Hidden(quake, 10));

    // The clipboard text of the normal table, then of the earthquake table.
    std::wstring expected =
        L"No\tすべり高さ\tすべり高さ\tスライス幅\tすべり長\tすべり角\t水位高\tC\tφ\t重量\tN-"
        L"U\t抵抗力\t滑動力\n"
        L" \t左側(m)\t右側(m)\tb (m)\tl (m)\tα (°)\thw (m)\t(kN/m2)\t(°)\tW (kN/m)\t(kN/m)\tS (kN/m)\tT "
        L"(kN/m)\n";
    // The first header line ends in a blank-titled cell that sits over the Te column.
    std::wstring expectedQuake =
        L"No\tすべり高さ\tすべり高さ\tスライス幅\tすべり長\tすべり角\t水位高\tC\tφ\t重量\t地震慣性力\tN-"
        L"U\t垂直分力\t"
        L"抵抗力\t滑動力\t \n"
        L" \t左側(m)\t右側(m)\tb (m)\tl (m)\tα (°)\thw (m)\t(kN/m2)\t(°)\tW (kN/m)\tWe (kN/m)\t(kN/m)\tNe "
        L"(kN/m)\tS (kN/m)\tT (kN/m)\tTe (kN/m)\n";
    for (int k = 0; k < 3; ++k) {
        const Hand& h = k < 2 ? kSlices[k] : kTotal;
        const Forces f = HandForces(h);
        // The copied slice rows put "-" where the grid leaves the water height empty. The total
        // row is labelled differently from the grid header and leaves blank the heights, α, hw, C
        // and φ.
        const std::wstring head = k < 2 ? std::to_wstring(k + 1) + L"\t" + F(h.h1, 3) + L"\t" + F(h.h2, 3) +
                                              L"\t" + F(h.b, 3) + L"\t" + F(f.l, 3) + L"\t" + F(alphaDeg, 3) +
                                              L"\t-\t10.00\t30.0"
                                        : L"合計\t\t\t" + F(h.b, 3) + L"\t" + F(f.l, 3) + L"\t\t\t\t";
        expected +=
            head + L"\t" + F(f.w, 2) + L"\t" + F(f.n, 2) + L"\t" + F(f.s, 2) + L"\t" + F(f.t, 2) + L"\n";
        expectedQuake += head + L"\t" + F(f.w, 2) + L"\t" + F(f.we, 2) + L"\t" + F(f.n, 2) + L"\t" +
                         F(f.ne, 2) + L"\t" + F(f.sq, 2) + L"\t" + F(f.t, 2) + L"\t" + F(f.te, 2) + L"\n";
    }
    EXPECT_EQ(dlg.GetCopyText(), expected);
    // Clicking the radio swaps the visible table and also changes the case: the draw mode goes to
    // 1 and the shown slice list becomes the driver's list for pattern 1 in state 1.
    dlg.StateRadio(1)->click();
    EXPECT_EQ(dlg.GetShownState(), 1);
    EXPECT_TRUE(normal->isHidden());
    EXPECT_FALSE(quake->isHidden());
    EXPECT_EQ(doc.theCase->m_PrmResult.m_ShowKey.GetDrawMode(), 1);
    EXPECT_EQ(doc.theCase->m_PrmResult.m_pSliceInfo, dlg.Driver()->GetSliceList(1, 1));
    EXPECT_EQ(dlg.GetCopyText(), expectedQuake);
    // No load acts: the load table stays closed; the liquefaction table is for that pattern only.
    EXPECT_TRUE(dlg.Button(7102)->isEnabled());
    EXPECT_TRUE(dlg.Button(7103)->isEnabled());
    EXPECT_FALSE(dlg.Button(7104)->isEnabled());
    EXPECT_FALSE(dlg.Button(7105)->isEnabled());
}

// Pattern 0 is the completion pattern.
TEST(CCmdSliceDlg, CompletionPatternShowsNAndUAndDownstreamShowsWdash) {
    {
        SliceDocument doc(0);
        CCmdSliceDlg dlg(&doc.core, nullptr, 0, 1, 0, doc.messages.Sender());
        CSpreadGrid* normal = dlg.NormalTable();
        EXPECT_TRUE(Hidden(normal, 11));
        EXPECT_FALSE(Hidden(normal, 12));
        EXPECT_FALSE(Hidden(normal, 13));
        EXPECT_TRUE(Hidden(dlg.QuakeTable(), 12));
        EXPECT_FALSE(Hidden(dlg.QuakeTable(), 13));
        EXPECT_FALSE(Hidden(dlg.QuakeTable(), 15));
        const Forces f = HandForces(kTotal);
        EXPECT_EQ(GridGetText(normal, 12, 3), F(f.n, 2));
        // With no water, U is 0.00 in the total row.
        EXPECT_EQ(GridGetText(normal, 13, 3), F(0.0, 2));
        const std::wstring copy = dlg.GetCopyText();
        EXPECT_EQ(copy.substr(0, copy.find(L'\n')),
                  L"No\tすべり高さ\tすべり高さ\tスライス幅\tすべり長\tすべり角\t水位高\tC\tφ\t重量\t法線力\t"
                  L"間隙水圧\t抵抗力\t"
                  L"滑動力");
        EXPECT_NE(copy.find(L"\tN (kN/m)\tU (kN/m)\tS (kN/m)"), std::wstring::npos);
    }
    {
        // Downstream with the saturated weight: W' is shown and copied.
        SliceDocument doc(1);
        // Side 1 is the downstream side, where the W' column (10) is shown and copied next to W.
        CCmdSliceDlg dlg(&doc.core, nullptr, 1, 1, 0, doc.messages.Sender());
        EXPECT_FALSE(Hidden(dlg.NormalTable(), 10));
        const std::wstring copy = dlg.GetCopyText();
        EXPECT_NE(copy.find(L"\tφ\t重量\t重量\tN-U"), std::wstring::npos);
        EXPECT_NE(copy.find(L"\tW (kN/m)\tW' (kN/m)\t(kN/m)"), std::wstring::npos);
    }
}

TEST(CCmdSliceDlg, LiquefactionPatternUsesTheNormalTableForItsEarthquakeState) {
    // Pattern 4 is built with quake setting 2.
    SliceDocument doc(4, 2);
    CCmdSliceDlg dlg(&doc.core, nullptr, 0, 1, 0, doc.messages.Sender());
    CSpreadGrid* normal = dlg.NormalTable();
    ASSERT_EQ(normal->GetMaxRows(), 3);
    EXPECT_FALSE(normal->isHidden());
    EXPECT_TRUE(dlg.QuakeTable()->isHidden());
    // In state 0 every row is hidden, so the copy text holds only its two header lines.
    for (int r = 1; r <= 3; ++r) {
        normal->Row = r;
        EXPECT_TRUE(normal->GetRowHidden()) << r;
    }
    EXPECT_FALSE(dlg.Button(7105)->isEnabled());
    const std::wstring copy = dlg.GetCopyText();
    EXPECT_EQ(std::count(copy.begin(), copy.end(), L'\n'), 2);
    // In state 1 the rows appear in the normal table, with the earthquake-state slice list. The
    // copy text then has 5 lines: two headers and three rows.
    dlg.StateRadio(1)->click();
    normal->Row = 1;
    EXPECT_FALSE(normal->GetRowHidden());
    EXPECT_TRUE(dlg.Button(7105)->isEnabled());
    EXPECT_EQ(dlg.ShownList(), dlg.Driver()->GetSliceList(4, 1));
    // The values are those of the earthquake state, without inertia forces.
    EXPECT_EQ(GridGetText(normal, 9, 3), F(HandForces(kTotal).w, 2));
    const std::wstring quakeCopy = dlg.GetCopyText();
    EXPECT_EQ(std::count(quakeCopy.begin(), quakeCopy.end(), L'\n'), 5);
    EXPECT_EQ(quakeCopy.find(L"地震慣性力"), std::wstring::npos);
}

TEST(CCmdSliceDlg, ZoomAndCloseRestoreTheViewAndTheDrawMode) {
    SliceDocument doc(1);
    CCase& c = *doc.theCase;
    // Gives the view a size and extent so that zooming has something to move.
    c.m_ViewInfo.m_rcClient = CRect(0, 0, 800, 600);
    c.m_ViewInfo.m_rcLogical = CRect(-100, -100, 100, 100);
    // Auto zoom starts off and the draw mode at 0, so the test can check which of them the dialog
    // puts back on close.
    doc.core.m_Reg.m_RefDraw.m_nAutoZoom = 0;
    c.m_PrmResult.m_ShowKey.SetDrawMode(0);
    CViewInfo before;
    before.Copy(&c.m_ViewInfo);
    {
        // Opening in state 1 switches the draw mode at once.
        CCmdSliceDlg dlg(&doc.core, nullptr, 0, 1, 1, doc.messages.Sender());
        EXPECT_TRUE(dlg.StateRadio(1)->isChecked());
        EXPECT_EQ(c.m_PrmResult.m_ShowKey.GetDrawMode(), 1);
        EXPECT_FALSE(dlg.ZoomCheck()->isChecked());
        const int redraws = doc.messages.Count(ResultMessage::UM_REDRAW);
        dlg.ZoomCheck()->click();
        EXPECT_EQ(doc.core.m_Reg.m_RefDraw.m_nAutoZoom, 1);
        // Turning zoom on changes the scroll, saves the setting and sends exactly one redraw;
        // turning it off brings the scroll back.
        EXPECT_NE(c.m_ViewInfo.m_ptScroll.x, before.m_ptScroll.x);
        EXPECT_EQ(doc.messages.Count(ResultMessage::UM_REDRAW), redraws + 1);
        dlg.ZoomCheck()->click();
        EXPECT_EQ(c.m_ViewInfo.m_ptScroll.x, before.m_ptScroll.x);
        // Zoom is left on before closing, to show that closing restores the view anyway while the
        // auto-zoom setting stays 1.
        dlg.ZoomCheck()->click();
        EXPECT_NE(c.m_PrmResult.m_pSliceInfo, nullptr);
        dlg.accept();
    }
    // Closing brings the view, the state and the shown slices back; the zoom setting stays.
    EXPECT_EQ(c.m_ViewInfo.m_ptScroll.x, before.m_ptScroll.x);
    EXPECT_EQ(c.m_ViewInfo.m_dZoom, before.m_dZoom);
    EXPECT_EQ(c.m_PrmResult.m_ShowKey.GetDrawMode(), 0);
    EXPECT_EQ(c.m_PrmResult.m_pSliceInfo, nullptr);
    EXPECT_EQ(doc.core.m_Reg.m_RefDraw.m_nAutoZoom, 1);
}

TEST(CCmdSliceDlg, NoCircleGivesEmptyTablesAndDisabledButtons) {
    SliceDocument doc(1);
    // Position 0 matches no circle, so both tables have no rows.
    CCmdSliceDlg dlg(&doc.core, nullptr, 0, 0, 0, doc.messages.Sender());
    EXPECT_EQ(dlg.NormalTable()->GetMaxRows(), 0);
    EXPECT_EQ(dlg.QuakeTable()->GetMaxRows(), 0);
    for (int id : {7101, 7102, 7103, 7104, 7105})
        EXPECT_FALSE(dlg.Button(id)->isEnabled()) << id;
    dlg.OnSliceGrid();  // does nothing
    EXPECT_EQ(doc.theCase->m_PrmResult.m_pSliceInfo, nullptr);
}

TEST(CCmdSliceDlg, PrintHandsTheCircleToTheRegisteredPrintSelection) {
    SliceDocument doc(1);
    SlicePrintContext seen;
    int calls = 0;
    // SetSlicePrint is called on the class rather than on a dialog. The lambda captures locals by
    // reference, so it is cleared again before they go out of scope.
    CCmdSliceDlg::SetSlicePrint([&](const SlicePrintContext& c) {
        seen = c;
        ++calls;
    });
    {
        // Scoped so the dialog is destroyed before the registration is cleared.
        CCmdSliceDlg dlg(&doc.core, nullptr, 1, 1, 0, doc.messages.Sender());
        EXPECT_TRUE(dlg.Button(7101)->isEnabled());
        dlg.Button(7101)->click();
    }
    CCmdSliceDlg::SetSlicePrint(nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen.side, 1);
    EXPECT_EQ(seen.position, 1);
    EXPECT_EQ(seen.activeCase, doc.theCase);
    // With no print callback registered, the print button of a new dialog is disabled.
    CCmdSliceDlg dlg(&doc.core, nullptr, 1, 1, 0, doc.messages.Sender());
    EXPECT_FALSE(dlg.Button(7101)->isEnabled());
}

TEST(CCmdSliceDlg, CompletionPatternClipboardTextsOfBothStates) {
    SliceDocument doc(0);
    CCmdSliceDlg dlg(&doc.core, nullptr, 0, 1, 0, doc.messages.Sender());
    const double alphaDeg = std::atan2(8.0, 26.0) * 180.0 / kPi;
    std::wstring normal =
        L"No\tすべり高さ\tすべり高さ\tスライス幅\tすべり長\tすべり角\t水位高\tC\tφ\t重量\t法線力\t間隙水圧\t"
        L"抵抗力\t滑動力\n"
        L" \t左側(m)\t右側(m)\tb (m)\tl (m)\tα (°)\thw (m)\t(kN/m2)\t(°)\tW (kN/m)\tN (kN/m)\tU (kN/m)\tS "
        L"(kN/m)\tT (kN/m)\n";
    std::wstring quake =
        L"No\tすべり高さ\tすべり高さ\tスライス幅\tすべり長\tすべり角\t水位高\tC\tφ\t重量\t地震慣性力\t法線力"
        L"\t垂直分力\t"
        L"間隙水圧\t抵抗力\t滑動力\t \n"
        L" \t左側(m)\t右側(m)\tb (m)\tl (m)\tα (°)\thw (m)\t(kN/m2)\t(°)\tW (kN/m)\tWe (kN/m)\tN (kN/m)\tNe "
        L"(kN/m)\tU (kN/m)\tS (kN/m)\tT (kN/m)\tTe (kN/m)\n";
    for (int k = 0; k < 3; ++k) {
        const Hand& h = k < 2 ? kSlices[k] : kTotal;
        const Forces f = HandForces(h);
        const std::wstring head = k < 2 ? std::to_wstring(k + 1) + L"\t" + F(h.h1, 3) + L"\t" + F(h.h2, 3) +
                                              L"\t" + F(h.b, 3) + L"\t" + F(f.l, 3) + L"\t" + F(alphaDeg, 3) +
                                              L"\t-\t10.00\t30.0"
                                        : L"合計\t\t\t" + F(h.b, 3) + L"\t" + F(f.l, 3) + L"\t\t\t\t";
        // In the completion pattern N and U replace N - U in both states, with U copied as 0.00
        // since there is no water.
        normal += head + L"\t" + F(f.w, 2) + L"\t" + F(f.n, 2) + L"\t0.00\t" + F(f.s, 2) + L"\t" + F(f.t, 2) +
                  L"\n";
        quake += head + L"\t" + F(f.w, 2) + L"\t" + F(f.we, 2) + L"\t" + F(f.n, 2) + L"\t" + F(f.ne, 2) +
                 L"\t0.00\t" + F(f.sq, 2) + L"\t" + F(f.t, 2) + L"\t" + F(f.te, 2) + L"\n";
    }
    EXPECT_EQ(dlg.GetCopyText(), normal);
    dlg.StateRadio(1)->click();
    EXPECT_EQ(dlg.GetCopyText(), quake);
}

}  // namespace ccmdslicedlgtest
