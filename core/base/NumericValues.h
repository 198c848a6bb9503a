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

void SolveQuadratic(double a, double b, double c, double& root1, double& root2);

std::wstring DoubleToStr(double value, int decimals);
std::wstring DoubleToExpStr(double value);
std::wstring IntToStr(int value);

double StrToDouble(const std::wstring& text, int decimals);
double StrToDoubleExp(const std::wstring& text, int decimals);
int StrToInt(const std::wstring& text, int fallback);

// The rounding step of a count of decimals (1 for counts outside 1..7).
double DecimalStep(int decimals);
