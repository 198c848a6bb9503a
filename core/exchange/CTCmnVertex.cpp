/*
 * Reads and writes one VERTEX element of the common terrain XML as the comma-joined text num,x,y,
 * and resets, copies or sets its three fields; TerrainXml does the parsing and formatting in both
 * directions.
 */
#include "core/exchange/CTCmnVertex.h"

#include "core/exchange/TerrainXmlValues.h"
#include "core/model/CXmlNode.h"

void CTCmnVertex::Init() {
    num = -1;
    x = UNDEF_VALUE;
    y = UNDEF_VALUE;
}

void CTCmnVertex::SetData(const CTCmnVertex& other) {
    num = other.num;
    x = other.x;
    y = other.y;
}

void CTCmnVertex::SetXY(int n, double vx, double vy) {
    num = n;
    x = vx;
    y = vy;
}

void CTCmnVertex::ReadXML(CXmlNode* vertex) {
    if (vertex == nullptr) return;
    std::vector<std::wstring> items;
    vertex->GetDataWord(&items);
    // An item that does not read as a number leaves its field as it was.
    if (!items.empty()) TerrainXml::ScanInt(items[0], num);
    TerrainXml::ItemReal(items, 1, x);
    TerrainXml::ItemReal(items, 2, y);
}

void CTCmnVertex::WriteXML(CXmlNode* vertexList) const {
    // A vertex still numbered -1 is never written, and an undefined coordinate becomes an empty
    // item, e.g. 4,12.500, for an undefined y.
    if (vertexList == nullptr || num == -1) return;
    vertexList->AddNodeData(L"VERTEX", TerrainXml::Join({std::to_wstring(num), TerrainXml::FixedOrEmpty(x, 3),
                                                         TerrainXml::FixedOrEmpty(y, 3)}));
}
