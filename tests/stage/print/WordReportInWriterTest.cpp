// The calculation report of the first sample as Word file, opened in LibreOffice Writer: every
// safety factor of the minimum safety-factor list stands whole on one line, and the tables are set
// in the IPAex faces the tables were sized for; with every item and countermeasure, every number
// of every table stands whole, the numbered rows stand at the paper's pitch and every page is one
// that a chapter begins, as many as on paper (the slice tables too, at their own pitch). Skipped
// where LibreOffice is not installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <pugixml.hpp>

#include "core/case/CCase.h"
#include "core/case/CDocumentFile.h"
#include "core/case/CManageCore.h"
#include "core/model/CReg.h"
#include "core/seepage/CPrmCalc.h"
#include "platform/Archive.h"
#include "platform/CInsAll3.h"
#include "platform/DocxAssembler.h"
#include "platform/DocxWriter.h"
#include "platform/TextEncoding.h"
#include "tests/core/reports/ReportSamples.h"
#include "tests/platform/DocxTestSupport.h"
#include "tests/platform/qt/ToolRun.h"

namespace wordreportinwritertest {

// The safety factors the list's rows showed, each pair of fields at the moment of its row block.
std::vector<std::wstring> g_listFs;

class ListWatchingWriter : public T_Word {
public:
    void Close() override { m_writer.Close(); }
    void SetText(const std::wstring& f, const std::wstring& t) override {
        m_fields[f] = t;
        m_writer.SetText(f, t);
    }
    void SetTableText(const std::wstring& f, int32_t r, const std::wstring& t) override {
        m_writer.SetTableText(f, r, t);
    }
    void OpenTemplate(const std::wstring& p, bool n) override { m_writer.OpenTemplate(p, n); }
    void OutputBlock(const std::wstring& n) override {
        if (n == L"Ｑｕｏｒ＿２＿２" || n == L"Ｑｕｏｒ＿２＿３" || n == L"Ｑｕｏｒ＿２＿４")
            for (const wchar_t* f : {L"Ｆｓ", L"Ｆｓ２"})
                if (!m_fields[f].empty()) g_listFs.push_back(m_fields[f]);
        m_writer.OutputBlock(n);
    }
    void SetPicture(const std::wstring& n, std::vector<uint8_t> png) override {
        m_writer.SetPicture(n, std::move(png));
    }
    int32_t SaveDocument(const std::wstring& p) override { return m_writer.SaveDocument(p); }

private:
    CDocxWriter m_writer;
    std::map<std::wstring, std::wstring> m_fields;
};

std::unique_ptr<T_Word> MakeWatching() {
    return std::make_unique<ListWatchingWriter>();
}

TEST(WordReportInWriter, TheSafetyFactorListHoldsEachFsWholeInTheTablesFonts) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed (no soffice on PATH): the check of the Word report in "
                        "Writer is skipped. Install libreoffice-writer-nogui to run it.";
    for (const char* tool : {"pdftotext", "pdffonts"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << tool << " is not installed (poppler-utils): the check is skipped.";

    CManageCore core;
    std::wstring message;
    const QString sample = QString::fromUtf8(QUOR_SAMPLE_DIR) + QStringLiteral("/サンプル1_均一型.quo3");
    ASSERT_TRUE(CDocumentFile::Read(sample.toStdWString(), core, message)) << WideToUtf8(message);
    CCase& c = *core.m_CaseArray.GetActiveCase();
    std::vector<std::wstring> messages;
    ASSERT_TRUE(c.IsAllValid(messages)) << (messages.empty() ? std::string() : WideToUtf8(messages[0]));
    c.m_PrmResult.SetRounding(core.GetRoundBase());
    ASSERT_TRUE(c.StartCalc());

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string sources = std::string(QUOR_FORMS_DIR) + "/word/";
    std::string bytes, error;
    ASSERT_TRUE(AssembleDocxTemplate(sources + "Quor", sources + "styles.xml", bytes, &error)) << error;
    ASSERT_TRUE(WriteFileAtomic(dir.filePath(QStringLiteral("Quor.docx")).toStdString(), bytes));

    core.m_Reg.Default();
    core.m_Reg.m_RefPrint.m_nReportKind = 3;
    c.SetPrintFlag(&core.m_Reg, 0, 0);
    g_listFs.clear();
    CCase::SetWordFactory(&MakeWatching);
    const QString docx = dir.filePath(QStringLiteral("計算書.docx"));
    const int saved = c.StartWord(docx.toStdWString(), (dir.path() + QLatin1Char('/')).toStdWString());
    CCase::SetWordFactory(nullptr);
    ASSERT_NE(saved, 0);
    // Both slopes of the five patterns in both states, less what the sample does not calculate.
    ASSERT_GE(g_listFs.size(), 10u);

    const QString pdf = tool_run::ConvertToPdf(soffice, docx);
    ASSERT_FALSE(pdf.isEmpty());
    const QByteArray keep = qgetenv("QUOR_GRAB_DIR");
    if (!keep.isEmpty()) QFile::copy(pdf, QString::fromUtf8(keep) + QStringLiteral("/WordReport.pdf"));

    // The list's text, from its heading to the next chapter: every Fs whole, none cut in two.
    const QString text = tool_run::RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}, 60);
    const qsizetype from = text.indexOf(QStringLiteral("最小安全率一覧表"));
    ASSERT_GE(from, 0) << text.toStdString();
    const QString list = text.mid(from);
    for (const std::wstring& fs : g_listFs) {
        const QString value = QString::fromStdWString(fs);
        const QRegularExpression whole(QStringLiteral("(^|[^0-9.])") + QRegularExpression::escape(value) +
                                       QStringLiteral("($|[^0-9])"));
        EXPECT_TRUE(whole.match(list).hasMatch()) << value.toStdString() << " is not whole in\n"
                                                  << list.left(3000).toStdString();
    }

    // Only the IPAex faces: a Latin stand-in (DejaVu) would be wider than the cells allow.
    const QString fonts = tool_run::RunTool(QStringLiteral("pdffonts"), {pdf}, 60);
    const QStringList lines = fonts.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(lines.isEmpty()) << fonts.toStdString();
    for (const QString& line : lines) {
        const QString name = line.section(QLatin1Char(' '), 0, 0).section(QLatin1Char('+'), -1);
        EXPECT_TRUE(name.startsWith(QStringLiteral("IPAex"))) << line.toStdString();
    }
}

// The numbers of a text, each as a whole (not run into other digits or a point), and how often.
void CountNumbers(const QString& text, std::map<QString, int>& counts) {
    static const QRegularExpression number(QStringLiteral("-?[0-9][0-9.]*(E[-+][0-9]+)?"));
    for (auto it = number.globalMatch(text); it.hasNext();)
        ++counts[it.next().captured()];
}

// The first sample's calculation document with every item and countermeasure, and its slice
// tables, written to Word and converted by Writer once for the tests below; the paper's page count.
class SampleReportInWriter : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            return;
        s_dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(s_dir->isValid());
        const std::filesystem::path folder = s_dir->path().toStdString();
        ASSERT_TRUE(report_samples::AssembleTemplates(folder));
        CManageCore core;
        ASSERT_TRUE(report_samples::LoadSample(core, report_samples::kBodies[0]));
        CInsAll3 engine;
        report_samples::WritePaper(core, 3, engine);
        s_paperPages = engine.GetPageCount();
        s_docx = folder / "計算書.docx";
        ASSERT_TRUE(report_samples::WriteWord(core, 3, folder, s_docx));
        // The slice tables of the first circle on the downstream slope of the liquefaction pattern,
        // which has them all.
        const CCase& c = *core.m_CaseArray.GetActiveCase();
        report_samples::SelectSliceTables(
            core, CPrmCalc::GetPatternCount(c.m_PrmResult.m_Reference.m_nStandard) - 1, 1, false);
        s_sliceDocx = folder / "スライス.docx";
        ASSERT_TRUE(report_samples::WriteWord(core, 3, folder, s_sliceDocx));
        s_pdf = tool_run::ConvertToPdf(soffice, QString::fromStdString(s_docx.string()));
        s_slicePdf = tool_run::ConvertToPdf(soffice, QString::fromStdString(s_sliceDocx.string()));
        const QByteArray keep = qgetenv("QUOR_GRAB_DIR");
        if (!keep.isEmpty() && !s_pdf.isEmpty())
            QFile::copy(s_pdf, QString::fromUtf8(keep) + QStringLiteral("/WordReportAll.pdf"));
    }
    static void TearDownTestSuite() { s_dir.reset(); }

    void SetUp() override {
        if (!s_dir)
            GTEST_SKIP()
                << "LibreOffice (soffice) or pdftotext is not installed: the checks in Writer are skipped.";
        ASSERT_FALSE(s_pdf.isEmpty());
        ASSERT_FALSE(s_slicePdf.isEmpty());
    }

    static std::unique_ptr<QTemporaryDir> s_dir;
    static std::filesystem::path s_docx, s_sliceDocx;
    static QString s_pdf, s_slicePdf;
    static int s_paperPages;
};

std::unique_ptr<QTemporaryDir> SampleReportInWriter::s_dir;
std::filesystem::path SampleReportInWriter::s_docx, SampleReportInWriter::s_sliceDocx;
QString SampleReportInWriter::s_pdf, SampleReportInWriter::s_slicePdf;
int SampleReportInWriter::s_paperPages = 0;

TEST_F(SampleReportInWriter, EveryNumberOfEveryTableStandsWholeInWriter) {
    // Every number that stands alone in a table cell, and how often it stands whole anywhere in the
    // document's texts (a table's number may also be written in a sentence).
    pugi::xml_document doc;
    ASSERT_TRUE(report_samples::ReadDocumentXml(s_docx, doc));
    std::map<QString, int> inCells, inDocument;
    for (pugi::xpath_node p : doc.select_nodes("//w:p")) {
        const QString t = QString::fromStdString(docx_test::ParagraphText(p.node()));
        CountNumbers(t, inDocument);
        if (std::string(p.node().parent().name()) == "w:tc") CountNumbers(t.trimmed(), inCells);
    }
    ASSERT_GT(inCells.size(), 500u);

    const QString text = tool_run::RunTool(QStringLiteral("pdftotext"), {s_pdf, QStringLiteral("-")}, 120);
    ASSERT_FALSE(text.isEmpty());
    std::map<QString, int> inWriter;
    CountNumbers(text, inWriter);
    int broken = 0;
    for (const auto& [value, cells] : inCells) {
        const int count = inDocument[value], found = inWriter[value];
        if (found < count && ++broken <= 20)
            ADD_FAILURE() << value.toStdString() << " stands whole " << found << " times in Writer, " << count
                          << " times in the document";
    }
    EXPECT_EQ(broken, 0) << "numbers cut apart in Writer";
}

// The pages that the chapters begin: the first, and one after each page break or new section.
int ChapterPages(const std::filesystem::path& docx) {
    pugi::xml_document doc;
    if (!report_samples::ReadDocumentXml(docx, doc)) return 0;
    int pages = 1;
    for (pugi::xpath_node n : doc.select_nodes("//w:p")) {
        pugi::xml_node pPr = n.node().child("w:pPr");
        pugi::xml_node before = pPr.child("w:pageBreakBefore");
        if (before && std::string(before.attribute("w:val").value()) != "0") ++pages;
        if (pPr.child("w:sectPr")) ++pages;
        for (pugi::xpath_node br : n.node().select_nodes(".//w:br[@w:type='page']"))
            (void)br, ++pages;
    }
    return pages;
}

// Per page of a PDF, the spacing of its numbered table rows (pt): the median step between row numbers
// that count up one by one down a column, three or more of them; 0 for a page without such rows.
std::vector<double> RowPitches(const QString& pdf) {
    const QString xml = tool_run::RunTool(QStringLiteral("pdftotext"),
                                          {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}, 120);
    static const QRegularExpression pageTag(QStringLiteral("<page [^>]*>(.*?)</page>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"[0-9.]+\">([0-9]{1,4})</word>"));
    std::vector<double> pitches;
    for (auto p = pageTag.globalMatch(xml); p.hasNext();) {
        const QString page = p.next().captured(1);
        // Numbers by column (their right edge, to a few points), each with its top.
        std::map<long, std::vector<std::pair<double, int>>> columns;
        for (auto w = word.globalMatch(page); w.hasNext();) {
            const QRegularExpressionMatch m = w.next();
            columns[std::lround(m.captured(3).toDouble() / 3)].emplace_back(m.captured(2).toDouble(),
                                                                            m.captured(4).toInt());
        }
        std::vector<double> steps;
        for (auto& [x, numbers] : columns) {
            std::sort(numbers.begin(), numbers.end());
            size_t run = 0;
            for (size_t i = 1; i <= numbers.size(); ++i) {
                const bool next = i < numbers.size() && numbers[i].second == numbers[i - 1].second + 1 &&
                                  numbers[i].first - numbers[i - 1].first < 40;
                if (next) continue;
                if (i - run >= 3)
                    for (size_t k = run + 1; k < i; ++k)
                        steps.push_back(numbers[k].first - numbers[k - 1].first);
                run = i;
            }
        }
        std::sort(steps.begin(), steps.end());
        pitches.push_back(steps.empty() ? 0.0 : steps[steps.size() / 2]);
    }
    return pitches;
}

int PdfPages(const QString& pdf) {
    const QString info = tool_run::RunTool(QStringLiteral("pdfinfo"), {pdf}, 60);
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+([0-9]+)"));
    return pages.match(info).captured(1).toInt();
}

// In Writer the numbered rows of the calculation document stand a form line (5 mm) apart, as on
// paper, and every page is one that a chapter begins: no table runs on to a page that its chapter
// did not count, and there are as many pages as on paper. The slice tables, whose chapters count
// more lines for a landscape Word page than 5 mm lines allow, keep every page too, with no row
// closer than their 3.5 mm lines.
TEST_F(SampleReportInWriter, NumberedRowsKeepThePapersPitchAndEveryPageIsAChaptersPage) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "pdfinfo is not installed (poppler-utils): the check is skipped.";
    const double formLine = 5.0 * 72 / 25.4, sliceLine = 3.5 * 72 / 25.4;
    // The rows' rounding to whole twips and the PDF's to tenths of a point.
    const double tolerance = 0.15;
    const std::vector<double> pitches = RowPitches(s_pdf);
    int numbered = 0;
    for (size_t page = 0; page < pitches.size(); ++page) {
        if (pitches[page] == 0) continue;
        ++numbered;
        EXPECT_NEAR(pitches[page], formLine, tolerance) << "page " << page + 1;
    }
    // The circle lists of every pattern, side and state, and the seepage lines.
    EXPECT_GE(numbered, 50);
    EXPECT_EQ(PdfPages(s_pdf), ChapterPages(s_docx)) << "a table runs on to a page of its own";
    EXPECT_EQ(PdfPages(s_pdf), s_paperPages)
        << "the calculation document has another page count than on paper";

    numbered = 0;
    for (double pitch : RowPitches(s_slicePdf))
        if (pitch != 0) {
            ++numbered;
            EXPECT_GT(pitch, sliceLine - tolerance);
        }
    EXPECT_GE(numbered, 10);
    EXPECT_EQ(PdfPages(s_slicePdf), ChapterPages(s_sliceDocx))
        << "a slice table runs on to a page of its own";
}

}  // namespace wordreportinwritertest
