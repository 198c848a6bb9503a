// A file written beside its target and put in its place in one rename: a whole write leaves the
// target alone in its folder; a refused, failed or dropped one leaves the earlier file as it was
// and nothing beside it, and says which file and why in Japanese.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Archive.h"
#include "platform/TargetFile.h"
#include "platform/TextEncoding.h"
#include "tests/platform/DocxTestSupport.h"
#include "tests/platform/WriteFaults.h"

namespace targetfiletest {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;
using write_faults::FolderEntries;

// A failed read is reported with its path, but the test goes on with whatever bytes were read.
std::string Read(const fs::path& path) {
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(path.string(), bytes)) << path;
    return bytes;
}

// The temporary name is the target plus ".tmp" and this process's id; TempPath must match it.
std::string TempName(const std::string& target) {
    return target + ".tmp" + std::to_string(::getpid());
}

class TargetFile : public ::testing::Test {
protected:
    docx_test::TempFolder folder;
    fs::path target;
    void SetUp() override {
        target = folder.path / "報告書.docx";
        // Each test starts with "earlier" in the target, so it can check that the earlier file
        // survives.
        ASSERT_TRUE(WriteFileAtomic(target.string(), "earlier"));
    }
};

TEST_F(TargetFile, AWholeWriteTakesTheTargetsPlaceAndItsPermissions) {
    // Unusual permissions on the target show that Commit carries them over to the file that
    // replaces it.
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    CTargetFile file(target.string());
    EXPECT_EQ(file.TempPath(), TempName(target.string()));
    ASSERT_TRUE(file.Create());
    EXPECT_EQ(FolderEntries(folder.path),
              (Names{"報告書.docx", "報告書.docx.tmp" + std::to_string(::getpid())}));
    ASSERT_TRUE(file.Write("new "));
    // Writes land at the given offset: "new " then "text" at 4 gives "new text", and "NEW" at 0
    // gives "NEW text".
    ASSERT_TRUE(file.WriteAt(4, "text"));
    ASSERT_TRUE(file.WriteAt(0, "NEW"));
    EXPECT_EQ(Read(target), "earlier") << "the target stays until the rename";
    ASSERT_TRUE(file.Commit());
    EXPECT_FALSE(file.Failed());
    EXPECT_EQ(Read(target), "NEW text");
    EXPECT_EQ(FolderEntries(folder.path), Names{"報告書.docx"});
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(TargetFile, ADroppedWriteLeavesTheEarlierFileAndNothingBesideIt) {
    {
        CTargetFile file(target.string());
        ASSERT_TRUE(file.Create());
        ASSERT_TRUE(file.Write("half"));
    }
    EXPECT_EQ(Read(target), "earlier");
    EXPECT_EQ(FolderEntries(folder.path), Names{"報告書.docx"});
    CTargetFile file(target.string());
    ASSERT_TRUE(file.Create());
    file.Discard();
    EXPECT_EQ(FolderEntries(folder.path), Names{"報告書.docx"});
}

// A part a killed process left under this process's number is written over; one under another
// number stands aside. A link planted under the name is not followed.
TEST_F(TargetFile, PartsLeftByKilledOutputsNeverStandInTheWay) {
    // A leftover under this process's temporary name is written over, while ".tmp1", another
    // process's name, is left as it is.
    std::ofstream(TempName(target.string())) << "left by a killed run";
    std::ofstream(target.string() + ".tmp1") << "left by another";
    const fs::path elsewhere = folder.path / "elsewhere.txt";
    std::ofstream(elsewhere) << "untouched";
    const std::string other = (folder.path / "other.pdf").string();
    // A symlink sits where other.pdf's temporary file will be created; writing through it would
    // change elsewhere.txt.
    fs::create_symlink(elsewhere, TempName(other));
    for (const std::string& path : {target.string(), other}) {
        CTargetFile file(path);
        ASSERT_TRUE(file.Create()) << path;
        ASSERT_TRUE(file.Write("whole"));
        ASSERT_TRUE(file.Commit());
        EXPECT_EQ(Read(path), "whole");
    }
    EXPECT_EQ(Read(elsewhere), "untouched");
    EXPECT_EQ(Read(target.string() + ".tmp1"), "left by another");
    EXPECT_EQ(FolderEntries(folder.path),
              (Names{"elsewhere.txt", "other.pdf", "報告書.docx", "報告書.docx.tmp1"}));
}

// Refused before anything is written: the message names the file and the reason.
TEST_F(TargetFile, ATargetThatCannotBeWrittenIsRefusedWithItsNameAndTheReason) {
    // Each refusal gives a path and the message expected for it. The check and the atomic write
    // must both refuse it with that same message.
    const std::vector<write_faults::Refusal> refusals =
        write_faults::MakeRefusals(folder.path, "報告書.docx");
    const Names before = FolderEntries(folder.path);
    for (const write_faults::Refusal& r : refusals) {
        SCOPED_TRACE(r.path);
        std::wstring message;
        {
            write_faults::AsOrdinaryUser user;
            EXPECT_FALSE(CheckTargetWritable(r.path.string(), &message));
        }
        EXPECT_EQ(message, r.Message());
        std::string error;
        {
            write_faults::AsOrdinaryUser user;
            EXPECT_FALSE(WriteFileAtomic(r.path.string(), "x", &error));
        }
        EXPECT_EQ(Utf8ToWide(error), r.Message());
    }
    EXPECT_EQ(FolderEntries(folder.path), before);
    EXPECT_TRUE(FolderEntries(folder.path / "読み取り専用").empty());
    EXPECT_TRUE(FolderEntries(folder.path / "同名報告書.docx").empty());
    EXPECT_EQ(Read(target), "earlier");
    std::wstring message;
    // An empty name is refused with its own message, before any folder is looked at.
    EXPECT_FALSE(CheckTargetWritable("", &message));
    EXPECT_EQ(message, L"保存先のファイル名がありません。");
    // The message pointer is optional for a target that can be written.
    EXPECT_TRUE(CheckTargetWritable(target.string()));
    EXPECT_EQ(FolderEntries(folder.path), before) << "the check leaves nothing";
}

// The disk fills part-way through: the write fails with the reason, and the earlier file stays.
TEST_F(TargetFile, AWriteThatFailsPartWayLeavesTheEarlierFile) {
    const std::string big(64 * 1024, 'x');
    CTargetFile file(target.string());
    ASSERT_TRUE(file.Create());
    {
        // With a 100 KiB size limit, the first 64 KiB fits but a second write would reach 128 KiB
        // and fails.
        write_faults::FileSizeLimit limit(100 * 1024);
        EXPECT_TRUE(file.Write(big));
        EXPECT_FALSE(file.Write(big));
        // After one failed write, the file refuses every further write.
        EXPECT_FALSE(file.Write("more")) << "nothing more after a failure";
    }
    EXPECT_FALSE(file.Commit());
    EXPECT_EQ(file.Message(),
              L"「" + Utf8ToWide(target.string()) + L"」を書き込めません。ファイルが大きすぎます。");
    EXPECT_EQ(Read(target), "earlier");
    EXPECT_EQ(FolderEntries(folder.path), Names{"報告書.docx"});

    std::string error;
    {
        write_faults::FileSizeLimit limit(100 * 1024);
        // 128 KiB through WriteFileAtomic hits the same limit and gives the same message as
        // CTargetFile.
        EXPECT_FALSE(WriteFileAtomic(target.string(), big + big, &error));
    }
    EXPECT_EQ(Utf8ToWide(error), file.Message());
    EXPECT_EQ(Read(target), "earlier");
    EXPECT_EQ(FolderEntries(folder.path), Names{"報告書.docx"});
}

TEST(WriteFailureReason, TellsTheCommonCausesInJapanese) {
    EXPECT_EQ(WriteFailureReason(ENOSPC), L"ディスクの空き容量が足りません。");
    EXPECT_EQ(WriteFailureReason(EROFS), L"読み取り専用の場所です。");
    // 0 carries no error number and is read as a write that stopped short.
    EXPECT_EQ(WriteFailureReason(0), L"ファイルを最後まで書き込めませんでした。");
    // Error numbers without a message of their own are reported with the number.
    EXPECT_EQ(WriteFailureReason(EPROTO),
              L"書き込みに失敗しました（エラー番号 " + std::to_wstring(EPROTO) + L"）。");
}

}  // namespace targetfiletest
