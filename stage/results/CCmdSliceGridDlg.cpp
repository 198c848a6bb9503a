/*
 * Fills the slice geometry table with one row per slice boundary. For n slices, rows 1 to n are
 * the left edges of the slices and row n + 1 is the right edge of the last slice. Each row looks
 * up the altitude column at that x and shows x, the ground, the bounded water surface and the slip
 * surface. The stratum boundaries picked by ListedBoundaries are stacked in one cell, and the row
 * grows to fit them. GetCopyText builds the same rows as tab-separated text, with any extra
 * boundaries on lines of their own.
 */
#include "stage/results/CCmdSliceGridDlg.h"

#include <algorithm>
#include <cmath>

#include "core/base/NumericValues.h"
#include "core/stability/CSliceList.h"
#include "stage/controls/CSpreadGrid.h"
#include "stage/controls/GridHelpers.h"

namespace {
// Tolerance for comparing elevations, so values that differ only by rounding count as equal.
constexpr double EPS = 1e-13;

// One boundary row: the slice it belongs to, the altitude column found at its x, the x itself, and
// whether it is the closing n + 1 row.
struct Boundary {
    const CSlice* slice = nullptr;
    const CSliceHeight* column = nullptr;
    double x = UNDEF_VALUE;
    bool last = false;
};

// For row r from 1 to n this takes the left x of slice r - 1; row n + 1 takes the right x of slice
// n - 1. For example, with n = 3, row 4 reads slice 2's right x. Both callers reach this only when
// n > 0.
Boundary BoundaryAt(CSliceList& list, int row) {
    Boundary b;
    const int n = list.GetSliceSize();
    b.last = row == n + 1;
    b.slice = list.GetSlice(b.last ? n - 1 : row - 1);
    b.x = b.last ? b.slice->m_Position.m_dRightX : b.slice->m_Position.m_dLeftX;
    b.column = list.GetAltitudeFromPos(b.x);
    return b;
}

// The water surface is shown only between the slip surface and the ground.
double ShownWater(const CSliceHeight& c) {
    const double w = c.m_dWater;
    if (w == UNDEF_VALUE || c.m_dSlip == UNDEF_VALUE || c.m_dGround == UNDEF_VALUE) return UNDEF_VALUE;
    // The test accepts the water level between the two surfaces whichever is higher, with EPS of
    // slack. With slip 2 and ground 10, a water level of 5 is shown; 10.5 is not.
    if (std::min(c.m_dSlip, c.m_dGround) - w <= EPS && w - std::max(c.m_dSlip, c.m_dGround) <= EPS) return w;
    return UNDEF_VALUE;
}

// True unless the two values are closer than EPS.
bool Differs(double a, double b) {
    return !(std::fabs(a - b) < EPS);
}
}  // namespace

// The slice tables open alike; this one reads only the list.
CCmdSliceGridDlg::CCmdSliceGridDlg(CManageCore*, CCase*, CSliceList* list, QWidget* parent)
    : CSliceTableDlg(QStringLiteral("スライス座標情報"), 7005, 7107, Keys::EscIgnored, 9999, parent),
      m_list(list) {
    // SetGroup(2, 4) puts columns 2 to 5 under the elevation caption, and SetGroup(6, 2) puts
    // columns 6 and 7 under the centroid caption.
    SetUpGrid(COLUMN_COUNT);
    SetHeader(1, L"X座標\n(m)");
    SetHeader(2, L"地形");
    SetHeader(3, L"地層境界");
    SetHeader(4, L"水位面");
    SetHeader(5, L"すべり面");
    SetHeader(6, L"X座標");
    SetHeader(7, L"Y座標");
    SetGroup(2, 4, QStringLiteral("標高 (m)"));
    SetGroup(6, 2, QStringLiteral("重心 (m)"));
    FillGrid();
    FinishOpening();
}

// Entries 0 and size - 1 are skipped, so fewer than 3 entries leaves nothing to list. Keys are
// compared as pointers, not as string contents.
std::vector<double> CCmdSliceGridDlg::ListedBoundaries(CSliceList& list, int row) {
    std::vector<double> listed;
    const Boundary b = BoundaryAt(list, row);
    if (b.column == nullptr) return listed;
    const CSliceHeight& c = *b.column;
    if (c.GetSize() < 3) return listed;
    // The ground and the slip surface are never listed; an entry that only splits one stratum
    // at a water level is left out.
    const std::wstring* previous = c.GetAt(0)->key;
    for (int k = 1; k + 1 < c.GetSize(); ++k) {
        const CSliceHeight::Entry& entry = *c.GetAt(k);
        bool shown = false;
        // A different key pointer starts a new stratum, so the entry is always listed.
        if (entry.key != previous) {
            shown = true;
        } else if (c.IsNotWaterZone()) {
            // In a column flagged as not a water zone, an entry of the same stratum is dropped
            // only when it sits at the water level.
            shown = Differs(entry.value, c.m_dWater);
        } else {
            // Otherwise it is dropped when it coincides with the ground, the slip surface, the
            // water level or the list's m_dDiveLevel.
            shown = Differs(entry.value, c.m_dGround) && Differs(entry.value, c.m_dSlip) &&
                    Differs(entry.value, c.m_dWater) && Differs(entry.value, list.m_dDiveLevel);
        }
        if (shown) {
            listed.push_back(entry.value);
            // previous moves on only when an entry is listed, so later same-key entries are
            // compared with the last listed key.
            previous = entry.key;
        }
    }
    return listed;
}

void CCmdSliceGridDlg::FillGrid() {
    CSpreadGrid* grid = Grid();
    const int n = m_list != nullptr ? m_list->GetSliceSize() : 0;
    // n slices need n + 1 boundary rows; a null or empty list gets no rows.
    PrepareRows(n > 0 ? n + 1 : 0);
    if (n == 0) return;
    for (int r = 1; r <= n + 1; ++r) {
        const Boundary b = BoundaryAt(*m_list, r);
        SetRowHeader(r, b.last ? L"-" : std::to_wstring(r));
        // With no altitude column at this x, the elevation cells stay empty, and ListedBoundaries
        // also returns nothing.
        if (b.column != nullptr) {
            const CSliceHeight& c = *b.column;
            GridSetDouble(grid, 1, r, 3, L"", c.m_dX);
            GridSetDouble(grid, 2, r, 3, L"", c.m_dGround);
            GridSetDouble(grid, 4, r, 3, L"", ShownWater(c));
            GridSetDouble(grid, 5, r, 3, L"", c.m_dSlip);
        }
        if (b.last) {
            GridSetText(grid, 6, r, L"-      ");
            GridSetText(grid, 7, r, L"-      ");
        } else {
            GridSetDouble(grid, 6, r, 3, L"", b.slice->m_Center.x);
            GridSetDouble(grid, 7, r, 3, L"", b.slice->m_Center.y);
        }
        const std::vector<double> listed = ListedBoundaries(*m_list, r);
        if (listed.empty()) continue;
        std::wstring text;
        for (double y : listed) {
            if (!text.empty()) text += L"\n";
            text += SliceValueText(y, 3);
        }
        GridSetText(grid, 3, r, text);
        const int k = static_cast<int>(listed.size());
        // One boundary keeps the default height; k boundaries take (0.8k + 0.2) times it. For
        // example, k = 3 with a default of 20 gives 52.
        const double height = k == 1 ? DefaultRowHeight() : (0.8 * k + 0.2) * DefaultRowHeight();
        // setRowHeight counts rows from 0, while the grid helpers count them from 1.
        grid->setRowHeight(r - 1, static_cast<int>(std::lround(height)));
    }
}

std::wstring CCmdSliceGridDlg::GetCopyText() const {
    const int n = m_list != nullptr ? m_list->GetSliceSize() : 0;
    if (n == 0) return {};
    // The first line sets the group captions above the column titles of the second line.
    std::wstring text =
        L"\t\t標高\t\t\t\t重心\n"
        L"No\tX座標(m)\t地形(m)\t地層境界(m)\t水位面(m)\tすべり面(m)\tX座標(m)\tY座標(m)\n";
    for (int r = 1; r <= n + 1; ++r) {
        const Boundary b = BoundaryAt(*m_list, r);
        const std::vector<double> listed = ListedBoundaries(*m_list, r);
        double x = UNDEF_VALUE, ground = UNDEF_VALUE, water = UNDEF_VALUE, slip = UNDEF_VALUE;
        if (b.column != nullptr) {
            x = b.column->m_dX;
            ground = b.column->m_dGround;
            water = ShownWater(*b.column);
            slip = b.column->m_dSlip;
        }
        text += b.last ? L"-" : std::to_wstring(r);
        text += L"\t" + SliceValueText(x, 3) + L"\t" + SliceValueText(ground, 3) + L"\t";
        // Only the topmost boundary goes on the row's own line.
        text += (listed.empty() ? std::wstring() : SliceValueText(listed.front(), 3)) + L"\t";
        text += SliceValueText(water, 3) + L"\t" + SliceValueText(slip, 3) + L"\t";
        if (b.last)
            text += L"-\t-\n";
        else
            text += SliceValueText(b.slice->m_Center.x, 3) + L"\t" + SliceValueText(b.slice->m_Center.y, 3) +
                    L"\n";
        // Each further boundary gets an unnumbered line; its three leading tabs put it in the
        // stratum boundary column.
        for (size_t k = 1; k < listed.size(); ++k)
            text += L"\t\t\t" + SliceValueText(listed[k], 3) + L"\t\n";
    }
    return text;
}
