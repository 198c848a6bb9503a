/*
 * Builds a .docx report by copying blocks of a CDocxTemplate into a pugixml document, filling
 * their content controls from stored field texts, row sets and pictures, and streaming finished
 * body elements into the CZipStreamedPart m_body. StartDocument rebuilds the document skeleton
 * from the template. It writes everything before the body's first element into m_body and keeps
 * the closing text in m_documentEnd. Each OutputBlock expands a block inside a temporary holder
 * element, moves the result into the body and calls WriteFinishedBody, which keeps only the last
 * element and the section properties in memory. PackageEntries then joins the template's parts
 * with the streamed document part, the edited relationships and content types, and any embedded
 * media; errors collect in m_errors until Close.
 */
#include "platform/DocxWriter.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "platform/Archive.h"
#include "platform/DocxTableMeasure.h"
#include "platform/DocxTemplate.h"
#include "platform/TargetFile.h"
#include "platform/TextEncoding.h"

namespace {

// Declared on the new document's root only when the template's root lacks them; kImageRel is the
// relationship type given to each embedded picture.
constexpr const char* kNsW = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr const char* kNsR = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
constexpr const char* kNsWp = "http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
constexpr const char* kImageRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";
// Not a WordprocessingML name: this element marks where the body's content starts in the
// serialized skeleton and holds a block's copy while it is processed, and it is always removed
// again.
constexpr const char* kHolder = "quor-holder";
// 914400 EMU per inch divided by 1440 twips per inch gives 635.
constexpr long long kEmuPerTwip = 635;
// The frame of a picture, as the rule round a figure box on paper (0.2 mm): drawn by Word, it
// shows on every side at any zoom, where the picture's own one-pixel frame fades when scaled down.
constexpr long long kFrameEmu = 7200;

// An inline picture; the numbers and names are filled in through the XML library.
constexpr const char* kDrawing =
    R"(<w:r><w:drawing><wp:inline distT="0" distB="0" distL="0" distR="0"><wp:extent cx="0" cy="0"/>)"
    R"(<wp:effectExtent l="0" t="0" r="0" b="0"/><wp:docPr id="0" name=""/><wp:cNvGraphicFramePr>)"
    R"(<a:graphicFrameLocks xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" noChangeAspect="1"/>)"
    R"(</wp:cNvGraphicFramePr><a:graphic xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main">)"
    R"(<a:graphicData uri="http://schemas.openxmlformats.org/drawingml/2006/picture">)"
    R"(<pic:pic xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture">)"
    R"(<pic:nvPicPr><pic:cNvPr id="0" name=""/><pic:cNvPicPr/></pic:nvPicPr>)"
    R"(<pic:blipFill><a:blip r:embed=""/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>)"
    R"(<pic:spPr><a:xfrm><a:off x="0" y="0"/><a:ext cx="0" cy="0"/></a:xfrm>)"
    R"(<a:prstGeom prst="rect"><a:avLst/></a:prstGeom>)"
    R"(<a:ln w="0"><a:solidFill><a:srgbClr val="000000"/></a:solidFill></a:ln></pic:spPr></pic:pic>)"
    R"(</a:graphicData></a:graphic>)"
    R"(</wp:inline></w:drawing></w:r>)";

// Compares the qualified name as written, prefix included, so "w:p" matches only elements spelled
// with that prefix.
bool Named(pugi::xml_node n, const char* name) {
    return std::strcmp(n.name(), name) == 0;
}

// Searches the descendants depth first and returns an empty node when none matches; calls on that
// empty node yield empty nodes and attributes, so callers can chain without checks.
pugi::xml_node FirstDescendant(pugi::xml_node root, const char* name) {
    return root.find_node([name](pugi::xml_node n) { return Named(n, name); });
}

// With a start position of 0, rfind can only match at the beginning, so this is a prefix test that
// does not scan the rest of the string.
bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// The next sibling is taken before any removal because a removed node can no longer be walked
// from; a null keep removes every child.
void RemoveChildrenExcept(pugi::xml_node node, const char* keep) {
    for (pugi::xml_node c = node.first_child(); c;) {
        pugi::xml_node next = c.next_sibling();
        if (!keep || !Named(c, keep)) node.remove_child(c);
        c = next;
    }
}

// The fallback applies only when the attribute is absent; a present attribute is parsed by
// pugixml.
long long IntAttr(pugi::xml_node n, const char* name, long long fallback) {
    pugi::xml_attribute a = n.attribute(name);
    return a ? a.as_llong(fallback) : fallback;
}

// Characters that XML 1.0 cannot hold are left out; line feeds and tabs become Word's own.
bool XmlChar(wchar_t c) {
    // Every code below 0x20 is rejected, carriage return included (0x0D is dropped), so
    // AppendTextRun must handle line feeds and tabs before calling this.
    const auto u = static_cast<unsigned long>(c);
    if (u < 0x20) return false;
    if (u >= 0xD800 && u <= 0xDFFF) return false;
    if (u == 0xFFFE || u == 0xFFFF || u > 0x10FFFF) return false;
    return true;
}

// Builds a single run in the given look, splitting the text at line feeds and tabs. For example,
// "a\nb" gives w:t "a", w:br, w:t "b"; each w:t preserves its spaces, and an empty text gives a
// run holding only its properties.
void AppendTextRun(pugi::xml_node host, pugi::xml_node rPr, const std::wstring& text) {
    pugi::xml_node run = host.append_child("w:r");
    if (rPr) run.append_copy(rPr);
    std::wstring chunk;
    auto flush = [&] {
        if (chunk.empty()) return;
        pugi::xml_node t = run.append_child("w:t");
        t.append_attribute("xml:space") = "preserve";
        t.append_child(pugi::node_pcdata).set_value(WideToUtf8(chunk).c_str());
        chunk.clear();
    };
    for (wchar_t c : text) {
        if (c == L'\n') {
            flush();
            run.append_child("w:br");
        } else if (c == L'\t') {
            flush();
            run.append_child("w:tab");
        } else if (XmlChar(c)) {
            chunk += c;
        }
    }
    flush();
}

// Collects pugixml's output in memory so that a document or a single node can be turned into a
// string.
struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

std::string Serialize(const pugi::xml_document& doc) {
    StringWriter w;
    // format_raw adds no indentation or line breaks, so text keeps its exact spaces and the marker
    // offsets found in StartDocument are exact.
    doc.save(w, "", pugi::format_raw, pugi::encoding_utf8);
    return w.out;
}

// Only adds a declaration when it is missing, so a binding the template already declares is kept
// as it is.
void EnsureNamespace(pugi::xml_node root, const char* attr, const char* uri) {
    if (!root.attribute(attr)) root.append_attribute(attr) = uri;
}

// Makes the larger side the width. For example, w:w 11906 and w:h 16838 become w:w 16838 and w:h
// 11906; when the template has no w:pgSz, these default numbers are used.
void SetLandscape(pugi::xml_node sect) {
    pugi::xml_node size = sect.child("w:pgSz");
    if (!size) size = sect.prepend_child("w:pgSz");
    const long long w = IntAttr(size, "w:w", 11906), h = IntAttr(size, "w:h", 16838);
    // The attributes are removed and appended again so that they always come out in the order
    // width, height, orientation.
    size.remove_attribute("w:w");
    size.remove_attribute("w:h");
    size.remove_attribute("w:orient");
    size.append_attribute("w:w") = std::max(w, h);
    size.append_attribute("w:h") = std::min(w, h);
    size.append_attribute("w:orient") = "landscape";
    sect.remove_child("w:type");  // a new page, whatever the template said
}

// Valid PNG header: signature, then the IHDR chunk with width and height.
bool PngSize(const std::vector<uint8_t>& png, uint32_t& width, uint32_t& height) {
    // A PNG starts with the 8-byte signature, then the IHDR chunk's 4-byte length and 4-byte type;
    // the width and height follow as big-endian 32-bit numbers at bytes 16 and 20, so 24 bytes are
    // needed.
    static const uint8_t sig[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (png.size() < 24 || !std::equal(sig, sig + 8, png.begin())) return false;
    if (png[12] != 'I' || png[13] != 'H' || png[14] != 'D' || png[15] != 'R') return false;
    auto be32 = [&](size_t at) {
        return uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 | uint32_t(png[at + 2]) << 8 |
               png[at + 3];
    };
    width = be32(16);
    height = be32(20);
    // Capping each side at 1<<20 pixels keeps products such as cx * picture.height in FillPicture
    // far inside the range of long long.
    return width > 0 && height > 0 && width <= (1u << 20) && height <= (1u << 20);
}

}  // namespace

// StartDocument needs all four objects, so it runs only after every member has been created.
CDocxWriter::CDocxWriter()
    : m_template(std::make_unique<CDocxTemplate>()),
      m_document(std::make_unique<pugi::xml_document>()),
      m_rels(std::make_unique<pugi::xml_document>()),
      m_types(std::make_unique<pugi::xml_document>()) {
    StartDocument();
}

CDocxWriter::~CDocxWriter() = default;

void CDocxWriter::AddError(std::wstring message) {
    m_errors.push_back(std::move(message));
}

// Forgets the template, the fields, the rows, the pictures and the errors, then starts an empty
// document.
void CDocxWriter::Close() {
    m_template->MakeEmpty();
    m_fields.clear();
    m_rows.clear();
    m_pictures.clear();
    m_errors.clear();
    StartDocument();
}

// Rebuilds the document from the current template, keeping fields, rows and pictures so that they
// apply to the new document.
void CDocxWriter::StartDocument() {
    m_document->reset();
    pugi::xml_node decl = m_document->append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    decl.append_attribute("standalone") = "yes";

    // When the template has no w:document, source is empty, both copy loops do nothing and the
    // namespaces come from EnsureNamespace alone.
    const pugi::xml_node source = m_template->Document().child("w:document");
    pugi::xml_node root = m_document->append_child("w:document");
    for (pugi::xml_attribute a : source.attributes())
        root.append_copy(a);
    EnsureNamespace(root, "xmlns:w", kNsW);
    EnsureNamespace(root, "xmlns:r", kNsR);
    EnsureNamespace(root, "xmlns:wp", kNsWp);
    // Children of the root other than the body are copied as they are, since the block output only
    // touches the body.
    for (pugi::xml_node c : source.children())
        if (!Named(c, "w:body")) root.append_copy(c);
    pugi::xml_node body = root.append_child("w:body");
    // Only the template's final w:sectPr is kept from its body; without one, a freshly made
    // CDocxTemplate supplies the section properties.
    pugi::xml_node sect = source.child("w:body").last_child();
    if (Named(sect, "w:sectPr")) {
        body.append_copy(sect);
    } else {
        CDocxTemplate plain;
        body.append_copy(plain.Document().child("w:document").child("w:body").child("w:sectPr"));
    }

    // The document's part begins with everything before the body's first element.
    pugi::xml_node marker = body.prepend_child(kHolder);
    const std::string skeleton = Serialize(*m_document);
    body.remove_child(marker);
    const size_t at = skeleton.find(std::string("<") + kHolder);
    const size_t end = skeleton.rfind("</w:body>");
    m_documentEnd = end == std::string::npos ? std::string() : skeleton.substr(end);
    // When the streamed part cannot be reset or a marker is not found, an error is recorded and
    // nothing is appended; PackageEntries and SaveDocument then test m_body.IsSound().
    if (!m_body.Reset() || at == std::string::npos || end == std::string::npos) {
        AddError(L"Word文書の一時ファイルを作れません");
    } else {
        m_body.Append(std::string_view(skeleton).substr(0, at));
    }

    // Copies of the template's relationships and content types are taken so that embedding
    // pictures never changes the template itself.
    m_rels->reset(m_template->Relationships());
    m_types->reset(m_template->ContentTypes());
    m_media.clear();
    // Media and relationships start over, so each picture is embedded again the first time the new
    // document uses it.
    for (auto& [name, picture] : m_pictures)
        picture.relId.clear();
    m_pendingBreak = false;
    m_ended = false;
    m_drawingId = 0;
}

// A field keeps its text until it is set again or Close runs, and each later block uses the text
// of that moment.
void CDocxWriter::SetText(const std::wstring& field, const std::wstring& text) {
    m_fields[field] = text;
}

void CDocxWriter::SetTableText(const std::wstring& field, int32_t row, const std::wstring& text) {
    // Field "all" with row -1 clears every row set; any other row outside 0..kMaxRow, -1 included,
    // is refused with an error.
    if (field == L"all" && row == -1) {
        m_rows.clear();
        return;
    }
    if (row < 0 || row > kMaxRow) {
        AddError(L"表「" + field + L"」の行番号 " + std::to_wstring(row) + L" は範囲外です");
        return;
    }
    m_rows[field][row] = text;
}

// The second parameter is not used; a file that cannot be read leaves the empty template and a new
// document.
void CDocxWriter::OpenTemplate(const std::wstring& path, bool) {
    std::string bytes;
    if (!ReadWholeFile(WideToUtf8(path), bytes)) {
        AddError(L"テンプレート「" + path + L"」を開けません");
        m_template->MakeEmpty();
        StartDocument();
        return;
    }
    // On failure OpenTemplateBytes has just added exactly one message, so the last error is the
    // one that gets the path put in front of it.
    if (!OpenTemplateBytes(bytes)) m_errors.back() = L"テンプレート「" + path + L"」: " + m_errors.back();
}

bool CDocxWriter::OpenTemplateBytes(const std::string& bytes) {
    std::wstring error;
    // StartDocument runs whether or not reading succeeded; on failure, Read has already left the
    // empty template.
    const bool ok = m_template->Read(bytes, &error);
    if (!ok) AddError(error);
    StartDocument();
    return ok;
}

// Empty bytes clear the picture, and bytes that are not a PNG leave its place empty with an error.
// Replacing the entry also drops any earlier relId, so new bytes under the same name get their own
// media part.
void CDocxWriter::SetPicture(const std::wstring& name, std::vector<uint8_t> png) {
    Picture picture;
    if (!png.empty()) {
        if (PngSize(png, picture.width, picture.height))
            picture.png = std::move(png);
        else
            AddError(L"図「" + name + L"」はPNG画像ではありません");
    }
    m_pictures[name] = std::move(picture);
}

void CDocxWriter::OutputBlock(const std::wstring& name) {
    // The end command also drops a pending page break; after it, every other name, commands
    // included, is refused.
    if (name == kEnd) {
        m_ended = true;
        m_pendingBreak = false;
        return;
    }
    if (m_ended) {
        AddError(L"文書の終わりの後のブロック「" + name + L"」は出力しません");
        return;
    }
    if (name == kPageBreak) {
        m_pendingBreak = true;
        return;
    }
    if (name == kLandscape) {
        TurnLandscape();
        return;
    }
    const pugi::xml_node block = m_template->FindBlock(name);
    if (!block) {
        AddError(L"テンプレートにブロック「" + name + L"」がありません");
        return;
    }

    pugi::xml_node body = m_document->child("w:document").child("w:body");
    // The holder goes before the final w:sectPr, so FillPicture still finds the section properties
    // as the body's last child, and the walk up from a place reaches the holder and the body.
    pugi::xml_node holder = body.insert_child_before(kHolder, body.last_child());
    // Only the children of the block's w:sdtContent are copied, so the block's own content-control
    // wrapper never reaches the output.
    for (pugi::xml_node c : block.child("w:sdtContent").children())
        holder.append_copy(c);
    // Collects the row fields this block reads, so that they can be forgotten once the block is
    // written.
    std::set<std::wstring> usedRows;
    ProcessChildren(holder, -1, usedRows);

    // A table left without rows is dropped; a cell must still end in a paragraph.
    std::vector<pugi::xml_node> emptyTables;
    // Tables are only collected during the search, because removing nodes while find_node walks
    // them would break the walk.
    holder.find_node([&](pugi::xml_node n) {
        if (Named(n, "w:tbl") && !n.child("w:tr")) emptyTables.push_back(n);
        return false;
    });
    for (pugi::xml_node t : emptyTables) {
        pugi::xml_node parent = t.parent();
        parent.remove_child(t);
        if (Named(parent, "w:tc") && !parent.child("w:p")) parent.append_child("w:p");
    }

    // A pending page break goes on the block's first paragraph, or on a new paragraph put in front
    // when the block starts with something else, such as a table.
    pugi::xml_node first = holder.first_child();
    if (m_pendingBreak && first) {
        if (Named(first, "w:p")) {
            pugi::xml_node pPr = first.child("w:pPr");
            if (!pPr) pPr = first.prepend_child("w:pPr");
            pugi::xml_node existing = pPr.child("w:pageBreakBefore");
            if (existing) {
                // Removing w:val turns an existing pageBreakBefore on, whatever value it had.
                existing.remove_attribute("w:val");
            } else {
                // The new element is placed after w:pStyle, w:keepNext and w:keepLines to keep the
                // schema order of paragraph properties.
                pugi::xml_node after;  // the elements that come before it in a paragraph's properties
                for (pugi::xml_node c : pPr.children())
                    if (Named(c, "w:pStyle") || Named(c, "w:keepNext") || Named(c, "w:keepLines")) after = c;
                after ? pPr.insert_child_after("w:pageBreakBefore", after)
                      : pPr.prepend_child("w:pageBreakBefore");
            }
        } else {
            holder.prepend_child("w:p").append_child("w:r").append_child("w:br").append_attribute("w:type") =
                "page";
        }
        m_pendingBreak = false;
    }
    // Moving the children one by one in front of the holder keeps their order; the next sibling is
    // taken first because the move takes c out of the holder.
    for (pugi::xml_node c = holder.first_child(); c;) {
        pugi::xml_node next = c.next_sibling();
        body.insert_move_before(c, holder);
        c = next;
    }
    body.remove_child(holder);
    for (const std::wstring& field : usedRows)
        m_rows.erase(field);
    WriteFinishedBody();
}

pugi::xml_node CDocxWriter::Body() const {
    return m_document->child("w:document").child("w:body");
}

size_t CDocxWriter::HeldBodyElements() const {
    size_t n = 0;
    for (pugi::xml_node c = Body().first_child(); c; c = c.next_sibling())
        ++n;
    return n;
}

// Everything but the last two body elements is serialized in order onto the streamed part. For
// example, body [a, b, c, d, sectPr] writes a, b and c and keeps d and sectPr.
void CDocxWriter::WriteFinishedBody() {
    // The last element may still take a section's properties, and the section properties close the
    // body: both stay.
    pugi::xml_node body = Body();
    StringWriter finished;
    for (pugi::xml_node c = body.first_child(); c && c.next_sibling() && c.next_sibling().next_sibling();) {
        pugi::xml_node next = c.next_sibling();
        c.print(finished, "", pugi::format_raw, pugi::encoding_utf8);
        body.remove_child(c);
        c = next;
    }
    if (!finished.out.empty()) m_body.Append(finished.out);
}

void CDocxWriter::ProcessChildren(pugi::xml_node node, int32_t row, std::set<std::wstring>& usedRows) {
    // The next sibling is saved first because ProcessNode may move or remove c.
    for (pugi::xml_node c = node.first_child(); c;) {
        pugi::xml_node next = c.next_sibling();
        ProcessNode(c, row, usedRows);
        c = next;
    }
}

void CDocxWriter::ProcessNode(pugi::xml_node node, int32_t row, std::set<std::wstring>& usedRows) {
    // Text, comments and other non-element nodes are left as they are.
    if (node.type() != pugi::node_element) return;
    if (Named(node, "w:sdt")) {
        ProcessSdt(node, row, usedRows);
    } else if (Named(node, "w:bookmarkStart") || Named(node, "w:bookmarkEnd")) {
        node.parent().remove_child(node);  // a block output twice would repeat its names
    } else {
        // Each drawing gets the next number of the counter FillPicture also uses, so ids stay
        // unique even when one block is output many times.
        if (Named(node, "wp:docPr")) {
            node.remove_attribute("id");
            node.prepend_attribute("id") = ++m_drawingId;
        }
        ProcessChildren(node, row, usedRows);
    }
}

// Replaces a content control by its processed content: an "R:" row is repeated, "F:" and "T:"
// places get text, "P:" places get a picture, and any other tag is simply unwrapped.
void CDocxWriter::ProcessSdt(pugi::xml_node sdt, int32_t row, std::set<std::wstring>& usedRows) {
    const std::string tag = SdtTag(sdt);
    pugi::xml_node content = sdt.child("w:sdtContent");
    pugi::xml_node parent = sdt.parent();
    const std::wstring name = Utf8ToWide(SdtPlaceName(tag));

    if (StartsWith(tag, "R:")) {
        std::set<std::wstring> fields;
        // Any "T:" control inside the row, however deep, names a row set that decides how many
        // copies are made.
        content.find_node([&](pugi::xml_node n) {
            if (Named(n, "w:sdt")) {
                const std::string t = SdtTag(n);
                if (StartsWith(t, "T:")) fields.insert(Utf8ToWide(t.substr(2)));
            }
            return false;
        });
        // The copy count is the highest row index plus one over all those sets. For example, price
        // with rows 0 and 4 and qty with row 1 give 5 copies, and rows 1 to 3 of price come out
        // empty; no rows at all gives no copy.
        int32_t count = 0;
        for (const std::wstring& f : fields) {
            auto it = m_rows.find(f);
            if (it != m_rows.end() && !it->second.empty())
                count = std::max(count, it->second.rbegin()->first + 1);
            usedRows.insert(f);
        }
        for (int32_t i = 0; i < count; ++i)
            for (pugi::xml_node c : content.children())
                ProcessNode(parent.insert_copy_before(c, sdt), i, usedRows);
        parent.remove_child(sdt);
        return;
    }
    if (StartsWith(tag, "F:")) {
        auto it = m_fields.find(name);
        // A field never set is filled with the empty text.
        FillText(content, it == m_fields.end() ? std::wstring() : it->second);
    } else if (StartsWith(tag, "T:")) {
        usedRows.insert(name);
        std::wstring text;
        if (auto it = m_rows.find(name); it != m_rows.end())
            if (auto r = it->second.find(std::max(row, 0)); r != it->second.end()) text = r->second;
        FillText(content, text);
    } else if (StartsWith(tag, "P:")) {
        FillPicture(content, name, SdtPictureHeight(tag));
    }
    // The content is moved out before the control and then processed, so nested controls and
    // drawings inside it are handled as well.
    for (pugi::xml_node c = content.first_child(); c;) {
        pugi::xml_node next = c.next_sibling();
        ProcessNode(parent.insert_move_before(c, sdt), row, usedRows);
        c = next;
    }
    parent.remove_child(sdt);
}

// Replaces the placeholder with the text, in the look of the placeholder's first run. A
// placeholder of paragraphs keeps its first paragraph.
void CDocxWriter::FillText(pugi::xml_node content, const std::wstring& text) {
    pugi::xml_node p = FirstDescendant(content, "w:p");
    // The look is copied into its own document because the placeholder's runs are removed before
    // the new run is made.
    pugi::xml_document look;
    pugi::xml_node run = FirstDescendant(p ? p : content, "w:r");
    if (pugi::xml_node rPr = run.child("w:rPr")) {
        pugi::xml_node copy = look.append_copy(rPr);
        pugi::xml_node style = copy.child("w:rStyle");
        // Dropping the PlaceholderText style keeps the filled text from looking like an unfilled
        // placeholder.
        if (std::string(style.attribute("w:val").value()) == "PlaceholderText") copy.remove_child(style);
    }
    pugi::xml_node host = content;
    // In a block-level control, only the first paragraph of its container is kept, emptied down to
    // its properties; in a run-level control, all content is cleared and the new run goes straight
    // into w:sdtContent.
    if (p) {
        pugi::xml_node container = p.parent();
        for (pugi::xml_node c = container.first_child(); c;) {
            pugi::xml_node next = c.next_sibling();
            if (c != p && Named(c, "w:p")) container.remove_child(c);
            c = next;
        }
        RemoveChildrenExcept(p, "w:pPr");
        host = p;
    } else {
        RemoveChildrenExcept(content, nullptr);
    }
    AppendTextRun(host, look.first_child(), text);
}

void CDocxWriter::FillPicture(pugi::xml_node content, const std::wstring& name, double maxHeightMm) {
    // The place is emptied before the picture is looked up, so a missing picture leaves an empty
    // paragraph or empty content.
    pugi::xml_node p = FirstDescendant(content, "w:p");
    pugi::xml_node host = content;
    if (p) {
        RemoveChildrenExcept(p, "w:pPr");
        host = p;
    } else {
        RemoveChildrenExcept(content, nullptr);
    }
    auto it = m_pictures.find(name);
    if (it == m_pictures.end() || it->second.png.empty()) return;  // the place stays empty
    Picture& picture = it->second;

    // As wide as the text of the cell or of the page, no taller than the text of the page or the
    // height the template gives; the frame round the picture lies within them too.
    pugi::xml_node sect = m_document->child("w:document").child("w:body").last_child();
    pugi::xml_node size = sect.child("w:pgSz"), margin = sect.child("w:pgMar");
    long long width =
        IntAttr(size, "w:w", 11906) - IntAttr(margin, "w:left", 1418) - IntAttr(margin, "w:right", 1134);
    long long height =
        IntAttr(size, "w:h", 16838) - IntAttr(margin, "w:top", 1134) - IntAttr(margin, "w:bottom", 1134);
    if (maxHeightMm > 0) height = std::min(height, static_cast<long long>(MmToTwips(maxHeightMm)));
    // Only the nearest enclosing cell counts, and only a width in dxa that leaves room after the
    // cell margins replaces the page width.
    for (pugi::xml_node a = content.parent(); a; a = a.parent()) {
        if (Named(a, "w:tc")) {
            pugi::xml_node w = a.child("w:tcPr").child("w:tcW");
            const CellSideMargins margins = CellMargins(a, m_template->Styles());
            const long long room = IntAttr(w, "w:w", 0) - margins.left - margins.right;
            if (std::string(w.attribute("w:type").value()) == "dxa" && room > 0) width = room;
            break;
        }
    }
    // Worked example: width 9000 and height 13000 twips with an 800x600 picture give cx 5707800
    // and cy 4280850, which fits under maxCy 8247800. With height 3000, maxCy is 1897800, so cy
    // becomes 1897800 and cx becomes 2530400.
    width = std::clamp(width, 100LL, 100000LL);
    long long cx = width * kEmuPerTwip - kFrameEmu;
    long long cy = cx * picture.height / picture.width;
    const long long maxCy = std::clamp(height, 100LL, 100000LL) * kEmuPerTwip - kFrameEmu;
    if (cy > maxCy) {
        cy = maxCy;
        cx = cy * picture.width / picture.height;
    }

    pugi::xml_document drawing;
    drawing.load_string(kDrawing);
    pugi::xml_node inlineNode = FirstDescendant(drawing, "wp:inline");
    inlineNode.child("wp:extent").attribute("cx") = cx;
    inlineNode.child("wp:extent").attribute("cy") = cy;
    // Half the line width on each side is reserved as effect extent, so cx plus kFrameEmu equals
    // the room in EMU.
    for (const char* side : {"l", "t", "r", "b"})
        inlineNode.child("wp:effectExtent").attribute(side) = kFrameEmu / 2;
    pugi::xml_node docPr = inlineNode.child("wp:docPr");
    docPr.attribute("id") = ++m_drawingId;
    docPr.attribute("name") = WideToUtf8(name).c_str();
    FirstDescendant(drawing, "pic:cNvPr").attribute("name") = WideToUtf8(name).c_str();
    FirstDescendant(drawing, "a:blip").attribute("r:embed") = EmbedPicture(picture).c_str();
    pugi::xml_node ext = FirstDescendant(drawing, "a:ext");
    ext.attribute("cx") = cx;
    ext.attribute("cy") = cy;
    FirstDescendant(drawing, "a:ln").attribute("w") = kFrameEmu;
    host.append_copy(drawing.first_child());
}

// A picture is embedded once per document; later places with the same picture reuse its
// relationship id.
std::string CDocxWriter::EmbedPicture(Picture& picture) {
    if (!picture.relId.empty()) return picture.relId;
    const std::string& documentPart = m_template->DocumentPartName();
    const size_t slash = documentPart.rfind('/');
    // The target is relative to the document part's folder. For example, "word/document.xml" gives
    // "word/", so the media part is "word/media/quor_image1.png".
    const std::string folder = slash == std::string::npos ? "" : documentPart.substr(0, slash + 1);
    pugi::xml_node rels = m_rels->child("Relationships");
    if (!rels) {
        rels = m_rels->append_child("Relationships");
        rels.append_attribute("xmlns") = "http://schemas.openxmlformats.org/package/2006/relationships";
    }
    auto partTaken = [&](const std::string& part) {
        for (const CZipEntry& e : m_template->Parts())
            if (e.name == part) return true;
        for (const CZipEntry& e : m_media)
            if (e.name == part) return true;
        return false;
    };
    auto idTaken = [&](const std::string& id) {
        return static_cast<bool>(rels.find_child_by_attribute("Relationship", "Id", id.c_str()));
    };
    std::string file, id;
    // Numbering starts after the media already added and skips any part name or Id the package
    // already uses; if word/media/quor_image1.png exists in the template, the first picture
    // becomes number 2.
    for (size_t n = m_media.size() + 1;; ++n) {
        file = "media/quor_image" + std::to_string(n) + ".png";
        id = "rIdQuorImage" + std::to_string(n);
        if (!partTaken(folder + file) && !idTaken(id)) break;
    }
    m_media.push_back({folder + file, std::string(picture.png.begin(), picture.png.end())});
    pugi::xml_node r = rels.append_child("Relationship");
    r.append_attribute("Id") = id.c_str();
    r.append_attribute("Type") = kImageRel;
    r.append_attribute("Target") = file.c_str();

    pugi::xml_node types = m_types->child("Types");
    bool hasPng = false;
    // A Default for png is added only when no Default has that extension in any letter case.
    for (pugi::xml_node d : types.children("Default")) {
        std::string ext = d.attribute("Extension").value();
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
        hasPng = hasPng || ext == "png";
    }
    if (!hasPng) {
        pugi::xml_node d = types.prepend_child("Default");
        d.append_attribute("Extension") = "png";
        d.append_attribute("ContentType") = "image/png";
    }
    picture.relId = id;
    return id;
}

// Ends the running section on the last paragraph with its current properties and makes the body's
// final w:sectPr, which governs the sections that follow, landscape.
void CDocxWriter::TurnLandscape() {
    m_pendingBreak = false;  // a new section starts a new page anyway
    pugi::xml_node body = m_document->child("w:document").child("w:body");
    pugi::xml_node sect = body.last_child();
    pugi::xml_node last = sect.previous_sibling();
    // With nothing output yet, there is no earlier section to end and the first section itself
    // becomes landscape; WriteFinishedBody holds the last element back so that it is still here to
    // take the properties.
    if (last) {
        // The running section ends with the last paragraph, as it is.
        pugi::xml_node p = last;
        // A new empty paragraph is needed when the last element is no paragraph or already ends a
        // section, as with two landscape commands in a row.
        if (!Named(last, "w:p") || last.child("w:pPr").child("w:sectPr"))
            p = body.insert_child_before("w:p", sect);
        pugi::xml_node pPr = p.child("w:pPr");
        if (!pPr) pPr = p.prepend_child("w:pPr");
        pPr.append_copy(sect);
    }
    SetLandscape(sect);
}

std::vector<CZipEntry> CDocxWriter::PackageEntries() {
    // A failed streamed part yields no entries, which SaveToBytes reports as failure.
    if (!m_body.IsSound()) return {};
    // The held elements are only printed, not removed, so output can go on after saving.
    StringWriter held;
    for (pugi::xml_node c : Body().children())
        c.print(held, "", pugi::format_raw, pugi::encoding_utf8);
    std::vector<CZipEntry> entries;
    entries.push_back({"[Content_Types].xml", Serialize(*m_types)});
    bool relsWritten = false;
    for (const CZipEntry& e : m_template->Parts()) {
        if (e.name == "[Content_Types].xml") continue;
        if (e.name == m_template->DocumentPartName()) {
            // The document entry carries the held elements and the closing text together with
            // m_body, which holds the part up to them.
            entries.push_back({e.name, held.out + m_documentEnd, &m_body});
        } else if (e.name == m_template->RelationshipsPartName()) {
            entries.push_back({e.name, Serialize(*m_rels)});
            relsWritten = true;
        } else {
            entries.push_back(e);
        }
    }
    // A template without a relationships part gets one only when pictures were embedded; media
    // parts come last.
    if (!relsWritten && !m_media.empty())
        entries.push_back({m_template->RelationshipsPartName(), Serialize(*m_rels)});
    entries.insert(entries.end(), m_media.begin(), m_media.end());
    return entries;
}

bool CDocxWriter::SaveToBytes(std::string& bytes) {
    const std::vector<CZipEntry> entries = PackageEntries();
    return !entries.empty() && WriteZip(entries, bytes);
}

// Returns 1 on success and 0 on failure; the failure message is kept for SaveError and also added
// to the errors.
int32_t CDocxWriter::SaveDocument(const std::wstring& path) {
    m_saveError.clear();
    auto fail = [this](std::wstring message) {
        m_saveError = message;
        AddError(std::move(message));
        return 0;
    };
    if (path.empty()) return fail(L"保存先のファイル名がありません");
    if (!m_body.IsSound())
        return fail(L"「" + path + L"」を書き込めません。作業用の一時ファイルに書き込めませんでした。" +
                    WriteFailureReason(m_body.Error()));
    std::string error;
    if (!WriteZipFile(PackageEntries(), WideToUtf8(path), &error)) return fail(Utf8ToWide(error));
    return 1;
}
