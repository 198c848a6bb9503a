// Centres of the circle sets: a rectangular grid for four kinds, the perpendicular bisector of
// the two pass points for the fifth, and where the drawing puts the label of a set.
#include <algorithm>
#include <cmath>

#include "core/model/CSpBlock.h"
#include "core/stability/CArcSet.h"
#include "core/stability/CRepGridInfo.h"

namespace {
// The chord between the pass points with its length; the length is 0 for an undefined point or
// a chord shorter than 1e-9.
double ChordLength(const CDPoint& p1, const CDPoint& p2) {
    if (!p1.IsValid() || !p2.IsValid()) return 0.0;
    return GetDistance(p1, p2);
}

// The bisector of the chord, turned so that it points up: the centres lie above the chord. A
// vertical chord keeps the normal as it turns.
CDLine UpwardBisector(const CDPoint& p1, const CDPoint& p2) {
    const CDLine chord(p1, p2);
    CDLine normal = chord.GetNormalLines(chord.GetMiddlePoint());
    if (normal.IsValid() && normal.vector.y < 0.0)
        normal.vector = CDPoint(-normal.vector.x, -normal.vector.y);
    return normal;
}
}  // namespace

int GetArcAxisCount(double start, double end, double pitch) {
    if (IsValidValue(pitch) && pitch < 0.0) return 0;
    // A zero pitch only serves a single line.
    if (IsValidValue(pitch) && pitch == 0.0 && IsValidValue(start) && IsValidValue(end) &&
        std::fabs(start - end) >= RANGE_TOLERANCE)
        return 0;
    return GetArcGridCount(start, end, pitch);
}

bool CArcSet::GetGridSize(int& nx, int& ny) const {
    nx = GetArcAxisCount(m_dStartX, m_dEndX, m_dPitchX);
    ny = GetArcAxisCount(m_dStartY, m_dEndY, m_dPitchY);
    if (nx < 1 || ny < 1 || static_cast<long long>(nx) * ny > ARC_MAX_STEPS) {
        nx = ny = 0;
        return false;
    }
    return true;
}

void CArcSet::CreateGridCenterPoint(CDPoly* centres, CRepGridInfo* grid) const {
    if (centres != nullptr) centres->Init();
    if (grid != nullptr) grid->Init();
    int nx = 0, ny = 0;
    if (centres == nullptr || grid == nullptr || !GetGridSize(nx, ny)) return;

    const bool limit = IsAreaLimit();
    CSpBlock area;
    if (limit) area.m_outline.Copy(&m_AreaPolygon, true);

    grid->SetSize(nx, ny);
    int count = 0;
    for (int i = 0; i < ny; ++i) {
        const double y = std::min(m_dEndY, m_dStartY + i * m_dPitchY);
        for (int j = 0; j < nx; ++j) {
            const double x = std::min(m_dEndX, m_dStartX + j * m_dPitchX);
            if (limit && !area.IsInside(CDPoint(x, y))) continue;  // the node keeps the id -1
            centres->AddNew(x, y, 0);
            grid->SetID(j, i, count++);
        }
    }
}

CDPoint CArcSet::GetGridTextPoint() const {
    if (IsAreaLimit()) return m_AreaPolygon.GetPoint(0);
    if (!IsValidValue(m_dStartX) || !IsValidValue(m_dEndX) || !IsValidValue(m_dStartY) ||
        !IsValidValue(m_dEndY))
        return CDPoint();
    return CDPoint(std::min(m_dStartX, m_dEndX), std::max(m_dStartY, m_dEndY), 0);
}

void CArcSetPass2::CreateCenterPoint(CDPoly* centres, CRepGridInfo* grid) const {
    if (centres != nullptr) centres->Init();
    if (grid != nullptr) grid->Init();  // no grid: the centres are never limited by the area polygon
    if (centres == nullptr) return;
    // Without two distinct pass points there is no bisector to put centres on.
    const double c = ChordLength(m_Point1, m_Point2);
    if (c == 0.0) return;
    const CDLine bisector = UpwardBisector(m_Point1, m_Point2);
    if (!bisector.IsValid()) return;
    const int n = GetArcAxisCount(m_dStartR, m_dEndR, m_dPitchR);
    const double half = c / 2.0;
    for (int k = 0; k < n; ++k) {
        const double r = std::min(m_dEndR, m_dStartR + k * m_dPitchR);
        const double h2 = r * r - half * half;
        if (h2 < 0.0) continue;  // the circle cannot reach both points
        centres->AddNew(bisector.GetDistancePoint(std::sqrt(h2)), 0);
    }
}

CDPoint CArcSetPass2::GetTextPoint() const {
    if (!m_Point1.IsValid() || !m_Point2.IsValid() || !IsValidValue(m_dStartR) || !IsValidValue(m_dEndR))
        return CDPoint();
    const double half = ChordLength(m_Point1, m_Point2) / 2.0;
    const double r = std::max(m_dStartR, m_dEndR);
    const double h2 = r * r - half * half;
    return UpwardBisector(m_Point1, m_Point2).GetDistancePoint(h2 < 0.0 ? 0.0 : std::sqrt(h2));
}
