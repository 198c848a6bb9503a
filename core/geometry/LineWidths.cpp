/*
 * Scales a line-width setting by the view's output kind; for example setting 3 gives 69 in the
 * preview and 40 on paper.
 */
#include "core/geometry/LineWidths.h"

#include "core/geometry/CViewInfo.h"

int GetSettingLineWidth(const CViewInfo* view, int setting) {
    if (view == nullptr || setting < 2) return 1;
    if (view->IsPreview()) return 23 * setting;
    if (view->IsPrint()) return 20 * setting - 20;
    if (view->IsWord()) return setting;
    return 35 * setting;
}
