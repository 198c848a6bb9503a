// The figures of the Word reports as written, with the pictures the preview renders for them: the
// calculation document of the surface-wall sample, the cross-section pages of the detailed sample
// (landscape, pictures in table cells) and the report of the sheet body. Every picture with its frame
// lies within the text of its page, or of its cell less the cell's margins; the picture itself is
// framed on its four edges, and the document draws a frame round it as the rule of a figure box on
// paper. A cross-section picture is no narrower than the table of values above it, as the paper's
// figure box is wider than the frame of its values.
#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <QColor>
#include <QImage>
#include <pugixml.hpp>

#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "platform/TextEncoding.h"
#include "stage/print/ReportFigurePainter.h"
#include "tests/core/reports/ReportSamples.h"
#include "tests/platform/DocxTestSupport.h"
#include "tests/platform/qt/WordLayout.h"

namespace reportwordpicturestest {

namespace fs = std::filesystem;

bool Named(pugi::xml_node n, const char* name) {
    return std::string(n.name()) == name;
}

// The width and height of the text of the section that a section's properties close.
struct TextArea {
    long long width = 0, height = 0;  // twips
};

TextArea AreaOf(pugi::xml_node sect) {
    const pugi::xml_node size = sect.child("w:pgSz"), margin = sect.child("w:pgMar");
    return {size.attribute("w:w").as_llong() - margin.attribute("w:left").as_llong() -
                margin.attribute("w:right").as_llong(),
            size.attribute("w:h").as_llong() - margin.attribute("w:top").as_llong() -
                margin.attribute("w:bottom").as_llong()};
}

// Each picture of the body with the text area of its section: a section's properties close it, in
// the last paragraph of the section or at the end of the body.
std::vector<std::pair<pugi::xml_node, TextArea>> PicturesWithTheirArea(const pugi::xml_document& doc) {
    std::vector<std::pair<pugi::xml_node, TextArea>> out;
    std::vector<pugi::xml_node> open;
    for (pugi::xml_node n : doc.child("w:document").child("w:body").children()) {
        for (pugi::xpath_node inl : n.select_nodes(".//wp:inline"))
            open.push_back(inl.node());
        pugi::xml_node sect = Named(n, "w:sectPr") ? n : n.child("w:pPr").child("w:sectPr");
        if (!sect) continue;
        for (pugi::xml_node p : open)
            out.emplace_back(p, AreaOf(sect));
        open.clear();
    }
    return out;
}

long long Margin(pugi::xml_node margins, const char* side) {
    return margins.child(side).attribute("w:w").as_llong(-1);
}

// The room of a picture in a cell: the cell's width less the margins that its own properties, its
// table's or the table's style give it (the default table style for a table without one).
long long CellRoom(pugi::xml_node tc, const word_layout::Styles& styles) {
    pugi::xml_node tbl = tc.parent().parent();
    std::string style = tbl.child("w:tblPr").child("w:tblStyle").attribute("w:val").value();
    if (style.empty()) style = "TableNormal";
    long long left = -1, right = -1;
    for (pugi::xml_node m : {tc.child("w:tcPr").child("w:tcMar"), tbl.child("w:tblPr").child("w:tblCellMar"),
                             styles.CellMargins(style)}) {
        if (left < 0) left = Margin(m, "w:left");
        if (right < 0) right = Margin(m, "w:right");
    }
    EXPECT_GE(left, 0);
    EXPECT_GE(right, 0);
    return tc.child("w:tcPr").child("w:tcW").attribute("w:w").as_llong() - left - right;
}

// How much of an edge of the picture is dark.
double DarkShare(const QImage& image, bool vertical, int at) {
    const int n = vertical ? image.height() : image.width();
    int dark = 0;
    for (int i = 0; i < n; ++i)
        if (QColor(vertical ? image.pixel(at, i) : image.pixel(i, at)).lightness() < 100) ++dark;
    return static_cast<double>(dark) / n;
}

struct Report {
    const char* sample;  // of report_samples::kBodies
    int kind;
};

TEST(ReportWordPictures, EachPictureKeepsItsFrameWithinTheTextOfItsPageOrCell) {
    const docx_test::TempFolder folder;
    ASSERT_TRUE(report_samples::AssembleTemplates(folder.path));
    const Report reports[] = {{"surface wall", 3}, {"detailed terrain", 0}, {"bentonite sheet", 1}};
    for (const Report& report : reports) {
        SCOPED_TRACE(std::string(report.sample) + ", " + WideToUtf8(report_samples::kTemplates[report.kind]));
        const report_samples::Body* body = nullptr;
        for (const report_samples::Body& b : report_samples::kBodies)
            if (std::string(b.name) == report.sample) body = &b;
        ASSERT_NE(body, nullptr);
        CManageCore core;
        ASSERT_TRUE(report_samples::LoadSample(core, *body));
        CCase& c = *core.m_CaseArray.GetActiveCase();
        core.m_Reg.m_RefPrint.m_nReportKind = report.kind;
        RenderReportWordFigures(c, core.m_Reg);
        const fs::path out = folder.path / ("kind" + std::to_string(report.kind) + ".docx");
        ASSERT_NE(c.StartWord(Utf8ToWide(out.string()), Utf8ToWide(folder.path.string() + "/")), 0);
        ASSERT_TRUE(c.m_ReportErrors.empty());

        std::ifstream in(out, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const docx_test::Package package = docx_test::Unzip(bytes);
        pugi::xml_document doc, rels;
        ASSERT_TRUE(package.Parse("word/document.xml", doc));
        ASSERT_TRUE(package.Parse("word/_rels/document.xml.rels", rels));
        const word_layout::Styles styles(*package.Find("word/styles.xml"));

        const auto pictures = PicturesWithTheirArea(doc);
        EXPECT_GT(pictures.size(), 4u);
        for (const auto& [inl, area] : pictures) {
            const std::string name = inl.child("wp:docPr").attribute("name").value();
            SCOPED_TRACE(name);
            // The frame's reach beyond the picture, on each side.
            const pugi::xml_node reach = inl.child("wp:effectExtent");
            const long long width = inl.child("wp:extent").attribute("cx").as_llong() +
                                    reach.attribute("l").as_llong() + reach.attribute("r").as_llong();
            const long long height = inl.child("wp:extent").attribute("cy").as_llong() +
                                     reach.attribute("t").as_llong() + reach.attribute("b").as_llong();
            long long room = area.width;
            for (pugi::xml_node a = inl.parent(); a; a = a.parent())
                if (Named(a, "w:tc")) {
                    room = CellRoom(a, styles);
                    break;
                }
            EXPECT_LE(width, room * 635) << "wider than its room of " << room << " twips";
            EXPECT_GE(width, room * 635 - 635) << "narrower than its room of " << room << " twips";
            EXPECT_LE(height, area.height * 635);
            if (report.kind == 0) {
                pugi::xml_node tbl = inl;
                while (tbl && !Named(tbl, "w:tbl"))
                    tbl = tbl.parent();
                pugi::xml_node values = tbl.previous_sibling("w:tbl");
                ASSERT_TRUE(values) << "no table of values above the picture";
                EXPECT_GE(width, values.child("w:tblPr").child("w:tblW").attribute("w:w").as_llong() * 635)
                    << "narrower than the table of values above it";
            }

            // A frame drawn round it as wide as the frame's reach, half of it outside the picture.
            const pugi::xml_node line = inl.select_node(".//pic:spPr/a:ln").node();
            EXPECT_GT(line.attribute("w").as_llong(), 0) << "no frame drawn round the picture";
            EXPECT_TRUE(line.select_node("a:solidFill"));
            EXPECT_EQ(2 * reach.attribute("r").as_llong(), line.attribute("w").as_llong());

            // The picture's own frame on its four edges.
            const std::string id = inl.select_node(".//a:blip").node().attribute("r:embed").value();
            const pugi::xml_node rel = rels.child("Relationships").find_child_by_attribute("Id", id.c_str());
            const std::string* png = package.Find("word/" + std::string(rel.attribute("Target").value()));
            ASSERT_NE(png, nullptr);
            QImage image;
            ASSERT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(png->data()),
                                           static_cast<int>(png->size()), "PNG"));
            EXPECT_GT(DarkShare(image, true, 0), 0.9) << "left";
            EXPECT_GT(DarkShare(image, true, image.width() - 1), 0.9) << "right";
            EXPECT_GT(DarkShare(image, false, 0), 0.9) << "top";
            EXPECT_GT(DarkShare(image, false, image.height() - 1), 0.9) << "bottom";
        }
    }
}

}  // namespace reportwordpicturestest
