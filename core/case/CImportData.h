#pragma once
// The import work area: terrain, line, soil blocks, site range and ten loads read from an outside
// file (a DXF drawing or common terrain XML), from which the calling stage takes what it needs.
// A read fills a fresh work area and replaces this one only when it succeeds, so a cancelled or
// refused read leaves everything as it was. Nothing here touches the target case except
// SetLoads, which the caller runs once the user has confirmed the import.
#include <string>
#include <vector>

#include "core/geometry/CDPolyString.h"
#include "core/model/CDanmenTikei.h"
#include "core/model/CPrmGrid.h"
#include "core/model/tagLOAD.h"

class CCase;
class CTCmnStructure;
struct DxfShape;

class CImportData {
public:
    static constexpr int LOAD_COUNT = 10;
    // Most points of a terrain line, boundary or line; longer figures are refused, never cut.
    static constexpr int MAX_LINE_POINTS = 1000;

    // The layers of a drawing and where their figures go.
    enum Layer { LAYER_TERRAIN = 0, LAYER_BOUNDARY = 1, LAYER_LINE = 2, LAYER_NONE = 3 };
    // The DXF layer names of those layers (compared without case).
    static const char* const kDxfLayerTerrain;
    static const char* const kDxfLayerBoundary;
    static const char* const kDxfLayerLine;

    CImportData();
    CImportData(const CImportData&) = delete;
    CImportData& operator=(const CImportData&) = delete;

    CCase* m_pTarget = nullptr;  // not owned
    int m_nSoakMode = 0;         // nonzero: the line layer only (seepage line)
    int m_nRegionMode = 0;       // nonzero: the boundary layer only (improvement regions)

    CPrmGrid m_Site;  // range and pitches as the reader set them; see HasSite
    CDanmenTikei m_Tikei;
    CDPolyString m_Line;
    tagLOAD m_Load[LOAD_COUNT];

    // Asks for a file and reads it; false on Cancel or refusal (the user has been told why).
    bool ReadCAD(void* parent = nullptr);
    bool ReadQKS(void* parent = nullptr);
    bool ReadXML(void* parent = nullptr);

    // The readers without the file selection: false with a message (empty when the file simply
    // held nothing for this mode).
    bool ReadCadFile(const std::wstring& path, std::wstring& message);
    bool ReadCadShapes(const std::vector<DxfShape>& shapes, std::wstring& message);
    bool ReadXmlStructure(const CTCmnStructure& xml, std::wstring& message);

    // A reader has set the site range.
    bool HasSite() const { return m_bSiteSet; }
    // The last read was common terrain XML, whose loads replace the case's loads.
    bool HasLoads() const { return m_bLoadsRead; }
    // Something was read.
    bool IsRead() const { return m_bRead; }
    // Every boundary read becomes an unnamed soil block, in boundary order (region-line mode).
    void BoundariesToBlocks();
    // The ten loads over the target case's loads, whole.
    void SetLoads() const;

    // Half up to 0.001 m; 0 and the undefined value stay.
    static double RoundMilli(double v);
    // The site range of the terrain's extreme points, snapped outward to the pitches; false
    // without any point.
    static bool RangeFromTerrain(const CDanmenTikei& terrain, double pitchX, double pitchY, CPrmGrid& site);

private:
    void Take(CImportData& other);
    void PitchesOfTarget(double& px, double& py) const;

    bool m_bSiteSet = false;
    bool m_bLoadsRead = false;
    bool m_bRead = false;
};
