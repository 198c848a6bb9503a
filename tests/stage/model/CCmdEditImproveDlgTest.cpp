// The improvement region editor.
#include "stage/model/CCmdEditImproveDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <memory>
#include <vector>

#include "../FakeUiService.h"
#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/geometry/CDPoly.h"
#include "core/model/CPrmReference.h"
#include "core/model/CSpBlock.h"
#include "core/model/SystemManage.h"
#include "stage/commands/CManageStage.h"
#include "stage/commands/CPointGridPage.h"
#include "stage/commands/StageIds.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"

namespace ccmdeditimprovedlgtest {

struct Sent {
    int message;
    uintptr_t wParam;
};

// Appends each point through AddNew with 0 as the third argument, so the polygon's vertices follow
// the vector's order.
CDPoly Line(const std::vector<CDPoint>& points) {
    CDPoly poly;
    for (const CDPoint& p : points)
        poly.AddNew(p.x, p.y, 0);
    return poly;
}

// Reads the vertices back in index order, so whole outlines can be compared with EXPECT_EQ against
// a vector literal.
std::vector<CDPoint> Points(const CDPoly& poly) {
    std::vector<CDPoint> points;
    for (int i = 0; i < poly.GetSize(); ++i)
        points.push_back(poly.GetPoint(i));
    return points;
}

// The terrain line of the fixtures: a slope up to (10, 5), then level.
CDPoly Terrain() {
    return Line({{0, 0}, {10, 5}, {40, 5}});
}

// One active case with the detailed terrain model and a CManageStage wired to its core; each test
// opens the editor through the stage's own command, as the application would.
class ImproveStageTest : public ::testing::Test {
protected:
    void SetUp() override {
        core.m_CaseArray.CreateCase();
        c = core.m_CaseArray.GetActiveCase();
        c->m_nUse = 1;
        c->m_PrmReference.m_nTerrainModel = CPrmReference::MODEL_DETAIL;
        // The Kh that the OK test later expects to find in a region added during the session.
        c->m_PrmReference.m_dKh = 0.15;
        c->m_PrmSection.m_DrawTikei.m_groundLine = Terrain();
        stage = std::make_unique<CManageStage>();
        stage->SetManageCore(&core);
        // Each message is recorded with its wParam. Only the close command is run back through the
        // stage, so its return value lands in closeResult; every other message returns 0 and does
        // nothing more.
        stage->SetMessageSender([this](int message, uintptr_t w, intptr_t) -> intptr_t {
            sent.push_back({message, w});
            if (message == StageId::CMD_GENERAL_IMPROVE_CLOSE)
                closeResult = stage->RunCommand(message, w, nullptr);
            return 0;
        });
    }
    // The stage goes first so that queued Qt events left by its closed dialogs run before the next
    // test. Mouse input is a static SystemManage setting that outlives the fixture, so it is reset
    // here.
    void TearDown() override {
        stage.reset();
        QApplication::processEvents();
        SystemManage::SetMouseInput(0);
    }
    // The dialog comes from the stage's modeless slot; dynamic_cast gives null when no editor is
    // open. The installed name asker records caption, prompt and proposal, answers with the next
    // queued answer or else the proposal, and always accepts.
    CCmdEditImproveDlg* Open() {
        stage->RunCommand(StageId::CMD_GENERAL_IMPROVE_OPEN, 0, nullptr);
        auto* dlg = dynamic_cast<CCmdEditImproveDlg*>(stage->GetStage(ModelessStage::EditImprove));
        EXPECT_NE(dlg, nullptr);
        if (dlg)
            dlg->SetNameAsker([this](const QString& caption, const QString& prompt, const QString& proposal,
                                     QString* name) {
                asked.push_back({caption, prompt, proposal});
                *name = answers.empty() ? proposal : answers.takeFirst();
                return true;
            });
        return dlg;
    }
    // Appends a region with the given name, id and outline to the case's improvement set; the
    // outline may be open or empty.
    void AddRegion(const std::wstring& name, const std::wstring& id, const std::vector<CDPoint>& points) {
        CSpBlock block;
        block.m_prop.m_name = name;
        block.m_prop.m_id = id;
        block.m_outline = Line(points);
        c->m_PrmSoilImprove.m_Regions.AddBlock(&block);
    }
    template <typename T>
    static T* Find(QWidget* w, const char* id) {
        T* found = w->findChild<T*>(QString::fromLatin1(id));
        EXPECT_NE(found, nullptr) << id;
        return found;
    }
    CSpBlock* Region(int i) { return c->m_PrmSoilImprove.m_Regions.GetAt(i); }

    CManageCore core;
    CCase* c = nullptr;
    std::unique_ptr<CManageStage> stage;
    std::vector<Sent> sent;
    // Stays -1 until the close command has run through the sender.
    long closeResult = -1;
    FakeUiService ui;
    // One entry per name prompt: caption, prompt, proposed name.
    QList<QStringList> asked;
    // Queued replies for the name asker, taken from the front.
    QStringList answers;
};

// Both ends within 0.001 m of the terrain: closed along it; otherwise by the first point again.
TEST(ImproveClosing, AlongTheTerrainOrByTheFirstPoint) {
    // noticed is what ClosePolygons returns: true when it had to add points to close an outline.
    struct Case {
        const char* name;
        std::vector<CDPoint> points;
        std::vector<CDPoint> closed;
        bool noticed;
    };
    // The terrain rises along y = x / 2 up to (10, 5). (5, 2.5) lies on the slope and (20, 5) on
    // the level part, so the first outline is closed back along the terrain through (10, 5). In
    // the second case 2.4978 is 0.0022 below 2.5, outside 0.001, so the first point is simply
    // repeated.
    const Case cases[] = {
        {"ends on the terrain",
         {{5, 2.5}, {12, 0}, {20, 5}},
         {{5, 2.5}, {12, 0}, {20, 5}, {10, 5}, {5, 2.5}},
         true},
        {"first end 0.002 m below the terrain",
         {{5, 2.4978}, {12, 0}, {20, 5}},
         {{5, 2.4978}, {12, 0}, {20, 5}, {5, 2.4978}},
         true},
        {"already closed",
         {{5, 2.5}, {12, 0}, {20, 5}, {5, 2.5}},
         {{5, 2.5}, {12, 0}, {20, 5}, {5, 2.5}},
         false},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.name);
        CPrmSoilImprove improve;
        CSpBlock block;
        // Whatever id a region brings in, ClosePolygons numbers it by its position, as the
        // expected JIBANKAIRYO1 shows.
        block.m_prop.m_id = L"JIBANKAIRYO7";
        block.m_outline = Line(t.points);
        improve.m_Regions.AddBlock(&block);
        // The third argument becomes each region's kh, and m_improve is set to 1.
        EXPECT_EQ(CCmdEditImproveDlg::ClosePolygons(improve, Terrain(), 0.2), t.noticed);
        const CSpBlock* region = improve.m_Regions.GetAt(0);
        EXPECT_EQ(Points(region->m_outline), t.closed);
        EXPECT_EQ(region->m_prop.m_id, L"JIBANKAIRYO1");
        EXPECT_EQ(region->m_prop.m_improve, 1);
        EXPECT_EQ(region->m_prop.m_kh, 0.2);
    }
}

TEST_F(ImproveStageTest, OpensOnTheCaseAndEnablesByStudyAndRegions) {
    AddRegion(L"改良A", L"JIBANKAIRYO1", {{1, 1}, {2, 2.5}});
    CCmdEditImproveDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("改良領域編集"));
    // Opening turns on the highlighted-line display of the section.
    EXPECT_TRUE(c->m_PrmSection.m_bSelectDisplay);
    auto* study = Find<QCheckBox>(dlg, "6246");
    EXPECT_FALSE(study->isChecked());
    CSpreadGrid* grid = Find<CSpreadGrid>(dlg, "6106");
    EXPECT_EQ(grid->GetMaxRows(), 1000);
    // Column 2 of row 2 is the Y of the region's second point, shown with three decimals.
    EXPECT_EQ(GridGetText(grid, 2, 2), L"2.500");
    EXPECT_EQ(Find<QComboBox>(dlg, "6103")->currentText(), QStringLiteral("改良A"));
    // The highlighted line is the address of the selected region's outline inside the case, not a
    // copy.
    EXPECT_EQ(c->m_PrmSection.m_pSelectLine, &Region(0)->m_outline);
    // Unchecked: only the check box and OK/Cancel are live.
    for (const char* id : {"6106", "6103", "6104", "6123", "6240", "6241", "6105", "6124", "6239", "6101"})
        EXPECT_FALSE(Find<QWidget>(dlg, id)->isEnabled()) << id;
    EXPECT_TRUE(Find<QWidget>(dlg, "6105")->isHidden());
    EXPECT_TRUE(Find<QWidget>(dlg, "6101")->isHidden());
    // The click writes m_nUse straight into the case, and every control listed above comes alive.
    study->click();
    EXPECT_EQ(c->m_PrmSoilImprove.m_nUse, 1);
    for (const char* id : {"6106", "6103", "6104", "6123", "6240", "6241", "6105", "6124", "6239", "6101"})
        EXPECT_TRUE(Find<QWidget>(dlg, id)->isEnabled()) << id;
    EXPECT_FALSE(Find<QWidget>(dlg, "6105")->isHidden());
}

TEST_F(ImproveStageTest, RegionsAreRenumberedInListOrderOnOk) {
    // The study is on but there is no region yet, so the grid stays disabled.
    c->m_PrmSoilImprove.m_nUse = 1;
    CCmdEditImproveDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    EXPECT_FALSE(Find<QWidget>(dlg, "6106")->isEnabled());
    auto* add = Find<QPushButton>(dlg, "6123");
    add->click();
    // Each add asks for a name; the proposal counts on from the regions already made.
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], (QStringList{QStringLiteral("地盤改良領域の追加"),
                                     QStringLiteral("追加する領域名を入力してください"),
                                     QStringLiteral("地盤改良体1")}));
    add->click();
    EXPECT_EQ(asked[1][2], QStringLiteral("地盤改良体2"));
    // The region just added becomes the selected one.
    EXPECT_EQ(dlg->GetSelected(), 1);
    // Makes the confirmation box answer OK, so the delete goes ahead.
    ui.answer = IUiService::AnswerOk;
    Find<QComboBox>(dlg, "6103")->setCurrentIndex(0);
    Find<QPushButton>(dlg, "6241")->click();
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("地盤改良領域 地盤改良体1 を削除します。よろしいですか？"));
    EXPECT_EQ(ui.boxes[0].caption, QStringLiteral("クオル"));
    add->click();
    // Before OK the ids are not unique; OK renumbers them in list order, as the checks after OK
    // show.
    ASSERT_EQ(c->m_PrmSoilImprove.m_Regions.GetSize(), 2);
    EXPECT_EQ(Region(0)->m_prop.m_id, L"JIBANKAIRYO2");
    EXPECT_EQ(Region(1)->m_prop.m_id, L"JIBANKAIRYO2");
    EXPECT_EQ(Region(0)->m_prop.m_name, L"地盤改良体2");
    // Three points of the new region, picked; the outline is closed on OK with the notice.
    auto* mouse = Find<QCheckBox>(dlg, "6124");
    // Mouse input is made on whatever the check box started at.
    if (!mouse->isChecked()) mouse->click();
    // Picks fill the grid from the active cell, here row 1.
    Find<CSpreadGrid>(dlg, "6106")->SetActiveCell(1, 1);
    // A control pick snaps onto the nearest line: this one lands on the slope y = x / 2.
    stage->ReceiveClickPosition(5.0003, 2.5004, 0, MK_CONTROL);  // onto the terrain line
    stage->ReceiveClickPosition(12.34567, 0.0, 0, 0);
    // Pulled down onto the level part of the terrain, at (20, 5).
    stage->ReceiveClickPosition(20, 5.3, 0, MK_CONTROL);
    Find<QPushButton>(dlg, "1")->click();
    // Closed along the terrain line, through its vertex (10, 5).
    const std::vector<CDPoint> outline = Points(Region(1)->m_outline);
    // At least the three picks plus the terrain vertex and the closing point.
    ASSERT_GE(outline.size(), 5u);
    EXPECT_EQ(outline[2], CDPoint(20, 5));
    EXPECT_EQ(outline[3], CDPoint(10, 5));
    // The closing point only has to be within 0.001 of the first pick.
    EXPECT_LE(outline.back().Dist(outline.front()), 0.001);
    // 1 means the regions changed; the region added in the session takes the case's Kh of 0.15.
    EXPECT_EQ(closeResult, 1);
    EXPECT_EQ(Region(0)->m_prop.m_id, L"JIBANKAIRYO1");
    EXPECT_EQ(Region(1)->m_prop.m_id, L"JIBANKAIRYO2");
    EXPECT_EQ(Region(1)->m_prop.m_kh, 0.15);
    EXPECT_TRUE(c->m_PrmSoilImprove.IsModify());
    // Closing clears the highlight display and the pointer to the selected line.
    EXPECT_FALSE(c->m_PrmSection.m_bSelectDisplay);
    EXPECT_EQ(c->m_PrmSection.m_pSelectLine, nullptr);
    EXPECT_EQ(ui.boxes.back().text, QStringLiteral("入力始点と終点が異なっているため囲む点を追加しました。"));
}

TEST_F(ImproveStageTest, PicksSnapRoundAndAreIgnoredWithoutRegionOrMouseInput) {
    c->m_PrmSoilImprove.m_nUse = 1;
    // Region A gives a vertex to snap to; region B starts with no points.
    AddRegion(L"A", L"JIBANKAIRYO1", {{30, 1}, {32, 1}});
    AddRegion(L"B", L"JIBANKAIRYO2", {});
    CCmdEditImproveDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    auto* mouse = Find<QCheckBox>(dlg, "6124");
    // Mouse input is made off whatever the check box started at.
    if (mouse->isChecked()) mouse->click();
    Find<QComboBox>(dlg, "6103")->setCurrentIndex(1);
    CSpreadGrid* grid = Find<CSpreadGrid>(dlg, "6106");
    grid->SetActiveCell(1, 1);
    // With mouse input off the pick leaves region B untouched.
    stage->ReceiveClickPosition(1, 1, 0, 0);
    EXPECT_EQ(Region(1)->m_outline.GetSize(), 0);
    mouse->click();
    EXPECT_EQ(SystemManage::GetMouseInput(), 1);
    // Plain picks round to three decimals: 12.34567 to 12.346, and -3.00049 to -3.000, since
    // 0.00049 is under half of 0.001.
    stage->ReceiveClickPosition(12.34567, -3.00049, 0, 0);
    // (30, 1) is about 0.45 away; every terrain vertex is farther.
    stage->ReceiveClickPosition(30.4, 0.8, MK_SHIFT, 0);  // the region vertex is nearer
    // (10, 5) is about 0.36 away, nearer than any region vertex.
    stage->ReceiveClickPosition(10.3, 5.2, MK_SHIFT, 0);  // the terrain vertex is nearer
    stage->ReceiveClickPosition(20, 5.7, 0, MK_CONTROL);  // onto the terrain line
    EXPECT_EQ(Points(Region(1)->m_outline),
              (std::vector<CDPoint>{{12.346, -3.0}, {30, 1}, {10, 5}, {20, 5}}));
    // Each pick moves the active row down one: four picks from row 1 end on row 5.
    EXPECT_EQ(grid->GetActiveRow(), 5);
    // After the picks the outline is marked closed and has a valid inner point.
    EXPECT_EQ(Region(1)->m_outline.closed, 1);
    EXPECT_TRUE(Region(1)->m_innerPoint.IsValid());
}

TEST_F(ImproveStageTest, UnchangedOkOfNormalisedRegionsIsCancel) {
    c->m_PrmSoilImprove.m_nUse = 1;
    // Already closed, numbered, flagged and with its inner point, the region gives ClosePolygons
    // and the renumbering nothing to change.
    AddRegion(L"A", L"JIBANKAIRYO1", {{5, 2.5}, {12, 0}, {20, 5}, {5, 2.5}});
    Region(0)->m_prop.m_improve = 1;
    Region(0)->m_prop.m_kh = 0.15;
    Region(0)->m_outline.closed = 1;
    Region(0)->CalcInnerPoint();
    CCmdEditImproveDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    Find<QPushButton>(dlg, "1")->click();
    // 0 means nothing changed: no notice is shown and the case is not marked modified.
    EXPECT_EQ(closeResult, 0);
    EXPECT_TRUE(ui.boxes.isEmpty());
    EXPECT_FALSE(c->m_PrmSoilImprove.IsModify());
}

TEST_F(ImproveStageTest, CancelRestoresTheRegions) {
    c->m_PrmSoilImprove.m_nUse = 1;
    AddRegion(L"A", L"JIBANKAIRYO1", {{1, 1}, {2, 2}});
    CPrmSoilImprove before;
    // A deep copy to compare against after Cancel.
    before.Copy(&c->m_PrmSoilImprove);
    CCmdEditImproveDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    // The rename takes this queued answer instead of the proposal.
    answers << QStringLiteral("新名称");
    Find<QPushButton>(dlg, "6240")->click();
    EXPECT_EQ(Region(0)->m_prop.m_name, L"新名称");
    EXPECT_EQ(asked[0][0], QStringLiteral("地盤改良領域名の変更"));
    EXPECT_EQ(asked[0][2], QStringLiteral("A"));
    Find<QPushButton>(dlg, "6105")->click();
    // The reverse button turns the point order round in the case at once.
    EXPECT_EQ(Points(Region(0)->m_outline), (std::vector<CDPoint>{{2, 2}, {1, 1}}));
    Find<QPushButton>(dlg, "6123")->click();
    Find<QCheckBox>(dlg, "6246")->click();
    Find<QPushButton>(dlg, "2")->click();
    EXPECT_EQ(closeResult, 0);
    // Rename, reverse, add and the study switch are all undone by Cancel, and mouse input is off
    // again.
    EXPECT_TRUE(c->m_PrmSoilImprove.IsSame(&before));
    EXPECT_EQ(SystemManage::GetMouseInput(), 0);
}

TEST_F(ImproveStageTest, StarKeyAndCopyText) {
    c->m_PrmSoilImprove.m_nUse = 1;
    AddRegion(L"A", L"JIBANKAIRYO1", {{0, 0}, {10, 5}});
    AddRegion(L"B", L"JIBANKAIRYO2", {{1, 2}});
    CCmdEditImproveDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    CSpreadGrid* grid = Find<CSpreadGrid>(dlg, "6106");
    // Row 1 with Y 2.5 above rows (0, 0) and (10, 5): X = 5.
    grid->InsertRows(1, 1);
    // Sets Y of row 1 to 2.5 with three decimals.
    GridSetDouble(grid, 2, 1, 3, L"", 2.5);
    grid->SetActiveCell(1, 1);
    int key = Qt::Key_Asterisk;
    // The star key on an X cell fills it from the rows below: the line through (0, 0) and (10, 5)
    // reaches Y 2.5 at X 5. The key is set to 0 once consumed, and the active row moves down one.
    emit grid->KeyDown(&key, 0);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(GridGetText(grid, 1, 1), L"5.000");
    EXPECT_EQ(grid->GetActiveRow(), 2);
    EXPECT_EQ(Points(Region(0)->m_outline), (std::vector<CDPoint>{{5, 2.5}, {0, 0}, {10, 5}}));
    // The copy has a name row with two columns per region, a header row, then as many rows as the
    // longest region; shorter regions leave empty cells, and every row ends with a tab.
    EXPECT_EQ(dlg->CopyText(),
              L"A\t\tB\t\t\n"
              L"X座標(m)\tY座標(m)\tX座標(m)\tY座標(m)\t\n"
              L"5.000\t2.500\t1.000\t2.000\t\n"
              L"0.000\t0.000\t\t\t\n"
              L"10.000\t5.000\t\t\t\n");
}

}  // namespace ccmdeditimprovedlgtest
