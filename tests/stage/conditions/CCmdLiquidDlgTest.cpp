/*
 * Drives the liquefaction settings dialog against a real core and stage, in its zone form for a
 * simple section and its strata form for a detailed one. The LiquidTest fixture fills the active
 * case from sample data, clears its modified flags and records every message the stage sends, so a
 * test can read the close code or look for a requested command. Open must follow Fill, because the
 * dialog reads the case it is handed. The grid helpers move the grid's Col/Row cursor before each
 * query, and Stored serializes the case so that a cancel can be checked byte for byte.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/embankment/CPrmDam.h"
#include "core/model/CStratumProp.h"
#include "platform/Archive.h"
#include "stage/commands/CManageStage.h"
#include "stage/commands/StageIds.h"
#include "stage/conditions/CCmdLiquidDlg.h"
#include "stage/controls/CExpEdit.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/reference/RefPatternDlgs.h"
#include "tests/core/model/CaseSamples.h"
#include "tests/stage/FakeUiService.h"

namespace ccmdliquiddlgtest {

class LiquidTest : public testing::Test {
protected:
    // InitCore runs first, so every call starts from a fresh case array, including the repeated
    // calls in the command test. ResetModify makes later modified checks reflect only what the
    // dialog changed.
    void Fill(bool detailed, int bodyType = CPrmDam::TYPE_UNIFORM) {
        core.InitCore();
        if (detailed)
            case_samples::FillDetailed(Active(), 1);
        else
            case_samples::FillSimple(Active(), 1, bodyType);
        Active().ResetModify();
        stage.SetManageCore(&core);
        // The sender stores each message as a (message, wparam) pair and answers 0.
        stage.SetMessageSender([this](int m, uintptr_t w, intptr_t) -> intptr_t {
            sent.emplace_back(m, w);
            return 0;
        });
    }
    // The detailed form is held through the same base pointer, so every helper below serves both
    // dialogs.
    void Open(bool detailed) {
        StageContext c;
        c.core = &core;
        c.activeCase = &Active();
        c.stage = &stage;
        if (detailed)
            dlg = std::make_unique<CCmdLiquidGeneralDlg>(c);
        else
            dlg = std::make_unique<CCmdLiquidDlg>(c);
    }
    CCase& Active() { return *core.m_CaseArray.GetActiveCase(); }
    // Serializes the active case at the current version into a byte buffer. Equal buffers before
    // and after a dialog mean it left no trace in the case.
    std::vector<uint8_t> Stored() {
        CArchive ar;
        Active().Store(ar, CCase::CURRENT_VERSION);
        return ar.GetBuffer();
    }
    // Returns the wparam of the first close message, or -1 if the dialog never asked to close. In
    // these tests it is 0 for a cancel or an unchanged OK and 1 for an applied OK.
    int Closed() const {
        for (const auto& s : sent)
            if (s.first == StageId::CMD_CALC_LIQUID_CLOSE) return static_cast<int>(s.second);
        return -1;
    }
    // Grid queries act on the cell under the grid's Col/Row cursor, so the cursor is moved first.
    // This is why these const helpers still change grid state.
    bool Locked(int col, int row) const {
        dlg->ZoneGrid()->Col = col;
        dlg->ZoneGrid()->Row = row;
        return dlg->ZoneGrid()->GetLock();
    }
    bool Hidden(int col) const {
        dlg->ZoneGrid()->Col = col;
        return dlg->ZoneGrid()->GetColHidden();
    }
    // Toggles the check cell, where an unset cell counts as 0 and so becomes 1. It then calls
    // OnTargetClicked directly, so the dialog reacts as it would to a user click.
    void Click(int col, int row) {
        GridSetCheck(dlg->ZoneGrid(), col, row, GridGetIntDefault(dlg->ZoneGrid(), col, row, 0) == 1 ? 0 : 1);
        dlg->OnTargetClicked(col, row);
    }

    FakeUiService ui;
    CManageCore core;
    CManageStage stage;
    std::vector<std::pair<int, uintptr_t>> sent;
    std::unique_ptr<CCmdLiquidDlg> dlg;
};

TEST_F(LiquidTest, SimpleModelRowsFollowTheBody) {
    Fill(false);
    Open(false);
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("液状化時の設定"));
    EXPECT_EQ(dlg->objectName(), QStringLiteral("7009"));
    CSpreadGrid* g = dlg->ZoneGrid();
    ASSERT_EQ(g->GetMaxRows(), 9);
    EXPECT_EQ(g->GetMaxCols(), 5);
    EXPECT_EQ(GridGetText(g, CSpreadGrid::HEADER, 1), L"堤体 ランダム");
    EXPECT_EQ(GridGetText(g, CSpreadGrid::HEADER, 7), L"基礎地盤 1 (上部)");
    // A homogeneous body has no impermeable zone; the foundation rows beyond its layers go too.
    EXPECT_TRUE(dlg->IsUnavailable(4));
    EXPECT_TRUE(Locked(2, 4));
    EXPECT_EQ(GridGetBackColor(g, 2, 4), QColor(0xCF, 0xCF, 0xCF));
    EXPECT_FALSE(dlg->IsUnavailable(1));
    // There is always at least one foundation row. Rows 7 to 9 are foundation layers 1 to 3, so
    // with two foundation lines rows 7 and 8 are available and row 9 is not.
    const int layers = std::max(1, Active().m_Danmen.m_foundationLines.GetSize());
    for (int k = 1; k <= 3; ++k)
        EXPECT_EQ(dlg->IsUnavailable(6 + k), k > layers) << k;
    EXPECT_EQ(GridGetText(dlg->PatternGrid(), 2, 1), L"有効応力");
    EXPECT_EQ(GridGetText(dlg->PatternGrid(), CSpreadGrid::HEADER, 1), L"液状化時");
}

TEST_F(LiquidTest, TheMethodChoosesTheValueColumnAndTheTargetUnlocksIt) {
    Fill(false);
    // Method 0 with a non-target zone that holds a value shows a value that is displayed but
    // locked.
    Active().m_PrmCalc.m_nLiquidMethod = 0;
    Active().m_PrmSoil.m_Zone[0].m_nLiquid = 0;
    Active().m_PrmSoil.m_Zone[0].m_dRL = 0.25;
    Open(false);
    EXPECT_FALSE(Hidden(3));
    EXPECT_TRUE(Hidden(4));
    EXPECT_TRUE(Hidden(5));
    EXPECT_TRUE(dlg->KhgEdit()->isEnabled());
    EXPECT_TRUE(dlg->findChild<QPushButton*>(QStringLiteral("7147"))->isVisibleTo(dlg.get()));
    // The zone is no target: its value stays but is locked; checking the box unlocks it at once.
    EXPECT_EQ(GridGetText(dlg->ZoneGrid(), 3, 1), L"0.250");
    EXPECT_TRUE(Locked(3, 1));
    Click(2, 1);
    EXPECT_FALSE(Locked(3, 1));
    EXPECT_EQ(GridGetBackColor(dlg->ZoneGrid(), 3, 1), QColor(Qt::white));

    // Method 2 moves the value to column 5, disables the seismic inputs and hides button 7147.
    // Zone 1 was made a target above, so its column 5 cell is open.
    dlg->MethodRadio(2)->click();
    EXPECT_TRUE(Hidden(3));
    EXPECT_FALSE(Hidden(5));
    EXPECT_FALSE(dlg->KhgEdit()->isEnabled());
    EXPECT_FALSE(dlg->FlLimitEdit()->isEnabled());
    EXPECT_FALSE(dlg->findChild<QPushButton*>(QStringLiteral("7147"))->isVisibleTo(dlg.get()));
    EXPECT_FALSE(Locked(5, 1));
    EXPECT_TRUE(Locked(5, 2));  // not a target
}

TEST_F(LiquidTest, CrackModeGoesIntoTheCaseAtOnceAndCancelRestores) {
    Fill(false);
    const std::vector<uint8_t> before = Stored();
    Open(false);
    // Mode 0 is the default here and keeps the depth edit disabled; mode 1 enables it further
    // down.
    EXPECT_TRUE(dlg->CrackRadio(0)->isChecked());
    EXPECT_FALSE(dlg->DepthEdit()->isEnabled());
    // The radio writes the mode into the case at once, not on OK, which is why the cancel below
    // has to restore the case.
    dlg->CrackRadio(2)->click();
    EXPECT_EQ(Active().m_PrmCalc.m_nCrackMode, 2);
    EXPECT_TRUE(dlg->findChild<QPushButton*>(QStringLiteral("7226"))->isEnabled());
    dlg->findChild<QPushButton*>(QStringLiteral("7226"))->click();
    bool asked = false;
    for (const auto& s : sent)
        asked = asked || s.first == StageId::CMD_CRACK_LINE_OPEN;
    EXPECT_TRUE(asked);
    dlg->CrackRadio(1)->click();
    EXPECT_TRUE(dlg->DepthEdit()->isEnabled());
    // Cancel reports 0, and the case serializes exactly as before, so the mode written earlier was
    // undone.
    dlg->OnCancel();
    EXPECT_EQ(Closed(), 0);
    EXPECT_EQ(Stored(), before);
}

TEST_F(LiquidTest, OkStoresTheTableAndAnUnchangedOkIsCancel) {
    Fill(false);
    Open(false);
    // An OK with nothing changed behaves as cancel: it sends close code 0 and keeps the stored
    // results.
    dlg->OnOK();
    EXPECT_EQ(Closed(), 0);
    EXPECT_TRUE(Active().m_PrmResult.IsExistResult());

    sent.clear();
    Open(false);
    // The reference safety factor sets both slopes.
    GridSetCheck(dlg->PatternGrid(), 3, 1, 0);
    // OnFsReference runs the reference dialog modally. The zero-delay timer fires inside that
    // modal loop and presses the dialog's assign button, so the test is not blocked.
    QTimer::singleShot(0, [] {
        auto* ref = dynamic_cast<CRefPatternDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(ref, nullptr);
        ref->AssignButton()->click();
    });
    dlg->OnFsReference();
    EXPECT_EQ(GridGetText(dlg->PatternGrid(), 1, 1), L"1.20");
    EXPECT_EQ(GridGetIntDefault(dlg->PatternGrid(), 3, 1, 0), 1);
    EXPECT_EQ(GridGetIntDefault(dlg->PatternGrid(), 4, 1, 0), 1);
    dlg->MethodRadio(1)->click();
    Click(2, 1);
    GridSetText(dlg->ZoneGrid(), 4, 1, L"0.8");
    // An empty Khg edit is stored as an undefined value rather than refused.
    dlg->KhgEdit()->setText(QString());
    dlg->OnOK();
    EXPECT_EQ(Closed(), 1);
    const CPrmCalc& calc = Active().m_PrmCalc;
    EXPECT_EQ(calc.m_nLiquidMethod, 1);
    EXPECT_FALSE(IsValidValue(calc.m_dKhg));
    // The reference factor is stored in the pattern set chosen by the case's standard.
    EXPECT_EQ(calc.GetPatternLiquid(Active().m_PrmReference.m_nStandard)->m_dFsQuake, 1.2);
    // The stored target flag of zone 1 matches the grid check, with any nonzero flag counting as
    // 1.
    EXPECT_EQ(Active().m_PrmSoil.m_Zone[0].m_nLiquid == 0 ? 0 : 1,
              GridGetIntDefault(dlg->ZoneGrid(), 2, 1, 0));
    EXPECT_EQ(Active().m_PrmSoil.m_Zone[0].m_dFL, 0.8);
}

TEST_F(LiquidTest, DetailedModelListsTheStrata) {
    Fill(true);
    std::vector<CStratumProp*> strata;
    Active().GetCurrentStraPropList(&strata);
    ASSERT_FALSE(strata.empty());
    // Marking the first stratum as liquefying with FL 0.9 makes its FL cell shown and editable
    // under method 1.
    strata[0]->m_liquefy = 1;
    strata[0]->m_fl = 0.9;
    Active().m_PrmCalc.m_nLiquidMethod = 1;
    Open(true);
    EXPECT_EQ(dlg->objectName(), QStringLiteral("7033"));
    CSpreadGrid* g = dlg->ZoneGrid();
    ASSERT_EQ(g->GetMaxRows(), static_cast<int>(strata.size()));
    EXPECT_EQ(g->GetMaxCols(), 6);
    EXPECT_EQ(GridGetText(g, 1, 1), strata[0]->m_name);
    EXPECT_EQ(GridGetText(g, 5, 1), L"0.900");
    EXPECT_FALSE(Locked(5, 1));
    // The name column is locked, and column 4 is hidden under method 1.
    EXPECT_TRUE(Locked(1, 1));
    EXPECT_TRUE(Hidden(4));
    GridSetText(g, 5, 1, L"1.1");
    dlg->OnOK();
    EXPECT_EQ(Closed(), 1);
    // OK writes into the same stratum objects that the list pointed to before the dialog opened.
    EXPECT_EQ(strata[0]->m_fl, 1.1);
}

TEST_F(LiquidTest, TheCommandOpensTheStageOfTheTerrainModel) {
    // Each pass refills the core, so the second pass starts from a detailed case. The object name
    // tells which dialog the command chose.
    for (bool detailed : {false, true}) {
        Fill(detailed);
        sent.clear();
        stage.RunCommand(StageId::CMD_CALC_LIQUID_OPEN, 0, nullptr);
        QWidget* found = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() &&
                (w->objectName() == QStringLiteral("7009") || w->objectName() == QStringLiteral("7033")))
                found = w;
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->objectName(), detailed ? QStringLiteral("7033") : QStringLiteral("7009"));
        // When QUOR_GRAB_DIR is set, a screenshot of the open dialog is saved there; otherwise
        // nothing is written.
        const QByteArray dir = qgetenv("QUOR_GRAB_DIR");
        if (!dir.isEmpty())
            found->grab().save(QString::fromUtf8(dir) + QStringLiteral("/liquid-") + found->objectName() +
                               QStringLiteral(".png"));
        stage.RunCommand(StageId::CMD_CALC_LIQUID_CLOSE, 0, nullptr);
        // The stage is deleted later: let that happen inside the test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

}  // namespace ccmdliquiddlgtest
