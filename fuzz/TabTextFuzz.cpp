// Clipboard tables pasted into a grid: any text must split without a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "stage/controls/TabText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::wstring text;
    for (size_t i = 0; i + 1 < size; i += 2)
        text += static_cast<wchar_t>(data[i] | (data[i + 1] << 8));
    size_t fields = 0;
    for (const auto& line : SplitTabText(text))
        fields += line.size();
    return fields > text.size() + 1 ? 1 : 0;
}
