/*
 * Parses and formats numbers with std::from_chars and std::to_chars, which ignore the locale.
 * LeadingDouble and LeadingInt convert the longest numeric prefix that NumberPrefix builds and
 * saturate on overflow. ReadNumberText accepts only a whole text. FormatDoubleExp splits a value
 * into mantissa and exponent and prints the mantissa through FormatFixed. GetMbcsLength measures
 * CP932 bytes with the platform encoder.
 */
#include "stage/controls/NumberText.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <string>

#include "core/base/NumericValues.h"
#include "platform/TextEncoding.h"

namespace {

bool NumberTextIsBlank(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\n' || c == L'\r' || c == L'\v' || c == L'\f';
}

bool NumberTextIsDigit(wchar_t c) {
    return c >= L'0' && c <= L'9';
}

// The longest prefix that reads as a decimal number: sign, digits, point, digits, exponent.
std::string NumberPrefix(const std::wstring& text, bool allowFraction) {
    size_t i = 0;
    while (i < text.size() && NumberTextIsBlank(text[i]))
        ++i;
    std::string s;
    // The sign is kept in s; callers strip it before from_chars and apply it afterwards.
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) s += static_cast<char>(text[i++]);
    size_t digits = 0;
    while (i < text.size() && NumberTextIsDigit(text[i])) {
        s += static_cast<char>(text[i++]);
        ++digits;
    }
    if (allowFraction && i < text.size() && text[i] == L'.') {
        s += '.';
        ++i;
        while (i < text.size() && NumberTextIsDigit(text[i])) {
            s += static_cast<char>(text[i++]);
            ++digits;
        }
    }
    // A sign or point alone, such as "-" or ".", has no digits and gives an empty prefix, which
    // callers read as 0.
    if (digits == 0) return std::string();
    // An exponent is appended only when it has digits, so "2e" or "2e+" reads as 2.
    if (allowFraction && i < text.size() && (text[i] == L'e' || text[i] == L'E')) {
        size_t j = i + 1;
        std::string e = "e";
        if (j < text.size() && (text[j] == L'+' || text[j] == L'-')) e += static_cast<char>(text[j++]);
        size_t expDigits = 0;
        while (j < text.size() && NumberTextIsDigit(text[j])) {
            e += static_cast<char>(text[j++]);
            ++expDigits;
        }
        if (expDigits > 0) s += e;
    }
    return s;
}

// Copies each character's value; it is used only on to_chars output, which is ASCII.
std::wstring Widen(const std::string& s) {
    return std::wstring(s.begin(), s.end());
}

}  // namespace

double LeadingDouble(const std::wstring& text) {
    std::string s = NumberPrefix(text, true);
    if (s.empty()) return 0.0;
    const bool negative = s[0] == '-';
    // Stripping the sign lets "+5" parse, which from_chars alone would reject.
    const char* first = s.data() + ((s[0] == '-' || s[0] == '+') ? 1 : 0);
    double v = 0.0;
    auto r = std::from_chars(first, s.data() + s.size(), v, std::chars_format::general);
    if (r.ec == std::errc::result_out_of_range) v = HUGE_VAL;
    return negative ? -v : v;
}

int LeadingInt(const std::wstring& text) {
    std::string s = NumberPrefix(text, false);
    if (s.empty()) return 0;
    const bool negative = s[0] == '-';
    const char* first = s.data() + ((s[0] == '-' || s[0] == '+') ? 1 : 0);
    unsigned long long v = 0;
    auto r = std::from_chars(first, s.data() + s.size(), v, 10);
    // Magnitudes are clamped to 2147483648 so that the negative case can reach INT_MIN exactly:
    // "-2147483648" gives INT_MIN, while "2147483648" gives INT_MAX.
    if (r.ec == std::errc::result_out_of_range || v > 2147483648ULL) v = 2147483648ULL;
    if (negative) return v >= 2147483648ULL ? INT_MIN : -static_cast<int>(v);
    return v > static_cast<unsigned long long>(INT_MAX) ? INT_MAX : static_cast<int>(v);
}

std::wstring FormatFixed(double value, int decimals) {
    return FixedToStr(value, decimals);
}

// The value is printed as d.dddddde±XX, then the mantissa is read back and reprinted with
// decimals. E.g. 0.35 gives 3.500000e-01, so exponent -1 and, with 3 decimals, "3.500E-1".
// Infinite values and NaN give an empty text.
std::wstring FormatDoubleExp(int decimals, double value) {
    if (value == UNDEF_VALUE) return std::wstring();
    if (!std::isfinite(value)) return std::wstring();
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof(buf), value, std::chars_format::scientific, 6);
    if (r.ec != std::errc()) return std::wstring();
    const std::string s(buf, r.ptr);
    const size_t e = s.find('e');
    if (e == std::string::npos) return std::wstring();
    double mantissa = 0.0;
    const std::string m = s.substr(0, e);
    const char* first = m.data() + (m[0] == '-' ? 1 : 0);
    auto mr = std::from_chars(first, m.data() + m.size(), mantissa);
    if (mr.ec != std::errc() || mr.ptr != m.data() + m.size()) return std::wstring();
    if (m[0] == '-') mantissa = -mantissa;
    const int exponent = LeadingInt(Widen(s.substr(e + 1)));
    std::wstring out = FormatFixed(mantissa, decimals) + L"E";
    // to_wstring adds no plus sign or leading zeros, so only the sign is added here, giving "+5"
    // or "-11".
    if (exponent >= 0) out += L"+";
    return out + std::to_wstring(exponent);
}

bool ReadNumberText(const std::wstring& text, double& value) {
    std::string s;
    // Blanks are dropped anywhere in the text, so "1 000" reads 1000; any non-ASCII character
    // fails at once.
    for (wchar_t c : text) {
        if (NumberTextIsBlank(c)) continue;
        if (c > 0x7F) return false;
        s += static_cast<char>(c);
    }
    if (s.empty()) return false;
    // A leading "+" is skipped because from_chars rejects it. It is kept for "+-5" and for a lone
    // "+", so both of those fail.
    const char* first = s.data() + (s[0] == '+' && s.size() > 1 && s[1] != '-' ? 1 : 0);
    double v = 0.0;
    const auto r = std::from_chars(first, s.data() + s.size(), v, std::chars_format::general);
    // The whole text must convert to a finite value, so "12abc" and "1e999" fail; value is written
    // only on success.
    if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) return false;
    value = v;
    return true;
}

// The whole text is converted first. Only when that fails is each character converted alone, and
// any character that still fails counts 1 byte.
int GetMbcsLength(const std::wstring& text) {
    if (auto bytes = WideToCp932(text)) return static_cast<int>(bytes->size());
    int n = 0;
    for (wchar_t c : text) {
        auto one = WideToCp932(std::wstring(1, c));
        n += one ? static_cast<int>(one->size()) : 1;
    }
    return n;
}
