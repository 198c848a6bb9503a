/*
 * Owns the circles of one centre and the centres of one side, storing each level as a count
 * followed by its elements. Load reads everything into a local vector before it touches the
 * object, so a thrown archive error leaves the object as it was. Copy builds a full deep copy the
 * same way before swapping it in. The typical pointers refer into this array's own circles, so
 * they are cleared whenever those circles may be replaced or destroyed.
 */
#include "core/results/CRepPointArray.h"

#include "platform/Archive.h"
#include "platform/IndexError.h"

namespace {
// An empty centre: its point and a zero count.
constexpr size_t kMinCentreBytes = 20 + 4;
}  // namespace

CRepPointArray::CRepPointArray() {
    // typical holds raw pointers; nulling them at construction keeps any entry from being read
    // before a display pass fills it.
    ClearMinMaxData();
}

void CRepPointArray::Init() {
    centre = CDPoint();
    ClearMinMaxData();
    // Clearing typical first keeps it from pointing at the circles this line deletes.
    m_points.clear();
}

void CRepPointArray::Store(CArchive& ar, int version) const {
    centre.Store(ar);
    ar << static_cast<int32_t>(m_points.size());
    for (const auto& p : m_points)
        p->Store(ar, version);
}

void CRepPointArray::Load(CArchive& ar, int version) {
    CDPoint c;
    c.Load(ar);
    int32_t n = 0;
    ar >> n;
    // The count is checked before the reserve below uses it.
    ar.CheckCount(n, CRepPoint::GetMinStoredSize(version));
    std::vector<std::unique_ptr<CRepPoint>> loaded;
    loaded.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        auto p = std::make_unique<CRepPoint>();
        p->Load(ar, version);
        loaded.push_back(std::move(p));
    }
    centre = c;
    // Loaded circles are appended after those already held, not substituted for them.
    for (auto& p : loaded)
        m_points.push_back(std::move(p));
}

void CRepPointArray::Copy(const CRepPointArray* other) {
    if (other == nullptr || other == this) return;
    std::vector<std::unique_ptr<CRepPoint>> copied;
    copied.reserve(other->m_points.size());
    for (const auto& p : other->m_points)
        copied.push_back(std::make_unique<CRepPoint>(*p));
    ClearMinMaxData();
    centre = other->centre;
    m_points = std::move(copied);
}

CRepPoint* CRepPointArray::GetAt(int i) {
    return CheckedAt(m_points, i).get();
}

const CRepPoint* CRepPointArray::GetAt(int i) const {
    return CheckedAt(m_points, i).get();
}

CRepPoint* CRepPointArray::SetRepPointData(const CRepPoint* source) {
    auto p = std::make_unique<CRepPoint>();
    // The new circle takes this array's centre, not the centre of source.
    p->centre = centre;
    if (source != nullptr) {
        for (int k = 0; k < CRepPoint::PATTERN_COUNT; ++k) {
            p->slipLines[k].Copy(source->slipLines[k]);
            p->radius[k] = source->radius[k];
            p->depth[k] = source->depth[k];
        }
    }
    m_points.push_back(std::move(p));
    return m_points.back().get();
}

void CRepPointArray::ClearMinMaxData() {
    for (auto& pattern : typical)
        for (CRepPoint*& t : pattern)
            t = nullptr;
}

void CRepPointArray::ClearMinMaxData(int p) {
    // A pattern out of range is ignored.
    if (p < 0 || p >= CRepPoint::PATTERN_COUNT) return;
    typical[p][0] = nullptr;
    typical[p][1] = nullptr;
}

void CRepCenterArray::Store(CArchive& ar, int version) const {
    ar << static_cast<int32_t>(m_centres.size());
    for (const auto& c : m_centres)
        c->Store(ar, version);
}

void CRepCenterArray::Load(CArchive& ar, int version) {
    int32_t n = 0;
    ar >> n;
    // Each centre takes at least kMinCentreBytes, the bound the count is checked against.
    ar.CheckCount(n, kMinCentreBytes);
    std::vector<std::unique_ptr<CRepPointArray>> loaded;
    loaded.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        auto c = std::make_unique<CRepPointArray>();
        c->Load(ar, version);
        loaded.push_back(std::move(c));
    }
    for (auto& c : loaded)
        m_centres.push_back(std::move(c));
}

void CRepCenterArray::Copy(const CRepCenterArray* other) {
    if (other == nullptr || other == this) return;
    std::vector<std::unique_ptr<CRepPointArray>> copied;
    copied.reserve(other->m_centres.size());
    for (const auto& c : other->m_centres) {
        auto mine = std::make_unique<CRepPointArray>();
        // The copy goes through CRepPointArray::Copy because that class cannot be
        // copy-constructed.
        mine->Copy(c.get());
        copied.push_back(std::move(mine));
    }
    m_centres = std::move(copied);
}

CRepPointArray* CRepCenterArray::GetAt(int i) {
    return CheckedAt(m_centres, i).get();
}

const CRepPointArray* CRepCenterArray::GetAt(int i) const {
    return CheckedAt(m_centres, i).get();
}

CRepPointArray* CRepCenterArray::Add(std::unique_ptr<CRepPointArray> centre) {
    m_centres.push_back(std::move(centre));
    return m_centres.back().get();
}
