/*
 * Tests a spreadsheet-like grid through the GridSetText family of helpers and the one-based Col
 * and Row fields. SetLock and the SetType calls act on the cell those fields name. The fixture
 * sets up 3 columns and 6 rows. Show makes the grid the active window so keys and clicks reach it,
 * and Type enters text through the cell editor that the first key opens. Messages are read back
 * from FakeUiService's ui.boxes, and signals are watched with QSignalSpy or lambdas.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>

#include "core/base/NumericValues.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "tests/stage/FakeUiService.h"

namespace cspreadgridtest {

class SpreadGridTest : public ::testing::Test {
protected:
    void SetUp() override {
        grid.SetMaxCols(3);
        grid.SetMaxRows(6);
        grid.resize(400, 300);
    }
    void Show() {
        grid.show();
        grid.activateWindow();
        // Key and mouse input reach only an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
        grid.setFocus();
    }
    // Types into the current cell as a user would and ends the edit with Enter.
    void Type(int col, int row, const QString& text) {
        // setCurrentCell takes a zero-based row and then a column, so one is subtracted from each
        // one-based argument.
        grid.setCurrentCell(row - 1, col - 1);
        QTest::keyClicks(&grid, text.left(1));  // the first key opens the editor
        QWidget* editor = QApplication::focusWidget();
        // The rest of the text and Return are sent only when a separate editor took the focus.
        if (editor != nullptr && editor != &grid) QTest::keyClicks(editor, text.mid(1));
        if (editor != nullptr && editor != &grid) QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }
    QPoint CellCentre(int col, int row) {
        // Centre of a one-based cell, used as a point to click.
        return grid.visualRect(grid.model()->index(row - 1, col - 1)).center();
    }

    FakeUiService ui;
    CSpreadGrid grid;
};

TEST_F(SpreadGridTest, CellsAndHeaderLinesAreOneBased) {
    GridSetText(&grid, 2, 3, L"x");
    EXPECT_EQ(GridGetText(&grid, 2, 3), L"x");
    // The helpers take the column first; item() takes the zero-based row first, so cell (2,3) is
    // item(2,1).
    EXPECT_EQ(grid.item(2, 1)->text(), QStringLiteral("x"));
    EXPECT_EQ(GridGetText(&grid, 3, 2), L"");
    GridSetText(&grid, 1, CSpreadGrid::HEADER, L"X座標");
    GridSetText(&grid, 1, CSpreadGrid::HEADER2, L"(m)");
    EXPECT_EQ(GridGetText(&grid, 1, CSpreadGrid::HEADER), L"X座標");
    EXPECT_EQ(GridGetText(&grid, 1, CSpreadGrid::HEADER2), L"(m)");
    // HEADER and HEADER2 hold the two lines of a column header, joined by a newline in the header
    // item.
    EXPECT_EQ(grid.horizontalHeaderItem(0)->text(), QStringLiteral("X座標\n(m)"));
    // HEADER in the column position writes a row header instead.
    GridSetText(&grid, CSpreadGrid::HEADER, 2, L"No.2");
    EXPECT_EQ(grid.verticalHeaderItem(1)->text(), QStringLiteral("No.2"));
    // Out of the grid: nothing written, nothing read, no crash.
    GridSetText(&grid, 9, 9, L"y");
    EXPECT_EQ(GridGetText(&grid, 9, 9), L"");
    EXPECT_EQ(GridGetText(&grid, 0, 1), L"");
}

TEST_F(SpreadGridTest, MinusOneAddressesWholeColumnsAndRows) {
    grid.Col = 2;
    // With Row set to ALL, SetLock covers every row of column 2; it is read back one row at a
    // time.
    grid.Row = CSpreadGrid::ALL;
    grid.SetLock(true);
    for (int r = 1; r <= 6; ++r) {
        grid.Row = r;
        EXPECT_TRUE(grid.GetLock()) << r;
    }
    grid.Col = 1;
    grid.Row = 1;
    EXPECT_FALSE(grid.GetLock());
    // Rows added later take the column's settings.
    grid.SetMaxRows(10);
    grid.Col = 2;
    grid.Row = 9;
    EXPECT_TRUE(grid.GetLock());

    // ALL in the column position writes every column of row 4.
    GridSetText(&grid, CSpreadGrid::ALL, 4, L"r");
    for (int c = 1; c <= 3; ++c)
        EXPECT_EQ(GridGetText(&grid, c, 4), L"r");
    EXPECT_EQ(GridGetText(&grid, 1, 5), L"");
}

TEST_F(SpreadGridTest, BlockColoursAndLockColour) {
    // The block runs from (2,2) to (3,4) with both ends included; its neighbours stay white.
    GridSetBlockBackColor(&grid, 2, 2, 3, 4, QColor(207, 207, 207));
    EXPECT_EQ(GridGetBackColor(&grid, 2, 2), QColor(207, 207, 207));
    EXPECT_EQ(GridGetBackColor(&grid, 3, 4), QColor(207, 207, 207));
    EXPECT_EQ(GridGetBackColor(&grid, 1, 2), QColor(Qt::white));
    EXPECT_EQ(GridGetBackColor(&grid, 2, 5), QColor(Qt::white));
    EXPECT_FALSE(grid.BlockMode);
    grid.SetLockBackColor(QColor(255, 255, 184));
    grid.SetShadowColor(QColor(219, 255, 255));
    EXPECT_EQ(grid.GetLockBackColor(), QColor(255, 255, 184));
    EXPECT_EQ(grid.GetShadowColor(), QColor(219, 255, 255));
}

TEST_F(SpreadGridTest, LockedCellRefusesTheUser) {
    Show();
    QSignalSpy change(&grid, &CSpreadGrid::Change);
    Type(1, 1, QStringLiteral("12"));
    EXPECT_EQ(GridGetText(&grid, 1, 1), L"12");
    ASSERT_EQ(change.count(), 1);
    // Change carries the column, then the row, of the edited cell.
    EXPECT_EQ(change[0][0].toInt(), 1);
    EXPECT_EQ(change[0][1].toInt(), 1);

    grid.Col = 1;
    grid.Row = 2;
    grid.SetLock(true);
    // The lock stops the user only: the program writes "fixed", and the typed 9 is refused without
    // a Change.
    GridSetText(&grid, 1, 2, L"fixed");  // the program may still write
    Type(1, 2, QStringLiteral("9"));
    EXPECT_EQ(GridGetText(&grid, 1, 2), L"fixed");
    EXPECT_EQ(change.count(), 1);
}

TEST_F(SpreadGridTest, TypedCellsLimitWhatCanBeEntered) {
    Show();
    grid.Col = 1;
    grid.Row = CSpreadGrid::ALL;
    // Column 1 takes floats with 3 decimals in 0..100, column 2 integers in 1..99, and column 3
    // text of up to 4 bytes.
    grid.SetTypeFloat(3, 0.0, 100.0);
    grid.Col = 2;
    grid.SetTypeInteger(1, 99);
    grid.Col = 3;
    grid.SetTypeEdit(4);
    Type(1, 1, QStringLiteral("2.5x"));
    EXPECT_EQ(GridGetText(&grid, 1, 1), L"2.500");  // the letter was refused, the float formatted
    Type(1, 4, QStringLiteral("3.14159"));
    // Typing stops at the third decimal, so 3.14159 is cut to 3.141, not rounded.
    EXPECT_EQ(GridGetText(&grid, 1, 4), L"3.141");  // no more decimals than the column shows
    EXPECT_FALSE(CSpreadGrid::TypeAccepts(CSpreadGrid::TypeFloat, L"1.2345", 0, false, 3));
    // The fourth argument changes the answer. With false, an extra decimal is refused and a lone
    // minus accepted; with true, the reverse.
    EXPECT_TRUE(CSpreadGrid::TypeAccepts(CSpreadGrid::TypeFloat, L"1.2345", 0, true, 3));
    Type(1, 2, QStringLiteral("250"));
    // 250 is above 100, so the cell stays empty and the message shows both bounds with 3 decimals.
    EXPECT_EQ(GridGetText(&grid, 1, 2), L"");  // out of range
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text,
              QStringLiteral("数値が範囲外です。\n\n（0.000 ～ 100.000 までの範囲で入力してください。）"));
    Type(2, 1, QStringLiteral("7.5"));
    // The integer column drops the point, so 7.5 becomes 75.
    EXPECT_EQ(GridGetText(&grid, 2, 1), L"75");
    Type(3, 1, QStringLiteral("abcdef"));
    EXPECT_EQ(GridGetText(&grid, 3, 1), L"abcd");
    EXPECT_TRUE(CSpreadGrid::TypeAccepts(CSpreadGrid::TypeEdit, L"地層", 4, true));
    // The two characters fill the 4-byte limit, so any further letter is refused.
    EXPECT_FALSE(CSpreadGrid::TypeAccepts(CSpreadGrid::TypeEdit, L"地層a", 4, true));
    EXPECT_FALSE(CSpreadGrid::TypeAccepts(CSpreadGrid::TypeFloat, L"-", 0, true));
    EXPECT_TRUE(CSpreadGrid::TypeAccepts(CSpreadGrid::TypeFloat, L"-", 0, false));
    // The program's numbers in a float column show its decimals.
    GridSetText(&grid, 1, 3, L"1.23456");
    // Program text in a float column is rounded to the column's decimals: 1.23456 shows 1.235.
    EXPECT_EQ(GridGetText(&grid, 1, 3), L"1.235");
}

// Whatever the user enters that a number column refuses is said in the edit box's words, with the
// column's range in its decimals, and the cell keeps its value and the cursor.
TEST_F(SpreadGridTest, RefusedNumbersAreSaidAndTheCellKeepsItsValue) {
    Show();
    grid.Col = 1;
    grid.Row = CSpreadGrid::ALL;
    // Floats with 2 decimals in 0..999999.99, integers in -5..99, and exponent numbers with 3
    // decimals.
    grid.SetTypeFloat(2, 0.0, 999999.99);
    grid.Col = 2;
    grid.SetTypeInteger(-5, 99);
    grid.Col = 3;
    grid.SetTypeExp(3);
    const QString range = QStringLiteral("数値が範囲外です。\n\n（%1 までの範囲で入力してください。）");
    const QString notNumber = QStringLiteral("値が正しくありません。\n\n（数値を入力してください。）");
    struct Case {
        int col;
        QString typed;
        QString message;  // empty: taken
        std::wstring kept;
    };
    // An empty message means the entry is taken. kept is the text the cell holds afterwards,
    // whether or not the entry was refused.
    const Case cases[] = {
        {1, QStringLiteral("-2"), range.arg(QStringLiteral("0.00 ～ 999999.99")), L"2.50"},
        {1, QStringLiteral("-"), notNumber, L"2.50"},
        {1, QStringLiteral("."), notNumber, L"2.50"},
        {1, QStringLiteral("3"), QString(), L"3.00"},
        {2, QStringLiteral("-6"), range.arg(QStringLiteral("-5 ～ 99")), L"7"},
        {2, QStringLiteral("100"), range.arg(QStringLiteral("-5 ～ 99")), L"7"},
        {3, QStringLiteral("abc"), QString(), L"1.000E-5"},  // letters are not typed at all
        {3, QStringLiteral("1e"), notNumber, L"1.000E-5"},
        {3, QStringLiteral("2.5e-4"), QString(), L"2.500E-4"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.typed.toStdString());
        // Each case starts from the same three values in row 2 and an empty message list.
        GridSetText(&grid, 1, 2, L"2.50");
        GridSetText(&grid, 2, 2, L"7");
        GridSetText(&grid, 3, 2, L"1.000E-5");
        ui.boxes.clear();
        Type(k.col, 2, k.typed);
        QApplication::processEvents();
        EXPECT_EQ(GridGetText(&grid, k.col, 2), k.kept);
        if (k.message.isEmpty()) {
            EXPECT_TRUE(ui.boxes.isEmpty());
            continue;
        }
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text, k.message);
        EXPECT_EQ(ui.boxes[0].caption, QStringLiteral("入力確認"));
        EXPECT_EQ(ui.boxes[0].icon, IUiService::Icon::Warning);
        // After a refusal the active cell stays on the edited cell.
        EXPECT_EQ(grid.GetActiveCol(), k.col);
        EXPECT_EQ(grid.GetActiveRow(), 2);
    }
    // Leaving the cell by a click on another one is refused the same way.
    ui.boxes.clear();
    // Zero-based (3,0) is column 1, row 4. "-9" is below 0, so the click on (2,6) is undone and
    // the cursor stays at (1,4).
    grid.setCurrentCell(3, 0);
    QTest::keyClicks(&grid, QStringLiteral("-"));
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, &grid);
    QTest::keyClicks(editor, QStringLiteral("9"));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(2, 6));
    QApplication::processEvents();
    EXPECT_EQ(GridGetText(&grid, 1, 4), L"");
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(grid.GetActiveRow(), 4);
    EXPECT_EQ(grid.GetActiveCol(), 1);
}

TEST_F(SpreadGridTest, CheckCellsToggleByClickUnlessLocked) {
    Show();
    grid.Col = 2;
    grid.Row = CSpreadGrid::ALL;
    grid.SetTypeCheck();
    // GridSetCheck stores 1 or 0 as the cell text.
    GridSetCheck(&grid, 2, 1, 1);
    GridSetCheck(&grid, 2, 2, 0);
    EXPECT_EQ(GridGetText(&grid, 2, 1), L"1");
    QSignalSpy clicked(&grid, &CSpreadGrid::ButtonClicked);
    QSignalSpy click(&grid, &CSpreadGrid::Click);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(2, 2));
    EXPECT_EQ(GridGetText(&grid, 2, 2), L"1");
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked[0][0].toInt(), 2);
    EXPECT_EQ(clicked[0][1].toInt(), 2);
    // ButtonClicked carries the column, the row and the new state 1. The same click also emits one
    // Click.
    EXPECT_EQ(clicked[0][2].toInt(), 1);
    EXPECT_EQ(click.count(), 1);
    grid.Row = 1;
    grid.SetLock(true);
    // The locked check cell ignores the click and emits no ButtonClicked.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::NoModifier, CellCentre(2, 1));
    EXPECT_EQ(GridGetText(&grid, 2, 1), L"1");
    EXPECT_EQ(clicked.count(), 1);
    // A check column of zeros holds no data.
    EXPECT_EQ(grid.GetDataRowCnt(), 2);
}

TEST_F(SpreadGridTest, LeaveCellReportsBothCellsAndCanRefuse) {
    Show();
    grid.SetActiveCell(1, 1);
    std::vector<std::array<int, 4>> moves;
    bool refuse = false;
    // The slot receives the old column and row, the new column and row, and a cancel flag it may
    // set.
    QObject::connect(&grid, &CSpreadGrid::LeaveCell, [&](int c, int r, int nc, int nr, bool* cancel) {
        moves.push_back({c, r, nc, nr});
        *cancel = refuse;
    });
    QTest::keyClick(&grid, Qt::Key_Down);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0], (std::array<int, 4>{1, 1, 1, 2}));
    EXPECT_EQ(grid.GetActiveRow(), 2);
    // While refuse is set, the move right is still reported but undone.
    refuse = true;
    QTest::keyClick(&grid, Qt::Key_Right);
    EXPECT_EQ(moves.back(), (std::array<int, 4>{1, 2, 2, 2}));
    EXPECT_EQ(grid.GetActiveCol(), 1);
    EXPECT_EQ(grid.GetActiveRow(), 2);
    // The program's moves raise nothing.
    const size_t seen = moves.size();
    // A move made by the program with SetActiveCell raises no LeaveCell.
    grid.SetActiveCell(3, 5);
    EXPECT_EQ(moves.size(), seen);
    EXPECT_EQ(grid.GetActiveCol(), 3);
}

TEST_F(SpreadGridTest, KeyDownReportsAndMaySwallow) {
    Show();
    grid.SetActiveCell(1, 1);
    int seenKey = 0, seenShift = -1;
    // The key comes as a pointer, so setting it to 0 swallows it. Shift gives 1 and Control gives
    // 2 here.
    QObject::connect(&grid, &CSpreadGrid::KeyDown, [&](int* key, int shift) {
        seenKey = *key;
        seenShift = shift;
        if (*key == Qt::Key_Down) *key = 0;
    });
    QTest::keyClick(&grid, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(seenKey, Qt::Key_Down);
    EXPECT_EQ(seenShift, 1);
    EXPECT_EQ(grid.GetActiveRow(), 1);  // swallowed
    QTest::keyClick(&grid, Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(seenKey, Qt::Key_Right);
    EXPECT_EQ(seenShift, 2);
}

TEST_F(SpreadGridTest, EventsSwitchedOffRaiseNothing) {
    Show();
    QSignalSpy change(&grid, &CSpreadGrid::Change);
    QSignalSpy leave(&grid, &CSpreadGrid::LeaveCell);
    // With events off, typing still changes the cell, but neither Change nor LeaveCell is emitted.
    grid.SetEventsEnabled(false);
    Type(1, 1, QStringLiteral("5"));
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(GridGetText(&grid, 1, 1), L"5");
    EXPECT_EQ(change.count(), 0);
    EXPECT_EQ(leave.count(), 0);
    grid.SetEventsEnabled(true);
    Type(1, 3, QStringLiteral("6"));
    EXPECT_EQ(change.count(), 1);
}

TEST_F(SpreadGridTest, ClipboardCopiesTabSeparatedAndPastesIntoUnlockedCells) {
    GridSetText(&grid, 1, 1, L"1.000");
    GridSetText(&grid, 2, 1, L"2.000");
    GridSetText(&grid, 1, 2, L"3.000");
    grid.SetSelection(1, 1, 2, 2);
    grid.ClipboardCopy();
    // Cells are split by tabs and rows end in CR LF; the empty cell (2,2) leaves "3.000\t".
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1.000\t2.000\r\n3.000\t\r\n"));

    grid.Col = 2;
    grid.Row = 5;
    grid.SetLock(true);
    grid.Col = 1;
    grid.Row = CSpreadGrid::ALL;
    grid.SetTypeFloat(3, UNDEF_VALUE, UNDEF_VALUE);
    QSignalSpy change(&grid, &CSpreadGrid::Change);
    grid.SetSelection(1, 4, 1, 4);
    // The paste starts at the selection's top-left, (1,4). The float column writes 7 as 7.000,
    // while 8 and "lost" are kept as text. "abc" is refused and (2,5) is locked, so only three
    // Change signals.
    grid.PasteText(L"7\t8\tlost\nabc\t9\n");
    EXPECT_EQ(GridGetText(&grid, 1, 4), L"7.000");
    EXPECT_EQ(GridGetText(&grid, 2, 4), L"8");
    EXPECT_EQ(GridGetText(&grid, 3, 4), L"lost");
    EXPECT_EQ(GridGetText(&grid, 1, 5), L"");  // letters refused by the float column
    EXPECT_EQ(GridGetText(&grid, 2, 5), L"");  // locked
    EXPECT_EQ(change.count(), 3);
    // The refused letters are said once, and the cursor waits on their cell.
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("値が正しくありません。\n\n（数値を入力してください。）"));
    QApplication::processEvents();
    // The cursor moves to the refused cell only after the event loop has run.
    EXPECT_EQ(grid.GetActiveCol(), 1);
    EXPECT_EQ(grid.GetActiveRow(), 5);

    grid.SetSelection(1, 4, 2, 4);
    // Cut copies the two selected cells and then empties them.
    grid.ClipboardCut();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("7.000\t8\r\n"));
    EXPECT_EQ(GridGetText(&grid, 1, 4), L"");
    EXPECT_EQ(GridGetText(&grid, 2, 4), L"");
    // Pasting below the last row stops at the grid's end.
    grid.SetSelection(1, 6, 1, 6);
    // Only the 1 fits in row 6; the grid does not grow to take 2 and 3.
    grid.PasteText(L"1\n2\n3\n");
    EXPECT_EQ(GridGetText(&grid, 1, 6), L"1.000");
    EXPECT_EQ(grid.GetMaxRows(), 6);
}

TEST_F(SpreadGridTest, InsertAndDeleteRowsKeepTheData) {
    for (int r = 1; r <= 6; ++r)
        GridSetInt(&grid, 1, r, r, L"");
    // Inserting one row at 2 pushes rows 2..6 down. Row 6 held data, so the grid grows to 7 rows.
    grid.InsertRows(2, 1);
    EXPECT_EQ(grid.GetMaxRows(), 7);  // the last row held data, so the grid grew
    EXPECT_EQ(GridGetText(&grid, 1, 1), L"1");
    EXPECT_EQ(GridGetText(&grid, 1, 2), L"");
    EXPECT_EQ(GridGetText(&grid, 1, 3), L"2");
    EXPECT_EQ(GridGetText(&grid, 1, 7), L"6");
    // Deleting row 2 pulls the rows back up, leaving row 7 empty while the grid keeps 7 rows.
    grid.DeleteRows(2, 1);
    EXPECT_EQ(grid.GetMaxRows(), 7);
    EXPECT_EQ(GridGetText(&grid, 1, 2), L"2");
    EXPECT_EQ(GridGetText(&grid, 1, 6), L"6");
    EXPECT_EQ(GridGetText(&grid, 1, 7), L"");
    // Room at the end: the size stays.
    grid.InsertRows(1, 1);
    EXPECT_EQ(grid.GetMaxRows(), 7);
    EXPECT_EQ(GridGetText(&grid, 1, 7), L"6");
    // GetDataRowCnt gives the last row holding data, 7, even though row 1 is now empty.
    EXPECT_EQ(grid.GetDataRowCnt(), 7);
    // The deletion is cut to rows 5..7, so the last data row becomes 4.
    grid.DeleteRows(5, 100);  // clipped to the grid
    EXPECT_EQ(grid.GetMaxRows(), 7);
    EXPECT_EQ(grid.GetDataRowCnt(), 4);
}

TEST_F(SpreadGridTest, SelectionReportsWholeRowsAsMinusOne) {
    grid.SetSelection(CSpreadGrid::ALL, 3, CSpreadGrid::ALL, 5);
    int c1, r1, c2, r2;
    ASSERT_TRUE(grid.GetSelection(0, c1, r1, c2, r2));
    // Whole rows are reported with -1 as their column.
    EXPECT_EQ(c1, -1);
    EXPECT_EQ(r1, 3);
    // With false the whole-row selection is reported as columns 1..3; with true it keeps -1.
    GridGetSelectBlock(&grid, c1, r1, c2, r2, false);
    EXPECT_EQ(c1, 1);
    EXPECT_EQ(c2, 3);
    EXPECT_EQ(r1, 3);
    EXPECT_EQ(r2, 5);
    GridGetSelectBlock(&grid, c1, r1, c2, r2, true);
    EXPECT_EQ(c1, -1);
    EXPECT_EQ(c2, -1);
    // All of column 2 is reported as rows 1..6.
    grid.SetSelection(2, CSpreadGrid::ALL, 2, CSpreadGrid::ALL);
    GridGetSelectBlock(&grid, c1, r1, c2, r2, false);
    EXPECT_EQ(r1, 1);
    EXPECT_EQ(r2, 6);
    EXPECT_EQ(c1, 2);
    EXPECT_EQ(c2, 2);
    grid.SetSelection(CSpreadGrid::ALL, CSpreadGrid::ALL, CSpreadGrid::ALL, CSpreadGrid::ALL);
    GridGetSelectBlock(&grid, c1, r1, c2, r2, false);
    EXPECT_EQ((std::array<int, 4>{c1, r1, c2, r2}), (std::array<int, 4>{1, 1, 3, 6}));
    // Nothing selected: the active cell.
    grid.clearSelection();
    grid.SetActiveCell(2, 4);
    grid.clearSelection();
    GridGetSelectBlock(&grid, c1, r1, c2, r2, false);
    // With nothing selected, the block is just the active cell.
    EXPECT_EQ((std::array<int, 4>{c1, r1, c2, r2}), (std::array<int, 4>{2, 4, 2, 4}));
}

}  // namespace cspreadgridtest
