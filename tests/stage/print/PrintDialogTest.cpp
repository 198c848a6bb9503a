// The print dialog as the engineer uses it: the page range reaches every page of a report of more
// than 9,999 pages, typed into its fields, and the PDF file name it proposes stands beside the last
// PDF, else beside the open document, else in the home folder, named after the case.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "platform/CInsAll3.h"
#include "platform/PrintForm.h"
#include "stage/print/PrintReport.h"
#include "tests/platform/PageEngineFixture.h"
#include "tests/platform/qt/ToolRun.h"
#include "tests/stage/FakeUiService.h"

namespace printdialogtest {

const char* const kForm = R"(<form>
  <block id="0" lines="2"><label x="0" w="30" font="gothic">頁</label><slot n="1" x="30" w="100"/></block>
</form>
)";

// A report of as many pages as asked, each with its number.
class NumberedPages : public IPrintReport {
public:
    int pages = 3;
    QString title = QStringLiteral("検討断面A");
    std::vector<std::wstring> texts;
    void Run(CInsAll3& engine) override {
        texts.assign(1000, std::wstring());
        engine.SetStart(&texts, engine.GetDefaultFormFolder());
        for (int i = 0; i < pages; ++i) {
            texts[1] = L"第" + std::to_wstring(i + 1) + L"頁";
            engine.SetPage(L"頁.gfm", 1, L"0");
            engine.SetReturn();
        }
        engine.SetEnd();
    }
    QString JobTitle() const override { return title; }
};

// Works the print dialog once it is up, as the engineer does, while the job waits on it.
class DialogHand {
public:
    explicit DialogHand(std::function<void(QPrintDialog&)> work) : m_work(std::move(work)) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (dialog == nullptr || !dialog->isVisible()) return;
            m_timer.stop();
            m_work(*dialog);
        });
        m_timer.start(10);
    }

private:
    std::function<void(QPrintDialog&)> m_work;
    QTimer m_timer;
};

// Types into a field as a user does: everything in it selected, then the new text, key by key,
// or committed by the input method as Japanese text is.
void TypeInto(QWidget* field, const QString& text) {
    ASSERT_NE(field, nullptr);
    QLineEdit* edit = qobject_cast<QLineEdit*>(field);
    if (edit == nullptr) edit = field->findChild<QLineEdit*>();
    ASSERT_NE(edit, nullptr);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    int ascii = 0;
    while (ascii < text.size() && text[ascii].unicode() < 0x80)
        ++ascii;
    QTest::keyClicks(edit, text.left(ascii));
    if (ascii < text.size()) {
        QInputMethodEvent typed;
        typed.setCommitString(text.mid(ascii));
        QApplication::sendEvent(edit, &typed);
    }
}

QString FileField(QPrintDialog& dialog) {
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    return field != nullptr ? field->text() : QStringLiteral("(no file field)");
}

// Chooses printing to a PDF file: the last entry of the printers.
void ChoosePdf(QPrintDialog& dialog) {
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    ASSERT_NE(printers, nullptr);
    printers->setFocus();
    QTest::keyClick(printers, Qt::Key_End);
    ASSERT_EQ(printers->currentIndex(), printers->count() - 1);
}

void Press(QPrintDialog& dialog, QDialogButtonBox::StandardButton which) {
    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    QTest::mouseClick(buttons->button(which), Qt::LeftButton);
}

class PrintDialog : public ::testing::Test {
protected:
    void SetUp() override {
        forms.Write(L"頁.gfm", kForm);
        SetPrintFormFolderForTesting(forms.Path());
    }
    void TearDown() override { SetPrintFormFolderForTesting(std::wstring()); }
    // The file name the dialog proposes for the report, read and cancelled.
    QString Proposed(const QString& documentFolder) {
        QString proposed;
        DialogHand hand([&](QPrintDialog& dialog) {
            proposed = FileField(dialog);
            Press(dialog, QDialogButtonBox::Cancel);
        });
        EXPECT_FALSE(PrintReportJob(nullptr, report, false, documentFolder));
        return proposed;
    }
    FormFolder forms;
    NumberedPages report;
    FakeUiService ui;
};

// Pages past 9,999 are chosen by typing them into the range, and just those are printed.
TEST_F(PrintDialog, TheRangeReachesPagesPast9999) {
    report.pages = 10010;
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("大きな報告.pdf"));
    int fromMax = 0, toMax = 0;
    DialogHand hand([&](QPrintDialog& dialog) {
        ChoosePdf(dialog);
        TypeInto(dialog.findChild<QLineEdit*>(QStringLiteral("filename")), target);
        for (QPushButton* b : dialog.findChildren<QPushButton*>())
            if (b->text().contains(QStringLiteral(">>"))) QTest::mouseClick(b, Qt::LeftButton);
        auto* range = dialog.findChild<QRadioButton*>(QStringLiteral("printRange"));
        ASSERT_NE(range, nullptr);
        ASSERT_TRUE(range->isVisible()) << "the options are shown";
        QTest::mouseClick(range, Qt::LeftButton);
        auto* from = dialog.findChild<QSpinBox*>(QStringLiteral("from"));
        auto* to = dialog.findChild<QSpinBox*>(QStringLiteral("to"));
        ASSERT_TRUE(from != nullptr && to != nullptr);
        fromMax = from->maximum();
        toMax = to->maximum();
        // The last page is taken whole, five digits.
        TypeInto(to, QStringLiteral("10010"));
        EXPECT_EQ(to->value(), 10010);
        TypeInto(to, QStringLiteral("10004"));
        TypeInto(from, QStringLiteral("10003"));
        EXPECT_EQ(from->value(), 10003);
        EXPECT_EQ(to->value(), 10004);
        Press(dialog, QDialogButtonBox::Ok);
    });
    ASSERT_TRUE(PrintReportJob(nullptr, report, false));
    EXPECT_EQ(fromMax, 10010);
    EXPECT_EQ(toMax, 10010);
    EXPECT_TRUE(ui.boxes.isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("大きな報告.pdf")});
    const QString info = tool_run::RunTool(QStringLiteral("pdfinfo"), {target}, 30);
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
    const QString text = tool_run::RunTool(QStringLiteral("pdftotext"), {target, QStringLiteral("-")}, 30)
                             .normalized(QString::NormalizationForm_KC);
    EXPECT_TRUE(text.contains(QStringLiteral("第10003頁")) && text.contains(QStringLiteral("第10004頁")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("第10002頁")) || text.contains(QStringLiteral("第10005頁")));
}

// The PDF is proposed beside the last one printed, else beside the document, else in the home
// folder, under the case's name (a report without one is "報告書").
TEST_F(PrintDialog, ThePdfNameStartsBesideTheLastPdfElseTheDocumentElseHome) {
    QTemporaryDir documents;
    auto last = std::make_unique<QTemporaryDir>();
    const QString printed = last->filePath(QStringLiteral("前回.pdf"));
    {
        DialogHand hand([&](QPrintDialog& dialog) {
            ChoosePdf(dialog);
            TypeInto(dialog.findChild<QLineEdit*>(QStringLiteral("filename")), printed);
            Press(dialog, QDialogButtonBox::Ok);
        });
        ASSERT_TRUE(PrintReportJob(nullptr, report, false, documents.path()));
    }
    EXPECT_EQ(Proposed(documents.path()), last->path() + QStringLiteral("/検討断面A.pdf"));
    last.reset();  // the last PDF's folder is gone
    EXPECT_EQ(Proposed(documents.path()), documents.path() + QStringLiteral("/検討断面A.pdf"));
    EXPECT_EQ(Proposed(QString()), QDir::homePath() + QStringLiteral("/検討断面A.pdf"));
    report.title.clear();
    EXPECT_EQ(Proposed(documents.path()), documents.path() + QStringLiteral("/報告書.pdf"));
    EXPECT_TRUE(ui.boxes.isEmpty());
}

}  // namespace printdialogtest
