#pragma once
// The owning list of polylines and polygons, with the face builder that turns a reference line
// (a ground line or a frame) and the lines that cut it into closed counter-clockwise faces.
//
// Working marks: during face building the header integer of a piece counts the faces that use
// it, and a point flag of 1 marks a joint where lines meet.
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/geometry/CDPoly.h"

class CArchive;

class CDPolyArray {
public:
    CDPolyArray() = default;
    CDPolyArray(const CDPolyArray& other) { Copy(&other); }
    CDPolyArray& operator=(const CDPolyArray& other) {
        if (this != &other) Copy(&other);
        return *this;
    }
    CDPolyArray(CDPolyArray&&) noexcept = default;
    CDPolyArray& operator=(CDPolyArray&&) noexcept = default;
    ~CDPolyArray() = default;

    // ---- list operations ----
    void Init();
    // int32 count, then each polyline's record. Load appends to what the list already holds.
    void Store(CArchive& ar) const;
    void Load(CArchive& ar);
    void Copy(const CDPolyArray* source);
    void Copy(const CDPolyArray& source) { Copy(&source); }
    // Same count and equal points polyline by polyline; headers are not compared.
    bool IsSame(const CDPolyArray* other) const;
    bool IsSame(const CDPolyArray& other) const { return IsSame(&other); }

    int GetSize() const { return static_cast<int>(m_polys.size()); }
    // Raises CIndexError outside the list; null for a slot that SetSize added and nobody filled.
    CDPoly* GetAt(int i);
    const CDPoly* GetAt(int i) const;
    // The list takes ownership.
    void Add(CDPoly* poly);
    void Add(std::unique_ptr<CDPoly> poly);
    CDPoly* AddNew();
    // Appends a deep copy (header and points).
    CDPoly* AddNew(const CDPoly* source);
    // At 0 when negative, appended beyond the size.
    CDPoly* InsertAtNew(int i);
    // A new empty polyline in an existing slot (meant for slots that SetSize added).
    CDPoly* SetAtNew(int i);
    void RemoveAt(int i);
    // With false the polylines are not deleted: whoever holds them owns them from now on.
    void RemoveAll(bool deletePolys = true);
    // New slots are empty; dropped slots are deleted.
    void SetSize(int n);

    // ---- faces ----
    // Called on a list whose first polyline is the ground line: the faces between the ground,
    // the boundary lines and the base level (lowered to the lowest ground vertex when above
    // it). Dead ends and lines outside the section bound nothing; a closed boundary inside a
    // face is tied to its surroundings by vertical cuts, which split that face. Faces below
    // the minimum area are left out. Returns false, with the output empty, when the input gives
    // no sound set of faces (each simple, counter-clockwise, of at least the minimum area,
    // together filling the section without overlaps). The caller's lines are not changed.
    bool MakePolygonArrayReal(double level, const CDPolyArray* lines, CDPolyArray* out, double minArea);
    // Called on a list whose first polyline is a closed frame: the faces into which the cutting
    // lines divide it, every face of positive area kept; without cutting lines a copy of the
    // frame. The last argument is not used. Same result as above.
    bool MakePolygonArrayByEdge(const CDPolyArray* lines, CDPolyArray* out, double unused);

    // ---- steps of the face builder, also used on their own ----
    // Removes from the other lines every section that runs along the first one.
    void EraseSameSection();
    // Appends the line that closes the first polyline from below at the level (or lower).
    void AddBaseLine(double level);
    // Joins loose line ends onto lines less than 0.1 m away along the end segment.
    void StretchStartPoint();
    // Inserts and marks every crossing, touch and overlap between the lines and of each line
    // with itself; joints closer than 0.1 mm become one.
    void InsCrossPoint();
    // The pieces between joints, without repeats and dead ends.
    std::unique_ptr<CDPolyArray> MakeKukan();
    // Removes pieces with a loose end, repeatedly, until every end meets another piece.
    void DeleteBlindShape();
    // Header integers to 0; with a non-zero flag the first and the last polyline get 1.
    void InitFlag(int flag);
    // Traces the faces on both sides of every piece; faces below the minimum area are left out.
    std::unique_ptr<CDPolyArray> JointShapes(double minArea);
    // A chain of pieces around a face, each with the direction it is walked in (1 reversed).
    // It refers to pieces of the list and does not own them.
    using JoinChain = std::vector<std::pair<CDPoly*, int>>;
    // The chain around one face from the start piece; none when the walk fails.
    std::optional<JoinChain> ListupJoinShapes(CDPoly* start, int reversed);
    // The piece with the sharpest left turn at the end of the oriented copy of the current one;
    // a closed piece is a candidate in both directions.
    CDPoly* SearchNextShape(const CDPoly* current, const CDPoly* oriented, int& reversed);
    // Joins a chain into one closed ring.
    static std::unique_ptr<CDPoly> MakeJoinFromList(const JoinChain& chain, int reversed);
    bool IsExistSamePolygon(const CDPoly* poly) const;
    // Removes later polygons equal to an earlier one.
    void DeleteSamePoly();

private:
    std::unique_ptr<CDPolyArray> JointShapesImpl(double minArea, CDPolyArray* slivers);
    bool MakeFaces(bool withBase, double level, const CDPolyArray* lines, CDPolyArray* out, double minArea);

    std::vector<std::unique_ptr<CDPoly>> m_polys;
    // While faces are traced: the x of every piece end with the piece's index, sorted by x.
    std::vector<std::pair<double, int>> m_endIndex;
};
