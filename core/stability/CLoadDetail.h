#pragma once
// One surcharge load acting on a slice: its intensity and the parts it adds to the slice.
#include "core/base/NumericValues.h"

class CLoadDetail {
public:
    double m_dQ = UNDEF_VALUE;   // 分布荷重, kN/m2
    double m_dQh = UNDEF_VALUE;  // horizontal part
    double m_dQv = UNDEF_VALUE;  // vertical load q·b
    double m_dQN = UNDEF_VALUE;  // normal part
    double m_dQT = UNDEF_VALUE;  // tangential part

    CLoadDetail() = default;

    void Init() { *this = CLoadDetail(); }
    void Copy(const CLoadDetail& other) { *this = other; }
    void Set0() { m_dQ = m_dQh = m_dQv = m_dQN = m_dQT = 0.0; }
    // Adds Qh, Qv, QN and QT where the other's value is defined.
    void AddData(const CLoadDetail* other);
    // The four parts are exactly 0; the intensity does not count.
    bool IsZero() const { return m_dQh == 0.0 && m_dQv == 0.0 && m_dQN == 0.0 && m_dQT == 0.0; }
};
