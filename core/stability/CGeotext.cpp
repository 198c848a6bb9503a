/*
 * Holds the geotextile sheets laid in a slope: one result record per load state, one sheet with
 * its geometry and strength, and a list of sheets that either owns them or only points at them.
 * Each record, sheet and list is written to and read from an archive in one fixed order, with
 * fields added from version 31. Loads read into a fresh object and assign it only after every read
 * has returned. Comparisons are exact, field by field and in list order.
 */
#include "core/stability/CGeotext.h"

#include "platform/Archive.h"
#include "platform/IndexError.h"

namespace {
// The least a stored sheet can take: its fixed fields, a material with empty texts and two
// results of eight values.
size_t MinSheetBytes(int version) {
    // Per sheet: two ints, three points at 20 bytes, three doubles, two ints and two doubles give
    // 116; version 31 adds 16 for c and φ; the material adds three empty texts and eight doubles,
    // 67; two results of eight doubles add 128. That is 311 bytes before version 31 and 327 from
    // it.
    const size_t fixed = 4 + 4 + 3 * 20 + 3 * 8 + 4 + 4 + 2 * 8;
    const size_t own = version >= CGeotext::VERSION_OWN_STRENGTH ? 2 * 8 : 0;
    const size_t material = 3 + 8 * 8;
    return fixed + own + material + 2 * 8 * 8;
}
}  // namespace

// ---- tagRESULTGEOTEXT ----

void tagRESULTGEOTEXT::Init(double x) {
    // Walks all nine members, so the ninth value is set too.
    for (auto member : VALUES)
        this->*member = x;
}

// The first eight values in VALUES order; the ninth is written only from version 31.
void tagRESULTGEOTEXT::Store(CArchive& ar, int version) const {
    for (int i = 0; i < 8; ++i)
        ar << this->*VALUES[i];
    if (version >= VERSION_SIGMA_V) ar << m_dSigmaV;
}

void tagRESULTGEOTEXT::Load(CArchive& ar, int version) {
    // A fresh record takes the ninth value's default when the version predates it.
    tagRESULTGEOTEXT read;
    for (int i = 0; i < 8; ++i)
        ar >> read.*VALUES[i];
    if (version >= VERSION_SIGMA_V) ar >> read.m_dSigmaV;
    *this = read;
}

// Exact comparison of all nine values, whatever the version they were read with.
bool tagRESULTGEOTEXT::IsSame(const tagRESULTGEOTEXT& other) const {
    for (auto member : VALUES)
        if (this->*member != other.*member) return false;
    return true;
}

// ---- CGeotext ----

void CGeotext::Store(CArchive& ar, int version) const {
    // Older versions are written as they are read, so a record always reads back.
    const int written = version >= VERSION_OWN_STRENGTH ? VERSION_OWN_STRENGTH : version;
    // Load reads these fields in this same order; a change here must be made there too.
    ar << static_cast<int32_t>(m_nUse) << static_cast<int32_t>(m_nEvaluated);
    m_StartPoint.Store(ar);
    m_EndPoint.Store(ar);
    m_CrossPoint.Store(ar);
    ar << m_dTheta << m_dLength << m_dPhiCross;
    if (written >= VERSION_OWN_STRENGTH) ar << m_dC << m_dPhi;
    ar << static_cast<int32_t>(m_nArea) << static_cast<int32_t>(m_nDirection) << m_dDistance << m_dSpacing;
    // The clamped version goes down, so a version above 31 writes the ninth result values exactly
    // as version 31 does.
    m_Element.Store(ar, written);
    m_Result[0].Store(ar, written);
    m_Result[1].Store(ar, written);
}

void CGeotext::Load(CArchive& ar, int version) {
    // A default sheet, so c and φ stay undefined for old versions and m_nStatus comes back as
    // STATUS_CROSSED.
    CGeotext read;
    int32_t use = 0, evaluated = 0, area = 0, direction = 0;
    ar >> use >> evaluated;
    read.m_StartPoint.Load(ar);
    read.m_EndPoint.Load(ar);
    read.m_CrossPoint.Load(ar);
    ar >> read.m_dTheta >> read.m_dLength >> read.m_dPhiCross;
    if (version >= VERSION_OWN_STRENGTH) ar >> read.m_dC >> read.m_dPhi;
    ar >> area >> direction >> read.m_dDistance >> read.m_dSpacing;
    read.m_Element.Load(ar, version);
    read.m_Result[0].Load(ar, version);
    read.m_Result[1].Load(ar, version);
    read.m_nUse = use;
    read.m_nEvaluated = evaluated;
    read.m_nArea = area;
    read.m_nDirection = direction;
    *this = read;
}

// m_nStatus is left out, so two sheets differing only in status compare equal.
bool CGeotext::IsSame(const CGeotext* other) const {
    if (other == nullptr) return false;
    const CGeotext& o = *other;
    return m_nUse == o.m_nUse && m_nEvaluated == o.m_nEvaluated && m_StartPoint == o.m_StartPoint &&
           m_EndPoint == o.m_EndPoint && m_CrossPoint == o.m_CrossPoint && m_dTheta == o.m_dTheta &&
           m_dLength == o.m_dLength && m_dPhiCross == o.m_dPhiCross && m_dC == o.m_dC && m_dPhi == o.m_dPhi &&
           m_nArea == o.m_nArea && m_nDirection == o.m_nDirection && m_dDistance == o.m_dDistance &&
           m_dSpacing == o.m_dSpacing && m_Element.IsSame(o.m_Element) && m_Result[0].IsSame(o.m_Result[0]) &&
           m_Result[1].IsSame(o.m_Result[1]);
}

// ---- CGeotextArray ----

CGeotext* CGeotextArray::GetAt(int i) {
    return CheckedAt(m_items, i).get();
}

const CGeotext* CGeotextArray::GetAt(int i) const {
    return CheckedAt(m_items, i).get();
}

// Matches by address, not by content.
int CGeotextArray::Find(const CGeotext* sheet) const {
    if (sheet == nullptr) return -1;
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == sheet) return static_cast<int>(i);
    return -1;
}

void CGeotextArray::Add(CGeotext* sheet) {
    if (sheet == nullptr) return;
    // Ownership follows the list's flag at the time of the call.
    m_items.push_back(MakeListPtr(sheet, m_bOwning));
}

void CGeotextArray::InsertAt(int i, CGeotext* sheet) {
    if (sheet == nullptr) return;
    // Example: on a list of 3, position 5 or -1 both append at 3.
    if (i < 0 || i > GetSize()) i = GetSize();
    m_items.insert(m_items.begin() + i, MakeListPtr(sheet, m_bOwning));
}

void CGeotextArray::RemoveAt(int i) {
    // Raises before the erase for a bad position, so the list is left unchanged.
    CheckedAt(m_items, i);
    m_items.erase(m_items.begin() + i);
}

void CGeotextArray::Store(CArchive& ar, int version) const {
    ar << static_cast<int32_t>(m_items.size());
    for (const auto& s : m_items)
        s->Store(ar, version);
}

void CGeotextArray::Load(CArchive& ar, int version) {
    int32_t count = 0;
    ar >> count;
    // The count and the smallest sheet size go to CheckCount before any space is reserved.
    ar.CheckCount(count, MinSheetBytes(version));
    std::vector<ListPtr<CGeotext>> read;
    read.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        // Owning whatever m_bOwning says, so an owning list frees these sheets and a view still
        // holds them.
        auto sheet = MakeListPtr(new CGeotext, true);
        sheet->Load(ar, version);
        read.push_back(std::move(sheet));
    }
    // Sheets read from the document are the list's own, whatever its flag.
    m_items = std::move(read);
}

void CGeotextArray::Copy(const CGeotextArray* other) {
    // Guarding self-copy matters: Init would empty the source first.
    if (other == this) return;
    Init();
    if (other == nullptr) return;
    m_bOwning = other->m_bOwning;
    // An owning copy gets new sheets; a view shares the other list's pointers.
    for (const auto& s : other->m_items)
        Add(m_bOwning ? new CGeotext(*s) : s.get());
}

bool CGeotextArray::IsSame(const CGeotextArray* other) const {
    // Order matters: the same sheets in another order are not the same.
    if (other == nullptr || other->m_items.size() != m_items.size()) return false;
    for (size_t i = 0; i < m_items.size(); ++i)
        if (!m_items[i]->IsSame(other->m_items[i].get())) return false;
    return true;
}

// Sheets of other areas lying between first and last are not skipped: areas 0, 1, 0 give first 0
// and last 2 for area 0.
void CGeotextArray::GetGeotextRange(int area, int& first, int& last) const {
    first = -1;
    last = -1;
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i]->m_nArea != area) continue;
        if (first < 0) first = static_cast<int>(i);
        last = static_cast<int>(i);
    }
}
