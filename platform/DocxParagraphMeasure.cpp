#include "platform/DocxParagraphMeasure.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/DocxTableMeasure.h"

namespace {

constexpr double kPointsPerMm = 72.0 / 25.4;
// Writer sets the baseline of an exactly spaced line at four fifths of its height. A text's glyphs
// reach 0.88 of its size above the baseline and 0.12 below, so a line holds a text no larger than
// its height over 1.1 without cutting it; its ideographs reach 0.83 above and its brackets 0.2 below,
// which stand between the rules as on paper when the text is raised by 0.3 of the line less 0.315
// of its size.
constexpr double kLinePerSize = 1.1;
constexpr double kBaseline = 0.8, kInkTop = 0.83, kInkBottom = 0.2;

bool NodeIs(pugi::xml_node n, const char* name) {
    return std::strcmp(n.name(), name) == 0;
}

pugi::xml_node StyleNode(const pugi::xml_document& styles, const std::string& id) {
    return styles.child("w:styles").find_child_by_attribute("w:style", "w:styleId", id.c_str());
}

// The text size (half points) that a paragraph style gives, up its chain, else the document's.
long StyleTextSize(const pugi::xml_document& styles, std::string style) {
    for (int depth = 0; depth < 10 && !style.empty(); ++depth) {
        pugi::xml_node s = StyleNode(styles, style);
        if (pugi::xml_node sz = s.child("w:rPr").child("w:sz")) return sz.attribute("w:val").as_int(21);
        style = s.child("w:basedOn").attribute("w:val").value();
    }
    pugi::xml_node sz =
        styles.child("w:styles").child("w:docDefaults").child("w:rPrDefault").child("w:rPr").child("w:sz");
    return sz ? sz.attribute("w:val").as_int(20) : 20;
}

bool StyleIsHeading(const pugi::xml_document& styles, std::string style) {
    for (int depth = 0; depth < 10 && !style.empty(); ++depth) {
        pugi::xml_node s = StyleNode(styles, style);
        if (s.child("w:pPr").child("w:outlineLvl")) return true;
        style = s.child("w:basedOn").attribute("w:val").value();
    }
    return false;
}

// Whether the paragraph lies in a table cell, or holds a picture or the place of one.
bool OutsideTheGrid(pugi::xml_node p) {
    for (pugi::xml_node a = p.parent(); a; a = a.parent()) {
        if (NodeIs(a, "w:tc") || NodeIs(a, "w:txbxContent")) return true;
        if (NodeIs(a, "w:sdt") &&
            std::string(a.child("w:sdtPr").child("w:tag").attribute("w:val").value()).rfind("P:", 0) == 0)
            return true;
    }
    return static_cast<bool>(p.find_node([](pugi::xml_node n) { return NodeIs(n, "w:drawing"); }));
}

// The paragraph's spacing; a new one in its place in the schema's order where it has none.
pugi::xml_node SpacingOf(pugi::xml_node pPr) {
    if (pugi::xml_node s = pPr.child("w:spacing")) return s;
    static const char* const before[] = {
        "w:pStyle",      "w:keepNext",     "w:keepLines",     "w:pageBreakBefore",
        "w:framePr",     "w:widowControl", "w:numPr",         "w:suppressLineNumbers",
        "w:pBdr",        "w:shd",          "w:tabs",          "w:suppressAutoHyphens",
        "w:kinsoku",     "w:wordWrap",     "w:overflowPunct", "w:topLinePunct",
        "w:autoSpaceDE", "w:autoSpaceDN",  "w:bidi",          "w:adjustRightInd",
        "w:snapToGrid"};
    return InsertAfterAny(pPr, "w:spacing", std::begin(before), std::end(before));
}

// Raises the text of a run (half points), where its own look does not place it.
void RaiseRun(pugi::xml_node r, long halfPoints) {
    pugi::xml_node rPr = r.child("w:rPr");
    if (!rPr) rPr = r.prepend_child("w:rPr");
    if (rPr.child("w:position") || rPr.child("w:vertAlign")) return;
    static const char* const before[] = {"w:rStyle",     "w:rFonts", "w:b",         "w:bCs",     "w:i",
                                         "w:iCs",        "w:caps",   "w:smallCaps", "w:strike",  "w:dstrike",
                                         "w:outline",    "w:shadow", "w:emboss",    "w:imprint", "w:noProof",
                                         "w:snapToGrid", "w:vanish", "w:webHidden", "w:color",   "w:spacing",
                                         "w:w",          "w:kern"};
    InsertAfterAny(rPr, "w:position", std::begin(before), std::end(before)).append_attribute("w:val") =
        halfPoints;
}

void SetAttr(pugi::xml_node n, const char* name, long long value) {
    if (!n.attribute(name)) n.append_attribute(name) = value;
}

}  // namespace

void SetParagraphMeasure(pugi::xml_node root, const pugi::xml_document& styles) {
    std::vector<pugi::xml_node> paragraphs;
    root.find_node([&](pugi::xml_node n) {
        if (NodeIs(n, "w:p")) paragraphs.push_back(n);
        return false;
    });
    for (pugi::xml_node p : paragraphs) {
        if (OutsideTheGrid(p)) continue;
        pugi::xml_node pPr = p.child("w:pPr");
        if (pPr.child("w:spacing").attribute("w:line")) continue;  // the fragment's own
        const std::string style = pPr.child("w:pStyle").attribute("w:val").value();
        long size = StyleTextSize(styles, style);
        p.find_node([&](pugi::xml_node n) {
            if (NodeIs(n, "w:sz") && NodeIs(n.parent(), "w:rPr") && NodeIs(n.parent().parent(), "w:r"))
                size = std::max(size, static_cast<long>(n.attribute("w:val").as_int(0)));
            return false;
        });
        const double points = size / 2.0, line = kFormLineMm * kPointsPerMm;
        int lines = std::max(1, static_cast<int>(std::ceil(points * kLinePerSize / line - 1e-9)));
        if (StyleIsHeading(styles, style)) lines = std::max(lines, 2);  // a heading block of the forms
        if (!pPr) pPr = p.prepend_child("w:pPr");
        pugi::xml_node spacing = SpacingOf(pPr);
        SetAttr(spacing, "w:before", 0);
        SetAttr(spacing, "w:after", 0);
        spacing.append_attribute("w:line") = MmToTwips(kFormLineMm * lines);
        spacing.append_attribute("w:lineRule") = "exact";
        // The glyphs centred between the line's top and bottom, from its baseline at four fifths.
        const double height = line * lines;
        const double raise = (kBaseline - 0.5) * height - (kInkTop - kInkBottom) / 2 * points;
        const long halfPoints = std::lround(std::max(0.0, raise) * 2);
        if (halfPoints > 0)
            p.find_node([&](pugi::xml_node n) {
                if (NodeIs(n, "w:r")) RaiseRun(n, halfPoints);
                return false;
            });
    }
}
