/*
 * Checks the TerrainXml text helpers against the C library. ScanReal, ScanInt and ScanHex must
 * give what sscanf gives for each text it accepts, except texts that would yield infinite reals or
 * wrapped integers. On refusal they must leave the output untouched. Fixed must match printf's
 * %.*f digit for digit. The inputs mix leading blanks, signs, trailing junk and hex prefixes.
 */
#include "core/exchange/TerrainXmlValues.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>

#include "platform/TextEncoding.h"

namespace terrainxmlvaluestest {

using namespace TerrainXml;

// The texts are compared with what sscanf makes of them in the C locale.
TEST(TerrainXmlValues, NumbersReadAsSscanfReadsThem) {
    // sscanf reads the decimal point by the current LC_NUMERIC, so under another locale the
    // reference values would differ.
    ASSERT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    for (const char* t : {"1.5", " 2.25", "\t-3", "+4.5e1", "12abc", "1,2", ".5", "-.5", "5.", "1e-3", "0",
                          "-0", "007", "1.42", "-9e32", "1E5x", "0.0001", "123456789.123456789", "1e308"}) {
        double expect = 0;
        // No expected real is 7, so a scanner that reports success without storing a value fails
        // the comparison.
        double value = 7;
        ASSERT_EQ(std::sscanf(t, "%lf", &expect), 1) << t;
        EXPECT_TRUE(ScanReal(Utf8ToWide(t), value)) << t;
        EXPECT_EQ(value, expect) << t;
    }
    for (const char* t : {"1.5", " 22", "\t-3", "+45", "12abc", "1,2", "3.9", "-0", "007", "2147483647",
                          "-2147483648", "1e400"}) {
        int expect = 0;
        int value = 7;
        ASSERT_EQ(std::sscanf(t, "%d", &expect), 1) << t;
        EXPECT_TRUE(ScanInt(Utf8ToWide(t), value)) << t;
        EXPECT_EQ(value, expect) << t;
    }
    for (const char* t :
         {"0000ff", "ffffff", " +0x1A", "0XfF", "1E5x", "12abc", "-1", "ffffffff", "0x", "7g"}) {
        unsigned int expect = 0;
        uint32_t value = 7;
        ASSERT_EQ(std::sscanf(t, "%x", &expect), 1) << t;
        EXPECT_TRUE(ScanHex(Utf8ToWide(t), value)) << t;
        EXPECT_EQ(value, expect) << t;
    }
}

// sscanf would also take the infinite reals and wrap the long integers; no coordinate, count or
// colour may come from those.
TEST(TerrainXmlValues, TextsThatAreNotNumbersLeaveTheValue) {
    // The full-width digits are refused, and "1e400" would overflow to infinity.
    for (const wchar_t* t : {L"", L" ", L"abc", L"-", L"+", L"--1", L".", L"e5", L"１２", L"nan", L"inf",
                             L"-infinity", L"1e400", L"0x1p3"}) {
        double value = 7;
        if (std::wstring(t) == L"0x1p3") {
            EXPECT_TRUE(ScanReal(t, value));  // the zero before the x, as no writer writes hex reals
            EXPECT_EQ(value, 0.0);
            continue;
        }
        EXPECT_FALSE(ScanReal(t, value)) << WideToUtf8(t);
        EXPECT_EQ(value, 7.0);
    }
    // 99999999999 lies above the int range, and -2147483649 is one below its lowest value.
    for (const wchar_t* t : {L"", L"abc", L"-", L"+-1", L".5", L"99999999999", L"-2147483649"}) {
        int value = 7;
        EXPECT_FALSE(ScanInt(t, value)) << WideToUtf8(t);
        EXPECT_EQ(value, 7);
    }
    // Nine hex digits, 0x123456789, need more than 32 bits.
    for (const wchar_t* t : {L"", L"xyz", L"123456789", L"-"}) {
        uint32_t value = 7;
        EXPECT_FALSE(ScanHex(t, value)) << WideToUtf8(t);
        EXPECT_EQ(value, 7u);
    }
}

TEST(TerrainXmlValues, FormatsAsPrintf) {
    // 0.0015 at three decimals and 123.4564999 lie near a rounding half, where a formatter's
    // digits can part from printf's.
    const double values[] = {0.0, -0.0, 12.34567, 0.0005, 0.0015, 2.5, -9e32, 1e20, 123.4564999};
    for (double v : values) {
        for (int decimals : {0, 1, 2, 3, 4, 5}) {
            char buf[128];
            std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
            EXPECT_EQ(WideToUtf8(Fixed(v, decimals)), buf);
        }
    }
    EXPECT_EQ(FixedOrEmpty(-9e32, 3), L"");
    EXPECT_EQ(Hex6(255), L"0000ff");
    EXPECT_EQ(Hex6(0xffffff), L"ffffff");
    EXPECT_EQ(Hex6(0), L"000000");
    // Hex6 pads to six digits but never cuts, so 0x1abcdef0 keeps all eight.
    EXPECT_EQ(Hex6(0x1abcdef0), L"1abcdef0");
    // Two empty items still get the comma between them.
    EXPECT_EQ(Join({L"", L""}), L",");
}

}  // namespace terrainxmlvaluestest
