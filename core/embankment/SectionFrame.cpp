/*
 * Finds the toes by walking in from each end of the ground line while the height stays near that
 * end's height, and finds the crest as the highest level with the span of vertices that lie on it.
 */
#include "core/embankment/SectionFrame.h"

#include <algorithm>
#include <cmath>

SectionFrame ReadSectionFrame(const CDPoly& ground) {
    SectionFrame f;
    const int n = ground.GetSize();
    int k = 0;
    // Each step compares with the end vertex itself, not the previous one; for heights 10, 10.05,
    // 12 the walk stops at k = 1 and the toe is the second vertex.
    while (k + 1 < n && std::fabs(ground.GetPoint(k + 1).y - ground.GetPoint(0).y) <= 0.1)
        ++k;
    f.upToe = ground.GetPoint(k);
    int m = n - 1;
    while (m > 0 && std::fabs(ground.GetPoint(m - 1).y - ground.GetPoint(n - 1).y) <= 0.1)
        --m;
    f.downToe = ground.GetPoint(m);
    f.crestY = ground.GetPoint(0).y;
    for (int i = 0; i < n; ++i)
        f.crestY = std::max(f.crestY, ground.GetPoint(i).y);
    f.crestLeft = ground.GetPoint(n - 1).x;
    // Only vertices exactly at the maximum height count as crest, so a vertex 0.001 lower is left
    // out of the span.
    for (int i = 0; i < n; ++i) {
        if (ground.GetPoint(i).y != f.crestY) continue;
        f.crestLeft = std::min(f.crestLeft, ground.GetPoint(i).x);
        f.crestRight = std::max(f.crestRight, ground.GetPoint(i).x);
    }
    return f;
}
