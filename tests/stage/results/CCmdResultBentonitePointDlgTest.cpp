// The breakdown of the straight slip along a bentonite sheet: its columns and greys, the
// rounding of each row by its quantity code, the seismic coefficient, the clipboard text and
// which columns open the slice table.
#include <gtest/gtest.h>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/results/CCmdResultBentonitePointDlg.h"
#include "stage/results/CCmdResultChildDlg.h"
#include "tests/stage/FakeUiService.h"
#include "tests/stage/results/ResultStageFixture.h"

namespace ccmdresultbentonitepointdlgtest {

using namespace result_stage;

// Check values of one state by slot: WA, WP, NA, CA, CP, β, φ, a, b, c, Fs.
void SetCheck(CALCPATTERN& pattern, int state, const std::array<double, 11>& values) {
    for (int i = 0; i < 11; ++i)
        pattern.m_Check[state].m_dValue[i] = values[static_cast<size_t>(i)];
}

class BreakdownTest : public testing::Test {
protected:
    void SetUp() override {
        core.InitCore();
        CCase& c = Case();
        c.m_nUse = 1;
        CPrmResult& r = c.m_PrmResult;
        r.m_Reference.m_nStandard = 0;
        r.m_Reference.m_dKh = 0.15;
        for (int p = 0; p < 5; ++p) {
            CALCPATTERN& pattern = *r.m_Calc.GetPattern(0, p);
            pattern.m_nUpper = 1;
            pattern.m_nNormal = 1;
            pattern.m_nQuake = 1;
            pattern.m_nQuakeRate = 50;
            SetCheck(pattern, 0, kValues);
            SetCheck(pattern, 1, kValues);
        }
        CRounding& rounding = r.m_Rounding;
        rounding.m_nRoundType = CRounding::ROUND_HALFUP;
        rounding.m_nRoundTypeFs = CRounding::ROUND_HALFUP;
        rounding.m_nDigitFs = 2;
    }
    CCase& Case() { return *core.m_CaseArray.GetActiveCase(); }
    CPrmResult& Result() { return Case().m_PrmResult; }
    CALCPATTERN& Pattern(int p) { return *Result().m_Calc.GetPattern(0, p); }
    std::vector<std::wstring> Column(CSpreadGrid* grid, int column) {
        std::vector<std::wstring> cells;
        for (int row = 1; row <= grid->GetMaxRows(); ++row)
            cells.push_back(GridGetText(grid, column, row));
        return cells;
    }

    // WA, WP, NA, CA, CP, β, φ, a, b, c, Fs
    static constexpr std::array<double, 11> kValues = {
        252.004, 18.0, 216.956, 12.34449, 1.00049, 26.56505, 30.0, 0.123456, -1.23456, 0.5, 1.23456};
    FakeUiService ui;
    CManageCore core;
    SentMessages messages;
};

TEST_F(BreakdownTest, RowsAreRoundedByTheirCodesThenShownWithTheirDecimals) {
    struct Rounding {
        int enabled;
        std::vector<std::wstring> normal;
    };
    // Rounding on: Fs to the 2 digits of code 163, a–c to 4 (994), the forces to 2 (992), CA and
    // CP to 4 then shown with 3, β to 3 (993). Off: every value written with 4 decimals, then
    // shown with the row's (half up on the written digits).
    const Rounding cases[] = {
        {1,
         {L"1.230", L"0.1235", L"-1.2346", L"0.5000", L"－", L"252.00", L"18.00", L"216.96", L"12.345",
          L"1.001", L"26.565"}},
        {0,
         {L"1.235", L"0.1235", L"-1.2346", L"0.5000", L"－", L"252.00", L"18.00", L"216.96", L"12.345",
          L"1.001", L"26.565"}},
    };
    for (const Rounding& t : cases) {
        Result().m_Rounding.m_nEnableRound = t.enabled;
        CCmdResultBentonitePointDlg dlg(&core, &Case(), messages.Sender());
        EXPECT_EQ(Column(dlg.Grid(), 1), t.normal) << t.enabled;
        // The earthquake column: the seismic coefficient 50 / 100 × 0.15.
        EXPECT_EQ(GridGetText(dlg.Grid(), 2, 5), L"0.0750");
        EXPECT_EQ(GridGetText(dlg.Grid(), 2, 1), t.normal[0]);
    }
    // 2.0004 to 4 decimals shown with 3: the written 2.0004 stays 2.000.
    EXPECT_EQ(CCmdResultBentonitePointDlg::ShownValue(Result(), 2.0004, 0, 3), L"2.000");
    EXPECT_EQ(CCmdResultBentonitePointDlg::ShownValue(Result(), -0.00004, 0, 3), L"0.000");
    EXPECT_EQ(CCmdResultBentonitePointDlg::ShownValue(Result(), UNDEF_VALUE, 994, 4), L"");
}

TEST_F(BreakdownTest, ColumnsOfStatesNotCheckedAreGreyAndEmpty) {
    Pattern(0).m_nUpper = 0;  // neither slope side of pattern 0 on the cover soil
    Pattern(1).m_nQuake = 0;
    Pattern(2).m_nNormal = 0;
    CCmdResultBentonitePointDlg dlg(&core, &Case(), messages.Sender());
    CSpreadGrid* grid = dlg.Grid();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("直線すべりの結果内訳"));
    EXPECT_EQ(GridGetText(grid, 3, CSpreadGrid::HEADER), L"常時");
    EXPECT_EQ(GridGetText(grid, 4, CSpreadGrid::HEADER), L"地震時");
    EXPECT_TRUE(grid->isColumnHidden(8));
    EXPECT_TRUE(grid->isColumnHidden(9));
    const QColor grey = ResultColour(CCmdResultBentonitePointDlg::GREY);
    const QColor yellow = ResultColour(CCmdResultBentonitePointDlg::VALUE_COLOUR);
    const bool greyColumns[8] = {true, true, false, true, true, false, false, false};
    for (int c = 1; c <= 8; ++c) {
        EXPECT_EQ(GridGetBackColor(grid, c, 6), greyColumns[c - 1] ? grey : yellow) << c;
        EXPECT_EQ(GridGetText(grid, c, 6).empty(), greyColumns[c - 1]) << c;
    }
    // The liquefaction pair stays empty.
    EXPECT_EQ(GridGetText(grid, 9, 1), L"");
    EXPECT_EQ(GridGetText(grid, 10, 1), L"");
}

// A checked state whose straight slip gave no safety factor keeps the zeros its terms start
// from: they are shown as dashes, never as values.
TEST_F(BreakdownTest, AStateWithoutASafetyFactorShowsDashes) {
    const double U = UNDEF_VALUE;
    SetCheck(Pattern(1), 0, {0, 0, 0, 0, 0, 0, 0, U, U, U, U});
    CCmdResultBentonitePointDlg dlg(&core, &Case(), messages.Sender());
    EXPECT_EQ(Column(dlg.Grid(), 3), std::vector<std::wstring>(11, L"－"));
    EXPECT_EQ(GridGetBackColor(dlg.Grid(), 3, 6), ResultColour(CCmdResultBentonitePointDlg::VALUE_COLOUR));
    // The earthquake state of the same pattern has its values.
    EXPECT_EQ(GridGetText(dlg.Grid(), 4, 6), L"252.00");
}

TEST_F(BreakdownTest, ClipboardTextHasElevenFieldsARow) {
    Result().m_Rounding.m_nEnableRound = 1;
    CCmdResultBentonitePointDlg dlg(&core, &Case(), messages.Sender());
    const std::wstring text = dlg.GetClipboardText();
    const std::wstring head =
        L" \t 完成直後 \t\t 常時満水位 \t\t 設計洪水位 \t\t 水位急降下時\n"
        L" \t 常時 \t 地震時 \t 常時 \t 地震時 \t 常時 \t 地震時 \t 常時 \t 地震時\n";
    ASSERT_EQ(text.substr(0, head.size()), head);
    const std::wstring first = text.substr(head.size(), text.find(L'\n', head.size()) - head.size());
    EXPECT_EQ(first, L"Fs\t1.230\t1.230\t1.230\t1.230\t1.230\t1.230\t1.230\t1.230\t\t");
    int lines = 0;
    for (wchar_t ch : text)
        lines += ch == L'\n' ? 1 : 0;
    EXPECT_EQ(lines, 2 + 11);
}

TEST_F(BreakdownTest, SliceInformationOpensForAvailablePatternsOnly) {
    Pattern(0).m_nUpper = 0;
    Pattern(1).m_nNormal = 0;
    Pattern(1).m_nQuake = 0;
    std::vector<BentoniteSliceContext> opened;
    CCmdResultBentonitePointDlg::SetSliceTable([&](const BentoniteSliceContext& c) { opened.push_back(c); });
    CCmdResultBentonitePointDlg dlg(&core, &Case(), messages.Sender());
    // Pattern 0 without upstream, pattern 1 in no state, the liquefaction pair: the box.
    for (int column : {1, 4, 9}) {
        dlg.Grid()->SetActiveCell(column, 1);
        dlg.OnSliceInfo();
    }
    ASSERT_EQ(ui.boxes.size(), 3);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("すべり線情報が存在しません。"));
    EXPECT_EQ(ui.boxes[0].caption, QStringLiteral("スライス情報"));
    EXPECT_TRUE(opened.empty());
    // Pattern 2 in the earthquake state from row 3.
    dlg.Grid()->SetActiveCell(6, 3);
    dlg.OnSliceInfo();
    CCmdResultBentonitePointDlg::SetSliceTable(nullptr);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].row, 2);
    EXPECT_EQ(opened[0].state, 1);
    EXPECT_EQ(opened[0].activeCase, &Case());
    EXPECT_EQ(Result().m_ShowKeyBentonite.pattern, 2);
    if (const QByteArray dir = qgetenv("QUOR_GRAB_DIR"); !dir.isEmpty()) {
        dlg.show();
        dlg.grab().save(QString::fromUtf8(dir) + QStringLiteral("/bentonite-breakdown.png"));
    }
}

}  // namespace ccmdresultbentonitepointdlgtest
