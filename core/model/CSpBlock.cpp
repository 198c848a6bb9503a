#include "core/model/CSpBlock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/geometry/CDLine.h"
#include "core/geometry/Crossings.h"
#include "platform/Archive.h"
#include "platform/IndexError.h"

namespace {

// Smallest stored block: empty outline (20), inner point (20), no holes (4) and the constants
// of the oldest layout with empty texts (84).
constexpr size_t MIN_BLOCK_BYTES = 128;

// Calls f(a, b) for every edge of the ring, wrapping from the last vertex to the first.
template <typename F>
void ForEachEdge(const CDPoly& ring, F&& f) {
    const int n = ring.GetSize();
    if (n < 2) return;
    const CDPoint* first = ring.GetAt(0);
    const CDPoint* a = first;
    for (int i = 0; i < n; ++i) {
        const CDPoint* b = i + 1 < n ? ring.GetAt(i + 1) : first;
        if (a != nullptr && b != nullptr && !f(*a, *b)) return;
        a = b;
    }
}

// Calls f(ring) for the outline and then every hole; f returns false to stop.
template <typename F>
void ForEachRing(const CDPoly& outline, const CDPolyArray& holes, F&& f) {
    if (!f(outline)) return;
    for (int h = 0; h < holes.GetSize(); ++h) {
        const CDPoly* hole = holes.GetAt(h);
        if (hole != nullptr && !f(*hole)) return;
    }
}

// Moves x onto an end of the segment when it lies within the tolerance of it; true when x
// then lies on the segment. The crossing list of two polylines tests its points this way.
bool SpBlockSnapOnto(const CDLine& line, double tolerance, CDPoint& x) {
    if (line.IsOnline(x, tolerance)) return true;
    bool on = false;
    const CDPoint s = line.GetStartPoint();
    if (s.IsValid() && x.Dist(s) <= tolerance) {
        x.SetData(s.x, s.y, 0);
        on = true;
    }
    const CDPoint e = line.GetEndPoint();
    if (e.IsValid() && x.Dist(e) <= tolerance) {
        x.SetData(e.x, e.y, 0);
        on = true;
    }
    return on;
}

// The crossing of the probe segment with an edge, as the crossing list of two polylines finds it.
bool EdgeCrossing(const CDLine& probe, const CDLine& edge, double tolerance, CDPoint& x) {
    if (!edge.start.IsValid() || !edge.vector.IsValid() || edge.GetLength() == 0.0) return false;
    x = GetLineCross(&probe, &edge);
    if (!x.IsValid()) return false;
    if (!SpBlockSnapOnto(probe, tolerance, x)) return false;
    if (!SpBlockSnapOnto(edge, tolerance, x)) return false;
    x.flag = 0;
    return true;
}

}  // namespace

// ---- CSpBlock ----

void CSpBlock::Init() {
    m_outline.Init();
    m_outline.closed = 1;
    m_innerPoint.Init();
    m_holes.Init();
    m_prop.Init();
    m_matched = 0;
    m_matchOrder = 0;
    m_containOrder = 0;
}

void CSpBlock::Store(CArchive& ar, int version) const {
    m_outline.Store(ar);
    m_innerPoint.Store(ar);
    m_holes.Store(ar);
    m_prop.Store(ar, version);
}

void CSpBlock::Load(CArchive& ar, int version) {
    Init();
    m_outline.Load(ar);
    m_innerPoint.Load(ar);
    m_holes.Load(ar);
    m_prop.Load(ar, version);
}

void CSpBlock::Copy(const CSpBlock* other) {
    if (other == nullptr || other == this) return;
    Init();
    m_outline.Copy(&other->m_outline, true);
    m_innerPoint = other->m_innerPoint;
    m_holes.Copy(&other->m_holes);
    m_prop = other->m_prop;
}

bool CSpBlock::IsSame(const CSpBlock* other) const {
    if (other == nullptr) return false;
    return m_outline.IsSame(&other->m_outline, true) && m_innerPoint.Dist(other->m_innerPoint) < 1e-5 &&
           m_holes.IsSame(&other->m_holes) && m_prop.IsSame(&other->m_prop);
}

void CSpBlock::GetCrossPointPolygon(const CDPoint& a, const CDPoint& b, CDPoly& result,
                                    double tolerance) const {
    result.Init();
    if (tolerance == 0.0) tolerance = 1e-9;
    const CDLine probe(a, b);
    ForEachRing(m_outline, m_holes, [&](const CDPoly& ring) {
        ForEachEdge(ring, [&](const CDPoint& p, const CDPoint& q) {
            CDPoint x;
            if (EdgeCrossing(probe, CDLine(p, q), tolerance, x)) result.AddNew(x.x, x.y, 0);
            return true;
        });
        return true;
    });
}

CDPoint CSpBlock::CalcInnerPoint() {
    CDPoint left, right, top, bottom;
    m_outline.GetRangePoint(left, right, top, bottom);
    m_innerPoint.Init();
    if (!left.IsValid() || !right.IsValid() || !top.IsValid() || !bottom.IsValid()) return m_innerPoint;

    // Slightly slanted so that the line rarely runs through a vertex or along an edge.
    const double width = right.x - left.x;
    const CDPoint p1(left.x + width * (0.5 + std::sin(0.8) / 100.0), top.y + 10.0);
    const CDPoint p2(left.x + width * (0.5 + std::sin(0.9) / 100.0), bottom.y - 10.0);

    CDPoly crossings;
    GetCrossPointPolygon(p1, p2, crossings, 0.0);
    crossings.SortArrayY(true);
    crossings.DeleteSamePoint(0.0);
    if (crossings.GetSize() < 2) return m_innerPoint;

    const CDPoint c0 = crossings.GetPoint(0);
    const CDPoint c1 = crossings.GetPoint(1);
    m_innerPoint.SetData((c0.x + c1.x) * 0.5, (c0.y + c1.y) * 0.5, 0);
    return m_innerPoint;
}

bool CSpBlock::IsInBoundingBox(const CDPoint& p) const {
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    bool any = false;
    ForEachRing(m_outline, m_holes, [&](const CDPoly& ring) {
        for (int i = 0; i < ring.GetSize(); ++i) {
            const CDPoint* v = ring.GetAt(i);
            if (v == nullptr || !v->IsValid()) continue;
            if (!any) {
                minX = maxX = v->x;
                minY = maxY = v->y;
                any = true;
            } else {
                minX = std::min(minX, v->x);
                maxX = std::max(maxX, v->x);
                minY = std::min(minY, v->y);
                maxY = std::max(maxY, v->y);
            }
        }
        return true;
    });
    if (!any) return false;
    // Generous: the on-edge test of a long slanted edge accepts points a little off its line.
    const double margin = 1e-6 + 1e-8 * ((maxX - minX) + (maxY - minY));
    return p.x >= minX - margin && p.x <= maxX + margin && p.y >= minY - margin && p.y <= maxY + margin;
}

bool CSpBlock::IsOnEdge(const CDPoint& p) const {
    constexpr double margin = 1e-6;  // wider than the on-line tolerance of any edge of the model
    bool on = false;
    ForEachRing(m_outline, m_holes, [&](const CDPoly& ring) {
        ForEachEdge(ring, [&](const CDPoint& a, const CDPoint& b) {
            // Skip edges whose box is far from the point before the exact test.
            const double slack = margin + 1e-8 * (std::fabs(b.x - a.x) + std::fabs(b.y - a.y));
            if (p.x < std::min(a.x, b.x) - slack || p.x > std::max(a.x, b.x) + slack ||
                p.y < std::min(a.y, b.y) - slack || p.y > std::max(a.y, b.y) + slack)
                return true;
            on = CDLine(a, b).IsOnline(p, 0.0);
            return !on;
        });
        return !on;
    });
    return on;
}

bool CSpBlock::IsInside(const CDPoint& p) {
    // Cheap rejection first: the slice search asks every block for every slice. An undefined
    // point lies outside every box. The inner point is still computed for it, as for any point
    // off the edges: it is stored with the document and places the label.
    if (!IsInBoundingBox(p)) {
        if (!m_innerPoint.IsValid()) CalcInnerPoint();
        return false;
    }

    // A point on an edge is inside whatever the parity says, so the edge test is only needed
    // when the parity says outside, or first when the inner point is still to be computed.
    if (!m_innerPoint.IsValid()) {
        if (IsOnEdge(p)) return true;
        CalcInnerPoint();
        if (!m_innerPoint.IsValid()) return false;
    }

    // Parity of the boundary crossings on the way to the inner point. An edge counts when its
    // ends lie on different sides of the probe line, a vertex on the line counting as the upper
    // side: a probe that passes through a vertex counts that crossing once, and a probe that
    // only touches a vertex or runs along an edge counts it twice or not at all.
    const double dx = m_innerPoint.x - p.x;
    const double dy = m_innerPoint.y - p.y;
    int crossings = 0;
    ForEachRing(m_outline, m_holes, [&](const CDPoly& ring) {
        ForEachEdge(ring, [&](const CDPoint& a, const CDPoint& b) {
            if (!a.IsValid() || !b.IsValid()) return true;
            const double sa = dx * (a.y - p.y) - dy * (a.x - p.x);
            const double sb = dx * (b.y - p.y) - dy * (b.x - p.x);
            if ((sa >= 0.0) == (sb >= 0.0)) return true;
            // Where the probe line meets the edge, as a parameter along the probe (0 at p).
            const double ex = b.x - a.x;
            const double ey = b.y - a.y;
            const double t = ((a.x - p.x) * ey - (a.y - p.y) * ex) / (dx * ey - dy * ex);
            if (t >= 0.0 && t <= 1.0) ++crossings;
            return true;
        });
        return true;
    });
    return crossings % 2 == 0 || IsOnEdge(p);
}

// ---- CSpBlockArray ----

CSpBlock* CSpBlockArray::GetAt(int i) {
    return CheckedAt(m_blocks, i).get();
}
const CSpBlock* CSpBlockArray::GetAt(int i) const {
    return CheckedAt(m_blocks, i).get();
}

void CSpBlockArray::Store(CArchive& ar, int version) const {
    ar << static_cast<int32_t>(m_blocks.size());
    for (const auto& b : m_blocks)
        b->Store(ar, version);
}

void CSpBlockArray::Load(CArchive& ar, int version) {
    int32_t count = 0;
    ar >> count;
    ar.CheckCount(count, MIN_BLOCK_BYTES);
    // Read aside first: a damaged record leaves the list as it was.
    std::vector<std::unique_ptr<CSpBlock>> read;
    for (int32_t i = 0; i < count; ++i) {
        auto b = std::make_unique<CSpBlock>();
        b->Load(ar, version);
        read.push_back(std::move(b));
    }
    for (auto& b : read)
        m_blocks.push_back(std::move(b));
}

void CSpBlockArray::Copy(const CSpBlockArray* other) {
    if (other == this) return;
    Init();
    if (other == nullptr) return;
    for (const auto& b : other->m_blocks)
        AddBlock(b.get());
}

bool CSpBlockArray::IsSame(const CSpBlockArray* other) const {
    if (other == nullptr || other->m_blocks.size() != m_blocks.size()) return false;
    for (size_t i = 0; i < m_blocks.size(); ++i) {
        if (!m_blocks[i]->IsSame(other->m_blocks[i].get())) return false;
    }
    return true;
}

bool CSpBlockArray::IsValid() const {
    for (const auto& b : m_blocks) {
        const CStratumProp& p = b->m_prop;
        if (p.m_id.empty()) return false;
        if (!IsValidValue(p.m_gammaT) || !IsValidValue(p.m_gammaSat) || !IsValidValue(p.m_phiDash) ||
            !IsValidValue(p.m_cDash) || !IsValidValue(p.m_kh))
            return false;
    }
    return true;
}

CSpBlock* CSpBlockArray::AddBlock(const CSpBlock* block) {
    auto b = std::make_unique<CSpBlock>();
    b->Copy(block);
    m_blocks.push_back(std::move(b));
    return m_blocks.back().get();
}

CSpBlock* CSpBlockArray::GetBlock(const std::wstring& id) {
    return const_cast<CSpBlock*>(static_cast<const CSpBlockArray*>(this)->GetBlock(id));
}

const CSpBlock* CSpBlockArray::GetBlock(const std::wstring& id) const {
    for (const auto& b : m_blocks) {
        if (b->m_prop.m_id == id) return b.get();
    }
    return nullptr;
}

bool CSpBlockArray::IsSearchFromLast() const {
    for (const auto& b : m_blocks) {
        if (b->m_prop.m_improve == 1) return true;
    }
    return false;
}

int CSpBlockArray::IsInslide(const CDPoint& p) const {
    const int n = GetSize();
    if (IsSearchFromLast()) {
        for (int i = n - 1; i >= 0; --i) {
            if (m_blocks[i]->IsInside(p)) return i;
        }
    } else {
        for (int i = 0; i < n; ++i) {
            if (m_blocks[i]->IsInside(p)) return i;
        }
    }
    return -1;
}

CSpBlock* CSpBlockArray::GetBlock(const CDPoint& p) {
    return const_cast<CSpBlock*>(static_cast<const CSpBlockArray*>(this)->GetBlock(p));
}

const CSpBlock* CSpBlockArray::GetBlock(const CDPoint& p) const {
    if (!IsValidValue(p.x) || !IsValidValue(p.y)) return nullptr;
    const int i = IsInslide(p);
    return i < 0 ? nullptr : m_blocks[i].get();
}

int CSpBlockArray::DeleteBlock(int index) {
    if (index >= 0 && index < GetSize()) m_blocks.erase(m_blocks.begin() + index);
    if (m_blocks.empty() || index < 0) return -1;
    return std::min(index, GetSize() - 1);
}

bool CSpBlockArray::IsExistSameID(const std::wstring& id) const {
    for (const auto& b : m_blocks) {
        if (b->m_prop.m_id == id) return true;
    }
    return false;
}

bool CSpBlockArray::IsExistStraName(const std::wstring& name) const {
    for (const auto& b : m_blocks) {
        if (b->m_prop.m_name == name) return true;
    }
    return false;
}

int CSpBlockArray::IsExistSamePolygon(const CSpBlock* block) const {
    if (block == nullptr) return -1;
    for (int i = 0; i < GetSize(); ++i) {
        if (m_blocks[i]->m_outline.IsSamePolygon(&block->m_outline)) return i;
    }
    return -1;
}

void CSpBlockArray::RenameStratumUniqueID(const std::wstring& prefix) {
    for (int i = 0; i < GetSize(); ++i) {
        wchar_t digits[16];
        std::swprintf(digits, sizeof(digits) / sizeof(digits[0]), L"%06d", i);
        m_blocks[i]->m_prop.m_id = prefix + digits;
    }
}

void CSpBlockArray::GetRangePoint(CDPoint& left, CDPoint& right, CDPoint& top, CDPoint& bottom) const {
    bool first = true;
    for (const auto& b : m_blocks) {
        CDPoint l, r, t, bt;
        b->m_outline.GetRangePoint(l, r, t, bt);
        if (!l.IsValid()) continue;
        if (first) {
            left = l;
            right = r;
            top = t;
            bottom = bt;
            first = false;
            continue;
        }
        if (l.x < left.x) left = l;
        if (r.x > right.x) right = r;
        if (t.y > top.y) top = t;
        if (bt.y < bottom.y) bottom = bt;
    }
}

void CSpBlockArray::GetCrossPointAry(const CDPoly* poly, CDPoly& result) const {
    result.Init();
    if (poly == nullptr) return;
    for (const auto& b : m_blocks) {
        if (b->m_outline.IsSamePolygon(poly)) continue;
        CDPoly crossings;
        CrossPointAry(poly, &b->m_outline, &crossings, 0.0);
        for (int i = 0; i < crossings.GetSize(); ++i) {
            const CDPoint c = crossings.GetPoint(i);
            result.AddNew(c.x, c.y, c.flag);
        }
    }
    result.SortArrayX(true);
    result.DeleteSamePoint(0.0);
}

void CSpBlockArray::SetVertexRound(double pitch) {
    for (const auto& b : m_blocks)
        b->m_outline.SetVertexRound(pitch);
}

void CSpBlockArray::SetStratumKh(double kh) {
    for (const auto& b : m_blocks)
        b->m_prop.m_kh = kh;
}
