/*
 * Tests for the stability-calculation pattern dialog. The fixture picks one of three dialog
 * classes from the case's design standard. Its helpers imitate typing and checkbox toggles by
 * setting a grid cell and then calling the dialog's handler, and they read locks, grey cells and
 * rows as shown. Modal child dialogs block inside exec, so the tests close them with a zero-delay
 * timer that finds the active modal widget. Scramble changes the stored patterns so that defaults
 * written by the dialog can be told apart.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/embankment/CPrmDam.h"
#include "stage/commands/CManageStage.h"
#include "stage/commands/StageIds.h"
#include "stage/conditions/CCmdCalcCondDlg.h"
#include "stage/conditions/CCmdCalcPatternDlg.h"
#include "stage/controls/CExpEdit.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/reference/RefPatternDlgs.h"
#include "tests/core/model/CaseSamples.h"
#include "tests/stage/FakeUiService.h"

namespace ccmdcalcpatterndlgtest {

struct PatternFixture {
    FakeUiService ui;
    CManageCore core;
    CCase* c = nullptr;
    std::unique_ptr<CCmdCalcPatternDlg> dlg;
    // The dialog is not built here, so a test can change the case before calling Open.
    explicit PatternFixture(int standard) {
        core.InitCore();
        c = core.m_CaseArray.GetActiveCase();
        case_samples::FillSimple(*c, 1, CPrmDam::TYPE_UNIFORM);
        c->m_PrmReference.m_nStandard = standard;
        c->ResetModify();
    }
    void Open() {
        StageContext context;
        context.core = &core;
        context.activeCase = c;
        // Standard 0 and standard 1 each have their own class; any other value gets the fill-dam
        // class.
        switch (c->m_PrmReference.m_nStandard) {
            case 0:
                dlg = std::make_unique<CCmdCalcPatternQuorDlg>(context);
                break;
            case 1:
                dlg = std::make_unique<CCmdCalcPatternBasinDlg>(context);
                break;
            default:
                dlg = std::make_unique<CCmdCalcPatternFilldamDlg>(context);
                break;
        }
    }
    CSpreadGrid* Grid() const { return dlg->Grid(); }
    // What the user's typing does: the text, then the change event.
    void Type(int col, int row, const std::wstring& text) {
        GridSetText(Grid(), col, row, text);
        dlg->OnChange(col, row);
    }
    void Toggle(int col, int row) {
        // An empty cell counts as 0, so each call flips the cell between 0 and 1 before the button
        // handler runs.
        GridSetCheck(Grid(), col, row, GridGetIntDefault(Grid(), col, row, 0) == 1 ? 0 : 1);
        dlg->OnButton(col, row);
    }
    bool Locked(int col, int row) const {
        // Moves the grid's current cell to (col, row), and GetLock then reads that cell's lock;
        // the current cell stays moved afterwards.
        Grid()->Col = col;
        Grid()->Row = row;
        return Grid()->GetLock();
    }
    // Columns 1 to 8 of a row as shown; "-" for a grey cell.
    std::vector<std::wstring> Row(int row) const {
        std::vector<std::wstring> texts;
        for (int col = 1; col <= 8; ++col)
            texts.push_back(dlg->IsGrey(row, col) ? L"-" : GridGetText(Grid(), col, row));
        return texts;
    }
    // Every pattern of the standard made different from the defaults.
    void Scramble() {
        const int set = c->m_PrmReference.m_nStandard;
        // The loop covers patterns 0 to count-2, so the last pattern keeps its values.
        for (int p = 0; p < CPrmCalc::GetPatternCount(set) - 1; ++p) {
            CALCPATTERN* pattern = c->m_PrmCalc.GetPattern(set, p);
            pattern->m_dFsNormal = 1.5;
            pattern->m_nQuakeRate = 30;
            pattern->m_nUpper = 0;
        }
    }
};

using Texts = std::vector<std::wstring>;

// The defaults "代入" writes, as the design standards list them.
TEST(CCmdCalcPatternDlg, TheDefaultTableOfEachStandard) {
    const Texts on1 = {L"1", L"1", L"1.20", L"1.20", L"50", L"有効応力", L"1", L"1"};
    struct Expected {
        int standard;
        std::vector<Texts> rows;
    };
    // Standard 0 has four rows, standard 1 three and standard 2 six, and "-" marks a grey cell.
    // Each row is the same after the reference dialog writes defaults, even though Scramble set
    // 1.50 and 30 beforehand.
    const Expected all[] = {
        {0,
         {on1,
          {L"1", L"1", L"1.20", L"1.20", L"100", L"有効応力", L"1", L"1"},
          {L"1", L"0", L"1.20", L"1.20", L"0", L"有効応力", L"1", L"1"},
          {L"1", L"1", L"1.20", L"1.20", L"50", L"有効応力", L"1", L"-"}}},
        {1,
         {{L"1", L"1", L"1.20", L"1.20", L"50", L"有効応力", L"-", L"1"},
          {L"1", L"1", L"1.20", L"1.20", L"100", L"有効応力", L"1", L"1"},
          {L"1", L"1", L"1.10", L"1.10", L"50", L"有効応力", L"-", L"1"}}},
        {2,
         {{L"1", L"0", L"1.20", L"1.20", L"0", L"有効応力", L"1", L"1"},
          on1,
          {L"1", L"1", L"1.20", L"1.20", L"100", L"有効応力", L"1", L"1"},
          {L"1", L"1", L"1.20", L"1.20", L"100", L"有効応力", L"1", L"-"},
          on1,
          {L"1", L"1", L"1.20", L"1.20", L"50", L"有効応力", L"1", L"-"}}},
    };
    for (const Expected& e : all) {
        PatternFixture f(e.standard);
        f.Scramble();
        // A total-stress flag on pattern 0 still shows the effective-stress text once defaults are
        // written.
        f.c->m_PrmCalc.GetPattern(e.standard, 0)->m_nStrength = 1;
        f.Open();
        EXPECT_EQ(f.dlg->windowTitle(), QStringLiteral("安定計算の条件"));
        ASSERT_EQ(f.Grid()->GetMaxRows(), static_cast<int>(e.rows.size())) << e.standard;
        EXPECT_EQ(GridGetText(f.Grid(), 3, 1), L"1.50");
        // The timer fires inside the reference dialog's own event loop and accepts it, which
        // writes the defaults into the grid.
        QTimer::singleShot(0, [] {
            auto* ref = dynamic_cast<CRefPatternDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(ref, nullptr);
            ref->accept();
        });
        f.dlg->OnReference();
        for (size_t r = 0; r < e.rows.size(); ++r)
            EXPECT_EQ(f.Row(static_cast<int>(r) + 1), e.rows[r]) << e.standard << " row " << r + 1;
        // "代入" and then "キャンセル": the case keeps its own table.
        CPrmCalc before;
        before.Copy(&f.c->m_PrmCalc);
        f.dlg->reject();
        EXPECT_TRUE(f.c->m_PrmCalc.IsSame(&before));
    }
    // "代入" and then OK: the defaults are stored.
    PatternFixture f(0);
    f.Scramble();
    f.Open();
    // Writing defaults and then pressing OK stores the default safety factors and quake rates for
    // patterns 0 to 3, and sets m_nUpper back to 1 after Scramble had set 0.
    f.dlg->WriteDefaults();
    f.dlg->accept();
    EXPECT_EQ(f.dlg->result(), QDialog::Accepted);
    CPrmCalc fresh;
    for (int p = 0; p < 4; ++p) {
        EXPECT_EQ(f.c->m_PrmCalc.GetPattern(0, p)->m_dFsNormal, fresh.GetPattern(0, p)->m_dFsNormal);
        EXPECT_EQ(f.c->m_PrmCalc.GetPattern(0, p)->m_nQuakeRate, fresh.GetPattern(0, p)->m_nQuakeRate);
        EXPECT_EQ(f.c->m_PrmCalc.GetPattern(0, p)->m_nUpper, 1);
    }
    EXPECT_TRUE(f.c->m_PrmCalc.IsModify());
}

// Under standard 2, only pattern 4 (row 5) shows its total-stress flag. Row 4, column 8 is painted
// grey. Under standard 1, OK clears every row's flag.
TEST(CCmdCalcPatternDlg, TheStressColumnAndTheCompletionRow) {
    PatternFixture f(2);
    f.c->m_PrmCalc.GetPattern(2, 4)->m_nStrength = 1;
    f.c->m_PrmCalc.GetPattern(2, 0)->m_nStrength = 1;  // not the completion row: not shown
    f.Open();
    EXPECT_EQ(GridGetText(f.Grid(), 6, 5), L"全応力");
    EXPECT_EQ(GridGetText(f.Grid(), 6, 1), L"有効応力");
    EXPECT_EQ(GridGetText(f.Grid(), CSpreadGrid::HEADER, 5), L"完成直後");
    EXPECT_EQ(GridGetBackColor(f.Grid(), 8, 4), QColor(0xCF, 0xCF, 0xCF));

    // The basin standard has no total-stress stage: OK clears the flag on every row.
    PatternFixture b(1);
    for (int p = 0; p < 3; ++p)
        b.c->m_PrmCalc.GetPattern(1, p)->m_nStrength = 1;
    b.Open();
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(GridGetText(b.Grid(), 6, r), L"有効応力");
    b.dlg->accept();
    EXPECT_EQ(b.dlg->result(), QDialog::Accepted);
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(b.c->m_PrmCalc.GetPattern(1, p)->m_nStrength, 0);
}

// Checking column 1 locks column 3, checking column 2 locks columns 4 and 5, and unchecking both
// unlocks them again.
TEST(CCmdCalcPatternDlg, LocksFollowTheStatesAndDeleteEmptiesOnlyUnlockedNumbers) {
    PatternFixture f(0);
    f.Open();
    EXPECT_FALSE(f.Locked(3, 1));
    f.Toggle(1, 1);
    EXPECT_TRUE(f.Locked(3, 1));
    EXPECT_FALSE(f.Locked(4, 1));
    f.Toggle(2, 1);
    EXPECT_TRUE(f.Locked(4, 1));
    EXPECT_TRUE(f.Locked(5, 1));
    f.Toggle(1, 1);
    f.Toggle(2, 1);
    EXPECT_FALSE(f.Locked(3, 1));
    EXPECT_FALSE(f.Locked(5, 1));

    // Row 3 (設計洪水位) has no earthquake: Delete over every column keeps its columns 4 and 5.
    ASSERT_TRUE(f.Locked(4, 3));
    f.Grid()->SetSelection(1, 1, 8, 4);
    // Delete over the whole 8×4 selection empties the unlocked number cells and leaves the check
    // columns 1 and 7 at 1. Row 3's locked columns 4 and 5 keep 1.20 and 0. Pattern 0 in the
    // working copy becomes undefined.
    f.dlg->OnDeleteKey();
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(GridGetText(f.Grid(), 3, r), L"") << r;
        EXPECT_EQ(GridGetIntDefault(f.Grid(), 1, r, 0), 1) << r;
        EXPECT_EQ(GridGetIntDefault(f.Grid(), 7, r, 0), 1) << r;
    }
    EXPECT_EQ(GridGetText(f.Grid(), 4, 3), L"1.20");
    EXPECT_EQ(GridGetText(f.Grid(), 5, 3), L"0");
    EXPECT_EQ(GridGetText(f.Grid(), 4, 1), L"");
    EXPECT_FALSE(IsValidValue(f.dlg->Work().GetPattern(0, 0)->m_dFsNormal));
    EXPECT_EQ(f.dlg->Work().GetPattern(0, 0)->m_nQuakeRate, UNDEF_INT);

    // A safety factor typed with one decimal is shown with two.
    f.Type(3, 2, L"1.3");
    EXPECT_EQ(GridGetText(f.Grid(), 3, 2), L"1.30");
    EXPECT_EQ(f.dlg->Work().GetPattern(0, 1)->m_dFsNormal, 1.3);
}

// The allowable-seepage edit shows 60.0, and an emptied edit is stored undefined. Widget 7245
// stays hidden, and m_nDownWeight 1 is read back unchanged.
TEST(CCmdCalcPatternDlg, AllowableSeepageAndTheHiddenWeightChoice) {
    PatternFixture f(0);
    f.c->m_PrmCalc.m_nDownWeight = 1;
    f.Open();
    ASSERT_NE(f.dlg->AllowFlowEdit(), nullptr);
    EXPECT_EQ(f.dlg->AllowFlowEdit()->text(), QStringLiteral("60.0"));
    EXPECT_FALSE(f.dlg->findChild<QWidget*>(QStringLiteral("7245"))->isVisibleTo(f.dlg.get()));
    f.dlg->AllowFlowEdit()->setText(QString());
    f.dlg->accept();
    EXPECT_EQ(f.dlg->result(), QDialog::Accepted);
    EXPECT_FALSE(IsValidValue(f.c->m_PrmCalc.m_dAllowFlow));
    EXPECT_EQ(f.c->m_PrmCalc.m_nDownWeight, 1);  // read back unchanged

    // "参考値" → "代入" rewrites the table only: the hidden choice, which the user cannot see
    // or set again, is carried unchanged.
    for (const int weight : {0, 1}) {
        PatternFixture g(0);
        g.Scramble();
        g.c->m_PrmCalc.m_nDownWeight = weight;
        g.Open();
        QTimer::singleShot(0, [] {
            auto* ref = dynamic_cast<CRefPatternDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(ref, nullptr);
            ref->accept();
        });
        g.dlg->findChild<QPushButton*>(QStringLiteral("7183"))->click();
        EXPECT_EQ(GridGetText(g.Grid(), 3, 1), L"1.20");
        g.dlg->accept();
        EXPECT_EQ(g.dlg->result(), QDialog::Accepted);
        EXPECT_EQ(g.c->m_PrmCalc.m_nDownWeight, weight);
    }

    // Standard 1 has no seepage edit, and its unchanged OK returns Rejected with the results kept.
    PatternFixture b(1);
    b.Open();
    EXPECT_EQ(b.dlg->AllowFlowEdit(), nullptr);
    b.dlg->accept();  // nothing changed
    EXPECT_EQ(b.dlg->result(), QDialog::Rejected);
    EXPECT_TRUE(b.c->m_PrmResult.IsExistResult());
}

// Accepting the detail dialog writes the width at once to both the case and the working copy. With
// nothing else changed, the pattern dialog's OK returns Rejected, and the width stays 0.75.
TEST(CCmdCalcPatternDlg, DetailedConditionsAreKeptAndAloneAreNoChangeOfTheTable) {
    PatternFixture f(2);
    f.Open();
    QTimer::singleShot(0, [] {
        auto* detail = dynamic_cast<CCmdCalcCondDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(detail, nullptr);
        detail->findChild<CExpEdit*>(QStringLiteral("7178"))->setText(QStringLiteral("0.75"));
        detail->accept();
    });
    f.dlg->OnDetail();
    EXPECT_EQ(f.c->m_PrmCalc.m_dSliceWidth, 0.75);
    EXPECT_EQ(f.dlg->Work().m_dSliceWidth, 0.75);
    // OK in the pattern dialog changes nothing else: a Cancel, the detailed conditions stay.
    f.dlg->accept();
    EXPECT_EQ(f.dlg->result(), QDialog::Rejected);
    EXPECT_EQ(f.c->m_PrmCalc.m_dSliceWidth, 0.75);
}

// CMD_CALC_PATTERN returns 0 and opens a modal dialog named 7020, 7021 or 7041 for standards 0, 1
// and 2.
TEST(CCmdCalcPatternDlg, TheCommandOpensTheStandardsDialog) {
    for (int standard = 0; standard < 3; ++standard) {
        PatternFixture f(standard);
        CManageStage stage;
        stage.SetManageCore(&f.core);
        stage.SetMessageSender([](int, uintptr_t, intptr_t) -> intptr_t { return 0; });
        QString seen;
        QTimer::singleShot(0, [&seen] {
            QWidget* w = QApplication::activeModalWidget();
            ASSERT_NE(w, nullptr);
            seen = w->objectName();
            // When the grab-directory variable is set, the open dialog is also saved as a PNG
            // named "pattern-" plus its object name.
            const QByteArray dir = qgetenv("QUOR_GRAB_DIR");
            if (!dir.isEmpty())
                w->grab().save(QString::fromUtf8(dir) + QStringLiteral("/pattern-") + seen +
                               QStringLiteral(".png"));
            static_cast<QDialog*>(w)->reject();
        });
        EXPECT_EQ(stage.RunCommand(StageId::CMD_CALC_PATTERN, 0, nullptr), 0);
        const int ids[] = {7020, 7021, 7041};
        EXPECT_EQ(seen, QString::number(ids[standard]));
    }
}

}  // namespace ccmdcalcpatterndlgtest
