// The seepage-line sheet of the central impermeable zone: the heading that the construction page
// continues, the core's parabola with or without the correction at C, the homogeneous treatment
// by the permeability ratio or a flat discharge face, the drawdown page and the point lists, on
// paper and in Word.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/core/reports/SeepageSheetFixture.h"
#include "tests/core/seepage/SoakSections.h"

namespace ccasewaterzonecenterchaptertest {

using namespace seepage_test;

const std::wstring kCen = L"4_浸潤線計算書_中心遮水ゾーン型.gfm";
const std::wstring kDet = L"4_浸潤線の算定_任意形状時.gfm";
const std::wstring kBas = L"4_浸潤線計算書_防災調節池.gfm";

// k1 = 1e-6 and k2 = 1e-4 cm/s; the fixture's records have α = 35° and h = 4.
struct CenterCase : SeepageCase {
    explicit CenterCase(int standard = 0) : SeepageCase(standard, CPrmDam::TYPE_CENTER) {
        c.m_PrmResult.m_Soil.m_dK1 = 1e-6;
        c.m_PrmResult.m_Soil.m_dK2 = 1e-4;
        for (int p = 0; p < CPrmCalc::GetPatternCount(standard); ++p) {
            PRINTPATTERN& print = Row(p)->m_Print;
            print.m_dValue[SV_C] = 0.3;
            print.m_dValue[SV_H1] = 1.5;
            print.m_dValue[SV_SH2] = 0.015;
            print.m_dValue[SV_K1] = 1e-6;
            print.m_dValue[SV_K2] = 1e-4;
        }
    }
};

bool Contains(const Blocks& b, const Blocks& part) {
    return std::search(b.begin(), b.end(), part.begin(), part.end()) != b.end();
}

const Blocks kHeading = {B(kCen, 0), B(kCom, 12), B(kCen, 14), B(kCen, 1), B(kCen, 2)};

TEST(WaterZoneCenterSheet, ConstructionContinuesUnderTheHeadingOnPaper) {
    CenterCase k;
    k.StartPaper();
    k.c.WaterZoneCenterPrint(1);
    k.CheckPaper();
    EXPECT_EQ(k.Paper(),
              Join({kHeading,
                    {B(kCen, 4), B(kCen, 5), B(kCen, 6), B(kSlo, 1), L"|", B(kCen, 7), B(kCen, 11)},
                    Repeat(B(kCen, 12), 10),
                    {B(kCen, 13)}}));
    const auto core = k.Shown(kCen, 4);
    EXPECT_EQ(core.at(143), L"常時満水位の浸潤線");
    EXPECT_EQ(core.at(200), L"4.000");
    EXPECT_EQ(core.at(201), L"23.000");  // 0.3 × 10 + 20
    EXPECT_EQ(core.at(230), L"1.500");
    EXPECT_EQ(core.at(231), L"0.500");
    const auto correction = k.Shown(kCen, 5);
    EXPECT_EQ(correction.at(240), L"5.000");  // c0 = (5, 10)
    EXPECT_EQ(correction.at(242), L"35.00");
    EXPECT_EQ(correction.at(244), L"2.500");  // a + ⊿a = 2 + 0.5
    EXPECT_EQ(correction.at(247), L"8.000");  // C = (4, 8)
    const auto down = k.Shown(kCen, 6);
    EXPECT_EQ(down.at(250), L"1.500");
    EXPECT_EQ(down.at(251), L"1.000E-8");
    EXPECT_EQ(down.at(252), L"1.000E-6");
    EXPECT_EQ(down.at(253), L"0.015");
    EXPECT_EQ(down.at(254), L"6.000");  // D = (6, 12)
    // The next sheet breaks its page; a line entered by hand has its page broken after the heading.
    k.c.WaterZoneCenterPrint(2);
    EXPECT_TRUE(Contains(k.Paper(), {B(kCen, 13), L"|", B(kCen, 4)}));
    CenterCase entered;
    entered.Row(1)->m_nAutoLine = 0;
    entered.StartPaper();
    entered.c.WaterZoneCenterPrint(1);
    EXPECT_TRUE(Contains(entered.Paper(), Join({kHeading, {L"|", L"Gyokan.gfm#0", B(kRes, 8)}})));
}

TEST(WaterZoneCenterSheet, NoCorrectionLeavesOutTheCorrectionValues) {
    CenterCase k;
    k.Row(1)->m_Print.m_nFlag3 = 1;
    k.StartPaper();
    k.c.WaterZoneCenterPrint(1);
    k.CheckPaper();
    EXPECT_TRUE(
        Contains(k.Paper(), {B(kCen, 4), B(kCen, 3), L"|", B(kCen, 6), B(kSlo, 1), L"|", B(kCen, 7)}));
    EXPECT_FALSE(Contains(k.Paper(), {B(kCen, 5)}));
    CenterCase w;
    w.Row(1)->m_Print.m_nFlag3 = 1;
    w.StartWord();
    w.c.WaterZoneCenterWord(1);
    const Blocks names = w.word->Names();
    EXPECT_TRUE(
        Contains(names, {L"Ｑｕｏｒ＿６＿２", L"Ｇｙｏｋａｎ＿２", L"Ｑｕｏｒ＿６＿２＿１＿１",
                         L"ＳｅｔＲｅｔｕｒｎ", L"Ｑｕｏｒ＿６＿２＿２", L"Ｑｕｏｒ＿ＳＨＩＮＴＯ＿Ｐ１",
                         L"ＳｅｔＲｅｔｕｒｎ", L"Ｑｕｏｒ＿６＿２＿３"}));
    for (const wchar_t* field :
         {L"Ｃ０ｘ", L"Ｃ０ｙ", L"ａ＋⊿ａ", L"⊿ａ", L"Ｃｘ", L"Ｃｙ", L"Ｃ有無", L"Ｃ", L"α"})
        EXPECT_EQ(w.word->blocks.back().fields.count(field), 0u) << WideToUtf8(field);
}

TEST(WaterZoneCenterSheet, WordCorrectionBlockByTheWaterDepth) {
    for (double h : {4.0, 0.0}) {
        CenterCase w;
        w.Construct(1, 35.0, h);
        w.StartWord();
        w.c.WaterZoneCenterWord(1);
        const Blocks names = w.word->Names();
        const std::wstring block = h == 0.0 ? L"Ｑｕｏｒ＿４＿３＿２" : L"Ｑｕｏｒ＿６＿２＿１";
        EXPECT_TRUE(
            Contains(names, {L"Ｇｙｏｋａｎ＿２", block, L"ＳｅｔＲｅｔｕｒｎ", L"Ｑｕｏｒ＿６＿２＿２"}))
            << h;
        const auto fields = w.Fields(block);
        EXPECT_EQ(fields.at(L"Ｃ０ｘ"), L"5.000");
        // The homogeneous block shows the same points under its own names.
        if (h == 0.0) {
            EXPECT_EQ(fields.at(L"ｃ０ｘ"), L"5.000");
            EXPECT_EQ(fields.at(L"ｃｙ"), L"8.000");
        }
    }
    // Paper appends block 5 either way.
    CenterCase p;
    p.Construct(1, 35.0, 0.0);
    p.StartPaper();
    p.c.WaterZoneCenterPrint(1);
    EXPECT_TRUE(Contains(p.Paper(), {B(kCen, 4), B(kCen, 5), B(kCen, 6)}));
}

TEST(WaterZoneCenterSheet, RatioAndAngleDecideTheHomogeneousTreatment) {
    struct Case {
        double k1, alpha;
        bool tail, uniform;
    };
    // k2 = 1e-4: k1 5e-6 is ratio 20, 2e-5 ratio 5. α below 30 (or not recorded) alone makes
    // the body homogeneous but leaves the heading as it is.
    const Case cases[] = {{5e-6, 25.0, false, true},
                          {2e-5, 40.0, true, true},
                          {5e-6, 40.0, false, false},
                          {5e-6, 30.0, false, false},
                          {5e-6, UNDEF_VALUE, false, true}};
    for (const Case& t : cases) {
        CenterCase k;
        k.c.m_PrmResult.m_Soil.m_dK1 = t.k1;
        k.Construct(2, t.alpha, 4.0);
        k.StartPaper();
        k.c.WaterZoneCenterPrint(2);
        k.CheckPaper();
        const Blocks b = k.Paper();
        EXPECT_EQ(
            Contains(b, {B(kCen, 2), L"|", B(kDet, 1), L"|", B(kUni, 15), B(kUni, 2), L"|", B(kUni, 3)}),
            t.tail)
            << t.k1 << " " << t.alpha;
        EXPECT_EQ(Contains(b, {B(kUni, 3)}), t.uniform) << t.k1 << " " << t.alpha;
        EXPECT_EQ(Contains(b, {B(kCen, 4)}), !t.uniform) << t.k1 << " " << t.alpha;
        // The homogeneous page lists its points with this sheet's block set.
        if (t.uniform) {
            EXPECT_TRUE(Contains(b, {L"|", B(kUni, 9), B(kCen, 11)}));
        }

        CenterCase w;
        w.c.m_PrmResult.m_Soil.m_dK1 = t.k1;
        w.Construct(2, t.alpha, 4.0);
        w.StartWord();
        w.c.WaterZoneCenterWord(2);
        const Blocks names = w.word->Names();
        EXPECT_EQ(Contains(names, {L"Ｑｕｏｒ＿６＿１", L"ＳｅｔＲｅｔｕｒｎ", L"Ｑｕｏｒ＿４任意形状２",
                                   L"Ｑｕｏｒ＿４＿１＿本文", L"ＳｅｔＲｅｔｕｒｎ", L"Ｑｕｏｒ＿４＿２"}),
                  t.tail);
        EXPECT_EQ(Contains(names, {L"Ｑｕｏｒ＿４＿２"}), t.uniform);
    }
}

// A zone treated as homogeneous goes on under the zoned sheet's method heading: the homogeneous
// method follows without a heading of its own. (The basin standard's Word heading has none.)
TEST(WaterZoneCenterSheet, TheHomogeneousTreatmentKeepsOneMethodHeading) {
    for (int standard : {0, 1}) {
        for (double k1 : {5e-6, 2e-5}) {  // zoned, homogeneous
            // A construction row of the standard: the basin's first, the other's full water level.
            const int row = standard == 1 ? 0 : 1;
            CenterCase k(standard);
            k.c.m_PrmResult.m_Soil.m_dK1 = k1;
            k.Construct(row, 40.0, 4.0);
            k.StartPaper();
            k.c.WaterZoneCenterPrint(row);
            k.CheckPaper();
            EXPECT_EQ(k.PaperLabels(L"4.1 浸潤線の算定方法"), 1) << standard << " " << k1;
            CenterCase w(standard);
            w.c.m_PrmResult.m_Soil.m_dK1 = k1;
            w.Construct(row, 40.0, 4.0);
            w.StartWord();
            w.c.WaterZoneCenterWord(row);
            const Blocks names = w.word->Names();
            if (standard == 0)
                EXPECT_EQ(QuorBlocksWith(names, "4.1 浸潤線の算定方法"), 1) << k1;
            else
                EXPECT_LE(QuorBlocksWith(names, "4.1 浸潤線の算定方法"), 1) << k1;
            EXPECT_TRUE(MissingQuorBlocks({names.begin(), names.end()}).empty());
        }
    }
}

TEST(WaterZoneCenterSheet, HeadingsOfTheBasinStandardAndTheDetailedSection) {
    CenterCase basin(1);
    basin.StartPaper();
    basin.c.WaterZoneCenterPrint(0);
    const Blocks basinPaper = basin.Paper();
    EXPECT_EQ(Blocks(basinPaper.begin(), basinPaper.begin() + 5),
              (Blocks{B(kCen, 0), B(kCen, 14), B(kBas, 0), B(kCen, 2), B(kCen, 4)}));
    basin.StartWord();
    basin.c.m_bSeepageHeadPending = true;
    basin.c.m_bChapterPrinted = false;
    basin.c.WaterZoneCenterWord(0);
    const Blocks basinWord = basin.word->Names();
    EXPECT_EQ(Blocks(basinWord.begin(), basinWord.begin() + 5),
              (Blocks{L"Ｑｕｏｒ＿６＿ＢＡＳＩＮ", L"Ｇｙｏｋａｎ＿２", L"Ｑｕｏｒ＿６＿１",
                      L"ＳｅｔＲｅｔｕｒｎ", L"Ｑｕｏｒ＿６＿２"}));

    CenterCase detailed(2);
    detailed.c.m_PrmResult.m_Reference.m_nTerrainModel = CPrmReference::MODEL_DETAIL;
    for (int i = 0; i < 4; ++i)
        detailed.c.m_PrmSection.m_ZonePoints.AddNew(20.0 + i, i);
    detailed.StartPaper();
    detailed.c.WaterZoneCenterPrint(0);
    const Blocks detailedPaper = detailed.Paper();
    EXPECT_EQ(Blocks(detailedPaper.begin(), detailedPaper.begin() + 7),
              (Blocks{B(kDet, 6), L"|", B(kDet, 7), B(kCen, 14), B(kCen, 1), B(kCen, 2), B(kCen, 4)}));
    EXPECT_EQ(detailed.Shown(kDet, 6).at(16), L"23.000");
    detailed.StartWord();
    detailed.c.m_bSeepageHeadPending = true;
    detailed.c.m_bChapterPrinted = false;
    detailed.c.WaterZoneCenterWord(0);
    const Blocks detailedWord = detailed.word->Names();
    EXPECT_EQ(Blocks(detailedWord.begin(), detailedWord.begin() + 8),
              (Blocks{L"Ｑｕｏｒ＿６任意形状", L"ＳｅｔＲｅｔｕｒｎ", L"Ｑｕｏｒ＿６任意形状２",
                      L"Ｑｕｏｒ＿６＿Ｃｏｍｍｏｎ＿１", L"ＳｅｔＲｅｔｕｒｎ",
                      L"Ｑｕｏｒ＿６＿Ｃｏｍｍｏｎ＿２", L"Ｇｙｏｋａｎ＿２", L"Ｑｕｏｒ＿６＿１"}));
    EXPECT_EQ(detailed.word->blocks[0].fields.at(L"ｄＸ"), L"23.000");
    // An entered line in Word: no spacer after the figure.
    CenterCase entered;
    entered.Row(1)->m_nAutoLine = 0;
    entered.c.m_bSeepageHeadPending = false;
    entered.StartWord();
    entered.c.WaterZoneCenterWord(1);
    EXPECT_EQ(entered.word->Names()[3], L"Ｑｕｏｒ＿５＿３＿１");
}

TEST(WaterZoneCenterSheet, DrawdownPageHasOnePageBreakAndNoSuffix) {
    CenterCase k;
    PRINTPATTERN& drawdown = k.Row(3)->m_Print;
    drawdown.SetZeroFlag();
    k.StartPaper();
    k.c.WaterZoneCenterPrint(3);
    k.CheckPaper();
    EXPECT_EQ(k.Paper(), Join({kHeading,
                               {L"|", B(kCen, 9), B(kSlo, 1), B(kCen, 10), B(kCen, 11)},
                               Repeat(B(kCen, 12), 10),
                               {B(kCen, 13)}}));
    const auto title = k.Shown(kCen, 9);
    // The name is set, but the title reads 水位急降下時の浸潤線 without it, as in Word.
    EXPECT_EQ(k.c.m_PrintStr[143], L"水位急降下時");
    EXPECT_EQ(title.count(143), 0u);
    EXPECT_EQ(title.at(200), L"0.000");
    EXPECT_EQ(title.at(201), L"0.000");
    k.c.WaterZoneCenterPrint(3);
    EXPECT_TRUE(Contains(k.Paper(), {B(kCen, 13), L"|", B(kCen, 9)}));
    // Word: the heading's page break is the only one.
    CenterCase w;
    w.StartWord();
    w.c.WaterZoneCenterWord(3);
    const Blocks names = w.word->Names();
    EXPECT_TRUE(
        Contains(names, {L"Ｑｕｏｒ＿６＿１", L"ＳｅｔＲｅｔｕｒｎ", L"Ｑｕｏｒ＿６＿３",
                         L"Ｑｕｏｒ＿ＳＨＩＮＴＯ＿Ｐ３", L"Ｑｕｏｒ＿５＿４＿１", L"Ｑｕｏｒ＿５＿３＿１"}));
    EXPECT_EQ(std::count(names.begin(), names.end(), L"ＳｅｔＲｅｔｕｒｎ"), 2);  // one inside the heading
}

TEST(WaterZoneCenterSheet, PaperConstructionListHoldsFortyFiveRowsAPage) {
    // 46 points: two columns with the single right row 46; 150 points: 45 pairs, then a page of
    // 15 pairs and 30 single rows.
    CenterCase k;
    k.c.m_bSeepageHeadPending = false;
    k.Line(1, 46);
    k.StartPaper();
    k.c.WaterZoneCenterPrint(1);
    const Blocks b = k.Paper();
    EXPECT_EQ(
        Blocks(std::find(b.begin(), b.end(), B(kCen, 7)), b.end()),
        Join({{B(kCen, 7), B(kSlo, 11), B(kSlo, 12), B(kSlo, 13)}, Repeat(B(kCen, 12), 44), {B(kCen, 13)}}));
    CenterCase l;
    l.c.m_bSeepageHeadPending = false;
    l.Line(1, 150);
    l.StartPaper();
    l.c.WaterZoneCenterPrint(1);
    l.CheckPaper();
    const Blocks all = l.Paper();
    EXPECT_EQ(Blocks(std::find(all.begin(), all.end(), B(kCen, 7)), all.end()),
              Join({{B(kCen, 7), B(kSlo, 11)},
                    Repeat(B(kSlo, 12), 45),
                    {B(kRes, 14), B(kCen, 13), L"|", L"Gyokan.gfm#0", B(kSlo, 11)},
                    Repeat(B(kSlo, 12), 15),
                    {B(kSlo, 13)},
                    Repeat(B(kCen, 12), 30),
                    {B(kCen, 13)}}));
}

// A core in the section of the seepage tests with faces 1:2 (toe (54, 0)).
void SetCore(SoakSection& s, const std::vector<CDPoint>& core) {
    s.dam.m_nType = CPrmDam::TYPE_CENTER;
    CDPoly& z = s.dam.m_Line[CPrmDam::LINE_ZONE];
    for (const CDPoint& p : core)
        z.AddNew(p.x, p.y);
    s.dam.m_Zone.Bd2 = 8.0;
}

TEST(WaterZoneCenterSheet, BuiltCoresLeaveTheCaseAsItWas) {
    const SoakRounding off(0);
    // By hand, H = 8: B = (28 + 8/3, 8), l1 = 8/3, l2 = 36 − B.x = 16/3, d = 0.3 l1 + l2 = 6.133,
    // y0 = √(d² + 64) − d = 3.947, α = atan 3 = 71.57°; behind the core h2 = k1/k2 y0 = 0.039.
    // The core from its foot (28, 0) up to (31, 9) and down to its foot M = (36, 0), at 8 m.
    SoakSection steep(2.0);
    SetCore(steep, {{31, 9}, {33, 9}, {36, 0}, {32, -1}, {28, 0}, {31, 9}});
    BuiltCase core(steep, 1e-6, 1e-4);
    const std::vector<uint8_t> before = core.Stored();
    core.PrintAll(&CCase::WaterZoneCenterPrint, &CCase::WaterZoneCenterWord);
    EXPECT_TRUE(core.Stored() == before) << "printing changed the case";
    const auto first = core.Shown(kCen, 4);
    EXPECT_EQ(first.at(200), L"8.000");
    EXPECT_EQ(first.at(201), L"6.133");
    EXPECT_EQ(first.at(202), L"2.667");
    EXPECT_EQ(first.at(203), L"5.333");
    EXPECT_EQ(first.at(230), L"3.947");
    EXPECT_EQ(core.Shown(kCen, 5).at(242), L"71.57");
    EXPECT_EQ(core.Shown(kCen, 6).at(250), L"3.947");
    EXPECT_EQ(core.Shown(kCen, 6).at(253), L"0.039");
    // A core whose discharge face is flatter than 30° (atan(4/11)) and has no small-angle
    // solution: homogeneous by the angle alone, from the core's own record, without correction.
    SoakSection lean(2.0);
    SetCore(lean, {{31, 9}, {20, 4}, {31, 0}, {30, -1}, {28, 0}, {31, 9}});
    BuiltCase flat(lean, 1e-6, 1e-4);
    const std::vector<uint8_t> kept = flat.Stored();
    flat.PrintAll(&CCase::WaterZoneCenterPrint, &CCase::WaterZoneCenterWord);
    EXPECT_TRUE(flat.Stored() == kept) << "printing changed the case";
    const Blocks b = flat.Paper();
    EXPECT_TRUE(
        Contains(b, {B(kUni, 3), B(kCen, 3), B(kSlo, 1), L"|", B(kUni, 9), B(kSlo, 11), B(kSlo, 12)}));
    EXPECT_FALSE(Contains(b, {B(kDet, 1)}));
    EXPECT_EQ(flat.Shown(kUni, 3).at(200), L"8.000");
    const Blocks names = flat.word->Names();
    EXPECT_TRUE(Contains(names, {L"Ｑｕｏｒ＿４＿２", L"Ｑｕｏｒ＿６＿２＿１＿１", L"Ｑｕｏｒ＿４＿４"}));
}

TEST(WaterZoneCenterSheet, EveryWordBlockIsInTheTemplate) {
    std::set<std::wstring> names;
    for (int standard : {0, 1, 2}) {
        for (int model : {0, 1}) {
            for (double k1 : {1e-6, 5e-5}) {
                for (int flag : {0, 1}) {
                    CenterCase k(standard);
                    k.c.m_PrmResult.m_Reference.m_nTerrainModel = model;
                    k.c.m_PrmResult.m_Soil.m_dK1 = k1;
                    k.Row(0)->m_nAutoLine = 0;
                    k.Construct(1, 35.0, 0.0);
                    k.Row(1)->m_Print.m_nFlag3 = flag;
                    k.StartWord();
                    for (int p = 0; p < CPrmCalc::GetPatternCount(standard); ++p)
                        k.c.WaterZoneCenterWord(p);
                    const Blocks run = k.word->Names();
                    names.insert(run.begin(), run.end());
                }
            }
        }
    }
    EXPECT_EQ(MissingQuorBlocks(names), std::vector<std::wstring>{});
    for (const wchar_t* name :
         {L"Ｑｕｏｒ＿６＿ＢＡＳＩＮ任意形状２", L"Ｑｕｏｒ＿６＿３", L"Ｑｕｏｒ＿４＿３＿２"})
        EXPECT_EQ(names.count(name), 1u) << WideToUtf8(name);
}

}  // namespace ccasewaterzonecenterchaptertest
