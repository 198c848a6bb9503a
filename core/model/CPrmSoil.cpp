/*
 * Holds the soil constants of the nine zones of the simple model, plus the permeabilities and
 * options they share. Load reads into a copy of this record, so fields that an older version lacks
 * keep their current values. CreateSoilParameter and SetSoilColor push zone values into terrain
 * blocks found by the keys below. SetSoilParamUse switches zones to match the structure, and the
 * validity checks confirm that every used zone has the constants a run needs.
 */
#include "core/model/CPrmSoil.h"

#include <charconv>
#include <cmath>
#include <string>

#include "core/model/CDanmenTikei.h"
#include "core/model/CSpBlock.h"
#include "platform/Archive.h"

namespace {
// These are the archive versions from which each group of fields is present.
constexpr int VERSION_OPTIONS = 5;
constexpr int VERSION_K12 = 7;
constexpr int VERSION_FL = 8;
constexpr int VERSION_LU = 11;
constexpr int VERSION_KG = 28;

constexpr int Rgb(int r, int g, int b) {
    // Red goes into the low byte, green into the next byte and blue into the third.
    return r | (g << 8) | (b << 16);
}

// The field order here must match LoadZone exactly, including the version gates.
void StoreZone(CArchive& ar, const SOILPARAM& z, int version) {
    ar << static_cast<int32_t>(z.m_nUse) << z.m_strName << static_cast<int32_t>(z.m_nColor);
    ar << z.m_dGammaT << z.m_dGammaSat << z.m_dCDash << z.m_dPhiDash << z.m_dC << z.m_dPhi;
    ar << z.m_dKh << z.m_dK << z.m_dBeta;
    ar << static_cast<int32_t>(z.m_nLiquid) << z.m_dRL;
    if (version >= VERSION_FL) ar << z.m_dFL;
    if (version >= VERSION_LU) ar << z.m_dLu << z.m_dLiquid4;
}

void LoadZone(CArchive& ar, SOILPARAM& z, int version) {
    int32_t use = 0;
    int32_t color = 0;
    int32_t liquid = 0;
    // Integers are read into 32-bit locals and assigned to the int members after every field has
    // been read.
    ar >> use >> z.m_strName >> color;
    ar >> z.m_dGammaT >> z.m_dGammaSat >> z.m_dCDash >> z.m_dPhiDash >> z.m_dC >> z.m_dPhi;
    ar >> z.m_dKh >> z.m_dK >> z.m_dBeta;
    ar >> liquid >> z.m_dRL;
    // For older versions, the later fields keep whatever the zone held before the call.
    if (version >= VERSION_FL) ar >> z.m_dFL;
    if (version >= VERSION_LU) ar >> z.m_dLu >> z.m_dLiquid4;
    z.m_nUse = use;
    z.m_nColor = color;
    z.m_nLiquid = liquid;
}

// Block keys of the simple model in the order they are filled, with their zones.
struct SoilZoneKey {
    const wchar_t* key;
    int zone;
};
// Two keys may map to one zone, so the left and right halves of the main body and of the first two
// foundation strata share their constants.
const SoilZoneKey kZoneKeys[] = {
    {L"TEITAI_LEFT", CPrmSoil::ZONE_LEFT},  {L"TEITAI_RIGHT", CPrmSoil::ZONE_RIGHT},
    {L"BLOCK0", CPrmSoil::ZONE_BLOCK0},     {L"BLOCK1", CPrmSoil::ZONE_BLOCK1},
    {L"TEITAI_MAIN", CPrmSoil::ZONE_MAIN},  {L"TEITAI_MAINR", CPrmSoil::ZONE_MAIN},
    {L"CUTWATER", CPrmSoil::ZONE_CUTWATER}, {L"DODAI1", CPrmSoil::ZONE_DODAI1},
    {L"DODAI1R", CPrmSoil::ZONE_DODAI1},    {L"DODAI2", CPrmSoil::ZONE_DODAI2},
    {L"DODAI2R", CPrmSoil::ZONE_DODAI2},    {L"DODAI3", CPrmSoil::ZONE_DODAI3},
};

// No colour draws white.
int BlockColor(int color) {
    // UNDEF_INT is also what GetDefaultColor returns for a zone out of range.
    return color == UNDEF_INT ? CStratumProp::COLOR_WHITE : color;
}
}  // namespace

bool SOILPARAM::IsSame(const SOILPARAM& o) const {
    return m_nUse == o.m_nUse && m_strName == o.m_strName && m_nColor == o.m_nColor &&
           m_dGammaT == o.m_dGammaT && m_dGammaSat == o.m_dGammaSat && m_dCDash == o.m_dCDash &&
           m_dC == o.m_dC && m_dPhiDash == o.m_dPhiDash && m_dPhi == o.m_dPhi && m_dKh == o.m_dKh &&
           m_dK == o.m_dK && m_dBeta == o.m_dBeta && m_nLiquid == o.m_nLiquid && m_dRL == o.m_dRL &&
           m_dFL == o.m_dFL && m_dLu == o.m_dLu && m_dLiquid4 == o.m_dLiquid4;
}

int CPrmSoil::GetDefaultColor(int zone) {
    // The table is indexed by zone number, so its order must follow the zone enumeration.
    static const int kColors[ZONE_COUNT] = {Rgb(255, 204, 102), Rgb(255, 167, 80),  Rgb(255, 167, 80),
                                            Rgb(210, 100, 0),   Rgb(224, 224, 224), Rgb(128, 128, 128),
                                            Rgb(160, 255, 160), Rgb(0, 255, 0),     Rgb(0, 192, 0)};
    if (zone < 0 || zone >= ZONE_COUNT) return UNDEF_INT;
    return kColors[zone];
}

void CPrmSoil::Init() {
    m_nTotalStress = 0;
    m_nBeta = 0;
    m_dK1 = UNDEF_VALUE;
    m_dK2 = UNDEF_VALUE;
    m_dKg = UNDEF_VALUE;
    m_dKgEq = UNDEF_VALUE;
    for (int i = 0; i < ZONE_COUNT; ++i) {
        // Each zone is reset to its defaults and then given its default colour.
        m_Zone[i] = SOILPARAM();
        m_Zone[i].m_nColor = GetDefaultColor(i);
    }
}

void CPrmSoil::Store(CArchive& ar, int version) const {
    if (version >= VERSION_OPTIONS)
        ar << static_cast<int32_t>(m_nTotalStress) << static_cast<int32_t>(m_nBeta);
    if (version >= VERSION_K12) ar << m_dK1 << m_dK2;
    if (version >= VERSION_KG) ar << m_dKg << m_dKgEq;
    for (const SOILPARAM& z : m_Zone)
        StoreZone(ar, z, version);
}

void CPrmSoil::Load(CArchive& ar, int version) {
    // Read into a copy so that a damaged archive leaves the record as it was.
    CPrmSoil read;
    // Starting from a copy of this record keeps the values that an older version does not carry.
    read.Copy(this);
    if (version >= VERSION_OPTIONS) {
        int32_t total = 0;
        int32_t beta = 0;
        ar >> total >> beta;
        read.m_nTotalStress = total;
        read.m_nBeta = beta;
    }
    if (version >= VERSION_K12) ar >> read.m_dK1 >> read.m_dK2;
    if (version >= VERSION_KG) ar >> read.m_dKg >> read.m_dKgEq;
    for (SOILPARAM& z : read.m_Zone) {
        LoadZone(ar, z, version);
        // A soil constant that is no number reads as not given, so that the check before a run asks for it.
        for (double* v : {&z.m_dGammaT, &z.m_dGammaSat, &z.m_dCDash, &z.m_dC, &z.m_dPhiDash, &z.m_dPhi,
                          &z.m_dKh, &z.m_dK, &z.m_dBeta, &z.m_dRL, &z.m_dFL, &z.m_dLu, &z.m_dLiquid4})
            if (!std::isfinite(*v)) *v = UNDEF_VALUE;
    }
    if (version < VERSION_K12) {
        // Older documents kept the two permeabilities in the zones themselves.
        read.m_dK1 = read.m_Zone[ZONE_CUTWATER].m_dK;
        // Example: a version 6 document takes K1 from the ZONE_CUTWATER k and K2 from the
        // ZONE_MAIN k.
        read.m_dK2 = read.m_Zone[ZONE_MAIN].m_dK;
    }
    // Copy keeps this object's edit flag.
    Copy(&read);
}

void CPrmSoil::Copy(const CPrmSoil* other) {
    if (other == nullptr || other == this) return;
    const bool modify = m_bModify;
    *this = *other;
    m_bModify = modify;
}

bool CPrmSoil::IsSame(const CPrmSoil* other) const {
    if (other == nullptr) return false;
    if (m_nTotalStress != other->m_nTotalStress || m_nBeta != other->m_nBeta || m_dK1 != other->m_dK1 ||
        m_dK2 != other->m_dK2 || m_dKg != other->m_dKg || m_dKgEq != other->m_dKgEq) {
        return false;
    }
    for (int i = 0; i < ZONE_COUNT; ++i) {
        if (!m_Zone[i].IsSame(other->m_Zone[i])) return false;
    }
    return true;
}

bool CPrmSoil::IsValid() const {
    for (const SOILPARAM& z : m_Zone) {
        if (z.m_nUse == 0) continue;
        if (!IsValidValue(z.m_dGammaT) || !IsValidValue(z.m_dGammaSat) || !IsValidValue(z.m_dCDash) ||
            !IsValidValue(z.m_dPhiDash)) {
            return false;
        }
        // Here m_dC and m_dPhi are required for every standard once total stress is on, and
        // m_dBeta whenever m_nBeta is set; IsValidSoilPara applies narrower rules.
        if (m_nTotalStress != 0 && (!IsValidValue(z.m_dC) || !IsValidValue(z.m_dPhi))) return false;
        if (m_nBeta != 0 && !IsValidValue(z.m_dBeta)) return false;
    }
    return true;
}

bool CPrmSoil::IsValidSoilPara(int standard, std::wstring& text) const {
    text.clear();
    // The total-stress constants count only for standards 0 and 2, and beta is checked only when
    // they do not. Example: standard 1 with both options on needs beta but not c and phi.
    const bool complete = (standard == 0 || standard == 2) && m_nTotalStress != 0;
    const bool beta = !complete && m_nBeta != 0;
    for (const SOILPARAM& z : m_Zone) {
        if (z.m_nUse == 0) continue;
        if (!IsValidValue(z.m_dGammaT) || !IsValidValue(z.m_dGammaSat) || !IsValidValue(z.m_dCDash) ||
            !IsValidValue(z.m_dPhiDash)) {
            // A missing basic constant reports the zone's name. A missing c, phi or beta reports a
            // settings heading instead: one for standard 1, another for the rest.
            text = z.m_strName;
            return false;
        }
        if ((complete && (!IsValidValue(z.m_dC) || !IsValidValue(z.m_dPhi))) || (beta && !IsValidValue(z.m_dBeta))) {
            text = standard == 1 ? L"建設直後の設定" : L"完成直後の設定";
            return false;
        }
    }
    text.clear();
    return true;
}

bool CPrmSoil::IsValidLiquid(int method) const {
    for (const SOILPARAM& z : m_Zone) {
        if (z.m_nUse == 0 || z.m_nLiquid == 0) continue;
        // Each method needs its own liquefaction constant; any other method number checks none.
        if (method == 0 && !IsValidValue(z.m_dRL)) return false;
        if (method == 1 && !IsValidValue(z.m_dFL)) return false;
        if (method == 2 && !IsValidValue(z.m_dLu)) return false;
    }
    return true;
}

void CPrmSoil::SetSoilParamUse(int bodyType, bool upperLayer, bool lowerLayer, bool blockFacing, int strata) {
    for (SOILPARAM& z : m_Zone)
        z.m_nUse = 1;
    if (bodyType == 0) m_Zone[ZONE_CUTWATER].m_nUse = 0;
    if (bodyType == 3) {
        m_Zone[ZONE_LEFT].m_nUse = 0;
        m_Zone[ZONE_CUTWATER].m_nUse = 0;
    }
    if (!upperLayer) m_Zone[ZONE_LEFT].m_nUse = 0;
    if (!lowerLayer) m_Zone[ZONE_RIGHT].m_nUse = 0;
    if (!blockFacing) {
        m_Zone[ZONE_BLOCK0].m_nUse = 0;
        m_Zone[ZONE_BLOCK1].m_nUse = 0;
    }
    // A strata count below 1 is treated as 1, and a count of 3 or more keeps all three foundation
    // zones.
    if (strata < 1) strata = 1;
    if (strata == 1) {
        m_Zone[ZONE_DODAI2].m_nUse = 0;
        m_Zone[ZONE_DODAI3].m_nUse = 0;
    } else if (strata == 2) {
        m_Zone[ZONE_DODAI3].m_nUse = 0;
    }
}

void CPrmSoil::CreateSoilParameter(int zone, CSpBlock* block) const {
    // A null block or an out-of-range zone changes nothing.
    if (block == nullptr || zone < 0 || zone >= ZONE_COUNT) return;
    const SOILPARAM& z = m_Zone[zone];
    CStratumProp& prop = block->m_prop;
    prop.m_soilName = z.m_strName;
    prop.m_color = BlockColor(z.m_nColor);
    prop.m_gammaT = z.m_dGammaT;
    prop.m_gammaSat = z.m_dGammaSat;
    prop.m_cDash = z.m_dCDash;
    prop.m_c = z.m_dC;
    prop.m_phiDash = z.m_dPhiDash;
    prop.m_phi = z.m_dPhi;
    prop.m_kh = z.m_dKh;
    prop.m_beta = z.m_dBeta;
    prop.m_liquefy = z.m_nLiquid;
    prop.m_rl = z.m_dRL;
    prop.m_fl = z.m_dFL;
    prop.m_lu = z.m_dLu;
    prop.m_liquid4 = z.m_dLiquid4;
}

void CPrmSoil::CreateSoilParameter(CDanmenTikei* terrain) const {
    if (terrain == nullptr) return;
    for (const SoilZoneKey& k : kZoneKeys)
        CreateSoilParameter(k.zone, terrain->m_blocks.GetBlock(std::wstring(k.key)));
}

void CPrmSoil::SetSoilColor(int zone, CSpBlock* block) const {
    if (block == nullptr || zone < 0 || zone >= ZONE_COUNT) return;
    block->m_prop.m_color = BlockColor(m_Zone[zone].m_nColor);
}

void CPrmSoil::SetSoilColor(CDanmenTikei* terrain) const {
    if (terrain == nullptr) return;
    for (const SoilZoneKey& k : kZoneKeys)
        SetSoilColor(k.zone, terrain->m_blocks.GetBlock(std::wstring(k.key)));
}

void CPrmSoil::SetSoilParamKh(double kh, CDanmenTikei* terrain) {
    for (SOILPARAM& z : m_Zone)
        z.m_dKh = kh;
    if (terrain == nullptr) return;
    // Every block of the terrain is set, not only the blocks named by the zone keys.
    for (int i = 0; i < terrain->m_blocks.GetSize(); ++i)
        terrain->m_blocks.GetAt(i)->m_prop.m_kh = kh;
}

double CPrmSoil::GetSheetZoneK(double kg, double dc, double dg) {
    // This rejects an undefined input, a dc of zero or below, and a dg of zero.
    if (!IsValidValue(kg) || !IsValidValue(dc) || !(dc > 0.0) || !IsValidValue(dg) || dg == 0.0)
        return UNDEF_VALUE;
    // Example: kg 2e-5, dc 0.5 and dg 2 give 5e-6 before rounding.
    const double kvc = kg * dc / dg;
    // This catches a division that overflows, for example with a very small dg.
    if (!std::isfinite(kvc)) return UNDEF_VALUE;
    // The shortest text that reads back as the value; its mantissa is then rounded half up, as
    // an engineer rounds 7.8125 to 7.813 (formatting alone would round such a tie to even).
    char buf[32];
    // to_chars without a format gives the shortest text that reads back as the same value.
    const auto r = std::to_chars(buf, buf + sizeof(buf), kvc);
    return StrToDoubleExp(std::wstring(buf, r.ptr), 3);
}

namespace {
const wchar_t* const kZoneGroups[CPrmSoil::ZONE_COUNT] = {
    L"堤体", L"堤体", L"堤体", L"堤体", L"下流法先", L"下流法先", L"基礎地盤", L"基礎地盤", L"基礎地盤"};
const wchar_t* const kZoneHeadings[CPrmSoil::ZONE_COUNT] = {
    L"ランダム", L"表層 (上流側)", L"表層 (下流側)", L"遮水性ゾーン", L"積ブロック",
    L"裏込め材", L"1 (上部)",      L"2 (中部)",      L"3 (下部)"};
}  // namespace

const wchar_t* CPrmSoil::GetZoneGroup(int zone) {
    // An out-of-range zone gives an empty string rather than a null pointer.
    return zone >= 0 && zone < ZONE_COUNT ? kZoneGroups[zone] : L"";
}

const wchar_t* CPrmSoil::GetZoneHeading(int zone) {
    return zone >= 0 && zone < ZONE_COUNT ? kZoneHeadings[zone] : L"";
}

std::wstring CPrmSoil::GetZoneRowName(int zone) {
    if (zone < 0 || zone >= ZONE_COUNT) return std::wstring();
    // Example: zone 6 yields its group and heading joined by a single space.
    return std::wstring(kZoneGroups[zone]) + L" " + kZoneHeadings[zone];
}
