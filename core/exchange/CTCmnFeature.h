/*
 * Keeps one terrain feature as public fields plus its own ordered list of shape points. The string
 * in featureType picks which fields mean something: the Is tests compare only that string, and add
 * loadKind or cartoonKind to tell the two load kinds and the two cartoon kinds apart. Getters hand
 * back fields whatever the type, and many typed accessors forward to a shared one, so several
 * feature kinds keep their name and colours in the same members. Shapes are owned through
 * unique_ptr and reached by index. One feature is read from, or appended to, the XML through
 * ReadXML and WriteXML.
 */
#pragma once
// One named feature of the common terrain XML, typed by its FT_ keyword (ground line, stratum
// line or polygon, slip line, water line, load, drawing mark), with its properties and its
// shape points in order.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/exchange/CTCmnShape.h"
#include "core/geometry/CDrawDevice.h"

class CXmlNode;

class CTCmnFeature {
public:
    CTCmnFeature() = default;
    // A vector of unique_ptr cannot be copied member by member, so the copy constructor goes
    // through SetData instead.
    CTCmnFeature(const CTCmnFeature& other) { SetData(other); }
    CTCmnFeature& operator=(const CTCmnFeature& other);
    // A move hands over the shape list itself, so pointers from GetAtShape keep pointing at the
    // same points, now owned by the target.
    CTCmnFeature(CTCmnFeature&&) = default;
    CTCmnFeature& operator=(CTCmnFeature&&) = default;
    virtual ~CTCmnFeature() = default;

    void Init();
    void RemoveShape() { shapes.clear(); }
    int GetSizeShape() const { return static_cast<int>(shapes.size()); }
    int AddNewShape(const CTCmnShape& shape);
    CTCmnShape* GetAtShape(int i);
    const CTCmnShape* GetAtShape(int i) const;
    // Every field, the shape points as copies.
    void SetData(const CTCmnFeature& other);

    // Setters that also set the type keyword.
    void SetGround(const std::wstring& n, COLORREF line);
    void SetGroundHara(const std::wstring& n, COLORREF line);
    void SetStratumLine(const std::wstring& n, COLORREF line);
    void SetSlide(const std::wstring& n, COLORREF line);
    void SetLoad(const std::wstring& n, COLORREF line);
    void SetTeikyaku(const std::wstring& n, COLORREF line);
    void SetCartoon(const std::wstring& n, COLORREF line);
    void SetStratumPolygon(const std::wstring& n, const std::wstring& geo, COLORREF line, COLORREF paint);
    void SetStratumPolygonHara(const std::wstring& n, const std::wstring& geo, COLORREF line, COLORREF paint);
    void SetWater(const std::wstring& n, COLORREF line, double gw);

    // Value setters that leave the type alone.
    void SetStratumProp(double gt, double gs, double c, double phi, double mn, double mtaup, bool tonly);
    // Forwards unchanged, so the _Hara and plain forms share the same fields, and a value set
    // through one is read back through the other.
    void SetStratumPropHara(double gt, double gs, double c, double phi, double mn, double mtaup, bool tonly) {
        SetStratumProp(gt, gs, c, phi, mn, mtaup, tonly);
    }
    void SetLoadDist(double x1, double x2, double q1, double q2);
    void SetLoadConcent(double x, double q, int aType, double angle);
    void SetLoadModel(bool m1, bool m2, bool m3);
    void SetLoadCalcAdd(bool a1, bool a2);
    // Only sets cartoonKind; IsCartoonLine also needs featureType to be FT_CARTOON, which this
    // leaves alone.
    void SetCartoonLine() { cartoonKind = 0; }
    void SetCartoonCircle(double cx, double cy, double r);
    void SetGeology(const std::wstring& geo) { geology = geo; }

    // Getters answer the fields whatever the type.
    void GetGround(std::wstring& n, COLORREF& line) const;
    // These six forward to GetGround, so each answers the same name and line colour pair whatever
    // featureType holds.
    void GetGroundHara(std::wstring& n, COLORREF& line) const { GetGround(n, line); }
    void GetStratumLine(std::wstring& n, COLORREF& line) const { GetGround(n, line); }
    void GetSlide(std::wstring& n, COLORREF& line) const { GetGround(n, line); }
    void GetLoad(std::wstring& n, COLORREF& line) const { GetGround(n, line); }
    void GetTeikyaku(std::wstring& n, COLORREF& line) const { GetGround(n, line); }
    void GetCartoon(std::wstring& n, COLORREF& line) const { GetGround(n, line); }
    void GetStratumPolygon(std::wstring& n, std::wstring& geo, COLORREF& line, COLORREF& paint) const;
    void GetStratumPolygonHara(std::wstring& n, std::wstring& geo, COLORREF& line, COLORREF& paint) const {
        GetStratumPolygon(n, geo, line, paint);
    }
    void GetStratumProp(double& gt, double& gs, double& c, double& phi, double& mn, double& mtaup,
                        bool& tonly) const;
    void GetStratumPropHara(double& gt, double& gs, double& c, double& phi, double& mn, double& mtaup,
                            bool& tonly) const {
        GetStratumProp(gt, gs, c, phi, mn, mtaup, tonly);
    }
    void GetWater(std::wstring& n, COLORREF& line, double& gw) const;
    void GetLoadDist(double& x1, double& x2, double& q1, double& q2) const;
    void GetLoadConcent(double& x, double& q, int& aType, double& angle) const;
    void GetLoadModel(bool& m1, bool& m2, bool& m3) const;
    void GetLoadCalcAdd(bool& a1, bool& a2) const;
    void GetCartoonCircle(double& cx, double& cy, double& r) const;
    std::wstring GetGeology() const { return geology; }

    // Exact, case-sensitive tests of the type keyword.
    bool IsGround() const { return featureType == L"FT_GROUND"; }
    bool IsGroundHara() const { return featureType == L"FT_GROUND_HARA"; }
    bool IsStratumLine() const { return featureType == L"FT_STRATUM_LINE"; }
    bool IsStratumPolygon() const { return featureType == L"FT_STRATUM_POLYGON"; }
    bool IsStratumPolygonHara() const { return featureType == L"FT_STRATUM_POLYGON_HARA"; }
    bool IsSlide() const { return featureType == L"FT_SLIDE"; }
    bool IsWater() const { return featureType == L"FT_WATERLINE"; }
    // A load whose loadKind is still -1 answers false here and in IsLoadConcent, even with the
    // FT_LOAD keyword.
    bool IsLoadDist() const { return featureType == L"FT_LOAD" && loadKind == 0; }
    bool IsLoadConcent() const { return featureType == L"FT_LOAD" && loadKind == 1; }
    bool IsTeikyaku() const { return featureType == L"FT_TEITYAKU"; }
    // Cartoons split the same way as loads: FT_CARTOON with cartoonKind -1 is neither a line nor a
    // circle.
    bool IsCartoonLine() const { return featureType == L"FT_CARTOON" && cartoonKind == 0; }
    bool IsCartoonCircle() const { return featureType == L"FT_CARTOON" && cartoonKind == 1; }

    // One FEATURE element.
    void ReadXML(CXmlNode* feature);
    // Appends one FEATURE to the root.
    void WriteXML(CXmlNode* root) const;

    std::wstring name;
    std::wstring featureType;
    std::wstring geology;
    COLORREF lineColor = 0;
    // Paint defaults to white, RGB(255, 255, 255), while the line colour defaults to 0.
    COLORREF paintColor = RGB(255, 255, 255);
    // UNDEF_VALUE marks a number that was never given; the other writers in this document test for
    // it to leave values out.
    double gammaT = UNDEF_VALUE;
    double gammaS = UNDEF_VALUE;
    double strengthC = UNDEF_VALUE;
    double strengthPhi = UNDEF_VALUE;
    double gammaW = UNDEF_VALUE;
    bool taupOnly = false;
    double masatuN = UNDEF_VALUE;
    double masatuTaup = UNDEF_VALUE;
    int loadKind = -1;  // 0 distributed, 1 concentrated, -1 none
    double loadX1 = UNDEF_VALUE;
    double loadX2 = UNDEF_VALUE;
    double loadQ1 = UNDEF_VALUE;
    double loadQ2 = UNDEF_VALUE;
    double loadAngle = UNDEF_VALUE;
    // All three model flags and both calc-add flags start true, so a load that never calls
    // SetLoadModel or SetLoadCalcAdd carries true for each.
    std::array<bool, 3> loadModel = {true, true, true};
    int angleType = 3;
    std::array<bool, 2> loadCalcAdd = {true, true};
    int cartoonKind = -1;  // 0 line, 1 circle, -1 none
    double cartoonX = UNDEF_VALUE;
    double cartoonY = UNDEF_VALUE;
    double cartoonR = UNDEF_VALUE;

private:
    void ReadProperty(CXmlNode* property);
    void WriteProperty(CXmlNode* property) const;

    // Each point lives in its own heap object, so a pointer from GetAtShape stays valid while the
    // list grows, until RemoveShape clears the list or the feature is destroyed.
    std::vector<std::unique_ptr<CTCmnShape>> shapes;
};
