/*
 * Holds the calculation conditions of a case and moves them between memory and archive. Init
 * resets every member; InitPatternDefaults then fills the three pattern sets from per-situation
 * tables. Store and Load handle the scalar conditions in one fixed order, each group gated by
 * document version. They then handle all patterns of every set, then all seepage lines, with
 * StoredCounts deciding how many of each set a version holds. Load fills a copy and commits it
 * through Copy only after the last read, and Copy keeps the target's edit flag.
 */
#include "core/seepage/CPrmCalc.h"

#include "core/base/DesignStandard.h"
#include "platform/Archive.h"

namespace {
// Reads one 32-bit integer, the width Store writes through its int32_t casts, so an int member
// always reads back the same number of bytes.
int32_t CalcReadInt(CArchive& ar) {
    int32_t v = 0;
    ar >> v;
    return v;
}

// Patterns of each set held in the stored record of a document version.
void StoredCounts(int version, int counts[3]) {
    // Version 4 and earlier hold 4 and 3 patterns of sets 0 and 1, later versions 5 and 4; set 2
    // is held only after version 16, so version 16 gives 5, 4, 0 and version 17 gives 5, 4, 7.
    counts[0] = version <= 4 ? 4 : 5;
    counts[1] = version <= 4 ? 3 : 4;
    counts[2] = version <= 16 ? 0 : 7;
}
}  // namespace

// The array sizes of this record must equal the counts the design standards declare; a change on
// either side stops the build here instead of misaligning arrays indexed by standard.
static_assert(CPrmCalc::COUNT_SET0 == DesignStandard::PatternCount(DesignStandard::RESERVOIR) &&
              CPrmCalc::COUNT_SET1 == DesignStandard::PatternCount(DesignStandard::REGULATING_BASIN) &&
              CPrmCalc::COUNT_SET2 == DesignStandard::PatternCount(DesignStandard::FILL_DAM));

// Bounds every per-set loop and the failure-flag accessors, so an unknown set yields empty loops
// and ignored indices.
int CPrmCalc::GetPatternCount(int set) {
    switch (set) {
        case 0:
            return COUNT_SET0;
        case 1:
            return COUNT_SET1;
        case 2:
            return COUNT_SET2;
        default:
            return 0;
    }
}

void CPrmCalc::Init() {
    m_SoakBuilt = SoakDigest();
    m_dGammaW = 10.0;
    m_dSoakPitch = 0.5;
    m_dSliceWidth = 0.5;
    m_nMinusNU = 1;
    // UNDEF_VALUE leaves these members without a default, so validation treats them as missing
    // input rather than as numbers.
    m_dKhg = UNDEF_VALUE;
    m_nLiquidMethod = 1;
    m_dFLLimit = 2.2;
    m_nLiquidUpper = 0;
    InitPatternDefaults();
    for (CDPolyString& line : m_SoakLine0)
        line.Init();
    for (CDPolyString& line : m_SoakLine1)
        line.Init();
    for (CDPolyString& line : m_SoakLine2)
        line.Init();
    m_nFocusOption = 0;
    m_FocusPoint = CDPoint();
    m_dFocusAngle = UNDEF_VALUE;
    m_nPointKOption = 0;
    m_PointK = CDPoint();
    m_nL1L2Option = 0;
    m_nEFOption = 0;
    m_nDiveOption = 0;
    m_nWaterShow = 0;
    m_dPointCLimit = 0.05;
    m_dAllowFlow = 60.0;
    m_dCrackDepth = UNDEF_VALUE;
    m_nCrackMode = 0;
    m_CrackLine.Init();
    m_nDownWaterOption = 0;
    m_DownWaterPoint = CDPoint();
    m_nReserved = 0;
    m_nDownWeight = 0;
    m_nSheetJoin = 0;
    m_dUpliftFs = 1.2;
    m_nNeireCheck = 1;
    m_nCheckPattern = 2;
    m_dImpermDistance = UNDEF_VALUE;
    m_dAllowLeak = UNDEF_VALUE;
    m_dFoundationK = UNDEF_VALUE;
    m_nK1Mean = 0;
    m_dCoverK = UNDEF_VALUE;
    m_dCoverKv = UNDEF_VALUE;
    m_nShowPattern = -1;
    m_nEditPattern = -1;
    m_HighlightPoint = CDPoint();
    m_bEditing = false;
    // Failure flags are not stored, so after a reset every line counts as usable until a
    // construction marks it failed.
    for (auto& set : m_bSoakFailed)
        for (bool& failed : set)
            failed = false;
}

// Each pattern starts from CALCPATTERN's own defaults; the tables and assignments below then set
// the seismic share and the flags and factors that differ per situation.
void CPrmCalc::InitPatternDefaults() {
    for (CALCPATTERN& p : m_Pattern0)
        p.Init();
    for (CALCPATTERN& p : m_Pattern1)
        p.Init();
    for (CALCPATTERN& p : m_Pattern2)
        p.Init();

    // Seismic share and the deviations of each situation from the pattern defaults.
    const int share0[] = {50, 100, 0, 50, 0};
    const int share1[] = {50, 100, 50, 0};
    const int share2[] = {0, 50, 100, 100, 50, 50, 0};
    // The share tables are sized by hand to 5, 4 and 7 entries and each loop reads COUNT_SETn of
    // them, so a count change needs its table changed as well.
    for (int i = 0; i < COUNT_SET0; ++i)
        m_Pattern0[i].m_nQuakeRate = share0[i];
    for (int i = 0; i < COUNT_SET1; ++i)
        m_Pattern1[i].m_nQuakeRate = share1[i];
    for (int i = 0; i < COUNT_SET2; ++i)
        m_Pattern2[i].m_nQuakeRate = share2[i];

    m_Pattern0[2].m_nQuake = 0;
    m_Pattern0[3].m_nLower = 0;
    m_Pattern0[4].m_nNormal = 0;
    m_Pattern0[4].m_nQuake = 0;

    m_Pattern1[0].m_nUpper = 0;
    m_Pattern1[2].m_nUpper = 0;
    // Pattern 2 of set 1 takes required factors of 1.1 for both states in place of the CALCPATTERN
    // defaults.
    m_Pattern1[2].m_dFsNormal = 1.1;
    m_Pattern1[2].m_dFsQuake = 1.1;
    m_Pattern1[3].m_nNormal = 0;
    m_Pattern1[3].m_nQuake = 0;

    m_Pattern2[0].m_nQuake = 0;
    m_Pattern2[3].m_nLower = 0;
    m_Pattern2[5].m_nLower = 0;
    m_Pattern2[6].m_nNormal = 0;
    m_Pattern2[6].m_nQuake = 0;
}

// Each version gate appends the fields in the order they joined the record, and Load repeats the
// same gates in the same order; a new field must sit at the same position in both.
void CPrmCalc::Store(CArchive& ar, int version) const {
    ar << m_dGammaW << m_dSoakPitch << m_dSliceWidth << static_cast<int32_t>(m_nMinusNU)
       << static_cast<int32_t>(m_nDiveOption);
    if (version >= 4) {
        ar << static_cast<int32_t>(m_nFocusOption);
        m_FocusPoint.Store(ar);
        ar << m_dFocusAngle;
    }
    if (version >= 5) ar << m_dKhg;
    if (version >= 6) ar << m_dAllowFlow << static_cast<int32_t>(m_nCrackMode) << m_dCrackDepth;
    if (version >= 8) ar << static_cast<int32_t>(m_nLiquidMethod);
    if (version >= 10) ar << m_dFLLimit;
    if (version >= 13) ar << static_cast<int32_t>(m_nEFOption);
    if (version >= 14) ar << static_cast<int32_t>(m_nWaterShow);
    if (version >= 15) ar << static_cast<int32_t>(m_nL1L2Option);
    if (version >= 16) ar << static_cast<int32_t>(m_nLiquidUpper);
    if (version >= 17) ar << m_dPointCLimit;
    if (version >= 18) {
        // m_nReserved is mutable so this const method can reset it, which writes to the object
        // before it is stored.
        m_nReserved = 0;
        ar << static_cast<int32_t>(m_nReserved) << static_cast<int32_t>(m_nDownWaterOption);
        m_CrackLine.Store(ar);
        m_DownWaterPoint.Store(ar);
    }
    if (version >= 25) ar << static_cast<int32_t>(m_nDownWeight);
    if (version >= 28) {
        ar << static_cast<int32_t>(m_nSheetJoin) << static_cast<int32_t>(m_nNeireCheck)
           << static_cast<int32_t>(m_nCheckPattern) << m_dImpermDistance << m_dAllowLeak << m_dUpliftFs;
    }
    if (version >= 31) {
        ar << static_cast<int32_t>(m_nPointKOption);
        m_PointK.Store(ar);
    }
    if (version >= 32) ar << m_dFoundationK;
    if (version >= 36) ar << static_cast<int32_t>(m_nK1Mean) << m_dCoverK << m_dCoverKv;

    // Patterns and lines go as two blocks, every pattern of all sets before any line; an older
    // version writes only the first counts[s] of each, e.g. version 10 writes 5, 4 and 0.
    int counts[3];
    StoredCounts(version, counts);
    const CALCPATTERN* patterns[3] = {m_Pattern0, m_Pattern1, m_Pattern2};
    const CDPolyString* lines[3] = {m_SoakLine0, m_SoakLine1, m_SoakLine2};
    for (int s = 0; s < SET_COUNT; ++s)
        for (int i = 0; i < counts[s]; ++i)
            patterns[s][i].Store(ar, version);
    for (int s = 0; s < SET_COUNT; ++s)
        for (int i = 0; i < counts[s]; ++i)
            lines[s][i].Store(ar);
}

void CPrmCalc::Load(CArchive& ar, int version) {
    // Read into a copy so that a damaged archive leaves the record as it was.
    CPrmCalc read;
    // Starting from a copy of the held record lets every member a version lacks keep its current
    // value. The digest is cleared because the loaded lines may differ from those built.
    read.Copy(this);
    read.m_SoakBuilt = SoakDigest();
    ar >> read.m_dGammaW >> read.m_dSoakPitch >> read.m_dSliceWidth;
    read.m_nMinusNU = CalcReadInt(ar);
    read.m_nDiveOption = CalcReadInt(ar);
    if (version >= 4) {
        read.m_nFocusOption = CalcReadInt(ar);
        read.m_FocusPoint.Load(ar);
        ar >> read.m_dFocusAngle;
    }
    if (version >= 5) ar >> read.m_dKhg;
    if (version >= 6) {
        ar >> read.m_dAllowFlow;
        read.m_nCrackMode = CalcReadInt(ar);
        ar >> read.m_dCrackDepth;
    }
    if (version >= 8) read.m_nLiquidMethod = CalcReadInt(ar);
    if (version >= 10) ar >> read.m_dFLLimit;
    // Before version 13 this takes 1 rather than the held value. In the same way the L1L2 option
    // takes 1 before version 15, the liquefaction-upper flag 0 before 16 and the point-C limit
    // 0.05 before 17.
    read.m_nEFOption = version >= 13 ? CalcReadInt(ar) : 1;
    if (version >= 14) read.m_nWaterShow = CalcReadInt(ar);
    read.m_nL1L2Option = version >= 15 ? CalcReadInt(ar) : 1;
    read.m_nLiquidUpper = version >= 16 ? CalcReadInt(ar) : 0;
    if (version >= 17) {
        ar >> read.m_dPointCLimit;
    } else {
        read.m_dPointCLimit = 0.05;
    }
    if (version >= 18) {
        read.m_nReserved = CalcReadInt(ar);
        read.m_nDownWaterOption = CalcReadInt(ar);
        // The crack line is loaded into a fresh polyline and moved in, for the same reason as the
        // seepage lines below.
        CDPoly crack;
        crack.Load(ar);
        read.m_CrackLine = std::move(crack);
        read.m_DownWaterPoint.Load(ar);
    }
    if (version >= 25) read.m_nDownWeight = CalcReadInt(ar);
    if (version >= 28) {
        read.m_nSheetJoin = CalcReadInt(ar);
        read.m_nNeireCheck = CalcReadInt(ar);
        read.m_nCheckPattern = CalcReadInt(ar);
        ar >> read.m_dImpermDistance >> read.m_dAllowLeak >> read.m_dUpliftFs;
    }
    if (version >= 31) {
        read.m_nPointKOption = CalcReadInt(ar);
        read.m_PointK.Load(ar);
    }
    if (version >= 32) ar >> read.m_dFoundationK;
    if (version >= 36) {
        read.m_nK1Mean = CalcReadInt(ar);
        ar >> read.m_dCoverK >> read.m_dCoverKv;
    }

    int counts[3];
    StoredCounts(version, counts);
    CALCPATTERN* patterns[3] = {read.m_Pattern0, read.m_Pattern1, read.m_Pattern2};
    CDPolyString* lines[3] = {read.m_SoakLine0, read.m_SoakLine1, read.m_SoakLine2};
    // Entries past counts[s] are not read and keep the copied values, e.g. all seven set-2
    // patterns of a version-16 document.
    for (int s = 0; s < SET_COUNT; ++s)
        for (int i = 0; i < counts[s]; ++i)
            patterns[s][i].Load(ar, version);
    for (int s = 0; s < SET_COUNT; ++s) {
        for (int i = 0; i < counts[s]; ++i) {
            // A stored line replaces the one held; the polyline loader appends.
            CDPolyString line;
            line.Load(ar);
            lines[s][i] = std::move(line);
        }
    }
    // The read record becomes this one only here, through Copy, which keeps this record's edit
    // flag.
    Copy(&read);
}

void CPrmCalc::Copy(const CPrmCalc* other) {
    if (other == nullptr || other == this) return;
    // The edit flag survives the assignment, so copying or loading neither marks nor clears a
    // change by itself.
    const bool modify = m_bModify;
    *this = *other;
    m_bModify = modify;
}

// Returns false at the first difference. Doubles compare with != and ==, so two values must match
// exactly, while UNDEF_VALUE equals itself.
bool CPrmCalc::IsSame(const CPrmCalc* other) const {
    if (other == nullptr) return false;
    const CPrmCalc& o = *other;
    if (m_dGammaW != o.m_dGammaW || m_dSoakPitch != o.m_dSoakPitch || m_dSliceWidth != o.m_dSliceWidth ||
        m_nMinusNU != o.m_nMinusNU || m_dKhg != o.m_dKhg || m_nLiquidMethod != o.m_nLiquidMethod ||
        m_dFLLimit != o.m_dFLLimit || m_nLiquidUpper != o.m_nLiquidUpper) {
        return false;
    }
    const CALCPATTERN* mine[3] = {m_Pattern0, m_Pattern1, m_Pattern2};
    const CALCPATTERN* theirs[3] = {o.m_Pattern0, o.m_Pattern1, o.m_Pattern2};
    const CDPolyString* myLines[3] = {m_SoakLine0, m_SoakLine1, m_SoakLine2};
    const CDPolyString* theirLines[3] = {o.m_SoakLine0, o.m_SoakLine1, o.m_SoakLine2};
    for (int s = 0; s < SET_COUNT; ++s) {
        // GetPatternCount bounds the loop, so every pattern and line of each set is compared
        // whatever the document version.
        for (int i = 0; i < GetPatternCount(s); ++i) {
            if (!mine[s][i].IsSame(&theirs[s][i])) return false;
            if (!myLines[s][i].IsSame(&theirLines[s][i])) return false;
        }
    }
    if (m_nFocusOption != o.m_nFocusOption || m_FocusPoint != o.m_FocusPoint ||
        m_dFocusAngle != o.m_dFocusAngle || m_nPointKOption != o.m_nPointKOption || m_PointK != o.m_PointK ||
        m_nL1L2Option != o.m_nL1L2Option || m_nEFOption != o.m_nEFOption ||
        m_nDiveOption != o.m_nDiveOption || m_nWaterShow != o.m_nWaterShow ||
        m_dPointCLimit != o.m_dPointCLimit) {
        return false;
    }
    if (m_dAllowFlow != o.m_dAllowFlow || m_dCrackDepth != o.m_dCrackDepth ||
        m_nCrackMode != o.m_nCrackMode || !m_CrackLine.IsSame(&o.m_CrackLine)) {
        return false;
    }
    if (m_nDownWaterOption != o.m_nDownWaterOption || m_DownWaterPoint != o.m_DownWaterPoint ||
        m_nReserved != o.m_nReserved || m_nDownWeight != o.m_nDownWeight) {
        return false;
    }
    return m_nSheetJoin == o.m_nSheetJoin && m_dUpliftFs == o.m_dUpliftFs &&
           m_nNeireCheck == o.m_nNeireCheck && m_nCheckPattern == o.m_nCheckPattern &&
           m_dImpermDistance == o.m_dImpermDistance && m_dAllowLeak == o.m_dAllowLeak &&
           m_dFoundationK == o.m_dFoundationK && m_nK1Mean == o.m_nK1Mean && m_dCoverK == o.m_dCoverK &&
           m_dCoverKv == o.m_dCoverKv;
}

void CPrmCalc::SetSoakLineFailed(int set, int index, bool failed) {
    // A set other than 0 to 2 has count 0, so with a negative or too large index the call is
    // ignored and the access stays inside m_bSoakFailed.
    if (index < 0 || index >= GetPatternCount(set)) return;
    m_bSoakFailed[set][index] = failed;
}

bool CPrmCalc::IsSoakLineFailed(int set, int index) const {
    // Queries outside the set report the line as not failed.
    if (index < 0 || index >= GetPatternCount(set)) return false;
    return m_bSoakFailed[set][index];
}
