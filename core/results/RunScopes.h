#pragma once
// Scopes of a search run that end also when the run is left by an exception.
#include "core/results/CPrmResult.h"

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
