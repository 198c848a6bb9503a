#pragma once
// Small helpers for the stored-layout tests of the input records.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/Archive.h"

template <typename Record>
std::vector<uint8_t> StoreRecord(const Record& record, int version) {
    CArchive ar;
    record.Store(ar, version);
    return ar.GetBuffer();
}

// Loads the bytes and expects every byte to be consumed.
template <typename Record>
void LoadRecord(Record& record, const std::vector<uint8_t>& bytes, int version) {
    CArchive ar(bytes);
    record.Load(ar, version);
    EXPECT_EQ(ar.GetRemaining(), 0u) << "bytes left after loading version " << version;
}
