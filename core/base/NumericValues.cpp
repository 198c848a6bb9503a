/*
 * Implements the shared numeric conventions: tolerant clamping, rounding to a pitch, and
 * conversion between doubles and displayed text without the C locale. Output goes through
 * WriteFixed or FormatExp over std::to_chars. Input goes through TrimToAscii and then ParseDouble
 * or StrToInt over std::from_chars. The undefined value passes through rounding unchanged, is
 * written as empty text, and is returned when text does not parse. The exponent forms split
 * six-digit scientific text at 'e' and treat the mantissa and the exponent separately.
 */
#include "core/base/NumericValues.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

bool IsNearZero(double x, double tolerance) {
    return std::fabs(x) < tolerance;
}

double ClampRange(double a, double b, double x) {
    const double lo = a < b ? a : b;
    const double hi = a < b ? b : a;
    // Values outside by no more than RANGE_TOLERANCE are returned as they are, not snapped: with a
    // = 2 and b = 1, x = 2 + 1e-14 comes back unchanged.
    if (lo - x > RANGE_TOLERANCE) return lo;
    if (x - hi > RANGE_TOLERANCE) return hi;
    return x;
}

double PercentToRate(double x) {
    // The undefined value is not divided, so it stays recognisable.
    return IsValidValue(x) ? x / 100.0 : x;
}

namespace {
double RoundPitchCore(double x, double pitch) {
    // A zero or negative pitch rounds to whole units.
    if (pitch <= 0.0) pitch = 1.0;
    // This order of operations is part of the results: 1.0005 at 0.001 gives 1.001.
    const double q = (x * (10.0 / pitch) + 5.0) / 10.0;
    // Halves round toward +∞: x = -2.36 at pitch 0.1 gives (-236 + 5) / 10 = -23.1, floor -24,
    // result -2.4.
    return std::floor(q) * pitch;
}
}  // namespace

double RoundPitch(double x, double pitch) {
    // Zero and the undefined marker are returned exactly, unrounded.
    if (x == 0.0 || x == UNDEF_VALUE) return x;
    return RoundPitchCore(x, pitch);
}

double RoundPitchEps(double x, double pitch) {
    // The 1e-9 nudge lets a value a hair below a half step round up.
    const double y = x + 1e-9;
    if (y == 0.0 || y == UNDEF_VALUE) return y;
    return RoundPitchCore(y, pitch);
}

double DecimalStep(int decimals) {
    static const double steps[8] = {1.0, 0.1, 0.01, 0.001, 0.0001, 0.00001, 1e-6, 1e-7};
    // A count of 0 also falls through to 1.0.
    if (decimals >= 1 && decimals <= 7) return steps[decimals];
    return 1.0;
}

char* WriteFixed(char* first, char* last, double value, int decimals) {
    if (decimals < 0) decimals = 0;
    const auto r = std::to_chars(first, last, value, std::chars_format::fixed, decimals);
    // Text that does not fit leaves an empty result.
    if (r.ec != std::errc()) return first;
    // "-0.000" is a zero that was negative or rounded to zero from below: shown without the sign.
    if (*first == '-' && std::all_of(first + 1, r.ptr, [](char c) { return c == '0' || c == '.'; })) {
        // The digits slide one place left over the sign, so "-0.00" becomes "0.00" and the end
        // moves back by one.
        std::copy(first + 1, r.ptr, first);
        return r.ptr - 1;
    }
    return r.ptr;
}

std::wstring FixedToStr(double value, int decimals) {
    // Fixed notation of large magnitudes needs room: 1e300 has more than 300 integer digits.
    char buf[400];
    char* end = WriteFixed(buf, buf + sizeof(buf), value, decimals);
    return std::wstring(buf, end);
}

namespace {
std::wstring Widen(const char* begin, const char* end) {
    return std::wstring(begin, end);
}

// printf-style "%.Nf" / "%.Ne" without the C locale.
std::string FormatFixed(double value, int decimals) {
    char buf[400];
    char* end = WriteFixed(buf, buf + sizeof(buf), value, decimals);
    return std::string(buf, end);
}
std::string FormatExp(double value, int decimals) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof(buf), value, std::chars_format::scientific, decimals);
    if (r.ec != std::errc()) return std::string();
    return std::string(buf, r.ptr);
}

// Narrow ASCII copy of a wide text trimmed of U+0020 at both ends; false for other characters.
bool TrimToAscii(const std::wstring& text, std::string& out) {
    size_t b = 0;
    size_t e = text.size();
    while (b < e && text[b] == L' ')
        ++b;
    while (e > b && text[e - 1] == L' ')
        --e;
    out.clear();
    for (size_t i = b; i < e; ++i) {
        // NUL, negative and non-ASCII characters reject the whole text.
        if (text[i] <= 0 || text[i] > 127) return false;
        out += static_cast<char>(text[i]);
    }
    return true;
}

// Parses a whole decimal number; only finite values count (no nan, inf or hexadecimal).
bool ParseDouble(const std::wstring& text, double& value) {
    std::string s;
    if (!TrimToAscii(text, s) || s.empty()) return false;
    const char* first = s.data();
    const char* last = s.data() + s.size();
    bool negative = false;
    // from_chars takes no '+', so the sign is stripped by hand; "+-1" and "--1" fail here.
    if (*first == '+' || *first == '-') {
        negative = *first == '-';
        ++first;
        if (first == last || *first == '+' || *first == '-') return false;
    }
    // The first character must be a digit or '.', which keeps out "inf" and "nan".
    if (!((*first >= '0' && *first <= '9') || *first == '.')) return false;
    double v = 0.0;
    auto r = std::from_chars(first, last, v, std::chars_format::general);
    // The whole text must be consumed; "1e400" is out of range and fails.
    if (r.ec != std::errc() || r.ptr != last || !std::isfinite(v)) return false;
    value = negative ? -v : v;
    return true;
}
}  // namespace

std::wstring DoubleToStr(double value, int decimals) {
    if (value == UNDEF_VALUE) return std::wstring();
    return FixedToStr(value, std::clamp(decimals, 0, 7));
}

std::wstring DoubleToExpStr(double value) {
    if (value == UNDEF_VALUE) return std::wstring();
    std::string s = FormatExp(value, 6);
    size_t e = s.find('e');
    if (e == std::string::npos) return std::wstring();
    double m = 0.0;
    if (!ParseDouble(std::wstring(s.begin(), s.begin() + static_cast<long>(e)), m)) return std::wstring();
    // For 12345.678 the text "1.234568e+04" gives the mantissa "1.235" and exponent 4, so the
    // result is "1.235E+4".
    std::string mant = FormatFixed(m, 3);
    int k = StrToInt(std::wstring(s.begin() + static_cast<long>(e) + 1, s.end()), UNDEF_INT);
    std::string exp = std::to_string(k);
    if (k >= 0) exp.insert(exp.begin(), '+');
    std::string out = mant + "E" + exp;
    return Widen(out.data(), out.data() + out.size());
}

std::wstring IntToStr(int value) {
    if (value == UNDEF_INT) return std::wstring();
    std::string s = std::to_string(value);
    return Widen(s.data(), s.data() + s.size());
}

double StrToDouble(const std::wstring& text, int decimals) {
    double v = 0.0;
    if (!ParseDouble(text, v)) return UNDEF_VALUE;
    // -1 means no rounding.
    if (decimals == -1) return v;
    return RoundPitch(v, DecimalStep(decimals));
}

double StrToDoubleExp(const std::wstring& text, int decimals) {
    const double v = StrToDouble(text, -1);
    if (v == UNDEF_VALUE) return UNDEF_VALUE;
    const double step = DecimalStep(decimals);
    std::string s = FormatExp(v, 6);
    size_t e = s.find('e');
    // Without an exponent the value is rounded directly.
    if (e == std::string::npos) return RoundPitch(v, step);
    const double m = StrToDouble(std::wstring(s.begin(), s.begin() + static_cast<long>(e)), -1);
    const int k = StrToInt(std::wstring(s.begin() + static_cast<long>(e) + 1, s.end()), UNDEF_INT);
    if (m == UNDEF_VALUE || k == UNDEF_INT) return UNDEF_VALUE;
    // Power of ten by repeated squaring, as the shown values were computed.
    double p = 1.0;
    double power = 10.0;
    unsigned int n = static_cast<unsigned int>(k < 0 ? -static_cast<long long>(k) : k);
    while (n != 0) {
        if (n & 1u) p *= power;
        power *= power;
        n >>= 1;
    }
    if (k < 0) p = 1.0 / p;
    // "12345.678" at 2 decimals: mantissa 1.234568 rounds to 1.23, and p = 10⁴ gives 12300.
    return p * RoundPitch(m, step);
}

int StrToInt(const std::wstring& text, int fallback) {
    std::string s;
    if (!TrimToAscii(text, s) || s.empty()) return fallback;
    const char* first = s.data();
    const char* last = s.data() + s.size();
    // from_chars takes a '-' for signed types but no '+', so '+' is stripped here.
    if (*first == '+') {
        ++first;
        if (first == last || *first == '-' || *first == '+') return fallback;
    }
    long long v = 0;
    auto r = std::from_chars(first, last, v, 10);
    if (r.ec != std::errc() || r.ptr != last) return fallback;
    // Parsing into long long lets "3000000000" return the fallback instead of wrapping.
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return fallback;
    return static_cast<int>(v);
}
