/*
 * Exercises the design standard dialog. It chooses a standard by radio button or by a click in
 * that standard's table, switches liquefaction for all three pattern sets, and on OK may recompute
 * the seismic coefficient or rebuild the section. ReferenceFixture fills a simple case with a
 * chosen standard, body type and liquefaction setting, clears its modified flags and opens the
 * dialog. Open can be called again to reopen the dialog on the same case after an OK or after
 * editing the case. Fore moves a grid's Col/Row cursor before it reads that cell's text colour.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/embankment/CPrmDam.h"
#include "core/model/CDanmenTikei.h"
#include "core/model/CPrmReference.h"
#include "core/seepage/CPrmCalc.h"
#include "stage/conditions/CCmdReferenceDlg.h"
#include "stage/controls/CExpStatic.h"
#include "stage/controls/CSpreadGrid.h"
#include "tests/core/model/CaseSamples.h"
#include "tests/stage/FakeUiService.h"

namespace ccmdreferencedlgtest {

struct ReferenceFixture {
    FakeUiService ui;
    CManageCore core;
    CCase* c = nullptr;
    std::unique_ptr<CCmdReferenceDlg> dlg;
    ReferenceFixture(int standard, int bodyType = CPrmDam::TYPE_UNIFORM, bool liquid = false) {
        core.InitCore();
        c = core.m_CaseArray.GetActiveCase();
        case_samples::FillSimple(*c, 1, bodyType);
        c->m_PrmReference.m_nStandard = standard;
        // Quake 2 in every set reads as liquefaction switched on and 0 as off, as the checkbox
        // tests below show.
        for (int set = 0; set < 3; ++set)
            c->m_PrmCalc.GetPatternLiquid(set)->m_nQuake = liquid ? 2 : 0;
        c->ResetModify();
        Open();
    }
    void Open() {
        StageContext context;
        context.core = &core;
        context.activeCase = c;
        dlg = std::make_unique<CCmdReferenceDlg>(context);
    }
    QRadioButton* Radio(const char* id) const {
        return dlg->findChild<QRadioButton*>(QString::fromLatin1(id));
    }
    CSpreadGrid* Grid(const char* id) const { return dlg->findChild<CSpreadGrid*>(QString::fromLatin1(id)); }
    QCheckBox* Liquid() const { return dlg->findChild<QCheckBox*>(QStringLiteral("4147")); }
    QLabel* Label(const char* id) const { return dlg->findChild<QLabel*>(QString::fromLatin1(id)); }
    static QColor Fore(CSpreadGrid* g, int col, int row) {
        g->Col = col;
        g->Row = row;
        return g->GetForeColor();
    }
};

TEST(CCmdReferenceDlg, OpensOnTheCaseAndGreysWhatIsNotChosen) {
    ReferenceFixture f(2, CPrmDam::TYPE_UNIFORM, true);
    EXPECT_EQ(f.dlg->windowTitle(), QStringLiteral("設計基準"));
    EXPECT_TRUE(f.Radio("4165")->isChecked());
    EXPECT_EQ(f.dlg->GetStandardIndex(), 2);
    EXPECT_TRUE(f.Liquid()->isChecked());
    // The tables of standards that are not chosen are drawn in this grey, in both their cell text
    // and their shadow text, while the chosen table stays black.
    const QColor grey(0xA0, 0xA0, 0xA0);
    EXPECT_EQ(ReferenceFixture::Fore(f.Grid("4156"), 1, 1), QColor(Qt::black));
    EXPECT_EQ(ReferenceFixture::Fore(f.Grid("4153"), 2, 3), grey);
    EXPECT_EQ(f.Grid("4153")->GetShadowTextColor(), grey);
    EXPECT_TRUE(f.Label("4257")->isEnabled());
    EXPECT_TRUE(f.Label("4255")->isEnabled());
    f.Grid("4156")->Col = 2;
    f.Grid("4156")->Row = 6;
    EXPECT_EQ(f.Grid("4156")->GetText(), L"50 / 100");

    // A click in another standard's table chooses it; one in the liquefaction table toggles.
    f.dlg->OnTableClick(0);
    EXPECT_TRUE(f.Radio("4163")->isChecked());
    EXPECT_FALSE(f.Radio("4165")->isChecked());
    EXPECT_EQ(ReferenceFixture::Fore(f.Grid("4153"), 2, 3), QColor(Qt::black));
    EXPECT_EQ(ReferenceFixture::Fore(f.Grid("4156"), 1, 1), grey);
    EXPECT_FALSE(f.Label("4257")->isEnabled());
    // Index 3 is the liquefaction table: a click there unchecks the box and greys its label and
    // its table.
    f.dlg->OnTableClick(3);
    EXPECT_FALSE(f.Liquid()->isChecked());
    EXPECT_FALSE(f.Label("4256")->isEnabled());
    EXPECT_EQ(ReferenceFixture::Fore(f.Grid("4155"), 1, 1), grey);

    // Enter on OK moves the focus and presses nothing.
    f.dlg->show();
    QPushButton* ok = f.dlg->findChild<QPushButton*>(QStringLiteral("1"));
    ok->setFocus();
    QTest::keyClick(ok, Qt::Key_Return);
    // Nothing is applied and the case still holds standard 2, so Return did not act as a default
    // button.
    EXPECT_FALSE(f.dlg->IsApplied());
    EXPECT_TRUE(f.dlg->isVisible());
    EXPECT_EQ(f.c->m_PrmReference.m_nStandard, 2);
}

TEST(CCmdReferenceDlg, UnchangedOkIsCancelAndTheLiquefactionSwitchSetsAllThreeSets) {
    ReferenceFixture f(0);
    // With nothing changed, OK counts as cancel and the reference stays unmodified.
    f.dlg->accept();
    EXPECT_FALSE(f.dlg->IsApplied());
    EXPECT_FALSE(f.c->m_PrmReference.IsModify());

    // Only the check box, through its caption: a change, in every set.
    f.Open();
    // A click on the caption label toggles the checkbox just as a click on the box does.
    QTest::mouseClick(f.dlg->findChild<CExpStatic*>(QStringLiteral("4252")), Qt::LeftButton);
    EXPECT_TRUE(f.Liquid()->isChecked());
    // Set 1's normal flag is changed outside the dialog to show that OK writes normal 0 into every
    // set along with quake 2.
    f.c->m_PrmCalc.GetPatternLiquid(1)->m_nNormal = 1;
    f.dlg->accept();
    EXPECT_TRUE(f.dlg->IsApplied());
    EXPECT_TRUE(f.c->m_PrmReference.IsModify());
    EXPECT_EQ(f.c->m_PrmReference.m_nStandard, 0);
    for (int set = 0; set < 3; ++set) {
        EXPECT_EQ(f.c->m_PrmCalc.GetPatternLiquid(set)->m_nQuake, 2) << set;
        EXPECT_EQ(f.c->m_PrmCalc.GetPatternLiquid(set)->m_nNormal, 0) << set;
    }
    f.Open();
    EXPECT_TRUE(f.Liquid()->isChecked());
    // The reopened dialog reads the new state. Unchecking and pressing OK sets quake to 0 in each
    // set.
    f.Liquid()->click();
    f.dlg->accept();
    EXPECT_TRUE(f.dlg->IsApplied());
    for (int set = 0; set < 3; ++set)
        EXPECT_EQ(f.c->m_PrmCalc.GetPatternLiquid(set)->m_nQuake, 0) << set;
}

TEST(CCmdReferenceDlg, TableCoefficientFollowsTheStandardAndATypedOneStays) {
    // 中震帯, kind 0, soil foundation, first column: 0.15 for ため池整備, 0.18 in the basin table.
    ReferenceFixture f(0);
    CPrmReference& r = f.c->m_PrmReference;
    r.m_nQuakeZone = 1;
    r.m_nBodyKind = 0;
    r.m_nFoundation = 1;
    r.m_nTableColumn = 0;
    r.m_nKhManual = 0;
    r.m_dKh = 0.15;
    // Reopening after the case was edited makes the dialog read the new entry.
    f.Open();
    // In table mode, moving to standard 1 replaces 0.15 with the basin table's 0.18 for the same
    // entry.
    f.Radio("4164")->click();
    f.dlg->accept();
    EXPECT_TRUE(f.dlg->IsApplied());
    EXPECT_EQ(r.m_nStandard, 1);
    EXPECT_DOUBLE_EQ(r.m_dKh, 0.18);

    // In manual mode the typed coefficient survives a change of standard.
    r.m_nKhManual = 1;
    r.m_dKh = 0.33;
    f.Open();
    f.Radio("4163")->click();
    f.dlg->accept();
    EXPECT_TRUE(f.dlg->IsApplied());
    EXPECT_EQ(r.m_nStandard, 0);
    EXPECT_DOUBLE_EQ(r.m_dKh, 0.33);
}

TEST(CCmdReferenceDlg, LeavingTheReservoirStandardWithASheetBodyAsksAndRebuilds) {
    ReferenceFixture f(0, CPrmDam::TYPE_SHEET);
    ASSERT_EQ(f.c->m_PrmDam.m_nType, CPrmDam::TYPE_SHEET);
    f.Radio("4164")->click();
    // Answering cancel to the question leaves the dialog unapplied and both the standard and the
    // sheet body untouched. The same dialog is then accepted again with an OK answer.
    f.ui.answer = IUiService::AnswerCancel;
    f.dlg->accept();
    ASSERT_EQ(f.ui.boxes.size(), 1);
    EXPECT_EQ(f.ui.boxes[0].caption, QStringLiteral("クオル"));
    EXPECT_TRUE(f.ui.boxes[0].text.startsWith(QStringLiteral("「ため池整備」以外の基準では")));
    EXPECT_FALSE(f.dlg->IsApplied());
    EXPECT_EQ(f.c->m_PrmReference.m_nStandard, 0);
    EXPECT_EQ(f.c->m_PrmDam.m_nType, CPrmDam::TYPE_SHEET);

    f.ui.answer = IUiService::AnswerOk;
    f.dlg->accept();
    EXPECT_TRUE(f.dlg->IsApplied());
    EXPECT_EQ(f.c->m_PrmReference.m_nStandard, 1);
    EXPECT_EQ(f.c->m_PrmDam.m_nType, CPrmDam::TYPE_UNIFORM);
    EXPECT_TRUE(f.c->m_PrmDam.IsModify());
    // The section is the uniform body's, with nothing of the sheet left.
    CPrmDam uniform;
    uniform.Copy(&f.c->m_PrmDam);
    CDanmenTikei expected;
    uniform.CreateDanmen(&f.c->m_PrmGround, &f.c->m_PrmGrid, &expected);
    EXPECT_EQ(f.c->m_Danmen.m_blocks.GetSize(), expected.m_blocks.GetSize());

    // Between the other standards nothing is asked.
    ReferenceFixture g(1, CPrmDam::TYPE_UNIFORM);
    g.Radio("4165")->click();
    g.dlg->accept();
    EXPECT_TRUE(g.ui.boxes.isEmpty());
    EXPECT_TRUE(g.dlg->IsApplied());
}

}  // namespace ccmdreferencedlgtest
