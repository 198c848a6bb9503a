// The soil-constants chapter: the rows of both models, the layout variants of the second table,
// the page breaks of long strata lists and the permeabilities, on paper and in Word.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/base/NumericValues.h"
#include "tests/core/reports/ChapterTestSupport.h"

namespace ccasesoilchaptertest {

using chapter_test::ChapterRun;
using chapter_test::Placed;
using chapter_test::Shown;
using Names = std::vector<std::wstring>;
using Slots = std::map<int, std::wstring>;

// Block id prefixes of the soil forms: M plain, Mb β, ML Lu, A and Ab the forms used for the
// detailed model, P permeability; Q is the Word block prefix.
const std::wstring M = L"1_4_堤体盛土材料.gfm#";
const std::wstring Mb = L"1_4_堤体盛土材料β.gfm#";
const std::wstring ML = L"1_4_堤体盛土材料Lu.gfm#";
const std::wstring A = L"1_4_堤体盛土材料(任意形状用).gfm#";
const std::wstring Ab = L"1_4_堤体盛土材料β(任意形状用).gfm#";
const std::wstring P = L"1_6_透水係数.gfm#";
const std::wstring Q = L"Ｑｕｏｒ＿１＿４＿";

// The placements from the first of prefix to the last of it.
Names Between(const Names& all, const std::wstring& first, const std::wstring& last) {
    // Copies from the first element equal to first through the next element equal to last, both
    // included; the result is empty if first never appears, and runs to the end if last never
    // follows.
    Names out;
    bool on = false;
    for (const std::wstring& p : all) {
        if (p == first) on = true;
        if (on) out.push_back(p);
        if (on && p == last) break;
    }
    return out;
}

void SetZone(SOILPARAM& z, const std::wstring& soil, double c, bool liquefy) {
    z.m_strName = soil;
    z.m_dGammaT = 18;
    z.m_dGammaSat = 19.5;
    z.m_dCDash = c;
    z.m_dPhiDash = 30;
    z.m_dC = c + 1;
    z.m_dPhi = 25;
    z.m_dK = 1e-5;
    z.m_dBeta = 50;
    z.m_nLiquid = liquefy ? 1 : 0;
    z.m_dRL = 0.25;
    z.m_dFL = 0.8;
    z.m_dLu = 0.4567;
}

// A uniform body on one foundation stratum: zones 0, 4, 5 and 6 are listed and filled.
void SimpleSoils(CCase& c, bool total, bool beta, int liquidMode, bool liquidCalculated) {
    // Standard 0, simple model, no upstream or downstream layer and no foundation strata, so only
    // the four filled zones qualify for listing.
    c.m_PrmResult.m_Reference.m_nStandard = 0;
    c.m_PrmResult.m_Reference.m_nTerrainModel = CPrmReference::MODEL_SIMPLE;
    c.m_PrmResult.m_Dam.m_nType = CPrmDam::TYPE_UNIFORM;
    c.m_PrmResult.m_Dam.m_Layer.bUp = c.m_PrmResult.m_Dam.m_Layer.bDown = 0;
    c.m_PrmResult.m_Ground.m_nStrata = 0;
    CPrmSoil& s = c.m_PrmResult.m_Soil;
    s.m_nTotalStress = total ? 1 : 0;
    s.m_nBeta = beta ? 1 : 0;
    SetZone(s.m_Zone[0], L"砂質土", 10, true);
    SetZone(s.m_Zone[4], L"ブロック", 0, false);
    SetZone(s.m_Zone[5], L"砕石", 0, false);
    SetZone(s.m_Zone[6], L"粘性土", 20, false);
    // liquidMode picks the liquefaction column (0, 1 or 2, as in Variant::mode); liquidCalculated
    // turns on the quake state of the standard-0 liquefaction pattern, which the column also
    // needs.
    c.m_PrmCalc.m_nLiquidMethod = liquidMode;
    c.m_PrmResult.m_Calc.GetPatternLiquid(0)->m_nQuake = liquidCalculated ? 1 : 0;
}

// One layout of the second soil table: the option flags that choose it and the block names
// expected on paper in both models and in Word.
struct Variant {
    const char* what;
    bool total, beta;
    int mode;        // -1: no liquefaction column
    Names simple;    // header, middle, last, footer
    Names detailed;  // header, row, footer
    Names word;      // header, middle, last
};

// Built once. There are eleven variants: total stress and β, each with no column, RL, FL and Lu,
// and the plain layout with RL, FL and Lu only.
const std::vector<Variant>& Variants() {
    static const std::vector<Variant> v = {
        {"T",
         true,
         false,
         -1,
         {M + L"5", M + L"7", M + L"11", M + L"13"},
         {A + L"5", A + L"11", A + L"13"},
         {Q + L"２", Q + L"２＿１", Q + L"２＿２"}},
        {"T RL",
         true,
         false,
         0,
         {M + L"9", M + L"12", M + L"6", M + L"8"},
         {A + L"9", A + L"6", A + L"8"},
         {Q + L"３", Q + L"３＿１", Q + L"３＿２"}},
        {"T FL",
         true,
         false,
         1,
         {M + L"10", M + L"12", M + L"6", M + L"8"},
         {A + L"10", A + L"6", A + L"8"},
         {Q + L"３ＦＬ", Q + L"３＿１", Q + L"３＿２"}},
        {"T Lu",
         true,
         false,
         2,
         {ML + L"0", ML + L"2", M + L"6", M + L"8"},
         {ML + L"13", A + L"6", A + L"8"},
         {Q + L"３Ｌｕ", Q + L"３＿１", Q + L"３＿２"}},
        {"B",
         false,
         true,
         -1,
         {Mb + L"5", Mb + L"7", Mb + L"11", Mb + L"13"},
         {Ab + L"5", Ab + L"11", Ab + L"13"},
         {Q + L"β", Q + L"β＿１", Q + L"β＿２"}},
        {"B RL",
         false,
         true,
         0,
         {Mb + L"9", Mb + L"12", Mb + L"6", Mb + L"8"},
         {Ab + L"9", Ab + L"6", Ab + L"8"},
         {Q + L"β＋ＲＬ", Q + L"β＋ＲＬ＿１", Q + L"β＋ＲＬ＿２"}},
        {"B FL",
         false,
         true,
         1,
         {Mb + L"10", Mb + L"12", Mb + L"6", Mb + L"8"},
         {Ab + L"10", Ab + L"6", Ab + L"8"},
         {Q + L"β＋ＦＬ", Q + L"β＋ＲＬ＿１", Q + L"β＋ＲＬ＿２"}},
        {"B Lu",
         false,
         true,
         2,
         {ML + L"8", ML + L"10", Mb + L"6", Mb + L"8"},
         {ML + L"15", Ab + L"6", Ab + L"8"},
         {Q + L"β＋Ｌｕ", Q + L"β＋ＲＬ＿１", Q + L"β＋ＲＬ＿２"}},
        {"RL",
         false,
         false,
         0,
         {Mb + L"0", Mb + L"3", Mb + L"2", Mb + L"4"},
         {Ab + L"0", Ab + L"2", Ab + L"4"},
         {Q + L"ＲＬ", Q + L"ＲＬ＿１", Q + L"ＲＬ＿２"}},
        {"FL",
         false,
         false,
         1,
         {Mb + L"1", Mb + L"3", Mb + L"2", Mb + L"4"},
         {Ab + L"1", Ab + L"2", Ab + L"4"},
         {Q + L"ＦＬ", Q + L"ＲＬ＿１", Q + L"ＲＬ＿２"}},
        {"Lu",
         false,
         false,
         2,
         {ML + L"4", ML + L"6", Mb + L"2", Mb + L"4"},
         {ML + L"14", Ab + L"2", Ab + L"4"},
         {Q + L"Ｌｕ", Q + L"ＲＬ＿１", Q + L"ＲＬ＿２"}},
    };
    return v;
}

TEST(SoilChapter, EverySimpleModelVariantOfTheSecondTable) {
    for (const Variant& v : Variants()) {
        ChapterRun run;
        // A variant without a column still passes mode 0, but it leaves the liquefaction pattern
        // uncalculated.
        SimpleSoils(run.c, v.total, v.beta, v.mode < 0 ? 0 : v.mode, v.mode >= 0);
        run.c.SoilPrint();
        // Rows: zone 0 ends the body group, 4 is followed by 5, 5 and 6 end theirs.
        const Names table1 = {M + L"0", M + L"1", M + L"2", M + L"3",
                              M + L"2", M + L"2", M + L"4", L"Gyokan.gfm#1"};
        const Names placed = Placed(run.engine);
        // Guards the fixed-size slices below.
        ASSERT_GE(placed.size(), 14u) << v.what;
        EXPECT_EQ(Names(placed.begin(), placed.begin() + 8), table1) << v.what;
        const Names& b = v.simple;
        // Table 2 repeats table 1's row shape: header, zone 0 as a last row, zone 4 as a middle
        // row, zones 5 and 6 as last rows, then the footer.
        EXPECT_EQ(Names(placed.begin() + 8, placed.begin() + 14), (Names{b[0], b[2], b[1], b[2], b[2], b[3]}))
            << v.what;
        EXPECT_TRUE(run.engine.GetErrors().empty()) << v.what;
        EXPECT_EQ(run.engine.GetSafetyBreaks(), 0) << v.what;

        // Word runs on the same case after paper.
        run.c.SoilWord();
        const Names names = run.word->Names();
        const Names w1 = {L"ＳｅｔＲｅｔｕｒｎ", L"Ｑｕｏｒ＿１＿４", Q + L"１",     Q + L"１＿２",
                          Q + L"１＿１",         Q + L"１＿２",       Q + L"１＿２", L"Ｇｙｏｋａｎ＿１"};
        ASSERT_GE(names.size(), 14u) << v.what;
        EXPECT_EQ(Names(names.begin(), names.begin() + 8), w1) << v.what;
        // In Word, table 2 ends with Gyokan_1 instead of a footer block.
        EXPECT_EQ(Names(names.begin() + 8, names.begin() + 14),
                  (Names{v.word[0], v.word[2], v.word[1], v.word[2], v.word[2], L"Ｇｙｏｋａｎ＿１"}))
            << v.what;
        chapter_test::ExpectBlocksFilled(run.word->blocks);
    }
}

TEST(SoilChapter, EveryDetailedModelVariantOfTheSecondTable) {
    for (const Variant& v : Variants()) {
        ChapterRun run;
        SimpleSoils(run.c, v.total, v.beta, v.mode < 0 ? 0 : v.mode, v.mode >= 0);
        run.c.m_PrmResult.m_Reference.m_nTerrainModel = CPrmReference::MODEL_DETAIL;
        run.c.m_PrmReference.m_nTerrainModel = CPrmReference::MODEL_DETAIL;
        // Three strata, and only the second liquefies; the detailed tables list the strata.
        for (int i = 0; i < 3; ++i) {
            CSpBlock block;
            block.m_prop.m_name = L"層" + std::to_wstring(i + 1);
            block.m_prop.m_soilName = L"土" + std::to_wstring(i + 1);
            block.m_prop.m_cDash = 5;
            block.m_prop.m_liquefy = i == 1 ? 1 : 0;
            block.m_prop.m_rl = 0.3;
            block.m_prop.m_fl = 0.9;
            block.m_prop.m_lu = 0.5;
            run.c.m_PrmSection.m_DrawTikei.m_blocks.AddBlock(&block);
        }
        run.c.SoilPrint();
        const Names placed = Placed(run.engine);
        ASSERT_GE(placed.size(), 13u) << v.what;
        // Table 1 of the detailed model: the plain header, then the detailed header, three stratum
        // rows and the footer.
        EXPECT_EQ(Names(placed.begin(), placed.begin() + 7),
                  (Names{M + L"0", A + L"1", A + L"2", A + L"2", A + L"2", A + L"4", L"Gyokan.gfm#1"}))
            << v.what;
        const Names& b = v.detailed;
        // Table 2: the header, one row per stratum, then the footer.
        EXPECT_EQ(Names(placed.begin() + 7, placed.begin() + 12), (Names{b[0], b[1], b[1], b[1], b[2]}))
            << v.what;
        // Placement 2 is the first stratum row: its name fills slot 60, and slot 61 stays empty.
        EXPECT_EQ(Shown(run.engine, 2).at(60), L"層1");
        EXPECT_EQ(Shown(run.engine, 2).count(61), 0u);
        // Strata carry no permeability: the column says so instead of staying blank.
        EXPECT_EQ(Shown(run.engine, 2).at(70), L"-");
        EXPECT_TRUE(run.engine.GetErrors().empty()) << v.what;

        run.c.SoilWord();
        const Names names = run.word->Names();
        const std::wstring row = Q + L"１＿２任意形状";
        EXPECT_EQ(Names(names.begin(), names.begin() + 12),
                  (Names{L"ＳｅｔＲｅｔｕｒｎ", L"Ｑｕｏｒ＿１＿４", Q + L"１任意形状", row, row, row,
                         L"Ｇｙｏｋａｎ＿１", v.word[0] + L"任意形状", v.word[2] + L"任意形状",
                         v.word[2] + L"任意形状", v.word[2] + L"任意形状", L"Ｇｙｏｋａｎ＿１"}))
            << v.what;
        // The third Word block, the first stratum row, carries 地層名 in its 任意形状 field.
        EXPECT_EQ(run.word->blocks[2].fields.at(L"任意形状"), L"地層名");
        chapter_test::ExpectBlocksFilled(run.word->blocks);
    }
}

TEST(SoilChapter, ListingQualifyingAndTheLiquefactionColumn) {
    {
        // No values at all: the headings and the closing of table 1, no table 2.
        ChapterRun run;
        // No zone has values, so table 1 has only its header and closing blocks.
        run.c.m_PrmResult.m_Reference.m_nTerrainModel = CPrmReference::MODEL_SIMPLE;
        run.c.SoilPrint();
        EXPECT_EQ(Between(Placed(run.engine), M + L"0", L"Gyokan.gfm#1"),
                  (Names{M + L"0", M + L"1", M + L"4", L"Gyokan.gfm#1"}));
        // Placement 4 already opens the permeability section, so there is no table 2.
        EXPECT_EQ(Placed(run.engine)[4], P + L"0");
    }
    {
        // Type 3 never lists the upstream layer; the total-stress option under standard 1 falls
        // back to β; marked zones print their value, the others a dash.
        ChapterRun run;
        // Both total stress and β are asked for, with the Lu column, under standard 1.
        SimpleSoils(run.c, true, true, 2, true);
        run.c.m_PrmResult.m_Reference.m_nStandard = 1;
        // Standard 1's liquefaction pattern needs its own quake flag for the column to appear.
        run.c.m_PrmResult.m_Calc.GetPatternLiquid(1)->m_nQuake = 1;
        run.c.m_PrmResult.m_Dam.m_nType = CPrmDam::TYPE_FACEBLOCK;
        run.c.m_PrmResult.m_Dam.m_Layer.bUp = 1;
        // Zone 1 gets values, but it must still not be listed for this body type.
        SetZone(run.c.m_PrmResult.m_Soil.m_Zone[1], L"表層", 3, false);
        run.c.SoilPrint();
        const Names placed = Placed(run.engine);
        // ML8 is the header of the "B Lu" variant: β with Lu, not total stress.
        EXPECT_EQ(placed[8], ML + L"8");  // β and Lu
        // Slot 61 of the first two rows holds a text that differs from the zone names: ランダム for
        // zone 0 and 積ブロック for zone 4.
        EXPECT_EQ(Shown(run.engine, 2).at(61), L"ランダム");
        EXPECT_EQ(Shown(run.engine, 3).at(61), L"積ブロック");
        // Placement 9 is table 2's first row, zone 0, which is marked to liquefy: Lu 0.4567 at
        // three decimals, and β 50.0.
        EXPECT_EQ(Shown(run.engine, 9).at(72), L"0.457");
        EXPECT_EQ(Shown(run.engine, 9).at(71), L"50.0");
        // Zone 4 is not marked, so its Lu slot is a dash padded to four characters.
        EXPECT_EQ(Shown(run.engine, 10).at(72), L"-   ");
        run.c.SoilWord();
        const auto& rows = run.word->blocks;
        // In Word the Lu value goes to the ＲＬ field, and an unmarked zone gets "―  ".
        EXPECT_EQ(rows[9].fields.at(L"ＲＬ"), L"0.457");
        EXPECT_EQ(rows[10].fields.at(L"ＲＬ"), L"―  ");
    }
    {
        // The liquefaction case not calculated: no column, and no table when only it would make one.
        ChapterRun run;
        // Plain layout with the liquefaction pattern uncalculated: table 2 would have no column of
        // its own.
        SimpleSoils(run.c, false, false, 0, false);
        run.c.SoilPrint();
        EXPECT_EQ(Placed(run.engine)[8], P + L"0");
        run.c.SoilWord();
        // Word likewise moves straight on to Gyokan_2.
        EXPECT_EQ(run.word->Names()[8], L"Ｇｙｏｋａｎ＿２");
    }
    {
        // The zone after a row is listed but empty: the row keeps its middle block and the group
        // ends without a last row.
        ChapterRun run;
        SimpleSoils(run.c, false, false, 0, false);
        // Zone 5 goes back to default values, so the zone after zone 4 is empty.
        run.c.m_PrmResult.m_Soil.m_Zone[5] = SOILPARAM();
        run.c.SoilPrint();
        EXPECT_EQ(Between(Placed(run.engine), M + L"0", M + L"4"),
                  (Names{M + L"0", M + L"1", M + L"2", M + L"3", M + L"2", M + L"4"}));
        // Placement 3 is zone 4's row, and it is still complete: name, permeability and γt.
        EXPECT_EQ(Shown(run.engine, 3).at(62), L"ブロック");
        EXPECT_EQ(Shown(run.engine, 3).at(70), L"1.000E-5");
        EXPECT_EQ(Shown(run.engine, 3).at(63), L"18.00");
    }
}

TEST(SoilChapter, LongStrataListsBreakAndRepeatTheirHeaders) {
    ChapterRun run;
    SimpleSoils(run.c, false, false, 2, true);  // Lu only: the header comes from the Lu form
    run.c.m_PrmResult.m_Reference.m_nTerrainModel = CPrmReference::MODEL_DETAIL;
    run.c.m_PrmReference.m_nTerrainModel = CPrmReference::MODEL_DETAIL;
    // Forty liquefiable strata overflow one page in both tables.
    for (int i = 0; i < 40; ++i) {
        CSpBlock block;
        block.m_prop.m_name = L"層" + std::to_wstring(i + 1);
        block.m_prop.m_cDash = 5;
        block.m_prop.m_liquefy = 1;
        run.c.m_PrmSection.m_DrawTikei.m_blocks.AddBlock(&block);
    }
    run.c.SoilPrint();
    // Table 1: 4 + 37 rows reach 41; the 38th row starts a page (line count 3).
    const Names placed = Placed(run.engine);
    Names expected = {M + L"0", A + L"1"};
    for (int i = 0; i < 37; ++i)
        expected.push_back(A + L"2");
    // After the 37th row come "--" and Gyokan_0, and then the header again.
    for (const wchar_t* n : {L"--", L"Gyokan.gfm#0"})
        expected.push_back(n);
    // The new page repeats the detailed header, then the other three rows: 37 + 3 = 40.
    expected.push_back(A + L"1");
    for (int i = 0; i < 3; ++i)
        expected.push_back(A + L"2");
    expected.push_back(A + L"4");
    expected.push_back(L"Gyokan.gfm#1");
    // Table 2: 6 + 3 = 9, then 32 rows to 41 and a break that repeats the Lu header.
    expected.push_back(ML + L"14");
    for (int i = 0; i < 32; ++i)
        expected.push_back(Ab + L"2");
    for (const std::wstring& n : {std::wstring(L"--"), std::wstring(L"Gyokan.gfm#0"), ML + L"14"})
        expected.push_back(n);
    // 32 + 8 = 40 rows in table 2.
    for (int i = 0; i < 8; ++i)
        expected.push_back(Ab + L"2");
    expected.push_back(Ab + L"4");
    ASSERT_GE(placed.size(), expected.size());
    EXPECT_EQ(Names(placed.begin(), placed.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
    EXPECT_EQ(run.engine.GetSafetyBreaks(), 0);

    // Word: 0 + 46 rows, then the heading again (3).
    run.c.SoilWord();
    const Names all = run.word->Names();
    // Keeps only the soil tables: the names before the first permeability block.
    const Names names(all.begin(), std::find(all.begin(), all.end(), L"Ｑｕｏｒ＿１＿６＿Ｋ"));
    int breaks = 0;
    // Each ＳｅｔＲｅｔｕｒｎ counts as one break.
    for (const std::wstring& n : names)
        breaks += n == L"ＳｅｔＲｅｔｕｒｎ" ? 1 : 0;
    // The chapter's own, one in table 2 (3 + 3 + 40 = 46 before the last rows).
    EXPECT_EQ(breaks, 2);
    // The Lu header appears on both pages of table 2.
    EXPECT_EQ(std::count(names.begin(), names.end(), Q + L"Ｌｕ任意形状"), 2);
    chapter_test::ExpectBlocksFilled(run.word->blocks);
}

TEST(SoilChapter, PermeabilitiesByBodyType) {
    struct Case {
        int type;
        Names paper;
        Names word;
    };
    // Types 0 and 3 print the same rows; type 1 adds P3 and type 4 adds P5, between P1 and P2.
    const std::vector<Case> cases = {
        {0, {P + L"0", P + L"1", P + L"2", P + L"4"}, {L"Ｑｕｏｒ＿１＿６＿Ｋ", L"Ｑｕｏｒ＿１＿６＿Ｋ＿２"}},
        {3, {P + L"0", P + L"1", P + L"2", P + L"4"}, {L"Ｑｕｏｒ＿１＿６＿Ｋ", L"Ｑｕｏｒ＿１＿６＿Ｋ＿２"}},
        {1,
         {P + L"0", P + L"1", P + L"3", P + L"2", P + L"4"},
         {L"Ｑｕｏｒ＿１＿６＿Ｋ", L"Ｑｕｏｒ＿１＿６＿Ｋ＿１", L"Ｑｕｏｒ＿１＿６＿Ｋ＿２"}},
        {4,
         {P + L"0", P + L"1", P + L"5", P + L"2", P + L"4"},
         {L"Ｑｕｏｒ＿１＿６＿Ｋ", L"Ｑｕｏｒ＿１＿６＿Ｋ＿３", L"Ｑｕｏｒ＿１＿６＿Ｋ＿２"}},
    };
    for (const Case& k : cases) {
        ChapterRun run;
        run.c.m_PrmResult.m_Reference.m_nTerrainModel = CPrmReference::MODEL_SIMPLE;
        run.c.m_PrmResult.m_Dam.m_nType = k.type;
        // These values are set on m_PrmSoil, not on m_PrmResult.m_Soil as elsewhere in this file.
        run.c.m_PrmSoil.m_dK1 = 1e-5;
        run.c.m_PrmSoil.m_dK2 = 0.001;
        run.c.m_PrmSoil.m_dKg = 5e-9;
        run.c.m_PrmSoil.m_dKgEq = UNDEF_VALUE;
        run.c.SoilPrint();
        EXPECT_EQ(Between(Placed(run.engine), P + L"0", P + L"4"), k.paper) << k.type;
        const Names placed = Placed(run.engine);
        // The index of the permeability header in the placement list.
        const size_t first =
            static_cast<size_t>(std::find(placed.begin(), placed.end(), P + L"0") - placed.begin());
        // k2 is the last row, under k1 or the sheet's rows, as in the Word section.
        const size_t last = k.paper.size() - 2;
        // k2 = 0.001 shows as 1.000E-3.
        EXPECT_EQ(Shown(run.engine, first + last).at(61), L"1.000E-3");
        EXPECT_EQ(Shown(run.engine, first + 1).count(61), 0u);
        if (k.type == 1) {
            // Type 1's extra row: k1 1.000E-5 and the ratio k2 / k1 = 0.001 / 1e-5 = 100.0.
            EXPECT_EQ(Shown(run.engine, first + 2), (Slots{{62, L"1.000E-5"}, {66, L"100.0"}}));
        }
        if (k.type == 4) {  // kvc undefined
            // Type 4's extra row shows only kg, 5.000E-9, at slot 63, while m_dKgEq is undefined.
            EXPECT_EQ(Shown(run.engine, first + 2), (Slots{{63, L"5.000E-9"}}));
        }
        run.c.SoilWord();
        const Names names = run.word->Names();
        EXPECT_EQ(Between(names, L"Ｑｕｏｒ＿１＿６＿Ｋ", L"Ｑｕｏｒ＿１＿６＿Ｋ＿２"), k.word) << k.type;
        chapter_test::ExpectBlocksFilled(run.word->blocks);
    }
    // k2 / k1 without a usable k1 prints a dash, not an infinite or undefined number.
    for (double k1 : {0.0, UNDEF_VALUE}) {
        ChapterRun run;
        run.c.m_PrmResult.m_Dam.m_nType = CPrmDam::TYPE_CENTER;
        run.c.m_PrmSoil.m_dK1 = k1;
        run.c.m_PrmSoil.m_dK2 = 0.001;
        run.c.SoilPrint();
        const Names placed = Placed(run.engine);
        // The ratio row P3 is found by search.
        const size_t at =
            static_cast<size_t>(std::find(placed.begin(), placed.end(), P + L"3") - placed.begin());
        EXPECT_EQ(Shown(run.engine, at).at(66), L"-");
        run.c.SoilWord();
        // Every Ｋ＿１ Word block must show a dash for the ratio.
        for (const CWordBlockRecord& b : run.word->blocks)
            if (b.name == L"Ｑｕｏｒ＿１＿６＿Ｋ＿１") {
                EXPECT_EQ(b.fields.at(L"透水係数比"), L"-");
            }
    }
}

}  // namespace ccasesoilchaptertest
