// A written report opens in LibreOffice Writer: converted headless, its text shows the fields in
// order, and its pages show the page break, the landscape section and the pictures. Skipped where
// LibreOffice is not installed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <regex>
#include <sstream>
#include <thread>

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

}  // namespace docxlibreofficetest
