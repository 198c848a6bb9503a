#pragma once
// The system's own XML dialect: elements only, leaf texts with three entities, one element per
// line, CP932 bytes with CR LF line ends. Serves the settings file, the soil-constant library and
// the common terrain exchange.
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class CXmlNode {
public:
    // Limits shared by the writer and the reader, so that every written file reads back.
    // A tag is the bytes between "<" and ">" in the file; a text is counted escaped, as written
    // (a remembered path of 250 bytes may grow fivefold by escaping).
    static constexpr size_t MAX_TAG_BYTES = 255;
    static constexpr size_t MAX_TEXT_BYTES = 1 << 20;
    // Levels 0 (the node read or written) to MAX_LEVELS - 1.
    static constexpr int MAX_LEVELS = 255;

    explicit CXmlNode(CXmlNode* parent = nullptr);
    virtual ~CXmlNode();
    CXmlNode(const CXmlNode&) = delete;
    CXmlNode& operator=(const CXmlNode&) = delete;

    // A leaf (flag 0) loses its children first.
    void SetTag(const std::wstring& tag, int parentFlag);
    std::wstring GetTag() const { return m_tag; }
    std::wstring GetDataWord() const { return m_text; }
    int IsParent() const { return m_parentFlag; }
    int GetClassLevel() const;
    CXmlNode* GetParent() const { return m_parent; }

    CXmlNode* AddChildNode(const std::wstring& tag, int parentFlag, const std::wstring& value);
    CXmlNode* AddNodeTag(const std::wstring& tag);
    CXmlNode* AddNodeData(const std::wstring& tag, const std::wstring& value);
    // printf-style formats with one conversion of the value's type ("%.3lf", "%d"); another
    // format gives the plain decimal text. Always with "." as the decimal point.
    CXmlNode* AddNodeData(const std::wstring& tag, double value, const std::wstring& format);
    CXmlNode* AddNodeData(const std::wstring& tag, int value, const std::wstring& format);
    void DeleteAllChild();

    // Walk with the node's own cursor; each GetFirstChild starts afresh.
    CXmlNode* GetFirstChild();
    CXmlNode* GetNextChild();
    size_t GetChildCount() const { return m_children.size(); }

    // Depth-first, pre-order, the node itself first; tags compare exactly.
    CXmlNode* FindTag(const std::wstring& tag);
    CXmlNode* FindData(const std::wstring& tag, std::wstring* value);
    CXmlNode* FindData(const std::wstring& tag, std::vector<std::wstring>* words);
    // Splits the text at commas ("a,,b" gives three fields); an empty text adds nothing.
    void GetDataWord(std::vector<std::wstring>* words) const;
    // The next sibling with the same tag.
    CXmlNode* GetTagBrother() const;
    CXmlNode* GetBrother(std::wstring* value) const;

    // Reads the file into this node. Raises CArchiveException (FileError) when the file cannot
    // be opened. Answers 1 when read, 0 when the file is not readable in this dialect (it ends
    // early, a tag or text is over the limits, the tree is too deep, an empty tag, bytes that are
    // not CP932); the node is then left empty.
    int OpenXml(const std::wstring& path);
    // The same from bytes in memory.
    int ReadXml(const std::string& bytes);
    // Writes the declaration and the tree through a temporary file and a rename. Raises
    // CArchiveException when the tree cannot be written (a text without a CP932 form, a tag or
    // text over the limits, a tag that begins or ends with "/", a tree too deep) or the file
    // cannot be written; the existing file is then untouched.
    void FileSave(const std::wstring& path) const;
    // The file's bytes, appended to out.
    static void WriteXmlHeader(std::string& out);
    void WriteNode(std::string& out) const;
    // The subtree as unindented, unescaped text.
    void AddTagString(std::wstring* out) const;

    static std::wstring ChangeMoji(const std::wstring& text);
    static std::wstring RestoreMoji(const std::wstring& text);

private:
    class Reader;
    void WriteNodeAt(std::string& out, int depth) const;
    void Clear();

    int m_parentFlag = 0;
    size_t m_cursor = 0;
    std::wstring m_tag;
    std::wstring m_text;
    std::vector<std::unique_ptr<CXmlNode>> m_children;
    CXmlNode* m_parent = nullptr;
};
