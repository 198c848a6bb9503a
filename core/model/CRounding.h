#pragma once
// Rounding rules of intermediate and shown values of the calculation. Callers name the kind of
// quantity by a code; Digit turns it into decimals and Round2 rounds by the chosen method.
#include <cstdint>

class CArchive;

// Quantity codes: the kind of quantity a value is rounded as; CRounding::Digit gives each its
// decimals. Codes 990 to 996 are plain numbers of decimals, 0 to 6.
namespace RoundCode {
enum : int {
    SLICE_AREA = 111,       // slice areas of the slice method
    COHESION = 131,         // cohesion C
    SLICE_WIDTH = 141,      // slice widths; heights of the inclined-core and sheet seepage lines
    FRICTION = 161,         // friction angle φ
    SLICE_TOTAL = 162,      // slice totals in reports
    SAFETY_FACTOR = 163,    // safety factor Fs, rounded by the safety factor's own method
    SAFETY_FACTOR_2 = 164,  // the same, second use
    SLICE_HEIGHT = 181,     // slice heights and layer thicknesses
    BASE_LENGTH = 221,      // arc length of a slice base
    MESH = 231,             // mouse input of circle meshes
    NORMAL_FORCE = 241,     // N and Ne
    LOAD_FORCE = 271,       // surcharge loads on a slice
    RESISTANCE = 291,       // resisting force S
    VERTICAL_STRESS = 292,  // σv and σv'
    DRIVING_FORCE = 301,    // driving force T and Te
    PORE_PRESSURE = 311,    // pore pressure U and its rise ΔU
    WEIGHT = 331,           // slice weights W, W' and We
    SEEPAGE_X = 341,        // abscissae of the seepage constructions
    SEEPAGE_HEIGHT = 351,   // heights of the seepage constructions
    DECIMALS_0 = 990,
};
constexpr int Decimals(int n) {
    return DECIMALS_0 + n;
}
}  // namespace RoundCode

class CRounding {
public:
    // Rounding methods of the general and the safety-factor rules.
    enum { ROUND_UP = 0, ROUND_DOWN = 1, ROUND_HALFUP = 2 };

    int m_nEnableRound;  // rounding of intermediate values on (1) or off (0)
    int m_nRoundType;    // general rounding method
    int m_nRoundTypeFs;  // rounding method of the safety factor
    int m_nDigitFs;      // decimals of the safety factor
    int m_nDigitC;       // decimals of cohesion C
    int m_nDigitPhi;     // decimals of the friction angle
    int m_nDigitMesh;    // decimals of the mouse input of circle meshes

    CRounding() { Init(); }

    void Init();
    // Seven 32-bit integers in field order, the same in every document version.
    void Store(CArchive& ar, int version) const;
    void Load(CArchive& ar, int version);
    void Copy(const CRounding* other);
    bool IsSame(const CRounding* other) const;

    int IsEnableRoundValue() const { return m_nEnableRound; }
    // Sets the switch and answers the previous value.
    int EnableRoundValue(int on);

    int Digit(int code) const;
    // Round2 when rounding is on, else x unchanged.
    double Round(double x, int code) const;
    // Rounds always. |x| >= 9e32 answers the undefined value (also for +9e32).
    double Round2(double x, int code) const;
};
