/*
 * Pins down the rules behind the numeric edit: which typed characters pass in each mode, how many
 * CP932 bytes of room are left, how a finished entry is checked for range and decimals, and the
 * message for each check result. As the case tables show, mode 0 accepts anything, mode 1 takes
 * signed integers and mode 2 signed decimals.
 */
#include <gtest/gtest.h>

#include "core/base/NumericValues.h"
#include "stage/controls/ExpEditRules.h"

namespace expeditrulestest {

TEST(ExpEditRules, TypedCharacterFilterByMode) {
    // Each case gives the text before typing, where the caret or selection starts and what is
    // selected. A minus or a point is judged against the text that would remain once the selection
    // is replaced.
    struct Case {
        int mode;
        wchar_t c;
        const wchar_t* text;
        int selStart;
        const wchar_t* selection;
        bool passes;
    } cases[] = {
        {0, L'x', L"", 0, L"", true},       {1, L'5', L"12", 2, L"", true},
        {1, L'a', L"12", 2, L"", false},    {1, L'.', L"12", 2, L"", false},
        {1, L'-', L"12", 0, L"", true},     {1, L'-', L"12", 1, L"", false},   // only at the start
        {1, L'-', L"-12", 0, L"", false},                                      // only once
        {2, L'.', L"1", 1, L"", true},      {2, L'.', L"1.5", 3, L"", false},  // a second point
        {2, L'.', L"1.5", 1, L".", true},                                      // replaces the point
        {2, L'x', L"1.5", 0, L"1.5", true},  // anything replaces a selection holding the point
        {2, L'-', L"1.5", 0, L"", true},    {2, L'e', L"1.5", 3, L"", false},
    };
    // The character is printed as its code and the text by its length, so a failing case can be
    // identified without writing wide strings to the stream.
    for (const Case& c : cases)
        EXPECT_EQ(ExpEditAcceptsChar(c.mode, c.c, c.text, c.selStart, c.selection), c.passes)
            << c.mode << " " << static_cast<int>(c.c) << " " << std::wstring(c.text).size();
}

TEST(ExpEditRules, RoomCountsCp932BytesOfTextAndSelection) {
    // Room is the limit minus the CP932 bytes of the text, plus those of the selection that typing
    // replaces. For example, 10 - 6 = 4 for three two-byte characters, 6 - 6 + 2 = 2 when one of
    // them is selected, and 2 - 2 = 0.
    EXPECT_EQ(ExpEditRoom(10, L"abc", L""), 7);
    EXPECT_EQ(ExpEditRoom(10, L"地層名", L""), 4);
    EXPECT_EQ(ExpEditRoom(6, L"地層名", L"名"), 2);
    EXPECT_EQ(ExpEditRoom(2, L"ab", L""), 0);
}

TEST(ExpEditRules, ValidationOfFinishedEntries) {
    // An UNDEF_VALUE bound sets no limit on that side, so any well-formed number passes the range
    // part of the check.
    const double u = UNDEF_VALUE;
    struct Case {
        int mode;
        const wchar_t* text;
        double lo, hi;
        int decimals;
        ExpEditCheck result;
    } cases[] = {
        {2, L"2.5", u, u, 3, ExpEditCheck::Ok},
        {2, L"2.5000", u, u, 3, ExpEditCheck::Ok},  // trailing zeros pass
        {2, L"2.5001", u, u, 3, ExpEditCheck::TooManyDecimals},
        {2, L"-", 0, 1, 3, ExpEditCheck::Ok},  // reads as 0
        {2, L"-", 1, 2, 3, ExpEditCheck::OutOfRange},
        {2, L"1.2", 0, 1, 3, ExpEditCheck::OutOfRange},
        {2, L"1", 0, 1, 3, ExpEditCheck::Ok},  // bounds are inclusive
        {2, L"0", 0, 1, 3, ExpEditCheck::Ok},
        {2, L"1.2.3", u, u, 3, ExpEditCheck::NotNumber},
        {2, L"1-", u, u, 3, ExpEditCheck::NotNumber},
        {2, L"1e5", u, u, 3, ExpEditCheck::NotNumber},
        {2, L"", 5, 6, 3, ExpEditCheck::Ok},  // empty always passes
        {2, L"3.", u, u, 0, ExpEditCheck::Ok},
        {2, L"3.0", u, u, 0, ExpEditCheck::Ok},
        {2, L"3.1", u, u, 0, ExpEditCheck::TooManyDecimals},
        {1, L"12", 1, 99, 0, ExpEditCheck::Ok},
        {1, L"100", 1, 99, 0, ExpEditCheck::OutOfRange},
        {1, L"1.5", 1, 99, 0, ExpEditCheck::NotNumber},
        {1, L"-3", -5, 0, 0, ExpEditCheck::Ok},
        {0, L"anything", 1, 2, 0, ExpEditCheck::Ok},
    };
    // Decimals are counted after trailing zeros are dropped, so 2.5000 with 3 allowed passes while
    // 2.5001 fails. A lone minus reads as 0 for the range check, and mode 1 refuses any point at
    // all.
    for (const Case& c : cases)
        EXPECT_EQ(ExpEditValidate(c.mode, c.text, c.lo, c.hi, c.decimals), c.result)
            << c.mode << " " << std::wstring(c.text).size();
}

// Bounds are printed with the given number of decimals (0.000 for 3, a plain 1 for 0).
// TooManyDecimals quotes the count instead of the range, and Ok has no message.
TEST(ExpEditRules, MessagesAsShownToTheUser) {
    EXPECT_EQ(ExpEditMessage(ExpEditCheck::NotNumber, 0, 1, 3),
              L"値が正しくありません。\n\n（数値を入力してください。）");
    EXPECT_EQ(ExpEditMessage(ExpEditCheck::OutOfRange, 0, 1, 3),
              L"数値が範囲外です。\n\n（0.000 ～ 1.000 までの範囲で入力してください。）");
    EXPECT_EQ(ExpEditMessage(ExpEditCheck::OutOfRange, 1, 99, 0),
              L"数値が範囲外です。\n\n（1 ～ 99 までの範囲で入力してください。）");
    EXPECT_EQ(ExpEditMessage(ExpEditCheck::TooManyDecimals, 0, 0, 2),
              L"小数桁がオーバーしています。\n\n（小数 2桁 以内で入力してください。）");
    // An unset bound is left blank rather than printed as -9e32.
    EXPECT_EQ(ExpEditMessage(ExpEditCheck::OutOfRange, 0, UNDEF_VALUE, 1),
              L"数値が範囲外です。\n\n（0.0 ～  までの範囲で入力してください。）");
    EXPECT_EQ(ExpEditMessage(ExpEditCheck::Ok, 0, 0, 0), L"");
}

}  // namespace expeditrulestest
