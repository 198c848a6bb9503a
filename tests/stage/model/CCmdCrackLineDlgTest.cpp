// The depth line of the tension crack.
#include "stage/model/CCmdCrackLineDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <memory>
#include <vector>

#include "../FakeUiService.h"
#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/geometry/CDPoly.h"
#include "core/model/CPrmReference.h"
#include "core/model/SystemManage.h"
#include "core/seepage/CPrmCalc.h"
#include "stage/commands/CManageStage.h"
#include "stage/commands/CPointGridPage.h"
#include "stage/commands/StageIds.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"

namespace ccmdcracklinedlgtest {

// Builds a polyline from (x, y) pairs, adding each point in order with 0 as AddNew's third
// argument; the fixture uses it for both the ground line and the crack line.
CDPoly Line(const std::vector<CDPoint>& points) {
    CDPoly poly;
    for (const CDPoint& p : points)
        poly.AddNew(p.x, p.y, 0);
    return poly;
}

// Reads a polyline back as a vector of points in index order, so a whole line can be compared with
// one EXPECT_EQ.
std::vector<CDPoint> Points(const CDPoly& poly) {
    std::vector<CDPoint> points;
    for (int i = 0; i < poly.GetSize(); ++i)
        points.push_back(poly.GetPoint(i));
    return points;
}

// A stage that only shows and hides, standing in for the liquefaction stage.
class FakeLiquid : public QWidget, public IStageDialog {
public:
    // The context is ignored; the fake only needs to exist so the tests can watch whether it is
    // hidden and shown again around the crack-line stage.
    explicit FakeLiquid(const StageContext&) {}
    QWidget* GetWidget() override { return this; }
};

// Each test starts from one active case in the detailed terrain model, with the ground line
// (0,0)-(10,5)-(40,5) and a crack line one metre below it at every vertex: (0,-1)-(10,4)-(40,4).
class CrackLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        core.m_CaseArray.CreateCase();
        c = core.m_CaseArray.GetActiveCase();
        c->m_nUse = 1;
        c->m_PrmReference.m_nTerrainModel = CPrmReference::MODEL_DETAIL;
        c->m_PrmSection.m_DrawTikei.m_groundLine = Line({{0, 0}, {10, 5}, {40, 5}});
        c->m_PrmCalc.m_CrackLine = Line({{0, -1}, {10, 4}, {40, 4}});
        // Registering the fake under the liquefaction id makes CMD_CALC_LIQUID_OPEN create a
        // FakeLiquid instead of the built-in entry for that id.
        CStageDialogTable table = CStageDialogTable::BuiltIn();
        table.Register(StageId::DLG_LIQUID_GENERAL, MakeStageFactory<FakeLiquid>());
        stage = std::make_unique<CManageStage>(std::move(table));
        stage->SetManageCore(&core);
        // Every message is recorded; the close message also stores its w and l in closeParams and
        // runs the close command back on the stage with w, so a button press closes the stage
        // within the same call.
        stage->SetMessageSender([this](int message, uintptr_t w, intptr_t l) -> intptr_t {
            sent.push_back(message);
            if (message == StageId::CMD_CRACK_LINE_CLOSE) {
                closeParams = {static_cast<int>(w), static_cast<int>(l)};
                stage->RunCommand(message, w, nullptr);
            }
            return 0;
        });
    }
    void TearDown() override {
        // The stage goes before processEvents so deletions it queued run now; the global
        // mouse-input setting goes back to 0 so a value left by one test does not reach the next.
        stage.reset();
        QApplication::processEvents();
        SystemManage::SetMouseInput(0);
    }
    // The liquefaction stage is opened first and kept in liquid, then the crack-line stage; the
    // result is null if the crack-line slot does not hold a CCmdCrackLineDlg.
    CCmdCrackLineDlg* Open() {
        stage->RunCommand(StageId::CMD_CALC_LIQUID_OPEN, 0, nullptr);
        liquid = stage->GetStage(ModelessStage::LiquidGeneral);
        stage->RunCommand(StageId::CMD_CRACK_LINE_OPEN, 0, nullptr);
        return dynamic_cast<CCmdCrackLineDlg*>(stage->GetStage(ModelessStage::CrackLine));
    }
    template <typename T>
    static T* Find(QWidget* w, const char* id) {
        // Controls are found by object name, which is their numeric id; a missing one fails the
        // test with its id but still returns null to the caller.
        T* found = w->findChild<T*>(QString::fromLatin1(id));
        EXPECT_NE(found, nullptr) << id;
        return found;
    }

    CManageCore core;
    CCase* c = nullptr;
    std::unique_ptr<CManageStage> stage;
    IStageDialog* liquid = nullptr;
    std::vector<int> sent;
    // {-1, -1} means no close message has arrived yet.
    std::pair<int, int> closeParams{-1, -1};
    FakeUiService ui;
};

// One pass through the whole life of the stage: it hides the liquefaction stage, shows the case's
// line, and OK sends close with {1, 1}, shows the liquefaction stage again and empties the
// crack-line slot.
TEST_F(CrackLineTest, OpensOverTheHiddenLiquefactionStageAndCopiesTheLine) {
    CCmdCrackLineDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    // A screenshot is saved only when QUOR_GRAB_DIR is set, so normal runs write no files.
    const QByteArray dir = qgetenv("QUOR_GRAB_DIR");
    if (!dir.isEmpty()) dlg->grab().save(QString::fromUtf8(dir) + QStringLiteral("/crack_line.png"));
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("深さラインの座標設定"));
    ASSERT_NE(liquid, nullptr);
    EXPECT_FALSE(liquid->GetWidget()->isVisible());
    CSpreadGrid* grid = Find<CSpreadGrid>(dlg, "7229");
    EXPECT_EQ(grid->GetMaxRows(), 1000);
    EXPECT_EQ(grid->GetShadowColor(), QColor(219, 255, 255));
    // Cell (1, 2) holds 10.000, the x of the second point, printed with three decimals.
    EXPECT_EQ(GridGetText(grid, 1, 2), L"10.000");
    EXPECT_FALSE(Find<QCheckBox>(dlg, "7228")->isChecked());
    // The copied text is a title line, a header line, then one tab-separated x and y line per
    // point, three decimals each.
    EXPECT_EQ(dlg->CopyText(),
              L"亀裂ライン\nX座標(m)\tY座標(m)\n0.000\t-1.000\n10.000\t4.000\n40.000\t4.000\n");
    Find<QPushButton>(dlg, "1")->click();
    EXPECT_EQ(closeParams, (std::pair<int, int>{1, 1}));
    EXPECT_TRUE(liquid->GetWidget()->isVisible());
    EXPECT_EQ(stage->GetStage(ModelessStage::CrackLine), nullptr);
}

// A half row stays in the grid, out of the line, and moves with its row.
TEST_F(CrackLineTest, ReverseKeepsHalfRowsInTheGrid) {
    CCmdCrackLineDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    CSpreadGrid* grid = Find<CSpreadGrid>(dlg, "7229");
    // Row 4 gets an x but no y, so it is a half row: the line keeps its three points.
    GridSetText(grid, 1, 4, L"50");
    emit grid->Change(1, 4);
    EXPECT_EQ(c->m_PrmCalc.m_CrackLine.GetSize(), 3);
    // Button 7227 reverses the rows: the half row moves from 4 to 1, and the three full rows
    // become the line in reverse order.
    Find<QPushButton>(dlg, "7227")->click();
    EXPECT_EQ(GridGetText(grid, 1, 1), L"50.000");
    EXPECT_EQ(Points(c->m_PrmCalc.m_CrackLine), (std::vector<CDPoint>{{40, 4}, {10, 4}, {0, -1}}));
}

TEST_F(CrackLineTest, PicksSnapAndCancelRestoresTheLine) {
    // Copied before opening so Cancel can be checked against the line as it was.
    const CDPoly before = c->m_PrmCalc.m_CrackLine;
    CCmdCrackLineDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    CSpreadGrid* grid = Find<CSpreadGrid>(dlg, "7229");
    grid->SetActiveCell(1, 4);
    // The check box is still off here, so this click adds no point.
    stage->ReceiveClickPosition(20, 2, 0, 0);  // mouse input off
    EXPECT_EQ(c->m_PrmCalc.m_CrackLine.GetSize(), 3);
    Find<QCheckBox>(dlg, "7228")->click();
    // Clicks are rounded to three decimals: 45.12349 becomes 45.123 and 3.00051 becomes 3.001.
    stage->ReceiveClickPosition(45.12349, 3.00051, 0, 0);
    // The expected points show the shift click at (9.6, 5.3) landing on the ground vertex (10, 5),
    // and the control click at (20, 5.8) landing on the ground line at (20, 5).
    stage->ReceiveClickPosition(9.6, 5.3, MK_SHIFT, 0);
    stage->ReceiveClickPosition(20, 5.8, 0, MK_CONTROL);
    EXPECT_EQ(Points(c->m_PrmCalc.m_CrackLine),
              (std::vector<CDPoint>{{0, -1}, {10, 4}, {40, 4}, {45.123, 3.001}, {10, 5}, {20, 5}}));
    // Six points fill rows 1 to 6, so the active row moves on to the first empty row, 7.
    EXPECT_EQ(grid->GetActiveRow(), 7);
    // Cancel sends close with {0, 1} and puts back the line from before the picks.
    Find<QPushButton>(dlg, "2")->click();
    EXPECT_EQ(closeParams, (std::pair<int, int>{0, 1}));
    EXPECT_TRUE(c->m_PrmCalc.m_CrackLine.IsSame(&before));
    EXPECT_EQ(sent.back(), StageId::CMD_CRACK_LINE_CLOSE);
}

}  // namespace ccmdcracklinedlgtest
