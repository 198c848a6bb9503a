#pragma once
// One shared vertex of the common terrain XML: its number and its place.
#include "core/base/NumericValues.h"

class CXmlNode;

class CTCmnVertex {
public:
    CTCmnVertex() = default;
    CTCmnVertex(const CTCmnVertex&) = default;
    CTCmnVertex& operator=(const CTCmnVertex&) = default;
    virtual ~CTCmnVertex() = default;

    void Init();
    void SetData(const CTCmnVertex& other);
    void SetXY(int num, double x, double y);
    int GetNum() const { return num; }
    void SetNum(int n) { num = n; }
    double GetX() const { return x; }
    double GetY() const { return y; }

    // One VERTEX element: "num,x,y".
    void ReadXML(CXmlNode* vertex);
    // Appends one VERTEX to the vertex list element.
    void WriteXML(CXmlNode* vertexList) const;

    int num = -1;  // position in the structure's vertex list once numbered; -1 none
    double x = UNDEF_VALUE;
    double y = UNDEF_VALUE;
};
