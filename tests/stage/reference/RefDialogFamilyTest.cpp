/*
 * Tests the family of reference and explanation dialogs. Each template id in CStageDialogTable
 * must build a dialog with its caption and object name. Members that offer a value have an assign
 * button "1" and a close button reading "キャンセル"; the others read "閉じる". The value dialogs are
 * driven through their tables and assign button, and the test reads back the public result fields
 * they fill. Further tests cover each dialog's own Esc and Return rules, the pictures chosen by
 * sheet kind, body type and standard, the dialog that lists the bentonite sheet line and marks its
 * points on the section, and the water-soak help button that opens its explanation modally.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "core/embankment/CPrmDam.h"
#include "core/stability/CPrmArc.h"
#include "stage/commands/StageDialog.h"
#include "stage/conditions/CCmdWaterSoakDlg.h"
#include "stage/controls/CExpButton.h"
#include "stage/controls/CExpEdit.h"
#include "stage/controls/CExpStatic.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/model/ModelStageFixture.h"
#include "stage/reference/CRefBentonite3NotLineDlg.h"
#include "stage/reference/RefDialogTable.h"
#include "stage/reference/RefExplainDlgs.h"
#include "stage/reference/RefGrab.h"
#include "stage/reference/RefPatternDlgs.h"
#include "stage/reference/RefValueDlgs.h"

namespace refdialogfamilytest {

// Across the family, object name "1" is the assign button and "2" is the close or cancel button.
// Button returns null when a dialog has no such button.
QPushButton* Button(QWidget* dlg, const char* id) {
    return dlg->findChild<QPushButton*>(QString::fromLatin1(id));
}

class RefFamilyTest : public ModelStageTest {};

// Every member opens from the stage dialog table under its template id with its caption, its
// buttons, and its source where it cites one.
TEST_F(RefFamilyTest, WholeFamilyByTemplateId) {
    struct Member {
        int id;
        const char* caption;
        // offersValue says whether an assign button "1" must exist. It also chooses the caption
        // expected on the close button.
        bool offersValue;
    };
    const Member members[] = {
        {6064, "解説 : 仮想傾斜遮水性ゾーンについて", false},
        {6065, "参考値：ベントナイトシートの厚さ", true},
        {6067, "参考 : ベントナイトシート座標について", false},
        {6068, "参考値：ベントナイトシートの透水係数", true},
        {6069, "解説 : ベントナイトシートの根入れ長さの検討について (人工ブランケット)", false},
        {6071, "参考値 : ベントナイトシートの覆土厚検討について", true},
        {3045, "注意 : ベントナイトシート座標の任意入力について", false},
        {6078, "解説 : ベントナイトシート工における根入れ長さの考え方 (浸透路長の考え方)", false},
        {6074, "ベントナイトシート座標", false},
        {7045, "解説： 堤体下流の安定計算について", false},
        {6075, "解説 : 堤高 H について", false},
        {4001, "参考： 堤体のモデルについて", false},
        {6045, "参考値 : 補正係数", true},
        {6046, "参考値 : 引き抜けに対する安全率", true},
        {6048, "解説 ： 鉛直力の求め方について", false},
        {5128, "参考値： 透水係数", true},
        {7044, "参考： テンションクラックの設定について", false},
        {7040, "参考値： 設計水平震度の参考値", true},
        {7007, "参考： FL と Lu の関係について", false},
        {7018, "参考値： 検討ケースについて", true},
        {7019, "参考値： 検討ケースについて", true},
        {7042, "参考値： 検討ケースについて", true},
        {7058, "参考値： 検討ケースについて", true},
        {4005, "参考表： 設計震度", true},
        {4006, "参考表： 設計震度", true},
        {4035, "参考表： 設計震度", true},
        {7022, "参考値： 許容浸透量について", true},
        {4012, "解説： 全応力使用について", false},
        {6007, "土質定数リスト", true},
        {5129, "参考図： 点Cのしきい距離", false},
        {5142, "解説： ベントナイトシート浸潤線の式の内訳", false},
        {5084, "解説： 浸潤線について", false},
    };
    // The table's id list must match this array in count. A new member has to be added in both
    // places.
    EXPECT_EQ(ReferenceDialogIds().size(), 32u);
    const CStageDialogTable table = CStageDialogTable::BuiltIn();
    for (const Member& m : members) {
        SCOPED_TRACE(m.id);
        ASSERT_TRUE(table.Has(m.id));
        std::unique_ptr<IStageDialog> dlg = table.Create(m.id, Context());
        ASSERT_NE(dlg, nullptr);
        QWidget* w = dlg->GetWidget();
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(m.caption));
        EXPECT_EQ(w->objectName(), QString::number(m.id));
        QPushButton* assign = Button(w, "1");
        QPushButton* close = Button(w, "2");
        ASSERT_NE(close, nullptr);
        EXPECT_EQ(assign != nullptr, m.offersValue);
        // 6007 is left out of the close-button caption check.
        if (m.id != 6007) {
            EXPECT_EQ(close->text(), m.offersValue ? QStringLiteral("キャンセル") : QStringLiteral("閉じる"));
        }
        RefGrab(w, (std::string("Ref") + std::to_string(m.id)).c_str());
        // A display-only member closed with "閉じる" ends with 0 for its opener.
        QTimer::singleShot(0, [close] { close->click(); });
        EXPECT_EQ(dlg->RunModal(), 0);
    }
}

TEST(RefValueDlgs, AssignResults) {
    {
        CRefLiquidKhgDlg dlg;
        dlg.Table()->SetActiveCell(1, 2);
        dlg.AssignButton()->click();
        EXPECT_EQ(dlg.result(), 1);
        EXPECT_EQ(dlg.m_dResult, 0.15);
    }
    {
        // Column 2 hands back nothing although the dialog ends with 1.
        CRefLiquidKhgDlg dlg;
        // UNDEF_VALUE marks a result that was never set.
        dlg.Table()->SetActiveCell(2, 1);
        dlg.AssignButton()->click();
        EXPECT_EQ(dlg.result(), 1);
        EXPECT_EQ(dlg.m_dResult, UNDEF_VALUE);
    }
    {
        CRefGeotext1Dlg dlg;
        EXPECT_EQ(dlg.Table()->GetActiveRow(), 1);
        // Cell (2,2) chooses row 2, which hands back alpha1 0.5 and alpha2 1.0 with
        // m_nAssignSelection 1. After that the "6288" button is hidden.
        dlg.Table()->SetActiveCell(2, 2);
        dlg.AssignButton()->click();
        EXPECT_EQ(dlg.m_dAlpha1, 0.5);
        EXPECT_EQ(dlg.m_dAlpha2, 1.0);
        EXPECT_EQ(dlg.m_nAssignSelection, 1);
        EXPECT_TRUE(Button(&dlg, "6288")->isHidden());
        CRefGeotext1Dlg all;
        // click() reaches the handler of a hidden button too. Assigning everything sets
        // m_nAssignSelection to 0 and alpha1 to 0.0.
        Button(&all, "6288")->click();
        EXPECT_EQ(all.result(), 1);
        EXPECT_EQ(all.m_dAlpha1, 0.0);
        EXPECT_EQ(all.m_nAssignSelection, 0);
        // Without correction factors nothing can be assigned.
        CRefGeotext1Dlg off(nullptr, 1);
        EXPECT_FALSE(off.AssignButton()->isEnabled());
    }
    {
        // A click anywhere on a row chooses it: on the soil class (the row's header) as on a value.
        CRefGeotext1Dlg dlg;
        dlg.show();
        CSpreadGrid* table = dlg.Table();
        QHeaderView* rows = table->verticalHeader();
        // Header sections count from 0 and grid rows from 1. A click in the middle of section 1
        // therefore makes grid row 2 active.
        QTest::mouseClick(
            rows->viewport(), Qt::LeftButton, {},
            QPoint(rows->width() / 2, rows->sectionViewportPosition(1) + rows->sectionSize(1) / 2));
        EXPECT_EQ(table->GetActiveRow(), 2);
        dlg.AssignButton()->click();
        EXPECT_EQ(dlg.m_dAlpha1, 0.5);
        EXPECT_EQ(dlg.m_dAlpha2, 1.0);
        CRefGeotext1Dlg again;
        again.show();
        again.Table()->SetActiveCell(1, 2);
        // Model index (0,1) is grid row 1. Clicking a value keeps row 1 chosen, and row 1 hands
        // back alpha1 0.0.
        QTest::mouseClick(again.Table()->viewport(), Qt::LeftButton, {},
                          again.Table()->visualRect(again.Table()->model()->index(0, 1)).center());
        EXPECT_EQ(again.Table()->GetActiveRow(), 1);
        again.AssignButton()->click();
        EXPECT_EQ(again.m_dAlpha1, 0.0);
    }
    {
        CRefGeotext2Dlg dlg;
        dlg.Table()->SetActiveCell(1, 1);
        dlg.AssignButton()->click();
        EXPECT_EQ(dlg.m_dNormal, 2.0);
        EXPECT_EQ(dlg.m_dQuake, 1.2);
    }
    {
        // The second argument chooses the form. With 0 the note "7303" is hidden and the given
        // 60.0 is handed back as it is. With 1 the note is shown and m_dValue already holds 1.0e-5
        // before assigning.
        CRefSoakAllowDlg zero(nullptr, 0, 60.0);
        EXPECT_TRUE(zero.findChild<CExpStatic*>(QStringLiteral("7303"))->isHidden());
        zero.AssignButton()->click();
        EXPECT_EQ(zero.result(), 1);
        EXPECT_EQ(zero.m_dValue, 60.0);
        CRefSoakAllowDlg one(nullptr, 1, 60.0);
        EXPECT_FALSE(one.findChild<CExpStatic*>(QStringLiteral("7303"))->isHidden());
        EXPECT_EQ(one.findChild<CExpStatic*>(QStringLiteral("7303"))->text(),
                  QStringLiteral("※1.0E-5(m3/s/m) ( = 60(l/min/100m) ) で代入します。"));
        EXPECT_EQ(one.m_dValue, 1.0e-5);
    }
    {
        CRefBentonite2Dlg dlg;
        auto* edit = dlg.findChild<CExpEdit*>(QStringLiteral("6113"));
        EXPECT_EQ(edit->text(), QStringLiteral("6.0"));
        EXPECT_TRUE(edit->isReadOnly());
        EXPECT_TRUE(dlg.findChild<CExpStatic*>(QStringLiteral("6294"))->markup);
        CRefBentonite5Dlg five;
        // The label keeps its {^…} markup as written, and the test compares it exactly.
        EXPECT_EQ(five.findChild<CExpStatic*>(QStringLiteral("6303"))->text(), QStringLiteral("5×10{^-11}"));
        CRefBentonite7Dlg seven;
        seven.AssignButton()->click();
        EXPECT_EQ(seven.m_dResult, 1.2);
    }
    // Each pattern dialog starts with UNDEF_VALUE and assigns 1.2 from its default cell.
    for (int which = 0; which < 4; ++which) {
        std::unique_ptr<CRefPatternDlg> dlg;
        if (which == 0) dlg = std::make_unique<CRefPatternQuorDlg>();
        if (which == 1) dlg = std::make_unique<CRefPatternBasinDlg>();
        if (which == 2) dlg = std::make_unique<CRefPatternFilldamDlg>();
        if (which == 3) dlg = std::make_unique<CRefPatternLiquidDlg>();
        EXPECT_EQ(dlg->m_dResult, UNDEF_VALUE);
        dlg->AssignButton()->click();
        EXPECT_EQ(dlg->m_dResult, 1.2);
    }
    CRefPatternFilldamDlg filldam;
    EXPECT_EQ(filldam.Table()->GetMaxRows(), 6);
    EXPECT_EQ(GridGetText(filldam.Table(), 2, 6), L"50 /100");
    CRefPatternBasinDlg basin;
    // Setting Col to HEADER with Row 7 makes GetText read that row's header, which includes its
    // line breaks.
    basin.Table()->Col = CSpreadGrid::HEADER;
    basin.Table()->Row = 7;
    EXPECT_EQ(basin.Table()->GetText(), L"建設中\n及び\n建設直後");
    EXPECT_EQ(GridGetText(basin.Table(), 2, 7), L"1.1");
}

// Each dialog has its own key rules, so every case is checked on a shown dialog with the focus
// placed where it matters.
TEST(RefValueDlgs, KeyRules) {
    // Esc closes the Khg table; Enter on a cell moves the focus, on "代入" assigns.
    CRefLiquidKhgDlg khg;
    khg.show();
    khg.Table()->setFocus();
    // In the Khg table, Return moves the focus away from the table. Esc from the widget that then
    // has the focus closes the dialog with result 0.
    QTest::keyClick(khg.Table(), Qt::Key_Return);
    EXPECT_TRUE(khg.isVisible());
    ASSERT_NE(khg.focusWidget(), nullptr);
    EXPECT_NE(khg.focusWidget(), khg.Table());
    QTest::keyClick(khg.focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(khg.isVisible());
    EXPECT_EQ(khg.result(), 0);
    // Standard members: Esc cancels.
    CRefGeotext2Dlg geotext;
    geotext.show();
    QTest::keyClick(&geotext, Qt::Key_Escape);
    EXPECT_FALSE(geotext.isVisible());
    // The model table ignores Esc.
    CRefDamModelDlg model;
    model.show();
    QTest::keyClick(model.Table(), Qt::Key_Escape);
    EXPECT_TRUE(model.isVisible());
    // Bentonite thickness: Enter on the edit moves on, Esc is ignored.
    CRefBentonite2Dlg thickness;
    thickness.show();
    auto* edit = thickness.findChild<CExpEdit*>(QStringLiteral("6113"));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_TRUE(thickness.isVisible());
    EXPECT_NE(thickness.focusWidget(), edit);
    QTest::keyClick(thickness.focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(thickness.isVisible());
}

TEST(RefExplainDlgs, PicturesByKindAndBodyType) {
    CRefBentonite4Dlg sheet(nullptr, 0);
    EXPECT_FALSE(sheet.findChild<QWidget*>(QStringLiteral("6310"))->isHidden());
    EXPECT_TRUE(sheet.findChild<QWidget*>(QStringLiteral("6311"))->isHidden());
    CRefBentonite4Dlg line(nullptr, 1);
    EXPECT_TRUE(line.findChild<QWidget*>(QStringLiteral("6310"))->isHidden());
    EXPECT_FALSE(line.findChild<QWidget*>(QStringLiteral("6311"))->isHidden());

    // The upper picture is 5009 plus the body type. The lower picture is 5111 plus the type,
    // except for type 1 under standard 2, which gets 5139. For example, type 3 gives 5012 and
    // 5114. Only type 4 shows the formula button.
    CPrmDam dam;
    for (int type = 0; type <= 4; ++type) {
        for (int standard = 0; standard <= 2; ++standard) {
            dam.m_nType = type;
            CRefWaterSoakDlg dlg(nullptr, &dam, standard);
            EXPECT_EQ(dlg.UpperBitmap(), 5009 + type);
            EXPECT_EQ(dlg.LowerBitmap(), type == 1 && standard == 2 ? 5139 : 5111 + type);
            EXPECT_EQ(dlg.FormulaButton()->isHidden(), type != 4);
            EXPECT_TRUE(Button(&dlg, "5413")->isHidden());
        }
    }
    // A body type given by the opener wins over the record's.
    dam.m_nType = 0;
    // The fourth argument, body type 4, overrides the record's type 0, so the formula button is
    // shown.
    CRefWaterSoakDlg given(nullptr, &dam, 0, 4);
    EXPECT_FALSE(given.FormulaButton()->isHidden());
    // The formula button opens a nested modal explanation. The timer checks its title and closes
    // it so that click() can return.
    QTimer::singleShot(0, [] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->windowTitle(), QStringLiteral("解説： ベントナイトシート浸潤線の式の内訳"));
        Button(w, "2")->click();
    });
    given.FormulaButton()->click();

    CRefDamModelDlg model;
    // The texts as written, less the line breaks the grid needs.
    auto flat = [&model](int col, int row) {
        std::wstring text = GridGetText(model.Table(), col, row);
        std::erase(text, L'\n');
        return text;
    };
    EXPECT_EQ(flat(2, 2),
              L"土質材料が遮水性材料と半透水性または透水性材料からなる型式で、遮水性ゾーンが上流側へ傾斜した"
              L"もの。");
    EXPECT_EQ(
        flat(2, 1),
        L"堤体の全断面で遮水する型式、または堤体の最大断面で均一の材料の占める割合が80%以上である型式。");
    EXPECT_EQ(flat(4, 6),
              L"地震時にグラウト境界部からクラックが発生する可能性があるため、慎重な検討が必要。");
    EXPECT_EQ(GridGetText(model.Table(), 4, 1), L"");
    // Rows 4 and 5 of column 3 must begin with the same first line.
    const std::wstring p4 = GridGetText(model.Table(), 3, 4);
    const std::wstring p5 = GridGetText(model.Table(), 3, 5);
    EXPECT_EQ(p4.substr(0, p4.find(L'\n')), p5.substr(0, p5.find(L'\n')));
}

class NotLineTest : public ModelStageTest {};

// Four drawn sheet points give the line that CreateBentoniteAutoLineNot builds, and the grid has
// one row per point of that line. The header reads "左端" on the first row, "上端" on the last, and
// numbers from 1 in between. Cells show coordinates with three decimals.
TEST_F(NotLineTest, ListsTheLineMarksRowsAndClearsTheMark) {
    // A drawn sheet line on the section.
    CDPoly& sheet = Active().m_PrmSection.m_SheetLine;
    sheet.RemoveAll();
    for (auto [x, y] : {std::pair{10.0, 0.0}, {12.0, 1.0}, {14.0, 2.5}, {16.0, 4.0}})
        sheet.AddNew(x, y);
    CDPoly line;
    Active().m_PrmSection.CreateBentoniteAutoLineNot(&line);
    CRefBentonite3NotLineDlg dlg(Context());
    RefGrab(&dlg, "RefNotLine");
    CSpreadGrid* g = dlg.Table();
    ASSERT_EQ(g->GetMaxRows(), line.GetSize());
    ASSERT_GE(line.GetSize(), 2);
    g->Col = CSpreadGrid::HEADER;
    g->Row = 1;
    EXPECT_EQ(g->GetText(), L"左端");
    g->Row = line.GetSize();
    EXPECT_EQ(g->GetText(), L"上端");
    if (line.GetSize() > 2) {
        g->Row = 2;
        EXPECT_EQ(g->GetText(), L"1");
    }
    EXPECT_EQ(GridGetText(g, 1, 1), FormatFixed(line.GetPoint(0).x, 3));
    CDPoint& mark = Active().m_PrmArc.m_MarkPoint;
    // Opening the dialog marks the first point. The mark holds the coordinate after rounding
    // through its three-decimal text, not the raw value.
    EXPECT_DOUBLE_EQ(mark.x, StrToDouble(FormatFixed(line.GetPoint(0).x, 3), -1));
    const int redraws = Redraws();
    // MarkRow counts from 1, so row 2 marks point index 1 and asks for one redraw. Row 0 marks
    // nothing and asks for no redraw.
    dlg.MarkRow(2);
    EXPECT_DOUBLE_EQ(mark.y, StrToDouble(FormatFixed(line.GetPoint(1).y, 3), -1));
    EXPECT_EQ(Redraws(), redraws + 1);
    dlg.MarkRow(0);
    EXPECT_EQ(Redraws(), redraws + 1);
    dlg.show();
    QTest::keyClick(g, Qt::Key_Escape);
    EXPECT_TRUE(dlg.isVisible());
    // Esc on the grid is ignored. Return on the close button closes the dialog and clears the
    // mark, so IsValid becomes false.
    QTest::keyClick(Button(&dlg, "2"), Qt::Key_Return);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_FALSE(mark.IsValid());
}

// Help button "5202" opens the water-soak explanation modally. Its upper picture is 5009, which by
// the rule above means body type 0 for the fixture's dam.
TEST_F(NotLineTest, WaterSoakHelpOpensTheExplanation) {
    CCmdWaterSoakDlg dlg(Context());
    auto* help = dlg.findChild<CExpButton*>(QStringLiteral("5202"));
    ASSERT_NE(help, nullptr);
    QTimer::singleShot(0, [] {
        auto* ref = dynamic_cast<CRefWaterSoakDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(ref, nullptr);
        EXPECT_EQ(ref->UpperBitmap(), 5009);
        Button(ref, "2")->click();
    });
    help->click();
}

}  // namespace refdialogfamilytest
