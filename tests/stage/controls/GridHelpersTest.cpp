/*
 * Tests the free helpers that read and write CSpreadGrid cells by column and row: integer and real
 * conversion with their empty and undefined cases, clearing that skips locked cells, fixed
 * captions, column fitting and the clipboard. Each test gets a fresh 4-column, 5-row grid. Several
 * helpers leave the grid's current Col and Row on the cell they touched, so the later reads of
 * colour, type or value without moving the grid see the cell the last helper wrote.
 */
#include <gtest/gtest.h>

#include <climits>

#include <QApplication>
#include <QClipboard>

#include "core/base/NumericValues.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"

namespace gridhelperstest {

class GridHelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        grid.SetMaxCols(4);
        grid.SetMaxRows(5);
    }
    CSpreadGrid grid;
};

// GridGetInt drops thousands separators and reads the leading digits, so -12abc gives -12 and x
// gives 0. An empty cell gives INT_MIN, which GridGetIntDefault replaces. Writing INT_MIN shows
// the given placeholder text instead of a number.
TEST_F(GridHelpersTest, IntegersReadWithoutThousandsSeparators) {
    GridSetText(&grid, 1, 1, L"1,234");
    EXPECT_EQ(GridGetInt(&grid, 1, 1), 1234);
    EXPECT_EQ(GridGetInt(&grid, 1, 2), INT_MIN);
    EXPECT_EQ(GridGetIntDefault(&grid, 1, 2, 7), 7);
    GridSetText(&grid, 1, 3, L"-12abc");
    EXPECT_EQ(GridGetInt(&grid, 1, 3), -12);
    GridSetText(&grid, 1, 4, L"x");
    EXPECT_EQ(GridGetInt(&grid, 1, 4), 0);
    GridSetInt(&grid, 2, 1, 42, L"");
    GridSetInt(&grid, 2, 2, INT_MIN, L"-");
    GridSetIntOrText(&grid, 2, 3, INT_MIN, L"なし");
    EXPECT_EQ(GridGetText(&grid, 2, 1), L"42");
    EXPECT_EQ(GridGetText(&grid, 2, 2), L"-");
    EXPECT_EQ(GridGetText(&grid, 2, 3), L"なし");
}

TEST_F(GridHelpersTest, RealsAndTheUndefinedValue) {
    // At 3 decimals 12.3456 shows as 12.346, and reading it back returns the shown value, not the
    // one written.
    GridSetDouble(&grid, 1, 1, 3, L"", 12.3456);
    EXPECT_EQ(GridGetText(&grid, 1, 1), L"12.346");
    GridSetDouble(&grid, 1, 2, 2, L"", UNDEF_VALUE);
    EXPECT_EQ(GridGetText(&grid, 1, 2), L"");
    GridSetDouble(&grid, 1, 3, 2, L"-", UNDEF_VALUE);
    EXPECT_EQ(GridGetText(&grid, 1, 3), L"-");
    EXPECT_DOUBLE_EQ(GridGetDoubleOrUndefined(&grid, 1, 1), 12.346);
    EXPECT_EQ(GridGetDoubleOrUndefined(&grid, 1, 2), UNDEF_VALUE);
    // The default is used only for an empty cell; a cell holding "-" reads as 0 like any other
    // non-numeric text.
    EXPECT_EQ(GridGetDouble(&grid, 1, 2, 5.5), 5.5);
    EXPECT_EQ(GridGetDouble(&grid, 1, 3, 5.5), 0.0);  // "-" converts to nothing
    // The colour variant writes four decimals and sets the cell's fore colour. A later
    // default-colour write to the same cell resets it to black.
    GridSetDoubleWithColor(&grid, 2, 1, QColor(255, 64, 64), L"", 1.5);
    EXPECT_EQ(GridGetText(&grid, 2, 1), L"1.5000");
    grid.Col = 2;
    grid.Row = 1;
    EXPECT_EQ(grid.GetForeColor(), QColor(255, 64, 64));
    GridSetTextDefaultColor(&grid, 2, 1, L"ok");
    EXPECT_EQ(grid.GetForeColor(), QColor(Qt::black));
}

TEST_F(GridHelpersTest, ClearingSparesLockedCells) {
    for (int c = 1; c <= 4; ++c)
        for (int r = 1; r <= 5; ++r)
            GridSetText(&grid, c, r, L"v");
    grid.Col = 2;
    grid.Row = 3;
    grid.SetLock(true);
    EXPECT_FALSE(GridClearIfUnlocked(&grid, 2, 3));
    EXPECT_TRUE(GridClearIfUnlocked(&grid, 1, 1));
    EXPECT_EQ(GridGetText(&grid, 1, 1), L"");
    GridClearUnlocked(&grid, 2, 2, 3, 4);
    EXPECT_EQ(GridGetText(&grid, 2, 3), L"v");
    EXPECT_EQ(GridGetText(&grid, 2, 2), L"");
    EXPECT_EQ(GridGetText(&grid, 3, 4), L"");
    EXPECT_EQ(GridGetText(&grid, 4, 4), L"v");
    EXPECT_EQ(GridGetText(&grid, 2, 5), L"v");
    GridClearUnlocked(&grid, 4, 1, 3, 5);  // reversed corners: nothing
    EXPECT_EQ(GridGetText(&grid, 4, 1), L"v");
}

TEST_F(GridHelpersTest, PlaceholdersAndCaptionsAreFixed) {
    GridSetDash(&grid, 3, 2);
    EXPECT_EQ(GridGetText(&grid, 3, 2), L"－");
    EXPECT_EQ(grid.GetCellType(), CSpreadGrid::TypeStatic);
    GridSetCellType(&grid, 1, 1, L"合計", 0);
    EXPECT_EQ(GridGetText(&grid, 1, 1), L"合計");
    EXPECT_EQ(grid.GetCellType(), CSpreadGrid::TypeStatic);
    // Model index (0,0) is grid cell (1,1), so the helpers' column and row are one-based over the
    // item model.
    EXPECT_FALSE(grid.item(0, 0)->flags() & Qt::ItemIsEditable);
    GridSetCheck(&grid, 4, 1, 1);
    EXPECT_EQ(GridGetValue(&grid), L"1");
    GridSetCheck(&grid, 4, 1, 2);  // only 1 means on
    EXPECT_EQ(GridGetValue(&grid), L"0");
}

// Column widths plus the header are scaled to about 98 % of the client width. The lambda switches
// UnitType to 2 only while it reads widths for the ratio, then sets it back to 0.
TEST_F(GridHelpersTest, FitColumnWidthFillsNinetyEightPercent) {
    grid.resize(600, 200);
    grid.show();
    int client = 0, height = 0;
    auto sum = [this] {
        double s = 0;
        grid.UnitType = 2;
        for (int c = 1; c <= 4; ++c)
            s += grid.GetColWidth(c);
        s += grid.GetColWidth(CSpreadGrid::HEADER);
        grid.UnitType = 0;
        return s;
    };
    for (int c = 0; c < 4; ++c)
        grid.setColumnWidth(c, 40);
    GridFitColumnWidth(&grid, false);
    grid.GetClientArea(client, height);
    EXPECT_NEAR(sum() / client, 0.98, 0.01);
    EXPECT_EQ(grid.UnitType, 0);  // restored

    // Already between 98 and 100 %: untouched.
    std::vector<int> before;
    for (int c = 0; c < 4; ++c)
        before.push_back(grid.columnWidth(c));
    GridFitColumnWidth(&grid, false);
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(grid.columnWidth(c), before[static_cast<size_t>(c)]);

    // Hidden columns keep their width and do not count.
    grid.setColumnHidden(3, true);
    grid.setColumnWidth(3, 77);
    // Passing true also sets row heights, as the check on row 0 shows, while the hidden column
    // keeps its 77.
    GridFitColumnWidth(&grid, true);
    grid.setColumnHidden(3, false);
    EXPECT_EQ(grid.columnWidth(3), 77);
    EXPECT_EQ(grid.rowHeight(0), 13);  // 10 points
}

// The text goes to the system clipboard as Unicode, so Japanese characters and tabs come back
// unchanged through QClipboard.
TEST_F(GridHelpersTest, CopyToClipboardPutsUnicodeText) {
    EXPECT_TRUE(CopyToClipboard(L"地形線\tX座標(m)\n"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("地形線\tX座標(m)\n"));
}

}  // namespace gridhelperstest
