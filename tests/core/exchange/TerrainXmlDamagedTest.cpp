// Replays the damaged files kept beside the tests: each is refused with one message and leaves
// the structure that read it exactly as it was.
#include <gtest/gtest.h>

#include <algorithm>

#include "ExchangeTestHelpers.h"
#include "core/exchange/CTCmnStructure.h"

namespace terrainxmldamagedtest {

using TerrainXmlDamaged = ExchangeFileTest;

TEST_F(TerrainXmlDamaged, EveryDamagedFileIsRefused) {
    const std::filesystem::path data = std::filesystem::path(QUOR_TEST_DATA_DIR) / "exchange";
    CTCmnStructure st;
    ASSERT_TRUE(st.ReadXMLDirect(Utf8ToWide((data / "sample_case.xml").string())));
    std::string before;
    std::wstring message;
    ASSERT_TRUE(st.WriteXmlBytes(before, message));
    const std::wstring path = st.GetXmlFile();

    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(data / "damaged"))
        files.push_back(e.path());
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), 10u);
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        m_host.messages.clear();
        EXPECT_FALSE(st.ReadXMLDirect(Utf8ToWide(file.string())));
        EXPECT_EQ(m_host.messages.size(), 1u);
        std::string after;
        ASSERT_TRUE(st.WriteXmlBytes(after, message));
        EXPECT_EQ(after, before);
        EXPECT_EQ(st.GetXmlFile(), path);
    }
}

}  // namespace terrainxmldamagedtest
