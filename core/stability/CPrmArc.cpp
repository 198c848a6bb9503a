/*
 * Keeps the three search-area packs of a case, indexed by side, with upstream as the fallback for
 * any side number that is not 1 or 2. Store and Load write a reserved int, then the upstream and
 * downstream packs, and the cover-soil pack only from version 28. Load reads into copies and
 * assigns them back afterwards, keeping each pack's own edit flag. Copy and IsSame cover only the
 * three packs, and the validity checks all go through GetAreaSet and the pack's chosen arc set.
 */
#include "core/stability/CPrmArc.h"

#include "platform/Archive.h"

namespace {
// Archives from this version carry the third, cover-soil area; Store and Load test it the same
// way, so the two must change together.
constexpr int VERSION_INTERNAL_AREA = 28;
// Below this version the cover-soil area's m_nInternal is cleared after reading, even when the
// area itself was read; for example, version 30 reads the area and still clears the field.
constexpr int VERSION_INTERNAL_MODE = 32;
}  // namespace

void CPrmArc::Init() {
    m_nReserved = 0;
    for (CArcPack& area : m_Area)
        area.Init();
    // Set after the loop, so the cover-soil area starts with m_nInternal 0 whatever the pack's own
    // Init leaves there.
    m_Area[SIDE_INTERNAL].m_nInternal = 0;
    m_bStageOpen = false;
    m_bBentoniteMode = false;
    m_bShowInternalArc = false;
    m_bShowInternalCheck = false;
    m_MarkPoint.Init();
}

void CPrmArc::Store(CArchive& ar, int version, int reserved) const {
    ar << int32_t(reserved);
    m_Area[SIDE_UPPER].Store(ar, version);
    m_Area[SIDE_LOWER].Store(ar, version);
    if (version >= VERSION_INTERNAL_AREA) m_Area[SIDE_INTERNAL].Store(ar, version);
}

void CPrmArc::Load(CArchive& ar, int version, int* reservedOut) {
    // Read into copies so that a damaged archive leaves the record as it was.
    CArcPack read[SIDE_COUNT] = {m_Area[0], m_Area[1], m_Area[2]};
    int32_t reserved = 0;
    ar >> reserved;
    read[SIDE_UPPER].Load(ar, version);
    read[SIDE_LOWER].Load(ar, version);
    if (version >= VERSION_INTERNAL_AREA) read[SIDE_INTERNAL].Load(ar, version);
    if (version < VERSION_INTERNAL_MODE) read[SIDE_INTERNAL].m_nInternal = 0;
    if (reservedOut != nullptr) *reservedOut = reserved;
    // Each pack's m_bModify survives the assignment, so the edit state never comes from the
    // archive.
    for (int i = 0; i < SIDE_COUNT; ++i) {
        const bool modify = m_Area[i].m_bModify;
        m_Area[i] = read[i];
        m_Area[i].m_bModify = modify;
    }
}

// Uses per-pack Copy, leaving this record's flag, reserved int, display switches and mark point as
// they are.
void CPrmArc::Copy(const CPrmArc* other) {
    if (other == nullptr || other == this) return;
    for (int i = 0; i < SIDE_COUNT; ++i)
        m_Area[i].Copy(&other->m_Area[i]);
}

// Only the three areas are compared, so the flags, display switches and mark point never make two
// records differ.
bool CPrmArc::IsSame(const CPrmArc* other) const {
    if (other == nullptr) return false;
    for (int i = 0; i < SIDE_COUNT; ++i) {
        if (!m_Area[i].IsSame(&other->m_Area[i])) return false;
    }
    return true;
}

CArcPack* CPrmArc::GetAreaSet(int side) {
    // Delegates to the const overload, so both share one side mapping.
    return const_cast<CArcPack*>(static_cast<const CPrmArc*>(this)->GetAreaSet(side));
}

const CArcPack* CPrmArc::GetAreaSet(int side) const {
    // Any other side, negative or too large, falls back to upstream, so the index stays in bounds;
    // side 5, for example, returns the upstream area.
    if (side == SIDE_LOWER || side == SIDE_INTERNAL) return &m_Area[side];
    return &m_Area[SIDE_UPPER];
}

bool CPrmArc::IsValidSide(int side) const {
    const CArcPack* area = GetAreaSet(side);
    const CArcSet* set = area->GetChoiceArc();
    // A pack with no chosen set counts as invalid.
    return area->IsValid() && set != nullptr && set->IsValid();
}

bool CPrmArc::IsValid() const {
    for (const CArcPack& area : m_Area) {
        if (!area.IsValid()) return false;
    }
    // The cover-soil area's own validity counts here, but its chosen set is checked only by
    // IsValidInternal.
    return IsValidSide(SIDE_UPPER) && IsValidSide(SIDE_LOWER);
}

bool CPrmArc::IsValidPitch(int side) const {
    if (side < SIDE_UPPER || side > SIDE_INTERNAL) return true;
    const CArcSet* set = GetAreaSet(side)->GetChoiceArc();
    // A kind outside 0 to 4, as only a damaged document holds, has nothing to search.
    return set != nullptr && !set->IsPitchZero();
}

bool CPrmArc::IsValidOrder(int side, std::vector<std::wstring>* messages) const {
    const CArcSet* set = GetAreaSet(side)->GetChoiceArc();
    // With no chosen set there is nothing to order, so the side passes and no message is added.
    if (set == nullptr) return true;
    return set->IsValidOrder(GetSideName(side), messages);
}

std::wstring CPrmArc::GetSideName(int side) {
    switch (side) {
        case SIDE_LOWER:
            return L"下流側";
        case SIDE_INTERNAL:
            return L"ベントナイトシート";
        default:
            return L"上流側";
    }
}
