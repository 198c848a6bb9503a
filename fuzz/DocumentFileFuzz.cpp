// Feeds random bytes to the document file reader. Every input must end in a document or in a
// refusal with a message, never in a fault; a document read must write back and read again.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "app/DocumentFile.h"
#include "tests/app/StandInDocumentCore.h"
#include "core/base/TextHelpers.h"

namespace {

void Check(bool condition) {
    if (!condition) std::abort();
}

std::wstring TempPath(const char* name) {
    return L"/tmp/quor-docfuzz-" + std::to_wstring(::getpid()) + L"-" +
           std::wstring(name, name + std::strlen(name));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::wstring path = TempPath("in.quo3");
    {
        std::ofstream f(ToFsPath(path), std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    CStandInDocumentCore prototype;
    DocumentReadResult read = ReadDocumentFile(prototype, path, [](const std::wstring&) {});
    if (read.status != DocumentReadResult::Loaded) {
        Check(read.document == nullptr && !read.message.empty());
        return 0;
    }
    const std::wstring again = TempPath("out.quo3");
    std::wstring message;
    Check(WriteDocumentFile(*read.document, again, &message));
    Check(ReadDocumentFile(prototype, again, nullptr).status == DocumentReadResult::Loaded);
    return 0;
}
