/*
 * Tests the permeability dialog for a bentonite sheet body. The dialog shows kr and kg, derives
 * kvc = kg×Dc/Dg from the sheet's thicknesses and shows the ratio kr/kvc. Its static helpers Kvc,
 * RatioLine, SizeLine and ZoneThickness are checked first on plain numbers. The dialog is then
 * opened on a sample case set to a sheet body, with a stage whose dialog table answers the sheet
 * reference request through a fixed stub. The last test opens the sheet sample in this dialog and
 * in the water stage dialog and checks that both show the same ratio.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/embankment/CPrmDam.h"
#include "core/model/CPrmSoil.h"
#include "stage/FakeUiService.h"
#include "stage/commands/CManageStage.h"
#include "stage/conditions/CCmdSoakCoefBentoniteDlg.h"
#include "stage/conditions/CCmdWaterSoakDlg.h"
#include "stage/controls/CExpEdit.h"
#include "tools/samples/SampleDocuments.h"

namespace ccmdsoakcoefbentonitedlgtest {

using Dlg = CCmdSoakCoefBentoniteDlg;

TEST(CCmdSoakCoefBentoniteDlg, KvcRatioAndSizeTexts) {
    // 5e-9 × 1.0 / 0.006 = 8.3333…e-7, kept to the mantissa shown.
    EXPECT_DOUBLE_EQ(Dlg::Kvc(5e-9, 1.0, 0.006), 8.333e-7);
    EXPECT_DOUBLE_EQ(Dlg::Kvc(1e-8, 0.5, 0.004), 1.25e-6);
    // Any undefined input gives UNDEF_VALUE, and so does a zero Dg, which would otherwise divide
    // by zero.
    EXPECT_EQ(Dlg::Kvc(UNDEF_VALUE, 1.0, 0.006), UNDEF_VALUE);
    EXPECT_EQ(Dlg::Kvc(5e-9, UNDEF_VALUE, 0.006), UNDEF_VALUE);
    EXPECT_EQ(Dlg::Kvc(5e-9, 1.0, UNDEF_VALUE), UNDEF_VALUE);
    EXPECT_EQ(Dlg::Kvc(5e-9, 1.0, 0.0), UNDEF_VALUE);

    // kvc is held in cm/s and shown in m/s as a hundredth of that value: 8.333e-7 appears as
    // 8.333E-9.
    const std::wstring kvc = L", kvc = kg×Dc/Dg = 8.333E-9 (m/s)";
    struct Case {
        double kr, kvc;
        std::wstring text;
    };
    // The ratio is printed with two decimals and switches to a two-decimal exponent form for
    // 12000.48. The 6.00 case carries the uniform-body note. An undefined kr, an undefined kvc or
    // a zero kvc gives the unset line.
    const Case cases[] = {
        {1e-4, 8.333e-7, L"kr/kvc = 120.00 " + kvc + L"  "},            // 120.0048
        {5e-6, 8.333e-7, L"kr/kvc = 6.00 " + kvc + L"  (均一型扱い)"},  // 6.0002
        {1e-2, 8.333e-7, L"kr/kvc = 1.20E+4 " + kvc + L"  "},           // 12000.48
        {UNDEF_VALUE, 8.333e-7, L"kr/kvc = -    (未設定)"},
        {1e-4, UNDEF_VALUE, L"kr/kvc = -    (未設定)"},
        {1e-4, 0.0, L"kr/kvc = -    (未設定)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Dlg::RatioLine(c.kr, c.kvc), c.text) << c.kr << " " << c.kvc;

    // Dc is shown in metres with three decimals. Dg is held in metres and shown in millimetres
    // with one decimal, so 0.006 becomes 6.0.
    EXPECT_EQ(Dlg::SizeLine(1.0, 0.006), L"Dc = 1.000 (m) , Dg = 6.0 (mm)");
    EXPECT_EQ(Dlg::SizeLine(UNDEF_VALUE, UNDEF_VALUE), L"Dc = - (m) , Dg = - (mm)");
    CPrmDam body;
    body.m_Sheet.Init();
    body.m_Sheet.dVal[5] = 1.5;
    // ZoneThickness returns the sheet value at index 5 as it stands.
    EXPECT_EQ(Dlg::ZoneThickness(body), 1.5);
    body.m_Sheet.dVal[5] = 0.0;  // the section builds no zone band
    EXPECT_EQ(Dlg::ZoneThickness(body), UNDEF_VALUE);
}

// Answers the sheet's reference dialog with "代入" or Cancel.
class FakeReference : public QWidget, public IStageDialog {
public:
    FakeReference(const StageContext& context, int answer) : QWidget(context.parent), m_answer(answer) {}
    QWidget* GetWidget() override { return this; }
    // Returns the fixed answer at once instead of running a modal loop. In these tests 1 stands
    // for the assign answer and 0 for cancel.
    int RunModal() override { return m_answer; }

private:
    int m_answer;
};

// Turns the first sample case into a sheet body with Dg 0.006 m and Dc 1.0 m, kr 1e-4, kg 5e-9 and
// a stored kvc of 8.333e-7. It then clears the soil modified flag so that an unchanged OK can be
// told apart from a real one.
struct SheetFixture {
    std::vector<SampleDocument> docs = MakeSampleDocuments();
    CCase* c = nullptr;
    FakeUiService ui;
    std::unique_ptr<CManageStage> stage;
    std::unique_ptr<Dlg> dlg;
    int opened = 0;
    int answer = 1;
    SheetFixture() {
        c = docs[0].core->m_CaseArray.GetCase(0);
        CPrmDam& body = c->m_PrmSection.m_Dam;
        body.m_nType = CPrmDam::TYPE_SHEET;
        body.m_Sheet.dVal[1] = 0.006;
        body.m_Sheet.dVal[5] = 1.0;
        c->m_PrmSoil.m_dK2 = 1e-4;
        c->m_PrmSoil.m_dKg = 5e-9;
        c->m_PrmSoil.m_dKgEq = 8.333e-7;
        c->m_PrmSoil.SetModify(false);
        CStageDialogTable table;
        // Dialog id 6068 is served by the stub. The stub counts openings and reads answer at the
        // moment it opens, so a test can change answer between requests.
        table.Register(6068, [this](const StageContext& context) -> std::unique_ptr<IStageDialog> {
            ++opened;
            return std::make_unique<FakeReference>(context, answer);
        });
        stage = std::make_unique<CManageStage>(std::move(table));
        StageContext context;
        context.core = docs[0].core.get();
        context.activeCase = c;
        context.stage = stage.get();
        dlg = std::make_unique<Dlg>(context);
    }
    CExpEdit* Edit(const char* id) const { return dlg->findChild<CExpEdit*>(QString::fromLatin1(id)); }
    QLabel* Label(const char* id) const { return dlg->findChild<QLabel*>(QString::fromLatin1(id)); }
    QPushButton* Button(const char* id) const {
        return dlg->findChild<QPushButton*>(QString::fromLatin1(id));
    }
};

TEST(CCmdSoakCoefBentoniteDlg, ShowsTheSheetTreatmentAndAnUnchangedOkIsCancel) {
    SheetFixture f;
    EXPECT_EQ(f.dlg->windowTitle(), QStringLiteral("透水係数"));
    EXPECT_EQ(f.Label("5389")->text(), QStringLiteral("kr ="));
    EXPECT_EQ(f.Label("5387")->text(), QStringLiteral("kg ="));
    EXPECT_EQ(f.Label("5368")->text(), QStringLiteral("ベントナイトシート"));
    EXPECT_EQ(f.Edit("5371")->text(), QStringLiteral("1.000E-4"));
    EXPECT_EQ(f.Edit("5372")->text(), QStringLiteral("5.000E-9"));
    EXPECT_EQ(f.Label("5375")->text(), QStringLiteral("( =1.000E-6 (m/s) )"));
    EXPECT_EQ(f.Label("5376")->text(), QStringLiteral("( =5.000E-11 (m/s) )"));
    EXPECT_EQ(f.Label("5347")->text(), QStringLiteral("kr/kvc = 120.00 , kvc = kg×Dc/Dg = 8.333E-9 (m/s)  "));
    EXPECT_EQ(f.Label("5348")->text(), QStringLiteral("Dc = 1.000 (m) , Dg = 6.0 (mm)"));
    EXPECT_EQ(f.Label("5412")->text(),
              QStringLiteral("kvc : 仮想傾斜遮水性ゾーンの透水係数 ,\nDc : "
                             "仮想傾斜遮水性ゾーンの厚み , Dg : ベントナイト系遮水シートの厚さ"));

    // The soak line is copied so the test can check that an unchanged OK does not rebuild it.
    const CDPolyString before = f.c->m_PrmCalc.m_SoakLine0[1];
    f.dlg->accept();
    EXPECT_FALSE(f.dlg->IsApplied());
    EXPECT_EQ(f.dlg->result(), QDialog::Rejected);
    EXPECT_FALSE(f.c->m_PrmSoil.IsModify());
    EXPECT_TRUE(f.c->m_PrmCalc.m_SoakLine0[1].IsSame(&before));
}

TEST(CCmdSoakCoefBentoniteDlg, AcceptsAnyValueAndStoresKvcWithTheSheetReference) {
    SheetFixture f;
    // No positivity check in this dialog; an unreadable kg leaves kvc undefined.
    f.Edit("5371")->setText(QStringLiteral("-1"));
    f.Edit("5372")->setText(QStringLiteral("x"));
    // UpdateTexts reads the edits again. The unreadable kg is cleared, and no message box is
    // shown.
    f.dlg->UpdateTexts();
    EXPECT_TRUE(f.ui.boxes.empty());
    EXPECT_EQ(f.Edit("5372")->text(), QString());
    EXPECT_EQ(f.Label("5347")->text(), QStringLiteral("kr/kvc = -    (未設定)"));

    // Cancel in the reference leaves the edit alone; "代入" writes the sheet's value.
    f.answer = 0;
    f.dlg->OpenSheetReference();
    EXPECT_EQ(f.Edit("5372")->text(), QString());
    f.answer = 1;
    f.dlg->OpenSheetReference();
    EXPECT_EQ(f.opened, 2);
    // Assign fills kg with the case's own kg of 5e-9, not with the cleared text.
    EXPECT_EQ(f.Edit("5372")->text(), QStringLiteral("5.000E-9"));

    f.Edit("5371")->setText(QStringLiteral("2e-3"));
    f.Edit("5372")->setText(QStringLiteral("1.0E-8"));
    f.dlg->UpdateTexts();
    // kvc = 1e-8 × 1.0 / 0.006 = 1.6667e-6; kr/kvc = 2e-3 / 1.667e-6 = 1199.76.
    EXPECT_EQ(f.Label("5347")->text(),
              QStringLiteral("kr/kvc = 1199.76 , kvc = kg×Dc/Dg = 1.667E-8 (m/s)  "));
    f.dlg->accept();
    EXPECT_TRUE(f.dlg->IsApplied());
    EXPECT_TRUE(f.c->m_PrmSoil.IsModify());
    EXPECT_DOUBLE_EQ(f.c->m_PrmSoil.m_dK2, 2e-3);
    EXPECT_DOUBLE_EQ(f.c->m_PrmSoil.m_dKg, 1e-8);
    // The stored kvc is in cm/s with four significant digits, while the label shows the m/s figure
    // 1.667E-8.
    EXPECT_DOUBLE_EQ(f.c->m_PrmSoil.m_dKgEq, 1.667e-6);
}

TEST(CCmdSoakCoefBentoniteDlg, EscIsSwallowedAndEnterMovesOn) {
    SheetFixture f;
    f.dlg->show();
    f.Edit("5371")->setFocus();
    // Escape does not close the dialog, and Return in an edit moves the focus on instead of
    // accepting.
    QTest::keyClick(f.Edit("5371"), Qt::Key_Escape);
    EXPECT_TRUE(f.dlg->isVisible());
    QTest::keyClick(f.Edit("5371"), Qt::Key_Return);
    EXPECT_TRUE(f.dlg->isVisible());
    EXPECT_NE(f.dlg->focusWidget(), f.Edit("5371"));

    // Enter on OK is OK: the changed kr is stored.
    f.Edit("5371")->setText(QStringLiteral("3.0E-4"));
    f.Button("1")->setFocus();
    QTest::keyClick(f.Button("1"), Qt::Key_Return);
    EXPECT_FALSE(f.dlg->isVisible());
    EXPECT_TRUE(f.dlg->IsApplied());
    EXPECT_DOUBLE_EQ(f.c->m_PrmSoil.m_dK2, 3e-4);
}

// The sheet sample as an engineer opens it: kr = 1.000E-4, kg = 5.000E-9 cm/s, Dc (the bench
// width) 1.0 m and Dg 6.4 mm. kvc = 5.000E-9 × 1.0 / 0.0064 = 7.8125E-7, shown and used with a
// 3-decimal mantissa: 7.813E-7 (7.813E-9 m/s). kr/kvc = 1.000E-4 / 7.813E-7 = 127.99, the same
// in the permeability dialog and on the water stage, whose lines are built with that kvc.
TEST(CCmdSoakCoefBentoniteDlg, TheSheetSampleReadsOneRatioHereAndOnTheWaterStage) {
    std::vector<SampleDocument> docs = MakeSampleDocuments();
    CManageCore* core = docs[5].core.get();  // サンプル6, in file-name order
    CCase* c = core->m_CaseArray.GetCase(0);
    ASSERT_EQ(c->GetCurrentDam()->m_nType, CPrmDam::TYPE_SHEET);
    const double kvc = 7.813e-7;
    const double ratio = std::round(1.0e-4 / kvc * 100.0) / 100.0;
    EXPECT_DOUBLE_EQ(ratio, 127.99);
    EXPECT_DOUBLE_EQ(c->m_PrmSoil.m_dKgEq, kvc);

    FakeUiService ui;
    CManageStage stage;
    stage.SetManageCore(core);
    // The sender answers every message with 0 and keeps nothing.
    stage.SetMessageSender([](int, uintptr_t, intptr_t) { return intptr_t{0}; });
    StageContext context;
    context.core = core;
    context.activeCase = c;
    context.stage = &stage;
    {
        // The inner scope destroys the permeability dialog before the water dialog is built on the
        // same case.
        Dlg dlg(context);
        EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("5347"))->text(),
                  QStringLiteral("kr/kvc = 127.99 , kvc = kg×Dc/Dg = 7.813E-9 (m/s)  "));
        EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("5348"))->text(),
                  QStringLiteral("Dc = 1.000 (m) , Dg = 6.4 (mm)"));
        if (const QByteArray dir = qgetenv("QUOR_GRAB_DIR"); !dir.isEmpty())
            dlg.grab().save(QString::fromUtf8(dir) + QStringLiteral("/permeability-sheet-sample.png"));
        // Nothing changed: OK keeps the case as it is.
        dlg.findChild<QPushButton*>(QStringLiteral("1"))->click();
        EXPECT_FALSE(dlg.IsApplied());
    }
    CCmdWaterSoakDlg water(context);
    // The water dialog's label with the same id shows the ratio alone, without the kvc part.
    EXPECT_EQ(water.findChild<QLabel*>(QStringLiteral("5347"))->text(), QStringLiteral("kr/kvc = 127.99"));
    if (const QByteArray dir = qgetenv("QUOR_GRAB_DIR"); !dir.isEmpty())
        water.grab().save(QString::fromUtf8(dir) + QStringLiteral("/water-sheet-sample.png"));
}

}  // namespace ccmdsoakcoefbentonitedlgtest
