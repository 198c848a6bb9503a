/*
 * Resets, checks, zeroes and serializes the print record of one pattern's seepage line. Store and
 * Load walk the same field order and the same version gates, so a field added to one must be added
 * to the other at the same place.
 */
#include "core/seepage/PRINTPATTERN.h"

#include "platform/Archive.h"

void PRINTPATTERN::InitPoint() {
    for (double& v : m_dValue)
        v = UNDEF_VALUE;
    m_nFlag = 0;
    m_nFlag2 = 0;
    m_nFlag3 = 0;
    m_dQ = UNDEF_VALUE;
    m_dQDay = UNDEF_VALUE;
    for (CDPoint& p : m_Point)
        p = CDPoint();
}

bool PRINTPATTERN::IsValid() const {
    return IsValidValue(m_dValue[V_K1]) && IsValidValue(m_dQ) && IsValidValue(m_dQDay);
}

void PRINTPATTERN::SetZeroFlag() {
    for (double& v : m_dValue)
        v = 0.0;
}

void PRINTPATTERN::Store(CArchive& ar, int version) const {
    for (int i = 0; i < 6; ++i)
        ar << m_dValue[i];
    ar << m_dValue[18] << m_dValue[19];
    for (int i = 6; i < 18; ++i)
        ar << m_dValue[i];
    if (version >= 5) {
        ar << static_cast<int32_t>(m_nFlag) << static_cast<int32_t>(m_nFlag2) << m_dQ << m_dQDay;
    }
    if (version >= 6) ar << static_cast<int32_t>(m_nFlag3);
    for (int i = 0; i < 7; ++i)
        m_Point[i].Store(ar);
    for (int i = 8; i < 11; ++i)
        m_Point[i].Store(ar);
    // Point slot 7 goes after slots 8 to 10, so a stream below version 15 still holds those three
    // where the reader expects them.
    if (version >= 15) m_Point[7].Store(ar);
}

void PRINTPATTERN::Load(CArchive& ar, int version) {
    // Fields that a version gate skips keep the values InitPoint gives them. Below version 5, for
    // example, all flags come back 0 and both flows UNDEF_VALUE. Below 15, point slot 7 stays a
    // default point.
    PRINTPATTERN read;
    for (int i = 0; i < 6; ++i)
        ar >> read.m_dValue[i];
    ar >> read.m_dValue[18] >> read.m_dValue[19];
    for (int i = 6; i < 18; ++i)
        ar >> read.m_dValue[i];
    if (version >= 5) {
        // The flags travel as int32 whatever the width of int.
        int32_t flag = 0, flag2 = 0;
        ar >> flag >> flag2 >> read.m_dQ >> read.m_dQDay;
        read.m_nFlag = flag;
        read.m_nFlag2 = flag2;
    }
    if (version >= 6) {
        int32_t flag3 = 0;
        ar >> flag3;
        read.m_nFlag3 = flag3;
    }
    for (int i = 0; i < 7; ++i)
        read.m_Point[i].Load(ar);
    for (int i = 8; i < 11; ++i)
        read.m_Point[i].Load(ar);
    if (version >= 15) read.m_Point[7].Load(ar);
    *this = read;
}
