#include "core/stability/CSliceSection.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "core/base/NumericValues.h"
#include "core/geometry/CDPoly.h"
#include "core/model/CDanmenTikei.h"
#include "core/model/CSpBlock.h"
#include "core/stability/CSliceHeight.h"

namespace {
constexpr double kSliceSectionAxisEps = 1e-13;
// Widest tolerance of any x test on a segment; the buckets are widened by it.
constexpr double kReach = 1e-9;
constexpr double kSliceSectionCrossTol = 1e-9;
// A column this close to a vertex's x, and not at it, is left to the edge index.
constexpr double kSliceSectionSlabClear = 1e-8;

// The same double to the bit: heights worked out from such numbers are the same bits.
bool IdenticalBits(double u, double v) {
    return std::bit_cast<uint64_t>(u) == std::bit_cast<uint64_t>(v);
}

void SpansOf(const std::vector<CSliceSection::Segment>& segments, std::vector<SegmentSpan>& out) {
    out.clear();
    for (const CSliceSection::Segment& s : segments)
        out.push_back(SegmentSpan::Of(s.ax, s.ay, s.bx, s.by));
}
}  // namespace

CSliceSection::Stretch CSliceSection::ClearOf(double a, double b, double gap) {
    // Each answer lies a few roundings from a + gap or b - gap: stepped to from there.
    constexpr int kSteps = 64;
    const auto over = [&](double x) { return x - a > gap; };
    const auto under = [&](double x) { return b - x > gap; };
    const Stretch none{HUGE_VAL, -HUGE_VAL};
    double lo = a + gap;
    for (int i = 0; i < kSteps && !over(lo); ++i)
        lo = std::nextafter(lo, HUGE_VAL);
    for (int i = 0; i < kSteps && over(std::nextafter(lo, -HUGE_VAL)); ++i)
        lo = std::nextafter(lo, -HUGE_VAL);
    double hi = b - gap;
    for (int i = 0; i < kSteps && !under(hi); ++i)
        hi = std::nextafter(hi, -HUGE_VAL);
    for (int i = 0; i < kSteps && under(std::nextafter(hi, HUGE_VAL)); ++i)
        hi = std::nextafter(hi, HUGE_VAL);
    // Not settled within the steps (far beyond any section's coordinates): never taken.
    if (!over(lo) || over(std::nextafter(lo, -HUGE_VAL)) || !under(hi) || under(std::nextafter(hi, HUGE_VAL)))
        return none;
    return Stretch{lo, hi};
}

bool CSliceSection::SegmentCross(double ax, double ay, double bx, double by, double cx, double cy, double dx,
                                 double dy, double& x, double& y) {
    const double ux = bx - ax, uy = by - ay, vx = dx - cx, vy = dy - cy;
    const double den = ux * vy - uy * vx;
    const double lu = std::sqrt(ux * ux + uy * uy), lv = std::sqrt(vx * vx + vy * vy);
    if (lu == 0.0 || lv == 0.0 || std::fabs(den) < kSliceSectionAxisEps) return false;
    double t = ((cx - ax) * vy - (cy - ay) * vx) / den;
    double s = ((cx - ax) * uy - (cy - ay) * ux) / den;
    const double tt = kSliceSectionCrossTol / lu, ts = kSliceSectionCrossTol / lv;
    if (t < -tt || t > 1.0 + tt || s < -ts || s > 1.0 + ts) return false;
    t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
    x = ax + t * ux;
    y = ay + t * uy;
    return true;
}

void CSliceSection::Index::Build(const std::vector<Segment>& segments) {
    count = 0;
    start.assign(1, 0);
    items.clear();
    if (segments.empty()) return;
    x0 = segments[0].ax;
    x1 = segments[0].ax;
    for (const Segment& s : segments) {
        x0 = std::min(x0, s.lo);
        x1 = std::max(x1, s.hi);
    }
    x0 -= kReach;
    x1 += kReach;
    count = static_cast<int>(std::min<size_t>(std::max<size_t>(segments.size(), 1), 4096));
    width = (x1 - x0) / count;
    if (!(width > 0.0)) {
        width = 1.0;
        count = 1;
    }
    perWidth = 1.0 / width;
    const auto bucket = [this](double x) { return Bucket(x); };
    start.assign(static_cast<size_t>(count) + 1, 0);
    for (const Segment& s : segments) {
        const int b0 = bucket(s.lo - kReach);
        const int b1 = bucket(s.hi + kReach);
        for (int b = b0; b <= b1; ++b)
            ++start[static_cast<size_t>(b) + 1];
    }
    for (int b = 0; b < count; ++b)
        start[static_cast<size_t>(b) + 1] += start[static_cast<size_t>(b)];
    items.assign(static_cast<size_t>(start.back()), 0);
    // Filled in segment order, so every bucket lists its segments in line order.
    std::vector<int>& fill = scratch;
    fill.assign(start.begin(), start.end() - 1);
    for (size_t i = 0; i < segments.size(); ++i) {
        const Segment& s = segments[i];
        const int b0 = bucket(s.lo - kReach);
        const int b1 = bucket(s.hi + kReach);
        for (int b = b0; b <= b1; ++b)
            items[static_cast<size_t>(fill[static_cast<size_t>(b)]++)] = static_cast<int>(i);
    }
}

void CSliceSection::Index::Find(double x, int& first, int& last) const {
    first = last = 0;
    if (count == 0 || !(x >= x0 && x <= x1)) return;
    const int b = Bucket(x);
    first = start[static_cast<size_t>(b)];
    last = start[static_cast<size_t>(b) + 1];
}

void CSliceSection::AddLine(const CDPoly& line, bool wrap, int owner, std::vector<Segment>& out) {
    const int n = line.GetSize();
    if (n < 2) return;
    const int count = wrap ? n : n - 1;
    for (int i = 0; i < count; ++i) {
        const CDPoint* a = line.GetAt(i);
        const CDPoint* b = line.GetAt((i + 1) % n);
        if (a == nullptr || b == nullptr || !a->IsValid() || !b->IsValid()) continue;
        out.push_back(
            Segment{a->x, a->y, b->x, b->y, owner, a->x < b->x ? a->x : b->x, a->x < b->x ? b->x : a->x});
    }
}

void CSliceSection::Prepare(const CDanmenTikei& terrain, const CDPoly* seepage, int displayMode) {
    m_ground.clear();
    AddLine(terrain.m_groundLine, false, -1, m_ground);
    m_groundIndex.Build(m_ground);
    m_groundOverhang = terrain.m_groundLine.IsOverHang();

    m_seepage.clear();
    if (seepage != nullptr) AddLine(*seepage, false, -1, m_seepage);
    m_seepageIndex.Build(m_seepage);
    SpansOf(m_seepage, m_seepageSpans);
    m_seepageOverlapLo = m_seepageOverlapHi = UNDEF_VALUE;
    if (seepage != nullptr) seepage->GetOverlapRangeX(m_seepageOverlapLo, m_seepageOverlapHi);
    BuildSeepageSpans();

    const CSpBlockArray& blocks = terrain.m_blocks;
    const int n = blocks.GetSize();
    m_edges.clear();
    m_boxes.assign(static_cast<size_t>(n), Box{0, 0, 0, 0, false});
    m_keys.resize(static_cast<size_t>(n));
    m_keyRefs.resize(static_cast<size_t>(n));
    m_names.resize(static_cast<size_t>(n));
    m_soilNames.resize(static_cast<size_t>(n));
    m_range = Box{0, 0, 0, 0, false};
    m_fromLast = false;
    for (int i = 0; i < n; ++i) {
        const CSpBlock* block = blocks.GetAt(i);
        const size_t first = m_edges.size();
        AddLine(block->m_outline, true, i, m_edges);
        for (int h = 0; h < block->m_holes.GetSize(); ++h) {
            const CDPoly* hole = block->m_holes.GetAt(h);
            if (hole != nullptr) AddLine(*hole, true, i, m_edges);
        }
        Box& box = m_boxes[static_cast<size_t>(i)];
        for (size_t k = first; k < m_edges.size(); ++k) {
            const Segment& s = m_edges[k];
            for (int end = 0; end < 2; ++end) {
                const double x = end == 0 ? s.ax : s.bx, y = end == 0 ? s.ay : s.by;
                if (!box.any) {
                    box = Box{x, x, y, y, true};
                } else {
                    box.minX = std::min(box.minX, x);
                    box.maxX = std::max(box.maxX, x);
                    box.minY = std::min(box.minY, y);
                    box.maxY = std::max(box.maxY, y);
                }
            }
        }
        if (box.any) {
            if (!m_range.any) {
                m_range = box;
            } else {
                m_range.minX = std::min(m_range.minX, box.minX);
                m_range.maxX = std::max(m_range.maxX, box.maxX);
                m_range.minY = std::min(m_range.minY, box.minY);
                m_range.maxY = std::max(m_range.maxY, box.maxY);
            }
        }
        m_keys[static_cast<size_t>(i)].assign(block->m_prop.m_id);
        m_keyRefs[static_cast<size_t>(i)] = CSliceHeight::Intern(block->m_prop.m_id);
        m_names[static_cast<size_t>(i)] = block->m_prop.GetUniqueStratumName(displayMode);
        m_soilNames[static_cast<size_t>(i)].assign(block->m_prop.m_soilName);
        if (block->m_prop.m_improve == 1) m_fromLast = true;
    }
    m_edgeIndex.Build(m_edges);
    SpansOf(m_edges, m_edgeSpans);
    // The index's masks grow with the square of the edges: very many are tested one by one.
    if (m_edgeSpans.size() <= SpanIndex::kMostSpans) {
        auto index = std::make_shared<SpanIndex>();
        index->Build(m_edgeSpans);
        m_edgeSpanIndex = std::move(index);
    } else {
        m_edgeSpanIndex.reset();
    }
    m_edgeVertices.clear();
    for (const Segment& e : m_edges)
        m_edgeVertices.push_back(Point{e.ax, e.ay});
    const auto bits = [](const Point& p) {
        return std::pair(std::bit_cast<uint64_t>(p.x), std::bit_cast<uint64_t>(p.y));
    };
    std::sort(m_edgeVertices.begin(), m_edgeVertices.end(),
              [&](const Point& a, const Point& b) { return bits(a) < bits(b); });
    m_edgeVertices.erase(std::unique(m_edgeVertices.begin(), m_edgeVertices.end(),
                                     [&](const Point& a, const Point& b) { return bits(a) == bits(b); }),
                         m_edgeVertices.end());
    m_reach.resize(m_boxes.size());
    for (size_t i = 0; i < m_boxes.size(); ++i) {
        const Box& b = m_boxes[i];
        const double margin = 1e-6 + 1e-8 * ((b.maxX - b.minX) + (b.maxY - b.minY));
        m_reach[i] = Box{b.minX - margin, b.maxX + margin, b.minY - margin, b.maxY + margin, b.any};
    }

    BuildSlabs();

    m_seepageEdgeCrossings.clear();
    for (const Segment& a : m_seepage) {
        for (const Segment& e : m_edges) {
            double x, y;
            if (SegmentCross(a.ax, a.ay, a.bx, a.by, e.ax, e.ay, e.bx, e.by, x, y))
                m_seepageEdgeCrossings.push_back(Point{x, y});
        }
    }
}

void CSliceSection::BuildSeepageSpans() {
    m_seepageStopX.clear();
    m_seepageSpan.clear();
    m_seepageClear.clear();
    for (const Segment& s : m_seepage) {
        if (!(std::fabs(s.ax) <= 1e6 && std::fabs(s.bx) <= 1e6)) {
            m_seepageStopX.clear();
            return;
        }
        m_seepageStopX.push_back(s.ax);
        m_seepageStopX.push_back(s.bx);
    }
    std::sort(m_seepageStopX.begin(), m_seepageStopX.end());
    m_seepageStopX.erase(std::unique(m_seepageStopX.begin(), m_seepageStopX.end()), m_seepageStopX.end());
    const size_t n = m_seepageStopX.size();
    if (n < 2) {
        m_seepageStopX.clear();
        return;
    }
    // Every segment's ends are stops, so a segment either spans a span or stays off it; taken in
    // line order, the first to reach a span is the one ValueAt finds first there.
    m_seepageSpan.assign(n - 1, -1);
    const auto stop = [&](double x) {
        return static_cast<size_t>(std::lower_bound(m_seepageStopX.begin(), m_seepageStopX.end(), x) -
                                   m_seepageStopX.begin());
    };
    for (size_t g = 0; g < m_seepage.size(); ++g) {
        const Segment& s = m_seepage[g];
        if (std::fabs(s.bx - s.ax) < kSliceSectionAxisEps) continue;
        for (size_t k = stop(s.lo), end = stop(s.hi); k < end; ++k) {
            if (m_seepageSpan[k] < 0) m_seepageSpan[k] = static_cast<int>(g);
        }
    }
    for (size_t k = 0; k + 1 < n; ++k) {
        const int g = m_seepageSpan[k];
        SeepageStretch c{HUGE_VAL, -HUGE_VAL, 0.0, 0.0, 1.0, 0.0};
        if (g >= 0) {
            const Segment& s = m_seepage[static_cast<size_t>(g)];
            const Stretch clear = ClearOf(m_seepageStopX[k], m_seepageStopX[k + 1], 5e-9);
            c = SeepageStretch{clear.lo, clear.hi, s.ax, s.ay, s.bx - s.ax, s.by - s.ay};
        }
        m_seepageClear.push_back(c);
    }
}

double CSliceSection::SeepageSpanY(double x, size_t& hint) const {
    // Clear inside the span after the hint's: its segment, with no search nor tests.
    if (hint < m_seepageClear.size()) {
        const SeepageStretch& c = m_seepageClear[hint];
        if (x >= c.lo && x <= c.hi) {
            ++hint;
            return (x - c.ax) / c.dx * c.dy + c.ay;
        }
    }
    // k: the first stop not below x, tried at the hint and after it before a search.
    const std::vector<double>& stops = m_seepageStopX;
    const size_t n = stops.size();
    const auto fits = [&](size_t k) { return k > 0 && k < n && stops[k - 1] < x && stops[k] >= x; };
    size_t k = hint;
    if (!fits(k)) {
        if (fits(k + 1)) {
            ++k;
        } else {
            k = static_cast<size_t>(std::lower_bound(stops.begin(), stops.end(), x) - stops.begin());
            if (!fits(k)) return SeepageY(x);
        }
    }
    hint = k;
    // More than 5e-9 inside the span, with every x within 1e6: a segment that spans it holds x
    // within ValueAt's 1e-13 and any other stops short of x by far more than that.
    const int g = m_seepageSpan[k - 1];
    if (g < 0 || !(x - stops[k - 1] > 5e-9 && stops[k] - x > 5e-9)) return SeepageY(x);
    const Segment& s = m_seepage[static_cast<size_t>(g)];
    return (x - s.ax) / (s.bx - s.ax) * (s.by - s.ay) + s.ay;
}

double CSliceSection::ValueAt(const std::vector<Segment>& segs, const Index& index, double x,
                              bool highest) const {
    if (x == UNDEF_VALUE) return UNDEF_VALUE;
    int first, last;
    index.Find(x, first, last);
    double result = UNDEF_VALUE;
    for (int k = first; k < last; ++k) {
        const Segment& s = segs[static_cast<size_t>(index.items[static_cast<size_t>(k)])];
        if (x < s.lo - kSliceSectionAxisEps || x > s.hi + kSliceSectionAxisEps) continue;
        if (std::fabs(s.bx - s.ax) < kSliceSectionAxisEps) continue;
        const double w = (x - s.ax) / (s.bx - s.ax) * (s.by - s.ay) + s.ay;
        if (!highest) return w;
        if (result == UNDEF_VALUE || w - result > kSliceSectionAxisEps) result = w;
    }
    return result;
}

void CSliceSection::Crossings(const std::vector<Segment>& segs, const Index& index, double x,
                              std::vector<double>& out) const {
    if (x == UNDEF_VALUE) return;
    int first, last;
    index.Find(x, first, last);
    for (int k = first; k < last; ++k) {
        const Segment& s = segs[static_cast<size_t>(index.items[static_cast<size_t>(k)])];
        // A vertical edge runs along the line and never crosses it; its ends come from its neighbours.
        if (std::fabs(s.bx - s.ax) < kSliceSectionAxisEps) continue;
        if (x < s.lo - kReach || x > s.hi + kReach) continue;
        double t = (x - s.ax) / (s.bx - s.ax);
        t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
        out.push_back(t == 1.0 ? s.by : s.ay + t * (s.by - s.ay));
    }
}

bool CSliceSection::SameHeights(const SlabEdge& a, const SlabEdge& b) {
    // A flat edge's height is its ay wherever it is worked out, whichever way it was drawn.
    if (a.flat || b.flat) return a.flat && b.flat && IdenticalBits(a.ay, b.ay);
    return IdenticalBits(a.ax, b.ax) && IdenticalBits(a.ay, b.ay) && IdenticalBits(a.dx, b.dx) &&
           IdenticalBits(a.dy, b.dy) && IdenticalBits(a.by, b.by);
}

bool CSliceSection::SameLevel(const Level& a, const Level& b) {
    return IdenticalBits(a.y, b.y) && IdenticalBits(a.cross, b.cross) && a.straddle == b.straddle &&
           (a.bit & b.bit) == 0;
}

void CSliceSection::BuildSlabs() {
    m_slabs = false;
    m_tableInBoxes = false;
    m_plainCrossings = false;
    m_smallCoordinates = false;
    m_keepLevels = false;
    m_stopX.clear();
    m_stopStart.assign(1, 0);
    m_stopLevels.clear();
    m_stopOddAll.clear();
    m_stopUprightStart.assign(1, 0);
    m_stopUprights.clear();
    m_slabStart.assign(1, 0);
    m_slabClear.clear();
    m_slabEdges.clear();
    m_slabSlanted.clear();
    m_slabSlantedStart.assign(1, 0);
    m_slabLoose.clear();
    m_slabLooseStart.assign(1, 0);
    m_slabTop.clear();
    m_slabGround.clear();
    m_slabSeepage.clear();
    m_stopGround.clear();
    m_stopSeepageStop.clear();
    if (m_boxes.size() > 64) return;
    for (const Segment& s : m_edges) {
        if (!std::isfinite(s.ax) || !std::isfinite(s.ay) || !std::isfinite(s.bx) || !std::isfinite(s.by))
            return;
        m_stopX.push_back(s.ax);
        m_stopX.push_back(s.bx);
    }
    std::sort(m_stopX.begin(), m_stopX.end());
    m_stopX.erase(std::unique(m_stopX.begin(), m_stopX.end()), m_stopX.end());

    // At a vertex's x: the edges as EdgesAt finds them there, their heights worked out once.
    Vertical v;
    for (const double x : m_stopX) {
        EdgesAt(x, v);
        const size_t first = m_stopLevels.size();
        for (const EdgeHit& h : v.hits) {
            const uint64_t bit = uint64_t{1} << h.owner;
            if (!h.vertical) {
                if (std::isnan(h.y) || std::isnan(h.cross)) return;
                m_stopLevels.push_back(Level{h.y, h.cross, bit, 0, h.straddle});
            } else if (h.onX) {
                m_stopUprights.push_back(Upright{h.ylo, h.yhi, bit});
            }
        }
        const auto begin = m_stopLevels.begin() + static_cast<std::ptrdiff_t>(first);
        std::stable_sort(begin, m_stopLevels.end(), [](const Level& a, const Level& b) { return a.y > b.y; });
        // An edge that two blocks share comes once from each: where one level of the same height
        // has its crossing and passes across x as it does, that level takes its bit. Levels of one
        // height lie together and may come in any order; never two bits of one block.
        auto kept = begin;
        for (auto it = begin; it != m_stopLevels.end(); ++it) {
            auto twin = kept;
            while (twin != begin && (twin - 1)->y == it->y && !SameLevel(*(twin - 1), *it))
                --twin;
            if (twin != begin && (twin - 1)->y == it->y) {
                (twin - 1)->bit |= it->bit;
                continue;
            }
            *kept++ = *it;
        }
        m_stopLevels.erase(kept, m_stopLevels.end());
        uint64_t odd = 0;
        for (auto it = begin; it != m_stopLevels.end(); ++it) {
            it->oddAbove = odd;
            if (it->straddle) odd ^= it->bit;
        }
        m_stopOddAll.push_back(odd);
        m_stopStart.push_back(static_cast<int>(m_stopLevels.size()));
        m_stopUprightStart.push_back(static_cast<int>(m_stopUprights.size()));
    }

    // Between two vertex x's: the edges that span the slab, highest first at its middle.
    std::vector<std::pair<double, int>> order;
    for (size_t k = 0; k + 1 < m_stopX.size(); ++k) {
        const double x0 = m_stopX[k], x1 = m_stopX[k + 1], mid = (x0 + x1) / 2.0;
        order.clear();
        int first, last;
        m_edgeIndex.Find(mid, first, last);
        for (int i = first; i < last; ++i) {
            const int e = m_edgeIndex.items[static_cast<size_t>(i)];
            const Segment& s = m_edges[static_cast<size_t>(e)];
            if (std::fabs(s.bx - s.ax) < kSliceSectionAxisEps || !(s.lo <= x0 && s.hi >= x1)) continue;
            const double t = (mid - s.ax) / (s.bx - s.ax);
            order.emplace_back(s.ay + t * (s.by - s.ay), e);
        }
        std::stable_sort(order.begin(), order.end(),
                         [](const std::pair<double, int>& a, const std::pair<double, int>& b) {
                             return a.first > b.first;
                         });
        const size_t begin = m_slabEdges.size();
        uint64_t odd = 0;
        // The lowest height of the edge before, as ColumnAt works the heights out at the slab's
        // ends: each step of it rounds monotonically in x, so in between they lie within those.
        double lowest = HUGE_VAL;
        for (const auto& o : order) {
            const Segment& s = m_edges[static_cast<size_t>(o.second)];
            const bool flat = IdenticalBits(s.ay, s.by) && !(s.ay == 0.0 && std::signbit(s.ay));
            const SlabEdge e{s.ax, s.ay, s.bx - s.ax, s.by - s.ay, s.by, uint64_t{1} << s.owner, odd, flat};
            odd ^= e.bit;
            // An edge that two blocks share comes once from each: where it has the heights and
            // crossings of the one before at every x, that one takes its bit, so that columns walk
            // it once. Never two bits of one block, which the parity would cancel.
            if (m_slabEdges.size() > begin) {
                SlabEdge& before = m_slabEdges.back();
                if ((before.bit & e.bit) == 0 && SameHeights(before, e)) {
                    before.bit |= e.bit;
                    continue;
                }
            }
            const int place = static_cast<int>(m_slabEdges.size() - begin);
            if (!flat) m_slabSlanted.push_back(place);
            double low = HUGE_VAL, high = -HUGE_VAL;
            for (const double at : {x0, x1}) {
                double y = e.ay;
                if (!flat) {
                    double t = (at - e.ax) / e.dx;
                    t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
                    y = e.ay + t * e.dy;
                }
                low = std::min(low, y);
                high = std::max(high, y);
            }
            if (place > 0 && !(lowest >= high)) m_slabLoose.push_back(place - 1);
            lowest = low;
            m_slabEdges.push_back(e);
            // As ColumnAt works the height out: every step rounds monotonically in x, so at any x
            // of the slab the height lies between those at its ends; the crossing is by where
            // the clamped t is 1, and t is 1 there only if it is at an end.
            double top = -HUGE_VAL;
            for (const double at : {x0, x1}) {
                double t = (at - e.ax) / e.dx;
                t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
                top = std::max(top, e.ay + t * e.dy);
                if (t == 1.0) top = std::max(top, e.by);
            }
            m_slabTop.push_back(top);
        }
        for (size_t i = m_slabEdges.size(); i-- > begin + 1;)
            m_slabTop[i - 1] = std::max(m_slabTop[i - 1], m_slabTop[i]);
        m_slabStart.push_back(static_cast<int>(m_slabEdges.size()));
        m_slabSlantedStart.push_back(static_cast<int>(m_slabSlanted.size()));
        m_slabLooseStart.push_back(static_cast<int>(m_slabLoose.size()));

        // ValueAt takes every ground segment, not along the vertical, whose x range widened by
        // its tolerance holds x. The table answers only for x more than 1e-8 inside the slab:
        // there a segment that spans the slab is taken, and one that stops short of x0 + 5e-9
        // or starts beyond x1 - 5e-9 never is (by far more than any rounding at |x| <= 1e6).
        // So for the seepage line, whose first segment found is taken.
        const auto only = [&](const std::vector<Segment>& line) {
            int found = -1, near = 0;
            const double in0 = x0 + 5e-9, in1 = x1 - 5e-9;
            for (size_t g = 0; g < line.size(); ++g) {
                const Segment& s = line[g];
                if (std::fabs(s.bx - s.ax) < kSliceSectionAxisEps) continue;
                if (s.hi + kSliceSectionAxisEps < in0 || s.lo - kSliceSectionAxisEps > in1) continue;
                ++near;
                if (s.lo <= x0 && s.hi >= x1) found = static_cast<int>(g);
            }
            const bool small = std::fabs(x0) <= 1e6 && std::fabs(x1) <= 1e6;
            return near == 1 && small ? found : -1;
        };
        m_slabGround.push_back(only(m_ground));
        m_slabSeepage.push_back(only(m_seepage));
    }
    for (size_t k = 0; k + 1 < m_stopX.size(); ++k)
        m_slabClear.push_back(ClearOf(m_stopX[k], m_stopX[k + 1], kSliceSectionSlabClear));
    for (size_t k = 0; k < m_stopX.size(); ++k) {
        const double x = m_stopX[k];
        m_stopGround.push_back(GroundYmax(x));
        // The span of the seepage line's x's that holds x, as SeepageSpanY finds it.
        m_stopSeepageStop.push_back(static_cast<size_t>(
            std::lower_bound(m_seepageStopX.begin(), m_seepageStopX.end(), x) - m_seepageStopX.begin()));
    }
    static std::atomic<uint64_t> serials{0};
    m_serial = ++serials;
    m_slabs = true;
    m_smallCoordinates = std::all_of(m_edges.begin(), m_edges.end(), [](const Segment& s) {
        return std::fabs(s.ax) <= 1e6 && std::fabs(s.ay) <= 1e6 && std::fabs(s.bx) <= 1e6 &&
               std::fabs(s.by) <= 1e6;
    });
    m_keepLevels = m_smallCoordinates;
    m_tableInBoxes = std::all_of(m_edges.begin(), m_edges.end(), [](const Segment& s) {
        const double dx = std::fabs(s.bx - s.ax);
        return std::fabs(s.ax) <= 1e6 && std::fabs(s.ay) <= 1e6 && std::fabs(s.bx) <= 1e6 &&
               std::fabs(s.by) <= 1e6 && (dx == 0.0 || dx >= kSliceSectionAxisEps);
    });
    // A crossing is an end's height or ay + t (by - ay), which is a negative zero only where ay is.
    const auto negativeZero = [](double v) { return v == 0.0 && std::signbit(v); };
    m_plainCrossings = std::none_of(m_edges.begin(), m_edges.end(), [&](const Segment& s) {
        return negativeZero(s.ay) || negativeZero(s.by);
    });
}

CSliceSection::Place CSliceSection::LocateBeyond(double x, size_t& k, size_t hint) const {
    // Clear inside the next slab: no search nor tests.
    if (hint < m_slabClear.size() && x >= m_slabClear[hint].lo && x <= m_slabClear[hint].hi) {
        k = hint + 1;
        return Place::Slab;
    }
    if (!m_slabs || !std::isfinite(x)) return Place::None;
    // k is the first stop not below x (the stops are distinct and ascending).
    const size_t n = m_stopX.size();
    const auto fits = [&](size_t h) {
        return h <= n && (h == 0 || m_stopX[h - 1] < x) && (h == n || m_stopX[h] >= x);
    };
    if (fits(hint)) {
        k = hint;
    } else if (fits(hint + 1)) {
        k = hint + 1;
    } else {
        k = static_cast<size_t>(std::lower_bound(m_stopX.begin(), m_stopX.end(), x) - m_stopX.begin());
    }
    if (k < n && m_stopX[k] == x) return Place::Stop;
    if (k < m_stopX.size() && !(m_stopX[k] - x > kSliceSectionSlabClear)) return Place::None;
    if (k > 0 && !(x - m_stopX[k - 1] > kSliceSectionSlabClear)) return Place::None;
    return Place::Slab;
}

bool CSliceSection::ColumnAt(double x, Column& out, double bottom) const {
    size_t k = 0;
    const Place place = Locate(x, k, out.stop);
    out.ground = out.seepage = -1;
    out.inSlab = false;
    if (place == Place::None) return false;
    out.stop = k;
    out.x = x;
    if (place == Place::Stop) {
        // The slot of a column at the stop; -1 at a zero, whose sign the height may keep (-0 and 0
        // are one stop).
        out.ground = m_stopX[k] == 0.0 ? -1 : -2 - static_cast<int>(k);
        out.seepageStop = m_stopSeepageStop[k];
        const Level* const levels = m_stopLevels.data() + m_stopStart[k];
        int n = m_stopStart[k + 1] - m_stopStart[k];
        out.levels = levels;
        out.oddAll = m_stopOddAll[k];
        // The levels more than a reach below bottom come last, highest first as they are: left
        // out, the blocks below those kept are the ones the first left out has above it. With
        // every coordinate within 1e6 a crossing lies within 3e-10 of its level, so none left out
        // crosses at or over bottom.
        const double below = bottom - kReachTol;
        if (m_smallCoordinates && n > 0 && levels[n - 1].y < below) {
            const int lo = static_cast<int>(
                std::partition_point(levels, levels + n, [&](const Level& l) { return !(l.y < below); }) -
                levels);
            out.oddAll = levels[lo].oddAbove;
            n = lo;
        }
        out.count = n;
        out.uprights = m_stopUprights.data() + m_stopUprightStart[k];
        out.uprightCount = m_stopUprightStart[k + 1] - m_stopUprightStart[k];
        return true;
    }
    out.uprights = nullptr;
    out.uprightCount = 0;
    out.oddAll = 0;
    out.inSlab = true;
    std::vector<Level>& own = out.own;
    out.levels = own.data();
    out.count = 0;
    if (k > 0 && k < m_stopX.size()) {
        out.ground = m_slabGround[k - 1];
        out.seepage = m_slabSeepage[k - 1];
        // Inside the slab every edge of it passes across x; the heights as EdgesAt works them out.
        // The edges from the first whose slab top is below bottom on stay below it.
        const int first = m_slabStart[k - 1];
        int last = m_slabStart[k];
        if (out.ownTable != m_serial) {
            out.slabLevels.resize(m_slabEdges.size());
            out.held.assign(m_slabStart.size() - 1, 0);
            out.walked.assign(m_slabStart.begin(), m_slabStart.end() - 1);
            out.ownTable = m_serial;
        }
        if (last > first && m_slabTop[static_cast<size_t>(last - 1)] < bottom) {
            // The first edge whose slab top is below bottom: the tops never rise along the slab,
            // so the one that is below with none before it is the only such edge.
            // Walked to from where the last column in this slab stopped, the slip surface being
            // near the same edges there; the column before often lies in another slab.
            int& from = out.walked[k - 1];
            const double* const top = m_slabTop.data();
            int p = from;
            if (top[p] < bottom) {
                while (p > first && top[p - 1] < bottom)
                    --p;
            } else {
                while (!(top[p] < bottom))
                    ++p;
            }
            from = p;
            last = p;
        }
        const size_t n = static_cast<size_t>(last - first);
        out.count = static_cast<int>(n);
        if (m_keepLevels) {
            // The levels kept for this slab by the columns before in it: only the heights of slanted
            // edges and the levels past those kept are worked out, and only where the slab's order
            // may not hold is it tested.
            const SlabEdge* const edges = m_slabEdges.data() + first;
            Level* const l = out.slabLevels.data() + first;
            int& written = out.held[k - 1];
            const int held = std::min(static_cast<int>(n), written);
            // Levels are kept only with every coordinate within 1e6: x, more than 1e-8 inside
            // the slab, lies at least 5e-15 of each edge's length from its ends, so that t is
            // neither clamped nor 1 and the crossing is the height.
            for (int i = m_slabSlantedStart[k - 1], end = m_slabSlantedStart[k]; i < end; ++i) {
                const int p = m_slabSlanted[static_cast<size_t>(i)];
                if (p >= held) break;
                const SlabEdge& e = edges[p];
                const double t = (x - e.ax) / e.dx;
                const double y = e.ay + t * e.dy;
                l[p].y = y;
                l[p].cross = y;
            }
            if (held < static_cast<int>(n)) {
                for (int p = held; p < static_cast<int>(n); ++p) {
                    const SlabEdge& e = edges[p];
                    double y = e.ay;
                    if (!e.flat) {
                        const double t = (x - e.ax) / e.dx;
                        y = e.ay + t * e.dy;
                    }
                    l[p] = Level{y, y, e.bit, e.oddAbove, true};
                }
                written = static_cast<int>(n);
            }
            bool sorted = true;
            for (int i = m_slabLooseStart[k - 1], end = m_slabLooseStart[k]; i < end; ++i) {
                const int p = m_slabLoose[static_cast<size_t>(i)];
                if (p + 1 >= static_cast<int>(n)) break;
                if (!(l[p].y >= l[p + 1].y)) {
                    sorted = false;
                    break;
                }
            }
            if (sorted) {
                out.levels = l;
                out.oddAll = n == 0 ? 0 : edges[n - 1].oddAbove ^ edges[n - 1].bit;
                return true;
            }
        }
        // Grown, never cleared: every level used is written below.
        if (own.size() < n) own.resize(n, Level{0.0, 0.0, 0, 0, true});
        out.levels = own.data();
        bool sorted = true;
        const SlabEdge* e = m_slabEdges.data() + first;
        Level* l = own.data();
        double above = std::numeric_limits<double>::infinity();
        uint64_t odd = 0;
        for (int i = first; i < last; ++i, ++e, ++l) {
            double y;
            if (e->flat) {
                y = e->ay;
                l->cross = y;
            } else {
                double t = (x - e->ax) / e->dx;
                t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
                y = e->ay + t * e->dy;
                l->cross = t == 1.0 ? e->by : y;
            }
            l->y = y;
            l->bit = e->bit;
            l->oddAbove = odd;
            odd ^= e->bit;
            // NaN fails both tests.
            if (!(above >= y)) {
                if (std::isnan(y)) return false;
                sorted = false;
            }
            above = y;
        }
        out.oddAll = odd;
        // Edges that meet nearly at a vertex may come out a rounding apart in either order.
        if (!sorted) {
            for (size_t i = 1; i < n; ++i) {
                const Level moved = own[i];
                size_t j = i;
                for (; j > 0 && own[j - 1].y < moved.y; --j)
                    own[j] = own[j - 1];
                own[j] = moved;
            }
            odd = 0;
            for (size_t i = 0; i < n; ++i) {
                own[i].oddAbove = odd;
                odd ^= own[i].bit;
            }
        }
    }
    return true;
}

int CSliceSection::FindBlock(const std::wstring& key) const {
    for (size_t i = 0; i < m_keys.size(); ++i) {
        if (m_keys[i] == key) return static_cast<int>(i);
    }
    return -1;
}

void CSliceSection::EdgesAt(double x, Vertical& out) const {
    out.x = x;
    out.hits.clear();
    if (x == UNDEF_VALUE) return;
    int first, last;
    m_edgeIndex.Find(x, first, last);
    for (int k = first; k < last; ++k) {
        const Segment& s = m_edges[static_cast<size_t>(m_edgeIndex.items[static_cast<size_t>(k)])];
        if (x < s.lo - kReach || x > s.hi + kReach) continue;
        EdgeHit h{};
        h.owner = static_cast<unsigned>(s.owner);
        const double dx = s.bx - s.ax;
        if (std::fabs(dx) < kSliceSectionAxisEps) {
            h.vertical = true;
            h.ylo = s.ay < s.by ? s.ay : s.by;
            h.yhi = s.ay < s.by ? s.by : s.ay;
            h.onX = std::fabs(x - s.ax) <= kReach;
        } else {
            double t = (x - s.ax) / dx;
            t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
            h.y = s.ay + t * (s.by - s.ay);
            h.cross = t == 1.0 ? s.by : h.y;
            h.straddle = (s.ax > x) != (s.bx > x);
        }
        out.hits.push_back(h);
    }
}

void CSliceSection::BlockCrossings(const Vertical& v, std::vector<double>& out) {
    // A vertical edge runs along the line and never crosses it; its ends come from its neighbours.
    for (const EdgeHit& h : v.hits) {
        if (!h.vertical) out.push_back(h.cross);
    }
}

int CSliceSection::BlockAt(double x, double y, Scratch& work) const {
    if (x == UNDEF_VALUE || y == UNDEF_VALUE || m_boxes.empty()) return -1;
    size_t k = 0;
    const Place place = Locate(x, k, work.column.stop);
    if (place != Place::None) work.column.stop = k;
    if (place == Place::Stop) {
        ColumnAt(x, work.column);
        return BlockAt(work.column, y);
    }
    if (place == Place::Slab) {
        // Every edge of the slab passes across x: the ray cast of BlockAt(Vertical) on them alone.
        // The edges from the first whose slab top is well below y on neither pass over the point
        // nor come within reach of it.
        uint64_t edge = 0, odd = 0;
        const double below = y - std::max(1e-6, std::fabs(y) * 1e-9);
        if (k > 0 && k < m_stopX.size()) {
            for (int i = m_slabStart[k - 1]; i < m_slabStart[k]; ++i) {
                if (m_slabTop[static_cast<size_t>(i)] < below) break;
                const SlabEdge& e = m_slabEdges[static_cast<size_t>(i)];
                double h = e.ay;
                if (!e.flat) {
                    double t = (x - e.ax) / e.dx;
                    t = t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
                    h = e.ay + t * e.dy;
                }
                if (std::fabs(h - y) <= kReach) edge |= e.bit;
                if (h > y) odd ^= e.bit;
            }
        }
        return FirstBlock(edge | odd, x, y);
    }
    EdgesAt(x, work.vertical);
    return BlockAt(work.vertical, y, work);
}

int CSliceSection::BlockAt(const Vertical& v, double y, Scratch& work) const {
    const double x = v.x;
    if (x == UNDEF_VALUE || y == UNDEF_VALUE || m_boxes.empty()) return -1;
    // Calls mark(owner, on its edge, an edge above the point on a vertical ray) for every block
    // edge at x.
    const auto visit = [&](auto&& mark) {
        for (const EdgeHit& h : v.hits) {
            if (h.vertical)
                mark(h.owner, h.onX && y >= h.ylo - kReach && y <= h.yhi + kReach, false);
            else
                mark(h.owner, std::fabs(h.y - y) <= kReach, h.straddle && h.y > y);
        }
    };
    // The first block in search order whose box holds the point and that holds it.
    const auto first = [&](auto&& holds) {
        const int n = static_cast<int>(m_boxes.size());
        for (int step = 0; step < n; ++step) {
            const int i = m_fromLast ? n - 1 - step : step;
            const Box& b = m_reach[static_cast<size_t>(i)];
            if (!b.any || x < b.minX || x > b.maxX || y < b.minY || y > b.maxY) continue;
            if (holds(static_cast<size_t>(i))) return i;
        }
        return -1;
    };
    // Few blocks, as sections have: a bit per block for its edge and for the parity of its edges.
    if (m_boxes.size() <= 64) {
        uint64_t edge = 0, odd = 0;
        visit([&](size_t owner, bool onEdge, bool above) {
            if (onEdge) edge |= uint64_t{1} << owner;
            if (above) odd ^= uint64_t{1} << owner;
        });
        return first([&](size_t i) { return (((edge | odd) >> i) & 1) != 0; });
    }
    std::vector<int>& parity = work.parity;
    std::vector<char>& onEdges = work.onEdge;
    parity.assign(m_boxes.size(), 0);
    onEdges.assign(m_boxes.size(), 0);
    visit([&](size_t owner, bool onEdge, bool above) {
        if (onEdge) onEdges[owner] = 1;
        if (above) ++parity[owner];
    });
    return first([&](size_t i) { return onEdges[i] != 0 || (parity[i] & 1) != 0; });
}
