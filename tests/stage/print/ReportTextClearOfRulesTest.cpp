// No caption, note, heading or legend of a report touches a rule or a frame, read where the reader
// sees it: the samples' reports printed to a PDF file as the print dialog does, and written to Word
// with their rendered pictures and set by LibreOffice Writer (skipped where it is not installed).
// Each report holds every item and countermeasure and the results of one water-level pattern, both
// states on one slope, so that the results pages, their circle lists and the checks of the sheets
// are there without every pattern's.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include <QByteArray>
#include <QFile>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/model/CRefPrint.h"
#include "core/model/CReg.h"
#include "platform/PrintForm.h"
#include "platform/TextEncoding.h"
#include "stage/print/CCasePrintReport.h"
#include "stage/print/PrintReport.h"
#include "tests/core/reports/ReportSamples.h"
#include "tests/platform/qt/StruckLines.h"
#include "tests/platform/qt/ToolRun.h"
#include "tests/stage/print/PdfDialogAnswer.h"

namespace reporttextclearofrulestest {

struct Report {
    const char* name;
    int body;     // of report_samples::kBodies
    int kind;     // 1 報告書, 3 計算書
    int pattern;  // the water-level pattern whose results are printed, on the downstream slope
    // Table cells of the paper pages whose raised or lowered letters (a unit's power, a symbol's
    // index) come within the checker's reach of their row's rule, '|' between them. Captions,
    // notes, headings and legends are never excused.
    const char* paperPending;
};

const Report kReports[] = {
    {"sample1-calc", 0, 3, 1, "面積 (m 2 )"},
    {"sample1-report", 0, 1, 1, "m 3"},
    {"geotextile-calc", 8, 3, 1, "面積 (m 2 )"},
    {"sheet-body-calc", 5, 3, 1, "面積 (m 2 )|ベントナイトシート k g"},
};

void PrintTo(const Report& r, std::ostream* os) {
    *os << r.name;
}

std::string Name(const ::testing::TestParamInfo<Report>& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
}

// The sample calculated, with every item and countermeasure and the results of the report's
// pattern on the downstream slope in both states.
bool Load(CManageCore& core, const Report& r) {
    if (!report_samples::LoadSample(core, report_samples::kBodies[r.body])) return false;
    CCase& c = *core.m_CaseArray.GetActiveCase();
    CRefPrint& print = core.m_Reg.m_RefPrint;
    for (int& chosen : print.m_nCalcCase)
        chosen = 0;
    for (int state = 0; state < 2; ++state)
        print.m_nCalcCase[CRefPrint::CalcCaseIndex(c.m_PrmReference.m_nStandard, r.pattern, 1, state)] = 1;
    print.m_nReportKind = r.kind;
    c.SetPrintFlag(&core.m_Reg, 0, 0);
    return true;
}

void Keep(const QString& pdf, const std::string& name) {
    const QByteArray grab = qgetenv("QUOR_GRAB_DIR");
    if (!grab.isEmpty())
        QFile::copy(pdf, QString::fromUtf8(grab) + QLatin1Char('/') + QString::fromStdString(name));
}

bool Missing(const char* tool) {
    return QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty();
}

class ReportTextClearOfRules : public ::testing::TestWithParam<Report> {
protected:
    void SetUp() override {
        for (const char* tool : {"pdftotext", "pdftoppm"})
            if (Missing(tool))
                GTEST_SKIP() << tool << " is not installed (poppler-utils): the check is skipped.";
        ASSERT_TRUE(dir.isValid());
    }
    QTemporaryDir dir;
};

TEST_P(ReportTextClearOfRules, OnPaper) {
    const Report& r = GetParam();
    CManageCore core;
    ASSERT_TRUE(Load(core, r));
    CCasePrintReport report(*core.m_CaseArray.GetActiveCase(), core.m_Reg);
    SetPrintFormFolderForTesting(Utf8ToWide(QUOR_FORMS_DIR) + L"/");
    PdfDialogAnswer dialog;
    dialog.path = dir.filePath(QStringLiteral("paper.pdf"));
    const bool printed = PrintReportJob(nullptr, report, false);
    SetPrintFormFolderForTesting(std::wstring());
    ASSERT_TRUE(printed);
    Keep(dialog.path, std::string(r.name) + "-paper.pdf");

    std::vector<struck_lines::Struck> struck = struck_lines::FindStruckLines(dialog.path);
    const QString pending = QString::fromUtf8(r.paperPending);
    if (!pending.isEmpty())
        std::erase_if(struck, [&](const struck_lines::Struck& s) {
            for (const QString& text : pending.split(QLatin1Char('|')))
                if (s.text.contains(text)) return true;
            return false;
        });
    EXPECT_TRUE(struck.empty()) << struck_lines::Describe(struck);
}

TEST_P(ReportTextClearOfRules, InWordAsWriterSetsIt) {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed (no soffice on PATH): the check of the Word report in "
                        "Writer is skipped. Install libreoffice-writer-nogui to run it.";
    const Report& r = GetParam();
    const std::filesystem::path folder = dir.path().toStdString();
    ASSERT_TRUE(report_samples::AssembleTemplates(folder));
    CManageCore core;
    ASSERT_TRUE(Load(core, r));
    CCase& c = *core.m_CaseArray.GetActiveCase();
    CCasePrintReport report(c, core.m_Reg);
    report.RenderWordFigures();
    const QString docx = dir.filePath(QStringLiteral("word.docx"));
    const int saved = c.StartWord(docx.toStdWString(), (dir.path() + QLatin1Char('/')).toStdWString());
    c.DelBitmap();
    ASSERT_NE(saved, 0);
    const QString pdf = tool_run::ConvertToPdf(soffice, docx);
    ASSERT_FALSE(pdf.isEmpty());
    Keep(pdf, std::string(r.name) + "-word.pdf");

    const std::vector<struck_lines::Struck> struck = struck_lines::FindStruckLines(pdf);
    EXPECT_TRUE(struck.empty()) << struck_lines::Describe(struck);
}

INSTANTIATE_TEST_SUITE_P(Samples, ReportTextClearOfRules, ::testing::ValuesIn(kReports), Name);

}  // namespace reporttextclearofrulestest
