// A driver read for its values alone (a search) evaluates each cut into plain values: over many
// circles of the reference case, every water-level pattern, both states, the body types and the
// detailed model, its totals W, N, S, T, Te and Fs are the bits of a driver that builds the full
// slice records, whose weights are the rounded products and sums they are formed as. The block
// under each slice's base is the section's at the middle of the slice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/geometry/SlideArc.h"
#include "core/results/CPrmResult.h"
#include "core/stability/CCalcDriver.h"
#include "core/stability/CCalcFellenius.h"
#include "tests/core/results/SearchReferenceCase.h"

namespace cslicevaluestest {

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

struct Counts {
    int lists = 0;
    int withFs = 0;
    int rowsWdIsW = 0;      // rows whose unit weights for W and W' are the same number
    int rowsWdOther = 0;    // rows whose W' is formed from a unit weight of its own
    int slicesWdOther = 0;  // slices whose rows sum to a W' other than W
};

// W and W' of every row and slice of the records are the rounded products of the rows' unit
// weights and their areas, and the rounded sums of the rows, as they were formed before W' was
// taken from W where it is formed from the same numbers; the earthquake state's W, where it is
// the normal state's, too.
void ExpectRoundedWeights(const CCalcInput& data, const CSliceList& list, const std::string& at,
                          Counts& counts) {
    const auto round = [&](double x) { return data.m_Rounding.Round(x, RoundCode::WEIGHT); };
    for (int i = 0; i < list.GetSliceSize(); ++i) {
        const CSlice& s = *list.GetSlice(i);
        for (int k = 0; k < s.GetDetailSize(); ++k) {
            const CSliceDetail& row = *s.GetDetail(k);
            if (!IsFiniteValue(row.m_dA) || !IsFiniteValue(row.m_dGammaW) ||
                !IsFiniteValue(row.m_dGammaWDash) || (row.m_dGammaW == 0.0 && row.m_dGammaWDash == 0.0))
                continue;
            ASSERT_TRUE(SameBits(row.m_dW, round(row.m_dGammaW * row.m_dA)))
                << at << " slice " << i << " row " << k;
            ASSERT_TRUE(SameBits(row.m_dWDash, round(row.m_dGammaWDash * row.m_dA)))
                << at << " slice " << i << " row " << k;
            ++(SameBits(row.m_dGammaW, row.m_dGammaWDash) ? counts.rowsWdIsW : counts.rowsWdOther);
        }
        if (IsFiniteValue(s.m_dW)) {
            ASSERT_TRUE(SameBits(s.m_dW, round(s.m_DetailTotal.m_dW))) << at << " slice " << i;
        }
        if (IsFiniteValue(s.m_dWDash)) {
            ASSERT_TRUE(SameBits(s.m_dWDash, round(s.m_DetailTotal.m_dWDash))) << at << " slice " << i;
        }
        if (!SameBits(s.m_DetailTotal.m_dW, s.m_DetailTotal.m_dWDash)) ++counts.slicesWdOther;
    }
}

// Circles over both slopes, from shallow ones in the body to deep ones into the foundation, each
// through both drivers for every pattern and state in the search's order.
void ExpectSameTotals(CCalcInput& data, const std::string& what, Counts& counts) {
    using namespace search_reference;
    const CDPoly& ground = data.m_Tikei.m_groundLine;
    const BodyFrame f = FrameOf(ground);
    const int patterns = CPrmCalc::GetPatternCount(data.m_Reference.m_nStandard);
    constexpr int kCentres = 4, kRadii = 4;
    for (int side = 0; side < 2; ++side) {
        const CDPoint toe = side == 0 ? f.upToe : f.downToe;
        const double crestX = side == 0 ? f.crestLeft : f.crestRight;
        const double height = f.crestY - toe.y;
        for (int i = 0; i < kCentres; ++i) {
            for (int j = 0; j < kCentres; ++j) {
                const CDPoint centre(toe.x + (0.2 + 0.6 * i / (kCentres - 1)) * (crestX - toe.x),
                                     f.crestY + (0.2 + 0.9 * j / (kCentres - 1)) * height);
                for (int k = 0; k < kRadii; ++k) {
                    const double radius = (1.0 + 0.8 * k / (kRadii - 1)) * height + (centre.y - f.crestY);
                    CCompoundLine slip;
                    CreateSlideArc(centre, radius, &slip);
                    CCalcDriver full, values;
                    full.SetData(&data, &slip, side, centre, 0);
                    values.SetData(&data, &slip, side, centre, 0);
                    values.SetValuesOnly(true);
                    for (int p = 0; p < patterns; ++p) {
                        for (int s = 0; s < 2; ++s) {
                            full.CreateSliceList(p, s);
                            values.CreateSliceList(p, s);
                            const bool a = full.KeisanFs(p, s);
                            const bool b = values.KeisanFs(p, s);
                            const std::string at = what + " side " + std::to_string(side) + " centre " +
                                                   std::to_string(i) + "," + std::to_string(j) + " radius " +
                                                   std::to_string(k) + " pattern " + std::to_string(p) +
                                                   " state " + std::to_string(s);
                            ASSERT_EQ(a, b) << at;
                            const CSliceList* x = full.GetSliceList(p, s);
                            const CSliceList* y = values.GetSliceList(p, s);
                            ASSERT_EQ(x == nullptr, y == nullptr) << at;
                            if (x == nullptr || !a) continue;
                            ++counts.lists;
                            if (IsValidValue(x->GetFs())) ++counts.withFs;
                            EXPECT_EQ(x->IsFailed(), y->IsFailed()) << at;
                            EXPECT_TRUE(SameBits(x->GetFs(), y->GetFs())) << at;
                            for (auto field :
                                 {&CSlice::m_dW, &CSlice::m_dN, &CSlice::m_dS, &CSlice::m_dT, &CSlice::m_dTe})
                                EXPECT_TRUE(SameBits(x->m_Total.*field, y->m_Total.*field)) << at;
                            ExpectRoundedWeights(data, *x, at, counts);
                            if (::testing::Test::HasFatalFailure()) return;
                        }
                    }
                }
            }
        }
    }
}

struct Variant {
    const char* name;
    int body;
    bool detailed;
    int liquidMethod;  // 0 RL, 1 FL, 2 Lu
    int lastQuake;     // earthquake mode of the last pattern: 2 excess pore pressure, 3 and the force
    bool beta;         // the construction pore pressure by β
    int load;          // 0 none, 1 in both states, 2 in the normal state only
    bool totalStress;
    int rounding = CRounding::ROUND_HALFUP;  // the method; -1 off
};

TEST(CSliceValues, SearchValuesGiveTheTotalsOfTheRecords) {
    const Variant variants[] = {
        {"uniform", CPrmDam::TYPE_UNIFORM, false, 1, 3, false, 0, false},
        {"uniform, excess pore pressure without the force, RL", CPrmDam::TYPE_UNIFORM, false, 0, 2, false, 0,
         false},
        {"uniform, Lu, load, β", CPrmDam::TYPE_UNIFORM, false, 2, 3, true, 1, false},
        {"sloping core, load in the normal state", CPrmDam::TYPE_SLOPE, false, 1, 3, false, 2, false},
        {"central core, total stress, β", CPrmDam::TYPE_CENTER, false, 1, 3, true, 0, true},
        {"face block, RL", CPrmDam::TYPE_FACEBLOCK, false, 0, 3, false, 1, false},
        {"detailed model", CPrmDam::TYPE_UNIFORM, true, 1, 3, false, 1, false},
        // Rules that do not all round half up take the general rounding in the values too.
        {"uniform, rounding down", CPrmDam::TYPE_UNIFORM, false, 1, 3, false, 1, false,
         CRounding::ROUND_DOWN},
        {"detailed model, rounding off", CPrmDam::TYPE_UNIFORM, true, 1, 3, false, 1, false, -1},
    };
    for (const Variant& v : variants) {
        std::unique_ptr<CCase> c =
            v.detailed ? MakeSearchDetailedCase(1, 1) : MakeSearchReferenceCase(1, 1, v.body);
        ASSERT_NE(c, nullptr) << v.name;
        CPrmResult& data = c->m_PrmResult;
        data.m_Calc.m_nLiquidMethod = v.liquidMethod;
        const int patterns = CPrmCalc::GetPatternCount(data.m_Reference.m_nStandard);
        data.m_Calc.GetPattern(data.m_Reference.m_nStandard, patterns - 1)->m_nQuake = v.lastQuake;
        data.m_Soil.m_nBeta = v.beta ? 1 : 0;
        data.m_Rounding.m_nEnableRound = v.rounding >= 0 ? 1 : 0;
        if (v.rounding >= 0) data.m_Rounding.m_nRoundType = v.rounding;
        data.m_Soil.m_nTotalStress = v.totalStress ? 1 : 0;
        for (int p = 0; p < patterns && v.totalStress; ++p)
            data.m_Calc.GetPattern(data.m_Reference.m_nStandard, p)->m_nStrength = 1;
        for (int i = 0; i < data.m_Tikei.m_blocks.GetSize(); ++i) {
            CStratumProp& prop = data.m_Tikei.m_blocks.GetAt(i)->m_prop;
            prop.m_beta = 20.0 + i;
            prop.m_rl = 0.3;
            prop.m_lu = 0.4;
            prop.m_fl = 0.9;
            prop.m_liquefy = 1;
        }
        if (v.load != 0) {
            const search_reference::BodyFrame f = search_reference::FrameOf(data.m_Tikei.m_groundLine);
            tagLOAD& load = data.m_Load.m_Load[0];
            load.use = 1;
            load.x1 = f.crestLeft - 2.0;
            load.x2 = (f.crestLeft + f.crestRight) / 2.0;
            load.q = 12.5;
            load.normal = 1;
            load.seismic = v.load == 1 ? 1 : 0;
        }
        data.PrepareSliceSections();
        Counts counts;
        ExpectSameTotals(data, v.name, counts);
        data.ReleaseSliceSections();
        if (HasFatalFailure()) return;
        // Most circles cut the mass and give a safety factor.
        EXPECT_GT(counts.lists, 600) << v.name;
        EXPECT_GT(counts.withFs, counts.lists / 2) << v.name;
        // Dry and submerged rows weigh W' as W; saturated ones (downstream, drawdown) do not.
        EXPECT_GT(counts.rowsWdIsW, 1000) << v.name;
        EXPECT_GT(counts.rowsWdOther, 1000) << v.name;
        EXPECT_GT(counts.slicesWdOther, 1000) << v.name;
    }
}

// Slip lines over the slope of a side: circles from shallow to deep, and broken lines of straight
// pieces from above the ground beyond the toe down into the foundation and up over the crest.
std::vector<std::pair<CCompoundLine, CDPoint>> SlipLinesOf(const search_reference::BodyFrame& f, int side) {
    std::vector<std::pair<CCompoundLine, CDPoint>> lines;
    const CDPoint toe = side == 0 ? f.upToe : f.downToe;
    const double crestX = side == 0 ? f.crestLeft : f.crestRight;
    const double height = f.crestY - toe.y;
    const double out = side == 0 ? -1.0 : 1.0;  // away from the body beyond the toe
    for (int i = 0; i < 3; ++i) {
        for (int k = 0; k < 3; ++k) {
            const CDPoint centre(toe.x + (0.3 + 0.3 * i) * (crestX - toe.x),
                                 f.crestY + (0.3 + 0.4 * k) * height);
            CCompoundLine arc;
            CreateSlideArc(centre, (1.1 + 0.3 * k) * height + (centre.y - f.crestY), &arc);
            lines.emplace_back(std::move(arc), centre);
            // Two and three straight pieces, the lowest vertex below the toe.
            std::vector<CDPoint> points = {
                CDPoint(toe.x + out * 0.5 * height, toe.y + 0.5),
                CDPoint(toe.x + (0.2 + 0.2 * i) * (crestX - toe.x), toe.y - 0.25 * (k + 1) * height),
                CDPoint(crestX - out * 0.5, f.crestY + 0.5)};
            if (k == 2) points.insert(points.begin() + 2, CDPoint(toe.x + 0.7 * (crestX - toe.x), toe.y));
            std::sort(points.begin(), points.end(),
                      [](const CDPoint& a, const CDPoint& b) { return a.x < b.x; });
            CCompoundLine broken;
            for (const CDPoint& p : points)
                broken.AddData(p, 0);
            lines.emplace_back(std::move(broken), centre);
        }
    }
    return lines;
}

// f(data, side, slip, centre) for every slip line of SlipLinesOf on both sides of four models
// (three body types and the detailed one), their sections prepared; stops at the first failure.
template <class F>
void ForEachModelSlipLine(F&& f) {
    struct Model {
        int body;
        bool detailed;
    };
    for (const Model m : {Model{CPrmDam::TYPE_UNIFORM, false}, Model{CPrmDam::TYPE_CENTER, false},
                          Model{CPrmDam::TYPE_FACEBLOCK, false}, Model{CPrmDam::TYPE_UNIFORM, true}}) {
        std::unique_ptr<CCase> c =
            m.detailed ? MakeSearchDetailedCase(1, 1) : MakeSearchReferenceCase(1, 1, m.body);
        ASSERT_NE(c, nullptr);
        CPrmResult& data = c->m_PrmResult;
        data.PrepareSliceSections();
        const search_reference::BodyFrame frame = search_reference::FrameOf(data.m_Tikei.m_groundLine);
        for (int side = 0; side < 2; ++side) {
            for (const auto& [slip, centre] : SlipLinesOf(frame, side)) {
                f(data, side, slip, centre);
                if (::testing::Test::HasFailure()) return;
            }
        }
        data.ReleaseSliceSections();
    }
}

// The block under each slice's base, which the slice's middle column looks up as it is cut, is
// the one the section finds at the middle of the slice: on the slip surface under an arc, 1e-4
// above it under a straight piece, in the reference body types and the detailed model.
TEST(CSliceValues, BaseBlocksAreTheSectionsAtTheSlicesMiddles) {
    int arcs = 0, straights = 0, fromColumns = 0;
    ForEachModelSlipLine([&](CPrmResult& data, int side, const CCompoundLine& slip, const CDPoint& centre) {
        const int patterns = CPrmCalc::GetPatternCount(data.m_Reference.m_nStandard);
        CCalcDriver values;
        values.SetData(&data, &slip, side, centre, 0);
        values.SetValuesOnly(true);
        for (int p = 0; p < patterns; ++p) {
            for (int s = 0; s < 2; ++s) {
                values.CreateSliceList(p, s);
                values.KeisanFs(p, s);
                const CSliceList* list = values.GetSliceList(p, s);
                if (list == nullptr) continue;
                CSliceSection::Scratch scratch;
                for (const CSliceList::SlicePiece& piece : list->m_Pieces) {
                    if (piece.baseBlock == CSliceList::BASE_UNKNOWN) continue;
                    ASSERT_TRUE(piece.midKnown);
                    const double ym = piece.midY;
                    const double probe = piece.midArc ? ym : ym + 1e-4;
                    const double xm = (piece.xl + piece.xr) / 2.0;
                    const int expected =
                        IsFiniteValue(ym) ? list->GetSection().BlockAt(xm, probe, scratch) : -1;
                    ASSERT_EQ(piece.baseBlock, expected)
                        << "side " << side << " pattern " << p << " state " << s << " x " << xm;
                    ++(piece.midArc ? arcs : straights);
                    if (piece.midBase[piece.midArc ? 0 : 1] != CSliceList::BASE_UNKNOWN) ++fromColumns;
                }
            }
        }
    });
    EXPECT_GT(arcs, 5000);
    EXPECT_GT(straights, 5000);
    EXPECT_EQ(fromColumns, arcs + straights);
}

// A row as the slices were cut from the columns by index before they were walked by pointer.
struct WalkedRow {
    double topLeft, bottomLeft, topRight, bottomRight, h1, h2;
    double area;  // as the first weighing forms it, with the centroid
    CDPoint centre;
    int block;  // the section's index, or FindBlock's answer for the key
    int underWater, underDive, arc;
};

// The rows of every slice of a list from its columns, as the cutting walked them: entries by
// index, the water asked of each column, the edge columns rebuilt where their layers differ.
std::vector<std::vector<WalkedRow>> WalkedRows(const CCalcInput& data, CSliceList& list,
                                               const CCompoundLine& slip) {
    std::vector<std::vector<WalkedRow>> slices;
    const CSliceSection& section = list.GetSection();
    const std::wstring* const empty = CSliceHeight::KeyEmpty();
    const auto round = [&](double x) { return data.m_Rounding.Round(x, RoundCode::SLICE_HEIGHT); };
    CSliceHeight edges[2];
    for (int i = 0; i + 1 < list.m_Altitude.GetSize() && i < list.m_AltitudeMiddle.GetSize(); ++i) {
        const CSliceHeight* m = list.m_AltitudeMiddle.GetAt(i);
        if (!m->m_bValid) continue;
        const CSliceHeight* t = list.m_Altitude.GetAt(i);
        const CSliceHeight* r = list.m_Altitude.GetAt(i + 1);
        const double xl = t->m_dX, xr = r->m_dX;
        const double slipL = t->m_dSlip, slipR = r->m_dSlip;
        if (!t->IsSameStructure(m) && !t->IsHeightZero()) {
            data.CreateAltitude(xl + 1e-6, &list, &slip, &edges[0]);
            t = &edges[0];
        }
        if (!r->IsSameStructure(m) && !r->IsHeightZero()) {
            data.CreateAltitude(xr - 1e-6, &list, &slip, &edges[1]);
            r = &edges[1];
        }
        const int mid = slip.GetID((xl + xr) / 2.0);
        const double width = data.m_Rounding.Round(xr - xl, RoundCode::SLICE_WIDTH);
        const CLinePiece piece = slip.GetPiece(xl, xr);
        const bool arc = mid >= 0 && slip.GetCurve(mid)->IsCurve();
        std::vector<WalkedRow>& rows = slices.emplace_back();
        const double level = list.m_dDiveLevel;
        const bool hasWater = IsValidValue(m->m_dWater);
        const bool hasLevel = IsValidValue(level);
        const auto levelUnder = [&](const CSliceHeight* c) {
            return hasLevel && IsValidValue(c->m_dWater) && c->m_dWater - level >= 1e-13;
        };
        const auto below = [&](bool waterAbove, double h, bool wet) {
            return hasLevel && level - h > -1e-13 && (waterAbove || wet);
        };
        const int tn = t->GetSize(), rn = r->GetSize();
        int it = 0, ir = 0;
        const int last = m->GetSize() - 1;
        for (int k = 0; k < last; ++k) {
            const CSliceHeight::Entry& e = *m->GetAt(k);
            if (e.key == empty) continue;
            while (it < tn && t->GetAt(it)->key == empty)
                ++it;
            while (ir < rn && r->GetAt(ir)->key == empty)
                ++ir;
            const CSliceHeight::Entry* et = it < tn ? t->GetAt(it) : nullptr;
            const CSliceHeight::Entry* er = ir < rn ? r->GetAt(ir) : nullptr;
            const bool isT = et != nullptr && e.key == et->key;
            const bool isR = er != nullptr && e.key == er->key;
            if (!isT && !isR) continue;
            const double hL = et != nullptr ? et->value : t->m_dSlip;
            const double hR = er != nullptr ? er->value : r->m_dSlip;
            const double em = (e.value + m->GetAt(k + 1)->value) / 2.0;
            const bool wM = hasWater && m->IsWater(em);
            const bool dM = below(levelUnder(m), em, wM);
            int kind;
            if (isT && !isR) {
                kind = 1;
            } else if (isR && !isT) {
                kind = 2;
            } else {
                const bool wL = hasWater && t->IsWater(hL);
                const bool wR = hasWater && r->IsWater(hR);
                const int byWater = wR && !wL ? 1 : (wL && !wR ? 2 : 0);
                if (!wM) {
                    kind = byWater;
                } else {
                    const bool dL = below(levelUnder(t), hL, wL), dR = below(levelUnder(r), hR, wR);
                    if (dM)
                        kind = dL && !dR ? 2 : (dR && !dL ? 1 : 0);
                    else if (dL && !dR)
                        kind = 2;
                    else if (dL && dR)
                        kind = 0;
                    else if (dR)
                        kind = 1;
                    else
                        kind = byWater;
                }
            }
            const double nextT = it + 1 < tn ? t->GetAt(it + 1)->value : t->m_dSlip;
            const double nextR = ir + 1 < rn ? r->GetAt(ir + 1)->value : r->m_dSlip;
            WalkedRow row;
            row.topLeft = hL;
            row.bottomLeft = kind == 2 ? hL : nextT;
            row.topRight = hR;
            row.bottomRight = kind == 1 ? hR : nextR;
            row.h1 = round(row.topLeft - row.bottomLeft);
            row.h2 = round(row.topRight - row.bottomRight);
            row.area = data.m_Rounding.Round(width * (row.h1 + row.h2) / 2.0, RoundCode::SLICE_AREA);
            if (row.h1 + row.h2 != 0.0) {
                const double d = 3.0 * (row.h1 + row.h2);
                row.centre.x = (row.h1 * (xl + xl + xr) + row.h2 * (xl + xr + xr)) / d;
                row.centre.y = (row.h1 * (row.bottomLeft + row.topLeft + row.topRight) +
                                row.h2 * (row.bottomLeft + row.topRight + row.bottomRight)) /
                               d;
            } else {
                row.centre.Init();
            }
            row.block = e.integer >= 0 && e.integer < section.GetBlockCount() ? e.integer
                                                                              : section.FindBlock(e.Text());
            row.underWater = wM ? 1 : 0;
            row.underDive = dM ? 1 : 0;
            row.arc = 0;
            rows.push_back(row);
            if (kind != 2) ++it;
            if (kind != 1) ++ir;
            if (k == last - 1 && arc) {
                WalkedRow seg = row;
                seg.topLeft = seg.bottomLeft = slipL;
                seg.topRight = seg.bottomRight = slipR;
                seg.h1 = seg.h2 = 0.0;
                seg.area = data.m_Rounding.Round(piece.koArea, RoundCode::SLICE_AREA);
                seg.centre = piece.koCentre;
                seg.arc = 1;
                rows.push_back(seg);
            }
        }
    }
    return slices;
}

struct WalkCounts {
    int rows = 0, leftOnly = 0, rightOnly = 0, underWater = 0, underDive = 0, arcs = 0, dry = 0;
};

std::span<const CRowValue> AsConstRows(CSliceValues& values, const CSliceValue& s) {
    const std::span<CRowValue> rows = values.Rows(s);
    return {rows.data(), rows.size()};
}

// The rows of the records or values of a list, field by field, against the walk.
template <class R>
void ExpectWalkedRows(const std::vector<WalkedRow>& expected, std::span<const R> rows, const CCalcInput& data,
                      const std::string& at, WalkCounts& counts) {
    ASSERT_EQ(expected.size(), rows.size()) << at;
    const CSpBlockArray& blocks = data.m_Tikei.m_blocks;
    for (size_t k = 0; k < rows.size(); ++k) {
        const WalkedRow& w = expected[k];
        const R& row = rows[k];
        const std::string where = at + " row " + std::to_string(k);
        EXPECT_TRUE(SameBits(w.topLeft, row.m_dTopLeft)) << where;
        EXPECT_TRUE(SameBits(w.bottomLeft, row.m_dBottomLeft)) << where;
        EXPECT_TRUE(SameBits(w.topRight, row.m_dTopRight)) << where;
        EXPECT_TRUE(SameBits(w.bottomRight, row.m_dBottomRight)) << where;
        EXPECT_TRUE(SameBits(w.h1, row.m_dH1)) << where;
        EXPECT_TRUE(SameBits(w.h2, row.m_dH2)) << where;
        EXPECT_EQ(w.underWater, row.m_nUnderWater) << where;
        EXPECT_EQ(w.underDive, row.m_nUnderDive) << where;
        EXPECT_EQ(w.arc, row.m_nArc) << where;
        EXPECT_TRUE(SameBits(w.area, row.m_dA)) << where;
        EXPECT_TRUE(SameBits(w.centre.x, row.m_Center.x)) << where;
        EXPECT_TRUE(SameBits(w.centre.y, row.m_Center.y)) << where;
        if constexpr (std::is_same_v<R, CRowValue>) {
            const bool byIndex = w.block >= 0 && w.block < blocks.GetSize();
            EXPECT_EQ(byIndex ? w.block : -1, row.m_nBlock) << where;
            EXPECT_EQ(byIndex ? blocks.GetAt(w.block) : nullptr, row.m_pBlock) << where;
        } else {
            EXPECT_EQ(w.block, row.m_nBlock) << where;
        }
        ++counts.rows;
        if (w.arc != 0) ++counts.arcs;
        if (w.arc == 0 && SameBits(w.topRight, w.bottomRight) && !SameBits(w.topLeft, w.bottomLeft))
            ++counts.leftOnly;
        if (w.arc == 0 && SameBits(w.topLeft, w.bottomLeft) && !SameBits(w.topRight, w.bottomRight))
            ++counts.rightOnly;
        counts.underWater += w.underWater;
        counts.underDive += w.underDive;
    }
}

// Every slice's rows of a list, its values or its records, against the walk.
void ExpectListRowsWalked(const CCalcInput& data, CSliceList& list, const CCompoundLine& slip,
                          bool valuesOnly, const std::string& at, WalkCounts& counts) {
    const auto walked = WalkedRows(data, list, slip);
    if (valuesOnly) {
        ASSERT_EQ(walked.size(), static_cast<size_t>(list.m_Values.GetSize())) << at;
        for (size_t i = 0; i < walked.size(); ++i) {
            const CSliceValue& sv = list.m_Values.At(static_cast<int>(i));
            ExpectWalkedRows(walked[i], AsConstRows(list.m_Values, sv), data,
                             at + " slice " + std::to_string(i), counts);
        }
    } else {
        ASSERT_EQ(walked.size(), static_cast<size_t>(list.GetSliceSize())) << at;
        for (size_t i = 0; i < walked.size(); ++i) {
            const CSlice& sr = *list.GetSlice(static_cast<int>(i));
            ExpectWalkedRows(walked[i],
                             std::span<const CSliceDetail>(sr.m_Details.begin(), sr.m_Details.end()), data,
                             at + " slice " + std::to_string(i), counts);
        }
    }
}

// Lays dry bands under the water surface and a lowered level into the columns of a list, as an
// overhanging seepage line and a drawdown give them.
void AddDryBands(CSliceList& list) {
    for (CSliceHeightInfo* info : {&list.m_Altitude, &list.m_AltitudeMiddle}) {
        for (int i = 0; i < info->GetSize(); ++i) {
            CSliceHeight& c = *info->GetAt(i);
            if (!IsValidValue(c.m_dWater) || !IsValidValue(c.m_dSlip) || i % 3 == 2) continue;
            const double depth = c.m_dWater - c.m_dSlip;
            c.m_dDry1 = c.m_dWater - (i % 3 == 0 ? 0.2 : 0.5) * depth;
            c.m_dDry2 = c.m_dWater - (i % 3 == 0 ? 0.6 : 0.5) * depth;
        }
    }
    for (int i = 0; i < list.m_Altitude.GetSize(); ++i) {
        const CSliceHeight& c = *list.m_Altitude.GetAt(i);
        if (IsValidValue(c.m_dWater) && IsValidValue(c.m_dSlip)) {
            list.m_dDiveLevel = c.m_dSlip + 0.4 * (c.m_dWater - c.m_dSlip);
            break;
        }
    }
}

// For each model slip line, a driver of its values and one of its records.
template <class F>
void ForEachModelDriver(F&& f) {
    ForEachModelSlipLine([&](CPrmResult& data, int side, const CCompoundLine& slip, const CDPoint& centre) {
        for (const bool valuesOnly : {false, true}) {
            CCalcDriver driver;
            driver.SetData(&data, &slip, side, centre, 0);
            driver.SetValuesOnly(valuesOnly);
            f(data, side, slip, driver, valuesOnly);
        }
    });
}

// The rows of each slice are the bands of its middle column that its edges hold, walked top down
// with the edges' next entries that are not empty: heights, rounded heights, block, water and
// lowered-level marks and the arc's row are those of the walk by index with every column's
// IsWater, and the areas and centroids those a weighing forms of them, in the records and in the
// values (which form them as they cut), over circles and broken lines of four models, every
// pattern and state, and again with dry bands and a lowered level laid into the columns.
TEST(CSliceValues, RowsAreTheBandsThatTheEdgesHold) {
    WalkCounts counts;
    ForEachModelDriver(
        [&](CPrmResult& data, int side, const CCompoundLine& slip, CCalcDriver& driver, bool valuesOnly) {
            const int patterns = CPrmCalc::GetPatternCount(data.m_Reference.m_nStandard);
            for (int p = 0; p < patterns; ++p) {
                for (int s = 0; s < 2; ++s) {
                    driver.CreateSliceList(p, s);
                    driver.KeisanFs(p, s);
                    CSliceList* list = driver.GetSliceList(p, s);
                    if (list == nullptr) continue;
                    const std::string at = std::string(valuesOnly ? "values" : "records") + " side " +
                                           std::to_string(side) + " pattern " + std::to_string(p) +
                                           " state " + std::to_string(s);
                    // The other state's rows, handed over, are those of the same columns.
                    for (const bool dry : {false, true}) {
                        if (dry) {
                            if (s != 1) break;
                            AddDryBands(*list);
                            ++counts.dry;
                            CCalcFellenius again;
                            again.SetData(&data, list, &slip);
                            list->m_bSlicesHanded = false;
                            again.CalcFs();
                        }
                        ExpectListRowsWalked(data, *list, slip, valuesOnly, at, counts);
                        if (HasFailure()) return;
                    }
                }
            }
        });
    EXPECT_GT(counts.rows, 50000);
    EXPECT_GT(counts.arcs, 5000);
    EXPECT_GT(counts.leftOnly, 100);
    EXPECT_GT(counts.rightOnly, 100);
    EXPECT_GT(counts.underWater, 5000);
    EXPECT_GT(counts.underDive, 500);
    EXPECT_GT(counts.dry, 100);
}

// Lays an empty band into every column of a list, as a gap between blocks gives it: above the top
// entry (place 0), before the middle entry (1) or just above the slip surface (2). Columns that had
// the same layers have them still.
int AddEmptyBands(CSliceList& list, int place) {
    int laid = 0;
    for (CSliceHeightInfo* info : {&list.m_Altitude, &list.m_AltitudeMiddle}) {
        for (int i = 0; i < info->GetSize(); ++i) {
            CSliceHeight& c = *info->GetAt(i);
            const int n = c.GetSize();
            if (n < 2) continue;
            const std::vector<CSliceHeight::Entry> old(c.m_Entries.begin(), c.m_Entries.end());
            const int k = place == 0 ? 0 : (place == 1 ? (n - 1) / 2 : n - 1);
            const auto at = [&](int j) { return old[static_cast<size_t>(j)]; };
            const double top = k == 0 ? at(0).value + 0.5 : (at(k - 1).value + at(k).value) / 2.0;
            c.m_Entries.Clear();
            for (int j = 0; j < n; ++j) {
                if (j == k) c.AddNew(top, CSliceHeight::KeyEmpty(), CSliceHeight::ENTRY_EMPTY);
                c.AddNew(at(j).value, at(j).key, at(j).integer);
            }
            ++laid;
        }
    }
    return laid;
}

// With an empty band in every column, at the top, in the middle or just above the slip surface,
// the rows are still the walk's: none for the middle column's empty band, the edges' empty
// entries passed over, in the records and in the values.
TEST(CSliceValues, RowsPassOverEmptyBands) {
    WalkCounts counts;
    int laid = 0, lists = 0;
    ForEachModelDriver(
        [&](CPrmResult& data, int side, const CCompoundLine& slip, CCalcDriver& driver, bool valuesOnly) {
            const int patterns = CPrmCalc::GetPatternCount(data.m_Reference.m_nStandard);
            for (int p = 0; p < patterns; p += 2) {
                for (int place = 0; place < 3; ++place) {
                    driver.CreateSliceList(p, 0);
                    CSliceList* list = driver.GetSliceList(p, 0);
                    if (list == nullptr) continue;
                    laid += AddEmptyBands(*list, place);
                    ++lists;
                    CCalcFellenius again;
                    again.SetData(&data, list, &slip);
                    list->m_bSlicesHanded = false;
                    again.CalcFs();
                    const std::string at = std::string(valuesOnly ? "values" : "records") + " side " +
                                           std::to_string(side) + " pattern " + std::to_string(p) +
                                           " place " + std::to_string(place);
                    ExpectListRowsWalked(data, *list, slip, valuesOnly, at, counts);
                    if (HasFailure()) return;
                }
            }
        });
    EXPECT_GT(lists, 500);
    EXPECT_GT(laid, 50000);
    EXPECT_GT(counts.rows, 50000);
    EXPECT_GT(counts.leftOnly, 100);
    EXPECT_GT(counts.rightOnly, 100);
    EXPECT_GT(counts.underWater, 5000);
}

// Two states' rules of the rows' kinds have equal codes exactly where they give every row the same
// kind, the kinds written out: dry without water; under water saturated where always so or, not
// under the lowered level, in a drawdown; else submerged. Rows handed over keep their unit-weight
// keys only between equal codes.
TEST(CSliceValues, RowKindCodesAreEqualExactlyWhereTheKindsAre) {
    struct Rule {
        bool saturatedAlways, drawdown;
    };
    enum { DRY, SUBMERGED, SATURATED };
    const auto kind = [](const Rule& r, int underWater, int underDive) {
        if (underWater == 0) return DRY;
        return r.saturatedAlways || (r.drawdown && underDive == 0) ? SATURATED : SUBMERGED;
    };
    const Rule rules[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    int equalPairs = 0;
    for (const Rule& a : rules) {
        for (const Rule& b : rules) {
            bool same = true;
            for (int underWater = 0; underWater < 2; ++underWater)
                for (int underDive = 0; underDive < 2; ++underDive)
                    same = same && kind(a, underWater, underDive) == kind(b, underWater, underDive);
            const bool equalCodes = CCalcFellenius::RowKinds(a.saturatedAlways, a.drawdown) ==
                                    CCalcFellenius::RowKinds(b.saturatedAlways, b.drawdown);
            EXPECT_EQ(same, equalCodes)
                << a.saturatedAlways << a.drawdown << " " << b.saturatedAlways << b.drawdown;
            if (equalCodes) ++equalPairs;
        }
    }
    // Always saturated, the drawdown changes nothing: two rules more than the four themselves.
    EXPECT_EQ(6, equalPairs);
}

// The other state of a cut takes over the values' slices only where their weighing found every
// width and base length a finite number, and clears the rows' U only where a weighing formed it.
TEST(CSliceValues, TakenOverOnlyWithFiniteWidthsAndTheirUCleared) {
    for (const bool widthsFinite : {false, true}) {
        for (const bool rowsHoldU : {false, true}) {
            CSliceList made, other;
            made.m_bSlicesOfCut = true;
            CSliceValue& s = made.m_Values.AddSlice();
            s.m_dB = 1.0;
            s.m_dL = 1.0;
            made.m_Values.RoomForRows(1)->m_dU = rowsHoldU ? 3.5 : 0.0;
            made.m_Values.KeepRows(s, 1);
            made.m_Values.m_bWidthsFinite = widthsFinite;
            made.m_Values.m_bRowsHoldU = rowsHoldU;
            other.TakeOverCut(made);
            EXPECT_EQ(widthsFinite, other.m_bSlicesHanded);
            EXPECT_EQ(widthsFinite ? 1 : 0, other.m_Values.GetSize());
            if (!widthsFinite) continue;
            EXPECT_EQ(0.0, other.m_Values.AllRows()[0].m_dU);
            EXPECT_FALSE(other.m_Values.m_bRowsHoldU);
        }
    }
}

}  // namespace cslicevaluestest
