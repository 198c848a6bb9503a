// The slice table of the straight slip along a bentonite sheet: the slices of the two wedges and
// their sums worked by hand, the earthquake layout with and without Ne, the surcharge note, the
// empty tables, the clipboard text and what closing puts back.
#include <gtest/gtest.h>

#include <QLabel>
#include <QRadioButton>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/results/CCmdResultBentoniteSliceDlg.h"
#include "stage/results/CCmdResultChildDlg.h"
#include "tests/core/results/SheetBodyCase.h"
#include "tests/stage/results/ResultStageFixture.h"

namespace ccmdresultbentoniteslicedlgtest {

using namespace result_stage;

// Each test gets a fresh core whose active case holds the sheet body, with the bentonite straight
// slip computed and pattern 0 shown in draw mode 0.
class SliceTableTest : public testing::Test {
protected:
    void SetUp() override {
        core.InitCore();
        Case().m_nUse = 1;
        sheet_body::FillSheetBody(Result());
        // Tests that change the slip line or the load after this still see their changes, because
        // the dialog builds its slices from the case when it opens.
        Result().CalcAnteiFixBentonite();
        Result().m_ShowKeyBentonite.pattern = 0;
        Result().m_ShowKeyBentonite.SetDrawMode(0);
    }
    CCase& Case() { return *core.m_CaseArray.GetActiveCase(); }
    CPrmResult& Result() { return Case().m_PrmResult; }
    // row picks the result and state picks the table, 0 normal and 1 earthquake; a negative row
    // leaves both tables empty.
    std::unique_ptr<CCmdResultBentoniteSliceDlg> Open(int row, int state) {
        return std::make_unique<CCmdResultBentoniteSliceDlg>(&core, &Case(), row, state, messages.Sender());
    }
    std::vector<std::wstring> Row(CSpreadGrid* grid, int row) {
        std::vector<std::wstring> cells;
        for (int c = 1; c <= grid->GetMaxCols(); ++c)
            cells.push_back(GridGetText(grid, c, row));
        return cells;
    }
    // C and Phi format the sheet body's 10 and 30 with the digits of codes 131 and 161, so the
    // expected cells follow the configured rounding.
    std::wstring C() { return FormatFixed(10.0, core.GetRoundBase()->Digit(131)); }
    std::wstring Phi() { return FormatFixed(30.0, core.GetRoundBase()->Digit(161)); }

    CManageCore core;
    SentMessages messages;
};

TEST(CCmdResultBentoniteSliceDlg, WedgesAndForcesOfOneSlice) {
    // |α| from 0.001 degrees on drives the mass; 0.0005 lies flat.
    EXPECT_FALSE(CCmdResultBentoniteSliceDlg::IsActive(0.0005));
    EXPECT_FALSE(CCmdResultBentoniteSliceDlg::IsActive(0.0));
    EXPECT_TRUE(CCmdResultBentoniteSliceDlg::IsActive(0.001));
    EXPECT_TRUE(CCmdResultBentoniteSliceDlg::IsActive(-0.001));
    // 252 × cos 26.565° = 225.3956 -> 225.40; 252 × sin 26.565° × 0.075 = 8.4523 -> 8.45
    EXPECT_DOUBLE_EQ(CCmdResultBentoniteSliceDlg::NormalForce(252.0, sheet_body::kTheta), 225.40);
    EXPECT_DOUBLE_EQ(CCmdResultBentoniteSliceDlg::SeismicNormalForce(252.0, sheet_body::kTheta, 0.075), 8.45);
    // 10 × cos 60° = 5.000000000000001 -> 5.00; the half up of 0.125 is 0.13.
    EXPECT_DOUBLE_EQ(CCmdResultBentoniteSliceDlg::NormalForce(10.0, 60.0), 5.0);
    EXPECT_DOUBLE_EQ(CCmdResultBentoniteSliceDlg::NormalForce(0.125, 0.0), 0.13);
    // An undefined weight is passed through as UNDEF_VALUE instead of being multiplied.
    EXPECT_EQ(CCmdResultBentoniteSliceDlg::NormalForce(UNDEF_VALUE, 10.0), UNDEF_VALUE);
    // A flat base has sin 0°, so Ne is exactly 0.
    EXPECT_EQ(CCmdResultBentoniteSliceDlg::SeismicNormalForce(10.0, 0.0, 0.075), 0.0);
}

TEST_F(SliceTableTest, NormalStateShowsTheTwoWedgesAndTheirSums) {
    auto dlg = Open(0, 0);
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("スライス情報 (完成直後)"));
    CSpreadGrid* grid = dlg->ShownGrid();
    // The normal state shows the normal grid and hides the earthquake grid.
    ASSERT_EQ(grid, dlg->NormalGrid());
    EXPECT_TRUE(dlg->QuakeGrid()->isHidden());
    EXPECT_EQ(GridGetText(grid, 11, CSpreadGrid::HEADER), L"垂直抗力\nN\n(kN/m)");
    // Two slices, then the passive and the active sum.
    ASSERT_EQ(grid->GetMaxRows(), 4);
    std::vector<std::wstring> flat = Row(grid, 1);
    flat[6] = L"";  // the water height is not the subject here
    EXPECT_EQ(flat, (std::vector<std::wstring>{L"受働", L"0.000", L"1.000", L"2.000", L"2.000", L"0.000", L"",
                                               C(), Phi(), L"18.00", L"18.00"}));
    std::vector<std::wstring> sloped = Row(grid, 2);
    sloped[6] = L"";
    // l = √(14² + 7²) = 15.6525; α = atan 0.5 = 26.565°; N = 252 cos α = 225.40
    EXPECT_EQ(sloped, (std::vector<std::wstring>{L"主働", L"1.000", L"1.000", L"14.000", L"15.652", L"26.565",
                                                 L"", C(), Phi(), L"252.00", L"225.40"}));
    // Sum rows leave the per-slice columns blank and add only b, l, W and N; with one passive
    // slice, row 3 repeats the values of row 1.
    EXPECT_EQ(Row(grid, 3), (std::vector<std::wstring>{L"受働", L"", L"", L"2.000", L"2.000", L"", L"", L"",
                                                       L"", L"18.00", L"18.00"}));
    // The active wedge: the whole width and length less the passive ones.
    EXPECT_EQ(Row(grid, 4), (std::vector<std::wstring>{L"主働", L"", L"", L"14.000", L"15.652", L"", L"", L"",
                                                       L"", L"252.00", L"225.40"}));
    // The first sum row carries the 計 header; its blank columns are grey and its summed ones take
    // the value colour.
    EXPECT_EQ(GridGetText(grid, CSpreadGrid::HEADER, 3), L"計");
    EXPECT_EQ(GridGetBackColor(grid, 2, 3), ResultColour(CCmdResultBentoniteSliceDlg::GREY));
    EXPECT_EQ(GridGetBackColor(grid, 4, 3), ResultColour(CCmdResultBentoniteSliceDlg::VALUE_COLOUR));
    EXPECT_TRUE(dlg->Note()->isHidden());
    // The view draws the shown slices; the key's state follows the table.
    EXPECT_NE(Result().m_pSliceInfo, nullptr);
    EXPECT_EQ(Result().m_ShowKeyBentonite.GetDrawMode(), 0);
}

TEST_F(SliceTableTest, EarthquakeStateAddsNeAndItsSums) {
    // Opening in state 1 checks the earthquake radio and sets the key's draw mode to 1.
    auto dlg = Open(0, 1);
    CSpreadGrid* grid = dlg->ShownGrid();
    ASSERT_EQ(grid, dlg->QuakeGrid());
    EXPECT_TRUE(dlg->StateRadio(1)->isChecked());
    EXPECT_EQ(Result().m_ShowKeyBentonite.GetDrawMode(), 1);
    EXPECT_FALSE(grid->isColumnHidden(11));
    EXPECT_EQ(GridGetText(grid, 12, CSpreadGrid::HEADER), L"Ne\n(kN/m)");
    // k = 50 / 100 × 0.15 = 0.075: Ne = 252 sin α × k = 8.45; the flat slice none.
    EXPECT_EQ(GridGetText(grid, 12, 1), L"0.00");
    EXPECT_EQ(GridGetText(grid, 12, 2), L"8.45");
    EXPECT_EQ(GridGetText(grid, 12, 3), L"0.00");
    EXPECT_EQ(GridGetText(grid, 12, 4), L"8.45");
    EXPECT_EQ(GridGetText(grid, 11, 4), L"225.40");

    // Back to the normal state: the other grid, the other list, the key's state.
    const CSliceList* quakeList = Result().m_pSliceInfo;
    dlg->StateRadio(0)->click();
    EXPECT_EQ(dlg->ShownGrid(), dlg->NormalGrid());
    EXPECT_NE(Result().m_pSliceInfo, quakeList);
    EXPECT_EQ(Result().m_ShowKeyBentonite.GetDrawMode(), 0);
}

TEST_F(SliceTableTest, AnEarthquakeOfPorePressureOnlyHasNoNeColumn) {
    // Earthquake modes 2 and 3 still use the earthquake grid, but the Ne column is hidden and
    // empty while N keeps its header.
    for (int mode : {2, 3}) {
        Result().m_Calc.GetPattern(0, 0)->m_nQuake = mode;
        auto dlg = Open(0, 1);
        CSpreadGrid* grid = dlg->ShownGrid();
        EXPECT_EQ(grid, dlg->QuakeGrid());
        EXPECT_TRUE(grid->isColumnHidden(11)) << mode;
        EXPECT_EQ(GridGetText(grid, 11, CSpreadGrid::HEADER), L"垂直抗力\nN\n(kN/m)");
        EXPECT_EQ(GridGetText(grid, 12, 2), L"");
        // The normal table keeps its own state.
        EXPECT_EQ(GridGetText(dlg->NormalGrid(), 11, 2), L"225.40");
        // The clipboard text follows the shown layout, so Ne is left out there too.
        EXPECT_EQ(dlg->GetClipboardText().find(L"Ne (kN/m)"), std::wstring::npos);
    }
}

TEST_F(SliceTableTest, WithoutPassiveSlicesThePassiveSumsAreDashes) {
    // The foot falls a little to the sheet: every base is sloped.
    CCompoundLine& line = Result().m_StraightResult.slipLines[0];
    line.Init();
    // The base runs from x 12 to 28 and every segment slopes, so there is no passive slice and the
    // active sum holds the whole width of 16.
    for (const CDPoint& p : {CDPoint(12, 1), CDPoint(14, 0.5), CDPoint(28, 8), CDPoint(28, 9)})
        line.AddData(p, 0);
    auto dlg = Open(0, 0);
    CSpreadGrid* grid = dlg->ShownGrid();
    ASSERT_EQ(grid->GetMaxRows(), 4);
    EXPECT_EQ(GridGetText(grid, 1, 1), L"主働");
    for (int c : {4, 5, 10, 11})
        EXPECT_EQ(GridGetText(grid, c, 3), L"－") << c;
    // The active row holds the whole width.
    EXPECT_EQ(GridGetText(grid, 4, 4), L"16.000");
}

TEST_F(SliceTableTest, ASurchargeShowsTheNoteAndCountsInW) {
    // The load of q 10 over x 20 to 24 adds 10 × 4 = 40 to the middle slice: 72 + 40 = 112, and
    // the active sum rises from 252 to 108 + 112 + 72 = 292.
    tagLOAD& load = Result().m_Load.m_Load[0];
    load.use = 1;
    load.x1 = 20.0;
    load.x2 = 24.0;
    load.q = 10.0;
    auto dlg = Open(0, 0);
    CSpreadGrid* grid = dlg->ShownGrid();
    // Cuts at the load's ends: sloped slices of W 108, 72 + 40 and 72.
    ASSERT_EQ(grid->GetMaxRows(), 6);
    EXPECT_EQ(GridGetText(grid, 10, 3), L"112.00");
    EXPECT_EQ(GridGetText(grid, 10, 6), L"292.00");
    EXPECT_FALSE(dlg->Note()->isHidden());
}

TEST_F(SliceTableTest, ANegativeRowShowsEmptyTables) {
    auto dlg = Open(-1, 0);
    EXPECT_EQ(dlg->NormalGrid()->GetMaxRows(), 0);
    EXPECT_EQ(dlg->QuakeGrid()->GetMaxRows(), 0);
    EXPECT_EQ(Result().m_pSliceInfo, nullptr);
}

TEST_F(SliceTableTest, ClipboardTextNamesTheSumRows) {
    auto dlg = Open(0, 0);
    const std::wstring text = dlg->GetClipboardText();
    const std::wstring head =
        L"No\t土塊\t高さ\t高さ\tスライス幅\tすべり長\tすべり角\t水位高\tC'\tφ'\t土塊重量\t垂直抗力\n"
        L" \t \t左側(m)\t右側(m)\tb (m)\tl (m)\tα (°)\thw (m)\t(kN/m2)\t(°)\tW (kN/m)\tN (kN/m)\n";
    ASSERT_EQ(text.substr(0, head.size()), head);
    std::vector<std::wstring> lines;
    // Lines are split after the two header lines; each kept line ends with a newline, so four
    // lines mean two slices and two sums.
    size_t start = head.size();
    for (size_t end; (end = text.find(L'\n', start)) != std::wstring::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].substr(0, 5), L"1\t受働\t");
    // In the text the first sum row names itself 合計 in the No field, and the second leaves that
    // field empty.
    EXPECT_EQ(lines[2], L"合計\t受働\t\t\t2.000\t2.000\t\t\t\t\t18.00\t18.00");
    EXPECT_EQ(lines[3], L"\t主働\t\t\t14.000\t15.652\t\t\t\t\t252.00\t225.40");
    // The earthquake layout adds the Ne column.
    dlg->StateRadio(1)->click();
    // In the earthquake layout the first header line gains an empty field and the second gains Ne.
    EXPECT_NE(dlg->GetClipboardText().find(L"\t垂直抗力\t\n"), std::wstring::npos);
    EXPECT_NE(dlg->GetClipboardText().find(L"\tN (kN/m)\tNe (kN/m)\n"), std::wstring::npos);
}

TEST_F(SliceTableTest, ClosingPutsTheStateAndTheViewBack) {
    // A saved draw mode of 1 is replaced by the table's state 0 while the dialog is open.
    Result().m_ShowKeyBentonite.SetDrawMode(1);
    auto dlg = Open(0, 0);
    EXPECT_EQ(Result().m_ShowKeyBentonite.GetDrawMode(), 0);
    if (const QByteArray dir = qgetenv("QUOR_GRAB_DIR"); !dir.isEmpty()) {
        dlg->show();
        dlg->grab().save(QString::fromUtf8(dir) + QStringLiteral("/bentonite-slices.png"));
        dlg->StateRadio(1)->click();
        dlg->grab().save(QString::fromUtf8(dir) + QStringLiteral("/bentonite-slices-quake.png"));
    }
    messages.sent.clear();
    // Closing by reject still ends as Accepted; it clears the slice list, restores draw mode 1 and
    // asks for exactly one redraw.
    dlg->reject();
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(Result().m_pSliceInfo, nullptr);
    EXPECT_EQ(Result().m_ShowKeyBentonite.GetDrawMode(), 1);
    EXPECT_EQ(messages.Count(ResultMessage::UM_REDRAW), 1);
}

}  // namespace ccmdresultbentoniteslicedlgtest
