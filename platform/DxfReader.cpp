// The line figures of a DXF file, read through dxflib after a pass that keeps only them.
#include "platform/DxfReader.h"

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <charconv>
#include <cmath>
#include <exception>
#include <sstream>
#include <string_view>

#include "platform/Archive.h"
#include "platform/TextEncoding.h"

namespace {

// Shared message for each case where the bytes cannot be taken as text DXF: a binary header, lines
// that do not pair up, no pairs at all, or dxflib failing or throwing on the filtered text.
const wchar_t kNotDxf[] =
    L"DXF ファイルとして読み込めません。\nテキスト形式の DXF ファイルを指定してください。";

// The longest line that dxflib reads whole: its buffer holds DL_DXF_MAXLINE characters with the end.
constexpr size_t kLongestLine = DL_DXF_MAXLINE - 1;

// Strips blanks and tabs at both ends and a carriage return at the end, so lines of CRLF files
// compare equal to names such as "SECTION"; " 10\r" becomes "10".
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// from_chars takes no leading '+', so one is dropped first; the whole trimmed text must be used,
// so "10x" and an empty line fail.
bool ParseInt(std::string_view s, long& value) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    return error == std::errc() && end == s.data() + s.size();
}

// As ParseInt, and infinities and NaN are refused as well, so every coordinate handed on is
// finite.
bool ParseReal(std::string_view s, double& value) {
    s = Trim(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    return error == std::errc() && end == s.data() + s.size() && std::isfinite(value);
}

// The value views the caller's bytes, so pairs stay valid only while those bytes live.
struct Pair {
    long code;
    std::string_view value;
};

// The group pairs of the text: a code line, then its value line.
bool SplitPairs(const std::string& bytes, std::vector<Pair>& pairs) {
    // Lines split on '\n' only; a last line without one still counts, and a final '\n' adds no
    // empty line.
    std::vector<std::string_view> lines;
    std::string_view rest(bytes);
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        lines.push_back(rest.substr(0, end));
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 1);
    }
    // Blank lines at the end are dropped, so a padded file still pairs up; an odd count leaves a
    // code without its value.
    while (!lines.empty() && Trim(lines.back()).empty())
        lines.pop_back();
    if (lines.size() % 2 != 0) return false;
    pairs.reserve(lines.size() / 2);
    for (size_t i = 0; i < lines.size(); i += 2) {
        long code = 0;
        // A code that is not a number, or lies outside 0 to 1071, rejects the whole file.
        if (!ParseInt(lines[i], code) || code < 0 || code > 1071) return false;
        pairs.push_back({code, Trim(lines[i + 1])});
    }
    return true;
}

// VERTEX and SEQEND belong to a POLYLINE and are kept so that dxflib can join the vertices to it.
bool IsLineEntity(std::string_view type) {
    return type == "LINE" || type == "LWPOLYLINE" || type == "POLYLINE" || type == "VERTEX" ||
           type == "SEQEND";
}

// The codes of those entities that the reader uses: layer, flags, count and coordinates.
bool IsKeptCode(long code) {
    return code == 8 || code == 10 || code == 20 || code == 30 || code == 11 || code == 21 || code == 31 ||
           code == 70;
}

bool IsCoordinate(long code) {
    return code == 10 || code == 20 || code == 30 || code == 11 || code == 21 || code == 31;
}

// Writes one pair as text DXF: the code line, then the value line.
void Emit(std::string& out, long code, std::string_view value) {
    out += std::to_string(code);
    out += '\n';
    out += value;
    out += '\n';
}

// The ENTITIES section reduced to the line entities and their used codes. A LWPOLYLINE gets the
// count of the points it really holds, so that dxflib neither drops nor invents any.
bool FilterEntities(const std::vector<Pair>& pairs, std::string& out, std::wstring& message) {
    // Output always starts with an ENTITIES section of its own; no other section is ever copied.
    out = "0\nSECTION\n2\nENTITIES\n";
    bool inEntities = false;
    bool sectionName = false;
    bool entitiesClosed = false;
    size_t polylinePoints = 0;
    // The loop moves i itself: by one for section markers and stray pairs, or to the start of the
    // next entity.
    for (size_t i = 0; i < pairs.size();) {
        const Pair& p = pairs[i];
        if (p.code == 0 && p.value == "SECTION") {
            sectionName = true;
            ++i;
            continue;
        }
        if (sectionName) {
            sectionName = false;
            inEntities = p.code == 2 && p.value == "ENTITIES";
            ++i;
            continue;
        }
        if (p.code == 0 && p.value == "ENDSEC") {
            if (inEntities) entitiesClosed = true;
            inEntities = false;
            ++i;
            continue;
        }
        // Pairs outside ENTITIES are skipped one by one.
        if (!inEntities || p.code != 0) {
            ++i;
            continue;
        }
        // One entity: its pairs up to the next code 0.
        size_t end = i + 1;
        while (end < pairs.size() && pairs[end].code != 0)
            ++end;
        const std::string_view type = p.value;
        if (IsLineEntity(type)) {
            size_t vertices = 0;
            // Every code 10 starts a point, so a LINE counts one and a LWPOLYLINE one per point.
            for (size_t k = i + 1; k < end; ++k) {
                double v = 0;
                if (IsCoordinate(pairs[k].code) && !ParseReal(pairs[k].value, v)) {
                    message = L"DXF ファイルに数値として読めない座標があります。";
                    return false;
                }
                vertices += pairs[k].code == 10;
            }
            // VERTEX entities are counted since the last POLYLINE, so a POLYLINE's points are
            // capped across its separate entities; the 10001st VERTEX fails.
            if (type == "POLYLINE") polylinePoints = 0;
            if (type == "VERTEX") ++polylinePoints;
            if (vertices > kDxfMaxShapePoints || polylinePoints > kDxfMaxShapePoints) {
                message = L"DXF ファイルに点数が " + std::to_wstring(kDxfMaxShapePoints) +
                          L" を超える図形があります。\n図形を分けてから読み込んでください。";
                return false;
            }
            // dxflib reads a line into a fixed buffer and never returns from a longer one.
            for (size_t k = i + 1; k < end; ++k) {
                // Values of dropped codes never reach dxflib, so their length is not checked.
                if (IsKeptCode(pairs[k].code) && pairs[k].value.size() > kLongestLine) {
                    message = L"DXF ファイルに " + std::to_wstring(kLongestLine) +
                              L" 文字を超える画層名か座標があります。\n読み込めません。";
                    return false;
                }
            }
            Emit(out, 0, type);
            // The file's own code 90 is not kept; a LWPOLYLINE declaring 5 points but holding 3
            // code-10 pairs is written with 90 = 3.
            if (type == "LWPOLYLINE") Emit(out, 90, std::to_string(vertices));
            for (size_t k = i + 1; k < end; ++k) {
                if (!IsKeptCode(pairs[k].code)) continue;
                if (pairs[k].code == 70) {
                    long flags = 0;
                    // An unreadable flag value is dropped, not refused; flags 9 become 1.
                    if (!ParseInt(pairs[k].value, flags)) continue;
                    // Only the closed flag; mesh and curve-fit polylines are read as their vertices.
                    Emit(out, 70, std::to_string(flags & 1));
                    continue;
                }
                Emit(out, pairs[k].code, pairs[k].value);
            }
        }
        // Entities of other types are skipped whole.
        i = end;
    }
    // A file cut short would lose figures without a word.
    if (inEntities && !entitiesClosed) {
        message = L"DXF ファイルが途中で終わっています。";
        return false;
    }
    // Closes the section and the text, as dxflib expects.
    out += "0\nENDSEC\n0\nEOF\n";
    return true;
}

// Collects the figures that dxflib reports.
class ShapeCollector : public DL_CreationAdapter {
public:
    // Keeps a reference to the caller's vector, which must outlive the collector.
    explicit ShapeCollector(std::vector<DxfShape>& shapes) : m_shapes(shapes) {}

    void addLine(const DL_LineData& d) override {
        DxfShape shape;
        shape.layer = getAttributes().getLayer();
        shape.points = {{d.x1, d.y1}, {d.x2, d.y2}};
        m_shapes.push_back(std::move(shape));
        // Vertices that follow a LINE are not added to it.
        m_open = false;
    }
    void addPolyline(const DL_PolylineData&) override {
        DxfShape shape;
        shape.layer = getAttributes().getLayer();
        m_shapes.push_back(std::move(shape));
        // An empty shape that the following addVertex calls fill until endSequence.
        m_open = true;
    }
    void addVertex(const DL_VertexData& d) override {
        // back() exists whenever m_open is true, since only addPolyline sets it after a push.
        if (m_open && m_shapes.back().points.size() < kDxfMaxShapePoints)
            m_shapes.back().points.emplace_back(d.x, d.y);
    }
    void endSequence() override { m_open = false; }

private:
    std::vector<DxfShape>& m_shapes;
    bool m_open = false;
};

}  // namespace

bool ReadDxfShapes(const std::string& bytes, std::vector<DxfShape>& shapes, std::wstring& message) {
    // Cleared first, so every failure leaves no figures.
    shapes.clear();
    message.clear();
    if (bytes.size() > kDxfMaxFileBytes) {
        message = L"DXF ファイルが大きすぎます。";
        return false;
    }
    // rfind at position 0 tests only the prefix.
    if (bytes.rfind("AutoCAD Binary DXF", 0) == 0) {
        message = kNotDxf;
        return false;
    }
    std::vector<Pair> pairs;
    if (!SplitPairs(bytes, pairs) || pairs.empty()) {
        message = kNotDxf;
        return false;
    }
    std::string filtered;
    if (!FilterEntities(pairs, filtered, message)) return false;
    // Figures gather here and reach shapes only on success, so a dxflib failure leaves shapes
    // empty.
    std::vector<DxfShape> read;
    ShapeCollector collector(read);
    std::istringstream stream(filtered);
    try {
        DL_Dxf dxf;
        if (!dxf.in(stream, &collector)) {
            message = kNotDxf;
            return false;
        }
    } catch (const std::exception&) {
        message = kNotDxf;
        return false;
    }
    // Figures without points (a polyline with no vertex) carry nothing.
    for (DxfShape& s : read)
        if (!s.points.empty()) shapes.push_back(std::move(s));
    return true;
}

bool ReadDxfFile(const std::wstring& path, std::vector<DxfShape>& shapes, std::wstring& message) {
    std::string bytes;
    // The path goes to ReadWholeFile as UTF-8; shapes is cleared here because ReadDxfShapes is not
    // reached.
    if (!ReadWholeFile(WideToUtf8(path), bytes)) {
        shapes.clear();
        message = L"ファイルを開けません。\n" + path;
        return false;
    }
    return ReadDxfShapes(bytes, shapes, message);
}
