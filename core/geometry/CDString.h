#pragma once
// A value with its text and an integer, and the owning list of them that the slice cutting
// fills with the x positions of cuts and the names of what causes them.
#include <memory>
#include <string>
#include <vector>

#include "core/base/NumericValues.h"

class CArchive;

class CDString {
public:
    double value = UNDEF_VALUE;
    std::wstring text;
    int integer = 0;  // only storing, loading, copying and comparing touch it

    CDString() = default;
    explicit CDString(double v) : value(v) {}

    void Copy(const CDString& other) { *this = other; }
    void Init() { *this = CDString(); }
    void Set0() {
        Init();
        value = 0.0;
    }
    void SetValueText(double v, const std::wstring& t) {
        value = v;
        text = t;
    }
    bool IsValid() const { return value != UNDEF_VALUE; }
    bool IsSame(const CDString& other) const;

    // value (8-byte double), text (archive text), integer (4-byte int).
    void Store(CArchive& ar) const;
    void Load(CArchive& ar);
};

class CDStringArray {
public:
    CDStringArray() = default;
    CDStringArray(const CDStringArray& other) { Copy(other); }
    CDStringArray& operator=(const CDStringArray& other) {
        if (this != &other) Copy(other);
        return *this;
    }
    virtual ~CDStringArray() = default;

    void Init() { m_items.clear(); }
    void AddNew(double value, const std::wstring& text);
    void AddNew(double value) { AddNew(value, std::wstring()); }

    int GetSize() const { return static_cast<int>(m_items.size()); }
    // Checked access; an index outside the list raises CIndexError.
    CDString* GetAt(int i);
    const CDString* GetAt(int i) const;
    // Tolerant access: the unset item, -9e32 or nothing outside the list.
    CDString GetPoint(int i) const;
    double GetValue(int i) const;
    void DeletePoint(int i);

    void Copy(const CDStringArray& other);
    bool IsSame(const CDStringArray& other) const;
    bool IsValid() const;

    // The count, then each item's record; Load appends with integer 0.
    void Store(CArchive& ar) const;
    void Load(CArchive& ar);

    void Sort(bool ascending);
    void Reverse();
    void DelSameValue(double tolerance);

private:
    std::vector<std::unique_ptr<CDString>> m_items;
};
