#pragma once
// Scopes of a search run that end also when the run is left by an exception.
#include <optional>

#include "core/results/CPrmResult.h"
#include "core/results/SearchThreadPool.h"

// Sets a flag for the lifetime of a scope.
class FlagScope {
public:
    explicit FlagScope(bool& flag) : m_flag(flag) { m_flag = true; }
    ~FlagScope() { m_flag = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
};

// The shared section look-ups of every pattern for the lifetime of a scope.
class SliceSectionScope {
public:
    explicit SliceSectionScope(CPrmResult& result) : m_result(result) { m_result.PrepareSliceSections(); }
    ~SliceSectionScope() { m_result.ReleaseSliceSections(); }
    SliceSectionScope(const SliceSectionScope&) = delete;
    SliceSectionScope& operator=(const SliceSectionScope&) = delete;

private:
    CPrmResult& m_result;
};

// Threads for a stage of a run for the lifetime of a scope: the run's own where it lends them,
// else threads leased for the scope; none for a count below 2.
class PoolLoan {
public:
    PoolLoan(CPrmResult& result, int threads) : m_result(result) {
        if (threads < 2) return;
        m_pool = result.LendRunPool(threads);
        m_bLent = m_pool != nullptr;
        if (!m_bLent) m_pool = m_own.emplace(threads).Get();
    }
    ~PoolLoan() {
        if (m_bLent) m_result.ReturnRunPool(m_pool);
    }
    PoolLoan(const PoolLoan&) = delete;
    PoolLoan& operator=(const PoolLoan&) = delete;

    CSearchThreadPool* Get() const { return m_pool; }

private:
    CPrmResult& m_result;
    CSearchThreadPool* m_pool = nullptr;
    bool m_bLent = false;
    std::optional<SearchThreadLease> m_own;
};
