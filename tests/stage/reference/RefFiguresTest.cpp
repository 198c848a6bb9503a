/*
 * Checks the figures drawn for the reference dialogs. Each listed bitmap id must render to a
 * non-blank image with an all-white border. Each dialog must hold CRefFigure children under the
 * expected object names and bitmaps. The plotted curves must pass through the values of their
 * formulas. The curve tests render a bitmap, rebuild the same chart geometry with FlLuChart or
 * BentoniteFactorChart over the image's own rectangle, and probe the pixels around chart.At(x, y)
 * for the curve colour. PNGs are written only when QUOR_GRAB_DIR is set, and the assertions never
 * read them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>

#include "core/embankment/CPrmDam.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/reference/BodyTypeFigures.h"
#include "stage/reference/CFigureSketch.h"
#include "stage/reference/CRefFigure.h"
#include "stage/reference/RefExplainDlgs.h"
#include "stage/reference/RefValueDlgs.h"
#include "stage/reference/SeepageFigures.h"
#include "stage/reference/StabilityFigures.h"

namespace reffigurestest {

// Bitmap ids the rendering test walks through. Every one of these 23 ids also appears as an
// expected bitmap in the dialog cases below.
const int kBitmaps[] = {4016, 5013, 5111, 5112, 5113, 5114, 5115, 5139, 5140, 5143, 6037, 6038,
                        6060, 6061, 6063, 6070, 6076, 6077, 7008, 7023, 7047, 7048, 7051};

// The threshold is 250 rather than 255, so faint antialiasing around strokes still counts as
// background. For example (252, 253, 251) is white, while (250, 255, 255) is not.
bool IsWhite(QRgb c) {
    return qRed(c) > 250 && qGreen(c) > 250 && qBlue(c) > 250;
}

// The seepage and curve colour, also where antialiasing has lightened it.
bool IsCurveBlue(QRgb c) {
    // Strong blue with lower red and green passes, e.g. (60, 90, 220). Black fails the blue test
    // and white fails the red test, so axes, text and background never count as curve.
    return qBlue(c) > 150 && qRed(c) < 140 && qGreen(c) < 170;
}

// Whether a curve pixel lies within radius pixels of the point.
bool CurveNear(const QImage& image, const QPointF& at, int radius) {
    // Scans a (2·radius+1)-pixel square around the rounded point, so radius 2 tests 25 pixels.
    // Pixels outside the image are skipped rather than read, so a probe near the border just sees
    // fewer pixels.
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const QPoint q(static_cast<int>(std::lround(at.x())) + dx,
                           static_cast<int>(std::lround(at.y())) + dy);
            if (image.rect().contains(q) && IsCurveBlue(image.pixel(q))) return true;
        }
    return false;
}

// With the variable unset or empty this does nothing, so saving never changes a test's outcome.
void Save(const QImage& image, const QString& name) {
    const QByteArray dir = qgetenv("QUOR_GRAB_DIR");
    if (!dir.isEmpty()) image.save(QString::fromUtf8(dir) + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Every figure draws something, and nothing runs into the edge of its area.
TEST(RefFigures, EveryFigureDrawsInsideItsArea) {
    for (int bitmap : kBitmaps) {
        SCOPED_TRACE(bitmap);
        // An ASSERT inside the loop returns from the whole test, so an unknown id stops the checks
        // of every id after it.
        ASSERT_TRUE(CRefFigure::IsKnown(bitmap));
        const QImage image = CRefFigure::Render(bitmap);
        Save(image, QStringLiteral("Figure%1").arg(bitmap));
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (!IsWhite(image.pixel(x, y))) ++drawn;
        // At least a twentieth of the pixels must be drawn. With integer division, a 200×100 image
        // needs more than 1000 non-white pixels.
        EXPECT_GT(drawn, image.width() * image.height() / 20);
        // Counts non-white pixels on the one-pixel frame. Corners are counted twice, which is
        // harmless because only zero passes.
        int edge = 0;
        for (int x = 0; x < image.width(); ++x)
            edge += !IsWhite(image.pixel(x, 0)) + !IsWhite(image.pixel(x, image.height() - 1));
        for (int y = 0; y < image.height(); ++y)
            edge += !IsWhite(image.pixel(0, y)) + !IsWhite(image.pixel(image.width() - 1, y));
        EXPECT_EQ(edge, 0);
    }
    EXPECT_FALSE(CRefFigure::IsKnown(1));
}

// Each dialog with a figure shows our drawing under the picture control's id, never a framed
// description.
TEST(RefFigures, DialogsShowDrawings) {
    // make builds the dialog. figures pairs the object name a CRefFigure child must have with the
    // bitmap that child must show.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<QWidget>()> make;
        std::vector<std::pair<const char*, int>> figures;  // control id, bitmap
    };
    // Shared by the CRefWaterSoakDlg cases through the captured reference. It is declared before
    // cases, so it outlives every dialog the lambdas build.
    CPrmDam dam;
    // The "4001" case lists no figures, so for it only the label and size checks apply.
    const Case cases[] = {
        {"6064", [] { return std::make_unique<CRefBentonite1Dlg>(); }, {{"6060", 6060}}},
        {"6067-0",
         [] { return std::make_unique<CRefBentonite4Dlg>(nullptr, 0); },
         {{"6310", 6061}, {"6311", 6076}}},
        {"6069", [] { return std::make_unique<CRefBentonite6Dlg>(); }, {{"6063", 6063}}},
        {"6071", [] { return std::make_unique<CRefBentonite7Dlg>(); }, {{"6070", 6070}}},
        {"6078", [] { return std::make_unique<CRefBentonite10Dlg>(); }, {{"6077", 6077}}},
        {"7045", [] { return std::make_unique<CRefCalcLowerSideDlg>(); }, {{"7051", 7051}}},
        {"6048", [] { return std::make_unique<CRefGeotext4Dlg>(); }, {{"6037", 6037}, {"6038", 6038}}},
        {"7044", [] { return std::make_unique<CRefLiquidCrackDlg>(); }, {{"7047", 7047}, {"7048", 7048}}},
        {"7007", [] { return std::make_unique<CRefLiquidRLDlg>(); }, {{"7008", 7008}}},
        {"4012", [] { return std::make_unique<CRefStressTotalDlg>(); }, {{"4016", 4016}}},
        {"5129", [] { return std::make_unique<CRefWaterSikiiDlg>(); }, {{"5140", 5140}}},
        {"5142", [] { return std::make_unique<CRefWaterSoakBentoSikiDlg>(); }, {{"5143", 5143}}},
        {"7022-0", [] { return std::make_unique<CRefSoakAllowDlg>(nullptr, 0, 60.0); }, {{"7023", 7023}}},
        {"7022-1", [] { return std::make_unique<CRefSoakAllowDlg>(nullptr, 1, 60.0); }, {{"7023", 7023}}},
        {"5084-0",
         [&dam] { return std::make_unique<CRefWaterSoakDlg>(nullptr, &dam, 0, 0); },
         {{"5245", 5111}}},
        {"5084-1",
         [&dam] { return std::make_unique<CRefWaterSoakDlg>(nullptr, &dam, 0, 1); },
         {{"5245", 5112}}},
        {"5084-1f",
         [&dam] { return std::make_unique<CRefWaterSoakDlg>(nullptr, &dam, 2, 1); },
         {{"5245", 5139}}},
        {"5084-2",
         [&dam] { return std::make_unique<CRefWaterSoakDlg>(nullptr, &dam, 0, 2); },
         {{"5245", 5113}}},
        {"5084-3",
         [&dam] { return std::make_unique<CRefWaterSoakDlg>(nullptr, &dam, 0, 3); },
         {{"5245", 5114}}},
        {"4001", [] { return std::make_unique<CRefDamModelDlg>(); }, {}},
        {"5084-4",
         [&dam] { return std::make_unique<CRefWaterSoakDlg>(nullptr, &dam, 0, 4); },
         {{"5217", 5013}, {"5245", 5115}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<QWidget> dlg = c.make();
        for (const auto& [id, bitmap] : c.figures) {
            // findChild matches on objectName, so the id string must equal the name the dialog
            // gave the figure.
            auto* figure = dlg->findChild<CRefFigure*>(QString::fromLatin1(id));
            ASSERT_NE(figure, nullptr) << id;
            EXPECT_EQ(figure->Bitmap(), bitmap);
        }
        for (QLabel* label : dlg->findChildren<QLabel*>())
            EXPECT_FALSE(label->text().startsWith(QStringLiteral("［図］"))) << label->text().toStdString();
        // Shown as the user sees it: the layout has its say on the size.
        dlg->show();
        // Lets the layout assign real geometry after show(). Without this, the heights below would
        // still be the pre-layout sizes.
        QApplication::processEvents();
        for (auto* figure : dlg->findChildren<CRefFigure*>()) {
            // Hidden figures are skipped, since the layout need not give them their design height.
            if (figure->isVisible()) {
                EXPECT_GE(figure->height(), CRefFigure::DesignSize(figure->Bitmap()).height());
            }
        }
        const QByteArray dir = qgetenv("QUOR_GRAB_DIR");
        if (!dir.isEmpty())
            dlg->grab().save(QString::fromUtf8(dir) + QStringLiteral("/Fig") + QString::fromLatin1(c.name) +
                             QStringLiteral(".png"));
        // Hidden before the unique_ptr destroys the dialog at the end of the iteration.
        dlg->hide();
    }
}

// The FL–Lu chart: the plotted curve passes through the values of the liquefaction check
// (Lu = 1 below FL 1, FL^-7 from there: 1.5^-7 = 0.0585, 1.2^-7 = 0.2791).
TEST(RefFigures, FlLuCurvePassesThroughTheCheckValues) {
    // Below FL 1 the curve is flat, so 0.8 must give exactly 1.0.
    EXPECT_DOUBLE_EQ(LuOfFl(0.8), 1.0);
    EXPECT_NEAR(LuOfFl(1.5), 0.0585, 5e-5);
    EXPECT_NEAR(LuOfFl(1.2), 0.2791, 5e-5);
    const QImage image = CRefFigure::Render(7008);
    // Built over the same rectangle the image was rendered into, so At maps an (FL, Lu) pair to
    // the pixel where the render drew that point.
    const CFigureSketch chart = FlLuChart(nullptr, QRectF(QPointF(0, 0), QSizeF(image.size())));
    for (const auto& [fl, lu] :
         {std::pair{0.8, 1.0}, std::pair{1.2, 0.2791}, std::pair{1.5, 0.0585}, std::pair{1.0, 1.0}}) {
        SCOPED_TRACE(fl);
        EXPECT_TRUE(CurveNear(image, chart.At(fl, lu), 2));
    }
    // Points the curve does not pass.
    EXPECT_FALSE(CurveNear(image, chart.At(1.5, 0.5), 2));
    EXPECT_FALSE(CurveNear(image, chart.At(0.5, 0.5), 2));
}

// The factor chart of the bentonite curve: s = 1 gives 0.488, s = 2 gives 1.0 and s = 3 gives
// (0.37)^-1 = 2.7027; s = 1.5 gives (0.5165)^0.5 = 0.7187.
TEST(RefFigures, BentoniteFactorChartPassesThroughTheFormulaValues) {
    EXPECT_NEAR(BentoniteCurveFactor(1.0), 0.488, 1e-12);
    EXPECT_DOUBLE_EQ(BentoniteCurveFactor(2.0), 1.0);
    EXPECT_NEAR(BentoniteCurveFactor(3.0), 1.0 / 0.37, 1e-12);
    EXPECT_NEAR(BentoniteCurveFactor(1.5), std::sqrt(0.5165), 1e-12);
    const QImage image = CRefFigure::Render(5143);
    const CFigureSketch chart = BentoniteFactorChart(nullptr, QRectF(QPointF(0, 0), QSizeF(image.size())));
    // Probes between the marked values: at s = 2.5 the factor is 0.383^-0.5 ≈ 1.616, and at s =
    // 3.5 it is 0.357^-1.5 ≈ 4.69.
    for (const auto& [s, f] : {std::pair{1.5, 0.7187}, std::pair{2.5, std::pow(0.383, -0.5)},
                               std::pair{3.5, std::pow(0.357, -1.5)}}) {
        SCOPED_TRACE(s);
        EXPECT_TRUE(CurveNear(image, chart.At(s, f), 2));
    }
    // The marked points sit on the curve: the curve shows just beside each mark.
    for (const auto& [s, f] : {std::pair{1.0, 0.488}, std::pair{2.0, 1.0}, std::pair{3.0, 2.7027}}) {
        SCOPED_TRACE(s);
        EXPECT_TRUE(CurveNear(image, chart.At(s, f), 6));
    }
    // At s = 3 the curve is near 2.70, so nothing blue may lie within 3 pixels of the point at
    // 6.0.
    EXPECT_FALSE(CurveNear(image, chart.At(3.0, 6.0), 3));
}

// The sketches of the embankment-type table tell every type apart, the two facings included.
TEST(RefFigures, BodyTypeSketchesDiffer) {
    // All six kinds are rendered at one 110×56 size, so the images compare pixel for pixel.
    const BodyTypeSketch types[] = {BodyTypeSketch::Uniform,     BodyTypeSketch::InclinedZone,
                                    BodyTypeSketch::CentralZone, BodyTypeSketch::Sheet,
                                    BodyTypeSketch::Asphalt,     BodyTypeSketch::Grout};
    std::vector<QImage> images;
    for (BodyTypeSketch t : types) {
        images.push_back(RenderBodyTypeSketch(t, QSize(110, 56)));
        Save(images.back(), QStringLiteral("BodyType%1").arg(static_cast<int>(t)));
    }
    // Compares every pair: six images give 15 comparisons, and any two identical sketches fail
    // with their indices.
    for (size_t i = 0; i < images.size(); ++i)
        for (size_t j = i + 1; j < images.size(); ++j)
            EXPECT_NE(images[i], images[j]) << i << " " << j;
    CRefDamModelDlg model;
    // The sketch widget in row 5, column 0 of the model dialog's table carries the Grout kind as
    // an int "sketch" property.
    EXPECT_EQ(model.Table()->cellWidget(5, 0)->property("sketch").toInt(),
              static_cast<int>(BodyTypeSketch::Grout));
}

}  // namespace reffigurestest
