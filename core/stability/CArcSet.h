#pragma once
// A set of trial slip circles: a grid of centres with a range of radii or depths, or circles
// through pass points. Five kinds share the fields; only the kind of the set tells which are
// read. The search area of a slope side (CArcPack) holds one set of each kind.
#include <string>
#include <vector>

#include "core/geometry/CDPoint.h"
#include "core/geometry/CDPoly.h"

class CArchive;
class CViewInfo;
class CRefDraw;
class CRepGridInfo;

class CArcSet {
public:
    enum { KIND_RADIUS = 0, KIND_DEPTH = 1, KIND_PASS1 = 2, KIND_PASS2 = 3, KIND_LINE = 4, KIND_COUNT = 5 };

    bool m_bModify = false;  // edit flag; not stored, copied or compared
    // Centre grid (kinds 0, 1, 2, 4).
    double m_dStartX = UNDEF_VALUE;
    double m_dEndX = UNDEF_VALUE;
    double m_dPitchX = UNDEF_VALUE;
    double m_dStartY = UNDEF_VALUE;
    double m_dEndY = UNDEF_VALUE;
    double m_dPitchY = UNDEF_VALUE;
    // Radius (kinds 0, 3) or depth (kind 1) range; kind 4 uses only the pitch as its radius step.
    double m_dStartR = UNDEF_VALUE;
    double m_dEndR = UNDEF_VALUE;
    double m_dPitchR = UNDEF_VALUE;
    CDPoint m_Point1;       // kind 2 pass point, kind 3 first pass point, kind 4 start of the pass range
    CDPoint m_Point2;       // kind 3 second pass point, kind 4 end of the pass range
    int m_nHalfMesh = 0;    // second search: refine inside with half the pitch (stored only)
    int m_nOuterTrack = 0;  // second search: 0 off, -1 no limit, 1 to 10 repetitions (stored only)
    int m_nUsePolygon = 0;  // centres must lie inside the centre-area polygon
    CDPoly m_AreaPolygon;

    CArcSet() = default;
    CArcSet(const CArcSet&) = default;
    CArcSet& operator=(const CArcSet&) = default;
    virtual ~CArcSet() = default;

    void Init();
    // The version is not read: the layout never changed.
    void Store(CArchive& ar, int version) const;
    void Load(CArchive& ar, int version);
    void Copy(const CArcSet* other);
    bool IsSame(const CArcSet* other) const;

    bool IsModify() const { return m_bModify; }
    void SetModify(bool modify = true) { m_bModify = modify; }

    virtual bool IsValid() const { return true; }
    // True when the set cannot be searched for want of a pitch.
    virtual bool IsPitchZero() const { return false; }
    virtual int WhatKind() const { return -1; }
    virtual void Draw(CViewInfo* view, CRefDraw* draw, int penStyle) const;
    virtual void CreateCenterPoint(CDPoly* centres, CRepGridInfo* grid) const;
    virtual CDPoint GetTextPoint() const { return CDPoint(); }

    // Appends a message naming the side and the field for every range the search cannot step
    // through: a negative pitch, or a start above its end. Undefined values are left to IsValid.
    bool IsValidOrder(const std::wstring& sideName, std::vector<std::wstring>* messages) const;
    // Columns and rows of the centre grid; false, with both 0, when an axis cannot be stepped
    // through or the grid would hold more than ARC_MAX_STEPS nodes.
    bool GetGridSize(int& nx, int& ny) const;
    // At least as many circles as the search makes from the set on one side (centres times
    // radii), counted without making them.
    long long GetCircleCountBound() const;
    // No number of the set is NaN or infinite.
    bool IsFinite() const;

protected:
    bool IsGridDefined() const;
    bool IsRangeDefined() const;
    bool IsGridPitchZero() const;
    // The body that the four grid kinds share.
    void CreateGridCenterPoint(CDPoly* centres, CRepGridInfo* grid) const;
    CDPoint GetGridTextPoint() const;
    // The centre-area polygon limits the grid: switched on and at least two vertices.
    bool IsAreaLimit() const { return m_nUsePolygon != 0 && m_AreaPolygon.GetSize() > 1; }
};

class CArcSetRadius : public CArcSet {
public:
    bool IsValid() const override { return IsGridDefined() && IsRangeDefined(); }
    bool IsPitchZero() const override;
    int WhatKind() const override { return KIND_RADIUS; }
    void CreateCenterPoint(CDPoly* centres, CRepGridInfo* grid) const override {
        CreateGridCenterPoint(centres, grid);
    }
    CDPoint GetTextPoint() const override { return GetGridTextPoint(); }
    void Draw(CViewInfo* view, CRefDraw* draw, int penStyle) const override;
};

class CArcSetDepth : public CArcSet {
public:
    bool IsValid() const override { return IsGridDefined() && IsRangeDefined(); }
    bool IsPitchZero() const override;
    int WhatKind() const override { return KIND_DEPTH; }
    void CreateCenterPoint(CDPoly* centres, CRepGridInfo* grid) const override {
        CreateGridCenterPoint(centres, grid);
    }
    CDPoint GetTextPoint() const override { return GetGridTextPoint(); }
    void Draw(CViewInfo* view, CRefDraw* draw, int penStyle) const override;
};

class CArcSetPass1 : public CArcSet {
public:
    bool IsValid() const override { return IsGridDefined() && m_Point1.IsValid(); }
    bool IsPitchZero() const override { return IsGridPitchZero(); }
    int WhatKind() const override { return KIND_PASS1; }
    void CreateCenterPoint(CDPoly* centres, CRepGridInfo* grid) const override {
        CreateGridCenterPoint(centres, grid);
    }
    CDPoint GetTextPoint() const override { return GetGridTextPoint(); }
    void Draw(CViewInfo* view, CRefDraw* draw, int penStyle) const override;
};

class CArcSetPass2 : public CArcSet {
public:
    bool IsValid() const override { return m_Point1.IsValid() && m_Point2.IsValid() && IsRangeDefined(); }
    bool IsPitchZero() const override;
    int WhatKind() const override { return KIND_PASS2; }
    // One centre per radius of the range that reaches both pass points, on their perpendicular
    // bisector above the chord; the grid map stays empty.
    void CreateCenterPoint(CDPoly* centres, CRepGridInfo* grid) const override;
    // The centre of the largest circle.
    CDPoint GetTextPoint() const override;
    void Draw(CViewInfo* view, CRefDraw* draw, int penStyle) const override;
};

class CArcSetLine : public CArcSet {
public:
    bool IsValid() const override;
    bool IsPitchZero() const override;
    int WhatKind() const override { return KIND_LINE; }
    void CreateCenterPoint(CDPoly* centres, CRepGridInfo* grid) const override {
        CreateGridCenterPoint(centres, grid);
    }
    CDPoint GetTextPoint() const override { return GetGridTextPoint(); }
    void Draw(CViewInfo* view, CRefDraw* draw, int penStyle) const override;
};

// Hard limits of the loops that step through a range, so that a document holding a range the
// validation would refuse can never make a search run away.
inline constexpr int ARC_MAX_STEPS = 1000000;
// The circles one search may make over both sides: each takes several kilobytes of results, so a
// search above it is refused before it starts.
inline constexpr long long ARC_MAX_CIRCLES = 100000;

// The values of a radius or depth range: start, start + pitch, ..., each added to the one before,
// the last pulled back to the end so that the end is always tried once. Empty when a value is
// undefined or not finite, the pitch is not positive or the start lies above the end; never more
// than ARC_MAX_STEPS values.
std::vector<double> GetArcRangeValues(double start, double end, double pitch);
// The number of grid lines on an axis: 1 + ceil((end - start) / pitch - 1e-9), or with a pitch
// that is not positive 1 + ceil(end - start - 1e-9). 0 when a value is undefined or not finite
// or the start lies above the end; at most ARC_MAX_STEPS.
int GetArcGridCount(double start, double end, double pitch);
// The same for a grid the search builds: 0 as well for a negative pitch, and for a zero pitch
// unless the start equals the end.
int GetArcAxisCount(double start, double end, double pitch);
