#pragma once
// The parametric embankment body of a design case: body type, named dimensions, the lengths
// derived while the body is laid on the ground, the body lines and the last geometry message.
// Gradients are the N of 1:N (horizontal run per unit height); lengths in metres.
#include <string>

#include "core/geometry/CDPoint.h"
#include "core/geometry/CDPoly.h"

class CArchive;
class CPrmGround;
class CPrmGrid;
class CDanmenTikei;
class CDimensionArray;
class CReg;
class CViewInfo;

// Crest and slopes, upstream side first.
struct DAMBODY {
    double B;      // crest width
    double Bb;     // derived: base width, toe x minus base x
    double TM1;    // derived: crest width of the main zone
    double TM2;    // derived: base width of the main zone
    double Hc;     // derived: crest height
    int nUpStage;  // 1 or 2 upstream slope stages
    double HF;     // derived: height of the upstream slope line
    double N1;
    double HF1;
    double HF2;
    double WF;
    int nDownStage;  // 1 or 2 downstream slope stages
    double HB;       // derived
    double N2;
    double HB1;  // derived
    double HB2;
    double WB;

    void Init();
    void Store(CArchive& ar, int version) const;
    void Load(CArchive& ar, int version);
    bool IsSame(const DAMBODY& other) const;
};

// Upstream and downstream surface layers.
struct DAMLAYER {
    int bUp;
    double N3;
    double TF1;
    double TF2;  // derived
    double TF3;  // stored only; never set by an input
    int bDown;
    double N4;
    double TB1;
    double TB2;  // derived

    void Init();
    void Store(CArchive& ar, int version) const;
    void Load(CArchive& ar, int version);
    bool IsSame(const DAMLAYER& other) const;
};

// Impermeable zone of the inclined and central zone types.
struct DAMZONE {
    double HD;
    double BD;
    double N7;
    double N8;
    double Bd1;
    double Bd2;  // derived
    double Hd1;  // derived
    double N9;
    double N10;
    double Bd3;  // derived
    double Bd4;
    double Hd2;

    void Init();
    void Store(CArchive& ar) const;
    void Load(CArchive& ar);
    bool IsSame(const DAMZONE& other) const;
};

// Stacked-block facing at the downstream toe.
struct DAMBLOCK {
    int bOn;
    double N5;
    double N6;
    double Bk1;  // top width of the back-fill band
    double Bk2;  // top width of the block band
    double Hk;

    void Init();
    void Store(CArchive& ar, int version) const;
    void Load(CArchive& ar, int version);
    bool IsSame(const DAMBLOCK& other) const;
};

// Bentonite-sheet layout of the sheet type.
struct DAMSHEET {
    static constexpr int VALUE_COUNT = 8;
    // 0, 1: read by the sheet seepage construction; 2 toe length; 3 toe depth below the first
    // zone point; 4 gradient from the toe up to it; 5 staircase berm width; 6 sheet gradient;
    // 7 top berm width.
    double dVal[VALUE_COUNT];
    int nAuto;  // derive the sheet line of the detailed section from these values

    void Init();
    void Store(CArchive& ar) const;
    void Load(CArchive& ar);
    bool IsSame(const DAMSHEET& other) const;
};

class CPrmDam {
public:
    enum {
        TYPE_UNIFORM = 0,    // 均一型
        TYPE_SLOPE = 1,      // 傾斜遮水ゾーン型
        TYPE_CENTER = 2,     // 中心遮水ゾーン型
        TYPE_FACEBLOCK = 3,  // 表面遮水壁型
        TYPE_SHEET = 4,      // ベントナイトシート工法
    };
    // Body lines, in declaration order.
    enum {
        LINE_UPSLOPE = 0,
        LINE_UPLAYER,
        LINE_CREST,
        LINE_DOWNLAYER,
        LINE_DOWNSLOPE,
        LINE_BLOCK,
        LINE_BLOCKREAR,
        LINE_BACKFILL,
        LINE_ZONE,
        LINE_SHEET,
        LINE_COUNT
    };

    bool m_bModify = false;  // edit flag: not stored, not copied, not reset by Init
    int m_nType;
    int m_nOption;  // 1: the block-facing dimensions are required while the facing is on
    DAMBODY m_Body;
    DAMLAYER m_Layer;
    DAMZONE m_Zone;
    double m_dT;  // thickness of the surface impermeable wall
    DAMBLOCK m_Block;
    DAMSHEET m_Sheet;
    int m_nZoneClosed;
    CDPoly m_Line[LINE_COUNT];
    int m_nLabelMode;  // dimension drawings: values when 1, names otherwise; not stored
    std::wstring m_strError;

    CPrmDam() { Init(); }

    void Init();
    void Store(CArchive& ar, int version) const;
    void Load(CArchive& ar, int version);
    void Copy(const CPrmDam* other);
    bool IsSame(const CPrmDam* other) const;
    bool IsValid() const;
    bool IsCalcParameterValid() const;
    void ResetDummyLine();
    void ResetCalcLength();
    void SetError(const std::wstring& text) { m_strError = text; }
    const std::wstring& GetError() const { return m_strError; }
    bool IsModify() const { return m_bModify; }
    void SetModify(bool modify = true) { m_bModify = modify; }
    void ResetModify() { m_bModify = false; }

    CDPoly* GetLine(int index) { return &m_Line[index]; }
    const CDPoly* GetLine(int index) const { return &m_Line[index]; }

    static std::wstring TrimTrailingZeros(const std::wstring& text);

    // ---- building the simple model's section ----
    // Result codes of CreateDanmen.
    enum {
        DANMEN_NO_GROUND = 0,  // the ground could not be built
        DANMEN_FAILED = 1,     // the body failed and did not reach its toe
        DANMEN_PARTIAL = 2,    // the body failed or did not reach its toe, not both
        DANMEN_COMPLETE = 3,   // body complete; ground line and soil blocks built
    };
    int CreateDanmen(CPrmGround* ground, CPrmGrid* grid, CDanmenTikei* terrain);
    bool CreateTeitai(CPrmGround* ground, CDanmenTikei* terrain);
    void CreatePolygon(CPrmGround* ground, CPrmGrid* grid, CDanmenTikei* terrain);
    // Sample dimensions of a type built on the sample ground; the stage counts and the
    // blocks-on switch are kept.
    void CreateSample(int type, int upLayer, int downLayer, CDanmenTikei* terrain);
    // The ground and grid that CreateSample builds on.
    static void SetSampleGround(CPrmGround* ground);
    static void SetSampleGrid(CPrmGrid* grid);

    // ---- body lines by type ----
    bool CreateTeitaiUniform(CPrmGround* ground, CDanmenTikei* terrain);
    bool CreateTeitaiSlope(CPrmGround* ground, CDanmenTikei* terrain);
    bool CreateTeitaiCenter(CPrmGround* ground, CDanmenTikei* terrain);
    bool CreateTeitaiFaceBlock(CPrmGround* ground, CDanmenTikei* terrain);
    bool CommonTeitalSlopeCenter(CPrmGround* ground, CDanmenTikei* terrain, bool central);

    // ---- zone polygons by type ----
    void CreatePolygonUniform(CPrmGround* ground, CPrmGrid* grid, CDanmenTikei* terrain);
    void CreatePolygonSlope(CPrmGround* ground, CPrmGrid* grid, CDanmenTikei* terrain);
    void CreatePolygonCenter(CPrmGround* ground, CPrmGrid* grid, CDanmenTikei* terrain);
    void CommonPolygonSlopeCenter(CPrmGround* ground, CPrmGrid* grid, CDanmenTikei* terrain);
    void CreatePolygonFaceBlock(CPrmGround* ground, CPrmGrid* grid, CDanmenTikei* terrain);

    // ---- dimensioned drawings ----
    // The dimension marks of the body's type, drawn in the registry's dimension colours.
    void Draw(CViewInfo* view, CReg* reg, CDanmenTikei* terrain) const;
    // Fill the caller's list (emptied first) with the marks of a type; nothing when the
    // terrain holds no body lines.
    void PrepareUniform(CViewInfo* view, CReg* reg, CDanmenTikei* terrain, CDimensionArray* dims) const;
    void PrepareSlopeCenter(CViewInfo* view, CReg* reg, CDanmenTikei* terrain, CDimensionArray* dims) const;
    void PrepareFaceBlock(CViewInfo* view, CReg* reg, CDanmenTikei* terrain, CDimensionArray* dims) const;
    // Red frames round the marks of one input group of the body stage; the frame of the current
    // row (1-based) is thick. Groups outside 0 to 7 draw nothing.
    void DrawSampleHighlight(CViewInfo* view, CReg* reg, CDanmenTikei* terrain, int group, int row) const;
    // "(1)", "(2)", ... beside every vertex of every soil block, when the settings ask for it.
    void DrawDanmenPointNum(CViewInfo* view, CReg* reg, CDanmenTikei* terrain) const;

private:
    bool CheckDimensions(int kind);
    bool BuildBody(CPrmGround* ground, CDanmenTikei* terrain, int kind);
    void BuildFoundationBlocks(CPrmGround* ground, CPrmGrid* grid, CDanmenTikei* terrain);
};
