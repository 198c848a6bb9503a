#include "core/stability/CSliceHeight.h"

#include <cmath>

void CSliceHeight::Init() {
    m_Entries.Clear();
    m_dX = m_dGround = m_dSlip = m_dWater = m_dDive = m_dDry1 = m_dDry2 = UNDEF_VALUE;
    m_bValid = true;
}

void CSliceHeight::Copy(const CSliceHeight& other) {
    if (this == &other) return;
    m_Entries.CopyFrom(other.m_Entries);
    m_dX = other.m_dX;
    m_dGround = other.m_dGround;
    m_dSlip = other.m_dSlip;
    m_dWater = other.m_dWater;
    m_dDive = other.m_dDive;
    m_dDry1 = other.m_dDry1;
    m_dDry2 = other.m_dDry2;
    m_bValid = other.m_bValid;
}

void CSliceHeight::AddNew(double value, const std::wstring& text, int code) {
    CDString& e = m_Entries.Append();
    e.value = value;
    e.text.assign(text);
    e.integer = code;
}

bool CSliceHeight::IsSameStructure(const CSliceHeight* other) const {
    if (other == nullptr || other->GetSize() != GetSize()) return false;
    for (int i = 0; i < GetSize(); ++i) {
        if (m_Entries.At(i).text != other->m_Entries.At(i).text) return false;
    }
    return true;
}

bool CSliceHeight::IsWater(double y) const {
    if (!IsValidValue(m_dWater) || !(m_dWater - y > -1e-13)) return false;
    if (IsValidValue(m_dDry1) && IsValidValue(m_dDry2) && y - m_dDry2 >= 1e-13 &&
        IsInRange(m_dDry1, m_dDry2, y))
        return false;
    return true;
}

bool CSliceHeight::IsDive(double y) const {
    return IsValidValue(m_dDive) && m_dDive - y > -1e-13;
}

bool CSliceHeight::IsHeightZero() const {
    return std::fabs(m_dGround - m_dSlip) < 1e-13;
}

bool CSliceHeight::IsNotWaterZone() const {
    return IsValidValue(m_dDry1) && IsValidValue(m_dDry2);
}
