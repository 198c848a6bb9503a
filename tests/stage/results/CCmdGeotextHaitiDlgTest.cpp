// The geotextile layout stage on the detailed sample case: ground (-40, 0), (0, 0), (10, 8),
// (14, 8), (30, 0), (60, 0) with one stratum boundary at y = -4, the upstream face rising from
// (0, 0) to (10, 8) (x = 1.25 y) and the downstream face falling from (14, 8) to (30, 0)
// (x = 30 - 2 y).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/model/SystemManage.h"
#include "platform/Archive.h"
#include "stage/commands/CManageStage.h"
#include "stage/commands/StageIds.h"
#include "stage/controls/CExpEdit.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"
#include "stage/results/CCmdGeotextAreaChoiceDlg.h"
#include "stage/results/CCmdGeotextHaitiDlg.h"
#include "stage/results/CCmdGeotextMassLengthDlg.h"
#include "tests/core/model/CaseSamples.h"
#include "tests/stage/FakeUiService.h"

namespace ccmdgeotexthaitidlgtest {

class GeotextHaitiTest : public testing::Test {
protected:
    void SetUp() override {
        core.InitCore();
        case_samples::FillDetailed(Active(), 1);
        // No range laid yet.
        Active().m_PrmGeotext.Init();
        Active().m_PrmGeotext.m_nCalc = 1;
        Active().ResetModify();
        stage.SetManageCore(&core);
        stage.SetMessageSender([this](int m, uintptr_t w, intptr_t) -> intptr_t {
            sent.emplace_back(m, w);
            return 0;
        });
    }
    CCase& Active() { return *core.m_CaseArray.GetActiveCase(); }
    void Open() {
        StageContext c;
        c.core = &core;
        c.activeCase = &Active();
        c.stage = &stage;
        dlg = std::make_unique<CCmdGeotextHaitiDlg>(c);
    }
    std::vector<uint8_t> Stored() {
        CArchive ar;
        Active().Store(ar, CCase::CURRENT_VERSION);
        return ar.GetBuffer();
    }
    int Count(int message) const {
        int n = 0;
        for (const auto& s : sent)
            n += s.first == message;
        return n;
    }
    // The close message's wParam; -1 when the stage did not ask to close.
    int Closed() const {
        for (const auto& s : sent)
            if (s.first == StageId::CMD_GENERAL_GEOTEXT_HAITI_CLOSE) return static_cast<int>(s.second);
        return -1;
    }
    // Types a range row as the engineer would: the cells, then the cell-change event.
    void TypeRange(int row, double x1, double y1, double x2, double y2, int tiers, double first,
                   double pitch) {
        CSpreadGrid* g = dlg->RangeGrid();
        const double values[4] = {x1, y1, x2, y2};
        for (int c = 1; c <= 4; ++c) {
            GridSetDouble(g, c, row, 3, L"", values[c - 1]);
            dlg->OnRangeChange(c, row);
        }
        GridSetText(g, 8, row, std::to_wstring(tiers));
        GridSetDouble(g, 9, row, 2, L"", first);
        GridSetDouble(g, 10, row, 2, L"", pitch);
    }
    void TypeSheet(int col, int row, const std::wstring& text) {
        GridSetText(dlg->SheetGrid(), col, row, text);
        dlg->OnSheetChange(col, row);
    }
    std::vector<std::wstring> Column(int col) const {
        std::vector<std::wstring> texts;
        for (int r = 1; r <= dlg->SheetGrid()->GetMaxRows(); ++r)
            texts.push_back(GridGetText(dlg->SheetGrid(), col, r));
        return texts;
    }
    CPrmGeotext& Geotext() { return Active().m_PrmGeotext; }

    FakeUiService ui;
    CManageCore core;
    CManageStage stage;
    std::vector<std::pair<int, uintptr_t>> sent;
    std::unique_ptr<CCmdGeotextHaitiDlg> dlg;
};

using Texts = std::vector<std::wstring>;

TEST_F(GeotextHaitiTest, OpeningWithoutRangesStartsWithPicking) {
    SystemManage::SetMouseInput(0);
    Open();
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("ジオテキスタイル配置"));
    CSpreadGrid* g = dlg->RangeGrid();
    ASSERT_EQ(g->GetMaxRows(), 20);
    EXPECT_EQ(GridGetText(g, CSpreadGrid::HEADER, 1), L"範囲 1");
    EXPECT_EQ(GridGetText(g, CSpreadGrid::HEADER, 20), L"範囲20");
    EXPECT_EQ(dlg->RangeChoice(6, 1)->currentText(), QStringLiteral("単線"));
    EXPECT_EQ(dlg->RangeChoice(7, 1)->currentText(), QStringLiteral("下端"));
    EXPECT_TRUE(dlg->RangeMouse()->isChecked());
    EXPECT_FALSE(dlg->SheetMouse()->isChecked());
    EXPECT_EQ(SystemManage::GetMouseInput(), 1);
    EXPECT_EQ(dlg->Hint()->text(),
              QStringLiteral("(※)マウス入力時 配置のり面 … [+Shift]節点選択 [+Ctrl]線上選択"));
    EXPECT_TRUE(Geotext().m_bShowAreaDetail);
    EXPECT_EQ(Geotext().m_nSelectArea, 0);
    EXPECT_EQ(dlg->CutStepEdit()->text(), QStringLiteral("0.10"));
    EXPECT_GE(Count(StageId::UM_REDRAW), 1);
    // The two boxes exclude each other.
    dlg->SheetMouse()->click();
    EXPECT_FALSE(dlg->RangeMouse()->isChecked());
    EXPECT_EQ(dlg->Hint()->text(), QStringLiteral("(※)マウス入力時 配置座標 … 配置範囲内のX座標で更新"));
    dlg->SheetMouse()->click();
    EXPECT_EQ(SystemManage::GetMouseInput(), 0);
    dlg->OnCancel();
    EXPECT_EQ(Closed(), 0);
    EXPECT_FALSE(Geotext().m_bShowAreaDetail);
    EXPECT_EQ(Geotext().m_nSelectArea, -1);
}

TEST_F(GeotextHaitiTest, PicksFillTheRangeEndsInTurn) {
    Open();
    CSpreadGrid* g = dlg->RangeGrid();
    g->SetActiveCell(2, 1);
    // The bottom end first, then the top end; picks are rounded half up to 1 mm.
    dlg->SetCmdPos(0.0004, 0.0, 0, 0);
    EXPECT_EQ(GridGetText(g, 1, 1), L"0.000");
    EXPECT_EQ(GridGetText(g, 2, 1), L"0.000");
    EXPECT_EQ(g->GetActiveCol(), 3);
    dlg->SetCmdPos(10.0004, 7.9996, 0, 0);
    EXPECT_EQ(GridGetText(g, 3, 1), L"10.000");
    EXPECT_EQ(GridGetText(g, 4, 1), L"8.000");
    EXPECT_EQ(g->GetActiveCol(), 1);
    EXPECT_EQ(GridGetText(g, 5, 1), L"8.000");
    // The higher end is the top point whatever order it was typed in.
    const CGeotextHaitiArea* area = Geotext().m_Areas.GetAt(0);
    EXPECT_NEAR(area->m_TopPoint.x, 10.0, 1e-9);
    EXPECT_NEAR(area->m_TopPoint.y, 8.0, 1e-9);
    EXPECT_NEAR(area->m_BottomPoint.y, 0.0, 1e-9);
    EXPECT_EQ(Geotext().m_nSelectArea, 0);

    // Along the ground line: an end off the ground drops onto it vertically.
    g->SetActiveCell(1, 2);
    dlg->RangeChoice(6, 2)->setCurrentIndex(1);
    dlg->SetCmdPos(2.0, 5.0, 0, 0);
    dlg->SetCmdPos(12.0, 8.0, 0, 0);
    const CGeotextHaitiArea* along = Geotext().m_Areas.GetAt(1);
    ASSERT_EQ(along->m_SlopeLine.GetSize(), 3);
    EXPECT_NEAR(along->m_SlopeLine.GetPoint(0).x, 12.0, 1e-9);
    EXPECT_NEAR(along->m_SlopeLine.GetPoint(1).x, 10.0, 1e-9);
    EXPECT_NEAR(along->m_BottomPoint.x, 2.0, 1e-9);
    EXPECT_NEAR(along->m_BottomPoint.y, 1.6, 1e-9);
    EXPECT_EQ(GridGetText(g, 2, 2), L"5.000");  // the cell keeps what was picked
    EXPECT_EQ(GridGetText(g, 5, 2), L"6.400");
}

TEST_F(GeotextHaitiTest, TiersFromTheBottomEndListedFromTheTop) {
    Open();
    TypeRange(1, 10.0, 8.0, 0.0, 0.0, 5, 0.5, 1.0);
    dlg->findChild<QPushButton*>(QStringLiteral("6276"))->click();
    ASSERT_EQ(dlg->SheetGrid()->GetMaxRows(), 5);
    EXPECT_EQ(Column(2), Texts(5, L"範囲 1"));
    EXPECT_EQ(Column(3), Texts(5, L"下端"));
    EXPECT_EQ(Column(4), (Texts{L"4.50", L"3.50", L"2.50", L"1.50", L"0.50"}));
    EXPECT_EQ(Column(5), (Texts{L"1.00", L"1.00", L"1.00", L"1.00", L"-"}));
    EXPECT_EQ(Column(6), (Texts{L"5.625", L"4.375", L"3.125", L"1.875", L"0.625"}));
    EXPECT_EQ(Column(7), (Texts{L"4.500", L"3.500", L"2.500", L"1.500", L"0.500"}));
    EXPECT_EQ(GridGetInt(dlg->SheetGrid(), 1, 1), 1);

    // A new spacing moves the sheet by the difference; the sheet at the reference end has none.
    TypeSheet(5, 1, L"1.50");
    EXPECT_EQ(GridGetText(dlg->SheetGrid(), 4, 1), L"5.00");
    EXPECT_EQ(GridGetText(dlg->SheetGrid(), 7, 1), L"5.000");
    TypeSheet(5, 5, L"2.00");
    EXPECT_EQ(GridGetText(dlg->SheetGrid(), 5, 5), L"-");
    EXPECT_EQ(GridGetText(dlg->SheetGrid(), 7, 5), L"0.500");

    // More tiers than the range reaches: the count follows what was laid.
    TypeRange(1, 10.0, 8.0, 0.0, 0.0, 12, 0.5, 1.0);
    dlg->OnGenerate();
    EXPECT_EQ(dlg->SheetGrid()->GetMaxRows(), 8);
    EXPECT_EQ(GridGetText(dlg->RangeGrid(), 8, 1), L"8");
}

TEST_F(GeotextHaitiTest, AddAndDeleteSheets) {
    Open();
    // Both buttons refuse while no sheet is laid, under the program's name.
    dlg->findChild<QPushButton*>(QStringLiteral("6123"))->click();
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text,
              QStringLiteral("この操作は、あらかじめジオテキスタイルが配置されている必要があります。"));
    EXPECT_EQ(ui.boxes[0].caption, QStringLiteral("クオル"));
    dlg->findChild<QPushButton*>(QStringLiteral("6241"))->click();
    ASSERT_EQ(ui.boxes.size(), 2);
    EXPECT_EQ(ui.boxes[1].caption, QStringLiteral("クオル"));

    TypeRange(1, 10.0, 8.0, 0.0, 0.0, 3, 0.5, 1.0);
    dlg->OnGenerate();
    dlg->SheetGrid()->SetActiveCell(1, 2);
    dlg->OnSheetAdd();
    ASSERT_EQ(dlg->SheetGrid()->GetMaxRows(), 4);
    EXPECT_EQ(GridGetText(dlg->RangeGrid(), 8, 1), L"4");
    // The new sheet stands before the active one, without a position, and takes the cursor.
    EXPECT_EQ(dlg->SheetGrid()->GetActiveRow(), 2);
    EXPECT_EQ(dlg->SheetGrid()->GetActiveCol(), 4);
    EXPECT_EQ(GridGetText(dlg->SheetGrid(), 6, 2), L"");
    EXPECT_EQ(GridGetText(dlg->SheetGrid(), 3, 2), L"下端");
    EXPECT_EQ(Geotext().m_pSelectGeotext, dlg->Sheets().GetAt(1));
    dlg->SheetGrid()->SetActiveCell(1, 1);
    dlg->OnSheetDelete();
    ASSERT_EQ(dlg->SheetGrid()->GetMaxRows(), 3);
    EXPECT_EQ(GridGetText(dlg->RangeGrid(), 8, 1), L"3");
    EXPECT_EQ(Geotext().m_Areas.GetAt(0)->m_Geotexts.GetSize(), 3);
}

TEST_F(GeotextHaitiTest, TheRangeChoiceOfANewSheetBetweenTwoRanges) {
    CCmdGeotextAreaChoiceDlg choice(0, 1);
    EXPECT_EQ(choice.windowTitle(), QStringLiteral("のり面範囲の選択"));
    EXPECT_EQ(choice.Radio(0)->text(), QStringLiteral("範囲 1"));
    EXPECT_EQ(choice.Radio(1)->text(), QStringLiteral("範囲 2"));
    EXPECT_EQ(choice.GetChoice(), 1);
    choice.Radio(0)->click();
    choice.reject();  // however it closes
    EXPECT_EQ(choice.GetChoice(), 0);

    // Range 1 on the upper part of the face, range 2 below it; the new sheet joins range 1.
    Open();
    TypeRange(1, 10.0, 8.0, 5.0, 4.0, 2, 0.5, 1.0);
    TypeRange(2, 5.0, 4.0, 0.0, 0.0, 2, 0.5, 1.0);
    dlg->OnGenerate();
    ASSERT_EQ(dlg->SheetGrid()->GetMaxRows(), 4);
    dlg->SheetGrid()->SetActiveCell(4, 3);
    QTimer::singleShot(0, [] {
        auto* asked = qobject_cast<CCmdGeotextAreaChoiceDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(asked, nullptr);
        const QByteArray dir = qgetenv("QUOR_GRAB_DIR");
        if (!dir.isEmpty()) asked->grab().save(QString::fromUtf8(dir) + QStringLiteral("/area-choice.png"));
        asked->Radio(0)->click();
        asked->accept();
    });
    dlg->OnSheetAdd();
    ASSERT_EQ(dlg->SheetGrid()->GetMaxRows(), 5);
    EXPECT_EQ(Geotext().m_Areas.GetAt(0)->m_Geotexts.GetSize(), 3);
    EXPECT_EQ(GridGetText(dlg->SheetGrid(), 2, 3), L"範囲 1");
    EXPECT_EQ(GridGetText(dlg->RangeGrid(), 8, 1), L"3");
}

TEST_F(GeotextHaitiTest, BulkLengthWithTheAutomaticCut) {
    Open();
    TypeRange(1, 10.0, 8.0, 0.0, 0.0, 2, 0.5, 4.0);
    dlg->OnGenerate();
    ASSERT_EQ(dlg->SheetGrid()->GetMaxRows(), 2);
    QTimer::singleShot(0, [] {
        auto* mass = qobject_cast<CCmdGeotextMassLengthDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(mass, nullptr);
        EXPECT_EQ(mass->windowTitle(), QStringLiteral("一括入力"));
        const QByteArray dir = qgetenv("QUOR_GRAB_DIR");
        if (!dir.isEmpty()) mass->grab().save(QString::fromUtf8(dir) + QStringLiteral("/mass-length.png"));
        EXPECT_TRUE(mass->AutoCut()->isChecked());
        mass->LengthEdit()->setText(QStringLiteral("30.00"));
        mass->accept();
    });
    dlg->OnMassLength();
    EXPECT_EQ(Geotext().m_dReserve, 30.0);
    // At y = 4.5 from x = 5.625 the downstream face is reached after 15.375 m: cut to 15.3 with
    // the step 0.1; at y = 0.5 from x = 0.625 after 28.375 m: 28.3.
    EXPECT_EQ(Column(8), (Texts{L"15.30", L"28.30"}));
    EXPECT_NEAR(dlg->Sheets().GetAt(0)->m_EndPoint.x, 5.625 + 15.3, 1e-9);

    // Without the cut every sheet takes the length as it is; an empty length changes none.
    QTimer::singleShot(0, [] {
        auto* mass = qobject_cast<CCmdGeotextMassLengthDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(mass, nullptr);
        EXPECT_EQ(mass->LengthEdit()->text(), QStringLiteral("30.00"));
        mass->AutoCut()->setChecked(false);
        mass->LengthEdit()->setText(QStringLiteral("12.5"));
        mass->accept();
    });
    dlg->OnMassLength();
    EXPECT_EQ(Column(8), (Texts{L"12.50", L"12.50"}));
    QTimer::singleShot(0, [] {
        auto* mass = qobject_cast<CCmdGeotextMassLengthDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(mass, nullptr);
        mass->LengthEdit()->setText(QString());
        mass->accept();
    });
    dlg->OnMassLength();
    EXPECT_EQ(Column(8), (Texts{L"12.50", L"12.50"}));
    EXPECT_EQ(Geotext().m_dReserve, UNDEF_VALUE);

    // A coarser cut step: 15.375 down to 15.0.
    dlg->CutStepEdit()->setText(QStringLiteral("0.50"));
    dlg->OnCutStepLeft();
    TypeSheet(8, 1, L"30");
    dlg->OnAutoCut();
    EXPECT_EQ(GridGetText(dlg->SheetGrid(), 8, 1), L"15.00");
    dlg->CutStepEdit()->setText(QStringLiteral("0.00"));
    dlg->OnCutStepLeft();
    EXPECT_EQ(dlg->CutStepEdit()->text(), QStringLiteral("0.50"));
}

TEST_F(GeotextHaitiTest, OkAsksAboutSheetsAcrossStrataAndCancelRestores) {
    const std::vector<uint8_t> before = Stored();
    Open();
    TypeRange(1, 10.0, 8.0, 0.0, 0.0, 1, 0.5, 1.0);
    dlg->OnGenerate();
    // No laying length yet: asked; declining keeps the stage open with the edits.
    ui.answer = IUiService::AnswerCancel;
    EXPECT_FALSE(dlg->OnOK());
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(
        ui.boxes[0].text,
        QStringLiteral("ジオテキスタイルが複数層に及ぶ配置になっていますが、\nこのまま計算を続けますか？"));
    EXPECT_EQ(ui.boxes[0].caption, QStringLiteral("配置"));
    EXPECT_EQ(Closed(), -1);
    EXPECT_EQ(Geotext().m_Areas.GetAt(0)->m_Geotexts.GetSize(), 1);
    // Inside one stratum: no question, closed as a change.
    TypeSheet(8, 1, L"10");
    EXPECT_TRUE(dlg->OnOK());
    EXPECT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(Closed(), 1);
    EXPECT_FALSE(Geotext().m_bShowAreaDetail);
    EXPECT_EQ(SystemManage::GetMouseInput(), 0);
    dlg.reset();

    // Cancel puts the record back byte for byte.
    Active().m_PrmGeotext.Init();
    Active().m_PrmGeotext.m_nCalc = 1;
    sent.clear();
    Open();
    TypeRange(1, 10.0, 8.0, 0.0, 0.0, 3, 0.5, 1.0);
    dlg->OnGenerate();
    dlg->OnCancel();
    EXPECT_EQ(Closed(), 0);
    EXPECT_EQ(Stored(), before);

    // An OK that changed nothing is a Cancel.
    sent.clear();
    Open();
    EXPECT_TRUE(dlg->OnOK());
    EXPECT_EQ(Closed(), 0);
    EXPECT_EQ(Stored(), before);
}

// Delete over one end leaves no line, and reading the grid then makes both ends undefined, so
// that the deleted end does not come back when the stage is opened again.
TEST_F(GeotextHaitiTest, DeletingOneEndLeavesNeitherEnd) {
    Open();
    TypeRange(1, 10.0, 8.0, 0.0, 0.0, 2, 0.5, 1.0);
    ASSERT_TRUE(dlg->OnOK());
    ASSERT_EQ(Closed(), 1);
    dlg.reset();
    sent.clear();
    Open();
    CSpreadGrid* g = dlg->RangeGrid();
    ASSERT_EQ(GridGetText(g, 3, 1), L"0.000");
    g->SetActiveCell(3, 1);
    g->SetSelection(3, 1, 4, 1);
    QTest::keyClick(g, Qt::Key_Delete);
    EXPECT_EQ(GridGetText(g, 3, 1), L"");
    EXPECT_EQ(GridGetText(g, 4, 1), L"");
    EXPECT_EQ(GridGetText(g, 1, 1), L"10.000");
    EXPECT_EQ(GridGetText(g, 5, 1), L"");
    ASSERT_TRUE(dlg->OnOK());
    EXPECT_EQ(Closed(), 1);
    const CGeotextHaitiArea* area = Geotext().m_Areas.GetAt(0);
    EXPECT_FALSE(area->m_TopPoint.IsValid());
    EXPECT_FALSE(area->m_BottomPoint.IsValid());
    dlg.reset();
    Open();
    for (int col = 1; col <= 4; ++col)
        EXPECT_EQ(GridGetText(dlg->RangeGrid(), col, 1), L"") << col;
    dlg->OnCancel();
}

TEST_F(GeotextHaitiTest, CopyTexts) {
    Open();
    TypeRange(1, 10.0, 8.0, 0.0, 0.0, 2, 0.5, 1.0);
    dlg->OnGenerate();
    TypeSheet(8, 2, L"5");
    const std::wstring ranges = dlg->RangeCopyText();
    EXPECT_EQ(ranges.substr(0, ranges.find(L'\n') + 1),
              L"No. \t 上端点X(m) \t 上端点Y(m) \t 下端点X(m) \t 下端点Y(m) \t のり高(m) \t 地表線設定\t "
              L"基準点設定 \t "
              L"ジオテキスタイル段数(段) \t 1段目離れ(m) \t 標準縦間隔(m) \n");
    EXPECT_NE(ranges.find(L"範囲1\t10.000\t8.000\t0.000\t0.000\t8.000\t単線\t下端\t2\t0.50\t1.00\n"),
              std::wstring::npos);
    EXPECT_NE(ranges.find(L"範囲20\t\t\t\t\t\t単線\t下端\t\t\t\n"), std::wstring::npos);
    EXPECT_EQ(dlg->SheetCopyText(),
              L"No. \t 使用 \t のり面範囲 \t 基準点設定 \t 離れ(m) \t 縦間隔(m) \t 配置座標X(m) \t "
              L"配置座標Y(m) \t 敷設長(m) \n"
              L"1\t○\t範囲 1\t下端\t1.50\t1.00\t1.875\t1.500\t\n"
              L"2\t○\t範囲 1\t下端\t0.50\t-\t0.625\t0.500\t5.00\n");
}

TEST_F(GeotextHaitiTest, TheStageCommandOpensAndClosesIt) {
    stage.RunCommand(StageId::CMD_GENERAL_GEOTEXT_HAITI_OPEN, 0, nullptr);
    QWidget* found = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("6052") && w->isVisible()) found = w;
    ASSERT_NE(found, nullptr);
    const QByteArray dir = qgetenv("QUOR_GRAB_DIR");
    if (!dir.isEmpty()) found->grab().save(QString::fromUtf8(dir) + QStringLiteral("/geotext-haiti.png"));
    stage.RunCommand(StageId::CMD_GENERAL_GEOTEXT_HAITI_CLOSE, 0, nullptr);
    // The stage is deleted later: let that happen inside the test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace ccmdgeotexthaitidlgtest
