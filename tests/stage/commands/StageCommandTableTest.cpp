// The stage command table over fake dialogs: which commands exist, what an accepted, an unchanged
// and a cancelled stage do to the active case, the refusals and the sub-stage protocol.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <set>
#include <vector>

#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/model/SystemManage.h"
#include "stage/commands/CManageStage.h"
#include "stage/commands/StageCommandTable.h"
#include "stage/commands/StageIds.h"
#include "tests/core/model/CaseSamples.h"
#include "tests/stage/FakeUiService.h"

namespace stagecommandtabletest {

using namespace StageId;

// What the fake dialogs answer and what they were handed.
struct Script {
    // Returned by each fake's RunModal, so 1 is OK and 0 is Cancel.
    int answer = 0;         // RunModal's answer
    // Returned by IsAppliedInside, so the close path treats the stage as applied.
    bool applied = false;   // calibration: changed inside
    std::vector<int> made;  // resource ids in the order the dialogs were made
    // Each StageContext handed to a factory, in the same order as made.
    std::vector<StageContext> contexts;
};

// Serves as both a stage dialog and a mouse stage. Its answers come from the shared Script, it
// echoes bentonite from its context, and it counts ResetBasePos and SetCmdPos calls.
class FakeStageDlg : public QWidget, public IStageDialog, public IMouseStage {
public:
    // Parenting to context.parent makes Qt delete the fake along with that widget.
    FakeStageDlg(const StageContext& context, Script* script)
        : QWidget(context.parent), m_context(context), m_script(script) {}
    QWidget* GetWidget() override { return this; }
    int RunModal() override { return m_script->answer; }
    bool IsAppliedInside() const override { return m_script->applied; }
    bool IsBentoniteMode() const override { return m_context.bentonite; }
    void ResetBasePos() override { ++resets; }
    bool IsStageVisible() const override { return isVisible(); }
    void SetCmdPos(double, double, unsigned, unsigned) override { ++clicks; }
    int resets = 0;
    int clicks = 0;

private:
    StageContext m_context;
    Script* m_script;
};

// Registers one factory per id. Each factory records the id and context in script, then returns a
// fresh FakeStageDlg, so script must outlive every dialog it makes.
CStageDialogTable FakeTable(Script* script, std::set<int> ids) {
    CStageDialogTable table;
    for (int id : ids)
        table.Register(id, [script, id](const StageContext& c) -> std::unique_ptr<IStageDialog> {
            script->made.push_back(id);
            script->contexts.push_back(c);
            return std::make_unique<FakeStageDlg>(c, script);
        });
    return table;
}

// Collects every dialog id named in the command table except DLG_IMPORT_DATA, skipping 0, which
// marks an unused dialog slot.
std::set<int> AllDialogs() {
    std::set<int> ids;
    int count = 0;
    const StageCommandEntry* table = GetStageCommands(&count);
    for (int i = 0; i < count; ++i)
        for (int d : table[i].dialogs)
            if (d != 0 && d != DLG_IMPORT_DATA) ids.insert(d);
    return ids;
}

struct Sent {
    int message;
    uintptr_t wParam;
};

class StageCommandTest : public testing::Test {
protected:
    // Each test starts from an initialised core and a stage that has every fake dialog registered.
    void SetUp() override {
        core.InitCore();
        Build(AllDialogs());
    }
    // Replaces the stage with one built over the given ids. Every message it sends is recorded and
    // answered with 0.
    void Build(std::set<int> ids) {
        stage = std::make_unique<CManageStage>(FakeTable(&script, std::move(ids)));
        stage->SetManageCore(&core);
        stage->SetMessageSender([this](int m, uintptr_t w, intptr_t) -> intptr_t {
            sent.push_back({m, w});
            return 0;
        });
    }
    // Dereferences the active case, so it is only safe while the active id is valid.
    CCase& Active() { return *core.m_CaseArray.GetActiveCase(); }
    int Redraws() const {
        int n = 0;
        for (const Sent& s : sent)
            n += s.message == UM_REDRAW;
        return n;
    }
    // A simple case with results and nothing modified.
    void SimpleWithResults() {
        case_samples::FillSimple(Active(), 1, CPrmDam::TYPE_UNIFORM);
        Active().ResetModify();
        ASSERT_TRUE(Active().m_PrmResult.IsExistResult());
    }
    void DetailedWithResults() {
        case_samples::FillDetailed(Active(), 2);
        case_samples::FillResults(Active());
        Active().ResetModify();
        ASSERT_TRUE(Active().m_PrmResult.IsExistResult());
    }

    FakeUiService ui;
    CManageCore core;
    Script script;
    std::vector<Sent> sent;
    std::unique_ptr<CManageStage> stage;
};

// The ids rise strictly through the table, so none repeats, and FindStageCommand returns each
// entry's own address. An unknown id gives null.
TEST(StageCommandTable, IsInNumberOrderAndKnowsEveryCommandOnce) {
    int count = 0;
    const StageCommandEntry* table = GetStageCommands(&count);
    ASSERT_GT(count, 50);
    for (int i = 1; i < count; ++i)
        EXPECT_LT(table[i - 1].id, table[i].id) << table[i].name;
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(FindStageCommand(table[i].id), &table[i]);
    EXPECT_EQ(FindStageCommand(WmApp + 1000), nullptr);
    EXPECT_STREQ(FindStageCommand(CMD_GENERAL_LOAD_OPEN)->name, "CmdSimpleLoadOpen");
    EXPECT_STREQ(FindStageCommand(CMD_DAM_SOAK_COEF)->name, "CmdSimpleSoakCoef");
    EXPECT_STREQ(FindStageCommand(CMD_GENERAL_EDIT_SLOPE_BASE_RESET)->name, "CmdGeneralEditSlopeBaseReset");
}

TEST_F(StageCommandTest, ACommandExistsOnceOneOfItsDialogsIsRegistered) {
    // With no dialogs registered, a command exists exactly when its first dialog slot is 0.
    Build({});
    int count = 0;
    const StageCommandEntry* table = GetStageCommands(&count);
    for (int i = 0; i < count; ++i) {
        const bool needsNone = table[i].dialogs[0] == 0;
        EXPECT_EQ(stage->HasCommand(table[i].id), needsNone) << table[i].name;
    }
    EXPECT_TRUE(stage->HasCommand(CMD_GENERAL_POLYGON));
    EXPECT_TRUE(stage->HasCommand(MENU_EXPORT_XML));
    // The pattern stage of one standard is enough for the command.
    stage->GetDialogTable().Register(DLG_CALC_PATTERN_BASIN, [](const StageContext&) { return nullptr; });
    EXPECT_TRUE(stage->HasCommand(CMD_CALC_PATTERN));
    EXPECT_FALSE(stage->HasCommand(MENU_IMPORT_XML));
    EXPECT_FALSE(stage->HasCommand(12345));
    // Running a command whose dialog is missing does nothing.
    SimpleWithResults();
    // A command without a registered dialog returns 0 and keeps the results.
    EXPECT_EQ(stage->RunCommand(CMD_SIMPLE_SOIL, 0, nullptr), 0);
    EXPECT_TRUE(Active().m_PrmResult.IsExistResult());
}

TEST_F(StageCommandTest, TheProgramRegistersTheRoundingDialog) {
    // A CManageStage built without a table uses the program's own dialog registrations.
    CManageStage program;
    EXPECT_TRUE(program.HasCommand(MENU_SET_ROUNDING));
    EXPECT_TRUE(program.HasCommand(CMD_COMMON_JOBSITE));
    EXPECT_TRUE(program.HasCommand(CMD_SIMPLE_GROUND));
}

// The modal commands whose accepted stage clears the results: what changes and when it redraws.
struct ModalCase {
    // Each row gives a command, the dialog it must make, whether it redraws even on cancel, and
    // whether an accepted run clears the results.
    int id;
    int dialog;
    bool redrawAlways;
    bool clears;
};

// Each command makes exactly one dialog and returns that dialog's answer. Results go only on OK
// for a clearing row, and Cancel leaves the core unmodified. For example, CMD_COMMON_JOBSITE with
// answer 1 keeps the results and redraws once, while CMD_CALC_RESULT never redraws.
TEST_F(StageCommandTest, ModalStagesFollowTheirRowOfTheTable) {
    const ModalCase cases[] = {
        {CMD_COMMON_JOBSITE, DLG_JOBSITE, false, false},
        {CMD_COMMON_REFERENCE, DLG_REFERENCE, true, true},
        {CMD_COMMON_QUAKE, DLG_QUAKE, true, true},
        {CMD_COMMON_MODEL_SELECT, DLG_DAM_SELECT, true, true},
        {CMD_SIMPLE_GROUND, DLG_GROUND, true, true},
        {CMD_SIMPLE_DAM_TYPE, DLG_DAM_TYPE, true, true},
        {CMD_SIMPLE_DAM_BODY, DLG_DAM_BODY, true, true},
        {CMD_SIMPLE_SOIL, DLG_SOIL, true, true},
        {CMD_SIMPLE_SOAK_COEF, DLG_SOAK_COEF, true, true},
        {CMD_DAM_SOAK_COEF, DLG_SOAK_COEF, true, true},
        {CMD_CALC_PATTERN, DLG_CALC_PATTERN_BASIN, true, true},
        {CMD_GENERAL_GEOTEXT_CALC, DLG_GEOTEXT_CALC, false, true},
        {CMD_GENERAL_GEOTEXT_PROP, DLG_GEOTEXT_PROP, false, true},
        {CMD_GENERAL_IMPROVE_SOIL, DLG_IMPROVE_SOIL, true, true},
        {CMD_CALC_RESULT, DLG_RESULT, false, false},
    };
    for (const ModalCase& c : cases) {
        for (int answer : {0, 1}) {
            SCOPED_TRACE(testing::Message() << FindStageCommand(c.id)->name << " answer " << answer);
            // Runs every time so each answer starts from results present and nothing marked as
            // modified.
            SimpleWithResults();  // design standard 1
            script.answer = answer;
            script.made.clear();
            sent.clear();
            const long result = stage->RunCommand(c.id, 0, nullptr);
            ASSERT_EQ(script.made, std::vector<int>{c.dialog});
            EXPECT_EQ(result, answer);
            // An unchanged OK is a Cancel: no result is cleared, nothing counts as modified.
            EXPECT_EQ(Active().m_PrmResult.IsExistResult(), !(answer && c.clears));
            if (answer == 0) {
                EXPECT_FALSE(core.IsModify());
            }
            const bool redraw = c.redrawAlways || (answer == 1 && c.id != CMD_CALC_RESULT);
            EXPECT_EQ(Redraws(), redraw ? 1 : 0);
        }
    }
}

TEST_F(StageCommandTest, ModalCommandsSetTheModifiedFlagsTheyOwn) {
    DetailedWithResults();
    script.answer = 1;
    // The argument 2 reaches the dialog through its context. Each accepted command marks its own
    // parameter block as modified, and the bank one clears the results.
    EXPECT_EQ(stage->CmdGeneralBank(2), 1);
    EXPECT_EQ(script.contexts.back().argument, 2);
    EXPECT_TRUE(Active().m_PrmBank.IsModify());
    EXPECT_FALSE(Active().m_PrmResult.IsExistResult());
    Active().ResetModify();
    EXPECT_EQ(stage->CmdGeneralImproveSoil(), 1);
    EXPECT_TRUE(Active().m_PrmSoilImprove.IsModify());
    Active().ResetModify();
    EXPECT_EQ(stage->CmdGeneralGeotextCalc(), 1);
    EXPECT_TRUE(Active().m_PrmGeotext.IsModify());
    // The sheet body takes the bentonite form of the permeability stage.
    Active().m_PrmSection.m_Dam.m_nType = CPrmDam::TYPE_SHEET;
    script.made.clear();
    stage->CmdSimpleSoakCoef();
    EXPECT_EQ(script.made, std::vector<int>{DLG_SOAK_COEF_BENTONITE});
}

TEST_F(StageCommandTest, RefusalsSayTheirTextAndChangeNothing) {
    // The bank stage needs the detailed terrain model, so a simple case is refused with a plain
    // box and 0.
    SimpleWithResults();
    EXPECT_EQ(stage->RunCommand(CMD_GENERAL_BANK, 0, nullptr), 0);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("盛土地形設定は「詳細地形モデル」のみ可能です。"));
    EXPECT_EQ(ui.boxes[0].icon, IUiService::Icon::None);

    Active().m_PrmReference.m_nTerrainModel = CPrmReference::MODEL_DETAIL;
    // With the detailed model but no strata, the soil stage is refused with the next box.
    EXPECT_EQ(stage->RunCommand(CMD_GENERAL_SOIL, 0, nullptr), 0);
    ASSERT_EQ(ui.boxes.size(), 2);
    EXPECT_EQ(ui.boxes[1].text, QStringLiteral("設定可能な地層が存在しません。"));

    // Soil stages while a modeless stage is open: silently nothing.
    stage->RunCommand(CMD_SIMPLE_LOAD_OPEN, 0, nullptr);
    ASSERT_TRUE(stage->IsDialogExist());
    script.made.clear();
    script.answer = 1;
    EXPECT_EQ(stage->RunCommand(CMD_SIMPLE_SOIL, 0, nullptr), 0);
    EXPECT_EQ(stage->RunCommand(CMD_GENERAL_IMPROVE_SOIL, 0, nullptr), 0);
    EXPECT_TRUE(script.made.empty());
    EXPECT_EQ(ui.boxes.size(), 2);
    EXPECT_TRUE(Active().m_PrmResult.IsExistResult());

    // A design standard without pattern stage.
    stage->RunCommand(CMD_SIMPLE_LOAD_CLOSE, 0, nullptr);
    // Standard 5 has no pattern dialog for CMD_CALC_PATTERN, so no dialog is made.
    Active().m_PrmReference.m_nStandard = 5;
    EXPECT_EQ(stage->RunCommand(CMD_CALC_PATTERN, 0, nullptr), 0);
    EXPECT_TRUE(script.made.empty());
}

TEST_F(StageCommandTest, StrataRecognitionReportsTheBlocksFound) {
    CPrmSection& s = Active().m_PrmSection;
    Active().m_PrmReference.m_nTerrainModel = CPrmReference::MODEL_DETAIL;
    // With no ground line, recognition shows a box and leaves the section unmodified.
    EXPECT_EQ(stage->RunCommand(CMD_GENERAL_POLYGON, 0, nullptr), 0);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("地形線がありません。"));
    EXPECT_FALSE(s.IsModify());

    s.m_DrawTikei.m_groundLine = MakePoly({{-40, 0}, {0, 0}, {10, 8}, {14, 8}, {30, 0}, {60, 0}});
    CDPoly upper = MakePoly({{-40, -3}, {60, -3}});
    CDPoly lower = MakePoly({{-40, -6}, {60, -6}});
    s.m_DrawTikei.m_strata.AddNew(&upper, L"砂質土");
    s.m_DrawTikei.m_strata.AddNew(&lower, L"粘性土");
    Active().m_PrmGrid.m_dYmin = -10.4;
    sent.clear();
    // The two stratum lines under the ground line give three blocks. The success box uses the
    // information icon, the section is marked as modified and one redraw follows.
    EXPECT_EQ(stage->RunCommand(CMD_GENERAL_POLYGON, 0, nullptr), 0);
    ASSERT_EQ(ui.boxes.size(), 2);
    EXPECT_EQ(ui.boxes[1].text, QStringLiteral("3個の地層を認識しました。"));
    EXPECT_EQ(ui.boxes[1].icon, IUiService::Icon::Information);
    EXPECT_TRUE(s.IsModify());
    EXPECT_EQ(Redraws(), 1);
    // Down to the whole metre below the drawing area's lower limit.
    double bottom = 0.0;
    const CSpBlockArray& blocks = s.GetCurrentDanmen()->m_blocks;
    for (int b = 0; b < blocks.GetSize(); ++b)
        for (int i = 0; i < blocks.GetAt(b)->m_outline.GetSize(); ++i)
            bottom = std::min(bottom, blocks.GetAt(b)->m_outline.GetPoint(i).y);
    // The lower limit of -10.4 is rounded down to the whole metre, -11.
    EXPECT_DOUBLE_EQ(bottom, -11.0);
}

TEST_F(StageCommandTest, ModelessStageAcceptedCancelledAndDeletedLater) {
    SimpleWithResults();
    // Opening a modeless stage returns 0 at once and leaves its window visible.
    EXPECT_EQ(stage->RunCommand(CMD_SIMPLE_LOAD_OPEN, 0, nullptr), 0);
    ASSERT_TRUE(stage->IsDialogExist());
    QPointer<QWidget> dialog = stage->GetStage(ModelessStage::Load)->GetWidget();
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(stage->IsLoadDlg());
    // Cancel: nothing changes; the window goes once the event loop runs.
    sent.clear();
    // A close with wParam 0 is a Cancel. The stage is gone and its window hidden, but the widget
    // lives on until the deferred deletes run, and then the QPointer becomes null.
    EXPECT_EQ(stage->RunCommand(CMD_SIMPLE_LOAD_CLOSE, 0, nullptr), 0);
    EXPECT_FALSE(stage->IsDialogExist());
    EXPECT_FALSE(stage->IsLoadDlg());
    EXPECT_TRUE(dialog);
    EXPECT_FALSE(dialog->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(dialog);
    EXPECT_TRUE(Active().m_PrmResult.IsExistResult());
    EXPECT_FALSE(core.IsModify());
    EXPECT_EQ(Redraws(), 1);
    // OK: the loads count as changed and the results go.
    stage->RunCommand(CMD_GENERAL_LOAD_OPEN, 0, nullptr);
    EXPECT_EQ(stage->RunCommand(CMD_SIMPLE_LOAD_CLOSE, 1, nullptr), 1);
    EXPECT_TRUE(Active().m_PrmLoad.IsModify());
    EXPECT_FALSE(Active().m_PrmResult.IsExistResult());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(StageCommandTest, EditingFlagsLiveWhileTheirStageIsOpen) {
    DetailedWithResults();
    CPrmSection& s = Active().m_PrmSection;
    // Each editing stage sets its display flag when it opens and clears it when it closes.
    stage->RunCommand(CMD_GENERAL_EDIT_TOPO_OPEN, 0, nullptr);
    EXPECT_TRUE(s.m_bEditDisplay);
    stage->RunCommand(CMD_GENERAL_EDIT_SLOPE_OPEN, 0, nullptr);
    // The slope aid belongs to the open terrain editor.
    EXPECT_EQ(script.contexts.back().parentStage, stage->GetStage(ModelessStage::EditShape));
    auto* aid = static_cast<FakeStageDlg*>(stage->GetStage(ModelessStage::EditSlope));
    stage->RunCommand(CMD_GENERAL_EDIT_SLOPE_BASE_RESET, 0, nullptr);
    EXPECT_EQ(aid->resets, 1);
    s.m_SelectPoints.AddNew(1.0, 2.0, 0);
    // Closing the terrain editor also closes its slope aid and empties the selected points, and
    // the results stay.
    EXPECT_EQ(stage->RunCommand(CMD_GENERAL_EDIT_TOPO_CLOSE, 0, nullptr), 0);
    EXPECT_FALSE(s.m_bEditDisplay);
    EXPECT_EQ(s.m_SelectPoints.GetSize(), 0);
    EXPECT_EQ(stage->GetStage(ModelessStage::EditSlope), nullptr);
    EXPECT_TRUE(Active().m_PrmResult.IsExistResult());

    stage->RunCommand(CMD_GENERAL_IMPROVE_OPEN, 0, nullptr);
    EXPECT_TRUE(s.m_bSelectDisplay);
    EXPECT_EQ(stage->RunCommand(CMD_GENERAL_IMPROVE_CLOSE, 1, nullptr), 1);
    EXPECT_FALSE(s.m_bSelectDisplay);
    EXPECT_TRUE(Active().m_PrmSoilImprove.IsModify());

    stage->RunCommand(CMD_DAM_WATER_SOAK_OPEN, 0, nullptr);
    EXPECT_TRUE(s.m_bMatchDisplay);
    // A stage opened by the dam command is closed by the simple close command.
    stage->RunCommand(CMD_SIMPLE_WATER_SOAK_CLOSE, 0, nullptr);
    EXPECT_FALSE(s.m_bMatchDisplay);
    // Runs the deferred deletes so the closed widgets go before the fixture is torn down.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(StageCommandTest, ACalibrationAppliedInsideCountsAsAcceptedEvenOnCancel) {
    DetailedWithResults();
    stage->RunCommand(CMD_GENERAL_CALIBRATE_OPEN, 0, nullptr);
    EXPECT_TRUE(Active().m_PrmSection.m_bMatchDisplay);
    script.applied = true;
    // The close has wParam 0, but IsAppliedInside is true, so it returns 1, clears the results and
    // still clears the match flag.
    EXPECT_EQ(stage->RunCommand(CMD_GENERAL_CALIBRATE_CLOSE, 0, nullptr), 1);
    EXPECT_FALSE(Active().m_PrmResult.IsExistResult());
    EXPECT_FALSE(Active().m_PrmSection.m_bMatchDisplay);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(StageCommandTest, SubStagesReturnToTheirOpenParent) {
    SimpleWithResults();
    stage->RunCommand(CMD_CALC_ARC_OPEN, 0, nullptr);
    // For each sub-stage, its close command id is its open id + 1, and each opens with the Arc
    // stage as its parent.
    for (int open : {CMD_SUB_CALC_ARC_PASSLINE_OPEN, CMD_SUB_CALC_ARC_PASSLINE_NOT_OPEN,
                     CMD_SUB_CALC_ARC_AREA_POLYGON_OPEN}) {
        stage->RunCommand(open, 0, nullptr);
        EXPECT_EQ(script.contexts.back().parentStage, stage->GetStage(ModelessStage::Arc));
        // The sub-stage's close clears nothing and answers whether it was accepted.
        EXPECT_EQ(stage->RunCommand(open + 1, 1, nullptr), 1);
        EXPECT_TRUE(Active().m_PrmResult.IsExistResult());
        EXPECT_NE(stage->GetStage(ModelessStage::Arc), nullptr);
    }
    // Closing the Arc stage with OK marks the arc parameters as modified and leaves no stage open.
    EXPECT_EQ(stage->RunCommand(CMD_CALC_ARC_CLOSE, 1, nullptr), 1);
    EXPECT_TRUE(Active().m_PrmArc.IsModify());
    EXPECT_FALSE(stage->IsDialogExist());

    // The crack line hides the liquefaction stage while it is open.
    stage->RunCommand(CMD_CALC_LIQUID_OPEN, 0, nullptr);
    QWidget* liquid = stage->GetStage(ModelessStage::Liquid)->GetWidget();
    // The crack line hides the liquefaction window; closing it with 0 shows that window again.
    stage->RunCommand(CMD_CRACK_LINE_OPEN, 0, nullptr);
    EXPECT_FALSE(liquid->isVisible());
    EXPECT_EQ(stage->RunCommand(CMD_CRACK_LINE_CLOSE, 0, nullptr), 0);
    EXPECT_TRUE(liquid->isVisible());
    EXPECT_EQ(stage->RunCommand(CMD_CALC_LIQUID_CLOSE, 1, nullptr), 1);
    EXPECT_TRUE(Active().m_PrmCalc.IsModify());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Maps each standard and terrain model to the pattern the open must announce and the dialog it
// must make; model 1 picks the general dialog.
TEST_F(StageCommandTest, LiquefactionShowsThePatternOfTheCasesOwnStandard) {
    const struct {
        int standard, model, pattern, dialog;
    } cases[] = {{0, 0, 4, DLG_LIQUID},
                 {1, 1, 3, DLG_LIQUID_GENERAL},
                 {2, 0, 6, DLG_LIQUID},
                 {7, 1, -1, DLG_LIQUID_GENERAL}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.standard);
        Active().m_PrmReference.m_nStandard = c.standard;
        Active().m_PrmReference.m_nTerrainModel = c.model;
        sent.clear();
        script.made.clear();
        // Opening sends UM_DRAW_CONDITION with the pattern as wParam, then UM_REDRAW, and stores
        // the pattern in the case's ShowKey.
        stage->RunCommand(CMD_CALC_LIQUID_OPEN, 0, nullptr);
        ASSERT_GE(sent.size(), 2u);
        EXPECT_EQ(sent[0].message, UM_DRAW_CONDITION);
        EXPECT_EQ(static_cast<int>(sent[0].wParam), c.pattern);
        EXPECT_EQ(sent[1].message, UM_REDRAW);
        EXPECT_EQ(Active().m_PrmResult.m_ShowKey.pattern, c.pattern);
        EXPECT_EQ(script.made, std::vector<int>{c.dialog});
        stage->RunCommand(CMD_CALC_LIQUID_CLOSE, 0, nullptr);
        EXPECT_FALSE(stage->IsDialogExist());
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(StageCommandTest, TheSlipCircleStageOnTheCoverSoilClearsOnlyItsResults) {
    DetailedWithResults();
    Active().m_PrmSection.m_Dam.m_nType = CPrmDam::TYPE_SHEET;
    // The sheet body's bentonite open passes bentonite true in the context. Its accepted close
    // keeps the normal results.
    stage->RunCommand(CMD_CALC_ARC_BENTONITE_OPEN, 0, nullptr);
    EXPECT_TRUE(script.contexts.back().bentonite);
    EXPECT_EQ(stage->RunCommand(CMD_CALC_ARC_CLOSE, 1, nullptr), 1);
    // The normal results stay; only the cover-soil check goes.
    EXPECT_TRUE(Active().m_PrmResult.IsExistResult());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(StageCommandTest, AnActiveIndexOutsideTheCasesIsIgnored) {
    script.answer = 1;
    // For each of these active ids there is no active case, so every command returns 0 without
    // throwing, opens nothing and makes no dialog.
    for (int index : {-1, 20, 1000}) {
        core.m_CaseArray.SetActiveID(index);
        EXPECT_EQ(stage->GetActiveCase(), nullptr);
        int count = 0;
        const StageCommandEntry* table = GetStageCommands(&count);
        for (int i = 0; i < count; ++i)
            EXPECT_NO_THROW(EXPECT_EQ(stage->RunCommand(table[i].id, 1, nullptr), 0));
        EXPECT_FALSE(stage->IsDialogExist());
    }
    EXPECT_TRUE(script.made.empty());
    // Puts back a valid active case.
    core.m_CaseArray.SetActiveID(0);
}

TEST_F(StageCommandTest, RoundingConfirmedWithoutChangeStillMarksTheDocument) {
    script.answer = 1;
    EXPECT_FALSE(core.IsModify());
    // An accepted rounding dialog marks the jobsite block and the core as modified, even though
    // the fake changed nothing.
    EXPECT_EQ(stage->RunCommand(MENU_SET_ROUNDING, 0, nullptr), 1);
    EXPECT_TRUE(Active().m_PrmJobsite.IsModify());
    EXPECT_TRUE(core.IsModify());
}

TEST_F(StageCommandTest, ExportsPrepareAnInputSnapshotWhenThereAreNoResults) {
    Active().m_PrmJobsite.m_strSite = L"出力テスト";
    Active().m_PrmResult.m_ShowKey.side = 1;
    ASSERT_FALSE(Active().m_PrmResult.IsExistResult());
    // With no results, an export first copies the current input into the result snapshot, and the
    // ShowKey side (1) reaches the dialog as its argument.
    stage->RunCommand(MENU_EXPORT_PRINT, 0, nullptr);
    EXPECT_EQ(script.made, std::vector<int>{DLG_PRINT_RESULT_ENTRY});
    EXPECT_EQ(script.contexts.back().argument, 1);
    EXPECT_EQ(Active().m_PrmResult.m_Jobsite.m_strSite, L"出力テスト");
    Active().m_PrmJobsite.m_strSite = L"CAD";
    // Each export without results takes a fresh snapshot, so the changed site name shows up there.
    stage->RunCommand(MENU_EXPORT_CAD, 0, nullptr);
    EXPECT_EQ(script.made.back(), DLG_CAD_EXPORT);
    EXPECT_EQ(Active().m_PrmResult.m_Jobsite.m_strSite, L"CAD");
    // Stored results keep their snapshot.
    SimpleWithResults();
    const std::wstring site = Active().m_PrmResult.m_Jobsite.m_strSite;
    Active().m_PrmJobsite.m_strSite = L"変更後";
    // Once results exist, the export leaves their snapshot alone.
    stage->RunCommand(MENU_EXPORT_PRINT, 0, nullptr);
    EXPECT_EQ(Active().m_PrmResult.m_Jobsite.m_strSite, site);
}

TEST_F(StageCommandTest, ExitWithAnOpenStageDeletesItWithoutAsking) {
    stage->RunCommand(CMD_CALC_ARC_OPEN, 0, nullptr);
    QPointer<QWidget> dialog = stage->GetStage(ModelessStage::Arc)->GetWidget();
    // Destroying the stage deletes an open modeless window at once, without deferred events or any
    // box.
    stage.reset();
    EXPECT_FALSE(dialog);
    EXPECT_TRUE(ui.boxes.isEmpty());
}

}  // namespace stagecommandtabletest
