// Feeds random bytes to the readers of the calculation conditions and of a side's result grid.
#include <cstddef>
#include <cstdint>

#include "fuzz/CalcRecordsHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!calc_fuzz::CheckInput(data, size)) __builtin_trap();
    return 0;
}
