/*
 * Keeps one design case: it resets, stores and loads the input records by archive version, copies
 * and compares whole cases, and picks the terrain and body record that the chosen terrain model
 * puts in force. It also hands a snapshot of the inputs to the result record before a calculation.
 * Load reads into a separate case and adopts it through TakeStored, then upgrades older bodies and
 * refills the result display. The result record's running flag guards both the snapshot and a new
 * start, so a search in progress keeps its inputs. Print slots and page orientations exist only
 * while a page engine is set.
 */
#include "core/case/CCase.h"

#include "core/base/HostInterface.h"
#include "core/model/CStratumProp.h"
#include "platform/Archive.h"
#include "platform/IndexError.h"
#include "platform/WordComponent.h"

namespace {
// Versions at which the case body changed its layout.
constexpr int VERSION_SECTION = 7;
constexpr int VERSION_BANK = 17;
// Store and Load test this twice: below it the result record comes right after the arc record, at
// or above it the result record comes last, after m_Danmen.
constexpr int VERSION_RESULT_MOVED = 26;  // results at the end; ground improvement
// From version 27 on, the geotextile record follows the ground-improvement record.
constexpr int VERSION_GEOTEXT = 27;
// The one version whose filled terrain lacked the constants of its strata.
constexpr int VERSION_FILL_CONSTANTS = 18;
// Compared with the m_nType of the section's body. ClearResult and StartCalc run
// CalcAnteiFixBentonite for it, and GetSoakPermeability takes the kg equivalent for it.
constexpr int BODY_BENTONITE = 4;
}  // namespace

// The members start from their in-class defaults, and Init then resets each record through its own
// Init.
CCase::CCase() {
    Init();
}

// The driver's component is released before the unique_ptr deletes the driver.
CCase::~CCase() {
    ReleaseWord();
}

CWordDriver::CWordDriver() = default;
CWordDriver::CWordDriver(std::unique_ptr<T_Word> component) : m_component(std::move(component)) {}
CWordDriver::~CWordDriver() = default;

// After this, Component() returns null, while the driver object itself lives on until its owner
// resets it.
void CWordDriver::Release() {
    m_component.reset();
}

// This also works with no driver at all, because resetting an empty pointer does nothing.
void CCase::ReleaseWord() {
    if (m_pWord) m_pWord->Release();
    m_pWord.reset();
}

// Leaves m_nUse at 0, so Store writes the case as empty. The print slots, page orientations,
// figures and report flags are not reset here.
void CCase::Init() {
    m_nUse = 0;
    m_PrmJobsite.Init();
    m_PrmGrid.Init();
    m_PrmReference.Init();
    m_PrmGround.Init();
    m_PrmDam.Init();
    m_PrmSoil.Init();
    m_PrmLoad.Init();
    m_PrmSection.Init();
    m_PrmCalc.Init();
    m_PrmArc.Init();
    m_PrmBank.Init();
    // Each bank result takes its array index as its side: 0 upstream, 1 downstream.
    for (int side = 0; side < 2; ++side) {
        m_ResultBank[side].Init();
        m_ResultBank[side].m_nSide = side;
    }
    m_PrmSoilImprove.Init();
    m_PrmGeotext.Init();
    m_PrmResult.Init();
    m_ViewInfo.Init();
    m_Danmen.Init();
    m_pInsAll = nullptr;
    ReleaseWord();
    m_pShowDanmen = nullptr;
    for (int i = 0; i < OVERLAY_COUNT; ++i) {
        m_pShowBlock[i] = nullptr;
        m_pShowLine[i] = nullptr;
    }
    m_pPrintGeotext = nullptr;
    m_nLoadNotice = 0;
}

// Writes the used flag and, when it is nonzero, the records in a version-dependent order; Load
// must read them back in exactly this order, so a change here needs the mirror change there.
// Example: version 20 writes arc, result, section, bank, both bank results, m_Danmen; version 37
// writes arc, section, bank, both bank results, improvement, geotextile, m_Danmen, result.
void CCase::Store(CArchive& ar, int version) const {
    ar << static_cast<int32_t>(m_nUse);
    if (m_nUse == 0) return;
    m_PrmJobsite.Store(ar, version);
    m_PrmGrid.Store(ar, version);
    m_PrmReference.Store(ar, version);
    m_PrmGround.Store(ar, version);
    m_PrmDam.Store(ar, version);
    m_PrmSoil.Store(ar, version);
    m_PrmLoad.Store(ar, version);
    m_PrmCalc.Store(ar, version);
    m_PrmArc.Store(ar, version);
    if (version < VERSION_RESULT_MOVED) m_PrmResult.Store(ar, version);
    if (version >= VERSION_SECTION) m_PrmSection.Store(ar, version);
    if (version >= VERSION_BANK) {
        m_PrmBank.Store(ar, version);
        m_ResultBank[0].Store(ar, version);
        m_ResultBank[1].Store(ar, version);
    }
    if (version >= VERSION_RESULT_MOVED) m_PrmSoilImprove.Store(ar, version);
    if (version >= VERSION_GEOTEXT) m_PrmGeotext.Store(ar, version);
    m_Danmen.Store(ar, version);
    if (version >= VERSION_RESULT_MOVED) m_PrmResult.Store(ar, version);
}

void CCase::Load(CArchive& ar, int version, bool rebuild) {
    int32_t use = 0;
    ar >> use;
    // A zero flag goes through Init, which also clears the load notice and releases any Word
    // driver.
    if (use == 0) {
        Init();
        return;
    }
    // Read into a fresh case: a body that breaks off leaves this one as it was.
    auto read = std::make_unique<CCase>();
    read->m_nUse = use;
    read->m_PrmJobsite.Load(ar, version);
    read->m_PrmGrid.Load(ar, version);
    read->m_PrmReference.Load(ar, version);
    read->m_PrmGround.Load(ar, version);
    read->m_PrmDam.Load(ar, version);
    read->m_PrmSoil.Load(ar, version);
    read->m_PrmLoad.Load(ar, version);
    read->m_PrmCalc.Load(ar, version);
    read->m_PrmArc.Load(ar, version);
    if (version < VERSION_RESULT_MOVED) read->m_PrmResult.Load(ar, version);
    if (version >= VERSION_SECTION) read->m_PrmSection.Load(ar, version);
    if (version >= VERSION_BANK) {
        read->m_PrmBank.Load(ar, version);
        read->m_ResultBank[0].Load(ar, version);
        read->m_ResultBank[1].Load(ar, version);
    }
    if (version >= VERSION_RESULT_MOVED) read->m_PrmSoilImprove.Load(ar, version);
    if (version >= VERSION_GEOTEXT) read->m_PrmGeotext.Load(ar, version);
    read->m_Danmen.Load(ar, version);
    if (version >= VERSION_RESULT_MOVED) read->m_PrmResult.Load(ar, version);

    // Only the stored parts are replaced; the view, the overlays and the report state of this case
    // stay as they were.
    TakeStored(*read);
    // The notice is cleared first, so that only the upgrade below can set it for this load.
    m_nLoadNotice = 0;
    // The upgrade runs after the adoption because it works on this case's own records.
    if (version < CURRENT_VERSION) FollowLowVersionsData(version);
    // Passing rebuild as false skips the refill of the shown result lists and of their contours.
    if (rebuild) RefillResultDisplay(true);
    // For version 18 bodies only: when the filled terrain has blocks, they take the stratum
    // constants of the drawn terrain.
    if (version == VERSION_FILL_CONSTANTS && m_PrmSection.m_FillTikei.m_blocks.GetSize() > 0) {
        bool changed = false;
        m_PrmSection.m_FillTikei.CopyStratumPropData(&m_PrmSection.m_DrawTikei, changed);
    }
}

// Copies each stored record, both bank results and the section terrain through their own Copy.
// m_ViewInfo is not part of it, so Copy adds the view itself.
void CCase::TakeStored(const CCase& read) {
    m_nUse = read.m_nUse;
    m_PrmJobsite.Copy(&read.m_PrmJobsite);
    m_PrmGrid.Copy(&read.m_PrmGrid);
    m_PrmReference.Copy(&read.m_PrmReference);
    m_PrmGround.Copy(&read.m_PrmGround);
    m_PrmDam.Copy(&read.m_PrmDam);
    m_PrmSoil.Copy(&read.m_PrmSoil);
    m_PrmLoad.Copy(&read.m_PrmLoad);
    m_PrmSection.Copy(&read.m_PrmSection);
    m_PrmCalc.Copy(&read.m_PrmCalc);
    m_PrmArc.Copy(&read.m_PrmArc);
    m_PrmBank.Copy(&read.m_PrmBank);
    m_ResultBank[0].Copy(&read.m_ResultBank[0]);
    m_ResultBank[1].Copy(&read.m_ResultBank[1]);
    m_PrmSoilImprove.Copy(&read.m_PrmSoilImprove);
    m_PrmGeotext.Copy(&read.m_PrmGeotext);
    m_PrmResult.Copy(&read.m_PrmResult);
    m_Danmen.Copy(&read.m_Danmen);
}

// A null source or the case itself does nothing. After the stored parts, the view is copied, the
// result display refilled (contours only when rebuild is true), the load notice carried over, and
// the jobsite marked so that IsModify reports the copy.
void CCase::Copy(const CCase* source, bool rebuild) {
    if (source == nullptr || source == this) return;
    TakeStored(*source);
    m_ViewInfo = source->m_ViewInfo;
    RefillResultDisplay(rebuild);
    m_nLoadNotice = source->m_nLoadNotice;
    m_PrmJobsite.SetModify();
}

// Runs ResultShowSub for the upper, lower and internal sets of every pattern of the snapshot's
// design standard; with 3 patterns that is 9 calls. The shown pattern of both show keys is saved
// before the calls and written back after them, so the display keeps the pattern it showed.
void CCase::RefillResultDisplay(bool contours) {
    const int count = CPrmCalc::GetPatternCount(m_PrmResult.m_Reference.m_nStandard);
    const int pattern = m_PrmResult.m_ShowKey.pattern;
    const int patternBentonite = m_PrmResult.m_ShowKeyBentonite.pattern;
    for (int i = 0; i < count; ++i) {
        m_PrmResult.ResultShowSub(CPrmResult::SET_UPPER, i);
        m_PrmResult.ResultShowSub(CPrmResult::SET_LOWER, i);
        m_PrmResult.ResultShowSub(CPrmResult::SET_INTERNAL, i);
    }
    m_PrmResult.m_ShowKey.pattern = pattern;
    m_PrmResult.m_ShowKeyBentonite.pattern = patternBentonite;
    if (contours) m_PrmResult.CreateAllContour();
}

// A null other never matches. The bank results are compared only by their m_nSelect, the view is
// not compared, and the chain stops at the first difference.
bool CCase::IsSame(const CCase* other) const {
    if (other == nullptr) return false;
    return m_PrmJobsite.IsSame(&other->m_PrmJobsite) && m_PrmGrid.IsSame(&other->m_PrmGrid) &&
           m_PrmReference.IsSame(&other->m_PrmReference) && m_PrmGround.IsSame(&other->m_PrmGround) &&
           m_PrmDam.IsSame(&other->m_PrmDam) && m_PrmSoil.IsSame(&other->m_PrmSoil) &&
           m_PrmLoad.IsSame(&other->m_PrmLoad) && m_PrmSection.IsSame(&other->m_PrmSection) &&
           m_PrmCalc.IsSame(&other->m_PrmCalc) && m_PrmArc.IsSame(&other->m_PrmArc) &&
           m_PrmBank.IsSame(&other->m_PrmBank) &&
           m_ResultBank[0].m_nSelect == other->m_ResultBank[0].m_nSelect &&
           m_ResultBank[1].m_nSelect == other->m_ResultBank[1].m_nSelect &&
           m_PrmSoilImprove.IsSame(&other->m_PrmSoilImprove) && m_PrmGeotext.IsSame(&other->m_PrmGeotext) &&
           m_PrmResult.IsSame(&other->m_PrmResult);
}

// Besides each record's own flag, the two show keys of the result record carry flags of their own;
// m_Danmen and the bank results add none.
bool CCase::IsModify() const {
    return m_PrmJobsite.IsModify() || m_PrmGrid.IsModify() || m_PrmReference.IsModify() ||
           m_PrmGround.IsModify() || m_PrmDam.IsModify() || m_PrmSoil.IsModify() || m_PrmLoad.IsModify() ||
           m_PrmSection.IsModify() || m_PrmCalc.IsModify() || m_PrmArc.IsModify() || m_PrmBank.IsModify() ||
           m_PrmSoilImprove.IsModify() || m_PrmGeotext.IsModify() || m_PrmResult.IsModify() ||
           m_PrmResult.m_ShowKey.IsModify() || m_PrmResult.m_ShowKeyBentonite.IsModify();
}

// Clears the same flags that IsModify reads, the show keys through SetModify(false).
void CCase::ResetModify() {
    m_PrmJobsite.ResetModify();
    m_PrmGrid.ResetModify();
    m_PrmReference.ResetModify();
    m_PrmGround.ResetModify();
    m_PrmDam.ResetModify();
    m_PrmSoil.ResetModify();
    m_PrmLoad.ResetModify();
    m_PrmSection.ResetModify();
    m_PrmCalc.ResetModify();
    m_PrmArc.ResetModify();
    m_PrmBank.ResetModify();
    m_PrmSoilImprove.ResetModify();
    m_PrmGeotext.ResetModify();
    m_PrmResult.ResetModify();
    m_PrmResult.m_ShowKey.SetModify(false);
    m_PrmResult.m_ShowKeyBentonite.SetModify(false);
}

CDanmenTikei* CCase::GetCurrentCaseDanmen() {
    return const_cast<CDanmenTikei*>(static_cast<const CCase*>(this)->GetCurrentCaseDanmen());
}

// Any terrain model value other than simple or detailed yields null, and the callers in this file
// check for it.
const CDanmenTikei* CCase::GetCurrentCaseDanmen() const {
    switch (m_PrmReference.m_nTerrainModel) {
        case CPrmReference::MODEL_SIMPLE:
            return &m_Danmen;
        case CPrmReference::MODEL_DETAIL:
            return m_PrmSection.GetCurrentDanmen();
        default:
            return nullptr;
    }
}

// Only the detailed model uses the section's body; every other model value, unknown ones included,
// uses the case's own record.
CPrmDam* CCase::GetCurrentDam() {
    return IsDetailed() ? &m_PrmSection.m_Dam : &m_PrmDam;
}

const CPrmDam* CCase::GetCurrentDam() const {
    return IsDetailed() ? &m_PrmSection.m_Dam : &m_PrmDam;
}

// A null list does nothing. The list is emptied and then gets the terrain's blocks in order,
// followed by the improvement regions only in the detailed model with improvement calculated; with
// no terrain, only those regions can appear.
void CCase::GetCurrentPolygonList(CSpBlockArray* list) const {
    if (list == nullptr) return;
    list->Init();
    if (const CDanmenTikei* terrain = GetCurrentCaseDanmen()) {
        for (int i = 0; i < terrain->m_blocks.GetSize(); ++i)
            list->AddBlock(terrain->m_blocks.GetAt(i));
    }
    if (IsDetailed() && m_PrmSoilImprove.IsCalc()) {
        for (int i = 0; i < m_PrmSoilImprove.m_Regions.GetSize(); ++i)
            list->AddBlock(m_PrmSoilImprove.m_Regions.GetAt(i));
    }
}

// Collects in the same order and under the same conditions as GetCurrentPolygonList: terrain
// blocks first, then the improvement regions.
void CCase::GetCurrentStraPropList(std::vector<CStratumProp*>* list) {
    if (list == nullptr) return;
    list->clear();
    if (CDanmenTikei* terrain = GetCurrentCaseDanmen()) {
        for (int i = 0; i < terrain->m_blocks.GetSize(); ++i)
            list->push_back(&terrain->m_blocks.GetAt(i)->m_prop);
    }
    if (IsDetailed() && m_PrmSoilImprove.IsCalc()) {
        for (int i = 0; i < m_PrmSoilImprove.m_Regions.GetSize(); ++i)
            list->push_back(&m_PrmSoilImprove.m_Regions.GetAt(i)->m_prop);
    }
}

// The result record is always reset for a new calculation. With all set, the internal results are
// cleared too. Otherwise, when no search runs and a detailed bentonite body is in force, the
// snapshot is refreshed and CalcAnteiFixBentonite runs on it.
void CCase::ClearResult(bool all) {
    m_PrmResult.InitBeforeCalc();
    if (all) {
        ClearResultInternal();
    } else if (!m_PrmResult.IsRunning() && IsDetailed() && m_PrmSection.m_Dam.m_nType == BODY_BENTONITE) {
        SendDataInputToResult();
        m_PrmResult.CalcAnteiFixBentonite();
    }
}

void CCase::ClearResultInternal() {
    m_PrmResult.ClearInternal();
}

// Builds the snapshot the result record computes from. The soil parameters are derived first, then
// each input record is copied into the result's own, followed by the body and terrain in force and
// any calculated improvement regions as extra blocks.
void CCase::SendDataInputToResult() {
    // A running search reads the snapshot between its circles.
    if (m_PrmResult.IsRunning()) return;
    // The soil parameters come from m_Danmen even in the detailed model.
    m_PrmSoil.CreateSoilParameter(&m_Danmen);
    CPrmResult& r = m_PrmResult;
    r.m_Jobsite.Copy(&m_PrmJobsite);
    r.m_Grid.Copy(&m_PrmGrid);
    r.m_Reference.Copy(&m_PrmReference);
    r.m_Ground.Copy(&m_PrmGround);
    r.m_Soil.Copy(&m_PrmSoil);
    r.m_Load.Copy(&m_PrmLoad);
    r.m_Calc.Copy(&m_PrmCalc);
    r.m_Arc.Copy(&m_PrmArc);
    r.m_Bank.Copy(&m_PrmBank);
    r.m_SoilImprove.Copy(&m_PrmSoilImprove);
    r.m_Geotext.Copy(&m_PrmGeotext);
    // Geotextile reinforcement takes part only in calculations of the detailed model.
    if (m_PrmReference.m_nTerrainModel == CPrmReference::MODEL_SIMPLE) r.m_Geotext.m_nCalc = 0;
    r.m_Dam.Copy(GetCurrentDam());
    // An unknown terrain model leaves an initialised terrain in the snapshot instead of a copy.
    if (const CDanmenTikei* terrain = GetCurrentCaseDanmen())
        r.m_Tikei.Copy(terrain);
    else
        r.m_Tikei.Init();
    // Unlike GetCurrentPolygonList, this does not check the terrain model, so calculated regions
    // are added in the simple model too.
    if (m_PrmSoilImprove.IsCalc()) {
        for (int i = 0; i < m_PrmSoilImprove.m_Regions.GetSize(); ++i) {
            CSpBlock* block = r.m_Tikei.m_blocks.AddBlock(m_PrmSoilImprove.m_Regions.GetAt(i));
            // Runs after the terrain copy, so each region's outline is matched against the
            // snapshot's own ground line.
            block->m_outline.InsertOnlinePoint(&r.m_Tikei.m_groundLine);
        }
    }
}

// Returns false without changing anything while a search runs. Otherwise the host redraws, the
// results are reset and the snapshot is taken before the search starts; a detailed bentonite body
// then also runs CalcAnteiFixBentonite. SendDataInputToResult builds the soil parameters again as
// its own first step.
bool CCase::StartCalc() {
    // A search already runs (reached through its event pump): its snapshot must stay.
    if (m_PrmResult.IsRunning()) return false;
    m_PrmSoil.CreateSoilParameter(&m_Danmen);
    GetQuorHost().RedrawNow();
    m_PrmResult.InitBeforeCalc();
    SendDataInputToResult();
    m_PrmResult.StartCalc();
    if (IsDetailed() && m_PrmSection.m_Dam.m_nType == BODY_BENTONITE) m_PrmResult.CalcAnteiFixBentonite();
    return true;
}

// An engine brings PRINT_SLOTS (1000) empty texts and as many pages set to 1, portrait; null
// empties both arrays.
void CCase::SetInsAll(CInsAll3* engine) {
    m_pInsAll = engine;
    if (engine != nullptr) {
        m_PrintStr.assign(PRINT_SLOTS, std::wstring());
        m_arrPageOrientation.assign(PRINT_SLOTS, 1u);
    } else {
        m_PrintStr.clear();
        m_arrPageOrientation.clear();
    }
}

// A negative slot throws. Slot 1500 with 1000 slots grows the array to 1501, and the new slots are
// empty.
void CCase::SetPrintStr(int slot, const std::wstring& text) {
    if (slot < 0) throw CIndexError("print slot out of range");
    if (static_cast<size_t>(slot) >= m_PrintStr.size()) m_PrintStr.resize(static_cast<size_t>(slot) + 1);
    m_PrintStr[static_cast<size_t>(slot)] = text;
}

// A slot beyond the end counts as unset, as does an empty text; a negative slot throws as in
// SetPrintStr.
bool CCase::IsSetPrintStr(int slot) const {
    if (slot < 0) throw CIndexError("print slot out of range");
    if (static_cast<size_t>(slot) >= m_PrintStr.size()) return false;
    return !m_PrintStr[static_cast<size_t>(slot)].empty();
}

// Swapping with an empty vector releases each picture's memory, which clear() alone need not do;
// the slots themselves stay, empty.
void CCase::FreeFigures() {
    for (auto& figure : m_Figures)
        std::vector<uint8_t>().swap(figure);
}

// The body in force follows the terrain model through GetCurrentDam, so a bentonite body in the
// detailed section switches a to the kg equivalent.
void CCase::GetSoakPermeability(double& a, double& b) const {
    a = GetCurrentDam()->m_nType == BODY_BENTONITE ? m_PrmSoil.m_dKgEq : m_PrmSoil.m_dK1;
    b = m_PrmSoil.m_dK2;
}
