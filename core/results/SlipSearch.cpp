#include "core/results/SlipSearch.h"

#include "core/geometry/NumericValues.h"

SlipStateResult::SlipStateResult()
    : w(UNDEF_VALUE), n(UNDEF_VALUE), r(UNDEF_VALUE), t(UNDEF_VALUE), tQuake(UNDEF_VALUE), fs(UNDEF_VALUE) {}

namespace {
class EmptySearch : public ISlipSearch {
public:
    void MakeRadiusData(CPrmResult&, int, int) override {}
    std::unique_ptr<ISlipLineDriver> CreateDriver(CPrmResult&, int, const CDPoint&, CCompoundLine*) override {
        return nullptr;
    }
};

EmptySearch g_emptySearch;
ISlipSearch* g_search = &g_emptySearch;
}  // namespace

ISlipSearch& GetSlipSearch() {
    return *g_search;
}

void SetSlipSearch(ISlipSearch* search) {
    g_search = search != nullptr ? search : &g_emptySearch;
}
