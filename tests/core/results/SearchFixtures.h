#pragma once
// Small sections for the circle generation tests: the result snapshot holds a ground line and the
// soil blocks under it, nothing else.
#include <initializer_list>
#include <string>
#include <utility>

#include "core/geometry/CCompoundLine.h"
#include "core/geometry/SlideArc.h"
#include "core/results/CPrmResult.h"

namespace search_fixtures {

inline CDPoly Poly(std::initializer_list<std::pair<double, double>> pts) {
    CDPoly p;
    for (const auto& [x, y] : pts)
        p.AddNew(x, y, 0);
    return p;
}

// A closed block outline: the first vertex repeated at the end.
inline void AddBlock(CPrmResult& r, const std::wstring& id,
                     std::initializer_list<std::pair<double, double>> pts) {
    CSpBlock block;
    block.m_outline = Poly(pts);
    block.m_outline.AddNew(block.m_outline.GetPoint(0).x, block.m_outline.GetPoint(0).y, 0);
    block.m_outline.closed = 1;
    block.m_prop.m_id = id;
    r.m_Tikei.m_blocks.AddBlock(&block);
}

// Level ground at y = top from x = 0 to 100 over one block down to y = bottom.
inline void FlatGround(CPrmResult& r, double top = 10.0, double bottom = 0.0) {
    r.m_Tikei.m_groundLine = Poly({{0.0, top}, {100.0, top}});
    AddBlock(r, L"GROUND", {{0.0, bottom}, {100.0, bottom}, {100.0, top}, {0.0, top}});
}

// Level ground at y = 10 with a trench from x = 40 to 60 whose floor lies at y = 2.
inline void TrenchGround(CPrmResult& r) {
    r.m_Tikei.m_groundLine =
        Poly({{0.0, 10.0}, {40.0, 10.0}, {45.0, 2.0}, {55.0, 2.0}, {60.0, 10.0}, {100.0, 10.0}});
    AddBlock(r, L"GROUND",
             {{0.0, 0.0},
              {100.0, 0.0},
              {100.0, 10.0},
              {60.0, 10.0},
              {55.0, 2.0},
              {45.0, 2.0},
              {40.0, 10.0},
              {0.0, 10.0}});
}

inline CCompoundLine Straight(std::initializer_list<std::pair<double, double>> pts) {
    CCompoundLine line;
    for (const auto& [x, y] : pts)
        line.AddData(CDPoint(x, y), 0);
    return line;
}

// The piece of the slip circle below level ground at y = top.
inline CCompoundLine ArcBelow(CPrmResult& r, const CDPoint& centre, double radius) {
    CCompoundLine circle;
    CreateSlideArc(centre, radius, &circle);
    CDPoly cross;
    circle.GetCrossPointAry(&r.m_Tikei.m_groundLine, &cross, 0.0);
    cross.SortArrayX(true);
    CCompoundLine piece;
    r.GetPartSlideLine(&circle, &cross, 0, &piece);
    return piece;
}

}  // namespace search_fixtures
