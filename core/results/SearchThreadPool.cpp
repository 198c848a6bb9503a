#include "core/results/SearchThreadPool.h"

#include <algorithm>

namespace {
// Slots per thread: enough work ahead that the threads keep going while the caller redraws or
// while the thread of the item due is set aside by other work on the machine (a few milliseconds).
constexpr int SLOTS_PER_THREAD = 128;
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

bool CSearchThreadPool::EvaluateNext(std::unique_lock<std::mutex>& lock, int thread) {
    if (!IsItemFree()) return false;
    const int item = m_nNext++;
    const int slot = item % m_nSlots;
    ++m_nBusy;
    const Evaluate& evaluate = *m_pEvaluate;
    lock.unlock();
    std::exception_ptr error;
    try {
        evaluate(thread, item, slot);
    } catch (...) {
        error = std::current_exception();
    }
    lock.lock();
    Slot& s = m_slots[static_cast<size_t>(slot)];
    s.item = item;
    s.ready = true;
    s.error = error;
    --m_nBusy;
    return true;
}

void CSearchThreadPool::WorkerLoop(int thread) {
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_bClosing) {
        if (EvaluateNext(lock, thread)) {
            m_doneCv.notify_one();
            continue;
        }
        m_workCv.wait(lock, [this] { return m_bClosing || IsItemFree(); });
    }
}

void CSearchThreadPool::EndRun(std::unique_lock<std::mutex>& lock) {
    // Nothing more is handed out; what is under way still writes its slot.
    m_bRunning = false;
    m_doneCv.wait(lock, [this] { return m_nBusy == 0; });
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

    int taken = 0;
    for (int item = 0; item < m_nCount; ++item) {
        if (!before(item)) break;
        const int slot = item % m_nSlots;
        lock.lock();
        Slot& s = m_slots[static_cast<size_t>(slot)];
        while (!(s.ready && s.item == item)) {
            if (EvaluateNext(lock, 0)) continue;
            m_doneCv.wait(lock);
        }
        if (s.error) {
            std::exception_ptr error = s.error;
            lock.unlock();
            std::rethrow_exception(error);
        }
        lock.unlock();
        // No thread writes this slot until the item is counted as taken.
        take(item, slot);
        lock.lock();
        s.ready = false;
        s.item = -1;
        m_nTaken = item + 1;
        const bool more = IsItemFree();
        lock.unlock();
        if (more) m_workCv.notify_all();
        ++taken;
    }
    return taken;
}
