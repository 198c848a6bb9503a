#pragma once
// Builds a Word template (.docx) from its readable sources: a folder of XML fragments, taken in
// file-name order, and the shared styles. A fragment's root is <fragment>; it holds an optional
// <page orientation="portrait|landscape" top="20" bottom="20" left="25" right="20"/> (mm) and
// <block name="..."> elements. Inside a block, WordprocessingML (w:p, w:tbl, ...) is copied as it
// stands, and these short forms are expanded into the content controls the writer reads:
//   <p style="Heading1" align="center" bold="1" size="10.5" font="gothic">text <field name="x"/></p>
//                       (a <field> may take bold, size and font of its own)
//   <sup>3</sup> <sub>t</sub>   raised and lowered text (inside <p>: kN/m<sup>3</sup>)
//   <field name="x"/>   a field (inside <p>)          <cell name="x"/>   a field of a table row
//   <rows> <w:tr>...</w:tr> </rows>   a row repeated for every row set
//   <picture name="x" height="80"/>   a picture place (a paragraph of its own), the picture no
//                         taller than the height in mm when one is given
// Line breaks and the indentation after them are dropped from the texts of <p>. The font table
// is fontTable.xml beside the styles, when there is one.
// Tables are set at the measure of the paper forms (DocxTableMeasure.h); <block line="3.5"> gives
// the form line of a block whose Word budget holds more rows than 5 mm lines allow.
#include <string>

// False with a message naming the file and the fault.
bool AssembleDocxTemplate(const std::string& folder, const std::string& stylesPath, std::string& docx,
                          std::string* error = nullptr);
