#pragma once
// A report read as its reader reads it, on paper and in Word alike: every text in order, a row at a
// time, each row a list of cells. Paper: the texts of the page engine's pages, a table cell being
// the texts between the same rules, a line outside the rules one cell. Word: every paragraph a row
// of one cell, every table row a row of its cells. Texts are compared by their words only (Plain).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/CInsAll3.h"
#include "platform/PrintForm.h"
#include "platform/TextEncoding.h"
#include "tests/platform/DocxTestSupport.h"

namespace document_reading {

// Full-width letters, digits and signs as their ASCII forms, no blanks, and super- and subscripts as
// plain text, however they were written ({^x} on paper, a raised run in Word, or a superscript
// digit): the form of a text is not compared, only its words.
inline std::wstring Plain(const std::wstring& text) {
    std::wstring out;
    for (size_t i = 0; i < text.size(); ++i) {
        wchar_t ch = text[i];
        if (ch == L'{' && i + 2 < text.size() && (text[i + 1] == L'^' || text[i + 1] == L'_')) {
            const size_t close = text.find(L'}', i);
            if (close != std::wstring::npos) {
                out += Plain(text.substr(i + 2, close - i - 2));
                i = close;
                continue;
            }
        }
        if (ch >= 0xFF01 && ch <= 0xFF5E) ch = static_cast<wchar_t>(ch - 0xFEE0);
        if (ch == L'²' || ch == L'³') ch = ch == L'²' ? L'2' : L'3';
        if (ch == L' ' || ch == 0x3000 || ch == L'\t' || ch == L'\n') continue;
        out += ch;
    }
    return out;
}

// A cell that shows only a placeholder dash: the placeholders differ by medium ("-", "―", "－").
inline std::wstring Cell(const std::wstring& text) {
    const std::wstring plain = Plain(text);
    if (!plain.empty() && plain.find_first_not_of(L"-―－—‐") == std::wstring::npos) return L"-";
    return plain;
}

struct Row {
    std::vector<std::wstring> cells;
    bool fixed = false;      // only texts of the form or template, none filled in (a table's header)
    bool table = false;      // a row of a table (not a paragraph or a free line)
    bool pageStart = false;  // the first row of a page after the first
};
using Reading = std::vector<Row>;

// ---- paper ----

struct Rule {
    double x1, y1, x2, y2;  // x1 <= x2, y1 <= y2
};

// The rules of a page: those of blocks set side by side bound each other's cells too.
inline std::vector<Rule> Rules(const CPrintPage& page, bool vertical) {
    std::vector<Rule> rules;
    auto add = [&](double x1, double y1, double x2, double y2) {
        const bool isVertical = std::abs(x2 - x1) < 0.01, isHorizontal = std::abs(y2 - y1) < 0.01;
        if (vertical ? !isVertical : !isHorizontal) return;
        rules.push_back({std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
    };
    for (const CPrintItem& r : page.items) {
        if (r.kind == PRINT_ITEM_LINE) {
            add(r.x, r.y, r.x + r.w, r.y + r.h);
        } else if (r.kind == PRINT_ITEM_BOX) {
            add(r.x, r.y, r.x + r.w, r.y);
            add(r.x, r.y + r.h, r.x + r.w, r.y + r.h);
            add(r.x, r.y, r.x, r.y + r.h);
            add(r.x + r.w, r.y, r.x + r.w, r.y + r.h);
        }
    }
    return rules;
}

// Where a text starts as the eye finds it: its box's left edge, centre or right edge by its
// alignment.
inline double ReadingX(const CPrintItem& item) {
    const int align = item.style != nullptr ? item.style->align : PRINT_ALIGN_LEFT;
    return align == PRINT_ALIGN_RIGHT    ? item.x + item.w
           : align == PRINT_ALIGN_CENTER ? item.x + item.w / 2
                                         : item.x;
}

struct PaperUnit {
    double top = 0, x = 0;
    bool inCell = false, fixed = true;
    std::vector<const CPrintItem*> items;
};

// A text that a reading leaves out: the texts that only one medium prints by design.
using PaperFilter = bool (*)(const CPrintPlacement& pl, const CPrintItem& item);

// The rows of one block as placed: texts between the same four rules of the page are one cell,
// texts on one line outside any cell one cell; cells by their top, then from left to right.
inline void ReadPlacement(const CPrintPage& page, const CPrintPlacement& pl,
                          const std::vector<Rule>& verticals, const std::vector<Rule>& horizontals,
                          Reading& out, PaperFilter skip) {
    const double eps = 0.05;
    std::map<std::vector<long>, PaperUnit> cells;  // by the cell's rules, in 0.01 mm
    std::map<long, PaperUnit> lines;               // free texts by their line
    for (size_t i = pl.firstItem; i < pl.firstItem + pl.itemCount; ++i) {
        const CPrintItem& item = page.items[i];
        if ((item.kind != PRINT_ITEM_LABEL && item.kind != PRINT_ITEM_SLOT) || Plain(item.text).empty())
            continue;
        if (skip != nullptr && skip(pl, item)) continue;
        const double mx = item.x + item.w / 2, my = item.y + item.h / 2;
        double left = -1e9, right = 1e9;
        for (const Rule& r : verticals) {
            if (my < r.y1 - eps || my > r.y2 + eps) continue;
            if (r.x1 <= mx) left = std::max(left, r.x1);
            if (r.x1 >= mx) right = std::min(right, r.x1);
        }
        PaperUnit* unit = nullptr;
        if (left > -1e9 && right < 1e9) {
            const double cx = (left + right) / 2;
            double top = pl.top, bottom = pl.top + pl.height;
            for (const Rule& r : horizontals) {
                if (cx < r.x1 - eps || cx > r.x2 + eps) continue;
                if (r.y1 <= my && r.y1 >= pl.top - eps) top = std::max(top, r.y1);
                if (r.y1 >= my && r.y1 <= pl.top + pl.height + eps) bottom = std::min(bottom, r.y1);
            }
            const std::vector<long> key = {std::lround(top * 100), std::lround(left * 100),
                                           std::lround(right * 100), std::lround(bottom * 100)};
            unit = &cells[key];
            unit->top = top;
            unit->x = left;
            unit->inCell = true;
        } else {
            unit = &lines[std::lround(item.y * 100)];
            unit->top = item.y;
            unit->x = std::min(unit->items.empty() ? 1e9 : unit->x, item.x);
        }
        unit->items.push_back(&item);
        unit->fixed = unit->fixed && item.kind == PRINT_ITEM_LABEL;
    }
    // Rows that share the rules of their cells (no rule between them) are told apart by their lines:
    // where a cell of a band holds filled values on more than one line, every cell of the band is
    // read a line at a time; else a cell's lines are one caption, also a caption filled in (Gothic,
    // as every header).
    std::map<std::pair<long, long>, bool> byLine;  // band (top, bottom) -> read by lines
    for (auto& [key, u] : cells) {
        std::vector<long> ys;
        for (const CPrintItem* item : u.items)
            if (item->kind == PRINT_ITEM_SLOT &&
                (item->style == nullptr || item->style->font != PRINT_FONT_GOTHIC))
                ys.push_back(std::lround(item->y * 100));
        std::sort(ys.begin(), ys.end());
        if (std::unique(ys.begin(), ys.end()) - ys.begin() > 1) byLine[{key[0], key[3]}] = true;
    }
    std::vector<PaperUnit> units;
    for (auto& [key, u] : cells) {
        if (!byLine.count({key[0], key[3]})) {
            units.push_back(u);
            continue;
        }
        std::map<long, PaperUnit> split;
        for (const CPrintItem* item : u.items) {
            PaperUnit& line = split[std::lround(item->y * 100)];
            line.top = item->y;
            line.x = u.x;
            line.inCell = true;
            line.fixed = line.fixed && item->kind == PRINT_ITEM_LABEL;
            line.items.push_back(item);
        }
        for (auto& [y, line] : split)
            units.push_back(line);
    }
    for (auto& [key, u] : lines)
        units.push_back(u);
    std::stable_sort(units.begin(), units.end(), [](const PaperUnit& a, const PaperUnit& b) {
        return std::abs(a.top - b.top) > 0.5 ? a.top < b.top : a.x < b.x;
    });
    for (size_t i = 0; i < units.size();) {
        Row row;
        row.fixed = true;
        size_t j = i;
        for (; j < units.size() && std::abs(units[j].top - units[i].top) <= 0.5; ++j) {
            PaperUnit& u = units[j];
            std::stable_sort(u.items.begin(), u.items.end(), [](const CPrintItem* a, const CPrintItem* b) {
                return std::abs(a->y - b->y) > 0.5 ? a->y < b->y : ReadingX(*a) < ReadingX(*b);
            });
            std::wstring text;
            for (const CPrintItem* item : u.items)
                text += item->text;
            row.cells.push_back(Cell(text));
            row.fixed = row.fixed && u.fixed;
            row.table = row.table || u.inCell;
        }
        out.push_back(row);
        i = j;
    }
}

inline Reading PaperReading(const CInsAll3& engine, PaperFilter skip = nullptr) {
    Reading out;
    for (int p = 1; p <= engine.GetPageCount(); ++p) {
        const CPrintPage& page = *engine.GetPage(p);
        const size_t first = out.size();
        const std::vector<Rule> verticals = Rules(page, true), horizontals = Rules(page, false);
        for (const CPrintPlacement& pl : page.placements)
            ReadPlacement(page, pl, verticals, horizontals, out, skip);
        if (p > 1 && first < out.size()) out[first].pageStart = true;
    }
    return out;
}

// ---- Word ----

// The text of a paragraph, its breaks and tabs as blanks.
inline std::wstring ParagraphText(pugi::xml_node p) {
    return Utf8ToWide(docx_test::ParagraphText(p));
}

// A page ends before a paragraph that starts one, at a page break in a paragraph, and after a
// paragraph that ends its section.
struct WordPages {
    bool pending = false;
    void Before(pugi::xml_node p) {
        if (p.child("w:pPr").child("w:pageBreakBefore")) pending = true;
    }
    void After(pugi::xml_node p) {
        if (p.select_node(".//w:br[@w:type='page']") || p.child("w:pPr").child("w:sectPr")) pending = true;
    }
    void Mark(Row& row) {
        row.pageStart = pending;
        pending = false;
    }
};

// fixedTexts: the texts that the template holds outside its fields; a row made of them only is fixed.
inline void ReadWordBody(pugi::xml_node n, const std::vector<std::wstring>& fixedTexts, Reading& out,
                         WordPages& pages) {
    auto isFixed = [&](const std::wstring& t) {
        return std::binary_search(fixedTexts.begin(), fixedTexts.end(), t);
    };
    for (pugi::xml_node c : n.children()) {
        const std::string name = c.name();
        if (name == "w:p") {
            pages.Before(c);
            const std::wstring text = Cell(ParagraphText(c));
            if (!text.empty()) {
                Row row;
                row.cells.push_back(text);
                row.fixed = isFixed(text);
                pages.Mark(row);
                out.push_back(row);
            }
            pages.After(c);
        } else if (name == "w:tbl") {
            for (pugi::xml_node tr : c.children("w:tr")) {
                Row row;
                row.table = true;
                row.fixed = true;
                for (pugi::xml_node tc : tr.children("w:tc")) {
                    std::wstring cell;
                    for (pugi::xml_node p : tc.children("w:p"))
                        cell += ParagraphText(p);
                    cell = Cell(cell);
                    if (cell.empty()) continue;
                    row.cells.push_back(cell);
                    row.fixed = row.fixed && isFixed(cell);
                }
                if (row.cells.empty()) continue;
                pages.Mark(row);
                out.push_back(row);
            }
        } else if (name != "w:sectPr") {
            ReadWordBody(c, fixedTexts, out, pages);
        }
    }
}

// The texts of a template outside its fields: of every paragraph and of every table cell.
inline std::vector<std::wstring> TemplateTexts(const pugi::xml_document& t) {
    std::vector<std::wstring> texts;
    auto inField = [](pugi::xml_node n) {
        for (pugi::xml_node a = n.parent(); a; a = a.parent())
            if (std::string(a.name()) == "w:sdt") {
                const std::string tag = a.child("w:sdtPr").child("w:tag").attribute("w:val").value();
                if (tag.size() >= 2 && tag[1] == ':' && tag[0] != 'R') return true;
            }
        return false;
    };
    auto textOf = [&](pugi::xml_node container) {
        std::wstring text;
        bool field = false;
        for (pugi::xpath_node tn : container.select_nodes(".//w:t")) {
            if (inField(tn.node())) field = true;
            text += Utf8ToWide(tn.node().text().get());
        }
        return field ? std::wstring() : Cell(text);
    };
    for (pugi::xpath_node tc : t.select_nodes("//w:tc"))
        if (std::wstring text = textOf(tc.node()); !text.empty()) texts.push_back(text);
    for (pugi::xpath_node p : t.select_nodes("//w:p"))
        if (std::wstring text = textOf(p.node()); !text.empty()) texts.push_back(text);
    std::sort(texts.begin(), texts.end());
    return texts;
}

inline Reading WordReading(const pugi::xml_document& doc, const pugi::xml_document& templ) {
    Reading out;
    WordPages pages;
    ReadWordBody(doc.child("w:document").child("w:body"), TemplateTexts(templ), out, pages);
    return out;
}

// ---- differences ----

// The shortest edit of a into b (Myers): for each element of a and b whether it is kept.
template <class T>
void KeptElements(const std::vector<T>& a, const std::vector<T>& b, std::vector<bool>& keptA,
                  std::vector<bool>& keptB) {
    const long n = static_cast<long>(a.size()), m = static_cast<long>(b.size()), max = n + m;
    keptA.assign(a.size(), false);
    keptB.assign(b.size(), false);
    std::vector<long> v(2 * static_cast<size_t>(max) + 2, 0);
    std::vector<std::vector<long>> trace;
    long found = -1;
    for (long d = 0; d <= max && found < 0; ++d) {
        trace.emplace_back(v.begin() + (max - d), v.begin() + (max + d + 1));
        for (long k = -d; k <= d; k += 2) {
            long x = (k == -d || (k != d && v[max + k - 1] < v[max + k + 1])) ? v[max + k + 1]
                                                                              : v[max + k - 1] + 1;
            long y = x - k;
            while (x < n && y < m && a[x] == b[y]) {
                ++x;
                ++y;
            }
            v[max + k] = x;
            if (x >= n && y >= m) {
                found = d;
                break;
            }
        }
    }
    // Back through the trace: each step of d came from the diagonal k - 1 or k + 1 of d - 1.
    long x = n, y = m;
    for (long d = found; d > 0; --d) {
        const std::vector<long>& prev = trace[d];  // v before step d, diagonals -d..d
        auto at = [&](long k) { return prev[k + d]; };
        const long k = x - y;
        const bool down = k == -d || (k != d && at(k - 1) < at(k + 1));
        const long prevK = down ? k + 1 : k - 1;
        const long prevX = at(prevK), prevY = prevX - prevK;
        while (x > prevX && y > prevY && x > (down ? prevX : prevX + 1)) {
            keptA[--x] = true;
            keptB[--y] = true;
        }
        x = prevX;
        y = prevY;
    }
    while (x > 0 && y > 0) {
        keptA[--x] = true;
        keptB[--y] = true;
    }
}

inline std::wstring RowText(const Row& row) {
    std::wstring t;
    for (const std::wstring& c : row.cells)
        t += (t.empty() ? L"" : L" | ") + c;
    return t;
}

// The places where two readings differ: the rows that only one of them has, a run at a time, after
// the last row both share. Rows are compared by their text, however it is split into cells; runs
// whose rows join to the same text differ only in how the text is split into rows, which a reader
// does not see.
inline std::vector<std::wstring> Differences(const Reading& paper, const Reading& word, size_t limit = 60) {
    auto texts = [](const Reading& r) {
        std::vector<std::wstring> out;
        for (const Row& row : r) {
            std::wstring t;
            for (const std::wstring& c : row.cells)
                t += c;
            out.push_back(t);
        }
        return out;
    };
    const std::vector<std::wstring> a = texts(paper), b = texts(word);
    std::vector<bool> keptA, keptB;
    KeptElements(a, b, keptA, keptB);
    std::vector<std::wstring> out;
    size_t i = 0, j = 0;
    while ((i < a.size() || j < b.size()) && out.size() < limit) {
        if (i < a.size() && j < b.size() && keptA[i] && keptB[j]) {
            ++i;
            ++j;
            continue;
        }
        const size_t i0 = i, j0 = j;
        std::wstring joinedA, joinedB;
        while (i < a.size() && !keptA[i])
            joinedA += a[i++];
        while (j < b.size() && !keptB[j])
            joinedB += b[j++];
        if (joinedA == joinedB) continue;
        std::wstring d = L"---- after: " + (i0 > 0 ? RowText(paper[i0 - 1]) : L"(start)") + L"\n";
        for (size_t r = i0; r < i; ++r)
            d += L"  paper: " + RowText(paper[r]) + L"\n";
        for (size_t r = j0; r < j; ++r)
            d += L"  word:  " + RowText(word[r]) + L"\n";
        out.push_back(d);
    }
    return out;
}

// ---- what follows each medium's own page limits ----

inline bool IsNumber(const std::wstring& t, bool integer) {
    if (t.empty()) return false;
    size_t i = t[0] == L'-' ? 1 : 0, digits = 0, points = 0;
    for (; i < t.size(); ++i) {
        if (t[i] >= L'0' && t[i] <= L'9')
            ++digits;
        else if (t[i] == L'.' && !integer)
            ++points;
        else
            return false;
    }
    return digits > 0 && points <= 1;
}

// A row of a point list: number, X, Y and a remark, once or twice side by side. The points of a row
// as rows of their own; false when the row is not one.
inline bool SplitPointRow(const Row& row, std::vector<Row>& points) {
    points.clear();
    const std::vector<std::wstring>& c = row.cells;
    size_t i = 0;
    while (i < c.size()) {
        if (points.size() == 2 || i + 3 > c.size() || !IsNumber(c[i], true) || !IsNumber(c[i + 1], false) ||
            !IsNumber(c[i + 2], false))
            return false;
        Row point;
        point.table = true;
        point.cells.assign(c.begin() + static_cast<std::ptrdiff_t>(i),
                           c.begin() + static_cast<std::ptrdiff_t>(i + 3));
        i += 3;
        if (i < c.size() && !IsNumber(c[i], false)) point.cells.push_back(c[i++]);
        points.push_back(point);
    }
    return !points.empty();
}

// A header of two point columns side by side reads as one.
inline Row OneColumnHeader(const Row& row) {
    const size_t n = row.cells.size();
    if (!row.fixed || n < 2 || n % 2 != 0) return row;
    if (!std::equal(row.cells.begin(), row.cells.begin() + static_cast<std::ptrdiff_t>(n / 2),
                    row.cells.begin() + static_cast<std::ptrdiff_t>(n / 2)))
        return row;
    Row one = row;
    one.cells.resize(n / 2);
    return one;
}

inline bool SameRows(const std::vector<Row>& a, size_t from, size_t to, const std::vector<Row>& b) {
    if (to - from > b.size()) return false;
    for (size_t k = 0; k < to - from; ++k)
        if (a[from + k].cells != b[b.size() - (to - from) + k].cells) return false;
    return true;
}

// Where a table breaks, how many rows a page holds and how many point columns stand side by side
// follow each medium's own page limits, so these are read alike: the rows that head a table (its
// title and fixed header rows) are read once where they come again inside its data, and the points
// of a point list are read one a row, in the order of their numbers.
inline Reading Paged(const Reading& in) {
    // A title carried over to the top of the next page: a line standing alone, first on its page,
    // that the last lines of the page before hold already.
    Reading rows;
    const size_t recent = 12;
    bool startsPage = false;  // the row left out started a page: the next one does now
    for (const Row& r : in) {
        const bool carried =
            r.pageStart && !r.table && r.cells.size() == 1 &&
            std::any_of(rows.end() - static_cast<std::ptrdiff_t>(std::min(recent, rows.size())), rows.end(),
                        [&](const Row& before) { return !before.table && before.cells == r.cells; });
        if (carried) {
            startsPage = true;
            continue;
        }
        rows.push_back(OneColumnHeader(r));
        rows.back().pageStart = rows.back().pageStart || startsPage;
        startsPage = false;
    }
    auto isData = [](const Row& r) { return r.table && !r.fixed; };
    Reading out, head;
    bool inData = false;
    bool newPage = false;  // a page started since the last row of data
    for (size_t i = 0; i < rows.size();) {
        if (isData(rows[i])) {
            // A list whose rows name their line in the first row only names it again on the first row
            // of a page: that name is read once.
            Row row = rows[i++];
            newPage = newPage || row.pageStart;
            if (newPage && inData && !out.empty() && row.cells.size() == out.back().cells.size() + 1)
                for (auto it = out.rbegin(); it != out.rend() && it->table; ++it)
                    if (it->cells.size() == row.cells.size()) {
                        if (it->cells.front() == row.cells.front()) row.cells.erase(row.cells.begin());
                        break;
                    }
            out.push_back(row);
            inData = true;
            newPage = false;
            continue;
        }
        size_t end = i;
        for (; end < rows.size() && !isData(rows[end]); ++end)
            newPage = newPage || rows[end].pageStart;
        const bool repeated = inData && end < rows.size() && SameRows(rows, i, end, head);
        if (!repeated) {
            // A title that heads the table again on its next page, before rows of its own.
            size_t same = 0;
            while (inData && same < head.size() && i + same < end && rows[i + same].cells == head[same].cells)
                ++same;
            head.assign(rows.begin() + static_cast<std::ptrdiff_t>(i),
                        rows.begin() + static_cast<std::ptrdiff_t>(end));
            out.insert(out.end(), head.begin() + static_cast<std::ptrdiff_t>(same), head.end());
            inData = false;
        }
        i = end;
    }
    // Point lists: each run of point rows, split and put in the order of the point numbers.
    Reading sorted;
    std::vector<Row> points, run;
    auto flush = [&] {
        std::stable_sort(run.begin(), run.end(), [](const Row& a, const Row& b) {
            return std::stol(a.cells[0]) < std::stol(b.cells[0]);
        });
        sorted.insert(sorted.end(), run.begin(), run.end());
        run.clear();
    };
    for (const Row& r : out) {
        if (r.table && SplitPointRow(r, points)) {
            run.insert(run.end(), points.begin(), points.end());
            continue;
        }
        flush();
        sorted.push_back(r);
    }
    flush();
    return sorted;
}

}  // namespace document_reading
