// Feeds random bytes to the Word template reader and writes every block of what it accepts.
// An input that starts with '<' is taken as the main document of a package made around it, so
// that the mutations reach the blocks rather than die on the zip checksums.
// Seeds: tests/data/damaged/docx_template, the assembled templates of the build tree and the
// word/document.xml of tests/data/docx (unzip an assembled one).
#include <cstddef>
#include <cstdint>

#include "fuzz/DocxTemplateHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (size > 0 && data[0] == '<') {
        const std::string types =
            R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
            R"(<Default Extension="xml" ContentType="application/xml"/></Types>)";
        std::string package;
        if (!WriteZip({{"[Content_Types].xml", types}, {"word/document.xml", bytes}}, package))
            __builtin_trap();
        bytes = std::move(package);
    }
    if (!docx_fuzz::CheckTemplate(bytes)) __builtin_trap();
    return 0;
}
