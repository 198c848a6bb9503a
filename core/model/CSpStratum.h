#pragma once
// A stratum boundary line drawn or imported by the user, with its name, and the owning list of
// them that the section terrain keeps.
#include <memory>
#include <string>
#include <vector>

#include "core/geometry/CDPoly.h"

class CArchive;
class CDPolyArray;

class CSpStratum {
public:
    CDPoly m_line;
    std::wstring m_name;

    CSpStratum() { Init(); }
    void Init();
    void Store(CArchive& ar, int version) const;
    void Load(CArchive& ar, int version);
    void Copy(const CSpStratum* other);
    bool IsSame(const CSpStratum* other) const;
    bool IsValid() const { return m_line.IsValid(); }
};

class CSpStratumArray {
public:
    CSpStratumArray() = default;
    CSpStratumArray(const CSpStratumArray& other) { Copy(&other); }
    CSpStratumArray& operator=(const CSpStratumArray& other) {
        Copy(&other);
        return *this;
    }
    CSpStratumArray(CSpStratumArray&&) noexcept = default;
    CSpStratumArray& operator=(CSpStratumArray&&) noexcept = default;
    ~CSpStratumArray() { Init(); }

    void Init() { m_strata.clear(); }
    int GetSize() const { return static_cast<int>(m_strata.size()); }
    // Raises CIndexError outside the list.
    CSpStratum* GetAt(int i);
    const CSpStratum* GetAt(int i) const;

    void Store(CArchive& ar, int version) const;
    // Appends what it reads; callers load into an empty list.
    void Load(CArchive& ar, int version);
    void Copy(const CSpStratumArray* other);
    bool IsSame(const CSpStratumArray* other) const;
    bool IsValid() const;

    // Appends a stratum with a copy of the line (an empty line for null) and the name.
    CSpStratum* AddNew(const CDPoly* line, const std::wstring& name);
    // The index to select next, or -1 when nothing is left or the index was bad.
    int Delete(int index);
    // The lines alone, for documents that knew no names.
    void ConvertPolyArray(CDPolyArray* out) const;
    // One stratum per polyline, named "境界線 1", "境界線 2", ...
    void ConvertStratumArray(const CDPolyArray* lines);
    bool IsNameDuplication(const std::wstring& name) const;

private:
    std::vector<std::unique_ptr<CSpStratum>> m_strata;
};
