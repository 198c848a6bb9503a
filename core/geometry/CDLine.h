#pragma once
// A directed straight segment: a start point and the vector from it to the end point.
// CDLineArray is the owning list of segments that terrain and search areas store.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/geometry/CDPoint.h"

class CArchive;

class CDLine {
public:
    static constexpr double kAxisEps = 1e-13;  // a component this small is taken for 0

    CDPoint start;   // first end
    CDPoint vector;  // end minus start

    CDLine() = default;
    CDLine(const CDPoint& p1, const CDPoint& p2) { SetLinePoint(p1, p2); }
    // From pointers: the start keeps no flag; a null or undefined point leaves that part undefined.
    CDLine(const CDPoint* p1, const CDPoint* p2);

    // Nothing changes when p1 is undefined; the vector stays as it was when p2 is undefined.
    void SetLinePoint(const CDPoint& p1, const CDPoint& p2) {
        if (!p1.IsValid()) return;
        start = p1;
        if (p2.IsValid()) vector = p2 - p1;
    }
    void SetLineVector(const CDPoint& s, const CDPoint& v) {
        start = s;
        vector = v;
    }
    void Init() { *this = CDLine(); }

    // 40 bytes: start record, then vector record.
    void Store(CArchive& ar) const;
    void Load(CArchive& ar);

    bool IsValid() const { return start.IsValid() && vector.IsValid() && vector.GetVecSize() > 0.0; }
    bool IsSame(const CDLine& line) const;
    bool IsSame(const CDLine* line) const { return line != nullptr && IsSame(*line); }

    CDPoint GetStartPoint() const { return start; }
    CDPoint GetEndPoint() const;
    CDPoint GetMiddlePoint() const;
    CDPoint GetDistancePoint(double d) const;
    CDPoint GetParameterPoint(double t) const;
    // The unit normal (turned counter-clockwise) starting at p.
    CDLine GetNormalLines(const CDPoint& p) const;
    CDLine GetNormalLines(const CDPoint* p) const { return GetNormalLines(*p); }

    // Inline with IsOnline: the slice cutting measures every crossing it finds.
    double GetLength() const {
        if (!IsValid()) return 0.0;
        const double d = std::sqrt(vector.x * vector.x + vector.y * vector.y);
        return d < 1e-9 ? 0.0 : d;
    }
    // Values of the unbounded line; -9e32 where the line is parallel to the asked axis.
    double GetY(double x) const;
    double GetX(double y) const;
    double GetAngle() const;
    bool IsHorizon() const;
    bool IsVertical() const;

    // A tolerance of 0 means 1e-9. For slanted segments the tolerance bounds the difference of
    // the two line parameters, for horizontal and vertical ones it is a distance.
    bool IsOnline(const CDPoint& p, double tolerance) const {
        return IsValid() && IsOnlineOfValid(p, tolerance);
    }
    // The same for a segment known to be valid.
    bool IsOnlineOfValid(const CDPoint& p, double tolerance) const {
        if (tolerance == 0.0) tolerance = 1e-9;
        const double dx = p.x - start.x;
        const double dy = p.y - start.y;
        if (std::fabs(vector.y) < kAxisEps) {
            if (std::fabs(dy) > tolerance) return false;
            return InSpan(dx, vector.x, tolerance);
        }
        if (std::fabs(vector.x) < kAxisEps) {
            if (std::fabs(dx) > tolerance) return false;
            return InSpan(dy, vector.y, tolerance);
        }
        const double tx = dx / vector.x;
        const double ty = dy / vector.y;
        if (std::fabs(tx - ty) > tolerance) return false;
        return tx >= -kAxisEps && tx <= 1.0 + kAxisEps;
    }
    bool IsOnline(const CDPoint* p, double tolerance) const { return IsOnline(*p, tolerance); }

private:
    static bool InSpan(double d, double v, double tolerance) {
        const double lo = std::min(0.0, v) - tolerance - kAxisEps;
        const double hi = std::max(0.0, v) + tolerance + kAxisEps;
        return d >= lo && d <= hi;
    }
};

class CDLineArray {
public:
    CDLineArray() = default;
    CDLineArray(const CDLineArray& other) = default;
    CDLineArray& operator=(const CDLineArray& other) = default;
    CDLineArray(CDLineArray&&) = default;
    CDLineArray& operator=(CDLineArray&&) = default;
    ~CDLineArray() = default;

    void Init() { m_lines.clear(); }
    int GetSize() const { return static_cast<int>(m_lines.size()); }

    // Start (x1, y1) and vector to (x2, y2), each only where defined; flags are 0.
    void AddLine(double x1, double y1, double x2, double y2);
    void AddLine(const CDPoint& p1, const CDPoint& p2) { AddLine(p1.x, p1.y, p2.x, p2.y); }
    void AddLine(const CDLine& line);
    void AddLine(const CDLine* line) { AddLine(*line); }
    void AddLine(const CDLineArray& other);
    void AddLine(const CDLineArray* other) { AddLine(*other); }

    // A copy of segment i; the undefined segment outside the list.
    CDLine GetLine(int i) const;

    void Copy(const CDLineArray& other);
    void Copy(const CDLineArray* other) { Copy(*other); }
    bool IsSame(const CDLineArray& other) const;
    bool IsSame(const CDLineArray* other) const { return other != nullptr && IsSame(*other); }
    bool IsValid() const;

    void Store(CArchive& ar) const;
    void Load(CArchive& ar);

private:
    std::vector<CDLine> m_lines;
};
