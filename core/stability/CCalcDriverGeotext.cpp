// The loads of a slice list computed again without some of them, the safety factor with added
// resisting and driving parts, and the geotextile reinforcement of a slip line: the pull-out
// resistance of every sheet from the soil above its anchorage beyond the slip line.
#include <algorithm>
#include <cmath>
#include <memory>

#include "core/base/Angles.h"
#include "core/geometry/CCompoundLine.h"
#include "core/stability/CCalcDriver.h"
#include "core/stability/CCalcFellenius.h"
#include "core/stability/CCalcInput.h"
#include "platform/IndexError.h"

namespace {
constexpr double kFsLimit = 9999.0;
constexpr double kAnchorRise = 1000.0;  // the anchorage line rises this far to clear the ground
constexpr double kProbe = 1e-4;         // soil is looked up this far above a point on a sheet

// Effective-stress c and φ of the block, or total-stress ones for a pattern of strength kind 1.
void BlockStrength(const CSpBlock* block, bool total, double& c, double& phi) {
    c = phi = UNDEF_VALUE;
    if (block == nullptr) return;
    c = total ? block->m_prop.m_c : block->m_prop.m_cDash;
    phi = total ? block->m_prop.m_phi : block->m_prop.m_phiDash;
}
}  // namespace

// Example: s = 10, t = 4, ds = 2, dt = 1 gives 12 / 5 = 2.4; s = 1, t = 0.00002 and no added parts
// gives 50000, which is clamped to 9999.
double CCalcDriver::GetDeltaIncludeFs(double s, double t, double ds, double dt) {
    if (!IsValidValue(s) || !IsValidValue(t) || !IsValidValue(ds) || !IsValidValue(dt)) return UNDEF_VALUE;
    const double r = s + ds;
    const double d = t + dt;
    // Both sums 0 return undefined instead of computing 0 / 0, and a tiny driving sum returns
    // undefined instead of a huge ratio.
    if (!IsValidValue(d) || (r == 0.0 && d == 0.0) || std::fabs(d) < 1e-5) return UNDEF_VALUE;
    return std::clamp(r / d, -kFsLimit, kFsLimit);
}

void CCalcDriver::CalcCustomLoad(int pattern, int state, const std::vector<int>& excluded) {
    CSliceList* list = GetSliceList(pattern, state);
    if (list == nullptr || m_pData == nullptr) return;
    const CCalcInput& data = *m_pData;
    // Indices outside 0 to LOAD_COUNT-1 are ignored, and a repeated index only clears the same
    // flag again.
    bool enabled[CDanmenTikei::LOAD_COUNT];
    std::fill(std::begin(enabled), std::end(enabled), true);
    for (int index : excluded) {
        if (index >= 0 && index < CDanmenTikei::LOAD_COUNT) enabled[index] = false;
    }
    const int standard = data.m_Reference.m_nStandard;
    for (int i = 0; i < list->GetSliceSize(); ++i) {
        CSlice& slice = *list->GetSlice(i);
        // The details are cleared before they are added again, so a second call does not count any
        // load twice.
        slice.ClearLoadArray();
        // A load is matched by the x at the middle of the slice base, so each slice takes a load's
        // full q or none of it.
        const double xb = slice.m_Position.GetSlideMiddle().x;
        const double a = slice.m_dAlpha * kDegreeToRadian;
        for (int k = 0; k < CDanmenTikei::LOAD_COUNT; ++k) {
            const tagLOAD& load = data.m_Load.m_Load[k];
            if (!enabled[k] || load.use == 0 || (state == 0 ? load.normal : load.seismic) == 0 ||
                !load.IsPatternLoad(standard, pattern))
                continue;
            if (!IsValidValue(load.q) || !IsValidValue(load.x1) || !IsValidValue(load.x2) ||
                !IsInRange(load.x1, load.x2, xb))
                continue;
            // Example: B = 2, q = 10, alpha = 30° gives 20 vertical, 17.32 along the normal and 10
            // along the base before rounding.
            const double bq = slice.m_dB * load.q;
            slice.AddLoadDetail(load.q, 0.0, data.m_Rounding.Round(bq, RoundCode::LOAD_FORCE),
                                data.m_Rounding.Round(bq * std::cos(a), RoundCode::LOAD_FORCE),
                                data.m_Rounding.Round(bq * std::sin(a), RoundCode::LOAD_FORCE));
        }
        // The totals are refreshed here, and KeisanFsGeotext reads m_dQvTotal from them when
        // surcharge is on.
        slice.CalcLoadTotal();
    }
}

// Every sheet's result and the total record are reset before the pattern is checked, so a false
// return leaves reset records with only TA filled in.
bool CCalcDriver::KeisanFsGeotext(int pattern, int state, CCalcDriverArray* drivers, CPrmGeotext& geotext) {
    if (m_pData == nullptr || !m_pCalc || m_pSlipLine == nullptr) return false;
    const CCalcInput& data = *m_pData;
    if (!geotext.IsCalc() || state < 0 || state > 1) return false;

    CGeotextArray sheets(false);
    geotext.m_Areas.GetFullAreaGeotext(&sheets);
    for (int i = 0; i < sheets.GetSize(); ++i) {
        tagRESULTGEOTEXT& result = sheets.GetAt(i)->m_Result[state];
        result.Init0();
        result.m_dTA = sheets.GetAt(i)->m_Element.GetTA(state);
        // Tavail stays undefined for any sheet skipped by the checks in the loop below.
        result.m_dTavail = UNDEF_VALUE;
    }
    tagRESULTGEOTEXT& total = geotext.m_Result[state];
    total.Init0();

    const CALCPATTERN* record = data.m_Calc.GetPattern(data.m_Reference.m_nStandard, pattern);
    if (record == nullptr) return false;
    // m_nSide 1 reads the pattern's lower-side flag and any other side reads the upper one. A
    // pattern that does not compute this state or side returns false with the records already
    // reset.
    const int calc = state == 0 ? record->m_nNormal : record->m_nQuake;
    const int sideOn = m_nSide == 1 ? record->m_nLower : record->m_nUpper;
    if (calc == 0 || sideOn == 0) return false;
    const bool totalStress = record->m_nStrength == 1;
    // With alpha unused, both factors are 1 and the strength is taken as given.
    const double alpha1 = geotext.m_nUseAlpha == 0 ? 1.0 : geotext.m_dAlpha1;
    const double alpha2 = geotext.m_nUseAlpha == 0 ? 1.0 : geotext.m_dAlpha2;
    const double fsp = state == 0 ? geotext.m_dFsNormal : geotext.m_dFsQuake;
    const CSpBlockArray& blocks = data.m_Tikei.m_blocks;

    for (int i = 0; i < sheets.GetSize(); ++i) {
        CGeotext& sheet = *sheets.GetAt(i);
        const CDPoint p = sheet.m_CrossPoint;
        if (sheet.m_nUse == 0 || !IsValidValue(sheet.m_dTheta) || !p.IsValid()) continue;
        tagRESULTGEOTEXT& result = sheet.m_Result[state];
        // Theta is rounded to two decimals before it enters the angle term of Tr.
        const double theta = data.m_Rounding.Round(sheet.m_dTheta, RoundCode::Decimals(2));

        // The soil above the anchorage: the sheet beyond the slip line, closed by two verticals.
        const CDPoint e = sheet.m_EndPoint;
        // The anchorage line is cut like a slip line, so the slices of its list are the soil
        // columns over the sheet from p to its end.
        auto anchorage = std::make_unique<CCompoundLine>();
        anchorage->AddData(CDPoint(p.x, p.y + kAnchorRise), 0);
        anchorage->AddData(p, 0);
        anchorage->AddData(e, 0);
        anchorage->AddData(CDPoint(e.x, e.y + kAnchorRise), 0);

        std::unique_ptr<CCalcDriver> local;
        CCalcDriver* driver = nullptr;
        // Without an array driver for index i, a temporary driver is used and freed at the
        // local.reset() below, together with its lists.
        if (drivers != nullptr && i < drivers->GetSize()) {
            driver = drivers->GetAt(i);
        } else {
            local = std::make_unique<CCalcDriver>();
            driver = local.get();
        }
        // A driver that already holds this very anchorage keeps the lists of the other state:
        // the anchorage tables show both states of one calculation.
        const bool same = driver->m_pData == m_pData && driver->m_nSide == m_nSide &&
                          driver->m_pOwnSlipLine && driver->m_pSlipLine == driver->m_pOwnSlipLine.get() &&
                          driver->m_Center.x == p.x && driver->m_Center.y == p.y &&
                          driver->m_pOwnSlipLine->IsSame(anchorage.get());
        // When the driver matches, the new anchorage line is discarded and the driver's own copy
        // stays in use.
        if (!same) {
            // Init runs before the new line is moved in, because Init returns the driver to its
            // constructed values and would drop the line.
            driver->Init();
            driver->m_nSide = m_nSide;
            driver->m_Center = p;
            driver->m_pData = m_pData;
            // The driver keeps the line its lists were cut from for as long as it keeps them.
            driver->m_pOwnSlipLine = std::move(anchorage);
            driver->m_pSlipLine = driver->m_pOwnSlipLine.get();
        }
        driver->CreateCalc(0);
        driver->CreateSliceList(pattern, state);
        driver->KeisanFs(pattern, state);
        // This recomputes the load details without the excluded loads, and m_dQvTotal then enters
        // the overburden below.
        if (geotext.m_nSurcharge == 1) driver->CalcCustomLoad(pattern, state, geotext.m_ExcludeLoads);

        // Strength on the sheet.
        double c = UNDEF_VALUE, phi = UNDEF_VALUE;
        // Source 1 takes the sheet's own c and φ. Otherwise the block is looked up just above the
        // midpoint of the sheet.
        if (geotext.m_nStrengthSource == 1) {
            c = sheet.m_dC;
            phi = sheet.m_dPhi;
        } else {
            const CDPoint m((sheet.m_StartPoint.x + e.x) / 2.0, (sheet.m_StartPoint.y + e.y) / 2.0 + kProbe);
            BlockStrength(blocks.GetBlock(m), totalStress, c, phi);
        }
        const bool strength =
            IsValidValue(c) && IsValidValue(phi) && IsValidValue(alpha1) && IsValidValue(alpha2);
        // Example: c = 10, φ = 30°, α1 = α2 = 1 gives c' = 10 and f = 0.577.
        const double cDash = strength ? alpha1 * c : UNDEF_VALUE;
        const double f = strength ? std::tan(phi * kDegreeToRadian) * alpha2 : UNDEF_VALUE;

        // Pull-out resistance from the mean overburden of the anchorage.
        double y = 0.0;
        double width = 0.0;
        double sigmaV = UNDEF_VALUE;
        if (CSliceList* list = driver->GetSliceList(pattern, state)) {
            double sumX = 0.0;
            for (int k = 0; k < list->GetSliceSize(); ++k) {
                CSlice& slice = *list->GetSlice(k);
                double x = IsValidValue(slice.m_dWDash) ? slice.m_dWDash : 0.0;
                if (geotext.m_nSurcharge == 1 && IsValidValue(slice.m_dQvTotal)) x += slice.m_dQvTotal;
                // Each anchorage slice is given c' and the angle whose tangent is f, so its rows
                // show the strength actually used.
                slice.m_dC = cDash;
                slice.m_dPhi = strength ? std::atan(f) * kRadianToDegree : UNDEF_VALUE;
                sumX += x;
            }
            width = IsValidValue(list->m_Total.m_dB) ? list->m_Total.m_dB : 0.0;
            if (width != 0.0) {
                // Example: W' and surcharge summing to 120 over a width of 4 give σv = 30, and
                // then y = (30 × 0.577 + 10) × 4 ≈ 109.3.
                sigmaV = RoundPitchEps(sumX / width, 0.001);
                // Without the soil's strength the sheet holds nothing.
                y = strength ? (sigmaV * f + cDash) * width : 0.0;
            }
            // y is stored as the S total of the anchorage list.
            list->m_Total.m_dS = y;
        }
        result.m_dAnchorage = width;
        result.m_dSigmaV = sigmaV;
        local.reset();

        // Example: y = 109.3 and fsp = 1.5 give tp ≈ 145.7. A factor that is undefined or not
        // positive gives 0.
        const double tp = IsValidValue(fsp) && fsp > 0.0 ? RoundPitchEps(2.0 * y / fsp, 0.001) : 0.0;
        const double ta = result.m_dTA;
        // Tavail is the smaller of the pull-out and the tensile value; an undefined TA gives 0.
        const double tavail = IsValidValue(ta) ? std::min(tp, ta) : 0.0;

        double phiCross = UNDEF_VALUE, cCross = UNDEF_VALUE;
        // φ is looked up just above the crossing point, and m_dPhiCross changes only when a
        // defined value is found there, so any earlier value is kept otherwise.
        BlockStrength(blocks.GetBlock(CDPoint(p.x, p.y + kProbe)), totalStress, cCross, phiCross);
        if (IsValidValue(phiCross)) sheet.m_dPhiCross = phiCross;
        double tr = tavail;
        if (geotext.IsTrWithAngles()) {
            const double phiP = IsValidValue(sheet.m_dPhiCross) ? sheet.m_dPhiCross * kDegreeToRadian : 0.0;
            const double t = theta * kDegreeToRadian;
            // Example: θ = 30° and φ' = 30° give a factor of 0.866 + 0.5 × 0.577 ≈ 1.155.
            tr = tavail * (std::cos(t) + std::sin(t) * std::tan(phiP));
        }
        tr = data.m_Rounding.Round(tr, RoundCode::Decimals(2));
        result.m_dPullOut = tp;
        result.m_dTavail = tavail;
        result.m_dTr = tr;
        result.m_dTrSum = tr;
    }

    // The sum runs over all sheets, so skipped sheets add the values their results were reset to.
    for (int i = 0; i < sheets.GetSize(); ++i) {
        const tagRESULTGEOTEXT& result = sheets.GetAt(i)->m_Result[state];
        total.m_dTr += result.m_dTr;
        total.m_dTrSum += result.m_dTrSum;
    }
    return true;
}

void CCalcDriverArray::ClearArray() {
    m_drivers.clear();
}

void CCalcDriverArray::SetCalcSize(int n) {
    // The old drivers are freed first, and for n below 1 the loop adds none.
    ClearArray();
    for (int i = 0; i < n; ++i)
        m_drivers.push_back(std::make_unique<CCalcDriver>());
}

CCalcDriver* CCalcDriverArray::GetAt(int i) {
    if (i < 0 || i >= GetSize()) throw CIndexError("driver index out of range");
    return m_drivers[static_cast<size_t>(i)].get();
}

// Drivers with no list in that slot are passed over.
bool CCalcDriverArray::IsLoadExist(int pattern, int state) {
    for (auto& driver : m_drivers) {
        const CSliceList* list = driver->GetSliceList(pattern, state);
        if (list != nullptr && list->IsLoadExist()) return true;
    }
    return false;
}
