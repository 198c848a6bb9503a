// The bentonite-sheet chapter: the order of its pages by the sheet-end treatment, the uplift
// verdict and the branches of the artificial-blanket page.
#include <gtest/gtest.h>

#include <string>

#include "tests/core/reports/ChapterTestSupport.h"

namespace ccasebentonitechaptertest {

using chapter_test::Blocks;

// Names a block of the second bentonite form by its id.
std::wstring B2(const wchar_t* id) {
    return std::wstring(L"8_ベントナイトシートの検討2.gfm#") + id;
}

// Each test starts from a sheet body, the only type this chapter prints for; the end of the first
// test switches it away.
struct Bentonite : chapter_test::ChapterTest {
    void SetUp() override {
        ChapterTest::SetUp();
        c.m_PrmSection.m_Dam.m_nType = CPrmDam::TYPE_SHEET;
    }
    // The uplift verdict reads check 0 of pattern 3.
    tagSHEETCHECK& Uplift() { return c.m_PrmResult.m_Calc.m_Pattern0[3].m_Check[0]; }
    // Check 0 of whichever pattern m_nCheckPattern selects, so that field must be set before this
    // is called.
    tagSHEETCHECK& Blanket() {
        return c.m_PrmResult.m_Calc.m_Pattern0[c.m_PrmResult.m_Calc.m_nCheckPattern].m_Check[0];
    }
    // Sets the sheet-end treatment, clears the chapter flag and returns the paper blocks of one
    // print.
    Blocks Paper(int treatment) {
        c.m_PrmCalc.m_nNeireCheck = treatment;
        c.m_bChapterPrinted = false;
        BeginPaper();
        c.BentonitePrint();
        return EndPaper();
    }
    // Does the same for Word, returning the recorded block names.
    Blocks Word(int treatment) {
        c.m_PrmCalc.m_nNeireCheck = treatment;
        c.m_bChapterPrinted = false;
        CRecordingWord& w = BeginWord();
        c.BentoniteWord();
        return WordNames(w);
    }
    // The case's Word writer seen as the recorder, used to read the fields of the last Word pass.
    CRecordingWord& Recording() { return *static_cast<CRecordingWord*>(c.GetWord()); }
};

// The blocks that every treatment prints, in this order; "|" marks a page break.
const Blocks kPaperChecks = {B2(L"0"),        L"Gyokan.gfm#1", L"Others.gfm#2", B2(L"1"), L"|",
                             L"Gyokan.gfm#0", L"Others.gfm#2", B2(L"2"),        B2(L"3"), L"|",
                             L"Gyokan.gfm#0", B2(L"12"),       B2(L"4"),        L"|",     B2(L"5"),
                             B2(L"6")};
// The Word counterpart: each "|" above becomes ＳｅｔＲｅｔｕｒｎ. Of the Gyokan and Others heads, only the
// first "Gyokan.gfm#1" has a Word block, "Ｇｙｏｋａｎ＿２".
const Blocks kWordChecks = {L"Ｂｅｎｔｏｎｉｔｅ＿２＿０", L"Ｇｙｏｋａｎ＿２",
                            L"Ｂｅｎｔｏｎｉｔｅ＿２＿１", L"ＳｅｔＲｅｔｕｒｎ",
                            L"Ｂｅｎｔｏｎｉｔｅ＿２＿２", L"Ｂｅｎｔｏｎｉｔｅ＿２＿３",
                            L"ＳｅｔＲｅｔｕｒｎ",         L"Ｂｅｎｔｏｎｉｔｅ＿２＿１２",
                            L"Ｂｅｎｔｏｎｉｔｅ＿２＿４", L"ＳｅｔＲｅｔｕｒｎ",
                            L"Ｂｅｎｔｏｎｉｔｅ＿２＿５", L"Ｂｅｎｔｏｎｉｔｅ＿２＿６"};

// Returns a with b appended, where a is taken by value.
Blocks Plus(Blocks a, const Blocks& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(Bentonite, TheSheetEndTreatmentChoosesTheOpeningAndTheBlanketPage) {
    // Treatment 0 prints the common pages with its own sentence in slot 167.
    EXPECT_EQ(Paper(0), kPaperChecks);
    EXPECT_EQ(SlotText(B2(L"0"), 0, 167), L"なお本堤体では、根入れ照査を省略する。");
    // The two placements of Others.gfm#2 carry different titles in slot 92.
    EXPECT_EQ(SlotText(L"Others.gfm#2", 0, 92), L"上流側覆土の円形すべり面スライス法による安定計算");
    EXPECT_EQ(SlotText(L"Others.gfm#2", 1, 92), L"上流側覆土の遮水シート面に沿った安定計算");
    // Treatments 2 and 3 print the same pages with another opening sentence.
    for (int t : {2, 3}) {
        EXPECT_EQ(Paper(t), kPaperChecks);
        EXPECT_EQ(SlotText(B2(L"0"), 0, 167),
                  L"なお本堤体では不透水性地盤にシートを挿入するため、根入れ照査は行わない。");
        EXPECT_EQ(Word(t), kWordChecks);
    }
    EXPECT_EQ(Word(0), kWordChecks);
    // The Word opening carries treatment 0's sentence in field 根入れ照査.
    EXPECT_EQ(Recording().blocks[0].fields.at(L"根入れ照査"), L"なお本堤体では、根入れ照査を省略する。");

    // Treatment 1: an empty opening and the blanket page; no check values: no solution for x.
    EXPECT_EQ(Paper(1), Plus(kPaperChecks, {L"|", B2(L"7"), B2(L"9"), B2(L"10"), B2(L"14")}));
    EXPECT_EQ(SlotText(B2(L"0"), 0, 167), L"");
    // Slot 189 holds the blanket length, which the last test shows as 4.567; without a solution it
    // reads "-".
    EXPECT_EQ(SlotText(B2(L"14"), 0, 189), L"-");
    EXPECT_EQ(SlotText(B2(L"9"), 0, 203),
              L"人工ブランケットの必要長さ x は以下の式で求めるが、解なしのため長さ照査できない。");
    EXPECT_EQ(Word(1), Plus(kWordChecks, {L"ＳｅｔＲｅｔｕｒｎ", L"Ｂｅｎｔｏｎｉｔｅ＿２＿７",
                                          L"Ｂｅｎｔｏｎｉｔｅ＿２＿９", L"Ｂｅｎｔｏｎｉｔｅ＿２＿１０",
                                          L"Ｂｅｎｔｏｎｉｔｅ＿２＿１４"}));

    // Not a sheet body: nothing, not even a page break.
    c.m_PrmSection.m_Dam.m_nType = CPrmDam::TYPE_UNIFORM;
    // Even with the chapter flag set, a non-sheet body yields neither blocks nor a page break.
    c.m_bChapterPrinted = true;
    BeginPaper();
    c.BentonitePrint();
    EXPECT_TRUE(EndPaper().empty());
    EXPECT_TRUE(Word(1).empty());
}

TEST_F(Bentonite, SurchargeLoadsAddTheLoadParagraphOfTheMethod) {
    // Load 3 in use adds the method's load paragraph after the first page break; in Word its block
    // follows the first ＳｅｔＲｅｔｕｒｎ.
    c.m_PrmResult.m_Load.m_Load[3].use = 1;
    const Blocks b = Paper(0);
    const Blocks head(b.begin(), b.begin() + 7);
    EXPECT_EQ(head, (Blocks{B2(L"0"), L"Gyokan.gfm#1", L"Others.gfm#2", B2(L"1"), L"|", L"Gyokan.gfm#0",
                            L"3_安定計算手法.gfm#1"}));
    const Blocks w = Word(0);
    EXPECT_EQ(w[3], L"ＳｅｔＲｅｔｕｒｎ");
    EXPECT_EQ(w[4], L"Ｑｕｏｒ＿ｃａｌｃｍｅｔｈｏｄ＿１＿１");
}

TEST_F(Bentonite, TheUpliftVerdictComparesTheThicknessAsStored) {
    double* v = Uplift().m_dValue;
    c.m_PrmResult.m_Calc.m_dUpliftFs = 1.2;
    c.m_PrmResult.m_Calc.m_dGammaW = 9.81;
    v[tagSHEETCHECK::UPLIFT_DH] = 2.0;
    v[tagSHEETCHECK::UPLIFT_P] = 19.62;
    v[tagSHEETCHECK::GAMMA_T] = 18.5;
    v[tagSHEETCHECK::REQUIRED_THICKNESS] = 1.273;  // 1.2 × 19.62 / 18.5, up to the mm
    // Equal to the required thickness, so the sign is "≧" and the verdict is satisfied.
    v[tagSHEETCHECK::COVER_THICKNESS] = 1.273;
    Paper(0);
    EXPECT_EQ(SlotText(B2(L"5"), 0, 170), L"1.200");
    EXPECT_EQ(SlotText(B2(L"5"), 0, 172), L"19.620");
    EXPECT_EQ(SlotText(B2(L"5"), 0, 175), L"18.50");
    EXPECT_EQ(SlotText(B2(L"6"), 0, 178), L"≧");
    EXPECT_EQ(SlotText(B2(L"6"), 0, 177), L"となり、式を満たす。");
    // 1.2729 still displays as 1.273 but is below the stored 1.273, so the verdict flips to "＜"
    // and not satisfied.
    v[tagSHEETCHECK::COVER_THICKNESS] = 1.2729;
    Word(0);
    const CWordBlockRecord& last = Recording().blocks.back();
    EXPECT_EQ(last.fields.at(L"≧"), L"＜");
    EXPECT_EQ(last.fields.at(L"ＯＫ"), L"となり、式を満たさない。");
    EXPECT_EQ(last.fields.at(L"ｄ"), L"1.273");
    // No required thickness: no sign, the verdict "-", and Fs "-" when it is not set either.
    v[tagSHEETCHECK::REQUIRED_THICKNESS] = UNDEF_VALUE;
    c.m_PrmResult.m_Calc.m_dUpliftFs = UNDEF_VALUE;
    Paper(0);
    EXPECT_EQ(SlotText(B2(L"6"), 0, 178), L"");
    EXPECT_EQ(SlotText(B2(L"6"), 0, 177), L"-");
    EXPECT_EQ(SlotText(B2(L"5"), 0, 170), L"-");
}

TEST_F(Bentonite, TheBlanketPageBranches) {
    CPrmCalc& calc = c.m_PrmResult.m_Calc;
    // Pattern 1 is chosen before Blanket() reads it.
    calc.m_nCheckPattern = 1;
    calc.m_dFoundationK = 1e-3;
    // An unset cover permeability leaves its slot 193 empty.
    calc.m_dCoverK = UNDEF_VALUE;
    calc.m_dAllowLeak = 2.5e-6;
    // Shown both as "0.0064" and, multiplied by 1000, as "6.4".
    c.m_PrmResult.m_Dam.m_Sheet.dVal[1] = 0.0064;
    double* v = Blanket().m_dValue;
    const Blocks tail = {L"|", B2(L"7")};

    // xr not above 0: the sheet is long enough.
    for (double xr : {-3.2, 0.0}) {
        v[tagSHEETCHECK::XR] = xr;
        EXPECT_EQ(Paper(1), Plus(kPaperChecks, Plus(tail, {B2(L"8")})));
    }
    EXPECT_EQ(Word(1), Plus(kWordChecks, {L"ＳｅｔＲｅｔｕｒｎ", L"Ｂｅｎｔｏｎｉｔｅ＿２＿７",
                                          L"Ｂｅｎｔｏｎｉｔｅ＿２＿８"}));

    // A length found, k1 of cover soil and sheet.
    v[tagSHEETCHECK::XR] = 4.5;
    v[tagSHEETCHECK::LAMBDA] = 0.05;
    v[tagSHEETCHECK::BLANKET_X] = 4.567;
    v[tagSHEETCHECK::SHEET_DISTANCE] = 20.0;
    v[tagSHEETCHECK::EMBEDMENT_XN] = 24.567;
    Blanket().m_Point[0] = CDPoint(-5.0, 100.0);
    calc.m_nK1Mean = 1;
    EXPECT_EQ(Paper(1), Plus(kPaperChecks, Plus(tail, {B2(L"9"), B2(L"11"), B2(L"13"), B2(L"14")})));
    EXPECT_EQ(SlotText(B2(L"7"), 0, 184), L"1.000E-5");  // cm/s to m/s
    EXPECT_EQ(SlotText(B2(L"7"), 0, 190), L"2.500E-6");
    EXPECT_EQ(SlotText(B2(L"11"), 0, 193), L"");  // undefined stays empty
    EXPECT_EQ(SlotText(B2(L"11"), 0, 195), L"0.0064");
    EXPECT_EQ(SlotText(B2(L"11"), 0, 196), L"6.4");
    // λ = 0.05 shown in exponent form.
    EXPECT_EQ(SlotText(B2(L"11"), 0, 188), L"5.000E-2");
    EXPECT_EQ(SlotText(B2(L"13"), 0, 201), L"-5.000");
    EXPECT_EQ(SlotText(B2(L"13"), 0, 198), L"24.567");
    EXPECT_EQ(SlotText(B2(L"14"), 0, 189), L"4.567");
    EXPECT_EQ(SlotText(B2(L"9"), 0, 203), L"よって、人工ブランケットの必要長さ x は以下で求められる。");
    EXPECT_EQ(Word(1), Plus(kWordChecks, {L"ＳｅｔＲｅｔｕｒｎ", L"Ｂｅｎｔｏｎｉｔｅ＿２＿７",
                                          L"Ｂｅｎｔｏｎｉｔｅ＿２＿９", L"Ｂｅｎｔｏｎｉｔｅ＿２＿１１",
                                          L"Ｂｅｎｔｏｎｉｔｅ＿２＿１３", L"Ｂｅｎｔｏｎｉｔｅ＿２＿１４"}));
    const CWordBlockRecord& last = Recording().blocks.back();
    // Unlike slot 203 on paper, the Word text has no spaces around x.
    EXPECT_EQ(last.fields.at(L"ＸＮｅｉ説明"), L"よって、人工ブランケットの必要長さxは以下で求められる。");
    EXPECT_EQ(last.fields.at(L"ｔｔ"), last.fields.at(L"ｔ"));
}

}  // namespace ccasebentonitechaptertest
