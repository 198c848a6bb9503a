// Every plain form of the global operator new and delete is replaced together, so that each
// allocation meets its own release: the benchmarks count allocations and live bytes with them.
#include "bench/BenchAllocator.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
// While the peak is tracked, every allocation is counted on shared counters, as the peak needs a
// total seen by all threads. Otherwise each thread counts on a cache line of its own: a shared
// line written by every thread at every allocation would hold a search on many threads to its pace.
std::atomic<bool> g_tracking{true};
std::atomic<long long> g_allocations{0};
std::atomic<long long> g_live{0};
std::atomic<long long> g_peak{0};

struct alignas(64) Stripe {
    std::atomic<long long> allocations{0};
    std::atomic<long long> live{0};
};
constexpr unsigned kStripes = 64;
Stripe g_stripes[kStripes];
std::atomic<unsigned> g_nextStripe{0};
thread_local Stripe* t_stripe = nullptr;

Stripe& OwnStripe() {
    if (t_stripe == nullptr)
        t_stripe = &g_stripes[g_nextStripe.fetch_add(1, std::memory_order_relaxed) % kStripes];
    return *t_stripe;
}

void* Allocate(std::size_t size) noexcept {
    void* p = std::malloc(size ? size : 1);
    if (p == nullptr) return nullptr;
    const auto bytes = static_cast<long long>(malloc_usable_size(p));
    if (!g_tracking.load(std::memory_order_relaxed)) {
        Stripe& own = OwnStripe();
        own.allocations.fetch_add(1, std::memory_order_relaxed);
        own.live.fetch_add(bytes, std::memory_order_relaxed);
        return p;
    }
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    const long long live = g_live.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    long long peak = g_peak.load(std::memory_order_relaxed);
    while (live > peak && !g_peak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
    return p;
}
void* AllocateOrThrow(std::size_t size) {
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void Release(void* p) noexcept {
    if (p == nullptr) return;
    // A block may be released on another thread, or in the other mode, than it was allocated
    // in: the counters' sum is right, not each counter.
    const auto bytes = static_cast<long long>(malloc_usable_size(p));
    if (g_tracking.load(std::memory_order_relaxed))
        g_live.fetch_sub(bytes, std::memory_order_relaxed);
    else
        OwnStripe().live.fetch_sub(bytes, std::memory_order_relaxed);
    std::free(p);
}

long long StripedLive() {
    long long sum = 0;
    for (const Stripe& s : g_stripes)
        sum += s.live.load();
    return sum;
}
}  // namespace

long long QuorBenchAllocations() {
    long long sum = g_allocations.load();
    for (const Stripe& s : g_stripes)
        sum += s.allocations.load();
    return sum;
}

long long QuorBenchLiveBytes() {
    return g_live.load() + StripedLive();
}

long long QuorBenchPeakBytes() {
    // The stripes do not change while the peak is tracked.
    return g_peak.load() + StripedLive();
}

void QuorBenchResetPeak() {
    g_peak.store(g_live.load());
}

void QuorBenchTrackPeak(bool on) {
    g_tracking.store(on);
}

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new[](std::size_t size) {
    return AllocateOrThrow(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return Allocate(size);
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    Release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    Release(p);
}
#pragma GCC diagnostic pop
