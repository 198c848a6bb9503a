// The simple model's soil stage and the completion settings: row locks by body, k in exponent
// form, the colour code, the library, OK and Cancel, and the completion options per standard.
#include "stage/model/CCmdSoilDlg.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include "core/case/CCase.h"
#include "core/case/StageReason.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/model/CCmdSoilCompleteDlgs.h"
#include "tests/stage/model/ModelStageFixture.h"

namespace ccmdsoildlgtest {

using C = CCmdSoilDlg;

// Fixture for the soil dialog tests. Before each test it recalculates the active case for the
// simple dam-body stage, then clears the modify flags so that later IsModify checks see only what
// a dialog changed.
class SoilTest : public ModelStageTest {
protected:
    void SetUp() override {
        ModelStageTest::SetUp();
        Active().RecalcParameters(StageReason::UM_CMD_SIMPLE_DAM_BODY);
        // Run after the recalculation: the recalculation's own changes would otherwise count as
        // modifications.
        Active().ResetModify();
    }
    void TearDown() override {
        // One test installs a library lambda. Clearing it here keeps that lambda out of every
        // later test.
        soil_grid::SetLibraryHook(nullptr);
        ModelStageTest::TearDown();
    }
    // Rebuilds the active case's dam from the sample for a body type, two layer counts and the
    // block switch. It then rebuilds the section from ground and grid, so a dialog opened next
    // sees a section matching those parameters. Finally it clears the modify flags again.
    void UseBody(int type, int up, int down, int block) {
        CCase& c = Active();
        c.m_PrmDam.CreateSample(type, up, down, nullptr);
        c.m_PrmDam.m_Block.bOn = block;
        c.m_PrmDam.CreateDanmen(&c.m_PrmGround, &c.m_PrmGrid, &c.m_Danmen);
        c.ResetModify();
    }
    // Sets the cell text directly, then calls the change handler by hand so the dialog reads the
    // cell into its soil copy as it would after an edit. No keys and no editor are involved.
    static void Enter(CCmdSoilDlg& dlg, int col, int row, const wchar_t* text) {
        GridSetText(dlg.Grid(), col, row, text);
        dlg.OnCellChanged(col, row);
    }
    // Types the text into the cell as a user does: the first key opens the editor, Return ends it.
    static void Type(CSpreadGrid* g, int col, int row, const char* text) {
        g->setFocus();
        // The helpers number columns and rows from 1, while setCurrentCell takes a zero-based row
        // first. So column COL_K, row 1 becomes setCurrentCell(0, COL_K - 1).
        g->setCurrentCell(row - 1, col - 1);
        const QString t = QString::fromLatin1(text);
        // Only the first character goes to the grid. If it opens an editor, focus moves there and
        // the rest of the text follows into it.
        QTest::keyClicks(g, t.left(1));
        QWidget* editor = QApplication::focusWidget();
        // When no editor took the focus, the rest of the text and the Return are dropped, and the
        // cell keeps what it had.
        if (editor != nullptr && editor != g) {
            QTest::keyClicks(editor, t.mid(1));
            QTest::keyClick(editor, Qt::Key_Return);
        }
        // Lets the commit queued by Return be handled before the caller reads the cell back.
        QApplication::processEvents();
    }
};

TEST_F(SoilTest, RowsAreLockedByBodyTypeLayersBlockAndFoundationLines) {
    // `open` lists the 1-based rows expected to be editable; every other row from 1 to 9 must be
    // locked. For example, a uniform body with no layers and no block leaves only rows 1 and 7
    // open.
    struct Case {
        int type, up, down, block;
        std::vector<int> open;
    } cases[] = {
        {CPrmDam::TYPE_UNIFORM, 0, 0, 0, {1, 7}},      {CPrmDam::TYPE_UNIFORM, 1, 1, 1, {1, 2, 3, 5, 6, 7}},
        {CPrmDam::TYPE_SLOPE, 1, 0, 0, {1, 2, 4, 7}},  {CPrmDam::TYPE_CENTER, 0, 1, 0, {1, 3, 4, 7}},
        {CPrmDam::TYPE_FACEBLOCK, 1, 1, 0, {1, 3, 7}},
    };
    for (const Case& c : cases) {
        UseBody(c.type, c.up, c.down, c.block);
        // The expected rows assume at most one foundation line in the rebuilt section.
        ASSERT_LE(Active().m_Danmen.m_foundationLines.GetSize(), 1);
        CCmdSoilDlg dlg(Context());
        // Each row is checked three ways: the dialog's IsRowLocked, the grid's lock on the γt
        // cell, and the k cell's back colour (white when open, grey 207 when locked).
        for (int r = 1; r <= 9; ++r) {
            const bool open = std::find(c.open.begin(), c.open.end(), r) != c.open.end();
            EXPECT_EQ(dlg.IsRowLocked(r), !open) << c.type << " row " << r;
            dlg.Grid()->Col = C::COL_GAMMA_T;
            dlg.Grid()->Row = r;
            EXPECT_EQ(dlg.Grid()->GetLock(), !open) << c.type << " row " << r;
            EXPECT_EQ(GridGetBackColor(dlg.Grid(), C::COL_K, r),
                      open ? QColor(Qt::white) : QColor(207, 207, 207));
        }
        // Each case's dialog is closed before the next body is built.
        dlg.reject();
    }
}

TEST_F(SoilTest, OpeningFillsTheZonesAndPointsTheSoilTableAtTheCopy) {
    Active().m_PrmSoil.m_Zone[0].m_dK = 1e-5;
    // A stored colour of 0x0000FF shows as code 255 and a red back colour, so the red part sits in
    // the low byte.
    Active().m_PrmSoil.m_Zone[0].m_nColor = 0x0000FF;
    // Standard 1 gives the completion button its "建設直後の設定" text, the same title the completion
    // dialog shows for that standard.
    Active().m_PrmReference.m_nStandard = 1;
    {
        CCmdSoilDlg dlg(Context());
        EXPECT_EQ(GridGetText(dlg.Grid(), C::COL_NAME, 1), L"ランダム");
        EXPECT_EQ(GridGetText(dlg.Grid(), C::COL_GAMMA_T, 1), L"18.00");
        // The decimals for c' and φ' come from the core's digit settings through soil_grid::Digit,
        // not from a fixed count.
        EXPECT_EQ(GridGetText(dlg.Grid(), C::COL_C_DASH, 1), FormatFixed(11.0, soil_grid::Digit(&core, 131)));
        EXPECT_EQ(GridGetText(dlg.Grid(), C::COL_PHI_DASH, 1),
                  FormatFixed(25.0, soil_grid::Digit(&core, 161)));
        // The value 1e-5 is shown with three decimals and an exponent without leading zeros.
        EXPECT_EQ(GridGetText(dlg.Grid(), C::COL_K, 1), L"1.000E-5");
        EXPECT_EQ(GridGetText(dlg.Grid(), C::COL_CODE, 1), L"255");
        EXPECT_EQ(GridGetBackColor(dlg.Grid(), C::COL_COLOR, 1), QColor(255, 0, 0));
        EXPECT_EQ(dlg.CompleteButton()->text(), QStringLiteral("建設直後の設定"));
        EXPECT_TRUE(dlg.LibraryButton()->isEnabled());
        // While the dialog is open, the case shows the dialog's section copy and one redraw has
        // been sent. Rejecting the dialog puts the pointer back to null.
        EXPECT_EQ(Active().m_pShowDanmen, &dlg.SectionCopy());
        EXPECT_EQ(Redraws(), 1);
        dlg.reject();
        EXPECT_EQ(Active().m_pShowDanmen, nullptr);
    }
}

TEST_F(SoilTest, PermeabilityIsShownAndReadInExponentForm) {
    CCmdSoilDlg dlg(Context());
    // Every case types into row 1's k cell, each overwriting the one before. Text that is not a
    // number reads as 0 and shows "0.000E+0"; an emptied cell reads UNDEF_VALUE and shows nothing.
    struct Case {
        const wchar_t* typed;
        double read;
        const wchar_t* shown;
    } cases[] = {{L"0.00001", 1e-5, L"1.000E-5"},  {L"0.25", 0.25, L"2.500E-1"}, {L"3", 3.0, L"3.000E+0"},
                 {L"2.5E-4", 2.5e-4, L"2.500E-4"}, {L"abc", 0.0, L"0.000E+0"},   {L"", UNDEF_VALUE, L""}};
    for (const Case& c : cases) {
        Enter(dlg, C::COL_K, 1, c.typed);
        EXPECT_DOUBLE_EQ(dlg.SoilCopy().m_Zone[0].m_dK, c.read) << c.typed;
        EXPECT_EQ(GridGetText(dlg.Grid(), C::COL_K, 1), c.shown) << c.typed;
    }
    dlg.reject();
}

TEST_F(SoilTest, TheColourCodeTakesOnlyColours) {
    CCmdSoilDlg dlg(Context());
    Enter(dlg, C::COL_CODE, 1, L"255");
    EXPECT_EQ(GridGetBackColor(dlg.Grid(), C::COL_COLOR, 1), QColor(255, 0, 0));
    EXPECT_EQ(dlg.SoilCopy().m_Zone[0].m_nColor, 255);
    // A valid code raises no message box.
    EXPECT_TRUE(ui.boxes.isEmpty());
    // Beyond 0xFFFFFF: a message, and the code shows the colour the row has.
    Enter(dlg, C::COL_CODE, 1, L"16777216");
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].caption, QStringLiteral("土質の特性値"));
    EXPECT_EQ(GridGetText(dlg.Grid(), C::COL_CODE, 1), L"255");
    EXPECT_EQ(dlg.SoilCopy().m_Zone[0].m_nColor, 255);
    // Emptied or not a number: nothing changes, no message.
    Enter(dlg, C::COL_CODE, 1, L"");
    Enter(dlg, C::COL_CODE, 1, L"red");
    EXPECT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(dlg.SoilCopy().m_Zone[0].m_nColor, 255);
    EXPECT_EQ(GridGetText(dlg.Grid(), C::COL_CODE, 1), L"255");
    // 16777215 is 0xFFFFFF, the largest code taken, and it shows white.
    Enter(dlg, C::COL_CODE, 1, L"16777215");
    EXPECT_EQ(GridGetBackColor(dlg.Grid(), C::COL_COLOR, 1), QColor(255, 255, 255));
    // The colour dialog on an open row, never on a locked one.
    ui.colourOk = true;
    ui.colour = QColor(0, 128, 255);
    // Row 4 is locked in this body (the library test asserts it), so clicking its colour cell
    // opens no colour dialog.
    dlg.OnCellClicked(C::COL_COLOR, 4);
    EXPECT_EQ(ui.colourCalls, 0);
    dlg.OnCellClicked(C::COL_COLOR, 1);
    EXPECT_EQ(ui.colourCalls, 1);
    // The chosen colour is stored red | green << 8 | blue << 16. For (0, 128, 255) that is 0 +
    // 32768 + 16711680 = 16744448, and the code cell shows the same number.
    EXPECT_EQ(dlg.SoilCopy().m_Zone[0].m_nColor, 0 | (128 << 8) | (255 << 16));
    EXPECT_EQ(GridGetText(dlg.Grid(), C::COL_CODE, 1), std::to_wstring(0 | (128 << 8) | (255 << 16)));
    dlg.reject();
}

TEST_F(SoilTest, ALibrarySoilFillsNameAndStrengthOfTheActiveRowEvenWhenLocked) {
    // The hook stands in for the library's choice: it fills a soil and returns true as if the user
    // picked it.
    soil_grid::SetLibraryHook([](CStratumProp& p) {
        p.m_soilName = L"まさ土";
        p.m_gammaT = 19.123;
        p.m_gammaSat = 20.5;
        p.m_cDash = 4.56789;
        p.m_phiDash = 33.123456;
        p.m_kh = 0.5;
        return true;
    });
    // Zone index 3 is grid row 4. Its kh is set before the dialog opens so the copy starts with
    // 0.15, and the hook's 0.5 must not replace it.
    Active().m_PrmSoil.m_Zone[3].m_dKh = 0.15;
    CCmdSoilDlg dlg(Context());
    ASSERT_TRUE(dlg.IsRowLocked(4));
    dlg.Grid()->SetActiveCell(C::COL_NAME, 4);
    dlg.OnLibrary();
    EXPECT_EQ(GridGetText(dlg.Grid(), C::COL_NAME, 4), L"まさ土");
    // The library's 19.123 shows as "19.12", two decimals as γt shows at opening.
    EXPECT_EQ(GridGetText(dlg.Grid(), C::COL_GAMMA_T, 4), L"19.12");
    EXPECT_EQ(GridGetText(dlg.Grid(), C::COL_C_DASH, 4), FormatFixed(4.56789, soil_grid::Digit(&core, 131)));
    EXPECT_EQ(GridGetText(dlg.Grid(), C::COL_PHI_DASH, 4),
              FormatFixed(33.123456, soil_grid::Digit(&core, 161)));
    EXPECT_EQ(dlg.SoilCopy().m_Zone[3].m_strName, L"まさ土");
    EXPECT_DOUBLE_EQ(dlg.SoilCopy().m_Zone[3].m_dKh, 0.15);
    // The code column takes no library soil: the button is off there.
    dlg.OnCellEntered(C::COL_CODE, 1);
    EXPECT_FALSE(dlg.LibraryButton()->isEnabled());
    dlg.OnCellEntered(C::COL_NAME, 1);
    EXPECT_TRUE(dlg.LibraryButton()->isEnabled());
    dlg.reject();
}

TEST_F(SoilTest, AChangedOkCommitsSoilAndBlocksAndClearsTheResults) {
    // The command opens the soil dialog modally, and the lambda runs inside its event loop. An OK
    // after a real change answers 1.
    const long answer = RunWithDialog(StageId::CMD_SIMPLE_SOIL, [](QWidget* w) {
        auto* dlg = qobject_cast<CCmdSoilDlg*>(w);
        Grab(dlg, "soil");
        Enter(*dlg, C::COL_GAMMA_T, 1, L"19.5");
        dlg->accept();
    });
    EXPECT_EQ(answer, 1);
    CCase& c = Active();
    // OK writes the soil, marks it modified, drops the results, clears the shown section, and
    // rebuilds the section's blocks with the new γt.
    EXPECT_EQ(c.m_PrmSoil.m_Zone[0].m_dGammaT, 19.5);
    EXPECT_TRUE(c.m_PrmSoil.IsModify());
    EXPECT_FALSE(c.m_PrmResult.IsExistResult());
    EXPECT_EQ(c.m_pShowDanmen, nullptr);
    bool found = false;
    // `found` turns true on the first block carrying γt 19.5 and stays true.
    for (int i = 0; i < c.m_Danmen.m_blocks.GetSize(); ++i)
        found = found || c.m_Danmen.m_blocks.GetAt(i)->m_prop.m_gammaT == 19.5;
    EXPECT_TRUE(found);
}

TEST_F(SoilTest, AnUnchangedOkAndACancelLeaveTheCaseAsItWas) {
    // The case's stored bytes before either run. Both runs must reproduce them exactly.
    const std::vector<uint8_t> before = Stored();
    for (bool ok : {true, false}) {
        const long answer = RunWithDialog(StageId::CMD_SIMPLE_SOIL, [ok](QWidget* w) {
            auto* dlg = qobject_cast<CCmdSoilDlg*>(w);
            Enter(*dlg, C::COL_GAMMA_T, 1, L"19.5");
            // γt opens as 18.00, so putting 18 back leaves nothing changed for OK to commit.
            if (ok) Enter(*dlg, C::COL_GAMMA_T, 1, L"18");
            ok ? dlg->accept() : dlg->reject();
        });
        // Both an OK with no net change and a Cancel answer 0 and keep the results.
        EXPECT_EQ(answer, 0) << ok;
        EXPECT_EQ(Stored(), before) << ok;
        EXPECT_TRUE(Active().m_PrmResult.IsExistResult()) << ok;
        EXPECT_EQ(Active().m_pShowDanmen, nullptr);
    }
}

// ---- completion settings ----

TEST_F(SoilTest, CompletionOptionsExcludeEachOtherAndLockTheirColumns) {
    // Each standard starts with both options stored on. Standard 1 has no total-stress box, β in
    // column 2 and the "建設直後の設定" title. The others are titled "完成直後の設定", and only standard 0 has a
    // help button.
    for (int standard : {0, 1, 2}) {
        Active().m_PrmReference.m_nStandard = standard;
        Active().m_PrmSoil.m_nTotalStress = 1;
        Active().m_PrmSoil.m_nBeta = 1;
        CSoilCompleteDlg dlg(&core, &Active(), &stage, nullptr, standard);
        // Makes a cell current through Col and Row, then reads its lock.
        auto locked = [&](int col, int row) {
            dlg.Grid()->Col = col;
            dlg.Grid()->Row = row;
            return dlg.Grid()->GetLock();
        };
        EXPECT_EQ(dlg.windowTitle(),
                  standard == 1 ? QStringLiteral("建設直後の設定") : QStringLiteral("完成直後の設定"));
        EXPECT_EQ(dlg.HelpButton() != nullptr, standard == 0) << standard;
        if (standard == 1) {
            EXPECT_EQ(dlg.TotalStressCheck(), nullptr);
            EXPECT_EQ(dlg.ColBeta(), 2);
            // The stored β option shows, as there is no total stress to exclude it.
            EXPECT_TRUE(dlg.BetaCheck()->isChecked());
            EXPECT_FALSE(locked(2, 1));
            dlg.BetaCheck()->click();
            EXPECT_TRUE(locked(2, 1));
            dlg.reject();
            // Standard 1 has no total-stress box, so the exclusion checks that follow do not apply
            // to it.
            continue;
        }
        // Both stored: total stress wins at the opening.
        EXPECT_TRUE(dlg.TotalStressCheck()->isChecked()) << standard;
        EXPECT_FALSE(dlg.BetaCheck()->isChecked()) << standard;
        EXPECT_FALSE(locked(dlg.ColC(), 1));
        EXPECT_FALSE(locked(dlg.ColPhi(), 1));
        EXPECT_TRUE(locked(dlg.ColBeta(), 1));
        EXPECT_EQ(GridGetBackColor(dlg.Grid(), dlg.ColBeta(), 1), QColor(207, 207, 207));
        // Body type 0: the zone row stays locked whatever the option.
        EXPECT_TRUE(locked(dlg.ColC(), 4));
        // Ticking β unticks total stress. It locks c' on row 1 and opens β there, while row 4
        // stays locked.
        dlg.BetaCheck()->click();
        EXPECT_FALSE(dlg.TotalStressCheck()->isChecked());
        EXPECT_TRUE(locked(dlg.ColC(), 1));
        EXPECT_FALSE(locked(dlg.ColBeta(), 1));
        EXPECT_TRUE(locked(dlg.ColBeta(), 4));
        dlg.TotalStressCheck()->click();
        EXPECT_FALSE(dlg.BetaCheck()->isChecked());
        // A second click unticks total stress as well, leaving both options off. Every column of
        // row 1 up to β is then locked.
        dlg.TotalStressCheck()->click();
        for (int col = 1; col <= dlg.ColBeta(); ++col)
            EXPECT_TRUE(locked(col, 1)) << col;
        dlg.reject();
    }
}

TEST_F(SoilTest, CompletionOkCommitsTheOptionsThePatternFlagAndMarksTheSoil) {
    struct Case {
        int standard;
        CALCPATTERN* pattern;
    } cases[] = {
        {0, &Active().m_PrmCalc.m_Pattern0[0]}, {2, &Active().m_PrmCalc.m_Pattern2[4]}, {1, nullptr}};
    for (const Case& c : cases) {
        CCase& k = Active();
        k.m_PrmReference.m_nStandard = c.standard;
        k.m_PrmSoil.m_nTotalStress = 0;
        k.m_PrmSoil.m_nBeta = 0;
        // The flag is cleared first so that a 1 after OK can only come from the dialog.
        if (c.pattern) c.pattern->m_nStrength = 0;
        k.ResetModify();
        // Copy taken so the β path can show that the standard-1 pattern is left untouched.
        const CALCPATTERN pattern1 = k.m_PrmCalc.m_Pattern1[0];
        CSoilCompleteDlg dlg(&core, &k, &stage, nullptr, c.standard);
        if (c.pattern) {
            dlg.TotalStressCheck()->click();
            // The text is only set in the grid, with no change handler, so the value must be taken
            // from the grid at OK.
            GridSetText(dlg.Grid(), dlg.ColC(), 1, L"12.5");
        } else {
            dlg.BetaCheck()->click();
            GridSetText(dlg.Grid(), dlg.ColBeta(), 1, L"40");
        }
        dlg.accept();
        EXPECT_TRUE(dlg.IsChanged()) << c.standard;
        EXPECT_TRUE(k.m_PrmSoil.IsModify()) << c.standard;
        if (c.pattern) {
            EXPECT_EQ(k.m_PrmSoil.m_nTotalStress, 1);
            EXPECT_EQ(k.m_PrmSoil.m_Zone[0].m_dC, 12.5);
            EXPECT_EQ(c.pattern->m_nStrength, 1);
        } else {
            EXPECT_EQ(k.m_PrmSoil.m_nBeta, 1);
            EXPECT_EQ(k.m_PrmSoil.m_Zone[0].m_dBeta, 40.0);
            EXPECT_TRUE(k.m_PrmCalc.m_Pattern1[0].IsSame(&pattern1));
        }
    }
}

TEST_F(SoilTest, AnUnchangedCompletionOkLeavesThePatternFlagAlone) {
    Active().m_PrmReference.m_nStandard = 0;
    Active().m_PrmSoil.m_nTotalStress = 0;
    // The strength flag starts at 1 and total stress off. An OK with nothing changed must neither
    // clear the flag nor change a stored byte.
    Active().m_PrmCalc.m_Pattern0[0].m_nStrength = 1;
    const std::vector<uint8_t> before = Stored();
    CSoilCompleteDlg dlg(&core, &Active(), &stage, nullptr, 0);
    dlg.accept();
    EXPECT_FALSE(dlg.IsChanged());
    EXPECT_EQ(Stored(), before);
    EXPECT_FALSE(Active().m_PrmSoil.IsModify());
}

TEST_F(SoilTest, CompletionSettingsSurviveTheSoilCancelAndClearTheResults) {
    Active().m_PrmReference.m_nStandard = 0;
    Active().m_PrmSoil.m_nTotalStress = 0;
    Active().ResetModify();
    const long answer = RunWithDialog(StageId::CMD_SIMPLE_SOIL, [](QWidget* w) {
        auto* dlg = qobject_cast<CCmdSoilDlg*>(w);
        // Queued before the click: the completion dialog runs its own modal loop, and this timer
        // fires inside it.
        QTimer::singleShot(0, [] {
            auto* sub = qobject_cast<CSoilCompleteDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(sub, nullptr);
            Grab(sub, "soil-complete");
            sub->TotalStressCheck()->click();
            GridSetText(sub->Grid(), sub->ColPhi(), 1, L"30");
            sub->accept();
        });
        // The click returns only after the completion dialog has been accepted.
        dlg->CompleteButton()->click();
        // The copy took the committed fields: the soil dialog's OK does not undo them.
        EXPECT_EQ(dlg->SoilCopy().m_nTotalStress, 1);
        EXPECT_EQ(dlg->SoilCopy().m_Zone[0].m_dPhi, 30.0);
        // The soil dialog is cancelled, yet the command still answers 1 and the completion
        // settings stay committed, with the results cleared.
        dlg->reject();
    });
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(Active().m_PrmSoil.m_nTotalStress, 1);
    EXPECT_EQ(Active().m_PrmSoil.m_Zone[0].m_dPhi, 30.0);
    EXPECT_EQ(Active().m_PrmCalc.m_Pattern0[0].m_nStrength, 1);
    EXPECT_FALSE(Active().m_PrmResult.IsExistResult());
}

// The soil grid takes its bounds from the check before a run: what that check refuses cannot be
// typed in.
TEST_F(SoilTest, TheGridRefusesWhatTheCheckBeforeARunRefuses) {
    // For each column of row 1, a value the check before a run refuses and one it accepts.
    struct Case {
        int col;
        const char* refused;
        const char* accepted;
    } cases[] = {
        {C::COL_GAMMA_T, "0", "0.01"},   {C::COL_GAMMA_SAT, "-18", "20"}, {C::COL_C_DASH, "-1", "0"},
        {C::COL_PHI_DASH, "90", "89.9"}, {C::COL_KH, "1", "0.999"},
    };
    CCmdSoilDlg dlg(Context());
    // Shown and activated so the typed keys reach the grid through the focus.
    dlg.show();
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    CSpreadGrid* g = dlg.Grid();
    const auto type = [g](int col, const char* text) { Type(g, col, 1, text); };
    for (const Case& c : cases) {
        const std::wstring before = GridGetText(g, c.col, 1);
        type(c.col, c.refused);
        // A refused entry leaves the text it found.
        EXPECT_EQ(GridGetText(g, c.col, 1), before) << c.col;
        type(c.col, c.accepted);
        // Compared as numbers, since the cell shows its own number of decimals.
        EXPECT_DOUBLE_EQ(std::stod(GridGetText(g, c.col, 1)), std::stod(c.accepted)) << c.col;
    }
}

// A saturated weight below the wet weight of the same soil is refused at OK with a message: the
// dialog stays open with the cursor on the value, and takes it once it is corrected.
TEST_F(SoilTest, ASaturatedWeightBelowTheWetWeightIsRefusedAtOk) {
    // Read before the dialog opens: the expected message ends with this zone's name in
    // parentheses.
    const std::wstring name = Active().m_PrmSoil.m_Zone[0].m_strName;
    const long answer = RunWithDialog(StageId::CMD_SIMPLE_SOIL, [this, name](QWidget* w) {
        auto* dlg = qobject_cast<CCmdSoilDlg*>(w);
        dlg->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));
        CSpreadGrid* g = dlg->Grid();
        Type(g, C::COL_GAMMA_T, 1, "18");
        // 17.5 is below the 18 typed for γt, so OK must refuse it.
        Type(g, C::COL_GAMMA_SAT, 1, "17.5");
        // The cursor is moved away so the next check shows that the refusal put it back on γsat.
        g->SetActiveCell(C::COL_NAME, 1);
        auto* ok = dlg->findChild<QPushButton*>(QStringLiteral("1"));
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
        // The refused OK leaves the dialog open with exactly one message.
        EXPECT_TRUE(dlg->isVisible());
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(
            ui.boxes[0].text.toStdWString(),
            L"「土質の特性値」の飽和重量 γsatは湿潤重量 γt (18) 以上の値を入力してください。(" + name + L")");
        EXPECT_EQ(g->GetActiveCol(), C::COL_GAMMA_SAT);
        EXPECT_EQ(g->GetActiveRow(), 1);
        Grab(dlg, "soil-gamma-sat");
        // A γsat equal to γt is taken: this OK closes the dialog without a second message.
        Type(g, C::COL_GAMMA_SAT, 1, "18");
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(Active().m_PrmSoil.m_Zone[0].m_dGammaT, 18.0);
    EXPECT_EQ(Active().m_PrmSoil.m_Zone[0].m_dGammaSat, 18.0);
}

}  // namespace ccmdsoildlgtest
