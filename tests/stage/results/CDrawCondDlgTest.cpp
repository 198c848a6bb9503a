// The drawing-condition dialogs: live edits with restore on cancel, the reset buttons, and the
// settings file written only after an OK that changed something.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/model/SystemManage.h"
#include "platform/TextEncoding.h"
#include "stage/controls/CExpButton.h"
#include "stage/controls/CExpEdit.h"
#include "stage/results/CDrawCondDlg.h"
#include "tests/stage/model/ModelStageFixture.h"

namespace cdrawconddlgtest {

namespace fs = std::filesystem;

// Every test starts from the factory drawing conditions and a fresh temporary system folder, so a
// written settings file can be seen by whether AppSystem.xml exists.
class DrawCondTest : public ModelStageTest {
protected:
    void SetUp() override {
        ModelStageTest::SetUp();
        // Default(true) resets the core's drawing conditions, so the initial control states
        // checked below do not depend on what earlier tests left.
        core.m_Reg.m_RefDraw.Default(true);
        char pattern[] = "/tmp/quor_drawcond_XXXXXX";
        // mkdtemp fills in the XXXXXX in place and returns null on failure; the ASSERT then ends
        // SetUp before dir is set.
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        dir = pattern;
        SystemManage::SetSystemFolderForTesting(Utf8ToWide((dir / "SystemData").string()));
        // The stored conditions are read after the folder is redirected; TearDown writes them
        // back, so a test whose OK stores values leaves them as found.
        saved = SystemManage::GetRefDraw();
    }
    void TearDown() override {
        // The folder override is cleared before the stored conditions are restored and before the
        // temporary directory is deleted.
        SystemManage::SetSystemFolderForTesting(L"");
        SystemManage::SetRefDraw(saved);
        fs::remove_all(dir);
        ModelStageTest::TearDown();
    }
    bool SettingsWritten() const { return fs::exists(dir / "SystemData" / "AppSystem.xml"); }
    // Returns the first child button whose caption matches exactly, or nullptr; callers click the
    // result without checking it.
    static QPushButton* ButtonNamed(QWidget* w, const QString& text) {
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->text() == text) return b;
        return nullptr;
    }
    fs::path dir;
    CRefDraw saved;
};

// Each control writes to core.m_Reg.m_RefDraw as soon as it changes, and reject() puts back every
// field touched here.
TEST_F(DrawCondTest, LiveEditsShowAtOnceAndCancelBringsThemBack) {
    CDrawCondDlg dlg(Context());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("描画条件の詳細設定"));
    EXPECT_TRUE(dlg.Check(3132)->isChecked());
    EXPECT_EQ(dlg.Edit(3110)->text(), QStringLiteral("9"));
    EXPECT_TRUE(dlg.Radio(3198)->isChecked());
    EXPECT_EQ(dlg.ColourButton(3136)->faceColour, QColor(136, 136, 136));
    // The count is taken just before the click, so the single extra redraw is the one that click
    // caused.
    const int redraws = Redraws();
    // Unticking 3132 sets m_nDrawDanmen to 0 and greys colour buttons 3136 and 3137 and label 3136
    // together.
    dlg.Check(3132)->click();
    EXPECT_EQ(core.m_Reg.m_RefDraw.m_nDrawDanmen, 0);
    EXPECT_FALSE(dlg.ColourButton(3136)->isEnabled());
    EXPECT_FALSE(dlg.ColourButton(3137)->isEnabled());
    EXPECT_FALSE(dlg.Label(3136)->isEnabled());
    EXPECT_EQ(Redraws(), redraws + 1);
    dlg.Radio(3199)->click();
    EXPECT_EQ(core.m_Reg.m_RefDraw.m_nSideStraParam, 1);
    // An emptied size keeps its last value.
    dlg.Edit(3196)->setText(QString());
    // setText alone is not taken as an edit here, so the dialog's change handler is called
    // directly.
    dlg.OnControlChange();
    EXPECT_EQ(core.m_Reg.m_RefDraw.m_nThickSlide, 1);
    EXPECT_EQ(dlg.Edit(3196)->text(), QStringLiteral("1"));
    dlg.Edit(3196)->setText(QStringLiteral("3"));
    dlg.OnControlChange();
    EXPECT_EQ(core.m_Reg.m_RefDraw.m_nThickSlide, 3);
    // A colour: the dialog's Cancel leaves it, its OK takes it.
    FakeUiService ui;
    dlg.ColourButton(3203)->click();
    EXPECT_EQ(core.m_Reg.m_RefDraw.m_nColorPassLine, MakeColorRef(20, 150, 20));
    EXPECT_EQ(ui.colourAsked, QColor(20, 150, 20));
    ui.colourOk = true;
    ui.colour = QColor(1, 2, 3);
    dlg.ColourButton(3203)->click();
    EXPECT_EQ(core.m_Reg.m_RefDraw.m_nColorPassLine, MakeColorRef(1, 2, 3));
    // After reject the registry equals a newly defaulted CRefDraw, including the size set to 3 and
    // the picked colour.
    dlg.reject();
    CRefDraw factory;
    factory.Default(true);
    EXPECT_TRUE(core.m_Reg.m_RefDraw.IsSame(&factory));
    EXPECT_EQ(core.m_Reg.m_RefDraw.m_nThickSlide, 1);
}

TEST_F(DrawCondTest, ResetKeepsTheSliceSwitchesAndTheirOwnResetOnlyThem) {
    core.m_Reg.m_RefDraw.m_nSliceInfo[3] = 1;
    core.m_Reg.m_RefDraw.m_nFontSize = 20;
    {
        CDrawCondDlg dlg(Context());
        ButtonNamed(&dlg, QStringLiteral("リセット"))->click();
        EXPECT_EQ(core.m_Reg.m_RefDraw.m_nFontSize, 9);
        EXPECT_EQ(dlg.Edit(3110)->text(), QStringLiteral("9"));
        EXPECT_EQ(core.m_Reg.m_RefDraw.m_nSliceInfo[3], 1);
    }
    core.m_Reg.m_RefDraw.m_nFontSize = 20;
    // The font size is set away from its default again, so the end of the test shows that the
    // slice dialog's reset and OK leave it alone.
    CDrawSliceInfoDlg slices(Context());
    EXPECT_EQ(slices.windowTitle(), QStringLiteral("スライス情報 表示設定"));
    EXPECT_TRUE(slices.Check(3219)->isChecked());
    EXPECT_TRUE(slices.Check(3212)->isChecked());
    ButtonNamed(&slices, QStringLiteral("全ON"))->click();
    for (int id : CDrawSliceInfoDlg::SWITCH_IDS)
        EXPECT_TRUE(slices.Check(id)->isChecked()) << id;
    ButtonNamed(&slices, QStringLiteral("全OFF"))->click();
    EXPECT_FALSE(slices.Check(3219)->isChecked());
    ButtonNamed(&slices, QStringLiteral("リセット"))->click();
    EXPECT_TRUE(slices.Check(3219)->isChecked());
    EXPECT_FALSE(slices.Check(3212)->isChecked());
    // Only index 0 ends as 1, and index 3, set to 1 at the start, is back to 0, so the slice reset
    // restores the whole array.
    slices.OnOK();
    const int expected[CRefDraw::SLICE_INFO_COUNT] = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < CRefDraw::SLICE_INFO_COUNT; ++i)
        EXPECT_EQ(core.m_Reg.m_RefDraw.m_nSliceInfo[i], expected[i]) << i;
    EXPECT_EQ(core.m_Reg.m_RefDraw.m_nFontSize, 20);
}

TEST_F(DrawCondTest, SettingsFileIsWrittenOnlyAfterAChangedOK) {
    auto ok = [](QWidget* w) { ButtonNamed(w, QStringLiteral("OK"))->click(); };
    // RunWithDialog returns 0 for an OK with nothing changed, and no file is written.
    EXPECT_EQ(RunWithDialog(StageId::MENU_DRAW_CONDITION, ok), 0);
    EXPECT_FALSE(SettingsWritten());
    EXPECT_EQ(RunWithDialog(StageId::MENU_DRAW_CONDITION,
                            [&](QWidget* w) {
                                auto* dlg = static_cast<CDrawCondDlg*>(w);
                                dlg->Check(3124)->click();
                                ButtonNamed(w, QStringLiteral("キャンセル"))->click();
                            }),
              0);
    EXPECT_FALSE(SettingsWritten());
    // The cancelled click left m_nShowStratumName at 1, so Cancel undid the live edit.
    EXPECT_EQ(core.m_Reg.m_RefDraw.m_nShowStratumName, 1);
    EXPECT_EQ(RunWithDialog(StageId::MENU_DRAW_CONDITION,
                            [&](QWidget* w) {
                                static_cast<CDrawCondDlg*>(w)->Check(3124)->click();
                                ButtonNamed(w, QStringLiteral("OK"))->click();
                            }),
              1);
    EXPECT_TRUE(SettingsWritten());
    // GetRefDraw reads back what the changed OK stored: the toggled value 0.
    EXPECT_EQ(SystemManage::GetRefDraw().m_nShowStratumName, 0);
    // The file is deleted so the next check shows the slice dialog writing it again.
    fs::remove(dir / "SystemData" / "AppSystem.xml");
    // The slice information writes on every OK.
    EXPECT_EQ(RunWithDialog(StageId::MENU_SLICE_INFO, ok), 1);
    EXPECT_TRUE(SettingsWritten());
}

}  // namespace cdrawconddlgtest
