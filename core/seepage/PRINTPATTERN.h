#pragma once
// The construction points and values of one pattern's seepage line, as the seepage-line report
// sheets print them. Which slot holds which quantity belongs to each body type's construction.
#include "core/geometry/CDPoint.h"

class CArchive;

struct PRINTPATTERN {
    enum { VALUE_COUNT = 20, POINT_COUNT = 11 };
    // Slots of m_dValue and m_Point, from 0 (the report sheets number them from 1). Each body
    // type's construction fills its own selection; k1 and k2 are common to all of them.
    // The parabola constructions (homogeneous body; central core, whose core they describe):
    enum ParabolaValue {
        V_L1 = 0,
        V_L2 = 1,
        V_Y0 = 4,
        V_H = 8,  // water level minus the focus (core foot) elevation
        V_CORE_Y0 = 9,
        V_DOWN_Y0 = 10,  // y0 of the downstream parabola of a central core
        V_ALPHA = 13,    // discharge-face angle in degrees
        V_C_FACTOR = 14,
        V_A = 15,
        V_DELTA_A = 16,
        V_A_SIN = 17,
        V_K1 = 18,
        V_K2 = 19,
    };
    enum ParabolaPoint {
        PT_FOCUS = 0,
        PT_VERTEX = 1,
        PT_B = 2,  // also the surface wall's meeting of water and ground
        PT_START = 3,
        PT_C = 4,
        PT_P = 5,
        PT_DOWN_FOCUS = 6,
        PT_BASE = 7,
    };
    // The flow through an inclined zone (inclined core, bentonite sheet):
    enum ZoneValue {
        V_ZONE_BD = 2,
        V_ZONE_W = 3,  // zone width at the water level
        V_ZONE_Y0 = 4,
        V_ZONE_Q = 5,
        V_ZONE_L = 6,
        V_ZONE_C = 7,
        V_ZONE_H2 = 8,
        V_ZONE_H1 = 9,
        V_ZONE_THETA1 = 11,
        V_ZONE_THETA2 = 12,
    };
    enum ZonePoint { PT_ZONE_FOCUS = 6, PT_ZONE_V = 8, PT_ZONE_C = 9, PT_ZONE_O = 10 };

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
