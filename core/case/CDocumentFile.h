#pragma once
// The document file: a header of magic text and version, then the document body. Writing goes
// through a temporary file beside the target, so a failed save leaves the existing file as it
// was; reading fills a fresh document, which replaces the open one only when the whole file
// was read (CManageCore::TakeDocument).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CArchive;
class CManageCore;

class CDocumentFile {
public:
    static constexpr int VERSION = 37;
    // Users see the stored version less this (37 is shown as 27).
    static constexpr int VERSION_SHOWN_OFFSET = 10;
    static constexpr const wchar_t* MAGIC = L"TOVEK_SOFTWARE_QUOR_DOC";
    static constexpr const wchar_t* OPEN_FILTER =
        L"クオル Ver3 ファイル (*.quo3)|*.quo3|クオル Ver2 ファイル (*.quo2)|*.quo2|クオルファイル "
        L"(*.quo)|*.quo|All Files (*.*)|*.*||";
    static constexpr const wchar_t* SAVE_FILTER = L"クオル Ver3 ファイル (*.quo3)|*.quo3||";

    static constexpr const wchar_t* TEXT_SAVE_FAILED = L"File Save Failed.";
    static constexpr const wchar_t* TEXT_LOAD_FAILED = L"File Load Failed.";
    static constexpr const wchar_t* TEXT_FOREIGN = L"このファイルは「クオル」のものではありません。";
    static constexpr const wchar_t* TEXT_TOO_NEW =
        L"このファイルは、このバージョンの「クオル」で対応できません。";
    static constexpr const wchar_t* TEXT_DAMAGED = L"ファイルの内容が壊れているため、読み込めませんでした。";
    static constexpr const wchar_t* TEXT_OLD_VERSION =
        L"異なるバージョンのファイルを読み込もうとしています。\n"
        L"読み込んだ後は設定の確認と再計算を行ってください。";
    static constexpr const wchar_t* TEXT_VERSION2 =
        L"Version 2.00 以下のデータファイルを読み込もうとしています。\n"
        L"堤体下流側の安定計算方法を変更したため既存の計算結果をクリアします。";
    static constexpr const wchar_t* TEXT_LIQUID_CLEARED =
        L"異なるバージョンのファイルを読み込んでいます。\n"
        L"設定の確認と再計算を行ってください。\n"
        L"(※液状化時を含むケースは計算結果をクリアしています)";

    // Shows a text at once (the information about very old files comes before the body is read).
    using ShowNow = std::function<void(const std::wstring&)>;

    // The text from the last "." of the file name on, lower-cased; empty when there is none.
    static std::wstring GetDocExtension(const std::wstring& path);
    static bool IsCurrentDocExtension(const std::wstring& path);
    // 3 ".quo3", 2 ".quo2", 1 ".quo", -1 otherwise.
    static int IsKnownDocExtension(const std::wstring& path);

    // Header and body of the current version.
    static void Store(const CManageCore& core, CArchive& ar);
    // Writes the file; false with the message when anything failed, the existing file then
    // untouched. The caller clears the modified flags after a success.
    static bool Write(const CManageCore& core, const std::wstring& path, std::wstring& message);

    // Reads the file into fresh (made by CManageCore::CreateEmpty). True when the whole file was
    // read; message then holds the notice to show afterwards (often empty). False with the
    // message to show; fresh is then to be thrown away. showNow gets the information shown
    // before an old body is read (the host's message box when none is given). version, when
    // given, receives the version of the header.
    static bool Read(const std::wstring& path, CManageCore& fresh, std::wstring& message,
                     int* version = nullptr, const ShowNow& showNow = nullptr);
    // The same over bytes already read; path only names the file in messages.
    static bool ReadBytes(const std::vector<uint8_t>& bytes, const std::wstring& path, CManageCore& fresh,
                          std::wstring& message, int* version = nullptr, const ShowNow& showNow = nullptr);
};
