#include "core/stability/CSlice.h"

#include <cmath>

namespace {
void AddDefined(double& sum, double x) {
    if (IsValidValue(x)) sum += x;
}
}  // namespace

void CSlice::Init() {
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
    Init();
    m_dW = m_dWDash = m_dWe = m_dU = m_dN = m_dNe = m_dS = m_dT = m_dTe = 0.0;
    m_dL = m_dB = m_dA = 0.0;
    m_dDeltaU = 0.0;
    m_dQhTotal = m_dQvTotal = m_dQNTotal = m_dQTTotal = 0.0;
}

void CSlice::AddData(const CSlice* other) {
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
    AddDefined(m_dW, other.m_dW);
    AddDefined(m_dN, other.m_dN);
    AddDefined(m_dS, other.m_dS);
    AddDefined(m_dT, other.m_dT);
    AddDefined(m_dTe, other.m_dTe);
}

void CSlice::Copy(const CSlice& other) {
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
    if (detail != nullptr) m_Details.Append().Copy(*detail);
}

void CSlice::AddLoadDetail(double q, double qh, double qv, double qn, double qt) {
    CLoadDetail& load = m_Loads.Append();
    load.m_dQ = q;
    load.m_dQh = qh;
    load.m_dQv = qv;
    load.m_dQN = qn;
    load.m_dQT = qt;
}

void CSlice::CalcLoadTotal() {
    m_dQhTotal = m_dQvTotal = m_dQNTotal = m_dQTTotal = 0.0;
    for (const CLoadDetail& load : m_Loads) {
        AddDefined(m_dQhTotal, load.m_dQh);
        AddDefined(m_dQvTotal, load.m_dQv);
        AddDefined(m_dQNTotal, load.m_dQN);
        AddDefined(m_dQTTotal, load.m_dQT);
    }
}

void CSlice::CalcDetailTotal() {
    double a = 0.0, w = 0.0, wd = 0.0, we = 0.0, u = 0.0, sv = 0.0, svd = 0.0;
    for (const CSliceDetail& row : m_Details) {
        a += row.m_dA;
        w += row.m_dW;
        wd += row.m_dWDash;
        we += row.m_dWe;
        u += row.m_dU;
        sv += row.m_dSigmaV;
        svd += row.m_dSigmaVDash;
    }
    m_DetailTotal.m_dA = a;
    m_DetailTotal.m_dW = w;
    m_DetailTotal.m_dWDash = wd;
    m_DetailTotal.m_dWe = we;
    m_DetailTotal.m_dU = u;
    if (IsValidValue(m_dSurcharge)) {
        sv += m_dSurcharge;
        svd += m_dSurcharge;
    }
    m_DetailTotal.m_dSigmaV = sv;
    m_DetailTotal.m_dSigmaVDash = svd;
    m_dA = a;
    m_dWDash = wd;
    m_dWe = we;
}

void CSlice::CalcCenterBalance() {
    double sw = 0.0, sx = 0.0, sy = 0.0;
    for (const CSliceDetail& row : m_Details) {
        if (row.m_dW == 0.0 || !row.m_Center.IsValid()) continue;
        sw += row.m_dW;
        sx += row.m_dW * row.m_Center.x;
        sy += row.m_dW * row.m_Center.y;
    }
    if (std::fabs(sw) < 1e-9) {
        const CSlicePosition& p = m_Position;
        m_Center.SetData((p.m_dLeftX + p.m_dRightX) / 2.0,
                         (p.m_dSlipLeft + p.m_dSlipRight) / 4.0 + (p.m_dGroundLeft + p.m_dGroundRight) / 4.0,
                         0);
        return;
    }
    m_Center.SetData(sx / sw, sy / sw, 0);
}

void CSlice::ClearLoadArray() {
    m_Loads.Clear();
    m_dQhTotal = m_dQvTotal = m_dQNTotal = m_dQTTotal = 0.0;
}

double CSlice::GetHw() const {
    if (!IsValidValue(m_Position.m_dHwLeft) || !IsValidValue(m_Position.m_dHwRight)) return UNDEF_VALUE;
    double h = (m_Position.m_dHwLeft + m_Position.m_dHwRight) / 2.0;
    if (m_dB != 0.0 && IsValidValue(m_dB)) {
        for (const CSliceDetail& row : m_Details) {
            if (row.m_nArc == 1) h += row.m_dA / m_dB;
        }
    }
    return RoundPitchEps(h, 0.001);
}

CSliceLiquid* CSlice::GetSliceLiquidInfo() {
    return m_Details.IsEmpty() ? nullptr : &m_Details.Last().m_Liquid;
}

const CSliceLiquid* CSlice::GetSliceLiquidInfo() const {
    return m_Details.IsEmpty() ? nullptr : &m_Details.Last().m_Liquid;
}
