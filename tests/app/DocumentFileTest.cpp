/*
 * Tests the document file reader and writer: which extensions count as documents, what Save As
 * proposes, the byte layout of a written file, a byte-exact round trip, and how refused, older and
 * damaged files are reported. MakeFile builds files by hand in the writer's order (magic, 32-bit
 * version, body stored for that version), so any version or magic can be tried. Each fixture test
 * works in its own temporary folder. Reads go through ReadDocumentFile with a prototype document,
 * and every refused read must return no document together with a message.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>

#include "app/DocumentFile.h"
#include "core/base/TextHelpers.h"
#include "tests/app/StandInDocumentCore.h"

namespace documentfiletest {

// EXPECT_TRUE rather than ASSERT_TRUE flags a failed read without leaving the helper, so the
// caller still gets a string and fails later on its own comparison.
std::string ReadBytes(const std::wstring& path) {
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(ToFsPath(path), bytes));
    return bytes;
}

// Binary mode writes the bytes untouched, zero bytes included, and trunc replaces any earlier
// contents; a path that cannot be opened writes nothing and raises no error here.
void WriteBytes(const std::wstring& path, const std::string& bytes) {
    std::ofstream f(ToFsPath(path), std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A document file of the given version with the stand-in's body.
std::string MakeFile(int version, const CStandInDocumentCore& doc,
                     const std::wstring& magic = kDocumentMagic) {
    // The order of magic, then version, then body must match what the reader expects; a foreign
    // magic or an out-of-range version passed in is how the refused and older files below are
    // made.
    CArchive ar;
    ar << magic << static_cast<int32_t>(version);
    doc.StoreCore(ar, version);
    // The archive's buffer is copied into a std::string so the file can be written, cut short or
    // compared as plain bytes.
    return std::string(ar.GetBuffer().begin(), ar.GetBuffer().end());
}

// Two used cases with results, a non-default standard on case 3 and case 3 active let a round trip
// show that titles, result flags, the standard and the active index all survive;
// OlderVersionsGiveTheirNotices reads case 3's hasResult.
CStandInDocumentCore SampleDocument() {
    CStandInDocumentCore doc;
    doc.GetCase(0).title = L"上流側 No.1";
    doc.GetCase(0).used = true;
    doc.GetCase(0).hasResult = true;
    doc.GetCase(3).title = L"ケース４";
    doc.GetCase(3).used = true;
    doc.GetCase(3).hasResult = true;
    doc.GetCase(3).standard = 2;
    doc.SetActiveIndex(3);
    return doc;
}

// Each test gets a fresh QTemporaryDir, which is removed with the fixture, so files never carry
// over between tests.
class DocumentFileTest : public ::testing::Test {
protected:
    // Path("") gives the folder itself with a trailing slash, which is how
    // FailedSaveLeavesTheExistingFile changes the folder's permissions.
    std::wstring Path(const char* name) const {
        return (m_dir.path() + QLatin1Char('/') + QLatin1String(name)).toStdWString();
    }
    QTemporaryDir m_dir;
};

// Only the last path component's extension counts and case is ignored. "/a.quo3/b" gives -1
// because its file name has no extension, ".Quo" after backslashes gives 1, and only ".quo3" is
// current.
TEST(DocumentExtension, KnownAndCurrentExtensions) {
    struct Row {
        const wchar_t* path;
        int known;
        bool current;
    } rows[] = {
        {L"/a/b.quo3", 3, true},   {L"/a/B.QUO3", 3, true},     {L"/a/b.quo2", 2, false},
        {L"/a/b.quo", 1, false},   {L"/a/b.quo4", -1, false},   {L"/a/b", -1, false},
        {L"/a.quo3/b", -1, false}, {L"C:\\x\\y.Quo", 1, false}, {L"", -1, false},
        {L"/a/b.txt", -1, false},
    };
    // Streaming the path after each expectation names the row that failed.
    for (const Row& r : rows) {
        EXPECT_EQ(IsKnownDocExtension(r.path), r.known) << r.path;
        EXPECT_EQ(IsCurrentDocExtension(r.path), r.current) << r.path;
    }
}

// A known extension of any generation becomes ".quo3", an unknown one is dropped ("/d/x.txt" gives
// "/d/x"), and an empty path stays empty.
TEST(DocumentExtension, SaveAsProposesQuo3) {
    struct Row {
        const wchar_t* path;
        const wchar_t* proposed;
    } rows[] = {
        {L"/d/x.quo3", L"/d/x.quo3"},
        {L"/d/x.quo2", L"/d/x.quo3"},
        {L"/d/x.QUO", L"/d/x.quo3"},
        {L"/d/x.txt", L"/d/x"},
        {L"/d/x", L"/d/x"},
        {L"", L""},
        // A folder named like a document keeps its name.
        {L"/d/old.quo/x.quo", L"/d/old.quo/x.quo3"},
        {L"/d/v.quo2.bak/x.quo2", L"/d/v.quo2.bak/x.quo3"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(DefaultSaveAsName(r.path), r.proposed) << r.path;
    // GetPathFileName returns the part after the last separator, or the whole string when there is
    // none.
    EXPECT_EQ(GetPathFileName(L"/d/e/x.quo3"), L"x.quo3");
    EXPECT_EQ(GetPathFileName(L"x.quo3"), L"x.quo3");
}

// Layout traced from the checks: bytes 0–3 come before the magic, the last of them being 23, the
// magic's length in characters. The 23 characters take two bytes each, bytes 4–49. The 32-bit
// version 37 fills bytes 50–53, so a body exists only if the size is above 54.
TEST_F(DocumentFileTest, HeaderLayoutAndRoundTrip) {
    const CStandInDocumentCore doc = SampleDocument();
    const std::wstring path = Path("a.quo3");
    std::wstring message;
    ASSERT_TRUE(WriteDocumentFile(doc, path, &message));
    const std::string bytes = ReadBytes(path);
    ASSERT_GT(bytes.size(), 54u);
    EXPECT_EQ(static_cast<uint8_t>(bytes[0]), 0xFF);
    EXPECT_EQ(static_cast<uint8_t>(bytes[1]), 0xFE);
    EXPECT_EQ(static_cast<uint8_t>(bytes[2]), 0xFF);
    EXPECT_EQ(static_cast<uint8_t>(bytes[3]), 23);
    std::string magic;
    // Putting a zero byte after each character gives the two-byte, low-byte-first form that the
    // magic takes in the file.
    for (char c : std::string("TOVEK_SOFTWARE_QUOR_DOC")) {
        magic += c;
        magic += '\0';
    }
    EXPECT_EQ(bytes.substr(4, 46), magic);
    int32_t version = 0;
    // memcpy copies the four bytes at offset 50 into the integer without an unaligned pointer
    // read.
    std::memcpy(&version, bytes.data() + 50, 4);
    EXPECT_EQ(version, 37);

    CStandInDocumentCore prototype;
    // The loaded document comes back in read.document, separate from the prototype, with the
    // version read and an empty message for a file of the current version.
    DocumentReadResult read = ReadDocumentFile(prototype, path, nullptr);
    ASSERT_EQ(read.status, DocumentReadResult::Loaded);
    EXPECT_EQ(read.version, 37);
    EXPECT_TRUE(read.message.empty());
    // A reference dynamic_cast throws if the loaded document is of another type, which fails the
    // test rather than reading a wrong object.
    const auto& loaded = dynamic_cast<CStandInDocumentCore&>(*read.document);
    EXPECT_EQ(loaded.GetActiveIndex(), 3);
    EXPECT_EQ(loaded.GetCaseTitle(0), L"上流側 No.1");
    EXPECT_EQ(loaded.GetCase(3).standard, 2);
    // Written again, the read document gives the same bytes.
    ASSERT_TRUE(WriteDocumentFile(loaded, Path("b.quo3"), &message));
    // Equal bytes show that a read followed by a write loses nothing stored for this sample.
    EXPECT_EQ(ReadBytes(Path("b.quo3")), bytes);
}

TEST_F(DocumentFileTest, RefusedFilesGiveTheirMessagesAndNoDocument) {
    const CStandInDocumentCore doc = SampleDocument();
    // 38 is one above the 37 that WriteDocumentFile writes; it must be refused as too new, not
    // treated as damaged.
    WriteBytes(Path("new.quo3"), MakeFile(38, doc));
    WriteBytes(Path("foreign.quo3"), MakeFile(37, doc, L"TOVEK_SOFTWARE_OTHER_DOC"));
    WriteBytes(Path("text.quo3"), "<?xml version=\"1.0\"?><QUOR_SYSTEM/>");
    WriteBytes(Path("empty.quo3"), "");
    // Dropping the last 7 bytes keeps the magic and version intact, so the file is known but its
    // body ends early, which the reader reports as damaged.
    std::string cut = MakeFile(37, doc);
    cut.resize(cut.size() - 7);
    WriteBytes(Path("cut.quo3"), cut);
    // Version 0 has the right magic but no valid version, so it is damaged, not foreign. Text,
    // empty and wrong-magic files are all foreign. A missing file and a folder both fail to open.
    WriteBytes(Path("zero.quo3"), MakeFile(0, doc));
    std::filesystem::create_directory(ToFsPath(Path("folder.quo3")));

    struct Row {
        const char* name;
        DocumentReadResult::Status status;
        std::wstring message;
    } rows[] = {
        {"new.quo3", DocumentReadResult::TooNew,
         L"このファイルは、このバージョンの「クオル」で対応できません。\n\nDATA_VER = 28 , MAX_VER = 27"},
        {"foreign.quo3", DocumentReadResult::Foreign, L"このファイルは「クオル」のものではありません。"},
        {"text.quo3", DocumentReadResult::Foreign, L"このファイルは「クオル」のものではありません。"},
        {"empty.quo3", DocumentReadResult::Foreign, L"このファイルは「クオル」のものではありません。"},
        {"cut.quo3", DocumentReadResult::Damaged, DocumentText::kDamaged + Path("cut.quo3")},
        {"zero.quo3", DocumentReadResult::Damaged, DocumentText::kDamaged + Path("zero.quo3")},
        {"missing.quo3", DocumentReadResult::CannotOpen, L"File Load Failed."},
        {"folder.quo3", DocumentReadResult::CannotOpen, L"File Load Failed."},
    };
    // One prototype serves every row, so each read is checked after all the earlier refused reads
    // have used it.
    CStandInDocumentCore prototype;
    for (const Row& r : rows) {
        const DocumentReadResult read = ReadDocumentFile(prototype, Path(r.name), nullptr);
        EXPECT_EQ(read.status, r.status) << r.name;
        EXPECT_EQ(read.message, r.message) << r.name;
        EXPECT_EQ(read.document, nullptr) << r.name;
    }
}

// Versions 36, 19 and 20 load with the old-version notice in read.message. Version 18 sends
// kVersion2 through the callback during the read, returns no notice, and drops case 3's result.
// Version 19 with the marker on case 5 gives kLiquidCleared instead, but version 20 with the same
// marker gives the ordinary notice.
TEST_F(DocumentFileTest, OlderVersionsGiveTheirNotices) {
    CStandInDocumentCore doc = SampleDocument();
    WriteBytes(Path("v36.quo2"), MakeFile(36, doc));
    WriteBytes(Path("v18.quo"), MakeFile(18, doc));
    WriteBytes(Path("v19.quo2"), MakeFile(19, doc));
    // The marker is set after the first three files are written, so only the two "liquid" files
    // carry it.
    doc.GetCase(5).marker = CStandInDocumentCore::kLiquidClearedMarker;
    WriteBytes(Path("v19liquid.quo2"), MakeFile(19, doc));
    WriteBytes(Path("v20liquid.quo2"), MakeFile(20, doc));

    struct Row {
        const char* name;
        std::wstring early;
        std::wstring notice;
        bool resultsKept;
    } rows[] = {
        {"v36.quo2", L"", DocumentText::kOldVersion, true},
        {"v18.quo", DocumentText::kVersion2, L"", false},
        {"v19.quo2", L"", DocumentText::kOldVersion, true},
        {"v19liquid.quo2", L"", DocumentText::kLiquidCleared, true},
        {"v20liquid.quo2", L"", DocumentText::kOldVersion, true},
    };
    CStandInDocumentCore prototype;
    for (const Row& r : rows) {
        std::wstring early;
        // The callback gathers every text the reader hands over while reading, kept apart from the
        // notice it returns in read.message.
        const DocumentReadResult read =
            ReadDocumentFile(prototype, Path(r.name), [&](const std::wstring& text) { early += text; });
        ASSERT_EQ(read.status, DocumentReadResult::Loaded) << r.name;
        EXPECT_EQ(early, r.early) << r.name;
        EXPECT_EQ(read.message, r.notice) << r.name;
        const auto& loaded = dynamic_cast<CStandInDocumentCore&>(*read.document);
        EXPECT_EQ(loaded.GetCase(3).hasResult, r.resultsKept) << r.name;
    }
}

// With the folder made read and execute only, the temporary file cannot be created beside the
// target, so the save must fail and leave the old contents in place.
TEST_F(DocumentFileTest, FailedSaveLeavesTheExistingFile) {
    const CStandInDocumentCore doc = SampleDocument();
    const std::wstring path = Path("keep.quo3");
    WriteBytes(path, "old contents");
    // The folder cannot take the temporary file.
    std::filesystem::permissions(ToFsPath(Path("")),
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    std::wstring message;
    const bool ok = WriteDocumentFile(doc, path, &message);
    // Permissions are restored before any expectation runs, so QTemporaryDir can still remove the
    // folder if the test fails.
    std::filesystem::permissions(ToFsPath(Path("")), std::filesystem::perms::owner_all);
    // Root ignores permission bits and the save could succeed, so the first case is checked only
    // for other users.
    if (::geteuid() != 0) {
        EXPECT_FALSE(ok);
        EXPECT_EQ(message, L"File Save Failed.");
        EXPECT_EQ(ReadBytes(path), "old contents");
    }
    // A path in a folder that does not exist.
    message.clear();
    EXPECT_FALSE(WriteDocumentFile(doc, Path("no/such/folder/x.quo3"), &message));
    EXPECT_EQ(message, L"File Save Failed.");
    // A path that names a folder.
    std::filesystem::create_directory(ToFsPath(Path("dir.quo3")));
    // A folder at the target path makes the save fail, and the folder must still be there
    // afterwards.
    EXPECT_FALSE(WriteDocumentFile(doc, Path("dir.quo3"), &message));
    EXPECT_TRUE(std::filesystem::is_directory(ToFsPath(Path("dir.quo3"))));
}

// Every file in the damaged corpus, whatever its fault, must be refused with a message and no
// document.
TEST(DocumentFileCorpus, DamagedFilesNeverLoadHalfway) {
    const QDir dir(QStringLiteral(QUOR_APP_TEST_DATA_DIR "/damaged"));
    const QStringList files = dir.entryList(QDir::Files);
    // Failing on an empty listing keeps the loop from passing with nothing checked when the data
    // folder is absent.
    ASSERT_FALSE(files.isEmpty());
    CStandInDocumentCore prototype;
    for (const QString& name : files) {
        const DocumentReadResult read =
            ReadDocumentFile(prototype, dir.filePath(name).toStdWString(), [](const std::wstring&) {});
        EXPECT_NE(read.status, DocumentReadResult::Loaded) << name.toStdString();
        EXPECT_EQ(read.document, nullptr);
        EXPECT_FALSE(read.message.empty());
    }
}

}  // namespace documentfiletest
