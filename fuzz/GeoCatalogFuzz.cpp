// Feeds random bytes to the geotextile catalogue reader. Every input must end in materials or
// in "unreadable" with the list unchanged, never in a fault; materials that can be written
// must read back and write again to the same bytes, and the product operations must hold up.
#include <cstdint>
#include <string>
#include <vector>

#include "core/stability/CGeotextElement.h"

namespace {
void Check(bool condition) {
    if (!condition) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    CGeotextElementArray list;
    list.AddData(L"keep", L"1", 1.0, 1.0, 1.0, 1.0, 1.0, 1.0);
    std::wstring message;
    if (!list.FromCatalogText(bytes, &message)) {
        Check(!message.empty() && list.GetSize() == 1);
        return 0;
    }

    std::string first;
    if (list.ToCatalogText(first)) {
        CGeotextElementArray again;
        Check(again.FromCatalogText(first));
        Check(again.GetSize() == list.GetSize());
        std::string second;
        Check(again.ToCatalogText(second));
        Check(first == second);
    }

    // The grouping operations on whatever was read.
    std::vector<std::wstring> names;
    const int kinds = list.GetKozaiKind(&names);
    Check(kinds == static_cast<int>(names.size()));
    for (const std::wstring& name : names) {
        std::vector<CGeotextElement*> picks;
        list.GetPickList(name, &picks);
        Check(!picks.empty());
    }
    if (!names.empty()) {
        CGeotextElementArray grades;
        grades.AddData(names.back(), L"new", 10.0, 1.0, 1.0, 1.0, 1.0, 1.0);
        const int before = list.GetSize();
        std::vector<CGeotextElement*> old;
        const int replaced = list.GetPickList(names.back(), &old);
        list.SetReplaceKozaiList(&grades);
        Check(list.GetSize() == before - (names.back().empty() ? 0 : replaced - 1));
        list.DeleteKozaiList(names.front());
    }
    return 0;
}
