/*
 * Gives exchange tests a fresh folder under /tmp for each test and installs a recording host as
 * the current host until the test ends. Messages and file dialogs that the code under test sends
 * to the host collect in the host's vectors. A dialog gets the preset path, or is refused when
 * none is set. Files in the folder are read, written and named by their bare names.
 */
#pragma once
// A host that records messages and answers file dialogs, and a temporary folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/base/HostInterface.h"
#include "platform/Archive.h"
#include "platform/TextEncoding.h"

class ExchangeRecordingHost : public IQuorHost {
public:
    void ShowMessage(const std::wstring& text) override { messages.push_back(text); }
    // Every dialog is recorded before the answer is checked, so cancelled requests are counted
    // too; on cancel the path argument is left as it was.
    bool AskFileName(const QuorFileDialog& dialog, std::wstring& path) override {
        dialogs.push_back(dialog);
        if (answer.empty()) return false;
        path = answer;
        return true;
    }
    std::vector<std::wstring> messages;
    std::vector<QuorFileDialog> dialogs;
    std::wstring answer;  // empty: Cancel
};

class ExchangeFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/quor_exchange_XXXXXX";
        // mkdtemp replaces the XXXXXX in the array itself, so the array must be writable and
        // afterwards holds the folder's path.
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_dir = pattern;
        SetQuorHost(&m_host);
    }
    void TearDown() override {
        // The host is unset before the folder goes, so the global host no longer points at this
        // fixture's member once the fixture is destroyed.
        SetQuorHost(nullptr);
        std::filesystem::remove_all(m_dir);
    }
    std::wstring Path(const char* name) const { return Utf8ToWide((m_dir / name).string()); }
    std::string ReadBytes(const char* name) const {
        std::string bytes;
        EXPECT_TRUE(ReadWholeFile((m_dir / name).string(), bytes));
        return bytes;
    }
    void WriteBytes(const char* name, const std::string& bytes) const {
        ASSERT_TRUE(WriteFileAtomic((m_dir / name).string(), bytes));
    }
    // A file of the declaration and the given element lines, each closed by CR LF, in CP932.
    std::wstring WriteLines(const char* name, const std::vector<std::wstring>& lines) const {
        std::wstring text = L"<?xml version=\"1.0\" encoding=\"Shift_JIS\" ?>\r\n";
        for (const auto& l : lines)
            text += l + L"\r\n";
        const auto bytes = WideToCp932(text);
        // When a character has no CP932 form, the expectation fails but an empty file is still
        // written and its path returned.
        EXPECT_TRUE(bytes.has_value());
        WriteBytes(name, bytes.value_or(std::string()));
        return Path(name);
    }

    std::filesystem::path m_dir;
    ExchangeRecordingHost m_host;
};
