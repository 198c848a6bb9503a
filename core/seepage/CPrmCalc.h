#pragma once
// The calculation conditions of a case: general settings of the stability calculation, the
// seepage-line settings, liquefaction, tension crack, tail water and the bentonite-sheet checks,
// one pattern set per design standard (5, 4 and 7 patterns) with one seepage line per pattern.
// The set in force follows the case's design standard; the other two are kept and stored.
#include <optional>
#include <string>
#include <vector>

#include "core/geometry/CDPoint.h"
#include "core/geometry/CDPoly.h"
#include "core/geometry/CDPolyString.h"
#include "core/seepage/CALCPATTERN.h"

class CArchive;
class CDLine;
class CRounding;
class CDanmenTikei;
class CPrmDam;
class CPrmReference;
class CReg;
class CRepPoint;
class CViewInfo;

class CPrmCalc {
public:
    enum { SET_COUNT = 3, MAX_PATTERN = 7 };
    enum { COUNT_SET0 = 5, COUNT_SET1 = 4, COUNT_SET2 = 7 };

    bool m_bModify = false;  // edit flag; not stored, compared or copied by Copy

    // What the lines of every pattern were last built from (SoakDigest): not stored or compared,
    // copied with the lines it describes, cleared by Init and Load.
    struct SoakDigest {
        size_t bytes = 0;
        size_t hash = 0;
        bool operator==(const SoakDigest&) const = default;
    };
    SoakDigest m_SoakBuilt;

    // General settings.
    double m_dGammaW;      // unit weight of water (kN/m3)
    double m_dSoakPitch;   // resampling step of the curved parts of a constructed line (m)
    double m_dSliceWidth;  // largest slice width (m)
    int m_nMinusNU;        // 0: a negative N − U stays; 1: it becomes 0.0

    // Liquefaction.
    double m_dKhg;        // design horizontal seismic coefficient of the liquefaction calculation
    int m_nLiquidMethod;  // 0 from RL, 1 from FL, 2 from Lu
    double m_dFLLimit;    // FL at or above which Lu = 0
    int m_nLiquidUpper;   // liquefiable rows take the excess pore pressure above the seepage line too

    // Pattern sets and their seepage lines, in pattern order.
    CALCPATTERN m_Pattern0[COUNT_SET0];  // 「ため池整備」
    CALCPATTERN m_Pattern1[COUNT_SET1];  // 防災調節池等技術基準(案)
    CALCPATTERN m_Pattern2[COUNT_SET2];  // フィルダム編
    CDPolyString m_SoakLine0[COUNT_SET0];
    CDPolyString m_SoakLine1[COUNT_SET1];
    CDPolyString m_SoakLine2[COUNT_SET2];

    // Seepage-line construction options.
    int m_nFocusOption;     // 0 the line ends at the downstream toe; 1 at the given focus
    CDPoint m_FocusPoint;   // given focus of the basic parabola
    double m_dFocusAngle;   // discharge-face angle through the given focus (degrees)
    int m_nPointKOption;    // bentonite-sheet body: 0 point K at the upstream toe; 1 given
    CDPoint m_PointK;       // given point K
    int m_nL1L2Option;      // homogeneous body: how l1 and l2 are measured
    int m_nEFOption;        // inclined zone: how EF is found
    int m_nDiveOption;      // rapid drawdown: where the lowered line joins the full-water line
    int m_nWaterShow;       // surface-wall body: also draw the reservoir surface
    double m_dPointCLimit;  // inclined zone: distance within which the arc's end is point C (m)

    // Allowable seepage and tension crack.
    double m_dAllowFlow;   // Qa (l/min per 100 m of embankment)
    double m_dCrackDepth;  // depth of the tension crack below the ground surface (m)
    int m_nCrackMode;      // 0 none, 1 depth below the surface, 2 depth line
    CDPoly m_CrackLine;    // the depth line of mode 2

    // Tail water.
    int m_nDownWaterOption;    // 1: tail water
    CDPoint m_DownWaterPoint;  // its y is the tail-water level; the constructions set its x
    mutable int m_nReserved;   // always stored as 0
    int m_nDownWeight;         // downstream soil below water: 0 saturated, 1 submerged weight

    // Bentonite sheet.
    int m_nSheetJoin;          // 0 along the sheet (Z-shaped); 1 dropped vertically at the water surface
    double m_dUpliftFs;        // Fs against uplift of the cover soil
    int m_nNeireCheck;         // embedment check: 0 not done, 1 artificial-blanket method, 2 and 3 not needed
    int m_nCheckPattern;       // pattern whose check records the embedment sentence uses
    double m_dImpermDistance;  // d, distance to impermeable ground (m)
    double m_dAllowLeak;       // qfa (m3/s per metre)
    double m_dFoundationK;     // k of the foundation ground (cm/s)
    int m_nK1Mean;             // k1 is the weighted mean of the cover soil and the sheet
    double m_dCoverK;          // kc1 (cm/s)
    double m_dCoverKv;         // k1, vertical permeability of the cover soil (cm/s)

    // Display state of the seepage-line stage; copied, not stored or compared.
    int m_nShowPattern;        // pattern the case drawing shows; -1 all
    int m_nEditPattern;        // pattern being edited; -1 none
    CDPoint m_HighlightPoint;  // vertex selected in the coordinate table
    bool m_bEditing;           // the lines are being edited with the mouse

    CPrmCalc() { Init(); }

    // Every member but the edit flag to its default.
    void Init();
    // The stored order differs from the order above; members an older document lacks keep their
    // values unless the version gives one. A damaged record changes nothing.
    void Store(CArchive& ar, int version) const;
    void Load(CArchive& ar, int version);
    void Copy(const CPrmCalc* other);
    // Compares the conditions, patterns and lines; display state and edit flag are left out.
    bool IsSame(const CPrmCalc* other) const;

    bool IsModify() const { return m_bModify; }
    void SetModify(bool modify = true) { m_bModify = modify; }
    void ResetModify() { m_bModify = false; }

    // Patterns of a set: 5, 4 or 7; 0 for any other set.
    static int GetPatternCount(int set);

    // ---- pattern queries; set is the design standard (0, 1, 2), any other value selects none ----
    // Null for any other set or an index outside the set.
    CALCPATTERN* GetPattern(int set, int index);
    const CALCPATTERN* GetPattern(int set, int index) const;
    CALCPATTERN* GetPatternLiquid(int set);
    const CALCPATTERN* GetPatternLiquid(int set) const;
    CDPolyString* GetSoakLine(int set, int index);
    const CDPolyString* GetSoakLine(int set, int index) const;
    // The patterns without reservoir water: set 0 index 0, set 1 indices 1 and 2, set 2 index 4.
    static bool IsDryPattern(int set, int index);

    // Some pattern calculates a state on the upstream / downstream slope.
    bool IsCalcUpper(int set) const;
    bool IsCalcLower(int set) const;
    // The liquefaction pattern calculates a state on some slope.
    bool IsCalcLiquid(int set) const;
    // Some calculated pattern with reservoir water has its line constructed.
    bool IsExistAutoSoakLine(int set) const;

    // ---- validation ----
    bool IsValid() const;
    // The slice width and every pattern of the set. name: empty for an undefined slice width,
    // "スライス最大幅" for one not above 0, else the name of the first pattern refused.
    bool IsValidCalcCondition(int set, std::wstring& name) const;
    // The water levels and seepage lines of the patterns that need one; liquefaction false skips
    // the liquefaction pattern. name: empty for an undefined unit weight or pitch,
    // "浸潤線の計算ピッチ" for a pitch not above 0, else the name of the first pattern refused.
    bool IsValidSoakLine(int set, int bodyType, bool liquefaction, std::wstring& name) const;
    // Every pattern whose level or line IsValidSoakLine refuses, in order.
    std::vector<int> GetInvalidSoakLines(int set, int bodyType, bool liquefaction) const;
    // Why the constructed line of a pattern is missing or failed, in a sentence for the engineer:
    // its water level lies above the top of the body, or above the top of the impermeable zone
    // that the zone's construction must cross (both heights), or the construction failed. Empty
    // when the line stands, is the engineer's own, or the pattern has no level to start from.
    // a and b are the permeabilities as CreateSoak takes them.
    std::wstring GetSoakLineProblem(int set, int index, const CPrmDam* dam, double a, double b) const;
    bool IsValidLiquid(int set) const;
    // The permeabilities of the soil record that the constructions of the body type use: a (k1,
    // or kvc of the sheet) and b (k2, or kr of the sheet) must be above 0 for the zoned and sheet
    // bodies, b (k) for the homogeneous body, whose seepage flow it gives; the surface wall uses
    // none. name says which one is wrong.
    static bool IsValidPermeability(int bodyType, double a, double b, std::wstring& name);
    // Japanese messages for values that are given but not above 0: the slice width, the seepage
    // pitch, the permeabilities a and b, and the foundation permeability of the sheet body's
    // patterns; and, naming the pattern, for each constructed seepage line that failed.
    // Undefined values are left to the messages of missing input.
    void GetValueMessages(int set, int bodyType, double a, double b,
                          std::vector<std::wstring>& messages) const;

    // ---- values and judgement ----
    // The Casagrande correction factor of a discharge-face angle (radians); undefined outside
    // 30 to 180 degrees.
    static double GetC(double angle);
    // The allowable seepage in m3 per day per metre of embankment.
    double GetFlowDay() const;
    // The flow (m3 per day per metre) is within the allowable seepage; false when either is not known.
    bool IsSafe(double flowDay) const;
    // 0 when the circle misses a required Fs of some calculated pattern and state (or is null), else 1.
    int IsAllFsOK(int set, const CRepPoint* circle) const;
    // Report sentences of the bentonite-sheet checks.
    std::wstring GetCheckStrCoverSoil(int set) const;
    std::wstring GetCheckStrNeire(int set) const;

    // ---- seepage-line construction ----
    // Every pattern of the reference's design standard; a is k1 (kvc for the sheet body) and b
    // k2 (kr), in cm/s. True when every constructed line that a calculation needs was built
    // without failing; false otherwise, and for a standard without patterns.
    bool CreateSoak(CPrmReference* reference, CPrmDam* body, CDanmenTikei* terrain, double a, double b);
    // Whether the lines stand as the call above would build them from these inputs: they were
    // last built by it from the same inputs, this record included, and nothing stored has changed
    // since. A long line takes seconds to build; the check before a run need not build it twice.
    bool IsSoakBuilt(const CPrmReference* reference, const CPrmDam* body, const CDanmenTikei* terrain,
                     double a, double b) const;
    // Records that the lines stand as built from these inputs as they are now: done by the call
    // above, and by a caller that changed only what the lines do not use.
    void SetSoakBuilt(const CPrmReference* reference, const CPrmDam* body, const CDanmenTikei* terrain,
                      double a, double b);
    // One pattern: constructed by body type and resampled into the stored line with the marks as
    // point texts. Rebuilding the full-water pattern rebuilds the drawdown pattern too. True only
    // for a line the user entered (left as it is); no caller relies on the result.
    bool CreateSoak(CPrmReference* reference, int index, CPrmDam* body, CDanmenTikei* terrain, double a,
                    double b);
    // The text of a construction mark: 点A to 点Z for 1 to 26, 補間, 流入, 浸出, 接続 for 256, 512,
    // 768, 1024; empty for any other.
    static std::wstring GetSoakMarkText(int mark);

    // A seepage line whose construction failed is kept for drawing but must not be calculated
    // with. Not stored: a document opened has its lines rebuilt.
    void SetSoakLineFailed(int set, int index, bool failed);
    bool IsSoakLineFailed(int set, int index) const;
    // A pattern with a reservoir level whose seepage line is missing, has an empty vertex or could
    // not be constructed: nothing calculated with it is a result.
    bool IsSoakLineUnusable(int set, int index) const;
    // Whether the pattern's line behind a bentonite sheet kept the reservoir level from the sheet
    // until the bentonite curve fell to it, the curve standing above the reservoir where the
    // surface meets the sheet.
    bool IsSheetLevelHeld(int set, int index, const CPrmDam* dam) const;

    // ---- seepage-line constructions ----
    // The homogeneous body by Casagrande's basic parabola, with the entrance arc and the
    // discharge correction; fills the pattern's basic-parabola record, print values and flow
    // (k in cm/s). False without a line when the input is short, false with the fallback line
    // B - focus - right end when the construction fails; the pattern's line is then marked failed.
    bool CreateSoakUniform(const CPrmReference* reference, CALCPATTERN* pattern, const CPrmDam* dam,
                           const CDanmenTikei* terrain, CCompoundLine& line, double k);
    // The inclined impermeable zone: an arc through the zone, a basic parabola in the fill sized
    // by the flow through the zone. Below a permeability ratio k2 / k1 of 10 the homogeneous line
    // with k1. A construction that fails is marked failed.
    bool CreateSoakSlope(const CPrmReference* reference, CALCPATTERN* pattern, const CPrmDam* dam,
                         const CDanmenTikei* terrain, CCompoundLine& line, double k1, double k2);
    // The central impermeable zone: the homogeneous construction inside the core, then a basic
    // parabola in the fill sized by continuity of flow. Ratio rule as for the inclined zone.
    bool CreateSoakCenter(const CPrmReference* reference, CALCPATTERN* pattern, const CPrmDam* dam,
                          const CDanmenTikei* terrain, CCompoundLine& line, double k1, double k2);
    // The bentonite-sheet body through the virtual inclined zone (kvc) and the bentonite curve
    // weighted by the sheet factor; fills the factor record and the sheet curves.
    bool CreateSoakBentonite(const CPrmReference* reference, CALCPATTERN* pattern, const CPrmDam* dam,
                             const CDanmenTikei* terrain, CCompoundLine& line, double kvc, double kr);
    // The rapid-drawdown line of the bentonite-sheet body; false after a build.
    bool CreateSoakBentoniteDive(const CPrmReference* reference, const CPrmDam* dam,
                                 const CDanmenTikei* terrain);
    // The surface-wall body: the reservoir surface up to where it meets the ground.
    bool CreateSoakFaceBlock(CALCPATTERN* pattern, const CPrmDam* dam, const CDanmenTikei* terrain,
                             CCompoundLine& line);
    // The rapid-drawdown pattern of the design standard, composed from the lowered reservoir
    // surface, the body and the full-water line; writes the pattern's stored line. False when it
    // built the line (or could not start), true when the drawdown level gave nothing to build.
    bool CreateSoakPatternQuorDive(const CPrmReference* reference, const CPrmDam* dam,
                                   const CDanmenTikei* terrain);
    // The reservoir surface of a pattern from the left end of the section to the upstream face:
    // two points or none.
    static void GetWaterSurfaceLine(const CALCPATTERN* pattern, const CDanmenTikei* terrain,
                                    const CPrmDam* dam, CDPoly& out);
    // The lowered level of a drawdown pattern from the left end of the seepage line to where the
    // line last falls through it: two points or none.
    static void GetDiveDotLine(const CALCPATTERN* pattern, const CDPolyString* line, CDPoly& out);

    // The seepage lines of the set in force with their water-level marks, the drawdown line and
    // the tension crack, and while the stage edits its construction lines and vertex numbers.
    // Only the shown pattern unless all is set (or the shown pattern is -1); reg may be null.
    void Draw(CViewInfo* view, CReg* reg, const CPrmReference* reference, const CPrmDam* dam,
              const CDanmenTikei* terrain, bool all) const;

private:
    void InitPatternDefaults();
    // One pattern of IsValidSoakLine: its level and line, and the focus and point K they use.
    bool IsValidSoakPattern(int set, int index, int bodyType) const;

    // ---- helpers shared by the constructions of the body types ----
    // The set and index of one of this record's patterns; false for any other pattern.
    bool FindPattern(const CALCPATTERN* pattern, int& set, int& index) const;
    void MarkSoakFailed(const CALCPATTERN* pattern, bool failed);
    // The ground line of the section, left to right.
    static CDPoly GetGroundLeftToRight(const CDanmenTikei* terrain);
    // The downstream line: the outer face, or the line behind the block facing when it is on.
    static const CDPoly& GetDownstreamLine(const CPrmDam* dam);
    // The right end of the line (at the tail-water level when there is tail water) and the focus
    // (the toe, the given focus, or where the downstream line reaches the tail water). Writes the
    // tail-water point's x. False when the input does not allow a line.
    bool GetSoakEnds(double level, const CDPoly& ground, const CDPoly& downLine, CDPoint& right,
                     CDPoint& focus, bool& focusAtWater);
    // Appends the ground downstream of the focus (or of the line's last vertex) to the right end.
    static void AddDownstreamGround(CCompoundLine& line, const CDPoly& ground, const CDPoint& from,
                                    const CDPoint& right);
    // The basic parabola of a discharge face flatter than 30 degrees: a by the standard's
    // small-angle formula, then the vertex, 2p and point C on the face. False when the face has
    // no such solution (no slope, a negative radicand, a value that is not a number).
    static bool SmallAngleParabola(int standard, double d, double h, double alpha, const CDPoint& focus,
                                   const CDLine& face, const CRounding& rounding, double& a, double& aSin,
                                   CDPoint& vertex, double& twoP, CDPoint& C);
    // The section and the ends a zoned line starts from.
    struct ZoneSoakStart {
        CDPoly ground;       // left to right
        double level = 0.0;  // the pattern's water level
        CDPoint right, focus;
        bool focusAtWater = false;
    };
    // The start the inclined and central zones share: the line and construction points cleared,
    // permeabilities of 0 or below refused, a ratio below 10 built as a homogeneous body, the
    // input checked and the ends found. Holds the answer when the construction ends there.
    std::optional<bool> StartZoneSoak(const CPrmReference* reference, CALCPATTERN* pattern,
                                      const CPrmDam* dam, const CDanmenTikei* terrain, CCompoundLine& line,
                                      double k1, double k2, ZoneSoakStart& start);
    // A permeability of 0 or below would reach a logarithm or a division: when either given value
    // is such, the pattern's line is marked failed with its construction points cleared.
    bool RefuseZonePermeability(CALCPATTERN* pattern, double kInner, double kOuter);
    // Flow q (m3/s per metre) and its daily value as the reports print it.
    static void SetSoakFlow(PRINTPATTERN& print, double q);
    bool m_bSoakFailed[SET_COUNT][MAX_PATTERN] = {};
};
