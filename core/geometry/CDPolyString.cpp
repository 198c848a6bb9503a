/*
 * Keeps a text beside each vertex of a polyline: each override runs the CDPoly operation and makes
 * the same change to m_texts, so text k stays with vertex k. Load appends points and texts, and
 * when the texts cannot be read it takes the appended points back and restores the header fields.
 * DeleteSamePoint hands a text on to the vertex that survives a merge. RegistString copies texts
 * from another line by place.
 */
#include "core/geometry/CDPolyString.h"

#include <algorithm>

#include "platform/Archive.h"
#include "platform/IndexError.h"

void CDPolyString::Init() {
    RemoveAll(true);
}

void CDPolyString::RemoveAll(bool deletePoints) {
    CDPoly::RemoveAll(deletePoints);
    m_texts.clear();
}

// Checks the text index first, so a bad index throws before the point is removed.
void CDPolyString::RemoveAt(int i) {
    CheckedAt(m_texts, i);
    CDPoly::RemoveAt(i);
    m_texts.erase(m_texts.begin() + i);
}

void CDPolyString::SetSize(int n) {
    CDPoly::SetSize(n);
    m_texts.resize(static_cast<size_t>(n));
}

CDPoint* CDPolyString::AddNew() {
    CDPoint* p = CDPoly::AddNew();
    m_texts.emplace_back();
    return p;
}

CDPoint* CDPolyString::AddNew(double x, double y, const std::wstring& text) {
    CDPoint* p = CDPoly::AddNew(x, y, 0);
    m_texts.push_back(text);
    return p;
}

// An index past the end appends and a negative one inserts at the front; the text position is
// capped at the text count in case there are fewer texts than points.
CDPoint* CDPolyString::InsertAtNew(int i) {
    if (i > GetSize()) return AddNew();
    if (i < 0) i = 0;
    CDPoint* p = CDPoly::InsertAtNew(i);
    m_texts.insert(m_texts.begin() + std::min<ptrdiff_t>(i, static_cast<ptrdiff_t>(m_texts.size())),
                   std::wstring());
    return p;
}

CDPoint* CDPolyString::SetAtNew(int i) {
    CDPoint* p = CDPoly::SetAtNew(i);
    CheckedAt(m_texts, i).clear();
    return p;
}

const std::wstring& CDPolyString::GetAtStr(int i) const {
    return CheckedAt(m_texts, i);
}

void CDPolyString::SetAtStr(int i, const std::wstring& text) {
    CheckedAt(m_texts, i) = text;
}

void CDPolyString::SetAllStrClear() {
    for (auto& t : m_texts)
        t.clear();
}

void CDPolyString::Copy(const CDPolyString* other, bool withPoints) {
    if (!other || other == this) return;
    CDPoly::Copy(other, withPoints);
    if (withPoints) m_texts = other->m_texts;
}

// Unlike Copy, a self-copy is allowed; the texts are then just reversed in place.
void CDPolyString::CopyRev(const CDPolyString* other, bool withPoints) {
    if (!other) return;
    CDPoly::CopyRev(other, withPoints);
    if (!withPoints) return;
    if (other != this) m_texts = other->m_texts;
    std::reverse(m_texts.begin(), m_texts.end());
}

void CDPolyString::CopySimplePoly(const CDPoly* poly, bool withPoints) {
    if (!poly || poly == this) return;
    CDPoly::Copy(poly, withPoints);
    if (withPoints) m_texts.assign(static_cast<size_t>(GetSize()), std::wstring());
}

// With compare false, only the polyline comparison counts.
bool CDPolyString::IsSame(const CDPolyString* other, bool compare) const {
    if (!other || !CDPoly::IsSame(other, compare)) return false;
    if (!compare) return true;
    return m_texts == other->m_texts;
}

void CDPolyString::Store(CArchive& ar) const {
    CDPoly::Store(ar);
    ar << static_cast<int32_t>(m_texts.size());
    for (const auto& t : m_texts)
        ar << t;
}

void CDPolyString::Load(CArchive& ar) {
    // A damaged record leaves the line as it was: the points the polyline record appended are
    // taken back when the texts cannot be read.
    const int before = GetSize();
    const int savedHeader = header;
    const double savedArea = area;
    const int savedClosed = closed;
    CDPoly::Load(ar);
    std::vector<std::wstring> read;
    try {
        int32_t n = 0;
        ar >> n;
        ar.CheckCount(n, 1);
        // Grown as the texts are read: a count alone never allocates.
        for (int32_t i = 0; i < n; ++i) {
            std::wstring t;
            ar >> t;
            read.push_back(std::move(t));
        }
    } catch (...) {
        // Takes back, from the end, just the points the polyline record appended, then restores
        // header, area and closed.
        while (GetSize() > before)
            CDPoly::RemoveAt(GetSize() - 1);
        header = savedHeader;
        area = savedArea;
        closed = savedClosed;
        throw;
    }
    // Texts are appended only once all have been read, so a failed read adds none.
    for (auto& t : read)
        m_texts.push_back(std::move(t));
    // Fits the texts to the points: extra texts are dropped and missing ones are empty. With 3
    // points and 3 texts before, 2 points loaded and 4 texts read, the 7 texts become 5 and the
    // last two read are dropped.
    m_texts.resize(static_cast<size_t>(GetSize()));
}

// Walks backwards over the indices present in both lists. Of two near vertices the later goes, and
// its text passes to the earlier only when that one is empty: "" then "P" leave one vertex with
// "P", while "A" then "P" leave "A".
void CDPolyString::DeleteSamePoint(double tolerance) {
    if (tolerance == 0.0) tolerance = 1e-9;
    const int n = std::min(GetSize(), GetStrSize());
    for (int k = n - 1; k >= 1; --k) {
        const CDPoint p = GetPoint(k);
        const CDPoint q = GetPoint(k - 1);
        if (!p.IsValid() || !q.IsValid() || !(p.Dist(q) < tolerance)) continue;
        std::wstring& mine = m_texts[static_cast<size_t>(k)];
        std::wstring& before = m_texts[static_cast<size_t>(k - 1)];
        if (mine != before && !mine.empty() && before.empty()) before = mine;
        CDPoly::RemoveAt(k);
        m_texts.erase(m_texts.begin() + k);
    }
}

// Each vertex takes the text of the vertex of other that GetID matches; a negative index, or one
// outside other's texts, leaves the text as it was.
void CDPolyString::RegistString(const CDPolyString* other) {
    if (!other || other->GetSize() == 0) return;
    const int n = std::min(GetSize(), GetStrSize());
    for (int i = 0; i < n; ++i) {
        const int j = other->GetID(GetPoint(i));
        if (j >= 0 && j < other->GetStrSize())
            m_texts[static_cast<size_t>(i)] = other->m_texts[static_cast<size_t>(j)];
    }
}
