#pragma once
// The document file: its header (magic text and version), the version checks with their
// messages, and the extension rules of the file commands.
#include <functional>
#include <memory>
#include <string>

#include "app/DocumentCore.h"

inline constexpr int kDocumentVersion = 37;
inline constexpr const wchar_t* kDocumentMagic = L"TOVEK_SOFTWARE_QUOR_DOC";

// The text from the last "." of the file name on, lower-cased; empty when there is none.
std::wstring GetDocExtension(const std::wstring& path);
bool IsCurrentDocExtension(const std::wstring& path);
// 3 ".quo3", 2 ".quo2", 1 ".quo", -1 otherwise.
int IsKnownDocExtension(const std::wstring& path);
// The name that Save As proposes: ".quo2" and ".quo" become ".quo3", another extension is cut.
std::wstring DefaultSaveAsName(const std::wstring& path);
// The last path component.
std::wstring GetPathFileName(const std::wstring& path);

// Writes the header and the body through a temporary file and a rename: the existing file is
// untouched when anything fails. False with a message then.
bool WriteDocumentFile(const IDocumentCore& doc, const std::wstring& path, std::wstring* message);

struct DocumentReadResult {
    enum Status { Loaded, CannotOpen, Foreign, TooNew, Damaged };
    Status status = CannotOpen;
    int version = 0;
    // The document read (Loaded only); the open document is never touched by the read.
    std::unique_ptr<IDocumentCore> document;
    // The failure message, or the notice to show after a successful read (may be empty).
    std::wstring message;
};

// Reads a whole document into a fresh document made by prototype.CreateEmpty(). showNow gets
// the information that the program shows before the body is read (old files).
DocumentReadResult ReadDocumentFile(const IDocumentCore& prototype, const std::wstring& path,
                                    const std::function<void(const std::wstring&)>& showNow);

// The messages of the file commands.
namespace DocumentText {
inline constexpr const wchar_t* kSaveFailed = L"File Save Failed.";
inline constexpr const wchar_t* kLoadFailed = L"File Load Failed.";
inline constexpr const wchar_t* kForeign = L"このファイルは「クオル」のものではありません。";
inline constexpr const wchar_t* kTooNew = L"このファイルは、このバージョンの「クオル」で対応できません。";
inline constexpr const wchar_t* kDamaged = L"ファイルの内容が壊れているため、読み込めませんでした。\n\n";
inline constexpr const wchar_t* kOldVersion =
    L"異なるバージョンのファイルを読み込もうとしています。\n"
    L"読み込んだ後は設定の確認と再計算を行ってください。";
inline constexpr const wchar_t* kVersion2 =
    L"Version 2.00 以下のデータファイルを読み込もうとしています。\n"
    L"堤体下流側の安定計算方法を変更したため既存の計算結果をクリアします。";
inline constexpr const wchar_t* kLiquidCleared =
    L"異なるバージョンのファイルを読み込んでいます。\n"
    L"設定の確認と再計算を行ってください。\n"
    L"(※液状化時を含むケースは計算結果をクリアしています)";
inline constexpr const wchar_t* kCannotOpen = L"このファイルを開くことができません。\n\n";
}  // namespace DocumentText
