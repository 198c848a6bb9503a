#pragma once
// The map from the nodes of the rectangular grid of slip-circle centres to the centres of a side:
// the node in column c and row r sits at c + r × nx and holds the index of its centre, or -1
// when it lies outside the centre area.
#include <vector>

class CArchive;

class CRepGridInfo {
public:
    int nx = 0;
    int ny = 0;
    std::vector<int> ids;

    CRepGridInfo() = default;

    void Init();
    // No ids unless both sizes are positive.
    void SetSize(int columns, int rows);
    // A position outside the ids raises CIndexError.
    void SetID(int c, int r, int id);
    int GetID(int c, int r) const;

    // nx, ny, the count m = nx × ny, the m ids. Load refuses a count that does not match the
    // sizes or the bytes left with the archive error and changes nothing.
    void Store(CArchive& ar, int version) const;
    void Load(CArchive& ar, int version);
    void Copy(const CRepGridInfo* other);
    bool IsSame(const CRepGridInfo*) const { return true; }
    bool IsValid() const { return true; }
    bool IsModify() const { return false; }

private:
    int Position(int c, int r) const;
};
