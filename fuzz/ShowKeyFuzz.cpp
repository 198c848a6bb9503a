// Feeds random bytes to the loader of the result display key. The first byte picks the
// document version. Every input must end in a key or in the archive error with the key
// unchanged; a loaded key must store and load back to the same bytes.
#include <cstdint>
#include <vector>

#include "core/results/CResultShowKey.h"
#include "platform/Archive.h"

namespace {
void Check(bool condition) {
    if (!condition) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const int version = data[0] % 40;
    CResultShowKey key;
    CArchive ar(std::vector<uint8_t>(data + 1, data + size));
    try {
        key.Load(ar, version);
    } catch (const CArchiveException&) {
        const CResultShowKey fresh;
        Check(key.IsSame(&fresh));
        return 0;
    }
    CArchive out;
    key.Store(out, version);
    CResultShowKey again;
    CArchive in(out.GetBuffer());
    again.Load(in, version);
    Check(in.GetRemaining() == 0);
    CArchive twice;
    again.Store(twice, version);
    Check(twice.GetBuffer() == out.GetBuffer());
    // The colour and filter queries on whatever was read.
    for (double fs : {-1.0, 0.0, 1.0, 1.1, 2.0, UNDEF_VALUE}) {
        key.GetColor(fs);
        key.GetColorLevel(fs);
        key.IsOutOfRange(fs);
        key.IsFilt_Fs(fs, fs);
        key.IsFilt_Depth(fs);
    }
    key.GetPrintMoji_Fs();
    key.GetHyouji_Depth();
    return 0;
}
