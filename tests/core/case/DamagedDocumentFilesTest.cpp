// Replays the stored documents of tests/data/document and tests/data/damaged/document, which are
// also the seed corpus of DocumentFuzz. The sound ones read whole, and the current version stores back to the
// same bytes; every damaged one is refused with a message and leaves the open document as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/case/CCase.h"
#include "core/case/CDocumentFile.h"
#include "core/case/CManageCore.h"
#include "core/model/SystemManage.h"
#include "tests/core/model/CaseSamples.h"

namespace damageddocumentfilestest {

namespace fs = std::filesystem;

// kFolder holds the sound sample documents and kDamaged the damaged ones, both under the directory
// named by QUOR_TEST_DATA_DIR. The tests replay every entry they find in them.
const fs::path kFolder = fs::path(QUOR_TEST_DATA_DIR) / "document";
const fs::path kDamaged = fs::path(QUOR_TEST_DATA_DIR) / "damaged" / "document";

// Reads the whole file as raw bytes. Binary mode keeps every byte as stored, which the
// byte-for-byte comparison with a stored document needs.
std::vector<uint8_t> FileBytes(const fs::path& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Builds the image a stored document would have: the magic string, the version as a 32-bit int,
// then the core's own data for that version. Comparing it with a file's bytes checks the round
// trip; comparing it before and after a read shows whether the open document changed.
std::vector<uint8_t> Stored(const CManageCore& core, int version = CDocumentFile::VERSION) {
    CArchive ar;
    ar << std::wstring(CDocumentFile::MAGIC) << int32_t(version);
    core.StoreCore(ar, version);
    return ar.GetBuffer();
}

// Puts the global rounding setting back when a test ends, so rounding set by a replayed document
// does not carry into later tests.
struct RoundingGuard {
    CRounding saved = SystemManage::GetRounding();
    ~RoundingGuard() { SystemManage::SetRounding(saved); }
};

// An open document with content of its own: case 4 is filled from the samples and made active, so
// a read that wrote into it would change its stored image.
std::unique_ptr<CManageCore> OpenDocument() {
    auto core = std::make_unique<CManageCore>();
    core->DefaultReg();
    core->InitCore();
    case_samples::FillSimple(*core->m_CaseArray.GetCase(4), 9, 2);
    core->m_CaseArray.SetActiveID(4);
    return core;
}

// Message callback that drops every message it is given.
void Quiet(const std::wstring&) {}

TEST(DamagedDocumentFiles, SoundOnesReadWhole) {
    RoundingGuard guard;
    int replayed = 0;
    for (const auto& entry : fs::directory_iterator(kFolder)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = entry.path().filename().string();
        const std::vector<uint8_t> bytes = FileBytes(entry.path());
        const auto open = OpenDocument();
        // The file is read into a new empty core made from the open one, not into the open core
        // itself.
        auto fresh = open->CreateEmpty();
        std::wstring message;
        int version = 0;
        ASSERT_TRUE(CDocumentFile::ReadBytes(bytes, L"sample.quo3", *fresh, message, &version, Quiet))
            << name;
        // A sound document must have at least two of its first 20 cases in use.
        int used = 0;
        for (int i = 0; i < 20; ++i)
            used += fresh->m_CaseArray.GetCase(i)->m_nUse != 0 ? 1 : 0;
        EXPECT_GE(used, 2) << name;
        // Only documents of the current version must read without a message and store back to
        // identical bytes; files of other versions only have to read whole.
        if (version == CDocumentFile::VERSION) {
            EXPECT_TRUE(message.empty()) << name;
            EXPECT_EQ(Stored(*fresh), bytes) << name;
        }
        ++replayed;
    }
    // At least three sound files must be replayed, so an empty or misplaced folder cannot pass.
    EXPECT_GE(replayed, 3);
}

TEST(DamagedDocumentFiles, RefusedAndTheOpenDocumentKept) {
    RoundingGuard guard;
    int replayed = 0;
    for (const auto& entry : fs::directory_iterator(kDamaged)) {
        const std::string name = entry.path().filename().string();
        const auto open = OpenDocument();
        // The open document's image and rounding digits are taken before the read, so the checks
        // after it show that the refused read changed neither.
        const std::vector<uint8_t> before = Stored(*open);
        const int digits = SystemManage::GetRounding().m_nDigitFs;
        auto fresh = open->CreateEmpty();
        std::wstring message;
        EXPECT_FALSE(CDocumentFile::ReadBytes(FileBytes(entry.path()), L"damaged.quo3", *fresh, message,
                                              nullptr, Quiet))
            << name;
        EXPECT_FALSE(message.empty()) << name;
        EXPECT_EQ(Stored(*open), before) << name;
        EXPECT_EQ(SystemManage::GetRounding().m_nDigitFs, digits) << name;
        ++replayed;
    }
    // At least ten damaged files must be replayed, for the same reason as the sound folder's
    // count.
    EXPECT_GE(replayed, 10);
}

}  // namespace damageddocumentfilestest
