#pragma once
// The counterweight-fill study of one slope side: for every value of the varied dimension (and
// every gradient where the crest is given) a benched fill outline is laid from the crest or from
// the toe, cut by the ground, and kept with its area and the section it makes. The list owns its
// results; the adopted index chooses the one the engineer takes.
#include <memory>
#include <vector>

#include "core/model/CDanmenTikei.h"
#include "core/model/CPrmBank.h"
#include "core/results/CResultBank.h"

class CArchive;

class CResultBankArray {
public:
    enum { SIDE_UPPER = 0, SIDE_LOWER = 1 };

    int m_nSide = 0;            // 0 upstream (slope falls to the left), otherwise downstream
    tagBANK m_Bank;             // copy of the side's definition; not stored
    CDanmenTikei m_baseDanmen;  // the case's section when the study is calculated; not stored
    int m_nSelect = -1;         // adopted result, -1 when none

    CResultBankArray() { Init(); }
    CResultBankArray(const CResultBankArray&) = delete;
    CResultBankArray& operator=(const CResultBankArray&) = delete;

    void Init();
    // Drops every result and the adopted index.
    void InitArray();
    int GetSize() const { return static_cast<int>(m_results.size()); }
    // Raises CIndexError outside the list.
    CResultBank* GetAt(int i);
    const CResultBank* GetAt(int i) const;
    // Appends a copy and returns it.
    CResultBank* Add(const CResultBank* result);

    // Nothing up to version 16.
    void Store(CArchive& ar, int version) const;
    // A damaged record raises the archive error and leaves the list as it was.
    void Load(CArchive& ar, int version);
    // The results and the adopted index; side, definition and base section are not copied.
    void Copy(const CResultBankArray* other);
    // Only the adopted index takes part in the edit tracking.
    bool IsSame(const CResultBankArray* other) const;

    // The study of the side. False, with no results, when the definition is incomplete.
    bool CalcArea();
    // Rebuilds one result from its own crest width, crest elevation, gradient and step height.
    bool CalcArea_Single(CResultBank* result);

    // Build one result from the crest; true when a fill was built.
    bool CalcChangeHeight_Single(CResultBank* result);
    bool CalcChangeWidth_Single(CResultBank* result);
    // Build one result from the toe; true when a fill was built.
    bool CalcChangeSlope_Single(CResultBank* result);
    bool CalcChangeSlopeUnit_Single(CResultBank* result);

private:
    // One result a value of the crest's height (or width) range and of the gradient range, the
    // other dimensions at their range starts; the same for the slope unit's height (or gradient).
    bool CalcCrestRange(bool byHeight);
    bool CalcSlopeRange(bool byUnitHeight);
    // +1 downstream, -1 upstream: the direction in which the slope falls.
    double Outward() const { return m_nSide != SIDE_UPPER ? 1.0 : -1.0; }
    // The fill between the two ground crossings p0 and p1 of the outline.
    bool CalcFillSection(CResultBank* result, const CDPoint& p0, const CDPoint& p1);

    std::vector<std::unique_ptr<CResultBank>> m_results;
};
