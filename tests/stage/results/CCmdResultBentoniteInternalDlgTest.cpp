// The cover-soil circle list: one tab per pattern but the liquefaction one, the saved tab and
// sorts, the selected circle, the display choices, the slice information and the closing that
// always keeps what was chosen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

#include "core/base/TextHelpers.h"
#include "core/case/CCase.h"
#include "stage/results/CCmdResultBentoniteInternalDlg.h"
#include "stage/results/CCmdResultChildDlg.h"
#include "stage/results/CCmdResultDlg.h"
#include "stage/results/CResultListGrid.h"
#include "tests/stage/FakeUiService.h"
#include "tests/stage/results/ResultStageFixture.h"

namespace ccmdresultbentoniteinternaldlgtest {

using namespace result_stage;

// The reference case with circles found inside the cover soil (searched like the upstream slope).
class CoverListTest : public testing::Test {
protected:
    // The constructor makes the internal side search by radius with the upper side's radius
    // settings, prepares the result data, sets its rounding from the core, and runs the internal
    // calculation only when run is true; EmptyCoverListTest passes false, so every circle list
    // stays empty.
    explicit CoverListTest(bool run = true) : doc(2, 2) {
        CCase& c = Case();
        CArcPack& cover = c.m_PrmArc.m_Area[CPrmArc::SIDE_INTERNAL];
        cover.m_nChoiceKind = CArcSet::KIND_RADIUS;
        cover.m_SetRadius = c.m_PrmArc.m_Area[CPrmArc::SIDE_UPPER].m_SetRadius;
        c.m_PrmResult.InitBeforeCalc();
        c.SendDataInputToResult();
        c.m_PrmResult.SetRounding(doc.core.GetRoundBase());
        if (run) c.m_PrmResult.StartCalcInternal();
    }
    CCase& Case() { return *doc.theCase; }
    CPrmResult& Result() { return Case().m_PrmResult; }
    // Open clears the recorded messages first, so each test counts only what the dialog sends from
    // its own construction on.
    std::unique_ptr<CCmdResultBentoniteInternalDlg> Open() {
        messages.sent.clear();
        return std::make_unique<CCmdResultBentoniteInternalDlg>(&doc.core, &Case(), messages.Sender());
    }

    FakeUiService ui;
    ReferenceDocument doc;
    SentMessages messages;
};

class EmptyCoverListTest : public CoverListTest {
protected:
    // Skipping the calculation leaves the internal lists without circles.
    EmptyCoverListTest() : CoverListTest(false) {}
};

TEST_F(CoverListTest, OneTabPerPatternButTheLastAndTheFirstCircleSelected) {
    // With saved tab 1 the dialog opens on pattern 1 and announces it with UM_RESULT_CONDITION
    // carrying 1 as its first message.
    Result().m_nShowTab = 1;
    auto dlg = Open();
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("計算結果 (ベントナイトシート覆土照査・円弧すべり)"));
    // Four tabs for patterns 0 to 3: pattern 4 has no tab, so the last tab, index 3, carries the
    // name of water case 3.
    ASSERT_EQ(dlg->Tabs()->count(), 4);
    EXPECT_EQ(dlg->Tabs()->tabText(3).toStdWString(), GetWaterCaseName(0, 3));
    EXPECT_EQ(dlg->GetCurrentPattern(), 1);
    // Opening sets side 2 in the general key while the bentonite key holds the pattern.
    EXPECT_EQ(Result().m_ShowKey.side, 2);
    EXPECT_EQ(Result().m_ShowKeyBentonite.pattern, 1);
    EXPECT_EQ(std::get<0>(messages.sent.front()), ResultMessage::UM_RESULT_CONDITION);
    EXPECT_EQ(std::get<1>(messages.sent.front()), 1u);
    // The pages list the cover-soil circles; the first of the current list is selected.
    const CRepPointSerial& list = Result().m_Mesh[CPrmResult::SET_INTERNAL].lists[1];
    ASSERT_GT(list.GetSize(), 0);
    EXPECT_EQ(dlg->GetPage(1)->Grid()->GetMaxRows(), list.GetSize());
    EXPECT_EQ(Result().m_pShowPoint, list.GetAt(0));
    EXPECT_EQ(Result().m_pShowLine, &list.GetAt(0)->slipLines[1]);
    EXPECT_TRUE(dlg->Button(7174)->isEnabled());
    EXPECT_TRUE(dlg->Button(7173)->isHidden());
    // The screenshot is taken only when QUOR_GRAB_DIR is set, so ordinary runs never show the
    // dialog.
    if (const QByteArray dir = qgetenv("QUOR_GRAB_DIR"); !dir.isEmpty()) {
        dlg->show();
        dlg->grab().save(QString::fromUtf8(dir) + QStringLiteral("/bentonite-circles.png"));
    }

    // Another tab: its pattern in both keys and the case, the circle of its active row.
    messages.sent.clear();
    // Changing the tab writes pattern 3 to the bentonite key and to the case's m_nShowPattern, and
    // sends exactly one condition message.
    dlg->Tabs()->setCurrentIndex(3);
    EXPECT_EQ(Result().m_ShowKeyBentonite.pattern, 3);
    EXPECT_EQ(Case().m_PrmCalc.m_nShowPattern, 3);
    EXPECT_EQ(messages.Count(ResultMessage::UM_RESULT_CONDITION), 1);
    dlg->accept();
}

TEST_F(CoverListTest, ASavedLiquefactionTabOpensTheFirst) {
    // Saved tab 4 has no tab of its own, so the dialog falls back to index 0 and pattern 0.
    Result().m_nShowTab = 4;
    auto dlg = Open();
    EXPECT_EQ(dlg->GetCurrentPattern(), 0);
    EXPECT_EQ(dlg->Tabs()->currentIndex(), 0);
    dlg->accept();
}

TEST_F(CoverListTest, DrawModeAndDisplayGoToTheKeys) {
    auto dlg = Open();
    // The draw-mode buttons set the mode of both keys, but the display radio changes only the
    // bentonite key's allCircles; the general key keeps 0.
    dlg->Button(7202)->click();
    EXPECT_EQ(Result().m_ShowKeyBentonite.GetDrawMode(), 1);
    EXPECT_EQ(Result().m_ShowKey.GetDrawMode(), 1);
    dlg->Button(7201)->click();
    EXPECT_EQ(Result().m_ShowKeyBentonite.GetDrawMode(), 0);
    dlg->Radio(7217)->click();
    EXPECT_EQ(Result().m_ShowKeyBentonite.allCircles, 2);
    EXPECT_EQ(Result().m_ShowKey.allCircles, 0);
    dlg->accept();
}

TEST_F(CoverListTest, DisplayConditionsEditTheCoverSoilKeyAndRefreshThePages) {
    // The ShowCondition runner is shared by all dialogs, so the original is kept here and put back
    // right after the click.
    const ResultSubDialogRunner kept = CCmdResultDlg::GetSubDialog(ResultSubDialog::ShowCondition);
    std::vector<int> sides;
    // The replacement records the side it is asked for and sets an Fs filter of 9 on the bentonite
    // key; returning 1 lets the dialog apply it.
    CCmdResultDlg::SetSubDialog(ResultSubDialog::ShowCondition, [&](const ResultSubDialogContext& c) {
        sides.push_back(c.side);
        // Only circles of Fs 9 or more pass.
        c.activeCase->m_PrmResult.m_ShowKeyBentonite.filterFs = 1;
        c.activeCase->m_PrmResult.m_ShowKeyBentonite.fsMin = 9.0;
        return 1;
    });
    auto dlg = Open();
    ASSERT_GT(dlg->GetPage(0)->Grid()->GetMaxRows(), 0);
    dlg->Button(7172)->click();
    CCmdResultDlg::SetSubDialog(ResultSubDialog::ShowCondition, kept);
    EXPECT_EQ(sides, std::vector<int>{2});
    EXPECT_TRUE(dlg->IsContoursChanged());
    // No circle of the list reaches Fs 9, so the refreshed page is empty and the selected point is
    // cleared.
    EXPECT_EQ(dlg->GetPage(0)->Grid()->GetMaxRows(), 0);
    EXPECT_EQ(Result().m_pShowPoint, nullptr);
    dlg->accept();
}

TEST_F(CoverListTest, ClosingByTheCloseBoxKeepsTheChoices) {
    auto dlg = Open();
    dlg->Tabs()->setCurrentIndex(2);
    dlg->GetPage(2)->OnHeaderClick(5, 0);
    // Closing by reject still ends as Accepted, keeping tab 2 and the sort while the shown point
    // and line are cleared.
    dlg->reject();
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(Result().m_nShowTab, 2);
    // Sort settings are indexed by the offset for set 0 plus the pattern, here 2.
    const int pair = CPrmResult::GetSortOffset(0) + 2;
    EXPECT_EQ(Result().m_nSort[pair][CPrmResult::SORT_COLUMN], 5);
    EXPECT_EQ(Result().m_pShowPoint, nullptr);
    EXPECT_EQ(Result().m_pShowLine, nullptr);
}

TEST_F(EmptyCoverListTest, AnEmptyListHasNoSliceInformation) {
    auto dlg = Open();
    EXPECT_EQ(dlg->GetPage(0)->Grid()->GetMaxRows(), 0);
    EXPECT_FALSE(dlg->Button(7174)->isEnabled());
    dlg->OnSliceInfo();
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("すべり線情報が存在しません。"));
    EXPECT_EQ(ui.boxes[0].caption, QStringLiteral("スライス情報"));
    // The zero-delay reject is queued before RunModal, so it closes the loop once it starts; the
    // result is still 1.
    QTimer::singleShot(0, dlg.get(), &QDialog::reject);
    EXPECT_EQ(dlg->RunModal(), 1);
}

}  // namespace ccmdresultbentoniteinternaldlgtest
