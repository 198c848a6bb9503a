#pragma once
// The drawing settings of the section view, paper figures and Word pictures. The application
// keeps its copy in the settings file; the document core holds the one in force.

class CRefDraw {
public:
    static constexpr int SLICE_INFO_COUNT = 11;

    int m_nDrawDanmen = 0;                    // body with its dimensions drawn
    int m_nColorLine = 0;                     // dimension line colour (COLORREF)
    int m_nColorText = 0;                     // dimension text colour
    int m_nFontSize = 0;                      // points
    double m_dTextAway = 0.0;                 // mm of output between a dimension line and its text
    int m_nShowStratumName = 0;               // stratum names shown
    int m_nArcMesh[2] = {0, 0};               // circle range shown, upstream and downstream
    int m_nArcCurve[2] = {0, 0};              // critical circle shown, upstream and downstream
    int m_nColorMeshGrid = 0;                 // circle mesh colour
    int m_nFontSizeFs = 0;                    // points, safety factors and slice information
    int m_nThickSlide = 0;                    // slip-line thickness
    int m_nThickWater = 0;                    // seepage-line thickness
    int m_nSideStraParam = 0;                 // soil table side: 0 upstream (left), 1 downstream (right)
    int m_nColorPassLine = 0;                 // pass-line colour
    int m_nColorNotPassLine = 0;              // no-pass-line colour
    int m_nThickPassLine = 0;                 // pass-line and no-pass-line thickness
    int m_nSliceInfo[SLICE_INFO_COUNT] = {};  // slice information items shown
    int m_nShowText = 0;                      // upstream and downstream side labels shown
    int m_nShowPointNum = 0;                  // seepage-line point numbers and block vertex numbers shown
    int m_nShowStraParam = 0;                 // soil-property table shown on the screen
    int m_nAutoZoom = 0;            // the slice information zooms to the slices; not in the settings file
    int m_nShowCriticalSlices = 0;  // slices of each drawn critical circle shown

    // All zero until Default or the settings file fills it.
    CRefDraw() = default;

    // The factory drawing settings; the slice information switches only when all is true.
    void Default(bool all);
    // Every field but the text distance, the automatic zoom and the critical-circle slices.
    bool IsSame(const CRefDraw* other) const;
    double GetFontSizeMM() const;
    double GetFontSizeMM_Fs() const;
};

// Windows RGB value: red in the low byte.
constexpr int MakeColorRef(int r, int g, int b) {
    return r | (g << 8) | (b << 16);
}
