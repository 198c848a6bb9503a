/*
 * Tests the byte stream that CArchive stores and loads. A default-built archive only stores, and
 * GetBuffer hands back its bytes. An archive built from a byte vector only reads. Wide strings are
 * written behind a Unicode marker with a length prefix whose width grows with the string. Scalars
 * are written little-endian. Damaged input raises CArchiveException, and CheckCount bounds a count
 * against the bytes left. SaveToFile and LoadFromFile move the buffer to and from disk, and a
 * failed save leaves the existing file in place.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Archive.h"
#include "tests/platform/WriteFaults.h"

namespace archivetest {

// Stores one wide string into a fresh archive and returns exactly the bytes it wrote.
std::vector<uint8_t> StoredString(const std::wstring& s) {
    CArchive ar;
    ar << s;
    return ar.GetBuffer();
}

TEST(Archive, UnicodeStringForms) {
    EXPECT_EQ(StoredString(L"abc"),
              (std::vector<uint8_t>{0xFF, 0xFE, 0xFF, 0x03, 0x61, 0x00, 0x62, 0x00, 0x63, 0x00}));
    EXPECT_EQ(StoredString(L""), (std::vector<uint8_t>{0xFF, 0xFE, 0xFF, 0x00}));
    // 254 characters still fit the byte length; 255 take the 16-bit length.
    auto b254 = StoredString(std::wstring(254, L'x'));
    EXPECT_EQ(b254[3], 0xFE);
    // The four header bytes are followed by two bytes per character: 4 + 2 × 254 = 512.
    EXPECT_EQ(b254.size(), 4u + 508u);
    auto b300 = StoredString(std::wstring(300, L'あ'));
    // At 300 characters the header grows from four to six bytes, so the total is 6 + 2 × 300 =
    // 606.
    ASSERT_EQ(b300.size(), 6u + 600u);
    EXPECT_EQ(std::vector<uint8_t>(b300.begin(), b300.begin() + 8),
              (std::vector<uint8_t>{0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01, 0x42, 0x30}));
    // 70000 characters exceed what a 16-bit length holds, so the first ten bytes check the wider
    // header.
    auto big = StoredString(std::wstring(70000, L'z'));
    EXPECT_EQ(std::vector<uint8_t>(big.begin(), big.begin() + 10),
              (std::vector<uint8_t>{0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}));
}

TEST(Archive, StringsRoundTrip) {
    // The texts cover an empty string, the one-byte, 16-bit and wider length forms, and a
    // character outside the Basic Multilingual Plane, all written back to back.
    const std::wstring texts[] = {
        L"", L"abc", L"ため池の堤体", std::wstring(300, L'堤'), L"𠮷野家", std::wstring(70000, L'q')};
    CArchive out;
    for (const auto& t : texts)
        out << t;
    CArchive in(out.GetBuffer());
    for (const auto& t : texts) {
        std::wstring r;
        in >> r;
        EXPECT_EQ(r, t);
    }
    // No bytes are left over, so each read consumed exactly what its write produced.
    EXPECT_EQ(in.GetRemaining(), 0u);
}

TEST(Archive, NarrowStringsReadAsCp932) {
    // The narrow string is written without the Unicode marker, and the same >> that reads wide
    // strings decodes it from CP932.
    CArchive out;
    out.WriteAnsiString("\x83\x65\x83\x58\x83\x67");  // テスト in CP932
    CArchive in(out.GetBuffer());
    std::wstring r;
    in >> r;
    EXPECT_EQ(r, L"テスト");
}

TEST(Archive, ScalarsAreLittleEndian) {
    CArchive out;
    out << true << static_cast<uint8_t>(0xAB) << static_cast<int16_t>(-2) << static_cast<int32_t>(0x01020304)
        << 1.0 << static_cast<float>(1.0f) << static_cast<wchar_t>(L'A');
    // The sizes are 1 + 1 + 2 + 4 + 8 + 4 + 2 = 22 bytes, with the lowest byte first in each. The
    // wchar_t takes two bytes here whatever the platform's own width.
    const std::vector<uint8_t> expected = {0x01, 0xAB, 0xFE, 0xFF, 0x04, 0x03, 0x02, 0x01, 0,    0,    0,
                                           0,    0,    0,    0xF0, 0x3F, 0,    0,    0x80, 0x3F, 0x41, 0x00};
    EXPECT_EQ(out.GetBuffer(), expected);
    CArchive in(out.GetBuffer());
    bool b = false;
    uint8_t u8 = 0;
    int16_t i16 = 0;
    int32_t i32 = 0;
    double d = 0;
    float f = 0;
    wchar_t w = 0;
    in >> b >> u8 >> i16 >> i32 >> d >> f >> w;
    EXPECT_TRUE(b);
    EXPECT_EQ(u8, 0xAB);
    EXPECT_EQ(i16, -2);
    EXPECT_EQ(i32, 0x01020304);
    EXPECT_EQ(d, 1.0);
    EXPECT_EQ(f, 1.0f);
    EXPECT_EQ(w, L'A');
}

TEST(Archive, DamagedInputRaisesArchiveError) {
    // Truncated scalar.
    CArchive a(std::vector<uint8_t>{1, 2, 3});
    int32_t v = 0;
    EXPECT_THROW(a >> v, CArchiveException);
    // A string whose length runs past the end, and one claiming four gigabytes.
    CArchive b(std::vector<uint8_t>{0xFF, 0xFE, 0xFF, 0x10, 0x41, 0x00});
    std::wstring s;
    EXPECT_THROW(b >> s, CArchiveException);
    CArchive c(std::vector<uint8_t>{0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF});
    try {
        c >> s;
        FAIL() << "no error";
    } catch (const CArchiveException& e) {
        // The cause is BadCount rather than a plain end of input.
        EXPECT_EQ(e.GetCause(), CArchiveException::BadCount);
    }
    // A doubled Unicode marker is malformed.
    CArchive d(std::vector<uint8_t>{0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF, 0x00});
    EXPECT_THROW(d >> s, CArchiveException);
    // Bytes that are not CP932.
    CArchive e(std::vector<uint8_t>{0x02, 0x81, 0x20});
    EXPECT_THROW(e >> s, CArchiveException);
    // A storing archive cannot be read from.
    CArchive out;
    EXPECT_THROW(out >> v, CArchiveException);
}

TEST(Archive, CheckCount) {
    // Forty readable bytes. CheckCount(n, size) passes 2 × 20 = 40, fails 3 × 20 = 60, fails a
    // negative count, and fails INT64_MAX × 8, whose product overflows.
    CArchive in(std::vector<uint8_t>(40, 0));
    EXPECT_NO_THROW(in.CheckCount(2, 20));
    EXPECT_THROW(in.CheckCount(3, 20), CArchiveException);
    EXPECT_THROW(in.CheckCount(-1, 1), CArchiveException);
    EXPECT_THROW(in.CheckCount(INT64_MAX, 8), CArchiveException);
}

TEST(Archive, FailedSaveKeepsTheExistingFile) {
    namespace fs = std::filesystem;
    // The folder name carries the process id, so runs of this test at the same time do not share
    // files.
    fs::path dir = fs::temp_directory_path() / ("quor_archive_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string path = (dir / "doc.quo3").string();
    CArchive out;
    out << std::wstring(L"first");
    ASSERT_TRUE(out.SaveToFile(path));
    CArchive second;
    second << std::wstring(L"second");
    // A target that is a folder cannot be replaced: the folder stays, no stray file is left.
    fs::create_directories(dir / "folder.quo3");
    EXPECT_FALSE(second.SaveToFile((dir / "folder.quo3").string()));
    EXPECT_TRUE(fs::is_directory(dir / "folder.quo3"));
    std::string err;
    EXPECT_FALSE(second.SaveToFile((dir / "missing" / "doc.quo3").string(), &err));
    EXPECT_FALSE(err.empty());
    // Only the first saved file and the folder remain, so neither failed save left a partial or
    // temporary file behind.
    EXPECT_EQ(write_faults::FolderEntries(dir), (std::vector<std::string>{"doc.quo3", "folder.quo3"}));
    CArchive loaded = CArchive::LoadFromFile(path);
    std::wstring s;
    loaded >> s;
    EXPECT_EQ(s, L"first");
    // Loading a path that does not exist throws instead of returning an empty archive.
    EXPECT_THROW(CArchive::LoadFromFile((dir / "none").string()), CArchiveException);
    fs::remove_all(dir);
}

}  // namespace archivetest
