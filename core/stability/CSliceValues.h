#pragma once
// The slices of a list as a search evaluates them: plain numbers per slice and per row, only
// those its totals W, N, S, T, Te and Fs depend on, in arrays that keep their storage from one
// circle to the next. The views let one calculation fill either these or the full records, and
// the sums over rows are written once for both.
#include <cmath>
#include <span>
#include <utility>
#include <vector>

#include "core/base/NumericValues.h"
#include "core/geometry/CDPoint.h"
#include "core/stability/CSlice.h"
#include "core/stability/CSliceLiquid.h"

class CSpBlock;

// A stratum row: the members of CSliceDetail that the totals read, under the same names.
struct CRowValue {
    CDPoint m_Center;
    double m_dTopLeft = 0.0;
    double m_dTopRight = 0.0;
    double m_dBottomLeft = 0.0;
    double m_dBottomRight = 0.0;
    double m_dH1 = 0.0;
    double m_dH2 = 0.0;
    double m_dA = 0.0;
    double m_dW = 0.0;
    double m_dWDash = 0.0;
    double m_dWe = 0.0;
    double m_dU = 0.0;
    double m_dSigmaV = 0.0;
    double m_dSigmaVDash = 0.0;
    double m_dThickness = 0.0;
    int m_nUnderWater = 0;
    int m_nUnderDive = 0;
    int m_nArc = 0;
    const CSpBlock* m_pBlock = nullptr;  // found when the row is cut, by index or else by key
    int m_nBlock = -1;                   // m_pBlock's index in the blocks; -1 when found by key
    // Where W and W' were formed from the unit weights of a block with an index, the index times
    // the kinds of row plus the kind; -1 else. Unit weights are a function of the two.
    int m_nGammaKey = -1;
    bool m_bAreaPlain = false;  // A is its rounding's plain value: a finite number
    CSliceLiquid m_Liquid;      // written where it is read (excess pore pressure)

    // As CSliceDetail::Init leaves them, the numbers that a cut and its first weighing do not
    // write to every row (the heights, block, water marks, area, W, W' and centroid they always
    // write), and no unit weights to keep.
    void ResetUnwritten() {
        m_dWe = m_dU = 0.0;
        m_nArc = 0;
        m_nGammaKey = -1;
        m_dSigmaV = m_dSigmaVDash = m_dThickness = 0.0;
    }
    double GetAltitude(double xLeft, double xRight, double x, bool top) const {
        return CSliceDetail::EdgeAltitude(top ? m_dTopLeft : m_dBottomLeft,
                                          top ? m_dTopRight : m_dBottomRight, xLeft, xRight, x);
    }
};

// A slice: the members of CSlice that the totals read, under the same names.
struct CSliceValue {
    struct Position {
        double m_dLeftX, m_dRightX, m_dSlipLeft, m_dSlipRight;
    };
    // The overburden sums are left out: the forces do not read them.
    struct Sums {
        double m_dA, m_dW, m_dWDash, m_dWe, m_dU;
    };
    double m_dW, m_dWDash, m_dWe, m_dU, m_dN, m_dNe, m_dS, m_dT, m_dTe;
    double m_dC, m_dPhi, m_dL, m_dB, m_dA;
    CDPoint m_Center;
    Position m_Position;
    double m_dDeltaU, m_dAlpha;
    Sums m_DetailTotal;
    double m_dQhTotal, m_dQvTotal, m_dQNTotal, m_dQTTotal;
    double m_dSurcharge;
    int m_nFirstRow = 0;
    int m_nRows = 0;

    // As CSlice::Init leaves them.
    void Reset(int firstRow) {
        m_dW = m_dWDash = m_dWe = m_dU = m_dN = m_dNe = m_dS = m_dT = m_dTe = UNDEF_VALUE;
        m_dC = m_dPhi = m_dL = m_dB = m_dA = UNDEF_VALUE;
        m_Center.Init();
        m_Position = Position{UNDEF_VALUE, UNDEF_VALUE, UNDEF_VALUE, UNDEF_VALUE};
        m_dDeltaU = m_dAlpha = UNDEF_VALUE;
        m_DetailTotal = Sums{0.0, 0.0, 0.0, 0.0, 0.0};
        m_dQhTotal = m_dQvTotal = m_dQNTotal = m_dQTTotal = UNDEF_VALUE;
        m_dSurcharge = UNDEF_VALUE;
        m_nFirstRow = firstRow;
        m_nRows = 0;
    }
    // The loads are summed as they are added, in the order CSlice::CalcLoadTotal sums them.
    void ClearLoadArray() { m_dQhTotal = m_dQvTotal = m_dQNTotal = m_dQTTotal = 0.0; }
    void AddLoadDetail(double, double qh, double qv, double qn, double qt) {
        CSlice::AddDefined(m_dQhTotal, qh);
        CSlice::AddDefined(m_dQvTotal, qv);
        CSlice::AddDefined(m_dQNTotal, qn);
        CSlice::AddDefined(m_dQTTotal, qt);
    }
    void CalcLoadTotal() {}
};

class CSliceValues {
public:
    // Forgets the slices and rows but keeps them for reuse.
    void Clear() {
        m_nSlices = m_nRows = 0;
        m_bWidthsFinite = m_bRowsHoldU = false;
        m_nRowKinds = -1;
    }
    void Swap(CSliceValues& other) noexcept {
        std::swap(m_bWidthsFinite, other.m_bWidthsFinite);
        std::swap(m_bRowsHoldU, other.m_bRowsHoldU);
        std::swap(m_nRowKinds, other.m_nRowKinds);
        m_Slices.swap(other.m_Slices);
        m_Rows.swap(other.m_Rows);
        std::swap(m_nSlices, other.m_nSlices);
        std::swap(m_nRows, other.m_nRows);
        std::swap(m_nSliceRoom, other.m_nSliceRoom);
        std::swap(m_nRowRoom, other.m_nRowRoom);
    }
    int GetSize() const { return m_nSlices; }
    // Set by the weighing of the slices as they were cut: every slice's width and base length is
    // a finite number. Set by a weighing that formed the rows' construction pore-water forces;
    // else every row's U is +0, as it was cut.
    bool m_bWidthsFinite = false;
    bool m_bRowsHoldU = false;
    // Set by a weighing: the rule by which it gave the rows their kinds (CCalcFellenius's
    // RowKinds), of which their unit-weight keys are; -1 before.
    int m_nRowKinds = -1;
    CSliceValue& AddSlice() {
        if (m_nSlices == m_nSliceRoom) {
            m_Slices.emplace_back();
            ++m_nSliceRoom;
        }
        CSliceValue& s = m_Slices[static_cast<size_t>(m_nSlices++)];
        s.Reset(m_nRows);
        return s;
    }
    // The rows of a slice follow each other: a slice's rows are added before the next slice.
    CRowValue& AddRow(CSliceValue& s) {
        if (m_nRows == m_nRowRoom) {
            m_Rows.emplace_back();
            ++m_nRowRoom;
        }
        CRowValue& row = m_Rows[static_cast<size_t>(m_nRows++)];
        row.ResetUnwritten();
        ++s.m_nRows;
        return row;
    }
    // Room for up to n rows of the last slice added: its rows are written there in order and
    // kept by KeepRows, in place of AddRow.
    CRowValue* RoomForRows(int n) {
        if (m_nRows + n > m_nRowRoom) {
            m_nRowRoom = m_nRows + n;
            m_Rows.resize(static_cast<size_t>(m_nRowRoom));
        }
        return m_Rows.data() + m_nRows;
    }
    void KeepRows(CSliceValue& s, int n) {
        s.m_nRows += n;
        m_nRows += n;
    }
    CSliceValue& At(int i) { return m_Slices[static_cast<size_t>(i)]; }
    const CSliceValue& At(int i) const { return m_Slices[static_cast<size_t>(i)]; }
    std::span<CRowValue> Rows(const CSliceValue& s) {
        return {m_Rows.data() + s.m_nFirstRow, static_cast<size_t>(s.m_nRows)};
    }
    std::span<const CSliceValue> Slices() const { return {m_Slices.data(), static_cast<size_t>(m_nSlices)}; }
    std::span<CSliceValue> Slices() { return {m_Slices.data(), static_cast<size_t>(m_nSlices)}; }
    std::span<CRowValue> AllRows() { return {m_Rows.data(), static_cast<size_t>(m_nRows)}; }

private:
    std::vector<CSliceValue> m_Slices;
    std::vector<CRowValue> m_Rows;
    int m_nSlices = 0;
    int m_nRows = 0;
    // The sizes of m_Slices and m_Rows, counted rather than asked of the vectors.
    int m_nSliceRoom = 0;
    int m_nRowRoom = 0;
};

// The rows of a slice, top down.
template <class S, class R>
void SumSliceRows(S& s, std::span<const R> rows) {
    double a = 0.0, w = 0.0, wd = 0.0, we = 0.0, u = 0.0, sv = 0.0, svd = 0.0;
    for (const R& row : rows) {
        a += row.m_dA;
        w += row.m_dW;
        wd += row.m_dWDash;
        we += row.m_dWe;
        u += row.m_dU;
        sv += row.m_dSigmaV;
        svd += row.m_dSigmaVDash;
    }
    s.m_DetailTotal.m_dA = a;
    s.m_DetailTotal.m_dW = w;
    s.m_DetailTotal.m_dWDash = wd;
    s.m_DetailTotal.m_dWe = we;
    s.m_DetailTotal.m_dU = u;
    if (IsValidValue(s.m_dSurcharge)) {
        sv += s.m_dSurcharge;
        svd += s.m_dSurcharge;
    }
    s.m_DetailTotal.m_dSigmaV = sv;
    s.m_DetailTotal.m_dSigmaVDash = svd;
    s.m_dA = a;
    s.m_dWDash = wd;
    s.m_dWe = we;
}

// SumSliceRows for the values, which read no overburden. Without construction pore pressure
// (withU false) every row's U is +0, as the rows are made and handed over, and so is their sum.
// Rows that all kept the area and weights of the state before (kept) sum to the A, W and W' that
// it summed.
inline void SumRowValues(CSliceValue& s, std::span<const CRowValue> rows, bool withU, bool kept) {
    double we = 0.0;
    if (kept) {
        for (const CRowValue& row : rows)
            we += row.m_dWe;
    } else {
        double a = 0.0, w = 0.0, wd = 0.0;
        for (const CRowValue& row : rows) {
            a += row.m_dA;
            w += row.m_dW;
            wd += row.m_dWDash;
            we += row.m_dWe;
        }
        s.m_DetailTotal.m_dA = a;
        s.m_DetailTotal.m_dW = w;
        s.m_DetailTotal.m_dWDash = wd;
    }
    double u = 0.0;
    if (withU) {
        for (const CRowValue& row : rows)
            u += row.m_dU;
    }
    s.m_DetailTotal.m_dWe = we;
    s.m_DetailTotal.m_dU = u;
    s.m_dA = s.m_DetailTotal.m_dA;
    s.m_dWDash = s.m_DetailTotal.m_dWDash;
    s.m_dWe = we;
}

// The area of a stratum row of a slice b wide before it is rounded: the trapezoid of its heights.
template <class R>
[[gnu::always_inline]] inline double RowArea(double b, const R& row) {
    return b * (row.m_dH1 + row.m_dH2) / 2.0;
}

// A stratum row's centroid, that of the trapezoid of its edges, with leftThird xl + xl + xr and
// rightThird xl + xr + xr of the slice's edges; undefined where the row has no height.
template <class R>
[[gnu::always_inline]] inline void SetRowCentre(R& row, double leftThird, double rightThird) {
    const double h1 = row.m_dH1, h2 = row.m_dH2;
    if (h1 + h2 != 0.0) {
        const double d = 3.0 * (h1 + h2);
        const double x = (h1 * leftThird + h2 * rightThird) / d;
        const double y = (h1 * (row.m_dBottomLeft + row.m_dTopLeft + row.m_dTopRight) +
                          h2 * (row.m_dBottomLeft + row.m_dTopRight + row.m_dBottomRight)) /
                         d;
        row.m_Center.SetData(x, y, 0);
    } else {
        row.m_Center.Init();
    }
}

// The slice's centroid: the rows' centroids weighed by their weights W. grounds(position, left,
// right) gives the ground at the slice's edges, asked only where the rows weigh nothing.
template <class S, class R, class Grounds>
[[gnu::always_inline]] inline void BalanceSliceCentre(S& s, std::span<const R> rows, Grounds&& grounds) {
    double sw = 0.0, sx = 0.0, sy = 0.0;
    for (const R& row : rows) {
        if (row.m_dW == 0.0 || !row.m_Center.IsValid()) continue;
        sw += row.m_dW;
        sx += row.m_dW * row.m_Center.x;
        sy += row.m_dW * row.m_Center.y;
    }
    if (std::fabs(sw) < 1e-9) {
        const auto& p = s.m_Position;
        double left = UNDEF_VALUE, right = UNDEF_VALUE;
        grounds(p, left, right);
        s.m_Center.SetData((p.m_dLeftX + p.m_dRightX) / 2.0,
                           (p.m_dSlipLeft + p.m_dSlipRight) / 4.0 + (left + right) / 4.0, 0);
        return;
    }
    s.m_Center.SetData(sx / sw, sy / sw, 0);
}

// Adds W, N, S, T and Te of a slice to a total (a slice or the list's force totals), each where
// it is defined.
template <class Total, class S>
void AddSliceForces(Total& total, const S& s) {
    CSlice::AddDefined(total.m_dW, s.m_dW);
    CSlice::AddDefined(total.m_dN, s.m_dN);
    CSlice::AddDefined(total.m_dS, s.m_dS);
    CSlice::AddDefined(total.m_dT, s.m_dT);
    CSlice::AddDefined(total.m_dTe, s.m_dTe);
}

// A list's slices and rows as the full records.
class SliceRecordsView {
public:
    using Slice = CSlice;
    using Row = CSliceDetail;
    static constexpr bool kRecords = true;
    static constexpr bool kHalfUp = false;  // see SliceValuesHalfUpView
    explicit SliceRecordsView(ReusableList<CSlice>& slices) : m_slices(slices) {}
    void Clear() { m_slices.Clear(); }
    CSlice& Add() { return m_slices.Append(); }
    CSliceDetail& AddRow(CSlice& s) { return s.m_Details.Append(); }
    int Size() const { return m_slices.GetSize(); }
    CSlice& At(int i) { return m_slices.At(i); }
    std::span<CSliceDetail> Rows(CSlice& s) { return {s.m_Details.begin(), s.m_Details.end()}; }

private:
    ReusableList<CSlice>& m_slices;
};

// A list's slices and rows as plain values.
class SliceValuesView {
public:
    using Slice = CSliceValue;
    using Row = CRowValue;
    static constexpr bool kRecords = false;
    static constexpr bool kHalfUp = false;
    explicit SliceValuesView(CSliceValues& values) : m_values(values) {}
    void Clear() { m_values.Clear(); }
    CSliceValue& Add() { return m_values.AddSlice(); }
    CRowValue& AddRow(CSliceValue& s) { return m_values.AddRow(s); }
    CRowValue* RoomForRows(CSliceValue&, int n) { return m_values.RoomForRows(n); }
    void KeepRows(CSliceValue& s, int n) { m_values.KeepRows(s, n); }
    int Size() const { return m_values.GetSize(); }
    CSliceValue& At(int i) { return m_values.At(i); }
    std::span<CRowValue> Rows(CSliceValue& s) { return m_values.Rows(s); }

private:
    CSliceValues& m_values;
};

// The values of a list whose calculation rounds by rules that are all half up: the steps leave
// the test of the method out of every rounding (RoundingRule::ApplyAs).
class SliceValuesHalfUpView : public SliceValuesView {
public:
    static constexpr bool kHalfUp = true;
    explicit SliceValuesHalfUpView(const SliceValuesView& view) : SliceValuesView(view) {}
};
