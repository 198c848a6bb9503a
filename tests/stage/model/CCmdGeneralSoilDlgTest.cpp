// The soils of the detailed model: strata, improvement regions and the fill soil of a
// counterweight side.
#include "stage/model/CCmdGeneralSoilDlg.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include "core/case/CCase.h"
#include "stage/controls/CExpStatic.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/model/CCmdBankSoilDlg.h"
#include "stage/model/CCmdImproveSoilDlg.h"
#include "stage/model/CCmdSoilCompleteDlgs.h"
#include "stage/model/SoilGridParts.h"
#include "tests/stage/model/ModelStageFixture.h"

namespace ccmdgeneralsoildlgtest {

using G = CCmdGeneralSoilDlg;

class DetailedSoilTest : public ModelStageTest {
protected:
    // Starts from the detailed sample case and gives each block its own name and weights so that
    // rows can be told apart after reordering or a library pick. It then fixes standard 0 and
    // clears the modify flags, so later checks of IsModify and Stored() see only what a dialog
    // changed.
    void SetUp() override {
        ModelStageTest::SetUp();
        Active().Init();
        case_samples::FillDetailed(Active(), 1);
        CDanmenTikei& s = Active().m_PrmSection.m_DrawTikei;
        // Names repeat every five blocks (i % 5), so block 0 and block 5 would share the first
        // name.
        const wchar_t* names[] = {L"盛土", L"基礎", L"岩盤", L"礫", L"砂"};
        for (int i = 0; i < s.m_blocks.GetSize(); ++i) {
            CStratumProp& p = s.m_blocks.GetAt(i)->m_prop;
            p.m_name = names[i % 5];
            // Weights rise by one per block: block 1, which is grid row 2, gets γt 19 and c' 11,
            // and the opening test reads these back.
            p.m_gammaT = 18.0 + i;
            p.m_gammaSat = 19.0 + i;
            p.m_cDash = 10.0 + i;
            p.m_phiDash = 30.0;
            p.m_kh = 0.15;
        }
        Active().m_PrmReference.m_nStandard = 0;
        Active().ResetModify();
        // The reorder and delete tests use rows 1 and 2 and move the last row up, so at least two
        // blocks are needed.
        ASSERT_GE(Blocks(), 2);
    }
    void TearDown() override {
        // The library hook is set through a free function rather than on a dialog, so it is reset
        // after each test to keep one test's lambda away from the next.
        soil_grid::SetLibraryHook(nullptr);
        ModelStageTest::TearDown();
    }
    // Grid rows are 1-based with one row per block, so the row index of the last block equals this
    // count.
    int Blocks() { return Active().m_PrmSection.m_DrawTikei.m_blocks.GetSize(); }
    // Every grid write in these tests is followed by OnCellChanged, so the dialog parses the cell
    // into its working section just as a typed edit would; without that call only the cell text
    // would change.
    static void Enter(CCmdGeneralSoilDlg& dlg, int col, int row, const wchar_t* text) {
        GridSetText(dlg.Grid(), col, row, text);
        dlg.OnCellChanged(col, row);
    }
    // A fill on each side of the drawn body: crest 3 m wide at elevation 4, 1:3 to the ground.
    void AdoptFills() {
        // Both sides get a used fill with a 3 m crest at elevation 4 and 1:3 slopes, and each side
        // is first left unselected and then given its first result.
        CCase& c = Active();
        for (int side = 0; side < 2; ++side) {
            tagBANK& d = c.m_PrmBank.m_Bank[side];
            d.Init(side);
            d.m_nUse = 1;
            d.m_nChangeKind = tagBANK::CHANGE_CREST_HEIGHT;
            d.m_dCrestWidth[0] = 3.0;
            d.m_dCrestHeight[0] = d.m_dCrestHeight[1] = 4.0;
            d.m_dCrestHeight[2] = 0.0;
            d.m_dGradient[0] = d.m_dGradient[1] = 3.0;
            d.m_dGradient[2] = 0.0;
            d.m_dSlopeHeight[0] = 10.0;
            d.m_dBermWidth = 0.0;
            d.m_Soil.m_name = L"押え盛土";
            d.m_Soil.m_gammaT = 17.0;
        }
        // With m_nSelect at -1, RefreshFillResults still fills the result lists (asserted
        // non-empty below) but builds no fill section.
        c.m_ResultBank[0].m_nSelect = -1;
        c.m_ResultBank[1].m_nSelect = -1;
        G::RefreshFillResults(c);  // nothing adopted: no fill section
        EXPECT_EQ(c.m_PrmSection.m_FillTikei.m_blocks.GetSize(), 0);
        ASSERT_GT(c.m_ResultBank[0].GetSize(), 0);
        ASSERT_GT(c.m_ResultBank[1].GetSize(), 0);
        // Choosing result 0 on both sides and refreshing again builds the fill section that the OK
        // test later checks. ResetModify follows so that the dialog's own changes are the only
        // ones.
        c.m_ResultBank[0].m_nSelect = 0;
        c.m_ResultBank[1].m_nSelect = 0;
        G::RefreshFillResults(c);
        c.ResetModify();
    }
    // Compares both coordinates within 1e-6 rather than exactly, because the vertices are
    // computed. An empty line returns false.
    static bool HasVertex(const CDPoly& line, double x, double y) {
        for (int i = 0; i < line.GetSize(); ++i)
            if (std::abs(line.GetPoint(i).x - x) < 1e-6 && std::abs(line.GetPoint(i).y - y) < 1e-6)
                return true;
        return false;
    }
};

// Row 2 holds block 1: γt 19 shows as "19.00" and kh 0.15 as "0.150". The c' text is computed from
// the digit count for code 131 instead of a literal. While open, the case draws the dialog's
// working section, and reject clears that pointer.
TEST_F(DetailedSoilTest, OpeningFillsOneRowPerBlockAndTheButtons) {
    CCmdGeneralSoilDlg dlg(Context());
    EXPECT_EQ(dlg.Grid()->GetMaxRows(), Blocks());
    EXPECT_EQ(GridGetText(dlg.Grid(), G::COL_NAME, 1), L"盛土");
    EXPECT_EQ(GridGetText(dlg.Grid(), G::COL_GAMMA_T, 2), L"19.00");
    EXPECT_EQ(GridGetText(dlg.Grid(), G::COL_C_DASH, 2), FormatFixed(11.0, soil_grid::Digit(&core, 131)));
    EXPECT_EQ(GridGetText(dlg.Grid(), G::COL_KH, 1), L"0.150");
    EXPECT_EQ(dlg.CompleteButton()->text(), QStringLiteral("完成直後の設定"));
    EXPECT_FALSE(dlg.UpButton()->isEnabled());
    EXPECT_TRUE(dlg.DownButton()->isEnabled());
    EXPECT_FALSE(dlg.LibraryButton()->isEnabled());
    EXPECT_EQ(Active().m_pShowDanmen, &dlg.Working());
    // Entering the soil cell of the last row flips the buttons: up is enabled, down is disabled,
    // and the library opens.
    dlg.OnCellEntered(G::COL_SOIL, Blocks());
    EXPECT_TRUE(dlg.UpButton()->isEnabled());
    EXPECT_FALSE(dlg.DownButton()->isEnabled());
    EXPECT_TRUE(dlg.LibraryButton()->isEnabled());
    dlg.reject();
    EXPECT_EQ(Active().m_pShowDanmen, nullptr);
}

// The edited value and the block's outline must travel together. After the last row moves up,
// working block n-2 (row n-1) has both the new γt and the outline of stored block n-1, and the
// active cell follows it in the same column.
TEST_F(DetailedSoilTest, ReorderingMovesEachBlockWithItsValues) {
    CCmdGeneralSoilDlg dlg(Context());
    const int n = Blocks();
    Enter(dlg, G::COL_GAMMA_T, n, L"21.5");
    dlg.Grid()->SetActiveCell(G::COL_GAMMA_T, n);
    dlg.OnMove(true);
    EXPECT_EQ(dlg.Grid()->GetActiveRow(), n - 1);
    EXPECT_EQ(dlg.Grid()->GetActiveCol(), G::COL_GAMMA_T);
    EXPECT_EQ(GridGetText(dlg.Grid(), G::COL_GAMMA_T, n - 1), L"21.50");
    EXPECT_EQ(dlg.Working().m_blocks.GetAt(n - 2)->m_prop.m_gammaT, 21.5);
    // The outline is taken from the case section, which keeps the opening order until OK, so it
    // stays the reference for both moves.
    const CDPoly movedOutline = Active().m_PrmSection.m_DrawTikei.m_blocks.GetAt(n - 1)->m_outline;
    EXPECT_TRUE(dlg.Working().m_blocks.GetAt(n - 2)->m_outline.IsSame(&movedOutline));
    // Back down: the order of the opening, with the new value.
    dlg.OnMove(false);
    EXPECT_EQ(dlg.Grid()->GetActiveRow(), n);
    EXPECT_EQ(dlg.Working().m_blocks.GetAt(n - 1)->m_prop.m_gammaT, 21.5);
    EXPECT_TRUE(dlg.Working().m_blocks.GetAt(n - 1)->m_outline.IsSame(&movedOutline));
    dlg.reject();
}

// Moving row 1 down and pressing OK returns 1, puts the first block's name at index 1 in the case,
// marks the section modified and clears the results.
TEST_F(DetailedSoilTest, AChangedOrderCommitsAndClearsTheResults) {
    const long answer = RunWithDialog(StageId::CMD_GENERAL_SOIL, [](QWidget* w) {
        auto* dlg = qobject_cast<CCmdGeneralSoilDlg*>(w);
        Grab(dlg, "general-soil");
        dlg->Grid()->SetActiveCell(1, 1);
        dlg->OnMove(false);
        dlg->accept();
    });
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(Active().m_PrmSection.m_DrawTikei.m_blocks.GetAt(1)->m_prop.m_name, L"盛土");
    EXPECT_TRUE(Active().m_PrmSection.IsModify());
    EXPECT_FALSE(Active().m_PrmResult.IsExistResult());
}

// The case already has an unsaved change from elsewhere, so the dialog must judge OK by its own
// values. A name changed and then typed back with spaces is trimmed to the stored one, so OK
// returns 0, the stored bytes are unchanged and the results remain.
TEST_F(DetailedSoilTest, AnOkWithoutOwnChangesKeepsTheResultsEvenWhenTheCaseIsModified) {
    Active().m_PrmLoad.SetModify();  // an unsaved change from another stage
    const std::vector<uint8_t> before = Stored();
    const long answer = RunWithDialog(StageId::CMD_GENERAL_SOIL, [](QWidget* w) {
        auto* dlg = qobject_cast<CCmdGeneralSoilDlg*>(w);
        Enter(*dlg, G::COL_NAME, 1, L"別名");
        Enter(*dlg, G::COL_NAME, 1, L"  盛土 ");  // trimmed back to the stored name
        dlg->accept();
    });
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(Stored(), before);
    EXPECT_TRUE(Active().m_PrmResult.IsExistResult());
    EXPECT_FALSE(Active().m_PrmSection.IsModify());
}

TEST_F(DetailedSoilTest, LibrarySoilTakesTheColumnsDecimalsAndKeepsNameAndKh) {
    // Sets the cohesion digits before the dialog is built. c131 is read after that, so the
    // expected c' text follows whatever Digit yields.
    core.GetRoundBase()->m_nDigitC = 2;
    // The hook supplies a soil name, weights and kh. The test expects the soil name and weights in
    // row 2, with 16.456 rounded to "16.46", while the block name and kh 0.15 stay in both the
    // grid and the working block.
    soil_grid::SetLibraryHook([](CStratumProp& p) {
        p.m_soilName = L"粘性土";
        p.m_gammaT = 16.456;
        p.m_gammaSat = 17.0;
        p.m_cDash = 12.345;
        p.m_phiDash = 20.5;
        p.m_kh = 0.9;
        return true;
    });
    CCmdGeneralSoilDlg dlg(Context());
    const int c131 = soil_grid::Digit(&core, soil_grid::kCohesionCode);
    dlg.Grid()->SetActiveCell(G::COL_SOIL, 2);
    dlg.OnLibrary();
    EXPECT_EQ(GridGetText(dlg.Grid(), G::COL_SOIL, 2), L"粘性土");
    EXPECT_EQ(GridGetText(dlg.Grid(), G::COL_NAME, 2), L"基礎");
    EXPECT_EQ(GridGetText(dlg.Grid(), G::COL_GAMMA_T, 2), L"16.46");
    EXPECT_EQ(GridGetText(dlg.Grid(), G::COL_C_DASH, 2), FormatFixed(12.345, c131));
    EXPECT_EQ(GridGetText(dlg.Grid(), G::COL_KH, 2), L"0.150");
    EXPECT_EQ(dlg.Working().m_blocks.GetAt(1)->m_prop.m_kh, 0.15);
    dlg.reject();
}

// The Delete key empties the unlocked cells of the selection; the colour stays and its code shows
// it again.
TEST_F(DetailedSoilTest, TheDeleteKeyEmptiesTheSelectedRowButItsColour) {
    // Colour 255 shows as code "255" and as red (255, 0, 0), so the test can see that Delete
    // leaves it in place.
    Active().m_PrmSection.m_DrawTikei.m_blocks.GetAt(1)->m_prop.m_color = 255;
    CCmdGeneralSoilDlg dlg(Context());
    // The selection runs from column 1 to COL_KH in row 2 only, so only block 1 is emptied: its
    // name becomes empty and its numbers become UNDEF_VALUE.
    dlg.Grid()->SetSelection(1, 2, G::COL_KH, 2);
    QTest::keyClick(dlg.Grid(), Qt::Key_Delete);
    const CStratumProp& p = dlg.Working().m_blocks.GetAt(1)->m_prop;
    EXPECT_EQ(p.m_name, L"");
    EXPECT_EQ(p.m_gammaT, UNDEF_VALUE);
    EXPECT_EQ(p.m_phiDash, UNDEF_VALUE);
    EXPECT_EQ(p.m_kh, UNDEF_VALUE);
    EXPECT_EQ(p.m_color, 255);
    EXPECT_EQ(GridGetText(dlg.Grid(), G::COL_CODE, 2), L"255");
    EXPECT_EQ(GridGetBackColor(dlg.Grid(), G::COL_COLOR, 2), QColor(255, 0, 0));
    EXPECT_EQ(GridGetText(dlg.Grid(), G::COL_GAMMA_T, 2), L"");
    // The row above is untouched.
    EXPECT_EQ(dlg.Working().m_blocks.GetAt(0)->m_prop.m_gammaT, 18.0);
    dlg.reject();
}

TEST_F(DetailedSoilTest, DetailedCompletionEditsTheWorkingSectionAndTheOptions) {
    CCmdGeneralSoilDlg soil(Context());
    // The completion dialog edits the soil dialog's working section, not the case section. So C =
    // 5 on row 2 reaches working block 1, while the case block keeps UNDEF_VALUE until the soil
    // dialog commits.
    CCmdGeneralSoilQuorCompleteDlg dlg(&core, &Active(), &stage, &soil.Working());
    EXPECT_EQ(dlg.Rows(), Blocks());
    EXPECT_EQ(GridGetText(dlg.Grid(), 1, 1), L"盛土");
    EXPECT_EQ(GridGetBackColor(dlg.Grid(), 1, 1), QColor(255, 255, 184));
    // The total-stress option is not held back: after accept it is already in the case as
    // m_nTotalStress 1, with strength 1 in the first calculation pattern.
    dlg.TotalStressCheck()->click();
    GridSetText(dlg.Grid(), dlg.ColC(), 2, L"5");
    dlg.accept();
    EXPECT_TRUE(dlg.IsChanged());
    EXPECT_EQ(soil.Working().m_blocks.GetAt(1)->m_prop.m_c, 5.0);
    EXPECT_EQ(Active().m_PrmSection.m_DrawTikei.m_blocks.GetAt(1)->m_prop.m_c, UNDEF_VALUE);
    EXPECT_EQ(Active().m_PrmSoil.m_nTotalStress, 1);
    EXPECT_EQ(Active().m_PrmCalc.m_Pattern0[0].m_nStrength, 1);
    soil.reject();
}

TEST_F(DetailedSoilTest, OkRefreshesTheFillsDownstreamOnTheUpstreamSection) {
    // Fills are adopted first so that OK on the soil dialog has a fill section to rebuild from the
    // new weights.
    AdoptFills();
    CCase& c = Active();
    ASSERT_GT(c.m_PrmSection.m_FillTikei.m_blocks.GetSize(), 0);
    const long answer = RunWithDialog(StageId::CMD_GENERAL_SOIL, [](QWidget* w) {
        auto* dlg = qobject_cast<CCmdGeneralSoilDlg*>(w);
        Enter(*dlg, G::COL_GAMMA_T, 1, L"20.25");
        // A saturated weight below the wet one would keep the dialog open.
        Enter(*dlg, G::COL_GAMMA_SAT, 1, L"21");
        dlg->accept();
    });
    EXPECT_EQ(answer, 1);
    // The selections made in AdoptFills survive OK at index 0, and the fill section is rebuilt
    // from them.
    EXPECT_EQ(c.m_ResultBank[0].m_nSelect, 0);
    EXPECT_EQ(c.m_ResultBank[1].m_nSelect, 0);
    // Both fills in the fill section: upstream crest from (5, 4) to (2, 4), downstream from
    // (22, 4) to (25, 4) on the 1:2 slope from (14, 8) to (30, 0).
    const CDPoly& ground = c.m_PrmSection.m_FillTikei.m_groundLine;
    EXPECT_TRUE(HasVertex(ground, 2.0, 4.0));
    EXPECT_TRUE(HasVertex(ground, 25.0, 4.0));
    bool newWeight = false;
    // Any block is accepted because the test does not fix which index in the fill section carries
    // the edited stratum.
    for (int i = 0; i < c.m_PrmSection.m_FillTikei.m_blocks.GetSize(); ++i)
        newWeight = newWeight || c.m_PrmSection.m_FillTikei.m_blocks.GetAt(i)->m_prop.m_gammaT == 20.25;
    EXPECT_TRUE(newWeight);
}

// ---- improvement regions ----

class ImproveSoilTest : public DetailedSoilTest {};

TEST_F(ImproveSoilTest, CompletionColumnsFollowStandardAndOptions) {
    // Each row gives standard, total-stress and β options, then the expected visibility of the
    // label, the C column and the β column, and the locks on C and β. Columns 1 to COL_PHI_DASH
    // are expected visible in every case.
    struct Case {
        int standard, total, beta;
        bool label, c, beta14, cLocked, betaLocked;
    } cases[] = {
        {0, 1, 1, true, true, true, false, true},  // total stress: β locked
        {0, 0, 1, true, true, true, true, false},  // β: C and φ locked
        {0, 0, 0, false, false, false, false, false},
        {1, 1, 1, true, false, true, false, false},  // standard 1: no total stress
        {2, 1, 0, true, true, true, false, true},
    };
    for (const Case& k : cases) {
        Active().m_PrmReference.m_nStandard = k.standard;
        Active().m_PrmSoil.m_nTotalStress = k.total;
        Active().m_PrmSoil.m_nBeta = k.beta;
        CCmdImproveSoilDlg dlg(Context());
        // The grid reads locks through cursor properties, so Col and Row are set before GetLock.
        auto locked = [&](int col) {
            dlg.Grid()->Col = col;
            dlg.Grid()->Row = 1;
            return dlg.Grid()->GetLock();
        };
        EXPECT_EQ(dlg.CompletionLabel()->isVisibleTo(&dlg), k.label) << k.standard << k.total << k.beta;
        // The label text depends only on the standard: standard 1 has its own text, and every
        // other standard shares the second one.
        EXPECT_EQ(dlg.CompletionLabel()->text(),
                  k.standard == 1 ? QStringLiteral("建設直後の設定") : QStringLiteral("完成直後の設定"));
        EXPECT_EQ(!dlg.IsColumnHidden(CCmdImproveSoilDlg::COL_C), k.c) << k.standard << k.total << k.beta;
        EXPECT_EQ(!dlg.IsColumnHidden(CCmdImproveSoilDlg::COL_BETA), k.beta14)
            << k.standard << k.total << k.beta;
        if (k.c) {
            EXPECT_EQ(locked(CCmdImproveSoilDlg::COL_C), k.cLocked);
        }
        if (k.beta14) {
            EXPECT_EQ(locked(CCmdImproveSoilDlg::COL_BETA), k.betaLocked);
        }
        if (k.betaLocked) {
            // A locked β cell is also shaded grey (160, 160, 160).
            EXPECT_EQ(GridGetBackColor(dlg.Grid(), CCmdImproveSoilDlg::COL_BETA, 1), QColor(160, 160, 160));
        }
        for (int col = 1; col <= CCmdImproveSoilDlg::COL_PHI_DASH; ++col)
            EXPECT_FALSE(dlg.IsColumnHidden(col)) << col;
        dlg.reject();
    }
}

TEST_F(ImproveSoilTest, OpeningShowsTheRegionAndItsArea) {
    CCmdImproveSoilDlg dlg(Context());
    EXPECT_EQ(dlg.Grid()->GetMaxRows(), 1);
    EXPECT_EQ(GridGetText(dlg.Grid(), CCmdImproveSoilDlg::COL_NAME, 1), L"改良土");
    // The single region is 8 m by 3 m, so its area is 24 and shows as "24.00".
    EXPECT_EQ(GridGetText(dlg.Grid(), CCmdImproveSoilDlg::COL_AREA, 1), L"24.00");  // 8 m × 3 m
    EXPECT_FALSE(dlg.LibraryButton()->isEnabled());
    dlg.reject();
}

// The regions show the weights to three decimals: a library soil keeps them, and the region's
// name stays.
TEST_F(ImproveSoilTest, ALibrarySoilFillsTheRegionWithItsWeightsToThreeDecimals) {
    // The hook also sets m_name, but the region keeps its own name. Weights are shown and stored
    // to three decimals: 16.4567 becomes "16.457", and 16.457 is stored.
    soil_grid::SetLibraryHook([](CStratumProp& p) {
        p.m_name = L"ライブラリ";
        p.m_soilName = L"改良砂";
        p.m_gammaT = 16.4567;
        p.m_gammaSat = 17.0;
        p.m_cDash = 12.345;
        p.m_phiDash = 20.5;
        return true;
    });
    CCmdImproveSoilDlg dlg(Context());
    dlg.Grid()->SetActiveCell(CCmdImproveSoilDlg::COL_SOIL, 1);
    dlg.OnLibrary();
    using I = CCmdImproveSoilDlg;
    EXPECT_EQ(GridGetText(dlg.Grid(), I::COL_NAME, 1), L"改良土");
    EXPECT_EQ(GridGetText(dlg.Grid(), I::COL_SOIL, 1), L"改良砂");
    EXPECT_EQ(GridGetText(dlg.Grid(), I::COL_GAMMA_T, 1), L"16.457");
    EXPECT_EQ(GridGetText(dlg.Grid(), I::COL_GAMMA_SAT, 1), L"17.000");
    EXPECT_EQ(GridGetText(dlg.Grid(), I::COL_C_DASH, 1),
              FormatFixed(12.345, soil_grid::Digit(&core, soil_grid::kCohesionCode)));
    // The case region is read before reject, so a library pick already reaches the case while the
    // dialog is open.
    const CStratumProp& p = Active().m_PrmSoilImprove.m_Regions.GetAt(0)->m_prop;
    EXPECT_EQ(p.m_soilName, L"改良砂");
    EXPECT_EQ(p.m_gammaT, 16.457);
    EXPECT_EQ(p.m_phiDash, 20.5);
    dlg.reject();
}

// Three runs in turn: a cancel after edits, a plain OK, and a name edit. The first two return 0
// and leave the stored bytes as they were, and the plain OK also keeps the results.
TEST_F(ImproveSoilTest, CancelRestoresByteForByteAndAnUnchangedOkKeepsTheResults) {
    const std::vector<uint8_t> before = Stored();
    long answer = RunWithDialog(StageId::CMD_GENERAL_IMPROVE_SOIL, [](QWidget* w) {
        auto* dlg = qobject_cast<CCmdImproveSoilDlg*>(w);
        GridSetText(dlg->Grid(), CCmdImproveSoilDlg::COL_GAMMA_T, 1, L"21");
        dlg->OnCellChanged(CCmdImproveSoilDlg::COL_GAMMA_T, 1);
        // The colour code is edited as well, so the cancel has to restore more than the weights.
        GridSetText(dlg->Grid(), CCmdImproveSoilDlg::COL_CODE, 1, L"255");
        dlg->OnCellChanged(CCmdImproveSoilDlg::COL_CODE, 1);
        dlg->reject();
    });
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(Stored(), before);
    answer = RunWithDialog(StageId::CMD_GENERAL_IMPROVE_SOIL,
                           [](QWidget* w) { qobject_cast<QDialog*>(w)->accept(); });
    EXPECT_EQ(answer, 0);
    EXPECT_EQ(Stored(), before);
    EXPECT_TRUE(Active().m_PrmResult.IsExistResult());
    answer = RunWithDialog(StageId::CMD_GENERAL_IMPROVE_SOIL, [](QWidget* w) {
        auto* dlg = qobject_cast<CCmdImproveSoilDlg*>(w);
        Grab(dlg, "improve-soil");
        // Spaces around the name are trimmed before it is stored, and the real change returns 1,
        // marks the regions modified and clears the results.
        GridSetText(dlg->Grid(), CCmdImproveSoilDlg::COL_NAME, 1, L" 改良土A ");
        dlg->OnCellChanged(CCmdImproveSoilDlg::COL_NAME, 1);
        dlg->accept();
    });
    EXPECT_EQ(answer, 1);
    EXPECT_EQ(Active().m_PrmSoilImprove.m_Regions.GetAt(0)->m_prop.m_name, L"改良土A");
    EXPECT_TRUE(Active().m_PrmSoilImprove.IsModify());
    EXPECT_FALSE(Active().m_PrmResult.IsExistResult());
}

// ---- fill soil ----

TEST_F(DetailedSoilTest, FillSoilColumnsFollowStandardAndOptions) {
    // Unlike the regions, total stress here locks β and leaves C open, while β alone locks C.
    // Standard 1 with β off shows no label.
    struct Case {
        int standard, total, beta;
        bool label, c, beta12, betaLocked, cLocked;
    } cases[] = {
        {0, 1, 1, true, true, true, true, false},     {0, 0, 1, true, true, true, false, true},
        {0, 0, 0, false, false, false, false, false}, {1, 0, 0, false, false, false, false, false},
        {1, 0, 1, true, false, true, false, false},
    };
    for (const Case& k : cases) {
        Active().m_PrmReference.m_nStandard = k.standard;
        Active().m_PrmSoil.m_nTotalStress = k.total;
        Active().m_PrmSoil.m_nBeta = k.beta;
        CStratumProp soil;
        // Side 1 gives the downstream title. The dialog edits only the local CStratumProp it is
        // given.
        CCmdBankSoilDlg dlg(&core, &Active(), 1, &soil);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("盛土地形の土質特性値 (下流側)"));
        EXPECT_EQ(dlg.CompletionLabel()->isVisibleTo(&dlg), k.label) << k.standard << k.total << k.beta;
        EXPECT_EQ(!dlg.IsColumnHidden(CCmdBankSoilDlg::COL_C), k.c) << k.standard << k.total << k.beta;
        EXPECT_EQ(!dlg.IsColumnHidden(CCmdBankSoilDlg::COL_BETA), k.beta12)
            << k.standard << k.total << k.beta;
        auto locked = [&](int col) {
            dlg.Grid()->Col = col;
            dlg.Grid()->Row = 1;
            return dlg.Grid()->GetLock();
        };
        if (k.beta12) {
            EXPECT_EQ(locked(CCmdBankSoilDlg::COL_BETA), k.betaLocked);
        }
        if (k.c) {
            EXPECT_EQ(locked(CCmdBankSoilDlg::COL_C), k.cLocked);
        }
        dlg.reject();
    }
}

TEST_F(DetailedSoilTest, FillSoilOkWritesTheSideSoilAndAnUnchangedOkDoesNot) {
    soil_grid::SetLibraryHook([](CStratumProp& p) {
        p.m_soilName = L"砂質土";
        p.m_gammaT = 19.0;
        p.m_cDash = 1.0;
        p.m_kh = 0.9;
        return true;
    });
    CStratumProp soil;
    soil.m_name = L"押え盛土";
    soil.m_kh = 0.2;
    soil.m_c = 3.0;
    {
        CCmdBankSoilDlg dlg(&core, &Active(), 0, &soil);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("盛土地形の土質特性値 (上流側)"));
        dlg.accept();
        // An OK with nothing edited reports no change.
        EXPECT_FALSE(dlg.IsChanged());
    }
    CCmdBankSoilDlg dlg(&core, &Active(), 0, &soil);
    dlg.OnLibrary();
    dlg.accept();
    // After the library pick, the soil name and γt come from the hook. The name, kh 0.2 (not the
    // hook's 0.9) and c 3, which the hook never sets, all stay as they were.
    EXPECT_TRUE(dlg.IsChanged());
    EXPECT_EQ(soil.m_soilName, L"砂質土");
    EXPECT_EQ(soil.m_name, L"押え盛土");
    EXPECT_EQ(soil.m_gammaT, 19.0);
    EXPECT_EQ(soil.m_kh, 0.2);
    EXPECT_EQ(soil.m_c, 3.0);
}

}  // namespace ccmdgeneralsoildlgtest
