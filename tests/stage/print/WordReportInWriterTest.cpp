// The calculation report of the first sample as Word file, opened in LibreOffice Writer: every
// safety factor of the minimum safety-factor list stands whole on one line, and the tables are set
// in the IPAex faces the tables were sized for; with every item and countermeasure, every number
// of every table stands whole. Skipped where LibreOffice is not installed.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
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
#include "platform/Archive.h"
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

TEST(WordReportInWriter, EveryNumberOfEveryTableStandsWholeInWriter) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP()
            << "LibreOffice (soffice) or pdftotext is not installed: the check in Writer is skipped.";
    CManageCore core;
    ASSERT_TRUE(report_samples::LoadSample(core, report_samples::kBodies[0]));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path folder = dir.path().toStdString();
    ASSERT_TRUE(report_samples::AssembleTemplates(folder));
    const std::filesystem::path docx = folder / "計算書.docx";
    ASSERT_TRUE(report_samples::WriteWord(core, 3, folder, docx));

    // Every number that stands alone in a table cell, and how often it stands whole anywhere in the
    // document's texts (a table's number may also be written in a sentence).
    pugi::xml_document doc;
    ASSERT_TRUE(report_samples::ReadDocumentXml(docx, doc));
    std::map<QString, int> inCells, inDocument;
    for (pugi::xpath_node p : doc.select_nodes("//w:p")) {
        const QString t = QString::fromStdString(docx_test::ParagraphText(p.node()));
        CountNumbers(t, inDocument);
        if (std::string(p.node().parent().name()) == "w:tc") CountNumbers(t.trimmed(), inCells);
    }
    ASSERT_GT(inCells.size(), 500u);

    const QString pdf = tool_run::ConvertToPdf(soffice, QString::fromStdString(docx.string()));
    ASSERT_FALSE(pdf.isEmpty());
    const QByteArray keep = qgetenv("QUOR_GRAB_DIR");
    if (!keep.isEmpty()) QFile::copy(pdf, QString::fromUtf8(keep) + QStringLiteral("/WordReportAll.pdf"));
    const QString text = tool_run::RunTool(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}, 120);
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

}  // namespace wordreportinwritertest
