/*
 * Path, version, label and XML-escaping helpers used across the core. Paths are kept as wide
 * strings and converted to UTF-8 through ToFsPath only at the file system. The water-case names
 * are kept in the same order as the DesignStandard patterns, and pumping events is handed to the
 * installed host.
 */
#include "core/base/TextHelpers.h"

#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>

#include "core/base/DesignStandard.h"
#include "core/base/HostInterface.h"
#include "core/base/NumericValues.h"
#include "platform/TextEncoding.h"

std::wstring GetFolderName(const std::wstring& path) {
    const size_t pos = path.find_last_of(L"/\\");
    // "C:\\a\\b.txt" gives "C:\\a"; the last separator of either kind wins.
    if (pos == std::wstring::npos) return path;
    return path.substr(0, pos);
}

std::wstring GetModuleFolder() {
    char buf[PATH_MAX + 1];
    // readlink does not add a terminator, so at most PATH_MAX bytes are read to leave room for
    // one; failure gives "./".
    const ssize_t n = ::readlink("/proc/self/exe", buf, PATH_MAX);
    if (n <= 0) return L"./";
    buf[n] = '\0';
    std::error_code ec;
    std::filesystem::path p = std::filesystem::weakly_canonical(buf, ec);
    // If canonicalisation fails, the raw link target is used.
    if (ec) p = buf;
    std::wstring folder = Utf8ToWide(p.parent_path().string());
    // Callers append a file name directly, so a trailing '/' is ensured.
    if (folder.empty() || folder.back() != L'/') folder += L'/';
    return folder;
}

std::string ToFsPath(const std::wstring& path) {
    return WideToUtf8(path);
}

bool IsExistFile(const std::wstring& path) {
    size_t b = 0, e = path.size();
    auto space = [](wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; };
    while (b < e && space(path[b]))
        ++b;
    while (e > b && space(path[e - 1]))
        --e;
    // A blank or all-white path is never a file.
    if (b == e) return false;
    const std::string fs = ToFsPath(path.substr(b, e - b));
    std::error_code ec;
    // Directories and missing paths fail before the open is tried.
    if (!std::filesystem::is_regular_file(fs, ec)) return false;
    std::ifstream f(fs, std::ios::binary);
    return static_cast<bool>(f);
}

void PumpWaitingMessages() {
    GetQuorHost().PumpWaitingMessages();
}

std::wstring GetVersionNote() {
    return std::wstring();
}

std::wstring GetVersionText() {
    // Gives "3.01".
    return DoubleToStr(3.01, 2);
}

std::wstring GetWaterCaseName(int standard, int index) {
    // The table sizes 5, 4 and 7 agree with DesignStandard::PatternCount.
    static const wchar_t* const s0[] = {L"完成直後", L"常時満水位", L"設計洪水位", L"水位急降下時",
                                        L"液状化時"};
    static const wchar_t* const s1[] = {L"建設後満水時", L"建設後常時(空虚)", L"建設直後(空虚)", L"液状化時"};
    static const wchar_t* const s2[] = {L"設計洪水位", L"サーチャージ水位", L"常時満水位", L"中間水位",
                                        L"完成直後",   L"水位急降下時",     L"液状化時"};
    const wchar_t* const* table = nullptr;
    int count = 0;
    switch (standard) {
        case 0:
            table = s0;
            count = 5;
            break;
        case 1:
            table = s1;
            count = 4;
            break;
        case 2:
            table = s2;
            count = 7;
            break;
        default:
            return std::wstring();
    }
    // An unknown standard or an out-of-range index gives empty text.
    if (index < 0 || index >= count) return std::wstring();
    return table[index];
}

int GetLiquefyCaseIndex(int standard) {
    // That is 4, 3 or 6 for standards 0, 1 and 2, and -1 otherwise.
    return DesignStandard::LiquefactionPattern(standard);
}

namespace {
const wchar_t* SideMark(int side) {
    return side != 0 ? L"下" : L"上";
}
const wchar_t* StateMark(int state) {
    return state != 0 ? L"地" : L"常";
}
}  // namespace

std::wstring GetResultLabel(int kind, int side, int state, int number) {
    std::wstring s;
    // A kind outside 0..2 gives no letter; kind 1, side 0, state 1, number 3 gives "B上地3".
    if (kind == 0)
        s = L"P";
    else if (kind == 1)
        s = L"B";
    else if (kind == 2)
        s = L"D";
    return s + SideMark(side) + StateMark(state) + IntToStr(number);
}

std::wstring GetCaseLabel(int side, int state, int number) {
    // Side 1, state 0, number 2 gives "case2下常".
    return L"case" + IntToStr(number) + SideMark(side) + StateMark(state);
}

std::wstring GetCaseLabelInternal(int state, int number) {
    return L"case" + IntToStr(number) + L"内" + StateMark(state);
}

std::wstring GetCircledNumber(int n) {
    static const wchar_t circled[] = L"①②③④⑤⑥⑦⑧⑨⑩⑪⑫⑬⑭⑮⑯⑰⑱⑲⑳";
    if (n < 1 || n > 20) return std::wstring();
    // The literal holds the twenty characters ① to ⑳, so n indexes from 1.
    return std::wstring(1, circled[n - 1]);
}

std::wstring GetFullWidthNumber(int n) {
    std::wstring digits = IntToStr(n);
    std::wstring out;
    for (wchar_t c : digits)
        out += (c >= L'0' && c <= L'9') ? static_cast<wchar_t>(L'０' + (c - L'0')) : c;
    return out;
}

std::wstring EscapeXmlText(const std::wstring& text) {
    std::wstring out;
    out.reserve(text.size());
    // Each character is replaced only once, so an ampersand that was added as part of an entity is
    // never escaped again.
    for (wchar_t c : text) {
        switch (c) {
            case L'&':
                out += L"&amp;";
                break;
            case L'<':
                out += L"&lt;";
                break;
            case L'>':
                out += L"&gt;";
                break;
            case L'\'':
                out += L"&apos;";
                break;
            case L'"':
                out += L"&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}
