#pragma once
// The least normal and earthquake safety factors of one result set and pattern, with the circles
// that give them. The circles belong to the result grid.
class CRepPoint;

class CResultInfo {
public:
    double minFsNormal;
    double minFsQuake;
    CRepPoint* pointNormal;  // not owned
    CRepPoint* pointQuake;   // not owned

    CResultInfo() { Init(); }
    // Both values undefined, both circles null.
    void Init();
};
