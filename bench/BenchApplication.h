#pragma once
// The one application that the benchmarks of widgets, pages and reports need; offscreen, as in the
// tests.
#ifdef QUOR_BENCH_STAGE

void EnsureBenchApplication();

#endif
