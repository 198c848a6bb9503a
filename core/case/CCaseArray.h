#pragma once
// The twenty design cases of a document, created and deleted together, with the index of the
// active case and the document's rounding rules.
#include <memory>
#include <vector>

#include "core/model/CRounding.h"

class CArchive;
class CCase;

class CCaseArray {
public:
    static constexpr int CASE_COUNT = 20;

    // A body read whole, waiting to replace the array's own.
    struct Loaded {
        CRounding rounding;
        int active = 0;
        std::vector<std::unique_ptr<CCase>> cases;  // as many as the body held

        Loaded();
        Loaded(Loaded&&) noexcept;
        Loaded& operator=(Loaded&&) noexcept;
        ~Loaded();
    };

    CRounding m_Rounding;

    // Out of line: the case is only declared here, so that the array's users need not read it.
    CCaseArray();
    ~CCaseArray();
    CCaseArray(const CCaseArray&) = delete;
    CCaseArray& operator=(const CCaseArray&) = delete;

    // Twenty new cases, case 0 active; the rounding becomes the application's.
    void CreateCase();
    void DeleteCase();
    void InitData();
    int GetSize() const { return static_cast<int>(m_cases.size()); }
    // Raise CIndexError outside the array.
    CCase* GetCase(int i);
    const CCase* GetCase(int i) const;
    CCase* GetActiveCase() { return GetCase(m_nActive); }
    const CCase* GetActiveCase() const { return GetCase(m_nActive); }
    int GetActiveID() const { return m_nActive; }
    void SetActiveID(int i) { m_nActive = i; }

    void Store(CArchive& ar, int version) const;
    // Reads the rounding, the count, the active index and that many cases. A count outside 0 to
    // 20, an active index outside 0 to 19 or a damaged case raises the archive error and changes
    // nothing; cases beyond the count keep what they held.
    void Load(CArchive& ar, int version, bool rebuild);
    // Load in two steps, so that a caller can read more before anything changes.
    static Loaded Read(CArchive& ar, int version, bool rebuild);
    void Take(Loaded& loaded);
    // Exchanges the cases, the active index and the rounding.
    void Swap(CCaseArray& other);
    // Two cases change places (the case objects themselves); raises CIndexError outside.
    void SwapCases(int a, int b);

private:
    int m_nActive = 0;
    std::vector<std::unique_ptr<CCase>> m_cases;
};
