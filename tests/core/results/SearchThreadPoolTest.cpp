// The pool evaluates items ahead on several threads and hands them to the caller strictly in order.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>
#include <vector>

#include "core/results/SearchThreadPool.h"

namespace searchthreadpooltest {

// A little work of a length that differs from item to item, so that items finish out of order.
long long Work(int item) {
    long long sum = 0;
    for (int k = 0; k < 200 * ((item * 7) % 13); ++k)
        sum += k ^ item;
    return sum;
}

// What one run saw.
struct Trace {
    std::vector<int> taken;
    std::atomic<int> evaluated{0};
    std::atomic<int> inFlight{0};
    std::atomic<int> takenCount{0};
    std::atomic<bool> outOfWindow{false};
    std::atomic<bool> badThread{false};
};

int RunTraced(CSearchThreadPool& pool, int count, Trace& trace, int stopAt = -1, int throwAt = -1) {
    std::vector<long long> slots(static_cast<size_t>(pool.GetSlotCount()));
    std::vector<int> slotItems(static_cast<size_t>(pool.GetSlotCount()), -1);
    const CSearchThreadPool::Evaluate evaluate = [&](int thread, int item, int slot) {
        ++trace.inFlight;
        if (thread < 0 || thread >= pool.GetThreadCount()) trace.badThread = true;
        if (item >= trace.takenCount + pool.GetSlotCount()) trace.outOfWindow = true;
        ++trace.evaluated;
        slots[static_cast<size_t>(slot)] = Work(item);
        slotItems[static_cast<size_t>(slot)] = item;
        --trace.inFlight;
        if (item == throwAt) throw std::runtime_error("evaluation failed");
    };
    const CSearchThreadPool::Before before = [&](int item) { return item != stopAt; };
    const CSearchThreadPool::Take take = [&](int item, int slot) {
        EXPECT_EQ(slotItems[static_cast<size_t>(slot)], item);
        EXPECT_EQ(slots[static_cast<size_t>(slot)], Work(item)) << item;
        trace.taken.push_back(item);
        ++trace.takenCount;
    };
    return pool.Run(count, evaluate, before, take);
}

std::vector<int> Sequence(int n) {
    std::vector<int> out;
    for (int i = 0; i < n; ++i)
        out.push_back(i);
    return out;
}

TEST(SearchThreadPool, EveryItemIsTakenOnceInOrder) {
    for (int threads : {1, 2, 4, 8}) {
        CSearchThreadPool pool(threads);
        EXPECT_EQ(pool.GetThreadCount(), threads);
        EXPECT_GE(pool.GetSlotCount(), threads);
        // The same pool serves run after run.
        for (int count : {0, 1, 7, 1000}) {
            Trace trace;
            EXPECT_EQ(RunTraced(pool, count, trace), count) << threads;
            EXPECT_EQ(trace.taken, Sequence(count)) << threads << " " << count;
            EXPECT_EQ(trace.evaluated, count);
            EXPECT_FALSE(trace.outOfWindow);
            EXPECT_FALSE(trace.badThread);
        }
    }
}

TEST(SearchThreadPool, AStopEndsTheRunBeforeItsItemWithNothingLeftRunning) {
    for (int threads : {1, 3, 8}) {
        CSearchThreadPool pool(threads);
        for (int stopAt : {0, 1, 50, 999}) {
            Trace trace;
            EXPECT_EQ(RunTraced(pool, 1000, trace, stopAt), stopAt);
            EXPECT_EQ(trace.inFlight, 0);
            EXPECT_EQ(trace.taken, Sequence(stopAt));
            // Work ahead of the stop is bounded by the slots.
            EXPECT_LE(trace.evaluated, stopAt + pool.GetSlotCount());
            EXPECT_FALSE(trace.outOfWindow);
        }
    }
}

TEST(SearchThreadPool, AFailedEvaluationIsRaisedWhenItsTurnComes) {
    for (int threads : {1, 2, 8}) {
        CSearchThreadPool pool(threads);
        Trace trace;
        EXPECT_THROW(RunTraced(pool, 500, trace, -1, 123), std::runtime_error);
        EXPECT_EQ(trace.inFlight, 0);
        EXPECT_EQ(trace.taken, Sequence(123));
        // The pool goes on working afterwards.
        Trace again;
        EXPECT_EQ(RunTraced(pool, 300, again), 300);
        EXPECT_EQ(again.taken, Sequence(300));
    }
}

// Workers left idle by a full window are woken when the caller takes the window: after every stall of
// the caller they evaluate items again, so the run does not fall back to the calling thread alone.
TEST(SearchThreadPool, WorkersIdledByAStalledCallerTakePartAgain) {
    using namespace std::chrono_literals;
    for (int threads : {2, 8}) {
        CSearchThreadPool pool(threads);
        const int slots = pool.GetSlotCount();
        const int count = 4 * slots + 5;
        std::vector<int> slotItems(static_cast<size_t>(slots), -1);
        std::vector<int> evaluatedBy(static_cast<size_t>(count), -1);
        std::vector<int> taken;
        // Items 2 to slots of each run of slots after the first (the items checked below): once a
        // run, the caller leaves them to a woken worker for up to 200 ms, so that a worker slow to
        // be scheduled on a busy machine is not mistaken for one never woken.
        const auto checked = [&](int item) { return item > slots && (item - 1) % slots != 0; };
        std::vector<std::atomic<bool>> workerIn(static_cast<size_t>(count / slots + 1));
        std::vector<bool> callerWaited(workerIn.size(), false);
        const CSearchThreadPool::Evaluate evaluate = [&](int thread, int item, int slot) {
            // Now and then a slow item, which the caller waits for while the next ones are ready.
            if (item % 97 == 0) std::this_thread::sleep_for(2ms);
            if (checked(item)) {
                const size_t run = static_cast<size_t>((item - 1) / slots);
                std::atomic<bool>& flag = workerIn[run];
                if (thread > 0) {
                    flag = true;
                } else if (!callerWaited[run]) {
                    callerWaited[run] = true;
                    const auto until = std::chrono::steady_clock::now() + 200ms;
                    while (!flag && std::chrono::steady_clock::now() < until)
                        std::this_thread::sleep_for(1ms);
                }
            }
            evaluatedBy[static_cast<size_t>(item)] = thread;
            slotItems[static_cast<size_t>(slot)] = item;
        };
        const CSearchThreadPool::Before before = [](int) { return true; };
        const CSearchThreadPool::Take take = [&](int item, int slot) {
            EXPECT_EQ(slotItems[static_cast<size_t>(slot)], item);
            // The caller stalls until every slot is full and the workers wait.
            if (item % slots == 1) std::this_thread::sleep_for(20ms);
            taken.push_back(item);
        };
        EXPECT_EQ(pool.Run(count, evaluate, before, take), count) << threads;
        EXPECT_EQ(taken, Sequence(count)) << threads;
        // Items past the window filled during a stall are evaluated by a worker too.
        for (int stall = 1; stall + 2 * slots <= count; stall += slots) {
            bool worker = false;
            for (int item = stall + slots + 1; item < stall + 2 * slots; ++item)
                worker = worker || evaluatedBy[static_cast<size_t>(item)] > 0;
            EXPECT_TRUE(worker) << threads << " threads, stall at " << stall;
        }
    }
}

TEST(SearchThreadPool, ASettingOfNoneTakesEveryCore) {
    const int cores = std::thread::hardware_concurrency() > 0 ? int(std::thread::hardware_concurrency()) : 1;
    EXPECT_EQ(CSearchThreadPool::ResolveThreadCount(0), cores);
    EXPECT_EQ(CSearchThreadPool::ResolveThreadCount(-3), cores);
    EXPECT_EQ(CSearchThreadPool::ResolveThreadCount(1), 1);
    EXPECT_EQ(CSearchThreadPool::ResolveThreadCount(6), 6);
}

// Marks every worker of the pool, each held in its first item of the run (and the caller in any)
// until all have come, and answers how many came unmarked: threads started since the last marking.
thread_local bool t_marked = false;
int UnmarkedWorkers(CSearchThreadPool& pool) {
    const int workers = pool.GetThreadCount() - 1;
    std::vector<std::atomic<bool>> seen(static_cast<size_t>(pool.GetThreadCount()));
    std::atomic<int> came{0};
    std::atomic<int> unmarked{0};
    const CSearchThreadPool::Evaluate evaluate = [&](int thread, int, int) {
        if (thread > 0) {
            if (seen[static_cast<size_t>(thread)].exchange(true)) return;
            if (!t_marked) ++unmarked;
            t_marked = true;
            ++came;
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (came < workers && std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
    };
    pool.Run(
        50 * pool.GetThreadCount(), evaluate, [](int) { return true; }, [](int, int) {});
    EXPECT_EQ(came, workers);
    return unmarked;
}

// The workers of a lease's pool that came unmarked; -1 when it has no pool of the count.
int UnmarkedWorkersOf(const SearchThreadLease& lease, int threads) {
    if (lease.Get() == nullptr || lease.Get()->GetThreadCount() != threads) return -1;
    return UnmarkedWorkers(*lease.Get());
}

// Threads are kept from one lease to the next of the same count. A lease while they are out, or of
// another count, starts its own, and the pool given back last is the one kept.
TEST(SearchThreadPool, ALeaseTakesTheKeptThreadsWhenTheyAreFreeAndOfItsCount) {
    EXPECT_EQ(SearchThreadLease(1).Get(), nullptr);
    {
        const SearchThreadLease first(3);
        EXPECT_GE(UnmarkedWorkersOf(first, 3), 0);
        const SearchThreadLease meanwhile(3);
        EXPECT_EQ(UnmarkedWorkersOf(meanwhile, 3), 2);
    }  // meanwhile given back, then first: first's are kept
    {
        const SearchThreadLease again(3);
        EXPECT_EQ(UnmarkedWorkersOf(again, 3), 0);
        // The kept threads serve a run as new ones would.
        ASSERT_NE(again.Get(), nullptr);
        Trace trace;
        EXPECT_EQ(RunTraced(*again.Get(), 1000, trace), 1000);
        EXPECT_EQ(trace.taken, Sequence(1000));
        EXPECT_FALSE(trace.badThread);
        const SearchThreadLease other(4);
        EXPECT_EQ(UnmarkedWorkersOf(other, 4), 3);
    }  // other given back, then again: again's are kept
    EXPECT_EQ(UnmarkedWorkersOf(SearchThreadLease(3), 3), 0);
    EXPECT_EQ(UnmarkedWorkersOf(SearchThreadLease(4), 4), 3);
}

}  // namespace searchthreadpooltest
