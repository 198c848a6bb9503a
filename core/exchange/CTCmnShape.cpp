/*
 * Implements one shape point: value accessors for its vertex, codes, arc and text, and the reading
 * and writing of its group of children inside a shape element. Several points share one element,
 * and each group is opened by a VERTEX_NUM child. ReadXML consumes one group from the element's
 * running child walk and answers the VERTEX_NUM that opens the next group; WriteXML appends the
 * same group.
 */
#include "core/exchange/CTCmnShape.h"

#include "core/exchange/TerrainXmlValues.h"
#include "core/model/CXmlNode.h"

using namespace TerrainXml;

namespace {
// The value as "%.3lf" would write it, read back.
double RoundThroughText(double v) {
    // UNDEF_VALUE is returned as it is, so rounding never disturbs the marker of an unset
    // coordinate.
    if (v == UNDEF_VALUE) return v;
    double r = v;
    ScanReal(Fixed(v, 3), r);
    return r;
}
}  // namespace

void CTCmnShape::Init() {
    *this = CTCmnShape();
}

void CTCmnShape::SetData(const CTCmnShape& other) {
    *this = other;
}

void CTCmnShape::SetVertex(int num, double x, double y) {
    vertex.SetXY(num, x, y);
}

void CTCmnShape::SetVertexXY(double x, double y) {
    // The number -1 marks a point still to be numbered, as MakeVertex later does; until then
    // WriteXML writes nothing for it.
    vertex.SetXY(-1, RoundThroughText(x), RoundThroughText(y));
}

void CTCmnShape::GetType(int& arc, int& strength) const {
    arc = arcType;
    strength = strengthType;
}

void CTCmnShape::SetType(int arc, int strength) {
    arcType = arc;
    strengthType = strength;
}

void CTCmnShape::GetArc(double& cx, double& cy, double& r) const {
    cx = arcCenterX;
    cy = arcCenterY;
    r = arcRadius;
}

void CTCmnShape::GetArc(double& cx, double& cy, double& r, double& a1, double& a2) const {
    GetArc(cx, cy, r);
    a1 = arcAngle1;
    a2 = arcAngle2;
}

void CTCmnShape::SetArc(double cx, double cy, double r) {
    arcCenterX = cx;
    arcCenterY = cy;
    arcRadius = r;
}

void CTCmnShape::SetArc(double cx, double cy, double r, double a1, double a2) {
    SetArc(cx, cy, r);
    arcAngle1 = a1;
    arcAngle2 = a2;
}

CXmlNode* CTCmnShape::ReadXML(CXmlNode* shape, const std::wstring& vertexNumText) {
    // The number is scanned before the null check, so it is taken even when the element is
    // missing.
    ScanInt(vertexNumText, vertex.num);
    if (shape == nullptr) return nullptr;
    // GetNextChild continues the walk the caller started, so this loop sees only the children
    // after the opening VERTEX_NUM; tags it does not know are passed over.
    for (CXmlNode* child = shape->GetNextChild(); child != nullptr; child = shape->GetNextChild()) {
        const std::wstring tag = child->GetTag();
        // Stopping here leaves the walk just past the next VERTEX_NUM, which is where the next
        // point's ReadXML expects to begin.
        if (tag == L"VERTEX_NUM") return child;
        if (tag == L"ARC_TYPE") {
            ScanInt(child->GetDataWord(), arcType);
        } else if (tag == L"STRENGTH_TYPE") {
            ScanInt(child->GetDataWord(), strengthType);
        } else if (tag == L"ARC") {
            const auto centre = FindItems(child, L"CENTER_RADIUS");
            ItemReal(centre, 0, arcCenterX);
            ItemReal(centre, 1, arcCenterY);
            ItemReal(centre, 2, arcRadius);
            const auto angles = FindItems(child, L"ANGLE");
            ItemReal(angles, 0, arcAngle1);
            ItemReal(angles, 1, arcAngle2);
        } else if (tag == L"TEXT") {
            text = child->GetDataWord();
        }
    }
    return nullptr;
}

void CTCmnShape::WriteXML(CXmlNode* shape) const {
    if (shape == nullptr || vertex.num == -1) return;
    shape->AddNodeData(L"VERTEX_NUM", vertex.num, L"%d");
    if (arcType != -1) shape->AddNodeData(L"ARC_TYPE", arcType, L"%d");
    if (strengthType != -1) shape->AddNodeData(L"STRENGTH_TYPE", strengthType, L"%d");
    // ARC is written only when the centre and radius are all set, and ANGLE only inside it, so
    // angles set without a centre are not written; angles carry five decimals and the rest three.
    if (arcCenterX != UNDEF_VALUE && arcCenterY != UNDEF_VALUE && arcRadius != UNDEF_VALUE) {
        CXmlNode* arc = shape->AddNodeTag(L"ARC");
        arc->AddNodeData(L"CENTER_RADIUS",
                         Join({Fixed(arcCenterX, 3), Fixed(arcCenterY, 3), Fixed(arcRadius, 3)}));
        if (arcAngle1 != UNDEF_VALUE && arcAngle2 != UNDEF_VALUE) {
            arc->AddNodeData(L"ANGLE", Join({Fixed(arcAngle1, 5), Fixed(arcAngle2, 5)}));
        }
    }
    if (!text.empty()) shape->AddNodeData(L"TEXT", text);
}
