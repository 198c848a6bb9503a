/*
 * Tests the read-only polygon view of a CDanmenTikei, in three parts. BuildPolygonCopyText turns
 * the ground line and every stratum block into tab-separated text, and PolygonGridRows rounds row
 * counts up to hundreds. The dialog itself has a ground-line page and a stratum page with a
 * chooser for the blocks. RedrawCounter stands in as the global host so the tests can count
 * RedrawNow calls. In the fixture, Open hands the terrain to the dialog before showing it, and
 * each test then reads the grids, lists and buttons.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "core/base/HostInterface.h"
#include "core/base/NumericValues.h"
#include "core/model/CDanmenTikei.h"
#include "stage/commands/CShowPolygonDlg.h"
#include "stage/controls/CExpButton.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"

namespace cshowpolygondlgtest {

struct RedrawCounter : IQuorHost {
    int redraws = 0;
    // Registers itself as the host on construction and removes itself on destruction; each
    // RedrawNow adds one.
    RedrawCounter() { SetQuorHost(this); }
    ~RedrawCounter() override { SetQuorHost(nullptr); }
    void RedrawNow() override { ++redraws; }
};

// Fills a block's name and outline from pts, then adds it to the terrain's block array.
void AddBlock(CDanmenTikei& t, const std::wstring& name,
              std::initializer_list<std::pair<double, double>> pts) {
    CSpBlock block;
    block.m_prop.m_name = name;
    for (auto [x, y] : pts)
        block.m_outline.AddNew(x, y);
    t.m_blocks.AddBlock(&block);
}

// The first line names each column pair and the second gives the axis titles. Then comes one line
// per point index, with each value to three decimals and a trailing tab. UNDEF_VALUE and points
// past the end of a list become empty cells, so the third ground Y is blank and the last two lines
// open with two empty cells. For example, -4.1234 is written as -4.123.
TEST(ShowPolygonCopy, GroundAndStrataSideBySideByteForByte) {
    CDanmenTikei t;
    t.m_groundLine.AddNew(0.0, 10.0);
    t.m_groundLine.AddNew(12.5, 10.25);
    t.m_groundLine.AddNew(30.0, UNDEF_VALUE);
    AddBlock(t, L"粘土層", {{0, 0}, {1, 0.0005}, {2, -1}, {3, 2}, {-4.1234, 5}});
    const std::wstring want =
        L"地形線\t\t粘土層\n"
        L"X座標(m)\tY座標(m)\tX座標(m)\tY座標(m)\n"
        L"0.000\t10.000\t0.000\t0.000\t\n"
        L"12.500\t10.250\t1.000\t0.001\t\n"  // 0.0005 is a hair above in binary
        L"30.000\t\t2.000\t-1.000\t\n"
        L"\t\t3.000\t2.000\t\n"
        L"\t\t-4.123\t5.000\t\n";
    EXPECT_EQ(BuildPolygonCopyText(&t), want);
}

// Without strata only the two ground columns appear. An empty terrain still gives both header
// lines, and a null terrain gives an empty string.
TEST(ShowPolygonCopy, NoStrataGivesTheGroundColumnsOnly) {
    CDanmenTikei t;
    t.m_groundLine.AddNew(1.0, 2.0);
    EXPECT_EQ(BuildPolygonCopyText(&t), L"地形線\nX座標(m)\tY座標(m)\n1.000\t2.000\t\n");
    CDanmenTikei empty;
    EXPECT_EQ(BuildPolygonCopyText(&empty), L"地形線\nX座標(m)\tY座標(m)\n");
    EXPECT_EQ(BuildPolygonCopyText(nullptr), L"");
}

// Rows come in whole hundreds and there are never fewer than 100: 0 gives 100, 101 gives 200 and
// 201 gives 300.
TEST(ShowPolygonCopy, GridRowsInHundreds) {
    EXPECT_EQ(PolygonGridRows(0), 100);
    EXPECT_EQ(PolygonGridRows(100), 100);
    EXPECT_EQ(PolygonGridRows(101), 200);
    EXPECT_EQ(PolygonGridRows(200), 200);
    EXPECT_EQ(PolygonGridRows(201), 300);
}

// Members are built in the order host, terrain, dlg and destroyed in the reverse order, so the
// dialog is gone before the host and the terrain it points to.
class ShowPolygonTest : public ::testing::Test {
protected:
    void Open() {
        dlg.terrain = &terrain;
        dlg.show();
        dlg.activateWindow();
        // Window activation needs a real window system; if it fails, the test stops here.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    }
    RedrawCounter host;
    CDanmenTikei terrain;
    CShowPolygonDlg dlg;
};

// 101 points need 200 rows. Point 100 is (150, 20 - 10) = (150, 10) and sits in row 101. The
// active cell goes to column 1 of row 102, the first empty row.
TEST_F(ShowPolygonTest, LongGroundLineGetsTwoHundredRows) {
    for (int i = 0; i < 101; ++i)
        terrain.m_groundLine.AddNew(i * 1.5, 20.0 - i * 0.1);
    Open();
    CSpreadGrid* grid = dlg.Page(0)->Grid();
    EXPECT_EQ(grid->GetMaxRows(), 200);
    EXPECT_EQ(grid->GetActiveRow(), 102);
    EXPECT_EQ(grid->GetActiveCol(), 1);
    EXPECT_EQ(GridGetText(grid, 1, 101), L"150.000");
    EXPECT_EQ(GridGetText(grid, 2, 101), L"10.000");
    EXPECT_EQ(GridGetText(grid, 1, 102), L"");
    EXPECT_TRUE(grid->GetLock());
    EXPECT_EQ(grid->GetShadowColor(), QColor(160, 240, 112));
    EXPECT_EQ(dlg.Tabs()->tabText(0), QStringLiteral("地形線"));
    EXPECT_FALSE(dlg.Page(0)->StratumList()->isVisibleTo(dlg.Page(0)));
}

// With no blocks, the stratum page's grid and chooser are disabled. The grid is grey down to row
// 100 and holds no data rows, but the chooser stays visible.
TEST_F(ShowPolygonTest, NoStrataShowsADisabledGreyPage) {
    terrain.m_groundLine.AddNew(0.0, 0.0);
    Open();
    CShowPolygonChildDlg* page = dlg.Page(1);
    EXPECT_EQ(dlg.Tabs()->tabText(1), QStringLiteral("地層ブロック"));
    EXPECT_FALSE(page->Grid()->isEnabled());
    EXPECT_FALSE(page->StratumList()->isEnabled());
    EXPECT_EQ(page->StratumList()->count(), 0);
    EXPECT_EQ(GridGetBackColor(page->Grid(), 1, 1), QColor(216, 216, 216));
    EXPECT_EQ(GridGetBackColor(page->Grid(), 2, 100), QColor(216, 216, 216));
    EXPECT_EQ(page->Grid()->GetDataRowCnt(), 0);
    EXPECT_EQ(page->Grid()->GetShadowColor(), QColor(200, 176, 144));
    EXPECT_TRUE(page->StratumList()->isVisibleTo(page));
    EXPECT_EQ(page->NameLabel()->text(), QStringLiteral("地層名"));
}

// The first block is chosen on open and fills 2 rows. Choosing index 1 loads the three-point block
// and moves the active row to 4, just below its data.
TEST_F(ShowPolygonTest, ChoosingAStratumFillsItsPolygon) {
    AddBlock(terrain, L"盛土", {{0, 0}, {5, 5}});
    AddBlock(terrain, L"基礎地盤1", {{1, 1}, {2, 2}, {3, 3}});
    Open();
    CShowPolygonChildDlg* page = dlg.Page(1);
    ASSERT_EQ(page->StratumList()->count(), 2);
    EXPECT_EQ(page->StratumList()->itemText(1), QStringLiteral("基礎地盤1"));
    EXPECT_EQ(page->StratumList()->currentIndex(), 0);
    EXPECT_TRUE(page->Grid()->isEnabled());
    EXPECT_EQ(GridGetBackColor(page->Grid(), 1, 1), QColor(Qt::white));
    EXPECT_EQ(GridGetText(page->Grid(), 1, 2), L"5.000");
    EXPECT_EQ(page->Grid()->GetDataRowCnt(), 2);
    page->StratumList()->setCurrentIndex(1);
    EXPECT_EQ(page->Grid()->GetDataRowCnt(), 3);
    EXPECT_EQ(GridGetText(page->Grid(), 2, 3), L"3.000");
    EXPECT_EQ(page->Grid()->GetActiveRow(), 4);
}

// The copy button copies the same text whichever tab is open. There are 2 header lines, 5 point
// lines from the longer block list, and an empty part after the final line feed, which makes 8
// parts. Parts 5 and 6 hold block points 3 and 4, where the three-point ground line has no cells.
TEST_F(ShowPolygonTest, CopyHoldsEverythingWhicheverPageShows) {
    terrain.m_groundLine.AddNew(0.0, 1.0);
    terrain.m_groundLine.AddNew(2.0, 3.0);
    terrain.m_groundLine.AddNew(4.0, 5.0);
    AddBlock(terrain, L"A", {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}});
    Open();
    dlg.Tabs()->setCurrentIndex(1);
    EXPECT_EQ(dlg.CopyButton()->style, 7);
    EXPECT_FALSE(dlg.CopyButton()->bitmapNormal.isNull());
    dlg.CopyButton()->click();
    const QString text = QApplication::clipboard()->text();
    EXPECT_EQ(text, QString::fromStdWString(BuildPolygonCopyText(&terrain)));
    const QStringList lines = text.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2 + 5 + 1);  // and the last line feed
    EXPECT_TRUE(lines[5].startsWith(QStringLiteral("\t\t3.000")));
    EXPECT_TRUE(lines[6].startsWith(QStringLiteral("\t\t4.000")));
}

// Escape leaves the dialog open. Switching tabs records the page and asks for one redraw; Close
// asks for another and accepts the dialog.
TEST_F(ShowPolygonTest, EscLeavesItOpenAndCloseAsksForARedraw) {
    Open();
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_TRUE(dlg.isVisible());
    dlg.Tabs()->setCurrentIndex(1);
    EXPECT_EQ(dlg.currentPage, 1);
    EXPECT_EQ(host.redraws, 1);
    dlg.CloseButton()->click();
    EXPECT_EQ(host.redraws, 2);
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_FALSE(dlg.isVisible());
}

// The width is fixed: extra height goes to the tab widget and moves the close button down by the
// same amount. Shrinking by 500 stops at 210 below the starting height.
TEST_F(ShowPolygonTest, OnlyTheHeightCanChange) {
    Open();
    const QSize start = dlg.size();
    const int tabHeight = dlg.Tabs()->height();
    const QPoint closeAt = dlg.CloseButton()->pos();
    dlg.resize(start.width() + 100, start.height() + 60);
    EXPECT_EQ(dlg.width(), start.width());
    EXPECT_EQ(dlg.height(), start.height() + 60);
    EXPECT_EQ(dlg.Tabs()->height(), tabHeight + 60);
    EXPECT_EQ(dlg.CloseButton()->pos(), closeAt + QPoint(0, 60));
    dlg.resize(start.width(), start.height() - 500);
    EXPECT_EQ(dlg.height(), start.height() - 210);
}

}  // namespace cshowpolygondlgtest
