#pragma once
// The checks one input gets from the calculation-condition and result-grid readers, shared by the
// fuzz target and the test that replays the damaged files. The first byte picks the record, the
// second the document version (1 to 37); the rest is the archive. Every input must either load
// or raise the archive error with the record left as it was, and a loaded record must store and
// load again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/results/CRepMesh.h"
#include "core/seepage/CPrmCalc.h"
#include "platform/Archive.h"

namespace calc_fuzz {

// Called qualified: the tests have a StoreBytes of their own that lookup by argument would find too.
template <typename Record>
std::vector<uint8_t> StoreBytes(const Record& record, int version) {
    CArchive ar;
    record.Store(ar, version);
    return ar.GetBuffer();
}

template <typename Record>
bool CheckRecord(const std::vector<uint8_t>& bytes, int version) {
    Record record;
    const std::vector<uint8_t> before = calc_fuzz::StoreBytes(record, version);
    CArchive ar(bytes);
    try {
        record.Load(ar, version);
    } catch (const CArchiveException&) {
        return calc_fuzz::StoreBytes(record, version) == before;
    }
    const std::vector<uint8_t> once = calc_fuzz::StoreBytes(record, version);
    Record again;
    CArchive back(once);
    try {
        again.Load(back, version);
    } catch (const CArchiveException&) {
        return false;
    }
    return back.GetRemaining() == 0 && calc_fuzz::StoreBytes(again, version) == once;
}

// False when the input breaks one of the rules above.
inline bool CheckInput(const uint8_t* data, size_t size) {
    if (size < 2) return true;
    const int version = 1 + data[1] % 37;
    const std::vector<uint8_t> bytes(data + 2, data + size);
    if (data[0] % 2 == 0) return CheckRecord<CPrmCalc>(bytes, version);
    return CheckRecord<CRepMesh>(bytes, version);
}

}  // namespace calc_fuzz
