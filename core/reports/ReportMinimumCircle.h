#pragma once
// The selected minimum circle of a result set for a pattern and state, as the safety-factor tables
// print it (the list of both slopes and the cover soil's table).
#include <string>

class CPrmResult;
class CRepMesh;
class CRepPoint;

struct CMinimumCircleTexts {
    double fs = 0.0;                    // rounded as the run says; undefined when there is none
    const CRepPoint* circle = nullptr;  // null when the set selected none
    bool sums = false;                  // its resisting or driving sum is defined
    std::wstring text[6];               // X, Y, R, Fs, resisting, driving (with a circle only)
};

CMinimumCircleTexts GetMinimumCircleTexts(const CPrmResult& r, const CRepMesh& mesh, int pattern, int state);
