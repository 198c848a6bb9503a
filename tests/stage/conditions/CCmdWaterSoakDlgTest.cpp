/*
 * Exercises the water level and seepage line dialog against sample cases on a stage. A table of
 * body types and coefficients drives the static GetSoakInfo helper, which picks the ratio texts,
 * the captions and which buttons show. The other tests open the dialog through a StageFixture
 * whose sender records every (message, wparam) pair the stage emits. From that record and the
 * case's PrmCalc they follow how level edits, pitch changes, the automatic-line check, mouse
 * picks, focus options, imported CAD lines and the Delete key rebuild or keep the lines, and how
 * OK and Cancel close the dialog. The option dialogs are also checked for captions and for the
 * values they read on OK.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/case/CImportData.h"
#include "core/case/CManageCore.h"
#include "core/embankment/CPrmDam.h"
#include "core/geometry/CDPolyString.h"
#include "core/seepage/CPrmCalc.h"
#include "platform/DxfReader.h"
#include "stage/FakeUiService.h"
#include "stage/commands/CManageStage.h"
#include "stage/commands/CPointGridPage.h"
#include "stage/commands/StageIds.h"
#include "stage/conditions/CCmdWaterSoakChildDlg.h"
#include "stage/conditions/CCmdWaterSoakDlg.h"
#include "stage/conditions/CCmdWaterSoakOptionDlgs.h"
#include "stage/controls/CExpEdit.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "tools/samples/SampleDocuments.h"

namespace ccmdwatersoakdlgtest {

using Info = CCmdWaterSoakDlg::SoakInfo;

// One row of the GetSoakInfo table. The inputs are the body type, the standard and three
// coefficients. The expectations are both texts, the visibility of the slope, uniform, drawdown
// and water-check buttons, the uniform colour flag and the uniform caption.
struct InfoCase {
    int body;
    int standard;
    double k1, k2, kvc;
    const wchar_t* textA;
    const wchar_t* textB;
    bool slope, uniform, dive, check, purple;
    const wchar_t* uniformCaption;
};

TEST(CCmdWaterSoakDlg, TextsAndButtonsByBodyTypeAndRatio) {
    const double U = UNDEF_VALUE;
    // Body types 0 and 3 get no ratio text. Body 4 uses kr/kvc, so its k1 is ignored and an
    // undefined kvc gives -----. A ratio of 5 sets the uniform colour flag. For body types 1 and 4
    // the higher ratios here swap the uniform button for the slope button, while body 2 at 100
    // keeps the uniform button with the 中心遮水 caption. In these rows standard 1 hides the drawdown
    // button.
    const InfoCase cases[] = {
        {0, 0, 1e-5, 1e-3, U, L"", L"", false, true, false, false, false, L"均一型の浸潤線"},
        {1, 0, U, 1e-3, U, L"k2/k1 = -----", L"(未設定)", false, true, true, false, false, L"均一型の浸潤線"},
        {1, 0, 1e-4, 5e-4, U, L"k2/k1 = 5.00", L"(均一型扱い)", false, true, true, false, true,
         L"均一型の浸潤線"},
        {1, 1, 1e-4, 1.25e-3, U, L"k2/k1 = 12.50", L"(傾斜遮水)", true, false, false, false, false,
         L"均一型の浸潤線"},
        {1, 2, 1e-6, 1.5e-3, U, L"k2/k1 = 1.50E+3", L"(傾斜遮水)", true, false, true, false, false,
         L"均一型の浸潤線"},
        {2, 0, 0.0, 1e-3, U, L"k2/k1 = -----", L"(未設定)", false, true, true, false, false,
         L"均一型の浸潤線"},
        {2, 0, 1e-5, 1e-3, U, L"k2/k1 = 100.00", L"(中心遮水)", false, true, true, false, false,
         L"中心遮水の浸潤線"},
        {3, 0, 1e-5, 1e-3, U, L"", L"", false, false, false, true, false, L"均一型の浸潤線"},
        {4, 1, 1e-5, 1e-3, U, L"kr/kvc = -----", L"(未設定)", false, true, false, false, false,
         L"均一型の浸潤線"},
        {4, 0, U, 1e-3, 2e-4, L"kr/kvc = 5.00", L"(均一型扱い)", false, true, true, false, true,
         L"均一型の浸潤線"},
        {4, 0, U, 1e-3, 1e-5, L"kr/kvc = 100.00", L"(仮想傾斜遮水)", true, false, true, false, false,
         L"均一型の浸潤線"},
    };
    for (const InfoCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "body " << c.body << " standard " << c.standard);
        const Info info = CCmdWaterSoakDlg::GetSoakInfo(c.body, c.standard, c.k1, c.k2, c.kvc);
        EXPECT_EQ(info.textA, c.textA);
        EXPECT_EQ(info.textB, c.textB);
        EXPECT_EQ(info.showSlope, c.slope);
        EXPECT_EQ(info.showUniform, c.uniform);
        EXPECT_EQ(info.showDive, c.dive);
        EXPECT_EQ(info.showWaterCheck, c.check);
        EXPECT_EQ(info.uniformColour, c.purple);
        EXPECT_EQ(info.uniformCaption, c.uniformCaption);
        // Only body 4 shows the point-K control and gets the G focus caption.
        EXPECT_EQ(info.showPointK, c.body == 4);
        EXPECT_EQ(info.focusCaption, c.body == 4 ? L"浸潤線の堤体下端 (基本放物線の焦点G)"
                                                 : L"浸潤線の堤体下端 (基本放物線の焦点)");
        // The slope caption is checked only where body 4 is treated as a virtual inclined zone.
        if (c.body == 4 && c.textB == std::wstring(L"(仮想傾斜遮水)")) {
            EXPECT_EQ(info.slopeCaption, L"仮想傾斜の流量");
        }
    }
    // RatioText rounds to two decimals and has switched to exponent form by 1500, while 999.994
    // stays fixed as 999.99.
    EXPECT_EQ(CCmdWaterSoakDlg::RatioText(999.994), L"999.99");
    EXPECT_EQ(CCmdWaterSoakDlg::RatioText(1500.0), L"1.50E+3");
}

// The right end of the downstream line, behind the block facing when it is on.
CDPoint DownstreamToe(const CPrmDam& dam) {
    return dam.m_Line[dam.m_Block.bOn != 0 ? CPrmDam::LINE_BLOCKREAR : CPrmDam::LINE_DOWNSLOPE].Right();
}

// A sample case of a body type on the stage, with the messages the stage sends recorded.
struct StageFixture {
    std::vector<SampleDocument> docs = MakeSampleDocuments();
    CManageCore* core = nullptr;
    CCase* c = nullptr;
    CManageStage stage;
    // Every (message, wparam) pair the stage sends, in order; the third argument is not kept.
    std::vector<std::pair<int, uintptr_t>> sent;
    std::unique_ptr<CCmdWaterSoakDlg> dlg;
    FakeUiService ui;

    explicit StageFixture(int body) {
        core = docs[static_cast<size_t>(body)].core.get();
        c = core->m_CaseArray.GetCase(0);
        // The core is set and the sender installed before Open, so the messages sent while the
        // dialog opens are recorded too.
        stage.SetManageCore(core);
        stage.SetMessageSender([this](int m, uintptr_t w, intptr_t) {
            sent.emplace_back(m, w);
            return intptr_t{0};
        });
    }
    // Kept apart from the constructor so that a test can change the case before the dialog reads
    // it.
    void Open() {
        StageContext context;
        context.core = core;
        context.activeCase = c;
        context.stage = &stage;
        dlg = std::make_unique<CCmdWaterSoakDlg>(context);
    }
    // Counts close messages carrying wparam w. The tests see 0 after an unchanged OK or a Cancel,
    // and 1 after an OK that applied a change.
    int Closes(uintptr_t w) const {
        int n = 0;
        for (const auto& [m, wp] : sent)
            n += m == StageId::CMD_SIMPLE_WATER_SOAK_CLOSE && wp == w ? 1 : 0;
        return n;
    }
    template <class T>
    T* Find(const char* id) const {
        return dlg->findChild<T*>(QString::fromLatin1(id));
    }
    // A user's entry into a cell of a grid.
    static void Enter(CSpreadGrid* grid, int col, int row, const std::wstring& text) {
        GridSetText(grid, col, row, text);
        // The Change signal is what drives the dialog's handling of the entry here.
        emit grid->Change(col, row);
    }
};

TEST(CCmdWaterSoakDlg, OpensStandardZeroOnFullWaterWithTheCaseValues) {
    StageFixture f(CPrmDam::TYPE_SLOPE);
    f.Open();
    EXPECT_EQ(f.dlg->windowTitle(), QStringLiteral("水位と浸潤線"));
    // The dialog opens on tab 1, the 常時満水位 pattern, out of five tabs.
    EXPECT_EQ(f.dlg->GetCurrentTab(), 1);
    EXPECT_EQ(f.Find<QTabWidget>("5330")->count(), 5);
    EXPECT_EQ(f.Find<QTabWidget>("5330")->tabText(1), QStringLiteral("常時満水位"));
    CSpreadGrid* grid = f.Find<CSpreadGrid>("5203");
    EXPECT_FALSE(grid->isHidden());
    EXPECT_TRUE(f.Find<CSpreadGrid>("5204")->isHidden());
    // Row r of the level grid holds pattern r-1, so row 2 shows pattern 1's level with three
    // decimals.
    EXPECT_EQ(GridGetText(grid, 1, 2), FormatFixed(f.c->m_PrmCalc.m_Pattern0[1].m_dWaterLevel, 3));
    // Col and Row choose the cell that GetColHidden and GetLock report on, so they are set before
    // each query. Column 2 is hidden for this body but shown for TYPE_SHEET below.
    grid->Col = 2;
    grid->Row = 1;
    EXPECT_TRUE(grid->GetColHidden());
    // Row 1 (完成直後) is grey and locked as a whole.
    grid->Col = 1;
    grid->Row = 1;
    EXPECT_TRUE(grid->GetLock());
    EXPECT_TRUE(f.Find<QGroupBox>("5418")->isHidden());
    // The sample's core is a hundred times tighter than the fill: an inclined zone.
    EXPECT_FALSE(f.Find<QPushButton>("5340")->isHidden());
    EXPECT_TRUE(f.Find<QPushButton>("5342")->isHidden());
    EXPECT_FALSE(f.Find<QPushButton>("5341")->isHidden());
    EXPECT_EQ(f.Find<QLabel>("5347")->text(), QStringLiteral("k2/k1 = 100.00"));
    EXPECT_EQ(f.Find<QLabel>("5348")->text(), QStringLiteral("(傾斜遮水)"));
    // The focus at the downstream toe, locked; the γw and pitch from the case.
    CSpreadGrid* focus = f.Find<CSpreadGrid>("5201");
    // With the default focus option the focus sits at the downstream toe and its cell is locked.
    const CDPoint toe = DownstreamToe(f.c->m_PrmDam);
    EXPECT_EQ(GridGetText(focus, 1, 1), FormatFixed(toe.x, 3));
    EXPECT_EQ(GridGetText(focus, 1, 2), FormatFixed(toe.y, 3));
    focus->Col = 1;
    focus->Row = 1;
    EXPECT_TRUE(focus->GetLock());
    EXPECT_EQ(f.Find<CExpEdit>("5206")->text(), QStringLiteral("9.810"));
    // The stage announces itself with a redraw and the case shows every pattern.
    ASSERT_FALSE(f.sent.empty());
    EXPECT_EQ(f.sent.back().first, StageId::UM_REDRAW);
    // Opening shows every pattern (-1) and edits the pattern of the current tab; closing puts the
    // edit pattern back to -1.
    EXPECT_EQ(f.c->m_PrmCalc.m_nShowPattern, -1);
    EXPECT_EQ(f.c->m_PrmCalc.m_nEditPattern, 1);
    // An automatic page is locked and shows the construction marks.
    CCmdWaterSoakChildDlg* page = f.dlg->GetPage(1);
    EXPECT_TRUE(page->GetAutoCheck()->isChecked());
    // A constructed line has more than two points, and the grid has one data row per point.
    EXPECT_GT(page->GetGrid()->GetDataRowCnt(), 2);
    EXPECT_EQ(page->GetGrid()->GetDataRowCnt(), f.c->m_PrmCalc.m_SoakLine0[1].GetSize());
    // The dry pattern's page has no rows.
    EXPECT_EQ(f.dlg->GetPage(0)->GetGrid()->GetMaxRows(), 0);
}

TEST(CCmdWaterSoakDlg, BodyTypeFourAndThreeShowTheirOwnControls) {
    {
        StageFixture f(CPrmDam::TYPE_FACEBLOCK);
        f.Open();
        EXPECT_FALSE(f.Find<QCheckBox>("5396")->isHidden());
        EXPECT_FALSE(f.Find<QLabel>("5209")->isHidden());
        EXPECT_TRUE(f.Find<QPushButton>("5342")->isHidden());
        EXPECT_TRUE(f.Find<QPushButton>("5340")->isHidden());
        EXPECT_TRUE(f.Find<QGroupBox>("5356")->isHidden());
        EXPECT_TRUE(f.dlg->GetPage(1)->GetAutoCheck()->isHidden());
    }
    {
        StageFixture f(CPrmDam::TYPE_UNIFORM);
        // The type and kvc are changed on the case before Open. The sample's k of 1.000E-4 over a
        // kvc of 1e-5 gives the 10.00 shown.
        f.c->m_PrmDam.m_nType = CPrmDam::TYPE_SHEET;
        f.c->m_PrmSoil.m_dKgEq = 1e-5;
        f.Open();
        EXPECT_FALSE(f.Find<QGroupBox>("5418")->isHidden());
        EXPECT_EQ(f.Find<QGroupBox>("5419")->title(), QStringLiteral("浸潤線の堤体下端 (基本放物線の焦点G)"));
        EXPECT_EQ(f.Find<QLabel>("5347")->text(), QStringLiteral("kr/kvc = 10.00"));
        CSpreadGrid* grid = f.Find<CSpreadGrid>("5203");
        grid->Col = 2;
        grid->Row = 1;
        EXPECT_FALSE(grid->GetColHidden());
    }
}

TEST(CCmdWaterSoakDlg, FullWaterLevelRebuildsItsLineAndTheDrawdownLine) {
    StageFixture f(CPrmDam::TYPE_SLOPE);
    f.Open();
    CPrmCalc& calc = f.c->m_PrmCalc;
    const CDPolyString full = calc.m_SoakLine0[1];
    const CDPolyString dive = calc.m_SoakLine0[3];
    CSpreadGrid* grid = f.Find<CSpreadGrid>("5203");
    // Lowering the full-water level by 0.5 rebuilds its own line, and the drawdown line at index 3
    // changes with it.
    const double level = calc.m_Pattern0[1].m_dWaterLevel - 0.5;
    StageFixture::Enter(grid, 1, 2, FormatFixed(level, 3));
    EXPECT_DOUBLE_EQ(calc.m_Pattern0[1].m_dWaterLevel, level);
    EXPECT_FALSE(calc.m_SoakLine0[1].IsSame(&full));
    EXPECT_FALSE(calc.m_SoakLine0[3].IsSame(&dive));
    // The table follows the rebuilt line.
    EXPECT_EQ(f.dlg->GetPage(1)->GetGrid()->GetDataRowCnt(), calc.m_SoakLine0[1].GetSize());

    // A hand-made full-water line is left alone; only the level is stored.
    CCmdWaterSoakChildDlg* page = f.dlg->GetPage(1);
    // OnAutoClicked is called after setChecked to run the page's handling of the click.
    page->GetAutoCheck()->setChecked(false);
    page->OnAutoClicked();
    const CDPolyString hand = calc.m_SoakLine0[1];
    StageFixture::Enter(grid, 1, 2, FormatFixed(level - 0.5, 3));
    EXPECT_TRUE(calc.m_SoakLine0[1].IsSame(&hand));

    // Leaving the pitch unchanged rebuilds nothing; a new pitch rebuilds the lines.
    const size_t before = f.sent.size();
    f.Find<CExpEdit>("5205")->SetDouble(calc.m_dSoakPitch);
    emit f.Find<CExpEdit>("5205")->focusLeft();
    EXPECT_EQ(f.sent.size(), before);
    f.Find<CExpEdit>("5205")->SetDouble(1.0);
    emit f.Find<CExpEdit>("5205")->focusLeft();
    EXPECT_DOUBLE_EQ(calc.m_dSoakPitch, 1.0);
    EXPECT_GT(f.sent.size(), before);
}

TEST(CCmdWaterSoakDlg, AutoOffKeepsThePointsWithoutMarksAndUnlocks) {
    StageFixture f(CPrmDam::TYPE_UNIFORM);
    f.Open();
    CPrmCalc& calc = f.c->m_PrmCalc;
    CCmdWaterSoakChildDlg* page = f.dlg->GetPage(2);
    // The constructed line carries construction marks as the texts of its points.
    const CDPolyString built = calc.m_SoakLine0[2];
    bool marked = false;
    for (int i = 0; i < built.GetStrSize(); ++i)
        marked = marked || !built.GetAtStr(i).empty();
    EXPECT_TRUE(marked);
    page->GetAutoCheck()->setChecked(false);
    page->OnAutoClicked();
    // Turning auto off sets m_nAutoLine to 0, keeps each point's x within 5e-4, clears every mark
    // and unlocks the grid.
    EXPECT_EQ(calc.m_Pattern0[2].m_nAutoLine, 0);
    ASSERT_EQ(calc.m_SoakLine0[2].GetSize(), built.GetSize());
    for (int i = 0; i < built.GetSize(); ++i) {
        EXPECT_NEAR(calc.m_SoakLine0[2].GetPoint(i).x, built.GetPoint(i).x, 5e-4);
        EXPECT_TRUE(calc.m_SoakLine0[2].GetAtStr(i).empty());
    }
    CSpreadGrid* grid = page->GetGrid();
    grid->Col = 1;
    grid->Row = 1;
    EXPECT_FALSE(grid->GetLock());
    // The mouse check only has to be enabled when page 2 is the current tab.
    EXPECT_TRUE(f.Find<QCheckBox>("5222")->isEnabled() || f.dlg->GetCurrentTab() != 2);

    // A pick on the hand-made page of the current tab goes into the row under the cursor.
    f.dlg->SetCurrentTab(2);
    EXPECT_TRUE(f.Find<QCheckBox>("5222")->isEnabled());
    f.Find<QCheckBox>("5222")->setChecked(true);
    grid->SetActiveCell(1, 2);
    // The pick is rounded to three decimals, 12.34567 to 12.346 and 3.21049 to 3.210. It is
    // written into grid row 2, stored as point index 1, and the cursor moves on to row 3.
    f.dlg->ReceiveClickPosition(12.34567, 3.21049, false, false);
    EXPECT_EQ(GridGetText(grid, 1, 2), L"12.346");
    EXPECT_EQ(GridGetText(grid, 2, 2), L"3.210");
    EXPECT_DOUBLE_EQ(calc.m_SoakLine0[2].GetPoint(1).x, 12.346);
    EXPECT_EQ(grid->GetActiveRow(), 3);

    // Switching it on again rebuilds the constructed line.
    page->GetAutoCheck()->setChecked(true);
    page->OnAutoClicked();
    // The rebuilt line equals the one built at the start, points and marks alike.
    EXPECT_TRUE(calc.m_SoakLine0[2].IsSame(&built));
}

TEST(CCmdWaterSoakDlg, OkWithoutChangeIsCancelAndCancelRestoresEverything) {
    {
        StageFixture f(CPrmDam::TYPE_SLOPE);
        f.Open();
        f.dlg->accept();
        // An OK with nothing changed closes with wparam 0, like Cancel, and marks nothing as
        // modified.
        EXPECT_EQ(f.Closes(0), 1);
        EXPECT_EQ(f.Closes(1), 0);
        EXPECT_FALSE(f.c->m_PrmCalc.IsModify());
    }
    {
        StageFixture f(CPrmDam::TYPE_SLOPE);
        // The snapshot is taken before Open, because opening sets the show and edit patterns;
        // Cancel must restore those values too.
        CPrmCalc before;
        before.Copy(&f.c->m_PrmCalc);
        f.Open();
        StageFixture::Enter(f.Find<CSpreadGrid>("5203"), 1, 2, L"1.000");
        f.dlg->GetPage(2)->GetAutoCheck()->setChecked(false);
        f.dlg->GetPage(2)->OnAutoClicked();
        EXPECT_FALSE(f.c->m_PrmCalc.IsSame(&before));
        f.dlg->reject();
        EXPECT_TRUE(f.c->m_PrmCalc.IsSame(&before));
        EXPECT_EQ(f.c->m_PrmCalc.m_nEditPattern, -1);
        EXPECT_FALSE(f.c->m_PrmCalc.m_bEditing);
        EXPECT_EQ(f.Closes(0), 1);
    }
    {
        StageFixture f(CPrmDam::TYPE_SLOPE);
        f.Open();
        // Row 3 is pattern 2, so 4.000 entered there becomes pattern 2's level on OK, which closes
        // with wparam 1.
        StageFixture::Enter(f.Find<CSpreadGrid>("5203"), 1, 3, L"4.000");
        f.dlg->accept();
        EXPECT_EQ(f.Closes(1), 1);
        EXPECT_TRUE(f.c->m_PrmCalc.IsModify());
        EXPECT_DOUBLE_EQ(f.c->m_PrmCalc.m_Pattern0[2].m_dWaterLevel, 4.0);
        EXPECT_EQ(f.c->m_PrmCalc.m_nEditPattern, -1);
        EXPECT_FALSE(f.c->m_PrmCalc.m_HighlightPoint.IsValid());
    }
}

TEST(CCmdWaterSoakDlg, FocusModeUnlocksTheGridAndTakesPicks) {
    StageFixture f(CPrmDam::TYPE_UNIFORM);
    f.Open();
    CPrmCalc& calc = f.c->m_PrmCalc;
    // Radio 5344 sets focus option 1, unlocks the focus grid and puts the dialog in point mode 1,
    // so mouse picks go to the focus.
    f.Find<QRadioButton>("5344")->click();
    EXPECT_EQ(calc.m_nFocusOption, 1);
    CSpreadGrid* focus = f.Find<CSpreadGrid>("5201");
    focus->Col = 1;
    focus->Row = 1;
    EXPECT_FALSE(focus->GetLock());
    EXPECT_EQ(f.dlg->GetPointMode(), 1);
    QCheckBox* mouse = f.Find<QCheckBox>("5222");
    EXPECT_TRUE(mouse->isEnabled());
    mouse->setChecked(true);
    const CDPolyString before = calc.m_SoakLine0[1];
    const CDPoint toe = DownstreamToe(f.c->m_PrmDam);
    f.dlg->ReceiveClickPosition(toe.x - 2.0004, toe.y + 0.5, false, false);
    EXPECT_DOUBLE_EQ(calc.m_FocusPoint.x, RoundPitch(toe.x - 2.0004, 0.001));
    EXPECT_EQ(GridGetText(focus, 1, 1), FormatFixed(RoundPitch(toe.x - 2.0004, 0.001), 3));
    EXPECT_FALSE(calc.m_SoakLine0[1].IsSame(&before));
    // Back to the toe: the grid is locked again and shows the toe.
    f.Find<QRadioButton>("5345")->click();
    EXPECT_EQ(calc.m_nFocusOption, 0);
    EXPECT_EQ(GridGetText(focus, 1, 1), FormatFixed(toe.x, 3));
    EXPECT_TRUE(calc.m_SoakLine0[1].IsSame(&before));
}

TEST(CCmdWaterSoakDlg, RegisteredUnderItsResourceId) {
    StageFixture f(CPrmDam::TYPE_UNIFORM);
    // A fresh stage with no core set already lists the dialog and its open command.
    CManageStage stage;
    EXPECT_TRUE(stage.GetDialogTable().Has(StageId::DLG_WATER_SOAK));
    EXPECT_TRUE(stage.HasCommand(StageId::CMD_SIMPLE_WATER_SOAK_OPEN));
}

TEST(CCmdWaterSoakOptionDlgs, CaptionsAndValuesReadOnOk) {
    // The option dialogs have no parent. Their fields are set before show, which puts them into
    // the controls, and accept reads them back.
    CCmdWaterSlopeDlg slope(nullptr);
    slope.m_nBodyType = 4;
    slope.m_nMethod = 1;
    slope.m_dThreshold = 0.05;
    slope.show();
    EXPECT_EQ(slope.windowTitle(), QStringLiteral("仮想傾斜ゾーンにおける流量の求め方"));
    EXPECT_TRUE(slope.GetRadio(1)->isChecked());
    EXPECT_EQ(slope.GetThresholdEdit()->text(), QStringLiteral("0.05"));
    // An empty threshold is read back as UNDEF_VALUE.
    slope.GetThresholdEdit()->clear();
    slope.GetRadio(0)->setChecked(true);
    slope.accept();
    EXPECT_EQ(slope.m_nMethod, 0);
    EXPECT_EQ(slope.m_dThreshold, UNDEF_VALUE);

    CCmdWaterUniformDlg uniform(nullptr);
    uniform.m_nBodyType = 2;
    uniform.show();
    EXPECT_EQ(uniform.windowTitle(), QStringLiteral("浸潤線の引き方 (中心遮水ゾーン型)"));
    EXPECT_EQ(uniform.GetGroup()->title(), QStringLiteral("遮水性ゾーン内の水平距離 l1, l2 の求め方"));
    // Label 5401 shows for body type 2, and the default body type hides it.
    EXPECT_FALSE(uniform.findChild<QLabel*>(QStringLiteral("5401"))->isHidden());
    uniform.GetRadio(1)->setChecked(true);
    uniform.accept();
    EXPECT_EQ(uniform.m_nMethod, 1);

    CCmdWaterUniformDlg plain(nullptr);
    plain.show();
    EXPECT_EQ(plain.windowTitle(), QStringLiteral("浸潤線の引き方 (均一型)"));
    EXPECT_TRUE(plain.findChild<QLabel*>(QStringLiteral("5401"))->isHidden());

    CCmdWaterDiveDlg dive(nullptr);
    dive.m_nMethod = 2;
    dive.show();
    EXPECT_EQ(dive.windowTitle(), QStringLiteral("浸潤線の引き方 (水位急低下時)"));
    EXPECT_TRUE(dive.GetRadio(2)->isChecked());
    dive.accept();
    EXPECT_EQ(dive.m_nMethod, 2);
}

// データ互換: a read line replaces a hand line, points and texts, and the table shows it; a
// constructed line and an empty read are left alone.
TEST(CCmdWaterSoakDlg, ImportedLineReplacesOnlyAHandLine) {
    StageFixture f(CPrmDam::TYPE_UNIFORM);
    f.Open();
    CPrmCalc& calc = f.c->m_PrmCalc;
    CCmdWaterSoakChildDlg* page = f.dlg->GetPage(2);
    // The import button is visible on the page but stays disabled until the line is hand-made.
    QPushButton* import = page->findChild<QPushButton*>(QStringLiteral("5386"));
    ASSERT_NE(import, nullptr);
    EXPECT_FALSE(import->isHidden());
    EXPECT_FALSE(import->isEnabled());

    CImportData work;
    work.m_nSoakMode = 1;
    std::wstring message;
    // One shape with three points. 100.0004 comes out as 100.0 once applied.
    const std::vector<DxfShape> shapes = {{"QUOR_LINE", {{1.0, 20.0}, {50.0, 15.5}, {100.0004, 10.0}}}};
    ASSERT_TRUE(work.ReadCadShapes(shapes, message)) << std::string(message.begin(), message.end());
    const CDPolyString built = calc.m_SoakLine0[2];
    page->ApplyImport(work);
    // A constructed line is left as it is by an import.
    EXPECT_TRUE(calc.m_SoakLine0[2].IsSame(&built));

    page->GetAutoCheck()->setChecked(false);
    page->OnAutoClicked();
    EXPECT_TRUE(import->isEnabled());
    CImportData unread;
    // An import that read nothing leaves the hand line unchanged.
    page->ApplyImport(unread);
    EXPECT_EQ(calc.m_SoakLine0[2].GetSize(), built.GetSize());

    page->ApplyImport(work);
    const CDPolyString& line = calc.m_SoakLine0[2];
    ASSERT_EQ(line.GetSize(), 3);
    EXPECT_DOUBLE_EQ(line.GetPoint(1).x, 50.0);
    EXPECT_DOUBLE_EQ(line.GetPoint(1).y, 15.5);
    EXPECT_DOUBLE_EQ(line.GetPoint(2).x, 100.0);
    CSpreadGrid* grid = page->GetGrid();
    // The grid shows one row per imported point, and column 3 stays empty.
    EXPECT_EQ(grid->GetDataRowCnt(), 3);
    EXPECT_EQ(GridGetText(grid, 1, 1), L"1.000");
    EXPECT_EQ(GridGetText(grid, 2, 3), L"10.000");
    EXPECT_EQ(GridGetText(grid, 3, 1), L"");
}

// Delete empties the selected cells: on a constructed (locked) line nothing happens, on a hand
// line the point leaves the line, and a deleted water level leaves its pattern without water.
TEST(CCmdWaterSoakDlg, DeleteKeyOnTheLineTableAndTheLevels) {
    StageFixture f(CPrmDam::TYPE_SLOPE);
    f.Open();
    CPrmCalc& calc = f.c->m_PrmCalc;
    CCmdWaterSoakChildDlg* page = f.dlg->GetPage(2);
    CSpreadGrid* grid = page->GetGrid();
    const CDPolyString built = calc.m_SoakLine0[2];
    ASSERT_GE(built.GetSize(), 3);
    grid->SetActiveCell(1, 2);
    grid->SetSelection(1, 2, 2, 2);
    // KeyDown passes the key by pointer, so the handler can change it.
    int key = Qt::Key_Delete;
    emit grid->KeyDown(&key, 0);
    // On a locked, constructed line Delete changes neither the line nor the cells.
    EXPECT_TRUE(calc.m_SoakLine0[2].IsSame(&built));
    EXPECT_FALSE(GridGetText(grid, 1, 2).empty());

    page->GetAutoCheck()->setChecked(false);
    page->OnAutoClicked();
    // The x of point 1 (grid row 2) is noted so the test can check it is gone after Delete.
    const double gone = calc.m_SoakLine0[2].GetPoint(1).x;
    grid->SetActiveCell(1, 2);
    grid->SetSelection(1, 2, 2, 2);
    key = Qt::Key_Delete;
    emit grid->KeyDown(&key, 0);
    EXPECT_TRUE(GridGetText(grid, 1, 2).empty());
    EXPECT_TRUE(GridGetText(grid, 2, 2).empty());
    for (int i = 0; i < calc.m_SoakLine0[2].GetSize(); ++i)
        EXPECT_NE(calc.m_SoakLine0[2].GetPoint(i).x, gone);

    CSpreadGrid* levels = f.Find<CSpreadGrid>("5203");
    ASSERT_NE(calc.m_Pattern0[1].m_dWaterLevel, UNDEF_VALUE);
    levels->SetActiveCell(1, 2);
    levels->SetSelection(1, 2, 1, 2);
    key = Qt::Key_Delete;
    emit levels->KeyDown(&key, 0);
    // On the level grid the handler sets the key to 0, and the deleted level becomes UNDEF_VALUE.
    EXPECT_EQ(key, 0);
    EXPECT_TRUE(GridGetText(levels, 1, 2).empty());
    EXPECT_EQ(calc.m_Pattern0[1].m_dWaterLevel, UNDEF_VALUE);
}

}  // namespace ccmdwatersoakdlgtest
