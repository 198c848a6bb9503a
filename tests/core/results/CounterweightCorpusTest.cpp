// Replays the damaged counterweight-fill records of tests/data/damaged/counterweight, which are
// also the seeds of the fuzz target: each one loads or raises the archive error, leaves the
// record unchanged when refused, and whatever loads can be studied again without end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "core/model/CPrmBank.h"
#include "core/results/CResultBankArray.h"
#include "platform/Archive.h"

namespace counterweightcorpustest {

// The first byte picks the document version, as in the fuzz target.
int VersionOf(uint8_t selector) {
    // Byte 7 gives 7 % 6 = 1, which is version 17.
    static const int versions[] = {16, 17, 26, 28, 30, 37};
    return versions[selector % 6];
}

std::vector<uint8_t> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

template <typename Record>
std::vector<uint8_t> Stored(const Record& r, int version) {
    CArchive ar;
    r.Store(ar, version);
    return ar.GetBuffer();
}

// resultsCause means something only when resultsLoaded is false. rows and select record the array
// after the attempt.
struct Outcome {
    bool bankLoaded = false;
    bool resultsLoaded = false;
    CArchiveException::Cause resultsCause = CArchiveException::BadFormat;
    CPrmBank bank;
    int rows = 0;
    int select = -1;
};

Outcome Replay(const std::vector<uint8_t>& file, const std::string& name) {
    Outcome out;
    const int version = VersionOf(file.at(0));
    const std::vector<uint8_t> bytes(file.begin() + 1, file.end());

    const CPrmBank fresh;
    CArchive bankArchive(bytes);
    try {
        out.bank.Load(bankArchive, version);
        out.bankLoaded = true;
        // Storing, reloading and storing again must give the same bytes, so whatever load accepts
        // survives a round trip.
        const std::vector<uint8_t> once = Stored(out.bank, version);
        CPrmBank again;
        CArchive back(once);
        again.Load(back, version);
        EXPECT_EQ(Stored(again, version), once) << name;
    } catch (const CArchiveException&) {
        // A refused load must leave the bank equal to a fresh one.
        EXPECT_TRUE(out.bank.IsSame(&fresh)) << name;
    }

    CResultBankArray results;
    const CResultBank before;
    results.Add(&before);
    results.m_nSelect = 0;
    CArchive resultArchive(bytes);
    try {
        results.Load(resultArchive, version);
        out.resultsLoaded = true;
        // After a load the selection is -1 or a valid index. results-select-outside shows an
        // out-of-range selection becoming -1.
        EXPECT_GE(results.m_nSelect, -1) << name;
        EXPECT_LT(results.m_nSelect, results.GetSize()) << name;
        const std::vector<uint8_t> once = Stored(results, version);
        CResultBankArray again;
        CArchive back(once);
        again.Load(back, version);
        EXPECT_EQ(Stored(again, version), once) << name;

        // Each row rebuilt on its own section, from the crest and from the toe, both sides.
        for (int i = 0; i < results.GetSize(); ++i) {
            // The row is copied fresh for each of the four change kinds and two sides, so one
            // calculation does not feed the next. That is eight CalcArea_Single calls per row,
            // each of which must succeed.
            CResultBankArray study;
            study.m_baseDanmen.Copy(&results.GetAt(i)->m_danmen);
            study.m_Bank.m_dBermWidth = 1.0;
            study.m_Bank.m_ToePoint = results.GetAt(i)->m_outline.GetStartPoint();
            for (int kind = 0; kind < 4; ++kind) {
                study.m_Bank.m_nChangeKind = kind;
                for (int side = 0; side < 2; ++side) {
                    study.m_nSide = side;
                    CResultBank row;
                    row.Copy(results.GetAt(i));
                    EXPECT_TRUE(study.CalcArea_Single(&row)) << name;
                }
            }
        }
    } catch (const CArchiveException& e) {
        out.resultsCause = e.GetCause();
        EXPECT_EQ(results.GetSize(), 1) << name;
        EXPECT_EQ(results.m_nSelect, 0) << name;
    }
    out.rows = results.GetSize();
    out.select = results.m_nSelect;
    return out;
}

TEST(CounterweightCorpus, DamagedRecords) {
    const std::filesystem::path dir = std::filesystem::path(QUOR_TEST_DATA_DIR) / "damaged" / "counterweight";
    std::map<std::string, Outcome> outcomes;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::vector<uint8_t> file = ReadFile(entry.path());
        ASSERT_FALSE(file.empty()) << entry.path();
        outcomes[entry.path().filename().string()] = Replay(file, entry.path().filename().string());
    }
    // The corpus must hold exactly nine records; adding or removing one changes this count.
    ASSERT_EQ(outcomes.size(), 9u);

    EXPECT_TRUE(outcomes["results-valid.bin"].resultsLoaded);
    EXPECT_EQ(outcomes["results-valid.bin"].rows, 2);
    EXPECT_EQ(outcomes["results-valid.bin"].select, 1);
    EXPECT_FALSE(outcomes["results-truncated.bin"].resultsLoaded);
    for (const char* name : {"results-count-huge.bin", "results-count-negative.bin"}) {
        EXPECT_FALSE(outcomes[name].resultsLoaded) << name;
        EXPECT_EQ(outcomes[name].resultsCause, CArchiveException::BadCount) << name;
    }
    EXPECT_TRUE(outcomes["results-select-outside.bin"].resultsLoaded);
    EXPECT_EQ(outcomes["results-select-outside.bin"].rows, 2);
    EXPECT_EQ(outcomes["results-select-outside.bin"].select, -1);
    EXPECT_TRUE(outcomes["results-not-finite.bin"].resultsLoaded);

    EXPECT_FALSE(outcomes["bank-truncated.bin"].bankLoaded);
    // A negative slope step loads but fails validation for side 0, with a message that names the
    // field and side. Side 1 still passes.
    ASSERT_TRUE(outcomes["bank-negative-step.bin"].bankLoaded);
    std::wstring message;
    EXPECT_FALSE(outcomes["bank-negative-step.bin"].bank.IsValid(0, message));
    EXPECT_EQ(message, L"「盛土地形設定」で「法勾配範囲 (1:n)」に負の値は入力できません。(上流側)");
    EXPECT_TRUE(outcomes["bank-negative-step.bin"].bank.IsValid(1));
    ASSERT_TRUE(outcomes["bank-not-finite.bin"].bankLoaded);
    // Non-finite values load but fail validation.
    EXPECT_FALSE(outcomes["bank-not-finite.bin"].bank.IsValid(0));
}

}  // namespace counterweightcorpustest
