// The result stage on a case: its tabs and summary, the run behind the progress window with its
// cancel and the program's close, the refused run of invalid input, the lists it leaves, the
// note under the summary before and after a run, and the view's search area during a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include "core/base/HostInterface.h"
#include "core/base/NumericValues.h"
#include "core/base/TextHelpers.h"
#include "core/case/CCase.h"
#include "core/case/CDocumentFile.h"
#include "core/geometry/CDPoly.h"
#include "core/model/CPrmGrid.h"
#include "core/model/CPrmSoil.h"
#include "core/model/CReg.h"
#include "core/results/CProgressInfo.h"
#include "core/results/CResultShowKey.h"
#include "core/results/SlipSearch.h"
#include "core/stability/CPrmArc.h"
#include "platform/RecordingDevice.h"
#include "stage/commands/CErrorListDlg.h"
#include "stage/commands/CManageStage.h"
#include "stage/commands/CSubProgressDlg.h"
#include "stage/commands/StageIds.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/NumberText.h"
#include "stage/controls/TableLook.h"
#include "stage/results/CCalcRun.h"
#include "stage/results/CCmdResultBentoniteDlg.h"
#include "stage/results/CCmdResultChildDlg.h"
#include "stage/results/CCmdResultDlg.h"
#include "stage/results/CResultListGrid.h"
#include "tests/stage/FakeUiService.h"
#include "tests/stage/results/ResultStageFixture.h"

namespace ccmdresultdlgtest {

using namespace result_stage;

// Acts once from inside the run's event pump, then no more.
struct PumpAction {
    explicit PumpAction(std::function<void()> action) {
        CCalcRun::SetPumpHook([this, action] {
            if (done) return;
            done = true;
            action();
        });
    }
    ~PumpAction() { CCalcRun::SetPumpHook(nullptr); }
    bool done = false;
};

std::wstring Rounded(const CPrmResult& r, double fs, int digits) {
    return fs == UNDEF_VALUE ? std::wstring() : FormatFixed(r.m_Rounding.Round(fs, 163), digits);
}

TEST(CCmdResultDlg, OneTabAndOneSummaryColumnPerPatternOfTheStandard) {
    struct Case {
        int standard;
        int patterns;
        const wchar_t* lastShortName;
    };
    for (const Case& t : {Case{0, 5, L"液状化時"}, Case{1, 4, L"液状化時"}, Case{2, 7, L"液状化\n時"}}) {
        CManageCore core;
        core.InitCore();
        CCase* c = core.m_CaseArray.GetActiveCase();
        c->m_nUse = 1;
        c->m_PrmReference.m_nStandard = t.standard;
        SentMessages messages;
        CCmdResultDlg dlg(&core, nullptr, messages.Sender());
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("計算結果"));
        EXPECT_EQ(dlg.GetPatternCount(), t.patterns);
        EXPECT_EQ(dlg.Tabs()->count(), t.patterns);
        EXPECT_EQ(dlg.SummaryGrid()->GetMaxCols(), t.patterns);
        EXPECT_EQ(dlg.Tabs()->tabText(0).toStdWString(), GetWaterCaseName(t.standard, 0));
        EXPECT_EQ(GridGetText(dlg.SummaryGrid(), t.patterns, CSpreadGrid::HEADER), t.lastShortName);
        EXPECT_EQ(GridGetText(dlg.SummaryGrid(), CSpreadGrid::HEADER, 4), L"下流側 地震時");
        // Seven patterns take three quarters of the designed width.
        const int width = dlg.SummaryGrid()->columnWidth(0);
        EXPECT_EQ(width, t.standard == 2 ? 54 : 72);
        // Without results every list is empty and the slice information has nothing to show.
        EXPECT_EQ(dlg.GetPage(0)->Grid()->GetMaxRows(), 0);
        EXPECT_FALSE(dlg.Button(7174)->isEnabled());
        EXPECT_TRUE(dlg.StoppedMark()->isHidden());
    }
}

TEST(CCmdResultDlg, ReopensOnTheSavedTabAndSortOfEachStandard) {
    ReferenceDocument doc;
    CCase& c = *doc.theCase;
    c.m_PrmResult.m_nShowTab = 9;  // beyond the patterns: the last tab
    const int pair = CPrmResult::GetSortOffset(0) + 1;
    c.m_PrmResult.m_nSort[pair][CPrmResult::SORT_COLUMN] = 3;
    c.m_PrmResult.m_nSort[pair][CPrmResult::SORT_DIRECTION] = 1;
    SentMessages messages;
    {
        CCmdResultDlg dlg(&doc.core, &c, messages.Sender());
        EXPECT_EQ(dlg.GetCurrentPattern(), 4);
        EXPECT_EQ(dlg.Tabs()->currentIndex(), 4);
        EXPECT_EQ(c.m_PrmResult.m_ShowKey.pattern, 4);
        EXPECT_EQ(std::get<0>(messages.sent.front()), ResultMessage::UM_RESULT_CONDITION);
        EXPECT_EQ(std::get<1>(messages.sent.front()), 4u);
        EXPECT_EQ(dlg.GetPage(1)->GetSortColumn(), 3);
        EXPECT_EQ(dlg.GetPage(1)->GetSortMark(3), L"▼");
        dlg.Tabs()->setCurrentIndex(2);
        EXPECT_EQ(c.m_PrmCalc.m_nShowPattern, 2);
        dlg.GetPage(2)->OnHeaderClick(5, 0);
        dlg.accept();
    }
    EXPECT_EQ(c.m_PrmResult.m_nShowTab, 2);
    EXPECT_EQ(c.m_PrmResult.m_nSort[CPrmResult::GetSortOffset(0) + 2][CPrmResult::SORT_COLUMN], 5);
    EXPECT_EQ(c.m_PrmResult.m_nSort[CPrmResult::GetSortOffset(0) + 2][CPrmResult::SORT_DIRECTION], 0);
    EXPECT_EQ(c.m_PrmResult.m_ShowKey.side, -1);
    EXPECT_EQ(c.m_PrmResult.m_pShowPoint, nullptr);
    // Another standard keeps its own pairs.
    EXPECT_EQ(c.m_PrmResult.m_nSort[CPrmResult::GetSortOffset(1) + 2][CPrmResult::SORT_COLUMN], 12);
}

TEST(CCmdResultDlg, InvalidInputShowsTheErrorListAndRunsNothing) {
    CManageCore core;
    core.InitCore();
    CCase* c = core.m_CaseArray.GetActiveCase();
    c->m_nUse = 1;
    SentMessages messages;
    CCmdResultDlg dlg(&core, nullptr, messages.Sender());
    messages.sent.clear();
    std::vector<std::wstring> shown;
    bool progressSeen = false;
    QTimer::singleShot(0, [&] {
        auto* list = qobject_cast<CErrorListDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(list, nullptr);
        shown = list->messages;
        list->close();
    });
    PumpAction seen([&] { progressSeen = true; });
    dlg.Button(7171)->click();
    std::vector<std::wstring> expected;
    EXPECT_FALSE(c->IsAllValid(expected));
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(shown.empty());
    EXPECT_FALSE(progressSeen);
    EXPECT_FALSE(c->m_PrmResult.IsExistResult());
    EXPECT_FALSE(dlg.IsResultsChanged());
    EXPECT_TRUE(messages.sent.empty());
}

TEST(CCmdResultDlg, ARunFillsTheListsWithTheMinimaOfTheCoresOwnRun) {
    ReferenceDocument doc;
    CCase& c = *doc.theCase;
    SentMessages messages;
    CCmdResultDlg dlg(&doc.core, &c, messages.Sender());
    bool progressShown = false;
    bool otherInputBlocked = false;
    PumpAction look([&] {
        CCalcRun* run = CCalcRun::Current();
        progressShown = run != nullptr && run->GetProgressWindow()->isVisible();
        otherInputBlocked =
            QApplication::activeModalWidget() == run->GetProgressWindow() && !dlg.Button(7171)->isEnabled();
    });
    dlg.Button(7171)->click();
    EXPECT_TRUE(progressShown);
    EXPECT_TRUE(otherInputBlocked);
    EXPECT_FALSE(CCalcRun::IsRunning());
    EXPECT_EQ(c.m_PrmResult.m_pProgress, nullptr);
    EXPECT_TRUE(dlg.IsResultsChanged());
    EXPECT_TRUE(c.m_PrmResult.IsModify());
    EXPECT_FALSE(c.m_PrmResult.IsStopped());
    EXPECT_TRUE(dlg.StoppedMark()->isHidden());
    EXPECT_GE(messages.Count(ResultMessage::UM_RESULT_CONDITION), 1);
    EXPECT_TRUE(dlg.Button(7171)->isEnabled());

    // The same case run by the core alone.
    ReferenceDocument alone;
    alone.theCase->m_PrmResult.SetRounding(alone.core.GetRoundBase());
    alone.theCase->StartCalc();
    const CPrmResult& r = c.m_PrmResult;
    const CPrmResult& expected = alone.theCase->m_PrmResult;
    for (int side = 0; side < 2; ++side) {
        for (int p = 0; p < 5; ++p) {
            for (int s = 0; s < 2; ++s)
                EXPECT_EQ(r.m_Mesh[side].selectedFs[p][s], expected.m_Mesh[side].selectedFs[p][s])
                    << side << p << s;
        }
    }
    // Every page lists its pattern; the summary shows the minima of the core's run.
    const int digits = doc.core.GetRoundBase()->Digit(163);
    for (int p = 0; p < 5; ++p) {
        EXPECT_EQ(dlg.GetPage(p)->Grid()->GetMaxRows(), r.m_Mesh[0].lists[p].GetSize());
        EXPECT_GT(dlg.GetPage(p)->Grid()->GetMaxRows(), 0);
        for (int row = 1; row <= 4; ++row) {
            const int side = row <= 2 ? 0 : 1;
            const int s = (row - 1) % 2;
            EXPECT_EQ(GridGetText(dlg.SummaryGrid(), p + 1, row),
                      Rounded(expected, expected.m_Mesh[side].selectedFs[p][s], digits))
                << p << " " << row;
        }
    }
    EXPECT_TRUE(c.m_PrmResult.GetMissingResult().empty());
    EXPECT_TRUE(dlg.MissingText()->isHidden());
    if (const QByteArray dir = qgetenv("QUOR_GRAB_DIR"); !dir.isEmpty()) {
        dlg.show();
        QApplication::processEvents();
        dlg.grab().save(QString::fromUtf8(dir) + QStringLiteral("/CCmdResultDlg.png"));
    }
}

// Right after a run the row the list marks is the circle the slice information opens; its
// message is only for a list with nothing marked.
TEST(CCmdResultDlg, SliceInformationAfterARunOpensTheMarkedRow) {
    ReferenceDocument doc;
    CCase& c = *doc.theCase;
    SentMessages messages;
    FakeUiService ui;
    int openedRow = 0;
    const ResultSubDialogRunner registered = CCmdResultDlg::GetSubDialog(ResultSubDialog::SliceInfo);
    CCmdResultDlg::SetSubDialog(ResultSubDialog::SliceInfo, [&](const ResultSubDialogContext& context) {
        openedRow = context.row;
        return 0;
    });
    CCmdResultDlg dlg(&doc.core, &c, messages.Sender());
    dlg.Button(7171)->click();
    const int pattern = dlg.GetCurrentPattern();
    const CRepPointSerial& list = c.m_PrmResult.GetRepMesh(c.m_PrmResult.m_ShowKey.side)->lists[pattern];
    ASSERT_GT(list.GetSize(), 0);
    EXPECT_EQ(dlg.GetPage(pattern)->Grid()->GetActiveRow(), 1);
    ASSERT_TRUE(dlg.Button(7174)->isEnabled());
    dlg.Button(7174)->click();
    CCmdResultDlg::SetSubDialog(ResultSubDialog::SliceInfo, registered);
    EXPECT_TRUE(ui.boxes.isEmpty()) << ui.boxes.value(0).text.toStdString();
    EXPECT_EQ(openedRow, 1);
    EXPECT_EQ(c.m_PrmResult.m_pShowLine, &list.GetAt(0)->slipLines[pattern]);
}

TEST(CCmdResultDlg, CancelStopsTheRunWhichIsMarkedAndNeverPasses) {
    ReferenceDocument doc(6, 4);
    CCase& c = *doc.theCase;
    SentMessages messages;
    CCmdResultDlg dlg(&doc.core, &c, messages.Sender());
    bool keptUp = false;
    PumpAction cancel([&] {
        CSubProgressDlg* progress = CCalcRun::Current()->GetProgressWindow();
        progress->CancelButton()->click();
        // The window stays, modal, until the stopped run has wound up.
        keptUp = progress->isVisible() && !progress->CancelButton()->isEnabled() &&
                 QApplication::activeModalWidget() == progress;
    });
    dlg.Button(7171)->click();
    EXPECT_TRUE(cancel.done);
    EXPECT_TRUE(keptUp);
    EXPECT_TRUE(c.m_PrmResult.IsStopped());
    EXPECT_FALSE(c.m_PrmResult.IsSatisfyAllFs());
    EXPECT_FALSE(dlg.StoppedMark()->isHidden());
    EXPECT_FALSE(CCalcRun::IsRunning());
    // Not every circle was reached (a stop while the circles are still being made leaves none).
    int undefined = 0;
    int circles = 0;
    for (int side = 0; side < 2; ++side) {
        const CRepCenterArray& centres = c.m_PrmResult.m_Mesh[side].centres;
        for (int k = 0; k < centres.GetSize(); ++k) {
            circles += centres.GetAt(k)->GetSize();
            for (int i = 0; i < centres.GetAt(k)->GetSize(); ++i)
                undefined += centres.GetAt(k)->GetAt(i)->IsEmpty(4) ? 1 : 0;
        }
    }
    EXPECT_TRUE(undefined > 0 || circles == 0) << undefined << " of " << circles;
    // No summary value reads as passing (blue).
    for (int p = 1; p <= dlg.GetPatternCount(); ++p) {
        for (int row = 1; row <= 4; ++row) {
            dlg.SummaryGrid()->Col = p;
            dlg.SummaryGrid()->Row = row;
            EXPECT_NE(dlg.SummaryGrid()->GetForeColor(), ResultColour(0xFF0000)) << p << " " << row;
        }
    }
}

TEST(CCmdResultDlg, NoSecondRunStartsDuringARun) {
    ReferenceDocument doc;
    CCase& c = *doc.theCase;
    CCmdResultDlg dlg(&doc.core, &c, nullptr);
    bool secondRefused = false;
    PumpAction again([&] {
        dlg.OnCalcStart();  // reached somehow through the pump
        CCalcRun other(c.m_PrmResult, nullptr);
        secondRefused = !other.Run([] { ADD_FAILURE() << "a second run started"; });
        EXPECT_FALSE(dlg.Button(7171)->isEnabled());
        // Nor does the stage close under the run.
        dlg.reject();
        EXPECT_TRUE(dlg.result() != QDialog::Accepted);
    });
    dlg.Button(7171)->click();
    EXPECT_TRUE(again.done);
    EXPECT_TRUE(secondRefused);
    EXPECT_FALSE(c.m_PrmResult.IsStopped());
    EXPECT_TRUE(c.m_PrmResult.IsExistResult());
}

TEST(CCmdResultDlg, ClosingTheProgramDuringARunAsksStopsAndClosesTheStageFirst) {
    FakeUiService ui;
    ui.answer = IUiService::AnswerYes;
    ReferenceDocument doc(6, 4);
    CCase& c = *doc.theCase;
    CCmdResultDlg dlg(&doc.core, &c, nullptr);
    bool asked = false;
    int closes = 0;
    bool stageGoneAtClose = false;
    PumpAction close([&] {
        asked = CCalcRun::AskStopForClose(nullptr, [&] {
            ++closes;
            stageGoneAtClose = !dlg.isVisible() && !CCalcRun::IsRunning();
        });
    });
    QTimer::singleShot(0, dlg.Button(7171), &QPushButton::click);
    dlg.RunModal();
    EXPECT_TRUE(asked);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("計算中です。計算を中止してプログラムを終了しますか？"));
    EXPECT_TRUE(c.m_PrmResult.IsStopped());
    EXPECT_EQ(closes, 0);  // not before the stage's own window is gone
    QApplication::processEvents();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(stageGoneAtClose);
    // Between runs nothing is asked.
    EXPECT_FALSE(CCalcRun::AskStopForClose(nullptr, [] {}));
    EXPECT_EQ(ui.boxes.size(), 1);
}

TEST(CCmdResultDlg, AnsweringNoLetsTheRunFinish) {
    FakeUiService ui;
    ui.answer = IUiService::AnswerNo;
    ReferenceDocument doc;
    CCase& c = *doc.theCase;
    CCmdResultDlg dlg(&doc.core, &c, nullptr);
    bool called = false;
    PumpAction close([&] { EXPECT_FALSE(CCalcRun::AskStopForClose(nullptr, [&] { called = true; })); });
    dlg.Button(7171)->click();
    QApplication::processEvents();
    EXPECT_FALSE(c.m_PrmResult.IsStopped());
    EXPECT_FALSE(called);
}

TEST(CCmdResultDlg, ACheckBoxChangesTheCriticalCircleAndTheSummary) {
    ReferenceDocument doc;
    CCase& c = *doc.theCase;
    SentMessages messages;
    CCmdResultDlg dlg(&doc.core, &c, messages.Sender());
    dlg.Button(7171)->click();
    CCmdResultChildDlg* page = dlg.GetPage(dlg.GetCurrentPattern());
    const int p = dlg.GetCurrentPattern();
    const CRepPointSerial& list = c.m_PrmResult.m_Mesh[0].lists[p];
    ASSERT_GE(list.GetSize(), 2);
    CRepPoint* second = list.GetAt(1);
    c.m_PrmResult.ResetModify();
    messages.sent.clear();
    page->Grid()->Model()->SetChecked(1, 2, true);
    page->OnCheckClick(1, 2, 1);
    EXPECT_EQ(c.m_PrmResult.m_Mesh[0].selected[p][0], second);
    EXPECT_EQ(second->selected[p][0], 1);
    EXPECT_TRUE(c.m_PrmResult.IsModify());
    EXPECT_GE(messages.Count(ResultMessage::UM_REDRAW), 1);
    const int digits = doc.core.GetRoundBase()->Digit(163);
    EXPECT_EQ(GridGetText(dlg.SummaryGrid(), p + 1, 1),
              Rounded(c.m_PrmResult, second->values[CRepPoint::VALUE_FS][p][0], digits));
    int checked = 0;
    for (int row = 1; row <= list.GetSize(); ++row) {
        checked += page->Grid()->Model()->IsChecked(1, row) ? 1 : 0;
    }
    EXPECT_EQ(checked, 1);
    // Clearing the only box leaves the pattern without a critical circle: an empty summary cell.
    page->Grid()->Model()->SetChecked(1, 2, false);
    page->OnCheckClick(1, 2, 0);
    EXPECT_EQ(c.m_PrmResult.m_Mesh[0].selected[p][0], nullptr);
    EXPECT_EQ(second->selected[p][0], 0);
    EXPECT_EQ(GridGetText(dlg.SummaryGrid(), p + 1, 1), L"");
    // "MinFs選択" brings the minimum back.
    dlg.Button(7219)->click();
    EXPECT_NE(GridGetText(dlg.SummaryGrid(), p + 1, 1), L"");
}

TEST(CCmdResultDlg, SideAndTabChangesFollowTheSelectedCircle) {
    ReferenceDocument doc;
    CCase& c = *doc.theCase;
    SentMessages messages;
    CCmdResultDlg dlg(&doc.core, &c, messages.Sender());
    dlg.Button(7171)->click();
    const int p = dlg.GetCurrentPattern();
    dlg.findChild<QAbstractButton*>(QStringLiteral("7170"))->click();
    EXPECT_EQ(dlg.GetCurrentSide(), 1);
    EXPECT_EQ(c.m_PrmResult.m_ShowKey.side, 1);
    // A slip line of one slope never occurs in the other's list: the first row is chosen.
    ASSERT_GT(c.m_PrmResult.m_Mesh[1].lists[p].GetSize(), 0);
    EXPECT_EQ(c.m_PrmResult.m_pShowPoint, c.m_PrmResult.m_Mesh[1].lists[p].GetAt(0));
    messages.sent.clear();
    dlg.Tabs()->setCurrentIndex((p + 1) % 5);
    EXPECT_EQ(dlg.GetCurrentPattern(), (p + 1) % 5);
    EXPECT_EQ(c.m_PrmResult.m_ShowKey.pattern, (p + 1) % 5);
    EXPECT_EQ(messages.Count(ResultMessage::UM_RESULT_CONDITION), 1);
    dlg.Button(7202)->click();
    EXPECT_EQ(c.m_PrmResult.m_ShowKey.GetDrawMode(), 1);
    dlg.Button(7201)->click();
    EXPECT_EQ(c.m_PrmResult.m_ShowKey.GetDrawMode(), 0);
    dlg.findChild<QAbstractButton*>(QStringLiteral("7216"))->click();
    EXPECT_EQ(c.m_PrmResult.m_ShowKey.allCircles, 1);
}

// The program's view and main window as the stage reaches them once the run has ended: what the
// view showed each time it was drawn or asked to be drawn, and whether the wait cursor was up at
// every message (the lists' sorts tell the main window too).
struct AfterRunView : IQuorHost {
    struct Seen {
        int viewPattern, keyPattern, side, drawMode;
    };
    CCase& c;
    std::vector<Seen> drawn;
    std::vector<bool> busy;
    std::vector<bool> painted;  // per message: the view painted at once (else asked or told)
    std::vector<int> patternsDuringRun;
    explicit AfterRunView(CCase& target) : c(target) { SetQuorHost(this); }
    ~AfterRunView() override { SetQuorHost(nullptr); }
    void Note(bool draws, bool paints = false) {
        if (CCalcRun::IsRunning()) return;
        painted.push_back(paints);
        const QCursor* cursor = QGuiApplication::overrideCursor();
        busy.push_back(cursor != nullptr && cursor->shape() == Qt::WaitCursor);
        const CResultShowKey& key = c.m_PrmResult.m_ShowKey;
        if (draws) drawn.push_back({c.m_PrmCalc.m_nShowPattern, key.pattern, key.side, key.GetDrawMode()});
    }
    // The main window shows the pattern it is given, as the program's does.
    void SelectDrawPattern(int p) override {
        c.m_PrmCalc.m_nShowPattern = p;
        patternsDuringRun.push_back(p);
    }
    void RedrawNow() override { Note(true, true); }
    ResultMessageSender Sender() {
        return [this](int m, uintptr_t w, intptr_t) -> intptr_t {
            if (m == ResultMessage::UM_RESULT_CONDITION) c.m_PrmCalc.m_nShowPattern = static_cast<int>(w);
            Note(m == ResultMessage::UM_REDRAW || m == ResultMessage::UM_RESULT_CONDITION);
            return 0;
        };
    }
};

// The run shows each pattern as it calculates it, the last one last. Once it has ended, the view
// shows at once the tab, slope and state of the stage, and the lists are made under the wait
// cursor, which is gone when the stage takes input again.
TEST(CCmdResultDlg, AfterARunTheViewShowsTheStagesTabWhileTheListsAreMadeUnderTheWaitCursor) {
    ReferenceDocument doc;
    CCase& c = *doc.theCase;
    c.m_PrmResult.m_nShowTab = 2;
    AfterRunView view(c);
    CCmdResultDlg dlg(&doc.core, &c, view.Sender());
    dlg.findChild<QAbstractButton*>(QStringLiteral("7170"))->click();
    dlg.Button(7202)->click();
    ASSERT_EQ(c.m_PrmCalc.m_nShowPattern, 2);
    view.drawn.clear();
    view.busy.clear();
    view.painted.clear();
    // The rows of every page come in while the lists are made.
    std::vector<bool> busyFilling;
    size_t notesBeforeRows = 0;
    for (int p = 0; p < dlg.GetPageCount(); ++p) {
        QObject::connect(dlg.GetPage(p)->Grid()->Model(), &QAbstractItemModel::rowsInserted, &dlg, [&] {
            if (busyFilling.empty()) notesBeforeRows = view.painted.size();
            const QCursor* cursor = QGuiApplication::overrideCursor();
            busyFilling.push_back(cursor != nullptr && cursor->shape() == Qt::WaitCursor);
        });
    }
    dlg.Button(7171)->click();
    EXPECT_EQ(view.patternsDuringRun, (std::vector<int>{0, 1, 2, 3, 4}));
    ASSERT_GT(c.m_PrmResult.m_Mesh[1].lists[2].GetSize(), 0);
    ASSERT_GE(view.drawn.size(), 2u);
    for (const AfterRunView::Seen& s : view.drawn) {
        EXPECT_EQ(s.viewPattern, 2);
        EXPECT_EQ(s.keyPattern, 2);
        EXPECT_EQ(s.side, 1);
        EXPECT_EQ(s.drawMode, 1);
    }
    EXPECT_EQ(busyFilling, std::vector<bool>(5, true));
    // The view is painted before the lists are made.
    const auto beforeRows = view.painted.begin() + static_cast<std::ptrdiff_t>(notesBeforeRows);
    EXPECT_TRUE(std::find(view.painted.begin(), beforeRows, true) != beforeRows);
    EXPECT_EQ(std::count(view.busy.begin(), view.busy.end(), false), 0);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(dlg.GetCurrentPattern(), 2);
    EXPECT_EQ(dlg.GetCurrentSide(), 1);
    dlg.Button(7201)->click();  // the program-wide state back to normal
}

// The pages make their lists side by side after a run; each page made alone, as a header click or
// a display condition makes it, gives the same lists, rows, marks and colours.
TEST(CCmdResultDlg, PagesMadeSideBySideEqualPagesMadeOneByOne) {
    ReferenceDocument doc(4, 3);
    CCase& c = *doc.theCase;
    CCmdResultDlg dlg(&doc.core, &c, nullptr);
    dlg.Button(7171)->click();
    CPrmResult& r = c.m_PrmResult;
    auto snapshot = [&](int p) {
        std::vector<std::wstring> cells;
        const CResultListModel& model = *dlg.GetPage(p)->Grid()->Model();
        for (int row = 1; row <= model.GetRowCount(); ++row) {
            for (int column = 1; column <= CResultListModel::COLUMN_COUNT; ++column) {
                cells.push_back(model.GetCellText(column, row) + L"|" +
                                model.GetForeColor(column, row).name().toStdWString() + L"|" +
                                model.GetBackColor(column, row).name().toStdWString());
            }
        }
        return cells;
    };
    for (int side : {0, 1}) {
        if (side == 1) dlg.findChild<QAbstractButton*>(QStringLiteral("7170"))->click();
        dlg.RefreshLists(true);
        for (int p = 0; p < dlg.GetPageCount(); ++p) {
            const std::vector<std::wstring> together = snapshot(p);
            const std::vector<CRepPoint*> lists[2] = {r.m_Mesh[0].lists[p].GetData(),
                                                      r.m_Mesh[1].lists[p].GetData()};
            ASSERT_FALSE(together.empty()) << side << " " << p;
            const int shown = r.m_ShowKey.pattern;
            r.m_ShowKey.pattern = p;
            dlg.GetPage(p)->UpdateList(true);
            r.m_ShowKey.pattern = shown;
            EXPECT_EQ(snapshot(p), together) << side << " " << p;
            EXPECT_EQ(r.m_Mesh[0].lists[p].GetData(), lists[0]) << p;
            EXPECT_EQ(r.m_Mesh[1].lists[p].GetData(), lists[1]) << p;
        }
    }
}

TEST(CCmdResultDlg, TheStageCommandOpensItOnTheActiveCase) {
    CManageCore core;
    core.InitCore();
    core.m_CaseArray.GetActiveCase()->m_nUse = 1;
    CManageStage stage;
    stage.SetManageCore(&core);
    SentMessages messages;
    stage.SetMessageSender(messages.Sender());
    EXPECT_TRUE(stage.HasCommand(StageId::CMD_CALC_RESULT));
    StageContext context;
    context.core = &core;
    context.activeCase = core.m_CaseArray.GetActiveCase();
    context.stage = &stage;
    std::unique_ptr<IStageDialog> dialog = CStageDialogTable::BuiltIn().Create(StageId::DLG_RESULT, context);
    auto* result = dynamic_cast<CCmdResultDlg*>(dialog.get());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetPatternCount(), 5);
    // Its messages reach the main window through the command object.
    EXPECT_GE(messages.Count(ResultMessage::UM_REDRAW), 1);
    // Closing without a run changed nothing.
    QTimer::singleShot(0, result, &QDialog::accept);
    EXPECT_EQ(dialog->RunModal(), 0);
}

TEST(CCmdResultDlg, ASampleDocumentRunsToTheMinimaOfTheCoresOwnRun) {
    const QString name = QStringLiteral("サンプル1_均一型.quo3");
    const std::wstring path = (QString::fromUtf8(QUOR_SAMPLE_DIR) + QLatin1Char('/') + name).toStdWString();
    CManageCore staged;
    CManageCore alone;
    std::wstring message;
    ASSERT_TRUE(CDocumentFile::Read(path, staged, message));
    ASSERT_TRUE(CDocumentFile::Read(path, alone, message));
    CCmdResultDlg dlg(&staged, nullptr, nullptr);
    dlg.Button(7171)->click();
    CCase& c = *staged.m_CaseArray.GetActiveCase();
    CCase& expected = *alone.m_CaseArray.GetActiveCase();
    expected.m_PrmResult.SetRounding(alone.GetRoundBase());
    expected.StartCalc();
    ASSERT_TRUE(c.m_PrmResult.IsExistResult());
    const int patterns = dlg.GetPatternCount();
    const int digits = staged.GetRoundBase()->Digit(163);
    for (int p = 0; p < patterns; ++p) {
        for (int row = 1; row <= 4; ++row) {
            const int side = row <= 2 ? 0 : 1;
            const int s = (row - 1) % 2;
            EXPECT_EQ(c.m_PrmResult.m_Mesh[side].selectedFs[p][s],
                      expected.m_PrmResult.m_Mesh[side].selectedFs[p][s]);
            EXPECT_EQ(
                GridGetText(dlg.SummaryGrid(), p + 1, row),
                Rounded(expected.m_PrmResult, expected.m_PrmResult.m_Mesh[side].selectedFs[p][s], digits))
                << p << " " << row;
        }
        EXPECT_EQ(dlg.GetPage(p)->Grid()->GetMaxRows(), c.m_PrmResult.m_Mesh[0].lists[p].GetSize());
    }
}

// Sample 1, whose soils have no names, with a value cleared: 計算開始 lists the soil by its row
// of the soil grid and the value left empty.
TEST(CCmdResultDlg, AClearedSoilValueOfSampleOneNamesItsRow) {
    const QString name = QStringLiteral("サンプル1_均一型.quo3");
    const std::wstring path = (QString::fromUtf8(QUOR_SAMPLE_DIR) + QLatin1Char('/') + name).toStdWString();
    struct Row {
        int zone;
        double SOILPARAM::*field;
        std::wstring shown;
    };
    const Row rows[] = {
        {CPrmSoil::ZONE_DODAI1, &SOILPARAM::m_dGammaT,
         L" 「土質の特性値」で未入力なところがあります。(基礎地盤 1 (上部), 湿潤重量 γt)"},
        {CPrmSoil::ZONE_MAIN, &SOILPARAM::m_dPhiDash,
         L" 「土質の特性値」で未入力なところがあります。(堤体 ランダム, 内部摩擦角 φ')"},
    };
    for (const Row& row : rows) {
        CManageCore core;
        std::wstring message;
        ASSERT_TRUE(CDocumentFile::Read(path, core, message));
        CCase& c = *core.m_CaseArray.GetActiveCase();
        ASSERT_TRUE(c.m_PrmSoil.m_Zone[row.zone].m_strName.empty());
        c.m_PrmSoil.m_Zone[row.zone].*row.field = UNDEF_VALUE;
        CCmdResultDlg dlg(&core, nullptr, nullptr);
        std::vector<std::wstring> shown;
        QTimer::singleShot(0, [&] {
            auto* list = qobject_cast<CErrorListDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(list, nullptr);
            QApplication::processEvents();
            for (int r = 1; r <= list->Grid()->GetMaxRows(); ++r) {
                shown.push_back(GridGetText(list->Grid(), 1, r));
                // The row is as high as the message's lines at the column's width, so it is read
                // whole.
                const QRect lines = list->Grid()->fontMetrics().boundingRect(
                    QRect(0, 0, list->Grid()->columnWidth(0) - 2 * kCellTextMargin, 100000),
                    WrappedGridCellFlags(), QString::fromStdWString(shown.back()));
                EXPECT_GE(list->Grid()->rowHeight(r - 1), lines.height()) << list->Grid()->columnWidth(0);
            }
            if (const QByteArray dir = qgetenv("QUOR_GRAB_DIR"); !dir.isEmpty())
                list->grab().save(QString::fromUtf8(dir) +
                                  QStringLiteral("/error-list-zone%1.png").arg(row.zone));
            list->close();
        });
        dlg.Button(7171)->click();
        EXPECT_EQ(shown, std::vector<std::wstring>{row.shown});
    }
}

TEST(CCmdResultDlg, APatternWithoutMinimumSaysWhy) {
    ReferenceDocument doc;
    CCase& c = *doc.theCase;
    CCmdResultDlg dlg(&doc.core, &c, nullptr);
    dlg.Button(7171)->click();
    EXPECT_TRUE(dlg.MissingText()->isHidden());
    // Display conditions that leave out every circle of every list.
    CResultShowKey& key = c.m_PrmResult.m_ShowKey;
    key.filterFs = 1;
    key.fsMin = 50.0;
    key.fsMax = 60.0;
    dlg.RefreshLists(true);
    const std::vector<CResultMissing> missing = c.m_PrmResult.GetMissingResult();
    ASSERT_FALSE(missing.empty());
    EXPECT_TRUE(missing[0].filtered);
    EXPECT_FALSE(dlg.MissingText()->isHidden());
    EXPECT_TRUE(
        dlg.MissingText()->text().toStdWString().starts_with(c.m_PrmResult.GetMissingResultText(missing[0])));
    EXPECT_EQ(GridGetText(dlg.SummaryGrid(), 1, 1), L"");
}

TEST(CCmdResultDlg, CadExportWorksFromTheInputsWithoutResults) {
    CManageCore core;
    core.InitCore();
    CCase* c = core.m_CaseArray.GetActiveCase();
    c->m_nUse = 1;
    CCmdResultDlg dlg(&core, nullptr, nullptr);
    EXPECT_TRUE(dlg.Button(7175)->isEnabled());
    EXPECT_TRUE(dlg.Button(7172)->isEnabled());
    EXPECT_TRUE(dlg.Button(7101)->isEnabled());  // the print selection is registered
    QString shown;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        shown = modal->metaObject()->className();
        modal->close();
    });
    dlg.Button(7175)->click();
    EXPECT_EQ(shown, QStringLiteral("CCadExportDlg"));
}

const std::wstring kNotCalculated = L"まだ計算していません。「計算開始」で安全率を計算します。";

// The note under the summary as the engineer reads it: nothing while it is hidden.
std::wstring NoteOf(const CCmdResultDlg& dlg) {
    return dlg.MissingText()->isHidden() ? std::wstring() : dlg.MissingText()->text().toStdWString();
}

// The sentences of the patterns and states a run left without their critical circle, in the order
// the summary reads them, one a line.
std::wstring MissingLines(const CPrmResult& r) {
    std::wstring lines;
    for (const CResultMissing& missing : r.GetMissingResult())
        lines += (lines.empty() ? L"" : L"\n") + r.GetMissingResultText(missing);
    return lines;
}

// Until the slopes' first run the note says that nothing is calculated yet, also on the bentonite-
// sheet sample after its cover-soil check, whose circles are no run of the slopes; after 計算開始,
// and in the document saved and opened again, it never says so.
TEST(CCmdResultDlg, UntilTheFirstRunTheNoteSaysNothingIsCalculatedYet) {
    struct Row {
        const char* sample;
        bool coverSoilRun;
    };
    const Row rows[] = {{"サンプル1_均一型.quo3", false}, {"サンプル6_ベントナイトシート型.quo3", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.sample);
        const std::wstring path =
            (QString::fromUtf8(QUOR_SAMPLE_DIR) + QLatin1Char('/') + QString::fromUtf8(row.sample))
                .toStdWString();
        CManageCore core;
        std::wstring message;
        ASSERT_TRUE(CDocumentFile::Read(path, core, message));
        CCase& c = *core.m_CaseArray.GetActiveCase();
        if (row.coverSoilRun) {
            CManageStage stage;
            stage.SetManageCore(&core);
            CCmdResultBentoniteDlg sheet(&core, &c, nullptr, nullptr, &stage);
            sheet.Button(7171)->click();
            ASSERT_TRUE(c.m_PrmResult.GetRepMesh(CPrmResult::SET_INTERNAL)->IsExistResult());
            sheet.reject();
        }
        std::wstring afterRun;
        {
            CCmdResultDlg dlg(&core, nullptr, nullptr);
            EXPECT_EQ(NoteOf(dlg), kNotCalculated);
            for (int p = 1; p <= dlg.GetPatternCount(); ++p) {
                for (int r = 1; r <= 4; ++r)
                    EXPECT_EQ(GridGetText(dlg.SummaryGrid(), p, r), L"") << p << " " << r;
            }
            dlg.Button(7171)->click();
            ASSERT_TRUE(c.m_PrmResult.IsExistResult());
            afterRun = NoteOf(dlg);
            EXPECT_EQ(afterRun.find(L"まだ計算していません"), std::wstring::npos);
            EXPECT_EQ(afterRun, MissingLines(c.m_PrmResult));
        }
        QTemporaryDir dir;
        const std::wstring saved = (dir.path() + QStringLiteral("/calculated.quo3")).toStdWString();
        ASSERT_TRUE(CDocumentFile::Write(core, saved, message))
            << QString::fromStdWString(message).toStdString();
        CManageCore reopened;
        ASSERT_TRUE(CDocumentFile::Read(saved, reopened, message));
        CCmdResultDlg dlg(&reopened, nullptr, nullptr);
        EXPECT_EQ(NoteOf(dlg), afterRun);
    }
}

// A run in which no circle reaches the ground says for every pattern, slope and state that no
// circle found a safety factor, and no longer that nothing is calculated.
TEST(CCmdResultDlg, ARunThatFindsNoCircleSaysSoForEveryPattern) {
    ReferenceDocument doc;
    CCase& c = *doc.theCase;
    // Centres 0.3 to 1.0 slope heights above the crest, radii of 0.5 and 1 m: all in the air.
    for (int side = 0; side < 2; ++side) {
        CArcSet& set = *c.m_PrmArc.GetCurrentKindRange(side);
        set.m_dStartR = 0.5;
        set.m_dEndR = 1.0;
        set.m_dPitchR = 0.5;
    }
    CCmdResultDlg dlg(&doc.core, &c, nullptr);
    EXPECT_EQ(NoteOf(dlg), kNotCalculated);
    dlg.Button(7171)->click();
    EXPECT_FALSE(c.m_PrmResult.IsExistResult());
    // Every pattern of standard 0 is calculated on both slopes in both states.
    const wchar_t* patterns[] = {L"完成直後", L"常時満水位", L"設計洪水位", L"水位急降下時", L"液状化時"};
    std::wstring expected;
    for (const wchar_t* pattern : patterns) {
        for (const wchar_t* side : {L"上流側", L"下流側"}) {
            for (const wchar_t* state : {L"常時", L"地震時"}) {
                expected += std::wstring(expected.empty() ? L"" : L"\n") + side + L" " + pattern + L" " +
                            state + L"：安全率の求まった円弧がありません。";
            }
        }
    }
    EXPECT_EQ(NoteOf(dlg), expected);
}

// The program's view during a run: the case drawn on every redraw the run asks for, each drawing
// kept with the title the progress window is given at that moment; every circle is shown.
struct RunView : IQuorHost {
    CCase& c;
    CReg& reg;
    CRecordingDevice dc;
    std::vector<std::pair<std::wstring, std::vector<CRect>>> drawings;
    std::vector<bool> running;  // whether each drawing was made while the circles were calculated
    int interval = GetSearchDisplayInterval();
    RunView(CCase& target, CReg& settings) : c(target), reg(settings) {
        c.m_ViewInfo.m_rcClient = CRect(0, 0, 800, 400);
        c.m_ViewInfo.m_pDC = &dc;
        SetQuorHost(this);
        SetSearchDisplayInterval(0);
    }
    ~RunView() override {
        SetSearchDisplayInterval(interval);
        SetQuorHost(nullptr);
        c.m_ViewInfo.m_pDC = nullptr;
    }
    void RedrawNow() override {
        dc.Clear();
        c.Draw(&reg);
        const CProgressInfo* progress = c.m_PrmResult.m_pProgress;
        drawings.emplace_back(progress != nullptr ? progress->title : std::wstring(), dc.Segments());
        running.push_back(c.m_PrmResult.m_bCalculating);
    }
    bool Drawn(const std::vector<CRect>& segments, const CDPoly& line) const {
        const CPoint a = c.m_ViewInfo.RPtoLP(line.GetPoint(0));
        const CPoint b = c.m_ViewInfo.RPtoLP(line.GetPoint(1));
        return std::find(segments.begin(), segments.end(), CRect(a.x, a.y, b.x, b.y)) != segments.end();
    }
};

bool EndsWith(const std::wstring& text, const std::wstring& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A not-pass line for each slope's search area, in the air above its side where no slip line can
// meet it, so that the drawing of an area shows which side it is.
void MarkEachSidesArea(CCase& c, CDPoly lines[2]) {
    const CPrmGrid& grid = c.m_PrmGrid;
    const double y = grid.m_dYmax - 1;
    double top = c.m_Danmen.m_groundLine.GetPoint(0).y;
    for (int i = 0; i < c.m_Danmen.m_groundLine.GetSize(); ++i)
        top = std::max(top, c.m_Danmen.m_groundLine.GetPoint(i).y);
    ASSERT_LT(top, y);
    lines[0].AddNew(grid.m_dXmin + 1, y, 0);
    lines[0].AddNew(grid.m_dXmin + 5, y, 0);
    lines[1].AddNew(grid.m_dXmax - 5, y, 0);
    lines[1].AddNew(grid.m_dXmax - 1, y, 0);
    for (int side = 0; side < 2; ++side)
        c.m_PrmArc.GetAreaSet(side)->m_NotPassLines.AddNew(&lines[side]);
}

// The slope being calculated shows its search area.
TEST(CCmdResultDlg, DuringARunTheViewShowsTheSearchAreaOfTheSideBeingCalculated) {
    ReferenceDocument doc;
    CCase& c = *doc.theCase;
    CDPoly lines[2];
    MarkEachSidesArea(c, lines);
    doc.core.m_Reg.Default();
    CCmdResultDlg dlg(&doc.core, &c, nullptr);
    RunView view(c, doc.core.m_Reg);
    dlg.Button(7171)->click();
    ASSERT_TRUE(c.m_PrmResult.IsExistResult());

    // Drawings while each side was calculated, and those that showed another area.
    int shown[2] = {0, 0}, wrong[2] = {0, 0};
    for (const auto& [title, segments] : view.drawings) {
        for (int side = 0; side < 2; ++side) {
            if (!EndsWith(title, L" - " + CPrmArc::GetSideName(side))) continue;
            ++shown[side];
            if (!view.Drawn(segments, lines[side]) || view.Drawn(segments, lines[1 - side])) ++wrong[side];
        }
    }
    EXPECT_GT(shown[0], 0);
    EXPECT_GT(shown[1], 0);
    EXPECT_EQ(wrong[0], 0);
    EXPECT_EQ(wrong[1], 0);
    // After the run the view shows the side the results show: upstream, as the stage opened.
    ASSERT_EQ(c.m_PrmResult.m_ShowKey.side, 0);
    view.RedrawNow();
    EXPECT_TRUE(view.Drawn(view.drawings.back().second, lines[0]));
    EXPECT_FALSE(view.Drawn(view.drawings.back().second, lines[1]));
}

// A second run begins with no side being calculated: its first drawing while it calculates, before
// either side has begun, shows the side the results show (upstream, as the stage opened), not the
// downstream side the first run ended on.
TEST(CCmdResultDlg, ASecondRunDoesNotBeginOnTheSideTheFirstEndedOn) {
    ReferenceDocument doc;
    CCase& c = *doc.theCase;
    CDPoly lines[2];
    MarkEachSidesArea(c, lines);
    doc.core.m_Reg.Default();
    CCmdResultDlg dlg(&doc.core, &c, nullptr);
    RunView view(c, doc.core.m_Reg);
    dlg.Button(7171)->click();
    ASSERT_TRUE(c.m_PrmResult.IsExistResult());
    // The first run ended on the downstream side: its last drawing while calculating shows it.
    const auto last = std::find(view.running.rbegin(), view.running.rend(), true);
    ASSERT_NE(last, view.running.rend());
    const size_t ended = static_cast<size_t>(view.running.rend() - last) - 1;
    ASSERT_TRUE(EndsWith(view.drawings[ended].first, L" - " + CPrmArc::GetSideName(1)));
    ASSERT_EQ(c.m_PrmResult.m_ShowKey.side, 0);

    view.drawings.clear();
    view.running.clear();
    dlg.Button(7171)->click();
    ASSERT_TRUE(c.m_PrmResult.IsExistResult());
    const auto first = std::find(view.running.begin(), view.running.end(), true);
    ASSERT_NE(first, view.running.end());
    const std::vector<CRect>& segments =
        view.drawings[static_cast<size_t>(first - view.running.begin())].second;
    EXPECT_TRUE(view.Drawn(segments, lines[0]));
    EXPECT_FALSE(view.Drawn(segments, lines[1]));
}

}  // namespace ccmdresultdlgtest
