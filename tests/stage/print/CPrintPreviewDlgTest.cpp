/*
 * Tests the print preview dialog and the print job, first against a small report and then against
 * reports of sample cases. TestReport writes two form blocks into the engine for each page and
 * records the figures it paints, its Word renders and whether the wait cursor was up at each step.
 * The fixture writes the test form to a temporary folder and points the form and system folders at
 * temporary places before each test. Each test builds CPrintPreviewDlg from the report and a
 * CRefPrint, then calls StartPreview or Run before it reads any widget. The PDF tests depend on
 * PdfDialogAnswer to answer the print dialog and on the pdftotext tool to read the text back.
 */
#include "stage/print/CPrintPreviewDlg.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/embankment/CPrmDam.h"
#include "core/embankment/SectionFrame.h"
#include "core/model/CDanmenTikei.h"
#include "core/model/CPrmReference.h"
#include "core/model/CRefPrint.h"
#include "core/model/CReg.h"
#include "core/model/SystemManage.h"
#include "core/stability/CGeotextHaitiArea.h"
#include "core/stability/CPrmGeotext.h"
#include "platform/CInsAll3.h"
#include "platform/RecordingDevice.h"
#include "stage/controls/CExpEdit.h"
#include "stage/print/CCasePrintReport.h"
#include "stage/print/PreviewFit.h"
#include "stage/print/PrintReport.h"
#include "tests/platform/PageEngineFixture.h"
#include "tests/stage/FakeUiService.h"
#include "tests/stage/print/PdfDialogAnswer.h"
#include "tools/samples/SampleDocuments.h"

namespace cprintpreviewdlgtest {

// The page text that Run writes to texts[1] lands in slot n="1", because the PDF test reads "第1頁"
// back. The figure in block 1 is the box that the engine names per page.
const char* const kForm = R"(<form>
  <block id="0" lines="2"><label x="0" w="30" font="gothic">頁</label><slot n="1" x="30" w="100"/></block>
  <block id="1" lines="20"><figure name="浸潤線_" x="0" y="5" w="150" h="80"/></block>
</form>
)";

// A report of `pages` pages, each with its number in slot 1 and a seepage figure.
class TestReport : public IPrintReport {
public:
    // The failure test sets this to 0 and the one-page test sets it to 1.
    int pages = 3;
    // The name under which SetUp writes kForm. The "missing form" case renames it so that the
    // engine cannot find the form.
    std::wstring form = L"試験.gfm";
    // Run passes the address of this vector to SetStart, so it lives in the report and not in Run.
    // Index 1 carries the page text.
    std::vector<std::wstring> texts;
    // One entry per painted figure box. The preview paints only the page on screen, while printing
    // paints every page.
    std::vector<std::wstring> figures;
    int wordRenders = 0;
    // Whether the program showed the wait cursor while each step ran, in order.
    std::vector<bool> busyInRun, busyInFigures, busyInWord;

    // True only when an override cursor exists and it is the wait cursor; a plain arrow override
    // does not count.
    static bool Busy() {
        const QCursor* cursor = QGuiApplication::overrideCursor();
        return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
    }
    // Every call records the cursor state first, so the preview's layout and each printing layout
    // add one entry each to busyInRun.
    void Run(CInsAll3& engine) override {
        busyInRun.push_back(Busy());
        // Reassigning the vector wipes the previous run's text, so a second run after the preview
        // starts from blank slots.
        texts.assign(1000, std::wstring());
        engine.SetStart(&texts, engine.GetDefaultFormFolder());
        for (int i = 0; i < pages; ++i) {
            texts[1] = L"第" + std::to_wstring(i + 1) + L"頁";
            engine.SetPage(form, 1, L"0");
            engine.SetPage(form, 1, L"1");
            // The extent is the zero-based page index, so page 2's box is named "浸潤線_1", as the
            // paint test expects.
            engine.SetGraphNameExtent(L"浸潤線_", std::to_wstring(i));
            engine.SetReturn();
        }
        engine.SetEnd();
    }
    // Filling the box in solid blue lets the paint test find the figure by its pixel colour.
    void PaintFigure(QPainter& painter, const CPageFigureBox& box, PageOutput) override {
        figures.push_back(box.name);
        busyInFigures.push_back(Busy());
        painter.fillRect(box.rect, Qt::blue);
    }
    void RenderWordFigures() override {
        ++wordRenders;
        busyInWord.push_back(Busy());
    }
    // The PDF test expects the print dialog's document name to equal this title.
    QString JobTitle() const override { return QStringLiteral("ケース1"); }
};

class PrintPreviewTest : public ::testing::Test {
protected:
    // The form is written before any dialog exists, because StartPreview reads it through the form
    // folder. print.Default() gives every test the same starting print settings.
    void SetUp() override {
        forms.Write(L"試験.gfm", kForm);
        SetPrintFormFolderForTesting(forms.Path());
        SystemManage::SetSystemFolderForTesting(
            (settings.path() + QStringLiteral("/SystemData/")).toStdWString());
        print.Default();
    }
    // Runs after every test, even a failed one, and before the fixture's temporary folders are
    // destroyed.
    void TearDown() override {
        SetPrintFormFolderForTesting(std::wstring());
        SystemManage::SetSystemFolderForTesting(std::wstring());
    }
    // findChild returns null when no child carries that object name, and the tests dereference the
    // result at once.
    template <class T>
    static T* Find(QWidget& dlg, const char* id) {
        return dlg.findChild<T*>(QString::fromLatin1(id));
    }
    FormFolder forms;
    QTemporaryDir settings;
    // The tests read the message boxes it records from ui.boxes and choose its reply through
    // ui.answer.
    FakeUiService ui;
    TestReport report;
    CRefPrint print;
};

// On page one of three, the back button "3114" is off and the forward button "3113" is on. No
// message box may appear.
TEST_F(PrintPreviewTest, OpensOnPageOneWithTheCountAndButtons) {
    CPrintPreviewDlg dlg(report, print);
    ASSERT_TRUE(dlg.StartPreview());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("印刷プレビュー"));
    EXPECT_EQ(dlg.GetPageCount(), 3);
    EXPECT_EQ(Find<QLabel>(dlg, "3173")->text(), QStringLiteral("/ 3"));
    EXPECT_EQ(Find<CExpEdit>(dlg, "3174")->text(), QStringLiteral("1"));
    EXPECT_EQ(Find<QPushButton>(dlg, "3114")->text(), QStringLiteral("＜"));
    EXPECT_EQ(Find<QPushButton>(dlg, "3113")->text(), QStringLiteral("＞"));
    EXPECT_FALSE(Find<QPushButton>(dlg, "3114")->isEnabled());
    EXPECT_TRUE(Find<QPushButton>(dlg, "3113")->isEnabled());
    EXPECT_EQ(Find<QCheckBox>(dlg, "3117")->text(), QStringLiteral("左上にページ番号を表示する"));
    EXPECT_EQ(dlg.GetEngine()->GetSafetyBreaks(), 0);
    EXPECT_TRUE(ui.boxes.isEmpty());
}

// Two forward clicks from page 1 reach page 3, the last page, which turns forward off.
TEST_F(PrintPreviewTest, PagingByButtonsAndByThePageBox) {
    CPrintPreviewDlg dlg(report, print);
    ASSERT_TRUE(dlg.StartPreview());
    dlg.show();
    auto* forward = Find<QPushButton>(dlg, "3113");
    auto* back = Find<QPushButton>(dlg, "3114");
    forward->click();
    forward->click();
    EXPECT_EQ(dlg.GetPage(), 3);
    EXPECT_FALSE(forward->isEnabled());
    EXPECT_TRUE(back->isEnabled());
    back->click();
    EXPECT_EQ(dlg.GetPage(), 2);
    EXPECT_EQ(Find<CExpEdit>(dlg, "3174")->text(), QStringLiteral("2"));

    // Typing a page and leaving the box shows it; an empty box keeps the page.
    auto* edit = Find<CExpEdit>(dlg, "3174");
    struct Entry {
        const char* text;
        int page;
    };
    // The empty entry checks that a cleared box leaves the page at 3 rather than jumping to a
    // page.
    for (const Entry& e : {Entry{"3", 3}, Entry{"", 3}, Entry{"1", 1}}) {
        // The box takes focus first so that moving focus to "3115" afterwards gives it a
        // focus-out, which is when the typed page is applied.
        edit->setFocus();
        QApplication::processEvents();
        edit->selectAll();
        // Select-all followed by Delete leaves the box empty.
        if (*e.text == '\0')
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, QString::fromLatin1(e.text));
        Find<QPushButton>(dlg, "3115")->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(dlg.GetPage(), e.page) << e.text;
    }
    // The box ends up showing the last page applied.
    EXPECT_EQ(edit->text(), QStringLiteral("1"));
}

// With one page there is no page before or after, so neither button is enabled.
TEST_F(PrintPreviewTest, OnePageReportHasBothPageButtonsOff) {
    report.pages = 1;
    CPrintPreviewDlg dlg(report, print);
    ASSERT_TRUE(dlg.StartPreview());
    EXPECT_FALSE(Find<QPushButton>(dlg, "3113")->isEnabled());
    EXPECT_FALSE(Find<QPushButton>(dlg, "3114")->isEnabled());
}

TEST_F(PrintPreviewTest, ZoomStepsByAQuarterUpToEightAndBack) {
    CPrintPreviewDlg dlg(report, print);
    ASSERT_TRUE(dlg.StartPreview());
    auto* in = Find<QPushButton>(dlg, "3115");
    double expected = 1.0;
    // After nine steps the zoom is 1.25^9 ≈ 7.4506, still under 8, so the zoom-in button stays on.
    for (int step = 1; step <= 9; ++step) {
        in->click();
        expected *= 1.25;
        EXPECT_DOUBLE_EQ(dlg.GetZoom(), expected) << step;
        EXPECT_TRUE(in->isEnabled()) << step;
    }
    EXPECT_NEAR(dlg.GetZoom(), 7.4506, 1e-4);
    // 7.4506 × 1.25 ≈ 9.31 is over the cap, so the zoom stops at exactly 8.0.
    in->click();  // the tenth step is capped
    EXPECT_EQ(dlg.GetZoom(), 8.0);
    EXPECT_FALSE(in->isEnabled());  // no further step
    // "3116" resets both the zoom to 1 and the pan to the origin, and enables zoom-in again.
    Find<QPushButton>(dlg, "3116")->click();
    EXPECT_EQ(dlg.GetZoom(), 1.0);
    EXPECT_EQ(dlg.GetPan(), QPoint());
    EXPECT_TRUE(in->isEnabled());

    // The wheel: forward by 1.25, backward by 0.8 and never below 1.
    dlg.show();
    QWidget* area = Find<QWidget>(dlg, "3118");
    // An angle delta of 120 is one wheel notch; the pixel delta stays empty.
    auto wheel = [&](int delta) {
        QWheelEvent event(QPointF(10, 10), area->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(area, &event);
    };
    wheel(120);
    EXPECT_DOUBLE_EQ(dlg.GetZoom(), 1.25);
    wheel(-120);
    EXPECT_DOUBLE_EQ(dlg.GetZoom(), 1.0);
    // 1.0 × 0.8 = 0.8 is under the floor, so the zoom stays at 1.0.
    wheel(-120);
    EXPECT_DOUBLE_EQ(dlg.GetZoom(), 1.0);

    // Dragging pans by the mouse's movement.
    QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseMove(area, QPoint(130, 90));
    QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, QPoint(130, 90));
    // Pressing at (100, 100) and releasing at (130, 90) pans by the difference, (130 − 100, 90 −
    // 100).
    EXPECT_EQ(dlg.GetPan(), QPoint(30, -10));
    Find<QPushButton>(dlg, "3116")->click();
    EXPECT_EQ(dlg.GetPan(), QPoint());
}

// FitPreviewPage is a pure function taking the area rectangle, the paper size, the zoom and the
// pan. In case 1, ext x = 16838 × 500 / 700 ≈ 12027; adding a 300-unit border on each side gives
// 12627 and 16838 + 600 = 17438. The x origin is −(300 + 60) and the y origin is +(0 + 300), with
// the viewport's y running negative. In case 3, the margin (29466 − 11906) / 2 = 8780, plus 300,
// gives the y origin 9080.
TEST(PreviewFit, PaperIsFittedWithABorderAsWorkedByHand) {
    struct Case {
        int right, bottom, w, h;
        double zoom;
        int panX, panY;
        PreviewFit fit;
    };
    const Case cases[] = {
        // Height decides: N = 16838 / 700 > O = 11906 / 500; ext x = 12027, margin (12027 - 11906) / 2.
        {500, 700, 11906, 16838, 1.0, 0, 0, {-360, 300, 12627, 17438, 500, -700}},
        // Zoom 2 and a pan of (10, -5): 20 / 2 logical units a pixel.
        {500, 700, 11906, 16838, 2.0, 10, -5, {-430, 250, 6613, 9019, 500, -700}},
        // Width decides (landscape paper in a tall area): ext y = 700 * 16838 / 400 = 29466.
        {400, 700, 16838, 11906, 1.0, 0, 0, {-300, 9080, 17438, 30066, 400, -700}},
    };
    for (const Case& c : cases) {
        const PreviewFit f = FitPreviewPage(0, 0, c.right, c.bottom, c.w, c.h, c.zoom, c.panX, c.panY);
        EXPECT_EQ(f.windowOrgX, c.fit.windowOrgX);
        EXPECT_EQ(f.windowOrgY, c.fit.windowOrgY);
        EXPECT_EQ(f.windowExtX, c.fit.windowExtX);
        EXPECT_EQ(f.windowExtY, c.fit.windowExtY);
        EXPECT_EQ(f.viewportExtX, c.fit.viewportExtX);
        EXPECT_EQ(f.viewportExtY, c.fit.viewportExtY);
    }
    // 7.9 × 1.25 = 9.875 is capped at 8, and 1.1 × 0.8 = 0.88 is raised to 1.
    EXPECT_EQ(PreviewZoomIn(7.9), 8.0);
    EXPECT_EQ(PreviewZoomOut(1.1), 1.0);
}

// The 500 × 700 image matches case 1 of the fit above. There 300 of 17438 units over 700 px comes
// to about 12 px of border at the top, and 360 of 12627 over 500 px comes to about 14 px at the
// left.
TEST_F(PrintPreviewTest, PaintsThePaperOnGreyWithItsFigures) {
    CPrintPreviewDlg dlg(report, print);
    ASSERT_TRUE(dlg.StartPreview());
    // The test moves to page 2 so that the painted box is the one with extent 1.
    Find<QPushButton>(dlg, "3113")->click();
    QImage image(500, 700, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        dlg.PaintPageArea(painter, 500, 700);
    }
    EXPECT_EQ(image.pixel(2, 2), qRgb(0xC9, 0xC9, 0xC9));  // the border
    // Paper: x from about 14 to 486 px, top at about 12 px (300 twips of border).
    EXPECT_EQ(image.pixel(30, 690 - 20), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(250, 4), qRgb(0xC9, 0xC9, 0xC9));
    ASSERT_EQ(report.figures.size(), 1u);
    EXPECT_EQ(report.figures[0], L"浸潤線_1");  // page 2's box
    // The figure (blue) lies where its box is: 20 + 75 mm across, 15 + 10 + 5 + 40 mm down.
    const double px = 472.0 / 210.0;  // paper pixels a mm, roughly
    const QRgb c = image.pixel(static_cast<int>(14 + 95 * px), static_cast<int>(12 + 70 * px));
    EXPECT_EQ(c, qRgb(0, 0, 255));
}

// Starting from 0 means that the checkbox click turns page numbering on.
TEST_F(PrintPreviewTest, PrintAndCloseStoreTheSelectionOrNot) {
    print.m_nPageNum = 0;
    {
        CPrintPreviewDlg dlg(report, print);
        ASSERT_TRUE(dlg.StartPreview());
        Find<QCheckBox>(dlg, "3117")->click();
        EXPECT_TRUE(dlg.GetEngine()->GetPrintPageNum());
        // The "2" button rejects the dialog, and a rejected dialog leaves the CRefPrint untouched.
        Find<QPushButton>(dlg, "2")->click();
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
        EXPECT_EQ(print.m_nPageNum, 0);  // closing stores nothing
    }
    {
        CPrintPreviewDlg dlg(report, print);
        ASSERT_TRUE(dlg.StartPreview());
        Find<QCheckBox>(dlg, "3117")->click();
        // "3111" accepts the dialog, which stores the checkbox both into the passed CRefPrint and
        // into SystemManage's stored print settings.
        Find<QPushButton>(dlg, "3111")->click();
        EXPECT_EQ(dlg.result(), QDialog::Accepted);
        EXPECT_FALSE(dlg.IsWordOutput());
        EXPECT_EQ(print.m_nPageNum, 1);
        EXPECT_EQ(SystemManage::GetRefPrint().m_nPageNum, 1);
    }
}

// A "No" reply leaves result() at 0 and renders no Word figures. Only the "Yes" on the second
// click accepts the dialog and renders once.
TEST_F(PrintPreviewTest, WordOutputAsksFirst) {
    CPrintPreviewDlg dlg(report, print);
    ASSERT_TRUE(dlg.StartPreview());
    ui.answer = IUiService::AnswerNo;
    Find<QPushButton>(dlg, "3112")->click();
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text, QStringLiteral("Wordに印刷帳票を出力します、よろしいですか？"));
    EXPECT_EQ(dlg.result(), 0);
    EXPECT_FALSE(dlg.IsWordOutput());
    EXPECT_EQ(report.wordRenders, 0);
    ui.answer = IUiService::AnswerYes;
    Find<QPushButton>(dlg, "3112")->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(dlg.IsWordOutput());
    EXPECT_EQ(report.wordRenders, 1);
}

// A report of every circle of a large search runs to thousands of pages: the program shows the
// wait cursor while it lays them out, renders the Word pictures and prints, but not under the
// dialogs that ask the engineer, and takes it away afterwards.
TEST_F(PrintPreviewTest, LayoutPicturesAndPrintingRunUnderTheWaitCursor) {
    {
        // The dialog is destroyed at the end of this block, so the cursor check after the block
        // also covers teardown.
        CPrintPreviewDlg dlg(report, print);
        ASSERT_TRUE(dlg.StartPreview());
        ui.answer = IUiService::AnswerYes;
        Find<QPushButton>(dlg, "3112")->click();
        ASSERT_TRUE(dlg.IsWordOutput());
    }
    EXPECT_EQ(report.busyInRun, std::vector<bool>{true});
    EXPECT_EQ(report.busyInWord, std::vector<bool>{true});
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    QTemporaryDir dir;
    PdfDialogAnswer dialog;
    dialog.path = dir.filePath(QStringLiteral("帳票.pdf"));
    // Nothing painted figures during the preview above, so busyInFigures holds only this print's
    // three pages. Run gains a second entry.
    ASSERT_TRUE(PrintReportJob(nullptr, report, false));
    // dialog.busy is expected to be false, in line with the rule above that the asking dialogs run
    // without the wait cursor.
    EXPECT_FALSE(dialog.busy);
    EXPECT_EQ(report.busyInRun, (std::vector<bool>{true, true}));
    EXPECT_EQ(report.busyInFigures, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(PrintPreviewTest, ReportsThatCannotBeShownEndTheDialog) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        QString message;
    };
    // Each arrange step mutates fixture state that the other cases share, which is why the loop
    // restores pages, form, folder and boxes first.
    const Case cases[] = {
        {"no page", [&] { report.pages = 0; }, QStringLiteral("印刷する項目がありません。")},
        {"no forms", [&] { SetPrintFormFolderForTesting(L"/nonexistent/PrnFiles/"); },
         QStringLiteral("Failed to Print.")},
        {"missing form", [&] { report.form = L"無い.gfm"; }, QStringLiteral("帳票を作成できません。")},
    };
    for (const Case& c : cases) {
        report.pages = 3;
        report.form = L"試験.gfm";
        SetPrintFormFolderForTesting(forms.Path());
        ui.boxes.clear();
        c.arrange();
        CPrintPreviewDlg dlg(report, print);
        // Run reports Rejected after exactly one message box. startsWith allows detail to follow
        // the message.
        EXPECT_EQ(dlg.Run(), QDialog::Rejected) << c.name;
        ASSERT_EQ(ui.boxes.size(), 1) << c.name;
        EXPECT_TRUE(ui.boxes[0].text.startsWith(c.message))
            << c.name << " " << ui.boxes[0].text.toStdString();
    }
}

TEST_F(PrintPreviewTest, PrintJobGoesThroughTheDialogToAPdf) {
    QTemporaryDir dir;
    PdfDialogAnswer dialog;
    dialog.path = dir.filePath(QStringLiteral("帳票.pdf"));
    // The answer helper cancels first: the job returns false, the dialog shows once and no file
    // appears.
    dialog.accept = false;
    EXPECT_FALSE(PrintReportJob(nullptr, report, false));
    EXPECT_EQ(dialog.shown, 1);
    EXPECT_FALSE(QFile::exists(dialog.path));  // cancelled: nothing printed

    dialog.accept = true;
    ASSERT_TRUE(PrintReportJob(nullptr, report, true));
    EXPECT_EQ(dialog.docName, QStringLiteral("ケース1"));
    ASSERT_TRUE(QFile::exists(dialog.path));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {dialog.path, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    // NFKC folds compatibility forms, such as full-width digits, so that pdftotext's output
    // compares with the plain "第1頁".
    const QString text =
        QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    EXPECT_TRUE(text.contains(QStringLiteral("第1頁")) && text.contains(QStringLiteral("第3頁")))
        << text.toStdString();
    // A new fixture gives a new report, so these are exactly the three pages of this print and
    // nothing from the cancelled attempt.
    EXPECT_EQ(report.figures.size(), 3u);
    EXPECT_TRUE(ui.boxes.isEmpty());

    // A file that cannot be written: the message naming it and why, and no file.
    dialog.path = QStringLiteral("/nonexistent/folder/帳票.pdf");
    // The job fails with one message box naming the path and why, and leaves no file.
    EXPECT_FALSE(PrintReportJob(nullptr, report, false));
    ASSERT_EQ(ui.boxes.size(), 1);
    EXPECT_EQ(ui.boxes[0].text,
              QStringLiteral("「/nonexistent/folder/帳票.pdf」を書き込めません。フォルダーがありません。"));
    EXPECT_FALSE(QFile::exists(dialog.path));
}

// The text of a printed report copies and searches as it was printed: "一" of "均一型" is the
// ideograph U+4E00, and no character of the Kangxi radicals (U+2F00 …) or their supplement
// (U+2E80 …) stands for a kanji, nor the soft hyphen for the minus sign.
TEST_F(PrintPreviewTest, PrintedReportTextHoldsTheIdeographsThatWerePrinted) {
    std::vector<SampleDocument> docs = MakeSampleDocuments();
    // The first case of the uniform-type sample. InitBeforeCalc and SendDataInputToResult prepare
    // its results before SetPrintFlag marks what to print.
    CManageCore& core = *docs[CPrmDam::TYPE_UNIFORM].core;
    CCase& c = *core.m_CaseArray.GetCase(0);
    c.m_PrmResult.InitBeforeCalc();
    c.SendDataInputToResult();
    c.SetPrintFlag(&core.m_Reg, 0, 0);
    core.m_Reg.m_RefPrint.m_nReportKind = 1;
    SetPrintFormFolderForTesting(std::wstring());
    CCasePrintReport report(c, core.m_Reg);
    QTemporaryDir dir;
    PdfDialogAnswer dialog;
    dialog.path = dir.filePath(QStringLiteral("報告書.pdf"));
    ASSERT_TRUE(PrintReportJob(nullptr, report, false));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {dialog.path, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("均一型"))) << text.left(2000).toStdString();
    // 0x2E80 to 0x2FDF spans both the supplement and the Kangxi radical blocks, and every
    // character of the output is checked on its own.
    for (const QChar ch : text) {
        EXPECT_FALSE(ch.unicode() >= 0x2E80 && ch.unicode() <= 0x2FDF)
            << "U+" << QString::number(ch.unicode(), 16).toStdString();
        EXPECT_NE(ch.unicode(), 0x00AD);
    }
}

// The case's report whose figures are recorded instead of painted, on a device of the painter's
// resolution; the calls of every figure are kept in the order painted.
class RecordedReport : public CCasePrintReport {
public:
    using CCasePrintReport::CCasePrintReport;
    std::vector<CDrawCall> calls;

protected:
    // Records at the painter's logical dpi, so the preview and the printer each record at their
    // own resolution.
    class Kept : public CRecordingDevice {
    public:
        Kept(int dpi, std::vector<CDrawCall>& sink) : CRecordingDevice(dpi), m_sink(sink) {}
        // The calls reach the report only when the device is destroyed, so report.calls grows
        // after each figure's device goes out of scope.
        ~Kept() override { m_sink.insert(m_sink.end(), calls.begin(), calls.end()); }

    private:
        std::vector<CDrawCall>& m_sink;
    };
    std::unique_ptr<CDrawDevice> FigureDevice(QPainter& painter) override {
        return std::make_unique<Kept>(painter.device()->logicalDpiX(), calls);
    }
};

// Keeps the calls of one name, in their recorded order.
std::vector<CDrawCall> RecordedCalls(const std::vector<CDrawCall>& calls, const std::string& name) {
    std::vector<CDrawCall> out;
    for (const CDrawCall& call : calls)
        if (call.name == name) out.push_back(call);
    return out;
}

// The widths of the pens of a colour that the figures chose.
std::set<int> PenWidths(const std::vector<CDrawCall>& calls, COLORREF colour) {
    std::set<int> widths;
    for (const CDrawCall& call : calls)
        if (call.name == "SelectPen" && static_cast<COLORREF>(call.args[2]) == colour)
            widths.insert(call.args[1]);
    return widths;
}

// The detailed sample (geotextile takes part in the detailed model only) with a laying area on its
// downstream face and seepage lines three thick, reported: the preview draws its lines at the
// preview's widths, printing (a PDF here) at the printer's, in hundredths of a paper mm: the area
// 46 and 20, the seepage lines 23 × 3 = 69 and 20 × 3 - 20 = 40.
TEST_F(PrintPreviewTest, PrintingDrawsThePrintWidthsAndThePreviewItsOwn) {
    // Takes the first sample whose first case uses the detailed terrain model, because geotextile
    // is used only there.
    std::vector<SampleDocument> docs = MakeSampleDocuments();
    CManageCore* found = nullptr;
    for (SampleDocument& doc : docs)
        if (found == nullptr &&
            doc.core->m_CaseArray.GetCase(0)->m_PrmReference.m_nTerrainModel == CPrmReference::MODEL_DETAIL)
            found = doc.core.get();
    ASSERT_NE(found, nullptr);
    CManageCore& core = *found;
    CCase& c = *core.m_CaseArray.GetCase(0);
    const SectionFrame frame = ReadSectionFrame(c.GetCurrentCaseDanmen()->m_groundLine);
    CPrmGeotext& geotext = c.m_PrmGeotext;
    // The laying area runs from the right end of the crest down to the downstream toe, along a
    // two-point slope line.
    geotext.m_nCalc = 1;
    CGeotextHaitiArea& area = *geotext.m_Areas.GetAt(0);
    area.m_TopPoint = CDPoint(frame.crestRight, frame.crestY);
    area.m_BottomPoint = frame.downToe;
    area.m_SlopeLine.AddNew(area.m_TopPoint.x, area.m_TopPoint.y, 0);
    area.m_SlopeLine.AddNew(area.m_BottomPoint.x, area.m_BottomPoint.y, 0);
    c.m_PrmResult.InitBeforeCalc();
    c.SendDataInputToResult();
    // Default() comes before the seepage thickness is set to 3, because it would otherwise reset
    // the thickness.
    core.m_Reg.Default();
    core.m_Reg.m_RefDraw.m_nThickWater = 3;
    c.SetPrintFlag(&core.m_Reg, 0, 0);
    core.m_Reg.m_RefPrint.m_nReportKind = 1;
    SetPrintFormFolderForTesting(std::wstring());
    RecordedReport report(c, core.m_Reg);

    CPrintPreviewDlg dlg(report, core.m_Reg.m_RefPrint);
    ASSERT_TRUE(dlg.StartPreview());
    QImage image(500, 700, QImage::Format_RGB32);
    // The same image and a fresh painter serve every page; the forward button moves to each page
    // after the first.
    for (int page = 1; page <= dlg.GetPageCount(); ++page) {
        if (page > 1) Find<QPushButton>(dlg, "3113")->click();
        QPainter painter(&image);
        dlg.PaintPageArea(painter, 500, 700);
    }
    EXPECT_EQ(PenWidths(report.calls, RGB(0, 0, 192)), std::set<int>{46});
    EXPECT_EQ(PenWidths(report.calls, RGB(0, 64, 255)), std::set<int>{69});

    // The preview's calls are cleared so that the print's widths are checked on their own.
    report.calls.clear();
    QTemporaryDir dir;
    PdfDialogAnswer dialog;
    dialog.path = dir.filePath(QStringLiteral("報告書.pdf"));
    ASSERT_TRUE(PrintReportJob(nullptr, report, false));
    EXPECT_TRUE(QFile::exists(dialog.path));
    EXPECT_EQ(PenWidths(report.calls, RGB(0, 0, 192)), std::set<int>{20});
    EXPECT_EQ(PenWidths(report.calls, RGB(0, 64, 255)), std::set<int>{40});
    // In hundredths of a mm: every figure is mapped so.
    const std::vector<CDrawCall> mapped = RecordedCalls(report.calls, "SetMapMode");
    EXPECT_FALSE(mapped.empty());
    for (const CDrawCall& call : mapped)
        EXPECT_EQ(call.args[0], MM_HIMETRIC);
    // To look at: the same report painted, in the grab folder.
    if (const QByteArray grab = qgetenv("QUOR_GRAB_DIR"); !grab.isEmpty()) {
        CCasePrintReport painted(c, core.m_Reg);
        dialog.path = QString::fromUtf8(grab) + QStringLiteral("/geotextile-print.pdf");
        EXPECT_TRUE(PrintReportJob(nullptr, painted, false));
    }
}

}  // namespace cprintpreviewdlgtest
