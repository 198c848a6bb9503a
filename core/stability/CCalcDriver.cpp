#include "core/stability/CCalcDriver.h"

#include <algorithm>
#include <cmath>

#include "core/base/DesignStandard.h"
#include "core/geometry/CCompoundLine.h"
#include "core/geometry/CDLine.h"
#include "core/geometry/CDPoly.h"
#include "core/geometry/Crossings.h"
#include "core/geometry/CurveCrossings.h"
#include "core/stability/CCalcFellenius.h"
#include "core/stability/CCalcInput.h"
#include "core/stability/SlipPieces.h"

namespace {

constexpr double kTol = 1e-13;
constexpr double kCrossTol = 1e-9;

bool SegmentCross(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy,
                  double& x, double& y) {
    return CSliceSection::SegmentCross(ax, ay, bx, by, cx, cy, dx, dy, x, y);
}

// Slice lists given back by the drivers of this thread, taken again by its next drivers: a search
// makes a driver per circle, and a list that is reused keeps the storage of its columns, slices
// and texts. Each thread has its own, so no list is ever shared.
// A driver that outlives its thread's pool (one destroyed after the thread ends) frees its lists.
thread_local bool t_poolGone = false;

class ListPool {
public:
    ListPool() = default;
    ListPool(const ListPool&) = delete;
    ListPool& operator=(const ListPool&) = delete;
    ~ListPool() { t_poolGone = true; }

    std::unique_ptr<CSliceList> Take() {
        if (m_lists.empty()) return std::make_unique<CSliceList>();
        std::unique_ptr<CSliceList> list = std::move(m_lists.back());
        m_lists.pop_back();
        return list;
    }
    void Give(std::unique_ptr<CSliceList> list) {
        if (list && m_lists.size() < kKept) m_lists.push_back(std::move(list));
    }

private:
    // Every slot of two drivers alive at once.
    static constexpr size_t kKept = 2 * CCalcDriver::MAX_PATTERN * CCalcDriver::STATE_COUNT;
    std::vector<std::unique_ptr<CSliceList>> m_lists;
};

// This thread's pool; null once it is destroyed.
ListPool* Pool() {
    if (t_poolGone) return nullptr;
    thread_local ListPool pool;
    return &pool;
}

std::unique_ptr<CSliceList> TakeList() {
    ListPool* pool = Pool();
    return pool != nullptr ? pool->Take() : std::make_unique<CSliceList>();
}

void GiveList(std::unique_ptr<CSliceList> list) {
    // A driver gives back every slot, most of them empty: the pool is looked up only for a list.
    if (!list) return;
    if (ListPool* pool = Pool()) pool->Give(std::move(list));
}

}  // namespace

CCalcDriver::~CCalcDriver() {
    if (std::this_thread::get_id() != m_owner) return;
    for (auto& row : m_pList)
        for (auto& slot : row)
            GiveList(std::move(slot));
}

void CCalcDriver::Init() {
    ++m_nCutRound;
    m_bValuesOnly = false;
    m_nSide = 0;
    m_Center.Init();
    m_pData = nullptr;
    m_pSlipLine = nullptr;
    m_pOwnSlipLine.reset();
    m_pCalc.reset();
    for (auto& row : m_pList)
        for (auto& slot : row)
            GiveList(std::move(slot));
}

void CCalcDriver::SetData(const CCalcInput* data, const CCompoundLine* slip, int side, const CDPoint& centre,
                          int method) {
    ++m_nCutRound;
    m_pData = data;
    m_pSlipLine = slip;
    m_nSide = side;
    m_Center = centre;
    CreateCalc(method);
}

void CCalcDriver::SetSlipLine(const CCompoundLine* slip, const CDPoint& centre) {
    ++m_nCutRound;
    m_pSlipLine = slip;
    m_Center = centre;
    for (auto& row : m_pList)
        for (auto& slot : row)
            GiveList(std::move(slot));
}

void CCalcDriver::CreateCalc(int method) {
    m_pCalc.reset();
    if (method == 0) m_pCalc = std::make_unique<CCalcFellenius>();
    if (m_pCalc) m_pCalc->m_nSide = m_nSide;
}

CSliceList* CCalcDriver::GetSliceList(int pattern, int state) {
    return IsSlot(pattern, state) ? m_pList[pattern][state].get() : nullptr;
}

const CSlice* CCalcDriver::GetTotalData(int pattern, int state) {
    CSliceList* list = GetSliceList(pattern, state);
    return list != nullptr ? &list->m_Total : nullptr;
}

double CCalcDriver::GetFs(int pattern, int state) {
    CSliceList* list = GetSliceList(pattern, state);
    return list != nullptr ? list->m_dFs : UNDEF_VALUE;
}

void CCalcDriver::CreateSliceList() {
    if (m_pData == nullptr) return;
    const int count = CPrmCalc::GetPatternCount(m_pData->m_Reference.m_nStandard);
    for (int p = 0; p < count; ++p) {
        CreateSliceList(p, 0);
        CreateSliceList(p, 1);
    }
}

bool CCalcDriver::KeisanFs(int pattern, int state) {
    CSliceList* list = GetSliceList(pattern, state);
    if (list == nullptr || list->m_Altitude.GetSize() == 0 || !m_pCalc) return false;
    m_pCalc->m_nSide = m_nSide;
    m_pCalc->SetData(m_pData, list, m_pSlipLine);
    m_pCalc->CalcFs();
    return true;
}

bool CCalcDriver::KeisanFs() {
    if (m_pData == nullptr || !m_pCalc || m_pSlipLine == nullptr) return false;
    const int count = CPrmCalc::GetPatternCount(m_pData->m_Reference.m_nStandard);
    for (int p = 0; p < count; ++p) {
        KeisanFs(p, 0);
        KeisanFs(p, 1);
    }
    return true;
}

void CCalcDriver::CreateSliceList(int pattern, int state) {
    if (m_pData == nullptr || m_pSlipLine == nullptr || !IsSlot(pattern, state)) return;
    const CCalcInput& data = *m_pData;
    const int standard = data.m_Reference.m_nStandard;
    const CALCPATTERN* record = data.m_Calc.GetPattern(standard, pattern);
    if (record == nullptr) return;
    const int calc = state == 0 ? record->m_nNormal : record->m_nQuake;
    const int sideOn = m_nSide == 1 ? record->m_nLower : record->m_nUpper;
    if (calc == 0 || sideOn == 0) return;

    std::unique_ptr<CSliceList>& slot = m_pList[pattern][state];
    if (!slot) slot = TakeList();
    slot->Init();
    CSliceList& list = *slot;
    list.m_nStandard = standard;
    list.m_nPattern = pattern;
    list.m_nState = state;
    list.m_nSide = m_nSide;
    list.m_pSlipLine = m_pSlipLine;
    const CDPolyString* soak = data.m_Calc.GetSoakLine(standard, pattern);
    list.m_pSoakLine = soak != nullptr && soak->GetSize() >= 2 ? soak : nullptr;
    if (DesignStandard::IsDrawdown(standard, pattern)) list.m_dDiveLevel = record->m_dWaterLevel;
    // A line whose construction failed is only kept for drawing: no Fs is formed with it.
    if (data.m_Calc.IsSoakLineFailed(standard, pattern)) list.m_bFailed = true;
    list.SetSection(data.GetPreparedSection(pattern), data.m_Tikei,
                    data.m_Reference.m_nTerrainModel == 1 ? 2 : 0);
    list.m_CutKey = CSliceList::CutKey{m_nCutRound, m_pData, m_pSlipLine, m_nSide, m_Center.x, m_Center.y};
    list.m_bValuesOnly = m_bValuesOnly;
    if (const CSliceList* twin = TwinCut(pattern, state, list)) {
        // Of a list read for its values alone, the normal state's cut and slices are not
        // wanted again once the earthquake state follows.
        if (m_bValuesOnly && state == 1)
            list.TakeOverCut(*m_pList[pattern][0]);
        else
            list.TakeCut(*twin);
        return;
    }
    // The earthquake state of the same cut will follow: its slices are made as these are.
    list.m_bKeepMade =
        state == 0 && record->m_nQuake != 0 && !m_bValuesOnly && !LoadsTellStatesApart(standard, pattern);

    // The ends of the mass: the outermost crossings of the slip line with the ground line.
    int crossings = 0;
    double xL = 0.0, xR = 0.0;
    const SlipPieces pieces(*m_pSlipLine);
    for (const CSliceSection::Segment& g : list.GetSection().GetGround()) {
        pieces.Crossings(g.ax, g.ay, g.bx, g.by, [&](double x, double) {
            xL = crossings == 0 ? x : std::min(xL, x);
            xR = crossings == 0 ? x : std::max(xR, x);
            ++crossings;
        });
    }
    // A crossing at a vertex of the ground is found on both its segments.
    if (crossings < 2 || xR - xL < 1e-9) return;

    if (!CollectBoundaries(list, pieces, xL, xR)) return;
    std::vector<double>& bounds = list.m_Work;

    // The section was prepared with this seepage line and holds its overhang range.
    if (list.m_pSoakLine != nullptr) {
        const CSliceSection& section = list.GetSection();
        list.m_bOverHang = section.SeepageOverlapHi() != UNDEF_VALUE;
        if (list.m_bOverHang) {
            list.m_dOverlapLo = section.SeepageOverlapLo();
            list.m_dOverlapHi = section.SeepageOverlapHi();
        }
    }
    for (double x : bounds)
        data.CreateAltitude(x, &list, m_pSlipLine, list.m_Altitude.AddNew());
    for (size_t i = 0; i + 1 < bounds.size(); ++i) {
        const double a = bounds[i], b = bounds[i + 1];
        CSliceHeight* column = list.m_AltitudeMiddle.AddNew();
        if (b - a < 0.001) {
            column->m_dX = (a + b) / 2.0;
            column->m_bValid = false;
        } else {
            data.CreateAltitude((a + b) / 2.0, &list, m_pSlipLine, column, true);
        }
    }

    // Sliding direction: towards the lower end of the ground over the mass.
    // The section's ground is this ground line, and GroundYmax its GetYmax.
    const CDPoly& ground = data.m_Tikei.m_groundLine;
    const double gL = list.GetSection().GroundYmax(xL), gR = list.GetSection().GroundYmax(xR);
    if (gL == gR) {
        CDPoly piece;
        ground.CutPoly(CDPoint(xL, gL), CDPoint(xR, gR), &piece);
        piece.LeftToRight();
        double rise = 0.0, fall = 0.0;
        for (int i = 0; i + 1 < piece.GetSize(); ++i) {
            const CDPoint a = piece.GetPoint(i), b = piece.GetPoint(i + 1);
            if (b.y - a.y > 0.0)
                rise += std::fabs(b.x - a.x);
            else
                fall += std::fabs(b.x - a.x);
        }
        list.m_nDirection = rise - fall > -kTol ? 1 : 0;
    } else {
        list.m_nDirection = gR - gL > -kTol ? 1 : 0;
    }
}

const CSliceList* CCalcDriver::TwinCut(int pattern, int state, const CSliceList& list) const {
    const CSliceList* twin = m_pList[pattern][1 - state].get();
    if (twin == nullptr || !(twin->m_CutKey == list.m_CutKey)) return nullptr;
    return LoadsTellStatesApart(list.m_nStandard, pattern) ? nullptr : twin;
}

bool CCalcDriver::LoadsTellStatesApart(int standard, int pattern) const {
    // The cut depends on the state only through the loads whose ends it cuts at.
    for (const tagLOAD& load : m_pData->m_Load.m_Load) {
        if (load.use == 0 || !load.IsPatternLoad(standard, pattern)) continue;
        if ((load.normal == 0) != (load.seismic == 0)) return true;
    }
    return false;
}

bool CCalcDriver::CollectBoundaries(CSliceList& list, const SlipPieces& pieces, double xL, double xR) {
    const CCalcInput& data = *m_pData;
    const CCompoundLine& slip = *m_pSlipLine;
    const CSliceSection& section = list.GetSection();
    std::vector<double>& bounds = list.m_Work;
    bounds.clear();
    const auto inRange = [&](double x) { return xL - x <= kTol && x - xR <= kTol; };

    // Where the slip line's pieces reach: an edge beside all of them crosses none, and a point no
    // higher than the lowest height the line can be given is over it nowhere.
    double reachLo = HUGE_VAL, reachHi = -HUGE_VAL, lowest = HUGE_VAL;
    {
        // A height that is not a number leaves no bound.
        const auto take = [&lowest](double v) { lowest = v == v ? std::min(lowest, v) : -HUGE_VAL; };
        const int count = std::min(slip.GetSize(), slip.GetCurves().GetSize()) - 1;
        const CDPoly& pts = slip.GetPoly();
        for (int i = 0; i < count; ++i) {
            const CDPoint* p = pts.GetAt(i);
            const CDPoint* q = pts.GetAt(i + 1);
            const CQuadCurve* curve = slip.GetCurve(i);
            const double xa = std::min(p->x, q->x), xb = std::max(p->x, q->x);
            if (p->IsValid() && q->IsValid()) {
                reachLo = std::min(reachLo, xa - kCrossTol);
                reachHi = std::max(reachHi, xb + kCrossTol);
            }
            if (!curve->IsCurve()) {
                // GetY's straight form, monotone in x, at the ends of a range wider than any
                // it takes the piece for.
                const double vx = q->x - p->x;
                if (!(std::fabs(vx) >= 1e-13)) {
                    take(std::min(p->y, q->y));
                    continue;
                }
                for (const double x : {xa - 2e-9 * (1.0 + std::fabs(xa)), xb + 2e-9 * (1.0 + std::fabs(xb))})
                    take((x - p->x) / vx * (q->y - p->y) + p->y);
            } else if (curve->kind == CQuadCurve::KIND_CIRCLE && curve->A == 1.0 && curve->B == 1.0 &&
                       curve->C == 0.0) {
                // Both roots lie within the radius of the centre's height; the rounding of the
                // general conic stays far inside the margin.
                double cx, cy, r;
                curve->GetCircleInfo(cx, cy, r);
                take(cy - r - 1e-6 * (1.0 + std::fabs(cx) + std::fabs(cy) + r));
            } else {
                take(-HUGE_VAL);
            }
        }
    }
    // The point lies over the slip line by more than kTol.
    const auto above = [&](double x, double y) {
        if (!(y > lowest)) return false;
        const int over = pieces.Over(x, y);
        if (over >= 0) return over == 1;
        const double s = slip.GetY(x, false);
        return IsValidValue(s) && y - s > kTol;
    };
    bounds.push_back(xL);
    bounds.push_back(xR);

    // Block vertices over the slip line and the crossings of the block outlines with it. A vertex
    // shared by several blocks is looked at once: the same x again changes no boundary.
    const std::vector<CSliceSection::Segment>& edges = section.GetEdges();
    SlipPieces::PointsInRange(section.GetEdgeVertices(), xL, xR, [&](const CSliceSection::Point& v) {
        if (above(v.x, v.y)) bounds.push_back(v.x);
    });
    // The spans hold what the filters read of each edge, found once per section.
    const std::vector<SegmentSpan>& spans = section.GetEdgeSpans();
    const auto edgeCrossing = [&](double x, double) {
        if (inRange(x)) bounds.push_back(x);
    };
    const SpanIndex* index = section.GetEdgeSpanIndex();
    if (index != nullptr && index->Size() == edges.size() && spans.size() == edges.size()) {
        // The edges within reach that the heights do not set aside, in the same order.
        pieces.Crossings(*index, reachLo, reachHi, edges, spans, edgeCrossing);
    } else {
        for (size_t k = 0; k < edges.size(); ++k) {
            const SegmentSpan& s = spans[k];
            if (s.right < reachLo || s.left > reachHi) continue;
            pieces.Crossings(edges[k], s, edgeCrossing);
        }
    }

    // Improvement areas of the detailed model where they cross the blocks over the slip line.
    if (data.m_Reference.m_nTerrainModel == 1 && data.m_SoilImprove.m_nUse == 1) {
        const CSpBlockArray& regions = data.m_SoilImprove.m_Regions;
        for (int r = 0; r < regions.GetSize(); ++r) {
            const CDPoly& ring = regions.GetAt(r)->m_outline;
            const int n = ring.GetSize();
            for (int i = 0; i < n && n >= 2; ++i) {
                const CDPoint* a = ring.GetAt(i);
                const CDPoint* b = ring.GetAt((i + 1) % n);
                if (!a->IsValid() || !b->IsValid()) continue;
                for (const CSliceSection::Segment& e : edges) {
                    double x, y;
                    if (SegmentCross(a->x, a->y, b->x, b->y, e.ax, e.ay, e.bx, e.by, x, y) && inRange(x) &&
                        above(x, y))
                        bounds.push_back(x);
                }
            }
        }
    }

    // Ends of the loads that act in this pattern and state.
    for (const tagLOAD& load : data.m_Load.m_Load) {
        if (load.use == 0 || (list.m_nState == 0 ? load.normal : load.seismic) == 0 ||
            !load.IsPatternLoad(list.m_nStandard, list.m_nPattern))
            continue;
        if (IsValidValue(load.x1) && inRange(load.x1)) bounds.push_back(load.x1);
        if (IsValidValue(load.x2) && inRange(load.x2)) bounds.push_back(load.x2);
    }

    if (m_Center.IsValid() && inRange(m_Center.x)) bounds.push_back(m_Center.x);

    // Joints between two straight pieces of the slip line.
    const int segCount = std::min(slip.GetSize(), slip.GetCurves().GetSize()) - 1;
    for (int i = 1; i < segCount; ++i) {
        if (slip.GetCurve(i - 1)->kind == CQuadCurve::KIND_NONE &&
            slip.GetCurve(i)->kind == CQuadCurve::KIND_NONE)
            bounds.push_back(slip.GetPoint(i).x);
    }

    // The seepage line: its vertices over the slip line and its crossings. A crossing lies on
    // its segments up to far less than this margin, so a segment clear of the mass by more adds
    // nothing.
    const CDPoly* soak = list.m_pSoakLine;
    if (soak != nullptr) {
        constexpr double kClear = 1e-6;
        for (int i = 0; i < soak->GetSize(); ++i) {
            const CDPoint* p = soak->GetAt(i);
            if (p->IsValid() && inRange(p->x) && above(p->x, p->y)) bounds.push_back(p->x);
        }
        const std::vector<CSliceSection::Segment>& seepage = section.GetSeepage();
        const std::vector<SegmentSpan>& seepageSpans = section.GetSeepageSpans();
        for (size_t k = 0; k < seepage.size(); ++k) {
            const CSliceSection::Segment& a = seepage[k];
            if (a.hi < xL - kClear || a.lo > xR + kClear) continue;
            pieces.Crossings(a, seepageSpans[k], [&](double x, double) {
                if (inRange(x)) bounds.push_back(x);
            });
        }
        for (const CSliceSection::Point& c : section.GetSeepageEdgeCrossings()) {
            if (inRange(c.x) && above(c.x, c.y)) bounds.push_back(c.x);
        }
    }

    // The lowered water level of a rapid drawdown.
    const double level = list.m_dDiveLevel;
    if (IsValidValue(level)) {
        const double lx0 = std::min(xL, xR), lx1 = std::max(xL, xR);
        if (soak != nullptr) {
            for (int i = 0; i + 1 < soak->GetSize(); ++i) {
                const CDPoint* a = soak->GetAt(i);
                const CDPoint* b = soak->GetAt(i + 1);
                double x, y;
                if (a->IsValid() && b->IsValid() && !SlipPieces::ClearOfLevel(a->y, b->y, level) &&
                    SegmentCross(lx0, level, lx1, level, a->x, a->y, b->x, b->y, x, y) && inRange(x))
                    bounds.push_back(x);
            }
        }
        pieces.Crossings(lx0, level, lx1, level, [&](double x, double) {
            if (inRange(x)) bounds.push_back(x);
        });
        for (const CSliceSection::Segment& e : edges) {
            if (SlipPieces::ClearOfLevel(e.ay, e.by, level)) continue;
            double x, y;
            if (SegmentCross(lx0, level, lx1, level, e.ax, e.ay, e.bx, e.by, x, y) && inRange(x) &&
                above(x, y))
                bounds.push_back(x);
        }
    }

    // Sort, then merge neighbours closer than 1e-9, each compared with its original predecessor.
    std::sort(bounds.begin(), bounds.end());
    bool numbers = bounds[0] == bounds[0];
    {
        size_t kept = 1;
        double prev = bounds[0];
        for (size_t k = 1; k < bounds.size(); ++k) {
            const double v = bounds[k];
            numbers = numbers && v == v;
            if (std::fabs(v - prev) >= 1e-9) bounds[kept++] = v;
            prev = v;
        }
        bounds.resize(kept);
    }

    // Arc portions to the maximum slice width; the last slice of a portion takes the remainder.
    // The merged boundaries lie at least 1e-9 apart: the portions come sorted with them, and a
    // sort changes nothing unless a boundary is not a number.
    bool sorted = numbers;
    const double w = data.m_Calc.m_dSliceWidth;
    if (IsValidValue(w) && w > 0.0 && std::isfinite(w)) {
        // Counted before any is made: one check per cut.
        if ((bounds.back() - bounds.front()) / w > MAX_SLICES) {
            bounds.clear();
            return false;
        }
        std::vector<double>& cut = list.m_Work2;
        pieces.Portions(bounds, w, numbers, cut);
        bounds.swap(cut);
    }

    // A mass with no other cut is cut in two at the middle of its slip line.
    if (bounds.size() == 2) {
        const double a = std::min(bounds[0], bounds[1]), b = std::max(bounds[0], bounds[1]);
        const CDPoint mid =
            slip.GetMiddlePoint(CDPoint(a, slip.GetY(a, false)), CDPoint(b, slip.GetY(b, false)));
        if (mid.IsValid()) {
            bounds.push_back(mid.x);
            sorted = false;
        }
    }
    if (!sorted) std::sort(bounds.begin(), bounds.end());
    return true;
}
