/*
 * Checks the design seismic coefficient dialog. It first tests the static EntryText and
 * TableValue, which turn a reference entry into a label and a coefficient, and then the dialog
 * itself on a simple case. QuakeFixture sets the case to standard 0, zone 0 and kind 0 with a
 * chosen manual flag and coefficient, clears the modified flags and opens the dialog.
 * ChooseInTable replaces the dialog's runTable hook with a stub that writes into the case.
 * Together the tests show that the dialog holds its own copy of the entry and writes it to the
 * case only on an OK that changed something.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/embankment/CPrmDam.h"
#include "core/model/CPrmReference.h"
#include "core/model/CRefQuake.h"
#include "stage/conditions/CCmdQuakeDlg.h"
#include "stage/controls/CExpEdit.h"
#include "tests/core/model/CaseSamples.h"
#include "tests/stage/FakeUiService.h"

namespace ccmdquakedlgtest {

TEST(CCmdQuakeDlg, EntryTextsAndTableValuesByStandard) {
    const CRefQuake quake;
    CPrmReference r;
    // Standards 0 and 2 read zone and kind. Standard 1 also reads foundation and table column, and
    // takes its value from the basin table. Standard 3 yields an empty text and UNDEF_VALUE.
    const struct {
        int standard, zone, kind, foundation, column;
        const wchar_t* text;
        double k;
    } cases[] = {
        {0, 2, 1, 0, 0, L"弱震帯 / その他のもの", 0.10},
        {0, 0, 0, 0, 0, L"強震帯 / おおむね均一", 0.15},
        {2, 2, 1, 0, 0, L"弱震帯 / その他のもの", 0.10},
        {2, 1, 0, 0, 0, L"中震帯 / おおむね均一", 0.15},
        {1, 1, 1, 1, 0, L"中震帯 / 土質 / ゾーン", quake.GetBasin(1, 1, 1, 0)},
        {1, 0, 0, 0, 1, L"強震帯 / 岩盤 / 均一", quake.GetBasin(0, 0, 0, 1)},
        {3, 0, 0, 0, 0, L"", UNDEF_VALUE},
    };
    for (const auto& c : cases) {
        r.m_nStandard = c.standard;
        r.m_nQuakeZone = c.zone;
        r.m_nBodyKind = c.kind;
        r.m_nFoundation = c.foundation;
        r.m_nTableColumn = c.column;
        // On failure, standard, zone and kind are printed run together.
        EXPECT_EQ(CCmdQuakeDlg::EntryText(r, quake), c.text) << c.standard << c.zone << c.kind;
        EXPECT_EQ(CCmdQuakeDlg::TableValue(r, quake), c.k) << c.standard << c.zone << c.kind;
    }
}

struct QuakeFixture {
    FakeUiService ui;
    CManageCore core;
    CCase* c = nullptr;
    std::unique_ptr<CCmdQuakeDlg> dlg;
    explicit QuakeFixture(int manual, double k = 0.15) {
        core.InitCore();
        c = core.m_CaseArray.GetActiveCase();
        case_samples::FillSimple(*c, 1, CPrmDam::TYPE_UNIFORM);
        c->m_PrmReference.m_nStandard = 0;
        c->m_PrmReference.m_nQuakeZone = 0;
        c->m_PrmReference.m_nBodyKind = 0;
        c->m_PrmReference.m_nKhManual = manual;
        c->m_PrmReference.m_dKh = k;
        // Clearing the modified flags lets the tests see whether the dialog itself changed
        // anything.
        c->ResetModify();
        StageContext context;
        context.core = &core;
        context.activeCase = c;
        dlg = std::make_unique<CCmdQuakeDlg>(context);
    }
    CExpEdit* K() const { return dlg->findChild<CExpEdit*>(QStringLiteral("4172")); }
    QRadioButton* Radio(const char* id) const {
        return dlg->findChild<QRadioButton*>(QString::fromLatin1(id));
    }
    QLabel* Entry() const { return dlg->findChild<QLabel*>(QStringLiteral("4114")); }
    QPushButton* Table() const { return dlg->findChild<QPushButton*>(QStringLiteral("4171")); }
    // A table dialog that confirms zone and kind, as the real one writes them into the case.
    void ChooseInTable(int zone, int kind, int result = 1) {
        // The stub expects standard 0, as set by the fixture. Only result 1 writes zone, kind and
        // that pair's table coefficient; any other result leaves the case untouched.
        dlg->runTable = [this, zone, kind, result](int standard) {
            EXPECT_EQ(standard, 0);
            if (result == 1) {
                c->m_PrmReference.m_nQuakeZone = zone;
                c->m_PrmReference.m_nBodyKind = kind;
                c->m_PrmReference.m_dKh = CRefQuake().GetQuor(zone, kind);
            }
            return result;
        };
    }
};

TEST(CCmdQuakeDlg, ModesAndAnUnchangedOk) {
    QuakeFixture f(0);
    EXPECT_EQ(f.dlg->windowTitle(), QStringLiteral("設計震度"));
    EXPECT_TRUE(f.Radio("4229")->isChecked());
    EXPECT_TRUE(f.K()->isReadOnly());
    EXPECT_TRUE(f.Table()->isEnabled());
    EXPECT_EQ(f.Entry()->text(), QStringLiteral("強震帯 / おおむね均一"));
    EXPECT_EQ(f.K()->text(), QStringLiteral("0.15"));
    // An OK with nothing changed counts as cancel: it is not applied, the result is Rejected and
    // existing results are kept.
    f.dlg->accept();
    EXPECT_FALSE(f.dlg->IsApplied());
    EXPECT_EQ(f.dlg->result(), QDialog::Rejected);
    EXPECT_TRUE(f.c->m_PrmResult.IsExistResult());
    EXPECT_FALSE(f.c->m_PrmReference.IsModify());

    // By hand: writable; back to the table: the table value replaces the typed one.
    QuakeFixture g(1, 0.33);
    EXPECT_TRUE(g.Radio("4230")->isChecked());
    EXPECT_FALSE(g.K()->isReadOnly());
    EXPECT_FALSE(g.Table()->isEnabled());
    EXPECT_EQ(g.K()->text(), QStringLiteral("0.33"));
    // Back in table mode the field shows 0.15, the table value for standard 0, zone 0 and kind 0,
    // while the case keeps 0.33 until OK.
    g.Radio("4229")->click();
    EXPECT_TRUE(g.K()->isReadOnly());
    EXPECT_EQ(g.K()->text(), QStringLiteral("0.15"));
    EXPECT_EQ(g.c->m_PrmReference.m_dKh, 0.33);
}

TEST(CCmdQuakeDlg, AHandEntryIsWrittenOnOkAndABadOneRefused) {
    QuakeFixture f(0);
    f.Radio("4230")->click();
    EXPECT_FALSE(f.K()->isReadOnly());
    f.K()->setText(QStringLiteral("0.25"));
    f.dlg->accept();
    EXPECT_TRUE(f.dlg->IsApplied());
    EXPECT_EQ(f.c->m_PrmReference.m_dKh, 0.25);
    EXPECT_EQ(f.c->m_PrmReference.m_nKhManual, 1);
    EXPECT_TRUE(f.c->m_PrmReference.IsModify());
    EXPECT_TRUE(f.ui.boxes.isEmpty());

    // Each bad text gets a fresh fixture so it is judged alone. Each one is refused with exactly
    // one confirmation box, and the case keeps 0.2.
    for (const char* bad : {"1.5", "x", "0.123"}) {
        QuakeFixture g(1, 0.2);
        g.K()->setText(QString::fromLatin1(bad));
        g.dlg->accept();
        EXPECT_FALSE(g.dlg->IsApplied()) << bad;
        ASSERT_EQ(g.ui.boxes.size(), 1) << bad;
        EXPECT_EQ(g.ui.boxes[0].caption, QStringLiteral("入力確認"));
        EXPECT_EQ(g.c->m_PrmReference.m_dKh, 0.2);
    }
}

TEST(CCmdQuakeDlg, ATableEntryWaitsForOkAndCancelKeepsTheCase) {
    QuakeFixture f(0);
    f.ChooseInTable(2, 1);
    // The stub writes zone 2 and kind 1 into the case, yet afterwards the case is back at zone 0,
    // kind 0 and 0.15 and is unmodified, because the dialog keeps the choice itself.
    f.dlg->OnReferenceTable();
    EXPECT_EQ(f.Entry()->text(), QStringLiteral("弱震帯 / その他のもの"));
    EXPECT_EQ(f.K()->text(), QStringLiteral("0.10"));
    EXPECT_EQ(f.c->m_PrmReference.m_nQuakeZone, 0);
    EXPECT_EQ(f.c->m_PrmReference.m_nBodyKind, 0);
    EXPECT_EQ(f.c->m_PrmReference.m_dKh, 0.15);
    EXPECT_FALSE(f.c->m_PrmReference.IsModify());
    f.dlg->reject();
    EXPECT_EQ(f.c->m_PrmReference.m_dKh, 0.15);
    EXPECT_TRUE(f.c->m_PrmResult.IsExistResult());

    QuakeFixture g(0);
    g.ChooseInTable(2, 1);
    g.dlg->OnReferenceTable();
    // The table dialog is shown the entry held here, not the case's.
    g.dlg->runTable = [&g](int) {
        EXPECT_EQ(g.c->m_PrmReference.m_nQuakeZone, 2);
        // Result 2 is not a confirmation, so after the call the case is back at zone 0 and the
        // dialog still holds zone 2.
        return 2;
    };
    g.dlg->OnReferenceTable();
    EXPECT_EQ(g.c->m_PrmReference.m_nQuakeZone, 0);
    // OK then applies the held entry: zone 2, kind 1, its table coefficient 0.10 and table mode.
    g.dlg->accept();
    EXPECT_TRUE(g.dlg->IsApplied());
    EXPECT_EQ(g.c->m_PrmReference.m_nQuakeZone, 2);
    EXPECT_EQ(g.c->m_PrmReference.m_nBodyKind, 1);
    EXPECT_EQ(g.c->m_PrmReference.m_dKh, 0.10);
    EXPECT_EQ(g.c->m_PrmReference.m_nKhManual, 0);
    EXPECT_TRUE(g.c->m_PrmReference.IsModify());
}

}  // namespace ccmdquakedlgtest
