/*
 * Checks that SplitTabText breaks wide text into lines at CR, LF or CRLF and each line into fields
 * at tabs, giving one vector of fields per line. A final line ending adds no empty line after it,
 * a lone ending gives one empty line, and n tabs give n + 1 fields. Damaged input with nulls, lone
 * surrogates and very long runs must still split into the expected counts.
 */
#include <gtest/gtest.h>

#include "stage/controls/TabText.h"

namespace tabtexttest {

using Lines = std::vector<std::vector<std::wstring>>;

TEST(TabText, SplitsFieldsAndLinesOfAnyEnding) {
    EXPECT_EQ(SplitTabText(L"1\t2\r\n3\t4\r\n"), (Lines{{L"1", L"2"}, {L"3", L"4"}}));
    EXPECT_EQ(SplitTabText(L"1\t2\n3"), (Lines{{L"1", L"2"}, {L"3"}}));
    EXPECT_EQ(SplitTabText(L"a\rb"), (Lines{{L"a"}, {L"b"}}));
    EXPECT_EQ(SplitTabText(L""), Lines{});
    EXPECT_EQ(SplitTabText(L"\n"), (Lines{{L""}}));
    EXPECT_EQ(SplitTabText(L"\t"), (Lines{{L"", L""}}));
    // Two tabs give three fields on the first line; the second "\n" ends an empty line, and
    // nothing follows it, so only two lines.
    EXPECT_EQ(SplitTabText(L"x\t\t\n\n"), (Lines{{L"x", L"", L""}, {L""}}));
}

TEST(TabText, DamagedTextsSplitWithoutHarm) {
    // Stray controls, lone surrogates, nulls and very long fields copied from other programs.
    const std::wstring damaged[] = {
        std::wstring(L"\r\r\n\n\r", 5),
        std::wstring(L"1\0002\t3", 5),
        std::wstring(1, static_cast<wchar_t>(0xD800)) + L"\t" + std::wstring(1, static_cast<wchar_t>(0xDFFF)),
        std::wstring(100000, L'9') + L"\t",
        std::wstring(5000, L'\t'),
    };
    size_t lines = 0;
    for (const std::wstring& t : damaged)
        lines += SplitTabText(t).size();
    // The first text gives 4 lines: \r, \r\n, \n and \r each end one empty line, and the final
    // ending adds none. Each other text has no line ending and so gives 1 line, since a null or a
    // surrogate is not a separator.
    EXPECT_EQ(lines, 4u + 1u + 1u + 1u + 1u);
    // 5000 tabs separate 5001 empty fields on the single line.
    EXPECT_EQ(SplitTabText(std::wstring(5000, L'\t'))[0].size(), 5001u);
}

}  // namespace tabtexttest
