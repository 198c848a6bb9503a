// The stability search of a case: every pattern, slope, centre and radius, with progress and stop.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <string>

#include "core/geometry/HostInterface.h"
#include "core/geometry/TextHelpers.h"
#include "core/results/CPrmResult.h"
#include "core/results/CProgressInfo.h"
#include "core/results/FlagScope.h"
#include "core/results/SlipSearch.h"

namespace {
// The progress window and the view are refreshed at most this often during a search.
constexpr long long DISPLAY_INTERVAL_MS = 50;

long long NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// printf's "%.1f", without the C locale.
std::wstring Fixed1(double value) {
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
    return std::wstring(buffer, result.ptr);
}

std::wstring DetailText(int done, int total, const CDPoint& centre, double radius) {
    return std::to_wstring(done) + L" / " + std::to_wstring(total) + L" : (X,Y,R) = (" + Fixed1(centre.x) +
           L", " + Fixed1(centre.y) + L", " + Fixed1(radius) + L") を計算中...";
}

// Every vertex is a point and the curves are sound: the view can draw the line.
bool IsDrawable(const CCompoundLine& line) {
    for (int i = 0; i < line.GetSize(); ++i) {
        const CDPoint point = line.GetPoint(i);
        if (!IsValidValue(point.x) || !IsValidValue(point.y)) return false;
    }
    return line.GetCurves().IsValid();
}

// The safety factor with the reinforcement's resisting and driving terms added.
double ReinforcedFs(double r, double t, double dR, double dT) {
    if (!IsValidValue(r) || !IsValidValue(t) || !IsValidValue(dR) || !IsValidValue(dT)) return UNDEF_VALUE;
    const double resisting = r + dR;
    const double driving = t + dT;
    if ((resisting == 0.0 && driving == 0.0) || std::fabs(driving) < 1e-5 || driving == UNDEF_VALUE)
        return UNDEF_VALUE;
    return std::clamp(resisting / driving, -9999.0, 9999.0);
}

// The shared section look-ups of every pattern for the lifetime of a scope.
class SliceSectionScope {
public:
    explicit SliceSectionScope(CPrmResult& result) : m_result(result) { m_result.PrepareSliceSections(); }
    ~SliceSectionScope() { m_result.ReleaseSliceSections(); }
    SliceSectionScope(const SliceSectionScope&) = delete;
    SliceSectionScope& operator=(const SliceSectionScope&) = delete;

private:
    CPrmResult& m_result;
};
}  // namespace

bool CPrmResult::IsCalcPatternSide(int p, int side) const {
    const CALCPATTERN* pattern = m_Calc.GetPattern(m_Reference.m_nStandard, p);
    if (pattern == nullptr) return false;
    const bool onSide = side == SET_UPPER ? pattern->m_nUpper != 0 : pattern->m_nLower != 0;
    return onSide && (pattern->m_nNormal != 0 || pattern->m_nQuake != 0);
}

bool CPrmResult::IsDisplayDue() {
    const long long now = NowMs();
    if (now - m_nLastDisplay < DISPLAY_INTERVAL_MS) return false;
    m_nLastDisplay = now;
    return true;
}

void CPrmResult::MakeCircles(int side) {
    // A run on results that nobody cleared must not add its centres to the old ones.
    if (HoldsCircle(side, m_pShowPoint)) ForgetShownCircle();
    m_Mesh[side].Init();
    const int standard = m_Reference.m_nStandard;
    // The cover soil lies on the upstream slope.
    const bool calculated = side == SET_LOWER ? m_Calc.IsCalcLower(standard) : m_Calc.IsCalcUpper(standard);
    if (!calculated) return;
    const CArcSet* circles = m_Arc.GetCurrentKindRange(side);
    if (circles == nullptr) return;
    CRepMesh& mesh = m_Mesh[side];
    circles->CreateCenterPoint(&mesh.centrePoints, &mesh.grid);
    for (int i = 0; i < mesh.centrePoints.GetSize(); ++i)
        mesh.AddCenter(*mesh.centrePoints.GetAt(i));
    GetSlipSearch().MakeRadiusData(*this, side, m_Arc.GetAreaSet(side)->m_nChoiceKind);
}

bool CPrmResult::StartCalc() {
    return GuardedRun(&CPrmResult::RunSearch);
}

bool CPrmResult::GuardedRun(void (CPrmResult::*run)()) {
    // Reached again through the event pump of a running search: the run's circles and snapshot
    // must stay as they are.
    if (m_bRunning) return false;
    m_bClearAfterRun = false;
    m_bClearInternalAfterRun = false;
    {
        FlagScope running(m_bRunning);
        (this->*run)();
    }
    // Inputs changed while the search ran: its results no longer belong to them.
    if (m_bClearAfterRun) {
        m_bClearAfterRun = false;
        InitBeforeCalc();
    }
    if (m_bClearInternalAfterRun) {
        m_bClearInternalAfterRun = false;
        ClearInternal();
    }
    return true;
}

long long CPrmResult::CountCircles(int set) const {
    long long count = 0;
    const CRepCenterArray& centres = m_Mesh[set].centres;
    for (int c = 0; c < centres.GetSize(); ++c)
        count += centres.GetAt(c)->GetSize();
    return count;
}

void CPrmResult::RunSearch() {
    m_bStopped = false;
    m_nLastDisplay = 0;
    IQuorHost& host = GetQuorHost();

    MakeCircles(SET_UPPER);
    MakeCircles(SET_LOWER);
    {
        FlagScope calculating(m_bCalculating);
        host.RedrawNow();
        CalcAntei();
    }
    for (int side : {SET_UPPER, SET_LOWER})
        m_Mesh[side].InitSelect();
    const int n = GetPatternCount();
    for (int p = 0; p < n; ++p) {
        for (int set = 0; set < SET_COUNT; ++set)
            ResultShowSub(set, p);
    }
    SelectMinimum(SET_UPPER);
    SelectMinimum(SET_LOWER);
    CreateAllContour();
    host.SetStatusText(std::wstring());
}

void CPrmResult::CalcAntei() {
    // Built before any circle is calculated; every circle of the run only reads them.
    const SliceSectionScope sections(*this);
    SetPointSlide(nullptr, nullptr);
    IQuorHost& host = GetQuorHost();
    const int standard = m_Reference.m_nStandard;
    const int n = GetPatternCount();

    long long total = 0;
    for (int p = 0; p < n; ++p) {
        for (int side : {SET_UPPER, SET_LOWER}) {
            if (IsCalcPatternSide(p, side)) total += CountCircles(side);
        }
    }
    if (m_pProgress != nullptr) {
        m_pProgress->total = static_cast<int>(std::min<long long>(total, INT_MAX));
        m_pProgress->done = 0;
    }

    for (int p = 0; p < n; ++p) {
        host.SelectDrawPattern(p);
        for (int side : {SET_UPPER, SET_LOWER}) {
            if (!IsCalcPatternSide(p, side)) continue;
            m_nCalcSide = side;
            if (m_pProgress != nullptr)
                m_pProgress->title = GetWaterCaseName(standard, p) + L" - " + CPrmArc::GetSideName(side);
            if (!CalcPatternCircles(side, side, p)) {
                m_bStopped = true;
                return;
            }
        }
    }
    EndCalcProgress();
}

bool CPrmResult::CalcPatternCircles(int set, int side, int p) {
    IQuorHost& host = GetQuorHost();
    CRepCenterArray& centres = m_Mesh[set].centres;
    for (int c = 0; c < centres.GetSize(); ++c) {
        CRepPointArray& centre = *centres.GetAt(c);
        for (int i = 0; i < centre.GetSize(); ++i) {
            CRepPoint* circle = centre.GetAt(i);
            if (m_pProgress != nullptr) {
                m_pProgress->detail =
                    DetailText(m_pProgress->done, m_pProgress->total, circle->centre, circle->radius[p]);
                ++m_pProgress->done;
                if (m_pProgress->stop != 0) {
                    SetPointSlide(nullptr, nullptr);
                    m_pProgress->title.clear();
                    m_pProgress->detail = L"計算を中止しました。結果出力準備中...";
                    m_pProgress->UpdateProgress();
                    return false;
                }
            }
            CCompoundLine& line = circle->slipLines[p];
            if (IsDrawable(line)) {
                SetPointSlide(circle, &line);
                if (IsDisplayDue()) {
                    host.RedrawNow();
                    if (m_pProgress != nullptr) m_pProgress->UpdateProgress();
                }
            }
            CalcCircle(side, p, circle);
        }
    }
    return true;
}

void CPrmResult::EndCalcProgress() {
    SetPointSlide(nullptr, nullptr);
    if (m_pProgress != nullptr) {
        m_pProgress->title.clear();
        m_pProgress->detail = L"結果出力準備中...";
        m_pProgress->UpdateProgress();
    }
}

void CPrmResult::CalcCircle(int side, int p, CRepPoint* circle) {
    const CALCPATTERN* pattern = m_Calc.GetPattern(m_Reference.m_nStandard, p);
    CCompoundLine& line = circle->slipLines[p];
    std::unique_ptr<ISlipLineDriver> driver =
        GetSlipSearch().CreateDriver(*this, side, circle->centre, &line);
    if (pattern == nullptr || driver == nullptr) return;
    const bool states[CRepPoint::STATE_COUNT] = {pattern->m_nNormal != 0, pattern->m_nQuake != 0};
    for (int s = 0; s < CRepPoint::STATE_COUNT; ++s) {
        if (!states[s]) continue;
        const SlipStateResult result = driver->CalcState(p, s);
        if (!result.listMade) continue;  // the values stay undefined
        if (result.calculated && m_pProgress != nullptr && IsDisplayDue()) m_pProgress->UpdateProgress();
        circle->values[CRepPoint::VALUE_W][p][s] = result.w;
        circle->values[CRepPoint::VALUE_N][p][s] = result.n;
        circle->values[CRepPoint::VALUE_R][p][s] = result.r;
        circle->values[CRepPoint::VALUE_T][p][s] =
            IsValidValue(result.t) ? result.t + (IsValidValue(result.tQuake) ? result.tQuake : 0.0)
                                   : UNDEF_VALUE;
        circle->values[CRepPoint::VALUE_FS][p][s] = result.fs;
        // The cover-soil check carries no reinforcement.
        if (!m_Geotext.IsCalc() || m_nCalcSide == SET_INTERNAL) continue;

        double addR = UNDEF_VALUE;
        double addT = UNDEF_VALUE;
        const bool acts = driver->CalcGeotext(p, s, addR, addT);
        const double r = circle->values[CRepPoint::VALUE_R][p][s];
        const double t = circle->values[CRepPoint::VALUE_T][p][s];
        const double fs = circle->values[CRepPoint::VALUE_FS][p][s];
        circle->values[CRepPoint::VALUE_R_PLAIN][p][s] = r;
        circle->values[CRepPoint::VALUE_T_PLAIN][p][s] = t;
        circle->values[CRepPoint::VALUE_FS_PLAIN][p][s] = fs;
        if (!acts) continue;
        circle->values[CRepPoint::VALUE_R][p][s] =
            IsValidValue(r) && IsValidValue(addR) ? r + addR : UNDEF_VALUE;
        circle->values[CRepPoint::VALUE_T][p][s] =
            IsValidValue(t) && IsValidValue(addT) ? t + addT : UNDEF_VALUE;
        circle->values[CRepPoint::VALUE_FS][p][s] = ReinforcedFs(r, t, addR, addT);
    }
}
