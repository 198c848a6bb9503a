// The common terrain XML file of a structure: dialogs, reading, writing.
#include <cmath>
#include <unordered_map>

#include "core/base/HostInterface.h"
#include "core/base/TextHelpers.h"
#include "core/exchange/CTCmnStructure.h"
#include "core/exchange/TerrainXmlValues.h"
#include "core/model/CXmlNode.h"
#include "platform/Archive.h"
#include "platform/TextEncoding.h"

using namespace TerrainXml;

namespace {

// ReadHead refuses any file whose root element carries another tag.
const wchar_t kRootTag[] = L"TOVEK_APP_COMMON_DATASTRUCTURE";
const wchar_t kFilter[] = L"トヴェク共通地形データ(XML形式) (*.xml)|*.xml|";
// Message for bytes that do not parse as XML or whose root tag does not match.
const wchar_t kNotTerrainData[] = L"トヴェク共通地形データ(XML形式) に対応したデータではありません。";

// Folder and file name with the folder's own separator ("/" unless it only uses "\").
std::wstring TCmnStructureXmlJoinPath(const std::wstring& folder, const std::wstring& name) {
    if (folder.empty()) return name;
    if (folder.back() == L'/' || folder.back() == L'\\') return folder + name;
    const bool backslash =
        folder.find(L'\\') != std::wstring::npos && folder.find(L'/') == std::wstring::npos;
    return folder + (backslash ? L"\\" : L"/") + name;
}

// A case name offered as a file name must not lead the dialog into another folder.
std::wstring FileNamePart(const std::wstring& name) {
    std::wstring out = name;
    for (wchar_t& c : out) {
        // For example, "A/B" becomes "A_B", so WriteXML offers "A_B.xml" inside the given folder.
        if (c == L'/' || c == L'\\') c = L'_';
    }
    return out;
}

}  // namespace

bool CTCmnStructure::AskFile(bool save, const std::wstring& initialPath, void* parent,
                             std::wstring& path) const {
    QuorFileDialog dialog;
    dialog.save = save;
    dialog.initialPath = initialPath;
    dialog.filter = kFilter;
    dialog.defaultExt = L"xml";
    dialog.hideReadOnly = true;
    dialog.promptOverwrite = save;
    dialog.parent = parent;
    // The path is cleared first, so a refused or cancelled dialog never leaves an earlier path
    // behind; an empty answer also counts as a refusal.
    path.clear();
    return GetQuorHost().AskFileName(dialog, path) && !path.empty();
}

bool CTCmnStructure::ReadXML(const std::wstring& folder, void* parent) {
    std::wstring path;
    // Cancel answers false without any message, unlike a refused file, which ReadXMLDirect
    // reports.
    if (!AskFile(false, TCmnStructureXmlJoinPath(folder, L"*.xml"), parent, path)) return false;
    return ReadXMLDirect(path);
}

bool CTCmnStructure::ReadXMLDirect(const std::wstring& path) {
    std::wstring message;
    if (ReadXmlFile(path, message)) return true;
    GetQuorHost().ShowMessage(message);
    return false;
}

bool CTCmnStructure::WriteXML(const std::wstring& folder, void* parent) {
    std::wstring path;
    if (!AskFile(true, TCmnStructureXmlJoinPath(folder, L"*.xml"), parent, path)) return false;
    return WriteXMLDirect(path);
}

bool CTCmnStructure::WriteXML(const std::wstring& folder, const std::wstring& name, void* parent) {
    std::wstring path;
    if (!AskFile(true, TCmnStructureXmlJoinPath(folder, FileNamePart(name) + L".xml"), parent, path))
        return false;
    return WriteXMLDirect(path);
}

bool CTCmnStructure::WriteXMLDirect(const std::wstring& path) {
    std::wstring message;
    if (WriteXmlFile(path, message)) return true;
    GetQuorHost().ShowMessage(message);
    return false;
}

// ---------------------------------------------------------------------------------------------
// Reading. The file is read into a fresh structure that replaces this one only when the whole
// file has been accepted; the condition is carried over, as a file without COND keeps it.

bool CTCmnStructure::ReadXmlFile(const std::wstring& path, std::wstring& message) {
    std::string bytes;
    if (!ReadWholeFile(ToFsPath(path), bytes)) {
        // A file that cannot be read leaves the structure as it was.
        message = L"ファイル「" + path + L"」を開けませんでした。";
        return false;
    }
    return ReadTree(bytes, path, message);
}

bool CTCmnStructure::ReadXmlBytes(const std::string& bytes, std::wstring& message) {
    // The remembered path is passed through, so after reading bytes GetXmlFile still answers the
    // earlier file.
    return ReadTree(bytes, xmlFile, message);
}

bool CTCmnStructure::ReadTree(const std::string& bytes, const std::wstring& path, std::wstring& message) {
    CXmlNode root;
    const int read = root.ReadXml(bytes);
    CTCmnStructure work;
    // The work copy starts from the current condition because ReadCond only overwrites it when the
    // file has a COND element.
    work.cond = cond;
    // ReadHead runs first because the readVersion it sets decides how ReadSite and ReadFeature
    // treat older files.
    if (read != 1 || !work.ReadHead(&root)) {
        message = kNotTerrainData;
        return false;
    }
    work.ReadApp(&root);
    work.ReadSite(&root);
    work.ReadVertex(&root);
    work.ReadFeature(&root);
    work.ReadCond(&root);
    // On refusal only work holds the half-mapped data, and it is discarded, so this object is
    // unchanged.
    if (!work.MapVertexNumbers(message)) return false;
    work.xmlFile = path;
    *this = std::move(work);
    return true;
}

bool CTCmnStructure::ReadHead(CXmlNode* root) {
    if (root == nullptr || root->GetTag() != kRootTag) return false;
    double version = 0.0;
    // A missing or unscannable FILE_VERSION keeps the default FILE_VERSION, while "1.00" gives
    // 100. The range check keeps the cast to int from overflowing on absurd values.
    if (ScanReal(FindText(root, L"FILE_VERSION"), version)) {
        const double scaled = std::trunc(version * 100.0);
        if (scaled >= -1e9 && scaled <= 1e9) readVersion = static_cast<int>(scaled);
    }
    // The version never refuses a file; only the root tag does.
    return true;
}

void CTCmnStructure::ReadApp(CXmlNode* root) {
    CXmlNode* app = root->FindTag(L"APPLICATION");
    if (app == nullptr) return;
    appName = FindText(app, L"APP_NAME");
    appVer = FindText(app, L"APP_VER");
    appNote = FindText(app, L"NOTE");
}

void CTCmnStructure::ReadSite(CXmlNode* root) {
    CXmlNode* element = root->FindTag(L"SITE");
    if (element == nullptr) return;
    site.ReadXML(element);
    // Files of version 1.00 take the case name from the line name.
    if (readVersion == 100) site.caseName = site.lineName;
}

void CTCmnStructure::ReadVertex(CXmlNode* root) {
    CXmlNode* list = root->FindTag(L"VERTEX_LIST");
    if (list == nullptr) return;
    for (CXmlNode* child = list->GetFirstChild(); child != nullptr; child = list->GetNextChild()) {
        // Other children are skipped; vertex numbers stay as the file gives them until
        // MapVertexNumbers.
        if (child->GetTag() != L"VERTEX") continue;
        CTCmnVertex vertex;
        vertex.ReadXML(child);
        AddNewVertex(vertex);
    }
}

void CTCmnStructure::ReadFeature(CXmlNode* root) {
    CXmlNode* first = root->FindTag(L"FEATURE");
    if (first == nullptr) return;
    auto read = [this](CXmlNode* element) {
        CTCmnFeature feature;
        feature.ReadXML(element);
        // Before version 1.20 the geology is taken from the feature's name.
        if (readVersion < 120) feature.geology = feature.name;
        features.push_back(std::make_unique<CTCmnFeature>(std::move(feature)));
    };
    CXmlNode* parent = first->GetParent();
    if (parent == nullptr) {
        read(first);
        return;
    }
    // The first feature and its later brothers of the same tag, in one walk over the parent's
    // children (looking each brother up from the first child would take the square of the count).
    bool reached = false;
    for (CXmlNode* child = parent->GetFirstChild(); child != nullptr; child = parent->GetNextChild()) {
        // Children before first are passed over; from first on, every FEATURE child is read in
        // document order and other tags are ignored.
        reached = reached || child == first;
        if (reached && child->GetTag() == L"FEATURE") read(child);
    }
}

void CTCmnStructure::ReadCond(CXmlNode* root) {
    if (CXmlNode* element = root->FindTag(L"COND")) cond.ReadXML(element);
}

// Another program may number its vertices as it likes: each number is mapped to the vertex's
// position, so that a shape point's number is always a valid position in the list. A number used
// twice, or a shape point whose number names no vertex, refuses the file.
bool CTCmnStructure::MapVertexNumbers(std::wstring& message) {
    std::unordered_map<int, int> position;
    std::vector<std::unique_ptr<CTCmnVertex>> kept;
    for (auto& vertex : vertices) {
        if (vertex->num == -1) continue;  // never written; nothing can refer to it
        const int at = static_cast<int>(kept.size());
        // For example, vertices numbered 5, 9 and 7 get positions 0, 1 and 2, and a shape point
        // numbered 9 becomes 1.
        if (!position.emplace(vertex->num, at).second) {
            message = L"頂点番号 " + std::to_wstring(vertex->num) +
                      L" が重複しているため、トヴェク共通地形データを読み込めません。";
            return false;
        }
        kept.push_back(std::move(vertex));
    }
    for (auto& feature : features) {
        for (int i = 0; i < feature->GetSizeShape(); ++i) {
            CTCmnShape* point = feature->GetAtShape(i);
            const auto found = position.find(point->GetVertexNum());
            // A point still without a number (-1) refuses the file just as an unknown number does;
            // the message names the feature.
            if (point->GetVertexNum() == -1 || found == position.end()) {
                message = L"「" + feature->name + L"」の形状点の頂点番号 " +
                          (point->GetVertexNum() == -1 ? std::wstring(L"(なし)")
                                                       : std::to_wstring(point->GetVertexNum())) +
                          L" に対応する頂点がないため、トヴェク共通地形データを読み込めません。";
                return false;
            }
            point->SetVertexNum(found->second);
        }
    }
    // After renumbering, each vertex's number equals its position, the same rule MakeVertex keeps.
    for (size_t i = 0; i < kept.size(); ++i)
        kept[i]->num = static_cast<int>(i);
    vertices = std::move(kept);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Writing.

void CTCmnStructure::BuildTree(CXmlNode& root) const {
    // Children go out in the order head, application, site, vertex list, features, condition.
    // Vertices are written as held, so the shape point numbers must already match the list, as
    // they do after MakeVertex or a read.
    WriteHead(&root);
    WriteApp(&root);
    WriteSite(&root);
    WriteVertex(&root);
    WriteFeature(&root);
    WriteCond(&root);
}

bool CTCmnStructure::WriteXmlFile(const std::wstring& path, std::wstring& message) {
    CXmlNode root;
    BuildTree(root);
    try {
        // Only a CArchiveException is turned into the message; xmlFile changes only after the save
        // succeeds.
        root.FileSave(path);
    } catch (const CArchiveException& e) {
        message = L"ファイル「" + path + L"」を保存できませんでした。\n" + Utf8ToWide(e.what());
        return false;
    }
    xmlFile = path;
    return true;
}

bool CTCmnStructure::WriteXmlBytes(std::string& bytes, std::wstring& message) const {
    CXmlNode root;
    BuildTree(root);
    std::string out;
    try {
        CXmlNode::WriteXmlHeader(out);
        root.WriteNode(out);
    } catch (const CArchiveException& e) {
        message = Utf8ToWide(e.what());
        return false;
    }
    // The bytes are built in a local string and swapped in only on success, so the caller's buffer
    // is untouched on failure; xmlFile is not changed.
    bytes.swap(out);
    return true;
}

void CTCmnStructure::WriteHead(CXmlNode* root) const {
    root->SetTag(kRootTag, 1);
    // FILE_VERSION 142 divided by 100 and printed with two decimals gives "1.42".
    root->AddNodeData(L"FILE_VERSION", FILE_VERSION / 100.0, L"%.2lf");
}

void CTCmnStructure::WriteApp(CXmlNode* root) const {
    CXmlNode* app = root->AddNodeTag(L"APPLICATION");
    app->AddNodeData(L"APP_NAME", appName);
    app->AddNodeData(L"APP_VER", appVer);
    app->AddNodeData(L"NOTE", appNote);
}

void CTCmnStructure::WriteSite(CXmlNode* root) const {
    site.WriteXML(root->AddNodeTag(L"SITE"));
}

void CTCmnStructure::WriteVertex(CXmlNode* root) const {
    CXmlNode* list = root->AddNodeTag(L"VERTEX_LIST");
    for (const auto& vertex : vertices)
        vertex->WriteXML(list);
}

void CTCmnStructure::WriteFeature(CXmlNode* root) const {
    // Each feature is appended straight under the root with no wrapping list, which is why
    // ReadFeature walks the brothers of the first FEATURE.
    for (const auto& feature : features)
        feature->WriteXML(root);
}

void CTCmnStructure::WriteCond(CXmlNode* root) const {
    // The COND element is always added, even when the condition holds only defaults.
    cond.WriteXML(root->AddNodeTag(L"COND"));
}
