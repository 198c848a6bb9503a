// The site and grid stage: the checks of both dialogs with their messages, the normalised range,
// the unchanged OK, the view reset and which grid changes clear the results.
#include "stage/model/CCmdJobsiteDlg.h"

#include <QPushButton>
#include <QRadioButton>

#include "stage/controls/CExpEdit.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/model/CCmdGridDlg.h"
#include "tests/stage/model/ModelStageFixture.h"

namespace ccmdjobsitedlgtest {

using Messages = std::vector<std::wstring>;

// Latin-1 conversion is enough because every range text used here is ASCII digits and signs.
void SetRange(CDrawingRangeEdits& r, const char* x1, const char* x2, const char* y1, const char* y2) {
    r.xFrom->setText(QString::fromLatin1(x1));
    r.xTo->setText(QString::fromLatin1(x2));
    r.yFrom->setText(QString::fromLatin1(y1));
    r.yTo->setText(QString::fromLatin1(y2));
}

// These are the texts the checks report. The tests compare them in order against each list
// gathered in errorLists.
const wchar_t* const kXUnset = L"X座標の範囲を設定してください。";
const wchar_t* const kXZero = L"X座標の幅が 0.0 です。";
const wchar_t* const kXRange = L"X座標の範囲は -9999.9～+9999.9 です。";
const wchar_t* const kYUnset = L"Y座標の範囲を設定してください。";
const wchar_t* const kYZero = L"Y座標の幅が 0.0 です。";
const wchar_t* const kYRange = L"Y座標の範囲は -9999.9～+9999.9 です。";
const wchar_t* const kGridUnset = L"グリッドの間隔を設定してください。";
const wchar_t* const kGridRange = L"グリッドの間隔は 0.1～9999.9 です。";
const wchar_t* const kLabelUnset = L"数値の間隔を設定してください。";
const wchar_t* const kLabelRange = L"数値の間隔は 0.1～9999.9 です。";

using JobsiteTest = ModelStageTest;

// An empty field reports both its Unset and its Range message. Two empty ends also count as a zero
// width, so they report Unset, Zero and Range. Equal non-empty ends report only Zero. All fields
// empty gives all ten messages in the order X, Y, grid pitch, label pitch.
TEST_F(JobsiteTest, TheGridDialogRunsItsTenChecksInOrderAndStaysOpen) {
    struct Case {
        const char* x1;
        const char* x2;
        const char* y1;
        const char* y2;
        const char* pitches[4];  // grid x, grid y, label x, label y
        Messages expected;
    } cases[] = {
        {"0", "40", "0", "16", {"10", "10", "10", "10"}, {}},
        {"", "40", "0", "16", {"10", "10", "10", "10"}, {kXUnset, kXRange}},
        {"", "", "0", "16", {"10", "10", "10", "10"}, {kXUnset, kXZero, kXRange}},
        {"5", "5", "0", "16", {"10", "10", "10", "10"}, {kXZero}},
        {"0", "40", "3", "", {"10", "10", "10", "10"}, {kYUnset, kYRange}},
        {"0", "40", "7", "7", {"10", "10", "10", "10"}, {kYZero}},
        {"0", "40", "0", "16", {"", "10", "10", "10"}, {kGridUnset, kGridRange}},
        {"0", "40", "0", "16", {"10", "10", "10", ""}, {kLabelUnset, kLabelRange}},
        {"",
         "",
         "",
         "",
         {"", "", "", ""},
         {kXUnset, kXZero, kXRange, kYUnset, kYZero, kYRange, kGridUnset, kGridRange, kLabelUnset,
          kLabelRange}},
    };
    // A fresh dialog and an emptied list for each case keep one case's messages out of the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.x1) + "," + c.x2 + "," + c.y1 + "," + c.y2 + "," + c.pitches[0]);
        errorLists.clear();
        CCmdGridDlg dlg;
        dlg.SetGrid(Active().m_PrmGrid);
        SetRange(dlg.Range(), c.x1, c.x2, c.y1, c.y2);
        CExpEdit* edits[] = {dlg.GridPitchX(), dlg.GridPitchY(), dlg.LabelPitchX(), dlg.LabelPitchY()};
        for (int i = 0; i < 4; ++i)
            edits[i]->setText(QString::fromLatin1(c.pitches[i]));
        // On failure accept leaves the result unaccepted, so the dialog would stay open for
        // correction.
        dlg.accept();
        if (c.expected.empty()) {
            EXPECT_TRUE(errorLists.empty());
            EXPECT_EQ(dlg.result(), QDialog::Accepted);
        } else {
            // One accept gathers all of its messages into a single list, however many checks fail.
            ASSERT_EQ(errorLists.size(), 1u);
            EXPECT_EQ(errorLists[0], c.expected);
            EXPECT_NE(dlg.result(), QDialog::Accepted);
        }
    }
}

// Both ranges are entered backwards: 50 to -10 is stored as -10 to 50, and 20 to -5 as -5 to 20.
// The Y grid pitch is not edited, so it keeps the case's 10. The margin and the auto-adjust flag
// are not touched by the dialog.
TEST_F(JobsiteTest, TheGridDialogStoresRangePitchesAndAxisButLeavesTheMarginAlone) {
    Active().m_PrmGrid.m_dMarginY = 2.345;
    Active().m_PrmGrid.m_nAutoAdjust = 1;
    CCmdGridDlg dlg;
    dlg.SetGrid(Active().m_PrmGrid);
    // The automatic adjustment disables the range, as it always did.
    EXPECT_FALSE(dlg.Range().xFrom->isEnabled());
    SetRange(dlg.Range(), "50", "-10", "20", "-5");
    dlg.GridPitchX()->setText(QStringLiteral("2.5"));
    dlg.LabelPitchY()->setText(QStringLiteral("5"));
    dlg.AxisRadio(2)->setChecked(true);
    dlg.accept();
    ASSERT_EQ(dlg.result(), QDialog::Accepted);
    const CPrmGrid& g = dlg.GetGrid();
    EXPECT_EQ(g.m_dXmin, -10.0);
    EXPECT_EQ(g.m_dXmax, 50.0);
    EXPECT_EQ(g.m_dYmin, -5.0);
    EXPECT_EQ(g.m_dYmax, 20.0);
    EXPECT_EQ(g.m_dGridPitchX, 2.5);
    EXPECT_EQ(g.m_dGridPitchY, 10.0);
    EXPECT_EQ(g.m_dLabelPitchY, 5.0);
    EXPECT_EQ(g.m_nAxisMode, 2);
    EXPECT_EQ(g.m_dMarginY, 2.345);
    EXPECT_EQ(g.m_nAutoAdjust, 1);
}

// Range texts are shown with one decimal, and each width is the distance between its ends. Setting
// xTo to -12.5 with xFrom 0 gives a width of 12.5 once focus leaves. After xFrom is cleared, the
// width cannot be computed and keeps 12.5.
TEST_F(JobsiteTest, OpeningFillsEveryControlFromTheCase) {
    CCmdJobsiteDlg dlg(Context());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("現場の設定"));
    EXPECT_EQ(GridGetText(dlg.SiteGrid(), 1, 1), L"〇〇ため池");
    EXPECT_EQ(GridGetText(dlg.SiteGrid(), 1, 3), L"ケース1");
    EXPECT_EQ(GridGetText(dlg.SiteGrid(), CSpreadGrid::HEADER, 2), L"測線名");
    EXPECT_EQ(GridGetText(dlg.CommentGrid(), 1, 1), L"堤体改修");
    EXPECT_EQ(dlg.Range().xFrom->text(), QStringLiteral("0.0"));
    EXPECT_EQ(dlg.Range().xTo->text(), QStringLiteral("40.0"));
    EXPECT_EQ(dlg.Range().yTo->text(), QStringLiteral("16.0"));
    EXPECT_EQ(dlg.Range().xWidth->text(), QStringLiteral("40.0"));
    EXPECT_EQ(dlg.Range().yWidth->text(), QStringLiteral("16.0"));
    // A width follows its ends when an end is left, and keeps its text while an end is empty.
    dlg.Range().xTo->setText(QStringLiteral("-12.5"));
    emit dlg.Range().xTo->focusLeft();
    EXPECT_EQ(dlg.Range().xWidth->text(), QStringLiteral("12.5"));
    dlg.Range().xFrom->clear();
    emit dlg.Range().xFrom->focusLeft();
    EXPECT_EQ(dlg.Range().xWidth->text(), QStringLiteral("12.5"));
    dlg.show();
    Grab(&dlg, "jobsite");
    // The grid dialog takes the site dialog as parent and reads the case's grid, so this grab
    // shows it as it opens from the site stage.
    CCmdGridDlg grid(&dlg);
    grid.SetGrid(Active().m_PrmGrid);
    grid.show();
    Grab(&grid, "grid");
}

// The zoom is set away from 1 so a view reset would show. Trimmed, the padded name equals the
// stored one, so OK answers 0 with no redraw and unchanged bytes.
TEST_F(JobsiteTest, AnUnchangedOkEndsAsCancelAndKeepsTheZoom) {
    Active().m_ViewInfo.m_dZoom = 2.5;
    const std::vector<uint8_t> before = Stored();
    const long answer = RunWithDialog(StageId::CMD_COMMON_JOBSITE, [](QWidget* w) {
        auto* dlg = qobject_cast<CCmdJobsiteDlg*>(w);
        ASSERT_NE(dlg, nullptr);
        // Blanks around a text are not a change.
        GridSetText(dlg->SiteGrid(), 1, 1, L"  〇〇ため池 ");
        dlg->accept();
    });
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(Redraws(), 0);
    EXPECT_EQ(Active().m_ViewInfo.m_dZoom, 2.5);
    EXPECT_FALSE(Active().IsModify());
    EXPECT_TRUE(Active().m_PrmResult.IsExistResult());
    EXPECT_EQ(Stored(), before);
}

// Comment row 10 is stored at index 9, trimmed. A comment change answers 1 with one redraw but
// neither resets the view nor clears the results.
TEST_F(JobsiteTest, ACommentChangeKeepsZoomAndResults) {
    Active().m_ViewInfo.m_dZoom = 2.5;
    const long answer = RunWithDialog(StageId::CMD_COMMON_JOBSITE, [](QWidget* w) {
        auto* dlg = qobject_cast<CCmdJobsiteDlg*>(w);
        GridSetText(dlg->CommentGrid(), 1, 10, L" 最終行 ");
        dlg->accept();
    });
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(Redraws(), 1);
    EXPECT_EQ(Active().m_PrmJobsite.m_strComment[9], L"最終行");
    EXPECT_TRUE(Active().m_PrmJobsite.IsModify());
    EXPECT_EQ(Active().m_ViewInfo.m_dZoom, 2.5);
    EXPECT_TRUE(Active().m_PrmResult.IsExistResult());
}

// Scroll and zoom are set first so the reset is visible. Any accepted range change puts the zoom
// back to 1 and invalidates the scroll point.
TEST_F(JobsiteTest, ABackwardRangeIsStoredInOrderAndResetsTheView) {
    Active().m_ViewInfo.m_dZoom = 2.5;
    Active().m_ViewInfo.m_ptScroll = CDPoint(3, 4);
    CCmdJobsiteDlg dlg(Context());
    // Wider to the right only: the section does not change, so the results stay.
    SetRange(dlg.Range(), "50", "-10", "16", "0");
    dlg.accept();
    ASSERT_TRUE(dlg.IsChanged());
    const CPrmGrid& g = Active().m_PrmGrid;
    EXPECT_EQ(g.m_dXmin, -10.0);
    EXPECT_EQ(g.m_dXmax, 50.0);
    EXPECT_EQ(g.m_dYmin, 0.0);
    EXPECT_EQ(g.m_dYmax, 16.0);
    EXPECT_EQ(Active().m_ViewInfo.m_dZoom, 1.0);
    EXPECT_FALSE(Active().m_ViewInfo.m_ptScroll.IsValid());
    EXPECT_TRUE(Active().m_PrmResult.IsExistResult());
}

// Moving the lower edge to -10, below the ground, rebuilds the section and clears the results. The
// lowest y over every block outline must then equal the new edge.
TEST_F(JobsiteTest, ALowerEdgeBelowTheGroundRebuildsTheSectionAndClearsTheResults) {
    CCmdJobsiteDlg dlg(Context());
    SetRange(dlg.Range(), "0", "40", "-10", "16");
    dlg.accept();
    ASSERT_TRUE(dlg.IsChanged());
    EXPECT_FALSE(Active().m_PrmResult.IsExistResult());
    // The foundation block now reaches the new lower edge.
    CDPoint left, right, top, bottom;
    Active().m_Danmen.GetRangePoint(left, right, top, bottom);
    double lo = 0, hi = 0;
    // Starting far above any outline lets the first block's lower y replace the start value.
    double lowest = 1e9;
    for (int i = 0; i < Active().m_Danmen.m_blocks.GetSize(); ++i) {
        Active().m_Danmen.m_blocks.GetAt(i)->m_outline.GetRangeY(lo, hi);
        lowest = std::min(lowest, lo);
    }
    EXPECT_DOUBLE_EQ(lowest, -10.0);
}

// runGridDialog replaces the modal run of the grid dialog and returns its result. The site range
// 40 to 0 reaches it as 0 to 40. An accepted grid dialog's range comes back into the site edits,
// and its width is recomputed to 60. A rejected one leaves GridCopy, and so the case at OK, with
// pitch 4.
TEST_F(JobsiteTest, TheGridDialogsOkIsTakenBackAndItsCancelChangesNothing) {
    CCmdJobsiteDlg dlg(Context());
    SetRange(dlg.Range(), "40", "0", "0", "16");
    dlg.runGridDialog = [](CCmdGridDlg& grid) {
        // The range came in normalised.
        EXPECT_EQ(grid.Range().xFrom->text(), QStringLiteral("0.0"));
        grid.Range().xTo->setText(QStringLiteral("60"));
        grid.GridPitchY()->setText(QStringLiteral("4"));
        grid.accept();
        return grid.result();
    };
    dlg.OnGridSetting();
    EXPECT_EQ(dlg.Range().xTo->text(), QStringLiteral("60.0"));
    EXPECT_EQ(dlg.Range().xWidth->text(), QStringLiteral("60.0"));
    dlg.runGridDialog = [](CCmdGridDlg& grid) {
        grid.GridPitchY()->setText(QStringLiteral("8"));
        grid.reject();
        return grid.result();
    };
    dlg.OnGridSetting();
    EXPECT_EQ(dlg.GridCopy().m_dGridPitchY, 4.0);
    dlg.accept();
    EXPECT_EQ(Active().m_PrmGrid.m_dXmax, 60.0);
    EXPECT_EQ(Active().m_PrmGrid.m_dGridPitchY, 4.0);
}

// An empty xFrom fails the check, so the edited site name is not stored either. The dialog reports
// no change, and the stored bytes are unchanged after reject.
TEST_F(JobsiteTest, ABadRangeIsListedAndChangesNothing) {
    const std::vector<uint8_t> before = Stored();
    CCmdJobsiteDlg dlg(Context());
    SetRange(dlg.Range(), "", "40", "0", "16");
    GridSetText(dlg.SiteGrid(), 1, 1, L"別の名前");
    dlg.accept();
    ASSERT_EQ(errorLists.size(), 1u);
    EXPECT_EQ(errorLists[0], (Messages{kXUnset, kXRange}));
    EXPECT_FALSE(dlg.IsChanged());
    dlg.reject();
    EXPECT_EQ(Stored(), before);
}

}  // namespace ccmdjobsitedlgtest
