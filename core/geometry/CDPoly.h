#pragma once
// The one shape type of the model: an ordered, owned list of vertices used both as an open
// polyline and as a polygon (closed by repeating its first vertex). Point objects keep their
// identity: pointers handed out by GetAt, AddNew and InsertAtNew stay valid until that point is
// removed, whatever else is inserted, reversed or sorted.
#include <memory>
#include <type_traits>
#include <vector>

#include "core/geometry/CDLine.h"
#include "core/geometry/CDPoint.h"

class CArchive;

class CDPoly {
public:
    int header = 0;           // use count of the polygon-set operations
    mutable double area = 0;  // signed area of the last GetArea
    int closed = 0;           // not 0: the closing segment counts as a segment

    CDPoly() = default;
    CDPoly(const CDPoly& other) { Copy(&other, true); }
    CDPoly& operator=(const CDPoly& other) {
        Copy(&other, true);
        return *this;
    }
    CDPoly(CDPoly&&) noexcept = default;
    CDPoly& operator=(CDPoly&&) noexcept = default;
    ~CDPoly() = default;

    // ---- construction, ownership and storage ----
    void Init();
    // With false the list is emptied without deleting the points: the caller takes them over.
    void RemoveAll(bool deletePoints = true);
    void RemoveAt(int i);
    // Growing adds empty slots to be filled by SetAtNew; shrinking deletes the dropped points.
    void SetSize(int n);
    CDPoint* SetAtNew(int i);
    void SetAt(int i, std::unique_ptr<CDPoint> point);
    void Add(std::unique_ptr<CDPoint> point);
    CDPoint* AddNew();
    CDPoint* AddNew(double x, double y, int flag = 0);
    // Any other number types: without this, AddNew(0, 10) would pick the pointer form with a null point.
    template <typename X, typename Y>
    requires std::is_arithmetic_v<X> && std::is_arithmetic_v<Y> CDPoint* AddNew(X x, Y y, int flag = 0) {
        return AddNew(static_cast<double>(x), static_cast<double>(y), flag);
    }
    CDPoint* AddNew(const CDPoint& p, int flag = 0) { return AddNew(p.x, p.y, flag); }
    CDPoint* AddNew(const CDPoint* p, int flag = 0) { return AddNew(p->x, p->y, flag); }
    // At 0 when i is negative, appended when i is beyond the count.
    CDPoint* InsertAtNew(int i);
    CDPoint* InsertAtNew(int i, const CDPoint& p, int flag = 0);
    CDPoint* InsertAtNew(int i, const CDPoint* p, int flag = 0) { return InsertAtNew(i, *p, flag); }
    // Raises CIndexError outside the list; null for a slot that SetSize added and nobody filled.
    // Inline: the slice cutting reads vertices millions of times.
    CDPoint* GetAt(int i) {
        if (static_cast<size_t>(i) >= m_points.size()) OutOfRange();
        return m_points[static_cast<size_t>(i)].get();
    }
    const CDPoint* GetAt(int i) const {
        if (static_cast<size_t>(i) >= m_points.size()) OutOfRange();
        return m_points[static_cast<size_t>(i)].get();
    }
    int GetSize() const { return static_cast<int>(m_points.size()); }
    void SetAllFlag(int flag);
    void LineToPoly(const CDLine& line);
    void LineToPoly(const CDLine* line) { LineToPoly(*line); }
    void Copy(const CDPoly* other, bool withPoints = true);
    void Copy(const CDPoly& other, bool withPoints = true) { Copy(&other, withPoints); }
    void CopyRev(const CDPoly* other, bool withPoints = true);
    void CopyRev(const CDPoly& other, bool withPoints = true) { CopyRev(&other, withPoints); }
    // header, area, closed flag, count, then 20 bytes a point. Load appends to the points held.
    void Store(CArchive& ar) const;
    void Load(CArchive& ar);
    bool IsValid() const;
    bool IsSame(const CDPoly* other, bool comparePoints = true) const;
    bool IsSame(const CDPoly& other, bool comparePoints = true) const {
        return IsSame(&other, comparePoints);
    }
    bool IsSamePolygon(const CDPoly* other) const;
    bool IsSamePolygon(const CDPoly& other) const { return IsSamePolygon(&other); }

    // ---- points and segments ----
    CDPoint GetPoint(int i) const;
    CDPoint GetStartPoint() const { return GetPoint(0); }
    CDPoint GetEndPoint() const { return GetPoint(GetSize() - 1); }
    int GetLineCount() const;
    CDLine GetLine(int i) const;
    CDLine GetEndLine() const;
    // The first segment holding p; otherwise the final segment.
    CDLine GetLine(const CDPoint& p) const;
    CDLine GetLine(const CDPoint* p) const { return GetLine(*p); }
    int GetID(const CDPoint& p) const;
    int GetID(const CDPoint* p) const { return GetID(*p); }

    // ---- extent ----
    void GetRangePoint(CDPoint& left, CDPoint& right, CDPoint& top, CDPoint& bottom) const;
    CDPoint Left() const;
    CDPoint Right() const;
    CDPoint Top() const;
    CDPoint Bottom() const;
    void GetRangeX(double& min, double& max) const;
    void GetRangeY(double& min, double& max) const;
    double GetHeight() const;

    // ---- order and position ----
    void Reverse();
    void LeftToRight();
    void RightToLeft();
    void SortArrayX(bool ascending = true);
    void SortArrayY(bool ascending = true);
    void Move(double dx, double dy);
    // The chord from the left end to the right end does not descend; true when empty.
    bool IsRightUpper() const;

    // ---- values and measures ----
    double GetY(double x) const;
    double GetYmax(double x) const;
    double GetYmin(double x) const;
    double GetX(double y) const;
    double GetXmax(double y) const;
    double GetXmin(double y) const;
    double GetLength() const;
    CDPoint GetDistancePoint(double d, bool noRangeCheck = false, bool round = false) const;
    double GetArea() const;
    CDPoint GetNearPoint(const CDPoint& p, int& index, double& distance) const;
    CDPoint GetNearPoint(const CDPoint* p, int& index, double& distance) const {
        return GetNearPoint(*p, index, distance);
    }
    CDPoint GetNearPointSimple(const CDPoint& p) const;
    CDPoint GetNearPointSimple(const CDPoint* p) const { return GetNearPointSimple(*p); }
    double GetAngle(const CDPoint& p) const;
    double GetAngle(const CDPoint* p) const { return GetAngle(*p); }
    bool IsOnline(const CDPoint& p) const;
    bool IsOnline(const CDPoint* p) const { return IsOnline(*p); }

    // ---- editing ----
    // Inserts the crossings with other and marks joints with flag 1, in both lines when
    // intoOther is set. Null or this polyline: the self-crossings.
    void InsertCrossPoint(CDPoly* other, bool intoOther);
    void InsertCrossPointSelf(int flag = 0);
    void InsertOnlinePoint(const CDPoly* other);
    void DeleteSamePoint(double tolerance);
    void DeleteSamePoint(const CDPoint& p, double tolerance);
    void DeleteSamePoint(const CDPoint* p, double tolerance) { DeleteSamePoint(*p, tolerance); }
    // Moves the points from index to the end into out; returns how many moved.
    int CutPoly(int index, CDPoly* out);
    // The piece between two points on this polyline; empty when p1 lies on no segment.
    void CutPoly(const CDPoint& p1, const CDPoint& p2, CDPoly* out) const;
    void CutPoly(const CDPoint* p1, const CDPoint* p2, CDPoly* out) const { CutPoly(*p1, *p2, out); }
    void AddPoly(const CDPoly* other, bool reversed = false);
    void AddPoly(const CDPoly& other, bool reversed = false) { AddPoly(&other, reversed); }
    int TrimPoint(const CDPoint& a, const CDPoint& b, CDPoint& cross, double& distance) const;
    void TrimStartPoint();
    void CreateBaseLine(double level, CDPoly* out) const;
    void SetVertexRound(double pitch);
    bool IsOverHang() const;
    void GetOverlapRangeX(double& lo, double& hi) const;
    void Rotate(double angle, const CDPoint& centre);
    void DistancePoly(double distance, bool leftSide, CDPoly* out) const;

protected:
    [[noreturn]] static void OutOfRange();
    // The point in slot i; an empty slot reads as the undefined point.
    const CDPoint& Pt(int i) const;
    CDPoint& Slot(int i);
    double ValueAt(bool alongX, int mode, double v) const;
    bool LeftToRightOrder() const;

    std::vector<std::unique_ptr<CDPoint>> m_points;
};
