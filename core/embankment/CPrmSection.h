#pragma once
// The detailed terrain model of a case: the section as the engineer drew or imported it, the
// same section with the chosen counterweight fill, the points picked to match it to a basic
// body type, the bentonite-sheet line and the equivalent body derived from all of these.
#include <string>

#include "core/embankment/CPrmDam.h"
#include "core/geometry/CDPoint.h"
#include "core/geometry/CDPoly.h"
#include "core/model/CDanmenTikei.h"

class CArchive;
class CPrmSoilImprove;
class CViewInfo;
class CReg;

class CPrmSection {
public:
    bool m_bModify = false;    // edit flag: not stored, copied or compared
    CDanmenTikei m_DrawTikei;  // as drawn or imported
    CDanmenTikei m_FillTikei;  // with the chosen counterweight fill; empty when none is chosen
    CDPoly m_KeyPoints;        // 1-2 bound the upstream slope, 3-4 the downstream slope
    CDPoly m_ZonePoints;       // impermeable zone corners, or the virtual zone of the sheet type
    CDPoly m_SheetLine;        // bentonite sheet of the sheet type
    CPrmDam m_Dam;             // equivalent body

    // Display state of the open stage: never stored, copied or compared.
    CPrmSoilImprove* m_pBlockList = nullptr;  // not owned; set only while drawing
    bool m_bEditDisplay = false;
    bool m_bMatchDisplay = false;
    bool m_bSelectDisplay = false;
    CDPoly* m_pSelectLine = nullptr;  // not owned
    CDPoly m_SelectPoints;
    CDPoint m_MarkPoint;

    CPrmSection() = default;
    CPrmSection(const CPrmSection&) = delete;
    CPrmSection& operator=(const CPrmSection&) = delete;

    void Init();
    void Store(CArchive& ar, int version) const;
    // Each item read replaces what the member held; items an older version lacks keep theirs.
    void Load(CArchive& ar, int version);
    void Copy(const CPrmSection* other);
    bool IsSame(const CPrmSection* other) const;
    bool IsValid() const;
    bool IsModify() const { return m_bModify; }
    void SetModify(bool modify = true) { m_bModify = modify; }
    void ResetModify() { m_bModify = false; }

    // The filled terrain when it holds blocks, else the drawn terrain.
    CDanmenTikei* GetCurrentDanmen();
    const CDanmenTikei* GetCurrentDanmen() const;

    // Pickers over the current terrain's ground and stratum lines; undefined when there is none.
    CDPoint GetNearPointSimple(const CDPoint& p) const;
    CDPoint GetNearPoint(const CDPoint& p) const;
    // The lowest y of the drawn ground and stratum lines, -9e32 without points.
    double GetEditBottom() const;

    // Strata recognition down to the base level. False, with a message in GetError and
    // nothing changed, when there is no ground line or the lines give no sound set of blocks.
    bool CreatePolygon(double baseLevel);
    // The text of the last failed recognition; empty after a success.
    const std::wstring& GetError() const { return m_strError; }

    // Rebuilds the equivalent body from the picked points and the drawing.
    void CreateDamModel(double H, double T);
    // Why the automatic sheet line cannot be made from the zone points a and b and the sheet
    // layout, in the calibration stage's words; empty when it can.
    std::wstring GetSheetLineProblem() const;
    // The hand-drawn sheet line continued to the left edge and up to the terrain surface.
    void CreateBentoniteAutoLineNot(CDPoly* result) const;
    // A sheet line continued horizontally to the left end of the ground line and, from its last
    // point, up the given run per unit of rise to the ground; empty for an empty sheet line.
    static void ExtendSheetToGround(const CDPoly& sheet, double gradient, const CDPoly& ground,
                                    CDPoly* result);

    // The section as the open stage wants it: the editor's lines with their vertices, or the
    // blocks; then the overlay and, while matching, the picked points and derived slopes.
    void Draw(CViewInfo* view, CReg* reg);
    // The improvement regions of the display block list and the selected line over the section.
    void Draw2add(CViewInfo* view, CReg* reg);

    // More steps than this make no sheet a builder could lay; the line is then not made.
    static constexpr int MAX_SHEET_STEPS = 10000;

private:
    void CreateBentoniteAutoLine(const CDPoint& z1, const CDPoint& z2);

    std::wstring m_strError;
};
