#include "stage/reference/SoilLibrary.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/base/TextHelpers.h"
#include "core/model/CXmlNode.h"
#include "core/model/SystemManage.h"
#include "platform/Archive.h"

namespace {

std::wstring SoilLibraryTrim(const std::wstring& text) {
    const size_t first = text.find_first_not_of(L" \t\r\n\u3000");
    if (first == std::wstring::npos) return std::wstring();
    const size_t last = text.find_last_not_of(L" \t\r\n\u3000");
    return text.substr(first, last - first + 1);
}

// A leaf's number rounded to the decimals written; missing, not a number or out of range is
// undefined.
double Number(CXmlNode* feature, const wchar_t* tag, int decimals) {
    std::wstring text;
    if (feature->FindData(tag, &text) == nullptr) return UNDEF_VALUE;
    const double v = StrToDouble(SoilLibraryTrim(text), decimals);
    if (!std::isfinite(v) || std::fabs(v) >= 9e32) return UNDEF_VALUE;
    return v;
}

std::wstring Text(CXmlNode* feature, const wchar_t* tag) {
    std::wstring text;
    if (feature->FindData(tag, &text) == nullptr) return std::wstring();
    return SoilLibraryTrim(text);
}

void AddNumber(CXmlNode* feature, const wchar_t* tag, double value, const wchar_t* format) {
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
    m_soils.clear();
    m_beyond.clear();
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
    if (library->IsParent() == 0) return true;
    // The FEATURE elements of the library, in document order.
    for (CXmlNode* feature = library->FindTag(L"FEATURE"); feature != nullptr;
         feature = feature->GetTagBrother()) {
        if (feature->IsParent() == 0) continue;
        CStratumProp soil;
        soil.m_soilName = Text(feature, L"NAME");
        soil.m_remark = Text(feature, L"REMARK");
        soil.m_gammaT = Number(feature, L"GAMMA", 2);
        soil.m_gammaSat = Number(feature, L"GAMMASAT", 2);
        soil.m_phiDash = Number(feature, L"STREN_PHI", 4);
        soil.m_cDash = Number(feature, L"STREN_C", 3);
        soil.m_kh = Number(feature, L"QUAKE_KH", 3);
        (static_cast<int>(m_soils.size()) < MAX_SOILS ? m_soils : m_beyond).push_back(soil);
    }
    return true;
}

bool CSoilLibrary::Read(const std::wstring& path, std::wstring* message) {
    m_soils.clear();
    m_beyond.clear();
    std::error_code error;
    const std::filesystem::path file(ToFsPath(path));
    if (!std::filesystem::exists(file, error)) return true;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (message) *message = kDamaged;
        return false;
    }
    // A library is a few kilobytes; anything far larger is not one.
    const auto size = std::filesystem::file_size(file, error);
    if (error || size > (8u << 20)) {
        if (message) *message = kDamaged;
        return false;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromBytes(bytes, message);
}

void CSoilLibrary::BuildTree(CXmlNode& root) const {
    root.SetTag(L"SOIL_PROPERTY", 1);
    for (const auto* list : {&m_soils, &m_beyond}) {
        for (const CStratumProp& soil : *list) {
            CXmlNode* feature = root.AddNodeTag(L"FEATURE");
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
        bytes.clear();
        if (message) *message = kUnwritable;
        return false;
    }
    return true;
}

bool CSoilLibrary::Write(const std::wstring& path, std::wstring* message) const {
    std::string bytes;
    if (!ToBytes(bytes, message)) return false;
    std::error_code error;
    const std::filesystem::path file(ToFsPath(path));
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
