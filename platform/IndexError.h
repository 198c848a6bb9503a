#pragma once
// Raised where the framework's arrays raise on an index outside the array.
#include <stdexcept>

class CIndexError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// Checked element access for the owning arrays.
template <typename Container>
auto& CheckedAt(Container& c, long long index) {
    if (index < 0 || static_cast<unsigned long long>(index) >= c.size())
        throw CIndexError("array index out of range");
    return c[static_cast<size_t>(index)];
}
