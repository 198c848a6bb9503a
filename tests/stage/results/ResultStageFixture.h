#pragma once
// A document core whose active case is the reference case of the search, small enough for a run
// under the sanitizers, and a recorder of what the stages send to the main window.
#include <memory>
#include <tuple>
#include <vector>

#include "core/case/CCase.h"
#include "core/case/CManageCore.h"
#include "stage/results/ResultMessages.h"
#include "tests/core/results/SearchReferenceCase.h"

namespace result_stage {

struct SentMessages {
    std::vector<std::tuple<int, uintptr_t, intptr_t>> sent;
    ResultMessageSender Sender() {
        return [this](int m, uintptr_t w, intptr_t l) -> intptr_t {
            sent.emplace_back(m, w, l);
            return 0;
        };
    }
    int Count(int message) const {
        int n = 0;
        for (const auto& s : sent)
            n += std::get<0>(s) == message ? 1 : 0;
        return n;
    }
};

// The core's rounding rules and a reference case of centres x centres and radii per slope.
struct ReferenceDocument {
    CManageCore core;
    std::unique_ptr<CCase> theCase;
    explicit ReferenceDocument(int centres = 3, int radii = 3) {
        core.InitCore();
        theCase = MakeSearchReferenceCase(centres, radii);
    }
};

}  // namespace result_stage
