/*
 * Drives the arc-slip condition stage through its command manager and checks what lands in the
 * active case's m_PrmArc. Each fixture test opens the dialog by running an open command on a
 * CManageStage bound to a core with one active case. It then works the tabs, grids, radio buttons
 * and buttons. Messages the stage sends pass through a sender lambda that records them and runs
 * close commands back on the stage, so OK and Cancel really end the dialog. Message boxes are
 * checked through ui.boxes, and the last test exercises the second-search dialog on its own.
 */
#include "stage/conditions/CCmdArcDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QtTest/QTest>
#include <memory>
#include <vector>

#include "../FakeUiService.h"
#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/model/SystemManage.h"
#include "stage/commands/CManageStage.h"
#include "stage/commands/StageIds.h"
#include "stage/conditions/CCmdArcMeshSecondDlg.h"
#include "stage/conditions/CCmdArcTypeDlg.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"

namespace ccmdarcdlgtest {

// One recorded outgoing message, its id and wParam; the sender in SetUp drops the lParam.
struct Sent {
    int message;
    uintptr_t wParam;
};

// A sub-stage that only exists, so that the button that opens it is live.
class FakeSubStage : public QWidget, public IStageDialog {
public:
    // The StageContext is ignored and ShowStage does nothing, so opening this sub-stage only has
    // the effects the arc dialog itself causes.
    explicit FakeSubStage(const StageContext&) {}
    QWidget* GetWidget() override { return this; }
    void ShowStage() override {}
};

class ArcStageTest : public ::testing::Test {
protected:
    // The case is created, activated and marked used before the stage is built, so Open works on
    // it. The sender must be installed before any Open, because OK and Cancel deliver their close
    // through it.
    void SetUp() override {
        core.m_CaseArray.CreateCase();
        c = core.m_CaseArray.GetActiveCase();
        c->m_nUse = 1;
        stage = std::make_unique<CManageStage>();
        stage->SetManageCore(&core);
        // Close commands run as the frame runs them.
        stage->SetMessageSender([this](int message, uintptr_t w, intptr_t) -> intptr_t {
            sent.push_back({message, w});
            // The close is run on the stage from inside the sender, with the wParam the dialog
            // sent; every other message is only recorded.
            if (message == StageId::CMD_CALC_ARC_CLOSE) stage->RunCommand(message, w, nullptr);
            return 0;
        });
    }
    // The stage goes first, then pending events are flushed and the process-wide mouse-input mode,
    // which opening the dialog sets to 1, is reset so the next test starts from 0.
    void TearDown() override {
        stage.reset();
        QApplication::processEvents();
        SystemManage::SetMouseInput(0);
    }
    // wParam is 0 for both open commands; a failed expect still hands the null pointer back to the
    // caller.
    CCmdArcDlg* Open(bool bentonite = false) {
        stage->RunCommand(bentonite ? StageId::CMD_CALC_ARC_BENTONITE_OPEN : StageId::CMD_CALC_ARC_OPEN, 0,
                          nullptr);
        auto* dlg = dynamic_cast<CCmdArcDlg*>(stage->GetStage(ModelessStage::Arc));
        EXPECT_NE(dlg, nullptr);
        return dlg;
    }
    template <typename T>
    static T* Find(QWidget* w, const char* id) {
        // Controls are found by object name, given as an id string such as "1" for OK or "5246"
        // for the kind tabs; the expect message names the missing id.
        T* found = w->findChild<T*>(QString::fromLatin1(id));
        EXPECT_NE(found, nullptr) << id;
        return found;
    }
    static std::wstring Cell(CSpreadGrid* grid, int col, int row) { return GridGetText(grid, col, row); }
    // The last close message's wParam; -1 when none was sent.
    int Closed() const {
        // Scans from the newest record, so only the latest close counts; looping tests clear sent
        // between rounds for this reason.
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->message == StageId::CMD_CALC_ARC_CLOSE) return static_cast<int>(it->wParam);
        return -1;
    }

    // Declared before stage, so it outlives the stage even without TearDown, which resets the
    // stage first anyway.
    CManageCore core;
    // Non-owning pointer to the active case from SetUp.
    CCase* c = nullptr;
    std::unique_ptr<CManageStage> stage;
    // Every message the stage sent, oldest first.
    std::vector<Sent> sent;
    // boxes holds each message box shown, with its text and caption; answer is the reply the tests
    // set before a button that asks.
    FakeUiService ui;
};

TEST_F(ArcStageTest, OpensOnTheActiveCaseAndShowsTheChosenKindOfTheSide) {
    c->m_PrmArc.m_Area[0].m_nChoiceKind = 2;
    c->m_PrmArc.m_Area[0].m_SetPass1.m_dStartX = 3.5;
    c->m_PrmArc.m_Area[0].m_PassLines.AddNew();
    c->m_PrmArc.m_Area[0].m_PassLines.AddNew();
    c->m_PrmArc.m_Area[1].m_nChoiceKind = 4;
    CCmdArcDlg* dlg = Open();
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("円弧すべり条件"));
    // Side 0's kind 2 selects tab 2, and that page's left grid shows the start X with four
    // decimals.
    EXPECT_EQ(Find<QTabWidget>(dlg, "5246")->currentIndex(), 2);
    EXPECT_EQ(Cell(dlg->GetPage(2)->GetLeftGrid(), 1, 1), L"3.5000");
    // The two pass lines added to side 0 are counted here; side 1 has none, shown in the next
    // label.
    EXPECT_EQ(Find<QLabel>(dlg, "5311")->text(), QStringLiteral(" 2本"));
    EXPECT_EQ(Find<QLabel>(dlg, "5312")->text(), QStringLiteral(" なし"));
    EXPECT_TRUE(c->m_PrmArc.m_bStageOpen);
    EXPECT_FALSE(c->m_PrmArc.m_bBentoniteMode);
    EXPECT_EQ(SystemManage::GetMouseInput(), 1);
    EXPECT_TRUE(Find<QRadioButton>(dlg, "5382")->isChecked());
    EXPECT_TRUE(Find<QWidget>(dlg, "5421")->isHidden());
    // The line sub-stages have their dialogs: their buttons are live.
    EXPECT_TRUE(Find<QPushButton>(dlg, "5248")->isEnabled());
    EXPECT_TRUE(Find<QPushButton>(dlg, "5250")->isEnabled());
    // Switching to side 1 moves the tabs to that side's kind 4.
    Find<QRadioButton>(dlg, "5383")->click();
    EXPECT_EQ(Find<QTabWidget>(dlg, "5246")->currentIndex(), 4);
}

TEST_F(ArcStageTest, UnchangedOkClosesWithZeroAndKeepsTheCase) {
    CCmdArcDlg* dlg = Open();
    // Nothing was edited, so the close wParam is 0 and no box is raised.
    Find<QPushButton>(dlg, "1")->click();
    EXPECT_EQ(Closed(), 0);
    EXPECT_FALSE(c->m_PrmArc.IsModify());
    EXPECT_FALSE(c->m_PrmArc.m_bStageOpen);
    EXPECT_EQ(SystemManage::GetMouseInput(), 0);
    EXPECT_EQ(stage->GetStage(ModelessStage::Arc), nullptr);
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(ArcStageTest, CancelRestoresEverySide) {
    CPrmArc before;
    c->m_PrmArc.m_Area[1].m_SetRadius.m_dStartR = 4.0;
    // The copy is taken after the case edit and before Open, so it is exactly what Cancel has to
    // restore.
    before.Copy(&c->m_PrmArc);
    CCmdArcDlg* dlg = Open();
    GridSetDouble(dlg->GetPage(0)->GetLeftGrid(), 1, 1, 4, L"", 7.0);
    // Pushes side 0's grid edit into the record before switching sides, so both sides really
    // differ from before.
    dlg->StoreControls();
    dlg->ChangeSide(1);
    GridSetDouble(dlg->GetPage(0)->GetRightGrid(), 1, 1, 4, L"", 9.0);
    Find<QTabWidget>(dlg, "5246")->setCurrentIndex(3);
    c->m_PrmArc.m_Area[1].m_PassLines.AddNew();  // as a line sub-stage would
    // A direct record edit on side 0 while side 1 is current; Cancel must undo this too.
    c->m_PrmArc.m_Area[0].m_SetDepth.m_nOuterTrack = 5;
    dlg->StoreControls();
    ASSERT_FALSE(c->m_PrmArc.IsSame(&before));
    Find<QPushButton>(dlg, "2")->click();
    EXPECT_EQ(Closed(), 0);
    EXPECT_TRUE(c->m_PrmArc.IsSame(&before));
    EXPECT_EQ(c->m_PrmArc.m_Area[1].m_SetRadius.m_dStartR, 4.0);
    // The tab change to 3 on side 1 is undone as well, back to its starting kind 0.
    EXPECT_EQ(c->m_PrmArc.m_Area[1].m_nChoiceKind, 0);
}

TEST_F(ArcStageTest, EscAndEnterAreNoDialogKeys) {
    CCmdArcDlg* dlg = Open();
    QTest::keyClick(dlg, Qt::Key_Escape);
    QTest::keyClick(dlg, Qt::Key_Return);
    // Neither key closes the modeless dialog: no close message is recorded and the stage still
    // holds it.
    EXPECT_EQ(Closed(), -1);
    EXPECT_NE(stage->GetStage(ModelessStage::Arc), nullptr);
}

TEST_F(ArcStageTest, ChangedOkMarksTheRecordAndClosesWithOne) {
    CCmdArcDlg* dlg = Open();
    CSpreadGrid* centre = dlg->GetPage(0)->GetLeftGrid();
    // Columns 1 to 3 are start, end and pitch, and rows 1 and 2 are X and Y. This gives X 0 to 10
    // pitch 1 and Y 5 to 8 pitch 1, so OK passes and closes with 1.
    for (auto [col, row, v] :
         {std::tuple{1, 1, 0.0}, {2, 1, 10.0}, {3, 1, 1.0}, {1, 2, 5.0}, {2, 2, 8.0}, {3, 2, 1.0}})
        GridSetDouble(centre, col, row, 4, L"", v);
    Find<QPushButton>(dlg, "1")->click();
    EXPECT_EQ(Closed(), 1);
    EXPECT_TRUE(c->m_PrmArc.IsModify());
    // Page 0's left grid feeds m_SetRadius, so end X cell (2,1) arrives as m_dEndX.
    EXPECT_EQ(c->m_PrmArc.m_Area[0].m_SetRadius.m_dEndX, 10.0);
}

// What the search cannot step through is refused before OK with the calculation's message,
// and the stage stays open.
TEST_F(ArcStageTest, OkRefusesWhatTheSearchCannotStepThrough) {
    struct Case {
        double startX, endX, pitchX;
        int side;
        const wchar_t* message;
    };
    // The rounds are a zero X pitch on side 0 and a negative X pitch on side 1. The last is a 0 to
    // 100000 X range at pitch 0.01, about 10^7 X positions, against 0 to 100 Y at 0.01, about
    // 10^4.
    const Case cases[] = {
        {0, 10, 0, 0, L"「円弧すべり条件」のピッチが 0.0 です。(上流側)"},
        {0, 10, -1, 1, L"「円弧すべり条件」の円弧中心範囲 X座標のピッチが負の値です。(下流側)"},
        {0, 100000, 0.01, 0, L"「円弧すべり条件」の円弧中心の数が多すぎます。(上流側)"},
    };
    for (const Case& t : cases) {
        sent.clear();
        ui.boxes.clear();
        // Each round starts from a default, unmodified record, because the previous round closed
        // with a change.
        c->m_PrmArc.Init();
        c->m_PrmArc.ResetModify();
        CCmdArcDlg* dlg = Open();
        // After ChangeSide(1) the same page-0 grid edits side 1, which is why that message names
        // the other side.
        if (t.side == 1) dlg->ChangeSide(1);
        CSpreadGrid* centre = dlg->GetPage(0)->GetLeftGrid();
        GridSetDouble(centre, 1, 1, 4, L"", t.startX);
        GridSetDouble(centre, 2, 1, 4, L"", t.endX);
        GridSetDouble(centre, 3, 1, 4, L"", t.pitchX);
        GridSetDouble(centre, 1, 2, 4, L"", 0.0);
        GridSetDouble(centre, 2, 2, 4, L"", 100.0);
        GridSetDouble(centre, 3, 2, 4, L"", 0.01);
        Find<QPushButton>(dlg, "1")->click();
        EXPECT_EQ(Closed(), -1);
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_TRUE(ui.boxes[0].text.contains(QString::fromWCharArray(t.message)))
            << ui.boxes[0].text.toStdString();
        EXPECT_EQ(ui.boxes[0].caption, QStringLiteral("クオル"));
        // The refused OK leaves the record unmodified.
        EXPECT_FALSE(c->m_PrmArc.IsModify());
        // Mended, it closes with the change.
        GridSetDouble(centre, 2, 1, 4, L"", 10.0);
        GridSetDouble(centre, 3, 1, 4, L"", 1.0);
        GridSetDouble(centre, 3, 2, 4, L"", 1.0);
        Find<QPushButton>(dlg, "1")->click();
        EXPECT_EQ(Closed(), 1);
        // Lets the closed dialog finish going away before the next round opens a new one.
        QApplication::processEvents();
    }
}

// A side that no pattern calculates is not looked at, as the calculation does not look at it;
// the calculated side is still refused.
TEST_F(ArcStageTest, OkLooksOnlyAtTheSidesThatAreCalculated) {
    // Zeroing m_nLower on every pattern of the case's standard turns the lower calculation off
    // while the upper stays on, as the two asserts confirm.
    const int standard = c->m_PrmReference.m_nStandard;
    for (int p = 0; p < CPrmCalc::GetPatternCount(standard); ++p)
        c->m_PrmCalc.GetPattern(standard, p)->m_nLower = 0;
    ASSERT_TRUE(c->m_PrmCalc.IsCalcUpper(standard));
    ASSERT_FALSE(c->m_PrmCalc.IsCalcLower(standard));
    auto fill = [](CSpreadGrid* centre, double pitchX) {
        GridSetDouble(centre, 1, 1, 4, L"", 0.0);
        GridSetDouble(centre, 2, 1, 4, L"", 10.0);
        GridSetDouble(centre, 3, 1, 4, L"", pitchX);
        GridSetDouble(centre, 1, 2, 4, L"", 0.0);
        GridSetDouble(centre, 2, 2, 4, L"", 10.0);
        GridSetDouble(centre, 3, 2, 4, L"", 1.0);
    };
    CCmdArcDlg* dlg = Open();
    dlg->ChangeSide(1);
    // Side 1 gets a zero X pitch here and, on the next line, a negative Y pitch; ChangeSide keeps
    // these typed values.
    fill(dlg->GetPage(0)->GetLeftGrid(), 0.0);  // downstream: a zero pitch and a negative one
    GridSetDouble(dlg->GetPage(0)->GetLeftGrid(), 3, 2, 4, L"", -1.0);
    dlg->ChangeSide(0);
    fill(dlg->GetPage(0)->GetLeftGrid(), 0.0);
    Find<QPushButton>(dlg, "1")->click();
    EXPECT_EQ(Closed(), -1);
    ASSERT_EQ(ui.boxes.size(), 1);
    // Only side 0's fault is reported, and the text matches exactly, so no second message is
    // appended.
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("「円弧すべり条件」のピッチが 0.0 です。(上流側)"));
    GridSetDouble(dlg->GetPage(0)->GetLeftGrid(), 3, 1, 4, L"", 1.0);
    Find<QPushButton>(dlg, "1")->click();
    EXPECT_EQ(Closed(), 1);
    EXPECT_EQ(ui.boxes.size(), 1);
    // Once side 0 is mended, OK closes without a second box and side 1's zero pitch is stored as
    // typed.
    EXPECT_EQ(c->m_PrmArc.m_Area[1].m_SetRadius.m_dPitchX, 0.0);
}

// A side whose chosen kind lies outside the five pages shows the first page, also when it
// becomes current by a side change, and a pick then fills that page.
TEST_F(ArcStageTest, AnImpossibleKindOfTheNewSideShowsTheFirstPage) {
    // Kind 7 is outside the five tab pages 0 to 4.
    c->m_PrmArc.m_Area[1].m_nChoiceKind = 7;
    CCmdArcDlg* dlg = Open();
    Find<QRadioButton>(dlg, "5383")->click();
    EXPECT_EQ(dlg->GetCurrentSide(), 1);
    EXPECT_EQ(dlg->GetCurrentKind(), 0);
    EXPECT_EQ(Find<QTabWidget>(dlg, "5246")->currentIndex(), 0);
    CSpreadGrid* centre = dlg->GetPage(0)->GetLeftGrid();
    centre->SetActiveCell(1, 1);
    ASSERT_EQ(SystemManage::GetMouseInput(), 1);
    // A click routed through the stage reaches the open dialog's active cell; X 12.34 rounds to
    // 12, and the pick stores kind 0 for side 1.
    stage->ReceiveClickPosition(12.34, 5.67, 0, 0);
    EXPECT_EQ(Cell(centre, 1, 1), L"12.0000");
    EXPECT_EQ(c->m_PrmArc.m_Area[1].m_nChoiceKind, 0);
    EXPECT_EQ(c->m_PrmArc.m_Area[1].m_SetRadius.m_dStartX, 12.0);
}

// Delete over a block that starts in the "考慮" column empties the limits and keeps the boxes.
TEST_F(ArcStageTest, DeleteInTheRangeGridKeepsTheBoxes) {
    CArcPack& area = c->m_PrmArc.m_Area[0];
    // In the range grid, row 1 is X and row 2 is Y; column 1 is the check, and columns 2 and 3 are
    // lower and upper.
    area.m_nRangeX = 1;
    area.m_dLowerX = 2.0;
    area.m_dUpperX = 6.0;
    CCmdArcDlg* dlg = Open();
    CSpreadGrid* range = Find<CSpreadGrid>(dlg, "5223");
    range->SetActiveCell(1, 1);
    // Selects columns 1 to 3 of row 1, so Delete covers the check and both limits.
    range->SetSelection(1, 1, 3, 1);
    QTest::keyClick(range, Qt::Key_Delete);
    EXPECT_EQ(GridGetIntDefault(range, 1, 1, 0), 1);
    EXPECT_EQ(Cell(range, 2, 1), L"");
    EXPECT_EQ(area.m_nRangeX, 1);
    // An emptied limit is stored as UNDEF_VALUE, while the check keeps m_nRangeX at 1.
    EXPECT_EQ(area.m_dLowerX, UNDEF_VALUE);
    EXPECT_EQ(area.m_dUpperX, UNDEF_VALUE);
}

TEST_F(ArcStageTest, StoreExchangesAStartAboveItsEnd) {
    CCmdArcDlg* dlg = Open();
    CSpreadGrid* centre = dlg->GetPage(0)->GetLeftGrid();
    // X start 12 over end 5 is swapped on store, giving 5 and 12.
    GridSetDouble(centre, 1, 1, 4, L"", 12.0);
    GridSetDouble(centre, 2, 1, 4, L"", 5.0);
    GridSetDouble(centre, 2, 2, 4, L"", 3.0);  // Y start empty: nothing exchanged
    // Right-grid columns 1 and 2 are R start and end; 9 over 2 becomes start 2, end 9.
    GridSetDouble(dlg->GetPage(0)->GetRightGrid(), 1, 1, 4, L"", 9.0);
    GridSetDouble(dlg->GetPage(0)->GetRightGrid(), 2, 1, 4, L"", 2.0);
    CSpreadGrid* range = Find<CSpreadGrid>(dlg, "5223");
    GridSetCheck(range, 1, 1, 1);
    // Range lower 12 over upper 5 is swapped the same way into m_dLowerX and m_dUpperX.
    GridSetDouble(range, 2, 1, 4, L"", 12.0);
    GridSetDouble(range, 3, 1, 4, L"", 5.0);
    dlg->StoreControls();
    const CArcPack& a = c->m_PrmArc.m_Area[0];
    EXPECT_EQ(a.m_SetRadius.m_dStartX, 5.0);
    EXPECT_EQ(a.m_SetRadius.m_dEndX, 12.0);
    EXPECT_EQ(a.m_SetRadius.m_dStartY, UNDEF_VALUE);
    EXPECT_EQ(a.m_SetRadius.m_dEndY, 3.0);
    EXPECT_EQ(a.m_SetRadius.m_dStartR, 2.0);
    EXPECT_EQ(a.m_SetRadius.m_dEndR, 9.0);
    EXPECT_EQ(a.m_dLowerX, 5.0);
    EXPECT_EQ(a.m_dUpperX, 12.0);
    EXPECT_EQ(a.m_nRangeX, 1);
    // The grid keeps the typed order until it is refreshed.
    EXPECT_EQ(Cell(centre, 1, 1), L"12.0000");
}

TEST_F(ArcStageTest, UncheckedLimitLocksItsCellsAndKeepsTheValues) {
    c->m_PrmArc.m_Area[0].m_nRangeY = 1;
    c->m_PrmArc.m_Area[0].m_dLowerY = 2.0;
    c->m_PrmArc.m_Area[0].m_dUpperY = 6.0;
    CCmdArcDlg* dlg = Open();
    CSpreadGrid* range = Find<CSpreadGrid>(dlg, "5223");
    // Col and Row pick the cell that GetLock reports on. Row 2's Y range is checked, so its lower
    // cell is open, while row 1's unchecked X range is locked.
    range->Col = 2;
    range->Row = 2;
    EXPECT_FALSE(range->GetLock());
    range->Row = 1;
    EXPECT_TRUE(range->GetLock());
    GridSetCheck(range, 1, 2, 0);
    // The signal is emitted by hand as a click on the row-2 check would, after the check is
    // cleared.
    emit range->ButtonClicked(1, 2, 0);
    range->Col = 3;
    range->Row = 2;
    EXPECT_TRUE(range->GetLock());
    EXPECT_EQ(c->m_PrmArc.m_Area[0].m_nRangeY, 0);
    EXPECT_EQ(c->m_PrmArc.m_Area[0].m_dLowerY, 2.0);
    EXPECT_EQ(c->m_PrmArc.m_Area[0].m_dUpperY, 6.0);
}

TEST_F(ArcStageTest, SideRoundTripKeepsTypedValues) {
    CCmdArcDlg* dlg = Open();
    // Page 1 edits m_SetDepth; (1,1) is start X and right grid (3,1) is pitch R.
    CSpreadGrid* centre = dlg->GetPage(1)->GetLeftGrid();
    GridSetDouble(centre, 1, 1, 4, L"", 4.25);
    GridSetDouble(dlg->GetPage(1)->GetRightGrid(), 3, 1, 4, L"", 0.2);
    Find<QTabWidget>(dlg, "5246")->setCurrentIndex(1);
    Find<QRadioButton>(dlg, "5383")->click();
    EXPECT_EQ(dlg->GetCurrentSide(), 1);
    // Side 1 shows its own empty values and its own kind 0, not side 0's tab 1.
    EXPECT_EQ(Cell(centre, 1, 1), L"");
    EXPECT_EQ(Find<QTabWidget>(dlg, "5246")->currentIndex(), 0);
    GridSetDouble(centre, 1, 1, 4, L"", 8.0);
    Find<QRadioButton>(dlg, "5382")->click();
    // Returning to side 0 restores its typed 4.25 and tab 1, while side 1 keeps its 8.0.
    EXPECT_EQ(Cell(centre, 1, 1), L"4.2500");
    EXPECT_EQ(Find<QTabWidget>(dlg, "5246")->currentIndex(), 1);
    EXPECT_EQ(c->m_PrmArc.m_Area[0].m_SetDepth.m_dStartX, 4.25);
    EXPECT_EQ(c->m_PrmArc.m_Area[0].m_SetDepth.m_dPitchR, 0.2);
    EXPECT_EQ(c->m_PrmArc.m_Area[0].m_nChoiceKind, 1);
    EXPECT_EQ(c->m_PrmArc.m_Area[1].m_SetDepth.m_dStartX, 8.0);
}

TEST_F(ArcStageTest, PicksRoundByTheMeshCodeAndAlternateColumns) {
    CCmdArcDlg* dlg = Open();
    CSpreadGrid* centre = dlg->GetPage(0)->GetLeftGrid();
    centre->SetActiveCell(1, 1);
    // A pick fills X in row 1 and Y in row 2 of the active column, rounded to whole numbers: 12.34
    // becomes 12 and 5.67 becomes 6. The active column then moves to 2.
    dlg->SetCmdPos(12.34, 5.67, 0, 0);
    EXPECT_EQ(Cell(centre, 1, 1), L"12.0000");
    EXPECT_EQ(Cell(centre, 1, 2), L"6.0000");
    EXPECT_EQ(centre->GetActiveCol(), 2);
    // The second pick fills column 2, with 20.6 becoming 21 and 9.2 becoming 9; the third wraps
    // back to column 1.
    dlg->SetCmdPos(20.6, 9.2, 0, 0);
    EXPECT_EQ(Cell(centre, 2, 1), L"21.0000");
    EXPECT_EQ(Cell(centre, 2, 2), L"9.0000");
    dlg->SetCmdPos(1.2, 1.2, 0, 0);
    EXPECT_EQ(Cell(centre, 1, 1), L"1.0000");
    EXPECT_EQ(c->m_PrmArc.m_Area[0].m_SetRadius.m_dEndX, 21.0);
    // The pitch column is never a target.
    centre->SetActiveCell(3, 1);
    dlg->SetCmdPos(50, 50, 0, 0);
    EXPECT_EQ(Cell(centre, 3, 1), L"");
    EXPECT_EQ(Cell(centre, 1, 1), L"1.0000");
}

TEST_F(ArcStageTest, PassPointPicksKeepThreeDecimals) {
    CCmdArcDlg* dlg = Open();
    Find<QTabWidget>(dlg, "5246")->setCurrentIndex(2);
    CCmdArcTypeDlg* page = dlg->GetPage(2);
    // With target 1 on page 2, picks go to the right grid unrounded, and 12.34 and 5.67 reach
    // m_Point1.
    page->SetTarget(1);
    dlg->SetCmdPos(12.34, 5.67, 0, 0);
    EXPECT_EQ(Cell(page->GetRightGrid(), 1, 1), L"12.3400");
    EXPECT_EQ(Cell(page->GetRightGrid(), 1, 2), L"5.6700");
    EXPECT_EQ(c->m_PrmArc.m_Area[0].m_SetPass1.m_Point1, CDPoint(12.34, 5.67));
    EXPECT_EQ(c->m_PrmArc.m_Area[0].m_nChoiceKind, 2);
    // Kind 3: the two pass points alternate.
    Find<QTabWidget>(dlg, "5246")->setCurrentIndex(3);
    CSpreadGrid* points = dlg->GetPage(3)->GetLeftGrid();
    points->SetActiveCell(1, 1);
    // On page 3 the first pick sets m_Point1 and the second m_Point2.
    dlg->SetCmdPos(1.5, 2.5, 0, 0);
    dlg->SetCmdPos(3.25, 4.75, 0, 0);
    EXPECT_EQ(c->m_PrmArc.m_Area[0].m_SetPass2.m_Point1, CDPoint(1.5, 2.5));
    EXPECT_EQ(c->m_PrmArc.m_Area[0].m_SetPass2.m_Point2, CDPoint(3.25, 4.75));
}

TEST_F(ArcStageTest, PolygonAndSecondSearchControlsByKind) {
    // Unregistered before Open, so the polygon button can never be enabled.
    stage->GetDialogTable().Unregister(StageId::DLG_ARC_AREA_POLYGON);
    CCmdArcDlg* dlg = Open();
    for (int k = 0; k < 5; ++k) {
        CCmdArcTypeDlg* page = dlg->GetPage(k);
        // Page 3 has no polygon check box, polygon button or second-search button; every other
        // page has all three.
        const bool has = k != 3;
        EXPECT_EQ(page->findChild<QCheckBox*>(QStringLiteral("5232")) != nullptr, has) << k;
        EXPECT_EQ(page->findChild<QPushButton*>(QStringLiteral("5230")) != nullptr, has) << k;
        EXPECT_EQ(page->findChild<QPushButton*>(QStringLiteral("5234")) != nullptr, has) << k;
    }
    // Unchecking stores 0 and keeps the polygon; without the polygon stage the button stays off.
    c->m_PrmArc.m_Area[0].m_SetRadius.m_AreaPolygon.AddNew(1, 1, 0);
    auto* use = dlg->GetPage(0)->findChild<QCheckBox*>(QStringLiteral("5232"));
    // The first click turns the polygon use on, the second off; the polygon itself is kept.
    use->click();
    EXPECT_EQ(c->m_PrmArc.m_Area[0].m_SetRadius.m_nUsePolygon, 1);
    EXPECT_FALSE(dlg->GetPage(0)->findChild<QPushButton*>(QStringLiteral("5230"))->isEnabled());
    use->click();
    EXPECT_EQ(c->m_PrmArc.m_Area[0].m_SetRadius.m_nUsePolygon, 0);
    EXPECT_EQ(c->m_PrmArc.m_Area[0].m_SetRadius.m_AreaPolygon.GetSize(), 1);

    // Command 5234 opens the second search on the page's set.
    QTimer::singleShot(0, [] {
        auto* second = qobject_cast<CCmdArcMeshSecondDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(second, nullptr);
        second->findChild<QCheckBox*>(QStringLiteral("7189"))->click();
        second->findChild<QComboBox*>(QStringLiteral("7190"))->setCurrentIndex(4);
        second->accept();
    });
    dlg->GetPage(1)->findChild<QPushButton*>(QStringLiteral("5234"))->click();
    // Page 1's button edits m_SetDepth: outer track 4 from the list, half mesh left at 0.
    EXPECT_EQ(c->m_PrmArc.m_Area[0].m_SetDepth.m_nOuterTrack, 4);
    EXPECT_EQ(c->m_PrmArc.m_Area[0].m_SetDepth.m_nHalfMesh, 0);
}

TEST_F(ArcStageTest, PassLineButtonsOpenTheirSubStagesOnceTheyExist) {
    // A passline factory is registered and the other passline dialog is removed, so 5248 is
    // enabled and 5250 is not.
    stage->GetDialogTable().Register(StageId::DLG_ARC_PASSLINE, MakeStageFactory<FakeSubStage>());
    stage->GetDialogTable().Unregister(StageId::DLG_ARC_PASSLINE_NOT);
    CCmdArcDlg* dlg = Open();
    // The dialog is shown so that hiding it on the click can be observed.
    dlg->show();
    auto* pass = Find<QPushButton>(dlg, "5248");
    ASSERT_TRUE(pass->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(dlg, "5250")->isEnabled());
    // Starting from 0 shows that the click saves 0 in the dialog and then sets input mode 1 for
    // the sub-stage.
    SystemManage::SetMouseInput(0);
    pass->click();
    EXPECT_EQ(sent.back().message, StageId::CMD_SUB_CALC_ARC_PASSLINE_OPEN);
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_EQ(dlg->GetSavedMouseInput(), 0);
    EXPECT_EQ(SystemManage::GetMouseInput(), 1);
}

TEST_F(ArcStageTest, BentoniteModeHidesTheSidesAndFillsTheDepthMesh) {
    // Two section key points with X 10.4 and 25.6 are the body the auto mesh works from.
    c->m_PrmSection.m_KeyPoints.AddNew(10.4, 3.0, 0);
    c->m_PrmSection.m_KeyPoints.AddNew(25.6, 8.0, 0);
    CCmdArcDlg* dlg = Open(true);
    EXPECT_TRUE(dlg->IsBentoniteMode());
    EXPECT_EQ(dlg->GetCurrentSide(), 2);
    EXPECT_TRUE(Find<QRadioButton>(dlg, "5390")->isChecked());
    // In bentonite mode side 2 is current, the side radios and 5323 are hidden, and the auto-mesh
    // button 5421 is shown.
    for (const char* id : {"5382", "5383", "5384", "5385", "5390", "5323"})
        EXPECT_TRUE(Find<QWidget>(dlg, id)->isHidden()) << id;
    EXPECT_FALSE(Find<QWidget>(dlg, "5421")->isHidden());
    EXPECT_EQ(Find<QLabel>(dlg, "5411")->text(),
              QStringLiteral("■ ベントナイトシートの上流側覆土における照査"));
    EXPECT_TRUE(c->m_PrmArc.m_bBentoniteMode);

    ui.answer = IUiService::AnswerCancel;
    // With Cancel answered, the confirm box changes nothing and the pitch stays UNDEF_VALUE.
    Find<QPushButton>(dlg, "5421")->click();
    EXPECT_EQ(c->m_PrmArc.m_Area[2].m_SetDepth.m_dPitchX, UNDEF_VALUE);
    ui.answer = IUiService::AnswerOk;
    Find<QPushButton>(dlg, "5421")->click();
    ASSERT_EQ(ui.boxes.size(), 2);
    EXPECT_EQ(
        ui.boxes[1].text,
        QStringLiteral(
            "「中心と深度」で円弧メッシュを自動設定します。\n既存の設定を上書きしますが、よろしいですか？"));
    const CArcSet& s = c->m_PrmArc.m_Area[2].m_SetDepth;
    // The key X values 10.4 and 25.6 come out as a start of 10 and an end of 26.
    EXPECT_EQ(s.m_dStartX, 10.0);
    EXPECT_EQ(s.m_dEndX, 26.0);
    EXPECT_EQ(s.m_dStartY, 8.0);
    EXPECT_EQ(s.m_dEndY, 24.0);
    EXPECT_EQ(s.m_dPitchX, 0.5);
    EXPECT_EQ(s.m_dPitchY, 0.5);
    EXPECT_EQ(s.m_dStartR, 0.5);
    EXPECT_EQ(s.m_dEndR, 3.0);
    EXPECT_EQ(s.m_dPitchR, 0.1);
    // The auto mesh switches side 2 to kind 1 and its tab, and the grid shows the new end Y 24.
    EXPECT_EQ(c->m_PrmArc.m_Area[2].m_nChoiceKind, 1);
    EXPECT_EQ(Find<QTabWidget>(dlg, "5246")->currentIndex(), 1);
    EXPECT_EQ(Cell(dlg->GetPage(1)->GetLeftGrid(), 2, 2), L"24.0000");
    Find<QPushButton>(dlg, "1")->click();
    EXPECT_EQ(Closed(), 1);
    // Closing clears the bentonite flag that opening set.
    EXPECT_FALSE(c->m_PrmArc.m_bBentoniteMode);
}

TEST_F(ArcStageTest, AutoMeshWithoutBodyPointsWritesOnlyPitchesAndDepths) {
    c->m_PrmArc.m_Area[2].m_SetDepth.m_dStartX = 1.0;
    CCmdArcDlg* dlg = Open(true);
    // With no key points the existing start X 1.0 is kept and end X stays UNDEF_VALUE, but the
    // pitches and depths are still written.
    Find<QPushButton>(dlg, "5421")->click();
    const CArcSet& s = c->m_PrmArc.m_Area[2].m_SetDepth;
    EXPECT_EQ(s.m_dStartX, 1.0);
    EXPECT_EQ(s.m_dEndX, UNDEF_VALUE);
    EXPECT_EQ(s.m_dPitchY, 0.5);
    EXPECT_EQ(s.m_dEndR, 3.0);
}

TEST(ArcMeshSecondTest, OpensAndStoresTheTrackingValue) {
    struct Case {
        int stored;
        bool checked;
        int index;
    };
    // A stored track of 0 leaves the box unchecked. Any other value checks it and selects the same
    // index, with -1 showing index 0 yet stored back as -1 when accepted unchanged.
    for (const Case& t : {Case{0, false, 0}, Case{-1, true, 0}, Case{3, true, 3}, Case{10, true, 10}}) {
        CArcSetRadius set;
        set.m_nOuterTrack = t.stored;
        set.m_dStartX = 2.0;
        CCmdArcMeshSecondDlg dlg;
        dlg.SetArcSet(&set);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("２次追跡の設定"));
        auto* track = dlg.findChild<QCheckBox*>(QStringLiteral("7189"));
        auto* list = dlg.findChild<QComboBox*>(QStringLiteral("7190"));
        EXPECT_EQ(track->isChecked(), t.checked) << t.stored;
        EXPECT_EQ(list->currentIndex(), t.index) << t.stored;
        // Indexes 0 to 10 give eleven entries, and the list is only enabled while the box is
        // checked.
        EXPECT_EQ(list->count(), 11);
        EXPECT_EQ(list->isEnabled(), t.checked);
        dlg.accept();
        EXPECT_EQ(set.m_nOuterTrack, t.stored);
        // Accept touches only the tracking fields, so start X keeps 2.0.
        EXPECT_EQ(set.m_dStartX, 2.0);
    }
    // Unchecked stores 0 whatever the list shows; the inner mesh follows its box.
    CArcSetDepth set;
    set.m_nOuterTrack = 3;
    CCmdArcMeshSecondDlg dlg;
    dlg.SetArcSet(&set);
    // Unticking 7189 makes accept store 0 although the list still shows 3.
    dlg.findChild<QCheckBox*>(QStringLiteral("7189"))->click();
    // Ticking 7188 sets the half mesh to 1 and swaps label 7191 for 7193.
    dlg.findChild<QCheckBox*>(QStringLiteral("7188"))->click();
    EXPECT_TRUE(dlg.findChild<QLabel*>(QStringLiteral("7193"))->isVisibleTo(&dlg));
    EXPECT_FALSE(dlg.findChild<QLabel*>(QStringLiteral("7191"))->isVisibleTo(&dlg));
    dlg.accept();
    EXPECT_EQ(set.m_nOuterTrack, 0);
    EXPECT_EQ(set.m_nHalfMesh, 1);
    // Cancel changes nothing.
    CCmdArcMeshSecondDlg again;
    again.SetArcSet(&set);
    // The box is toggled and then rejected, so m_nHalfMesh keeps the 1 from the accepted dialog.
    again.findChild<QCheckBox*>(QStringLiteral("7188"))->click();
    again.reject();
    EXPECT_EQ(set.m_nHalfMesh, 1);
}

}  // namespace ccmdarcdlgtest
