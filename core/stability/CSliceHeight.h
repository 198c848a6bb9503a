#pragma once
// The altitude column of the section at one x: from the top down, the height of every boundary
// with what lies below it (a block key, "[EMPTY]" or, last, "[SUBERI]" for the slip surface),
// and the ground, slip, water and lowered heights there. An owning list of columns follows.
#include <cstdint>
#include <limits>
#include <string>

#include "core/base/NumericValues.h"
#include "core/stability/ReusableList.h"

class CSliceHeight {
public:
    inline static const std::wstring TEXT_EMPTY = L"[EMPTY]";
    inline static const std::wstring TEXT_SLIP = L"[SUBERI]";
    // The integer of an entry: the block's index in the section, or one of these.
    enum { ENTRY_EMPTY = -1, ENTRY_SLIP = -2 };

    // The one stored copy of a text, kept for the life of the program: two texts are equal
    // exactly when their copies are the same object, so that columns compare their entries
    // by address and never copy a text. Safe from any thread.
    static const std::wstring* Intern(const std::wstring& text);
    static const std::wstring* KeyEmpty() {
        static const std::wstring* const key = Intern(TEXT_EMPTY);
        return key;
    }
    static const std::wstring* KeySlip() {
        static const std::wstring* const key = Intern(TEXT_SLIP);
        return key;
    }
    static const std::wstring& NoText();

    // A boundary: its height, what lies below it (block index or ENTRY_*) and the text of that
    // (a block key or TEXT_*), interned.
    struct Entry {
        double value = UNDEF_VALUE;
        int integer = 0;
        const std::wstring* key = nullptr;  // set by AddNew
        const std::wstring& Text() const { return key != nullptr ? *key : NoText(); }
        void Init() { *this = Entry(); }
        void Copy(const Entry& other) { *this = other; }
    };

    ReusableList<Entry> m_Entries;
    double m_dX = UNDEF_VALUE;
    double m_dGround = UNDEF_VALUE;  // highest ground height at x
    double m_dSlip = UNDEF_VALUE;
    double m_dWater = UNDEF_VALUE;  // seepage-line height
    double m_dDive = UNDEF_VALUE;   // lowered water level
    double m_dDry1 = UNDEF_VALUE;   // bounds of a band under the water surface that counts as dry
    double m_dDry2 = UNDEF_VALUE;
    bool m_bValid = true;
    // Worked out for a slice's middle column only: the block at the slip surface where the slip
    // line is an arc at x, else 1e-4 above it, as CSliceSection::BlockAt(x, y) finds it (-1:
    // none); BASE_UNKNOWN elsewhere.
    static constexpr int BASE_UNKNOWN = -2;
    int m_nBaseBlock[2] = {BASE_UNKNOWN, BASE_UNKNOWN};
    // Of a slice's middle column, where its look-ups stopped in the slab table and among the
    // seepage line's stops (0: unknown): the edge columns rebuilt beside it start there. Only
    // where to look first, never an answer; narrow, so that the column grows no larger.
    uint16_t m_nSlabHint = 0;
    uint16_t m_nSeepageHint = 0;

    CSliceHeight() = default;
    CSliceHeight(const CSliceHeight& other) { Copy(other); }
    CSliceHeight& operator=(const CSliceHeight& other) {
        Copy(other);
        return *this;
    }
    CSliceHeight(CSliceHeight&&) noexcept = default;
    CSliceHeight& operator=(CSliceHeight&&) noexcept = default;

    // Inline: every column made starts with it.
    void Init() {
        m_Entries.Clear();
        m_dX = m_dGround = m_dSlip = m_dWater = m_dDive = m_dDry1 = m_dDry2 = UNDEF_VALUE;
        m_bValid = true;
        m_nBaseBlock[0] = m_nBaseBlock[1] = BASE_UNKNOWN;
        m_nSlabHint = m_nSeepageHint = 0;
    }
    void Copy(const CSliceHeight& other);
    void Copy(const CSliceHeight* other) {
        if (other != nullptr) Copy(*other);
    }

    int GetSize() const { return m_Entries.GetSize(); }
    // Raises CIndexError outside the column.
    const Entry* GetAt(int i) const { return &m_Entries.At(i); }
    // key: an interned text, never null.
    void AddNew(double value, const std::wstring* key, int code) {
        Entry& e = m_Entries.Append();
        e.value = value;
        e.integer = code;
        e.key = key;
    }
    void AddNew(double value, const std::wstring& text, int code) { AddNew(value, Intern(text), code); }

    // Same number of entries with the same texts; the heights are not compared. Inline, with
    // IsWater: the slice cutting asks both for every slice.
    bool IsSameStructure(const CSliceHeight* other) const {
        if (other == nullptr || other->GetSize() != GetSize()) return false;
        const Entry* a = m_Entries.begin();
        const Entry* b = other->m_Entries.begin();
        for (int i = 0, n = GetSize(); i < n; ++i) {
            if (a[i].key != b[i].key) return false;
        }
        return true;
    }
    // The water test of a column by numbers taken from it once, for a caller that asks it of
    // many heights while it writes elsewhere (the column's members would be read again each time);
    // with asked false, the test that no height passes.
    class Water {
    public:
        explicit Water(const CSliceHeight& c, bool asked = true)
            : m_dry(IsValidValue(c.m_dDry1) && IsValidValue(c.m_dDry2)),
              m_water(asked && IsValidValue(c.m_dWater) ? c.m_dWater : kNone),
              m_dry1(c.m_dDry1),
              m_dry2(c.m_dDry2) {}
        // Under the water surface at y (within 1e-13) and not in the dry band above its bottom.
        bool operator()(double y) const {
            if (!(m_water - y > -1e-13)) return false;
            return !(m_dry && y - m_dry2 >= 1e-13 && IsInRange(m_dry1, m_dry2, y));
        }

    private:
        // The water height of a column without water: -infinity less any height, an infinity
        // or NaN, is -infinity or NaN, so that no height passes, with no test of its own.
        static constexpr double kNone = -std::numeric_limits<double>::infinity();
        bool m_dry;
        double m_water, m_dry1, m_dry2;
    };
    bool IsWater(double y) const { return Water(*this)(y); }
    bool IsDive(double y) const;
    bool IsHeightZero() const;
    bool IsNotWaterZone() const;
};

class CSliceHeightInfo {
public:
    void Init() { m_Items.Clear(); }
    int GetSize() const { return m_Items.GetSize(); }
    // Raises CIndexError outside the list.
    CSliceHeight* GetAt(int i) { return &m_Items.At(i); }
    const CSliceHeight* GetAt(int i) const { return &m_Items.At(i); }
    // A fresh column at the end (storage of earlier lists reused).
    CSliceHeight* AddNew() { return &m_Items.Append(); }
    void Add(const CSliceHeight* column) {
        if (column != nullptr) m_Items.Append().Copy(*column);
    }
    void CopyFrom(const CSliceHeightInfo& other) { m_Items.CopyFrom(other.m_Items); }
    void Swap(CSliceHeightInfo& other) noexcept { m_Items.Swap(other.m_Items); }

private:
    ReusableList<CSliceHeight> m_Items;
};
