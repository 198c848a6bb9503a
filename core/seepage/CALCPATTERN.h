#pragma once
// One design situation of a pattern set: the reservoir water level, what is calculated and how
// (states, required safety factors, seismic share, strength, slope sides), and the derived data
// of its seepage-line construction and of the bentonite-sheet checks.
#include <string>

#include "core/geometry/CCompoundLine.h"
#include "core/geometry/CDPoint.h"
#include "core/geometry/CQuadCurveBentonite.h"
#include "core/seepage/PRINTPATTERN.h"

class CArchive;

// The factor of the bentonite-sheet seepage line, filled by its construction.
struct tagSHEETFACTOR {
    double m_dS;     // log10 of the permeability ratio of body and sheet
    int m_nFormula;  // -1 none; 0, 1, 2: which factor formula applies
    double m_dYf;    // y0 of the sheet parabola
    double m_dBd;    // zone width
    double m_dR;     // permeability ratio term
    double m_dQf;    // flow under the sheet
    double m_dKL;    // equivalent permeability along the seepage path (cm/s)
    double m_dKavg;  // mean permeability (cm/s)
    double m_dHc;    // effective embedment depth; stored from version 32

    tagSHEETFACTOR() { Init(); }
    void Init();
    // s, formula, yf, Bd, R, qf, kL, kavg; hc from version 32.
    void Store(CArchive& ar, int version) const;
    void Load(CArchive& ar, int version);
    // "0.057s+0.431", "1.0", "-0.026s+0.448" for formulas 0 to 2; empty otherwise.
    std::wstring GetCoefFormulaText() const;
    // "2-s" for formulas 0 and 2; empty otherwise.
    std::wstring GetSubFormulaText() const;
};

// The bentonite-sheet checks of one state. Values 1-11: straight slip of the cover soil (11 its
// Fs); 12-17 uplift at rapid drawdown (15 cover thickness, 17 required thickness); 18-22 and both
// points the embedment check (19 xr, 20 blanket length x, 22 embedment length xn, point 1 K).
struct tagSHEETCHECK {
    enum { VALUE_COUNT = 22, POINT_COUNT = 2 };
    // Slots of m_dValue, from 0.
    enum Value {
        // straight slip of the cover soil
        SUM_WA = 0,
        SUM_WP,
        SUM_NA,
        SUM_CA,
        SUM_CP,
        THETA,
        PHI,
        EQ_A,
        EQ_B,
        EQ_C,
        SLIP_FS,
        // uplift at rapid drawdown
        UPLIFT_DH,
        UPLIFT_P,
        GROUND_Y,
        COVER_THICKNESS,
        GAMMA_T,
        REQUIRED_THICKNESS,
        // embedment
        LAMBDA,
        XR,
        BLANKET_X,
        SHEET_DISTANCE,
        EMBEDMENT_XN,
    };
    static_assert(EMBEDMENT_XN + 1 == VALUE_COUNT);

    double m_dValue[VALUE_COUNT];  // check values 1 to 22 at 0 to 21
    CDPoint m_Point[POINT_COUNT];

    tagSHEETCHECK() { Init(); }
    void Init();
    // Values 1-20; from version 37 values 21, 22 and both points.
    void Store(CArchive& ar, int version) const;
    void Load(CArchive& ar, int version);
};

class CALCPATTERN {
public:
    // Inputs.
    double m_dWaterLevel;  // reservoir water level (m)
    int m_nAutoLine;       // 1: the seepage line is constructed; 0: the user enters it
    CDPoint m_Reserved;    // stored, copied and compared only
    double m_dReserved;    // stored, copied and compared only
    double m_dKf;          // equivalent permeability of the foundation ground (cm/s)
    int m_nNormal;         // the normal state is calculated
    int m_nQuake;          // 0 none, 1 seismic force, 2 excess pore pressure, 3 both
    double m_dFsNormal;    // required safety factor, normal state
    double m_dFsQuake;     // required safety factor, earthquake state
    int m_nQuakeRate;      // seismic share in percent; the smallest int when not set
    int m_nStrength;       // 0 effective stress, 1 total stress
    int m_nUpper;          // the upstream slope is searched
    int m_nLower;          // the downstream slope is searched

    // Derived by the seepage construction and the bentonite-sheet checks.
    CCompoundLine m_Line1;             // e.g. the basic parabola
    CCompoundLine m_Line2;             // e.g. the downstream parabola of a zoned body
    CQuadCurveBentonite m_SheetCurve;  // point 1 = base point, point 2 = start point
    PRINTPATTERN m_Print;
    tagSHEETFACTOR m_Factor;
    tagSHEETCHECK m_Check[2];  // normal state, earthquake state

    CALCPATTERN() { Init(); }

    // Inputs to their defaults, construction lines emptied, sheet curves, factor and checks reset.
    // The print pattern is left alone.
    void Init();
    // The derived records the construction dispatcher resets before each construction.
    void ResetConstruction();
    void Store(CArchive& ar, int version) const;
    // Documents older than version 4 stored the line choice as 2 for an entered line.
    void Load(CArchive& ar, int version);
    void Copy(const CALCPATTERN* other);
    // Compares the inputs only; the derived records are not compared.
    bool IsSame(const CALCPATTERN* other) const;
    // Required safety factors of calculated states where a slope is searched, and the seismic
    // share wherever the earthquake state is calculated.
    bool IsValid() const;
    // Some state is calculated on some slope.
    bool IsNeedSoakLine() const;
};
