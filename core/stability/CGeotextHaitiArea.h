#pragma once
// Geotextile laying areas: a slope stretch between a top and a bottom end point along which
// sheets are laid at a vertical pitch from one end, and the list of areas of a case with the
// operations of the layout stage.
#include <vector>

#include "core/geometry/CDPoint.h"
#include "core/geometry/CDPoly.h"
#include "core/stability/CGeotext.h"
#include "core/stability/ListOwnership.h"

class CArchive;

class CGeotextHaitiArea {
public:
    // Measuring directions: from the top end downward, from the bottom end upward.
    enum { DIRECTION_TOP = 0, DIRECTION_BOTTOM = 1 };
    // Edited fields named to RemakeGeotextHaiti.
    enum { EDIT_DISTANCE = 4, EDIT_X = 6, EDIT_Y = 7 };

    CDPoint m_TopPoint;     // "上端点"
    CDPoint m_BottomPoint;  // "下端点"
    int m_nLineKind = 0;    // 0 the straight line between the ends, otherwise along the ground
    int m_nDirection = DIRECTION_BOTTOM;
    int m_nCount = -1;              // sheets to lay; kept equal to the list by AddGeotext and DeleteGeotext
    double m_dFirst = UNDEF_VALUE;  // distance of the first sheet from the reference end, m
    double m_dPitch = UNDEF_VALUE;  // vertical pitch, m
    double m_dSlopeLength = UNDEF_VALUE;  // length of the slope line, m
    CGeotextArray m_Geotexts;             // laying order
    CDPoly m_SlopeLine;                   // from the top end point to the bottom end point

    CGeotextHaitiArea() = default;
    CGeotextHaitiArea(const CGeotextHaitiArea&) = delete;
    CGeotextHaitiArea& operator=(const CGeotextHaitiArea&) = delete;
    CGeotextHaitiArea(CGeotextHaitiArea&&) noexcept = default;
    CGeotextHaitiArea& operator=(CGeotextHaitiArea&&) noexcept = default;

    // Resets every field and empties the sheets; the slope line stays.
    void Init();
    void ClearGeotextData() { m_Geotexts.Init(); }
    void Copy(const CGeotextHaitiArea* other);
    // Every field and the slope line, not the sheets.
    void CopySub1(const CGeotextHaitiArea* other);
    void Store(CArchive& ar, int version) const;
    // A damaged record leaves the area as it was.
    void Load(CArchive& ar, int version);
    // The fields only: sheets and slope line are not compared.
    bool IsSame(const CGeotextHaitiArea* other) const;
    bool IsValid() const;
    bool IsEmpty() const { return m_SlopeLine.GetSize() < 2; }
    // The same number of sheets with their start points in the same places.
    bool IsSameHaiti(const CGeotextHaitiArea* other) const;
    // Rounds the distances to 0.01 m and works out the spacings from them.
    void CalcTateKankaku();
};

class CGeotextHaitiAreaArray {
public:
    CGeotextHaitiAreaArray() : CGeotextHaitiAreaArray(true) {}
    explicit CGeotextHaitiAreaArray(bool owning) : m_bOwning(owning) {}
    CGeotextHaitiAreaArray(const CGeotextHaitiAreaArray&) = delete;
    CGeotextHaitiAreaArray& operator=(const CGeotextHaitiAreaArray&) = delete;

    bool IsOwning() const { return m_bOwning; }
    int GetSize() const { return static_cast<int>(m_items.size()); }
    // Raises CIndexError outside the list.
    CGeotextHaitiArea* GetAt(int i);
    const CGeotextHaitiArea* GetAt(int i) const;

    void Init() { m_items.clear(); }
    void Store(CArchive& ar, int version) const;
    // Empties the list and reads new areas; a damaged record leaves the list as it was.
    void Load(CArchive& ar, int version);
    void Copy(const CGeotextHaitiAreaArray* other);
    bool IsSame(const CGeotextHaitiAreaArray* other) const;
    // Grows with new areas of this line kind, or deletes areas from the end.
    void ResetSize(int n, int lineKind);

    // Lays the sheets of every area whose slope line has two vertices or more.
    void CreateGeotextData();
    // Recomputes a sheet after the edit of its distance, the x or the y of its start point
    // (CGeotextHaitiArea::EDIT_*); any other field only rebuilds its end point.
    void RemakeGeotextHaiti(int area, CGeotext* sheet, int field);
    // The end point from the start point and the length.
    void RemakeGeotextBuild(int area, CGeotext* sheet);
    // A new sheet at this position of the area's sheets; null for an area outside the list.
    CGeotext* AddGeotext(int area, int position);
    void DeleteGeotext(int area, CGeotext* sheet);
    // The areas by the elevation of their top end point.
    void GetArrayYorder(std::vector<CGeotextHaitiArea*>* out, bool descending) const;
    // The sheets of all areas, highest area first, as a view; returns their number.
    int GetFullAreaGeotext(CGeotextArray* out) const;

private:
    CGeotextHaitiArea* Area(int area);

    bool m_bOwning;
    std::vector<ListPtr<CGeotextHaitiArea>> m_items;
};
