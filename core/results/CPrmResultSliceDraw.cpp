// The drawing of the slices of the shown slip surface with their values.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/base/DesignStandard.h"
#include "core/geometry/CViewInfo.h"
#include "core/model/CReg.h"
#include "core/results/CPrmResult.h"
#include "core/stability/CSliceList.h"

namespace {

// Formats one value with a printf-style wide format into a 64-character buffer, so each label is a
// single short line; for example "A %.2f" with 12.5 gives "A 12.50".
std::wstring SliceDrawFormat(const wchar_t* format, double value) {
    wchar_t buffer[64];
    std::swprintf(buffer, 64, format, value);
    return buffer;
}

// Draws one vertical slice edge from the ground down to the slip surface. It skips the edge when
// any coordinate is undefined, or when the two ends lie within 1e-5 of each other, as where ground
// and slip surface meet.
void DrawBoundary(CViewInfo* view, double x, double top, double bottom) {
    if (!IsValidValue(x) || !IsValidValue(top) || !IsValidValue(bottom)) return;
    if (CDPoint(x, top).Dist(CDPoint(x, bottom)) < 1e-5) return;
    view->Line(x, top, x, bottom);
}

// The pattern just after completion, the only one whose pore pressure is shown.
bool IsCompletionPattern(int standard, int pattern) {
    return DesignStandard::IsCompletion(standard, pattern);
}

}  // namespace

// Per slice, draws the edges, then labels when reg is given; each label group is switched on by
// its own m_nSliceInfo flag.
void CPrmResult::DrawSliceInfo(CViewInfo* view, CReg* reg) const {
    if (view == nullptr || view->m_pDC == nullptr || m_pSliceInfo == nullptr) return;
    CSliceList* list = m_pSliceInfo;
    CDrawDevice* dc = view->m_pDC;
    const CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    const CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    // The previous pen is restored once after the loop; the drawing between switches only between
    // black and red.
    const CPen oldPen = dc->SelectObject(black);
    const int count = list->GetSliceSize();
    for (int i = 0; i < count; ++i) {
        const CSlice* slice = list->GetSlice(i);
        const CSlicePosition& pos = slice->m_Position;
        // Each slice draws its right edge and only the first also draws its left, so N slices give
        // N+1 edges with no shared edge drawn twice.
        if (i == 0) DrawBoundary(view, pos.m_dLeftX, pos.m_dGroundLeft, pos.m_dSlipLeft);
        DrawBoundary(view, pos.m_dRightX, pos.m_dGroundRight, pos.m_dSlipRight);
        if (reg == nullptr) continue;
        const CRefDraw& draw = reg->m_RefDraw;

        const double a = view->PTtoMM(draw.m_nFontSizeFs);
        CFont font;
        view->StandardFont(font, a, 0, true, FW_NORMAL);
        // Font, text colour and alignment are changed for every slice and restored at the end of
        // its loop body, so each iteration starts from the caller's settings.
        const CFont oldFont = dc->SelectObject(font);
        const COLORREF oldColour = dc->SetTextColor(RGB(0, 128, 192));
        const unsigned oldAlign = dc->SetTextAlign(TA_CENTER);
        // The extent of one digit gives the line height and column width used for every label
        // offset below.
        const CSize cell = dc->GetTextExtent(L"0");

        // The slice number above the ground.
        const double gm = pos.m_dGroundMiddle;
        const double dl = std::fabs(gm - pos.m_dGroundLeft), dr = std::fabs(gm - pos.m_dGroundRight);
        // When the ground rises unevenly, the number sits above the nearer side. For example,
        // middle 10, left 9 and right 12 give distances 1 and 2, so the base is 11; equal
        // distances keep the middle.
        double base = std::fabs(dl - dr) >= 1e-4 ? gm + std::min(dl, dr) : gm;
        // Printing raises the number four font heights, preview 3.3, Word output 0.9 and the
        // screen 1, each scaled by 1.05.
        const double n = view->IsPrint() ? 4 : view->IsPreview() ? 3.3 : view->IsWord() ? 0.9 : 1;
        base += a * view->Get1mmRP() * 1.05 * n;
        const double xm = (pos.m_dLeftX + pos.m_dRightX) / 2;
        // Output views always show the one-based slice number; other views show it only when flag
        // 0 is set.
        if ((view->IsOutput() || draw.m_nSliceInfo[0] != 0) && IsValidValue(xm) && IsValidValue(gm)) {
            const CPoint at = view->RPtoLP(xm, base);
            dc->TextOut(at.x, at.y, std::to_wstring(i + 1));
        }

        if (!view->IsOutput()) {
            dc->SetTextColor(RGB(0, 0, 0));
            dc->SetTextAlign(TA_LEFT);
            const int h = cell.cy, w = cell.cx;
            // The y coordinate is summed in long long and saturated, so large offsets cannot
            // overflow the int logical coordinate.
            auto text = [&](int x, long long y, const std::wstring& s) {
                dc->TextOut(x, SaturateLogicalSum(y), s);
            };
            // Coordinates of every boundary of the height column.
            if (draw.m_nSliceInfo[4] != 0) {
                // Labels every valid altitude of the height column at x, with X at the point and Y
                // one line height off.
                auto column = [&](double x, const wchar_t* fx, const wchar_t* fy) {
                    const CSliceHeight* c = list->GetAltitudeFromPos(x);
                    if (c == nullptr) return;
                    for (int k = 0; k < c->GetSize(); ++k) {
                        const double y = c->GetAt(k)->value;
                        if (!IsValidValue(y)) continue;
                        const CPoint at = view->RPtoLP(c->m_dX, y);
                        text(at.x, at.y, SliceDrawFormat(fx, c->m_dX));
                        text(at.x, static_cast<long long>(at.y) - h, SliceDrawFormat(fy, y));
                    }
                };
                column(pos.m_dLeftX, L"X%8.3f", L"Y%8.3f");
                // Only the last slice labels its right column, because the next slice's left
                // column would repeat it; this one uses the unpadded formats.
                if (i == count - 1) column(pos.m_dRightX, L"X %.3f", L"Y %.3f");
            }
            // Centroids of the rows and of the slice.
            if (draw.m_nSliceInfo[5] != 0) {
                // Row rings take 0.4 of a digit width and the slice ring 1.4 times that. A 10-unit
                // digit gives 4 and 5 after integer division.
                const int r = cell.cx * 4 / 10, rs = r * 14 / 10;
                // The null brush keeps the rings unfilled over the drawing.
                const CBrush oldBrush = dc->SelectObject(CBrush(BS_NULL, 0));
                auto ring = [&](const CDPoint& c, int radius) {
                    if (!c.IsValid()) return;
                    const CPoint p = view->RPtoLP(c);
                    dc->Ellipse(p.x - radius, p.y - radius, p.x + radius, p.y + radius);
                };
                for (int k = 0; k < slice->GetDetailSize(); ++k)
                    ring(slice->GetDetail(k)->m_Center, r);
                ring(slice->m_Center, rs);
                dc->SelectObject(oldBrush);
            }
            // Values of the rows.
            int lastRowLines = 0;
            // Decides whether the effective unit weight and weight lines are added to each row.
            const bool submerged =
                m_Reference.IsWdashNeed(list->m_nPattern, list->m_nSide, m_Calc.m_nDownWeight);
            for (int k = 0; k < slice->GetDetailSize(); ++k) {
                const CSliceDetail* row = slice->GetDetail(k);
                std::vector<std::wstring> lines;
                if (draw.m_nSliceInfo[1] != 0) lines.push_back(SliceDrawFormat(L"A %.2f", row->m_dA));
                if (draw.m_nSliceInfo[2] != 0) {
                    lines.push_back(SliceDrawFormat(L"γ%.2f", row->m_dGammaW));
                    if (submerged) lines.push_back(SliceDrawFormat(L"γ'%.2f", row->m_dGammaWDash));
                }
                if (draw.m_nSliceInfo[3] != 0) {
                    lines.push_back(SliceDrawFormat(L"W %.2f", row->m_dW));
                    if (submerged) lines.push_back(SliceDrawFormat(L"W'%.2f", row->m_dWDash));
                }
                if (row->m_Center.IsValid()) {
                    const CPoint at = view->RPtoLP(row->m_Center);
                    // Lines stack from the row centroid at (j + 0.25) line heights.
                    for (size_t j = 0; j < lines.size(); ++j)
                        text(at.x, static_cast<long long>(at.y) - static_cast<long long>((j + 0.25) * h),
                             lines[j]);
                }
                // Only the last row's line count survives the loop; it sets how far the slice
                // values start from the anchor.
                lastRowLines = static_cast<int>(lines.size());
            }
            // Values of the slip surface, beside the slice, with a leader.
            std::vector<std::wstring> lines;
            if (draw.m_nSliceInfo[6] != 0) lines.push_back(SliceDrawFormat(L"C %.3f", slice->m_dC));
            if (draw.m_nSliceInfo[7] != 0) lines.push_back(SliceDrawFormat(L"φ%.4f", slice->m_dPhi));
            if (draw.m_nSliceInfo[8] != 0) lines.push_back(SliceDrawFormat(L"α%.3f", slice->m_dAlpha));
            if (draw.m_nSliceInfo[9] != 0) lines.push_back(SliceDrawFormat(L"L %.3f", slice->m_dL));
            // Pore pressure is shown only for the pattern just after completion.
            if (draw.m_nSliceInfo[10] != 0 && IsCompletionPattern(list->m_nStandard, list->m_nPattern))
                lines.push_back(SliceDrawFormat(L"U %.2f", slice->m_dU));
            const double cx = slice->m_Center.x;
            // The anchor lies on the slip line below the slice centroid; without a slip line it is
            // undefined and nothing is drawn.
            const double cy = list->m_pSlipLine != nullptr && IsValidValue(cx)
                                  ? list->m_pSlipLine->GetY(cx, false)
                                  : UNDEF_VALUE;
            if (!lines.empty() && IsValidValue(cx) && IsValidValue(cy)) {
                dc->SelectObject(red);
                dc->SetTextColor(RGB(0, 0, 128));
                const CPoint anchor = view->RPtoLP(cx, cy);
                const bool upstream = list->m_nSide == 0;
                const long long m = lastRowLines, nl = static_cast<long long>(lines.size());
                const int x =
                    SaturateLogicalSum(static_cast<long long>(anchor.x) + (upstream ? 3 * w : -11 * w));
                for (long long j = 0; j < nl; ++j)
                    text(x, anchor.y - (m + 1 + j) * h, lines[static_cast<size_t>(j)]);
                const int sign = upstream ? 1 : -1;
                const int ly = SaturateLogicalSum(anchor.y - (nl + m + 1) * h);
                dc->MoveTo(anchor);
                // The leader rises two widths sideways, then runs level to eleven widths on the
                // side where the text lies.
                dc->LineTo(SaturateLogicalSum(anchor.x + sign * 2LL * w), ly);
                dc->LineTo(SaturateLogicalSum(anchor.x + sign * 11LL * w), ly);
                // Black is selected again so the next slice's edges draw black.
                dc->SelectObject(black);
            }
        }
        // Restored here even when reg is null would skip this, since the continue above bypasses
        // the whole label block.
        dc->SetTextAlign(oldAlign);
        dc->SetTextColor(oldColour);
        dc->SelectObject(oldFont);
    }
    dc->SelectObject(oldPen);
}
