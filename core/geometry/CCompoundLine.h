#pragma once
// A slip or seepage line: vertices in line order and one curve per vertex. Curve i shapes the
// segment from vertex i to vertex i + 1 (straight for kind 0 or -1); the last curve belongs to
// no segment. The flag of a vertex is the caller's mark.
#include <algorithm>
#include <cmath>

#include "core/geometry/CDLine.h"
#include "core/geometry/CDPoint.h"
#include "core/geometry/CDPoly.h"
#include "core/geometry/CQuadCurve.h"

class CArchive;
class CViewInfo;

// The piece of a line between two x as GetLength, GetKoArea and GetKoCenterBalance give it.
struct CLinePiece {
    double length = 0.0;
    double koArea = 0.0;  // the circular segment under the chord of an arc piece
    CDPoint koCentre;     // its centroid
};

class CCompoundLine {
public:
    CCompoundLine() = default;

    void Init();
    // The vertex record, then the curve record; the document version is not used.
    void Store(CArchive& ar, int version) const;
    void Load(CArchive& ar, int version);
    void Copy(const CCompoundLine* other);
    void Copy(const CCompoundLine& other) { Copy(&other); }
    bool IsSame(const CCompoundLine* other) const;
    bool IsSame(const CCompoundLine& other) const { return IsSame(&other); }
    bool IsValid() const;
    bool IsModify() const { return false; }

    void AddData(const CDPoint& p, const CQuadCurve& curve, int flag);
    void AddData(const CDPoint& p, int flag);
    void InsertData(int index, const CDPoint& p, const CQuadCurve& curve, int flag);
    void InsertData(int index, const CDPoint& p, int flag);
    void SetFlag(int index, int value);

    // Drawn with the view's current pen; defined with the drawing transform.
    void Draw(CViewInfo* view, bool arcOnly) const;

    int GetSize() const { return m_points.GetSize(); }
    const CDPoly& GetPoly() const { return m_points; }
    const CQuadCurveArray& GetCurves() const { return m_curves; }
    CDPoint GetPoint(int i) const { return m_points.GetPoint(i); }
    // Raises CIndexError outside the list.
    const CQuadCurve* GetCurve(int i) const { return m_curves.GetCurve(i); }

    int GetID(double x) const;
    int GetID(const CDPoint& p) const;
    bool IsCurve(double x) const;
    bool IsCurve(const CDPoint& p) const;
    bool IsOnline(const CDPoint& p) const;
    bool IsOverhang() const;

    double GetY(double x, bool upper) const;
    // The same, with arc set to IsCurve(x) from the one piece search.
    double GetY(double x, bool upper, bool& arc) const;
    // A line of one piece, as the search's slip lines are: GetY takes that piece for every x
    // between two x at which it gives a height.
    bool IsOnePiece() const { return std::min(m_points.GetSize(), m_curves.GetSize()) == 2; }
    // GetY(x, upper) where the caller knows that GetY takes piece i at x: the piece's height with
    // no search for it.
    double PieceY(int i, double x, bool upper) const { return SegmentY(i, x, upper); }
    double GetYmax(double x, bool upper) const;
    double GetAngle(double x, bool upper) const;
    double GetLength(double x1, double x2) const;
    double GetKoArea(double x1, double x2) const;
    CDPoint GetKoCenterBalance(double x1, double x2) const;
    // The three above at once, each point and angle found once.
    CLinePiece GetPiece(double x1, double x2) const;
    // The same with y1 and y2 the caller's GetY(x1, false) and GetY(x2, false).
    CLinePiece GetPiece(double x1, double x2, double y1, double y2) const;
    // The same, with id the segment GetID((x1 + x2) / 2) found there (-1 none).
    CLinePiece GetPiece(double x1, double x2, double y1, double y2, int& id) const {
        return Piece(x1, x2, y1, y2, id, nullptr);
    }
    // The same along a run of pieces, each starting where the one before ended: carry, one per
    // run, keeps the arc angle of the last end found.
    CLinePiece GetPiece(double x1, double x2, double y1, double y2, int& id, CArcEnd& carry) const {
        return Piece(x1, x2, y1, y2, id, &carry);
    }

    // Crossings with a polyline, in the order of this line, merged within the tolerance.
    void GetCrossPointAry(const CDPoly* poly, CDPoly* out, double tolerance) const;
    void GetCrossPointAry(const CDLine& line, CDPoly* out, double tolerance) const;

    CDPoint GetMiddlePoint(const CDPoint& p, const CDPoint& q) const;
    void GetCutCompound(const CDPoint& p, const CDPoint& q, CCompoundLine* out) const;
    bool IsContactPoint(const CDPoint& p, const CDLine& line, bool upper) const;

    CDPoint GetStartPoint() const { return m_points.GetStartPoint(); }
    CDPoint GetEndPoint() const { return m_points.GetEndPoint(); }
    CDPoint GetBottomPoint() const;
    bool IsRightUpper() const { return m_points.IsRightUpper(); }
    // Centre and radius of the first circular arc; both left as they were when there is none.
    void GetCircle(CDPoint& centre, double& radius) const;

private:
    // Segments that have both their vertices and their curve (the lists are kept in step).
    int SegmentCount() const;
    bool IsArc(int i) const { return m_curves.GetCurve(i)->IsCurve(); }
    CDLine Chord(int i) const { return CDLine(m_points.GetPoint(i), m_points.GetPoint(i + 1)); }
    double SegmentY(int i, double x, bool upper) const {
        if (IsArc(i)) return m_curves.GetCurve(i)->GetY(x, upper);
        const CDPoint* a = m_points.GetAt(i);
        const CDPoint* b = m_points.GetAt(i + 1);
        const double vx = b->x - a->x;
        if (std::fabs(vx) >= 1e-13) return (x - a->x) / vx * (b->y - a->y) + a->y;
        return upper ? std::max(a->y, b->y) : std::min(a->y, b->y);
    }
    int FindID(double x) const;
    CLinePiece Piece(double x1, double x2, double y1, double y2, int& id, CArcEnd* carry) const;
    bool TangentIsVertical(int arc, const CDPoint& at) const;

    CDPoly m_points;
    CQuadCurveArray m_curves;
};
