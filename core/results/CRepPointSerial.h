#pragma once
// A non-owning ordered list of circles: the filtered result list of one pattern, or any list a
// caller collects. Filtering and sorting move pointers, never circles.
#include <vector>

class CRepPoint;
class CRounding;

class CRepPointSerial {
public:
    CRepPointSerial() = default;

    int GetSize() const { return static_cast<int>(m_points.size()); }
    // Raises CIndexError outside the list.
    CRepPoint* GetAt(int i) const;
    void SetAt(int i, CRepPoint* point);
    void Add(CRepPoint* point) { m_points.push_back(point); }
    void InsertAt(int i, CRepPoint* point);
    void RemoveAt(int i);
    // Forgets the pointers; the circles belong to their centres.
    void RemoveAll() { m_points.clear(); }
    std::vector<CRepPoint*>& GetData() { return m_points; }
    const std::vector<CRepPoint*>& GetData() const { return m_points; }

    // The least normal and earthquake Fs of pattern p over the list, each rounded with code 163
    // when rounding is on; undefined where no circle has one, and both undefined without rounding
    // settings.
    void GetMinFs(int p, const CRounding* rounding, double& minNormal, double& minQuake) const;

private:
    std::vector<CRepPoint*> m_points;
};
