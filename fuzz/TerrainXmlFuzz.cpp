// Feeds random bytes to the common terrain XML reader. Every input must end in a structure or in
// a refusal that leaves the structure as it was, never in a fault; an accepted structure numbers
// its vertices by position, and writing it and reading it back gives the same file again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/exchange/CTCmnStructure.h"

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

void CheckNumbers(const CTCmnStructure& st) {
    for (int i = 0; i < st.GetSizeVertex(); ++i)
        Check(st.GetAtVertex(i)->GetNum() == i);
    for (int f = 0; f < st.GetSizeFeature(); ++f) {
        const CTCmnFeature* feature = st.GetAtFeature(f);
        for (int k = 0; k < feature->GetSizeShape(); ++k)
            Check(st.GetAtVertex(feature->GetAtShape(k)->GetVertexNum()) != nullptr);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::wstring message;

    CTCmnStructure st;
    std::string empty;
    Check(st.WriteXmlBytes(empty, message));
    if (!st.ReadXmlBytes(bytes, message)) {
        Check(!message.empty());
        std::string after;
        Check(st.WriteXmlBytes(after, message) && after == empty);
        return 0;
    }
    CheckNumbers(st);

    std::string first;
    if (!st.WriteXmlBytes(first, message)) return 0;  // a text that escaping makes too long
    CTCmnStructure again;
    Check(again.ReadXmlBytes(first, message));
    CheckNumbers(again);
    std::string second;
    Check(again.WriteXmlBytes(second, message));
    Check(second == first);
    return 0;
}
