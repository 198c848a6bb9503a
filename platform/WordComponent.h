#pragma once
// The Word report component as the report chapters call it: set fields, table rows and pictures,
// then append named blocks of a template. CDocxWriter writes .docx files; CRecordingWord records
// the calls for tests of the chapters.
//
// Texts are plain: the writer escapes them itself, so a caller must not escape them first.
#include <cstdint>
#include <string>
#include <vector>

class T_Word {
public:
    virtual ~T_Word() = default;

    // Ends the component after saving; harmless at any time, and again.
    virtual void Close() = 0;
    // Sets a field; it keeps its text for every later block until set again.
    virtual void SetText(const std::wstring& field, const std::wstring& text) = 0;
    // Sets a field of a table row (rows from 0). The name "all" with row -1 clears every row.
    virtual void SetTableText(const std::wstring& field, int32_t row, const std::wstring& text) = 0;
    // Starts a new document from the template file.
    virtual void OpenTemplate(const std::wstring& path, bool newDocument = true) = 0;
    // Appends the named block, or runs one of the commands below.
    virtual void OutputBlock(const std::wstring& name) = 0;
    // Hands over a PNG picture for the placeholder of that name; empty bytes leave it empty.
    virtual void SetPicture(const std::wstring& name, std::vector<uint8_t> png) = 0;
    // Writes the document; nonzero on success.
    virtual int32_t SaveDocument(const std::wstring& path) = 0;
    // Why the last SaveDocument failed, in Japanese, naming the file; empty when it did not fail or
    // the component cannot tell.
    virtual std::wstring SaveError() const { return {}; }

    // Block names that are commands.
    static constexpr const wchar_t* kPageBreak = L"ＳｅｔＲｅｔｕｒｎ";
    static constexpr const wchar_t* kLandscape = L"ＳｅｔＹｏｋｏ";
    static constexpr const wchar_t* kEnd = L"Ｅｎｄ";
};
