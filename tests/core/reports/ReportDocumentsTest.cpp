// The report and the simple report as whole documents: every chapter on the shipped forms without
// a missing block or a page the engine had to break, and the Word files written through the
// shipped templates without a missing block.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/model/CReg.h"
#include "core/reports/ReportFigures.h"
#include "platform/DocxWriter.h"
#include "tests/core/reports/ChapterTestSupport.h"
#include "tests/core/reports/ReportChapterFixture.h"
#include "tests/core/reports/ReportSamples.h"
#include "tests/platform/DocxTestSupport.h"

namespace reportdocumentstest {

std::vector<std::wstring> g_writerErrors;

// The .docx writer, keeping its messages past the end of the run.
class KeepingWriter : public T_Word {
public:
    ~KeepingWriter() override { g_writerErrors = m_writer.GetErrors(); }
    void Close() override { m_writer.Close(); }
    void SetText(const std::wstring& f, const std::wstring& t) override { m_writer.SetText(f, t); }
    void SetTableText(const std::wstring& f, int32_t r, const std::wstring& t) override {
        m_writer.SetTableText(f, r, t);
    }
    void OpenTemplate(const std::wstring& p, bool n) override { m_writer.OpenTemplate(p, n); }
    void OutputBlock(const std::wstring& n) override { m_writer.OutputBlock(n); }
    void SetPicture(const std::wstring& n, std::vector<uint8_t> png) override {
        m_writer.SetPicture(n, std::move(png));
    }
    int32_t SaveDocument(const std::wstring& p) override { return m_writer.SaveDocument(p); }

private:
    CDocxWriter m_writer;
};

std::unique_ptr<T_Word> MakeKeeping() {
    return std::make_unique<KeepingWriter>();
}

struct ReportDocuments : ReportChapterFixture {
    CReg reg;
    std::vector<std::unique_ptr<CRepPoint>> circles;
    CPrmResult& r() { return c.m_PrmResult; }

    // A sheet body of the reservoir standard with results on every slope and the cover soil,
    // strata of a detailed section, a fill, an improvement region and geotextile sheets.
    void SetUp() override {
        reg.Default();
        c.m_PrmJobsite.m_strSite = L"A&B 地区 <1>";
        r().m_Reference.m_nStandard = 0;
        r().m_Dam.m_nType = CPrmDam::TYPE_SHEET;
        r().m_Dam.m_Line[CPrmDam::LINE_SHEET].AddNew(0.0, 0.0);
        r().m_Dam.m_Line[CPrmDam::LINE_SHEET].AddNew(10.0, 5.0);
        c.m_PrmReference.m_nTerrainModel = CPrmReference::MODEL_DETAIL;
        r().m_Reference.m_nTerrainModel = CPrmReference::MODEL_DETAIL;
        for (int i = 0; i < 12; ++i) {
            CSpBlock block;
            block.m_prop.m_name = L"層" + std::to_wstring(i);
            block.m_prop.m_cDash = 5.0 + i;
            block.m_prop.m_liquefy = i % 2;
            block.m_prop.m_rl = 0.3;
            c.m_PrmSection.m_DrawTikei.m_blocks.AddBlock(&block);
        }
        for (int j = 0; j < 5; ++j) {
            r().m_Calc.GetPattern(0, j)->Init();
            r().m_Calc.GetPattern(0, j)->m_dWaterLevel = 100.0 + j;
            for (int s = 0; s < 2; ++s)
                for (int set = 0; set < 3; ++set)
                    Circle(set, j, s);
        }
        c.m_PrmBank.m_Bank[0].m_nUse = 1;
        CResultBank fill;
        fill.m_dArea = 12.0;
        c.m_ResultBank[0].Add(&fill);
        c.m_ResultBank[0].m_nSelect = 0;
        report_samples::AddImprovementAndGeotextile(c);
        for (auto& figure : c.m_Figures)
            figure = docx_test::MakePng(4, 3);
    }
    void Circle(int set, int p, int s) {
        circles.push_back(std::make_unique<CRepPoint>());
        CRepPoint* circle = circles.back().get();
        circle->centre = CDPoint(5.0, 20.0, 0);
        circle->radius[p] = 12.0;
        circle->values[CRepPoint::VALUE_FS][p][s] = 1.3;
        circle->values[CRepPoint::VALUE_R][p][s] = 130.0;
        circle->values[CRepPoint::VALUE_T][p][s] = 100.0;
        r().GetRepMesh(set)->SetSelect(p, s, circle);
        r().m_StraightResult.values[CRepPoint::VALUE_FS][p][s] = 1.4;
    }
};

TEST_F(ReportDocuments, TheReportLaysOutOnTheShippedForms) {
    StartPaper();
    c.AnteiKeisanReportPrint();
    c.TaisakuReportPrint();
    c.CalcListInternalReportPrint();
    c.CalcListReportPrint();
    EndPaper();
    ExpectCleanLayout();
    EXPECT_GE(engine.GetPageCount(), 8);
}

TEST_F(ReportDocuments, WordFilesUseOnlyBlocksOfTheirTemplates) {
    docx_test::TempFolder folder;
    ASSERT_FALSE(folder.path.empty());
    const std::filesystem::path sources = std::filesystem::path(QUOR_FORMS_DIR) / "word";
    for (const char* name : {"Report", "SimpleReport"}) {
        std::string bytes, error;
        ASSERT_TRUE(
            AssembleDocxTemplate((sources / name).string(), (sources / "styles.xml").string(), bytes, &error))
            << error;
        std::ofstream((folder.path / (std::string(name) + ".docx")).string(), std::ios::binary) << bytes;
    }
    CCase::SetWordFactory(&MakeKeeping);
    c.SetPrintFlag(&reg, 0, 0);
    for (int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        reg.m_RefPrint.m_nReportKind = kind;
        for (auto& figure : c.m_Figures)
            figure = docx_test::MakePng(4, 3);
        const std::filesystem::path out = folder.path / ("report" + std::to_string(kind) + ".docx");
        EXPECT_NE(c.StartWord(Utf8ToWide(out.string()), Utf8ToWide(folder.path.string() + "/")), 0);
        for (const std::wstring& e : g_writerErrors)
            ADD_FAILURE() << WideToUtf8(e);
        for (const std::wstring& e : c.m_ReportErrors)
            ADD_FAILURE() << WideToUtf8(e);
        EXPECT_TRUE(std::filesystem::exists(out));
    }
    CCase::SetWordFactory(nullptr);
}

// The paragraphs of a written .docx, table cells included, in document order.
std::vector<std::string> DocxParagraphs(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    pugi::xml_document doc;
    EXPECT_TRUE(docx_test::Unzip(bytes).Parse("word/document.xml", doc));
    return docx_test::BodyTexts(doc);
}

// The sheet body's slope table follows the cover soil's on the same page without a heading of its
// own; its verdict, here a failure, stands above it in Word as on paper.
TEST_F(ReportDocuments, TheSheetBodyKeepsTheSlopeVerdictInWord) {
    circles[6]->values[CRepPoint::VALUE_FS][1][0] = 0.855;  // upstream, 常時満水位, normal
    r().GetRepMesh(CPrmResult::SET_UPPER)->SetSelect(1, 0, circles[6].get());
    const std::string passed = "判定：全てのケースで計画安全率を上回る。";
    const std::string failed = "判定：常時満水位において計画安全率を下回る。";

    StartPaper();
    c.CalcListInternalReportPrint();
    c.CalcListReportPrint();
    EndPaper();
    std::vector<std::string> paper;
    for (const std::wstring& line : chapter_test::PageLines(engine))
        if (line.rfind(L"判定： ", 0) == 0) paper.push_back(WideToUtf8(L"判定：" + line.substr(4)));
    ASSERT_EQ(paper.size(), 2u);
    EXPECT_EQ(paper[0].rfind(passed, 0), 0u) << paper[0];
    EXPECT_EQ(paper[1], failed);

    docx_test::TempFolder folder;
    ASSERT_FALSE(folder.path.empty());
    const std::filesystem::path sources = std::filesystem::path(QUOR_FORMS_DIR) / "word";
    std::string bytes, error;
    ASSERT_TRUE(
        AssembleDocxTemplate((sources / "Report").string(), (sources / "styles.xml").string(), bytes, &error))
        << error;
    std::ofstream((folder.path / "Report.docx").string(), std::ios::binary) << bytes;
    CCase::SetWordFactory(&MakeKeeping);
    c.SetPrintFlag(&reg, 0, 0);
    reg.m_RefPrint.m_nReportKind = 1;
    const std::filesystem::path out = folder.path / "report.docx";
    EXPECT_NE(c.StartWord(Utf8ToWide(out.string()), Utf8ToWide(folder.path.string() + "/")), 0);
    CCase::SetWordFactory(nullptr);
    std::vector<std::string> texts = DocxParagraphs(out);
    std::vector<size_t> verdicts;
    for (size_t i = 0; i < texts.size(); ++i)
        if (texts[i].rfind("判定：", 0) == 0) {
            // The verdict stands at its tab stop after the label, as on paper.
            if (texts[i].compare(std::strlen("判定："), 1, "\t") == 0)
                texts[i].erase(std::strlen("判定："), 1);
            verdicts.push_back(i);
        }
    ASSERT_EQ(verdicts.size(), 2u);
    EXPECT_EQ(texts[verdicts[0]].rfind(passed, 0), 0u) << texts[verdicts[0]];
    EXPECT_EQ(texts[verdicts[1]], failed);
    // The slope table's header comes right after it, then its rows with the failing one.
    ASSERT_GT(texts.size(), verdicts[1] + 1);
    EXPECT_EQ(texts[verdicts[1] + 1], "検討ケース");
    EXPECT_NE(std::find(texts.begin() + static_cast<std::ptrdiff_t>(verdicts[1]), texts.end(), "OUT"),
              texts.end());
}

}  // namespace reportdocumentstest
