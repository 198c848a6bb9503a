// Feeds random bytes to the report form reader. Every input must end in a form or in a message
// with nothing kept, never in a fault; a form that reads holds only finite, bounded numbers.
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/PrintForm.h"

namespace {
void Check(bool condition) {
    if (!condition) __builtin_trap();
}
bool Bounded(double v) {
    return std::isfinite(v) && std::abs(v) <= 2000.0;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::wstring message;
    auto form = CPrintForm::Parse(bytes, &message);
    if (!form) {
        Check(!message.empty());
        return 0;
    }
    Check(form->orientation == PRINT_PORTRAIT || form->orientation == PRINT_LANDSCAPE);
    for (const auto& [id, block] : form->blocks) {
        Check(id >= 0 && id <= 999);
        Check(block.lines >= 0 && block.lines <= 200);
        for (const CPrintFormItem& item : block.items) {
            Check(Bounded(item.x) && Bounded(item.y) && Bounded(item.w) && Bounded(item.h));
            Check(item.size > 0 && item.size <= 50 && item.lineWidth >= 0);
            Check(item.kind != PRINT_ITEM_SLOT || item.slot >= 0);
            Check(item.kind != PRINT_ITEM_FIGURE || !item.text.empty());
        }
    }
    return 0;
}
