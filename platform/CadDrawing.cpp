/*
 * Logs every drawing call as a text line: a numeric code, then space-separated arguments. Numbers
 * appear in their shortest form that reads back exactly, texts as quoted UTF-8, and calls that
 * return a value end with "=value". Alongside the log it builds the model in layers, pens and
 * figures. The current layer and pen, set by SetLayer and SetPen, are stamped on each new figure,
 * and the current fill is applied to circles and polylines. Vertices gather in m_polyline between
 * BeginPolyline and EndFigure, and a pending leader label goes to the next polyline that ends.
 * Clear restarts the log and the model together, and Save writes the model out as DXF only.
 */
#include "platform/CadDrawing.h"

#include <charconv>
#include <cwctype>

#include "platform/DxfWriter.h"
#include "platform/TextEncoding.h"

std::string CadNumber(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

namespace {

// Parts are joined with single spaces, and there is no space before the first.
std::string Join(std::initializer_list<std::string> parts) {
    std::string line;
    for (const std::string& part : parts) {
        if (!line.empty()) line += ' ';
        line += part;
    }
    return line;
}

std::string N(double value) {
    return CadNumber(value);
}

std::string I(int value) {
    return std::to_string(value);
}

// Built by appending: GCC 12 misreads a literal prefixed to a temporary string (-Wrestrict) when
// it inlines the insert at -O2.
std::string T(const std::wstring& text) {
    // The text becomes UTF-8 inside double quotes. Quotes within the text are not changed.
    std::string quoted = "\"";
    quoted += WideToUtf8(text);
    quoted += '"';
    return quoted;
}

// The answer of a record.
std::string Answer(int value) {
    // For example, 3 gives "=3", which is appended to the line of a call that returns a value.
    std::string answer = "=";
    answer += I(value);
    return answer;
}

}  // namespace

void CadDrawing::Record(const std::string& line) {
    log.push_back(line);
}

// Matches only when the whole first field equals the code. Code 1 matches "1" and "1 2 3" but not
// "13 5", because the character after the prefix must be a space or the end of the line.
std::vector<std::string> CadDrawing::LogOf(int code) const {
    const std::string prefix = I(code);
    std::vector<std::string> lines;
    for (const std::string& line : log) {
        if (line.compare(0, prefix.size(), prefix) == 0 &&
            (line.size() == prefix.size() || line[prefix.size()] == ' '))
            lines.push_back(line);
    }
    return lines;
}

// Returns the first layer with that number, or null when there is none.
const CadLayer* CadDrawing::FindLayer(int number) const {
    for (const CadLayer& layer : layers) {
        if (layer.number == number) return &layer;
    }
    return nullptr;
}

const CadPen* CadDrawing::FindPen(int number) const {
    // Pens are numbered from 1 in the order they were defined, so pen n is pens[n-1]. Zero,
    // negative numbers and numbers past the count give null.
    if (number < 1 || number > static_cast<int>(pens.size())) return nullptr;
    return &pens[number - 1];
}

const CadPen* CadDrawing::PenOf(const CadFigure& figure) const {
    // A figure with its own pen uses that pen. Otherwise the pen comes from the figure's layer,
    // and an unknown layer gives null.
    if (figure.pen != LAYER_PEN) return FindPen(figure.pen);
    const CadLayer* layer = FindLayer(figure.layer);
    return layer != nullptr ? FindPen(layer->pen) : nullptr;
}

CadFigure CadDrawing::NewFigure(CadFigure::Kind kind) const {
    CadFigure figure;
    figure.kind = kind;
    // Only the layer and pen are stamped here. Circle and EndFigure set the fill themselves, while
    // arcs, texts and dimensions keep the default.
    figure.layer = m_layer;
    figure.pen = m_pen;
    return figure;
}

void CadDrawing::Clear() {
    // The log starts again with each build, so that it holds one build's sequence.
    log.clear();
    layers.clear();
    pens.clear();
    figures.clear();
    // The stamps go back to their starting values, and Clear's own record becomes the first line
    // of the new log.
    m_layer = -1;
    m_pen = LAYER_PEN;
    m_fill = -1;
    m_inPolyline = false;
    m_leaderLabel.clear();
    Record("56");
}

void CadDrawing::SetPaper(int index, int mode, double value1, double value2, double value3) {
    paper = index;
    // Only the index is kept in the model. The mode and the three values are only logged.
    Record(Join({"9", I(index), I(mode), N(value1), N(value2), N(value3)}));
}

void CadDrawing::PlacePaper(int mode, double halfW, double halfH, double cx, double cy) {
    halfWidth = halfW;
    halfHeight = halfH;
    centerX = cx;
    centerY = cy;
    Record(Join({"28", I(mode), N(halfW), N(halfH), N(cx), N(cy)}));
}

void CadDrawing::SetScale(int n) {
    // A scale of zero or below would collapse the sheet; the drawing keeps its last one.
    if (n > 0) scale = n;
    Record(Join({"13", I(n)}));
}

void CadDrawing::ApplyScale() {
    Record("10");
}

int CadDrawing::GetLayer(const std::wstring& name) {
    // An empty name answers -1, and a name with no layer answers LAYER_UNDEFINED. When several
    // layers share a name, the first one wins, and the answer is logged either way.
    int answer = LAYER_UNDEFINED;
    if (name.empty()) {
        answer = -1;
    } else {
        for (const CadLayer& layer : layers) {
            if (layer.name == name) {
                answer = layer.number;
                break;
            }
        }
    }
    Record(Join({"63", T(name), Answer(answer)}));
    return answer;
}

void CadDrawing::DefineLayer(int number, const std::wstring& name, const std::wstring& comment) {
    Record(Join({"12", I(number), T(name), T(comment)}));
    // Redefining an existing number only renames that layer and keeps its pen. A new layer starts
    // with LAYER_PEN.
    for (CadLayer& layer : layers) {
        if (layer.number == number) {
            layer.name = name;
            return;
        }
    }
    layers.push_back({number, name, LAYER_PEN});
}

int CadDrawing::DefinePen(const std::wstring& name, int lineType, int widthCode, int paperColor,
                          int screenColor) {
    // The pen number is the count after appending, so the first pen is 1. Pens with the same name
    // get separate numbers.
    pens.push_back({name, lineType, widthCode, paperColor, screenColor});
    const int number = static_cast<int>(pens.size());
    Record(Join({"29", T(name), I(lineType), I(widthCode), I(paperColor), I(screenColor), Answer(number)}));
    return number;
}

void CadDrawing::BindLayerPen(int layerNumber, int pen) {
    Record(Join({"37", I(layerNumber), I(pen)}));
    for (CadLayer& layer : layers) {
        // The pen goes to every layer with that number. When no layer has it, the call is only
        // logged.
        if (layer.number == layerNumber) layer.pen = pen;
    }
}

void CadDrawing::SetLayer(int layer) {
    m_layer = layer;
    Record(Join({"15", I(layer)}));
}

void CadDrawing::SetPen(int pen) {
    m_pen = pen;
    Record(Join({"14", I(pen)}));
}

void CadDrawing::BeginPolyline() {
    // An unfinished polyline is dropped without becoming a figure.
    m_polyline = NewFigure(CadFigure::Polyline);
    m_inPolyline = true;
    Record("7");
}

void CadDrawing::AddVertex(double x, double y) {
    // Outside a polyline a vertex is only logged.
    if (m_inPolyline) m_polyline.points.push_back({x, y});
    Record(Join({"3", N(x), N(y)}));
}

void CadDrawing::SetFillColor(int color) {
    m_fill = color;
    Record(Join({"45", I(color)}));
}

void CadDrawing::EndFigure() {
    Record("4");
    // Without an open polyline only the log changes, and a pending leader label stays pending.
    if (!m_inPolyline) return;
    m_inPolyline = false;
    m_polyline.fill = m_fill;
    // The label is used once. Its height serves as both the text height and the width.
    if (!m_leaderLabel.empty()) {
        m_polyline.text = m_leaderLabel;
        m_polyline.height = m_polyline.width = m_leaderSize;
        m_leaderLabel.clear();
    }
    // A polyline needs two points; a lone point draws nothing in a CAD program either.
    if (m_polyline.points.size() >= 2) figures.push_back(std::move(m_polyline));
    // The moved-from figure is reset, so the next polyline starts empty.
    m_polyline = CadFigure();
}

void CadDrawing::Circle(double cx, double cy, double r) {
    Record(Join({"17", N(cx), N(cy), N(r)}));
    // The negated test also turns away NaN, so a zero, negative or NaN radius is only logged.
    if (!(r > 0.0)) return;
    CadFigure figure = NewFigure(CadFigure::Circle);
    figure.points.push_back({cx, cy});
    figure.r = r;
    figure.fill = m_fill;
    figures.push_back(std::move(figure));
}

void CadDrawing::Arc(double cx, double cy, double r, double start, double end) {
    Record(Join({"18", N(cx), N(cy), N(r), N(start), N(end)}));
    // Arcs are rejected on the same radius test as circles, and they take no fill.
    if (!(r > 0.0)) return;
    CadFigure figure = NewFigure(CadFigure::Arc);
    figure.points.push_back({cx, cy});
    figure.r = r;
    figure.start = start;
    figure.end = end;
    figures.push_back(std::move(figure));
}

void CadDrawing::LeaderLabel(const std::wstring& text, double height, double width, double value) {
    Record(Join({"25", T(text), N(height), N(width), N(value)}));
    m_leaderLabel = text;
    m_leaderSize = height;
}

void CadDrawing::Text(const std::wstring& text, double x, double y, double height, double width, double value,
                      double angle, int align) {
    Record(Join({"30", T(text), N(x), N(y), N(height), N(width), N(value), N(angle), I(align)}));
    // Empty text, or a height that is zero, negative or NaN, is only logged. A width that is not
    // positive falls back to the height, so height 2.5 with width 0 gives 2.5.
    if (text.empty() || !(height > 0.0)) return;
    CadFigure figure = NewFigure(CadFigure::Text);
    figure.points.push_back({x, y});
    figure.text = text;
    figure.height = height;
    figure.width = width > 0.0 ? width : height;
    figure.angle = angle;
    figure.align = align;
    figures.push_back(std::move(figure));
}

void CadDrawing::Dimension(const CadPoint points[4], int kind1, int kind2, int kind3, double value1,
                           double value2, double arrowSize, double value3, double textSize) {
    Record(Join({"38", N(points[0].x), N(points[0].y), N(points[1].x), N(points[1].y), N(points[2].x),
                 N(points[2].y), N(points[3].x), N(points[3].y), I(kind1), I(kind2), I(kind3), N(value1),
                 N(value2), N(arrowSize), N(value3), N(textSize)}));
    CadFigure figure = NewFigure(CadFigure::Dimension);
    // Copies exactly four points, so the caller's array must hold four. The kinds and value1 to
    // value3 are only logged.
    figure.points.assign(points, points + 4);
    figure.arrowSize = arrowSize;
    figure.textSize = textSize;
    figures.push_back(std::move(figure));
}

void CadDrawing::SetUnit(double millimetresPerUnit) {
    // Only a positive unit is kept, so zero, negative values and NaN leave the old one.
    if (millimetresPerUnit > 0.0) unit = millimetresPerUnit;
    Record(Join({"59", N(millimetresPerUnit)}));
}

void CadDrawing::SetViewMode(int mode) {
    Record(Join({"48", I(mode)}));
}

void CadDrawing::StartView() {
    Record("31");
}

void CadDrawing::ResetView() {
    Record("55");
    // The callback gets true for a reset and false for a plain refresh. With no callback set, the
    // call is only logged.
    if (onRefresh) onRefresh(true);
}

void CadDrawing::Refresh() {
    Record("8");
    if (onRefresh) onRefresh(false);
}

int CadDrawing::Save(const std::wstring& path) {
    Record(Join({"6", T(path)}));
    m_error.clear();
    // The extension is whatever follows the last dot in the path, lowercased, so "A.DXF" is
    // accepted. A path with no dot, or a dot only in a folder name such as "d.v/f", gives a wrong
    // extension and is refused.
    const size_t dot = path.find_last_of(L'.');
    std::wstring extension = dot == std::wstring::npos ? std::wstring() : path.substr(dot + 1);
    for (wchar_t& c : extension)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    if (extension != L"dxf") {
        m_error = L"この形式のファイルは書き出せません。DXF ファイルを指定してください。";
        return 0;
    }
    // Returns 1 or 0, and on failure m_error holds the writer's message.
    return WriteDxf(*this, path, &m_error) ? 1 : 0;
}
