/*
 * Keeps, serializes, copies and compares one slope side's circle-search area. The five circle sets
 * are reached through GetArcSet in kind order 0 to 4, which is also their order in the stream, so
 * Store, Load, Copy and IsSame stay in step. Load reads into a copy and maps older versions onto
 * the current fields before assigning. The custom line and the edit flag are never written to the
 * archive.
 */
#include "core/stability/CArcPack.h"

#include "core/geometry/CDLine.h"
#include "core/model/CSpBlock.h"
#include "platform/Archive.h"

namespace {
// Document versions that changed the stored form.
constexpr int VERSION_CHOICE_KIND = 5;
constexpr int VERSION_LINES_KEPT = 20;
constexpr int VERSION_POLYLINES = 25;
constexpr int VERSION_INTERNAL = 32;

// Each line becomes a polyline of its two ends.
void LinesToPolylines(const CDLineArray& lines, CDPolyArray& polys) {
    // Appends to polys without clearing them; each vertex gets flag 0.
    for (int i = 0; i < lines.GetSize(); ++i) {
        const CDLine line = lines.GetLine(i);
        const CDPoint start = line.GetStartPoint();
        const CDPoint end = line.GetEndPoint();
        CDPoly* poly = polys.AddNew();
        poly->AddNew(start.x, start.y, 0);
        poly->AddNew(end.x, end.y, 0);
    }
}

bool AllVerticesDefined(const CDPolyArray& polys) {
    for (int i = 0; i < polys.GetSize(); ++i) {
        const CDPoly* poly = polys.GetAt(i);
        // Null entries are skipped, so an empty array or one holding only nulls counts as defined.
        if (poly == nullptr) continue;
        for (int k = 0; k < poly->GetSize(); ++k) {
            if (!poly->GetPoint(k).IsValid()) return false;
        }
    }
    return true;
}
}  // namespace

void CArcPack::Init() {
    m_nChoiceKind = 0;
    m_SetRadius.Init();
    m_SetDepth.Init();
    m_SetPass1.Init();
    m_SetPass2.Init();
    m_SetLine.Init();
    m_PassLines.Init();
    m_NotPassLines.Init();
    // These defaults are also what Load gives documents older than the modes and the internal
    // flag: pass mode 1, not-pass mode 0, internal 1.
    m_nPassMode = 1;
    m_nNotPassMode = 0;
    m_NotPassPolygons.clear();
    m_nRangeX = 0;
    m_nRangeY = 0;
    m_dLowerX = m_dUpperX = m_dLowerY = m_dUpperY = UNDEF_VALUE;
    m_nInternal = 1;
    m_CustomLine.Init();
}

void CArcPack::Store(CArchive& ar, int version) const {
    if (version >= VERSION_CHOICE_KIND) ar << int32_t(m_nChoiceKind);
    for (int kind = 0; kind < CArcSet::KIND_COUNT; ++kind)
        GetArcSet(kind)->Store(ar, version);
    if (version < VERSION_POLYLINES) {
        // At these versions two int32 zeros are written where the older layout holds its two line
        // lists. The polylines and their modes are therefore not kept when saving to such a
        // version.
        ar << int32_t(0) << int32_t(0);  // two empty line lists
    } else {
        m_PassLines.Store(ar);
        m_NotPassLines.Store(ar);
        ar << int32_t(m_nPassMode) << int32_t(m_nNotPassMode);
    }
    ar << int32_t(m_NotPassPolygons.size());
    for (const std::wstring& id : m_NotPassPolygons)
        ar << id;
    ar << int32_t(m_nRangeX) << int32_t(m_nRangeY);
    ar << m_dLowerX << m_dUpperX << m_dLowerY << m_dUpperY;
    if (version >= VERSION_INTERNAL) ar << int32_t(m_nInternal);
}

void CArcPack::Load(CArchive& ar, int version) {
    // Read into a copy so that a damaged archive leaves the area as it was.
    CArcPack read(*this);
    if (version >= VERSION_CHOICE_KIND) {
        int32_t kind = 0;
        ar >> kind;
        // The kind indexes the five sets; any other value is damage, not a choice.
        if (kind < 0 || kind >= CArcSet::KIND_COUNT)
            throw CArchiveException(CArchiveException::BadFormat, "circle-set kind");
        read.m_nChoiceKind = kind;
    }
    for (int kind = 0; kind < CArcSet::KIND_COUNT; ++kind)
        read.GetArcSet(kind)->Load(ar, version);
    if (version < VERSION_POLYLINES) {
        CDLineArray pass;
        CDLineArray notPass;
        // Both lists are read at every version below 25 so that the stream stays aligned, even
        // when they are then dropped.
        pass.Load(ar);
        notPass.Load(ar);
        // Below 20 the lines replace the pass and not-pass polylines. From 20 to 24, read keeps
        // this area's current polylines and modes, since it started as a copy of this area.
        if (version < VERSION_LINES_KEPT) {
            read.m_PassLines.Init();
            read.m_NotPassLines.Init();
            LinesToPolylines(pass, read.m_PassLines);
            LinesToPolylines(notPass, read.m_NotPassLines);
            read.m_nPassMode = 1;
            read.m_nNotPassMode = 0;
        }
    } else {
        read.m_PassLines.Load(ar);
        read.m_NotPassLines.Load(ar);
        int32_t passMode = 0, notPassMode = 0;
        ar >> passMode >> notPassMode;
        read.m_nPassMode = passMode;
        read.m_nNotPassMode = notPassMode;
    }
    int32_t count = 0;
    ar >> count;
    ar.CheckCount(count, 1);  // the shortest stored text is one byte
    // read holds this area's list from the copy, so it is emptied before the stored identifiers
    // are appended.
    read.m_NotPassPolygons.clear();
    for (int32_t i = 0; i < count; ++i) {
        std::wstring id;
        ar >> id;
        read.m_NotPassPolygons.push_back(id);
    }
    int32_t rangeX = 0, rangeY = 0;
    ar >> rangeX >> rangeY;
    read.m_nRangeX = rangeX;
    read.m_nRangeY = rangeY;
    ar >> read.m_dLowerX >> read.m_dUpperX >> read.m_dLowerY >> read.m_dUpperY;
    if (version >= VERSION_INTERNAL) {
        int32_t internal = 1;
        ar >> internal;
        read.m_nInternal = internal;
    } else {
        // Documents before version 32 get 1, which IsInternalMode reads as not internal.
        read.m_nInternal = 1;
    }
    // The edit flag is not part of the stored data, so it is kept around the assignment.
    const bool modify = m_bModify;
    *this = read;
    m_bModify = modify;
}

void CArcPack::Copy(const CArcPack* other) {
    // Null and self are no-ops; every field but the edit flag is copied, the custom line included.
    if (other == nullptr || other == this) return;
    m_nChoiceKind = other->m_nChoiceKind;
    for (int kind = 0; kind < CArcSet::KIND_COUNT; ++kind)
        GetArcSet(kind)->Copy(other->GetArcSet(kind));
    m_nRangeX = other->m_nRangeX;
    m_nRangeY = other->m_nRangeY;
    m_dLowerX = other->m_dLowerX;
    m_dUpperX = other->m_dUpperX;
    m_dLowerY = other->m_dLowerY;
    m_dUpperY = other->m_dUpperY;
    m_nInternal = other->m_nInternal;
    m_NotPassPolygons = other->m_NotPassPolygons;
    m_PassLines.Copy(&other->m_PassLines);
    m_NotPassLines.Copy(&other->m_NotPassLines);
    m_nPassMode = other->m_nPassMode;
    m_nNotPassMode = other->m_nNotPassMode;
    m_CustomLine.Copy(&other->m_CustomLine, true);
}

bool CArcPack::IsSame(const CArcPack* other) const {
    // Two areas that differ only in the custom line or the edit flag compare equal. Identifiers
    // must match in the same order, and doubles must match exactly, with no tolerance.
    if (other == nullptr) return false;
    if (m_nChoiceKind != other->m_nChoiceKind) return false;
    for (int kind = 0; kind < CArcSet::KIND_COUNT; ++kind) {
        if (!GetArcSet(kind)->IsSame(other->GetArcSet(kind))) return false;
    }
    if (m_nRangeX != other->m_nRangeX || m_nRangeY != other->m_nRangeY) return false;
    if (m_dLowerX != other->m_dLowerX || m_dUpperX != other->m_dUpperX || m_dLowerY != other->m_dLowerY ||
        m_dUpperY != other->m_dUpperY) {
        return false;
    }
    if (m_nInternal != other->m_nInternal) return false;
    if (m_NotPassPolygons != other->m_NotPassPolygons) return false;
    if (!m_PassLines.IsSame(&other->m_PassLines) || !m_NotPassLines.IsSame(&other->m_NotPassLines))
        return false;
    return m_nPassMode == other->m_nPassMode && m_nNotPassMode == other->m_nNotPassMode;
}

bool CArcPack::IsValid() const {
    return AllVerticesDefined(m_PassLines) && AllVerticesDefined(m_NotPassLines);
}

CArcSet* CArcPack::GetArcSet(int kind) {
    // Reuses the const overload and casts constness away, so that the kind-to-member mapping lives
    // in one switch.
    return const_cast<CArcSet*>(static_cast<const CArcPack*>(this)->GetArcSet(kind));
}

const CArcSet* CArcPack::GetArcSet(int kind) const {
    // Kinds 0 to 4 map to the five members in stream order; Store, Load, Copy and IsSame loop only
    // over 0 to KIND_COUNT − 1, so they never get null.
    switch (kind) {
        case CArcSet::KIND_RADIUS:
            return &m_SetRadius;
        case CArcSet::KIND_DEPTH:
            return &m_SetDepth;
        case CArcSet::KIND_PASS1:
            return &m_SetPass1;
        case CArcSet::KIND_PASS2:
            return &m_SetPass2;
        case CArcSet::KIND_LINE:
            return &m_SetLine;
        default:
            return nullptr;
    }
}

bool CArcPack::IsExistNotpassPolygon(const std::wstring& id) const {
    for (const std::wstring& listed : m_NotPassPolygons) {
        // An exact, case-sensitive comparison of whole identifiers.
        if (listed == id) return true;
    }
    return false;
}

void CArcPack::MakeRealListNotPassPolygons(const CSpBlockArray& blocks,
                                           std::vector<std::wstring>& out) const {
    out.clear();
    for (const std::wstring& id : m_NotPassPolygons) {
        // Example: a list A, B, C whose blocks hold only A and C gives out = A, C. out is cleared
        // first, so whatever it held is gone.
        if (blocks.IsExistSameID(id)) out.push_back(id);
    }
}
