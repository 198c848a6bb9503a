#pragma once
// A Word component that writes nothing and records what each block would show, for tests of the
// report chapters: the block and command names in order, with the fields, rows and pictures set
// at that moment.
#include <map>
#include <string>
#include <vector>

#include "platform/WordComponent.h"

struct CWordBlockRecord {
    std::wstring name;  // block or command name
    std::map<std::wstring, std::wstring> fields;
    std::map<std::wstring, std::map<int32_t, std::wstring>> rows;
    std::map<std::wstring, size_t> pictures;  // picture name and its size in bytes (0: empty)
};

class CRecordingWord : public T_Word {
public:
    std::vector<CWordBlockRecord> blocks;
    std::vector<std::wstring> templates;  // paths opened, in order
    std::vector<std::wstring> saved;      // paths saved, in order
    int closed = 0;                       // Close calls
    int32_t saveResult = 1;               // what SaveDocument returns

    void Close() override { ++closed; }
    void SetText(const std::wstring& field, const std::wstring& text) override {
        m_state.fields[field] = text;
    }
    void SetTableText(const std::wstring& field, int32_t row, const std::wstring& text) override;
    void OpenTemplate(const std::wstring& path, bool) override { templates.push_back(path); }
    void OutputBlock(const std::wstring& name) override;
    void SetPicture(const std::wstring& name, std::vector<uint8_t> png) override {
        m_state.pictures[name] = png.size();
    }
    int32_t SaveDocument(const std::wstring& path) override;

    // The block and command names in order.
    std::vector<std::wstring> Names() const;

private:
    CWordBlockRecord m_state;
};
