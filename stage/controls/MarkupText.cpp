/*
 * Splits a text marked with {^…} and {_…} into runs, then places those runs on one line from each
 * run's measured size. The caller measures the runs between the two calls and passes the extents
 * in the same order. The layout narrows script runs and moves them vertically from the line's top.
 */
#include "stage/controls/MarkupText.h"

std::vector<MarkupRun> SplitMarkupRuns(const std::wstring& text) {
    std::vector<MarkupRun> runs;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t sup = text.find(L"{^", pos);
        const size_t sub = text.find(L"{_", pos);
        // Whichever marker comes first wins. npos is the largest size_t, so a missing marker loses
        // unless both are missing.
        const size_t open = sup < sub ? sup : sub;
        if (open == std::wstring::npos) {
            runs.push_back({MarkupRun::Normal, text.substr(pos)});
            break;
        }
        if (open > pos) runs.push_back({MarkupRun::Normal, text.substr(pos, open - pos)});
        const MarkupRun::Kind kind = open == sup ? MarkupRun::Superscript : MarkupRun::Subscript;
        // The search starts after the marker, so "{^}" gives an empty script run, and "D{_g}"
        // gives Normal "D" then Subscript "g".
        const size_t close = text.find(L'}', open + 2);
        if (close == std::wstring::npos) {
            runs.push_back({kind, text.substr(open + 2)});
            break;
        }
        runs.push_back({kind, text.substr(open + 2, close - open - 2)});
        pos = close + 1;
    }
    return runs;
}

std::vector<MarkupPlace> LayoutMarkupRuns(const std::vector<MarkupRun>& runs,
                                          const std::vector<std::pair<int, int>>& extents, int left, int top,
                                          int width, int height, int hAlign, bool vCentre) {
    std::vector<MarkupPlace> places(runs.size());
    int total = 0;
    int lineHeight = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        const int w = extents[i].first;
        // A script run's width is 4w/5+1, e.g. 20 pixels gives 17.
        places[i].width = runs[i].kind == MarkupRun::Normal ? w : (4 * w) / 5 + 1;
        // The line height is that of the last normal run; with no normal run it stays 0, and
        // script runs are then not shifted.
        if (runs[i].kind == MarkupRun::Normal) lineHeight = extents[i].second;
        total += places[i].width;
    }
    int x = left;
    // Any hAlign other than 1 or 2 aligns left. A total wider than the area starts to the left of
    // left.
    if (hAlign == 1)
        x = left + (width - total) / 2;
    else if (hAlign == 2)
        x = left + width - total;
    // Centring starts one pixel higher, e.g. height 20 with a line of 14 gives top+2.
    const int y = vCentre ? top - 1 + (height - lineHeight) / 2 : top;
    for (size_t i = 0; i < runs.size(); ++i) {
        places[i].x = x;
        // Superscripts rise by a fifth of the line height and subscripts drop by a third, e.g. a
        // line of 15 gives -3 and +5.
        if (runs[i].kind == MarkupRun::Superscript)
            places[i].y = y - lineHeight / 5;
        else if (runs[i].kind == MarkupRun::Subscript)
            places[i].y = y + lineHeight / 3;
        else
            places[i].y = y;
        x += places[i].width;
    }
    return places;
}
