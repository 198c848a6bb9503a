/*
 * Holds and totals the slices cut along one slip line for one pattern and state, and passes cut
 * results between the two states of one cut. TakeCut copies a twin's columns, and TakeOverCut
 * swaps them in together with its calculated slices. KeepMadeSlices on one list pairs with
 * TakeMadeSlices on its twin. CalcTotalSlice sums the slices, or for a values-only list their five
 * forces, into the total row and Fs.
 */
#include "core/stability/CSliceList.h"

#include <cmath>

namespace {
bool SliceListUsable(double x) {
    return std::isfinite(x) && std::fabs(x) < 9e32;
}
}  // namespace

void CSliceList::Init() {
    m_nDirection = 1;
    m_nStandard = m_nPattern = m_nState = m_nSide = 0;
    m_pSoakLine = nullptr;
    m_dDiveLevel = UNDEF_VALUE;
    m_bOverHang = false;
    m_dOverlapLo = m_dOverlapHi = UNDEF_VALUE;
    m_pSlipLine = nullptr;
    m_Slices.Clear();
    m_Values.Clear();
    m_Total.Init();
    m_dFs = UNDEF_VALUE;
    m_bFailed = false;
    m_Altitude.Init();
    m_AltitudeMiddle.Init();
    m_Ranges.Init();
    // Points back to the list's own look-ups, dropping any shared section set before.
    m_pSection = &m_Section;
    m_CutKey = CutKey{};
    m_bKeepMade = false;
    m_pCutTwin = nullptr;
    m_MadeKey = CutKey{};
    m_Pieces.clear();
    m_bValuesOnly = false;
    m_bSlicesOfCut = false;
    m_bSlicesHanded = false;
}

void CSliceList::SetSection(const CSliceSection* shared, const CDanmenTikei& terrain, int displayMode) {
    if (shared != nullptr) {
        // Shared look-ups are used as they are, and the own section is not prepared.
        m_pSection = shared;
        return;
    }
    // Set m_pSoakLine first, since the own section is prepared from it.
    m_Section.Prepare(terrain, m_pSoakLine, displayMode);
    m_pSection = &m_Section;
}

void CSliceList::TakeCut(const CSliceList& other) {
    if (this == &other) return;
    m_Altitude.CopyFrom(other.m_Altitude);
    m_AltitudeMiddle.CopyFrom(other.m_AltitudeMiddle);
    m_bOverHang = other.m_bOverHang;
    m_dOverlapLo = other.m_dOverlapLo;
    m_dOverlapHi = other.m_dOverlapHi;
    m_nDirection = other.m_nDirection;
    // The columns are copied and the slices kept. The twin pointer lets TakeMadeSlices find the
    // made slices.
    m_pCutTwin = &other;
}

void CSliceList::TakeOverCut(CSliceList& other) {
    if (this == &other) return;
    // Columns are swapped, not copied, so the other list ends with this list's old columns.
    m_Altitude.Swap(other.m_Altitude);
    m_AltitudeMiddle.Swap(other.m_AltitudeMiddle);
    m_bOverHang = other.m_bOverHang;
    m_dOverlapLo = other.m_dOverlapLo;
    m_dOverlapHi = other.m_dOverlapHi;
    m_nDirection = other.m_nDirection;
    m_pCutTwin = nullptr;
    m_Slices.Clear();
    m_Values.Clear();
    m_Pieces.clear();
    m_bSlicesHanded = false;
    // The other list's flag is cleared whatever follows, so its slices are handed over at most
    // once.
    const bool made = other.m_bSlicesOfCut;
    other.m_bSlicesOfCut = false;
    if (!made) return;
    // A width or base length that the other state's calculation found not finite was replaced
    // there: such slices are made again.
    for (const CSlice& s : other.m_Slices) {
        if (!IsFiniteValue(s.m_dB) || !IsFiniteValue(s.m_dL)) return;
    }
    // A values list whose widths were not all finite is not taken either.
    if (other.m_Values.GetSize() > 0 && !other.m_Values.m_bWidthsFinite) return;
    m_Slices.Swap(other.m_Slices);
    m_Values.Swap(other.m_Values);
    m_Pieces.swap(other.m_Pieces);
    // The construction pore-water force of a row is left as made where a calculation could not
    // form it.
    for (CSlice& s : m_Slices) {
        for (CSliceDetail& row : s.m_Details)
            row.m_dU = 0.0;
    }
    // Value rows are zeroed only when they hold U, and the flag is cleared to match.
    if (m_Values.m_bRowsHoldU) {
        for (CRowValue& row : m_Values.AllRows())
            row.m_dU = 0.0;
        m_Values.m_bRowsHoldU = false;
    }
    m_bSlicesHanded = true;
}

void CSliceList::KeepMadeSlices() {
    // This copies rather than swaps, so the list keeps its own slices for its own calculation.
    m_MadeSlices.CopyFrom(m_Slices);
    m_MadeKey = m_CutKey;
}

bool CSliceList::TakeMadeSlices() {
    const CSliceList* twin = m_pCutTwin;
    // Refused without a twin, from itself, for another cut, or with round 0, the default key.
    if (twin == nullptr || twin == this || !(twin->m_MadeKey == m_CutKey) || m_CutKey.round == 0)
        return false;
    // The twin's made slices move here and its key is reset, so a second call finds no match and
    // returns false.
    m_Slices.Swap(twin->m_MadeSlices);
    twin->m_MadeSlices.Clear();
    twin->m_MadeKey = CutKey{};
    // The pieces are copied, so the twin keeps its own.
    m_Pieces = twin->m_Pieces;
    return true;
}

void CSliceList::AddSlice(const CSlice* slice) {
    if (slice != nullptr) m_Slices.Append().Copy(*slice);
}

int CSliceList::GetSliceDetailSize() const {
    int n = 0;
    for (const CSlice& s : m_Slices)
        n += s.GetDetailSize();
    return n;
}

CSliceHeight* CSliceList::GetAltitudeFromPos(double x) {
    const int count = m_Altitude.GetSize();
    if (count == 0) return nullptr;
    int lo = 0, hi = count - 1;
    // Columns must run in increasing x. The range is halved while more than six columns remain,
    // and the rest is scanned, keeping the last column within 1e-13.
    while (hi - lo > 5) {
        const int mid = (lo + hi) / 2;
        if (x < m_Altitude.GetAt(mid)->m_dX)
            hi = mid;
        else
            lo = mid;
    }
    CSliceHeight* found = nullptr;
    for (int i = lo; i <= hi; ++i) {
        CSliceHeight* c = m_Altitude.GetAt(i);
        if (std::fabs(c->m_dX - x) < 1e-13) found = c;
    }
    return found;
}

bool CSliceList::IsLoadExist() const {
    for (const CSlice& s : m_Slices) {
        // A load counts only where a total is defined and nonzero.
        if ((IsValidValue(s.m_dQhTotal) && s.m_dQhTotal != 0.0) ||
            (IsValidValue(s.m_dQvTotal) && s.m_dQvTotal != 0.0) ||
            (IsValidValue(s.m_dQNTotal) && s.m_dQNTotal != 0.0) ||
            (IsValidValue(s.m_dQTTotal) && s.m_dQTTotal != 0.0))
            return true;
    }
    return false;
}

void CSliceList::CalcTotalSlice() {
    // A values-only list sums just W, N, S, T and Te, and every other total stays 0 from Set0.
    if (m_bValuesOnly) {
        ForceTotals totals;
        for (const CSliceValue& s : m_Values.Slices())
            totals.Add(s);
        SetTotalForces(totals);
        return;
    }
    m_Total.Set0();
    // Summing starts from Set0, so undefined slice values are skipped against a zero start.
    for (const CSlice& s : m_Slices)
        m_Total.AddData(&s);
    CalcFsOfTotal();
}

void CSliceList::SetTotalForces(const ForceTotals& totals) {
    m_Total.Set0();
    m_Total.m_dW = totals.m_dW;
    m_Total.m_dN = totals.m_dN;
    m_Total.m_dS = totals.m_dS;
    m_Total.m_dT = totals.m_dT;
    m_Total.m_dTe = totals.m_dTe;
    CalcFsOfTotal();
}

void CSliceList::CalcFsOfTotal() {
    m_dFs = UNDEF_VALUE;
    const double s = m_Total.m_dS;
    const double t = m_Total.m_dT + m_Total.m_dTe;
    // A failure already marked, or an unusable resisting or driving total, clears S, T and Te and
    // marks the list failed.
    if (m_bFailed || !SliceListUsable(s) || !SliceListUsable(t)) {
        m_Total.m_dS = m_Total.m_dT = m_Total.m_dTe = UNDEF_VALUE;
        m_bFailed = true;
        return;
    }
    // With neither resisting nor driving force, S and T become undefined and Fs stays undefined
    // without a failure.
    if (s == 0.0 && t == 0.0) {
        m_Total.m_dS = m_Total.m_dT = UNDEF_VALUE;
        return;
    }
    // A driving total under 1e-5 in size leaves Fs undefined. Otherwise, for example, S 120, T 80
    // and Te 20 give 1.2, and ratios beyond ±9999 are clamped.
    if (std::fabs(t) < 1e-5) return;
    const double fs = s / t;
    m_dFs = fs > 9999.0 ? 9999.0 : (fs < -9999.0 ? -9999.0 : fs);
}
