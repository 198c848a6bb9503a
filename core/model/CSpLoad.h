#pragma once
// One section load: the loaded stretch of the ground line with a copy of its load record.
#include "core/geometry/CDPoly.h"
#include "core/model/tagLOAD.h"

class CArchive;
class CViewInfo;

class CSpLoad {
public:
    CDPoly m_line;  // the ground line between the load's x1 and x2
    tagLOAD m_load;

    CSpLoad() { Init(); }
    void Init();
    void Store(CArchive& ar, int version) const;
    // Resets first: what an older document lacks keeps its reset value.
    void Load(CArchive& ar, int version);
    void Copy(const CSpLoad* other);
    bool IsSame(const CSpLoad* other) const;
    // The load symbol: the line raised by 2.5 mm of output with ticks down to the ground.
    void Draw(CViewInfo* view) const;
};
