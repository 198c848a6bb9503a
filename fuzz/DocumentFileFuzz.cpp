// Feeds random bytes to the program's document file reader over its real document core. Every
// input must end in a document or in a refusal with a message, never in a fault; a document read
// must write back and read again.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "app/CoreDocument.h"
#include "app/DocumentFile.h"
#include "core/base/TextHelpers.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

std::wstring TempPath(const char* name) {
    return L"/tmp/quor-docfuzz-" + std::to_wstring(::getpid()) + L"-" +
           std::wstring(name, name + std::strlen(name));
}

// Removes the scratch files of one input, however the input ends.
struct ScratchFiles {
    std::wstring in, out;
    ~ScratchFiles() {
        std::error_code ignored;
        std::filesystem::remove(ToFsPath(in), ignored);
        std::filesystem::remove(ToFsPath(out), ignored);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const ScratchFiles scratch{TempPath("in.quo3"), TempPath("out.quo3")};
    const std::wstring& path = scratch.in;
    {
        std::ofstream f(ToFsPath(path), std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    CCoreDocument prototype;
    DocumentReadResult read = ReadDocumentFile(prototype, path, [](const std::wstring&) {});
    if (read.status != DocumentReadResult::Loaded) {
        Check(read.document == nullptr && !read.message.empty());
        return 0;
    }
    const std::wstring& again = scratch.out;
    std::wstring message;
    Check(WriteDocumentFile(*read.document, again, &message));
    Check(ReadDocumentFile(prototype, again, nullptr).status == DocumentReadResult::Loaded);
    return 0;
}
