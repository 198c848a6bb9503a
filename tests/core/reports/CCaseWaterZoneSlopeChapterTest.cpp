// The seepage-line sheet of the inclined impermeable zone: heading by terrain model, standard and
// length-EF method, the zoned construction, the homogeneous treatment by the permeability ratio,
// the drawdown page and the point lists, on paper and in Word.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/core/reports/SeepageSheetFixture.h"
#include "tests/core/seepage/SoakSections.h"

namespace ccasewaterzoneslopechaptertest {

using namespace seepage_test;

const std::wstring kFill = L"4_浸潤線計算書_フィルダム.gfm";
const std::wstring kDet = L"4_浸潤線の算定_任意形状時.gfm";

// k1 = 1e-6 and k2 = 1e-4 cm/s: the zone is a hundred times less permeable.
struct SlopeCase : SeepageCase {
    explicit SlopeCase(int standard = 0) : SeepageCase(standard, CPrmDam::TYPE_SLOPE) {
        c.m_PrmResult.m_Soil.m_dK1 = 1e-6;
        c.m_PrmResult.m_Soil.m_dK2 = 1e-4;
        for (int p = 0; p < CPrmCalc::GetPatternCount(standard); ++p) {
            PRINTPATTERN& print = Row(p)->m_Print;
            print.m_dValue[SV_TH1] = 26.5651;
            print.m_dValue[SV_TH2] = 33.6901;
            print.m_dValue[SV_Q] = 1.5e-5;
            print.m_dValue[SV_K1] = 1e-6;
            print.m_dValue[SV_K2] = 1e-4;
        }
    }
};

bool Contains(const Blocks& b, const Blocks& part) {
    return std::search(b.begin(), b.end(), part.begin(), part.end()) != b.end();
}

TEST(WaterZoneSlopeSheet, ZonedConstructionOnPaper) {
    SlopeCase k;
    k.StartPaper();
    k.c.WaterZoneSlopePrint(1);
    k.CheckPaper();
    EXPECT_EQ(k.Paper(), Join({{B(kSlo, 0), B(kSlo, 15), B(kCom, 12), B(kSlo, 10), L"|", B(kSlo, 2),
                                B(kSlo, 3), B(kSlo, 1), L"|", B(kSlo, 4), B(kSlo, 5)},
                               Repeat(B(kSlo, 6), 10),
                               {B(kSlo, 7)}}));
    EXPECT_FALSE(k.c.m_bSeepageHeadPending);
    const auto zone = k.Shown(kSlo, 2);
    EXPECT_EQ(zone.at(143), L"常時満水位の浸潤線");
    EXPECT_EQ(zone.at(144), L"常時満水位における各値は以下のようになる。");
    EXPECT_EQ(zone.at(134), L"26.57");
    EXPECT_EQ(zone.at(135), L"33.69");
    EXPECT_EQ(zone.at(136), L"8.000");   // P = (8, 16)
    EXPECT_EQ(zone.at(139), L"20.000");  // R = (10, 20)
    EXPECT_EQ(zone.at(140), L"9.000");   // Q = (9, 18)
    const auto flow = k.Shown(kSlo, 3);
    EXPECT_EQ(flow.at(150), L"4.000");
    EXPECT_EQ(flow.at(151), L"1.500E-7");
    EXPECT_EQ(flow.at(152), L"1.000E-6");
    EXPECT_EQ(flow.at(154), L"1.000E-8");
    EXPECT_EQ(flow.at(156), L"12.000");  // D = (6, 12)
    EXPECT_EQ(flow.at(157), L"0.500");
    // The basin standard prints the angles with three decimals.
    SlopeCase basin(1);
    basin.StartPaper();
    basin.c.WaterZoneSlopePrint(0);
    EXPECT_EQ(basin.Shown(kSlo, 2).at(134), L"26.565");
    EXPECT_EQ(basin.Shown(kSlo, 2).at(135), L"33.690");
}

TEST(WaterZoneSlopeSheet, PermeabilityRatioAndLengthEFMethod) {
    struct Case {
        double k1, k2;
        int ef;
        bool uniform;
        std::wstring efBlock, efWord;
    };
    const Case cases[] = {
        {1e-5, 1e-4, 0, false, B(kSlo, 15), L"Ｑｕｏｒ＿５＿Ｐａｔ２"},     // exactly 10: zoned
        {1.001e-5, 1e-4, 1, true, B(kSlo, 14), L"Ｑｕｏｒ＿５＿Ｐａｔ１"},  // 9.99: homogeneous
        {UNDEF_VALUE, 1e-4, 2, false, L"", L""},
    };
    for (const Case& t : cases) {
        SlopeCase k;
        k.c.m_PrmResult.m_Soil.m_dK1 = t.k1;
        k.c.m_PrmResult.m_Soil.m_dK2 = t.k2;
        k.c.m_PrmCalc.m_nEFOption = t.ef;
        k.StartPaper();
        k.c.WaterZoneSlopePrint(2);
        k.CheckPaper();
        const Blocks b = k.Paper();
        const Blocks head = t.efBlock.empty() ? Blocks{B(kSlo, 0), B(kCom, 12), B(kSlo, 10), L"|"}
                                              : Blocks{B(kSlo, 0), t.efBlock, B(kCom, 12), B(kSlo, 10), L"|"};
        EXPECT_EQ(Blocks(b.begin(), b.begin() + static_cast<long>(head.size())), head) << t.k1;
        EXPECT_EQ(Contains(b, {B(kDet, 1), L"|", B(kUni, 15), B(kUni, 2), L"|", B(kUni, 3)}), t.uniform)
            << t.k1;
        EXPECT_EQ(Contains(b, {B(kSlo, 2), B(kSlo, 3)}), !t.uniform) << t.k1;
        // The homogeneous page lists its points with this sheet's block set.
        if (t.uniform) {
            EXPECT_TRUE(Contains(b, {L"|", B(kUni, 9), B(kSlo, 5), B(kSlo, 6)}));
        }

        SlopeCase w;
        w.c.m_PrmResult.m_Soil.m_dK1 = t.k1;
        w.c.m_PrmResult.m_Soil.m_dK2 = t.k2;
        w.c.m_PrmCalc.m_nEFOption = t.ef;
        w.StartWord();
        w.c.WaterZoneSlopeWord(2);
        const Blocks names = w.word->Names();
        Blocks wordHead = {L"Ｑｕｏｒ＿５＿Ｐａｔ０Ｓ"};
        if (!t.efWord.empty()) wordHead.push_back(t.efWord);
        wordHead.insert(wordHead.end(), {L"Ｑｕｏｒ＿基準＿Ｈ２７", L"Ｑｕｏｒ＿５＿Ｐａｔ３"});
        if (t.uniform)
            wordHead.insert(wordHead.end(),
                            {L"ＳｅｔＲｅｔｕｒｎ", L"Ｑｕｏｒ＿４任意形状２", L"Ｑｕｏｒ＿４＿１＿本文"});
        wordHead.insert(wordHead.end(),
                        {L"ＳｅｔＲｅｔｕｒｎ", t.uniform ? L"Ｑｕｏｒ＿４＿２" : L"Ｑｕｏｒ＿５＿１"});
        EXPECT_EQ(Blocks(names.begin(), names.begin() + static_cast<long>(wordHead.size())), wordHead)
            << t.k1;
    }
}

// A zone treated as homogeneous goes on under the zoned sheet's method heading: the homogeneous
// method follows without a heading of its own.
TEST(WaterZoneSlopeSheet, TheHomogeneousTreatmentKeepsOneMethodHeading) {
    for (int standard : {0, 1, 2}) {
        for (double k1 : {1e-6, 2e-5}) {  // zoned, homogeneous
            // A construction row of the standard: the basin's first, the others' full water level.
            const int row = standard == 1 ? 0 : 1;
            SlopeCase k(standard);
            k.c.m_PrmResult.m_Soil.m_dK1 = k1;
            k.StartPaper();
            k.c.WaterZoneSlopePrint(row);
            k.CheckPaper();
            EXPECT_EQ(k.PaperLabels(L"4.1 浸潤線の算定方法"), 1) << standard << " " << k1;
            SlopeCase w(standard);
            w.c.m_PrmResult.m_Soil.m_dK1 = k1;
            w.StartWord();
            w.c.WaterZoneSlopeWord(row);
            const Blocks names = w.word->Names();
            EXPECT_EQ(QuorBlocksWith(names, "4.1 浸潤線の算定方法"), 1) << standard << " " << k1;
            EXPECT_TRUE(MissingQuorBlocks({names.begin(), names.end()}).empty());
        }
    }
}

TEST(WaterZoneSlopeSheet, FillDamStandardAndDetailedSection) {
    // Standard 2: its own heading and flow blocks; the drawdown row 5 names its figure 5.
    SlopeCase k(2);
    k.c.m_PrmResult.m_Reference.m_nTerrainModel = CPrmReference::MODEL_DETAIL;
    for (int i = 0; i < 4; ++i) {
        k.c.m_PrmSection.m_KeyPoints.AddNew(i, 1.0);
        k.c.m_PrmSection.m_ZonePoints.AddNew(10.0 + i, 2.0 * i);
    }
    k.StartPaper();
    k.c.WaterZoneSlopePrint(0);
    k.c.WaterZoneSlopePrint(5);
    k.CheckPaper();
    const Blocks b = k.Paper();
    EXPECT_EQ(Blocks(b.begin(), b.begin() + 6),
              (Blocks{B(kDet, 3), L"|", B(kFill, 1), B(kSlo, 15), B(kSlo, 10), L"|"}));
    EXPECT_TRUE(Contains(b, {B(kSlo, 2), B(kFill, 2), B(kSlo, 1)}));
    EXPECT_TRUE(Contains(b, {L"|", B(kSlo, 8), B(kSlo, 1), B(kSlo, 9), B(kSlo, 5)}));
    const auto head = k.Shown(kDet, 3);
    EXPECT_EQ(head.at(10), L"10.000");  // a
    EXPECT_EQ(head.at(17), L"6.000");   // d y
    const std::wstring dump = k.engine.Dump();
    EXPECT_NE(dump.find(L"figure: 浸潤線_0"), std::wstring::npos);
    EXPECT_NE(dump.find(L"figure: 浸潤線_5"), std::wstring::npos);
    // Simple model of standard 2 and its Word twin.
    SlopeCase s(2);
    s.StartPaper();
    s.c.WaterZoneSlopePrint(0);
    EXPECT_EQ(s.Paper()[0], B(kFill, 0));
    SlopeCase w(2);
    w.c.m_PrmResult.m_Reference.m_nTerrainModel = CPrmReference::MODEL_DETAIL;
    w.c.m_PrmSection.m_ZonePoints.AddNew(3.0, 4.0);
    w.StartWord();
    w.c.WaterZoneSlopeWord(0);
    const Blocks names = w.word->Names();
    EXPECT_EQ(Blocks(names.begin(), names.begin() + 5),
              (Blocks{L"Ｑｕｏｒ＿５任意形状", L"ＳｅｔＲｅｔｕｒｎ", L"Ｑｕｏｒ＿５＿Ｐａｔ０Ｇ＿Ｆｉｌｌ",
                      L"Ｑｕｏｒ＿５＿Ｐａｔ２", L"Ｑｕｏｒ＿５＿Ｐａｔ３"}));
    EXPECT_TRUE(Contains(names, {L"Ｑｕｏｒ＿５＿２＿Ｆｉｌｌ", L"Ｑｕｏｒ＿ＳＨＩＮＴＯ＿Ｐ０",
                                 L"ＳｅｔＲｅｔｕｒｎ", L"Ｑｕｏｒ＿５＿３"}));
    EXPECT_EQ(w.word->blocks[0].fields.at(L"ａＸ"), L"3.000");
    EXPECT_EQ(w.word->blocks[0].fields.at(L"ｄＹ"), L"");
}

TEST(WaterZoneSlopeSheet, WordDrawdownAndEnteredLines) {
    // The drawdown page brings the only page break before it, after the heading too.
    SlopeCase k;
    k.c.m_bChapterPrinted = true;
    k.StartWord();
    k.c.WaterZoneSlopeWord(3);
    EXPECT_EQ(k.word->Names(),
              Join({{L"ＳｅｔＲｅｔｕｒｎ", L"Ｑｕｏｒ＿５＿Ｐａｔ０Ｓ", L"Ｑｕｏｒ＿５＿Ｐａｔ２",
                     L"Ｑｕｏｒ＿基準＿Ｈ２７", L"Ｑｕｏｒ＿５＿Ｐａｔ３", L"ＳｅｔＲｅｔｕｒｎ",
                     L"Ｑｕｏｒ＿５＿４", L"Ｑｕｏｒ＿ＳＨＩＮＴＯ＿Ｐ３", L"Ｑｕｏｒ＿５＿４＿１",
                     L"Ｑｕｏｒ＿５＿３＿１"},
                    Repeat(L"Ｑｕｏｒ＿５＿３＿１＿２", 10)}));
    // A constructed mode whose record holds none of the tested values is an entered line.
    k.word->blocks.clear();
    k.Row(2)->m_Print.InitPoint();
    k.c.WaterZoneSlopeWord(2);
    const Blocks names = k.word->Names();
    EXPECT_EQ(Blocks(names.begin(), names.begin() + 5),
              (Blocks{L"ＳｅｔＲｅｔｕｒｎ", L"Ｑｕｏｒ＿３＿５", L"Ｑｕｏｒ＿ＳＨＩＮＴＯ＿Ｐ２",
                      L"Ｇｙｏｋａｎ＿２", L"Ｑｕｏｒ＿５＿３＿１"}));
    // Paper: the drawdown page follows the page step's break.
    SlopeCase p;
    p.c.m_bSeepageHeadPending = false;
    p.StartPaper();
    p.c.WaterZoneSlopePrint(1);
    p.c.WaterZoneSlopePrint(3);
    EXPECT_TRUE(Contains(p.Paper(), {B(kSlo, 7), L"|", B(kSlo, 8), B(kSlo, 1), B(kSlo, 9), B(kSlo, 5)}));
}

TEST(WaterZoneSlopeSheet, ConstructionListsByFortyEightRows) {
    // Paper: 47 points in one column; 48 start two columns with one right row and end at the
    // page end with one closing block.
    for (int n : {47, 48}) {
        SlopeCase k;
        k.Line(1, n);
        k.c.m_bSeepageHeadPending = false;
        k.StartPaper();
        k.c.WaterZoneSlopePrint(1);
        k.CheckPaper();
        const Blocks b = k.Paper();
        const auto list = std::find(b.begin(), b.end(), B(kSlo, 4));
        ASSERT_NE(list, b.end());
        const Blocks expected = n == 47
                                    ? Join({{B(kSlo, 4), B(kSlo, 5)}, Repeat(B(kSlo, 6), 47), {B(kSlo, 7)}})
                                    : Join({{B(kSlo, 4), B(kSlo, 11), B(kSlo, 12), B(kSlo, 13)},
                                            Repeat(B(kSlo, 6), 46),
                                            {B(kSlo, 7)}});
        EXPECT_EQ(Blocks(list, b.end()), expected) << n;
    }
}

// The inclined zone in the section of the seepage tests: from its foot (12, 0) to (30, 9) and
// back down 1:1.5 to (18, 0), Bd = 6.
void SetZone(SoakSection& s) {
    s.dam.m_nType = CPrmDam::TYPE_SLOPE;
    CDPoly& z = s.dam.m_Line[CPrmDam::LINE_ZONE];
    for (const auto& p :
         {CDPoint(30, 9), CDPoint(31.5, 9), CDPoint(18, 0), CDPoint(16, -1), CDPoint(12, 0), CDPoint(30, 9)})
        z.AddNew(p.x, p.y);
    s.dam.m_Zone.Bd2 = 6.0;
}

TEST(WaterZoneSlopeSheet, BuiltZoneAndHomogeneousBodyLeaveTheCaseAsItWas) {
    const SoakRounding off(0);
    // The zone by hand: H1 = 8, B1 = Bd = 6, θ1 = atan(1/2) = 26.57°, θ2 = atan(1/1.5) = 33.69°,
    // EF by the perpendicular through (18, 0): c = √7.3125 = 2.704.
    SoakSection steep(2.0);
    SetZone(steep);
    BuiltCase zoned(steep, 1e-6, 1e-4);
    const std::vector<uint8_t> before = zoned.Stored();
    zoned.PrintAll(&CCase::WaterZoneSlopePrint, &CCase::WaterZoneSlopeWord);
    EXPECT_TRUE(zoned.Stored() == before) << "printing changed the case";
    const auto zone = zoned.Shown(kSlo, 2);
    EXPECT_EQ(zone.at(130), L"8.000");
    EXPECT_EQ(zone.at(131), L"6.000");
    EXPECT_EQ(zone.at(133), L"2.704");
    EXPECT_EQ(zone.at(134), L"26.57");
    EXPECT_EQ(zone.at(135), L"33.69");
    EXPECT_EQ(zoned.Fields(L"Ｑｕｏｒ＿５＿１").at(L"ｃ"), L"2.704");
    // k2 / k1 = 5 on the section with the face 1:0.5 (toe (39, 0)): the homogeneous line of k1,
    // l1 = 16, l2 = 13, d = 17.8, h = 8, y0 = √(d² + h²) − d = 1.715, α = atan 2 = 63.43°.
    SoakSection flat(0.5);
    SetZone(flat);
    BuiltCase uniform(flat, 2e-5, 1e-4);
    const std::vector<uint8_t> kept = uniform.Stored();
    uniform.PrintAll(&CCase::WaterZoneSlopePrint, &CCase::WaterZoneSlopeWord);
    EXPECT_TRUE(uniform.Stored() == kept) << "printing changed the case";
    EXPECT_EQ(uniform.c.m_PrmCalc.GetSoakLine(0, 2)->GetSize(), 0);
    const auto first = uniform.Shown(kUni, 3);
    EXPECT_EQ(first.at(201), L"17.800");
    EXPECT_EQ(first.at(203), L"13.000");
    EXPECT_EQ(uniform.Shown(kUni, 4).at(214), L"63.43");
    EXPECT_EQ(uniform.Shown(kUni, 4).at(215), L"1.715");
    EXPECT_EQ(uniform.Fields(L"Ｑｕｏｒ＿４＿２＿１").at(L"ｙ０"), L"1.715");
}

TEST(WaterZoneSlopeSheet, FlatFaceOfTheHomogeneousBodyBySmallAngles) {
    const SoakRounding off(0);
    // k2 / k1 = 5 on the section with the face 1:2 (toe (54, 0)): α = atan 0.5 = 26.57° < 30,
    // l1 = 16, l2 = 28, d = 32.8, h = 8, sin α = 1/√5, cos α = 2/√5. Standard 0:
    // a = d/cos α − √(d²/cos²α − h²/sin²α) = 4.659; standard 1 (its own blocks):
    // a = √(d² + h²) − √(d² − h² cot²α) = 5.129.
    struct Case {
        int standard, row;
        std::wstring angleBlock, a;
    };
    const Case cases[] = {{0, 1, B(kUni, 5), L"4.659"},
                          {1, 0, B(L"4_浸潤線計算書_防災調節池.gfm", 3), L"5.129"}};
    for (const Case& t : cases) {
        SoakSection section(2.0, t.standard);
        SetZone(section);
        BuiltCase k(section, 2e-5, 1e-4);
        k.StartPaper();
        k.c.WaterZoneSlopePrint(t.row);
        k.CheckPaper();
        EXPECT_TRUE(Contains(k.Paper(), {B(kUni, 3), t.angleBlock, B(kCom, 2), B(kSlo, 1)})) << t.standard;
        const auto first = k.Shown(kUni, 3);
        EXPECT_EQ(first.at(201), L"32.800");
        EXPECT_EQ(first.at(203), L"28.000");
        const std::wstring form = t.standard == 1 ? L"4_浸潤線計算書_防災調節池.gfm" : kUni;
        const auto angle = k.Shown(form, t.standard == 1 ? 3 : 5);
        EXPECT_EQ(angle.at(214), L"26.57");
        EXPECT_EQ(angle.at(217), t.a) << t.standard;
    }
}

TEST(WaterZoneSlopeSheet, EveryWordBlockIsInTheTemplate) {
    std::set<std::wstring> names;
    for (int standard : {0, 1, 2}) {
        for (int model : {0, 1}) {
            for (double k1 : {1e-6, 5e-5}) {
                SlopeCase k(standard);
                k.c.m_PrmResult.m_Reference.m_nTerrainModel = model;
                k.c.m_PrmResult.m_Soil.m_dK1 = k1;
                k.Row(0)->m_nAutoLine = 0;
                k.StartWord();
                for (int p = 0; p < CPrmCalc::GetPatternCount(standard); ++p)
                    k.c.WaterZoneSlopeWord(p);
                const Blocks run = k.word->Names();
                names.insert(run.begin(), run.end());
            }
        }
    }
    EXPECT_EQ(MissingQuorBlocks(names), std::vector<std::wstring>{});
    EXPECT_EQ(names.count(L"Ｑｕｏｒ＿５＿２＿Ｆｉｌｌ"), 1u);
    // The homogeneous treatment goes on under the zoned sheet's heading.
    EXPECT_EQ(names.count(L"Ｑｕｏｒ＿４＿１＿ＢＡＳＩＮ＿本文"), 1u);
}

}  // namespace ccasewaterzoneslopechaptertest
