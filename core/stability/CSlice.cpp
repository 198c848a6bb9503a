/*
 * Fills, copies and sums the slices of a sliding mass. Init marks every value undefined, and Set0
 * zeroes the summed values so that a slice can collect totals through AddData or AddForces.
 * CalcLoadTotal, CalcDetailTotal and CalcCenterBalance work from the row and load lists, so they
 * must follow AddDetail and AddLoadDetail. GetHw and GetSliceLiquidInfo read the position and the
 * last row.
 */
#include "core/stability/CSlice.h"

#include <cmath>

#include "core/stability/CSliceValues.h"

void CSlice::Init() {
    // Every value goes back to UNDEF_VALUE, so that later sums through AddDefined and tests with
    // IsValidValue treat it as missing.
    m_dW = m_dWDash = m_dWe = m_dU = m_dN = m_dNe = m_dS = m_dT = m_dTe = UNDEF_VALUE;
    m_dC = m_dPhi = m_dL = m_dB = m_dA = UNDEF_VALUE;
    m_Center.Init();
    m_Position.Init();
    m_dDeltaU = UNDEF_VALUE;
    m_dAlpha = UNDEF_VALUE;
    m_Details.Clear();
    m_DetailTotal.Init();
    m_Loads.Clear();
    m_dQhTotal = m_dQvTotal = m_dQNTotal = m_dQTTotal = UNDEF_VALUE;
    m_dSurcharge = UNDEF_VALUE;
}

void CSlice::Set0() {
    // Init comes first, then only the summed values are zeroed. m_dC, m_dPhi, m_dAlpha and
    // m_dSurcharge stay undefined because AddData never adds them.
    Init();
    m_dW = m_dWDash = m_dWe = m_dU = m_dN = m_dNe = m_dS = m_dT = m_dTe = 0.0;
    m_dL = m_dB = m_dA = 0.0;
    m_dDeltaU = 0.0;
    m_dQhTotal = m_dQvTotal = m_dQNTotal = m_dQTTotal = 0.0;
}

void CSlice::AddData(const CSlice* other) {
    // A null slice adds nothing.
    if (other == nullptr) return;
    // A slice left without weights (its base in no block) adds nothing rather than -9e32.
    AddDefined(m_dW, other->m_dW);
    AddDefined(m_dWDash, other->m_dWDash);
    AddDefined(m_dU, other->m_dU);
    AddDefined(m_dN, other->m_dN);
    AddDefined(m_dL, other->m_dL);
    AddDefined(m_dB, other->m_dB);
    AddDefined(m_dA, other->m_dA);
    AddDefined(m_dWe, other->m_dWe);
    AddDefined(m_dNe, other->m_dNe);
    AddDefined(m_dS, other->m_dS);
    AddDefined(m_dT, other->m_dT);
    AddDefined(m_dTe, other->m_dTe);
    AddDefined(m_dDeltaU, other->m_dDeltaU);
}

void CSlice::AddForces(const CSlice& other) {
    // AddSliceForces also serves CSliceList::ForceTotals::Add, so both sum the same five forces.
    AddSliceForces(*this, other);
}

void CSlice::Copy(const CSlice& other) {
    // A self-copy returns at once, so the lists are never copied onto themselves.
    if (this == &other) return;
    m_dW = other.m_dW;
    m_dWDash = other.m_dWDash;
    m_dWe = other.m_dWe;
    m_dU = other.m_dU;
    m_dN = other.m_dN;
    m_dNe = other.m_dNe;
    m_dS = other.m_dS;
    m_dT = other.m_dT;
    m_dTe = other.m_dTe;
    m_dC = other.m_dC;
    m_dPhi = other.m_dPhi;
    m_dL = other.m_dL;
    m_dB = other.m_dB;
    m_dA = other.m_dA;
    m_Center = other.m_Center;
    m_Position = other.m_Position;
    m_dDeltaU = other.m_dDeltaU;
    m_dAlpha = other.m_dAlpha;
    // The lists are copied through CopyFrom, and every other member is copied by assignment.
    m_Details.CopyFrom(other.m_Details);
    m_DetailTotal = other.m_DetailTotal;
    m_Loads.CopyFrom(other.m_Loads);
    m_dQhTotal = other.m_dQhTotal;
    m_dQvTotal = other.m_dQvTotal;
    m_dQNTotal = other.m_dQNTotal;
    m_dQTTotal = other.m_dQTTotal;
    m_dSurcharge = other.m_dSurcharge;
}

void CSlice::AddDetail(const CSliceDetail* detail) {
    // A null row adds nothing. Rows go at the end, so add them from the top down; the base row is
    // added last.
    if (detail != nullptr) m_Details.Append().Copy(*detail);
}

void CSlice::AddLoadDetail(double q, double qh, double qv, double qn, double qt) {
    // The totals are left as they are until CalcLoadTotal.
    CLoadDetail& load = m_Loads.Append();
    load.m_dQ = q;
    load.m_dQh = qh;
    load.m_dQv = qv;
    load.m_dQN = qn;
    load.m_dQT = qt;
}

void CSlice::CalcLoadTotal() {
    // Summing starts from 0, not undefined, so a slice without loads gets zero totals and any
    // undefined component is skipped. For example, loads with qh 2.0 and qh UNDEF_VALUE give
    // m_dQhTotal 2.0.
    m_dQhTotal = m_dQvTotal = m_dQNTotal = m_dQTTotal = 0.0;
    for (const CLoadDetail& load : m_Loads) {
        AddDefined(m_dQhTotal, load.m_dQh);
        AddDefined(m_dQvTotal, load.m_dQv);
        AddDefined(m_dQNTotal, load.m_dQN);
        AddDefined(m_dQTTotal, load.m_dQT);
    }
}

void CSlice::CalcDetailTotal() {
    SumSliceRows(*this, std::span<const CSliceDetail>(m_Details.begin(), m_Details.end()));
}

void CSlice::CalcCenterBalance() {
    // The lambda gives the helper the position's left and right ground heights.
    BalanceSliceCentre(*this, std::span<const CSliceDetail>(m_Details.begin(), m_Details.end()),
                       [](const CSlicePosition& p, double& left, double& right) {
                           left = p.m_dGroundLeft;
                           right = p.m_dGroundRight;
                       });
}

void CSlice::ClearLoadArray() {
    m_Loads.Clear();
    // Unlike Init, the totals become 0, as CalcLoadTotal gives for an empty list.
    m_dQhTotal = m_dQvTotal = m_dQNTotal = m_dQTTotal = 0.0;
}

double CSlice::GetHw() const {
    // The result is undefined when either edge water height is missing.
    if (!IsValidValue(m_Position.m_dHwLeft) || !IsValidValue(m_Position.m_dHwRight)) return UNDEF_VALUE;
    double h = (m_Position.m_dHwLeft + m_Position.m_dHwRight) / 2.0;
    // Each arc row's area is spread over the width. For example, edges 2.0 and 3.0 give 2.5, and
    // an arc row of area 0.6 over width 1.2 adds 0.5, giving 3.0. A zero or undefined width skips
    // the arc rows.
    if (m_dB != 0.0 && IsValidValue(m_dB)) {
        for (const CSliceDetail& row : m_Details) {
            if (row.m_nArc == 1) h += row.m_dA / m_dB;
        }
    }
    return RoundPitchEps(h, 0.001);
}

CSliceLiquid* CSlice::GetSliceLiquidInfo() {
    // The base row is the last one; a slice without rows gives null.
    return m_Details.IsEmpty() ? nullptr : &m_Details.Last().m_Liquid;
}

const CSliceLiquid* CSlice::GetSliceLiquidInfo() const {
    return m_Details.IsEmpty() ? nullptr : &m_Details.Last().m_Liquid;
}
