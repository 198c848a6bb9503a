// The terrain and strata editor and its slope input aid.
#include "stage/model/CCmdEditShapeDlg.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <memory>
#include <vector>

#include "../FakeUiService.h"
#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/geometry/CDPoly.h"
#include "core/model/CPrmReference.h"
#include "core/model/CSpBlock.h"
#include "core/model/CSpStratum.h"
#include "core/model/SystemManage.h"
#include "platform/Archive.h"
#include "stage/commands/CManageStage.h"
#include "stage/commands/CPointGridPage.h"
#include "stage/commands/GridContextMenu.h"
#include "stage/commands/StageIds.h"
#include "stage/controls/CExpEdit.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/model/CCmdEditSlopeDlg.h"

namespace ccmdeditshapedlgtest {

// One message the stage sent through the sender, with its wParam.
struct Sent {
    int message;
    uintptr_t wParam;
};

// Appends each point through AddNew with 0 as the third argument, keeping the vector's order.
CDPoly Line(const std::vector<CDPoint>& points) {
    CDPoly poly;
    for (const CDPoint& p : points)
        poly.AddNew(p.x, p.y, 0);
    return poly;
}

// Reads the vertices back in index order for comparison with vector literals.
std::vector<CDPoint> Points(const CDPoly& poly) {
    std::vector<CDPoint> points;
    for (int i = 0; i < poly.GetSize(); ++i)
        points.push_back(poly.GetPoint(i));
    return points;
}

// An import that hands over a fixed site.
class FakeImport : public IStageImport {
public:
    // The section the editor takes over on import.
    CDanmenTikei section;
    // Handed out as x0, y0, x1, y1; after an import the drawing area's Xmax is 50, taken from
    // here.
    double range[4] = {-1, -2, 50, 20};
    // Reading always succeeds, so an import goes straight on to the range and section.
    bool Read(int, QWidget*) override { return true; }
    void GetRange(double& x0, double& y0, double& x1, double& y1) const override {
        x0 = range[0];
        y0 = range[1];
        x1 = range[2];
        y1 = range[3];
    }
    const CDanmenTikei& GetSection() const override { return section; }
    void SetLoads(CCase&) const override {}
};

// One active case with a ground line, two stratum boundaries and a drawing area, and a stage whose
// sender runs the editor and slope aid commands back into the stage.
class EditShapeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Mouse input, the base point and the slope aid's values are static SystemManage settings,
        // kept between openings, so each test starts from none.
        SystemManage::SetMouseInput(0);
        SystemManage::SetBasePos(CDPoint());
        for (double* v : {&SystemManage::_slopeRate, &SystemManage::_slopeHeight, &SystemManage::_slopeWidth,
                          &SystemManage::_slopeWidthRate})
            *v = UNDEF_VALUE;
        core.m_CaseArray.CreateCase();
        c = core.m_CaseArray.GetActiveCase();
        c->m_nUse = 1;
        c->m_PrmReference.m_nTerrainModel = CPrmReference::MODEL_DETAIL;
        CDanmenTikei& t = c->m_PrmSection.m_DrawTikei;
        t.m_groundLine = Line({{0, 0}, {10, 5}, {40, 5}});
        t.m_strata.AddNew(nullptr, L"境界線 1")->m_line = Line({{0, -2}, {40, -2}});
        t.m_strata.AddNew(nullptr, L"境界線 2")->m_line = Line({{0, -5}, {40, -6}});
        c->m_PrmGrid.m_dXmin = -5;
        c->m_PrmGrid.m_dXmax = 45;
        c->m_PrmGrid.m_dYmin = -10;
        c->m_PrmGrid.m_dYmax = 15;
        // What the case derives from its section, as a stored document holds it.
        c->RecalcParameters(StageId::CMD_GENERAL_EDIT_TOPO_CLOSE);
        stage = std::make_unique<CManageStage>();
        stage->SetManageCore(&core);
        // Closing the editor stores its result; opening the aid and resetting the base point just
        // run; closing the aid also records its wParam and lParam. Every other message is only
        // recorded.
        stage->SetMessageSender([this](int message, uintptr_t w, intptr_t l) -> intptr_t {
            sent.push_back({message, w});
            switch (message) {
                case StageId::CMD_GENERAL_EDIT_TOPO_CLOSE:
                    closeResult = stage->RunCommand(message, w, nullptr);
                    break;
                case StageId::CMD_GENERAL_EDIT_SLOPE_OPEN:
                case StageId::CMD_GENERAL_EDIT_SLOPE_BASE_RESET:
                    stage->RunCommand(message, w, nullptr);
                    break;
                case StageId::CMD_GENERAL_EDIT_SLOPE_CLOSE:
                    slopeClose.push_back({static_cast<int>(w), static_cast<uintptr_t>(l)});
                    stage->RunCommand(message, w, nullptr);
                    break;
                default:
                    break;
            }
            return 0;
        });
    }
    // The stage goes first so queued Qt events from its dialogs run before the next test, then the
    // static settings are reset.
    void TearDown() override {
        stage.reset();
        QApplication::processEvents();
        SystemManage::SetMouseInput(0);
        SystemManage::SetBasePos(CDPoint());
    }
    // The dialog comes from the stage's modeless slot; dynamic_cast gives null when no editor is
    // open. The name asker records each prompt, answers with the next queued answer or the
    // proposal, and always accepts.
    CCmdEditShapeDlg* Open() {
        stage->RunCommand(StageId::CMD_GENERAL_EDIT_TOPO_OPEN, 0, nullptr);
        auto* dlg = dynamic_cast<CCmdEditShapeDlg*>(stage->GetStage(ModelessStage::EditShape));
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
    // Null when no slope aid is open.
    CCmdEditSlopeDlg* Aid() {
        return dynamic_cast<CCmdEditSlopeDlg*>(stage->GetStage(ModelessStage::EditSlope));
    }
    // The whole case serialised at the current version; equal bytes before and after show that an
    // OK or Cancel left nothing behind.
    std::vector<uint8_t> Stored() {
        CArchive ar;
        c->Store(ar, CCase::CURRENT_VERSION);
        return ar.GetBuffer();
    }
    template <typename T>
    static T* Find(QWidget* w, const char* id) {
        T* found = w->findChild<T*>(QString::fromLatin1(id));
        EXPECT_NE(found, nullptr) << id;
        return found;
    }
    // Page 0 holds the ground line, page 1 the boundaries.
    static CSpreadGrid* Grid(CCmdEditShapeDlg* dlg, int page) {
        return dlg->GetPage(page)->GetTable()->GetGrid();
    }
    // A typed cell, as the grid reports it.
    static void Type(CSpreadGrid* grid, int col, int row, const std::wstring& text) {
        // Setting the text alone does not reach the line; the Change signal is what makes the page
        // take the cell in.
        GridSetText(grid, col, row, text);
        emit grid->Change(col, row);
    }
    CDanmenTikei& Terrain() { return c->m_PrmSection.m_DrawTikei; }
    CDPoly& Ground() { return Terrain().m_groundLine; }
    // How many times the stage sent the given message so far.
    int Count(int message) const {
        int n = 0;
        for (const Sent& s : sent)
            n += s.message == message;
        return n;
    }
    // Saves a screenshot only when QUOR_GRAB_DIR is set; otherwise it does nothing.
    static void Grab(QWidget* w, const char* name) {
        const QByteArray dir = qgetenv("QUOR_GRAB_DIR");
        if (dir.isEmpty()) return;
        w->grab().save(QString::fromUtf8(dir) + QLatin1Char('/') + QLatin1String(name) +
                       QStringLiteral(".png"));
    }

    CManageCore core;
    CCase* c = nullptr;
    std::unique_ptr<CManageStage> stage;
    std::vector<Sent> sent;
    // One pair of wParam and lParam for each close of the slope aid.
    std::vector<std::pair<int, uintptr_t>> slopeClose;
    long closeResult = -1;
    FakeUiService ui;
    QList<QStringList> asked;
    QStringList answers;
};

TEST_F(EditShapeTest, OpensOnTheTerrainPageWithTheBoundariesListed) {
    CCmdEditShapeDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    Grab(dlg, "edit_shape_terrain");
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("地形編集"));
    // Opening turns on the edit display of the section.
    EXPECT_TRUE(c->m_PrmSection.m_bEditDisplay);
    EXPECT_EQ(dlg->GetShownIndex(), 0);
    // The highlighted line is the address of the case's ground line itself.
    EXPECT_EQ(c->m_PrmSection.m_pSelectLine, &Ground());
    CSpreadGrid* g0 = Grid(dlg, 0);
    EXPECT_EQ(g0->GetMaxRows(), 1000);
    EXPECT_EQ(GridGetText(g0, 1, 2), L"10.000");
    EXPECT_EQ(GridGetText(g0, 2, 3), L"5.000");
    // The ground has three points, so row 4 is empty.
    EXPECT_EQ(GridGetText(g0, 1, 4), L"");
    EXPECT_EQ(g0->GetShadowColor(), QColor(160, 240, 112));
    EXPECT_EQ(Grid(dlg, 1)->GetShadowColor(), QColor(200, 176, 144));
    QComboBox* names = dlg->GetPage(1)->GetList();
    ASSERT_EQ(names->count(), 2);
    EXPECT_EQ(names->itemText(1), QStringLiteral("境界線 2"));
    EXPECT_EQ(names->currentIndex(), 0);
    // The terrain page has only the one ground line, so its list is hidden.
    EXPECT_FALSE(dlg->GetPage(0)->GetList()->isVisibleTo(dlg->GetPage(0)));

    // The boundary page: its first boundary becomes the highlighted line.
    Find<QTabWidget>(dlg, "6102")->setCurrentIndex(1);
    Grab(dlg, "edit_shape_strata");
    EXPECT_EQ(dlg->GetShownIndex(), 1);
    EXPECT_EQ(c->m_PrmSection.m_pSelectLine, &Terrain().m_strata.GetAt(0)->m_line);
    EXPECT_EQ(GridGetText(Grid(dlg, 1), 2, 2), L"-2.000");
    // Choosing another boundary moves both the highlight and the grid to it.
    names->setCurrentIndex(1);
    EXPECT_EQ(c->m_PrmSection.m_pSelectLine, &Terrain().m_strata.GetAt(1)->m_line);
    EXPECT_EQ(GridGetText(Grid(dlg, 1), 2, 2), L"-6.000");
}

// Only rows with both coordinates reach the line; a half row stays in the grid.
TEST_F(EditShapeTest, TypedRowsGoIntoTheLineInRowOrder) {
    CCmdEditShapeDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    CSpreadGrid* grid = Grid(dlg, 0);
    // An empty row 2 between (0, 0) and (10, 5).
    grid->InsertRows(2, 1);
    Type(grid, 1, 2, L"4");
    // X alone does not reach the line, but the cell is already shown with three decimals.
    EXPECT_EQ(Points(Ground()), (std::vector<CDPoint>{{0, 0}, {10, 5}, {40, 5}}));
    EXPECT_EQ(GridGetText(grid, 1, 2), L"4.000");
    Type(grid, 2, 2, L"1.5");
    // With Y in, the point goes into the line at its row's place.
    EXPECT_EQ(Points(Ground()), (std::vector<CDPoint>{{0, 0}, {4, 1.5}, {10, 5}, {40, 5}}));
    // Delete empties the selected cells and takes the grid in.
    grid->SetActiveCell(2, 3);
    grid->SetSelection(2, 3, 2, 3);
    int key = Qt::Key_Delete;
    emit grid->KeyDown(&key, 0);
    EXPECT_EQ(Points(Ground()), (std::vector<CDPoint>{{0, 0}, {4, 1.5}, {40, 5}}));
    // The change is followed by a redraw.
    EXPECT_GT(Count(StageId::UM_REDRAW), 0);
}

TEST_F(EditShapeTest, StarKeyCompletesFromTheNeighbouringRows) {
    Ground() = Line({{0, 0}, {10, 5}});
    CCmdEditShapeDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    CSpreadGrid* grid = Grid(dlg, 0);
    // The new row 1 pushes (0, 0) and (10, 5) down to rows 2 and 3.
    grid->InsertRows(1, 1);
    GridSetDouble(grid, 2, 1, 3, L"", 2.5);
    grid->SetActiveCell(1, 1);
    int key = Qt::Key_Asterisk;
    // The line through (0, 0) and (10, 5) reaches Y 2.5 at X 5; the key is set to 0 once consumed
    // and the active row moves down.
    emit grid->KeyDown(&key, 0);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(GridGetText(grid, 1, 1), L"5.000");
    EXPECT_EQ(grid->GetActiveRow(), 2);
    EXPECT_EQ(Points(Ground()), (std::vector<CDPoint>{{5, 2.5}, {0, 0}, {10, 5}}));
    // Below the data: from the two last rows, Y of X = 20 on the line through (0, 0) and (10, 5).
    GridSetDouble(grid, 1, 4, 3, L"", 20);
    grid->SetActiveCell(2, 4);
    key = Qt::Key_Colon;
    emit grid->KeyDown(&key, 0);
    EXPECT_EQ(GridGetText(grid, 2, 4), L"10.000");
    // A vertical pair gives no Y: nothing happens.
    Ground() = Line({{3, 0}, {3, 5}});
    // Reloads the grid from the new line: (3, 0) and (3, 5) in rows 1 and 2.
    dlg->GetPage(0)->ShowLine();
    GridSetDouble(grid, 1, 3, 3, L"", 7);
    grid->SetActiveCell(2, 3);
    // Both neighbours have X 3, so no Y can be found for X 7.
    dlg->GetPage(0)->CompleteCell();
    EXPECT_EQ(GridGetText(grid, 2, 3), L"");
}

TEST_F(EditShapeTest, ReverseMirrorAndCopyText) {
    CCmdEditShapeDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    // The lines stand side by side, two columns each; every data row ends with a tab, the name and
    // header rows do not.
    EXPECT_EQ(dlg->CopyText(),
              L"地形\t\t境界線 1\t\t境界線 2\n"
              L"X座標(m)\tY座標(m)\tX座標(m)\tY座標(m)\tX座標(m)\tY座標(m)\n"
              L"0.000\t0.000\t0.000\t-2.000\t0.000\t-5.000\t\n"
              L"10.000\t5.000\t40.000\t-2.000\t40.000\t-6.000\t\n"
              L"40.000\t5.000\t\t\t\t\t\n");

    // A half row moves with its row.
    CSpreadGrid* grid = Grid(dlg, 0);
    // A half row below the three points of the ground.
    GridSetText(grid, 1, 4, L"50.000");
    // Reverse turns the rows round, the half row with them; the line takes only the full rows, so
    // it becomes (40, 5), (10, 5), (0, 0).
    Find<QPushButton>(dlg, "6105")->click();
    EXPECT_EQ(GridGetText(grid, 1, 1), L"50.000");
    EXPECT_EQ(GridGetText(grid, 2, 1), L"");
    EXPECT_EQ(Points(Ground()), (std::vector<CDPoint>{{40, 5}, {10, 5}, {0, 0}}));
    Find<QPushButton>(dlg, "6105")->click();
    // The half row is emptied and reported, so grid and line agree again before the mirror.
    GridSetText(grid, 1, 4, L"");
    emit grid->Change(1, 4);

    // Mirror: every x and the drawing area; twice gives the section back exactly.
    CSpBlock block;
    // A block with an inner point and a hole, so the mirror is seen to reach blocks, holes and
    // inner points as well as lines.
    block.m_outline = Line({{0, 0}, {10, 5}, {10, -2}, {0, 0}});
    block.m_innerPoint = CDPoint(7, 1);
    block.m_holes.AddNew(&block.m_outline);
    Terrain().m_blocks.AddBlock(&block);
    // A copy to check that a refused mirror and a double mirror give the section back unchanged.
    CDanmenTikei before(&Terrain());
    ui.answer = IUiService::AnswerCancel;
    Find<QPushButton>(dlg, "6164")->click();
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("この処理は、X座標の符合を逆にします。よろしいですか？"));
    EXPECT_EQ(ui.boxes[0].caption, QStringLiteral("地形編集"));
    EXPECT_TRUE(Terrain().IsSame(&before));
    ui.answer = IUiService::AnswerOk;
    // The answer is now OK, so every x is negated.
    Find<QPushButton>(dlg, "6164")->click();
    EXPECT_EQ(Points(Ground()), (std::vector<CDPoint>{{0, 0}, {-10, 5}, {-40, 5}}));
    EXPECT_EQ(Points(Terrain().m_strata.GetAt(1)->m_line), (std::vector<CDPoint>{{0, -5}, {-40, -6}}));
    EXPECT_EQ(Terrain().m_blocks.GetAt(0)->m_innerPoint.x, -7);
    EXPECT_EQ(Terrain().m_blocks.GetAt(0)->m_holes.GetAt(0)->GetPoint(1).x, -10);
    // The drawing area is mirrored as well: Xmin -5 and Xmax 45 become -45 and 5.
    EXPECT_EQ(c->m_PrmGrid.m_dXmin, -45);
    EXPECT_EQ(c->m_PrmGrid.m_dXmax, 5);
    EXPECT_EQ(GridGetText(grid, 1, 3), L"-40.000");
    // The mirrored zeros are zeros, in the table and in the copied text.
    EXPECT_EQ(GridGetText(grid, 1, 1), L"0.000");
    EXPECT_EQ(dlg->CopyText().find(L"-0.000"), std::wstring::npos)
        << QString::fromStdWString(dlg->CopyText()).toStdString();
    // The answer is still OK, so this mirrors back.
    Find<QPushButton>(dlg, "6164")->click();
    EXPECT_TRUE(Terrain().IsSame(&before));
    EXPECT_EQ(c->m_PrmGrid.m_dXmin, -5);
    EXPECT_EQ(c->m_PrmGrid.m_dXmax, 45);
}

TEST_F(EditShapeTest, BoundariesAreAddedRenamedAndDeleted) {
    CCmdEditShapeDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    dlg->ShowPage(1);
    CCmdEditChildDlg* page = dlg->GetPage(1);
    // The proposal numbers the new boundary after the two there are.
    Find<QPushButton>(page, "6123")->click();
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked[0], (QStringList{QStringLiteral("地層境界の追加"),
                                     QStringLiteral("追加する境界線名を入力してください"),
                                     QStringLiteral("境界線 3")}));
    ASSERT_EQ(Terrain().m_strata.GetSize(), 3);
    // The new boundary, still without points, becomes the selected and highlighted line.
    EXPECT_EQ(page->GetSelected(), 2);
    EXPECT_EQ(Terrain().m_strata.GetAt(2)->m_line.GetSize(), 0);
    EXPECT_EQ(c->m_PrmSection.m_pSelectLine, &Terrain().m_strata.GetAt(2)->m_line);
    // With no point in the new line there is no base point.
    EXPECT_FALSE(SystemManage::GetBasePos().IsValid());

    // Duplicates are refused, its own name included; empty names count like any other.
    answers << QStringLiteral("境界線 1");
    Find<QPushButton>(page, "6123")->click();
    // A rename to the boundary's own current name is refused as well.
    answers << QStringLiteral("境界線 3");
    Find<QPushButton>(page, "6240")->click();
    ASSERT_EQ(ui.boxes.size(), 2);
    for (const auto& box : ui.boxes) {
        EXPECT_EQ(box.text, QStringLiteral("名称が重複しています。別の名前を指定してください。"));
        EXPECT_EQ(box.caption, QStringLiteral("クオル"));
    }
    // The third prompt is the refused rename, which proposes the current name.
    EXPECT_EQ(asked[2][0], QStringLiteral("地層境界名の変更"));
    EXPECT_EQ(asked[2][2], QStringLiteral("境界線 3"));
    EXPECT_EQ(Terrain().m_strata.GetSize(), 3);
    answers << QStringLiteral("粘土層上面");
    Find<QPushButton>(page, "6240")->click();
    EXPECT_EQ(Terrain().m_strata.GetAt(2)->m_name, L"粘土層上面");
    EXPECT_EQ(page->GetList()->itemText(2), QStringLiteral("粘土層上面"));

    // Deleting every boundary leaves a grey disabled grid and no highlighted line.
    ui.boxes.clear();
    // Each delete asks for confirmation and takes the selected boundary; the next one shown is 境界線
    // 2.
    for (int i = 0; i < 3; ++i)
        Find<QPushButton>(page, "6241")->click();
    ASSERT_EQ(ui.boxes.size(), 3);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("地層境界 粘土層上面 を削除します。よろしいですか？"));
    EXPECT_EQ(ui.boxes[1].text, QStringLiteral("地層境界 境界線 2 を削除します。よろしいですか？"));
    EXPECT_EQ(Terrain().m_strata.GetSize(), 0);
    // With no boundary left nothing is selected, the grid is disabled and grey, and rename is off.
    EXPECT_EQ(page->GetSelected(), -1);
    EXPECT_FALSE(Grid(dlg, 1)->isEnabled());
    EXPECT_EQ(Grid(dlg, 1)->GetLockBackColor(), QColor(216, 216, 216));
    EXPECT_FALSE(Find<QPushButton>(page, "6240")->isEnabled());
    EXPECT_EQ(c->m_PrmSection.m_pSelectLine, nullptr);
    // A pick on the boundary page without a boundary does nothing.
    Find<QCheckBox>(dlg, "6124")->click();
    stage->ReceiveClickPosition(3, 3, 0, 0);
    EXPECT_EQ(Terrain().m_strata.GetSize(), 0);
    EXPECT_EQ(Grid(dlg, 1)->GetDataRowCnt(), 0);
}

TEST_F(EditShapeTest, PicksSnapRoundMoveDownAndSetTheBasePoint) {
    CCmdEditShapeDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    dlg->ShowPage(1);
    // Boundary 2, with the points (0, -5) and (40, -6).
    dlg->GetPage(1)->GetList()->setCurrentIndex(1);
    CSpreadGrid* grid = Grid(dlg, 1);
    // Row 3 is the first free row after the two points.
    grid->SetActiveCell(1, 3);
    stage->ReceiveClickPosition(20.00049, 1, 0, 0);  // mouse input is off
    EXPECT_EQ(Terrain().m_strata.GetAt(1)->m_line.GetSize(), 2);
    Find<QCheckBox>(dlg, "6124")->click();
    EXPECT_EQ(SystemManage::GetMouseInput(), 1);
    // Plain picks round to three decimals: 20.00049 to 20.000, and -7.00051 to -7.001.
    stage->ReceiveClickPosition(20.00049, -7.00051, 0, 0);
    // (10, 5) on the ground is about 0.36 away, the nearest vertex.
    stage->ReceiveClickPosition(10.3, 5.2, MK_SHIFT, 0);   // the nearest vertex
    // Boundary 1 at Y -2 is 0.3 away, nearer than the ground at Y 5, so the pick lands on (20,
    // -2).
    stage->ReceiveClickPosition(20, -1.7, 0, MK_CONTROL);  // onto the nearest line
    EXPECT_EQ(Points(Terrain().m_strata.GetAt(1)->m_line),
              (std::vector<CDPoint>{{0, -5}, {40, -6}, {20, -7.001}, {10, 5}, {20, -2}}));
    // Three picks from row 3 end on row 6, and the base point is the last pick.
    EXPECT_EQ(grid->GetActiveRow(), 6);
    EXPECT_EQ(SystemManage::GetBasePos(), CDPoint(20, -2));
    // The rubber band: the row above the active row; nothing below the last point.
    CDPoint previous, next;
    // Row 1 gives the previous point and row 3 the next.
    grid->SetActiveCell(1, 2);
    dlg->GetNeighborPoints(&previous, &next);
    EXPECT_EQ(previous, CDPoint(0, -5));
    EXPECT_EQ(next, CDPoint(20, -7.001));
    // A move of the active cell: marker and base point follow.
    bool cancel = false;
    // The move is to row 4: the marker shows that row's point (10, 5), and the base point becomes
    // row 3's point.
    emit grid->LeaveCell(1, 2, 1, 4, &cancel);
    EXPECT_EQ(Points(c->m_PrmSection.m_SelectPoints), (std::vector<CDPoint>{{10, 5}}));
    EXPECT_EQ(SystemManage::GetBasePos(), CDPoint(20, -7.001));
}

TEST_F(EditShapeTest, CopiedCoordinatesInsertedKeepTheRowLimit) {
    std::vector<CDPoint> many;
    // 995 points leave room for five more under the limit of 1000 rows.
    for (int i = 0; i < 995; ++i)
        many.emplace_back(i, 1);
    Ground() = Line(many);
    CCmdEditShapeDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    CSpreadGrid* grid = Grid(dlg, 0);
    grid->SetActiveCell(1, 3);
    grid->SetSelection(1, 3, 2, 3);
    std::wstring clip;
    // Ten lines of "-1", tab, "-i": with single-digit i each line is equally long.
    for (int i = 0; i < 10; ++i)
        clip += L"-1\t-" + std::to_wstring(i) + L"\n";
    // Ten rows more than room: refused, nothing lost.
    const GridMenuResult refused = RunGridCommand(grid, ID_GRID_INSERT_COPIED, 1000, clip);
    EXPECT_FALSE(refused.refusal.isEmpty());
    EXPECT_EQ(grid->GetMaxRows(), 1000);
    EXPECT_EQ(grid->GetDataRowCnt(), 995);
    // Five rows fit exactly.
    const GridMenuResult done =
        RunGridCommand(grid, ID_GRID_INSERT_COPIED, 1000, clip.substr(0, clip.size() / 2));
    EXPECT_TRUE(done.done);
    EXPECT_EQ(grid->GetMaxRows(), 1000);
    EXPECT_EQ(grid->GetDataRowCnt(), 1000);
    // The five rows go in at row 3, so row 7 holds the fifth of them, "-4".
    EXPECT_EQ(GridGetText(grid, 2, 7), L"-4.000");
    // The last point of the ground, x 994, is pushed down to row 1000.
    EXPECT_EQ(GridGetText(grid, 1, 1000), L"994.000");
}

TEST_F(EditShapeTest, UnchangedOkIsCancel) {
    const std::vector<uint8_t> before = Stored();
    CCmdEditShapeDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    // The drawing area alone is no change: it comes back too.
    c->m_PrmGrid.m_dXmax = 99;
    Find<QPushButton>(dlg, "1")->click();
    EXPECT_EQ(closeResult, 0);
    EXPECT_TRUE(ui.boxes.isEmpty());
    ASSERT_FALSE(sent.empty());
    // The close is sent with wParam 0 and followed by a redraw.
    EXPECT_EQ(sent.back().message, StageId::UM_REDRAW);
    bool closed = false;
    for (const Sent& s : sent)
        if (s.message == StageId::CMD_GENERAL_EDIT_TOPO_CLOSE) {
            closed = true;
            EXPECT_EQ(s.wParam, 0u);
        }
    EXPECT_TRUE(closed);
    // The stored case matches the snapshot byte for byte.
    EXPECT_EQ(Stored(), before);
    EXPECT_FALSE(c->m_PrmSection.m_bEditDisplay);
    EXPECT_FALSE(c->m_PrmSection.IsModify());
}

TEST_F(EditShapeTest, ChangedOkAsksForStrataRecognition) {
    CCmdEditShapeDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    // Row 3's Y changes from 5 to 6.
    Type(Grid(dlg, 0), 2, 3, L"6");
    // Mouse input is on at OK time; the close turns it off again.
    Find<QCheckBox>(dlg, "6124")->click();
    Find<QPushButton>(dlg, "1")->click();
    // 1 means changed: the notice asks for the strata to be recognised again, and the editor
    // leaves the stage.
    EXPECT_EQ(closeResult, 1);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text,
              QStringLiteral("地形構成要素が変更されました。\n「地層認識」の更新を行ってください。"));
    EXPECT_EQ(ui.boxes[0].caption, QStringLiteral("クオル"));
    EXPECT_EQ(Points(Ground()), (std::vector<CDPoint>{{0, 0}, {10, 5}, {40, 6}}));
    EXPECT_TRUE(c->m_PrmSection.IsModify());
    EXPECT_EQ(SystemManage::GetMouseInput(), 0);
    EXPECT_EQ(c->m_PrmSection.m_pSelectLine, nullptr);
    EXPECT_EQ(stage->GetStage(ModelessStage::EditShape), nullptr);
}

TEST_F(EditShapeTest, CancelRestoresTheSixRecordsByteForByte) {
    const std::vector<uint8_t> before = Stored();
    CCmdEditShapeDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    // A typed cell, an added boundary and an import all have to be undone.
    Type(Grid(dlg, 0), 1, 1, L"-3");
    dlg->ShowPage(1);
    Find<QPushButton>(dlg->GetPage(1), "6123")->click();
    FakeImport work;
    work.section.m_groundLine = Line({{1, 1}, {2, 2}});
    work.section.m_strata.AddNew(nullptr, L"読込");
    // The import replaces the section, sets the drawing area from the range and sends one zoom
    // reset.
    dlg->ApplyImport(work);
    EXPECT_EQ(Count(StageId::UM_ZOOM_RESET), 1);
    EXPECT_EQ(c->m_PrmGrid.m_dXmax, 50);
    EXPECT_EQ(GridGetText(Grid(dlg, 0), 1, 2), L"2.000");
    EXPECT_EQ(dlg->GetPage(1)->GetList()->itemText(0), QStringLiteral("読込"));
    EXPECT_EQ(c->m_PrmSection.m_pSelectLine, &Terrain().m_strata.GetAt(0)->m_line);
    // The loads are reset here too, and the stored bytes after Cancel still match the snapshot.
    c->m_PrmLoad.Init();
    // Closing the window goes the same way as the Cancel button.
    dlg->close();  // the close box is Cancel
    EXPECT_EQ(closeResult, 0);
    EXPECT_TRUE(ui.boxes.isEmpty());
    EXPECT_EQ(Stored(), before);
    EXPECT_EQ(c->m_PrmSection.m_pSelectLine, nullptr);
}

// The aid from row 1 of an empty line: the typed start point and the slope's end go in.
TEST_F(EditShapeTest, SlopeAidEntersSlopeAndBermPoints) {
    // A single boundary with no points.
    Terrain().m_strata.Init();
    Terrain().m_strata.AddNew(nullptr, L"境界線 1");
    CCmdEditShapeDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    dlg->ShowPage(1);
    CSpreadGrid* grid = Grid(dlg, 1);
    grid->SetActiveCell(1, 1);
    // The aid opens for the selected boundary of the page.
    Find<QPushButton>(dlg->GetPage(1), "6155")->click();
    CCmdEditSlopeDlg* aid = Aid();
    ASSERT_NE(aid, nullptr);
    Grab(aid, "edit_slope");
    EXPECT_EQ(aid->windowTitle(), QStringLiteral("勾配入力"));
    EXPECT_FALSE(aid->GetEdit(6149)->isReadOnly());
    // Start point (0, 10), rate 2.00, height -5.
    aid->GetEdit(6149)->setText(QStringLiteral("0"));
    aid->GetEdit(6150)->setText(QStringLiteral("10"));
    aid->GetEdit(6151)->setText(QStringLiteral("2.00"));
    aid->GetEdit(6152)->setText(QStringLiteral("-5"));
    // A height of -5 at rate 2 gives a width of 10: the slope ends at (-10, 5) and goes in after
    // the typed start point.
    Find<QPushButton>(aid, "6155")->click();
    const CDPoly& line = Terrain().m_strata.GetAt(0)->m_line;
    EXPECT_EQ(Points(line), (std::vector<CDPoint>{{0, 10}, {-10, 5}}));
    // The start point is now that end, and its field is read-only.
    EXPECT_TRUE(aid->GetEdit(6149)->isReadOnly());
    EXPECT_EQ(aid->GetEdit(6149)->text(), QStringLiteral("-10.000"));
    EXPECT_EQ(aid->GetEdit(6150)->text(), QStringLiteral("5.000"));
    EXPECT_EQ(grid->GetActiveRow(), 3);

    // A berm of 3 m at 5 %: (3, 0.15) from the base point only.
    aid->GetEdit(6153)->setText(QStringLiteral("3"));
    aid->GetEdit(6154)->setText(QStringLiteral("5"));
    Find<QPushButton>(aid, "6156")->click();
    EXPECT_EQ(Points(line), (std::vector<CDPoint>{{0, 10}, {-10, 5}, {-7, 5.15}}));

    // Delete: the empty active row goes, the last point's row becomes active, and the next
    // slope overwrites it from the point before.
    Find<QPushButton>(aid, "6241")->click();
    EXPECT_EQ(grid->GetActiveRow(), 3);
    EXPECT_EQ(aid->GetStartPoint(), CDPoint(-10, 5));
    // The slope from (-10, 5) overwrites row 3 with (-20, 0).
    Find<QPushButton>(aid, "6155")->click();
    EXPECT_EQ(Points(line), (std::vector<CDPoint>{{0, 10}, {-10, 5}, {-20, 0}}));
    Find<QPushButton>(aid, "6241")->click();
    Find<QPushButton>(aid, "6241")->click();
    EXPECT_EQ(Points(line), (std::vector<CDPoint>{{0, 10}, {-10, 5}}));

    // Closing keeps the values for the next opening.
    Find<QPushButton>(aid, "2")->click();
    ASSERT_EQ(slopeClose.size(), 1u);
    EXPECT_EQ(slopeClose[0], (std::pair<int, uintptr_t>{0, 1}));
    // The aid is gone only once the queued events have run.
    QApplication::processEvents();
    EXPECT_EQ(Aid(), nullptr);
    EXPECT_EQ(SystemManage::GetSlopeRate(), 2.0);
    EXPECT_EQ(SystemManage::GetSlopeWidthRate(), 5.0);
    // Reopening shows the height and berm width kept from before.
    Find<QPushButton>(dlg->GetPage(1), "6155")->click();
    ASSERT_NE(Aid(), nullptr);
    EXPECT_EQ(Aid()->GetEdit(6152)->text(), QStringLiteral("-5.000"));
    EXPECT_EQ(Aid()->GetEdit(6153)->text(), QStringLiteral("3.000"));
    // Closing the editor takes the aid with it.
    Find<QPushButton>(dlg, "2")->click();
    EXPECT_EQ(stage->GetStage(ModelessStage::EditSlope), nullptr);
    EXPECT_FALSE(SystemManage::GetBasePos().IsValid());
}

// Without N or h nothing but the typed start point goes in; without a start point nothing.
TEST_F(EditShapeTest, SlopeAidWithUndefinedValues) {
    // No ground point, so the aid has no start point of its own.
    Ground().Init();
    CCmdEditShapeDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    Grid(dlg, 0)->SetActiveCell(1, 1);
    Find<QPushButton>(dlg->GetPage(0), "6155")->click();
    CCmdEditSlopeDlg* aid = Aid();
    ASSERT_NE(aid, nullptr);
    aid->GetEdit(6151)->setText(QStringLiteral("1.5"));
    // A rate with no start point puts nothing in.
    Find<QPushButton>(aid, "6155")->click();
    EXPECT_EQ(Ground().GetSize(), 0);
    aid->GetEdit(6149)->setText(QStringLiteral("1"));
    aid->GetEdit(6150)->setText(QStringLiteral("2"));
    // With a start point but no height only the start point goes in, and its field turns
    // read-only.
    Find<QPushButton>(aid, "6155")->click();
    EXPECT_EQ(Points(Ground()), (std::vector<CDPoint>{{1, 2}}));
    EXPECT_TRUE(aid->GetEdit(6149)->isReadOnly());
}

}  // namespace ccmdeditshapedlgtest
