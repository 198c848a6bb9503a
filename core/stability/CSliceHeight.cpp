/*
 * Copies altitude columns, interns the texts of their entries, and tests heights against a
 * column's lowered water level. It also compares ground with slip and checks the dry band. A
 * column's hints and base blocks travel with its copies.
 */
#include "core/stability/CSliceHeight.h"

#include <cmath>
#include <mutex>
#include <unordered_set>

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
    // The base blocks and hints are copied too, so a copied middle column keeps where its look-ups
    // stopped.
    m_nBaseBlock[0] = other.m_nBaseBlock[0];
    m_nBaseBlock[1] = other.m_nBaseBlock[1];
    m_nSlabHint = other.m_nSlabHint;
    m_nSeepageHint = other.m_nSeepageHint;
}

const std::wstring* CSliceHeight::Intern(const std::wstring& text) {
    // The set's elements never move; the texts are the keys of soil blocks, few and short.
    static std::mutex guard;
    static std::unordered_set<std::wstring> texts;
    // insert returns the element already stored for an equal text, so every equal text yields one
    // address.
    const std::lock_guard<std::mutex> lock(guard);
    return &*texts.insert(text).first;
}

const std::wstring& CSliceHeight::NoText() {
    static const std::wstring none;
    return none;
}

bool CSliceHeight::IsDive(double y) const {
    // True at or below the lowered level within 1e-13; false when no level is set.
    return IsValidValue(m_dDive) && m_dDive - y > -1e-13;
}

bool CSliceHeight::IsHeightZero() const {
    return std::fabs(m_dGround - m_dSlip) < 1e-13;
}

bool CSliceHeight::IsNotWaterZone() const {
    return IsValidValue(m_dDry1) && IsValidValue(m_dDry2);
}
