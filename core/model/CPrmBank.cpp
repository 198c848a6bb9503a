/*
 * Validates, stores and compares the counterweight-fill study of the two slope sides, each held as
 * a tagBANK inside CPrmBank. tagBANK::IsValid first asks MissingField for the first needed value
 * that is not given. It then refuses negative values, missing steps, a zero step height together
 * with a zero berm, reversed ranges and studies of more than MAX_STUDY fills, in that order, so
 * the message names the first fault met. GetRangeValues turns a start-end-step triple into the
 * values the study steps through, and both the reversal test and the count of fills come from it.
 */
#include "core/model/CPrmBank.h"

#include <algorithm>
#include <cmath>

#include "platform/Archive.h"

namespace {
// Archives older than this version hold no fill records, so CPrmBank's Store and Load skip both
// sides below it.
constexpr int BANK_VERSION_BANK = 17;

// Not a number or an endless value can only come from a damaged document: it counts as missing.
bool IsZero(double v) {
    // The 1e-13 tolerance lets tiny rounding leftovers count as zero, so a step of 1e-14 is no
    // step, while NaN compares false and is never zero.
    return std::fabs(v) < 1e-13;
}

// A range needs a step when its ends differ.
bool StepMissing(const double range[3]) {
    // Example: start 1.5, end 2.0 and step 0 is a missing step, while start 2.0, end 2.0 and step
    // 0 is not, since a range of one value needs no step.
    return IsFiniteValue(range[tagBANK::RANGE_START]) &&
           std::fabs(range[tagBANK::RANGE_END] - range[tagBANK::RANGE_START]) >= 1e-13 &&
           std::fabs(range[tagBANK::RANGE_STEP]) < 1e-13;
}

// Both coordinates must be defined, whichever one m_nToeChoice says is given.
bool ToeGiven(const CDPoint& toe) {
    return IsFiniteValue(toe.x) && IsFiniteValue(toe.y);
}

// A defined value below zero; undefined values are left to the completeness rules.
bool Negative(double v) {
    return IsFiniteValue(v) && v < 0.0;
}

// The names of the study dialog's fields, for the messages of the validation.
constexpr const wchar_t* FIELD_CREST_WIDTH = L"天端幅範囲";
constexpr const wchar_t* FIELD_CREST_HEIGHT = L"天端高範囲(標高Y)";
constexpr const wchar_t* FIELD_GRADIENT = L"法勾配範囲 (1:n)";
constexpr const wchar_t* FIELD_SLOPE_HEIGHT = L"法高範囲(1段当り)";
constexpr const wchar_t* FIELD_BERM = L"小段幅";
constexpr const wchar_t* FIELD_TOE = L"法尻の位置";

constexpr const wchar_t* MISSING = L"が入力されていません。";
constexpr const wchar_t* NEGATIVE = L"に負の値は入力できません。";
constexpr const wchar_t* NO_STEP = L"の刻みが0です。";
constexpr const wchar_t* REVERSED = L"の開始値が終了値より大きくなっています。";
}  // namespace

// Resetting to a default-built tagBANK sets every range and the berm to UNDEF_VALUE and m_nUse to
// 0; the soil then gets the fill's fixed identifier, white, no liquefaction, no improvement, kh 0
// and a name chosen by side.
void tagBANK::Init(int side) {
    *this = tagBANK();
    m_Soil.Init();
    m_Soil.m_color = CStratumProp::COLOR_WHITE;
    m_Soil.m_liquefy = 0;
    m_Soil.m_improve = 0;
    m_Soil.m_kh = 0.0;
    m_Soil.m_id = L"MORIDO000DUMMY";
    m_Soil.m_name = side == 0 ? L"上流側盛土" : L"下流側盛土";
}

// This field order is the file layout and Load must read it the same way: use, change kind, four
// ranges of three doubles, berm, toe choice, toe point, soil. Integers go out as 32-bit so the
// layout does not depend on the size of int.
void tagBANK::Store(CArchive& ar, int version) const {
    ar << static_cast<int32_t>(m_nUse) << static_cast<int32_t>(m_nChangeKind);
    for (const double* range : {m_dCrestWidth, m_dCrestHeight, m_dGradient, m_dSlopeHeight}) {
        ar << range[0] << range[1] << range[2];
    }
    ar << m_dBermWidth;
    ar << static_cast<int32_t>(m_nToeChoice);
    m_ToePoint.Store(ar);
    m_Soil.Store(ar, version);
}

// Reads straight into the members; CPrmBank::Load is the caller that reads into copies first.
void tagBANK::Load(CArchive& ar, int version) {
    int32_t use = 0;
    int32_t kind = 0;
    int32_t toe = 0;
    ar >> use >> kind;
    m_nUse = use;
    m_nChangeKind = kind;
    for (double* range : {m_dCrestWidth, m_dCrestHeight, m_dGradient, m_dSlopeHeight}) {
        ar >> range[0] >> range[1] >> range[2];
    }
    ar >> m_dBermWidth;
    ar >> toe;
    m_nToeChoice = toe;
    m_ToePoint.Load(ar);
    m_Soil.Load(ar, version);
}

// Doubles are compared exactly, so a value that differs only in its last digit counts as a change.
bool tagBANK::IsSame(const tagBANK& other) const {
    if (m_nUse != other.m_nUse || m_nChangeKind != other.m_nChangeKind) return false;
    for (int i = 0; i < 3; ++i) {
        if (m_dCrestWidth[i] != other.m_dCrestWidth[i] || m_dCrestHeight[i] != other.m_dCrestHeight[i] ||
            m_dGradient[i] != other.m_dGradient[i] || m_dSlopeHeight[i] != other.m_dSlopeHeight[i]) {
            return false;
        }
    }
    if (m_dBermWidth != other.m_dBermWidth || m_nToeChoice != other.m_nToeChoice) return false;
    if (m_ToePoint != other.m_ToePoint) return false;
    return m_Soil.IsSame(&other.m_Soil);
}

bool tagBANK::IsValid() const {
    std::wstring message;
    return IsValid(message);
}

// Checks run in a fixed order: gradient start, step height start, berm, then the gradient end and
// step unless the slope height is varied, then what the change kind adds. A varied crest height
// needs the crest width start and all three crest heights, and a varied crest width needs the
// reverse. A varied slope height needs its end, its step and the toe, and a varied gradient needs
// the toe.
const wchar_t* tagBANK::MissingField() const {
    const bool gradientRange = m_nChangeKind != CHANGE_SLOPE_HEIGHT;
    if (!IsFiniteValue(m_dGradient[RANGE_START])) return FIELD_GRADIENT;
    if (!IsFiniteValue(m_dSlopeHeight[RANGE_START])) return FIELD_SLOPE_HEIGHT;
    if (!IsFiniteValue(m_dBermWidth)) return FIELD_BERM;
    if (gradientRange && (!IsFiniteValue(m_dGradient[RANGE_END]) || !IsFiniteValue(m_dGradient[RANGE_STEP]))) {
        return FIELD_GRADIENT;
    }
    switch (m_nChangeKind) {
        case CHANGE_CREST_HEIGHT:
            if (!IsFiniteValue(m_dCrestWidth[RANGE_START])) return FIELD_CREST_WIDTH;
            for (double v : m_dCrestHeight)
                if (!IsFiniteValue(v)) return FIELD_CREST_HEIGHT;
            break;
        case CHANGE_CREST_WIDTH:
            if (!IsFiniteValue(m_dCrestHeight[RANGE_START])) return FIELD_CREST_HEIGHT;
            for (double v : m_dCrestWidth)
                if (!IsFiniteValue(v)) return FIELD_CREST_WIDTH;
            break;
        case CHANGE_SLOPE_HEIGHT:
            if (!IsFiniteValue(m_dSlopeHeight[RANGE_END]) || !IsFiniteValue(m_dSlopeHeight[RANGE_STEP])) {
                return FIELD_SLOPE_HEIGHT;
            }
            if (!ToeGiven(m_ToePoint)) return FIELD_TOE;
            break;
        case CHANGE_GRADIENT:
            if (!ToeGiven(m_ToePoint)) return FIELD_TOE;
            break;
        default:
            break;
    }
    return nullptr;
}

bool tagBANK::IsValid(std::wstring& message) const {
    message.clear();
    // A side not studied passes with an empty message, whatever its fields hold.
    if (m_nUse == 0) return true;
    // Writes the field in corner brackets followed by the fault into message and yields false, so
    // every check can return it directly.
    auto refuse = [&message](const wchar_t* field, const wchar_t* fault) {
        message = std::wstring(L"「") + field + L"」" + fault;
        return false;
    };
    // Every change kind except a varied slope height also steps the gradient.
    const bool gradientRange = m_nChangeKind != CHANGE_SLOPE_HEIGHT;

    if (const wchar_t* missing = MissingField()) return refuse(missing, MISSING);

    // Negative dimensions make no fill, and a negative step would never end the study's stepping.
    if (Negative(m_dGradient[RANGE_START])) return refuse(FIELD_GRADIENT, NEGATIVE);
    if (Negative(m_dSlopeHeight[RANGE_START])) return refuse(FIELD_SLOPE_HEIGHT, NEGATIVE);
    if (Negative(m_dBermWidth)) return refuse(FIELD_BERM, NEGATIVE);
    if (gradientRange && (Negative(m_dGradient[RANGE_END]) || Negative(m_dGradient[RANGE_STEP]))) {
        return refuse(FIELD_GRADIENT, NEGATIVE);
    }
    // Only the values that the kind uses are sign-tested; for a varied crest height, the start and
    // end of the crest heights are elevations and are not tested.
    switch (m_nChangeKind) {
        case CHANGE_CREST_HEIGHT:
            if (Negative(m_dCrestWidth[RANGE_START])) return refuse(FIELD_CREST_WIDTH, NEGATIVE);
            if (Negative(m_dCrestHeight[RANGE_STEP])) return refuse(FIELD_CREST_HEIGHT, NEGATIVE);
            break;
        case CHANGE_CREST_WIDTH:
            for (double v : m_dCrestWidth)
                if (Negative(v)) return refuse(FIELD_CREST_WIDTH, NEGATIVE);
            break;
        case CHANGE_SLOPE_HEIGHT:
            if (Negative(m_dSlopeHeight[RANGE_END]) || Negative(m_dSlopeHeight[RANGE_STEP])) {
                return refuse(FIELD_SLOPE_HEIGHT, NEGATIVE);
            }
            break;
        default:
            break;
    }

    // The stepped ranges: each needs a step when its ends differ, and must not run backwards.
    struct Stepped {
        const double* range;
        const wchar_t* field;
    };
    std::vector<Stepped> stepped;
    if (gradientRange) stepped.push_back({m_dGradient, FIELD_GRADIENT});
    if (m_nChangeKind == CHANGE_CREST_HEIGHT) stepped.push_back({m_dCrestHeight, FIELD_CREST_HEIGHT});
    if (m_nChangeKind == CHANGE_CREST_WIDTH) stepped.push_back({m_dCrestWidth, FIELD_CREST_WIDTH});
    if (m_nChangeKind == CHANGE_SLOPE_HEIGHT) stepped.push_back({m_dSlopeHeight, FIELD_SLOPE_HEIGHT});
    for (const Stepped& s : stepped) {
        if (StepMissing(s.range)) return refuse(s.field, NO_STEP);
    }
    // This runs after the step checks, so a missing step is reported first; IsStepMissing reports
    // the same pair.
    if (IsZero(m_dSlopeHeight[RANGE_START]) && IsZero(m_dBermWidth)) {
        message = std::wstring(L"「") + FIELD_SLOPE_HEIGHT + L"」と「" + FIELD_BERM + L"」がどちらも0です。";
        return false;
    }
    // A start above the end by less than a step still gives the end alone; one that leaves no
    // value at all is reversed.
    for (const Stepped& s : stepped) {
        // Example: start 3, end 2 and step 0.5 fails 3 < 2.499999 at once, so it yields no values
        // and is reversed.
        if (GetRangeValues(s.range).empty()) return refuse(s.field, REVERSED);
    }

    // Only the ranges that the change kind steps through multiply the study.
    size_t count = 1;
    for (const Stepped& s : stepped)
        count *= GetRangeValues(s.range).size();
    // The message names every stepped field, because only their product, not any single range, is
    // too large.
    if (count > static_cast<size_t>(MAX_STUDY)) {
        message.clear();
        for (const Stepped& s : stepped)
            message += std::wstring(L"「") + s.field + L"」";
        message += L"の刻みが細かすぎます。盛土の検討は" + std::to_wstring(MAX_STUDY) + L"ケースまでです。";
        return false;
    }
    return true;
}

std::vector<double> tagBANK::GetRangeValues(const double range[3]) {
    std::vector<double> values;
    const double from = range[RANGE_START];
    const double to = range[RANGE_END];
    const double step = range[RANGE_STEP];
    if (!IsFiniteValue(from) || !IsFiniteValue(step)) return values;
    // A zero step gives the start alone, even when the end is undefined or below the start.
    if (IsZero(step)) {
        values.push_back(from);
        return values;
    }
    // A negative step would never reach the end.
    if (step < 0.0 || !IsFiniteValue(to)) return values;
    // Summed step by step as the study has always stepped, so that the stored fills keep their
    // digits; the count guards against a step too fine to end.
    double v = from;
    // Example: 0 to 1 by 0.3 tests each value against 1.299999, giving 0, 0.3, 0.6 and 0.9, then
    // 1.2 clamped to 1, and it stops at 1.5.
    for (int i = 0; i <= MAX_STUDY && v < to + step - 1e-6; ++i) {
        values.push_back(std::min(v, to));
        v += step;
    }
    return values;
}

// Picks the same stepped ranges as IsValid but skips its definition and sign checks.
bool tagBANK::IsStepMissing() const {
    if (m_nChangeKind != CHANGE_SLOPE_HEIGHT && StepMissing(m_dGradient)) return true;
    if (m_nChangeKind == CHANGE_CREST_HEIGHT && StepMissing(m_dCrestHeight)) return true;
    if (m_nChangeKind == CHANGE_CREST_WIDTH && StepMissing(m_dCrestWidth)) return true;
    if (m_nChangeKind == CHANGE_SLOPE_HEIGHT && StepMissing(m_dSlopeHeight)) return true;
    return IsZero(m_dSlopeHeight[RANGE_START]) && IsZero(m_dBermWidth);
}

void CPrmBank::Init() {
    m_Bank[SIDE_UPPER].Init(SIDE_UPPER);
    m_Bank[SIDE_LOWER].Init(SIDE_LOWER);
}

void CPrmBank::Store(CArchive& ar, int version) const {
    // Older versions write nothing, and Load skips at the same versions, so the archive stays
    // aligned.
    if (version < BANK_VERSION_BANK) return;
    for (const tagBANK& bank : m_Bank)
        bank.Store(ar, version);
}

void CPrmBank::Load(CArchive& ar, int version) {
    if (version < BANK_VERSION_BANK) return;
    // Read into a copy so that a damaged archive leaves the record as it was.
    tagBANK read[SIDE_COUNT] = {m_Bank[0], m_Bank[1]};
    for (tagBANK& bank : read)
        bank.Load(ar, version);
    m_Bank[0] = read[0];
    m_Bank[1] = read[1];
}

void CPrmBank::Copy(const CPrmBank* other) {
    // Null and self-copy do nothing; m_bModify keeps its value.
    if (other == nullptr || other == this) return;
    m_Bank[0] = other->m_Bank[0];
    m_Bank[1] = other->m_Bank[1];
}

bool CPrmBank::IsSame(const CPrmBank* other) const {
    if (other == nullptr) return false;
    return m_Bank[0].IsSame(other->m_Bank[0]) && m_Bank[1].IsSame(other->m_Bank[1]);
}

bool CPrmBank::IsValid() const {
    // Each side is judged on its own, and a side not in use passes.
    return m_Bank[0].IsValid() && m_Bank[1].IsValid();
}

bool CPrmBank::IsValid(int side) const {
    if (side < 0 || side >= SIDE_COUNT) return false;
    return m_Bank[side].IsValid();
}

bool CPrmBank::IsValid(int side, std::wstring& message) const {
    message.clear();
    // A side out of range fails with an empty message.
    if (side < 0 || side >= SIDE_COUNT) return false;
    if (m_Bank[side].IsValid(message)) return true;
    // The side's message gets a fixed prefix in front and the side's label after it.
    message = L"「盛土地形設定」で" + message + (side == SIDE_UPPER ? L"(上流側)" : L"(下流側)");
    return false;
}

bool CPrmBank::IsCalc() const {
    return m_Bank[0].m_nUse != 0 || m_Bank[1].m_nUse != 0;
}

bool CPrmBank::IsValidStra(int totalStress, int betaSwitch, int liquefySwitch, int liquefyMethod) const {
    for (const tagBANK& bank : m_Bank) {
        // Sides not in use skip the soil check.
        if (bank.m_nUse != 0 && !bank.m_Soil.IsValid(totalStress, betaSwitch, liquefySwitch, liquefyMethod)) {
            return false;
        }
    }
    return true;
}

void CPrmBank::SetSoilParamKh(double kh) {
    // Both sides get kh, whether they are in use or not.
    for (tagBANK& bank : m_Bank)
        bank.m_Soil.m_kh = kh;
}
