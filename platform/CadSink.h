#pragma once
// The CAD drawing the export builds: our stand-in for the CAD-writer component. The export dialog
// talks only to this interface; the in-memory drawing (CadDrawing) implements it, shows itself in
// the preview and writes DXF. Header only, so that core and stage code can call it.
//
// Conventions, as the build expects them:
// - Geometry is in world metres (x right, elevation up); sizes marked mm are paper millimetres.
// - Colours are 0x00BBGGRR values; -1 means none (fill) or the layer's own (pen colours).
// - A width code is 1 … 9 for 0.13, 0.18, 0.25, 0.35, 0.50, 0.70, 1.00, 1.40 and 2.00 mm.
// - Text alignment adds a horizontal part (0 left, 2 right, 6 centre) to a vertical part
//   (0 top, 8 bottom, 16 middle).
#include <string>

struct CadPoint {
    double x = 0.0;
    double y = 0.0;
};

class ICadSink {
public:
    // Answer of GetLayer for a name no layer has yet.
    static constexpr int LAYER_UNDEFINED = 999;
    // Pen number meaning "the layer's own pen".
    static constexpr int LAYER_PEN = -1;

    virtual ~ICadSink() = default;

    // Forgets every layer, pen and figure.
    virtual void Clear() = 0;
    // Paper of the index (0 A0 … 4 A4); the further values are fixed by the caller.
    virtual void SetPaper(int paper, int mode, double value1, double value2, double value3) = 0;
    // The paper's half width and height in mm, centred on (cx, cy) in world metres.
    virtual void PlacePaper(int mode, double halfWidth, double halfHeight, double cx, double cy) = 0;
    // Scale 1 : n.
    virtual void SetScale(int n) = 0;
    // After the scale: the paper and scale are in force.
    virtual void ApplyScale() = 0;
    // The number of the layer of that name; LAYER_UNDEFINED when there is none; -1 for a name
    // that cannot be a layer.
    virtual int GetLayer(const std::wstring& name) = 0;
    virtual void DefineLayer(int number, const std::wstring& name, const std::wstring& comment) = 0;
    // A pen: line type (0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot), width code, the colour
    // on paper and the colour on screen. Answers its number.
    virtual int DefinePen(const std::wstring& name, int lineType, int widthCode, int paperColor,
                          int screenColor) = 0;
    // The layer's own pen.
    virtual void BindLayerPen(int layer, int pen) = 0;
    virtual void SetLayer(int layer) = 0;
    // LAYER_PEN selects the current layer's own pen.
    virtual void SetPen(int pen) = 0;
    virtual void BeginPolyline() = 0;
    virtual void AddVertex(double x, double y) = 0;
    // Fill of the closed figures that follow; -1 for none.
    virtual void SetFillColor(int color) = 0;
    // Ends the current figure (a polyline, or the text before it).
    virtual void EndFigure() = 0;
    virtual void Circle(double cx, double cy, double r) = 0;
    // Counter-clockwise from start to end, radians.
    virtual void Arc(double cx, double cy, double r, double start, double end) = 0;
    // The label of the leader polyline that follows, its height and width in mm.
    virtual void LeaderLabel(const std::wstring& text, double height, double width, double value) = 0;
    // Height and width in mm, angle in radians.
    virtual void Text(const std::wstring& text, double x, double y, double height, double width, double value,
                      double angle, int align) = 0;
    // A dimension between the extension lines points[2] → points[0] and points[3] → points[1]; the
    // dimension line joins points[0] and points[1].
    virtual void Dimension(const CadPoint points[4], int kind1, int kind2, int kind3, double value1,
                           double value2, double arrowSize, double value3, double textSize) = 0;
    // Millimetres per drawing unit of the written file: 1000 metres, 1 millimetres.
    virtual void SetUnit(double millimetresPerUnit) = 0;
    virtual void SetViewMode(int mode) = 0;
    virtual void StartView() = 0;
    // End of a full rebuild: the view shows the whole paper again.
    virtual void ResetView() = 0;
    // The shown drawing follows the figures.
    virtual void Refresh() = 0;
    // Writes the drawing; the kind follows from the extension. Non-zero on success.
    virtual int Save(const std::wstring& path) = 0;
};
