/*
 * Lays geotextile sheets along the slope line of each area and keeps their distances, spacings,
 * start points and end points consistent after edits. Each area measures a sheet's distance
 * vertically from its reference end, top or bottom. LevelAt turns that distance into an elevation,
 * and the slope line gives the x for it. CreateGeotextData builds whole layouts from the first
 * distance, the pitch and the count. RemakeGeotextHaiti, AddGeotext and DeleteGeotext change
 * single sheets, and each ends with CalcTateKankaku so that the spacings and the first distance
 * follow the sheet list. Store and Load must keep the same field order.
 */
#include "core/stability/CGeotextHaitiArea.h"

#include <utility>

#include "platform/Archive.h"
#include "platform/IndexError.h"

namespace {
// Two end points, three ints, three reals, an empty sheet list and an empty slope line.
constexpr size_t kMinAreaBytes = 2 * 20 + 3 * 4 + 3 * 8 + 4 + 20;

// The elevation at a distance from the area's reference end: up from the lowest vertex of the
// slope line when measured from the bottom, down from the highest otherwise.
double LevelAt(const CGeotextHaitiArea& area, double distance) {
    if (!IsValidValue(distance)) return UNDEF_VALUE;
    // Example: a lowest vertex at y = 10 and a distance of 2.5 give 12.5 when measured from the
    // bottom; a highest vertex at y = 20 gives 17.5 when measured from the top.
    if (area.m_nDirection == CGeotextHaitiArea::DIRECTION_BOTTOM) {
        const CDPoint bottom = area.m_SlopeLine.Bottom();
        return bottom.IsValid() ? bottom.y + distance : UNDEF_VALUE;
    }
    const CDPoint top = area.m_SlopeLine.Top();
    return top.IsValid() ? top.y - distance : UNDEF_VALUE;
}

// The spacing is undefined unless both distances are defined.
double SpacingOf(double a, double b) {
    return IsValidValue(a) && IsValidValue(b) ? a - b : UNDEF_VALUE;
}
}  // namespace

// ---- CGeotextHaitiArea ----

void CGeotextHaitiArea::Init() {
    // The slope line is moved out and back around the reset, so it survives while every other
    // field, the sheets included, returns to its default.
    CDPoly line = std::move(m_SlopeLine);
    *this = CGeotextHaitiArea();
    m_SlopeLine = std::move(line);
}

void CGeotextHaitiArea::CopySub1(const CGeotextHaitiArea* other) {
    // A null or self source changes nothing, and the sheets are left as they were.
    if (other == nullptr || other == this) return;
    m_TopPoint = other->m_TopPoint;
    m_BottomPoint = other->m_BottomPoint;
    m_nLineKind = other->m_nLineKind;
    m_nDirection = other->m_nDirection;
    m_nCount = other->m_nCount;
    m_dFirst = other->m_dFirst;
    m_dPitch = other->m_dPitch;
    m_dSlopeLength = other->m_dSlopeLength;
    m_SlopeLine.Copy(&other->m_SlopeLine);
}

void CGeotextHaitiArea::Copy(const CGeotextHaitiArea* other) {
    if (other == nullptr || other == this) return;
    CopySub1(other);
    m_Geotexts.Copy(&other->m_Geotexts);
}

// Order: the two end points, then line kind, direction and count as 32-bit ints, then first, pitch
// and slope length, then the sheets, then the slope line; Load reads in the same order.
void CGeotextHaitiArea::Store(CArchive& ar, int version) const {
    m_TopPoint.Store(ar);
    m_BottomPoint.Store(ar);
    ar << static_cast<int32_t>(m_nLineKind) << static_cast<int32_t>(m_nDirection)
       << static_cast<int32_t>(m_nCount);
    ar << m_dFirst << m_dPitch << m_dSlopeLength;
    m_Geotexts.Store(ar, version);
    m_SlopeLine.Store(ar);
}

void CGeotextHaitiArea::Load(CArchive& ar, int version) {
    // Everything is read into a scratch area and moved in only at the end, so a read that raises
    // part way leaves this area untouched.
    CGeotextHaitiArea read;
    int32_t kind = 0, direction = 0, count = 0;
    read.m_TopPoint.Load(ar);
    read.m_BottomPoint.Load(ar);
    ar >> kind >> direction >> count;
    ar >> read.m_dFirst >> read.m_dPitch >> read.m_dSlopeLength;
    read.m_Geotexts.Load(ar, version);
    read.m_SlopeLine.Load(ar);
    read.m_nLineKind = kind;
    read.m_nDirection = direction;
    read.m_nCount = count;
    *this = std::move(read);
}

bool CGeotextHaitiArea::IsSame(const CGeotextHaitiArea* other) const {
    if (other == nullptr) return false;
    // Reals are compared exactly, with no tolerance.
    return m_TopPoint == other->m_TopPoint && m_BottomPoint == other->m_BottomPoint &&
           m_nLineKind == other->m_nLineKind && m_nDirection == other->m_nDirection &&
           m_nCount == other->m_nCount && m_dFirst == other->m_dFirst && m_dPitch == other->m_dPitch &&
           m_dSlopeLength == other->m_dSlopeLength;
}

bool CGeotextHaitiArea::IsValid() const {
    // A fresh area fails here because its count starts at -1, and the slope length must be
    // strictly positive.
    return m_TopPoint.IsValid() && m_BottomPoint.IsValid() && m_nCount >= 0 && IsValidValue(m_dFirst) &&
           IsValidValue(m_dPitch) && IsValidValue(m_dSlopeLength) && m_dSlopeLength > 0.0;
}

bool CGeotextHaitiArea::IsSameHaiti(const CGeotextHaitiArea* other) const {
    if (other == nullptr || other->m_Geotexts.GetSize() != m_Geotexts.GetSize()) return false;
    // Sheets are matched by list position, so the same points in another order count as different.
    for (int i = 0; i < m_Geotexts.GetSize(); ++i)
        if (m_Geotexts.GetAt(i)->m_StartPoint != other->m_Geotexts.GetAt(i)->m_StartPoint) return false;
    return true;
}

void CGeotextHaitiArea::CalcTateKankaku() {
    // The list runs from the highest sheet to the lowest, so the walk starts at the reference end:
    // from the last entry for the bottom direction, from the first for the top. Each spacing is
    // the sheet's distance minus that of the neighbour nearer the reference end, which is already
    // rounded by then. The sheet nearest the end has no spacing. Example, bottom: distances 5.004,
    // 3 and 1 round to 5, 3 and 1, giving spacings 2, 2 and undefined, and a first distance of 1.
    const int n = m_Geotexts.GetSize();
    double firstMet = UNDEF_VALUE;
    auto round = [&](CGeotext* s) {
        s->m_dDistance = RoundPitch(s->m_dDistance, 0.01);  // 0 and undefined pass unchanged
        if (!IsValidValue(firstMet) && IsValidValue(s->m_dDistance)) firstMet = s->m_dDistance;
    };
    if (m_nDirection == DIRECTION_BOTTOM) {
        for (int i = n - 1; i >= 0; --i) {
            CGeotext* s = m_Geotexts.GetAt(i);
            round(s);
            s->m_dSpacing =
                i == n - 1 ? UNDEF_VALUE : SpacingOf(s->m_dDistance, m_Geotexts.GetAt(i + 1)->m_dDistance);
        }
    } else if (m_nDirection == DIRECTION_TOP) {
        for (int i = 0; i < n; ++i) {
            CGeotext* s = m_Geotexts.GetAt(i);
            round(s);
            s->m_dSpacing =
                i == 0 ? UNDEF_VALUE : SpacingOf(s->m_dDistance, m_Geotexts.GetAt(i - 1)->m_dDistance);
        }
    } else {
        // Any other direction leaves distances, spacings and the first distance untouched.
        return;
    }
    // The first distance becomes the first defined distance met from the reference end; if there
    // is none, it keeps its old value.
    if (n > 0 && IsValidValue(firstMet)) m_dFirst = firstMet;
}

// ---- CGeotextHaitiAreaArray ----

CGeotextHaitiArea* CGeotextHaitiAreaArray::GetAt(int i) {
    return CheckedAt(m_items, i).get();
}

const CGeotextHaitiArea* CGeotextHaitiAreaArray::GetAt(int i) const {
    return CheckedAt(m_items, i).get();
}

// Unlike GetAt, an index outside the list answers null instead of raising.
CGeotextHaitiArea* CGeotextHaitiAreaArray::Area(int area) {
    if (area < 0 || area >= GetSize()) return nullptr;
    return m_items[static_cast<size_t>(area)].get();
}

void CGeotextHaitiAreaArray::Store(CArchive& ar, int version) const {
    ar << static_cast<int32_t>(m_items.size());
    for (const auto& a : m_items)
        a->Store(ar, version);
}

void CGeotextHaitiAreaArray::Load(CArchive& ar, int version) {
    int32_t count = 0;
    ar >> count;
    // The count is checked with CheckCount against the smallest record an area can take before any
    // space is reserved for it.
    ar.CheckCount(count, kMinAreaBytes);
    std::vector<ListPtr<CGeotextHaitiArea>> read;
    read.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        auto area = MakeListPtr(new CGeotextHaitiArea, true);
        area->Load(ar, version);
        read.push_back(std::move(area));
    }
    // The new areas replace the old ones only once all have loaded, so a failure part way keeps
    // the old list.
    m_items = std::move(read);
}

void CGeotextHaitiAreaArray::Copy(const CGeotextHaitiAreaArray* other) {
    if (other == this) return;
    // The list is emptied first, so a null source leaves it empty; copying the list onto itself
    // does nothing.
    Init();
    if (other == nullptr) return;
    for (const auto& a : other->m_items) {
        auto copy = MakeListPtr(new CGeotextHaitiArea, true);
        copy->Copy(a.get());
        m_items.push_back(std::move(copy));
    }
}

bool CGeotextHaitiAreaArray::IsSame(const CGeotextHaitiAreaArray* other) const {
    if (other == nullptr || other->m_items.size() != m_items.size()) return false;
    for (size_t i = 0; i < m_items.size(); ++i)
        if (!m_items[i]->IsSame(other->m_items[i].get())) return false;
    return true;
}

void CGeotextHaitiAreaArray::ResetSize(int n, int lineKind) {
    // A negative size counts as zero; new areas get only the line kind, and every other field
    // keeps its default.
    if (n < 0) n = 0;
    while (GetSize() > n)
        m_items.pop_back();
    while (GetSize() < n) {
        auto area = MakeListPtr(new CGeotextHaitiArea, true);
        area->m_nLineKind = lineKind;
        m_items.push_back(std::move(area));
    }
}

void CGeotextHaitiAreaArray::CreateGeotextData() {
    for (int k = 0; k < GetSize(); ++k) {
        CGeotextHaitiArea& area = *m_items[static_cast<size_t>(k)];
        // Areas with fewer than two vertices keep their existing sheets.
        if (area.m_SlopeLine.GetSize() < 2) continue;
        area.ClearGeotextData();
        for (int j = 0; j < area.m_nCount; ++j) {
            // Distances run first, first + pitch, and so on: first 1, pitch 2 and count 3 give 1,
            // 3 and 5. A count of -1 lays nothing. Negative distances are skipped, as are
            // distances whose elevation or x comes out undefined, so the list can end up shorter
            // than the count, which is left as it was.
            const double a = j * area.m_dPitch + area.m_dFirst;
            if (a < 0.0) continue;
            const double y = LevelAt(area, a);
            const double x = area.m_SlopeLine.GetX(y);
            if (!IsValidValue(x) || !IsValidValue(y)) continue;
            auto* sheet = new CGeotext;
            sheet->m_StartPoint = CDPoint(x, y, 0);
            sheet->m_nArea = k;
            sheet->m_nDirection = area.m_nDirection;
            sheet->m_dDistance = a;
            // Either way the list runs from the highest sheet to the lowest.
            if (area.m_nDirection == CGeotextHaitiArea::DIRECTION_BOTTOM)
                area.m_Geotexts.InsertAt(0, sheet);
            else
                area.m_Geotexts.Add(sheet);
        }
        // Rounds the new distances and fills in the spacings and the first distance.
        area.CalcTateKankaku();
    }
}

void CGeotextHaitiAreaArray::RemakeGeotextBuild(int index, CGeotext* sheet) {
    CGeotextHaitiArea* area = Area(index);
    // A sheet that is not in that area's list is left unchanged, end point included.
    if (area == nullptr || area->m_Geotexts.Find(sheet) < 0) return;
    // The end point is cleared first, so an undefined length or start point leaves the sheet with
    // no end point.
    sheet->m_EndPoint = CDPoint();
    if (!IsValidValue(sheet->m_dLength) || !sheet->m_StartPoint.IsValid()) return;
    // The sheet runs horizontally toward the rising side of the slope: a start of (10, 5) and a
    // length of 4 on a slope rising to the right end at (14, 5).
    const double dx = area->m_SlopeLine.IsRightUpper() ? sheet->m_dLength : -sheet->m_dLength;
    sheet->m_EndPoint = CDPoint(sheet->m_StartPoint.x + dx, sheet->m_StartPoint.y, 0);
}

void CGeotextHaitiAreaArray::RemakeGeotextHaiti(int index, CGeotext* sheet, int field) {
    CGeotextHaitiArea* area = Area(index);
    if (area == nullptr || area->m_Geotexts.GetSize() == 0 || area->m_Geotexts.Find(sheet) < 0) return;
    const CDPoly& line = area->m_SlopeLine;

    // Sets the start point from the distance; when the sheet cannot be placed, the distance and
    // spacing become undefined. The spacings of the whole area, then the end point, are recomputed
    // after it.
    auto placeAtDistance = [&] {
        const double y = LevelAt(*area, sheet->m_dDistance);
        const double x = line.GetX(y);
        if (!IsValidValue(x) || !IsValidValue(y)) {
            sheet->m_dDistance = UNDEF_VALUE;
            sheet->m_dSpacing = UNDEF_VALUE;
        }
        sheet->m_StartPoint = CDPoint(x, y, 0);
        area->CalcTateKankaku();
        RemakeGeotextBuild(index, sheet);
    };

    if (field == CGeotextHaitiArea::EDIT_DISTANCE) {
        placeAtDistance();
        return;
    }
    if (field != CGeotextHaitiArea::EDIT_X && field != CGeotextHaitiArea::EDIT_Y) {
        RemakeGeotextBuild(index, sheet);
        return;
    }
    double x = sheet->m_StartPoint.x;
    double y = sheet->m_StartPoint.y;
    // The edited coordinate stays, and the other one is read off the slope line.
    if (field == CGeotextHaitiArea::EDIT_X)
        y = line.GetY(x);
    else
        x = line.GetX(y);
    if (IsValidValue(x) && IsValidValue(y)) {
        // The height of the slope between the point and the line's start (the top end).
        CDPoly part;
        line.CutPoly(CDPoint(x, y), line.GetStartPoint(), &part);
        const double h = part.GetHeight();
        if (IsValidValue(h)) {
            sheet->m_dDistance =
                area->m_nDirection == CGeotextHaitiArea::DIRECTION_TOP ? h : line.GetHeight() - h;
            placeAtDistance();
            return;
        }
    }
    // A point off the line, or a height that cannot be measured, clears the sheet's distance,
    // spacing and start point; the end point is then cleared as well.
    sheet->m_dDistance = UNDEF_VALUE;
    sheet->m_dSpacing = UNDEF_VALUE;
    sheet->m_StartPoint = CDPoint();
    area->CalcTateKankaku();
    RemakeGeotextBuild(index, sheet);
}

CGeotext* CGeotextHaitiAreaArray::AddGeotext(int index, int position) {
    CGeotextHaitiArea* area = Area(index);
    if (area == nullptr) return nullptr;
    auto* sheet = new CGeotext;
    sheet->m_nArea = index;
    sheet->m_nDirection = area->m_nDirection;
    // A negative position inserts at the front. The spacings are recomputed at once, and then the
    // count is set to the list size.
    area->m_Geotexts.InsertAt(position < 0 ? 0 : position, sheet);
    area->CalcTateKankaku();
    area->m_nCount = area->m_Geotexts.GetSize();
    return sheet;
}

void CGeotextHaitiAreaArray::DeleteGeotext(int index, CGeotext* sheet) {
    CGeotextHaitiArea* area = Area(index);
    if (area == nullptr) return;
    // A sheet that is not in the area changes nothing.
    const int at = area->m_Geotexts.Find(sheet);
    if (at < 0) return;
    area->m_Geotexts.RemoveAt(at);
    area->CalcTateKankaku();
    area->m_nCount = area->m_Geotexts.GetSize();
}

void CGeotextHaitiAreaArray::GetArrayYorder(std::vector<CGeotextHaitiArea*>* out, bool descending) const {
    if (out == nullptr) return;
    out->clear();
    for (const auto& a : m_items)
        out->push_back(a.get());
    // An exchange sort: equal elevations end where this procedure leaves them.
    std::vector<CGeotextHaitiArea*>& v = *out;
    // For each position, any later entry with a higher top (when descending) or a lower top
    // (otherwise) is swapped into it, so each position ends with the extreme of the entries not
    // yet placed.
    for (size_t i = 0; i < v.size(); ++i) {
        for (size_t j = i + 1; j < v.size(); ++j) {
            const double yi = v[i]->m_TopPoint.y, yj = v[j]->m_TopPoint.y;
            if (descending ? yj > yi : yj < yi) std::swap(v[i], v[j]);
        }
    }
}

int CGeotextHaitiAreaArray::GetFullAreaGeotext(CGeotextArray* out) const {
    if (out == nullptr) return 0;
    // The output only refers to the areas' sheets and does not own them. It is not emptied first,
    // so the returned size includes anything it already held.
    out->SetOwning(false);
    std::vector<CGeotextHaitiArea*> order;
    GetArrayYorder(&order, true);
    for (CGeotextHaitiArea* area : order)
        for (int i = 0; i < area->m_Geotexts.GetSize(); ++i)
            out->Add(area->m_Geotexts.GetAt(i));
    return out->GetSize();
}
