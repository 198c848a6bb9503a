// A long print or Word output as the engineer sees it: the progress window comes up with the page
// it is on, the main window keeps painting, and キャンセル stops the output at once, leaving no file
// and an earlier file of the name as it was; the program goes on, and an output let run reaches its
// last page. The window is told to come up at the first page so that short reports stand for long
// ones.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/model/CRefPrint.h"
#include "core/model/SystemManage.h"
#include "platform/CInsAll3.h"
#include "platform/PrintForm.h"
#include "stage/print/CCasePrintReport.h"
#include "stage/print/CPrintPreviewDlg.h"
#include "stage/print/CReportProgressDlg.h"
#include "stage/print/PrintReport.h"
#include "stage/print/ReportOutput.h"
#include "tests/core/reports/ReportSamples.h"
#include "tests/platform/PageEngineFixture.h"
#include "tests/platform/WriteFaults.h"
#include "tests/platform/qt/ToolRun.h"
#include "tests/stage/FakeUiService.h"
#include "tests/stage/print/PdfDialogAnswer.h"

namespace reportprogresstest {

// The progress window of an output, found as the engineer finds it: the window on the screen with
// the キャンセル button. Null while none is up.
QWidget* ShownProgress() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible()) continue;
        for (QPushButton* b : w->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("キャンセル") && w->findChild<QProgressBar*>() != nullptr)
                return w;
    }
    return nullptr;
}

// Stands for the program's main window: counts the paints it gets while a progress window is up.
class MainWindow : public QWidget {
public:
    int paintsUnderProgress = 0;
    MainWindow() {
        resize(200, 100);
        show();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (ShownProgress() != nullptr) ++paintsUnderProgress;
        QPainter(this).fillRect(rect(), Qt::white);
    }
};

// Looks at the progress window each time the output lets events through, as the engineer watches
// it: its title, the page lines and the bar; asks the main window to repaint; and clicks キャンセル
// when told to.
class ProgressWatch {
public:
    bool cancel = false;
    bool clicked = false;
    QStringList titles, pages;
    int bar = -1, barMaximum = -1;

    explicit ProgressWatch(MainWindow& main) : m_main(main) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Look(); });
        m_timer.start(0);
    }

private:
    void Look() {
        QWidget* window = ShownProgress();
        if (window == nullptr || clicked) return;
        if (!titles.contains(window->windowTitle())) titles << window->windowTitle();
        const QString page = window->findChild<QLabel*>()->text();
        if (pages.isEmpty() || pages.back() != page) pages << page;
        bar = window->findChild<QProgressBar*>()->value();
        barMaximum = window->findChild<QProgressBar*>()->maximum();
        m_main.update();
        // Looked at by eye: the window of each output as it first came up.
        if (!qEnvironmentVariableIsEmpty("QUOR_GRAB_DIR") && pages.size() == 2)
            window->grab().save(qEnvironmentVariable("QUOR_GRAB_DIR") + QStringLiteral("/ReportProgress-") +
                                window->windowTitle() + QStringLiteral(".png"));
        if (!cancel) return;
        for (QPushButton* b : window->findChildren<QPushButton*>())
            if (b->text() == QStringLiteral("キャンセル")) QTest::mouseClick(b, Qt::LeftButton);
        clicked = true;
    }
    MainWindow& m_main;
    QTimer m_timer;
};

QByteArray Bytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file the engineer had under the output's name before it.
QByteArray WriteEarlier(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return bytes;
}

QStringList FolderEntries(const QTemporaryDir& dir) {
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

const char* const kForm = R"(<form>
  <block id="0" lines="2"><label x="0" w="30" font="gothic">頁</label><slot n="1" x="30" w="100"/></block>
  <block id="1" lines="20"><figure name="浸潤線_" x="0" y="5" w="150" h="80"/></block>
</form>
)";

// Twelve pages (or as many as asked), each with its number and a figure; notes the pages whose
// figure was painted.
class TwelvePages : public IPrintReport {
public:
    int pages = 12;
    std::vector<std::wstring> texts;
    int figuresPainted = 0;
    std::function<void()> atSecondFigure;
    void Run(CInsAll3& engine) override {
        texts.assign(1000, std::wstring());
        engine.SetStart(&texts, engine.GetDefaultFormFolder());
        for (int i = 0; i < pages; ++i) {
            texts[1] = L"第" + std::to_wstring(i + 1) + L"頁";
            engine.SetPage(L"頁.gfm", 1, L"0");
            engine.SetPage(L"頁.gfm", 1, L"1");
            engine.SetReturn();
        }
        engine.SetEnd();
    }
    void PaintFigure(QPainter& painter, const CPageFigureBox& box, PageOutput) override {
        if (++figuresPainted == 2 && atSecondFigure) std::exchange(atSecondFigure, nullptr)();
        painter.fillRect(box.rect, Qt::blue);
    }
};

// Answers the file dialog with the path given; notes what the output's folder held each time a
// message came up.
class SaveAnswer : public FakeUiService {
public:
    QString path;
    QString folder;
    QList<QStringList> entriesAtBox;
    QString GetSaveFileName(QWidget*, const QString&, const QString&, const QString&,
                            const QString&) override {
        return path;
    }
    int MessageBox(QWidget* parent, const QString& text, const QString& caption, Icon icon,
                   Buttons buttons) override {
        entriesAtBox << QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                               QDir::Name);
        return FakeUiService::MessageBox(parent, text, caption, icon, buttons);
    }
};

class ReportProgress : public ::testing::Test {
protected:
    void SetUp() override {
        CReportProgressDlg::SetShowDelayForTesting(0);
        ui.folder = dir.path();
        SystemManage::SetSystemFolderForTesting(
            (settings.path() + QStringLiteral("/SystemData/")).toStdWString());
    }
    void TearDown() override {
        CReportProgressDlg::SetShowDelayForTesting(-1);
        SystemManage::SetSystemFolderForTesting(std::wstring());
        SetPrintFormFolderForTesting(std::wstring());
    }
    QTemporaryDir settings;
    QTemporaryDir dir;
    SaveAnswer ui;
    MainWindow main;
};

// The twelve pages printed to a PDF file whose name an earlier file of the engineer's has.
class PrintProgress : public ReportProgress {
protected:
    void SetUp() override {
        ReportProgress::SetUp();
        forms.Write(L"頁.gfm", kForm);
        SetPrintFormFolderForTesting(forms.Path());
        dialog.path = dir.filePath(QStringLiteral("帳票.pdf"));
        earlier = WriteEarlier(dialog.path, "%PDF-1.4 an earlier report of the engineer's");
    }
    FormFolder forms;
    TwelvePages report;
    PdfDialogAnswer dialog;
    QByteArray earlier;
};

TEST_F(PrintProgress, AStoppedPrintLeavesNoPdfAndTheNextOneRunsToItsLastPage) {
    {
        ProgressWatch watch(main);
        watch.cancel = true;
        EXPECT_FALSE(PrintReportJob(nullptr, report, false));
        ASSERT_TRUE(watch.clicked);
        EXPECT_EQ(watch.titles, QStringList{QStringLiteral("印刷中")});
        EXPECT_EQ(watch.pages, QStringList{QStringLiteral("ページ 1 / 12")});
    }
    // The click came while the first page was shown: no further page was drawn.
    EXPECT_EQ(report.figuresPainted, 1);
    EXPECT_EQ(FolderEntries(dir), QStringList{QStringLiteral("帳票.pdf")});
    EXPECT_EQ(Bytes(dialog.path), earlier);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("印刷を中止しました。"));
    EXPECT_EQ(ui.entriesAtBox[0], QStringList{QStringLiteral("帳票.pdf")})
        << "the part was gone before the message";
    EXPECT_EQ(ui.boxes[0].caption, QStringLiteral("クオル"));
    EXPECT_EQ(ui.boxes[0].icon, IUiService::Icon::Information);
    EXPECT_EQ(ShownProgress(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // The program goes on: the same print again, let run, replaces the earlier file whole.
    report.figuresPainted = 0;
    ProgressWatch watch(main);
    ASSERT_TRUE(PrintReportJob(nullptr, report, false));
    EXPECT_EQ(report.figuresPainted, 12);
    ASSERT_FALSE(watch.pages.isEmpty());
    EXPECT_EQ(watch.pages.back(), QStringLiteral("ページ 12 / 12"));
    EXPECT_EQ(watch.bar, 12);
    EXPECT_EQ(watch.barMaximum, 12);
    EXPECT_GT(main.paintsUnderProgress, 0);
    EXPECT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(FolderEntries(dir), QStringList{QStringLiteral("帳票.pdf")});
    EXPECT_TRUE(Bytes(dialog.path).startsWith("%PDF"));
    const QString info = tool_run::RunTool(QStringLiteral("pdfinfo"), {dialog.path}, 30);
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+12\\n")))) << info.toStdString();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Pages chosen past the report's end print nothing: the print fails, and the file the engineer
// had under that name stays as it was, with nothing left beside it.
TEST_F(PrintProgress, AFailedPrintLeavesTheEarlierPdfAsItWas) {
    dialog.fromPage = 20;
    dialog.toPage = 30;
    EXPECT_FALSE(PrintReportJob(nullptr, report, false));
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("Failed to Print."));
    EXPECT_EQ(FolderEntries(dir), QStringList{QStringLiteral("帳票.pdf")});
    EXPECT_EQ(Bytes(dialog.path), earlier);
}

// Targets of the output's name in `dir` that cannot be written (write_faults::MakeRefusals).
struct Refusal {
    QString path;
    QString message;
};
QList<Refusal> Refusals(const QTemporaryDir& dir, const QString& name) {
    QList<Refusal> refusals;
    for (const write_faults::Refusal& r :
         write_faults::MakeRefusals(QFile::encodeName(dir.path()).toStdString(), name.toStdString()))
        refusals.push_back({QFile::decodeName(r.path.c_str()), QString::fromStdWString(r.Message())});
    return refusals;
}

// The output was refused with one error naming the file and why; its folder is as it was.
void ExpectRefused(const SaveAnswer& ui, const Refusal& r, const QTemporaryDir& dir,
                   const QStringList& before) {
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, r.message);
    EXPECT_EQ(ui.boxes[0].icon, IUiService::Icon::Error);
    EXPECT_EQ(FolderEntries(dir), before);
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("読み取り専用"))).isEmpty());
}

// A PDF that cannot be written is refused before the first page: no page is printed, the progress
// window never comes up, and the message names the file and why.
TEST_F(PrintProgress, APdfThatCannotBeWrittenIsRefusedBeforeTheFirstPage) {
    for (const Refusal& r : Refusals(dir, QStringLiteral("帳票.pdf"))) {
        SCOPED_TRACE(r.path.toStdString());
        const QStringList before = FolderEntries(dir);
        dialog.path = r.path;
        ui.boxes.clear();
        report.figuresPainted = 0;
        ProgressWatch watch(main);
        {
            write_faults::AsOrdinaryUser user;
            EXPECT_FALSE(PrintReportJob(nullptr, report, false));
        }
        EXPECT_EQ(report.figuresPainted, 0);
        EXPECT_TRUE(watch.titles.isEmpty()) << "the progress window came up";
        ExpectRefused(ui, r, dir, before);
    }
    EXPECT_EQ(Bytes(dir.filePath(QStringLiteral("帳票.pdf"))), earlier);
}

// The disk fills part-way through the PDF: the message names the file, the earlier file stays as it
// was, and nothing of the new one is left, not even while the message is up.
TEST_F(PrintProgress, APdfThatFailsPartWayKeepsTheEarlierFile) {
    // The whole PDF's size, printed elsewhere: the disk fills early, or midway, when Qt's engine
    // then refuses the next page.
    report.pages = 60;
    QTemporaryDir elsewhere;
    const QString target = dialog.path;
    dialog.path = elsewhere.filePath(QStringLiteral("帳票.pdf"));
    ASSERT_TRUE(PrintReportJob(nullptr, report, false));
    const qint64 whole = QFileInfo(dialog.path).size();
    dialog.path = target;
    ASSERT_GT(whole, 2 * 4096);
    for (const qint64 room : {qint64{4096}, whole / 2}) {
        SCOPED_TRACE(room);
        ui.boxes.clear();
        ui.entriesAtBox.clear();
        {
            write_faults::FileSizeLimit limit(static_cast<rlim_t>(room));
            EXPECT_FALSE(PrintReportJob(nullptr, report, false));
        }
        ASSERT_EQ(ui.boxes.size(), 1);
        EXPECT_EQ(ui.boxes[0].text,
                  QStringLiteral("「") + dialog.path +
                      QStringLiteral("」を書き込めません。ファイルを最後まで書き込めませんでした。"));
        EXPECT_EQ(ui.boxes[0].icon, IUiService::Icon::Error);
        EXPECT_EQ(ui.entriesAtBox[0], QStringList{QStringLiteral("帳票.pdf")});
        EXPECT_EQ(FolderEntries(dir), QStringList{QStringLiteral("帳票.pdf")});
        EXPECT_EQ(Bytes(dialog.path), earlier);
    }
}

// The PDF's folder goes away while it prints: the message names the file and why.
TEST_F(PrintProgress, APdfWhoseFolderGoesAwayIsNamedWithTheReason) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("報告")));
    dialog.path = dir.filePath(QStringLiteral("報告/帳票.pdf"));
    report.atSecondFigure = [&] { QDir(dir.filePath(QStringLiteral("報告"))).removeRecursively(); };
    EXPECT_FALSE(PrintReportJob(nullptr, report, false));
    EXPECT_EQ(report.figuresPainted, 12);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("「") + dialog.path +
                                    QStringLiteral("」を書き込めません。フォルダーがありません。"));
    EXPECT_EQ(FolderEntries(dir), QStringList{QStringLiteral("帳票.pdf")});
}

// The homogeneous sample, calculated, with every item of the calculation report chosen: the
// engineer opens the preview, reads its page count and asks there for the Word output.
class WordProgress : public ReportProgress {
protected:
    void SetUp() override {
        ReportProgress::SetUp();
        ASSERT_TRUE(report_samples::LoadSample(core, report_samples::kBodies[0]));
        core.m_Reg.m_RefPrint.m_nReportKind = 3;
        SystemManage::SetLastWordFile(std::wstring());
    }
    // The preview's page count; the Word figures rendered as its Word button does.
    int PreviewForWord() {
        CCasePrintReport report(*core.m_CaseArray.GetActiveCase(), core.m_Reg);
        CPrintPreviewDlg preview(report, core.m_Reg.m_RefPrint);
        if (!preview.StartPreview()) return 0;
        const QString count = preview.findChild<QLabel*>(QStringLiteral("3173"))->text();
        ui.answer = IUiService::AnswerYes;
        preview.findChild<QPushButton*>(QStringLiteral("3112"))->click();
        ui.answer = IUiService::AnswerOk;
        ui.boxes.clear();
        return count.mid(2).toInt();  // "/ N"
    }
    CManageCore core;
};

TEST_F(WordProgress, AStoppedWordOutputLeavesNoFileAndTheNextOneRunsToItsLastPage) {
    const int pages = PreviewForWord();
    ASSERT_GT(pages, 20);  // a calculation report of many chapters
    ui.path = dir.filePath(QStringLiteral("計算書.docx"));
    const QByteArray earlier = WriteEarlier(ui.path, "an earlier Word file of the engineer's");
    {
        ProgressWatch watch(main);
        watch.cancel = true;
        EXPECT_EQ(ExportActiveCaseWord(nullptr, core, dir.path()), 0);
        ASSERT_TRUE(watch.clicked);
        EXPECT_EQ(watch.titles, QStringList{QStringLiteral("Word 出力中")});
        EXPECT_EQ(watch.pages, QStringList{QStringLiteral("ページ 1 / %1").arg(pages)});
    }
    EXPECT_EQ(FolderEntries(dir), QStringList{QStringLiteral("計算書.docx")});
    EXPECT_EQ(Bytes(ui.path), earlier);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("Word 出力を中止しました。"));
    EXPECT_EQ(ui.entriesAtBox.back(), QStringList{QStringLiteral("計算書.docx")});
    EXPECT_EQ(ui.boxes[0].caption, QStringLiteral("クオル"));
    EXPECT_EQ(ui.boxes[0].icon, IUiService::Icon::Information);
    // Not remembered, and the pictures are gone with the stopped run.
    EXPECT_TRUE(SystemManage::GetLastWordFile().empty());
    const CCase& c = *core.m_CaseArray.GetActiveCase();
    for (const auto& figure : c.m_Figures)
        EXPECT_TRUE(figure.empty());
    EXPECT_EQ(c.m_nWordPageTotal, 0);
    EXPECT_EQ(ShownProgress(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    // The program goes on: the preview again, and the output let run replaces the earlier file.
    EXPECT_EQ(PreviewForWord(), pages);
    ui.boxes.clear();
    ProgressWatch watch(main);
    EXPECT_NE(ExportActiveCaseWord(nullptr, core, dir.path()), 0);
    ASSERT_GE(watch.pages.size(), 2);
    EXPECT_EQ(watch.pages.back(), QStringLiteral("ページ %1 / %1").arg(pages));
    EXPECT_EQ(watch.bar, pages);
    EXPECT_EQ(watch.barMaximum, pages);
    EXPECT_GT(main.paintsUnderProgress, 0);
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("Word 出力しました"));
    EXPECT_EQ(FolderEntries(dir), QStringList{QStringLiteral("計算書.docx")});
    EXPECT_TRUE(Bytes(ui.path).startsWith("PK"));  // a zip package, not the earlier bytes
    EXPECT_EQ(SystemManage::GetLastWordFile(), ui.path.toStdWString());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A Word file that cannot be written is refused before the report runs: the progress window never
// comes up and the message names the file and why.
TEST_F(WordProgress, AWordFileThatCannotBeWrittenIsRefusedBeforeTheReportRuns) {
    ASSERT_GT(PreviewForWord(), 20);
    for (const Refusal& r : Refusals(dir, QStringLiteral("計算書.docx"))) {
        SCOPED_TRACE(r.path.toStdString());
        const QStringList before = FolderEntries(dir);
        ui.path = r.path;
        ui.boxes.clear();
        ProgressWatch watch(main);
        {
            write_faults::AsOrdinaryUser user;
            EXPECT_EQ(ExportActiveCaseWord(nullptr, core, dir.path()), 0);
        }
        EXPECT_TRUE(watch.titles.isEmpty()) << "the progress window came up";
        ExpectRefused(ui, r, dir, before);
        EXPECT_TRUE(SystemManage::GetLastWordFile().empty());
    }
}

}  // namespace reportprogresstest
