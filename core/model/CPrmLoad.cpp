/*
 * Manages the ten surcharge loads as a block: each load stores, loads, compares and validates
 * itself, and this class loops over them. CreateLoad copies each valid load into the matching
 * terrain slot along with the stretch of ground line beneath it. GetTotalq sums the intensities
 * that act at one x.
 */
#include "core/model/CPrmLoad.h"

#include <algorithm>

#include "core/model/CDanmenTikei.h"
#include "platform/Archive.h"

void CPrmLoad::Init() {
    for (tagLOAD& load : m_Load)
        load.Init();
}

void CPrmLoad::Store(CArchive& ar, int version) const {
    for (const tagLOAD& load : m_Load)
        load.Store(ar, version);
}

void CPrmLoad::Load(CArchive& ar, int version) {
    // Read into a copy so that a damaged archive leaves the loads as they were.
    tagLOAD read[LOAD_COUNT];
    std::copy(std::begin(m_Load), std::end(m_Load), read);
    for (tagLOAD& load : read)
        load.Load(ar, version);
    std::copy(std::begin(read), std::end(read), m_Load);
}

void CPrmLoad::Copy(const CPrmLoad* other) {
    if (other == nullptr || other == this) return;
    std::copy(std::begin(other->m_Load), std::end(other->m_Load), m_Load);
}

bool CPrmLoad::IsSame(const CPrmLoad* other) const {
    if (other == nullptr) return false;
    for (int i = 0; i < LOAD_COUNT; ++i) {
        if (!m_Load[i].IsSame(other->m_Load[i])) return false;
    }
    return true;
}

bool CPrmLoad::IsValid() const {
    return std::all_of(std::begin(m_Load), std::end(m_Load),
                       [](const tagLOAD& load) { return load.IsValid(); });
}

void CPrmLoad::GetTotalq(double x, double& normalTotal, double& seismicTotal) const {
    normalTotal = 0.0;
    seismicTotal = 0.0;
    if (x == UNDEF_VALUE) return;
    for (const tagLOAD& load : m_Load) {
        // A load counts only when it is in use and has a defined intensity.
        if (load.use == 0 || load.q == UNDEF_VALUE) continue;
        // A load with an undefined end has no range.
        if (load.x1 == UNDEF_VALUE || load.x2 == UNDEF_VALUE) continue;
        // The ends may be given in either order. Example: x1 5, x2 2 and q 10, with normal set and
        // seismic not: at x 3 the normal total gains 10 and the seismic total gains nothing.
        const double lo = std::min(load.x1, load.x2);
        const double hi = std::max(load.x1, load.x2);
        // The 1e-13 tolerance lets a load act exactly at its ends.
        if (x < lo - 1e-13 || x > hi + 1e-13) continue;
        if (load.normal != 0) normalTotal += load.q;
        if (load.seismic != 0) seismicTotal += load.q;
    }
}

void CPrmLoad::CreateLoad(CDanmenTikei* terrain) const {
    if (terrain == nullptr) return;
    static_assert(CDanmenTikei::LOAD_COUNT == LOAD_COUNT, "one section load slot per load");
    const CDPoly& ground = terrain->m_groundLine;
    for (int i = 0; i < LOAD_COUNT; ++i) {
        CSpLoad& slot = terrain->m_loads[i];
        // Every slot is emptied first, so a load that is dropped now leaves no earlier line or
        // load behind.
        slot.Init();
        const tagLOAD& load = m_Load[i];
        if (load.use == 0 || !load.IsValid()) continue;
        // Both ends are placed on the ground line at the load's x, and CutPoly takes the stretch
        // of ground between them.
        const CDPoint p1(load.x1, ground.GetY(load.x1));
        const CDPoint p2(load.x2, ground.GetY(load.x2));
        CDPoly piece;
        ground.CutPoly(p1, p2, &piece);
        // A piece of ground needs two defined points; a range off the ground line gives none.
        if (piece.GetSize() < 2 || !piece.IsValid()) continue;
        slot.m_line = piece;
        slot.m_load = load;
    }
}
