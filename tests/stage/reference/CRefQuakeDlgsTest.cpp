/*
 * Tests the design seismic-coefficient reference tables for the basin, reservoir (Quor) and
 * fill-dam standards. Each is built from the fixture's Context and reads the active case's
 * CPrmReference when it is constructed. The record's zone, body kind, foundation, table column and
 * kh set the checked radios and the active table cell. From then on, clicks on the table and
 * clicks on the radios keep each other in step. "代入" writes the choice back with result 1, but
 * ends with 2 and leaves the record as it was when nothing changed. The cancel button ends with 2
 * and asks for one redraw.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/model/CPrmReference.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/model/ModelStageFixture.h"
#include "stage/reference/CRefQuakeDlgs.h"

namespace crefquakedlgstest {

class RefQuakeTest : public ModelStageTest {
protected:
    // The dialogs read the record only when they are built, so SetStandard must run before each
    // dialog is constructed. m_nKhManual is set to 1 here so that a later check can show that
    // assigning leaves it alone.
    void SetStandard(int standard, int zone, int kind, int foundation, int column, double kh) {
        CPrmReference& r = Active().m_PrmReference;
        r.m_nStandard = standard;
        r.m_nQuakeZone = zone;
        r.m_nBodyKind = kind;
        r.m_nFoundation = foundation;
        r.m_nTableColumn = column;
        r.m_dKh = kh;
        r.m_nKhManual = 1;
    }
    // findChild returns null for an unknown id, and Click would then dereference that null.
    static QRadioButton* Radio(QWidget* dlg, const char* id) {
        return dlg->findChild<QRadioButton*>(QString::fromLatin1(id));
    }
    static void Click(QWidget* dlg, const char* id) { Radio(dlg, id)->click(); }
};

// With kh 0.18 and table column 1, the dialog opens on column 3, row 4. Assigning that same choice
// counts as a cancel.
TEST_F(RefQuakeTest, BasinOpensOnTheUpperEndAndHandsItBack) {
    SetStandard(1, 1, 1, 1, 1, 0.18);
    CRefQuakeBasinDlg dlg(Context());
    Grab(&dlg, "RefQuakeBasin");
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("参考表： 設計震度"));
    EXPECT_EQ(dlg.objectName(), QStringLiteral("4006"));
    EXPECT_TRUE(Radio(&dlg, "4230")->isChecked());
    EXPECT_TRUE(Radio(&dlg, "4168")->isChecked());
    EXPECT_TRUE(Radio(&dlg, "4169")->isChecked());
    EXPECT_EQ(dlg.Table()->GetActiveCol(), 3);
    EXPECT_EQ(dlg.Table()->GetActiveRow(), 4);
    // Redraws comes from the fixture. Building the dialog already asks for at least one redraw.
    EXPECT_GE(Redraws(), 1);
    // The same choice again: ended as cancelled, the record untouched.
    const auto before = Stored();
    dlg.AssignButton()->click();
    EXPECT_EQ(dlg.result(), 2);
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(Active().m_PrmReference.m_nTableColumn, 1);
}

// With the same record but kh 0.15, the dialog opens on column 1, and assigning stores table
// column 0. In these cases, a lower-end cell stores 0 and an upper-end cell stores 1.
TEST_F(RefQuakeTest, BasinLowerEndAndClicksOnTheTable) {
    SetStandard(1, 1, 1, 1, 1, 0.15);
    CRefQuakeBasinDlg dlg(Context());
    EXPECT_EQ(dlg.Table()->GetActiveCol(), 1);
    dlg.AssignButton()->click();
    EXPECT_EQ(dlg.result(), 1);
    const CPrmReference& r = Active().m_PrmReference;
    EXPECT_EQ(r.m_dKh, 0.15);
    EXPECT_EQ(r.m_nTableColumn, 0);
    EXPECT_EQ(r.m_nKhManual, 1);  // the hand-entry flag is never touched

    SetStandard(1, 0, 1, 0, 0, 0.15);
    CRefQuakeBasinDlg second(Context());
    // The "～" of row 4 in the 均一型 group.
    second.Table()->SetActiveCell(5, 4);
    // A click on the "～" between two values lands on column 4, the value to its left. The radios
    // follow the row that was clicked.
    second.OnTableClick(5, 4);
    EXPECT_EQ(second.Table()->GetActiveCol(), 4);
    EXPECT_TRUE(Radio(&second, "4230")->isChecked());
    EXPECT_TRUE(Radio(&second, "4168")->isChecked());
    EXPECT_TRUE(Radio(&second, "4170")->isChecked());
    // Upper end of that range, then "代入".
    second.Table()->SetActiveCell(6, 4);
    // Column 6 is the upper end of the same range. Assigning writes zone, foundation, body kind,
    // table column 1 and kh 0.20 in one step.
    second.OnTableClick(6, 4);
    EXPECT_EQ(second.Table()->GetActiveCol(), 6);
    second.AssignButton()->click();
    EXPECT_EQ(second.result(), 1);
    EXPECT_EQ(r.m_nQuakeZone, 1);
    EXPECT_EQ(r.m_nFoundation, 1);
    EXPECT_EQ(r.m_nBodyKind, 0);
    EXPECT_EQ(r.m_nTableColumn, 1);
    EXPECT_EQ(r.m_dKh, 0.20);
    // A radio moves the active cell: 弱震帯, 岩盤, ゾーン型 with kh 0.20 → row 5, lower end.
    CRefQuakeBasinDlg third(Context());
    Click(&third, "4231");
    Click(&third, "4167");
    Click(&third, "4169");
    EXPECT_EQ(third.Table()->GetActiveRow(), 5);
    EXPECT_EQ(third.Table()->GetActiveCol(), 1);
    third.AssignButton()->click();
    EXPECT_EQ(r.m_dKh, 0.10);
}

TEST_F(RefQuakeTest, ReservoirAndFillDamTables) {
    // Standards 0 and 2 share the CRefQuakeDlg base, so one body checks both. Only the class, the
    // object name and the corner label differ.
    for (int standard : {0, 2}) {
        SCOPED_TRACE(standard);
        SetStandard(standard, 0, 0, 0, 0, 0.15);
        std::unique_ptr<CRefQuakeDlg> dlg;
        if (standard == 0)
            dlg = std::make_unique<CRefQuakeQuorDlg>(Context());
        else
            dlg = std::make_unique<CRefQuakeFilldamDlg>(Context());
        Grab(dlg.get(), standard == 0 ? "RefQuakeQuor" : "RefQuakeFilldam");
        EXPECT_EQ(dlg->objectName(), standard == 0 ? QStringLiteral("4005") : QStringLiteral("4035"));
        auto* corner = dlg->Table()->findChild<QLabel*>(QStringLiteral("corner"));
        ASSERT_NE(corner, nullptr);
        EXPECT_EQ(corner->text(), standard == 0 ? QStringLiteral("ため池") : QStringLiteral("フィル\nダム"));
        // The region grid "4110" has 33 rows. Row 22 spans two columns of text, which are checked
        // one by one.
        auto* regions = dlg->findChild<CSpreadGrid*>(QStringLiteral("4110"));
        ASSERT_NE(regions, nullptr);
        EXPECT_EQ(regions->GetMaxRows(), 33);
        EXPECT_EQ(GridGetText(regions, 1, 22), L"(2) 中震帯地域");
        EXPECT_EQ(GridGetText(regions, 2, 22), L"(1) 及び (3) 以外の地域");
        EXPECT_EQ(GridGetText(regions, 1, 23), L"(3) 弱震帯地域");
        EXPECT_EQ(dlg->Table()->GetActiveCol(), 1);
        EXPECT_EQ(dlg->Table()->GetActiveRow(), 1);
        // 弱震帯地域 and その他のもの give 0.10.
        Click(dlg.get(), "4231");
        Click(dlg.get(), "4176");
        EXPECT_EQ(dlg->Table()->GetActiveCol(), 3);
        EXPECT_EQ(dlg->Table()->GetActiveRow(), 2);
        dlg->AssignButton()->click();
        EXPECT_EQ(dlg->result(), 1);
        EXPECT_EQ(Active().m_PrmReference.m_dKh, 0.10);
        EXPECT_EQ(Active().m_PrmReference.m_nQuakeZone, 2);
        EXPECT_EQ(Active().m_PrmReference.m_nBodyKind, 1);
        // A click in the table selects the radios.
        std::unique_ptr<CRefQuakeDlg> again;
        if (standard == 0)
            again = std::make_unique<CRefQuakeQuorDlg>(Context());
        else
            again = std::make_unique<CRefQuakeFilldamDlg>(Context());
        again->OnTableClick(2, 1);
        EXPECT_TRUE(Radio(again.get(), "4230")->isChecked());
        EXPECT_TRUE(Radio(again.get(), "4175")->isChecked());
        again->AssignButton()->click();
        EXPECT_EQ(Active().m_PrmReference.m_dKh, 0.15);
    }
}

TEST_F(RefQuakeTest, CancelAndKeys) {
    SetStandard(0, 1, 0, 0, 0, 0.15);
    const auto before = Stored();
    CRefQuakeQuorDlg dlg(Context());
    dlg.show();
    // The radio click changes the pending choice. Cancelling must still leave the stored record as
    // it was before.
    Click(&dlg, "4229");
    // Esc does not close; Enter on "代入" moves the focus instead of assigning.
    QTest::keyClick(Radio(&dlg, "4229"), Qt::Key_Escape);
    EXPECT_TRUE(dlg.isVisible());
    dlg.AssignButton()->setFocus();
    QTest::keyClick(dlg.AssignButton(), Qt::Key_Return);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_NE(dlg.focusWidget(), dlg.AssignButton());
    QTest::keyClick(Radio(&dlg, "4229"), Qt::Key_Return);
    EXPECT_TRUE(dlg.isVisible());
    // The redraw count is taken right before cancelling, so the check sees exactly the one redraw
    // that cancelling asks for.
    const int redraws = Redraws();
    dlg.findChild<QPushButton*>(QStringLiteral("2"))->click();
    EXPECT_EQ(dlg.result(), 2);
    EXPECT_EQ(Redraws(), redraws + 1);
    EXPECT_EQ(Stored(), before);
}

}  // namespace crefquakedlgstest
