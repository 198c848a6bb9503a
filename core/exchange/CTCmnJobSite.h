#pragma once
// The site of the common terrain XML: site, line and case names, note, ten comments, drawing area
// and grid.
#include <array>
#include <string>

#include "core/base/NumericValues.h"

class CXmlNode;

class CTCmnJobSite {
public:
    static constexpr int COMMENT_COUNT = 10;

    CTCmnJobSite() = default;
    CTCmnJobSite(const CTCmnJobSite&) = default;
    CTCmnJobSite& operator=(const CTCmnJobSite&) = default;
    virtual ~CTCmnJobSite() = default;

    void Init();
    std::wstring GetSiteName() const { return siteName; }
    void SetSiteName(const std::wstring& t) { siteName = t; }
    std::wstring GetLineName() const { return lineName; }
    void SetLineName(const std::wstring& t) { lineName = t; }
    std::wstring GetCaseName() const { return caseName; }
    void SetCaseName(const std::wstring& t) { caseName = t; }
    std::wstring GetSiteNote() const { return siteNote; }
    void SetSiteNote(const std::wstring& t) { siteNote = t; }
    // Comments 0 to 9; other indices answer an empty text and set nothing.
    std::wstring GetComment(int i) const;
    void SetComment(int i, const std::wstring& t);
    void GetSiteArea(double& x1, double& x2, double& y1, double& y2) const;
    void SetSiteArea(double x1, double x2, double y1, double y2);
    void GetSiteGrid(double& gx, double& gy, double& lx, double& ly) const;
    void SetSiteGrid(double gx, double gy, double lx, double ly);
    void GetSiteAutoGrid(int& autoOn, double& dy) const;
    void SetSiteAutoGrid(int autoOn, double dy);

    // Reads from under the SITE element.
    void ReadXML(CXmlNode* site);
    // Appends the site's children to the SITE element.
    void WriteXML(CXmlNode* site) const;

    std::wstring siteName;
    std::wstring lineName;
    std::wstring caseName;
    std::wstring siteNote;
    std::array<std::wstring, COMMENT_COUNT> comments;
    int autoArea = 0;
    double deltaY = UNDEF_VALUE;
    double areaX1 = UNDEF_VALUE;
    double areaX2 = UNDEF_VALUE;
    double areaY1 = UNDEF_VALUE;
    double areaY2 = UNDEF_VALUE;
    double gridX = UNDEF_VALUE;
    double gridY = UNDEF_VALUE;
    double labelX = UNDEF_VALUE;
    double labelY = UNDEF_VALUE;
};
