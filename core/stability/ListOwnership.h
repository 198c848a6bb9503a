#pragma once
// Pointer lists with an owning flag: an owning list deletes its elements when it forgets them,
// a list that serves as a view only forgets the pointers. Each slot carries the flag of the
// list that took the pointer, so a list never frees what it does not own.
#include <memory>

template <typename T>
struct ListDeleter {
    bool owns = true;
    void operator()(T* p) const noexcept {
        if (owns) delete p;
    }
};

template <typename T>
using ListPtr = std::unique_ptr<T, ListDeleter<T>>;

template <typename T>
ListPtr<T> MakeListPtr(T* p, bool owns) {
    return ListPtr<T>(p, ListDeleter<T>{owns});
}
