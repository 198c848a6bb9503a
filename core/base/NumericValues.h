#pragma once
// The system's numeric conventions: the undefined value, tolerant range tests, rounding to a
// pitch, the real roots of a quadratic, and numbers to and from the text shown to engineers.
// Text conversion never depends on the process locale.
#include <climits>
#include <cmath>
#include <string>

inline constexpr double UNDEF_VALUE = -9e32;  // a real that is not set
inline constexpr int UNDEF_INT = INT_MIN;     // an integer that is not set
inline constexpr double RANGE_TOLERANCE = 1e-13;

// Inline: the slice method asks these for every value of every slice.
inline bool IsValidValue(double x) {
    return x != UNDEF_VALUE;
}
// Set and a number: neither the undefined value nor NaN nor an infinity.
inline bool IsFiniteValue(double x) {
    return x != UNDEF_VALUE && std::isfinite(x);
}
bool IsNearZero(double x, double tolerance);
inline bool IsInRange(double a, double b, double x) {
    const double lo = a < b ? a : b;
    const double hi = a < b ? b : a;
    return lo - x <= RANGE_TOLERANCE && x - hi <= RANGE_TOLERANCE;
}
double ClampRange(double a, double b, double x);
double PercentToRate(double x);

double RoundPitch(double x, double pitch);
double RoundPitchEps(double x, double pitch);
// RoundPitchEps to a positive pitch with 10 / pitch worked out beforehand by the caller; inline,
// as every value of every slice is rounded.
inline double RoundPitchEpsScaled(double x, double pitch, double tenByPitch) {
    const double y = x + 1e-9;
    if (y == 0.0 || y == UNDEF_VALUE) return y;
    return std::floor((y * tenByPitch + 5.0) / 10.0) * pitch;
}

// The real roots of a x² + b x + c = 0 (root1 the +√ one), both undefined when there are none.
// Inline: slip-line heights and crossings ask for every slice.
inline void SolveQuadratic(double a, double b, double c, double& root1, double& root2) {
    root1 = UNDEF_VALUE;
    root2 = UNDEF_VALUE;
    if (a == 0.0 && b == 0.0) return;
    if (a == 0.0) {
        root1 = root2 = -c / b;
        return;
    }
    if (b == 0.0) {
        double t = -c / a;
        if (std::fabs(t) < 1e-13) t = 0.0;
        if (t < 0.0) return;
        root1 = std::sqrt(t);
        root2 = -std::sqrt(t);
        return;
    }
    double d = b * b - (a * 4.0) * c;
    if (std::fabs(d) < 1e-13) d = 0.0;
    if (d < 0.0) return;
    root1 = (std::sqrt(d) - b) / (2.0 * a);
    root2 = (-b - std::sqrt(d)) / (2.0 * a);
}

// printf's "%.*f" (decimals below 0 count as 0) into [first, last) without the locale; returns
// the end of the text, or first when it does not fit. A value that shows as zero is written
// without its minus sign ("0.000", never "-0.000"): a mirrored or typed -0 is a zero.
char* WriteFixed(char* first, char* last, double value, int decimals);
// The same as a text; empty when it would pass 400 characters.
std::wstring FixedToStr(double value, int decimals);
// FixedToStr with 0 to 7 decimals; empty for the undefined value.
std::wstring DoubleToStr(double value, int decimals);
std::wstring DoubleToExpStr(double value);
std::wstring IntToStr(int value);

double StrToDouble(const std::wstring& text, int decimals);
double StrToDoubleExp(const std::wstring& text, int decimals);
int StrToInt(const std::wstring& text, int fallback);

// The rounding step of a count of decimals (1 for counts outside 1..7).
double DecimalStep(int decimals);
