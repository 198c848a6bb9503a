/*
 * Writes each file aside with POSIX calls. Create opens the temporary file exclusively, Write and
 * WriteAt fill it with pwrite, and Commit syncs it and renames it over the target; otherwise
 * Discard or the destructor removes it. Failure is sticky: the first error number is kept and
 * every later write or commit step is skipped, so Message names the earliest cause.
 * CheckTargetWritable runs a trial Create, and the two message functions turn an error number into
 * the user's text.
 */
#include "platform/TargetFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "platform/TextEncoding.h"

// The process id in the temporary name keeps processes apart; two objects of this process for one
// target share the name.
CTargetFile::CTargetFile(std::string target)
    : m_target(std::move(target)), m_temp(m_target + ".tmp" + std::to_string(::getpid())) {}

CTargetFile::~CTargetFile() {
    Discard();
}

// Discard comes first, so a repeated Create closes and removes the previous temporary file; the
// reset after it is the only place a sticky failure is cleared.
bool CTargetFile::Create() {
    Discard();
    m_failed = false;
    m_error = 0;
    m_size = 0;
    if (m_target.empty()) {
        Fail(ENOENT);
        return false;
    }
    // A target that is an existing folder would make the final rename fail, so it is refused
    // before any data is written.
    struct stat st;
    if (::stat(m_target.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
        Fail(EISDIR);
        return false;
    }
    // A part this process left (it was killed under the same number) goes first; a link planted
    // under the name is never followed.
    ::unlink(m_temp.c_str());
    // O_EXCL fails with EEXIST if something reappears under the name after the unlink; the mode
    // 0666 is further reduced by the umask.
    m_fd = ::open(m_temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (m_fd < 0) {
        Fail(errno);
        return false;
    }
    // Tells Discard that the temporary name is ours to remove.
    m_created = true;
    return true;
}

bool CTargetFile::Write(std::string_view bytes) {
    return WriteAt(m_size, bytes);
}

// pwrite may write fewer bytes than asked, so the loop advances through the view at explicit
// offsets until it is empty.
bool CTargetFile::WriteAt(uint64_t offset, std::string_view bytes) {
    if (m_fd < 0 || Failed()) {
        if (!Failed()) Fail(EBADF);
        return false;
    }
    while (!bytes.empty()) {
        const ssize_t n = ::pwrite(m_fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail(errno);
            return false;
        }
        // A write of zero bytes would loop forever, so it is taken as a full disk.
        if (n == 0) {
            Fail(ENOSPC);
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
        offset += static_cast<uint64_t>(n);
    }
    // m_size is the furthest byte written, so Write appends after it: WriteAt(100, 10 bytes) makes
    // m_size 110 and the next Write starts at 110.
    if (offset > m_size) m_size = offset;
    return true;
}

void CTargetFile::Fail(int error) {
    // Only the first failure is kept; Fail(0) marks one whose cause is unknown.
    if (m_failed) return;
    m_failed = true;
    m_error = error;
}

// Each step runs only while nothing has failed, yet the descriptor is always closed; close follows
// fsync so both can report a disk error, and rename comes last so the target is replaced only by a
// whole file.
bool CTargetFile::Commit() {
    if (m_fd < 0 && !Failed()) Fail(EBADF);
    if (!Failed()) {
        // An existing file keeps who may read and write it.
        struct stat st;
        if (::stat(m_target.c_str(), &st) == 0) ::fchmod(m_fd, st.st_mode & 07777);
        // A full disk may show only when the data goes out.
        if (::fsync(m_fd) != 0) Fail(errno);
    }
    if (m_fd >= 0) {
        if (::close(m_fd) != 0) Fail(errno);
        m_fd = -1;
    }
    if (!Failed() && ::rename(m_temp.c_str(), m_target.c_str()) != 0) Fail(errno);
    if (Failed()) {
        Discard();
        return false;
    }
    // The file now stands at the target, so the destructor's Discard must not unlink the temporary
    // name.
    m_created = false;
    return true;
}

void CTargetFile::Discard() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (m_created) {
        ::unlink(m_temp.c_str());
        m_created = false;
    }
}

std::wstring CTargetFile::Message() const {
    return TargetWriteMessage(m_target, m_error);
}

bool CheckTargetWritable(const std::string& target, std::wstring* message) {
    if (target.empty()) {
        // An empty target gets its own message here; the created trial file is removed by the
        // destructor of file.
        if (message != nullptr) *message = L"保存先のファイル名がありません。";
        return false;
    }
    CTargetFile file(target);
    if (!file.Create()) {
        if (message != nullptr) *message = file.Message();
        return false;
    }
    return true;
}

std::wstring TargetWriteMessage(const std::string& target, int error) {
    return L"「" + Utf8ToWide(target) + L"」を書き込めません。" + WriteFailureReason(error);
}

// Error 0 stands for a failure with no reported cause; numbers without their own text are shown
// with their value.
std::wstring WriteFailureReason(int error) {
    switch (error) {
        case 0:
            return L"ファイルを最後まで書き込めませんでした。";
        case EACCES:
        case EPERM:
            return L"フォルダーに書き込む権限がありません。";
        case EROFS:
            return L"読み取り専用の場所です。";
        case ENOSPC:
            return L"ディスクの空き容量が足りません。";
        case EDQUOT:
            return L"ディスクの使用量の上限を超えました。";
        case ENOENT:
            return L"フォルダーがありません。";
        case ENOTDIR:
            return L"保存先のフォルダーがファイルです。";
        case EISDIR:
            return L"同じ名前のフォルダーがあります。";
        case EEXIST:
            return L"書き込み用の一時ファイルと同じ名前のものがあります。";
        case ENAMETOOLONG:
            return L"ファイル名が長すぎます。";
        case EFBIG:
            return L"ファイルが大きすぎます。";
        case EIO:
            return L"ディスクの読み書きに失敗しました。";
        case EBUSY:
        case ETXTBSY:
            return L"ファイルが使用中です。";
        default:
            return L"書き込みに失敗しました（エラー番号 " + std::to_wstring(error) + L"）。";
    }
}
