// The report runs recorded: which chapters run, in which order, for each report kind and the
// slice mode, and which Word template each run opens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/base/HostInterface.h"
#include "core/case/CCase.h"
#include "core/model/CReg.h"
#include "core/reports/ReportFigures.h"
#include "core/reports/ReportRun.h"
#include "platform/CInsAll3.h"
#include "platform/RecordingWord.h"
#include "platform/TextEncoding.h"
#include "tests/platform/DocxTestSupport.h"

namespace reportruntest {

using Trace = std::vector<std::wstring>;

struct ReportRun : ::testing::Test {
    CCase c;
    CReg reg;
    Trace trace;
    CInsAll3 engine;

    void SetUp() override {
        reg.Default();
        c.m_PrmResult.m_Reference.m_nStandard = 0;
        c.m_PrmResult.m_Dam.m_nType = CPrmDam::TYPE_UNIFORM;
        c.m_pReportTrace = &trace;
        c.SetPrintFlag(&reg, 0, 0);
    }
    CRefPrint& Print() { return reg.m_RefPrint; }
    // Every case flag of the standard on.
    void AllCases() {
        for (int& v : Print().m_nCalcCase)
            v = 1;
    }
    Trace RunPaper() {
        trace.clear();
        engine.SetPrintPageNum(false);
        c.SetInsAll(&engine);
        c.StartPrint();
        c.SetInsAll(nullptr);
        return trace;
    }
};

Trace Loop(const std::wstring& name, int patterns) {
    Trace t;
    for (int i = 0; i < patterns; ++i)
        for (int side = 0; side < 2; ++side)
            for (int state = 0; state < 2; ++state)
                t.push_back(name + L"(" + std::to_wstring(side) + L"," + std::to_wstring(state) + L"," +
                            std::to_wstring(i) + L")");
    return t;
}

Trace Join(std::initializer_list<Trace> parts) {
    Trace t;
    for (const Trace& p : parts)
        t.insert(t.end(), p.begin(), p.end());
    return t;
}

TEST_F(ReportRun, TheFullDocumentRunsEveryChosenChapterInItsOrder) {
    Print().m_nReportKind = 3;
    AllCases();
    const Trace front = {L"CoverPrint()", L"AnteiPrint()", L"SoilPrint()", L"BankPrint()",
                         L"GeotextilePrint()"};
    Trace sheets;
    for (int i = 0; i < 5; ++i)
        sheets.push_back(L"WaterUniformPrint(" + std::to_wstring(i) + L")");
    const Trace middle = {L"ShintouryouPrint()", L"BentonitePrint()", L"CalcMethodPrint()",
                          L"EnkoSetteiPrint(0)", L"FsPrint()",        L"TinkaryouPrint()"};
    EXPECT_EQ(RunPaper(), Join({front, sheets, middle, Loop(L"CalcPrint", 5)}));
    EXPECT_TRUE(c.m_bResultHeadPending);
    EXPECT_TRUE(c.m_bSeepageHeadPending);
    EXPECT_TRUE(engine.IsEnded());

    // Every item off: no chapter, no page.
    Print().SetResultReportFlag(0);
    EXPECT_TRUE(RunPaper().empty());
    EXPECT_EQ(engine.GetPageCount(), 0);
}

TEST_F(ReportRun, MeasuresSeepageSheetsAndPatternCountFollowTheCaseAndItsSnapshot) {
    Print().m_nReportKind = 3;
    Print().SetResultReportFlag(0);
    Print().Set(5, 1);  // countermeasures
    Print().Set(6, 1);  // seepage sheets
    Print().Set(7, 1);  // seepage quantity
    Print().Set(12, 1);
    // Improvement without a fill still prints the adopted section.
    c.m_PrmSoilImprove.m_nUse = 1;
    // Standard 1: four patterns; the sheets of the chosen patterns only (either side).
    c.m_PrmResult.m_Reference.m_nStandard = 1;
    c.m_PrmResult.m_Dam.m_nType = CPrmDam::TYPE_SHEET;
    Print().Set(37 + 4 * 1 + 2 * 1 + 1, 1);  // pattern 1, downstream, earthquake
    Print().Set(37 + 4 * 3 + 0 + 0, 1);      // pattern 3, upstream, normal
    EXPECT_EQ(RunPaper(),
              Join({{L"BankPrint()", L"ImprovePrint()", L"SaiyoDanmenPrint()", L"GeotextilePrint()",
                     L"WaterBentonitePrint(1)", L"WaterBentonitePrint(3)", L"ShintouryouPrint()"},
                    Loop(L"CalcPrint", 4)}));

    // Neither fill nor improvement: no adopted section; an unknown body prints no sheet while the
    // later chapters still run.
    c.m_PrmSoilImprove.m_nUse = 0;
    c.m_PrmResult.m_Dam.m_nType = 7;
    Print().Set(12, 0);
    EXPECT_EQ(RunPaper(), (Trace{L"BankPrint()", L"GeotextilePrint()", L"ShintouryouPrint()"}));
    // A fill on one side brings it back.
    c.m_PrmBank.m_Bank[1].m_nUse = 1;
    EXPECT_EQ(RunPaper(),
              (Trace{L"BankPrint()", L"SaiyoDanmenPrint()", L"GeotextilePrint()", L"ShintouryouPrint()"}));
}

TEST_F(ReportRun, SectionsReportAndSimpleReport) {
    Print().m_nReportKind = 0;
    c.m_PrmResult.m_Reference.m_nStandard = 1;
    EXPECT_EQ(RunPaper(), Loop(L"DanmenPrint", 4));
    c.m_PrmResult.m_Reference.m_nStandard = 2;
    EXPECT_EQ(RunPaper(), Loop(L"DanmenPrint", 7));
    c.m_PrmResult.m_Reference.m_nStandard = 5;  // unknown standard: no pattern
    EXPECT_TRUE(RunPaper().empty());

    Print().m_nReportKind = 1;
    EXPECT_EQ(RunPaper(),
              (Trace{L"AnteiKeisanReportPrint()", L"TaisakuReportPrint()", L"CalcListReportPrint()"}));
    c.m_PrmResult.m_Dam.m_nType = CPrmDam::TYPE_SHEET;
    EXPECT_EQ(RunPaper(), (Trace{L"AnteiKeisanReportPrint()", L"TaisakuReportPrint()",
                                 L"CalcListInternalReportPrint()", L"CalcListReportPrint()"}));
    Print().m_nReportKind = 2;
    EXPECT_EQ(RunPaper(), (Trace{L"SimpleReportPrint()"}));
    Print().m_nReportKind = 4;
    EXPECT_TRUE(RunPaper().empty());
}

TEST_F(ReportRun, TheSliceModeIgnoresTheReportKindAndRunsTheTablesInItsOrder) {
    Print().m_nReportKind = 3;
    AllCases();
    Print().m_nSliceDetail = 1;
    EXPECT_TRUE(RunPaper().empty());  // no table flag at 1
    EXPECT_EQ(engine.GetPageCount(), 0);
    for (int i = 81; i <= 89; ++i)
        Print().Set(i, 1);
    EXPECT_EQ(RunPaper(), (Trace{L"OnlySliceTotalPrint()", L"SliceGridPrint()", L"SliceInfoPrint()",
                                 L"SliceLoadPrint()", L"SliceLiquidPrint()"}));
    for (int i = 81; i <= 89; ++i)
        Print().Set(i, 0);
    Print().Set(87, 1);
    Print().Set(84, 2);  // only exactly 1 counts
    EXPECT_EQ(RunPaper(), (Trace{L"SliceGridPrint()"}));
}

TEST_F(ReportRun, PrintFlagChosenCircleAndFailingChapters) {
    c.SetPrintFlag(&reg, 1, 0);
    EXPECT_EQ(c.m_nPrintCircle, -1);
    EXPECT_EQ(c.m_nPrintSide, 1);
    EXPECT_EQ(c.GetPrintCircle(0), nullptr);  // none chosen: no message
    EXPECT_TRUE(c.m_ReportErrors.empty());
    c.SetPrintFlag(&reg, 1, 4);
    EXPECT_EQ(c.m_nPrintCircle, 3);
    // A row the result list does not have: the chapter prints nothing and the run says so.
    EXPECT_EQ(c.GetPrintCircle(2), nullptr);
    ASSERT_EQ(c.m_ReportErrors.size(), 1u);
    EXPECT_NE(c.m_ReportErrors[0].find(L"4 番"), std::wstring::npos);
    EXPECT_EQ(c.GetPrintCircle(9), nullptr);  // a pattern outside the results
    // A chapter that throws stops there; the run goes on.
    bool after = false;
    ReportStep(c, L"SliceInfoPrint", L"", [] { throw std::out_of_range("row"); });
    ReportStep(c, L"SliceLoadPrint", L"", [&after] { after = true; });
    EXPECT_TRUE(after);
    EXPECT_EQ(c.m_ReportErrors.back(), L"「SliceInfoPrint」を出力できませんでした。");
}

// ---- Word ----

CRecordingWord* g_recording = nullptr;

// Hands the calls to the test's recording, which outlives the run.
class ForwardingWord : public T_Word {
public:
    void Close() override { g_recording->Close(); }
    void SetText(const std::wstring& f, const std::wstring& t) override { g_recording->SetText(f, t); }
    void SetTableText(const std::wstring& f, int32_t r, const std::wstring& t) override {
        g_recording->SetTableText(f, r, t);
    }
    void OpenTemplate(const std::wstring& p, bool n) override { g_recording->OpenTemplate(p, n); }
    void OutputBlock(const std::wstring& n) override { g_recording->OutputBlock(n); }
    void SetPicture(const std::wstring& n, std::vector<uint8_t> png) override {
        g_recording->SetPicture(n, std::move(png));
    }
    int32_t SaveDocument(const std::wstring& p) override { return g_recording->SaveDocument(p); }
};

std::unique_ptr<T_Word> MakeForwarding() {
    return std::make_unique<ForwardingWord>();
}
std::unique_ptr<T_Word> MakeNothing() {
    return nullptr;
}

struct MessageHost : IQuorHost {
    std::vector<std::wstring> shown;
    void ShowMessage(const std::wstring& text) override { shown.push_back(text); }
};

struct WordRun : ReportRun {
    CRecordingWord recording;
    docx_test::TempFolder folder;
    // A file the run may write: the recording writes nothing there.
    std::wstring Target() const { return Utf8ToWide((folder.path / "x.docx").string()); }
    void SetUp() override {
        ReportRun::SetUp();
        g_recording = &recording;
        CCase::SetWordFactory(&MakeForwarding);
    }
    void TearDown() override {
        CCase::SetWordFactory(nullptr);
        g_recording = nullptr;
    }
    // The templates opened (file names) of one run.
    std::vector<std::wstring> Templates() {
        recording = CRecordingWord();
        trace.clear();
        EXPECT_EQ(c.StartWord(Target(), L"/forms/"), 1);
        std::vector<std::wstring> names;
        for (const std::wstring& t : recording.templates)
            names.push_back(t.substr(7));
        EXPECT_EQ(recording.Names().back(), L"Ｅｎｄ");
        EXPECT_EQ(recording.saved, std::vector<std::wstring>{Target()});
        EXPECT_EQ(recording.closed, 1);
        return names;
    }
};

TEST_F(WordRun, EachKindOpensItsTemplateAndRunsTheChaptersOfPaper) {
    using Names = std::vector<std::wstring>;
    const Names none;
    Print().m_nReportKind = 0;
    EXPECT_EQ(Templates(), Names{L"Danmen.docx"});
    EXPECT_EQ(trace, Join({{L"OpenTemplate(Danmen.docx)"}, Loop(L"DanmenWord", 5)}));
    Print().m_nReportKind = 1;
    EXPECT_EQ(Templates(), Names{L"Report.docx"});
    Print().m_nReportKind = 2;
    EXPECT_EQ(Templates(), Names{L"SimpleReport.docx"});
    EXPECT_EQ(trace, (Trace{L"OpenTemplate(SimpleReport.docx)", L"SimpleReportWord()"}));
    Print().m_nReportKind = 3;
    AllCases();
    EXPECT_EQ(Templates(), Names{L"Quor.docx"});
    EXPECT_EQ(trace[1], L"CoverWord()");
    EXPECT_EQ(trace[6], L"RemakeWaterBitmap()");  // before the sheets
    EXPECT_EQ(trace[7], L"WaterUniformWord(0)");
    EXPECT_EQ(trace.back(), L"CalcWord(1,1,4)");
    Print().m_nReportKind = 9;
    EXPECT_EQ(Templates(), none);

    // Slice mode: only a summary table → SliceTotalOnly; with another table → Slice, opened once.
    Print().m_nSliceDetail = 1;
    EXPECT_EQ(Templates(), none);  // nothing chosen: no template, still Ｅｎｄ and saved
    Print().Set(82, 1);
    EXPECT_EQ(Templates(), Names{L"SliceTotalOnly.docx"});
    EXPECT_EQ(trace.back(), L"OnlySliceTotalWord(1)");
    Print().Set(86, 1);
    EXPECT_EQ(Templates(), Names{L"Slice.docx"});
    EXPECT_EQ(trace, (Trace{L"OpenTemplate(Slice.docx)", L"OnlySliceTotalWord()", L"SliceGridWord()"}));
}

TEST_F(WordRun, PicturesAreHandedOverOnceAndFreedAtTheEnd) {
    Print().m_nReportKind = 3;
    Print().SetResultReportFlag(0);
    for (auto& f : c.m_Figures)
        f = {1, 2, 3};
    // Without the seepage sheets the seepage pictures are never handed over, and freed.
    Templates();
    for (const CWordBlockRecord& b : recording.blocks)
        EXPECT_TRUE(b.pictures.empty());
    for (const auto& f : c.m_Figures)
        EXPECT_TRUE(f.empty());
    // With them, all seven go under their names; the slots are empty afterwards.
    for (auto& f : c.m_Figures)
        f = {1, 2, 3};
    Print().Set(6, 1);
    Templates();
    const CWordBlockRecord& end = recording.blocks.back();
    ASSERT_EQ(end.pictures.size(), 7u);
    EXPECT_EQ(end.pictures.at(L"浸潤線図_Line0"), 3u);
    EXPECT_EQ(end.pictures.at(L"浸潤線図_Line6"), 3u);
    for (const auto& f : c.m_Figures)
        EXPECT_TRUE(f.empty());
}

TEST_F(WordRun, AComponentThatCannotStartSaysSoAndKeepsThePictures) {
    MessageHost host;
    SetQuorHost(&host);
    CCase::SetWordFactory(&MakeNothing);
    c.m_Figures[FIGURE_SLOT_SECTION] = {9};
    EXPECT_EQ(c.StartWord(Target(), L"/forms/"), 0);
    SetQuorHost(nullptr);
    EXPECT_EQ(host.shown, std::vector<std::wstring>{L"Word出力モジュールが起動できません"});
    EXPECT_EQ(c.m_Figures[FIGURE_SLOT_SECTION].size(), 1u);
    EXPECT_EQ(c.GetWord(), nullptr);
    // A failed save: 0, and the component is closed and the pictures freed as after success.
    CCase::SetWordFactory(&MakeForwarding);
    recording.saveResult = 0;
    EXPECT_EQ(c.StartWord(Target(), L"/forms/"), 0);
    EXPECT_EQ(recording.closed, 1);
    EXPECT_TRUE(c.m_Figures[FIGURE_SLOT_SECTION].empty());
}

}  // namespace reportruntest
