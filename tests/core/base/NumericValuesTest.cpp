/*
 * Tests the numeric helpers: the undefined-value sentinel and range checks, rounding to a pitch,
 * the quadratic solver, and conversion between numbers and text in fixed and exponent form. The
 * three fixed formatters must give identical text, and parsing must reject anything that is not a
 * plain decimal number with optional surrounding spaces.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>

#include "core/base/NumericValues.h"

namespace numericvaluestest {

TEST(NumericValues, UndefinedAndRanges) {
    // -9e32 is the invalid value and 9e32 is still valid. The undefined value is large enough that
    // adding 1e-9 is lost to rounding.
    EXPECT_FALSE(IsValidValue(-9e32));
    EXPECT_TRUE(IsValidValue(0.0));
    EXPECT_TRUE(IsValidValue(9e32));
    EXPECT_EQ(UNDEF_VALUE + 1e-9, UNDEF_VALUE);  // small steps leave the undefined value unchanged
    EXPECT_TRUE(IsNearZero(0.5e-9, 1e-9));
    EXPECT_FALSE(IsNearZero(1e-9, 1e-9));  // strict
    // Bounds may be given in either order. The tolerance is more than 0.5e-13 and less than 1e-12.
    EXPECT_TRUE(IsInRange(2.0, 1.0, 1.5));
    EXPECT_TRUE(IsInRange(1.0, 2.0, 2.0 + 0.5e-13));
    EXPECT_FALSE(IsInRange(1.0, 2.0, 2.0 + 1e-12));
    // With reversed bounds, 0 is still clamped to 1. A value just outside a bound but within
    // tolerance is returned unchanged.
    EXPECT_EQ(ClampRange(3.0, 1.0, 0.0), 1.0);
    EXPECT_EQ(ClampRange(1.0, 3.0, 5.0), 3.0);
    EXPECT_EQ(ClampRange(1.0, 3.0, 1.0 - 0.5e-13), 1.0 - 0.5e-13);
    EXPECT_EQ(PercentToRate(25.0), 0.25);
    EXPECT_EQ(PercentToRate(UNDEF_VALUE), UNDEF_VALUE);
}

TEST(NumericValues, RoundPitch) {
    struct Case {
        double x, pitch, expected;
    } cases[] = {
        {0.0, 0.5, 0.0},        {UNDEF_VALUE, 0.1, UNDEF_VALUE},
        {1.26, 0.0, 1.0},       {1.26, -2.0, 1.0},
        {1.0005, 0.001, 1.001}, {2.5, 1.0, 3.0},
        {-2.5, 1.0, -2.0},      {-1.5, 1.0, -1.0},
        {1.005, 0.01, 1.0},     {12.34, 0.5, 12.5},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(RoundPitch(c.x, c.pitch), c.expected) << c.x << " @ " << c.pitch;
    // 0.3 divided by 0.1 is just under 3; adding 0.5 and flooring gives 3, and 3*0.1 is a double
    // slightly above 0.3. That is why the check compares exactly with 3*0.1.
    EXPECT_EQ(RoundPitch(0.3, 0.1), 3 * 0.1);  // floor(q) times the pitch, in double arithmetic
}

TEST(NumericValues, RoundPitchEps) {
    // Unlike RoundPitch, the eps variant rounds 1.005 up to 1.01.
    EXPECT_DOUBLE_EQ(RoundPitchEps(1.005, 0.01), 1.01);
    EXPECT_EQ(RoundPitchEps(0.0, 0.001), 0.0);
    EXPECT_EQ(RoundPitchEps(UNDEF_VALUE, 0.001), UNDEF_VALUE);
    EXPECT_DOUBLE_EQ(RoundPitchEps(1.26, 0.0), 1.0);
}

TEST(NumericValues, SolveQuadratic) {
    struct Case {
        double a, b, c, r1, r2;
    } cases[] = {
        {1, -3, 2, 2, 1},
        {0, 2, -4, 2, 2},
        {1, 0, -4, 2, -2},
        {1, 2, 5, UNDEF_VALUE, UNDEF_VALUE},
        {0, 0, 5, UNDEF_VALUE, UNDEF_VALUE},
        {-1, 3, -2, 1, 2},    // root1 takes +sqrt(D): the smaller root when a < 0
        {1, 0, 1e-14, 0, 0},  // |t| below 1e-13 counts as zero
    };
    for (const auto& c : cases) {
        double r1 = 0, r2 = 0;
        SolveQuadratic(c.a, c.b, c.c, r1, r2);
        EXPECT_DOUBLE_EQ(r1, c.r1) << c.a << "," << c.b << "," << c.c;
        EXPECT_DOUBLE_EQ(r2, c.r2) << c.a << "," << c.b << "," << c.c;
    }
    // A discriminant of -5e-14 counts as zero: a double root.
    double r1 = 0, r2 = 0;
    // D = 1 - 4(0.25+1.25e-14) = -5e-14, so the root is -b/2a = -0.5.
    SolveQuadratic(1.0, 1.0, 0.25 + 1.25e-14, r1, r2);
    EXPECT_DOUBLE_EQ(r1, -0.5);
    EXPECT_DOUBLE_EQ(r2, -0.5);
}

TEST(NumericValues, NumberToText) {
    EXPECT_EQ(DoubleToStr(1.23456, 9), L"1.2345600");
    // Negative decimals drop the fraction, and the undefined value formats as empty text.
    EXPECT_EQ(DoubleToStr(12.3456, -1), L"12");
    EXPECT_EQ(DoubleToStr(UNDEF_VALUE, 3), L"");
    EXPECT_EQ(DoubleToStr(-0.5, 2), L"-0.50");
    EXPECT_EQ(DoubleToStr(1234567.891, 3), L"1234567.891");
    EXPECT_EQ(IntToStr(UNDEF_INT), L"");
    EXPECT_EQ(IntToStr(0), L"0");
    EXPECT_EQ(IntToStr(-42), L"-42");
    EXPECT_EQ(DoubleToExpStr(0.0), L"0.000E+0");
    EXPECT_EQ(DoubleToExpStr(-0.000015), L"-1.500E-5");
    EXPECT_EQ(DoubleToExpStr(123.45), L"1.234E+2");   // mantissa 1.234500 at three decimals
    // 9.9996 rounds to a mantissa of 10.000, and the exponent is left at +0.
    EXPECT_EQ(DoubleToExpStr(9.9996), L"10.000E+0");  // not normalised again
    EXPECT_EQ(DoubleToExpStr(UNDEF_VALUE), L"");
}

// A zero shows as a zero: a negative zero (a mirrored or typed -0) and a small negative value
// that rounds to zero have no minus sign; anything that shows a digit keeps it.
TEST(NumericValues, ZeroHasNoSign) {
    const struct {
        double value;
        int decimals;
        const wchar_t* text;
    } cases[] = {
        {-0.0, 3, L"0.000"},      {-0.0, 0, L"0"},    {-0.0004, 3, L"0.000"}, {-0.0005, 3, L"-0.001"},
        {-0.4, 0, L"0"},          {-0.5, 0, L"0"},    {-0.6, 0, L"-1"},       {-1e-300, 7, L"0.0000000"},
        {-25.088, 3, L"-25.088"}, {0.0, 3, L"0.000"}, {-0.01, 2, L"-0.01"},   {-100.0, 1, L"-100.0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " with " << c.decimals);
        EXPECT_EQ(FixedToStr(c.value, c.decimals), c.text);
        EXPECT_EQ(DoubleToStr(c.value, c.decimals), c.text);
        char buf[64];
        const char* end = WriteFixed(buf, buf + sizeof buf, c.value, c.decimals);
        EXPECT_EQ(std::wstring(static_cast<const char*>(buf), end), c.text);
    }
    EXPECT_EQ(DoubleToExpStr(-0.0), L"0.000E+0");
    // Too small a buffer writes nothing.
    char small[3];
    // "0.000" needs five characters, so the three-character buffer is too small and the returned
    // end equals its start.
    EXPECT_EQ(WriteFixed(small, small + sizeof small, -0.0, 3), small);
}

TEST(NumericValues, TextToNumber) {
    // The decimals argument rounds the parsed value the way RoundPitch does: 1.23456 at 3 gives
    // 1.235, 1.25 at 0 gives 1, and -1.5 at 0 gives -1. A value of -1 leaves it unrounded.
    EXPECT_DOUBLE_EQ(StrToDouble(L"  1.23456  ", 3), 1.235);
    EXPECT_EQ(StrToDouble(L"1.25", 0), 1.0);
    EXPECT_EQ(StrToDouble(L"-1.5", 0), -1.0);
    EXPECT_EQ(StrToDouble(L"1.2345678", -1), 1.2345678);
    EXPECT_EQ(StrToDouble(L"1e3", 2), 1000.0);
    EXPECT_EQ(StrToDouble(L"+2.5", -1), 2.5);
    EXPECT_EQ(StrToDouble(L".5", -1), 0.5);
    for (const wchar_t* bad :
         {L"12a", L"", L"   ", L"nan", L"inf", L"-inf", L"0x10", L"1e999", L"--1", L"1,5", L"１２", L"\t1"}) {
        EXPECT_EQ(StrToDouble(bad, 3), UNDEF_VALUE) << bad;
        EXPECT_EQ(StrToDoubleExp(bad, 3), UNDEF_VALUE) << bad;
    }
    EXPECT_EQ(StrToInt(L" 42 ", 0), 42);
    // A fraction, empty text or a value outside the 32-bit range returns the given default;
    // INT_MIN itself parses.
    EXPECT_EQ(StrToInt(L"12.5", 7), 7);
    EXPECT_EQ(StrToInt(L"", 7), 7);
    EXPECT_EQ(StrToInt(L"-2147483648", 7), INT_MIN);
    EXPECT_EQ(StrToInt(L"2147483648", 7), 7);  // outside 32-bit int
    EXPECT_EQ(StrToInt(L"99999999999", 7), 7);
    EXPECT_EQ(StrToInt(L"+5", 7), 5);
}

TEST(NumericValues, TextToNumberWithExponent) {
    // The decimals apply to the mantissa: 1.2345e-5 at 2 becomes 1.23e-5, and 1.2346E+2 at 3
    // becomes 1.235E+2, which is 123.5.
    EXPECT_NEAR(StrToDoubleExp(L"0.000012345", 2), 1.23e-5, 1e-18);
    EXPECT_DOUBLE_EQ(StrToDoubleExp(L"1.2346E+2", 3), 123.5);
    // What DoubleToExpStr shows reads back to the value computed on.
    const double q = 3.14159e-4;
    const double shown = StrToDoubleExp(DoubleToExpStr(q), 3);
    EXPECT_EQ(DoubleToExpStr(shown), L"3.142E-4");
    EXPECT_EQ(StrToDoubleExp(L"0", 3), 0.0);
}

TEST(NumericValues, LocaleDoesNotChangeText) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    // The locale is saved as a copy because setlocale's returned string can change on the next
    // call.
    std::string saved = old ? old : "C";
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "fr_FR.UTF-8"))
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    const std::wstring fixed = DoubleToStr(1.5, 2);
    const double parsed = StrToDouble(L"1.5", -1);
    const std::wstring exp = DoubleToExpStr(0.25);
    // Results are taken before the locale is restored and checked afterwards, so a failed check
    // never leaves a decimal-comma locale set for later tests.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(fixed, L"1.50");
    EXPECT_EQ(parsed, 1.5);
    EXPECT_EQ(exp, L"2.500E-1");
}

}  // namespace numericvaluestest
