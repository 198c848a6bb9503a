/*
 * Builds a Word template package from a folder of XML fragment files. AssembleDocxTemplate gathers
 * the folder's .xml files in sorted order and loads an optional styles part, plus the font table
 * beside it. It feeds each file to one Assembler, whose Fragment turns <page> into page settings
 * and each <block> into a content control filled by Element and Paragraph. Document then adds the
 * section properties, and the fixed package parts are zipped around the result. Every error is
 * thrown as a Failure whose text starts with the file name, and only AssembleDocxTemplate catches
 * it.
 */
#include "platform/DocxAssembler.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <set>
#include <vector>

#include <pugixml.hpp>

#include "platform/Archive.h"
#include "platform/DocxParagraphMeasure.h"
#include "platform/DocxTableMeasure.h"
#include "platform/ZipPackage.h"

namespace {

namespace fs = std::filesystem;

// The fixed package parts: content types (with a png default for images), the package relationship
// to word/document.xml, and the document's relationships to the styles and font table, whose part
// names match the zip entries written below.
constexpr const char* kTypes =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Default Extension="png" ContentType="image/png"/>)"
    R"(<Override PartName="/word/document.xml" )"
    R"(ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
    R"(<Override PartName="/word/styles.xml" )"
    R"(ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml"/>)"
    R"(<Override PartName="/word/fontTable.xml" )"
    R"(ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.fontTable+xml"/>)"
    R"(</Types>)";
constexpr const char* kPackageRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" )"
    R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" )"
    R"(Target="word/document.xml"/></Relationships>)";
constexpr const char* kDocumentRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" )"
    R"(Target="styles.xml"/>)"
    R"(<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/fontTable" )"
    R"(Target="fontTable.xml"/></Relationships>)";
// Empty styles and font tables, written when no styles path is given, so the package always has
// both parts its relationships name.
constexpr const char* kNoStyles =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<w:styles xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"/>)";
constexpr const char* kNoFonts =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<w:fonts xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"/>)";

// Page settings in mm; these defaults stay in force for any side a <page> omits, or when no
// fragment has a <page>.
struct Page {
    bool landscape = false;
    double top = 20, bottom = 20, left = 25, right = 20;  // mm
};

// The one error type of the assembly, caught only in AssembleDocxTemplate, which hands its text to
// the caller.
struct Failure {
    std::string text;
};

// Compares the full qualified name, so "w:p" and "p" are different names.
bool Named(pugi::xml_node n, const char* name) {
    return std::strcmp(n.name(), name) == 0;
}

// A missing attribute reads as an empty string, so missing and empty cannot be told apart.
std::string Attr(pugi::xml_node n, const char* name) {
    return n.attribute(name).value();
}

// Throws for a missing or empty name, naming the element and the file given in where.
std::string RequiredName(pugi::xml_node n, const std::string& where) {
    std::string name = Attr(n, "name");
    if (name.empty()) throw Failure{where + ": <" + n.name() + "> without a name"};
    return name;
}

// Text of a <p> as written, less the line breaks of the source and the indentation after them.
std::string SourceText(const char* text) {
    std::string out;
    bool skipping = false;
    for (const char* c = text; *c; ++c) {
        if (*c == '\n' || *c == '\r') {
            skipping = true;
        } else if (skipping && (*c == ' ' || *c == '\t')) {
            continue;
        } else {
            skipping = false;
            out += *c;
        }
    }
    return out;
}

// Adds a <w:rPr> only when the source has bold, size or the gothic font, so a plain run carries no
// properties node.
void AddRunProperties(pugi::xml_node run, pugi::xml_node source) {
    const std::string bold = Attr(source, "bold");
    const std::string size = Attr(source, "size");
    const bool gothic = Attr(source, "font") == "gothic";
    if (bold.empty() && size.empty() && !gothic) return;
    pugi::xml_node rPr = run.append_child("w:rPr");
    if (gothic) {
        // The Gothic face of the styles (a label of a line that is Mincho otherwise, as on paper).
        pugi::xml_node fonts = rPr.append_child("w:rFonts");
        for (const char* slot : {"w:ascii", "w:eastAsia", "w:hAnsi", "w:cs"})
            fonts.append_attribute(slot) = "IPAexゴシック";
    }
    // Only the value "1" makes bold; any other value adds nothing.
    if (bold == "1") rPr.append_child("w:b");
    if (!size.empty()) {
        // Word sizes are in half points: size="10.5" gives lround(21.0) = 21.
        const long halfPoints = std::lround(std::atof(size.c_str()) * 2);
        rPr.append_child("w:sz").append_attribute("w:val") = halfPoints;
        rPr.append_child("w:szCs").append_attribute("w:val") = halfPoints;
    }
}

// Wraps content in a content control tagged with tag (and alias when given), and returns its
// <w:sdtContent> for the caller to fill.
pugi::xml_node AddSdt(pugi::xml_node parent, const std::string& tag, const std::string& alias = {}) {
    pugi::xml_node sdt = parent.append_child("w:sdt");
    pugi::xml_node pr = sdt.append_child("w:sdtPr");
    if (!alias.empty()) pr.append_child("w:alias").append_attribute("w:val") = alias.c_str();
    pr.append_child("w:tag").append_attribute("w:val") = tag.c_str();
    return sdt.append_child("w:sdtContent");
}

class Assembler {
public:
    void Fragment(const fs::path& file);
    std::string Document() const;

private:
    void Element(pugi::xml_node dst, pugi::xml_node src);
    void Paragraph(pugi::xml_node dst, pugi::xml_node src);
    void TextRun(pugi::xml_node dst, pugi::xml_node look, const std::string& text);

    // A reference to the caller's stylesheet, which must outlive the assembler; the measure passes
    // read the styles from it.
    const pugi::xml_document& m_styles;
    pugi::xml_document m_document;
    // The <w:body> of m_document, to which each block's content control is appended in the order
    // the fragments are read.
    pugi::xml_node m_body;
    Page m_page;
    // Set by the first <page> of any fragment, so a second one fails even in another file.
    bool m_pageSet = false;
    // Block names across all fragments, so a name used twice in any two files fails.
    std::set<std::string> m_names;
    // The current fragment's file name, prefixed to every Failure message.
    std::string m_where;

public:
    // The root declares the w, r and wp namespaces, so copied w: elements and the prefixes used
    // inside them resolve in the written document.
    explicit Assembler(const pugi::xml_document& styles) : m_styles(styles) {
        pugi::xml_node root = m_document.append_child("w:document");
        root.append_attribute("xmlns:w") = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
        root.append_attribute("xmlns:r") =
            "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
        root.append_attribute("xmlns:wp") =
            "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
        m_body = root.append_child("w:body");
    }
};

void Assembler::Fragment(const fs::path& file) {
    m_where = file.filename().string();
    pugi::xml_document source;
    // A text of a single space stays (<w:t xml:space="preserve"> </w:t> between two fields); the
    // indentation between elements does not.
    const pugi::xml_parse_result parsed =
        source.load_file(file.c_str(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!parsed)
        throw Failure{m_where + ": " + parsed.description() + " at byte " + std::to_string(parsed.offset)};
    pugi::xml_node root = source.document_element();
    if (!Named(root, "fragment")) throw Failure{m_where + ": the root element must be <fragment>"};
    for (pugi::xml_node child : root.children()) {
        if (child.type() != pugi::node_element) continue;
        if (Named(child, "page")) {
            if (m_pageSet) throw Failure{m_where + ": a second <page>"};
            m_pageSet = true;
            // Any orientation other than "landscape" means portrait.
            m_page.landscape = Attr(child, "orientation") == "landscape";
            // Only attributes that are present overwrite a margin; the others keep their current
            // values.
            auto mm = [&](const char* name, double& value) {
                if (child.attribute(name)) value = child.attribute(name).as_double();
            };
            mm("top", m_page.top);
            mm("bottom", m_page.bottom);
            mm("left", m_page.left);
            mm("right", m_page.right);
        } else if (Named(child, "block")) {
            const std::string name = RequiredName(child, m_where);
            // A second character ':' would make the name read like the "F:", "T:", "P:" and "R:"
            // tags this file writes.
            if (name.size() >= 2 && name[1] == ':')
                throw Failure{m_where + ": block name " + name + " looks like a tag"};
            // The three reserved command names cannot be block names.
            if (name == "ＳｅｔＲｅｔｕｒｎ" || name == "ＳｅｔＹｏｋｏ" || name == "Ｅｎｄ")
                throw Failure{m_where + ": block name " + name + " is a command"};
            if (!m_names.insert(name).second)
                throw Failure{m_where + ": block " + name + " is defined twice"};
            // The form line of the block's tables: 5 mm, or shorter where its Word budget needs it.
            double line = kFormLineMm;
            if (pugi::xml_attribute a = child.attribute("line")) {
                line = a.as_double();
                // The negated test also rejects NaN, and a value that is not a number, which
                // as_double reads as 0.
                if (!(line > 0 && line <= kFormLineMm))
                    throw Failure{m_where + ": block " + name + " has a bad line height"};
            }
            // Each block becomes one content control tagged and aliased with its name; its
            // children are converted first, then measured.
            pugi::xml_node content = AddSdt(m_body, name, name);
            for (pugi::xml_node c : child.children())
                Element(content, c);
            SetTableMeasure(content, m_styles, line);
            // Free paragraphs on the form grid; a block of shorter lines keeps them as they are.
            if (line == kFormLineMm) SetParagraphMeasure(content, m_styles);
        } else {
            throw Failure{m_where + ": unknown element <" + std::string(child.name()) + ">"};
        }
    }
}

void Assembler::Element(pugi::xml_node dst, pugi::xml_node src) {
    // Text is copied only into a w: element other than <w:sdtContent>, such as the <w:t> of a
    // copied run; elsewhere whitespace is dropped and any other text fails.
    if (src.type() == pugi::node_pcdata || src.type() == pugi::node_cdata) {
        if (std::strncmp(dst.name(), "w:", 2) == 0 && !Named(dst, "w:sdtContent")) {
            dst.append_copy(src);
        } else if (std::string(src.value()).find_first_not_of(" \t\r\n") != std::string::npos) {
            throw Failure{m_where + ": text outside a paragraph: " + src.value()};
        }
        return;
    }
    // Comments and processing instructions are dropped.
    if (src.type() != pugi::node_element) return;
    const std::string name = src.name();
    if (name == "p") {
        Paragraph(dst, src);
    } else if (name == "picture") {
        // A picture no taller than its height (mm) when the fragment gives one: "P:name|height".
        std::string tag = "P:" + RequiredName(src, m_where);
        // The height attribute's text goes into the tag as written: name "Fig" with height="60"
        // gives "P:Fig|60".
        if (pugi::xml_attribute height = src.attribute("height")) {
            if (!(height.as_double() > 0))
                throw Failure{m_where + ": picture " + Attr(src, "name") + " has a bad height"};
            tag += "|" + std::string(height.value());
        }
        pugi::xml_node p = AddSdt(dst, tag).append_child("w:p");
        pugi::xml_node pPr = p.append_child("w:pPr");
        // Room above the picture (mm), as between a rule and the figure box under it on paper.
        if (pugi::xml_attribute before = src.attribute("before")) {
            if (!(before.as_double() > 0))
                throw Failure{m_where + ": picture " + Attr(src, "name") + " has a bad room before it"};
            // The room before is given in mm and written as paragraph spacing in twips through
            // MmToTwips.
            pPr.append_child("w:spacing").append_attribute("w:before") = MmToTwips(before.as_double());
        }
        pPr.append_child("w:jc").append_attribute("w:val") = "center";
        TextRun(p, pugi::xml_node(), "［図 " + Attr(src, "name") + "］");
    } else if (name == "rows") {
        // Rows need no name: a missing one gives the tag "R:".
        pugi::xml_node content = AddSdt(dst, "R:" + Attr(src, "name"));
        for (pugi::xml_node c : src.children())
            Element(content, c);
    } else if (name.rfind("w:", 0) == 0) {
        pugi::xml_node copy = dst.append_child(src.name());
        for (pugi::xml_attribute a : src.attributes())
            copy.append_copy(a);
        for (pugi::xml_node c : src.children())
            Element(copy, c);
    } else {
        throw Failure{m_where + ": <" + name + "> is not allowed here"};
    }
}

void Assembler::TextRun(pugi::xml_node dst, pugi::xml_node look, const std::string& text) {
    pugi::xml_node run = dst.append_child("w:r");
    // An empty look node has no attributes, so the run gets no properties.
    AddRunProperties(run, look);
    pugi::xml_node t = run.append_child("w:t");
    // preserve keeps leading and trailing spaces of the text in Word.
    t.append_attribute("xml:space") = "preserve";
    t.text() = text.c_str();
}

void Assembler::Paragraph(pugi::xml_node dst, pugi::xml_node src) {
    pugi::xml_node p = dst.append_child("w:p");
    const std::string style = Attr(src, "style"), align = Attr(src, "align");
    // A <w:pPr> is written only when there is a style or an alignment; both values are passed
    // through unchecked.
    if (!style.empty() || !align.empty()) {
        pugi::xml_node pPr = p.append_child("w:pPr");
        if (!style.empty()) pPr.append_child("w:pStyle").append_attribute("w:val") = style.c_str();
        if (!align.empty()) pPr.append_child("w:jc").append_attribute("w:val") = align.c_str();
    }
    for (pugi::xml_node c : src.children()) {
        const std::string name = c.name();
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) {
            const std::string text = SourceText(c.value());
            // A text left empty after SourceText, such as the indentation between child elements,
            // adds no run.
            if (!text.empty()) TextRun(p, src, text);
        } else if (c.type() != pugi::node_element) {
            continue;
        } else if (name == "field" || name == "cell") {
            const std::string field = RequiredName(c, m_where);
            // A field is tagged "F:" and a cell "T:"; the run shows the name between « and ».
            pugi::xml_node content = AddSdt(p, (name == "field" ? "F:" : "T:") + field);
            // The field's own look, else the paragraph's.
            TextRun(content, c.attribute("bold") || c.attribute("size") || c.attribute("font") ? c : src,
                    "«" + field + "»");
        } else if (name == "sup" || name == "sub") {
            // A unit's power or an index, raised or lowered in the paragraph's look; a field inside
            // is raised or lowered with the text it is given.
            pugi::xml_node host = p;
            // child_value takes only the first text child, so text after a nested element inside
            // <sup> or <sub> is not used.
            std::string text = SourceText(c.child_value());
            if (pugi::xml_node f = c.child("field")) {
                const std::string field = RequiredName(f, m_where);
                host = AddSdt(p, "F:" + field);
                text = "«" + field + "»";
            }
            TextRun(host, src, text);
            // The run just added by TextRun; when AddRunProperties gave it no <w:rPr>, one is
            // prepended, because the run properties must come before <w:t>.
            pugi::xml_node run = host.last_child();
            pugi::xml_node rPr = run.child("w:rPr");
            if (!rPr) rPr = run.prepend_child("w:rPr");
            rPr.append_child("w:vertAlign").append_attribute("w:val") =
                name == "sup" ? "superscript" : "subscript";
        } else if (name == "br" || name == "tab") {
            // A break or tab gets its own run carrying the paragraph's look.
            pugi::xml_node run = p.append_child("w:r");
            AddRunProperties(run, src);
            run.append_child(name == "br" ? "w:br" : "w:tab");
        } else if (name.rfind("w:", 0) == 0) {
            Element(p, c);
        } else {
            throw Failure{m_where + ": <" + name + "> is not allowed in <p>"};
        }
    }
}

// Works on a copy of the body, so Document leaves the assembler unchanged and can be called more
// than once; the section properties go last in the body.
std::string Assembler::Document() const {
    pugi::xml_document out;
    pugi::xml_node decl = out.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    decl.append_attribute("standalone") = "yes";
    out.append_copy(m_document.document_element());
    pugi::xml_node sect = out.document_element().child("w:body").append_child("w:sectPr");
    pugi::xml_node size = sect.append_child("w:pgSz");
    // Landscape swaps the width and height, in twips, and marks the orientation.
    size.append_attribute("w:w") = m_page.landscape ? 16838 : 11906;
    size.append_attribute("w:h") = m_page.landscape ? 11906 : 16838;
    if (m_page.landscape) size.append_attribute("w:orient") = "landscape";
    pugi::xml_node margin = sect.append_child("w:pgMar");
    margin.append_attribute("w:top") = MmToTwips(m_page.top);
    margin.append_attribute("w:right") = MmToTwips(m_page.right);
    margin.append_attribute("w:bottom") = MmToTwips(m_page.bottom);
    margin.append_attribute("w:left") = MmToTwips(m_page.left);
    // Header and footer sit 10 mm from the edge; the gutter is zero.
    margin.append_attribute("w:header") = MmToTwips(10);
    margin.append_attribute("w:footer") = MmToTwips(10);
    margin.append_attribute("w:gutter") = 0;
    // Collects the serialised XML into a string; format_raw writes it with no indentation or line
    // breaks.
    struct Writer : pugi::xml_writer {
        std::string text;
        void write(const void* data, size_t size) override {
            text.append(static_cast<const char*>(data), size);
        }
    } writer;
    out.save(writer, "", pugi::format_raw, pugi::encoding_utf8);
    return writer.text;
}

}  // namespace

bool AssembleDocxTemplate(const std::string& folder, const std::string& stylesPath, std::string& docx,
                          std::string* error) {
    try {
        std::vector<fs::path> files;
        std::error_code ec;
        // With an error code the iterator gives no entries on failure, and the error is reported
        // after the loop; subfolders and other extensions are skipped.
        for (const fs::directory_entry& e : fs::directory_iterator(folder, ec))
            if (e.is_regular_file() && e.path().extension() == ".xml") files.push_back(e.path());
        if (ec) throw Failure{folder + ": " + ec.message()};
        // Sorted paths set the order of the blocks in the document, and the order in which <page>
        // and duplicate names are detected.
        std::sort(files.begin(), files.end());

        std::string styles = kNoStyles, fonts = kNoFonts;
        pugi::xml_document styleSheet;
        if (!stylesPath.empty()) {
            if (!ReadWholeFile(stylesPath, styles)) throw Failure{stylesPath + ": cannot be read"};
            // The styles must parse and have a <w:styles> root; they are kept as read, byte for
            // byte, for the package.
            if (!styleSheet.load_buffer(styles.data(), styles.size()) || !styleSheet.child("w:styles"))
                throw Failure{stylesPath + ": not a w:styles document"};
            pugi::xml_document check;
            // The font table lies beside the styles, whose faces it describes.
            const fs::path fontsPath = fs::path(stylesPath).parent_path() / "fontTable.xml";
            // When fontTable.xml is not there, the empty font table stays; a present one must have
            // a <w:fonts> root.
            if (fs::exists(fontsPath, ec)) {
                if (!ReadWholeFile(fontsPath.string(), fonts))
                    throw Failure{fontsPath.string() + ": cannot be read"};
                if (!check.load_buffer(fonts.data(), fonts.size()) || !check.child("w:fonts"))
                    throw Failure{fontsPath.string() + ": not a w:fonts document"};
            }
        }
        // With no styles path, the measures get an empty stylesheet.
        Assembler assembler(styleSheet);
        for (const fs::path& file : files)
            assembler.Fragment(file);

        // The part names must match those in kTypes and the relationship targets.
        const std::vector<CZipEntry> parts = {{"[Content_Types].xml", kTypes},
                                              {"_rels/.rels", kPackageRels},
                                              {"word/document.xml", assembler.Document()},
                                              {"word/_rels/document.xml.rels", kDocumentRels},
                                              {"word/styles.xml", styles},
                                              {"word/fontTable.xml", fonts}};
        if (!WriteZip(parts, docx)) throw Failure{"cannot pack the template"};
        return true;
    } catch (const Failure& f) {
        // error may be null, in which case only false reports the failure.
        if (error) *error = f.text;
        return false;
    }
}
