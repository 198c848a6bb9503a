#pragma once
// Inline superscripts and subscripts of static texts: "5×10{^-11}", "D{_g}". The text splits
// into runs; script runs are drawn in a font of 4/5 the height, raised or lowered.
#include <string>
#include <vector>

struct MarkupRun {
    enum Kind { Normal = 0, Superscript = 1, Subscript = 2 };
    Kind kind = Normal;
    std::wstring text;
};

// Runs from left to right; a missing "}" extends a script to the end; runs do not nest.
std::vector<MarkupRun> SplitMarkupRuns(const std::wstring& text);

struct MarkupPlace {
    int x = 0;  // left of the run
    int y = 0;  // top of the run
    int width = 0;
};

// Places the runs in the area (left, top, width, height). extents are each run's width and
// height in the control's normal font. hAlign 0 left, 1 centre, 2 right; vCentre centres the
// line vertically.
std::vector<MarkupPlace> LayoutMarkupRuns(const std::vector<MarkupRun>& runs,
                                          const std::vector<std::pair<int, int>>& extents, int left, int top,
                                          int width, int height, int hAlign, bool vCentre);
