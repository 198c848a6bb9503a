#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "core/geometry/CCompoundLine.h"
#include "core/stability/CCalcInput.h"
#include "core/stability/CSliceHeight.h"
#include "core/stability/CSliceList.h"

namespace {
// The water surface, the limits of a dry band and the lowered level where they lie inside the
// mass, appended to the boundaries; the column takes the water heights.
void AddWaterLevels(double x, CSliceList* list, CSliceHeight* column, double ground, double slipY,
                    std::vector<double>& work) {
    const CSliceSection& section = list->GetSection();
    const auto inside = [&](double y) { return y - slipY > -1e-13 && ground - y > 1e-13; };
    double level = column->m_dWater;
    bool plain = true;
    if (list->m_bOverHang) {
        // The overhanging line crosses the column more than once: the band between its upper
        // crossings lies under the water surface but is dry.
        std::vector<double>& seep = list->m_Work3;
        seep.clear();
        section.SeepageCrossings(x, seep);
        std::sort(seep.begin(), seep.end(), std::greater<double>());
        seep.erase(std::unique(seep.begin(), seep.end()), seep.end());
        if (seep.size() == 1) {
            plain = false;
            column->m_dWater = level = seep[0];
            if (inside(seep[0])) work.push_back(seep[0]);
        } else if (seep.size() == 2) {
            plain = false;
            const double u = seep[0], v = seep[1];
            if (inside(u)) work.push_back(u);
            if (inside(v)) work.push_back(v);
            if (IsValidValue(list->m_dOverlapLo) && std::fabs(x - list->m_dOverlapLo) < 1e-9) {
                column->m_dDry1 = column->m_dDry2 = v;
            } else if (IsValidValue(list->m_dOverlapHi) && std::fabs(x - list->m_dOverlapHi) < 1e-9) {
                column->m_dDry1 = u;
                column->m_dDry2 = v;
            }
            level = u;
        } else if (seep.size() >= 3) {
            plain = false;
            for (int k = 0; k < 3; ++k)
                if (inside(seep[static_cast<size_t>(k)])) work.push_back(seep[static_cast<size_t>(k)]);
            column->m_dWater = level = seep[0];
            column->m_dDry1 = seep[1];
            column->m_dDry2 = seep[2];
        }
    }
    if (plain && IsValidValue(column->m_dWater) && inside(column->m_dWater)) work.push_back(column->m_dWater);

    const double dive = list->m_dDiveLevel;
    if (IsValidValue(dive) && dive - slipY > -1e-13 && ground - dive > 1e-13 && IsValidValue(level) &&
        level - dive > 1e-13 &&
        (!IsValidValue(column->m_dDry1) || !IsValidValue(column->m_dDry2) ||
         !IsInRange(column->m_dDry1, column->m_dDry2, dive)))
        work.push_back(dive);
}
}  // namespace

void CCalcInput::CreateAltitude(double x, CSliceList* list, const CCompoundLine* slip,
                                CSliceHeight* column) const {
    if (column == nullptr) return;
    column->Init();
    column->m_dX = x;
    column->m_bValid = false;
    if (slip == nullptr || list == nullptr) return;
    const CSliceSection& section = list->GetSection();

    const double slipY = slip->GetY(x, false);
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
    if (list->m_pSoakLine != nullptr)
        column->m_dWater = fromTable ? section.SeepageY(x, table) : section.SeepageY(x);
    const double water = column->m_dWater;
    // Any sort puts the same values in the same order, unless a negative zero stands beside a
    // zero, or a NaN anywhere: then they go the way the index's order takes them.
    const auto unordered = [](double v) { return v == 0.0 ? std::signbit(v) : v != v; };
    for (;;) {
        work.clear();
        column->m_dWater = water;
        column->m_dDry1 = column->m_dDry2 = UNDEF_VALUE;
        // The table's crossings come highest first but for a rounding: the sort below starts
        // after them where they do.
        size_t sortFrom = 1;
        bool odd = false;
        if (fromTable) {
            double above = HUGE_VAL;
            bool sorted = true;
            const CSliceSection::Level* const levels = table.levels;
            for (int i = 0, n = table.count; i < n; ++i) {
                const double y = levels[i].cross;
                if (y - slipY > -1e-13) {
                    work.push_back(y);
                    sorted = sorted && above >= y;
                    above = y;
                }
            }
            if (!section.PlainTableCrossings()) odd = std::any_of(work.begin(), work.end(), unordered);
            if (sorted && !work.empty()) sortFrom = work.size();
        } else {
            section.EdgesAt(x, vertical);
            CSliceSection::BlockCrossings(vertical, work);
            work.erase(
                std::remove_if(work.begin(), work.end(), [&](double y) { return !(y - slipY > -1e-13); }),
                work.end());
        }
        const size_t crossings = work.size();
        AddWaterLevels(x, list, column, ground, slipY, work);
        if (!fromTable) {
            std::sort(work.begin(), work.end(), std::greater<double>());
            break;
        }
        if (odd ||
            std::any_of(work.begin() + static_cast<std::ptrdiff_t>(crossings), work.end(), unordered)) {
            fromTable = false;
            continue;
        }
        // An insertion sort leaves a sorted start as it is.
        double* const w = work.data();
        for (size_t i = sortFrom, n = work.size(); i < n; ++i) {
            const double v = w[i];
            size_t j = i;
            for (; j > 0 && w[j - 1] < v; --j)
                w[j] = w[j - 1];
            w[j] = v;
        }
        break;
    }
    work.push_back(slipY);
    const std::wstring* const empty = CSliceHeight::KeyEmpty();
    // The middles come from the top down: each band's look-up starts where the one above stopped.
    int from = 0;
    const bool noBlocks = table.x == UNDEF_VALUE || section.GetBlockCount() == 0;
    // Nothing below writes to work.
    const double* const bounds = work.data();
    for (size_t k = 0, n = work.size(); k + 1 < n; ++k) {
        const double upper = bounds[k], lower = bounds[k + 1];
        if (!(upper - lower >= 1e-13)) continue;
        const double middle = (upper + lower) / 2.0;
        int block;
        if (!fromTable)
            block = section.BlockAt(vertical, middle, scratch);
        else
            block = noBlocks || middle == UNDEF_VALUE ? -1 : section.BlockInColumn(table, middle, from);
        if (block < 0)
            column->AddNew(upper, empty, CSliceHeight::ENTRY_EMPTY);
        else
            column->AddNew(upper, section.GetBlockKeyRef(block), block);
    }
    column->AddNew(slipY, CSliceHeight::KeySlip(), CSliceHeight::ENTRY_SLIP);
}
