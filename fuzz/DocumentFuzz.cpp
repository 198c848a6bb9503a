// Feeds random bytes to the reader of a whole document file. Every input must end in a document
// read whole or in a refusal with a message; a refused read leaves the document it was read into
// empty. A document of the current version read whole must store and read back to the same
// bytes. Seeds: tests/data/document and tests/data/damaged/document.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/case/CDocumentFile.h"
#include "core/case/CManageCore.h"
#include "platform/Archive.h"

namespace {
void Check(bool condition) {
    if (!condition) __builtin_trap();
}

std::vector<uint8_t> Stored(const CManageCore& core) {
    CArchive ar;
    CDocumentFile::Store(core, ar);
    return ar.GetBuffer();
}

const CManageCore& Open() {
    static const auto open = [] {
        auto core = std::make_unique<CManageCore>();
        core->DefaultReg();
        core->InitCore();
        return core;
    }();
    return *open;
}

void Quiet(const std::wstring&) {}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<uint8_t> empty = Stored(Open());
    auto fresh = Open().CreateEmpty();
    std::wstring message;
    int version = 0;
    const bool ok = CDocumentFile::ReadBytes(std::vector<uint8_t>(data, data + size), L"fuzz.quo3", *fresh,
                                             message, &version, Quiet);
    if (!ok) {
        Check(!message.empty());
        Check(Stored(*fresh) == empty);
        return 0;
    }
    if (version != CDocumentFile::VERSION) return 0;
    const std::vector<uint8_t> once = Stored(*fresh);
    auto again = Open().CreateEmpty();
    Check(CDocumentFile::ReadBytes(once, L"fuzz.quo3", *again, message, &version, Quiet));
    Check(Stored(*again) == once);
    return 0;
}
