/*
 * Creates a per-test folder under the system temp directory, named by suite, test and process id.
 * Tests write form files into it, and the destructor removes it with its contents.
 */
#pragma once
// A folder of small forms written for a test, removed with the fixture.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/TextEncoding.h"

class FormFolder {
public:
    FormFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_path =
            std::filesystem::temp_directory_path() / ("quor-forms-" + std::string(info->test_suite_name()) +
                                                      "-" + info->name() + "-" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_path);
    }
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    ~FormFolder() {
        std::error_code ec;
        std::filesystem::remove_all(m_path, ec);
    }
    // A copy would remove the same folder a second time.
    FormFolder(const FormFolder&) = delete;
    FormFolder& operator=(const FormFolder&) = delete;

    void Write(const std::wstring& name, const std::string& xml) const {
        std::ofstream(m_path / WideToUtf8(name), std::ios::binary) << xml;
    }
    // The trailing slash lets callers append a file name directly.
    std::wstring Path() const { return Utf8ToWide(m_path.string()) + L"/"; }

private:
    std::filesystem::path m_path;
};
