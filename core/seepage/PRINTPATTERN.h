#pragma once
// The construction points and values of one pattern's seepage line, as the seepage-line report
// sheets print them. Which slot holds which quantity belongs to each body type's construction.
#include "core/geometry/CDPoint.h"

class CArchive;

struct PRINTPATTERN {
    enum { VALUE_COUNT = 20, POINT_COUNT = 11 };

    double m_dValue[VALUE_COUNT];  // values 1 to 20 at 0 to 19
    int m_nFlag;                   // 1 after a successful construction
    int m_nFlag2;
    int m_nFlag3;
    double m_dQ;                   // seepage flow q per metre of embankment (m3/s)
    double m_dQDay;                // q × 86400
    CDPoint m_Point[POINT_COUNT];  // points 1 to 11 at 0 to 10

    // A record no construction has filled reads as InitPoint leaves it.
    PRINTPATTERN() { InitPoint(); }

    void InitPoint();
    // Value 19, q and the daily flow are defined.
    bool IsValid() const;
    // Values 1 to 20 become 0.0; flags, flows and points stay.
    void SetZeroFlag();

    // Values 1-6, 19-20, 7-18; from version 5 the flag, flag 2, q and daily flow; from 6 flag 3;
    // points 1-7 and 9-11; from 15 point 8. Load starts from InitPoint and changes nothing when
    // the record is damaged.
    void Store(CArchive& ar, int version) const;
    void Load(CArchive& ar, int version);
};
