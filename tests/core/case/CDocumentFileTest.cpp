/*
 * Tests the document format: how a CManageCore is stored to bytes, written to disk and read back,
 * and which file extensions are accepted. Stored gives the current-format bytes and StoredAs gives
 * the bytes of an older version; ReadBytes reads into an empty core made by CreateEmpty, so
 * refused files can be shown to leave the open document and the application-wide rounding
 * unchanged. The version tests check which notice each old version produces, whether it is shown
 * before or after reading, and which stored results are cleared. Write is expected to go through a
 * temporary file, leaving no extra entry after a save and the old file intact after a failed one.
 */
#include "core/case/CDocumentFile.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/base/HostInterface.h"
#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "core/model/SystemManage.h"
#include "tests/core/model/CaseSamples.h"
#include "tests/platform/WriteFaults.h"

namespace cdocumentfiletest {

namespace fs = std::filesystem;

// Taking a document sets the application-wide rounding, so each test saves it on entry and puts it
// back when the guard goes out of scope.
struct RoundingGuard {
    CRounding saved = SystemManage::GetRounding();
    ~RoundingGuard() { SystemManage::SetRounding(saved); }
};

// A document with every kind of case: sample bodies of the five types, a detailed section,
// results, fills, improvement and geotextile; case 6 active.
std::unique_ptr<CManageCore> FilledDocument() {
    auto core = std::make_unique<CManageCore>();
    core->DefaultReg();
    core->InitCore();
    for (int type = 0; type < 5; ++type)
        case_samples::FillSimple(*core->m_CaseArray.GetCase(type), type, type);
    case_samples::FillDetailed(*core->m_CaseArray.GetCase(6), 6);
    core->m_CaseArray.SetActiveID(6);
    core->m_CaseArray.m_Rounding.m_nDigitC = 3;
    core->m_Reg.m_CadSetting.m_strTitle = L"標準断面図(改修)";
    core->m_Reg.m_CadSetting.m_nScale = 5;
    return core;
}

// Stores the whole document in memory in the current format; the tests compare files and re-stored
// documents against these bytes.
std::vector<uint8_t> Stored(const CManageCore& core) {
    CArchive ar;
    CDocumentFile::Store(core, ar);
    return ar.GetBuffer();
}

// The header and body of an older version, written with the records' own stored forms.
std::vector<uint8_t> StoredAs(const CManageCore& core, int version) {
    CArchive ar;
    // The magic text and the version are written by hand, then the body is stored in that
    // version's form.
    ar << std::wstring(CDocumentFile::MAGIC) << int32_t(version);
    core.StoreCore(ar, version);
    return ar.GetBuffer();
}

std::vector<uint8_t> FileBytes(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

class TempFolder {
public:
    TempFolder() {
        // The folder name carries the process id and the test name, so parallel runs and different
        // tests never share a folder; anything left from an earlier run is removed first.
        path_ = fs::temp_directory_path() / ("quor_doc_" + std::to_string(::getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        // Owner permissions are added back before removal, since a test makes a file read-only;
        // the error_code keeps the destructor from throwing.
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    fs::path operator/(const std::string& name) const { return path_ / name; }
    std::vector<std::string> Entries() const { return write_faults::FolderEntries(path_); }

private:
    fs::path path_;
};

// shownBefore collects the texts the reader hands to its callback instead of the host.
struct Read {
    bool ok = false;
    int version = 0;
    std::wstring message;
    std::vector<std::wstring> shownBefore;
    std::unique_ptr<CManageCore> core;
};

Read ReadBytes(const std::vector<uint8_t>& bytes, const CManageCore& open) {
    Read r;
    // The read goes into a fresh core made from the open document, so the open document itself is
    // never touched.
    r.core = open.CreateEmpty();
    // The path is used only in messages; the "damaged" message ends with it.
    r.ok = CDocumentFile::ReadBytes(bytes, L"/data/池.quo3", *r.core, r.message, &r.version,
                                    [&r](const std::wstring& text) { r.shownBefore.push_back(text); });
    return r;
}

TEST(CDocumentFile, HeaderBytes) {
    RoundingGuard guard;
    CManageCore core;
    core.InitCore();
    const std::vector<uint8_t> bytes = Stored(core);
    std::vector<uint8_t> header = {0xFF, 0xFE, 0xFF, 23};
    for (char c : std::string("TOVEK_SOFTWARE_QUOR_DOC")) {
        header.push_back(static_cast<uint8_t>(c));
        header.push_back(0);
    }
    header.insert(header.end(), {37, 0, 0, 0});
    // The expected header is 54 bytes, and a stored document must be longer than that, since a
    // body follows.
    ASSERT_EQ(header.size(), 54u);
    ASSERT_GT(bytes.size(), 54u);
    EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + 54), header);
}

TEST(CDocumentFile, Extensions) {
    struct Row {
        const wchar_t* path;
        bool current;
        int known;
    };
    // Only .quo3 counts as current, in any letter case; .quo3, .quo2 and .quo map to 3, 2 and 1;
    // anything else gives -1, including a matching extension in a folder name or followed by more
    // letters.
    const Row rows[] = {
        {L"C:\\data\\池.quo3", true, 3}, {L"/data/a.QUO3", true, 3},
        {L"a.quo2", false, 2},           {L"a.Quo", false, 1},
        {L"a.quo3.bak", false, -1},      {L"/data.quo3/file", false, -1},
        {L"noext", false, -1},           {L"", false, -1},
        {L"a.quo33", false, -1},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(CDocumentFile::IsCurrentDocExtension(r.path), r.current) << (&r - rows);
        EXPECT_EQ(CDocumentFile::IsKnownDocExtension(r.path), r.known);
    }
    // The extension comes back in lower case.
    EXPECT_EQ(CDocumentFile::GetDocExtension(L"C:\\x\\a.QUO2"), L".quo2");
}

TEST(CDocumentFile, WholeDocumentRoundTrip) {
    RoundingGuard guard;
    TempFolder folder;
    const auto source = FilledDocument();
    const fs::path path = folder / "dam-section.quo3";
    // message starts out non-empty to show that a successful Write clears it.
    std::wstring message = L"old";
    ASSERT_TRUE(CDocumentFile::Write(*source, path.wstring(), message));
    EXPECT_TRUE(message.empty());
    const std::vector<uint8_t> bytes = FileBytes(path);
    EXPECT_EQ(bytes, Stored(*source));
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"dam-section.quo3"});  // no temporary file left

    auto open = std::make_unique<CManageCore>();
    open->DefaultReg();
    open->InitCore();
    auto fresh = open->CreateEmpty();
    int version = 0;
    ASSERT_TRUE(CDocumentFile::Read(path.wstring(), *fresh, message, &version));
    EXPECT_TRUE(message.empty());
    // A file written now reads back as version 37 and re-stores to the same bytes.
    EXPECT_EQ(version, 37);
    EXPECT_EQ(Stored(*fresh), bytes);
    // A freshly read document is not marked as modified.
    EXPECT_FALSE(fresh->IsModify());
    open->TakeDocument(*fresh);
    EXPECT_EQ(Stored(*open), bytes);
    EXPECT_EQ(open->m_CaseArray.GetActiveID(), 6);
    // Taking the document applies its rounding digit (3) application-wide.
    EXPECT_EQ(SystemManage::GetRounding().m_nDigitC, 3);
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(open->m_CaseArray.GetCase(i)->IsSame(source->m_CaseArray.GetCase(i))) << i;
}

TEST(CDocumentFile, FailedSaveLeavesTheFile) {
    RoundingGuard guard;
    TempFolder folder;
    const auto source = FilledDocument();
    std::wstring message;
    // A folder that does not exist.
    EXPECT_FALSE(CDocumentFile::Write(*source, (folder / "none" / "a.quo3").wstring(), message));
    // A missing folder gives the fixed English failure text; an empty path also fails.
    EXPECT_EQ(message, L"File Save Failed.");
    EXPECT_FALSE(CDocumentFile::Write(*source, L"", message));
    // A read-only file stays as it was.
    const fs::path path = folder / "a.quo3";
    { std::ofstream(path, std::ios::binary) << "previous"; }
    fs::permissions(path, fs::perms::owner_read, fs::perm_options::replace);
    EXPECT_FALSE(CDocumentFile::Write(*source, path.wstring(), message));
    // Full permissions are restored so the file can be read and the folder removed.
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::replace);
    EXPECT_EQ(FileBytes(path), (std::vector<uint8_t>{'p', 'r', 'e', 'v', 'i', 'o', 'u', 's'}));
    // A folder in the file's place.
    fs::create_directory(folder / "dir.quo3");
    EXPECT_FALSE(CDocumentFile::Write(*source, (folder / "dir.quo3").wstring(), message));
    // A save that succeeds replaces the old file whole.
    EXPECT_TRUE(CDocumentFile::Write(*source, path.wstring(), message));
    EXPECT_EQ(FileBytes(path), Stored(*source));
    // After the successful save only the document and the untouched folder remain; no temporary
    // file is left.
    EXPECT_EQ(folder.Entries(), (std::vector<std::string>{"a.quo3", "dir.quo3"}));
}

TEST(CDocumentFile, RefusedFilesLeaveTheOpenDocument) {
    RoundingGuard guard;
    auto open = FilledDocument();
    const std::vector<uint8_t> before = Stored(*open);
    const CRounding app = SystemManage::GetRounding();
    std::vector<uint8_t> good = Stored(*FilledDocument());

    std::vector<uint8_t> foreign = good;
    // Byte 10 lies inside the magic text, so changing it makes the file foreign.
    foreign[10] = 'X';
    std::vector<uint8_t> tooNew = good;
    // Byte 50 is the low byte of the version (37 in the header test); 38 is newer than this reader
    // supports, and 0 counts as damaged.
    tooNew[50] = 38;
    std::vector<uint8_t> zero = good;
    zero[50] = 0;
    struct Row {
        std::vector<uint8_t> bytes;
        std::wstring message;
    };
    const std::wstring damaged = L"ファイルの内容が壊れているため、読み込めませんでした。\n\n/data/池.quo3";
    // Fewer than 54 bytes, including none, are refused as foreign; a whole header with a cut body,
    // either 60 bytes or 3 bytes short, counts as damaged.
    const std::vector<Row> rows = {
        {foreign, L"このファイルは「クオル」のものではありません。"},
        {{}, L"このファイルは「クオル」のものではありません。"},
        {std::vector<uint8_t>(good.begin(), good.begin() + 52),
         L"このファイルは「クオル」のものではありません。"},
        {tooNew,
         L"このファイルは、このバージョンの「クオル」で対応できません。\n\nDATA_VER = 28 , MAX_VER = 27"},
        {zero, damaged},
        {std::vector<uint8_t>(good.begin(), good.begin() + 60), damaged},
        {std::vector<uint8_t>(good.begin(), good.end() - 3), damaged},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        Read r = ReadBytes(rows[i].bytes, *open);
        EXPECT_FALSE(r.ok) << i;
        EXPECT_EQ(r.message, rows[i].message) << i;
        // A refused file shows nothing before reading, leaves the open document byte for byte as
        // it was, and keeps the application's rounding.
        EXPECT_TRUE(r.shownBefore.empty()) << i;
        EXPECT_EQ(Stored(*open), before) << i;
        EXPECT_EQ(SystemManage::GetRounding().m_nDigitC, app.m_nDigitC) << i;
    }
    std::wstring message;
    auto fresh = open->CreateEmpty();
    // A file that cannot be opened gives the fixed English load-failure text.
    EXPECT_FALSE(CDocumentFile::Read(L"/nonexistent/池.quo3", *fresh, message));
    EXPECT_EQ(message, L"File Load Failed.");
}

TEST(CDocumentFile, NoticesOfOlderVersions) {
    RoundingGuard guard;
    const auto source = FilledDocument();
    // Case 1 has the normal calculation of liquefaction on.
    source->m_CaseArray.GetCase(1)->m_PrmCalc.GetPatternLiquid(0)->m_nNormal = 1;
    const CManageCore& open = *source;

    // Version 37 reads with no notice; versions 36 and 20 give the same plain notice after reading
    // and keep stored results.
    Read v37 = ReadBytes(StoredAs(*source, 37), open);
    EXPECT_TRUE(v37.ok);
    EXPECT_TRUE(v37.message.empty());

    Read v36 = ReadBytes(StoredAs(*source, 36), open);
    EXPECT_TRUE(v36.ok);
    EXPECT_EQ(v36.message,
              L"異なるバージョンのファイルを読み込もうとしています。\n読み込んだ後は設定の確認と再計算を行っ"
              L"てください。");
    EXPECT_EQ(v36.core->m_CaseArray.GetCase(0)->m_PrmResult.m_Mesh[0].centres.GetSize(), 2);

    Read v20 = ReadBytes(StoredAs(*source, 20), open);
    EXPECT_EQ(v20.message, v36.message);

    // At version 19, a case with normal liquefaction switched on has its results cleared and its
    // load notice set, while other cases keep theirs, and the notice names the clearing.
    Read v19 = ReadBytes(StoredAs(*source, 19), open);
    EXPECT_TRUE(v19.ok);
    EXPECT_EQ(v19.message,
              L"異なるバージョンのファイルを読み込んでいます。\n設定の確認と再計算を行ってください。\n"
              L"(※液状化時を含むケースは計算結果をクリアしています)");
    EXPECT_EQ(v19.core->m_CaseArray.GetCase(1)->m_nLoadNotice, CCase::NOTICE_LIQUID_CLEARED);
    EXPECT_EQ(v19.core->m_CaseArray.GetCase(0)->m_PrmResult.m_Mesh[0].centres.GetSize(), 2);
    EXPECT_EQ(v19.core->m_CaseArray.GetCase(1)->m_PrmResult.m_Mesh[0].centres.GetSize(), 0);
    EXPECT_TRUE(v19.shownBefore.empty());

    // Without the marker, version 19 gives the plain notice.
    source->m_CaseArray.GetCase(1)->m_PrmCalc.GetPatternLiquid(0)->m_nNormal = 0;
    EXPECT_EQ(ReadBytes(StoredAs(*source, 19), open).message, v36.message);

    // Version 18: shown before reading, every result cleared, no notice afterwards.
    Read v18 = ReadBytes(StoredAs(*source, 18), open);
    EXPECT_TRUE(v18.ok);
    EXPECT_TRUE(v18.message.empty());
    ASSERT_EQ(v18.shownBefore.size(), 1u);
    EXPECT_EQ(v18.shownBefore[0],
              L"Version 2.00 以下のデータファイルを読み込もうとしています。\n"
              L"堤体下流側の安定計算方法を変更したため既存の計算結果をクリアします。");
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(v18.core->m_CaseArray.GetCase(i)->m_PrmResult.m_Mesh[0].centres.GetSize(), 0) << i;

    // Without a callback the host shows it.
    struct Host : IQuorHost {
        std::vector<std::wstring> shown;
        void ShowMessage(const std::wstring& text) override { shown.push_back(text); }
    } host;
    SetQuorHost(&host);
    auto fresh = open.CreateEmpty();
    std::wstring message;
    EXPECT_TRUE(CDocumentFile::ReadBytes(StoredAs(*source, 3), L"a.quo", *fresh, message));
    // The host is unset right away so later code never calls this stack object.
    SetQuorHost(nullptr);
    ASSERT_EQ(host.shown.size(), 1u);
    EXPECT_EQ(host.shown[0], v18.shownBefore[0]);
}

}  // namespace cdocumentfiletest
