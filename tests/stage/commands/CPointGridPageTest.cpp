// The point grid of the coordinate editors and its context menu 3030.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>

#include "core/geometry/CDPoly.h"
#include "stage/commands/CPointGridPage.h"
#include "stage/commands/GridContextMenu.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "tests/stage/FakeUiService.h"

namespace cpointgridpagetest {

// Gives five points (k, k) for k = 1 to 5. SetUp loads them, so each test starts with data rows 1
// to 5, and row 6 is the first empty row.
std::vector<CDPoint> Pentagon() {
    return {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}};
}

class PointGridTest : public testing::Test {
protected:
    void SetUp() override {
        // Builds the page with no parent and a limit of 100 rows; the limit test refuses anything
        // that would go past 100 points.
        page = std::make_unique<CPointGridPage>(nullptr, 100);
        page->SetCaption(QStringLiteral("中心範囲の規制"));
        // Adds one to changes on each change notification, so the tests can count how many edits
        // the page reported.
        page->SetChangeHandler([this] { ++changes; });
        page->SetPoints(Pentagon());
    }
    // Makes row the active cell in column 1 and selects columns 1 to 2 over rows row to row2, so
    // the row commands act on whole points.
    void Select(int row, int row2) {
        page->GetGrid()->SetActiveCell(1, row);
        page->GetGrid()->SetSelection(1, row, 2, row2);
    }
    // The system clipboard is shared by all tests, so each paste test sets its text first.
    void SetClipboard(const QString& text) { QGuiApplication::clipboard()->setText(text); }

    FakeUiService ui;
    std::unique_ptr<CPointGridPage> page;
    int changes = 0;
};

// Separators are skipped, so only the six commands are compared, by data id and text and in menu
// order. Passing true as the second argument gives a menu with the copy command alone.
TEST(GridMenu, OffersTheSixCommandsOrCopyOnly) {
    std::unique_ptr<QMenu> menu(CreateGridMenu(nullptr));
    std::vector<std::pair<int, QString>> items;
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) items.emplace_back(a->data().toInt(), a->text());
    const std::vector<std::pair<int, QString>> expected = {
        {35002, QStringLiteral("切り取り (&X)")}, {35000, QStringLiteral("コピー (&C)")},
        {35001, QStringLiteral("貼り付け (&V)")}, {35005, QStringLiteral("コピーした座標の挿入 (&E)")},
        {35003, QStringLiteral("挿入 (&I)")},     {35004, QStringLiteral("削除 (&D)")},
    };
    EXPECT_EQ(items, expected);
    std::unique_ptr<QMenu> copyOnly(CreateGridMenu(nullptr, true));
    ASSERT_EQ(copyOnly->actions().size(), 1);
    EXPECT_EQ(copyOnly->actions()[0]->data().toInt(), 35000);
}

// Three clipboard lines inserted at row 2 push the old rows down instead of overwriting them: 5 +
// 3 = 8 points. The row limit stays 100, exactly one change is reported and no box appears.
TEST_F(PointGridTest, InsertCopiedCoordinatesIsAListInsert) {
    SetClipboard(QStringLiteral("10\t10\n11\t11\n12\t12\n"));
    Select(2, 2);
    page->RunCommand(ID_GRID_INSERT_COPIED);
    const std::vector<CDPoint> expected = {{1, 1}, {10, 10}, {11, 11}, {12, 12},
                                           {2, 2}, {3, 3},   {4, 4},   {5, 5}};
    EXPECT_EQ(page->GetPoints(), expected);
    EXPECT_EQ(page->GetGrid()->GetMaxRows(), 100);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(ui.boxes.isEmpty());
}

// 98 points plus 3 copied lines would make 101 rows, one past the limit of 100. The insert is
// refused with one box carrying the page's caption, and the points and the change count stay as
// they were.
TEST_F(PointGridTest, RowsBeyondTheLimitAreRefusedWithAMessage) {
    std::vector<CDPoint> many;
    for (int i = 0; i < 98; ++i)
        many.emplace_back(i, i);
    page->SetPoints(many);
    SetClipboard(QStringLiteral("1\t1\n2\t2\n3\t3"));
    Select(5, 5);
    page->RunCommand(ID_GRID_INSERT_COPIED);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].caption, QStringLiteral("中心範囲の規制"));
    EXPECT_EQ(page->GetPoints(), many);
    EXPECT_EQ(changes, 0);
    // A paste that would run past the last row.
    Select(99, 99);
    page->RunCommand(ID_GRID_PASTE);
    EXPECT_EQ(ui.boxes.size(), 2);
    EXPECT_EQ(page->GetPoints(), many);
    // Two more rows fit.
    SetClipboard(QStringLiteral("1\t1\n2\t2\n"));
    Select(5, 5);
    page->RunCommand(ID_GRID_INSERT_COPIED);
    EXPECT_EQ(page->GetPoints().size(), 100u);
    EXPECT_EQ(ui.boxes.size(), 2);
}

TEST_F(PointGridTest, CutPasteInsertAndDeleteRows) {
    Select(2, 3);
    page->RunCommand(ID_GRID_DELETE);
    EXPECT_EQ(page->GetPoints(), (std::vector<CDPoint>{{1, 1}, {4, 4}, {5, 5}}));
    Select(2, 3);
    // Inserting over rows 2 to 3 adds two blank rows, so the data rows go from 3 to 5. GetPoints
    // skips the blank rows, so the point list is unchanged.
    page->RunCommand(ID_GRID_INSERT);
    EXPECT_EQ(page->GetDataRows(), 5);
    EXPECT_EQ(page->GetPoints(), (std::vector<CDPoint>{{1, 1}, {4, 4}, {5, 5}}));
    SetClipboard(QStringLiteral("7.5\t-2.25\n8\t9"));
    Select(2, 2);
    // The paste overwrites the two blank rows from row 2 down, and "7.5\t-2.25" is read as the
    // point (7.5, -2.25).
    page->RunCommand(ID_GRID_PASTE);
    EXPECT_EQ(page->GetPoints(), (std::vector<CDPoint>{{1, 1}, {7.5, -2.25}, {8, 9}, {4, 4}, {5, 5}}));
    Select(1, 1);
    page->RunCommand(ID_GRID_CUT);
    EXPECT_EQ(page->GetPoints().size(), 4u);
    // Delete, insert, paste and cut each report one change, which gives 4.
    EXPECT_EQ(changes, 4);
    // Copy changes nothing and tells nobody.
    page->RunCommand(ID_GRID_COPY);
    EXPECT_EQ(changes, 4);
}

// Each pick writes X into column 1 and Y into column 2 of the active row, rounded to three
// decimals, then moves down one row. For example, 12.34567 becomes 12.346 and -3.00049 becomes
// -3.000, and after two picks the active row is 3.
TEST_F(PointGridTest, PickedPointsAreRoundedIntoSuccessiveRows) {
    page->SetPoints(std::vector<CDPoint>{});
    page->GetGrid()->SetActiveCell(1, 1);
    EXPECT_TRUE(page->PickPoint(12.34567, -3.00049));
    EXPECT_TRUE(page->PickPoint(0.0, 2.0005));
    EXPECT_EQ(GridGetText(page->GetGrid(), 1, 1), L"12.346");
    EXPECT_EQ(GridGetText(page->GetGrid(), 2, 1), L"-3.000");
    EXPECT_EQ(GridGetText(page->GetGrid(), 2, 2), L"2.001");
    EXPECT_EQ(page->GetGrid()->GetActiveRow(), 3);
    EXPECT_EQ(changes, 2);
    // RoundPick leaves UNDEF_VALUE as it is, and -1.0004 rounds to -1.0.
    EXPECT_DOUBLE_EQ(CPointGridPage::RoundPick(UNDEF_VALUE), UNDEF_VALUE);
    EXPECT_DOUBLE_EQ(CPointGridPage::RoundPick(-1.0004), -1.0);
}

TEST_F(PointGridTest, ARowWithOneCoordinateIsNoPoint) {
    // Clears the Y cell of row 3. A row with only one coordinate is skipped, so (3, 3) drops out
    // of both GetPoints overloads.
    GridSetText(page->GetGrid(), 2, 3, L"");
    const std::vector<CDPoint> expected = {{1, 1}, {2, 2}, {4, 4}, {5, 5}};
    EXPECT_EQ(page->GetPoints(), expected);
    CDPoly poly;
    page->GetPoints(&poly);
    EXPECT_EQ(poly.GetSize(), 4);
}

// With five points, leaving (1, 1) for row 7 is cancelled, but row 6, one past the last point, is
// allowed.
TEST_F(PointGridTest, TheActiveCellStaysWithinOneRowBelowThePoints) {
    bool cancel = false;
    emit page->GetGrid()->LeaveCell(1, 1, 1, 7, &cancel);
    EXPECT_TRUE(cancel);
    cancel = false;
    emit page->GetGrid()->LeaveCell(1, 1, 1, 6, &cancel);
    EXPECT_FALSE(cancel);
}

TEST_F(PointGridTest, ALockedGridTakesNoEdits) {
    // While locked, delete is ignored, PickPoint returns false and no change is reported.
    page->SetLocked(true);
    Select(1, 2);
    page->RunCommand(ID_GRID_DELETE);
    EXPECT_FALSE(page->PickPoint(1, 1));
    EXPECT_EQ(page->GetPoints(), Pentagon());
    EXPECT_EQ(changes, 0);
}

}  // namespace cpointgridpagetest
