#pragma once
// The toes and the crest of a body's section, read off its ground line: what the sample documents
// and the search's reference case place their water levels and circles by.
#include "core/geometry/CDPoint.h"
#include "core/geometry/CDPoly.h"

struct SectionFrame {
    CDPoint upToe, downToe;
    double crestLeft = 0.0, crestRight = 0.0, crestY = 0.0;
};

// For a ground line that runs from the upstream side: a toe is the last vertex, coming in from an
// end, that still lies within 0.1 of that end's height; the crest is the highest level, from its
// leftmost to its rightmost vertex.
SectionFrame ReadSectionFrame(const CDPoly& ground);
