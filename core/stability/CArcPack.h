#pragma once
// The slip-circle search area of one slope side: one circle set of each kind with the chosen
// kind, the lines a slip line must or must not meet, the soil blocks it may not cut, the
// effective range and the internal mode of the search inside the cover fill.
#include <string>
#include <vector>

#include "core/geometry/CDPoly.h"
#include "core/geometry/CDPolyArray.h"
#include "core/stability/CArcSet.h"

class CArchive;
class CReg;
class CSpBlockArray;
class CViewInfo;

class CArcPack {
public:
    bool m_bModify = false;  // edit flag; not stored, copied or compared
    int m_nChoiceKind = 0;   // the kind whose set the search uses (0 to 4)
    CArcSetRadius m_SetRadius;
    CArcSetDepth m_SetDepth;
    CArcSetPass1 m_SetPass1;
    CArcSetPass2 m_SetPass2;
    CArcSetLine m_SetLine;
    CDPolyArray m_PassLines;                      // an admissible slip line meets them
    CDPolyArray m_NotPassLines;                   // an admissible slip line does not meet them
    int m_nPassMode = 1;                          // 1 every pass line must be met, 0 one suffices
    int m_nNotPassMode = 0;                       // 0 meeting any not-pass line rejects, 1 only meeting all
    std::vector<std::wstring> m_NotPassPolygons;  // identifiers of soil blocks a slip line may not cut
    int m_nRangeX = 0;                            // the slip line must lie between the lower and upper x
    int m_nRangeY = 0;
    double m_dLowerX = UNDEF_VALUE;
    double m_dUpperX = UNDEF_VALUE;
    double m_dLowerY = UNDEF_VALUE;
    double m_dUpperY = UNDEF_VALUE;
    int m_nInternal = 1;  // 0 = internal mode (the search inside the cover fill)
    CDPoly m_CustomLine;  // drawn with the cover-fill area; copied, not stored or compared

    CArcPack() { Init(); }
    CArcPack(const CArcPack&) = default;
    CArcPack& operator=(const CArcPack&) = default;
    ~CArcPack() = default;

    void Init();
    // Versions below 25 hold plain line lists in place of the polylines and modes; below 20
    // they become the pass and not-pass lines, from 20 to 24 they are dropped.
    void Store(CArchive& ar, int version) const;
    void Load(CArchive& ar, int version);
    void Copy(const CArcPack* other);
    bool IsSame(const CArcPack* other) const;
    // Every vertex of the pass and not-pass lines is defined; the sets are not looked at.
    bool IsValid() const;

    bool IsModify() const { return m_bModify; }
    void SetModify(bool modify = true) { m_bModify = modify; }

    // The set of the kind; null outside 0 to 4.
    CArcSet* GetArcSet(int kind);
    const CArcSet* GetArcSet(int kind) const;
    CArcSet* GetChoiceArc() { return GetArcSet(m_nChoiceKind); }
    const CArcSet* GetChoiceArc() const { return GetArcSet(m_nChoiceKind); }
    bool IsInternalMode() const { return m_nInternal == 0; }

    // Drawing; a null registry draws with the application's drawing settings.
    // The chosen set's centre mesh and pass points with a grey pen.
    void DrawMesh(CViewInfo* view, CReg* reg) const;
    // Pass and not-pass lines, on the screen only.
    void DrawPassLines(CViewInfo* view, CReg* reg) const;
    // The custom line of the cover fill, on the screen only: dashed outer segments.
    void DrawCustomLines(CViewInfo* view, CReg* reg) const;
    // The text standing on the label point of the chosen set; nothing where that is undefined.
    void DrawInfoText(CViewInfo* view, CReg* reg, const std::wstring& text) const;
    // DrawMesh, then DrawPassLines.
    void Draw(CViewInfo* view, CReg* reg) const;

    void ResetNotpassPolygon() { m_NotPassPolygons.clear(); }
    bool IsExistNotpassPolygon(const std::wstring& id) const;
    // The listed identifiers whose blocks still exist, in list order; the list keeps the others.
    void MakeRealListNotPassPolygons(const CSpBlockArray& blocks, std::vector<std::wstring>& out) const;
};
