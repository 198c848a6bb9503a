// The foundation ground stage: Y0 from the surface, the row locks, the live rebuild with its
// message, the unchanged OK and Cancel back to the opening.
#include "stage/model/CCmdGroundDlg.h"

#include <QRadioButton>

#include "core/case/StageReason.h"
#include "stage/controls/CExpStatic.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "tests/stage/model/ModelStageFixture.h"

namespace ccmdgrounddlgtest {

// Each test starts from a case whose derived data is already built from its inputs and whose
// modify flags are clear, so a later IsModify or Stored check reflects only what the dialog did.
class GroundTest : public ModelStageTest {
protected:
    void SetUp() override {
        ModelStageTest::SetUp();
        // As the case stands after its stages: everything derived built from the inputs.
        Active().RecalcParameters(StageReason::UM_CMD_SIMPLE_GROUND);
        // Clearing the flags after the rebuild means any flag the rebuild itself sets does not
        // count as an edit.
        Active().ResetModify();
    }
    // A user's entry: the cell's text, then the change event.
    static void Enter(CCmdGroundDlg& dlg, CSpreadGrid* grid, int col, int row, const wchar_t* text) {
        GridSetText(grid, col, row, text);
        dlg.OnCellChanged();
    }
};

// The expected values trace straight-line interpolation on the surface from (0, 5) to (40, 4).
// With no middle point, x0 = 10 gives 5 - 1 × 10 / 40 = 4.75. Through (20, 2), x0 = 10 gives 5 - 3
// × 10 / 20 = 3.5, and x0 = 30 gives 2 + 2 × 10 / 20 = 3. A base point on either end, or outside
// the span, gives UNDEF_VALUE.
TEST(GroundSurface, Y0IsTheSurfaceAtTheBasePointStrictlyBetweenTheEnds) {
    CPrmGround g;
    g.m_dLeftX = 0;
    g.m_dRightX = 40;
    g.m_Row[0].leftY = 5;
    g.m_Row[0].rightY = 4;
    struct Case {
        double x0;
        double middleX, middleY;
        bool opening;
        double expected;
    } cases[] = {
        {10, UNDEF_VALUE, UNDEF_VALUE, true, 5 - 1.0 * 10 / 40},
        {10, 20, 2, true, 5 - 3.0 * 10 / 20},  // through the intermediate point
        {30, 20, 2, false, 2 + 2.0 * 10 / 20},
        {0, UNDEF_VALUE, UNDEF_VALUE, true, UNDEF_VALUE},   // on the left end
        {40, UNDEF_VALUE, UNDEF_VALUE, true, UNDEF_VALUE},  // on the right end
        {-1, UNDEF_VALUE, UNDEF_VALUE, true, UNDEF_VALUE},
    };
    // Only the base x and the middle point change per case; the ends set above stay fixed.
    for (const Case& c : cases) {
        g.m_dBaseX = c.x0;
        g.m_Row[0].middleX = c.middleX;
        g.m_Row[0].middleY = c.middleY;
        // The streamed x0 and middleX name the failing row of the table.
        EXPECT_DOUBLE_EQ(CCmdGroundDlg::SurfaceY(g, c.opening), c.expected) << c.x0 << " " << c.middleX;
    }
    // Without its right elevation the opening builds no polyline; after an edit the left end
    // and the intermediate point are enough.
    g.m_dBaseX = 10;
    g.m_Row[0].rightY = UNDEF_VALUE;
    g.m_Row[0].middleX = 20;
    g.m_Row[0].middleY = 2;
    // With the opening flag the missing right elevation makes the result undefined. Without it,
    // 3.5 is the interpolation between (0, 5) and (20, 2) at x = 10.
    EXPECT_EQ(CCmdGroundDlg::SurfaceY(g, true), UNDEF_VALUE);
    EXPECT_DOUBLE_EQ(CCmdGroundDlg::SurfaceY(g, false), 3.5);
}

// The fixture's surface runs from 5 at x 0 to 4.5 at x 40, with the base at x 2.5. Extent row 1
// holds left x, base x, the derived Y0 and right x, and the row grid holds the left and right
// elevations. Layer radio 0 leaves only row 1 editable.
TEST_F(GroundTest, OpeningFillsTheGridsAndLocksTheRowsBeyondTheLayers) {
    CCmdGroundDlg dlg(Context());
    EXPECT_EQ(GridGetText(dlg.ExtentGrid(), 1, 1), L"0.000");
    EXPECT_EQ(GridGetText(dlg.ExtentGrid(), 2, 1), L"2.500");
    EXPECT_EQ(GridGetText(dlg.ExtentGrid(), 3, 1), L"4.969");  // 5 - 0.5 × 2.5 / 40, shown rounded
    EXPECT_EQ(GridGetText(dlg.ExtentGrid(), 4, 1), L"40.000");
    EXPECT_EQ(GridGetText(dlg.RowGrid(), 1, 1), L"5.000");
    EXPECT_EQ(GridGetText(dlg.RowGrid(), 4, 1), L"4.500");
    EXPECT_TRUE(dlg.LayerRadio(0)->isChecked());
    EXPECT_FALSE(dlg.Message()->isVisible());
    // GetLock reads the grid's current cell, so Col and Row must be set before it is called.
    auto locked = [&](int row) {
        dlg.RowGrid()->Col = 1;
        dlg.RowGrid()->Row = row;
        return dlg.RowGrid()->GetLock();
    };
    EXPECT_FALSE(locked(1));
    EXPECT_TRUE(locked(2));
    EXPECT_TRUE(locked(3));
    // Y0 is derived from the surface, so its cell is locked.
    dlg.ExtentGrid()->Col = 3;
    dlg.ExtentGrid()->Row = 1;
    EXPECT_TRUE(dlg.ExtentGrid()->GetLock());
    EXPECT_GE(Redraws(), 1);
    // The grid is shown before Grab so the image has a laid-out widget; reject closes it without
    // keeping anything.
    dlg.show();
    Grab(&dlg, "ground");
    dlg.reject();
}

// Radio index 2 opens rows 2 and 3, and each layer adds a foundation line, giving three. Going
// back to index 0 sets m_nStrata to 0 and leaves one line, but Row[2] keeps -2. Reopening the rows
// unlocks them, shows the kept value and rebuilds the three lines from it.
TEST_F(GroundTest, FewerLayersLockRowsButKeepTheirValues) {
    CCmdGroundDlg dlg(Context());
    dlg.LayerRadio(2)->click();
    Enter(dlg, dlg.RowGrid(), 1, 2, L"1");
    Enter(dlg, dlg.RowGrid(), 4, 2, L"1");
    Enter(dlg, dlg.RowGrid(), 1, 3, L"-2");
    Enter(dlg, dlg.RowGrid(), 4, 3, L"-2");
    EXPECT_EQ(Active().m_Danmen.m_foundationLines.GetSize(), 3);
    dlg.LayerRadio(0)->click();
    EXPECT_EQ(Active().m_PrmGround.m_nStrata, 0);
    EXPECT_EQ(Active().m_PrmGround.m_Row[2].leftY, -2.0);
    EXPECT_EQ(Active().m_Danmen.m_foundationLines.GetSize(), 1);
    dlg.RowGrid()->Col = 1;
    dlg.RowGrid()->Row = 3;
    EXPECT_TRUE(dlg.RowGrid()->GetLock());
    dlg.LayerRadio(2)->click();
    EXPECT_FALSE(dlg.RowGrid()->GetLock());
    EXPECT_EQ(GridGetText(dlg.RowGrid(), 1, 3), L"-2.000");
    EXPECT_EQ(Active().m_Danmen.m_foundationLines.GetSize(), 3);
    dlg.accept();
    EXPECT_TRUE(dlg.IsChanged());
    EXPECT_TRUE(Active().m_PrmGround.IsModify());
}

// A base x of 0 lands on the left end, so SurfaceY gives UNDEF_VALUE. The Y0 cell is emptied and
// the message is shown while the dialog is still open.
TEST_F(GroundTest, ABasePointOnAnEndReportsItLiveAndDeleteRebuildsSilently) {
    CCmdGroundDlg dlg(Context());
    Enter(dlg, dlg.ExtentGrid(), 2, 1, L"0");
    EXPECT_EQ(Active().m_PrmGround.m_dBaseY, UNDEF_VALUE);
    EXPECT_EQ(GridGetText(dlg.ExtentGrid(), 3, 1), L"");
    EXPECT_FALSE(dlg.Message()->isHidden());
    EXPECT_EQ(dlg.Message()->text(), QStringLiteral("堤体の基準点が定義されていません。"));
    // Delete empties the selected unlocked cells and rebuilds without the message.
    dlg.ExtentGrid()->SetSelection(1, 1, 2, 1);
    dlg.OnDeleteKey(dlg.ExtentGrid());
    EXPECT_EQ(Active().m_PrmGround.m_dLeftX, UNDEF_VALUE);
    EXPECT_EQ(Active().m_PrmGround.m_dBaseX, UNDEF_VALUE);
    EXPECT_TRUE(dlg.Message()->isHidden());
    dlg.reject();
}

// Stored() serialises the case, so an equal byte vector after reject means every edit was rolled
// back. The results existing and IsModify being false show that Cancel also leaves the computed
// results and the flags as they were.
TEST_F(GroundTest, CancelAfterEditsRestoresTheCaseByteForByte) {
    const std::vector<uint8_t> before = Stored();
    const long answer = RunWithDialog(StageId::CMD_SIMPLE_GROUND, [](QWidget* w) {
        auto* dlg = qobject_cast<CCmdGroundDlg*>(w);
        Enter(*dlg, dlg->RowGrid(), 1, 1, L"7");
        Enter(*dlg, dlg->ExtentGrid(), 4, 1, L"55");
        dlg->LayerRadio(1)->click();
        dlg->reject();
    });
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(Stored(), before);
    EXPECT_TRUE(Active().m_PrmResult.IsExistResult());
    EXPECT_FALSE(Active().IsModify());
}

// The change is judged by comparing the final values, not by counting edits. Typing 7 then 5
// returns left Y to its opening value, so OK answers 0 like Cancel and the results are kept.
TEST_F(GroundTest, AnOkAfterEditsUndoneByHandEndsAsCancel) {
    const std::vector<uint8_t> before = Stored();
    const long answer = RunWithDialog(StageId::CMD_SIMPLE_GROUND, [](QWidget* w) {
        auto* dlg = qobject_cast<CCmdGroundDlg*>(w);
        Enter(*dlg, dlg->RowGrid(), 1, 1, L"7");
        Enter(*dlg, dlg->RowGrid(), 1, 1, L"5");
        dlg->accept();
    });
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(Stored(), before);
    EXPECT_TRUE(Active().m_PrmResult.IsExistResult());
}

// With left Y 6 and right Y 4.5, the base at x 2.5 gets 6 - 1.5 × 2.5 / 40 = 5.90625. A real
// change answers 1, updates the foundation line, clears the results and marks the case as
// modified.
TEST_F(GroundTest, AChangedOkKeepsTheNewGroundAndClearsTheResults) {
    const long answer = RunWithDialog(StageId::CMD_SIMPLE_GROUND, [](QWidget* w) {
        auto* dlg = qobject_cast<CCmdGroundDlg*>(w);
        Enter(*dlg, dlg->RowGrid(), 1, 1, L"6");
        dlg->accept();
    });
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(Active().m_PrmGround.m_Row[0].leftY, 6.0);
    EXPECT_DOUBLE_EQ(Active().m_PrmGround.m_dBaseY, 6 - 1.5 * 2.5 / 40);
    EXPECT_EQ(Active().m_Danmen.m_foundationLines.GetAt(0)->GetStartPoint().y, 6.0);
    EXPECT_FALSE(Active().m_PrmResult.IsExistResult());
    EXPECT_TRUE(Active().IsModify());
}

}  // namespace ccmdgrounddlgtest
