#pragma once
// One slice of a sliding mass: geometry, weights, forces on the base, strength, stratum rows
// and surcharge loads. A slice reset with Set0 serves as the accumulator of totals.
#include "core/geometry/CDPoint.h"
#include "core/stability/CLoadDetail.h"
#include "core/stability/CSliceDetail.h"
#include "core/stability/CSliceLiquid.h"
#include "core/stability/CSlicePosition.h"
#include "core/stability/ReusableList.h"

class CSlice {
public:
    double m_dW = UNDEF_VALUE;      // weight for the driving force
    double m_dWDash = UNDEF_VALUE;  // weight for the normal force
    double m_dWe = UNDEF_VALUE;     // seismic inertia force
    double m_dU = UNDEF_VALUE;      // construction pore-water force on the base
    double m_dN = UNDEF_VALUE;
    double m_dNe = UNDEF_VALUE;
    double m_dS = UNDEF_VALUE;
    double m_dT = UNDEF_VALUE;
    double m_dTe = UNDEF_VALUE;
    double m_dC = UNDEF_VALUE;    // cohesion at the base, kN/m2
    double m_dPhi = UNDEF_VALUE;  // friction angle at the base, degrees
    double m_dL = UNDEF_VALUE;    // base length
    double m_dB = UNDEF_VALUE;    // width
    double m_dA = UNDEF_VALUE;
    CDPoint m_Center;
    CSlicePosition m_Position;
    double m_dDeltaU = UNDEF_VALUE;        // excess pore-water force from liquefaction
    double m_dAlpha = UNDEF_VALUE;         // degrees, positive where it drives the mass
    ReusableList<CSliceDetail> m_Details;  // from the top down; the last is at the base
    CSliceDetail m_DetailTotal;
    ReusableList<CLoadDetail> m_Loads;
    double m_dQhTotal = UNDEF_VALUE;
    double m_dQvTotal = UNDEF_VALUE;
    double m_dQNTotal = UNDEF_VALUE;
    double m_dQTTotal = UNDEF_VALUE;
    double m_dSurcharge = UNDEF_VALUE;  // load intensity at the centroid's x for the liquefaction check

    CSlice() = default;
    CSlice(const CSlice& other) { Copy(other); }
    CSlice& operator=(const CSlice& other) {
        Copy(other);
        return *this;
    }
    CSlice(CSlice&&) noexcept = default;
    CSlice& operator=(CSlice&&) noexcept = default;

    void Init();
    void Set0();
    // Adds W, W', U, N, l, b and A, and We, Ne, S, T, Te and ⊿U, each where it is defined.
    void AddData(const CSlice* other);
    // Adds only W, N, S, T and Te, each where it is defined.
    void AddForces(const CSlice& other);
    void Copy(const CSlice& other);
    void Copy(const CSlice* other) {
        if (other != nullptr) Copy(*other);
    }

    int GetDetailSize() const { return m_Details.GetSize(); }
    // Raises CIndexError outside the list.
    CSliceDetail* GetDetail(int i) { return &m_Details.At(i); }
    const CSliceDetail* GetDetail(int i) const { return &m_Details.At(i); }
    void AddDetail(const CSliceDetail* detail);
    int GetLoadSize() const { return m_Loads.GetSize(); }
    const CLoadDetail* GetLoadDetail(int i) const { return &m_Loads.At(i); }
    void AddLoadDetail(double q, double qh, double qv, double qn, double qt);

    void CalcLoadTotal();
    void CalcDetailTotal();
    void CalcCenterBalance();
    void ClearLoadArray();
    // Mean water height above the base, with the circular segment spread over the width.
    double GetHw() const;
    // The liquefaction record of the base row; null without rows.
    CSliceLiquid* GetSliceLiquidInfo();
    const CSliceLiquid* GetSliceLiquidInfo() const;
    double GetNU() const { return m_dN - m_dU; }
    // Adds x to the sum where x is defined.
    static void AddDefined(double& sum, double x) {
        if (IsValidValue(x)) sum += x;
    }
    double GetNUdeltaU() const { return m_dN - m_dU - m_dDeltaU; }
};
