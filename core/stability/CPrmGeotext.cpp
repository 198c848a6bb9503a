/*
 * Keeps the geotextile settings of a case and runs the operations that work on all its sheets at
 * once. Store and Load serialize the conditions, the areas and the excluded-load list, with the
 * correction factors only from version 31. Load fills a fresh record and hands it to Copy, which
 * starts with Init. The sheet operations first gather every sheet of every area into one list.
 * They then shorten sheets at soil-block outlines, find each sheet's crossing with a slip line,
 * sum the lengths, or look up c and φ. RefreshAllGeotext leaves each sheet's crossing, inclination
 * and status for the drawing to read.
 */
#include "core/stability/CPrmGeotext.h"

#include <cmath>
#include <numbers>

#include "core/geometry/CCompoundLine.h"
#include "core/geometry/CDPoly.h"
#include "core/model/CSpBlock.h"
#include "platform/Archive.h"

void CPrmGeotext::Init() {
    m_bShowAreaDetail = false;
    m_nSelectArea = -1;
    m_pSelectGeotext = nullptr;
    m_nCalc = 0;
    m_dReserve = UNDEF_VALUE;
    m_dCutStep = 0.1;
    m_dFsNormal = 2.0;
    m_dFsQuake = 1.2;
    m_Areas.Init();
    // Init empties the area list first; ResetSize then makes AREA_COUNT (20) areas.
    m_Areas.ResetSize(AREA_COUNT, 0);
    m_nTrFormula = 0;
    m_nStrengthSource = 0;
    m_nUseAlpha = 1;
    m_dAlpha1 = UNDEF_VALUE;
    m_dAlpha2 = UNDEF_VALUE;
    m_nSurcharge = 0;
    m_ExcludeLoads.clear();
    m_Result[0].Init();
    m_Result[1].Init();
    // The slice-view pointers are cleared as well, so a reinitialized record points at no former
    // slice list.
    ResetDrawID();
}

void CPrmGeotext::ResetDrawID() {
    m_bSvSlice = false;
    m_nSvGeotext = -1;
    m_nSvSelectSlice = -1;
    m_nSvSelectEntry = -1;
    m_pSvGeotexts = nullptr;
    m_pSvSlices = nullptr;
}

// The field order here must match Load exactly: the calculation switch, four doubles, the areas,
// three ints, the α block from version 31, then the count and the indices.
void CPrmGeotext::Store(CArchive& ar, int version) const {
    ar << static_cast<int32_t>(m_nCalc);
    ar << m_dReserve << m_dCutStep << m_dFsNormal << m_dFsQuake;
    m_Areas.Store(ar, version);
    ar << static_cast<int32_t>(m_nTrFormula) << static_cast<int32_t>(m_nStrengthSource)
       << static_cast<int32_t>(m_nSurcharge);
    // Before version 31 the α block is absent, and Load keeps a fresh record's defaults:
    // m_nUseAlpha 1 with both factors undefined.
    if (version >= VERSION_ALPHA) ar << static_cast<int32_t>(m_nUseAlpha) << m_dAlpha1 << m_dAlpha2;
    ar << static_cast<int32_t>(m_ExcludeLoads.size());
    for (int index : m_ExcludeLoads)
        ar << static_cast<int32_t>(index);
}

void CPrmGeotext::Load(CArchive& ar, int version) {
    // Read into a fresh record, so that a damaged archive leaves this one as it was.
    CPrmGeotext read;
    int32_t calc = 0, formula = 0, source = 0, surcharge = 0, count = 0;
    ar >> calc;
    ar >> read.m_dReserve >> read.m_dCutStep >> read.m_dFsNormal >> read.m_dFsQuake;
    read.m_Areas.Load(ar, version);
    ar >> formula >> source >> surcharge;
    if (version >= VERSION_ALPHA) {
        int32_t useAlpha = 0;
        ar >> useAlpha >> read.m_dAlpha1 >> read.m_dAlpha2;
        read.m_nUseAlpha = useAlpha;
    }
    ar >> count;
    // Given 4 bytes per entry, the size of each int32_t index that follows.
    ar.CheckCount(count, 4);
    read.m_ExcludeLoads.resize(static_cast<size_t>(count));
    for (int& index : read.m_ExcludeLoads) {
        int32_t v = 0;
        ar >> v;
        index = v;
    }
    read.m_nCalc = calc;
    read.m_nTrFormula = formula;
    read.m_nStrengthSource = source;
    read.m_nSurcharge = surcharge;
    // Copy runs Init first, so this record's selections and slice-view pointers are cleared. The
    // results and slice-view indices come from the fresh record, so loading leaves them at their
    // defaults.
    Copy(&read);
}

void CPrmGeotext::Copy(const CPrmGeotext* other) {
    if (other == nullptr || other == this) return;
    // Init clears what is not copied below: m_bShowAreaDetail, the selections and the slice-view
    // pointers. It does not touch m_bModify, so the edit flag is kept.
    Init();
    m_nCalc = other->m_nCalc;
    m_dReserve = other->m_dReserve;
    m_dCutStep = other->m_dCutStep;
    m_dFsNormal = other->m_dFsNormal;
    m_dFsQuake = other->m_dFsQuake;
    m_Areas.Copy(&other->m_Areas);
    m_nTrFormula = other->m_nTrFormula;
    m_nStrengthSource = other->m_nStrengthSource;
    m_nUseAlpha = other->m_nUseAlpha;
    m_dAlpha1 = other->m_dAlpha1;
    m_dAlpha2 = other->m_dAlpha2;
    m_nSurcharge = other->m_nSurcharge;
    m_ExcludeLoads = other->m_ExcludeLoads;
    m_Result[0] = other->m_Result[0];
    m_Result[1] = other->m_Result[1];
    m_bSvSlice = other->m_bSvSlice;
    m_nSvGeotext = other->m_nSvGeotext;
    m_nSvSelectSlice = other->m_nSvSelectSlice;
    m_nSvSelectEntry = other->m_nSvSelectEntry;
}

// Results and display state are left out, so two records differ only by their settings; doubles
// are compared exactly, so two undefined values compare equal.
bool CPrmGeotext::IsSame(const CPrmGeotext* other) const {
    if (other == nullptr) return false;
    const CPrmGeotext& o = *other;
    return m_nCalc == o.m_nCalc && m_dReserve == o.m_dReserve && m_dCutStep == o.m_dCutStep &&
           m_dFsNormal == o.m_dFsNormal && m_dFsQuake == o.m_dFsQuake && m_Areas.IsSame(&o.m_Areas) &&
           m_nTrFormula == o.m_nTrFormula && m_nStrengthSource == o.m_nStrengthSource &&
           m_nSurcharge == o.m_nSurcharge && m_nUseAlpha == o.m_nUseAlpha && m_dAlpha1 == o.m_dAlpha1 &&
           m_dAlpha2 == o.m_dAlpha2 && m_ExcludeLoads == o.m_ExcludeLoads;
}

// An unstudied case has nothing to check. With α applied (m_nUseAlpha 1) both factors must be
// defined; with 0 they may stay undefined. The cut step is not checked.
bool CPrmGeotext::IsValid() const {
    if (!IsCalc()) return true;
    if (!IsValidValue(m_dFsNormal) || !IsValidValue(m_dFsQuake)) return false;
    if (m_nUseAlpha == 1 && (!IsValidValue(m_dAlpha1) || !IsValidValue(m_dAlpha2))) return false;
    return true;
}

bool CPrmGeotext::IsExist() const {
    for (int i = 0; i < m_Areas.GetSize(); ++i)
        if (m_Areas.GetAt(i)->m_Geotexts.GetSize() > 0) return true;
    return false;
}

void CPrmGeotext::CutLengthToSingleStratum(CSpBlockArray* blocks) {
    if (blocks == nullptr) return;
    CGeotextArray sheets(false);
    m_Areas.GetFullAreaGeotext(&sheets);
    // A step of zero or below falls back to 0.01 m, so the rounding below never divides by zero.
    const double step = m_dCutStep > 0.0 ? m_dCutStep : 0.01;
    for (int i = 0; i < sheets.GetSize(); ++i) {
        CGeotext* sheet = sheets.GetAt(i);
        const CDPoint start = sheet->m_StartPoint, end = sheet->m_EndPoint;
        if (!start.IsValid() || !end.IsValid()) continue;
        CDPoly segment;
        segment.AddNew(start, 0);
        segment.AddNew(end, 0);
        CDPoly crossings;
        // The sheet becomes a two-point polyline and is intersected with every block outline.
        blocks->GetCrossPointAry(&segment, crossings);
        double nearest = UNDEF_VALUE;
        for (int k = 0; k < crossings.GetSize(); ++k) {
            const CDPoint p = crossings.GetPoint(k);
            const double fromStart = GetDistance(start, p);
            // Crossings at the sheet's own ends are where it meets the slope or just touches.
            if (fromStart < 0.001 || GetDistance(end, p) < 0.001) continue;
            if (!IsValidValue(nearest) || fromStart < nearest) nearest = fromStart;
        }
        // A sheet that crosses no outline between its ends keeps its length.
        if (!IsValidValue(nearest)) continue;
        // Rounded down to the step: a nearest crossing at 3.456 m with step 0.1 gives
        // floor(34.5601) × 0.1 = 3.4 m. The 1e-5 keeps 3.3999999 from dropping to 3.3.
        sheet->m_dLength = std::floor((nearest + 1e-5) / step) * step;
        // Hands the changed sheet back to its own area, m_nArea, to be rebuilt.
        m_Areas.RemakeGeotextBuild(sheet->m_nArea, sheet);
    }
}

void CPrmGeotext::RefreshAllGeotext(const CCompoundLine* slip) {
    // Without a slip line, or when the case is not studied, each sheet keeps its earlier
    // evaluation.
    if (slip == nullptr || !IsCalc()) return;
    CGeotextArray sheets(false);
    m_Areas.GetFullAreaGeotext(&sheets);
    for (int i = 0; i < sheets.GetSize(); ++i) {
        CGeotext* sheet = sheets.GetAt(i);
        // Earlier results are cleared first, so a sheet skipped below never keeps an old crossing.
        sheet->m_nEvaluated = 0;
        sheet->m_nStatus = CGeotext::STATUS_CROSSED;
        sheet->m_CrossPoint = CDPoint();
        sheet->m_dTheta = UNDEF_VALUE;
        sheet->m_dPhiCross = UNDEF_VALUE;
        // A sheet with no end point or no usable length is marked as not crossing, and its
        // m_nEvaluated stays 0.
        if (!sheet->m_EndPoint.IsValid() || !IsValidValue(sheet->m_dLength) || sheet->m_dLength == 0.0) {
            sheet->m_nStatus = CGeotext::STATUS_NO_CROSSING;
            continue;
        }
        CDPoly found;
        slip->GetCrossPointAry(CDLine(sheet->m_StartPoint, sheet->m_EndPoint), &found, 0.0);
        // Of several crossings the one farthest into the embankment counts.
        CDPoint cross;
        // Starts below zero so that any crossing, even one at the start point itself, is taken.
        double farthest = -1.0;
        for (int k = 0; k < found.GetSize(); ++k) {
            const CDPoint p = found.GetPoint(k);
            const double d = GetDistance(sheet->m_StartPoint, p);
            if (d > farthest) {
                farthest = d;
                cross = CDPoint(p.x, p.y, p.flag);
            }
        }
        double theta = UNDEF_VALUE;
        if (cross.IsValid()) {
            // The segment holding the crossing's x decides what GetAngle is asked for: branch 1
            // asks for the upper one, while any other branch or no segment (a negative ID) does
            // not.
            const int segment = slip->GetID(cross.x);
            const bool upper = segment >= 0 && slip->GetCurve(segment)->branch == 1;
            const double angle = slip->GetAngle(cross.x, upper);
            if (IsValidValue(angle)) {
                // Radians to degrees, with the sign flipped when the line does not rise to the
                // right; 0.5236 rad gives 30°, or -30° on such a line.
                theta = angle * 180.0 / std::numbers::pi;
                if (!slip->IsRightUpper()) theta = -theta;
            } else {
                // A crossing the line gives no inclination at cannot be used.
                cross = CDPoint();
            }
        }
        if (!cross.IsValid()) {
            sheet->m_nStatus = CGeotext::STATUS_NO_CROSSING;
        } else if (theta < -1e-4) {
            // The slip line falls against the sheet here.
            cross = CDPoint();
            theta = UNDEF_VALUE;
            sheet->m_nStatus = CGeotext::STATUS_AGAINST;
        }
        sheet->m_CrossPoint = cross;
        sheet->m_dTheta = theta;
        // Every sheet that reaches here is marked evaluated, including those found not crossing or
        // against the sheet.
        sheet->m_nEvaluated = 1;
    }
}

double CPrmGeotext::GetTotalLengthGeotext() const {
    CGeotextArray sheets(false);
    m_Areas.GetFullAreaGeotext(&sheets);
    double total = 0.0;
    for (int i = 0; i < sheets.GetSize(); ++i) {
        const double length = sheets.GetAt(i)->m_dLength;
        // Undefined lengths are skipped, so an empty list or all-undefined lengths give 0.
        if (IsValidValue(length)) total += length;
    }
    return total;
}

void CPrmGeotext::GetGeotextCFai(CSpBlockArray* blocks, const CGeotext* sheet, double& c, double& phi,
                                 bool completion) const {
    c = UNDEF_VALUE;
    phi = UNDEF_VALUE;
    if (sheet == nullptr) return;
    if (m_nStrengthSource == 1) {
        c = sheet->m_dC;
        phi = sheet->m_dPhi;
        return;
    }
    // Any source other than 0 or 1 leaves c and φ undefined.
    if (m_nStrengthSource == 0) GetGeotextCFaiStra(blocks, sheet, c, phi, completion);
}

void CPrmGeotext::GetGeotextCFaiStra(CSpBlockArray* blocks, const CGeotext* sheet, double& c, double& phi,
                                     bool completion) const {
    c = UNDEF_VALUE;
    phi = UNDEF_VALUE;
    if (blocks == nullptr || sheet == nullptr) return;
    CDPoint probe;
    if (sheet->m_StartPoint.IsValid() && sheet->m_EndPoint.IsValid()) {
        // Just above the middle, so that a sheet on a stratum boundary finds the stratum above.
        probe = CDPoint((sheet->m_StartPoint.x + sheet->m_EndPoint.x) / 2.0,
                        (sheet->m_StartPoint.y + sheet->m_EndPoint.y) / 2.0 + 1e-4, 0);
    } else if (sheet->m_StartPoint.IsValid()) {
        // With only the start point known, the probe is the start point itself, without the upward
        // offset.
        probe = CDPoint(sheet->m_StartPoint.x, sheet->m_StartPoint.y, 0);
    } else {
        return;
    }
    const CSpBlock* block = blocks->GetBlock(probe);
    // No block at the probe leaves both values undefined.
    if (block == nullptr) return;
    c = completion ? block->m_prop.m_c : block->m_prop.m_cDash;
    phi = completion ? block->m_prop.m_phi : block->m_prop.m_phiDash;
}
