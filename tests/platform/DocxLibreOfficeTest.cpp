// A written report opens in LibreOffice Writer: converted headless, its text shows the fields in
// order, and its pages show the page break, the landscape section and the pictures, each framed on
// its four sides as a reader sees it scaled down. Skipped where LibreOffice is not installed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/Archive.h"
#include "platform/DocxWriter.h"
#include "platform/TextEncoding.h"
#include "tests/platform/DocxTestSupport.h"

extern char** environ;

namespace docxlibreofficetest {

using namespace docx_test;

std::string FindOnPath(const std::vector<std::string>& names) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':'))
        for (const std::string& name : names) {
            const fs::path candidate = fs::path(folder) / name;
            if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
        }
    return {};
}

// Runs a program without a shell; false when it fails or takes longer than the limit.
bool RunProgram(const std::vector<std::string>& args, int seconds) {
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(DocxLibreOffice, AWrittenReportOpensInWriterWithItsTextPagesAndPictures) {
    const std::string soffice = FindOnPath({"soffice", "libreoffice"});
    if (soffice.empty())
        GTEST_SKIP() << "LibreOffice is not installed (no soffice on PATH): the check that Writer opens a "
                        "written report is skipped. Install libreoffice-writer-nogui to run it.";
    TempFolder folder;
    const fs::path templatePath = folder.path / "Test.docx";
    ASSERT_TRUE(WriteFileAtomic(templatePath.string(), AssembleTestTemplate()));

    CDocxWriter writer;
    writer.OpenTemplate(Utf8ToWide(templatePath.string()));
    writer.SetText(L"地区名", L"A&B <東>");
    writer.SetText(L"断面名", L"No.1");
    writer.SetText(L"番号", L"１");
    writer.OutputBlock(L"テスト＿表紙");
    for (int i = 0; i < 3; ++i) {
        writer.SetTableText(L"土質名", i, L"盛土" + std::to_wstring(i));
        writer.SetTableText(L"単位体積重量", i, std::to_wstring(18 + i) + L".0");
    }
    writer.SetText(L"備考", L"なし");
    writer.OutputBlock(L"テスト＿表");
    writer.OutputBlock(T_Word::kPageBreak);
    writer.SetText(L"図題", L"堤体形状");
    writer.SetPicture(L"堤体形状図", MakePng(96, 56, 60));
    writer.SetPicture(L"スライス図_上常0", MakePng(96, 56, 200));
    writer.OutputBlock(L"テスト＿図");
    writer.OutputBlock(T_Word::kLandscape);
    writer.SetText(L"番号", L"２");
    writer.OutputBlock(L"テスト＿表紙");
    writer.OutputBlock(T_Word::kEnd);
    const fs::path report = folder.path / "report.docx";
    ASSERT_EQ(writer.SaveDocument(Utf8ToWide(report.string())), 1);
    ASSERT_TRUE(writer.GetErrors().empty());

    const std::string profile = "-env:UserInstallation=file://" + (folder.path / "profile").string();
    for (const char* format : {"pdf", "txt:Text (encoded):UTF8"})
        ASSERT_TRUE(RunProgram({soffice, profile, "--headless", "--convert-to", format, "--outdir",
                                folder.path.string(), report.string()},
                               240))
            << format;

    std::string text, pdf;
    ASSERT_TRUE(ReadWholeFile((folder.path / "report.txt").string(), text));
    ASSERT_TRUE(ReadWholeFile((folder.path / "report.pdf").string(), pdf));
    size_t at = 0;
    for (const char* expected : {"地区名：A&B <東>", "No.1（１）", "盛土0", "18.0", "盛土2", "20.0",
                                 "備考：なし", "２．堤体形状", "地区名：A&B <東>", "No.1（２）"}) {
        const size_t found = text.find(expected, at);
        ASSERT_NE(found, std::string::npos) << expected << " after byte " << at << " of\n" << text;
        at = found + 1;
    }

    // Three pages: the break before the figures and the landscape section; the last one lies.
    std::vector<std::pair<double, double>> boxes;
    const std::regex mediaBox(R"(/MediaBox\s*\[\s*0\s+0\s+([0-9.]+)\s+([0-9.]+)\s*\])");
    for (auto it = std::sregex_iterator(pdf.begin(), pdf.end(), mediaBox); it != std::sregex_iterator(); ++it)
        boxes.emplace_back(std::stod((*it)[1]), std::stod((*it)[2]));
    const std::regex page(R"(/Type\s*/Page[^s])");
    EXPECT_EQ(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page), std::sregex_iterator()), 3);
    ASSERT_FALSE(boxes.empty());
    int portrait = 0, landscape = 0;
    for (const auto& [w, h] : boxes)
        (w < h ? portrait : landscape)++;
    EXPECT_GE(portrait, 1);
    EXPECT_GE(landscape, 1);
    const std::regex image(R"(/Subtype\s*/Image)");
    EXPECT_GE(std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), image), std::sregex_iterator()), 2);
}

// A page rendered in grey (pdftoppm's PGM): its pixels, 0 black to 255 white.
struct GreyPage {
    int width = 0, height = 0;
    std::string pixels;
    bool Read(const std::string& bytes) {
        std::istringstream in(bytes);
        std::string magic;
        int maxValue = 0;
        in >> magic >> width >> height >> maxValue;
        in.get();
        if (magic != "P5" || maxValue != 255 || width <= 0 || height <= 0) return false;
        pixels = bytes.substr(static_cast<size_t>(in.tellg()));
        return pixels.size() >= static_cast<size_t>(width) * static_cast<size_t>(height);
    }
    bool Dark(int x, int y) const {
        return static_cast<unsigned char>(pixels[static_cast<size_t>(y) * width + x]) < 128;
    }
};

// The longest run of dark pixels of each row (or column).
std::vector<int> LongestRuns(const GreyPage& page, bool rows) {
    const int lines = rows ? page.height : page.width, length = rows ? page.width : page.height;
    std::vector<int> runs(static_cast<size_t>(lines), 0);
    for (int i = 0; i < lines; ++i) {
        int run = 0;
        for (int j = 0; j < length; ++j) {
            run = (rows ? page.Dark(j, i) : page.Dark(i, j)) ? run + 1 : 0;
            runs[static_cast<size_t>(i)] = std::max(runs[static_cast<size_t>(i)], run);
        }
    }
    return runs;
}

// Where the lines whose run reaches most of the longest one lie, neighbouring lines taken as one.
std::vector<int> LongLines(const std::vector<int>& runs) {
    const int longest = *std::max_element(runs.begin(), runs.end());
    std::vector<int> at;
    for (size_t i = 0; i < runs.size(); ++i)
        if (longest > 0 && runs[i] * 10 >= longest * 9 && (at.empty() || static_cast<int>(i) > at.back() + 2))
            at.push_back(static_cast<int>(i));
    return at;
}

// A page holding one white picture framed by one black pixel, as the report figures are drawn, in the
// body or in a table cell, portrait and landscape: rendered as a reader sees it, at screen sizes
// below the picture's own resolution, its frame shows on all four sides.
TEST(DocxLibreOffice, EveryPictureShowsItsFrameOnItsFourSidesScaledDown) {
    const std::string soffice = FindOnPath({"soffice", "libreoffice"});
    const std::string pdftoppm = FindOnPath({"pdftoppm"});
    if (soffice.empty() || pdftoppm.empty())
        GTEST_SKIP() << "LibreOffice or pdftoppm is not installed: the frames of the pictures as Writer "
                        "shows them are not checked.";
    TempFolder folder;
    const fs::path templatePath = folder.path / "Test.docx";
    ASSERT_TRUE(WriteFileAtomic(templatePath.string(), AssembleTestTemplate()));
    CDocxWriter writer;
    writer.OpenTemplate(Utf8ToWide(templatePath.string()));
    writer.SetText(L"図題", L"図");
    for (bool landscape : {false, true}) {
        if (landscape) writer.OutputBlock(T_Word::kLandscape);
        for (bool inCell : {false, true}) {
            writer.SetPicture(L"堤体形状図", inCell ? std::vector<uint8_t>() : MakeFramedPng(960, 560));
            writer.SetPicture(L"スライス図_上常0", inCell ? MakeFramedPng(960, 560) : std::vector<uint8_t>());
            writer.OutputBlock(L"テスト＿図");
            if (!inCell) writer.OutputBlock(T_Word::kPageBreak);
        }
    }
    writer.OutputBlock(T_Word::kEnd);
    const fs::path report = folder.path / "report.docx";
    ASSERT_EQ(writer.SaveDocument(Utf8ToWide(report.string())), 1);
    const std::string profile = "-env:UserInstallation=file://" + (folder.path / "profile").string();
    ASSERT_TRUE(RunProgram({soffice, profile, "--headless", "--convert-to", "pdf", "--outdir",
                            folder.path.string(), report.string()},
                           240));

    const char* const names[] = {"portrait, in the body", "portrait, in a cell", "landscape, in the body",
                                 "landscape, in a cell"};
    for (int page = 1; page <= 4; ++page) {
        for (int dpi : {50, 72, 96}) {
            SCOPED_TRACE(std::string(names[page - 1]) + " at " + std::to_string(dpi) + " dpi");
            const fs::path base = folder.path / ("page" + std::to_string(page) + "_" + std::to_string(dpi));
            ASSERT_TRUE(RunProgram(
                {pdftoppm, "-gray", "-r", std::to_string(dpi), "-f", std::to_string(page), "-l",
                 std::to_string(page), "-singlefile", (folder.path / "report.pdf").string(), base.string()},
                60));
            std::string bytes;
            GreyPage grey;
            ASSERT_TRUE(ReadWholeFile(base.string() + ".pgm", bytes) && grey.Read(bytes));
            // The top and bottom rules are the page's longest rows, the left and right ones its
            // longest columns, as far apart as the others are long.
            const std::vector<int> rowRuns = LongestRuns(grey, true), columnRuns = LongestRuns(grey, false);
            const std::vector<int> rows = LongLines(rowRuns), columns = LongLines(columnRuns);
            ASSERT_EQ(rows.size(), 2u) << "top and bottom of the frame";
            ASSERT_EQ(columns.size(), 2u) << "left and right of the frame";
            const int width = *std::max_element(rowRuns.begin(), rowRuns.end());
            const int height = *std::max_element(columnRuns.begin(), columnRuns.end());
            EXPECT_NEAR(columns[1] - columns[0] + 1, width, 3);
            EXPECT_NEAR(rows[1] - rows[0] + 1, height, 3);
            EXPECT_GT(width, dpi);  // at least an inch: the picture, not a letter
        }
    }
}

}  // namespace docxlibreofficetest
