/*
 * Tests the main window through StartedApp. The fixture resets the profile, starts a fresh app for
 * each test, and destroys it in TearDown. Tests drive the frame through its handlers, actions and
 * SendMessage. Before each call they queue answers, file paths and stage results on m->dialogs and
 * m->stage, and afterwards they read back what was asked, shown or run from the same objects.
 * Stage messages run only when listed in m->stage->available, and each run is recorded in
 * m->stage->calls. Flush lets deferred closes and deletions happen before the next check.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolBar>

#include <QElapsedTimer>
#include <QTimer>

#include "app/AboutDlg.h"
#include "app/AppHost.h"
#include "app/AppTestSupport.h"
#include "app/CommandIds.h"
#include "app/DocumentFile.h"
#include "app/MainFrame.h"
#include "app/Messages.h"
#include "app/MouseHelpWnd.h"
#include "app/Panes.h"
#include "app/QuorView.h"
#include "app/RecentFiles.h"
#include "app/SplashWnd.h"
#include "core/base/HostInterface.h"
#include "core/base/TextHelpers.h"
#include "core/model/SystemManage.h"
#include "core/results/CPrmResult.h"
#include "core/results/SlipSearch.h"
#include "stage/results/CCalcRun.h"

namespace mainframetest {

// An unreadable or missing file gives an empty array, so "no file" and "empty file" compare the
// same.
QByteArray FileBytes(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return QByteArray();
    return f.readAll();
}

// Several rounds of processEvents let events that are posted while others are being handled also
// run before the test checks.
void Flush() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Ids of a tool bar's actions in order, 0 for a separator.
std::vector<int> BarIds(QToolBar* bar) {
    // Each action's data holds its command id, so the bars can be compared as plain id lists.
    std::vector<int> ids;
    for (QAction* a : bar->actions())
        ids.push_back(a->isSeparator() ? 0 : a->data().toInt());
    return ids;
}

class MainFrameTest : public ::testing::Test {
protected:
    // ResetTestProfile comes before the start so that settings and recent files from earlier tests
    // cannot reach this one; an ASSERT failure in SetUp skips the test body.
    void SetUp() override {
        ResetTestProfile();
        m = std::make_unique<StartedApp>();
        ASSERT_TRUE(m->started);
        frame = m->app->GetMainFrame();
    }
    // The app is destroyed first, then Flush runs the deletions it posted while closing.
    void TearDown() override {
        m.reset();
        Flush();
    }
    QString Path(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }
    // Gives the document something to lose.
    void Edit(const wchar_t* title) {
        m->core->GetCase(0).title = title;
        m->core->GetCase(0).used = true;
        m->core->MarkActiveCaseModified();
    }
    // The path is queued before the call because the save dialog takes the next queued path as the
    // user's choice; ASSERT stops the test if the save fails.
    void SaveAs(const QString& path) {
        m->dialogs.savePaths.push_back(path);
        ASSERT_TRUE(frame->OnFileSaveAs());
    }
    // The five widgets a stage disables while it is open; the information pane is not among them
    // and stays usable.
    std::vector<QWidget*> StageBars() const {
        return {frame->menuBar(), frame->GetStandardBar(), frame->GetViewBar(), frame->GetFlowPane(),
                frame->GetCasePane()};
    }

    QTemporaryDir dir;
    std::unique_ptr<StartedApp> m;
    CMainFrame* frame = nullptr;
};

// A fresh start is untitled, writes the settings file under the test home, uses the system drawing
// settings, is unmodified, shows no splash, and installs a CAppHost as the core's host.
TEST_F(MainFrameTest, StartsUnnamedWithTheSettingsFile) {
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("無題 - クオル Version3"));
    EXPECT_TRUE(QFile::exists(TestHome() + QStringLiteral("/SystemData/AppSystem.xml")));
    EXPECT_TRUE(m->core->RefDraw().IsSame(&SystemManage::_drawSet));
    EXPECT_FALSE(m->core->IsModify());
    EXPECT_EQ(CSplashWnd::GetSplashWnd(), nullptr);
    EXPECT_NE(dynamic_cast<CAppHost*>(&GetQuorHost()), nullptr);
    // Closing an unmodified document asks nothing.
    QCloseEvent close;
    QApplication::sendEvent(frame, &close);
    EXPECT_TRUE(close.isAccepted());
    EXPECT_TRUE(m->dialogs.questions.empty());
}

// Each row gives a command's text, shortcut and enabled state at start. The tool bars are compared
// as raw id lists with 0 for separators, and the last top-level menu starts disabled.
TEST_F(MainFrameTest, MenuAndToolBarsFollowTheCommandTable) {
    struct Row {
        int id;
        const char* text;
        QKeySequence key;
        bool enabled;
    } rows[] = {
        {ID_FILE_NEW, "新規作成(&N)", QKeySequence(Qt::CTRL | Qt::Key_N), true},
        {ID_FILE_OPEN, "開く(&O)...", QKeySequence(Qt::CTRL | Qt::Key_O), true},
        {ID_FILE_SAVE_DOC, "上書き保存(&S)", QKeySequence(Qt::CTRL | Qt::Key_S), true},
        {ID_FILE_SAVE_AS_DOC, "名前を付けて保存(&A)...", {}, true},
        {ID_EXPORT_PRINT, "印刷(&P)", QKeySequence(Qt::CTRL | Qt::Key_P), false},
        {ID_IMPORT_QKS, "Brevalt データ読み込み", {}, false},
        {ID_IMPORT_CAD, "読み込み", {}, false},
        {ID_EXPORT_CAD, "保存", {}, false},
        {ID_IMPORT_XML, "読み込み", {}, false},
        {ID_EXPORT_XML, "保存", {}, false},
        {ID_SAVE_IMAGE, "描画領域を画像ファイルで保存", {}, true},
        {ID_FILE_MRU_FIRST, "最近使ったファイル", {}, false},
        {ID_APP_EXIT, "アプリケーションの終了(&X)", {}, true},
        {ID_ZOOM_IN, "拡大", {}, true},
        // Zoom 1 and not scrolled.
        {ID_ZOOM_OUT, "縮小", {}, false},
        {ID_SHOW_SLICES, "スライス図", {}, true},
        {ID_SLICE_INFO, "スライス情報", {}, false},
        {ID_DRAW_CONDITION, "描画条件の詳細設定", {}, false},
        {ID_SHOW_SOIL_TABLE, "土質の特性値を表示", {}, true},
        {ID_SHOW_TOOLBARS, "ツールバーの表示", {}, true},
        {ID_SET_ROUNDING, "数値の丸め設定", {}, false},
        {ID_HELP_MANUAL, "取り扱い説明書 (PDF)", {}, true},
        {ID_HELP_SUPPORT, "サポートページ", {}, false},
        {ID_VERSION_PROBE, "アップデート確認", {}, false},
        {ID_NOTICE_CHECK, "お知らせ確認", {}, false},
        {ID_APP_ABOUT, "バージョン情報", {}, true},
        {ID_EDIT_CUT, "切り取り(&T)\tCtrl+X", {}, false},
        {ID_EDIT_COPY, "コピー(&C)\tCtrl+C", {}, false},
        {ID_EDIT_PASTE, "貼り付け(&P)\tCtrl+V", {}, false},
    };
    for (const Row& r : rows) {
        QAction* a = frame->FindAction(r.id);
        ASSERT_NE(a, nullptr) << r.id;
        EXPECT_EQ(a->text(), QString::fromUtf8(r.text)) << r.id;
        EXPECT_EQ(a->shortcut(), r.key) << r.id;
        EXPECT_EQ(a->isEnabled(), r.enabled) << r.id;
    }
    QStringList top;
    for (QAction* a : frame->menuBar()->actions())
        top << a->text();
    EXPECT_EQ(top, QStringList({"ファイル(&F)", "表示(&V)", "設定(&S)", "ヘルプ(&H)", "お知らせ確認(&I)"}));
    EXPECT_FALSE(frame->menuBar()->actions().last()->isEnabled());
    EXPECT_EQ(frame->GetContextMenu()->title(), QStringLiteral("編集"));

    EXPECT_EQ(frame->GetStandardBar()->windowTitle(), QStringLiteral("標準"));
    EXPECT_EQ(frame->GetViewBar()->windowTitle(), QStringLiteral("表示"));
    EXPECT_EQ(BarIds(frame->GetStandardBar()),
              (std::vector<int>{57600, 57601, 32775, 0, 32790, 32781, 0, 32779, 57664}));
    EXPECT_EQ(BarIds(frame->GetViewBar()),
              (std::vector<int>{32772, 32773, 0, 32804, 32802, 0, 32786, 32803}));
    EXPECT_EQ(frame->FindAction(ID_ZOOM_IN)->toolTip(), QStringLiteral("拡大"));
    EXPECT_EQ(frame->FindAction(ID_ZOOM_IN)->statusTip(), QStringLiteral("断面図を拡大します"));

    // Both tool bars closed by the user come back.
    frame->GetStandardBar()->hide();
    frame->GetViewBar()->hide();
    // The show-toolbars command brings back both bars even when both were hidden.
    frame->FindAction(ID_SHOW_TOOLBARS)->trigger();
    EXPECT_TRUE(frame->GetStandardBar()->isVisible());
    EXPECT_TRUE(frame->GetViewBar()->isVisible());
}

// The soil table flag flips between 0 and 1 and the check mark follows it. Two triggers of the
// slice toggle return the slice setting to the system value.
TEST_F(MainFrameTest, ViewTogglesFlipTheDrawingSettings) {
    const int before = m->core->RefDraw().m_nShowStraParam;
    frame->FindAction(ID_SHOW_SOIL_TABLE)->trigger();
    EXPECT_EQ(m->core->RefDraw().m_nShowStraParam, before ? 0 : 1);
    EXPECT_EQ(frame->FindAction(ID_SHOW_SOIL_TABLE)->isChecked(), before == 0);
    frame->FindAction(ID_SHOW_SLICES)->trigger();
    frame->FindAction(ID_SHOW_SLICES)->trigger();
    EXPECT_EQ(m->core->RefDraw().m_nShowCriticalSlices, SystemManage::GetRefDraw().m_nShowCriticalSlices);
}

// Opening a stage disables the five bars and File New and Open, while the information pane stays
// enabled. The close runs only after Flush, then enables the bars, redraws the view, and records
// the message together with its wParam.
TEST_F(MainFrameTest, StageMessagesDisableAndEnableTheFiveBars) {
    m->stage->available = {
        UM_CMD_SIMPLE_LOAD_OPEN, UM_CMD_SIMPLE_LOAD_CLOSE,          UM_CMD_CALC_ARC_OPEN,
        UM_CMD_CALC_ARC_CLOSE,   UM_CMD_SUB_CALC_ARC_PASSLINE_OPEN, UM_CMD_SUB_CALC_ARC_PASSLINE_CLOSE};
    m->stage->results[UM_CMD_SIMPLE_LOAD_CLOSE] = 1;
    frame->SendMessage(UM_CMD_SIMPLE_LOAD_OPEN);
    for (QWidget* w : StageBars())
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(frame->GetInfoPane()->isEnabled());
    EXPECT_FALSE(frame->FindAction(ID_FILE_NEW)->isEnabled());
    EXPECT_FALSE(frame->FindAction(ID_FILE_OPEN)->isEnabled());

    // The close runs once the stage's own handler has returned.
    const int redraws = frame->GetView()->GetRedrawCount();
    frame->SendMessage(UM_CMD_SIMPLE_LOAD_CLOSE, 1, 0);
    // Just after the close is sent, before Flush, the bars are still disabled because the close
    // has not run yet.
    EXPECT_FALSE(frame->menuBar()->isEnabled());
    Flush();
    for (QWidget* w : StageBars())
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(frame->FindAction(ID_FILE_NEW)->isEnabled());
    EXPECT_GT(frame->GetView()->GetRedrawCount(), redraws);
    ASSERT_EQ(m->stage->calls.size(), 2u);
    EXPECT_EQ(m->stage->calls[1], std::make_pair(static_cast<int>(UM_CMD_SIMPLE_LOAD_CLOSE), uintptr_t{1}));

    // A sub-stage's close leaves the bars disabled until its parent closes.
    frame->SendMessage(UM_CMD_CALC_ARC_OPEN);
    frame->SendMessage(UM_CMD_SUB_CALC_ARC_PASSLINE_OPEN);
    frame->SendMessage(UM_CMD_SUB_CALC_ARC_PASSLINE_CLOSE, 1, 1);
    Flush();
    EXPECT_FALSE(frame->menuBar()->isEnabled());
    frame->SendMessage(UM_CMD_CALC_ARC_CLOSE, 0, 0);
    Flush();
    EXPECT_TRUE(frame->menuBar()->isEnabled());

    // A stage that the library does not have yet changes nothing.
    m->stage->calls.clear();
    frame->SendMessage(UM_CMD_CALC_LIQUID_OPEN);
    EXPECT_TRUE(frame->menuBar()->isEnabled());
    EXPECT_TRUE(m->stage->calls.empty());
}

// For every entry of the stage table and results 0 and 1, the bar state follows the entry's kind.
// Open disables, OpenIfZero disables only when the stage returns 0, and Close or SubClose (with
// lParam 0) enables. Other kinds, CloseKeepBars included, keep the state set before the message.
TEST_F(MainFrameTest, EveryStageMessageFollowsItsKind) {
    int count = 0;
    const StageMessage* table = GetStageMessages(&count);
    for (int i = 0; i < count; ++i) {
        const StageMessage& e = table[i];
        for (long result : {0L, 1L}) {
            // The trace names the command, the message's offset from WM_APP and the stage result,
            // so a failure points to its table row.
            SCOPED_TRACE(testing::Message() << e.command << " " << e.message - WM_APP << " -> " << result);
            m->stage->available = {e.message};
            m->stage->results[e.message] = result;
            m->stage->calls.clear();
            // Close kinds start inside an open stage.
            const bool closing = e.kind == StageKind::Close || e.kind == StageKind::SubClose ||
                                 e.kind == StageKind::CloseKeepBars;
            // Close kinds start with the bars disabled and the rest with them enabled, so each
            // kind's change, or its absence, can be seen.
            if (closing)
                frame->DisableBars();
            else
                frame->EnableBars();
            const int redraws = frame->GetView()->GetRedrawCount();
            frame->SendMessage(e.message, 1, 0);
            Flush();
            ASSERT_EQ(m->stage->calls.size(), 1u);
            bool disabled = closing;
            switch (e.kind) {
                case StageKind::Open:
                    disabled = true;
                    break;
                case StageKind::OpenIfZero:
                    disabled = result == 0;
                    break;
                case StageKind::Close:
                case StageKind::SubClose:  // lParam 0: a top-level close
                    disabled = false;
                    break;
                default:
                    break;
            }
            EXPECT_EQ(frame->AreBarsDisabled(), disabled);
            EXPECT_EQ(frame->menuBar()->isEnabled(), !disabled);
            // A redraw is expected when the entry always redraws, or when the stage returned
            // non-zero and the entry redraws on success; the result kinds are left out of this
            // check.
            const bool redraw = (e.after & AfterRedrawAlways) || (result != 0 && (e.after & AfterRedraw));
            if (e.kind != StageKind::ResultNormal && e.kind != StageKind::ResultBentonite) {
                EXPECT_EQ(frame->GetView()->GetRedrawCount() > redraws, redraw);
            }
        }
    }
    // The last row may leave the bars disabled; they are enabled again before TearDown.
    frame->EnableBars();
}

// The stage library deletes the dialog when it handles the close, but the frame defers that close.
// The dialog must therefore still exist when accept() goes on to increment handled, and must be
// gone only after Flush. QPointer becomes null once the dialog is deleted.
TEST_F(MainFrameTest, AStageThatClosesItselfIsDeletedAfterItsHandler) {
    // A modeless stage whose OK handler sends its close message and still uses itself afterwards.
    struct Stage : QDialog {
        CMainFrame* frame = nullptr;
        int handled = 0;
        void accept() override {
            frame->SendMessage(UM_CMD_SIMPLE_LOAD_CLOSE, 1, 0);
            ++handled;
        }
    };
    QPointer<Stage> dialog = new Stage;
    dialog->frame = frame;
    m->stage->available = {UM_CMD_SIMPLE_LOAD_OPEN, UM_CMD_SIMPLE_LOAD_CLOSE};
    // onRun is called for each stage message that runs, which is where the close deletes the
    // dialog.
    m->stage->onRun = [&](int id) {
        if (id == UM_CMD_SIMPLE_LOAD_CLOSE) delete dialog.data();
    };
    frame->SendMessage(UM_CMD_SIMPLE_LOAD_OPEN);
    dialog->accept();
    ASSERT_FALSE(dialog.isNull());
    EXPECT_EQ(dialog->handled, 1);
    Flush();
    EXPECT_TRUE(dialog.isNull());
    EXPECT_TRUE(frame->menuBar()->isEnabled());
}

// Calls through the core's host reach the frame: status text to the information pane, the draw
// pattern to both the core and the pane, RedrawNow to the view, and PumpWaitingMessages to the
// event loop.
TEST_F(MainFrameTest, CoreHostReachesTheFrame) {
    GetQuorHost().SetStatusText(L"円弧 12/40");
    EXPECT_EQ(frame->GetInfoPane()->GetStatusText(), QStringLiteral("円弧 12/40"));
    GetQuorHost().SelectDrawPattern(2);
    EXPECT_EQ(m->core->GetShownPattern(), 2);
    EXPECT_EQ(frame->GetInfoPane()->GetSelectedPattern(), 2);
    const int redraws = frame->GetView()->GetRedrawCount();
    GetQuorHost().RedrawNow();
    EXPECT_GT(frame->GetView()->GetRedrawCount(), redraws);
    bool pumped = false;
    // A zero-delay timer fires only when events are processed, so pumped shows that the host
    // processed them.
    QTimer::singleShot(0, [&] { pumped = true; });
    GetQuorHost().PumpWaitingMessages();
    EXPECT_TRUE(pumped);
}

// The progress of a calculation goes to the information pane; however long its text, the
// window keeps its size (the pane's least width once followed the text and widened the window).
TEST_F(MainFrameTest, AProgressTextLeavesTheWindowItsSize) {
    // The window is shown and flushed first so that its size and least size are those of a
    // laid-out window.
    frame->show();
    Flush();
    const QSize size = frame->size();
    const QSize least = frame->minimumSizeHint();
    std::wstring text;
    for (int i = 0; i < 4; ++i)
        text += L"1234 / 12500 : (X,Y,R) = (-123.4, 456.7, 89.0) を計算中... ";
    // wParam 99 with a pointer to the text in lParam shows "処理中： " followed by the text; the text
    // is four copies of a long progress line.
    frame->SendMessage(UM_STATUS_TEXT, 99, reinterpret_cast<intptr_t>(&text));
    Flush();
    EXPECT_EQ(frame->GetInfoPane()->GetStatusText(),
              QStringLiteral("処理中： ") + QString::fromStdWString(text));
    EXPECT_EQ(frame->minimumSizeHint(), least);
    EXPECT_EQ(frame->size(), size);
    // When QUOR_GRAB_DIR is set, a picture of the window is saved for inspection; the checks do
    // not depend on it.
    if (!qEnvironmentVariableIsEmpty("QUOR_GRAB_DIR"))
        frame->grab().save(qEnvironmentVariable("QUOR_GRAB_DIR") + QStringLiteral("/MainFrameProgress.png"));
    // wParam 0 clears the progress text, after which the size must still be unchanged.
    frame->SendMessage(UM_STATUS_TEXT, 0, 0);
    Flush();
    EXPECT_EQ(frame->size(), size);
}

TEST_F(MainFrameTest, CaseAndDisplayMessages) {
    // Clearing an unused case leaves the document unmodified; a used one marks it.
    frame->SendMessage(UM_CASE_CLEAR);
    EXPECT_FALSE(m->core->IsModify());
    m->core->GetCase(0).used = true;
    frame->SendMessage(UM_CASE_CLEAR);
    EXPECT_TRUE(m->core->IsModify());
    EXPECT_FALSE(m->core->GetCase(0).used);

    frame->SendMessage(UM_CASE_SELECT, 4);
    EXPECT_EQ(m->core->GetActiveIndex(), 4);
    EXPECT_EQ(frame->GetCasePane()->GetCaseDlg()->GetSelectedCase(), 4);
    // Index 20 is out of range and is ignored, so case 4 stays active.
    frame->SendMessage(UM_CASE_SELECT, 20);
    EXPECT_EQ(m->core->GetActiveIndex(), 4);

    // Pattern 9 under a standard of five patterns: the list shows the fifth, the case keeps 9.
    frame->SendMessage(UM_DRAW_CONDITION, 9);
    EXPECT_EQ(frame->GetInfoPane()->GetSelectedPattern(), 4);
    EXPECT_EQ(m->core->GetShownPattern(), 9);

    // wParam 0 with lParam 1 sets the draw mode of both result keys, 0 and 1, to 1.
    frame->SendMessage(UM_RESULT_DRAW_MODE, 0, 1);
    EXPECT_EQ(m->core->GetResultDrawMode(0), 1);
    EXPECT_EQ(m->core->GetResultDrawMode(1), 1);

    const std::wstring text = L"計算中";
    frame->SendMessage(UM_STATUS_TEXT, 99, reinterpret_cast<intptr_t>(&text));
    EXPECT_EQ(frame->GetInfoPane()->GetStatusText(), QStringLiteral("処理中： 計算中"));
    // Code 98 with no text leaves the previous text. Codes 2 and 3 show the upstream or downstream
    // sort label with a water case name, code 7 keeps the downstream label, and code 0 resets the
    // pane to a single space.
    frame->SendMessage(UM_STATUS_TEXT, 98, 0);
    EXPECT_EQ(frame->GetInfoPane()->GetStatusText(), QStringLiteral("処理中： 計算中"));
    frame->SendMessage(UM_STATUS_TEXT, 2, 1);
    EXPECT_EQ(frame->GetInfoPane()->GetStatusText(),
              QStringLiteral("処理中： ソート上流側 | ") + QString::fromStdWString(GetWaterCaseName(0, 1)));
    frame->SendMessage(UM_STATUS_TEXT, 3, 0);
    EXPECT_TRUE(frame->GetInfoPane()->GetStatusText().contains(QStringLiteral("ソート下流側 | ")));
    frame->SendMessage(UM_STATUS_TEXT, 7, reinterpret_cast<intptr_t>(&text));
    EXPECT_TRUE(frame->GetInfoPane()->GetStatusText().contains(QStringLiteral("ソート下流側 | ")));
    frame->SendMessage(UM_STATUS_TEXT, 0, 0);
    EXPECT_EQ(frame->GetInfoPane()->GetStatusText(), QStringLiteral(" "));

    // The result stage hands its draw mode to the other key.
    m->stage->available = {UM_CMD_CALC_RESULT};
    m->core->SetResultDrawMode(0, 0);
    m->core->SetResultDrawMode(1, 1);
    frame->SendMessage(UM_CMD_CALC_RESULT);
    EXPECT_EQ(m->core->GetResultDrawMode(1), 0);
    EXPECT_EQ(frame->GetInfoPane()->GetDrawMode(), 0);
}

// With no OK answer queued, the switch question is declined: the model stays 0 and nothing runs. A
// queued true switches to the detailed model, marks the document, updates the flow pane, and then
// runs the import.
TEST_F(MainFrameTest, ImportOffersTheDetailedModelFirst) {
    // ID_IMPORT_CAD is not listed as available, so it stays disabled after the update.
    m->stage->available = {ID_IMPORT_XML, ID_EXPORT_XML};
    frame->UpdateCommandStates();
    EXPECT_TRUE(frame->FindAction(ID_IMPORT_XML)->isEnabled());
    EXPECT_FALSE(frame->FindAction(ID_IMPORT_CAD)->isEnabled());

    frame->FindAction(ID_IMPORT_XML)->trigger();
    ASSERT_EQ(m->dialogs.questions.size(), 1u);
    EXPECT_EQ(m->dialogs.questions[0], QStringLiteral("この機能は、「詳細地形モデル」の場合だけ有効です。"
                                                      "モデルを詳細地形モデルに切り替えますか？"));
    EXPECT_EQ(m->core->GetTerrainModel(), 0);
    EXPECT_TRUE(m->stage->calls.empty());

    m->dialogs.okAnswers.push_back(true);
    frame->FindAction(ID_IMPORT_XML)->trigger();
    EXPECT_EQ(m->core->GetTerrainModel(), 1);
    EXPECT_TRUE(m->core->IsModify());
    EXPECT_EQ(frame->GetFlowPane()->GetTerrainModel(), 1);
    ASSERT_EQ(m->stage->calls.size(), 1u);
    EXPECT_EQ(m->stage->calls[0].first, ID_IMPORT_XML);

    // With the detailed model the import runs at once; an export never asks.
    frame->FindAction(ID_IMPORT_XML)->trigger();
    frame->FindAction(ID_EXPORT_XML)->trigger();
    // Two questions in all means the third import asked nothing; three calls are the second
    // import, the third import and the export.
    EXPECT_EQ(m->dialogs.questions.size(), 2u);
    EXPECT_EQ(m->stage->calls.size(), 3u);
}

// The Brevalt import cannot read its files: it refuses (in the stage library) without first
// switching the case to the detailed model.
TEST_F(MainFrameTest, BrevaltImportRefusesWithoutSwitchingTheModel) {
    m->stage->available = {ID_IMPORT_QKS};
    frame->UpdateCommandStates();
    frame->FindAction(ID_IMPORT_QKS)->trigger();
    EXPECT_TRUE(m->dialogs.questions.empty());
    EXPECT_EQ(m->core->GetTerrainModel(), 0);
    EXPECT_FALSE(m->core->IsModify());
    ASSERT_EQ(m->stage->calls.size(), 1u);
    EXPECT_EQ(m->stage->calls[0].first, ID_IMPORT_QKS);
}

// The mouse help message opens one window and the next message closes it; OnClose also clears the
// instance. Flush between rounds lets the closed window be deleted before another is opened.
TEST_F(MainFrameTest, MouseHelpTogglesOneWindow) {
    frame->SendMessage(UM_MOUSE_HELP);
    ASSERT_NE(CRefMouseUseDlg::GetInstance(), nullptr);
    EXPECT_EQ(CRefMouseUseDlg::GetInstance()->windowTitle(), QStringLiteral("マウスの操作方法"));
    frame->SendMessage(UM_MOUSE_HELP);
    EXPECT_EQ(CRefMouseUseDlg::GetInstance(), nullptr);
    Flush();
    frame->SendMessage(UM_MOUSE_HELP);
    CRefMouseUseDlg* help = CRefMouseUseDlg::GetInstance();
    ASSERT_NE(help, nullptr);
    help->OnClose();
    EXPECT_EQ(CRefMouseUseDlg::GetInstance(), nullptr);
    Flush();
    frame->SendMessage(UM_MOUSE_HELP);
    EXPECT_NE(CRefMouseUseDlg::GetInstance(), nullptr);
}

// After Save As, the title shows the path, the file heads the recent list and becomes the last
// file, and the status starts with "保存完了 (". New clears the cases, and opening the saved file
// restores them without any message.
TEST_F(MainFrameTest, SaveThenOpenGivesTheSameBytes) {
    Edit(L"堤体 A");
    m->core->GetCase(2).title = L"下流側";
    const QString path = Path(QStringLiteral("dam.quo3"));
    SaveAs(path);
    EXPECT_FALSE(m->core->IsModify());
    EXPECT_EQ(frame->windowTitle(), path + QStringLiteral(" - クオル Version3"));
    EXPECT_EQ(CRecentFiles::Entry(0), path);
    EXPECT_EQ(SystemManage::GetLastFile(), path.toStdWString());
    EXPECT_TRUE(frame->GetInfoPane()->GetStatusText().startsWith(QStringLiteral("保存完了 (")));
    const QByteArray saved = FileBytes(path);
    ASSERT_FALSE(saved.isEmpty());

    frame->OnFileNew();
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("無題 - クオル Version3"));
    EXPECT_EQ(m->core->GetCaseTitle(0), L"");

    m->dialogs.openPaths.push_back(path);
    frame->OnFileOpen();
    // The folder ends in a separator, so the dialog never takes its last name for a file name.
    EXPECT_EQ(m->dialogs.folders.back(), Path(QString()));
    EXPECT_EQ(m->core->GetCaseTitle(0), L"堤体 A");
    EXPECT_EQ(m->core->GetCaseTitle(2), L"下流側");
    EXPECT_EQ(frame->windowTitle(), path + QStringLiteral(" - クオル Version3"));
    EXPECT_TRUE(m->dialogs.messages.empty());

    // Saving the opened document writes it again byte for byte, in place.
    ASSERT_TRUE(frame->OnFileSave());
    EXPECT_EQ(m->dialogs.saveNames.size(), 1u);
    EXPECT_EQ(FileBytes(path), saved);
}

// A document with an unsaved edit stays loaded, titled and modified when the file opened after it
// is too new, foreign or damaged. Each refusal gives one warning with the product caption and
// leaves the recent list holding only the kept file.
TEST_F(MainFrameTest, RefusedFilesKeepTheOpenDocument) {
    Edit(L"残すケース");
    const QString kept = Path(QStringLiteral("kept.quo3"));
    SaveAs(kept);
    m->core->GetCase(1).title = L"未保存の入力";
    m->core->MarkActiveCaseModified();

    // The too-new file is built in the writer's layout with version 38; the foreign one holds only
    // a wrong magic and a version.
    CArchive newer;
    newer << std::wstring(kDocumentMagic) << int32_t{38};
    CStandInDocumentCore().StoreCore(newer, 38);
    ASSERT_TRUE(newer.SaveToFile(Path(QStringLiteral("v38.quo3")).toStdString()));
    CArchive foreign;
    foreign << std::wstring(L"SOMEONE_ELSES_DOC") << int32_t{37};
    ASSERT_TRUE(foreign.SaveToFile(Path(QStringLiteral("other.quo3")).toStdString()));
    QFile::copy(QStringLiteral(QUOR_APP_TEST_DATA_DIR "/damaged/case_cut.quo3"),
                Path(QStringLiteral("cut.quo3")));

    struct Row {
        const char* name;
        std::wstring message;
    } rows[] = {
        {"v38.quo3",
         L"このファイルは、このバージョンの「クオル」で対応できません。\n\nDATA_VER = 28 , MAX_VER = 27"},
        {"other.quo3", L"このファイルは「クオル」のものではありません。"},
        {"cut.quo3", DocumentText::kDamaged + Path(QStringLiteral("cut.quo3")).toStdWString()},
    };
    for (const Row& r : rows) {
        m->dialogs.messages.clear();
        // No answers the save question, so the open goes ahead without saving, and the unsaved
        // edit must survive the refusal.
        m->dialogs.answers.push_back(IFrameDialogs::No);
        m->dialogs.openPaths.push_back(Path(QString::fromUtf8(r.name)));
        // A status text set before the open must be cleared by the refused open.
        GetQuorHost().SetStatusText(L"処理中： 読込み");
        frame->OnFileOpen();
        // No earlier work is still shown as going on.
        EXPECT_EQ(frame->GetInfoPane()->GetStatusText(), QStringLiteral(" ")) << r.name;
        ASSERT_EQ(m->dialogs.messages.size(), 1u) << r.name;
        EXPECT_EQ(m->dialogs.messages[0].text.toStdWString(), r.message) << r.name;
        EXPECT_EQ(m->dialogs.messages[0].caption, QStringLiteral("クオル"));
        EXPECT_EQ(m->dialogs.messages[0].icon, IFrameDialogs::Warning);
        EXPECT_EQ(m->core->GetCaseTitle(0), L"残すケース") << r.name;
        EXPECT_EQ(m->core->GetCaseTitle(1), L"未保存の入力") << r.name;
        EXPECT_TRUE(m->core->IsModify()) << r.name;
        EXPECT_EQ(frame->windowTitle(), kept + QStringLiteral(" - クオル Version3")) << r.name;
    }
    EXPECT_EQ(CRecentFiles::Read(), QStringList{kept});
}

// The manual path is built from the module folder, and the message shows it with native
// separators. The About dialog's readme button, found by its object name, reports the missing
// readme in the same way.
TEST_F(MainFrameTest, MissingHelpFilesAreSaid) {
    // The test program's folder holds no manual.
    const QString manual =
        QString::fromStdWString(GetModuleFolder()) + QStringLiteral("SystemData/manual.pdf");
    ASSERT_FALSE(QFileInfo::exists(manual));
    frame->FindAction(ID_HELP_MANUAL)->trigger();
    ASSERT_EQ(m->dialogs.messages.size(), 1u);
    EXPECT_EQ(m->dialogs.messages[0].text,
              QStringLiteral("「manual.pdf」が見つかりません。\n") + QDir::toNativeSeparators(manual));
    EXPECT_EQ(m->dialogs.messages[0].icon, IFrameDialogs::Warning);

    CAboutDlg about(frame, &m->dialogs);
    ASSERT_FALSE(QFileInfo::exists(CAboutDlg::ReadmePath()));
    about.findChild<QPushButton*>(QStringLiteral("button1051"))->click();
    ASSERT_EQ(m->dialogs.messages.size(), 2u);
    EXPECT_TRUE(m->dialogs.messages[1].text.startsWith(QStringLiteral("「Readme.txt」が見つかりません。")));
    // The tool tip of the About item promises the copyright: the dialog shows it.
    EXPECT_TRUE(
        about.findChild<QLabel*>(QStringLiteral("copyright"))->text().contains(QStringLiteral("Copyright")));
}

// An item of a menu of the menu bar, by the texts the engineer reads.
QAction* MenuItem(CMainFrame* frame, const QString& menu, const QString& item) {
    for (QAction* top : frame->menuBar()->actions()) {
        if (top->menu() == nullptr || top->text() != menu) continue;
        for (QAction* a : top->menu()->actions())
            if (a->text() == item) return a;
    }
    return nullptr;
}

// The manual that no program on the desktop opens is said, with the product's caption, the file's
// name and its full path, once the desktop has answered; one that a program took is not.
TEST(MainFrameHelp, AManualNoProgramOpensIsSaidWithItsPlace) {
    ResetTestProfile();
    QTemporaryDir dir;
    const QString manual = dir.path() + QStringLiteral("/SystemData/manual.pdf");
    ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/SystemData")));
    {
        QFile file(manual);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4\n");
    }
    for (bool opened : {false, true}) {
        SCOPED_TRACE(opened);
        StartedApp started({QStringLiteral("Quor"), QStringLiteral("-nologo")}, manual);
        ASSERT_TRUE(started.started);
        QAction* item = MenuItem(started.app->GetMainFrame(), QStringLiteral("ヘルプ(&H)"),
                                 QStringLiteral("取り扱い説明書 (PDF)"));
        ASSERT_NE(item, nullptr);
        ASSERT_TRUE(item->isEnabled());
        item->trigger();
        ASSERT_EQ(started.dialogs.openedFiles, std::vector<QString>{manual});
        EXPECT_TRUE(started.dialogs.messages.empty());  // the desktop has not answered yet
        started.dialogs.openAnswers[0](opened);
        if (opened) {
            EXPECT_TRUE(started.dialogs.messages.empty());
            continue;
        }
        ASSERT_EQ(started.dialogs.messages.size(), 1u);
        EXPECT_EQ(started.dialogs.messages[0].caption, QStringLiteral("クオル"));
        EXPECT_EQ(
            started.dialogs.messages[0].text,
            QStringLiteral(
                "「manual.pdf」を開けませんでした。このファイルを表示できるプログラムが見つかりません。\n"
                "ファイルは次の場所にあります。\n") +
                QDir::toNativeSeparators(manual));
        EXPECT_EQ(started.dialogs.messages[0].icon, IFrameDialogs::Warning);
    }
}

// Cancel keeps the document. Yes with no save path queued cancels the save dialog, so New does not
// go ahead and the save dialog is seen with the ".quo3" filter.
TEST_F(MainFrameTest, DiscardQuestionStopsWhenTheSaveDoesNot) {
    Edit(L"大事な入力");
    // Cancel keeps everything.
    m->dialogs.answers.push_back(IFrameDialogs::Cancel);
    frame->OnFileNew();
    ASSERT_EQ(m->dialogs.questions.size(), 1u);
    EXPECT_EQ(m->dialogs.questions[0], QStringLiteral("データの内容が更新されています。保存しますか？"));
    EXPECT_EQ(m->core->GetCaseTitle(0), L"大事な入力");

    // Yes, then the save dialog cancelled: the new document does not come.
    m->dialogs.answers.push_back(IFrameDialogs::Yes);
    frame->OnFileNew();
    EXPECT_EQ(m->core->GetCaseTitle(0), L"大事な入力");
    EXPECT_EQ(m->dialogs.filters.back(), QStringLiteral("クオル Ver3 ファイル (*.quo3)|*.quo3||"));

    // Yes, then a save that fails: the message, and the document stays.
    m->dialogs.answers.push_back(IFrameDialogs::Yes);
    m->dialogs.savePaths.push_back(Path(QStringLiteral("no/such/folder/x.quo3")));
    m->dialogs.openPaths.push_back(Path(QStringLiteral("whatever.quo3")));
    frame->OnFileOpen();
    ASSERT_EQ(m->dialogs.messages.size(), 1u);
    EXPECT_EQ(m->dialogs.messages[0].text, QStringLiteral("File Save Failed."));
    EXPECT_EQ(m->dialogs.openPaths.size(), 1u);
    m->dialogs.openPaths.clear();
    EXPECT_EQ(m->core->GetCaseTitle(0), L"大事な入力");
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("無題 - クオル Version3"));

    // The close of the program stops the same way.
    m->dialogs.answers.push_back(IFrameDialogs::Yes);
    QCloseEvent close;
    QApplication::sendEvent(frame, &close);
    EXPECT_FALSE(close.isAccepted());

    // Yes with a good save goes on; the question then names the file.
    const QString path = Path(QStringLiteral("saved.quo3"));
    m->dialogs.answers.push_back(IFrameDialogs::Yes);
    m->dialogs.savePaths.push_back(path);
    frame->OnFileNew();
    EXPECT_EQ(m->core->GetCaseTitle(0), L"");
    EXPECT_TRUE(QFile::exists(path));
    m->dialogs.openPaths.push_back(path);
    frame->OnFileOpen();
    EXPECT_EQ(m->core->GetCaseTitle(0), L"大事な入力");
    Edit(L"変更");
    // No discards the edit, so the new document comes without saving.
    m->dialogs.answers.push_back(IFrameDialogs::No);
    frame->OnFileNew();
    EXPECT_EQ(m->dialogs.questions.back(), QStringLiteral("ファイル ") + path +
                                               QStringLiteral(" は、内容が更新されています。保存しますか？"));
    EXPECT_EQ(m->core->GetCaseTitle(0), L"");
}

// A version 30 ".quo2" file opens with the old-version notice as an information message.
TEST_F(MainFrameTest, OlderDocumentsAreSavedUnderANewName) {
    CStandInDocumentCore old;
    old.GetCase(0).title = L"旧版";
    CArchive ar;
    ar << std::wstring(kDocumentMagic) << int32_t{30};
    old.StoreCore(ar, 30);
    const QString oldPath = Path(QStringLiteral("old.quo2"));
    ASSERT_TRUE(ar.SaveToFile(oldPath.toStdString()));
    const QByteArray oldBytes = FileBytes(oldPath);

    m->dialogs.openPaths.push_back(oldPath);
    frame->OnFileOpen();
    ASSERT_EQ(m->dialogs.messages.size(), 1u);
    EXPECT_EQ(m->dialogs.messages[0].text.toStdWString(), DocumentText::kOldVersion);
    EXPECT_EQ(m->dialogs.messages[0].icon, IFrameDialogs::Information);
    EXPECT_EQ(m->core->GetCaseTitle(0), L"旧版");

    // Save goes through Save As, which proposes the ".quo3" name; cancelled, nothing is written.
    EXPECT_FALSE(frame->OnFileSave());
    EXPECT_EQ(m->dialogs.saveNames.back(), Path(QStringLiteral("old.quo3")));
    EXPECT_EQ(FileBytes(oldPath), oldBytes);
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("old.quo3"))));
}

// Each Save As puts its file at the head of the list, and a second entry enables the second recent
// item. Opening entry 1 opens a and moves it to the head.
TEST_F(MainFrameTest, RecentFilesAndDrops) {
    const QString a = Path(QStringLiteral("a.quo3"));
    const QString b = Path(QStringLiteral("b.quo3"));
    Edit(L"A");
    SaveAs(a);
    Edit(L"B");
    SaveAs(b);
    EXPECT_EQ(CRecentFiles::Read(), (QStringList{b, a}));
    EXPECT_TRUE(frame->FindAction(ID_FILE_MRU_FIRST + 1)->isEnabled());

    frame->OnRecentFile(1);
    EXPECT_EQ(m->core->GetCaseTitle(0), L"A");
    EXPECT_EQ(CRecentFiles::Read(), (QStringList{a, b}));

    // A recent file that is gone: the message and the entry leaves the list.
    QFile::remove(b);
    frame->OnRecentFile(1);
    ASSERT_EQ(m->dialogs.messages.size(), 1u);
    EXPECT_EQ(m->dialogs.messages[0].text, QStringLiteral("このファイルを開くことができません。\n\n") + b);
    EXPECT_EQ(CRecentFiles::Read(), QStringList{a});
    EXPECT_EQ(m->core->GetCaseTitle(0), L"A");

    // A drop of a missing file says so; a drop of several opens the first.
    frame->OnDropFiles({Path(QStringLiteral("gone.quo3"))});
    ASSERT_EQ(m->dialogs.messages.size(), 2u);
    EXPECT_EQ(m->dialogs.messages[1].text,
              QStringLiteral("このファイルを開くことができません。\n\n") + Path(QStringLiteral("gone.quo3")));
    Edit(L"C");
    const QString c = Path(QStringLiteral("c.quo3"));
    SaveAs(c);
    frame->OnFileNew();
    frame->OnDropFiles({a, c});
    EXPECT_EQ(m->core->GetCaseTitle(0), L"A");
    EXPECT_EQ(frame->windowTitle(), a + QStringLiteral(" - クオル Version3"));
}

// Surrounding spaces in the command line argument are trimmed before opening, and GetDocFileName
// returns only the file name. A missing file gives the can't-open message and leaves the window
// untitled.
TEST(MainFrameStart, CommandLineDocumentIsOpened) {
    ResetTestProfile();
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/cmd.quo3");
    CStandInDocumentCore doc;
    doc.GetCase(0).title = L"コマンドライン";
    std::wstring message;
    ASSERT_TRUE(WriteDocumentFile(doc, path.toStdWString(), &message));

    StartedApp started({QStringLiteral("Quor"), QStringLiteral("-nologo"),
                        QStringLiteral("  ") + path + QStringLiteral(" ")});
    ASSERT_TRUE(started.started);
    EXPECT_EQ(started.core->GetCaseTitle(0), L"コマンドライン");
    EXPECT_EQ(started.app->GetMainFrame()->windowTitle(), path + QStringLiteral(" - クオル Version3"));
    EXPECT_EQ(started.app->GetDocFileName(), L"cmd.quo3");

    StartedApp missing(
        {QStringLiteral("Quor"), QStringLiteral("-nologo"), dir.path() + QStringLiteral("/none.quo3")});
    ASSERT_TRUE(missing.started);
    ASSERT_EQ(missing.dialogs.messages.size(), 1u);
    EXPECT_EQ(missing.dialogs.messages[0].text, QStringLiteral("このファイルを開くことができません。\n\n") +
                                                    dir.path() + QStringLiteral("/none.quo3"));
    EXPECT_EQ(missing.app->GetMainFrame()->windowTitle(), QStringLiteral("無題 - クオル Version3"));
}

// A thread count of 1 in the profile is used as given; after the profile is reset the count is 0.
TEST(MainFrameStart, SearchThreadsComeFromTheProfile) {
    ResetTestProfile();
    QSettings().setValue(QStringLiteral("Search/Threads"), 1);
    {
        StartedApp one;
        ASSERT_TRUE(one.started);
        EXPECT_EQ(GetSearchThreadCount(), 1);
    }
    ResetTestProfile();
    {
        StartedApp every;
        ASSERT_TRUE(every.started);
        EXPECT_EQ(GetSearchThreadCount(), 0);
    }
}

// With the flag off, no splash is created and hiding does nothing. With it on, a second show
// reuses the first window, its size is that of the splash bitmap, and hiding clears the instance.
TEST(SplashWindow, OneWindowAndOnlyWhenAsked) {
    CSplashWnd::c_bShowSplashWnd = false;
    CSplashWnd::ShowSplashScreen(nullptr);
    EXPECT_EQ(CSplashWnd::GetSplashWnd(), nullptr);
    CSplashWnd::HideSplashScreen();

    CSplashWnd::c_bShowSplashWnd = true;
    CSplashWnd::ShowSplashScreen(nullptr);
    CSplashWnd* first = CSplashWnd::GetSplashWnd();
    ASSERT_NE(first, nullptr);
    CSplashWnd::ShowSplashScreen(nullptr);
    EXPECT_EQ(CSplashWnd::GetSplashWnd(), first);
    EXPECT_EQ(first->size(), CSplashWnd::LoadSplashBitmap().size());
    CSplashWnd::HideSplashScreen();
    EXPECT_EQ(CSplashWnd::GetSplashWnd(), nullptr);
    Flush();
}

// WaitProcessingEvents(60) lasts at least 60 ms while still processing events, so a 10 ms timer
// fires during the wait.
TEST(SplashWindow, StartWaitKeepsEventsMoving) {
    bool fired = false;
    QTimer::singleShot(10, [&] { fired = true; });
    QElapsedTimer clock;
    clock.start();
    WaitProcessingEvents(60);
    EXPECT_GE(clock.elapsed(), 60);
    EXPECT_TRUE(fired);
}

// Even when the sub-stage closes with result 1, lParam 1 keeps the bars disabled until the parent
// closes with lParam 0.
TEST_F(MainFrameTest, ASubStageCloseKeepsTheBarsDisabledUntilItsParentCloses) {
    m->stage->available = {UM_CMD_CALC_ARC_OPEN, UM_CMD_CALC_ARC_CLOSE, UM_CMD_SUB_CALC_ARC_PASSLINE_OPEN,
                           UM_CMD_SUB_CALC_ARC_PASSLINE_CLOSE};
    frame->SendMessage(UM_CMD_CALC_ARC_OPEN);
    frame->SendMessage(UM_CMD_SUB_CALC_ARC_PASSLINE_OPEN);
    frame->SendMessage(UM_CMD_SUB_CALC_ARC_PASSLINE_CLOSE, 1, 1);
    Flush();
    EXPECT_TRUE(frame->AreBarsDisabled());
    EXPECT_FALSE(frame->menuBar()->isEnabled());
    frame->SendMessage(UM_CMD_CALC_ARC_CLOSE, 1, 0);
    Flush();
    EXPECT_FALSE(frame->AreBarsDisabled());
    EXPECT_TRUE(frame->menuBar()->isEnabled());
}

// Inside the run, a close answered No leaves the calculation running; a close answered Yes
// requests both a stop and a close but keeps the window visible. After the run, TakeAfterClose
// hands back the close that was held, and calling it hides the frame.
TEST_F(MainFrameTest, ClosingDuringACalculationAsksStopsItAndClosesAfterwards) {
    CPrmResult result;
    CCalcRun run(result, frame);
    bool stillOpen = false;
    run.Run([&] {
        // No: the run goes on and the program stays.
        m->dialogs.answers.push_back(IFrameDialogs::No);
        frame->close();
        EXPECT_FALSE(run.IsStopRequested());
        // Yes: the run stops; the program is not closed under it.
        m->dialogs.answers.push_back(IFrameDialogs::Yes);
        frame->close();
        stillOpen = frame->isVisible();
        EXPECT_TRUE(run.IsStopRequested());
        EXPECT_TRUE(run.IsCloseRequested());
    });
    ASSERT_EQ(m->dialogs.questions.size(), 2u);
    EXPECT_EQ(m->dialogs.questions[0],
              QStringLiteral("計算中です。計算を中止してプログラムを終了しますか？"));
    EXPECT_TRUE(stillOpen);
    // The stage that ran it hands the close on once it is gone; the frame then closes as usual.
    std::function<void()> close = run.TakeAfterClose();
    ASSERT_TRUE(static_cast<bool>(close));
    close();
    EXPECT_FALSE(frame->isVisible());
}

}  // namespace mainframetest
