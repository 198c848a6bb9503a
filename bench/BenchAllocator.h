#pragma once
// The heap use of this program, counted by its replaced global operator new and delete.

// Allocations so far.
long long QuorBenchAllocations();
// Bytes allocated and not yet released (as the allocator sizes its blocks).
long long QuorBenchLiveBytes();
// The most bytes live at once since the last reset, while the peak is tracked.
long long QuorBenchPeakBytes();
// Starts a new peak at the bytes live now.
void QuorBenchResetPeak();
// The peak is tracked by default. Tracking it costs every thread a shared counter at each
// allocation, which many threads pay for in time: a run on many threads turns it off.
void QuorBenchTrackPeak(bool on);
