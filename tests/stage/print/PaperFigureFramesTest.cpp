// The frames of the figure boxes on paper, as the user sees them: the preview painted as its page
// area paints it, at its smallest and its largest zoom, and the printed PDF rasterised by poppler.
// The case is the geotextile calculation document (sample 5 with sheets in the calculation), whose
// strata are filled up to the edges of its figures.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QPointF>
#include <QProcess>
#include <QPushButton>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/model/CRefPrint.h"
#include "core/model/SystemManage.h"
#include "platform/CInsAll3.h"
#include "platform/PrintForm.h"
#include "platform/TextEncoding.h"
#include "stage/print/CCasePrintReport.h"
#include "stage/print/CPrintPreviewDlg.h"
#include "stage/print/PreviewFit.h"
#include "stage/print/PrintReport.h"
#include "tests/core/reports/ReportSamples.h"
#include "tests/stage/FakeUiService.h"
#include "tests/stage/print/PdfDialogAnswer.h"

namespace paperfigureframestest {

using report_samples::kBodies;

constexpr int kPages = 40;  // the pages looked at
constexpr int kAreaWidth = 500, kAreaHeight = 700;

struct FigureBox {
    int page = 0;
    std::wstring name;
    QRectF mm;  // on the paper
};

std::vector<FigureBox> FigureBoxes(const CInsAll3& engine, int pages) {
    std::vector<FigureBox> boxes;
    for (int page = 1; page <= std::min(pages, engine.GetPageCount()); ++page)
        for (const CPrintItem& item : engine.GetPage(page)->items)
            if (item.kind == PRINT_ITEM_FIGURE)
                boxes.push_back({page, item.text, QRectF(item.x, item.y, item.w, item.h)});
    return boxes;
}

bool Dark(const QImage& image, int x, int y) {
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height()) return false;
    return qGray(image.pixel(x, y)) < 128;
}

// Where a side of a box is drawn whole: at each of 24 points along it (away from the corners),
// a dark pixel from one pixel outside the box's edge to `depth` pixels inside. `toPixel` maps paper
// mm to the image; points outside the image are not looked at, and none seen counts as missing.
enum Side { kTop, kBottom, kLeft, kRight };
const char* const kSideNames[] = {"top", "bottom", "left", "right"};

template <class ToPixel>
bool SideWhole(const QImage& image, const QRectF& mm, Side side, const ToPixel& toPixel, int depth) {
    int seen = 0;
    for (int i = 1; i <= 24; ++i) {
        const double t = 0.05 + 0.9 * i / 25.0;
        QPointF edge, inward;
        switch (side) {
            case kTop:
                edge = toPixel(QPointF(mm.left() + t * mm.width(), mm.top()));
                inward = toPixel(QPointF(mm.left() + t * mm.width(), mm.top() + 10));
                break;
            case kBottom:
                edge = toPixel(QPointF(mm.left() + t * mm.width(), mm.bottom()));
                inward = toPixel(QPointF(mm.left() + t * mm.width(), mm.bottom() - 10));
                break;
            case kLeft:
                edge = toPixel(QPointF(mm.left(), mm.top() + t * mm.height()));
                inward = toPixel(QPointF(mm.left() + 10, mm.top() + t * mm.height()));
                break;
            case kRight:
                edge = toPixel(QPointF(mm.right(), mm.top() + t * mm.height()));
                inward = toPixel(QPointF(mm.right() - 10, mm.top() + t * mm.height()));
                break;
        }
        const QPointF step = (inward - edge) / std::hypot(inward.x() - edge.x(), inward.y() - edge.y());
        const int x0 = static_cast<int>(std::floor(edge.x())), y0 = static_cast<int>(std::floor(edge.y()));
        if (x0 < 2 || y0 < 2 || x0 >= image.width() - 2 || y0 >= image.height() - 2) continue;
        ++seen;
        bool dark = false;
        for (int d = -1; d <= depth && !dark; ++d)
            dark = Dark(image, x0 + static_cast<int>(std::lround(step.x() * d)),
                        y0 + static_cast<int>(std::lround(step.y() * d)));
        if (!dark) return false;
    }
    return seen > 0;
}

class PaperFigureFrames : public ::testing::Test {
protected:
    static inline std::unique_ptr<CManageCore> core;
    static void SetUpTestSuite() {
        core = std::make_unique<CManageCore>();
        if (!report_samples::LoadSample(*core, kBodies[8])) core.reset();
    }
    static void TearDownTestSuite() { core.reset(); }
    void SetUp() override {
        ASSERT_TRUE(core) << "the geotextile sample could not be calculated";
        ASSERT_TRUE(kBodies[8].geotextileCalculated);
        core->m_Reg.m_RefPrint.m_nReportKind = 3;  // 計算書
        SetPrintFormFolderForTesting(Utf8ToWide(QUOR_FORMS_DIR) + L"/");
        SystemManage::SetSystemFolderForTesting(
            (settings.path() + QStringLiteral("/SystemData/")).toStdWString());
    }
    void TearDown() override {
        SetPrintFormFolderForTesting(std::wstring());
        SystemManage::SetSystemFolderForTesting(std::wstring());
    }
    CCase& Case() { return *core->m_CaseArray.GetActiveCase(); }
    QTemporaryDir settings;
    FakeUiService ui;
};

// The page area's pixel of a paper point, by the preview's mapping: paper mm to twips (y up), the
// window origin and extents of the fit to pixels.
QPointF PreviewPixel(const CPrintPreviewDlg& dlg, QPointF mm) {
    int w = 0, h = 0;
    dlg.GetEngine()->GetPaperSize(dlg.GetPage(), w, h);
    const PreviewFit fit = FitPreviewPage(0, 0, kAreaWidth, kAreaHeight, w, h, dlg.GetZoom(),
                                          dlg.GetPan().x(), dlg.GetPan().y());
    const double tx = mm.x() * CInsAll3::TWIPS_PER_MM, ty = -mm.y() * CInsAll3::TWIPS_PER_MM;
    return QPointF((tx - fit.windowOrgX) * fit.viewportExtX / fit.windowExtX,
                   (ty - fit.windowOrgY) * fit.viewportExtY / fit.windowExtY);
}

QImage PaintArea(CPrintPreviewDlg& dlg) {
    QImage image(kAreaWidth, kAreaHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    dlg.PaintPageArea(painter, kAreaWidth, kAreaHeight);
    return image;
}

// Drags the page with the mouse until the paper point lies near the middle of the page area.
void BringToMiddle(CPrintPreviewDlg& dlg, QWidget* area, QPointF mm) {
    for (int round = 0; round < 40; ++round) {
        const QPointF at = PreviewPixel(dlg, mm);
        const QPoint miss = (QPointF(kAreaWidth / 2.0, kAreaHeight / 2.0) - at).toPoint();
        if (std::abs(miss.x()) < 50 && std::abs(miss.y()) < 50) return;
        const QPoint step(std::clamp(miss.x(), -300, 300), std::clamp(miss.y(), -300, 300));
        const QPoint from = QPoint(kAreaWidth / 2, kAreaHeight / 2) - step / 2;
        QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, from);
        QTest::mouseMove(area, from + step);
        QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, from + step);
    }
    ADD_FAILURE() << "the page could not be dragged there";
}

TEST_F(PaperFigureFrames, EveryFrameStandsWholeInThePreviewAtTheSmallestAndLargestZoom) {
    CCasePrintReport report(Case(), core->m_Reg);
    CPrintPreviewDlg dlg(report, core->m_Reg.m_RefPrint);
    ASSERT_TRUE(dlg.StartPreview());
    dlg.show();
    const std::vector<FigureBox> boxes = FigureBoxes(*dlg.GetEngine(), kPages);
    ASSERT_GE(boxes.size(), 8u);
    QWidget* area = dlg.findChild<QWidget*>(QStringLiteral("3118"));
    ASSERT_NE(area, nullptr);
    QPushButton* next = dlg.findChild<QPushButton*>(QStringLiteral("3113"));
    QPushButton* zoomIn = dlg.findChild<QPushButton*>(QStringLiteral("3115"));
    QPushButton* zoomOut = dlg.findChild<QPushButton*>(QStringLiteral("3116"));
    const QString grab = qEnvironmentVariable("QUOR_GRAB_DIR");
    for (const FigureBox& box : boxes) {
        SCOPED_TRACE("page " + std::to_string(box.page) + " " + WideToUtf8(box.name));
        while (dlg.GetPage() < box.page)
            next->click();
        // Smallest zoom: the whole page; every side along its length.
        zoomOut->click();
        ASSERT_EQ(dlg.GetZoom(), 1.0);
        const QImage whole = PaintArea(dlg);
        if (!grab.isEmpty()) whole.save(QStringLiteral("%1/preview-%2.png").arg(grab).arg(box.page));
        const auto toPixel = [&](QPointF mm) { return PreviewPixel(dlg, mm); };
        for (Side side : {kTop, kBottom, kLeft, kRight})
            EXPECT_TRUE(SideWhole(whole, box.mm, side, toPixel, 2)) << kSideNames[side] << " at zoom 1";
        // Largest zoom: each side brought into view by dragging.
        while (zoomIn->isEnabled())
            zoomIn->click();
        ASSERT_EQ(dlg.GetZoom(), PREVIEW_ZOOM_MAX);
        const QPointF middles[] = {
            QPointF(box.mm.center().x(), box.mm.top()), QPointF(box.mm.center().x(), box.mm.bottom()),
            QPointF(box.mm.left(), box.mm.center().y()), QPointF(box.mm.right(), box.mm.center().y())};
        for (Side side : {kTop, kBottom, kLeft, kRight}) {
            BringToMiddle(dlg, area, middles[side]);
            const QImage near = PaintArea(dlg);
            if (!grab.isEmpty())
                near.save(QStringLiteral("%1/preview-%2-zoom-%3.png")
                              .arg(grab)
                              .arg(box.page)
                              .arg(kSideNames[side]));
            EXPECT_TRUE(SideWhole(near, box.mm, side, toPixel, 5)) << kSideNames[side] << " at zoom 8";
        }
    }
}

TEST_F(PaperFigureFrames, EveryFrameStandsWholeInThePrintedPdf) {
    CCasePrintReport report(Case(), core->m_Reg);
    QTemporaryDir dir;
    PdfDialogAnswer dialog;
    dialog.path = dir.filePath(QStringLiteral("計算書.pdf"));
    dialog.fromPage = 1;
    dialog.toPage = kPages;
    ASSERT_TRUE(PrintReportJob(nullptr, report, false));
    ASSERT_TRUE(QFileInfo::exists(dialog.path));
    // The figure boxes of the same layout.
    CInsAll3 engine;
    ASSERT_TRUE(LayoutPrintReport(nullptr, report, engine, false));
    const std::vector<FigureBox> boxes = FigureBoxes(engine, kPages);
    ASSERT_GE(boxes.size(), 8u);

    // Rasterised as a viewer shows it, smoothed and not, at screen resolutions where a hairline on
    // the figure's clip came and went.
    const QString grab = qEnvironmentVariable("QUOR_GRAB_DIR");
    for (const int dpi : {72, 80, 96, 150}) {
        for (const bool smooth : {true, false}) {
            SCOPED_TRACE(std::to_string(dpi) + " dpi" + (smooth ? "" : ", not smoothed"));
            const QString prefix = dir.filePath(QStringLiteral("page-%1-%2").arg(dpi).arg(smooth ? 1 : 0));
            QStringList arguments = {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png")};
            if (!smooth)
                arguments << QStringLiteral("-aa") << QStringLiteral("no") << QStringLiteral("-aaVector")
                          << QStringLiteral("no");
            QProcess raster;
            raster.start(QStringLiteral("pdftoppm"), arguments << dialog.path << prefix);
            ASSERT_TRUE(raster.waitForFinished(300000));
            ASSERT_EQ(raster.exitCode(), 0) << raster.readAllStandardError().toStdString();
            for (const FigureBox& box : boxes) {
                SCOPED_TRACE("page " + std::to_string(box.page) + " " + WideToUtf8(box.name));
                const QString file =
                    prefix + QStringLiteral("-%1.png").arg(box.page, 2, 10, QLatin1Char('0'));
                QImage image(file);
                ASSERT_FALSE(image.isNull()) << file.toStdString();
                if (!grab.isEmpty() && dpi == 80 && smooth)
                    image.save(QStringLiteral("%1/pdf-%2.png").arg(grab).arg(box.page));
                const auto toPixel = [&](QPointF mm) { return mm * (dpi / 25.4); };
                for (Side side : {kTop, kBottom, kLeft, kRight})
                    EXPECT_TRUE(SideWhole(image, box.mm, side, toPixel, 2)) << kSideNames[side];
            }
        }
    }
}

}  // namespace paperfigureframestest
