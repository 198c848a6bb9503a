#include "tools/samples/SampleDocuments.h"

#include <algorithm>
#include <cmath>

#include "core/case/CCase.h"
#include "core/case/CDocumentFile.h"
#include "core/case/CManageCore.h"
#include "core/case/StageReason.h"
#include "core/embankment/CPrmDam.h"
#include "core/embankment/SectionFrame.h"
#include "core/model/CPrmSoil.h"
#include "core/model/CSpBlock.h"

namespace {

void SetZone(SOILPARAM& z, double gammaT, double gammaSat, double c, double phi) {
    z.m_dGammaT = gammaT;
    z.m_dGammaSat = gammaSat;
    z.m_dCDash = c;
    z.m_dC = c;
    z.m_dPhiDash = phi;
    z.m_dPhi = phi;
    z.m_dBeta = 50.0;
    z.m_dRL = 0.3;
    z.m_dFL = 1.2;
    z.m_dLu = 0.1;
}

void SetStratum(CStratumProp& p, double gammaT, double gammaSat, double c, double phi) {
    p.m_gammaT = gammaT;
    p.m_gammaSat = gammaSat;
    p.m_cDash = c;
    p.m_c = c;
    p.m_phiDash = phi;
    p.m_phi = phi;
    p.m_kh = 0.15;
    p.m_beta = 50.0;
    p.m_rl = 0.3;
    p.m_fl = 1.2;
    p.m_lu = 0.1;
}

void SetTitles(CCase& c, const wchar_t* caseName) {
    c.m_nUse = 1;
    c.m_PrmJobsite.m_strSite = L"サンプルため池";
    c.m_PrmJobsite.m_strLine = L"No.1 測線";
    c.m_PrmJobsite.m_strCase = caseName;
    c.m_PrmJobsite.m_strComment[0] = L"堤体改修の検討例";
}

// A centre grid over the middle of a slope, 0.3 to 1.0 slope heights above the crest, radii of
// 1.1 to 1.5 slope heights: most circles cut the slope and stay inside the model.
void PlaceCircles(CArcSet& set, const CDPoint& toe, double crestX, double crestY) {
    const int n = 5;
    const int radii = 5;
    const double height = crestY - toe.y;
    const double x0 = toe.x + 0.3 * (crestX - toe.x);
    const double x1 = toe.x + 0.7 * (crestX - toe.x);
    // Whole decimetres, as an engineer would enter them.
    auto tenth = [](double v) { return std::round(v * 10.0) / 10.0; };
    set.m_dStartX = tenth(std::min(x0, x1));
    set.m_dEndX = tenth(std::max(x0, x1));
    set.m_dStartY = tenth(crestY + 0.3 * height);
    set.m_dEndY = tenth(crestY + 1.0 * height);
    set.m_dStartR = tenth(1.1 * height);
    set.m_dEndR = tenth(1.5 * height);
    set.m_dPitchX = tenth((set.m_dEndX - set.m_dStartX) / (n - 1));
    set.m_dPitchY = tenth((set.m_dEndY - set.m_dStartY) / (n - 1));
    set.m_dPitchR = tenth((set.m_dEndR - set.m_dStartR) / (radii - 1));
}

// The five water-level patterns of a reservoir: empty after construction, full, flood, rapid
// drawdown from the full level to the lowest level an intake reaches, and the liquefaction check
// at the full level. Below a zone top (zoneTop, or the undefined value without a zone) stay the
// full and flood levels: a reservoir surface over an impermeable zone has no seepage line through it.
void SetPatterns(CCase& c, const SectionFrame& f, bool autoLine, double zoneTop = UNDEF_VALUE) {
    const double height = f.crestY - f.upToe.y;
    double full = f.upToe.y + 0.8 * height;
    double flood = f.upToe.y + 0.9 * height;
    if (zoneTop != UNDEF_VALUE) {
        full = std::min(full, zoneTop - 0.5);
        flood = std::min(flood, zoneTop - 0.2);
    }
    const double drawdown = f.upToe.y + 0.3 * height;
    const double levels[] = {f.upToe.y, full, flood, drawdown, full};
    c.m_PrmCalc.m_dGammaW = 9.81;
    c.m_PrmCalc.m_nLiquidMethod = 1;
    for (int p = 0; p < CPrmCalc::GetPatternCount(0); ++p) {
        CALCPATTERN* pattern = c.m_PrmCalc.GetPattern(0, p);
        pattern->m_dWaterLevel = std::round(levels[p] * 100.0) / 100.0;
        pattern->m_nAutoLine = autoLine ? 1 : 0;
        pattern->m_nUpper = 1;
        pattern->m_nLower = 1;
        pattern->m_nNormal = 1;
        pattern->m_nQuake = p == 4 ? 3 : 1;
        pattern->m_dFsNormal = 1.2;
        pattern->m_dFsQuake = 1.0;
    }
}

void PlaceSearch(CCase& c, const SectionFrame& f) {
    for (int side = 0; side < 2; ++side) {
        c.m_PrmArc.GetAreaSet(side)->m_nChoiceKind = CArcSet::KIND_RADIUS;
        CArcSet& set = *c.m_PrmArc.GetCurrentKindRange(side);
        if (side == 0)
            PlaceCircles(set, f.upToe, f.crestLeft, f.crestY);
        else
            PlaceCircles(set, f.downToe, f.crestRight, f.crestY);
    }
}

void FillSimple(CCase& c, int bodyType, const wchar_t* name) {
    SetTitles(c, name);
    c.m_PrmReference.m_nTerrainModel = CPrmReference::MODEL_SIMPLE;
    c.m_PrmReference.m_nStandard = CPrmReference::STANDARD_RESERVOIR;
    c.m_PrmReference.m_nKhManual = 1;
    c.m_PrmReference.m_dKh = 0.15;

    const bool zoned = bodyType == CPrmDam::TYPE_SLOPE || bodyType == CPrmDam::TYPE_CENTER;
    CPrmSoil& soil = c.m_PrmSoil;
    // A random fill of 1e-4 cm/s. The zoned bodies' impermeable zone is a clay core of 1e-6 cm/s:
    // below a ratio of 10 a zone is treated as homogeneous and its own seepage line is never
    // drawn. The other bodies never read k1.
    soil.m_dK1 = zoned ? 1e-6 : 2e-5;
    soil.m_dK2 = 1e-4;
    for (SOILPARAM& z : soil.m_Zone)
        SetZone(z, 18.0, 19.0, 10.0, 25.0);
    SetZone(soil.m_Zone[CPrmSoil::ZONE_CUTWATER], 19.0, 20.0, 20.0, 15.0);
    SetZone(soil.m_Zone[CPrmSoil::ZONE_BLOCK0], 20.0, 21.0, 0.0, 35.0);
    SetZone(soil.m_Zone[CPrmSoil::ZONE_BLOCK1], 19.0, 20.0, 0.0, 35.0);
    for (int z : {CPrmSoil::ZONE_DODAI1, CPrmSoil::ZONE_DODAI2, CPrmSoil::ZONE_DODAI3})
        SetZone(soil.m_Zone[z], 19.0, 20.0, 15.0, 30.0);
    // The top foundation layer is a liquefaction target with a given FL.
    soil.m_Zone[CPrmSoil::ZONE_DODAI1].m_nLiquid = 1;
    soil.m_Zone[CPrmSoil::ZONE_DODAI1].m_dFL = 0.9;

    c.m_PrmDam.CreateSample(bodyType, 0, 0, &c.m_Danmen);
    CPrmDam::SetSampleGround(&c.m_PrmGround);
    CPrmDam::SetSampleGrid(&c.m_PrmGrid);
    c.m_PrmDam.CreateDanmen(&c.m_PrmGround, &c.m_PrmGrid, &c.m_Danmen);

    const SectionFrame f = ReadSectionFrame(c.m_Danmen.m_groundLine);
    SetPatterns(c, f, true, zoned ? f.crestY - c.m_PrmDam.m_Zone.HD : UNDEF_VALUE);
    // A traffic load on the crest.
    tagLOAD& load = c.m_PrmLoad.m_Load[0];
    load.use = 1;
    load.x1 = f.crestLeft;
    load.x2 = f.crestRight;
    load.q = 10.0;
    // Colours, kh, loads on the section and the constructed seepage lines.
    c.RecalcParameters(StageReason::UM_CMD_SIMPLE_DAM_BODY);
    PlaceSearch(c, f);
}

CDPoly Line(std::initializer_list<std::pair<double, double>> points) {
    CDPoly poly;
    for (const auto& [x, y] : points)
        poly.AddNew(x, y, 0);
    return poly;
}

void FillDetailed(CCase& c) {
    SetTitles(c, L"詳細地形モデル");
    c.m_PrmReference.m_nTerrainModel = CPrmReference::MODEL_DETAIL;
    c.m_PrmReference.m_nStandard = CPrmReference::STANDARD_RESERVOIR;
    c.m_PrmReference.m_nKhManual = 1;
    c.m_PrmReference.m_dKh = 0.15;
    c.m_PrmSoil.m_dK1 = 1e-6;
    c.m_PrmSoil.m_dK2 = 1e-4;

    CPrmGrid& grid = c.m_PrmGrid;
    CPrmDam::SetSampleGrid(&grid);
    grid.m_dXmin = -50.0;
    grid.m_dXmax = 70.0;
    grid.m_dYmin = -15.0;
    grid.m_dYmax = 25.0;

    // A body 8 m high on two foundation layers, drawn as surveyed.
    CPrmSection& s = c.m_PrmSection;
    s.m_DrawTikei.m_groundLine = Line({{-40, 0}, {-20, 0}, {0, 8}, {4, 8}, {20, 0}, {60, 0}});
    CDPoly base = Line({{-40, 0}, {60, 0}});
    CDPoly lower = Line({{-40, -5}, {60, -5}});
    s.m_DrawTikei.m_strata.AddNew(&base, L"堤体基礎");
    s.m_DrawTikei.m_strata.AddNew(&lower, L"基盤");
    s.CreatePolygon(-12.0);
    const double soils[][4] = {{18.0, 19.0, 10.0, 25.0}, {19.0, 20.0, 15.0, 30.0}, {20.0, 21.0, 30.0, 35.0}};
    for (int i = 0; i < s.m_DrawTikei.m_blocks.GetSize(); ++i) {
        const double* v = soils[std::min(i, 2)];
        SetStratum(s.m_DrawTikei.m_blocks.GetAt(i)->m_prop, v[0], v[1], v[2], v[3]);
    }
    // The calibration: the slopes' ends picked on the drawing, matched to a homogeneous body of
    // the section's height.
    // Each slope from its upper end to its lower end, as the calibration stage lists them.
    s.m_KeyPoints = Line({{0, 8}, {-20, 0}, {4, 8}, {20, 0}});
    s.m_Dam.m_nType = CPrmDam::TYPE_UNIFORM;
    s.m_Dam.m_Body.Hc = 8.0;

    // Seepage lines entered by hand, from the water level to the downstream toe. After the rapid
    // drawdown the full-water line stays in the body: from the lowered surface up the upstream
    // face to where that line leaves it.
    const SectionFrame f = ReadSectionFrame(s.m_DrawTikei.m_groundLine);
    SetPatterns(c, f, false);
    auto face = [](double level) { return -20.0 + 20.0 * level / 8.0; };
    const double full = c.m_PrmCalc.m_Pattern0[1].m_dWaterLevel;
    for (int p = 0; p < CPrmCalc::COUNT_SET0; ++p) {
        const double level = c.m_PrmCalc.m_Pattern0[p].m_dWaterLevel;
        CDPolyString& line = c.m_PrmCalc.m_SoakLine0[p];
        line.Init();
        line.AddNew(-40.0, level, L"A");
        line.AddNew(face(level), level, L"B");
        if (p == 3 && full > level) line.AddNew(face(full), full, L"");
        line.AddNew(20.0, 0.0, L"C");
    }
    tagLOAD& load = c.m_PrmLoad.m_Load[0];
    load.use = 1;
    load.x1 = 0.0;
    load.x2 = 4.0;
    load.q = 10.0;
    c.RecalcParameters(StageReason::UM_CMD_GENERAL_POLYGON);
    PlaceSearch(c, f);
}

// The detailed section with a bentonite sheet on its upstream face under 1 m of cover soil: the
// sheet's layout, thickness and permeability, the cover-soil search and its checks, as a
// designer enters them in the stages.
void FillBentonite(CCase& c) {
    FillDetailed(c);
    c.m_PrmJobsite.m_strCase = L"ベントナイトシート型";
    c.m_PrmJobsite.m_strComment[0] = L"上流側斜面にベントナイトシートを敷設する改修の検討例";
    CPrmSection& s = c.m_PrmSection;
    s.m_Dam.m_nType = CPrmDam::TYPE_SHEET;
    // The virtual impermeable zone: points a and b of the sheet's face, 1 m under the 1:2.5 slope.
    s.m_ZonePoints = Line({{-14.5, 1.2}, {0, 7}});
    DAMSHEET& sheet = s.m_Dam.m_Sheet;
    sheet.dVal[0] = 40.0;    // xd, from the upstream toe (point K) to the downstream toe (focus G)
    sheet.dVal[1] = 0.0064;  // Dg, 6.4 mm
    sheet.dVal[2] = 3.0;     // 根入れ長さ
    sheet.dVal[3] = 1.5;     // 根入れ深さ
    sheet.dVal[4] = 1.0;     // 根入れ勾配 1:n
    sheet.dVal[5] = 1.0;     // 段切り幅
    sheet.dVal[6] = 0.5;     // 段切り勾配 1:n
    sheet.dVal[7] = 0.5;     // 最上段シート幅
    sheet.nAuto = 1;
    s.CreateDamModel(s.m_Dam.m_Body.Hc, s.m_Dam.m_dT);
    // The sheet's permeability (5×10^-11 m/s) and that of the virtual zone, kg × Dc / Dg with Dc
    // the bench width, as the permeability stage derives it; the body's kr stays that of the
    // detailed sample.
    c.m_PrmSoil.m_dKg = 5e-9;
    c.m_PrmSoil.m_dKgEq = CPrmSoil::GetSheetZoneK(c.m_PrmSoil.m_dKg, sheet.dVal[5], sheet.dVal[1]);

    // Water levels under the sheet's top, the rapid drawdown lowering the full water level by
    // 1.5 m, and seepage lines constructed through the sheet. The foundation's equivalent
    // permeability kf goes with each pattern.
    CPrmCalc& calc = c.m_PrmCalc;
    const double levels[CPrmCalc::COUNT_SET0] = {0.0, 6.0, 6.6, 4.5, 6.0};
    for (int p = 0; p < CPrmCalc::COUNT_SET0; ++p) {
        calc.m_Pattern0[p].m_dWaterLevel = levels[p];
        calc.m_Pattern0[p].m_dKf = 1e-4;
        calc.m_Pattern0[p].m_nAutoLine = 1;
    }

    // The cover-soil checks: uplift, and the embedment of the sheet after the artificial-blanket
    // method at the full water level.
    calc.m_dUpliftFs = 1.2;
    calc.m_nNeireCheck = 1;
    calc.m_nCheckPattern = 1;
    calc.m_dImpermDistance = 5.0;
    calc.m_dAllowLeak = 1.0e-5;
    calc.m_dFoundationK = 1.0e-3;  // cm/s
    calc.m_dCoverK = 1.0e-3;
    calc.m_dCoverKv = 1.0e-3;
    c.RecalcParameters(StageReason::UM_CMD_GENERAL_POLYGON);

    // Shallow circles over the middle of the upstream slope, inside the cover soil.
    c.m_PrmArc.GetAreaSet(CPrmArc::SIDE_INTERNAL)->m_nChoiceKind = CArcSet::KIND_RADIUS;
    CArcSet& cover = *c.m_PrmArc.GetCurrentKindRange(CPrmArc::SIDE_INTERNAL);
    cover.m_dStartX = -14.0;
    cover.m_dEndX = -8.0;
    cover.m_dPitchX = 1.5;
    cover.m_dStartY = 12.0;
    cover.m_dEndY = 16.0;
    cover.m_dPitchY = 1.0;
    cover.m_dStartR = 9.0;
    cover.m_dEndR = 12.0;
    cover.m_dPitchR = 0.5;
}

std::unique_ptr<CManageCore> NewCore() {
    auto core = std::make_unique<CManageCore>();
    core->DefaultReg();
    core->InitCore();
    return core;
}

}  // namespace

std::vector<SampleDocument> MakeSampleDocuments() {
    const struct {
        int type;
        const wchar_t* name;
        const wchar_t* file;
    } bodies[] = {
        {CPrmDam::TYPE_UNIFORM, L"均一型", L"サンプル1_均一型.quo3"},
        {CPrmDam::TYPE_SLOPE, L"傾斜遮水ゾーン型", L"サンプル2_傾斜遮水ゾーン型.quo3"},
        {CPrmDam::TYPE_CENTER, L"中心遮水ゾーン型", L"サンプル3_中心遮水ゾーン型.quo3"},
        {CPrmDam::TYPE_FACEBLOCK, L"表面遮水壁型", L"サンプル4_表面遮水壁型.quo3"},
    };
    std::vector<SampleDocument> documents;
    for (const auto& body : bodies) {
        SampleDocument d{body.file, NewCore()};
        FillSimple(*d.core->m_CaseArray.GetCase(0), body.type, body.name);
        d.core->ResetModify();
        documents.push_back(std::move(d));
    }
    SampleDocument detailed{L"サンプル5_詳細地形モデル.quo3", NewCore()};
    FillDetailed(*detailed.core->m_CaseArray.GetCase(0));
    detailed.core->ResetModify();
    documents.push_back(std::move(detailed));
    SampleDocument sheet{L"サンプル6_ベントナイトシート型.quo3", NewCore()};
    FillBentonite(*sheet.core->m_CaseArray.GetCase(0));
    sheet.core->ResetModify();
    documents.push_back(std::move(sheet));
    return documents;
}

bool WriteSampleDocuments(const std::wstring& folder, std::wstring& message) {
    std::wstring base = folder;
    if (!base.empty() && base.back() != L'/') base += L'/';
    for (const SampleDocument& d : MakeSampleDocuments())
        if (!CDocumentFile::Write(*d.core, base + d.fileName, message)) return false;
    return true;
}
