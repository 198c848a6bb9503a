/*
 * Converts numbers to and from the text of the terrain XML with std::to_chars and std::from_chars,
 * which ignore the process locale. Each reader first cuts the text down to its ASCII head after
 * leading white space. SignedHead then takes off one sign, because from_chars accepts no leading
 * plus, and the sign is applied again after parsing. The Read and Item helpers tie the scanners to
 * CXmlNode lookups and leave the field untouched on any failure.
 */
#include "core/exchange/TerrainXmlValues.h"

#include <charconv>
#include <climits>
#include <cmath>

#include "core/base/NumericValues.h"
#include "core/model/CXmlNode.h"

namespace TerrainXml {

namespace {

bool IsSpace(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\v' || c == L'\f' || c == L'\r';
}

// The ASCII run after leading white space; a character beyond ASCII ends it, as no number
// continues there.
std::string AsciiHead(const std::wstring& text) {
    size_t i = 0;
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    std::string out;
    // A NUL or a negative wchar_t value also ends the run; e.g. L" 12.5°" gives "12.5".
    for (; i < text.size() && text[i] > 0 && text[i] < 0x80; ++i)
        out += static_cast<char>(text[i]);
    return out;
}

// The ASCII head of a number's text, its leading sign taken off: the digits lie from first to last.
struct SignedHead {
    explicit SignedHead(const std::wstring& text) : s(AsciiHead(text)) {
        first = s.data();
        last = s.data() + s.size();
        if (first != last && (*first == '+' || *first == '-')) {
            negative = *first == '-';
            ++first;
        }
    }
    // Copying is deleted because first and last point into the member string s, and a copy would
    // still point into the source's buffer.
    SignedHead(const SignedHead&) = delete;
    SignedHead& operator=(const SignedHead&) = delete;

    const std::string s;
    const char* first = nullptr;
    const char* last = nullptr;
    bool negative = false;
};

}  // namespace

std::wstring Fixed(double value, int decimals) {
    // When the fixed text does not fit, to_chars reports an error and an empty text is returned.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    if (r.ec != std::errc()) return std::wstring();
    return std::wstring(buf, r.ptr);
}

std::wstring FixedOrEmpty(double value, int decimals) {
    return value == UNDEF_VALUE ? std::wstring() : Fixed(value, decimals);
}

std::wstring Hex6(uint32_t value) {
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, 16);
    std::wstring digits(buf, r.ptr);
    // Padding gives six lowercase digits, e.g. 255 gives "0000ff"; a value above 0xffffff keeps
    // all its digits.
    if (digits.size() < 6) digits.insert(0, 6 - digits.size(), L'0');
    return digits;
}

std::wstring Join(const std::vector<std::wstring>& items) {
    std::wstring out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i != 0) out += L',';
        out += items[i];
    }
    return out;
}

bool ScanReal(const std::wstring& text, double& value) {
    const SignedHead head(text);
    const char* first = head.first;
    const char* last = head.last;
    const bool negative = head.negative;
    // from_chars would also take "inf" and "nan", which no coordinate may be.
    if (first == last || !((*first >= '0' && *first <= '9') || *first == '.')) return false;
    double v = 0.0;
    const auto r = std::from_chars(first, last, v, std::chars_format::general);
    // from_chars stops at the first character it cannot use, so "2.5abc" reads 2.5, while
    // "1.5e400" is out of range and fails.
    if (r.ec != std::errc() || !std::isfinite(v)) return false;
    // The sign is applied after parsing, so "-0" gives negative zero and "+.5" gives 0.5.
    value = negative ? -v : v;
    return true;
}

bool ScanInt(const std::wstring& text, int& value) {
    const SignedHead head(text);
    const char* first = head.first;
    const char* last = head.last;
    const bool negative = head.negative;
    if (first == last || *first < '0' || *first > '9') return false;
    // Parsing into long long before negating lets "-2147483648" pass the int range check; a digit
    // run beyond long long fails in from_chars.
    long long v = 0;
    const auto r = std::from_chars(first, last, v, 10);
    if (r.ec != std::errc()) return false;
    if (negative) v = -v;
    if (v < INT_MIN || v > INT_MAX) return false;
    value = static_cast<int>(v);
    return true;
}

bool ScanHex(const std::wstring& text, uint32_t& value) {
    const SignedHead head(text);
    const char* first = head.first;
    const char* last = head.last;
    const bool negative = head.negative;
    // The 0x prefix is skipped only when a hex digit follows it, so "0x" alone reads as 0 from its
    // leading zero.
    if (last - first > 2 && first[0] == '0' && (first[1] == 'x' || first[1] == 'X')) {
        const char c = first[2];
        if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')) first += 2;
    }
    uint32_t v = 0;
    const auto r = std::from_chars(first, last, v, 16);
    if (r.ec != std::errc()) return false;
    // A negative number wraps modulo 2^32, e.g. "-1" gives 0xffffffff.
    value = negative ? 0u - v : v;
    return true;
}

std::wstring FindText(CXmlNode* node, const std::wstring& tag) {
    std::wstring text;
    if (node != nullptr) node->FindData(tag, &text);
    return text;
}

void ReadReal(CXmlNode* node, const std::wstring& tag, double& field) {
    // The bool result is dropped: a failed read shows only as the field keeping its old value.
    ScanReal(FindText(node, tag), field);
}

void ReadInt(CXmlNode* node, const std::wstring& tag, int& field) {
    ScanInt(FindText(node, tag), field);
}

void ReadHex(CXmlNode* node, const std::wstring& tag, uint32_t& field) {
    ScanHex(FindText(node, tag), field);
}

std::vector<std::wstring> FindItems(CXmlNode* node, const std::wstring& tag) {
    std::vector<std::wstring> items;
    if (node != nullptr) node->FindData(tag, &items);
    return items;
}

void ItemReal(const std::vector<std::wstring>& items, size_t i, double& field) {
    if (i < items.size()) ScanReal(items[i], field);
}

void ItemFlag(const std::vector<std::wstring>& items, size_t i, bool& flag) {
    int v = 0;
    if (i < items.size() && ScanInt(items[i], v)) flag = v == 1;
}

}  // namespace TerrainXml
