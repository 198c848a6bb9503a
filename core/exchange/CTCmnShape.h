#pragma once
// One point of a feature's shape in the common terrain XML: its vertex, and the arc, codes and
// text that other programs attach to it and this system only carries.
#include <string>

#include "core/exchange/CTCmnVertex.h"

class CXmlNode;

class CTCmnShape {
public:
    CTCmnShape() = default;
    CTCmnShape(const CTCmnShape&) = default;
    CTCmnShape& operator=(const CTCmnShape&) = default;
    virtual ~CTCmnShape() = default;

    void Init();
    void SetData(const CTCmnShape& other);

    void SetVertex(int num, double x, double y);
    // Coordinates rounded to three decimals through their text; the number is given later.
    void SetVertexXY(double x, double y);
    CTCmnVertex* GetVertex() { return &vertex; }
    const CTCmnVertex* GetVertex() const { return &vertex; }
    int GetVertexNum() const { return vertex.num; }
    void SetVertexNum(int num) { vertex.num = num; }
    double GetVertexX() const { return vertex.x; }
    double GetVertexY() const { return vertex.y; }

    void GetType(int& arc, int& strength) const;
    void SetType(int arc, int strength);
    void GetArc(double& cx, double& cy, double& r) const;
    void GetArc(double& cx, double& cy, double& r, double& a1, double& a2) const;
    void SetArc(double cx, double cy, double r);
    void SetArc(double cx, double cy, double r, double a1, double a2);
    std::wstring GetText() const { return text; }
    void SetText(const std::wstring& t) { text = t; }

    // Reads the group opened by a VERTEX_NUM with the given text; the walk over the shape
    // element's children stands just after that VERTEX_NUM. Answers the next VERTEX_NUM, or null.
    CXmlNode* ReadXML(CXmlNode* shape, const std::wstring& vertexNumText);
    // Appends this point's group to the shape element; nothing for a point without a number.
    void WriteXML(CXmlNode* shape) const;

    CTCmnVertex vertex;
    int arcType = -1;
    int strengthType = -1;
    double arcCenterX = UNDEF_VALUE;
    double arcCenterY = UNDEF_VALUE;
    double arcRadius = UNDEF_VALUE;
    double arcAngle1 = UNDEF_VALUE;
    double arcAngle2 = UNDEF_VALUE;
    std::wstring text;
};
