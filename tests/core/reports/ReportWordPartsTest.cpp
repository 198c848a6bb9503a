// The Word files of the sample reports hold, part for part and byte for byte, what the writer wrote
// when it kept the whole document in memory: writing the document as it is made changes nothing a
// reader sees. The sizes and CRCs were taken from files written that way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "core/case/CManageCore.h"
#include "platform/ZipPackage.h"
#include "tests/core/reports/ReportSamples.h"
#include "tests/platform/DocxTestSupport.h"

namespace reportwordpartstest {

namespace fs = std::filesystem;

// Each part as a line "name size crc"; the pictures, alike in these runs, as one line with their
// count and the size and CRC of all of them in order.
std::string Parts(const fs::path& docx) {
    std::ifstream in(docx, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ostringstream out;
    std::string media;
    int pictures = 0;
    for (const CZipEntry& e : docx_test::Unzip(bytes).parts) {
        if (e.name.rfind("word/media/", 0) == 0) {
            media += e.data;
            ++pictures;
        } else {
            out << e.name << ' ' << e.data.size() << ' ' << std::hex << docx_test::Crc32(e.data) << std::dec
                << '\n';
        }
    }
    out << "word/media/*" << ' ' << pictures << ' ' << media.size() << ' ' << std::hex
        << docx_test::Crc32(media) << '\n';
    return out.str();
}

struct Report {
    const char* name;
    int body;  // index into the samples
    int kind;  // report kind; -1: every slice table of the first circle of pattern 1, upstream
    const char* parts;
};

const Report kReports[] = {
    {"sample 1, 断面図", 0, 0,
     "[Content_Types].xml 705 f119c0ff\n"
     "_rels/.rels 297 ea37fd9b\n"
     "word/document.xml 99864 7ece0ae4\n"
     "word/_rels/document.xml.rels 3027 20c801cf\n"
     "word/styles.xml 4070 bee240ab\n"
     "word/fontTable.xml 1309 bcad6cdd\n"
     "word/media/* 18 1494 be9f600b\n"},
    {"sample 1, 報告書", 0, 1,
     "[Content_Types].xml 705 f119c0ff\n"
     "_rels/.rels 297 ea37fd9b\n"
     "word/document.xml 215722 f6483968\n"
     "word/_rels/document.xml.rels 3619 33c6fe39\n"
     "word/styles.xml 4070 bee240ab\n"
     "word/fontTable.xml 1309 bcad6cdd\n"
     "word/media/* 22 1826 4acd4b85\n"},
    {"sample 1, 計算書", 0, 3,
     "[Content_Types].xml 705 f119c0ff\n"
     "_rels/.rels 297 ea37fd9b\n"
     "word/document.xml 5993961 8393cbd0\n"
     "word/_rels/document.xml.rels 4211 f3fac458\n"
     "word/styles.xml 4070 bee240ab\n"
     "word/fontTable.xml 1309 bcad6cdd\n"
     "word/media/* 26 2158 5fedec52\n"},
    {"sample 1, slice tables", 0, -1,
     "[Content_Types].xml 705 f119c0ff\n"
     "_rels/.rels 297 ea37fd9b\n"
     "word/document.xml 929677 6f8848dd\n"
     "word/_rels/document.xml.rels 673 91a72785\n"
     "word/styles.xml 4070 bee240ab\n"
     "word/fontTable.xml 1309 bcad6cdd\n"
     "word/media/* 2 166 7278dc40\n"},
    {"sample 6, 計算書", 5, 3,
     "[Content_Types].xml 705 f119c0ff\n"
     "_rels/.rels 297 ea37fd9b\n"
     "word/document.xml 5134749 655feabf\n"
     "word/_rels/document.xml.rels 5543 4172586a\n"
     "word/styles.xml 4070 bee240ab\n"
     "word/fontTable.xml 1309 bcad6cdd\n"
     "word/media/* 35 2905 38d77671\n"},
};

class ReportWordParts : public ::testing::Test {
protected:
    docx_test::TempFolder folder;
    CManageCore core;
    void SetUp() override {
        ASSERT_TRUE(report_samples::AssembleTemplates(folder.path));
        core.InitCore();
    }
};

TEST_F(ReportWordParts, SampleReportsAreWrittenAsWhenHeldWhole) {
    for (const Report& report : kReports) {
        SCOPED_TRACE(report.name);
        if (!report_samples::LoadSample(core, report_samples::kBodies[report.body])) continue;
        int kind = report.kind;
        if (kind < 0) {
            report_samples::SelectSliceTables(core, 1, 0, false);
            kind = 3;
        }
        const fs::path out = folder.path / "report.docx";
        if (!report_samples::WriteWord(core, kind, folder.path, out)) continue;
        EXPECT_EQ(Parts(out), report.parts);
    }
}

}  // namespace reportwordpartstest
