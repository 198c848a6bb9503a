#pragma once
// A run of neighbouring slices with equal cohesion and friction angle, with its subtotal, and
// the owning list of such runs.
#include "core/geometry/CDPoint.h"
#include "core/stability/CSlice.h"
#include "core/stability/ReusableList.h"

class CSliceRange {
public:
    int m_nFirst = -1;
    int m_nLast = -1;
    CDPoint m_Center;  // centre of the slip circle
    double m_dRadius = UNDEF_VALUE;
    CDPoint m_Start;  // left edge of the first slice on the slip line
    CDPoint m_End;    // right edge of the last slice on the slip line
    double m_dC = UNDEF_VALUE;
    double m_dPhi = UNDEF_VALUE;
    CSlice m_Total;

    void Init();
    void Copy(const CSliceRange& other) { *this = other; }
};

class CSliceRangeInfo {
public:
    void Init() { m_Items.Clear(); }
    int GetSize() const { return m_Items.GetSize(); }
    // Raises CIndexError outside the list.
    CSliceRange* GetAt(int i) { return &m_Items.At(i); }
    const CSliceRange* GetAt(int i) const { return &m_Items.At(i); }
    CSliceRange* AddNew() { return &m_Items.Append(); }

private:
    ReusableList<CSliceRange> m_Items;
};
