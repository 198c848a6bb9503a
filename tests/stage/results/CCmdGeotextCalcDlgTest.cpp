/*
 * Tests for the geotextile calculation-conditions dialog. CalcFixture fills a CCase with a
 * standard, the loads in use and the geotextile parameters, and Open builds the dialog on that
 * case. Each test finds child widgets by object name to check what the dialog shows, then calls
 * OnOK or OnCancel and checks what was written back to m_PrmGeotext and the dialog's result.
 * FakeUiService records every message box, so refusals can be counted and read. The last test
 * feeds the stored formula choice into CCalcDriver on a sample slope and checks the computed Tr.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/stability/CCalcDriver.h"
#include "core/stability/CPrmGeotext.h"
#include "stage/FakeUiService.h"
#include "stage/controls/CExpEdit.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/results/CCmdGeotextCalcDlg.h"
#include "tests/core/stability/SliceSectionFixture.h"

namespace ccmdgeotextcalcdlgtest {

// Members are destroyed in reverse order, so dlg goes before the case and the fake UI service it
// was built against.
struct CalcFixture {
    FakeUiService ui;
    CCase c;
    std::unique_ptr<CCmdGeotextCalcDlg> dlg;
    // Marks the first loadsInUse load slots as used, makes load 0 non-seismic, switches the design
    // on and sets α1 0.8 and α2 0.7; CalcFixture(0, 10) uses all ten slots.
    explicit CalcFixture(int standard, int loadsInUse = 2) {
        c.m_PrmReference.m_nStandard = standard;
        for (int i = 0; i < loadsInUse; ++i)
            c.m_PrmLoad.m_Load[i].use = 1;
        c.m_PrmLoad.m_Load[0].seismic = 0;
        c.m_PrmGeotext.m_nCalc = 1;
        c.m_PrmGeotext.m_dAlpha1 = 0.8;
        c.m_PrmGeotext.m_dAlpha2 = 0.7;
    }
    // The dialog reads the case when it is built, so each test edits c before calling Open.
    void Open() {
        StageContext context;
        context.activeCase = &c;
        dlg = std::make_unique<CCmdGeotextCalcDlg>(context);
    }
    template <class T>
    T* Find(const char* id) const {
        return dlg->findChild<T*>(QString::fromLatin1(id));
    }
    CSpreadGrid* Grid() const { return Find<CSpreadGrid>("6110"); }
};

// Standard 2 gives the grid 11 columns, against 8 for standard 1 in the next test.
TEST(CCmdGeotextCalcDlg, OpensFromTheCaseWithTheStandardsPatternColumns) {
    CalcFixture f(2);
    f.c.m_PrmGeotext.m_nSurcharge = 1;
    f.c.m_PrmGeotext.m_nTrFormula = 1;
    f.c.m_PrmGeotext.m_ExcludeLoads = {1, 12};
    f.Open();
    EXPECT_EQ(f.dlg->windowTitle(), QStringLiteral("設計条件"));
    EXPECT_TRUE(f.Find<QCheckBox>("6246")->isChecked());
    EXPECT_TRUE(f.Find<QRadioButton>("6262")->isChecked());
    EXPECT_FALSE(f.Find<QCheckBox>("6304")->isChecked());
    EXPECT_FALSE(f.Find<QCheckBox>("6266")->isChecked());
    EXPECT_EQ(f.Find<CExpEdit>("6307")->text(), QStringLiteral("0.8"));
    EXPECT_EQ(f.Find<CExpEdit>("6308")->text(), QStringLiteral("0.7"));
    EXPECT_EQ(f.Find<CExpEdit>("6255")->text(), QStringLiteral("2.0"));
    EXPECT_EQ(f.Find<CExpEdit>("6256")->text(), QStringLiteral("1.2"));
    CSpreadGrid* g = f.Grid();
    ASSERT_EQ(g->GetMaxCols(), 11);
    ASSERT_EQ(g->GetMaxRows(), 10);
    EXPECT_EQ(GridGetText(g, 5, CSpreadGrid::HEADER2), L"設計\n洪水位");
    EXPECT_EQ(GridGetText(g, 11, CSpreadGrid::HEADER2), L"液状化\n時");
    EXPECT_EQ(GridGetText(g, 2, 1), L"考慮する");
    EXPECT_EQ(GridGetText(g, 2, 3), L"考慮せず");
    EXPECT_EQ(GridGetText(g, 3, 1), L"●");
    EXPECT_EQ(GridGetText(g, 4, 1), L"");
    EXPECT_EQ(GridGetText(g, 4, 2), L"●");
    // Load 2 is excluded; index 12 is beyond the ten loads and ignored.
    EXPECT_EQ(GridGetIntDefault(g, 1, 1, -1), 1);
    // Excluded loads are 0-based indices: index 1 unchecks grid row 2, while row 1 stays checked.
    EXPECT_EQ(GridGetIntDefault(g, 1, 2, -1), 0);
    // GetLock reports on the cell chosen through Col and Row.
    g->Col = 1;
    g->Row = 1;
    EXPECT_FALSE(g->GetLock());
    EXPECT_EQ(GridGetBackColor(g, 1, 1), QColor(Qt::white));
    // Column 2 is shown in a different colour from the white, editable column 1.
    EXPECT_EQ(GridGetBackColor(g, 2, 1), QColor(0xFF, 0xFF, 0xB8));
}

// With no loads in use, the surcharge box is shown checked and disabled. OK stores surcharge 0,
// and the dialog is Accepted because that value changed.
TEST(CCmdGeotextCalcDlg, WithoutLoadsInUseTheSurchargeIsOffAndTheTableGrey) {
    CalcFixture f(1, 0);
    f.c.m_PrmGeotext.m_nSurcharge = 1;
    f.Open();
    EXPECT_EQ(f.Grid()->GetMaxCols(), 8);
    auto* noLoads = f.Find<QCheckBox>("6266");
    EXPECT_TRUE(noLoads->isChecked());
    EXPECT_FALSE(noLoads->isEnabled());
    CSpreadGrid* g = f.Grid();
    g->Col = 1;
    g->Row = 4;
    EXPECT_TRUE(g->GetLock());
    EXPECT_EQ(GridGetBackColor(g, 1, 4), QColor(0xCF, 0xCF, 0xCF));
    ASSERT_TRUE(f.dlg->OnOK());
    EXPECT_EQ(f.c.m_PrmGeotext.m_nSurcharge, 0);
    EXPECT_EQ(f.dlg->result(), QDialog::Accepted);
}

// Unchecking grid rows 3 and 7 stores the 0-based indices 2 and 6.
TEST(CCmdGeotextCalcDlg, UncheckedLoadsAreStoredAsExcludedIndices) {
    CalcFixture f(0, 10);
    f.c.m_PrmGeotext.m_nSurcharge = 1;
    f.Open();
    CSpreadGrid* g = f.Grid();
    GridSetCheck(g, 1, 3, 0);
    GridSetCheck(g, 1, 7, 0);
    ASSERT_TRUE(f.dlg->OnOK());
    EXPECT_EQ(f.c.m_PrmGeotext.m_ExcludeLoads, (std::vector<int>{2, 6}));
    EXPECT_EQ(f.dlg->result(), QDialog::Accepted);
}

// OnOK returns true even when nothing changed, but the result is then Rejected. Edits give
// Accepted and are written to the case. Cancel after edits leaves the parameters equal to a copy
// taken before Open.
TEST(CCmdGeotextCalcDlg, UnchangedOkCountsAsCancelAndCancelRestores) {
    CalcFixture f(0);
    f.Open();
    ASSERT_TRUE(f.dlg->OnOK());
    EXPECT_EQ(f.dlg->result(), QDialog::Rejected);

    CalcFixture g(0);
    g.Open();
    g.Find<CExpEdit>("6255")->SetDouble(3.0);
    g.Find<QRadioButton>("6262")->setChecked(true);
    ASSERT_TRUE(g.dlg->OnOK());
    EXPECT_EQ(g.dlg->result(), QDialog::Accepted);
    EXPECT_EQ(g.c.m_PrmGeotext.m_dFsNormal, 3.0);
    EXPECT_EQ(g.c.m_PrmGeotext.m_nTrFormula, 1);

    CalcFixture h(0);
    CPrmGeotext before;
    before.Copy(&h.c.m_PrmGeotext);
    h.Open();
    h.Find<CExpEdit>("6255")->SetDouble(3.0);
    h.Find<QCheckBox>("6246")->setChecked(false);
    h.dlg->OnCancel();
    EXPECT_TRUE(h.c.m_PrmGeotext.IsSame(&before));
    EXPECT_EQ(h.dlg->result(), QDialog::Rejected);
}

// Checking the box fills both factors with 1.0 and makes them read-only. Unchecking it makes them
// editable again but keeps 1.0, not the case's 0.8.
TEST(CCmdGeotextCalcDlg, NoCorrectionFactorsShowsOneAndLocksTheEdits) {
    CalcFixture f(0);
    f.Open();
    auto* noAlpha = f.Find<QCheckBox>("6304");
    noAlpha->click();
    EXPECT_EQ(f.Find<CExpEdit>("6307")->text(), QStringLiteral("1.0"));
    EXPECT_EQ(f.Find<CExpEdit>("6308")->text(), QStringLiteral("1.0"));
    EXPECT_TRUE(f.Find<CExpEdit>("6307")->isReadOnly());
    noAlpha->click();
    EXPECT_FALSE(f.Find<CExpEdit>("6307")->isReadOnly());
    EXPECT_EQ(f.Find<CExpEdit>("6307")->text(), QStringLiteral("1.0"));
}

TEST(CCmdGeotextCalcDlg, EmptyCorrectionFactorsAreRefusedByName) {
    // Both factors defined gives an empty message.
    EXPECT_EQ(CCmdGeotextCalcDlg::MissingAlphaMessage(1.0, 1.0), L"");
    struct Case {
        const char* a1;
        const char* a2;
        const char* names;
    };
    // For each case OnOK returns false, shows exactly one box naming the empty factors, and leaves
    // the case as it was before Open.
    for (const Case& k : {Case{"", "0.5", "α1"}, Case{"0.5", "", "α2"}, Case{"", "", "α1, α2"}}) {
        CalcFixture f(0);
        CPrmGeotext before;
        before.Copy(&f.c.m_PrmGeotext);
        f.Open();
        f.Find<CExpEdit>("6307")->setText(QString::fromUtf8(k.a1));
        f.Find<CExpEdit>("6308")->setText(QString::fromUtf8(k.a2));
        EXPECT_FALSE(f.dlg->OnOK());
        ASSERT_EQ(f.ui.boxes.size(), 1);
        EXPECT_EQ(f.ui.boxes[0].text, QStringLiteral("土とジオテキスタイルとの補正係数 ") +
                                          QString::fromUtf8(k.names) +
                                          QStringLiteral(" を入力してください。"));
        EXPECT_TRUE(f.c.m_PrmGeotext.IsSame(&before));
    }
    // Not refused while the factors are not used, nor while the design is off.
    CalcFixture g(0);
    g.Open();
    g.Find<CExpEdit>("6307")->setText(QString());
    g.Find<QCheckBox>("6246")->click();
    EXPECT_TRUE(g.dlg->OnOK());
    EXPECT_TRUE(g.ui.boxes.empty());
    EXPECT_EQ(g.c.m_PrmGeotext.m_nCalc, 0);
    // With the design off, the emptied α1 is stored as UNDEF_VALUE instead of being refused.
    EXPECT_EQ(g.c.m_PrmGeotext.m_dAlpha1, UNDEF_VALUE);
}

// With m_nCalc 0, every listed control is disabled except the OK button "1" and the Cancel button
// "2".
TEST(CCmdGeotextCalcDlg, DesignOffDisablesAllButOkAndCancel) {
    CalcFixture f(0);
    f.c.m_PrmGeotext.m_nCalc = 0;
    f.Open();
    for (const char* id :
         {"6261", "6262", "6304", "6307", "6308", "6255", "6256", "6266", "6110", "6136", "6137"}) {
        auto* w = f.dlg->findChild<QWidget*>(QString::fromLatin1(id));
        ASSERT_NE(w, nullptr) << id;
        EXPECT_FALSE(w->isEnabled()) << id;
    }
    EXPECT_TRUE(f.Find<QPushButton>("1")->isEnabled());
    EXPECT_TRUE(f.Find<QPushButton>("2")->isEnabled());
    // A value set in code on a disabled edit is still stored by OK.
    f.Find<CExpEdit>("6256")->SetDouble(1.5);
    ASSERT_TRUE(f.dlg->OnOK());
    EXPECT_EQ(f.c.m_PrmGeotext.m_dFsQuake, 1.5);
    EXPECT_EQ(f.c.m_PrmGeotext.m_nCalc, 0);
}

// The radio the engineer picks by its text decides the calculation: "Tr = Tavail" adds the
// usable force alone, the other text adds it with the slip surface's angles.
TEST(CCmdGeotextCalcDlg, TheFormulaChosenByItsTextIsTheOneCalculated) {
    struct Choice {
        const char* text;
        bool angles;
    };
    for (const Choice& k : {Choice{"Tr = Tavail", false}, Choice{"Tr = Tavail・(cosθ+sinθ・tanφ)", true}}) {
        CalcFixture f(0);
        f.c.m_PrmGeotext.m_nTrFormula = k.angles ? 1 : 0;  // the other one at opening
        f.Open();
        QRadioButton* chosen = nullptr;
        // Radios are found by their text rather than by id.
        for (QRadioButton* radio : f.dlg->findChildren<QRadioButton*>())
            if (radio->text() == QString::fromUtf8(k.text)) chosen = radio;
        ASSERT_NE(chosen, nullptr) << k.text;
        chosen->click();
        ASSERT_TRUE(f.dlg->OnOK());
        EXPECT_EQ(f.c.m_PrmGeotext.IsTrWithAngles(), k.angles);

        // One level sheet at y = 6 crossing the straight slip at (27, 6), worked with these conditions.
        std::unique_ptr<CPrmResult> data = MakeSlope();
        data->m_Geotext.Copy(&f.c.m_PrmGeotext);
        CGeotext* sheet = data->m_Geotext.m_Areas.AddGeotext(0, 0);
        sheet->m_StartPoint = CDPoint(22.0, 6.0);
        sheet->m_EndPoint = CDPoint(46.0, 6.0);
        sheet->m_dLength = 24.0;
        sheet->m_Element.m_dTA = 30.0;
        sheet->m_Element.m_dTAq = 40.0;
        const CCompoundLine slip = StraightSlip();
        // RefreshAllGeotext runs against the slip before the driver calculates.
        data->m_Geotext.RefreshAllGeotext(&slip);
        CCalcDriver driver;
        driver.SetData(data.get(), &slip, 0, CDPoint(), 0);
        ASSERT_TRUE(driver.KeisanFsGeotext(0, 0, nullptr, data->m_Geotext));
        const tagRESULTGEOTEXT& r = sheet->m_Result[0];
        // Load 0 is non-seismic in the fixture, and Tavail comes out as TA's 30 rather than TAq's
        // 40.
        ASSERT_EQ(r.m_dTavail, 30.0);
        // θ = atan2(8, 26) ≈ 0.2985 rad. With tan 30° ≈ 0.5774, Tr = 30 × (0.9558 + 0.2942 ×
        // 0.5774) ≈ 33.77.
        const double t = std::atan2(8.0, 26.0);
        const double withAngles = 30.0 * (std::cos(t) + std::sin(t) * std::tan(30.0 * 0.017453292519943295));
        EXPECT_NEAR(r.m_dTr, k.angles ? withAngles : 30.0, 1e-9) << k.text;
    }
}

}  // namespace ccmdgeotextcalcdlgtest
