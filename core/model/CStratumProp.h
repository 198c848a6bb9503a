#pragma once
// The soil constants of one stratum or zone, carried by every soil block and by the
// ground-improvement areas and fill records of a case.
#include <cstdint>
#include <string>

#include "core/base/NumericValues.h"

class CArchive;

class CStratumProp {
public:
    static constexpr int32_t COLOR_WHITE = 0x00FFFFFF;  // RGB(255, 255, 255)

    std::wstring m_name;      // shown in drawings, tables and lists
    std::wstring m_soilName;  // the soil's own name
    int32_t m_color = COLOR_WHITE;
    std::wstring m_id;                // zone key, "USERSTRA%06d" or "JIBANKAIRYO"n
    double m_gammaT = UNDEF_VALUE;    // wet unit weight, kN/m3
    double m_gammaSat = UNDEF_VALUE;  // saturated unit weight, kN/m3
    double m_phi = UNDEF_VALUE;       // total-stress friction angle, degrees
    double m_c = UNDEF_VALUE;         // total-stress cohesion, kN/m2
    double m_phiDash = UNDEF_VALUE;   // effective friction angle, degrees
    double m_cDash = UNDEF_VALUE;     // effective cohesion, kN/m2
    double m_kh = UNDEF_VALUE;        // horizontal seismic coefficient
    double m_beta = UNDEF_VALUE;      // excess pore-pressure ratio, %
    int32_t m_liquefy = 0;            // nonzero: liquefies in the liquefaction calculation
    double m_rl = UNDEF_VALUE;        // cyclic triaxial strength ratio (method 0)
    double m_fl = UNDEF_VALUE;        // liquefaction resistance factor (method 1)
    double m_lu = UNDEF_VALUE;        // excess pore-water pressure ratio (method 2)
    double m_liquid4 = UNDEF_VALUE;   // fourth liquefaction value, only kept
    int32_t m_improve = 0;            // 1: ground-improvement area, point lookups run from the last block
    std::wstring m_remark;

    CStratumProp() = default;
    CStratumProp(const CStratumProp&) = default;
    CStratumProp& operator=(const CStratumProp&) = default;

    void Init() { *this = CStratumProp(); }
    void Store(CArchive& ar, int version) const;
    void Load(CArchive& ar, int version);
    void Copy(const CStratumProp* other);
    bool IsSame(const CStratumProp* other) const;
    bool IsValid(int totalStress, int betaSwitch, int liquefySwitch, int liquefyMethod) const;
    // mode 2: the stored name; any other mode: the display name of a zone key (empty when unknown).
    std::wstring GetUniqueStratumName(int mode) const;
};
