// What the paper sets as a list without rules is one in Word too, and the report's cover reads as
// on paper: read from the written .docx of every sample beside its paper pages. The body dimensions
// (1.2 堤体諸元) and the body shape's dimensions (堤体形状図) of the calculation document, the design basis
// (4. 設計の基本事項) of the report and the names heading the simple report have no rule between their
// lines on paper and none in Word: only the paper's rules across a list (under a caption, under a
// title, a closing rule) and as many of them in Word. The cover's title is spaced and ruled
// underneath, and each of its fields stands over a rule, with no other rule, as on paper.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/model/CPrmJobsite.h"
#include "platform/Archive.h"
#include "platform/CInsAll3.h"
#include "platform/PrintForm.h"
#include "platform/TextEncoding.h"
#include "tests/core/reports/DocumentReading.h"
#include "tests/core/reports/ReportSamples.h"
#include "tests/platform/DocxTestSupport.h"

namespace wordlistsandcovertest {

namespace fs = std::filesystem;

using document_reading::Plain;

bool Named(pugi::xml_node n, const char* name) {
    return std::string(n.name()) == name;
}

// A border that draws a rule.
bool Drawn(pugi::xml_node border) {
    const std::string v = border.attribute("w:val").value();
    return border && v != "none" && v != "nil";
}

// The sides of a table and of its cells that draw a rule: each side as the cell gives it, else the
// table, else the table's style and the styles it is based on (the default table style for a table
// without one).
std::set<std::string> RuledSides(pugi::xml_node tbl, const pugi::xml_document& styles) {
    const pugi::xml_node all = styles.child("w:styles");
    std::string style = tbl.child("w:tblPr").child("w:tblStyle").attribute("w:val").value();
    if (style.empty())
        for (pugi::xml_node s : all.children("w:style"))
            if (std::string(s.attribute("w:type").value()) == "table" &&
                s.attribute("w:default").as_int() == 1)
                style = s.attribute("w:styleId").value();
    std::vector<pugi::xml_node> levels = {tbl.child("w:tblPr").child("w:tblBorders")};
    for (int depth = 0; depth < 16 && !style.empty(); ++depth) {
        const pugi::xml_node s = all.find_child_by_attribute("w:style", "w:styleId", style.c_str());
        levels.push_back(s.child("w:tblPr").child("w:tblBorders"));
        style = s.child("w:basedOn").attribute("w:val").value();
    }
    std::set<std::string> ruled;
    for (const char* side : {"w:top", "w:left", "w:bottom", "w:right", "w:insideH", "w:insideV"})
        for (pugi::xml_node level : levels)
            if (pugi::xml_node b = level.child(side)) {
                if (Drawn(b)) ruled.insert(side);
                break;
            }
    for (pugi::xpath_node tc : tbl.select_nodes(".//w:tc"))
        for (pugi::xml_node b : tc.node().child("w:tcPr").child("w:tcBorders").children())
            if (Drawn(b)) ruled.insert(std::string("cell ") + b.name());
    return ruled;
}

// The tables of the body after the heading of that text (compared by its words) up to the next
// heading, and the paragraphs outside them there.
std::vector<pugi::xml_node> TablesUnder(const pugi::xml_document& doc, const std::wstring& heading,
                                        std::vector<pugi::xml_node>* paragraphs = nullptr) {
    std::vector<pugi::xml_node> out;
    bool under = false;
    doc.child("w:document").child("w:body").find_node([&](pugi::xml_node n) {
        if (Named(n, "w:p")) {
            const std::string style = n.child("w:pPr").child("w:pStyle").attribute("w:val").value();
            if (style.rfind("Heading", 0) == 0 || style == "Title")
                under = Plain(Utf8ToWide(docx_test::ParagraphText(n))) == Plain(heading);
            else if (under && paragraphs != nullptr && !n.select_node("ancestor::w:tbl"))
                paragraphs->push_back(n);
        } else if (Named(n, "w:tbl") && under) {
            out.push_back(n);
        }
        return false;
    });
    return out;
}

// The placements of the paper pages of these blocks of these forms.
std::vector<std::pair<const CPrintPage*, const CPrintPlacement*>> Placements(
    const CInsAll3& engine, const std::map<std::wstring, std::set<int>>& blocks) {
    std::vector<std::pair<const CPrintPage*, const CPrintPlacement*>> out;
    for (int p = 1; p <= engine.GetPageCount(); ++p) {
        const CPrintPage& page = *engine.GetPage(p);
        for (const CPrintPlacement& pl : page.placements)
            if (auto it = blocks.find(pl.form); it != blocks.end() && it->second.count(pl.block))
                out.emplace_back(&page, &pl);
    }
    return out;
}

bool IsRule(const CPrintItem& item) {
    return item.kind == PRINT_ITEM_LINE || item.kind == PRINT_ITEM_BOX;
}

// A rule across a list: a line drawn from left to right.
bool IsAcross(const CPrintItem& item) {
    return item.kind == PRINT_ITEM_LINE && item.h == 0 && item.w != 0;
}

class WordListsAndCover : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_folder = std::make_unique<docx_test::TempFolder>();
        ASSERT_TRUE(report_samples::AssembleTemplates(s_folder->path));
    }
    static void TearDownTestSuite() { s_folder.reset(); }

    // The written report of a kind: its document and styles.
    bool WriteWord(int kind, pugi::xml_document& doc, pugi::xml_document& styles) {
        const fs::path out = s_folder->path / ("kind" + std::to_string(kind) + ".docx");
        if (!report_samples::WriteWord(core, kind, s_folder->path, out)) return false;
        std::string bytes;
        if (!ReadWholeFile(out.string(), bytes)) return false;
        const docx_test::Package package = docx_test::Unzip(bytes);
        return package.Parse("word/document.xml", doc) && package.Parse("word/styles.xml", styles);
    }

    CManageCore core;
    static std::unique_ptr<docx_test::TempFolder> s_folder;
};

std::unique_ptr<docx_test::TempFolder> WordListsAndCover::s_folder;

TEST_F(WordListsAndCover, ListsWithoutRulesOnPaperHaveNoBordersInWord) {
    struct List {
        int kind;
        std::wstring heading;                          // of the section in Word
        std::map<std::wstring, std::set<int>> blocks;  // its blocks on paper
    };
    const List lists[] = {
        {3, L"1.2 堤体諸元", {{L"1_1_設計条件.gfm", {7, 8}}, {L"1_1-3_設計条件.gfm", {1, 2, 3, 4, 5}}}},
        {3, L"堤体形状図", {{L"1_4_堤体形状図.gfm", {1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13}}}},
        {1, L"4. 設計の基本事項", {{L"報告書-3.gfm", {1, 2, 3, 6}}, {L"報告書-2.gfm", {15}}}},
        {2, L"安定計算 簡易報告書", {{L"簡易報告書.gfm", {0}}}},
    };
    std::map<std::wstring, int> seen;  // by list: the samples that print it
    for (const report_samples::Body& body : report_samples::kBodies) {
        SCOPED_TRACE(body.name);
        if (!report_samples::LoadSample(core, body)) continue;
        for (const List& list : lists) {
            SCOPED_TRACE(WideToUtf8(list.heading));
            CInsAll3 engine;
            report_samples::WritePaper(core, list.kind, engine);
            const auto placements = Placements(engine, list.blocks);
            if (!placements.empty()) ++seen[list.heading];
            int paperRules = 0;  // across the list
            for (const auto& [page, pl] : placements)
                for (size_t i = pl->firstItem; i < pl->firstItem + pl->itemCount; ++i) {
                    const CPrintItem& item = page->items[i];
                    if (IsAcross(item))
                        ++paperRules;
                    else
                        EXPECT_FALSE(IsRule(item)) << "a rule on paper in block " << pl->block;
                }

            pugi::xml_document doc, styles;
            ASSERT_TRUE(WriteWord(list.kind, doc, styles));
            std::vector<pugi::xml_node> paragraphs;
            const std::vector<pugi::xml_node> tables = TablesUnder(doc, list.heading, &paragraphs);
            EXPECT_EQ(tables.empty(), placements.empty());
            int wordRules = 0;
            for (pugi::xml_node tbl : tables) {
                std::string ruled;
                for (const std::string& side : RuledSides(tbl, styles))
                    if (side == "w:top" || side == "w:bottom")
                        ++wordRules;
                    else
                        ruled += " " + side;
                EXPECT_TRUE(ruled.empty())
                    << "the table of \"" << docx_test::ParagraphText(tbl.select_node(".//w:p").node())
                    << "\" is ruled:" << ruled;
            }
            for (pugi::xml_node p : paragraphs) {
                const pugi::xml_node borders = p.child("w:pPr").child("w:pBdr");
                if (Drawn(borders.child("w:bottom"))) ++wordRules;
                for (const char* side : {"w:top", "w:left", "w:right", "w:between"})
                    EXPECT_FALSE(Drawn(borders.child(side))) << "a paragraph ruled at " << side;
            }
            EXPECT_EQ(wordRules, paperRules) << "rules across the list";
        }
    }
    for (const List& list : lists)
        EXPECT_GT(seen[list.heading], 0) << WideToUtf8(list.heading) << " is printed by no sample";
}

TEST_F(WordListsAndCover, TheReportCoverReadsAsOnPaper) {
    ASSERT_TRUE(report_samples::LoadSample(core, report_samples::kBodies[0]));
    const CPrmJobsite& site = core.m_CaseArray.GetActiveCase()->m_PrmJobsite;
    const std::vector<std::pair<std::wstring, std::wstring>> fields = {
        {L"現場名", site.m_strSite}, {L"測線名", site.m_strLine}, {L"ケース名", site.m_strCase}};
    for (const auto& [label, value] : fields)
        ASSERT_FALSE(value.empty()) << WideToUtf8(label);

    // Paper: the title, a rule under it, and a rule under each field from its caption to its end.
    CInsAll3 engine;
    report_samples::WritePaper(core, 1, engine);
    const auto cover = Placements(engine, {{L"報告書-1.gfm", {0}}});
    ASSERT_EQ(cover.size(), 1u);
    const auto& [page, pl] = cover.front();
    std::wstring title;
    std::vector<const CPrintItem*> rules;
    std::map<std::wstring, const CPrintItem*> captions;
    for (size_t i = pl->firstItem; i < pl->firstItem + pl->itemCount; ++i) {
        const CPrintItem& item = page->items[i];
        if (item.kind == PRINT_ITEM_LINE && item.h == 0) rules.push_back(&item);
        if (item.kind == PRINT_ITEM_LABEL && item.style->size > 5) title = item.text;
        for (const auto& [label, value] : fields)
            if (item.kind == PRINT_ITEM_LABEL && item.text == label) captions[label] = &item;
    }
    ASSERT_EQ(captions.size(), fields.size());
    ASSERT_EQ(rules.size(), fields.size() + 1);  // the title's and the fields'
    for (const auto& [label, caption] : captions) {
        bool under = false;
        for (const CPrintItem* rule : rules)
            under = under || (std::abs(rule->y - (caption->y + caption->h)) < 0.01 && rule->x <= caption->x);
        EXPECT_TRUE(under) << WideToUtf8(label) << ": no rule under the field on paper";
    }

    // Word: the same title, ruled underneath; each field a row over a rule, no rule beside or above.
    pugi::xml_document doc, styles;
    ASSERT_TRUE(WriteWord(1, doc, styles));
    pugi::xml_node titleParagraph = doc.select_node("//w:p[w:pPr/w:pStyle/@w:val='Title']").node();
    ASSERT_TRUE(titleParagraph);
    EXPECT_EQ(Utf8ToWide(docx_test::ParagraphText(titleParagraph)), title);
    // The rule under the title: its own bottom border, or that of an empty paragraph after it.
    pugi::xml_node ruleParagraph = titleParagraph;
    if (!Drawn(ruleParagraph.child("w:pPr").child("w:pBdr").child("w:bottom")))
        ruleParagraph = titleParagraph.next_sibling();
    EXPECT_TRUE(Named(ruleParagraph, "w:p") && docx_test::ParagraphText(ruleParagraph).empty() &&
                Drawn(ruleParagraph.child("w:pPr").child("w:pBdr").child("w:bottom")))
        << "no rule under the title";
    pugi::xml_node tbl = titleParagraph.next_sibling("w:tbl");
    ASSERT_TRUE(tbl);
    const std::vector<pugi::xml_node> rows(tbl.children("w:tr").begin(), tbl.children("w:tr").end());
    ASSERT_EQ(rows.size(), fields.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        std::wstring text;
        for (pugi::xpath_node p : rows[i].select_nodes(".//w:p"))
            text += Utf8ToWide(docx_test::ParagraphText(p.node()));
        EXPECT_EQ(Plain(text), Plain(fields[i].first + fields[i].second));
    }
    const std::set<std::string> ruled = RuledSides(tbl, styles);
    EXPECT_EQ(ruled, (std::set<std::string>{"w:bottom", "w:insideH"})) << "a rule under each field only";
}

}  // namespace wordlistsandcovertest
