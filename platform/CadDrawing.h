#pragma once
// The in-memory CAD drawing: keeps the layers, pens and figures the build gives it, records every
// operation as one text line (tests assert the sequence), and writes itself as DXF.
#include <functional>
#include <string>
#include <vector>

#include "platform/CadSink.h"

struct CadLayer {
    int number = 0;
    std::wstring name;
    int pen = ICadSink::LAYER_PEN;  // the layer's own pen; -1 until bound
};

struct CadPen {
    std::wstring name;
    int lineType = 0;
    int widthCode = 1;
    int paperColor = 0;
    int screenColor = 0xFFFFFF;
};

struct CadFigure {
    enum Kind { Polyline, Circle, Arc, Text, Dimension };
    Kind kind = Polyline;
    int layer = -1;                 // a layer number; -1 draws on the file's layer "0"
    int pen = ICadSink::LAYER_PEN;  // the pen in force; -1 the layer's own
    int fill = -1;                  // polylines: fill colour
    std::vector<CadPoint> points;   // polyline vertices; a dimension's four points
    double r = 0.0, start = 0.0, end = 0.0;
    std::wstring text;    // text, a polyline's leader label
    double height = 0.0;  // mm
    double width = 0.0;   // mm
    double angle = 0.0;   // radians
    int align = 0;
    double textSize = 0.0;   // dimensions: text height in mm
    double arrowSize = 0.0;  // dimensions
};

class CadDrawing : public ICadSink {
public:
    // Every operation as "code arguments", doubles in their shortest exact form.
    std::vector<std::string> log;
    std::vector<CadLayer> layers;
    std::vector<CadPen> pens;  // pen n is pens[n - 1]
    std::vector<CadFigure> figures;
    int paper = 1;
    double halfWidth = 420.5, halfHeight = 297.0;  // mm
    double centerX = 0.0, centerY = 0.0;           // world metres
    int scale = 500;
    double unit = 1000.0;  // millimetres per drawing unit of the file
    // Called by Refresh and ResetView, e.g. to repaint the preview; resetView is true for the latter.
    std::function<void(bool resetView)> onRefresh;

    // Log lines whose operation code is that number.
    std::vector<std::string> LogOf(int code) const;
    const CadLayer* FindLayer(int number) const;
    const CadPen* FindPen(int number) const;
    // The pen a figure draws with: its own, or its layer's; null when neither exists.
    const CadPen* PenOf(const CadFigure& figure) const;
    // World metres per paper millimetre.
    double MetresPerMm() const { return scale / 1000.0; }

    void Clear() override;
    void SetPaper(int paper, int mode, double value1, double value2, double value3) override;
    void PlacePaper(int mode, double halfWidth, double halfHeight, double cx, double cy) override;
    void SetScale(int n) override;
    void ApplyScale() override;
    int GetLayer(const std::wstring& name) override;
    void DefineLayer(int number, const std::wstring& name, const std::wstring& comment) override;
    int DefinePen(const std::wstring& name, int lineType, int widthCode, int paperColor,
                  int screenColor) override;
    void BindLayerPen(int layer, int pen) override;
    void SetLayer(int layer) override;
    void SetPen(int pen) override;
    void BeginPolyline() override;
    void AddVertex(double x, double y) override;
    void SetFillColor(int color) override;
    void EndFigure() override;
    void Circle(double cx, double cy, double r) override;
    void Arc(double cx, double cy, double r, double start, double end) override;
    void LeaderLabel(const std::wstring& text, double height, double width, double value) override;
    void Text(const std::wstring& text, double x, double y, double height, double width, double value,
              double angle, int align) override;
    void Dimension(const CadPoint points[4], int kind1, int kind2, int kind3, double value1, double value2,
                   double arrowSize, double value3, double textSize) override;
    void SetUnit(double millimetresPerUnit) override;
    void SetViewMode(int mode) override;
    void StartView() override;
    void ResetView() override;
    void Refresh() override;
    // DXF for ".dxf" (any case); every other kind fails. Non-zero on success.
    int Save(const std::wstring& path) override;
    // The message of the last failed Save, in Japanese.
    const std::wstring& LastError() const { return m_error; }

private:
    void Record(const std::string& line);
    CadFigure NewFigure(CadFigure::Kind kind) const;

    int m_layer = -1;
    int m_pen = LAYER_PEN;
    int m_fill = -1;
    bool m_inPolyline = false;
    CadFigure m_polyline;
    std::wstring m_leaderLabel;
    double m_leaderSize = 0.0;
    std::wstring m_error;
};

// Shortest text that reads back as the same double, locale-free.
std::string CadNumber(double value);
