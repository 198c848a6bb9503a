// The table of the result lists: texts written from the values, the colour a cell takes, the
// user's check boxes and cell moves as events, the current cell kept over a refill.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "core/base/NumericValues.h"
#include "stage/results/CResultListGrid.h"

namespace cresultlistgridtest {

using Row = CResultListModel::Row;

// A row whose columns 3 to 12 hold x, x + 1, ... and whose first box is checked when asked.
Row MakeRow(double x, bool checked = false) {
    Row row;
    row.checked = {checked, false};
    for (size_t i = 0; i < row.values.size(); ++i)
        row.values[i] = x + static_cast<double>(i);
    return row;
}

std::vector<Row> MakeRows(int n) {
    std::vector<Row> rows;
    for (int i = 0; i < n; ++i)
        rows.push_back(MakeRow(10.0 * (i + 1)));
    return rows;
}

class ResultListGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        grid.resize(700, 300);
        grid.Model()->SetRows(MakeRows(5));
    }
    void Show() {
        grid.show();
        grid.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
        grid.setFocus();
    }
    void ClickCell(int col, int row) {
        const QPoint at = grid.visualRect(grid.Model()->index(row - 1, col - 1)).center();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
    CResultListModel& Model() { return *grid.Model(); }

    CResultListGrid grid;
};

TEST_F(ResultListGridTest, CellTextsComeFromTheValuesWithTheColumnDecimals) {
    Row row = MakeRow(0.0, true);
    row.Value(3) = 12.3456;      // 3 decimals: rounds up
    row.Value(4) = 4.25;         // 4 decimals
    row.Value(5) = UNDEF_VALUE;  // empty
    row.Value(6) = 2.5;          // the default 2 decimals
    Model().SetDecimals(3, 3);
    Model().SetDecimals(4, 4);
    Model().SetRows({row});
    EXPECT_EQ(Model().GetCellText(1, 1), L"1");
    EXPECT_EQ(Model().GetCellText(2, 1), L"0");
    EXPECT_EQ(Model().GetCellText(3, 1), L"12.346");
    EXPECT_EQ(Model().GetCellText(4, 1), L"4.2500");
    EXPECT_EQ(Model().GetCellText(5, 1), L"");
    EXPECT_EQ(Model().GetCellText(6, 1), L"2.50");
    // Outside the table: nothing.
    EXPECT_EQ(Model().GetCellText(13, 1), L"");
    EXPECT_EQ(Model().GetCellText(3, 2), L"");
    // The view reads the same text.
    EXPECT_EQ(Model().data(Model().index(0, 2)).toString(), QStringLiteral("12.346"));
}

TEST_F(ResultListGridTest, ACellsOwnColourComesBeforeItsColumnsAndTheLockColour) {
    const QColor own(0x12, 0x34, 0x56);
    const QColor column(0xCF, 0xCF, 0xCF);
    Row row = MakeRow(1.0);
    row.Fore(9) = own.rgb();
    row.Back(9) = own.rgb();
    Model().SetRows({row});
    Model().SetColumnBack(9, column);
    Model().SetColumnBack(8, column);
    Model().SetColumnLock(3, true);
    EXPECT_EQ(Model().GetBackColor(9, 1), own);
    EXPECT_EQ(Model().GetForeColor(9, 1), own);
    EXPECT_EQ(Model().GetBackColor(8, 1), column);
    EXPECT_EQ(Model().GetForeColor(8, 1), QColor(Qt::black));
    EXPECT_EQ(Model().GetBackColor(3, 1), QColor(255, 255, 184));
    EXPECT_EQ(Model().GetBackColor(4, 1), QColor(Qt::white));
}

TEST_F(ResultListGridTest, TheUsersCheckBoxesAreAnnouncedALockedColumnRefusesThem) {
    Show();
    QSignalSpy buttons(&grid, &CResultListGrid::ButtonClicked);
    QSignalSpy clicks(&grid, &CResultListGrid::Click);
    ClickCell(1, 2);
    EXPECT_TRUE(Model().IsChecked(1, 2));
    ASSERT_EQ(buttons.count(), 1);
    EXPECT_EQ(buttons.at(0), (QList<QVariant>{1, 2, 1}));
    EXPECT_EQ(clicks.count(), 1);
    ClickCell(1, 2);
    EXPECT_FALSE(Model().IsChecked(1, 2));
    EXPECT_EQ(buttons.at(1), (QList<QVariant>{1, 2, 0}));
    // A click on a number cell checks nothing.
    ClickCell(5, 3);
    EXPECT_EQ(buttons.count(), 2);
    // The space bar on a check cell is a click.
    grid.SetActiveCell(2, 4);
    QTest::keyClick(&grid, Qt::Key_Space);
    EXPECT_TRUE(Model().IsChecked(2, 4));
    EXPECT_EQ(buttons.at(2), (QList<QVariant>{2, 4, 1}));
    // A locked column keeps its boxes.
    Model().SetColumnLock(2, true);
    ClickCell(2, 1);
    EXPECT_FALSE(Model().IsChecked(2, 1));
    EXPECT_EQ(buttons.count(), 3);
    // The program's changes raise nothing.
    Model().SetChecked(1, 5, true);
    EXPECT_EQ(buttons.count(), 3);
    // Nor the user's while events are off.
    grid.SetEventsEnabled(false);
    ClickCell(1, 1);
    EXPECT_TRUE(Model().IsChecked(1, 1));
    EXPECT_EQ(buttons.count(), 3);
}

TEST_F(ResultListGridTest, TheUsersCellMoveIsALeaveCellTheProgramsIsNot) {
    Show();
    QSignalSpy leaves(&grid, &CResultListGrid::LeaveCell);
    grid.SetActiveCell(3, 1);
    EXPECT_EQ(leaves.count(), 0);
    QTest::keyClick(&grid, Qt::Key_Down);
    ASSERT_EQ(leaves.count(), 1);
    EXPECT_EQ(leaves.at(0), (QList<QVariant>{3, 1, 3, 2}));
    // Enter moves one row down, as in the other grids.
    QTest::keyClick(&grid, Qt::Key_Return);
    EXPECT_EQ(grid.GetActiveRow(), 3);
    ASSERT_EQ(leaves.count(), 2);
    EXPECT_EQ(leaves.at(1), (QList<QVariant>{3, 2, 3, 3}));
    // The whole row is selected; a copy gives its texts.
    EXPECT_EQ(grid.SelectionText(),
              L"0\t0\t30.00\t31.00\t32.00\t33.00\t34.00\t35.00\t36.00\t37.00\t38.00\t39.00\r\n");
}

TEST_F(ResultListGridTest, ARefillKeepsTheCurrentCellWhereItsRowRemains) {
    grid.SetActiveCell(4, 3);
    Model().SetRows(MakeRows(5));
    EXPECT_EQ(grid.GetActiveRow(), 3);
    EXPECT_EQ(grid.GetActiveCol(), 4);
    Model().SetRows(MakeRows(40));
    EXPECT_EQ(grid.GetMaxRows(), 40);
    EXPECT_EQ(grid.GetActiveRow(), 3);
    EXPECT_EQ(Model().GetCellText(3, 40), L"400.00");
    Model().SetRows(MakeRows(2));
    EXPECT_EQ(grid.GetMaxRows(), 2);
    EXPECT_LE(grid.GetActiveRow(), 2);
    Model().SetRows({});
    EXPECT_EQ(grid.GetMaxRows(), 0);
    EXPECT_EQ(grid.GetActiveRow(), 0);
}

TEST_F(ResultListGridTest, TheHeaderShowsBothLinesAndTheRowsTheirNumbers) {
    Model().SetHeaderText(9, 1, L"常時");
    Model().SetHeaderText(9, 2, L"安全率\nFs\n▲");
    Model().SetHeaderText(3, 1, L"中心座標");
    EXPECT_EQ(Model().GetHeaderText(9, 2), L"安全率\nFs\n▲");
    EXPECT_EQ(Model().headerData(8, Qt::Horizontal).toString(), QStringLiteral("常時\n安全率\nFs\n▲"));
    EXPECT_EQ(Model().headerData(2, Qt::Horizontal).toString(), QStringLiteral("中心座標"));
    EXPECT_EQ(Model().headerData(4, Qt::Vertical).toString(), QStringLiteral("5"));
}

}  // namespace cresultlistgridtest
