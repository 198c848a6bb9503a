#pragma once
// A Word template as the .docx writer reads it: the package's parts, its main document and the
// blocks of that document. A block is a content control at the top level of the body whose tag
// is the block name; inside it, content controls tagged "F:name" (field), "R:" (a table row
// repeated for each row set), "T:name" (field of such a row) and "P:name" (picture place; "P:name|h"
// gives the picture a greatest height of h mm).
#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "platform/ZipPackage.h"

class CDocxTemplate {
public:
    CDocxTemplate();

    // Reads a template package; false with a Japanese message when it is no usable template.
    // On failure the template is the empty one.
    bool Read(const std::string& bytes, std::wstring* error = nullptr);
    // The built-in empty template: A4 portrait, no blocks.
    void MakeEmpty();

    // The block of that name (its w:sdt), or an empty node.
    pugi::xml_node FindBlock(const std::wstring& name) const;
    std::vector<std::wstring> BlockNames() const;

    // The main document, its relationships and the content types.
    const pugi::xml_document& Document() const { return m_document; }
    const pugi::xml_document& Relationships() const { return m_rels; }
    const pugi::xml_document& ContentTypes() const { return m_types; }
    // The styles part of the main document, empty when it has none or it is unreadable.
    const pugi::xml_document& Styles() const { return m_styles; }
    const std::string& DocumentPartName() const { return m_documentPart; }
    const std::string& RelationshipsPartName() const { return m_relsPart; }
    // Every part of the package in its order, the three above included (their bytes as read).
    const std::vector<CZipEntry>& Parts() const { return m_parts; }

private:
    bool Fail(std::wstring* error, const wchar_t* message);
    void IndexBlocks();
    void ReadStyles(const std::string& folder);

    std::vector<CZipEntry> m_parts;
    pugi::xml_document m_document;
    pugi::xml_document m_rels;
    pugi::xml_document m_types;
    pugi::xml_document m_styles;
    std::string m_documentPart;
    std::string m_relsPart;
    std::map<std::wstring, pugi::xml_node> m_blocks;
};

// The tag of a content control (w:sdt), or the empty text.
std::string SdtTag(pugi::xml_node sdt);
// The name of the place a "F:", "T:" or "P:" tag marks, without a picture's height ("P:name|h"
// gives "name"); empty for another tag.
std::string SdtPlaceName(const std::string& tag);
// The greatest height (mm) that a "P:name|h" tag gives its picture; 0 when it gives none.
double SdtPictureHeight(const std::string& tag);
