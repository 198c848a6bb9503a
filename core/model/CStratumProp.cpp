/*
 * Serializes the soil constants of one stratum to and from an archive, copies and compares them,
 * checks that the constants a run needs are present, and maps a zone key to its display name.
 * Store and Load walk the fields in one fixed order, and each optional group depends on the
 * archive version, so the two methods must change together. Load also turns non-finite constants
 * into UNDEF_VALUE. Fields that the given version does not carry are not assigned by Load and keep
 * the value the object held before the call.
 */
#include "core/model/CStratumProp.h"

#include <cmath>

#include "platform/Archive.h"

namespace {
// Each constant is an archive version at which a group of fields starts or stops; Store and Load
// test the same bounds in the same order.
constexpr int STRATUM_PROP_VERSION_FL = 8;
constexpr int STRATUM_PROP_VERSION_LU = 11;
constexpr int VERSION_IMPROVE_OLD = 26;  // flag and a reserved int, up to 30
constexpr int VERSION_RESERVED_REALS = 27;
constexpr int STRATUM_PROP_VERSION_IMPROVE = 31;  // the flag alone
constexpr int VERSION_OLD_LAST = 30;
}  // namespace

void CStratumProp::Store(CArchive& ar, int version) const {
    ar << m_name << m_soilName << m_color << m_id;
    ar << m_gammaT << m_gammaSat << m_phi << m_c << m_phiDash << m_cDash << m_kh << m_beta;
    ar << m_liquefy << m_rl;
    if (version >= STRATUM_PROP_VERSION_FL) ar << m_fl;
    if (version >= STRATUM_PROP_VERSION_LU) ar << m_lu << m_liquid4;
    // Versions 26 to 30 write m_improve followed by a zero int32, and versions 27 to 30 then add
    // four zero reals; version 28 therefore writes m_liquid4, m_improve, 0, 0.0 four times, then
    // m_remark.
    if (version >= VERSION_IMPROVE_OLD && version <= VERSION_OLD_LAST) ar << m_improve << int32_t(0);
    if (version >= VERSION_RESERVED_REALS && version <= VERSION_OLD_LAST) ar << 0.0 << 0.0 << 0.0 << 0.0;
    // From version 31 on, the flag is written alone, directly before m_remark.
    if (version >= STRATUM_PROP_VERSION_IMPROVE) ar << m_improve;
    ar << m_remark;
}

void CStratumProp::Load(CArchive& ar, int version) {
    ar >> m_name >> m_soilName >> m_color >> m_id;
    ar >> m_gammaT >> m_gammaSat >> m_phi >> m_c >> m_phiDash >> m_cDash >> m_kh >> m_beta;
    ar >> m_liquefy >> m_rl;
    if (version >= STRATUM_PROP_VERSION_FL) ar >> m_fl;
    if (version >= STRATUM_PROP_VERSION_LU) ar >> m_lu >> m_liquid4;
    if (version >= VERSION_IMPROVE_OLD && version <= VERSION_OLD_LAST) {
        // The reserved int is read into a local and discarded, only to keep the stream position in
        // step with the layout.
        int32_t reserved = 0;
        ar >> m_improve >> reserved;
    }
    if (version >= VERSION_RESERVED_REALS && version <= VERSION_OLD_LAST) {
        // The four reserved reals are read over one local, so that m_remark is read from the right
        // offset.
        double reserved = 0.0;
        ar >> reserved >> reserved >> reserved >> reserved;
    }
    if (version >= STRATUM_PROP_VERSION_IMPROVE) ar >> m_improve;
    ar >> m_remark;
    // A soil constant that is no number reads as not given, so that the check before a run asks for it.
    for (double* v : {&m_gammaT, &m_gammaSat, &m_phi, &m_c, &m_phiDash, &m_cDash, &m_kh, &m_beta, &m_rl,
                      &m_fl, &m_lu, &m_liquid4})
        if (!std::isfinite(*v)) *v = UNDEF_VALUE;
}

void CStratumProp::Copy(const CStratumProp* other) {
    // A null pointer or self-copy leaves this object unchanged; otherwise every field is assigned
    // by the defaulted operator=.
    if (other != nullptr && other != this) *this = *other;
}

bool CStratumProp::IsSame(const CStratumProp* other) const {
    if (other == nullptr) return false;
    const CStratumProp& o = *other;
    // Every stored field takes part, color and remark included, and the doubles compare exactly,
    // without tolerance.
    return m_name == o.m_name && m_soilName == o.m_soilName && m_color == o.m_color && m_id == o.m_id &&
           m_gammaT == o.m_gammaT && m_gammaSat == o.m_gammaSat && m_phi == o.m_phi && m_c == o.m_c &&
           m_phiDash == o.m_phiDash && m_cDash == o.m_cDash && m_kh == o.m_kh && m_beta == o.m_beta &&
           m_liquefy == o.m_liquefy && m_rl == o.m_rl && m_fl == o.m_fl && m_lu == o.m_lu &&
           m_liquid4 == o.m_liquid4 && m_improve == o.m_improve && m_remark == o.m_remark;
}

bool CStratumProp::IsValid(int totalStress, int betaSwitch, int liquefySwitch, int liquefyMethod) const {
    // A stratum without a zone key is never valid.
    if (m_id.empty()) return false;
    if (!IsValidValue(m_gammaT) || !IsValidValue(m_gammaSat)) return false;
    // The total-stress constants are required only when totalStress is nonzero, and β only when
    // betaSwitch is nonzero.
    if (totalStress != 0 && (!IsValidValue(m_phi) || !IsValidValue(m_c))) return false;
    if (!IsValidValue(m_phiDash) || !IsValidValue(m_cDash) || !IsValidValue(m_kh)) return false;
    if (betaSwitch != 0 && !IsValidValue(m_beta)) return false;
    // A liquefaction value is required only when the switch is on, the method is not -1 and this
    // stratum liquefies, and then only the one value of that method; for example, method 1
    // requires m_fl and ignores m_rl and m_lu, while a method other than 0, 1 or 2 requires
    // nothing.
    if (liquefySwitch != 0 && liquefyMethod != -1 && m_liquefy != 0) {
        if (liquefyMethod == 0 && !IsValidValue(m_rl)) return false;
        if (liquefyMethod == 1 && !IsValidValue(m_fl)) return false;
        if (liquefyMethod == 2 && !IsValidValue(m_lu)) return false;
    }
    return true;
}

std::wstring CStratumProp::GetUniqueStratumName(int mode) const {
    // Mode 2 ignores the table and gives the stored name even when m_id is empty.
    if (mode == 2) return m_name;
    struct Entry {
        const wchar_t* id;
        const wchar_t* mode0;
        const wchar_t* other;
    };
    // The table is built once. The two text columns differ only for TEITAI_MAINR, DODAI1R and
    // DODAI2R.
    static const Entry table[] = {
        {L"TEITAI_MAIN", L"ランダム", L"ランダム"},
        {L"TEITAI_MAINR", L"ランダム", L"ランダム下流"},
        {L"TEITAI_LEFT", L"表層(上流側)", L"表層(上流側)"},
        {L"TEITAI_RIGHT", L"表層(下流側)", L"表層(下流側)"},
        {L"BLOCK0", L"積ブロック", L"積ブロック"},
        {L"BLOCK1", L"裏込め材", L"裏込め材"},
        {L"CUTWATER", L"遮水性ゾーン", L"遮水性ゾーン"},
        {L"DODAI1", L"基礎地盤1", L"基礎地盤1"},
        {L"DODAI1R", L"基礎地盤1", L"基礎地盤1下流"},
        {L"DODAI2", L"基礎地盤2", L"基礎地盤2"},
        {L"DODAI2R", L"基礎地盤2", L"基礎地盤2下流"},
        {L"DODAI3", L"基礎地盤3", L"基礎地盤3"},
    };
    for (const Entry& e : table) {
        // The key must match exactly; mode 0 takes the first column and any mode other than 0 or 2
        // takes the second.
        if (m_id == e.id) return mode == 0 ? e.mode0 : e.other;
    }
    // A key not in the table, such as a user stratum key, gives an empty string.
    return std::wstring();
}
