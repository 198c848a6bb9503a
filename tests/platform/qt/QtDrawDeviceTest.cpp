#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPdfWriter>
#include <QRawFont>
#include <QTemporaryDir>

#include "core/geometry/CCompoundLine.h"
#include "core/geometry/CDimensionLine.h"
#include "core/geometry/CQuadCurve.h"
#include "core/geometry/CViewInfo.h"
#include "platform/qt/QtDrawDevice.h"

namespace {

// One application object for the fonts, destroyed before the leak check at exit.
class QtApp : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "QuorQtTests";
        static char* argv[] = {name, nullptr};
        if (QGuiApplication::instance() == nullptr) m_app = std::make_unique<QGuiApplication>(argc, argv);
    }
    void TearDown() override { m_app.reset(); }

private:
    std::unique_ptr<QGuiApplication> m_app;
};
const auto* const kQtApp = ::testing::AddGlobalTestEnvironment(new QtApp);

void App() {
    ASSERT_NE(QGuiApplication::instance(), nullptr);
}

bool IsInk(QRgb c) {
    return qRed(c) < 160 || qGreen(c) < 160 || qBlue(c) < 160;
}

// Ink pixels in a box of the image (clipped).
int InkIn(const QImage& img, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = std::max(0, y0); y <= std::min(img.height() - 1, y1); ++y)
        for (int x = std::max(0, x0); x <= std::min(img.width() - 1, x1); ++x)
            if (IsInk(img.pixel(x, y))) ++n;
    return n;
}

// The slope of the ink's regression line, dy/dx in image pixels (y down).
double InkSlope(const QImage& img) {
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (IsInk(img.pixel(x, y))) {
                n += 1;
                sx += x;
                sy += y;
                sxx += double(x) * x;
                sxy += double(x) * y;
            }
    return (n * sxy - sx * sy) / (n * sxx - sx * sx);
}

// A Word picture of 960 x 560 pixels showing the world (0, 0)-(40, 20).
struct WordPicture {
    QImage image{960, 560, QImage::Format_RGB32};
    CViewInfo view;
    WordPicture() {
        image.fill(Qt::white);
        view.ModeWord();
        view.m_rcClient = CRect(0, 0, 960, 560);
        view.m_rcLogical = view.m_rcClient;
        view.SetRange(0, 0, 40, 20);
        view.SetStandardRect();
        view.SetGridRect();
    }
};

}  // namespace

// The system's faces are drawn with the report fonts the build derived from IPAex: every code
// point has a glyph of its own, so that a PDF's text map gives back "一" (U+4E00), not the Kangxi
// radical "⼀" (U+2F00) that IPAex draws with the same glyph.
TEST(QtDrawDevice, SystemFacesMapToTheReportFonts) {
    App();
    EXPECT_EQ(CQtDrawDevice::FamilyForFace(L"ＭＳ ゴシック"), QStringLiteral("Quor Gothic"));
    EXPECT_EQ(CQtDrawDevice::FamilyForFace(L"ＭＳ 明朝"), QStringLiteral("Quor Mincho"));
    QImage img(10, 10, QImage::Format_RGB32);
    CQtDrawDevice dc(&img);
    CViewInfo view;
    for (bool gothic : {true, false}) {
        CFont f;
        view.StandardFont(f, 5.0, 0, gothic, FW_NORMAL);
        QFont q = dc.ToQFont(f);
        EXPECT_EQ(QFontInfo(q).family(),
                  gothic ? QStringLiteral("Quor Gothic") : QStringLiteral("Quor Mincho"));
        EXPECT_TRUE(QFontMetricsF(q).inFontUcs4(U'堤'));
        EXPECT_TRUE(QFontMetricsF(q).inFontUcs4(U'側'));
        const QRawFont raw = QRawFont::fromFont(q);
        const std::pair<char32_t, char32_t> pairs[] = {{U'一', U'⼀'}, {U'寸', U'⼨'}, {U'−', U'\u00AD'}};
        for (const auto& [shared, own] : pairs) {
            const QList<quint32> a = raw.glyphIndexesForString(QString::fromUcs4(&shared, 1));
            const QList<quint32> b = raw.glyphIndexesForString(QString::fromUcs4(&own, 1));
            ASSERT_EQ(a.size(), 1);
            ASSERT_EQ(b.size(), 1);
            EXPECT_NE(a[0], 0u);
            EXPECT_NE(a[0], b[0]) << static_cast<int>(shared);
        }
    }
}

TEST(QtDrawDevice, DimensionSlipLineAndJapaneseLabelOnAnImage) {
    App();
    WordPicture pic;
    CViewInfo& view = pic.view;
    {
        CQtDrawDevice dc(&pic.image);
        ASSERT_TRUE(dc.IsActive());
        view.m_pDC = &dc;
        dc.SetBkMode(TRANSPARENT);

        CDimensionArray dims;
        CDimensionLine d;
        d.SetPositionData(CDPoint(20, 16), 20, 0, 1, 0, 1, 0, 0.6);
        d.SetTextData(L"堤頂幅 20.000", L"", 4.0, 1.0);
        dims.AddNew(&d);
        dims.Draw(&view, RGB(0, 0, 0), RGB(0, 0, 0));

        // A slip line: down a leg, the lower half circle left to right (the default arc
        // direction), up a leg; the arc's radii are dotted.
        dc.SelectObject(CPen(PS_SOLID, 2, RGB(0, 0, 200)));
        CQuadCurve circle;
        circle.SetCircle(20, 12, 7, 2);
        CCompoundLine slip;
        slip.AddData(CDPoint(13, 14), 0);
        slip.AddData(CDPoint(13, 12), circle, 0);
        slip.AddData(CDPoint(27, 12), 0);
        slip.AddData(CDPoint(27, 14), 0);
        slip.Draw(&view, false);

        // A label written through the device's own text output.
        CFont font;
        view.StandardFont(font, 6.0, 0, true, FW_NORMAL);
        dc.SelectObject(font);
        dc.SetTextColor(RGB(200, 0, 0));
        dc.SetTextAlign(TA_LEFT | TA_TOP);
        const CPoint at = view.RPtoLP(2.0, 6.0);
        dc.TextOut(at.x, at.y, L"上流側");
        const CSize extent = dc.GetTextExtent(L"上流側");
        EXPECT_GT(extent.cx, 3 * extent.cy / 2);
        EXPECT_LT(extent.cx, 4 * extent.cy);
    }
    const QImage& img = pic.image;

    // The dimension line and its extension lines.
    const CPoint s = view.RPtoLP(10.0, 16.0), e = view.RPtoLP(30.0, 16.0), mid = view.RPtoLP(20.0, 16.0);
    EXPECT_GT(InkIn(img, s.x + 10, mid.y - 1, e.x - 10, mid.y + 1), (e.x - s.x - 20) * 9 / 10);
    const CPoint extTop = view.RPtoLP(10.0, 17.0);
    EXPECT_GT(InkIn(img, s.x - 1, extTop.y + 2, s.x + 1, s.y - 2), 0);
    // Its text stands above the line and nothing is written below it.
    EXPECT_GT(InkIn(img, s.x, mid.y - 40, e.x, mid.y - 3), 100);
    EXPECT_EQ(InkIn(img, s.x + 15, mid.y + 3, e.x - 15, mid.y + 25), 0);  // clear of the arrowheads

    // The arc passes its lowest point, not its highest.
    const CPoint bottom = view.RPtoLP(20.0, 5.0), top = view.RPtoLP(20.0, 19.0);
    EXPECT_GT(InkIn(img, bottom.x - 2, bottom.y - 2, bottom.x + 2, bottom.y + 2), 0);
    EXPECT_EQ(InkIn(img, top.x - 2, top.y - 2, top.x + 2, top.y + 2), 0);
    // The legs, and the dotted radius: some but not all pixels along it.
    const CPoint legTop = view.RPtoLP(27.0, 13.8), legBottom = view.RPtoLP(27.0, 12.2);
    EXPECT_GT(InkIn(img, legTop.x - 1, legTop.y, legTop.x + 1, legBottom.y), legBottom.y - legTop.y);
    const CPoint c = view.RPtoLP(20.0, 12.0), r = view.RPtoLP(26.0, 12.0);
    const int radius = InkIn(img, c.x + 2, c.y, r.x, c.y);
    EXPECT_GT(radius, (r.x - c.x) / 4);
    EXPECT_LT(radius, (r.x - c.x) * 3 / 4);

    // The Japanese label: red glyph pixels right of and below its top-left corner.
    const CPoint at = view.RPtoLP(2.0, 6.0);
    int red = 0;
    for (int y = at.y; y < at.y + 40 && y < img.height(); ++y)
        for (int x = at.x; x < at.x + 120 && x < img.width(); ++x) {
            QRgb c = img.pixel(x, y);
            if (qRed(c) > 120 && qGreen(c) < 100 && qBlue(c) < 100) ++red;
        }
    EXPECT_GT(red, 150);
    EXPECT_EQ(InkIn(img, at.x - 30, at.y - 30, at.x - 2, at.y - 2), 0);
}

TEST(QtDrawDevice, SlopeLabelsRiseWithTheirSlopeOnScreenAndInWord) {
    App();
    for (bool word : {false, true}) {
        QImage img(600, 400, QImage::Format_RGB32);
        img.fill(Qt::white);
        CQtDrawDevice dc(&img);
        CViewInfo view;
        if (word) {
            view.ModeWord();
            view.m_rcLogical = CRect(0, 0, 600, 400);
        } else {
            dc.SetMapMode(MM_HIMETRIC);
            CPoint corners[2] = {CPoint(0, 0), CPoint(600, 400)};
            dc.DPtoLP(corners, 2);
            view.m_rcLogical = CRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
        }
        view.SetRange(0, 0, 30, 20);
        view.SetStandardRect();
        view.SetGridRect();
        view.m_pDC = &dc;
        dc.SetBkMode(TRANSPARENT);
        CDimensionLine label;
        label.SetTextData(CDPoint(15, 10), std::atan(1.0 / 2.0), L"1:2.0 勾配", L"", word ? 8.0 : 12.0, 0);
        label.SetDrawLine(false);
        label.Draw(&view);
        // Rising to the right: y in pixels falls by about a half per pixel to the right.
        EXPECT_NEAR(InkSlope(img), -0.5, 0.15) << (word ? "word" : "screen");
    }
}

TEST(QtDrawDevice, ScreenMappingKeepsTheSectionUpright) {
    App();
    // The scene with or without far and undefined coordinates, which must only be saturated.
    auto draw = [](QImage& img, bool far) {
        img.fill(Qt::white);
        CQtDrawDevice dc(&img);
        dc.SetMapMode(MM_HIMETRIC);
        CViewInfo view;
        CPoint corners[2] = {CPoint(0, 0), CPoint(400, 200)};
        dc.DPtoLP(corners, 2);
        view.m_rcClient = CRect(0, 0, 400, 200);
        view.m_rcLogical = CRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
        view.SetRange(0, 0, 40, 20);
        view.SetStandardRect();
        view.SetGridRect();
        view.m_pDC = &dc;
        view.Line(0, 20, 40, 20);  // the top edge of the world
        CDPoint mark(0, 0);
        dc.SelectObject(CBrush(RGB(0, 0, 0)));
        view.Point(&mark, 2.0);  // bottom left
        if (far) {
            view.Line(0, 0, 1e250, -1e250);
            dc.MoveTo(LOGICAL_COORD_MAX, -LOGICAL_COORD_MAX);
            dc.LineTo(-LOGICAL_COORD_MAX, LOGICAL_COORD_MAX);
        }
        // The mouse maps back to the section.
        CDPoint w = view.DPtoRP(CPoint(200, 100));
        EXPECT_NEAR(w.x, 20, 0.2);
        EXPECT_NEAR(w.y, 10, 0.2);
    };
    QImage img(400, 200, QImage::Format_RGB32);
    draw(img, true);
    // Top edge: in the upper part of the image; the mark: lower left.
    EXPECT_GT(InkIn(img, 100, 0, 300, 40), 100);
    EXPECT_GT(InkIn(img, 0, 160, 60, 200), 20);
    // Saturated far lines leave no stray ink: the top right holds only the top edge, as drawn
    // without them.
    QImage plain(400, 200, QImage::Format_RGB32);
    draw(plain, false);
    EXPECT_GT(InkIn(plain, 340, 0, 400, 40), 0);
    EXPECT_EQ(InkIn(img, 340, 0, 400, 40), InkIn(plain, 340, 0, 400, 40));
}

TEST(QtDrawDevice, PaperFigureToPdf) {
    App();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("figure.pdf"));
    {
        QPdfWriter writer(path);
        writer.setResolution(300);
        CQtDrawDevice dc(&writer);
        ASSERT_TRUE(dc.IsActive());
        EXPECT_EQ(dc.GetDpiX(), 300);
        dc.SetMapMode(MM_HIMETRIC);
        CViewInfo view;
        view.ModePrint();
        view.m_rcLogical = CRect(0, 0, 15000, -10000);  // a figure box of 150 x 100 mm
        view.SetRange(0, 0, 40, 20);
        view.SetStandardRect();
        view.SetGridRect();
        view.m_pDC = &dc;
        CDimensionArray dims;
        CDimensionLine d;
        d.SetPositionData(CDPoint(20, 16), 20, 0, 1, 0, 1, 0, 0.6);
        d.SetTextData(L"天端幅 20.000", L"", 3.0, 1.0);
        dims.AddNew(&d);
        dims.Draw(&view, RGB(0, 0, 0), RGB(0, 0, 0));
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_TRUE(bytes.contains("QuorGothic"));
}

TEST(QtDrawDevice, UserDashFilledBandAndDisc) {
    App();
    QImage img(300, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        CQtDrawDevice dc(&img);  // MM_TEXT: one unit a pixel
        // A 4-pixel pen with dashes of 4 and gaps of 8: ink on 0-3, 12-15, 24-27, ...
        dc.SelectObject(CPen(4, RGB(0, 0, 0), {4, 8}));
        dc.MoveTo(10, 10);
        dc.LineTo(130, 10);
        // A band filled with its colour, outlined in the same colour.
        dc.SelectObject(CPen(PS_SOLID, 1, RGB(255, 0, 0)));
        dc.SelectObject(CBrush(RGB(255, 0, 0)));
        const CPoint band[5] = {CPoint(150, 20), CPoint(250, 20), CPoint(250, 60), CPoint(150, 60),
                                CPoint(150, 20)};
        dc.Polygon(band, 5);
        // A disc.
        dc.SelectObject(CPen(PS_DOT, 1, RGB(0, 150, 0)));
        dc.SelectObject(CBrush(RGB(0, 150, 0)));
        dc.Ellipse(20, 40, 60, 80);
    }
    for (int k = 0; k < 10; ++k) {
        EXPECT_TRUE(IsInk(img.pixel(10 + 12 * k + 2, 10))) << k;
        EXPECT_FALSE(IsInk(img.pixel(10 + 12 * k + 8, 10))) << k;
    }
    EXPECT_FALSE(IsInk(img.pixel(10, 16)));  // flat ends, no wider than the pen
    EXPECT_EQ(img.pixel(200, 40), qRgb(255, 0, 0));
    EXPECT_EQ(img.pixel(40, 60), qRgb(0, 150, 0));
    EXPECT_EQ(img.pixel(22, 42), qRgb(255, 255, 255));  // outside the disc, inside its box
}
