#include "platform/DocxTableMeasure.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace {

constexpr double kRoomMm = 2.0;  // the paper's room between an aligned text and its rule

bool IsElement(pugi::xml_node n, const char* name) {
    return std::strcmp(n.name(), name) == 0;
}

pugi::xml_node StyleById(const pugi::xml_document& styles, const std::string& id) {
    return styles.child("w:styles").find_child_by_attribute("w:style", "w:styleId", id.c_str());
}

// The paragraph alignment that a style gives, up its chain; empty when none does.
std::string StyleAlignment(const pugi::xml_document& styles, std::string style) {
    for (int depth = 0; depth < 10 && !style.empty(); ++depth) {
        pugi::xml_node s = StyleById(styles, style);
        if (pugi::xml_node jc = s.child("w:pPr").child("w:jc")) return jc.attribute("w:val").value();
        style = s.child("w:basedOn").attribute("w:val").value();
    }
    return {};
}

constexpr long long kWordCellMargin = 108;  // twips, Word's own left and right cell margin

long long AttrOr(pugi::xml_node n, const char* name, long long fallback) {
    pugi::xml_attribute a = n.attribute(name);
    return a ? a.as_llong() : fallback;
}

// A margin of a table cell (w:left or w:start), when given.
bool MarginOf(pugi::xml_node margins, const char* side, const char* alias, long long& twips) {
    pugi::xml_node m = margins.child(side);
    if (!m) m = margins.child(alias);
    if (!m || std::string(m.attribute("w:type").value()) == "pct") return false;
    twips = std::max(0LL, AttrOr(m, "w:w", 0));
    return true;
}

// The margins from `tc`'s own (when given) and then `tbl`'s chain; -1 for a side none gives.
CellSideMargins MarginsFrom(pugi::xml_node tc, pugi::xml_node tbl, const pugi::xml_document& styles) {
    CellSideMargins m{-1, -1};
    auto take = [&](pugi::xml_node margins) {
        long long v = 0;
        if (m.left < 0 && MarginOf(margins, "w:left", "w:start", v)) m.left = v;
        if (m.right < 0 && MarginOf(margins, "w:right", "w:end", v)) m.right = v;
    };
    if (tc) take(tc.child("w:tcPr").child("w:tcMar"));
    const pugi::xml_node tblPr = tbl.child("w:tblPr");
    take(tblPr.child("w:tblCellMar"));
    const pugi::xml_node all = styles.child("w:styles");
    std::string style = tblPr.child("w:tblStyle").attribute("w:val").value();
    if (style.empty())
        for (pugi::xml_node s : all.children("w:style"))
            if (std::string(s.attribute("w:type").value()) == "table" && AttrOr(s, "w:default", 0) == 1)
                style = s.attribute("w:styleId").value();
    for (int depth = 0; depth < 16 && !style.empty() && (m.left < 0 || m.right < 0); ++depth) {
        const pugi::xml_node s = StyleById(styles, style);
        take(s.child("w:tblPr").child("w:tblCellMar"));
        style = s.child("w:basedOn").attribute("w:val").value();
    }
    if (m.left < 0) m.left = kWordCellMargin;
    if (m.right < 0) m.right = kWordCellMargin;
    return m;
}

pugi::xml_node InsertOrdered(pugi::xml_node parent, const char* name,
                             std::initializer_list<const char*> before) {
    return InsertAfterAny(parent, name, before.begin(), before.end());
}

void SetMargin(pugi::xml_node mar, const char* side, long long twips,
               std::initializer_list<const char*> before) {
    if (mar.child(side)) return;
    pugi::xml_node m = InsertOrdered(mar, side, before);
    m.append_attribute("w:w") = twips;
    m.append_attribute("w:type") = "dxa";
}

bool HasText(pugi::xml_node n) {
    return static_cast<bool>(n.find_node([](pugi::xml_node t) {
        return IsElement(t, "w:t") &&
               std::string(t.text().get()).find_first_not_of(" \t") != std::string::npos;
    }));
}

// Whether a row holds a field, a repeated row's cell or a picture: not a row of fixed captions.
bool HasPlaceholder(pugi::xml_node row) {
    return static_cast<bool>(row.find_node([](pugi::xml_node n) {
        if (IsElement(n, "w:drawing")) return true;
        if (!IsElement(n, "w:tag")) return false;
        const std::string tag = n.attribute("w:val").value();
        return tag.rfind("F:", 0) == 0 || tag.rfind("T:", 0) == 0 || tag.rfind("P:", 0) == 0;
    }));
}

// The lines a cell's text stands on: its paragraphs and line breaks.
int TextLines(pugi::xml_node tc) {
    int lines = 0;
    tc.find_node([&](pugi::xml_node n) {
        if (IsElement(n, "w:p")) ++lines;
        if (IsElement(n, "w:br") && std::string(n.attribute("w:type").value()).empty()) ++lines;
        return false;
    });
    return lines;
}

// How a cell's paragraphs stand: "left", "right", "center" or empty when they differ.
std::string CellAlignment(pugi::xml_node tc, const pugi::xml_document& styles) {
    std::string alignment;
    bool first = true;
    for (pugi::xml_node p : tc.children("w:p")) {
        pugi::xml_node pPr = p.child("w:pPr");
        std::string jc = pPr.child("w:jc").attribute("w:val").value();
        if (jc.empty()) jc = StyleAlignment(styles, pPr.child("w:pStyle").attribute("w:val").value());
        if (jc.empty() || jc == "start" || jc == "both" || jc == "distribute") jc = "left";
        if (jc == "end") jc = "right";
        if (!first && jc != alignment) return {};
        alignment = jc;
        first = false;
    }
    return alignment;
}

void SetHeaderStyle(pugi::xml_node tc) {
    for (pugi::xml_node p : tc.children("w:p")) {
        pugi::xml_node pPr = p.child("w:pPr");
        if (!pPr) pPr = p.prepend_child("w:pPr");
        pugi::xml_node style = pPr.child("w:pStyle");
        const std::string name = style.attribute("w:val").value();
        if (!name.empty() && name != "TableText") continue;  // a look of its own
        if (!style) style = pPr.prepend_child("w:pStyle");
        style.remove_attribute("w:val");
        style.append_attribute("w:val") = "TableHeader";
    }
}

// Elements that come before w:tcMar and w:vAlign in a cell's properties.
constexpr std::initializer_list<const char*> kBeforeTcMar = {
    "w:cnfStyle", "w:tcW", "w:gridSpan", "w:hMerge", "w:vMerge", "w:tcBorders", "w:shd", "w:noWrap"};

void SetRowMeasure(pugi::xml_node tr, bool header, CellSideMargins sides, double lineMm,
                   const pugi::xml_document& styles) {
    int lines = 1;
    for (pugi::xml_node tc : tr.children("w:tc"))
        if (!tc.child("w:tcPr").child("w:vMerge")) lines = std::max(lines, TextLines(tc));
    pugi::xml_node trPr = tr.child("w:trPr");
    if (!trPr) trPr = InsertOrdered(tr, "w:trPr", {"w:tblPrEx"});
    if (!trPr.child("w:trHeight")) {
        pugi::xml_node height = trPr.append_child("w:trHeight");
        height.append_attribute("w:val") = MmToTwips(lineMm * lines);
        height.append_attribute("w:hRule") = "atLeast";
    }
    const bool shortLine = lineMm < kFormLineMm;
    const long long total = sides.left + sides.right;
    const long long aligned = std::min<long long>(MmToTwips(kRoomMm), total);
    for (pugi::xml_node tc : tr.children("w:tc")) {
        pugi::xml_node tcPr = tc.child("w:tcPr");
        if (!tcPr) tcPr = tc.prepend_child("w:tcPr");
        const std::string alignment = CellAlignment(tc, styles);
        const bool side = alignment == "left" || alignment == "right";
        pugi::xml_node mar = tcPr.child("w:tcMar");
        if (!mar && (side || shortLine)) {
            mar = InsertOrdered(tcPr, "w:tcMar", kBeforeTcMar);
            CellSideMargins m = sides;
            if (side) {
                m.left = alignment == "left" ? aligned : total - aligned;
                m.right = total - m.left;
            }
            SetMargin(mar, "w:left", m.left, {"w:top"});
            SetMargin(mar, "w:right", m.right, {"w:top", "w:left", "w:start", "w:bottom"});
        }
        if (shortLine) {
            SetMargin(mar, "w:top", 0, {});
            SetMargin(mar, "w:bottom", 0, {"w:top", "w:left", "w:start"});
        }
        if (!tcPr.child("w:vAlign")) {
            std::initializer_list<const char*> before = {
                "w:cnfStyle", "w:tcW",    "w:gridSpan", "w:hMerge",        "w:vMerge",   "w:tcBorders",
                "w:shd",      "w:noWrap", "w:tcMar",    "w:textDirection", "w:tcFitText"};
            InsertOrdered(tcPr, "w:vAlign", before).append_attribute("w:val") = "center";
        }
        if (header) SetHeaderStyle(tc);
    }
}

// The children of a table's properties in the schema's order.
constexpr const char* kTblPrSequence[] = {"w:tblStyle",
                                          "w:tblpPr",
                                          "w:tblOverlap",
                                          "w:bidiVisual",
                                          "w:tblStyleRowBandSize",
                                          "w:tblStyleColBandSize",
                                          "w:tblW",
                                          "w:jc",
                                          "w:tblCellSpacing",
                                          "w:tblInd",
                                          "w:tblBorders",
                                          "w:shd",
                                          "w:tblLayout",
                                          "w:tblCellMar",
                                          "w:tblLook"};

// A new child of a table's properties, in its place in the sequence.
pugi::xml_node InsertTblPrChild(pugi::xml_node tblPr, const char* name) {
    const char* const* first = std::begin(kTblPrSequence);
    const char* const* at = std::find_if(first, std::end(kTblPrSequence),
                                         [name](const char* n) { return std::strcmp(n, name) == 0; });
    return InsertAfterAny(tblPr, name, first, at);
}

// Word sets a table's indent to the text of its first cell, so that its left rule hangs into the
// margin by the cell margin. The table is moved in by that margin, so that its edge stands where the
// fragment puts it (the text margin, or its own indent), as the rule of a paper form does. A table
// without a style gets the default style's side margins written out: Word takes them from that
// style, LibreOffice does not.
void SetTablePlace(pugi::xml_node tbl, CellSideMargins sides) {
    pugi::xml_node tblPr = tbl.child("w:tblPr");
    if (!tblPr) tblPr = tbl.prepend_child("w:tblPr");
    if (!tblPr.child("w:tblStyle") && !tblPr.child("w:tblCellMar")) {
        pugi::xml_node mar = InsertTblPrChild(tblPr, "w:tblCellMar");
        SetMargin(mar, "w:left", sides.left, {"w:top"});
        SetMargin(mar, "w:right", sides.right, {"w:top", "w:left", "w:start", "w:bottom"});
    }
    const std::string jc = tblPr.child("w:jc").attribute("w:val").value();
    if (jc == "center" || jc == "right" || jc == "end") return;
    pugi::xml_node ind = tblPr.child("w:tblInd");
    long long edge = 0;
    if (ind && std::string(ind.attribute("w:type").value()) != "pct") edge = AttrOr(ind, "w:w", 0);
    if (!ind) ind = InsertTblPrChild(tblPr, "w:tblInd");
    ind.remove_attribute("w:w");
    ind.remove_attribute("w:type");
    ind.append_attribute("w:w") = edge + sides.left;
    ind.append_attribute("w:type") = "dxa";
}

}  // namespace

pugi::xml_node InsertAfterAny(pugi::xml_node parent, const char* name, const char* const* first,
                              const char* const* last) {
    pugi::xml_node after;
    for (pugi::xml_node c : parent.children())
        for (const char* const* b = first; b != last; ++b)
            if (IsElement(c, *b)) after = c;
    return after ? parent.insert_child_after(name, after) : parent.prepend_child(name);
}

CellSideMargins CellMargins(pugi::xml_node tc, const pugi::xml_document& styles) {
    pugi::xml_node tbl = tc.parent();
    while (tbl && !IsElement(tbl, "w:tbl"))
        tbl = tbl.parent();
    return MarginsFrom(tc, tbl, styles);
}

CellSideMargins TableMargins(pugi::xml_node tbl, const pugi::xml_document& styles) {
    return MarginsFrom(pugi::xml_node(), tbl, styles);
}

void SetTableMeasure(pugi::xml_node root, const pugi::xml_document& styles, double lineMm) {
    std::vector<pugi::xml_node> tables;
    root.find_node([&](pugi::xml_node n) {
        if (IsElement(n, "w:tbl")) tables.push_back(n);
        return false;
    });
    for (pugi::xml_node tbl : tables) {
        // The table's own rows, also those of a repeated row's content control.
        std::vector<pugi::xml_node> rows;
        tbl.find_node([&](pugi::xml_node n) {
            if (!IsElement(n, "w:tr")) return false;
            pugi::xml_node owner = n.parent();
            while (owner && !IsElement(owner, "w:tbl"))
                owner = owner.parent();
            if (owner == tbl) rows.push_back(n);
            return false;
        });
        const bool marked = std::any_of(rows.begin(), rows.end(), [](pugi::xml_node r) {
            return static_cast<bool>(r.child("w:trPr").child("w:tblHeader"));
        });
        const CellSideMargins sides = TableMargins(tbl, styles);
        for (pugi::xml_node tr : rows) {
            const bool header = marked ? static_cast<bool>(tr.child("w:trPr").child("w:tblHeader"))
                                       : !HasPlaceholder(tr) && HasText(tr);
            SetRowMeasure(tr, header, sides, lineMm, styles);
        }
        SetTablePlace(tbl, sides);
    }
}
