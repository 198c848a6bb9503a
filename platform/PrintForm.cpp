/*
 * Turns the bytes of a form file into a CPrintForm, and finds the folder that holds form files.
 * Load checks the file's size, reads it and hands the bytes to Parse. Parse checks size and UTF-8,
 * lets pugixml build a tree, then walks <form>, its <block> children and their items. The reading
 * helpers throw FormError on any bad attribute or element, and Parse catches it once at the end,
 * so a failing form is dropped whole and only the message comes back.
 */
#include "platform/PrintForm.h"

#include <unistd.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>

#include "platform/TextEncoding.h"

namespace {

// Form files are small; anything larger is not one of ours.
constexpr size_t kMaxFormBytes = 4u << 20;
constexpr size_t kMaxItemsPerBlock = 5000;
constexpr int kMaxBlockId = 999;
constexpr int kMaxSlot = 99999;
constexpr double kMaxMillimetres = 1000.0;
constexpr double kMaxLines = 200.0;

struct FormError {
    std::wstring text;
};

std::wstring Wide(const char* utf8) {
    return Utf8ToWide(utf8);
}

[[noreturn]] void Fail(const std::wstring& text) {
    throw FormError{text};
}

std::wstring Where(const pugi::xml_node& node) {
    return L"<" + Wide(node.name()) + L">";
}

// A decimal number written the C way ("12", "-3.5"); no locale, no spaces, finite.
bool ParseNumber(const char* text, double& value) {
    const char* end = text + std::strlen(text);
    if (text == end) return false;
    // A leading '+' is skipped because from_chars takes only '-'. Fixed format rejects exponents
    // such as "1e3", and requiring ptr == end rejects trailing text such as "3mm".
    const char* start = *text == '+' ? text + 1 : text;
    auto [ptr, ec] = std::from_chars(start, end, value, std::chars_format::fixed);
    return ec == std::errc() && ptr == end && std::isfinite(value);
}

// A missing attribute gives the fallback unchecked. A present one must parse and lie in [low,
// high] inclusive, or the form fails with the element, attribute and value named.
double Number(const pugi::xml_node& node, const char* name, double fallback, double low, double high) {
    const pugi::xml_attribute a = node.attribute(name);
    if (!a) return fallback;
    double v = 0;
    if (!ParseNumber(a.value(), v) || v < low || v > high)
        Fail(Where(node) + L" の属性 " + Wide(name) + L" の値「" + Wide(a.value()) +
             L"」が正しくありません。");
    return v;
}

// Unlike Number there is no fallback: a missing attribute reads as an empty string and fails like
// a bad one, as do "7.0" or " 7".
int Integer(const pugi::xml_node& node, const char* name, int low, int high) {
    const pugi::xml_attribute a = node.attribute(name);
    const char* text = a.value();
    const char* end = text + std::strlen(text);
    int v = 0;
    auto [ptr, ec] = std::from_chars(text, end, v);
    if (!a || text == end || ec != std::errc() || ptr != end || v < low || v > high)
        Fail(Where(node) + L" の属性 " + Wide(name) + L" の値「" + Wide(text) + L"」が正しくありません。");
    return v;
}

// Returns the value's position in names, so the list order must match the stored constants: left,
// center, right give 0, 1, 2 like PRINT_ALIGN_*. The fallback is an index too, and matching is
// exact and case-sensitive.
int Choice(const pugi::xml_node& node, const char* name, std::initializer_list<const char*> names,
           int fallback) {
    const pugi::xml_attribute a = node.attribute(name);
    if (!a) return fallback;
    int i = 0;
    for (const char* n : names) {
        if (std::strcmp(a.value(), n) == 0) return i;
        ++i;
    }
    Fail(Where(node) + L" の属性 " + Wide(name) + L" の値「" + Wide(a.value()) + L"」が正しくありません。");
}

// Any attribute not in the list fails, so a misspelt name is reported rather than ignored.
void CheckAttributes(const pugi::xml_node& node, std::initializer_list<const char*> allowed) {
    for (const pugi::xml_attribute& a : node.attributes()) {
        bool known = false;
        for (const char* n : allowed)
            known = known || std::strcmp(a.name(), n) == 0;
        if (!known) Fail(Where(node) + L" に未知の属性 " + Wide(a.name()) + L" があります。");
    }
}

void ReadBox(const pugi::xml_node& node, CPrintFormItem& item) {
    item.x = Number(node, "x", 0, -kMaxMillimetres, kMaxMillimetres);
    item.y = Number(node, "y", 0, -kMaxMillimetres, kMaxMillimetres);
    item.w = Number(node, "w", 0, 0, kMaxMillimetres);
    item.h = Number(node, "h", PRINT_LINE_PITCH, 0, kMaxMillimetres);
}

void ReadTextStyle(const pugi::xml_node& node, CPrintFormItem& item) {
    item.align = Choice(node, "align", {"left", "center", "right"}, PRINT_ALIGN_LEFT);
    item.font = Choice(node, "font", {"mincho", "gothic"}, PRINT_FONT_MINCHO);
    item.size = Number(node, "size", 3.5, 0.5, 50);
    item.bold = Choice(node, "bold", {"0", "1"}, 0) == 1;
    // Fallback index 1 means text is narrowed to fit unless fit="clip" is given.
    item.shrink = Choice(node, "fit", {"clip", "shrink"}, 1) == 1;
}

// Every item is a leaf, so a nested element fails. Its text content is kept only for <label>.
CPrintFormItem ReadItem(const pugi::xml_node& node) {
    CPrintFormItem item;
    const std::string name = node.name();
    for (const pugi::xml_node& c : node.children())
        if (c.type() == pugi::node_element)
            Fail(Where(node) + L" の中に要素 <" + Wide(c.name()) + L"> があります。");
    if (name == "label") {
        CheckAttributes(node, {"x", "y", "w", "h", "align", "font", "size", "bold", "fit"});
        item.kind = PRINT_ITEM_LABEL;
        ReadBox(node, item);
        ReadTextStyle(node, item);
        item.text = Wide(node.child_value());
    } else if (name == "slot") {
        CheckAttributes(node, {"n", "x", "y", "w", "h", "align", "font", "size", "bold", "fit"});
        item.kind = PRINT_ITEM_SLOT;
        item.slot = Integer(node, "n", 0, kMaxSlot);
        ReadBox(node, item);
        ReadTextStyle(node, item);
    } else if (name == "line") {
        CheckAttributes(node, {"x1", "y1", "x2", "y2", "width"});
        item.kind = PRINT_ITEM_LINE;
        item.x = Number(node, "x1", 0, -kMaxMillimetres, kMaxMillimetres);
        item.y = Number(node, "y1", 0, -kMaxMillimetres, kMaxMillimetres);
        // A rule is stored as a start plus an offset: x1=10, x2=60 gives x=10, w=50. A missing x2
        // defaults to x1, giving w=0. Each end is bounded separately, so the offset can reach
        // 2000.
        item.w = Number(node, "x2", item.x, -kMaxMillimetres, kMaxMillimetres) - item.x;
        item.h = Number(node, "y2", item.y, -kMaxMillimetres, kMaxMillimetres) - item.y;
        item.lineWidth = Number(node, "width", 0.2, 0, 10);
    } else if (name == "box") {
        CheckAttributes(node, {"x", "y", "w", "h", "width"});
        item.kind = PRINT_ITEM_BOX;
        ReadBox(node, item);
        item.lineWidth = Number(node, "width", 0.2, 0, 10);
    } else if (name == "figure") {
        CheckAttributes(node, {"name", "x", "y", "w", "h"});
        item.kind = PRINT_ITEM_FIGURE;
        ReadBox(node, item);
        item.text = Wide(node.attribute("name").value());
        if (item.text.empty()) Fail(L"<figure> に名前 (name) がありません。");
    } else {
        Fail(L"未知の要素 <" + Wide(node.name()) + L"> があります。");
    }
    return item;
}

// The bytes count as UTF-8 when converting them to wide text and back gives them unchanged.
bool IsValidUtf8(const std::string& bytes) {
    return WideToUtf8(Utf8ToWide(bytes)) == bytes;
}

}  // namespace

const CPrintFormBlock* CPrintForm::FindBlock(int id) const {
    auto it = blocks.find(id);
    return it == blocks.end() ? nullptr : &it->second;
}

std::unique_ptr<CPrintForm> CPrintForm::Parse(const std::string& bytes, std::wstring* message) {
    auto fail = [&](const std::wstring& text) -> std::unique_ptr<CPrintForm> {
        if (message != nullptr) *message = text;
        return nullptr;
    };
    // Checked here as well, so bytes passed in directly meet the same limit as a file read by
    // Load.
    if (bytes.size() > kMaxFormBytes) return fail(L"帳票ファイルが大きすぎます。");
    if (!IsValidUtf8(bytes)) return fail(L"帳票ファイルが UTF-8 の文字列ではありません。");
    pugi::xml_document doc;
    // parse_doctype keeps a DOCTYPE as a node in the tree, so the loop below can find and reject
    // it.
    const pugi::xml_parse_result parsed = doc.load_buffer(
        bytes.data(), bytes.size(), pugi::parse_default | pugi::parse_doctype, pugi::encoding_utf8);
    if (!parsed)
        return fail(L"帳票ファイルの XML が正しくありません (" + Wide(parsed.description()) + L"、" +
                    std::to_wstring(parsed.offset) + L" バイト目)。");
    // Every helper inside reports by throwing FormError. The partly built form is owned by a
    // unique_ptr and is freed as the exception leaves.
    try {
        // No DOCTYPE and no entities of the file's own: a form is plain elements and attributes.
        for (const pugi::xml_node& n : doc.children())
            if (n.type() == pugi::node_doctype) Fail(L"帳票ファイルに DOCTYPE は使えません。");
        const pugi::xml_node root = doc.document_element();
        if (std::strcmp(root.name(), "form") != 0)
            Fail(L"帳票ファイルの最上位の要素が <form> ではありません。");
        CheckAttributes(root, {"orientation"});
        auto form = std::make_unique<CPrintForm>();
        form->orientation =
            Choice(root, "orientation", {"portrait", "landscape"}, 0) == 1 ? PRINT_LANDSCAPE : PRINT_PORTRAIT;
        for (const pugi::xml_node& b : root.children()) {
            if (b.type() != pugi::node_element) continue;
            if (std::strcmp(b.name(), "block") != 0)
                Fail(L"<form> の中に未知の要素 <" + Wide(b.name()) + L"> があります。");
            CheckAttributes(b, {"id", "lines"});
            const int id = Integer(b, "id", 0, kMaxBlockId);
            // A repeated id fails instead of one block being silently dropped by emplace.
            if (form->blocks.count(id) != 0) Fail(L"ブロック " + std::to_wstring(id) + L" が二つあります。");
            CPrintFormBlock block;
            // lines may be fractional or zero; 2.5 lines make a 12.5 mm high block.
            block.lines = Number(b, "lines", 1, 0, kMaxLines);
            for (const pugi::xml_node& i : b.children()) {
                if (i.type() != pugi::node_element) continue;
                // Checked before each push, so a block holds at most kMaxItemsPerBlock items.
                if (block.items.size() >= kMaxItemsPerBlock)
                    Fail(L"ブロック " + std::to_wstring(id) + L" の項目が多すぎます。");
                block.items.push_back(ReadItem(i));
            }
            form->blocks.emplace(id, std::move(block));
        }
        return form;
    } catch (const FormError& e) {
        return fail(e.text);
    }
}

std::unique_ptr<CPrintForm> CPrintForm::Load(const std::wstring& path, std::wstring* message) {
    std::error_code ec;
    const std::filesystem::path p(WideToUtf8(path));
    // file_size fails for a missing path, and is_regular_file rules out folders; both cases get
    // the same message.
    const auto size = std::filesystem::file_size(p, ec);
    if (ec || !std::filesystem::is_regular_file(p, ec)) {
        if (message != nullptr) *message = L"帳票ファイル " + path + L" が見つかりません。";
        return nullptr;
    }
    if (size > kMaxFormBytes) {
        if (message != nullptr) *message = L"帳票ファイル " + path + L" が大きすぎます。";
        return nullptr;
    }
    std::ifstream in(p, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Only a stream that stopped short of end of file counts as a read error.
    if (!in.good() && !in.eof()) {
        if (message != nullptr) *message = L"帳票ファイル " + path + L" を読めません。";
        return nullptr;
    }
    std::wstring why;
    auto form = Parse(bytes, &why);
    if (!form && message != nullptr) *message = L"帳票ファイル " + path + L": " + why;
    return form;
}

namespace {
std::wstring g_testFolder;
}  // namespace

void SetPrintFormFolderForTesting(const std::wstring& folder) {
    g_testFolder = folder;
}

std::wstring FindPrintFormFolder() {
    // A test folder is returned as given, with no '/' added, or empty when it is not a directory;
    // the search below is then skipped.
    if (!g_testFolder.empty()) {
        std::error_code ec;
        return std::filesystem::is_directory(WideToUtf8(g_testFolder), ec) ? g_testFolder : std::wstring();
    }
    // One byte more than readlink may write, because readlink leaves the path unterminated.
    char buf[PATH_MAX + 1];
    const ssize_t n = ::readlink("/proc/self/exe", buf, PATH_MAX);
    if (n <= 0) return {};
    buf[n] = '\0';
    const std::filesystem::path program = std::filesystem::path(buf).parent_path();
    std::error_code ec;
    // Candidates are tried in this order, and the first existing directory wins.
    for (const std::filesystem::path& folder : {program / "PrnFiles", program / ".." / "PrnFiles",
                                                program / ".." / "share" / "quor" / "PrnFiles"}) {
        if (std::filesystem::is_directory(folder, ec)) {
            // weakly_canonical resolves the "..". If it fails, the path is kept as built, and a
            // trailing '/' lets callers append a file name.
            std::wstring text = Utf8ToWide(std::filesystem::weakly_canonical(folder, ec).string());
            if (ec) text = Utf8ToWide(folder.string());
            if (text.empty() || text.back() != L'/') text += L'/';
            return text;
        }
    }
    return {};
}
