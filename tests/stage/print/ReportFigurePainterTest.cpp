// The figure painter: every figure family painted from the result snapshot of the reference case
// into a Word picture and into a box of a paper page; the improvement area of a detailed sample
// over its strata.
#include "stage/print/ReportFigurePainter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>

#include <QPainter>

#include "core/case/CCase.h"
#include "core/case/CDocumentFile.h"
#include "core/case/CManageCore.h"
#include "core/model/CReg.h"
#include "core/model/CSpBlock.h"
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

// Sample 5 with one improvement area in its second layer, X 14 to 30 from the layer's top at the
// ground surface down to its bottom at -5 m, calculated; the area in a colour of its own, the
// strata white as the sample has them.
constexpr QRgb kAreaColour = qRgb(255, 160, 0);

struct ImprovedSample : ::testing::Test {
    static inline std::unique_ptr<CManageCore> core;
    static void SetUpTestSuite() {
        core = std::make_unique<CManageCore>();
        core->InitCore();
        std::wstring message;
        const QString path =
            QString::fromUtf8(QUOR_SAMPLE_DIR) + QStringLiteral("/サンプル5_詳細地形モデル.quo3");
        ASSERT_TRUE(CDocumentFile::Read(path.toStdWString(), *core, message));
        CCase& c = *core->m_CaseArray.GetActiveCase();
        CSpBlock area;
        area.m_prop = c.GetCurrentCaseDanmen()->m_blocks.GetAt(1)->m_prop;
        area.m_prop.m_name = L"地盤改良体1";
        area.m_prop.m_id = L"JIBANKAIRYO1";
        area.m_prop.m_improve = 1;
        area.m_prop.m_cDash = 50.0;
        area.m_prop.m_color =
            static_cast<int32_t>(RGB(qRed(kAreaColour), qGreen(kAreaColour), qBlue(kAreaColour)));
        for (const auto& [x, y] :
             {std::pair{14.0, 0.0}, {14.0, -5.0}, {30.0, -5.0}, {30.0, 0.0}, {14.0, 0.0}})
            area.m_outline.AddNew(x, y);
        area.m_outline.closed = 1;
        area.CalcInnerPoint();
        c.m_PrmSoilImprove.m_Regions.AddBlock(&area);
        c.m_PrmSoilImprove.m_nUse = 1;
        c.m_PrmSoilImprove.SetSoilParamKh(c.m_PrmReference.m_dKh);
        c.m_PrmResult.SetRounding(core->GetRoundBase());
        ASSERT_TRUE(c.StartCalc());
    }
    static void TearDownTestSuite() { core.reset(); }
    CReg reg;
    void SetUp() override {
        reg.Default();
        core->m_CaseArray.GetActiveCase()->SetPrintFlag(&reg, 0, 0);
    }
};

// Where the area shows in a picture: the box of its colour and how many pixels have it.
struct Shown {
    QRect box;
    int pixels = 0;
};
Shown AreaIn(const QImage& image) {
    Shown s;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == kAreaColour) {
                s.box |= QRect(x, y, 1, 1);
                ++s.pixels;
            }
    return s;
}

// The area filled over the white layer, its outline dark along both sides, 16 m wide and 5 m high.
void ExpectAreaOverTheLayer(const QImage& image) {
    const Shown s = AreaIn(image);
    ASSERT_GT(s.pixels, 0) << "the area does not show";
    const QRect& b = s.box;
    EXPECT_GT(s.pixels, b.width() * b.height() * 8 / 10);
    EXPECT_NEAR(double(b.width()) / b.height(), 16.0 / 5.0, 0.3);
    auto dark = [&](int x, int y) { return QColor(image.pixel(x, y)).lightness() < 100; };
    int left = 0, right = 0, rows = 0;
    for (int y = b.top() + b.height() / 5; y <= b.bottom() - b.height() / 5; ++y) {
        ++rows;
        left += dark(b.left() - 1, y) || dark(b.left() - 2, y) ? 1 : 0;
        right += dark(b.right() + 1, y) || dark(b.right() + 2, y) ? 1 : 0;
    }
    EXPECT_EQ(left, rows);
    EXPECT_EQ(right, rows);
    const int middle = b.center().y();
    EXPECT_EQ(image.pixel(b.left() - 6, middle), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(b.right() + 6, middle), qRgb(255, 255, 255));
}

TEST_F(ImprovedSample, AreaShowsOverItsLayerInPaperBoxesAndWordPictures) {
    CCase& c = *core->m_CaseArray.GetActiveCase();
    for (const wchar_t* name : {L"堤体形状図", L"堤体形状図_上常1"}) {
        SCOPED_TRACE(QString::fromWCharArray(name).toStdString());
        const QImage picture = RenderReportWordFigure(c, reg, name);
        ExpectAreaOverTheLayer(picture);
    }
    // A box of 250 × 150 mm on a page at 96 dpi.
    const double px = 96.0 / 25.4;
    for (const auto output : {PageOutput::Preview, PageOutput::Print})
        for (const wchar_t* name : {L"堤体形状図", L"堤体形状図_P上常1"}) {
            SCOPED_TRACE(QString::fromWCharArray(name).toStdString());
            SCOPED_TRACE(output == PageOutput::Print ? "print" : "preview");
            QImage page(1123, 794, QImage::Format_RGB32);
            page.fill(Qt::white);
            CPageFigureBox box;
            box.name = name;
            box.rectMm = QRectF(20, 20, 250, 150);
            box.rect = QRectF(20 * px, 20 * px, 250 * px, 150 * px);
            {
                QPainter painter(&page);
                painter.setClipRect(box.rect);
                PaintReportFigure(painter, box, c, reg, output);
            }
            ExpectAreaOverTheLayer(page);
        }
    EXPECT_EQ(c.m_PrmResult.m_Section.m_pBlockList, nullptr);
}

}  // namespace reportfigurepaintertest
