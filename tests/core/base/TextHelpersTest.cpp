/*
 * Tests the shared text helpers: folder splitting for both separators, file existence on a
 * non-ASCII temporary path, the version strings, water-case names and result or case labels,
 * circled and full-width numerals, XML escaping, and the routing of message pumping through the
 * installed host. The host is global state, so the pump test installs a counting host and removes
 * it again before it finishes.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "core/base/HostInterface.h"
#include "core/base/NumericValues.h"
#include "core/base/TextHelpers.h"
#include "platform/TextEncoding.h"

namespace texthelperstest {

TEST(TextHelpers, Paths) {
    // The last component is dropped for either a backslash or a slash; a bare name with no
    // separator comes back whole.
    EXPECT_EQ(GetFolderName(L"C:\\a\\b.xml"), L"C:\\a");
    EXPECT_EQ(GetFolderName(L"/home/u/b.xml"), L"/home/u");
    EXPECT_EQ(GetFolderName(L"b.xml"), L"b.xml");
    std::wstring module = GetModuleFolder();
    ASSERT_FALSE(module.empty());
    // The module folder keeps its trailing slash, so a file name can be appended to it directly.
    EXPECT_EQ(module.back(), L'/');
    EXPECT_TRUE(std::filesystem::is_directory(WideToUtf8(module)));
}

TEST(TextHelpers, IsExistFile) {
    namespace fs = std::filesystem;
    // The process id in the folder name keeps test runs that share the temporary directory apart.
    fs::path dir = fs::temp_directory_path() / ("quor_exist_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // A non-ASCII name checks that the UTF-8 and wide conversions agree with what the filesystem
    // stored.
    const fs::path file = dir / "堤体.txt";
    std::ofstream(file) << "x";
    const std::wstring wfile = Utf8ToWide(file.string());
    EXPECT_TRUE(IsExistFile(wfile));
    // Leading blanks and a trailing tab are trimmed before the lookup, so the padded name still
    // finds the file.
    EXPECT_TRUE(IsExistFile(L"  " + wfile + L"\t"));
    EXPECT_FALSE(IsExistFile(Utf8ToWide(dir.string())));  // a folder
    EXPECT_FALSE(IsExistFile(Utf8ToWide((dir / "none.txt").string())));
    EXPECT_FALSE(IsExistFile(L""));
    fs::remove_all(dir);
}

TEST(TextHelpers, VersionAndPatternNames) {
    EXPECT_EQ(GetVersionNote(), L"");
    EXPECT_EQ(GetVersionText(), L"3.01");
    EXPECT_EQ(GetWaterCaseName(1, 2), L"建設直後(空虚)");
    EXPECT_EQ(GetWaterCaseName(0, 3), L"水位急降下時");
    EXPECT_EQ(GetWaterCaseName(2, 1), L"サーチャージ水位");
    // Standard 3 and case 5 are out of range; both give an empty name rather than failing.
    EXPECT_EQ(GetWaterCaseName(3, 0), L"");
    EXPECT_EQ(GetWaterCaseName(0, 5), L"");
    // For each of the three standards, the liquefaction index maps back to the same name.
    for (int standard = 0; standard < 3; ++standard)
        EXPECT_EQ(GetWaterCaseName(standard, GetLiquefyCaseIndex(standard)), L"液状化時");
    EXPECT_EQ(GetLiquefyCaseIndex(2), 6);
    // A negative standard gives -1 rather than an index.
    EXPECT_EQ(GetLiquefyCaseIndex(-1), -1);
}

TEST(TextHelpers, Labels) {
    EXPECT_EQ(GetResultLabel(0, 0, 1, 12), L"P上地12");
    EXPECT_EQ(GetResultLabel(2, 1, 0, 3), L"D下常3");
    // With UNDEF_INT the trailing number is left out, and the first argument 5 adds no leading
    // letter.
    EXPECT_EQ(GetResultLabel(5, 1, 1, UNDEF_INT), L"下地");
    EXPECT_EQ(GetCaseLabel(1, 0, 3), L"case3下常");
    EXPECT_EQ(GetCaseLabelInternal(1, 2), L"case2内地");
}

TEST(TextHelpers, Numerals) {
    EXPECT_EQ(GetCircledNumber(1), L"①");
    EXPECT_EQ(GetCircledNumber(20), L"⑳");
    EXPECT_EQ(GetCircledNumber(0), L"");
    EXPECT_EQ(GetCircledNumber(21), L"");
    EXPECT_EQ(GetFullWidthNumber(7), L"７");
    EXPECT_EQ(GetFullWidthNumber(0), L"０");
    EXPECT_EQ(GetFullWidthNumber(105), L"１０５");
}

TEST(TextHelpers, EscapeXmlText) {
    EXPECT_EQ(EscapeXmlText(L"a<b>'c'<d"), L"a&lt;b&gt;&apos;c&apos;&lt;d");
    EXPECT_EQ(EscapeXmlText(L"R&D \"x\""), L"R&amp;D &quot;x&quot;");
    EXPECT_EQ(EscapeXmlText(L"&lt;"), L"&amp;lt;");  // nothing is escaped twice into a lookalike
    EXPECT_EQ(EscapeXmlText(L"堤体"), L"堤体");
}

// Counts pumps so the test can tell which calls reached an installed host.
struct CountingHost : IQuorHost {
    int pumps = 0;
    void PumpWaitingMessages() override { ++pumps; }
};

TEST(TextHelpers, PumpGoesThroughTheHost) {
    PumpWaitingMessages();  // the null host does nothing
    CountingHost host;
    SetQuorHost(&host);
    PumpWaitingMessages();
    PumpWaitingMessages();
    // Removing the host restores the null host, so the last pump is not counted and the total is
    // 2; it also keeps the global host from pointing at this local after the test.
    SetQuorHost(nullptr);
    PumpWaitingMessages();
    EXPECT_EQ(host.pumps, 2);
}

}  // namespace texthelperstest
