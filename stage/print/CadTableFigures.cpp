// The tables of the CAD drawing: the soil properties, the leader labels of the countermeasures
// and the quantity tables.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/base/NumericValues.h"
#include "core/case/CCase.h"
#include "core/geometry/Crossings.h"
#include "core/model/CReg.h"
#include "core/model/SystemManage.h"
#include "stage/print/CadDrawingBuild.h"

namespace {

// One row of the quantity table, already formatted as text: item, unit, quantity and note fill its
// four columns from left to right.
struct QuantityRow {
    std::wstring item, unit, quantity, note;
};

// The name of a sheet's material: product and grade.
std::wstring MaterialName(const CGeotext& sheet) {
    const CGeotextElement& e = sheet.m_Element;
    // When either part is missing, the name is the other part alone, with no stray space.
    if (e.m_strProduct.empty()) return e.m_strGrade;
    if (e.m_strGrade.empty()) return e.m_strProduct;
    return e.m_strProduct + L" " + e.m_strGrade;
}

// The outline closed by its first vertex.
CDPoly Ring(const CDPoly& outline) {
    CDPoly ring(outline);
    // Only outlines of three or more vertices are closed, and an outline that already ends on its
    // start vertex is left as it is, so no vertex is doubled.
    if (ring.GetSize() > 2 && !(ring.GetStartPoint() == ring.GetEndPoint()))
        ring.AddNew(ring.GetStartPoint());
    return ring;
}

// The area enclosed by a block's outline; undefined for an outline that encloses nothing.
double BlockArea(const CSpBlock& block) {
    if (block.m_outline.GetSize() < 3 || !block.m_outline.IsValid()) return UNDEF_VALUE;
    // fabs keeps the area non-negative whatever sign GetArea gives for the direction the ring
    // runs.
    return std::fabs(Ring(block.m_outline).GetArea());
}

// The leftmost (or rightmost) vertex at the elevation of the polygon's top.
CDPoint TopEnd(const CDPoly& poly, bool right) {
    const CDPoint top = poly.Top();
    CDPoint end;
    if (!top.IsValid()) return end;
    for (int i = 0; i < poly.GetSize(); ++i) {
        const CDPoint p = poly.GetPoint(i);
        // Vertices within 1e-9 of the top's elevation count as on top. For the vertices (0, 5),
        // (3, 5), (4, 2) the result is (3, 5) when right and (0, 5) otherwise; without a valid top
        // the result is a point that is not valid.
        if (!p.IsValid() || std::fabs(p.y - top.y) > 1e-9) continue;
        if (!end.IsValid() || (right ? p.x > end.x : p.x < end.x)) end = p;
    }
    return end;
}

}  // namespace

int CCadDrawingBuild::SoilTableSide() const {
    const int side = m_setting.m_nSideStraParam;
    // A setting of -1 defers to the drawing reference, and any value other than 1 gives 0, so the
    // result is 0 or 1. A result of 1 puts the soil table at the right edge and the quantity
    // tables at the left.
    if (side == -1) return m_reg.m_RefDraw.m_nSideStraParam == 1 ? 1 : 0;
    return side == 1 ? 1 : 0;
}

void CCadDrawingBuild::DrawLeaderLabel(CadPoint p, double dx, double dy, double length,
                                       const std::wstring& label, const std::wstring& second) {
    const double size = TextSize(m_reg.m_RefDraw.m_nFontSize);
    // n is the text size scaled by m_s, and it is the unit for the shelf and the offset of the
    // second line.
    const double n = size * m_s;
    const CadPoint q{p.x + dx * length, p.y + dy * length};
    // The shelf runs horizontally from the knee q in the leader's direction. Its length is half
    // the label's multibyte length plus half a unit: a label of length 10 with n = 2 gives a shelf
    // of (5 + 0.5) × 2 = 11.
    const CadPoint r{q.x + dx * (MultibyteLength(label) / 2.0 + 0.5) * n, q.y};
    m_sink.LeaderLabel(label, size, size, 0.0);
    Polyline({p, q, r});
    // The second line sits under the shelf from its left end: half a unit past r when the leader
    // goes left, at q when it goes right.
    Text(second, dx < 0 ? r.x + n / 2 : q.x, q.y - n / 2, size, 0.0, cadalign::LEFT_TOP);
}

void CCadDrawingBuild::DrawQuantityTables() {
    const bool labels = Row(cadrow::MEASURE_FLAG).m_nOutput != 0;
    const bool quantities = Row(cadrow::MEASURE_TEXT).m_nOutput != 0;
    // Nothing is drawn only when all three measure rows are switched off.
    if (!labels && !quantities && Row(cadrow::MEASURE).m_nOutput == 0) return;

    // The body measures the leaders: the height of its first body line and the middle between
    // that line's right end and the fifth line's left end. In the simple model that is the case's
    // own body; the detailed section's may not be defined there.
    const CPrmDam* body = m_case.GetCurrentDam();
    const CDPoly& first = body->m_Line[CPrmDam::LINE_UPSLOPE];
    const CDPoly& fifth = body->m_Line[CPrmDam::LINE_DOWNSLOPE];
    // A first body line of fewer than two points gives no height.
    const double h = first.GetSize() > 1 ? first.GetHeight() : UNDEF_VALUE;
    const CDPoint firstRight = first.Right(), fifthLeft = fifth.Left();
    const double middle =
        firstRight.IsValid() && fifthLeft.IsValid() ? (firstRight.x + fifthLeft.x) / 2 : UNDEF_VALUE;
    // Without a body there is nothing to size a leader by: the labels are left out.
    const bool leaders = labels && IsValidValue(h) && h > 0.0 && IsValidValue(middle);
    // Each leader is k times the body height long, so the labels scale with the body. An anchor
    // that is not valid, or leaders that are off, draw nothing.
    auto leader = [&](const CDPoint& at, double dx, double dy, double k, const std::wstring& label,
                      const std::wstring& second) {
        if (!leaders || !at.IsValid()) return;
        UseRow(cadrow::MEASURE_FLAG);
        DrawLeaderLabel({at.x, at.y}, dx, dy, k * h, label, second);
    };
    // Points right of the body's middle lean right (+1); any other point, the middle itself
    // included, leans left (-1).
    auto side = [&](double x) { return x > middle ? 1.0 : -1.0; };

    std::vector<QuantityRow> rows;
    if (m_case.m_PrmBank.IsCalc()) {
        for (int s = 0; s < 2; ++s) {
            const CResultBankArray& study = m_case.m_ResultBank[s];
            // A study (0 upstream, 1 downstream) contributes only when its selection indexes one
            // of its results.
            if (study.m_nSelect < 0 || study.m_nSelect >= study.GetSize()) continue;
            const CResultBank* fill = study.GetAt(study.m_nSelect);
            const std::wstring area = DoubleToStr(fill->m_dArea, 2);
            const std::wstring name = s == 0 ? L"押え盛土 (上流側)" : L"押え盛土 (下流側)";
            // The upstream fill's leader starts from the leftmost vertex of its top and rises to
            // the left; the downstream one starts from the rightmost and rises to the right.
            leader(TopEnd(fill->m_block.m_outline, s == 1), s == 0 ? -1.0 : 1.0, 1.0, 0.75, name + L" ",
                   L"A=" + area + L" (m2)");
            // The quantities are per metre of construction length, so the volume in m3 equals the
            // cross-section area in m2.
            if (quantities) rows.push_back({name, L"m3", area, L"A=" + area + L"(m2)"});
        }
    }

    const bool improvement = m_case.m_PrmSoilImprove.IsCalc();
    const CSpBlockArray& regions = m_case.m_PrmSoilImprove.m_Regions;
    std::vector<double> areas;
    double areaSum = 0.0;
    if (improvement) {
        for (int i = 0; i < regions.GetSize(); ++i) {
            const CSpBlock& region = *regions.GetAt(i);
            const double area = BlockArea(region);
            // Every region keeps an entry, undefined areas included, so the breakdown table's
            // numbering matches the leaders' [i + 1]; only defined areas are added to the sum.
            areas.push_back(area);
            if (IsValidValue(area)) areaSum += area;
            CDPoint at = region.GetInnerPoint();
            // Without a stored inner point, one is computed on a temporary copy of the region.
            if (!at.IsValid()) at = CSpBlock(region).CalcInnerPoint();
            if (!leaders || !at.IsValid()) continue;
            // The leader starts at the vertex nearest to where a line from the label point, down
            // and away from the body, leaves the block lowest.
            const double d = side(at.x);
            const CDPoly ring = Ring(region.m_outline);
            // The ray runs at 45° downward, 1000 units along each axis, toward the side away from
            // the middle. A region the ray does not cross gets no leader.
            const CDLine ray(at, CDPoint(at.x + d * 1000.0, at.y - 1000.0));
            CDPoly crossings;
            CrossPointAry(&ring, &ray, &crossings, 0);
            CDPoint lowest;
            for (int k = 0; k < crossings.GetSize(); ++k) {
                const CDPoint c = crossings.GetPoint(k);
                if (c.IsValid() && (!lowest.IsValid() || c.y < lowest.y)) lowest = c;
            }
            if (!lowest.IsValid()) continue;
            leader(region.m_outline.GetNearPointSimple(lowest), d, -1.0, 0.75,
                   L"地盤改良 (改良体[" + std::to_wstring(i + 1) + L"])",
                   L"A=" + DoubleToStr(area, 2) + L" (m2)");
        }
        if (quantities) {
            const std::wstring sum = DoubleToStr(areaSum, 2);
            rows.push_back({L"地盤改良", L"m3", sum, L"ΣA=" + sum + L"(m2)"});
        }
    }

    const CPrmGeotext& geotext = m_case.m_PrmGeotext;
    const bool sheets = geotext.IsCalc() && geotext.IsExist();
    if (sheets) {
        for (int i = 0; i < geotext.m_Areas.GetSize(); ++i) {
            const CGeotextHaitiArea* area = geotext.m_Areas.GetAt(i);
            // Only the first sheet of an area is labelled, at its start point; areas without
            // sheets are skipped.
            if (area->m_Geotexts.GetSize() == 0) continue;
            const CGeotext* sheet = area->m_Geotexts.GetAt(0);
            const CDPoint at = sheet->m_StartPoint;
            if (!at.IsValid()) continue;
            leader(at, side(at.x), 1.0, 0.75, L"ジオテキスタイル (" + MaterialName(*sheet) + L")",
                   L"L=" + DoubleToStr(sheet->m_dLength, 2) + L" (m)");
        }
        if (quantities) {
            const std::wstring sum = DoubleToStr(geotext.GetTotalLengthGeotext(), 2);
            // As with the fills, the m2 per metre of construction length equals the total length
            // in m.
            rows.push_back({L"ジオテキスタイル", L"m2", sum, L"ΣL=" + sum + L"(m)"});
        }
    }

    const CPrmResult& result = m_case.m_PrmResult;
    if (result.m_Dam.m_nType == CPrmDam::TYPE_SHEET) {
        const CDPoly& sheet = result.m_Dam.m_Line[CPrmDam::LINE_SHEET];
        // The bentonite sheet is labelled at half its length along the line, with a shorter leader
        // (0.5 of the body height) that goes down and to the right.
        const double length = sheet.GetSize() > 1 ? sheet.GetLength() : UNDEF_VALUE;
        const std::wstring text = DoubleToStr(length, 2);
        if (IsValidValue(length))
            leader(sheet.GetDistancePoint(length / 2), 1.0, -1.0, 0.5, L"ベントナイトシート",
                   L"L=" + text + L" (m)");
        if (quantities) rows.push_back({L"ベントナイトシート", L"m2", text, L"L=" + text + L"(m)"});
    }

    if (!quantities) return;
    CGeotextArray all(false);
    // all gathers every sheet of every area for the breakdown table; it stays empty when there are
    // no sheets.
    if (sheets) geotext.m_Areas.GetFullAreaGeotext(&all);

    // The tables side by side in the top band, on the side the soil table leaves free.
    const double size = TextSize(m_reg.m_RefDraw.m_nFontSize);
    const double n = size * m_s;
    const double titleY = m_innerTop - 3 * n;
    // The title line sits 3n below the inner top and the table tops 1.5n below that. The soil
    // table uses the same two heights, so all the titles line up.
    const double top = titleY - 1.5 * n;
    int longest = 0;
    for (int i = 0; i < all.GetSize(); ++i)
        longest = std::max(longest, MultibyteLength(MaterialName(*all.GetAt(i))));
    // The name column is half the longest material name's multibyte length, with a minimum of 5
    // units: a longest name of 14 gives w = 7.
    const double w = std::max(5.0, longest / 2.0);
    const double quantityWidth = rows.empty() ? 0.0 : 29.5 * n;
    const double improvementWidth = improvement ? 12 * n : 0.0;
    // A width of zero means the table is not drawn. The geotextile columns are No., name (w + 2),
    // length, spacing and range; w = 7 gives (2.5 + 9 + 4.5 + 4.5 + 6)n = 26.5n.
    const double geotextWidth = sheets ? (2.5 + (w + 2) + 4.5 + 4.5 + 6) * n : 0.0;
    const double widths[3] = {quantityWidth, improvementWidth, geotextWidth};
    double lefts[3] = {0.0, 0.0, 0.0};
    // With the soil table on the right, the tables pack from the left edge in order. Otherwise
    // they pack from the right edge backwards, keeping the same left-to-right order and 1.5n gaps.
    // For a right edge R and widths 29.5n, 0 and 26.5n, the geotextile table starts at R − 28.5n
    // and the quantity table at R − 59.5n.
    if (SoilTableSide() == 1) {
        double x = m_innerLeft + 2 * n;
        for (int t = 0; t < 3; ++t) {
            if (widths[t] <= 0.0) continue;
            lefts[t] = x;
            x += widths[t] + 1.5 * n;
        }
    } else {
        double x = m_innerRight - 2 * n;
        for (int t = 2; t >= 0; --t) {
            if (widths[t] <= 0.0) continue;
            lefts[t] = x - widths[t];
            x = lefts[t] - 1.5 * n;
        }
    }

    auto text = [&](const std::wstring& s, double x, double y, int align) {
        Text(s, x, y, size, 0.0, align);
    };
    auto hline = [&](double x1, double x2, double y) { Polyline({{x1, y}, {x2, y}}); };
    auto vline = [&](double x, double y1, double y2) { Polyline({{x, y1}, {x, y2}}); };

    if (!rows.empty()) {
        UseRow(cadrow::MEASURE_TEXT);
        const double left = lefts[0], right = left + quantityWidth;
        // The columns are 12n, 3n, 5n and the remaining 9.5n, for item, unit, quantity and note.
        const double edges[5] = {left, left + 12 * n, left + 15 * n, left + 20 * n, right};
        text(L"数量表", left + n, titleY, cadalign::LEFT_TOP);
        text(L"(施工延長1m当り)", right - n / 2, titleY, cadalign::RIGHT_TOP);
        const wchar_t* heads[4] = {L"項目", L"単位", L"数量", L"摘要"};
        for (int k = 0; k < 4; ++k)
            text(heads[k], (edges[k] + edges[k + 1]) / 2, top - 0.25 * n, cadalign::CENTRE_TOP);
        // The heading band and each row are 1.5n high. The vertical rules are drawn after the rows
        // so that they reach the last row's bottom.
        double y = top - 1.5 * n;
        hline(left, right, top);
        hline(left, right, y);
        for (const QuantityRow& row : rows) {
            text(row.item, left + n, y - 0.25 * n, cadalign::LEFT_TOP);
            text(row.unit, (edges[1] + edges[2]) / 2, y - 0.25 * n, cadalign::CENTRE_TOP);
            text(row.quantity, edges[3] - n / 2, y - 0.25 * n, cadalign::RIGHT_TOP);
            text(row.note, edges[3] + 1.5 * n, y - 0.25 * n, cadalign::LEFT_TOP);
            y -= 1.5 * n;
            hline(left, right, y);
        }
        for (double x : edges)
            vline(x, top, y);
    }

    if (improvement) {
        UseRow(cadrow::MEASURE_TEXT);
        // The item column takes 7n and the area column the remaining 5n; the heading band is 2.5n
        // high to hold the unit line.
        const double left = lefts[1], right = left + improvementWidth, middle = left + 7 * n;
        text(L"地盤改良 内訳表", (left + right) / 2, titleY, cadalign::CENTRE_TOP);
        text(L"項目", (left + middle) / 2, top - 0.25 * n, cadalign::CENTRE_TOP);
        text(L"改良面積", (middle + right) / 2, top - 0.25 * n, cadalign::CENTRE_TOP);
        text(L"(m2)", (middle + right) / 2, top - 1.25 * n, cadalign::CENTRE_TOP);
        double y = top - 2.5 * n;
        hline(left, right, top);
        hline(left, right, y);
        for (size_t i = 0; i < areas.size(); ++i) {
            text(L"改良体[" + std::to_wstring(i + 1) + L"]", (left + middle) / 2, y - 0.25 * n,
                 cadalign::CENTRE_TOP);
            text(DoubleToStr(areas[i], 2), right - n / 8, y - 0.25 * n, cadalign::RIGHT_TOP);
            y -= 1.5 * n;
            hline(left, right, y);
        }
        // The middle rule stops above the sum row, which leaves ΣA= and the sum in one undivided
        // row.
        const double blocksBottom = y;
        text(L"ΣA=", middle - n / 4, y - 0.25 * n, cadalign::RIGHT_TOP);
        text(DoubleToStr(areaSum, 2), right - n / 8, y - 0.25 * n, cadalign::RIGHT_TOP);
        y -= 1.5 * n;
        hline(left, right, y);
        vline(left, top, y);
        vline(middle, top, blocksBottom);
        vline(right, top, y);
    }

    if (sheets) {
        UseRow(cadrow::MEASURE_TEXT);
        const double left = lefts[2];
        const double edges[6] = {left,
                                 left + 2.5 * n,
                                 left + (2.5 + w + 2) * n,
                                 left + (2.5 + w + 2 + 4.5) * n,
                                 left + (2.5 + w + 2 + 9) * n,
                                 left + geotextWidth};
        const double right = edges[5];
        text(L"ジオテキスタイル 内訳表", (left + right) / 2, titleY, cadalign::CENTRE_TOP);
        const wchar_t* names[5] = {L"No.", L"規格名", L"敷設長", L"縦間隔", L"敷設範囲"};
        const wchar_t* units[5] = {L"", L"", L"(m)", L"(m)", L""};
        for (int k = 0; k < 5; ++k) {
            const double x = (edges[k] + edges[k + 1]) / 2;
            text(names[k], x, top - 0.25 * n, cadalign::CENTRE_TOP);
            text(units[k], x, top - 1.25 * n, cadalign::CENTRE_TOP);
        }
        double y = top - 2.5 * n;
        hline(left, right, top);
        hline(left, right, y);
        // The ΣL in this table is summed from the listed sheets, and undefined lengths are
        // skipped.
        double total = 0.0;
        for (int i = 0; i < all.GetSize(); ++i) {
            const CGeotext& sheet = *all.GetAt(i);
            if (IsValidValue(sheet.m_dLength)) total += sheet.m_dLength;
            const double ty = y - 0.25 * n;
            text(std::to_wstring(i + 1), (edges[0] + edges[1]) / 2, ty, cadalign::CENTRE_TOP);
            text(MaterialName(sheet), edges[1] + n, ty, cadalign::LEFT_TOP);
            text(DoubleToStr(sheet.m_dLength, 2), edges[3] - n / 2, ty, cadalign::RIGHT_TOP);
            // An undefined spacing is printed as a dash.
            text(IsValidValue(sheet.m_dSpacing) ? DoubleToStr(sheet.m_dSpacing, 2) : L"-  ", edges[4] - n / 2,
                 ty, cadalign::RIGHT_TOP);
            // Range numbers are shown one-based.
            text(L"[範囲 " + std::to_wstring(sheet.m_nArea + 1) + L"]", (edges[4] + edges[5]) / 2, ty,
                 cadalign::CENTRE_TOP);
            y -= 1.5 * n;
            hline(left, right, y);
        }
        // As in the improvement breakdown, only the outer rules run through the sum row.
        const double sheetsBottom = y;
        text(L"ΣL=", edges[2] - n, y - 0.25 * n, cadalign::RIGHT_TOP);
        text(DoubleToStr(total, 2), edges[3] - n / 2, y - 0.25 * n, cadalign::RIGHT_TOP);
        y -= 1.5 * n;
        hline(left, right, y);
        vline(left, top, y);
        for (int k = 1; k < 5; ++k)
            vline(edges[k], top, sheetsBottom);
        vline(right, top, y);
    }
}

void CCadDrawingBuild::DrawSoilTable() {
    // Nothing is drawn unless the soil row is in use.
    if (!UseRow(cadrow::SOIL)) return;
    // The simple model's blocks take their constants from the soil record, as the run does.
    CDanmenTikei withSoils;
    const CDanmenTikei* terrain = nullptr;
    if (m_case.m_PrmReference.m_nTerrainModel == CPrmReference::MODEL_SIMPLE) {
        // The section is copied so that filling in the soil constants leaves the case's own
        // section unchanged.
        withSoils.Copy(&m_case.m_Danmen);
        m_case.m_PrmSoil.CreateSoilParameter(&withSoils);
        terrain = &withSoils;
    } else {
        terrain = m_case.GetCurrentCaseDanmen();
    }
    // Rows: the blocks, then in the detailed model the improvement soils while the improvement is
    // calculated (the export dialog links them for as long as it is open).
    std::vector<const CStratumProp*> rows;
    if (terrain != nullptr)
        for (int i = 0; i < terrain->m_blocks.GetSize(); ++i)
            rows.push_back(&terrain->m_blocks.GetAt(i)->m_prop);
    if (m_case.m_PrmReference.m_nTerrainModel != CPrmReference::MODEL_SIMPLE &&
        m_case.m_PrmSoilImprove.IsCalc())
        for (int i = 0; i < m_case.m_PrmSoilImprove.m_Regions.GetSize(); ++i)
            rows.push_back(&m_case.m_PrmSoilImprove.m_Regions.GetAt(i)->m_prop);
    if (rows.empty()) return;
    const int count = static_cast<int>(rows.size());

    const int p = ShownPattern();
    const int standard = m_case.m_PrmReference.m_nStandard;
    // Total-stress C and φ replace C' and φ' only for the pattern the code pairs with the case's
    // standard (0 under the reservoir standard, 4 under the fill-dam standard), and only when the
    // soil record asks for total stress.
    const bool completion = (standard == CPrmReference::STANDARD_RESERVOIR && p == 0) ||
                            (standard == CPrmReference::STANDARD_FILLDAM && p == 4);
    const bool total = completion && m_case.m_PrmSoil.m_nTotalStress != 0;
    // The name column counts characters rather than multibyte width, with a minimum of 5: a
    // longest name of 8 gives a column of 11n.
    size_t longest = 5;
    for (int i = 0; i < count; ++i)
        longest = std::max(longest, rows[static_cast<size_t>(i)]->m_name.size());

    const double size = TextSize(m_reg.m_RefDraw.m_nFontSize);
    const double n = size * m_s;
    // The edges give No. 2.5n, then the name column, then four 5n columns for γt, γsat, C and φ.
    double e[7];
    e[0] = m_innerLeft + 2 * n;
    e[1] = e[0] + 2.5 * n;
    e[2] = e[1] + (static_cast<double>(longest) + 3) * n;
    for (int k = 3; k < 7; ++k)
        e[k] = e[k - 1] + 5 * n;
    if (SoilTableSide() == 1) {
        // The table moves as a whole, so that its right edge lands 2n inside the inner right edge.
        const double shift = m_innerRight - 2 * n - e[6];
        for (double& x : e)
            x += shift;
    }

    auto text = [&](const std::wstring& s, double x, double y, int align) {
        Text(s, x, y, size, 0.0, align);
    };
    const double titleY = m_innerTop - 3 * n;
    const double top = titleY - 1.5 * n;
    text(L"土質の特性値", (e[0] + e[6]) / 2, titleY, cadalign::CENTRE_TOP);
    const std::wstring heads[6] = {
        L"No.", L"地層名", L"γt", L"γsat", total ? L"C" : L"C'", total ? L"φ" : L"φ'"};
    const std::wstring units[6] = {L"", L"", L"(kN/m3)", L"(kN/m3)", L"(kN/m2)", L"(°)"};
    for (int k = 0; k < 6; ++k) {
        text(heads[k], (e[k] + e[k + 1]) / 2, top - 0.25 * n, cadalign::CENTRE_TOP);
        text(units[k], (e[k] + e[k + 1]) / 2, top - 1.25 * n, cadalign::CENTRE_TOP);
    }
    // The heading takes 2.5n and each row 1.5n, so three rows make the table 7n high. The loop
    // draws the heading's bottom rule and one rule under each row.
    const double bottom = top - 2.5 * n - count * 1.5 * n;
    Polyline({{e[0], top}, {e[6], top}});
    for (int i = 0; i <= count; ++i) {
        const double y = top - 2.5 * n - i * 1.5 * n;
        Polyline({{e[0], y}, {e[6], y}});
    }
    for (double x : e)
        Polyline({{x, top}, {x, bottom}});

    const CRounding rounding = SystemManage::GetRounding();
    // C and φ follow the system's rounding digits; the unit weights always show two decimals.
    const int digitsC = rounding.Digit(RoundCode::COHESION), digitsPhi = rounding.Digit(RoundCode::FRICTION);
    for (int i = 0; i < count; ++i) {
        const CStratumProp& soil = *rows[static_cast<size_t>(i)];
        const double rowTop = top - 2.5 * n - i * 1.5 * n;
        const double y = rowTop - 0.25 * n;
        text(std::to_wstring(i + 1), (e[0] + e[1]) / 2, y, cadalign::CENTRE_TOP);
        CDPoly swatch;
        // A swatch one unit wide and one row high, filled with the soil's colour, leads the name
        // cell; the name starts n/8 after it.
        swatch.AddNew(e[1], rowTop);
        swatch.AddNew(e[1] + n, rowTop);
        swatch.AddNew(e[1] + n, rowTop - 1.5 * n);
        swatch.AddNew(e[1], rowTop - 1.5 * n);
        Polyline(swatch, true, soil.m_color);
        text(soil.m_name, e[1] + n + n / 8, y, cadalign::LEFT_TOP);
        text(DoubleToStr(soil.m_gammaT, 2), e[3] - n / 8, y, cadalign::RIGHT_TOP);
        text(DoubleToStr(soil.m_gammaSat, 2), e[4] - n / 8, y, cadalign::RIGHT_TOP);
        text(DoubleToStr(total ? soil.m_c : soil.m_cDash, digitsC), e[5] - n / 8, y, cadalign::RIGHT_TOP);
        text(DoubleToStr(total ? soil.m_phi : soil.m_phiDash, digitsPhi), e[6] - n / 8, y,
             cadalign::RIGHT_TOP);
    }
    m_sink.SetFillColor(-1);
}
