/*
 * Recognises document extensions, writes the header and the current-version body, and reads files
 * back into a fresh document. Read loads the whole file and hands it to ReadBytes. ReadBytes
 * checks the magic text and the version, tells the user about old formats, and only then fills the
 * fresh document through InitCore and LoadCore. Each failure returns false with a text to show,
 * and when a body fails to load the application rounding is put back.
 */
#include "core/case/CDocumentFile.h"

#include <cwctype>
#include <exception>
#include <filesystem>

#include "core/base/HostInterface.h"
#include "core/base/TextHelpers.h"
#include "core/case/CManageCore.h"
#include "core/model/SystemManage.h"
#include "platform/Archive.h"

namespace {
// Versions that brought a change the user is told about.
constexpr int LAST_VERSION2 = 18;
constexpr int VERSION_LIQUID = 19;

size_t FileNameStart(const std::wstring& path) {
    const size_t sep = path.find_last_of(L"/\\");
    return sep == std::wstring::npos ? 0 : sep + 1;
}

std::wstring Damaged(const std::wstring& path) {
    return std::wstring(CDocumentFile::TEXT_DAMAGED) + L"\n\n" + path;
}
}  // namespace

std::wstring CDocumentFile::GetDocExtension(const std::wstring& path) {
    const size_t dot = path.rfind(L'.');
    // A dot in a folder name is no extension.
    if (dot == std::wstring::npos || dot < FileNameStart(path)) return std::wstring();
    // The extension keeps its dot and is lower-cased, so "Data.QUO3" gives ".quo3" and
    // "C:/a.b/file" gives nothing.
    std::wstring ext = path.substr(dot);
    for (wchar_t& c : ext)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return ext;
}

bool CDocumentFile::IsCurrentDocExtension(const std::wstring& path) {
    return GetDocExtension(path) == L".quo3";
}

int CDocumentFile::IsKnownDocExtension(const std::wstring& path) {
    const std::wstring ext = GetDocExtension(path);
    if (ext == L".quo3") return 3;
    if (ext == L".quo2") return 2;
    if (ext == L".quo") return 1;
    return -1;
}

void CDocumentFile::Store(const CManageCore& core, CArchive& ar) {
    ar << std::wstring(MAGIC) << static_cast<int32_t>(VERSION);
    core.StoreCore(ar, VERSION);
}

bool CDocumentFile::Write(const CManageCore& core, const std::wstring& path, std::wstring& message) {
    message.clear();
    if (path.empty()) {
        message = TEXT_SAVE_FAILED;
        return false;
    }
    // A file that may not be written stays as it is, although a rename could replace it.
    std::error_code ec;
    const std::filesystem::path target(ToFsPath(path));
    const auto status = std::filesystem::status(target, ec);
    // A missing target or a failed status check lets the save go on; an existing target that is
    // not a regular file or lacks the owner's write permission stops it.
    if (!ec && std::filesystem::exists(status) &&
        (!std::filesystem::is_regular_file(status) ||
         (status.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none)) {
        message = TEXT_SAVE_FAILED;
        return false;
    }
    try {
        CArchive ar;
        Store(core, ar);
        if (!ar.SaveToFile(target.string())) {
            message = TEXT_SAVE_FAILED;
            return false;
        }
    } catch (const std::exception&) {
        message = TEXT_SAVE_FAILED;
        return false;
    }
    return true;
}

bool CDocumentFile::Read(const std::wstring& path, CManageCore& fresh, std::wstring& message, int* version,
                         const ShowNow& showNow) {
    std::string bytes;
    if (path.empty() || !ReadWholeFile(ToFsPath(path), bytes)) {
        message = TEXT_LOAD_FAILED;
        return false;
    }
    return ReadBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()), path, fresh, message, version,
                     showNow);
}

bool CDocumentFile::ReadBytes(const std::vector<uint8_t>& bytes, const std::wstring& path, CManageCore& fresh,
                              std::wstring& message, int* version, const ShowNow& showNow) {
    message.clear();
    CArchive ar(bytes);
    std::wstring magic;
    int32_t stored = 0;
    try {
        ar >> magic;
        // A header that ends before the magic text or before the version is taken as a foreign
        // file, not a damaged one.
        if (magic == MAGIC) ar >> stored;
    } catch (const std::exception&) {
        magic.clear();
    }
    if (magic != MAGIC) {
        message = TEXT_FOREIGN;
        return false;
    }
    // The version is reported before it is checked, so the caller also gets it for files that are
    // too new or damaged.
    if (version != nullptr) *version = stored;
    if (stored > VERSION) {
        // A stored version of 40 is shown as DATA_VER = 30 against MAX_VER = 27.
        message = std::wstring(TEXT_TOO_NEW) + L"\n\nDATA_VER = " +
                  std::to_wstring(static_cast<int64_t>(stored) - VERSION_SHOWN_OFFSET) + L" , MAX_VER = " +
                  std::to_wstring(VERSION - VERSION_SHOWN_OFFSET);
        return false;
    }
    if (stored < 1) {
        message = Damaged(path);
        return false;
    }

    std::wstring notice;
    // Versions up to 18 show their text at once and lose their results after loading; versions 19
    // to 36 get the old-version notice afterwards; version 37 gets none.
    if (stored <= LAST_VERSION2) {
        if (showNow)
            showNow(TEXT_VERSION2);
        else
            GetQuorHost().ShowMessage(TEXT_VERSION2);
    } else if (stored < VERSION) {
        notice = TEXT_OLD_VERSION;
    }

    // Emptying the fresh document makes its rounding the application's; a failure puts it back.
    const CRounding rounding = SystemManage::GetRounding();
    try {
        fresh.InitCore();
        fresh.LoadCore(ar, stored);
    } catch (const std::exception&) {
        SystemManage::SetRounding(rounding);
        message = Damaged(path);
        return false;
    }
    if (stored <= LAST_VERSION2) fresh.ClearResult();
    // For version 19 the load notice replaces the old-version notice.
    if (stored == VERSION_LIQUID && fresh.IsLoadNoticeSet()) notice = TEXT_LIQUID_CLEARED;
    message = notice;
    return true;
}
