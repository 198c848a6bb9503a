/*
 * Tests CRounding and RoundingRule. Digit picks a decimal count for each value code, some from the
 * m_nDigit fields. Round2 rounds to a pitch of 0.1^digits by the general method or, for codes 163
 * and 164, by the Fs method. Values of size 9e32 or more become UNDEF_VALUE, and Round rounds only
 * while rounding is enabled. The record stores as seven ints. RoundingRule::Of resolves a code
 * once, and its Apply must then give Round's exact bits.
 */
#include "core/model/CRounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "core/base/NumericValues.h"
#include "core/model/RoundingRule.h"
#include "tests/core/model/RecordArchiveHelpers.h"

namespace croundingtest {

TEST(CRounding, DefaultsAndDigits) {
    CRounding r;
    EXPECT_EQ(r.IsEnableRoundValue(), 1);
    EXPECT_EQ(r.m_nRoundType, 2);
    EXPECT_EQ(r.m_nRoundTypeFs, 2);

    struct Case {
        int code;
        int digits;
    } cases[] = {{111, 2}, {112, 3}, {131, 2}, {141, 3}, {161, 1}, {162, 6}, {163, 3}, {164, 3},
                 {171, 2}, {173, 2}, {181, 3}, {183, 3}, {211, 2}, {221, 3}, {231, 0}, {241, 2},
                 {271, 2}, {291, 2}, {292, 2}, {301, 2}, {311, 2}, {331, 2}, {341, 3}, {351, 3},
                 {990, 0}, {995, 5}, {996, 6}, {997, 0}, {989, 0}, {100, 0}, {-1, 0}};
    // 990 to 996 give their last digit (995 gives 5, 996 gives 6), while 997, 989, 100 and -1 fall
    // back to 0.
    for (const Case& c : cases)
        EXPECT_EQ(r.Digit(c.code), c.digits) << c.code;

    // Codes 131, 161, 163 and 164, and 231 take their counts from m_nDigitC, m_nDigitPhi,
    // m_nDigitFs and m_nDigitMesh, so changing these fields changes Digit.
    r.m_nDigitC = 3;
    r.m_nDigitPhi = 4;
    r.m_nDigitFs = 2;
    r.m_nDigitMesh = 1;
    EXPECT_EQ(r.Digit(131), 3);
    EXPECT_EQ(r.Digit(161), 4);
    EXPECT_EQ(r.Digit(163), 2);
    EXPECT_EQ(r.Digit(164), 2);
    EXPECT_EQ(r.Digit(231), 1);
}

TEST(CRounding, Round2ByMethod) {
    struct Case {
        int method;
        int methodFs;
        double x;
        int code;
        double expected;
    } cases[] = {
        {2, 2, 1.2345, 163, 1.235},  // safety factor, three decimals, half up
        {2, 2, 1.2345, 131, 1.23},   // cohesion, two decimals
        {2, 2, 1.005, 131, 1.01},    // the 1e-9 tolerance lifts a binary 1.00499999...
        {2, 2, -1.235, 131, -1.23},  // half up means towards +infinity
        {2, 0, 1.2341, 163, 1.235},  // raise
        {2, 0, -1.2349, 163, -1.234},
        {2, 1, 1.2349, 163, 1.234},  // cut
        {2, 1, -1.2341, 163, -1.235},
        {0, 2, 1.23, 131, 1.23},  // exact multiples stay under every method
        {1, 2, 1.23, 131, 1.23},
        {2, 2, 1.23, 131, 1.23},
        {0, 2, 1.231, 131, 1.24},  // general method applies to codes other than 163 and 164
        {1, 2, 1.239, 131, 1.23},
        {2, 0, 2.5, 990, 3.0},  // no decimals: pitch 1
        {2, 2, 0.1234567891, 996, 0.123457},
        {7, 2, 1.23456, 131, 1.23456},  // unknown method leaves the value
    };
    // A fresh CRounding per case keeps one case's methods out of the next. Method 0 raises, 1 cuts
    // and 2 rounds half up, and for 1.2345 at three decimals the half lands on 1.235.
    for (const Case& c : cases) {
        CRounding r;
        r.m_nRoundType = c.method;
        r.m_nRoundTypeFs = c.methodFs;
        EXPECT_NEAR(r.Round2(c.x, c.code), c.expected, 1e-12)
            << "method " << c.method << "/" << c.methodFs << " x " << c.x << " code " << c.code;
    }
}

TEST(CRounding, RaiseGivesPositiveZero) {
    CRounding r;
    // Raising -0.001 at pitch 0.01 goes towards +infinity to zero, and the zero must be +0.0,
    // which signbit checks.
    r.m_nRoundType = CRounding::ROUND_UP;
    const double v = r.Round2(-0.001, 131);
    EXPECT_EQ(v, 0.0);
    EXPECT_FALSE(std::signbit(v));
}

TEST(CRounding, UndefinedAndSwitchedOff) {
    CRounding r;
    // Method 3 belongs to none of the three known methods, yet the size test for 9e32 still
    // applies.
    for (int method = 0; method <= 3; ++method) {
        r.m_nRoundType = method;
        EXPECT_EQ(r.Round2(-9e32, 131), UNDEF_VALUE);
        EXPECT_EQ(r.Round2(9e32, 131), UNDEF_VALUE);
        EXPECT_EQ(r.Round(9e32, 131), UNDEF_VALUE);
    }
    // EnableRoundValue returns the setting it replaces, first 1 and then 0. Once rounding is off,
    // Round returns its input unchanged, even 9e32.
    EXPECT_EQ(r.EnableRoundValue(0), 1);
    EXPECT_EQ(r.EnableRoundValue(0), 0);
    EXPECT_EQ(r.Round(1.23456, 131), 1.23456);
    EXPECT_EQ(r.Round(9e32, 131), 9e32);
}

TEST(CRounding, StoredLayoutIsSevenInts) {
    CRounding r;
    r.m_nEnableRound = 0;
    r.m_nRoundType = 1;
    r.m_nRoundTypeFs = 0;
    r.m_nDigitFs = 4;
    r.m_nDigitC = 3;
    r.m_nDigitPhi = 2;
    r.m_nDigitMesh = 1;

    // The expected bytes are the seven fields in declaration order as int32. Versions 1, 30 and 37
    // all produce this same layout and read it back.
    CArchive expected;
    for (int32_t v : {0, 1, 0, 4, 3, 2, 1})
        expected << v;
    for (int version : {1, 30, 37}) {
        const std::vector<uint8_t> bytes = StoreRecord(r, version);
        EXPECT_EQ(bytes, expected.GetBuffer());
        CRounding back;
        LoadRecord(back, bytes, version);
        EXPECT_TRUE(back.IsSame(&r));
    }
}

TEST(CRounding, ShortArchiveKeepsSettings) {
    CArchive w;
    for (int32_t v : {0, 1, 0})
        w << v;
    CRounding r;
    CArchive ar(w.GetBuffer());
    // Only three of the seven ints are present, so Load throws. Afterwards r still equals a fresh
    // object, so the three values read before the failure were not applied.
    EXPECT_THROW(r.Load(ar, 37), CArchiveException);
    const CRounding fresh;
    EXPECT_TRUE(r.IsSame(&fresh));
}

TEST(CRounding, CopyAndIsSame) {
    CRounding a;
    CRounding b;
    EXPECT_TRUE(a.IsSame(&b));
    // Pointers to members let one loop change each of the seven fields in turn, so a field that
    // IsSame or Copy skips fails here.
    int CRounding::*fields[] = {&CRounding::m_nEnableRound, &CRounding::m_nRoundType,
                                &CRounding::m_nRoundTypeFs, &CRounding::m_nDigitFs,
                                &CRounding::m_nDigitC,      &CRounding::m_nDigitPhi,
                                &CRounding::m_nDigitMesh};
    for (auto field : fields) {
        CRounding c;
        c.*field += 1;
        EXPECT_FALSE(c.IsSame(&a));
        b.Copy(&c);
        EXPECT_TRUE(b.IsSame(&c));
    }
}

// Every count of decimals, also past the common ones and below zero, rounds exactly as the pitch
// 0.1^d found by repeated squaring and RoundPitchEps give it, bit for bit.
TEST(CRounding, EveryDigitCountRoundsToItsPitchBitForBit) {
    // pitchOf computes 0.1^digits by repeated squaring. For 6, binary 110, it multiplies 0.1^2 by
    // 0.1^4. A negative count never enters the loop and gives 1.0.
    const auto pitchOf = [](int digits) {
        double pitch = 1.0;
        double base = 0.1;
        for (int n = digits; n > 0; n >>= 1) {
            if ((n & 1) != 0) pitch *= base;
            base *= base;
        }
        return pitch;
    };
    const double values[] = {0.0, 1.0005, -1.0005, 2.5, -2.5, 123.456789012345, -0.000123456, 1e20, 7.0};
    for (int digits : {-3, 0, 1, 2, 3, 6, 9, 15, 31, 32, 40, 330}) {
        for (int method = 0; method <= 2; ++method) {
            CRounding r;
            r.m_nRoundType = method;
            r.m_nDigitC = digits;
            const double pitch = pitchOf(digits);
            for (double x : values) {
                double expected = 0.0;
                // Cut and raise are half-up rounding shifted by half a pitch. Raise negates the
                // cut of -x: at pitch 0.01, 1.231 becomes -RoundPitchEps(-1.236, 0.01) = 1.24.
                if (method == CRounding::ROUND_HALFUP) {
                    expected = RoundPitchEps(x, pitch);
                } else if (method == CRounding::ROUND_DOWN) {
                    expected = RoundPitchEps(x - pitch / 2.0, pitch);
                } else {
                    expected = -RoundPitchEps(-x - pitch / 2.0, pitch);
                    // Negating a zero gives -0.0; assigning 0.0 makes it +0.0, the zero that
                    // Round2 returns.
                    if (expected == 0.0) expected = 0.0;
                }
                const double got = r.Round2(x, 131);
                // memcmp compares bit patterns, so +0.0 and -0.0 count as different here, although
                // == treats them as equal.
                EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0)
                    << "digits " << digits << " method " << method << " x " << x << ": " << got << " "
                    << expected;
            }
        }
    }
}

// A rule worked out once per code rounds every value bit for bit as Round does, on and off, in
// every method, the undefined value and the safety factor's own method included.
TEST(CRounding, RuleOfACodeRoundsAsRound) {
    const double values[] = {0.0,
                             1.0005,
                             -1.0005,
                             2.5,
                             -2.5,
                             123.456789,
                             -0.000123456,
                             9e32,
                             UNDEF_VALUE,
                             1e20,
                             -1e-9,  // x + 1e-9 is exactly 0
                             -0.0,
                             std::nextafter(9e32, 0.0),
                             -std::nextafter(9e32, 0.0),
                             std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    // Both enable states, methods 0 to 3 and an Fs method unlike the general one reach every
    // branch of Round. The codes include 163 for the Fs digits, 993 from the 990 range, and 7,
    // which is outside every listed code.
    for (int enable : {0, 1}) {
        for (int method = 0; method <= 3; ++method) {
            CRounding r;
            r.m_nEnableRound = enable;
            r.m_nRoundType = method;
            r.m_nRoundTypeFs = (method + 1) % 3;
            r.m_nDigitFs = 4;
            for (int code : {111, 141, 163, 181, 221, 331, 993, 7}) {
                // Of resolves the rule once per code, and Apply must then match Round bit for bit
                // on each value, NaN and the infinities included.
                const RoundingRule rule = RoundingRule::Of(r, code);
                for (double x : values) {
                    const double got = rule.Apply(x), expected = r.Round(x, code);
                    EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0)
                        << "enable " << enable << " method " << method << " code " << code << " x " << x;
                }
            }
        }
    }
}

// The half-up rounding of a rule leaves out the tests of x + 1e-9 that RoundPitchEpsScaled makes:
// below 9e32 they never change the result. Bit for bit over every pitch, values near the
// rounding points, near zero (x + 1e-9 = 0 included), large ones and random ones.
TEST(CRounding, RuleHalfUpIsRoundPitchEpsScaled) {
    // These values sit where the omitted tests of x + 1e-9 could matter: at -1e-9, where x + 1e-9
    // is zero, one ulp on either side of it, at halves such as 0.005, and just below 9e32.
    std::vector<double> xs = {0.0,
                              -0.0,
                              -1e-9,
                              std::nextafter(-1e-9, 0.0),
                              std::nextafter(-1e-9, -1.0),
                              1e-9,
                              5e-10,
                              -5e-10,
                              0.5,
                              -0.5,
                              0.005,
                              -0.005,
                              0.0049999999,
                              -0.0049999999,
                              std::nextafter(9e32, 0.0),
                              -std::nextafter(9e32, 0.0),
                              1e15,
                              -1e15,
                              4.5e15,
                              std::numeric_limits<double>::quiet_NaN()};
    // The fixed seed keeps the 200000 random values the same from run to run. Their sizes span
    // from about 1e-12 up to 1e33.
    std::mt19937_64 random(74);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    std::uniform_int_distribution<int> exponent(-12, 33);
    for (int i = 0; i < 200000; ++i)
        xs.push_back(unit(random) * std::pow(10.0, exponent(random)));
    for (int i = -2000; i <= 2000; ++i) {
        // Halves of every pitch, and the values a ulp on either side.
        const double half = (i + 0.5) / 1000.0;
        xs.push_back(half);
        xs.push_back(std::nextafter(half, 1e300));
        xs.push_back(std::nextafter(half, -1e300));
        xs.push_back(half - 1e-9);
    }
    CRounding r;
    // The floor it takes: std::floor's bits for all but -0, which it never meets.
    std::vector<double> vs = {0.0,
                              0.5,
                              -0.5,
                              1.0,
                              -1.0,
                              0.999999999,
                              -0.999999999,
                              4503599627370495.5,
                              -4503599627370495.5,
                              4503599627370496.0,
                              -4503599627370496.0,
                              9007199254740993.0,
                              1e300,
                              -1e300,
                              std::numeric_limits<double>::denorm_min(),
                              -std::numeric_limits<double>::denorm_min(),
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
    // Dividing by 7 gives inputs that are rarely exact, which spreads the floor checks away from
    // round numbers.
    for (double x : xs)
        vs.push_back(x / 7.0);
    for (double v : vs) {
        if (v == 0.0 && std::signbit(v)) continue;
        const double got = RoundingRule::FloorNotMinusZero(v), expected = std::floor(v);
        ASSERT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << "v " << v;
    }
    for (int digits = 0; digits <= 6; ++digits) {
        // For 0 to 6 decimals, the default CRounding, whose method is half up, must yield an
        // APPLY_HALFUP rule.
        const RoundingRule rule = RoundingRule::Of(r, RoundCode::Decimals(digits));
        ASSERT_EQ(rule.apply, RoundingRule::APPLY_HALFUP);
        for (double x : xs) {
            if (std::fabs(x) >= 9e32) continue;
            // HalfUp is compared with RoundPitchEpsScaled using the rule's own pitch and
            // tenByPitch, so only the omitted 1e-9 tests could make them differ.
            const double got = rule.HalfUp(x), expected = RoundPitchEpsScaled(x, rule.pitch, rule.tenByPitch);
            ASSERT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << "digits " << digits << " x " << x;
        }
    }
    // Apply makes the test of |x| >= 9e32 only where the floor's test fails: the bits of the
    // test made first, for every tabled pitch and the untabled ones, around 9e32 and 2^52 too.
    for (double x : {9e32, -9e32, std::nextafter(9e32, 1e300), 1e33, -1e40, 1e300, 4503599627370496.0,
                     -4503599627370496.0, 450359962737049.5, -450359962737049.5, 4503599627370495.5,
                     std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()})
        xs.push_back(x);
    // The two counters prove that both outcomes of the plain flag occurred many times, so the
    // plain checks did real work.
    int plainCount = 0, otherCount = 0;
    // Counts from -3 to 40 pass through m_nDigitC with the cohesion code, reaching pitches beyond
    // the common ones.
    for (int digits = -3; digits <= 40; ++digits) {
        r.m_nDigitC = digits;
        const RoundingRule rule = RoundingRule::Of(r, RoundCode::COHESION);
        ASSERT_EQ(rule.apply, RoundingRule::APPLY_HALFUP) << "digits " << digits;
        for (double x : xs) {
            const double got = rule.Apply(x);
            // A value of size 9e32 or more, infinities included, must give UNDEF_VALUE. NaN fails
            // that comparison and so is expected to pass through HalfUp.
            const double expected = std::fabs(x) >= 9e32 ? UNDEF_VALUE : rule.HalfUp(x);
            ASSERT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << "digits " << digits << " x " << x;
            // The same bits where it tells a plain value, which is a finite number and defined.
            bool plain = false;
            const double told = rule.Apply(x, plain);
            ASSERT_EQ(std::memcmp(&told, &expected, sizeof told), 0) << "digits " << digits << " x " << x;
            if (plain) {
                ASSERT_TRUE(IsFiniteValue(told)) << "digits " << digits << " x " << x;
            }
            // Taken as known to be half up, the same bits and the same plain.
            bool plainAs = !plain;
            const double as = rule.ApplyAs<true>(x, plainAs);
            ASSERT_EQ(std::memcmp(&as, &expected, sizeof as), 0) << "digits " << digits << " x " << x;
            ASSERT_EQ(plainAs, plain) << "digits " << digits << " x " << x;
            ++(plain ? plainCount : otherCount);
        }
    }
    EXPECT_GT(plainCount, 1000000);
    EXPECT_GT(otherCount, 1000);
    // Off and the other methods are never plain, and give Apply's bits.
    for (const int method : {CRounding::ROUND_DOWN, CRounding::ROUND_UP}) {
        r.m_nRoundType = method;
        r.m_nDigitC = 2;
        const RoundingRule rule = RoundingRule::Of(r, RoundCode::COHESION);
        for (double x : {0.125, -3.5, 1e20}) {
            bool plain = true;
            const double told = rule.Apply(x, plain), got = rule.Apply(x);
            EXPECT_FALSE(plain);
            EXPECT_EQ(std::memcmp(&told, &got, sizeof got), 0) << "method " << method << " x " << x;
        }
    }
    // With rounding switched off, Apply returns the input unchanged and reports it as not plain.
    r.m_nEnableRound = 0;
    bool plain = true;
    EXPECT_EQ(RoundingRule::Of(r, RoundCode::COHESION).Apply(0.125, plain), 0.125);
    EXPECT_FALSE(plain);
}

}  // namespace croundingtest
