/*
 * Keeps a case's slope and cover-soil results with the input snapshot they came from, and moves
 * them to and from archives and other records. Store and Load handle the same fields in the same
 * order, with each newer part gated by an archive version. Load fills a separate record, and only
 * TakeLoaded replaces this one's contents. Copy and TakeLoaded drop the shown circle and line
 * before replacing circles, then rebuild each mesh's selection from its circles' marks. While
 * m_bRunning is set, initialising, copying and loading are refused or deferred.
 */
#include "core/results/CPrmResult.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/Archive.h"

namespace {
// Versions from which each optional part is in the archive. Store and Load test the same
// constants, so they stay aligned only while each part uses one threshold in both.
constexpr int VERSION_SORT = 5;
constexpr int RESULT_VERSION_SECTION = 8;
constexpr int VERSION_SORT_STANDARD2 = 17;
constexpr int RESULT_VERSION_BANK = 17;
constexpr int RESULT_VERSION_IMPROVE = 26;
constexpr int RESULT_VERSION_GEOTEXT = 27;
constexpr int VERSION_INTERNAL_SET = 28;
constexpr int VERSION_BENTONITE_KEY = 34;

// Pairs of standards 0 and 1, then those of standard 2.
constexpr int SORT_PAIRS_OLD = 9;

// Bits of the stopped mark in the reserved int of the search areas.
constexpr int STOPPED_SLOPES = 1;
// The marks are separate bits: both runs stopped stores 3, and only the cover-soil run stopped
// stores 2.
constexpr int STOPPED_COVER = 2;
}  // namespace

CPrmResult::CPrmResult() {
    // The tab and sort state are set by Init, which the case calls; they are given defaults here
    // so that no field is ever indeterminate.
    InitSort();
}

// Each offset is the number of pairs of the standards before it: 5 for standard 0 and 4 for
// standard 1, giving 0, 5 and 9. An unknown standard falls back to 0.
int CPrmResult::GetSortOffset(int standard) {
    switch (standard) {
        case 1:
            return 5;
        case 2:
            return 9;
        default:
            return 0;
    }
}

void CPrmResult::InitSort() {
    // All 16 pairs start at column code 12 ascending, and the two lines below then move exactly
    // two of them to code 9.
    for (auto& pair : m_nSort) {
        pair[SORT_COLUMN] = 12;  // earthquake Fs, ascending
        pair[SORT_DIRECTION] = 0;
    }
    // 設計洪水位 sorts by the normal Fs.
    m_nSort[GetSortOffset(0) + 2][SORT_COLUMN] = 9;
    m_nSort[GetSortOffset(2) + 0][SORT_COLUMN] = 9;
}

void CPrmResult::Init() {
    // A running search points into the results and the snapshot.
    if (m_bRunning) return;
    m_ShowKey.Init();
    m_ShowKeyBentonite.Init();
    m_nShowTab = 0;
    InitSort();
    // Nulled before InitBeforeCalc empties sets 0 and 1, which the shown circle may point into.
    m_pShowPoint = nullptr;
    m_pShowLine = nullptr;
    m_Rounding.Init();
    InitBeforeCalc();
}

void CPrmResult::InitBeforeCalc() {
    // The running search points into the circles and the snapshot: they are cleared once it ends.
    if (m_bRunning) {
        // GuardedRun applies this flag when the run ends.
        m_bClearAfterRun = true;
        return;
    }
    InitInputs();
    // The shown circle must not outlive the circles it points into.
    if (HoldsCircle(SET_UPPER, m_pShowPoint) || HoldsCircle(SET_LOWER, m_pShowPoint)) ForgetShownCircle();
    m_Mesh[SET_UPPER].Init();
    m_Mesh[SET_LOWER].Init();
    m_bStopped = false;
    m_bSlopesRun = false;
}

void CPrmResult::Store(CArchive& ar, int version) const {
    m_ShowKey.Store(ar, version);
    if (version >= VERSION_BENTONITE_KEY) m_ShowKeyBentonite.Store(ar, version);
    m_Mesh[SET_UPPER].Store(ar, version);
    m_Mesh[SET_LOWER].Store(ar, version);
    // Sort pairs are split by version. Below 5 none are written, from 5 the first 9 (standards 0
    // and 1), and from 17 the remaining 7 of standard 2.
    if (version >= VERSION_SORT) {
        ar << int32_t(m_nShowTab);
        for (int i = 0; i < SORT_PAIRS_OLD; ++i)
            ar << int32_t(m_nSort[i][SORT_COLUMN]) << int32_t(m_nSort[i][SORT_DIRECTION]);
    }
    if (version >= VERSION_SORT_STANDARD2) {
        for (int i = SORT_PAIRS_OLD; i < SORT_COUNT; ++i)
            ar << int32_t(m_nSort[i][SORT_COLUMN]) << int32_t(m_nSort[i][SORT_DIRECTION]);
    }
    m_Jobsite.Store(ar, version);
    m_Grid.Store(ar, version);
    m_Reference.Store(ar, version);
    m_Ground.Store(ar, version);
    m_Dam.Store(ar, version);
    m_Soil.Store(ar, version);
    m_Load.Store(ar, version);
    m_Calc.Store(ar, version);
    // The reserved int carries the stopped marks: readers that know no mark skip it.
    m_Arc.Store(ar, version, (m_bStopped ? STOPPED_SLOPES : 0) | (m_bStoppedInternal ? STOPPED_COVER : 0));
    if (version >= RESULT_VERSION_SECTION) m_Section.Store(ar, version);
    if (version >= RESULT_VERSION_BANK) m_Bank.Store(ar, version);
    if (version >= RESULT_VERSION_IMPROVE) m_SoilImprove.Store(ar, version);
    if (version >= RESULT_VERSION_GEOTEXT) m_Geotext.Store(ar, version);
    if (version >= VERSION_INTERNAL_SET) {
        m_Mesh[SET_INTERNAL].Store(ar, version);
        m_StraightResult.Store(ar, version);
    }
    m_Tikei.Store(ar, version);
    m_Rounding.Store(ar, version);
}

void CPrmResult::Load(CArchive& ar, int version) {
    // Read into a fresh record so that a damaged archive leaves the results as they were.
    auto read = std::make_unique<CPrmResult>();
    // Init gives every part an older archive omits its default, such as the sort state below
    // version 5. m_bSlopesRun is never stored, so a loaded record takes false from here.
    read->Init();
    read->m_ShowKey.Load(ar, version);
    if (version >= VERSION_BENTONITE_KEY) {
        read->m_ShowKeyBentonite.Load(ar, version);
    } else {
        // Before version 34 there is one key only, so the cover-soil key starts as a copy of it.
        read->m_ShowKeyBentonite.Copy(&read->m_ShowKey);
    }
    read->m_Mesh[SET_UPPER].Load(ar, version);
    read->m_Mesh[SET_LOWER].Load(ar, version);
    auto readInt = [&ar]() {
        int32_t v = 0;
        ar >> v;
        return static_cast<int>(v);
    };
    if (version >= VERSION_SORT) {
        read->m_nShowTab = readInt();
        for (int i = 0; i < SORT_PAIRS_OLD; ++i) {
            read->m_nSort[i][SORT_COLUMN] = readInt();
            read->m_nSort[i][SORT_DIRECTION] = readInt();
        }
    }
    if (version >= VERSION_SORT_STANDARD2) {
        for (int i = SORT_PAIRS_OLD; i < SORT_COUNT; ++i) {
            read->m_nSort[i][SORT_COLUMN] = readInt();
            read->m_nSort[i][SORT_DIRECTION] = readInt();
        }
    }
    read->m_Jobsite.Load(ar, version);
    read->m_Grid.Load(ar, version);
    read->m_Reference.Load(ar, version);
    read->m_Ground.Load(ar, version);
    read->m_Dam.Load(ar, version);
    read->m_Soil.Load(ar, version);
    read->m_Load.Load(ar, version);
    read->m_Calc.Load(ar, version);
    int stopped = 0;
    read->m_Arc.Load(ar, version, &stopped);  // puts the internal area into internal mode below version 32
    // Bit 1 is the slopes' stop mark and bit 2 the cover-soil one. A reserved int of 0 loads both
    // as not stopped.
    read->m_bStopped = (stopped & STOPPED_SLOPES) != 0;
    read->m_bStoppedInternal = (stopped & STOPPED_COVER) != 0;
    if (version >= RESULT_VERSION_SECTION) read->m_Section.Load(ar, version);
    if (version >= RESULT_VERSION_BANK) read->m_Bank.Load(ar, version);
    if (version >= RESULT_VERSION_IMPROVE) read->m_SoilImprove.Load(ar, version);
    if (version >= RESULT_VERSION_GEOTEXT) read->m_Geotext.Load(ar, version);
    if (version >= VERSION_INTERNAL_SET) {
        read->m_Mesh[SET_INTERNAL].Load(ar, version);
        read->m_StraightResult.Load(ar, version);
    }
    read->m_Tikei.Load(ar, version);
    read->m_Rounding.Load(ar, version);
    // A running search points into the circles that taking the record over would free.
    if (m_bRunning)
        throw CArchiveException(CArchiveException::FileError, "results loaded while a search runs");
    // Reached only when every part was read without throwing. An exception from any part frees
    // read and leaves this record unchanged.
    TakeLoaded(*read);
}

void CPrmResult::TakeLoaded(CPrmResult& read) {
    // The circles are about to be replaced, so the shown circle and line must not stay linked to
    // them.
    ForgetShownCircle();
    m_ShowKey = read.m_ShowKey;
    m_ShowKeyBentonite = read.m_ShowKeyBentonite;
    for (int set = 0; set < SET_COUNT; ++set) {
        CRepMesh& mesh = m_Mesh[set];
        // Each mesh is emptied and then takes over only centrePoints, centres and grid by move.
        // Since read is discarded afterwards, no circle is copied.
        mesh.Init();
        mesh.centrePoints = std::move(read.m_Mesh[set].centrePoints);
        mesh.centres = std::move(read.m_Mesh[set].centres);
        mesh.grid = std::move(read.m_Mesh[set].grid);
    }
    m_StraightResult.Copy(&read.m_StraightResult);
    m_nShowTab = read.m_nShowTab;
    // Copied as one run of SORT_COUNT × 2 = 32 ints, which relies on the int[16][2] array being
    // contiguous.
    std::copy(&read.m_nSort[0][0], &read.m_nSort[0][0] + SORT_COUNT * 2, &m_nSort[0][0]);
    CopyInputs(read);
    m_Rounding.Copy(&read.m_Rounding);
    m_bStopped = read.m_bStopped;
    m_bSlopesRun = read.m_bSlopesRun;
    m_bStoppedInternal = read.m_bStoppedInternal;
    for (int set = 0; set < SET_COUNT; ++set)
        SelectResultPoint(set, &m_Mesh[set]);
}

void CPrmResult::Copy(const CPrmResult* other) {
    // A null or self source, or a run in progress, leaves everything unchanged without notice.
    if (other == nullptr || other == this || m_bRunning) return;
    // The shown circle points into the circles about to be replaced.
    ForgetShownCircle();
    m_ShowKey.Copy(&other->m_ShowKey);
    m_ShowKeyBentonite.Copy(&other->m_ShowKeyBentonite);
    for (int set = 0; set < SET_COUNT; ++set) {
        // other is const, so the circles are copied here rather than moved as in TakeLoaded.
        m_Mesh[set].Init();
        m_Mesh[set].Copy(&other->m_Mesh[set]);
    }
    m_nShowTab = other->m_nShowTab;
    std::copy(&other->m_nSort[0][0], &other->m_nSort[0][0] + SORT_COUNT * 2, &m_nSort[0][0]);
    CopyInputs(*other);
    m_Rounding.Copy(&other->m_Rounding);
    m_StraightResult.Copy(&other->m_StraightResult);
    m_bStopped = other->m_bStopped;
    m_bSlopesRun = other->m_bSlopesRun;
    m_bStoppedInternal = other->m_bStoppedInternal;
    for (int set = 0; set < SET_COUNT; ++set)
        SelectResultPoint(set, &m_Mesh[set]);
}

// m_nShowTab, the circles and the snapshot are not compared, so records with different results can
// still compare the same.
bool CPrmResult::IsSame(const CPrmResult* other) const {
    if (other == nullptr) return false;
    if (!m_ShowKey.IsSame(&other->m_ShowKey) || !m_ShowKeyBentonite.IsSame(&other->m_ShowKeyBentonite))
        return false;
    for (int i = 0; i < SORT_COUNT; ++i) {
        if (m_nSort[i][SORT_COLUMN] != other->m_nSort[i][SORT_COLUMN] ||
            m_nSort[i][SORT_DIRECTION] != other->m_nSort[i][SORT_DIRECTION]) {
            return false;
        }
    }
    return true;
}

void CPrmResult::SetRounding(const CRounding* rounding) {
    if (rounding != nullptr && !m_bRunning) m_Rounding.Copy(rounding);
}

void CPrmResult::SetPointSlide(CRepPoint* point, CCompoundLine* line) {
    m_pShowPoint = point;
    m_pShowLine = line;
}

CRepMesh* CPrmResult::GetRepMesh(int set) {
    // Any set other than 1 or 2, such as -1 or 3, maps to set 0, so the index never leaves the
    // array.
    return &m_Mesh[set == SET_LOWER || set == SET_INTERNAL ? set : SET_UPPER];
}

const CRepMesh* CPrmResult::GetRepMesh(int set) const {
    return &m_Mesh[set == SET_LOWER || set == SET_INTERNAL ? set : SET_UPPER];
}

void CPrmResult::GetAllResult(int set, CRepPointSerial* out) const {
    if (out == nullptr) return;
    // out is emptied first and then filled centre by centre. Its pointers stay valid only while
    // the mesh keeps those circles.
    out->RemoveAll();
    const CRepCenterArray& centres = GetRepMesh(set)->centres;
    for (int c = 0; c < centres.GetSize(); ++c) {
        // The list hands out circles for the callers to mark; the mesh stays their owner.
        CRepPointArray* centre = const_cast<CRepPointArray*>(centres.GetAt(c));
        for (int i = 0; i < centre->GetSize(); ++i)
            out->Add(centre->GetAt(i));
    }
}

void CPrmResult::SelectResultPoint(int set, CResultSelect* select) const {
    if (select == nullptr) return;
    // Cleared first, then each circle's nonzero mark for a pattern and state is set in turn, so
    // the last marked circle of a pair wins.
    select->InitSelect();
    CRepPointSerial all;
    GetAllResult(set, &all);
    for (CRepPoint* circle : all.GetData()) {
        for (int p = 0; p < CRepPoint::PATTERN_COUNT; ++p) {
            for (int s = 0; s < CRepPoint::STATE_COUNT; ++s) {
                if (circle->selected[p][s] != 0) select->SetSelect(p, s, circle);
            }
        }
    }
}

bool CPrmResult::HoldsCircle(int set, const CRepPoint* point) const {
    if (point == nullptr) return false;
    CRepPointSerial all;
    GetAllResult(set, &all);
    for (const CRepPoint* circle : all.GetData()) {
        if (circle == point) return true;
    }
    return false;
}

void CPrmResult::ForgetShownCircle() {
    m_pShowPoint = nullptr;
    m_pShowLine = nullptr;
}
