#pragma once
// What the tests of written files need to see and to cause: every entry of a folder, a folder the
// process cannot write (even when the tests run as root, who writes everywhere), and a disk that
// fills part-way through a file.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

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
