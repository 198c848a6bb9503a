// The geotextile result detail on the straight slip through the 1:2 slope: one sheet reaching
// the slip line (its pull-out worked by hand), one ending before it and one not in use.
#include <gtest/gtest.h>

#include <cmath>

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/NumberText.h"
#include "stage/results/CCmdGeotextResultDetailDlg.h"
#include "tests/core/stability/SliceSectionFixture.h"
#include "tests/stage/results/ResultStageFixture.h"

namespace ccmdgeotextresultdetaildlgtest {

using namespace result_stage;

// Degrees to radians, π/180.
constexpr double kDeg = 0.017453292519943295;

// Rounds to the nearest multiple of pitch, with halves going up. The 1e-9 nudge lifts a value that
// binary error left just under a half. For example, 18 × 73.75 / 19 = 69.86842… gives 69.868.
double HalfUp(double x, double pitch) {
    return std::floor((x + 1e-9) / pitch + 0.5) * pitch;
}

// Formats with a fixed number of decimals, as the grid shows them.
std::wstring F(double v, int decimals) {
    return FormatFixed(v, decimals);
}

// Builds a slope result with three sheets in area 0 and one circle whose slip line, for every
// pattern, is the straight slip. The circle sits in list 1 of mesh 0, and pattern 1 is shown.
// trFormula 0 gives the Tr formula with angles, and 1 gives Tr = Tavail.
struct GeotextDocument {
    CManageCore core;
    CCase* theCase = nullptr;
    CRepPoint circle;
    SentMessages messages;
    explicit GeotextDocument(int trFormula = 0) {
        core.InitCore();
        theCase = core.m_CaseArray.GetActiveCase();
        std::unique_ptr<CPrmResult> data = MakeSlope();
        CPrmGeotext& g = data->m_Geotext;
        g.m_nCalc = 1;
        g.m_dAlpha1 = 0.8;
        g.m_dAlpha2 = 0.9;
        g.m_nTrFormula = trFormula;
        // Sheet GA runs from x 22 to 46 at y 6, so its laid length is 24, shown as "24.00".
        AddSheet(g, CDPoint(22.0, 6.0), CDPoint(46.0, 6.0), L"GA-30");
        AddSheet(g, CDPoint(18.0, 4.0), CDPoint(20.0, 4.0), L"GB-30");  // ends before the slip line
        AddSheet(g, CDPoint(24.0, 7.0), CDPoint(46.0, 7.0), L"GC-30")->m_nUse = 0;
        theCase->m_PrmResult.Copy(data.get());
        const CCompoundLine slip = StraightSlip();
        for (int p = 0; p < CRepPoint::PATTERN_COUNT; ++p)
            circle.slipLines[p].Copy(&slip);
        theCase->m_PrmResult.m_Mesh[0].lists[1].Add(&circle);
        theCase->m_PrmResult.m_ShowKey.pattern = 1;
    }
    // Empties every mesh list, so none still holds the address of circle, a member destroyed after
    // this body.
    ~GeotextDocument() {
        for (auto& mesh : theCase->m_PrmResult.m_Mesh)
            for (auto& list : mesh.lists)
                list.RemoveAll();
    }
    // Appends at the index equal to area 0's current sheet count and takes the length from the x
    // span. TA is 30 for state 0 and TAq is 40 for state 1. The sheet is returned so a caller can
    // set m_nUse.
    static CGeotext* AddSheet(CPrmGeotext& g, const CDPoint& start, const CDPoint& end,
                              const wchar_t* grade) {
        CGeotext* sheet = g.m_Areas.AddGeotext(0, g.m_Areas.GetAt(0)->m_Geotexts.GetSize());
        sheet->m_StartPoint = start;
        sheet->m_EndPoint = end;
        sheet->m_dLength = end.x - start.x;
        sheet->m_Element.m_strGrade = grade;
        sheet->m_Element.m_dTA = 30.0;
        sheet->m_Element.m_dTAq = 40.0;
        return sheet;
    }
};

// The first sheet by hand: 73.75 m2 of γt 18 over an anchorage of 19 m from x = 27, φ 30 and
// c 10 of the fill with α1 0.8 and α2 0.9; Fs against pull-out 2.0 normal and 1.2 earthquake.
struct HandSheet {
    double le = 19.0, sigmaV, tp, tavail, theta, tr;
    // Traced, σv is 69.868 and (69.868 × tan 30° × 0.9 + 8) × 19 is about 841.8. Tp is twice that
    // over Fs: about 841.8 normally and about 1403.0 in an earthquake. Tavail is therefore the TA,
    // 30 or 40. θ = atan(8/26) ≈ 17.10° after the grid's 0.01 rounding. Tr ≈ 30 × (0.9558 + 0.2940
    // × 0.5774) ≈ 33.77, or about 45.02 with 40. Without angles, Tr equals Tavail.
    HandSheet(int state, bool angles) {
        sigmaV = HalfUp(18.0 * 73.75 / le, 0.001);
        const double y = (sigmaV * std::tan(30.0 * kDeg) * 0.9 + 0.8 * 10.0) * le;
        tp = HalfUp(2.0 * y / (state == 0 ? 2.0 : 1.2), 0.001);
        tavail = std::min(tp, state == 0 ? 30.0 : 40.0);
        theta = std::atan2(8.0, 26.0) / kDeg;
        const double t = HalfUp(theta, 0.01) * kDeg;
        tr = angles ? tavail * (std::cos(t) + std::sin(t) * std::tan(30.0 * kDeg)) : tavail;
    }
};

// Both states are computed when the dialog opens, so clicking radio 1 only redisplays. Row 2 shows
// its own data and "-" for results, row 3 is blank in its result columns, and the total equals row
// 1's Tr.
TEST(CCmdGeotextResultDetailDlg, SheetsOfBothStatesAgainstTheHandValues) {
    GeotextDocument doc;
    CCmdGeotextResultDetailDlg dlg(&doc.core, nullptr, 0, 0, 0, doc.messages.Sender());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("ジオテキスタイル補強材詳細"));
    EXPECT_EQ(dlg.FormulaNote()->text(), QStringLiteral("※ Tr = Tavail(cosθ+sinθ･tanφ)"));
    EXPECT_TRUE(dlg.StateRadio(0)->isChecked());
    ASSERT_EQ(dlg.Drivers().GetSize(), 3);
    // Both states were worked at opening and the anchorage slices of the first sheet kept.
    EXPECT_NE(dlg.Drivers().GetAt(0)->GetSliceList(1, 1), nullptr);
    CSpreadGrid* grid = dlg.Grid();
    ASSERT_EQ(grid->GetMaxRows(), 3);
    for (int state = 0; state < 2; ++state) {
        if (state == 1) {
            dlg.StateRadio(1)->click();
            EXPECT_EQ(dlg.GetState(), 1);
        }
        const HandSheet h(state, true);
        // The crossing sheet.
        EXPECT_EQ(GridGetInt(grid, 1, 1), 1);
        EXPECT_EQ(GridGetText(grid, 2, 1), L"GA-30");
        EXPECT_EQ(GridGetText(grid, 3, 1), L"6.000");
        EXPECT_EQ(GridGetText(grid, 4, 1), L"24.00");
        EXPECT_EQ(GridGetText(grid, 5, 1), F(h.le, 3));
        EXPECT_EQ(GridGetText(grid, 6, 1), F(h.sigmaV, 3));
        EXPECT_EQ(GridGetText(grid, 7, 1), L"30.0");
        EXPECT_EQ(GridGetText(grid, 8, 1), L"10.00");
        EXPECT_EQ(GridGetText(grid, 9, 1), F(h.tp, 3));
        EXPECT_EQ(GridGetText(grid, 10, 1), state == 0 ? L"30.0" : L"40.0");
        EXPECT_EQ(GridGetText(grid, 11, 1), F(h.tavail, 3));
        EXPECT_EQ(GridGetText(grid, 12, 1), F(h.theta, 2));
        EXPECT_EQ(GridGetText(grid, 13, 1), L"30.0");
        EXPECT_EQ(GridGetText(grid, 14, 1), F(h.tr, 2));
        // The sheet short of the slip line: what it is, and "-" for what it would give.
        EXPECT_EQ(GridGetText(grid, 2, 2), L"GB-30");
        EXPECT_EQ(GridGetText(grid, 4, 2), L"2.00");
        EXPECT_EQ(GridGetText(grid, 10, 2), state == 0 ? L"30.0" : L"40.0");
        for (int c : {5, 6, 9, 11, 12, 13, 14})
            EXPECT_EQ(GridGetText(grid, c, 2), L"-") << c;
        // The sheet not in use gives nothing and no dash.
        EXPECT_EQ(GridGetInt(grid, 1, 3), 0);
        for (int c : {11, 12, 13, 14})
            EXPECT_EQ(GridGetText(grid, c, 3), L"") << c;
        // ΣTr is the crossing sheet's alone.
        EXPECT_EQ(GridGetText(dlg.TotalGrid(), 1, 1), L"合計");
        EXPECT_EQ(GridGetText(dlg.TotalGrid(), 2, 1), F(h.tr, 2));
    }
}

TEST(CCmdGeotextResultDetailDlg, CopyTextAndTheOtherFormula) {
    GeotextDocument doc(1);
    // The int just before the sender picks the state first shown, and 1 checks radio 1.
    CCmdGeotextResultDetailDlg dlg(&doc.core, nullptr, 0, 0, 1, doc.messages.Sender());
    // The design conditions' "Tr = Tavail" means just that.
    EXPECT_EQ(dlg.FormulaNote()->text(), QStringLiteral("※ Tr = Tavail"));
    EXPECT_TRUE(dlg.StateRadio(1)->isChecked());
    const HandSheet h(1, false);
    EXPECT_EQ(GridGetText(dlg.Grid(), 14, 1), F(h.tr, 2));
    const std::wstring tr = F(h.tr, 2);
    // The copied text has a header and three rows. The unused sheet shows 0.000 for its numbers
    // and blanks for its last four columns. A total row follows, ending in a tab with no newline.
    const std::wstring expected =
        L"No. \t 使用 \t 規格名 \t 配置位置 Y(m) \t 敷設長 Li(m) \t 定着長 Lei(m) \t 定着部鉛直力 σvi(kN/m2) "
        L"\t"
        L" 盛土材料の摩擦角 内部摩擦角φ(°) \t 粘着力 C(kN/m2) \t 引張抵抗力 Tp(kN/m) \t"
        L" 設計引張強さ TA(kN/m) \t 引張強さ Tavail(kN/m) \t ジオテキとすべり面θ(°) \t"
        L" すべり面摩擦角 φ(°) \t ジオテキ抑止効果 Tr(kN/m) \n"
        L"1\t○\tGA-30\t6.000\t24.00\t" +
        F(h.le, 3) + L"\t" + F(h.sigmaV, 3) + L"\t30.0\t10.00\t" + F(h.tp, 3) + L"\t40.0\t" + F(h.tavail, 3) +
        L"\t" + F(h.theta, 2) + L"\t30.0\t" + tr + L"\n" +
        L"2\t○\tGB-30\t4.000\t2.00\t-\t-\t30.0\t10.00\t-\t40.0\t-\t-\t-\t-\n"
        L"3\t\tGC-30\t7.000\t22.00\t0.000\t0.000\t30.0\t10.00\t0.000\t40.0\t\t\t\t\n"
        L" \t \t \t \t \t \t \t \t \t \t \t \t \t 合計 \t" +
        tr + L"\t";
    EXPECT_EQ(dlg.GetCopyText(), expected);
}

// Escape and Return each hide the dialog, empty its drivers and reset the case's print pointer to
// null.
TEST(CCmdGeotextResultDetailDlg, EscAndCloseEmptyTheSheetDrivers) {
    for (int key : {Qt::Key_Escape, Qt::Key_Return}) {
        GeotextDocument doc;
        CGeotextArray printed;
        doc.theCase->m_pPrintGeotext = &printed;
        CCmdGeotextResultDetailDlg dlg(&doc.core, nullptr, 0, 0, 0, doc.messages.Sender());
        ASSERT_EQ(dlg.Drivers().GetSize(), 3);
        dlg.show();
        QTest::keyClick(&dlg, static_cast<Qt::Key>(key));
        EXPECT_FALSE(dlg.isVisible()) << key;
        EXPECT_EQ(dlg.Drivers().GetSize(), 0) << key;
        EXPECT_EQ(doc.theCase->m_pPrintGeotext, nullptr) << key;
    }
}

TEST(CCmdGeotextResultDetailDlg, NoCircleLeavesEveryResultEmpty) {
    GeotextDocument doc;
    // Index 5 finds no circle, so there is no slip line and the anchorage button is disabled. The
    // sheets are still listed, and Tr shows "-".
    CCmdGeotextResultDetailDlg dlg(&doc.core, nullptr, 0, 5, 0, doc.messages.Sender());
    EXPECT_EQ(dlg.SlipLine(), nullptr);
    EXPECT_FALSE(dlg.AnchorageButton()->isEnabled());
    ASSERT_EQ(dlg.Grid()->GetMaxRows(), 3);
    EXPECT_EQ(GridGetText(dlg.Grid(), 2, 1), L"GA-30");
    EXPECT_EQ(GridGetText(dlg.Grid(), 14, 1), L"-");  // never worked out
}

}  // namespace ccmdgeotextresultdetaildlgtest
