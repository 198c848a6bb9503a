// The import work area and its readers of DXF drawings and common terrain XML.
#include "core/case/CImportData.h"

#include <cmath>
#include <cwchar>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "core/base/HostInterface.h"
#include "core/base/NumericValues.h"
#include "core/base/TextHelpers.h"
#include "core/case/CCase.h"
#include "core/exchange/CTCmnStructure.h"
#include "core/model/SystemManage.h"
#include "platform/DxfReader.h"
#include "platform/TextEncoding.h"

// Layer names a drawing must use; LayerOf compares them while ignoring the case of ASCII letters.
const char* const CImportData::kDxfLayerTerrain = "QUOR_TERRAIN";
const char* const CImportData::kDxfLayerBoundary = "QUOR_BOUNDARY";
const char* const CImportData::kDxfLayerLine = "QUOR_LINE";

namespace {

const wchar_t kCadFilter[] =
    L"DXF ファイル (*.dxf)|*.dxf|DWG ファイル (*.dwg)|*.dwg|P21 ファイル (*.p21)|*.p21|"
    L"SFC ファイル (*.sfc)|*.sfc|";

// Joins with '/' unless the folder already ends in a separator; an empty folder gives the name
// alone.
std::wstring JoinPath(const std::wstring& folder, const std::wstring& name) {
    if (folder.empty()) return name;
    const wchar_t last = folder.back();
    return last == L'/' || last == L'\\' ? folder + name : folder + L"/" + name;
}

std::wstring ImportDataCurrentFolder() {
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    if (error) return std::wstring();
    return Utf8ToWide(current.string());
}

// The folder of the remembered import file, else the current folder.
std::wstring StartFolder() {
    const std::wstring last = SystemManage::GetLastImportFile();
    return last.empty() ? ImportDataCurrentFolder() : GetFolderName(last);
}

// The text after the last dot of the file name, without the dot, with only ASCII capitals lowered.
// "A.DWG" gives "dwg", and "a.b/c" gives nothing.
std::wstring LowerExtension(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"/\\");
    const size_t dot = path.rfind(L'.');
    if (dot == std::wstring::npos || (slash != std::wstring::npos && dot < slash)) return std::wstring();
    std::wstring ext = path.substr(dot + 1);
    for (wchar_t& c : ext)
        if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c - L'A' + L'a');
    return ext;
}

std::wstring UpperAscii(std::wstring text) {
    for (wchar_t& c : text)
        if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    return text;
}

// True when a equals b after the ASCII lower-case letters in a are raised; b is expected in
// capitals, as the layer constants are.
bool SameLayer(const std::string& a, const char* b) {
    const std::string_view name(b);
    if (a.size() != name.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != name[i]) return false;
    }
    return true;
}

int LayerOf(const std::string& layer) {
    if (SameLayer(layer, CImportData::kDxfLayerTerrain)) return CImportData::LAYER_TERRAIN;
    if (SameLayer(layer, CImportData::kDxfLayerBoundary)) return CImportData::LAYER_BOUNDARY;
    if (SameLayer(layer, CImportData::kDxfLayerLine)) return CImportData::LAYER_LINE;
    return CImportData::LAYER_NONE;
}

// The message for a figure with more than MAX_LINE_POINTS points; what names the figure.
std::wstring TooManyPoints(const std::wstring& what) {
    return what + L"の点数が " + std::to_wstring(CImportData::MAX_LINE_POINTS) +
           L" を超えています。\n読み込みを中止しました。点数を減らしてから読み込んでください。";
}

std::wstring BoundaryName(int number) {
    return L"境界線 " + std::to_wstring(number);
}

// Rounds down to a multiple of pitch, so 3.7 with pitch 2 gives 2; zero and UNDEF_VALUE are
// returned as they are.
double FloorTo(double v, double pitch) {
    if (v == 0.0 || v == UNDEF_VALUE) return v;
    return std::floor(v / pitch) * pitch;
}

// Rounds up to a multiple of pitch, so 10.1 with pitch 2 gives 12.
double CeilTo(double v, double pitch) {
    if (v == 0.0 || v == UNDEF_VALUE) return v;
    return std::ceil(v / pitch) * pitch;
}

// A range is usable when all four values are finite and each minimum lies below its maximum.
bool IsUsableRange(double x1, double x2, double y1, double y2) {
    for (double v : {x1, x2, y1, y2})
        if (!IsFiniteValue(v)) return false;
    return x1 < x2 && y1 < y2;
}

}  // namespace

// Every load slot starts initialised, so slots that a file does not fill carry initial values.
CImportData::CImportData() {
    for (tagLOAD& load : m_Load)
        load.Init();
}

// Rounds to three decimals with halves going upwards. For 1.23456, floor(12350.6 / 10) = 1235
// gives 1.235, and -1.2345 gives -1.234. Zero and UNDEF_VALUE pass unchanged.
double CImportData::RoundMilli(double v) {
    if (v == 0.0 || v == UNDEF_VALUE) return v;
    return std::floor((v * 10000.0 + 5.0) / 10.0) * 0.001;
}

// The drawing range comes from the terrain's extreme points, widened outwards to grid pitches. A
// non-positive or non-finite pitch becomes 1. When both ends fall on the same multiple, as 4.0 and
// 4.0 with pitch 2, the maximum is raised by one pitch to 6. Returns false when the terrain gives
// no valid left point.
bool CImportData::RangeFromTerrain(const CDanmenTikei& terrain, double px, double py, CPrmGrid& site) {
    CDPoint left, right, top, bottom;
    terrain.GetRangePoint(left, right, top, bottom);
    if (!left.IsValid()) return false;
    if (px <= 0.0 || !IsFiniteValue(px)) px = 1.0;
    if (py <= 0.0 || !IsFiniteValue(py)) py = 1.0;
    site.m_dXmin = FloorTo(left.x, px);
    site.m_dXmax = CeilTo(right.x, px);
    site.m_dYmin = FloorTo(bottom.y, py);
    site.m_dYmax = CeilTo(top.y, py);
    if (site.m_dXmax == site.m_dXmin) site.m_dXmax += px;
    if (site.m_dYmax == site.m_dYmin) site.m_dYmax += py;
    // Coordinates so large that a pitch no longer counts give no range.
    return site.m_dXmin < site.m_dXmax && site.m_dYmin < site.m_dYmax;
}

// The grid pitches of the target case, or 1 for both when there is no target.
void CImportData::PitchesOfTarget(double& px, double& py) const {
    px = m_pTarget ? m_pTarget->m_PrmGrid.m_dGridPitchX : 1.0;
    py = m_pTarget ? m_pTarget->m_PrmGrid.m_dGridPitchY : 1.0;
}

// Copies a finished read into this object: site, terrain, line, loads and the two flags, and marks
// the data as read. The modes and m_pTarget stay as they were.
void CImportData::Take(CImportData& other) {
    m_Site.Copy(&other.m_Site);
    m_Tikei.Copy(&other.m_Tikei);
    m_Line.Copy(&other.m_Line);
    for (int i = 0; i < LOAD_COUNT; ++i)
        m_Load[i] = other.m_Load[i];
    m_bSiteSet = other.m_bSiteSet;
    m_bLoadsRead = other.m_bLoadsRead;
    m_bRead = true;
}

// Asks for a CAD file, starting in the remembered import folder, and reads it. A cancelled dialog
// returns false with no message, and a failed read shows its message.
bool CImportData::ReadCAD(void* parent) {
    QuorFileDialog dialog;
    dialog.save = false;
    std::wstring filter = kCadFilter;
    // The type of the remembered file comes first, so that the selection starts with it.
    const std::wstring ext = LowerExtension(SystemManage::GetLastImportFile());
    // For a remembered "a.dwg", the entry for DWG files is cut out of the filter and put in front
    // of it.
    if (ext == L"dwg" || ext == L"p21" || ext == L"sfc") {
        const std::wstring upper = UpperAscii(ext);
        const std::wstring first = upper + L" ファイル (*." + ext + L")|*." + ext + L"|";
        const size_t at = filter.find(first);
        if (at != std::wstring::npos) filter = first + filter.erase(at, first.size());
    }
    dialog.filter = filter;
    dialog.defaultExt = L"dxf";
    dialog.initialPath = JoinPath(StartFolder(), L"*.dxf");
    dialog.parent = parent;
    std::wstring path;
    if (!GetQuorHost().AskFileName(dialog, path) || path.empty()) return false;
    std::wstring message;
    if (ReadCadFile(path, message)) return true;
    if (!message.empty()) GetQuorHost().ShowMessage(message);
    return false;
}

bool CImportData::ReadCadFile(const std::wstring& path, std::wstring& message) {
    message.clear();
    const std::wstring ext = LowerExtension(path);
    // DWG, P21 and SFC are listed in the dialog but refused here with a message that asks for DXF.
    if (ext == L"dwg" || ext == L"p21" || ext == L"sfc") {
        const std::wstring upper = UpperAscii(ext);
        message =
            upper + L" 形式のファイルは読み込めません。\nCAD で DXF 形式に保存してから読み込んでください。";
        return false;
    }
    std::vector<DxfShape> shapes;
    if (!ReadDxfFile(path, shapes, message)) return false;
    return ReadCadShapes(shapes, message);
}

bool CImportData::ReadCadShapes(const std::vector<DxfShape>& shapes, std::wstring& message) {
    message.clear();
    // The layers the mode asks for: terrain and boundaries, boundaries alone, or the line alone.
    const bool wantTerrain = m_nSoakMode == 0 && m_nRegionMode == 0;
    const bool wantBoundary = m_nSoakMode == 0;
    const bool wantLine = m_nSoakMode != 0;
    // The result is built in a separate object and taken over only at the end, so any failure
    // leaves this object's previous import as it was.
    CImportData read;
    read.m_pTarget = m_pTarget;
    int boundaries = 0;
    // Layers are read in the order terrain, boundaries, line, each over all shapes; boundaries are
    // numbered from 1 in drawing order.
    for (int layer : {LAYER_TERRAIN, LAYER_BOUNDARY, LAYER_LINE}) {
        if ((layer == LAYER_TERRAIN && !wantTerrain) || (layer == LAYER_BOUNDARY && !wantBoundary) ||
            (layer == LAYER_LINE && !wantLine))
            continue;
        for (const DxfShape& shape : shapes) {
            if (LayerOf(shape.layer) != layer) continue;
            // The point limit is checked before rounding, and one oversized figure stops the whole
            // read.
            if (shape.points.size() > static_cast<size_t>(MAX_LINE_POINTS)) {
                message = TooManyPoints(L"画層 " + Utf8ToWide(shape.layer) + L" の図形");
                return false;
            }
            CDPoly poly;
            for (const auto& [x, y] : shape.points)
                poly.AddNew(RoundMilli(x), RoundMilli(y));
            if (layer == LAYER_TERRAIN)
                read.m_Tikei.m_groundLine.Copy(&poly);  // the last figure wins
            else if (layer == LAYER_BOUNDARY)
                read.m_Tikei.m_strata.AddNew(&poly, BoundaryName(++boundaries));
            else
                read.m_Line.CopySimplePoly(&poly);
        }
    }
    // A figure on any wanted layer counts, so boundaries alone pass this check in the terrain
    // mode.
    const bool any = read.m_Tikei.m_groundLine.GetSize() > 0 || read.m_Tikei.m_strata.GetSize() > 0 ||
                     read.m_Line.GetSize() > 0;
    if (!any) {
        // Our layer names are ours alone: say which ones the drawing needs.
        if (wantLine)
            message = L"画層 " + Utf8ToWide(kDxfLayerLine) + L" に線がありません。";
        else if (wantTerrain)
            message = L"画層 " + Utf8ToWide(kDxfLayerTerrain) + L"（地表面）と " +
                      Utf8ToWide(kDxfLayerBoundary) + L"（地層境界線）に線がありません。";
        else
            message = L"画層 " + Utf8ToWide(kDxfLayerBoundary) + L" に線がありません。";
        return false;
    }
    // Only the terrain mode sets the site range, from the read terrain and the target's pitches.
    if (wantTerrain) {
        double px = 1.0;
        double py = 1.0;
        PitchesOfTarget(px, py);
        if (!RangeFromTerrain(read.m_Tikei, px, py, read.m_Site)) {
            message = L"図形の座標から作図範囲を決められません。\n座標の単位（m）と値を確かめてください。";
            return false;
        }
        read.m_bSiteSet = true;
    }
    Take(read);
    return true;
}

bool CImportData::ReadQKS(void* /*parent*/) {
    GetQuorHost().ShowMessage(
        L"Brevalt のファイルは、このプログラムでは読み込めません。\n"
        L"地形は DXF 形式またはトヴェク共通地形データ(XML形式)で読み込んでください。");
    return false;
}

// CTCmnStructure chooses and parses the file, starting in the import folder; the remembered file
// changes only after a successful read.
bool CImportData::ReadXML(void* parent) {
    CTCmnStructure xml;
    if (!xml.ReadXML(StartFolder(), parent)) return false;
    std::wstring message;
    if (!ReadXmlStructure(xml, message)) {
        if (!message.empty()) GetQuorHost().ShowMessage(message);
        return false;
    }
    SystemManage::SetLastImportFile(xml.GetXmlFile());
    // The file is read; the user must still learn that the setting was not kept.
    if (!SystemManage::ManageWriting(&message)) GetQuorHost().ShowMessage(message);
    return true;
}

bool CImportData::ReadXmlStructure(const CTCmnStructure& xml, std::wstring& message) {
    message.clear();
    // As with DXF, everything is built in a separate object and taken over only when the whole
    // file has been read.
    CImportData read;
    read.m_pTarget = m_pTarget;
    CTCmnJobSite site;
    xml.GetSite(site);
    double x1 = UNDEF_VALUE, x2 = UNDEF_VALUE, y1 = UNDEF_VALUE, y2 = UNDEF_VALUE;
    site.GetSiteArea(x1, x2, y1, y2);
    double gx = 0, gy = 0, lx = 0, ly = 0;
    site.GetSiteGrid(gx, gy, lx, ly);
    // The grid and label pitches are taken from the file as returned, whichever range is used
    // later.
    read.m_Site.m_dGridPitchX = gx;
    read.m_Site.m_dGridPitchY = gy;
    read.m_Site.m_dLabelPitchX = lx;
    read.m_Site.m_dLabelPitchY = ly;

    // The points of a feature in order; vertices the file does not resolve are skipped.
    auto points = [&xml](const CTCmnFeature& feature, bool round, CDPoly& poly) {
        for (int k = 0; k < feature.GetSizeShape(); ++k) {
            const CTCmnVertex* v = xml.GetAtVertex(feature.GetAtShape(k)->GetVertexNum());
            if (v == nullptr) continue;
            if (round)
                poly.AddNew(RoundMilli(v->x), RoundMilli(v->y));
            else
                poly.AddNew(v->x, v->y);
        }
    };
    // Only the first ground feature and the first water feature count; later ones are skipped.
    bool ground = false;
    bool water = false;
    int boundaries = 0;
    int polygons = 1;
    int loads = 0;
    for (int f = 0; f < xml.GetSizeFeature(); ++f) {
        const CTCmnFeature& feature = *xml.GetAtFeature(f);
        if (feature.IsGround()) {
            if (ground) continue;
            ground = true;
            CDPoly poly;
            // Ground and water points go through RoundMilli, while boundary and polygon points
            // keep the file's values.
            points(feature, true, poly);
            if (poly.GetSize() > MAX_LINE_POINTS) {
                message = TooManyPoints(L"地表面");
                return false;
            }
            read.m_Tikei.m_groundLine.Copy(&poly);
        } else if (feature.IsWater()) {
            if (water) continue;
            water = true;
            CDPoly poly;
            points(feature, true, poly);
            if (poly.GetSize() > MAX_LINE_POINTS) {
                message = TooManyPoints(L"水位線");
                return false;
            }
            read.m_Line.CopySimplePoly(&poly);
        } else if (feature.IsStratumLine()) {
            CDPoly poly;
            points(feature, false, poly);
            if (poly.GetSize() > MAX_LINE_POINTS) {
                message = TooManyPoints(L"地層境界線");
                return false;
            }
            read.m_Tikei.m_strata.AddNew(&poly, BoundaryName(++boundaries));
        } else if (feature.IsStratumPolygon()) {
            // The counter starts at 1 and rises for every polygon, including an empty one. The
            // first polygon therefore gets the id TOVEKXML000002; after an empty first polygon,
            // the next one gets 000003.
            ++polygons;
            if (feature.GetSizeShape() == 0) continue;
            CSpBlock block;
            points(feature, false, block.m_outline);
            block.m_outline.DeleteSamePoint(0.0);
            std::wstring name, soil;
            COLORREF line = 0, paint = 0;
            feature.GetStratumPolygon(name, soil, line, paint);
            block.m_prop.m_name = name;
            block.m_prop.m_soilName = soil;
            block.m_prop.m_color = static_cast<int32_t>(paint);
            double gt = UNDEF_VALUE, gs = UNDEF_VALUE, c = UNDEF_VALUE, phi = UNDEF_VALUE, mn = 0, mt = 0;
            bool only = false;
            // Only the four weight and strength values are kept; the other two values and the flag
            // read here are dropped.
            feature.GetStratumProp(gt, gs, c, phi, mn, mt, only);
            block.m_prop.m_gammaT = gt;
            block.m_prop.m_gammaSat = gs;
            block.m_prop.m_cDash = c;
            block.m_prop.m_phiDash = phi;
            wchar_t id[32];
            std::swprintf(id, 32, L"TOVEKXML%06d", polygons);
            block.m_prop.m_id = id;
            block.CalcInnerPoint();
            read.m_Tikei.m_blocks.AddBlock(&block);
        } else if (feature.IsLoadDist()) {
            // At most LOAD_COUNT load features are kept, in file order; further ones are ignored.
            if (loads >= LOAD_COUNT) continue;
            double lx1 = UNDEF_VALUE, lx2 = UNDEF_VALUE, q1 = UNDEF_VALUE, q2 = UNDEF_VALUE;
            feature.GetLoadDist(lx1, lx2, q1, q2);
            tagLOAD& load = read.m_Load[loads++];
            load.use = 1;
            load.x1 = lx1;
            load.x2 = lx2;
            // The single intensity is the mean of both ends, so 10 and 15 give 12.5; it is unknown
            // when either end is unknown.
            load.q = IsValidValue(q1) && IsValidValue(q2) ? RoundPitch((q1 + q2) * 0.5, 0.001) : UNDEF_VALUE;
        }
    }
    // The file's own range; a file without a usable one gets the range of its terrain, so that no
    // unset range reaches the case.
    if (IsUsableRange(x1, x2, y1, y2)) {
        read.m_Site.m_dXmin = x1;
        read.m_Site.m_dXmax = x2;
        read.m_Site.m_dYmin = y1;
        read.m_Site.m_dYmax = y2;
        read.m_bSiteSet = true;
    } else {
        double px = 1.0;
        double py = 1.0;
        PitchesOfTarget(px, py);
        // With neither a usable range nor a terrain range, m_bSiteSet stays false.
        read.m_bSiteSet = RangeFromTerrain(read.m_Tikei, px, py, read.m_Site);
    }
    // This is set even when the file has no load, so SetLoads would then write initialised slots.
    read.m_bLoadsRead = true;
    Take(read);
    return true;
}

// Makes one block per boundary line, with its outline copied and nothing else set, and adds it to
// m_blocks.
void CImportData::BoundariesToBlocks() {
    for (int i = 0; i < m_Tikei.m_strata.GetSize(); ++i) {
        CSpBlock block;
        block.m_outline.Copy(&m_Tikei.m_strata.GetAt(i)->m_line);
        m_Tikei.m_blocks.AddBlock(&block);
    }
}

// Overwrites every load slot of the target case, the unread ones included; nothing happens without
// a target.
void CImportData::SetLoads() const {
    if (m_pTarget == nullptr) return;
    for (int i = 0; i < LOAD_COUNT; ++i)
        m_pTarget->m_PrmLoad.m_Load[i] = m_Load[i];
}
