// The numbered tables of the written Word report stand at the measure of the paper's: each row of
// the circle list, the point lists and the point tables of the first sample's calculation document
// is as tall as the paper block that prints the same row (at least, so that a longer text still
// shows), with its text centred between the rules. The captions of every report kind of every
// sample stand as on paper: a table's header row is as tall as the paper's header block (two form
// lines where the paper sets the units on a second line), and a header cell, a row's caption and a
// line of text outside the tables that the paper sets in Gothic is Gothic in Word, and none is bold
// that the paper does not set bold.
#include <gtest/gtest.h>

#include <algorithm>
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
#include "platform/Archive.h"
#include "platform/CInsAll3.h"
#include "platform/PrintForm.h"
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

// ---- captions: the fixed texts of the ruled cells ----

// A caption on paper: the labels between the same four rules, the height of their cell and their
// face, and the placement of its block.
struct PaperCaption {
    double height = 0;                // mm
    bool gothic = true, bold = true;  // all of its texts
    bool uniform = true;              // all of its texts in one face
    int placement = 0;                // counted through the pages
    bool label = false;               // the caption of a row of values, not a column's header
    std::string block;                // its form and block, for the messages
};

using Captions = std::map<std::wstring, std::vector<PaperCaption>>;

// The captions of the paper pages by their text: the cells of labels and Gothic texts only (a
// caption filled in; a cell with a value is not one), bounded by the rules of its page within its
// block, as the reader's eye bounds them; and the lines of text outside the rules, but for headings
// (their height is not read).
void PaperCaptions(const CInsAll3& engine, Captions& out, Captions& lines) {
    const double eps = 0.05;
    int placement = 0;
    for (int p = 1; p <= engine.GetPageCount(); ++p) {
        const CPrintPage& page = *engine.GetPage(p);
        const std::vector<document_reading::Rule> verticals = document_reading::Rules(page, true),
                                                  horizontals = document_reading::Rules(page, false);
        for (const CPrintPlacement& pl : page.placements) {
            ++placement;
            struct Cell {
                double top = 0, bottom = 0;
                bool fixed = true;
                std::vector<const CPrintItem*> items;
            };
            std::map<std::vector<long>, Cell> cells;
            std::map<long, std::vector<const CPrintItem*>> free;  // by their line
            for (size_t i = pl.firstItem; i < pl.firstItem + pl.itemCount; ++i) {
                const CPrintItem& item = page.items[i];
                if (item.kind != PRINT_ITEM_LABEL && item.kind != PRINT_ITEM_SLOT) continue;
                // An empty slot of a line still gives it its face: a value's place among labels.
                const bool empty = Plain(item.text).empty();
                const double mx = item.x + item.w / 2, my = item.y + item.h / 2;
                double left = -1e9, right = 1e9;
                for (const document_reading::Rule& r : verticals) {
                    if (my < r.y1 - eps || my > r.y2 + eps) continue;
                    if (r.x1 <= mx) left = std::max(left, r.x1);
                    if (r.x1 >= mx) right = std::min(right, r.x1);
                }
                if (left <= -1e9 || right >= 1e9) {
                    free[std::lround(item.y * 100)].push_back(&item);
                    continue;
                }
                if (empty) continue;
                const double cx = (left + right) / 2;
                double top = pl.top, bottom = pl.top + pl.height;
                for (const document_reading::Rule& r : horizontals) {
                    if (cx < r.x1 - eps || cx > r.x2 + eps) continue;
                    if (r.y1 <= my && r.y1 >= pl.top - eps) top = std::max(top, r.y1);
                    if (r.y1 >= my && r.y1 <= pl.top + pl.height + eps) bottom = std::min(bottom, r.y1);
                }
                Cell& cell = cells[{std::lround(top * 100), std::lround(left * 100), std::lround(right * 100),
                                    std::lround(bottom * 100)}];
                cell.top = top;
                cell.bottom = bottom;
                cell.fixed =
                    cell.fixed && (item.kind == PRINT_ITEM_LABEL || item.style->font == PRINT_FONT_GOTHIC);
                cell.items.push_back(&item);
            }
            // The bands (top, bottom) of the cells that hold a value.
            std::set<std::pair<long, long>> valued;
            for (const auto& [key, cell] : cells)
                for (const CPrintItem* item : cell.items)
                    if (item->kind == PRINT_ITEM_SLOT && item->style->font != PRINT_FONT_GOTHIC)
                        valued.insert({key[0], key[3]});
            for (auto& [key, cell] : cells) {
                if (!cell.fixed) continue;
                std::stable_sort(cell.items.begin(), cell.items.end(),
                                 [](const CPrintItem* a, const CPrintItem* b) {
                                     return std::abs(a->y - b->y) > 0.5 ? a->y < b->y : a->x < b->x;
                                 });
                std::wstring text;
                PaperCaption caption;
                caption.height = cell.bottom - cell.top;
                caption.placement = placement;
                caption.label = valued.count({key[0], key[3]}) != 0;
                caption.block = WideToUtf8(pl.form) + " " + std::to_string(pl.block);
                for (const CPrintItem* item : cell.items) {
                    text += item->text;
                    caption.gothic = caption.gothic && item->style->font == PRINT_FONT_GOTHIC;
                    caption.bold = caption.bold && item->style->bold;
                }
                out[Plain(text)].push_back(caption);
            }
            for (auto& [y, items] : free) {
                std::stable_sort(items.begin(), items.end(),
                                 [](const CPrintItem* a, const CPrintItem* b) { return a->x < b->x; });
                std::wstring text;
                PaperCaption line;
                line.placement = placement;
                line.block = WideToUtf8(pl.form) + " " + std::to_string(pl.block);
                bool heading = false;
                for (const CPrintItem* item : items) {
                    text += item->text;
                    line.gothic = line.gothic && item->style->font == PRINT_FONT_GOTHIC;
                    line.bold = line.bold && item->style->bold;
                    line.uniform = line.uniform && item->style->font == items.front()->style->font &&
                                   item->style->bold == items.front()->style->bold;
                    heading = heading || item->style->size >= 4.0;
                }
                if (!heading && !Plain(text).empty()) lines[Plain(text)].push_back(line);
            }
        }
    }
}

// The look of a run as Word sets it: its own properties, else its paragraph's style and the styles
// that style is based on, else the document's defaults.
struct Face {
    bool gothic = false, bold = false;
};

bool IsOn(pugi::xml_node flag) {
    const std::string v = flag.attribute("w:val").value();
    return flag && v != "0" && v != "false";
}

Face RunFace(pugi::xml_node run, const pugi::xml_document& styles) {
    std::vector<pugi::xml_node> levels = {run.child("w:rPr")};
    const pugi::xml_node all = styles.child("w:styles");
    std::string style = run.parent().child("w:pPr").child("w:pStyle").attribute("w:val").value();
    if (style.empty())
        for (pugi::xml_node s : all.children("w:style"))
            if (std::string(s.attribute("w:type").value()) == "paragraph" &&
                s.attribute("w:default").as_int() == 1)
                style = s.attribute("w:styleId").value();
    for (int depth = 0; depth < 16 && !style.empty(); ++depth) {
        const pugi::xml_node s = all.find_child_by_attribute("w:style", "w:styleId", style.c_str());
        levels.push_back(s.child("w:rPr"));
        style = s.child("w:basedOn").attribute("w:val").value();
    }
    levels.push_back(all.child("w:docDefaults").child("w:rPrDefault").child("w:rPr"));
    Face face;
    for (pugi::xml_node level : levels)
        if (pugi::xml_attribute font = level.child("w:rFonts").attribute("w:eastAsia")) {
            face.gothic = std::string(font.value()).find("ゴシック") != std::string::npos;
            break;
        }
    for (pugi::xml_node level : levels)
        if (pugi::xml_node b = level.child("w:b")) {
            face.bold = IsOn(b);
            break;
        }
    return face;
}

// A table cell of the written document: its text, the height of its rows (mm, the rows it spans
// down too) and its face, that of every run with text.
struct WordCell {
    std::wstring text;
    double height = 0;
    Face face;
    bool mixed = false;  // runs of different faces
};

// The text and the face of the runs under a node.
void ReadRuns(pugi::xml_node under, const pugi::xml_document& styles, WordCell& cell) {
    bool first = true;
    for (pugi::xpath_node runNode : under.select_nodes(".//w:r")) {
        std::wstring t;
        for (pugi::xml_node c : runNode.node().children("w:t"))
            t += Utf8ToWide(c.text().get());
        if (Plain(t).empty()) continue;
        const Face face = RunFace(runNode.node(), styles);
        if (!first && (face.gothic != cell.face.gothic || face.bold != cell.face.bold)) cell.mixed = true;
        cell.face = face;
        first = false;
        cell.text += t;
    }
    cell.text = Plain(cell.text);
}

// The paragraphs of the body outside the tables, but for headings.
std::vector<WordCell> WordParagraphs(const pugi::xml_document& doc, const pugi::xml_document& styles) {
    std::vector<WordCell> out;
    for (pugi::xpath_node pNode : doc.select_nodes("//w:p[not(ancestor::w:tbl)]")) {
        const std::string style = pNode.node().child("w:pPr").child("w:pStyle").attribute("w:val").value();
        if (style.rfind("Heading", 0) == 0 || style == "Title") continue;
        WordCell paragraph;
        ReadRuns(pNode.node(), styles, paragraph);
        if (!paragraph.text.empty()) out.push_back(paragraph);
    }
    return out;
}

// The cells of every table row, a cell that spans rows down in the row it starts in.
std::vector<std::vector<WordCell>> WordRows(const pugi::xml_document& doc, const pugi::xml_document& styles) {
    std::vector<std::vector<WordCell>> out;
    for (pugi::xpath_node tblNode : doc.select_nodes("//w:tbl")) {
        const pugi::xml_node tbl = tblNode.node();
        const std::vector<pugi::xml_node> rows(tbl.children("w:tr").begin(), tbl.children("w:tr").end());
        // Each row's cells by the grid column they start at.
        std::vector<std::map<int, pugi::xml_node>> grid(rows.size());
        for (size_t r = 0; r < rows.size(); ++r) {
            int column = 0;
            for (pugi::xml_node tc : rows[r].children("w:tc")) {
                grid[r][column] = tc;
                column += std::max(1, tc.child("w:tcPr").child("w:gridSpan").attribute("w:val").as_int());
            }
        }
        auto heightOf = [](pugi::xml_node tr) {
            return tr.child("w:trPr").child("w:trHeight").attribute("w:val").as_double() * 25.4 / 1440;
        };
        for (size_t r = 0; r < rows.size(); ++r) {
            std::vector<WordCell> row;
            // The names over a row of pictures are the pictures' captions, not a table's.
            if (r + 1 < rows.size() && rows[r + 1].select_node(".//w:drawing")) {
                out.push_back(row);
                continue;
            }
            for (const auto& [column, tc] : grid[r]) {
                const pugi::xml_node merge = tc.child("w:tcPr").child("w:vMerge");
                if (merge && std::string(merge.attribute("w:val").value()) != "restart") continue;
                WordCell cell;
                cell.height = heightOf(rows[r]);
                for (size_t below = r + 1; merge && below < rows.size(); ++below) {
                    auto it = grid[below].find(column);
                    if (it == grid[below].end()) break;
                    const pugi::xml_node m = it->second.child("w:tcPr").child("w:vMerge");
                    if (!m || std::string(m.attribute("w:val").value()) == "restart") break;
                    cell.height += heightOf(rows[below]);
                }
                ReadRuns(tc, styles, cell);
                if (!cell.text.empty()) row.push_back(cell);
            }
            out.push_back(row);
        }
    }
    return out;
}

// Every report kind of every sample on paper, and in Word with its template's fixed texts, written
// once for the tests below.
struct Written {
    std::string name;  // sample and kind, for the messages
    Captions paper, paperLines;
    std::vector<std::vector<WordCell>> word;
    std::vector<WordCell> paragraphs;
    std::vector<std::wstring> fixed;  // sorted
};

// How a caption of Word stands beside one of paper: "" when alike, else what differs.
using Compare = std::string (*)(const WordCell& word, const PaperCaption& paper);

class WordCaptions : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        docx_test::TempFolder folder;
        ASSERT_TRUE(report_samples::AssembleTemplates(folder.path));
        for (const report_samples::Body& body : report_samples::kBodies) {
            CManageCore core;
            if (!report_samples::LoadSample(core, body)) continue;
            for (int kind = 0; kind < 4; ++kind) {
                Written w;
                w.name = std::string(body.name) + ", " + WideToUtf8(report_samples::kTemplates[kind]);
                CInsAll3 engine;
                report_samples::WritePaper(core, kind, engine);
                PaperCaptions(engine, w.paper, w.paperLines);
                const fs::path docx = folder.path / "out.docx";
                ASSERT_TRUE(report_samples::WriteWord(core, kind, folder.path, docx));
                std::string bytes;
                ASSERT_TRUE(ReadWholeFile(docx.string(), bytes));
                const docx_test::Package package = docx_test::Unzip(bytes);
                pugi::xml_document doc, styles, templ;
                ASSERT_TRUE(package.Parse("word/document.xml", doc) &&
                            package.Parse("word/styles.xml", styles));
                ASSERT_TRUE(report_samples::ReadDocumentXml(
                    folder.path / (WideToUtf8(report_samples::kTemplates[kind]) + ".docx"), templ));
                w.word = WordRows(doc, styles);
                w.paragraphs = WordParagraphs(doc, styles);
                w.fixed = document_reading::TemplateTexts(templ);
                s_written.push_back(std::move(w));
            }
        }
    }
    static void TearDownTestSuite() { s_written.clear(); }

    // Each table row of Word that holds captions of the paper beside the paper block that holds the
    // most of them (its fixed texts only, not a value that reads as one): alike when the captions
    // of one such block are. Gives the number of rows compared.
    static int CompareRows(Compare compare) {
        int compared = 0;
        for (const Written& w : s_written) {
            SCOPED_TRACE(w.name);
            for (const std::vector<WordCell>& row : w.word) {
                // A row with a value filled in beside the captions of rows of values, a header
                // beside headers (whose captions may be filled in too).
                const bool values = std::any_of(row.begin(), row.end(), [&](const WordCell& cell) {
                    return !std::binary_search(w.fixed.begin(), w.fixed.end(), cell.text) &&
                           !w.paper.count(cell.text);
                });
                auto kin = [&](const PaperCaption& c) { return c.label == values; };
                std::map<int, int> held;  // by placement: how many of the row's captions
                std::vector<const WordCell*> captions;
                for (const WordCell& cell : row) {
                    auto paper = w.paper.find(cell.text);
                    if (paper == w.paper.end() ||
                        (values && !std::binary_search(w.fixed.begin(), w.fixed.end(), cell.text)) ||
                        std::none_of(paper->second.begin(), paper->second.end(), kin))
                        continue;
                    captions.push_back(&cell);
                    std::set<int> placements;
                    for (const PaperCaption& c : paper->second)
                        if (kin(c)) placements.insert(c.placement);
                    for (int p : placements)
                        ++held[p];
                }
                if (captions.empty()) continue;
                int most = 0;
                for (const auto& [p, n] : held)
                    most = std::max(most, n);
                // What differs beside each block that holds the most, the first block's for the
                // message.
                std::string first;
                bool alike = false;
                for (const auto& [p, n] : held) {
                    if (n != most || alike) continue;
                    std::string differs;
                    for (const WordCell* cell : captions) {
                        const std::vector<PaperCaption>& all = w.paper.at(cell->text);
                        std::string worst;
                        bool found = false, same = false;
                        for (const PaperCaption& c : all) {
                            if (c.placement != p || !kin(c)) continue;
                            found = true;
                            const std::string d = compare(*cell, c);
                            same = same || d.empty();
                            if (!d.empty())
                                worst = WideToUtf8(cell->text) + ": " + d + " (" + c.block + ")\n";
                        }
                        if (found && !same) differs += worst;
                    }
                    alike = differs.empty();
                    if (first.empty()) first = differs;
                }
                std::string cells;
                for (const WordCell& cell : row)
                    cells += " | " + WideToUtf8(cell.text);
                EXPECT_TRUE(alike) << first << "in the row" << cells;
                ++compared;
            }
        }
        return compared;
    }

    static std::vector<Written> s_written;
};

std::vector<Written> WordCaptions::s_written;

// A caption's row in Word is as tall as the paper's cell of that caption: a header whose units
// stand on a second line on paper is two form lines high in Word too.
TEST_F(WordCaptions, StandAsTallAsOnPaper) {
    const int compared = CompareRows([](const WordCell& word, const PaperCaption& paper) {
        if (std::abs(word.height - paper.height) <= 0.1) return std::string();  // whole twips
        return std::to_string(word.height) + " mm in Word, " + std::to_string(paper.height) + " mm on paper";
    });
    EXPECT_GT(compared, 500);
}

std::string FaceDiffers(const WordCell& word, const PaperCaption& paper) {
    auto name = [](bool gothic, bool bold) {
        return std::string(gothic ? "Gothic" : "Mincho") + (bold ? " bold" : " regular");
    };
    if (word.mixed) return "runs of different faces in Word";
    if (word.face.gothic == paper.gothic && word.face.bold == paper.bold) return {};
    return name(word.face.gothic, word.face.bold) + " in Word, " + name(paper.gothic, paper.bold) +
           " on paper";
}

// A caption is set in Word in the face that the paper sets it in: the headers Gothic and regular;
// and so is a line of text outside the tables that reads as a line of the paper's.
TEST_F(WordCaptions, AreSetInThePapersFace) {
    EXPECT_GT(CompareRows(&FaceDiffers), 500);
    int compared = 0;
    for (const Written& w : s_written) {
        SCOPED_TRACE(w.name);
        for (const WordCell& paragraph : w.paragraphs) {
            auto paper = w.paperLines.find(paragraph.text);
            if (paper == w.paperLines.end()) continue;
            // A line of labels and values, each in its face, is not compared.
            std::string differs;
            bool uniform = false, alike = false;
            for (const PaperCaption& line : paper->second) {
                if (!line.uniform) continue;
                uniform = true;
                const std::string d = FaceDiffers(paragraph, line);
                alike = alike || d.empty();
                if (!d.empty()) differs = WideToUtf8(paragraph.text) + ": " + d + " (" + line.block + ")";
            }
            if (!uniform) continue;
            EXPECT_TRUE(alike) << differs;
            ++compared;
        }
    }
    EXPECT_GT(compared, 100);
}

}  // namespace wordrowmeasuretest
