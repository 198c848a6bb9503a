#pragma once
// One fill of a side's counterweight-fill study: the dimensions it was built with, its outline,
// its area (fill volume per metre), the soil block of the fill and the section with the fill in
// place.
#include "core/base/NumericValues.h"
#include "core/geometry/CDPoly.h"
#include "core/model/CDanmenTikei.h"
#include "core/model/CSpBlock.h"

class CArchive;

class CResultBank {
public:
    int m_nValid = 0;  // 1 when a fill section could be built
    double m_dCrestWidth = UNDEF_VALUE;
    double m_dCrestHeight = UNDEF_VALUE;  // elevation of the fill's crest
    double m_dGradient = UNDEF_VALUE;     // n of 1:n
    double m_dSlopeHeight = UNDEF_VALUE;  // height of one step between benches
    double m_dArea = UNDEF_VALUE;         // m2, the fill volume per metre
    CDPoly m_outline;                     // as constructed, before the ground cuts it
    CSpBlock m_block;                     // the fill's soil block, vertices rounded to 0.001 m
    CDanmenTikei m_danmen;                // the section with the fill in place

    CResultBank() { Init(); }
    CResultBank(const CResultBank& other) : CResultBank() { Copy(&other); }
    CResultBank& operator=(const CResultBank& other) {
        Copy(&other);
        return *this;
    }

    void Init();
    // Empties the outline and resets the fill block and the section.
    void InitPoly();
    void Copy(const CResultBank* other);
    void Store(CArchive& ar, int version) const;
    // A damaged record raises the archive error and leaves this result as it was.
    void Load(CArchive& ar, int version);
};
