/*
 * Converts between wide strings and byte encodings. CP932 goes through iconv with UTF-32LE as the
 * intermediate form, and anything that cannot be mapped exactly is rejected. The UTF-8 and UTF-16
 * converters are written by hand and never fail. The UTF-8 pair turns out-of-range, surrogate or
 * malformed values into U+FFFD. The UTF-16 pair builds and joins surrogate pairs and passes lone
 * surrogates through.
 */
#include "platform/TextEncoding.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace {

// iconv between two encodings; nullopt on any invalid or unconvertible sequence.
std::optional<std::string> Convert(const char* to, const char* from, const char* data, size_t size) {
    // An encoding name iconv does not know is reported just like bad input.
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out;
    // Four output bytes per input byte plus slack; E2BIG doubles it, so 10 input bytes start with
    // 56 and may grow to 112.
    out.resize(size * 4 + 16);
    char* in = const_cast<char*>(data);
    size_t inLeft = size;
    size_t done = 0;
    bool ok = true;
    while (inLeft > 0) {
        char* dst = out.data() + done;
        size_t outLeft = out.size() - done;
        // iconv advances in, inLeft, dst and outLeft in place, so after E2BIG the loop resumes
        // where it stopped; dst and done are recomputed because a resize may move the buffer.
        size_t r = iconv(cd, &in, &inLeft, &dst, &outLeft);
        done = out.size() - outLeft;
        if (r == static_cast<size_t>(-1)) {
            if (errno == E2BIG) {
                out.resize(out.size() * 2);
                continue;
            }
            // Any other error (an invalid or truncated sequence) ends the conversion.
            ok = false;
            break;
        }
        if (r > 0) {  // irreversible conversions count as failures
            ok = false;
            break;
        }
    }
    if (ok) {
        char* dst = out.data() + done;
        size_t outLeft = out.size() - done;
        // The call with no input writes any closing shift sequence the target encoding needs.
        if (iconv(cd, nullptr, nullptr, &dst, &outLeft) == static_cast<size_t>(-1)) ok = false;
        done = out.size() - outLeft;
    }
    iconv_close(cd);
    if (!ok) return std::nullopt;
    // Trims the buffer to the bytes actually produced.
    out.resize(done);
    return out;
}

}  // namespace

std::optional<std::string> WideToCp932(const std::wstring& text) {
    // Empty text returns at once; otherwise each wchar_t becomes one 32-bit unit, four bytes each.
    if (text.empty()) return std::string();
    std::u32string u32(text.begin(), text.end());
    return Convert("CP932", "UTF-32LE", reinterpret_cast<const char*>(u32.data()), u32.size() * 4);
}

std::optional<std::wstring> Cp932ToWide(const std::string& bytes) {
    if (bytes.empty()) return std::wstring();
    auto r = Convert("UTF-32LE", "CP932", bytes.data(), bytes.size());
    // Bytes that do not divide into 4-byte units cannot be whole UTF-32 characters, so they are
    // refused.
    if (!r || r->size() % 4 != 0) return std::nullopt;
    std::wstring out(r->size() / 4, L'\0');
    for (size_t i = 0; i < out.size(); ++i) {
        uint32_t c;
        // memcpy reads each unit because the string's bytes need not be aligned for uint32_t.
        std::memcpy(&c, r->data() + i * 4, 4);
        out[i] = static_cast<wchar_t>(c);
    }
    return out;
}

std::string WideToUtf8(const std::wstring& text) {
    std::string out;
    out.reserve(text.size());
    for (wchar_t wc : text) {
        uint32_t c = static_cast<uint32_t>(wc);
        // Values beyond U+10FFFF and surrogates have no UTF-8 form and become U+FFFD.
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            // Two bytes for U+0080 to U+07FF: U+00E9 gives C3 A9, that is 0xC0 | 0x03 and 0x80 |
            // 0x29.
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            // Three bytes up to U+FFFF: U+3042 gives E3 81 82.
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::wstring Utf8ToWide(const std::string& bytes) {
    std::wstring out;
    out.reserve(bytes.size());
    size_t i = 0;
    const size_t n = bytes.size();
    auto byte = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
    while (i < n) {
        unsigned char b = byte(i);
        // Starts as a one-byte U+FFFD, which a stray continuation byte or an F8 to FF lead keeps.
        uint32_t c = 0xFFFD;
        size_t len = 1;
        if (b < 0x80) {
            c = b;
        } else if ((b & 0xE0) == 0xC0) {
            len = 2;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4;
        }
        if (len > 1) {
            bool ok = i + len <= n;
            // 0x7F >> len keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three, 0x07
            // for four.
            uint32_t v = b & (0x7F >> len);
            for (size_t k = 1; ok && k < len; ++k) {
                if ((byte(i + k) & 0xC0) != 0x80)
                    ok = false;
                else
                    v = (v << 6) | (byte(i + k) & 0x3F);
            }
            // Values below the smallest for their length are overlong: C0 80 would decode to 0,
            // below 0x80, so it yields U+FFFD and the stray 80 yields a second one.
            static const uint32_t minimum[5] = {0, 0, 0x80, 0x800, 0x10000};
            if (ok && v >= minimum[len] && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF)) {
                c = v;
            } else {
                // Only the lead byte is consumed on failure, so decoding resumes at the next byte
                // and a truncated sequence costs one U+FFFD per byte.
                len = 1;
                c = 0xFFFD;
            }
        }
        out += static_cast<wchar_t>(c);
        i += len;
    }
    return out;
}

std::u16string WideToUtf16(const std::wstring& text) {
    std::u16string out;
    out.reserve(text.size());
    for (wchar_t wc : text) {
        uint32_t c = static_cast<uint32_t>(wc);
        // U+1F600 minus 0x10000 is 0xF600, giving D83D from its top 10 bits (0x3D) and DE00 from
        // its low 10 bits (0x200).
        if (c >= 0x10000 && c <= 0x10FFFF) {
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 | (c >> 10));
            out += static_cast<char16_t>(0xDC00 | (c & 0x3FF));
        } else {
            // Lone surrogates and other values below U+10000 pass unchanged; only values beyond
            // U+10FFFF become U+FFFD.
            out += static_cast<char16_t>(c > 0x10FFFF ? 0xFFFD : c);
        }
    }
    return out;
}

std::wstring Utf16ToWide(const std::u16string& units) {
    std::wstring out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); ++i) {
        uint32_t c = units[i];
        // A high surrogate is joined only when a low one follows; any other unit, unpaired
        // surrogates included, is stored as it stands.
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        out += static_cast<wchar_t>(c);
    }
    return out;
}
