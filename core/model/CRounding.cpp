/*
 * Holds the rounding switch, the two rounding methods and the user's decimal counts; it stores,
 * loads and compares them and maps each rounding code to a number of decimals. Round returns the
 * value unchanged while the switch is off and otherwise hands it to Round2. Round2 builds a
 * RoundingRule through RoundingRule::Of, which takes its pitch from a table of powers of 0.1 and
 * its method from the code.
 */
#include "core/model/CRounding.h"

#include <array>
#include <cmath>

#include "core/base/NumericValues.h"
#include "core/model/RoundingRule.h"
#include "platform/Archive.h"

void CRounding::Init() {
    m_nEnableRound = 1;
    m_nRoundType = ROUND_HALFUP;
    m_nRoundTypeFs = ROUND_HALFUP;
    m_nDigitFs = 3;
    m_nDigitC = 2;
    m_nDigitPhi = 1;
    m_nDigitMesh = 0;
}

// Writes seven int32 values in field order whatever the version, and Load reads them back in that
// same order.
void CRounding::Store(CArchive& ar, int /*version*/) const {
    ar << static_cast<int32_t>(m_nEnableRound) << static_cast<int32_t>(m_nRoundType)
       << static_cast<int32_t>(m_nRoundTypeFs) << static_cast<int32_t>(m_nDigitFs)
       << static_cast<int32_t>(m_nDigitC) << static_cast<int32_t>(m_nDigitPhi)
       << static_cast<int32_t>(m_nDigitMesh);
}

void CRounding::Load(CArchive& ar, int /*version*/) {
    // Read into a copy so that a short archive leaves the settings untouched.
    int32_t v[7];
    for (int32_t& x : v)
        ar >> x;
    m_nEnableRound = v[0];
    m_nRoundType = v[1];
    m_nRoundTypeFs = v[2];
    m_nDigitFs = v[3];
    m_nDigitC = v[4];
    m_nDigitPhi = v[5];
    m_nDigitMesh = v[6];
}

// A member-wise assignment; a null pointer and the object itself are ignored.
void CRounding::Copy(const CRounding* other) {
    if (other != nullptr && other != this) *this = *other;
}

bool CRounding::IsSame(const CRounding* other) const {
    if (other == nullptr) return false;
    return m_nEnableRound == other->m_nEnableRound && m_nRoundType == other->m_nRoundType &&
           m_nRoundTypeFs == other->m_nRoundTypeFs && m_nDigitFs == other->m_nDigitFs &&
           m_nDigitC == other->m_nDigitC && m_nDigitPhi == other->m_nDigitPhi &&
           m_nDigitMesh == other->m_nDigitMesh;
}

// Returns the previous switch so that the caller can put it back after a stretch with rounding
// turned off.
int CRounding::EnableRoundValue(int on) {
    const int previous = m_nEnableRound;
    m_nEnableRound = on;
    return previous;
}

// Most codes have fixed decimals, while cohesion, friction, the two safety-factor codes and the
// mesh follow the user's settings.
int CRounding::Digit(int code) const {
    switch (code) {
        case RoundCode::SLICE_AREA:
            return 2;
        case 112:
            return 3;
        case RoundCode::COHESION:
            return m_nDigitC;
        case RoundCode::SLICE_WIDTH:
            return 3;
        case RoundCode::FRICTION:
            return m_nDigitPhi;
        case RoundCode::SLICE_TOTAL:
            return 6;
        case RoundCode::SAFETY_FACTOR:
        case RoundCode::SAFETY_FACTOR_2:
            return m_nDigitFs;
        case 171:
        case 172:
        case 173:
            return 2;
        case RoundCode::SLICE_HEIGHT:
        case 182:
        case 183:
            return 3;
        case 211:
            return 2;
        case RoundCode::BASE_LENGTH:
            return 3;
        case RoundCode::MESH:
            return m_nDigitMesh;
        case RoundCode::NORMAL_FORCE:
        case RoundCode::LOAD_FORCE:
        case RoundCode::RESISTANCE:
        case RoundCode::VERTICAL_STRESS:
        case RoundCode::DRIVING_FORCE:
        case RoundCode::PORE_PRESSURE:
        case RoundCode::WEIGHT:
            return 2;
        case RoundCode::SEEPAGE_X:
        case RoundCode::SEEPAGE_HEIGHT:
            return 3;
        default:
            break;
    }
    // A code in the Decimals(0)..Decimals(6) span yields its distance from DECIMALS_0; any other
    // unknown code yields 0 decimals.
    if (code >= RoundCode::Decimals(0) && code <= RoundCode::Decimals(6)) return code - RoundCode::DECIMALS_0;
    return 0;
}

namespace {
// A rounding pitch: the one the shift of a rounding direction takes, and the one RoundPitchEps
// rounds to (1 for a pitch that is not positive) with 10 / that pitch.
struct Pitch {
    double raw;
    double pitch;
    double tenByPitch;
};

// 0.1 to the power of the decimals by repeated squaring; the shown values were computed so.
Pitch MakePitch(int digits) {
    double pitch = 1.0;
    double base = 0.1;
    // Squares base at each step and multiplies it into pitch for every set bit of digits. For
    // example, 3 is binary 11, giving 0.1 × 0.01 = 0.001; zero or negative digits leave pitch at
    // 1.
    for (int n = digits; n > 0; n >>= 1) {
        if ((n & 1) != 0) pitch *= base;
        base *= base;
    }
    // When the powers underflow to 0 for a very large count, the pitch used falls back to 1, while
    // raw keeps the 0.
    const double unit = pitch <= 0.0 ? 1.0 : pitch;
    return Pitch{pitch, unit, 10.0 / unit};
}

// Every value is rounded to one of a few pitches: they are worked out once.
const Pitch& PitchOf(int digits) {
    constexpr int kTabled = 32;
    // Built once, on the first call; digits 0 to 31 cover every count the table answers directly.
    static const auto table = [] {
        std::array<Pitch, kTabled> t{};
        for (int d = 0; d < kTabled; ++d)
            t[static_cast<size_t>(d)] = MakePitch(d);
        return t;
    }();
    if (digits >= 0 && digits < kTabled) return table[static_cast<size_t>(digits)];
    // Any other count, negatives included, is recomputed on each call into a per-thread slot, so
    // the returned reference holds only until the same thread's next such call.
    thread_local Pitch other;
    other = MakePitch(digits);
    return other;
}
}  // namespace

double CRounding::Round(double x, int code) const {
    if (m_nEnableRound == 0) return x;
    return Round2(x, code);
}

double CRounding::Round2(double x, int code) const {
    // A magnitude of 9e32 or more comes back as the undefined value instead of being rounded.
    if (std::fabs(x) >= 9e32) return UNDEF_VALUE;
    return RoundingRule::Of(*this, code).Rounded(x);
}

RoundingRule RoundingRule::Of(const CRounding& rounding, int code) {
    const Pitch& p = PitchOf(rounding.Digit(code));
    RoundingRule rule;
    rule.on = rounding.m_nEnableRound != 0;
    // Only the two safety-factor codes use the safety-factor method; every other code takes the
    // general one.
    rule.method = (code == RoundCode::SAFETY_FACTOR || code == RoundCode::SAFETY_FACTOR_2)
                      ? rounding.m_nRoundTypeFs
                      : rounding.m_nRoundType;
    rule.raw = p.raw;
    rule.pitch = p.pitch;
    rule.tenByPitch = p.tenByPitch;
    // When rounding is off the rule is APPLY_OFF; when it is on, half-up with 10 / pitch of at
    // least 1 gives APPLY_HALFUP, and anything else gives APPLY_OTHER.
    rule.apply = !rule.on ? APPLY_OFF
                 : (rule.method == CRounding::ROUND_HALFUP && rule.tenByPitch >= 1.0) ? APPLY_HALFUP
                                                                                        : APPLY_OTHER;
    return rule;
}
