#pragma once
// The water-level patterns a report prints: the design standard of the results, the number of
// its patterns and which of them is the liquefaction case.
class CCase;

struct CPrintedPatterns {
    int standard;
    int count;
    int liquid;
};

CPrintedPatterns GetPrintedPatterns(const CCase& c);
