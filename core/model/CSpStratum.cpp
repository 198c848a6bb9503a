/*
 * Stores, loads, copies and compares stratum boundary lines with their names. The list owns each
 * stratum through a unique_ptr. Every stratum is stored as its line record followed by its name,
 * and the version is ignored. The list converts to a plain polyline array and back again, and the
 * way back generates the names.
 */
#include "core/model/CSpStratum.h"

#include <algorithm>

#include "core/geometry/CDPolyArray.h"
#include "platform/Archive.h"
#include "platform/IndexError.h"

namespace {
// A stored stratum holds at least an empty line record (20 bytes) and a text length.
constexpr size_t MIN_STRATUM_BYTES = 21;
}  // namespace

void CSpStratum::Init() {
    m_line.Init();
    m_name.clear();
}

void CSpStratum::Store(CArchive& ar, int /*version*/) const {
    m_line.Store(ar);
    ar << m_name;
}

void CSpStratum::Load(CArchive& ar, int /*version*/) {
    m_line.Init();
    m_line.Load(ar);
    ar >> m_name;
}

void CSpStratum::Copy(const CSpStratum* other) {
    if (other == nullptr || other == this) return;
    m_line.Copy(&other->m_line, true);
    m_name = other->m_name;
}

bool CSpStratum::IsSame(const CSpStratum* other) const {
    return other != nullptr && m_line.IsSame(&other->m_line, true) && m_name == other->m_name;
}

CSpStratum* CSpStratumArray::GetAt(int i) {
    return CheckedAt(m_strata, i).get();
}
const CSpStratum* CSpStratumArray::GetAt(int i) const {
    return CheckedAt(m_strata, i).get();
}

void CSpStratumArray::Store(CArchive& ar, int version) const {
    ar << static_cast<int32_t>(m_strata.size());
    for (const auto& s : m_strata)
        s->Store(ar, version);
}

void CSpStratumArray::Load(CArchive& ar, int version) {
    int32_t count = 0;
    ar >> count;
    // The count is checked against the smallest stored stratum before any stratum is read.
    ar.CheckCount(count, MIN_STRATUM_BYTES);
    // Read aside first: a damaged record leaves the list as it was.
    std::vector<std::unique_ptr<CSpStratum>> read;
    for (int32_t i = 0; i < count; ++i) {
        auto s = std::make_unique<CSpStratum>();
        s->Load(ar, version);
        read.push_back(std::move(s));
    }
    for (auto& s : read)
        m_strata.push_back(std::move(s));
}

// Returning before Init matters for a self-copy, because Init would otherwise clear the source. A
// null source leaves the list empty.
void CSpStratumArray::Copy(const CSpStratumArray* other) {
    if (other == this) return;
    Init();
    if (other == nullptr) return;
    for (const auto& s : other->m_strata) {
        auto c = std::make_unique<CSpStratum>();
        c->Copy(s.get());
        m_strata.push_back(std::move(c));
    }
}

bool CSpStratumArray::IsSame(const CSpStratumArray* other) const {
    // Lists compare element by element by index, so the same strata in a different order count as
    // different.
    if (other == nullptr || other->m_strata.size() != m_strata.size()) return false;
    for (size_t i = 0; i < m_strata.size(); ++i) {
        if (!m_strata[i]->IsSame(other->m_strata[i].get())) return false;
    }
    return true;
}

bool CSpStratumArray::IsValid() const {
    for (const auto& s : m_strata) {
        if (!s->IsValid()) return false;
    }
    return true;
}

// Names are not checked for duplicates here; callers test them with IsNameDuplication.
CSpStratum* CSpStratumArray::AddNew(const CDPoly* line, const std::wstring& name) {
    auto s = std::make_unique<CSpStratum>();
    if (line != nullptr) s->m_line.Copy(line, true);
    s->m_name = name;
    m_strata.push_back(std::move(s));
    return m_strata.back().get();
}

// Deleting index 2 of three strata returns 1, and deleting index 0 returns 0. A bad index leaves
// the list unchanged.
int CSpStratumArray::Delete(int index) {
    if (index < 0 || index >= GetSize()) return -1;
    m_strata.erase(m_strata.begin() + index);
    if (m_strata.empty()) return -1;
    return std::min(index, GetSize() - 1);
}

void CSpStratumArray::ConvertPolyArray(CDPolyArray* out) const {
    if (out == nullptr) return;
    out->Init();
    for (const auto& s : m_strata)
        out->AddNew(&s->m_line);
}

// The whole list is replaced, so any names it held before are lost.
void CSpStratumArray::ConvertStratumArray(const CDPolyArray* lines) {
    Init();
    if (lines == nullptr) return;
    for (int i = 0; i < lines->GetSize(); ++i) {
        const CDPoly* line = lines->GetAt(i);
        // The numbering starts at 1, so the line at index 0 gets the name ending in 1.
        AddNew(line, L"境界線 " + std::to_wstring(i + 1));
    }
}

// The comparison is exact and case-sensitive.
bool CSpStratumArray::IsNameDuplication(const std::wstring& name) const {
    for (const auto& s : m_strata) {
        if (s->m_name == name) return true;
    }
    return false;
}
