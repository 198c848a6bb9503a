/*
 * Holds one feature of the common terrain XML: its name, its type string, the properties that type
 * uses and an owned list of shape points. The type string decides everything the reader and writer
 * touch: line types carry only a line colour, polygon types add paint colour, soil values and
 * geology, the water line its gamma, the load a distributed or concentrated load with model and
 * addition flags, and the cartoon a line or a circle. ReadXML fills the type before ReadProperty
 * branches on it. Copying goes through SetData, which copies every shape into new storage.
 */
#include "core/exchange/CTCmnFeature.h"

#include "core/exchange/TerrainXmlValues.h"
#include "core/model/CXmlNode.h"

using namespace TerrainXml;

// Assignment goes through SetData, so the shapes are copied rather than shared.
CTCmnFeature& CTCmnFeature::operator=(const CTCmnFeature& other) {
    if (this != &other) SetData(other);
    return *this;
}

// The default feature has no shapes, so through SetData this also empties the shape list.
void CTCmnFeature::Init() {
    *this = CTCmnFeature();
}

// Stores a copy of the shape and returns its index, one less than the new count.
int CTCmnFeature::AddNewShape(const CTCmnShape& shape) {
    shapes.push_back(std::make_unique<CTCmnShape>(shape));
    return static_cast<int>(shapes.size()) - 1;
}

// An index outside 0 to the count minus 1 gives null.
CTCmnShape* CTCmnFeature::GetAtShape(int i) {
    if (i < 0 || i >= GetSizeShape()) return nullptr;
    return shapes[static_cast<size_t>(i)].get();
}

const CTCmnShape* CTCmnFeature::GetAtShape(int i) const {
    if (i < 0 || i >= GetSizeShape()) return nullptr;
    return shapes[static_cast<size_t>(i)].get();
}

void CTCmnFeature::SetData(const CTCmnFeature& other) {
    if (this == &other) return;
    name = other.name;
    featureType = other.featureType;
    geology = other.geology;
    lineColor = other.lineColor;
    paintColor = other.paintColor;
    gammaT = other.gammaT;
    gammaS = other.gammaS;
    strengthC = other.strengthC;
    strengthPhi = other.strengthPhi;
    gammaW = other.gammaW;
    taupOnly = other.taupOnly;
    masatuN = other.masatuN;
    masatuTaup = other.masatuTaup;
    loadKind = other.loadKind;
    loadX1 = other.loadX1;
    loadX2 = other.loadX2;
    loadQ1 = other.loadQ1;
    loadQ2 = other.loadQ2;
    loadAngle = other.loadAngle;
    loadModel = other.loadModel;
    angleType = other.angleType;
    loadCalcAdd = other.loadCalcAdd;
    cartoonKind = other.cartoonKind;
    cartoonX = other.cartoonX;
    cartoonY = other.cartoonY;
    cartoonR = other.cartoonR;
    // The copies are built before the swap, so the old shapes are replaced only once every copy
    // exists and are released with the local vector.
    std::vector<std::unique_ptr<CTCmnShape>> copies;
    copies.reserve(other.shapes.size());
    for (const auto& s : other.shapes)
        copies.push_back(std::make_unique<CTCmnShape>(*s));
    shapes.swap(copies);
}

namespace {
// Sets only type, name and line colour; every other member keeps its value, so a re-typed feature
// can carry stale properties.
void SetTyped(CTCmnFeature& f, const wchar_t* type, const std::wstring& n, COLORREF line) {
    f.featureType = type;
    f.name = n;
    f.lineColor = line;
}
}  // namespace

// The type strings set here are the ones IsLineType, IsPolygonType and ReadProperty test, so a
// feature typed by these setters is written with its properties.
void CTCmnFeature::SetGround(const std::wstring& n, COLORREF line) {
    SetTyped(*this, L"FT_GROUND", n, line);
}
void CTCmnFeature::SetGroundHara(const std::wstring& n, COLORREF line) {
    SetTyped(*this, L"FT_GROUND_HARA", n, line);
}
void CTCmnFeature::SetStratumLine(const std::wstring& n, COLORREF line) {
    SetTyped(*this, L"FT_STRATUM_LINE", n, line);
}
void CTCmnFeature::SetSlide(const std::wstring& n, COLORREF line) {
    SetTyped(*this, L"FT_SLIDE", n, line);
}
void CTCmnFeature::SetLoad(const std::wstring& n, COLORREF line) {
    SetTyped(*this, L"FT_LOAD", n, line);
}
void CTCmnFeature::SetTeikyaku(const std::wstring& n, COLORREF line) {
    SetTyped(*this, L"FT_TEITYAKU", n, line);
}
void CTCmnFeature::SetCartoon(const std::wstring& n, COLORREF line) {
    SetTyped(*this, L"FT_CARTOON", n, line);
}

void CTCmnFeature::SetStratumPolygon(const std::wstring& n, const std::wstring& geo, COLORREF line,
                                     COLORREF paint) {
    SetTyped(*this, L"FT_STRATUM_POLYGON", n, line);
    geology = geo;
    paintColor = paint;
}

void CTCmnFeature::SetStratumPolygonHara(const std::wstring& n, const std::wstring& geo, COLORREF line,
                                         COLORREF paint) {
    SetTyped(*this, L"FT_STRATUM_POLYGON_HARA", n, line);
    geology = geo;
    paintColor = paint;
}

void CTCmnFeature::SetWater(const std::wstring& n, COLORREF line, double gw) {
    SetTyped(*this, L"FT_WATERLINE", n, line);
    gammaW = gw;
}

void CTCmnFeature::SetStratumProp(double gt, double gs, double c, double phi, double mn, double mtaup,
                                  bool tonly) {
    gammaT = gt;
    gammaS = gs;
    strengthC = c;
    strengthPhi = phi;
    masatuN = mn;
    masatuTaup = mtaup;
    taupOnly = tonly;
}

// The distributed form uses all four load slots; the concentrated form below reuses loadX1 and
// loadQ1 and leaves loadX2 and loadQ2 as they were.
void CTCmnFeature::SetLoadDist(double x1, double x2, double q1, double q2) {
    loadKind = 0;
    loadX1 = x1;
    loadX2 = x2;
    loadQ1 = q1;
    loadQ2 = q2;
}

// In the file a concentrated load is written as x, angle, q, a different order from these
// arguments.
void CTCmnFeature::SetLoadConcent(double x, double q, int aType, double angle) {
    loadKind = 1;
    loadX1 = x;
    loadQ1 = q;
    angleType = aType;
    loadAngle = angle;
}

void CTCmnFeature::SetLoadModel(bool m1, bool m2, bool m3) {
    loadModel = {m1, m2, m3};
}

void CTCmnFeature::SetLoadCalcAdd(bool a1, bool a2) {
    loadCalcAdd = {a1, a2};
}

void CTCmnFeature::SetCartoonCircle(double cx, double cy, double r) {
    cartoonKind = 1;
    cartoonX = cx;
    cartoonY = cy;
    cartoonR = r;
}

// The getters return the members whatever the type is; nothing checks that the feature is of the
// matching kind.
void CTCmnFeature::GetGround(std::wstring& n, COLORREF& line) const {
    n = name;
    line = lineColor;
}

void CTCmnFeature::GetStratumPolygon(std::wstring& n, std::wstring& geo, COLORREF& line,
                                     COLORREF& paint) const {
    n = name;
    geo = geology;
    line = lineColor;
    paint = paintColor;
}

void CTCmnFeature::GetStratumProp(double& gt, double& gs, double& c, double& phi, double& mn, double& mtaup,
                                  bool& tonly) const {
    gt = gammaT;
    gs = gammaS;
    c = strengthC;
    phi = strengthPhi;
    mn = masatuN;
    mtaup = masatuTaup;
    tonly = taupOnly;
}

void CTCmnFeature::GetWater(std::wstring& n, COLORREF& line, double& gw) const {
    n = name;
    line = lineColor;
    gw = gammaW;
}

void CTCmnFeature::GetLoadDist(double& x1, double& x2, double& q1, double& q2) const {
    x1 = loadX1;
    x2 = loadX2;
    q1 = loadQ1;
    q2 = loadQ2;
}

// The concentrated load's x and q come from the same slots as the distributed load's x1 and q1.
void CTCmnFeature::GetLoadConcent(double& x, double& q, int& aType, double& angle) const {
    x = loadX1;
    q = loadQ1;
    aType = angleType;
    angle = loadAngle;
}

void CTCmnFeature::GetLoadModel(bool& m1, bool& m2, bool& m3) const {
    m1 = loadModel[0];
    m2 = loadModel[1];
    m3 = loadModel[2];
}

void CTCmnFeature::GetLoadCalcAdd(bool& a1, bool& a2) const {
    a1 = loadCalcAdd[0];
    a2 = loadCalcAdd[1];
}

void CTCmnFeature::GetCartoonCircle(double& cx, double& cy, double& r) const {
    cx = cartoonX;
    cy = cartoonY;
    r = cartoonR;
}

// ---------------------------------------------------------------------------------------------

namespace {
// Types whose property holds only the line colour.
bool IsLineType(const std::wstring& t) {
    return t == L"FT_GROUND" || t == L"FT_GROUND_HARA" || t == L"FT_STRATUM_LINE" || t == L"FT_SLIDE" ||
           t == L"FT_TEITYAKU";
}
bool IsPolygonType(const std::wstring& t) {
    return t == L"FT_STRATUM_POLYGON" || t == L"FT_STRATUM_POLYGON_HARA";
}
}  // namespace

// NAME and FEATURE_TYPE are read before PROPERTY because ReadProperty chooses what to read from
// the type.
void CTCmnFeature::ReadXML(CXmlNode* feature) {
    if (feature == nullptr) return;
    name = FindText(feature, L"NAME");
    featureType = FindText(feature, L"FEATURE_TYPE");
    if (CXmlNode* property = feature->FindTag(L"PROPERTY")) ReadProperty(property);

    CXmlNode* shape = feature->FindTag(L"SHAPE");
    if (shape == nullptr) return;
    // Children before VERTEX_NUM are skipped; from there each CTCmnShape::ReadXML reads one point
    // and returns the node to continue from, and a null return ends the loop.
    CXmlNode* next = shape->GetFirstChild();
    while (next != nullptr && next->GetTag() != L"VERTEX_NUM")
        next = shape->GetNextChild();
    while (next != nullptr) {
        CTCmnShape point;
        next = point.ReadXML(shape, next->GetDataWord());
        AddNewShape(point);
    }
}

void CTCmnFeature::ReadProperty(CXmlNode* p) {
    const std::wstring& t = featureType;
    const bool line = IsLineType(t);
    const bool polygon = IsPolygonType(t);
    const bool water = t == L"FT_WATERLINE";
    const bool load = t == L"FT_LOAD";
    const bool cartoon = t == L"FT_CARTOON";
    // A type outside the known ones reads no property at all.
    if (!(line || polygon || water || load || cartoon)) return;

    ReadHex(p, L"LINE_COLOR", lineColor);
    if (polygon) {
        ReadHex(p, L"PAINT_COLOR", paintColor);
        ReadReal(p, L"GAMMA_T", gammaT);
        ReadReal(p, L"GAMMA_S", gammaS);
        ReadReal(p, L"STRENGTH_C", strengthC);
        ReadReal(p, L"STRENGTH_PHI", strengthPhi);
        ReadReal(p, L"MASATU_N", masatuN);
        ReadReal(p, L"MASATU_TAUP", masatuTaup);
        int only = 0;
        // TAUP_ONLY changes taupOnly only when it reads as 0 or 1; any other text keeps the
        // current value.
        if (ScanInt(FindText(p, L"TAUP_ONLY"), only) && (only == 0 || only == 1)) taupOnly = only == 1;
        geology = FindText(p, L"GEOLOGY_NAME");
    } else if (water) {
        ReadReal(p, L"GAMMA_W", gammaW);
    } else if (load) {
        ReadInt(p, L"ANGLE_TYPE", angleType);
        std::vector<std::wstring> items;
        // LOAD_DIST wins when both forms are present; when neither is, loadKind and the load
        // values keep what they held.
        if (p->FindData(L"LOAD_DIST", &items) != nullptr) {
            loadKind = 0;
            ItemReal(items, 0, loadX1);
            ItemReal(items, 1, loadX2);
            ItemReal(items, 2, loadQ1);
            ItemReal(items, 3, loadQ2);
        } else if (p->FindData(L"LOAD_CONCENT", &items) != nullptr) {
            loadKind = 1;
            ItemReal(items, 0, loadX1);
            ItemReal(items, 1, loadAngle);
            ItemReal(items, 2, loadQ1);
        }
        const auto model = FindItems(p, L"LOAD_MODEL");
        // Flag i is read from item i of LOAD_MODEL, three of them here and two of LOAD_CALCADD
        // below.
        for (size_t i = 0; i < loadModel.size(); ++i)
            ItemFlag(model, i, loadModel[i]);
        const auto add = FindItems(p, L"LOAD_CALCADD");
        for (size_t i = 0; i < loadCalcAdd.size(); ++i)
            ItemFlag(add, i, loadCalcAdd[i]);
    } else if (cartoon) {
        std::vector<std::wstring> items;
        // CARTOON_LINE is checked first, so it wins over a circle in the same property.
        if (p->FindTag(L"CARTOON_LINE") != nullptr) {
            cartoonKind = 0;
        } else if (p->FindData(L"CARTOON_CIRCLE", &items) != nullptr) {
            cartoonKind = 1;
            ItemReal(items, 0, cartoonX);
            ItemReal(items, 1, cartoonY);
            ItemReal(items, 2, cartoonR);
        }
    }
}

// The FEATURE element always gets NAME, FEATURE_TYPE and a PROPERTY element, which stays empty for
// an unknown type; SHAPE is added only when there are shapes.
void CTCmnFeature::WriteXML(CXmlNode* root) const {
    if (root == nullptr) return;
    CXmlNode* feature = root->AddNodeTag(L"FEATURE");
    feature->AddNodeData(L"NAME", name);
    feature->AddNodeData(L"FEATURE_TYPE", featureType);
    WriteProperty(feature->AddNodeTag(L"PROPERTY"));
    if (shapes.empty()) return;
    CXmlNode* shape = feature->AddNodeTag(L"SHAPE");
    for (const auto& s : shapes)
        s->WriteXML(shape);
}

void CTCmnFeature::WriteProperty(CXmlNode* p) const {
    const std::wstring& t = featureType;
    const bool polygon = IsPolygonType(t);
    const bool water = t == L"FT_WATERLINE";
    const bool load = t == L"FT_LOAD";
    const bool cartoon = t == L"FT_CARTOON";
    if (!(IsLineType(t) || polygon || water || load || cartoon)) return;

    p->AddNodeData(L"LINE_COLOR", Hex6(lineColor));
    // An undefined real is left out rather than written; the decimals differ per tag, 4 for
    // STRENGTH_PHI and 0 for MASATU_N.
    auto real = [p](const wchar_t* tag, double v, int decimals) {
        if (v != UNDEF_VALUE) p->AddNodeData(tag, Fixed(v, decimals));
    };
    if (polygon) {
        p->AddNodeData(L"PAINT_COLOR", Hex6(paintColor));
        real(L"GAMMA_T", gammaT, 3);
        real(L"GAMMA_S", gammaS, 3);
        real(L"STRENGTH_C", strengthC, 3);
        real(L"STRENGTH_PHI", strengthPhi, 4);
        real(L"MASATU_N", masatuN, 0);
        real(L"MASATU_TAUP", masatuTaup, 3);
        p->AddNodeData(L"TAUP_ONLY", taupOnly ? 1 : 0, L"%d");
        p->AddNodeData(L"GEOLOGY_NAME", geology);
    } else if (water) {
        real(L"GAMMA_W", gammaW, 3);
    } else if (load) {
        p->AddNodeData(L"ANGLE_TYPE", angleType, L"%d");
        // A load is written only when every value its form needs is defined; otherwise neither
        // element appears, while ANGLE_TYPE and both flag lists are still written.
        if (loadKind == 0 && loadX1 != UNDEF_VALUE && loadX2 != UNDEF_VALUE && loadQ1 != UNDEF_VALUE &&
            loadQ2 != UNDEF_VALUE) {
            p->AddNodeData(L"LOAD_DIST",
                           Join({Fixed(loadX1, 3), Fixed(loadX2, 3), Fixed(loadQ1, 2), Fixed(loadQ2, 2)}));
        } else if (loadKind == 1 && loadX1 != UNDEF_VALUE && loadQ1 != UNDEF_VALUE) {
            // An undefined angle is written as its number and reads back as undefined.
            p->AddNodeData(L"LOAD_CONCENT", Join({Fixed(loadX1, 3), Fixed(loadAngle, 1), Fixed(loadQ1, 2)}));
        }
        auto flag = [](bool b) { return std::wstring(b ? L"1" : L"0"); };
        p->AddNodeData(L"LOAD_MODEL", Join({flag(loadModel[0]), flag(loadModel[1]), flag(loadModel[2])}));
        p->AddNodeData(L"LOAD_CALCADD", Join({flag(loadCalcAdd[0]), flag(loadCalcAdd[1])}));
    } else if (cartoon) {
        // A circle with any undefined value, or a cartoonKind other than 0 or 1, writes no shape
        // element.
        if (cartoonKind == 0) {
            p->AddNodeData(L"CARTOON_LINE", std::wstring());
        } else if (cartoonKind == 1 && cartoonX != UNDEF_VALUE && cartoonY != UNDEF_VALUE &&
                   cartoonR != UNDEF_VALUE) {
            p->AddNodeData(L"CARTOON_CIRCLE",
                           Join({Fixed(cartoonX, 3), Fixed(cartoonY, 3), Fixed(cartoonR, 3)}));
        }
    }
}
