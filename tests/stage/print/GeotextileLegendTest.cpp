// The legend under the force table of the geotextile checks, as printed: the geotextile calculation
// document (sample 5 with sheets in the calculation) printed to a PDF, each legend line found by
// its words in the file and every rule of its page from the page model: none passes through it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/model/CRefPrint.h"
#include "platform/CInsAll3.h"
#include "platform/PrintForm.h"
#include "platform/TextEncoding.h"
#include "stage/print/CCasePrintReport.h"
#include "stage/print/PrintReport.h"
#include "tests/core/reports/ReportSamples.h"
#include "tests/stage/FakeUiService.h"
#include "tests/stage/print/PdfDialogAnswer.h"

namespace geotextilelegendtest {

constexpr double kPointsPerMm = 72.0 / 25.4;

struct LegendLine {
    int page = 0;
    double top = 0, bottom = 0, left = 0, right = 0;  // mm from the paper's top left
};

// The lines of the PDF's text (pdftotext's boxes, which span the faces' ascent and descent) that
// begin the legend.
std::vector<LegendLine> LegendLines(const QString& pdf) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(300000)) return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    std::vector<LegendLine> out;
    int page = 0;
    const QRegularExpression tag(
        QStringLiteral("<page |<line xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"([0-9.]+)\">(.*?)</line>"),
        QRegularExpression::DotMatchesEverythingOption);
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QStringLiteral("<page"))) {
            ++page;
            continue;
        }
        QString words = m.captured(5);
        words.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        words = words.normalized(QString::NormalizationForm_KC).simplified();
        if (!words.startsWith(QStringLiteral("Y: 敷設高さ"))) continue;
        out.push_back({page, m.captured(2).toDouble() / kPointsPerMm, m.captured(4).toDouble() / kPointsPerMm,
                       m.captured(1).toDouble() / kPointsPerMm, m.captured(3).toDouble() / kPointsPerMm});
    }
    return out;
}

TEST(GeotextileLegend, NoRulePassesThroughTheLegendUnderTheForceTable) {
    FakeUiService ui;
    CManageCore core;
    ASSERT_TRUE(report_samples::LoadSample(core, report_samples::kBodies[8]));
    ASSERT_TRUE(report_samples::kBodies[8].geotextileCalculated);
    CCase& c = *core.m_CaseArray.GetActiveCase();
    core.m_Reg.m_RefPrint.m_nReportKind = 3;  // 計算書
    SetPrintFormFolderForTesting(Utf8ToWide(QUOR_FORMS_DIR) + L"/");
    CCasePrintReport report(c, core.m_Reg);
    QTemporaryDir dir;
    PdfDialogAnswer dialog;
    dialog.path = qEnvironmentVariableIsEmpty("QUOR_GRAB_DIR")
                      ? dir.filePath(QStringLiteral("計算書.pdf"))
                      : qEnvironmentVariable("QUOR_GRAB_DIR") + QStringLiteral("/geotextile-calculation.pdf");
    ASSERT_TRUE(PrintReportJob(nullptr, report, false));
    ASSERT_TRUE(QFileInfo::exists(dialog.path));
    CInsAll3 engine;
    ASSERT_TRUE(LayoutPrintReport(nullptr, report, engine, false));
    SetPrintFormFolderForTesting(std::wstring());
    EXPECT_EQ(engine.GetSafetyBreaks(), 0);  // the legend's line moved no block to a page of its own

    // As many legends on paper as the page model holds, one under each force table.
    int placed = 0;
    for (int page = 1; page <= engine.GetPageCount(); ++page)
        for (const CPrintItem& item : engine.GetPage(page)->items)
            if (item.kind == PRINT_ITEM_LABEL && item.text.starts_with(L"Y: 敷設高さ")) ++placed;
    const std::vector<LegendLine> legends = LegendLines(dialog.path);
    ASSERT_GE(placed, 20);
    ASSERT_EQ(static_cast<int>(legends.size()), placed);

    for (const LegendLine& legend : legends) {
        SCOPED_TRACE("page " + std::to_string(legend.page));
        ASSERT_LE(legend.page, engine.GetPageCount());
        for (const CPrintItem& item : engine.GetPage(legend.page)->items) {
            if (item.kind != PRINT_ITEM_LINE || item.h != 0) continue;
            if (item.x + item.w < legend.left || item.x > legend.right) continue;
            const double half = item.style->lineWidth / 2;
            const bool through = item.y + half > legend.top && item.y - half < legend.bottom;
            EXPECT_FALSE(through) << "rule at " << item.y << " mm through the legend from " << legend.top
                                  << " to " << legend.bottom << " mm";
        }
    }
}

}  // namespace geotextilelegendtest
