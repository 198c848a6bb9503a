// Replays the damaged display keys of tests/data/damaged/showkey, which are also the seed corpus
// of ShowKeyFuzz: the first byte is the document version, the rest the key. A file named
// "*-sound*" loads whole; every other one raises the archive error and leaves the key as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/results/CResultShowKey.h"
#include "platform/Archive.h"

namespace damagedshowkeyfilestest {

TEST(DamagedShowKeyFiles, RaiseAndChangeNothing) {
    const std::filesystem::path folder = std::filesystem::path(QUOR_TEST_DATA_DIR) / "damaged" / "showkey";
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        std::ifstream file(entry.path(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(bytes.empty()) << name;
        const int version = bytes[0];
        bytes.erase(bytes.begin());
        CResultShowKey key;
        key.contourStep = 0.25;
        const CResultShowKey before = key;
        CArchive ar(bytes);
        if (name.find("-sound") != std::string::npos) {
            EXPECT_NO_THROW(key.Load(ar, version)) << name;
            EXPECT_EQ(ar.GetRemaining(), 0u) << name;
            EXPECT_EQ(key.contourStep, 0.05) << name;
        } else {
            EXPECT_THROW(key.Load(ar, version), CArchiveException) << name;
            EXPECT_TRUE(key.IsSame(&before)) << name;
        }
        ++replayed;
    }
    EXPECT_GE(replayed, 9);
}

}  // namespace damagedshowkeyfilestest
