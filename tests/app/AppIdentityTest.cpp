/*
 * Checks, each against fixed expected values, the program's title and version texts, how the
 * command line picks the file and the splash setting, the order and range of the stage-message
 * table and the about box's version label.
 */
#include <gtest/gtest.h>

#include "app/AboutDlg.h"
#include "app/AppIdentity.h"
#include "app/CommandLineInfo.h"
#include "app/Messages.h"

namespace appidentitytest {

TEST(AppIdentity, NamesAndVersionTexts) {
    EXPECT_EQ(GetProductTitle(), L"クオル");
    // The argument is the count of decimals in the version: 0 gives the major number alone, 1 adds
    // one decimal and 2 gives the full version.
    EXPECT_EQ(GetVersionText(0), L"3");
    EXPECT_EQ(GetVersionText(1), L"3.0");
    EXPECT_EQ(GetVersionText(2), L"3.01");
    EXPECT_EQ(GetAppName(), L"クオル Version3");
    // An empty path gives the untitled name in front of the application name.
    EXPECT_EQ(MakeFrameTitle(L""), L"無題 - クオル Version3");
    EXPECT_EQ(MakeFrameTitle(L"/d/堤体.quo3"), L"/d/堤体.quo3 - クオル Version3");
}

TEST(AppCommandLine, PathIsTrimmedAndSplashSwitch) {
    struct Row {
        QStringList args;
        QString path;
        bool splash;
    } rows[] = {
        {{"Quor"}, "", true},
        {{"Quor", "  /d/a b.quo3  "}, "/d/a b.quo3", true},
        {{"Quor", " \"/d/a b.quo3\" "}, "/d/a b.quo3", true},
        {{"Quor", "-nologo", "/d/x.quo3", "/d/y.quo3"}, "/d/x.quo3", false},
        {{"Quor", "--NOLOGO"}, "", false},
        {{"Quor", "-other", "/d/x.quo3"}, "/d/x.quo3", true},
    };
    // The rows show the following: surrounding blanks and quotes are stripped, only the first path
    // is kept, -nologo turns the splash off in any letter case and also with a double dash, and an
    // unknown switch changes nothing.
    for (const Row& r : rows) {
        CCustomCommandLineInfo info;
        info.ParseCommandLine(r.args);
        EXPECT_EQ(info.m_strFileName, r.path) << r.args.join(' ').toStdString();
        EXPECT_EQ(info.m_bShowSplash, r.splash) << r.args.join(' ').toStdString();
    }
}

TEST(AppMessages, StageTableIsOrderedAndComplete) {
    int count = 0;
    const StageMessage* table = GetStageMessages(&count);
    ASSERT_EQ(count, 49);
    for (int i = 1; i < count; ++i)
        EXPECT_LT(table[i - 1].message, table[i].message);
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(FindStageMessage(table[i].message), &table[i]);
        EXPECT_GE(table[i].message, WM_APP + 1101);
        EXPECT_LE(table[i].message, WM_APP + 1430);
    }
    // 0x83E8 is WM_APP (0x8000) plus 1000, which lies below the table's range, so the lookup finds
    // nothing.
    EXPECT_EQ(UM_REDRAW, 0x83E8);
    EXPECT_EQ(FindStageMessage(UM_REDRAW), nullptr);
    EXPECT_EQ(FindStageMessage(WM_APP + 1305), nullptr);
    EXPECT_EQ(FindStageMessage(WM_APP + 1431), nullptr);
    // The load stage of both models closes with one message; the two soak stages share commands.
    EXPECT_STREQ(FindStageMessage(UM_CMD_GENERAL_LOAD_OPEN)->command, "CmdSimpleLoadOpen");
    EXPECT_STREQ(FindStageMessage(UM_CMD_DAM_SOAK_COEF)->command, "CmdSimpleSoakCoef");
    EXPECT_EQ(FindStageMessage(UM_CMD_SUB_CALC_ARC_PASSLINE_CLOSE)->kind, StageKind::SubClose);
    EXPECT_EQ(FindStageMessage(UM_CMD_GENERAL_IMPROVE_OPEN)->kind, StageKind::OpenIfZero);
}

TEST(AppAbout, ShowsTheFullVersion) {
    CAboutDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("バージョン情報"));
    EXPECT_EQ(dlg.VersionLabel(), QStringLiteral(" Version3.01"));
}

}  // namespace appidentitytest
