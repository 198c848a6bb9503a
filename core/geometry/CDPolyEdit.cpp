// Editing operations of CDPoly: crossings and joints, cleaning, cutting, trimming and offsets.
#include <cmath>
#include <utility>

#include "core/geometry/CDPoly.h"
#include "core/geometry/Crossings.h"
#include "platform/IndexError.h"

void CDPoly::DeleteSamePoint(double tolerance) {
    if (tolerance == 0.0) tolerance = 1e-9;
    for (int k = GetSize() - 1; k >= 1; --k) {
        const CDPoint& p = Pt(k);
        const CDPoint& q = Pt(k - 1);
        if (!p.IsValid() || !q.IsValid()) continue;
        if (p.Dist(q) < tolerance) m_points.erase(m_points.begin() + k);
    }
}

void CDPoly::DeleteSamePoint(const CDPoint& p, double tolerance) {
    if (!p.IsValid()) return;
    if (tolerance == 0.0) tolerance = 1e-9;
    const CDPoint target = p;  // p may be one of the points removed
    for (int k = GetSize() - 1; k >= 0; --k) {
        const CDPoint& q = Pt(k);
        if (q.IsValid() && q.Dist(target) < tolerance) m_points.erase(m_points.begin() + k);
    }
}
