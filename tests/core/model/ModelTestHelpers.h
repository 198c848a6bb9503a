#pragma once
// Small builders shared by the model tests.
#include <initializer_list>
#include <utility>
#include <vector>

#include "core/geometry/CDPoly.h"
#include "platform/Archive.h"

inline CDPoly MakePoly(std::initializer_list<std::pair<double, double>> pts, int closed = 0) {
    CDPoly p;
    for (const auto& [x, y] : pts)
        p.AddNew(x, y, 0);
    p.closed = closed;
    return p;
}

// A closed ring: the first vertex is repeated at the end.
inline CDPoly MakeRing(std::initializer_list<std::pair<double, double>> pts) {
    CDPoly p = MakePoly(pts, 1);
    const CDPoint first = p.GetPoint(0);
    p.AddNew(first.x, first.y, 0);
    return p;
}

template <typename T>
std::vector<uint8_t> StoreBytes(const T& obj, int version) {
    CArchive ar;
    obj.Store(ar, version);
    return ar.GetBuffer();
}
