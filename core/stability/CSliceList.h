#pragma once
// The slices of one slip line for one water-level pattern and one state: the altitude columns
// they were cut from, the slices left to right, the total row, the safety factor and the runs
// of slices with equal strength. The lists keep their storage when they are cut again.
#include <span>
#include <vector>

#include "core/base/NumericValues.h"
#include "core/geometry/CCompoundLine.h"
#include "core/stability/CSlice.h"
#include "core/stability/CSliceHeight.h"
#include "core/stability/CSliceRange.h"
#include "core/stability/CSliceSection.h"
#include "core/stability/CSliceValues.h"
#include "core/stability/ReusableList.h"

class CDPoly;
class CDanmenTikei;
class CReg;
class CViewInfo;

class CSliceList {
public:
    int m_nDirection = 1;  // 1: the mass slides towards smaller x
    int m_nStandard = 0;
    int m_nPattern = 0;
    int m_nState = 0;                     // 0 normal, 1 earthquake
    int m_nSide = 0;                      // 0 upstream, 1 downstream
    const CDPoly* m_pSoakLine = nullptr;  // the pattern's seepage line in the snapshot
    double m_dDiveLevel = UNDEF_VALUE;    // lowered water level of a rapid drawdown
    bool m_bOverHang = false;             // the seepage line overhangs
    double m_dOverlapLo = UNDEF_VALUE;    // x range where the overhanging seepage line overlaps itself
    double m_dOverlapHi = UNDEF_VALUE;
    const CCompoundLine* m_pSlipLine = nullptr;
    CSlice m_Total;
    double m_dFs = UNDEF_VALUE;
    // No resisting and driving totals and no Fs: a slice base in no block, or an input that
    // is missing or not a finite number.
    bool m_bFailed = false;
    CSliceHeightInfo m_Altitude;        // at every slice boundary
    CSliceHeightInfo m_AltitudeMiddle;  // at the middle of every slice
    CSliceRangeInfo m_Ranges;
    // The look-ups of the section for this pattern: a search's shared ones, or the list's own.
    const CSliceSection& GetSection() const { return *m_pSection; }
    // Shares look-ups prepared for the pattern (they must outlive the list's use), or with null
    // prepares the list's own.
    void SetSection(const CSliceSection* shared, const CDanmenTikei& terrain, int displayMode);
    // The list's work arrays of the block look-up.
    CSliceSection::Scratch& BlockScratch() const { return m_BlockScratch; }

    CSliceList() { Init(); }
    CSliceList(const CSliceList&) = delete;
    CSliceList& operator=(const CSliceList&) = delete;

    void Init();

    void AddSlice(const CSlice* slice);
    // A fresh slice at the end.
    CSlice* AddNewSlice() { return &m_Slices.Append(); }
    void RemoveLastSlice() { m_Slices.RemoveLast(); }
    void ClearSlices() { m_Slices.Clear(); }
    // Raises CIndexError outside the list.
    CSlice* GetSlice(int i) { return &m_Slices.At(i); }
    const CSlice* GetSlice(int i) const { return &m_Slices.At(i); }
    int GetSliceSize() const { return m_Slices.GetSize(); }
    int GetSliceDetailSize() const;

    void AddAltitude(const CSliceHeight* column) { m_Altitude.Add(column); }
    void AddAltitudeMiddle(const CSliceHeight* column) { m_AltitudeMiddle.Add(column); }
    CSliceHeight* GetAltitude(int i) { return m_Altitude.GetAt(i); }
    CSliceHeight* GetAltitudeMiddle(int i) { return m_AltitudeMiddle.GetAt(i); }
    // The boundary column within 1e-13 of x, or null.
    CSliceHeight* GetAltitudeFromPos(double x);

    // The slice boundaries, and with settings the slice numbers above the ground.
    void DrawSliceLine(CViewInfo* view, CReg* reg) const;

    bool IsLoadExist() const;
    bool IsFailed() const { return m_bFailed; }
    double GetFs() const { return m_dFs; }
    // The total row of the slices (or of the values) and Fs.
    void CalcTotalSlice();
    // W, N, S, T and Te of the slices summed in order, each where it is defined, from 0.
    struct ForceTotals {
        double m_dW = 0.0, m_dN = 0.0, m_dS = 0.0, m_dT = 0.0, m_dTe = 0.0;
        template <class S>
        void Add(const S& slice) {
            AddSliceForces(*this, slice);
        }
    };
    // The total row of a values-only list from its forces summed by the caller, and Fs: what
    // CalcTotalSlice gives for the values.
    void SetTotalForces(const ForceTotals& totals);

    // Work lists of the cutting, kept between lists.
    std::vector<double> m_Work;
    std::vector<double> m_Work2;
    std::vector<double> m_Work3;
    CSliceHeight m_EdgeColumn[2];  // edge columns rebuilt beside a boundary
    // The slip-line piece under each slice as the slices were made, for the weights after them.
    struct SlicePiece {
        // Made in place by the cut; a constructor rather than an aggregate, since not every
        // compiler builds an aggregate from parentheses.
        SlicePiece(double left, double right, const CLinePiece& p) : xl(left), xr(right), piece(p) {}

        double xl, xr;
        CLinePiece piece;
        // Found by the first state that needed them, for the other state of the cut: the block
        // under the base (BASE_UNKNOWN before), and the slip-line angle at the centroid's x.
        int baseBlock = BASE_UNKNOWN;
        double angleX = UNDEF_VALUE;
        double angle = UNDEF_VALUE;
        // The slip line at the middle of the slice and whether it is an arc there, as the slices
        // were made (midKnown false: found again where needed).
        // The sine and cosine of the slice's angle trigAlpha (degrees), for the other state.
        bool trigKnown = false;
        double trigAlpha = UNDEF_VALUE;
        double sinA = UNDEF_VALUE;
        double cosA = UNDEF_VALUE;
        bool midKnown = false;
        bool midArc = false;
        double midY = UNDEF_VALUE;
        // The middle column's blocks at the slip surface and just above it (see CSliceHeight),
        // where the column stands at the middle of the slice; BASE_UNKNOWN else.
        int midBase[2] = {BASE_UNKNOWN, BASE_UNKNOWN};
        // The last state to weigh the slice gave every row the unit weights, and so the weights,
        // that the state before had given it.
        bool sameWeights = false;
    };
    static constexpr int BASE_UNKNOWN = CSliceHeight::BASE_UNKNOWN;
    std::vector<SlicePiece> m_Pieces;
    // The piece of slice index when it was made at xl..xr; null else. From the pieces taken
    // once (Pieces) for a loop over the slices.
    std::span<SlicePiece> Pieces() { return {m_Pieces.data(), m_Pieces.size()}; }
    static SlicePiece* PieceOf(std::span<SlicePiece> pieces, int index, double xl, double xr) {
        if (index < 0 || static_cast<size_t>(index) >= pieces.size()) return nullptr;
        SlicePiece& made = pieces[static_cast<size_t>(index)];
        return made.xl == xl && made.xr == xr ? &made : nullptr;
    }

    // What the list was cut from, so that the other state of the same cut can take it over.
    struct CutKey {
        unsigned round = 0;  // the driver's count of the slip lines it was given
        const void* data = nullptr;
        const CCompoundLine* slip = nullptr;
        int side = 0;
        double centreX = UNDEF_VALUE, centreY = UNDEF_VALUE;
        bool operator==(const CutKey&) const = default;
    };
    CutKey m_CutKey;
    // The columns, overhang and sliding direction of another list of the same cut;
    // the slices are left as they are.
    void TakeCut(const CSliceList& other);

    // The slices as the calculator made them from the columns, before any state's weights, kept
    // when the other state of the cut will take them over (set by the driver).
    bool m_bKeepMade = false;
    const CSliceList* m_pCutTwin = nullptr;  // the list whose cut this one took over
    void KeepMadeSlices();
    // Takes the twin's made slices and arc pieces when they were made from this very cut. The
    // made slices serve one other state: they are handed over, not copied, and are gone after.
    bool TakeMadeSlices();

    // Only the totals W, N, S, T and Te and Fs of the list are read (a search): the rows carry no
    // names, the list no runs of equal strength and no other totals (set by the driver).
    bool m_bValuesOnly = false;
    // The slices were made from the list's own columns and slip line by its calculation.
    bool m_bSlicesOfCut = false;
    // The slices were handed over by the other state of the cut after its calculation: their
    // geometry, row areas and row centroids are this state's too (see TakeOverCut).
    bool m_bSlicesHanded = false;
    // Takes over the other state's columns and, when they were made from them, its calculated
    // slices, by exchanging storage: nothing is copied, and the other list is left without its
    // columns and slices (its totals and Fs stay).
    void TakeOverCut(CSliceList& other);

    // The slices of a list read for its values alone, in place of the records (m_bValuesOnly).
    CSliceValues m_Values;
    // The records or the values, for a calculation that fills either.
    SliceRecordsView Records() { return SliceRecordsView(m_Slices); }
    SliceValuesView Values() { return SliceValuesView(m_Values); }

private:
    // Fs of the total row, which may be left undefined or marked failed.
    void CalcFsOfTotal();
    ReusableList<CSlice> m_Slices;
    mutable ReusableList<CSlice> m_MadeSlices;
    mutable CutKey m_MadeKey;
    CSliceSection m_Section;
    const CSliceSection* m_pSection = &m_Section;
    mutable CSliceSection::Scratch m_BlockScratch;
};
