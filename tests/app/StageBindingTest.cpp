// The frame's stage messages and menu commands against the stage library's command table.
#include <gtest/gtest.h>

#include "app/CommandIds.h"
#include "app/CoreDocument.h"
#include "app/Messages.h"
#include "app/StageBinding.h"
#include "stage/commands/StageCommandTable.h"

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
    EXPECT_FALSE(binding.HasCommand(UM_CMD_COMMON_JOBSITE));
    EXPECT_EQ(binding.RunCommand(UM_CMD_COMMON_JOBSITE, 0, nullptr), 0);
    EXPECT_FALSE(binding.IsDialogExist());
    EXPECT_FALSE(core.IsModify());
}
