/*
 * Loads and saves a library of soil property records as XML: a SOIL_PROPERTY element holding one
 * FEATURE per soil, each with a name, a remark and five numeric leaves. Read takes a file and
 * FromBytes parses the bytes; both empty the library first. They fill m_soils up to MAX_SOILS and
 * keep any further records in m_beyond, so a later save writes every record back. A number outside
 * its input range is read as undefined and reported through the message, while the read still
 * succeeds. BuildTree turns both lists into a node tree, which ToBytes serialises and Write saves
 * to a file.
 */
#include "stage/reference/SoilLibrary.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/base/TextHelpers.h"
#include "core/model/CXmlNode.h"
#include "core/model/InputRanges.h"
#include "core/model/SystemManage.h"
#include "platform/Archive.h"

namespace {

std::wstring SoilLibraryTrim(const std::wstring& text) {
    // Besides ASCII whitespace, it also strips the ideographic space U+3000; all-blank text
    // becomes empty.
    const size_t first = text.find_first_not_of(L" \t\r\n\u3000");
    if (first == std::wstring::npos) return std::wstring();
    const size_t last = text.find_last_not_of(L" \t\r\n\u3000");
    return text.substr(first, last - first + 1);
}

// The range of a field as a message shows it: "0 より大きく 9999.99 以下".
std::wstring RangeText(const InputRange& r) {
    return RangeBoundText(r.min) + (r.minOpen ? L" より大きく " : L" 以上 ") + RangeBoundText(r.max) +
           (r.maxOpen ? L" より小さい値" : L" 以下の値");
}

// A leaf's number rounded to the decimals written; missing or not a number is undefined. A number
// outside its field's input range is left undefined too and named in the refusals: kept, it
// would not be written back as it was read.
double Number(CXmlNode* feature, const wchar_t* tag, int decimals, InputField field, const std::wstring& soil,
              std::vector<std::wstring>& refusals) {
    std::wstring text;
    // A missing leaf is undefined, not an error, and adds no refusal.
    if (feature->FindData(tag, &text) == nullptr) return UNDEF_VALUE;
    text = SoilLibraryTrim(text);
    const double v = StrToDouble(text, decimals);
    if (v == UNDEF_VALUE) return UNDEF_VALUE;
    const RangeCheck check = CheckInputRange(field, v);
    if (check == RangeCheck::Ok) return v;
    constexpr size_t shownChars = 40;
    // Long text is cut to 40 characters plus an ellipsis, so one bad entry cannot swamp the
    // message.
    if (text.size() > shownChars) text = text.substr(0, shownChars) + L"…";
    const InputRange& r = GetInputRange(field);
    refusals.push_back(L"「" + soil + L"」の" + r.field + L" " + text + L" (" + RangeText(r) +
                       L"ではありません)");
    return UNDEF_VALUE;
}

std::wstring Text(CXmlNode* feature, const wchar_t* tag) {
    std::wstring text;
    if (feature->FindData(tag, &text) == nullptr) return std::wstring();
    return SoilLibraryTrim(text);
}

void AddNumber(CXmlNode* feature, const wchar_t* tag, double value, const wchar_t* format) {
    // Undefined or non-finite values are omitted, and Number reads an omitted leaf back as
    // undefined, so the value survives a save and reload.
    if (value == UNDEF_VALUE || !std::isfinite(value)) return;
    feature->AddNodeData(tag, value, format);
}

const wchar_t kUnwritable[] =
    L"土質定数リストに保存できない文字が含まれています。土質名と備考を確認してください。";
const wchar_t kDamaged[] = L"土質定数リストのファイルを読み込めませんでした。空のリストで始めます。";

}  // namespace

std::wstring CSoilLibrary::DefaultPath() {
    return SystemManage::GetSystemFolder() + L"GeoPropRef.xml";
}

bool CSoilLibrary::FromBytes(const std::string& bytes, std::wstring* message) {
    // Both lists are emptied first, so any failure below leaves an empty library.
    m_soils.clear();
    m_beyond.clear();
    // Empty input is an empty library and succeeds without touching the message.
    if (bytes.empty()) return true;
    CXmlNode root;
    if (root.ReadXml(bytes) != 1) {
        if (message) *message = kDamaged;
        return false;
    }
    CXmlNode* library = root.FindTag(L"SOIL_PROPERTY");
    if (library == nullptr) {
        if (message) *message = kDamaged;
        return false;
    }
    // A SOIL_PROPERTY element with no children is a valid empty library.
    if (library->IsParent() == 0) return true;
    std::vector<std::wstring> refusals;
    // The FEATURE elements of the library, in document order.
    for (CXmlNode* feature = library->FindTag(L"FEATURE"); feature != nullptr;
         feature = feature->GetTagBrother()) {
        if (feature->IsParent() == 0) continue;
        CStratumProp soil;
        soil.m_soilName = Text(feature, L"NAME");
        soil.m_remark = Text(feature, L"REMARK");
        const std::wstring& name = soil.m_soilName;
        // The decimals per field (2, 2, 4, 3, 3) match the formats BuildTree writes.
        soil.m_gammaT = Number(feature, L"GAMMA", 2, InputField::GammaT, name, refusals);
        soil.m_gammaSat = Number(feature, L"GAMMASAT", 2, InputField::GammaSat, name, refusals);
        soil.m_phiDash = Number(feature, L"STREN_PHI", 4, InputField::PhiDash, name, refusals);
        soil.m_cDash = Number(feature, L"STREN_C", 3, InputField::CDash, name, refusals);
        soil.m_kh = Number(feature, L"QUAKE_KH", 3, InputField::SoilKh, name, refusals);
        (static_cast<int>(m_soils.size()) < MAX_SOILS ? m_soils : m_beyond).push_back(soil);
    }
    // The message is written only when something was refused; the result stays true and the
    // accepted values are kept.
    if (!refusals.empty() && message != nullptr) {
        // A few lines name what was left out; a file full of them needs no longer list.
        constexpr size_t shownLines = 10;
        *message = L"土質定数リストの次の値は範囲外のため読み込みませんでした。\n";
        for (size_t i = 0; i < std::min(refusals.size(), shownLines); ++i)
            *message += L"\n" + refusals[i];
        if (refusals.size() > shownLines)
            *message += L"\nほか " + std::to_wstring(refusals.size() - shownLines) + L" 件";
    }
    return true;
}

bool CSoilLibrary::Read(const std::wstring& path, std::wstring* message) {
    m_soils.clear();
    m_beyond.clear();
    std::error_code error;
    const std::filesystem::path file(ToFsPath(path));
    // A missing file gives an empty library and success.
    if (!std::filesystem::exists(file, error)) return true;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (message) *message = kDamaged;
        return false;
    }
    // A library is a few kilobytes; anything far larger is not one.
    const auto size = std::filesystem::file_size(file, error);
    // The limit is 8 << 20 bytes, that is 8 MiB; a failed size query is also reported as damaged.
    if (error || size > (8u << 20)) {
        if (message) *message = kDamaged;
        return false;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromBytes(bytes, message);
}

void CSoilLibrary::BuildTree(CXmlNode& root) const {
    root.SetTag(L"SOIL_PROPERTY", 1);
    // m_soils is written before m_beyond, so records past MAX_SOILS survive a save in their
    // original order.
    for (const auto* list : {&m_soils, &m_beyond}) {
        for (const CStratumProp& soil : *list) {
            CXmlNode* feature = root.AddNodeTag(L"FEATURE");
            // Name and remark are always written, even when empty, while numbers are omitted when
            // undefined.
            feature->AddNodeData(L"NAME", soil.m_soilName);
            feature->AddNodeData(L"REMARK", soil.m_remark);
            AddNumber(feature, L"GAMMA", soil.m_gammaT, L"%.2lf");
            AddNumber(feature, L"GAMMASAT", soil.m_gammaSat, L"%.2lf");
            AddNumber(feature, L"STREN_PHI", soil.m_phiDash, L"%.4lf");
            AddNumber(feature, L"STREN_C", soil.m_cDash, L"%.3lf");
            AddNumber(feature, L"QUAKE_KH", soil.m_kh, L"%.3lf");
        }
    }
}

bool CSoilLibrary::ToBytes(std::string& bytes, std::wstring* message) const {
    CXmlNode root;
    BuildTree(root);
    bytes.clear();
    try {
        CXmlNode::WriteXmlHeader(bytes);
        root.WriteNode(bytes);
    } catch (const CArchiveException&) {
        // The bytes are cleared, so a caller never sees partial output.
        bytes.clear();
        if (message) *message = kUnwritable;
        return false;
    }
    return true;
}

bool CSoilLibrary::Write(const std::wstring& path, std::wstring* message) const {
    std::string bytes;
    // Serialising first refuses unwritable text before any directory is created.
    if (!ToBytes(bytes, message)) return false;
    std::error_code error;
    const std::filesystem::path file(ToFsPath(path));
    // Errors from creating the directory are not checked here; a save that then fails is caught
    // below and reported with the path.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
    CXmlNode root;
    BuildTree(root);
    try {
        root.FileSave(path);
    } catch (const CArchiveException&) {
        if (message) *message = L"土質定数リストを保存できませんでした。\n" + path;
        return false;
    }
    return true;
}
