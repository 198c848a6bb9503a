#pragma once
// Laid geotextile sheets: the per-state result record of a sheet (and of the totals of a slip
// line), one sheet with its geometry against the slip line being evaluated, and the list of
// sheets, owning in an area and a plain view when all areas' sheets are gathered.
#include <vector>

#include "core/geometry/CDPoint.h"
#include "core/stability/CGeotextElement.h"
#include "core/stability/ListOwnership.h"

class CArchive;

struct tagRESULTGEOTEXT {
    // The version from which the mean vertical stress is stored.
    static constexpr int VERSION_SIGMA_V = 31;

    double m_dTr = UNDEF_VALUE;         // force added to the resisting side, kN/m
    double m_dDrive = UNDEF_VALUE;      // driving-side term
    double m_dTrSum = UNDEF_VALUE;      // Tr again; the record keeps its own sum of it
    double m_dTerm4 = UNDEF_VALUE;      // fourth term
    double m_dTA = UNDEF_VALUE;         // design tensile strength of the state, kN/m
    double m_dPullOut = UNDEF_VALUE;    // allowable pull-out force, kN/m
    double m_dTavail = UNDEF_VALUE;     // the smaller of TA and the allowable pull-out force
    double m_dAnchorage = UNDEF_VALUE;  // anchorage length beyond the slip line, m
    double m_dSigmaV = UNDEF_VALUE;     // mean vertical stress on the anchorage, kN/m2

    static constexpr int VALUE_COUNT = 9;

    void Init() { Init(UNDEF_VALUE); }
    void Init0() { Init(0.0); }
    void Init(double x);
    // Values 1 to 8, then the ninth from version 31.
    void Store(CArchive& ar, int version) const;
    void Load(CArchive& ar, int version);
    bool IsSame(const tagRESULTGEOTEXT& other) const;
    bool IsSame(const tagRESULTGEOTEXT* other) const { return other != nullptr && IsSame(*other); }
    // The nine values in stored order.
    static constexpr double tagRESULTGEOTEXT::*VALUES[VALUE_COUNT] = {
        &tagRESULTGEOTEXT::m_dTr,     &tagRESULTGEOTEXT::m_dDrive,     &tagRESULTGEOTEXT::m_dTrSum,
        &tagRESULTGEOTEXT::m_dTerm4,  &tagRESULTGEOTEXT::m_dTA,        &tagRESULTGEOTEXT::m_dPullOut,
        &tagRESULTGEOTEXT::m_dTavail, &tagRESULTGEOTEXT::m_dAnchorage, &tagRESULTGEOTEXT::m_dSigmaV};
};

class CGeotext {
public:
    // Outcome of the last evaluation against a slip line.
    enum { STATUS_CROSSED = 0, STATUS_NO_CROSSING = 1, STATUS_AGAINST = 2 };

    int m_nUse = 1;                    // only sheets in use enter the stability terms
    int m_nEvaluated = 1;              // set again when the crossing was sought
    CDPoint m_StartPoint;              // on the area's slope line
    CDPoint m_EndPoint;                // inner end
    CDPoint m_CrossPoint;              // where the slip line being evaluated meets the sheet
    double m_dLength = UNDEF_VALUE;    // laid length, horizontal, m
    double m_dC = UNDEF_VALUE;         // the sheet's own cohesion, kN/m2
    double m_dPhi = UNDEF_VALUE;       // the sheet's own friction angle, degrees
    double m_dTheta = UNDEF_VALUE;     // slip line's inclination at the crossing, degrees
    double m_dPhiCross = UNDEF_VALUE;  // friction angle at the crossing, degrees
    int m_nArea = -1;                  // laying area that holds the sheet
    int m_nDirection = 1;              // the area's measuring direction
    double m_dDistance = UNDEF_VALUE;  // vertical distance from the area's reference end, m
    double m_dSpacing = UNDEF_VALUE;   // vertical spacing to the neighbouring sheet, m
    CGeotextElement m_Element;
    tagRESULTGEOTEXT m_Result[2];    // normal, earthquake
    int m_nStatus = STATUS_CROSSED;  // not stored or compared

    // The version from which the sheet's own c and φ are stored.
    static constexpr int VERSION_OWN_STRENGTH = 31;

    void Init() { *this = CGeotext(); }
    void Copy(const CGeotext* other) {
        if (other != nullptr) *this = *other;
    }
    // c, φ and the ninth result values from version 31; later versions store as version 31.
    void Store(CArchive& ar, int version) const;
    void Load(CArchive& ar, int version);
    bool IsSame(const CGeotext* other) const;
    bool IsSame(const CGeotext& other) const { return IsSame(&other); }
};

class CGeotextArray {
public:
    CGeotextArray() : CGeotextArray(true) {}
    explicit CGeotextArray(bool owning) : m_bOwning(owning) {}
    CGeotextArray(const CGeotextArray&) = delete;
    CGeotextArray& operator=(const CGeotextArray&) = delete;
    CGeotextArray(CGeotextArray&&) noexcept = default;
    CGeotextArray& operator=(CGeotextArray&&) noexcept = default;
    ~CGeotextArray() = default;

    bool IsOwning() const { return m_bOwning; }
    // Empties the list first.
    void SetOwning(bool owning) {
        Init();
        m_bOwning = owning;
    }
    int GetSize() const { return static_cast<int>(m_items.size()); }
    // Raises CIndexError outside the list.
    CGeotext* GetAt(int i);
    const CGeotext* GetAt(int i) const;
    // The position of the sheet in the list, or -1.
    int Find(const CGeotext* sheet) const;

    void Init() { m_items.clear(); }
    // Appends or inserts the sheet; an owning list takes it over. A position outside the list
    // appends.
    void Add(CGeotext* sheet);
    void InsertAt(int i, CGeotext* sheet);
    // Forgets the sheet at i, deleting it when the list owns it.
    void RemoveAt(int i);

    void Store(CArchive& ar, int version) const;
    // Empties the list and reads new sheets; a damaged record leaves the list as it was.
    void Load(CArchive& ar, int version);
    // Takes the other list's ownership: an owning list is copied into new sheets, a view as
    // pointers.
    void Copy(const CGeotextArray* other);
    bool IsSame(const CGeotextArray* other) const;
    // First and last position of a sheet of this area; both -1 when there is none.
    void GetGeotextRange(int area, int& first, int& last) const;

private:
    bool m_bOwning;
    std::vector<ListPtr<CGeotext>> m_items;
};
