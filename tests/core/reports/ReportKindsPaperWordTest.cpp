// Each report kind on paper and in Word reads alike: for every body type and a detailed section,
// calculated, with every countermeasure on, the page engine's pages and the .docx written through
// the shipped templates hold the same texts in the same order, every paragraph and table cell, and
// mark the same headings, verdict lines and table headers. Only what the paper carries and Word by
// design does not is let through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include <pugixml.hpp>

#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/embankment/CPrmDam.h"
#include "core/seepage/CPrmCalc.h"
#include "platform/CInsAll3.h"
#include "platform/PrintForm.h"
#include "platform/TextEncoding.h"
#include "tests/core/reports/DocumentReading.h"
#include "tests/core/reports/ReportSamples.h"
#include "tests/platform/DocxTestSupport.h"

namespace reportkindspaperwordtest {

namespace fs = std::filesystem;

using document_reading::Plain;

// What a reader meets, in order: "# heading", "判定:verdict" or "| header cell".
using Reading = std::vector<std::wstring>;

// ---- paper ----

// The placement's texts as they read: by line, then left to right.
std::vector<const CPrintItem*> Texts(const CPrintPage& page, const CPrintPlacement& pl) {
    std::vector<const CPrintItem*> items;
    for (size_t i = pl.firstItem; i < pl.firstItem + pl.itemCount; ++i) {
        const CPrintItem& item = page.items[i];
        if ((item.kind == PRINT_ITEM_LABEL || item.kind == PRINT_ITEM_SLOT) && !item.text.empty())
            items.push_back(&item);
    }
    std::stable_sort(items.begin(), items.end(), [](const CPrintItem* a, const CPrintItem* b) {
        return a->y != b->y ? a->y < b->y : a->x < b->x;
    });
    return items;
}

bool IsGothic(const CPrintItem& item) {
    return item.style != nullptr && item.style->font == PRINT_FONT_GOTHIC;
}

bool IsHeading(const CPrintItem& item) {
    return IsGothic(item) && item.style->size >= 4.0 && item.style->x == 0.0;
}

// Headings: large Gothic texts from the left edge, a line each. Verdicts: a "判定：" label and the
// texts that carry it on. Table headers: the Gothic texts inside the rules of a block, on lines
// without a value (a Mincho text), stacked captions of one column joined, by their top and then
// from left to right.
Reading PaperReading(const CInsAll3& engine) {
    Reading out;
    for (int p = 1; p <= engine.GetPageCount(); ++p) {
        const CPrintPage& page = *engine.GetPage(p);
        for (const CPrintPlacement& pl : page.placements) {
            const std::vector<const CPrintItem*> items = Texts(page, pl);
            // A heading line starts at the left edge; Gothic texts on its line carry it on.
            std::set<double> headingLines;
            for (const CPrintItem* item : items)
                if (IsHeading(*item)) headingLines.insert(item->y);
            std::vector<const CPrintItem*> rest;
            double y = -1;
            for (const CPrintItem* item : items) {
                if (!headingLines.count(item->y) || !IsGothic(*item)) {
                    rest.push_back(item);
                    continue;
                }
                if (item->y != y)
                    out.push_back(IsHeading(*item) && item->style->size >= 5.0 ? L"# " : L"## ");
                out.back() += Plain(item->text);
                y = item->y;
            }
            if (rest.empty()) continue;
            if (Plain(rest.front()->text).rfind(L"判定:", 0) == 0) {
                std::wstring line;
                for (const CPrintItem* item : rest)
                    line += Plain(item->text);
                out.push_back(line);
                continue;
            }
            double top = 1e9, bottom = -1e9;
            for (size_t i = pl.firstItem; i < pl.firstItem + pl.itemCount; ++i) {
                const CPrintItem& rule = page.items[i];
                if (rule.kind != PRINT_ITEM_LINE && rule.kind != PRINT_ITEM_BOX) continue;
                top = std::min({top, rule.y, rule.y + rule.h});
                bottom = std::max({bottom, rule.y, rule.y + rule.h});
            }
            auto valueOnLine = [&](const CPrintItem* item) {
                return std::any_of(rest.begin(), rest.end(), [&](const CPrintItem* other) {
                    return !IsGothic(*other) &&
                           std::abs(other->y + other->h / 2 - (item->y + item->h / 2)) < 0.01;
                });
            };
            // A caption's cell begins at the nearest rule above it that runs over its middle, so that
            // a caption set lower in a tall cell reads in the row of that cell.
            auto cellTop = [&](const CPrintItem* item) {
                const double mid = item->x + item->w / 2;
                double at = top;
                for (size_t i = pl.firstItem; i < pl.firstItem + pl.itemCount; ++i) {
                    const CPrintItem& rule = page.items[i];
                    const bool line = rule.kind == PRINT_ITEM_LINE && std::abs(rule.h) < 0.01;
                    if (!line && rule.kind != PRINT_ITEM_BOX) continue;
                    const double left = std::min(rule.x, rule.x + rule.w),
                                 right = std::max(rule.x, rule.x + rule.w);
                    if (mid < left || mid > right) continue;
                    for (const double y : {rule.y, rule.y + (line ? 0.0 : rule.h)})
                        if (y <= item->y + 0.01) at = std::max(at, y);
                }
                return at;
            };
            struct Cell {
                double top, x, w;
                std::wstring text;
            };
            std::vector<Cell> cells;
            for (const CPrintItem* item : rest) {
                const double middle = item->y + item->h / 2;
                if (!IsGothic(*item) || middle < top || middle > bottom || valueOnLine(item)) continue;
                auto same = std::find_if(cells.begin(), cells.end(), [&](const Cell& c) {
                    return std::abs(c.x - item->x) < 0.01 && std::abs(c.w - item->w) < 0.01;
                });
                if (same == cells.end())
                    cells.push_back({cellTop(item), item->x, item->w, Plain(item->text)});
                else
                    same->text += Plain(item->text);
            }
            std::stable_sort(cells.begin(), cells.end(), [](const Cell& a, const Cell& b) {
                return a.top != b.top ? a.top < b.top : a.x < b.x;
            });
            for (const Cell& c : cells)
                out.push_back(L"| " + c.text);
        }
    }
    return out;
}

// ---- Word ----

bool IsOn(pugi::xml_node flag) {
    if (!flag) return false;
    const std::string v = flag.attribute("w:val").value();
    return v.empty() || (v != "0" && v != "false");
}

// The text of a paragraph; whether every run with text is bold.
std::wstring RunsText(pugi::xml_node p, bool* bold) {
    std::wstring text;
    bool allBold = true, any = false;
    for (pugi::xpath_node rn : p.select_nodes(".//w:r")) {
        const pugi::xml_node r = rn.node();
        std::wstring t;
        for (pugi::xml_node c : r.children())
            if (std::string(c.name()) == "w:t") t += Utf8ToWide(c.text().get());
        if (t.empty()) continue;
        any = true;
        allBold = allBold && IsOn(r.child("w:rPr").child("w:b"));
        text += t;
    }
    if (bold != nullptr) *bold = any && allBold;
    return Plain(text);
}

// The fixed texts of the template's table cells: a row of the document made of them only is a
// header row (the calculation document's templates set their headers in plain type).
using Captions = std::set<std::wstring>;

Captions TemplateCaptions(const pugi::xml_document& t) {
    Captions captions;
    for (pugi::xpath_node tc : t.select_nodes("//w:tc")) {
        std::wstring text;
        for (pugi::xpath_node p : tc.node().select_nodes(".//w:p"))
            text += RunsText(p.node(), nullptr);
        if (!text.empty() && text.find(L'«') == std::wstring::npos) captions.insert(text);
    }
    return captions;
}

void WalkWord(pugi::xml_node n, const Captions& captions, Reading& out) {
    for (pugi::xml_node c : n.children()) {
        const std::string name = c.name();
        if (name == "w:p") {
            const std::string style = c.child("w:pPr").child("w:pStyle").attribute("w:val").value();
            const std::wstring text = RunsText(c, nullptr);
            if (text.empty()) continue;
            if (style == "Heading1" || style == "Title")
                out.push_back(L"# " + text);
            else if (style.rfind("Heading", 0) == 0)
                out.push_back(L"## " + text);
            else if (text.rfind(L"判定:", 0) == 0)
                out.push_back(text);
        } else if (name == "w:tbl") {
            struct Row {
                std::vector<std::wstring> cells;
                bool picture = false, marked = false, bold = true, fixed = true;
            };
            std::vector<Row> rows;
            for (pugi::xml_node tr : c.children("w:tr")) {
                Row row;
                row.picture = static_cast<bool>(tr.select_node(".//w:drawing"));
                row.marked = static_cast<bool>(tr.child("w:trPr").child("w:tblHeader"));
                for (pugi::xml_node tc : tr.children("w:tc")) {
                    std::wstring cell;
                    bool cellBold = true, any = false;
                    for (pugi::xml_node p : tc.children("w:p")) {
                        bool b = false;
                        const std::wstring t = RunsText(p, &b);
                        if (t.empty()) continue;
                        any = true;
                        cellBold = cellBold && b;
                        cell += t;
                    }
                    if (!any) continue;
                    row.bold = row.bold && cellBold;
                    row.fixed = row.fixed && captions.count(cell) != 0;
                    row.cells.push_back(cell);
                }
                rows.push_back(row);
            }
            // A table that marks its header rows (as repeated rows, or in bold) has no other; else a
            // row of the template's fixed texts is one, but for the names over a row of pictures.
            const bool marks = std::any_of(rows.begin(), rows.end(), [](const Row& r) {
                return !r.cells.empty() && (r.marked || r.bold);
            });
            for (size_t i = 0; i < rows.size(); ++i) {
                const Row& row = rows[i];
                const bool names = i + 1 < rows.size() && rows[i + 1].picture;
                const bool header = marks ? row.marked || row.bold : row.fixed && !names;
                if (row.picture || row.cells.empty() || !header) continue;
                for (const std::wstring& cell : row.cells)
                    out.push_back(L"| " + cell);
            }
        } else {
            WalkWord(c, captions, out);  // content controls and their content
        }
    }
}

Reading WordReading(const pugi::xml_document& doc, const pugi::xml_document& templ) {
    Reading out;
    WalkWord(doc.child("w:document").child("w:body"), TemplateCaptions(templ), out);
    return out;
}

// ---- the two side by side ----

// The differences of two readings by their longest common run: "-" paper only, "+" Word only,
// each run of them after the line both share before it ("@"), for a place.
std::vector<std::wstring> Differences(const Reading& paper, const Reading& word) {
    const size_t n = paper.size(), m = word.size();
    std::vector<std::vector<int>> lcs(n + 1, std::vector<int>(m + 1, 0));
    for (size_t i = n; i-- > 0;)
        for (size_t j = m; j-- > 0;)
            lcs[i][j] = paper[i] == word[j] ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
    std::vector<std::wstring> out;
    std::wstring last = L"(start)";
    bool inRun = false;
    size_t i = 0, j = 0;
    auto place = [&] {
        if (!inRun) out.push_back(L"@ " + last);
        inRun = true;
    };
    while (i < n || j < m) {
        if (i < n && j < m && paper[i] == word[j]) {
            last = paper[i];
            inRun = false;
            ++i;
            ++j;
        } else if (j < m && (i == n || lcs[i][j + 1] >= lcs[i + 1][j])) {
            place();
            out.push_back(L"+ " + word[j]);
            ++j;
        } else {
            place();
            out.push_back(L"- " + paper[i]);
            ++i;
        }
    }
    return out;
}

// ---- the cases ----

// The texts that only the paper prints, by design: the soil tables' permeability column (the Word
// rows carry no permeability, in the calculation document and in the reports alike), and the
// central zone's h and d at rapid drawdown (its Word block is given neither).
bool PaperOnlyText(const CPrintPlacement& pl, const CPrintItem& item) {
    if (pl.form == L"4_浸潤線計算書_中心遮水ゾーン型.gfm" && pl.block == 9)
        return item.kind == PRINT_ITEM_SLOT ||
               document_reading::Plain(item.text).rfind(L"=") != std::wstring::npos;
    const bool calcSoil = pl.form.rfind(L"1_4_堤体盛土材料", 0) == 0;
    const bool reportSoil = pl.form.rfind(L"報告書共通_特性値", 0) == 0;
    if (!calcSoil && !reportSoil) return false;
    if (item.kind == PRINT_ITEM_LABEL) {
        const std::wstring text = document_reading::Plain(item.text);
        return text == L"k(cm/s)" || text == L"k" || text == L"(cm/s)";
    }
    return item.style != nullptr && item.style->slot == (calcSoil ? 70 : 17);
}

// Word prints no cross-section page of the rapid drawdown on the downstream slope.
document_reading::Reading WithoutDownstreamDrawdown(const document_reading::Reading& paper) {
    document_reading::Reading out;
    bool skipping = false;
    for (const document_reading::Row& row : paper) {
        const std::wstring first = row.cells.empty() ? std::wstring() : row.cells.front();
        if (row.cells.size() == 1 && (first.ends_with(L"(上流側)") || first.ends_with(L"(下流側)")))
            skipping = first == L"水位急降下時(下流側)";
        if (!skipping) out.push_back(row);
    }
    return out;
}

// The surface-wall body's shape table starts with the caption of a body without block facing on
// paper, while Word chooses the caption by the facing as for the other bodies: the facing's words
// after the caption are Word's own.
document_reading::Reading WithoutWordFacingCaption(const document_reading::Reading& word) {
    document_reading::Reading out = word;
    for (document_reading::Row& row : out)
        for (std::wstring& cell : row.cells)
            if (cell == L"天端・基礎(m)積ブロック護岸あり") cell = L"天端・基礎(m)";
    return out;
}

// The slice coordinate table's last boundary has no number and no centroid: empty on paper, "-" in
// Word.
document_reading::Reading WithoutWordLastBoundaryDashes(const document_reading::Reading& word) {
    document_reading::Reading out = word;
    for (document_reading::Row& row : out)
        if (row.table && !row.cells.empty() && row.cells.front() == L"-")
            row.cells.erase(std::remove(row.cells.begin(), row.cells.end(), L"-"), row.cells.end());
    return out;
}

// One report kind of one sample, on paper and in Word, each read two ways.
struct Readings {
    Reading paper, word;                          // headings, verdicts and table headers
    document_reading::Reading paperAll, wordAll;  // every text
};

class ReportKinds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_folder = std::make_unique<docx_test::TempFolder>();
        ASSERT_TRUE(report_samples::AssembleTemplates(s_folder->path));
    }
    static void TearDownTestSuite() { s_folder.reset(); }

    // kind: the report kind, or 4 and 5 for the slice tables (all of them, the summary alone).
    Readings Read(int kind) {
        Readings r;
        CInsAll3 engine;
        report_samples::WritePaper(core, kind, engine);
        r.paper = PaperReading(engine);
        r.paperAll = document_reading::PaperReading(engine, &PaperOnlyText);
        const std::string name = WideToUtf8(report_samples::kTemplates[kind]);
        const fs::path out = s_folder->path / ("kind" + std::to_string(kind) + ".docx");
        pugi::xml_document doc, templ;
        if (report_samples::WriteWord(core, kind, s_folder->path, out) &&
            report_samples::ReadDocumentXml(out, doc) &&
            report_samples::ReadDocumentXml(s_folder->path / (name + ".docx"), templ)) {
            r.word = WordReading(doc, templ);
            r.wordAll = document_reading::WordReading(doc, templ);
        }
        return r;
    }

    CManageCore core;
    static std::unique_ptr<docx_test::TempFolder> s_folder;
};

std::unique_ptr<docx_test::TempFolder> ReportKinds::s_folder;

// What the paper carries and Word, by design, does not.
Reading WithoutPaperOnly(int kind, const Reading& paper) {
    Reading out;
    bool skipping = false;
    for (const std::wstring& line : paper) {
        const bool heading = line.rfind(L"#", 0) == 0;
        // Word prints no cross-section page of the rapid drawdown on the downstream slope.
        if (heading) skipping = kind == 0 && line == L"# 水位急降下時(下流側)";
        if (skipping) continue;
        // The soil table's permeability column is the paper's only.
        if (kind != 0 && line == L"| k(cm/s)") continue;
        out.push_back(line);
    }
    return out;
}

// Headings are compared without their levels. A table's header repeated on its next page or
// next column is read once: where pages break and how many point columns a page holds follow
// each medium's own page limits.
Reading Compared(const Reading& reading) {
    Reading out;
    size_t i = 0;
    while (i < reading.size()) {
        if (reading[i].rfind(L"| ", 0) != 0) {
            out.push_back(reading[i].rfind(L"## ", 0) == 0 ? reading[i].substr(1) : reading[i]);
            ++i;
            continue;
        }
        size_t end = i;
        while (end < reading.size() && reading[end].rfind(L"| ", 0) == 0)
            ++end;
        const size_t n = end - i;
        size_t period = n;
        for (size_t p = 1; p < n; ++p) {
            if (n % p != 0) continue;
            bool repeats = true;
            for (size_t k = p; k < n && repeats; ++k)
                repeats = reading[i + k] == reading[i + k - p];
            if (repeats) {
                period = p;
                break;
            }
        }
        out.insert(out.end(), reading.begin() + static_cast<std::ptrdiff_t>(i),
                   reading.begin() + static_cast<std::ptrdiff_t>(i + period));
        i = end;
    }
    return out;
}

std::wstring Joined(const std::vector<std::wstring>& differences) {
    std::wstring all;
    for (const std::wstring& d : differences)
        all += d + L"\n";
    return all;
}

// The headings, the verdict lines and the table headers come in the same order with the same words;
// and every text of the paper is in the Word file, in the same order, and nothing else: each table
// row, paragraph and cell. Only what the paper carries and Word by design does not is let through.
TEST_F(ReportKinds, ReadAlikeOnPaperAndInWord) {
    for (const report_samples::Body& body : report_samples::kBodies) {
        SCOPED_TRACE(body.name);
        if (!report_samples::LoadSample(core, body)) continue;
        for (int kind : {0, 1, 2, 3}) {
            SCOPED_TRACE(WideToUtf8(report_samples::kTemplates[kind]));
            const Readings r = Read(kind);
            const Reading paper = Compared(WithoutPaperOnly(kind, r.paper));
            EXPECT_GT(paper.size(), 2u);
            const std::wstring headings = Joined(Differences(paper, Compared(r.word)));
            EXPECT_TRUE(headings.empty()) << "paper (-) and Word (+) differ:\n" << WideToUtf8(headings);
            const document_reading::Reading paperAll =
                document_reading::Paged(kind == 0 ? WithoutDownstreamDrawdown(r.paperAll) : r.paperAll);
            const bool faceBlock =
                core.m_CaseArray.GetActiveCase()->m_PrmResult.m_Dam.m_nType == CPrmDam::TYPE_FACEBLOCK;
            const document_reading::Reading wordAll =
                document_reading::Paged(faceBlock ? WithoutWordFacingCaption(r.wordAll) : r.wordAll);
            if (const char* dump = std::getenv("QUOR_READING_DIR")) {
                const std::string base = std::string(dump) + "/" + body.name + "_" + std::to_string(kind);
                std::ofstream p(base + "_paper.txt"), w(base + "_word.txt");
                for (const document_reading::Row& row : paperAll)
                    p << WideToUtf8(document_reading::RowText(row)) << "\n";
                for (const document_reading::Row& row : wordAll)
                    w << WideToUtf8(document_reading::RowText(row)) << "\n";
            }
            const std::wstring texts = Joined(document_reading::Differences(paperAll, wordAll));
            EXPECT_TRUE(texts.empty()) << "the texts of paper and Word differ:\n" << WideToUtf8(texts);
        }
    }
}

// The slice tables of a circle, on paper and in Word: every text of both, in the same order. Each body
// downstream on its liquefaction pattern (which adds the liquefaction table) and upstream on its first
// (the completion tables of the reservoir standard have no N-U), every table and the summary alone.
TEST_F(ReportKinds, SliceTablesReadAlikeOnPaperAndInWord) {
    for (const report_samples::Body& body : report_samples::kBodies) {
        SCOPED_TRACE(body.name);
        if (!report_samples::LoadSample(core, body)) continue;
        CCase& c = *core.m_CaseArray.GetActiveCase();
        const int liquefaction = CPrmCalc::GetPatternCount(c.m_PrmResult.m_Reference.m_nStandard) - 1;
        for (const auto& [pattern, side, summaryOnly] :
             {std::tuple{liquefaction, 1, false}, std::tuple{liquefaction, 1, true},
              std::tuple{0, 0, false}}) {
            SCOPED_TRACE("pattern " + std::to_string(pattern) +
                         (summaryOnly ? ", summary only" : ", every table"));
            report_samples::SelectSliceTables(core, pattern, side, summaryOnly);
            const Readings r = Read(summaryOnly ? 5 : 4);
            EXPECT_GT(r.paperAll.size(), 20u);
            EXPECT_GT(r.wordAll.size(), 20u);
            const std::wstring texts = Joined(document_reading::Differences(
                document_reading::Paged(r.paperAll),
                document_reading::Paged(WithoutWordLastBoundaryDashes(r.wordAll))));
            EXPECT_TRUE(texts.empty()) << "the texts of paper and Word differ:\n" << WideToUtf8(texts);
        }
    }
}

}  // namespace reportkindspaperwordtest
