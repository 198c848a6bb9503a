#pragma once
// The result grid of one search side: the centre points in the order the centre generation gave
// them, one CRepPointArray per centre with its circles, the node-to-centre map, the result lists
// of each pattern, the selected critical circles and the contours. Lists, selection, typical
// circles and contours refer into the mesh's own circles; whatever replaces or deletes the
// circles forgets them too.
#include <array>
#include <exception>
#include <memory>
#include <vector>

#include "core/geometry/CDPoly.h"
#include "core/results/CRepContour.h"
#include "core/results/CRepPointArray.h"
#include "core/results/CRepPointSerial.h"
#include "core/results/CResultSelect.h"
#include "core/stability/CRepGridInfo.h"

class CArchive;
class CResultShowKey;
class CSearchThreadPool;

class CRepMesh : public CResultSelect {
public:
    CDPoly centrePoints;
    CRepCenterArray centres;
    CRepPointSerial lists[CRepPoint::PATTERN_COUNT];
    CRepGridInfo grid;
    std::unique_ptr<CRepContourArray> contours[CRepPoint::PATTERN_COUNT][CRepPoint::STATE_COUNT];
    int contourSide = 0;
    const CResultShowKey* contourKey = nullptr;  // of the last contour build; not owned

    CRepMesh() { Init(); }
    CRepMesh(const CRepMesh&) = delete;
    CRepMesh& operator=(const CRepMesh&) = delete;

    // Empties the centres with their circles, and with them the lists, selection, grid and
    // contours that refer to them.
    void Init();
    void ClearResult() { Init(); }
    void RemoveAllContour();
    void RemoveContour(int p);

    // ---- contours ----
    // Rebuilds the lines or bands of both states of pattern p with the key's interval; none when
    // the interval is 0. The key is kept for the colours; side 0 pairs saddle crossings the
    // upstream way. The cells are cut on the pool's threads, else on threads of the call's own.
    void CreateContour(int p, int side, const CResultShowKey* key, CSearchThreadPool* pool = nullptr);
    // The pieces of pattern p and state s over every cell whose four corners have a typical
    // circle; paint 0 lines, else bands. out is emptied first.
    void ContourPrimitive(int p, int s, int paint, double step, CRepContourArray* out,
                          CSearchThreadPool* pool = nullptr) const;
    // The key's interval gets contours.
    static bool IsContourKey(const CResultShowKey* key);

    // The cutting of one pattern and state into pieces cell by cell, held apart from the mesh, so
    // that the cuts of several patterns, states and meshes share one run of the threads.
    struct ContourCut {
        const CRepMesh* mesh = nullptr;
        int p = 0;
        int s = 0;
        int paint = 0;
        double step = 0.0;
        // Every cell with a typical circle at each corner, its corners in corner order.
        std::vector<std::array<const CRepPoint*, 4>> cells;
        std::vector<CRepContourArray> pieces;    // each cell's, once cut
        std::vector<std::exception_ptr> errors;  // each cell's failure
    };
    // The cut of pattern p and state s with the key's paint and interval, as CreateContour makes
    // it: the key and side are kept for the pieces' colours and saddles. Nothing is cut yet.
    ContourCut PrepareContourCut(int p, int s, int side, const CResultShowKey* key);
    // Cuts the cells of every cut, a few at a time, in one run of the pool's threads (none given:
    // threads of the call's own where there are cells enough).
    static void CutContours(const std::vector<ContourCut*>& cuts, CSearchThreadPool* pool);
    // As CreateContour, with each state's pieces taken from a cut made beforehand; a state without
    // one gets an empty list.
    void CreateContourFrom(int p, int side, const CResultShowKey* key,
                           ContourCut* const cuts[CRepPoint::STATE_COUNT]);
    // The cut of pattern p and state s with the paint and interval given.
    ContourCut MakeCut(int p, int s, int paint, double step) const;
    // Every cell of pattern p and state s with a typical circle at each corner.
    std::vector<std::array<const CRepPoint*, 4>> ContourCells(int p, int s) const;
    // Moves the pieces of a cut into out in cell order.
    static void TakeCut(ContourCut& cut, CRepContourArray* out);
    // One cell with its four corner circles in corner order.
    void ContourGridPrim(int p, int s, int paint, double step, const CRepPoint* const corners[4],
                         CRepContourArray* out) const;
    void ContourGridPrimLine(int p, int s, double step, const CRepPoint* const corners[4],
                             CRepContourArray* out) const;
    void ContourGridPrimPaint(int p, int s, double step, const CRepPoint* const corners[4],
                              CRepContourArray* out) const;
    // Marching squares at one level: 0, 1 or 2 white pieces of two points.
    int ContourGridPrimOne(int p, int s, double level, const CRepPoint* const corners[4],
                           std::unique_ptr<CRepContour> pieces[2]) const;

    // Appends a centre at the point (x, y and flag).
    CRepPointArray* AddCenter(const CDPoint& centre);
    // Raises CIndexError for a centre, pattern or state outside.
    CRepPoint* GetTypicalPoint(int centre, int p, int s) const;
    // Some circle holds a resisting sum, driving sum or Fs.
    bool IsExistResult() const;
    // Set up by a run: at least one centre point.
    bool IsSetUp() const { return centrePoints.GetSize() > 0; }

    // The centre points, the centres, the grid. Load replaces all three, clearing the lists,
    // selection and contours; a damaged record changes nothing. Copy takes the same three.
    void Store(CArchive& ar, int version) const;
    void Load(CArchive& ar, int version);
    void Copy(const CRepMesh* other);
    bool IsSame(const CRepMesh*) const { return true; }
    bool IsValid() const { return true; }
    bool IsModify() const { return false; }
};
