#pragma once
// What the tests of written files need to see and to cause: every entry of a folder, a folder the
// process cannot write (even when the tests run as root, who writes everywhere), and a disk that
// fills part-way through a file.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/TextEncoding.h"

namespace write_faults {

// Every entry of a folder by name, sorted: hidden ones and folders too.
inline std::vector<std::string> FolderEntries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A target that cannot be written, and the reason its message gives.
struct Refusal {
    std::filesystem::path path;
    std::wstring reason;
    // 「「<path>」を書き込めません。<reason>」
    std::wstring Message() const {
        return L"「" + Utf8ToWide(path.string()) + L"」を書き込めません。" + reason;
    }
};

// Makes in `folder` the places where a file `name` cannot be written: a folder that is missing, a
// file where the folder should be, a folder of the file's own name, and a folder without write
// permission. The folder is opened to every user, so that an ordinary user's refusal is that of
// the place, not of the folder around it.
inline std::vector<Refusal> MakeRefusals(const std::filesystem::path& folder, const std::string& name) {
    namespace fs = std::filesystem;
    const fs::perms readable = fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec;
    fs::permissions(folder, readable | fs::perms::owner_write);
    std::ofstream(folder / "書類") << "a file";
    fs::create_directory(folder / ("同名" + name));
    fs::create_directory(folder / "読み取り専用");
    fs::permissions(folder / "読み取り専用", readable);
    return {
        {folder / "無い" / name, L"フォルダーがありません。"},
        {folder / "書類" / name, L"保存先のフォルダーがファイルです。"},
        {folder / ("同名" + name), L"同じ名前のフォルダーがあります。"},
        {folder / "読み取り専用" / name, L"フォルダーに書き込む権限がありません。"},
    };
}

// While it stands the process acts as an ordinary user where it runs as root, so that a folder
// without write permission refuses it as it would refuse an engineer.
class AsOrdinaryUser {
public:
    AsOrdinaryUser() : m_root(::geteuid() == 0) {
        if (m_root && (::setegid(kNobody) != 0 || ::seteuid(kNobody) != 0)) m_root = false;
    }
    ~AsOrdinaryUser() {
        if (m_root && ::seteuid(0) == 0) (void)::setegid(0);
    }
    AsOrdinaryUser(const AsOrdinaryUser&) = delete;
    AsOrdinaryUser& operator=(const AsOrdinaryUser&) = delete;

private:
    static constexpr uid_t kNobody = 65534;
    bool m_root;
};

// While it stands no file of the process grows past `bytes`: a write beyond fails (EFBIG) as on
// a full disk, instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        m_handler = ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        ::signal(SIGXFSZ, m_handler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    sighandler_t m_handler = SIG_DFL;
};

}  // namespace write_faults
