// The main window's side of the report: the Word file asked for and written with the rendered
// pictures, and the case's report in the page engine with the orientation its chapters marked.
#include "stage/print/ReportOutput.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/model/SystemManage.h"
#include "platform/CInsAll3.h"
#include "platform/RecordingWord.h"
#include "platform/WordComponent.h"
#include "stage/print/CCasePrintReport.h"
#include "tests/stage/FakeUiService.h"

namespace reportoutputtest {

bool Busy() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
}

class SaveAnswer : public FakeUiService {
public:
    QString answer;
    QString asked;
    QString suffix;
    std::vector<bool> busyAsking;  // the wait cursor was up while a dialog or message showed
    QString GetSaveFileName(QWidget*, const QString&, const QString& path, const QString&,
                            const QString& defaultSuffix) override {
        busyAsking.push_back(Busy());
        asked = path;
        suffix = defaultSuffix;
        return answer;
    }
    int MessageBox(QWidget* parent, const QString& text, const QString& caption, Icon icon,
                   Buttons buttons) override {
        busyAsking.push_back(Busy());
        return FakeUiService::MessageBox(parent, text, caption, icon, buttons);
    }
};

// A Word component that notes whether the wait cursor was up at each block and at the save.
std::vector<bool> g_busyWriting;
class CursorWord : public CRecordingWord {
public:
    void OutputBlock(const std::wstring& name) override {
        g_busyWriting.push_back(Busy());
        CRecordingWord::OutputBlock(name);
    }
    int32_t SaveDocument(const std::wstring& path) override {
        g_busyWriting.push_back(Busy());
        return CRecordingWord::SaveDocument(path);
    }
};
std::unique_ptr<T_Word> MakeCursorWord() {
    return std::make_unique<CursorWord>();
}

struct ReportOutput : ::testing::Test {
    CManageCore core;
    SaveAnswer ui;
    std::wstring savedWord;
    QTemporaryDir settings;
    void SetUp() override {
        core.InitCore();
        core.m_Reg.Default();
        savedWord = SystemManage::GetLastWordFile();
        // The settings file is written into a folder of the test's own.
        SystemManage::SetSystemFolderForTesting(
            (settings.path() + QStringLiteral("/SystemData/")).toStdWString());
        CCase* c = core.m_CaseArray.GetActiveCase();
        c->m_nUse = 1;
        c->m_PrmJobsite.m_strCase = L"検討断面A";
        c->SetPrintFlag(&core.m_Reg, 0, 0);
        c->m_Figures[0] = {1, 2, 3};
    }
    void TearDown() override {
        SystemManage::SetLastWordFile(savedWord);
        SystemManage::SetSystemFolderForTesting(std::wstring());
    }
    CCase& Case() { return *core.m_CaseArray.GetActiveCase(); }
};

TEST_F(ReportOutput, CancellingTheFileDialogFreesThePictures) {
    EXPECT_EQ(ExportActiveCaseWord(nullptr, core, QString()), 0);
    EXPECT_TRUE(ui.asked.endsWith(QStringLiteral("/検討断面A.docx")));
    EXPECT_TRUE(Case().m_Figures[0].empty());
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(ReportOutput, TheWordFileIsWrittenRememberedAndAnnounced) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ui.answer = dir.filePath(QStringLiteral("報告.docx"));  // the dialog added the extension
    core.m_Reg.m_RefPrint.m_nReportKind = 2;
    EXPECT_NE(ExportActiveCaseWord(nullptr, core, QString()), 0);
    EXPECT_EQ(ui.suffix, QStringLiteral("docx"));
    const QString written = dir.filePath(QStringLiteral("報告.docx"));
    EXPECT_TRUE(QFile::exists(written));
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("Word 出力しました"));
    EXPECT_EQ(SystemManage::GetLastWordFile(), written.toStdWString());
    EXPECT_TRUE(Case().m_Figures[0].empty());
    // The next dialog starts in that folder.
    ui.answer.clear();
    ExportActiveCaseWord(nullptr, core, QString());
    EXPECT_TRUE(ui.asked.startsWith(dir.path()));
}

// Before any Word file was written the dialog starts beside the open document, else in the home
// folder; a last Word file whose folder is gone counts as none. Never the program's folder.
TEST_F(ReportOutput, TheWordDialogStartsBesideTheDocumentBeforeAnyWordFile) {
    QTemporaryDir documents;
    ASSERT_TRUE(documents.isValid());
    SystemManage::SetLastWordFile(std::wstring());
    ExportActiveCaseWord(nullptr, core, documents.path());
    EXPECT_EQ(ui.asked, documents.path() + QStringLiteral("/検討断面A.docx"));

    ExportActiveCaseWord(nullptr, core, QString());
    EXPECT_EQ(ui.asked, QDir::homePath() + QStringLiteral("/検討断面A.docx"));

    {
        QTemporaryDir gone;
        SystemManage::SetLastWordFile(gone.filePath(QStringLiteral("前回.docx")).toStdWString());
    }
    ExportActiveCaseWord(nullptr, core, documents.path());
    EXPECT_EQ(ui.asked, documents.path() + QStringLiteral("/検討断面A.docx"));
    EXPECT_TRUE(ui.boxes.isEmpty());
}

// The Word file of a large search holds thousands of pages: it is written under the wait cursor,
// while the file dialog and the message after it are not.
TEST_F(ReportOutput, TheWordFileIsWrittenUnderTheWaitCursor) {
    QTemporaryDir dir;
    ui.answer = dir.filePath(QStringLiteral("報告.docx"));
    core.m_Reg.m_RefPrint.m_nReportKind = 2;
    g_busyWriting.clear();
    CCase::SetWordFactory(&MakeCursorWord);
    const int written = ExportActiveCaseWord(nullptr, core, QString());
    CCase::SetWordFactory(nullptr);
    EXPECT_NE(written, 0);
    ASSERT_GE(g_busyWriting.size(), 2u);
    for (bool busy : g_busyWriting)
        EXPECT_TRUE(busy);
    EXPECT_EQ(ui.busyAsking, (std::vector<bool>{false, false}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ReportOutput, AnUnwritableFileSaysSo) {
    QTemporaryDir dir;
    ui.answer = dir.filePath(QStringLiteral("無い/報告.docx"));
    EXPECT_EQ(ExportActiveCaseWord(nullptr, core, QString()), 0);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].icon, IUiService::Icon::Error);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("「") + ui.answer +
                                    QStringLiteral("」を書き込めません。フォルダーがありません。"));
}

TEST_F(ReportOutput, TheCaseReportLaysOutThroughTheCaseAndLetsGoOfTheEngine) {
    CCasePrintReport report(Case(), core.m_Reg);
    CInsAll3 engine;
    ASSERT_TRUE(engine.BeginPrinting());
    core.m_Reg.m_RefPrint.m_nReportKind = 3;
    report.Run(engine);
    // The run is complete with the chapters' pages, and the case holds no engine afterwards.
    EXPECT_TRUE(engine.IsEnded());
    EXPECT_GT(engine.GetPageCount(), 0);
    EXPECT_EQ(Case().m_pInsAll, nullptr);
    EXPECT_TRUE(Case().m_PrintStr.empty());
    EXPECT_TRUE(report.RunMessages().empty());
    EXPECT_EQ(report.JobTitle(), QStringLiteral("検討断面A"));
}

}  // namespace reportoutputtest
