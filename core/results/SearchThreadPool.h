#pragma once
// Threads that evaluate the circles of a search ahead of the thread that takes their results.
// Items are handed out in their order and taken strictly in that order on the calling thread, so
// whatever the taker does with them (progress, the stop check, storing) happens as in a run on one
// thread. Items evaluated beyond the point where the taker stops are thrown away.
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class CSearchThreadPool {
public:
    // Evaluates item into slot on thread (0 is the calling thread, 1 .. GetThreadCount() - 1 the
    // pool's own). It may only write what belongs to its thread and its slot.
    using Evaluate = std::function<void(int thread, int item, int slot)>;
    // Called on the calling thread before item is taken; false ends the run there.
    using Before = std::function<bool(int item)>;
    // Takes the evaluated item from its slot, on the calling thread, in order.
    using Take = std::function<void(int item, int slot)>;

    // threads counts the calling thread: threads - 1 threads are started (none below 2).
    explicit CSearchThreadPool(int threads);
    ~CSearchThreadPool();
    CSearchThreadPool(const CSearchThreadPool&) = delete;
    CSearchThreadPool& operator=(const CSearchThreadPool&) = delete;

    int GetThreadCount() const { return static_cast<int>(m_workers.size()) + 1; }
    // Items are evaluated at most this far ahead of the one being taken; slots are 0 .. count - 1.
    int GetSlotCount() const { return m_nSlots; }

    // Runs items 0 .. count - 1 and answers how many were taken. The calling thread evaluates too
    // while it waits. An exception of an evaluation is raised here when its item's turn comes;
    // every evaluation has ended when this returns, also by an exception.
    int Run(int count, const Evaluate& evaluate, const Before& before, const Take& take);

    // The threads of a count setting: 0 takes every core, anything below 1 counts as 0.
    static int ResolveThreadCount(int setting);

private:
    struct Slot {
        int item = -1;
        bool ready = false;
        std::exception_ptr error;
    };
    void WorkerLoop(int thread);
    // Evaluates the next free item, or on a worker the next few, with the lock held on entry and exit;
    // false when none is free.
    bool EvaluateNext(std::unique_lock<std::mutex>& lock, int thread);
    bool IsItemFree() const;
    bool IsReady(int item) const;
    void EndRun(std::unique_lock<std::mutex>& lock);

    std::vector<std::thread> m_workers;
    int m_nSlots = 1;
    std::mutex m_mutex;
    std::condition_variable m_workCv;  // workers: an item became free, or the pool closes
    std::condition_variable m_doneCv;  // caller: an item was evaluated
    bool m_bClosing = false;
    bool m_bRunning = false;
    const Evaluate* m_pEvaluate = nullptr;
    int m_nCount = 0;
    int m_nNext = 0;   // next item to hand out
    int m_nTaken = 0;  // items taken by the caller
    int m_nBusy = 0;   // evaluations under way (a batch counts once)
    int m_nIdle = 0;   // workers waiting for an item
    bool m_bCallerWaiting = false;
    std::vector<Slot> m_slots;
};

// A pool for the lifetime of a scope, from the threads kept between scopes: starting threads is
// dear on a virtual machine (about a millisecond for eight), and a search starts a run at every
// press of a button. The kept pool is taken when it is free and of the count; otherwise the scope
// starts its own. The pool given back last is kept.
class SearchThreadLease {
public:
    // No pool for a count below 2.
    explicit SearchThreadLease(int threads);
    ~SearchThreadLease();
    SearchThreadLease(const SearchThreadLease&) = delete;
    SearchThreadLease& operator=(const SearchThreadLease&) = delete;

    CSearchThreadPool* Get() const { return m_pool.get(); }

private:
    std::unique_ptr<CSearchThreadPool> m_pool;
};
