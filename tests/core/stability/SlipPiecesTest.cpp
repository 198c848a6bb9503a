// The crossings of slip lines with segments, found from the pieces prepared once per cut, against
// the plain search over the line's segments.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/geometry/CCompoundLine.h"
#include "core/geometry/CDLine.h"
#include "core/geometry/CurveCrossings.h"
#include "core/geometry/SlideArc.h"
#include "core/model/CDanmenTikei.h"
#include "core/model/CSpBlock.h"
#include "core/stability/CSliceSection.h"
#include "core/stability/SegmentSpan.h"
#include "core/stability/SlipPieces.h"
#include "tests/core/stability/FixedSequence.h"

namespace slippiecestest {

struct Hit {
    double x, y;
    bool operator==(const Hit& o) const {
        return std::bit_cast<uint64_t>(x) == std::bit_cast<uint64_t>(o.x) &&
               std::bit_cast<uint64_t>(y) == std::bit_cast<uint64_t>(o.y);
    }
};

// The plain search, as the slice cutting ran it segment by segment.
bool PlainClear(const CQuadCurve& circle, double ax, double ay, double bx, double by) {
    constexpr double kClear = 1e-6;
    double cx, cy, r;
    circle.GetCircleInfo(cx, cy, r);
    if (!std::isfinite(cx) || !std::isfinite(cy) || !(r > kClear) || !std::isfinite(r)) return false;
    const double ux = bx - ax, uy = by - ay;
    const double len2 = ux * ux + uy * uy;
    const double da2 = (ax - cx) * (ax - cx) + (ay - cy) * (ay - cy);
    const double db2 = (bx - cx) * (bx - cx) + (by - cy) * (by - cy);
    const double inner = (r - kClear) * (r - kClear), outer = (r + kClear) * (r + kClear);
    if (da2 < inner && db2 < inner) return true;
    if (!(len2 > 0.0)) return da2 > outer;
    double t = ((cx - ax) * ux + (cy - ay) * uy) / len2;
    t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
    const double px = ax + t * ux - cx, py = ay + t * uy - cy;
    return px * px + py * py > outer;
}

std::vector<Hit> PlainCrossings(const CCompoundLine& slip, double ax, double ay, double bx, double by) {
    std::vector<Hit> out;
    const int count = std::min(slip.GetSize(), slip.GetCurves().GetSize()) - 1;
    const CDPoly& pts = slip.GetPoly();
    for (int i = 0; i < count; ++i) {
        const CDPoint* p = pts.GetAt(i);
        const CDPoint* q = pts.GetAt(i + 1);
        if (!p->IsValid() || !q->IsValid()) continue;
        const double lo = std::min(p->x, q->x) - 1e-9, hi = std::max(p->x, q->x) + 1e-9;
        if (std::max(ax, bx) < lo || std::min(ax, bx) > hi) continue;
        const CQuadCurve* curve = slip.GetCurve(i);
        if (!curve->IsCurve()) {
            double x, y;
            if (CSliceSection::SegmentCross(p->x, p->y, q->x, q->y, ax, ay, bx, by, x, y))
                out.push_back({x, y});
            continue;
        }
        if (curve->kind == CQuadCurve::KIND_CIRCLE && PlainClear(*curve, ax, ay, bx, by)) continue;
        const CDLine edge(CDPoint(ax, ay), CDPoint(bx, by));
        if (edge.GetLength() == 0.0) continue;
        CDPoint c[2];
        GetLineCross(&edge, curve, c[0], c[1]);
        for (int k = 0; k < 2; ++k) {
            if (!c[k].IsValid() || !edge.IsOnline(c[k], 1e-9)) continue;
            if (k == 1 && c[1].Dist(c[0]) < 1e-9 && c[0].IsValid() && edge.IsOnline(c[0], 1e-9)) continue;
            if (lo - c[k].x <= 1e-13 && c[k].x - hi <= 1e-13) out.push_back({c[k].x, c[k].y});
        }
    }
    return out;
}

using Sequence = FixedSequence<0x9e3779b97f4a7c15ULL>;

struct Circle {
    double cx, cy, r;
};
const Circle kCircles[] = {{30.0, 25.0, 20.0},   {12.5, 30.25, 7.3},      {-3.75, 100.0, 95.5},
                           {100.1, -50.3, 0.05}, {1000.3, 2000.7, 333.3}, {0.0, 0.0, 1.0}};

// Slip lines of the circle as the search makes them (the lower half between two points, with and
// without a crack face, the whole arc with its legs) and upper halves.
std::vector<CCompoundLine> SlipLinesOf(const Circle& k) {
    const CDPoint centre(k.cx, k.cy);
    std::vector<CCompoundLine> lines;
    CCompoundLine whole;
    CreateSlideArc(centre, k.r, &whole);
    lines.push_back(whole);
    CQuadCurve lower;
    lower.SetCircle(k.cx, k.cy, k.r, 2);
    for (const double f1 : {-1.0, -0.93, -0.5, 0.0}) {
        for (const double f2 : {0.2, 0.71, 1.0}) {
            const double x1 = k.cx + f1 * k.r, x2 = k.cx + f2 * k.r;
            const CDPoint p(x1, lower.GetY(x1, false)), q(x2, lower.GetY(x2, false));
            CCompoundLine cut;
            whole.GetCutCompound(p, q, &cut);
            lines.push_back(cut);
            cut.AddData(CDPoint(q.x, q.y + 0.3 * k.r), 0);  // a crack face over the right end
            lines.push_back(cut);
            // The upper half between the same x.
            CQuadCurve upper;
            upper.SetCircle(k.cx, k.cy, k.r, 1);
            CCompoundLine top;
            top.AddData(CDPoint(x2, upper.GetY(x2, true)), upper, 0);
            top.AddData(CDPoint(x1, upper.GetY(x1, true)), 0);
            lines.push_back(top);
        }
    }
    return lines;
}

// The slip lines against many segments: segments anywhere about the circle, level and upright
// ones, and ones that pass just over or under the ends of the arc piece and the circle's lowest
// point, where the pieces' heights decide. Every crossing is the plain search's, to the last bit,
// in the same order.
TEST(SlipPieces, CrossingsAreThoseOfThePlainSearch) {
    Sequence seq;
    long checked = 0, beyond = 0, found = 0, apart = 0;
    for (const Circle& k : kCircles) {
        const std::vector<CCompoundLine> lines = SlipLinesOf(k);
        for (const CCompoundLine& line : lines) {
            const SlipPieces pieces(line);
            std::vector<std::array<double, 4>> segments;
            for (int n = 0; n < 300; ++n) {
                const double ax = k.cx + (3.0 * seq.Next() - 1.5) * k.r,
                             ay = k.cy + (3.0 * seq.Next() - 1.5) * k.r;
                const double len = k.r * std::pow(10.0, 2.0 * seq.Next() - 1.5),
                             dir = 6.283185307179586 * seq.Next();
                const double bx = n % 7 == 1 ? ax : ax + len * std::cos(dir);
                const double by = n % 7 == 2 ? ay : ay + len * std::sin(dir);
                segments.push_back({ax, ay, bx, by});
                // Degenerate segments: a point, shorter than the length test takes, undefined ends.
                if (n % 25 == 0) {
                    segments.push_back({ax, ay, ax, ay});
                    segments.push_back({ax, ay, ax + 4e-10, ay - 3e-10});
                    segments.push_back({ax, ay, UNDEF_VALUE, by});
                    segments.push_back({UNDEF_VALUE, ay, bx, by});
                    // Ends too far off for the short form of the roots.
                    segments.push_back({ax, ay, ax + 3e150, ay - 2e150});
                    segments.push_back({-2e151, k.cy - 0.5 * k.r, 2e151, k.cy - 0.5 * k.r});
                }
            }
            // Level and slanted segments just over and under the ends of every arc piece.
            for (int i = 0; i < pieces.Count(); ++i) {
                const SlipPieces::Piece s = pieces.Get(i);
                if (!s.valid) continue;
                for (const double y0 : {s.py, s.qy, s.top, s.circle ? s.cy - s.r : s.py}) {
                    for (const double d : {-1e-3, -1e-5, -3e-6, -2e-6, -1e-6, -1e-7, -1e-12, 0.0, 1e-12, 1e-9,
                                           1e-7, 1e-5, 1e-3, 0.1}) {
                        const double y = y0 + d * (1.0 + std::fabs(y0));
                        for (const double x0 : {s.px, s.qx}) {
                            segments.push_back({x0 - 2.0, y, x0 + 2.0, y});
                            segments.push_back({x0 - 0.5 * k.r, y, x0 + 1e-3, y + 1e-4});
                            segments.push_back({x0, y, x0, y + k.r});
                            segments.push_back({x0, y - k.r, x0, y});
                        }
                        segments.push_back({s.lo - 5.0, y, s.hi + 5.0, y});
                    }
                }
            }
            for (const auto& g : segments) {
                std::vector<Hit> got, bySpan;
                pieces.Crossings(g[0], g[1], g[2], g[3], [&](double x, double y) { got.push_back({x, y}); });
                // The same segment as a section keeps it, with its span.
                const CSliceSection::Segment seg{g[0], g[1], g[2], g[3], -1, 0.0, 0.0};
                pieces.Crossings(seg, SegmentSpan::Of(g[0], g[1], g[2], g[3]), [&](double x, double y) {
                    bySpan.push_back({x, y});
                });
                const std::vector<Hit> want = PlainCrossings(line, g[0], g[1], g[2], g[3]);
                ASSERT_EQ(got, want) << k.cx << " " << k.r << ": " << g[0] << " " << g[1] << " " << g[2]
                                     << " " << g[3];
                ASSERT_EQ(bySpan, want)
                    << k.cx << " " << k.r << ": " << g[0] << " " << g[1] << " " << g[2] << " " << g[3];
                for (int i = 0; i < pieces.Count(); ++i) {
                    const SlipPieces::Piece s = pieces.Get(i);
                    beyond += s.valid && s.side != 0 && SlipPieces::Beyond(s, g[1], g[3]);
                }
                apart += pieces.Apart(g[0], g[1], g[2], g[3]);
                found += static_cast<long>(want.size());
                ++checked;
            }
        }
    }
    // A segment with an end that is not a finite number is never set aside.
    CQuadCurve lower;
    lower.SetCircle(30.0, 25.0, 20.0, 2);
    CCompoundLine low;
    low.AddData(CDPoint(15.0, lower.GetY(15.0, false)), lower, 0);
    low.AddData(CDPoint(45.0, lower.GetY(45.0, false)), 0);
    const SlipPieces lowPieces(low);
    for (const double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        for (int k = 0; k < 4; ++k) {
            std::array<double, 4> g = {-100.0, -500.0, 100.0, -400.0};  // far under the circle
            g[static_cast<size_t>(k)] = bad;
            EXPECT_FALSE(lowPieces.Apart(g[0], g[1], g[2], g[3])) << k << " " << bad;
            g = {-100.0, 500.0, 100.0, 400.0};  // far over its lower half
            g[static_cast<size_t>(k)] = bad;
            EXPECT_FALSE(lowPieces.Apart(g[0], g[1], g[2], g[3])) << k << " " << bad;
        }
        EXPECT_TRUE(lowPieces.Apart(-100.0, -500.0, 100.0, -400.0));
        for (int k = 0; k < 4; ++k) {
            std::array<double, 4> g = {-100.0, -500.0, 100.0, -400.0};
            g[static_cast<size_t>(k)] = bad;
            EXPECT_FALSE(lowPieces.Apart(SegmentSpan::Of(g[0], g[1], g[2], g[3]))) << k << " " << bad;
        }
    }
    // The table reaches both sides of the pieces' heights and real crossings.
    EXPECT_GT(beyond, checked / 4);
    EXPECT_GT(apart, checked / 12);
    EXPECT_GT(found, checked / 4);
}

// The points over the slip line as the slice cutting asks for block vertices: where Over answers,
// the answer of the line's height GetY(x, false), for points on a grid about the circle and near
// it at every angle (inside, on and outside by offsets from 1e-12 to 1e-3 of the radius), beside
// the ends of the pieces and past them.
TEST(SlipPieces, PointsOverTheLineAreThoseOfItsHeights) {
    long decided = 0, over = 0, asked = 0;
    for (const Circle& k : kCircles) {
        for (const CCompoundLine& line : SlipLinesOf(k)) {
            const SlipPieces pieces(line);
            std::vector<CDPoint> points;
            for (int i = 0; i <= 40; ++i) {
                for (int j = 0; j <= 40; ++j)
                    points.emplace_back(k.cx + (i / 20.0 - 1.0) * 1.2 * k.r,
                                        k.cy + (j / 20.0 - 1.0) * 1.2 * k.r);
            }
            for (int i = 0; i < 360; ++i) {
                const double a = 6.283185307179586 * i / 360.0;
                for (const double f :
                     {-1e-3, -1e-5, -3e-6, -1e-7, -1e-12, 0.0, 1e-12, 1e-7, 3e-6, 1e-5, 1e-3}) {
                    const double d = k.r * (1.0 + f);
                    points.emplace_back(k.cx + d * std::cos(a), k.cy + d * std::sin(a));
                }
            }
            for (int i = 0; i < line.GetSize(); ++i) {
                const CDPoint p = line.GetPoint(i);
                for (const double dx : {-1e-3, -1e-9, -1e-12, 0.0, 1e-12, 1e-9, 1e-3}) {
                    for (const double dy : {-0.1, -1e-6, 0.0, 1e-6, 0.1})
                        points.emplace_back(p.x + dx * k.r, p.y + dy * k.r);
                }
            }
            for (const CDPoint& p : points) {
                const double s = line.GetY(p.x, false);
                const bool want = IsValidValue(s) && p.y - s > 1e-13;
                const int got = pieces.Over(p.x, p.y);
                if (got >= 0) {
                    ASSERT_EQ(got == 1, want) << k.cx << " " << k.r << ": " << p.x << " " << p.y;
                    ++decided;
                    over += got;
                }
                ++asked;
            }
        }
    }
    // Most points are decided without GetY, both ways.
    EXPECT_GT(decided, asked / 2);
    EXPECT_GT(over, decided / 8);
    EXPECT_LT(over, decided * 3 / 4);
}

// A crossing's test against the piece's curve is the curve's own IsOnline, for points on the
// circle at every angle and off it by offsets about the value test's bound, points at the centre's
// height and up to 1e-12 beside it, and points not defined or not numbers; on the slip lines'
// lower halves, their upper halves and the pieces without a side.
TEST(SlipPieces, PointsOnThePieceCurveAreThoseOfItsTest) {
    long on = 0, off = 0, wrongHalf = 0;
    for (const Circle& k : kCircles) {
        std::vector<CDPoint> points;
        for (int i = 0; i < 720; ++i) {
            const double a = 6.283185307179586 * i / 720.0;
            // Radial offsets that put the value 2 r d about its bound of 1e-13 squared.
            for (const double f :
                 {-1e-6, -1.6e-7, -1.58e-7, -1.5e-7, -1e-9, 0.0, 1e-9, 1.5e-7, 1.58e-7, 1.6e-7, 1e-6}) {
                const double d = k.r + f / k.r;
                points.emplace_back(k.cx + d * std::cos(a), k.cy + d * std::sin(a));
            }
        }
        for (const double side : {-1.0, 1.0}) {
            for (const double dy : {-1e-12, -2e-13, -1e-13, -5e-14, 0.0, 5e-14, 1e-13, 2e-13, 1e-12})
                points.emplace_back(k.cx + side * k.r, k.cy + dy);
            // Exactly 1e-13 from the centre's height as the test subtracts it.
            points.emplace_back(k.cx + side * k.r, k.cy + 1e-13);
            points.emplace_back(k.cx + side * k.r, k.cy - 1e-13);
        }
        for (const CDPoint& p :
             {CDPoint(UNDEF_VALUE, k.cy - k.r), CDPoint(k.cx, UNDEF_VALUE), CDPoint(UNDEF_VALUE, UNDEF_VALUE),
              CDPoint(std::nan(""), k.cy - k.r), CDPoint(k.cx, std::nan("")), CDPoint(HUGE_VAL, k.cy - k.r),
              CDPoint(k.cx, -HUGE_VAL), CDPoint(k.cx, HUGE_VAL)})
            points.push_back(p);
        for (const CCompoundLine& line : SlipLinesOf(k)) {
            const SlipPieces pieces(line);
            for (int i = 0; i < pieces.Count(); ++i) {
                const SlipPieces::Piece s = pieces.Get(i);
                if (!s.valid || !s.curve->IsCurve()) continue;
                for (const CDPoint& p : points) {
                    const bool want = s.curve->IsOnline(p);
                    ASSERT_EQ(SlipPieces::OnCurve(s, p), want)
                        << k.cx << " " << k.r << " side " << s.side << ": " << p.x << " " << p.y;
                    on += want;
                    off += !want;
                    // On the circle, on the other half.
                    const double v = s.curve->Value(p.x, p.y);
                    wrongHalf += !want && s.side != 0 && v * v < 1e-13;
                }
            }
        }
    }
    // Points on and off the curve, and on the circle but off its half.
    EXPECT_GT(on, 10000);
    EXPECT_GT(off, 10000);
    EXPECT_GT(wrongHalf, 1000);
}

// The drawdown level's crossings skip the segments that ClearOfLevel sets aside: none of them
// crosses a level segment at that height, for segments of every slope and length whose ends lie
// at, just beside and far from the level, as SegmentCross finds crossings.
TEST(SlipPieces, SegmentsClearOfALevelDoNotCrossIt) {
    Sequence seq;
    long skipped = 0, kept = 0;
    for (const double level : {0.0, 1.0, -3.25, 17.3, 1234.5678, -98765.4321}) {
        const double lx0 = -200.0 - std::fabs(level), lx1 = 300.0 + std::fabs(level);
        for (int n = 0; n < 4000; ++n) {
            const double scale = std::pow(10.0, 6.0 * seq.Next() - 4.0);
            const int kind = n % 5;
            // Ends near the level: offsets from 1e-13 up to the scale, either side.
            const auto near = [&]() {
                const double d = std::pow(10.0, -13.0 + 13.0 * seq.Next()) * scale;
                return level + (seq.Next() < 0.5 ? -d : d) * (1.0 + std::fabs(level)) * 1e-3;
            };
            const double ay = kind == 0 ? level : near();
            const double by = kind == 1 ? ay : (kind == 2 ? level + (ay - level) * 2.0 : near());
            const double ax = lx0 + (lx1 - lx0) * seq.Next();
            const double bx = kind == 3 ? ax : ax + (seq.Next() - 0.5) * scale * 10.0;
            double x = 0.0, y = 0.0;
            const bool cross = CSliceSection::SegmentCross(lx0, level, lx1, level, ax, ay, bx, by, x, y);
            if (SlipPieces::ClearOfLevel(ay, by, level)) {
                EXPECT_FALSE(cross) << level << ": " << ax << " " << ay << " " << bx << " " << by;
                ++skipped;
            } else {
                ++kept;
            }
        }
    }
    EXPECT_GT(skipped, 3000);
    EXPECT_GT(kept, 5000);
}

// The arc portions of a cut, against the boundaries and portions sorted together as the slice
// cutting did: the same values in the same order, to the bit, for boundaries merged 1e-9 apart
// that are met by arcs and straight legs, widths from far below to above the stretches, and
// boundaries of any sign and size. With a boundary that is not a number the list is the plain
// one before its sort.
TEST(SlipPieces, PortionsComeInTheOrderOfTheirSort) {
    Sequence seq;
    long cut = 0;
    for (const Circle& k : kCircles) {
        std::vector<CCompoundLine> lines = SlipLinesOf(k);
        // A broken line whose slanted straight pieces take no portions.
        CQuadCurve lower;
        lower.SetCircle(k.cx, k.cy, k.r, 2);
        CCompoundLine broken;
        broken.AddData(CDPoint(k.cx - 2.0 * k.r, k.cy + k.r), 0);
        broken.AddData(CDPoint(k.cx - k.r, k.cy), lower, 0);
        broken.AddData(CDPoint(k.cx + k.r, k.cy), 0);
        broken.AddData(CDPoint(k.cx + 2.5 * k.r, k.cy + 0.5 * k.r), 0);
        lines.push_back(broken);
        for (const CCompoundLine& line : lines) {
            const SlipPieces pieces(line);
            const double lo = line.GetStartPoint().x, hi = line.GetEndPoint().x;
            for (int n = 0; n < 40; ++n) {
                std::vector<double> raw = {lo, hi};
                const int count = 1 + static_cast<int>(seq.Next() * 12.0);
                for (int i = 0; i < count; ++i) {
                    const double t = seq.Next();
                    raw.push_back(lo + (hi - lo) * t);
                    if (i % 3 == 0)
                        raw.push_back(raw.back() + (seq.Next() - 0.5) * 3e-9);  // merged away or not
                    if (i % 5 == 0) raw.push_back(line.GetPoint(i % line.GetSize()).x);
                }
                std::sort(raw.begin(), raw.end());
                std::vector<double> bounds = {raw[0]};
                for (size_t i = 1; i < raw.size(); ++i) {
                    if (std::fabs(raw[i] - raw[i - 1]) >= 1e-9) bounds.push_back(raw[i]);
                }
                const double span = std::fabs(hi - lo) + 1e-3;
                const double w = span * std::pow(10.0, -2.5 * seq.Next() - (n % 4 == 0 ? 0.5 : 0.0));
                // The plain form: the portions after the boundaries, then one sort.
                std::vector<double> want = bounds, extra;
                for (size_t i = 0; i + 1 < bounds.size(); ++i) {
                    const double a = bounds[i], b = bounds[i + 1];
                    const int id = line.GetID((a + b) / 2.0);
                    if (id < 0 || !line.GetCurve(id)->IsCurve() || !(w < b - a)) continue;
                    for (int j = 1;; ++j) {
                        const double x = a + j * w;
                        if (!(x < b - 1e-9)) break;
                        extra.push_back(x);
                    }
                }
                want.insert(want.end(), extra.begin(), extra.end());
                std::vector<double> unsorted;
                pieces.Portions(bounds, w, false, unsorted);
                ASSERT_EQ(unsorted.size(), want.size());
                for (size_t i = 0; i < want.size(); ++i)
                    ASSERT_EQ(std::bit_cast<uint64_t>(unsorted[i]), std::bit_cast<uint64_t>(want[i]));
                std::sort(want.begin(), want.end());
                std::vector<double> got;
                pieces.Portions(bounds, w, true, got);
                ASSERT_EQ(got.size(), want.size()) << k.cx << " " << k.r << " " << w;
                for (size_t i = 0; i < want.size(); ++i)
                    ASSERT_EQ(std::bit_cast<uint64_t>(got[i]), std::bit_cast<uint64_t>(want[i]))
                        << k.cx << " " << k.r << " " << w << " at " << i;
                cut += static_cast<long>(extra.size());
            }
        }
    }
    EXPECT_GT(cut, 10000);
    // Boundaries far from 0, whose first portions round to their left end, and ones about 0.
    const std::pair<Circle, std::vector<double>> cases[] = {{{1e9, 0.0, 5e8}, {5e8 + 1.0, 5e8 + 1.0 + 1e-6}},
                                                            {{0.0, 0.0, 1.0}, {-1e-3, 0.0, 1e-3}}};
    for (const auto& [circle, bounds] : cases) {
        const CCompoundLine line = SlipLinesOf(circle)[0];
        const SlipPieces pieces(line);
        std::vector<double> got, plain;
        pieces.Portions(bounds, 1e-8, true, got);
        pieces.Portions(bounds, 1e-8, false, plain);
        std::sort(plain.begin(), plain.end());
        EXPECT_GT(got.size(), 50u);
        ASSERT_EQ(got.size(), plain.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(std::bit_cast<uint64_t>(got[i]), std::bit_cast<uint64_t>(plain[i]));
    }
}

// The piece that holds x, as the cutting asks for it, is the line's GetID(x): on the search's
// lines and on long broken lines (past the pieces kept ready, both ways along x), at every end and
// beside it by a little more and less than the widened reach of the first and last piece.
TEST(SlipPieces, PieceSearchIsTheLinesGetID) {
    std::vector<CCompoundLine> lines;
    for (const Circle& k : kCircles) {
        const std::vector<CCompoundLine> some = SlipLinesOf(k);
        lines.insert(lines.end(), some.begin(), some.end());
    }
    Sequence seq;
    for (const int count : {1, 2, 8, 9, 13}) {
        for (const double dir : {1.0, -1.0}) {
            CCompoundLine broken;
            double x = 5.0;
            for (int i = 0; i <= count; ++i) {
                broken.AddData(CDPoint(x, 3.0 * seq.Next()), 0);
                // Some pieces upright, some running back.
                x += dir * (i % 4 == 2 ? 0.0 : (i % 5 == 3 ? -0.5 : 1.0 + seq.Next()));
            }
            lines.push_back(broken);
        }
    }
    long checked = 0, none = 0;
    for (const CCompoundLine& line : lines) {
        const SlipPieces pieces(line);
        std::vector<double> xs;
        for (int i = 0; i < line.GetSize(); ++i) {
            const double x0 = line.GetPoint(i).x;
            for (const double d : {0.0, 1e-13, 2e-13, 1e-9, 1e-9 + 1e-13, 1e-9 + 3e-13, 1e-9 - 1e-13, 1e-8}) {
                xs.push_back(x0 + d);
                xs.push_back(x0 - d);
            }
            xs.push_back(std::nextafter(x0, HUGE_VAL));
            xs.push_back(std::nextafter(x0, -HUGE_VAL));
        }
        for (int n = 0; n < 200; ++n)
            xs.push_back(line.GetPoint(0).x + (seq.Next() * 1.4 - 0.2) *
                                                  (line.GetPoint(line.GetSize() - 1).x - line.GetPoint(0).x));
        for (const double x : xs) {
            const int want = line.GetID(x);
            ASSERT_EQ(pieces.FindID(x), want) << x;
            none += want < 0;
            ++checked;
        }
    }
    EXPECT_GT(none, checked / 20);
}

// The points whose x lies in a range, found by halving a list sorted by the bits of x, are those
// the plain walk over the list takes, in its order: ranges anywhere about the points, ends on a
// point's x and a hair off it, with signed zeros, infinities and NaN among the points.
TEST(SlipPieces, PointsInRangeAreThoseOfThePlainWalk) {
    using Point = CSliceSection::Point;
    Sequence seq;
    const double nan = std::nan("");
    const double specials[] = {0.0, -0.0, HUGE_VAL, -HUGE_VAL, nan, -nan, 5e-324, -5e-324, 1e-13, -1e-13};
    const auto bits = [](const Point& p) {
        return std::pair(std::bit_cast<uint64_t>(p.x), std::bit_cast<uint64_t>(p.y));
    };
    long taken = 0, cases = 0;
    for (int n = 0; n < 400; ++n) {
        std::vector<Point> pts;
        const int size = n % 9 == 0 ? n % 4 : 1 + static_cast<int>(seq.Next() * 60.0);
        const double scale = std::pow(10.0, 6.0 * seq.Next() - 2.0);
        for (int i = 0; i < size; ++i) {
            const double r = seq.Next();
            double x = (2.0 * seq.Next() - (n % 3 == 0 ? 0.2 : 1.0)) * scale;
            if (r < 0.08) x = specials[static_cast<size_t>(seq.Next() * 10.0) % 10];
            if (r > 0.9 && !pts.empty()) x = pts[static_cast<size_t>(seq.Next() * pts.size()) % pts.size()].x;
            pts.push_back(Point{x, seq.Next()});
        }
        std::sort(pts.begin(), pts.end(), [&](const Point& a, const Point& b) { return bits(a) < bits(b); });
        for (int m = 0; m < 30; ++m) {
            double a = (2.0 * seq.Next() - 1.0) * scale, b = (2.0 * seq.Next() - 1.0) * scale;
            if (!pts.empty() && m % 3 == 0)
                a = pts[static_cast<size_t>(seq.Next() * pts.size()) % pts.size()].x;
            if (!pts.empty() && m % 4 == 0)
                b = pts[static_cast<size_t>(seq.Next() * pts.size()) % pts.size()].x;
            if (m % 5 == 1) a = a + 1e-13 * (seq.Next() - 0.5);
            if (m % 7 == 2) a = 0.0;
            if (m % 7 == 3) b = -0.0;
            const double xL = std::min(a, b), xR = std::max(a, b);
            std::vector<const Point*> want, got;
            for (const Point& p : pts) {
                if (xL - p.x <= 1e-13 && p.x - xR <= 1e-13) want.push_back(&p);
            }
            SlipPieces::PointsInRange(pts, xL, xR, [&](const Point& p) { got.push_back(&p); });
            ASSERT_EQ(got, want) << n << " " << m << " " << xL << " " << xR;
            taken += static_cast<long>(want.size());
            ++cases;
        }
    }
    EXPECT_GT(taken, cases);
}

// The block vertices come sorted by the bits of x, then y, as PointsInRange takes them, with x on
// both sides of 0.
// Four blocks side by side about x = 0.
void FourBlocks(CDanmenTikei& terrain) {
    for (int k = 0; k < 4; ++k) {
        CSpBlock block;
        const double x0 = -7.5 + 3.0 * k, x1 = x0 + 3.0;
        block.m_outline.AddNew(x0, -k * 0.5, 0);
        block.m_outline.AddNew(x1, -k * 0.5 - 1.0, 0);
        block.m_outline.AddNew(x1, 4.0, 0);
        block.m_outline.AddNew(x0, 4.5, 0);
        block.m_prop.m_id = L"B" + std::to_wstring(k);
        terrain.m_blocks.AddBlock(&block);
    }
    terrain.m_groundLine.AddNew(-7.5, 4.5, 0);
    terrain.m_groundLine.AddNew(4.5, 4.0, 0);
}

TEST(SlipPieces, SectionVerticesAreSortedByTheBitsOfX) {
    CDanmenTikei terrain;
    FourBlocks(terrain);
    CSliceSection section;
    section.Prepare(terrain, nullptr, 0);
    const std::vector<CSliceSection::Point>& v = section.GetEdgeVertices();
    ASSERT_GT(v.size(), 8u);
    const auto bits = [](const CSliceSection::Point& p) {
        return std::pair(std::bit_cast<uint64_t>(p.x), std::bit_cast<uint64_t>(p.y));
    };
    EXPECT_TRUE(
        std::is_sorted(v.begin(), v.end(), [&](const auto& a, const auto& b) { return bits(a) < bits(b); }));
    EXPECT_TRUE(std::any_of(v.begin(), v.end(), [](const auto& p) { return p.x < 0.0; }));
    EXPECT_TRUE(std::any_of(v.begin(), v.end(), [](const auto& p) { return p.x > 0.0; }));
}

// The spans a section keeps are those of its block edges and seepage segments, one for one: the
// x range and the heights with Apart's margins, the segment's vector and its squared length
// worked out here.
TEST(SlipPieces, SectionSpansAreThoseOfTheirSegments) {
    CDanmenTikei terrain;
    FourBlocks(terrain);
    CDPoly seepage;
    for (const auto& [x, y] :
         {std::pair(-8.0, 3.0), std::pair(-2.25, 2.5), std::pair(1.5, -0.75), std::pair(6.0, -1e6)})
        seepage.AddNew(x, y, 0);
    CSliceSection section;
    section.Prepare(terrain, &seepage, 0);
    const auto same = [](double a, double b) {
        return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
    };
    const auto check = [&](const std::vector<CSliceSection::Segment>& segments,
                           const std::vector<SegmentSpan>& spans) {
        ASSERT_EQ(spans.size(), segments.size());
        for (size_t k = 0; k < segments.size(); ++k) {
            const CSliceSection::Segment& e = segments[k];
            const SegmentSpan& s = spans[k];
            const double low = e.ay < e.by ? e.ay : e.by, high = e.ay < e.by ? e.by : e.ay;
            const double size = 1.0 + std::fabs(e.ay) + std::fabs(e.by);
            EXPECT_TRUE(same(s.left, e.ax < e.bx ? e.ax : e.bx)) << k;
            EXPECT_TRUE(same(s.right, e.ax < e.bx ? e.bx : e.ax)) << k;
            EXPECT_TRUE(same(s.top, high + 1e-12 * size)) << k;
            EXPECT_TRUE(same(s.bottom, low - (2e-9 * (1.0 + std::fabs(e.ay - e.by)) + 1e-12 * size))) << k;
            EXPECT_TRUE(s.finite) << k;
            const double ux = e.bx - e.ax, uy = e.by - e.ay;
            EXPECT_TRUE(same(s.ux, ux) && same(s.uy, uy) && same(s.len2, ux * ux + uy * uy)) << k;
            EXPECT_TRUE(s.valid && s.small) << k;
        }
    };
    check(section.GetEdges(), section.GetEdgeSpans());
    check(section.GetSeepage(), section.GetSeepageSpans());
    // A segment with an end not defined or under the length test is no valid line; one with a
    // coordinate or a side of 1e150 or more is not small.
    struct Row {
        double ax, ay, bx, by;
        bool valid, small;
    };
    for (const Row& r :
         {Row{0.0, 0.0, 3.0, 4.0, true, true}, Row{2.0, 1.0, 2.0, 1.0, false, true},
          Row{2.0, 1.0, 2.0 + 4e-10, 1.0 - 3e-10, false, true}, Row{2.0, 1.0, 2.0 + 1e-9, 1.0, true, true},
          Row{UNDEF_VALUE, 1.0, 2.0, 1.0, false, true}, Row{2.0, 1.0, 2.0, UNDEF_VALUE, false, true},
          Row{1.5e150, 1.0, 2.0, 1.0, true, false}, Row{0.0, 1.0, 2e150, 1.0, true, false},
          Row{0.0, -1e150, 0.0, 1.0, true, false}, Row{-0.9e150, 0.0, 0.9e150, 0.0, true, false}}) {
        const SegmentSpan s = SegmentSpan::Of(r.ax, r.ay, r.bx, r.by);
        EXPECT_EQ(s.valid, r.valid) << r.ax << " " << r.by;
        if (r.valid) {
            EXPECT_EQ(s.small, r.small) << r.ax << " " << r.by;
        }
    }
    EXPECT_EQ(section.GetEdgeSpans().size(), 16u);
    EXPECT_EQ(section.GetSeepageSpans().size(), 3u);
}

// The crossings of a section's block edges found through its index of spans are those of every
// edge in turn within the x bounds, Crossings of its span, in the same order to the last bit: for
// the slip lines of many circles, the line's own reach and other bounds, and edges about the
// circle besides the section's.
TEST(SlipPieces, CrossingsOfIndexedEdgesAreThoseOfEveryEdgeInReach) {
    CDanmenTikei terrain;
    FourBlocks(terrain);
    CSliceSection section;
    section.Prepare(terrain, nullptr, 0);
    ASSERT_NE(section.GetEdgeSpanIndex(), nullptr);
    EXPECT_EQ(section.GetEdgeSpanIndex()->Size(), section.GetEdges().size());
    Sequence seq;
    long found = 0, cases = 0;
    for (const Circle& c : kCircles) {
        // Block edges of a section scaled about this circle, many of them crossing it.
        std::vector<CSliceSection::Segment> edges = section.GetEdges();
        for (CSliceSection::Segment& e : edges) {
            e.ax = c.cx + e.ax * c.r / 6.0;
            e.bx = c.cx + e.bx * c.r / 6.0;
            e.ay = c.cy + (e.ay - 3.0) * c.r / 4.0;
            e.by = c.cy + (e.by - 3.0) * c.r / 4.0;
        }
        for (int n = 0; n < 90; ++n) {
            const double ax = c.cx + (3.0 * seq.Next() - 1.5) * c.r,
                         ay = c.cy + (3.0 * seq.Next() - 1.5) * c.r;
            const double bx = n % 5 == 1 ? ax : c.cx + (3.0 * seq.Next() - 1.5) * c.r;
            const double by = n % 5 == 2 ? ay : c.cy + (3.0 * seq.Next() - 1.5) * c.r;
            edges.push_back(CSliceSection::Segment{ax, ay, bx, by, -1, 0.0, 0.0});
        }
        edges.push_back(CSliceSection::Segment{c.cx, c.cy, UNDEF_VALUE, c.cy, -1, 0.0, 0.0});
        edges.push_back(CSliceSection::Segment{-HUGE_VAL, c.cy - c.r, HUGE_VAL, c.cy - c.r, -1, 0.0, 0.0});
        std::vector<SegmentSpan> spans;
        for (const CSliceSection::Segment& e : edges)
            spans.push_back(SegmentSpan::Of(e.ax, e.ay, e.bx, e.by));
        SpanIndex index;
        index.Build(spans);
        for (const CCompoundLine& line : SlipLinesOf(c)) {
            const SlipPieces pieces(line);
            double reachLo = HUGE_VAL, reachHi = -HUGE_VAL;
            for (int i = 0; i < pieces.Count(); ++i) {
                const SlipPieces::Piece s = pieces.Get(i);
                if (!s.valid) continue;
                reachLo = std::min(reachLo, std::min(s.px, s.qx) - 1e-9);
                reachHi = std::max(reachHi, std::max(s.px, s.qx) + 1e-9);
            }
            for (const auto& [lo, hi] : {std::pair(reachLo, reachHi), std::pair(c.cx, reachHi),
                                         std::pair(c.cx - 0.3 * c.r, c.cx + 0.1 * c.r),
                                         std::pair(-HUGE_VAL, HUGE_VAL), std::pair(std::nan(""), c.cx)}) {
                std::vector<Hit> want, got;
                for (size_t k = 0; k < edges.size(); ++k) {
                    if (spans[k].right < lo || spans[k].left > hi) continue;
                    pieces.Crossings(edges[k], spans[k], [&](double x, double y) { want.push_back({x, y}); });
                }
                pieces.Crossings(index, lo, hi, edges, spans, [&](double x, double y) {
                    got.push_back({x, y});
                });
                ASSERT_EQ(got, want) << c.cx << " " << c.r << " " << lo << " " << hi;
                found += static_cast<long>(want.size());
                ++cases;
            }
        }
    }
    EXPECT_GT(found, 4 * cases);
}

}  // namespace slippiecestest
