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

    [[gnu::always_inline]] double Apply(double x) const {
        if (apply == APPLY_HALFUP) {
            if (std::fabs(x) >= 9e32) return UNDEF_VALUE;
            return RoundPitchEpsScaled(x, pitch, tenByPitch);
        }
        return apply == APPLY_OFF ? x : Rounded(x);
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
