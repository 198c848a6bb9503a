// Replays the damaged and the sound files of the calculation-record fuzz corpus.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/CalcRecordsHarness.h"

namespace calcrecordcorpustest {

// Lists the corpus directory and sorts the paths, because directory_iterator gives no fixed order
// and failures should come out in the same order on every run.
std::vector<std::filesystem::path> CorpusFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(QUOR_TEST_DATA_DIR "/fuzz/calc"))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Loads the record the file names; true when it loaded.
template <typename Record>
bool Loads(const std::vector<uint8_t>& bytes, int version) {
    Record record;
    CArchive ar(bytes);
    try {
        record.Load(ar, version);
    } catch (const CArchiveException&) {
        return false;
    }
    // A load that succeeds but leaves unread bytes also counts as a refusal, so a record with
    // trailing data is not taken as sound.
    return ar.GetRemaining() == 0;
}

TEST(CalcRecordCorpus, EveryFileLoadsOrIsRefusedWithoutChange) {
    const std::vector<std::filesystem::path> files = CorpusFiles();
    ASSERT_GE(files.size(), 10u);
    for (const auto& path : files) {
        std::string text;
        ASSERT_TRUE(ReadWholeFile(path.string(), text)) << path;
        const std::vector<uint8_t> data(text.begin(), text.end());
        // The first two bytes are a header and not part of the record, so each file needs at least
        // two.
        ASSERT_GE(data.size(), 2u) << path;
        EXPECT_TRUE(calc_fuzz::CheckInput(data.data(), data.size())) << path;

        // Only files whose names contain "_valid_" must load. Every other file must be refused.
        const bool sound = path.filename().string().find("_valid_") != std::string::npos;
        const std::vector<uint8_t> bytes(data.begin() + 2, data.end());
        // The second byte maps onto versions 1 to 37. For example, a byte of 40 gives 1 + 40 % 37
        // = 4.
        const int version = 1 + data[1] % 37;
        const bool loaded =
            data[0] % 2 == 0 ? Loads<CPrmCalc>(bytes, version) : Loads<CRepMesh>(bytes, version);
        EXPECT_EQ(loaded, sound) << path;
    }
}

}  // namespace calcrecordcorpustest
