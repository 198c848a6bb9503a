// The surcharge load stage.
#include "stage/model/CCmdLoadDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <memory>
#include <vector>

#include "../FakeUiService.h"
#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/geometry/CDPoly.h"
#include "core/model/CPrmReference.h"
#include "core/model/SystemManage.h"
#include "core/seepage/CALCPATTERN.h"
#include "core/seepage/CPrmCalc.h"
#include "stage/commands/CManageStage.h"
#include "stage/commands/StageIds.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/StageHelpers.h"
#include "stage/controls/TableLook.h"
#include "stage/reference/RefGrab.h"

namespace ccmdloaddlgtest {

// One message the stage sent up: its id and its wParam.
struct Sent {
    int message;
    uintptr_t wParam;
};

// The fixture builds the case by hand: one case in use, simple terrain, the reservoir standard, a
// ground line through (0, 0), (10, 5) and (40, 5), and the quake flag set in the liquefaction
// pattern of all three sets.
class LoadStageTest : public ::testing::Test {
protected:
    void SetUp() override {
        core.m_CaseArray.CreateCase();
        c = core.m_CaseArray.GetActiveCase();
        c->m_nUse = 1;
        c->m_PrmReference.m_nTerrainModel = CPrmReference::MODEL_SIMPLE;
        c->m_PrmReference.m_nStandard = CPrmReference::STANDARD_RESERVOIR;
        c->m_Danmen.m_groundLine.AddNew(0, 0, 0);
        c->m_Danmen.m_groundLine.AddNew(10, 5, 0);
        c->m_Danmen.m_groundLine.AddNew(40, 5, 0);
        for (int set = 0; set < 3; ++set)
            c->m_PrmCalc.GetPatternLiquid(set)->m_nQuake = 1;
        stage = std::make_unique<CManageStage>();
        stage->SetManageCore(&core);
        // Every message is recorded. A close message is also run back through the stage, and its
        // answer is kept in closeResult, so tests can check both what the dialog reported and what
        // the stage returned.
        stage->SetMessageSender([this](int message, uintptr_t w, intptr_t) -> intptr_t {
            sent.push_back({message, w});
            if (message == StageId::CMD_SIMPLE_LOAD_CLOSE)
                closeResult = stage->RunCommand(message, w, nullptr);
            return 0;
        });
    }
    // The stage is destroyed first, then pending events are handled, then mouse input is switched
    // off so a stage left open cannot carry it into the next test.
    void TearDown() override {
        stage.reset();
        QApplication::processEvents();
        SystemManage::SetMouseInput(0);
    }
    // EXPECT_NE only reports a missing stage and still returns the null pointer, so callers that
    // use the result assert on it.
    CCmdLoadDlg* Open() {
        stage->RunCommand(StageId::CMD_SIMPLE_LOAD_OPEN, 0, nullptr);
        auto* dlg = dynamic_cast<CCmdLoadDlg*>(stage->GetStage(ModelessStage::Load));
        EXPECT_NE(dlg, nullptr);
        return dlg;
    }
    // The search runs backwards so the latest close is the one reported; -1 means no close was
    // sent.
    int Closed() const {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->message == StageId::CMD_SIMPLE_LOAD_CLOSE) return static_cast<int>(it->wParam);
        return -1;
    }
    // A click on a check cell as the grid raises it.
    static void Click(CSpreadGrid* grid, int col, int row) {
        const int on = GridGetIntDefault(grid, col, row, 0) == 1 ? 0 : 1;
        GridSetCheck(grid, col, row, on);
        emit grid->ButtonClicked(col, row, on);
    }
    // Change is emitted after the value is written, so the dialog reacts as it does to a typed
    // entry.
    static void Type(CSpreadGrid* grid, int col, int row, double v) {
        GridSetDouble(grid, col, row, 3, L"", v);
        emit grid->Change(col, row);
    }
    // GetLock works on the current cell, so Col and Row are set first.
    static bool Locked(CSpreadGrid* grid, int col, int row) {
        grid->Col = col;
        grid->Row = row;
        return grid->GetLock();
    }
    // A reference into the case's own record: values set here before Open are what the dialog
    // reads, and edits made through the dialog can be read back here.
    tagLOAD& Load(int i) { return c->m_PrmLoad.m_Load[i]; }

    CManageCore core;
    CCase* c = nullptr;
    std::unique_ptr<CManageStage> stage;
    std::vector<Sent> sent;
    long closeResult = -1;
    FakeUiService ui;
};

// Each standard gives its own column count: 11, 10 or 13. Column 8 reads 0 because pattern index 1
// is cleared in all three pattern arrays, whichever the standard uses. Opening switches mouse
// input on and the button named 2 switches it off. The events are handled before the next case
// reopens the stage.
TEST_F(LoadStageTest, GridFollowsTheStandardAndTheRecords) {
    struct Case {
        int standard;
        int cols;
        const wchar_t* firstPattern;
        const wchar_t* lastPattern;
    };
    const Case cases[] = {
        {0, 11, L"完成\n直後", L"液状化\n時"},
        {1, 10, L"建設後\n満水時", L"液状化\n時"},
        {2, 13, L"設計\n洪水位", L"液状化\n時"},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.standard);
        c->m_PrmReference.m_nStandard = t.standard;
        Load(0).use = 1;
        Load(0).x1 = 10;
        Load(0).x2 = 20.5;
        Load(0).q = 9.8;
        Load(0).seismic = 0;
        Load(0).pattern0[1] = 0;
        Load(0).pattern1[1] = 0;
        Load(0).pattern2[1] = 0;
        CCmdLoadDlg* dlg = Open();
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("分布荷重"));
        CSpreadGrid* grid = dlg->GetGrid();
        EXPECT_EQ(grid->objectName(), QStringLiteral("4237"));
        EXPECT_EQ(grid->GetMaxCols(), t.cols);
        EXPECT_EQ(grid->GetMaxRows(), 10);
        EXPECT_EQ(GridGetText(grid, 7, CSpreadGrid::HEADER2), t.firstPattern);
        EXPECT_EQ(GridGetText(grid, t.cols, CSpreadGrid::HEADER2), t.lastPattern);
        EXPECT_EQ(GridGetText(grid, 4, CSpreadGrid::HEADER2), L"荷重強度\nq (kN/m2)");
        EXPECT_EQ(GridGetText(grid, 1, 1), L"1");
        EXPECT_EQ(GridGetText(grid, 2, 1), L"10.000");
        EXPECT_EQ(GridGetText(grid, 3, 1), L"20.500");
        EXPECT_EQ(GridGetText(grid, 4, 1), L"9.800");
        EXPECT_EQ(GridGetText(grid, 5, 1), L"1");
        EXPECT_EQ(GridGetText(grid, 6, 1), L"0");
        EXPECT_EQ(GridGetText(grid, 7, 1), L"1");
        EXPECT_EQ(GridGetText(grid, 8, 1), L"0");
        // A row not in use is locked from column 2 on.
        EXPECT_FALSE(Locked(grid, 2, 1));
        EXPECT_TRUE(Locked(grid, 2, 2));
        EXPECT_TRUE(Locked(grid, t.cols, 2));
        EXPECT_FALSE(Locked(grid, 1, 2));
        EXPECT_TRUE(dlg->findChild<QCheckBox*>(QStringLiteral("4133"))->isChecked());
        EXPECT_EQ(SystemManage::GetMouseInput(), 1);
        dlg->findChild<QPushButton*>(QStringLiteral("2"))->click();
        EXPECT_EQ(SystemManage::GetMouseInput(), 0);
        QApplication::processEvents();
    }
}

// The liquefaction column follows the liquefaction pattern of the case's own standard.
TEST_F(LoadStageTest, LiquefactionColumnLockUsesTheCasesStandard) {
    c->m_PrmReference.m_nStandard = CPrmReference::STANDARD_BASIN;
    Load(0).use = 1;
    c->m_PrmCalc.GetPatternLiquid(0)->m_nQuake = 1;
    c->m_PrmCalc.GetPatternLiquid(1)->m_nQuake = 0;
    CCmdLoadDlg* dlg = Open();
    EXPECT_TRUE(Locked(dlg->GetGrid(), 10, 1));
    EXPECT_FALSE(Locked(dlg->GetGrid(), 9, 1));
    dlg->findChild<QPushButton*>(QStringLiteral("2"))->click();
    QApplication::processEvents();
    c->m_PrmCalc.GetPatternLiquid(0)->m_nQuake = 0;
    c->m_PrmCalc.GetPatternLiquid(1)->m_nQuake = 3;
    dlg = Open();
    EXPECT_FALSE(Locked(dlg->GetGrid(), 10, 1));
}

// Typing 30 then 20 stores x1 20 and x2 30, smallest first. The load piece is rebuilt at once from
// 20. The button named 1 reports 1, the stage answers 1, the edits are kept and mouse input is off
// again.
TEST_F(LoadStageTest, StartAndEndAreStoredInOrderAndOkKeepsThem) {
    CCmdLoadDlg* dlg = Open();
    CSpreadGrid* grid = dlg->GetGrid();
    Click(grid, 1, 1);
    EXPECT_FALSE(Locked(grid, 2, 1));
    Type(grid, 2, 1, 30);
    Type(grid, 3, 1, 20);
    Type(grid, 4, 1, 12.5);
    EXPECT_EQ(Load(0).use, 1);
    EXPECT_EQ(Load(0).x1, 20.0);
    EXPECT_EQ(Load(0).x2, 30.0);
    EXPECT_EQ(Load(0).q, 12.5);
    // The load piece follows at once: the ground between 20 and 30.
    ASSERT_GE(c->m_Danmen.m_loads[0].m_line.GetSize(), 2);
    EXPECT_EQ(c->m_Danmen.m_loads[0].m_line.GetPoint(0).x, 20.0);
    // One x only: the other end is undefined, the smaller.
    Click(grid, 1, 2);
    Type(grid, 3, 2, 7);
    // With only 7 entered, UNDEF_VALUE takes the start as the smaller value.
    EXPECT_EQ(Load(1).x1, UNDEF_VALUE);
    EXPECT_EQ(Load(1).x2, 7.0);
    dlg->findChild<QPushButton*>(QStringLiteral("1"))->click();
    EXPECT_EQ(Closed(), 1);
    EXPECT_EQ(closeResult, 1);
    EXPECT_TRUE(c->m_PrmLoad.IsModify());
    EXPECT_EQ(Load(0).x1, 20.0);
    EXPECT_EQ(SystemManage::GetMouseInput(), 0);
}

// The x and q columns are as wide as the widest value they allow from the moment the stage
// opens empty: a picked end of -25.088 or a typed 40 keeps every digit on the screen.
TEST_F(LoadStageTest, NumberColumnsFitTheWidestValueTheyAllow) {
    CCmdLoadDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    CSpreadGrid* grid = dlg->GetGrid();
    const QFontMetrics metrics = grid->fontMetrics();
    int widest = 0;
    for (char d = '0'; d <= '9'; ++d)
        widest = std::max(
            widest,
            metrics.horizontalAdvance(
                QStringLiteral("-%1.%2").arg(QString(5, QLatin1Char(d))).arg(QString(3, QLatin1Char(d)))));
    for (int col : {2, 3, 4}) {
        SCOPED_TRACE(col);
        // The cell's text area: the column less its grid line and the margins either side.
        EXPECT_GE(grid->columnWidth(col - 1) - 1 - 2 * kCellTextMargin, widest);
    }
    Click(grid, 1, 1);
    grid->SetActiveCell(3, 1);
    stage->ReceiveClickPosition(-25.088, 0, 0, 0);
    Type(grid, 2, 1, 40);
    EXPECT_EQ(GridGetText(grid, 3, 1), L"-25.088");
    EXPECT_EQ(GridGetText(grid, 2, 1), L"40.000");
    RefGrab(dlg, "LoadStage");
    for (int col : {2, 3})
        EXPECT_GE(grid->columnWidth(col - 1) - 1 - 2 * kCellTextMargin,
                  metrics.horizontalAdvance(QString::fromStdWString(GridGetText(grid, col, 1))));
}

TEST_F(LoadStageTest, UnchangedOkIsCancel) {
    CCmdLoadDlg* dlg = Open();
    dlg->findChild<QPushButton*>(QStringLiteral("1"))->click();
    EXPECT_EQ(Closed(), 0);
    EXPECT_EQ(closeResult, 0);
    EXPECT_FALSE(c->m_PrmLoad.IsModify());
}

// A click fills the active cell with the x, rounded to three decimals, and moves on: start to end,
// then end to the next row's start. With shift, 10.4 snaps to the ground vertex at x 10. Row 1
// then holds 10 and 12.346 in order, and the stored end is the rounded value, not 12.34567. A row
// not in use takes no value and keeps the active row where it is.
TEST_F(LoadStageTest, ClicksFillStartEndAndTheNextStart) {
    Load(0).use = 1;
    Load(1).use = 1;
    CCmdLoadDlg* dlg = Open();
    CSpreadGrid* grid = dlg->GetGrid();
    grid->SetActiveCell(2, 1);
    stage->ReceiveClickPosition(12.34567, 3.0, 0, 0);
    EXPECT_EQ(GridGetText(grid, 2, 1), L"12.346");
    EXPECT_EQ(grid->GetActiveCol(), 3);
    stage->ReceiveClickPosition(10.4, 9.0, MK_SHIFT, 0);  // snaps to the vertex at x 10
    EXPECT_EQ(GridGetText(grid, 3, 1), L"10.000");
    EXPECT_EQ(grid->GetActiveCol(), 2);
    EXPECT_EQ(grid->GetActiveRow(), 2);
    stage->ReceiveClickPosition(25, 0, 0, 0);
    EXPECT_EQ(GridGetText(grid, 2, 2), L"25.000");
    EXPECT_EQ(Load(0).x1, 10.0);
    EXPECT_NEAR(Load(0).x2, 12.346, 1e-12);
    EXPECT_EQ(Load(1).x2, 25.0);
    // A row not in use takes nothing.
    grid->SetActiveCell(2, 3);
    stage->ReceiveClickPosition(5, 0, 0, 0);
    EXPECT_EQ(GridGetText(grid, 2, 3), L"");
    EXPECT_EQ(grid->GetActiveRow(), 3);
}

// Turning 常時 off while 地震時 is off turns 地震時 on, so one state always stays on. Delete over both
// state cells clears them and 常時 returns. The row buttons act only on the reservoir pattern array,
// so pattern1 and pattern2 keep their values.
TEST_F(LoadStageTest, OneStateStaysOnAndRowSwitches) {
    Load(0).use = 1;
    Load(0).seismic = 0;
    CCmdLoadDlg* dlg = Open();
    CSpreadGrid* grid = dlg->GetGrid();
    Click(grid, 5, 1);  // 常時 off while 地震時 is off: 地震時 comes back
    EXPECT_EQ(Load(0).normal, 0);
    EXPECT_EQ(Load(0).seismic, 1);
    // Delete over both state cells: 常時 comes back.
    grid->SetActiveCell(5, 1);
    grid->SetSelection(5, 1, 6, 1);
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(GridGetIntDefault(grid, 5, 1, 0), 1);
    EXPECT_EQ(GridGetIntDefault(grid, 6, 1, 0), 0);
    EXPECT_EQ(Load(0).normal, 1);
    EXPECT_EQ(Load(0).seismic, 0);
    // 選択行 ON switches every check box of rows 2 and 3 on, OFF only use and patterns.
    grid->SetActiveCell(1, 2);
    grid->SetSelection(1, 2, 1, 3);
    dlg->findChild<QPushButton*>(QStringLiteral("4259"))->click();
    EXPECT_EQ(Load(2).use, 1);
    EXPECT_EQ(Load(2).seismic, 1);
    EXPECT_EQ(Load(2).pattern0[4], 1);
    EXPECT_FALSE(Locked(grid, 11, 3));
    dlg->findChild<QPushButton*>(QStringLiteral("4260"))->click();
    EXPECT_EQ(Load(1).use, 0);
    EXPECT_EQ(Load(1).pattern0[0], 0);
    EXPECT_EQ(Load(1).normal, 1);
    EXPECT_EQ(Load(1).seismic, 1);
    EXPECT_TRUE(Locked(grid, 2, 2));
    // The other standards' flags are untouched.
    EXPECT_EQ(Load(1).pattern1[0], 1);
    EXPECT_EQ(Load(1).pattern2[6], 1);
}

// The text is tab-separated with a tab before each newline: two header rows, then all ten data
// rows. A checked cell is copied as ○ and an unchecked one as an empty field, and there is an
// empty column between 地震時 and the patterns. The basin standard gives four pattern columns titled
// by GetCaseTitle(1, i).
TEST_F(LoadStageTest, CopyTextOfTheTable) {
    c->m_PrmReference.m_nStandard = CPrmReference::STANDARD_BASIN;
    Load(0).use = 1;
    Load(0).x1 = 1;
    Load(0).x2 = 2;
    Load(0).q = 3;
    Load(0).seismic = 0;
    Load(0).pattern1[2] = 0;
    CCmdLoadDlg* dlg = Open();
    std::wstring expected = L"\tX座標(m)\t\t荷重強度\t載荷条件\t\t\t検討ケース別条件\n";
    expected += L"使用\t始点\t終点\tq(kN/m2)\t常時\t地震時\t\t";
    for (int i = 0; i < 4; ++i)
        expected += GetCaseTitle(1, i) + L"\t";
    expected += L"\n";
    expected += L"○\t1.000\t2.000\t3.000\t○\t\t\t○\t○\t\t○\t\n";
    for (int r = 2; r <= 10; ++r)
        expected += L"\t\t\t\t○\t○\t\t○\t○\t○\t○\t\n";
    EXPECT_EQ(dlg->CopyText(), expected);
}

// Load 0 gets a piece from 12 to 18 before the stage opens, and before keeps a copy of the loads.
// The two ASSERTs show the edits rebuilt the pieces live. Closing with the button named 2 reports
// 0, brings the loads back equal to the copy with the flag clear, ends piece 0 at 18 again and
// leaves piece 1 empty.
TEST_F(LoadStageTest, CancelRestoresTheLoadsAndTheirPieces) {
    Load(0).use = 1;
    Load(0).x1 = 12;
    Load(0).x2 = 18;
    Load(0).q = 5;
    c->m_PrmLoad.CreateLoad(&c->m_Danmen);
    CPrmLoad before;
    before.Copy(&c->m_PrmLoad);
    CCmdLoadDlg* dlg = Open();
    CSpreadGrid* grid = dlg->GetGrid();
    Type(grid, 3, 1, 30);
    Click(grid, 1, 2);
    Type(grid, 2, 2, 1);
    Type(grid, 3, 2, 4);
    Type(grid, 4, 2, 4);
    ASSERT_EQ(c->m_Danmen.m_loads[0].m_line.GetPoint(c->m_Danmen.m_loads[0].m_line.GetSize() - 1).x, 30.0);
    ASSERT_GE(c->m_Danmen.m_loads[1].m_line.GetSize(), 2);
    dlg->findChild<QPushButton*>(QStringLiteral("2"))->click();
    EXPECT_EQ(Closed(), 0);
    EXPECT_TRUE(c->m_PrmLoad.IsSame(&before));
    EXPECT_FALSE(c->m_PrmLoad.IsModify());
    const CDPoly& piece = c->m_Danmen.m_loads[0].m_line;
    EXPECT_EQ(piece.GetPoint(piece.GetSize() - 1).x, 18.0);
    EXPECT_EQ(c->m_Danmen.m_loads[1].m_line.GetSize(), 0);
}

}  // namespace ccmdloaddlgtest
