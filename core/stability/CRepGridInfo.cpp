/*
 * Keeps a grid of integer IDs, nx columns by ny rows, in one vector with the column index running
 * fastest and -1 for unset nodes. SetID and GetID both go through Position, which throws
 * CIndexError outside the vector. Load checks the stored count against the size before reading and
 * assigns only after every ID is read.
 */
#include "core/stability/CRepGridInfo.h"

#include <cstdint>

#include "platform/Archive.h"
#include "platform/IndexError.h"

namespace {
int64_t NodeCount(int64_t columns, int64_t rows) {
    // A dimension of zero or below gives no nodes, and the product is taken in 64 bits; 0 × 5
    // gives 0.
    return columns > 0 && rows > 0 ? columns * rows : 0;
}
}  // namespace

void CRepGridInfo::Init() {
    nx = 0;
    ny = 0;
    ids.clear();
}

void CRepGridInfo::SetSize(int columns, int rows) {
    nx = columns;
    ny = rows;
    ids.assign(static_cast<size_t>(NodeCount(columns, rows)), -1);
}

int CRepGridInfo::Position(int c, int r) const {
    // Column-fastest: with nx 4, column 1 and row 2 give 1 + 2 × 4 = 9.
    const int64_t at = static_cast<int64_t>(c) + static_cast<int64_t>(r) * nx;
    if (at < 0 || at >= static_cast<int64_t>(ids.size())) throw CIndexError("grid node out of range");
    return static_cast<int>(at);
}

void CRepGridInfo::SetID(int c, int r, int id) {
    ids[static_cast<size_t>(Position(c, r))] = id;
}

int CRepGridInfo::GetID(int c, int r) const {
    return ids[static_cast<size_t>(Position(c, r))];
}

void CRepGridInfo::Store(CArchive& ar, int /*version*/) const {
    ar << static_cast<int32_t>(nx) << static_cast<int32_t>(ny) << static_cast<int32_t>(ids.size());
    for (int id : ids)
        ar << static_cast<int32_t>(id);
}

void CRepGridInfo::Load(CArchive& ar, int /*version*/) {
    int32_t columns = 0, rows = 0, m = 0;
    ar >> columns >> rows >> m;
    // A count that disagrees with columns × rows is rejected before anything is read, so the
    // record stays as it was.
    if (m != NodeCount(columns, rows))
        throw CArchiveException(CArchiveException::BadCount, "grid node count does not match its size");
    ar.CheckCount(m, sizeof(int32_t));
    std::vector<int> read(static_cast<size_t>(m));
    for (int& id : read) {
        int32_t v = 0;
        ar >> v;
        id = v;
    }
    nx = columns;
    ny = rows;
    ids = std::move(read);
}

void CRepGridInfo::Copy(const CRepGridInfo* other) {
    if (other == nullptr || other == this) return;
    *this = *other;
}
