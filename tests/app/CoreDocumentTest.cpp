/*
 * Tests the document on the real calculation core. A saved file that is read back and written
 * again gives the same bytes, the case pane marks the cases that hold data, and the shown pattern
 * and click targets follow the active case. A started program runs on that core. SaveDialogWatch
 * stands in for the UI service to show where the Word export's save dialog starts.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include "app/AppTestSupport.h"
#include "app/CoreDocument.h"
#include "app/DocumentFile.h"
#include "app/MainFrame.h"
#include "app/Messages.h"
#include "app/Panes.h"
#include "core/base/TextHelpers.h"
#include "core/case/CCase.h"
#include "core/case/CDocumentFile.h"
#include "core/model/SystemManage.h"
#include "stage/controls/CExpButton.h"
#include "stage/controls/UiService.h"

namespace coredocumenttest {

std::string ReadBytes(const std::wstring& path) {
    std::string bytes;
    // A failed read is reported as a test failure, but the function still returns whatever was
    // read, which may be empty.
    EXPECT_TRUE(ReadWholeFile(ToFsPath(path), bytes));
    return bytes;
}

CSpBlock Rectangle(double x1, double y1, double x2, double y2) {
    CSpBlock b;
    // The outline is closed: it has five points, the last repeating the first, in the order
    // (x1,y1), (x2,y1), (x2,y2), (x1,y2).
    for (CDPoint p : {CDPoint(x1, y1), CDPoint(x2, y1), CDPoint(x2, y2), CDPoint(x1, y2), CDPoint(x1, y1)})
        b.m_outline.AddNew(p);
    return b;
}

// Case 1 named with its site, case 4 on the fill-dam standard and active.
void FillSample(CCoreDocument& doc) {
    CCase* first = doc.Core().m_CaseArray.GetCase(0);
    first->m_PrmJobsite.m_strSite = L"東ため池";
    first->m_PrmJobsite.m_strLine = L"No.3";
    first->m_PrmJobsite.m_strCase = L"上流側 No.1";
    CCase* fourth = doc.Core().m_CaseArray.GetCase(3);
    fourth->m_PrmJobsite.m_strCase = L"ケース４";
    fourth->m_PrmReference.m_nStandard = CPrmReference::STANDARD_FILLDAM;
    // Case indices are 0-based here, so these calls mark the first and fourth cases as used before
    // the fourth becomes active.
    doc.UpdateCaseUsed(0);
    doc.UpdateCaseUsed(3);
    doc.SetActiveIndex(3);
}

TEST(CoreDocument, SavedAndOpenedGivesTheSameBytes) {
    QTemporaryDir dir;
    const auto path = [&](const char* name) { return (dir.path() + '/' + name).toStdWString(); };
    CCoreDocument doc;
    FillSample(doc);
    EXPECT_TRUE(doc.IsCaseUsed(0));
    EXPECT_TRUE(doc.IsCaseUsed(3));
    EXPECT_FALSE(doc.IsCaseUsed(1));

    std::wstring message;
    ASSERT_TRUE(WriteDocumentFile(doc, path("a.quo3"), &message));
    const std::string bytes = ReadBytes(path("a.quo3"));
    // The program's writer and the core's own give the same file.
    ASSERT_TRUE(CDocumentFile::Write(doc.Core(), path("core.quo3"), message));
    EXPECT_EQ(ReadBytes(path("core.quo3")), bytes);

    DocumentReadResult read = ReadDocumentFile(doc, path("a.quo3"), nullptr);
    ASSERT_EQ(read.status, DocumentReadResult::Loaded);
    // The file reads back as version 37 with no message, and the document it yields is handed to a
    // fresh CCoreDocument.
    EXPECT_EQ(read.version, 37);
    EXPECT_TRUE(read.message.empty());
    CCoreDocument open;
    open.TakeDocument(*read.document);
    EXPECT_EQ(open.GetActiveIndex(), 3);
    EXPECT_EQ(open.GetCaseTitle(0), L"上流側 No.1");
    EXPECT_EQ(open.GetCaseTitle(3), L"ケース４");
    // The standard comes from the active case, the fourth, which FillSample set to the fill-dam
    // standard; it reads as 2.
    EXPECT_EQ(open.GetDesignStandard(), 2);
    EXPECT_TRUE(open.IsCaseUsed(0));
    EXPECT_FALSE(open.IsCaseUsed(1));
    open.SetActiveIndex(0);
    EXPECT_EQ(open.GetSiteName(), L"東ため池");
    EXPECT_EQ(open.GetLineName(), L"No.3");
    open.SetActiveIndex(3);
    ASSERT_TRUE(WriteDocumentFile(open, path("b.quo3"), &message));
    EXPECT_EQ(ReadBytes(path("b.quo3")), bytes);
    // There are 20 cases, so index 20 is out of range: the call throws and the active index stays
    // 3.
    EXPECT_THROW(open.SetActiveIndex(20), std::out_of_range);
    EXPECT_EQ(open.GetActiveIndex(), 3);
}

TEST(CoreDocument, CasePaneShowsTheRealCases) {
    CPaneCaseDlg pane(nullptr, {}, {});
    CCoreDocument doc;
    CCase* seventh = doc.Core().m_CaseArray.GetCase(6);
    seventh->m_nUse = 1;  // a flag without data does not hold
    doc.Core().m_CaseArray.GetCase(2)->m_PrmJobsite.m_strCase = L"下流側";
    doc.Core().m_CaseArray.GetCase(4)->m_PrmReference.m_nTerrainModel =
        CPrmReference::MODEL_SIMPLE;  // new cases are detailed
    // After these calls, the bare flag of case 7 reads 0. Only case 3, which has a title, and case
    // 5, whose terrain model differs from the default, count as used.
    pane.SetCaseTitles(doc);
    pane.MarkUsedCases(doc);
    EXPECT_EQ(pane.GetCaseButton(2)->text(), QStringLiteral("3: 下流側"));
    EXPECT_EQ(pane.GetCaseButton(0)->text(), QStringLiteral("1: "));
    for (int i = 0; i < 20; ++i) {
        const bool used = i == 2 || i == 4;
        EXPECT_EQ(pane.GetCaseButton(i)->hot, used) << i;
        EXPECT_EQ(doc.IsCaseUsed(i), used) << i;
        EXPECT_EQ(doc.Core().m_CaseArray.GetCase(i)->m_nUse, used ? 1 : 0) << i;
    }
}

TEST(CoreDocument, PatternAndDoubleClickTargetsFollowTheCase) {
    CCoreDocument doc;
    doc.SetActiveIndex(1);
    CCase* c = doc.Core().m_CaseArray.GetCase(1);
    c->m_PrmReference.m_nStandard = CPrmReference::STANDARD_BASIN;
    // One call writes the pattern to the active case's calculation and result settings and to the
    // view condition, which also takes the case's standard; the basin standard reads there as 1.
    doc.SetShownPattern(3);
    EXPECT_EQ(c->m_PrmCalc.m_nShowPattern, 3);
    EXPECT_EQ(c->m_PrmResult.m_ShowKey.pattern, 3);
    EXPECT_EQ(doc.Core().m_Reg.m_ViewCondition.m_nStandard, 1);
    EXPECT_EQ(doc.Core().m_Reg.m_ViewCondition.m_nPattern, 3);
    c->m_PrmResult.m_nShowTab = 2;
    // Restoring takes the pattern from the case's shown tab, 2 here, and passes it on to the view
    // condition.
    doc.RestoreShownPattern();
    EXPECT_EQ(doc.GetShownPattern(), 2);
    EXPECT_EQ(doc.Core().m_Reg.m_ViewCondition.m_nPattern, 2);

    // An improvement region counts only while improvement is in use.
    const CSpBlock region = Rectangle(0, 0, 10, 5);
    c->m_PrmSoilImprove.m_Regions.AddBlock(&region);
    EXPECT_FALSE(doc.IsInImproveRegion(CDPoint(5, 2)));
    c->m_PrmSoilImprove.m_nUse = 1;
    EXPECT_TRUE(doc.IsInImproveRegion(CDPoint(5, 2)));
    EXPECT_FALSE(doc.IsInImproveRegion(CDPoint(12, 2)));

    // Only the adopted fill of a side answers, downstream as side 2.
    CResultBank fill;
    fill.m_nValid = 1;
    fill.m_block = Rectangle(20, 0, 30, 4);
    c->m_ResultBank[1].Add(&fill);
    // Adding the fill does not adopt it: until m_nSelect is 0, a point inside the fill gives side
    // 0.
    EXPECT_EQ(doc.GetBankSideAt(CDPoint(25, 2)), 0);
    c->m_ResultBank[1].m_nSelect = 0;
    EXPECT_EQ(doc.GetBankSideAt(CDPoint(25, 2)), 2);
    EXPECT_EQ(doc.GetBankSideAt(CDPoint(35, 2)), 0);
    EXPECT_EQ(doc.GetBankSideAt(CDPoint(5, 2)), 0);
}

TEST(CoreDocument, TheProgramStartsOnTheRealCore) {
    ResetTestProfile();
    ScriptedDialogs dialogs;
    QuorAppOptions options;
    options.startWaitMs = 0;
    options.dialogs = &dialogs;
    CQuorApp app(std::move(options));
    // The options carry no core here, and the cast shows that the program runs on a CCoreDocument.
    ASSERT_TRUE(app.InitInstance({QStringLiteral("Quor"), QStringLiteral("-nologo")}));
    auto* doc = dynamic_cast<CCoreDocument*>(&app.GetManageCore());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->Core().m_CaseArray.GetSize(), 20);
    EXPECT_EQ(doc->GetActiveIndex(), 0);
    EXPECT_FALSE(doc->IsModify());
    EXPECT_TRUE(dialogs.messages.empty());
}

// Answers the stage's file dialogs with a cancel and notes where the save dialog started.
class SaveDialogWatch : public IUiService {
public:
    QString asked;
    // The watch is the UI service for its lifetime and puts the previous service back when it is
    // destroyed.
    SaveDialogWatch() : m_previous(&GetUiService()) { SetUiService(this); }
    ~SaveDialogWatch() override { SetUiService(m_previous); }
    int MessageBox(QWidget*, const QString&, const QString&, Icon, Buttons) override { return AnswerOk; }
    bool ChooseColor(QWidget*, const QColor&, QColor&) override { return false; }
    QString GetOpenFileName(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString GetSaveFileName(QWidget*, const QString&, const QString& path, const QString&,
                            const QString&) override {
        // Records the proposed path and answers with an empty name, as a cancel.
        asked = path;
        return {};
    }
    bool OpenExternal(const QString&) override { return false; }

private:
    IUiService* m_previous;
};

// The first Word file of a document is offered beside the document, not in the program's folder.
TEST(CoreDocument, TheWordDialogStartsBesideTheOpenDocument) {
    ResetTestProfile();
    // The last Word file is cleared so the dialog has no earlier file to start from, and it is put
    // back at the end.
    const std::wstring lastWord = SystemManage::GetLastWordFile();
    SystemManage::SetLastWordFile(std::wstring());
    ScriptedDialogs dialogs;
    QuorAppOptions options;
    options.startWaitMs = 0;
    options.dialogs = &dialogs;
    CQuorApp app(std::move(options));
    ASSERT_TRUE(app.InitInstance({QStringLiteral("Quor"), QStringLiteral("-nologo")}));
    CMainFrame* frame = app.GetMainFrame();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("北ため池.quo3"));
    // Saving and then reopening makes the temporary file the open document, whose folder the
    // dialog is expected to start in.
    ASSERT_TRUE(frame->SaveDocument(path.toStdWString()));
    ASSERT_TRUE(frame->OpenFile(path.toStdWString()));

    SaveDialogWatch watch;
    EXPECT_EQ(frame->SendMessage(UM_WORD_EXPORT), 0);
    EXPECT_EQ(QFileInfo(watch.asked).absolutePath(), dir.path());
    SystemManage::SetLastWordFile(lastWord);
}

}  // namespace coredocumenttest
