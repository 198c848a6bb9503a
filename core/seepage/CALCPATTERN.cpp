/*
 * Sets a pattern and its bentonite-sheet records to defaults, reads and writes them to an archive
 * by document version, and answers whether a pattern's inputs match another's and are complete.
 * Store and Load must mirror each other field for field and under the same version gates (2, 4, 5,
 * 28, 29, 32, 37), or every later field of the document is read out of place. Each Load reads into
 * a copy and assigns it only at the end, so a read that throws partway leaves the object as it
 * was.
 */
#include "core/seepage/CALCPATTERN.h"

#include "platform/Archive.h"

namespace {
// Int fields are written as int32 and read back through this, so their width on disk does not
// follow the platform's int.
int32_t ReadPatternInt(CArchive& ar) {
    int32_t v = 0;
    ar >> v;
    return v;
}
}  // namespace

// ---- factor record ----

void tagSHEETFACTOR::Init() {
    m_dS = UNDEF_VALUE;
    m_nFormula = -1;
    m_dYf = UNDEF_VALUE;
    m_dBd = UNDEF_VALUE;
    m_dR = UNDEF_VALUE;
    m_dQf = UNDEF_VALUE;
    m_dKL = UNDEF_VALUE;
    m_dKavg = UNDEF_VALUE;
    m_dHc = UNDEF_VALUE;
}

void tagSHEETFACTOR::Store(CArchive& ar, int version) const {
    ar << m_dS << static_cast<int32_t>(m_nFormula) << m_dYf << m_dBd << m_dR << m_dQf << m_dKL << m_dKavg;
    if (version >= 32) ar << m_dHc;
}

void tagSHEETFACTOR::Load(CArchive& ar, int version) {
    tagSHEETFACTOR read = *this;
    ar >> read.m_dS;
    read.m_nFormula = ReadPatternInt(ar);
    ar >> read.m_dYf >> read.m_dBd >> read.m_dR >> read.m_dQf >> read.m_dKL >> read.m_dKavg;
    // Before version 32 no hc is read, so m_dHc keeps whatever the record held before Load.
    if (version >= 32) ar >> read.m_dHc;
    *this = read;
}

std::wstring tagSHEETFACTOR::GetCoefFormulaText() const {
    // Any other value, including -1 for none, gives an empty text.
    switch (m_nFormula) {
        case 0:
            return L"0.057s+0.431";
        case 1:
            return L"1.0";
        case 2:
            return L"-0.026s+0.448";
        default:
            return std::wstring();
    }
}

std::wstring tagSHEETFACTOR::GetSubFormulaText() const {
    return m_nFormula == 0 || m_nFormula == 2 ? L"2-s" : std::wstring();
}

// ---- check record ----

void tagSHEETCHECK::Init() {
    for (double& v : m_dValue)
        v = UNDEF_VALUE;
    for (CDPoint& p : m_Point)
        p = CDPoint();
}

void tagSHEETCHECK::Store(CArchive& ar, int version) const {
    // Slots 0 to 19 (values 1 to 20) are written in every version; slots 20 and 21 and both points
    // only from version 37, so an older document leaves them as the record held them before Load.
    for (int i = 0; i < 20; ++i)
        ar << m_dValue[i];
    if (version >= 37) {
        ar << m_dValue[20] << m_dValue[21];
        m_Point[0].Store(ar);
        m_Point[1].Store(ar);
    }
}

void tagSHEETCHECK::Load(CArchive& ar, int version) {
    tagSHEETCHECK read = *this;
    for (int i = 0; i < 20; ++i)
        ar >> read.m_dValue[i];
    if (version >= 37) {
        ar >> read.m_dValue[20] >> read.m_dValue[21];
        read.m_Point[0].Load(ar);
        read.m_Point[1].Load(ar);
    }
    *this = read;
}

// ---- pattern ----

void CALCPATTERN::Init() {
    m_dWaterLevel = UNDEF_VALUE;
    m_nAutoLine = 1;
    m_Reserved = CDPoint();
    m_dReserved = UNDEF_VALUE;
    m_dKf = UNDEF_VALUE;
    m_nNormal = 1;
    m_nQuake = 1;
    m_dFsNormal = 1.2;
    m_dFsQuake = 1.2;
    m_nQuakeRate = UNDEF_INT;
    m_nStrength = 0;
    m_nUpper = 1;
    m_nLower = 1;
    ResetConstruction();
    m_Factor.Init();
    m_Check[0].Init();
    m_Check[1].Init();
}

void CALCPATTERN::ResetConstruction() {
    m_Line1.Init();
    m_Line2.Init();
    m_SheetCurve.Init();
}

void CALCPATTERN::Store(CArchive& ar, int version) const {
    // Before version 4 a line entered by hand was stored as 2: what is read back must be what was stored.
    const int autoLine = version < 4 ? (m_nAutoLine == 0 ? 2 : 1) : m_nAutoLine;
    // Worked example for version 3: m_nAutoLine 0 is written as 2, and 1 or any other value as 1;
    // Load maps 2 back to 0 and everything else to 1.
    ar << m_dWaterLevel << static_cast<int32_t>(autoLine);
    if (version >= 2) {
        m_Reserved.Store(ar);
        ar << m_dReserved;
    }
    ar << static_cast<int32_t>(m_nNormal) << m_dFsNormal << static_cast<int32_t>(m_nQuake) << m_dFsQuake;
    ar << static_cast<int32_t>(m_nQuakeRate) << static_cast<int32_t>(m_nStrength)
       << static_cast<int32_t>(m_nUpper) << static_cast<int32_t>(m_nLower);
    // The print pattern is written in every version, between the ints and the construction lines;
    // it handles its own version gates.
    m_Print.Store(ar, version);
    if (version >= 5) {
        m_Line1.Store(ar, version);
        m_Line2.Store(ar, version);
    }
    // m_dKf and the sheet curve share gate 28, and the factor and both checks share gate 29; Load
    // must keep the same grouping.
    if (version >= 28) {
        ar << m_dKf;
        m_SheetCurve.Store(ar, version);
    }
    if (version >= 29) {
        m_Factor.Store(ar, version);
        m_Check[0].Store(ar, version);
        m_Check[1].Store(ar, version);
    }
}

void CALCPATTERN::Load(CArchive& ar, int version) {
    CALCPATTERN read = *this;
    ar >> read.m_dWaterLevel;
    read.m_nAutoLine = ReadPatternInt(ar);
    if (version < 4) read.m_nAutoLine = read.m_nAutoLine == 2 ? 0 : 1;
    if (version >= 2) {
        read.m_Reserved.Load(ar);
        ar >> read.m_dReserved;
    }
    read.m_nNormal = ReadPatternInt(ar);
    ar >> read.m_dFsNormal;
    read.m_nQuake = ReadPatternInt(ar);
    ar >> read.m_dFsQuake;
    read.m_nQuakeRate = ReadPatternInt(ar);
    read.m_nStrength = ReadPatternInt(ar);
    read.m_nUpper = ReadPatternInt(ar);
    read.m_nLower = ReadPatternInt(ar);
    read.m_Print.Load(ar, version);
    if (version >= 5) {
        read.m_Line1.Load(ar, version);
        read.m_Line2.Load(ar, version);
    }
    if (version >= 28) {
        ar >> read.m_dKf;
        read.m_SheetCurve.Load(ar, version);
    }
    if (version >= 29) {
        read.m_Factor.Load(ar, version);
        read.m_Check[0].Load(ar, version);
        read.m_Check[1].Load(ar, version);
    }
    *this = read;
}

void CALCPATTERN::Copy(const CALCPATTERN* other) {
    // A null or self source leaves the object unchanged.
    if (other == nullptr || other == this) return;
    *this = *other;
}

bool CALCPATTERN::IsSame(const CALCPATTERN* other) const {
    if (other == nullptr) return false;
    // Doubles are compared with exact ==, with no tolerance. The derived lines, curve, factor,
    // checks and print pattern are not compared, so two patterns that differ only in construction
    // results count as the same.
    return m_dWaterLevel == other->m_dWaterLevel && m_nAutoLine == other->m_nAutoLine &&
           m_dReserved == other->m_dReserved && m_dKf == other->m_dKf && m_Reserved == other->m_Reserved &&
           m_nNormal == other->m_nNormal && m_dFsNormal == other->m_dFsNormal &&
           m_nQuake == other->m_nQuake && m_dFsQuake == other->m_dFsQuake &&
           m_nQuakeRate == other->m_nQuakeRate && m_nStrength == other->m_nStrength &&
           m_nUpper == other->m_nUpper && m_nLower == other->m_nLower;
}

bool CALCPATTERN::IsValid() const {
    // Required factors are checked only when some slope is searched. For example, both slopes off
    // with m_dFsNormal undefined is still valid if m_nQuake is 0 or the rate is set.
    if (m_nUpper != 0 || m_nLower != 0) {
        if (m_nNormal != 0 && !IsValidValue(m_dFsNormal)) return false;
        if (m_nQuake != 0 && !IsValidValue(m_dFsQuake)) return false;
    }
    return m_nQuake == 0 || m_nQuakeRate != UNDEF_INT;
}

bool CALCPATTERN::IsNeedSoakLine() const {
    // For example, normal 0, quake 2 and upper 1 give true, while any state with both slopes off
    // gives false.
    return (m_nNormal != 0 || m_nQuake != 0) && (m_nUpper != 0 || m_nLower != 0);
}
