/*
 * Fills the drawing settings with their factory values, compares two sets of them field by field,
 * and converts the point sizes of the two fonts to millimetres.
 */
#include "core/model/CRefDraw.h"

// Every field but the slice-information switches is reset on each call. With all true, the first
// of the eleven switches is turned on and the other ten off, so Default(false) keeps the user's
// slice choice.
void CRefDraw::Default(bool all) {
    m_nDrawDanmen = 1;
    m_nColorLine = MakeColorRef(136, 136, 136);
    m_nColorText = 0;
    m_nFontSize = 9;
    m_dTextAway = 1.3;
    m_nShowStratumName = 1;
    m_nArcMesh[0] = m_nArcMesh[1] = 1;
    m_nArcCurve[0] = m_nArcCurve[1] = 1;
    m_nColorMeshGrid = MakeColorRef(128, 128, 128);
    m_nFontSizeFs = 9;
    m_nThickSlide = 1;
    m_nThickWater = 1;
    m_nSideStraParam = 0;
    m_nColorPassLine = MakeColorRef(20, 150, 20);
    m_nColorNotPassLine = MakeColorRef(150, 20, 20);
    m_nThickPassLine = 1;
    if (all) {
        m_nSliceInfo[0] = 1;
        for (int i = 1; i < SLICE_INFO_COUNT; ++i)
            m_nSliceInfo[i] = 0;
    }
    m_nShowText = 1;
    m_nShowPointNum = 0;
    m_nShowStraParam = 0;
    m_nAutoZoom = 1;
    m_nShowCriticalSlices = 0;
}

// Checks the plain fields first, then the upstream and downstream circle flags, then the slice
// switches, returning false at the first difference it meets.
bool CRefDraw::IsSame(const CRefDraw* other) const {
    const CRefDraw& o = *other;
    if (m_nDrawDanmen != o.m_nDrawDanmen || m_nColorLine != o.m_nColorLine ||
        m_nColorText != o.m_nColorText || m_nFontSize != o.m_nFontSize ||
        m_nShowStratumName != o.m_nShowStratumName || m_nColorMeshGrid != o.m_nColorMeshGrid ||
        m_nFontSizeFs != o.m_nFontSizeFs || m_nThickSlide != o.m_nThickSlide ||
        m_nThickWater != o.m_nThickWater || m_nSideStraParam != o.m_nSideStraParam ||
        m_nColorPassLine != o.m_nColorPassLine || m_nColorNotPassLine != o.m_nColorNotPassLine ||
        m_nThickPassLine != o.m_nThickPassLine || m_nShowText != o.m_nShowText ||
        m_nShowPointNum != o.m_nShowPointNum || m_nShowStraParam != o.m_nShowStraParam) {
        return false;
    }
    for (int i = 0; i < 2; ++i) {
        if (m_nArcMesh[i] != o.m_nArcMesh[i] || m_nArcCurve[i] != o.m_nArcCurve[i]) return false;
    }
    for (int i = 0; i < SLICE_INFO_COUNT; ++i) {
        if (m_nSliceInfo[i] != o.m_nSliceInfo[i]) return false;
    }
    return true;
}

// A point is 1/72 inch and an inch is 25.4 mm, so the default 9 pt gives 9 × 25.4 / 72 = 3.175 mm.
double CRefDraw::GetFontSizeMM() const {
    return m_nFontSize * 25.4 / 72.0;
}

// The same conversion, for the font of the safety factors and the slice information.
double CRefDraw::GetFontSizeMM_Fs() const {
    return m_nFontSizeFs * 25.4 / 72.0;
}
