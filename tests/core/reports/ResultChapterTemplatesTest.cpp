// Every block the result chapters write to Word is in the template they write into: the templates
// are assembled from their sources and the blocks of recorded runs are appended to them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/Archive.h"
#include "platform/DocxWriter.h"
#include "platform/TextEncoding.h"
#include "tests/core/reports/ResultChapterFixture.h"
#include "tests/platform/DocxTestSupport.h"

namespace resultchaptertemplatestest {

using Names = std::set<std::wstring>;

// The messages of appending the blocks to the template assembled from PrnFiles/word/<name>.
std::vector<std::wstring> MissingBlocks(const std::string& name, const Names& blocks) {
    // Assembles the template from its source folder and the shared styles, writes it to a scratch
    // file and opens it in the real writer; each block is then appended, and the writer's error
    // list is returned, so an empty result means every block was appended without a message.
    docx_test::TempFolder folder;
    std::string bytes, error;
    const std::string sources = std::string(QUOR_FORMS_DIR) + "/word/";
    // A failed assembly is reported with its error text but does not stop the function; the writer
    // then runs on whatever bytes it got.
    EXPECT_TRUE(AssembleDocxTemplate(sources + name, sources + "styles.xml", bytes, &error)) << error;
    const std::string path = (folder.path / (name + ".docx")).string();
    EXPECT_TRUE(WriteFileAtomic(path, bytes));
    CDocxWriter writer;
    // The writer takes a wide path, so the UTF-8 path is converted first.
    writer.OpenTemplate(Utf8ToWide(path));
    for (const std::wstring& block : blocks)
        writer.OutputBlock(block);
    return writer.GetErrors();
}

// Collects the distinct block names a recording holds; the page-break entries are dropped, so they
// are never looked up in a template.
Names BlockNames(const CRecordingWord& word) {
    Names names;
    for (const CWordBlockRecord& b : word.blocks)
        if (b.name != T_Word::kPageBreak) names.insert(b.name);
    return names;
}

struct ResultTemplates : ResultChapterFixture {};

TEST_F(ResultTemplates, ResultsAndSectionBlocksAreInTheirTemplates) {
    // Every pattern, side and state of standard 2 (seven patterns) and of standard 0, with the
    // circle table and the minimum.
    Names quor, danmen;
    // Both standards feed the same two sets, so each template is checked against the union of the
    // blocks both standards write.
    for (int standard : {0, 2}) {
        c.m_PrmResult.m_Reference.m_nStandard = standard;
        const int patterns = standard == 0 ? 5 : 7;
        for (int p = 0; p < patterns; ++p) {
            CALCPATTERN& record = *c.m_PrmResult.m_Calc.GetPattern(standard, p);
            record.m_dWaterLevel = p == 0 ? UNDEF_VALUE : 10.0;
            for (int side = 0; side < 2; ++side) {
                for (int s = 0; s < 2; ++s) {
                    // Each pattern, side and state is chosen in the print selection and gets a
                    // selected circle, so every combination has a result to write.
                    Choose(p, side, s);
                    Select(side, p, s, AddCircle(side, p, s, 1.0, 2.0, 3.0, 4.0, 5.0, 1.1));
                }
            }
        }
        c.m_bResultHeadPending = true;
        // Word() installs a fresh recording component, so this one records only the CalcWord calls
        // and the one at the section loop only the DanmenWord calls.
        CRecordingWord& word = Word();
        for (int p = 0; p < patterns; ++p)
            for (int side = 0; side < 2; ++side)
                for (int s = 0; s < 2; ++s)
                    c.CalcWord(side, s, p);
        const Names q = BlockNames(word);
        quor.insert(q.begin(), q.end());
        CRecordingWord& sections = Word();
        for (int p = 0; p < patterns; ++p)
            for (int side = 0; side < 2; ++side)
                for (int s = 0; s < 2; ++s)
                    c.DanmenWord(side, s, p);
        const Names d = BlockNames(sections);
        danmen.insert(d.begin(), d.end());
    }
    // 28 equals 7 × 2 × 2, the pattern, side and state combinations looped for standard 2.
    EXPECT_EQ(quor.size(), 7u + 28u);
    EXPECT_EQ(danmen.size(), 4u + 28u - 2u);  // no downstream rapid drawdown
    // The geotextile checks' blocks, as their chapters name them.
    for (const wchar_t* name : {L"Ｏｔｈｅｒ＿３",
                                L"Ｇｙｏｋａｎ＿１",
                                L"Ｇｙｏｋａｎ＿２",
                                L"Ｇｙｏｋａｎ＿３",
                                L"ＧｅｏｔｅｘｔＯｐ３＿０",
                                L"ＧｅｏｔｅｘｔＯｐ２＿ＨＥＡＤ＿７",
                                L"ＧｅｏｔｅｘｔＯｐ２＿ＤＡＴＡ＿８",
                                L"ＧｅｏｔｅｘｔＯｐ２＿ＦＯＯＴ＿９",
                                L"ＧｅｏｔｅｘｔＯｐ２＿１０",
                                L"ＧｅｏｔｅｘｔＯｐ２＿ＨＥＡＤ＿１１",
                                L"ＧｅｏｔｅｘｔＯｐ２＿ＤＡＴＡ＿１２",
                                L"ＧｅｏｔｅｘｔＯｐ２＿１４",
                                L"ＧｅｏｔｅｘｔＯｐ２＿１５",
                                L"ＧｅｏｔｅｘｔＯｐ４＿１",
                                L"ＧｅｏｔｅｘｔＯｐ４＿２",
                                L"ＧｅｏｔｅｘｔＯｐ４＿３",
                                L"ＧｅｏｔｅｘｔＯｐ４＿ＨＥＡＤ＿５",
                                L"ＧｅｏｔｅｘｔＯｐ４＿ＤＡＴＡ＿８ＡＬＬ",
                                L"ＧｅｏｔｅｘｔＯｐ４＿ＤＡＴＡ＿８",
                                L"ＧｅｏｔｅｘｔＯｐ４＿ＤＡＴＡ＿８Ｔ",
                                L"ＧｅｏｔｅｘｔＯｐ４＿ＤＡＴＡ＿６",
                                L"ＧｅｏｔｅｘｔＯｐ４＿ＤＡＴＡ＿７",
                                L"ＧｅｏｔｅｘｔＯｐ４＿４",
                                L"ＧｅｏｔｅｘｔＯｐ４＿ＨＥＡＤ＿１０",
                                L"ＧｅｏｔｅｘｔＯｐ４＿ＦＯＯＴ＿１５",
                                L"ＧｅｏｔｅｘｔＯｐ４＿ＤＡＴＡ＿１３ＡＬＬ",
                                L"ＧｅｏｔｅｘｔＯｐ４＿ＤＡＴＡ＿１３",
                                L"ＧｅｏｔｅｘｔＯｐ４＿ＤＡＴＡ＿１３Ｔ",
                                L"ＧｅｏｔｅｘｔＯｐ４＿ＤＡＴＡ＿１１",
                                L"ＧｅｏｔｅｘｔＯｐ４＿ＤＡＴＡ＿１２"})
        quor.insert(name);
    // Each set is appended to the template its calls write into: result blocks to Quor, section
    // blocks to Danmen.
    EXPECT_EQ(MissingBlocks("Quor", quor), std::vector<std::wstring>{});
    EXPECT_EQ(MissingBlocks("Danmen", danmen), std::vector<std::wstring>{});
}

}  // namespace resultchaptertemplatestest
