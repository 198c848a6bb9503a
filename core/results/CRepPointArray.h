#pragma once
// One slip-circle centre with the circles searched around it (CRepPointArray), and the centres
// of one side (CRepCenterArray). Both own their elements; circles keep their address for as long
// as their centre holds them, so lists and marks can refer to them by pointer.
#include <memory>
#include <vector>

#include "core/geometry/CDPoint.h"
#include "core/results/CRepPoint.h"

class CArchive;

class CRepPointArray {
public:
    CDPoint centre;
    // Per pattern and state the circle of least Fs that passes the display filters; not owned,
    // neither stored nor copied.
    CRepPoint* typical[CRepPoint::PATTERN_COUNT][CRepPoint::STATE_COUNT];

    CRepPointArray();
    CRepPointArray(const CRepPointArray&) = delete;
    CRepPointArray& operator=(const CRepPointArray&) = delete;

    // The centre undefined, every circle deleted; the typical circles are forgotten with them.
    void Init();
    // The centre, a count, the circles. Load takes the centre and appends the circles; the count
    // is checked against the bytes left, and a damaged record changes nothing.
    void Store(CArchive& ar, int version) const;
    void Load(CArchive& ar, int version);
    void Copy(const CRepPointArray* other);
    bool IsSame(const CRepPointArray*) const { return true; }
    bool IsValid() const { return true; }
    bool IsModify() const { return false; }

    int GetSize() const { return static_cast<int>(m_points.size()); }
    // Raises CIndexError outside the circles.
    CRepPoint* GetAt(int i);
    const CRepPoint* GetAt(int i) const;
    // Appends a new circle at this centre taking the slip line, radius and depth of every
    // pattern from source; its values stay undefined.
    CRepPoint* SetRepPointData(const CRepPoint* source);
    void ClearMinMaxData();
    void ClearMinMaxData(int p);

private:
    std::vector<std::unique_ptr<CRepPoint>> m_points;
};

class CRepCenterArray {
public:
    CRepCenterArray() = default;
    CRepCenterArray(const CRepCenterArray&) = delete;
    CRepCenterArray& operator=(const CRepCenterArray&) = delete;
    // Moving keeps every centre and circle at its address.
    CRepCenterArray(CRepCenterArray&&) noexcept = default;
    CRepCenterArray& operator=(CRepCenterArray&&) noexcept = default;

    void Init() { m_centres.clear(); }
    // A count, then the centres. Load appends to the centres held, after checking the count.
    void Store(CArchive& ar, int version) const;
    void Load(CArchive& ar, int version);
    void Copy(const CRepCenterArray* other);
    bool IsSame(const CRepCenterArray*) const { return true; }
    bool IsValid() const { return true; }
    bool IsModify() const { return false; }

    int GetSize() const { return static_cast<int>(m_centres.size()); }
    // Raises CIndexError outside the centres.
    CRepPointArray* GetAt(int i);
    const CRepPointArray* GetAt(int i) const;
    CRepPointArray* Add(std::unique_ptr<CRepPointArray> centre);

private:
    std::vector<std::unique_ptr<CRepPointArray>> m_centres;
};
