// Feeds random bytes to the CAD settings reader of the document. Every input must load or raise
// the archive error with the setting unchanged; a loaded setting must store and load back the same.
#include <cstdint>
#include <vector>

#include "core/model/CCadSetting.h"
#include "platform/Archive.h"

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

std::vector<uint8_t> Stored(const CCadSetting& s, int version) {
    CArchive ar;
    s.Store(ar, version);
    return ar.GetBuffer();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte picks the document version, so the older layer fix is reached too.
    if (size < 1) return 0;
    const int version = 30 + data[0] % 8;
    std::vector<uint8_t> bytes(data + 1, data + size);

    CCadSetting setting;
    const std::vector<uint8_t> before = Stored(setting, 37);
    try {
        CArchive ar(bytes);
        setting.Load(ar, version);
    } catch (const CArchiveException&) {
        Check(Stored(setting, 37) == before);
        return 0;
    }
    CCadSetting back;
    CArchive again(Stored(setting, 37));
    back.Load(again, 37);
    Check(Stored(back, 37) == Stored(setting, 37));
    return 0;
}
