// The two print selection dialogs: what they write into the print selection, when they refuse,
// and what they ask of the main window after the preview.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>

#include "core/case/CCase.h"
#include "core/model/SystemManage.h"
#include "platform/CInsAll3.h"
#include "stage/print/CPrintEntryDlg.h"
#include "stage/print/CPrintResultEntryDlg.h"
#include "stage/print/PrintReport.h"
#include "tests/stage/FakeUiService.h"
#include "tests/stage/results/ResultStageFixture.h"

namespace cprintselectiondlgtest {

template <class T>
T* Find(QWidget& dlg, int id) {
    return dlg.findChild<T*>(QString::number(id));
}

struct PrintSelection : ::testing::Test {
    result_stage::ReferenceDocument doc{2, 2};
    FakeUiService ui;
    std::vector<int> sent;
    int previews = 0;
    bool previewOk = true;
    bool previewWord = false;
    CRefPrint savedDefault;
    QTemporaryDir settings;

    void SetUp() override {
        savedDefault = SystemManage::GetRefPrint();
        // The settings file is written into a folder of the test's own.
        SystemManage::SetSystemFolderForTesting(
            (settings.path() + QStringLiteral("/SystemData/")).toStdWString());
        doc.theCase->SendDataInputToResult();
        SetPrintPreviewRunner([this](CManageCore&, CCase&, QWidget*, bool& word) {
            ++previews;
            word = previewWord;
            return previewOk;
        });
    }
    void TearDown() override {
        SetPrintPreviewRunner({});
        SystemManage::SetSystemFolderForTesting(std::wstring());
        SystemManage::SetRefPrint(savedDefault);
    }
    CRefPrint& Print() { return doc.core.m_Reg.m_RefPrint; }
    PrintMessageSender Sender() {
        return [this](int m, uintptr_t, intptr_t) -> intptr_t {
            sent.push_back(m);
            return 0;
        };
    }
    static void Click(QTableWidgetItem* cell) {
        cell->setCheckState(cell->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
};

TEST_F(PrintSelection, TheReportSelectionWritesItsSlotsAndRunsThePreview) {
    Print().Default();
    Print().m_nReportKind = 1;
    CPrintResultEntryDlg dlg(&doc.core, doc.theCase.get(), 1, 3, Sender());
    EXPECT_EQ(dlg.GetReportKind(), 1);
    EXPECT_FALSE(Find<QCheckBox>(dlg, 3184)->isEnabled());  // chapters only for 計算書
    EXPECT_FALSE(dlg.CaseGrid()->isEnabled());
    EXPECT_TRUE(dlg.CaseGrid()->isVisible() || !dlg.isVisible());
    EXPECT_EQ(dlg.CaseGrid()->objectName(), QStringLiteral("3165"));

    Find<QRadioButton>(dlg, 3171)->click();  // 計算書
    EXPECT_TRUE(Find<QCheckBox>(dlg, 3184)->isEnabled());
    EXPECT_TRUE(dlg.CaseGrid()->isEnabled());
    Find<QPushButton>(dlg, 3176)->click();         // 全OFF
    Find<QCheckBox>(dlg, 3190)->setChecked(true);  // 各検討ケースの安全率: slot 10
    Click(dlg.CaseGrid()->item(2, 4));             // pattern 2, downstream, earthquake
    Click(dlg.LiquidGrid()->item(0, 1));           // liquefaction pattern 4, upstream
    dlg.accept();
    EXPECT_EQ(Print().m_nReportKind, 3);
    EXPECT_EQ(Print().m_nSliceDetail, 0);
    for (int i = 3; i <= 16; ++i)
        EXPECT_EQ(Print().Get(i), i == 10 ? 1 : 0) << i;
    for (int i = 17; i <= 80; ++i)
        EXPECT_EQ(Print().Get(i), i == 17 + 8 + 2 + 1 || i == 17 + 16 + 1 ? 1 : 0) << i;
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(sent, std::vector<int>{PrintMessage::UM_PRINT});
    // The case has the selection, the side and the chosen circle; it is the default now.
    EXPECT_EQ(doc.theCase->m_pPrintReg, &doc.core.m_Reg);
    EXPECT_EQ(doc.theCase->m_nPrintSide, 1);
    EXPECT_EQ(doc.theCase->m_nPrintCircle, 2);
    EXPECT_EQ(SystemManage::GetRefPrint().m_nItemOption[7], 1);
    // Word from the preview asks for the Word export; a closed preview asks nothing.
    previewWord = true;
    dlg.accept();
    previewOk = false;
    dlg.accept();
    EXPECT_EQ(sent, (std::vector<int>{PrintMessage::UM_PRINT, PrintMessage::UM_WORD_EXPORT}));
}

TEST_F(PrintSelection, NothingToPrintIsRefusedAndTheDialogStays) {
    Print().Default();
    Print().m_nReportKind = 3;
    CPrintResultEntryDlg dlg(&doc.core, doc.theCase.get(), 0, 0, Sender());
    Find<QPushButton>(dlg, 3176)->click();
    // Only the circle list and the geotextile checks: they do not count.
    Find<QCheckBox>(dlg, 3172)->setChecked(true);
    Find<QCheckBox>(dlg, 3233)->setChecked(true);
    Find<QCheckBox>(dlg, 3234)->setChecked(true);
    dlg.accept();
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("印刷する項目がありません。"));
    EXPECT_EQ(previews, 0);
    EXPECT_TRUE(dlg.IsNoItem());
    // The bentonite check counts only while it is enabled (not for this homogeneous body).
    Find<QCheckBox>(dlg, 3196)->setChecked(true);
    dlg.accept();
    EXPECT_EQ(ui.boxes.size(), 2);
    // Sections without a chosen case are refused; the report and the simple report never are.
    Find<QRadioButton>(dlg, 3170)->click();
    dlg.accept();
    EXPECT_EQ(ui.boxes.size(), 3);
    EXPECT_TRUE(dlg.IsNoCase());
    Find<QRadioButton>(dlg, 3173)->click();
    dlg.accept();
    Find<QRadioButton>(dlg, 3174)->click();
    dlg.accept();
    EXPECT_EQ(ui.boxes.size(), 3);
    EXPECT_EQ(previews, 2);
}

TEST_F(PrintSelection, CaseButtonsNeverSetALockedCell) {
    Print().Default();
    Print().m_nReportKind = 0;
    // Pattern 1 does not search the downstream slope; the liquefaction pattern has no earthquake.
    doc.theCase->m_PrmResult.m_Calc.GetPattern(0, 1)->m_nLower = 0;
    doc.theCase->m_PrmResult.m_Calc.GetPattern(0, 4)->m_nUpper = 0;
    Print().Set(17 + 4 + 2, 1);  // a stored choice of a locked cell is not shown
    CPrintResultEntryDlg dlg(&doc.core, doc.theCase.get(), 0, 0, Sender());
    QTableWidget* grid = dlg.CaseGrid();
    EXPECT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(grid->item(1, 3)->checkState(), Qt::Unchecked);
    EXPECT_EQ(grid->item(1, 3)->flags() & Qt::ItemIsUserCheckable, 0);
    Find<QPushButton>(dlg, 3237)->click();                                 // 全ON (常時)
    EXPECT_EQ(dlg.LiquidGrid()->item(0, 2)->checkState(), Qt::Unchecked);  // left alone
    Find<QPushButton>(dlg, 3238)->click();                                 // 全ON (地震)
    for (int r = 0; r < 4; ++r)
        for (int col = 1; col <= 4; ++col)
            EXPECT_EQ(grid->item(r, col)->checkState() == Qt::Checked, !(r == 1 && col >= 3)) << r << col;
    EXPECT_EQ(dlg.LiquidGrid()->item(0, 1)->checkState(), Qt::Unchecked);  // locked
    EXPECT_EQ(dlg.LiquidGrid()->item(0, 2)->checkState(), Qt::Checked);
    dlg.accept();
    EXPECT_EQ(Print().Get(17 + 4 + 2), 0);  // stored as not chosen
    EXPECT_EQ(Print().Get(17 + 16 + 2 + 1), 1);
    EXPECT_EQ(Print().Get(17 + 16 + 1), 0);
    Find<QPushButton>(dlg, 3168)->click();  // 全OFF
    dlg.accept();
    EXPECT_TRUE(dlg.IsNoCase());
    ASSERT_EQ(ui.boxes.size(), 1);
}

TEST_F(PrintSelection, StandardOneShowsItsGridAndCaption) {
    doc.theCase->m_PrmResult.m_Reference.m_nStandard = 1;
    Print().m_nReportKind = 3;
    CPrintResultEntryDlg dlg(&doc.core, doc.theCase.get(), 0, 0, Sender());
    EXPECT_EQ(dlg.CaseGrid()->objectName(), QStringLiteral("3166"));
    EXPECT_EQ(dlg.CaseGrid()->rowCount(), 3);
    EXPECT_EQ(Find<QCheckBox>(dlg, 3187)->text(), QStringLiteral("浸透量の検討 (建設満水時) *"));
}

TEST_F(PrintSelection, TheSliceSelectionSwitchesToTheSliceMode) {
    Print().Default();
    Print().m_nReportKind = 3;
    CPrintEntryDlg dlg(&doc.core, doc.theCase.get(), 0, 1, Sender());
    // No surcharge loads: both load tables stay off, also after 全ON.
    EXPECT_FALSE(dlg.Box(2)->isEnabled());
    EXPECT_FALSE(dlg.Box(3)->isEnabled());
    EXPECT_FALSE(dlg.Box(4)->isEnabled());  // not the liquefaction pattern
    Find<QPushButton>(dlg, 3237)->click();
    Find<QPushButton>(dlg, 3238)->click();
    EXPECT_FALSE(dlg.Box(2)->isChecked());
    EXPECT_FALSE(dlg.Box(3)->isChecked());
    dlg.accept();
    EXPECT_EQ(Print().m_nSliceDetail, 1);
    const int expected[9] = {1, 1, 0, 0, 0, 1, 1, 1, 1};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(Print().Get(81 + i), expected[i]) << i;
    EXPECT_EQ(sent, std::vector<int>{PrintMessage::UM_PRINT});
    EXPECT_EQ(doc.theCase->m_nPrintCircle, 0);
    Find<QPushButton>(dlg, 3168)->click();
    dlg.accept();
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("印刷する項目がありません。"));
    EXPECT_EQ(previews, 1);
}

TEST_F(PrintSelection, TheLiquefactionPatternOffersOnlyTheEarthquakeTables) {
    Print().Default();
    for (int i = 81; i <= 89; ++i)
        Print().Set(i, 1);
    doc.theCase->m_PrmResult.m_ShowKey.pattern = 4;
    CPrintEntryDlg dlg(&doc.core, doc.theCase.get(), 1, 1, Sender());
    EXPECT_TRUE(dlg.IsLiquidMode());
    EXPECT_EQ(dlg.Box(1)->text(), QStringLiteral("集計表(液状化時)"));
    EXPECT_FALSE(dlg.Box(0)->isEnabled());
    EXPECT_FALSE(dlg.Box(0)->isChecked());  // the earlier choice is not shown
    EXPECT_TRUE(dlg.Box(4)->isChecked());
    EXPECT_FALSE(Find<QPushButton>(dlg, 3237)->isEnabled());
    dlg.StoreSelection();
    EXPECT_EQ(Print().Get(81), 0);
    EXPECT_EQ(Print().Get(85), 1);
}

// A report whose run left out a chapter: the preview still lays it out and says what is missing.
class PartReport : public IPrintReport {
public:
    void Run(CInsAll3& engine) override {
        engine.SetStart(nullptr, engine.GetDefaultFormFolder());
        engine.SetPage(L"Gyokan.gfm", 1, L"1");
        engine.SetEnd();
    }
    std::vector<std::wstring> RunMessages() const override {
        return {L"「SliceInfoPrint」を出力できませんでした。"};
    }
};

TEST(PrintReportLayout, WhatTheRunLeftOutIsShownAndTheRestStands) {
    FakeUiService ui;
    PartReport report;
    CInsAll3 engine;
    ASSERT_TRUE(LayoutPrintReport(nullptr, report, engine, false));
    EXPECT_EQ(engine.GetPageCount(), 1);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].icon, IUiService::Icon::Warning);
    EXPECT_TRUE(ui.boxes[0].text.contains(QStringLiteral("SliceInfoPrint")));
}

}  // namespace cprintselectiondlgtest
