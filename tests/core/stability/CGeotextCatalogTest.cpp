/*
 * Tests the geotextile catalogue's text form and its file handling. They cover the fixed-width
 * CRLF layout of the default catalogue, the loose reading of lines into product, grade and eight
 * numbers, and line endings. They also cover byte-for-byte round trips through files, failures
 * that leave list and file as they were, the catalogue's path in the settings folder, and a set of
 * damaged files. Text crosses in CP932, so wide test strings are converted before parsing. The
 * file fixture gives each test its own temporary folder and removes it afterwards.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/model/SystemManage.h"
#include "core/stability/CGeotextElement.h"
#include "platform/Archive.h"
#include "platform/TextEncoding.h"

namespace cgeotextcatalogtest {

namespace fs = std::filesystem;

// Converts test text to the catalogue's byte encoding; value() assumes every literal used here is
// encodable.
std::string Cp932(const std::wstring& text) {
    return WideToCp932(text).value();
}

// A failed read is recorded as a test failure but still returns the bytes gathered so far, so
// later comparisons fail visibly instead of aborting.
std::string ReadBytes(const fs::path& path) {
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(path.string(), bytes));
    return bytes;
}

// Binary mode keeps the bytes exactly as given, with no newline translation, and trunc replaces
// any earlier content; used to plant malformed or old files.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class GeoCatalogFile : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp rewrites the XXXXXX in place, which is why the pattern is a writable array
        // rather than a literal; a null result means no folder was made.
        char pattern[] = "/tmp/quor_geocatalog_XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_dir = pattern;
    }
    // remove_all takes the folder and every file a test left in it.
    void TearDown() override { fs::remove_all(m_dir); }
    // The catalogue API takes wide paths, so fixture paths are converted from UTF-8.
    std::wstring Path(const char* name) const { return Utf8ToWide((m_dir / name).string()); }

    fs::path m_dir;
};

// The default catalogue has 17 rows; only the first, the ninth and the last are checked literally,
// and they fix the column widths and decimals.
TEST(GeoCatalogText, LineLayoutOfTheDefault) {
    CGeotextElementArray list;
    list.DefaultCatalog();
    std::string bytes;
    ASSERT_TRUE(list.ToCatalogText(bytes));
    const std::string first = Cp932(
        L"アデム(タイプHG), HG-36,   34.00,   1.545,    1.00,    1.00,    1.00,    22.0,    22.0,    "
        L"1.00\r\n");
    const std::string ninth =
        Cp932(L"テンサー, SR-35,   36.00,   1.667,    1.00,    1.00,    1.00,    21.6,    21.6,    1.00\r\n");
    const std::string last = Cp932(
        L"テンサー, RE-160,  160.00,   1.667,    1.00,    1.00,    1.00,    96.0,    96.0,    1.00\r\n");
    EXPECT_EQ(bytes.substr(0, first.size()), first);
    EXPECT_NE(bytes.find(ninth), std::string::npos);
    ASSERT_GE(bytes.size(), last.size());
    EXPECT_EQ(bytes.substr(bytes.size() - last.size()), last);
    // Each row, the last included, ends in CRLF, so counting '\n' counts rows.
    size_t lines = 0;
    for (char c : bytes)
        lines += c == '\n';
    EXPECT_EQ(lines, 17u);
}

// A value wider than its field is written in full, not cut. An undefined value is printed as the
// raw undefined constant with the column's decimals rather than left blank. The note is not
// written.
TEST(GeoCatalogText, WideValuesAndUndefinedValues) {
    CGeotextElementArray list;
    CGeotextElement e;
    e.m_strProduct = L"P";
    e.m_strGrade = L"G";
    e.m_strNote = L"not written";
    e.m_dTmax = 12345.678;  // wider than the field
    e.m_dF1 = 1.0005;       // the binary value lies below the half: 1.000
    e.m_dF2 = -0.5;
    list.AddData(&e);
    std::string bytes;
    ASSERT_TRUE(list.ToCatalogText(bytes));
    const std::string undef2 = "-900000000000000066309858349023232.00";
    const std::string undef1 = "-900000000000000066309858349023232.0";
    EXPECT_EQ(bytes, "P, G, 12345.68,   1.000,   -0.50, " + undef2 + ", " + undef2 + ", " + undef1 + ", " +
                         undef1 + ",    1.00\r\n");

    // Read back, the undefined values are undefined again and the note stays empty.
    CGeotextElementArray back;
    ASSERT_TRUE(back.FromCatalogText(bytes));
    ASSERT_EQ(back.GetSize(), 1);
    const CGeotextElement& r = *back.GetAt(0);
    // Exact equality holds because the written text parses to the nearest double of the literal.
    EXPECT_EQ(r.m_dTmax, 12345.68);
    EXPECT_EQ(r.m_dF1, 1.0);
    EXPECT_EQ(r.m_dF2, -0.5);
    for (double v : {r.m_dF3, r.m_dF4, r.m_dTA, r.m_dTAq})
        EXPECT_EQ(v, UNDEF_VALUE);
    EXPECT_TRUE(r.m_strNote.empty());
}

// Fields are trimmed of spaces and tabs. Numbers are read in order, and the cases show that a
// field that is not a finite ASCII number ends the reading. A space between a number and its comma
// keeps that number but ends the reading. Missing numbers stay undefined, λ becomes 1 unless it is
// read, and fields past the eighth are ignored.
TEST(GeoCatalogText, ReadingLines) {
    const double U = UNDEF_VALUE;
    struct Case {
        const wchar_t* line;
        const wchar_t* product;
        const wchar_t* grade;
        std::vector<double> values;  // Tmax, F1, F2, F3, F4, TA, TAq, λ
    };
    const Case cases[] = {
        {L"P, G, 1, 2, 3, 4, 5, 6, 7, 8", L"P", L"G", {1, 2, 3, 4, 5, 6, 7, 8}},
        {L"  アデム(タイプHG)\t,  HG-36 ,34,1.545",
         L"アデム(タイプHG)",
         L"HG-36",
         {34, 1.545, U, U, U, U, U, 1}},
        {L"P, G", L"P", L"G", {U, U, U, U, U, U, U, 1}},
        {L"P, G,", L"P", L"G", {U, U, U, U, U, U, U, 1}},
        {L"", L"", L"", {U, U, U, U, U, U, U, 1}},
        {L"12.5", L"", L"", {12.5, U, U, U, U, U, U, 1}},
        {L"P, G, 10, abc, 3", L"P", L"G", {10, U, U, U, U, U, U, 1}},
        {L"P, G, 10 , 3", L"P", L"G", {10, U, U, U, U, U, U, 1}},  // a comma must follow the number
        {L"P, G, +5,-2.5e1,  .5, 7., 1E1", L"P", L"G", {5, -25, 0.5, 7, 10, U, U, 1}},
        {L"P, G, 1e999, 2", L"P", L"G", {U, U, U, U, U, U, U, 1}},  // not a finite number
        {L"P, G, nan, 2", L"P", L"G", {U, U, U, U, U, U, U, 1}},
        {L"P, G, 1, 2, 3, 4, 5, 6, 7, 8, 9, extra", L"P", L"G", {1, 2, 3, 4, 5, 6, 7, 8}},
        {L"P, G, １, 2", L"P", L"G", {U, U, U, U, U, U, U, 1}},  // a full-width digit is no number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WideToUtf8(c.line));
        CGeotextElementArray list;
        ASSERT_TRUE(list.FromCatalogText(Cp932(c.line)));
        // An empty text holds no line at all and gives no material, unlike an empty line between
        // others in LineEndings.
        ASSERT_EQ(list.GetSize(), *c.line ? 1 : 0);
        if (!*c.line) continue;
        const CGeotextElement& e = *list.GetAt(0);
        EXPECT_EQ(e.m_strProduct, c.product);
        EXPECT_EQ(e.m_strGrade, c.grade);
        const double got[] = {e.m_dTmax, e.m_dF1, e.m_dF2, e.m_dF3, e.m_dF4, e.m_dTA, e.m_dTAq, e.m_dLambda};
        for (size_t k = 0; k < 8; ++k)
            EXPECT_EQ(got[k], c.values[k]) << k;
    }
}

// CRLF and LF both end a line, even mixed in one text, and a last line needs no ending.
TEST(GeoCatalogText, LineEndings) {
    struct Case {
        std::string text;
        std::vector<std::wstring> grades;
    };
    const Case cases[] = {
        {"A, 1\r\nA, 2\r\n", {L"1", L"2"}},
        {"A, 1\nA, 2\n", {L"1", L"2"}},
        {"A, 1\r\nA, 2\nA, 3", {L"1", L"2", L"3"}},  // mixed, and a last line without an ending
        {"A, 1\n\nA, 2\n", {L"1", L"", L"2"}},       // an empty line is an empty material
        {"", {}},
    };
    for (const Case& c : cases) {
        CGeotextElementArray list;
        ASSERT_TRUE(list.FromCatalogText(c.text));
        std::vector<std::wstring> grades;
        for (int i = 0; i < list.GetSize(); ++i)
            grades.push_back(list.GetAt(i)->m_strGrade);
        EXPECT_EQ(grades, c.grades) << c.text;
    }
}

// Seventeen default rows plus one custom row are saved and loaded, and the defaults compare equal.
// Saving the loaded list again must give identical bytes.
TEST_F(GeoCatalogFile, WriteReadWriteByteForByte) {
    CGeotextElementArray list;
    list.DefaultCatalog();
    list.AddData(L"自社品", L"X-1", 12.345, 1.2345, 1.1, 1.05, 1.0, 1.25);
    ASSERT_TRUE(list.SaveData(Path("a.txt")));
    CGeotextElementArray back;
    ASSERT_TRUE(back.LoadData(Path("a.txt")));
    ASSERT_EQ(back.GetSize(), 18);
    for (int i = 0; i < 17; ++i)
        EXPECT_TRUE(back.GetAt(i)->IsSame(list.GetAt(i))) << i;
    ASSERT_TRUE(back.SaveData(Path("b.txt")));
    EXPECT_EQ(ReadBytes(m_dir / "a.txt"), ReadBytes(m_dir / "b.txt"));
    // Written with the field's decimals: the eighteenth row reads back rounded.
    EXPECT_EQ(back.GetAt(17)->m_dTmax, 12.35);
    EXPECT_EQ(back.GetAt(17)->m_dF1, 1.234);  // 1.2345 lies just below the half in binary
}

TEST_F(GeoCatalogFile, FailuresChangeNothing) {
    CGeotextElementArray list;
    list.DefaultCatalog();
    std::wstring message;

    // Missing file and undecodable text: false, a message, the list as it was.
    EXPECT_FALSE(list.LoadData(Path("missing.txt"), &message));
    EXPECT_NE(message.find(L"開けませんでした"), std::wstring::npos);
    EXPECT_EQ(list.GetSize(), 17);
    WriteBytes(m_dir / "bad.txt", "A, 1\r\n\x82");  // a lead byte without its trail byte
    message.clear();
    EXPECT_FALSE(list.LoadData(Path("bad.txt"), &message));
    EXPECT_NE(message.find(L"読み取れませんでした"), std::wstring::npos);
    EXPECT_EQ(list.GetSize(), 17);
    // An empty path and a path naming a folder are refused too.
    EXPECT_FALSE(list.LoadData(L"", &message));
    EXPECT_FALSE(list.LoadData(Utf8ToWide(m_dir.string()), &message));  // a folder

    // A save that cannot be written keeps the old file.
    WriteBytes(m_dir / "old.txt", "old\r\n");
    CGeotextElementArray unwritable;
    // A comma in a field would split it when read back, so the save is refused with a message
    // naming the comma.
    unwritable.AddData(L"A,B", L"1", 1.0, 1.0, 1.0, 1.0, 1.0, 1.0);
    message.clear();
    EXPECT_FALSE(unwritable.SaveData(Path("old.txt"), &message));
    EXPECT_NE(message.find(L"カンマ"), std::wstring::npos);
    EXPECT_EQ(ReadBytes(m_dir / "old.txt"), "old\r\n");
    // A CR or LF inside a field would break the row into lines, so those saves are refused as
    // well.
    for (const wchar_t* grade : {L"1\n2", L"1\r"}) {
        CGeotextElementArray broken;
        broken.AddData(L"A", grade, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0);
        EXPECT_FALSE(broken.SaveData(Path("old.txt")));
    }
    CGeotextElementArray foreign;
    // Characters with no CP932 form cannot be saved, and the old file again keeps its bytes.
    foreign.AddData(L"Café\U0001F600", L"1", 1.0, 1.0, 1.0, 1.0, 1.0, 1.0);
    message.clear();
    EXPECT_FALSE(foreign.SaveData(Path("old.txt"), &message));
    EXPECT_NE(message.find(L"保存できない文字"), std::wstring::npos);
    EXPECT_EQ(ReadBytes(m_dir / "old.txt"), "old\r\n");
    message.clear();
    // A missing target folder reports that the file could not be saved.
    EXPECT_FALSE(list.SaveData(Path("no/such/folder/x.txt"), &message));
    EXPECT_NE(message.find(L"保存できませんでした"), std::wstring::npos);
}

TEST_F(GeoCatalogFile, LivesInTheSettingsFolder) {
    // With the testing override, folder and file name are joined by a slash.
    SystemManage::SetSystemFolderForTesting(Utf8ToWide(m_dir.string()));
    EXPECT_EQ(CGeotextElementArray::GetCatalogFilePath(), Utf8ToWide(m_dir.string()) + L"/_GeoCatalog.txt");
    // An empty override restores the normal folder. The name is appended to it directly, so the
    // expectation relies on that folder ending in its own separator.
    SystemManage::SetSystemFolderForTesting(L"");
    const std::wstring normal = CGeotextElementArray::GetCatalogFilePath();
    EXPECT_EQ(normal, SystemManage::GetSystemFolder() + L"_GeoCatalog.txt");
}

// Damaged catalogue files: each either reads into materials that write and read back the
// same, or is refused with the list unchanged.
TEST(GeoCatalogDamaged, CorpusReplays) {
    const fs::path dir = fs::path(QUOR_TEST_DATA_DIR) / "geocatalog";
    struct Expect {
        const char* file;
        // A refused file must leave the list as it was, which the sentinel row added below lets
        // the test see.
        int count;  // -1: refused
    };
    const Expect expected[] = {
        {"truncated_lead_byte.txt", -1},
        {"binary_garbage.txt", -1},
        {"commas_only.txt", 3},
        {"missing_fields.txt", 4},
        {"huge_numbers.txt", 3},
        {"cr_only.txt", 1},
        {"nul_bytes.txt", 2},
        {"long_line.txt", 1},
        {"default_cut_midline.txt", 9},
    };
    for (const Expect& e : expected) {
        SCOPED_TRACE(e.file);
        const fs::path path = dir / e.file;
        ASSERT_TRUE(fs::exists(path));
        CGeotextElementArray list;
        // This sentinel row tells a refused load, which must keep it, from a successful one, which
        // replaces it.
        list.AddData(L"keep", L"1", 1.0, 1.0, 1.0, 1.0, 1.0, 1.0);
        std::wstring message;
        const bool read = list.LoadData(Utf8ToWide(path.string()), &message);
        if (e.count < 0) {
            EXPECT_FALSE(read);
            EXPECT_FALSE(message.empty());
            ASSERT_EQ(list.GetSize(), 1);
            EXPECT_EQ(list.GetAt(0)->m_strProduct, L"keep");
            continue;
        }
        ASSERT_TRUE(read);
        EXPECT_EQ(list.GetSize(), e.count);
        std::string first, second;
        // A list that was read may hold text that cannot be written back; then only the count is
        // checked.
        if (!list.ToCatalogText(first)) continue;
        CGeotextElementArray again;
        ASSERT_TRUE(again.FromCatalogText(first));
        ASSERT_TRUE(again.ToCatalogText(second));
        // After one write, a further read and write must reproduce the text exactly, whatever the
        // damage in the source.
        EXPECT_EQ(first, second);
    }
}

}  // namespace cgeotextcatalogtest
