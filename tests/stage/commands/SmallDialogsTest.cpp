/*
 * Tests four small dialogs: the progress window, the input-error list, the one-line input box and
 * the rounding settings. TestHost registers itself as the global host, counts redraw requests and
 * runs pending Qt events when asked. FakeUiService collects message boxes instead of showing them.
 * The progress tests drive a CProgressInfo in the same way as a calculation loop. BindProgress
 * hooks the dialog's labels and bar to it and clears its stop flag, and each UpdateProgress pushes
 * the title, the detail and the done/total percentage to those controls. The rounding tests check
 * how CRoundingDlg maps a CRounding record to radio-button groups and back on accept or reject.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/base/HostInterface.h"
#include "stage/commands/CErrorListDlg.h"
#include "stage/commands/CInputBoxDlg.h"
#include "stage/commands/CRoundingDlg.h"
#include "stage/commands/CSubProgressDlg.h"
#include "stage/controls/CExpEdit.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "tests/stage/FakeUiService.h"

namespace smalldialogstest {

// The application's host as far as these dialogs need it: redraw requests and the event pump.
struct TestHost : IQuorHost {
    // Counts the calls to RedrawNow.
    int redraws = 0;
    TestHost() { SetQuorHost(this); }
    ~TestHost() override { SetQuorHost(nullptr); }
    void RedrawNow() override { ++redraws; }
    // Runs every pending Qt event. This is how a click queued during a progress run gets handled
    // before the loop checks stop again.
    void PumpWaitingMessages() override { QApplication::processEvents(); }
};

// ---- progress window ----

TEST(CSubProgressDlg, ShowsAtOnceAndBindsItsControls) {
    // The window is visible right after construction, application-modal and without a parent.
    CSubProgressDlg dlg;
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("計算中"));
    EXPECT_EQ(dlg.windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(dlg.parentWidget(), nullptr);
    EXPECT_EQ(dlg.CancelButton()->text(), QStringLiteral("キャンセル"));
    // Setting stop to 1 first shows that BindProgress clears it back to 0.
    dlg.progressInfo.stop = 1;
    dlg.BindProgress();
    EXPECT_EQ(dlg.progressInfo.stop, 0);
    EXPECT_EQ(dlg.TitleLabel()->text(), QStringLiteral("計算準備中"));
    EXPECT_EQ(dlg.DetailLabel()->text(), QStringLiteral("しばらくお待ちください..."));
    EXPECT_EQ(dlg.Bar()->minimum(), 0);
    EXPECT_EQ(dlg.Bar()->maximum(), 100);
    EXPECT_EQ(dlg.Bar()->value(), 0);

    dlg.progressInfo.total = 8;
    dlg.progressInfo.done = 3;
    dlg.progressInfo.title = L"常時満水位 - 上流側";
    dlg.progressInfo.detail = L"円弧 3 / 8";
    dlg.progressInfo.UpdateProgress();
    EXPECT_EQ(dlg.TitleLabel()->text(), QStringLiteral("常時満水位 - 上流側"));
    EXPECT_EQ(dlg.DetailLabel()->text(), QStringLiteral("円弧 3 / 8"));
    // The bar shows the integer part of 100 * done / total: 100 * 3 / 8 = 37.5, so 37.
    EXPECT_EQ(dlg.Bar()->value(), 37);  // 100 * 3 / 8 truncated
}

TEST(CSubProgressDlg, CancelDuringARunStopsItAtTheNextTest) {
    TestHost host;
    CSubProgressDlg dlg;
    dlg.BindProgress();
    CProgressInfo& info = dlg.progressInfo;
    info.total = 100;
    // The user clicks Cancel while the run is at its fifth circle.
    int results = 0;
    for (int circle = 0; circle < info.total; ++circle) {
        if (info.stop != 0) break;
        ++results;
        info.done = circle + 1;
        // The click is queued on a zero-delay timer, so it runs only when events are processed.
        // The expected 5 results mean it runs within the fifth UpdateProgress, before the loop's
        // next stop check.
        if (circle == 4) QTimer::singleShot(0, dlg.CancelButton(), &QPushButton::click);
        info.UpdateProgress();
    }
    EXPECT_EQ(info.stop, 1);
    EXPECT_EQ(results, 5);  // what was calculated before the stop stays
    // Cancel sets stop to 1 and hides the window.
    EXPECT_FALSE(dlg.isVisible());
}

TEST(CSubProgressDlg, EscActsAsCancel) {
    CSubProgressDlg dlg;
    dlg.BindProgress();
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    // Escape has the same effect as the Cancel button: stop becomes 1 and the window hides.
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_EQ(dlg.progressInfo.stop, 1);
    EXPECT_FALSE(dlg.isVisible());
}

TEST(CSubProgressDlg, UnboundWindowShowsOnlyItsMessage) {
    CSubProgressDlg dlg;
    // Without BindProgress, SetMessage writes the labels directly, and UpdateProgress leaves every
    // control untouched.
    dlg.SetMessage(L"集計中", L"結果出力準備中...");
    EXPECT_EQ(dlg.TitleLabel()->text(), QStringLiteral("集計中"));
    EXPECT_EQ(dlg.DetailLabel()->text(), QStringLiteral("結果出力準備中..."));
    dlg.progressInfo.title = L"x";
    dlg.progressInfo.total = 2;
    dlg.progressInfo.done = 1;
    dlg.progressInfo.UpdateProgress();  // no controls bound: nothing changes
    EXPECT_EQ(dlg.TitleLabel()->text(), QStringLiteral("集計中"));
    // QProgressBar starts at minimum - 1 until a value is first set.
    EXPECT_EQ(dlg.Bar()->value(), dlg.Bar()->minimum() - 1);  // never set
}

TEST(CSubProgressDlg, MovesToTheMainWindowsCorner) {
    QWidget main;
    main.setGeometry(120, 80, 600, 400);
    CSubProgressDlg dlg;
    const QSize size = dlg.size();
    // Moves the window to the main window's frame top-left corner and keeps its size.
    dlg.MoveToTopLeftOf(&main);
    EXPECT_EQ(dlg.pos(), main.frameGeometry().topLeft());
    EXPECT_EQ(dlg.size(), size);
}

// ---- input-error list ----

// A message longer than the list is wide wraps within its row, which grows to its lines.
TEST(CErrorListDlg, LongMessagesWrapWithinTheirRow) {
    // The second message is wider than the column, so its row grows to at least two lines while
    // the first row stays under two.
    CErrorListDlg dlg;
    const std::wstring longMessage =
        L"「円弧すべり条件」の円弧の数 (1234567 本) が上限 (100000 本) を超えています。"
        L"ピッチを大きくするか範囲を狭めてください。";
    dlg.messages = {L"「荷重」で未入力なところがあります。", longMessage};
    dlg.show();
    QApplication::processEvents();
    CSpreadGrid* g = dlg.Grid();
    const QFontMetrics metrics(g->font());
    ASSERT_GT(metrics.horizontalAdvance(QString::fromStdWString(longMessage)), g->columnWidth(0));
    EXPECT_GE(g->rowHeight(1), 2 * metrics.height());
    EXPECT_LT(g->rowHeight(0), 2 * metrics.height());
    // Narrower, the message takes more lines.
    const int before = g->rowHeight(1);
    // Widening the dialog by 300 gives the text more room, so the row can only keep its height or
    // shrink.
    dlg.resize(dlg.width() + 300, dlg.height());
    QApplication::processEvents();
    EXPECT_LE(g->rowHeight(1), before);
    // If QUOR_GRAB_DIR is set, a picture of the dialog is saved there; otherwise nothing is
    // written.
    const QByteArray dir = qgetenv("QUOR_GRAB_DIR");
    if (!dir.isEmpty()) dlg.grab().save(QString::fromUtf8(dir) + QStringLiteral("/CErrorListDlg.png"));
}

// Each message fills one locked row, prefixed with one space, and the grid has exactly as many
// rows as messages.
TEST(CErrorListDlg, OneMessageARowAfterABlank) {
    CErrorListDlg dlg;
    dlg.messages = {L"「荷重」で未入力なところがあります。", L"地形線がありません。"};
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("入力エラー"));
    ASSERT_EQ(dlg.Grid()->GetMaxRows(), 2);
    EXPECT_EQ(GridGetText(dlg.Grid(), 1, 1), L" 「荷重」で未入力なところがあります。");
    EXPECT_EQ(GridGetText(dlg.Grid(), 1, 2), L" 地形線がありません。");
    EXPECT_TRUE(dlg.Grid()->GetLock());
    EXPECT_EQ(dlg.Grid()->GetShadowColor(), QColor(219, 255, 255));
    EXPECT_EQ(dlg.Grid()->GetLockBackColor(), QColor(255, 255, 184));
    dlg.CloseButton()->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST(CErrorListDlg, EmptyListShowsNoRows) {
    CErrorListDlg dlg;
    dlg.show();
    EXPECT_EQ(dlg.Grid()->GetMaxRows(), 0);
}

// The grid grows by the full width and height change, and the close button moves by the same
// amounts.
TEST(CErrorListDlg, GridStretchesAndCloseKeepsToTheCorner) {
    CErrorListDlg dlg;
    dlg.messages = {L"a"};
    dlg.show();
    const QRect grid = dlg.Grid()->geometry();
    const QRect close = dlg.CloseButton()->geometry();
    const QSize start = dlg.size();
    dlg.resize(start.width() + 100, start.height() + 50);
    EXPECT_EQ(dlg.Grid()->geometry(), grid.adjusted(0, 0, 100, 50));
    EXPECT_EQ(dlg.CloseButton()->geometry(), close.translated(100, 50));
    dlg.resize(start.width() - 50, 100);  // limits: at least the first width and 250 high
    EXPECT_EQ(dlg.size(), QSize(start.width(), 250));
}

// ---- input box ----

class InputBoxTest : public ::testing::Test {
protected:
    // Sets the caption, the prompt and the initial text, shows the dialog, then replaces the
    // edit's text with typed.
    void Open(const QString& typed) {
        dlg.SetTexts(L"境界線の追加", L"境界線の名前を入力してください。", L"境界線 1");
        dlg.show();
        dlg.Edit()->setText(typed);
    }
    FakeUiService ui;
    CInputBoxDlg dlg;
};

// Leading and trailing spaces are trimmed from the answer. The edit holds at most 100 characters
// in mode 0.
TEST_F(InputBoxTest, ReturnsTheTrimmedText) {
    Open(QStringLiteral("  粘土層 "));
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("境界線の追加"));
    EXPECT_EQ(dlg.PromptLabel()->text(), QStringLiteral("境界線の名前を入力してください。"));
    EXPECT_EQ(dlg.Edit()->textLimit, 100);
    EXPECT_EQ(dlg.Edit()->mode, 0);
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.GetInputText(), L"粘土層");
}

// When refuseEmpty is false, an all-blank entry is accepted as an empty answer and no box appears.
TEST_F(InputBoxTest, BlanksAreAnEmptyAnswerUnlessRefused) {
    Open(QStringLiteral("   "));
    dlg.accept();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.GetInputText(), L"");
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(InputBoxTest, RefusedEmptyAnswerKeepsTheBoxOpen) {
    dlg.refuseEmpty = true;
    Open(QStringLiteral(" \u3000 "));
    dlg.accept();
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("空欄にすることはできません。"));
    EXPECT_EQ(ui.boxes[0].caption, QStringLiteral("境界線の追加"));
    EXPECT_EQ(ui.boxes[0].icon, IUiService::Icon::Warning);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_NE(dlg.result(), QDialog::Accepted);
}

TEST_F(InputBoxTest, InitialTextIsShown) {
    Open(QString());
    dlg.Edit()->setText(QString());
    // A separate dialog checks that the initial text given to SetTexts is in the edit once the
    // dialog is shown.
    CInputBoxDlg fresh;
    fresh.SetTexts(L"c", L"p", L"境界線 1");
    fresh.show();
    EXPECT_EQ(fresh.Edit()->text(), QStringLiteral("境界線 1"));
}

// ---- rounding settings ----

class RoundingTest : public ::testing::Test {
protected:
    // True only if the group has a button with that id and it is checked; a missing id gives
    // false.
    bool Checked(CRoundingDlg& dlg, CRoundingDlg::Group g, int code) {
        QAbstractButton* b = dlg.ButtonGroup(g)->button(code);
        return b != nullptr && b->isChecked();
    }
    TestHost host;
    CRounding rounding;
};

// The record's values pick the checked button in each group; for example, m_nDigitPhi 3 checks
// button 3 of the five phi buttons.
TEST_F(RoundingTest, OpensOnTheRecordsValues) {
    rounding.m_nDigitPhi = 3;
    CRoundingDlg dlg(&rounding);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("数値の丸め設定"));
    EXPECT_TRUE(dlg.EnableBox()->isChecked());
    EXPECT_TRUE(Checked(dlg, CRoundingDlg::ModeGroup, 2));
    EXPECT_TRUE(Checked(dlg, CRoundingDlg::FsModeGroup, 2));
    EXPECT_TRUE(Checked(dlg, CRoundingDlg::FsDigitGroup, 3));
    EXPECT_TRUE(Checked(dlg, CRoundingDlg::CDigitGroup, 2));
    EXPECT_TRUE(Checked(dlg, CRoundingDlg::PhiDigitGroup, 3));
    EXPECT_TRUE(Checked(dlg, CRoundingDlg::MeshDigitGroup, 0));
    EXPECT_EQ(dlg.ButtonGroup(CRoundingDlg::PhiDigitGroup)->buttons().size(), 5);
    EXPECT_EQ(dlg.ButtonGroup(CRoundingDlg::ModeGroup)->button(1)->text(), QStringLiteral("切り捨て"));
}

TEST_F(RoundingTest, SwitchingRoundingOffDisablesTheModesButKeepsThem) {
    CRoundingDlg dlg(&rounding);
    dlg.show();
    // Picks mode 0 for the safety-factor rounding, then clears the enable box.
    dlg.ButtonGroup(CRoundingDlg::FsModeGroup)->button(0)->click();
    dlg.EnableBox()->click();
    for (auto g : {CRoundingDlg::ModeGroup, CRoundingDlg::FsModeGroup})
        for (QAbstractButton* b : dlg.ButtonGroup(g)->buttons())
            EXPECT_FALSE(b->isEnabled());
    // Clearing the enable box disables only the two mode groups; the digit groups stay usable.
    for (QAbstractButton* b : dlg.ButtonGroup(CRoundingDlg::FsDigitGroup)->buttons())
        EXPECT_TRUE(b->isEnabled());
    dlg.accept();
    // Accept stores enable 0 but keeps both mode choices (2 and the newly clicked 0), and asks for
    // one redraw.
    EXPECT_EQ(rounding.m_nEnableRound, 0);
    EXPECT_EQ(rounding.m_nRoundType, 2);
    EXPECT_EQ(rounding.m_nRoundTypeFs, 0);
    EXPECT_EQ(host.redraws, 1);
}

TEST_F(RoundingTest, CancelPutsEverythingBack) {
    const CRounding before = rounding;
    CRoundingDlg dlg(&rounding);
    dlg.EnableBox()->click();
    dlg.ButtonGroup(CRoundingDlg::CDigitGroup)->button(3)->click();
    dlg.ButtonGroup(CRoundingDlg::MeshDigitGroup)->button(2)->click();
    rounding.m_nDigitFs = 4;  // even a change made meanwhile in the record
    // Reject puts back the whole record as it was when the dialog was built, and asks for no
    // redraw.
    dlg.reject();
    EXPECT_TRUE(rounding.IsSame(&before));
    EXPECT_EQ(host.redraws, 0);
}

TEST_F(RoundingTest, GroupWithNothingCheckedKeepsTheRecordsValue) {
    // 7 and -1 match no button id, so those groups start with nothing checked (checkedId -1).
    rounding.m_nDigitMesh = 7;  // outside the coding
    rounding.m_nRoundType = -1;
    CRoundingDlg dlg(&rounding);
    EXPECT_EQ(dlg.ButtonGroup(CRoundingDlg::MeshDigitGroup)->checkedId(), -1);
    EXPECT_EQ(dlg.ButtonGroup(CRoundingDlg::ModeGroup)->checkedId(), -1);
    dlg.ButtonGroup(CRoundingDlg::PhiDigitGroup)->button(4)->click();
    // Accept writes only groups with a checked button, so 7 and -1 stay and phi becomes 4.
    dlg.accept();
    EXPECT_EQ(rounding.m_nDigitMesh, 7);
    EXPECT_EQ(rounding.m_nRoundType, -1);
    EXPECT_EQ(rounding.m_nDigitPhi, 4);
}

}  // namespace smalldialogstest
