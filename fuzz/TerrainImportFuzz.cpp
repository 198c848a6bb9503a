// Feeds random bytes to the common terrain XML reader and takes what it accepts into the import
// work area. The import must never fault, never exceed the line cap and never hand on a site
// range that is not one.
#include <cstdint>
#include <string>

#include "core/case/CImportData.h"
#include "core/exchange/CTCmnStructure.h"

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::wstring message;
    CTCmnStructure xml;
    if (!xml.ReadXmlBytes(bytes, message)) return 0;
    CImportData work;
    if (!work.ReadXmlStructure(xml, message)) {
        Check(!message.empty() && !work.IsRead());
        return 0;
    }
    Check(work.m_Tikei.m_groundLine.GetSize() <= CImportData::MAX_LINE_POINTS);
    Check(work.m_Line.GetSize() <= CImportData::MAX_LINE_POINTS);
    if (work.HasSite())
        Check(work.m_Site.m_dXmin < work.m_Site.m_dXmax && work.m_Site.m_dYmin < work.m_Site.m_dYmax);
    int used = 0;
    for (const tagLOAD& load : work.m_Load)
        used += load.use;
    Check(used <= CImportData::LOAD_COUNT);
    return 0;
}
