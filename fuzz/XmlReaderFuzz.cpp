// Feeds random bytes to the XML reader and to the settings reader. Every input must end in a
// tree or in "unreadable", never in a fault; a tree that can be written must read back.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/model/CXmlNode.h"
#include "core/model/SystemManage.h"
#include "platform/Archive.h"
#include "platform/TextEncoding.h"

namespace {

// Lookups of every kind over the whole tree.
void Walk(CXmlNode& node) {
    std::wstring value;
    std::vector<std::wstring> words;
    node.GetDataWord(&words);
    node.GetBrother(&value);
    node.FindData(L"QUOR_SYSTEM", &value);
    std::wstring flat;
    node.AddTagString(&flat);
    for (CXmlNode* child = node.GetFirstChild(); child != nullptr; child = node.GetNextChild())
        Walk(*child);
}

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

std::string SettingsFolder() {
    static std::string folder;
    if (folder.empty()) {
        char pattern[] = "/tmp/quor_fuzz_XXXXXX";
        Check(::mkdtemp(pattern) != nullptr);
        folder = pattern;
        SystemManage::SetSystemFolderForTesting(Utf8ToWide(folder));
    }
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    CXmlNode root;
    if (root.ReadXml(bytes) == 1) {
        Walk(root);
        std::string written;
        bool writable = true;
        try {
            CXmlNode::WriteXmlHeader(written);
            root.WriteNode(written);
        } catch (const CArchiveException&) {
            writable = false;  // a text that escaping makes too long, or a tag with "<"
        }
        if (writable) {
            CXmlNode again;
            Check(again.ReadXml(written) == 1);
        }
    } else {
        Check(root.GetChildCount() == 0 && root.GetTag().empty());
    }

    // The settings reader on the same bytes, as a settings file; an unreadable one only brings
    // back the factory settings, which the writer's tests cover.
    if (root.FindTag(L"QUOR_SYSTEM") == nullptr) return 0;
    const std::string path = SettingsFolder() + "/AppSystem.xml";
    Check(WriteFileAtomic(path, bytes));
    SystemManage::ManageReading();
    return 0;
}
