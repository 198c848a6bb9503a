// The whole stability search of the reference case (CPrmResult::StartCalc with the null host):
// the homogeneous sample body, standard 0 with its five patterns, seepage lines constructed, both
// slopes, each a radius set of n x n centres and 10 radii. Beside it the arithmetic floor: only
// the Fellenius sums over the same slices, cut beforehand.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "bench/BenchAllocator.h"
#include "core/results/CPrmResult.h"
#include "core/results/CProgressInfo.h"
#include "core/results/SlipSearch.h"
#include "core/stability/CCalcDriver.h"
#include "tests/core/results/SearchDigest.h"
#include "tests/core/results/SearchReferenceCase.h"

namespace {

constexpr int kRadii = 10;

// What a search of the case works through, counted by cutting every circle again the way the
// search cuts it: circle records, circles calculated (one per pattern that is searched on the
// circle's side, as the progress counts them), slice lists made, slices calculated.
struct SearchCounts {
    long long records = 0;
    long long circles = 0;
    long long lists = 0;
    long long slices = 0;
};

// The pattern is searched on the side in some state.
bool Searched(const CPrmResult& r, int p, int side) {
    const CALCPATTERN* pattern = r.m_Calc.GetPattern(r.m_Reference.m_nStandard, p);
    if (pattern == nullptr) return false;
    const bool onSide = side == CPrmResult::SET_UPPER ? pattern->m_nUpper != 0 : pattern->m_nLower != 0;
    return onSide && (pattern->m_nNormal != 0 || pattern->m_nQuake != 0);
}

// Every circle of every pattern and slope the search works through, in the search's order.
template <typename F>
void ForEachSearchedCircle(CPrmResult& r, F&& f) {
    const int standard = r.m_Reference.m_nStandard;
    for (int p = 0; p < r.GetPatternCount(); ++p) {
        const CALCPATTERN& pattern = *r.m_Calc.GetPattern(standard, p);
        for (int side : {CPrmResult::SET_UPPER, CPrmResult::SET_LOWER}) {
            if (!Searched(r, p, side)) continue;
            const CRepCenterArray& centres = r.m_Mesh[side].centres;
            for (int c = 0; c < centres.GetSize(); ++c) {
                const CRepPointArray& centre = *centres.GetAt(c);
                for (int i = 0; i < centre.GetSize(); ++i)
                    f(p, side, pattern, *centre.GetAt(i));
            }
        }
    }
}

// The states of the pattern that are calculated.
bool StateOn(const CALCPATTERN& pattern, int s) {
    return (s == 0 ? pattern.m_nNormal : pattern.m_nQuake) != 0;
}

template <typename F>
void ForEachList(CPrmResult& r, F&& f) {
    CCalcDriver driver;
    ForEachSearchedCircle(r, [&](int p, int side, const CALCPATTERN& pattern, const CRepPoint& circle) {
        driver.SetData(&r, &circle.slipLines[p], side, circle.centre, 0);
        for (int s = 0; s < 2; ++s) {
            if (!StateOn(pattern, s)) continue;
            driver.CreateSliceList(p, s);
            CSliceList* list = driver.GetSliceList(p, s);
            if (list == nullptr) continue;
            driver.KeisanFs(p, s);
            f(*list, p, s);
        }
    });
}

SearchCounts CountSearch(CPrmResult& r) {
    SearchCounts counts;
    for (int side : {CPrmResult::SET_UPPER, CPrmResult::SET_LOWER}) {
        const CRepCenterArray& centres = r.m_Mesh[side].centres;
        for (int c = 0; c < centres.GetSize(); ++c) {
            const CRepPointArray& centre = *centres.GetAt(c);
            counts.records += centre.GetSize();
            for (int p = 0; p < r.GetPatternCount(); ++p) {
                if (Searched(r, p, side)) counts.circles += centre.GetSize();
            }
        }
    }
    ForEachList(r, [&](const CSliceList& list, int, int) {
        ++counts.lists;
        counts.slices += list.GetSliceSize();
    });
    return counts;
}

double MaxRssMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Args: centres per axis, threads (0: every core); blocks: 0 for the simple reference body, else
// the detailed model of that many blocks.
void SearchRun(benchmark::State& state, int blocks) {
    const int n = static_cast<int>(state.range(0));
    const int threads = static_cast<int>(state.range(1));
    SetSlipSearch(nullptr);
    SetSearchThreadCount(threads);
    std::unique_ptr<CCase> c =
        blocks > 0 ? MakeSearchDetailedCase(n, kRadii, blocks) : MakeSearchReferenceCase(n, kRadii);
    if (!c) {
        state.SkipWithError("the strata of the detailed case were not recognised");
        return;
    }
    CPrmResult& r = c->m_PrmResult;
    CProgressInfo progress;
    r.SetProgressInfo(&progress);
    // The peak's shared counter would slow the threads of a run on many: kept on one only.
    const bool trackPeak = threads == 1;
    QuorBenchTrackPeak(trackPeak);

    double seconds = 0.0;
    long long peak = 0;
    long long retained = 0;
    long long allocations = 0;
    for (auto _ : state) {
        for (CRepMesh& mesh : r.m_Mesh)
            mesh.Init();
        const long long before = QuorBenchLiveBytes();
        const long long allocatedBefore = QuorBenchAllocations();
        QuorBenchResetPeak();
        const auto start = std::chrono::steady_clock::now();
        r.StartCalc();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        seconds += elapsed.count();
        peak = std::max(peak, QuorBenchPeakBytes() - before);
        retained = QuorBenchLiveBytes() - before;
        allocations += QuorBenchAllocations() - allocatedBefore;
    }
    const std::string digest = search_digest::DigestOf(r, progress);
    r.SetProgressInfo(nullptr);
    const SearchCounts counts = CountSearch(r);
    SetSearchThreadCount(0);
    QuorBenchTrackPeak(true);

    const double runs = static_cast<double>(state.iterations());
    const double perRun = seconds / runs;
    state.counters["threads"] =
        threads > 0 ? threads : static_cast<double>(std::max(1u, std::thread::hardware_concurrency()));
    const double records = static_cast<double>(std::max(1LL, counts.records));
    state.counters["records"] = static_cast<double>(counts.records);
    state.counters["circles"] = static_cast<double>(counts.circles);
    state.counters["slices"] = static_cast<double>(counts.slices);
    state.counters["circles/s"] = static_cast<double>(counts.circles) / perRun;
    state.counters["lists/s"] = static_cast<double>(counts.lists) / perRun;
    state.counters["ns/slice"] = perRun * 1e9 / static_cast<double>(std::max(1LL, counts.slices));
    // Per circle record: what the run needed at most, and what stays with the results.
    if (trackPeak) {
        state.counters["peak_MiB"] = static_cast<double>(peak) / (1024.0 * 1024.0);
        state.counters["peak_B/record"] = static_cast<double>(peak) / records;
    }
    state.counters["kept_B/record"] = static_cast<double>(retained) / records;
    // Every allocation of the run (circle records and contours too) over its slices.
    state.counters["allocs/slice"] =
        static_cast<double>(allocations) / runs / static_cast<double>(std::max(1LL, counts.slices));
    state.counters["maxrss_MiB"] = MaxRssMiB();
    state.SetLabel(digest);
}
void BM_SearchRun(benchmark::State& state) {
    SearchRun(state, 0);
}
// The reference search on a detailed model of 14 blocks: what many strata add per slice.
void BM_SearchRunDetailed(benchmark::State& state) {
    SearchRun(state, 14);
}
// How the cost grows with the grid, on one thread and on every core.
BENCHMARK(BM_SearchRun)
    ->ArgNames({"centres", "threads"})
    ->ArgsProduct({{5, 10, 20, 40}, {1, 0}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
// The speed-up of the reference grid over the thread count.
BENCHMARK(BM_SearchRun)
    ->ArgNames({"centres", "threads"})
    ->ArgsProduct({{20}, {2, 3, 4, 5, 6, 8}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_SearchRunDetailed)
    ->ArgNames({"centres", "threads"})
    ->ArgsProduct({{5, 20}, {1, 0}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Args: threads. Each thread searches a reference case of its own (20 x 20) on one thread, all at
// once: threads that share nothing, so what the machine allows a search on as many threads (its
// cores may slow down when all are busy). ns/slice is the time of one slice of all of them
// together, as for the search.
void BM_SearchRunIndependent(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    SetSlipSearch(nullptr);
    SetSearchThreadCount(1);
    QuorBenchTrackPeak(false);
    // Each case and its progress are made on a thread of their own, as in a process of their own,
    // so that no two threads write to memory that lies together.
    std::vector<std::unique_ptr<CCase>> cases(static_cast<size_t>(n));
    std::vector<std::unique_ptr<CProgressInfo>> progress(static_cast<size_t>(n));
    {
        std::vector<std::thread> makers;
        for (int t = 0; t < n; ++t) {
            makers.emplace_back([&, t] {
                const auto k = static_cast<size_t>(t);
                cases[k] = MakeSearchReferenceCase(20, kRadii);
                progress[k] = std::make_unique<CProgressInfo>();
                cases[k]->m_PrmResult.SetProgressInfo(progress[k].get());
            });
        }
        for (std::thread& t : makers)
            t.join();
    }
    double seconds = 0.0;
    for (auto _ : state) {
        for (const auto& c : cases) {
            for (CRepMesh& mesh : c->m_PrmResult.m_Mesh)
                mesh.Init();
        }
        const auto start = std::chrono::steady_clock::now();
        std::vector<std::thread> threads;
        for (const auto& c : cases)
            threads.emplace_back([&r = c->m_PrmResult] { r.StartCalc(); });
        for (std::thread& t : threads)
            t.join();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(elapsed.count());
        seconds += elapsed.count();
    }
    const std::string digest = search_digest::DigestOf(cases.front()->m_PrmResult, *progress.front());
    for (const auto& c : cases)
        c->m_PrmResult.SetProgressInfo(nullptr);
    const SearchCounts counts = CountSearch(cases.front()->m_PrmResult);
    SetSearchThreadCount(0);
    QuorBenchTrackPeak(true);
    const double slices = static_cast<double>(std::max(1LL, counts.slices)) * n;
    state.counters["threads"] = n;
    state.counters["ns/slice"] = seconds / static_cast<double>(state.iterations()) * 1e9 / slices;
    state.SetLabel(digest);
}
BENCHMARK(BM_SearchRunIndependent)
    ->ArgNames({"threads"})
    ->Arg(1)
    ->Arg(8)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The reference case of n x n centres per slope, searched once on one thread.
std::unique_ptr<CCase> SearchedReferenceCase(int n) {
    SetSlipSearch(nullptr);
    SetSearchThreadCount(1);
    std::unique_ptr<CCase> c = MakeSearchReferenceCase(n, kRadii);
    c->m_PrmResult.StartCalc();
    SetSearchThreadCount(0);
    return c;
}

// Args: centres per axis. Only the circles' slice lists, as the run evaluates them: a driver per
// circle, cut and calculated for every pattern and state, on the look-ups prepared for the run.
// Shows what a slice costs without the circle generation, the lists and the contours, and that
// the slices allocate nothing once the lists of the thread are in use.
void BM_CircleSlices(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::unique_ptr<CCase> c = SearchedReferenceCase(n);
    CPrmResult& r = c->m_PrmResult;
    const SearchCounts counts = CountSearch(r);
    r.PrepareSliceSections();
    long long allocations = 0;
    for (auto _ : state) {
        const long long before = QuorBenchAllocations();
        ForEachSearchedCircle(r, [&](int p, int side, const CALCPATTERN& pattern, const CRepPoint& circle) {
            CCalcDriver driver;
            driver.SetData(&r, &circle.slipLines[p], side, circle.centre, 0);
            for (int s = 0; s < 2; ++s) {
                if (!StateOn(pattern, s)) continue;
                driver.CreateSliceList(p, s);
                driver.KeisanFs(p, s);
                benchmark::DoNotOptimize(driver.GetFs(p, s));
            }
        });
        allocations += QuorBenchAllocations() - before;
    }
    r.ReleaseSliceSections();
    const double runs = static_cast<double>(state.iterations());
    state.counters["slices"] = static_cast<double>(counts.slices);
    state.counters["time/slice"] =
        benchmark::Counter(static_cast<double>(counts.slices),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocs/circle"] =
        static_cast<double>(allocations) / runs / static_cast<double>(counts.circles);
    state.counters["allocs/slice"] =
        static_cast<double>(allocations) / runs / static_cast<double>(counts.slices);
}
BENCHMARK(BM_CircleSlices)->ArgNames({"centres"})->Arg(20)->Unit(benchmark::kMillisecond);

// The inputs of the Fellenius sums of one slice, taken from a calculated list.
struct FloorSlice {
    double w, wDash, we, u, lu, alpha, c, phi, l, qn, qt, qv;
};
struct FloorList {
    size_t first = 0, count = 0;
    bool quake = false, force = false;
    double khShare = 0.0;  // kh times the seismic share
};

// Args: centres per axis. Only the sums: N, T, S (and Ne, Te, ⊿U in the earthquake state) of
// every slice, totalled into Fs per list.
void BM_FelleniusSums(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::unique_ptr<CCase> c = SearchedReferenceCase(n);
    CPrmResult& r = c->m_PrmResult;
    std::vector<FloorSlice> slices;
    std::vector<FloorList> lists;
    const double kh = r.m_Reference.m_dKh;
    ForEachList(r, [&](const CSliceList& list, int p, int s) {
        const CALCPATTERN* pattern = r.m_Calc.GetPattern(r.m_Reference.m_nStandard, p);
        FloorList entry;
        entry.first = slices.size();
        entry.quake = s == 1;
        entry.force = s == 1 && (pattern->m_nQuake == 1 || pattern->m_nQuake == 3);
        entry.khShare = kh * (pattern->m_nQuakeRate / 100.0);
        for (int i = 0; i < list.GetSliceSize(); ++i) {
            const CSlice& x = *list.GetSlice(i);
            const CSliceLiquid* liquid = x.GetSliceLiquidInfo();
            const double lu = liquid != nullptr && IsValidValue(liquid->m_dLu) ? liquid->m_dLu : 0.0;
            slices.push_back(FloorSlice{x.m_DetailTotal.m_dW, x.m_DetailTotal.m_dWDash, x.m_DetailTotal.m_dWe,
                                        x.m_DetailTotal.m_dU, lu, x.m_dAlpha, x.m_dC, x.m_dPhi, x.m_dL,
                                        IsValidValue(x.m_dQNTotal) ? x.m_dQNTotal : 0.0,
                                        IsValidValue(x.m_dQTTotal) ? x.m_dQTTotal : 0.0,
                                        IsValidValue(x.m_dQvTotal) ? x.m_dQvTotal : 0.0});
        }
        entry.count = slices.size() - entry.first;
        lists.push_back(entry);
    });

    constexpr double kDegToRad = 0.017453292519943295;
    for (auto _ : state) {
        double fsSum = 0.0;
        for (const FloorList& list : lists) {
            double sS = 0.0, sT = 0.0, sTe = 0.0;
            for (size_t i = list.first; i < list.first + list.count; ++i) {
                const FloorSlice& x = slices[i];
                const double a = x.alpha * kDegToRad;
                const double cosA = std::cos(a), sinA = std::sin(a);
                const double tanPhi = std::tan(x.phi * kDegToRad);
                const double nn = x.wDash * cosA + x.qn;
                sT += x.w * sinA + x.qt;
                if (!list.quake) {
                    sS += (nn - x.u) * tanPhi + x.c * x.l;
                    continue;
                }
                const double du = (nn - x.u) * x.lu;
                const double hq = list.khShare * x.qv;
                const double ne = list.force ? sinA * (x.we + hq) : 0.0;
                sS += (nn - x.u - du - ne) * tanPhi + x.c * x.l;
                if (list.force) sTe += (x.we + hq) * cosA;
            }
            fsSum += sS / (sT + sTe);
        }
        benchmark::DoNotOptimize(fsSum);
    }
    state.counters["slices"] = static_cast<double>(slices.size());
    state.counters["lists"] = static_cast<double>(lists.size());
    state.counters["time/slice"] =
        benchmark::Counter(static_cast<double>(slices.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FelleniusSums)->ArgNames({"centres"})->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace
