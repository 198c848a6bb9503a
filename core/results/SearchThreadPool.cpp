#include "core/results/SearchThreadPool.h"

#include <algorithm>

namespace {
// Slots per thread: enough work ahead that the threads keep going while the caller redraws or
// while the thread of the item due is set aside by other work on the machine (a few milliseconds).
constexpr int SLOTS_PER_THREAD = 128;
// Items a worker takes at a time: the lock is taken twice a batch, not twice an item. Each lock
// taken against other threads is a system call, dear on a virtual machine.
constexpr int ITEMS_PER_BATCH = 4;

// The pool kept between leases; its threads wait idle. Ended at exit, when they are joined.
std::mutex g_keptMutex;
std::unique_ptr<CSearchThreadPool> g_kept;
}  // namespace

int CSearchThreadPool::ResolveThreadCount(int setting) {
    if (setting >= 1) return setting;
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : static_cast<int>(cores);
}

CSearchThreadPool::CSearchThreadPool(int threads) {
    const int count = std::max(threads, 1);
    m_nSlots = count * SLOTS_PER_THREAD;
    m_slots.resize(static_cast<size_t>(m_nSlots));
    for (int t = 1; t < count; ++t)
        m_workers.emplace_back(&CSearchThreadPool::WorkerLoop, this, t);
}

CSearchThreadPool::~CSearchThreadPool() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bClosing = true;
    }
    m_workCv.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
}

bool CSearchThreadPool::IsItemFree() const {
    return m_bRunning && m_nNext < m_nCount && m_nNext < m_nTaken + m_nSlots;
}

bool CSearchThreadPool::IsReady(int item) const {
    const Slot& s = m_slots[static_cast<size_t>(item % m_nSlots)];
    return s.ready && s.item == item;
}

bool CSearchThreadPool::EvaluateNext(std::unique_lock<std::mutex>& lock, int thread) {
    if (!IsItemFree()) return false;
    const int first = m_nNext;
    // The caller takes one at a time, as it has items to take. A worker takes no more than its
    // share of what is free, so that the last items of a run are still shared out.
    const int free = std::min(m_nCount, m_nTaken + m_nSlots) - first;
    const int count = thread == 0 ? 1 : std::clamp(free / GetThreadCount(), 1, ITEMS_PER_BATCH);
    m_nNext += count;
    ++m_nBusy;
    const Evaluate& evaluate = *m_pEvaluate;
    lock.unlock();
    std::exception_ptr errors[ITEMS_PER_BATCH];
    for (int k = 0; k < count; ++k) {
        const int item = first + k;
        try {
            evaluate(thread, item, item % m_nSlots);
        } catch (...) {
            errors[k] = std::current_exception();
        }
    }
    lock.lock();
    bool due = false;
    for (int k = 0; k < count; ++k) {
        const int item = first + k;
        Slot& s = m_slots[static_cast<size_t>(item % m_nSlots)];
        s.item = item;
        s.ready = true;
        s.error = errors[k];
        due = due || item == m_nTaken;
    }
    --m_nBusy;
    // The caller is woken only for what it waits on: a wake-up is a system call, dear on a
    // virtual machine, and a wasted one holds up the taking of every item.
    if (m_bCallerWaiting && (due || m_nBusy == 0)) m_doneCv.notify_one();
    return true;
}

void CSearchThreadPool::WorkerLoop(int thread) {
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_bClosing) {
        if (EvaluateNext(lock, thread)) continue;
        ++m_nIdle;
        m_workCv.wait(lock, [this] { return m_bClosing || IsItemFree(); });
        --m_nIdle;
    }
}

void CSearchThreadPool::EndRun(std::unique_lock<std::mutex>& lock) {
    // Nothing more is handed out; what is under way still writes its slot.
    m_bRunning = false;
    m_bCallerWaiting = true;
    m_doneCv.wait(lock, [this] { return m_nBusy == 0; });
    m_bCallerWaiting = false;
    for (Slot& s : m_slots)
        s = Slot();
    m_pEvaluate = nullptr;
}

int CSearchThreadPool::Run(int count, const Evaluate& evaluate, const Before& before, const Take& take) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_pEvaluate = &evaluate;
    m_nCount = std::max(count, 0);
    m_nNext = 0;
    m_nTaken = 0;
    m_bRunning = true;
    lock.unlock();
    m_workCv.notify_all();

    // Ends the run however the loop is left.
    struct RunEnd {
        CSearchThreadPool& pool;
        std::unique_lock<std::mutex>& lock;
        ~RunEnd() {
            if (!lock.owns_lock()) lock.lock();
            pool.EndRun(lock);
        }
    } end{*this, lock};

    int item = 0;
    while (item < m_nCount) {
        if (!before(item)) break;
        lock.lock();
        while (!IsReady(item)) {
            if (EvaluateNext(lock, 0)) continue;
            m_bCallerWaiting = true;
            m_doneCv.wait(lock);
            m_bCallerWaiting = false;
        }
        // The items after it that are ready too are taken in one go: the lock is taken twice for the
        // lot, not twice an item, so the caller keeps up with many threads.
        int last = item;
        while (last + 1 < m_nCount && IsReady(last + 1))
            ++last;
        lock.unlock();
        // No thread writes these slots until the items are counted as taken.
        int next = item;
        bool stopped = false;
        for (; next <= last; ++next) {
            if (next > item && !before(next)) {
                stopped = true;
                break;
            }
            const Slot& s = m_slots[static_cast<size_t>(next % m_nSlots)];
            if (s.error) std::rethrow_exception(s.error);
            take(next, next % m_nSlots);
        }
        lock.lock();
        for (int k = item; k < next; ++k)
            m_slots[static_cast<size_t>(k % m_nSlots)] = Slot();
        m_nTaken = next;
        const bool wake = m_nIdle > 0 && IsItemFree();
        lock.unlock();
        if (wake) m_workCv.notify_all();
        item = next;
        if (stopped) break;
    }
    return item;
}

SearchThreadLease::SearchThreadLease(int threads) {
    if (threads < 2) return;
    {
        std::lock_guard<std::mutex> lock(g_keptMutex);
        if (g_kept && g_kept->GetThreadCount() == threads) m_pool = std::move(g_kept);
    }
    if (!m_pool) m_pool = std::make_unique<CSearchThreadPool>(threads);
}

SearchThreadLease::~SearchThreadLease() {
    if (!m_pool) return;
    {
        std::lock_guard<std::mutex> lock(g_keptMutex);
        std::swap(m_pool, g_kept);
    }
    // The pool kept before, if any, is ended here, outside the lock.
}
