// The pool evaluates items ahead on several threads and hands them to the caller strictly in order.
#include <gtest/gtest.h>

#include <atomic>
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

TEST(SearchThreadPool, ASettingOfNoneTakesEveryCore) {
    const int cores = std::thread::hardware_concurrency() > 0 ? int(std::thread::hardware_concurrency()) : 1;
    EXPECT_EQ(CSearchThreadPool::ResolveThreadCount(0), cores);
    EXPECT_EQ(CSearchThreadPool::ResolveThreadCount(-3), cores);
    EXPECT_EQ(CSearchThreadPool::ResolveThreadCount(1), 1);
    EXPECT_EQ(CSearchThreadPool::ResolveThreadCount(6), 6);
}

}  // namespace searchthreadpooltest
