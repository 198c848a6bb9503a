#pragma once
// Finds the text lines of a PDF that a rule runs through or touches, as a reader sees them: the
// pages rendered by pdftoppm, the text lines as pdftotext boxes them, and the rules as runs of dark
// pixels along a pixel row longer than 8 mm and than one and a half of the line's box height, which
// no glyph's stroke is. The box pdftotext gives a line is its font's, taller than its glyphs and
// differently so in each PDF writer, so the line's glyph box is taken from the ink inside it: the
// rows in which its glyphs have dark pixels, leaving out the rules, the upright rules that meet
// them (the sides of a frame, the rules between a table's cells) and the grey edge of a rule. A
// line is struck when a rule lies within its glyph box or closer to it than a quarter of a
// millimetre, over at least half a character. Texts smaller than any of a report's own, the labels
// of a paper figure, are left out.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <QDir>
#include <QImage>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <pugixml.hpp>

#include "tests/platform/qt/ToolRun.h"

namespace struck_lines {

struct Struck {
    int page = 0;    // from 1
    QString text;    // the line's words
    double yMm = 0;  // the rule's height on the page, from the top
};

// A horizontal rule on a rendered page, in pixels.
struct Rule {
    int y = 0, x0 = 0, x1 = 0;
};

struct TextLine {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // points from the page's top left corner
    QString text;
};

constexpr int kDark = 160;             // grey levels below this are ink
constexpr double kSmallestText = 6.0;  // points: the reports' smallest text is 2.5 mm (7 pt)
constexpr double kTouchMm = 0.25;      // a rule closer to a line's glyphs than this touches them

// The runs of dark pixels along each pixel row at least `minLength` long.
inline std::vector<Rule> FindRules(const QImage& gray, int minLength) {
    std::vector<Rule> rules;
    for (int y = 0; y < gray.height(); ++y) {
        const uchar* row = gray.constScanLine(y);
        int start = -1;
        for (int x = 0; x <= gray.width(); ++x) {
            const bool dark = x < gray.width() && row[x] < kDark;
            if (dark && start < 0) start = x;
            if (!dark && start >= 0) {
                if (x - start >= minLength) rules.push_back({y, start, x - 1});
                start = -1;
            }
        }
    }
    return rules;
}

// The text lines of every page.
inline std::vector<std::vector<TextLine>> ReadTextLines(const QString& pdf) {
    const QString xml = tool_run::RunTool(QStringLiteral("pdftotext"),
                                          {QStringLiteral("-bbox-layout"), pdf, QStringLiteral("-")}, 300);
    pugi::xml_document doc;
    std::vector<std::vector<TextLine>> pages;
    const std::string bytes = xml.toStdString();
    if (!doc.load_buffer(bytes.data(), bytes.size())) return pages;
    for (pugi::xpath_node p : doc.select_nodes("//page")) {
        std::vector<TextLine>& lines = pages.emplace_back();
        for (pugi::xpath_node l : p.node().select_nodes(".//line")) {
            const pugi::xml_node n = l.node();
            TextLine line{n.attribute("xMin").as_double(),
                          n.attribute("yMin").as_double(),
                          n.attribute("xMax").as_double(),
                          n.attribute("yMax").as_double(),
                          {}};
            for (pugi::xml_node w : n.children("word"))
                line.text += (line.text.isEmpty() ? QString() : QStringLiteral(" ")) +
                             QString::fromUtf8(w.text().get());
            lines.push_back(line);
        }
    }
    return pages;
}

// The first and last pixel rows of a line's glyphs within its box (pixels), or an empty range.
inline std::pair<int, int> InkRows(const QImage& gray, const std::vector<Rule>& rules, int x0, int y0, int x1,
                                   int y1) {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, gray.width() - 1), y1 = std::min(y1, gray.height() - 1);
    if (x1 < x0 || y1 < y0) return {1, 0};
    const int w = x1 - x0 + 1, h = y1 - y0 + 1;
    // The pixels of the rules crossing the box are not the line's; a row that holds one counts as
    // dark in the search for upright rules below.
    std::vector<char> ruled(static_cast<size_t>(w * h), 0), ruledRow(static_cast<size_t>(h), 0);
    for (const Rule& r : rules)
        if (r.y >= y0 && r.y <= y1) {
            ruledRow[static_cast<size_t>(r.y - y0)] = 1;
            for (int x = std::max(r.x0, x0); x <= std::min(r.x1, x1); ++x)
                ruled[static_cast<size_t>((r.y - y0) * w + x - x0)] = 1;
        }
    auto ruledAt = [&](int x, int y) {
        return y >= y0 && y <= y1 && ruled[static_cast<size_t>((y - y0) * w + x - x0)];
    };
    auto darkAt = [&](int x, int y) {
        return y >= 0 && y < gray.height() && gray.constScanLine(y)[x] < kDark;
    };
    // A dark pixel beside a rule that goes no further is the rule's own edge, as at a frame's corner.
    auto ink = [&](int x, int y) {
        if (ruledAt(x, y) || !darkAt(x, y)) return false;
        return !(ruledAt(x, y - 1) && !darkAt(x, y + 1)) && !(ruledAt(x, y + 1) && !darkAt(x, y - 1));
    };
    // Whether a column is dark from one row to another, the rows of the rules aside; and whether it
    // goes on dark for two rows beyond the box's top or bottom.
    auto darkRun = [&](int x, int from, int to) {
        for (int y = from; y <= to; ++y)
            if (!ruledRow[static_cast<size_t>(y - y0)] && !ink(x, y)) return false;
        return true;
    };
    auto goesOn = [&](int x, int step) {
        for (int k = 1; k <= 2; ++k) {
            const int y = (step < 0 ? y0 : y1) + step * k;
            if (y < 0 || y >= gray.height() || gray.constScanLine(y)[x] >= kDark) return false;
        }
        return true;
    };
    // An upright rule is dark from the top of the box to its bottom, or from a rule that crosses the
    // box on beyond the box's edge (the side of a frame, the rules of a table's cells): glyphs are
    // shorter, and one that reaches a rule is struck whatever else it does.
    std::vector<char> upright(static_cast<size_t>(w), 0);
    for (int x = x0; x <= x1; ++x) {
        bool edge = darkRun(x, y0, y1);
        for (int y = y0; y <= y1 && !edge; ++y)
            if (ruled[static_cast<size_t>((y - y0) * w + x - x0)])
                edge = (darkRun(x, y0, y) && goesOn(x, -1)) || (darkRun(x, y, y1) && goesOn(x, 1));
        upright[static_cast<size_t>(x - x0)] = edge;
    }
    int first = y1 + 1, last = y0 - 1;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (!upright[static_cast<size_t>(x - x0)] && ink(x, y)) {
                first = std::min(first, y);
                last = std::max(last, y);
                break;
            }
    return {first, last};
}

// The struck lines of a PDF, or one entry on page 0 that says why it could not be read.
inline std::vector<Struck> FindStruckLines(const QString& pdf, int dpi = 200) {
    const std::vector<std::vector<TextLine>> pages = ReadTextLines(pdf);
    QTemporaryDir dir;
    bool rendered = false;
    tool_run::RunTool(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                       QStringLiteral("-png"), pdf, dir.filePath(QStringLiteral("page"))},
                      600, &rendered);
    const QStringList images =
        QDir(dir.path()).entryList({QStringLiteral("page-*.png")}, QDir::Files, QDir::Name);
    if (pages.empty() || !rendered || images.size() != static_cast<qsizetype>(pages.size()))
        return {{0, QStringLiteral("the PDF could not be read: ") + pdf, 0}};
    const double pxPerMm = dpi / 25.4, pxPerPt = dpi / 72.0;
    const int touch = static_cast<int>(std::lround(kTouchMm * pxPerMm));
    std::vector<Struck> struck;
    for (size_t i = 0; i < pages.size(); ++i) {
        const QImage gray = QImage(dir.filePath(images[static_cast<qsizetype>(i)]))
                                .convertToFormat(QImage::Format_Grayscale8);
        const std::vector<Rule> rules = FindRules(gray, static_cast<int>(8 * pxPerMm));
        for (const TextLine& line : pages[i]) {
            // The labels of a figure are smaller than any text of the report and stand on its lines
            // by design, as a dimension's value on its dimension line.
            if (line.y1 - line.y0 < kSmallestText) continue;
            const double size = (line.y1 - line.y0) * pxPerPt;
            const int x0 = static_cast<int>(line.x0 * pxPerPt), x1 = static_cast<int>(line.x1 * pxPerPt);
            const int y0 = static_cast<int>(line.y0 * pxPerPt), y1 = static_cast<int>(line.y1 * pxPerPt);
            std::vector<Rule> crossing;
            for (const Rule& r : rules)
                if (r.x1 - r.x0 >= 1.5 * size && std::min(r.x1, x1) - std::max(r.x0, x0) >= size / 2)
                    crossing.push_back(r);
            // The box reaches the rules that touch it, whose pixels are no glyph's.
            const auto [top, bottom] = InkRows(gray, crossing, x0, y0 - touch - 1, x1, y1 + touch + 1);
            if (top > bottom) continue;
            for (const Rule& r : crossing)
                if (r.y >= top - touch && r.y <= bottom + touch) {
                    struck.push_back({static_cast<int>(i) + 1, line.text, r.y / pxPerMm});
                    break;
                }
        }
    }
    return struck;
}

// The struck lines listed one a line, for a failure message.
inline std::string Describe(const std::vector<Struck>& struck) {
    std::string out;
    for (const Struck& s : struck)
        out += "page " + std::to_string(s.page) + ", rule at " +
               QString::number(s.yMm, 'f', 1).toStdString() + " mm: " + s.text.toStdString() + "\n";
    return out;
}

}  // namespace struck_lines
