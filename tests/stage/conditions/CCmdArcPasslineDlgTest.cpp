// The pass-line, no-pass-line and centre-polygon sub-stages of the slip-circle search stage.
#include "stage/conditions/CCmdArcPasslineDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <memory>
#include <vector>

#include "../FakeUiService.h"
#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/geometry/CDPoly.h"
#include "core/geometry/CDPolyArray.h"
#include "core/model/CPrmReference.h"
#include "core/model/SystemManage.h"
#include "core/stability/CArcPack.h"
#include "core/stability/CArcSet.h"
#include "stage/commands/CManageStage.h"
#include "stage/commands/CPointGridPage.h"
#include "stage/commands/GridContextMenu.h"
#include "stage/commands/StageIds.h"
#include "stage/conditions/CCmdArcAreaPolygonDlg.h"
#include "stage/conditions/CCmdArcDlg.h"
#include "stage/conditions/CCmdArcTypeDlg.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"

namespace ccmdarcpasslinedlgtest {

// One message the stage sent through the fixture's sender, kept in sending order so a test can
// find the latest close and read its two parameters.
struct Sent {
    int message;
    uintptr_t wParam;
    intptr_t lParam;
};

// Builds a polyline from the points in the given order, passing 0 as the third argument of AddNew
// for each vertex.
CDPoly Line(const std::vector<CDPoint>& points) {
    CDPoly poly;
    for (const CDPoint& p : points)
        poly.AddNew(p.x, p.y, 0);
    return poly;
}

// Copies the vertices out in index order so a whole line can be compared in one EXPECT_EQ.
std::vector<CDPoint> Points(const CDPoly& poly) {
    std::vector<CDPoint> points;
    for (int i = 0; i < poly.GetSize(); ++i)
        points.push_back(poly.GetPoint(i));
    return points;
}

// Sets up one case on the simple terrain model and a stage whose sender records every message. It
// also runs each message except redraws as a command, so sub-stages open and close through the
// same commands a click would trigger.
class ArcSubStageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The case has to be created before GetActiveCase can return it.
        core.m_CaseArray.CreateCase();
        c = core.m_CaseArray.GetActiveCase();
        c->m_nUse = 1;
        // Simple model terrain: a ground line with a vertex at (10, 5).
        c->m_PrmReference.m_nTerrainModel = CPrmReference::MODEL_SIMPLE;
        c->m_Danmen.m_groundLine = Line({{0, 0}, {10, 5}, {20, 5}});
        stage = std::make_unique<CManageStage>();
        stage->SetManageCore(&core);
        // Open and close commands run as the frame runs them.
        stage->SetMessageSender([this](int message, uintptr_t w, intptr_t l) -> intptr_t {
            sent.push_back({message, w, l});
            // Non-redraw messages re-enter RunCommand at once with a null third argument. By the
            // time a click returns, any close command it sent has already run.
            if (message != StageId::UM_REDRAW) stage->RunCommand(message, w, nullptr);
            return 0;
        });
    }
    // The stage is destroyed first, and queued Qt events are then processed while the core and
    // case still exist. Mouse input is a SystemManage-wide setting, so it is reset to keep one
    // test's state out of the next.
    void TearDown() override {
        stage.reset();
        QApplication::processEvents();
        SystemManage::SetMouseInput(0);
    }
    // Uses EXPECT rather than ASSERT because the helper returns a value; callers ASSERT on the
    // pointer it returns.
    CCmdArcDlg* OpenArc() {
        stage->RunCommand(StageId::CMD_CALC_ARC_OPEN, 0, nullptr);
        auto* dlg = dynamic_cast<CCmdArcDlg*>(stage->GetStage(ModelessStage::Arc));
        EXPECT_NE(dlg, nullptr);
        return dlg;
    }
    // Clicks the search-stage button chosen by notPass and fetches the matching modeless
    // sub-stage.
    CCmdArcPasslineDlg* OpenLines(CCmdArcDlg* arc, bool notPass) {
        Find<QPushButton>(arc, notPass ? "5250" : "5248")->click();
        auto* dlg = dynamic_cast<CCmdArcPasslineDlg*>(
            stage->GetStage(notPass ? ModelessStage::ArcPasslineNot : ModelessStage::ArcPassline));
        EXPECT_NE(dlg, nullptr);
        return dlg;
    }
    template <typename T>
    static T* Find(QWidget* w, const char* id) {
        T* found = w->findChild<T*>(QString::fromLatin1(id));
        EXPECT_NE(found, nullptr) << id;
        return found;
    }
    // Walks from newest to oldest, so it returns the latest message with that id, or null when
    // none was sent.
    const Sent* LastClose(int message) const {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->message == message) return &*it;
        return nullptr;
    }
    // Returns the case's area set for one side; these tests use sides 0 and 1.
    CArcPack& Area(int side) { return *c->m_PrmArc.GetAreaSet(side); }

    CManageCore core;
    CCase* c = nullptr;
    std::unique_ptr<CManageStage> stage;
    std::vector<Sent> sent;
    FakeUiService ui;
};

// Appends the polyline built from points to lines.
void AddLine(CDPolyArray& lines, const std::vector<CDPoint>& points) {
    const CDPoly poly = Line(points);
    lines.AddNew(&poly);
}

// Side 1 holds two lines and side 0 none. After ChangeSide(1), the sub-stage replaces the search
// stage on side 1 and shows the last line, index 1. Its grid shows three decimals, for example
// 3.25 as "3.250" and 8 as "8.000".
TEST_F(ArcSubStageTest, PassLinesOpenOnTheSearchStagesSideWithTheLastLineShown) {
    AddLine(Area(1).m_PassLines, {{1, 1}, {2, 2}});
    AddLine(Area(1).m_PassLines, {{3.25, 4.5}, {5, 6}, {7, 8}});
    // Mode 0 shows box 7237 unchecked, where the default mode of 1 shows it checked.
    Area(1).m_nPassMode = 0;
    SystemManage::SetMouseInput(0);
    CCmdArcDlg* arc = OpenArc();
    arc->ChangeSide(1);
    CCmdArcPasslineDlg* dlg = OpenLines(arc, false);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("通過線"));
    EXPECT_FALSE(arc->isVisible());
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(stage->IsArcPasslineDlg());
    EXPECT_FALSE(Find<QCheckBox>(dlg, "7237")->isChecked());
    auto* list = Find<QComboBox>(dlg, "7238");
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(1), QStringLiteral("2"));
    EXPECT_EQ(list->currentIndex(), 1);
    EXPECT_EQ(dlg->GetCurrentLine(), 1);
    CSpreadGrid* grid = Find<CSpreadGrid>(dlg, "7241");
    EXPECT_EQ(GridGetText(grid, 1, 1), L"3.250");
    EXPECT_EQ(GridGetText(grid, 2, 3), L"8.000");
    EXPECT_EQ(GridGetText(grid, 1, CSpreadGrid::HEADER), L"通過線構成 (m)");
    EXPECT_EQ(GridGetText(grid, 2, CSpreadGrid::HEADER2), L"Y 座標");
    EXPECT_EQ(grid->GetMaxRows(), 100);
    EXPECT_EQ(Find<QLabel>(dlg, "7243")->text(),
              QStringLiteral("※マウス入力可\n(+Shiftで節点選択, +Ctrlで線上選択)"));
    // Another line from the list: the grid's edits were stored first.
    GridSetDouble(grid, 1, 4, 3, L"", 9.0);
    GridSetDouble(grid, 2, 4, 3, L"", 9.5);
    dlg->StoreControls();
    list->setCurrentIndex(0);
    EXPECT_EQ(dlg->GetCurrentLine(), 0);
    EXPECT_EQ(GridGetText(grid, 1, 2), L"2.000");
    EXPECT_EQ(Area(1).m_PassLines.GetAt(1)->GetSize(), 4);
    EXPECT_EQ(Area(0).m_PassLines.GetSize(), 0);
}

// With no lines, opening turns mouse input on while the grid and the delete button stay disabled.
// A click with no line only asks for a redraw. Adding a line enables both, and the picks become
// its points.
TEST_F(ArcSubStageTest, AddedLineTakesPicksAndOkShowsTheSearchStageWithNewCounts) {
    CCmdArcDlg* arc = OpenArc();
    SystemManage::SetMouseInput(0);
    CCmdArcPasslineDlg* dlg = OpenLines(arc, false);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(SystemManage::GetMouseInput(), 1);
    CSpreadGrid* grid = Find<CSpreadGrid>(dlg, "7241");
    EXPECT_FALSE(grid->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(dlg, "7240")->isEnabled());
    // A pick without a line writes nothing but redraws.
    sent.clear();
    stage->ReceiveClickPosition(1.0, 1.0, 0, 0);
    EXPECT_EQ(Area(0).m_PassLines.GetSize(), 0);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().message, StageId::UM_REDRAW);

    Find<QPushButton>(dlg, "7239")->click();
    EXPECT_TRUE(grid->isEnabled());
    EXPECT_TRUE(Find<QPushButton>(dlg, "7240")->isEnabled());
    ASSERT_EQ(Area(0).m_PassLines.GetSize(), 1);
    // Picks are rounded to three decimals: 12.34567 becomes 12.346, and -3.00049 becomes -3.000
    // because the fourth decimal is 0.
    stage->ReceiveClickPosition(12.34567, -3.00049, 0, 0);
    // Shift snaps to the nearest terrain vertex, (10,5), which is about 0.36 away. The active row
    // then moves to 3, just below the two stored points.
    stage->ReceiveClickPosition(9.8, 5.3, MK_SHIFT, 0);
    EXPECT_EQ(grid->GetActiveRow(), 3);
    EXPECT_EQ(Points(*Area(0).m_PassLines.GetAt(0)), (std::vector<CDPoint>{{12.346, -3.0}, {10, 5}}));
    Find<QCheckBox>(dlg, "7237")->click();
    EXPECT_EQ(Area(0).m_nPassMode, 0);
    Find<QPushButton>(dlg, "1")->click();
    // OK closes with wParam 1; Cancel closes with 0, as the later tests check.
    const Sent* closed = LastClose(StageId::CMD_SUB_CALC_ARC_PASSLINE_CLOSE);
    ASSERT_NE(closed, nullptr);
    EXPECT_EQ(closed->wParam, 1u);
    EXPECT_EQ(closed->lParam, 1);
    EXPECT_TRUE(arc->isVisible());
    EXPECT_EQ(Find<QLabel>(arc, "5311")->text(), QStringLiteral(" 1本"));
    EXPECT_EQ(SystemManage::GetMouseInput(), 0);
    EXPECT_EQ(stage->GetStage(ModelessStage::ArcPassline), nullptr);
    EXPECT_EQ(Area(0).m_PassLines.GetSize(), 1);
    // The search stage's Cancel still takes everything back.
    Find<QPushButton>(arc, "2")->click();
    EXPECT_EQ(Area(0).m_PassLines.GetSize(), 0);
    EXPECT_EQ(Area(0).m_nPassMode, 1);
}

// Shift takes the nearest vertex, Ctrl the nearest point on a line, Shift wins over Ctrl; in
// the detailed model an improvement-region candidate wins when nearer or as near.
TEST_F(ArcSubStageTest, SnappingPrecedence) {
    // One pick, the modifier keys and the model, paired with the point expected after snapping and
    // rounding. In the "shift over ctrl" row, (10,5) and (20,5) are both about 5.10 from (15,4),
    // and (10,5) is expected. In the tie row, (11,4) is √2 from both (12,3) and (10,5), and the
    // region vertex (12,3) is expected.
    struct Case {
        const char* name;
        bool detailed;
        CDPoint picked;
        unsigned shift, ctrl;
        CDPoint expected;
    };
    // Terrain: (0,0)-(10,5)-(20,5); improvement region (12,3)-(14,3)-(14,4.5).
    const Case cases[] = {
        {"no modifier keeps the pick", false, {9.1234, 4.0}, 0, 0, {9.123, 4.0}},
        {"shift: terrain vertex", false, {9.6, 4.1}, MK_SHIFT, 0, {10, 5}},
        {"ctrl: foot on the terrain line", false, {15.0, 4.0}, 0, MK_CONTROL, {15, 5}},
        {"shift over ctrl", false, {15.0, 4.0}, MK_SHIFT, MK_CONTROL, {10, 5}},
        {"simple model ignores regions", false, {13.9, 3.1}, MK_SHIFT, 0, {10, 5}},
        {"detailed: nearer region vertex", true, {13.9, 3.1}, MK_SHIFT, 0, {14, 3}},
        {"detailed: nearer terrain vertex", true, {10.2, 5.1}, MK_SHIFT, 0, {10, 5}},
        {"detailed: region wins a tie", true, {11.0, 4.0}, MK_SHIFT, 0, {12, 3}},
        {"detailed: ctrl on a region line", true, {14.2, 3.5}, 0, MK_CONTROL, {14, 3.5}},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        // Each row builds its own case, so the fixture's case has no effect. The detailed rows
        // repeat the ground line in the section's drawing terrain and add a region whose outline
        // repeats its first point.
        CCase probe;
        probe.m_PrmReference.m_nTerrainModel = CPrmReference::MODEL_SIMPLE;
        probe.m_Danmen.m_groundLine = Line({{0, 0}, {10, 5}, {20, 5}});
        if (t.detailed) {
            probe.m_PrmReference.m_nTerrainModel = CPrmReference::MODEL_DETAIL;
            probe.m_PrmSection.m_DrawTikei.m_groundLine = Line({{0, 0}, {10, 5}, {20, 5}});
            probe.m_PrmSoilImprove.m_nUse = 1;
            CSpBlock block;
            block.m_outline = Line({{12, 3}, {14, 3}, {14, 4.5}, {12, 3}});
            probe.m_PrmSoilImprove.m_Regions.AddBlock(&block);
        }
        CDPoint p = SnapArcPick(probe, t.picked, t.shift != 0, t.ctrl != 0);
        // Rounds the same way the grids round picks, so 9.1234 compares as 9.123.
        p = CDPoint(CPointGridPage::RoundPick(p.x), CPointGridPage::RoundPick(p.y));
        EXPECT_NEAR(p.x, t.expected.x, 1e-9);
        EXPECT_NEAR(p.y, t.expected.y, 1e-9);
    }
}

// With three points, leaving the cell for row 4 (one below the line) is allowed, and row 6 is
// refused through the cancel flag. At row 1 the previous point is invalid. At the empty row 4 the
// previous point is the last vertex, and both the next point and the active point are invalid.
TEST_F(ArcSubStageTest, ActiveCellStaysWithinOneRowBelowTheLineAndBandsFollowIt) {
    AddLine(Area(0).m_PassLines, {{1, 1}, {2, 2}, {3, 3}});
    CCmdArcPasslineDlg* dlg = OpenLines(OpenArc(), false);
    ASSERT_NE(dlg, nullptr);
    CSpreadGrid* grid = Find<CSpreadGrid>(dlg, "7241");
    bool cancel = false;
    // The last two numbers are the target column and row.
    emit grid->LeaveCell(1, 2, 1, 4, &cancel);
    EXPECT_FALSE(cancel);
    emit grid->LeaveCell(1, 2, 1, 6, &cancel);
    EXPECT_TRUE(cancel);
    grid->SetActiveCell(1, 2);
    CDPoint previous, next;
    dlg->GetNeighborPoints(&previous, &next);
    EXPECT_EQ(previous, CDPoint(1, 1));
    EXPECT_EQ(next, CDPoint(3, 3));
    EXPECT_EQ(dlg->GetActivePoint(), CDPoint(2, 2));
    grid->SetActiveCell(1, 1);
    dlg->GetNeighborPoints(&previous, &next);
    EXPECT_FALSE(previous.IsValid());
    EXPECT_EQ(next, CDPoint(2, 2));
    grid->SetActiveCell(1, 4);
    dlg->GetNeighborPoints(&previous, &next);
    EXPECT_EQ(previous, CDPoint(3, 3));
    EXPECT_FALSE(next.IsValid());
    EXPECT_FALSE(dlg->GetActivePoint().IsValid());
}

// Unchecking 7237 sets mode 0, and adding a line with one click makes two lines. Cancel then
// closes with wParam 0, restores the single original line and mode 1, and shows the search stage
// again.
TEST_F(ArcSubStageTest, CancelRestoresTheLinesAndTheAllPassCondition) {
    AddLine(Area(0).m_PassLines, {{1, 1}, {2, 2}});
    CCmdArcDlg* arc = OpenArc();
    CCmdArcPasslineDlg* dlg = OpenLines(arc, false);
    ASSERT_NE(dlg, nullptr);
    Find<QCheckBox>(dlg, "7237")->click();
    Find<QPushButton>(dlg, "7239")->click();
    stage->ReceiveClickPosition(4, 4, 0, 0);
    ASSERT_EQ(Area(0).m_PassLines.GetSize(), 2);
    ASSERT_EQ(Area(0).m_nPassMode, 0);
    Find<QPushButton>(dlg, "2")->click();
    EXPECT_EQ(LastClose(StageId::CMD_SUB_CALC_ARC_PASSLINE_CLOSE)->wParam, 0u);
    ASSERT_EQ(Area(0).m_PassLines.GetSize(), 1);
    EXPECT_EQ(Points(*Area(0).m_PassLines.GetAt(0)), (std::vector<CDPoint>{{1, 1}, {2, 2}}));
    EXPECT_EQ(Area(0).m_nPassMode, 1);
    EXPECT_TRUE(arc->isVisible());
    EXPECT_EQ(Find<QLabel>(arc, "5311")->text(), QStringLiteral(" 1本"));
}

TEST_F(ArcSubStageTest, DeleteAsksOnlyForALineWithPoints) {
    AddLine(Area(0).m_PassLines, {{1, 1}, {2, 2}});
    // AddNew with no arguments appends an empty line, which opens as the current line.
    Area(0).m_PassLines.AddNew();
    CCmdArcPasslineDlg* dlg = OpenLines(OpenArc(), false);
    ASSERT_NE(dlg, nullptr);
    auto* remove = Find<QPushButton>(dlg, "7240");
    // After the empty line goes, the line with points becomes current.
    remove->click();  // the empty last line goes without a question
    EXPECT_TRUE(ui.boxes.isEmpty());
    ASSERT_EQ(Area(0).m_PassLines.GetSize(), 1);
    EXPECT_EQ(dlg->GetCurrentLine(), 0);
    // With a Cancel answer, the box is shown but the line stays.
    ui.answer = IUiService::AnswerCancel;
    remove->click();
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("この通過線を削除していいですか？"));
    EXPECT_EQ(ui.boxes[0].caption, QStringLiteral("通過線の削除"));
    EXPECT_EQ(Area(0).m_PassLines.GetSize(), 1);
    ui.answer = IUiService::AnswerOk;
    remove->click();
    EXPECT_EQ(Area(0).m_PassLines.GetSize(), 0);
    // Removing the last line leaves no current line (-1), disables the grid and the delete button,
    // and empties the list.
    EXPECT_EQ(dlg->GetCurrentLine(), -1);
    EXPECT_FALSE(Find<CSpreadGrid>(dlg, "7241")->isEnabled());
    EXPECT_FALSE(remove->isEnabled());
    EXPECT_EQ(Find<QComboBox>(dlg, "7238")->count(), 0);
}

// The no-pass sub-stage uses grid 7242, has no 7237 box and shows its own delete texts. Its Cancel
// restores only m_NotPassLines; the pass lines are never touched.
TEST_F(ArcSubStageTest, NoPassLinesEditTheirOwnListOnly) {
    AddLine(Area(0).m_PassLines, {{1, 1}, {2, 2}});
    AddLine(Area(0).m_NotPassLines, {{5, 5}, {6, 6}});
    CCmdArcDlg* arc = OpenArc();
    CCmdArcPasslineDlg* dlg = OpenLines(arc, true);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("不通過線"));
    EXPECT_EQ(dlg->findChild<QCheckBox*>(QStringLiteral("7237")), nullptr);
    CSpreadGrid* grid = Find<CSpreadGrid>(dlg, "7242");
    EXPECT_EQ(GridGetText(grid, 1, CSpreadGrid::HEADER), L"不通過線構成 (m)");
    EXPECT_EQ(GridGetText(grid, 1, 2), L"6.000");
    ui.answer = IUiService::AnswerOk;
    Find<QPushButton>(dlg, "7240")->click();
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("この不通過線を削除していいですか？"));
    EXPECT_EQ(ui.boxes[0].caption, QStringLiteral("不通過線の削除"));
    EXPECT_EQ(Area(0).m_NotPassLines.GetSize(), 0);
    Find<QPushButton>(dlg, "2")->click();
    EXPECT_EQ(LastClose(StageId::CMD_SUB_CALC_ARC_PASSLINE_NOT_CLOSE)->lParam, 1);
    EXPECT_EQ(Area(0).m_NotPassLines.GetSize(), 1);
    EXPECT_EQ(Area(0).m_PassLines.GetSize(), 1);
    EXPECT_EQ(Find<QLabel>(arc, "5312")->text(), QStringLiteral(" 1本"));
}

// Opens the centre-polygon sub-stage from page 0 of the search stage. Box 5232 is clicked only
// when it is unchecked, so an already checked box is not turned off. Polygon is the first arc set
// of side 0.
class ArcPolygonTest : public ArcSubStageTest {
protected:
    CCmdArcAreaPolygonDlg* OpenPolygon(CCmdArcDlg* arc) {
        auto* check = Find<QCheckBox>(arc->GetPage(0), "5232");
        if (!check->isChecked()) check->click();
        Find<QPushButton>(arc->GetPage(0), "5230")->click();
        auto* dlg = dynamic_cast<CCmdArcAreaPolygonDlg*>(stage->GetStage(ModelessStage::ArcAreaPolygon));
        EXPECT_NE(dlg, nullptr);
        return dlg;
    }
    CDPoly& Polygon() { return c->m_PrmArc.GetAreaSet(0)->GetArcSet(0)->m_AreaPolygon; }
};

// In this sub-stage each pick fills the next row without snapping, even with Shift, and is rounded
// to three decimals. OK keeps the polygon and shows the search stage again.
TEST_F(ArcPolygonTest, PicksFillSuccessiveRowsRoundedAndOkKeepsThem) {
    CCmdArcDlg* arc = OpenArc();
    CCmdArcAreaPolygonDlg* dlg = OpenPolygon(arc);
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("中心範囲の規制"));
    EXPECT_FALSE(arc->isVisible());
    CSpreadGrid* grid = Find<CSpreadGrid>(dlg, "7196");
    EXPECT_EQ(grid->GetMaxRows(), 100);
    stage->ReceiveClickPosition(12.34567, -3.00049, MK_SHIFT, 0);  // no snapping here
    stage->ReceiveClickPosition(20, 1, 0, 0);
    stage->ReceiveClickPosition(20, 9, 0, 0);
    EXPECT_EQ(GridGetText(grid, 1, 1), L"12.346");
    EXPECT_EQ(GridGetText(grid, 2, 1), L"-3.000");
    EXPECT_EQ(Points(Polygon()), (std::vector<CDPoint>{{12.346, -3.0}, {20, 1}, {20, 9}}));
    // A row with only X is no vertex.
    GridSetDouble(grid, 1, 4, 3, L"", 5.0);
    dlg->StorePolygon();
    EXPECT_EQ(Polygon().GetSize(), 3);
    Find<QPushButton>(dlg, "1")->click();
    const Sent* closed = LastClose(StageId::CMD_SUB_CALC_ARC_AREA_POLYGON_CLOSE);
    ASSERT_NE(closed, nullptr);
    EXPECT_EQ(closed->wParam, 1u);
    EXPECT_EQ(closed->lParam, 1);
    EXPECT_TRUE(arc->isVisible());
    EXPECT_EQ(Polygon().GetSize(), 3);
}

// The clipboard holds three tab-separated rows. Inserting at row 2 pushes the old rows 2 to 5
// down, giving eight vertices.
TEST_F(ArcPolygonTest, InsertCopiedRowsAndCancelRestoresThePolygon) {
    Polygon() = Line({{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}});
    CCmdArcAreaPolygonDlg* dlg = OpenPolygon(OpenArc());
    ASSERT_NE(dlg, nullptr);
    CSpreadGrid* grid = Find<CSpreadGrid>(dlg, "7196");
    QGuiApplication::clipboard()->setText(QStringLiteral("10\t10\n11\t11\n12\t12\n"));
    grid->SetActiveCell(1, 2);
    grid->SetSelection(1, 2, 2, 2);
    dlg->GetTable()->RunCommand(ID_GRID_INSERT_COPIED);
    EXPECT_EQ(Points(Polygon()),
              (std::vector<CDPoint>{{1, 1}, {10, 10}, {11, 11}, {12, 12}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}));
    grid->SetActiveCell(1, 1);
    grid->SetSelection(1, 1, 1, 1);
    // Pasting at row 1 overwrites the first vertex with the first clipboard row.
    dlg->GetTable()->RunCommand(ID_GRID_PASTE);
    EXPECT_EQ(Polygon().GetPoint(0), CDPoint(10, 10));
    // Two rows below the last vertex is refused, one row below allowed.
    bool cancel = false;
    // With eight vertices, row 9 is one below the last and is allowed; row 10 is refused. Cancel
    // then restores the five original points.
    emit grid->LeaveCell(1, 1, 1, 9, &cancel);
    EXPECT_FALSE(cancel);
    emit grid->LeaveCell(1, 1, 1, 10, &cancel);
    EXPECT_TRUE(cancel);
    Find<QPushButton>(dlg, "2")->click();
    EXPECT_EQ(LastClose(StageId::CMD_SUB_CALC_ARC_AREA_POLYGON_CLOSE)->wParam, 0u);
    EXPECT_EQ(Points(Polygon()), (std::vector<CDPoint>{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}));
}

}  // namespace ccmdarcpasslinedlgtest
