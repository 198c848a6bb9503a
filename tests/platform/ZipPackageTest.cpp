// Zip packages with a part deflated as it is made: what is read back is every byte appended, in
// order, then the closing text, whether packed into memory or into a file and however often it was
// packed on the way.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Archive.h"
#include "platform/ZipPackage.h"
#include "tests/platform/DocxTestSupport.h"
#include "tests/platform/WriteFaults.h"

namespace zippackagetest {

namespace fs = std::filesystem;

// Text of a report's kind: runs of markup with numbers that change, so that deflate finds both
// repeats and fresh bytes.
std::string Chunk(uint32_t n) {
    return "<w:p><w:r><w:t>" + std::to_string(n * 2654435761u) + " ページ " + std::to_string(n) +
           "</w:t></w:r></w:p>";
}

const std::string* Part(const std::vector<CZipEntry>& entries, const std::string& name) {
    for (const CZipEntry& e : entries)
        if (e.name == name) return &e.data;
    return nullptr;
}

TEST(ZipStreamedPart, ReadsBackAsAppendedWhereverItWasPacked) {
    docx_test::TempFolder folder;
    CZipStreamedPart part;
    ASSERT_TRUE(part.Reset());
    std::string expected;
    // Packed empty, after a few bytes, and after several MiB that cross every buffer.
    for (uint32_t upTo : {0u, 3u, 120000u}) {
        for (uint32_t n = static_cast<uint32_t>(expected.empty() ? 0 : upTo / 2); n < upTo; ++n) {
            const std::string chunk = Chunk(n);
            ASSERT_TRUE(part.Append(chunk));
            expected += chunk;
        }
        SCOPED_TRACE(expected.size());
        const std::string tail = "</w:body></w:document>";
        const std::vector<CZipEntry> entries = {
            {"a.xml", "<a/>"}, {"word/document.xml", tail, &part}, {"b.xml", "<b/>"}};
        std::string bytes;
        ASSERT_TRUE(WriteZip(entries, bytes));
        const fs::path file = folder.path / "out.docx";
        ASSERT_TRUE(WriteZipFile(entries, file.string()));
        std::string fileBytes;
        ASSERT_TRUE(ReadWholeFile(file.string(), fileBytes));
        EXPECT_EQ(fileBytes, bytes);
        std::vector<CZipEntry> read;
        ASSERT_TRUE(ReadZip(bytes, read));
        ASSERT_EQ(read.size(), 3u);
        EXPECT_EQ(read[0].name, "a.xml");
        EXPECT_EQ(read[2].name, "b.xml");
        const std::string* document = Part(read, "word/document.xml");
        ASSERT_NE(document, nullptr);
        EXPECT_TRUE(*document == expected + tail) << document->size() << " bytes read back";
        EXPECT_EQ(part.Size(), expected.size());
        EXPECT_EQ(write_faults::FolderEntries(folder.path), std::vector<std::string>{"out.docx"})
            << "no temporary file is left";
    }
}

TEST(ZipStreamedPart, AFileThatCannotBeWrittenLeavesTheOldOneAndNoOther) {
    docx_test::TempFolder folder;
    const fs::path file = folder.path / "報告書.docx";
    ASSERT_TRUE(WriteFileAtomic(file.string(), "old"));
    CZipStreamedPart part;
    ASSERT_TRUE(part.Reset());
    ASSERT_TRUE(part.Append(Chunk(1)));
    // The folder of the path does not exist; nor can a file be made under a folder's name.
    std::string error;
    const fs::path missing = folder.path / "無い" / "x.docx";
    EXPECT_FALSE(WriteZipFile({{"d.xml", "", &part}}, missing.string(), &error));
    EXPECT_EQ(error, "「" + missing.string() + "」を書き込めません。フォルダーがありません。");
    EXPECT_FALSE(WriteZipFile({{"d.xml", "", &part}}, folder.path.string(), &error));
    EXPECT_EQ(error, "「" + folder.path.string() + "」を書き込めません。同じ名前のフォルダーがあります。");
    // The disk fills part-way through the package.
    std::string noise(256 * 1024, '\0');
    uint32_t state = 1;
    for (char& c : noise) {
        state = state * 1664525u + 1013904223u;
        c = static_cast<char>(state >> 24);
    }
    {
        write_faults::FileSizeLimit limit(128 * 1024);
        EXPECT_FALSE(WriteZipFile({{"d.xml", "", &part}, {"media/a.png", noise}}, file.string(), &error));
    }
    EXPECT_EQ(error, "「" + file.string() + "」を書き込めません。ファイルが大きすぎます。");
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(file.string(), bytes));
    EXPECT_EQ(bytes, "old");
    EXPECT_EQ(write_faults::FolderEntries(folder.path), std::vector<std::string>{"報告書.docx"});
}

}  // namespace zippackagetest
