// The tables of the Word reports as written, not as their templates hold them: for every report
// kind of every sample, with every countermeasure on, and for the slice tables of a circle (all of
// them, and the summary alone), two tables with nothing between them (which Word and LibreOffice
// read as one) have the same width and the same column edges; every table lies within the text of
// its page; and every number of a table cell fits its column at the cell's font, measured with the
// report fonts' own advance widths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QGuiApplication>
#include <pugixml.hpp>

#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/seepage/CPrmCalc.h"
#include "platform/TextEncoding.h"
#include "tests/core/reports/ReportSamples.h"
#include "tests/platform/DocxTestSupport.h"
#include "tests/platform/qt/WordLayout.h"

namespace worddocumenttablestest {

namespace fs = std::filesystem;

bool Named(pugi::xml_node n, const char* name) {
    return std::string(n.name()) == name;
}

// The column edges of a table, in twips from its left edge.
std::vector<long> Edges(pugi::xml_node tbl) {
    std::vector<long> edges = {0};
    for (pugi::xml_node col : tbl.child("w:tblGrid").children("w:gridCol"))
        edges.push_back(edges.back() + col.attribute("w:w").as_int());
    return edges;
}

std::string EdgesText(const std::vector<long>& edges) {
    std::ostringstream out;
    for (long e : edges)
        out << ' ' << e;
    return out.str();
}

// A number as the reports print it: digits with a sign, a point, an exponent or a gradient's "1:".
bool IsNumber(const std::string& text) {
    bool digit = false;
    for (char c : text) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (std::string(".-+E:,").find(c) == std::string::npos)
            return false;
    }
    return digit;
}

std::string Trimmed(const std::string& s) {
    const size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// The first text of a table, to name it in a message.
std::string Name(pugi::xml_node tbl) {
    for (pugi::xpath_node p : tbl.select_nodes(".//w:p"))
        if (const std::string t = Trimmed(docx_test::ParagraphText(p.node())); !t.empty())
            return "the table of \"" + t + "\"";
    return "a table without text";
}

class WordDocumentTables : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_folder = std::make_unique<docx_test::TempFolder>();
        ASSERT_TRUE(report_samples::AssembleTemplates(s_folder->path));
    }
    static void TearDownTestSuite() { s_folder.reset(); }

    // The written report's document and styles; false when it could not be written.
    bool Write(int kind, pugi::xml_document& doc, std::string& styles) {
        const fs::path out = s_folder->path / ("kind" + std::to_string(kind) + ".docx");
        if (!report_samples::WriteWord(core, kind, s_folder->path, out)) return false;
        std::ifstream in(out, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const docx_test::Package package = docx_test::Unzip(bytes);
        const std::string* stylesPart = package.Find("word/styles.xml");
        if (stylesPart == nullptr) return false;
        styles = *stylesPart;
        return package.Parse("word/document.xml", doc);
    }

    CManageCore core;
    static std::unique_ptr<docx_test::TempFolder> s_folder;
};

std::unique_ptr<docx_test::TempFolder> WordDocumentTables::s_folder;

// Each table with the text width of its section: a section's properties close it, in the last
// paragraph of the section or at the end of the body.
std::vector<std::pair<pugi::xml_node, long>> TablesWithTextWidth(const pugi::xml_document& doc) {
    std::vector<std::pair<pugi::xml_node, long>> out;
    std::vector<pugi::xml_node> open;
    auto close = [&](pugi::xml_node sect) {
        const long width = sect.child("w:pgSz").attribute("w:w").as_int() -
                           sect.child("w:pgMar").attribute("w:left").as_int() -
                           sect.child("w:pgMar").attribute("w:right").as_int();
        for (pugi::xml_node t : open)
            out.emplace_back(t, width);
        open.clear();
    };
    for (pugi::xml_node n : doc.child("w:document").child("w:body").children()) {
        if (Named(n, "w:tbl")) {
            open.push_back(n);
            for (pugi::xpath_node inner : n.select_nodes(".//w:tbl"))
                open.push_back(inner.node());
        } else if (pugi::xml_node sect = n.child("w:pPr").child("w:sectPr")) {
            close(sect);
        } else if (Named(n, "w:sectPr")) {
            close(n);
        }
    }
    return out;
}

TEST_F(WordDocumentTables, TouchingTablesLineUpAndEveryNumberFitsItsColumn) {
    ASSERT_NE(QGuiApplication::instance(), nullptr);
    const word_layout::Metrics metrics;
    ASSERT_TRUE(metrics.Valid());
    for (const report_samples::Body& body : report_samples::kBodies) {
        SCOPED_TRACE(body.name);
        if (!report_samples::LoadSample(core, body)) continue;
        const CCase& c = *core.m_CaseArray.GetActiveCase();
        const int liquefaction = CPrmCalc::GetPatternCount(c.m_PrmResult.m_Reference.m_nStandard) - 1;
        for (int kind : {0, 1, 2, 3, 4, 5}) {
            SCOPED_TRACE(WideToUtf8(report_samples::kTemplates[kind]));
            // Kinds 4 and 5: the slice tables of a circle of the liquefaction pattern, which has them all.
            if (kind >= 4) report_samples::SelectSliceTables(core, liquefaction, 1, kind == 5);
            pugi::xml_document doc;
            std::string stylesXml;
            ASSERT_TRUE(Write(kind, doc, stylesXml));
            const word_layout::Styles styles(stylesXml);

            // Tables that touch are read as one: the same width and column edges.
            for (pugi::xml_node n : doc.child("w:document").child("w:body").children("w:tbl")) {
                pugi::xml_node next = n.next_sibling();
                if (!Named(next, "w:tbl")) continue;
                EXPECT_EQ(EdgesText(Edges(n)), EdgesText(Edges(next)))
                    << Name(n) << " and " << Name(next) << " touch but their columns differ";
            }

            for (const auto& [tbl, textWidth] : TablesWithTextWidth(doc)) {
                const std::vector<long> edges = Edges(tbl);
                EXPECT_LE(edges.back(), textWidth) << Name(tbl) << " is wider than the text of its page";
                EXPECT_EQ(tbl.child("w:tblPr").child("w:tblW").attribute("w:w").as_int(), edges.back())
                    << Name(tbl) << " states another width than its columns'";
                const std::string tableStyle =
                    tbl.child("w:tblPr").child("w:tblStyle").attribute("w:val").value();
                for (pugi::xml_node tr : tbl.children("w:tr")) {
                    size_t column = static_cast<size_t>(
                        tr.child("w:trPr").child("w:gridBefore").attribute("w:val").as_int());
                    for (pugi::xml_node tc : tr.children("w:tc")) {
                        const size_t span = static_cast<size_t>(
                            std::max(1, tc.child("w:tcPr").child("w:gridSpan").attribute("w:val").as_int(1)));
                        const size_t last = std::min(column + span, edges.size() - 1);
                        const long width = column < last ? edges[last] - edges[column] : 0;
                        column += span;
                        pugi::xml_node margins = tc.child("w:tcPr").child("w:tcMar");
                        if (!margins) margins = tbl.child("w:tblPr").child("w:tblCellMar");
                        if (!margins) margins = styles.CellMargins(tableStyle);
                        const long room = width - word_layout::Twips(margins, "w:left", 0) -
                                          word_layout::Twips(margins, "w:right", 0);
                        for (pugi::xml_node p : tc.children("w:p")) {
                            const std::string text = Trimmed(docx_test::ParagraphText(p));
                            if (!IsNumber(text)) continue;
                            const std::string style =
                                p.child("w:pPr").child("w:pStyle").attribute("w:val").value();
                            pugi::xml_node run = p.select_node(".//w:r[w:t]").node();
                            pugi::xml_node size = run.child("w:rPr").child("w:sz");
                            if (!size) size = styles.RunProperty(style, "w:sz");
                            const double points = size.attribute("w:val").as_double(21) / 2.0;
                            pugi::xml_node face = run.child("w:rPr").child("w:rFonts");
                            if (!face) face = styles.RunProperty(style, "w:rFonts");
                            const bool gothic =
                                std::string(face.attribute("w:eastAsia").value()).find("ゴシック") !=
                                std::string::npos;
                            const double need = metrics.Width(text, points, gothic);
                            EXPECT_LE(need, room)
                                << "\"" << text << "\" in " << Name(tbl) << " needs " << need << " twips at "
                                << points << " pt; its column has " << room;
                        }
                    }
                }
            }
        }
    }
}

}  // namespace worddocumenttablestest
