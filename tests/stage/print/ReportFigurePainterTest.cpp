// The figure painter: every figure family painted from the result snapshot of the reference case
// into a Word picture and into a box of a paper page.
#include "stage/print/ReportFigurePainter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QPainter>

#include "core/case/CCase.h"
#include "core/model/CReg.h"
#include "core/reports/ReportFigures.h"
#include "tests/stage/results/ResultStageFixture.h"

namespace reportfigurepaintertest {

struct Pixels {
    int dark = 0, red = 0, other = 0;
};

// Counts the non-white pixels inside the frame (a 4-pixel margin), red ones apart.
Pixels Inside(const QImage& image) {
    Pixels p;
    for (int y = 4; y < image.height() - 4; ++y)
        for (int x = 4; x < image.width() - 4; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c == Qt::white) continue;
            if (c.red() > 150 && c.green() < 80 && c.blue() < 80)
                ++p.red;
            else if (c.lightness() < 100)
                ++p.dark;
            else
                ++p.other;
        }
    return p;
}

bool DarkNear(const QImage& image, int x, int y) {
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const int px = x + dx, py = y + dy;
            if (px < 0 || py < 0 || px >= image.width() || py >= image.height()) continue;
            if (image.pixelColor(px, py).lightness() < 100) return true;
        }
    return false;
}

// The frame: the picture's edge is drawn on all four sides.
bool Framed(const QImage& image) {
    const int w = image.width(), h = image.height();
    return DarkNear(image, 0, h / 2) && DarkNear(image, w - 1, h / 2) && DarkNear(image, w / 2, 0) &&
           DarkNear(image, w / 2, h - 1);
}

struct ReportFigurePainter : ::testing::Test {
    static inline std::unique_ptr<result_stage::ReferenceDocument> doc;
    static void SetUpTestSuite() {
        doc = std::make_unique<result_stage::ReferenceDocument>(3, 3);
        ASSERT_TRUE(doc->theCase->StartCalc());
    }
    static void TearDownTestSuite() { doc.reset(); }
    CReg reg;
    void SetUp() override {
        reg.Default();
        doc->theCase->SetPrintFlag(&reg, 0, 0);
    }
};

TEST_F(ReportFigurePainter, EveryWordFigureFamilyIsFramedAndNotBlank) {
    CCase& c = *doc->theCase;
    struct Row {
        const wchar_t* name;
        bool circle;  // a red slip circle
    };
    const Row rows[] = {
        {L"堤体形状図", false},  {L"堤体純粋形状図1", false},           {L"寸法・断面図", false},
        {L"浸潤線図_1", false},  {L"堤体形状図_上常1", true},           {L"堤体形状図_下地2", true},
        {L"断面図_下常1", true}, {L"報告書・上流側円弧範囲_常1", true}, {L"報告書・下流側円弧範囲_地1", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(QString::fromStdWString(r.name).toStdString());
        const QImage image = RenderReportWordFigure(c, reg, r.name);
        EXPECT_EQ(image.size(), QSize(960, 560));
        EXPECT_TRUE(Framed(image));
        const Pixels p = Inside(image);
        EXPECT_GT(p.dark + p.other, 2000);  // the section's lines and texts
        if (r.circle) {
            EXPECT_GT(p.red, 100);
        }
    }
    // No internal results: a framed empty picture.
    const QImage internal = RenderReportWordFigure(c, reg, L"堤体形状内的円弧図_常1");
    EXPECT_TRUE(Framed(internal));
    EXPECT_EQ(Inside(internal).dark + Inside(internal).red + Inside(internal).other, 0);
    // A name that designates nothing: only the frame.
    EXPECT_EQ(Inside(RenderReportWordFigure(c, reg, L"何か")).dark, 0);
}

TEST_F(ReportFigurePainter, WordRenderingFillsTheSlotsOfTheReportKindAsPng) {
    CCase& c = *doc->theCase;
    reg.m_RefPrint.m_nReportKind = 2;
    RenderReportWordFigures(c, reg);
    const std::vector<uint8_t>& png = c.m_Figures[FIGURE_SLOT_SECTION];
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    QImage back;
    EXPECT_TRUE(back.loadFromData(png.data(), static_cast<int>(png.size()), "PNG"));
    EXPECT_EQ(back.size(), QSize(960, 560));
    int filled = 0;
    for (const auto& f : c.m_Figures)
        filled += f.empty() ? 0 : 1;
    EXPECT_EQ(filled, 1);
    c.DelBitmap();
    EXPECT_TRUE(c.m_Figures[FIGURE_SLOT_SECTION].empty());
}

TEST_F(ReportFigurePainter, PaperBoxesArePaintedInsideTheirBoxOnly) {
    CCase& c = *doc->theCase;
    // A page at 96 dpi: the box 100 × 60 mm at (20, 30) mm.
    QImage page(794, 1123, QImage::Format_RGB32);
    page.fill(Qt::white);
    const double px = 96.0 / 25.4;
    CPageFigureBox box;
    box.name = L"堤体形状図_P下常1";
    box.rectMm = QRectF(20, 30, 100, 60);
    box.rect = QRectF(20 * px, 30 * px, 100 * px, 60 * px);
    {
        QPainter painter(&page);
        painter.setClipRect(box.rect);
        PaintReportFigure(painter, box, c, reg, PageOutput::Print);
    }
    const QImage inside = page.copy(box.rect.toAlignedRect());
    const Pixels p = Inside(inside);
    EXPECT_GT(p.red, 20);
    EXPECT_GT(p.dark + p.other, 500);
    // Nothing outside the box.
    QImage outside = page;
    {
        QPainter painter(&outside);
        painter.fillRect(box.rect.toAlignedRect().adjusted(-1, -1, 1, 1), Qt::white);
    }
    EXPECT_EQ(Inside(outside).dark + Inside(outside).red + Inside(outside).other, 0);
    // A name no rule matches leaves the box blank.
    QImage blank(200, 200, QImage::Format_RGB32);
    blank.fill(Qt::white);
    {
        QPainter painter(&blank);
        box.name = L"表紙";
        box.rect = QRectF(0, 0, 200, 200);
        PaintReportFigure(painter, box, c, reg, PageOutput::Print);
    }
    EXPECT_EQ(Inside(blank).dark, 0);
}

// The slip circle's pixels in a Word picture: how many have its dark red, and its width where it
// runs level: the thinnest vertical run of dark red beside its lowest point.
struct SlipPixels {
    int darkRed = 0, levelWidth = 0;
};
SlipPixels SlipCircle(const QImage& image) {
    SlipPixels p;
    const QColor darkRed(192, 0, 0);
    int lowX = -1, lowY = -1;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixelColor(x, y) != darkRed) continue;
            ++p.darkRed;
            if (y > lowY) {
                lowX = x;
                lowY = y;
            }
        }
    // The thinnest vertical run near the lowest point, where the circle is about level.
    for (int x = std::max(0, lowX - 20); x <= std::min(image.width() - 1, lowX + 20); ++x) {
        int run = 0;
        for (int y = std::min(lowY + 2, image.height() - 1); y >= 0 && y > lowY - 10; --y) {
            if (image.pixelColor(x, y) == darkRed)
                ++run;
            else if (run > 0)
                break;
        }
        if (run > 0 && (p.levelWidth == 0 || run < p.levelWidth)) p.levelWidth = run;
    }
    return p;
}

TEST_F(ReportFigurePainter, WordSlipCircleHasTheDarkRedPenOfTheThicknessInPixels) {
    CCase& c = *doc->theCase;
    int drawn[2] = {0, 0};
    for (int thickness : {1, 3}) {
        SCOPED_TRACE(thickness);
        reg.m_RefDraw.m_nThickSlide = thickness;
        const QImage image = RenderReportWordFigure(c, reg, L"堤体形状図_上常1");
        const QByteArray grab = qgetenv("QUOR_GRAB_DIR");
        if (!grab.isEmpty())
            image.save(QString::fromUtf8(grab) + QStringLiteral("/word-slip-%1.png").arg(thickness));
        const SlipPixels p = SlipCircle(image);
        EXPECT_GT(p.darkRed, 100);
        EXPECT_EQ(p.levelWidth, thickness);
        drawn[thickness == 1 ? 0 : 1] = p.darkRed;
    }
    // Three pixels wide: about three times the ink.
    EXPECT_GT(drawn[1], 2 * drawn[0]);
}

TEST_F(ReportFigurePainter, WordCircleAreaPicturesTakeTheirSideWhateverThePrintSide) {
    CCase& c = *doc->theCase;
    c.m_nPrintSide = 2;
    const QImage upstream = RenderReportWordFigure(c, reg, L"報告書・上流側円弧範囲_常1");
    c.m_nPrintSide = 0;
    const QImage plain = RenderReportWordFigure(c, reg, L"報告書・上流側円弧範囲_常1");
    EXPECT_GT(Inside(upstream).red, 100);
    EXPECT_EQ(upstream, plain);
}

}  // namespace reportfigurepaintertest
