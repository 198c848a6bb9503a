#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "core/geometry/CCompoundLine.h"
#include "core/stability/CCalcInput.h"
#include "core/stability/CSliceHeight.h"
#include "core/stability/CSliceList.h"

namespace {
// The boundaries of a column, written into room made beforehand: kRoom more than the crossings.
struct Bounds {
    static constexpr size_t kRoom = 5;  // up to four water levels and the slip surface
    double* w;
    size_t n;
    void Add(double v) { w[n++] = v; }
};

// Heights w[0..n) highest first, w[0..from) already so: an insertion sort leaves a sorted start
// as it is.
void SortHighestFirst(double* w, size_t from, size_t n) {
    for (size_t i = from; i < n; ++i) {
        const double v = w[i];
        size_t j = i;
        for (; j > 0 && w[j - 1] < v; --j)
            w[j] = w[j - 1];
        w[j] = v;
    }
}

// Inside the mass: over the slip surface and under the ground, each within 1e-13.
bool InsideMass(double y, double slipY, double ground) {
    return y - slipY > -1e-13 && ground - y > 1e-13;
}

// Where the seepage line overhangs: the heights where it crosses the column, appended to the
// boundaries where they lie inside the mass, and the column's water and dry band from them; false
// where it does not cross the column. level: the water surface for the lowered level's test.
bool AddOverhangLevels(double x, CSliceList* list, CSliceHeight* column, double ground, double slipY,
                       Bounds& work, double& level) {
    const CSliceSection& section = list->GetSection();
    const auto inside = [&](double y) { return InsideMass(y, slipY, ground); };
    // The overhanging line crosses the column more than once: the band between its upper
    // crossings lies under the water surface but is dry.
    std::vector<double>& seep = list->m_Work3;
    seep.clear();
    section.SeepageCrossings(x, seep);
    std::sort(seep.begin(), seep.end(), std::greater<double>());
    seep.erase(std::unique(seep.begin(), seep.end()), seep.end());
    if (seep.size() == 1) {
        column->m_dWater = level = seep[0];
        if (inside(seep[0])) work.Add(seep[0]);
        return true;
    }
    if (seep.size() == 2) {
        const double u = seep[0], v = seep[1];
        if (inside(u)) work.Add(u);
        if (inside(v)) work.Add(v);
        if (IsValidValue(list->m_dOverlapLo) && std::fabs(x - list->m_dOverlapLo) < 1e-9) {
            column->m_dDry1 = column->m_dDry2 = v;
        } else if (IsValidValue(list->m_dOverlapHi) && std::fabs(x - list->m_dOverlapHi) < 1e-9) {
            column->m_dDry1 = u;
            column->m_dDry2 = v;
        }
        level = u;
        return true;
    }
    if (seep.size() >= 3) {
        for (int k = 0; k < 3; ++k)
            if (inside(seep[static_cast<size_t>(k)])) work.Add(seep[static_cast<size_t>(k)]);
        column->m_dWater = level = seep[0];
        column->m_dDry1 = seep[1];
        column->m_dDry2 = seep[2];
        return true;
    }
    return false;
}

// The water surface, the limits of a dry band and the lowered level where they lie inside the
// mass, appended to the boundaries; the column takes the water heights. Inline: every column
// asks it, and few have an overhanging line.
inline void AddWaterLevels(double x, CSliceList* list, CSliceHeight* column, double ground, double slipY,
                           Bounds& work) {
    double level = column->m_dWater;
    const bool plain = !list->m_bOverHang || !AddOverhangLevels(x, list, column, ground, slipY, work, level);
    if (plain && IsValidValue(column->m_dWater) && InsideMass(column->m_dWater, slipY, ground))
        work.Add(column->m_dWater);

    const double dive = list->m_dDiveLevel;
    if (IsValidValue(dive) && InsideMass(dive, slipY, ground) && IsValidValue(level) &&
        level - dive > 1e-13 &&
        (!IsValidValue(column->m_dDry1) || !IsValidValue(column->m_dDry2) ||
         !IsInRange(column->m_dDry1, column->m_dDry2, dive)))
        work.Add(dive);
}

// How far a column's bands are written: e the next entry, upper the boundary last passed, i and
// j the levels and water heights passed, lo where the look-ups in the slab stopped.
struct BandsAt {
    CSliceHeight::Entry* first;
    CSliceHeight::Entry* e;
    double upper;
    int i;
    size_t j;
    int lo;
};

void AddThinBand(const CSliceSection& section, CSliceSection::SlabBands& slab, int over, double slipY,
                 const double* water, size_t waters, CSliceHeight* column, BandsAt at);

// The entries of a column inside a slab, from its levels in the slab table: the boundaries are
// the levels' crossings down to the slip surface and the water heights, merged highest first as
// the sort leaves them (a level before a water height of the same value), then the slip surface.
// Where a band is 1e-6 thick or more, the levels passed are those over its middle and no other
// is within reach of it: every boundary lies within 3e6, so that the middle is at most 2.4e-10
// from halfway, 5e-7 clear of the levels above and below; its block is the one below them. So is
// a thinner band's (not thinner than 1e-13) whose middle lies below its upper boundary and out of
// every level's reach. At any other band, or one in no block, AddThinBand goes on.
// From the bands at on; over: the levels at or over the slip surface, the water heights sorted.
[[gnu::always_inline]] inline void AddSlabBandsFrom(const CSliceSection& section,
                                                    CSliceSection::SlabBands& slab, int over, double slipY,
                                                    const double* water, size_t waters, CSliceHeight* column,
                                                    BandsAt at) {
    // Worked on in a copy, which the entries written cannot alias, and the keys' array fetched
    // once: the band loop then keeps them at hand.
    CSliceSection::SlabBands walk = slab;
    walk.lo = at.lo;
    const std::wstring* const* const keys = section.GetBlockKeyRefs();
    const CSliceSection::Level* const levels = walk.levels;
    CSliceHeight::Entry* e = at.e;
    // The band from upper down to lower, the levels before above passed (a level itself where
    // level is true); false where it is not written here.
    const auto band = [&](double upper, double lower, int above, bool level) {
        // The thick band first: most are.
        const double thick = upper - lower;
        if (!(thick >= 1e-6)) {
            if (!(thick >= 1e-13)) return true;
            // A thinner band whose middle lies below its upper boundary and clear of every level
            // takes the block below the levels passed too, as AddThinBand would find it.
            const double middle = (upper + lower) / 2.0;
            if (!(middle < upper) || !walk.ClearOfLevels(above, middle)) return false;
        }
        const int block = level ? walk.BelowLevel(above) : walk.Below(above);
        if (block < 0) return false;
        e->value = upper;
        e->integer = block;
        e->key = keys[block];
        ++e;
        return true;
    };
    const auto thin = [&](double upper, int i, size_t j) {
        AddThinBand(section, slab, over, slipY, water, waters, column,
                    BandsAt{at.first, e, upper, i, j, walk.lo});
    };
    double upper = at.upper;
    int i = at.i;
    for (size_t j = at.j; j < waters; ++j) {
        const double w = water[j];
        for (; i < over && levels[i].cross >= w; ++i) {
            if (!band(upper, levels[i].cross, i, true)) return thin(upper, i, j);
            upper = levels[i].cross;
        }
        if (!band(upper, w, i, false)) return thin(upper, i, j);
        upper = w;
    }
    for (; i < over; ++i) {
        if (!band(upper, levels[i].cross, i, true)) return thin(upper, i, waters);
        upper = levels[i].cross;
    }
    if (!band(upper, slipY, i, false)) return thin(upper, i, waters);
    e->value = slipY;
    e->integer = CSliceHeight::ENTRY_SLIP;
    e->key = CSliceHeight::KeySlip();
    column->m_Entries.Grow(static_cast<int>(e - at.first) + 1);
    slab.lo = walk.lo;
}

// The same on from a band that AddSlabBandsFrom does not write.
[[gnu::noinline]] void AddSlabBandsOn(const CSliceSection& section, CSliceSection::SlabBands& slab, int over,
                                      double slipY, const double* water, size_t waters, CSliceHeight* column,
                                      BandsAt at) {
    AddSlabBandsFrom(section, slab, over, slipY, water, waters, column, at);
}

// The band after at, thinner than 1e-6 or in no block, then the rest. Where its middle lies
// below its upper boundary, the levels passed are those over the middle and the next is not, so
// no walk is needed. Out of line: few bands are so.
[[gnu::noinline]] void AddThinBand(const CSliceSection& section, CSliceSection::SlabBands& slab, int over,
                                   double slipY, const double* water, size_t waters, CSliceHeight* column,
                                   BandsAt at) {
    // The next boundary is a level unless a water height lies over it, the slip surface last.
    const CSliceSection::Level* const levels = slab.levels;
    double lower;
    const int above = at.i;
    if (at.i < over && (at.j == waters || levels[at.i].cross >= water[at.j]))
        lower = levels[at.i++].cross;
    else if (at.j < waters)
        lower = water[at.j++];
    else
        lower = slipY;
    const double upper = at.upper, thick = upper - lower;
    CSliceSection::SlabBands walk = slab;
    walk.lo = at.lo;
    int block;
    if (thick >= 1e-6) {
        block = walk.Below(above);
    } else {
        const double middle = (upper + lower) / 2.0;
        if (middle < upper) {
            walk.lo = above;
            block = walk.Block(middle);
        } else {
            block = walk.Walk(middle);
        }
    }
    at.e->value = upper;
    at.e->integer = block < 0 ? CSliceHeight::ENTRY_EMPTY : block;
    at.e->key = block < 0 ? CSliceHeight::KeyEmpty() : section.GetBlockKeyRefs()[block];
    ++at.e;
    // Past the slip surface the band on from it is empty.
    at.upper = lower;
    at.lo = walk.lo;
    AddSlabBandsOn(section, slab, over, slipY, water, waters, column, at);
}

// The entries of a column inside a slab from the top, the water heights sorted here.
[[gnu::noinline]] void AddSlabBandsAll(const CSliceSection& section, CSliceSection::SlabBands& slab,
                                       double slipY, double* water, size_t waters, CSliceHeight* column) {
    SortHighestFirst(water, 1, waters);
    // The levels at or over the slip surface: the first ones, the crossings being sorted.
    const CSliceSection::Level* const levels = slab.levels;
    int over = slab.count;
    while (over > 0 && !(levels[over - 1].cross - slipY > -1e-13))
        --over;
    CSliceHeight::Entry* const first = column->m_Entries.Room(over + static_cast<int>(waters) + 1);
    // A NaN to start with: no band lies above the first boundary.
    AddSlabBandsFrom(section, slab, over, slipY, water, waters, column,
                     BandsAt{first, first, std::numeric_limits<double>::quiet_NaN(), 0, 0, slab.lo});
}

// The same, inline for the column most often met: one level, over the slip surface, and at most
// one water height, not above it. Every band then lies below the level, and where none is
// thinner than 1e-6 (and not thinner than 1e-13) each takes the block below the level with no
// look-up; the rest go the whole way.
inline void AddSlabBands(const CSliceSection& section, CSliceSection::SlabBands& slab, double slipY,
                         double* water, size_t waters, CSliceHeight* column) {
    if (slab.count == 1 && waters <= 1) {
        const double cross = slab.levels[0].cross;
        const double lower = waters == 0 ? slipY : water[0];
        const double thick = cross - lower, rest = lower - slipY;
        const auto clear = [](double t) { return t >= 1e-6 || !(t >= 1e-13); };
        if (cross - slipY > -1e-13 && cross >= lower && clear(thick) && clear(rest)) {
            CSliceHeight::Entry* const first = column->m_Entries.Room(2 + static_cast<int>(waters));
            CSliceHeight::Entry* e = first;
            const int block = slab.BelowAll();
            const std::wstring* const key =
                block < 0 ? CSliceHeight::KeyEmpty() : section.GetBlockKeyRefs()[block];
            const int integer = block < 0 ? CSliceHeight::ENTRY_EMPTY : block;
            if (thick >= 1e-6) *e++ = CSliceHeight::Entry{cross, integer, key};
            if (waters != 0 && rest >= 1e-6) *e++ = CSliceHeight::Entry{lower, integer, key};
            *e++ = CSliceHeight::Entry{slipY, CSliceHeight::ENTRY_SLIP, CSliceHeight::KeySlip()};
            column->m_Entries.Grow(static_cast<int>(e - first));
            if (e - first > 1) slab.lo = 1;
            return;
        }
    }
    AddSlabBandsAll(section, slab, slipY, water, waters, column);
}
}  // namespace

void CCalcInput::CreateAltitude(double x, CSliceList* list, const CCompoundLine* slip, CSliceHeight* column,
                                bool base, const double* slipAt) const {
    if (column == nullptr) return;
    column->Init();
    column->m_dX = x;
    column->m_bValid = false;
    if (slip == nullptr || list == nullptr) return;
    const CSliceSection& section = list->GetSection();

    bool arc = false;
    const double slipY = slipAt != nullptr ? *slipAt : slip->GetY(x, false, arc);
    column->m_dSlip = slipY;
    column->m_dDive = list->m_dDiveLevel;
    if (!IsValidValue(slipY)) {
        column->m_dGround = section.GroundYmax(x);
        if (list->m_pSoakLine != nullptr) column->m_dWater = section.SeepageY(x);
        return;
    }
    column->m_bValid = true;

    // Block boundaries at or over the slip surface. The slab table gives the edges at x highest
    // first, so that the boundaries come nearly sorted and the block of a band is a look-up; next
    // to a vertex's x the edges are found by the index and every band cast a ray.
    std::vector<double>& work = list->m_Work2;
    CSliceSection::Scratch& scratch = list->BlockScratch();
    CSliceSection::Column& table = scratch.column;
    CSliceSection::Vertical& vertical = scratch.vertical;
    // Only boundaries from the slip surface up and blocks of bands over it are wanted: the edges
    // that stay well below it are left out (by far more than the 1e-13 and 1e-9 of the tests).
    const double bottom = slipY - std::max(1e-6, std::fabs(slipY) * 1e-9);
    bool fromTable = section.ColumnAt(x, table, bottom);
    // Inside a slab the table knows the segments of the ground and of the seepage line.
    const double ground = fromTable ? section.GroundYmax(x, table) : section.GroundYmax(x);
    column->m_dGround = ground;
    if (list->m_pSoakLine != nullptr) column->m_dWater = section.SeepageY(x, table);
    const double water = column->m_dWater;
    // Any sort puts the same values in the same order, unless a negative zero stands beside a
    // zero, or a NaN anywhere: then they go the way the index's order takes them.
    const auto unordered = [](double v) { return v == 0.0 ? std::signbit(v) : v != v; };
    // The middles come from the top down: each band's look-up starts where the one above stopped.
    int from = 0;
    // Inside a slab with every coordinate within 1e6 the crossings are sorted, no NaN nor negative
    // zero, and lie within 3e6; with the water heights and the slip surface within 1e6 (and no
    // negative zero among them) no band's middle is a NaN or undefined, and a thick band's middle
    // is clear of every level.
    CSliceSection::SlabBands slab;
    bool done = false;
    if (fromTable && section.SortedCrossings(table) && section.PlainTableCrossings() &&
        section.SlabBandsOf(table, slab) && std::fabs(slipY) <= 1e6) {
        double heights[Bounds::kRoom];
        Bounds waters{heights, 0};
        AddWaterLevels(x, list, column, ground, slipY, waters);
        if (std::none_of(heights, heights + waters.n,
                         [&](double v) { return unordered(v) || !(std::fabs(v) <= 1e6); })) {
            AddSlabBands(section, slab, slipY, heights, waters.n, column);
            from = slab.lo;
            done = true;
        }
    }
    // The boundaries go into work, which only grows: written in place, not appended one by one.
    Bounds bounds{nullptr, 0};
    for (; !done;) {
        column->m_dWater = water;
        column->m_dDry1 = column->m_dDry2 = UNDEF_VALUE;
        // The table's crossings come highest first but for a rounding: the sort below starts
        // after them where they do.
        size_t sortFrom = 1;
        bool odd = false;
        if (fromTable) {
            const size_t room = static_cast<size_t>(table.count) + Bounds::kRoom;
            if (work.size() < room) work.resize(room);
            double* const w = work.data();
            size_t n = 0;
            bool sorted = true;
            const CSliceSection::Level* const levels = table.levels;
            if (section.SortedCrossings(table)) {
                // Highest first: the first below the slip surface has only lower ones after it.
                for (int i = 0, count = table.count; i < count; ++i) {
                    const double y = levels[i].cross;
                    if (!(y - slipY > -1e-13)) break;
                    w[n++] = y;
                }
            } else {
                double above = HUGE_VAL;
                for (int i = 0, count = table.count; i < count; ++i) {
                    const double y = levels[i].cross;
                    if (y - slipY > -1e-13) {
                        w[n++] = y;
                        sorted = sorted && above >= y;
                        above = y;
                    }
                }
            }
            if (!section.PlainTableCrossings()) odd = std::any_of(w, w + n, unordered);
            if (sorted && n != 0) sortFrom = n;
            bounds = Bounds{w, n};
        } else {
            work.clear();
            section.EdgesAt(x, vertical);
            CSliceSection::BlockCrossings(vertical, work);
            work.erase(
                std::remove_if(work.begin(), work.end(), [&](double y) { return !(y - slipY > -1e-13); }),
                work.end());
            const size_t n = work.size();
            work.resize(n + Bounds::kRoom);
            bounds = Bounds{work.data(), n};
        }
        const size_t crossings = bounds.n;
        AddWaterLevels(x, list, column, ground, slipY, bounds);
        double* const w = bounds.w;
        if (!fromTable) {
            std::sort(w, w + bounds.n, std::greater<double>());
            break;
        }
        if (odd || std::any_of(w + crossings, w + bounds.n, unordered)) {
            fromTable = false;
            continue;
        }
        SortHighestFirst(w, sortFrom, bounds.n);
        break;
    }
    if (!done) {
        bounds.Add(slipY);
        const std::wstring* const empty = CSliceHeight::KeyEmpty();
        const double* const w = bounds.w;
        const size_t n = bounds.n;
        // One loop for each way of looking a band's block up, chosen once per column.
        const auto addBands = [&](auto&& blockOf) {
            for (size_t k = 0; k + 1 < n; ++k) {
                const double upper = w[k], lower = w[k + 1];
                if (!(upper - lower >= 1e-13)) continue;
                const int block = blockOf((upper + lower) / 2.0);
                if (block < 0)
                    column->AddNew(upper, empty, CSliceHeight::ENTRY_EMPTY);
                else
                    column->AddNew(upper, section.GetBlockKeyRef(block), block);
            }
        };
        if (!fromTable)
            addBands([&](double middle) { return section.BlockAt(vertical, middle, scratch); });
        else if (table.x == UNDEF_VALUE || section.GetBlockCount() == 0)
            addBands([](double) { return -1; });
        else
            addBands([&](double middle) {
                return middle == UNDEF_VALUE ? -1 : section.BandBlock(table, middle, from);
            });
        column->AddNew(slipY, CSliceHeight::KeySlip(), CSliceHeight::ENTRY_SLIP);
    }
    if (base) {
        // The block under an arc's base is looked up at the slip surface, under a straight one
        // just above it, by the column's edges: only the one of the slip line's piece at x. The
        // surface lies below every band, so its look-up goes on from where theirs stopped.
        const double y = arc ? slipY : slipY + 1e-4;
        int block = -1;
        if (!fromTable)
            block = section.BlockAt(vertical, y, scratch);
        else if (table.x != UNDEF_VALUE && section.GetBlockCount() != 0)
            block = arc ? section.BandBlock(table, y, from) : section.BlockAt(table, y);
        column->m_nBaseBlock[arc ? 0 : 1] = block;
        // Kept for the edge columns rebuilt beside it, which lie in the same slab and span.
        const auto narrow = [](size_t v) { return static_cast<uint16_t>(v <= UINT16_MAX ? v : 0); };
        column->m_nSlabHint = narrow(table.stop);
        column->m_nSeepageHint = narrow(table.seepageStop);
    }
}
