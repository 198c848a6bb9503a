/*
 * Splits in one pass: a tab opens a new field, a line end closes the current line, and any other
 * character is added to the last field.
 */
#include "stage/controls/TabText.h"

std::vector<std::vector<std::wstring>> SplitTabText(const std::wstring& text) {
    std::vector<std::vector<std::wstring>> lines;
    std::vector<std::wstring> fields(1);
    for (size_t i = 0; i < text.size(); ++i) {
        const wchar_t ch = text[i];
        if (ch == L'\t') {
            fields.emplace_back();
        } else if (ch == L'\r' || ch == L'\n') {
            // CR LF counts as one line end, so a Windows line break gives no extra empty line.
            if (ch == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ++i;
            lines.push_back(fields);
            fields.assign(1, std::wstring());
        } else {
            fields.back() += ch;
        }
    }
    // A single empty field means the text ended at a line end or was empty, so no line is added.
    if (fields.size() > 1 || !fields[0].empty()) lines.push_back(fields);
    return lines;
}
