/*
 * Handles the document file's extension rules, along with reading and writing the file. Writing
 * puts the magic text and the current version ahead of the core's body in one archive and saves it
 * in a single call. Reading checks the header in order: magic, a version that is too new, then a
 * version below 1. It then reads the body into a fresh document from the prototype and returns it
 * with any notice. The open document changes only if the caller takes the Loaded result.
 */
#include "app/DocumentFile.h"

#include <unistd.h>

#include <cwctype>
#include <filesystem>

#include "core/base/TextHelpers.h"
#include "core/model/SystemManage.h"

namespace {

size_t FileNameStart(const std::wstring& path) {
    // Both '/' and '\\' count as separators; the name starts after the last one, or at 0 when
    // there is none.
    const size_t sep = path.find_last_of(L"/\\");
    return sep == std::wstring::npos ? 0 : sep + 1;
}

// Position of the extension's "." in the file name, npos when it has none.
size_t ExtensionStart(const std::wstring& path) {
    const size_t dot = path.rfind(L'.');
    // A dot that sits in a folder, as in "/a.b/file", lies before the name's start and so means no
    // extension.
    if (dot == std::wstring::npos || dot < FileNameStart(path)) return std::wstring::npos;
    return dot;
}

}  // namespace

std::wstring GetDocExtension(const std::wstring& path) {
    const size_t dot = ExtensionStart(path);
    if (dot == std::wstring::npos) return std::wstring();
    // The extension keeps its dot: "Doc.QUO2" gives ".quo2".
    std::wstring ext = path.substr(dot);
    for (wchar_t& c : ext)
        c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
    return ext;
}

bool IsCurrentDocExtension(const std::wstring& path) {
    return GetDocExtension(path) == L".quo3";
}

int IsKnownDocExtension(const std::wstring& path) {
    const std::wstring ext = GetDocExtension(path);
    if (ext == L".quo3") return 3;
    if (ext == L".quo2") return 2;
    if (ext == L".quo") return 1;
    return -1;
}

std::wstring DefaultSaveAsName(const std::wstring& path) {
    const int kind = IsKnownDocExtension(path);
    if (kind == 3) return path;
    const size_t dot = ExtensionStart(path);
    if (dot == std::wstring::npos) return path;
    // Only the file's own extension changes; folders named like documents stay as they are.
    if (kind == 2 || kind == 1) return path.substr(0, dot) + L".quo3";
    // Examples: "x.quo3" is kept, "x.quo" becomes "x.quo3", "x.txt" becomes "x", and "x" stays
    // "x".
    return path.substr(0, dot);
}

std::wstring GetPathFileName(const std::wstring& path) {
    return path.substr(FileNameStart(path));
}

bool WriteDocumentFile(const IDocumentCore& doc, const std::wstring& path, std::wstring* message) {
    // A file the user cannot write stays as it is, although the rename could replace it.
    std::error_code ec;
    // Only an existing file is tested for write access; a new path goes on to the save, which
    // reports its own failure.
    if (!path.empty() && std::filesystem::exists(ToFsPath(path), ec) &&
        ::access(ToFsPath(path).c_str(), W_OK) != 0) {
        if (message) *message = DocumentText::kSaveFailed;
        return false;
    }
    try {
        CArchive ar;
        // The header is the magic string followed by a 32-bit version, which ReadDocumentFile
        // reads back in the same order.
        ar << std::wstring(kDocumentMagic) << static_cast<int32_t>(kDocumentVersion);
        doc.StoreCore(ar, kDocumentVersion);
        // An empty path fails only after the archive has been built, with the same save-failed
        // message.
        if (path.empty() || !ar.SaveToFile(ToFsPath(path))) {
            if (message) *message = DocumentText::kSaveFailed;
            return false;
        }
    } catch (const std::exception&) {
        if (message) *message = DocumentText::kSaveFailed;
        return false;
    }
    return true;
}

DocumentReadResult ReadDocumentFile(const IDocumentCore& prototype, const std::wstring& path,
                                    const std::function<void(const std::wstring&)>& showNow) {
    DocumentReadResult result;
    std::string bytes;
    if (path.empty() || !ReadWholeFile(ToFsPath(path), bytes)) {
        result.status = DocumentReadResult::CannotOpen;
        result.message = DocumentText::kLoadFailed;
        return result;
    }
    CArchive ar(std::vector<uint8_t>(bytes.begin(), bytes.end()));

    std::wstring magic;
    int32_t version = 0;
    try {
        ar >> magic;
        // The version is read only after the magic matches. A file too short for the magic throws,
        // and clearing the magic then reports it as foreign.
        if (magic == kDocumentMagic) ar >> version;
    } catch (const CArchiveException&) {
        magic.clear();
    }
    if (magic != kDocumentMagic) {
        result.status = DocumentReadResult::Foreign;
        result.message = DocumentText::kForeign;
        return result;
    }
    result.version = version;
    if (version > kDocumentVersion) {
        result.status = DocumentReadResult::TooNew;
        // The message shows both versions less 10: a file version of 40 gives "DATA_VER = 30 ,
        // MAX_VER = 27".
        result.message = std::wstring(DocumentText::kTooNew) + L"\n\nDATA_VER = " +
                         std::to_wstring(version - 10) + L" , MAX_VER = " +
                         std::to_wstring(kDocumentVersion - 10);
        return result;
    }
    // A version of 0 or below is treated as damaged, and the path is added to the message.
    if (version < 1) {
        result.status = DocumentReadResult::Damaged;
        result.message = DocumentText::kDamaged + path;
        return result;
    }

    std::wstring notice;
    // Versions 1 to 18 show their information at once, before the body; 19 to 36 leave a notice
    // for after the read; 37 gets none.
    if (version <= 18) {
        if (showNow) showNow(DocumentText::kVersion2);
    } else if (version < kDocumentVersion) {
        notice = DocumentText::kOldVersion;
    }

    // The body's reader also sets the application-wide rounding; a failed read puts it back.
    const CRounding rounding = SystemManage::GetRounding();
    std::unique_ptr<IDocumentCore> doc = prototype.CreateEmpty();
    try {
        doc->InitCore();
        doc->LoadCore(ar, version);
    } catch (const std::exception&) {
        SystemManage::SetRounding(rounding);
        result.status = DocumentReadResult::Damaged;
        result.message = DocumentText::kDamaged + path;
        return result;
    }
    // Files of version 18 or below lose their results after the read.
    if (version <= 18) doc->ClearResult();
    // At version 19 the liquefaction notice replaces the general old-version notice when a case
    // carries the marker.
    if (version == 19 && doc->HasLiquidClearedMarker()) notice = DocumentText::kLiquidCleared;

    result.status = DocumentReadResult::Loaded;
    result.document = std::move(doc);
    result.message = notice;
    return result;
}
