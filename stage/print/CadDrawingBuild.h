#pragma once
// The CAD drawing of the active case: one sheet with the paper and inner frames, the section, the
// results, the tables, the title, the datum marks and the coordinate scale, built into a CAD sink.
// The CAD export dialog runs it at opening and after every change. No Qt: tests run it on the
// recording drawing.
#include <string>
#include <vector>

#include "core/cad/CadSink.h"

class CCalcDriver;
class CCase;
class CDPoly;
class CCompoundLine;
class CSliceList;
class CCadSetting;
class CLayerSetting;
class CReg;

// Layer rows of the CAD settings (1-24) by drawing item.
namespace cadrow {
inline constexpr int TERRAIN = 1, BOUNDARY = 2, BLOCK = 3, SLIP = 4, WATER = 5, LOAD = 6, MEASURE = 7,
                     MEASURE_TEXT = 8, MEASURE_FLAG = 9, DIMENSION = 10, ARC_AREA = 11, CONTOUR = 12,
                     SLICE_UP = 13, SLICE_DOWN = 14, SLICE_INFO_UP = 15, SLICE_INFO_DOWN = 16, TITLE = 17,
                     SOIL = 18, DL_MARK = 19, DL_TEXT = 20, SCALE = 21, SCALE_TEXT = 22, PAPER = 23,
                     FRAME = 24;
inline constexpr int COUNT = 24;
}  // namespace cadrow

// Text alignments: a horizontal part (0 left, 2 right, 6 centre) plus a vertical part (0 top,
// 8 bottom, 16 middle).
namespace cadalign {
inline constexpr int LEFT_TOP = 0, RIGHT_TOP = 2, CENTRE_TOP = 6, LEFT_BOTTOM = 8, CENTRE_BOTTOM = 14,
                     LEFT_MIDDLE = 16, RIGHT_MIDDLE = 18, CENTRE_MIDDLE = 22;
}  // namespace cadalign

// The pens a build defines besides the rows' own; valid until the next build.
struct CadRunPens {
    int radius = -1;  // radius lines of slip circles
    int water = -1;   // the rapid-drawdown line
    int contour[5] = {-1, -1, -1, -1, -1};
    int areaLabel = -1;  // labels of the centre areas
};

class CCadDrawingBuild {
public:
    // Reads the case, the document's drawing settings and the CAD settings; writes only the rows'
    // run-time layer and pen numbers.
    CCadDrawingBuild(ICadSink& sink, CCadSetting& setting, const CReg& reg, CCase& c);

    // Clears the sink and builds the whole drawing; full ends with the view reset.
    void Build(bool full);
    const CadRunPens& Pens() const { return m_pens; }

    // The automatic values the dialog shows: the datum below the lowest terrain point, rounded down to
    // 10 m, and the centre of the case's drawing area. Undefined when the case has none.
    static double AutoDL(const CCase& c);
    static CadPoint AutoCenter(const CCase& c);
    // Bytes of the text in the multibyte code page (two for each Japanese character).
    static int MultibyteLength(const std::wstring& text);

private:
    // Makes the row's layer and pen current; false when the row is off.
    bool UseRow(int row);
    const CLayerSetting& Row(int row) const;
    double TextSize(double points) const;
    void Text(const std::wstring& text, double x, double y, double size, double angle, int align);
    void Polyline(std::initializer_list<CadPoint> points);
    void Polyline(const std::vector<CadPoint>& points);
    // The vertices of the polyline; closed repeats the first vertex at the end, and a fill other
    // than -1 fills the figure.
    void Polyline(const CDPoly& poly, bool closed = false, int fill = -1);
    // The current pattern and state of the result display.
    int ShownPattern() const;
    int ShownState() const;

    void DefineLayers();
    void DefineRunPens();
    void DrawPaperFrame();
    void DrawInnerFrame();
    void DrawTitle();
    void DrawDatumMarks();
    void DrawScale();

    // The model, result and table figures (CadModelFigures.cpp, CadResultFigures.cpp,
    // CadTableFigures.cpp), in the build's order.
    void DrawSection();
    void DrawSlipCircles();
    void DrawWaterLoadsMeasures();
    void DrawQuantityTables();
    void DrawAreasAndContours();
    void DrawDimensions();
    void DrawSoilTable();
    void DrawSliceFigures();
    void DrawSliceInfo();

    // Parts of the figures above.
    void DrawWaterLines();
    void DrawLoads();
    void DrawMeasures();
    // A slip line on row 4's layer with the pen (-1: row 4's own); radius lines with the radius
    // pen, or the given pen when one is given.
    void DrawSlipLine(const CCompoundLine& line, bool radiusLines, int pen);
    // The slices of the side's selected circle, cut again for the shown pattern and state.
    bool CutSlices(int side, CCalcDriver& driver, CSliceList*& list);
    // The side of the soil table: 0 upstream, 1 downstream (the quantity tables take the other).
    int SoilTableSide() const;
    // A leader P → Q → R with its label above and the second text below the horizontal part.
    void DrawLeaderLabel(CadPoint p, double dx, double dy, double length, const std::wstring& label,
                         const std::wstring& second);

    ICadSink& m_sink;
    CCadSetting& m_setting;
    const CReg& m_reg;
    CCase& m_case;
    CadRunPens m_pens;

    // Sheet of this build.
    double m_s = 0.5;  // world metres per paper millimetre
    double m_cx = 0.0, m_cy = 0.0;
    double m_paperLeft = 0.0, m_paperRight = 0.0, m_paperTop = 0.0, m_paperBottom = 0.0;
    double m_innerLeft = 0.0, m_innerRight = 0.0, m_innerTop = 0.0, m_innerBottom = 0.0;
};
