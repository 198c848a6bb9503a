/*
 * Copies title and detail into any bound text controls, sets the bar from done of total, repaints
 * only after a text changed, then lets waiting window events run.
 */
#include "core/results/CProgressInfo.h"

#include "core/base/TextHelpers.h"

int CProgressInfo::BarPosition(int low, int high, int done, int total) {
    if (total <= 0) return low;
    const long long span = static_cast<long long>(high) - low;
    // Example: range 0..100 with done 3 of 8 gives 300 / 8 = 37, plus low 0; a total of zero or
    // less returns low instead.
    return static_cast<int>(span * done / total + low);
}

void CProgressInfo::UpdateProgress() {
    bool changed = false;
    if (titleControl != nullptr && titleControl->GetText() != title) {
        titleControl->SetText(title);
        changed = true;
    }
    if (detailControl != nullptr && detailControl->GetText() != detail) {
        detailControl->SetText(detail);
        changed = true;
    }
    if (total > 0 && bar != nullptr) {
        int low = 0;
        int high = 0;
        bar->GetRange(low, high);
        bar->SetPos(BarPosition(low, high, done, total));
    }
    if (detailControl != nullptr && changed) detailControl->InvalidateParent();
    PumpWaitingMessages();
}
