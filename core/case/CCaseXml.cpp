// The export of a case's cross-section into a common terrain XML file.
#include <filesystem>
#include <system_error>

#include "core/base/HostInterface.h"
#include "core/base/NumericValues.h"
#include "core/base/TextHelpers.h"
#include "core/case/CCase.h"
#include "core/exchange/CTCmnStructure.h"
#include "core/model/SystemManage.h"
#include "platform/TextEncoding.h"

namespace {

// Colours of the water and load features; polygons take theirs from each stratum's m_color
// instead.
constexpr COLORREF kWaterColor = 0xFF0000;
constexpr COLORREF kLoadColor = 0x00FF00;

// Copies a polyline into a feature as one shape per point, in the polyline's order; an empty
// polyline leaves the feature without shapes.
void AddShape(CTCmnFeature& feature, const CDPoly& poly) {
    for (int i = 0; i < poly.GetSize(); ++i) {
        const CDPoint* p = poly.GetAt(i);
        CTCmnShape shape;
        shape.SetVertexXY(p->x, p->y);
        feature.AddNewShape(shape);
    }
}

// Writes one line feature, typed as the ground line when ground is true and as a stratum boundary
// line otherwise.
void AddLine(CTCmnStructure& xml, const std::wstring& name, const CDPoly& poly, bool ground) {
    CTCmnFeature feature;
    if (ground)
        feature.SetGround(name, 0);
    else
        feature.SetStratumLine(name, 0);
    AddShape(feature, poly);
    xml.AddNewFeature(feature);
}

void AddPolygon(CTCmnStructure& xml, const CSpBlock& block) {
    const CStratumProp& p = block.m_prop;
    CTCmnFeature feature;
    feature.SetStratumPolygon(p.m_name, p.m_soilName, 0, static_cast<COLORREF>(p.m_color));
    // The effective pair: every pattern uses it unless it asks for total stress, and the
    // import reads these fields back into it.
    feature.SetStratumProp(p.m_gammaT, p.m_gammaSat, p.m_cDash, p.m_phiDash, UNDEF_VALUE, UNDEF_VALUE,
                           false);
    AddShape(feature, block.m_outline);
    xml.AddNewFeature(feature);
}

// Both ends get the single intensity q, and the import averages the two ends, so a round trip
// gives q back unchanged. The name carries number, which the caller passes as slot index plus one,
// so skipped slots leave gaps in the numbering.
void AddLoad(CTCmnStructure& xml, const tagLOAD& load, int number) {
    CTCmnFeature feature;
    feature.SetLoad(L"荷重" + std::to_wstring(number), kLoadColor);
    feature.loadKind = 0;
    feature.loadX1 = load.x1;
    feature.loadX2 = load.x2;
    feature.loadQ1 = load.q;
    feature.loadQ2 = load.q;
    feature.SetLoadModel(load.normal == 1, load.seismic == 1, true);
    xml.AddNewFeature(feature);
}

// A load that acts in some state is only written when its range and intensity are known.
bool IsExportedLoad(const tagLOAD& load) {
    // An unused slot is never written, and a slot that acts in neither the normal nor the seismic
    // state is written even with unknown values.
    if (load.use == 0) return false;
    if (load.normal != 1 && load.seismic != 1) return true;
    return IsValidValue(load.x1) && IsValidValue(load.x2) && IsValidValue(load.q);
}

std::wstring CurrentFolder() {
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    if (error) return std::wstring();
    return Utf8ToWide(current.string());
}

}  // namespace

void CCase::StartXml() {
    CTCmnStructure xml;
    xml.SetApp(L"クオル", GetVersionText() + GetVersionNote(), L"");

    CTCmnJobSite site;
    site.siteName = m_PrmJobsite.m_strSite;
    site.lineName = m_PrmJobsite.m_strLine;
    site.caseName = m_PrmJobsite.m_strCase;
    for (int i = 0; i < CTCmnJobSite::COMMENT_COUNT; ++i)
        site.comments[i] = m_PrmJobsite.m_strComment[i];
    site.SetSiteArea(m_PrmGrid.m_dXmin, m_PrmGrid.m_dXmax, m_PrmGrid.m_dYmin, m_PrmGrid.m_dYmax);
    site.SetSiteGrid(m_PrmGrid.m_dGridPitchX, m_PrmGrid.m_dGridPitchY, m_PrmGrid.m_dLabelPitchX,
                     m_PrmGrid.m_dLabelPitchY);
    site.SetSiteAutoGrid(m_PrmGrid.m_nAutoAdjust, m_PrmGrid.m_dMarginY);
    xml.SetSite(site);

    // Without a current section no ground or boundary line is written, but polygons, water and
    // loads still follow.
    const CDanmenTikei* terrain = GetCurrentCaseDanmen();
    if (terrain != nullptr) {
        AddLine(xml, L"地表面", terrain->m_groundLine, true);
        for (int i = 0; i < terrain->m_strata.GetSize(); ++i) {
            const CSpStratum* stratum = terrain->m_strata.GetAt(i);
            AddLine(xml, stratum->m_name, stratum->m_line, false);
        }
    }
    // Improvement regions are written as further stratum boundary lines, only in the detailed mode
    // with the improvement calculation on.
    const bool improve = IsDetailed() && m_PrmSoilImprove.IsCalc();
    if (improve) {
        for (int i = 0; i < m_PrmSoilImprove.m_Regions.GetSize(); ++i) {
            const CSpBlock* region = m_PrmSoilImprove.m_Regions.GetAt(i);
            AddLine(xml, region->m_prop.m_name, region->m_outline, false);
        }
    }
    CSpBlockArray blocks;
    GetCurrentPolygonList(&blocks);
    for (int i = 0; i < blocks.GetSize(); ++i)
        AddPolygon(xml, *blocks.GetAt(i));

    const int standard = m_PrmReference.m_nStandard;
    // The water feature is written only for standards 0 to 2. It is written even when the pattern
    // shown has no soak line, and then it has no points.
    if (standard >= 0 && standard <= 2) {
        CTCmnFeature water;
        water.SetWater(L"浸潤線", kWaterColor, m_PrmCalc.m_dGammaW);
        if (const CDPolyString* line = m_PrmCalc.GetSoakLine(standard, m_PrmResult.m_ShowKey.pattern))
            AddShape(water, *line);
        xml.AddNewFeature(water);
    }

    for (int n = 0; n < CPrmLoad::LOAD_COUNT; ++n) {
        if (IsExportedLoad(m_PrmLoad.m_Load[n])) AddLoad(xml, m_PrmLoad.m_Load[n], n + 1);
    }

    // Runs after every feature has been added, so it works over all their shapes.
    xml.MakeVertex();

    const std::wstring last = SystemManage::GetLastExportFile();
    // The export starts in the folder of the last exported file, or in the working folder when
    // none is remembered; if the working folder cannot be read, that folder is empty.
    const std::wstring folder = last.empty() ? CurrentFolder() : GetFolderName(last);
    // A failed write or an empty file name ends the export without remembering anything.
    if (!xml.WriteXML(folder, m_PrmJobsite.m_strCase)) return;
    if (xml.GetXmlFile().empty()) return;

    SystemManage::SetLastExportFile(xml.GetXmlFile());
    // The file is written; the user must still learn that the setting was not kept.
    std::wstring message;
    if (!SystemManage::ManageWriting(&message)) GetQuorHost().ShowMessage(message);
}
