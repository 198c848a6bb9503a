#include "platform/DxfWriter.h"

#include <dxflib/dl_dxf.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <system_error>

#include "platform/CadDrawing.h"
#include "platform/TargetFile.h"
#include "platform/TextEncoding.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
const int kLineWeights[9] = {13, 18, 25, 35, 50, 70, 100, 140, 200};
const char* const kLineTypes[5] = {"CONTINUOUS", "DASHED", "DOT", "DASHDOT", "DIVIDE"};

// CP932 bytes, one character at a time so that a character CP932 lacks becomes "?" instead of
// losing the whole text; line breaks and other control characters become blanks (a DXF value is
// one line).
std::string ToCp932(const std::wstring& text) {
    if (auto whole = WideToCp932(text); whole && whole->find_first_of("\r\n") == std::string::npos) {
        bool control = false;
        for (unsigned char c : *whole)
            control = control || c < 0x20;
        if (!control) return *whole;
    }
    std::string bytes;
    for (wchar_t c : text) {
        if (c < 0x20) {
            bytes += ' ';
            continue;
        }
        auto one = WideToCp932(std::wstring(1, c));
        bytes += one ? *one : std::string("?");
    }
    return bytes;
}

// A layer name without the characters DXF forbids in names.
std::string LayerName(const std::wstring& name) {
    std::string bytes = ToCp932(name);
    // Only single bytes can be forbidden characters; the second byte of a CP932 pair may look like
    // one ("\" is 0x5C), so pairs are stepped over whole.
    for (size_t i = 0; i < bytes.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
            ++i;
            continue;
        }
        if (std::string_view("<>/\\\":;?*|=`").find(static_cast<char>(c)) != std::string_view::npos)
            bytes[i] = '_';
    }
    return bytes.empty() ? std::string("0") : bytes;
}

// Upper case of the ASCII letters only: the bytes of CP932 pairs stay as they are.
std::string UpperAscii(std::string text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) {
            ++i;
            continue;
        }
        if (c >= 'a' && c <= 'z') text[i] = static_cast<char>(c - 'a' + 'A');
    }
    return text;
}

int ToRgb(int bgr) {
    const unsigned c = static_cast<unsigned>(bgr) & 0xFFFFFFu;
    return static_cast<int>(((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF));
}

// The DXF colour of a pen: its screen colour (CAD programs show a dark background), white and
// black as index 7, which each program shows against its background; other colours as the
// nearest index with the exact 24-bit colour beside it.
struct DxfColor {
    int index = 256;  // BYLAYER
    int rgb = -1;
};

DxfColor ColorOf(int screenColor) {
    DxfColor color;
    if (screenColor < 0) return color;
    const int c = screenColor & 0xFFFFFF;
    if (c == 0xFFFFFF || c == 0) {
        color.index = 7;
        return color;
    }
    color.index = DxfColorIndex(c);
    color.rgb = ToRgb(c);
    return color;
}

class Writer {
public:
    Writer(const CadDrawing& drawing, DL_Dxf& dxf, DL_WriterA& dw) : m_d(drawing), m_dxf(dxf), m_dw(dw) {
        m_factor = 1000.0 / (drawing.unit > 0.0 ? drawing.unit : 1000.0);
        m_mm = drawing.MetresPerMm() * m_factor;
    }

    void Write() {
        Header();
        Tables();
        Blocks();
        m_dw.sectionEntities();
        for (const CadFigure& figure : m_d.figures)
            Figure(figure);
        m_dw.sectionEnd();
        m_dxf.writeObjects(m_dw);
        m_dxf.writeObjectsEnd(m_dw);
        m_dw.dxfEOF();
    }

private:
    double X(double x) const { return x * m_factor; }
    double Y(double y) const { return y * m_factor; }

    void Header() {
        m_dxf.writeHeader(m_dw);
        m_dw.dxfString(9, "$DWGCODEPAGE");
        m_dw.dxfString(3, "ANSI_932");
        m_dw.dxfString(9, "$INSUNITS");
        m_dw.dxfInt(70, m_d.unit == 1.0 ? 4 : (m_d.unit == 1000.0 ? 6 : 0));
        m_dw.dxfString(9, "$MEASUREMENT");
        m_dw.dxfInt(70, 1);
        m_dw.dxfString(9, "$LWDISPLAY");
        m_dw.dxfInt(290, 1);
        const double x0 = m_d.centerX - m_d.halfWidth * m_d.MetresPerMm();
        const double y0 = m_d.centerY - m_d.halfHeight * m_d.MetresPerMm();
        const double x1 = m_d.centerX + m_d.halfWidth * m_d.MetresPerMm();
        const double y1 = m_d.centerY + m_d.halfHeight * m_d.MetresPerMm();
        m_dw.dxfString(9, "$EXTMIN");
        m_dw.dxfReal(10, X(x0));
        m_dw.dxfReal(20, Y(y0));
        m_dw.dxfReal(30, 0.0);
        m_dw.dxfString(9, "$EXTMAX");
        m_dw.dxfReal(10, X(x1));
        m_dw.dxfReal(20, Y(y1));
        m_dw.dxfReal(30, 0.0);
        m_dw.sectionEnd();
    }

    DL_Attributes Attributes(const std::string& layer, const CadPen* pen) const {
        if (pen == nullptr) return DL_Attributes(layer, 256, -1, -1, "BYLAYER");
        const DxfColor color = ColorOf(pen->screenColor);
        return DL_Attributes(layer, color.index, color.rgb, DxfLineWeight(pen->widthCode),
                             LineType(pen->lineType));
    }

    static std::string LineType(int type) {
        return (type >= 0 && type < 5) ? kLineTypes[type] : kLineTypes[0];
    }

    void Tables() {
        m_dw.sectionTables();
        m_dxf.writeVPort(m_dw);

        m_dw.tableLinetypes(3 + 4);
        m_dxf.writeLinetype(m_dw, DL_LinetypeData("BYBLOCK", "", 0, 0, 0.0));
        m_dxf.writeLinetype(m_dw, DL_LinetypeData("BYLAYER", "", 0, 0, 0.0));
        m_dxf.writeLinetype(m_dw, DL_LinetypeData("CONTINUOUS", "Solid line", 0, 0, 0.0));
        // Dash lengths in paper millimetres, so that the pattern looks alike at every scale.
        double dashed[] = {3.0 * m_mm, -1.5 * m_mm};
        double dot[] = {0.0, -1.0 * m_mm};
        double dashDot[] = {6.0 * m_mm, -1.0 * m_mm, 0.0, -1.0 * m_mm};
        double divide[] = {6.0 * m_mm, -1.0 * m_mm, 0.0, -1.0 * m_mm, 0.0, -1.0 * m_mm};
        m_dxf.writeLinetype(m_dw, DL_LinetypeData("DASHED", "__ __ __", 0, 2, 4.5 * m_mm, dashed));
        m_dxf.writeLinetype(m_dw, DL_LinetypeData("DOT", ". . . .", 0, 2, 1.0 * m_mm, dot));
        m_dxf.writeLinetype(m_dw, DL_LinetypeData("DASHDOT", "__ . __ .", 0, 4, 8.0 * m_mm, dashDot));
        m_dxf.writeLinetype(m_dw, DL_LinetypeData("DIVIDE", "__ . . __", 0, 6, 9.0 * m_mm, divide));
        m_dw.tableEnd();

        // Layer "0" and one layer per distinct name. CAD programs compare layer names without
        // case, so names differing only in case share the first one's layer.
        std::vector<std::pair<std::string, const CadPen*>> layers;
        std::map<std::string, std::string> byKey{{"0", "0"}};
        for (const CadLayer& layer : m_d.layers) {
            const std::string name = LayerName(layer.name);
            const auto [it, added] = byKey.emplace(UpperAscii(name), name);
            m_layerNames[layer.number] = it->second;
            if (added) layers.emplace_back(name, m_d.FindPen(layer.pen));
        }
        m_dw.tableLayers(static_cast<int>(layers.size()) + 1);
        m_dxf.writeLayer(m_dw, DL_LayerData("0", 0), DL_Attributes("", 7, -1, kLineWeights[0], "CONTINUOUS"));
        for (const auto& [name, pen] : layers) {
            DL_Attributes attributes("", 7, -1, kLineWeights[0], "CONTINUOUS");
            if (pen != nullptr) {
                const DxfColor color = ColorOf(pen->screenColor);
                attributes = DL_Attributes("", color.index == 256 ? 7 : color.index, color.rgb,
                                           DxfLineWeight(pen->widthCode), LineType(pen->lineType));
            }
            m_dxf.writeLayer(m_dw, DL_LayerData(name, 0), attributes);
        }
        m_dw.tableEnd();

        // A Japanese font for the Shift_JIS texts: Windows CAD programs take MS Gothic from the
        // style's font file. LibreCAD reads no font file: it draws a text in the font named like
        // the text's style, and its font "Unicode" has the kana and kanji. So the texts take a
        // style of that name over MS Gothic; "Standard" stays for everything else.
        m_dw.tableStyle(2);
        TextStyle("Standard");
        TextStyle(kDxfTextStyle);
        m_dw.tableEnd();
        m_dxf.writeView(m_dw);
        m_dxf.writeUcs(m_dw);
        m_dw.tableAppid(1);
        m_dxf.writeAppid(m_dw, "ACAD");
        m_dw.tableEnd();
        m_dxf.writeDimStyle(m_dw, 2.5 * m_mm, 1.0 * m_mm, 1.0 * m_mm, 1.0 * m_mm, 2.5 * m_mm);
        m_dxf.writeBlockRecord(m_dw);
        m_dw.tableEnd();
        m_dw.sectionEnd();
    }

    // A style record over MS Gothic as AutoCAD writes one for a TrueType font: the font file,
    // and the family name in the style's ACAD data (dxflib's own record in the 2000 format puts
    // the file name there and leaves the font file empty).
    void TextStyle(const std::string& name) {
        m_dw.dxfString(0, "STYLE");
        if (name == "Standard")
            m_dw.dxfHex(5, 0x11);  // the handle dxflib gives the standard style
        else
            m_dw.handle();
        m_dw.dxfHex(330, 3);
        m_dw.dxfString(100, "AcDbSymbolTableRecord");
        m_dw.dxfString(100, "AcDbTextStyleTableRecord");
        m_dw.dxfString(2, name);
        m_dw.dxfInt(70, 0);
        m_dw.dxfReal(40, 0.0);
        m_dw.dxfReal(41, 1.0);
        m_dw.dxfReal(50, 0.0);
        m_dw.dxfInt(71, 0);
        m_dw.dxfReal(42, 2.5);
        m_dw.dxfString(3, "msgothic.ttc");
        m_dw.dxfString(4, "");
        m_dw.dxfString(1001, "ACAD");
        m_dw.dxfString(1000, ToCp932(L"ＭＳ ゴシック"));
        m_dw.dxfInt(1071, 0);
    }

    void Blocks() {
        m_dw.sectionBlocks();
        m_dxf.writeBlock(m_dw, DL_BlockData("*Model_Space", 0, 0.0, 0.0, 0.0));
        m_dxf.writeEndBlock(m_dw, "*Model_Space");
        m_dxf.writeBlock(m_dw, DL_BlockData("*Paper_Space", 0, 0.0, 0.0, 0.0));
        m_dxf.writeEndBlock(m_dw, "*Paper_Space");
        m_dxf.writeBlock(m_dw, DL_BlockData("*Paper_Space0", 0, 0.0, 0.0, 0.0));
        m_dxf.writeEndBlock(m_dw, "*Paper_Space0");
        m_dw.sectionEnd();
    }

    void Figure(const CadFigure& figure) {
        const auto found = m_layerNames.find(figure.layer);
        const std::string layerName = found != m_layerNames.end() ? found->second : std::string("0");
        // The layer's own pen is written as BYLAYER, so that the figure follows later layer changes.
        const CadLayer* layer = m_d.FindLayer(figure.layer);
        const bool own = figure.pen == ICadSink::LAYER_PEN || (layer != nullptr && layer->pen == figure.pen);
        const CadPen* pen = own ? nullptr : m_d.FindPen(figure.pen);
        DL_Attributes attributes = Attributes(layerName, pen);
        if (pen != nullptr && pen->screenColor < 0) attributes.setColor(256);
        switch (figure.kind) {
            case CadFigure::Polyline:
                Polyline(figure, attributes);
                break;
            case CadFigure::Circle:
                m_dxf.writeCircle(
                    m_dw,
                    DL_CircleData(X(figure.points[0].x), Y(figure.points[0].y), 0.0, figure.r * m_factor),
                    attributes);
                break;
            case CadFigure::Arc:
                m_dxf.writeArc(
                    m_dw,
                    DL_ArcData(X(figure.points[0].x), Y(figure.points[0].y), 0.0, figure.r * m_factor,
                               figure.start * 180.0 / kPi, figure.end * 180.0 / kPi),
                    attributes);
                break;
            case CadFigure::Text:
                Text(figure.text, figure.points[0].x, figure.points[0].y, figure.height, figure.width,
                     figure.angle, figure.align, attributes);
                break;
            case CadFigure::Dimension:
                Dimension(figure, attributes);
                break;
        }
    }

    void Line(double x1, double y1, double x2, double y2, const DL_Attributes& attributes) {
        m_dxf.writeLine(m_dw, DL_LineData(X(x1), Y(y1), 0.0, X(x2), Y(y2), 0.0), attributes);
    }

    void Polyline(const CadFigure& figure, const DL_Attributes& attributes) {
        const auto& p = figure.points;
        if (figure.fill >= 0 && p.size() >= 3) {
            // A solid hatch of the fill colour under the outline.
            DL_Attributes fill = attributes;
            const int c = figure.fill & 0xFFFFFF;
            fill.setColor(DxfColorIndex(c));
            fill.setColor24(ToRgb(c));
            fill.setWidth(-1);
            fill.setLinetype("BYLAYER");
            DL_HatchData hatch(1, true, 1.0, 0.0, "SOLID");
            m_dxf.writeHatch1(m_dw, hatch, fill);
            const bool closed = p.front().x == p.back().x && p.front().y == p.back().y;
            const size_t n = closed ? p.size() - 1 : p.size();
            DL_HatchLoopData loop(static_cast<int>(n));
            m_dxf.writeHatchLoop1(m_dw, loop);
            for (size_t i = 0; i < n; ++i) {
                const CadPoint& a = p[i];
                const CadPoint& b = p[(i + 1) % n];
                m_dxf.writeHatchEdge(m_dw, DL_HatchEdgeData(X(a.x), Y(a.y), X(b.x), Y(b.y)));
            }
            m_dxf.writeHatchLoop2(m_dw, loop);
            m_dxf.writeHatch2(m_dw, hatch, fill);
        }
        m_dxf.writePolyline(m_dw, DL_PolylineData(static_cast<int>(p.size()), 0, 0, 0), attributes);
        for (const CadPoint& point : p)
            m_dxf.writeVertex(m_dw, DL_VertexData(X(point.x), Y(point.y), 0.0, 0.0));
        m_dxf.writePolylineEnd(m_dw);
        if (!figure.text.empty() && p.size() >= 2) {
            // The leader's label stands on its last stretch, a quarter of its height above it.
            const CadPoint& q = p[p.size() - 2];
            const CadPoint& r = p.back();
            const double quarter = figure.height * m_d.MetresPerMm() / 4.0;
            Text(figure.text, std::min(q.x, r.x) + quarter, std::max(q.y, r.y) + quarter, figure.height,
                 figure.width, 0.0, 8, attributes);
        }
    }

    void Text(const std::wstring& text, double x, double y, double height, double width, double angle,
              int align, const DL_Attributes& attributes) {
        int h = 0;
        switch (align & 7) {
            case 2:
                h = 2;
                break;
            case 6:
                h = 1;
                break;
            default:
                h = 0;
        }
        int v = 3;
        switch (align & 24) {
            case 8:
                v = 1;
                break;
            case 16:
                v = 2;
                break;
            default:
                v = 3;
        }
        const double worldHeight = height * m_mm;
        const double xScale = height > 0.0 && width > 0.0 ? width / height : 1.0;
        m_dxf.writeText(m_dw,
                        DL_TextData(X(x), Y(y), 0.0, X(x), Y(y), 0.0, worldHeight, xScale, 0, h, v,
                                    ToCp932(text), kDxfTextStyle, angle),
                        attributes);
    }

    // Extension lines, the dimension line with a tick at each end, and its length above the middle.
    void Dimension(const CadFigure& figure, const DL_Attributes& attributes) {
        const auto& p = figure.points;
        Line(p[2].x, p[2].y, p[0].x, p[0].y, attributes);
        Line(p[3].x, p[3].y, p[1].x, p[1].y, attributes);
        Line(p[0].x, p[0].y, p[1].x, p[1].y, attributes);
        const double dx = p[1].x - p[0].x, dy = p[1].y - p[0].y;
        const double length = std::hypot(dx, dy);
        if (!(length > 0.0)) return;
        const double tick = 1.0 * m_d.MetresPerMm();
        const double ux = dx / length, uy = dy / length;
        // Oblique ticks at 45 degrees, as on civil drawings.
        const double tx = (ux - uy) * tick / std::sqrt(2.0), ty = (uy + ux) * tick / std::sqrt(2.0);
        for (const CadPoint& end : {p[0], p[1]})
            Line(end.x - tx, end.y - ty, end.x + tx, end.y + ty, attributes);
        double angle = std::atan2(dy, dx);
        if (angle > kPi / 2 + 1e-9 || angle < -kPi / 2 - 1e-9) angle += angle > 0 ? -kPi : kPi;
        char buffer[64];
        std::snprintf(buffer, sizeof(buffer), "%.3f", length);
        const double size = figure.textSize > 0.0 ? figure.textSize : 2.5;
        const double gap = 0.5 * m_d.MetresPerMm();
        Text(Utf8ToWide(buffer), (p[0].x + p[1].x) / 2 - std::sin(angle) * gap,
             (p[0].y + p[1].y) / 2 + std::cos(angle) * gap, size, size, angle, 14, attributes);
    }

    const CadDrawing& m_d;
    DL_Dxf& m_dxf;
    DL_WriterA& m_dw;
    std::map<int, std::string> m_layerNames;  // layer number → name in the file
    double m_factor = 1.0;                    // drawing units per world metre
    double m_mm = 1.0;                        // drawing units per paper millimetre
};

std::filesystem::path PathOf(const std::wstring& path) {
    const std::string utf8 = WideToUtf8(path);
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// The file was written to its end: the last value is EOF.
bool IsComplete(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size < 8) return false;
    in.seekg(size - 8);
    std::string tail(8, '\0');
    in.read(tail.data(), 8);
    return in && tail.find("EOF") != std::string::npos;
}

}  // namespace

int DxfLineWeight(int widthCode) {
    return kLineWeights[std::clamp(widthCode, 1, 9) - 1];
}

int DxfColorIndex(int color) {
    const int c = color & 0xFFFFFF;
    if (c == 0xFFFFFF || c == 0) return 7;
    const double r = (c & 0xFF) / 255.0, g = ((c >> 8) & 0xFF) / 255.0, b = ((c >> 16) & 0xFF) / 255.0;
    int best = 1;
    double bestDistance = 1e300;
    for (int i = 1; i < 256; ++i) {
        if (i == 7) continue;
        const double dr = dxfColors[i][0] - r, dg = dxfColors[i][1] - g, db = dxfColors[i][2] - b;
        const double distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return best;
}

bool WriteDxf(const CadDrawing& drawing, const std::wstring& path, std::wstring* error) {
    auto fail = [&](const std::wstring& message) {
        if (error != nullptr) *error = message;
        return false;
    };
    if (path.empty()) return fail(L"ファイル名がありません。");
    // dxflib writes the file beside the target by its name; one rename puts it in place.
    CTargetFile file(PathOf(path).string());
    if (!file.Create()) return fail(file.Message());
    {
        DL_Dxf dxf;
        std::unique_ptr<DL_WriterA> dw(dxf.out(file.TempPath().c_str(), DL_VERSION_2000));
        if (!dw || dw->openFailed()) {
            file.Fail(errno);
            return fail(file.Message());
        }
        Writer(drawing, dxf, *dw).Write();
        dw->close();
    }
    // dxflib does not report a failed write: a file without its end stopped short.
    if (!IsComplete(file.TempPath())) file.Fail(0);
    if (!file.Commit()) return fail(file.Message());
    return true;
}
