/*
 * Fills CCase objects for the document tests: FillCommon sets the records both terrain models
 * share, FillSimple or FillDetailed builds the model's geometry on top, and each ends with
 * FillResults. FillResults fills three circle meshes, sends the input to the result and then
 * selects the result points. Circle and FillMesh give every circle fixed safety factors, so the
 * critical circle is known in advance.
 */
#pragma once
// Design cases with every record filled, for the document tests and the stored sample documents:
// sample bodies of the simple model, a detailed section with recognised strata, calculation
// conditions, search areas, loads, counterweight fills with results, ground improvement,
// geotextile sheets and results.
#include <algorithm>

#include "core/case/CCase.h"
#include "core/model/CSpBlock.h"
#include "tests/core/model/ModelTestHelpers.h"

namespace case_samples {

// A circle with both states of every pattern computed.
inline CRepPoint Circle(double x, double y, double r, double fsNormal, double fsQuake) {
    CRepPoint c;
    c.centre = CDPoint(x, y);
    // Every pattern gets the same radius, a depth of 1 and a two-point slip line from the circle's
    // left end to its bottom; the last index of values holds fsNormal at 0 and fsQuake at 1.
    for (int p = 0; p < CRepPoint::PATTERN_COUNT; ++p) {
        c.radius[p] = r;
        c.depth[p] = 1.0;
        c.slipLines[p].AddData(CDPoint(x - r, y), 0);
        c.slipLines[p].AddData(CDPoint(x, y - r), 0);
        c.values[CRepPoint::VALUE_FS][p][0] = fsNormal;
        c.values[CRepPoint::VALUE_FS][p][1] = fsQuake;
    }
    return c;
}

// Two centres of two circles; the second circle of the first centre is the critical one.
inline void FillMesh(CRepMesh& mesh, double x0) {
    for (int k = 0; k < 2; ++k) {
        const CDPoint centre(x0 + k, 20.0);
        // The centre is added both to the mesh's list of centre points and as a centre of its own
        // circles.
        mesh.centrePoints.AddNew(centre.x, centre.y, 0);
        CRepPointArray* c = mesh.AddCenter(centre);
        // At k = 0 the factors are 1.3/1.1 and 1.2/1.0; k = 1 raises all by one, so the lowest,
        // 1.0, belongs to the deeper circle of the first centre.
        const CRepPoint plain = Circle(centre.x, centre.y, 10.0, 1.3 + k, 1.1 + k);
        const CRepPoint deeper = Circle(centre.x, centre.y, 12.0, 1.2 + k, 1.0 + k);
        for (const CRepPoint* source : {&plain, &deeper}) {
            CRepPoint* stored = c->SetRepPointData(source);
            // The whole values array is copied after storing, counted as sizeof(values) /
            // sizeof(double), so the stored circle carries every factor whatever SetRepPointData
            // itself kept.
            std::copy(&source->values[0][0][0],
                      &source->values[0][0][0] + sizeof(source->values) / sizeof(double),
                      &stored->values[0][0][0]);
        }
        // Sets selected[0][0] on the second stored circle of the first centre, the critical one.
        if (k == 0) c->GetAt(1)->selected[0][0] = 1;
    }
}

inline void FillResults(CCase& c) {
    CPrmResult& r = c.m_PrmResult;
    // The three meshes are 40 apart in x: centres at 0 and 1, 40 and 41, 80 and 81.
    FillMesh(r.m_Mesh[0], 0.0);
    FillMesh(r.m_Mesh[1], 40.0);
    FillMesh(r.m_Mesh[2], 80.0);
    r.m_StraightResult = Circle(5.0, 5.0, 0.0, 2.5, 2.0);
    r.m_ShowKey.filterFs = 1;
    r.m_ShowKey.fsMax = 1.4;
    r.m_ShowKeyBentonite.contourStep = 0.05;
    r.m_nShowTab = 3;
    r.m_nSort[4][1] = 1;
    // The input is sent to the result before result points are selected for each of the three
    // meshes.
    c.SendDataInputToResult();
    for (int set = 0; set < 3; ++set)
        r.SelectResultPoint(set, &r.m_Mesh[set]);
}

inline void FillCommon(CCase& c, int number) {
    c.m_nUse = 1;
    c.m_PrmJobsite.m_strSite = L"〇〇ため池";
    // The number runs through the names, the cohesion (10 + number) and the load (10 + number), so
    // cases built with different numbers differ.
    c.m_PrmJobsite.m_strLine = L"No." + std::to_wstring(number);
    c.m_PrmJobsite.m_strCase = L"ケース" + std::to_wstring(number);
    c.m_PrmJobsite.m_strComment[0] = L"堤体改修";
    c.m_PrmSoil.m_dK1 = 1e-6;
    c.m_PrmSoil.m_dK2 = 1e-4;
    c.m_PrmSoil.m_Zone[CPrmSoil::ZONE_MAIN].m_strName = L"ランダム";
    c.m_PrmSoil.m_Zone[CPrmSoil::ZONE_MAIN].m_dGammaT = 18.0;
    c.m_PrmSoil.m_Zone[CPrmSoil::ZONE_MAIN].m_dCDash = 10.0 + number;
    c.m_PrmSoil.m_Zone[CPrmSoil::ZONE_MAIN].m_dPhiDash = 25.0;
    tagLOAD& load = c.m_PrmLoad.m_Load[0];
    load.use = 1;
    load.x1 = 5.0;
    load.x2 = 10.0;
    load.q = 10.0 + number;
    c.m_PrmCalc.m_dGammaW = 9.81;
    c.m_PrmCalc.m_nLiquidUpper = 1;
    c.m_PrmCalc.m_SoakLine0[1].AddNew(0.0, 10.0, L"A");
    c.m_PrmCalc.m_SoakLine0[1].AddNew(30.0, 2.0, L"B");
    c.m_PrmArc.m_Area[0].m_SetRadius.m_dStartR = 15.0;
    c.m_PrmArc.m_Area[1].m_SetRadius.m_dStartR = 16.0;
    // Search area 2 is given the polygon named CUTWATER as one it may not pass.
    c.m_PrmArc.m_Area[2].m_NotPassPolygons = {L"CUTWATER"};
    tagBANK& bank = c.m_PrmBank.m_Bank[1];
    bank.m_nUse = 1;
    bank.m_dGradient[0] = 3.0;
    bank.m_dSlopeHeight[0] = 2.0;
    CResultBank fill;
    fill.m_nValid = 1;
    fill.m_dCrestWidth = 4.0;
    fill.m_dArea = 12.5;
    fill.m_outline = MakeRing({{40, 0}, {50, 0}, {45, 3}});
    c.m_ResultBank[1].Add(&fill);
    c.m_ResultBank[1].m_nSelect = 0;
    // Relies on m_Areas already holding an area at index 0.
    CGeotextHaitiArea& area = *c.m_PrmGeotext.m_Areas.GetAt(0);
    area.m_SlopeLine = MakePoly({{0, 10}, {-10, 0}});
    CGeotext* sheet = c.m_PrmGeotext.m_Areas.AddGeotext(0, 0);
    sheet->m_StartPoint = CDPoint(-5, 5);
    sheet->m_EndPoint = CDPoint(-1, 5);
    sheet->m_dLength = 4.0;
    c.m_PrmGeotext.m_nCalc = 1;
}

// A simple-model case with the sample body of the type.
inline void FillSimple(CCase& c, int number, int bodyType) {
    FillCommon(c, number);
    c.m_PrmReference.m_nTerrainModel = CPrmReference::MODEL_SIMPLE;
    // The standard cycles through 0, 1 and 2 as the number grows.
    c.m_PrmReference.m_nStandard = number % 3;
    c.m_PrmDam.CreateSample(bodyType, 0, 0, &c.m_Danmen);
    CPrmDam::SetSampleGround(&c.m_PrmGround);
    CPrmDam::SetSampleGrid(&c.m_PrmGrid);
    // The section is built only after the sample body, ground and grid are set, and the soil
    // colours and loads are derived from that section.
    c.m_PrmDam.CreateDanmen(&c.m_PrmGround, &c.m_PrmGrid, &c.m_Danmen);
    c.m_PrmSoil.SetSoilColor(&c.m_Danmen);
    c.m_PrmLoad.CreateLoad(&c.m_Danmen);
    FillResults(c);
}

// A detailed-model case: drawn ground with one boundary, strata recognised, improvement region.
inline void FillDetailed(CCase& c, int number) {
    FillCommon(c, number);
    c.m_PrmReference.m_nTerrainModel = CPrmReference::MODEL_DETAIL;
    CPrmSection& s = c.m_PrmSection;
    s.m_DrawTikei.m_groundLine = MakePoly({{-40, 0}, {0, 0}, {10, 8}, {14, 8}, {30, 0}, {60, 0}});
    CDPoly boundary = MakePoly({{-40, -4}, {60, -4}});
    s.m_DrawTikei.m_strata.AddNew(&boundary, L"基礎地盤");
    // The drawn ground and stratum boundary are turned into polygons, with -10.0 passed as the
    // argument.
    s.CreatePolygon(-10.0);
    s.m_KeyPoints = MakePoly({{0, 0}, {10, 8}, {14, 8}, {30, 0}});
    // In the detailed model the loads are built on the drawn terrain instead of a simple-model
    // section.
    c.m_PrmLoad.CreateLoad(&s.m_DrawTikei);
    c.m_PrmSoilImprove.m_nUse = 1;
    CSpBlock region;
    region.m_outline = MakeRing({{32, 0}, {40, 0}, {40, -3}, {32, -3}});
    region.m_prop.m_id = L"JIBANKAIRYO1";
    region.m_prop.m_name = L"改良土";
    c.m_PrmSoilImprove.m_Regions.AddBlock(&region);
    FillResults(c);
}

}  // namespace case_samples
