#pragma once
// Rounding rules of intermediate and shown values of the calculation. Callers name the kind of
// quantity by a code; Digit turns it into decimals and Round2 rounds by the chosen method.
#include <cstdint>

class CArchive;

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
