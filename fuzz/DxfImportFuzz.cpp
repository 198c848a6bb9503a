// Feeds random bytes to the DXF reader and the import of its figures in the three modes. Every
// input must end in a work area or in a refusal with a message that leaves the work area as it
// was, never in a fault; no figure of a line layer may exceed the cap.
#include <cstdint>
#include <string>
#include <vector>

#include "core/case/CImportData.h"
#include "platform/DxfReader.h"

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::vector<DxfShape> shapes;
    std::wstring message;
    if (!ReadDxfShapes(bytes, shapes, message)) {
        Check(!message.empty() && shapes.empty());
        return 0;
    }
    for (const DxfShape& s : shapes)
        Check(!s.points.empty() && s.points.size() <= kDxfMaxShapePoints);
    for (int mode = 0; mode < 3; ++mode) {
        CImportData work;
        work.m_nSoakMode = mode == 1;
        work.m_nRegionMode = mode == 2;
        if (!work.ReadCadShapes(shapes, message)) {
            Check(!message.empty() && !work.IsRead() && work.m_Tikei.m_strata.GetSize() == 0);
            continue;
        }
        Check(work.m_Tikei.m_groundLine.GetSize() <= CImportData::MAX_LINE_POINTS);
        Check(work.m_Line.GetSize() <= CImportData::MAX_LINE_POINTS);
        for (int i = 0; i < work.m_Tikei.m_strata.GetSize(); ++i)
            Check(work.m_Tikei.m_strata.GetAt(i)->m_line.GetSize() <= CImportData::MAX_LINE_POINTS);
        Check(mode != 0 || work.HasSite());
        if (mode == 0)
            Check(work.m_Site.m_dXmin < work.m_Site.m_dXmax && work.m_Site.m_dYmin < work.m_Site.m_dYmax);
        work.BoundariesToBlocks();
    }
    return 0;
}
