#pragma once
// Text conversions between the in-memory wide strings and the byte encodings of files:
// CP932 (the Windows flavour of Shift_JIS) for the XML files and old archive strings,
// UTF-8 for file system paths, UTF-16 for the archive.
#include <optional>
#include <string>

// Wide text to CP932 bytes; nullopt when a character has no CP932 form.
std::optional<std::string> WideToCp932(const std::wstring& text);
// CP932 bytes to wide text; nullopt when the bytes are not valid CP932.
std::optional<std::wstring> Cp932ToWide(const std::string& bytes);

// UTF-8 for paths and messages; invalid input is replaced by U+FFFD, never rejected.
std::string WideToUtf8(const std::wstring& text);
std::wstring Utf8ToWide(const std::string& bytes);

// UTF-16 code units (surrogate pairs for characters above U+FFFF).
std::u16string WideToUtf16(const std::wstring& text);
std::wstring Utf16ToWide(const std::u16string& units);
