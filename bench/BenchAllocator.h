#pragma once
// The heap use of this program, counted by its replaced global operator new and delete.

// Allocations so far.
long long QuorBenchAllocations();
// Bytes allocated and not yet released (as the allocator sizes its blocks).
long long QuorBenchLiveBytes();
// The most bytes live at once since the last reset.
long long QuorBenchPeakBytes();
// Starts a new peak at the bytes live now.
void QuorBenchResetPeak();
