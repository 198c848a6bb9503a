// Feeds random bytes to the soil-constant library reader. Every input ends in a library of at
// most 30 offered soils or in "unreadable" with a message and an empty library, never in a
// fault; a library that can be written reads back to the same soils and the same bytes.
#include <cstdint>
#include <string>

#include "stage/reference/SoilLibrary.h"

namespace {
void Check(bool condition) {
    if (!condition) __builtin_trap();
}

bool Same(const CStratumProp& a, const CStratumProp& b) {
    return a.m_soilName == b.m_soilName && a.m_remark == b.m_remark && a.m_gammaT == b.m_gammaT &&
           a.m_gammaSat == b.m_gammaSat && a.m_phiDash == b.m_phiDash && a.m_cDash == b.m_cDash &&
           a.m_kh == b.m_kh;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    CSoilLibrary library;
    std::wstring message;
    if (!library.FromBytes(bytes, &message)) {
        Check(!message.empty() && library.m_soils.empty() && library.m_beyond.empty());
        return 0;
    }
    Check(library.m_soils.size() <= CSoilLibrary::MAX_SOILS);
    Check(library.m_beyond.empty() || library.m_soils.size() == CSoilLibrary::MAX_SOILS);

    std::string first;
    if (!library.ToBytes(first)) return 0;
    CSoilLibrary again;
    Check(again.FromBytes(first));
    Check(again.m_soils.size() == library.m_soils.size() && again.m_beyond.size() == library.m_beyond.size());
    for (size_t i = 0; i < library.m_soils.size(); ++i)
        Check(Same(again.m_soils[i], library.m_soils[i]));
    std::string second;
    Check(again.ToBytes(second));
    Check(first == second);
    return 0;
}
