#include "core/model/CPrmSoilImprove.h"

#include "core/geometry/CDLine.h"
#include "core/geometry/CDPoly.h"
#include "platform/Archive.h"

namespace {
constexpr int VERSION_IMPROVE = 26;
}  // namespace

void CPrmSoilImprove::Init() {
    m_nUse = 0;
    m_Regions.Init();
}

void CPrmSoilImprove::Store(CArchive& ar, int version) const {
    if (version < VERSION_IMPROVE) return;
    ar << static_cast<int32_t>(m_nUse);
    m_Regions.Store(ar, version);
}

void CPrmSoilImprove::Load(CArchive& ar, int version) {
    if (version < VERSION_IMPROVE) return;
    // Read into a fresh list so that a damaged archive leaves the regions as they were.
    int32_t use = 0;
    ar >> use;
    CSpBlockArray regions;
    regions.Load(ar, version);
    m_nUse = use;
    m_Regions.Copy(&regions);
}

void CPrmSoilImprove::Copy(const CPrmSoilImprove* other) {
    if (other == nullptr || other == this) return;
    m_nUse = other->m_nUse;
    m_Regions.Copy(&other->m_Regions);
}

bool CPrmSoilImprove::IsSame(const CPrmSoilImprove* other) const {
    if (other == nullptr) return false;
    return m_nUse == other->m_nUse && m_Regions.IsSame(&other->m_Regions);
}

bool CPrmSoilImprove::IsValid() const {
    if (m_nUse == 0) return true;
    return m_Regions.IsValid();
}

void CPrmSoilImprove::SetSoilParamKh(double kh) {
    for (int i = 0; i < m_Regions.GetSize(); ++i)
        m_Regions.GetAt(i)->m_prop.m_kh = kh;
}

namespace {

// The nearest to p of the points that nearOf gives on the regions' outlines (invalid for none);
// strictly nearer only, so that on equal distances the earlier region wins.
template <class NearOf>
CDPoint NearestOnRegions(const CSpBlockArray& regions, const CDPoint& p, NearOf nearOf) {
    CDPoint best;
    double bestDist = 0.0;
    for (int i = 0; i < regions.GetSize(); ++i) {
        const CDPoint q = nearOf(regions.GetAt(i)->m_outline);
        if (!q.IsValid()) continue;
        const double d = q.Dist(p);
        if (!best.IsValid() || d < bestDist) {
            best = q;
            bestDist = d;
        }
    }
    return best;
}

}  // namespace

CDPoint CPrmSoilImprove::GetNearPointSimple(const CDPoint& p) const {
    if (m_nUse != 1) return CDPoint();
    return NearestOnRegions(m_Regions, p, [&p](const CDPoly& outline) { return outline.GetNearPointSimple(p); });
}

CDPoint CPrmSoilImprove::GetNearPoint(const CDPoint& p) const {
    return NearestOnRegions(m_Regions, p, [&p](const CDPoly& outline) {
        int index = 0;
        double distance = 0.0;
        return outline.GetNearPoint(p, index, distance);
    });
}

bool CPrmSoilImprove::IsImproveAreaUpperGround(int index, const CDPoly* ground) const {
    if (index < 0 || index >= m_Regions.GetSize() || ground == nullptr) return true;
    CDPoly outline(m_Regions.GetAt(index)->m_outline);
    CDPoly groundCopy(*ground);
    outline.InsertCrossPoint(&groundCopy, false);
    // Each piece of the outline between crossings lies wholly above or below the ground, so
    // its midpoint tells which.
    for (int i = 0; i < outline.GetSize(); ++i) {
        const CDPoint mid = outline.GetLine(i).GetMiddlePoint();
        if (!mid.IsValid()) continue;
        const double top = ground->GetYmax(mid.x);
        if (top == UNDEF_VALUE) continue;
        if (mid.y - top > 0.001) return false;
    }
    return true;
}
