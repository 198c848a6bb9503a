#pragma once
// The Word report component that writes .docx files from a template.
//
// OutputBlock copies a block of the template with the field texts of that moment, repeats each
// "R:" row for every row set (and then forgets those rows), embeds the pictures and drops the
// content-control wrappers. The commands "ＳｅｔＲｅｔｕｒｎ" (the next block starts a new page),
// "ＳｅｔＹｏｋｏ" (a new section, landscape) and "Ｅｎｄ" (nothing more is appended) take no block.
// A missing template or block is recorded in GetErrors(); the document stays valid.
//
// The document's body goes into the package's part as it is made: only the last block appended
// (which a landscape section may still end) and the section properties stay in memory, so that a
// report of thousands of pages needs no more memory than one of a few.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/WordComponent.h"
#include "platform/ZipPackage.h"

class CDocxTemplate;
namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

class CDocxWriter final : public T_Word {
public:
    CDocxWriter();
    ~CDocxWriter() override;
    CDocxWriter(const CDocxWriter&) = delete;
    CDocxWriter& operator=(const CDocxWriter&) = delete;

    void Close() override;
    void SetText(const std::wstring& field, const std::wstring& text) override;
    void SetTableText(const std::wstring& field, int32_t row, const std::wstring& text) override;
    void OpenTemplate(const std::wstring& path, bool newDocument = true) override;
    void OutputBlock(const std::wstring& name) override;
    void SetPicture(const std::wstring& name, std::vector<uint8_t> png) override;
    int32_t SaveDocument(const std::wstring& path) override;
    std::wstring SaveError() const override { return m_saveError; }

    // Starts a new document from template bytes; false (and the empty template) when unreadable.
    bool OpenTemplateBytes(const std::string& bytes);
    // The package as SaveDocument writes it; the document can go on afterwards.
    bool SaveToBytes(std::string& bytes);
    // Elements of the body still in memory: the last block appended and the section properties;
    // the rest went into the package's part.
    size_t HeldBodyElements() const;
    // Japanese messages of what went wrong since the last Close, in order.
    const std::vector<std::wstring>& GetErrors() const { return m_errors; }

    // Rows beyond this are refused: a table of a report page never comes near it.
    static constexpr int32_t kMaxRow = 9999;

private:
    struct Picture {
        std::vector<uint8_t> png;
        uint32_t width = 0, height = 0;  // pixels
        std::string relId;               // set once embedded
    };

    void StartDocument();
    void AddError(std::wstring message);
    void ProcessNode(pugi::xml_node node, int32_t row, std::set<std::wstring>& usedRows);
    void ProcessChildren(pugi::xml_node node, int32_t row, std::set<std::wstring>& usedRows);
    void ProcessSdt(pugi::xml_node sdt, int32_t row, std::set<std::wstring>& usedRows);
    void FillText(pugi::xml_node content, const std::wstring& text);
    void FillPicture(pugi::xml_node content, const std::wstring& name, double maxHeightMm);
    std::string EmbedPicture(Picture& picture);
    void TurnLandscape();
    pugi::xml_node Body() const;
    // Moves every body element that no later call can change into the document's part.
    void WriteFinishedBody();
    // The package's parts, the document's part streamed; empty when that part failed.
    std::vector<CZipEntry> PackageEntries();

    std::unique_ptr<CDocxTemplate> m_template;
    std::unique_ptr<pugi::xml_document> m_document;
    std::unique_ptr<pugi::xml_document> m_rels;
    std::unique_ptr<pugi::xml_document> m_types;
    std::vector<CZipEntry> m_media;
    CZipStreamedPart m_body;    // the document part up to the elements still held
    std::string m_documentEnd;  // what closes the document after the body's elements
    std::map<std::wstring, std::wstring> m_fields;
    std::map<std::wstring, std::map<int32_t, std::wstring>> m_rows;
    std::map<std::wstring, Picture> m_pictures;
    std::vector<std::wstring> m_errors;
    std::wstring m_saveError;
    bool m_pendingBreak = false;
    bool m_ended = false;
    unsigned m_drawingId = 0;
};
