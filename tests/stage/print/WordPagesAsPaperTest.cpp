// The first sample's cross-section pages, report and calculation document, with every item, on
// paper and in Word as LibreOffice Writer sets it: the Word pages are set as the paper's. Tables
// stand with their left rule at the text margin (none hangs into it), the result tables flush left
// at the paper forms' widths and the cross-section values flush left, each reservoir level its unit
// in its cell, headings read as on paper, values stand at the paper's indents and tab stops, the
// labels the paper sets in Gothic are Gothic, and each result picture of the report has one frame.
// Skipped where LibreOffice is not installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <pugixml.hpp>

#include "core/case/CManageCore.h"
#include "platform/CInsAll3.h"
#include "platform/PrintForm.h"
#include "platform/TextEncoding.h"
#include "tests/core/reports/ReportSamples.h"
#include "tests/platform/DocxTestSupport.h"
#include "tests/platform/qt/ToolRun.h"

namespace wordpagesaspapertest {

namespace fs = std::filesystem;

constexpr double kPtToMm = 25.4 / 72;

// A word of a PDF page as pdftotext places it (mm from the page's top left corner).
struct PdfWord {
    double x0, y0, x1, y1;
    QString text;
};

// The words of every page of a PDF.
std::vector<std::vector<PdfWord>> PdfWords(const QString& pdf) {
    const QString xml = tool_run::RunTool(QStringLiteral("pdftotext"),
                                          {QStringLiteral("-bbox"), pdf, QStringLiteral("-")}, 120);
    static const QRegularExpression pageTag(QStringLiteral("<page [^>]*>(.*?)</page>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<std::vector<PdfWord>> pages;
    for (auto p = pageTag.globalMatch(xml); p.hasNext();) {
        pages.emplace_back();
        const QString page = p.next().captured(1);
        for (auto w = word.globalMatch(page); w.hasNext();) {
            const QRegularExpressionMatch m = w.next();
            QString text = m.captured(5);
            text.replace(QStringLiteral("&amp;"), QStringLiteral("&"))
                .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                .replace(QStringLiteral("&quot;"), QStringLiteral("\""));
            pages.back().push_back({m.captured(1).toDouble() * kPtToMm, m.captured(2).toDouble() * kPtToMm,
                                    m.captured(3).toDouble() * kPtToMm, m.captured(4).toDouble() * kPtToMm,
                                    text});
        }
    }
    return pages;
}

// The first page (0-based) holding a word that starts with the text, and that word; -1 for none.
int FindWord(const std::vector<std::vector<PdfWord>>& pages, const QString& text, PdfWord& found,
             int from = 0) {
    for (int p = from; p < static_cast<int>(pages.size()); ++p)
        for (const PdfWord& w : pages[p])
            if (w.text.startsWith(text)) {
                found = w;
                return p;
            }
    return -1;
}

// A page of the PDF as Writer draws it, rendered in grey at `dpi`.
QImage RenderPage(const QString& pdf, int page, int dpi) {
    const QString base =
        QDir::temp().filePath(QStringLiteral("quor-rules-%1").arg(QCoreApplication::applicationPid()));
    tool_run::RunTool(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                       QStringLiteral("-png"), QStringLiteral("-singlefile"), QStringLiteral("-f"),
                       QString::number(page + 1), QStringLiteral("-l"), QString::number(page + 1), pdf, base},
                      120);
    const QImage image = QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
    QFile::remove(base + QStringLiteral(".png"));
    return image;
}

// The places (mm) of the lines of pixels that are rules: adjacent lines count as one.
std::vector<double> RulePlaces(const std::vector<int>& best, int need, double pxPerMm) {
    std::vector<double> rules;
    int last = -10;
    for (int i = 0; i < static_cast<int>(best.size()); ++i) {
        if (best[i] < need) continue;
        if (i - last > 1) rules.push_back((i + 0.5) / pxPerMm);
        last = i;
    }
    return rules;
}

// The vertical rules of a page of the PDF as Writer draws them, rendered at `dpi`: the x (mm) of
// each column of pixels darker than `dark` (lightness) that runs unbroken for at least `length` mm
// between the heights top and bottom (mm).
std::vector<double> VerticalRules(const QString& pdf, int page, double top, double bottom, double length,
                                  int dpi = 300, int dark = 160) {
    const QImage image = RenderPage(pdf, page, dpi);
    if (image.isNull()) return {};
    const double pxPerMm = dpi / 25.4;
    const int y0 = std::max(0, static_cast<int>(top * pxPerMm));
    const int y1 = std::min(image.height(), static_cast<int>(bottom * pxPerMm));
    std::vector<int> run(image.width(), 0), best(image.width(), 0);
    for (int y = y0; y < y1; ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            run[x] = line[x] < dark ? run[x] + 1 : 0;
            best[x] = std::max(best[x], run[x]);
        }
    }
    return RulePlaces(best, static_cast<int>(length * pxPerMm), pxPerMm);
}

// The horizontal rules between the heights top and bottom (mm): the y (mm) of each row of pixels
// darker than `dark` that runs unbroken for at least `length` mm between left and right (mm).
std::vector<double> HorizontalRules(const QString& pdf, int page, double left, double right, double top,
                                    double bottom, double length, int dpi = 300, int dark = 100) {
    const QImage image = RenderPage(pdf, page, dpi);
    if (image.isNull()) return {};
    const double pxPerMm = dpi / 25.4;
    const int x0 = std::max(0, static_cast<int>(left * pxPerMm));
    const int x1 = std::min(image.width(), static_cast<int>(right * pxPerMm));
    const int y1 = std::min(image.height(), static_cast<int>(bottom * pxPerMm));
    std::vector<int> best(y1, 0);
    for (int y = std::max(0, static_cast<int>(top * pxPerMm)); y < y1; ++y) {
        const uchar* line = image.constScanLine(y);
        for (int x = x0, run = 0; x < x1; ++x) {
            run = line[x] < dark ? run + 1 : 0;
            best[y] = std::max(best[y], run);
        }
    }
    return RulePlaces(best, static_cast<int>(length * pxPerMm), pxPerMm);
}

// The paper's items of every page, by their text.
struct PaperText {
    int page;
    const CPrintItem* item;
};
std::multimap<std::wstring, PaperText> PaperTexts(const CInsAll3& engine) {
    std::multimap<std::wstring, PaperText> texts;
    for (int p = 1; p <= engine.GetPageCount(); ++p)
        for (const CPrintItem& item : engine.GetPage(p)->items)
            if ((item.kind == PRINT_ITEM_LABEL || item.kind == PRINT_ITEM_SLOT) && !item.text.empty())
                texts.emplace(item.text, PaperText{p, &item});
    return texts;
}

// The paper's block of a form on a page: the right end (mm) of its widest rule.
double PaperRuleEnd(const CInsAll3& engine, const std::wstring& form, int block) {
    for (int p = 1; p <= engine.GetPageCount(); ++p) {
        const CPrintPage& page = *engine.GetPage(p);
        for (const CPrintPlacement& pl : page.placements) {
            if (pl.form != form || pl.block != block) continue;
            double end = 0;
            for (size_t i = pl.firstItem; i < pl.firstItem + pl.itemCount; ++i)
                if (page.items[i].kind == PRINT_ITEM_LINE)
                    end = std::max(end, page.items[i].x + std::max(0.0, page.items[i].w));
            return end;
        }
    }
    return 0;
}

struct Written {
    fs::path docx;
    QString pdf;
    std::unique_ptr<CInsAll3> paper = std::make_unique<CInsAll3>();
    std::vector<std::vector<PdfWord>> words;
    pugi::xml_document doc;
};

class WordPagesAsPaper : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        for (const char* tool : {"pdftotext", "pdftoppm"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) return;
        if (soffice.isEmpty()) return;
        s_dir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(s_dir->isValid());
        const fs::path folder = s_dir->path().toStdString();
        ASSERT_TRUE(report_samples::AssembleTemplates(folder));
        CManageCore core;
        ASSERT_TRUE(report_samples::LoadSample(core, report_samples::kBodies[0]));
        for (int kind : {0, 1, 2, 3}) {
            if (kind == 2) s_simple = std::make_unique<Written>();
            Written& w = kind == 2 ? *s_simple : s_written[kind];
            report_samples::WritePaper(core, kind, *w.paper);
            w.docx = folder / ("kind" + std::to_string(kind) + ".docx");
            ASSERT_TRUE(report_samples::WriteWord(core, kind, folder, w.docx));
            ASSERT_TRUE(report_samples::ReadDocumentXml(w.docx, w.doc));
            w.pdf = tool_run::ConvertToPdf(soffice, QString::fromStdString(w.docx.string()));
            ASSERT_FALSE(w.pdf.isEmpty());
            w.words = PdfWords(w.pdf);
        }
    }
    static void TearDownTestSuite() {
        s_written.clear();
        s_simple.reset();
        if (qEnvironmentVariableIsSet("QUOR_KEEP_SCRATCH")) s_dir->setAutoRemove(false);
        s_dir.reset();
    }
    void SetUp() override {
        if (!s_dir)
            GTEST_SKIP()
                << "LibreOffice (soffice), pdftotext or pdftoppm is not installed: the checks of the "
                   "Word pages in Writer are skipped. Install libreoffice-writer-nogui and poppler-utils.";
        ASSERT_EQ(s_written.size(), 3u);
    }

    static std::unique_ptr<QTemporaryDir> s_dir;
    // By report kind: 0 cross-sections, 1 report, 3 calculation document.
    static std::map<int, Written> s_written;
    static std::unique_ptr<Written> s_simple;  // the simple report
};

std::unique_ptr<QTemporaryDir> WordPagesAsPaper::s_dir;
std::map<int, Written> WordPagesAsPaper::s_written;
std::unique_ptr<Written> WordPagesAsPaper::s_simple;

// The left rule of every table stands at the text margin or further in; none hangs into the margin
// by its cell margin, on any page of either document.
TEST_F(WordPagesAsPaper, NoTableHangsIntoTheLeftMargin) {
    for (const auto& [kind, w] : s_written) {
        SCOPED_TRACE("report kind " + std::to_string(kind));
        int ruled = 0;
        for (int page = 0; page < static_cast<int>(w.words.size()); ++page) {
            const std::vector<double> rules = VerticalRules(w.pdf, page, 0, 297, 4, 150);
            if (rules.empty()) continue;
            ++ruled;
            EXPECT_GE(rules.front(), PRINT_MARGIN_LEFT - 0.2) << "page " << page + 1;
        }
        EXPECT_GE(ruled, kind == 3 ? 60 : 5);
    }
}

// 円弧計算結果一覧表 and 最小安全率の円弧 stand flush left under their caption, as wide as their paper
// forms' rules.
TEST_F(WordPagesAsPaper, TheResultTablesStandFlushLeftAtThePaperFormsWidth) {
    const Written& w = s_written.at(3);
    const std::wstring form = L"3_計算結果_共通.gfm";
    struct Table {
        const char* caption;  // the caption above the table
        const char* header;   // a caption of its header row, which the rules run through
        int block;            // the paper form's block of the table
    };
    for (const Table& t : {Table{"最小安全率の円弧", "状態", 2}, Table{"円弧計算結果一覧表", "No.", 4}}) {
        SCOPED_TRACE(t.caption);
        PdfWord caption{}, header{};
        const int page = FindWord(w.words, QString::fromUtf8(t.caption), caption);
        ASSERT_GE(page, 0);
        ASSERT_EQ(FindWord(w.words, QString::fromUtf8(t.header), header, page), page);
        EXPECT_NEAR(caption.x0, PRINT_MARGIN_LEFT, 0.5);
        // The rules run down the header row (10 mm) and the first row (5 mm).
        const std::vector<double> rules = VerticalRules(w.pdf, page, header.y0 - 2, header.y0 + 12, 10);
        ASSERT_GE(rules.size(), 2u);
        EXPECT_NEAR(rules.front(), PRINT_MARGIN_LEFT, 0.3);
        const double end = PaperRuleEnd(*w.paper, form, t.block);
        EXPECT_GT(end, PRINT_MARGIN_LEFT + 100);
        EXPECT_NEAR(rules.back(), end, 0.3);
    }
}

// The cross-section pages' values stand flush left, as on paper: the table's left rule at the text
// margin, not centred on the landscape page.
TEST_F(WordPagesAsPaper, TheCrossSectionValuesStandFlushLeft) {
    const Written& w = s_written.at(0);
    PdfWord caption{};
    const int page = FindWord(w.words, QStringLiteral("安全率図"), caption);
    ASSERT_GE(page, 0);
    // The values' rules, above the figure's caption and the line of room before it.
    const std::vector<double> values = VerticalRules(w.pdf, page, caption.y0 - 25, caption.y0 - 1, 8);
    ASSERT_GE(values.size(), 2u);
    EXPECT_NEAR(values.front(), PRINT_MARGIN_LEFT, 0.3);
}

// 1.3 貯水位: two columns under two captions, as on paper, each level with its unit in its cell.
TEST_F(WordPagesAsPaper, EachReservoirLevelCarriesItsUnitInItsCell) {
    const Written& w = s_written.at(3);
    pugi::xml_node table;
    for (pugi::xpath_node tc : w.doc.select_nodes("//w:tc"))
        if (docx_test::ParagraphText(tc.node().child("w:p")) == "貯水位") table = tc.node().parent().parent();
    ASSERT_TRUE(table);
    // Its rows follow as tables of their own, up to the next paragraph.
    int rows = 0;
    for (pugi::xml_node t = table; t && std::string(t.name()) == "w:tbl"; t = t.next_sibling())
        for (pugi::xml_node tr : t.children("w:tr")) {
            std::vector<std::string> cells;
            for (pugi::xml_node tc : tr.children("w:tc"))
                cells.push_back(docx_test::ParagraphText(tc.child("w:p")));
            ASSERT_EQ(cells.size(), 2u);
            if (t == table) continue;
            ++rows;
            const std::string& level = cells[1];
            EXPECT_TRUE(level == "空虚" || QRegularExpression(QStringLiteral("^-?[0-9]+\\.[0-9]{3} \\(m\\)$"))
                                               .match(QString::fromStdString(level))
                                               .hasMatch())
                << level;
        }
    EXPECT_EQ(rows, 5);

    // In Writer: the level and its unit end where the paper's slot ends, the rule 5 mm in.
    const std::multimap<std::wstring, PaperText> paper = PaperTexts(*w.paper);
    const auto full = paper.find(L"10.970 (m)");
    ASSERT_NE(full, paper.end());
    const CPrintItem& slot = *full->second.item;
    PdfWord value{}, unit{};
    const int page = FindWord(w.words, QStringLiteral("10.970"), value);
    ASSERT_GE(page, 0);
    for (const PdfWord& x : w.words[page])
        if (x.text == QStringLiteral("(m)") && std::abs(x.y0 - value.y0) < 0.5 && x.x0 > value.x1) unit = x;
    ASSERT_FALSE(unit.text.isEmpty()) << "no unit on the level's line";
    EXPECT_NEAR(unit.x1, slot.x + slot.w, 0.8);
    const std::vector<double> rules = VerticalRules(w.pdf, page, value.y0 - 1.5, value.y1 + 1.5, 4);
    ASSERT_EQ(rules.size(), 3u);
    EXPECT_NEAR(rules.front(), PRINT_MARGIN_LEFT + 5, 0.3);
}

// A text without its spaces, half- or full-width.
QString WithoutSpaces(QString text) {
    return text.remove(QRegularExpression(QStringLiteral("[ \u3000]")));
}

// The lines of the paper's pages without spaces: the texts at one height of a page, left to right,
// and each text alone.
std::set<QString> PaperLines(const CInsAll3& engine) {
    std::set<QString> lines;
    for (int p = 1; p <= engine.GetPageCount(); ++p) {
        std::map<long, std::map<double, QString>> byHeight;
        for (const CPrintItem& item : engine.GetPage(p)->items)
            if ((item.kind == PRINT_ITEM_LABEL || item.kind == PRINT_ITEM_SLOT) && !item.text.empty()) {
                byHeight[std::lround((item.y + item.h / 2) * 10)][item.x] +=
                    QString::fromStdWString(item.text);
                lines.insert(WithoutSpaces(QString::fromStdWString(item.text)));
            }
        for (const auto& [y, texts] : byHeight) {
            QString line;
            for (const auto& [x, text] : texts)
                line += text;
            lines.insert(WithoutSpaces(line));
        }
    }
    return lines;
}

// Every heading reads as the paper writes it (half-width numbers and brackets where the paper has
// them): each part of a heading, between its tabs, is a line or a text of the paper's pages, spaces
// aside.
TEST_F(WordPagesAsPaper, HeadingsReadAsOnPaper) {
    for (const auto& [kind, w] : s_written) {
        SCOPED_TRACE("report kind " + std::to_string(kind));
        const std::set<QString> lines = PaperLines(*w.paper);
        int headings = 0;
        for (pugi::xpath_node p :
             w.doc.select_nodes("//w:p[w:pPr/w:pStyle[@w:val='Heading1' or @w:val='Heading2']]")) {
            const QString text = QString::fromStdString(docx_test::ParagraphText(p.node()));
            for (const QString& part : text.split(QLatin1Char('\t'), Qt::SkipEmptyParts)) {
                if (part.trimmed().isEmpty()) continue;
                ++headings;
                EXPECT_TRUE(lines.count(WithoutSpaces(part)))
                    << part.toStdString() << " is not a line on paper";
                EXPECT_FALSE(part.contains(QRegularExpression(QStringLiteral("[０-９]"))))
                    << part.toStdString();
            }
        }
        EXPECT_GE(headings, kind == 3 ? 20 : 5);
    }
}

// Values stand at the paper's indents and tab stops: the design conditions 5 mm in under their
// captions, kh right-aligned where the paper's slot ends, the judgement's text 4 mm in with the
// date of the standard at the line's end.
TEST_F(WordPagesAsPaper, ValuesStandAtThePapersIndentsAndTabs) {
    struct Place {
        int kind;
        const char* anchor;     // a text that begins the page on paper and in Writer
        const char* paperText;  // the paper item's whole text
        const char* word;       // how the item's compared end begins in Writer's words
        bool right;             // compared by its right end (a right-aligned slot), else its left
    };
    const Place places[] = {
        {3, "1. 安定計算条件", "円形すべり面スライス法", "円形すべり面スライス法", false},
        {3, "1. 安定計算条件", "均一型", "均一型", false},
        {3, "1. 安定計算条件", "0.15", "0.15", true},
        {1, "4. 設計の基本事項", "0.15", "0.15", true},
        {1, "4. 設計の基本事項",
         "計画安全率は「土地改良事業設計指針 ため池整備」に示される値とし、各ケースの最小安全率が",
         "計画安全率は", false},
        {1, "4. 設計の基本事項", "これを下回らないことを確認する。", "これを下回らない", false},
        {1, "4. 設計の基本事項", "(平成14年11月現在)", "月現在)", true},
    };
    for (const Place& place : places) {
        SCOPED_TRACE(std::to_string(place.kind) + " " + place.paperText);
        const Written& w = s_written.at(place.kind);
        const std::multimap<std::wstring, PaperText> paper = PaperTexts(*w.paper);
        const auto anchor = paper.find(Utf8ToWide(place.anchor));
        ASSERT_NE(anchor, paper.end());
        const CPrintItem* item = nullptr;
        const auto [from, to] = paper.equal_range(Utf8ToWide(place.paperText));
        for (auto it = from; it != to; ++it)
            if (it->second.page == anchor->second.page) item = it->second.item;
        ASSERT_NE(item, nullptr);
        PdfWord first{}, word{};
        const int page =
            FindWord(w.words, QString::fromUtf8(place.anchor).section(QLatin1Char(' '), 1), first);
        ASSERT_GE(page, 0);
        ASSERT_EQ(FindWord(w.words, QString::fromUtf8(place.word), word, page), page);
        if (place.right) {
            // The slot's box ends where its text ends.
            EXPECT_NEAR(word.x1, item->x + item->w, 0.8);
        } else {
            EXPECT_NEAR(word.x0, item->x, 0.8);
        }
    }
}

// The labels the paper sets in Gothic on a line of Mincho are Gothic in Word too: 「判定：」 before the
// verdict, and X, Y, R, Fs, 抵抗力, 滑動力 under each result picture of the report.
TEST_F(WordPagesAsPaper, TheLabelsThePaperSetsInGothicAreGothic) {
    const Written& w = s_written.at(1);
    int verdicts = 0, labels = 0;
    for (pugi::xpath_node r : w.doc.select_nodes("//w:r[w:t='判定：']")) {
        ++verdicts;
        EXPECT_STREQ(r.node().child("w:rPr").child("w:rFonts").attribute("w:eastAsia").value(),
                     "IPAexゴシック");
    }
    const std::set<std::string> names = {"X", "Y", "R", "Fs", "抵抗力", "滑動力"};
    for (pugi::xpath_node p : w.doc.select_nodes("//w:tc/w:p")) {
        if (!names.count(docx_test::ParagraphText(p.node()))) continue;
        ++labels;
        EXPECT_STREQ(p.node().child("w:pPr").child("w:pStyle").attribute("w:val").value(), "TableHeader");
    }
    EXPECT_EQ(verdicts, 1);
    EXPECT_GE(labels, 6 * 2);
}

// Each result picture of the report has one frame, its own, where paper draws the figure box: no
// cell border round it, the picture as wide as its cell.
TEST_F(WordPagesAsPaper, EachResultPictureOfTheReportHasOneFrame) {
    const Written& w = s_written.at(1);
    int pictures = 0;
    for (pugi::xpath_node d : w.doc.select_nodes("//w:tc//w:drawing")) {
        ++pictures;
        pugi::xml_node tc = d.node();
        while (std::string(tc.name()) != "w:tc")
            tc = tc.parent();
        EXPECT_FALSE(tc.child("w:tcPr").child("w:tcBorders")) << "a cell border round the picture";
        EXPECT_TRUE(d.node().select_node(".//a:ln")) << "no frame of its own";
    }
    ASSERT_GE(pictures, 8);

    // In Writer: on the first page of result figures, two long upright rules a picture (its frame's
    // sides), each at the paper's figure box.
    PdfWord heading{};
    const int page = FindWord(w.words, QStringLiteral("安定計算結果図"), heading);
    ASSERT_GE(page, 0);
    // The pictures are a uniform grey, lighter than the frames' black.
    const std::vector<double> rules = VerticalRules(w.pdf, page, heading.y1, 297, 30, 300, 100);
    ASSERT_EQ(rules.size(), 4u) << "two pictures side by side, a frame each";
    EXPECT_NEAR(rules[0], PRINT_MARGIN_LEFT, 0.5);
    EXPECT_NEAR(rules[3], PRINT_MARGIN_LEFT + 175, 0.5);
}

// The simple report's section stands below the rule under ケース名 with the paper's room between
// them: the picture's frame clear of the rule.
TEST_F(WordPagesAsPaper, TheSimpleReportsSectionStandsClearBelowTheRuleAsOnPaper) {
    const Written& w = *s_simple;
    // On paper: the rule above the figure box and the box's top edge.
    const CPrintPage& paper = *w.paper->GetPage(1);
    const CPrintItem* figure = nullptr;
    for (const CPrintItem& item : paper.items)
        if (item.kind == PRINT_ITEM_FIGURE && figure == nullptr) figure = &item;
    ASSERT_NE(figure, nullptr);
    double rule = 0;
    for (const CPrintItem& item : paper.items)
        if (item.kind == PRINT_ITEM_LINE && item.y <= figure->y) rule = std::max(rule, item.y);
    const double paperRoom = figure->y - rule;
    ASSERT_GT(paperRoom, 1.0);

    // In Writer: below ケース名, the table's closing rule and then the frame's top, across the
    // middle of the page where both run.
    PdfWord caseName{};
    ASSERT_EQ(FindWord(w.words, QStringLiteral("ケース名"), caseName), 0);
    const double middle = PRINT_MARGIN_LEFT + 175 / 2.0;
    const std::vector<double> rules =
        HorizontalRules(w.pdf, 0, middle - 20, middle + 20, caseName.y1, caseName.y1 + 25, 30);
    ASSERT_GE(rules.size(), 2u);
    EXPECT_NEAR(rules[1] - rules[0], paperRoom, 0.5)
        << "the rule at " << rules[0] << " mm, the frame at " << rules[1] << " mm";
}

}  // namespace wordpagesaspapertest
