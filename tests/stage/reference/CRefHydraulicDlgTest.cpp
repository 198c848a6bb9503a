/*
 * Tests the CRefHydraulicDlg reference dialog in three layers. First come its static helpers on
 * fixed tables: NormaliseCell moves a click to the cell that holds a value, PickText turns that
 * cell's text into the edit's format, and RewriteEdit normalises typed text. Then a live dialog is
 * driven: grid clicks, tab changes, header clicks and leaving the edit all fill the edit, and "代入"
 * hands the edit's text back in m_result with result 1. Last, the soak-coefficient command dialog
 * opens it as a modal and takes over the value it returns.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include "core/case/CCase.h"
#include "core/model/CPrmSoil.h"
#include "stage/conditions/CCmdSoakCoefDlg.h"
#include "stage/controls/CExpEdit.h"
#include "stage/controls/CExpStatic.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/model/ModelStageFixture.h"
#include "stage/reference/CRefHydraulicDlg.h"
#include "stage/reference/RefGrab.h"

namespace crefhydraulicdlgtest {

// Each Click row says that a click at (col, row) on a cell holding `clicked` ends up at (toCol,
// toRow). For example, the "以上" at road (2,1) goes back to column 1 on the same row, and the
// "中位の透水性" at (4,2) goes to column 3. A cell that already holds a value stays where it is.
TEST(CRefHydraulicDlg, PickingRules) {
    using D = CRefHydraulicDlg;
    struct Click {
        int table, col, row;
        const wchar_t* clicked;
        int toCol, toRow;
    };
    const Click clicks[] = {
        {D::TABLE_ROAD, 2, 1, L"以上", 1, 1},  // one bound: column 1
        {D::TABLE_ROAD, 4, 5, L"不透水性", 1, 5},
        {D::TABLE_ROAD, 4, 2, L"中位の透水性", 3, 2},  // right of the range: upper value
        {D::TABLE_ROAD, 2, 3, L"～", 1, 3},
        {D::TABLE_ROAD, 3, 4, L"1×10-7", 3, 4},  // a value stays
        {D::TABLE_ROAD, 1, 2, L"0.1", 1, 2},
        {D::TABLE_RIVER, 0, 0, L"", 1, 1},
        {D::TABLE_KYUSHU, 1, 3, L"8.5×10-2", 1, 3},
    };
    for (const Click& c : clicks) {
        int col = c.col;
        int row = c.row;
        // NormaliseCell rewrites col and row in place, which is why each click works on copies and
        // the table stays const.
        D::NormaliseCell(c.table, c.clicked, col, row);
        EXPECT_EQ(col, c.toCol) << c.table << " " << c.col << "," << c.row;
        EXPECT_EQ(row, c.toRow) << c.table << " " << c.col << "," << c.row;
    }
    struct Pick {
        int table, col;
        const wchar_t* cell;
        const wchar_t* edit;  // null: nothing offered
    };
    // The offered text always has three decimals and a signed exponent: "1×10-3" becomes
    // "1.000E-3" and "3.0" becomes "3.000E+0". An empty cell or a "～" offers nothing, and PickText
    // returns false.
    const Pick picks[] = {
        {D::TABLE_ROAD, 1, L"0.1", L"1.000E-1"},
        {D::TABLE_ROAD, 3, L"1×10-3", L"1.000E-3"},
        {D::TABLE_ROAD, 1, L"1×10-5", L"1.000E-5"},
        {D::TABLE_ROAD, 3, L"", nullptr},
        {D::TABLE_ROAD, 2, L"～", nullptr},
        {D::TABLE_RIVER, 1, L"1×10-8", L"1.000E-8"},
        {D::TABLE_RIVER, 1, L"1×10-1", L"1.000E-1"},
        {D::TABLE_KYUSHU, 1, L"3.0", L"3.000E+0"},
        {D::TABLE_KYUSHU, 1, L"8.5×10-2", L"8.500E-2"},
        {D::TABLE_KYUSHU, 1, L"3.0×10-6", L"3.000E-6"},
    };
    for (const Pick& p : picks) {
        // The seed is only compared when something is offered, so it is never checked after a
        // false return.
        std::wstring text = L"unchanged";
        EXPECT_EQ(D::PickText(p.table, p.col, p.cell, text), p.edit != nullptr) << p.table << " " << p.col;
        if (p.edit != nullptr) {
            EXPECT_EQ(text, p.edit);
        }
    }
    // RewriteEdit uses the same format as PickText. Zero, text that is not a number and empty
    // input all give an empty string, and "350" becomes "3.500E+2".
    EXPECT_EQ(D::RewriteEdit(L"0.00002"), L"2.000E-5");
    EXPECT_EQ(D::RewriteEdit(L"0"), L"");
    EXPECT_EQ(D::RewriteEdit(L"abc"), L"");
    EXPECT_EQ(D::RewriteEdit(L""), L"");
    EXPECT_EQ(D::RewriteEdit(L"1.5×10-4"), L"1.500E-4");
    EXPECT_EQ(D::RewriteEdit(L"350"), L"3.500E+2");
}

TEST(CRefHydraulicDlg, ClicksFillTheEditAndAssignHandsItBack) {
    CRefHydraulicDlg dlg;
    RefGrab(&dlg, "RefHydraulic");
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("参考値： 透水係数"));
    CSpreadGrid* road = dlg.Grid(CRefHydraulicDlg::TABLE_ROAD);
    // The steps depend on their order, because each click overwrites the edit. This click on the
    // "以上" cell moves to column 1, as in PickingRules, and picks 1.000E-1.
    dlg.OnGridClick(CRefHydraulicDlg::TABLE_ROAD, 2, 1);
    EXPECT_EQ(road->GetActiveCol(), 1);
    EXPECT_EQ(dlg.Edit()->text(), QStringLiteral("1.000E-1"));
    dlg.OnGridClick(CRefHydraulicDlg::TABLE_ROAD, 4, 2);
    EXPECT_EQ(road->GetActiveCol(), 3);
    EXPECT_EQ(dlg.Edit()->text(), QStringLiteral("1.000E-3"));
    // The tabs show one table and its source.
    dlg.Tabs()->setCurrentIndex(2);
    RefGrab(&dlg, "RefHydraulic3");
    EXPECT_TRUE(road->isHidden());
    EXPECT_FALSE(dlg.Grid(2)->isHidden());
    EXPECT_EQ(dlg.findChild<CExpStatic*>(QStringLiteral("5378"))->property("sourceText").toString(),
              QStringLiteral("土木工事設計要領 第Ⅰ編 共通編　p.共2-89\r\n九州地方整備局"));
    // A click on a name picks the value of its row.
    emit dlg.Grid(CRefHydraulicDlg::TABLE_KYUSHU)->verticalHeader()->sectionClicked(5);
    EXPECT_EQ(dlg.Edit()->text(), QStringLiteral("4.500E-4"));
    dlg.OnGridClick(CRefHydraulicDlg::TABLE_KYUSHU, 1, 3);
    EXPECT_EQ(dlg.Edit()->text(), QStringLiteral("8.500E-2"));
    // OnEditLeft runs the typed text through the same rewriting as RewriteEdit. m_result stays
    // empty until "代入" is pressed.
    dlg.Edit()->setText(QStringLiteral("0.00002"));
    dlg.OnEditLeft();
    EXPECT_EQ(dlg.Edit()->text(), QStringLiteral("2.000E-5"));
    EXPECT_TRUE(dlg.m_result.empty());
    dlg.AssignButton()->click();
    EXPECT_EQ(dlg.result(), 1);
    EXPECT_EQ(dlg.m_result, L"2.000E-5");
}

// Esc is swallowed, and Return on the edit only moves the focus on. Only Return on the focused
// "代入" button ends the dialog, with result 1 and the edit's text.
TEST(CRefHydraulicDlg, EscStaysEnterMovesTheFocus) {
    CRefHydraulicDlg dlg;
    dlg.show();
    dlg.Edit()->setFocus();
    dlg.Edit()->setText(QStringLiteral("1.000E-4"));
    QTest::keyClick(dlg.Edit(), Qt::Key_Escape);
    EXPECT_TRUE(dlg.isVisible());
    QTest::keyClick(dlg.Edit(), Qt::Key_Return);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_NE(dlg.focusWidget(), dlg.Edit());
    dlg.AssignButton()->setFocus();
    QTest::keyClick(dlg.AssignButton(), Qt::Key_Return);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), 1);
    EXPECT_EQ(dlg.m_result, L"1.000E-4");
}

class SoakCoefReferenceTest : public ModelStageTest {};

TEST_F(SoakCoefReferenceTest, ReferenceButtonsFillTheirEdit) {
    CCmdSoakCoefDlg dlg(Context());
    auto* k2 = dlg.findChild<CExpEdit*>(QStringLiteral("5372"));
    ASSERT_NE(k2, nullptr);
    const QString before = k2->text();
    // Cancelled: nothing changes.
    QTimer::singleShot(0, [] {
        auto* ref = dynamic_cast<CRefHydraulicDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(ref, nullptr);
        ref->findChild<QPushButton*>(QStringLiteral("2"))->click();
    });
    dlg.findChild<QPushButton*>(QStringLiteral("5374"))->click();
    EXPECT_EQ(k2->text(), before);
    QTimer::singleShot(0, [] {
        auto* ref = dynamic_cast<CRefHydraulicDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(ref, nullptr);
        // Row 4, column 1 of the road table gives 1.000E-5 in edit "5372". Label "5376" then shows
        // 1.000E-7 (m/s), a value two powers of ten smaller.
        ref->OnGridClick(CRefHydraulicDlg::TABLE_ROAD, 1, 4);
        ref->AssignButton()->click();
    });
    dlg.findChild<QPushButton*>(QStringLiteral("5374"))->click();
    EXPECT_EQ(k2->text(), QStringLiteral("1.000E-5"));
    EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("5376"))->text(), QStringLiteral("( =1.000E-7 (m/s) )"));
}

}  // namespace crefhydraulicdlgtest
