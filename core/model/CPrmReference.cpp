/*
 * Holds the design standard settings of a case. Each standard owns a fixed number of calculation
 * patterns. GetCalcPatternSize gives that count, IsComplete and IsLiquid pick out the special
 * pattern indices, and IsWdashNeed combines these with the slope side. ResetQuakeK refills kh from
 * a CRefQuake table, chosen by standard, zone and body kind, plus foundation and column for the
 * basin standard.
 */
#include "core/model/CPrmReference.h"

#include "core/base/NumericValues.h"
#include "core/model/CRefQuake.h"
#include "platform/Archive.h"

void CPrmReference::Init() {
    m_nStandard = STANDARD_RESERVOIR;
    m_nKhManual = 0;
    // The defaults are a kh of 0.15, the reservoir standard and the detailed terrain model.
    m_dKh = 0.15;
    m_nQuakeZone = 0;
    m_nBodyKind = 0;
    m_nFoundation = 0;
    m_nTableColumn = 0;
    m_nTerrainModel = MODEL_DETAIL;
}

void CPrmReference::Store(CArchive& ar, int version) const {
    ar << static_cast<int32_t>(m_nStandard) << static_cast<int32_t>(m_nKhManual) << m_dKh;
    ar << static_cast<int32_t>(m_nQuakeZone) << static_cast<int32_t>(m_nBodyKind)
       << static_cast<int32_t>(m_nFoundation) << static_cast<int32_t>(m_nTableColumn);
    if (version >= 7) ar << static_cast<int32_t>(m_nTerrainModel);
}

void CPrmReference::Load(CArchive& ar, int version) {
    int32_t v[6] = {};
    double kh = 0.0;
    // This starts at the current value, so documents before version 7 keep the terrain model the
    // object already has.
    int32_t model = m_nTerrainModel;
    // Every value is read before any member is set, and the read order must mirror Store.
    ar >> v[0] >> v[1] >> kh >> v[2] >> v[3] >> v[4] >> v[5];
    if (version >= 7) ar >> model;
    m_nStandard = v[0];
    m_nKhManual = v[1];
    m_dKh = kh;
    m_nQuakeZone = v[2];
    m_nBodyKind = v[3];
    m_nFoundation = v[4];
    m_nTableColumn = v[5];
    m_nTerrainModel = model;
}

void CPrmReference::Copy(const CPrmReference* other) {
    if (other == nullptr || other == this) return;
    const bool modify = m_bModify;
    *this = *other;
    m_bModify = modify;
}

bool CPrmReference::IsSame(const CPrmReference* other) const {
    if (other == nullptr) return false;
    return m_nStandard == other->m_nStandard && m_nKhManual == other->m_nKhManual && m_dKh == other->m_dKh &&
           m_nQuakeZone == other->m_nQuakeZone && m_nBodyKind == other->m_nBodyKind &&
           m_nFoundation == other->m_nFoundation && m_nTableColumn == other->m_nTableColumn &&
           m_nTerrainModel == other->m_nTerrainModel;
}

bool CPrmReference::IsValid() const {
    return m_dKh != UNDEF_VALUE;
}

void CPrmReference::ResetQuakeK(const CRefQuake* quake) {
    // A typed kh or a null table leaves kh unchanged, and so does an unknown standard in the
    // switch.
    if (quake == nullptr || m_nKhManual != 0) return;
    switch (m_nStandard) {
        case STANDARD_RESERVOIR:
            m_dKh = quake->GetQuor(m_nQuakeZone, m_nBodyKind);
            break;
        case STANDARD_BASIN:
            // Only the basin table takes the foundation and column choices.
            m_dKh = quake->GetBasin(m_nQuakeZone, m_nBodyKind, m_nFoundation, m_nTableColumn);
            break;
        case STANDARD_FILLDAM:
            m_dKh = quake->GetFilldam(m_nQuakeZone, m_nBodyKind);
            break;
        default:
            break;
    }
}

int CPrmReference::GetCalcPatternSize() const {
    switch (m_nStandard) {
        case STANDARD_RESERVOIR:
            // The pattern counts are 5 for reservoir, 4 for basin and 7 for fill dam; any other
            // standard has none.
            return 5;
        case STANDARD_BASIN:
            return 4;
        case STANDARD_FILLDAM:
            return 7;
        default:
            return 0;
    }
}

bool CPrmReference::IsComplete(int pattern) const {
    switch (m_nStandard) {
        case STANDARD_RESERVOIR:
            // The completion pattern is index 0 for reservoir, 2 for basin and 4 for fill dam. The
            // liquefaction pattern below is the last index of each standard.
            return pattern == 0;
        case STANDARD_BASIN:
            return pattern == 2;
        case STANDARD_FILLDAM:
            return pattern == 4;
        default:
            return false;
    }
}

bool CPrmReference::IsLiquid(int pattern) const {
    switch (m_nStandard) {
        case STANDARD_RESERVOIR:
            return pattern == 4;
        case STANDARD_BASIN:
            return pattern == 3;
        case STANDARD_FILLDAM:
            return pattern == 6;
        default:
            return false;
    }
}

bool CPrmReference::IsWdashNeed(int pattern, int side, int downstreamOption) const {
    // Liquefaction patterns always need W'.
    if (IsLiquid(pattern)) return true;
    // Upstream, or downstream with the submerged weight: full-water patterns need no W'.
    const bool submerged = side == 0 || (side == 1 && downstreamOption == 1);
    // Example: for reservoir pattern 1, the downstream side with option 0 is not submerged, so the
    // result is true; the same pattern on the upstream side gives false. An unknown standard
    // always needs W'.
    switch (m_nStandard) {
        case STANDARD_RESERVOIR:
            if (pattern == 0) return false;
            if (submerged && (pattern == 1 || pattern == 2)) return false;
            return true;
        case STANDARD_BASIN:
            if (pattern == 1 || pattern == 2) return false;
            if (submerged && pattern == 0) return false;
            return true;
        case STANDARD_FILLDAM:
            if (pattern == 4) return false;
            if (submerged && pattern >= 0 && pattern <= 3) return false;
            return true;
        default:
            return true;
    }
}
