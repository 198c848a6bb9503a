// Feeds random bytes to the loader of a case's slip-circle search areas. The first byte picks
// the document version. Every input must end in a record or in the archive error with the
// record unchanged; a loaded record must store and load back to the same bytes.
#include <cstdint>
#include <vector>

#include "core/stability/CPrmArc.h"
#include "platform/Archive.h"

namespace {
void Check(bool condition) {
    if (!condition) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int version = data[0] % 40;
    CPrmArc record;
    CArchive ar(std::vector<uint8_t>(data + 1, data + size));
    try {
        record.Load(ar, version);
    } catch (const CArchiveException&) {
        const CPrmArc fresh;
        Check(record.IsSame(&fresh));
        return 0;
    }
    // Old versions drop their line lists on storing; the rest must come back whole.
    if (version < 25) return 0;
    CArchive out;
    record.Store(out, version);
    CPrmArc again;
    CArchive in(out.GetBuffer());
    again.Load(in, version);
    Check(in.GetRemaining() == 0);
    CArchive twice;
    again.Store(twice, version);
    Check(twice.GetBuffer() == out.GetBuffer());  // bytes, since stored values may be NaN
    return 0;
}
