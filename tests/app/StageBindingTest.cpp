// The frame's stage messages and menu commands against the stage library's command table.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

#include "app/AppTestSupport.h"
#include "app/CommandIds.h"
#include "app/CoreDocument.h"
#include "app/MainFrame.h"
#include "app/Messages.h"
#include "app/QuorApp.h"
#include "app/StageBinding.h"
#include "stage/commands/StageCommandTable.h"
#include "stage/commands/StageIds.h"

namespace stagebindingtest {

// The first loop checks that each frame stage message resolves through FindStageCommand to an
// entry with the same name as the frame table's command text. The second loop checks that the
// listed menu ids also resolve to a command entry.
TEST(StageBinding, EveryStageMessageOfTheFrameReachesTheCommandOfItsName) {
    int count = 0;
    const StageMessage* table = GetStageMessages(&count);
    for (int i = 0; i < count; ++i) {
        const StageCommandEntry* entry = FindStageCommand(table[i].message);
        ASSERT_NE(entry, nullptr) << table[i].command;
        EXPECT_STREQ(entry->name, table[i].command);
    }
    for (int id : {ID_EXPORT_PRINT, ID_IMPORT_QKS, ID_IMPORT_CAD, ID_EXPORT_CAD, ID_IMPORT_XML, ID_EXPORT_XML,
                   ID_SLICE_INFO, ID_DRAW_CONDITION, ID_SET_ROUNDING})
        EXPECT_NE(FindStageCommand(id), nullptr) << id;
}

TEST(StageBinding, CommandsWithoutTheirDialogStayUnavailable) {
    CCoreDocument core;
    core.InitCore();
    CStageCommandsBinding binding(core);
    EXPECT_TRUE(binding.HasCommand(ID_SET_ROUNDING));
    EXPECT_TRUE(binding.HasCommand(UM_CMD_GENERAL_POLYGON));
    EXPECT_TRUE(binding.HasCommand(UM_CMD_COMMON_JOBSITE));
    // A modal stage whose dialog is not in the program yet.
    int count = 0;
    const StageCommandEntry* table = GetStageCommands(&count);
    int missing = 0;
    // The loop searches for the first Modal entry that the binding cannot run. Id 0 means none was
    // found, which is why the loop stops as soon as missing turns nonzero.
    for (int i = 0; i < count && missing == 0; ++i)
        if (table[i].kind == StageCommandKind::Modal && !binding.HasCommand(table[i].id))
            missing = table[i].id;
    if (missing != 0) {
        // Running a command with no dialog must return 0.
        EXPECT_EQ(binding.RunCommand(missing, 0, nullptr), 0);
    }
    // A refused command leaves no dialog open and does not mark the document modified.
    EXPECT_FALSE(binding.IsDialogExist());
    EXPECT_FALSE(core.IsModify());
}

// A modeless stage whose OK handler sends its close message and still uses itself afterwards.
class SelfClosingStage : public QWidget, public IStageDialog {
public:
    // Qt::Window makes the stage a top-level window owned by context.parent.
    explicit SelfClosingStage(const StageContext& context)
        : QWidget(context.parent, Qt::Window), m_context(context) {}
    QWidget* GetWidget() override { return this; }
    // The close message goes through the stage with wParam 1, and the widget is used afterwards.
    // This works only if the frame defers the deletion instead of destroying the widget inside
    // SendMessage.
    void OnOK(int closeMessage, intptr_t lParam) {
        m_context.stage->SendMessage(closeMessage, 1, lParam);
        setWindowTitle(QStringLiteral("closed"));
    }

private:
    StageContext m_context;
};

void FlushAll() {
    // processEvents does not deliver deferred deletions outside a running event loop, hence the
    // explicit DeferredDelete pass. Three rounds also cover deletions posted while earlier events
    // are handled.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST(StageBinding, AStageClosingItselfThroughTheFrameIsDeletedAfterItsHandler) {
    ResetTestProfile();
    ScriptedDialogs dialogs;
    QuorAppOptions options;
    options.startWaitMs = 0;
    options.dialogs = &dialogs;
    CQuorApp app(std::move(options));
    ASSERT_TRUE(app.InitInstance({QStringLiteral("Quor"), QStringLiteral("-nologo")}));
    CMainFrame* frame = app.GetMainFrame();
    auto& binding = dynamic_cast<CStageCommandsBinding&>(app.GetManageStage());
    CManageStage& stage = binding.GetManageStage();
    // Both arc dialogs are registered with the test factory, so the open messages below build
    // SelfClosingStage widgets.
    for (int dialog : {StageId::DLG_ARC, StageId::DLG_ARC_PASSLINE})
        stage.GetDialogTable().Register(dialog, MakeStageFactory<SelfClosingStage>());
    frame->UpdateCommandStates();

    frame->SendMessage(UM_CMD_CALC_ARC_OPEN);
    ASSERT_TRUE(frame->AreBarsDisabled());
    // QPointer turns null once the widget is deleted; the test reads that as the deferred deletion
    // having happened.
    QPointer<QWidget> arc = stage.GetStage(ModelessStage::Arc)->GetWidget();
    frame->SendMessage(UM_CMD_SUB_CALC_ARC_PASSLINE_OPEN);
    QPointer<QWidget> passline = stage.GetStage(ModelessStage::ArcPassline)->GetWidget();
    ASSERT_TRUE(passline);

    // The sub-stage returns to its parent: the bars stay off.
    static_cast<SelfClosingStage*>(passline.data())->OnOK(UM_CMD_SUB_CALC_ARC_PASSLINE_CLOSE, 1);
    // The sub-stage is still alive right after its handler and goes away only once posted events
    // are flushed.
    EXPECT_TRUE(passline);
    FlushAll();
    EXPECT_FALSE(passline);
    EXPECT_TRUE(frame->AreBarsDisabled());
    EXPECT_TRUE(arc);

    static_cast<SelfClosingStage*>(arc.data())->OnOK(UM_CMD_CALC_ARC_CLOSE, 0);
    EXPECT_TRUE(arc);
    FlushAll();
    EXPECT_FALSE(arc);
    // Closing the parent stage turns the bars back on, leaves no dialog, and keeps the open
    // command available.
    EXPECT_FALSE(frame->AreBarsDisabled());
    EXPECT_FALSE(stage.IsDialogExist());
    EXPECT_TRUE(app.GetManageStage().HasCommand(UM_CMD_CALC_ARC_OPEN));
}

}  // namespace stagebindingtest
