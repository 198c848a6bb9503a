#pragma once
// A list of values whose elements outlive a Clear: the slice cutting empties and refills the same
// lists for every slip line, so the records, and the text buffers inside them, keep their storage
// instead of being allocated again for every slice.
#include <utility>
#include <vector>

#include "platform/IndexError.h"

template <typename T>
class ReusableList {
public:
    int GetSize() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }
    // Raises CIndexError outside the list.
    T& At(int i) {
        if (i < 0 || i >= m_count) throw CIndexError("array index out of range");
        return m_items[static_cast<size_t>(i)];
    }
    const T& At(int i) const {
        if (i < 0 || i >= m_count) throw CIndexError("array index out of range");
        return m_items[static_cast<size_t>(i)];
    }
    T& Last() { return At(m_count - 1); }
    const T& Last() const { return At(m_count - 1); }
    // A fresh element (its Init run) at the end.
    T& Append() {
        if (static_cast<size_t>(m_count) == m_items.size()) m_items.emplace_back();
        T& item = m_items[static_cast<size_t>(m_count++)];
        item.Init();
        return item;
    }
    // Storage for n more elements after the last, for the caller to write whole; Grow then counts
    // in those written.
    // Inline, the storage grown out of line: it is nearly always there already.
    T* Room(int n) {
        const size_t need = static_cast<size_t>(m_count) + static_cast<size_t>(n);
        if (m_items.size() < need) Make(need);
        return m_items.data() + m_count;
    }
    void Grow(int n) { m_count += n; }
    void RemoveLast() {
        if (m_count > 0) --m_count;
    }
    // Forgets the elements but keeps them for reuse.
    void Clear() { m_count = 0; }
    // Gives the storage back as well.
    void Free() {
        m_items.clear();
        m_items.shrink_to_fit();
        m_count = 0;
    }
    // The elements' Copy sets every member, so a reused element is not cleared first.
    void CopyFrom(const ReusableList& other) {
        if (this == &other) return;
        m_count = 0;
        for (int i = 0; i < other.m_count; ++i) {
            if (static_cast<size_t>(m_count) == m_items.size()) m_items.emplace_back();
            m_items[static_cast<size_t>(m_count++)].Copy(other.m_items[static_cast<size_t>(i)]);
        }
    }

    // Exchanges elements and storage with the other list.
    void Swap(ReusableList& other) noexcept {
        m_items.swap(other.m_items);
        std::swap(m_count, other.m_count);
    }
    T* begin() { return m_items.data(); }
    T* end() { return m_items.data() + m_count; }
    const T* begin() const { return m_items.data(); }
    const T* end() const { return m_items.data() + m_count; }

private:
    [[gnu::noinline]] void Make(size_t size) { m_items.resize(size); }

    std::vector<T> m_items;
    int m_count = 0;
};
