// Safety-factor contours of the results of a case.
#include <optional>
#include <string>

#include "core/base/HostInterface.h"
#include "core/base/TextHelpers.h"
#include "core/results/CPrmResult.h"
#include "core/results/CProgressInfo.h"
#include "core/results/SearchThreadPool.h"
#include "core/results/SlipSearch.h"

namespace {
// Long case names keep their start and end in the status bar.
std::wstring ShortCaseName(const std::wstring& name) {
    if (name.size() < 29) return name;
    return name.substr(0, 14) + L".." + name.substr(name.size() - 14);
}
}  // namespace

void CPrmResult::CreateAllContour(CSearchThreadPool* pool) {
    const int n = GetPatternCount();
    // One set of threads for every pattern, slope and state, not one for each.
    std::optional<CSearchThreadPool> own;
    const int threads = CSearchThreadPool::ResolveThreadCount(GetSearchThreadCount());
    if (pool == nullptr && n > 0 && threads > 1 &&
        (m_Mesh[SET_UPPER].IsSetUp() || m_Mesh[SET_LOWER].IsSetUp()))
        pool = &own.emplace(threads);
    for (int p = 0; p < n; ++p) {
        const std::wstring pattern = GetWaterCaseName(m_Reference.m_nStandard, p);
        GetQuorHost().SetProgressText(ShortCaseName(m_Jobsite.m_strCase) + L" | 等値線 " + pattern);
        if (m_pProgress != nullptr) {
            m_pProgress->title = L"等値線 " + pattern;
            m_pProgress->UpdateProgress();
        }
        CreateContour(p, pool);
    }
}

void CPrmResult::CreateContour(int p, CSearchThreadPool* pool) {
    // The check inside the cover soil gets no contours.
    if (m_Mesh[SET_UPPER].IsSetUp()) m_Mesh[SET_UPPER].CreateContour(p, 0, &m_ShowKey, pool);
    if (m_Mesh[SET_LOWER].IsSetUp()) m_Mesh[SET_LOWER].CreateContour(p, 1, &m_ShowKey, pool);
}
