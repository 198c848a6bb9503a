/*
 * Tests for the calculation-conditions detail dialog. Each fixture fills a sample case, sets the
 * slice width and the minus flag, clears the modify flags, and then builds the dialog over that
 * case. On accept, the tests check three outcomes. An unchanged dialog ends as Rejected and leaves
 * the results in place. A valid change is written, marks the case modified and clears the stored
 * results. A refused width shows one message box and leaves the case as it was.
 */
#include <gtest/gtest.h>

#include <QRadioButton>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/embankment/CPrmDam.h"
#include "stage/conditions/CCmdCalcCondDlg.h"
#include "stage/controls/CExpEdit.h"
#include "tests/core/model/CaseSamples.h"
#include "tests/stage/FakeUiService.h"

namespace ccmdcalcconddlgtest {

// Builds a fresh core and case for each check, so the checks in a loop never share dialog or case
// state.
struct CalcCondFixture {
    FakeUiService ui;
    CManageCore core;
    CCase* c = nullptr;
    std::unique_ptr<CCmdCalcCondDlg> dlg;
    CalcCondFixture(double width, int minusNU) {
        core.InitCore();
        c = core.m_CaseArray.GetActiveCase();
        case_samples::FillSimple(*c, 1, CPrmDam::TYPE_UNIFORM);
        c->m_PrmCalc.m_dSliceWidth = width;
        c->m_PrmCalc.m_nMinusNU = minusNU;
        // The case is marked unmodified after the sample values are set, so a later IsModify
        // reports only what the dialog wrote.
        c->ResetModify();
        StageContext context;
        context.core = &core;
        context.activeCase = c;
        dlg = std::make_unique<CCmdCalcCondDlg>(context);
    }
    CExpEdit* Width() const { return dlg->findChild<CExpEdit*>(QStringLiteral("7178")); }
    QRadioButton* Radio(const char* id) const {
        return dlg->findChild<QRadioButton*>(QString::fromLatin1(id));
    }
};

// Each row gives the stored width and flag, then the text and the two radio states expected. A
// width of 0.5 shows as "0.50". Flag 0 checks 7179, flag 1 checks 7180, and -1 checks neither. An
// undefined width shows as empty text.
TEST(CCmdCalcCondDlg, ShowsTheCaseAndAnUnchangedOkIsCancel) {
    const struct {
        double width;
        int minusNU;
        const char* text;
        bool keep, zero;
    } cases[] = {
        {0.5, 1, "0.50", false, true},
        {1.25, 0, "1.25", true, false},
        {UNDEF_VALUE, -1, "", false, false},
    };
    for (const auto& k : cases) {
        CalcCondFixture f(k.width, k.minusNU);
        EXPECT_EQ(f.dlg->windowTitle(), QStringLiteral("計算条件の詳細設定"));
        EXPECT_EQ(f.Width()->text(), QString::fromLatin1(k.text));
        EXPECT_EQ(f.Radio("7179")->isChecked(), k.keep);
        EXPECT_EQ(f.Radio("7180")->isChecked(), k.zero);
        // Accepting with nothing changed turns into Rejected, writes nothing and keeps the
        // results.
        f.dlg->accept();
        EXPECT_FALSE(f.dlg->IsApplied());
        EXPECT_EQ(f.dlg->result(), QDialog::Rejected);
        EXPECT_TRUE(f.c->m_PrmResult.IsExistResult());
        EXPECT_FALSE(f.c->m_PrmCalc.IsModify());
        EXPECT_EQ(f.c->m_PrmCalc.m_dSliceWidth, k.width);
    }
}

// Width 0.75 and radio 7179 are stored as 0.75 and flag 0. Water unit weight is left alone, the
// case is flagged modified, and the results are cleared without a box.
TEST(CCmdCalcCondDlg, AChangeIsWrittenAndClearsTheResults) {
    CalcCondFixture f(0.5, 1);
    const double gammaW = f.c->m_PrmCalc.m_dGammaW;
    f.Width()->setText(QStringLiteral("0.75"));
    f.Radio("7179")->setChecked(true);
    f.dlg->accept();
    EXPECT_TRUE(f.dlg->IsApplied());
    EXPECT_EQ(f.dlg->result(), QDialog::Accepted);
    EXPECT_EQ(f.c->m_PrmCalc.m_dSliceWidth, 0.75);
    EXPECT_EQ(f.c->m_PrmCalc.m_nMinusNU, 0);
    EXPECT_EQ(f.c->m_PrmCalc.m_dGammaW, gammaW);
    EXPECT_TRUE(f.c->m_PrmCalc.IsModify());
    EXPECT_FALSE(f.c->m_PrmResult.IsExistResult());
    EXPECT_TRUE(f.ui.boxes.isEmpty());

    // An emptied width is stored undefined.
    CalcCondFixture g(0.5, 1);
    g.Width()->setText(QString());
    g.dlg->accept();
    EXPECT_TRUE(g.dlg->IsApplied());
    EXPECT_EQ(g.c->m_PrmCalc.m_dSliceWidth, UNDEF_VALUE);
    EXPECT_EQ(g.c->m_PrmCalc.m_nMinusNU, 1);
}

// Cancel discards a typed width. Each refused width is tried on a fresh fixture and must raise
// exactly one box while the case keeps 0.5 and its results.
TEST(CCmdCalcCondDlg, CancelAndRefusedWidthsLeaveTheCase) {
    CalcCondFixture f(0.5, 1);
    f.Width()->setText(QStringLiteral("2.00"));
    f.dlg->reject();
    EXPECT_EQ(f.c->m_PrmCalc.m_dSliceWidth, 0.5);
    EXPECT_TRUE(f.c->m_PrmResult.IsExistResult());

    for (const char* bad : {"0", "100000", "0.123", "abc"}) {
        CalcCondFixture g(0.5, 1);
        g.Width()->setText(QString::fromLatin1(bad));
        g.dlg->accept();
        EXPECT_FALSE(g.dlg->IsApplied()) << bad;
        ASSERT_EQ(g.ui.boxes.size(), 1) << bad;
        EXPECT_EQ(g.ui.boxes[0].caption, QStringLiteral("入力確認"));
        EXPECT_EQ(g.c->m_PrmCalc.m_dSliceWidth, 0.5);
        EXPECT_TRUE(g.c->m_PrmResult.IsExistResult());
    }
}

}  // namespace ccmdcalcconddlgtest
