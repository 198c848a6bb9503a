#pragma once
// A soil block: one closed soil polygon of the section with the constants of the stratum or
// zone that fills it, and the owning list of blocks that the slice method looks soils up in.
#include <memory>
#include <string>
#include <vector>

#include "core/geometry/CDPoint.h"
#include "core/geometry/CDPoly.h"
#include "core/geometry/CDPolyArray.h"
#include "core/model/CStratumProp.h"

class CArchive;

class CSpBlock {
public:
    CDPoly m_outline;      // closed polygon of the block
    CDPoint m_innerPoint;  // label position and reference of the point test; undefined until computed
    CDPolyArray m_holes;   // areas inside these rings lie outside the block
    CStratumProp m_prop;
    // Work fields of the strata polygon builder: never stored or copied.
    int m_matched = 0;
    int m_matchOrder = 0;
    int m_containOrder = 0;

    CSpBlock() { Init(); }
    // Deep copies as Copy makes them: the work fields start at 0.
    CSpBlock(const CSpBlock& other) : CSpBlock() { Copy(&other); }
    CSpBlock& operator=(const CSpBlock& other) {
        Copy(&other);
        return *this;
    }

    void Init();
    void Store(CArchive& ar, int version) const;
    void Load(CArchive& ar, int version);
    void Copy(const CSpBlock* other);
    bool IsSame(const CSpBlock* other) const;

    CDPoint GetInnerPoint() const { return m_innerPoint; }
    // Computes, stores and returns the inner point: the middle of the lowest stretch of a
    // slightly slanted vertical line through the middle of the block.
    CDPoint CalcInnerPoint();
    // Points on an edge count as inside. Computes the inner point when it is still undefined.
    bool IsInside(const CDPoint& p);
    // Every crossing of the segment a-b with the edges of the outline and the holes, edges
    // wrapping from the last vertex to the first. A tolerance of 0 means 1e-9.
    void GetCrossPointPolygon(const CDPoint& a, const CDPoint& b, CDPoly& result, double tolerance) const;

private:
    bool IsOnEdge(const CDPoint& p) const;
    bool IsInBoundingBox(const CDPoint& p) const;
};

class CSpBlockArray {
public:
    CSpBlockArray() = default;
    CSpBlockArray(const CSpBlockArray& other) { Copy(&other); }
    CSpBlockArray& operator=(const CSpBlockArray& other) {
        Copy(&other);
        return *this;
    }
    CSpBlockArray(CSpBlockArray&&) noexcept = default;
    CSpBlockArray& operator=(CSpBlockArray&&) noexcept = default;
    ~CSpBlockArray() { Init(); }

    void Init() { m_blocks.clear(); }
    int GetSize() const { return static_cast<int>(m_blocks.size()); }
    // Raises CIndexError outside the list.
    CSpBlock* GetAt(int i);
    const CSpBlock* GetAt(int i) const;

    void Store(CArchive& ar, int version) const;
    // Appends what it reads; callers load into an empty list.
    void Load(CArchive& ar, int version);
    void Copy(const CSpBlockArray* other);
    bool IsSame(const CSpBlockArray* other) const;
    // Every block has an identifier, both unit weights, the effective strength and kh.
    bool IsValid() const;

    // Appends a copy of the block and returns the copy.
    CSpBlock* AddBlock(const CSpBlock* block);
    // The first block with this identifier (case-sensitive), or null.
    CSpBlock* GetBlock(const std::wstring& id);
    const CSpBlock* GetBlock(const std::wstring& id) const;
    // The first block in search order that holds the point; null for an undefined point.
    CSpBlock* GetBlock(const CDPoint& p);
    const CSpBlock* GetBlock(const CDPoint& p) const;
    // The index of the first block in search order that holds the point, or -1.
    int IsInslide(const CDPoint& p) const;
    // The index to select next; -1 when the list became empty.
    int DeleteBlock(int index);
    bool IsExistSameID(const std::wstring& id) const;
    bool IsExistStraName(const std::wstring& name) const;
    int IsExistSamePolygon(const CSpBlock* block) const;
    // Block i gets the identifier prefix + "%06d" of i.
    void RenameStratumUniqueID(const std::wstring& prefix);
    void GetRangePoint(CDPoint& left, CDPoint& right, CDPoint& top, CDPoint& bottom) const;
    // Crossings of the polyline with every block outline other than itself, by ascending x.
    void GetCrossPointAry(const CDPoly* poly, CDPoly& result) const;
    void SetVertexRound(double pitch);
    void SetStratumKh(double kh);

private:
    // Improvement areas come after the strata and win where they overlap them.
    bool IsSearchFromLast() const;

    std::vector<std::unique_ptr<CSpBlock>> m_blocks;
};
