#pragma once
// The slip-circle search areas of a case: upstream, downstream and inside the cover soil of a
// bentonite sheet, with the display switches that the search stages set while they are open.
#include <string>
#include <vector>

#include "core/geometry/CDPoint.h"
#include "core/stability/CArcPack.h"

class CArchive;
class CReg;
class CViewInfo;

class CPrmArc {
public:
    enum { SIDE_UPPER = 0, SIDE_LOWER = 1, SIDE_INTERNAL = 2, SIDE_COUNT = 3 };

    bool m_bModify = false;  // edit flag; not stored, compared or copied
    int m_nReserved = 0;     // always 0
    CArcPack m_Area[SIDE_COUNT];
    // Display state of the stages; never stored, copied or compared.
    bool m_bStageOpen = false;      // the circle-search stage is open
    bool m_bBentoniteMode = false;  // the stages work on the cover-soil area
    bool m_bShowInternalArc = false;
    bool m_bShowInternalCheck = false;
    CDPoint m_MarkPoint;  // shown as a grey dot in bentonite mode

    CPrmArc() { Init(); }

    void Init();
    // A reserved int, then the areas; the third area from version 28. The case writes 0 as the
    // reserved int; the results of a case keep their stopped mark in it.
    void Store(CArchive& ar, int version, int reserved = 0) const;
    void Load(CArchive& ar, int version, int* reserved = nullptr);
    void Copy(const CPrmArc* other);
    bool IsSame(const CPrmArc* other) const;

    bool IsModify() const { return m_bModify; }
    void SetModify(bool modify = true) { m_bModify = modify; }
    void ResetModify() { m_bModify = false; }

    // Side 1 downstream, 2 cover soil, any other upstream.
    CArcPack* GetAreaSet(int side);
    const CArcPack* GetAreaSet(int side) const;
    CArcSet* GetRange(int side, int kind) { return GetAreaSet(side)->GetArcSet(kind); }
    CArcSet* GetCurrentKindRange(int side) { return GetAreaSet(side)->GetChoiceArc(); }
    const CArcSet* GetCurrentKindRange(int side) const { return GetAreaSet(side)->GetChoiceArc(); }

    // All three areas valid and the chosen sets of both slopes valid.
    bool IsValid() const;
    bool IsValidUpper() const { return IsValidSide(SIDE_UPPER); }
    bool IsValidLower() const { return IsValidSide(SIDE_LOWER); }
    bool IsValidInternal() const { return IsValidSide(SIDE_INTERNAL); }
    // False when the chosen set of side 0 to 2 lacks a pitch; true for any other side.
    bool IsValidPitch(int side) const;
    // The chosen set of the side can be stepped through: no negative pitch, no start above its
    // end. Appends one message per fault, naming the side and the field.
    bool IsValidOrder(int side, std::vector<std::wstring>* messages) const;
    // The search areas as the drawing settings switch them ("DRAW_ARCMESH", "DRAW_SHOWTEXT"; a
    // null registry shows everything): both slopes with their captions, or in bentonite mode the
    // cover-soil area with its custom line and the marked point.
    void Draw(CViewInfo* view, CReg* reg) const;
    // The same without the marked point; the pass lines only of the side (0, 1, or -1 both).
    void Draw2(CViewInfo* view, CReg* reg, int side) const;

    // "上流側", "下流側" or "ベントナイトシート".
    static std::wstring GetSideName(int side);

private:
    bool IsValidSide(int side) const;
};
