// The slices of a list built from its altitude columns: edges, widths, base lengths and one
// stratum row for every block that the slice holds.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <type_traits>

#include "core/geometry/CCompoundLine.h"
#include "core/stability/CCalcFellenius.h"
#include "core/stability/CCalcInput.h"
#include "core/stability/CSliceList.h"

namespace {
const std::wstring kArcName = L"(円弧)";
}

void CCalcFellenius::CreateSliceObject() {
    if (m_pData == nullptr || m_pList == nullptr || m_pSlipLine == nullptr) return;
    SliceRecordsView view = m_pList->Records();
    MakeSlices(view);
}

// The full records for a list that is shown or reported; for a search only what its totals read.
template <class View>
void CCalcFellenius::MakeSlices(View& view) {
    using Slice = typename View::Slice;
    using Row = typename View::Row;
    constexpr bool records = View::kRecords;
    PrepareRules();
    CSliceList& list = *m_pList;
    const CCalcInput& data = *m_pData;
    const CCompoundLine& slip = *m_pSlipLine;
    const CSliceSection& section = list.GetSection();
    const std::wstring* const empty = CSliceHeight::KeyEmpty();
    const bool valuesOnly = list.m_bValuesOnly;
    const CSpBlockArray& blocks = data.m_Tikei.m_blocks;
    const int blockCount = blocks.GetSize();
    const int sectionBlocks = section.GetBlockCount();
    // The blocks by index, looked up once per list rather than for every row.
    if constexpr (!records) {
        m_BlockOf.resize(static_cast<size_t>(blockCount));
        for (int b = 0; b < blockCount; ++b)
            m_BlockOf[static_cast<size_t>(b)] = blocks.GetAt(b);
    }
    const CSpBlock* const* const blockOf = m_BlockOf.data();
    // An entry's index below this is the block's in the section and in the snapshot alike.
    const int indexed = std::min(sectionBlocks, blockCount);
    const auto sectionBlock = [&](const CSliceHeight::Entry& e) {
        return e.integer >= 0 && e.integer < sectionBlocks ? e.integer : section.FindBlock(e.Text());
    };
    // A second calculation of the same cut builds the same slices again, not a second set.
    view.Clear();
    list.m_Pieces.clear();

    const int boundaries = list.m_Altitude.GetSize();
    // The ground at a slice's left edge is the ground at the right edge of the slice before.
    double lastX = UNDEF_VALUE, lastGround = UNDEF_VALUE;
    const auto groundAt = [&](double x) {
        if (!(x == lastX)) {
            lastX = x;
            lastGround = section.GroundAt(x);
        }
        return lastGround;
    };
    // A slice's left end is the right end of the slice before: its arc angle is found once.
    CArcEnd carry;
    // The edge columns of a slice whose ends have slip heights lie on the ends' piece of a slip
    // line of one piece: their heights are that piece's, found without the piece search.
    const bool onePiece = slip.IsOnePiece();
    const RoundingRule height = m_Rules[RuleSlot(RoundCode::SLICE_HEIGHT)];
    [[maybe_unused]] const RoundingRule area = m_Rules[RuleSlot(RoundCode::SLICE_AREA)];
    for (int i = 0; i + 1 < boundaries && i < list.m_AltitudeMiddle.GetSize(); ++i) {
        const CSliceHeight* m = list.m_AltitudeMiddle.GetAt(i);
        if (!m->m_bValid) continue;
        const CSliceHeight* t = list.m_Altitude.GetAt(i);
        const CSliceHeight* r = list.m_Altitude.GetAt(i + 1);
        const double xl = t->m_dX, xr = r->m_dX;
        // The boundary columns were cut from this slip line and hold its heights at xl and xr,
        // and without an overhang the seepage line's; else they are found again.
        const bool sameSlip = list.m_pSlipLine == m_pSlipLine;
        const double slipL = sameSlip ? t->m_dSlip : slip.GetY(xl, false);
        const double slipR = sameSlip ? r->m_dSlip : slip.GetY(xr, false);
        const bool plainWater = list.m_pSoakLine != nullptr && !list.m_bOverHang;
        const double seepL = plainWater ? t->m_dWater : UNDEF_VALUE;
        const double seepR = plainWater ? r->m_dWater : UNDEF_VALUE;
        // An edge column whose layers differ from the middle's is taken just inside the slice.
        // Their look-ups start where the middle column's stopped: the same slab, as a rule.
        bool tRebuilt = false, rRebuilt = false;
        CSliceSection::Column& near = list.BlockScratch().column;
        if (!t->IsSameStructure(m) && !t->IsHeightZero()) {
            near.StartAt(m->m_nSlabHint, m->m_nSeepageHint);
            const double x = xl + 1e-6;
            if (onePiece && IsValidValue(slipL) && IsValidValue(slipR) && x <= xr) {
                const double y = slip.PieceY(0, x, false);
                data.CreateAltitude(x, &list, m_pSlipLine, &list.m_EdgeColumn[0], false, &y);
            } else {
                data.CreateAltitude(x, &list, m_pSlipLine, &list.m_EdgeColumn[0]);
            }
            t = &list.m_EdgeColumn[0];
            tRebuilt = true;
        }
        if (!r->IsSameStructure(m) && !r->IsHeightZero()) {
            near.StartAt(m->m_nSlabHint, m->m_nSeepageHint);
            const double x = xr - 1e-6;
            if (onePiece && IsValidValue(slipL) && IsValidValue(slipR) && xl <= x) {
                const double y = slip.PieceY(0, x, false);
                data.CreateAltitude(x, &list, m_pSlipLine, &list.m_EdgeColumn[1], false, &y);
            } else {
                data.CreateAltitude(x, &list, m_pSlipLine, &list.m_EdgeColumn[1]);
            }
            r = &list.m_EdgeColumn[1];
            rRebuilt = true;
        }

        Slice& s = view.Add();
        auto& p = s.m_Position;
        p.m_dLeftX = xl;
        p.m_dRightX = xr;
        if constexpr (records) {
            p.m_dGroundLeft = groundAt(xl);
            p.m_dGroundMiddle = section.GroundAt(m->m_dX);
            p.m_dGroundRight = groundAt(xr);
        }
        p.m_dSlipLeft = slipL;
        p.m_dSlipRight = slipR;
        if constexpr (records) {
            if (list.m_pSoakLine != nullptr) {
                p.m_dSeepLeft = plainWater ? seepL : section.SeepageY(xl);
                p.m_dSeepRight = plainWater ? seepR : section.SeepageY(xr);
            }
            p.m_dDive = m->m_dDive;
            p.m_dDry1Left = t->m_dDry1;
            p.m_dDry1Right = r->m_dDry1;
            p.m_dDry2Left = t->m_dDry2;
            p.m_dDry2Right = r->m_dDry2;
        }
        s.m_dB = Round<View::kHalfUp>(xr - xl, RoundCode::SLICE_WIDTH);
        // The piece's segment is the one at the middle of the slice.
        int mid = -1;
        const CLinePiece piece = slip.GetPiece(xl, xr, slipL, slipR, mid, carry);
        s.m_dL = Round<View::kHalfUp>(piece.length, RoundCode::BASE_LENGTH);

        const bool arc = mid >= 0 && slip.GetCurve(mid)->IsCurve();
        CSliceList::SlicePiece& made = list.m_Pieces.emplace_back(xl, xr, piece);
        // The middle column stands at the middle of the slice and holds this slip line's height.
        made.midKnown = sameSlip;
        made.midArc = arc;
        made.midY = m->m_dSlip;
        if (m->m_dX == (xl + xr) / 2.0) {
            made.midBase[0] = m->m_nBaseBlock[0];
            made.midBase[1] = m->m_nBaseBlock[1];
        }
        [[maybe_unused]] const double leftThird = xl + xl + xr, rightThird = xl + xr + xr;
        const double level = list.m_dDiveLevel;
        // The rows' water tests: what depends on the column alone is asked once per slice.
        const bool hasWater = IsValidValue(m->m_dWater);
        const bool hasLevel = IsValidValue(level);
        // Without water in the middle column no row is under water.
        const CSliceHeight::Water waterM(*m, hasWater), waterL(*t, hasWater), waterR(*r, hasWater);
        const double tSlip = t->m_dSlip, rSlip = r->m_dSlip;
        // The entries walked by pointer: the edges' next entries that are not empty.
        const CSliceHeight::Entry* pe = m->m_Entries.begin();
        const CSliceHeight::Entry* const peEnd = pe + std::max(m->GetSize() - 1, 0);
        const CSliceHeight::Entry* pt = t->m_Entries.begin();
        const CSliceHeight::Entry* const ptEnd = t->m_Entries.end();
        const CSliceHeight::Entry* pr = r->m_Entries.begin();
        const CSliceHeight::Entry* const prEnd = r->m_Entries.end();
        // A search's rows go to room made for the most that the column can give, one a band and
        // the arc's.
        [[maybe_unused]] Row* room = nullptr;
        if constexpr (!records) room = view.RoomForRows(s, m->GetSize());
        [[maybe_unused]] Row* next = room;
        const auto addRow = [&]() -> Row& {
            if constexpr (records) {
                return view.AddRow(s);
            } else {
                Row& row = *next++;
                row.ResetUnwritten();
                return row;
            }
        };
        // The last band of the middle column made a row: the arc's row goes under it.
        bool lastMade = false;
        // Without a lowered level no row is under it: the rows are cut without its tests.
        const auto cutRows = [&](auto levelTag) __attribute__((always_inline)) {
            constexpr bool kLevel = decltype(levelTag)::value;
            const auto levelUnder = [&](const CSliceHeight* c) {
                return kLevel && IsValidValue(c->m_dWater) && c->m_dWater - level >= 1e-13;
            };
            const bool mLevelUnder = levelUnder(m), tLevelUnder = levelUnder(t), rLevelUnder = levelUnder(r);
            const auto below = [&](bool waterAbove, double h, bool wet) {
                return kLevel && level - h > -1e-13 && (waterAbove || wet);
            };
            // Where both edges hold a row: the water at the edges decides, and where the middle is
            // under water and the lowered level is over any of the three, the level at the edges.
            // 0 both, 1 the left only, 2 the right only: a mark at one edge alone leaves the row to
            // the other edge.
            const auto bothKind = [&](double hL, double hR, bool wM, bool dM) __attribute__((always_inline)) {
                const bool wL = waterL(hL);
                const bool wR = waterR(hR);
                bool a = wL, b = wR;
                if (wM) {
                    const bool dL = below(tLevelUnder, hL, wL), dR = below(rLevelUnder, hR, wR);
                    if (dM || dL || dR) {
                        a = dL;
                        b = dR;
                    }
                }
                return a == b ? 0 : (a ? 2 : 1);
            };
            const auto makeRow = [&](const CSliceHeight::Entry& e, double hL, double bottomL, double hR,
                                     double bottomR, bool wM, bool dM) __attribute__((always_inline)) {
                Row& row = addRow();
                row.m_dTopLeft = hL;
                row.m_dBottomLeft = bottomL;
                row.m_dTopRight = hR;
                row.m_dBottomRight = bottomR;
                row.m_dH1 = height.ApplyAs<View::kHalfUp>(row.m_dTopLeft - row.m_dBottomLeft);
                row.m_dH2 = height.ApplyAs<View::kHalfUp>(row.m_dTopRight - row.m_dBottomRight);
                if constexpr (!records) {
                    // The area and centroid as the records' first weighing forms them, the heights at hand.
                    row.m_dA = area.ApplyAs<View::kHalfUp>(RowArea(s.m_dB, row), row.m_bAreaPlain);
                    SetRowCentre(row, leftThird, rightThird);
                }
                if constexpr (records) {
                    const int block = sectionBlock(e);
                    row.m_nBlock = block;
                    // The key finds the block where the index does not; the names are for display.
                    if (!valuesOnly || block < 0 || block >= blockCount) row.m_strKey.assign(e.Text());
                    if (block >= 0 && !valuesOnly) {
                        row.m_strStratumName.assign(section.GetBlockName(block));
                        row.m_strSoilName.assign(section.GetSoilName(block));
                    }
                } else if (static_cast<unsigned>(e.integer) < static_cast<unsigned>(indexed)) {
                    // The section's index of a block that the snapshot holds at the same index.
                    row.m_pBlock = blockOf[e.integer];
                    row.m_nBlock = e.integer;
                } else {
                    // As the weights would find it by the index, or else by the key.
                    const int block = sectionBlock(e);
                    const bool byIndex = block >= 0 && block < blockCount;
                    row.m_pBlock = byIndex ? blockOf[block] : blocks.GetBlock(e.Text());
                    row.m_nBlock = byIndex ? block : -1;
                }
                row.m_nUnderWater = wM ? 1 : 0;
                row.m_nUnderDive = dM ? 1 : 0;
            };
            // While the three columns hold the same block at the same place, above the last entry of
            // either edge, no key is empty, both edges hold the row and have an entry below it: the
            // walk below with its skips, ends and one-edge rows left out. It stops at the first
            // entry where that fails, or whose row only one edge takes, and the walk goes on there.
            const std::ptrdiff_t lockstep = std::min({peEnd - pe, ptEnd - pt - 1, prEnd - pr - 1});
            for (const CSliceHeight::Entry* const lockEnd = pe + std::max<std::ptrdiff_t>(lockstep, 0);
                 pe < lockEnd; ++pe, ++pt, ++pr) {
                const CSliceHeight::Entry& e = *pe;
                if (e.key == empty || e.key != pt->key || e.key != pr->key) break;
                const double hL = pt->value, hR = pr->value;
                const double em = (e.value + pe[1].value) / 2.0;
                const bool wM = waterM(em);
                const bool dM = below(mLevelUnder, em, wM);
                if (bothKind(hL, hR, wM, dM) != 0) break;
                makeRow(e, hL, pt[1].value, hR, pr[1].value, wM, dM);
                lastMade = true;
            }
            for (; pe < peEnd; ++pe) {
                lastMade = false;
                // Interned texts: equal keys are the same object.
                const CSliceHeight::Entry& e = *pe;
                if (e.key == empty) continue;
                while (pt != ptEnd && pt->key == empty)
                    ++pt;
                while (pr != prEnd && pr->key == empty)
                    ++pr;
                const bool inT = pt != ptEnd, inR = pr != prEnd;
                const bool isT = inT && e.key == pt->key;
                const bool isR = inR && e.key == pr->key;
                if (!isT && !isR) continue;
                const double hL = inT ? pt->value : tSlip;
                const double hR = inR ? pr->value : rSlip;

                const double em = (e.value + pe[1].value) / 2.0;
                const bool wM = waterM(em);
                const bool dM = below(mLevelUnder, em, wM);

                // Where the row meets the edges.
                const int kind = isT && !isR ? 1 : (isR && !isT ? 2 : bothKind(hL, hR, wM, dM));
                const double nextT = ptEnd - pt > 1 ? pt[1].value : tSlip;
                const double nextR = prEnd - pr > 1 ? pr[1].value : rSlip;
                makeRow(e, hL, kind == 2 ? hL : nextT, hR, kind == 1 ? hR : nextR, wM, dM);
                if (kind != 2) ++pt;
                if (kind != 1) ++pr;
                lastMade = true;
            }
        };
        if (hasLevel)
            cutRows(std::true_type{});
        else
            cutRows(std::false_type{});
        if (lastMade && arc) {
            Row& seg = addRow();
            if constexpr (records) {
                const std::span<Row> rows = view.Rows(s);
                seg = rows[rows.size() - 2];
            } else {
                // A new row's numbers are those of the row above until they are weighed.
                const Row& above = next[-2];
                seg.m_dA = area.ApplyAs<View::kHalfUp>(piece.koArea, seg.m_bAreaPlain);
                seg.m_Center = piece.koCentre;
                seg.m_pBlock = above.m_pBlock;
                seg.m_nBlock = above.m_nBlock;
                seg.m_nUnderWater = above.m_nUnderWater;
                seg.m_nUnderDive = above.m_nUnderDive;
            }
            seg.m_dTopLeft = seg.m_dBottomLeft = p.m_dSlipLeft;
            seg.m_dTopRight = seg.m_dBottomRight = p.m_dSlipRight;
            seg.m_dH1 = seg.m_dH2 = 0.0;
            seg.m_nArc = 1;
            if constexpr (records) {
                if (!valuesOnly) seg.m_strStratumName.assign(kArcName);
            }
        }
        if constexpr (!records) view.KeepRows(s, static_cast<int>(next - room));
        // What the report shows of the slice: the water over its base and the summed row heights.
        if constexpr (records) {
            // Water height above the base at both edges.
            const auto water = [](double seep, double slipY, const CSliceHeight* c, bool rebuilt) {
                if (!IsValidValue(seep) || !IsValidValue(slipY) || !(seep - slipY > -1e-9))
                    return UNDEF_VALUE;
                double w = seep;
                if (rebuilt && IsValidValue(c->m_dWater) && std::fabs(c->m_dWater - seep) >= 1e-4)
                    w = c->m_dWater;
                return w - slipY;
            };
            p.m_dHwLeft = water(p.m_dSeepLeft, p.m_dSlipLeft, t, tRebuilt);
            p.m_dHwRight = water(p.m_dSeepRight, p.m_dSlipRight, r, rRebuilt);

            double h1 = 0.0, h2 = 0.0;
            for (const Row& row : view.Rows(s)) {
                h1 += Round<View::kHalfUp>(row.m_dH1, RoundCode::SLICE_HEIGHT);
                h2 += Round<View::kHalfUp>(row.m_dH2, RoundCode::SLICE_HEIGHT);
            }
            p.m_dH1 = h1;
            p.m_dH2 = h2;
        }
    }
}

template void CCalcFellenius::MakeSlices(SliceRecordsView& view);
template void CCalcFellenius::MakeSlices(SliceValuesView& view);
template void CCalcFellenius::MakeSlices(SliceValuesHalfUpView& view);
