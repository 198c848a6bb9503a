// Stand-in for the seepage-line construction until it lands: the case's rebuild and upgrade steps
// already call it; the lines stay as they are.
#include "core/seepage/CPrmCalc.h"

#include "core/model/CPrmReference.h"

bool CPrmCalc::CreateSoak(CPrmReference* reference, CPrmDam* body, CDanmenTikei* terrain, double a,
                          double b) {
    if (reference == nullptr) return false;
    const int count = GetPatternCount(reference->m_nStandard);
    for (int i = 0; i < count; ++i)
        CreateSoak(reference, i, body, terrain, a, b);
    return false;
}

bool CPrmCalc::CreateSoak(CPrmReference* /*reference*/, int /*index*/, CPrmDam* /*body*/,
                          CDanmenTikei* /*terrain*/, double /*a*/, double /*b*/) {
    return false;
}
