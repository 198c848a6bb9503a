#include "core/geometry/CDString.h"

#include <algorithm>
#include <cmath>

#include "platform/Archive.h"
#include "platform/IndexError.h"

bool CDString::IsSame(const CDString& other) const {
    return std::fabs(value - other.value) < 1e-13 && text == other.text && integer == other.integer;
}

void CDString::Store(CArchive& ar) const {
    ar << value << text << static_cast<int32_t>(integer);
}

void CDString::Load(CArchive& ar) {
    double v = 0.0;
    std::wstring t;
    int32_t n = 0;
    ar >> v >> t >> n;
    value = v;
    text = std::move(t);
    integer = n;
}

void CDStringArray::AddNew(double value, const std::wstring& text) {
    auto item = std::make_unique<CDString>(value);
    item->text = text;
    m_items.push_back(std::move(item));
}

CDString* CDStringArray::GetAt(int i) {
    return CheckedAt(m_items, i).get();
}

const CDString* CDStringArray::GetAt(int i) const {
    return CheckedAt(m_items, i).get();
}

CDString CDStringArray::GetPoint(int i) const {
    if (i < 0 || i >= GetSize()) return CDString();
    return *m_items[static_cast<size_t>(i)];
}

double CDStringArray::GetValue(int i) const {
    if (i < 0 || i >= GetSize()) return UNDEF_VALUE;
    return m_items[static_cast<size_t>(i)]->value;
}

void CDStringArray::DeletePoint(int i) {
    if (i < 0 || i >= GetSize()) return;
    m_items.erase(m_items.begin() + i);
}

void CDStringArray::Copy(const CDStringArray& other) {
    if (&other == this) return;
    Init();
    for (const auto& item : other.m_items)
        AddNew(item->value, item->text);
}

bool CDStringArray::IsSame(const CDStringArray& other) const {
    if (other.m_items.size() != m_items.size()) return false;
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (!m_items[i]->IsSame(*other.m_items[i])) return false;
    }
    return true;
}

bool CDStringArray::IsValid() const {
    return std::all_of(m_items.begin(), m_items.end(), [](const auto& item) { return item->IsValid(); });
}

void CDStringArray::Store(CArchive& ar) const {
    ar << static_cast<int32_t>(m_items.size());
    for (const auto& item : m_items)
        item->Store(ar);
}

void CDStringArray::Load(CArchive& ar) {
    int32_t n = 0;
    ar >> n;
    ar.CheckCount(n, 13);  // value, the shortest text, integer
    // Grown as the items are read: a count alone never allocates.
    std::vector<CDString> read;
    for (int32_t i = 0; i < n; ++i) {
        CDString item;
        item.Load(ar);
        read.push_back(std::move(item));
    }
    // The integer is read to keep the record's layout but not kept, as Copy does not keep it:
    // no document holds such a list, and the one user of the integer, the slice cut's block
    // index of a height entry, lives in lists that are made anew for every calculation.
    for (const auto& item : read)
        AddNew(item.value, item.text);
}

void CDStringArray::Sort(bool ascending) {
    const size_t n = m_items.size();
    for (size_t i = 0; i < n; ++i) {
        for (size_t j = i + 1; j < n; ++j) {
            if (m_items[i]->value - m_items[j]->value > 1e-13) std::swap(m_items[i], m_items[j]);
        }
    }
    if (!ascending) Reverse();
}

void CDStringArray::Reverse() {
    std::reverse(m_items.begin(), m_items.end());
}

void CDStringArray::DelSameValue(double tolerance) {
    if (tolerance == 0.0) tolerance = 1e-9;
    for (size_t k = m_items.size(); k-- > 1;) {
        const double v = m_items[k]->value;
        const double prev = m_items[k - 1]->value;
        if (IsValidValue(v) && IsValidValue(prev) && std::fabs(v - prev) < tolerance) {
            m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(k));
        }
    }
}
