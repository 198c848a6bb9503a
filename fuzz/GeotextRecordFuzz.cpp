// Feeds random bytes to the document reader of the geotextile reinforcement record, at the
// version named by the first byte. Every input must end in a record or in the archive error
// with the record unchanged, never in a fault; a record read must write and read back to the
// same bytes, and the layout operations must hold up on whatever was read.
#include <cstdint>
#include <vector>

#include "core/stability/CPrmGeotext.h"
#include "platform/Archive.h"

namespace {
void Check(bool condition) {
    if (!condition) __builtin_trap();
}

std::vector<uint8_t> Stored(const CPrmGeotext& r, int version) {
    CArchive ar;
    r.Store(ar, version);
    return ar.GetBuffer();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int version = 27 + data[0] % 11;  // the versions that hold the record
    CPrmGeotext record;
    const std::vector<uint8_t> before = Stored(record, version);
    try {
        CArchive ar(std::vector<uint8_t>(data + 1, data + size));
        record.Load(ar, version);
    } catch (const CArchiveException&) {
        Check(Stored(record, version) == before);
        return 0;
    }

    const std::vector<uint8_t> first = Stored(record, version);
    CPrmGeotext again;
    CArchive ar(first);
    again.Load(ar, version);
    Check(ar.GetRemaining() == 0);
    Check(Stored(again, version) == first);

    // The layout operations on whatever was read; counts are bounded so a run stays short.
    for (int i = 0; i < again.m_Areas.GetSize(); ++i) {
        CGeotextHaitiArea* area = again.m_Areas.GetAt(i);
        if (area->m_nCount > 64) area->m_nCount = 64;
        area->CalcTateKankaku();
        if (area->m_Geotexts.GetSize() > 0) {
            CGeotext* sheet = area->m_Geotexts.GetAt(0);
            again.m_Areas.RemakeGeotextHaiti(i, sheet, 6);
            again.m_Areas.RemakeGeotextHaiti(i, sheet, 4);
        }
    }
    again.m_Areas.CreateGeotextData();
    CGeotextArray all(false);
    again.m_Areas.GetFullAreaGeotext(&all);
    again.GetTotalLengthGeotext();
    return 0;
}
