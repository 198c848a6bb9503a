/*
 * Setters change one running state of fields, rows and pictures; each OutputBlock copies it whole
 * under the block's name, so later changes never alter recorded blocks.
 */
#include "platform/RecordingWord.h"

void CRecordingWord::SetTableText(const std::wstring& field, int32_t row, const std::wstring& text) {
    // Only rows are cleared; fields and pictures persist.
    if (field == L"all" && row == -1)
        m_state.rows.clear();
    else
        m_state.rows[field][row] = text;
}

void CRecordingWord::OutputBlock(const std::wstring& name) {
    CWordBlockRecord record = m_state;
    record.name = name;
    blocks.push_back(std::move(record));
}

int32_t CRecordingWord::SaveDocument(const std::wstring& path) {
    saved.push_back(path);
    return saveResult;
}

std::vector<std::wstring> CRecordingWord::Names() const {
    std::vector<std::wstring> names;
    for (const CWordBlockRecord& b : blocks)
        names.push_back(b.name);
    return names;
}
