/*
 * Implements the site record: index-checked access to the ten comments, grouped accessors for the
 * drawing area, the grid and the auto-area setting, and the copy to and from the children of a
 * SITE element. ReadXML and WriteXML handle the same tags in the same order. WriteXML writes every
 * child except DELTAY, which it leaves out while that value is unset.
 */
#include "core/exchange/CTCmnJobSite.h"

#include "core/exchange/TerrainXmlValues.h"
#include "core/model/CXmlNode.h"

using namespace TerrainXml;

void CTCmnJobSite::Init() {
    *this = CTCmnJobSite();
}

std::wstring CTCmnJobSite::GetComment(int i) const {
    if (i < 0 || i >= COMMENT_COUNT) return std::wstring();
    return comments[static_cast<size_t>(i)];
}

void CTCmnJobSite::SetComment(int i, const std::wstring& t) {
    if (i < 0 || i >= COMMENT_COUNT) return;
    comments[static_cast<size_t>(i)] = t;
}

void CTCmnJobSite::GetSiteArea(double& x1, double& x2, double& y1, double& y2) const {
    x1 = areaX1;
    x2 = areaX2;
    y1 = areaY1;
    y2 = areaY2;
}

void CTCmnJobSite::SetSiteArea(double x1, double x2, double y1, double y2) {
    areaX1 = x1;
    areaX2 = x2;
    areaY1 = y1;
    areaY2 = y2;
}

void CTCmnJobSite::GetSiteGrid(double& gx, double& gy, double& lx, double& ly) const {
    gx = gridX;
    gy = gridY;
    lx = labelX;
    ly = labelY;
}

void CTCmnJobSite::SetSiteGrid(double gx, double gy, double lx, double ly) {
    gridX = gx;
    gridY = gy;
    labelX = lx;
    labelY = ly;
}

void CTCmnJobSite::GetSiteAutoGrid(int& autoOn, double& dy) const {
    // Any nonzero stored value reads back as 1; for example, 5 stored by SetSiteAutoGrid answers
    // 1, and WriteXML writes it as "1".
    autoOn = autoArea != 0 ? 1 : 0;
    dy = deltaY;
}

void CTCmnJobSite::SetSiteAutoGrid(int autoOn, double dy) {
    autoArea = autoOn;
    deltaY = dy;
}

void CTCmnJobSite::ReadXML(CXmlNode* site) {
    if (site == nullptr) return;
    siteName = FindText(site, L"SITE_NAME");
    lineName = FindText(site, L"LINE_NAME");
    caseName = FindText(site, L"CASE_NAME");
    siteNote = FindText(site, L"NOTE");
    if (CXmlNode* list = site->FindTag(L"COMMENT_LIST")) {
        size_t i = 0;
        // Children that are not COMMENT are skipped without using a slot; reading stops after ten,
        // and with fewer than ten the later slots keep what they held.
        for (CXmlNode* c = list->GetFirstChild(); c != nullptr && i < comments.size();
             c = list->GetNextChild()) {
            if (c->GetTag() == L"COMMENT") comments[i++] = c->GetDataWord();
        }
    }
    const auto area = FindItems(site, L"AREA");
    ItemReal(area, 0, areaX1);
    ItemReal(area, 1, areaX2);
    ItemReal(area, 2, areaY1);
    ItemReal(area, 3, areaY2);
    const auto grid = FindItems(site, L"GRID");
    ItemReal(grid, 0, gridX);
    ItemReal(grid, 1, gridY);
    ItemReal(grid, 2, labelX);
    ItemReal(grid, 3, labelY);
    ReadInt(site, L"AUTOAREA", autoArea);
    ReadReal(site, L"DELTAY", deltaY);
}

void CTCmnJobSite::WriteXML(CXmlNode* site) const {
    if (site == nullptr) return;
    site->AddNodeData(L"SITE_NAME", siteName);
    site->AddNodeData(L"LINE_NAME", lineName);
    site->AddNodeData(L"CASE_NAME", caseName);
    site->AddNodeData(L"NOTE", siteNote);
    CXmlNode* list = site->AddNodeTag(L"COMMENT_LIST");
    // All ten comments are written, empty ones too, so a reader that fills slots in order puts
    // each one back at its own index.
    for (const auto& c : comments)
        list->AddNodeData(L"COMMENT", c);
    // Area values carry three decimals and grid values one.
    site->AddNodeData(L"AREA", Join({FixedOrEmpty(areaX1, 3), FixedOrEmpty(areaX2, 3),
                                     FixedOrEmpty(areaY1, 3), FixedOrEmpty(areaY2, 3)}));
    site->AddNodeData(L"GRID", Join({FixedOrEmpty(gridX, 1), FixedOrEmpty(gridY, 1), FixedOrEmpty(labelX, 1),
                                     FixedOrEmpty(labelY, 1)}));
    site->AddNodeData(L"AUTOAREA", std::wstring(autoArea != 0 ? L"1" : L"0"));
    if (deltaY != UNDEF_VALUE) site->AddNodeData(L"DELTAY", Fixed(deltaY, 1));
}
