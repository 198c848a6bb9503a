/*
 * Builds, searches, reads and writes trees of element-only nodes. Each node owns its children
 * through unique_ptr and keeps a raw pointer to its parent. Reader scans the raw bytes tag by tag,
 * builds the children by recursion and decodes only tags and leaf texts. WriteNodeAt puts one
 * element per line, indented by depth, and enforces the same byte and depth limits the reader
 * does. Child iteration uses a cursor stored in each node, and FindTag moves the cursor of every
 * node it visits, so a search inside a child walk of the same node restarts that walk.
 */
#include "core/model/CXmlNode.h"

#include <locale.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

#include "core/base/NumericValues.h"
#include "core/base/TextHelpers.h"
#include "platform/Archive.h"
#include "platform/TextEncoding.h"

namespace {

// Replaces every occurrence, left to right, without rescanning what was put in.
void ReplaceAll(std::wstring& s, const wchar_t* from, const wchar_t* to) {
    const size_t fromLen = std::wcslen(from);
    size_t pos = s.find(from, 0, fromLen);
    // With no match the string is left untouched and nothing is allocated.
    if (pos == std::wstring::npos) return;
    std::wstring out;
    out.reserve(s.size());
    size_t start = 0;
    while (pos != std::wstring::npos) {
        out.append(s, start, pos - start);
        out += to;
        // Scanning resumes after the match, so "&" to "&amp;" on "a&b" gives "a&amp;b" once
        // instead of looping over its own output.
        start = pos + fromLen;
        pos = s.find(from, start, fromLen);
    }
    out.append(s, start, std::wstring::npos);
    s.swap(out);
}

// Checks that a printf format holds exactly one conversion of the wanted kind (and only
// literal text and "%%" besides), so that formatting can never read a wrong argument.
bool IsSingleConversion(const std::string& format, bool real) {
    int conversions = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') continue;
        ++i;
        // "%%" is literal text and does not count as a conversion.
        if (i < format.size() && format[i] == '%') continue;
        while (i < format.size() && std::strchr("-+ #0", format[i]) != nullptr)
            ++i;
        while (i < format.size() && format[i] >= '0' && format[i] <= '9')
            ++i;
        if (i < format.size() && format[i] == '.') {
            ++i;
            while (i < format.size() && format[i] >= '0' && format[i] <= '9')
                ++i;
        }
        // "l" is skipped only for reals, so "%.3lf" passes while "%ld", "*" widths and other
        // length modifiers fail and fall back to the default format.
        if (real && i < format.size() && format[i] == 'l') ++i;
        // A "%" at the very end of the format is refused.
        if (i >= format.size()) return false;
        const char* allowed = real ? "fFeEgG" : "di";
        if (std::strchr(allowed, format[i]) == nullptr) return false;
        ++conversions;
    }
    return conversions == 1;
}

// printf in the "C" locale of this thread only, so the process locale never changes the text.
template <typename T>
std::wstring FormatInC(const std::string& format, T value) {
    locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    // If the "C" locale cannot be created, the thread's locale is left as it is and the formatting
    // uses it.
    locale_t old = c ? uselocale(c) : static_cast<locale_t>(nullptr);
    char small[128];
    const int n = std::snprintf(small, sizeof small, format.c_str(), value);
    std::string out;
    // snprintf returns the full length it needs, so a result of 128 bytes or more is formatted a
    // second time into a buffer of exactly n + 1 bytes, and the terminator is then cut off; a
    // negative result leaves the text empty.
    if (n >= 0 && static_cast<size_t>(n) < sizeof small) {
        out.assign(small, static_cast<size_t>(n));
    } else if (n >= 0) {
        out.resize(static_cast<size_t>(n) + 1);
        std::snprintf(out.data(), out.size(), format.c_str(), value);
        out.resize(static_cast<size_t>(n));
    }
    if (c) {
        // The previous thread locale is restored before the "C" locale is freed.
        uselocale(old);
        freelocale(c);
    }
    return Utf8ToWide(out);
}

// CP932 keeps ASCII as it is; plain ASCII, by far the most of these files, skips iconv.
std::optional<std::wstring> Decode(const std::string& bytes) {
    for (char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) return Cp932ToWide(bytes);
    }
    // Plain ASCII is widened one byte per character.
    return std::wstring(bytes.begin(), bytes.end());
}

std::optional<std::string> Encode(const std::wstring& text) {
    for (wchar_t c : text) {
        // The c < 0 test covers platforms where wchar_t is signed.
        if (c < 0 || c >= 0x80) return WideToCp932(text);
    }
    return std::string(text.begin(), text.end());
}

[[noreturn]] void ThrowWriteError(const std::string& message) {
    throw CArchiveException(CArchiveException::BadFormat, message);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Reading: byte by byte over the whole file in memory. "<" and ">" never occur as the second
// byte of a CP932 character, so the scan needs no decoding. Every way out of the tree that the
// file does not close (early end, over-long tag or text, too deep) fails the whole read.

class CXmlNode::Reader {
public:
    // The reader holds a reference, so the bytes must outlive it; m_pos is the only state it
    // keeps.
    explicit Reader(const std::string& bytes) : m_bytes(bytes) {}

    bool ReadTag(std::string& tag) {
        // Any bytes between m_pos and the next "<" are skipped, so whitespace and stray text
        // between tags are ignored.
        const size_t open = m_bytes.find('<', m_pos);
        if (open == std::string::npos) return false;
        // A closing tag is one byte longer than its opening tag.
        const size_t limit = std::min(m_bytes.size(), open + 1 + MAX_TAG_BYTES + 2);
        const void* close = std::memchr(m_bytes.data() + open + 1, '>', limit - (open + 1));
        if (close == nullptr) return false;
        const size_t end = static_cast<size_t>(static_cast<const char*>(close) - m_bytes.data());
        tag.assign(m_bytes, open + 1, end - open - 1);
        m_pos = end + 1;
        return true;
    }

    bool PeekTag(std::string& tag) {
        // The position is restored whether or not a tag was found.
        const size_t saved = m_pos;
        const bool ok = ReadTag(tag);
        m_pos = saved;
        return ok;
    }

    // The bytes up to the next "<", which stays unread.
    bool ReadText(std::string& text) {
        const size_t open = m_bytes.find('<', m_pos);
        // The text must end at a "<" and span at most MAX_TEXT_BYTES bytes.
        if (open == std::string::npos || open - m_pos > MAX_TEXT_BYTES) return false;
        text.assign(m_bytes, m_pos, open - m_pos);
        m_pos = open;
        return true;
    }

    bool ReadNode(CXmlNode& node, int level) {
        // The depth is checked before anything is read, so a tree nested MAX_LEVELS deep fails at
        // once.
        if (level >= MAX_LEVELS) return false;
        std::string raw;
        // Opening tags are limited to MAX_TAG_BYTES, while the window of ReadTag allows one byte
        // more for closing tags only.
        if (!ReadTag(raw) || raw.empty() || raw.size() > MAX_TAG_BYTES) return false;
        auto tag = Decode(raw);
        if (!tag) return false;
        node.m_tag = std::move(*tag);
        node.m_text.clear();
        if (raw.back() == '/') {  // self-closing: complete, keeps its "/"
            node.m_parentFlag = 1;
            return true;
        }
        // The closing tag is matched byte for byte against the raw opening tag.
        const std::string closing = "/" + raw;
        std::string text;
        std::string next;
        for (;;) {
            if (!PeekTag(next)) return false;
            // When the next tag closes this node, the bytes before it are its text; any other tag
            // starts a child, and the text is dropped because the node then holds elements.
            if (next == closing) {
                if (!ReadText(text)) return false;
            } else {
                auto child = std::make_unique<CXmlNode>(&node);
                if (!ReadNode(*child, level + 1)) return false;
                node.m_children.push_back(std::move(child));
                text.clear();
            }
            if (!PeekTag(next)) return false;
            // After a leaf's text, the position stops at the closing "<", so this check always
            // matches there; after a child, a mismatch means another child follows.
            if (next == closing) {
                ReadTag(next);
                break;
            }
        }
        // An empty element such as "<a></a>" reads as a parent with no children, so a leaf written
        // with an empty text comes back with flag 1.
        if (text.empty()) {
            node.m_parentFlag = 1;
            return true;
        }
        auto wide = Decode(text);
        if (!wide) return false;
        node.m_parentFlag = 0;
        // Entities are restored after decoding, on the wide text.
        node.m_text = RestoreMoji(*wide);
        return true;
    }

private:
    const std::string& m_bytes;
    size_t m_pos = 0;
};

// ---------------------------------------------------------------------------------------------

CXmlNode::CXmlNode(CXmlNode* parent) : m_parent(parent) {}

CXmlNode::~CXmlNode() = default;

void CXmlNode::SetTag(const std::wstring& tag, int parentFlag) {
    // A leaf loses its children, while its text is kept in either case.
    if (parentFlag == 0) DeleteAllChild();
    m_parentFlag = parentFlag;
    m_tag = tag;
}

int CXmlNode::GetClassLevel() const {
    int level = 0;
    // Counts the ancestors, so a root is level 0; WriteNode starts the indent and the depth limit
    // from this level.
    for (const CXmlNode* p = m_parent; p != nullptr; p = p->m_parent)
        ++level;
    return level;
}

CXmlNode* CXmlNode::AddChildNode(const std::wstring& tag, int parentFlag, const std::wstring& value) {
    auto child = std::make_unique<CXmlNode>(this);
    child->m_tag = tag;
    child->m_parentFlag = parentFlag;
    // The value is stored only for leaves. The returned pointer stays valid until this node's
    // children are deleted or the node itself is destroyed.
    if (parentFlag == 0) child->m_text = value;
    m_children.push_back(std::move(child));
    return m_children.back().get();
}

CXmlNode* CXmlNode::AddNodeTag(const std::wstring& tag) {
    return AddChildNode(tag, 1, std::wstring());
}

CXmlNode* CXmlNode::AddNodeData(const std::wstring& tag, const std::wstring& value) {
    return AddChildNode(tag, 0, value);
}

CXmlNode* CXmlNode::AddNodeData(const std::wstring& tag, double value, const std::wstring& format) {
    const std::string f = WideToUtf8(format);
    // An unusable format falls back to "%f", so 1.5 becomes "1.500000"; the int overload falls
    // back to "%d" in the same way.
    return AddNodeData(tag, FormatInC(IsSingleConversion(f, true) ? f : std::string("%f"), value));
}

CXmlNode* CXmlNode::AddNodeData(const std::wstring& tag, int value, const std::wstring& format) {
    const std::string f = WideToUtf8(format);
    return AddNodeData(tag, FormatInC(IsSingleConversion(f, false) ? f : std::string("%d"), value));
}

void CXmlNode::DeleteAllChild() {
    m_children.clear();
    // The cursor is reset so that GetNextChild gives nullptr instead of an index into removed
    // children.
    m_cursor = 0;
}

void CXmlNode::Clear() {
    DeleteAllChild();
    m_tag.clear();
    m_text.clear();
    // The node becomes an empty leaf but keeps its parent.
    m_parentFlag = 0;
}

CXmlNode* CXmlNode::GetFirstChild() {
    m_cursor = 0;
    return GetNextChild();
}

CXmlNode* CXmlNode::GetNextChild() {
    if (m_cursor >= m_children.size()) return nullptr;
    return m_children[m_cursor++].get();
}

CXmlNode* CXmlNode::FindTag(const std::wstring& tag) {
    if (m_tag == tag) return this;
    for (CXmlNode* child = GetFirstChild(); child != nullptr; child = GetNextChild()) {
        if (CXmlNode* found = child->FindTag(tag)) return found;
    }
    return nullptr;
}

CXmlNode* CXmlNode::FindData(const std::wstring& tag, std::wstring* value) {
    CXmlNode* found = FindTag(tag);
    // When the tag is absent, the value is set to an empty string and nullptr is returned.
    if (value) *value = found ? found->m_text : std::wstring();
    return found;
}

CXmlNode* CXmlNode::FindData(const std::wstring& tag, std::vector<std::wstring>* words) {
    CXmlNode* found = FindTag(tag);
    // Words are appended only when the tag is found; otherwise the vector is not touched.
    if (found && words) found->GetDataWord(words);
    return found;
}

void CXmlNode::GetDataWord(std::vector<std::wstring>* words) const {
    if (words == nullptr || m_text.empty()) return;
    size_t start = 0;
    for (;;) {
        const size_t comma = m_text.find(L',', start);
        if (comma == std::wstring::npos) {
            // Fields are appended without trimming or clearing the vector, so "a," gives "a" and
            // an empty field.
            words->push_back(m_text.substr(start));
            return;
        }
        words->push_back(m_text.substr(start, comma - start));
        start = comma + 1;
    }
}

CXmlNode* CXmlNode::GetTagBrother() const {
    if (m_parent == nullptr) return nullptr;
    const auto& siblings = m_parent->m_children;
    size_t i = 0;
    // Finds this node's index in the parent's list rather than using the parent's cursor, so
    // sibling walks are not disturbed.
    while (i < siblings.size() && siblings[i].get() != this)
        ++i;
    for (++i; i < siblings.size(); ++i) {
        if (siblings[i]->m_tag == m_tag) return siblings[i].get();
    }
    return nullptr;
}

CXmlNode* CXmlNode::GetBrother(std::wstring* value) const {
    CXmlNode* brother = GetTagBrother();
    if (value) *value = brother ? brother->m_text : std::wstring();
    return brother;
}

int CXmlNode::OpenXml(const std::wstring& path) {
    std::string bytes;
    if (!ReadWholeFile(ToFsPath(path), bytes)) {
        // Only a file that cannot be read throws; malformed content makes ReadXml return 0.
        throw CArchiveException(CArchiveException::FileError, "ファイルを開けません: " + ToFsPath(path));
    }
    return ReadXml(bytes);
}

int CXmlNode::ReadXml(const std::string& bytes) {
    // The node is cleared first, so a failed read never leaves a mix of old and new content.
    Clear();
    Reader reader(bytes);
    std::string declaration;
    // The first tag is consumed as the declaration without being checked, and anything after the
    // root element is ignored.
    if (reader.ReadTag(declaration) && reader.ReadNode(*this, 0)) return 1;
    Clear();
    return 0;
}

void CXmlNode::WriteXmlHeader(std::string& out) {
    out += "<?xml version=\"1.0\" encoding=\"Shift_JIS\" ?>\r\n";
}

void CXmlNode::WriteNode(std::string& out) const {
    WriteNodeAt(out, GetClassLevel());
}

void CXmlNode::WriteNodeAt(std::string& out, int depth) const {
    // Uses the same MAX_LEVELS bound as the reader's level check, so any tree written here stays
    // within the depth the reader accepts.
    if (depth >= MAX_LEVELS) ThrowWriteError("XML の階層が深すぎます。");
    auto tag = Encode(m_tag);
    if (!tag) ThrowWriteError("XML のタグに Shift_JIS で表せない文字があります。");
    // A tag ending in "/" reads as self-closing and one beginning with "/" as a closing tag.
    if (tag->empty() || tag->size() > MAX_TAG_BYTES || tag->find_first_of("<>") != std::string::npos ||
        tag->front() == '/' || tag->back() == '/') {
        ThrowWriteError("XML のタグが正しくありません: " + WideToUtf8(m_tag));
    }
    // One space per level; the reader skips it because ReadTag skips the bytes before each "<".
    const std::string indent(static_cast<size_t>(depth), ' ');
    if (m_parentFlag != 0) {
        out += indent + "<" + *tag + ">\r\n";
        for (const auto& child : m_children)
            child->WriteNodeAt(out, depth + 1);
        out += indent + "</" + *tag + ">\r\n";
        return;
    }
    auto text = Encode(ChangeMoji(m_text));
    if (!text) ThrowWriteError("Shift_JIS で表せない文字があります: " + WideToUtf8(m_text));
    // The length is checked after escaping, because the reader counts the escaped bytes.
    if (text->size() > MAX_TEXT_BYTES) ThrowWriteError("XML の文字列が長すぎます。");
    out += indent + "<" + *tag + ">" + *text + "</" + *tag + ">\r\n";
}

void CXmlNode::FileSave(const std::wstring& path) const {
    std::string bytes;
    // The whole file is built in memory first, so any error from WriteNodeAt is raised before
    // WriteFileAtomic is called.
    WriteXmlHeader(bytes);
    WriteNode(bytes);
    std::string error;
    if (!WriteFileAtomic(ToFsPath(path), bytes, &error)) {
        throw CArchiveException(CArchiveException::FileError, "ファイルに書き込めません: " + ToFsPath(path));
    }
}

void CXmlNode::AddTagString(std::wstring* out) const {
    if (out == nullptr) return;
    *out += L"\r\n<" + m_tag + L">";
    if (m_parentFlag != 0) {
        for (const auto& child : m_children)
            child->AddTagString(out);
        *out += L"\r\n";
    } else {
        *out += m_text;
    }
    *out += L"</" + m_tag + L">";
}

std::wstring CXmlNode::ChangeMoji(const std::wstring& text) {
    std::wstring s = text;
    // "&" is replaced first, so "<" becomes "&lt;" and not "&amp;lt;".
    ReplaceAll(s, L"&", L"&amp;");
    ReplaceAll(s, L"<", L"&lt;");
    ReplaceAll(s, L">", L"&gt;");
    return s;
}

std::wstring CXmlNode::RestoreMoji(const std::wstring& text) {
    std::wstring s = text;
    ReplaceAll(s, L"&lt;", L"<");
    ReplaceAll(s, L"&gt;", L">");
    // "&amp;" is restored last, so "&amp;lt;" becomes "&lt;" and not "<".
    ReplaceAll(s, L"&amp;", L"&");
    return s;
}
