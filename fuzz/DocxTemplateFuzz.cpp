// Feeds random bytes to the Word template reader and writes every block of what it accepts.
// Seeds: tests/data/damaged/docx_template and the assembled templates of the build tree.
#include <cstddef>
#include <cstdint>

#include "fuzz/DocxTemplateHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!docx_fuzz::CheckTemplate(std::string(reinterpret_cast<const char*>(data), size))) __builtin_trap();
    return 0;
}
