// The numbered tables of the written Word report stand at the measure of the paper's: each row of
// the circle list, the point lists and the point tables of the first sample's calculation document
// is as tall as the paper block that prints the same row (at least, so that a longer text still
// shows), with its text centred between the rules.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "core/case/CManageCore.h"
#include "platform/CInsAll3.h"
#include "platform/TextEncoding.h"
#include "tests/core/reports/DocumentReading.h"
#include "tests/core/reports/ReportSamples.h"
#include "tests/platform/DocxTestSupport.h"

namespace wordrowmeasuretest {

namespace fs = std::filesystem;

using document_reading::Plain;

bool IsInteger(const std::wstring& t) {
    return !t.empty() && t.size() <= 4 && t.find_first_not_of(L"0123456789") == std::wstring::npos;
}

// A numbered row by its number and the text after it (the first value of the row).
using RowKey = std::pair<std::wstring, std::wstring>;

// The heights (mm) of the paper blocks whose texts, left to right, start with a row number.
std::map<RowKey, std::set<double>> PaperRowHeights(const CInsAll3& engine) {
    std::map<RowKey, std::set<double>> out;
    for (int p = 1; p <= engine.GetPageCount(); ++p) {
        const CPrintPage& page = *engine.GetPage(p);
        for (const CPrintPlacement& pl : page.placements) {
            std::map<double, std::wstring> texts;  // by x
            for (size_t i = pl.firstItem; i < pl.firstItem + pl.itemCount; ++i) {
                const CPrintItem& item = page.items[i];
                if ((item.kind == PRINT_ITEM_SLOT || item.kind == PRINT_ITEM_LABEL) &&
                    !Plain(item.text).empty())
                    texts[item.x] = Plain(item.text);
            }
            if (texts.size() < 2 || !IsInteger(texts.begin()->second)) continue;
            out[{texts.begin()->second, std::next(texts.begin())->second}].insert(pl.height);
        }
    }
    return out;
}

std::wstring CellText(pugi::xml_node tc) {
    std::wstring text;
    for (pugi::xpath_node t : tc.select_nodes(".//w:t"))
        text += Utf8ToWide(t.node().text().get());
    return Plain(text);
}

long Twips(double mm) {
    return std::lround(mm * 1440.0 / 25.4);
}

TEST(WordRowMeasure, NumberedRowsStandAsTallAsTheirPaperBlocks) {
    CManageCore core;
    ASSERT_TRUE(report_samples::LoadSample(core, report_samples::kBodies[0]));
    CInsAll3 engine;
    report_samples::WritePaper(core, 3, engine);
    const std::map<RowKey, std::set<double>> paper = PaperRowHeights(engine);

    docx_test::TempFolder folder;
    ASSERT_TRUE(report_samples::AssembleTemplates(folder.path));
    const fs::path docx = folder.path / "計算書.docx";
    ASSERT_TRUE(report_samples::WriteWord(core, 3, folder.path, docx));
    pugi::xml_document doc;
    ASSERT_TRUE(report_samples::ReadDocumentXml(docx, doc));

    int compared = 0;
    for (pugi::xpath_node trNode : doc.select_nodes("//w:tr")) {
        const pugi::xml_node tr = trNode.node();
        std::vector<std::wstring> cells;
        for (pugi::xml_node tc : tr.children("w:tc"))
            if (const std::wstring t = CellText(tc); !t.empty()) cells.push_back(t);
        if (cells.size() < 2 || !IsInteger(cells[0])) continue;
        auto found = paper.find({cells[0], cells[1]});
        if (found == paper.end()) continue;
        SCOPED_TRACE("the row of " + WideToUtf8(cells[0] + L" " + cells[1]));
        ASSERT_EQ(found->second.size(), 1u) << "the paper prints this row in blocks of different heights";
        pugi::xml_node height = tr.child("w:trPr").child("w:trHeight");
        EXPECT_EQ(height.attribute("w:val").as_int(), Twips(*found->second.begin()));
        EXPECT_STREQ(height.attribute("w:hRule").value(), "atLeast");
        for (pugi::xml_node tc : tr.children("w:tc"))
            EXPECT_STREQ(tc.child("w:tcPr").child("w:vAlign").attribute("w:val").value(), "center");
        ++compared;
    }
    // The circle lists of every pattern, side and state, the seepage lines and the point tables.
    EXPECT_GT(compared, 1000);
}

}  // namespace wordrowmeasuretest
