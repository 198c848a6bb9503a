// Replays the damaged results records of tests/data/damaged/result, which are also the seed
// corpus of ResultRecordFuzz: the first byte is the document version, the rest the record. A
// file named "*-sound*" loads whole; every other one raises the archive error and leaves the
// results as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "core/results/CPrmResult.h"
#include "platform/Archive.h"

namespace damagedresultfilestest {

TEST(DamagedResultFiles, RaiseAndChangeNothing) {
    const std::filesystem::path folder = std::filesystem::path(QUOR_TEST_DATA_DIR) / "damaged" / "result";
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        std::ifstream file(entry.path(), std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(bytes.empty()) << name;
        const int version = bytes[0];
        bytes.erase(bytes.begin());
        auto record = std::make_unique<CPrmResult>();
        record->Init();
        record->m_nShowTab = 4;
        record->m_Jobsite.m_strSite = L"BEFORE";
        CArchive before;
        record->Store(before, 37);
        CArchive ar(bytes);
        if (name.find("-sound") != std::string::npos) {
            EXPECT_NO_THROW(record->Load(ar, version)) << name;
            EXPECT_EQ(ar.GetRemaining(), 0u) << name;
            EXPECT_EQ(record->m_Jobsite.m_strSite, L"サンプル") << name;
            EXPECT_NE(record->m_Mesh[0].GetSelect(0, 0), nullptr) << name;
        } else {
            EXPECT_THROW(record->Load(ar, version), CArchiveException) << name;
            CArchive after;
            record->Store(after, 37);
            EXPECT_EQ(after.GetBuffer(), before.GetBuffer()) << name;
        }
        ++replayed;
    }
    EXPECT_GE(replayed, 7);
}

}  // namespace damagedresultfilestest
