/*
 * Covers the number helpers the controls share: reading the numeric start of a string and ignoring
 * the rest, with integers clamped to the int range; fixed and exponent formatting; and counting
 * the CP932 bytes of a wide string.
 */
#include <gtest/gtest.h>

#include <climits>

#include "core/base/NumericValues.h"
#include "stage/controls/NumberText.h"

namespace numbertexttest {

TEST(NumberText, LeadingDoubleReadsTheNumericStartLikeAtof) {
    struct Case {
        const wchar_t* text;
        double value;
    } cases[] = {
        {L"2.5", 2.5},   {L"  -1.25abc", -1.25}, {L"abc", 0.0}, {L"-", 0.0},       {L".5", 0.5},
        {L"1e-5", 1e-5}, {L"3E2x", 300.0},       {L"7e", 7.0},  {L"1,234", 1.0},   {L"", 0.0},
        {L"+4", 4.0},    {L"5.", 5.0},           {L"-.", 0.0},  {L"12.5.3", 12.5},
    };
    // A comma ends the number, so 1,234 reads as 1. An exponent marker with no digits, as in 7e,
    // is dropped and the mantissa kept.
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(LeadingDouble(c.text), c.value) << std::wstring(c.text).size();
}

TEST(NumberText, LeadingIntReadsDigitsAndSaturates) {
    EXPECT_EQ(LeadingInt(L"1234"), 1234);
    EXPECT_EQ(LeadingInt(L" -17x"), -17);
    EXPECT_EQ(LeadingInt(L"2.9"), 2);
    EXPECT_EQ(LeadingInt(L"x"), 0);
    // Values past the int range clamp to INT_MAX or INT_MIN instead of wrapping, and INT_MIN
    // itself is read exactly.
    EXPECT_EQ(LeadingInt(L"99999999999"), INT_MAX);
    EXPECT_EQ(LeadingInt(L"-99999999999"), INT_MIN);
    EXPECT_EQ(LeadingInt(L"-2147483648"), INT_MIN);
}

TEST(NumberText, FormatFixedRoundsLikePrintf) {
    EXPECT_EQ(FormatFixed(1.5, 3), L"1.500");
    EXPECT_EQ(FormatFixed(2.0005, 0), L"2");
    EXPECT_EQ(FormatFixed(-0.125, 2), L"-0.12");  // binary 0.125 ties to even, as printf
    // A negative decimal count acts as 0.
    EXPECT_EQ(FormatFixed(3.14159, -2), L"3");
    // A zero shows without a minus sign, as everywhere a number is shown.
    EXPECT_EQ(FormatFixed(-0.0, 3), L"0.000");
    EXPECT_EQ(FormatFixed(-0.0001, 3), L"0.000");
}

TEST(NumberText, FormatDoubleExpAsPermeabilitiesShow) {
    // The mantissa is scaled to 1..10 and printed with the given decimals, and the exponent with
    // an explicit sign and no padding: 0.00001 becomes 1.000E-5.
    EXPECT_EQ(FormatDoubleExp(3, 0.00001), L"1.000E-5");
    EXPECT_EQ(FormatDoubleExp(3, 3.0), L"3.000E+0");
    EXPECT_EQ(FormatDoubleExp(3, 0.35), L"3.500E-1");
    EXPECT_EQ(FormatDoubleExp(2, 1.25e7), L"1.25E+7");
    EXPECT_EQ(FormatDoubleExp(3, -4.5e-8), L"-4.500E-8");
    // Rounded after the split: the mantissa may reach 10.
    EXPECT_EQ(FormatDoubleExp(3, 9.9996e-5), L"10.000E-5");
    EXPECT_EQ(FormatDoubleExp(-1, 2.5e-3), L"2E-3");
    // The undefined value prints as empty text, while zero still gets the exponent +0.
    EXPECT_EQ(FormatDoubleExp(3, UNDEF_VALUE), L"");
    EXPECT_EQ(FormatDoubleExp(3, 0.0), L"0.000E+0");
}

TEST(NumberText, MbcsLengthCountsCp932Bytes) {
    EXPECT_EQ(GetMbcsLength(L""), 0);
    EXPECT_EQ(GetMbcsLength(L"abc"), 3);
    EXPECT_EQ(GetMbcsLength(L"地層"), 4);
    EXPECT_EQ(GetMbcsLength(L"ｱ"), 1);  // half-width katakana is one byte
    EXPECT_EQ(GetMbcsLength(L"A地"), 3);
    // A character without a CP932 form counts as its one-byte stand-in.
    EXPECT_EQ(GetMbcsLength(L"a\u00e9b"), 3);
}

}  // namespace numbertexttest
