/*
 * Checks conversions between wide strings and CP932, UTF-8 and UTF-16: round trips keep the text,
 * CP932 conversion yields no value for what it cannot map, and UTF-8 decoding puts U+FFFD in place
 * of bad bytes.
 */
#include <gtest/gtest.h>

#include "platform/TextEncoding.h"

namespace textencodingtest {

TEST(TextEncoding, Cp932RoundTrip) {
    const std::wstring text = L"ため池 ＭＳ ゴシック ～ ① \\ ~ ｱ 髙";
    auto bytes = WideToCp932(text);
    ASSERT_TRUE(bytes.has_value());
    auto back = Cp932ToWide(*bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, text);
    // Backslash and tilde stay single ASCII bytes in CP932.
    EXPECT_EQ(*WideToCp932(L"\\~"), "\\~");
    // The fullwidth tilde takes its own double-byte code, apart from the ASCII tilde.
    EXPECT_EQ(*WideToCp932(L"～"), "\x81\x60");
}

TEST(TextEncoding, Cp932RejectsWhatItCannotHold) {
    EXPECT_FALSE(WideToCp932(L"😀").has_value());
    EXPECT_FALSE(Cp932ToWide("\x81").has_value());      // truncated double-byte character
    EXPECT_FALSE(Cp932ToWide("\x81\x20").has_value());  // invalid trail byte
    EXPECT_EQ(*Cp932ToWide(""), L"");
}

TEST(TextEncoding, Utf8AndUtf16) {
    const std::wstring text = L"堤体/𠮷/abc";
    EXPECT_EQ(Utf8ToWide(WideToUtf8(text)), text);
    EXPECT_EQ(Utf16ToWide(WideToUtf16(text)), text);
    // A character beyond the BMP becomes a surrogate pair, so two units.
    EXPECT_EQ(WideToUtf16(L"𠮷").size(), 2u);
    EXPECT_EQ(Utf8ToWide("a\xFF"
                         "b"),
              L"a\xFFFD"
              L"b");
    // A cut-off sequence yields one replacement for each leftover byte.
    EXPECT_EQ(Utf8ToWide("\xE3\x81"), L"\xFFFD\xFFFD");
}

}  // namespace textencodingtest
