/*
 * Checks the permeability-coefficient dialog of a case. First it tests the static helpers that
 * build the k2/k1 ratio line, echo a value in m/s and parse an entry. Then it builds the dialog on
 * sample cases: a refused entry is put back with a message box, and an accepted change is written
 * to the soil parameters and rebuilds the automatic seepage lines. The dialog gets the core and
 * active case from a StageContext, and its message boxes are recorded by FakeUiService.
 */
#include <gtest/gtest.h>

#include <QLabel>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/embankment/CPrmDam.h"
#include "stage/FakeUiService.h"
#include "stage/conditions/CCmdSoakCoefDlg.h"
#include "stage/controls/CExpEdit.h"
#include "tools/samples/SampleDocuments.h"

namespace ccmdsoakcoefdlgtest {

TEST(CCmdSoakCoefDlg, RatioAndMeterTexts) {
    // The ratio is k2 over k1, so 1e-3 / 1e-5 = 100 is shown with two decimals. The bracketed
    // label follows the body type argument, but a ratio of 5 gets the 均一型扱い label instead.
    EXPECT_EQ(CCmdSoakCoefDlg::RatioLine(1, 1e-5, 1e-3), L"k2/k1 = 100.00 (傾斜遮水)");
    EXPECT_EQ(CCmdSoakCoefDlg::RatioLine(2, 1e-5, 1e-3), L"k2/k1 = 100.00 (中心遮水)");
    EXPECT_EQ(CCmdSoakCoefDlg::RatioLine(1, 1e-4, 5e-4), L"k2/k1 = 5.00 (均一型扱い)");
    // 2e-3 / 1e-7 = 20000 switches to exponent form, while 9999 on the next line still prints
    // fixed.
    EXPECT_EQ(CCmdSoakCoefDlg::RatioLine(1, 1e-7, 2e-3), L"k2/k1 = 2.00E+4 (傾斜遮水)");
    EXPECT_EQ(CCmdSoakCoefDlg::RatioLine(1, 1e-7, 9.999e-4), L"k2/k1 = 9999.00 (傾斜遮水)");
    // An undefined or zero k1 gives no ratio, and body types outside 1 and 2 give a single space.
    EXPECT_EQ(CCmdSoakCoefDlg::RatioLine(1, UNDEF_VALUE, 1e-3), L"k2/k1 …  (未設定)");
    EXPECT_EQ(CCmdSoakCoefDlg::RatioLine(2, 0.0, 1e-3), L"k2/k1 …  (未設定)");
    EXPECT_EQ(CCmdSoakCoefDlg::RatioLine(0, 1e-5, 1e-3), L" ");
    EXPECT_EQ(CCmdSoakCoefDlg::RatioLine(3, 1e-5, 1e-3), L" ");
    // The echo is the entry divided by 100, in exponent form with three decimals: 1e-5 gives
    // 1.000E-7.
    EXPECT_EQ(CCmdSoakCoefDlg::MeterText(1e-5), L"( =1.000E-7 (m/s) )");
    EXPECT_EQ(CCmdSoakCoefDlg::MeterText(1e-3), L"( =1.000E-5 (m/s) )");
    // ParseK keeps four significant digits, so 1.23456E-5 becomes 1.235e-5. Empty or non-numeric
    // text gives UNDEF_VALUE.
    EXPECT_DOUBLE_EQ(CCmdSoakCoefDlg::ParseK(L"1.23456E-5"), 1.235e-5);
    EXPECT_DOUBLE_EQ(CCmdSoakCoefDlg::ParseK(L"0.0002"), 2e-4);
    EXPECT_EQ(CCmdSoakCoefDlg::ParseK(L""), UNDEF_VALUE);
    EXPECT_EQ(CCmdSoakCoefDlg::ParseK(L"abc"), UNDEF_VALUE);
}

struct CoefFixture {
    std::vector<SampleDocument> docs = MakeSampleDocuments();
    CCase* c = nullptr;
    FakeUiService ui;
    std::unique_ptr<CCmdSoakCoefDlg> dlg;
    explicit CoefFixture(int body) {
        // The body type constant doubles as the index into the sample documents, and the first
        // case of that document is the one edited.
        c = docs[static_cast<size_t>(body)].core->m_CaseArray.GetCase(0);
        StageContext context;
        context.core = docs[static_cast<size_t>(body)].core.get();
        context.activeCase = c;
        dlg = std::make_unique<CCmdSoakCoefDlg>(context);
    }
    CExpEdit* Edit(const char* id) const { return dlg->findChild<CExpEdit*>(QString::fromLatin1(id)); }
    QLabel* Label(const char* id) const { return dlg->findChild<QLabel*>(QString::fromLatin1(id)); }
};

TEST(CCmdSoakCoefDlg, UniformBodyShowsOnlyTheBodyRow) {
    CoefFixture f(CPrmDam::TYPE_UNIFORM);
    EXPECT_EQ(f.dlg->windowTitle(), QStringLiteral("透水係数"));
    // A uniform body has a single coefficient, so the k1 edit is hidden and the ratio label holds
    // only a space.
    EXPECT_TRUE(f.Edit("5371")->isHidden());
    EXPECT_FALSE(f.Edit("5372")->isHidden());
    EXPECT_EQ(f.Label("5387")->text(), QStringLiteral("k ="));
    EXPECT_EQ(f.Label("5368")->text(), QStringLiteral("堤体部 (ランダム)"));
    EXPECT_EQ(f.Label("5347")->text(), QStringLiteral(" "));
    EXPECT_EQ(f.Edit("5372")->text(), QStringLiteral("1.000E-4"));
}

TEST(CCmdSoakCoefDlg, RefusesANonPositiveValueAndAppliesAChange) {
    CoefFixture f(CPrmDam::TYPE_SLOPE);
    EXPECT_EQ(f.Label("5347")->text(), QStringLiteral("k2/k1 = 100.00 (傾斜遮水)"));
    // CheckEdit is called directly. A negative value raises exactly one box and restores the
    // previous text, 1.000E-6.
    f.Edit("5371")->setText(QStringLiteral("-1"));
    f.dlg->CheckEdit(f.Edit("5371"));
    ASSERT_EQ(f.ui.boxes.size(), 1);
    EXPECT_EQ(f.ui.boxes[0].text, QStringLiteral("透水係数は正の値です。"));
    EXPECT_EQ(f.ui.boxes[0].caption, QStringLiteral("透水係数"));
    EXPECT_EQ(f.Edit("5371")->text(), QStringLiteral("1.000E-6"));

    // An unchanged OK changes nothing.
    f.dlg->accept();
    EXPECT_FALSE(f.dlg->IsApplied());
    EXPECT_FALSE(f.c->m_PrmSoil.IsModify());

    // A second fixture starts from an untouched sample, so the earlier unchanged OK cannot affect
    // this one.
    CoefFixture g(CPrmDam::TYPE_SLOPE);
    const CDPolyString before = g.c->m_PrmCalc.m_SoakLine0[1];
    g.Edit("5371")->setText(QStringLiteral("1.0E-4"));
    g.Edit("5372")->setText(QStringLiteral("5.0E-4"));
    g.dlg->CheckEdit(g.Edit("5372"));
    // 5e-4 / 1e-4 = 5 gives the uniform-treated ratio, and each echo is its value divided by 100.
    EXPECT_EQ(g.Label("5347")->text(), QStringLiteral("k2/k1 = 5.00 (均一型扱い)"));
    EXPECT_EQ(g.Label("5375")->text(), QStringLiteral("( =1.000E-6 (m/s) )"));
    EXPECT_EQ(g.Label("5376")->text(), QStringLiteral("( =5.000E-6 (m/s) )"));
    g.dlg->accept();
    EXPECT_TRUE(g.dlg->IsApplied());
    EXPECT_TRUE(g.c->m_PrmSoil.IsModify());
    EXPECT_DOUBLE_EQ(g.c->m_PrmSoil.m_dK1, 1e-4);
    EXPECT_DOUBLE_EQ(g.c->m_PrmSoil.m_dK2, 5e-4);
    // The automatic lines were built again, now as a homogeneous body.
    EXPECT_FALSE(g.c->m_PrmCalc.m_SoakLine0[1].IsSame(&before));
}

}  // namespace ccmdsoakcoefdlgtest
