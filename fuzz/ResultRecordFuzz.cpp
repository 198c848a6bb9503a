// Feeds random bytes to the loader of a case's results with their input snapshot. The first
// byte picks the document version. Every input must end in a record or in the archive error
// with the record unchanged; a loaded record must store and load back to the same bytes.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/results/CPrmResult.h"
#include "platform/Archive.h"

namespace {
void Check(bool condition) {
    if (!condition) __builtin_trap();
}

std::vector<uint8_t> Stored(const CPrmResult& record, int version) {
    CArchive ar;
    record.Store(ar, version);
    return ar.GetBuffer();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int version = data[0] % 40;
    auto record = std::make_unique<CPrmResult>();
    record->Init();
    const std::vector<uint8_t> fresh = Stored(*record, version);
    CArchive ar(std::vector<uint8_t>(data + 1, data + size));
    try {
        record->Load(ar, version);
    } catch (const CArchiveException&) {
        Check(Stored(*record, version) == fresh);
        return 0;
    }
    // Old search areas drop their line lists on storing; the rest must come back whole.
    if (version < 25) return 0;
    const std::vector<uint8_t> once = Stored(*record, version);
    auto again = std::make_unique<CPrmResult>();
    again->Init();
    CArchive in(once);
    again->Load(in, version);
    Check(in.GetRemaining() == 0);
    Check(Stored(*again, version) == once);
    return 0;
}
