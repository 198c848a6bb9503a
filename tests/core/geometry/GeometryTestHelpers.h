#pragma once
// Small builders and checks shared by the geometry tests.
#include <gtest/gtest.h>

#include <initializer_list>
#include <numbers>
#include <utility>
#include <vector>

#include "core/geometry/CDPoly.h"
#include "core/geometry/CQuadCurve.h"

namespace geomtest {

constexpr double kPi = std::numbers::pi;

using XY = std::vector<std::pair<double, double>>;

// A polyline of the given points, each keeping its own flag.
inline CDPoly Poly(std::initializer_list<CDPoint> points) {
    CDPoly p;
    for (const CDPoint& q : points)
        p.AddNew(q, q.flag);
    return p;
}

// A polyline of the given points, all with one flag.
inline CDPoly PolyFlagged(std::initializer_list<CDPoint> points, int flag) {
    CDPoly p;
    for (const CDPoint& q : points)
        p.AddNew(q.x, q.y, flag);
    return p;
}

inline XY Coords(const CDPoly& p) {
    XY v;
    for (int i = 0; i < p.GetSize(); ++i)
        v.emplace_back(p.GetPoint(i).x, p.GetPoint(i).y);
    return v;
}

inline std::vector<int> Flags(const CDPoly& p) {
    std::vector<int> v;
    for (int i = 0; i < p.GetSize(); ++i)
        v.push_back(p.GetPoint(i).flag);
    return v;
}

inline CQuadCurve Circle(double cx, double cy, double r, int branch) {
    CQuadCurve c;
    c.SetCircle(cx, cy, r, branch);
    return c;
}

// The polyline holds exactly these points (coordinates within tol).
inline void ExpectPoints(const CDPoly& got, std::initializer_list<CDPoint> want, double tol = 1e-9) {
    ASSERT_EQ(got.GetSize(), static_cast<int>(want.size()));
    int i = 0;
    for (const CDPoint& w : want) {
        EXPECT_NEAR(got.GetPoint(i).x, w.x, tol) << "point " << i;
        EXPECT_NEAR(got.GetPoint(i).y, w.y, tol) << "point " << i;
        ++i;
    }
}

}  // namespace geomtest
