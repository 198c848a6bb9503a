// The work-flow pane: its pages per terrain model, the header stacking, the step buttons with
// their messages and marks, and the steps that follow the active case.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QScrollBar>

#include <vector>

#include "app/CoreDocument.h"
#include "app/FlowStagePanels.h"
#include "app/PaneFlowDlg.h"
#include "app/Panes.h"
#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "stage/controls/CExpButton.h"

namespace paneflowtest {

// One recorded call of the pane's message callback. The lParam is not kept because no check in
// this file reads it.
struct Sent {
    int message;
    uintptr_t wParam;
};

// Each test gets a fresh CPaneFlowDlg. Its sender appends every message to sent and answers 0, so
// a test clears sent, acts, then compares exactly what came out.
class PaneFlowTest : public testing::Test {
protected:
    void SetUp() override {
        // The lambda captures this, so it must not outlive the fixture. The unique_ptr member ends
        // with the fixture, which keeps that true.
        dlg = std::make_unique<CPaneFlowDlg>(nullptr, [this](int m, uintptr_t w, intptr_t) -> intptr_t {
            sent.push_back({m, w});
            return 0;
        });
        // The dialog is shown before any test because isVisible is true only inside a shown
        // window. The header stacking test computes its positions from this height of 640.
        dlg->resize(220, 640);
        dlg->show();
    }
    // QAbstractButton::click emits the same signals as a real press, so the pane's own handlers
    // run.
    void Click(QAbstractButton* b) { b->click(); }

    std::vector<Sent> sent;
    std::unique_ptr<CPaneFlowDlg> dlg;
};

// model picks the terrain models that hold the button. slot is the page index that SelectPage and
// FindStep take. text is the exact label, and message with wParam is what one click must send.
struct StepRow {
    int model;  // 0 simple, 1 detailed, -1 both
    int slot;
    int id;
    const char* text;
    int message;
    uintptr_t wParam;
};

// The same id can appear on two pages, for example 1004, 1005, 1006 and 1014, so a step is found
// by slot and id together. The UM_FLOW_PAGE rows are branches whose wParam is the target page, 2
// or 3.
const StepRow kSteps[] = {
    {-1, 0, 1002, "現場の設定", UM_CMD_COMMON_JOBSITE, 0},
    {-1, 0, 1017, "設計基準", UM_CMD_COMMON_REFERENCE, 0},
    {-1, 0, 1041, "設計震度", UM_CMD_COMMON_QUAKE, 0},
    {-1, 0, 1040, "地形モデルの選択", UM_CMD_COMMON_MODEL_SELECT, 0},
    {0, 1, 1003, "基礎地盤", UM_CMD_SIMPLE_GROUND, 0},
    {0, 1, 1010, "堤体の選択", UM_CMD_SIMPLE_DAM_TYPE, 0},
    {0, 1, 1013, "堤体形状", UM_CMD_SIMPLE_DAM_BODY, 0},
    {0, 1, 1004, "土質の特性値", UM_CMD_SIMPLE_SOIL, 0},
    {0, 1, 1014, "荷重", UM_CMD_SIMPLE_LOAD_OPEN, 0},
    {0, 1, 1006, "透水係数", UM_CMD_SIMPLE_SOAK_COEF, 0},
    {0, 1, 1005, "水位と浸潤線", UM_CMD_SIMPLE_WATER_SOAK_OPEN, 0},
    {1, 1, 1038, "地形編集", UM_CMD_GENERAL_EDIT_TOPO_OPEN, 0},
    {1, 1, 1039, "地層認識", UM_CMD_GENERAL_POLYGON, 0},
    {1, 1, 1004, "土質の特性値", UM_CMD_GENERAL_SOIL, 0},
    {1, 1, 1014, "荷重", UM_CMD_GENERAL_LOAD_OPEN, 0},
    {1, 1, 1066, "3: 対策工設定へ", UM_FLOW_PAGE, 2},
    {1, 1, 1067, "4: 堤体モデルへ", UM_FLOW_PAGE, 3},
    {1, 2, 1094, "地形設定", UM_CMD_GENERAL_BANK, 0},
    {1, 2, 1053, "領域設定", UM_CMD_GENERAL_IMPROVE_OPEN, 0},
    {1, 2, 1054, "土質設定", UM_CMD_GENERAL_IMPROVE_SOIL, 0},
    {1, 2, 1055, "設計条件", UM_CMD_GENERAL_GEOTEXT_CALC, 0},
    {1, 2, 1056, "配置", UM_CMD_GENERAL_GEOTEXT_HAITI_OPEN, 0},
    {1, 2, 1057, "材料設定", UM_CMD_GENERAL_GEOTEXT_PROP, 0},
    {1, 3, 1011, "基本堤体モデル\nとの対応", UM_CMD_GENERAL_CALIBRATE_OPEN, 0},
    {1, 3, 1006, "透水係数", UM_CMD_DAM_SOAK_COEF, 0},
    {1, 3, 1005, "水位と浸潤線", UM_CMD_DAM_WATER_SOAK_OPEN, 0},
    {-1, 4, 1090, "安定計算の条件", UM_CMD_CALC_PATTERN, 0},
    {-1, 4, 1091, "液状化時の設定", UM_CMD_CALC_LIQUID_OPEN, 0},
    {1, 4, 1085, "円弧すべり条件", UM_CMD_CALC_ARC_BENTONITE_OPEN, 0},
    {1, 4, 1086, "計算結果", UM_CMD_CALC_RESULT_BENTONITE, 0},
    {-1, 4, 1092, "円弧すべり条件", UM_CMD_CALC_ARC_OPEN, 0},
    {-1, 4, 1093, "計算結果", UM_CMD_CALC_RESULT, 0},
};

TEST_F(PaneFlowTest, EveryStepSendsItsMessageInBothModels) {
    // Rows with model -1 run in both passes. Other rows run only in their own model, so {0, 1,
    // 1003, …} is skipped while model is 1.
    for (int model : {0, 1}) {
        dlg->SetTerrainModel(model);
        for (const StepRow& row : kSteps) {
            if (row.model != -1 && row.model != model) continue;
            SCOPED_TRACE(testing::Message() << model << " " << row.id);
            // The page is selected first because a step on a page that is not shown fails the
            // isVisible assertion.
            dlg->SelectPage(row.slot);
            CExpButton* b = dlg->FindStep(row.slot, row.id);
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->text(), QString::fromUtf8(row.text));
            ASSERT_TRUE(b->isVisible());
            // sent is cleared right before the click, so the size check counts only this click's
            // messages. Exactly one message per click is required.
            sent.clear();
            Click(b);
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].message, row.message);
            EXPECT_EQ(sent[0].wParam, row.wParam);
        }
    }
}

TEST_F(PaneFlowTest, PagesAndHeadersFollowTheTerrainModel) {
    // A fresh dialog starts in the simple model with pages 0, 1 and 4. The stability page is
    // numbered "3", slots 2 and 3 are hidden, and page 4 hides the bentonite arc step 1085 but
    // shows 1092.
    EXPECT_EQ(dlg->GetPageList(), (std::vector<int>{0, 1, 4}));
    EXPECT_EQ(dlg->GetHeader(1)->text(), QStringLiteral("2: 地形モデル (簡易)"));
    EXPECT_EQ(dlg->GetHeader(4)->text(), QStringLiteral("3: 安定計算"));
    EXPECT_FALSE(dlg->GetHeader(2)->isVisible());
    EXPECT_FALSE(dlg->GetHeader(3)->isVisible());
    dlg->SelectPage(4);
    EXPECT_FALSE(dlg->FindStep(4, 1085)->isVisible());
    EXPECT_TRUE(dlg->FindStep(4, 1092)->isVisible());

    // Simple to detailed while the stability page shows: back to page 0.
    dlg->SetTerrainModel(1);
    EXPECT_EQ(dlg->GetCurrentPage(), 0);
    // In the detailed model all five slots are listed, and the headers renumber so that stability
    // becomes "5".
    EXPECT_EQ(dlg->GetPageList(), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(dlg->GetHeader(1)->text(), QStringLiteral("2: 地形モデル (詳細)"));
    EXPECT_EQ(dlg->GetHeader(2)->text(), QStringLiteral("3: 対策工設定"));
    EXPECT_EQ(dlg->GetHeader(3)->text(), QStringLiteral("4: 堤体モデル"));
    EXPECT_EQ(dlg->GetHeader(4)->text(), QStringLiteral("5: 安定計算"));
    EXPECT_TRUE(dlg->GetHeader(2)->isVisible());
    dlg->SelectPage(4);
    EXPECT_TRUE(dlg->FindStep(4, 1085)->isVisible());
    // Detailed to simple on a countermeasure page: back to page 0.
    dlg->SelectPage(2);
    // Page 2 exists only in the detailed model, so switching to the simple model while it shows
    // must leave it.
    dlg->SetTerrainModel(0);
    EXPECT_EQ(dlg->GetCurrentPage(), 0);
    // Page 1 shows the panel of the model in use.
    dlg->SelectPage(1);
    EXPECT_TRUE(dlg->GetSimplePanel()->isVisible());
    EXPECT_FALSE(dlg->GetDetailedPanel()->isVisible());
    // Page 1 exists in both models, so the switch keeps page 1 current and only swaps which panel
    // is visible.
    dlg->SetTerrainModel(1);
    EXPECT_EQ(dlg->GetCurrentPage(), 1);
    EXPECT_FALSE(dlg->GetSimplePanel()->isVisible());
    EXPECT_TRUE(dlg->GetDetailedPanel()->isVisible());
}

TEST_F(PaneFlowTest, HeadersStackAboveAndBelowTheCurrentPageAndSendOnlyOnChange) {
    dlg->SetTerrainModel(1);
    // The order 2, 4, 1, 3, 0 moves the current page both forward and back. Slots 1 to 3 send
    // UM_FLOW_GROUP_GENERAL, slot 4 sends CALC and slot 0 sends COMMON.
    struct {
        int slot;
        int message;
    } headers[] = {{2, UM_FLOW_GROUP_GENERAL},
                   {4, UM_FLOW_GROUP_CALC},
                   {1, UM_FLOW_GROUP_GENERAL},
                   {3, UM_FLOW_GROUP_GENERAL},
                   {0, UM_FLOW_GROUP_COMMON}};
    for (const auto& h : headers) {
        sent.clear();
        Click(dlg->GetHeader(h.slot));
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].message, h.message);
        EXPECT_EQ(dlg->GetCurrentPage(), h.slot);
        const int hh = dlg->GetHeader(0)->height();
        const int n = 5;
        const int i = h.slot;  // the list is 0..4 in the detailed model
        for (int k = 0; k < n; ++k) {
            const int y = dlg->GetHeader(k)->y();
            // Headers up to the current slot i stack from the top, and the rest stack at the
            // bottom. With hh 20, height 640 and i 2, headers 0, 1 and 2 sit at 0, 20 and 40, and
            // headers 3 and 4 sit at 600 and 620.
            EXPECT_EQ(y, k <= i ? k * hh : dlg->height() - (n - k) * hh) << k;
            EXPECT_EQ(dlg->GetHeader(k)->latched, k == i);
        }
        // The viewport fills the gap between the two stacks. In the example above it runs from 60
        // to 600.
        EXPECT_EQ(dlg->GetViewport()->y(), (i + 1) * hh);
        EXPECT_EQ(dlg->GetViewport()->y() + dlg->GetViewport()->height(), dlg->height() - (n - i - 1) * hh);
        // The page shown again: no message.
        sent.clear();
        Click(dlg->GetHeader(h.slot));
        EXPECT_TRUE(sent.empty());
    }
    // The simple model's stability page sends the calculation group.
    dlg->SetTerrainModel(0);
    sent.clear();
    // After the loop the current page is 0, so clicking header 1 is a change and sends one
    // message. In the simple model that message is UM_FLOW_GROUP_SIMPLE, not GENERAL.
    Click(dlg->GetHeader(1));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].message, UM_FLOW_GROUP_SIMPLE);
}

TEST_F(PaneFlowTest, TheLastChosenStepStaysMarkedAndBranchesMarkNothing) {
    dlg->SetTerrainModel(1);
    dlg->SelectPage(1);
    // Clicking 1004 after 1039 moves the latch within the panel. The branch 1066 sends its page
    // message but neither latches itself nor clears 1004.
    Click(dlg->FindStep(1, 1039));
    Click(dlg->FindStep(1, 1004));
    EXPECT_FALSE(dlg->FindStep(1, 1039)->latched);
    EXPECT_TRUE(dlg->FindStep(1, 1004)->latched);
    Click(dlg->FindStep(1, 1066));
    EXPECT_TRUE(dlg->FindStep(1, 1004)->latched);
    EXPECT_FALSE(dlg->FindStep(1, 1066)->latched);
    // Another panel keeps its own mark.
    dlg->SelectPage(0);
    // The latch is kept per panel: a click on panel 0 leaves 1004 on panel 1 marked.
    Click(dlg->FindStep(0, 1017));
    EXPECT_TRUE(dlg->FindStep(1, 1004)->latched);
}

TEST_F(PaneFlowTest, ScrollPositionsAreRememberedPerPage) {
    // At height 260 page 2's panel is taller than the viewport, so the bar has a maximum above 0.
    // The ASSERT stops the test if that precondition fails.
    dlg->resize(220, 260);
    dlg->SetTerrainModel(1);
    dlg->SelectPage(2);
    QScrollBar* bar = dlg->GetScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    bar->setValue(bar->maximum());
    // The panel moves up by the bar's value, so at the maximum its y is the negative maximum.
    EXPECT_EQ(dlg->GetPanel(2)->y(), -bar->maximum());
    const int kept = bar->value();
    dlg->SelectPage(0);
    // Page 0 may be shorter, so here the bar only has to stay inside its range.
    EXPECT_EQ(bar->value() <= bar->maximum(), true);
    dlg->SelectPage(2);
    // Coming back to page 2 restores the value that page had stored.
    EXPECT_EQ(bar->value(), kept);
}

TEST(PaneFlowStates, StepsFollowTheActiveCase) {
    CCoreDocument doc;
    doc.InitCore();
    CCase& c = *doc.Core().m_CaseArray.GetActiveCase();
    // The liquefaction step looks at the pattern of the case's own standard, not standard 0's.
    c.m_PrmReference.m_nStandard = 1;
    c.m_PrmCalc.GetPatternLiquid(0)->m_nQuake = 0;
    c.m_PrmCalc.GetPatternLiquid(1)->m_nQuake = 2;
    EXPECT_TRUE(doc.GetFlowStepStates().liquid);
    c.m_PrmCalc.GetPatternLiquid(0)->m_nQuake = 1;
    c.m_PrmCalc.GetPatternLiquid(1)->m_nQuake = 0;
    EXPECT_FALSE(doc.GetFlowStepStates().liquid);
    EXPECT_FALSE(doc.GetFlowStepStates().bentonite);
    // Before these two settings bentonite is false; once the dam is TYPE_SHEET and m_nCalc is 1,
    // both bentonite and geotext answer true.
    c.m_PrmSection.m_Dam.m_nType = CPrmDam::TYPE_SHEET;
    c.m_PrmGeotext.m_nCalc = 1;
    EXPECT_TRUE(doc.GetFlowStepStates().bentonite);
    EXPECT_TRUE(doc.GetFlowStepStates().geotext);
    // An active index outside the cases answers all off.
    doc.Core().m_CaseArray.SetActiveID(25);
    EXPECT_FALSE(doc.GetFlowStepStates().geotext);
    doc.Core().m_CaseArray.SetActiveID(0);

    CPaneFlow pane(nullptr, {});
    // The arguments go in the order liquid, bentonite, geotext. So false disables 1091, true keeps
    // the arc step 1085 enabled, and false disables placement 1056 and material 1057 while 1055
    // stays enabled.
    pane.SetStepStates(false, true, false);
    CPaneFlowDlg* dlg = pane.GetFlowDlg();
    EXPECT_FALSE(dlg->GetCalcPanel()->GetButton(1091)->isEnabled());
    EXPECT_TRUE(dlg->GetCalcPanel()->GetButton(1085)->isEnabled());
    EXPECT_FALSE(dlg->GetPanel(2)->GetButton(1056)->isEnabled());
    EXPECT_FALSE(dlg->GetPanel(2)->GetButton(1057)->isEnabled());
    EXPECT_TRUE(dlg->GetPanel(2)->GetButton(1055)->isEnabled());
    // A step whose stage is not in the program stays off; the branches always work.
    pane.SetStepStates(true, true, true, [](int message) { return message == UM_CMD_CALC_PATTERN; });
    EXPECT_TRUE(dlg->GetCalcPanel()->GetButton(1090)->isEnabled());
    EXPECT_FALSE(dlg->GetCalcPanel()->GetButton(1091)->isEnabled());
    EXPECT_FALSE(dlg->GetPanel(0)->GetButton(1002)->isEnabled());
    EXPECT_TRUE(dlg->GetDetailedPanel()->GetButton(1066)->isEnabled());
}

}  // namespace paneflowtest
