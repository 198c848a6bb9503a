// The check of a case before a run: one broken input per message, in the order of the stages.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/base/TextHelpers.h"
#include "core/case/CCase.h"
#include "core/case/CDocumentFile.h"
#include "core/case/CManageCore.h"
#include "core/case/StageReason.h"
#include "core/model/InputRanges.h"
#include "platform/Archive.h"
#include "tests/core/model/CaseSamples.h"

namespace ccasevalidatetest {

// Values that lie inside every range the check applies: γsat 19 is above both γt 18 and γw 9.81,
// φ' is below 90, kh is below 1 and Lu is not above 1.
void CompleteSoil(CStratumProp& p) {
    p.m_gammaT = 18.0;
    p.m_gammaSat = 19.0;
    p.m_phiDash = 30.0;
    p.m_cDash = 5.0;
    p.m_phi = 28.0;
    p.m_c = 8.0;
    p.m_kh = 0.15;
    p.m_beta = 50.0;
    p.m_rl = 0.3;
    p.m_fl = 1.2;
    p.m_lu = 0.1;
}

// Start is below end with pitch 1 on each axis, giving 11 steps each, so 11 × 11 × 11 = 1331
// circles per area, far under the limit of 100000.
void CompleteArc(CArcSet& set) {
    set.m_dStartX = 10;
    set.m_dEndX = 20;
    set.m_dPitchX = 1;
    set.m_dStartY = 20;
    set.m_dEndY = 30;
    set.m_dPitchY = 1;
    set.m_dStartR = 10;
    set.m_dEndR = 20;
    set.m_dPitchR = 1;
}

// What both models share: standard 0 with its seepage lines, search areas and conditions.
void CompleteCommon(CCase& c) {
    c.m_PrmReference.m_nStandard = CPrmReference::STANDARD_RESERVOIR;
    CPrmCalc& calc = c.m_PrmCalc;
    for (int i = 0; i < CPrmCalc::COUNT_SET0; ++i) {
        calc.m_Pattern0[i].m_dWaterLevel = 8.0;
        // Entered by hand, so the rebuild before the checks keeps these lines.
        calc.m_Pattern0[i].m_nAutoLine = 0;
        // Init first, so that the line holds exactly these two points whatever the sample held.
        calc.m_SoakLine0[i].Init();
        calc.m_SoakLine0[i].AddNew(0.0, 8.0, L"A");
        calc.m_SoakLine0[i].AddNew(30.0, 2.0, L"B");
    }
    // All three areas get the same search. Area 2 is the one that the cover-soil check asks, while
    // the two slope checks ask areas 0 and 1.
    CompleteArc(c.m_PrmArc.m_Area[0].m_SetRadius);
    CompleteArc(c.m_PrmArc.m_Area[1].m_SetRadius);
    CompleteArc(c.m_PrmArc.m_Area[2].m_SetRadius);
    c.m_PrmArc.m_Area[2].m_NotPassPolygons.clear();
}

// Standard 1 (regulating basins), with its own seepage lines entered by hand.
void UseBasinStandard(CCase& c) {
    c.m_PrmReference.m_nStandard = CPrmReference::STANDARD_BASIN;
    for (int i = 0; i < CPrmCalc::COUNT_SET1; ++i) {
        c.m_PrmCalc.m_Pattern1[i].m_dWaterLevel = 8.0;
        c.m_PrmCalc.m_Pattern1[i].m_nAutoLine = 0;
        c.m_PrmCalc.m_SoakLine1[i].Init();
        c.m_PrmCalc.m_SoakLine1[i].AddNew(0.0, 8.0, L"A");
        c.m_PrmCalc.m_SoakLine1[i].AddNew(30.0, 2.0, L"B");
    }
}

// A simple-model case that passes both checks: every zone has every value, and the loads are
// created afterwards.
std::unique_ptr<CCase> ValidSimple() {
    auto c = std::make_unique<CCase>();
    case_samples::FillSimple(*c, 3, 0);
    CompleteCommon(*c);
    for (SOILPARAM& z : c->m_PrmSoil.m_Zone) {
        z.m_dGammaT = 18.0;
        z.m_dGammaSat = 19.0;
        z.m_dCDash = 5.0;
        z.m_dPhiDash = 30.0;
        z.m_dC = 8.0;
        z.m_dPhi = 28.0;
        z.m_dBeta = 50.0;
        z.m_dRL = 0.3;
        z.m_dFL = 1.2;
        z.m_dLu = 0.1;
    }
    // Lays the load lines on m_Danmen, which is the current terrain of the simple model.
    c->m_PrmLoad.CreateLoad(&c->m_Danmen);
    return c;
}

// A detailed case that passes both checks: every stratum, the improvement region and both fill
// soils are complete, the uniform body is 8 high, the fills are off and one geotextile sheet is
// given its strengths.
std::unique_ptr<CCase> ValidDetailed() {
    auto c = std::make_unique<CCase>();
    case_samples::FillDetailed(*c, 3);
    CompleteCommon(*c);
    CPrmSection& s = c->m_PrmSection;
    for (int i = 0; i < s.m_DrawTikei.m_blocks.GetSize(); ++i)
        CompleteSoil(s.m_DrawTikei.m_blocks.GetAt(i)->m_prop);
    CompleteSoil(c->m_PrmSoilImprove.m_Regions.GetAt(0)->m_prop);
    s.m_Dam.m_nType = CPrmDam::TYPE_UNIFORM;
    s.m_Dam.m_Body.Hc = 8.0;
    for (tagBANK& bank : c->m_PrmBank.m_Bank) {
        // Fills are off, so their geometry is not asked; rows switch one on to break it.
        bank.m_nUse = 0;
        CompleteSoil(bank.m_Soil);
        bank.m_Soil.m_id = L"BANK";
    }
    CPrmGeotext& g = c->m_PrmGeotext;
    g.m_dAlpha1 = g.m_dAlpha2 = 1.0;
    g.m_nStrengthSource = 1;
    // Only the first sheet of the first area is completed; rows that add sheets rely on its
    // position.
    CGeotext* sheet = g.m_Areas.GetAt(0)->m_Geotexts.GetAt(0);
    sheet->m_dC = 5.0;
    sheet->m_dPhi = 30.0;
    sheet->m_Element.m_dTA = 20.0;
    sheet->m_Element.m_dTAq = 25.0;
    return c;
}

// One message per line, for failure output.
std::wstring Join(const std::vector<std::wstring>& m) {
    std::wstring out;
    for (const auto& s : m)
        out += s + L"\n";
    return out;
}

// Encodes each wide character as UTF-8 by its value: one byte below 0x80, two below 0x800, three
// otherwise. For example, the bracket 「 (U+300C) becomes E3 80 8C.
std::string Narrow(const std::wstring& w) {
    std::string out;
    for (wchar_t ch : w) {
        if (ch < 0x80) {
            out += static_cast<char>(ch);
        } else if (ch < 0x800) {
            out += static_cast<char>(0xC0 | (ch >> 6));
            out += static_cast<char>(0x80 | (ch & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (ch >> 12));
            out += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (ch & 0x3F));
        }
    }
    return out;
}

// One row: a label for failure output, the edit that breaks a valid case, and the exact messages
// expected in order. An empty list means that the case must pass.
struct Broken {
    const char* what;
    std::function<void(CCase&)> change;
    std::vector<std::wstring> messages;
};

// Builds a fresh valid case for each row, so rows cannot affect each other, and requires both the
// result and the whole message list to agree. internal selects IsAllValidInternal, the smaller
// check of the cover-soil run.
void Check(std::unique_ptr<CCase> (*make)(), const std::vector<Broken>& rows, bool internal = false) {
    for (const Broken& row : rows) {
        auto c = make();
        row.change(*c);
        std::vector<std::wstring> messages;
        const bool ok = internal ? c->IsAllValidInternal(messages) : c->IsAllValid(messages);
        // The case must pass exactly when no message is expected.
        EXPECT_EQ(ok, row.messages.empty()) << row.what;
        EXPECT_EQ(messages, row.messages) << row.what << "\n" << Narrow(Join(messages));
    }
}

TEST(CCaseValidate, CompleteCasesPass) {
    for (auto make : {&ValidSimple, &ValidDetailed}) {
        auto c = make();
        std::vector<std::wstring> messages;
        EXPECT_TRUE(c->IsAllValid(messages)) << Narrow(Join(messages));
        // Cleared because both checks append to the caller's list.
        messages.clear();
        EXPECT_TRUE(c->IsAllValidInternal(messages)) << Narrow(Join(messages));
        // A caller's list that already holds a message always gets false.
        messages = {L"前の指摘"};
        EXPECT_FALSE(c->IsAllValid(messages));
    }
}

TEST(CCaseValidate, EachBrokenInputOfTheSimpleModelGivesItsMessage) {
    const std::vector<Broken> rows = {
        {"grid",
         [](CCase& c) { c.m_PrmGrid.m_dXmax = UNDEF_VALUE; },
         {L"「グリッドの設定」で未入力なところがあります。"}},
        {"kh",
         [](CCase& c) { c.m_PrmReference.m_dKh = UNDEF_VALUE; },
         {L"「堤体の選択」で未入力なところがあります。"}},
        {"ground",
         [](CCase& c) { c.m_PrmGround.m_dRightX = UNDEF_VALUE; },
         {L"「基礎地盤」で未入力なところがあります。"}},
        {"body", [](CCase& c) { c.m_Danmen.m_blocks.Init(); }, {L"「堤体形状」で未入力なところがあります。"}},
        {"soil",
         [](CCase& c) { c.m_PrmSoil.m_Zone[CPrmSoil::ZONE_MAIN].m_dGammaT = UNDEF_VALUE; },
         {L"「土質の特性値」で未入力なところがあります。(ランダム, 湿潤重量 γt)"}},
        {"construction end",
         [](CCase& c) {
             // Total stress on, so the construction-end stage asks each zone's c. Its message
             // names the stage only, not the zone or the field.
             c.m_PrmSoil.m_nTotalStress = 1;
             c.m_PrmSoil.m_Zone[CPrmSoil::ZONE_DODAI1].m_dC = UNDEF_VALUE;
         },
         {L"「土質の特性値」で未入力なところがあります。(完成直後の設定)"}},
        {"construction end under the basin standard",
         [](CCase& c) {
             // The same omission under the basin standard is reported in that standard's own
             // wording for the stage.
             UseBasinStandard(c);
             c.m_PrmSoil.m_nBeta = 1;
             c.m_PrmSoil.m_Zone[CPrmSoil::ZONE_MAIN].m_dBeta = UNDEF_VALUE;
         },
         {L"「土質の特性値」で未入力なところがあります。(建設直後の設定)"}},
        {"loads",
         [](CCase& c) { c.m_PrmLoad.m_Load[0].q = UNDEF_VALUE; },
         {L"「荷重」で未入力なところがあります。(No.1 荷重強度 q)"}},
        {"loads further down",
         [](CCase& c) {
             // Load 3 is switched on for the normal calculation with its end x missing; the
             // message numbers it from 1 as No.3.
             c.m_PrmLoad.m_Load[2].use = 1;
             c.m_PrmLoad.m_Load[2].normal = 1;
             c.m_PrmLoad.m_Load[2].x1 = 1.0;
             c.m_PrmLoad.m_Load[2].x2 = UNDEF_VALUE;
         },
         {L"「荷重」で未入力なところがあります。(No.3 X座標 終点)"}},
        {"permeability",
         [](CCase& c) { c.m_PrmSoil.m_dK2 = UNDEF_VALUE; },
         {L"「透水係数」で未入力なところがあります。"}},
        {"seepage",
         [](CCase& c) { c.m_PrmCalc.m_SoakLine0[1].Init(); },
         {L"「水位と浸潤線」で未入力なところがあります。(" + GetWaterCaseName(0, 1) + L")"}},
        {"failed seepage line",
         [](CCase& c) {
             // An automatic line whose water level stands far above the body cannot be built.
             c.m_PrmCalc.m_Pattern0[1].m_nAutoLine = 1;
             // The message quotes both the level and the body height with three decimals.
             c.m_PrmCalc.m_Pattern0[1].m_dWaterLevel = 1000.0;
         },
         {// The body of the sample stands 12.469 m high.
          L"「水位と浸潤線」で未入力なところがあります。(常時満水位) 水位 (1000.000 m) が堤体天端の高さ "
          L"(12.469 m) より高いため、浸潤線を作図できません。"}},
        {"every failed seepage line",
         [](CCase& c) {
             // Both failing patterns are reported, each with its own water level, in pattern
             // order.
             for (int i : {1, 2}) {
                 c.m_PrmCalc.m_Pattern0[i].m_nAutoLine = 1;
                 c.m_PrmCalc.m_Pattern0[i].m_dWaterLevel = 1000.0 + i;
             }
         },
         {L"「水位と浸潤線」で未入力なところがあります。(常時満水位) 水位 (1001.000 m) が堤体天端の高さ "
          L"(12.469 m) より高いため、浸潤線を作図できません。",
          L"「水位と浸潤線」で未入力なところがあります。(設計洪水位) 水位 (1002.000 m) が堤体天端の高さ "
          L"(12.469 m) より高いため、浸潤線を作図できません。"}},
        {"seepage pitch",
         [](CCase& c) { c.m_PrmCalc.m_dSoakPitch = 0.0; },
         {L"「水位と浸潤線」の浸潤線の計算ピッチは 0 より大きい値を入力してください。"}},
        {"conditions",
         [](CCase& c) { c.m_PrmCalc.m_Pattern0[1].m_dFsNormal = UNDEF_VALUE; },
         {L"「安定計算の条件」で未入力なところがあります。(" + GetWaterCaseName(0, 1) + L")"}},
        {"slice width",
         [](CCase& c) { c.m_PrmCalc.m_dSliceWidth = -0.5; },
         {L"「安定計算の条件」のスライス最大幅は 0 より大きい値を入力してください。"}},
        {"liquefaction settings",
         [](CCase& c) {
             // Quake mode 2 on the liquefaction pattern makes the liquefaction settings asked.
             // Method 0 reads Khg, which the valid sample leaves unset; the khg rows below pass
             // once it is given.
             c.m_PrmCalc.m_Pattern0[4].m_nQuake = 2;
             c.m_PrmCalc.m_nLiquidMethod = 0;
         },
         {L"「液状化時の設定」で未入力なところがあります。"}},
        {"liquefaction soil",
         [](CCase& c) {
             c.m_PrmCalc.m_Pattern0[4].m_nQuake = 2;
             // The foundation zone made liquefiable must then have its FL.
             c.m_PrmSoil.m_Zone[CPrmSoil::ZONE_DODAI1].m_nLiquid = 1;
             c.m_PrmSoil.m_Zone[CPrmSoil::ZONE_DODAI1].m_dFL = UNDEF_VALUE;
         },
         {L"「液状化時の設定」で未入力なところがあります。(基礎地盤 1 (上部), 液状化抵抗率 FL)"}},
        {"arc up",
         [](CCase& c) { c.m_PrmArc.m_Area[0].m_SetRadius.m_dStartR = UNDEF_VALUE; },
         {L"「円弧すべり条件」で未入力なところがあります。(上流側)"}},
        {"pitch up",
         [](CCase& c) { c.m_PrmArc.m_Area[0].m_SetRadius.m_dPitchR = 0.0; },
         {L"「円弧すべり条件」のピッチが 0.0 です。(上流側)"}},
        {"radius range up runs backwards",
         [](CCase& c) { c.m_PrmArc.m_Area[0].m_SetRadius.m_dStartR = 25.0; },
         {L"「円弧すべり条件」の円弧半径の範囲で開始が終了より大きくなっています。(上流側)"}},
        {"arc down",
         [](CCase& c) { c.m_PrmArc.m_Area[1].m_SetRadius.m_dEndY = UNDEF_VALUE; },
         {L"「円弧すべり条件」で未入力なところがあります。(下流側)"}},
        {"pitch down",
         [](CCase& c) { c.m_PrmArc.m_Area[1].m_SetRadius.m_dPitchX = 0.0; },
         {L"「円弧すべり条件」のピッチが 0.0 です。(下流側)"}},
    };
    Check(&ValidSimple, rows);
}

TEST(CCaseValidate, RangesTheSearchCannotStepThroughAreRefused) {
    auto c = ValidSimple();
    // Radius start 30 lies above the downstream end of 20.
    c->m_PrmArc.m_Area[1].m_SetRadius.m_dStartR = 30;  // above its end
    std::vector<std::wstring> messages;
    EXPECT_FALSE(c->IsAllValid(messages));
    ASSERT_EQ(messages.size(), 1u);
    std::vector<std::wstring> expected;
    // The expected text comes from the arc record's own order check, so this test does not fix the
    // wording.
    c->m_PrmArc.IsValidOrder(CPrmArc::SIDE_LOWER, &expected);
    EXPECT_EQ(messages, expected);
    EXPECT_NE(messages[0].find(L"下流側"), std::wstring::npos);
}

TEST(CCaseValidate, FindingsComeInTheOrderOfTheStages) {
    auto c = ValidSimple();
    // Four breaks are entered out of stage order. They must come back one each, in stage order:
    // grid, loads, permeability, then arcs.
    c->m_PrmArc.m_Area[1].m_SetRadius.m_dPitchX = 0.0;
    c->m_PrmLoad.m_Load[0].x2 = UNDEF_VALUE;
    c->m_PrmGrid.m_dYmin = UNDEF_VALUE;
    c->m_PrmSoil.m_dK2 = UNDEF_VALUE;
    std::vector<std::wstring> messages;
    EXPECT_FALSE(c->IsAllValid(messages));
    EXPECT_EQ(messages, (std::vector<std::wstring>{L"「グリッドの設定」で未入力なところがあります。",
                                                   L"「荷重」で未入力なところがあります。(No.1 X座標 終点)",
                                                   L"「透水係数」で未入力なところがあります。",
                                                   L"「円弧すべり条件」のピッチが 0.0 です。(下流側)"}));
}

TEST(CCaseValidate, EachBrokenInputOfTheDetailedModelGivesItsMessage) {
    const std::vector<Broken> rows = {
        {"grid",
         [](CCase& c) { c.m_PrmGrid.m_dYmin = UNDEF_VALUE; },
         {L"「グリッドの設定」で未入力なところがあります。"}},
        {"kh",
         [](CCase& c) { c.m_PrmReference.m_dKh = UNDEF_VALUE; },
         {L"「堤体の選択」で未入力なところがあります。"}},
        {"no blocks",
         [](CCase& c) { c.m_PrmSection.m_DrawTikei.m_blocks.Init(); },
         {L"計算するには地層ブロックが必要です。", L"   (※) 「地層認識」がされていません。"}},
        {"two strata incomplete: the last named",
         [](CCase& c) {
             // kh of the first stratum and c' of the second are missing, yet one message comes,
             // naming only the second stratum and its field.
             CSpBlockArray& b = c.m_PrmSection.m_DrawTikei.m_blocks;
             b.GetAt(0)->m_prop.m_kh = UNDEF_VALUE;
             b.GetAt(1)->m_prop.m_cDash = UNDEF_VALUE;
         },
         {L"「土質の特性値」で未入力なところがあります。(地層2, 粘着力 C')"}},
        {"construction end",
         [](CCase& c) {
             // Total stress asks φ and the β option asks β; both give the stage-only message of
             // the simple model.
             c.m_PrmSoil.m_nTotalStress = 1;
             c.m_PrmSection.m_DrawTikei.m_blocks.GetAt(1)->m_prop.m_phi = UNDEF_VALUE;
         },
         {L"「土質の特性値」で未入力なところがあります。(完成直後の設定)"}},
        {"construction end with β",
         [](CCase& c) {
             c.m_PrmSoil.m_nBeta = 1;
             c.m_PrmSection.m_DrawTikei.m_blocks.GetAt(0)->m_prop.m_beta = UNDEF_VALUE;
         },
         {L"「土質の特性値」で未入力なところがあります。(完成直後の設定)"}},
        {"construction end under the basin standard",
         [](CCase& c) {
             UseBasinStandard(c);
             c.m_PrmSoil.m_nBeta = 1;
             c.m_PrmSection.m_DrawTikei.m_blocks.GetAt(1)->m_prop.m_beta = UNDEF_VALUE;
         },
         {L"「土質の特性値」で未入力なところがあります。(建設直後の設定)"}},
        {"loads",
         [](CCase& c) { c.m_PrmLoad.m_Load[0].x1 = UNDEF_VALUE; },
         {L"「荷重」で未入力なところがあります。(No.1 X座標 始点)"}},
        {"model matching",
         [](CCase& c) { c.m_PrmSection.m_Dam.m_Body.Hc = UNDEF_VALUE; },
         {L"「基本堤体モデルとの対応」で未入力なところがあります。"}},
        {"wall face without length",
         [](CCase& c) {
             // The first two key points coincide at (10, 8), so the face between them has zero
             // length.
             c.m_PrmSection.m_Dam.m_nType = CPrmDam::TYPE_FACEBLOCK;
             c.m_PrmSection.m_KeyPoints = MakePoly({{10, 8}, {10, 8}, {30, 0}});
         },
         {L"「基本堤体モデルとの対応」で未入力なところがあります。"}},
        {"permeability",
         [](CCase& c) { c.m_PrmSoil.m_dK2 = UNDEF_VALUE; },
         {L"「透水係数」で未入力なところがあります。"}},
        {"zoned body with k1 not above 0",
         [](CCase& c) {
             // A slope zone given by two zone points; its negative k1 is refused as a range, not
             // as a missing value.
             c.m_PrmSection.m_Dam.m_nType = CPrmDam::TYPE_SLOPE;
             c.m_PrmSection.m_ZonePoints = MakePoly({{4, 3}, {8, 3}});
             c.m_PrmSoil.m_dK1 = -1e-6;
         },
         {L"「透水係数」の遮水性ゾーンの透水係数 k1は 0 より大きい値を入力してください。"}},
        {"seepage",
         [](CCase& c) { c.m_PrmCalc.m_SoakLine0[2].Init(); },
         {L"「水位と浸潤線」で未入力なところがあります。(" + GetWaterCaseName(0, 2) + L")"}},
        {"sheet body with a foundation permeability not above 0",
         [](CCase& c) {
             c.m_PrmSection.m_Dam.m_nType = CPrmDam::TYPE_SHEET;
             // kvc is given, so only the pattern's foundation permeability can be at fault. Every
             // pattern gets one, then pattern 1's is made 0, so the message names that water case
             // alone.
             c.m_PrmSoil.m_dKgEq = 1e-7;
             for (CALCPATTERN& p : c.m_PrmCalc.m_Pattern0)
                 p.m_dKf = 1e-5;
             c.m_PrmCalc.m_Pattern0[1].m_dKf = 0.0;
         },
         {L"「水位と浸潤線」の基礎地盤の等価透水係数は 0 より大きい値を入力してください。(" +
          GetWaterCaseName(0, 1) + L")"}},
        {"seepage pitch",
         [](CCase& c) { c.m_PrmCalc.m_dSoakPitch = -1.0; },
         {L"「水位と浸潤線」の浸潤線の計算ピッチは 0 より大きい値を入力してください。"}},
        {"conditions",
         [](CCase& c) { c.m_PrmCalc.m_Pattern0[2].m_dFsNormal = UNDEF_VALUE; },
         {L"「安定計算の条件」で未入力なところがあります。(" + GetWaterCaseName(0, 2) + L")"}},
        {"slice width",
         [](CCase& c) { c.m_PrmCalc.m_dSliceWidth = 0.0; },
         {L"「安定計算の条件」のスライス最大幅は 0 より大きい値を入力してください。"}},
        {"liquefaction settings",
         [](CCase& c) {
             c.m_PrmCalc.m_Pattern0[4].m_nQuake = 2;
             c.m_PrmCalc.m_nLiquidMethod = 0;
         },
         {L"「液状化時の設定」で未入力なところがあります。"}},
        {"liquefaction strata",
         [](CCase& c) {
             c.m_PrmCalc.m_Pattern0[4].m_nQuake = 2;
             // Stratum 2 made liquefiable without its FL.
             CStratumProp& p = c.m_PrmSection.m_DrawTikei.m_blocks.GetAt(1)->m_prop;
             p.m_liquefy = 1;
             p.m_fl = UNDEF_VALUE;
         },
         {L"「液状化時の設定」で未入力なところがあります。(地層2, 液状化抵抗率 FL)"}},
        {"arc up",
         [](CCase& c) { c.m_PrmArc.m_Area[0].m_SetRadius.m_dPitchY = UNDEF_VALUE; },
         {L"「円弧すべり条件」で未入力なところがあります。(上流側)"}},
        {"pitch up",
         [](CCase& c) { c.m_PrmArc.m_Area[0].m_SetRadius.m_dPitchY = 0.0; },
         {L"「円弧すべり条件」のピッチが 0.0 です。(上流側)"}},
        {"centre range up runs backwards",
         [](CCase& c) { c.m_PrmArc.m_Area[0].m_SetRadius.m_dStartX = 25.0; },
         {L"「円弧すべり条件」の円弧中心範囲 X座標で開始が終了より大きくなっています。(上流側)"}},
        {"arc down",
         [](CCase& c) { c.m_PrmArc.m_Area[1].m_SetRadius.m_dStartX = UNDEF_VALUE; },
         {L"「円弧すべり条件」で未入力なところがあります。(下流側)"}},
        {"pitch down",
         [](CCase& c) { c.m_PrmArc.m_Area[1].m_SetRadius.m_dPitchR = 0.0; },
         {L"「円弧すべり条件」のピッチが 0.0 です。(下流側)"}},
        {"radius pitch down negative",
         [](CCase& c) { c.m_PrmArc.m_Area[1].m_SetRadius.m_dPitchR = -1.0; },
         {L"「円弧すべり条件」の円弧半径の範囲のピッチが負の値です。(下流側)"}},
        {"fill up",
         [](CCase& c) {
             c.m_PrmBank.m_Bank[0].m_nUse = 1;
             c.m_PrmBank.m_Bank[0].m_dGradient[0] = UNDEF_VALUE;
         },
         {L"「盛土地形設定」で未入力なところがあります。(上流側)"}},
        {"fill down",
         [](CCase& c) {
             c.m_PrmBank.m_Bank[1].m_nUse = 1;
             c.m_PrmBank.m_Bank[1].m_dBermWidth = UNDEF_VALUE;
         },
         {L"「盛土地形設定」で未入力なところがあります。(下流側)"}},
        {"fill steps that run backwards",
         [](CCase& c) {
             tagBANK& bank = c.m_PrmBank.m_Bank[0];
             bank.m_nUse = 1;
             // Changing by gradient, the range starts at 3 and ends at 2, so its start exceeds its
             // end. The other step values are given, so only the order is reported.
             bank.m_nChangeKind = tagBANK::CHANGE_GRADIENT;
             bank.m_dGradient[0] = 3.0;
             bank.m_dGradient[1] = 2.0;
             bank.m_dGradient[2] = 0.5;
             bank.m_dSlopeHeight[0] = 2.0;
             bank.m_dBermWidth = 1.0;
             bank.m_ToePoint = CDPoint(-30, 0);
         },
         {L"「盛土地形設定」で「法勾配範囲 (1:n)」の開始値が終了値より大きくなっています。(上流側)"}},
        {"fill soil",
         [](CCase& c) {
             // Only the upstream slope is calculated, so the downstream fill's record is not
             // asked; its soil is.
             for (CALCPATTERN& p : c.m_PrmCalc.m_Pattern0)
                 p.m_nLower = 0;
             c.m_PrmBank.m_Bank[1].m_nUse = 1;
             c.m_PrmBank.m_Bank[1].m_Soil.m_gammaT = UNDEF_VALUE;
         },
         {L"「盛土地形設定」で未入力なところがあります。(土質特性値) 下流側盛土: "
          L"「盛土地形設定」→「下流側」→「土質設定(盛土部)」"}},
        {"both fill soils",
         [](CCase& c) {
             // Both fills are on with no steps given and no unit weight: the two geometry
             // messages, upstream then downstream, come before both soil messages.
             for (tagBANK& bank : c.m_PrmBank.m_Bank) {
                 bank.m_nUse = 1;
                 bank.m_Soil.m_gammaT = UNDEF_VALUE;
             }
         },
         {L"「盛土地形設定」で未入力なところがあります。(上流側)",
          L"「盛土地形設定」で未入力なところがあります。(下流側)",
          L"「盛土地形設定」で未入力なところがあります。(土質特性値) 上流側盛土: "
          L"「盛土地形設定」→「上流側」→「土質設定(盛土部)」",
          L"「盛土地形設定」で未入力なところがあります。(土質特性値) 下流側盛土: "
          L"「盛土地形設定」→「下流側」→「土質設定(盛土部)」"}},
        {"improvement above ground",
         [](CCase& c) {
             // A ring reaching up to y 2, which the check finds above the ground surface.
             c.m_PrmSoilImprove.m_Regions.GetAt(0)->m_outline =
                 MakeRing({{32, 2}, {40, 2}, {40, -3}, {32, -3}});
         },
         {L"「地盤改良領域」は地表面を超える設定は出来ません。(改良土)"}},
        {"improvement polygon",
         [](CCase& c) {
             // Three collinear points along y -1 enclose no area.
             c.m_PrmSoilImprove.m_Regions.GetAt(0)->m_outline = MakeRing({{32, -1}, {40, -1}, {36, -1}});
         },
         {L"「地盤改良領域」の多角形ができていません。(改良土)"}},
        {"improvement soil",
         [](CCase& c) { c.m_PrmSoilImprove.m_Regions.GetAt(0)->m_prop.m_gammaSat = UNDEF_VALUE; },
         {L"「地盤改良土質設定」で未入力なところがあります。(改良土, 飽和重量 γsat)"}},
        {"geotextile none",
         [](CCase& c) { c.m_PrmGeotext.m_Areas.GetAt(0)->m_Geotexts.Init(); },
         {L"ジオテキスタイルが配置されていません。"}},
        {"geotextile conditions",
         [](CCase& c) { c.m_PrmGeotext.m_dAlpha2 = UNDEF_VALUE; },
         {L"ジオテキスタイル条件設定されていないところがあります。"}},
        {"geotextile material",
         [](CCase& c) {
             CGeotextHaitiAreaArray& areas = c.m_PrmGeotext.m_Areas;
             for (int i = 0; i < 2; ++i) {
                 // AddGeotext(0, 0) inserts before the sheet that was already complete. Both new
                 // sheets lack TAq, yet a single message names the first of them, No. 1.
                 CGeotext* sheet = areas.AddGeotext(0, 0);
                 sheet->m_StartPoint = CDPoint(-5, 5);
                 sheet->m_EndPoint = CDPoint(-1, 5);
                 sheet->m_dC = 5.0;
                 sheet->m_dPhi = 30.0;
                 sheet->m_Element.m_dTA = 20.0;
             }
         },
         {L"[ジオテキスタイル材料] 設計引っ張り強さで未入力なところがあります。(No. 1)"}},
        {"geotextile material of the third sheet",
         [](CCase& c) {
             CGeotextHaitiAreaArray& areas = c.m_PrmGeotext.m_Areas;
             for (int i = 0; i < 2; ++i) {
                 // The sheets go in at positions 1 and 2. Only the second of them, No. 3, lacks φ,
                 // so No. 2 passes.
                 CGeotext* sheet = areas.AddGeotext(0, 1 + i);
                 sheet->m_StartPoint = CDPoint(-5, 5 - i);
                 sheet->m_EndPoint = CDPoint(-1, 5 - i);
                 sheet->m_dC = 5.0;
                 sheet->m_dPhi = i == 1 ? UNDEF_VALUE : 30.0;
                 sheet->m_Element.m_dTA = 20.0;
                 sheet->m_Element.m_dTAq = 25.0;
             }
         },
         {L"[ジオテキスタイル材料] 設計引っ張り強さで未入力なところがあります。(No. 3)"}},
    };
    Check(&ValidDetailed, rows);
}

TEST(CCaseValidate, CoverSoilCheckAsksTheSmallerSet) {
    const std::vector<Broken> rows = {
        {"grid",
         [](CCase& c) { c.m_PrmGrid.m_nAutoAdjust = 1, c.m_PrmGrid.m_dMarginY = UNDEF_VALUE; },
         {L"「グリッドの設定」で未入力なところがあります。"}},
        {"sheet body without its zone and line",
         [](CCase& c) {
             // The sample gives the sheet body neither zone points nor a sheet line, so both are
             // named.
             c.m_PrmSection.m_Dam.m_nType = CPrmDam::TYPE_SHEET;
             for (CALCPATTERN& p : c.m_PrmCalc.m_Pattern0)
                 p.m_dKf = 1e-5;
         },
         {L"「基本堤体モデルとの対応」で未入力なところがあります。(仮想傾斜遮水性ゾーン)",
          L"「基本堤体モデルとの対応」で未入力なところがあります。(ベントナイトシート座標)"}},
        {"sheet body with its zone but point b not given, and no height",
         [](CCase& c) {
             c.m_PrmSection.m_Dam.m_nType = CPrmDam::TYPE_SHEET;
             c.m_PrmSection.m_Dam.m_Body.Hc = UNDEF_VALUE;
             // The zone's second point lacks its x, so the zone counts as missing although the
             // sheet line is given. The missing height is named first.
             c.m_PrmSection.m_ZonePoints = MakePoly({{4, 3}, {UNDEF_VALUE, 6}});
             c.m_PrmSection.m_SheetLine = MakePoly({{2, 1}, {4, 3}, {8, 6}});
             for (CALCPATTERN& p : c.m_PrmCalc.m_Pattern0)
                 p.m_dKf = 1e-5;
         },
         {L"「基本堤体モデルとの対応」で未入力なところがあります。(堤高 H)",
          L"「基本堤体モデルとの対応」で未入力なところがあります。(仮想傾斜遮水性ゾーン)"}},
        {"loads",
         [](CCase& c) { c.m_PrmLoad.m_Load[0].x1 = UNDEF_VALUE; },
         {L"「荷重」で未入力なところがあります。(No.1 X座標 始点)"}},
        {"arc cover",
         [](CCase& c) { c.m_PrmArc.m_Area[2].m_SetRadius.m_dStartX = UNDEF_VALUE; },
         {L"「円弧すべり条件」で未入力なところがあります。(ベントナイトシート)"}},
        {"kh",
         [](CCase& c) { c.m_PrmReference.m_dKh = UNDEF_VALUE; },
         {L"「堤体の選択」で未入力なところがあります。"}},
        {"no blocks",
         [](CCase& c) { c.m_PrmSection.m_DrawTikei.m_blocks.Init(); },
         {L"計算するには地層ブロックが必要です。", L"   (※) 「地層認識」がされていません。"}},
        {"stratum incomplete",
         [](CCase& c) { c.m_PrmSection.m_DrawTikei.m_blocks.GetAt(0)->m_prop.m_gammaT = UNDEF_VALUE; },
         {L"「土質の特性値」で未入力なところがあります。(地層1, 湿潤重量 γt)"}},
        {"seepage",
         [](CCase& c) { c.m_PrmCalc.m_SoakLine0[2].Init(); },
         {L"「水位と浸潤線」で未入力なところがあります。(" + GetWaterCaseName(0, 2) + L")"}},
        {"conditions",
         [](CCase& c) { c.m_PrmCalc.m_Pattern0[1].m_dFsNormal = UNDEF_VALUE; },
         {L"「安定計算の条件」で未入力なところがあります。(" + GetWaterCaseName(0, 1) + L")"}},
        {"slice width",
         [](CCase& c) { c.m_PrmCalc.m_dSliceWidth = 0.0; },
         {L"「安定計算の条件」のスライス最大幅は 0 より大きい値を入力してください。"}},
        {"cover-soil range runs backwards",
         [](CCase& c) { c.m_PrmArc.m_Area[2].m_SetRadius.m_dStartY = 40.0; },
         {L"「円弧すべり条件」の円弧中心範囲 Y座標で開始が終了より大きくなっています。(ベントナイトシート)"}},
        {"improvement above ground",
         [](CCase& c) {
             c.m_PrmSoilImprove.m_Regions.GetAt(0)->m_outline =
                 MakeRing({{32, 2}, {40, 2}, {40, -3}, {32, -3}});
         },
         {L"「地盤改良領域」は地表面を超える設定は出来ません。(改良土)"}},
        {"improvement polygon",
         [](CCase& c) {
             c.m_PrmSoilImprove.m_Regions.GetAt(0)->m_outline = MakeRing({{32, -1}, {40, -1}, {36, -1}});
         },
         {L"「地盤改良領域」の多角形ができていません。(改良土)"}},
        {"improvement soil",
         [](CCase& c) { c.m_PrmSoilImprove.m_Regions.GetAt(0)->m_prop.m_kh = UNDEF_VALUE; },
         {L"「地盤改良土質設定」で未入力なところがあります。(改良土)"}},
        // The slopes' areas and the liquefaction settings are not asked.
        {"arc up", [](CCase& c) { c.m_PrmArc.m_Area[0].m_SetRadius.m_dStartR = UNDEF_VALUE; }, {}},
    };
    // The internal check asks the smaller set and stops at neither slope's search area.
    Check(&ValidDetailed, rows, true);
}

// Each soil table names its row: by the name given, else as its grid shows the row; never an
// empty name or a comma with nothing before it.
TEST(CCaseValidate, EachSoilTableNamesItsRowWithOrWithoutAName) {
    // Returns an edit that names a zone and sets one of its fields through a member pointer.
    auto zone = [](int z, const wchar_t* name, double SOILPARAM::*field, double value) {
        return [=](CCase& c) {
            c.m_PrmSoil.m_Zone[z].m_strName = name;
            c.m_PrmSoil.m_Zone[z].*field = value;
        };
    };
    // The same for a stratum of the drawn terrain, which carries both a name and a soil name.
    auto stratum = [](int b, const wchar_t* name, const wchar_t* soil, double CStratumProp::*field,
                      double value) {
        return [=](CCase& c) {
            CStratumProp& p = c.m_PrmSection.m_DrawTikei.m_blocks.GetAt(b)->m_prop;
            p.m_name = name;
            p.m_soilName = soil;
            p.*field = value;
        };
    };
    auto region = [](const wchar_t* name, double CStratumProp::*field, double value) {
        return [=](CCase& c) {
            CStratumProp& p = c.m_PrmSoilImprove.m_Regions.GetAt(0)->m_prop;
            p.m_name = name;
            p.*field = value;
        };
    };
    // Switches the downstream fill on with no steps given and its soil φ' at 95, so both its
    // geometry message and its range message appear.
    auto fill = [](const wchar_t* name) {
        return [=](CCase& c) {
            tagBANK& bank = c.m_PrmBank.m_Bank[1];
            bank.m_nUse = 1;  // its steps not given
            bank.m_Soil.m_name = name;
            bank.m_Soil.m_phiDash = 95.0;
        };
    };
    const std::wstring missing = L"「土質の特性値」で未入力なところがあります。";
    const std::wstring phiAbove = L"「土質の特性値」の内部摩擦角 φ'は 90 より小さい値を入力してください。";
    // Without a name, a zone is called as its grid row shows it, and the random zone then gets a
    // fuller label than its usual name. A name made only of ASCII and ideographic spaces counts as
    // none.
    const std::vector<Broken> simple = {
        {"foundation layer 1 without a name",
         zone(CPrmSoil::ZONE_DODAI1, L"", &SOILPARAM::m_dGammaT, UNDEF_VALUE),
         {missing + L"(基礎地盤 1 (上部), 湿潤重量 γt)"}},
        {"foundation layer 1 with a name",
         zone(CPrmSoil::ZONE_DODAI1, L"砂礫", &SOILPARAM::m_dGammaT, UNDEF_VALUE),
         {missing + L"(砂礫, 湿潤重量 γt)"}},
        {"random zone without a name",
         zone(CPrmSoil::ZONE_MAIN, L"", &SOILPARAM::m_dPhiDash, UNDEF_VALUE),
         {missing + L"(堤体 ランダム, 内部摩擦角 φ')"}},
        {"random zone named only with blanks",
         zone(CPrmSoil::ZONE_MAIN, L" \u3000", &SOILPARAM::m_dCDash, UNDEF_VALUE),
         {missing + L"(堤体 ランダム, 粘着力 C')"}},
        {"random zone with a name",
         zone(CPrmSoil::ZONE_MAIN, L"ランダム", &SOILPARAM::m_dPhiDash, UNDEF_VALUE),
         {missing + L"(ランダム, 内部摩擦角 φ')"}},
        {"a value out of range without a name",
         zone(CPrmSoil::ZONE_DODAI1, L"", &SOILPARAM::m_dPhiDash, 95.0),
         {phiAbove + L"(基礎地盤 1 (上部))"}},
        {"a value out of range with a name",
         zone(CPrmSoil::ZONE_DODAI1, L"砂礫", &SOILPARAM::m_dPhiDash, 95.0),
         {phiAbove + L"(砂礫)"}},
        {"a liquefaction value of a named layer",
         [](CCase& c) {
             // With method 2 the missing Lu is asked and reported under the layer's own name.
             c.m_PrmCalc.m_Pattern0[4].m_nQuake = 2;
             c.m_PrmCalc.m_nLiquidMethod = 2;
             SOILPARAM& z = c.m_PrmSoil.m_Zone[CPrmSoil::ZONE_DODAI1];
             z.m_strName = L"砂礫";
             z.m_nLiquid = 1;
             z.m_dLu = UNDEF_VALUE;
         },
         {L"「液状化時の設定」で未入力なところがあります。(砂礫, 過剰間隙水圧比 Lu)"}},
    };
    Check(&ValidSimple, simple);

    // In the detailed model an unnamed stratum takes its soil name, and failing that its number
    // from 1. An unnamed improvement region is numbered the same way.
    const std::vector<Broken> detailed = {
        {"stratum without names",
         stratum(1, L"", L"", &CStratumProp::m_cDash, UNDEF_VALUE),
         {missing + L"(No.2, 粘着力 C')"}},
        {"stratum with only a soil name",
         stratum(1, L"", L"粘性土", &CStratumProp::m_cDash, UNDEF_VALUE),
         {missing + L"(粘性土, 粘着力 C')"}},
        {"stratum with its name",
         stratum(1, L"地層2", L"粘性土", &CStratumProp::m_cDash, UNDEF_VALUE),
         {missing + L"(地層2, 粘着力 C')"}},
        {"stratum out of range without names",
         stratum(0, L"", L"", &CStratumProp::m_phiDash, 95.0),
         {phiAbove + L"(No.1)"}},
        {"improvement soil without a name",
         region(L"", &CStratumProp::m_gammaSat, UNDEF_VALUE),
         {L"「地盤改良土質設定」で未入力なところがあります。(No.1, 飽和重量 γsat)"}},
        {"improvement soil with a name",
         region(L"改良土", &CStratumProp::m_gammaSat, UNDEF_VALUE),
         {L"「地盤改良土質設定」で未入力なところがあります。(改良土, 飽和重量 γsat)"}},
        {"improvement soil out of range without a name",
         region(L"", &CStratumProp::m_gammaT, -1.0),
         {L"「地盤改良土質設定」の湿潤重量 γtは 0 より大きい値を入力してください。(No.1)"}},
        {"improvement polygon without a name",
         [](CCase& c) {
             c.m_PrmSoilImprove.m_Regions.GetAt(0)->m_prop.m_name = L"";
             c.m_PrmSoilImprove.m_Regions.GetAt(0)->m_outline = MakeRing({{32, -1}, {40, -1}, {36, -1}});
         },
         {L"「地盤改良領域」の多角形ができていません。(No.1)"}},
        {"fill without a name",
         fill(L""),
         {L"「盛土地形設定」で未入力なところがあります。(下流側)",
          L"「盛土地形設定」の内部摩擦角 φ'は 90 より小さい値を入力してください。(下流側盛土)"}},
        {"fill soil missing without a name",
         [](CCase& c) {
             for (CALCPATTERN& p : c.m_PrmCalc.m_Pattern0)
                 p.m_nLower = 0;
             c.m_PrmBank.m_Bank[1].m_nUse = 1;
             c.m_PrmBank.m_Bank[1].m_Soil.m_name = L"";
             c.m_PrmBank.m_Bank[1].m_Soil.m_gammaT = UNDEF_VALUE;
         },
         {L"「盛土地形設定」で未入力なところがあります。(土質特性値) 下流側盛土: "
          L"「盛土地形設定」→「下流側」→「土質設定(盛土部)」"}},
        {"fill with a name",
         fill(L"押え盛土"),
         {L"「盛土地形設定」で未入力なところがあります。(下流側)",
          L"「盛土地形設定」の内部摩擦角 φ'は 90 より小さい値を入力してください。(押え盛土)"}},
    };
    Check(&ValidDetailed, detailed);

    // The cover-soil check names its rows in the same way.
    const std::vector<Broken> cover = {
        {"stratum without names",
         stratum(0, L"", L"", &CStratumProp::m_gammaT, UNDEF_VALUE),
         {missing + L"(No.1, 湿潤重量 γt)"}},
        {"improvement soil without a name",
         region(L"", &CStratumProp::m_cDash, UNDEF_VALUE),
         {L"「地盤改良土質設定」で未入力なところがあります。(No.1, 粘着力 C')"}},
    };
    Check(&ValidDetailed, cover, true);
}

TEST(CCaseValidate, FreshSimpleCaseLacksGroundAndBodyButNotGridOrKh) {
    CCase c;
    // Only the model is switched on an otherwise fresh case; no grid or design kh message is
    // expected.
    c.m_PrmReference.m_nTerrainModel = CPrmReference::MODEL_SIMPLE;
    std::vector<std::wstring> messages;
    EXPECT_FALSE(c.IsAllValid(messages));
    auto has = [&](const std::wstring& m) {
        return std::find(messages.begin(), messages.end(), m) != messages.end();
    };
    EXPECT_TRUE(has(L"「基礎地盤」で未入力なところがあります。"));
    EXPECT_TRUE(has(L"「堤体形状」で未入力なところがあります。"));
    EXPECT_FALSE(has(L"「グリッドの設定」で未入力なところがあります。"));
    EXPECT_FALSE(has(L"「堤体の選択」で未入力なところがあります。"));
}

TEST(CCaseValidate, TotalStressOptionReachesTheConstructionEndPatterns) {
    auto c = ValidSimple();
    std::vector<std::wstring> messages;
    c->m_PrmSoil.m_nTotalStress = 1;
    // On its way, the check copies the total-stress option into the strength switch of the
    // construction-end patterns of standards 0 and 2.
    c->IsAllValid(messages);
    EXPECT_EQ(c->m_PrmCalc.m_Pattern0[0].m_nStrength, 1);
    EXPECT_EQ(c->m_PrmCalc.m_Pattern2[4].m_nStrength, 1);
    EXPECT_EQ(c->m_PrmCalc.m_Pattern1[2].m_nStrength, 0);  // standard 1 keeps its own
    // Any value other than 1 clears the switch again, and the internal check does the same.
    c->m_PrmSoil.m_nTotalStress = 2;
    messages.clear();
    c->IsAllValidInternal(messages);
    EXPECT_EQ(c->m_PrmCalc.m_Pattern0[0].m_nStrength, 0);
    EXPECT_EQ(c->m_PrmCalc.m_Pattern2[4].m_nStrength, 0);
}

TEST(CCaseValidate, SeepageLinesAreRebuiltEvenWhenInputsAreMissing) {
    for (bool internal : {false, true}) {
        auto c = ValidSimple();
        // A missing grid value makes the full check fail, but the seepage rebuild still runs
        // before it fails.
        c->m_PrmGrid.m_dXmin = UNDEF_VALUE;
        CALCPATTERN& p = c->m_PrmCalc.m_Pattern0[2];
        // Pattern 2 is made automatic with the placeholder line also used in the recalc test, so a
        // rebuild shows as a change.
        p.m_nAutoLine = 1;
        CDPolyString& line = c->m_PrmCalc.m_SoakLine0[2];
        line.Init();
        line.AddNew(-999.0, 999.0, L"");
        line.AddNew(999.0, 999.0, L"");
        std::vector<std::wstring> messages;
        if (internal) {
            c->IsAllValidInternal(messages);
            // The cover-soil check takes the lines as they stand.
            EXPECT_EQ(line.GetSize(), 2) << internal;
            EXPECT_EQ(line.GetPoint(0).y, 999.0) << internal;
        } else {
            EXPECT_FALSE(c->IsAllValid(messages));
            EXPECT_FALSE(line.GetSize() == 2 && line.GetPoint(0).y == 999.0) << internal;
        }
    }
}

// Lines that stand as the last rebuild of every pattern left them, from the same inputs, are not
// built again before a run; any change of an input or of a line is. The record stores its lines
// and construction with the inputs, so that what the check compares is all of it.
TEST(CCaseValidate, LinesBuiltFromTheSameInputsAreNotBuiltAgain) {
    // The permeabilities of the homogeneous body as the case hands them to the construction.
    const auto stand = [](CCase& c) {
        // Asks whether the current lines were built from exactly these inputs.
        return c.m_PrmCalc.IsSoakBuilt(&c.m_PrmReference, c.GetCurrentDam(), c.GetCurrentCaseDanmen(),
                                       c.m_PrmSoil.m_dK1, c.m_PrmSoil.m_dK2);
    };
    // Makes pattern 2 automatic, which must not yet count as built, then rebuilds the seepage,
    // which must. It then applies the change and reports whether the lines still count as built.
    const auto standAfter = [&](const std::function<void(CCase&)>& change) {
        auto c = ValidSimple();
        c->m_PrmCalc.m_Pattern0[2].m_nAutoLine = 1;
        EXPECT_FALSE(stand(*c));
        c->RecalcParameters(StageReason::UM_CMD_SIMPLE_SOAK_COEF);
        // More than the two hand-entered points, so the line was constructed.
        EXPECT_GT(c->m_PrmCalc.m_SoakLine0[2].GetSize(), 2);
        EXPECT_TRUE(stand(*c));
        change(*c);
        return stand(*c);
    };
    EXPECT_TRUE(standAfter([](CCase&) {}));
    // Copied as the water stage hands its lines back.
    EXPECT_TRUE(standAfter([](CCase& c) {
        CPrmCalc copy;
        copy.Copy(&c.m_PrmCalc);
        c.m_PrmCalc.Init();
        c.m_PrmCalc.Copy(&copy);
    }));
    // The check itself, with the strength switch it sets on its way, which the lines do not use.
    EXPECT_TRUE(standAfter([](CCase& c) {
        // Flips the option whichever way it stands, so the check always changes the strength
        // switch.
        c.m_PrmSoil.m_nTotalStress = c.m_PrmCalc.m_Pattern0[0].m_nStrength == 1 ? 0 : 1;
        std::vector<std::wstring> messages;
        c.IsAllValid(messages);
    }));
    // Each change below alters one thing that the construction reads or that was built: the water
    // level, the pitch, the line itself, the pattern's construction record, k2, the ground, the
    // body width, or the whole record.
    EXPECT_FALSE(standAfter([](CCase& c) { c.m_PrmCalc.m_Pattern0[2].m_dWaterLevel -= 0.5; }));
    EXPECT_FALSE(standAfter([](CCase& c) { c.m_PrmCalc.m_dSoakPitch = 0.25; }));
    EXPECT_FALSE(standAfter([](CCase& c) { c.m_PrmCalc.m_SoakLine0[2].AddNew(99.0, 0.0, L""); }));
    EXPECT_FALSE(standAfter([](CCase& c) { c.m_PrmCalc.m_Pattern0[2].ResetConstruction(); }));
    EXPECT_FALSE(standAfter([](CCase& c) { c.m_PrmSoil.m_dK2 *= 2.0; }));
    EXPECT_FALSE(standAfter([](CCase& c) { c.m_Danmen.m_groundLine.GetAt(0)->y -= 0.1; }));
    EXPECT_FALSE(standAfter([](CCase& c) { c.m_PrmDam.m_Body.B += 1.0; }));
    EXPECT_FALSE(standAfter([](CCase& c) { c.m_PrmCalc.Init(); }));
    // After a check that built them the lines stand, and a changed line is built again.
    auto c = ValidSimple();
    c->m_PrmCalc.m_Pattern0[2].m_nAutoLine = 1;
    std::vector<std::wstring> messages;
    c->IsAllValid(messages);
    EXPECT_TRUE(stand(*c));
    // Emptying the line makes the next check build it again.
    c->m_PrmCalc.m_SoakLine0[2].Init();
    c->IsAllValid(messages);
    EXPECT_GT(c->m_PrmCalc.m_SoakLine0[2].GetSize(), 2);
}

// Values no engineer means: each refused with the stage, the field and the bound it crossed.
TEST(CCaseValidate, EachImpossibleValueOfTheSimpleModelGivesItsRangeMessage) {
    const std::wstring full = GetWaterCaseName(0, 1);
    // Returns a reference, so edits reach the case's own main zone.
    auto main = [](CCase& c) -> SOILPARAM& { return c.m_PrmSoil.m_Zone[CPrmSoil::ZONE_MAIN]; };
    // The liquefaction pattern calculated by the RL method, which reads Khg.
    auto khg = [](double value) {
        return [value](CCase& c) {
            c.m_PrmCalc.m_Pattern0[4].m_nQuake = 2;
            c.m_PrmCalc.m_nLiquidMethod = 0;
            c.m_PrmCalc.m_dKhg = value;
        };
    };
    // γsat is compared first with γw 9.81, then with γt 18. So 5 and 9 fall below both and name
    // the water, 17.99 names γt, 18 passes, and a negative value gets the message for values above
    // 0 instead.
    const std::vector<Broken> rows = {
        {"phi' at 90",
         [&](CCase& c) { main(c).m_dPhiDash = 90.0; },
         {L"「土質の特性値」の内部摩擦角 φ'は 90 より小さい値を入力してください。(ランダム)"}},
        {"phi' at 120",
         [&](CCase& c) { main(c).m_dPhiDash = 120.0; },
         {L"「土質の特性値」の内部摩擦角 φ'は 90 より小さい値を入力してください。(ランダム)"}},
        {"phi' at -20",
         [&](CCase& c) { main(c).m_dPhiDash = -20.0; },
         {L"「土質の特性値」の内部摩擦角 φ'は 0 以上の値を入力してください。(ランダム)"}},
        {"c' at -10",
         [&](CCase& c) { main(c).m_dCDash = -10.0; },
         {L"「土質の特性値」の粘着力 C'は 0 以上の値を入力してください。(ランダム)"}},
        {"gamma t at 0",
         [&](CCase& c) { main(c).m_dGammaT = 0.0; },
         {L"「土質の特性値」の湿潤重量 γtは 0 より大きい値を入力してください。(ランダム)"}},
        {"gamma sat below gamma w",
         [&](CCase& c) { main(c).m_dGammaSat = 5.0; },
         {L"「土質の特性値」の飽和重量 γsatは水の単位体積重量 γw (9.81) "
          L"以上の値を入力してください。(ランダム)"}},
        {"gamma sat below gamma t",
         [&](CCase& c) { main(c).m_dGammaSat = 17.99; },
         {L"「土質の特性値」の飽和重量 γsatは湿潤重量 γt (18) 以上の値を入力してください。(ランダム)"}},
        {"gamma sat equal to gamma t", [&](CCase& c) { main(c).m_dGammaSat = 18.0; }, {}},
        {"gamma sat below both gamma w and gamma t: the water is named",
         [&](CCase& c) { main(c).m_dGammaSat = 9.0; },
         {L"「土質の特性値」の飽和重量 γsatは水の単位体積重量 γw (9.81) "
          L"以上の値を入力してください。(ランダム)"}},
        {"gamma sat negative",
         [&](CCase& c) { main(c).m_dGammaSat = -19.0; },
         {L"「土質の特性値」の飽和重量 γsatは 0 より大きい値を入力してください。(ランダム)"}},
        {"zone kh at -0.2",
         [&](CCase& c) { main(c).m_dKh = -0.2; },
         {L"「土質の特性値」の水平震度係数 Khは 0 以上の値を入力してください。(ランダム)"}},
        {"design kh at 5",
         [](CCase& c) { c.m_PrmReference.m_dKh = 5.0; },
         {L"「設計震度」の設計震度 Kは 1 より小さい値を入力してください。"}},
        {"gamma w at 0",
         [](CCase& c) { c.m_PrmCalc.m_dGammaW = 0.0; },
         {L"「水位と浸潤線」の水の単位体積重量 γwは 0.001 以上の値を入力してください。"}},
        {"gamma w negative",
         [](CCase& c) { c.m_PrmCalc.m_dGammaW = -9.81; },
         {L"「水位と浸潤線」の水の単位体積重量 γwは 0.001 以上の値を入力してください。"}},
        {"required Fs at -1",
         [](CCase& c) { c.m_PrmCalc.m_Pattern0[1].m_dFsNormal = -1.0; },
         {L"「安定計算の条件」の計画安全率は 0 より大きい値を入力してください。(" + full + L" 常時)"}},
        {"seismic share at 250 %",
         [](CCase& c) { c.m_PrmCalc.m_Pattern0[1].m_nQuakeRate = 250; },
         {L"「安定計算の条件」の設計水平震度 (%)は 100 以下の値を入力してください。(" + full + L")"}},
        {"seismic share at -50 %",
         [](CCase& c) { c.m_PrmCalc.m_Pattern0[1].m_nQuakeRate = -50; },
         {L"「安定計算の条件」の設計水平震度 (%)は 0 以上の値を入力してください。(" + full + L")"}},
        {"slice width of 1e-9 m",
         [](CCase& c) { c.m_PrmCalc.m_dSliceWidth = 1e-9; },
         {L"「安定計算の条件」のスライス最大幅は 0.01 以上の値を入力してください。"}},
        {"slice width of 0.002 m",
         [](CCase& c) { c.m_PrmCalc.m_dSliceWidth = 0.002; },
         {L"「安定計算の条件」のスライス最大幅は 0.01 以上の値を入力してください。"}},
        {"FL at -1",
         [](CCase& c) {
             c.m_PrmCalc.m_Pattern0[4].m_nQuake = 2;
             // The FL limit is given, so the only broken value is the layer's FL.
             c.m_PrmCalc.m_dFLLimit = 2.2;
             c.m_PrmSoil.m_Zone[CPrmSoil::ZONE_DODAI1].m_nLiquid = 1;
             c.m_PrmSoil.m_Zone[CPrmSoil::ZONE_DODAI1].m_dFL = -1.0;
         },
         // The layer's soil has no name: the row of the soil grid names it.
         {L"「液状化時の設定」の液状化抵抗率 FLは 0 以上の値を入力してください。(基礎地盤 1 (上部))"}},
        // Khg as the liquefaction stage's edit takes it, up to 0.99.
        {"Khg at 0.99", khg(0.99), {}},
        {"Khg at 0.995",
         khg(0.995),
         {L"「液状化時の設定」の設計水平震度 Khgは 0.99 以下の値を入力してください。"}},
        {"Khg at 5", khg(5.0), {L"「液状化時の設定」の設計水平震度 Khgは 0.99 以下の値を入力してください。"}},
        {"total-stress c of the completion pattern",
         [&](CCase& c) {
             // With total stress on, the completion pattern's c is ranged and reported under that
             // pattern's stage name.
             c.m_PrmSoil.m_nTotalStress = 1;
             main(c).m_dC = -1.0;
         },
         {L"「完成直後の設定」の粘着力 Cは 0 以上の値を入力してください。(ランダム)"}},
        {"the first zone of a field is named once",
         [](CCase& c) {
             // Every zone is out of range, yet only one message comes, naming the first zone.
             for (SOILPARAM& z : c.m_PrmSoil.m_Zone)
                 z.m_dPhiDash = 95.0;
         },
         {L"「土質の特性値」の内部摩擦角 φ'は 90 より小さい値を入力してください。(ランダム)"}},
        {"a search of more circles than fit in memory",
         [](CCase& c) {
             // Upstream 0 to 59, 20 to 79 and 10 to 69 at pitch 1 give 60 steps each, 216000
             // circles. The downstream area keeps 1331, and the total of 217331 passes the limit.
             CArcSet& s = c.m_PrmArc.m_Area[0].m_SetRadius;
             s.m_dStartX = 0, s.m_dEndX = 59, s.m_dPitchX = 1;
             s.m_dStartY = 20, s.m_dEndY = 79, s.m_dPitchY = 1;
             s.m_dStartR = 10, s.m_dEndR = 69, s.m_dPitchR = 1;
         },
         // 60 × 60 × 60 upstream and 11 × 11 × 11 downstream.
         {L"「円弧すべり条件」の円弧の数 (217331 本) が上限 (100000 本) を超えています。"
          L"ピッチを大きくするか範囲を狭めてください。"}},
    };
    Check(&ValidSimple, rows);
}

TEST(CCaseValidate, EachImpossibleValueOfTheDetailedModelGivesItsRangeMessage) {
    const std::vector<Broken> rows = {
        {"stratum phi' at 90",
         [](CCase& c) { c.m_PrmSection.m_DrawTikei.m_blocks.GetAt(1)->m_prop.m_phiDash = 90.0; },
         {L"「土質の特性値」の内部摩擦角 φ'は 90 より小さい値を入力してください。(地層2)"}},
        {"stratum kh at 5",
         [](CCase& c) { c.m_PrmSection.m_DrawTikei.m_blocks.GetAt(0)->m_prop.m_kh = 5.0; },
         {L"「土質の特性値」の水平震度係数 Khは 1 より小さい値を入力してください。(地層1)"}},
        {"stratum gamma sat below gamma t",
         [](CCase& c) { c.m_PrmSection.m_DrawTikei.m_blocks.GetAt(1)->m_prop.m_gammaSat = 15.0; },
         {L"「土質の特性値」の飽和重量 γsatは湿潤重量 γt (18) 以上の値を入力してください。(地層2)"}},
        {"improvement soil with gamma sat below gamma t",
         [](CCase& c) { c.m_PrmSoilImprove.m_Regions.GetAt(0)->m_prop.m_gammaSat = 17.0; },
         {L"「地盤改良土質設定」の飽和重量 γsatは湿潤重量 γt (18) 以上の値を入力してください。(改良土)"}},
        {"improvement soil with a negative gamma t",
         [](CCase& c) { c.m_PrmSoilImprove.m_Regions.GetAt(0)->m_prop.m_gammaT = -18.0; },
         {L"「地盤改良土質設定」の湿潤重量 γtは 0 より大きい値を入力してください。(改良土)"}},
        {"fill soil with phi' at 90",
         [](CCase& c) {
             // A fill switched on with no steps given gets its geometry message before the range
             // message.
             c.m_PrmBank.m_Bank[1].m_nUse = 1;
             c.m_PrmBank.m_Bank[1].m_Soil.m_phiDash = 90.0;
         },
         {L"「盛土地形設定」で未入力なところがあります。(下流側)",
          L"「盛土地形設定」の内部摩擦角 φ'は 90 より小さい値を入力してください。(下流側盛土)"}},
        {"Lu above 1",
         [](CCase& c) {
             c.m_PrmCalc.m_Pattern0[4].m_nQuake = 2;
             c.m_PrmCalc.m_nLiquidMethod = 2;
             CStratumProp& p = c.m_PrmSection.m_DrawTikei.m_blocks.GetAt(1)->m_prop;
             p.m_liquefy = 1;
             p.m_lu = 1.5;
         },
         {L"「液状化時の設定」の過剰間隙水圧比 Luは 1 以下の値を入力してください。(地層2)"}},
    };
    Check(&ValidDetailed, rows);
}

// A permeability of 0 is refused where the body's seepage line or flow uses it, and only there.
TEST(CCaseValidate, PermeabilityOfZeroIsRefusedWhereTheBodyUsesIt) {
    // Sets the body type with two zone points, the sheet's kvc and every pattern's foundation
    // permeability, so only the permeability under test can be at fault.
    const auto body = [](CCase& c, int type) {
        c.m_PrmSection.m_Dam.m_nType = type;
        c.m_PrmSection.m_ZonePoints = MakePoly({{4, 3}, {8, 3}});
        c.m_PrmSoil.m_dKgEq = 1e-7;
        for (CALCPATTERN& p : c.m_PrmCalc.m_Pattern0)
            p.m_dKf = 1e-5;
    };
    const auto zero = [](const wchar_t* name) {
        return L"「透水係数」の" + std::wstring(name) + L"は 0 より大きい値を入力してください。";
    };
    // The homogeneous body asks only k2, and a central zone's k1 of 0 is reported as missing
    // rather than as a range. The surface wall asks neither permeability.
    const std::vector<Broken> rows = {
        {"homogeneous body with k of 0",
         [&](CCase& c) { c.m_PrmSoil.m_dK2 = 0.0; },
         {zero(L"堤体部 (ランダム) の透水係数 k")}},
        {"homogeneous body with a k1 of 0 that it does not use",
         [&](CCase& c) { c.m_PrmSoil.m_dK1 = 0.0; },
         {}},
        {"homogeneous body with a k1 not given that it does not use",
         [&](CCase& c) { c.m_PrmSoil.m_dK1 = UNDEF_VALUE; },
         {}},
        {"inclined zone with k2 of 0",
         [&](CCase& c) {
             body(c, CPrmDam::TYPE_SLOPE);
             c.m_PrmSoil.m_dK2 = 0.0;
         },
         {zero(L"堤体部 (ランダム) の透水係数 k2")}},
        {"central zone with k2 of 0",
         [&](CCase& c) {
             body(c, CPrmDam::TYPE_CENTER);
             c.m_PrmSoil.m_dK2 = 0.0;
         },
         {zero(L"堤体部 (ランダム) の透水係数 k2")}},
        {"central zone with k1 of 0",
         [&](CCase& c) {
             body(c, CPrmDam::TYPE_CENTER);
             c.m_PrmSoil.m_dK1 = 0.0;
         },
         {L"「透水係数」で未入力なところがあります。"}},
        {"surface wall with a k of 0 that it does not use",
         [&](CCase& c) {
             body(c, CPrmDam::TYPE_FACEBLOCK);
             c.m_PrmSoil.m_dK2 = 0.0;
         },
         {}},
        {"sheet body with kr of 0",
         [&](CCase& c) {
             body(c, CPrmDam::TYPE_SHEET);
             c.m_PrmSoil.m_dK2 = 0.0;
         },
         {zero(L"堤体部 (ランダム) の透水係数 kr")}},
        {"sheet body with kvc of 0",
         [&](CCase& c) {
             body(c, CPrmDam::TYPE_SHEET);
             c.m_PrmSoil.m_dKgEq = 0.0;
         },
         {zero(L"仮想傾斜遮水性ゾーンの透水係数 kvc")}},
        {"sheet body without kvc",
         [&](CCase& c) {
             body(c, CPrmDam::TYPE_SHEET);
             c.m_PrmSoil.m_dKgEq = UNDEF_VALUE;
         },
         {L"「透水係数」で未入力なところがあります。"}},
    };
    Check(&ValidDetailed, rows);
}

// NaN and infinities: whatever else is said of them, the case is refused and the value named.
TEST(CCaseValidate, ValuesThatAreNoNumbersAreRefused) {
    const double nan = std::nan("");
    const double inf = HUGE_VAL;
    struct Row {
        const char* what;
        std::function<void(CCase&)> change;
        std::wstring message;
    };
    const std::vector<Row> rows = {
        {"NaN slice width", [&](CCase& c) { c.m_PrmCalc.m_dSliceWidth = nan; },
         L"「安定計算の条件」のスライス最大幅が正しい数値ではありません。"},
        {"NaN phi'", [&](CCase& c) { c.m_PrmSoil.m_Zone[CPrmSoil::ZONE_MAIN].m_dPhiDash = nan; },
         L"「土質の特性値」の内部摩擦角 φ'が正しい数値ではありません。(ランダム)"},
        {"infinite c'", [&](CCase& c) { c.m_PrmSoil.m_Zone[CPrmSoil::ZONE_MAIN].m_dCDash = inf; },
         L"「土質の特性値」の粘着力 C'が正しい数値ではありません。(ランダム)"},
        {"NaN radius pitch", [&](CCase& c) { c.m_PrmArc.m_Area[0].m_SetRadius.m_dPitchR = nan; },
         L"「円弧すべり条件」に正しい数値でない値があります。(上流側)"},
        {"infinite required Fs", [&](CCase& c) { c.m_PrmCalc.m_Pattern0[2].m_dFsNormal = -inf; },
         L"「安定計算の条件」の計画安全率が正しい数値ではありません。(" + GetWaterCaseName(0, 2) + L" 常時)"},
        {"NaN design kh", [&](CCase& c) { c.m_PrmReference.m_dKh = nan; },
         L"「設計震度」の設計震度 Kが正しい数値ではありません。"},
    };
    for (const Row& row : rows) {
        auto c = ValidSimple();
        row.change(*c);
        std::vector<std::wstring> messages;
        // Only the presence of the named message is required; other messages that the value causes
        // may come with it.
        EXPECT_FALSE(c->IsAllValid(messages)) << row.what;
        EXPECT_NE(std::find(messages.begin(), messages.end(), row.message), messages.end())
            << row.what << "\n"
            << Narrow(Join(messages));
    }
}

// The edits of the stages take their bounds from the same rows: every value an edit lets
// through passes, and the nearest the edit refuses on each side fails.
TEST(CCaseValidate, EditBoundsLieInsideTheRanges) {
    // Walks every field of the range table. The edit's own bounds must pass, and half a unit
    // beyond each hard bound must fail on the right side. The undefined marker and NaN each get a
    // result of their own.
    for (int i = 0; i < static_cast<int>(InputField::Count); ++i) {
        const auto field = static_cast<InputField>(i);
        const InputRange& r = GetInputRange(field);
        EXPECT_LE(r.editMin, r.editMax) << i;
        EXPECT_EQ(CheckInputRange(field, r.editMin), RangeCheck::Ok) << i;
        EXPECT_EQ(CheckInputRange(field, r.editMax), RangeCheck::Ok) << i;
        EXPECT_EQ(CheckInputRange(field, r.min - 0.5), RangeCheck::Below) << i;
        EXPECT_EQ(CheckInputRange(field, r.max + 0.5), RangeCheck::Above) << i;
        EXPECT_EQ(CheckInputRange(field, UNDEF_VALUE), RangeCheck::Undefined) << i;
        EXPECT_EQ(CheckInputRange(field, std::nan("")), RangeCheck::NotFinite) << i;
    }
    // φ' has an open upper bound at 90, γt an open lower bound at 0, and the slice width a closed
    // lower bound at 0.01.
    EXPECT_EQ(CheckInputRange(InputField::PhiDash, 89.999), RangeCheck::Ok);
    EXPECT_EQ(CheckInputRange(InputField::PhiDash, 90.0), RangeCheck::Above);
    EXPECT_EQ(CheckInputRange(InputField::GammaT, 0.0), RangeCheck::Below);
    EXPECT_EQ(CheckInputRange(InputField::SliceWidth, 0.01), RangeCheck::Ok);
    EXPECT_EQ(CheckInputRange(InputField::SliceWidth, 0.0099), RangeCheck::Below);
}

// A document that carries impossible values opens as it was stored (nothing clamped or lost), and
// the check before a run refuses it with the value's message and leaves the value as it stands.
TEST(CCaseValidate, ADocumentWithImpossibleValuesOpensAndIsRefused) {
    struct Row {
        std::function<void(CCase&)> change;
        std::function<double(CCase&)> value;
        double expected;
        std::wstring message;
    };
    const std::vector<Row> rows = {
        {[](CCase& c) { c.m_PrmSoil.m_Zone[CPrmSoil::ZONE_MAIN].m_dPhiDash = 120.0; },
         [](CCase& c) { return c.m_PrmSoil.m_Zone[CPrmSoil::ZONE_MAIN].m_dPhiDash; }, 120.0,
         L"「土質の特性値」の内部摩擦角 φ'は 90 より小さい値を入力してください。(ランダム)"},
        {[](CCase& c) { c.m_PrmCalc.m_dSliceWidth = 1e-9; },
         [](CCase& c) { return c.m_PrmCalc.m_dSliceWidth; }, 1e-9,
         L"「安定計算の条件」のスライス最大幅は 0.01 以上の値を入力してください。"},
        {[](CCase& c) { c.m_PrmCalc.m_dGammaW = -1.0; }, [](CCase& c) { return c.m_PrmCalc.m_dGammaW; }, -1.0,
         L"「水位と浸潤線」の水の単位体積重量 γwは 0.001 以上の値を入力してください。"},
        {[](CCase& c) { c.m_PrmCalc.m_Pattern0[1].m_nQuakeRate = 250; },
         [](CCase& c) { return static_cast<double>(c.m_PrmCalc.m_Pattern0[1].m_nQuakeRate); }, 250.0,
         L"「安定計算の条件」の設計水平震度 (%)は 100 以下の値を入力してください。(" +
             GetWaterCaseName(0, 1) + L")"},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        // The document format stores a whole core, so one is built with its defaults and case slot
        // 0 is filled by copy.
        auto core = std::make_unique<CManageCore>();
        core->DefaultReg();
        core->InitCore();
        auto c = ValidSimple();
        rows[i].change(*c);
        core->m_CaseArray.GetCase(0)->Copy(c.get(), false);
        CArchive out;
        CDocumentFile::Store(*core, out);
        const std::vector<uint8_t> bytes = out.GetBuffer();

        auto fresh = core->CreateEmpty();
        std::wstring message;
        ASSERT_TRUE(CDocumentFile::ReadBytes(bytes, L"impossible.quo3", *fresh, message)) << i;
        CArchive again;
        CDocumentFile::Store(*fresh, again);
        // Storing the opened document again must give the same bytes, so nothing was clamped or
        // lost on reading.
        EXPECT_EQ(again.GetBuffer(), bytes) << i;
        CCase& opened = *fresh->m_CaseArray.GetCase(0);
        std::vector<std::wstring> messages;
        EXPECT_FALSE(opened.IsAllValid(messages)) << i;
        EXPECT_EQ(messages, std::vector<std::wstring>{rows[i].message}) << i << "\n"
                                                                        << Narrow(Join(messages));
        // The check leaves the value exactly as it was stored.
        EXPECT_EQ(rows[i].value(opened), rows[i].expected) << i;
    }
}

}  // namespace ccasevalidatetest
