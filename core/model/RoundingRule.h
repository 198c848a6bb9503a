#pragma once
// The rounding of one code of CRounding worked out beforehand, for callers that round many values
// by the same code: Apply(x) answers what CRounding::Round(x, code) answers and Rounded(x) what
// Round2 answers, by the same expressions, inline.
#include "core/base/NumericValues.h"
#include "core/model/CRounding.h"

struct RoundingRule {
    bool on = false;  // rounding of intermediate values on
    int method = CRounding::ROUND_HALFUP;
    double raw = 1.0;  // the pitch of the decimals, as the shift of a direction takes it
    double pitch = 1.0;
    double tenByPitch = 10.0;

    static RoundingRule Of(const CRounding& rounding, int code);

    // on and method in one, for Apply: off, half up or another method.
    enum { APPLY_OFF, APPLY_HALFUP, APPLY_OTHER };
    int apply = APPLY_OFF;

    // Half up, HalfUp's value with the test of |x| >= 9e32 made only where the floor's test of v
    // fails: with tenByPitch >= 1 (APPLY_HALFUP is made only so), |v| < 2^52 keeps |x| below 5e16.
    [[gnu::always_inline]] double Apply(double x) const {
        bool plain = false;
        return Apply(x, plain);
    }
    // Apply(x), with plain set where the value is the floor's times the pitch: then a finite
    // number below 2^52 * 10 in size, never the undefined value. Else plain is false.
    [[gnu::always_inline]] double Apply(double x, bool& plain) const {
        if (apply == APPLY_HALFUP) return ApplyHalfUp(x, plain);
        plain = false;
        return apply == APPLY_OFF ? x : Rounded(x);
    }
    // Apply where the caller knows that apply is APPLY_HALFUP (kHalfUp): a caller that rounds
    // by rules which are all half up tests that once, not for every value.
    template <bool kHalfUp>
    [[gnu::always_inline]] double ApplyAs(double x, bool& plain) const {
        if constexpr (kHalfUp)
            return ApplyHalfUp(x, plain);
        else
            return Apply(x, plain);
    }
    template <bool kHalfUp>
    [[gnu::always_inline]] double ApplyAs(double x) const {
        bool plain = false;
        return ApplyAs<kHalfUp>(x, plain);
    }
    // Apply's value and plain for apply APPLY_HALFUP.
    [[gnu::always_inline]] double ApplyHalfUp(double x, bool& plain) const {
        const double v = ((x + 1e-9) * tenByPitch + 5.0) / 10.0;
        if (std::fabs(v) < 4503599627370496.0) [[likely]] {
            plain = true;
            const double t = static_cast<double>(static_cast<long long>(v));
            return (t > v ? t - 1.0 : t) * pitch;
        }
        plain = false;
        return std::fabs(x) >= 9e32 ? UNDEF_VALUE : v * pitch;
    }
    // RoundPitchEpsScaled(x, pitch, tenByPitch) for |x| < 9e32 (or NaN), without its tests of
    // x + 1e-9: that sum is never the undefined value there, and where it is 0 (always +0) the
    // expression gives +0 too.
    [[gnu::always_inline]] double HalfUp(double x) const {
        const double y = x + 1e-9;
        return FloorNotMinusZero((y * tenByPitch + 5.0) / 10.0) * pitch;
    }
    // std::floor(v) for every v but -0 (for which it gives +0): a number of 2^52 or more, an
    // infinity and NaN are v itself; below, the integer that truncation gives, less one where
    // it lies above v. (y * tenByPitch + 5.0) / 10.0 is never -0, as a sum of a number and +5
    // is -0 in no rounding to nearest.
    [[gnu::always_inline]] static double FloorNotMinusZero(double v) {
        if (!(std::fabs(v) < 4503599627370496.0)) return v;
        const double t = static_cast<double>(static_cast<long long>(v));
        return t > v ? t - 1.0 : t;
    }
    double Rounded(double x) const {
        if (std::fabs(x) >= 9e32) return UNDEF_VALUE;
        switch (method) {
            case CRounding::ROUND_HALFUP:
                return RoundPitchEpsScaled(x, pitch, tenByPitch);
            case CRounding::ROUND_DOWN:
                return RoundPitchEpsScaled(x - raw / 2.0, pitch, tenByPitch);
            case CRounding::ROUND_UP: {
                const double r = -RoundPitchEpsScaled(-x - raw / 2.0, pitch, tenByPitch);
                return r == 0.0 ? 0.0 : r;
            }
            default:
                return x;
        }
    }
};
