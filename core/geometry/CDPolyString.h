#pragma once
// A polyline with one text per vertex: the seepage line of a water-level pattern with the marks
// of its construction points. The operations below keep text k with vertex k; the polyline
// operations that are not redefined here leave the texts alone and are meant for uses that do
// not change the point count.
#include <string>
#include <vector>

#include "core/geometry/CDPoly.h"

class CArchive;

class CDPolyString : public CDPoly {
public:
    CDPolyString() = default;

    // Deletes the points and texts; the header fields stay.
    void Init();
    void RemoveAll(bool deletePoints = true);
    void RemoveAt(int i);
    void SetSize(int n);

    CDPoint* AddNew();
    CDPoint* AddNew(double x, double y, const std::wstring& text);
    CDPoint* AddNew(const CDPoint& p, const std::wstring& text) { return AddNew(p.x, p.y, text); }
    CDPoint* InsertAtNew(int i);
    CDPoint* SetAtNew(int i);

    // Index faults raise CIndexError.
    const std::wstring& GetAtStr(int i) const;
    void SetAtStr(int i, const std::wstring& text);
    void SetAllStrClear();
    int GetStrSize() const { return static_cast<int>(m_texts.size()); }

    void Copy(const CDPolyString* other, bool withPoints = true);
    void CopyRev(const CDPolyString* other, bool withPoints = true);
    // A plain polyline with an empty text per point.
    void CopySimplePoly(const CDPoly* poly, bool withPoints = true);
    bool IsSame(const CDPolyString* other, bool compare = true) const;

    // The polyline record, the text count (4-byte int), then each text. Load appends like the
    // polyline and then fits the texts to the points.
    void Store(CArchive& ar) const;
    void Load(CArchive& ar);

    // Merges runs of near-equal vertices into their first, keeping the first non-empty text.
    void DeleteSamePoint(double tolerance);
    // Takes the text of the other line's vertex at the same place (within 1e-5).
    void RegistString(const CDPolyString* other);

private:
    std::vector<std::wstring> m_texts;
};
