/*
 * Holds the shared state and checks of a trial-circle set, and the range stepping the search uses.
 * The base class stores, loads, copies and compares every field the same way for all five kinds,
 * while each subclass decides through WhatKind, IsValid and IsPitchZero which fields count.
 * IsValidOrder gathers messages for ranges that cannot be stepped. GetArcRangeValues and
 * GetArcGridCount turn a start, end and pitch into values or line counts, both capped at
 * ARC_MAX_STEPS.
 */
#include "core/stability/CArcSet.h"

#include <algorithm>
#include <cmath>

#include "platform/Archive.h"

namespace {
// "開始が終了より大きい" with the range tolerance.
bool IsReversed(double start, double end) {
    // A start above the end by no more than RANGE_TOLERANCE is not reversed, and an undefined
    // bound never is.
    return IsValidValue(start) && IsValidValue(end) && start - end > RANGE_TOLERANCE;
}

bool IsNegative(double pitch) {
    return IsValidValue(pitch) && pitch < 0.0;
}

void AddOrderMessages(double start, double end, double pitch, bool withEnds, const wchar_t* field,
                      const std::wstring& sideName, std::vector<std::wstring>* messages) {
    // Each message ends with the side name in parentheses, and the negative-pitch message comes
    // before the order message.
    const std::wstring suffix = L"(" + sideName + L")";
    if (IsNegative(pitch))
        messages->push_back(std::wstring(L"「円弧すべり条件」の") + field + L"のピッチが負の値です。" +
                            suffix);
    if (withEnds && IsReversed(start, end))
        messages->push_back(std::wstring(L"「円弧すべり条件」の") + field +
                            L"で開始が終了より大きくなっています。" + suffix);
}
}  // namespace

void CArcSet::Init() {
    m_dStartX = m_dEndX = m_dPitchX = UNDEF_VALUE;
    m_dStartY = m_dEndY = m_dPitchY = UNDEF_VALUE;
    m_dStartR = m_dEndR = m_dPitchR = UNDEF_VALUE;
    m_Point1.Init();
    m_Point2.Init();
    m_nHalfMesh = 0;
    m_nOuterTrack = 0;
    m_nUsePolygon = 0;
    m_AreaPolygon.Init();
}

void CArcSet::Store(CArchive& ar, int /*version*/) const {
    ar << m_dStartX << m_dEndX << m_dPitchX;
    ar << m_dStartY << m_dEndY << m_dPitchY;
    ar << m_dStartR << m_dEndR << m_dPitchR;
    ar << m_Point1.x << m_Point1.y;
    ar << m_Point2.x << m_Point2.y;
    ar << int32_t(m_nHalfMesh) << int32_t(m_nOuterTrack) << int32_t(m_nUsePolygon);
    m_AreaPolygon.Store(ar);
}

void CArcSet::Load(CArchive& ar, int /*version*/) {
    // Read into a copy so that a damaged archive leaves the set as it was.
    CArcSet read;
    // Copy skips the edit flag, so read starts from this set's fields. The final Copy hands
    // everything back but m_bModify, and it is reached only after every read has returned.
    read.Copy(this);
    read.m_AreaPolygon.Init();  // the polygon appends what it reads
    ar >> read.m_dStartX >> read.m_dEndX >> read.m_dPitchX;
    ar >> read.m_dStartY >> read.m_dEndY >> read.m_dPitchY;
    ar >> read.m_dStartR >> read.m_dEndR >> read.m_dPitchR;
    // The point flags are not stored: the points keep theirs.
    ar >> read.m_Point1.x >> read.m_Point1.y;
    ar >> read.m_Point2.x >> read.m_Point2.y;
    int32_t half = 0, outer = 0, use = 0;
    ar >> half >> outer >> use;
    read.m_nHalfMesh = half;
    read.m_nOuterTrack = outer;
    read.m_nUsePolygon = use;
    read.m_AreaPolygon.Load(ar);
    Copy(&read);
}

void CArcSet::Copy(const CArcSet* other) {
    // Null and self are no-ops; the edit flag is neither copied nor touched.
    if (other == nullptr || other == this) return;
    m_dStartX = other->m_dStartX;
    m_dEndX = other->m_dEndX;
    m_dPitchX = other->m_dPitchX;
    m_dStartY = other->m_dStartY;
    m_dEndY = other->m_dEndY;
    m_dPitchY = other->m_dPitchY;
    m_dStartR = other->m_dStartR;
    m_dEndR = other->m_dEndR;
    m_dPitchR = other->m_dPitchR;
    m_Point1 = other->m_Point1;
    m_Point2 = other->m_Point2;
    m_nHalfMesh = other->m_nHalfMesh;
    m_nOuterTrack = other->m_nOuterTrack;
    m_nUsePolygon = other->m_nUsePolygon;
    m_AreaPolygon.Copy(&other->m_AreaPolygon, true);
}

bool CArcSet::IsSame(const CArcSet* other) const {
    if (other == nullptr) return false;
    // Bounds and pitches must match exactly; RANGE_TOLERANCE plays no part here.
    const double a[9] = {m_dStartX, m_dEndX,   m_dPitchX, m_dStartY, m_dEndY,
                         m_dPitchY, m_dStartR, m_dEndR,   m_dPitchR};
    const double b[9] = {other->m_dStartX, other->m_dEndX, other->m_dPitchX,
                         other->m_dStartY, other->m_dEndY, other->m_dPitchY,
                         other->m_dStartR, other->m_dEndR, other->m_dPitchR};
    for (int i = 0; i < 9; ++i) {
        if (a[i] != b[i]) return false;
    }
    if (m_Point1 != other->m_Point1 || m_Point2 != other->m_Point2) return false;
    if (m_nHalfMesh != other->m_nHalfMesh || m_nOuterTrack != other->m_nOuterTrack ||
        m_nUsePolygon != other->m_nUsePolygon) {
        return false;
    }
    return m_AreaPolygon.IsSame(&other->m_AreaPolygon, true);
}

// The base Draw and CreateCenterPoint do nothing. Every kind overrides Draw, and the four grid
// kinds route CreateCenterPoint to CreateGridCenterPoint.
void CArcSet::Draw(CViewInfo* /*view*/, CRefDraw* /*draw*/, int /*penStyle*/) const {}

void CArcSet::CreateCenterPoint(CDPoly* /*centres*/, CRepGridInfo* /*grid*/) const {}

bool CArcSet::IsGridDefined() const {
    for (double v : {m_dStartX, m_dEndX, m_dPitchX, m_dStartY, m_dEndY, m_dPitchY}) {
        if (!IsValidValue(v)) return false;
    }
    return true;
}

bool CArcSet::IsRangeDefined() const {
    return IsValidValue(m_dStartR) && IsValidValue(m_dEndR) && IsValidValue(m_dPitchR);
}

// Example: X from 0 to 10 with pitch 0 gives true; X from 5 to 5 with pitch 0 does not, and then
// only the Y axis decides.
bool CArcSet::IsGridPitchZero() const {
    // A single column or row needs no pitch.
    if (std::fabs(m_dStartX - m_dEndX) >= RANGE_TOLERANCE && std::fabs(m_dPitchX) < RANGE_TOLERANCE)
        return true;
    return std::fabs(m_dStartY - m_dEndY) >= RANGE_TOLERANCE && std::fabs(m_dPitchY) < RANGE_TOLERANCE;
}

bool CArcSet::IsValidOrder(const std::wstring& sideName, std::vector<std::wstring>* messages) const {
    std::vector<std::wstring> found;
    const int kind = WhatKind();
    // Kind 3 has no centre grid, so only the other four get the grid order and size checks.
    const bool grid = kind == KIND_RADIUS || kind == KIND_DEPTH || kind == KIND_PASS1 || kind == KIND_LINE;
    if (grid) {
        AddOrderMessages(m_dStartX, m_dEndX, m_dPitchX, true, L"円弧中心範囲 X座標", sideName, &found);
        AddOrderMessages(m_dStartY, m_dEndY, m_dPitchY, true, L"円弧中心範囲 Y座標", sideName, &found);
        const long long nx = GetArcAxisCount(m_dStartX, m_dEndX, m_dPitchX);
        const long long ny = GetArcAxisCount(m_dStartY, m_dEndY, m_dPitchY);
        // The counts are multiplied as long long, so two axes of up to ARC_MAX_STEPS each cannot
        // overflow int. For example, 2000 × 1000 = 2,000,000 is over the limit and adds a message.
        if (nx * ny > ARC_MAX_STEPS)
            found.push_back(L"「円弧すべり条件」の円弧中心の数が多すぎます。(" + sideName + L")");
    }
    if (kind == KIND_RADIUS || kind == KIND_PASS2) {
        AddOrderMessages(m_dStartR, m_dEndR, m_dPitchR, true, L"円弧半径の範囲", sideName, &found);
    } else if (kind == KIND_DEPTH) {
        AddOrderMessages(m_dStartR, m_dEndR, m_dPitchR, true, L"円弧深度の範囲", sideName, &found);
    } else if (kind == KIND_LINE) {
        // Kind 4 uses only its radius pitch, so only the sign is checked; with withEnds false the
        // undefined ends skip the order test.
        AddOrderMessages(UNDEF_VALUE, UNDEF_VALUE, m_dPitchR, false, L"円弧通過範囲の半径", sideName, &found);
    }
    // Two pass points in one place have no bisector to put the centres on.
    if (kind == KIND_PASS2 && m_Point1.IsValid() && m_Point2.IsValid() &&
        GetDistance(m_Point1, m_Point2) == 0.0)
        found.push_back(L"「円弧すべり条件」の通過点が同じ位置です。(" + sideName + L")");
    // messages may be null when only the verdict is wanted; otherwise the new messages go after
    // any already there.
    if (messages != nullptr) messages->insert(messages->end(), found.begin(), found.end());
    return found.empty();
}

bool CArcSetRadius::IsPitchZero() const {
    // Any near-zero pitch blocks the search, whether on a grid axis or on the radius or depth
    // range; CArcSetDepth and CArcSetLine follow the same rule.
    return IsGridPitchZero() || std::fabs(m_dPitchR) < RANGE_TOLERANCE;
}

bool CArcSetDepth::IsPitchZero() const {
    return IsGridPitchZero() || std::fabs(m_dPitchR) < RANGE_TOLERANCE;
}

bool CArcSetPass2::IsPitchZero() const {
    // Pass2 has no grid, so only its radius pitch counts.
    return std::fabs(m_dPitchR) < RANGE_TOLERANCE;
}

bool CArcSetLine::IsValid() const {
    // The radius range's start and end are not required, since this kind steps only by the pitch.
    return IsGridDefined() && m_Point1.IsValid() && m_Point2.IsValid() && IsValidValue(m_dPitchR);
}

bool CArcSetLine::IsPitchZero() const {
    return IsGridPitchZero() || std::fabs(m_dPitchR) < RANGE_TOLERANCE;
}

std::vector<double> GetArcRangeValues(double start, double end, double pitch) {
    std::vector<double> values;
    // A pitch that is not positive is refused here, whereas GetArcGridCount falls back to the raw
    // span.
    if (!IsFiniteValue(start) || !IsFiniteValue(end) || !IsFiniteValue(pitch) || !(pitch > 0.0) || IsReversed(start, end))
        return values;
    double v = start;
    // Example: 0 to 10 with pitch 4 gives 0, 4 and 8, then 12 is pulled back to 10. With 0 to 8
    // and pitch 4 the loop stops at 8, because 12 is not below 12 − 1e-9, so the end is not
    // repeated.
    while (v < end + pitch - 1e-9 && static_cast<int>(values.size()) < ARC_MAX_STEPS) {
        v = std::min(v, end);
        values.push_back(v);
        const double next = v + pitch;
        if (!(next > v)) break;  // a pitch too small to move the value
        v = next;
    }
    return values;
}

int GetArcGridCount(double start, double end, double pitch) {
    if (!IsFiniteValue(start) || !IsFiniteValue(end) || !IsFiniteValue(pitch) || IsReversed(start, end)) return 0;
    // With a pitch that is not positive, q is the raw span, so start 0, end 3 and pitch 0 count as
    // if the pitch were 1.
    const double q = pitch > 0.0 ? (end - start) / pitch : end - start;
    // The form of the grid builder, so that both count alike to the last bit.
    const double n = 1.0 - RoundPitchEps(-q - 0.5, 1.0);
    // Counts below 1 give one line, and larger ones are capped at ARC_MAX_STEPS before the int
    // cast.
    if (!(n >= 1.0)) return 1;
    if (n >= ARC_MAX_STEPS) return ARC_MAX_STEPS;
    return static_cast<int>(n);
}
