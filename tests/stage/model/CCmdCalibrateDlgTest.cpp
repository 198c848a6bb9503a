// The calibration stage and its bentonite-sheet line editor: filling from the case, picks and
// their rounding, the zone rows of the sheet type, the slope rate of row 6, type 3 on OK, the
// editor's automatic and manual lines, and a Cancel that puts the section back byte for byte.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <memory>
#include <vector>

#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/embankment/CPrmSection.h"
#include "core/model/CPrmSoil.h"
#include "core/model/SystemManage.h"
#include "core/seepage/CPrmCalc.h"
#include "platform/Archive.h"
#include "stage/commands/CManageStage.h"
#include "stage/commands/CPointGridPage.h"
#include "stage/commands/GridContextMenu.h"
#include "stage/commands/StageIds.h"
#include "stage/conditions/CCmdSoakCoefBentoniteDlg.h"
#include "stage/conditions/CCmdWaterSoakDlg.h"
#include "stage/controls/CExpEdit.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/model/CCmdCalibrateDlg.h"
#include "stage/model/CRefBentonite3Dlg.h"
#include "tests/core/model/CaseSamples.h"
#include "tests/stage/FakeUiService.h"

namespace ccmdcalibratedlgtest {

// A reference dialog that answers at once, as if its "代入" were pressed.
class AnswerDialog : public IStageDialog {
public:
    explicit AnswerDialog(int answer) : m_answer(answer) {}
    QWidget* GetWidget() override { return nullptr; }
    int RunModal() override { return m_answer; }

private:
    int m_answer;
};

class CalibrateTest : public ::testing::Test {
protected:
    void SetUp() override {
        SystemManage::SetMouseInput(0);
        core.InitCore();
        CCase& c = Active();
        case_samples::FillDetailed(c, 1);
        c.m_PrmReference.m_nStandard = 0;
        CPrmSection& s = c.m_PrmSection;
        s.m_Dam.m_nType = CPrmDam::TYPE_SHEET;
        s.m_ZonePoints = MakePoly({{2, 1}, {14, 7}});
        DAMSHEET& sheet = s.m_Dam.m_Sheet;
        const double values[DAMSHEET::VALUE_COUNT] = {10, 0.006, 2, 1.5, 2, 1, 1, 0.5};
        for (int i = 0; i < DAMSHEET::VALUE_COUNT; ++i)
            sheet.dVal[i] = values[i];
        sheet.nAuto = 1;
        s.m_Dam.m_Body.Hc = 8;
        s.CreateDamModel(8, UNDEF_VALUE);
        c.RecalcParameters(StageId::CMD_GENERAL_CALIBRATE_OPEN);
        s.ResetModify();
        stage.SetManageCore(&core);
        stage.SetMessageSender([this](int m, uintptr_t w, intptr_t) -> intptr_t {
            sent.push_back(m);
            if (m == StageId::CMD_GENERAL_CALIBRATE_CLOSE) closeResult = stage.RunCommand(m, w, nullptr);
            return 0;
        });
        // No modal window may block a test: the explanations answer at once.
        for (int id : {3045, 4001, 6064, 6067, 6075})
            stage.GetDialogTable().Register(
                id, [](const StageContext&) { return std::make_unique<AnswerDialog>(0); });
        stage.GetDialogTable().Register(
            6065, [](const StageContext&) { return std::make_unique<AnswerDialog>(1); });
    }
    void TearDown() override {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        SystemManage::SetMouseInput(0);
    }
    CCase& Active() { return *core.m_CaseArray.GetActiveCase(); }
    CPrmSection& Section() { return Active().m_PrmSection; }
    CCmdCalibrateDlg* Open() {
        stage.RunCommand(StageId::CMD_GENERAL_CALIBRATE_OPEN, 0, nullptr);
        return dynamic_cast<CCmdCalibrateDlg*>(stage.GetStage(ModelessStage::Calibrate));
    }
    std::vector<uint8_t> StoredSection() {
        CArchive ar;
        Section().Store(ar, CCase::CURRENT_VERSION);
        return ar.GetBuffer();
    }
    static std::wstring Cell(CSpreadGrid* grid, int col, int row) { return GridGetText(grid, col, row); }
    static void Grab(QWidget* w, const char* name) {
        const QByteArray dir = qgetenv("QUOR_GRAB_DIR");
        if (dir.isEmpty()) return;
        w->grab().save(QString::fromUtf8(dir) + QLatin1Char('/') + QLatin1String(name) +
                       QStringLiteral(".png"));
    }

    FakeUiService ui;
    CManageCore core;
    CManageStage stage;
    std::vector<int> sent;
    long closeResult = -1;
};

TEST(CalibrateSlopeRate, RunPerUnitRiseWithItsSign) {
    EXPECT_DOUBLE_EQ(CCmdCalibrateDlg::CalcSlopeRate(CDPoint(10, 20), CDPoint(0, 10)), 1.0);
    EXPECT_DOUBLE_EQ(CCmdCalibrateDlg::CalcSlopeRate(CDPoint(0, 0), CDPoint(-2, 1)), -2.0);
    EXPECT_EQ(CCmdCalibrateDlg::CalcSlopeRate(CDPoint(0, 5), CDPoint(3, 5)), UNDEF_VALUE);
    EXPECT_EQ(CCmdCalibrateDlg::CalcSlopeRate(CDPoint(UNDEF_VALUE, 5), CDPoint(3, 6)), UNDEF_VALUE);
}

// Opening fills every control from the section; the sheet type shows two zone rows, the sheet
// group, the rate of the zone face in row 6 and Dg in millimetres.
TEST_F(CalibrateTest, OpeningFillsTheControlsFromTheSection) {
    CCmdCalibrateDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(Section().m_bMatchDisplay);
    EXPECT_TRUE(dlg->GetRadio(4)->isChecked());
    EXPECT_EQ(Cell(dlg->GetGrid(CCmdCalibrateDlg::GRID_UP), 1, 2), L"10.000");
    EXPECT_EQ(Cell(dlg->GetGrid(CCmdCalibrateDlg::GRID_DOWN), 2, 2), L"0.000");
    EXPECT_EQ(Cell(dlg->GetGrid(CCmdCalibrateDlg::GRID_ZONE), 1, 2), L"14.000");
    CSpreadGrid* sheet = dlg->GetSheetGrid();
    EXPECT_EQ(Cell(sheet, 1, 1), L"1.500");  // 根入れ深さ
    EXPECT_EQ(Cell(sheet, 1, 2), L"2.000");  // 根入れ長さ
    EXPECT_EQ(Cell(sheet, 1, 6), L"2.000");  // (14 - 2) / (7 - 1)
    EXPECT_EQ(Cell(sheet, 1, 7), L"0.500");
    EXPECT_EQ(dlg->GetEditDg()->GetDouble(), 6.0);
    EXPECT_EQ(dlg->GetEditH()->GetDouble(), 8.0);
    dlg->show();
    EXPECT_TRUE(sheet->isVisible());
    sheet->Row = 3;
    EXPECT_TRUE(dlg->GetGrid(CCmdCalibrateDlg::GRID_ZONE)->isRowHidden(2));
    EXPECT_TRUE(dlg->GetRadio(4)->isEnabled());
    Grab(dlg, "CCmdCalibrateDlg");
    dlg->ChooseType(3);
    EXPECT_FALSE(dlg->GetGrid(CCmdCalibrateDlg::GRID_DOWN)->isVisible());
    EXPECT_TRUE(dlg->GetEditT()->isVisible());
    EXPECT_FALSE(sheet->isVisible());
    // The hidden downstream points are still read back unchanged.
    EXPECT_EQ(Section().m_KeyPoints.GetPoint(3).x, 30);
    dlg->OnCancel();
}

TEST_F(CalibrateTest, SheetTypeIsOnlyOfferedUnderTheFirstStandard) {
    Active().m_PrmReference.m_nStandard = 1;
    CCmdCalibrateDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    EXPECT_FALSE(dlg->GetRadio(4)->isEnabled());
    dlg->OnCancel();
}

// Picks are rounded half up to 1 mm and fill the active row; the sheet type's zone grid never
// goes below row 2, and each zone pick writes the rate of the face into row 6.
TEST_F(CalibrateTest, PicksAreRoundedAndStayInsideTheSheetZoneRows) {
    CCmdCalibrateDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    CSpreadGrid* up = dlg->GetGrid(CCmdCalibrateDlg::GRID_UP);
    dlg->SetCurrentGrid(CCmdCalibrateDlg::GRID_UP);
    up->SetActiveCell(1, 1);
    dlg->SetCmdPos(0, 5.00049, 0, 0);
    EXPECT_EQ(Cell(up, 1, 1), L"0.000");
    EXPECT_EQ(Cell(up, 2, 1), L"5.000");
    EXPECT_EQ(up->GetActiveRow(), 2);
    dlg->SetCmdPos(12.3456, -1.0004, 0, 0);
    EXPECT_EQ(Cell(up, 1, 2), L"12.346");
    EXPECT_EQ(Cell(up, 2, 2), L"-1.000");
    EXPECT_DOUBLE_EQ(Section().m_KeyPoints.GetPoint(1).x, 12.346);

    CSpreadGrid* zone = dlg->GetGrid(CCmdCalibrateDlg::GRID_ZONE);
    dlg->SetCurrentGrid(CCmdCalibrateDlg::GRID_ZONE);
    zone->SetActiveCell(1, 2);
    dlg->SetCmdPos(9, 9, 0, 0);
    EXPECT_EQ(zone->GetActiveRow(), 2);
    dlg->SetCmdPos(11, 11, 0, 0);
    EXPECT_EQ(zone->GetActiveRow(), 2);
    EXPECT_EQ(Cell(zone, 1, 2), L"11.000");
    EXPECT_EQ(Cell(dlg->GetSheetGrid(), 1, 6), L"0.900");  // (11 - 2) / (11 - 1)
    EXPECT_EQ(Section().m_SelectPoints.GetSize(), 1);
    dlg->OnCancel();
}

// OK without any change ends as Cancel: not accepted, results kept.
TEST_F(CalibrateTest, UnchangedOkEndsAsCancel) {
    const std::vector<uint8_t> before = StoredSection();
    CCmdCalibrateDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    dlg->OnOK();
    EXPECT_EQ(closeResult, 0);
    EXPECT_TRUE(Active().m_PrmResult.IsExistResult());
    EXPECT_EQ(StoredSection(), before);
    EXPECT_FALSE(Section().m_bMatchDisplay);
}

// A thicker sheet typed in and confirmed: kvc follows it, so that the permeability dialog and the
// water stage read one ratio again. kvc = 5.000E-9 × 1.0 / 0.0080 = 6.250E-7 cm/s;
// kr/kvc = 1.000E-4 / 6.250E-7 = 160.00.
TEST_F(CalibrateTest, TheSheetThicknessCarriesKvcWithIt) {
    CPrmSoil& soil = Active().m_PrmSoil;
    soil.m_dK2 = 1e-4;
    soil.m_dKg = 5e-9;
    soil.m_dKgEq = 8.333e-7;  // of Dg 6 mm
    CCmdCalibrateDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    CExpEdit* dg = dlg->GetEditDg();
    dg->setFocus();
    dg->selectAll();
    QTest::keyClicks(dg, QStringLiteral("8"));
    dlg->findChild<QPushButton*>(QStringLiteral("1"))->click();
    EXPECT_EQ(closeResult, 1);
    EXPECT_DOUBLE_EQ(Section().m_Dam.m_Sheet.dVal[1], 0.008);
    EXPECT_DOUBLE_EQ(soil.m_dKgEq, 6.25e-7);
    EXPECT_TRUE(soil.IsModify());

    StageContext context;
    context.core = &core;
    context.activeCase = &Active();
    context.stage = &stage;
    CCmdSoakCoefBentoniteDlg permeability(context);
    EXPECT_TRUE(permeability.findChild<QLabel*>(QStringLiteral("5347"))
                    ->text()
                    .startsWith(QStringLiteral("kr/kvc = 160.00 , kvc = kg×Dc/Dg = 6.250E-9 (m/s)")));
    CCmdWaterSoakDlg water(context);
    EXPECT_EQ(water.findChild<QLabel*>(QStringLiteral("5347"))->text(), QStringLiteral("kr/kvc = 160.00"));
}

// Type 3 on OK: the message, and every automatic seepage line of the three pattern sets becomes
// a manual one, emptied.
TEST_F(CalibrateTest, TypeThreeMakesTheSeepageLinesManual) {
    CPrmCalc& calc = Active().m_PrmCalc;
    calc.GetPattern(0, 1)->m_nAutoLine = 1;
    calc.GetSoakLine(0, 1)->AddNew(1.0, 2.0, L"");
    CCmdCalibrateDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    dlg->ChooseType(3);
    dlg->OnOK();
    EXPECT_EQ(closeResult, 1);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].caption, QStringLiteral("堤体の選択"));
    EXPECT_EQ(ui.boxes[0].text,
              QStringLiteral("表面遮水壁型が選択されました。\n\nこの場合浸潤線は自動生成を行いません"
                             "ので、\n手動設定をお願いいたします。"));
    for (int set = 0; set < 3; ++set)
        for (int p = 0; p < CPrmCalc::GetPatternCount(set); ++p)
            EXPECT_EQ(calc.GetPattern(set, p)->m_nAutoLine, 0) << set << " " << p;
    EXPECT_EQ(calc.GetSoakLine(0, 1)->GetSize(), 0);
    EXPECT_EQ(Section().m_Dam.m_nType, CPrmDam::TYPE_FACEBLOCK);
    EXPECT_FALSE(Active().m_PrmResult.IsExistResult());
}

// The editor: automatic lines are locked; manual entry starts from the generated points, takes
// three copied rows before row 2, and its OK marks the stage; the stage's Cancel then puts the
// rest of the section back but keeps the confirmed line with its mode, and counts as accepted.
TEST_F(CalibrateTest, ConfirmedSheetEditSurvivesTheStagesCancel) {
    const std::vector<uint8_t> before = StoredSection();
    ASSERT_GT(Section().m_SheetLine.GetSize(), 0);
    CCmdCalibrateDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    dlg->GetEditDg()->SetDouble(7.5);
    dlg->OpenSheetEditor();
    CRefBentonite3Dlg* editor = dlg->GetSheetEditor();
    ASSERT_NE(editor, nullptr);
    Grab(editor, "CRefBentonite3Dlg");
    EXPECT_TRUE(editor->GetAutoBox()->isChecked());
    EXPECT_EQ(editor->GetTable()->GetGrid()->GetMaxRows(), Section().m_SheetLine.GetSize());
    EXPECT_TRUE(editor->GetTable()->GetGrid()->GetLock());
    // While the editor is open the stage refuses to end.
    dlg->OnOK();
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("先に座標編集画面を閉じてください。"));
    EXPECT_EQ(ui.boxes[0].caption, QStringLiteral("ベントナイトシート座標"));

    // Manual: five points of our own, then three copied rows before row 2.
    editor->GetAutoBox()->click();
    EXPECT_FALSE(editor->GetTable()->GetGrid()->GetLock());
    EXPECT_EQ(Section().m_Dam.m_Sheet.nAuto, 0);
    editor->GetTable()->SetPoints(std::vector<CDPoint>{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}});
    editor->ReadLine();
    QGuiApplication::clipboard()->setText(QStringLiteral("10\t10\n11\t11\n12\t12\n"));
    CSpreadGrid* grid = editor->GetTable()->GetGrid();
    grid->SetActiveCell(1, 2);
    grid->SetSelection(1, 2, 2, 2);
    editor->GetTable()->RunCommand(ID_GRID_INSERT_COPIED);
    const CDPoly& line = Section().m_SheetLine;
    ASSERT_EQ(line.GetSize(), 8);
    EXPECT_EQ(line.GetPoint(1).x, 10);
    EXPECT_EQ(line.GetPoint(4).x, 1);
    EXPECT_EQ(line.GetPoint(7).x, 4);
    // A pick goes to the editor while it is open, into the active row.
    editor->GetMouseBox()->click();
    grid->SetActiveCell(1, 8);
    dlg->SetCmdPos(4.00049, 5, 0, 0);
    EXPECT_EQ(Cell(grid, 1, 8), L"4.000");
    EXPECT_EQ(Cell(grid, 2, 8), L"5.000");

    editor->OnOK();
    EXPECT_EQ(dlg->GetSheetEditor(), nullptr);
    EXPECT_TRUE(dlg->IsSheetEdited());
    EXPECT_TRUE(Section().IsModify());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    dlg->OnCancel();
    EXPECT_EQ(closeResult, 1);
    ASSERT_EQ(line.GetSize(), 8);
    EXPECT_EQ(line.GetPoint(1).x, 10);
    EXPECT_EQ(line.GetPoint(7).x, 4);
    EXPECT_EQ(line.GetPoint(7).y, 5);
    EXPECT_EQ(Section().m_Dam.m_Sheet.nAuto, 0);
    EXPECT_TRUE(Section().m_Dam.m_Line[CPrmDam::LINE_SHEET].IsSame(&line, true));
    EXPECT_EQ(Section().m_Dam.m_Sheet.dVal[1], 0.006);  // the typed 7.5 mm is not kept
    EXPECT_TRUE(Section().IsModify());
    EXPECT_FALSE(Active().m_PrmResult.IsExistResult());
}

// Without a confirmed sheet edit the stage's Cancel puts the whole section back byte for byte,
// the editor's own Cancel included, and counts as not accepted.
TEST_F(CalibrateTest, CancelWithoutASheetEditRestoresTheSectionByteForByte) {
    const std::vector<uint8_t> before = StoredSection();
    CCmdCalibrateDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    dlg->GetEditDg()->SetDouble(7.5);
    dlg->OpenSheetEditor();
    CRefBentonite3Dlg* editor = dlg->GetSheetEditor();
    ASSERT_NE(editor, nullptr);
    editor->GetAutoBox()->click();
    editor->GetTable()->SetPoints(std::vector<CDPoint>{{0, 0}, {1, 1}});
    editor->ReadLine();
    editor->OnCancel();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(dlg->IsSheetEdited());
    dlg->ChooseType(1);
    dlg->OnCancel();
    EXPECT_EQ(closeResult, 0);
    EXPECT_EQ(StoredSection(), before);
    EXPECT_FALSE(Section().IsModify());
    EXPECT_TRUE(Active().m_PrmResult.IsExistResult());
}

// Switching to manual and OK reports a change; back to automatic with the same line reports none.
TEST_F(CalibrateTest, EditorReportsOnlyRealChanges) {
    CCmdCalibrateDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    dlg->OpenSheetEditor();
    CRefBentonite3Dlg* editor = dlg->GetSheetEditor();
    ASSERT_NE(editor, nullptr);
    editor->GetAutoBox()->click();
    editor->GetAutoBox()->click();
    editor->OnOK();
    EXPECT_FALSE(dlg->IsSheetEdited());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    dlg->OpenSheetEditor();
    editor = dlg->GetSheetEditor();
    ASSERT_NE(editor, nullptr);
    editor->GetAutoBox()->click();
    editor->OnOK();
    EXPECT_TRUE(dlg->IsSheetEdited());
    EXPECT_EQ(Section().m_Dam.m_Sheet.nAuto, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The stage's OK after the sheet edit is accepted.
    dlg->OnOK();
    EXPECT_EQ(closeResult, 1);
    EXPECT_FALSE(Active().m_PrmResult.IsExistResult());
}

// "参考値" answered with "代入" writes 6.0 mm, taken up at the next read.
TEST_F(CalibrateTest, ReferenceThicknessIsWrittenInMillimetres) {
    CCmdCalibrateDlg* dlg = Open();
    ASSERT_NE(dlg, nullptr);
    dlg->GetEditDg()->SetDouble(2.5);
    dlg->OnSheetThicknessReference();
    EXPECT_EQ(dlg->GetEditDg()->GetDouble(), 6.0);
    dlg->ReadInputs();
    EXPECT_DOUBLE_EQ(Section().m_Dam.m_Sheet.dVal[1], 0.006);
    dlg->OnCancel();
}

}  // namespace ccmdcalibratedlgtest
