/*
 * Loads a Word package into parsed parts, or starts from a minimal empty one, and indexes the
 * body's named blocks. Read unzips the package, finds the main document through the package
 * relationships, then its relationships part beside it, and then the styles through those. Any
 * failure resets everything to the empty package, so the object is never left half read. The block
 * index holds nodes of m_document, so it is rebuilt after every successful parse. The tag helpers
 * split content-control tags of the form "P:name|height".
 */
#include "platform/DocxTemplate.h"

#include <charconv>
#include <cstring>

#include "platform/TextEncoding.h"

namespace {

// The four parts of the smallest package: content types, a package relationship to
// word/document.xml, a body holding only section properties, and no relationships. The page is A4
// in twips, and a margin of 1134 twips is 20 mm.
constexpr const char* kEmptyTypes =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
    R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
    R"(<Default Extension="xml" ContentType="application/xml"/>)"
    R"(<Override PartName="/word/document.xml" )"
    R"(ContentType="application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"/>)"
    R"(</Types>)";
constexpr const char* kEmptyPackageRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
    R"(<Relationship Id="rId1" )"
    R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" )"
    R"(Target="word/document.xml"/></Relationships>)";
constexpr const char* kEmptyDocument =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" )"
    R"(xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing">)"
    R"(<w:body><w:sectPr><w:pgSz w:w="11906" w:h="16838"/>)"
    R"(<w:pgMar w:top="1134" w:right="1134" w:bottom="1134" w:left="1418" w:header="567" w:footer="567" w:gutter="0"/>)"
    R"(</w:sectPr></w:body></w:document>)";
constexpr const char* kEmptyRels =
    R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
    R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"/>)";

// Deeper trees are refused: the writer walks blocks recursively.
constexpr int kMaxDepth = 256;

// A text that is a single space (<w:t xml:space="preserve"> </w:t>) is kept: it separates two
// fields of a line. Indentation between elements is not.
bool Parse(pugi::xml_document& doc, const std::string& text) {
    // pugixml's parse_ws_pcdata_single keeps a whitespace-only text only when it is the sole child
    // of its element.
    return doc.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single,
                           pugi::encoding_utf8);
}

// Stops the walk at the first node deeper than kMaxDepth and records it. The node's depth is
// counted from the document's root element.
struct DepthCheck : pugi::xml_tree_walker {
    bool tooDeep = false;
    bool for_each(pugi::xml_node&) override {
        if (depth() > kMaxDepth) {
            tooDeep = true;
            return false;
        }
        return true;
    }
};

// A linear search that returns the first entry of that name, or null.
const CZipEntry* FindPart(const std::vector<CZipEntry>& parts, const std::string& name) {
    for (const CZipEntry& e : parts)
        if (e.name == name) return &e;
    return nullptr;
}

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// The first relationship whose type ends in the suffix ("/officeDocument"), or none.
pugi::xml_node RelationshipOfType(const pugi::xml_document& rels, const std::string& suffix) {
    // A type such as ".../relationships/officeDocument" matches "/officeDocument". The type must
    // be longer than the suffix, so a bare "/officeDocument" does not match.
    for (pugi::xml_node r : rels.child("Relationships").children("Relationship")) {
        const std::string type = r.attribute("Type").value();
        if (type.size() > suffix.size() &&
            type.compare(type.size() - suffix.size(), suffix.size(), suffix) == 0)
            return r;
    }
    return {};
}

// The part that a package-level relationship target names ("/word/x.xml" or "word/x.xml").
std::string PackagePartName(std::string target) {
    // Every leading slash is stripped: "/word/document.xml" becomes "word/document.xml".
    while (!target.empty() && target.front() == '/')
        target.erase(0, 1);
    return target;
}

}  // namespace

// Empty when the control has no tag.
std::string SdtTag(pugi::xml_node sdt) {
    return sdt.child("w:sdtPr").child("w:tag").attribute("w:val").value();
}

// "F:x" gives "x" and "P:photo|80" gives "photo". A "P:" tag without a bar gives the rest of the
// tag, because npos - 2 still reaches to the end. A tag without a colon in its second place gives
// an empty name.
std::string SdtPlaceName(const std::string& tag) {
    if (tag.size() < 2 || tag[1] != ':') return {};
    return tag[0] == 'P' ? tag.substr(2, tag.find('|') - 2) : tag.substr(2);
}

// "P:photo|80" gives 80. A tag that is not a picture, has no bar, or has an unreadable or
// non-positive height gives 0, meaning no limit.
double SdtPictureHeight(const std::string& tag) {
    const size_t bar = tag.rfind('|');
    double height = 0;
    if (StartsWith(tag, "P:") && bar != std::string::npos)
        std::from_chars(tag.data() + bar + 1, tag.data() + tag.size(), height);
    return height > 0 ? height : 0;
}

// Starting empty lets a template be filled without ever calling Read.
CDocxTemplate::CDocxTemplate() {
    MakeEmpty();
}

void CDocxTemplate::MakeEmpty() {
    m_parts = {{"[Content_Types].xml", kEmptyTypes},
               {"_rels/.rels", kEmptyPackageRels},
               {"word/document.xml", kEmptyDocument},
               {"word/_rels/document.xml.rels", kEmptyRels}};
    Parse(m_types, kEmptyTypes);
    Parse(m_document, kEmptyDocument);
    Parse(m_rels, kEmptyRels);
    m_documentPart = "word/document.xml";
    m_relsPart = "word/_rels/document.xml.rels";
    m_styles.reset();
    m_blocks.clear();
}

// Resetting here keeps a failed Read from leaving a mix of old and new parts.
bool CDocxTemplate::Fail(std::wstring* error, const wchar_t* message) {
    MakeEmpty();
    if (error) *error = message;
    return false;
}

bool CDocxTemplate::Read(const std::string& bytes, std::wstring* error) {
    if (!ReadZip(bytes, m_parts)) return Fail(error, L"Word文書（.docx）として読めません");
    const CZipEntry* types = FindPart(m_parts, "[Content_Types].xml");
    if (!types || !Parse(m_types, types->data) || !m_types.child("Types"))
        return Fail(error, L"Word文書の部品の一覧が読めません");

    // This is the default when the package relationships are missing, unreadable, or name no
    // officeDocument part.
    m_documentPart = "word/document.xml";
    pugi::xml_document packageRels;
    if (const CZipEntry* rels = FindPart(m_parts, "_rels/.rels"); rels && Parse(packageRels, rels->data)) {
        if (pugi::xml_node r = RelationshipOfType(packageRels, "/officeDocument"))
            m_documentPart = PackagePartName(r.attribute("Target").value());
    }
    const CZipEntry* document = FindPart(m_parts, m_documentPart);
    if (!document || !Parse(m_document, document->data) || !m_document.child("w:document").child("w:body"))
        return Fail(error, L"Word文書の本文が読めません");
    // The depth check runs before IndexBlocks and any writer walk, so a tree that is too deep is
    // refused here.
    DepthCheck depth;
    m_document.traverse(depth);
    if (depth.tooDeep) return Fail(error, L"Word文書の本文の入れ子が深すぎます");

    // "word/document.xml" gives the folder "word/" and the relationships part
    // "word/_rels/document.xml.rels". A root-level "doc.xml" gives "_rels/doc.xml.rels".
    const size_t slash = m_documentPart.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : m_documentPart.substr(0, slash + 1);
    const std::string file = slash == std::string::npos ? m_documentPart : m_documentPart.substr(slash + 1);
    m_relsPart = folder + "_rels/" + file + ".rels";
    const CZipEntry* rels = FindPart(m_parts, m_relsPart);
    if (rels) {
        if (!Parse(m_rels, rels->data) || !m_rels.child("Relationships"))
            return Fail(error, L"Word文書の関連付けが読めません");
    } else {
        // A missing relationships part is allowed and treated as empty; a present but unreadable
        // one fails above.
        Parse(m_rels, kEmptyRels);
    }
    ReadStyles(folder);
    IndexBlocks();
    return true;
}

// The styles are a help, not a need: a package without them is still a template.
void CDocxTemplate::ReadStyles(const std::string& folder) {
    m_styles.reset();
    const pugi::xml_node r = RelationshipOfType(m_rels, "/styles");
    if (!r) return;
    const std::string target = r.attribute("Target").value();
    // A relative target is taken from the document's folder, so "styles.xml" becomes
    // "word/styles.xml".
    const std::string name = StartsWith(target, "/") ? PackagePartName(target) : folder + target;
    const CZipEntry* styles = FindPart(m_parts, name);
    if (!styles || !Parse(m_styles, styles->data) || !m_styles.child("w:styles")) m_styles.reset();
}

// Only direct children of the body are blocks. Tags beginning F:, R:, T: or P: mark fields, rows,
// table cells and pictures, which are skipped.
void CDocxTemplate::IndexBlocks() {
    m_blocks.clear();
    for (pugi::xml_node sdt : m_document.child("w:document").child("w:body").children("w:sdt")) {
        const std::string tag = SdtTag(sdt);
        if (tag.empty() || StartsWith(tag, "F:") || StartsWith(tag, "R:") || StartsWith(tag, "T:") ||
            StartsWith(tag, "P:"))
            continue;
        m_blocks.emplace(Utf8ToWide(tag), sdt);  // the first of a name holds
    }
}

pugi::xml_node CDocxTemplate::FindBlock(const std::wstring& name) const {
    auto it = m_blocks.find(name);
    return it == m_blocks.end() ? pugi::xml_node() : it->second;
}

// The names come in the index's own iteration order.
std::vector<std::wstring> CDocxTemplate::BlockNames() const {
    std::vector<std::wstring> names;
    for (const auto& [name, node] : m_blocks)
        names.push_back(name);
    return names;
}
