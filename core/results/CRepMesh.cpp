/*
 * Clears, loads and copies a result grid, finds typical circles and tests for results. Load reads
 * the points, centres and grid into locals and calls Init only afterwards, so a read that throws
 * leaves the mesh as it was. Init empties the lists and selection before deleting the circles they
 * refer to.
 */
#include "core/results/CRepMesh.h"

#include "platform/Archive.h"
#include "platform/IndexError.h"

void CRepMesh::Init() {
    // The lists and marks go first: they point into the circles deleted below.
    for (CRepPointSerial& list : lists)
        list.RemoveAll();
    InitSelect();
    RemoveAllContour();
    centrePoints.Init();
    centres.Init();
    grid.Init();
}

void CRepMesh::RemoveAllContour() {
    for (int p = 0; p < CRepPoint::PATTERN_COUNT; ++p)
        RemoveContour(p);
}

void CRepMesh::RemoveContour(int p) {
    // An out-of-range pattern is ignored; otherwise both states' contour lists of p are dropped.
    if (p < 0 || p >= CRepPoint::PATTERN_COUNT) return;
    contours[p][0].reset();
    contours[p][1].reset();
}

CRepPointArray* CRepMesh::AddCenter(const CDPoint& centre) {
    auto c = std::make_unique<CRepPointArray>();
    c->centre = centre;
    return centres.Add(std::move(c));
}

CRepPoint* CRepMesh::GetTypicalPoint(int centre, int p, int s) const {
    // The centre index is checked by GetAt, which raises CIndexError as well.
    if (p < 0 || p >= CRepPoint::PATTERN_COUNT || s < 0 || s >= CRepPoint::STATE_COUNT)
        throw CIndexError("pattern or state out of range");
    return centres.GetAt(centre)->typical[p][s];
}

bool CRepMesh::IsExistResult() const {
    for (int c = 0; c < centres.GetSize(); ++c) {
        const CRepPointArray* centre = centres.GetAt(c);
        for (int i = 0; i < centre->GetSize(); ++i) {
            const CRepPoint* point = centre->GetAt(i);
            for (int p = 0; p < CRepPoint::PATTERN_COUNT; ++p) {
                // Returns at the first circle with any non-empty pattern, so the rest are not
                // scanned.
                if (!point->IsEmpty(p)) return true;
            }
        }
    }
    return false;
}

void CRepMesh::Store(CArchive& ar, int version) const {
    centrePoints.Store(ar);
    centres.Store(ar, version);
    grid.Store(ar, version);
}

void CRepMesh::Load(CArchive& ar, int version) {
    CDPoly points;
    CRepCenterArray loaded;
    CRepGridInfo map;
    points.Load(ar);
    loaded.Load(ar, version);
    map.Load(ar, version);
    Init();
    centrePoints = std::move(points);
    centres = std::move(loaded);
    grid = std::move(map);
}

void CRepMesh::Copy(const CRepMesh* other) {
    if (other == nullptr || other == this) return;
    CRepCenterArray copied;
    copied.Copy(&other->centres);
    // The centres are copied before Init, so a failure while copying them leaves this mesh
    // unchanged.
    Init();
    centrePoints.Copy(&other->centrePoints, true);
    centres = std::move(copied);
    grid.Copy(&other->grid);
}
