// The bentonite-sheet check stage: the verdict of the uplift check, the weighted k1, the summary
// and its greys, the embedment group, the reference dialogs, the cover-soil run behind the
// progress window with its cancel, and what OK and Cancel leave in the case.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "stage/commands/CErrorListDlg.h"
#include "stage/commands/CManageStage.h"
#include "stage/commands/CSubProgressDlg.h"
#include "stage/commands/StageIds.h"
#include "stage/controls/CExpEdit.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/controls/NumberText.h"
#include "stage/results/CCalcRun.h"
#include "stage/results/CCmdResultBentoniteDlg.h"
#include "stage/results/CCmdResultChildDlg.h"
#include "tests/core/results/SheetBodyCase.h"
#include "tests/stage/FakeUiService.h"
#include "tests/stage/results/ResultStageFixture.h"

namespace ccmdresultbentonitedlgtest {

using namespace result_stage;

// A reference dialog that answers at once and notes what it was handed.
class AnswerDialog : public IStageDialog {
public:
    // The pair (id, argument) is recorded when the dialog is built, so the list shows the order in
    // which the reference dialogs were requested.
    AnswerDialog(int answer, std::vector<std::pair<int, int>>* seen, int id, int argument)
        : m_answer(answer) {
        if (seen != nullptr) seen->emplace_back(id, argument);
    }
    QWidget* GetWidget() override { return nullptr; }
    int RunModal() override { return m_answer; }

private:
    int m_answer;
};

// The hook runs the action on the first pump only, so one action runs once per calculation. The
// destructor removes the hook so that no later test pumps into a dead object.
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

// The reference case with a search area inside the cover soil like the upstream one, and a
// stage command object whose reference dialogs answer at once.
class BentoniteStageTest : public testing::Test {
protected:
    explicit BentoniteStageTest(int centres = 2, int radii = 2) : doc(centres, radii) {}
    // The cover-soil search area is switched to the radius kind and takes the upstream area's
    // radii, which gives the internal search something to run. Each reference dialog id is
    // answered by AnswerDialog.
    void SetUp() override {
        CCase& c = Case();
        CArcPack& cover = c.m_PrmArc.m_Area[CPrmArc::SIDE_INTERNAL];
        cover.m_nChoiceKind = CArcSet::KIND_RADIUS;
        cover.m_SetRadius = c.m_PrmArc.m_Area[CPrmArc::SIDE_UPPER].m_SetRadius;
        c.m_PrmResult.InitBeforeCalc();
        stage.SetManageCore(&doc.core);
        stage.SetMessageSender(messages.Sender());
        for (int id : {6069, 6071, 6078, 7022}) {
            stage.GetDialogTable().Register(id, [this, id](const StageContext& context) {
                // The answer is read when each dialog is built, so setting answer later changes
                // only the dialogs opened after that.
                return std::make_unique<AnswerDialog>(answer, &references, id, context.argument);
            });
        }
    }
    CCase& Case() { return *doc.theCase; }
    std::unique_ptr<CCmdResultBentoniteDlg> Open() {
        // The message log is cleared first, so message counts start from the opening of the
        // dialog.
        messages.sent.clear();
        return std::make_unique<CCmdResultBentoniteDlg>(&doc.core, &Case(), messages.Sender(), nullptr,
                                                        &stage);
    }
    static void Type(CExpEdit* edit, const QString& text) { edit->setText(text); }

    FakeUiService ui;
    ReferenceDocument doc;
    CManageStage stage;
    SentMessages messages;
    int answer = 1;
    std::vector<std::pair<int, int>> references;
};

TEST(CCmdResultBentoniteDlg, UpliftVerdictTexts) {
    struct Case {
        double thickness, required;
        const wchar_t* requiredText;
        const wchar_t* relation;
        const wchar_t* verdict;
    };
    // Each case lists thickness, required value, expected required text, relation and verdict. An
    // undefined required value gives "-" with no relation or verdict. An equal thickness passes.
    // An undefined thickness always fails against a defined requirement.
    const Case cases[] = {
        {1.500, UNDEF_VALUE, L"-", L"", L""},     {1.500, 1.234, L"1.234", L"≧", L"… OK"},
        {1.234, 1.234, L"1.234", L"≧", L"… OK"},  // equal satisfies
        {1.233, 1.234, L"1.234", L"＜", L"… NG"}, {UNDEF_VALUE, 0.5, L"0.500", L"＜", L"… NG"},
    };
    for (const Case& t : cases) {
        const UpliftVerdict v = CCmdResultBentoniteDlg::GetUpliftVerdict(t.thickness, t.required);
        EXPECT_EQ(v.required, t.requiredText) << t.thickness << " " << t.required;
        EXPECT_EQ(v.relation, t.relation);
        EXPECT_EQ(v.verdict, t.verdict);
    }
}

TEST(CCmdResultBentoniteDlg, WeightedK1IsTheMeanOverTheEmbedmentDepth) {
    // ((2.0 − 0.006) × 1.0e-5 + 0.006 × 5.0e-11) / 2.0 = (1.994e-5 + 3.0e-13) / 2 = 9.97000015e-6
    EXPECT_NEAR(CCmdResultBentoniteDlg::WeightedK1(2.0, 0.006, 5.0e-11, 1.0e-5), 9.97000015e-6, 1e-18);
    // (0.5 × 2e-6 + 0.5 × 4e-6) / 1 = 3e-6
    EXPECT_NEAR(CCmdResultBentoniteDlg::WeightedK1(1.0, 0.5, 4e-6, 2e-6), 3e-6, 1e-20);
    // Any undefined input, or a depth t of 0, gives UNDEF_VALUE instead of a mean, so the division
    // by t never happens with t = 0.
    const double U = UNDEF_VALUE;
    for (const auto& [t, dg, kg, kc1] :
         {std::array<double, 4>{U, 0.006, 5e-11, 1e-5}, std::array<double, 4>{2.0, U, 5e-11, 1e-5},
          std::array<double, 4>{2.0, 0.006, U, 1e-5}, std::array<double, 4>{2.0, 0.006, 5e-11, U},
          std::array<double, 4>{0.0, 0.006, 5e-11, 1e-5}})
        EXPECT_EQ(CCmdResultBentoniteDlg::WeightedK1(t, dg, kg, kc1), U);
}

TEST_F(BentoniteStageTest, OpeningSetsTheFlagsAndFillsFromTheCase) {
    CCase& c = Case();
    c.m_PrmCalc.m_dImpermDistance = 12.5;
    c.m_PrmCalc.m_dAllowLeak = 2.0e-5;
    // The foundation permeability is stored in cm/s and shown in m/s, so 3.0e-3 appears as
    // 3.000E-5.
    c.m_PrmCalc.m_dFoundationK = 3.0e-3;  // cm/s
    c.m_PrmCalc.m_nCheckPattern = 1;
    c.m_PrmResult.m_ShowKey.pattern = 2;
    c.m_PrmResult.m_ShowKey.SetDrawMode(1);
    auto dlg = Open();
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("計算結果 (ベントナイトシート覆土照査)"));
    EXPECT_TRUE(c.m_PrmArc.m_bBentoniteMode);
    EXPECT_TRUE(c.m_PrmArc.m_bShowInternalArc);
    EXPECT_TRUE(c.m_PrmArc.m_bShowInternalCheck);
    EXPECT_EQ(c.m_PrmResult.m_ShowKey.side, 2);
    EXPECT_EQ(c.m_PrmResult.m_ShowKeyBentonite.side, 2);
    EXPECT_EQ(dlg->Edit(7255)->text(), QStringLiteral("1.200"));
    EXPECT_EQ(dlg->Edit(7263)->text(), QStringLiteral("12.500"));
    EXPECT_EQ(dlg->Edit(7264)->text(), QStringLiteral("2.000E-5"));
    EXPECT_EQ(dlg->Edit(7284)->text(), QStringLiteral("3.000E-5"));  // shown in m/s
    // The check pattern 1 selects item 1 of the four targets.
    EXPECT_EQ(dlg->TargetCombo()->currentIndex(), 1);
    EXPECT_EQ(dlg->TargetCombo()->count(), 4);
    EXPECT_EQ(dlg->TargetCombo()->itemText(3), QStringLiteral("水位急降下時"));
    EXPECT_TRUE(dlg->Check(7305)->isChecked());  // the default 1
    // A body without a sheet has nothing to check: dashes.
    EXPECT_EQ(dlg->Edit(7259)->text(), QStringLiteral("-"));
    EXPECT_EQ(dlg->Label(7257)->text(), QString());
    EXPECT_EQ(dlg->Edit(7266)->text(), QStringLiteral("-"));
    EXPECT_EQ(dlg->Edit(7265)->text(), QStringLiteral("-"));
    EXPECT_EQ(dlg->Label(7291)->text(), QStringLiteral("ベントナイトシートの厚さ  Dg = - (mm)"));
    // The summary: patterns of the reservoir standard, the liquefaction column hidden.
    CSpreadGrid* grid = dlg->SummaryGrid();
    EXPECT_EQ(GridGetText(grid, 2, CSpreadGrid::HEADER), L"常時\n満水位");
    EXPECT_EQ(GridGetText(grid, CSpreadGrid::HEADER, 4), L"直線すべり  地震時");
    EXPECT_TRUE(grid->isColumnHidden(4));
    // The active cell follows the show key: pattern 2 gives column 3 and draw mode 1 gives row 2.
    EXPECT_EQ(grid->GetActiveCol(), 3);
    EXPECT_EQ(grid->GetActiveRow(), 2);
    EXPECT_GE(messages.Count(ResultMessage::UM_REDRAW), 1);
    // The reference case under test; the snapshot was made at opening (no results yet).
    EXPECT_EQ(c.m_PrmResult.m_Calc.m_dImpermDistance, 12.5);
    dlg->reject();
}

TEST_F(BentoniteStageTest, SummaryGreysFollowThePatternFlagsAndTheCoverSoilSearch) {
    CCase& c = Case();
    c.m_PrmCalc.GetPattern(0, 0)->m_nUpper = 0;
    c.m_PrmCalc.GetPattern(0, 1)->m_nQuake = 0;
    c.m_PrmCalc.GetPattern(0, 2)->m_nNormal = 0;
    auto dlg = Open();
    CSpreadGrid* grid = dlg->SummaryGrid();
    const QColor grey = ResultColour(CCmdResultBentoniteDlg::GREY);
    const QColor yellow = ResultColour(CCmdResultBentoniteDlg::VALUE_COLOUR);
    // Without circle centres the circle rows are grey throughout.
    const bool none[4][4] = {{1, 1, 1, 1}, {1, 1, 0, 1}, {1, 1, 1, 0}, {1, 1, 0, 0}};
    for (int p = 0; p < 4; ++p)
        for (int row = 1; row <= 4; ++row)
            EXPECT_EQ(GridGetBackColor(grid, p + 1, row), none[p][row - 1] ? grey : yellow)
                << p << " " << row;

    // With centres: upstream flag 0 greys all four, normal 0 rows 1 and 3, earthquake 0 rows 2 and 4.
    CPrmResult& r = c.m_PrmResult;
    r.m_Mesh[CPrmResult::SET_INTERNAL].AddCenter(CDPoint(1.0, 2.0));
    // The selected factors of pattern index 3 appear in column 4: the first in row 1 (normal) and
    // the second in row 2 (earthquake).
    r.m_Mesh[CPrmResult::SET_INTERNAL].selectedFs[3][0] = 1.25;
    r.m_Mesh[CPrmResult::SET_INTERNAL].selectedFs[3][1] = 0.95;
    // Recalculate rebuilds the summary, so the centre added after opening is taken into account.
    dlg->Recalculate();
    const bool some[4][4] = {{1, 1, 1, 1}, {0, 1, 0, 1}, {1, 0, 1, 0}, {0, 0, 0, 0}};
    for (int p = 0; p < 4; ++p)
        for (int row = 1; row <= 4; ++row)
            EXPECT_EQ(GridGetBackColor(grid, p + 1, row), some[p][row - 1] ? grey : yellow)
                << p << " " << row;
    // Values against the required 1.2 (normal) and 1.0 (earthquake): red below, blue otherwise.
    EXPECT_EQ(GridGetText(grid, 4, 1), L"1.250");
    EXPECT_EQ(GridGetText(grid, 4, 2), L"0.950");
    grid->Col = 4;
    grid->Row = 1;
    EXPECT_EQ(grid->GetForeColor(), ResultColour(0xFF0000));
    grid->Row = 2;
    EXPECT_EQ(grid->GetForeColor(), ResultColour(0x0000FF));
    dlg->reject();
}

TEST_F(BentoniteStageTest, GridSelectionChoosesPatternAndStateOfBothKeys) {
    auto dlg = Open();
    CPrmResult& r = Case().m_PrmResult;
    r.m_ShowKey.SetDrawMode(0);
    r.m_ShowKeyBentonite.SetDrawMode(0);
    messages.sent.clear();
    // Column 2, row 2 gives pattern 1 and draw mode 1 in both keys. Exactly two messages follow,
    // the first being a result-condition message with parameter 1.
    dlg->OnGridSelect(2, 2);
    EXPECT_EQ(r.m_ShowKey.pattern, 1);
    EXPECT_EQ(r.m_ShowKeyBentonite.pattern, 1);
    EXPECT_EQ(r.m_ShowKeyBentonite.GetDrawMode(), 1);
    EXPECT_EQ(r.m_ShowKey.GetDrawMode(), 1);
    ASSERT_EQ(messages.sent.size(), 2u);
    EXPECT_EQ(std::get<0>(messages.sent[0]), ResultMessage::UM_RESULT_CONDITION);
    EXPECT_EQ(std::get<1>(messages.sent[0]), 1u);
    // The straight-slip rows leave the state alone.
    dlg->OnGridSelect(4, 3);
    EXPECT_EQ(r.m_ShowKeyBentonite.pattern, 3);
    EXPECT_EQ(r.m_ShowKeyBentonite.GetDrawMode(), 1);
    dlg->OnGridSelect(1, 1);
    EXPECT_EQ(r.m_ShowKeyBentonite.GetDrawMode(), 0);
    dlg->reject();
}

TEST_F(BentoniteStageTest, TheEmbedmentGroupFollowsItsTwoCheckBoxes) {
    auto dlg = Open();
    dlg->show();
    // Unchecking stores 0 and disables the whole embedment group except its own box. The 7277
    // button is hidden while 7304 is shown in its place.
    dlg->Check(7305)->click();  // off
    EXPECT_EQ(Case().m_PrmCalc.m_nNeireCheck, 0);
    for (int id : {7263, 7264, 7284, 7297, 7300, 7266, 7265, 7306})
        EXPECT_FALSE(dlg->Edit(id)->isEnabled()) << id;
    EXPECT_FALSE(dlg->TargetCombo()->isEnabled());
    EXPECT_FALSE(dlg->Check(7294)->isEnabled());
    EXPECT_FALSE(dlg->Button(7302)->isEnabled());
    for (int id : {7268, 7269, 7285, 7299, 7289, 7293})
        EXPECT_FALSE(dlg->Label(id)->isEnabled()) << id;
    EXPECT_TRUE(dlg->Check(7305)->isEnabled());
    EXPECT_TRUE(dlg->Button(7277)->isHidden());
    EXPECT_FALSE(dlg->Button(7304)->isHidden());

    dlg->Check(7305)->click();  // on again
    EXPECT_EQ(Case().m_PrmCalc.m_nNeireCheck, 1);
    EXPECT_FALSE(dlg->Button(7277)->isHidden());
    // The kc1 edit stays disabled and k1 stays editable until the weighted k1 box 7294 is checked.
    // After that, kc1 becomes editable and k1 becomes read-only because it is computed.
    EXPECT_FALSE(dlg->Edit(7297)->isEnabled());  // kc1 only with the weighted k1
    EXPECT_FALSE(dlg->Edit(7300)->isReadOnly());
    dlg->Check(7294)->click();
    EXPECT_TRUE(dlg->Edit(7297)->isEnabled());
    EXPECT_TRUE(dlg->Label(7295)->isEnabled());
    EXPECT_TRUE(dlg->Edit(7300)->isReadOnly());
    dlg->reject();
}

TEST_F(BentoniteStageTest, NotNeededStaysWhileTheBoxSaysTheSame) {
    // 2 and 3 say the check is not needed because the sheet reaches impermeable ground; an
    // untouched box must not turn them into 0 or 1.
    for (int stored : {2, 3}) {
        Case().m_PrmCalc.m_nNeireCheck = stored;
        auto dlg = Open();
        // Only the stored value 3 shows as checked.
        EXPECT_EQ(dlg->Check(7305)->isChecked(), stored == 3);
        dlg->Recalculate();
        EXPECT_EQ(Case().m_PrmCalc.m_nNeireCheck, stored);
        QTimer::singleShot(0, dlg.get(), &QDialog::accept);
        // Nothing changed, so accepting returns 0, the same as a cancel.
        EXPECT_EQ(dlg->RunModal(), 0);
    }
}

TEST_F(BentoniteStageTest, CheckedWeightedK1WritesTheMeanAndTakesItInCentimetres) {
    CCase& c = Case();
    // Dg is entered in metres and shown in millimetres, and kg is stored in cm/s and shown in m/s:
    // 5.0e-9 cm/s appears as 5.000E-11.
    c.m_PrmDam.m_Sheet.dVal[1] = 0.006;  // Dg
    c.m_PrmDam.m_Sheet.dVal[3] = 2.0;    // t
    c.m_PrmSoil.m_dKg = 5.0e-9;          // cm/s
    c.m_PrmCalc.m_nK1Mean = 1;
    auto dlg = Open();
    EXPECT_EQ(dlg->Label(7290)->text(), QStringLiteral("ベントナイトシート根入れ深さ  t = 2.000(m)"));
    EXPECT_EQ(dlg->Label(7291)->text(), QStringLiteral("ベントナイトシートの厚さ  Dg = 6.0(mm)"));
    EXPECT_EQ(dlg->Label(7292)->text(), QStringLiteral("ベントナイトシートの透水係数  kg = 5.000E-11(m/s)"));
    Type(dlg->Edit(7297), QStringLiteral("1.000E-5"));
    dlg->Recalculate(true);
    // ((2 − 0.006) × 1e-5 + 0.006 × 5e-11) / 2 = 9.97000015e-6, shown with a three-decimal mantissa.
    EXPECT_EQ(dlg->Edit(7300)->text(), QStringLiteral("9.970E-6"));
    // Values typed in m/s are stored in cm/s, multiplied by 100: k1 9.970e-6 becomes 9.970e-4, and
    // kc1 1.0e-5 becomes 1.0e-3.
    EXPECT_NEAR(c.m_PrmCalc.m_dCoverKv, 9.970e-4, 1e-16);
    EXPECT_NEAR(c.m_PrmCalc.m_dCoverK, 1.0e-3, 1e-16);
    // Without Dg the mean cannot be formed: k1 is emptied.
    c.m_PrmResult.m_Dam.m_Sheet.dVal[1] = UNDEF_VALUE;
    dlg->Recalculate(true);
    EXPECT_EQ(dlg->Edit(7300)->text(), QString());
    EXPECT_EQ(c.m_PrmCalc.m_dCoverKv, UNDEF_VALUE);
    dlg->reject();
}

TEST_F(BentoniteStageTest, ARefusedPermeabilitySaysSoAndChangesNothing) {
    CCase& c = Case();
    c.m_PrmCalc.m_dFoundationK = 2.0e-3;
    auto dlg = Open();
    Type(dlg->Edit(7255), QStringLiteral("1.500"));
    // A negative permeability rejects the whole Recalculate. One message box appears, and neither
    // it nor the 1.500 typed at the same time is stored.
    Type(dlg->Edit(7284), QStringLiteral("-1.0E-5"));
    dlg->Recalculate();
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("基礎地盤の透水係数は正の数値で入力してください。"));
    EXPECT_EQ(c.m_PrmCalc.m_dFoundationK, 2.0e-3);
    EXPECT_EQ(c.m_PrmCalc.m_dUpliftFs, 1.2);
    // The edit goes back to the stored 2.0e-3 cm/s, shown as 2.000E-5 m/s.
    EXPECT_EQ(dlg->Edit(7284)->text(), QStringLiteral("2.000E-5"));
    dlg->reject();
}

TEST_F(BentoniteStageTest, ReferenceButtonsOpenTheirDialogsAndAssign) {
    auto dlg = Open();
    Type(dlg->Edit(7255), QStringLiteral("1.500"));
    dlg->Recalculate();
    EXPECT_EQ(Case().m_PrmCalc.m_dUpliftFs, 1.5);
    // Button 7278 opens reference 6071 and resets the uplift factor to 1.2. Button 7302 opens 7022
    // with argument 1 and sets the allowed leakage to 1.0e-5.
    dlg->Button(7278)->click();
    EXPECT_EQ(dlg->Edit(7255)->text(), QStringLiteral("1.200"));
    EXPECT_EQ(Case().m_PrmCalc.m_dUpliftFs, 1.2);
    dlg->Button(7302)->click();
    EXPECT_EQ(dlg->Edit(7264)->text(), QStringLiteral("1.000E-5"));
    EXPECT_EQ(Case().m_PrmCalc.m_dAllowLeak, 1.0e-5);
    dlg->Button(7277)->click();
    dlg->Button(7304)->click();
    // The entries are in click order: 7278, 7302, 7277, then 7304.
    const std::vector<std::pair<int, int>> expected = {{6071, 0}, {7022, 1}, {6069, 0}, {6078, 0}};
    EXPECT_EQ(references, expected);
    // "キャンセル" in a reference changes nothing.
    answer = 0;
    Type(dlg->Edit(7255), QStringLiteral("1.500"));
    dlg->Recalculate();
    dlg->Button(7278)->click();
    EXPECT_EQ(dlg->Edit(7255)->text(), QStringLiteral("1.500"));
    dlg->reject();
}

TEST_F(BentoniteStageTest, AnUnchangedOkIsACancelAndAChangedOneIsKept) {
    CCase& c = Case();
    // The edit shows fewer digits than this value holds. An unchanged OK must keep the stored
    // value rather than reading back the rounded text.
    c.m_PrmCalc.m_dFoundationK = 1.234567e-3;  // more digits than the edit shows
    {
        auto dlg = Open();
        QTimer::singleShot(0, dlg.get(), &QDialog::accept);
        EXPECT_EQ(dlg->RunModal(), 0);
        EXPECT_EQ(c.m_PrmCalc.m_dFoundationK, 1.234567e-3);
        EXPECT_FALSE(c.m_PrmCalc.IsModify());
    }
    // Closing clears the bentonite flags and puts both keys' sides back to -1, whichever way the
    // dialog closed.
    EXPECT_FALSE(c.m_PrmArc.m_bBentoniteMode);
    EXPECT_FALSE(c.m_PrmArc.m_bShowInternalArc);
    EXPECT_FALSE(c.m_PrmArc.m_bShowInternalCheck);
    EXPECT_EQ(c.m_PrmResult.m_ShowKey.side, -1);
    EXPECT_EQ(c.m_PrmResult.m_ShowKeyBentonite.side, -1);
    auto dlg = Open();
    // Only a real change makes OK return 1 and mark the case as modified.
    Type(dlg->Edit(7263), QStringLiteral("8.000"));
    QTimer::singleShot(0, dlg.get(), &QDialog::accept);
    EXPECT_EQ(dlg->RunModal(), 1);
    EXPECT_EQ(c.m_PrmCalc.m_dImpermDistance, 8.0);
    EXPECT_TRUE(c.m_PrmCalc.IsModify());
}

TEST_F(BentoniteStageTest, OpeningKeepsTheSnapshotThatStandingResultsWereComputedFrom) {
    CCase& c = Case();
    CPrmResult& r = c.m_PrmResult;
    // Results of the slopes on the snapshot with a water weight of 9.81.
    c.SendDataInputToResult();
    ASSERT_EQ(r.m_Calc.m_dGammaW, 9.81);
    CRepPointArray* centre = r.m_Mesh[0].AddCenter(CDPoint(5.0, 20.0));
    CRepPoint circle;
    circle.centre = CDPoint(5.0, 20.0);
    circle.values[CRepPoint::VALUE_FS][0][0] = 1.3;
    centre->SetRepPointData(&circle)->values[CRepPoint::VALUE_FS][0][0] = 1.3;
    ASSERT_TRUE(r.IsExistResult());
    c.m_PrmCalc.m_dGammaW = 10.0;
    c.m_PrmCalc.m_dImpermDistance = 7.0;
    auto dlg = Open();
    EXPECT_EQ(r.m_Calc.m_dGammaW, 9.81);
    // The settings of the checks go through all the same.
    EXPECT_EQ(r.m_Calc.m_dImpermDistance, 7.0);
    Type(dlg->Edit(7263), QStringLiteral("9.000"));
    dlg->Recalculate();
    EXPECT_EQ(r.m_Calc.m_dImpermDistance, 9.0);
    EXPECT_EQ(r.m_Calc.m_dGammaW, 9.81);
    // Cancel puts the setting back in the case and in the snapshot.
    dlg->reject();
    EXPECT_EQ(c.m_PrmCalc.m_dImpermDistance, 7.0);
    EXPECT_EQ(r.m_Calc.m_dImpermDistance, 7.0);
    EXPECT_TRUE(r.IsExistResult());
}

TEST_F(BentoniteStageTest, InvalidInputShowsTheErrorListAndRunsNothing) {
    // The undefined pitch makes the internal input invalid. Running must then list the errors and
    // never start a calculation, and the pump hook fails the test if one starts.
    Case().m_PrmArc.m_Area[CPrmArc::SIDE_INTERNAL].GetChoiceArc()->m_dPitchR = UNDEF_VALUE;
    auto dlg = Open();
    std::vector<std::wstring> shown;
    // The error list is modal, so this timer reads its messages from inside its loop and then
    // closes it.
    QTimer::singleShot(0, [&] {
        auto* list = qobject_cast<CErrorListDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(list, nullptr);
        shown = list->messages;
        list->close();
    });
    PumpAction seen([] { ADD_FAILURE() << "a run started"; });
    dlg->Button(7171)->click();
    std::vector<std::wstring> expected;
    EXPECT_FALSE(Case().IsAllValidInternal(expected));
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(Case().m_PrmResult.m_Mesh[2].centres.GetSize(), 0);
    dlg->reject();
}

TEST_F(BentoniteStageTest, TheRunGoesBehindTheProgressWindowAndCancelKeepsItsCircles) {
    CCase& c = Case();
    auto dlg = Open();
    Type(dlg->Edit(7255), QStringLiteral("1.500"));
    dlg->Recalculate();
    bool progressShown = false;
    bool secondRefused = false;
    // The hook runs once, during the calculation. While it runs, the progress window is the modal
    // widget, the run button is disabled, the straight check is hidden and a second run is
    // refused. The reject call is ignored during the run.
    PumpAction look([&] {
        CCalcRun* run = CCalcRun::Current();
        progressShown = run != nullptr && run->GetProgressWindow()->isVisible() &&
                        QApplication::activeModalWidget() == run->GetProgressWindow();
        EXPECT_FALSE(dlg->Button(7171)->isEnabled());
        EXPECT_FALSE(c.m_PrmArc.m_bShowInternalCheck);
        CCalcRun other(c.m_PrmResult, nullptr);
        secondRefused = !other.Run([] { ADD_FAILURE() << "a second run started"; });
        dlg->reject();  // nothing closes the stage under a run
    });
    dlg->Button(7171)->click();
    EXPECT_TRUE(progressShown);
    EXPECT_TRUE(secondRefused);
    EXPECT_FALSE(CCalcRun::IsRunning());
    // After the run, the progress pointer is cleared, the results are marked modified and the
    // straight check is shown again.
    EXPECT_EQ(c.m_PrmResult.m_pProgress, nullptr);
    EXPECT_TRUE(c.m_PrmResult.IsModify());
    EXPECT_TRUE(c.m_PrmArc.m_bShowInternalCheck);
    EXPECT_TRUE(dlg->Button(7171)->isEnabled());
    EXPECT_TRUE(dlg->StoppedMark()->isHidden());
    const CRepMesh& mesh = c.m_PrmResult.m_Mesh[CPrmResult::SET_INTERNAL];
    ASSERT_GT(mesh.centres.GetSize(), 0);
    ASSERT_TRUE(IsValidValue(mesh.selectedFs[1][0]));
    // The summary shows the run's critical circle of each pattern.
    const int digits = doc.core.GetRoundBase()->Digit(163);
    EXPECT_EQ(GridGetText(dlg->SummaryGrid(), 2, 1),
              FormatFixed(c.m_PrmResult.m_Rounding.Round(mesh.selectedFs[1][0], 163), digits));
    EXPECT_EQ(c.m_PrmResult.m_Calc.m_dUpliftFs, 1.5);

    // Cancel: the settings typed go back, the circles stay.
    const int circles = mesh.centres.GetSize();
    dlg->reject();
    EXPECT_EQ(dlg->result(), QDialog::Rejected);
    // Cancel reverts the case's settings to the backup taken at opening, including the snapshot's
    // uplift factor. The circles found by the run and their factors stay.
    EXPECT_EQ(c.m_PrmCalc.m_dUpliftFs, 1.2);
    EXPECT_TRUE(c.m_PrmCalc.IsSame(&dlg->CalcBackup()));
    EXPECT_EQ(c.m_PrmResult.m_Calc.m_dUpliftFs, 1.2);
    EXPECT_EQ(mesh.centres.GetSize(), circles);
    EXPECT_TRUE(IsValidValue(mesh.selectedFs[1][0]));
}

TEST_F(BentoniteStageTest, AStoppedRunIsMarkedAndNeverReadsAsPassing) {
    CCase& c = Case();
    auto dlg = Open();
    // Pressing the progress window's cancel on the first pump stops the cover-soil run part way.
    PumpAction cancel([&] { CCalcRun::Current()->GetProgressWindow()->CancelButton()->click(); });
    dlg->Button(7171)->click();
    EXPECT_TRUE(cancel.done);
    EXPECT_TRUE(c.m_PrmResult.IsStoppedInternal());
    EXPECT_FALSE(dlg->StoppedMark()->isHidden());
    // A stopped run must not colour any circle value in rows 1 and 2 as a passing result in any of
    // the four patterns.
    for (int p = 1; p <= 4; ++p) {
        for (int row = 1; row <= 2; ++row) {
            dlg->SummaryGrid()->Col = p;
            dlg->SummaryGrid()->Row = row;
            EXPECT_NE(dlg->SummaryGrid()->GetForeColor(), ResultColour(0xFF0000)) << p << " " << row;
        }
    }
    dlg->reject();
}

TEST_F(BentoniteStageTest, TheStageCommandOpensItOnTheActiveCase) {
    CCase& active = *doc.core.m_CaseArray.GetActiveCase();
    active.m_nUse = 1;
    EXPECT_TRUE(stage.HasCommand(StageId::CMD_CALC_RESULT_BENTONITE));
    bool opened = false;
    // The command runs the dialog modally, so the timer checks and closes it from inside that
    // loop. Afterwards the command returns 0 and the mode and side flags are cleared.
    QTimer::singleShot(0, [&] {
        auto* dlg = dynamic_cast<CCmdResultBentoniteDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(dlg, nullptr);
        opened = true;
        if (const QByteArray dir = qgetenv("QUOR_GRAB_DIR"); !dir.isEmpty())
            dlg->grab().save(QString::fromUtf8(dir) + QStringLiteral("/bentonite-stage.png"));
        dlg->reject();
    });
    EXPECT_EQ(stage.RunCommand(StageId::CMD_CALC_RESULT_BENTONITE, 0, nullptr), 0);
    EXPECT_TRUE(opened);
    EXPECT_FALSE(active.m_PrmArc.m_bBentoniteMode);
    EXPECT_EQ(active.m_PrmResult.m_ShowKeyBentonite.side, -1);
}

TEST_F(BentoniteStageTest, TheCircleResultsRunWithoutTheStraightLineAndTheirChoicesSurviveCancel) {
    CCase& c = Case();
    // The current runner is saved and put back after the click, so later tests get the normal
    // sub-dialog.
    const BentoniteSubDialogRunner kept =
        CCmdResultBentoniteDlg::GetSubDialog(BentoniteSubDialog::CircleResults);
    bool straightShown = true;
    CCmdResultBentoniteDlg::SetSubDialog(
        BentoniteSubDialog::CircleResults, [&](const BentoniteSubDialogContext& s) {
            // While the circle results are open, the straight-slip check is hidden. It is shown
            // again when they close.
            straightShown = s.activeCase->m_PrmArc.m_bShowInternalCheck;
            CResultShowKey& key = s.activeCase->m_PrmResult.m_ShowKeyBentonite;
            key.pattern = 2;
            key.SetDrawMode(1);
            key.allCircles = 1;
            return 1;
        });
    auto dlg = Open();
    dlg->Button(7167)->click();
    CCmdResultBentoniteDlg::SetSubDialog(BentoniteSubDialog::CircleResults, kept);
    EXPECT_FALSE(straightShown);
    EXPECT_TRUE(c.m_PrmArc.m_bShowInternalCheck);
    // The choices made in the sub-dialog do not move the summary's active cell.
    EXPECT_EQ(dlg->SummaryGrid()->GetActiveCol(), 3);
    EXPECT_EQ(dlg->SummaryGrid()->GetActiveRow(), 2);
    dlg->reject();
    // The sub-dialog's choices stay in the key even after the stage is cancelled.
    EXPECT_EQ(c.m_PrmResult.m_ShowKeyBentonite.allCircles, 1);
    EXPECT_EQ(c.m_PrmResult.m_ShowKeyBentonite.GetDrawMode(), 1);
}

TEST_F(BentoniteStageTest, TheStraightSlipBreakdownHighlightsTheLineWhileItIsOpen) {
    CCase& c = Case();
    CPrmResult& r = c.m_PrmResult;
    const BentoniteSubDialogRunner kept =
        CCmdResultBentoniteDlg::GetSubDialog(BentoniteSubDialog::LineResults);
    bool circlesShown = true;
    const CRepPoint* shownPoint = nullptr;
    const CCompoundLine* shownLine = nullptr;
    CCmdResultBentoniteDlg::SetSubDialog(
        BentoniteSubDialog::LineResults, [&](const BentoniteSubDialogContext& s) {
            circlesShown = s.activeCase->m_PrmArc.m_bShowInternalArc;
            // While the line breakdown is open, the circles are hidden. The shown point is the
            // straight result, and the shown line is its slip line for pattern 1.
            shownPoint = s.activeCase->m_PrmResult.m_pShowPoint;
            shownLine = s.activeCase->m_PrmResult.m_pShowLine;
            s.activeCase->m_PrmResult.m_ShowKeyBentonite.SetDrawMode(1);  // as the slice table would
            return 1;
        });
    auto dlg = Open();
    r.m_ShowKeyBentonite.pattern = 1;
    r.m_ShowKeyBentonite.SetDrawMode(0);
    dlg->Button(7279)->click();
    CCmdResultBentoniteDlg::SetSubDialog(BentoniteSubDialog::LineResults, kept);
    EXPECT_FALSE(circlesShown);
    EXPECT_EQ(shownPoint, &r.m_StraightResult);
    EXPECT_EQ(shownLine, &r.m_StraightResult.slipLines[1]);
    EXPECT_TRUE(c.m_PrmArc.m_bShowInternalArc);
    // When the breakdown closes, the shown point is cleared and both keys go back to draw mode 0,
    // even though the sub-dialog set mode 1.
    EXPECT_EQ(r.m_pShowPoint, nullptr);
    EXPECT_EQ(r.m_ShowKeyBentonite.GetDrawMode(), 0);
    EXPECT_EQ(r.m_ShowKey.GetDrawMode(), 0);
    dlg->reject();
}

TEST(CCmdResultBentoniteDlg, TheUpliftOfASheetBodyIsJudgedOnTheSnapshot) {
    CManageCore core;
    core.InitCore();
    CCase& c = *core.m_CaseArray.GetActiveCase();
    c.m_nUse = 1;
    CPrmResult& r = c.m_PrmResult;
    sheet_body::FillSheetBody(r);
    r.m_Calc.m_dGammaW = 9.81;
    r.m_Calc.GetPattern(0, 1)->m_dWaterLevel = 8.0;  // full water
    r.m_Calc.GetPattern(0, 3)->m_dWaterLevel = 4.0;  // drawn down
    // A cover-soil circle: the results stand on this snapshot, which the stage keeps.
    CRepPoint circle;
    circle.values[CRepPoint::VALUE_FS][0][0] = 1.5;
    r.m_Mesh[CPrmResult::SET_INTERNAL]
        .AddCenter(CDPoint(20.0, 20.0))
        ->SetRepPointData(&circle)
        ->values[CRepPoint::VALUE_FS][0][0] = 1.5;
    SentMessages messages;
    // The dialog computes its values from the snapshot r.m_Calc, not from the case settings.
    CCmdResultBentoniteDlg dlg(&core, &c, messages.Sender());
    // The drawn-down level meets the sheet at x = 20 under ground 5: d = 1.000; P = 4 × 9.81;
    // Fs × P / γt = 1.2 × 39.24 / 18 = 2.616.
    EXPECT_EQ(dlg.Edit(7256)->text(), QStringLiteral("1.000"));
    EXPECT_EQ(dlg.Edit(7259)->text(), QStringLiteral("2.616"));
    EXPECT_EQ(dlg.Label(7257)->text(), QStringLiteral("＜"));
    EXPECT_EQ(dlg.Label(7258)->text(), QStringLiteral("… NG"));
    // 0.4 × 39.24 / 18 = 0.872
    dlg.Edit(7255)->setText(QStringLiteral("0.400"));
    dlg.Recalculate();
    EXPECT_EQ(dlg.Edit(7259)->text(), QStringLiteral("0.872"));
    EXPECT_EQ(dlg.Label(7257)->text(), QStringLiteral("≧"));
    EXPECT_EQ(dlg.Label(7258)->text(), QStringLiteral("… OK"));
    // The straight slip's factor of every pattern in rows 3 and 4; the two patterns with a level
    // but no seepage line in the snapshot have none, and say so.
    const int digits = core.GetRoundBase()->Digit(163);
    // Only patterns 0 and 2 have a straight-slip factor. The others show "－" in both rows.
    for (int p = 0; p < 4; ++p) {
        for (int s = 0; s < 2; ++s) {
            const double fs = r.m_StraightResult.values[CRepPoint::VALUE_FS][p][s];
            EXPECT_EQ(IsValidValue(fs), p == 0 || p == 2) << p << " " << s;
            EXPECT_EQ(GridGetText(dlg.SummaryGrid(), p + 1, 3 + s),
                      IsValidValue(fs) ? FormatFixed(fs, digits) : L"－")
                << p << " " << s;
        }
    }
    EXPECT_EQ(dlg.Label(7293)->text(), QStringLiteral("堤体の底幅  xd = 2.000(m)"));
    if (const QByteArray dir = qgetenv("QUOR_GRAB_DIR"); !dir.isEmpty()) {
        dlg.show();
        dlg.grab().save(QString::fromUtf8(dir) + QStringLiteral("/bentonite-stage-values.png"));
    }
    dlg.reject();
}

TEST_F(BentoniteStageTest, ClosingTheProgramDuringACoverSoilRunStopsItAndClosesTheStageFirst) {
    // The ui service answers yes, so the request to stop for closing is accepted.
    ui.answer = IUiService::AnswerYes;
    auto dlg = Open();
    int closes = 0;
    bool stageGoneAtClose = false;
    PumpAction close([&] {
        // The close callback is deferred. It must not run until the stage has closed and the run
        // has ended, and that is what stageGoneAtClose records.
        EXPECT_TRUE(CCalcRun::AskStopForClose(nullptr, [&] {
            ++closes;
            stageGoneAtClose = !dlg->isVisible() && !CCalcRun::IsRunning();
        }));
    });
    // The click is queued so that it runs inside the dialog's modal loop.
    QTimer::singleShot(0, dlg->Button(7171), &QPushButton::click);
    dlg->RunModal();
    EXPECT_TRUE(Case().m_PrmResult.IsStoppedInternal());
    EXPECT_FALSE(Case().m_PrmArc.m_bBentoniteMode);
    EXPECT_EQ(closes, 0);  // not before the stage's own window is gone
    // Processing events delivers the deferred close exactly once.
    QApplication::processEvents();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(stageGoneAtClose);
}

TEST_F(BentoniteStageTest, EnterInAnEditMovesOnAndEscDoesNotClose) {
    auto dlg = Open();
    dlg->show();
    QApplication::setActiveWindow(dlg.get());
    dlg->Edit(7255)->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Enter in an edit moves on instead of accepting. Esc does not reject either, so the dialog
    // stays visible with result 0.
    QApplication::sendEvent(dlg->Edit(7255), &enter);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(dlg.get(), &esc);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->result(), 0);
    dlg->reject();
    EXPECT_FALSE(dlg->isVisible());
}

}  // namespace ccmdresultbentonitedlgtest
