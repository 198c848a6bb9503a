// Safety-factor contours of the results of a case.
#include <string>
#include <vector>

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
    // Every pattern, slope and state is cut in one run of the threads, then the contours are made
    // pattern by pattern from the pieces. The check inside the cover soil gets no contours.
    constexpr int kSets[] = {SET_UPPER, SET_LOWER};
    std::vector<CRepMesh::ContourCut> cuts;
    const bool cutting = CRepMesh::IsContourKey(&m_ShowKey);
    for (int p = 0; p < n && p < CRepPoint::PATTERN_COUNT && cutting; ++p) {
        for (int set : kSets) {
            if (!m_Mesh[set].IsSetUp()) continue;
            for (int s = 0; s < CRepPoint::STATE_COUNT; ++s)
                cuts.push_back(m_Mesh[set].PrepareContourCut(p, s, set, &m_ShowKey));
        }
    }
    std::vector<CRepMesh::ContourCut*> all;
    for (CRepMesh::ContourCut& cut : cuts)
        all.push_back(&cut);
    CRepMesh::CutContours(all, pool);

    size_t next = 0;
    for (int p = 0; p < n; ++p) {
        const std::wstring pattern = GetWaterCaseName(m_Reference.m_nStandard, p);
        GetQuorHost().SetProgressText(ShortCaseName(m_Jobsite.m_strCase) + L" | 等値線 " + pattern);
        if (m_pProgress != nullptr) {
            m_pProgress->title = L"等値線 " + pattern;
            m_pProgress->UpdateProgress();
        }
        for (int set : kSets) {
            if (!m_Mesh[set].IsSetUp()) continue;
            CRepMesh::ContourCut* made[CRepPoint::STATE_COUNT] = {};
            for (int s = 0; s < CRepPoint::STATE_COUNT && next < cuts.size(); ++s) {
                if (cuts[next].p != p || cuts[next].mesh != &m_Mesh[set]) break;
                made[s] = &cuts[next++];
            }
            m_Mesh[set].CreateContourFrom(p, set, &m_ShowKey, made);
        }
    }
}

void CPrmResult::CreateContour(int p, CSearchThreadPool* pool) {
    // The check inside the cover soil gets no contours.
    if (m_Mesh[SET_UPPER].IsSetUp()) m_Mesh[SET_UPPER].CreateContour(p, 0, &m_ShowKey, pool);
    if (m_Mesh[SET_LOWER].IsSetUp()) m_Mesh[SET_LOWER].CreateContour(p, 1, &m_ShowKey, pool);
}
