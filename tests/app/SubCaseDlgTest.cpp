/*
 * Tests the case info dialog and the case copy dialog against a document whose first three cases
 * are filled in by the fixture. Changes are checked by serialising each case to bytes before and
 * after, which lets a reject be checked as a byte-for-byte restore. User answers, file choices and
 * message boxes go through ScriptedDialogs, whose okAnswers are used in order and whose questions
 * and messages are recorded. Frame messages go to a lambda that only records their ids.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>

#include "app/AppTestSupport.h"
#include "app/CoreDocument.h"
#include "app/DocumentFile.h"
#include "app/SubCaseCopyDlg.h"
#include "app/SubCaseInfoDlg.h"
#include "core/case/CCase.h"
#include "core/model/SystemManage.h"
#include "platform/Archive.h"
#include "stage/controls/CExpButton.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"

namespace subcasedlgtest {

std::vector<uint8_t> StoredCase(const CCase* c) {
    CArchive ar;
    // A case is compared as its whole serialised body at the current document version, so any
    // field the dialogs touch shows up as a difference.
    c->Store(ar, kDocumentVersion);
    return ar.GetBuffer();
}

std::vector<std::vector<uint8_t>> StoredCases(const CCaseArray& cases) {
    std::vector<std::vector<uint8_t>> all;
    for (int i = 0; i < cases.GetSize(); ++i)
        all.push_back(StoredCase(cases.GetCase(i)));
    return all;
}

// One calculated circle on the upstream slope.
void GiveResult(CCase* c) {
    // Adds one centre at (0, 20) on mesh 0 with a single circle: FS 1.5, R 150, T 100 in slot
    // [0][0]. That is enough for IsExistResult on mesh 0 to be true.
    CRepPointArray* centre = c->m_PrmResult.m_Mesh[0].AddCenter(CDPoint(0.0, 20.0));
    CRepPoint* circle = centre->SetRepPointData(nullptr);
    circle->values[CRepPoint::VALUE_FS][0][0] = 1.5;
    circle->values[CRepPoint::VALUE_R][0][0] = 150.0;
    circle->values[CRepPoint::VALUE_T][0][0] = 100.0;
}

class SubCaseDlgTest : public ::testing::Test {
protected:
    void SetUp() override {
        doc = std::make_unique<CCoreDocument>();
        doc->InitCore();
        CCaseArray& cases = doc->Core().m_CaseArray;
        const wchar_t* names[] = {L"上流 No.1", L"下流 No.1", L"上流 No.2"};
        for (int i = 0; i < 3; ++i) {
            CCase* c = cases.GetCase(i);
            c->m_PrmJobsite.m_strSite = L"東ため池";
            c->m_PrmJobsite.m_strLine = L"No." + std::to_wstring(i + 1);
            c->m_PrmJobsite.m_strCase = names[i];
            // Case 1 uses the detail terrain model and cases 0 and 2 use the simple one, so the
            // model column has both texts to show.
            c->m_PrmReference.m_nTerrainModel =
                i == 1 ? CPrmReference::MODEL_DETAIL : CPrmReference::MODEL_SIMPLE;
            doc->UpdateCaseUsed(i);
        }
        // Case 1 becomes active. The modified flags are cleared afterwards so that each test sees
        // only the changes the dialogs make.
        cases.SetActiveID(1);
        for (int i = 0; i < cases.GetSize(); ++i)
            cases.GetCase(i)->ResetModify();
    }
    CCaseArray& Cases() { return doc->Core().m_CaseArray; }

    std::unique_ptr<CCoreDocument> doc;
    ScriptedDialogs dialogs;
    std::vector<int> sent;
    // Records each message id and always answers 0.
    MessageSender send = [this](int m, uintptr_t, intptr_t) {
        sent.push_back(m);
        return intptr_t{0};
    };
};

TEST_F(SubCaseDlgTest, InfoFillsRenamesAndOnlyMarksWhatChanged) {
    GiveResult(Cases().GetCase(2));
    CSubCaseInfoDlg dlg(nullptr, &Cases(), dialogs, send);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("ケース情報"));
    EXPECT_EQ(sent, std::vector<int>{UM_STATUS_TEXT});
    CSpreadGrid* grid = dlg.GetGrid();
    // Grid rows are one-based, so active case 1 is row 2. The columns used are 2 for line, 3 for
    // case name, 4 for model, 5 for result and 6 for the check mark.
    EXPECT_EQ(grid->GetActiveRow(), 2);  // the active case
    EXPECT_EQ(GridGetText(grid, 3, 1), L"上流 No.1");
    EXPECT_EQ(GridGetText(grid, 2, 3), L"No.3");
    EXPECT_EQ(GridGetText(grid, 4, 1), L"簡易");
    EXPECT_EQ(GridGetText(grid, 4, 2), L"詳細");
    grid->Col = 4;
    grid->Row = 2;
    // The detail model text in row 2 is drawn in purple.
    EXPECT_EQ(grid->GetForeColor(), QColor(176, 80, 255));
    EXPECT_EQ(GridGetText(grid, 5, 1), L"-");
    // Calculated but short of its results: OUT in red.
    EXPECT_EQ(GridGetText(grid, 5, 3), L"OUT");
    grid->Col = 5;
    grid->Row = 3;
    EXPECT_EQ(grid->GetForeColor(), QColor(255, 0, 0));
    // Row 1 has no results, and its result cell is locked.
    grid->Row = 1;
    EXPECT_TRUE(grid->GetLock());

    // An edit is read back trimmed; only that case is marked.
    GridSetText(grid, 3, 1, L"  上流 No.1 改 ");
    // Only accept writes the grid back: leading and trailing spaces are trimmed, only case 0
    // changes, and the active index stays 1.
    dlg.accept();
    EXPECT_EQ(Cases().GetCase(0)->m_PrmJobsite.m_strCase, L"上流 No.1 改");
    EXPECT_TRUE(Cases().GetCase(0)->IsModify());
    for (int i = 1; i < CCaseArray::CASE_COUNT; ++i)
        EXPECT_FALSE(Cases().GetCase(i)->IsModify()) << i;
    EXPECT_EQ(dlg.GetActivateIndex(), 1);
}

TEST_F(SubCaseDlgTest, InfoMovesCasesWithTheirMarksAndCancelPutsAllBack) {
    const auto before = StoredCases(Cases());
    CCase* second = Cases().GetCase(1);
    CSubCaseInfoDlg dlg(nullptr, &Cases(), dialogs, send);
    CSpreadGrid* grid = dlg.GetGrid();
    // Checks the mark on row 2, which is case 1 and also the active case.
    GridSetCheck(grid, 6, 2, 1);
    dlg.MoveUp();
    // The case object itself changed places, and its mark went with it.
    EXPECT_EQ(Cases().GetCase(0), second);
    EXPECT_EQ(GridGetText(grid, 3, 1), L"下流 No.1");
    grid->Col = 6;
    grid->Row = 1;
    EXPECT_EQ(grid->GetValue(), L"1");
    grid->Row = 2;
    EXPECT_EQ(grid->GetValue(), L"0");
    // Both the active row and the check mark follow the moved case object. Both swapped positions
    // are flagged as modified, and Up is disabled at the top.
    EXPECT_EQ(grid->GetActiveRow(), 1);
    EXPECT_FALSE(dlg.GetUpButton()->isEnabled());
    EXPECT_TRUE(Cases().GetCase(0)->IsModify());
    EXPECT_TRUE(Cases().GetCase(1)->IsModify());
    // The first row goes no higher.
    dlg.MoveUp();
    EXPECT_EQ(Cases().GetCase(0), second);
    dlg.MoveDown();
    dlg.MoveDown();
    // Two moves down take the case from index 0 to index 2.
    EXPECT_EQ(Cases().GetCase(2), second);

    dlg.reject();
    // Cancel restores every case to its serialised state from before the dialog opened.
    EXPECT_EQ(StoredCases(Cases()), before);
    EXPECT_EQ(Cases().GetCase(1)->m_PrmJobsite.m_strCase, L"下流 No.1");
}

TEST_F(SubCaseDlgTest, InfoDeletesResultsOfCheckedCasesOnlyAfterAsking) {
    GiveResult(Cases().GetCase(2));
    CSubCaseInfoDlg dlg(nullptr, &Cases(), dialogs, send);
    CSpreadGrid* grid = dlg.GetGrid();
    // A checked case without results: nothing asked, nothing changed.
    GridSetCheck(grid, 6, 1, 1);
    // Row 1 has no results, so nothing is asked and nothing is cleared.
    dlg.DeleteResults();
    EXPECT_TRUE(dialogs.questions.empty());
    // With results: asked; Cancel keeps them, OK clears them.
    GridSetCheck(grid, 6, 3, 1);
    // okAnswers are used in order: the first question is answered Cancel and the next one OK.
    dialogs.okAnswers = {false, true};
    dlg.DeleteResults();
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0],
              QStringLiteral("チェックをつけたケースの計算結果を\nクリアしてよろしいですか？"));
    EXPECT_TRUE(Cases().GetCase(2)->m_PrmResult.m_Mesh[0].IsExistResult());
    dlg.DeleteResults();
    EXPECT_FALSE(Cases().GetCase(2)->m_PrmResult.m_Mesh[0].IsExistResult());
    EXPECT_EQ(GridGetText(grid, 5, 3), L"-");
    // Cancel brings the results back.
    dlg.reject();
    // The cleared results were held only by the dialog until accept, so reject restores them.
    EXPECT_TRUE(Cases().GetCase(2)->m_PrmResult.m_Mesh[0].IsExistResult());
}

TEST_F(SubCaseDlgTest, CopyWithinTheDocumentAsksBeforeOverwritingAndCancelRestores) {
    const auto before = StoredCases(Cases());
    CSubCaseCopyDlg dlg(nullptr, &doc->Core(), *doc, dialogs, send);
    // The lists hold all 20 cases. Entries read as a right-aligned one-based number followed by
    // the name, so case 0 shows as " 1: ...".
    EXPECT_EQ(dlg.GetSourceList()->count(), 20);
    EXPECT_EQ(dlg.GetSourceList()->item(0)->text(), QStringLiteral(" 1: 上流 No.1"));
    EXPECT_EQ(dlg.GetSourceList()->currentRow(), 1);  // the active case
    EXPECT_EQ(dlg.GetTargetList()->currentRow(), 0);

    // Onto itself: nothing.
    dlg.SelectSource(1);
    dlg.SelectTarget(1);
    dlg.CopyCase();
    // Source and target are the same case, so nothing is copied and the last target stays -1.
    EXPECT_EQ(dlg.GetLastTarget(), -1);
    // Onto an empty case: no question.
    dlg.SelectTarget(5);
    // Case 5 is unused, so the copy goes ahead without a question and the target list entry is
    // renamed.
    dlg.CopyCase();
    EXPECT_TRUE(dialogs.questions.empty());
    EXPECT_EQ(Cases().GetCase(5)->m_PrmJobsite.m_strCase, L"下流 No.1");
    EXPECT_EQ(dlg.GetTargetList()->item(5)->text(), QStringLiteral(" 6: 下流 No.1"));
    // Onto a case in use: asked; Cancel keeps it.
    dlg.SelectTarget(0);
    // Case 0 is in use, so a question is asked; Cancel leaves the name unchanged and the next
    // call, answered OK, overwrites it.
    dialogs.okAnswers = {false, true};
    dlg.CopyCase();
    ASSERT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(dialogs.questions[0],
              QStringLiteral("コピー先にはデータが存在しますが、\n上書きしてもよろしいですか？"));
    EXPECT_EQ(Cases().GetCase(0)->m_PrmJobsite.m_strCase, L"上流 No.1");
    dlg.CopyCase();
    EXPECT_EQ(Cases().GetCase(0)->m_PrmJobsite.m_strCase, L"下流 No.1");
    EXPECT_EQ(dlg.GetLastTarget(), 0);

    dlg.reject();
    // Even after two copies, reject puts all cases back byte for byte.
    EXPECT_EQ(StoredCases(Cases()), before);
}

TEST_F(SubCaseDlgTest, CopyFromAnotherFileKeepsTheRoundingAndRefusesNewerFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Another document whose case 3 is named, with its own rounding, written as version 36.
    CCoreDocument other;
    other.InitCore();
    other.Core().m_CaseArray.GetCase(2)->m_PrmJobsite.m_strCase = L"他ファイルのケース";
    other.UpdateCaseUsed(2);
    other.Core().m_CaseArray.m_Rounding.m_nEnableRound = 1;
    const QString older = dir.filePath(QStringLiteral("older.quo3"));
    {
        CArchive ar;
        // The header is a magic string followed by a version. The first file says 36; the second
        // says 38 over a body stored as 37, and that header version is what the dialog refuses.
        ar << std::wstring(kDocumentMagic) << int32_t{36};
        other.StoreCore(ar, 36);
        ASSERT_TRUE(ar.SaveToFile(older.toStdString()));
    }
    const QString newer = dir.filePath(QStringLiteral("newer.quo3"));
    {
        CArchive ar;
        ar << std::wstring(kDocumentMagic) << int32_t{38};
        other.StoreCore(ar, 37);
        ASSERT_TRUE(ar.SaveToFile(newer.toStdString()));
    }
    // The rounding in SystemManage is global. Turning it off shows whether reading or copying a
    // file whose case array has rounding on would change it.
    CRounding rounding = SystemManage::GetRounding();
    rounding.m_nEnableRound = 0;
    SystemManage::SetRounding(rounding);

    CSubCaseCopyDlg dlg(nullptr, &doc->Core(), *doc, dialogs, send);
    dialogs.openPaths = {newer};
    dlg.ReadFile();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("このファイルでは対応できません。"));
    EXPECT_FALSE(dlg.IsSourceFromFile());
    // The dialog offers the current files only, from the folder of the last document or Sample.
    EXPECT_EQ(dialogs.filters.back(), QStringLiteral("クオル Ver3 ファイル (*.quo3)|*.quo3||"));
    // The open dialog is given a folder path ending in a slash.
    EXPECT_TRUE(dialogs.folders.back().endsWith(QLatin1Char('/')));

    dialogs.openPaths = {older};
    dlg.ReadFile();
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].text,
              QStringLiteral("他ファイルからのケースコピーを行う場合、設定の確認と再計算を行ってください。"));
    EXPECT_TRUE(dlg.IsSourceFromFile());
    EXPECT_EQ(dlg.GetPathEdit()->text(), older);
    EXPECT_EQ(dlg.GetSourceList()->item(2)->text(), QStringLiteral(" 3: 他ファイルのケース"));
    // Once a file is read, the source list shows the file's cases while the target list still
    // shows the document's own cases.
    EXPECT_EQ(dlg.GetTargetList()->item(2)->text(), QStringLiteral(" 3: 上流 No.2"));
    EXPECT_EQ(SystemManage::GetRounding().m_nEnableRound, 0);

    // Case 3 of the file onto case 3 of the document copies.
    dlg.SelectSource(2);
    dlg.SelectTarget(2);
    // Document case 3 is in use, so the copy asks first; the single OK answer lets it proceed.
    dialogs.okAnswers = {true};
    dlg.CopyCase();
    EXPECT_EQ(Cases().GetCase(2)->m_PrmJobsite.m_strCase, L"他ファイルのケース");
    // Neither reading nor copying changed the global rounding.
    EXPECT_EQ(SystemManage::GetRounding().m_nEnableRound, 0);
}

TEST_F(SubCaseDlgTest, PreviewPaintsTheSectionInItsFrame) {
    CCase* c = Cases().GetCase(0);
    // The grid range of 0..100 by 0..40 gives the extent that the block outline is drawn in.
    c->m_PrmGrid.m_dXmin = 0;
    c->m_PrmGrid.m_dXmax = 100;
    c->m_PrmGrid.m_dYmin = 0;
    c->m_PrmGrid.m_dYmax = 40;
    CSpBlock block;
    // The first point is repeated so the outline is closed.
    for (CDPoint p : {CDPoint(10, 5), CDPoint(90, 5), CDPoint(60, 30), CDPoint(40, 30), CDPoint(10, 5)})
        block.m_outline.AddNew(p);
    c->m_Danmen.m_blocks.AddBlock(&block);
    const QImage image = CSubCaseCopyDlg::RenderPreview(c, &doc->Core().m_Reg, QSize(200, 120));
    // The opposite corners of the 200 by 120 image belong to the grey frame.
    EXPECT_EQ(image.pixelColor(0, 0), QColor(128, 128, 128));
    EXPECT_EQ(image.pixelColor(199, 119), QColor(128, 128, 128));
    int marked = 0;
    for (int y = 1; y < 119; ++y)
        for (int x = 1; x < 199; ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white)) ++marked;
    EXPECT_GT(marked, 100);
    // Without a case or settings, the preview is a blank white image.
    EXPECT_EQ(CSubCaseCopyDlg::RenderPreview(nullptr, nullptr, QSize(20, 20)).pixelColor(10, 10),
              QColor(Qt::white));
}

}  // namespace subcasedlgtest
