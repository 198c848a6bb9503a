// The candidate circles of every centre of a side: each circle is cut into the pieces that run
// through soil, each admissible piece becomes one circle record of its centre, and the slip line
// of the liquefaction pattern may end at the tension crack. One work object per call holds the
// buffers that every circle reuses.
#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <memory>
#include <vector>

#include "core/base/TextHelpers.h"
#include "core/geometry/CCompoundLine.h"
#include "core/geometry/SlideArc.h"
#include "core/results/CPrmResult.h"
#include "core/results/RunScopes.h"
#include "core/results/SearchThreadPool.h"
#include "core/results/SlipSearch.h"

namespace {
constexpr double kDepthMatch = 0.001;  // a depth-range piece keeps its depth within this
constexpr double kSamePoint = 0.001;   // pass-range kind: crossings closer than this are one

// The chosen set of the side; an empty one when the chosen kind is out of range.
const CArcSet& ChosenSet(const CPrmResult& data, int side) {
    static const CArcSet none;
    const CArcSet* set = data.m_Arc.GetCurrentKindRange(side);
    return set != nullptr ? *set : none;
}

class RadiusWork {
public:
    RadiusWork(CPrmResult& data, int side, int kind)
        : m_data(data),
          m_side(side),
          m_kind(kind),
          m_mesh(data.GetRepMesh(side)),
          m_set(ChosenSet(data, side)) {
        // The blocks do not change while circles are made: their range is found once.
        data.m_Tikei.m_blocks.GetRangePoint(m_range.left, m_range.right, m_range.top, m_range.bottom);
        m_lowest = m_range.bottom.y;
        const int standard = data.m_Reference.m_nStandard;
        m_slotD = GetLiquefyCaseIndex(standard);
        m_crack = m_slotD >= 0 && data.m_Calc.IsCalcLiquid(standard) && data.m_Calc.m_nCrackMode != 0;
        m_segment.AddNew(m_set.m_Point1.x, m_set.m_Point1.y, 0);
        m_segment.AddNew(m_set.m_Point2.x, m_set.m_Point2.y, 0);
    }

    const CArcSet& Set() const { return m_set; }
    int CentreCount() const { return m_mesh->centres.GetSize(); }
    CRepPointArray* Centre(int i) { return m_mesh->centres.GetAt(i); }

    // Only centres above the lowest point of the soil; all of them without soil blocks.
    bool TakesPart(const CDPoint& c) const {
        if (!c.IsValid()) return false;
        return !IsValidValue(m_lowest) || m_lowest - c.y <= -RANGE_TOLERANCE;
    }

    // Distance from the centre to the ground line, negative for a centre inside the soil.
    double GroundDistanceWhole(const CDPoint& c) {
        int index = -1;
        double distance = UNDEF_VALUE;
        m_data.m_Tikei.m_groundLine.GetNearPoint(c, index, distance);
        if (index < 0 || !IsValidValue(distance)) return UNDEF_VALUE;
        return CentreSign(c) * distance;
    }

    // The same to the part of the ground between the ends of the slip line.
    double GroundDistance(const CCompoundLine& line, const CDPoint& c) {
        m_data.m_Tikei.m_groundLine.CutPoly(line.GetStartPoint(), line.GetEndPoint(), &m_groundPart);
        int index = -1;
        double distance = UNDEF_VALUE;
        m_groundPart.GetNearPoint(c, index, distance);
        if (index < 0 || !IsValidValue(distance)) return UNDEF_VALUE;
        return CentreSign(c) * distance;
    }

    // The circle of centre c and radius r. d is the depth of a depth-range circle.
    void Circle(CRepPointArray* at, const CDPoint& c, double r, double d) {
        if (!(r > 0.0)) return;
        CreateSlideArc(c, r, &m_circle);
        m_circle.GetCrossPointAry(&m_data.m_Tikei.m_groundLine, &m_crossings, 0.0);
        m_crossings.SortArrayX(true);
        if (m_kind == CArcSet::KIND_LINE) m_crossings.DeleteSamePoint(kSamePoint);
        const int k = m_crossings.GetSize();
        if (k < 2) return;
        for (int u = 0; u + 1 < k; ++u) {
            if (!m_data.GetPartSlideLine(&m_circle, &m_crossings, u, &m_piece)) continue;
            if (!m_data.IsSatisfySlideLine(&m_piece, m_side, m_range) || !KindTest(m_piece)) continue;
            const double g = GroundDistance(m_piece, c);
            if (!IsValidValue(g)) continue;
            if (m_kind == CArcSet::KIND_DEPTH && std::fabs(r - g - d) > kDepthMatch) continue;
            // Written straight into the centre's new record; the crack's slot takes its own line.
            CRepPoint& record = *at->SetRepPointData(nullptr);
            for (int p = 0; p < CRepPoint::PATTERN_COUNT; ++p) {
                if (!(m_crack && p == m_slotD)) record.slipLines[p].Copy(m_piece);
                record.radius[p] = r;
                record.depth[p] = m_kind == CArcSet::KIND_DEPTH ? d : r - g;
            }
            if (m_crack) Crack(record, c, r, d);
        }
    }

private:
    double CentreSign(const CDPoint& c) {
        if (!(c.x == m_signOf.x && c.y == m_signOf.y)) {
            m_signOf = c;
            m_sign = m_data.m_Tikei.m_blocks.IsInslide(c) < 0 ? 1.0 : -1.0;
        }
        return m_sign;
    }

    bool KindTest(const CCompoundLine& line) {
        switch (m_kind) {
            case CArcSet::KIND_PASS1:
                return line.IsOnline(m_set.m_Point1);
            case CArcSet::KIND_PASS2:
                return line.IsOnline(m_set.m_Point1) && line.IsOnline(m_set.m_Point2);
            case CArcSet::KIND_LINE:
                line.GetCrossPointAry(&m_segment, &m_kindCrossings, 0.0);
                return m_kindCrossings.GetSize() > 0;
            default:
                return true;
        }
    }

    // Slot D takes the crack cut of the piece when it is admissible, else an empty line.
    void Crack(CRepPoint& record, const CDPoint& c, double r, double d) {
        m_data.GetCrackSlideLine(&m_piece, m_side, &m_cracked);
        double gK = r;
        if (m_cracked.GetSize() > 0) {
            bool keep = m_data.IsSatisfySlideLine(&m_cracked, m_side, m_range);
            if (keep && m_kind != CArcSet::KIND_RADIUS && m_kind != CArcSet::KIND_DEPTH)
                keep = KindTest(m_cracked);
            if (keep) {
                gK = GroundDistance(m_cracked, c);
                keep = IsValidValue(gK) &&
                       (m_kind != CArcSet::KIND_DEPTH || std::fabs(r - gK - d) <= kDepthMatch);
            }
            if (!keep) {
                m_cracked.Init();
                gK = r;
            }
        }
        record.slipLines[m_slotD].Copy(m_cracked);
        record.depth[m_slotD] = r - gK;
    }

    CPrmResult& m_data;
    int m_side;
    int m_kind;
    CRepMesh* m_mesh;
    CPrmResult::BlockRange m_range;
    double m_lowest = UNDEF_VALUE;
    int m_slotD = -1;
    bool m_crack = false;
    const CArcSet& m_set;
    CDPoint m_signOf;
    double m_sign = 1.0;
    // Reused by every circle.
    CCompoundLine m_circle;
    CCompoundLine m_piece;
    CCompoundLine m_cracked;
    CDPoly m_crossings;
    CDPoly m_kindCrossings;
    CDPoly m_groundPart;
    CDPoly m_segment;
};

// A block finds its inner point at its first point test, which writes to it. The points are
// found first, as that test would find them, so that the centres can be made side by side; while
// some block has none, the circles are made on one thread.
bool InnerPointsKnown(CSpBlockArray& blocks) {
    bool known = true;
    for (int i = 0; i < blocks.GetSize(); ++i) {
        CSpBlock& block = *blocks.GetAt(i);
        if (!block.GetInnerPoint().IsValid()) block.CalcInnerPoint();
        known = known && block.GetInnerPoint().IsValid();
    }
    return known;
}

// Calls make(work, centre) for every centre of the side that takes part, the stop checked before
// each centre. A search that allows it makes the centres on several threads, a work object each:
// a centre's circles are made by one thread into that centre alone, and the stop is checked on
// the calling thread centre by centre, so the circles are those of a run on one thread.
template <typename Make>
void ForEachCentre(CPrmResult& data, int side, int kind, Make&& make) {
    RadiusWork first(data, side, kind);
    const int count = first.CentreCount();
    const int threads =
        count < 2 || !GetSlipSearch().IsConcurrent() || !InnerPointsKnown(data.m_Tikei.m_blocks)
            ? 1
            : CSearchThreadPool::ResolveThreadCount(GetSearchThreadCount());
    if (threads <= 1) {
        for (int i = 0; i < count; ++i) {
            if (data.IsMakingStopped()) return;
            CRepPointArray* at = first.Centre(i);
            if (first.TakesPart(at->centre)) make(first, at);
        }
        return;
    }
    const PoolLoan loan(data, threads);
    CSearchThreadPool& pool = *loan.Get();
    std::vector<std::unique_ptr<RadiusWork>> works;
    for (int t = 1; t < pool.GetThreadCount(); ++t)
        works.push_back(std::make_unique<RadiusWork>(data, side, kind));
    std::atomic<int> failed{INT_MAX};
    const CSearchThreadPool::Evaluate evaluate = [&](int thread, int item, int) {
        RadiusWork& work = thread == 0 ? first : *works[static_cast<size_t>(thread - 1)];
        CRepPointArray* at = work.Centre(item);
        try {
            if (work.TakesPart(at->centre)) make(work, at);
        } catch (...) {
            for (int seen = failed.load(); item < seen && !failed.compare_exchange_weak(seen, item);) {
            }
            throw;
        }
    };
    const CSearchThreadPool::Before before = [&](int) { return !data.IsMakingStopped(); };
    const CSearchThreadPool::Take take = [](int, int) {};
    // Centres made ahead of the end of the run lose their circles again.
    const auto clearFrom = [&](int from) {
        for (int i = std::max(from, 0); i < count; ++i) {
            CRepPointArray* at = first.Centre(i);
            if (at->GetSize() == 0) continue;
            const CDPoint centre = at->centre;
            at->Init();
            at->centre = centre;
        }
    };
    int taken = 0;
    try {
        taken = pool.Run(count, evaluate, before, take);
    } catch (...) {
        const int at = failed.load();
        clearFrom(at == INT_MAX ? count : at + 1);
        throw;
    }
    clearFrom(taken);
}

double Chord(const CDPoint& p1, const CDPoint& p2) {
    if (!p1.IsValid() || !p2.IsValid()) return 0.0;
    return GetDistance(p1, p2);
}
}  // namespace

void CPrmResult::MakeRadiusData1(int side) {
    const CArcSet& set = ChosenSet(*this, side);
    const std::vector<double> radii = GetArcRangeValues(set.m_dStartR, set.m_dEndR, set.m_dPitchR);
    ForEachCentre(*this, side, CArcSet::KIND_RADIUS, [&](RadiusWork& work, CRepPointArray* at) {
        for (double r : radii)
            work.Circle(at, at->centre, r, UNDEF_VALUE);
    });
}

void CPrmResult::MakeRadiusData2(int side) {
    const CArcSet& set = ChosenSet(*this, side);
    const std::vector<double> depths = GetArcRangeValues(set.m_dStartR, set.m_dEndR, set.m_dPitchR);
    ForEachCentre(*this, side, CArcSet::KIND_DEPTH, [&](RadiusWork& work, CRepPointArray* at) {
        const double g0 = work.GroundDistanceWhole(at->centre);
        if (!IsValidValue(g0)) return;
        for (double d : depths) {
            const double r = g0 + d;
            if (r <= 0.0) continue;
            work.Circle(at, at->centre, r, d);
        }
    });
}

void CPrmResult::MakeRadiusData3(int side) {
    RadiusWork work(*this, side, CArcSet::KIND_PASS1);
    const CDPoint pass = work.Set().m_Point1;
    for (int i = 0; i < work.CentreCount(); ++i) {
        if (IsMakingStopped()) return;
        CRepPointArray* at = work.Centre(i);
        if (!work.TakesPart(at->centre)) continue;
        // A pass point at the centre gives radius 0 and no circle.
        work.Circle(at, at->centre, Chord(at->centre, pass), UNDEF_VALUE);
    }
}

void CPrmResult::MakeRadiusData4(int side) {
    RadiusWork work(*this, side, CArcSet::KIND_PASS2);
    const double half = Chord(work.Set().m_Point1, work.Set().m_Point2) / 2.0;
    const std::vector<double> radii =
        GetArcRangeValues(work.Set().m_dStartR, work.Set().m_dEndR, work.Set().m_dPitchR);
    // The centres were built one per radius that reaches both points, in the same order.
    int next = 0;
    for (double r : radii) {
        if (IsMakingStopped()) return;
        if (r * r - half * half < 0.0) continue;
        if (next >= work.CentreCount()) break;
        CRepPointArray* at = work.Centre(next++);
        if (!work.TakesPart(at->centre)) continue;
        work.Circle(at, at->centre, r, UNDEF_VALUE);
    }
}

void CPrmResult::MakeRadiusData5(int side) {
    RadiusWork work(*this, side, CArcSet::KIND_LINE);
    const double w = work.Set().m_dPitchR;
    // A step that cannot move the radius forward generates nothing.
    if (!IsValidValue(w) || !std::isfinite(w) || !(w > 0.0)) return;
    const CDPoint p1 = work.Set().m_Point1, p2 = work.Set().m_Point2;
    CDPoly segment;
    segment.AddNew(p1.x, p1.y, 0);
    segment.AddNew(p2.x, p2.y, 0);
    for (int i = 0; i < work.CentreCount(); ++i) {
        if (IsMakingStopped()) return;
        CRepPointArray* at = work.Centre(i);
        const CDPoint c = at->centre;
        if (!work.TakesPart(c)) continue;
        const double far = std::max(Chord(c, p1), Chord(c, p2));
        int index = -1;
        double t = UNDEF_VALUE;
        segment.GetNearPoint(c, index, t);
        if (index < 0 || !IsValidValue(t)) continue;
        t = std::floor(t / w + 0.5) * w;
        int steps = 0;
        for (double r = t; r < far + 1e-9 && steps < ARC_MAX_STEPS; r += w, ++steps) {
            work.Circle(at, c, r, UNDEF_VALUE);
            if (!(r + w > r)) break;  // a step too small to move the radius
        }
    }
}
