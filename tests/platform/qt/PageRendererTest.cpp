#include "platform/qt/PageRenderer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <utility>
#include <vector>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/CInsAll3.h"
#include "platform/PrintForm.h"
#include "tests/platform/PageEngineFixture.h"

namespace {

// The application object comes from the test environment of the drawing device's tests.
void App() {
    ASSERT_NE(QGuiApplication::instance(), nullptr);
}

const char* const kPortrait = R"(<form>
  <block id="0" lines="2">
    <label x="0" w="40" font="gothic">現場名</label><slot n="1" x="40" w="100"/>
    <line x1="0" y1="10" x2="175" y2="10"/>
  </block>
  <block id="1" lines="20"><figure name="堤体形状図" x="10" y="5" w="150" h="80"/></block>
  <block id="2" lines="1"><slot n="2" x="0" w="20" fit="shrink"/></block>
  <block id="3" lines="1"><slot n="2" x="0" w="20" fit="clip"/></block>
</form>
)";
const char* const kLandscape = R"(<form orientation="landscape">
  <block id="0" lines="2"><label x="0" w="60">安全率一覧</label><slot n="3" x="60" w="100"/></block>
</form>
)";

class PageRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        App();
        folder.Write(L"縦.gfm", kPortrait);
        folder.Write(L"横.gfm", kLandscape);
        texts.assign(1000, std::wstring());
        engine.SetStart(&texts, folder.Path());
    }
    // Page 1 portrait with a figure box, page 2 landscape.
    void TwoPages() {
        texts[1] = L"北谷ため池";
        engine.SetPage(L"縦.gfm", 1, L"0");
        engine.SetPage(L"縦.gfm", 1, L"1");
        engine.SetGraphNameExtent(L"堤体形状図", L"");
        engine.SetReturn();
        texts[3] = L"Fs=1.234";
        engine.SetPage(L"横.gfm", 1, L"0");
        engine.SetEnd();
    }
    FormFolder folder;
    std::vector<std::wstring> texts;
    CInsAll3 engine;
};

QString RunTool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(30000) || p.exitCode() != 0) return QStringLiteral("<failed: %1>").arg(program);
    // The text extractor gives some ideographs as their radical look-alikes (谷 as ⾕): compare
    // the compatibility forms.
    return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

TEST_F(PageRendererTest, TwoPageRunPrintsToPdfWithTextsAndOrientations) {
    TwoPages();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    int figures = 0;
    {
        QPdfWriter pdf(path);
        pdf.setResolution(300);
        ASSERT_TRUE(PrintPrintPages(pdf, engine, 1, 99, [&](QPainter& painter, const CPageFigureBox& box) {
            ++figures;
            painter.drawRect(box.rect);
        }));
    }
    EXPECT_EQ(figures, 1);
    const QString text =
        RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("現場名"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("北谷ため池"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("安全率一覧"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Fs=1.234"))) << text.toStdString();
    // The texts of each page are on their own page.
    const QStringList pages = text.split(QChar(0x0c));
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("北谷ため池")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Fs=1.234")));

    const QString info =
        RunTool(QStringLiteral("pdfinfo"),
                {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("2"), path});
    const QRegularExpression size(QStringLiteral("Page +(\\d) size: +([\\d.]+) x ([\\d.]+) pts"));
    auto it = size.globalMatch(info);
    int seen = 0;
    while (it.hasNext()) {
        const auto m = it.next();
        const double w = m.captured(2).toDouble(), h = m.captured(3).toDouble();
        if (m.captured(1) == QStringLiteral("1")) {
            EXPECT_NEAR(w, 595.3, 0.5);  // A4 portrait, points
            EXPECT_NEAR(h, 841.9, 0.5);
        } else {
            EXPECT_NEAR(w, 841.9, 0.5);  // landscape
            EXPECT_NEAR(h, 595.3, 0.5);
        }
        ++seen;
    }
    EXPECT_EQ(seen, 2) << info.toStdString();
}

// The progress hears of each page as it is done; a stop after the first ends the job there, with
// the second page never drawn.
TEST_F(PageRendererTest, AStopAfterAPageEndsTheJobThere) {
    TwoPages();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.pdf"));
    std::vector<std::pair<int, int>> told;
    {
        QPdfWriter pdf(path);
        EXPECT_TRUE(PrintPrintPages(pdf, engine, 1, 2, {}, [&](int done, int total) {
            told.emplace_back(done, total);
            return true;
        }));
    }
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{1, 2}, {2, 2}}));
    told.clear();
    {
        QPdfWriter pdf(path);
        EXPECT_FALSE(PrintPrintPages(pdf, engine, 1, 2, {}, [&](int done, int total) {
            told.emplace_back(done, total);
            return false;
        }));
    }
    EXPECT_EQ(told, (std::vector<std::pair<int, int>>{{1, 2}}));
    const QString text = RunTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("北谷ため池"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Fs=1.234"))) << text.toStdString();
}

TEST_F(PageRendererTest, NothingToPrintLeavesTheDeviceUnstarted) {
    QTemporaryDir dir;
    QPdfWriter pdf(dir.filePath(QStringLiteral("empty.pdf")));
    EXPECT_FALSE(PrintPrintPages(pdf, engine, 1, 1, {}));
    TwoPages();
    EXPECT_FALSE(PrintPrintPages(pdf, engine, 3, 5, {}));
}

// Paints a page on a white image at 1 pixel a 0.1 mm (254 dpi).
QImage PaintOnImage(const CInsAll3& engine, int page, const PageFigurePainter& figures = {}) {
    QImage image(2100, 2970, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(10, 10);
    PaintPrintPage(painter, engine, page, figures, 254);
    return image;
}

// Dark pixels in the columns [x0, x1) of the rows [y0, y1), in image pixels.
int Ink(const QImage& image, int x0, int x1, int y0, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            n += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    return n;
}

TEST_F(PageRendererTest, FigurePainterGetsTheBoxInPaperPixelsClipped) {
    TwoPages();
    std::vector<CPageFigureBox> boxes;
    const QImage image = PaintOnImage(engine, 1, [&](QPainter& painter, const CPageFigureBox& box) {
        boxes.push_back(box);
        painter.fillRect(QRectF(-10000, -10000, 40000, 40000), Qt::black);  // clipped to the box
    });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].name, L"堤体形状図");
    // Block 1 starts at 25 mm; the box lies 5 mm lower and 10 mm right of the body's left edge.
    EXPECT_EQ(boxes[0].rectMm, QRectF(30, 30, 150, 80));
    EXPECT_NEAR(boxes[0].rect.left(), 300, 1e-9);  // 254 dpi: 10 pixels a mm
    EXPECT_NEAR(boxes[0].rect.width(), 1500, 1e-9);
    EXPECT_EQ(Ink(image, 310, 1790, 310, 1090), 1480 * 780);  // inside is black
    EXPECT_EQ(Ink(image, 0, 2100, 1110, 1200), 0);            // below it nothing
    EXPECT_EQ(Ink(image, 1810, 2100, 260, 1100), 0);          // right of it nothing
}

TEST_F(PageRendererTest, LongTextIsNarrowedOrCutToItsBox) {
    texts[2] = L"とても長い説明の文字列がここに入ります";
    engine.SetPage(L"縦.gfm", 1, L"2");  // shrink, 15 .. 20 mm
    engine.SetPage(L"縦.gfm", 1, L"3");  // clip, 20 .. 25 mm
    const QImage image = PaintOnImage(engine, 1);
    // Both rows have ink inside the 20 mm box (x 20 .. 40 mm) and none to its right.
    EXPECT_GT(Ink(image, 200, 400, 150, 200), 200);
    EXPECT_GT(Ink(image, 200, 400, 200, 250), 200);
    EXPECT_EQ(Ink(image, 402, 2100, 150, 250), 0);
    // The narrowed text still reaches the right end of the box; the cut one fills it too.
    EXPECT_GT(Ink(image, 380, 400, 150, 200), 0);
}

TEST_F(PageRendererTest, PageNumberAtTheTopLeftOnlyWhenAsked) {
    TwoPages();
    EXPECT_EQ(Ink(PaintOnImage(engine, 2), 0, 600, 0, 140), 0);
    engine.SetPrintPageNum(true);
    EXPECT_GT(Ink(PaintOnImage(engine, 2), 200, 600, 40, 110), 0);
}

// Every fixed text of the shipped forms reads at its own size: a cell's caption keeps half a
// millimetre from each rule, a text placed left or right keeps half a millimetre at its free end.
// A caption that had to be narrowed to its box would touch the rules or its neighbours.
TEST(PrintFormLabels, FitTheirBoxesWithRoom) {
    App();
    constexpr double kRoom = 0.5;
    std::ostringstream tooWide;
    int labels = 0;
    const QDir folder(QStringLiteral(QUOR_FORMS_DIR));
    for (const QString& name : folder.entryList({QStringLiteral("*.gfm")}, QDir::Files)) {
        std::wstring message;
        const std::unique_ptr<CPrintForm> form =
            CPrintForm::Load(folder.filePath(name).toStdWString(), &message);
        ASSERT_NE(form, nullptr) << name.toStdString();
        for (const auto& [id, block] : form->blocks) {
            for (const CPrintFormItem& item : block.items) {
                if (item.kind != PRINT_ITEM_LABEL || item.text.empty()) continue;
                ++labels;
                const double room = item.align == PRINT_ALIGN_CENTER ? 2 * kRoom : kRoom;
                const double width = PrintTextWidth(item, item.text, true);
                if (width > item.w - room + 1e-9)
                    tooWide << name.toStdString() << " block " << id << ": \""
                            << QString::fromStdWString(item.text).toStdString() << "\" " << width << " mm in "
                            << item.w << " mm\n";
            }
        }
    }
    EXPECT_GT(labels, 100);
    EXPECT_EQ(tooWide.str(), "");
}

}  // namespace
