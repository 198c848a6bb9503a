#pragma once
// The tables of the Word templates set at the measure of the paper forms, where a fragment does
// not say otherwise:
// - each row at least one form line (5 mm) high for each line of its text (w:trHeight, at least),
//   its text centred between the rules (w:vAlign);
// - a left- or right-aligned cell with the paper's 2 mm of room on that side, the table's cell
//   margins shared out anew so that the column holds what it was sized for;
// - the cells of a header row in the paragraph style "TableHeader" (Gothic, as the forms' header
//   labels): the rows a table marks as repeated on each page (w:tblHeader), or else the rows of
//   captions only (no field, row cell or picture).
// - each table that is not centred moved in by its cell margin, so that its left edge (its rule)
//   stands at the text margin or at the indent the fragment gives, as a paper form's rule does
//   (Word sets a table's indent to the text of its first cell).
// A block whose Word budget holds more rows than 5 mm lines allow gives a shorter line; its cells
// then leave no room above and below their text.
#include <cmath>

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

inline constexpr double kFormLineMm = 5.0;

inline long MmToTwips(double mm) {
    return std::lround(mm * 1440.0 / 25.4);
}

struct CellSideMargins {
    long long left = 0, right = 0;  // twips
};

// The left and right margins of a table cell as Word takes them: the cell's own, its table's, its
// table style's (up the styles it is based on), the default table style's, else Word's own.
CellSideMargins CellMargins(pugi::xml_node tc, const pugi::xml_document& styles);
// The same for a cell of the table that gives none of its own.
CellSideMargins TableMargins(pugi::xml_node tbl, const pugi::xml_document& styles);

// Puts a new child named `name` after the last child of `parent` named one of first ... last (those
// the schema orders before it), else first.
pugi::xml_node InsertAfterAny(pugi::xml_node parent, const char* name, const char* const* first,
                              const char* const* last);

// Every table under `root`, with the paragraph and table styles of `styles` (a w:styles document).
void SetTableMeasure(pugi::xml_node root, const pugi::xml_document& styles, double lineMm = kFormLineMm);
