#pragma once
// The paragraphs of the Word templates outside tables (captions, notes, headings, blank lines) set
// on the paper forms' line grid, where a fragment does not say otherwise, so that their text stands
// clear of the rule of a table or the frame of a picture above or below them, as on paper:
// - each line of a paragraph exactly a whole number of form lines (5 mm) high, with no room added
//   before or after: one for body text, two for a heading (the forms' heading blocks), more for a
//   text too large for them;
// - its text raised from the low baseline of an exactly spaced line, so that its glyphs stand
//   midway between the line's top and bottom, as the forms centre a text in its box.
// A paragraph that states its own line spacing, and one in a table cell or holding a picture, is
// left as it is.
namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

// Every paragraph under `root` outside a table, with the styles of `styles` (a w:styles document).
void SetParagraphMeasure(pugi::xml_node root, const pugi::xml_document& styles);
