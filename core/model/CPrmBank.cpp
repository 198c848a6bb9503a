#include "core/model/CPrmBank.h"

#include <cmath>

#include "platform/Archive.h"

namespace {
constexpr int VERSION_BANK = 17;

bool Defined(double v) {
    return v != UNDEF_VALUE;
}
bool IsZero(double v) {
    return std::fabs(v) < 1e-13;
}

// A range needs a step when its ends differ.
bool StepMissing(const double range[3]) {
    return Defined(range[tagBANK::RANGE_START]) &&
           std::fabs(range[tagBANK::RANGE_END] - range[tagBANK::RANGE_START]) >= 1e-13 &&
           std::fabs(range[tagBANK::RANGE_STEP]) < 1e-13;
}

// A defined value below zero; undefined values are left to the completeness rules.
bool Negative(double v) {
    return Defined(v) && v < 0.0;
}
}  // namespace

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
    if (m_nUse == 0) return true;
    if (!Defined(m_dGradient[RANGE_START]) || !Defined(m_dSlopeHeight[RANGE_START]) ||
        !Defined(m_dBermWidth)) {
        return false;
    }
    if (m_nChangeKind != CHANGE_SLOPE_HEIGHT) {
        if (!Defined(m_dGradient[RANGE_END]) || !Defined(m_dGradient[RANGE_STEP])) return false;
    }
    switch (m_nChangeKind) {
        case CHANGE_CREST_HEIGHT:
            if (!Defined(m_dCrestWidth[RANGE_START])) return false;
            for (double v : m_dCrestHeight)
                if (!Defined(v)) return false;
            break;
        case CHANGE_CREST_WIDTH:
            if (!Defined(m_dCrestHeight[RANGE_START])) return false;
            for (double v : m_dCrestWidth)
                if (!Defined(v)) return false;
            break;
        case CHANGE_SLOPE_HEIGHT:
            if (!Defined(m_dSlopeHeight[RANGE_END]) || !Defined(m_dSlopeHeight[RANGE_STEP])) return false;
            if (!m_ToePoint.IsValid()) return false;
            break;
        case CHANGE_GRADIENT:
            if (!m_ToePoint.IsValid()) return false;
            break;
        default:
            break;
    }

    // Negative dimensions make no fill, and a negative step would never end the study's stepping.
    if (Negative(m_dGradient[RANGE_START]) || Negative(m_dSlopeHeight[RANGE_START]) ||
        Negative(m_dBermWidth)) {
        return false;
    }
    if (m_nChangeKind != CHANGE_SLOPE_HEIGHT &&
        (Negative(m_dGradient[RANGE_END]) || Negative(m_dGradient[RANGE_STEP]))) {
        return false;
    }
    switch (m_nChangeKind) {
        case CHANGE_CREST_HEIGHT:
            if (Negative(m_dCrestWidth[RANGE_START]) || Negative(m_dCrestHeight[RANGE_STEP])) return false;
            break;
        case CHANGE_CREST_WIDTH:
            for (double v : m_dCrestWidth)
                if (Negative(v)) return false;
            break;
        case CHANGE_SLOPE_HEIGHT:
            if (Negative(m_dSlopeHeight[RANGE_END]) || Negative(m_dSlopeHeight[RANGE_STEP])) return false;
            break;
        default:
            break;
    }
    return !IsStepMissing();
}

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
    if (version < VERSION_BANK) return;
    for (const tagBANK& bank : m_Bank)
        bank.Store(ar, version);
}

void CPrmBank::Load(CArchive& ar, int version) {
    if (version < VERSION_BANK) return;
    // Read into a copy so that a damaged archive leaves the record as it was.
    tagBANK read[SIDE_COUNT] = {m_Bank[0], m_Bank[1]};
    for (tagBANK& bank : read)
        bank.Load(ar, version);
    m_Bank[0] = read[0];
    m_Bank[1] = read[1];
}

void CPrmBank::Copy(const CPrmBank* other) {
    if (other == nullptr || other == this) return;
    m_Bank[0] = other->m_Bank[0];
    m_Bank[1] = other->m_Bank[1];
}

bool CPrmBank::IsSame(const CPrmBank* other) const {
    if (other == nullptr) return false;
    return m_Bank[0].IsSame(other->m_Bank[0]) && m_Bank[1].IsSame(other->m_Bank[1]);
}

bool CPrmBank::IsValid() const {
    return m_Bank[0].IsValid() && m_Bank[1].IsValid();
}

bool CPrmBank::IsValid(int side) const {
    if (side < 0 || side >= SIDE_COUNT) return false;
    return m_Bank[side].IsValid();
}

bool CPrmBank::IsCalc() const {
    return m_Bank[0].m_nUse != 0 || m_Bank[1].m_nUse != 0;
}

bool CPrmBank::IsValidStra(int totalStress, int betaSwitch, int liquefySwitch, int liquefyMethod) const {
    for (const tagBANK& bank : m_Bank) {
        if (bank.m_nUse != 0 && !bank.m_Soil.IsValid(totalStress, betaSwitch, liquefySwitch, liquefyMethod)) {
            return false;
        }
    }
    return true;
}

void CPrmBank::SetSoilParamKh(double kh) {
    for (tagBANK& bank : m_Bank)
        bank.m_Soil.m_kh = kh;
}
