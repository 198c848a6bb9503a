// Replays the damaged search-area records of tests/data/damaged/arc, which are also the seed
// corpus of ArcRecordFuzz: the first byte is the document version, the rest the record. A file
// named "*-sound*" loads whole; every other one raises the archive error and leaves the record
// as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/stability/CPrmArc.h"
#include "platform/Archive.h"

namespace damagedarcfilestest {

TEST(DamagedArcFiles, RaiseAndChangeNothing) {
    const std::filesystem::path folder = std::filesystem::path(QUOR_TEST_DATA_DIR) / "damaged" / "arc";
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        std::ifstream file(entry.path(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(bytes.empty()) << name;
        const int version = bytes[0];
        bytes.erase(bytes.begin());
        CPrmArc record;
        record.m_Area[0].m_NotPassPolygons = {L"BEFORE"};
        CPrmArc before;
        before.Copy(&record);
        CArchive ar(bytes);
        if (name.find("-sound") != std::string::npos) {
            EXPECT_NO_THROW(record.Load(ar, version)) << name;
            EXPECT_EQ(ar.GetRemaining(), 0u) << name;
        } else {
            EXPECT_THROW(record.Load(ar, version), CArchiveException) << name;
            EXPECT_TRUE(record.IsSame(&before)) << name;
        }
        ++replayed;
    }
    EXPECT_GE(replayed, 8);
}

}  // namespace damagedarcfilestest
